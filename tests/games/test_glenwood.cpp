// Dutchess and Double Fives on the headless front end: the base rank that the
// player's first foundation card fixes, through undo, redo, saved games and
// bookmarks, and the two games' own stacks.
#include <gtest/gtest.h>

#include <string>

#include "../support/tempdir.h"
#include "engine/core/basefix.h"
#include "engine/core/cards.h"
#include "engine/core/errors.h"
#include "games_test_util.h"

namespace tavro {
namespace {

using gamestest::Dealt;

PlayerBaseRankGame& baseRank(Dealt& t) { return dynamic_cast<PlayerBaseRankGame&>(t.g()); }

// The game, the stack whose top card fixes the base rank, and where that
// card's suit has its first foundation.
struct FixCase {
    int id;
    bool from_reserve;  // else from row 0
    int foundations_per_suit;
};

// Without it the test framework prints the case's bytes, padding included.
void PrintTo(const FixCase& c, std::ostream* os) {
    *os << "game " << c.id << (c.from_reserve ? " from a reserve" : " from a row");
}

class FixedBaseRank : public testing::TestWithParam<FixCase> {
protected:
    Stack& fixer(Dealt& t) { return GetParam().from_reserve ? t.reserve(GetParam().id == 587 ? 5 : 0) : t.row(0); }
    // Plays the fixer's top card to its foundation; its rank.
    int fix(Dealt& t) {
        // Once the rank is fixed the talon could deal on its own, an action of its own to undo.
        t.app.options.autodeal = false;
        Stack& from = fixer(t);
        const AbstractCard* c = from.cards.back();
        Stack& to = t.foundation(c->suit * GetParam().foundations_per_suit);
        EXPECT_TRUE(to.acceptsCards(&from, Dealt::top(from, 1)));
        from.playMoveMove(1, to);
        return c->rank;
    }
    void expectOpen(Dealt& t) {
        EXPECT_TRUE(baseRank(t).baseRankOpen());
        EXPECT_EQ(t.text(t.g().texts.info), "");
        EXPECT_FALSE(t.g().canDealCards());
    }
    void expectFixed(Dealt& t, int rank) {
        EXPECT_EQ(baseRank(t).base_rank, rank);
        EXPECT_EQ(t.text(t.g().texts.info), RANKS()[static_cast<size_t>(rank)]);
        EXPECT_TRUE(t.g().canDealCards());
    }
    // Lays cards out by hand: the last check of a test.
    void expectEmptyFoundationsTake(Dealt& t, int rank) {
        const auto started = [&](int suit) {
            for (const Stack* f : t.g().s.foundations)
                if (f->cap.suit == suit && !f->cards.empty()) return true;
            return false;
        };
        for (Stack* f : t.g().s.foundations) {
            const int suit = f->cap.suit;
            if (started(suit)) continue;
            t.place(t.row(1), {{suit, (rank + 1) % 13}});
            EXPECT_FALSE(f->acceptsCards(&t.row(1), Dealt::top(t.row(1), 1)));
            t.place(t.row(1), {{suit, rank}});
            EXPECT_TRUE(f->acceptsCards(&t.row(1), Dealt::top(t.row(1), 1)));
            break;
        }
    }
};

TEST_P(FixedBaseRank, TheFirstFoundationCardFixesItAndUndoReopensIt) {
    Dealt t(GetParam().id);
    expectOpen(t);
    const int rank = fix(t);
    EXPECT_EQ(baseRank(t).base_rank, rank);
    EXPECT_EQ(t.text(t.g().texts.info), RANKS()[static_cast<size_t>(rank)]);
    EXPECT_TRUE(t.g().canDealCards());
    t.g().undo();
    expectOpen(t);
    t.g().redo();
    expectFixed(t, rank);
    expectEmptyFoundationsTake(t, rank);
}

TEST_P(FixedBaseRank, SavedGamesAndBookmarksKeepItOpenOrFixed) {
    testing_support::TempDir tmp;
    Dealt t(GetParam().id);
    ASSERT_TRUE(t.g().saveGame(tmp / "open.tavro"));
    t.g().setBookmark(0, 0);
    const int rank = fix(t);
    ASSERT_TRUE(t.g().saveGame(tmp / "fixed.tavro"));

    Dealt open(GetParam().id, "7");
    open.g().loadGame(tmp / "open.tavro");
    expectOpen(open);
    Dealt fixed(GetParam().id, "7");
    fixed.g().loadGame(tmp / "fixed.tavro");
    expectFixed(fixed, rank);
    // The loaded history still reopens it.
    fixed.g().undo();
    expectOpen(fixed);

    fixed.g().redo();
    expectEmptyFoundationsTake(fixed, rank);

    t.g().gotoBookmark(0, 0);
    expectOpen(t);
}

INSTANTIATE_TEST_SUITE_P(Games, FixedBaseRank,
                         testing::Values(FixCase{282, true, 1},    // Dutchess: from a reserve
                                         FixCase{587, false, 2},   // Double Fives: from a row
                                         FixCase{587, true, 2}),  // Double Fives: from a top reserve
                         [](const auto& info) {
                             return std::to_string(info.param.id) + (info.param.from_reserve ? "_reserve" : "_row");
                         });

TEST(Dutchess, ASavedGameWithARankOutsideTheRanksIsRefused) {
    testing_support::TempDir tmp;
    const std::string file = tmp / "bad.tavro";
    Dealt t(282);
    ASSERT_TRUE(t.g().saveGame(file));
    gamestest::replaceLastSavedValue(file, Value(13));  // the base rank
    Dealt other(282, "7");
    const std::string before = gamestest::tableDump(other.g());
    EXPECT_THROW(other.g()._loadGame(file), ReadError);
    other.g().loadGame(file);
    EXPECT_FALSE(other.app.dialog_script.shown.empty());
    EXPECT_EQ(gamestest::tableDump(other.g()), before);
}

TEST(Dutchess, RowsWaitForTheBaseRankAndEmptyRowsForTheReserves) {
    Dealt t(282);
    const CardList top = Dealt::top(t.row(0), 1);
    EXPECT_FALSE(t.row(0).canMoveCards(top));
    // A reserve card may go onto a row before the base rank is fixed.
    t.clear();
    t.place(t.row(0), {{CLUB, 9}});
    t.place(t.reserve(1), {{HEART, 8}});
    EXPECT_TRUE(t.row(0).acceptsCards(&t.reserve(1), Dealt::top(t.reserve(1), 1)));

    baseRank(t).setBaseRank(4);
    EXPECT_TRUE(t.row(0).canMoveCards(Dealt::top(t.row(0), 1)));
    t.place(t.waste(), {{SPADE, 3}});
    EXPECT_FALSE(t.row(1).acceptsCards(&t.waste(), Dealt::top(t.waste(), 1)));
    t.place(t.talon(), {{HEART, 8, false}});  // the last reserve card
    EXPECT_TRUE(t.row(1).acceptsCards(&t.waste(), Dealt::top(t.waste(), 1)));
    // Between rows a single card travels only as a whole pile.
    t.place(t.row(2), {{DIAMOND, 10}, {SPADE, 9}, {HEART, 8}});
    EXPECT_FALSE(t.row(3).acceptsCards(&t.row(2), Dealt::top(t.row(2), 1)));
    EXPECT_TRUE(t.row(3).acceptsCards(&t.row(2), Dealt::top(t.row(2), 3)));
}

TEST(DoubleFives, RoundOneDealsFiveWastesAndSweepsTheirLeftoversIntoTheStock) {
    Dealt t(587);
    baseRank(t).setBaseRank(ACE);
    const Stack* stock = t.g().allstacks[6];
    ASSERT_EQ(stock->className(), "DoubleFives_Stock");
    t.g().dealCards();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t.reserve(i).cards.size(), 1u) << i;
    EXPECT_EQ(t.talon().cards.size(), 47u);
    t.g().dealCards();
    EXPECT_EQ(stock->cards.size(), 5u);
    for (const AbstractCard* c : stock->cards) EXPECT_FALSE(c->face_up);
    EXPECT_FALSE(stock->canFlipCard());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t.reserve(i).cards.size(), 1u) << i;
    EXPECT_EQ(t.talon().cards.size(), 42u);
}

}  // namespace
}  // namespace tavro
