// Window-system set-up.
#include "winsystems/winsystems.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/pictureimage.h"
#include "engine/core/options.h"
#include "engine/core/settings.h"
#include "engine/io/dataloader.h"

namespace tavro::tktile {

namespace fs = std::filesystem;

void init_tile(Toolkit& tk, const DataLoader* loader) {
    // Without a loader there is no data folder to search.
    if (loader == nullptr) return;
    const fs::path themes = fs::path(loader->dir()) / "themes";
    std::error_code ec;
    if (!fs::is_directory(themes, ec)) return;
    // The themes folder goes on the package search path first, so each require below can find its
    // pkgIndex.tcl there.
    tk.tk.tryCall({"lappend", "::auto_path", themes.string()});
    std::vector<std::string> names;
    // The error_code overloads end the scan on a failure instead of throwing, and only subfolders
    // holding a pkgIndex.tcl count as themes.
    for (fs::directory_iterator it(themes, ec), end; !ec && it != end; it.increment(ec))
        if (fs::is_regular_file(it->path() / "pkgIndex.tcl", ec)) names.push_back(it->path().filename().string());
    // Sorting makes the packages load in the same order whatever order the directory lists them
    // in; a theme that fails is reported and the rest still load.
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        try {
            tk.tk.call({"package", "require", "ttk::theme::" + name});
        } catch (const TclError& e) {
            std::cerr << e.what() << std::endl;
        }
    }
}

void set_theme(Toolkit& tk, const Options& opt, const std::string& theme) {
    // An unknown or broken theme name falls back to the options' default theme.
    try {
        tk.tk.call({"ttk::style", "theme", "use", theme});
    } catch (const TclError&) {
        std::cerr << "invalid theme name: " << theme << std::endl;
        tk.tk.tryCall({"ttk::style", "theme", "use", opt.default_tile_theme});
    }
}

std::optional<Font> get_font_name(Interp& tk, const std::string& font) {
    try {
        // font actual answers a flat list of option and value pairs; the i + 1 < size test keeps a
        // trailing odd element from being read as a key with no value.
        const auto parts = tk.call({"font", "actual", font}).elements();
        Font f;
        std::string slant = "roman";
        std::string weight = "normal";
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
            const std::string key = parts[i].str();
            if (key == "-family") f.family = parts[i + 1].str();
            else if (key == "-size") parts[i + 1].toInt(f.size);
            else if (key == "-slant") slant = parts[i + 1].str();
            else if (key == "-weight") weight = parts[i + 1].str();
        }
        // styles is always {slant, weight}, in that order, and init_root_window's heading font
        // reads it back in that order.
        f.styles = {slant, weight};
        return f;
    } catch (const TclError&) {
        std::cerr << "invalid font name: " << font << std::endl;
        return std::nullopt;
    }
}

