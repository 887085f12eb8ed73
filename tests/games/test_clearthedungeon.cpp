// Clear the Dungeon on the headless front end: registration, the attack on
// a monster card by card, the defeat that clears four cards and turns up
// the next monster, new hands, and the win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

void registerClearTheDungeonGames(GameManager& gm);

namespace test_clearthedungeon {
namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

// Suit index just past the four card suits; the tests place cards of this suit as jokers, and the
// deal check keeps them out of the dungeon rows.
constexpr int JOKER = 4;

TEST(ClearTheDungeonFamily, RegistersItsGame) {
    using namespace GI;
    gamestest::expectRegistrations(registerClearTheDungeonGames,
                                   {{909, "Clear the Dungeon", "ClearTheDungeon", GT_1DECK_TYPE, 1, SL_MOSTLY_SKILL, {}, 0}});
    gamestest::expectRulesPages({registerClearTheDungeonGames});
    EXPECT_EQ(gamestest::builtinGames().get(909)->ncards, 54);
}

TEST(ClearTheDungeon, TheDealBuriesTheCourtCardsInTheDungeon) {
    // Game number 8; each of the four dungeon rows holds only suited cards ranked Jack or higher.
    Dealt d(909, "8");
    for (int i = 0; i < 4; ++i)
        for (const AbstractCard* c : d.row(i).cards) EXPECT_TRUE(c->suit < JOKER && c->rank >= JACK);
}

TEST(ClearTheDungeon, AnAttackMustReachTheMonsterAndEndWithItsSuit) {
    struct Case {
        C monster;
        std::vector<C> laid;
        C card;
        bool takes;
    };
    // A card's value is its rank plus one, so the Jack is 11, the Queen 12 and the King 13. The
    // first card must leave at most ten to go: an Ace opens on a Jack but not on a Queen, and on a
    // King a rank 2 opens where a rank 1 cannot. After a 2 on the Queen, rank 9 (worth 10) reaches
    // 12 and rank 8 does not, though a joker is taken; once 10 + 10 has passed the King, only a
    // Spade or a joker is taken.
    const std::vector<Case> cases = {
        {{SPADE, JACK}, {}, {HEART, ACE}, true},
        {{SPADE, QUEEN}, {}, {HEART, ACE}, false},
        {{SPADE, KING}, {}, {HEART, 1}, false},
        {{SPADE, KING}, {}, {HEART, 2}, true},
        {{SPADE, QUEEN}, {{HEART, 1}}, {CLUB, 8}, false},
        {{SPADE, QUEEN}, {{HEART, 1}}, {CLUB, 9}, true},
        {{SPADE, QUEEN}, {{HEART, 1}}, {JOKER, 0}, true},
        {{SPADE, JACK}, {{HEART, 3}}, {CLUB, 6}, true},
        {{SPADE, JACK}, {{HEART, 3}}, {CLUB, 5}, false},
        {{SPADE, KING}, {{HEART, 9}, {CLUB, 9}}, {HEART, 2}, false},
        {{SPADE, KING}, {{HEART, 9}, {CLUB, 9}}, {SPADE, 2}, true},
        {{SPADE, KING}, {{HEART, 9}, {CLUB, 9}}, {JOKER, 1}, true},
    };
    for (const Case& c : cases) {
        Bare b(909);
        b.place(b.row(1), {{DIAMOND, JACK, false}, c.monster});
        b.place(b.row(1), c.laid);
        b.place(b.reserve(0), {c.card});
        EXPECT_EQ(b.moves(b.reserve(0), b.row(1), 1), c.takes)
            << c.monster.rank << " with " << c.laid.size() << " cards, offered " << c.card.suit << "/" << c.card.rank;
    }
    Bare empty(909);
    empty.place(empty.reserve(0), {{JOKER, 0}});
    EXPECT_FALSE(empty.moves(empty.reserve(0), empty.row(0), 1)) << "an empty pile takes nothing";
}

TEST(ClearTheDungeon, ADefeatClearsFourCardsAndTheLastHandCardBringsANewHand) {
    Bare b(909);
    b.place(b.row(0), {{DIAMOND, KING, false}, {SPADE, QUEEN}});
    b.place(b.row(1), {{CLUB, JACK}});
    b.place(b.reserve(0), {{CLUB, 9}});
    b.place(b.reserve(1), {{SPADE, 2}});
    b.place(b.reserve(2), {{HEART, 5}});
    b.place(b.reserve(3), {{HEART, 1}});
    b.play(b.reserve(3), b.row(0));  // 2, within ten of the Queen's 12
    b.play(b.reserve(0), b.row(0));  // 2 + 10 reach it
    b.play(b.reserve(1), b.row(0));  // a Spade ends the fight
    // The Queen and the three cards that beat it, 2 + 10 reaching 12 and then the closing Spade,
    // go to foundation 0 together.
    EXPECT_EQ(b.foundation(0).cards.size(), 4u);
    ASSERT_EQ(b.row(0).cards.size(), 1u);
    EXPECT_TRUE(b.row(0).cards.back()->face_up) << "the next monster turns up";
    EXPECT_TRUE(b.reserve(0).cards.empty()) << "no new hand while a hand card is left";
    // Playing the last hand card to reserve 3, the discard pile the hint test names, deals a fresh
    // card to each of reserves 0 to 2.
    b.play(b.reserve(2), b.reserve(3));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b.reserve(i).cards.size(), 1u) << "a new hand";
    EXPECT_FALSE(b.g().isGameWon());
    // Row cards go straight to the foundation through addCard and removeCard, skipping the move
    // rules, to reach a cleared dungeon.
    for (Stack* r : {&b.row(0), &b.row(1)}) b.foundation(0).addCard(r->removeCard());
    EXPECT_TRUE(b.g().isGameWon()) << "cards left in the hand do not matter";
}

