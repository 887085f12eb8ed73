// The Push Pin family on the headless front end: registrations, the match
// rule of every game over every pair of cells of a dealt line, removals by
// click, the closing of the line, the talon, the wins, Accordion's Revenge's
// target, and the demonstration's win rates (a disabled test, run by hand).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/paths.h"
#include "../support/tempdir.h"
#include "engine/core/errors.h"
#include "engine/core/gamedb.h"
#include "engine/core/console.h"
#include "engine/core/kwdefault.h"
#include "engine/core/text.h"
#include "engine/host/resampling.h"
#include "engine/io/platform.h"
#include "engine/core/cards.h"
#include "engine/io/imagefiles.h"
#include "games_test_util.h"

namespace tavro {

// Registration entry point of the Push Pin family for the shared helpers and familyIds.
void registerPushPinGames(GameManager& gm);

namespace test_pushpin {
namespace {

using testing_cards::C;

// Adds to the shared sound-recording table a reader for a cell's top card and a way to lay a
// chosen line.
struct Table : gamestest::SoundTable {
    using SoundTable::SoundTable;
    // Top card of cell i; the cell must hold at least one card.
    const AbstractCard& at(int i) { return *row(i).cards.back(); }
    // The line laid out afresh from the cards given, the rest in the talon.
    void line(const std::vector<C>& cs) {
        clear();
        for (size_t i = 0; i < cs.size(); ++i) place(row(static_cast<int>(i)), {cs[i]});
    }
};

// The basic pairing under the rules below: two cards match when they share a suit or a rank.
bool match(const AbstractCard& a, const AbstractCard& b) { return a.suit == b.suit || a.rank == b.rank; }

TEST(PushPinFamily, RegistersItsGames) {
    using namespace GI;
    // Unlike the other families, this one passes its own mask of flags to compare: every flag
    // except GT_POPULAR and GT_CHILDREN.
    gamestest::expectRegistrations(
        registerPushPinGames,
        {
            {287, "Push Pin", "PushPin", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {"Queens"}},
            {288, "Royal Marriage", "RoyalMarriage", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {"Betrothal", "Coquette"}},
            {656, "Bayan", "Accordion", GT_1DECK_TYPE, 1, SL_SKILL, {}},
            {772,
             "Accordion",
             "Accordion2",
             GT_1DECK_TYPE,
             1,
             SL_SKILL,
             {"Idle Year", "Methuselah", "One Away Three Away", "One-Handed", "Tower of Babel"}},
            {773, "Relaxed Accordion", "RelaxedAccordion", GT_RELAXED, 1, SL_SKILL, {}},
            {883, "23 Skidoo", "TwoThreeSkidoo", GT_1DECK_TYPE, 1, SL_SKILL, {}},
            {811, "Accordion's Revenge", "AccordionsRevenge", GT_1DECK_TYPE, 1, SL_SKILL, {}},
            {816, "Decade", "Decade", GT_1DECK_TYPE, 1, SL_SKILL, {"Ten Twenty Thirty"}},
            {918, "Seven Up", "SevenUp", GT_1DECK_TYPE, 1, SL_SKILL, {"Seventh Wonder", "The Magic Seven"}},
        },
        ~(GT_POPULAR | GT_CHILDREN));
}

TEST(PushPinFamily, EveryGameHasItsRulesPage) {
    gamestest::expectRulesPages({registerPushPinGames});
}

// ------------------------------------------------------------ every pair of cells

TEST(PushPinLine, EveryPairOfCellsFollowsTheGamesRule) {
    using Rule = std::function<bool(Table&, int from, int to)>;
    // Push Pin's rule: only a pair of neighbours moves, and it goes when the cards just outside
    // it, at lo-1 and lo+2, match. The pair needs a card on each side, so lo runs from 1 to 49;
    // cells 1 and 2 go when cell 0 matches cell 3.
    const auto outerMatch = [](Table& t, int from, int to) {
        if (std::abs(from - to) != 1) return false;
        const int lo = std::min(from, to);
        return lo >= 1 && lo + 2 <= 51 && match(t.at(lo - 1), t.at(lo + 2));
    };
    // A card may go a or b cells away onto a matching card, and with backward set only towards the
    // start of the line; jumps(1, 3, true) lets cell 5 go onto cell 4 or cell 2, but not onto cell
    // 6.
    const auto jumps = [](int a, int b, bool backward) {
        return [=](Table& t, int from, int to) {
            const int d = std::abs(from - to);
            return (d == a || d == b) && (!backward || to < from) && match(t.at(from), t.at(to));
        };
    };
    // Any run between the two cells, both ends included and at most maxlen long, goes when the sum
    // of its card values satisfies total. For Decade an Ace counts 1 and Ten to King count 10; for
    // Seven Up the rank plus one, with a run of up to four cards.
    const auto runOf = [](int maxlen, std::function<int(const AbstractCard&)> value, std::function<bool(int)> total) {
        return [=](Table& t, int from, int to) {
            const int lo = std::min(from, to), hi = std::max(from, to);
            if (hi - lo + 1 > maxlen) return false;
            int sum = 0;
            for (int k = lo; k <= hi; ++k) sum += value(t.at(k));
            return total(sum);
        };
    };
    struct Case {
        int game;
        Rule rule;
    };
    const std::vector<Case> cases{
        {287, outerMatch},
        {288, outerMatch},
        {656, jumps(1, 3, false)},
        {772, jumps(1, 3, true)},
        {773, jumps(1, 3, false)},
        {883, jumps(2, 3, true)},
        {811, jumps(1, 3, true)},
        {816, runOf(52, [](const AbstractCard& c) { return std::min(c.rank + 1, 10); },
                    [](int s) { return s == 10 || s == 20 || s == 30; })},
        {918, runOf(4, [](const AbstractCard& c) { return c.rank + 1; }, [](int s) { return s % 7 == 0; })},
    };
    // For each game and three deals, every ordered pair of distinct cells of the full 52-card line
    // is compared with the rule.
    for (const Case& c : cases) {
        for (const char* number : {"1", "2", "3"}) {
            Table t(c.game, number);
            for (int i = 0; i < 52; ++i) {
                for (int j = 0; j < 52; ++j) {
                    if (i == j) continue;
                    // accepts takes the target first: this asks whether cell i may be dropped onto
                    // cell j, which the rule calls from i to j.
                    EXPECT_EQ(t.accepts(t.row(j), t.row(i)), c.rule(t, i, j))
                        << c.game << " deal " << number << ": from cell " << i << " onto cell " << j;
                }
            }
        }
    }
}

// ------------------------------------------------------------ Push Pin

TEST(PushPin, AClickRemovesACardBetweenMatchingNeighboursAndTheLineClosesUp) {
    Table t(287);
    // The Nine of Clubs sits between two Hearts; the Three of Spades sits between the Five of
    // Hearts and the Seven of Diamonds.
    t.line({{HEART, 2}, {CLUB, 9}, {HEART, 5}, {SPADE, 3}, {DIAMOND, 7}});
    EXPECT_EQ(t.row(0).clickHandler(nullptr), 0) << "the first card never leaves alone";
    EXPECT_EQ(t.row(4).clickHandler(nullptr), 0) << "nor the last";
    EXPECT_EQ(t.row(3).clickHandler(nullptr), 0) << "5 of hearts and 7 of diamonds do not match";
    // Whether the foundation accepts a cell's card tells if a click would remove it, without
    // moving anything.
    EXPECT_FALSE(t.accepts(t.foundation(0), t.row(3)));
    // The Nine may leave because its neighbours, the Two and Five of Hearts, share a suit.
    EXPECT_TRUE(t.accepts(t.foundation(0), t.row(1)));
    const size_t entries = t.g().moves.history.size();
    // The click sends the Nine home and each later card shifts down one cell: the Five of Hearts
    // becomes cell 1, the Seven of Diamonds cell 3, and cell 4 empties.
    EXPECT_EQ(t.row(1).clickHandler(nullptr), 1);
    EXPECT_EQ(t.sounds("autodrop"), 1);
    EXPECT_EQ(t.home(), 1u);
    EXPECT_EQ(&t.at(1), t.card(HEART, 5));
    EXPECT_EQ(&t.at(3), t.card(DIAMOND, 7));
    EXPECT_TRUE(t.row(4).cards.empty());
    // The shift shares the removal's single history entry.
    EXPECT_EQ(t.g().moves.history.size(), entries + 1);
    // Undo puts the Nine back and shifts the later cards up again.
    t.g().undo();
    EXPECT_EQ(&t.at(1), t.card(CLUB, 9));
    EXPECT_EQ(&t.at(4), t.card(DIAMOND, 7));
}

TEST(PushPin, APairLeavesWhenTheCardsOnItsOuterSidesMatch) {
    Table t(287);
    // The Nine of Clubs and Four of Spades form a pair whose outer cards, the Two and Five of
    // Hearts, match.
    t.line({{HEART, 2}, {CLUB, 9}, {SPADE, 4}, {HEART, 5}, {DIAMOND, 7}});
    ASSERT_TRUE(t.accepts(t.row(1), t.row(2)));
    // Dropping cell 2 onto cell 1 sends both cards of the pair home, and the line closes up by two
    // cells.
    t.row(2).playMoveMove(1, t.row(1));
    EXPECT_EQ(t.sounds("droppair"), 1);
    EXPECT_EQ(t.home(), 2u);
    EXPECT_EQ(&t.at(1), t.card(HEART, 5));
    EXPECT_EQ(&t.at(2), t.card(DIAMOND, 7));
    EXPECT_TRUE(t.row(3).cards.empty());
}

TEST(PushPin, WithoutDealingAllTheTalonAddsOneCardAtATime) {
    Table t(287);
    EXPECT_TRUE(t.talon().cards.empty());
    // With dealing all switched off, a fresh deal lays only three cards and leaves 49 in the
    // talon.
    t.app.options.accordion_deal_all = false;
    t.deal("123456");
    EXPECT_EQ(t.talon().cards.size(), 49u);
    EXPECT_TRUE(t.row(3).cards.empty());
    // Each talon deal adds one card to the end of the line.
    t.g().dealCards();
    EXPECT_EQ(t.row(3).cards.size(), 1u);
    EXPECT_TRUE(t.row(4).cards.empty());
}

TEST(PushPin, WonWithFiftyCardsDiscardedAndRoyalMarriageKeepsTheHeartsCouple) {
    Table t(287);
    t.clear();
    CardList all(t.talon().cards);
    // Each step pops the talon's top card and adds that same card to the foundation; the game must
    // stay unwon until the fiftieth card is home.
    for (size_t i = 0; i < 50; ++i) {
        EXPECT_FALSE(t.g().isGameWon());
        t.talon().cards.pop_back();
        t.foundation(0).addCard(all[all.size() - 1 - i]);
    }
    EXPECT_TRUE(t.g().isGameWon());

    // For each deal tried, 99 included, Royal Marriage lays the Queen of Hearts first and the King
    // of Hearts last.
    for (const char* n : {"1", "2", "99"}) {
        Table r(288, n);
        EXPECT_EQ(&r.at(0), r.card(HEART, QUEEN)) << n;
        EXPECT_EQ(&r.at(51), r.card(HEART, KING)) << n;
    }
}

// ------------------------------------------------------------ Accordion

TEST(Accordion, TheMovingCardCoversItsPartnerInOneEntry) {
    Table t(772);
    // The two Sevens at cells 3 and 4 share a rank and are neighbours.
    t.line({{HEART, 2}, {CLUB, 9}, {SPADE, 4}, {HEART, 7}, {DIAMOND, 7}});
    const size_t entries = t.g().moves.history.size();
    // Cell 4's Seven goes onto cell 3, the covered Seven of Hearts goes home, and cell 4 empties,
    // all in one history entry and without the pair sound.
    t.row(4).playMoveMove(1, t.row(3));
    EXPECT_EQ(t.foundation(0).cards.back(), t.card(HEART, 7));
    EXPECT_EQ(&t.at(3), t.card(DIAMOND, 7));
    EXPECT_TRUE(t.row(4).cards.empty());
    EXPECT_EQ(t.sounds("droppair"), 0);
    EXPECT_EQ(t.g().moves.history.size(), entries + 1);
    EXPECT_FALSE(t.accepts(t.row(0), t.row(3))) << "the 7 of diamonds does not match the 2 of hearts";
    EXPECT_FALSE(t.accepts(t.row(1), t.row(3))) << "nor a card two cells before it";
    t.g().undo();
    EXPECT_EQ(&t.at(3), t.card(HEART, 7));
    EXPECT_EQ(&t.at(4), t.card(DIAMOND, 7));
    // In Accordion a card leaves only by being dragged, never by a click.
    EXPECT_EQ(t.row(1).clickHandler(nullptr), 0) << "a click removes nothing";
    EXPECT_FALSE(t.accepts(t.foundation(0), t.row(1)));

    Table b(656);
    b.line({{HEART, 2}, {CLUB, 9}, {SPADE, 4}, {HEART, 7}, {DIAMOND, 7}});
    // In Bayan the card moves forward onto its match, here cell 3 onto cell 4.
    b.row(3).playMoveMove(1, b.row(4));
    EXPECT_EQ(b.home(), 2u) << "in Bayan both leave";
    EXPECT_EQ(b.sounds("droppair"), 1);
}

TEST(Accordion, WinsByGame) {
    struct Case {
        int game;
        size_t discarded;
    };
    // How many cards lie on the foundation at the win: 52 when the line must be cleared, 51 when
    // one card may remain, 50 for 23 Skidoo.
    for (const Case& c : {Case{656, 52}, Case{772, 51}, Case{773, 51}, Case{883, 50}, Case{816, 52}, Case{918, 52}}) {
        Table t(c.game);
        t.clear();
        CardList all(t.talon().cards);
        // Cards go home until that count is reached, and the rest fill cells from 0; the win must
        // show exactly when the last needed card goes home, and not one card before.
        for (size_t i = 0; i < all.size(); ++i) {
            t.talon().cards.pop_back();
            if (i < c.discarded) t.foundation(0).addCard(all[all.size() - 1 - i]);
            else t.row(static_cast<int>(i - c.discarded)).addCard(all[all.size() - 1 - i]);
            if (i + 1 == c.discarded) {
                EXPECT_TRUE(t.g().isGameWon()) << c.game;
            }
            if (i + 2 == c.discarded) {
                EXPECT_FALSE(t.g().isGameWon()) << c.game;
            }
        }
    }
}

TEST(Accordion, TheRevengeTargetIsDrawnByTheDealShownAndSaved) {
    // Two tables dealt with the same number show the same target, which never names either of the
    // first two cards and reads as a rank, a dash and a suit.
    for (const char* n : {"1", "2", "3", "4", "5"}) {
        Table t(811, n);
        Table again(811, n);
        EXPECT_EQ(t.text(t.g().texts.base_rank), again.text(again.g().texts.base_rank)) << n;
        const std::string text = t.text(t.g().texts.base_rank);
        for (int i : {0, 1}) {
            const AbstractCard& c = t.at(i);
            EXPECT_NE(text, RANKS()[static_cast<size_t>(c.rank)] + " - " + SUITS_PL()[static_cast<size_t>(c.suit)]);
        }
        EXPECT_NE(text.find(" - "), std::string::npos) << text;
    }
    // The target survives a save and a load into a table dealt with another number.
    Table t(811, "7");
    const std::string target = t.text(t.g().texts.base_rank);
    testing_support::TempDir tmp;
    const std::string file = tmp / "revenge.tavro";
    ASSERT_TRUE(t.g().saveGame(file));
    Table fresh(811, "8");
    fresh.game->loadGame(file);
    EXPECT_EQ(fresh.text(fresh.game->texts.base_rank), target);

    // Once the last saved value is overwritten with 7, loading the file throws ReadError.
    gamestest::replaceLastSavedValue(file, Value(7));
    Table other(811, "8");
    EXPECT_THROW(other.g()._loadGame(file), ReadError);
}

TEST(Accordion, TheRevengeIsWonOnlyWithTheTargetLeft) {
    Table t(811, "5");
    const std::string target = t.text(t.g().texts.base_rank);
    AbstractCard* last = nullptr;
    // Finds the card whose rank-and-suit text equals the target.
    for (const auto& c : t.g().cards)
        if (RANKS()[static_cast<size_t>(c->rank)] + " - " + SUITS_PL()[static_cast<size_t>(c->suit)] == target) last = c.get();
    ASSERT_NE(last, nullptr);
    // All other cards go home and only the target remains in the line, which wins.
    t.clear();
    for (AbstractCard* c : CardList(t.talon().cards)) {
        if (c == last) continue;
        t.talon().cards.erase(std::find(t.talon().cards.begin(), t.talon().cards.end(), c));
        t.foundation(0).addCard(c);
    }
    t.place(t.row(0), {{last->suit, last->rank}});
    EXPECT_TRUE(t.g().isGameWon());
    // Swapping it with the foundation's top card leaves another card alone in the line, which is
    // no win.
    std::swap(t.row(0).cards.back(), t.foundation(0).cards.back());
    EXPECT_FALSE(t.g().isGameWon());
}

// ------------------------------------------------------------ Decade and Seven Up

TEST(Decade, ARunLeavesWholeFromEitherEnd) {
    for (const bool backward : {false, true}) {
        Table t(816);
        // Cells 1 to 3 hold an Ace, a Four and a Five, whose values 1, 4 and 5 sum to 10.
        t.line({{HEART, 2}, {CLUB, ACE}, {SPADE, 3}, {HEART, 4}, {DIAMOND, 7}});
        // The same run is dragged from its first card onto its last or the other way round.
        Stack& a = t.row(backward ? 3 : 1);
        Stack& b = t.row(backward ? 1 : 3);
        ASSERT_TRUE(t.accepts(b, a)) << "an Ace, a 4 and a 5 make 10";
        // All three cards go home in one drop, and the Seven of Diamonds closes up into cell 1.
        a.playMoveMove(1, b);
        EXPECT_EQ(t.home(), 3u);
        EXPECT_EQ(t.sounds("droppair"), 1);
        EXPECT_EQ(&t.at(1), t.card(DIAMOND, 7));
        EXPECT_EQ(t.row(1).clickHandler(nullptr), 0) << "a click removes nothing";
    }
}

TEST(Decade, SevenUpRemovesASevenByAClick) {
    Table t(918);
    // The Seven of Clubs alone is a run worth 7, but the Two of Hearts is not.
    t.line({{HEART, 2}, {CLUB, 6}, {SPADE, 3}});
    // A lone Seven may go home, and a click sends it there with the autodrop sound.
    EXPECT_TRUE(t.accepts(t.foundation(0), t.row(1)));
    EXPECT_FALSE(t.accepts(t.foundation(0), t.row(0)));
    EXPECT_EQ(t.row(0).clickHandler(nullptr), 0);
    EXPECT_EQ(t.row(1).clickHandler(nullptr), 1);
    EXPECT_EQ(t.sounds("autodrop"), 1);
    EXPECT_EQ(&t.at(1), t.card(SPADE, 3));
}

TEST(Decade, TheHintFindsRunsUpToTheLastCard) {
    Table t(816);
    const auto hints = t.g().getHints(1);
    ASSERT_TRUE(hints);
    // Every run the rule allows, lowest start first, nearest end first.
    std::vector<std::pair<int, int>> expected;
    // The expected hints come from accepts over every pair with the start before the end, in the
    // order the hint is meant to list them.
    for (int i = 0; i < 52; ++i)
        for (int e = i + 1; e < 52; ++e)
            if (t.accepts(t.row(e), t.row(i))) expected.emplace_back(i, e);
    std::vector<std::pair<int, int>> got;
    // Stack ids are read as cell numbers, so the two lists compare directly.
    for (const auto& h : *hints) got.emplace_back(h.from_stack->id, h.to_stack->id);
    EXPECT_EQ(got, expected);
    // Either some run ends at the last cell, or cells 50 and 51 do not form a run.
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](auto p) { return p.second == 51; }) ||
                !t.accepts(t.row(51), t.row(50)));
}

// The demonstration's win rate over 50 deals of each game: run by hand with
// --gtest_also_run_disabled_tests.
TEST(PushPinDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerPushPinGames})); }

}  // namespace
}  // namespace test_pushpin
}  // namespace tavro
