// Heads and Tails and Barrier: face-down supply piles refill the playing
// piles by themselves. The whole deck is dealt at the start.
#include <algorithm>
#include <string>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

// A face-down supply pile: the player can neither turn nor take its cards.
struct Supply_Stack : OpenStack {
    using OpenStack::OpenStack;
    // The supply's top card can be turned only by refill, not by the player.
    bool canFlipCard() const override { return false; }
    std::string getHelp() const override { return _("Reserve. No building."); }
};

// Turns the supply's top card up onto the emptied pile.
void refill(Game& g, Stack& supply, Stack& pile) {
    // The flip and the move run inside the S_FILL state, which ends when fill goes out of scope.
    // Flipping first makes the card arrive face up.
    const StateScope fill(g, S_FILL);
    g.flipMove(supply);
    g.moveMove(1, supply, pile);
}

// ---------------------------------------------------------------------------
// Heads and Tails

struct HeadsAndTails_Reserve : Supply_Stack {
    using Supply_Stack::Supply_Stack;
};

class HeadsAndTails : public Game {
public:
    explicit HeadsAndTails(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }

    void createGame() override {
        Layout l(*this);
        // h fits a card and seven fanned offsets; one h-high band lies between the two rows of
        // piles and holds the supplies.
        const int h = l.YS + 7 * l.YOFFSET;
        const int w = l.XM + 10 * l.XS, height = l.YM + l.YS + 2 * h;
        setSize(w, height);
        for (int j = 0; j < 8; ++j) {
            // Rows 0 to 7 (the top row) build up by suit, one card at a time.
            Stack& r = addStack<SS_RowStack>(l.XM + (j + 1) * l.XS, l.YM, {.dir = 1, .max_move = 1, .max_accept = 1});
            fanDown(r, l);
            s.rows.push_back(&r);
        }
        for (int j = 0; j < 8; ++j) {
            // Rows 8 to 15 (the bottom row) build down by suit. Index % 8 maps each of them to the
            // same column as the top pile above it.
            Stack& r = addStack<SS_RowStack>(l.XM + (j + 1) * l.XS, l.YM + l.YS + h,
                                             {.dir = -1, .max_move = 1, .max_accept = 1});
            fanDown(r, l);
            s.rows.push_back(&r);
        }
        for (int j = 0; j < 8; ++j) {
            Stack& supply = addStack<HeadsAndTails_Reserve>(l.XM + (j + 1) * l.XS, l.YM + h);
            l.createText(supply, "n");
            s.reserves.push_back(&supply);
        }
        // The left column has four foundations, one per suit.
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(l.XM, l.YM + i * l.YS, {.suit = i}));
        // The right column has four more that start at KING and go down, one per suit.
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(l.XM + 9 * l.XS, l.YM + i * l.YS,
                                                                  {.suit = i, .base_rank = KING, .dir = -1}));
        s.talon = &addStack<InitialDealTalonStack>(w - l.XS, height - l.YS);
        l.defaultStackGroups();
    }
    void startGame() override {
        // Eleven face-down passes over the eight supplies use 88 cards. Then one card goes to each
        // of the 16 piles: 88 + 16 = 104.
        for (int i = 0; i < 11; ++i) s.talon->dealRow({.rows = s.reserves, .flip = 0, .frames = 0});
        _startAndDealRow();
    }
    // The column's own supply first, then the nearest, the right-hand one first.
    void fillStack(Stack& stack) override {
        // Only an emptied pile in the rows is refilled; anything else returns at once.
        const auto at = std::find(s.rows.begin(), s.rows.end(), &stack);
        if (at == s.rows.end() || !stack.cards.empty()) return;
        const int c = static_cast<int>(at - s.rows.begin()) % 8;
        const auto holds = [&](int k) { return k >= 0 && k < 8 && !s.reserves[k]->cards.empty(); };
        int source = holds(c) ? c : -1;
        // The search widens one column at a time and looks right before left. For example, with c
        // = 3 and supplies 3 and 4 empty, supply 2 is used. If all supplies are empty, nothing is
        // refilled.
        for (int d = 1; d < 8 && source < 0; ++d) {
            if (holds(c + d))
                source = c + d;
            else if (holds(c - d))
                source = c - d;
        }
        if (source >= 0) refill(*this, *s.reserves[source], stack);
    }
};

