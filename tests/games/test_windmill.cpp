// The Windmill games on the headless front end: their registrations, the
// centre and corner foundations, the cells filled from the waste, the
// foundations of Dutch Solitaire and Napoleon's Tomb, and the base cards of
// Corners and its variants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/tempdir.h"
#include "games_test_util.h"

namespace tavro {
// Declared here so the registration and rules-page helpers can be handed the function that adds
// this family's games to a GameManager.
void registerWindmillGames(GameManager& gm);

namespace test_windmill {
namespace {

using gamestest::Bare;
using gamestest::Dealt;
using gamestest::takeTopCard;
using testing_cards::C;

// Wraps the stack's last card, its top, in a one-card list for the move queries; the stack must
// hold a card, since back() on an empty vector is undefined.
CardList top(const Stack& s) { return {s.cards.back()}; }

// Each row gives the id, two forms of the name, the game type, the deck count, the skill level and
// alternate names; the optional last value sits in the slot Zodiac fills with UNLIMITED_REDEALS,
// so Corners allows two redeals and Florentine Patience one.
TEST(WindmillFamily, Registrations) {
    using namespace GI;
    gamestest::expectRegistrations(registerWindmillGames, {
        {30, "Windmill", "Windmill", GT_2DECK_TYPE, 2, SL_MOSTLY_LUCK, {"Propeller"}},
        {277, "Napoleon's Tomb", "NapoleonsTomb", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {}},
        {417, "Corners", "Corners", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {}, 2},
        {437, "Simplicity", "Simplicity", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {}},
        {483, "Czarina", "Czarina", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {}},
        {484, "Four Seasons", "FourSeasons", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK,
         {"Corner Card", "Vanishing Cross", "Cross Currents"}},
        {561, "Dutch Solitaire", "DutchSolitaire", GT_2DECK_TYPE, 2, SL_MOSTLY_SKILL, {}},
        {696, "Florentine Patience", "FlorentinePatience", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {}, 1},
    }, gamestest::kTableFlags, true);
    gamestest::expectRulesPages({registerWindmillGames});
}

TEST(WindmillFamily, WindmillCentreAndCorners) {
    // Whatever the deal number, the same card, id 0, opens the centre foundation.
    for (const char* number : {"1", "2", "3"}) {
        Dealt d(30, number);
        EXPECT_EQ(d.foundation(0).cards.front()->id, 0) << number;
    }
    // A Bare table is laid out by hand with place rather than dealt.
    Bare d(30);
    Stack& centre = d.foundation(0);
    d.place(centre, {{CLUB, ACE}});
    // A lone base card cannot leave the centre.
    EXPECT_FALSE(centre.canMoveCards(top(centre)));
    // Lays Two through King over the Ace, Hearts on odd rank numbers and Spades on even ones, so
    // the King ends on top.
    for (int r = 1; r <= KING; ++r) d.place(centre, {{r % 2 ? HEART : SPADE, r}});
    d.place(d.waste(), {{DIAMOND, ACE}});
    // After the King the centre goes round the corner and takes another Ace.
    EXPECT_TRUE(centre.acceptsCards(&d.waste(), top(d.waste())));
    // The centre's King onto an empty corner, and a corner's card back.
    EXPECT_TRUE(centre.canMoveCards(top(centre)));
    // Foundation 1, an empty corner, takes that King.
    EXPECT_TRUE(d.foundation(1).acceptsCards(&centre, top(centre)));
    Bare e(30);
    // A second table: the centre holds the Ace and then rank numbers 1 to 10, Two to Jack, and
    // corner 2 has a Queen on its King.
    e.place(e.foundation(0), {{CLUB, ACE}, {HEART, 1}, {HEART, 2}, {HEART, 3}, {HEART, 4}, {HEART, 5}, {HEART, 6},
                              {HEART, 7}, {HEART, 8}, {HEART, 9}, {HEART, 10}});
    e.place(e.foundation(2), {{CLUB, KING}, {DIAMOND, QUEEN}});
    // The corner's Queen may come back to the centre, where it follows the Jack.
    EXPECT_TRUE(e.foundation(0).acceptsCards(&e.foundation(2), top(e.foundation(2))));
    // A cell takes only from the waste.
    e.place(e.row(1), {{SPADE, 4}});
    // A cell refuses the top card of another cell.
    EXPECT_FALSE(e.row(0).acceptsCards(&e.row(1), top(e.row(1))));
    e.place(e.waste(), {{SPADE, 5}});
    // A card from the waste is taken by the same cell.
    EXPECT_TRUE(e.row(0).acceptsCards(&e.waste(), top(e.waste())));
}

TEST(WindmillFamily, WindmillCellsRefillFromTheWasteAndNothingGoesHomeByItself) {
    // A real deal of Windmill; the waste's top is kept to check where the refill comes from.
    Dealt e(30);
    const AbstractCard* waste_card = e.waste().cards.back();
    {
        // The move runs under an S_FILL scope confined to this block; the refill is then asked for
        // by hand with fillStack.
        const StateScope fill(e.g(), S_FILL);
        e.g().moveMove(1, e.row(3), e.foundation(1), 0);
    }
    e.row(3).fillStack();
    // The refill takes exactly the card that was the waste's top.
    EXPECT_EQ(e.row(3).cards.back(), waste_card);
    // One card is left in the waste after the refill.
    EXPECT_EQ(e.waste().cards.size(), 1u);
    // With the flip, drop and quickplay lists all empty, the game moves nothing on its own, not
    // even to the foundations.
    const Game::AutoStacks autos = e.g().getAutoStacks();
    EXPECT_TRUE(autos.flip.empty() && autos.drop.empty() && autos.quickplay.empty());
}

TEST(WindmillFamily, DutchSolitaireFoundationsGoBothWaysWithoutEnd) {
    Dealt d(561);
    // All five foundations of a dealt game start with an Ace.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(d.foundation(k).cards.front()->rank, ACE) << k;
    Bare b(561);
    b.place(b.foundation(0), {{CLUB, ACE}});
    // Ranks count from the Ace at 0: the Two and the King, one rank either side of the Ace with
    // the King reached by wrapping, are taken; a Three or a second Ace is refused. A Heart on a
    // Club shows suit does not matter.
    for (const auto& [card, ok] : std::vector<std::pair<C, bool>>{
             {{HEART, 1}, true}, {{HEART, KING}, true}, {{HEART, 2}, false}, {{HEART, ACE}, false}}) {
        b.place(b.row(0), {card});
        EXPECT_EQ(b.foundation(0).acceptsCards(&b.row(0), top(b.row(0))), ok) << card.rank;
        // The tried card goes face down to the talon, so row 0 is empty again for the next case.
        AbstractCard* c = b.row(0).removeCard();
        c->showBack();
        b.talon().addCard(c);
    }
    // An emptied row takes any card and is not refilled.
    Dealt e(561);
    {
        const StateScope fill(e.g(), S_FILL);
        while (!e.row(0).cards.empty()) e.g().moveMove(1, e.row(0), e.foundation(0), 0);
    }
    // Unlike Windmill's cells, the emptied row stays empty after fillStack, and it takes the top
    // card of row 1.
    e.row(0).fillStack();
    EXPECT_TRUE(e.row(0).cards.empty());
    EXPECT_TRUE(e.row(0).acceptsCards(&e.row(1), top(e.row(1))));
}

TEST(WindmillFamily, NapoleonsTombBuildsDownInSixes) {
    Bare d(277);
    Stack& centre = d.foundation(0);
    struct Case {
        std::vector<C> onto;
        C card;
        bool accepted;
    };
    // Rank 5 is the Six: the centre opens with a Six and builds down to the Ace, then starts again
    // with a Six; a King after the Ace is refused.
    const Case cases[] = {
        {{}, {HEART, 5}, true},
        {{}, {HEART, 6}, false},
        {{{HEART, 5}}, {CLUB, 4}, true},
        {{{HEART, 5}, {CLUB, 4}, {CLUB, 3}, {CLUB, 2}, {CLUB, 1}, {CLUB, ACE}}, {SPADE, 5}, true},
        {{{HEART, 5}, {CLUB, 4}, {CLUB, 3}, {CLUB, 2}, {CLUB, 1}, {CLUB, ACE}}, {SPADE, KING}, false},
    };
    for (const auto& c : cases) {
        // A fresh table for each case, so no case sees another's cards.
        Bare e(277);
        e.place(e.foundation(0), c.onto);
        e.place(e.waste(), {c.card});
        EXPECT_EQ(e.foundation(0).acceptsCards(&e.waste(), top(e.waste())), c.accepted) << c.onto.size();
    }
    // Four descents of six cards each, 4 × 6 = 24.
    EXPECT_EQ(centre.cap.max_cards, 24);
    // The corners: a Seven first, up to the King.
    d.place(d.waste(), {{HEART, 6}});
    EXPECT_TRUE(d.foundation(1).acceptsCards(&d.waste(), top(d.waste())));
    // Seven up to King is seven cards.
    EXPECT_EQ(d.foundation(1).cap.max_cards, 7);
    // A cell refuses a card from another cell or a foundation.
    d.place(d.row(0), {{CLUB, 9}});
    d.place(d.foundation(2), {{CLUB, 6}});
    EXPECT_FALSE(d.row(1).acceptsCards(&d.row(0), top(d.row(0))));
    EXPECT_FALSE(d.row(1).acceptsCards(&d.foundation(2), top(d.foundation(2))));
    EXPECT_TRUE(d.row(1).acceptsCards(&d.waste(), top(d.waste())));
}

TEST(WindmillFamily, CornersEachFoundationStartsFromItsOwnCard) {
    // For four deal numbers, foundation k holds exactly one card, of suit k.
    for (const char* number : {"1", "2", "3", "4"}) {
        Dealt d(417, number);
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(d.foundation(k).cards.size(), 1u);
            const AbstractCard* c = d.foundation(k).cards.front();
            EXPECT_EQ(c->suit, k) << number;
            // The next card of its suit, round the corner.
            AbstractCard* next = d.card(k, (c->rank + 1) % 13);
            // The card is turned face up for the check and back only if it was face down, so the
            // deal is left as found.
            const bool face = next->face_up;
            next->showFace();
            EXPECT_TRUE(d.foundation(k).acceptsCards(&d.row(0), {next})) << number;
            if (!face) next->showBack();
        }
    }
}

TEST(WindmillFamily, CzarinaBaseRankIsSavedAndFourSeasonsDoesNotRefill) {
    // Tries deal numbers 1 to 79 until the base card, taken from the first non-empty foundation,
    // has rank 7; if no deal gives one, the save check is skipped.
    for (int n = 1; n < 80; ++n) {
        Dealt d(483, std::to_string(n));
        const AbstractCard* base = d.foundation(0).cards.empty() ? nullptr : d.foundation(0).cards.front();
        for (int k = 1; !base && k < 4; ++k)
            if (!d.foundation(k).cards.empty()) base = d.foundation(k).cards.front();
        ASSERT_NE(base, nullptr);
        if (base->rank != 7) continue;
        // Every foundation records the base rank, not only the one holding the card.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(d.foundation(k).cap.base_rank, 7);
        testing_support::TempDir tmp;
        const std::string file = tmp / "czarina.tavro";
        ASSERT_TRUE(d.g().saveGame(file));
        // Loading into a different deal means a base rank of 7 can only come from the file.
        Dealt other(483, std::to_string(n + 1));
        other.game->loadGame(file);
        for (const Stack* f : other.game->s.foundations) EXPECT_EQ(f->cap.base_rank, 7);
        break;
    }
    Dealt c(483);
    // Sends row 0's top card home; in Czarina row 0 then still holds one card, while in Four
    // Seasons it is left empty.
    takeTopCard(c.g(), c.row(0), c.foundation(0).cards.empty() ? c.foundation(1) : c.foundation(0));
    EXPECT_EQ(c.row(0).cards.size(), 1u);
    Dealt f(484);
    takeTopCard(f.g(), f.row(0), f.foundation(0).cards.empty() ? f.foundation(1) : f.foundation(0));
    EXPECT_TRUE(f.row(0).cards.empty());
    // Florentine Patience turns the waste back once.
    Dealt fl(696);
    while (!fl.talon().cards.empty()) fl.g().dealCards(false);
    EXPECT_TRUE(fl.g().canDealCards());
    // This deal turns the waste back; once the talon runs out a second time no deal remains.
    fl.g().dealCards(false);
    while (!fl.talon().cards.empty()) fl.g().dealCards(false);
    EXPECT_FALSE(fl.g().canDealCards());
}

TEST(WindmillFamily, SimplicityFoundationCardComesBack) {
    Bare d(437);
    // HEART doubles as the foundation index; the Heart Six lies on the Five.
    d.place(d.foundation(HEART), {{HEART, 4}, {HEART, 5}});
    d.place(d.row(0), {{SPADE, 6}});
    EXPECT_TRUE(d.foundation(HEART).canMoveCards(top(d.foundation(HEART))));
    // Row 0's Spade Seven takes the Heart Six, so foundation cards may return to the rows.
    EXPECT_TRUE(d.row(0).acceptsCards(&d.foundation(HEART), top(d.foundation(HEART))));
}

// The DISABLED_ prefix keeps this out of normal runs; it prints the demo's win rates for each game
// of the family.
TEST(WindmillDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerWindmillGames})); }

}  // namespace
}  // namespace test_windmill
}  // namespace tavro
