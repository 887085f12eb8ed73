// The Numerica family on the headless front end: registrations, the hint's
// parking scores, what each kind of pile takes, the deals, the talons and
// the games' own state, and the demonstration's win rates (a disabled test,
// run by hand).
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "engine/hint/hint.h"
#include "games/numerica.h"
#include "games_test_util.h"

namespace tavro {

// Declared here so the registration and rules-page helpers can run it.
void registerNumericaGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

// Every card of the stack back to the talon, face down.
void backToTalon(Bare& b, Stack& s) {
    // Cards are removed from the top one at a time and turned face down, so they reach the talon
    // in reverse order. The AnnoDomini tests use this to clear the waste after each probe, so no
    // probe card is left lying there.
    while (!s.cards.empty()) {
        AbstractCard* c = s.removeCard();
        c->showBack();
        b.talon().addCard(c);
    }
}

TEST(NumericaFamily, RegistersItsGames) {
    using namespace GI;
    constexpr int B = SL_BALANCED, MS = SL_MOSTLY_SKILL;
    // The last value in each row is 1 for Puss in the Corner, whose one redeal is tested below.
    // Numerica and Toad are the only entries that list other names.
    gamestest::expectRegistrations(
        registerNumericaGames,
        {
            {257, "Numerica", "Numerica", GT_NUMERICA, 1, B, {"Sir Tommy", "Old Patience", "Try Again"}, 0},
            {171, "Lady Betty", "LadyBetty", GT_NUMERICA, 1, B, {}, 0},
            {355, "Frog", "Frog", GT_NUMERICA, 2, B, {}, 0},
            {356, "Fly", "Fly", GT_NUMERICA, 2, B, {}, 0},
            {357, "Gnat", "Gnat", GT_NUMERICA, 1, B, {}, 0},
            {378, "Gloaming", "Gloaming", GT_NUMERICA | GT_OPEN | GT_ORIGINAL, 1, MS, {}, 0},
            {379, "Chamberlain", "Chamberlain", GT_NUMERICA | GT_OPEN | GT_ORIGINAL, 1, MS, {}, 0},
            {402, "Toad", "Toad", GT_NUMERICA, 2, B, {"Toad in the Hole"}, 0},
            {430, "Puss in the Corner", "PussInTheCorner", GT_NUMERICA, 1, B, {}, 1},
            {435, "Shifting", "Shifting", GT_NUMERICA, 1, B, {}, 0},
            {472, "Strategerie", "Strategerie", GT_NUMERICA, 1, MS, {}, 0},
            {558, "Numerica (2 Decks)", "Numerica2Decks", GT_NUMERICA, 2, B, {}, 0},
            {589, "Last Chance", "LastChance", GT_NUMERICA, 1, B, {}, 0},
            {599, "Assembly", "Assembly", GT_NUMERICA, 1, B, {}, 0},
            {600, "Anno Domini", "AnnoDomini", GT_NUMERICA, 1, B, {}, 2},
            {613, "Fanny", "Fanny", GT_NUMERICA, 2, B, {}, 0},
            {641, "Circle Nine", "CircleNine", GT_NUMERICA, 1, B, {}, 0},
            {643, "Measure", "Measure", GT_NUMERICA | GT_ORIGINAL, 1, MS, {}, 0},
            {644, "Double Measure", "DoubleMeasure", GT_NUMERICA | GT_ORIGINAL, 2, MS, {}, 0},
            {754, "Amphibian", "Amphibian", GT_NUMERICA | GT_ORIGINAL, 2, MS, {}, 0},
            {760, "Aglet", "Aglet", GT_1DECK_TYPE | GT_OPEN | GT_ORIGINAL, 1, MS, {}, 0},
            {836, "Ladybug", "Ladybug", GT_1DECK_TYPE, 1, B, {}, VARIABLE_REDEALS},
            {899, "Housefly", "Housefly", GT_NUMERICA, 1, B, {}, 0},
            {931, "The Bogey", "TheBogey", GT_1DECK_TYPE, 1, B, {}, UNLIMITED_REDEALS},
            {958, "Ninety-One", "NinetyOne", GT_1DECK_TYPE, 1, MS, {}, 0},
        },
        gamestest::kTableFlags, true);
    // Numerica is the only game whose built-in registration is also checked for GT_CONTRIB.
    EXPECT_TRUE(gamestest::builtinGames().get(257)->si.game_flags & GT_CONTRIB);
}

TEST(NumericaFamily, EveryGameHasItsRulesPage) { gamestest::expectRulesPages({registerNumericaGames}); }

// The score of parking the waste's card on a pile.
TEST(NumericaHint, ScoresWhereTheWasteCardIsParked) {
    struct Case {
        const char* what;
        C waste;
        std::vector<C> row;
        int score;
    };
    // Ranks count from zero, so {CLUB, 4} is a 5. The expected scores are written as sums so their
    // parts stay visible: the Queen scores 1000 below the King on an empty pile, and on a 5 in a
    // pile of three the score is 10000 plus the top's rank minus the pile's length. An Ace scores
    // the same on an empty pile as on a King.
    const std::vector<Case> cases{
        {"a Queen onto an empty pile", {HEART, QUEEN}, {}, 30000 - 1000},
        {"a King onto an empty pile", {HEART, KING}, {}, 30000},
        {"an Ace onto an empty pile", {HEART, ACE}, {}, 18000},
        {"a Queen onto a King", {HEART, QUEEN}, {{CLUB, KING}}, 30000 - 1000},
        {"a Queen onto a Queen", {HEART, QUEEN}, {{CLUB, QUEEN}}, 20000},
        {"a Queen onto a 5 in a pile of 3", {HEART, QUEEN}, {{CLUB, 9}, {CLUB, 8}, {CLUB, 4}}, 10000 + 4 - 3},
        {"an Ace onto a King", {HEART, ACE}, {{CLUB, KING}}, 18000},
    };
    // Each case starts from a fresh undealt table and only fills the waste and row 0. The static
    // _computeScore is called directly, without going through the hint.
    for (const Case& c : cases) {
        Bare b(257);
        b.place(b.waste(), {c.waste});
        b.place(b.row(0), c.row);
        EXPECT_EQ(Numerica_Hint::_computeScore(b.waste(), b.row(0)), c.score) << c.what;
    }
    // The hint proposes the best pile first: the King onto the empty pile.
    Bare b(257);
    // Rows 0 and 1 hold cards, so row 2 is the first empty pile. By the scores above, the King
    // onto an empty pile outranks the King onto a card.
    b.place(b.waste(), {{HEART, KING}});
    b.place(b.row(0), {{CLUB, 4}});
    b.place(b.row(1), {{CLUB, 5}});
    const auto hints = b.g().getHints(1);
    ASSERT_TRUE(hints && !hints->empty());
    EXPECT_EQ(hints->front().to_stack, &b.row(2));
}

// What a pile takes, by game: from the waste, from another pile, from a
// foundation.
TEST(NumericaFamily, WhatThePilesTake) {
    enum From { WASTE, ROW, FOUNDATION, RESERVE };
    struct Case {
        const char* what;
        int id;
        std::vector<C> row;  // row 0
        From from;
        C card;
        bool takes;
    };
    // A case's row field fills row 0, and its card goes on top of the source pile chosen by from.
    const std::vector<Case> cases{
        {"Numerica: any waste card onto any pile", 257, {{CLUB, 2}}, WASTE, {HEART, KING}, true},
        {"Numerica: an empty pile from the waste", 257, {}, WASTE, {HEART, 5}, true},
        {"Numerica: never from another pile", 257, {}, ROW, {HEART, 5}, false},
        {"Numerica: never from a foundation", 257, {}, FOUNDATION, {HEART, ACE}, false},
        {"Last Chance: an empty pile from another pile", 589, {}, ROW, {HEART, 5}, true},
        {"Last Chance: an empty pile from the reserve", 589, {}, RESERVE, {HEART, 5}, true},
        {"Last Chance: an empty pile from a foundation", 589, {}, FOUNDATION, {HEART, ACE}, true},
        {"Last Chance: a pile with cards not from another pile", 589, {{CLUB, 9}}, ROW, {HEART, 5}, false},
        {"Last Chance: a pile with cards from the waste", 589, {{CLUB, 9}}, WASTE, {HEART, 5}, true},
        {"Shifting: a 7 onto an 8 of another suit", 435, {{CLUB, 7}}, ROW, {HEART, 6}, true},
        {"Shifting: not onto a 9", 435, {{CLUB, 8}}, ROW, {HEART, 6}, false},
        {"Shifting: not onto a 7", 435, {{CLUB, 6}}, ROW, {HEART, 6}, false},
        {"Shifting: an empty pile refuses a Queen from a pile", 435, {}, ROW, {HEART, QUEEN}, false},
        {"Shifting: an empty pile takes a King from a pile", 435, {}, ROW, {HEART, KING}, true},
        {"Shifting: an empty pile takes any waste card", 435, {}, WASTE, {HEART, 3}, true},
        {"Shifting: a filled pile any waste card", 435, {{CLUB, 1}}, WASTE, {HEART, 9}, true},
        {"Shifting: a King from a foundation to an empty pile", 435, {}, FOUNDATION, {HEART, KING}, true},
        {"Assembly: a 4 onto any 5", 599, {{CLUB, 4}}, ROW, {HEART, 3}, true},
        {"Assembly: a 4 onto a 5 from a foundation", 599, {{CLUB, 4}}, FOUNDATION, {HEART, 3}, true},
        {"Assembly: not onto a 6", 599, {{CLUB, 5}}, WASTE, {HEART, 3}, false},
        {"Assembly: an empty pile only from the waste", 599, {}, ROW, {HEART, 3}, false},
        {"Assembly: an empty pile from the waste", 599, {}, WASTE, {HEART, 3}, true},
    };
    for (const Case& c : cases) {
        Bare b(c.id);
        b.place(b.row(0), c.row);
        // ROW takes the card from row 1 and FOUNDATION from foundation 0, so neither source is the
        // row under test.
        Stack& from = c.from == WASTE ? b.waste() : c.from == ROW ? b.row(1) : c.from == RESERVE ? b.reserve() : b.foundation(0);
        // A foundation source first gets the run from the Ace up to just below the card, in its
        // suit, so the card sits on a proper foundation. For {HEART, 3}, ranks 0, 1 and 2 are
        // placed first.
        if (c.from == FOUNDATION) {
            std::vector<C> run;
            for (int r = ACE; r < c.card.rank; ++r) run.push_back({c.card.suit, r});
            b.place(from, run);
        }
        b.place(from, {c.card});
        // Only the source's top card is offered, as a one-card sequence.
        EXPECT_EQ(b.row(0).acceptsCards(&from, {from.cards.back()}), c.takes) << c.what;
    }
}

TEST(Numerica, TheTalonWaitsUntilTheWasteCardIsPlayed) {
    Dealt d(257);
    ASSERT_EQ(d.waste().cards.size(), 1u);
    const std::size_t talon = d.talon().cards.size();
    // While the waste holds its card, the talon refuses to deal: dealCards returns 0 and the talon
    // keeps every card.
    EXPECT_FALSE(d.talon().canDealCards());
    EXPECT_EQ(d.g().dealCards(), 0);
    EXPECT_EQ(d.talon().cards.size(), talon);
    // Played to a pile, the next card is turned at once.
    d.waste().playMoveMove(1, d.row(0));
    EXPECT_EQ(d.waste().cards.size(), 1u);
    EXPECT_EQ(d.talon().cards.size(), talon - 1);
}

TEST(Numerica, TwoDecksLayTheirFoundationsFromTheFirstPile) {
    Dealt d(558);
    ASSERT_EQ(d.g().s.foundations.size(), 8u);
    ASSERT_EQ(d.g().s.rows.size(), 6u);
    EXPECT_EQ(d.foundation(0).x, d.row(0).x);
    // The step is the distance between two neighbouring piles. Foundation 7 lies two steps beyond
    // the last of the six piles, so the table's width must reach past it by one step.
    const int step = d.row(1).x - d.row(0).x;
    EXPECT_EQ(d.foundation(7).x, d.row(0).x + 7 * step);
    EXPECT_GE(d.g().width, d.foundation(7).x + step);
    // One deck, four piles: the foundations stand over the piles.
    Dealt one(257);
    EXPECT_EQ(one.foundation(0).x, one.row(0).x);
}

TEST(LadyBetty, EachFoundationTakesItsOwnSuit) {
    // All sixteen foundation–suit pairs are tried, each on a fresh table. Only the pairs where the
    // foundation index equals the suit accept the Ace.
    for (int f = 0; f < 4; ++f)
        for (int suit = 0; suit < 4; ++suit) {
            Bare b(171);
            b.place(b.waste(), {{suit, ACE}});
            EXPECT_EQ(b.foundation(f).acceptsCards(&b.waste(), {b.waste().cards.back()}), f == suit) << f << suit;
        }
    Bare b(171);
    b.place(b.foundation(2), {{HEART, ACE}});
    // A 2 of a suit other than the Hearts on the foundation is refused.
    b.place(b.waste(), {{DIAMOND, 1}});
    EXPECT_FALSE(b.foundation(2).acceptsCards(&b.waste(), {b.waste().cards.back()}));
}

TEST(LastChance, TheReserveCardTurnsOnlyOnceTalonAndWasteAreEmpty) {
    Dealt d(589);
    // The reserve starts with one face-down card that cannot be turned yet.
    ASSERT_EQ(d.reserve().cards.size(), 1u);
    EXPECT_FALSE(d.reserve().cards.front()->face_up);
    EXPECT_FALSE(d.reserve().canFlipCard());
    // The waste empty but the talon not: still no.
    d.row(0).addCard(d.waste().removeCard());
    EXPECT_FALSE(d.reserve().canFlipCard());
    while (!d.talon().cards.empty()) d.row(1).addCard(d.talon().removeCard());
    EXPECT_TRUE(d.reserve().canFlipCard());
    // Putting one card back on the waste is enough to lock the reserve again.
    d.waste().addCard(d.row(1).removeCard());
    EXPECT_FALSE(d.reserve().canFlipCard());
}

TEST(Assembly, TheWasteGrowsWithoutLimit) {
    Dealt d(599);
    EXPECT_TRUE(d.talon().canDealCards());
    for (int i = 0; i < 10; ++i) d.g().dealCards();
    // The waste starts with one card and each of the ten deals adds one, so it holds 11 and none
    // have been taken away.
    EXPECT_EQ(d.waste().cards.size(), 11u);
}


// The year's digits as first ranks and labels; a saved game keeps its year.
TEST(AnnoDomini, TheFoundationsStartWithTheDigitsOfTheYear) {
    // The same file is overwritten by every case and by the loading checks that follow.
    const std::string file = testing::TempDir() + "/annodomini.tvo";
    struct Case {
        const char* year;
        std::vector<int> ranks;
        std::vector<std::string> labels;
    };
    // Each year digit becomes a foundation's base rank, and the digit 0 becomes a Jack. The label
    // shows the base rank as a card name: rank 2 reads "3", and rank 9 reads "10".
    const std::vector<Case> cases{
        {"2026", {2, JACK, 2, 6}, {"3", "J", "3", "7"}},
        {"1999", {1, 9, 9, 9}, {"2", "10", "10", "10"}},
    };
    for (const Case& c : cases) {
        Dealt d(600);
        // The game is saved, the year in the last saved value is replaced, and the game is
        // reloaded. The year therefore comes from the file and not from the clock.
        d.g()._saveGame(file);
        gamestest::replaceLastSavedValue(file, Value(c.year));
        std::shared_ptr<Game> loaded = d.g()._loadGame(file);
        Dealt other(600, "1");
        // The game is restored into a separately dealt game, so the base ranks and labels must
        // come from the loaded state.
        other.g().restoreGame(*loaded);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(other.foundation(i).cap.base_rank, c.ranks[static_cast<std::size_t>(i)]) << c.year << " " << i;
            EXPECT_EQ(other.text(other.foundation(i).texts.misc), c.labels[static_cast<std::size_t>(i)]) << c.year;
        }
        // A new deal takes this year again.
        other.deal("2");
        // tm_year counts years since 1900, so this gives the year as four digits. now[1] is the
        // digit that foundation 1 uses.
        const std::string now = std::to_string(1900 + [] {
            const std::time_t t = std::time(nullptr);
            std::tm local{};
            localtime_r(&t, &local);
            return local.tm_year;
        }());
        // A year whose second digit is 0 gets a Jack, the same mapping the "2026" case shows.
        EXPECT_EQ(other.foundation(1).cap.base_rank, now[1] == '0' ? JACK : now[1] - '0');
    }
    // An integer, a string with a letter and a two-digit string are each rejected with ReadError
    // when loaded.
    for (const Value& bad : {Value(12), Value("19a9"), Value("99")}) {
        Dealt d(600);
        d.g()._saveGame(file);
        gamestest::replaceLastSavedValue(file, bad);
        EXPECT_THROW(d.g()._loadGame(file), ReadError) << bad.repr();
    }
}

