// The rest of the headless front end: root window, bars, statistics and a
// random source, each a fake that remembers what the engine asked of it.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/facade.h"
#include "engine/host/bars.h"
#include "engine/host/stats_iface.h"
#include "engine/tavro_cards/random.h"

namespace tavro {

class HeadlessLoop;

class HeadlessRoot : public RootWindow {
public:
    explicit HeadlessRoot(HeadlessLoop& loop) : loop_(loop) {}

    void wm_title(const std::string& t) override { title = t; }
    void wm_iconname(const std::string& n) override { iconname = n; }
    void wm_geometry(const std::string& g) override { geometry = g; }
    std::string wm_state() const override { return state; }
    void wm_map(bool maximized, bool fullscreen) override;
    void update_idletasks() override { ++idletasks; }
    // Runs the idle callbacks and the timers already due.
    void update() override;
    bool winfo_ismapped() const override { return mapped && state != "iconic" && state != "withdrawn"; }
    void mainquit() override {
        ++quits;
        quit_requested_ = true;
    }
    // Moves the virtual clock on without running anything.
    void sleep(double seconds) override;
    void interruptSleep() override { ++interrupts; }

    void wm_withdraw() override {
        state = "withdrawn";
        ++withdraws;
    }
    // Runs `on_mainloop` (what the player does in this game), then idle work
    // and timers in virtual time until mainquit is asked; a loop with nothing
    // left to run and no quit fails, as a player who never acts would hang it.
    void mainloop() override;
    ScreenInfo screen() const override { return screen_info; }
    std::string background() const override { return "#d9d9d9"; }
    std::string cursor() const override { return {}; }
    void connectApp(App* a) override { app = a; }

    std::function<void()> on_mainloop;
    ScreenInfo screen_info{1280, 1024, 24};
    App* app = nullptr;
    int withdraws = 0;
    int mainloops = 0;

    std::string title;
    std::string iconname;
    std::string geometry;
    std::string state = "normal";
    bool mapped = true;
    bool fullscreen = false;
    int maps = 0;
    int idletasks = 0;
    int updates = 0;
    int quits = 0;
    int interrupts = 0;
    std::vector<double> sleeps;

private:
    HeadlessLoop& loop_;
    bool quit_requested_ = false;
};

class HeadlessMenubar : public MenubarWidget {
public:
    void connectGame(Game* g) override { game = g; }
    void updateRecentGamesMenu(const std::vector<int>& ids) override { recent = ids; }
    void updateFavoriteGamesMenu() override { ++favorite_updates; }
    Game* game = nullptr;
    std::vector<int> recent;
    int favorite_updates = 0;

    void updateMenus() override { ++updates; }
    void disableMenus() override { ++disables; }
    void mPause() override { call("mPause"); }
    void mUndo() override { call("mUndo"); }
    void mDrop() override { call("mDrop"); }
    void mRedo() override { call("mRedo"); }

    int updates = 0;
    int disables = 0;
    std::vector<std::string> commands;
    // What a command does beyond being recorded (a test wires it to the game).
    std::map<std::string, std::function<void()>> actions;

private:
    void call(const std::string& name);
};

class HeadlessToolbar : public ToolbarWidget {
public:
    void updateText(const std::string& field, const std::string& text) override { fields[field] = text; }
    int getSize() const override { return size; }
    void connectGame(Game* g) override { game = g; }
    void show(int p) override { place = p; }
    void showButton(const std::string& name, bool shown) override { buttons[name] = shown; }
    void setEnabled(const std::string& name, bool enabled) override { this->enabled[name] = enabled; }

    int size = 1;
    int place = 1;
    Game* game = nullptr;
    std::map<std::string, std::string> fields;
    std::map<std::string, bool> buttons;
    std::map<std::string, bool> enabled;
};

class HeadlessStatusbar : public StatusbarWidget {
public:
    void updateText(const std::string& field, const std::string& text) override { fields[field] = text; }
    void configLabel(const std::string& field, const std::string& text, const std::string& fg) override;
    void show(bool s) override { shown = s; }
    void showItem(const std::string& name, bool s) override { items[name] = s; }
    bool hasField(const std::string& field) const override { return field != "time" || has_time; }

    bool shown = true;
    bool has_time = true;
    std::map<std::string, bool> items;

    std::map<std::string, std::string> fields;
    std::map<std::string, std::string> colors;
};

class HeadlessStatistics : public StatisticsBase {
public:
    struct Update {
        std::optional<std::string> player;
        Game* game;
        int status;
    };

    std::optional<std::pair<int, int>> updateStats(const std::optional<std::string>& player, Game& game,
                                                   int status) override;
    std::pair<int, int> getStats(const std::string& player, int gameid) override;

    std::vector<Update> updates;
    std::map<std::pair<std::string, int>, std::pair<int, int>> counts;  // (player, game id) to (won, lost)
    std::optional<std::pair<int, int>> top_ranks;  // what updateStats answers
};

// Seeded and repeatable; scripted draws, when queued, come first. A scripted
// value is the position within the range asked for (0 gives its lowest value).
class HeadlessRandom : public MTRandom {
public:
    explicit HeadlessRandom(unsigned long seed = 12345) : MTRandom(mpz_class(seed)) {}

    std::deque<std::uint64_t> script;
    std::vector<std::uint64_t> calls;  // the sizes of the ranges asked for

protected:
    std::uint64_t drawBelow(std::uint64_t count) override;
    using MTRandom::drawBelow;
};

}  // namespace tavro
