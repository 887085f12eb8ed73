// The Canfield family on the headless front end: the base card, the row and
// refill rules of Canfield and of the relatives with rules of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/tempdir.h"
#include "engine/core/cards.h"
#include "engine/core/errors.h"
#include "games/canfield.h"
#include "games_test_util.h"

namespace tavro {
namespace test_canfield {
namespace {

using gamestest::Played;
using testing_cards::C;

using Table = gamestest::Dealt;

TEST(CanfieldFamily, EveryTalonAgreesWithItsRecordsRedeals) {
    for (int id : {105, 101, 99, 108, 100, 43, 106, 103, 102, 112, 315, 316, 360, 396, 403, 413, 422, 476, 494, 521,
                   527, 605, 642, 789, 835, 896, 922, 947}) {
        Played p(id);
        const GameInfo& gi = p.game->gameinfo;
        const int max_rounds = p.game->s.talon->max_rounds;
        // A talon turns once more than its game has redeals: 2 redeals mean max_rounds 3, and
        // unlimited redeals show as -1.
        EXPECT_EQ(max_rounds, gi.redeals == UNLIMITED_REDEALS ? -1 : gi.redeals + 1) << gi.name;
    }
}

// ------------------------------------------------------------ base card

struct BaseCardCase {
    int id;
    int cards_left;          // in the talon after the deal
    int base_foundation;     // -1: the first foundation of the base card's suit; -2: number = suit
    int fixed_rank;          // -1: the base card decides
};

class BaseCard : public testing::TestWithParam<BaseCardCase> {};

TEST_P(BaseCard, StartsEveryFoundationAndComesBackFromASavedGame) {
    const BaseCardCase c = GetParam();
    Table t(c.id);
    // Every game in the cases is expected to be a Canfield; a dynamic_cast on a reference throws
    // std::bad_cast if it is not.
    auto& cf = dynamic_cast<Canfield&>(t.g());
    const AbstractCard* base = cf.base_card;
    ASSERT_NE(base, nullptr);
    if (c.fixed_rank >= 0) {
        EXPECT_EQ(base->rank, c.fixed_rank);
    }
    // Picks the base card's foundation: the index from the case, the suit itself for -2, or for -1
    // the first of the suit's foundations, suit × decks, so with two decks a suit-2 card goes to
    // foundation 4.
    const int n = c.base_foundation >= 0   ? c.base_foundation
                  : c.base_foundation == -2 ? base->suit
                                            : base->suit * t.g().gameinfo.decks;
    EXPECT_EQ(t.foundation(n).cards.back(), base);
    // Every foundation, whatever its suit, builds from the base card's rank.
    for (const Stack* f : t.g().s.foundations) EXPECT_EQ(f->cap.base_rank, base->rank);
    EXPECT_EQ(static_cast<int>(t.talon().cards.size()), c.cards_left);

    testing_support::TempDir tmp;
    ASSERT_TRUE(t.g().saveGame(tmp / "base.tavro"));
    Played fresh(c.id);
    // A fresh game loads the save; the base card must come back by its id, and the foundations'
    // base ranks with it.
    fresh.game->loadGame(tmp / "base.tavro");
    auto& loaded = dynamic_cast<Canfield&>(*fresh.game);
    ASSERT_NE(loaded.base_card, nullptr);
    EXPECT_EQ(loaded.base_card->id, base->id);
    for (const Stack* f : loaded.s.foundations) EXPECT_EQ(f->cap.base_rank, base->rank);
}

// Each case's test name is its game id, so a failure names the game.
INSTANTIATE_TEST_SUITE_P(Games, BaseCard,
                         testing::Values(BaseCardCase{105, 31, -1, -1},  // Canfield
                                         BaseCardCase{521, 31, -1, -1},  // Canfield Rush
                                         BaseCardCase{476, 104 - 1 - 40 - 8 - 3, -1, -1},  // Demon
                                         BaseCardCase{100, 30, 3, 1},    // Storehouse: the Two of diamonds
                                         BaseCardCase{102, 75, 7, ACE},  // Variegated Canfield
                                         BaseCardCase{896, 104 - 1 - 13 - 12 - 1, 0, -1},  // The Plot
                                         BaseCardCase{112, 29, -1, -1},  // Eagle Wing
                                         BaseCardCase{605, 38, -2, -1}),  // Skippy
                         [](const auto& info) { return std::to_string(info.param.id); });

TEST(Canfield, TheTextNamesTheBaseRankAndAQueenBaseBuildsRoundTheCorner) {
    // Deal until the base card is a Queen: the numbers are fixed, so this is deterministic.
    for (int n = 1; n < 200; ++n) {
        Table t(105, std::to_string(n));
        auto& cf = dynamic_cast<Canfield&>(t.g());
        if (cf.base_card->rank != QUEEN) continue;
        EXPECT_EQ(t.text(t.g().texts.info), "Queen");
        const int suit = cf.base_card->suit;
        Stack& f = t.foundation(suit);
        t.place(t.waste(), {{suit, KING}});
        // A King follows the Queen base, then an Ace follows the King: the foundation goes round
        // the corner.
        EXPECT_TRUE(f.acceptsCards(&t.waste(), t.top(t.waste(), 1)));
        t.place(f, {{suit, KING}});
        t.place(t.waste(), {{suit, ACE}});
        EXPECT_TRUE(f.acceptsCards(&t.waste(), t.top(t.waste(), 1)));
        // An empty foundation takes only a Queen.
        Stack& other = t.foundation((suit + 1) % 4);
        t.place(t.waste(), {{(suit + 1) % 4, ACE}});
        EXPECT_FALSE(other.acceptsCards(&t.waste(), t.top(t.waste(), 1)));
        t.place(t.waste(), {{(suit + 1) % 4, QUEEN}});
        EXPECT_TRUE(other.acceptsCards(&t.waste(), t.top(t.waste(), 1)));
        // One Queen deal is enough; reaching the loop's end means none of the 199 deals had a
        // Queen base card.
        return;
    }
    FAIL() << "no Queen base card in 200 deals";
}

TEST(Canfield, ASavedGameWithABaseCardTheGameDoesNotHaveIsRefused) {
    Table t(105);
    testing_support::TempDir tmp;
    const std::string file = tmp / "bad.tavro";
    ASSERT_TRUE(t.g().saveGame(file));
    gamestest::replaceLastSavedValue(file, Value(999));  // the base card id

    Table other(105, "7");
    const std::string before = gamestest::tableDump(other.g());
    // _loadGame throws ReadError for a card id the game lacks; loadGame shows a dialog instead and
    // leaves the table as it was.
    EXPECT_THROW(other.g()._loadGame(file), ReadError);
    other.g().loadGame(file);
    EXPECT_FALSE(other.app.dialog_script.shown.empty());
    EXPECT_EQ(gamestest::tableDump(other.g()), before);
}

// ----------------------------------------------------- rows and refill

struct PileCase {
    const char* what;
    std::vector<C> from;  // the source row, bottom first
    int ncards;           // taken from its top
    std::vector<C> to;    // the target row
    bool accepted;
};

TEST(Canfield, RowsTakeOneCardOrAWholePileFromAnotherRow) {
    // A King goes on an Ace because ranks wrap; a pile from another row moves only whole, so two
    // cards out of three are refused.
    const PileCase cases[] = {
        {"one card", {{SPADE, 9}, {HEART, 8}}, 1, {{CLUB, 9}}, true},
        {"the whole pile", {{HEART, 8}, {SPADE, 7}}, 2, {{CLUB, 9}}, true},
        {"part of a pile", {{CLUB, 10}, {HEART, 8}, {SPADE, 7}}, 2, {{CLUB, 9}}, false},
        {"a King on an Ace", {{HEART, 5}, {SPADE, KING}}, 1, {{HEART, ACE}}, true},
        {"same colour", {{SPADE, 8}}, 1, {{CLUB, 9}}, false},
        {"a pile into an empty row", {{SPADE, KING}, {HEART, QUEEN}}, 2, {}, true},
    };
    for (const PileCase& c : cases) {
        Table t(105);
        // Empties the table, so each case holds only the cards it places.
        t.clear();
        t.place(t.row(0), c.from);
        t.place(t.row(1), c.to);
        EXPECT_EQ(t.row(1).acceptsCards(&t.row(0), t.top(t.row(0), static_cast<size_t>(c.ncards))), c.accepted)
            << c.what;
    }
    // From the waste the usual limit of one card applies, not the pile rule.
    Table t(105);
    t.clear();
    t.place(t.row(1), {{CLUB, 9}});
    t.place(t.waste(), {{HEART, 8}});
    EXPECT_TRUE(t.row(1).acceptsCards(&t.waste(), t.top(t.waste(), 1)));
}

TEST(Canfield, AnEmptiedRowTakesTheReserveCardAtOnceUntilTheReserveIsEmpty) {
    Table t(105);
    t.clear();
    t.place(t.row(0), {{HEART, 8}});
    t.place(t.row(1), {{CLUB, 9}});
    t.place(t.reserve(), {{SPADE, 3, false}, {SPADE, 4, false}});
    t.place(t.waste(), {{DIAMOND, KING}});  // no automatic deal to an empty waste
    // Moving the 8 onto the 9 empties row 0, which at once takes the reserve's top card, the 4,
    // face up.
    t.row(0).playMoveMove(1, t.row(1));
    ASSERT_EQ(t.row(0).cards.size(), 1u);
    EXPECT_EQ(t.row(0).cards[0]->rank, 4);
    EXPECT_TRUE(t.row(0).cards[0]->face_up);
    ASSERT_EQ(t.reserve().cards.size(), 1u);
    // One undo takes back both the move and the refill, and turns the reserve card face down
    // again.
    t.g().undo();
    EXPECT_EQ(t.row(0).cards.size(), 1u);
    EXPECT_EQ(t.row(0).cards[0]->rank, 8);
    EXPECT_EQ(t.reserve().cards.size(), 2u);
    EXPECT_FALSE(t.reserve().cards.back()->face_up);

    t.clear();
    t.place(t.row(0), {{HEART, 8}});
    t.place(t.row(1), {{CLUB, 9}});
    // With the reserve now empty, the emptied row stays empty.
    t.row(0).playMoveMove(1, t.row(1));
    EXPECT_TRUE(t.row(0).cards.empty());
}

TEST(SuperiorCanfield, DealsTheReserveFaceUpAndNeverRefills) {
    Table t(101);
    for (const AbstractCard* c : t.reserve().cards) EXPECT_TRUE(c->face_up);
    t.clear();
    t.place(t.row(0), {{HEART, 8}});
    t.place(t.row(1), {{CLUB, 9}});
    t.place(t.reserve(), {{SPADE, 3}});
    // A reserve card is there, yet the emptied row stays empty.
    t.row(0).playMoveMove(1, t.row(1));
    EXPECT_TRUE(t.row(0).cards.empty());
}

TEST(Gate, AnEmptiedRowTakesFromTheFullerReserveThenTheWaste) {
    struct Case {
        int first, second;  // reserve sizes
        bool waste;
        int from;  // 0, 1 the reserves, 2 the waste, -1 nothing
    };
    // Equal reserves give reserve 0, otherwise the fuller one is used; with both empty the waste
    // refills the row, and with nothing anywhere the row stays empty.
    for (const Case c : {Case{3, 3, true, 0}, Case{2, 4, true, 1}, Case{4, 2, true, 0}, Case{0, 0, true, 2},
                         Case{0, 0, false, -1}}) {
        Table t(315);
        t.clear();
        Stack* sources[] = {&t.reserve(0), &t.reserve(1), &t.waste()};
        int rank = 0;
        for (int i = 0; i < c.first; ++i) t.place(t.reserve(0), {{SPADE, rank++}});
        for (int i = 0; i < c.second; ++i) t.place(t.reserve(1), {{HEART, rank++}});
        if (c.waste) t.place(t.waste(), {{DIAMOND, 5}});
        // The expected card is taken before the move, since the refill removes it from its source.
        const AbstractCard* expected = c.from >= 0 ? sources[c.from]->cards.back() : nullptr;
        t.place(t.row(0), {{CLUB, 7}});
        t.place(t.row(1), {{DIAMOND, 8}});
        t.row(0).playMoveMove(1, t.row(1));
        if (expected) {
            ASSERT_EQ(t.row(0).cards.size(), 1u) << c.first << "/" << c.second;
            EXPECT_EQ(t.row(0).cards[0], expected) << c.first << "/" << c.second;
        } else {
            EXPECT_TRUE(t.row(0).cards.empty());
        }
    }
}

TEST(Lafayette, ThePlayerFillsEmptyRowsWithSevensTheRefillWithAnything) {
    Table t(642);
    t.clear();
    t.place(t.waste(), {{SPADE, 4}});
    // An empty row refuses a 5 (rank 4) from the waste but takes a 7.
    EXPECT_FALSE(t.row(0).acceptsCards(&t.waste(), t.top(t.waste(), 1)));
    t.place(t.waste(), {{SPADE, 6}});
    EXPECT_TRUE(t.row(0).acceptsCards(&t.waste(), t.top(t.waste(), 1)));
    t.place(t.reserve(), {{CLUB, 2}});
    t.place(t.row(0), {{HEART, 6}});
    t.place(t.row(1), {{CLUB, 7}});
    // The automatic refill from the reserve puts a 3 there, although the player could place only a
    // 7.
    t.row(0).playMoveMove(1, t.row(1));
    ASSERT_EQ(t.row(0).cards.size(), 1u);
    EXPECT_EQ(t.row(0).cards[0]->rank, 2);
}

// --------------------------------------------------- rules of their own

TEST(CanfieldRush, DealsThreeThenTwoThenOneCards) {
    Table t(521);
    EXPECT_EQ(t.waste().cards.size(), 3u);
    for (int round = 1; round <= 3; ++round) {
        while (!t.talon().cards.empty()) {
            const size_t before = t.talon().cards.size();
            t.g().dealCards();
            // Round 1 turns three cards per deal, round 2 two and round 3 one; a talon with fewer
            // cards left gives all of them, so two cards left in round 1 come off as two.
            EXPECT_EQ(before - t.talon().cards.size(), std::min<size_t>(before, static_cast<size_t>(4 - round)))
                << "round " << round;
        }
        if (round < 3) t.g().dealCards();  // turns the waste over
    }
    EXPECT_FALSE(t.g().canDealCards());
}

TEST(CanfieldHint, AWasteCardToARowComesFirst) {
    Table t(105);
    t.clear();
    auto& cf = dynamic_cast<Canfield&>(t.g());
    // The bases are set to Ace and the base card is cleared, so foundation 0 builds up from the
    // Ace.
    for (Stack* f : t.g().s.foundations) f->cap.base_rank = ACE;
    cf.base_card = nullptr;
    t.place(t.foundation(0), {{CLUB, ACE}});
    t.place(t.row(0), {{CLUB, 2}});        // a drop to the foundation
    t.place(t.row(1), {{HEART, 9}});       // takes the waste's card
    t.place(t.row(2), {{SPADE, 9}, {DIAMOND, 8}});
    t.place(t.row(3), {{HEART, 10}});      // takes row 2's pile
    t.place(t.waste(), {{SPADE, 8}});
    // The position offers the 2 going home, row 2's pile moving onto row 3 and the waste's 8 going
    // onto row 1's 9.
    const auto hints = t.g().getHints(1);
    ASSERT_NE(hints, nullptr);
    ASSERT_FALSE(hints->empty());
    EXPECT_EQ(hints->front().from_stack, &t.waste());
    EXPECT_EQ(hints->front().to_stack, &t.row(1));
    EXPECT_GE(hints->front().score, 100000);
}

TEST(CasinoCanfield, TheBalanceCountsFiveForEveryFoundationCard) {
    Table t(835);
    t.clear();
    for (int r = 0; r < 10; ++r) t.place(t.foundation(0), {{CLUB, r}});
    // Ten cards at five each make 50, and 50 - 52 = -2, so the balance counts 52 against the cards
    // played home.
    EXPECT_EQ(t.g().getGameBalance(), -2);
    EXPECT_EQ(t.g().getGameScore(), -2);
    t.g().updateText();
    // The score text shows the balance in dollars; the info text stays empty.
    EXPECT_EQ(t.text(t.g().texts.score), "Balance $-2");
    EXPECT_EQ(t.text(t.g().texts.info), "");
}

TEST(Minerva, RowsHoldDownUpDownUpAndEmptyRowsTakeOnlyKings) {
    Table t(422);
    for (const Stack* r : t.g().s.rows) {
        ASSERT_EQ(r->cards.size(), 4u);
        EXPECT_FALSE(r->cards[0]->face_up);
        EXPECT_TRUE(r->cards[1]->face_up);
        EXPECT_FALSE(r->cards[2]->face_up);
        EXPECT_TRUE(r->cards[3]->face_up);
    }
    t.clear();
    t.place(t.waste(), {{SPADE, QUEEN}});
    EXPECT_FALSE(t.row(0).acceptsCards(&t.waste(), t.top(t.waste(), 1)));
    t.place(t.waste(), {{SPADE, KING}});
    EXPECT_TRUE(t.row(0).acceptsCards(&t.waste(), t.top(t.waste(), 1)));
}

TEST(Beehive, FourCardsOfARankGoHomeTogether) {
    Table t(789);
    t.clear();
    t.place(t.row(0), {{CLUB, 5}, {SPADE, 5}, {HEART, 5}});
    // Three 5s are not enough: canDropCards names no foundation.
    EXPECT_EQ(t.row(0).canDropCards(t.g().s.foundations).first, nullptr);
    t.place(t.row(0), {{DIAMOND, 5}});
    const auto [to, n] = t.row(0).canDropCards(t.g().s.foundations);
    EXPECT_EQ(to, &t.foundation(0));
    // The fourth 5 lets all four drop together onto foundation 0.
    EXPECT_EQ(n, 4);
    t.row(0).playMoveMove(4, *to);
    EXPECT_EQ(t.foundation(0).cards.size(), 4u);
}

TEST(ThePlot, EmptyRowsTakeOnlyFromTheWasteAndBeforeFoundationZeroIsFullOnlyItsRank) {
    Table t(896);
    t.clear();
    // Base rank 4 is a 5 for every foundation; foundation 0 holds its 5 but is far from complete.
    for (Stack* f : t.g().s.foundations) f->cap.base_rank = 4;
    t.place(t.foundation(0), {{CLUB, 4}});
    t.place(t.waste(), {{HEART, 9}});
    EXPECT_FALSE(t.row(0).acceptsCards(&t.waste(), t.top(t.waste(), 1)));
    EXPECT_FALSE(t.foundation(1).acceptsCards(&t.waste(), t.top(t.waste(), 1)));
    t.place(t.waste(), {{HEART, 4}});
    EXPECT_TRUE(t.row(0).acceptsCards(&t.waste(), t.top(t.waste(), 1)));
    // Foundation 1 takes nothing from the waste here, not even a 5.
    EXPECT_FALSE(t.foundation(1).acceptsCards(&t.waste(), t.top(t.waste(), 1)));
    t.place(t.reserve(), {{SPADE, 4}});
    // The empty row refuses the reserve's 5: rows are filled only from the waste.
    EXPECT_FALSE(t.row(0).acceptsCards(&t.reserve(), t.top(t.reserve(), 1)));
    // Foundation 0 complete: any card from the waste, but still not from the reserve.
    for (int r = 5; r < 17; ++r) t.place(t.foundation(0), {{r % 2 ? SPADE : DIAMOND, r % 13}});
    t.place(t.waste(), {{HEART, 9}});
    EXPECT_TRUE(t.row(0).acceptsCards(&t.waste(), t.top(t.waste(), 1)));
    EXPECT_FALSE(t.row(0).acceptsCards(&t.reserve(), t.top(t.reserve(), 1)));
}

TEST(Club, ATopLineCardNeverGoesDownToTheLowerLines) {
    Table t(947);
    t.clear();
    t.place(t.row(0), {{HEART, 8}});
    t.place(t.row(1), {{CLUB, 9}});
    t.place(t.row(3), {{SPADE, 9}});
    t.place(t.row(4), {{DIAMOND, 8}});
    const CardList top0 = t.top(t.row(0), 1);
    // Row 0's card goes to row 1 but never to row 3, while row 4's card may go to either.
    EXPECT_TRUE(t.row(1).acceptsCards(&t.row(0), top0));
    EXPECT_FALSE(t.row(3).acceptsCards(&t.row(0), top0));
    EXPECT_TRUE(t.row(1).acceptsCards(&t.row(4), t.top(t.row(4), 1)));
    EXPECT_TRUE(t.row(3).acceptsCards(&t.row(4), t.top(t.row(4), 1)));
}

TEST(Skippy, EmptyRowsTakeTheRankBelowTheBaseAlsoAfterLoading) {
    Table t(605);
    const auto& cf = dynamic_cast<Canfield&>(t.g());
    // One rank below the base, taken mod 13.
    const int below = rankMod(cf.base_card->rank - 1, 13);
    for (const Stack* r : t.g().s.rows) EXPECT_EQ(r->cap.base_rank, below);
    testing_support::TempDir tmp;
    ASSERT_TRUE(t.g().saveGame(tmp / "skippy.tavro"));
    Played fresh(605);
    // Loaded into a fresh game, the rows keep that base rank.
    fresh.game->loadGame(tmp / "skippy.tavro");
    for (const Stack* r : fresh.game->s.rows) EXPECT_EQ(r->cap.base_rank, below);
}

TEST(Doorway, EachCellTakesOneCardOfItsRank) {
    Table t(527);
    t.clear();
    t.place(t.waste(), {{SPADE, QUEEN}});
    // Reserve 0 is the King's cell and reserve 1 the Queen's.
    EXPECT_FALSE(t.reserve(0).acceptsCards(&t.waste(), t.top(t.waste(), 1)));
    EXPECT_TRUE(t.reserve(1).acceptsCards(&t.waste(), t.top(t.waste(), 1)));
    t.place(t.waste(), {{SPADE, KING}});
    EXPECT_TRUE(t.reserve(0).acceptsCards(&t.waste(), t.top(t.waste(), 1)));
    t.place(t.reserve(0), {{HEART, KING}});
    // A cell that already holds its King takes no second one.
    EXPECT_FALSE(t.reserve(0).acceptsCards(&t.waste(), t.top(t.waste(), 1)));
    EXPECT_EQ(t.text(t.reserve(0).texts.misc), "King");
    EXPECT_EQ(t.text(t.reserve(1).texts.misc), "Queen");
}

TEST(EagleWing, TheTrunkTurnsOnlyItsLastCard) {
    Table t(112);
    EXPECT_EQ(t.reserve().cards.size(), 13u);
    EXPECT_FALSE(t.reserve().cards.back()->face_up);
    // The trunk's top card is face down, yet it can't be flipped while other cards lie under it; a
    // lone face-down card can be flipped.
    EXPECT_FALSE(t.reserve().canFlipCard());
    t.clear();
    t.place(t.reserve(), {{SPADE, 3, false}});
    EXPECT_TRUE(t.reserve().canFlipCard());
    // A wing never holds more than three cards.
    t.place(t.row(0), {{SPADE, 9}, {SPADE, 8}, {SPADE, 7}});
    t.place(t.waste(), {{SPADE, 6}});
    EXPECT_FALSE(t.row(0).acceptsCards(&t.waste(), t.top(t.waste(), 1)));
}

}  // namespace
}  // namespace test_canfield
}  // namespace tavro
