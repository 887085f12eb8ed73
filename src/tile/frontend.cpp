// The themed front end's factories, and the program on it.
#include "tile/frontend.h"

#include "app/savedgame_files.h"

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/app.h"
#include "app/cmdline.h"
#include "app/main_program.h"
#include "engine/game.h"
#include "engine/mygettext.h"
#include "engine/settings.h"
#include "app/interfaceimages.h"
#include "tile/menubar.h"
#include "tile/progressbar.h"
#include "tile/toolbar.h"
#include "tile/scrolledcanvas.h"
#include "tile/statusbar.h"
#include "tile/tileresources.h"
#include "ui/tktile/tkroot.h"
#include "winsystems/winsystems.h"

namespace tavro::tile {

// ---- The front end ----

TileFrontEnd::TileFrontEnd() : toolkit(settings().TITLE), dialogs_(toolkit) {}

TileFrontEnd::~TileFrontEnd() = default;

std::unique_ptr<RootWindow> TileFrontEnd::createRoot(const std::string&) {
    auto root = std::make_unique<tktile::QelRoot>(toolkit.tk, toolkit.bindings);
    root->quit_command = [](App& app) {
        // Between games the close box ends the loop at once.
        auto* m = dynamic_cast<TavroMenubar*>(app.menubar);
        if (m != nullptr && m->game != nullptr) m->mQuit();
        else if (app.top) app.top->mainquit();
    };
    auto& t = toolkit.tk;
    // The table takes every spare pixel of the window.
    t.call({"grid", "rowconfigure", ".", 1, "-weight", 1});
    t.call({"grid", "columnconfigure", ".", 1, "-weight", 1});
    return root;
}

std::unique_ptr<ProgressBar> TileFrontEnd::createProgress(RootWindow&, const ProgressArgs& args) {
    return std::make_unique<TavroProgressBar>(toolkit, ".", args.title, args.images, args.norm);
}

std::unique_ptr<MenubarWidget> TileFrontEnd::createMenubar(RootWindow&, App& app) {
    // The options are loaded by now: the window system is set up with them.
    auto& a = dynamic_cast<Application&>(app);
    tktile::init_root_window(toolkit, ".", a.dataloader.get(), a.options);
    dialogs_.options = &a.options;
    app_ = &a;
    auto progress = [&a] {
        if (a.intro.progress) a.intro.progress->update(1);
    };
    auto m = std::make_unique<TavroMenubar>(a, std::make_unique<TileMenubarView>(toolkit), true, progress);
    menubar = m.get();
    return m;
}

std::unique_ptr<StatusbarWidget> TileFrontEnd::createStatusbar(RootWindow&) {
    return std::make_unique<TavroStatusbar>(toolkit, ".");
}

std::unique_ptr<TableCanvas> TileFrontEnd::createCanvas(RootWindow&) {
    QelScrolledCanvas::Args args;
    args.propagate = true;
    args.imagelib = &imagelib_;
    auto canvas = std::make_unique<QelScrolledCanvas>(toolkit, ".", args);
    canvas->grid(1, 1);
    table = canvas.get();
    if (on_first_draw) {
        // The first time the table is on the screen with its cards drawn.
        toolkit.bindings.bind(canvas->internalTag(), "<Expose>", [this](const tktile::TkEvent&) {
            if (table == nullptr || table->itemCount() == 0 || !on_first_draw) return 0;
            const auto fn = std::move(on_first_draw);
            on_first_draw = nullptr;
            toolkit.timers.after_idle(fn);
            return 0;
        }, true);
    }
    return canvas;
}

std::unique_ptr<ToolbarWidget> TileFrontEnd::createToolbar(RootWindow&, const Options& opt) {
    Application* a = app_;
    auto images = [a](const std::string& style, int size) -> std::string {
        if (a == nullptr || !a->dataloader) return {};
        try {
            return getToolbarImagesDir(*a->dataloader, size, style);
        } catch (const std::exception&) {
            return {};
        }
    };
    auto t = std::make_unique<TavroToolbarTk>(toolkit, menubar, images, opt.toolbar_style, opt.toolbar_size,
                                              opt.toolbar_compound);
    toolbar = t.get();
    return t;
}

}  // namespace tavro::tile

// ---- The program ----

namespace tavro::tile {

namespace {

// Resident memory of this process in kilobytes, from /proc.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// Seconds since the process was started, from /proc (clock-tick resolution).
double secondsSinceExec() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // Field 22 (starttime) counted from the state, which is field 3.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long start = 0;
    fields >> start;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec / 1e9 - static_cast<double>(start) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int runTile(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The command line is checked before a display is needed, so that
    // --help and a bad option answer without one.
    {
        std::ostringstream quiet;
        if (!parse_option(args, out, quiet)) {
            err << quiet.str();
            return 1;
        }
    }
    std::unique_ptr<TileFrontEnd> frontend;
    try {
        frontend = std::make_unique<TileFrontEnd>();
    } catch (const tktile::TclError& e) {
        err << settings().TITLE << ": cannot start the window system: " << e.what() << std::endl;
        return 1;
    }
    TileResources resources(*frontend);
    SavedGameFiles savedgames;
    Application app(AppServices{*frontend, resources, savedgames, &err});
    resources.attach(app);
    frontend->toolkit.tk.on_error = [&app](const std::string& message) { app.printError(message); };
    // For the start-up benchmark: report the time and memory at the first
    // drawn table, then leave through the normal exit sequence.
    if (const char* bench = std::getenv("TAVRO_BENCH_FIRST_DRAW"); bench != nullptr && *bench != '\0') {
        frontend->on_first_draw = [&frontend, &out] {
            frontend->toolkit.tk.update();
            // Time the program spent waiting in dialogs for the player is reported apart.
            out << "first-draw seconds=" << secondsSinceExec() << " modal=" << frontend->toolkit.tk.modalSeconds()
                << " rss_kb=" << residentKilobytes() << std::endl;
            frontend->toolkit.tk.quit();
        };
    }
    const int status = tavro_init(app, args, registerBuiltinGames, out);
    if (status != 0) return status;
    return app.mainloop();
}

}  // namespace tavro::tile