// ---------------------------------------------------------------------------
// Barrier

struct Barrier_ReserveStack : Supply_Stack {
    using Supply_Stack::Supply_Stack;
};

class Barrier : public Game {
public:
    explicit Barrier(const GameInfo& gi) : Game(gi) { HighlightMatch_Rule = &Game::_shallHighlightMatch_AC; }

    // The supply piles stand outside every group, so that no drop, hint or highlight looks at them.
    StackList reserves2;

    void createGame() override {
        Layout l(*this);
        const int w = l.XM + 10 * l.XS, height = l.YM + 4 * l.YS + 12 * l.YOFFSET;
        setSize(w, height);
        // Cleared so that this list holds only the four supplies made in this call.
        reserves2.clear();
        for (int k = 0; k < 4; ++k) {
            // Each supply is centred between reserves 2k and 2k + 1, which stand at XM + XS +
            // 2k·XS and one card width to the right.
            Stack& supply = addStack<Barrier_ReserveStack>(l.XM + l.XS + l.XS / 2 + 2 * k * l.XS, l.YM);
            l.createText(supply, "ne");
            reserves2.push_back(&supply);
        }
        for (int i = 0; i < 8; ++i) s.reserves.push_back(&addStack<OpenStack>(l.XM + l.XS + i * l.XS, l.YM + l.YS));
        for (int i = 0; i < 10; ++i) {
            Stack& r = addStack<AC_RowStack>(l.XM + i * l.XS, l.YM + 2 * l.YS);
            fanDown(r, l);
            s.rows.push_back(&r);
        }
        // Two foundations for each suit, by i / 2.
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(l.XM + l.XS + i * l.XS, height - l.YS, {.suit = i / 2}));
        s.talon = &addStack<InitialDealTalonStack>(l.XM, height - l.YS);
        l.defaultStackGroups();
    }
    void startGame() override {
        // n = (104 - 8 - 20) / 4 = 19. Four supplies of 19 face-down cards (76), eight face-up
        // reserves and two rows of ten use all 104 cards.
        const int n = (104 - 8 - 2 * 10) / (8 / 2);
        for (int i = 0; i < n; ++i) s.talon->dealRow({.rows = reserves2, .flip = 0, .frames = 0});
        // The reserves get their card face up, since no flip is given.
        s.talon->dealRow({.rows = s.reserves, .frames = 0});
        startDealSample();
        // The deal sound covers only these last two row passes, 20 cards in all.
        s.talon->dealRow();
        s.talon->dealRow();
    }
    // Each supply pile refills the two reserves under it.
    void fillStack(Stack& stack) override {
        const auto at = std::find(s.reserves.begin(), s.reserves.end(), &stack);
        if (at == s.reserves.end() || !stack.cards.empty()) return;
        // Reserves 0 and 1 draw from supply 0, reserves 2 and 3 from supply 1, and so on up to
        // reserves 6 and 7 from supply 3.
        Stack& supply = *reserves2[static_cast<std::size_t>(at - s.reserves.begin()) / 2];
        if (!supply.cards.empty()) refill(*this, supply, stack);
    }
};

}  // namespace

void registerHeadsAndTailsGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Aces and Kings may go home at once after the deal; emptied piles are refilled.
    registerTable(gm, {
        game<HeadsAndTails>({.id = 307, .name = n_("Heads and Tails"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 0, .skill_level = SL_BALANCED, .altnames = {n_("Regiment")},
            .dealt = {.talon = 0, .foundations = anyCounts(8), .rows = same(16, 1), .reserves = anyCounts(8)}}),
        game<Barrier>({.id = 708, .name = n_("Barrier"), .game_type = GT_2DECK_TYPE | GT_ORIGINAL, .decks = 2,
            .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.talon = 0, .foundations = anyCounts(8), .rows = anyCounts(10), .reserves = same(8, 1)}}),
    });
}

}  // namespace tavro
