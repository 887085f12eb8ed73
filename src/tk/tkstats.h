// The classic statistics windows, one modal dialog per view of the
// statistics loop: the current game's pie charts, the table of all games
// with its win bars, the full and session logs, the game status box and the
// best results with their top-10 lists, drawn on plain canvases and labels.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/stats.h"
#include "app/statswindows.h"
#include "tk/tkwidget.h"

namespace tavro {
class Application;
}

namespace tavro::tktile {
class QelScrolledCanvas;
}

namespace tavro::classic {

class SingleGame_StatsDialog : public QelDialog {
public:
    SingleGame_StatsDialog(Toolkit& tk, const std::string& parent, const std::string& title, Application& app,
                           const PlayerKey& player, int gameid);
    std::string canvases[2];  // "Total", "Current session"

private:
    void drawChart(const std::string& canvas, const std::string& title, int won, int lost);
    Application& app_;
    int tab_x_[3] = {0, 0, 0};
    int tab_y_[4] = {0, 0, 0, 0};
    int d_ = 0;
};

// The table of all games; the logs share its construction.
class AllGames_StatsDialog : public QelDialog {
public:
    enum Kind { Table, FullLog, SessionLog };
    AllGames_StatsDialog(Toolkit& tk, const std::string& parent, const std::string& title, Application& app,
                         const PlayerKey& player, Kind kind = Table);
    ~AllGames_StatsDialog() override;
    void destroy() override;
    // Redraws the table in another order; nothing when unchanged.
    void rearrange(const std::string& sort_by);

    std::string sort_by = "name";
    std::unique_ptr<tktile::QelScrolledCanvas> sc;
    std::string canvas;
    // Canvas item to (game id or "header", column key).
    std::map<int, std::pair<std::string, std::string>> nodes;

private:
    void fill();
    // The log writers: false when only the header was written.
    bool writeLog(bool full);
    void writeStats();
    int text(int x, int y, const std::string& s, const std::string& anchor);
    void winBar(int x, int y, const std::string& percent);

    Application& app_;
    PlayerKey player_;
    Kind kind_;
    tktile::Obj font_;
    int char_h_ = 15;
    int char_w_ = 10;
    std::string fg_ = "black";
};

class Top_StatsDialog : public QelDialog {
public:
    Top_StatsDialog(Toolkit& tk, const std::string& parent, const std::string& title, Application& app,
                    const PlayerKey& player, int gameid);
};

class ClassicStatsWindows : public StatsWindows {
public:
    ClassicStatsWindows(Toolkit& tk, Application& app) : tk_(tk), app_(app) {}
    StatsWindowResult statistics(int mode, const PlayerKey& player, int gameid, const std::string& header) override;
    StatsWindowResult log(int mode, const PlayerKey& player, const std::string& header) override;
    StatsWindowResult statusBox(const std::string& text) override;

private:
    Toolkit& tk_;
    Application& app_;
};

}  // namespace tavro::classic
