// The classic game selectors, and the front end's entry to them.
#include "tk/selectgame.h"

#include <algorithm>

#include "app/app.h"
#include "app/gamepreview.h"
#include "app/gameselector.h"
#include "app/help.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/tavro_cards/random_base.h"
#include "tk/frontend.h"
#include "ui/tktile/scrolledcanvas.h"
#include "ui/tktile/selecttree.h"
#include "ui/tktile/tkresources.h"

namespace tavro::classic {

namespace {

constexpr int RULES = 10;

// Replaces only the first occurrence of key; text without key comes back unchanged. For example,
// "Select Game - %(game)s" with value "X" gives "Select Game - X".
std::string replaced(std::string text, const std::string& key, const std::string& value) {
    if (const auto at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}

}  // namespace

// ---- The plain selector ----

SelectGameDialog::SelectGameDialog(ClassicFrontEnd& fe, Application& app, const std::string& parent_,
                                   const std::string& title, int gameid_)
    : QelDialog(fe.toolkit, parent_, title, true, -1, widgets()), gameid(gameid_) {
    // The dialog runs modally: the mainloop call at the end of this constructor returns only once
    // mDone has ended it, so the caller reads gameid as soon as construction is over.
    auto& t = tk_.tk;
    t.call({"wm", "minsize", top, 200, 200});
    DialogKw kw;
    // Cancel is the only button spec with a text; the two skipped slots come before it.
    kw.strings = {ButtonSpec::skip(), ButtonSpec::skip(), ButtonSpec::text(_("&Cancel"))};
    // No default button: Return does nothing.
    kw.default_ = -1;
    kw.separator = true;
    kw.resizable = true;
    kw.padx = kw.pady = 10;
    kw.buttonpady = 5;
    const auto [content, bottom] = createFrames(kw);
    // The tree starts with gameid as its selected key; the width passed here is -1, while the
    // preview selector passes a width chosen from the screen size.
    tree = std::make_unique<tktile::SelectTreeCanvas>(tk_, content + ".tree", tktile::gameTreeData(app),
                                                      SelectorKey(gameid),
                                                      tktile::selectorTreeArgs(app, -1, widgets()));
    // With single_click_accepts set, one click on a game runs accept, which ends the dialog
    // through mDone(0).
    tree->single_click_accepts = true;
    tree->accept = [this] { mDone(0); };
    t.call({"pack", tree->frame(), "-fill", "both", "-expand", 1, "-padx", 10, "-pady", 10});
    createButtons(bottom, kw);
    // Return on a game in the tree chooses it, as a click does: the keyboard's
    // way to choose here. Elsewhere Return does nothing, as there is no default button.
    for (const char* seq : {"<Return>", "<KP_Enter>"}) {
        // Return chooses only when the keyboard focus is on the tree's canvas and the selection
        // holds an int key; any other key in the tree is left alone.
        tk_.bindings.bind(top, seq, [this](const tktile::TkEvent&) {
            if (tree && tk_.tk.str({"focus"}) == tree->canvas() && tree->view.selection &&
                std::holds_alternative<int>(*tree->view.selection))
                mDone(0);
            return 1;
        });
    }
    // Focus starts on the tree's canvas, so the Return binding above applies from the opening.
    mainloop(tree->canvas());
}

// The tree goes through destroy before the dialog's own teardown.
SelectGameDialog::~SelectGameDialog() { destroy(); }

// On 0, gameid takes the selection only when it is an int key; with no selection, or another kind
// of key, gameid keeps the value it was opened with. Any other id leaves gameid untouched, so
// Cancel returns the starting game.
void SelectGameDialog::mDone(int id) {
    if (id == 0 && tree) {
        if (const auto& key = tree->view.selection; key && std::holds_alternative<int>(*key))
            gameid = std::get<int>(*key);
        // The view is marked changed on every accept, even one that leaves gameid unchanged.
        tree->view.markChanged();
    }
    QelDialog::mDone(id);
}

void SelectGameDialog::destroy() {
    // The tree is released before the base class destroys the window that holds its widgets.
    tree.reset();
    QelDialog::destroy();
}

// ---- The selector with preview ----

SelectGameDialogWithPreview::SelectGameDialogWithPreview(ClassicFrontEnd& fe, Application& app,
                                                         const std::string& parent_, const std::string& title,
                                                         int gameid_, std::optional<std::string> bookmark)
    : QelDialog(fe.toolkit, parent_, title, true, 0, widgets()), gameid(gameid_), fe_(fe), app_(app) {
    auto& t = tk_.tk;
    t.call({"wm", "minsize", top, 400, 200});
    // The sizes follow the screen width. For a 1024-pixel screen: tree 250 and preview 500. Below
    // 800 pixels the sizes stay at 200 and 300.
    const int sw = t.integer({"winfo", "screenwidth", top});
    int tree_width = 200, preview_width = 300;
    if (sw >= 1100) tree_width = 250, preview_width = 600;
    else if (sw >= 900) tree_width = 250, preview_width = 500;
    else if (sw >= 800) tree_width = 220, preview_width = 480;
    // No wider than twelve of the preview's small cards need.
    if (app_.subsampled_images != nullptr)
        preview_width = std::min(preview_width, 10 + 12 * (app_.subsampled_images->getSize().width + 10));
    // However small the cards or the screen, the preview is at least 200 wide.
    preview_width = std::max(preview_width, 200);

    DialogKw kw;
    // Rules has the id RULES, Select 0 and Cancel 1; mDone keeps the dialog open for RULES. With 0
    // as the default, Return selects.
    kw.strings = {ButtonSpec::pair(_("&Rules"), RULES), ButtonSpec::sep(), ButtonSpec::pair(_("&Select"), 0),
                  ButtonSpec::pair(_("&Cancel"), 1)};
    kw.default_ = 0;
    kw.separator = true;
    kw.resizable = true;
    kw.padx = kw.pady = 10;
    kw.buttonpady = 5;
    const auto [content, bottom] = createFrames(kw);

    const std::string pane = content + ".pw";
    // The left pane (the tree) never stretches, so extra width on resizing goes to the preview
    // side.
    t.call({"panedwindow", pane, "-orient", "horizontal"});
    t.call({"pack", pane, "-fill", "both", "-expand", 1});
    const std::string left = pane + ".left", right = pane + ".right";
    t.call({"frame", left});
    t.call({"frame", right});
    tree = std::make_unique<tktile::SelectTreeCanvas>(tk_, left + ".tree", tktile::gameTreeData(app_),
                                                      SelectorKey(gameid),
                                                      tktile::selectorTreeArgs(app_, tree_width, widgets()));
    // The preview follows the tree only for int keys; any other key leaves the shown game as it
    // is.
    tree->preview = [this](const SelectorKey& key) {
        if (std::holds_alternative<int>(key)) updatePreview(std::get<int>(key));
    };
    tree->accept = [this] { mDone(0); };
    t.call({"pack", tree->frame(), "-fill", "both", "-expand", 1, "-padx", 5, "-pady", 5});
    t.call({pane, "add", left, "-stretch", "never"});
    t.call({pane, "add", right, "-stretch", "always"});

    about_ = right + ".about";
    stats_ = right + ".stats";
    // Two labelled frames side by side in row 0 of the right pane. In each, row 6 takes the spare
    // height, and the seven "about" rows (0 to 6) fill up to it.
    for (const auto& [frame, text, column] :
         {std::tuple{about_, _("About game"), 0}, std::tuple{stats_, _("Statistics"), 1}}) {
        t.call({"labelframe", frame, "-text", text, "-padx", 5, "-pady", 5});
        t.call({"grid", frame, "-row", 0, "-column", column, "-sticky", "nw", "-padx", 5, "-pady", 5});
        t.call({"grid", "rowconfigure", frame, 6, "-weight", 1});
    }
    tktile::QelScrolledCanvas::Args pa;
    pa.imagelib = fe_.imageLibrary();
    pa.width = preview_width;
    // The preview is 350 high on screens at least 768 pixels high, and 250 on smaller ones.
    pa.height = t.integer({"winfo", "screenheight", top}) >= 768 ? 350 : 250;
    pa.widgets = &widgets();
    preview = std::make_unique<tktile::QelScrolledCanvas>(tk_, right, pa);
    // Level 2: the shared canvas draws no stack texts.
    preview->preview = 2;
    // The preview spans row 1 under both frames. The weights on column 1 and row 1 give it most of
    // the space when the dialog grows.
    t.call({"grid", preview->frame, "-row", 1, "-column", 0, "-columnspan", 3, "-sticky", "nsew"});
    t.call({"grid", "columnconfigure", right, 1, "-weight", 1});
    t.call({"grid", "rowconfigure", right, 1, "-weight", 1});
    // The resources give the preview its table tile and card images only when they are
    // TkResources. Otherwise, chooseImages is left unset.
    auto* res = dynamic_cast<tktile::TkResources*>(fe_.startupResources());
    if (res != nullptr) res->setPreviewTile(*preview);

    // createButtons gives a focus target, which is used only when the Select button has no path.
    const std::string focus = createButtons(bottom, kw);
    rules_button = buttonPath(RULES);
    const std::string select = buttonPath(0);

    // GamePreview deals games onto the preview canvas; the application's current game is passed to
    // it.
    preview_ = std::make_unique<GamePreview>(app_, *preview, app_.game.get());
    preview_->bookmark = std::move(bookmark);
    if (res != nullptr) preview_->chooseImages = [res](const GameInfo& gi) { return res->previewImages(gi); };
    // After each deal the preview scrolls back to its top-left corner. tryCall lets a failure here
    // pass without an error.
    preview_->dealt = [this](int, int) {
        tk_.tk.tryCall({preview->path(), "xview", "moveto", 0});
        tk_.tk.tryCall({preview->path(), "yview", "moveto", 0});
    };
    // The opening deal is shown with animation level 0.
    updatePreview(gameid, 0);
    // The dialog shows the whole game: as high as the preview's table needs, within the screen.
    mainloop(select.empty() ? focus : select);
}

SelectGameDialogWithPreview::~SelectGameDialogWithPreview() { destroy(); }

// Yields the selected game only for an int key; with no tree, no selection or another kind of key
// it yields nothing.
std::optional<int> SelectGameDialogWithPreview::treeSelection() const {
    if (!tree) return std::nullopt;
    const auto& key = tree->view.selection;
    if (key && std::holds_alternative<int>(*key)) return std::get<int>(*key);
    return std::nullopt;
}

void SelectGameDialogWithPreview::updatePreview(int id, int animations) {
    // A game that is already shown is not dealt again, so repeated clicks on the same game cost
    // nothing.
    if (!preview_ || id == preview_->preview_key) return;
    auto& t = tk_.tk;
    // The watch cursor is shown while the deal runs, and the plain cursor is put back whether or
    // not the deal succeeded.
    t.tryCall({top, "configure", "-cursor", "watch"});
    const bool shown = preview_->update(id, animations);
    t.tryCall({top, "configure", "-cursor", ""});
    // When the preview could not show the game, the title, the facts and the Rules button keep the
    // previous game's state.
    if (!shown) return;
    const GameInfo* gi = app_.gdb->get(id);
    t.call({"wm", "title", top, replaced(_("Select Game - %(game)s"), "%(game)s", gi->name)});
    updateInfo(id);
    // Rules is enabled only for a game with a rules file. mDone checks this again, because the
    // selection can move away from the previewed game.
    if (!rules_button.empty()) widgets_.setEnabled(t, rules_button, !app_.getGameRulesFilename(id).empty());
}

// Each key keeps a fixed grid row, counted along `order`: the about keys take rows 0 to 6 and the
// statistics keys take rows 0 to 5 in their own frame. A row with no text leaves a gap instead of
// moving the rows below it up.
void SelectGameDialogWithPreview::updateInfo(int id) {
    const GameInfo* gi = app_.gdb->get(id);
    if (gi == nullptr) return;
    auto& t = tk_.tk;
    static const char* const order[] = {"name", "altnames", "category", "type", "skill_level", "decks", "redeals",
                                        "played", "won", "lost", "time", "moves", "percent"};
    const auto rows = gameInfoRows(*gi, app_.statistics, PlayerKey(app_.options.player));
    int about_row = 0, stats_row = 0;
    for (const char* key : order) {
        const std::string_view k(key);
        // These six keys go to the Statistics frame, and the rest go to About game.
        const bool stat = k == "played" || k == "won" || k == "lost" || k == "time" || k == "moves" || k == "percent";
        const int row = stat ? stats_row++ : about_row++;
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const GameInfoRow& r) { return r.key == key; });
        // Labels are created once per key and kept in info_labels. Later games only change the
        // value label's text.
        auto labels = info_labels.find(key);
        if (it == rows.end() || it->value.empty()) {
            // An empty row leaves the grid; it comes back when it has a text again.
            if (labels != info_labels.end()) {
                // Tk's `grid remove` keeps the slave's grid options, so a plain `grid` call later
                // puts it back in the same row and column.
                t.tryCall({"grid", "remove", labels->second.first});
                t.tryCall({"grid", "remove", labels->second.second});
            }
            continue;
        }
        if (labels == info_labels.end()) {
            const std::string frame = stat ? stats_ : about_;
            const std::string title = frame + "." + key + "_t", value = frame + "." + key + "_v";
            // The title label's text is set only when it is created; the value label is updated on
            // every call.
            t.call({"label", title, "-text", it->title, "-anchor", "w", "-justify", "left"});
            t.call({"label", value, "-anchor", "w", "-justify", "left"});
            t.call({"grid", title, "-row", row, "-column", 0, "-sticky", "nw"});
            t.call({"grid", value, "-row", row, "-column", 1, "-sticky", "nw"});
            labels = info_labels.emplace(key, std::pair{title, value}).first;
        }
        t.call({labels->second.second, "configure", "-text", it->value});
        // Puts the pair back in the grid in case an earlier game had removed them.
        t.call({"grid", labels->second.first});
        t.call({"grid", labels->second.second});
    }
}

