// The Take Away family on the headless front end: registrations, the
// discard piles that build up or down, Four Stacks' win, and Striptease's
// Queens, late face-down cards, building piles and win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

// Declared here so the tests can pass the family's registration function to the shared helpers.
void registerTakeAwayGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(TakeAwayFamily, RegistersItsGames) {
    using namespace GI;
    // Rows give id, name, short name, type flags, deck count, skill level and alternate names;
    // registration and rules pages are checked together.
    gamestest::expectRegistrations(
        registerTakeAwayGames,
        {
            {334, "Take Away", "TakeAway", GT_GOLF | GT_OPEN, 1, SL_MOSTLY_SKILL, {"Eliminator", "Wolfpack", "Strip"}},
            {784, "Take Away 8", "TakeAway8", GT_GOLF | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
            {335, "Four Stacks", "FourStacks", GT_1DECK_TYPE | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
            {654, "Striptease", "Striptease", GT_GOLF, 1, SL_MOSTLY_SKILL, {}},
        },
        gamestest::kTableFlags, true);
    gamestest::expectRulesPages({registerTakeAwayGames});
}

TEST(TakeAway, ADiscardPileTakesAnyCardFirstThenOneRankUpOrDownAnySuit) {
    struct Case {
        std::vector<C> pile;
        C card;
        bool takes;
    };
    // Ranks step one up or down, with the wrap: an Ace onto a King and a King onto an Ace are both
    // accepted. A same-rank card or a gap of two is refused.
    const std::vector<Case> cases = {
        {{}, {HEART, 9}, true},
        {{{CLUB, 4}}, {HEART, 3}, true},
        {{{CLUB, 4}}, {SPADE, 5}, true},
        {{{CLUB, 4}}, {DIAMOND, 4}, false},
        {{{CLUB, 4}}, {DIAMOND, 6}, false},
        {{{CLUB, ACE}}, {HEART, KING}, true},
        {{{CLUB, KING}}, {HEART, ACE}, true},
    };
    // Both games must follow the same table.
    for (const int id : {334, 784}) {
        for (const Case& c : cases) {
            Bare b(id);
            b.place(b.foundation(0), c.pile);
            b.place(b.row(0), {c.card});
            EXPECT_EQ(b.moves(b.row(0), b.foundation(0), 1), c.takes) << id << " " << c.card.rank;
        }
    }
}

TEST(TakeAway, APileGrowsPastThirteenAndNothingComesBackOrGoesOnAColumn) {
    Bare b(334);
    // Fourteen cards that fall and climb around the King and Ace.
    Stack& f = b.foundation(0);
    // Five, Six, Five, Six, Seven, Eight, Seven, Eight, Nine, Ten, Jack, Queen, King, Ace: each
    // step is one rank, the last one wraps, and the pile passes 13 cards.
    const int ranks[14] = {4, 5, 4, 5, 6, 7, 6, 7, 8, 9, 10, 11, 12, 0};
    for (int i = 0; i < 14; ++i) {
        // Suits cycle with i % 4 and each card comes from row i % 4, so the suits change on every
        // card.
        const C card{i % 4, ranks[i]};
        b.place(b.row(i % 4), {card});
        b.play(b.row(i % 4), f);
    }
    EXPECT_EQ(f.cards.size(), 14u);
    EXPECT_EQ(f.getHelp(), "Foundation. Build up or down regardless of suit.");
    b.place(b.row(1), {{DIAMOND, KING}});
    // The pile ends on an Ace, so a King follows it, making fifteen cards.
    EXPECT_TRUE(b.moves(b.row(1), f, 1)) << "a full-looking pile still takes the next card";
    EXPECT_FALSE(f.canMoveCards(Dealt::top(f, 1))) << "a discarded card never comes back";
    b.place(b.row(2), {{CLUB, 2}});
    b.place(b.row(3), {{HEART, 3}});
    // Both numbers are row indices; a Three onto a Two would be a legal rank step, so the refusal
    // comes from columns not building at all.
    EXPECT_FALSE(b.moves(2, 3, 1)) << "nothing is put on a column";
}

TEST(FourStacks, WonWithFourAlternateColourRunsWhereverTheyStand) {
    // King to Ace, taking turns between a black and a red suit.
    const auto run = [](int king_suit, int queen_suit) {
        std::vector<C> cards;
        // (KING - r) is even for King, Jack and so on, which take king_suit; the others take
        // queen_suit. For example, run(CLUB, HEART) gives club King, heart Queen, club Jack.
        for (int r = KING; r >= ACE; --r) cards.push_back({(KING - r) % 2 ? queen_suit : king_suit, r});
        return cards;
    };
    Bare b(335);
    b.place(b.row(2), run(CLUB, HEART));
    b.place(b.row(5), run(HEART, CLUB));
    b.place(b.row(7), run(SPADE, DIAMOND));
    std::vector<C> last = run(DIAMOND, SPADE);
    // The run's last card is the diamond Ace, so dropping it leaves row 9 one card short; row 0's
    // Ace completes it.
    last.pop_back();
    b.place(b.row(9), last);
    b.place(b.row(0), {{DIAMOND, ACE}});
    EXPECT_FALSE(b.g().isGameWon()) << "an Ace apart";
    b.play(b.row(0), b.row(9));
    EXPECT_TRUE(b.g().isGameWon());

    Bare wrong(335);
    wrong.place(wrong.row(0), run(CLUB, HEART));
    wrong.place(wrong.row(1), run(HEART, CLUB));
    std::vector<C> mixed, rest;
    for (int r = KING; r >= ACE; --r) {
        // Ranks above 6 (Eight and up) go in one suit and the rest in the other, so each column
        // has long same-suit stretches instead of alternating colours.
        mixed.push_back({r > 6 ? DIAMOND : SPADE, r});
        rest.push_back({r > 6 ? SPADE : DIAMOND, r});
    }
    wrong.place(wrong.row(2), mixed);
    wrong.place(wrong.row(3), rest);
    EXPECT_FALSE(wrong.g().isGameWon()) << "thirteen cards of the wrong colours are no run";
}

TEST(Striptease, TheQueensStayAtTheBottomAndNeverMoveOrMatch) {
    // Three deal numbers give each reserve 13 cards, with a Queen at the bottom and a face-down
    // card straight above it.
    for (const char* deal : {"1", "2", "123456"}) {
        Dealt d(654, deal);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(d.reserve(i).cards.front()->rank, QUEEN) << deal;
            EXPECT_EQ(d.reserve(i).cards.size(), 13u);
            EXPECT_FALSE(d.reserve(i).cards[1]->face_up) << "the card on the Queen is dealt face down";
        }
    }
    Bare b(654);
    b.place(b.reserve(0), {{CLUB, QUEEN}});
    EXPECT_FALSE(b.reserve(0).canMoveCards(Dealt::top(b.reserve(0), 1)));
    b.place(b.row(0), {{HEART, JACK}});
    b.place(b.row(1), {{HEART, KING}});
    const Stack& q = b.reserve(0);
    // The Queen matches neither the Jack nor the King, while the Jack and King pair with each
    // other as neighbours across the missing Queens.
    EXPECT_FALSE(b.g().shallHighlightMatch(q, *q.cards.back(), b.row(0), *b.row(0).cards.back()));
    EXPECT_FALSE(b.g().shallHighlightMatch(q, *q.cards.back(), b.row(1), *b.row(1).cards.back()));
    EXPECT_TRUE(b.g().shallHighlightMatch(b.row(0), *b.row(0).cards.back(), b.row(1), *b.row(1).cards.back()));
}

TEST(Striptease, ABuildingPileTakesNeighboursAndJackAndKingAndGivesNothingBack) {
    struct Case {
        int top, card;
        bool takes;
    };
    const std::vector<Case> cases = {
        {KING, JACK, true}, {JACK, KING, true}, {KING, ACE, true}, {ACE, KING, true},
        {5, 6, true},       {5, 4, true},       {5, 7, false},     {JACK, 8, false},
    };
    for (const Case& c : cases) {
        Bare b(654);
        b.place(b.row(0), {{CLUB, c.top}});
        // The moved card sits on a Queen, as in a dealt reserve.
        b.place(b.reserve(0), {{SPADE, QUEEN}, {HEART, c.card}});
        EXPECT_EQ(b.moves(b.reserve(0), b.row(0), 1), c.takes) << c.top << " " << c.card;
    }
    Bare b(654);
    b.place(b.reserve(0), {{SPADE, QUEEN}, {HEART, 4}});
    EXPECT_TRUE(b.moves(b.reserve(0), b.row(0), 1)) << "an empty pile takes any card";
    b.play(b.reserve(0), b.row(0));
    // A card on a building pile cannot be taken back.
    EXPECT_FALSE(b.row(0).canMoveCards(Dealt::top(b.row(0), 1)));
    EXPECT_EQ(b.row(0).getHelp(), "Tableau. Build up or down regardless of suit.");
}

TEST(Striptease, AFaceDownCardTurnsOnlyOnceEveryColumnIsDownToTwoAndTheQueensAloneWin) {
    Bare b(654);
    b.place(b.reserve(0), {{CLUB, QUEEN}, {CLUB, 5, false}});
    b.place(b.reserve(1), {{SPADE, QUEEN}, {SPADE, 5, false}, {SPADE, 6}});
    b.place(b.reserve(2), {{HEART, QUEEN}});
    b.place(b.reserve(3), {{DIAMOND, QUEEN}});
    // Reserve 1 holds three cards, so no face-down card may turn yet.
    EXPECT_FALSE(b.reserve(0).canFlipCard()) << "a column still holds three cards";
    // Taking the Six leaves every reserve at two cards or fewer; both face-down Fives then turn
    // face up.
    b.play(b.reserve(1), b.row(0));
    EXPECT_TRUE(b.reserve(0).cards.back()->face_up) << "automatic face-up turns it now";
    EXPECT_TRUE(b.reserve(1).cards.back()->face_up);
    EXPECT_FALSE(b.g().isGameWon());
    b.play(b.reserve(1), b.row(0));
    b.play(b.reserve(0), b.row(1));
    // Once both Fives are played, only the four Queens remain, which is a win.
    EXPECT_TRUE(b.g().isGameWon());
}

// The four family ids are given directly as one space-separated string.
TEST(TakeAwayFamily, DISABLED_DemoWinRates) { gamestest::printDemoWinRates("334 784 335 654"); }

}  // namespace
}  // namespace tavro
