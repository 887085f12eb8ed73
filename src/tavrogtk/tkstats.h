// The GTK statistics windows: one window with the current game's charts,
// the top lists, the table of all games and the two logs, and the game
// status box. What they show comes from the app's statistics reports.
#pragma once

#include <string>
#include <utility>

#include "app/statswindows.h"

typedef struct _GtkWidget GtkWidget;

namespace tavro {
class Application;
}

namespace tavro::gtk {

// The pie's two parts in whole degrees: the won part from angle 0, the lost
// part after it (3 won and 1 lost: 270 and 90; no games: 0 and 0).
std::pair<int, int> pieDegrees(int won, int lost);
// The all-games table's orders: playing times ("1:02:03" after "59:59")
// and numbers written as text ("9.5" before "10.0"); negative when a
// comes first.
int comparePlayingTimes(const std::string& a, const std::string& b);
int compareNumberTexts(const std::string& a, const std::string& b);
// At most this many log rows are listed, and the one that passes the limit.
constexpr int LOG_MAX_ROWS = 10000;

class GtkStatsWindows : public StatsWindows {
public:
    GtkStatsWindows(Application& app, GtkWidget* parent) : app_(app), parent_(parent) {}
    // One window for every mode; it opens on the page the mode names.
    StatsWindowResult statistics(int mode, const PlayerKey& player, int gameid, const std::string& header) override;
    StatsWindowResult log(int mode, const PlayerKey& player, const std::string& header) override;
    StatsWindowResult statusBox(const std::string& text) override;

private:
    StatsWindowResult open(int mode, const PlayerKey& player, int gameid);
    Application& app_;
    GtkWidget* parent_;
};

}  // namespace tavro::gtk
