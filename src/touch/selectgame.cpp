// The touch game selector.
#include "touch/selectgame.h"

#include "app/app.h"
#include "app/gameselector.h"
#include "app/menubar.h"
#include "engine/core/gamedb.h"
#include "touch/lapp.h"
#include "touch/lmenu.h"
#include "touch/tklog.h"

namespace tavro::touch {

namespace {

void log(const std::string& line) { debugLog(line); }

// The registry category under which the single selector is kept.
constexpr const char* REGISTRY = "LSelectors";

// The scroll view measures the rows anew.
void remeasure(touchkit::Widget& tree) {
    if (touchkit::Widget* sv = tree.parent()) sv->relayout();
}

}  // namespace

// The node options are built in a lambda that runs at once, because the base must be constructed
// first. Only a node whose key holds an int gets a command calling select with that id. Folders
// and keyless rows get none, and select is moved into the command.
LGameNode::LGameNode(SelectorNode& node, std::function<void(int)> select)
    : LTreeNode([&] {
          Options o;
          o.text = node.text;
          if (const auto& key = node.key())
              if (const int* id = std::get_if<int>(&*key))
                  o.command = [select = std::move(select), gid = *id] { select(gid); };
          return o;
      }()),
      gamenode(&node) {
    // A folder's rows are made when it is first opened.
    on_open = [this](touchkit::TreeNode&, bool opened) {
        // Closing only remeasures the rows.
        if (!opened) {
            if (tree) remeasure(*tree);
            return;
        }
        // On the first opening the root's loaderCB makes the children and marks the node loaded,
        // so later openings reuse those rows.
        if (auto* root = dynamic_cast<LGameRoot*>(tree); root && !loaded) root->loaderCB(this);
        collapseSiblings(false);
        if (tree) remeasure(*tree);
    };
    // A folder's label ends in " ..." to set it apart from game rows.
    if (gamenode->isFolder()) label->setText(node.text + " ...");
}

LGameRoot::LGameRoot(SelectorTreeData& d, SelectGameDialog& dlg) : gametree(d), dialog(dlg) {
    size_hint = {1.0, -1.0};
    // The root-level rows are made at once; deeper rows wait for their folder to be opened.
    loaderCB(nullptr);
}

void LGameRoot::loaderCB(LGameNode* node) {
    auto select = [d = &dialog](int id) { d->selectCmd(id); };
    if (node == nullptr) {
        for (auto& n : gametree.rootnodes) add_node(std::make_unique<LGameNode>(*n, select), nullptr);
        return;
    }
    // The flag is set even for a non-folder, so loading is never tried twice on a node.
    node->loaded = true;
    if (node->gamenode == nullptr || !node->gamenode->isFolder()) return;
    for (auto& child : node->gamenode->getContents()) add_node(std::make_unique<LGameNode>(*child, select), node);
    relayout();
}

SelectGameDialog* SelectGameDialog::SingleInstance() {
    return touchkit::Registry::instance().getAs<SelectGameDialog>(REGISTRY, KEY);
}

void SelectGameDialog::open(LMainWindow& parent, Application& app, const std::string& title, int gameid) {
    // The kept selector is reused only for the same window and application. Otherwise a new one is
    // made and appended under the same key.
    if (SelectGameDialog* d = SingleInstance(); d && &d->parent == &parent && &d->app == &app) {
        d->gameid = gameid;
        // The menu entry toggles the selector.
        if (d->shown()) d->onClick();
        else d->show();
        return;
    }
    auto& reg = touchkit::Registry::instance();
    reg.registerCategory(REGISTRY, 4);
    auto d = std::make_shared<SelectGameDialog>(parent, app, title);
    d->gameid = gameid;
    reg.append(REGISTRY, KEY, d);
}

SelectGameDialog::SelectGameDialog(LMainWindow& p, Application& a, const std::string& title)
    : parent(p), app(a), data(buildGameTree(*a.gdb)) {
    auto pane = std::make_unique<LMenuPane>(parent, title);
    window = pane.get();
    // The alive flag stops the title callback from reaching a destroyed dialog.
    window->titleline->on_press = [this, alive = alive_] {
        if (*alive) onClick();
    };
    auto tree = std::make_unique<LGameRoot>(data, *this);
    tvroot = tree.get();
    window->tree = tvroot;
    auto scroll = std::make_unique<LScrollView>();
    scroll->setContent(std::move(tree));
    window->content->add(std::move(scroll));
    // The back key closes open folders first, then the pane, which is kept.
    auto previous = parent.keepPane;
    // When the window hands back this pane, the dialog takes it into held_. Any other pane goes to
    // the handler that was there before, so earlier hooks keep working.
    parent.keepPane = [this, alive = alive_, previous](const std::string& key, std::unique_ptr<touchkit::Widget>& w) {
        if (*alive && w.get() == window) held_ = std::move(w);
        else if (previous) previous(key, w);
    };
    // The pane is held first, because show() pushes only what held_ owns.
    held_ = std::move(pane);
    show();
    log("SelectGameDialog: open");
}

// Clears the shared flag, so the callbacks left on the window turn into no-ops.
SelectGameDialog::~SelectGameDialog() { *alive_ = false; }

bool SelectGameDialog::shown() const {
    for (const auto& [key, w] : parent.workStack.items)
        if (w == window) return true;
    return false;
}

void SelectGameDialog::show() {
    // An empty held_ means the pane is already on the window's stack, so nothing is pushed twice.
    if (!held_) return;
    window->applySizeRule();
    parent.pushWork(KEY, std::move(held_));
}

void SelectGameDialog::onClick() {
    if (!shown()) return;
    // The popped pane goes back into held_, ready for the next show().
    held_ = parent.popWork(KEY);
}

void SelectGameDialog::selectCmd(int id) {
    auto* mb = dynamic_cast<TavroMenubar*>(app.menubar);
    // With no menubar of this type, or no game on the table, the tap is ignored.
    if (mb == nullptr || mb->game == nullptr) return;
    log("SelectGameDialog: select " + std::to_string(id));
    mb->_mSelectGame(id);
}

}  // namespace tavro::touch
