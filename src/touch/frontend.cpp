// The touch front end's factories and its resources.
#include "touch/frontend.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <utility>

#include <SDL.h>

#include <cctype>

#include "app/app.h"
#include "app/cardsetchoice.h"
#include "app/discovery.h"
#include "app/images.h"
#include "app/interfaceimages.h"
#include "app/menubar.h"
#include "app/resource.h"
#include "app/resourcecommands.h"
#include "app/startup_resources.h"
#include "engine/core/game.h"
#include "engine/core/mygettext.h"
#include "engine/core/gamedb.h"
#include "engine/core/settings.h"
#include "engine/io/dataloader.h"
#include "touch/fullpicture.h"
#include "touch/lapp.h"
#include "touch/ltask.h"
#include "touch/menubar.h"
#include "touch/selectgame.h"
#include "touch/tkcanvas.h"
#include "touch/tkhtml.h"
#include "touch/tklog.h"
#include "touch/tkscrolled.h"
#include "touch/tkstats.h"
#include "touch/tkwidget.h"
#include "touch/toolbar.h"

namespace tavro::touch {

namespace {

void log(const std::string& line) { debugLog(line); }

// Null while no loop is running; every caller treats that as having no clock and skips its
// scheduling.
touchkit::Clock* tclock() {
    touchkit::Loop* l = touchkit::Loop::current();
    return l ? &l->clock : nullptr;
}

// Looked up by name in the registry on each call; callers treat a null result as having no window
// and fall back to logging or default answers.
LMainWindow* mainWindow() {
    return touchkit::Registry::instance().getAs<LMainWindow>("LAppCache", "mainWindow");
}

// The touch menu layer's view, which runs the keys the command layer binds.
TouchMenubarView* g_view = nullptr;

// The bars the touch front end does not show yet.
class NoStatusbar : public StatusbarWidget {
public:
    void updateText(const std::string&, const std::string&) override {}
    void configLabel(const std::string&, const std::string&, const std::string&) override {}
    // Reports no fields, so callers asking about a field learn it is absent.
    bool hasField(const std::string&) const override { return false; }
    void show(bool) override {}
    void showItem(const std::string&, bool) override {}
};

class NoToolbar : public ToolbarWidget {
public:
    void updateText(const std::string&, const std::string&) override {}
    // A size of 0, as no strip is shown.
    int getSize() const override { return 0; }
    void connectGame(Game*) override {}
    void show(int) override {}
    void showButton(const std::string&, bool) override {}
    void setEnabled(const std::string&, bool) override {}
};

class NoProgress : public ProgressBar {
public:
    // Progress updates and the final destroy are both ignored, so start-up runs without a bar.
    void update(int) override {}
    void destroy() override {}
};

}  // namespace

// ---- Resources ----

class TouchResources : public StartupResources, public CardsetLoaderHost, public ResourceCommandHost {
public:
    // Until attach gives it the application, most calls below return their defaults: empty
    // directories, no images, permissive checks.
    explicit TouchResources(TouchFrontEnd& fe) : fe_(fe) {}
    void attach(Application& app) { app_ = &app; }

