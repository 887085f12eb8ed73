// The Golf family on the headless front end: registrations, the waste's and
// the Black Hole foundation's rules, clicks and automatic play, the win, the
// hint's order, the fixed cards of the open games' deals, and the nadir
// settings with solutions of the real solver played to won games.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/solver_testing.h"
#include "engine/host/canvas.h"
#include "engine/solver/solver.h"
#include "engine/stacks/foundation.h"
#include "games/golf.h"
#include "games_test_util.h"

namespace tavro {
namespace test_golf {
namespace {

using gamestest::Played;
using testing_cards::C;

// Suit value for the jokers of Thieves, one past the four suits C otherwise takes; the cases place
// {JOKER, 0} and {JOKER, 1}, the two jokers of its 54-card deck.
constexpr int JOKER = 4;

// Test table over Played: it deals the game by number, answers every dialog as cancelled and turns
// all sound samples on, so tests can check both the layout and the sample a move played.
struct Table : Played {
    explicit Table(int id, const std::string& number = "123456") : Played(id) {
        // A dialog the game opens during a test is answered at once as cancelled instead of
        // waiting for input.
        app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
        // Every sample is switched on, so app.sound.played records each play and lastSound can
        // tell "autodrop" from "drop".
        for (auto& [name, on] : app.options.sound_samples) on = true;
        // A fixed deal number, "123456" unless given, so the dealt cards are the same on every run
        // and the fixed-card checks repeat.
        deal(number);
    }
    Game& g() { return *game; }
    // at() throws on an index past the game's rows instead of reading outside the list.
    Stack& row(int i) { return *game->s.rows.at(static_cast<size_t>(i)); }
    // With no argument this is the first foundation, which is the only one in most of these games.
    Stack& home(int i = 0) { return *game->s.foundations.at(static_cast<size_t>(i)); }
    TalonStack& talon() { return *game->s.talon; }
    // Every card to the talon, face down.
    void clear() {
        // The talon is skipped by the inner condition, so only the other stacks are emptied and
        // the talon ends up holding the whole deck.
        for (Stack* s : game->allstacks) {
            while (s != game->s.talon && !s->cards.empty()) {
                AbstractCard* c = s->removeCard();
                // Cards are turned face down as they join the talon, so a later deal turns them up
                // as usual.
                c->showBack();
                talon().addCard(c);
            }
        }
    }
    std::string text(const std::unique_ptr<CanvasText>& t) { return t ? app.table.info(*t)->text : "<none>"; }
    // Empty when nothing has played yet; otherwise the name of the most recent sample.
    std::string lastSound() const { return app.sound.played.empty() ? "" : app.sound.played.back().name; }
};

// One expected registration, compared field by field with the GameInfo that registerGolfGames
// produces.
struct Registration {
    int id;
    const char* name;
    const char* cls;
    int type;
    int flags;
    int decks;
    int skill;
    std::vector<std::string> altnames;
    // Whether the game class declares a solver; compared with gameclass.has_solver.
    bool solver;
};

// Checks each Golf-family registration: names, class, type and flags, decks, redeals, skill,
// alternate names, solver and rules page.
TEST(GolfFamily, RegistersItsGames) {
    using namespace GI;
    const Registration table[] = {
        {36, "Golf", "Golf", GT_GOLF, 0, 1, SL_BALANCED, {"One Foundation"}, true},
        {259, "Dead King Golf", "DeadKingGolf", GT_GOLF, 0, 1, SL_BALANCED, {}, true},
        {260, "Relaxed Golf", "RelaxedGolf", GT_GOLF, GT_RELAXED, 1, SL_BALANCED, {"Putt Putt"}, true},
        {777, "Double Golf", "DoubleGolf", GT_GOLF, 0, 2, SL_BALANCED, {}, true},
        {892, "Double Putt", "DoublePutt", GT_GOLF, 0, 2, SL_BALANCED, {}, true},
        {906, "Thieves", "Thieves", GT_GOLF, 0, 1, SL_BALANCED, {}, true},
        {98, "Black Hole", "BlackHole", GT_GOLF, GT_OPEN, 1, SL_MOSTLY_SKILL, {}, true},
        {941, "Binary Star", "BinaryStar", GT_GOLF, GT_OPEN, 2, SL_MOSTLY_SKILL, {"Black Holes"}, true},
        {405, "All in a Row", "AllInARow", GT_GOLF, GT_OPEN, 1, SL_MOSTLY_SKILL, {"Quasar"}, true},
        {891, "All in a Row II", "AllInARowII", GT_GOLF, GT_OPEN, 1, SL_MOSTLY_SKILL, {}, false},
        {267, "Four Leaf Clovers", "FourLeafClovers", GT_GOLF, GT_OPEN, 1, SL_MOSTLY_SKILL, {}, false},
        {749, "Flake", "Flake", GT_GOLF, GT_OPEN | GT_ORIGINAL, 1, SL_MOSTLY_SKILL, {}, false},
        {750, "Flake (2 Decks)", "Flake2Decks", GT_GOLF, GT_OPEN | GT_ORIGINAL, 2, SL_MOSTLY_SKILL, {}, false},
        {661, "Dolphin", "Dolphin", GT_GOLF, GT_OPEN | GT_ORIGINAL, 1, SL_MOSTLY_SKILL, {}, false},
        {662, "Double Dolphin", "DoubleDolphin", GT_GOLF, GT_OPEN | GT_ORIGINAL, 2, SL_MOSTLY_SKILL, {}, false},
        {764, "Beacon", "Beacon", GT_1DECK_TYPE, GT_ORIGINAL, 1, SL_MOSTLY_SKILL, {}, false},
        {40, "Elevator", "Elevator", GT_GOLF, 0, 1, SL_BALANCED, {"Egyptian Solitaire", "Pyramid Golf"}, false},
        {281, "Escalator", "Escalator", GT_GOLF, 0, 1, SL_BALANCED, {}, false},
        {965, "King's Way", "KingsWay", GT_GOLF, 0, 2, SL_MOSTLY_LUCK, {}, false},
        {731, "Three Fir-trees", "ThreeFirTrees", GT_GOLF, 0, 2, SL_BALANCED, {}, false},
        {768, "Relaxed Three Fir-trees", "RelaxedThreeFirTrees", GT_GOLF, GT_RELAXED, 2, SL_BALANCED, {}, false},
        {733, "Napoleon Takes Moscow", "NapoleonTakesMoscow", GT_NAPOLEON, 0, 2, SL_BALANCED, {}, false},
        {734, "Napoleon Leaves Moscow", "NapoleonLeavesMoscow", GT_NAPOLEON, 0, 2, SL_BALANCED,
         {"Napoleon at Friedland"}, false},
        {880, "Carcassonne", "Carcassonne", GT_NAPOLEON, GT_OPEN, 2, SL_BALANCED, {}, false},
        {432, "Robert", "Robert", GT_GOLF, 0, 1, SL_LUCK, {}, false},
        {868, "Bobby", "Bobby", GT_GOLF, 0, 1, SL_LUCK, {}, false},
        {763, "Wasatch", "Wasatch", GT_GOLF, 0, 1, SL_MOSTLY_LUCK, {}, false},
        {783, "Uintah", "Uintah", GT_GOLF, 0, 1, SL_MOSTLY_LUCK, {}, false},
        {959, "Double Uintah", "DoubleUintah", GT_GOLF, 0, 2, SL_MOSTLY_LUCK, {}, false},
        {720, "Vague", "Vague", GT_1DECK_TYPE, 0, 1, SL_MOSTLY_LUCK, {}, false},
        {728, "Thirty-Two Cards", "ThirtyTwoCards", GT_2DECK_TYPE, 0, 2, SL_LUCK, {}, false},
        {812, "Sticko", "Sticko", GT_1DECK_TYPE, GT_STRIPPED, 1, SL_BALANCED, {}, false},
        {723, "Devil's Solitaire", "DevilsSolitaire", GT_2DECK_TYPE, 0, 2, SL_BALANCED, {"Banner"}, false},
        {709, "Waterfall", "Waterfall", GT_2DECK_TYPE, GT_ORIGINAL, 2, SL_MOSTLY_SKILL, {}, false},
        {551, "Diamond Mine", "DiamondMine", GT_1DECK_TYPE, 0, 1, SL_BALANCED, {}, false},
    };
    // A fresh manager holding only this family, so the count of its games must equal the table's
    // rows.
    GameManager gm;
    registerGolfGames(gm);
    // A game that is registered but missing from the table fails here, even though the loop below
    // only looks up the listed ids.
    EXPECT_EQ(gm.getAllGames().size(), std::size(table));
    for (const Registration& r : table) {
        const GameInfo* gi = gm.get(r.id);
        ASSERT_NE(gi, nullptr) << r.id;
        EXPECT_EQ(gi->name, r.name);
        EXPECT_EQ(gi->gameclass.name, r.cls);
        EXPECT_EQ(gi->si.game_type, r.type) << r.name;
        // GT_POPULAR is masked off, so the table fixes every other flag without tracking which
        // games are marked popular.
        EXPECT_EQ(gi->si.game_flags & ~GT_POPULAR, r.flags) << r.name;
        EXPECT_EQ(gi->decks, r.decks) << r.name;
        // Redeals by id: King's Way gets 1; the two Napoleons, Robert, Bobby and Devil's Solitaire
        // get 2; Wasatch and both Uintahs are unlimited; every other game gets 0.
        const int redeals = r.id == 965                                            ? 1
                            : r.id == 733 || r.id == 734 || r.id == 432 || r.id == 868 || r.id == 723 ? 2
                            : r.id == 763 || r.id == 783 || r.id == 959             ? UNLIMITED_REDEALS
                                                                                    : 0;
        EXPECT_EQ(gi->redeals, redeals) << r.name;
        EXPECT_EQ(gi->skill_level, r.skill) << r.name;
        EXPECT_EQ(gi->altnames, r.altnames) << r.name;
        EXPECT_EQ(gi->gameclass.has_solver, r.solver) << r.name;
        // Each game must also have a rules page, found by the shared helper.
        EXPECT_TRUE(gamestest::hasRulesPage(*gi)) << "no rules page for " << r.name;
    }
    // Sticko plays a stripped deck of 32 cards.
    EXPECT_EQ(gm.get(812)->ncards, 32);
    const GameInfo& thieves = *gm.get(906);
    // Thieves adds two jokers to one deck, 54 cards, and sits in the joker-deck subcategory.
    EXPECT_EQ(thieves.ncards, 54);
    EXPECT_EQ(thieves.subcategory, GI::GS_JOKER_DECK);
}

// For Golf and Double Golf: row ids come first, then the talon and the waste, and the waste is the
// only foundation.
TEST(Golf, ColumnsComeFirstAndTheWasteIsTheOnlyFoundation) {
    for (int id : {36, 777}) {
        Table t(id);
        Game& g = t.g();
        // Golf lays out 7 columns and Double Golf 9.
        const size_t columns = id == 36 ? 7 : 9;
        ASSERT_EQ(g.s.rows.size(), columns);
        for (size_t i = 0; i < columns; ++i) {
            // Rows take ids 0 to columns-1, which is why the talon's id equals the column count
            // and the waste's id is one higher.
            EXPECT_EQ(g.s.rows[i]->id, static_cast<int>(i));
            EXPECT_NE(dynamic_cast<Golf_RowStack*>(g.s.rows[i]), nullptr);
        }
        EXPECT_EQ(g.s.talon->id, static_cast<int>(columns));
        EXPECT_EQ(g.s.waste->id, static_cast<int>(columns) + 1);
        // The foundations list holds exactly the waste, so moves to "a foundation" all go to the
        // waste.
        EXPECT_EQ(g.s.foundations, StackList{g.s.waste});
        // Only the columns drop cards, and only the waste is open.
        EXPECT_EQ(g.sg.dropstacks, g.s.rows);
        EXPECT_EQ(g.sg.openstacks, StackList{g.s.waste});
        // One round: the talon is never redealt.
        EXPECT_EQ(g.s.talon->max_rounds, 1);
        // No pile highlighting in Golf.
        EXPECT_TRUE(g.getHighlightPilesStacks().empty());
        // The spread waste of every card of the game fits the table.
        EXPECT_LE(g.s.waste->x + 52 * g.gameinfo.decks * g.s.waste->CARD_XOFFSET[0], g.width);
    }
}

// One waste rule: the waste's top card, the card offered from column 0, and whether the waste
// should take it. Ranks count from 0, so {HEART, 6} is the 7 of Hearts.
struct WasteCase {
    int game;
    C top;
    C offered;
    bool accepted;
};

// For each case, checks that the waste takes a card one rank above or below its top. Golf and
// Double Golf never wrap King and Ace, Relaxed Golf and Double Putt do, Dead King Golf takes
// nothing on a King, and a joker goes with any card.
TEST(Golf, TheWastePlaysOneRankUpOrDownAsEachGameWraps) {
    const WasteCase cases[] = {
        {36, {HEART, 6}, {CLUB, 5}, true},       // a 6 on a 7
        {36, {HEART, 6}, {SPADE, 7}, true},      // an 8 on a 7
        {36, {HEART, 6}, {HEART, 8}, false},
        {36, {HEART, 6}, {DIAMOND, 6}, false},
        {36, {HEART, KING}, {CLUB, ACE}, false},
        {36, {HEART, ACE}, {CLUB, KING}, false},
        {777, {HEART, KING}, {CLUB, ACE}, false},
        {777, {HEART, ACE}, {CLUB, KING}, false},
        {260, {HEART, KING}, {CLUB, ACE}, true},
        {260, {HEART, ACE}, {CLUB, KING}, true},
        {892, {HEART, KING}, {CLUB, ACE}, true},
        {892, {HEART, ACE}, {CLUB, KING}, true},
        {36, {HEART, KING}, {CLUB, QUEEN}, true},
        {259, {HEART, KING}, {CLUB, QUEEN}, false},  // nothing on a King
        {259, {HEART, QUEEN}, {CLUB, KING}, true},
        {906, {JOKER, 0}, {CLUB, 4}, true},      // a joker takes anything
        {906, {HEART, 4}, {JOKER, 1}, true},     // and goes on anything
        {906, {HEART, 4}, {CLUB, 9}, false},
    };
    // Each case deals a fresh table, so cards placed by an earlier case cannot change this one.
    for (const WasteCase& c : cases) {
        Table t(c.game);
        // The case's top card becomes the waste's top card.
        t.place(*t.g().s.waste, {c.top});
        t.place(t.row(0), {c.offered});
        // The offered card, now on top of column 0, is the single card the waste is asked to take.
        AbstractCard* card = t.row(0).cards.back();
        // Suits and ranks print as numbers, with ranks counted from 0.
        EXPECT_EQ(t.g().s.waste->acceptsCards(&t.row(0), {card}), c.accepted)
            << "game " << c.game << ": " << c.offered.suit << "/" << c.offered.rank << " on " << c.top.suit << "/"
            << c.top.rank;
    }
}

// Checks the waste in Golf only ever receives: it takes no card from itself, lets none be moved
// off, and drops nothing onto the columns.
TEST(Golf, TheWasteTakesNothingFromItselfAndGivesNothingBack) {
    Table t(36);
    Stack& waste = *t.g().s.waste;
    // Two cards, so the top card has another card under it.
    t.place(waste, {{HEART, 6}, {CLUB, 7}});
    const CardList top{waste.cards.back()};
    // The top card is a rank neighbour of the card below it, so only the source keeps the waste
    // from taking it.
    EXPECT_FALSE(waste.acceptsCards(&waste, top));
    EXPECT_FALSE(waste.canMoveCards(top));
    // No row is offered as a drop target for the waste's top card.
    EXPECT_EQ(waste.canDropCards(t.g().s.rows).first, nullptr);
}

// Checks a click sends a column's playable card to the waste while autoPlay, with autodrop on,
// moves nothing.
TEST(Golf, AClickPlaysAColumnButAutomaticPlayNeverDoes) {
    Table t(36);
    Game& g = t.g();
    // Autodrop is on, so if the move is refused, the game's own rule refused it.
    t.app.options.autodrop = true;
    t.place(*g.s.waste, {{HEART, 6}});
    // A black 8 on column 2 fits the waste's red 7.
    t.place(t.row(2), {{SPADE, 7}});
    // Automatic play may turn cards but has nothing to drop.
    EXPECT_EQ(g.getAutoStacks().flip, g.s.rows);
    EXPECT_TRUE(g.getAutoStacks().drop.empty());
    // autoPlay does nothing and no move is recorded: moves.index stays 0 and the 8 stays on its
    // column.
    g.autoPlay();
    EXPECT_EQ(g.moves.index, 0);
    EXPECT_EQ(t.row(2).cards.back(), t.card(SPADE, 7));

    // A default event is enough for the handlers under test.
    const Event click;
    // The handler returns 1 when the click played a card.
    EXPECT_EQ(t.row(2).clickHandler(&click), 1);
    EXPECT_EQ(g.s.waste->cards.back(), t.card(SPADE, 7));
    // A click-play sounds as "autodrop", while the drag below sounds as "drop".
    EXPECT_EQ(t.lastSound(), "autodrop");
    // The click counts as one recorded move.
    EXPECT_EQ(g.moves.index, 1);
    // A drag to the waste is an ordinary drop.
    t.place(t.row(3), {{DIAMOND, 6}});
    // A 7 of Diamonds onto the 8 on the waste.
    t.row(3).playMoveMove(1, *g.s.waste);
    EXPECT_EQ(t.lastSound(), "drop");
}

// Checks that emptying the last column wins the game while the talon still has cards, and that the
// finished game deals no more.
TEST(Golf, ClearingTheLastColumnWinsAndTheTalonStopsDealing) {
    Table t(36);
    Game& g = t.g();
    // Clear first, so the one card placed on column 5 is the only column card left.
    t.clear();
    t.place(*g.s.waste, {{HEART, 6}});
    t.place(t.row(5), {{SPADE, 7}});
    // The talon still has cards, so the win below comes from the columns alone.
    ASSERT_GT(t.talon().cards.size(), 0u);
    EXPECT_TRUE(g.canDealCards());
    const Event click;
    // Plays the 8 onto the 7, emptying the last column.
    t.row(5).clickHandler(&click);
    EXPECT_TRUE(g.isGameWon());
    EXPECT_TRUE(g.finished);
    EXPECT_GT(t.talon().cards.size(), 0u);
    // Both the talon and the game refuse to deal once the game is finished.
    EXPECT_FALSE(t.talon().canDealCards());
    EXPECT_FALSE(g.canDealCards());
    // dealCards reports zero cards dealt.
    EXPECT_EQ(g.dealCards(), 0);
}

// One hint case: cards placed on columns 1, 4 and 6 before the hints are asked for, and the column
// the first hint should play from.
struct HintCase {
    std::vector<C> column1;
    std::vector<C> column4;
    std::vector<C> column6;  // a card no waste card yet takes
    int best;                // the column hinted first
};

// Checks the hint order: a column whose next card can also be played ranks first; with equal
// follow-ups, the column further right ranks first.
TEST(Golf, TheHintPrefersFollowUpsThenTheColumnFurtherRight) {
    // The waste shows a 7; column 1 offers an 8 and column 4 a 6.
    const HintCase cases[] = {
        {{{CLUB, 1}, {SPADE, 7}}, {{DIAMOND, 1}, {CLUB, 5}}, {}, 4},
        {{{DIAMOND, 8}, {SPADE, 7}}, {{DIAMOND, 1}, {CLUB, 5}}, {}, 1},  // its own 9 follows the 8
        {{{CLUB, 1}, {SPADE, 7}}, {{DIAMOND, 1}, {CLUB, 5}}, {{HEART, 8}}, 1},  // another column's 9 follows
        {{{DIAMOND, 8}, {SPADE, 7}}, {{DIAMOND, 4}, {CLUB, 5}}, {}, 4},  // one follow-up each
    };
    // Worked case 1: column 1 shows an 8 over a 2 and column 4 a 6 over a 2. Neither has a
    // follow-up, so column 4, the one further right, is hinted first.
    for (const HintCase& c : cases) {
        Table t(36);
        Game& g = t.g();
        t.clear();
        // {HEART, 6} is a 7, so both an 8 and a 6 fit.
        t.place(*g.s.waste, {{HEART, 6}});
        t.place(t.row(1), c.column1);
        t.place(t.row(4), c.column4);
        t.place(t.row(6), c.column6);
        // Exactly two hints are expected, one for each column whose top card fits the waste;
        // column 6 only shows a card that could follow later.
        const auto hints = g.getHints(1);
        ASSERT_NE(hints, nullptr);
        ASSERT_EQ(hints->size(), 2u);
        // In the last case, column 1's 9 follows its 8 and column 4's 5 follows its 6, which makes
        // it a tie, so column 4 comes first again.
        EXPECT_EQ(hints->front().from_stack, &t.row(c.best));
        EXPECT_EQ(hints->front().to_stack, g.s.waste);
        EXPECT_EQ(hints->front().ncards, 1);
    }
}

// Checks highlighting follows each game's waste rule: no King–Ace match in Golf, a match in
// Relaxed Golf, and in Dead King Golf nothing goes on a King.
TEST(Golf, DeadKingGolfHighlightsNothingFromAKing) {
    Table golf(36), relaxed(260), dead(259);
    // Both cards are passed with row 0 as their stack; only the two cards' ranks decide each
    // result below.
    const auto match = [](Table& t, C a, C b) {
        const Stack& s = t.row(0);
        return t.g().shallHighlightMatch(s, *t.card(a.suit, a.rank), s, *t.card(b.suit, b.rank));
    };
    EXPECT_TRUE(match(golf, {HEART, 6}, {CLUB, 7}));
    EXPECT_FALSE(match(golf, {HEART, KING}, {CLUB, ACE}));
    EXPECT_TRUE(match(relaxed, {HEART, KING}, {CLUB, ACE}));
    EXPECT_TRUE(match(golf, {HEART, KING}, {CLUB, QUEEN}));
    EXPECT_FALSE(match(dead, {HEART, KING}, {CLUB, QUEEN}));
    EXPECT_TRUE(match(dead, {HEART, QUEEN}, {CLUB, KING}));
}

// ------------------------------------------------------------ Black Hole

TEST(BlackHole, EveryDealPutsTheAceOfSpadesOnTheFoundation) {
    // Several deal numbers, one of them very long, show the Ace of Spades reaches the foundation
    // in every deal.
    for (const char* number : {"1", "7", "31999", "98765432101234567"}) {
        Table t(98, number);
        ASSERT_EQ(t.home().cards.size(), 1u) << number;
        EXPECT_EQ(t.home().cards[0], t.card(SPADE, ACE)) << number;
        // Black Hole lays out 17 fans.
        EXPECT_EQ(t.g().s.rows.size(), 17u);
    }
    // Tries every other card on the Ace of Spades: only a 2 (rank 1) or a King (wrapping round) is
    // a neighbour.
    Table t(98);
    for (int suit : {CLUB, SPADE, HEART, DIAMOND}) {
        for (int rank = 0; rank <= KING; ++rank) {
            if (suit == SPADE && rank == ACE) continue;
            // Each card placed becomes row 0's top card and is the one offered.
            t.place(t.row(0), {{suit, rank}});
            EXPECT_EQ(t.home().acceptsCards(&t.row(0), {t.row(0).cards.back()}), rank == 1 || rank == KING)
                << suit << "/" << rank;
        }
    }
}

// Checks Binary Star's two foundations start with fixed cards of the first deck, and each takes
// the neighbours of its own top card.
TEST(BinaryStar, TwoFoundationsOfTwoDecksStartWithTheirOwnCards) {
    for (const char* number : {"7", "123456"}) {
        Table t(941, number);
        ASSERT_EQ(t.g().s.foundations.size(), 2u);
        ASSERT_EQ(t.home(0).cards.size(), 1u);
        ASSERT_EQ(t.home(1).cards.size(), 1u);
        // Card ids are fixed by the deck; the comments name the cards they stand for.
        EXPECT_EQ(t.home(0).cards[0]->id, 13);  // the first deck's Ace of Spades
        EXPECT_EQ(t.home(1).cards[0]->id, 38);  // and King of Hearts
        // Each foundation may grow to 104 cards, the whole of both decks.
        EXPECT_EQ(t.home(0).cap.max_cards, 104);
        EXPECT_EQ(t.home(1).cap.max_cards, 104);
    }
    Table t(941);
    Stack& fan = t.row(0);
    // A 2 fits only the Ace, and then a Queen fits only the King.
    t.place(fan, {{CLUB, 1}});
    EXPECT_TRUE(t.home(0).acceptsCards(&fan, {fan.cards.back()}));
    EXPECT_FALSE(t.home(1).acceptsCards(&fan, {fan.cards.back()}));
    t.place(fan, {{CLUB, QUEEN}});
    EXPECT_FALSE(t.home(0).acceptsCards(&fan, {fan.cards.back()}));
    EXPECT_TRUE(t.home(1).acceptsCards(&fan, {fan.cards.back()}));
}

// Checks a single click plays a fan's card in Black Hole, while in Binary Star only a double click
// plays it.
TEST(BlackHole, AClickPlaysAFanInBlackHoleButOnlyADoubleClickInBinaryStar) {
    const Event click;
    Table hole(98);
    // A 2 of Diamonds fits the Ace of Spades on the foundation.
    hole.place(hole.row(3), {{DIAMOND, 1}});
    EXPECT_EQ(hole.row(3).clickHandler(&click), 1);
    EXPECT_EQ(hole.home().cards.back(), hole.card(DIAMOND, 1));
    EXPECT_EQ(hole.lastSound(), "autodrop");

    Table star(941);
    star.place(star.row(3), {{DIAMOND, 1}});
    const AbstractCard* two = star.row(3).cards.back();
    // In Binary Star a click returns 0 and leaves the card where it was.
    EXPECT_EQ(star.row(3).clickHandler(&click), 0);
    EXPECT_EQ(star.row(3).cards.back(), two);
    // A double click plays the 2 onto the first foundation's Ace.
    EXPECT_EQ(star.row(3).doubleclickHandler(&click), 1);
    EXPECT_EQ(star.home(0).cards.back(), two);
}

// Checks that in Black Hole, Binary Star and All in a Row, autoPlay makes no move, even with a
// playable card and automatic options on.
TEST(BlackHole, NothingMovesByAutomaticPlay) {
    for (int id : {98, 941, 405}) {
        Table t(id);
        t.app.options.autodrop = true;
        t.app.options.autofaceup = true;
        // A card that fits whatever the foundation holds.
        if (!t.home().cards.empty()) {
            const AbstractCard* top = t.home().cards.back();
            // Example: on the Ace of Spades (rank 0) it places a Club of rank 1, a 2; (rank + 1) %
            // 13 turns a King into an Ace. All in a Row's empty foundation skips this step, since
            // any card starts it.
            t.place(t.row(0), {{top->suit == CLUB ? SPADE : CLUB, (top->rank + 1) % 13}});
        }
        // A drop is confirmed possible first, so moves.index staying 0 shows the game declined it.
        ASSERT_NE(t.row(0).canDropCards(t.g().s.foundations).first, nullptr) << id;
        t.g().autoPlay();
        EXPECT_EQ(t.g().moves.index, 0) << id;
    }
}

// Checks All in a Row's deal: 13 columns, the thirteenth ending in the Ace of Spades, and an empty
// foundation any card may start.
TEST(AllInARow, TheThirteenthColumnEndsWithTheAceOfSpadesAndAnyCardStarts) {
    for (const char* number : {"1", "7", "31999", "98765432101234567"}) {
        Table t(405, number);
        ASSERT_EQ(t.g().s.rows.size(), 13u);
        EXPECT_EQ(t.row(12).cards.back(), t.card(SPADE, ACE)) << number;
        // The foundation starts empty, unlike Black Hole's, so the top card of each column checked
        // below is accepted.
        EXPECT_TRUE(t.home().cards.empty());
    }
    Table t(405);
    for (int r : {0, 5, 12}) {
        const AbstractCard* top = t.row(r).cards.back();
        EXPECT_TRUE(t.home().acceptsCards(&t.row(r), {t.row(r).cards.back()})) << top->suit << "/" << top->rank;
    }
}

// Checks All in a Row II's foundation only takes the reserve's whole run, and playing the run
// records a move.
TEST(AllInARowII, TheFoundationTakesOnlyTheReservesWholeRun) {
    Table t(891);
    Game& g = t.g();
    // at() because the game's first reserve is required here.
    Stack& reserve = *g.s.reserves.at(0);
    // A click on a column plays its top card to the empty reserve; one card
    // there cannot go home.
    const Event click;
    AbstractCard* top = t.row(0).cards.back();
    EXPECT_EQ(t.row(0).clickHandler(&click), 1);
    EXPECT_EQ(reserve.cards, CardList{top});
    // A single card on the reserve is not yet a run the foundation takes.
    EXPECT_FALSE(t.home().acceptsCards(&reserve, reserve.cards));

    t.clear();
    // The same three cards as a run on a column are refused, since they must come from the
    // reserve.
    t.place(t.row(1), {{CLUB, 4}, {DIAMOND, 5}, {HEART, 6}});
    EXPECT_FALSE(t.home().acceptsCards(&t.row(1), t.row(1).cards));
    t.place(reserve, {{CLUB, 4}, {DIAMOND, 5}, {HEART, 6}});
    const CardList run = reserve.cards;
    // Part of the reserve's run, without its bottom card, is refused too.
    EXPECT_FALSE(t.home().acceptsCards(&reserve, CardList(run.begin() + 1, run.end())));
    EXPECT_TRUE(t.home().acceptsCards(&reserve, run));
    reserve.playMoveMove(3, t.home());
    // Two moves: the click that filled the reserve earlier and this play of three cards.
    EXPECT_EQ(g.moves.index, 2);
    EXPECT_EQ(t.home().cards, run);
    EXPECT_TRUE(reserve.cards.empty());
}

TEST(AllInARowII, ARunOnTheReserveIsNeverStuck) {
    Table t(891);
    Game& g = t.g();
    Stack& reserve = *g.s.reserves.at(0);
    // Every card home but those on the reserve: no column is left to play.
    t.clear();
    // Every card is moved face up to the foundation, so no column has a card left and only what is
    // placed on the reserve remains in play.
    while (!t.talon().cards.empty()) {
        AbstractCard* c = t.talon().removeCard();
        c->showFace();
        t.home().addCard(c);
    }
    t.place(reserve, {{CLUB, 4}});
    EXPECT_FALSE(g.getStuck());
    t.place(reserve, {{DIAMOND, 5}});
    EXPECT_TRUE(g.getStuck());
}

// Checks BlackHole_Foundation stacks added with only a suit cap: without a start card they take
// only an Ace, and with max_move 1 and min_cards 1 they give back all but one card.
TEST(BlackHoleFoundation, WithTheDefaultsStartsWithAnAceAndMayGiveBackAllButOne) {
    Table t(98);
    Game& g = t.g();
    // The added stack has no card yet, so it shows the class's own default rules.
    auto& plain = g.addStack<BlackHole_Foundation>(9000, 9000, {.suit = ANY_SUIT});
    t.place(t.row(0), {{CLUB, 1}});
    EXPECT_FALSE(plain.acceptsCards(&t.row(0), {t.row(0).cards.back()}));
    t.place(t.row(0), {{CLUB, ACE}});
    EXPECT_TRUE(plain.acceptsCards(&t.row(0), {t.row(0).cards.back()}));
    // place takes the card from where it lies, so the Club Ace leaves row 0 for the new stack.
    t.place(plain, {{CLUB, ACE}});
    t.place(t.row(0), {{HEART, KING}});
    EXPECT_FALSE(plain.acceptsCards(&t.row(0), {t.row(0).cards.back()}));  // mod 8192: no wrap

    // A second stack that lets one card at a time be moved off but never its last card.
    auto& giving = g.addStack<BlackHole_Foundation>(9500, 9500, {.suit = ANY_SUIT, .max_move = 1, .min_cards = 1});
    t.place(giving, {{DIAMOND, ACE}, {DIAMOND, 1}});
    EXPECT_TRUE(giving.canMoveCards({giving.cards.back()}));
    // Moving the 2 to row 0 leaves giving with its Ace alone, and min_cards 1 then keeps that Ace.
    t.place(t.row(0), {{DIAMOND, 1}});
    EXPECT_FALSE(giving.canMoveCards({giving.cards.back()}));
}

// ------------------------------------------------------------ one foundation for the whole deck

struct PileCase {
    // One target rule: the game, where the cards go, what the target holds first, the cards
    // offered, and whether they are accepted.
    int game;
    bool to_home;             // else the first column
    // Cards on the target before the offer, bottom first; empty means the target is empty after
    // the clear.
    std::vector<C> holds;
    std::vector<C> offered;   // from the second column
    bool accepted;
};

// For each case, checks whether the foundation or first column of each one-foundation game takes
// the offered card or run, covering start cards, direction, wrapping, empty columns and runs.
TEST(OneFoundationGames, WhatTheFoundationAndTheColumnsTake) {
    const PileCase cases[] = {
        {267, true, {}, {{CLUB, ACE}}, true},  // only an Ace starts
        {267, true, {}, {{CLUB, 1}}, false},
        {267, true, {{HEART, 4}}, {{CLUB, 5}}, true},
        {267, true, {{HEART, 4}}, {{CLUB, 3}}, false},  // up only
        {267, true, {{HEART, QUEEN}, {HEART, KING}}, {{CLUB, ACE}}, true},
        {267, false, {}, {{CLUB, 5}}, false},  // an emptied column stays empty
        {267, false, {{HEART, 6}}, {{CLUB, 5}}, true},
        {267, false, {{HEART, 6}}, {{CLUB, 7}}, true},
        {267, false, {{HEART, KING}}, {{CLUB, ACE}}, true},
        {267, false, {{HEART, 6}}, {{CLUB, 8}}, false},
        {749, true, {}, {{CLUB, 6}}, true},  // any card starts
        {749, true, {{HEART, 4}}, {{CLUB, 3}}, true},
        {749, true, {{HEART, 4}}, {{CLUB, 5}}, true},
        {749, true, {{HEART, 4}}, {{CLUB, 6}}, false},
        {749, true, {{HEART, KING}}, {{CLUB, ACE}}, true},
        {749, false, {}, {{CLUB, 5}}, true},  // an empty column takes any single card
        {749, false, {}, {{CLUB, 5}, {DIAMOND, 4}}, false},
        {749, false, {{HEART, ACE}}, {{CLUB, KING}}, true},
        {661, true, {}, {{CLUB, 9}}, true},
        {661, true, {{HEART, KING}}, {{CLUB, ACE}}, true},
        {661, true, {{HEART, 4}}, {{CLUB, 3}}, false},
        {661, false, {{HEART, 6}}, {{CLUB, 5}}, false},  // no building
        {764, true, {}, {{CLUB, 9}}, true},
        {764, true, {{HEART, 4}}, {{CLUB, 5}}, true},
        {764, true, {{HEART, 4}}, {{CLUB, 3}}, false},
        {764, false, {}, {{CLUB, 5}}, false},  // only the talon fills a column
        {764, false, {{HEART, 6}}, {{CLUB, 5}}, true},
        {764, false, {{HEART, 6}}, {{CLUB, 7}}, false},
        {764, false, {{HEART, ACE}}, {{CLUB, KING}}, true},  // a King on an Ace
        {764, false, {{HEART, 6}}, {{CLUB, 5}, {DIAMOND, 4}}, true},  // a run moves as one
    };
    // Each case starts from a cleared fresh deal, so only the case's cards are on the two stacks
    // involved.
    for (const PileCase& c : cases) {
        Table t(c.game);
        t.clear();
        Stack& to = c.to_home ? t.home() : t.row(0);
        t.place(to, c.holds);
        t.place(t.row(1), c.offered);
        // The whole offered pile, the top offered.size() cards of column 1, is offered together;
        // the cast gives the iterator a signed difference.
        const CardList pile(t.row(1).cards.end() - static_cast<long>(c.offered.size()), t.row(1).cards.end());
        EXPECT_EQ(to.acceptsCards(&t.row(1), pile), c.accepted)
            << "game " << c.game << (c.to_home ? " home" : " column") << ": " << c.offered[0].suit << "/"
            << c.offered[0].rank;
    }
}

// Checks that in Dolphin and Double Dolphin a column card goes to an empty cell but not onto
// another column, and a filled cell takes no more.
TEST(Dolphin, AColumnCardGoesOnlyToAFreeCellOrHomeAndACellHoldsOne) {
    for (int id : {661, 662}) {
        Table t(id);
        Game& g = t.g();
        // Four cells in Dolphin and five in Double Dolphin.
        ASSERT_EQ(g.s.reserves.size(), id == 661 ? 4u : 5u);
        Stack& cell = *g.s.reserves[0];
        const CardList top{t.row(0).cards.back()};
        EXPECT_TRUE(cell.acceptsCards(&t.row(0), top));
        EXPECT_FALSE(t.row(1).acceptsCards(&t.row(0), top));
        t.row(0).playMoveMove(1, cell);
        // After one card is played there, the cell refuses another.
        EXPECT_FALSE(cell.acceptsCards(&t.row(1), {t.row(1).cards.back()}));
        // The single foundation may hold every card of the game.
        EXPECT_EQ(t.home().cap.max_cards, 52 * g.gameinfo.decks);
    }
}

// Checks Beacon refills an emptied column from the talon within the same move, undoes both
// together, and leaves the column empty once the talon is used up.
TEST(Beacon, AnEmptiedColumnTakesTheTalonsNextCardInTheSameMove) {
    Table t(764);
    Game& g = t.g();
    t.clear();
    t.place(t.home(), {{HEART, 4}});
    t.place(t.row(2), {{CLUB, 5}});
    // The talon's top card is the one expected on the emptied column.
    AbstractCard* next = t.talon().cards.back();
    const size_t talon = t.talon().cards.size();
    // Column 2's only card, a 6, goes onto the foundation's 5.
    t.row(2).playMoveMove(1, t.home());
    // The refill is part of the one recorded move, not a move of its own.
    EXPECT_EQ(g.moves.index, 1);
    ASSERT_EQ(t.row(2).cards, CardList{next});
    EXPECT_TRUE(next->face_up);
    EXPECT_EQ(t.talon().cards.size(), talon - 1);
    // One undo brings back both the 6 and the talon's card.
    g.undo();
    EXPECT_EQ(t.row(2).cards.back(), t.card(CLUB, 5));
    EXPECT_EQ(t.talon().cards.size(), talon);
    EXPECT_EQ(t.talon().cards.back(), next);

    // With the talon used up the column stays empty.
    while (!t.talon().cards.empty()) {
        AbstractCard* c = t.talon().removeCard();
        c->showFace();
        t.row(7).addCard(c);
    }
    // The 6 is on column 2 again after the undo, so this repeats the play with no talon card to
    // refill from.
    t.row(2).playMoveMove(1, t.home());
    EXPECT_TRUE(t.row(2).cards.empty());
}

// Checks clicking Beacon's talon neither deals nor records a move.
TEST(Beacon, AClickOnTheTalonDealsNothing) {
    Table t(764);
    Game& g = t.g();
    // The deal leaves 20 cards in the talon.
    ASSERT_EQ(t.talon().cards.size(), 20u);
    EXPECT_FALSE(g.canDealCards());
    const Event click;
    t.talon().clickHandler(&click);
    EXPECT_EQ(g.moves.index, 0);
    EXPECT_EQ(t.talon().cards.size(), 20u);
}

// Checks Flake's hints: the best hint scores 93000, every foundation drop is listed, each scoring
// 90000, and the move to the empty column comes last with 0.
TEST(Flake, TheHintOffersAMoveToAnEmptyColumnLastAndEveryDropAlike) {
    Table t(749);
    Game& g = t.g();
    t.clear();
    t.place(t.home(), {{HEART, 4}});
    // Foundation top is a 5: the 4 of Clubs (rank 3) fits going down and the 6 of Diamonds on row
    // 1 going up, so two columns drop.
    t.place(t.row(0), {{CLUB, 9}, {CLUB, 3}});      // drops
    t.place(t.row(1), {{SPADE, 8}, {DIAMOND, 5}});  // drops
    t.place(t.row(2), {{DIAMOND, 9}});
    t.place(t.row(3), {{HEART, 8}});
    t.place(t.row(4), {{SPADE, QUEEN}});
    // Row 5 is empty.
    const auto first = g.getHints(1);
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->empty());
    // The score of the best hint when only one hint is asked for.
    EXPECT_EQ(first->front().score, 93000);
    // Every hint, not only the first drop found (scores rounded down to tens of thousands).
    const auto hints = g.getHints(0);
    ASSERT_NE(hints, nullptr);
    ASSERT_FALSE(hints->empty());
    int drops = 0;
    // Only hints going to the foundation are counted here.
    for (const Hint& h : *hints) {
        if (h.to_stack == &t.home()) {
            EXPECT_EQ(h.score, 90000);
            ++drops;
        }
    }
    EXPECT_EQ(drops, 2);
    // The move to the empty column 5 is the last of all hints.
    EXPECT_EQ(hints->back().to_stack, &t.row(5));
    EXPECT_EQ(hints->back().score, 0);
}

// Runs only when disabled tests are asked for; prints demo win rates for the one-foundation games.
TEST(OneFoundationGames, DISABLED_DemoWinRates) { gamestest::printDemoWinRates("267 749 750 661 662 764"); }

// ------------------------------------------------------------ Elevator and King's Way

TEST(Elevator, OnlyUncoveredCellsPlayAndTheApexComesLast) {
    // Checks Elevator's and Escalator's 28-cell pyramid: each cell is blocked by the cells resting
    // on it, and which cards start face up.
    for (int id : {40, 281}) {
        Table t(id);
        Game& g = t.g();
        ASSERT_EQ(g.s.rows.size(), 28u);
        for (int i = 0; i < 28; ++i) {
            EXPECT_EQ(t.row(i).id, i);
            // The last seven cells, 21 to 27, are the bottom row and start uncovered; every higher
            // cell is blocked.
            EXPECT_EQ(t.row(i).basicIsBlocked(), i < 21) << id << " cell " << i;
            // Escalator deals every card face up; Elevator shows only the bottom row.
            EXPECT_EQ(t.row(i).cards.back()->face_up, id == 281 || i >= 21) << id << " cell " << i;
        }
        // Cell 4 (the middle of the third row) rests on cells 7, 8 of the
        // next row, 11 to 13, 16 to 19 and 22 to 26.
        t.clear();
        t.place(t.row(4), {{CLUB, 5}});
        // Each cell in the list alone, holding a card, blocks cell 4; the table is cleared between
        // tries, so one cell is tested at a time.
        for (int below : {7, 8, 12, 17, 22, 26}) {
            t.place(t.row(below), {{HEART, 3}});
            EXPECT_TRUE(t.row(4).basicIsBlocked()) << below;
            t.clear();
            t.place(t.row(4), {{CLUB, 5}});
        }
        // Cells beside cell 4 or outside its triangle leave it free.
        for (int beside : {3, 5, 6, 9, 10, 14, 15, 20, 21, 27}) {
            t.place(t.row(beside), {{HEART, 3}});
            EXPECT_FALSE(t.row(4).basicIsBlocked()) << beside;
            t.clear();
            t.place(t.row(4), {{CLUB, 5}});
        }
        t.clear();
        t.place(t.row(0), {{CLUB, 5}});
        // Any card on the lowest row under the apex, here cell 27, keeps cell 0 blocked.
        t.place(t.row(27), {{HEART, 3}});
        EXPECT_TRUE(t.row(0).basicIsBlocked());
    }
}

// Checks Elevator's waste wraps: it takes a King on an Ace and an Ace on a King.
TEST(Elevator, AKingAndAnAceAreNeighboursOnTheWaste) {
    Table t(40);
    t.place(*t.g().s.waste, {{HEART, ACE}});
    t.place(t.row(25), {{CLUB, KING}});
    EXPECT_TRUE(t.g().s.waste->acceptsCards(&t.row(25), {t.row(25).cards.back()}));
    t.place(*t.g().s.waste, {{HEART, KING}});
    t.place(t.row(25), {{CLUB, ACE}});
    EXPECT_TRUE(t.g().s.waste->acceptsCards(&t.row(25), {t.row(25).cards.back()}));
}

// Checks King's Way deals eight columns of six with a King at the bottom and the card above it
// face down, and is won only when all eight are reduced to their Kings.
TEST(KingsWay, TheKingsHeadTheColumnsAndAreAllThatIsLeftAtTheEnd) {
    Table t(965);
    Game& g = t.g();
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(t.row(i).cards.size(), 6u);
        EXPECT_EQ(t.row(i).cards[0]->rank, KING);
        EXPECT_FALSE(t.row(i).cards[1]->face_up);
    }
    EXPECT_FALSE(g.isGameWon());
    // Each column in turn is stripped to its King; the game stays unwon until the eighth is
    // stripped.
    for (int i = 0; i < 8; ++i) {
        while (t.row(i).cards.size() > 1) t.talon().addCard(t.row(i).removeCard());
        if (i < 7) {
            EXPECT_FALSE(g.isGameWon());
        }
    }
    EXPECT_TRUE(g.isGameWon());
}

// One waste rule for King's Way: the waste's top card, the card offered from column 3, and whether
// the waste takes it.
struct AlternateCase {
    C top;
    C offered;
    bool accepted;
};

// For each case, checks the King's Way waste builds up or down by alternate colour, never wraps,
// and never takes a King.
TEST(KingsWay, TheWasteBuildsUpOrDownByAlternateColourAndNeverTakesAKing) {
    const AlternateCase cases[] = {
        {{CLUB, 5}, {HEART, 6}, true},   // a red 7 on a black 6
        {{SPADE, 7}, {DIAMOND, 6}, true},  // or a black 8
        {{HEART, 5}, {DIAMOND, 6}, false},  // never on a red one
        {{CLUB, 5}, {HEART, 8}, false},
        {{CLUB, QUEEN}, {HEART, KING}, false},
        {{CLUB, ACE}, {HEART, KING}, false},  // no wrap
    };
    // Each case deals a fresh table, so the waste's top card is only the one the case places.
    for (const AlternateCase& c : cases) {
        Table t(965);
        t.place(*t.g().s.waste, {c.top});
        t.place(t.row(3), {c.offered});
        EXPECT_EQ(t.g().s.waste->acceptsCards(&t.row(3), {t.row(3).cards.back()}), c.accepted)
            << c.offered.suit << "/" << c.offered.rank << " on " << c.top.suit << "/" << c.top.rank;
    }
}

// Checks a right click sets an Ace on the waste aside to the reserve and turns the next talon
// card, all in one undoable move, and that no other card goes aside.
TEST(KingsWay, AnAceGoesAsideAndTheTalonTurnsTheNextCardInOneMove) {
    Table t(965);
    Game& g = t.g();
    Stack& waste = *g.s.waste;
    Stack& reserve = *g.s.reserves.at(0);
    t.place(waste, {{CLUB, ACE}});
    AbstractCard* next = t.talon().cards.back();
    const size_t talon = t.talon().cards.size();
    const Event click;
    // Returns 1 when the Ace went aside.
    EXPECT_EQ(waste.rightclickHandler(&click), 1);
    EXPECT_EQ(reserve.cards, CardList{t.card(CLUB, ACE)});
    EXPECT_EQ(waste.cards.back(), next);
    EXPECT_EQ(t.talon().cards.size(), talon - 1);
    // The Ace going aside and the card turned from the talon count as a single move.
    EXPECT_EQ(g.moves.index, 1);
    // Undo puts the Ace back on the waste and the turned card back on the talon.
    g.undo();
    EXPECT_TRUE(reserve.cards.empty());
    EXPECT_EQ(waste.cards.back(), t.card(CLUB, ACE));
    EXPECT_EQ(t.talon().cards.back(), next);
    // Only an Ace goes aside, and only from the waste.
    t.place(waste, {{CLUB, 4}});
    // A right click on a 5 returns 0: nothing goes aside.
    EXPECT_EQ(waste.rightclickHandler(&click), 0);
    t.place(t.row(0), {{HEART, ACE}});
    // The reserve refuses an Ace from a column.
    EXPECT_FALSE(reserve.acceptsCards(&t.row(0), {t.row(0).cards.back()}));
}

// Checks that once Aces are set aside, a deal with an empty talon turns the waste's bottom cards
// into a new talon for round 2, undoably.
TEST(KingsWay, OnceTheAcesSetAsideTurnTheWastesBottomIntoANewTalon) {
    Table t(965);
    Game& g = t.g();
    Stack& waste = *g.s.waste;
    Stack& reserve = *g.s.reserves.at(0);
    t.clear();
    // Everything left in the talon goes to the columns, out of the way.
    while (!t.talon().cards.empty()) {
        AbstractCard* c = t.talon().removeCard();
        c->showFace();
        t.row(0).addCard(c);
    }
    // Three Aces set aside.
    t.place(reserve, {{CLUB, ACE}, {HEART, ACE}, {SPADE, ACE}});
    // Five Clubs from 3 to 7 on the waste, bottom first.
    t.place(waste, {{CLUB, 2}, {CLUB, 3}, {CLUB, 4}, {CLUB, 5}, {CLUB, 6}});
    const CardList before = waste.cards;
    ASSERT_TRUE(g.canDealCards());
    EXPECT_GT(g.dealCards(), 0);
    // The third card from the bottom is dealt first; the two below it stay.
    EXPECT_EQ(t.talon().cards, (CardList{before[0], before[1]}));
    EXPECT_FALSE(t.talon().cards.back()->face_up);
    // Example: before is [3, 4, 5, 6, 7]. The 3 and 4 become the talon, the 5 is dealt onto the 6
    // and 7 still on the waste, giving [6, 7, 5].
    EXPECT_EQ(waste.cards, (CardList{before[3], before[4], before[2]}));
    EXPECT_EQ(reserve.cards.size(), 3u);
    // The rebuilt talon starts round 2; undo returns to round 1 and the waste as it was.
    EXPECT_EQ(t.talon().round, 2);
    g.undo();
    EXPECT_EQ(waste.cards, before);
    EXPECT_EQ(t.talon().round, 1);
    // Redo restores round 2 for the check that follows.
    g.redo();
    // In the second round an empty talon is done.
    while (!t.talon().cards.empty()) g.dealCards();
    EXPECT_FALSE(g.canDealCards());
}

TEST(Elevator, DISABLED_DemoWinRates) { gamestest::printDemoWinRates("40 281 965"); }

// ------------------------------------------------------------ the fir trees

TEST(FirTree, OnlyTheBottomCellIsFreeAndAPairFreesTheCellAbove) {
    // Checks the fir-tree cells of Three Fir-trees, Napoleon Takes Moscow and Carcassonne: only
    // the bottom cell starts free, and a cell above is freed only when both cells under it are
    // empty.
    for (int id : {731, 733, 880}) {
        Table t(id);
        Game& g = t.g();
        // Three Fir-trees keeps its cells among 48 rows; the other two games keep them as
        // reserves.
        const StackList& cells = g.s.rows.size() == 48 ? g.s.rows : g.s.reserves;
        ASSERT_GE(cells.size(), 16u);
        // Of the first 16 cells only cell 15 starts free.
        for (int i = 0; i < 16; ++i) EXPECT_EQ(cells[static_cast<size_t>(i)]->basicIsBlocked(), i != 15) << id << " " << i;
        const auto empty = [&](int i) {
            Stack& c = *cells[static_cast<size_t>(i)];
            while (!c.cards.empty()) g.s.talon->addCard(c.removeCard());
        };
        // Emptying cell 15 frees cells 13 and 14, while cell 12 is still held by them.
        empty(15);
        EXPECT_FALSE(cells[13]->basicIsBlocked());
        EXPECT_FALSE(cells[14]->basicIsBlocked());
        EXPECT_TRUE(cells[12]->basicIsBlocked());
        empty(13);
        EXPECT_TRUE(cells[12]->basicIsBlocked());  // one cell of the pair is not enough
        empty(14);
        EXPECT_FALSE(cells[12]->basicIsBlocked());
        EXPECT_TRUE(cells[11]->basicIsBlocked());
    }
}

// Checks that Three Fir-trees and its relaxed version only differ on the wrap: only the relaxed
// one puts a King on an Ace and an Ace on a King, and both take a Queen on a King.
TEST(ThreeFirTrees, AnAceAndAKingAreNeighboursOnlyInTheRelaxedGame) {
    for (int id : {731, 768}) {
        Table t(id);
        t.place(*t.g().s.waste, {{HEART, ACE}});
        t.place(t.row(15), {{CLUB, KING}});
        EXPECT_EQ(t.g().s.waste->acceptsCards(&t.row(15), {t.row(15).cards.back()}), id == 768);
        t.place(*t.g().s.waste, {{HEART, KING}});
        t.place(t.row(15), {{CLUB, ACE}});
        EXPECT_EQ(t.g().s.waste->acceptsCards(&t.row(15), {t.row(15).cards.back()}), id == 768);
        t.place(t.row(15), {{CLUB, QUEEN}});
        EXPECT_TRUE(t.g().s.waste->acceptsCards(&t.row(15), {t.row(15).cards.back()}));
    }
}

// Checks that in both Napoleon games an empty column takes only a King, and only Napoleon Leaves
// Moscow moves a run between columns.
TEST(NapoleonTakesMoscow, ColumnsTakeAKingWhenEmptyAndMoveSinglesOrRuns) {
    for (int id : {733, 734}) {
        Table t(id);
        Game& g = t.g();
        t.clear();
        t.place(t.row(1), {{CLUB, KING}});
        // Row 0 is empty after the clear, so this is the empty-column rule.
        EXPECT_TRUE(t.row(0).acceptsCards(&t.row(1), {t.row(1).cards.back()}));
        t.place(t.row(1), {{CLUB, QUEEN}});
        EXPECT_FALSE(t.row(0).acceptsCards(&t.row(1), {t.row(1).cards.back()}));
        t.place(t.row(2), {{HEART, 9}, {HEART, 8}});
        const CardList run = t.row(2).cards;
        // A single card moves in both games.
        EXPECT_EQ(t.row(2).canMoveCards(run), id == 734) << id;
        EXPECT_TRUE(t.row(2).canMoveCards({run.back()}));
        // Three rounds, the round shown by the talon.
        EXPECT_EQ(g.s.talon->max_rounds, 3);
        // Foundations 1 and 2 hold Clubs and Spades.
        EXPECT_EQ(g.s.foundations[1]->cap.suit, CLUB);
        EXPECT_EQ(g.s.foundations[2]->cap.suit, SPADE);
    }
}

// Checks Carcassonne's deal: the first deck starts the eight foundations, nothing left on the rows
// fits them, no move is recorded and the talon is empty.
TEST(Carcassonne, TheDealStartsTheFoundationsAndLeavesNothingThatFits) {
    for (const char* number : {"1", "7", "123456"}) {
        Table t(880, number);
        Game& g = t.g();
        for (int i = 0; i < 8; ++i) {
            const Stack& f = *g.s.foundations[static_cast<size_t>(i)];
            ASSERT_FALSE(f.cards.empty());
            // Foundations 0 to 3 start with an Ace and 4 to 7 with a King, suit i % 4, always from
            // deck 0.
            EXPECT_EQ(f.cards[0]->rank, i < 4 ? ACE : KING) << number << " " << i;
            EXPECT_EQ(f.cards[0]->suit, i % 4);
            EXPECT_EQ(f.cards[0]->deck, 0);
        }
        for (Stack* r : g.s.rows) {
            // An empty row has no card to drop; a non-empty one must not fit any foundation.
            EXPECT_EQ(r->cards.empty() ? nullptr : r->canDropCards(g.s.foundations).first, nullptr) << number;
            if (!r->cards.empty()) {
                // A row's bottom card is an Ace or a King of the second deck.
                EXPECT_EQ(r->cards[0]->deck, 1);
                EXPECT_TRUE(r->cards[0]->rank == ACE || r->cards[0]->rank == KING);
            }
        }
        EXPECT_EQ(g.moves.index, 0);
        EXPECT_TRUE(g.s.talon->cards.empty());
    }
    // A descending foundation that has lost its King takes only a King of its suit.
    Table t(880);
    // Foundation 4 is the first descending one; its suit is that of i % 4 = 0, the one its
    // starting King had.
    Stack& down = *t.g().s.foundations[4];
    t.clear();
    t.place(t.row(0), {{CLUB, QUEEN}});
    // Cleared, so it has lost its King: a Queen is refused, a King of another suit too, and only
    // the King of Clubs is accepted.
    EXPECT_FALSE(down.acceptsCards(&t.row(0), {t.row(0).cards.back()}));
    t.place(t.row(0), {{SPADE, KING}});
    EXPECT_FALSE(down.acceptsCards(&t.row(0), {t.row(0).cards.back()}));
    t.place(t.row(0), {{CLUB, KING}});
    EXPECT_TRUE(down.acceptsCards(&t.row(0), {t.row(0).cards.back()}));
}

TEST(FirTree, DISABLED_DemoWinRates) { gamestest::printDemoWinRates("731 768 733 734 880"); }

// ------------------------------------------------------------ Robert and Uintah

TEST(Robert, TheFoundationsTakeNeighboursAndUintahsOnlyOfTheirColour) {
    // For each case, checks Robert's foundation takes any rank neighbour with wrapping, Bobby's
    // starts with any card, and Uintah's takes only neighbours of the same colour.
    const PileCase cases[] = {
        {432, true, {{HEART, KING}}, {{CLUB, QUEEN}}, true},
        {432, true, {{HEART, KING}}, {{SPADE, 1}}, false},
        {432, true, {{HEART, KING}}, {{SPADE, ACE}}, true},
        {432, true, {{HEART, ACE}}, {{SPADE, KING}}, true},
        {432, true, {{HEART, 5}}, {{HEART, 7}}, false},
        {868, true, {}, {{DIAMOND, 8}}, true},  // any card starts
        {783, true, {{HEART, 5}}, {{DIAMOND, 6}}, true},
        {783, true, {{HEART, 5}}, {{HEART, 4}}, true},
        {783, true, {{HEART, 5}}, {{CLUB, 6}}, false},  // never a black card on a red one
        {783, true, {{SPADE, KING}}, {{CLUB, ACE}}, true},
    };
    for (const PileCase& c : cases) {
        Table t(c.game);
        // Placed on a fresh deal; a case that needs an empty foundation clears the table instead.
        t.place(t.home(), c.holds);
        if (c.holds.empty()) t.clear();
        // The offered card comes from the waste, the top card of which is asked about.
        t.place(*t.g().s.waste, c.offered);
        Stack& waste = *t.g().s.waste;
        EXPECT_EQ(t.home().acceptsCards(&waste, {waste.cards.back()}), c.accepted)
            << "game " << c.game << ": " << c.offered[0].suit << "/" << c.offered[0].rank;
    }
}

// Checks Bobby starts one of its foundations, and Uintah and Double Uintah start every foundation
// with a card of its own suit.
TEST(Robert, TheDealStartsTheFoundations) {
    Table bobby(868);
    EXPECT_EQ(bobby.home(0).cards.size(), 1u);
    EXPECT_TRUE(bobby.home(1).cards.empty());
    for (const char* number : {"1", "7", "31999", "98765432101234567"}) {
        // Double Uintah's eight foundations take each suit twice in turn.
        Table uintah(783, number), twice(959, number);
        const int suits[] = {CLUB, SPADE, HEART, DIAMOND};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(uintah.home(i).cards.at(0)->suit, suits[i]) << number;
        for (int i = 0; i < 8; ++i) EXPECT_EQ(twice.home(i).cards.at(0)->suit, suits[i / 2]) << number;
    }
}

// Checks Robert's talon turns over twice, ending in round 3, while Wasatch keeps dealing without
// end.
TEST(Robert, ThreeRoundsForRobertAndNoEndForWasatch) {
    for (int id : {432, 763}) {
        Table t(id);
        Game& g = t.g();
        int turns = 0;
        // The 200-deal bound ends Wasatch's unlimited redeals; a deal made with an empty talon
        // counts as a turn.
        for (int i = 0; i < 200 && g.canDealCards(); ++i) {
            if (t.talon().cards.empty()) ++turns;
            g.dealCards();
        }
        if (id == 432) {
            // Robert's two redeals give two turns and round 3, after which canDealCards is false.
            EXPECT_EQ(turns, 2);
            EXPECT_EQ(t.talon().round, 3);
        } else {
            EXPECT_TRUE(g.canDealCards());
            EXPECT_GT(turns, 3);
        }
    }
}

// Checks that of the three cards Wasatch deals to the waste, only the top one may be moved.
TEST(Robert, OfAThreeCardDealOnlyTheTopCardPlays) {
    Table t(763);
    Stack& waste = *t.g().s.waste;
    ASSERT_EQ(waste.cards.size(), 3u);
    EXPECT_FALSE(waste.canMoveCards(CardList(waste.cards.end() - 2, waste.cards.end())));
    EXPECT_TRUE(waste.canMoveCards({waste.cards.back()}));
}

TEST(Robert, DISABLED_DemoWinRates) { gamestest::printDemoWinRates("432 868 763 783 959"); }

// ------------------------------------------------------------ Vague to Diamond Mine

TEST(Vague, AFoundationByRankOrByOwnRuleTakesWhatItShould) {
    // For each case, checks the foundation or first column of Vague, Thirty-Two Cards, Sticko,
    // Waterfall and Diamond Mine takes the card it should, by rank or by the game's own rule.
    const PileCase cases[] = {
        {720, true, {}, {{CLUB, 8}}, true},  // any rank starts its suit
        {720, true, {{CLUB, KING}}, {{CLUB, ACE}}, true},
        {720, true, {{CLUB, 4}}, {{CLUB, 6}}, false},
        {728, true, {}, {{CLUB, 8}}, false},
        {728, true, {}, {{CLUB, ACE}}, true},
        {812, true, {{HEART, 8}}, {{HEART, 9}}, true},     // on a Heart 9: the Heart 10
        {812, true, {{HEART, 8}}, {{DIAMOND, 7}}, true},   // the Diamond 8
        {812, true, {{HEART, 8}}, {{SPADE, 8}}, true},     // a black 9
        {812, true, {{HEART, 8}}, {{HEART, 7}}, false},    // not the Heart 8
        {812, true, {{HEART, 8}}, {{SPADE, 9}}, false},    // nor the Spade 10
        {812, true, {{HEART, ACE}}, {{HEART, 6}}, true},   // a 7 follows an Ace
        {709, true, {}, {{CLUB, ACE}}, true},
        {709, true, {}, {{SPADE, ACE}}, false},
        {709, true, {{CLUB, QUEEN}, {CLUB, KING}}, {{SPADE, ACE}}, true},
        {709, true, {{CLUB, QUEEN}, {CLUB, KING}}, {{HEART, ACE}}, false},
        {709, true, {{DIAMOND, QUEEN}, {DIAMOND, KING}}, {{CLUB, ACE}}, true},
        {551, false, {{CLUB, 8}}, {{DIAMOND, 7}}, false},  // no Diamond on a column
        {551, false, {{DIAMOND, 8}}, {{CLUB, 7}}, false},  // nothing on a Diamond
        {551, false, {{CLUB, 8}}, {{SPADE, 7}}, true},
    };
    // A cleared fresh deal per case; only column 1's top card is offered.
    for (const PileCase& c : cases) {
        Table t(c.game);
        t.clear();
        Stack& to = c.to_home ? t.home() : t.row(0);
        t.place(to, c.holds);
        t.place(t.row(1), c.offered);
        EXPECT_EQ(to.acceptsCards(&t.row(1), {t.row(1).cards.back()}), c.accepted)
            << "game " << c.game << ": " << c.offered[0].suit << "/" << c.offered[0].rank;
    }
}

// Checks that in Vague a cell emptied by a drop takes the face-up top card of the talon within the
// same move, that clicking the talon deals nothing, and that no card moves by automatic play.
TEST(Vague, AnEmptiedCellTakesTheTalonsNextCardUntilItRunsOut) {
    Table t(720);
    Game& g = t.g();
    AbstractCard* next = t.talon().cards.back();
    EXPECT_TRUE(next->face_up);
    const CardList top{t.row(0).cards.back()};
    // The first foundation that takes row 0's top card, asserted to exist.
    Stack* home = t.row(0).canDropCards(g.s.foundations).first;
    ASSERT_NE(home, nullptr);
    t.row(0).playMoveMove(1, *home);
    EXPECT_EQ(t.row(0).cards, CardList{next});
    EXPECT_EQ(g.moves.index, 1);
    // Dealing is refused; the talon only refills emptied cells.
    EXPECT_FALSE(g.canDealCards());
    const Event click;
    t.talon().clickHandler(&click);
    // The click on the talon recorded no move.
    EXPECT_EQ(g.moves.index, 1);
    // No card moves by automatic play.
    EXPECT_TRUE(g.getAutoStacks().drop.empty());
}

// Checks Devil's Solitaire: the foundation's run starts one rank above the reserve's top card and
// its text names the rank needed, and a completed run moves aside, taking the reserve's top card,
// undoably.
TEST(DevilsSolitaire, TheReserveStartsEachRunAndACompletedRunGoesAside) {
    Table t(723);
    // With autodrop off, a card only moves when the test moves it.
    t.app.options.autodrop = false;
    Game& g = t.g();
    Stack& run = t.home(0);
    Stack& done = t.home(1);
    Stack& reserve = *g.s.reserves.at(0);
    // The deal puts 8 cards on the reserve.
    ASSERT_EQ(reserve.cards.size(), 8u);
    t.clear();
    // Reserve top is the 5 of Hearts, so the run must start with a 6: a 5 is refused and the 6 of
    // Spades fits.
    t.place(reserve, {{SPADE, 2}, {HEART, 4}});  // a 5 on top
    t.place(t.row(0), {{SPADE, 4}});
    EXPECT_FALSE(run.acceptsCards(&t.row(0), {t.row(0).cards.back()}));
    t.place(t.row(0), {{SPADE, 5}});
    EXPECT_TRUE(run.acceptsCards(&t.row(0), {t.row(0).cards.back()}));
    g.updateText();
    ASSERT_NE(run.texts.misc, nullptr);
    EXPECT_EQ(t.text(run.texts.misc), "6");
    // 6 to 3 on the run, then the 4 from a column: the reserve's 5 closes it.
    std::vector<C> eleven;
    // Ranks (5 + i) % 13 for i 0 to 10 give 6 up to King, then Ace, 2 and 3, alternating Clubs and
    // Diamonds.
    for (int i = 0; i < 11; ++i) eleven.push_back({i % 2 ? DIAMOND : CLUB, (5 + i) % 13});
    t.place(run, eleven);
    // Rank 16 % 13 = 3, the 4 of Hearts.
    t.place(t.row(1), {{HEART, (5 + 11) % 13}});
    const int before = g.moves.index;
    t.row(1).playMoveMove(1, run);
    EXPECT_TRUE(run.cards.empty());
    // 11 cards, the 4 and the reserve's 5 make the 13 cards moved aside; the reserve's top is then
    // the 3 of Spades, so the text asks for a 4.
    EXPECT_EQ(done.cards.size(), 13u);
    EXPECT_EQ(reserve.cards.size(), 1u);
    EXPECT_EQ(t.text(run.texts.misc), "4");
    while (g.moves.index > before) g.undo();
    // Back to 11 cards on the run and the reserve with both of its cards.
    EXPECT_EQ(run.cards.size(), 11u);
    EXPECT_EQ(reserve.cards.size(), 2u);
}

// Checks Waterfall's text names the suit the foundation needs next: Clubs, Spades after a Club
// King, and Clubs again after a Diamond King.
TEST(Waterfall, TheTextNamesTheSuitTheFoundationNeeds) {
    Table t(709);
    Game& g = t.g();
    t.clear();
    g.updateText();
    ASSERT_NE(t.home().texts.misc, nullptr);
    EXPECT_EQ(t.text(t.home().texts.misc), "Club");
    t.place(t.home(), {{CLUB, KING}});
    g.updateText();
    EXPECT_EQ(t.text(t.home().texts.misc), "Spade");
    t.place(t.home(), {{DIAMOND, KING}});
    g.updateText();
    EXPECT_EQ(t.text(t.home().texts.misc), "Club");
}

// Checks Diamond Mine is won when the Diamonds are home and each other suit lies sorted on one
// column, and not once a column mixes suits.
TEST(DiamondMine, WonOnlyWithSortedSuitsAndTheDiamondsHome) {
    Table t(551);
    Game& g = t.g();
    t.clear();
    std::vector<C> diamonds;
    for (int r = 0; r <= KING; ++r) diamonds.push_back({DIAMOND, r});
    t.place(t.home(), diamonds);
    for (int suit : {CLUB, SPADE, HEART}) {
        std::vector<C> column;
        // Each column, King down to Ace, goes on the row whose index is the suit's value.
        for (int r = KING; r >= 0; --r) column.push_back({suit, r});
        t.place(t.row(suit), column);
    }
    EXPECT_TRUE(g.isGameWon());
    // A mixed run is not sorted.
    t.place(t.row(5), {{CLUB, ACE}});
    t.place(t.row(0), {{SPADE, ACE}});
    EXPECT_FALSE(g.isGameWon());
}

TEST(Vague, DISABLED_DemoWinRates) { gamestest::printDemoWinRates("720 728 812 723 709 551"); }

// ------------------------------------------------------------ the solver

struct SolverSetting {
    // The solver settings of one game: the game name first, then the flags that come after the
    // iteration bound.
    int game;
    std::vector<std::string> args;  // what follows the iteration bound
};

// Checks the arguments each solver-backed game hands to the nadir solver, that the other games
// have no solver, and how Golf writes its board.
TEST(GolfFamily, EachGameHandsTheSolverItsOwnSettings) {
    const SolverSetting table[] = {
        {36, {"golf", "--queens-on-kings"}},  {777, {"golf", "--queens-on-kings"}},
        {906, {"golf", "--queens-on-kings"}}, {259, {"golf"}},
        {260, {"golf", "--wrap-ranks"}},      {892, {"golf", "--wrap-ranks"}},
        {98, {"black_hole"}},                 {941, {"binary_star"}},
        {405, {"all_in_a_row"}},
    };
    for (const SolverSetting& c : table) {
        Table t(c.game);
        ASSERT_TRUE(t.g().getSolverClass()) << c.game;
        const auto adapter = t.g().getSolverClass()(t.g(), nullptr);
        // An iteration bound of 77 shows up as "--max-iters 77" in the arguments.
        adapter->config({.max_iters = 77});
        // Every game's arguments are laid out as --game, the name, --rank-reach-prune and the
        // bound, followed by the game's own flags.
        std::vector<std::string> expected{"--game", c.args[0], "--rank-reach-prune", "--max-iters", "77"};
        expected.insert(expected.end(), c.args.begin() + 1, c.args.end());
        EXPECT_EQ(dynamic_cast<Nadir_Hint&>(*adapter).solverArguments(), expected) << c.game;
    }
    // All in a Row II has no solver.
    EXPECT_FALSE(Table(891).g().getSolverClass());
    // Elevator's covering is not on the solver's board.
    for (int id : {40, 281, 965, 731, 768}) EXPECT_FALSE(Table(id).g().getSolverClass()) << id;
    // Golf keeps the ranks as they are: the waste's card is written as dealt.
    Table golf(36);
    const auto adapter = golf.g().getSolverClass()(golf.g(), nullptr);
    const AbstractCard& top = *golf.g().s.waste->cards.back();
    // The board's foundation line is the waste's top card, written with card2str1.
    EXPECT_NE(adapter->calcBoardString().find("Foundations: " + adapter->card2str1(top) + "\n"), std::string::npos);
    // The Ace of Hearts is written "AH".
    EXPECT_EQ(adapter->card2str1(*golf.card(HEART, ACE)), "AH");
}

// A game id and deal number the real solver is expected to solve.
struct SolvedDeal {
    int game;
    const char* number;
};

TEST(GolfFamily, TheRealSolversSolutionsWinTheDeals) {
    // Held for the whole test while the deals below run the real solver.
    solvertest::BuiltSolvers built;
    const SolvedDeal deals[] = {{36, "2"}, {36, "4"}, {259, "5"}, {260, "1"}, {98, "2"}, {98, "3"},
                                {941, "2"}, {405, "3"}};
    for (const SolvedDeal& d : deals) {
        Table t(d.game, d.number);
        Game& g = t.g();
        std::shared_ptr<Base_Solver_Hint> adapter = g.getSolverClass()(g, nullptr);
        // An iteration bound of 200000 for each deal.
        adapter->config({.max_iters = 200000});
        adapter->computeHints();
        // Every listed deal must be reported "solved".
        ASSERT_EQ(adapter->solver_state, "solved") << d.game << " #" << d.number;
        // Turning up the next talon card counts as a step of its own.
        const size_t moves = adapter->hints.size();
        // Replay plays the solution on the table and counts its steps, which is at least the
        // number of hints; the game must then be won.
        EXPECT_GE(solvertest::replay(g, adapter), static_cast<int>(moves)) << d.game << " #" << d.number;
        EXPECT_TRUE(g.isGameWon()) << d.game << " #" << d.number;
    }
}

// Checks that in Thieves the solver refuses to run while a joker is the waste's top card, and runs
// once the jokers are buried.
TEST(Thieves, TheSolverIsNotAskedWhileAJokerIsInPlay) {
    solvertest::BuiltSolvers built;
    Table t(906, "2");
    Game& g = t.g();
    const auto adapter = g.getSolverClass()(g, nullptr);
    // A joker on top of the waste makes computeHints throw SolverError.
    t.place(*g.s.waste, {{JOKER, 0}});
    EXPECT_THROW(adapter->computeHints(), SolverError);
    // Buried under a card on the waste, the jokers are out of play.
    t.place(*g.s.waste, {{JOKER, 1}, {HEART, 6}});
    adapter->computeHints();
    // The solver ran and set a state.
    EXPECT_FALSE(adapter->solver_state.empty());
}

}  // namespace
}  // namespace test_golf
}  // namespace tavro