TEST(AnnoDomini, EachSuitStartsOneFoundationOnly) {
    Bare b(600);
    // The bases are set by hand to the ones the "2026" case produces, so the test does not depend
    // on the clock.
    for (int i = 0; i < 4; ++i) b.foundation(i).cap.base_rank = std::vector<int>{2, JACK, 2, 6}[static_cast<std::size_t>(i)];
    // The 3 of Hearts on foundation 0 makes Hearts that foundation's suit, and the checks below
    // show that no other foundation then takes Hearts.
    b.place(b.foundation(0), {{HEART, 2}});
    const auto takes = [&](int f, C c) {
        b.place(b.waste(), {c});
        const bool r = b.foundation(f).acceptsCards(&b.waste(), {b.waste().cards.back()});
        backToTalon(b, b.waste());
        return r;
    };
    EXPECT_FALSE(takes(1, {HEART, JACK})) << "Hearts started foundation 0";
    EXPECT_TRUE(takes(1, {SPADE, JACK}));
    EXPECT_FALSE(takes(3, {HEART, 6}));
    EXPECT_TRUE(takes(3, {CLUB, 6}));
    // A foundation whose base is rank 6 (a 7) refuses rank 5 even in a suit no foundation uses
    // yet.
    EXPECT_FALSE(takes(3, {CLUB, 5})) << "the rank its digit asks for";
    EXPECT_TRUE(takes(0, {HEART, 3}));
    EXPECT_FALSE(takes(0, {CLUB, 3})) << "the foundation keeps its suit";
    // Past the King to the Ace of its suit.
    backToTalon(b, b.foundation(0));
    // Foundation 0 is refilled from rank 2 up to the King, so the next card has to wrap around to
    // the Ace.
    for (int r = 2; r <= KING; ++r) b.place(b.foundation(0), {{HEART, r}});
    EXPECT_TRUE(takes(0, {HEART, ACE}));
    // In the piles, a King of the other colour goes onto an Ace.
    b.place(b.row(0), {{HEART, ACE}});
    b.place(b.row(1), {{SPADE, KING}});
    EXPECT_TRUE(b.row(0).acceptsCards(&b.row(1), {b.row(1).cards.back()}));
}