    // Each directory is left empty when there is no application; the data directory also needs a
    // data loader.
    ResourceDirs dirs() const {
        ResourceDirs d;
        if (app_ != nullptr) {
            if (app_->dataloader) d.data = app_->dataloader->dir();
            d.maint = app_->dn.maint;
            d.user = app_->dn.config;
        }
        return d;
    }
    // Stage 1 finds the logos and stage 2 the table pictures, both into paths_. Stage 4 builds the
    // interface images from what those stages gathered, so it relies on them having run before.
    // Other stages do nothing.
    void loadImages(int stage) override {
        if (app_ == nullptr || !app_->dataloader) return;
        const DataLoader& d = *app_->dataloader;
        const Options& o = app_->options;
        if (stage == 1) paths_.logos = findLogos(d);
        if (stage == 2) findTablePictures(d, o.redeal_icon_style, o.demo_logo_style, o.pause_text_style, paths_);
        if (stage == 4) app_->interface_images = loadInterfaceImages(paths_, USE_IMAGE_LIBRARY, [] {});
    }
    void initCardsets() override {
        // Per-set offsets from the options are copied into the scan. The loader is made after the
        // scan, over the same manager, with this object as its host.
        CardsetScan scan;
        scan.screen_depth = 32;
        if (app_ != nullptr)
            for (const auto& [ident, p] : app_->options.offsets) scan.offsets[ident] = {p.x, p.y};
        tavro::initCardsets(cardsets, dirs(), scan);
        loader_ = std::make_unique<CardsetLoader>(cardsets, app_ ? app_->dataloader.get() : nullptr, *this);
    }
    std::size_t cardsetCount() const override { return static_cast<std::size_t>(cardsets.len()); }
    // An unknown name returns false and leaves remembered_ as it was. A non-empty second element
    // also sets that set's card back.
    bool selectRemembered(const CardsetChoice& choice) override {
        Cardset* cs = cardsets.getByName(choice.first);
        if (cs == nullptr) return false;
        if (!choice.second.empty()) cs->updateCardback(choice.second);
        remembered_ = cs;
        return true;
    }
    std::vector<std::string> missingCardsetTypes() const override { return cardsets.identify_missing_cardsets(); }
    // Prefers the set named "Standard", then the first set found, else none.
    std::optional<std::string> fallbackCardset() const override {
        if (cardsets.getByName("Standard")) return std::string("Standard");
        if (cardsets.len() > 0) return cardsets.get(0)->name;
        return std::nullopt;
    }
    // A given name picks that set. Otherwise the remembered one is used, and if neither exists the
    // choice table decides. Success needs a 0 result from the loader and a current set afterwards.
    bool loadCardset(int gameid, const std::optional<std::string>& name) override {
        if (!loader_) return false;
        const GameInfo* gi = app_ != nullptr ? app_->gdb->get(gameid) : nullptr;
        Cardset* cs = name ? cardsets.getByName(*name) : remembered_;
        if (cs == nullptr) cs = chooseRememberedCardset(cardsets, cardsetChoices()).cardset;
        return loader_->loadStartCardset(gi, cs) == 0 && loader_->current() != nullptr;
    }
    bool hasCurrentCardset() const override { return loader_ && loader_->current() != nullptr; }
    bool prepareCardsetFor(int next_id) override {
        // Without a loader or an application every game counts as ready. Otherwise the loader's
        // request must return a non-negative value.
        return !loader_ || app_ == nullptr || loader_->requestCompatibleCardsetType(app_->gdb->get(next_id)) >= 0;
    }
    bool cardsetAvailableFor(int id) override {
        return !loader_ || app_ == nullptr || loader_->compatibleCardsetAvailable(app_->gdb->get(id));
    }
    void initTiles(const Options& opt) override {
        registerPlainColorTile(tiles, opt.color("table"));
        tavro::initTiles(tiles, dirs());
    }
    void setTile(bool) override {
        // The table colour defaults to a fixed green when the options give none. A named tile is
        // tried only if it exists, has no error and has a file. When the table refuses it, the
        // tile is marked and the plain colour is set, e.g. a broken picture once gives error 1 and
        // is skipped on every later call.
        if (fe_.table == nullptr || app_ == nullptr) return;
        const Options& opt = app_->options;
        std::string color = opt.color("table");
        if (color.empty()) color = "#008200";
        if (opt.tabletile_name)
            if (Tile* t = tiles.getByName(*opt.tabletile_name); t && t->error == 0 && !t->filename.empty()) {
                if (fe_.table->setTile(color, t->filename, t->stretch != 0, t->save_aspect != 0)) return;
                // A picture that cannot be read is never tried again.
                t->error = 1;
            }
        fe_.table->setTile(color, {});
    }
    void initSamples() override { tavro::initSamples(samples, dirs()); }
    void initMusic() override {}
    std::optional<std::string> sampleFile(const std::string& name) const override {
        // The absolute name is preferred; an empty one falls back to the plain file name.
        if (const Sample* s = samples.getByName(name)) return s->absname.empty() ? s->filename : s->absname;
        return std::nullopt;
    }

