// The Aces and Kings family: foundations in sets of eight, four building up
// from one rank and four down from another, regardless of suit, fed from
// reserves of 13 cards, a small tableau refilled from the talon, and the
// talon through a waste in one pass.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/host/canvas.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

// A foundation shows the reserve bottom, with the letter of its base rank on it.
struct AcesAndKings_Foundation : RK_FoundationStack {
    using RK_FoundationStack::RK_FoundationStack;
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

struct AcesAndKingsKnobs {
    int num_reserves = 2;
    int num_tableau = 4;
    std::vector<std::pair<int, int>> foundation_sets = {{ACE, KING}};  // (up from, down from)
    int playcards = 0;
};

class AcesAndKings : public Game {
public:
    explicit AcesAndKings(const GameInfo& gi) : Game(gi) {
        RowStack_Class = stackKind<BasicRowStack>();
        Foundation_Class = stackKind<AcesAndKings_Foundation>();
    }

    void createGame() override {
        Layout l(*this);
        const int R = knobs.num_reserves, T = knobs.num_tableau;
        const int S = static_cast<int>(knobs.foundation_sets.size());
        setSize(l.XM + 8.5 * l.XS, l.YM + (2 + S) * l.YS + knobs.playcards * l.YOFFSET);
        // Thirteen cards of a reserve must fit into its share of the width.
        const double w1 = 10.0 * (l.XS + l.XM) / R, w2 = 2.0 * l.XS;
        if (w2 + 13 * l.XOFFSET > w1) l.XOFFSET = static_cast<int>((w1 - w2) / 13);
        for (int i = 0; i < R; ++i) {
            Stack& r = addStack<OpenStack>(2 * l.XM + i * (9.0 / R) * l.XS, l.YM);
            fanRight(r, l);
            l.createText(r, "sw");
            s.reserves.push_back(&r);
        }
        for (int k = 0; k < S; ++k) {
            const auto [up, down] = knobs.foundation_sets[static_cast<std::size_t>(k)];
            const int y = l.YM + (k + 1) * l.YS;
            for (int j = 0; j < 4; ++j)
                addFoundation(l, l.XM + j * l.XS, y,
                              {.suit = j, .base_rank = up, .dir = 1, .mod = 13, .max_cards = 13 - up});
            for (int j = 0; j < 4; ++j)
                addFoundation(l, static_cast<int>(l.XM + 4.5 * l.XS + j * l.XS), y,
                              {.suit = j, .base_rank = down, .dir = -1, .mod = 13, .max_cards = down + 1});
        }
        const int y = l.YM + (S + 1) * l.YS;
        s.talon = &addStack<WasteTalonStack>(3.5 * l.XM, y, {.max_rounds = 1, .num_deal = 1});
        l.createText(*s.talon, "sw");
        s.waste = &addStack<WasteStack>(3.5 * l.XM + l.XS, y);
        l.createText(*s.waste, "se", 0, 0, "%D");
        for (int i = 0; i < T; ++i) {
            Stack& r = RowStack_Class((8.5 - T) * l.XS + l.XM + i * l.XS, y, *this, {.max_accept = 1, .max_cards = 1});
            s.rows.push_back(&r);
        }
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        for (int i = 0; i < 13; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        s.talon->dealRow();
        s.talon->dealCards();
    }
    // An emptied tableau pile takes the talon's top card face down; it is turned up by the usual turning.
    void fillStack(Stack& stack) override {
        if (!contains(s.rows, &stack) || !stack.cards.empty() || s.talon->cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        moveMove(1, *s.talon, stack);
        if (stack.cards.back()->face_up) flipMove(stack);
    }

protected:
    AcesAndKingsKnobs knobs;

private:
    void addFoundation(Layout& l, int x, int y, const StackArgs& args) {
        Stack& f = Foundation_Class(x, y, *this, args);
        s.foundations.push_back(&f);
        f.texts.misc = l.createGameText({x + l.CW / 2, y + l.CH / 2, ANCHOR_CENTER});
        if (f.texts.misc) f.texts.misc->config(RANKS().at(static_cast<std::size_t>(f.cap.base_rank)).substr(0, 1));
    }
};

// The first deck's Aces and Kings start the foundations.
struct AceyAndKingsley : AcesAndKings {
    using AcesAndKings::AcesAndKings;
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{c.deck == 0 && (c.rank == ACE || c.rank == KING), ShuffleKey{c.rank, c.suit}};
        });
    }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        AcesAndKings::startGame();
    }
};

// Three decks: a second set of foundations, up from the Seven and down from the Six.
struct RacingAces : AcesAndKings {
    explicit RacingAces(const GameInfo& gi) : AcesAndKings(gi) {
        knobs = {.num_reserves = 3, .num_tableau = 6, .foundation_sets = {{ACE, KING}, {6, 5}}};
    }
};

// Foundations that wrap, and a tableau that builds up or down by rank.
struct DeucesAndQueens : AcesAndKings {
    explicit DeucesAndQueens(const GameInfo& gi) : AcesAndKings(gi) {
        knobs = {.num_reserves = 3, .foundation_sets = {{1, QUEEN}}, .playcards = 12};
        Foundation_Class = stackKind<AcesAndKings_Foundation>({.max_cards = 13});
        RowStack_Class = stackKind<UD_RK_RowStack>(
            {.base_rank = NO_RANK, .mod = 13, .max_accept = UNLIMITED_ACCEPTS, .max_cards = UNLIMITED_CARDS});
    }
};

}  // namespace

void registerAcesAndKingsGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Reserve cards may go home at once after the deal, and the waste and
    // tableau cards with them; an emptied tableau pile is refilled.
    const auto deal = [](int reserves, int foundations, int tableau) {
        return DealtCounts{.talon = anyCounts(1), .waste = anyCounts(1), .foundations = anyCounts(foundations),
                           .rows = same(tableau, 1), .reserves = anyCounts(reserves)};
    };
    registerTable(gm, {
        game<AcesAndKings>({.id = 800, .name = n_("Aces and Kings"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = deal(2, 8, 4)}),
        game<AceyAndKingsley>({.id = 814, .name = n_("Acey and Kingsley"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = deal(2, 8, 4)}),
        game<RacingAces>({.id = 820, .name = n_("Racing Aces"), .game_type = GT_3DECK_TYPE, .decks = 3,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = deal(3, 16, 6)}),
        game<DeucesAndQueens>({.id = 911, .name = n_("Deuces and Queens"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = deal(3, 8, 4)}),
    });
}

}  // namespace tavro
