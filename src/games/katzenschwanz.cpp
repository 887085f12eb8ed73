// Cat's Tail and its kin: two decks dealt into a few long rows that run down
// the table and then turn sideways, free cells above them and eight
// foundations in a block at the right. Every King opens a new row in Cat's
// Tail, Snake, Kings and Retinue; Deep deals evenly; Kentish builds by rank.
#include <algorithm>
#include <vector>

#include "engine/foundation.h"
#include "engine/game.h"
#include "engine/gamedb.h"
#include "engine/hint.h"
#include "engine/layout.h"
#include "engine/mygettext.h"
#include "engine/rowstack.h"
#include "engine/solver.h"
#include "engine/stackkinds.h"
#include "engine/talon.h"
#include "games/family.h"

namespace tavro {
namespace {

// Never empties a row or a free cell onto a row: an emptied row stays
// empty, so such a move only loses room.
struct DerKatzenschwanz_Hint : FreeCellType_Hint {
    using FreeCellType_Hint::FreeCellType_Hint;
    HintScore _getMovePileScore(double score, const std::string& color, Stack& r, Stack& t, const CardList& pile,
                                const CardList& rpile) override {
        const bool to_row_or_cell = contains(game.s.rows, &t) || contains(game.s.reserves, &t);
        if (to_row_or_cell && rpile.empty()) return {-1, color};
        return FreeCellType_Hint::_getMovePileScore(score, color, r, t, pile, rpile);
    }
};

// A row's cards run down four card steps, then turn to the right.
void longRowOffsets(Stack& row, const Layout& l) {
    const std::size_t down = static_cast<std::size_t>(4 * l.YS / std::max(1, l.YOFFSET));
    std::vector<double> xs(104), ys(104);
    for (std::size_t i = 0; i < 104; ++i) {
        xs[i] = i < down ? 0 : l.XOFFSET;
        ys[i] = i < down ? l.YOFFSET : 0;
    }
    row.CARD_XOFFSET = CardOffset::sequence(xs);
    row.CARD_YOFFSET = CardOffset::sequence(ys);
}

struct DerKatzenschwanzKnobs {
    int rows = 9;
    int reserves = 8;
};

class DerKatzenschwanz : public Game {
public:
    explicit DerKatzenschwanz(const GameInfo& gi) : Game(gi) {
        RowStack_Class = stackKind<AC_RowStack>({.base_rank = NO_RANK});
        Foundation_Class = stackKind<SS_FoundationStack>();
        Hint_Class = hintKind<DerKatzenschwanz_Hint>();
        Solver_Class = OrbexWrapper{{.sm = "unlimited", .esf = "none"}};
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int m = std::max(knobs.rows, knobs.reserves);
        setSize(XM + (m + 2) * XS, YM + 6 * YS);
        for (int i = 0; i < knobs.reserves; ++i)
            s.reserves.push_back(&addStack<ReserveStack>(XM + (m - knobs.reserves) * XS / 2 + i * XS, YM));
        setRegion(s.reserves, Rect{-999, -999, 999999, YM + YS - l.CH / 2});
        for (int i = 0; i < knobs.rows; ++i) {
            Stack& r = RowStack_Class(XM + (m - knobs.rows) * XS / 2 + i * XS, YM + YS, *this);
            longRowOffsets(r, l);
            s.rows.push_back(&r);
        }
        createFoundations(l, XM + m * XS);
        s.talon = &addStack<InitialDealTalonStack>(width - 3 * XS / 2, height - YS);
        l.defaultStackGroups();
    }
    // Every King that does not come to an empty row opens the next row.
    void startGame() override {
        startDealSample();
        std::size_t i = 0;
        while (!s.talon->cards.empty()) {
            if (s.talon->cards.back()->rank == KING && !s.rows[i]->cards.empty()) ++i;
            dealTo(*s.rows.at(i));
        }
    }
    // A dragged card goes to the stack whose top card is nearest.
    Stack* _getClosestStack(int cx, int cy, const StackList& stacks, const Stack* dragstack) override {
        Stack* best = nullptr;
        long long best_dist = 0;
        for (Stack* st : stacks) {
            const auto [x, y] = !st->cards.empty() && st != dragstack ? st->getPositionFor(st->cards.back())
                                                                      : std::pair<int, int>{st->x, st->y};
            const long long dx = x - cx, dy = y - cy, d = dx * dx + dy * dy;
            if (!best || d < best_dist) best = st, best_dist = d;
        }
        return best;
    }

protected:
    DerKatzenschwanzKnobs knobs;