    // ---- The card-set loader's side ----
    CardsetChoiceTable& cardsetChoices() override { return app_ != nullptr ? app_->options.cardset : fallback_; }
    bool useCardsetBottoms() const override { return app_ != nullptr && app_->options.use_cardset_bottoms; }
    // With no application a negative bottom is assumed.
    bool negativeBottom() const override { return app_ == nullptr || app_->options.negative_bottom; }
    void showLoadError(const std::string& description) override { warnLog("Cardset load error: " + description); }
    // Each argument replaces the application's value only when it is non-null, so a partial update
    // keeps the rest.
    void cardsetMadeCurrent(Cardset* cs, Images* images, SubsampledImages* subsampled) override {
        if (app_ == nullptr) return;
        if (cs != nullptr) app_->cardset = cs;
        if (images != nullptr) app_->images = images;
        if (subsampled != nullptr) app_->subsampled_images = subsampled;
    }
    void updateBackgroundImagesMenu() override {}
    // Told in a box, as on the desktop: the player learns why a game or a set was not taken.
    void showIncompatibleCardsetDialog(const std::string& text) override {
        // Without the application's dialogs the text only goes to the log.
        if (app_ == nullptr || app_->dialogs == nullptr) {
            log("Incompatible cardset: " + text);
            return;
        }
        app_->dialogs->message(MessageDialogArgs::warning(_("Incompatible cardset"), text));
    }

    // ---- The menu commands' side (the touch menus have no selector windows) ----
    ResourceCommandHost* commandHost() override { return this; }
    CardsetManager& cardsetManager() override { return cardsets; }
    TileManager& tileManager() override { return tiles; }
    Cardset* currentCardset() override { return loader_ ? loader_->current() : nullptr; }
    Images* currentImages() override { return loader_ ? loader_->images() : nullptr; }
    bool useCardset(Cardset& cs, int gameid) override {
        // True only when the loader reports 1 for the set and the game.
        return loader_ && app_ != nullptr && loader_->loadCardset(&cs, app_->gdb->get(gameid)) == 1;
    }
    void recordCardset(int gameid) override {
        if (loader_ && app_ != nullptr) loader_->updateCardset(app_->gdb->get(gameid));
    }
    // 0 means the plain colour: no name, an unknown tile, a tile with an error or a tile without a
    // file all give 0.
    int tileIndex() const override {
        if (app_ == nullptr || !app_->options.tabletile_name) return 0;
        const Tile* t = tiles.getByName(*app_->options.tabletile_name);
        return t != nullptr && t->error == 0 && !t->filename.empty() ? t->index : 0;
    }
    // Index 0 or below clears the tile name and returns true. For a positive index, e.g. 3 whose
    // picture cannot be read, setTile marks the tile, tileIndex then gives 0 instead of 3, so the
    // name is cleared and the result is false.
    bool showTile(int index, int) override {
        if (app_ == nullptr) return false;
        Options& o = app_->options;
        if (index <= 0) {
            o.tabletile_name.reset();
        } else {
            const Tile* t = tiles.get(index);
            if (t == nullptr || t->error != 0 || t->filename.empty()) return false;
            o.tabletile_name = t->name;
        }
        setTile(true);
        // A picture that could not be read leaves the plain colour.
        if (index > 0 && tileIndex() != index) o.tabletile_name.reset();
        return index <= 0 || tileIndex() == index;
    }
    // Both selectors return no choice, so the commands that would open them change nothing.
    std::optional<CardsetSelection> selectCardsetDialog(const std::string&, int) override { return std::nullopt; }
    std::optional<TileSelection> selectTileDialog(const std::string&, const SelectorKey&) override {
        return std::nullopt;
    }

