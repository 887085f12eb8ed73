// The main menu and the command menus, node by node.
#include "touch/menus.h"

#include <algorithm>

#include "app/app.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/core/text.h"
#include "touch/lapp.h"
#include "touch/menubar.h"

namespace tavro::touch {

namespace {

// A command of the shell's command layer.
LMenuBase::Command shared(TouchMenubar& mb, const std::string& op, int arg = 0, const std::string& text = {}) {
    // The node captures a pointer to the menu layer and copies of the arguments. When pressed, it
    // runs the command {op, arg, text} through the shared command layer; the menu layer's
    // destructor closes the panes first, so the pointer does not outlive it.
    return [m = &mb, op, arg, text] { m->run({op, arg, text}); };
}

}  // namespace

void MainMenuDialog::buildTree(LTreeRoot& tree, LTreeNode* node) {
    TouchMenubar& mb = menubar;
    // Each entry opens another menu pane; "Games" instead goes through the command layer's game
    // selector.
    addNode(tree, node, _("File"), auto_close([&mb = menubar] { mb.mFileMenuDialog(); }));
    addNode(tree, node, _("Games"), auto_close(shared(mb, "mSelectGameDialog")));
    addNode(tree, node, _("Tools"), auto_close([&mb = menubar] { mb.mEditMenuDialog(); }));
    addNode(tree, node, _("Statistics"), auto_close([&mb = menubar] { mb.mGameMenuDialog(); }));
    addNode(tree, node, _("Assist"), auto_close([&mb = menubar] { mb.mAssistMenuDialog(); }));
    addNode(tree, node, _("Options"), auto_close([&mb = menubar] { mb.mOptionsMenuDialog(); }));
    addNode(tree, node, _("Help"), auto_close([&mb = menubar] { mb.mHelpMenuDialog(); }));
}

// ---- File ----

void FileMenuDialog::addGames(LTreeRoot& tree, LTreeNode* group, const std::vector<int>& ids) {
    // Ids without game info are skipped silently. The list order is kept, so favourites show
    // newest first.
    for (const int id : ids)
        if (const GameInfo* gi = app.getGameInfo(id))
            addNode(tree, group, gi->name, make_game_command(id, [&mb = menubar](int gid) { mb._mSelectGame(gid); }));
}

void FileMenuDialog::buildTree(LTreeRoot& tree, LTreeNode* node) {
    TouchMenubar& mb = menubar;
    LTreeNode* recent = addNode(tree, node, _("Recent games"));
    addGames(tree, recent, app.options.recent_gameid);
    // The group is kept so that refreshFavorites can rebuild its game rows in place.
    favorites = addNode(tree, node, _("Favorite games"));
    // After adding or removing, the rows are rebuilt at once, so the list matches the options.
    addNode(tree, favorites, _("<Add>"), [this, &mb = menubar, t = &tree] {
        mb.mAddFavor();
        refreshFavorites(*t);
    });
    addNode(tree, favorites, _("<Remove>"), [this, &mb = menubar, t = &tree] {
        mb.mDelFavor();
        refreshFavorites(*t);
    });
    addGames(tree, favorites, app.options.favorite_gameid);
    addNode(tree, node, _("Random game"), make_command([&mb = menubar] { mb.mSelectRandomGame("all"); }));
    addNode(tree, node, _("Load"), make_command([&mb = menubar] { mb.mOpen(); }));
    addNode(tree, node, _("Save"), make_command([&mb = menubar] { mb.mSaveAs(); }));
    addNode(tree, node, _("Quit"), shared(mb, "mHoldAndQuit"));
}

void FileMenuDialog::refreshFavorites(LTreeRoot& tree) {
    if (favorites == nullptr) return;
    const std::string add = _("<Add>"), remove = _("<Remove>");
    std::vector<touchkit::TreeNode*> keep, drop;
    // The rows to keep are recognised by their translated titles "<Add>" and "<Remove>"; every
    // other row is a game and is dropped.
    for (touchkit::TreeNode* n : favorites->nodes) {
        const auto* ln = dynamic_cast<LTreeNode*>(n);
        (ln != nullptr && (ln->title == add || ln->title == remove) ? keep : drop).push_back(n);
    }
    favorites->nodes = keep;
    for (touchkit::TreeNode* n : drop) {
        // The selection is cleared first so the tree never points at a removed node.
        if (tree.selected_node() == n) tree.select_node(nullptr);
        if (auto w = tree.remove(n)) {
            // Removed rows go to the loop's dispose rather than being freed on the spot.
            if (touchkit::Loop* l = touchkit::Loop::current()) l->dispose(std::move(w));
        }
    }
    addGames(tree, favorites, app.options.favorite_gameid);
    // The scroll view measures the rows anew.
    if (touchkit::Widget* sv = tree.parent()) {
        // Growing and then shrinking by one pixel makes the scroll view measure the new rows while
        // leaving its size unchanged.
        sv->setSize(sv->width(), sv->height() + 1);
        sv->setSize(sv->width(), sv->height() - 1);
    }
}

// ---- Tools, Statistics, Assist, Help ----

void EditMenuDialog::buildTree(LTreeRoot& tree, LTreeNode* node) {
    TouchMenubar& mb = menubar;
    // The labels are translated at build time; each op is run by name through the command layer.
    for (const auto& [label, op] : std::initializer_list<std::pair<const char*, const char*>>{
             {"New game", "mNewGame"}, {"Restart game", "mRestart"}, {"Undo", "mUndo"}, {"Redo", "mRedo"},
             {"Redo all", "mRedoAll"}, {"Auto drop", "mDrop"}, {"Shuffle tiles", "mShuffle"},
             {"Deal cards", "mDeal"}})
        addNode(tree, node, _(label), shared(mb, op));
    addNode(tree, node, _("Reset zoom"), auto_close([&mb = menubar] { mb.mResetZoom(); }));
    // The check mark follows the pause variable, which connectGame sets from the game.
    addCheckNode(tree, node, _("Pause"), mb.tkopt["pause"], [&mb = menubar] { mb.mPause(); });
    addNode(tree, node, _("Load game"), [&mb = menubar] { mb.mOpen(); });
    addNode(tree, node, _("Save game"), [&mb = menubar] { mb.mSaveAs(); });
    addNode(tree, node, _("Help"), shared(mb, "mHelpRules"));
}

void GameMenuDialog::buildTree(LTreeRoot& tree, LTreeNode* node) {
    // The current game's statistics for the current player.
    addNode(tree, node, _("Current game..."), auto_close(shared(menubar, "mPlayerStats", 101)));
}

void AssistMenuDialog::buildTree(LTreeRoot& tree, LTreeNode* node) {
    TouchMenubar& mb = menubar;
    addNode(tree, node, _("Hint"), shared(mb, "mHint"));
    addNode(tree, node, _("Highlight piles"), shared(mb, "mHighlightPiles"));
    addNode(tree, node, _("Show full picture..."), auto_close(shared(mb, "mFullPicture")));
    addNode(tree, node, _("Demo"), auto_close(shared(mb, "mDemo")));
}

void HelpMenuDialog::buildTree(LTreeRoot& tree, LTreeNode* node) {
    TouchMenubar& mb = menubar;
    addNode(tree, node, _("Contents"), auto_close(shared(mb, "mHelp")));
    addNode(tree, node, _("How to use Tavro"), auto_close(shared(mb, "mHelpHowToPlay")));
    addNode(tree, node, _("Rules for this game"), auto_close(shared(mb, "mHelpRules")));
    addNode(tree, node, _("License terms"), auto_close(shared(mb, "mHelpLicense")));
    // subst puts the application title in place of %s in the translated text.
    addNode(tree, node, subst(_("About %s..."), {settings().TITLE}), auto_close(shared(mb, "mHelpAbout")));
}

// ---- Options ----

std::unique_ptr<LTreeRoot> OptionsMenuDialog::initTree(LMenuPane& pane) {
    // The pane owns the generator. The raw pointer is taken before ownership moves, so the tree
    // can still be generated from it.
    auto gen = std::make_unique<LOptionsMenuGenerator>(menubar, parent, title, app);
    LOptionsMenuGenerator* g = gen.get();
    pane.generator = std::move(gen);
    return g->generate();
}

}  // namespace tavro::touch
