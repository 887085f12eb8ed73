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

#include "engine/bars.h"
#include "engine/tavro_cards/random.h"
#include "engine/root.h"
#include "engine/stats_iface.h"

namespace tavro {

class HeadlessLoop;

class HeadlessRoot : public Root {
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
    void mainquit() override { ++quits; }
    // Moves the virtual clock on without running anything.
    void sleep(double seconds) override;
    void interruptSleep() override { ++interrupts; }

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
};

class HeadlessMenubar : public Menubar {
public:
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

class HeadlessToolbar : public Toolbar {
public:
    void updateText(const std::string& field, const std::string& text) override { fields[field] = text; }
    int getSize() const override { return size; }

    int size = 1;
    std::map<std::string, std::string> fields;
};

class HeadlessStatusbar : public Statusbar {
public:
    void updateText(const std::string& field, const std::string& text) override { fields[field] = text; }
    void configLabel(const std::string& field, const std::string& text, const std::string& fg) override;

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