    // Open to the front end's other code; the loader works directly over the card-set manager.
    CardsetManager cardsets;
    TileManager tiles;
    SampleManager samples;

private:
    TouchFrontEnd& fe_;
    Application* app_ = nullptr;
    // Made by initCardsets; until then every loader-based query takes its no-loader answer.
    std::unique_ptr<CardsetLoader> loader_;
    // Set by selectRemembered and used by loadCardset when no name is given.
    Cardset* remembered_ = nullptr;
    // Filled stage by stage in loadImages.
    InterfaceImagePaths paths_;
    // Handed out by cardsetChoices when there is no application, so callers always get a table.
    CardsetChoiceTable fallback_;
};

// ---- Timers and dialogs ----

TimerId TouchTimers::after(int, std::function<void()>) {
    // The touch front end has no timers for the engine: the play clock's
    // ticks (five a second, for a status bar that touch does not show),
    // win-animation frames, resize debouncing and dialog timeouts never run,
    // and a table left alone wakes nothing.
    return 0;
}

// Ids start just above 2 to the 62 (the first is that plus 1), so after_cancel can tell idle calls
// from clock ids. Without a clock the call is dropped and 0 is returned, an id that after_cancel
// ignores.
TimerId TouchTimers::after_idle(std::function<void()> fn) {
    if (tclock() == nullptr) return 0;
    const TimerId id = ++next_idle_;
    auto cancelled = std::make_shared<bool>(false);
    idle_[id] = cancelled;
    // The engine cancels a pending call before it frees what the call uses.
    LAfterAnimation(
        [this, id, cancelled, fn = std::move(fn)] {
            // The shared flag outlives the map entry, so a call cancelled after it was queued
            // still finds the flag set and does nothing.
            if (*cancelled) return;
            idle_.erase(id);
            fn();
        },
        IDLE_DELAY);
    return id;
}

void TouchTimers::after_cancel(TimerId id) {
    // Idle ids are found in the map: their flag is set and the entry removed. Any other id goes to
    // the clock to unschedule.
    if (id == 0) return;
    if (const auto it = idle_.find(id); it != idle_.end()) {
        *it->second = true;
        idle_.erase(it);
        return;
    }
    if (touchkit::Clock* c = tclock()) c->unschedule(id);
}

// Wall-clock seconds since the epoch, as a double with a fractional part.
double TouchTimers::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void TouchTimers::sleep(double seconds) {
    // Without a main window nothing waits.
    if (LMainWindow* w = mainWindow()) w->sleep(seconds);
}

// A box is shown only with a window and when it has at most one button, or when it is the won or
// finished notice. Otherwise the text is logged: a two-button question answers {DIALOG_BUTTON, 0},
// the first button, while a won notice without a window answers cancelled.
DialogResult TouchDialogs::message(const MessageDialogArgs& args) {
    LMainWindow* mw = mainWindow();
    // A question is answered with its first button without asking: a pane
    // showing it after the answer would only puzzle the player.
    // A won or finished game is told, with no answer: nothing starts by itself.
    const bool told = args.title == _("Game won") || args.title == _("Game finished");
    // Counts the button labels that are present; absent optional entries are not buttons.
    const auto shown = std::count_if(args.strings.begin(), args.strings.end(), [](const auto& b) { return b.has_value(); });
    if (mw == nullptr || (shown > 1 && !told)) {
        log("LDialog: " + args.title + ": " + args.text);
        return {told ? DIALOG_CANCELLED : DIALOG_BUTTON, 0};
    }
    DialogArgs d;
    d.text = args.text;
    d.bitmap = args.bitmap;
    d.image = args.image;
    // The result is read from the box's status and button fields.
    QelMessageDialog box(*mw, args.title, d);
    return {box.status, box.button};
}

DialogResult TouchDialogs::exception(const std::string& title, const std::string& text, const std::string& description) {
    LMainWindow* mw = mainWindow();
    // Without a window the error is logged as a warning, with its description, and answered with
    // the first button.
    if (mw == nullptr) {
        warnLog("LDialog: " + title + ": " + text + "\n" + description);
        return {DIALOG_BUTTON, 0};
    }
    DialogArgs d;
    d.text = text;
    QelExceptionDialog box(*mw, description, title, d);
    return {box.status, box.button};
}

// The timeout is in milliseconds: 3000 closes the box after 3.0 s. Without a window the box is
// reported as cancelled.
DialogResult TouchDialogs::about(const MessageDialogArgs& args) {
    if (LMainWindow* mw = mainWindow()) {
        TavroAboutDialog box(*mw, args.title, args.text, args.url, args.image);
        // The box at start-up goes by itself after its time, as elsewhere.
        if (args.timeout > 0)
            if (touchkit::Clock* c = tclock()) c->schedule_once([] { TavroAboutDialog::close(); }, args.timeout / 1000.0);
        return {box.status, box.button};
    }
    return {DIALOG_CANCELLED, 0};
}

// ---- The front end ----

TouchFrontEnd::TouchFrontEnd(std::vector<std::string> args) : args_(std::move(args)) {}
TouchFrontEnd::~TouchFrontEnd() = default;

// Card slides and touch gestures on; win and redeal animations, modal dialogs and the image
// library off.
FrontEndCaps TouchFrontEnd::capabilities() const {
    FrontEndCaps c;
    c.slides_cards = true;
    c.win_animation = false;
    c.redeal_animation = false;
    c.release_at_press = false;
    c.touch_gestures = true;
    c.modal_dialogs = false;
    c.generic_bottoms = true;
    c.image_library = false;
    // Hint arrows fade out and highlight frames go by themselves: nothing waits for them.
    c.expires_marks = true;
    return c;
}

int TouchFrontEnd::run(std::function<int()> program) {
    // The video check runs only for a windowed run, so a headless test never touches the window
    // system; either failure prints the reason and returns 1.
    LApp lapp(args_, std::move(program));
    const auto cannotStart = [](const std::string& why) {
        std::cerr << settings().TITLE << ": cannot start the window system: " << why << std::endl;
        return 1;
    };
    if (!headless) {
        // Said before anything starts: the window system is not there.
        std::string why;
        if (!touchkit::videoAvailable(why)) return cannotStart(why);
    }
    // The desktop keyboard: what the back key does not take goes to the shell's keys.
    lapp.on_other_key = [this](int key, unsigned modifiers) { return keyPressed(key, modifiers); };
    // std::exchange empties on_first_table before scheduling it, so the first-table hook runs once
    // even if this callback runs again. A 0.0 delay puts it on the next frame. The test hook
    // follows; lapp is captured by reference and lives until run returns.
    lapp.on_running = [this, &lapp] {
        // The first table is up: on the next frame it is on the screen.
        if (on_first_table)
            if (touchkit::Clock* c = tclock()) c->schedule_once(std::exchange(on_first_table, nullptr), 0.0);
        if (on_running) on_running(lapp);
    };
    try {
        return lapp.run(headless);
    } catch (const touchkit::VideoError& e) {
        // The window is made before anything of the game starts.
        return cannotStart(e.what());
    }
}

// The class name is not used; every root is a new QelRoot.
std::unique_ptr<RootWindow> TouchFrontEnd::createRoot(const std::string&) { return std::make_unique<QelRoot>(); }

bool TouchFrontEnd::watchReadable(int fd, std::function<void()> fn) {
    touchkit::Loop* l = touchkit::Loop::current();
    // False when no loop is running, so the caller knows nothing will watch the descriptor.
    return l != nullptr && l->watchReadable(fd, std::move(fn));
}

std::unique_ptr<ProgressBar> TouchFrontEnd::createProgress(RootWindow&, const ProgressArgs&) {
    return std::make_unique<NoProgress>();
}

std::unique_ptr<MenubarWidget> TouchFrontEnd::createMenubar(RootWindow&, App& a) {
    // The reference cast throws std::bad_cast if the App is not an Application. The view is kept
    // in g_view so keyPressed can reach the menu keys.
    auto menubar = std::make_unique<TouchMenubar>(dynamic_cast<Application&>(a), mainWindow());
    g_view = &static_cast<TouchMenubarView&>(menubar->view());
    return menubar;
}

bool TouchFrontEnd::keyPressed(int key, unsigned modifiers) {
    // Nothing runs before the view, the application and its menubar all exist.
    if (g_view == nullptr || app == nullptr || app->menubar == nullptr) return false;
    // One-character names are lowered, e.g. "A" becomes "a". Longer names pass only if they begin
    // with 'F', so "F5" goes on while "Return" and "Escape" give false. Either Ctrl key counts as
    // Ctrl.
    std::string sym = SDL_GetKeyName(static_cast<SDL_Keycode>(key));
    if (sym.size() == 1) sym[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(sym[0])));
    else if (sym.empty() || sym[0] != 'F') return false;  // letters, digits and function keys
    return g_view->key(sym, (modifiers & KMOD_CTRL) != 0);
}

