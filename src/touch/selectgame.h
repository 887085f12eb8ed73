// The touch game selector: a pane with the tree of games by category (the
// shell's game tree, whose folders list their games when first opened),
// where a tap on a game switches the table to it at once and the pane stays
// open. One selector serves the run: choosing "Games" again hides it, and the
// next opening shows the same tree with the folders as they were left.
#pragma once

#include <memory>
#include <string>

#include "app/selectortree.h"
#include "touch/lwidgets.h"

namespace tavro {
class Application;
}

namespace tavro::touch {

class LMainWindow;
class LMenuPane;
class SelectGameDialog;

// A row: a folder, a game, or the inert "(no games)".
class LGameNode : public LTreeNode {
public:
    LGameNode(SelectorNode& node, std::function<void(int)> select);
    SelectorNode* gamenode;
    bool loaded = false;
};

class LGameRoot : public LTreeRoot {
public:
    LGameRoot(SelectorTreeData& data, SelectGameDialog& dialog);
    SelectorTreeData& gametree;
    SelectGameDialog& dialog;
    // The rows of a folder's children, made at its first opening.
    void loaderCB(LGameNode* node);
};

class SelectGameDialog {
public:
    static constexpr const char* KEY = "SelectGame";
    // Shows the selector, or hides it when it is shown.
    static void open(LMainWindow& parent, Application& app, const std::string& title, int gameid);
    // The one selector of the run, or null.
    static SelectGameDialog* SingleInstance();

    SelectGameDialog(LMainWindow& parent, Application& app, const std::string& title);
    ~SelectGameDialog();
    LMainWindow& parent;
    Application& app;
    int gameid = 0;
    LMenuPane* window = nullptr;
    LGameRoot* tvroot = nullptr;
    SelectorTreeData data;

    // A tap on a game: the table switches to it.
    void selectCmd(int id);
    // A tap on the title line: the pane goes, kept for the next opening.
    void onClick();
    // Whether the pane is on the main window's pane stack.
    bool shown() const;

private:
    std::unique_ptr<touchkit::Widget> held_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    void show();
};

}  // namespace tavro::touch
