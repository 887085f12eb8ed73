// The themed game selectors: the plain tree of games (one click chooses),
// and the selector with preview: the tree and the search tab on the left,
// the game's facts and statistics and its live preview on the right.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ui/tktile/scrolledcanvas.h"
#include "ui/tktile/selecttree.h"
#include "app/gameselector.h"
#include "ui/tktile/qeldialog.h"

namespace tavro {
class Application;
class GamePreview;
class RandomBase;
}

namespace tavro::tile {

using tktile::SelectTreeCanvas;

using tktile::QelScrolledCanvas;
class TileFrontEnd;

using tktile::gameTreeData;

class SelectGameDialog : public tktile::QelDialog {
public:
    // Runs modally; the caller reads status, button and gameid.
    SelectGameDialog(TileFrontEnd& fe, Application& app, const std::string& parent, const std::string& title,
                     int gameid);
    ~SelectGameDialog() override;
    void mDone(int id) override;
    void destroy() override;

    int gameid;

private:
    std::unique_ptr<SelectTreeCanvas> tree_;
};

class SelectGameDialogWithPreview : public tktile::QelDialog {
public:
    SelectGameDialogWithPreview(TileFrontEnd& fe, Application& app, const std::string& parent,
                                const std::string& title, int gameid,
                                std::optional<std::string> bookmark = std::nullopt);
    ~SelectGameDialogWithPreview() override;

    void mDone(int id) override;
    void destroy() override;
    // Shows the game in the preview with its facts; animations below 0 keep the level.
    void updatePreview(int gameid, int animations = 10);
    void updateInfo(int gameid);
    void deletePreview(bool destroy = false);

    int gameid;
    std::shared_ptr<RandomBase> random;
    GameSearchCriteria criteria;

    // ---- The search tab ----
    void basicSearch();
    void updateSearchList(const std::string& text);
    void performSearch();
    void advancedSearch();
    void selectSearchResult();

private:
    void buildTree(const std::string& parent, int parent_width);
    void buildSearch(const std::string& parent);
    void buildPanels(const std::string& parent);
    std::optional<int> treeSelection() const;
    // The search results as they are listed.
    std::vector<std::string> results_;

    TileFrontEnd& fe_;
    Application& app_;
    std::unique_ptr<SelectTreeCanvas> tree_;
    std::unique_ptr<QelScrolledCanvas> canvas_;
    std::unique_ptr<GamePreview> preview_;
    std::string notebook_;
    std::string entry_;
    std::string list_;
    std::string search_var_;
    tktile::CallbackId search_trace_ = 0;
    std::string rules_button_;
    // Per info row: its title and value labels.
    std::map<std::string, std::pair<std::string, std::string>> info_labels_;
};

// The advanced search form: one variable per criterion, starting from the
// criteria given; status and button as the dialog base gives them
// ("C&lear" 0, "&OK" 1, "&Cancel" 2).
class SelectGameAdvancedSearch : public tktile::QelDialog {
public:
    SelectGameAdvancedSearch(tktile::Toolkit& tk, const std::string& parent, const std::string& title,
                             const GameSearchCriteria& criteria, const GameIdTables& tables = {});
    ~SelectGameAdvancedSearch() override;
    void mDone(int id) override;

    GameSearchCriteria criteria;  // the form's values after OK

private:
    void updateSubcategories();
    std::string var(const std::string& name) const;
    std::string prefix_;
    std::string subcategory_box_;
};

}  // namespace tavro::tile