std::unique_ptr<StatusbarWidget> TouchFrontEnd::createStatusbar(RootWindow&) { return std::make_unique<NoStatusbar>(); }

std::unique_ptr<TableCanvas> TouchFrontEnd::createCanvas(RootWindow&) {
    // The canvas goes inside a zoom frame inside a scroll frame, and the whole stack becomes the
    // "playground" work pane. The raw pointer is taken before the canvas is moved away, and table
    // keeps the wrapper for setTile and the tool windows.
    auto w = std::make_unique<LCanvas>(app);
    LCanvas* raw = w.get();
    auto frame = std::make_unique<LScrollFrame>();
    zoom = frame->add(std::make_unique<LScatterFrame>(std::move(w), app));
    if (LMainWindow* mw = mainWindow()) mw->pushWork("playground", std::move(frame));
    auto c = std::make_unique<QelCanvas>(raw);
    table = c.get();
    return c;
}

std::unique_ptr<ToolbarWidget> TouchFrontEnd::createToolbar(RootWindow&, const Options& opt) {
    // A plain NoToolbar is returned when there is no main window or the menubar is not the touch
    // one. The image directory is empty without a data loader.
    LMainWindow* mw = mainWindow();
    auto* mb = app != nullptr ? dynamic_cast<TouchMenubar*>(app->menubar) : nullptr;
    if (mw == nullptr || mb == nullptr) return std::make_unique<NoToolbar>();
    // Finger-sized pictures whatever the desktop's toolbar size.
    const std::string dir =
        app->dataloader ? getToolbarImagesDir(*app->dataloader, opt.toolbar_size, opt.toolbar_style, true) : std::string();
    auto strip = std::make_unique<TavroToolbarTk>(*mw, *mb, dir);
    TavroToolbarTk* raw = strip.get();
    mw->toolKeepsHint = true;
    mw->setTool(std::move(strip), 3);
    return std::make_unique<TouchToolbar>(raw);
}

