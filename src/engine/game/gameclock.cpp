// The play clock and the pause, the status bar's help fields, the stack
// notes, the tests that enable the find-card and full-picture commands, and
// the helpers games deal their opening layout with.
#include <gmpxx.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/options.h"
#include "engine/core/text.h"
#include "engine/host/bars.h"
#include "engine/host/canvas.h"
#include "engine/host/host.h"
#include "engine/host/images.h"
#include "engine/host/timers.h"
#include "engine/io/platform.h"
#include "engine/stacks/talon.h"
#include "engine/tavro_cards/random_base.h"

namespace tavro {

double Game::now() const { return app && app->clock ? app->clock->now() : uclock(); }

void Game::updateTime() {
    if (finished || pause) return;
    const double t = now();
    const double d = t - stats.update_time;
    if (d > 0) {
        stats.elapsed_time += d;
        gstats.total_elapsed_time += d;
    }
    stats.update_time = t;
}

std::string Game::getTime() {
    updateTime();
    return format_time(stats.elapsed_time);
}

void Game::startPlayTimer() {
    updateStatus({.time = std::string()});
    stopPlayTimer();
    if (app && app->timers) play_timer.start(*app->timers, PLAY_TIME_TIMEOUT, [this] { updatePlayTime(); });
}

void Game::stopPlayTimer() {
    if (!play_timer.pending()) return;
    play_timer.cancel();
    updatePlayTime(0);
}

namespace {

// Milliseconds until a running time of `shown` seconds reaches its next whole
// second, the next moment its text changes; a millisecond more, so that the
// wake is past that moment however the event loop rounds. Never zero, never
// much above a second, whatever the wall clock did.
int msToNextSecond(double shown) {
    const double left = std::ceil((std::floor(shown) + 1 - shown) * 1000);
    if (!(left >= 0 && left <= 1000)) return 1000;
    return static_cast<int>(left) + 1;
}

}  // namespace

void Game::updatePlayTime(int do_after) {
    if (!app || !app->top || pause || finished) return;
    // The running time is shown, not banked: banking happens at pause and at the end.
    const double shown = now() - stats.update_time + stats.elapsed_time;
    // Waking between two changes of the text would only cost the player's
    // machine: the clock sleeps until the next one, and where no cell shows
    // the time it does not wake at all (the time is kept by the game's
    // clock readings, not by the wakes).
    const bool shows_time = app->statusbar && app->statusbar->hasField("time");
    if (do_after && app->timers && shows_time) play_timer.start(*app->timers, msToNextSecond(shown), [this] { updatePlayTime(); });
    updateStatus({.time = format_time(shown)});
}

void Game::doPause() {
    if (finished) return;
    if (demo) stopDemo();
    if (!pause) updateTime();
    pause = !pause;
    Canvas* cv = app ? app->canvas : nullptr;
    if (pause) {
        if (cv) cv->hideAllItems();
        displayPauseImage();
        return;
    }
    stats.update_time = now();
    updatePlayTime();
    if (cv) cv->setTopImage(nullptr);
    pause_logo.reset();
    if (cv) cv->showAllItems();
}

void Game::displayPauseImage() {
    if (!app || !app->canvas || !app->gimages || app->gimages->pause.empty()) return;
    const auto& pictures = app->gimages->pause;
    std::size_t n = 0;
    if (random) {
        const mpz_class k = random->initial_seed % static_cast<unsigned long>(pictures.size());
        n = static_cast<std::size_t>(k.get_ui());
    }
    pause_logo = pictures[n];
    app->canvas->setTopImage(pause_logo);
}

void Game::showHelp(const std::vector<std::pair<std::string, std::string>>& pairs) {
    if (preview) return;
    const std::vector<std::pair<std::string, std::string>> cleared{{"info", ""}, {"help", ""}};
    if (!app || !app->opt || !app->opt->statusbar || !app->statusbar) return;
    for (const auto& [key, text] : pairs.empty() ? cleared : pairs) {
        if (key == "info" || key == "help") app->statusbar->updateText(key, text);
    }
}

void Game::showStackDesc() {
    Canvas* cv = app ? app->canvas : nullptr;
    if (!cv) return;
    const Size card = app->images ? app->images->getSize() : Size{};
    std::set<std::tuple<std::string, int, int>> described;
    for (Stack* st : allstacks) {
        if (dynamic_cast<const InitialDealTalonStack*>(st)) continue;
        if (!described.insert({st->className(), st->cap.base_rank, st->cap.dir}).second) continue;
        std::string text = st->getHelp();
        if (const std::string base = st->getBaseCard(); !base.empty()) text += "\n" + base;
        if (auto note = cv->createStackDesc(st->x + card.width / 2, st->y + card.height / 2, text))
            stackdesc_list.push_back(std::move(note));
    }
}

bool Game::deleteStackDesc() {
    if (stackdesc_list.empty()) return false;
    stackdesc_list.clear();
    return true;
}

bool Game::canFindCard() const {
    return gameinfo.category != GI::GC_MATCHING && gameinfo.category != GI::GC_PUZZLE &&
           gameinfo.si.game_type != GI::GT_SAMEGAME;
}

bool Game::canShowFullPicture() const { return gameinfo.category == GI::GC_PUZZLE; }

void Game::_dealNumRows(int n, int flip) {
    for (int i = 0; i < n; ++i) s.talon->dealRow({.flip = flip, .frames = 0});
}

void Game::_startDealNumRows(int n, int flip) {
    _dealNumRows(n, flip);
    startDealSample();
}

void Game::_startDealNumRowsAndDealSingleRow(int n, int flip) {
    _startDealNumRows(n, flip);
    s.talon->dealRow();
}

void Game::_dealRoundsAndRest(const StackList& rest) {
    const std::size_t rows = s.rows.size();
    const std::size_t passes = rows ? s.talon->cards.size() / rows : 0;
    if (passes == 0) return;
    _startDealNumRowsAndDealSingleRow(static_cast<int>(passes) - 1);
    if (!s.talon->cards.empty()) s.talon->dealRow({.rows = slice(rest, 0, s.talon->cards.size())});
}

void Game::_dealStaircase(int quick, int shown) {
    const auto from = [this](int i) { return slice(s.rows, static_cast<std::size_t>(i)); };
    for (int i = 0; i < quick; ++i) s.talon->dealRow({.rows = from(i), .frames = 0});
    startDealSample();
    for (int i = quick; i < quick + shown; ++i) s.talon->dealRow({.rows = from(i)});
}

void Game::_startAndDealRow() { _startDealNumRowsAndDealSingleRow(0); }

void Game::_startDealNumRowsAndDealRowAndCards(int n) {
    _startDealNumRowsAndDealSingleRow(n);
    s.talon->dealCards();
}

void Game::_startAndDealRowAndCards() {
    _startAndDealRow();
    s.talon->dealCards();
}

}  // namespace tavro