// What the toolkit's tk_setPalette does for a background alone, without the
// sample of every kind of widget it makes to learn their defaults (a tenth
// of a start): the colours derived from the background go into the option
// database for the windows to come and into ::tk::Palette, as there, and
// the main window, the one window made by now that they are for, takes
// them. The menus and other classic widgets are all made after this.
void setPalette(Interp& t, const std::string& background) {
    int bg[3] = {0, 0, 0};
    try {
        // winfo rgb answers 16-bit components from 0 to 65535; if it fails, the palette is left as
        // it is.
        const auto rgb = t.call({"winfo", "rgb", ".", background}).elements();
        for (int i = 0; i < 3 && i < static_cast<int>(rgb.size()); ++i) rgb[static_cast<std::size_t>(i)].toInt(bg[i]);
    } catch (const TclError&) {
        return;
    }
    // The eye is more sensitive to green than to red, and more to red than to blue.
    const bool light = bg[0] + 1.5 * bg[1] + 0.5 * bg[2] > 100000;
    const std::string fg = light ? "black" : "white";
    const int fgc = light ? 0 : 65535;
    const auto hex = [](int r, int g, int b) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", r, g, b);
        return std::string(buf);
    };
    // 9/2560 is 0.9/256, which gives each 8-bit component at 90 %: 65535 gives 230, so #e6e6e6 for
    // white.
    const std::string darker = hex(9 * bg[0] / 2560, 9 * bg[1] / 2560, 9 * bg[2] / 2560);
    int active[3];
    for (int i = 0; i < 3; ++i) {
        // Each component 15 % lighter, or a third of the way to white, whichever is more.
        const int l = bg[i] / 256;
        // With l = 200, 15 % is 30 and a third of the gap is 18, giving 230; with l = 40 the gap
        // wins, giving 40 + 71 = 111.
        active[i] = std::min(255, l + std::max(l * 15 / 100, (255 - l) / 3));
    }
    const std::pair<const char*, std::string> palette[] = {
        {"background", background},
        {"foreground", fg},
        {"activeForeground", fg},
        {"insertBackground", fg},
        {"selectForeground", fg},
        {"highlightColor", fg},
        {"disabledForeground", hex((3 * bg[0] + fgc) / 1024, (3 * bg[1] + fgc) / 1024, (3 * bg[2] + fgc) / 1024)},
        {"highlightBackground", background},
        {"activeBackground", hex(active[0], active[1], active[2])},
        {"selectBackground", darker},
        {"troughColor", darker},
    };
    for (const auto& [name, value] : palette) {
        // widgetDefault is the lowest option priority, so entries added at a higher one, such as
        // init_root_window's at 60, override these.
        t.tryCall({"option", "add", std::string("*") + name, value, "widgetDefault"});
        t.tryCall({"set", std::string("::tk::Palette(") + name + ")", value});
    }
    // The main window exists already and takes nothing from the option database now, so it is
    // configured directly.
    t.tryCall({".", "configure", "-background", background, "-highlightbackground", background, "-highlightcolor", fg});
}