void SelectGameDialogWithPreview::deletePreview(bool destroy_) {
    // The preview is cleared in every case, but the GamePreview object is kept unless destroy_ is
    // set.
    if (preview_) preview_->clear();
    if (destroy_) preview_.reset();
}

void SelectGameDialogWithPreview::mDone(int id) {
    // Rules does nothing without an int selection that has a rules file. Otherwise it opens the
    // help and returns without closing the selector.
    if (id == RULES) {
        const auto sel = treeSelection();
        if (!sel || app_.getGameRulesFilename(*sel).empty()) return;
        // The help window must be usable while the selector stays open.
        tk_.tk.tryCall({"grab", "release", top});
        help_rules(app_, *sel);
        return;
    }
    if (id == 0) {
        if (const auto sel = treeSelection()) {
            // The deal's random generator is passed on only when the preview is showing the chosen
            // game, so the caller can start from the same deal. Otherwise random becomes null;
            // without a selection it keeps its value.
            gameid = *sel;
            random = preview_ && preview_->preview_key == gameid ? preview_->random : nullptr;
        }
        if (tree) tree->view.markChanged();
    }
    // Cancel (1) and Select both reach the base class, which ends the dialog.
    QelDialog::mDone(id);
}

void SelectGameDialogWithPreview::destroy() {
    // A second call, such as from the destructor after an earlier destroy, finds top empty and
    // returns at once.
    if (top.empty()) return;
    // The GamePreview draws on the preview canvas, so it is released before that canvas, and the
    // tree goes last.
    deletePreview(true);
    preview.reset();
    tree.reset();
    QelDialog::destroy();
}

// ---- The front end's entry ----

GameSelection ClassicFrontEnd::selectGame(Application& app, const std::string& title, int gameid, bool with_preview) {
    // Both dialogs run to their end inside their constructors, so their fields hold the outcome by
    // the time they are read here. The plain selector never yields a random generator.
    if (with_preview) {
        SelectGameDialogWithPreview d(*this, app, ".", title, gameid);
        return {d.status, d.button, d.gameid, d.random};
    }
    SelectGameDialog d(*this, app, ".", title, gameid);
    return {d.status, d.button, d.gameid, nullptr};
}

}  // namespace tavro::classic
