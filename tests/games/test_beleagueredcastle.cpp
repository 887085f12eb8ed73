// The Beleaguered Castle family on the headless front end: its registrations,
// deals, what rows and foundations take, and its solver settings against the
// real orbex.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/tempdir.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games_test_util.h"

namespace tavro {
void registerBeleagueredCastleGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

std::vector<std::size_t> counts(const StackList& stacks) {
    std::vector<std::size_t> out;
    for (const Stack* s : stacks) out.push_back(s->cards.size());
    return out;
}

TEST(BeleagueredCastleFamily, Registrations) {
    using namespace GI;
    constexpr int CASTLE = GT_BELEAGUERED_CASTLE | GT_OPEN;
    constexpr int M = SL_MOSTLY_SKILL;
    gamestest::expectRegistrations(registerBeleagueredCastleGames, {
        {146, "Streets and Alleys", "StreetsAndAlleys", CASTLE, 1, M, {}},
        {34, "Beleaguered Castle", "BeleagueredCastle", CASTLE, 1, M, {"Laying Siege", "Sham Battle"}},
        {145, "Citadel", "Citadel", CASTLE, 1, M, {"Under Siege"}},
        {535, "Exiled Kings", "ExiledKings", CASTLE, 1, M, {}},
        {831, "Siegecraft", "Siegecraft", CASTLE, 1, M, {}},
        {300, "Stronghold", "Stronghold", CASTLE, 1, M, {}},
        {301, "Private Lane", "PrivateLane", CASTLE, 1, M, {"Fastness"}},
        {665, "Penelope's Web", "PenelopesWeb", CASTLE, 1, M, {}},
        {147, "Fortress", "Fortress", CASTLE, 1, SL_SKILL, {}},
        {324, "Bastion", "Bastion", CASTLE, 1, M, {}},
        {325, "Ten by One", "TenByOne", CASTLE, 1, M, {}},
    });
    gamestest::expectRulesPages({registerBeleagueredCastleGames});
    GameManager gm;
    registerBeleagueredCastleGames(gm);
    const std::vector<int> solved = {146, 34, 145, 535, 831, 300, 301, 665};
    for (const GameInfo* gi : gm.getAllGames())
        EXPECT_EQ(gi->gameclass.has_solver, std::count(solved.begin(), solved.end(), gi->id) == 1) << gi->name;
}

TEST(BeleagueredCastleFamily, Deals) {
    const std::vector<std::size_t> streets = {7, 7, 7, 7, 6, 6, 6, 6};
    for (const int id : {146, 300, 301, 665}) EXPECT_EQ(counts(Dealt(id).g().s.rows), streets) << id;
    const std::vector<std::size_t> fortress = {6, 6, 5, 5, 5, 5, 5, 5, 5, 5};
    for (const int id : {147, 325}) EXPECT_EQ(counts(Dealt(id).g().s.rows), fortress) << id;
    Dealt bastion(324);
    EXPECT_EQ(counts(bastion.g().s.rows), std::vector<std::size_t>(10, 5));
    EXPECT_EQ(counts(bastion.g().s.reserves), std::vector<std::size_t>(2, 1));
    EXPECT_EQ(counts(Dealt(325).g().s.reserves), std::vector<std::size_t>{0});

    // Beleaguered Castle and Siegecraft: six to every row, foundation k the Ace of suit k.
    for (const int id : {34, 831})
        for (const char* number : {"1", "2", "77"}) {
            Dealt d(id, number);
            EXPECT_EQ(counts(d.g().s.rows), std::vector<std::size_t>(8, 6)) << id;
            for (int k = 0; k < 4; ++k) {
                ASSERT_EQ(d.foundation(k).cards.size(), 1u);
                EXPECT_EQ(d.foundation(k).cards.front()->rank, ACE);
                EXPECT_EQ(d.foundation(k).cards.front()->suit, k);
            }
        }
}

// Citadel: whatever fits a foundation while dealing goes there, so the
// foundations grow in order and some rows are short.
TEST(BeleagueredCastleFamily, CitadelDealsOntoTheFoundations) {
    int short_rows = 0;
    for (const int id : {145, 535})
        for (const char* number : {"1", "2", "3", "4"}) {
            Dealt d(id, number);
            EXPECT_TRUE(d.talon().cards.empty());
            std::size_t home = 0;
            for (int k = 0; k < 4; ++k) {
                const Stack& f = d.foundation(k);
                home += f.cards.size();
                for (std::size_t i = 0; i < f.cards.size(); ++i) {
                    EXPECT_EQ(f.cards[i]->suit, k);
                    EXPECT_EQ(f.cards[i]->rank, static_cast<int>(i));
                }
            }
            std::size_t on_rows = 0;
            for (const Stack* r : d.g().s.rows) {
                on_rows += r->cards.size();
                short_rows += r->cards.size() < 6;
                for (const AbstractCard* c : r->cards) EXPECT_TRUE(c->face_up);
            }
            EXPECT_EQ(home + on_rows, 52u);
            EXPECT_GT(home, 4u) << id << " #" << number;
        }
    EXPECT_GT(short_rows, 0);
}

// What a row takes: a pile onto a card, or into an empty row.
TEST(BeleagueredCastleFamily, RowRules) {
    struct Case {
        int id;
        std::vector<C> target;  // empty: an empty row
        std::vector<C> pile;
        bool accepted;
    };
    const Case cases[] = {
        {146, {{HEART, 7}}, {{CLUB, 6}}, true},
        {146, {{HEART, 7}}, {{HEART, 8}}, false},
        {146, {}, {{HEART, 4}}, true},
        {146, {{HEART, 7}}, {{CLUB, 6}, {DIAMOND, 5}}, true},
        {146, {{HEART, 7}}, {{CLUB, 6}, {DIAMOND, 6}}, false},
        {535, {}, {{HEART, 4}}, false},
        {535, {}, {{HEART, KING}, {CLUB, QUEEN}}, true},
        {665, {}, {{HEART, 4}}, false},
        {665, {}, {{SPADE, KING}}, true},
        // Any sequence moves whole, whatever the empty rows.
        {665, {{HEART, 9}}, {{CLUB, 8}, {DIAMOND, 7}, {SPADE, 6}, {HEART, 5}, {CLUB, 4}}, true},
        // Fortress and Bastion: up or down by suit, one card at a time.
        {147, {{HEART, 7}}, {{HEART, 8}}, true},
        {147, {{HEART, 7}}, {{HEART, 6}}, true},
        {147, {{HEART, 7}}, {{CLUB, 6}}, false},
        {147, {}, {{CLUB, 6}}, true},
        {147, {{HEART, 7}}, {{HEART, 6}, {HEART, 5}}, false},
        {324, {{SPADE, 2}}, {{SPADE, 1}}, true},
        {324, {{SPADE, KING}}, {{SPADE, ACE}}, false},
        {324, {}, {{DIAMOND, QUEEN}}, true},
    };
    for (const auto& c : cases) {
        Bare d(c.id);
        d.place(d.row(0), c.pile);
        if (!c.target.empty()) d.place(d.row(1), c.target);
        EXPECT_EQ(d.moves(0, 1, c.pile.size()), c.accepted)
            << d.g().gameinfo.name << ": " << c.pile.size() << " onto " << c.target.size();
    }
}

// With two empty rows and no free cell a pile of four goes onto a card and
// one of two into an empty row: the target does not count as free. A free
// cell adds one card before the doubling.
TEST(BeleagueredCastleFamily, StreetsAndAlleysMovesAsManyAsTheEmptyRowsAllow) {
    struct Case {
        int id;
        int empty_rows;
        std::size_t length;
        bool onto_empty;
        bool accepted;
    };
    const Case cases[] = {
        {146, 2, 4, false, true}, {146, 2, 5, false, false}, {146, 2, 2, true, true}, {146, 2, 3, true, false},
        {300, 2, 8, false, true}, {300, 2, 9, false, false}, {301, 1, 6, false, true}, {301, 1, 7, false, false},
    };
    for (const auto& c : cases) {
        Bare d(c.id);
        // Rows 2 and on stay empty as asked; the others hold a card.
        for (int i = 2 + c.empty_rows; i < 8; ++i) d.place(d.row(i), {{CLUB, i}});
        std::vector<C> run;
        for (std::size_t k = 0; k < c.length; ++k)
            run.push_back({k % 2 ? HEART : SPADE, QUEEN - static_cast<int>(k)});
        d.place(d.row(0), run);
        if (c.onto_empty) {
            d.place(d.row(1), {{DIAMOND, ACE}});
            EXPECT_EQ(d.moves(d.row(0), d.row(2), c.length), c.accepted) << c.id << " " << c.length << " to empty";
        } else {
            d.place(d.row(1), {{DIAMOND, KING}});
            EXPECT_EQ(d.moves(0, 1, c.length), c.accepted) << c.id << " " << c.length;
        }
    }
}

TEST(BeleagueredCastleFamily, FoundationsGiveBackOnlyInFortressAndBastion) {
    for (const int id : {146, 34, 145, 535, 831, 300, 301, 665, 147, 324, 325}) {
        Bare d(id);
        d.place(d.foundation(HEART), {{HEART, ACE}, {HEART, 1}});
        d.place(d.row(0), {{SPADE, 2}});
        d.place(d.row(1), {{HEART, 2}});
        const bool back = id == 147 || id == 324 || id == 325;
        const CardList top = Dealt::top(d.foundation(HEART), 1);
        EXPECT_EQ(d.foundation(HEART).canMoveCards(top) &&
                      (d.row(0).acceptsCards(&d.foundation(HEART), top) ||
                       d.row(1).acceptsCards(&d.foundation(HEART), top)),
                  back)
            << id;
    }
}

TEST(BeleagueredCastleFamily, PrivateLaneTable) {
    Dealt d(301);
    Layout l(d.g());
    const Stack& f = d.foundation(0);
    // The two free cells side by side, centred over the foundation column.
    ASSERT_EQ(d.g().s.reserves.size(), 2u);
    EXPECT_EQ(d.reserve(0).y, d.reserve(1).y);
    EXPECT_EQ(d.reserve(1).x - d.reserve(0).x, l.XS);
    EXPECT_EQ(d.reserve(0).x + d.reserve(1).x, 2 * f.x + l.XS % 2);
    EXPECT_LT(d.reserve(0).y, f.y);
    // A card released just left of the foundations goes to the left row at that height.
    AbstractCard& card = *d.row(4).cards.back();
    for (int i = 0; i < 4; ++i) {
        card.x = f.x - l.CW / 2 - 1;
        card.y = d.foundation(i).y;
        EXPECT_EQ(d.g().getClosestStack(card, &d.row(4)), &d.row(i)) << i;
    }
}

TEST(BeleagueredCastleWithOrbex, CommandLinesPassExactlyTheGivenKeys) {
    struct Case {
        int id;
        std::vector<std::string> tail;  // after "--max-iters", the limit
    };
    const std::vector<std::string> one_deck_rows = {"--decks-num", "1", "--stacks-num", "8"};
    auto with = [&](const char* cells, std::vector<std::string> keys) {
        std::vector<std::string> out = one_deck_rows;
        out.insert(out.end(), {"--freecells-num", cells});
        out.insert(out.end(), keys.begin(), keys.end());
        return out;
    };
    const Case cases[] = {
        {146, with("0", {"--preset", "streets_and_alleys"})},
        {34, with("0", {"--preset", "streets_and_alleys"})},
        {535, with("0", {"--sequences-are-built-by", "rank", "--empty-stacks-filled-by", "kings"})},
        {831, with("1", {"--sequences-are-built-by", "rank"})},
        {301, with("2", {"--sequences-are-built-by", "rank"})},
    };
    for (const auto& c : cases) EXPECT_EQ(gamestest::orbexGameArguments(c.id), c.tail) << c.id;
}

TEST(BeleagueredCastleWithOrbex, SolutionsReplayToAWonGame) {
    // The solver finds no way through Streets and Alleys deals 1 to 3 nor Penelope's Web deals 1 to 6.
    gamestest::expectSolvedAndWon({{146, "4"}, {34, "2"}, {145, "1"}, {535, "3"}, {831, "1"}, {300, "2"},
                                   {301, "1"}, {665, "7"}, {665, "8"}});
}

TEST(BeleagueredCastleDemo, DISABLED_WinRates) {
    gamestest::printDemoWinRates("146 34 145 535 831 300 301 665 147 324 325");
}

}  // namespace
}  // namespace tavro