void base_init_root_window(Toolkit& tk, const std::string& window, const DataLoader* loader, Options& opt,
                           bool themed) {
    auto& t = tk.tk;
    const std::string title = mainWindowTitle();
    t.call({"wm", "title", window, title});
    t.call({"wm", "iconname", window, title});
    if (loader != nullptr) {
        std::vector<std::pair<int, std::string>> icons;
        for (const auto& file : loader->findAllIconSizes()) {
            try {
                const auto image = loadImage(file, true);
                icons.emplace_back(image->width(), createPhoto(t, image->picture()));
            } catch (const std::exception&) {
                // A missing or broken icon leaves the toolkit's own.
            }
        }
        // The icons are ordered widest first, and the stable sort keeps icons of equal width in
        // the loader's order; -default hands them on to top-level windows made later as well.
        std::stable_sort(icons.begin(), icons.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        if (!icons.empty()) {
            Words w{"wm", "iconphoto", window, "-default"};
            for (const auto& [width, photo] : icons) w.emplace_back(photo);
            try {
                t.call(w);
            } catch (const TclError&) {
            }
        }
    }
    const Size screen{t.integer({"winfo", "screenwidth", window}), t.integer({"winfo", "screenheight", window})};
    const Size min = minimumWindowSize(screen);
    t.call({"wm", "minsize", window, min.width, min.height});
    if (!themed) return;
    // Theme packages are required before the theme is chosen, so a theme from the data folder can
    // be used.
    init_tile(tk, loader);
    set_theme(tk, opt, opt.tile_theme);
}

std::string make_help_toplevel(Toolkit& tk, const DataLoader* loader, Options& opt, bool themed) {
    const std::string top = childPath(".", "help");
    // Option database entries given for the class Tavro apply to this window, and raise brings it
    // above the others.
    tk.tk.call({"toplevel", top, "-class", "Tavro"});
    base_init_root_window(tk, top, loader, opt, themed);
    tk.tk.tryCall({"raise", top});
    return top;
}

void init_root_window(Toolkit& tk, const std::string& window, const DataLoader* loader, Options& opt) {
    // This call leaves themed on, so the theme is in use before its colours and fonts are looked
    // up below.
    base_init_root_window(tk, window, loader, opt);
    auto& t = tk.tk;
    if (loader != nullptr) {
        const fs::path scripts = fs::path(loader->dir()) / "tcl";
        // Each script is optional: a missing file is skipped, and one that fails is reported
        // without stopping the rest.
        for (const char* name : {"menu8.4.tcl", "clrpick8.5.tcl", "fsdialog8.5.tcl"}) {
            std::error_code ec;
            const fs::path file = scripts / name;
            if (!fs::is_regular_file(file, ec)) continue;
            try {
                t.call({"source", file.string()});
            } catch (const TclError& e) {
                std::cerr << e.what() << std::endl;
            }
        }
    }
    // Setting the palette walks every widget: only when it changes anything.
    const std::string bg = t.str({"ttk::style", "lookup", ".", "-background"});
    if (!bg.empty() && bg != t.str({".", "cget", "-background"})) setPalette(t, bg);
    const auto option = [&](const char* pattern, const std::string& value) {
        // Priority 60 ranks above setPalette's widgetDefault entries and below interactive ones.
        t.call({"option", "add", pattern, value, 60});
    };
    option("*Menu.borderWidth", "1");
    option("*Menu.activeBorderWidth", "1");
    const std::string active = t.str({"ttk::style", "lookup", ".", "-background", "active"});
    if (!active.empty()) option("*Menu.activeBackground", active);
    option("*Listbox.background", "white");
    option("*Listbox.foreground", "black");
    option("*Text.background", "white");
    option("*Text.foreground", "black");
    option("*selectForeground", "white");
    option("*selectBackground", "#0a5f89");
    option("*inactiveSelectBackground", "#0a5f89");
    const std::string sel_bg = t.str({"ttk::style", "lookup", "TEntry", "-selectbackground", "focus"});
    if (!sel_bg.empty()) {
        // These are added later at the same priority, so the theme's focused entry selection
        // colours take precedence over the fixed ones above.
        option("*selectBackground", sel_bg);
        option("*inactiveSelectBackground", sel_bg);
    }
    const std::string sel_fg = t.str({"ttk::style", "lookup", "TEntry", "-selectforeground", "focus"});
    if (!sel_fg.empty()) option("*selectForeground", sel_fg);
    option("*selectBorderWidth", "0");

    // This is the font the option database gives for this window under the class named by
    // settings().TITLE, and it is empty when none is set.
    const std::string db_font = t.str({"option", "get", window, "font", settings().TITLE});
    if (!db_font.empty()) {
        if (const auto f = get_font_name(t, db_font)) {
            // Themed widgets take the database font too, and the heading font follows its family,
            // size, slant and weight; a refused configure is ignored.
            t.tryCall({"ttk::style", "configure", ".", "-font", db_font});
            opt.fonts["default"] = *f;
            Words w{"font", "configure", "TkHeadingFont", "-family", f->family, "-size", f->size};
            if (f->styles.size() == 2) w.insert(w.end(), {"-slant", f->styles[0], "-weight", f->styles[1]});
            try {
                t.call(w);
            } catch (const TclError&) {
            }
        }
    } else {
        const std::string theme_font = t.str({"ttk::style", "lookup", ".", "-font"});
        if (!theme_font.empty()) {
            if (const auto f = get_font_name(t, theme_font)) {
                // With no database font, the theme's font becomes the classic widgets' default;
                // option add without a priority enters it at interactive level.
                t.call({"option", "add", "*font", theme_font});
                opt.fonts["default"] = *f;
            }
        }
    }
    if (opt.tile_theme == "clam")
        t.tryCall({"ttk::style", "configure", "TLabelframe", "-labeloutside", 0, "-labelmargins",
                   Obj::list({8, 0, 8, 0})});
}

void classic_init_root_window(Toolkit& tk, const std::string& window, const DataLoader* loader, Options& opt) {
    base_init_root_window(tk, window, loader, opt, false);
    auto& t = tk.tk;
    const auto option = [&](const char* pattern, const std::string& value) {
        t.call({"option", "add", pattern, value, 60});
    };
    option("*Entry.background", "white");
    option("*Listbox.background", "white");
    option("*Listbox.foreground", "black");
    option("*Text.background", "white");
    option("*Text.foreground", "black");
    option("*selectForeground", "white");
    option("*selectBackground", "#0a5f89");
    option("*inactiveSelectBackground", "#0a5f89");
    option("*selectBorderWidth", "0");
    // The font the option database names becomes the program's default font.
    const std::string db_font = t.str({"option", "get", window, "font", settings().TITLE});
    // Unlike in init_root_window, the font is only recorded as the default and is not configured
    // on any widget or named font.
    if (!db_font.empty())
        if (const auto f = get_font_name(t, db_font)) opt.fonts["default"] = *f;
}

}  // namespace tavro::tktile
