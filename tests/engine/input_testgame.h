// A small table for the mouse and animation tests on the headless front end:
// a talon, four foundations up by suit and four rows down by alternate
// colour, with helpers that press, move and release the pointer over cards.
#pragma once

#include <gtest/gtest.h>

#include "card_placing.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/talon.h"
#include "frontend/headless/headless_app.h"

namespace tavro::inputtest {

// A card by suit and rank, face up unless said otherwise.
using testing_cards::C;

class InputGame : public Game {
public:
    using Game::Game;
    using Game::animatedMoveTo;

    std::function<void(InputGame&)> extra;  // more stacks or regions, made in createGame
    std::vector<int> move_frames;           // frames of every slide the moves and the drag asked for
    int relayouts = 0;

    void createGame() override {
        s.talon = &addStack<TalonStack>(10, 10);
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(210 + 90 * i, 10, {.suit = i}));
        for (int i = 0; i < 4; ++i) s.rows.push_back(&addStack<AC_RowStack>(10 + 90 * i, 300));
        if (extra) extra(*this);
        sg.openstacks = s.foundations;
        sg.openstacks.insert(sg.openstacks.end(), s.rows.begin(), s.rows.end());
        sg.dropstacks = s.rows;
        setSize(700, 700);
    }
    void startGame() override {}
    void animatedMoveTo(Stack& from, Stack& to, const CardList& cards, int x, int y, int frames = -1,
                        int shadow = -1) override {
        move_frames.push_back(frames);
        Game::animatedMoveTo(from, to, cards, x, y, frames, shadow);
    }
    void resizeGame(bool manually) override {
        ++relayouts;
        Game::resizeGame(manually);
    }
    template <class T>
    T& add(double x, double y, const StackArgs& args = {}) {
        return addStack<T>(x, y, args);
    }
};

inline GameInfo inputInfo(std::vector<int> suits = {0, 1, 2, 3}, std::vector<int> ranks = {}) {
    GameInfoArgs a;
    a.id = 4545;
    a.name = "Input Test";
    a.decks = 1;
    a.gameclass.name = "InputGame";
    a.gameclass.create = [](const GameInfo& gi) { return std::make_unique<InputGame>(gi); };
    a.suits = std::move(suits);
    if (!ranks.empty()) a.ranks = std::move(ranks);
    return GameInfo(std::move(a));
}

struct InputTable {
    HeadlessApp app;
    GameInfo info;
    std::shared_ptr<InputGame> game;

    // `setup` adjusts the options before the table is built.
    explicit InputTable(const std::function<void(InputTable&)>& setup = {},
                        std::function<void(InputGame&)> extra = {}, GameInfo gi = inputInfo())
        : info(std::move(gi)) {
        app.options.autodeal = false;
        app.options.autofaceup = false;
        if (setup) setup(*this);
        game = std::make_shared<InputGame>(info);
        game->extra = std::move(extra);
        game->create(app);
    }

    InputGame& g() { return *game; }
    Stack& row(int i) { return *game->s.rows[static_cast<size_t>(i)]; }
    Stack& foundation(int i) { return *game->s.foundations[static_cast<size_t>(i)]; }
    HeadlessCanvas& canvas() { return app.table; }

    AbstractCard* card(C c) const { return testing_cards::findCard(*game, c); }

    // Puts the cards on top of the stack in order, without recording anything.
    void place(Stack& to, const std::vector<C>& cs) { testing_cards::placeCards(*game, to, cs); }

    // The window position over a table point (the table starts at the margins).
    Event at(int x, int y) const { return Event{x + app.table.xmargin, y + app.table.ymargin}; }
    // The window position a few pixels inside a card.
    Event on(const AbstractCard* c, int dx = 5, int dy = 5) const { return at(c->x + dx, c->y + dy); }

    void press(const Event& e) { app.table.dispatch(sequence(EventPattern::press(1)), e); }
    void release(const Event& e) { app.table.dispatch(sequence(EventPattern::release(1)), e); }
    void motion(const Event& e) { app.table.dispatch(EventPattern::motion(), e); }
    // While the button is held the toolkit sends motion and release to the
    // pressed item, wherever the pointer is.
    void heldMotion(Stack& source, const Event& e) { app.table.dispatchToGroup(*source.group, EventPattern::motion(), e); }
    void heldRelease(Stack& source, const Event& e) {
        app.table.dispatchToGroup(*source.group, sequence(EventPattern::release(1)), e);
    }
    // A press on a card, a motion by (dx, dy) in steps of at most 5 pixels, and the release.
    void dragBy(Stack& source, const Event& from, int dx, int dy) {
        press(from);
        const int steps = std::max(std::abs(dx), std::abs(dy)) / 5 + 1;
        for (int i = 1; i <= steps; ++i)
            heldMotion(source, Event{from.x + dx * i / steps, from.y + dy * i / steps});
        heldRelease(source, Event{from.x + dx, from.y + dy});
    }
    EventPattern sequence(EventPattern pattern) const { return app.options.calcCustomMouseButtonsBinding(pattern); }

    std::vector<std::string> sounds() const { return app.sound.names(); }
    std::pair<int, int> where(const AbstractCard* c) const { return {c->x, c->y}; }
};

// Keeps a global setting for a test and puts it back afterwards.
template <class T>
class Keep {
public:
    explicit Keep(T& ref) : ref_(ref), old_(ref) {}
    ~Keep() { ref_ = old_; }
    Keep(const Keep&) = delete;
    Keep& operator=(const Keep&) = delete;

private:
    T& ref_;
    T old_;
};

}  // namespace tavro::inputtest
