// Row stacks: acceptance and move rules of every kind, the piles that may
// move through free cells and free rows, the Spider drop, and help texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/stacks/stackkinds.h"
#include "kinds_testgame.h"

namespace tavro {
namespace {

using kindstest::C;
using kindstest::KindGame;
using kindstest::Lab;
using kindstest::runDown;
using kindstest::Table;

// One acceptance case: the kind and its arguments, the cards already on the stack, the pile
// offered, and whether it is taken. A third value of false in a card puts it face down.
struct RuleCase {
    const char* what;
    StackFactory kind;
    StackArgs args;
    std::vector<C> on;
    std::vector<C> offered;
    bool yes;
};

TEST(RowStack, AcceptanceByKind) {
    const auto AC = stackKind<AC_RowStack>();
    const auto SS = stackKind<SS_RowStack>();
    const auto SC = stackKind<SC_RowStack>();
    const auto RK = stackKind<RK_RowStack>();
    const auto BO = stackKind<BO_RowStack>();
    const auto UD = stackKind<UD_SS_RowStack>();
    const auto YK = stackKind<Yukon_AC_RowStack>();
    // Ranks count from zero, so {SPADE, 6} is the Seven the case text names and {HEART, 5} the
    // Six. A King on the Ace wraps only when mod 13 is passed. Up-or-down kinds accept one card in
    // either direction, whatever dir says, and never accept two.
    const RuleCase cases[] = {
        {"AC: red Six on black Seven", AC, {}, {{SPADE, 6}}, {{HEART, 5}}, true},
        {"AC: a run red Six, black Five", AC, {}, {{SPADE, 6}}, {{HEART, 5}, {CLUB, 4}}, true},
        {"AC: not a black Six", AC, {}, {{SPADE, 6}}, {{CLUB, 5}}, false},
        {"AC: not a broken run", AC, {}, {{SPADE, 6}}, {{HEART, 5}, {DIAMOND, 4}}, false},
        {"AC: not on a face-down card", AC, {}, {{SPADE, 6, false}}, {{HEART, 5}}, false},
        {"AC: empty takes any run", AC, {}, {}, {{HEART, 5}, {CLUB, 4}}, true},
        {"AC: up", AC, {.dir = 1}, {{SPADE, 6}}, {{HEART, 7}}, true},
        {"King AC: empty refuses a Queen", stackKind<KingAC_RowStack>(), {}, {}, {{HEART, QUEEN}}, false},
        {"King AC: empty takes a King's run", stackKind<KingAC_RowStack>(), {}, {},
         {{HEART, KING}, {CLUB, QUEEN}}, true},
        {"King SS: empty refuses a Queen", stackKind<KingSS_RowStack>(), {}, {}, {{HEART, QUEEN}}, false},
        {"King RK: empty takes a King", stackKind<KingRK_RowStack>(), {}, {}, {{HEART, KING}}, true},
        {"basic row takes nothing", stackKind<BasicRowStack>(), {}, {{SPADE, 6}}, {{HEART, 5}}, false},
        {"SS mod 13: King of Spades on the Ace", SS, {.mod = 13}, {{SPADE, ACE}}, {{SPADE, KING}}, true},
        {"SS default mod: no wrap", SS, {}, {{SPADE, ACE}}, {{SPADE, KING}}, false},
        {"SS: not another suit", SS, {}, {{SPADE, 6}}, {{CLUB, 5}}, false},
        {"SC: same colour", SC, {}, {{SPADE, 6}}, {{CLUB, 5}}, true},
        {"SC: not the other colour", SC, {}, {{SPADE, 6}}, {{HEART, 5}}, false},
        {"RK: any suit", RK, {}, {{SPADE, 6}}, {{SPADE, 5}}, true},
        {"RK: not two ranks down", RK, {}, {{SPADE, 6}}, {{HEART, 4}}, false},
        {"BO: another suit", BO, {}, {{SPADE, 6}}, {{CLUB, 5}}, true},
        {"BO: not the same suit", BO, {}, {{SPADE, 6}}, {{SPADE, 5}}, false},
        {"Spider SS: a Spades run on the Ten of Hearts", stackKind<Spider_SS_RowStack>(), {}, {{HEART, 9}},
         {{SPADE, 8}, {SPADE, 7}, {SPADE, 6}}, true},
        {"Spider AC: any suits by rank", stackKind<Spider_AC_RowStack>(), {}, {{HEART, 9}},
         {{DIAMOND, 8}, {HEART, 7}}, true},
        {"Spider SC: not off rank", stackKind<Spider_SC_RowStack>(), {}, {{HEART, 9}}, {{DIAMOND, 7}}, false},
        {"Spider BO: same suit by rank", stackKind<Spider_BO_RowStack>(), {}, {{HEART, 9}}, {{HEART, 8}}, true},
        {"Yukon AC: any pile whose first card joins", YK, {}, {{HEART, 9}},
         {{CLUB, 8}, {HEART, 3}, {SPADE, KING}}, true},
        {"Yukon AC: not on a black Ten", YK, {}, {{SPADE, 9}}, {{CLUB, 8}, {HEART, 3}, {SPADE, KING}}, false},
        {"Yukon SS: same suit", stackKind<Yukon_SS_RowStack>(), {}, {{CLUB, 9}}, {{CLUB, 8}, {HEART, 2}}, true},
        {"Yukon SC: not the other colour", stackKind<Yukon_SC_RowStack>(), {}, {{CLUB, 9}}, {{HEART, 8}}, false},
        {"Yukon RK: any suit", stackKind<Yukon_RK_RowStack>(), {}, {{CLUB, 9}}, {{HEART, 8}}, true},
        {"Yukon BO: not the same suit", stackKind<Yukon_BO_RowStack>(), {}, {{CLUB, 9}}, {{CLUB, 8}}, false},
        {"UD SS: down", UD, {}, {{HEART, 5}}, {{HEART, 4}}, true},
        {"UD SS: up", UD, {}, {{HEART, 3}}, {{HEART, 4}}, true},
        {"UD SS: up although dir is down", UD, {.dir = -1}, {{HEART, 3}}, {{HEART, 4}}, true},
        {"UD SS: not a Spade", UD, {}, {{SPADE, 5}}, {{HEART, 4}}, false},
        {"UD SS: not two cards", UD, {}, {{HEART, 5}}, {{HEART, 4}, {HEART, 3}}, false},
        {"UD AC: alternate colour", stackKind<UD_AC_RowStack>(), {}, {{HEART, 5}}, {{CLUB, 6}}, true},
        {"UD SC: not the other colour", stackKind<UD_SC_RowStack>(), {}, {{HEART, 5}}, {{CLUB, 6}}, false},
        {"UD RK: any suit", stackKind<UD_RK_RowStack>(), {}, {{HEART, 5}}, {{CLUB, 4}}, true},
        {"UD BO: not the same suit", stackKind<UD_BO_RowStack>(), {}, {{HEART, 5}}, {{HEART, 6}}, false},
    };
    // Lab builds one stack of the kind; accepts() lays out `on` and then offers the pile.
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        Lab lab(c.kind, c.args);
        EXPECT_EQ(lab.accepts(c.on, c.offered), c.yes);
    }
}

// The player tries to take the top `take` cards of the pile.
TEST(RowStack, MoveRulesByKind) {
    // take is how many cards from the top of `on` the player tries to lift.
    struct Case {
        const char* what;
        StackFactory kind;
        std::vector<C> on;
        int take;
        bool yes;
    };
    const Case cases[] = {
        {"AC: a run", stackKind<AC_RowStack>(), {{SPADE, 8}, {HEART, 7}, {CLUB, 6}}, 3, true},
        {"AC: not across a break", stackKind<AC_RowStack>(), {{SPADE, 8}, {CLUB, 7}, {HEART, 6}}, 3, false},
        {"AC: not a face-down card", stackKind<AC_RowStack>(), {{SPADE, 8, false}, {HEART, 7}}, 2, false},
        {"basic row: the top card", stackKind<BasicRowStack>(), {{SPADE, 8}, {HEART, 7}}, 1, true},
        {"basic row: not two", stackKind<BasicRowStack>(), {{SPADE, 8}, {HEART, 7}}, 2, false},
        {"Spider SS: not Eight of Spades on Nine of Hearts", stackKind<Spider_SS_RowStack>(),
         {{HEART, 8}, {SPADE, 7}}, 2, false},
        {"Spider SS: one suit", stackKind<Spider_SS_RowStack>(), {{SPADE, 8}, {SPADE, 7}}, 2, true},
        {"Yukon: any face-up cards", stackKind<Yukon_AC_RowStack>(), {{CLUB, 8}, {HEART, 3}, {SPADE, KING}}, 3,
         true},
        {"Yukon: not a face-down card", stackKind<Yukon_RK_RowStack>(), {{CLUB, 8, false}, {HEART, 3}}, 2, false},
        {"UD: one card", stackKind<UD_AC_RowStack>(), {{HEART, 5}}, 1, true},
        {"UD: never two", stackKind<UD_AC_RowStack>(), {{SPADE, 5}, {HEART, 4}}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lab lab(c.kind, {});
        lab.t.place(*lab.under, c.on);
        const CardList& cs = lab.under->cards;
        // The moved pile is the last `take` cards of the stack; take must not exceed the card
        // count.
        EXPECT_EQ(lab.under->canMoveCards(CardList(cs.end() - c.take, cs.end())), c.yes);
    }
}

TEST(RowStack, KindDefaults) {
    // A basic row builds down from any rank, moves one card and accepts none.
    const Caps basic = Lab(stackKind<BasicRowStack>(), {}).under->cap;
    EXPECT_EQ(basic.dir, -1);
    EXPECT_EQ(basic.base_rank, ANY_RANK);
    EXPECT_EQ(basic.max_move, 1);
    EXPECT_EQ(basic.max_accept, 0);
    const Lab ac(stackKind<AC_RowStack>(), {});
    EXPECT_EQ(ac.under->cap.max_move, UNLIMITED_MOVES);
    EXPECT_EQ(ac.under->cap.max_accept, UNLIMITED_ACCEPTS);
    // The vertical offset comes from the card set, not from the stack kind.
    EXPECT_EQ(ac.under->CARD_YOFFSET.values(), std::vector<double>{20.0}) << "the card set's offset";
    const Caps ud = Lab(stackKind<UD_RK_RowStack>(), {}).under->cap;
    EXPECT_EQ(ud.max_move, 1);
    EXPECT_EQ(ud.max_accept, 1);
    EXPECT_EQ(Lab(stackKind<KingSS_RowStack>(), {.base_rank = QUEEN}).under->cap.base_rank, QUEEN)
        << "the caller wins over the kind";
    // Wrappers: the wrapper's values win over the call's, a full wrapper ignores the call.
    EXPECT_EQ(Lab(StackWrapper{stackKind<AC_RowStack>(), {.base_rank = KING}}, {.base_rank = ANY_RANK})
                  .under->cap.base_rank,
              KING);
    // The full wrapper keeps the kind's unlimited moves even though the call asks for 1, and
    // applies its own King base.
    const Caps full =
        Lab(FullStackWrapper{stackKind<SuperMoveSS_RowStack>(), {.base_rank = KING}}, {.max_move = 1}).under->cap;
    EXPECT_EQ(full.max_move, UNLIMITED_MOVES);
    EXPECT_EQ(full.base_rank, KING);
    // No text for a base of any rank in a basic row, but "any card" for Yukon rows.
    EXPECT_EQ(Lab(stackKind<BasicRowStack>(), {}).under->getBaseCard(), "");
    EXPECT_EQ(Lab(stackKind<KingAC_RowStack>(), {}).under->getBaseCard(), "Base card - King.");
    EXPECT_EQ(Lab(stackKind<Yukon_AC_RowStack>(), {}).under->getBaseCard(), "Base card - any card.");
}

// A row kind without a building test is a malformed game.
class NoTestRow : public SequenceRowStack {
public:
    using SequenceRowStack::SequenceRowStack;
};

TEST(RowStack, SequenceTestIsRequired) {
    // A sequence row with no building rule throws on the first offer rather than accepting or
    // refusing.
    Lab lab(stackKind<NoTestRow>(), {});
    EXPECT_THROW(lab.accepts({}, {{HEART, 4}}), SubclassResponsibility);
}

// ------------------------------------------------------------ moving piles

// Rows of the kind and three free cells; `rows` of the four rows and
// `cells` of the three cells hold a card, the first row holds `run`, the
// second the target card.
struct MoveTable {
    Table t;
    explicit MoveTable(StackFactory kind, const StackArgs& args = {})
        : t([=](KindGame& g) {
              // The talon sits first; four rows go at x = 10, 100, 190, 280, and three free cells
              // at x = 400, 490, 580.
              g.s.talon = &g.add<TalonStack>(10, 10);
              for (int i = 0; i < 4; ++i) g.s.rows.push_back(&kind(10 + 90 * i, 300, g, args));
              for (int i = 0; i < 3; ++i) g.s.reserves.push_back(&g.add<ReserveStack>(400 + 90 * i, 10));
          }) {
        // Dealing sets the cards up, and emptyTable then clears every stack so each case places
        // its own cards.
        t.newDeal();
        t.emptyTable();
    }
    Stack& row(int i) { return *t.g().s.rows[static_cast<size_t>(i)]; }
    void fillCells(int n) {
        const C fillers[] = {{DIAMOND, QUEEN}, {DIAMOND, JACK}, {DIAMOND, 9}};
        // Fills the first n cells with Diamonds, which build on nothing in the rows used; n is at
        // most 3.
        for (int i = 0; i < n; ++i) t.place(*t.g().s.reserves[static_cast<size_t>(i)], {fillers[i]});
    }
    void fillRows(int n) {
        const C fillers[] = {{CLUB, KING}, {CLUB, QUEEN}};
        // Fills rows 2 and 3, so rows 0 and 1 stay free for the run and its target; n is at most
        // 2.
        for (int i = 0; i < n; ++i) t.place(row(2 + i), {fillers[i]});
    }
    // Whether the top n cards of the first row may be taken, and go onto a row.
    bool canMove(int n) {
        const CardList& cs = row(0).cards;
        // n must not exceed the first row's card count.
        return row(0).canMoveCards(CardList(cs.end() - n, cs.end()));
    }
    bool accepts(Stack& to, int n) {
        const CardList& cs = row(0).cards;
        // Offers the pile with the first row as its source, as a drag would.
        return to.acceptsCards(&row(0), CardList(cs.end() - n, cs.end()));
    }
};

// Nine of Spades down to the Two of Diamonds, alternating.
const std::vector<C> eightRun = {{SPADE, 8}, {HEART, 7}, {CLUB, 6}, {DIAMOND, 5},
                                 {SPADE, 4}, {HEART, 3}, {CLUB, 2}, {DIAMOND, 1}};

TEST(SuperMove, PileSizeByFreeCellsAndFreeRows) {
    struct Case {
        int empty_cells;
        int empty_rows;  // besides the first two rows
        int base_rank;
        int onto_cards;  // _getMaxMove(1)
        int onto_empty;  // _getMaxMove(0)
    };
    // The expected sizes follow (free cells + 1) × 2^(free rows), with one fewer free row when the
    // target row is empty. For example, 1 cell and 2 rows give 2 × 4 = 8, and 2 × 2 = 4 into an
    // empty row. Rows that take only Kings do not count, so 1 cell gives 2 in both cases.
    const Case cases[] = {
        {1, 2, ANY_RANK, 8, 4}, {2, 1, ANY_RANK, 6, 3}, {3, 2, ANY_RANK, 16, 8}, {0, 0, ANY_RANK, 1, 1},
        {1, 2, KING, 2, 2},     {3, 0, ANY_RANK, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.empty_cells << " cells, " << c.empty_rows << " rows, base "
                                          << c.base_rank);
        MoveTable m(stackKind<SuperMoveAC_RowStack>(), {.base_rank = c.base_rank});
        // Cells and rows are filled to leave exactly the number of empty ones the case asks for.
        m.fillCells(3 - c.empty_cells);
        m.fillRows(2 - c.empty_rows);
        // Cards on the first two rows keep them from counting as free.
        m.t.place(m.row(0), {{CLUB, 9}});
        m.t.place(m.row(1), {{HEART, 9}});
        const auto& row = static_cast<SuperMoveAC_RowStack&>(m.row(0));
        EXPECT_EQ(row._getMaxMove(1), c.onto_cards);
        EXPECT_EQ(row._getMaxMove(0), c.onto_empty);
    }
}

TEST(SuperMove, RunsMoveOnlyAsFarAsTheFreeStacksAllow) {
    MoveTable m(stackKind<SuperMoveAC_RowStack>());
    m.fillCells(2);  // one empty cell
    m.t.place(m.row(0), eightRun);
    m.t.place(m.row(1), {{HEART, 9}});  // rows 2 and 3 stay empty
    // With 1 free cell and 2 free rows the limit is 8, so the whole run moves onto row 1. Into
    // empty row 2 only row 3 stays free, giving (1 + 1) × 2 = 4, so 5 is refused.
    EXPECT_TRUE(m.canMove(8));
    EXPECT_TRUE(m.accepts(m.row(1), 8)) << "onto a row with cards";
    EXPECT_FALSE(m.accepts(m.row(2), 8));
    EXPECT_FALSE(m.accepts(m.row(2), 5));
    EXPECT_TRUE(m.accepts(m.row(2), 4)) << "into an empty row, which is no free row then";

    MoveTable k(stackKind<SuperMoveAC_RowStack>(), {.base_rank = KING});
    k.fillCells(2);
    k.t.place(k.row(0), eightRun);
    k.t.place(k.row(1), {{HEART, 9}});
    // With a King base the free rows count for nothing, leaving (1 + 1) = 2.
    EXPECT_FALSE(k.canMove(3)) << "empty rows that take only Kings do not help";
    EXPECT_TRUE(k.canMove(2));
    EXPECT_FALSE(k.accepts(k.row(1), 8));
}

TEST(SuperMove, FreeCellRowsCountOnlyTheCells) {
    MoveTable m(stackKind<FreeCell_AC_RowStack>());
    m.fillCells(1);  // two empty cells
    m.t.place(m.row(0), eightRun);
    // Two empty cells allow three cards, and the empty rows add nothing.
    EXPECT_TRUE(m.canMove(3));
    EXPECT_FALSE(m.canMove(4)) << "empty rows do not count";
    for (const StackFactory& kind : {stackKind<FreeCell_SS_RowStack>(), stackKind<FreeCell_RK_RowStack>()}) {
        MoveTable r(kind);
        // With all cells full only single cards move, for same-suit and rank rows alike.
        r.fillCells(3);
        r.t.place(r.row(0), {{SPADE, 8}, {SPADE, 7}});
        EXPECT_TRUE(r.canMove(1));
        EXPECT_FALSE(r.canMove(2));
    }
}

TEST(SuperMove, SameSuitRuns) {
    Lab lab(stackKind<SuperMoveSS_RowStack>(), {});
    Table& t = lab.t;
    const auto& row = static_cast<SuperMoveSS_RowStack&>(*lab.under);
    const auto cards = [&](std::vector<C> cs) {
        CardList out;
        for (const C& c : cs) out.push_back(t.card(c));
        return out;
    };
    // Counts the same-suit stretches in a pile: S, H, H is two, S, H, S is three, one card is one,
    // and no cards is zero.
    EXPECT_EQ(row._getNumSSSeq(cards({{SPADE, 8}, {HEART, 7}, {HEART, 6}})), 2);
    EXPECT_EQ(row._getNumSSSeq(cards({{SPADE, 8}, {HEART, 7}, {SPADE, 6}})), 3);
    EXPECT_EQ(row._getNumSSSeq(cards({{SPADE, 8}})), 1);
    EXPECT_EQ(row._getNumSSSeq({}), 0);
}

TEST(RowStack, SpiderDropTakesTheTopThirteen) {
    const std::pair<Stack*, int> noDrop{nullptr, 0};
    Table t([](KindGame& g) {
        g.s.talon = &g.add<TalonStack>(10, 10);
        // Two Spider foundations and two Spider rows.
        for (int i = 0; i < 2; ++i) g.s.foundations.push_back(&g.add<Spider_SS_Foundation>(200 + 90 * i, 10));
        g.addRows<Spider_SS_RowStack>(2);
    });
    t.newDeal();
    t.emptyTable();
    KindGame& g = t.g();
    auto& row = static_cast<BasicRowStack&>(*g.s.rows[0]);
    std::vector<C> twelve = runDown(SPADE, QUEEN);
    t.place(row, {{HEART, 3}});
    t.place(row, {{SPADE, KING}});
    t.place(row, {{CLUB, 9}});
    // With the Club under it, the top thirteen cards are not one King-to-Ace run, so nothing
    // drops.
    t.place(row, twelve);
    EXPECT_EQ(row.spiderCanDropCards(g.s.foundations), noDrop)
        << "the Club breaks the run";
    t.place(row, {{SPADE, KING}});
    t.place(row, twelve);
    EXPECT_EQ(row.cards.size(), 15u);
    // A card on the first foundation makes it refuse the run, so the drop goes to the second
    // foundation, the first one that takes it.
    t.place(*g.s.foundations[0], {{DIAMOND, KING}});
    EXPECT_EQ(row.spiderCanDropCards(g.s.foundations), std::make_pair(g.s.foundations[1], 13))
        << "the first foundation that takes the run";

    auto& short_row = static_cast<BasicRowStack&>(*g.s.rows[1]);
    // Twelve Clubs from the Queen down make no thirteen-card run, so nothing drops.
    t.place(short_row, runDown(CLUB, QUEEN));
    EXPECT_EQ(short_row.spiderCanDropCards(g.s.foundations), noDrop);
}

// ------------------------------------------------------------ help

TEST(RowStack, HelpTexts) {
    struct Case {
        StackFactory kind;
        int dir;
        const char* help;
    };
    // Direction 0 gives "same rank" in place of up or down. Spider rows build by rank alone and
    // add which runs move as a unit, Yukon rows add the face-up clause, and up-or-down kinds
    // ignore dir.
    const Case cases[] = {
        {stackKind<BasicRowStack>(), -1, "Tableau. No building."},
        {stackKind<AC_RowStack>(), 1, "Tableau. Build up by alternate color."},
        {stackKind<AC_RowStack>(), -1, "Tableau. Build down by alternate color."},
        {stackKind<AC_RowStack>(), 0, "Tableau. Build by same rank."},
        {stackKind<SC_RowStack>(), -1, "Tableau. Build down by color."},
        {stackKind<SS_RowStack>(), 1, "Tableau. Build up by suit."},
        {stackKind<RK_RowStack>(), -1, "Tableau. Build down regardless of suit."},
        {stackKind<BO_RowStack>(), 1, "Tableau. Build up in any suit but the same."},
        {stackKind<FreeCell_SS_RowStack>(), -1, "Tableau. Build down by suit."},
        {stackKind<KingAC_RowStack>(), -1, "Tableau. Build down by alternate color."},
        {stackKind<SuperMoveRK_RowStack>(), -1, "Tableau. Build down regardless of suit."},
        {stackKind<Spider_SS_RowStack>(), -1,
         "Tableau. Build down regardless of suit. Sequences of cards in the same suit can be moved as a unit."},
        {stackKind<Spider_AC_RowStack>(), 1,
         "Tableau. Build up regardless of suit. Sequences of cards in alternate color can be moved as a unit."},
        {stackKind<Spider_BO_RowStack>(), 0, "Tableau. Build by same rank."},
        {stackKind<Yukon_AC_RowStack>(), -1,
         "Tableau. Build down by alternate color, can move any face-up cards regardless of sequence."},
        {stackKind<Yukon_RK_RowStack>(), -1,
         "Tableau. Build down regardless of suit, can move any face-up cards regardless of sequence."},
        {stackKind<Yukon_BO_RowStack>(), 1,
         "Tableau. Build up by any suit but the same, can move any face-up cards regardless of sequence."},
        {stackKind<Yukon_SS_RowStack>(), 0,
         "Tableau. Build by same rank, can move any face-up cards regardless of sequence."},
        {stackKind<UD_SC_RowStack>(), -1, "Tableau. Build up or down by color."},
        {stackKind<UD_BO_RowStack>(), 1, "Tableau. Build up or down in any suit but the same."},
    };
    for (const Case& c : cases) {
        Lab lab(c.kind, {.dir = c.dir});
        // The class name in the failure message identifies which kind produced a wrong text.
        EXPECT_EQ(lab.under->getHelp(), c.help) << lab.under->className();
    }
    // str() shows the class name followed by a number in parentheses.
    EXPECT_EQ(Lab(stackKind<SuperMoveAC_RowStack>(), {}).under->str(), "SuperMoveAC_RowStack(1)");
}

}  // namespace
}  // namespace tavro