TEST(PussInTheCorner, FoundationsBuildUpByColour) {
    struct Case {
        C ace, card;
        bool takes;
    };
    // Each case puts an Ace on foundation 0 and a card on the talon. The foundation takes the next
    // rank in the same colour, so the 2 of Diamonds goes onto either red Ace but not onto the Club
    // Ace. Rank 2 on a Heart Ace skips a rank and is refused.
    const std::vector<Case> cases{
        {{HEART, ACE}, {DIAMOND, 1}, true},
        {{DIAMOND, ACE}, {DIAMOND, 1}, true},
        {{CLUB, ACE}, {DIAMOND, 1}, false},
        {{HEART, ACE}, {HEART, 2}, false},
    };
    for (const Case& c : cases) {
        Bare b(430);
        b.place(b.foundation(0), {c.ace});
        b.place(b.talon(), {c.card});
        EXPECT_EQ(b.foundation(0).acceptsCards(&b.talon(), {b.talon().cards.back()}), c.takes)
            << c.ace.suit << " " << c.card.suit << "/" << c.card.rank;
    }
    Bare b(430);
    // After the Ace of Hearts and the 2 of Diamonds, the next card must again be red, so the black
    // 3 is refused.
    b.place(b.foundation(0), {{HEART, ACE}, {DIAMOND, 1}});
    b.place(b.talon(), {{SPADE, 2}});
    EXPECT_FALSE(b.foundation(0).acceptsCards(&b.talon(), {b.talon().cards.back()}));
}

