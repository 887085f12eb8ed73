// Tables for the hint engine and demonstration tests: a waste talon, four
// foundations by suit, rows and reserves of chosen kinds, and a hidden pile
// that holds every card a position leaves out. Positions are laid out card
// by card; a small deck of two suits makes whole games short.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "card_placing.h"
#include "engine/core/gamedb.h"
#include "engine/core/tavrorandom.h"
#include "engine/hint/hint.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "frontend/headless/headless_app.h"

namespace tavro::hinttest {

using testing_cards::C;

struct Shape {
    StackFactory row = stackKind<AC_RowStack>();
    StackArgs row_args{};
    int rows = 2;
    int reserves = 0;
    int max_rounds = 1;                   // of the waste talon
    std::vector<int> suits{0, 1, 2, 3};   // of the deck, one foundation each
    int top_rank = KING;                  // the deck's highest rank
};

class HintGame : public Game {
public:
    HintGame(const GameInfo& gi, Shape shape) : Game(gi), shape(std::move(shape)) {}

    Shape shape;
    Stack* spare = nullptr;  // out of play
    int not_matching = 0;
    std::function<void(HintGame&)> deal;  // startGame; none leaves the cards in the talon

    void setHintClass(HintFactory f) { Hint_Class = std::move(f); }
    void highlightNotMatching() override { ++not_matching; }

    void createGame() override {
        s.talon = &addStack<WasteTalonStack>(10, 10, {.max_rounds = shape.max_rounds});
        s.waste = &addStack<WasteStack>(110, 10);
        for (size_t i = 0; i < shape.suits.size(); ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(
                310 + 100 * static_cast<int>(i), 10, {.suit = shape.suits[i], .max_cards = shape.top_rank + 1}));
        for (int i = 0; i < shape.rows; ++i) {
            Stack& r = shape.row(10 + 100 * i, 150, *this, shape.row_args);
            r.CARD_YOFFSET = 20;
            s.rows.push_back(&r);
        }
        for (int i = 0; i < shape.reserves; ++i) s.reserves.push_back(&addStack<ReserveStack>(10 + 100 * i, 600));
        spare = &addStack<InvisibleStack>(0, 0);
        s.internals.push_back(spare);
        sg.openstacks = s.foundations;
        sg.openstacks.insert(sg.openstacks.end(), s.rows.begin(), s.rows.end());
        sg.openstacks.insert(sg.openstacks.end(), s.reserves.begin(), s.reserves.end());
        sg.dropstacks = s.rows;
        sg.dropstacks.insert(sg.dropstacks.end(), s.reserves.begin(), s.reserves.end());
        sg.dropstacks.push_back(s.waste);
        sg.reservestacks = s.reserves;
        sg.talonstacks = {s.talon, s.waste};
        setSize(1000, 800);
    }
    void startGame() override {
        if (deal) deal(*this);
    }
};

inline GameInfo hintInfo(const Shape& shape, int id = 4545) {
    GameInfoArgs a;
    a.id = id;
    a.name = "Hint Test";
    a.short_name = "Hints";
    a.decks = 1;
    a.redeals = shape.max_rounds < 0 ? shape.max_rounds : shape.max_rounds - 1;
    a.suits = shape.suits;
    std::vector<int> ranks;
    for (int r = 0; r <= shape.top_rank; ++r) ranks.push_back(r);
    a.ranks = ranks;
    a.gameclass.name = "HintGame";
    a.gameclass.create = [shape](const GameInfo& gi) { return std::make_unique<HintGame>(gi, shape); };
    return GameInfo(std::move(a));
}

struct HintTable {
    HeadlessApp app;
    GameInfo info;
    TavroRandom gamerandom{mpz_class(31337)};
    std::shared_ptr<HintGame> game;

    explicit HintTable(Shape shape = {}, std::function<void(HintGame&)> deal = {})
        : info(hintInfo(shape)) {
        app.options.autodeal = false;
        app.options.autofaceup = false;
        app.gamerandom = &gamerandom;
        app.game_factory = [this](int id) -> std::shared_ptr<Game> {
            if (id != info.id) return nullptr;
            return std::make_shared<HintGame>(info, game->shape);
        };
        game = std::make_shared<HintGame>(info, std::move(shape));
        game->deal = std::move(deal);
        game->create(app);
        game->newGame(std::shared_ptr<RandomBase>(construct_random("1234")));
        clear();
    }

    HintGame& g() { return *game; }
    // A real deal of a fixed number, laid out by the shape's deal.
    void newDeal(const std::string& number) {
        game->newGame(std::shared_ptr<RandomBase>(construct_random(number)));
    }
    Stack& talon() { return *game->s.talon; }
    Stack& waste() { return *game->s.waste; }
    Stack& row(int i) { return *game->s.rows.at(static_cast<size_t>(i)); }
    // The foundation of a suit.
    Stack& found(int suit) {
        for (Stack* f : game->s.foundations)
            if (f->cap.suit == suit) return *f;
        ADD_FAILURE() << "no foundation for suit " << suit;
        return *game->s.foundations.front();
    }
    Stack& reserve(int i) { return *game->s.reserves.at(static_cast<size_t>(i)); }

    AbstractCard* card(C c) const { return testing_cards::findCard(*game, c); }
    void place(Stack& to, const std::vector<C>& cs) { testing_cards::placeCards(*game, to, cs); }

    // The cards of a suit from the Ace up to a rank, as a foundation holds them.
    static std::vector<C> upTo(int suit, int rank) {
        std::vector<C> out;
        for (int r = 0; r <= rank; ++r) out.push_back({suit, r});
        return out;
    }

    // Every card out of play; the history and the hint cache start afresh.
    void clear() {
        for (Stack* s : game->allstacks) {
            if (s == game->spare) continue;
            while (!s->cards.empty()) game->spare->addCard(s->removeCard());
        }
        game->startMoves();
        game->hints = GameHints{};
        game->failed_snapshots.clear();
    }
};

// (score, ncards, from, to, colour) of a hint, for compact expectations.
struct H {
    int score;
    int ncards;
    const Stack* from;
    const Stack* to;
    std::string color = "black";
    bool operator==(const H&) const = default;
};

inline std::vector<H> brief(const HintList& list) {
    std::vector<H> out;
    for (const Hint& h : list) out.push_back({h.score, h.ncards, h.from_stack, h.to_stack, h.text_color.value_or("")});
    return out;
}

inline void PrintTo(const H& h, std::ostream* os) {
    *os << "(" << h.score << ", " << h.ncards << ", " << (h.from ? h.from->str() : "null") << ", "
        << (h.to ? h.to->str() : "null") << ", " << h.color << ")";
}

}  // namespace tavro::hinttest
