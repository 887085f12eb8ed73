// The classic game selectors: a plain tree of games where one click
// chooses, and the tree beside the game's facts, its statistics and a live
// preview in which the selected game is really dealt.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "tk/tkwidget.h"

namespace tavro {
class Application;
class GamePreview;
class RandomBase;
}  // namespace tavro

namespace tavro::tktile {
class QelScrolledCanvas;
class SelectTreeCanvas;
}  // namespace tavro::tktile

namespace tavro::classic {

class ClassicFrontEnd;

class SelectGameDialog : public QelDialog {
public:
    // Runs modally; the caller reads status, button and gameid.
    SelectGameDialog(ClassicFrontEnd& fe, Application& app, const std::string& parent, const std::string& title,
                     int gameid);
    ~SelectGameDialog() override;
    void mDone(int id) override;
    void destroy() override;

    int gameid;
    std::unique_ptr<tktile::SelectTreeCanvas> tree;
};

class SelectGameDialogWithPreview : public QelDialog {
public:
    SelectGameDialogWithPreview(ClassicFrontEnd& fe, Application& app, const std::string& parent,
                                const std::string& title, int gameid,
                                std::optional<std::string> bookmark = std::nullopt);
    ~SelectGameDialogWithPreview() override;

    void mDone(int id) override;
    void destroy() override;
    // Shows the game dealt in the preview with its facts; animations below 0 keep the level.
    void updatePreview(int gameid, int animations = 10);
    void updateInfo(int gameid);
    void deletePreview(bool destroy = false);

    int gameid;
    std::shared_ptr<RandomBase> random;
    std::unique_ptr<tktile::SelectTreeCanvas> tree;
    std::unique_ptr<tktile::QelScrolledCanvas> preview;
    std::string rules_button;
    // Per info row: its title and value labels.
    std::map<std::string, std::pair<std::string, std::string>> info_labels;

private:
    std::optional<int> treeSelection() const;
    ClassicFrontEnd& fe_;
    Application& app_;
    std::unique_ptr<GamePreview> preview_;
    std::string about_, stats_;
};

}  // namespace tavro::classic
