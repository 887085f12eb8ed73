// The touch menus: the main menu, whose nodes open the others, the File,
// Tools, Statistics, Assist and Help panes, and the Options tree.
#pragma once

#include "touch/lmenu.h"

namespace tavro::touch {

class MainMenuDialog : public LMenuDialog {
public:
    using LMenuDialog::LMenuDialog;
    void buildTree(LTreeRoot& tree, LTreeNode* node) override;
};

// Built anew at every opening, so its game lists are those of the moment.
class FileMenuDialog : public LMenuDialog {
public:
    using LMenuDialog::LMenuDialog;
    void buildTree(LTreeRoot& tree, LTreeNode* node) override;
    LTreeNode* favorites = nullptr;
    // The favourite games under the group again, after "<Add>" or "<Remove>".
    void refreshFavorites(LTreeRoot& tree);

private:
    void addGames(LTreeRoot& tree, LTreeNode* group, const std::vector<int>& ids);
};

class EditMenuDialog : public LMenuDialog {
public:
    using LMenuDialog::LMenuDialog;
    void buildTree(LTreeRoot& tree, LTreeNode* node) override;
};

class GameMenuDialog : public LMenuDialog {
public:
    using LMenuDialog::LMenuDialog;
    void buildTree(LTreeRoot& tree, LTreeNode* node) override;
};

class AssistMenuDialog : public LMenuDialog {
public:
    using LMenuDialog::LMenuDialog;
    void buildTree(LTreeRoot& tree, LTreeNode* node) override;
};

class HelpMenuDialog : public LMenuDialog {
public:
    using LMenuDialog::LMenuDialog;
    void buildTree(LTreeRoot& tree, LTreeNode* node) override;
};

// The Options pane: its tree comes from the generator, one group every 0.2 s.
class OptionsMenuDialog : public LMenuDialog {
public:
    using LMenuDialog::LMenuDialog;
    std::unique_ptr<LTreeRoot> initTree(LMenuPane& pane) override;
};

class LOptionsMenuGenerator : public LTreeGenerator {
public:
    using LTreeGenerator::LTreeGenerator;
    void buildTree(LTreeRoot& tree) override;
};

}  // namespace tavro::touch