TEST(PussInTheCorner, OneRedealOnlyByClickingTheEmptyTalon) {
    Dealt d(430);
    // The four Aces are dealt in a fixed suit order: Clubs, Spades, Hearts, Diamonds.
    EXPECT_EQ(d.foundation(0).cards.front()->suit, CLUB);
    EXPECT_EQ(d.foundation(1).cards.front()->suit, SPADE);
    EXPECT_EQ(d.foundation(2).cards.front()->suit, HEART);
    EXPECT_EQ(d.foundation(3).cards.front()->suit, DIAMOND);
    EXPECT_TRUE(d.talon().cards.back()->face_up);
    // Park the whole talon on the corners, as a player would.
    int i = 0;
    while (!d.talon().cards.empty()) d.talon().playMoveMove(1, d.row(i++ % 4));
    // The whole talon was played out, yet the round count has not moved, so emptying the talon
    // does not redeal by itself.
    EXPECT_EQ(d.talon().round, 1) << "automatic play never redeals";
    const AbstractCard* first = d.row(3).cards.front();
    ASSERT_TRUE(d.talon().canDealCards());
    // The click gathers the piles back into the talon without shuffling. The bottom card of row 3,
    // the last pile filled, ends up on top and face up.
    EXPECT_GT(d.talon().clickHandler(nullptr), 0);
    EXPECT_EQ(d.talon().round, 2);
    EXPECT_EQ(d.talon().cards.back(), first) << "not shuffled: the last pile's bottom card comes first";
    EXPECT_TRUE(first->face_up);
    for (const Stack* r : d.g().s.rows) EXPECT_TRUE(r->cards.empty());
    while (!d.talon().cards.empty()) d.talon().playMoveMove(1, d.row(0));
    // After the one redeal has been used up, an empty talon can no longer deal.
    EXPECT_FALSE(d.talon().canDealCards());
    EXPECT_EQ(d.g().dealCards(), 0);
}

TEST(Frog, TheReserveGetsThirteenCardsAndTheAcesMetOnTheWayGoHome) {
    // Deal numbers of very different sizes are used, so the reserve and Ace handling does not
    // depend on one particular shuffle.
    for (const char* number : {"1", "2", "3", "31999", "123456"}) {
        Dealt d(355, number);
        const Stack& reserve = d.reserve();
        ASSERT_EQ(reserve.cards.size(), 13u) << number;
        for (const AbstractCard* c : reserve.cards) EXPECT_NE(c->rank, ACE) << number;
        std::size_t aces = 0;
        for (const Stack* f : d.g().s.foundations) {
            aces += f->cards.size();
            for (const AbstractCard* c : f->cards) EXPECT_EQ(c->rank, ACE) << number;
        }
        // The foundations fill from the first one, in the order the Aces came.
        for (std::size_t i = 0; i < aces; ++i) EXPECT_EQ(d.g().s.foundations[i]->cards.size(), 1u) << number;
        // Both decks give 104 cards. Apart from the 13 reserve cards and the Aces, one more card
        // has left the talon.
        EXPECT_EQ(d.talon().cards.size(), 104u - 13 - 1 - aces) << number;
    }
}