    // Two foundations of each suit side by side, a line per suit.
    void createFoundations(Layout& l, int x) {
        for (int suit = 0; suit < 4; ++suit)
            for (int d = 0; d < 2; ++d)
                s.foundations.push_back(&Foundation_Class(x + d * l.XS, l.YM + suit * l.YS, *this, {.suit = suit}));
        setRegion(s.foundations, Rect{x - l.CW / 2, -999, 999999, l.YM + 4 * l.YS}, 1);
    }
    void dealTo(Stack& stack) { s.talon->dealRow({.rows = StackList{&stack}, .frames = 4}); }
};

// The King nearest the bottom of the talon goes on top: each King heads a row.
CardList kingOnTop(const Game& g, const CardList& cards) {
    return g._shuffleHookMoveToTop(cards, [](const AbstractCard& c) { return std::pair<bool, ShuffleKey>{c.rank == KING, {}}; }, 1);
}

// Piles the free cells alone allow; the Aces go home during the deal.
struct DieSchlange : DerKatzenschwanz {
    explicit DieSchlange(const GameInfo& gi) : DerKatzenschwanz(gi) {
        RowStack_Class = stackKind<FreeCell_AC_RowStack>({.base_rank = NO_RANK});
        Solver_Class = OrbexWrapper{{.esf = "none"}};
        knobs = {.reserves = 7};
    }
    void startGame() override {
        startDealSample();
        std::size_t i = 0;
        while (!s.talon->cards.empty()) {
            const AbstractCard* c = s.talon->cards.back();
            if (c->rank == ACE) {
                const auto first = static_cast<std::size_t>(2 * c->suit);
                dealTo(*s.foundations.at(s.foundations[first]->cards.empty() ? first : first + 1));
                continue;
            }
            if (c->rank == KING && !s.rows[i]->cards.empty()) ++i;
            dealTo(*s.rows.at(i));
        }
    }
};

struct Kings : DerKatzenschwanz {
    explicit Kings(const GameInfo& gi) : DerKatzenschwanz(gi) { knobs = {.rows = 8}; }
    CardList _shuffleHook(CardList cards) override { return kingOnTop(*this, cards); }
};

struct Retinue : DieSchlange {
    explicit Retinue(const GameInfo& gi) : DieSchlange(gi) { knobs = {.rows = 8, .reserves = 8}; }
    CardList _shuffleHook(CardList cards) override { return kingOnTop(*this, cards); }
};

// Thirteen cards to each of eight rows; an empty row takes any card.
struct Deep : DerKatzenschwanz {
    explicit Deep(const GameInfo& gi) : DerKatzenschwanz(gi) {
        RowStack_Class = stackKind<AC_RowStack>({.base_rank = ANY_RANK});
        Solver_Class = OrbexWrapper{{.sm = "unlimited"}};
        knobs = {.rows = 8};
    }
    void startGame() override { _startDealNumRowsAndDealSingleRow(12); }
};

// No free cells; rows and foundations by rank; every Ace ends a row.
struct Kentish : Kings {
    explicit Kentish(const GameInfo& gi) : Kings(gi) {
        RowStack_Class = stackKind<RK_RowStack>();
        Foundation_Class = stackKind<RK_FoundationStack>();
        Solver_Class = OrbexWrapper{{.sbb = "rank", .sm = "unlimited"}};
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
        knobs = {.rows = 8, .reserves = 0};
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + (knobs.rows + 2) * XS, YM + 5 * YS);
        for (int i = 0; i < knobs.rows; ++i) {
            Stack& r = RowStack_Class(XM + i * XS, YM, *this);
            longRowOffsets(r, l);
            s.rows.push_back(&r);
        }
        createFoundations(l, XM + knobs.rows * XS);
        s.talon = &addStack<InitialDealTalonStack>(width - 3 * XS / 2, height - YS);
        l.defaultStackGroups();
    }
    // The last card dealt is an Ace.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToBottom(
            cards, [](const AbstractCard& c) { return std::pair<bool, ShuffleKey>{c.rank == ACE, {}}; }, 1);
    }
    void startGame() override {
        startDealSample();
        std::size_t i = 0;
        while (!s.talon->cards.empty()) {
            const bool ace = s.talon->cards.back()->rank == ACE;
            dealTo(*s.rows.at(i));
            if (ace) ++i;
        }
    }
};

}  // namespace

void registerKatzenschwanzGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    constexpr int FREECELL = GT_FREECELL | GT_OPEN;
    const auto kings = [](int rows, int reserves) {
        return DealtCounts{.foundations = same(8, 0), .rows = spread(rows, 104), .reserves = same(reserves, 0)};
    };
    const auto snake = [](int rows, int reserves) {
        return DealtCounts{.foundations = same(8, 1), .rows = spread(rows, 96), .reserves = same(reserves, 0)};
    };
    registerTable(gm, {
        game<DerKatzenschwanz>({.id = 141, .name = n_("Cat's Tail"), .game_type = FREECELL, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Der Katzenschwanz")},
            .dealt = kings(9, 8)}),
        game<DieSchlange>({.id = 142, .name = n_("Snake"), .game_type = FREECELL, .decks = 2, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Die Schlange")}, .dealt = snake(9, 7)}),
        game<Kings>({.id = 279, .name = n_("Kings"), .game_type = FREECELL, .decks = 2, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Retinue of Kings"), n_("King's Plume")},
            .dealt = kings(8, 8)}),
        game<Retinue>({.id = 286, .name = n_("Retinue"), .game_type = FREECELL | GT_ORIGINAL, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = snake(8, 8)}),
        game<Deep>({.id = 442, .name = n_("Deep"), .game_type = FREECELL | GT_ORIGINAL, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(8, 0), .rows = same(8, 13), .reserves = same(8, 0)}}),
        game<Kentish>({.id = 766, .name = n_("Kentish"), .game_type = GT_2DECK_TYPE | GT_OPEN | GT_ORIGINAL,
            .decks = 2, .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(8, 0), .rows = spread(8, 104)}}),
    });
}

}  // namespace tavro
