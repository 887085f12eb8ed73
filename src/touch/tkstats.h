// The touch statistics views: the current game's won and lost counts for the
// player, in total and for this session, in a pane beside the table. The
// other statistics windows (all games, logs, top lists, progression, game
// status) are not offered on a touch screen and end at once with nothing to do.
#pragma once

#include <string>
#include <utility>

#include "app/statswindows.h"
#include "touch/lwidgets.h"

namespace tavro {
class Application;
}

namespace tavro::touch {

class LMainWindow;
class LTopLevel0;

// (won share, lost share): both 0 without games; the won share kept off 0
// and 1 so that a single result never reads as a certainty.
std::pair<double, double> _getPwon(int won, int lost);
// A whole percentage, halves to the even number (12.5 gives 12).
int percentOf(double share);
// The text of the total block (ending with an empty line) and of the session block.
std::string totalStatsText(int won, int lost);
std::string sessionStatsText(int won, int lost);

class SingleGame_StatsDialog {
public:
    SingleGame_StatsDialog(LMainWindow& parent, const std::string& title, Application& app, const PlayerKey& player,
                           int gameid);
    Application& app;
    std::string player;
    LTopLevel0* pane = nullptr;
    touchkit::Label* label = nullptr;
    int status = 0;
    int button = 0;
};

// A circle outline, centred in the widget.
class LPieChart : public touchkit::Widget, public LBase {
public:
    double radius() const;

protected:
    void paint(touchkit::Renderer& r) override;
};

class TouchStatsWindows : public StatsWindows {
public:
    TouchStatsWindows(Application& app, LMainWindow* main) : app(app), main(main) {}
    Application& app;
    LMainWindow* main;
    StatsWindowResult statistics(int mode, const PlayerKey& player, int gameid, const std::string& header) override;
    StatsWindowResult log(int, const PlayerKey&, const std::string&) override { return {0, 0, {}, {}}; }
    StatsWindowResult statusBox(const std::string&) override { return {0, 0, {}, {}}; }
};

}  // namespace tavro::touch