TEST(Frog, TheDealsOfFlyAndFanny) {
    Dealt fly(356);
    for (int f = 0; f < 8; ++f) {
        ASSERT_EQ(fly.foundation(f).cards.size(), 1u);
        EXPECT_EQ(fly.foundation(f).cards.front()->rank, ACE);
        // f / 2 puts both Aces of a suit side by side: foundations 0 and 1 hold suit 0.
        EXPECT_EQ(fly.foundation(f).cards.front()->suit, f / 2) << "both Aces of a suit side by side";
    }
    Dealt fanny(613);
    const Stack& reserve = fanny.reserve();
    ASSERT_EQ(reserve.cards.size(), 12u);
    // Only the top of Fanny's twelve reserve cards lies face up.
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(reserve.cards[i]->face_up, i == 11) << i;
    // The card under a played one waits face down to be turned.
    fanny.row(0).addCard(fanny.reserve().removeCard());
    EXPECT_FALSE(fanny.reserve().cards.back()->face_up);
    EXPECT_TRUE(fanny.reserve().canFlipCard());
}

TEST(Frog, FoundationsStartWithAnyAceAndReserveCardsGoOnlyHome) {
    Bare b(355);
    b.place(b.reserve(), {{HEART, 4}});
    b.place(b.waste(), {{SPADE, ACE}});
    // The Heart from the reserve is refused by the empty foundation 0 and by row 0. The Spade Ace
    // from the waste still starts foundation 5.
    EXPECT_FALSE(b.foundation(0).acceptsCards(&b.reserve(), {b.reserve().cards.back()}));
    EXPECT_TRUE(b.foundation(5).acceptsCards(&b.waste(), {b.waste().cards.back()}));
    EXPECT_FALSE(b.row(0).acceptsCards(&b.reserve(), {b.reserve().cards.back()}));
    // Gnat: the foundations are by suit, and a reserve card never goes onto a pile.
    Dealt g(357);
    // Gnat's foundations follow suit order, and none of its six reserve cards can go onto a pile.
    for (int f = 0; f < 4; ++f) EXPECT_EQ(g.foundation(f).cards.front()->suit, f);
    for (int r = 0; r < 6; ++r) EXPECT_FALSE(g.row(0).acceptsCards(&g.reserve(r), {g.reserve(r).cards.back()}));
    EXPECT_FALSE(g.talon().canDealCards()) << "the waste holds one card";
    Dealt h(899);
    // Housefly (899) is only checked for its six piles.
    EXPECT_EQ(h.g().s.rows.size(), 6u);
}

TEST(Gloaming, TheWholeDeckLiesFannedInTheReserves) {
    Dealt d(378);
    for (const Stack* r : d.g().s.reserves) {
        for (const AbstractCard* c : r->cards) EXPECT_TRUE(c->face_up);
        // The fanned top card of every reserve must still lie within the table's height.
        EXPECT_LE(r->getPositionFor(r->cards.back()).second + 0, d.g().height) << "18 fanned cards fit";
    }
    // The fan runs downward, so the top card lies below the reserve's own position.
    EXPECT_GT(d.reserve(0).getPositionFor(d.reserve(0).cards.back()).second, d.reserve(0).y);
    Dealt c(379);
    // Chamberlain puts 13 cards in each reserve, and its foundations take any suit.
    for (const Stack* r : c.g().s.reserves) EXPECT_EQ(r->cards.size(), 13u);
    EXPECT_EQ(c.foundation(0).cap.suit, ANY_SUIT);
}

TEST(Gloaming, PilesTakeReserveCardsOnlyAndTheHintFillsAnEmptyPileWithTheHighest) {
    Bare b(378);
    b.place(b.reserve(0), {{HEART, 4}});
    b.place(b.reserve(1), {{CLUB, KING}});
    b.place(b.row(0), {{SPADE, 9}});
    b.place(b.row(1), {{SPADE, 2}});
    // A pile takes a reserve card whether it holds cards or is empty.
    EXPECT_TRUE(b.row(0).acceptsCards(&b.reserve(0), {b.reserve(0).cards.back()}));
    EXPECT_TRUE(b.row(2).acceptsCards(&b.reserve(0), {b.reserve(0).cards.back()}));
    EXPECT_FALSE(b.row(0).acceptsCards(&b.row(1), {b.row(1).cards.back()})) << "a pile's top never moves across";
    const auto hints = b.g().getHints(1);
    ASSERT_TRUE(hints && !hints->empty());
    // The first hint moves the King from reserve 1 to an empty pile, and its score grows with the
    // rank, which is why the King comes first.
    EXPECT_EQ(hints->front().score, 90000 + KING);
    EXPECT_EQ(hints->front().from_stack, &b.reserve(1));
    EXPECT_TRUE(hints->front().to_stack->cards.empty());
}

TEST(Toad, TheTalonDealsOnlyOnceEveryReserveIsEmpty) {
    Dealt d(402);
    const std::size_t talon = d.talon().cards.size();
    // Clicking the talon while a reserve holds a card must not both succeed and change the talon's
    // size.
    EXPECT_EQ(d.talon().clickHandler(nullptr) > 0 && d.talon().cards.size() != talon, false);
    EXPECT_EQ(d.talon().cards.size(), talon);
    // Each reserve holds one card, so one removal empties all of them.
    for (Stack* r : d.g().s.reserves) d.row(0).addCard(r->removeCard());
    ASSERT_TRUE(d.talon().canDealCards());
    // One card goes to each of the 13 reserves.
    EXPECT_EQ(d.g().dealCards(), 13);
    for (const Stack* r : d.g().s.reserves) EXPECT_EQ(r->cards.size(), 1u);
}

TEST(Amphibian, PlayingTheLastReserveCardDealsFourMoreInTheSameMove) {
    Dealt d(754);
    const std::size_t talon = d.talon().cards.size();
    // At the start the reserves are full, so the talon cannot deal.
    EXPECT_FALSE(d.talon().canDealCards());
    EXPECT_EQ(d.g().dealCards(), 0);
    // Reserves 0 to 2 are emptied with addCard, outside the move machinery, so the table dump
    // taken next includes these changes.
    for (int i = 0; i < 3; ++i) d.row(i).addCard(d.reserve(i).removeCard());
    const std::string before = gamestest::tableDump(d.g());
    // Emptying the last reserve deals a card to each of the four reserves as part of the same
    // move. The talon drops by 4, and one undo restores the whole dump, the reserve 3 card
    // included.
    d.reserve(3).playMoveMove(1, d.row(3));
    for (const Stack* r : d.g().s.reserves) EXPECT_EQ(r->cards.size(), 1u);
    EXPECT_EQ(d.talon().cards.size(), talon - 4);
    d.g().undo();
    EXPECT_EQ(gamestest::tableDump(d.g()), before);
}

