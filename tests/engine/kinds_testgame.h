// A game whose table each test builds from stack kinds, on the headless
// front end, with helpers that lay out chosen cards exactly.
#pragma once

#include <gtest/gtest.h>

#include "card_placing.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core_testgame.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/talon.h"

namespace tavro::kindstest {

// A card by suit and rank, face up unless said otherwise.
using testing_cards::C;

class KindGame : public Game {
public:
    using Game::Game;

    std::function<void(KindGame&)> build;  // createGame
    std::function<void(KindGame&)> deal;   // startGame; none leaves every card in the talon
    std::function<int(int, const Stack&, const Stack&)> score;  // quick-play scores, when set
    std::function<AutoStacks(const KindGame&)> autostacks;      // getAutoStacks, when set
    std::function<void(KindGame&)> on_redeal;                 // the redeal hook, when set
    int redeal_hooks = 0;
    int fills = 0;

    void createGame() override {
        build(*this);
        setSize(1000, 800);
    }
    void startGame() override {
        if (deal) deal(*this);
    }
    void redealCards() override {
        ++redeal_hooks;
        if (on_redeal) on_redeal(*this);
    }
    void fillStack(Stack&) override { ++fills; }
    int getQuickPlayScore(int ncards, const Stack& from, const Stack& to) const override {
        return score ? score(ncards, from, to) : Game::getQuickPlayScore(ncards, from, to);
    }
    AutoStacks getAutoStacks() const override { return autostacks ? autostacks(*this) : Game::getAutoStacks(); }

    template <class T>
    T& add(double x, double y, const StackArgs& args = {}) {
        return addStack<T>(x, y, args);
    }
    // n stacks of kind T in a row below the top line, listed as rows.
    template <class T>
    void addRows(int n, const StackArgs& args = {}) {
        for (int i = 0; i < n; ++i) s.rows.push_back(&add<T>(10 + 90 * i, 300, args));
    }
    template <class T>
    void addFoundations(int n, const StackArgs& args = {}) {
        for (int i = 0; i < n; ++i) s.foundations.push_back(&add<T>(210 + 90 * i, 10, args.filled({.suit = i % 4})));
    }
};

inline GameInfo kindInfo(int redeals, int decks = 1) {
    GameInfoArgs a;
    a.id = 4343;
    a.name = "Kinds Test";
    a.decks = decks;
    a.redeals = redeals;
    a.gameclass.name = "KindGame";
    a.gameclass.create = [](const GameInfo& gi) { return std::make_unique<KindGame>(gi); };
    return GameInfo(std::move(a));
}

struct Table {
    HeadlessApp app;
    GameInfo info;
    std::shared_ptr<KindGame> game;

    // Builds the table; the options start with automatic dealing off, so a
    // test sees only what it asks for.
    explicit Table(std::function<void(KindGame&)> build, int redeals = 0, const HeadlessCardSet& set = {},
                   std::function<void(KindGame&)> deal = {})
        : app(set), info(kindInfo(redeals)) {
        app.options.autodeal = false;
        game = std::make_shared<KindGame>(info);
        game->build = std::move(build);
        game->deal = std::move(deal);
        game->create(app);
    }

    KindGame& g() { return *game; }

    // A new deal of a fixed number; the opening deal is not history.
    void newDeal(const std::string& number = "1234") {
        game->newGame(std::shared_ptr<RandomBase>(construct_random(number)));
    }

    AbstractCard* card(C c) const { return testing_cards::findCard(*game, c); }

    // Puts the cards on top of the stack in order, without recording anything.
    void place(Stack& to, const std::vector<C>& cs) { testing_cards::placeCards(*game, to, cs); }

    // Every card back to the talon, face down; then the cards given on top.
    void emptyTable(const std::vector<C>& talon_top = {}) {
        for (Stack* s : game->allstacks) {
            if (s == game->s.talon) continue;
            while (!s->cards.empty()) {
                AbstractCard* k = s->removeCard();
                k->showBack();
                game->s.talon->addCard(k);
            }
        }
        for (AbstractCard* k : game->s.talon->cards) k->showBack();
        place(*game->s.talon, talon_top);
    }

    // Moves some talon cards elsewhere so that n remain, face down.
    void leaveInTalon(size_t n, Stack& spare) {
        while (game->s.talon->cards.size() > n) {
            AbstractCard* k = game->s.talon->removeCard(game->s.talon->cards.front());
            spare.addCard(k);
        }
    }
};

// (suit, rank, face up) of every card of a stack, bottom first.
inline std::vector<std::tuple<int, int, bool>> pile(const Stack& s) {
    std::vector<std::tuple<int, int, bool>> out;
    for (const AbstractCard* c : s.cards) out.emplace_back(c->suit, c->rank, c->face_up != 0);
    return out;
}

// One stack of a kind beside a source pile that offers it cards, on a table
// whose cards lie nowhere until placed.
struct Lab {
    Stack* under = nullptr;
    Stack* source = nullptr;
    Table t;

    Lab(const StackFactory& kind, const StackArgs& args)
        : t([&](KindGame& g) {
              g.s.talon = &g.add<TalonStack>(10, 10);
              under = &kind(10, 150, g, args);
              source = &g.add<OpenStack>(400, 150, {.max_move = UNLIMITED_MOVES});
              source->CARD_YOFFSET = {20.0};
          }) {}

    // Whether the stack holding `on` (bottom first) takes `offered` (lowest first).
    bool accepts(const std::vector<C>& on, const std::vector<C>& offered) {
        t.place(*under, on);
        t.place(*source, offered);
        return under->acceptsCards(source, source->cards);
    }
};

// A run of one suit from a rank down to the Ace, face up.
inline std::vector<C> runDown(int suit, int from_rank) {
    std::vector<C> out;
    for (int r = from_rank; r >= 0; --r) out.push_back({suit, r});
    return out;
}

}  // namespace tavro::kindstest
