// The whole program on the touch front end in this process, drawn by SDL's
// offscreen driver, with a fresh home folder: a script of steps runs on the
// touch clock once the first game is on the table.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../support/paths.h"
#include "../support/tempdir.h"
#include "app/app.h"
#include "app/main_program.h"
#include "engine/core/settings.h"
#include "program/frontends.h"
#include "engine/core/game.h"
#include "engine/stacks/stack.h"
#include "touch/frontend.h"
#include "touch/lapp.h"
#include "touch/ltask.h"
#include "touch/tkcanvas.h"

namespace tavro::touchtest {

struct TouchProgram {
    testing_support::TempDir home;
    touch::TouchFrontEnd fe;
    std::string saved_home;
    std::ostringstream out, err;

    explicit TouchProgram(const std::string& options_cfg = "[general]\nmouse_type = drag-n-drop\n") {
        if (const char* h = std::getenv("HOME")) saved_home = h;
        ::setenv("HOME", home.path.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const auto config = home.path / ".Tavrine";
        std::filesystem::create_directories(config);
        if (!options_cfg.empty()) home.write(".Tavrine/options.cfg", options_cfg);
        // What the start program does for the switch.
        for (const auto& row : frontEndTable())
            if (row.option == "--touch" && row.settings) row.settings(settings());
    }
    ~TouchProgram() {
        if (!saved_home.empty()) ::setenv("HOME", saved_home.c_str(), 1);
    }

    // Runs the program with the arguments; `script` runs once the first game
    // is up, and ends by quitting. A watchdog stops a run that hangs, and
    // says so: the program's own status at its end would hide it.
    int run(std::vector<std::string> args, std::function<void(touch::LApp&)> script, double limit = 120) {
        args.insert(args.begin(), testing_support::buildDir() + "/tavro");
        bool stopped = false;
        fe.on_running = [script, limit, &stopped](touch::LApp& a) {
            a.loop()->clock.schedule_once(
                [&a, &stopped] {
                    stopped = true;
                    a.stop(99);
                },
                limit);
            script(a);
        };
        const int status = fe.run([this, args] { return runProgram(fe, args, out, err); });
        if (stopped) ADD_FAILURE() << "the script did not quit the program within " << limit << " seconds";
        return status;
    }
};

// Calls `fn` on the first frame at which `ready` holds (checked every 50 ms).
inline void when(touch::LApp& a, std::function<bool()> ready, std::function<void()> fn) {
    a.loop()->clock.schedule_once(
        [&a, ready, fn] {
            if (ready()) fn();
            else when(a, ready, fn);
        },
        0.05);
}

// No card slides or turns, the window has faded in, and nothing is under
// way: the game is not busy, no handler is waiting in a pass of its own (a
// deal between two rows, a pair of tiles showing its path) and the window
// has laid out its panes and toolbar again since they last changed (a turn
// of the window moves the toolbar a frame or two later).
inline bool settled() {
    auto* a = touch::LApp::runningApp();
    if (touch::LAnimationManager().checkRunning() || !a || !a->baseWindow || a->baseWindow->opacity() < 1.0) return false;
    if (a->loop()->animating()) return false;
    if (a->loop()->depth() > 1) return false;
    if (a->mainWindow && a->mainWindow->rebuilding()) return false;
    return !a->app || !a->app->game || !a->app->game->busy;
}

// From here on the loop's clock moves a sixtieth of a second with each
// pass, whatever the time on the wall: slides, fades and timers then run
// over the same frames on a fast machine and a busy one.
inline void frameClock(touch::LApp& a) {
    touchkit::Loop* loop = a.loop();
    const double base = loop->clock.now();
    const std::uint64_t first = loop->clock.frame();
    loop->clock.setTimeSource([loop, base, first] { return base + double(loop->clock.frame() - first) / 60.0; });
}

// The next pass comes `late` seconds late, as on a busy machine, and the
// clock then moves a sixtieth of a second with each pass: whatever falls due
// by then runs in that one pass, in the order it falls due.
inline void lateFrame(touch::LApp& a, double late) {
    touchkit::Loop* loop = a.loop();
    const double base = loop->clock.now();
    const std::uint64_t first = loop->clock.frame();
    loop->clock.setTimeSource([loop, base, first, late] {
        const std::uint64_t f = loop->clock.frame();
        return f > first ? base + late + double(f - first) / 60.0 : base;
    });
}

// The picture item of a card and the middle of it in window pixels.
inline touch::LImageItem* itemOf(const AbstractCard* c) {
    return c && c->item ? dynamic_cast<touch::LImageItem*>(touch::itemOf(*c->item)) : nullptr;
}

inline touchkit::Vec middle(const AbstractCard* c) {
    const touch::LImageItem* i = itemOf(c);
    return i ? touchkit::Vec{i->x() + i->width() / 2, i->y() + i->height() / 2} : touchkit::Vec{};
}

// A legal move of the top card of a row or the waste onto another row.
struct Move {
    Stack* from;
    Stack* to;
};

inline std::optional<Move> legalMove(Game& g) {
    StackList sources = g.s.rows;
    if (g.s.waste) sources.push_back(g.s.waste);
    for (Stack* from : sources) {
        if (from->cards.empty() || !from->cards.back()->face_up) continue;
        const CardList one{from->cards.back()};
        if (!from->canMoveCards(one)) continue;
        for (Stack* to : g.s.rows)
            if (to != from && !to->cards.empty() && to->acceptsCards(from, one)) return Move{from, to};
    }
    return std::nullopt;
}

// A drag as a hand makes it: a press, moves in steps on separate frames, a release.
inline void drag(touch::LApp& a, touchkit::Vec from, touchkit::Vec to, int steps, std::function<void()> done) {
    auto* loop = a.loop();
    loop->feed(touchkit::Loop::Phase::Down, -1, from.x, from.y, 1);
    for (int i = 1; i <= steps; ++i) {
        const double f = double(i) / steps;
        loop->clock.schedule_once(
            [loop, from, to, f] { loop->feed(touchkit::Loop::Phase::Move, -1, from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f); },
            0.02 * i);
    }
    loop->clock.schedule_once(
        [loop, to, done] {
            loop->feed(touchkit::Loop::Phase::Up, -1, to.x, to.y, 1);
            done();
        },
        0.02 * (steps + 1));
}

// A tap on the card and, a moment later, a tap on its place: point and click.
inline void tapTwice(touch::LApp& a, touchkit::Vec from, touchkit::Vec to, int, std::function<void()> done) {
    auto* loop = a.loop();
    loop->feed(touchkit::Loop::Phase::Down, -1, from.x, from.y, 1);
    loop->feed(touchkit::Loop::Phase::Up, -1, from.x, from.y, 1);
    loop->clock.schedule_once(
        [loop, to, done] {
            loop->feed(touchkit::Loop::Phase::Down, -1, to.x, to.y, 1);
            loop->feed(touchkit::Loop::Phase::Up, -1, to.x, to.y, 1);
            done();
        },
        0.5);
}

// Input as the window system delivers it: the events wait in SDL's queue
// and a pass reads them, so a handler that spins the loop (a deal waiting
// for its slides) meets the events queued behind its own, as it does when
// a player taps.
inline void sdlButton(bool down, touchkit::Vec at) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.timestamp = SDL_GetTicks();
    if (touchkit::Loop* l = touchkit::Loop::current(); l && l->window()) e.button.windowID = SDL_GetWindowID(l->window());
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    SDL_PushEvent(&e);
}

inline void sdlMotion(touchkit::Vec at) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.timestamp = SDL_GetTicks();
    if (touchkit::Loop* l = touchkit::Loop::current(); l && l->window()) e.motion.windowID = SDL_GetWindowID(l->window());
    e.motion.which = 0;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = static_cast<int>(at.x);
    e.motion.y = static_cast<int>(at.y);
    SDL_PushEvent(&e);
}

// A press and its release, both queued at once.
inline void sdlTap(touchkit::Vec at) {
    sdlButton(true, at);
    sdlButton(false, at);
}

// A press, moves on separate frames and a release, through SDL's queue.
inline void sdlDrag(touch::LApp& a, touchkit::Vec from, touchkit::Vec to, int steps, std::function<void()> done) {
    auto* loop = a.loop();
    sdlButton(true, from);
    for (int i = 1; i <= steps; ++i) {
        const double f = double(i) / steps;
        loop->clock.schedule_once([from, to, f] { sdlMotion({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}); },
                                  0.02 * i);
    }
    loop->clock.schedule_once(
        [to, done] {
            sdlButton(false, to);
            done();
        },
        0.02 * (steps + 1));
}

}  // namespace tavro::touchtest