TEST(Strategerie, TheTalonFeedsPilesAndCellsAndTheCellsFeedPiles) {
    Bare b(472);
    b.place(b.talon(), {{HEART, 4}});
    b.place(b.reserve(0), {{CLUB, 9}});
    b.place(b.row(1), {{SPADE, 2}});
    const auto takes = [&](Stack& to, Stack& from) { return to.acceptsCards(&from, {from.cards.back()}); };
    // The talon's card goes onto an empty pile and onto a pile that holds a card. A cell's card
    // goes onto a pile too.
    EXPECT_TRUE(takes(b.row(0), b.talon()));
    EXPECT_TRUE(takes(b.row(1), b.talon()));
    EXPECT_TRUE(takes(b.row(0), b.reserve(0)));
    EXPECT_FALSE(takes(b.row(0), b.row(1))) << "a pile refuses another pile's card";
    EXPECT_FALSE(takes(b.reserve(0), b.talon())) << "a cell holds one card";
    // Only the empty cell 1 takes the talon's card.
    EXPECT_TRUE(takes(b.reserve(1), b.talon()));
    EXPECT_FALSE(takes(b.reserve(1), b.row(1))) << "a cell refuses a pile's card";
    // The talon is among the drop stacks, so cards can be played from it directly.
    EXPECT_TRUE(contains(b.g().sg.dropstacks, &b.talon()));
}

TEST(CircleNine, TheFoundationWrapsAndAnEmptiedPileIsRefilledAtOnce) {
    // A dealt Circle Nine starts with one card on the foundation.
    Dealt d(641);
    ASSERT_EQ(d.foundation(0).cards.size(), 1u);
    Bare b(641);
    b.place(b.foundation(0), {{CLUB, 3}});
    b.place(b.row(0), {{HEART, 4}});
    b.place(b.row(1), {{HEART, 5}});
    // Ranks count from zero: the foundation's rank 3 (a 4) takes rank 4 (a 5) of another suit and
    // refuses rank 5 (a 6).
    EXPECT_TRUE(b.foundation(0).acceptsCards(&b.row(0), {b.row(0).cards.back()})) << "a 5 onto a 4 of any suit";
    EXPECT_FALSE(b.foundation(0).acceptsCards(&b.row(1), {b.row(1).cards.back()}));
    Bare k(641);
    k.place(k.foundation(0), {{CLUB, KING}});
    k.place(k.row(0), {{HEART, ACE}});
    EXPECT_TRUE(k.foundation(0).acceptsCards(&k.row(0), {k.row(0).cards.back()})) << "an Ace follows a King";
    // The refill belongs to the move that emptied the pile.
    for (const int id : {641, 643}) {
        Bare m(id);
        m.place(m.foundation(0), {{CLUB, 3}});
        m.place(m.row(0), {{HEART, 4}});
        // The talon holds two cards, so after the refill one card is left to show face up.
        m.place(m.talon(), {{SPADE, 9}, {SPADE, 7}});
        const AbstractCard* next = m.talon().cards.back();
        m.play(m.row(0), m.foundation(0));
        ASSERT_EQ(m.row(0).cards.size(), 1u) << id;
        EXPECT_EQ(m.row(0).cards.back(), next) << id;
        EXPECT_TRUE(m.talon().cards.back()->face_up) << id;
        // Undo brings back the played card and the refill together.
        m.g().undo();
        EXPECT_EQ(m.row(0).cards.back()->rank, 4) << id;
        // With the talon empty the pile stays empty and takes nothing.
        m.place(m.row(1), {{DIAMOND, 2}});
        while (!m.talon().cards.empty()) m.row(5).addCard(m.talon().removeCard());
        m.play(m.row(0), m.foundation(0));
        EXPECT_TRUE(m.row(0).cards.empty()) << id;
        // The emptied pile takes nothing, not even a card from another pile.
        EXPECT_FALSE(m.row(0).acceptsCards(&m.row(1), {m.row(1).cards.back()})) << id;
    }
}

TEST(DoubleMeasure, TheFoundationTakesBothDecks) {
    Dealt d(644);
    // Double Measure's foundation can hold both decks, 104 cards, against Measure's 52. Measure's
    // foundation starts empty.
    EXPECT_EQ(d.foundation(0).cap.max_cards, 104);
    EXPECT_EQ(d.g().s.rows.size(), 10u);
    Dealt m(643);
    EXPECT_EQ(m.foundation(0).cap.max_cards, 52);
    EXPECT_TRUE(m.foundation(0).cards.empty());
}

TEST(Aglet, TheRowsTakeNothingAndTheReserveAnything) {
    Dealt d(760);
    // Aglet's foundations are dealt in suit order.
    for (int f = 0; f < 4; ++f) EXPECT_EQ(d.foundation(f).cards.front()->suit, f);
    Bare b(760);
    b.place(b.row(0), {{HEART, 9}});
    b.place(b.row(1), {{CLUB, 8}});
    EXPECT_FALSE(b.row(0).acceptsCards(&b.row(1), {b.row(1).cards.back()}));
    // The reserve takes the 9 of Clubs and then the 10 of Hearts, in neither suit nor sequence,
    // and its top card can still be moved.
    b.play(b.row(1), b.reserve());
    b.play(b.row(0), b.reserve());
    EXPECT_EQ(b.reserve().cards.size(), 2u);
    EXPECT_TRUE(b.reserve().canMoveCards({b.reserve().cards.back()}));
}