TEST(ClearTheDungeon, AnEmptyTalonGivesNoMoreHands) {
    Bare b(909);
    b.place(b.row(0), {{SPADE, KING}});
    b.place(b.reserve(0), {{HEART, 9}});
    while (!b.talon().cards.empty()) b.reserve(3).addCard(b.talon().removeCard());
    // With the talon emptied onto the discard pile, the Heart rank 9, worth 10, opens on the
    // King's 13 as the last hand card, and no refill follows.
    b.play(b.reserve(0), b.row(0));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(b.reserve(i).cards.empty());
}

TEST(ClearTheDungeon, TheHintAttacksAndOtherwiseDiscardsTheWeakestHandCard) {
    Bare b(909);
    b.place(b.row(0), {{SPADE, KING}});
    b.place(b.reserve(0), {{HEART, 5}});
    b.place(b.reserve(1), {{CLUB, 1}});
    b.place(b.reserve(2), {{DIAMOND, 0}});
    // The King needs 13: the Heart rank 5 is worth 6, seven short, while the Club 1 and Diamond 0
    // fall eleven and twelve short.
    auto hints = b.g().getHints(0);
    ASSERT_TRUE(hints && !hints->empty());
    EXPECT_EQ(hints->front().from_stack, &b.reserve(0)) << "the 6 is the only card that opens on a King";
    b.talon().addCard(b.reserve(0).removeCard());
    // The stored hint list is dropped so that the next getHints works from the hand without the 6.
    b.g().hints.list.reset();
    hints = b.g().getHints(0);
    ASSERT_TRUE(hints && !hints->empty());
    EXPECT_EQ(hints->front().from_stack, &b.reserve(2)) << "no attack: the Ace goes to the discard pile";
    EXPECT_EQ(hints->front().to_stack, &b.reserve(3));
}

// Disabled; the game ids come from the family's registration function.
TEST(ClearTheDungeonDemo, DISABLED_WinRates) {
    gamestest::printDemoWinRates(gamestest::familyIds({registerClearTheDungeonGames}));
}

}  // namespace
}  // namespace test_clearthedungeon
}  // namespace tavro
