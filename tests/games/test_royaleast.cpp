// Royal East on the headless front end: its registration, the base card
// that sets every foundation, the wrapping rows, and the base rank kept
// through a saved game.
#include <gtest/gtest.h>

#include <string>

#include "../support/tempdir.h"
#include "games_test_util.h"

namespace tavro {
void registerRoyalEastGames(GameManager& gm);

namespace test_royaleast {
namespace {

using gamestest::Bare;
using gamestest::Dealt;

CardList top(const Stack& s) { return {s.cards.back()}; }

TEST(RoyalEastFamily, Registrations) {
    using namespace GI;
    gamestest::expectRegistrations(registerRoyalEastGames, {
        {93, "Royal East", "RoyalEast", GT_1DECK_TYPE, 1, SL_BALANCED, {}},
    });
    gamestest::expectRulesPages({registerRoyalEastGames});
}

TEST(RoyalEastFamily, TheBaseCardSetsEveryFoundation) {
    for (const char* number : {"1", "2", "3", "4"}) {
        Dealt d(93, number);
        int filled = 0;
        const AbstractCard* base = nullptr;
        for (int k = 0; k < 4; ++k)
            if (!d.foundation(k).cards.empty()) {
                ++filled;
                base = d.foundation(k).cards.front();
                EXPECT_EQ(k, base->suit);
            }
        ASSERT_EQ(filled, 1) << number;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(d.foundation(k).cap.base_rank, base->rank);
            if (k == base->suit) continue;
            // An empty foundation takes only the base rank of its own suit.
            for (int suit = 0; suit < 4; ++suit)
                for (const int rank : {base->rank, (base->rank + 1) % 13}) {
                    AbstractCard* c = d.card(suit, rank);
                    const bool face = c->face_up;
                    c->showFace();
                    EXPECT_EQ(d.foundation(k).acceptsCards(&d.row(0), {c}), suit == k && rank == base->rank);
                    if (!face) c->showBack();
                }
        }
    }
}

TEST(RoyalEastFamily, FoundationsWrapAndRowsBuildDownAnySuit) {
    Bare d(93);
    for (Stack* f : d.g().s.foundations) f->cap.base_rank = 4;
    // A Five base: 5 to King, then Ace to 4.
    for (int rank = 4; rank <= KING; ++rank) d.place(d.foundation(HEART), {{HEART, rank}});
    d.place(d.row(0), {{HEART, ACE}});
    EXPECT_TRUE(d.foundation(HEART).acceptsCards(&d.row(0), top(d.row(0))));
    // A row topped by an Ace takes any King; an empty row any card.
    d.place(d.row(1), {{CLUB, KING}});
    EXPECT_TRUE(d.row(0).acceptsCards(&d.row(1), top(d.row(1))));
    EXPECT_TRUE(d.row(2).acceptsCards(&d.row(1), top(d.row(1))));
    EXPECT_FALSE(d.foundation(HEART).canMoveCards(top(d.foundation(HEART))));
}

TEST(RoyalEastFamily, ASavedGameKeepsTheBaseRank) {
    Dealt d(93, "5");
    int base_rank = -1;
    for (const Stack* f : d.g().s.foundations)
        if (!f->cards.empty()) base_rank = f->cards.front()->rank;
    testing_support::TempDir tmp;
    const std::string file = tmp / "royaleast.tavro";
    ASSERT_TRUE(d.g().saveGame(file));
    for (int number = 6; number < 40; ++number) {
        Dealt other(93, std::to_string(number));
        if (other.foundation(0).cap.base_rank == base_rank) continue;
        other.game->loadGame(file);
        for (const Stack* f : other.game->s.foundations) EXPECT_EQ(f->cap.base_rank, base_rank);
        return;
    }
    FAIL() << "no deal with another base rank";
}

TEST(RoyalEastDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerRoyalEastGames})); }

}  // namespace
}  // namespace test_royaleast
}  // namespace tavro