// Made once on first use and kept for the front end's lifetime.
StartupResources* TouchFrontEnd::startupResources() {
    if (!resources_) resources_ = std::make_unique<TouchResources>(*this);
    return resources_.get();
}

void TouchFrontEnd::attach(Application& a) {
    // The error handler captures the application by reference. Resources made before this call get
    // the application now, and a running LApp is told of it too.
    app = &a;
    touchkit::setErrorHandler([&a](const std::string& what) { a.printError(what); });
    if (resources_) resources_->attach(a);
    if (LApp* l = LApp::runningApp()) l->app = &a;
}

// Returns at once with the current game id; the switch itself happens later, from the pane.
GameSelection TouchFrontEnd::selectGame(Application& a, const std::string& title, int gameid, bool) {
    // The selector is a pane beside the table: a tap on a game there switches at once.
    if (LMainWindow* mw = mainWindow()) SelectGameDialog::open(*mw, a, title, gameid);
    return {1, -1, gameid, nullptr};
}

std::unique_ptr<Base_HTMLViewer> TouchFrontEnd::createHelpViewer(Application& a, const std::string& home) {
    // No viewer without a main window.
    LMainWindow* mw = mainWindow();
    if (mw == nullptr) return nullptr;
    return std::make_unique<TouchHTMLViewer>(*mw, &a, home);
}

// Rebuilt only when the application changed; the main window is refreshed on every call.
StatsWindows* TouchFrontEnd::statsWindows() {
    if (app == nullptr) return nullptr;
    if (!stats_ || &stats_->app != app) stats_ = std::make_unique<TouchStatsWindows>(*app, mainWindow());
    stats_->main = mainWindow();
    return stats_.get();
}

ToolWindows* TouchFrontEnd::toolWindows() {
    if (app == nullptr) return nullptr;
    // The table's widget is looked up when asked, so a canvas created later is still found.
    if (!tools_ || &tools_->app != app)
        tools_ = std::make_unique<TouchToolWindows>(*app, mainWindow(), [this] { return table ? table->widget() : nullptr; });
    tools_->main = mainWindow();
    return tools_.get();
}

// A front end with no arguments; its flags and hooks are set later.
std::unique_ptr<FrontEnd> createTouchFrontEnd() { return std::make_unique<TouchFrontEnd>(); }

}  // namespace tavro::touch
