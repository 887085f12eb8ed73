// Lara's Game with the special decks on the headless front end: the
// registrations, the foundations each game's hooks set up, the rows the
// talon cards activate, Bridget's extra reserve, the deal rounds of
// Katrina's games, the round text; and the demonstration's win rates (a
// disabled test, run by hand).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/larasgame.h"
#include "games_test_util.h"

namespace tavro {

void registerSpecialLarasGameGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(SpecialLarasGames, RegistersTheirGames) {
    using namespace GI;
    constexpr int B = SL_BALANCED;
    gamestest::expectRegistrations(registerSpecialLarasGameGames, {
        {13001, "Katrina's Game", "KatrinasGame", GT_TAROCK, 2, B, {}, 1},
        {13008, "Katrina's Game Relaxed", "RelaxedKatrinasGame", GT_TAROCK, 2, B, {}, 1},
        {13009, "Katrina's Game Doubled", "DoubleKatrinasGame", GT_TAROCK, 4, B, {}, 2},
        {13002, "Bridget's Game", "BridgetsGame", GT_HEXADECK, 2, B, {}, 1},
        {13010, "Bridget's Game Doubled", "DoubleBridgetsGame", GT_HEXADECK, 4, B, {}, 2},
        {13003, "Fatimeh's Game", "FatimehsGame", GT_MUGHAL_GANJIFA, 1, B, {}, 2},
        {13013, "Fatimeh's Game Relaxed", "RelaxedFatimehsGame", GT_MUGHAL_GANJIFA, 1, B, {}, 2},
        {13004, "Kali's Game", "KalisGame", GT_DASHAVATARA_GANJIFA, 1, B, {}, 2},
        {13011, "Kali's Game Relaxed", "RelaxedKalisGame", GT_DASHAVATARA_GANJIFA, 1, B, {}, 2},
        {13012, "Kali's Game Doubled", "DoubleKalisGame", GT_DASHAVATARA_GANJIFA, 2, B, {}, 3},
        {13005, "Dojouji's Game", "DojoujisGame", GT_HANAFUDA, 2, B, {}, 0},
        {13014, "Dojouji's Game Doubled", "DoubleDojoujisGame", GT_HANAFUDA, 4, B, {}, 0},
    });
    gamestest::expectRulesPages({registerSpecialLarasGameGames});
}

// Each game's cards and foundations: the deck as registered, and per line
// the first and last foundation (suit, first rank, direction, modulus, cap).
TEST(SpecialLarasGames, TheDecksAndTheFoundations) {
    struct F {
        int suit, base_rank, dir, mod, max_cards;
    };
    struct Case {
        int id;
        int cards;
        std::vector<F> corners;  // line 0 first and last, line 1 first and last
    };
    const std::vector<Case> cases{
        {13001, 156, {{0, 13, -1, 14, 14}, {4, 21, -1, 22, 22}, {0, 0, 1, 14, 14}, {4, 0, 1, 22, 22}}},
        {13009, 312, {{0, 13, -1, 14, 28}, {4, 21, -1, 22, 44}, {0, 0, 1, 14, 28}, {4, 0, 1, 22, 44}}},
        {13002, 136, {{0, 15, -1, 16, 16}, {4, 3, -1, 4, 4}, {0, 0, 1, 16, 16}, {4, 0, 1, 4, 4}}},
        {13010, 272, {{0, 15, -1, 16, 32}, {4, 3, -1, 4, 8}, {0, 0, 1, 16, 32}, {4, 0, 1, 4, 8}}},
        {13003, 96, {{0, 0, 1, 12, 12}, {3, 0, 1, 12, 12}, {4, 0, 1, 12, 12}, {7, 0, 1, 12, 12}}},
        {13004, 120, {{0, 0, 1, 12, 12}, {4, 0, 1, 12, 12}, {5, 0, 1, 12, 12}, {9, 0, 1, 12, 12}}},
        {13012, 240, {{0, 0, 1, 12, 24}, {4, 0, 1, 12, 24}, {5, 0, 1, 12, 24}, {9, 0, 1, 12, 24}}},
        {13005, 96, {{0, 3, -1, 4, 8}, {5, 3, -1, 4, 8}, {6, 3, -1, 4, 8}, {11, 3, -1, 4, 8}}},
        {13014, 192, {{0, 3, -1, 4, 16}, {5, 3, -1, 4, 16}, {6, 3, -1, 4, 16}, {11, 3, -1, 4, 16}}},
    };
    for (const Case& c : cases) {
        Dealt d(c.id);
        EXPECT_EQ(d.g().cards.size(), static_cast<std::size_t>(c.cards)) << c.id;
        const std::size_t n = d.g().s.foundations.size() / 2;
        const std::vector<std::size_t> at = {0, n - 1, n, 2 * n - 1};
        for (std::size_t k = 0; k < at.size(); ++k) {
            const Caps& cap = d.foundation(static_cast<int>(at[k])).cap;
            const F& f = c.corners[k];
            EXPECT_EQ((std::vector<int>{cap.suit, cap.base_rank, cap.dir, cap.mod, cap.max_cards}),
                      (std::vector<int>{f.suit, f.base_rank, f.dir, f.mod, f.max_cards}))
                << c.id << " foundation " << at[k];
        }
    }
}

// The talon's card picks the row: its rank, or its rank in its own deck.
TEST(SpecialLarasGames, TheRowATalonCardActivates) {
    struct Case {
        int id;
        C card;
        int deck;
        int row;
    };
    const std::vector<Case> cases{
        {13001, {4, 21}, 0, 21}, {13001, {0, 13}, 1, 13}, {13002, {4, 3}, 0, 3},
        {13012, {2, 5}, 1, 17}, {13012, {2, 5}, 0, 5}, {13005, {7, 2}, 1, 6}, {13014, {7, 2}, 3, 14},
    };
    for (const Case& c : cases) {
        Bare b(c.id);
        auto& talon = b.talon().cards;
        const auto at = std::find_if(talon.begin(), talon.end(), [&](const AbstractCard* k) {
            return k->suit == c.card.suit && k->rank == c.card.rank && k->deck == c.deck;
        });
        ASSERT_NE(at, talon.end()) << c.id;
        std::iter_swap(at, talon.end() - 1);
        b.g().dealCards();
        EXPECT_EQ(static_cast<LarasGame&>(b.g()).active_row, c.row) << c.id;
    }
}

// Bridget's extra reserve opens with a trump taken off a foundation, then
// keeps row cards up to its cap.
TEST(SpecialLarasGames, BridgetsReserve) {
    for (const auto& [id, cap] : {std::pair{13002, 2u}, {13010, 3u}}) {
        Bare b(id);
        Stack& extra = *b.g().s.reserves.back();
        b.place(b.row(0), {{0, 7}, {1, 8}, {2, 9}});
        b.place(b.foundation(0), {{0, 15}});
        b.place(b.foundation(4), {{4, 3}});
        EXPECT_FALSE(extra.acceptsCards(&b.row(0), b.topOf(0, 1))) << "a row card before the trump";
        EXPECT_FALSE(extra.acceptsCards(&b.foundation(0), Dealt::top(b.foundation(0), 1))) << "a suit card";
        b.play(b.foundation(4), extra);
        for (std::size_t n = 1; n < cap; ++n) b.play(b.row(0), extra);
        EXPECT_EQ(extra.cards.size(), cap);
        EXPECT_FALSE(extra.acceptsCards(&b.row(0), b.topOf(0, 1))) << "full";
    }
}

// Katrina's games serve the rows above the King's only in odd passes.
TEST(SpecialLarasGames, KatrinasDealRounds) {
    Dealt d(13001, "5");
    std::size_t low_most = 0;
    for (int i = 0; i < 22; ++i) {
        if (i >= 14) EXPECT_LE(d.row(i).cards.size(), 4u) << i;
        else low_most = std::max(low_most, d.row(i).cards.size());
    }
    EXPECT_GT(low_most, 4u);
}

// A month's foundation goes 3, 2, 1, 0 and round again, eight cards in all.
TEST(SpecialLarasGames, DojoujisFoundationGoesRoundTwice) {
    Bare b(13005);
    Stack& f = b.foundation(0);
    for (int k = 0; k < 8; ++k) {
        b.place(b.row(0), {{0, 3 - k % 4}});
        b.play(b.row(0), f);
    }
    b.place(b.row(0), {{1, 3}});
    EXPECT_FALSE(f.acceptsCards(&b.row(0), b.topOf(0, 1)));
    EXPECT_EQ(f.cards.size(), 8u);
}

TEST(SpecialLarasGames, OnlyDojoujisGamesShowNoRoundText) {
    for (const int id : {13001, 13002, 13003, 13004, 13012, 13005, 13014}) {
        Dealt d(id);
        const bool one_pass = id == 13005 || id == 13014;
        EXPECT_EQ(d.talon().texts.rounds == nullptr, one_pass) << id;
        if (!one_pass) {
            EXPECT_EQ(d.text(d.talon().texts.rounds), "Round 1") << id;
        }
    }
}

TEST(SpecialLarasGamesDemo, DISABLED_WinRates) {
    gamestest::printDemoWinRates(
        gamestest::demoIds("TAVRO_DEMO_IDS", gamestest::familyIds({registerSpecialLarasGameGames})));
}

}  // namespace
}  // namespace tavro
