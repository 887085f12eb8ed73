// A small patience for the engine tests, played on the headless front end: a
// talon with one redeal onto a waste, four foundations up by suit, four rows
// down by alternate colour, two free cells and a hidden pile.
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/tavrorandom.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "frontend/headless/headless_app.h"

namespace tavro::coretest {

class TestFoundation : public OpenStack {
public:
    TestFoundation(double x, double y, Game& g, const StackArgs& a = {})
        : OpenStack(x, y, g, a.filled({.base_rank = ACE, .dir = 1, .max_accept = 1, .max_cards = 13})) {}
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs)) return false;
        return cards.empty() || cs[0]->rank == rankMod(cards.back()->rank + cap.dir, cap.mod);
    }
};

class TestRow : public OpenStack {
public:
    TestRow(double x, double y, Game& g, const StackArgs& a = {})
        : OpenStack(x, y, g,
                    a.filled({.base_rank = KING, .dir = -1, .max_move = UNLIMITED_MOVES,
                              .max_accept = UNLIMITED_ACCEPTS})) {
        CARD_YOFFSET = 12;
    }
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs) || !isAlternateColorSequence(cs, cap.mod, cap.dir)) return false;
        return cards.empty() || isAlternateColorSequence({cards.back(), cs[0]}, cap.mod, cap.dir);
    }
    bool canMoveCards(const CardList& cs) const override {
        return basicCanMoveCards(cs) && isAlternateColorSequence(cs, cap.mod, cap.dir);
    }
};

// Deals one card face up onto the waste; when empty, turns the waste over
// for the next round.
class TestTalon : public TalonStack {
public:
    using TalonStack::TalonStack;
    bool canDealCards() const override {
        return !cards.empty() ||
               (game->s.waste && !game->s.waste->cards.empty() && (round < max_rounds || max_rounds < 0));
    }
    int dealCards(bool) override {
        Stack& waste = *game->s.waste;
        if (!cards.empty()) {
            game->flipMove(*this);
            game->moveMove(1, *this, waste);
            return 1;
        }
        if (!canDealCards()) return 0;
        const int n = static_cast<int>(waste.cards.size());
        game->turnStackMove(waste, *this);
        game->nextRoundMove(*this);
        return n;
    }
};

class TestGame : public Game {
public:
    explicit TestGame(const GameInfo& gi) : Game(gi) {}

    int counter = 0;  // game-specific state kept across undo
    std::vector<int> animated_frames;  // frames of every card animation asked for
    int stuck_checks = 0;

    void animatedMoveTo(Stack&, Stack&, const CardList&, int, int, int frames, int) override {
        animated_frames.push_back(frames);
    }
    void updateStuck() override { ++stuck_checks; }
    Value getState() const override { return Value::list({counter}); }
    void setState(const Value& v) override { counter = v.asList().at(0).asInt32(); }

    void createGame() override {
        s.talon = &addStack<TestTalon>(10, 10, {.max_rounds = gameinfo.redeals + 1});
        s.waste = &addStack<WasteStack>(110, 10);
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<TestFoundation>(310 + 100 * i, 10, {.suit = i, .base_suit = i}));
        for (int i = 0; i < 4; ++i) s.rows.push_back(&addStack<TestRow>(10 + 100 * i, 150));
        for (int i = 0; i < 2; ++i) s.reserves.push_back(&addStack<ReserveStack>(510 + 100 * i, 150));
        s.internals.push_back(&addStack<InvisibleStack>(0, 0));
        sg.openstacks = s.foundations;
        sg.openstacks.insert(sg.openstacks.end(), s.rows.begin(), s.rows.end());
        sg.openstacks.insert(sg.openstacks.end(), s.reserves.begin(), s.reserves.end());
        sg.dropstacks = s.rows;
        sg.dropstacks.insert(sg.dropstacks.end(), s.reserves.begin(), s.reserves.end());
        sg.dropstacks.push_back(s.waste);
        sg.reservestacks = s.reserves;
        sg.talonstacks = {s.talon, s.waste};
        setSize(800, 600);
    }

    void startGame() override {
        for (size_t r = 0; r < s.rows.size(); ++r) {
            for (size_t k = 0; k <= r; ++k) moveMove(1, *s.talon, *s.rows[r]);
            flipMove(*s.rows[r]);
        }
        s.talon->dealCards();
    }
};

// Everything that makes up a position, for comparing two of them.
struct Position {
    std::vector<std::vector<std::pair<int, int>>> stacks;  // (card id, face up) bottom first
    std::vector<std::tuple<int, int, bool>> places;        // per card id: x, y, hidden
    int round = 0;
    RandomState generator;
    Value state;
    bool operator==(const Position&) const = default;
};

inline Position positionOf(const Game& g) {
    Position p;
    for (const Stack* s : g.allstacks) {
        std::vector<std::pair<int, int>> pile;
        for (const AbstractCard* c : s->cards) pile.emplace_back(c->id, c->face_up);
        p.stacks.push_back(std::move(pile));
    }
    for (const auto& c : g.cards) p.places.emplace_back(c->x, c->y, c->isHidden());
    p.round = g.s.talon->round;
    p.generator = g.random->getstate();
    p.state = g.getState();
    return p;
}

inline GameInfo testGameInfo(int id = 4242) {
    GameInfoArgs a;
    a.id = id;
    a.name = "Core Test";
    a.decks = 1;
    a.redeals = 1;
    a.gameclass.name = "TestGame";
    a.gameclass.create = [](const GameInfo& gi) { return std::make_unique<TestGame>(gi); };
    return GameInfo(std::move(a));
}

// A test game built on a headless application.
template <class G = TestGame>
struct BasicTable {
    HeadlessApp app;
    GameInfo info = testGameInfo();
    std::shared_ptr<G> game;

    BasicTable() {
        app.game_factory = [this](int id) -> std::shared_ptr<Game> {
            if (id != info.id) return nullptr;
            return std::make_shared<G>(info);
        };
        game = std::make_shared<G>(info);
        game->create(app);
    }

    void deal(const std::string& number) { game->newGame(std::shared_ptr<RandomBase>(construct_random(number))); }

    // Plays up to n player actions, always the first one found: a pile onto a
    // foundation or another open stack, else a deal from the talon. Returns
    // the number of actions played.
    int play(int n) {
        int done = 0;
        for (; done < n; ++done) {
            if (!playOne()) break;
        }
        return done;
    }

    bool playOne() {
        Game& g = *game;
        for (Stack* from : g.sg.dropstacks) {
            const CardList pile = from->getPile();
            if (pile.empty()) continue;
            for (Stack* to : g.allstacks) {
                if (to == from || !to->acceptsCards(from, pile)) continue;
                // Shuffling a lone King between empty rows gets nowhere.
                if (to->cards.empty() && pile.size() == from->cards.size()) continue;
                from->playMoveMove(static_cast<int>(pile.size()), *to);
                return true;
            }
        }
        if (g.canDealCards()) {
            g.dealCards();
            return true;
        }
        return false;
    }
};

using Table = BasicTable<>;

}  // namespace tavro::coretest
