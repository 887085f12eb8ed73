// The themed statistics windows: the statistics window with its pages
// (current game, all games, top lists, progression graph), the log window
// with the session and full logs, and the game status box.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/progression.h"
#include "app/stats.h"
#include "app/statsreport.h"
#include "app/statswindows.h"
#include "ui/tktile/qeldialog.h"
#include "ui/tktile/tkhooks.h"
#include "ui/tktile/tkenv.h"

namespace tavro {
class Application;
}

namespace tavro::tile {

using tktile::Toolkit;

// A heading's room beyond its text.
inline constexpr int HEADING_PAD = 16;

using tktile::TkHooks;

// What the pages measure their texts with.
struct StatsFonts {
    std::string font = "TkDefaultFont";
    std::string heading = "TkHeadingFont";
    int linespace = 15;
    int ascent = 12;
    int char_w = 10;  // the width of "M"
    static StatsFonts of(tktile::Interp& t);
    int measure(tktile::Interp& t, const std::string& text, bool heading = false) const;
};

// A table of rows in a tree view (the All games page and the log pages):
// columns after the name column, headings that sort, one row selectable.
class StatsTree {
public:
    StatsTree(Toolkit& tk, TkHooks& hooks, const std::string& path, const std::vector<std::string>& columns,
              const std::vector<std::string>& titles, std::function<void()> on_select);
    std::string tree;
    std::vector<std::string> columns;
    std::string sort_by;
    bool filled = false;
    std::function<void(const std::string&)> on_sort;  // a heading clicked: the order asked for
    void clear();
    std::string insert(const std::string& text, const std::vector<std::string>& values);
    // Column widths, once: the name column and each further column, whose
    // texts stand at `anchor` ("e" for figures).
    void setWidths(int name_width, const std::vector<int>& widths, const std::string& anchor);
    // The single selected item, or empty.
    std::string selected() const;

private:
    Toolkit& tk_;
    bool sized_ = false;
};

class ProgressionFrame {
public:
    ProgressionFrame(Toolkit& tk, TkHooks& hooks, const std::string& path, Application& app, const PlayerKey& player,
                     int gameid);
    ~ProgressionFrame();
    ProgressionFrame(const ProgressionFrame&) = delete;
    ProgressionFrame& operator=(const ProgressionFrame&) = delete;
    // Draws the fixed parts once, then the graph.
    void createGraph();
    void updateGraph();
    void updateDateFormat();

    std::string frame;
    std::string canvas;
    int canvas_width = 0;
    int canvas_height = 0;
    bool mapped = false;
    ProgressionFormatter formatter;
    static constexpr const char* played_color = "#ff7ee9";
    static constexpr const char* won_color = "#00dc28";
    static constexpr const char* percent_color = "blue";

private:
    std::string var(const std::string& name) const;
    Toolkit& tk_;
    Application& app_;
    StatsFonts fonts_;
    std::string left_title_;  // the item of the left axis title
    int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
    int text_width_1_ = 0, text_width_2_ = 0;
    std::string vars_;
};

class StatsDialog : public tktile::QelDialog {
public:
    // The page last ended by a button, for the run.
    static int SELECTED_TAB;
    // Runs modally; `status`, `button` and `selected_game` tell how it ended.
    StatsDialog(Toolkit& tk, const std::string& parent, Application& app, const PlayerKey& player, int gameid);
    ~StatsDialog() override;

    std::optional<int> selected_game;
    void mDone(int id) override;

    // Widget paths, for the tests that read the window back.
    std::string notebook;
    std::vector<std::string> pages;

private:
    StatsPage page() const;
    void pageRule();
    void pageShown();
    void fillAllGames();
    void buildCurrentGame(const std::string& page, int gameid);
    void buildTop(const std::string& page, int gameid);
    void showTopList(const GameStatResult& result, bool all_games, bool time_result);

    Application& app_;
    PlayerKey player_;
    int gameid_;
    TkHooks hooks_;
    StatsFonts fonts_;
    std::unique_ptr<StatsTree> all_games_;
    std::map<std::string, int> games_;  // tree item to game id
    std::unique_ptr<ProgressionFrame> progression_;
};

class LogDialog : public tktile::QelDialog {
public:
    static int SELECTED_TAB;
    LogDialog(Toolkit& tk, const std::string& parent, Application& app, const PlayerKey& player);
    ~LogDialog() override;

    std::optional<int> selected_game;
    std::optional<std::string> selected_game_num;
    void mDone(int id) override;

    std::string notebook;
    std::vector<std::string> pages;  // session log, full log
    static constexpr int MAX_ROWS = 10000;

private:
    int current() const;
    void pageRule();
    void fill(int page);

    Application& app_;
    PlayerKey player_;
    TkHooks hooks_;
    StatsFonts fonts_;
    std::vector<std::unique_ptr<StatsTree>> trees_;
    std::vector<std::map<std::string, std::pair<int, std::string>>> games_;  // item to (game id, number)
};

// The statistics loop's windows on these classes, over the main window.
class TileStatsWindows : public StatsWindows {
public:
    TileStatsWindows(Toolkit& tk, Application& app) : tk_(tk), app_(app) {}
    StatsWindowResult statistics(int mode, const PlayerKey& player, int gameid, const std::string& header) override;
    StatsWindowResult log(int mode, const PlayerKey& player, const std::string& header) override;
    StatsWindowResult statusBox(const std::string& text) override;
    std::string parent = ".";

private:
    Toolkit& tk_;
    Application& app_;
};

}  // namespace tavro::tile
