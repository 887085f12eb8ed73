// The touch menu layer: option variables, the action bar, the pane openers
// and the touch commands.
#include "touch/menubar.h"

#include <algorithm>
#include <filesystem>

#include "app/app.h"
#include "app/resource.h"
#include "app/resourcecommands.h"
#include "app/startup_resources.h"
#include "engine/core/game.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/hint/hintbase.h"
#include "engine/host/canvas.h"
#include "engine/host/dialogs.h"
#include "engine/host/timers.h"
#include "touch/android.h"
#include "touch/lapp.h"
#include "touch/lmenu.h"
#include "touch/menus.h"
#include "touch/tklog.h"
#include "touch/toast.h"
#include "touch/touchkit/metrics.h"

namespace tavro::touch {

namespace fs = std::filesystem;

namespace {

void log(const std::string& line) { debugLog(line); }

}  // namespace

// ---- View ----

TouchMenubarView::TouchMenubarView(Options& options) : tkopt(std::make_shared<TkOpt>(options)) {}

// Only the key table and the run callback are kept: the menu tree is never shown, because the
// touch front end opens panes instead of a menu bar.
void TouchMenubarView::build(const MenuNode&, const std::vector<KeyBinding>& keys,
                             std::function<void(const MenuCommand&)> run) {
    keys_ = keys;
    run_ = std::move(run);
}

bool TouchMenubarView::key(const std::string& keysym, bool control) {
    for (const KeyBinding& k : keys_) {
        const bool ctrl = k.modifier == "Control-" || k.modifier == "Command-";
        // A binding matches only when its control state equals `control`, and a modifier other
        // than "Control-" or "Command-" (such as "Shift-") never matches. For example,
        // {"Control-", "z"} runs for keysym "z" only when control is true.
        if (ctrl != control || (!k.modifier.empty() && !ctrl)) continue;
        if (k.key != keysym) continue;
        if (run_) {
            // The copy keeps the callable alive even if the command replaces run_ by calling build
            // again.
            auto run = run_;
            run(k.command);
        }
        // A matching binding counts as handled even when no run callback was given.
        return true;
    }
    return false;
}

// Option variables come first, then the names kept in others_; an unknown name gives an empty
// string.
std::string TouchMenubarView::getVar(const std::string& name) const {
    if (tkopt->find(name) != nullptr) return tkopt->getText(name);
    const auto it = others_.find(name);
    return it == others_.end() ? std::string() : it->second;
}

void TouchMenubarView::setVar(const std::string& name, const std::string& value) {
    // A name that tkopt does not take (setText returns false) is kept in others_, so getVar still
    // returns it.
    if (!tkopt->setText(name, value)) others_[name] = value;
}

std::optional<std::string> TouchMenubarView::askOpenFilename(const std::string&, const std::string&) {
    std::error_code ec;
    // The title and file types are ignored. The one save file is offered only if it exists as a
    // regular file; the error_code form does not throw when the check fails.
    if (savefile.empty() || !fs::is_regular_file(savefile, ec)) return std::nullopt;
    return savefile;
}

std::optional<std::string> TouchMenubarView::askSaveFilename(const std::string&, const std::string&,
                                                             const std::string&) {
    // Unlike opening, saving does not need the file to exist yet.
    if (savefile.empty()) return std::nullopt;
    return savefile;
}

// ---- Construction ----

TouchMenubar::TouchMenubar(Application& a, LMainWindow* t)
    : TavroMenubar(a, std::make_unique<TouchMenubarView>(a.options), true),
      top(t),
      tkopt(*static_cast<TouchMenubarView&>(view()).tkopt),
      view_(&static_cast<TouchMenubarView&>(view())) {
    // Set here, after the base has built the view, because both file choosers answer with this
    // path.
    view_->savefile = saveFile();
    // The variables outlive a pane freed at the end of the frame the run ends in.
    if (touchkit::Registry::instance().get("LAppCache", "mainApp") != nullptr)
        touchkit::Registry::instance().append("LAppCache", "tkopt", view_->tkopt);

    // The menu layer's own fields.
    const int tile = host() != nullptr ? host()->tileIndex() : 0;
    // Without a resource host the tile index is 0, which means no tile.
    tkopt["tabletile"].value.set(tile);
    // Under a tile no colour node is marked; the option keeps its colour.
    if (tile > 0) tkopt["color_vars.table"].setUnmirrored(std::string(TILE_SET_COLOR));
    // With a host but no current card set, the cardset and cardback variables keep their values.
    if (ResourceCommandHost* h = host())
        if (const Cardset* cs = h->currentCardset()) {
            tkopt["cardset"].value.set(cs->index);
            tkopt["cardback"].value.set(cs->backindex);
        }
    // Any change of the game id, including the one connectGame makes, unlocks screen rotation.
    tkopt["gameid"].value.bind([](const LVarValue&) {
        AndroidScreenRotation().unlock(false);
        log("unlock screen rotation");
    });
    for (const char* side : {"toolbar_land", "toolbar_port"})
        tkopt[side].value.bind([this](const LVarValue&) {
            if (app.toolbar_widget) app.toolbar_widget->show(landscape() ? app.options.toolbar_land : app.options.toolbar_port);
        });
    tkopt["fontscale"].value.bind([this](const LVarValue& v) {
        // Only text values name a font scale; other value kinds are ignored.
        if (const auto* s = std::get_if<std::string>(&v)) setFontScale(*s);
    });

    // Start-up settings: this front end never keeps per-game window sizes.
    tkopt["save_games_geometry"].value.set(false);
    // Both the variable and the options record are set, so neither holds an older value.
    app.options.save_games_geometry = false;
    getToolbarPos();
    setFontScale(app.options.fontscale);

    if (top != nullptr) {
        // The handler chains onto the window's earlier handler, which still runs first.
        auto previous = top->on_geometry;
        top->on_geometry = [this, previous](touchkit::Widget& w) {
            if (previous) previous(w);
            getToolbarPos();
            // Every open menu pane follows the size rule.
            bool changed = false;
            // The window is rebuilt once, and only when some menu pane's width changed under the
            // size rule.
            for (const auto& [key, pane] : top->workStack.items)
                if (auto* p = dynamic_cast<LMenuPane*>(pane)) {
                    const double old = p->width();
                    p->applySizeRule();
                    changed = changed || old != p->width();
                }
            if (changed) top->rebuildContainer();
        };
        // When the window lets go of a pane, the pane is held in the cache only if it is the one
        // cached under that key; any other pane stays with the caller.
        top->keepPane = [this](const std::string& key, std::unique_ptr<touchkit::Widget>& w) {
            const auto it = dialogCache.find(key);
            if (it != dialogCache.end() && it->second.pane == w.get()) it->second.held = std::move(w);
        };
        // The action bar: the window's title and the one item "Menu".
        auto bar = std::make_unique<LMenu>();
        // The raw pointer is taken before the menu area takes ownership of the bar.
        LMenu* m = bar.get();
        top->menuArea->setMenu(std::move(bar));
        m->setTitle(top->title);
        // The title on the left, "Menu" at the right end, in reach of a thumb.
        m->ap->size_hint = {0.8, 1.0};
        auto item = std::make_unique<LMenuItem>(_("Menu"));
        item->size_hint = {0.2, 1.0};
        // The bar belongs to the window and can outlive this object; the shared alive flag,
        // cleared in the destructor, then turns the command into a no-op.
        item->setCommand([this, alive = alive_](LMenuItem&) {
            if (*alive) mMainMenuDialog();
        });
        m->addItem(std::move(item));
        top->bindings["<KeyPress>"] = [this, alive = alive_](const touchkit::Touch* t) {
            // After destruction, key presses pass on unhandled.
            return *alive ? _keyPressHandler(t) : EVENT_PROPAGATE;
        };
    }
}

TouchMenubar::~TouchMenubar() {
    *alive_ = false;
    closeMenuPanes();
}

void TouchMenubar::closeMenuPanes() {
    if (top == nullptr) return;
    // The panes' nodes call this object: they go with it.
    std::vector<std::string> keys;
    for (const auto& [key, pane] : top->workStack.items)
        if (dynamic_cast<LMenuPane*>(pane) != nullptr) keys.push_back(key);
    for (const auto& key : keys) top->popWork(key).reset();
    // Clearing the cache frees the panes held off the stack, and resetting keepPane stops later
    // pops from writing into a cache that is gone.
    dialogCache.clear();
    top->keepPane = nullptr;
    top->bindings.erase("<KeyPress>");
}

ResourceCommandHost* TouchMenubar::host() const { return app.resources.commandHost(); }

bool TouchMenubar::landscape() const {
    if (top == nullptr) return false;
    // A square window counts as portrait, and without a window the answer is always portrait.
    return top->width() > top->height();
}

void TouchMenubar::connectGame(Game* g) {
    TavroMenubar::connectGame(g);
    // A null game leaves the option variables as they were.
    if (g == nullptr) return;
    // A zoom and a pan fit the table they were made on: another game's table
    // (of another size and shape) could lie out of view under them. The
    // first game of a run keeps the zoom the options file brought.
    if (last_game_id_ && *last_game_id_ != g->id) mResetZoom();
    last_game_id_ = g->id;
    // Setting gameid also fires its rotation-unlock binding.
    tkopt["gameid"].value.set(g->id);
    tkopt["gameid_popular"].value.set(g->id);
    tkopt["pause"].value.set(g->pause);
}

// ---- Openers ----

namespace {

// Runs `open` unless the game is busy, with the busy cursor until the pane is up.
template <class F>
void guarded(TouchMenubar& mb, F open) {
    // Nothing opens when _cancelDrag(false) reports true.
    if (mb._cancelDrag(false)) return;
    if (mb.game != nullptr) {
        mb.game->setCursor(CURSOR_WATCH);
        if (mb.app.timers)
            mb.app.timers->after_idle([m = &mb] {
                // The game is read again when the idle callback runs, because it may have been
                // replaced by then.
                if (m->game) m->game->setCursor(m->app.top_cursor);
            });
    }
    open();
}

}  // namespace

void TouchMenubar::mMainMenuDialog() {
    // Unlike the other openers, the main menu is not guarded: there is no drag check and no busy
    // cursor.
    if (top) LMenuDialog::open<MainMenuDialog>(*this, *top, _("Main Menu"), app, true);
}

void TouchMenubar::mFileMenuDialog() {
    guarded(*this, [this] { if (top) LMenuDialog::open<FileMenuDialog>(*this, *top, _("File Menu"), app, false); });
}

void TouchMenubar::mEditMenuDialog() {
    guarded(*this, [this] { if (top) LMenuDialog::open<EditMenuDialog>(*this, *top, _("Tools"), app, true); });
}

void TouchMenubar::mGameMenuDialog() {
    guarded(*this, [this] { if (top) LMenuDialog::open<GameMenuDialog>(*this, *top, _("Statistics"), app, true); });
}

void TouchMenubar::mAssistMenuDialog() {
    guarded(*this, [this] { if (top) LMenuDialog::open<AssistMenuDialog>(*this, *top, _("Assists"), app, true); });
}

void TouchMenubar::mOptionsMenuDialog() {
    guarded(*this, [this] { if (top) LMenuDialog::open<OptionsMenuDialog>(*this, *top, _("Options"), app, true); });
}

void TouchMenubar::mHelpMenuDialog() {
    guarded(*this, [this] { if (top) LMenuDialog::open<HelpMenuDialog>(*this, *top, _("Help"), app, true); });
}

// ---- Load and save ----

std::string TouchMenubar::saveFile() const {
    // The path is normalised lexically, without touching the disk. For example, "data/x/../saves"
    // with the file name becomes "data/saves/lastgame.tvo".
    return (fs::path(app.dn.savegames) / SAVE_FILE).lexically_normal().string();
}

void TouchMenubar::showToast(const std::string& text, double duration) {
    Toast::show(std::make_unique<Toast>(text), Toast::baseWindow(), duration);
}

void TouchMenubar::mOpen() {
    if (_cancelDrag(false)) return;
    const std::string path = saveFile();
    log("filename = " + path);
    std::error_code ec;
    // A missing save file ends the command silently, with no toast.
    if (!fs::is_regular_file(path, ec)) return;
    showToast(_("loading game from:") + path, 4.0);
    // The load runs one second later on the loop's clock. The callback checks the alive flag, the
    // game and the drag again, because any of them can change within that second. Without a
    // running loop, the toast still shows but nothing loads.
    if (touchkit::Loop* l = touchkit::Loop::current())
        l->clock.schedule_once(
            [this, path, alive = alive_] {
                if (*alive && game != nullptr && !_cancelDrag(false)) game->loadGame(path);
            },
            1.0);
}

void TouchMenubar::mSaveAs() {
    if (_cancelDrag(false)) return;
    // The save runs only while the menu state allows "save_as".
    if (!menustate["save_as"]) return;
    const std::string path = saveFile();
    log("filename = " + path);
    std::error_code ec;
    // A failure to create the folder is ignored here; the result of saveGame alone decides whether
    // the toast appears.
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (game->saveGame(path)) showToast(_("game saved to:") + path, 5.0);
    // The menus are updated whether or not the save succeeded.
    updateMenus();
}

// ---- Favourites ----

void TouchMenubar::mAddFavor() {
    if (game == nullptr) return;
    auto& favs = app.options.favorite_gameid;
    // A game is added only once, at the front, so the list stays newest first without duplicates.
    if (std::find(favs.begin(), favs.end(), game->id) == favs.end()) favs.insert(favs.begin(), game->id);
}

void TouchMenubar::mDelFavor() {
    if (game == nullptr) return;
    auto& favs = app.options.favorite_gameid;
    // Every occurrence of the id is removed; an id that is not in the list changes nothing.
    favs.erase(std::remove(favs.begin(), favs.end(), game->id), favs.end());
}

// ---- Table, language, card sets ----

void TouchMenubar::mResetZoom() { tkopt.table_zoom.set({1.0, 0.0, 0.0}); }

void TouchMenubar::mOptLanguage() {
    if (_cancelDrag(false) || app.dialogs == nullptr) return;
    MessageDialogArgs args;
    args.title = _("Note");
    args.text = _("These settings will take effect\nthe next time you restart the %(app)s");
    // Only the first "%(app)s" (7 characters) is replaced. A translation without the placeholder
    // is shown as it stands.
    if (const auto at = args.text.find("%(app)s"); at != std::string::npos) args.text.replace(at, 7, settings().TITLE);
    app.dialogs->message(args);
}

void TouchMenubar::mOptTableColor() {
    if (_cancelDrag(false)) return;
    // Tile 0 marks no tile, so the table shows its colour again.
    tkopt["tabletile"].value.set(0);
    // The colour node has written the colour into the options already.
    app.top_bg = app.options.color("table");
    if (ResourceCommandHost* h = host()) h->showTile(0, app.options.tabletile_scale_method);
}

void TouchMenubar::mOptTileSet() {
    if (_cancelDrag(false)) return;
    ResourceCommandHost* h = host();
    if (h == nullptr) return;
    const int index = tkopt["tabletile"].intValue();
    // A non-positive index, or the tile already shown, does nothing.
    if (index <= 0 || index == h->tileIndex()) return;
    if (!h->showTile(index, 0)) {
        // A picture that cannot be shown: the mark goes back to what the table shows.
        tkopt["tabletile"].value.set(h->tileIndex());
        return;
    }
    // No colour node stays marked, but the table colour option keeps the
    // player's colour: it is what the table shows again without a tile.
    tkopt["color_vars.table"].setUnmirrored(std::string(TILE_SET_COLOR));
}

void TouchMenubar::mOptCardset() {
    if (_cancelDrag(false)) return;
    ResourceCommandHost* h = host();
    if (h == nullptr || game == nullptr) return;
    Cardset* cs = h->cardsetManager().get(tkopt["cardset"].intValue());
    // A card set that is missing, already in use or marked with an error is ignored.
    if (cs == nullptr || cs == h->currentCardset() || cs->error != 0) return;
    if (!h->useCardset(*cs, game->id)) {
        // On failure the variable goes back to the card set actually in use.
        if (const Cardset* cur = h->currentCardset()) tkopt["cardset"].value.set(cur->index);
        return;
    }
    // The next game also starts with the new card set.
    app.nextgame.cardset = h->currentCardset();
    if (_cancelDrag()) return;
    // The same deal and position with the new pictures.
    restartInPlace();
}

// The chosen back is read from the variable "cardbacks.<index>". For the current card set it is
// applied at once and the cardback variable is synchronised; for any other set the choice is only
// stored in that set.
void TouchMenubar::mOptSetCardback(int index) {
    ResourceCommandHost* h = host();
    Cardset* cs = h != nullptr ? h->cardsetManager().get(index) : nullptr;
    TkVar* v = tkopt.find("cardbacks." + std::to_string(index));
    if (cs == nullptr || v == nullptr) return;
    if (cs == h->currentCardset()) {
        _mOptCardback(v->intValue());
        tkopt["cardback"].value.set(cs->backindex);
    } else {
        cs->updateCardback(std::nullopt, v->intValue());
    }
}

// ---- Toolbar side and font size ----

void TouchMenubar::getToolbarPos() {
    // getToolbarPos and setToolbarPos copy between `toolbar` and the side variable of the current
    // orientation, so one toolbar setting serves whichever orientation is shown.
    tkopt["toolbar"].value.set(landscape() ? app.options.toolbar_land : app.options.toolbar_port);
}

void TouchMenubar::setToolbarPos() {
    const int side = tkopt["toolbar"].intValue();
    tkopt[landscape() ? "toolbar_land" : "toolbar_port"].value.set(side);
}

void TouchMenubar::setFontScale(const std::string& name) {
    for (const auto& [n, factor] : TkOpt::FONT_SCALES())
        if (n == name) {
            if (factor > 0) touchkit::setFontScale(factor);
            else touchkit::resetFontScale();
            if (touchkit::Loop* l = touchkit::Loop::current(); l && l->root()) touchkit::rescaleLabels(*l->root());
            // Panes held in the cache are off the stack and not under the root, so they are
            // rescaled separately.
            for (auto& [title, cached] : dialogCache)
                if (cached.held) touchkit::rescaleLabels(*cached.held);
            return;
        }
}

int TouchMenubar::_keyPressHandler(const touchkit::Touch* t) {
    // Only a real touch during a demo is taken; everything else passes on.
    if (t != nullptr && game != nullptr && game->demo) {
        game->demo->keypress = "touch";
        return EVENT_HANDLED;
    }
    return EVENT_PROPAGATE;
}

}  // namespace tavro::touch