// What a row takes, and the total it shows.
TEST(Ladybug, TheRowsAddUpToExactlyTen) {
    struct Case {
        const char* what;
        std::vector<C> row;
        C card;
        bool takes;
        int total;  // the row's total before the card
    };
    // total is the row's shown total before the card is added. The King, Queen and Jack case shows
    // that face cards add nothing to it. A row of four cards refuses even a King.
    const std::vector<Case> cases{
        {"2, 3 and 4 take an Ace", {{CLUB, 1}, {CLUB, 2}, {CLUB, 3}}, {HEART, ACE}, true, 9},
        {"2, 3 and 4 take a 10", {{CLUB, 1}, {CLUB, 2}, {CLUB, 3}}, {HEART, 9}, true, 9},
        {"2, 3 and 4 refuse a 2", {{CLUB, 1}, {CLUB, 2}, {CLUB, 3}}, {HEART, 1}, false, 9},
        {"2, 3 and 4 refuse a King", {{CLUB, 1}, {CLUB, 2}, {CLUB, 3}}, {HEART, KING}, false, 9},
        {"a 10 shows 10 and takes a 5", {{CLUB, 9}}, {HEART, 4}, true, 10},
        {"a 10 and a 5 refuse a 9", {{CLUB, 9}, {CLUB, 4}}, {HEART, 8}, false, 10},
        {"King, Queen and Jack take a 10", {{CLUB, KING}, {CLUB, QUEEN}, {CLUB, JACK}}, {HEART, 9}, true, 0},
        {"King, Queen and Jack refuse a 9", {{CLUB, KING}, {CLUB, QUEEN}, {CLUB, JACK}}, {HEART, 8}, false, 0},
        {"a row of four takes nothing", {{CLUB, 0}, {CLUB, 1}, {CLUB, 2}, {CLUB, 3}}, {HEART, KING}, false, 10},
    };
    for (const Case& c : cases) {
        Bare b(836);
        b.place(b.row(2), c.row);
        b.place(b.waste(), {c.card});
        // The texts are updated by hand so the row's label reflects the cards that were placed.
        b.g().updateText();
        EXPECT_EQ(b.text(b.row(2).texts.misc), std::to_string(c.total)) << c.what;
        EXPECT_EQ(b.row(2).acceptsCards(&b.waste(), {b.waste().cards.back()}), c.takes) << c.what;
    }
}

TEST(Ladybug, ANewDealWaitsUntilADealtCardWasUsed) {
    Bare b(836);
    // The seven rows hold face cards (Jacks in rows 0 to 3, Queens in rows 4 to 6), and the talon
    // holds nine face-down Diamonds.
    for (int r = 0; r < 7; ++r) b.place(b.row(r), {{r % 4, JACK + r / 4}});
    for (int i = 0; i < 9; ++i) b.place(b.talon(), {{DIAMOND, i}});
    for (AbstractCard* c : b.talon().cards) c->showBack();
    // One deal turns three cards to the waste. No further deal is allowed until one of them has
    // been played.
    b.g().dealCards();
    ASSERT_EQ(b.waste().cards.size(), 3u);
    EXPECT_FALSE(b.talon().canDealCards());
    b.waste().playMoveMove(1, b.row(0));
    EXPECT_TRUE(b.talon().canDealCards());
    // Undo and redo take the played card, and with it the permission to deal, back and forth.
    b.g().undo();
    EXPECT_FALSE(b.talon().canDealCards()) << "undo takes the use back";
    b.g().redo();
    EXPECT_TRUE(b.talon().canDealCards());
    // The flag is kept in a saved game.
    const std::string file = testing::TempDir() + "/ladybug.tvo";
    b.g()._saveGame(file);
    // The saved game is loaded into a different deal. The permission to deal must come from the
    // file.
    Dealt other(836, "9");
    other.g().restoreGame(*b.g()._loadGame(file));
    EXPECT_TRUE(other.talon().canDealCards());
    // Replacing the last saved value with 3 makes the load fail with ReadError.
    gamestest::replaceLastSavedValue(file, Value(3));
    EXPECT_THROW(b.g()._loadGame(file), ReadError);
}

TEST(Ladybug, WonWithFourCardsInEveryRowWhateverTheTalonHolds) {
    Bare b(836);
    // Rows 0 to 3 hold King, Queen and Jack of one suit each, and rows 4 to 6 hold ranks 1 to 3
    // (2, 3 and 4). That makes three cards per row, which is not a win.
    for (int r = 0; r < 4; ++r) b.place(b.row(r), {{r, KING}, {r, QUEEN}, {r, JACK}});
    for (int r = 4; r < 7; ++r) b.place(b.row(r), {{r - 4, 1}, {r - 4, 2}, {r - 4, 3}});
    EXPECT_FALSE(b.g().isGameWon());
    // A 10 is added to rows 0 to 3 and an Ace to rows 4 to 6. Every row then holds four cards, and
    // the game is won even though the talon still holds cards.
    for (int r = 0; r < 7; ++r) b.place(b.row(r), {{r % 4, r < 4 ? 9 : ACE}});
    EXPECT_TRUE(b.g().isGameWon());
    EXPECT_FALSE(b.talon().cards.empty());
}

TEST(TheBogey, FoundationsBuildDownInSuitWithGaps) {
    struct Case {
        C top, card;
        bool takes;
    };
    // The foundation builds down in suit and may skip ranks: a Queen takes a 6. A 5 refuses a
    // higher card, a Spade refuses a Heart, and a 6 refuses a 9.
    const std::vector<Case> cases{
        {{HEART, QUEEN}, {HEART, 6}, true},
        {{HEART, 5}, {HEART, 6}, false},
        {{SPADE, QUEEN}, {HEART, 6}, false},
        {{HEART, 6}, {HEART, 9}, false},
    };
    for (const Case& c : cases) {
        Bare b(931);
        b.place(b.foundation(0), {c.top});
        b.place(b.row(0), {c.card});
        EXPECT_EQ(b.foundation(0).acceptsCards(&b.row(0), {b.row(0).cards.back()}), c.takes) << c.top.suit << c.top.rank;
        // An empty foundation accepts any card, and no foundation card can be taken back off.
        EXPECT_TRUE(b.foundation(1).acceptsCards(&b.row(0), {b.row(0).cards.back()})) << "any card starts one";
        EXPECT_FALSE(b.foundation(0).canMoveCards({b.foundation(0).cards.back()}));
    }
}

