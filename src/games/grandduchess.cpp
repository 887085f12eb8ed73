// The Grand Duchess family: two decks onto foundations up from the Aces and
// down from the Kings, from rows and two reserves that build nothing, the
// reserves' face-down cards opening only when the talon runs out; four
// rounds, gathered back without shuffling.
#include <algorithm>
#include <utility>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {

namespace {

// Each deal: a face-down card to the first reserve, a card to each row, a
// face-down card to the second reserve (the last round feeds the rows
// only). An empty talon gathers everything back first, unshuffled.
struct GrandDuchess_Talon : RedealTalonStack {
    using RedealTalonStack::RedealTalonStack;
    bool canDealCards() const override {
        if (round == max_rounds) return !cards.empty();
        return !game->isGameWon();
    }
    int dealCards(bool sound = false) override {
        Game& g = *game;
        if (cards.empty()) {
            StackList from = g.s.rows;
            from.insert(from.end(), g.s.reserves.begin(), g.s.reserves.end());
            bool gathered = false;
            for (Stack* st : from)
                while (!st->cards.empty()) {
                    g.moveMove(1, *st, *this, 0, 0);
                    if (this->cards.back()->face_up) g.flipMove(*this);
                    gathered = true;
                }
            if (gathered) {
                g.nextRoundMove(*this);
                g.redealCards();
            }
        }
        if (sound && !g.demo) g.startDealSample();
        const bool last_round = round == max_rounds;
        int n = 0;
        if (!last_round) n += dealRowAvail({.rows = StackList{g.s.reserves.at(0)}, .flip = 0});
        n += dealRowAvail();
        if (!last_round) n += dealRowAvail({.rows = StackList{g.s.reserves.at(1)}, .flip = 0});
        if (cards.empty())
            for (Stack* r : g.s.reserves)
                if (!r->cards.empty()) g.flipAllMove(*r);
        g.stopSamples();
        return n;
    }
};

// Its cards open only when the talon runs out; then any of them may go home.
struct GrandDuchess_Reserve : ArbitraryStack {
    using ArbitraryStack::ArbitraryStack;
    bool canFlipCard() const override { return false; }
};

struct GrandDuchessKnobs {
    int rows = 4;
};

class GrandDuchess : public Game {
public:
    explicit GrandDuchess(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        const int rows = knobs.rows;
        const int max_rows = std::max(10, 4 + rows);
        Layout l(*this);
        const int w = l.XM + max_rows * l.XS;
        setSize(w, l.YM + 2 * l.YS + 18 * l.YOFFSET);
        s.talon = &addStack<GrandDuchess_Talon>(l.XM, l.YM, {.max_rounds = 4});
        l.createText(*s.talon, "se");
        l.createRoundText(*s.talon, "ne");
        int x = l.XM + 2 * l.XS;
        for (int suit = 0; suit < 4; ++suit, x += l.XS)
            s.foundations.push_back(&addStack<SS_FoundationStack>(x, l.YM, {.suit = suit}));
        for (int suit = 0; suit < 4; ++suit, x += l.XS)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(x, l.YM, {.suit = suit, .base_rank = KING, .dir = -1}));
        x = l.XM + ((max_rows - rows) * l.XS) / 2;
        for (int i = 0; i < rows; ++i, x += l.XS) {
            Stack& r = addStack<BasicRowStack>(x, l.YM + l.YS, {.max_move = 1, .max_accept = 0});
            fanDown(r, l);
            s.rows.push_back(&r);
        }
        const int dx = ((max_rows - rows) * l.XS) / 4 - l.XS / 2;
        s.reserves.push_back(&addStack<GrandDuchess_Reserve>(l.XM + dx, l.YM + l.YS));
        s.reserves.push_back(&addStack<GrandDuchess_Reserve>(w - dx - l.XS, l.YM + l.YS));
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = StackList{s.reserves.at(0)}, .flip = 0});
        s.talon->dealRow();
        s.talon->dealRow({.rows = StackList{s.reserves.at(1)}, .flip = 0});
    }
    AutoStacks getAutoStacks() const override { return {{}, {}, sg.dropstacks}; }

protected:
    GrandDuchessKnobs knobs;
};

// The first deck's Aces and Kings start on the foundations.
struct Parisienne : GrandDuchess {
    using GrandDuchess::GrandDuchess;
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{(c.rank == ACE || c.rank == KING) && c.deck == 0, ShuffleKey{c.rank, c.suit}};
        });
    }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        GrandDuchess::startGame();
    }
};

struct GrandDuchessPlus : GrandDuchess {
    explicit GrandDuchessPlus(const GameInfo& gi) : GrandDuchess(gi) { knobs.rows = 6; }
};

}  // namespace

void registerGrandDuchessGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    const auto deal = [](int talon, int foundations, int rows) {
        return DealtCounts{.talon = talon, .foundations = same(8, foundations), .rows = same(rows, 1),
                           .reserves = same(2, 1)};
    };
    // No skill level of their own: they take that of their type's base game.
    registerTable(gm, {
        game<GrandDuchess>({.id = 557, .name = n_("Grand Duchess"), .game_type = GT_NUMERICA, .decks = 2,
            .redeals = 3, .skill_level = SL_BALANCED, .altnames = {n_("Duchess de Luynes")},
            .dealt = deal(98, 0, 4)}),
        game<Parisienne>({.id = 617, .name = n_("Parisienne"), .game_type = GT_NUMERICA, .decks = 2, .redeals = 3,
            .skill_level = SL_BALANCED, .altnames = {n_("La Parisienne"), n_("Parisian"), n_("Isle of Capri")},
            .dealt = deal(90, 1, 4)}),
        game<GrandDuchessPlus>({.id = 618, .name = n_("Grand Duchess +"), .game_type = GT_NUMERICA, .decks = 2,
            .redeals = 3, .skill_level = SL_BALANCED, .rules_filename = "grandduchessplus.html",
            .dealt = deal(96, 0, 6)}),
    });
}

}  // namespace tavro
