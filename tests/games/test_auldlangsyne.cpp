// The Tam O'Shanter family on the headless front end: registrations, the
// talons' deals and redeals, Amazons' foundations tied to their rows, and
// the Ants' foundations that build both ways.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

void registerAuldLangSyneGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(AuldLangSyneFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(
        registerAuldLangSyneGames,
        {
            {172, "Tam O'Shanter", "TamOShanter", GT_NUMERICA, 1, SL_LUCK, {}},
            {95, "Auld Lang Syne", "AuldLangSyne", GT_NUMERICA, 1, SL_LUCK, {"Patience"}},
            {406, "Amazons", "Amazons", GT_NUMERICA | GT_STRIPPED, 1, SL_LUCK, {}, -1},
            {490, "Acquaintance", "Acquaintance", GT_NUMERICA, 1, SL_BALANCED, {}, 2},
            {553, "Scuffle", "Scuffle", GT_NUMERICA, 1, SL_MOSTLY_LUCK, {}, 2},
            {560, "Double Acquaintance", "DoubleAcquaintance", GT_NUMERICA, 2, SL_BALANCED, {}, 2},
            {688, "Ants", "Formic", GT_GOLF, 1, SL_MOSTLY_SKILL, {"Formic"}},
            {866, "Old Fashioned", "OldFashioned", GT_NUMERICA, 1, SL_LUCK, {}},
        });
    gamestest::expectRulesPages({registerAuldLangSyneGames});
}

TEST(AuldLangSyne, TheAcesGoHomeFirstInSuitOrder) {
    for (const int id : {95, 560}) {
        Dealt d(id);
        const int n = static_cast<int>(d.g().s.foundations.size());
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(d.foundation(i).cards.size(), 1u);
            EXPECT_EQ(d.foundation(i).cards.back()->rank, ACE);
            EXPECT_EQ(d.foundation(i).cards.back()->suit, i * 4 / n) << id << " both clubs first, and so on";
        }
    }
    Dealt scuffle(553);
    EXPECT_EQ(scuffle.row(0).CARD_YOFFSET[0], 0) << "Scuffle's rows are squared";
}

TEST(AuldLangSyne, TheLastDealServesTheFirstRowsAndTheRedealsStopAfterThree) {
    Bare b(172);
    while (b.talon().cards.size() > 2) b.foundation(0).addCard(b.talon().removeCard());
    EXPECT_EQ(b.g().dealCards(false), 2);
    EXPECT_EQ(b.row(1).cards.size(), 1u);
    EXPECT_TRUE(b.row(2).cards.empty());
    EXPECT_FALSE(b.g().canDealCards()) << "no redeal";

    Dealt d(490);
    std::vector<std::size_t> rounds;
    while (d.g().canDealCards() && rounds.size() < 100) {
        const int round = d.talon().round;
        const std::size_t before = d.talon().cards.size();
        d.g().dealCards(false);
        if (before == 0) rounds.push_back(static_cast<std::size_t>(d.talon().round - round));
    }
    EXPECT_EQ(rounds, (std::vector<std::size_t>{1, 1})) << "an empty talon gathers the rows twice";
    EXPECT_EQ(d.talon().round, 3);
}

TEST(Amazons, AFoundationTakesItsOwnRowsCardsButAQueenFromAny) {
    struct Case {
        std::vector<C> home;
        int row;
        C card;
        bool takes;
    };
    const std::vector<Case> cases = {
        {{}, 2, {HEART, ACE}, true},
        {{}, 1, {HEART, 6}, false},
        {{{CLUB, ACE}}, 1, {HEART, 6}, true},  // the Seven follows the Ace
        {{{CLUB, ACE}}, 2, {HEART, 6}, false},
        {{{CLUB, ACE}}, 1, {HEART, 7}, false},
        {{{CLUB, ACE}, {CLUB, 6}, {CLUB, 7}, {CLUB, 8}, {CLUB, 9}, {CLUB, 10}}, 3, {HEART, QUEEN}, true},
        {{{CLUB, ACE}, {CLUB, 6}, {CLUB, 7}, {CLUB, 8}, {CLUB, 9}}, 3, {HEART, 10}, false},
    };
    for (const Case& c : cases) {
        Bare b(406);
        b.place(b.foundation(1), c.home);
        b.place(b.row(c.row), {c.card});
        EXPECT_EQ(b.moves(b.row(c.row), b.foundation(1), 1), c.takes) << c.row << " " << c.card.rank;
    }
    // A complete foundation's row gets no more cards.
    Bare b(406);
    b.place(b.foundation(1), {{CLUB, ACE}, {CLUB, 6}, {CLUB, 7}, {CLUB, 8}, {CLUB, 9}, {CLUB, 10}, {CLUB, QUEEN}});
    EXPECT_EQ(b.g().dealCards(false), 3);
    EXPECT_TRUE(b.row(1).cards.empty());
    EXPECT_EQ(b.row(3).cards.size(), 1u);
}

TEST(Ants, AFoundationBuildsUpOrDownRoundTheCorner) {
    struct Case {
        int top, card;
        bool takes;
    };
    for (const Case& c : std::vector<Case>{{KING, QUEEN, true}, {KING, ACE, true}, {KING, 2, false}, {5, 6, true},
                                           {5, 4, true}, {5, 5, false}}) {
        Bare b(688);
        b.place(b.foundation(0), {{CLUB, c.top}});
        b.place(b.row(0), {{HEART, c.card}});
        EXPECT_EQ(b.moves(b.row(0), b.foundation(0), 1), c.takes) << c.top << " " << c.card;
    }
    Dealt d(688);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d.foundation(i).cards.back()->suit, i) << "one card of each suit, in order";
}

TEST(AuldLangSyneDemo, DISABLED_WinRates) {
    gamestest::printDemoWinRates(gamestest::familyIds({registerAuldLangSyneGames}));
}

}  // namespace
}  // namespace tavro