TEST(TheBogey, ADrawnCardFreezesThePlacesAndTheDiscardPile) {
    Dealt d(931);
    Stack& draw = d.reserve(0);
    Stack& discard = d.reserve(1);
    ASSERT_TRUE(d.talon().canDealCards());
    // Before a draw, a row's top card can move and the discard pile takes it.
    EXPECT_TRUE(d.row(0).canMoveCards({d.row(0).cards.back()}));
    EXPECT_TRUE(discard.acceptsCards(&d.row(0), {d.row(0).cards.back()}));
    // A deal draws one card onto reserve 0. Until that card is played, the rows are frozen, the
    // discard pile takes nothing and the talon cannot deal again.
    EXPECT_EQ(d.g().dealCards(), 1);
    ASSERT_EQ(draw.cards.size(), 1u);
    EXPECT_FALSE(d.row(0).canMoveCards({d.row(0).cards.back()}));
    EXPECT_FALSE(discard.acceptsCards(&d.row(0), {d.row(0).cards.back()}));
    EXPECT_FALSE(d.talon().canDealCards());
    // Played home, the drawn card frees the places.
    draw.playMoveMove(1, d.foundation(0));
    EXPECT_TRUE(d.row(0).canMoveCards({d.row(0).cards.back()}));
}

TEST(TheBogey, TheDiscardPileComesBackShuffledWhenTheTalonRunsOut) {
    Bare b(931);
    Stack& draw = b.reserve(0);
    Stack& discard = b.reserve(1);
    // Everything but three cards lies on the discard pile.
    while (b.talon().cards.size() > 3) discard.addCard(b.talon().removeCard());
    for (AbstractCard* c : discard.cards) c->showFace();
    b.g().dealCards();
    ASSERT_EQ(draw.cards.size(), 1u);
    // Playing the drawn card refills five empty places from two talon cards,
    // then from the discard pile, in the same move.
    draw.playMoveMove(1, b.foundation(0));
    for (const Stack* r : b.g().s.rows) EXPECT_EQ(r->cards.size(), 1u);
    EXPECT_EQ(b.talon().round, 2);
    EXPECT_TRUE(discard.cards.empty());
    // One undo undoes the whole move: the drawn card returns, the 49 discards return, and every
    // place is empty again.
    b.g().undo();
    EXPECT_EQ(draw.cards.size(), 1u);
    EXPECT_EQ(discard.cards.size(), 49u);
    for (const Stack* r : b.g().s.rows) EXPECT_TRUE(r->cards.empty());
    // Talon and draw pile empty, cards discarded: a click takes them back.
    Bare e(931);
    // Two cards are discarded and the talon is emptied directly onto a foundation.
    e.place(e.reserve(1), {{HEART, 4}, {CLUB, 9}});
    while (!e.talon().cards.empty()) e.foundation(0).addCard(e.talon().removeCard());
    ASSERT_TRUE(e.talon().canDealCards());
    // The click takes the discards back and draws one at once, leaving one card in the talon and
    // one on the draw pile.
    EXPECT_GT(e.talon().clickHandler(nullptr), 0);
    EXPECT_EQ(e.reserve(0).cards.size(), 1u);
    EXPECT_EQ(e.talon().cards.size(), 1u);
    EXPECT_TRUE(e.reserve(1).cards.empty());
    // With the talon and discard pile both empty, the talon has nothing to deal.
    Bare none(931);
    while (!none.talon().cards.empty()) none.foundation(0).addCard(none.talon().removeCard());
    EXPECT_FALSE(none.talon().canDealCards());
}

TEST(NinetyOne, TopsAddingUpTo91GoAwayInTheSameMove) {
    Bare b(958);
    // Piles 0 to 10 topped by Ace to Jack, a 5 on pile 11 and a Queen over
    // the King on pile 12.
    for (int r = 0; r <= 10; ++r) b.place(b.row(r), {{HEART, r}});
    // A card's value is its rank plus one. Rows 0 to 10 give 1 + … + 11 = 66, the 5 brings it to
    // 71 and the Queen to 83.
    b.place(b.row(11), {{CLUB, 4}});
    b.place(b.row(12), {{HEART, KING}, {SPADE, QUEEN}});
    b.g().updateText();
    EXPECT_EQ(b.text(b.g().texts.score), "83");
    const std::string before = gamestest::tableDump(b.g());
    // The Queen onto the 5 leaves the King on top: 91, and all tops go.
    b.play(b.row(12), b.row(11));
    EXPECT_EQ(b.foundation(0).cards.size(), 13u);
    EXPECT_EQ(b.row(11).cards.size(), 1u);
    EXPECT_EQ(b.text(b.g().texts.score), "5");
    // The removal of the 91 is part of the same move, so one undo restores the whole table.
    b.g().undo();
    EXPECT_EQ(gamestest::tableDump(b.g()), before);
    // Nothing goes while any pile is empty.
    Bare e(958);
    for (int r = 0; r < 12; ++r) e.place(e.row(r), {{HEART, r}});
    // Row 11 ends with a King on top of its Queen. Playing row 12's Ace onto row 0 then leaves row
    // 12 empty.
    e.place(e.row(11), {{HEART, KING}});
    e.place(e.row(12), {{CLUB, 0}});
    e.play(e.row(12), e.row(0));
    EXPECT_TRUE(e.foundation(0).cards.empty());
    EXPECT_TRUE(e.row(12).cards.empty());
    // getHints returns nothing at all for this game.
    EXPECT_FALSE(e.g().getHints(0)) << "no hints in this game";
}

TEST(NumericaDemo, DISABLED_WinRates) {
    // TAVRO_DEMO_IDS="257 600" picks some of the games.
    gamestest::printDemoWinRates(gamestest::demoIds("TAVRO_DEMO_IDS", gamestest::familyIds({registerNumericaGames})));
}

}  // namespace
}  // namespace tavro
