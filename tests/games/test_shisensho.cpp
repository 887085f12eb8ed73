// Shisen-Sho on the headless front end: registrations and tile sets, the
// joining rule of each variant, gravity, the hint order, the selection by
// clicks, and the status text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/gamedb.h"
#include "engine/core/options.h"
#include "engine/hint/hint.h"
#include "engine/host/eventpattern.h"
#include "frontend/headless/headless_canvas.h"
#include "frontend/headless/headless_shell.h"
#include "frontend/headless/memory_backend.h"
#include "games_test_util.h"

namespace tavro {

// Declared here so the tests can hand it to the gamestest helpers.
void registerShisenShoGames(GameManager& gm);

namespace test_shisensho {
namespace {

using gamestest::Bare;

// The ids of the 14x6 board of each variant, so the hand-laid Board below fits all four.
constexpr int SHISEN = 11001, NO_GRAVITY = 11004, NOT_SHISEN = 11011, FOUR_RIVERS = 11014;

TEST(ShisenShoFamily, RegistersItsGames) {
    using namespace GI;
    const int t = GT_SHISEN_SHO;
    const int s = SL_MOSTLY_SKILL;
    // The 24x12 games are registered with 8 where the smaller boards have 4.
    gamestest::expectRegistrations(registerShisenShoGames,
                                   {
                                       {11001, "Shisen-Sho 14x6", "Shisen_14x6", t, 4, s, {}},
                                       {11002, "Shisen-Sho 18x8", "Shisen_18x8", t, 4, s, {}},
                                       {11003, "Shisen-Sho 24x12", "Shisen_24x12", t, 8, s, {}},
                                       {11004, "Shisen-Sho (No Gravity) 14x6", "Shisen_14x6_NoGravity", t, 4, s, {}},
                                       {11005, "Shisen-Sho (No Gravity) 18x8", "Shisen_18x8_NoGravity", t, 4, s, {}},
                                       {11006, "Shisen-Sho (No Gravity) 24x12", "Shisen_24x12_NoGravity", t, 8, s, {}},
                                       {11011, "Not Shisen-Sho 14x6", "NotShisen_14x6", t, 4, s, {}},
                                       {11012, "Not Shisen-Sho 18x8", "NotShisen_18x8", t, 4, s, {}},
                                       {11013, "Not Shisen-Sho 24x12", "NotShisen_24x12", t, 8, s, {}},
                                       {11014, "Four Rivers 14x6", "FourRivers_14x6", t, 4, s, {}},
                                       {11015, "Four Rivers 18x8", "FourRivers_18x8", t, 4, s, {}},
                                       {11016, "Four Rivers 24x12", "FourRivers_24x12", t, 8, s, {}},
                                       {11017, "Four Rivers (No Gravity) 14x6", "FourRivers_14x6_NoGravity", t, 4, s, {}},
                                       {11018, "Four Rivers (No Gravity) 18x8", "FourRivers_18x8_NoGravity", t, 4, s, {}},
                                       {11019, "Four Rivers (No Gravity) 24x12", "FourRivers_24x12_NoGravity", t, 8, s, {}},
                                   });
    gamestest::expectRulesPages({registerShisenShoGames});
    // The tile sets: 84 suited tiles; 144 with trumps, eight of them once only; 288 twice that.
    for (const auto& [id, ncards, ranks, trumps] : std::vector<std::tuple<int, int, int, int>>{
             {11001, 84, 7, 0}, {11002, 144, 10, 12}, {11003, 288, 10, 12}}) {
        // Each game's registered tile set is checked first, then a real deal must hold exactly
        // that many tiles.
        const GameInfo& gi = *gamestest::builtinGames().get(id);
        EXPECT_EQ(gi.ncards, ncards);
        EXPECT_EQ(static_cast<int>(gi.ranks.size()), ranks);
        EXPECT_EQ(static_cast<int>(gi.trumps.size()), trumps);
        EXPECT_EQ(gi.category, GI::GC_MAHJONGG);
        gamestest::Dealt d(id);
        EXPECT_EQ(static_cast<int>(d.g().cards.size()), ncards);
        int once_only = 0;
        // Counts the suit-3 tiles of rank 4 or more, the tiles kept once only; each true
        // comparison adds 1.
        for (const auto& c : d.g().cards) once_only += c->suit == 3 && c->rank >= 4;
        // 84 tiles hold none of them; 144 hold 8; 288 hold 16, eight for each 144.
        EXPECT_EQ(once_only, ncards == 84 ? 0 : 8 * (ncards / 144));
        // None of these games may be shuffled.
        EXPECT_FALSE(d.g().canShuffle());
    }
}

TEST(ShisenSho, TilesMatchByKindAndTheTrumpGroupsWithinTheirGroup) {
    gamestest::Dealt d(11002);
    Game& g = d.g();
    // Returns the first tile of that suit and rank; the throw makes a tile missing from the set
    // fail the test instead of reading some other card.
    const auto tile = [&](int suit, int rank) -> const AbstractCard& {
        for (const auto& c : g.cards)
            if (c->suit == suit && c->rank == rank) return *c;
        throw std::runtime_error("no such tile");
    };
    // The match depends here only on the two tiles, so one stack stands for both sides.
    const Stack& any = *g.s.rows.front();
    // In suit 3, tiles 5 and 7 share a group and 8 and 11 share another, while 7 and 8 fall on
    // opposite sides; 3 and 4 do not match at all.
    EXPECT_TRUE(g.shallHighlightMatch(any, tile(3, 5), any, tile(3, 7)));
    EXPECT_TRUE(g.shallHighlightMatch(any, tile(3, 8), any, tile(3, 11)));
    EXPECT_FALSE(g.shallHighlightMatch(any, tile(3, 3), any, tile(3, 4)));
    EXPECT_FALSE(g.shallHighlightMatch(any, tile(3, 7), any, tile(3, 8)));
    // Tiles of equal rank but different suits are different kinds, while two tiles of one kind
    // match.
    EXPECT_FALSE(g.shallHighlightMatch(any, tile(0, 2), any, tile(1, 2)));
    EXPECT_TRUE(g.shallHighlightMatch(any, tile(2, 9), any, tile(2, 9)));
}

// A 14 x 6 board laid by hand: the pair is two tiles (0, 0); the others block.
struct Board : Bare {
    // cell(c, r) is row (13 - c) * 6 + r: column 13, row 5 is row 5, column 0, row 0 is row 78,
    // and the 84 cells use rows 0 to 83.
    explicit Board(int id) : Bare(id) {}
    // The board's cells are made from the right column to the left.
    Stack& cell(int c, int r) { return row((13 - c) * 6 + r); }
    void pair(int c1, int r1, int c2, int r2) {
        // Both tiles are (0, 0), the one kind block never lays, so no blocker can be a partner for
        // them.
        place(cell(c1, r1), {{0, 0}});
        place(cell(c2, r2), {{0, 0}});
    }
    void block(int c, int r) {
        // Takes the first talon tile not of the pair's kind; FAIL records the failure and returns
        // from block when none is left.
        for (AbstractCard* k : talon().cards)
            if (!(k->suit == 0 && k->rank == 0)) {
                place(cell(c, r), {{k->suit, k->rank}});
                return;
            }
        FAIL() << "no blocker left";
    }
    // Fills every cell still empty and not listed in open, leaving only the listed cells as room
    // for the joining path.
    void blockAllBut(const std::set<std::pair<int, int>>& open) {
        for (int c = 0; c < 14; ++c)
            for (int r = 0; r < 6; ++r)
                if (!open.count({c, r}) && cell(c, r).cards.empty()) block(c, r);
    }
    bool joins(int c1, int r1, int c2, int r2) {
        // The first cell must hold a tile; the pair joins when the second cell accepts that tile
        // from the first.
        return cell(c2, r2).acceptsCards(&cell(c1, r1), {cell(c1, r1).cards.back()});
    }
};

TEST(ShisenSho, TheJoiningRuleOfEachVariant) {
    // Each case lays the pair and its blockers and lists the variants that must join the pair; the
    // other variants must refuse it.
    struct Case {
        const char* what;
        std::function<void(Board&)> lay;
        std::tuple<int, int, int, int> pair;
        std::set<int> joined_in;
    };
    const std::vector<Case> cases = {
        {"side by side, every other way closed",
         [](Board& b) {
             // Blockers left, right, above and below shut every other way, so only the direct step
             // joins the pair: Shisen-Sho and Not Shisen-Sho allow it, Four Rivers does not.
             for (auto [c, r] : std::vector<std::pair<int, int>>{{4, 3}, {7, 3}, {5, 2}, {6, 2}, {5, 4}, {6, 4}})
                 b.block(c, r);
         },
         {5, 3, 6, 3}, {SHISEN, NOT_SHISEN}},
        {"side by side in the top row: round through the ring",
         [](Board& b) {
             // Blocked left, right and below, the top-row pair still join through the ring above
             // the board, and here Four Rivers joins them too.
             for (auto [c, r] : std::vector<std::pair<int, int>>{{4, 0}, {7, 0}, {5, 1}, {6, 1}}) b.block(c, r);
         },
         {5, 0, 6, 0}, {SHISEN, NOT_SHISEN, FOUR_RIVERS}},
        {"opposite ends of the top row with tiles between",
         [](Board& b) {
             // The whole top row between the two ends is filled, so the only way runs through the
             // ring above.
             for (int c = 1; c <= 12; ++c) b.block(c, 0);
         },
         {0, 0, 13, 0}, {SHISEN, NOT_SHISEN, FOUR_RIVERS}},
        {"four segments needed",
         [](Board& b) { b.blockAllBut({{2, 3}, {2, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {3, 3}, {5, 3}}); },
         {3, 3, 5, 3}, {NOT_SHISEN}},
        {"one column with tiles between",
         [](Board& b) {
             // Both ends closed but for the ring, above the one and below the other.
             for (int r = 1; r <= 4; ++r) b.block(8, r);
             // With rows 1 to 4 of column 8 and the cells beside each end filled, the ends can
             // meet only through the ring, and only Not Shisen-Sho joins them.
             for (auto [c, r] : std::vector<std::pair<int, int>>{{7, 0}, {9, 0}, {7, 5}, {9, 5}}) b.block(c, r);
         },
         {8, 0, 8, 5}, {NOT_SHISEN}},
        {"different rows and columns, all open", [](Board&) {}, {2, 1, 9, 4}, {SHISEN, FOUR_RIVERS}},
    };
    // Every case runs in all three variants, so joined_in says both where the pair must join and
    // where it must not.
    for (const Case& k : cases)
        for (const int id : {SHISEN, NOT_SHISEN, FOUR_RIVERS}) {
            Board b(id);
            const auto [c1, r1, c2, r2] = k.pair;
            // The pair goes down first, so the blockers laid after it come from the tiles left in
            // the talon.
            b.pair(c1, r1, c2, r2);
            k.lay(b);
            EXPECT_EQ(b.joins(c1, r1, c2, r2), k.joined_in.count(id) > 0) << k.what << ", game " << id;
        }
}

TEST(ShisenSho, TwoClicksRemoveAJoinablePairAndGravityDropsTheColumn) {
    // The same clicks run in the gravity game and its no-gravity twin; only the column afterwards
    // differs.
    for (const int id : {SHISEN, NO_GRAVITY}) {
        Board b(id);
        // Column 3: four blockers above the pair in rows 4 and 5.
        for (int r = 0; r < 4; ++r) b.block(3, r);
        // The pair in rows 4 and 5 lies one above the other and joins directly; the blocker at (2,
        // 5) is a tile of another kind to click.
        b.pair(3, 4, 3, 5);
        b.block(2, 5);
        const std::string before = gamestest::tableDump(b.g());
        // A tile clicked twice is selected, then let go.
        b.cell(3, 4).clickHandler(nullptr);
        // drag.stack holds the selected cell, nullptr when none is selected.
        EXPECT_EQ(b.g().drag.stack, &b.cell(3, 4));
        b.cell(3, 4).clickHandler(nullptr);
        EXPECT_EQ(b.g().drag.stack, nullptr);
        // A tile that does not match takes over the selection.
        b.cell(3, 4).clickHandler(nullptr);
        b.cell(2, 5).clickHandler(nullptr);
        // (2, 5) holds no partner for the pair's tile, so the click moves the selection instead of
        // removing anything.
        EXPECT_EQ(b.g().drag.stack, &b.cell(2, 5));
        b.cell(3, 4).clickHandler(nullptr);
        b.cell(3, 5).clickHandler(nullptr);
        EXPECT_EQ(b.g().drag.stack, nullptr);
        EXPECT_EQ(b.foundation(0).cards.size(), 2u);
        for (int r = 0; r < 6; ++r) {
            // With gravity the four blockers fall by two into rows 2 to 5; without it they stay in
            // rows 0 to 3.
            const bool filled = id == SHISEN ? r >= 2 : r < 4;
            EXPECT_EQ(b.cell(3, r).cards.size(), filled ? 1u : 0u) << "game " << id << ", row " << r;
        }
        b.g().undo();
        // The full dump also covers the fallen blockers, which the undo must lift back.
        EXPECT_EQ(gamestest::tableDump(b.g()), before) << id;
    }
}

TEST(ShisenSho, APressAndItsReleaseKeepTheSelectionUntilThePartnerIsPressed) {
    Board b(SHISEN);
    // Both tiles lie in the bottom row with nothing between them, so they join.
    b.pair(2, 5, 9, 5);
    HeadlessCanvas& table = b.app.table;
    const auto click = [&](Stack& cell) {
        const AbstractCard& c = *cell.cards.back();
        // A point 5 pixels inside the tile's corner, shifted by the canvas margins.
        const Event e{c.x + 5 + table.xmargin, c.y + 5 + table.ymargin};
        // The press goes through the options' mouse-button binding, as a real button press would.
        table.dispatch(b.app.options.calcCustomMouseButtonsBinding(EventPattern::press(1)), e);
        // The toolkit sends the release to the pressed item.
        table.dispatchToGroup(*cell.group, b.app.options.calcCustomMouseButtonsBinding(EventPattern::release(1)), e);
    };
    click(b.cell(2, 5));
    // The release must not drop the selection the press made.
    EXPECT_EQ(b.g().drag.stack, &b.cell(2, 5)) << "the release kept the selection";
    click(b.cell(9, 5));
    EXPECT_EQ(b.foundation(0).cards.size(), 2u);
    EXPECT_EQ(b.g().drag.stack, nullptr);
}

TEST(ShisenSho, HintsShowThePairNearerTheTopFirst) {
    for (const int id : {SHISEN, NOT_SHISEN, FOUR_RIVERS}) {
        Board b(id);
        // Two pairs of different kinds, each with one empty cell between its tiles: one pair in
        // row 5, one in row 2.
        b.place(b.cell(4, 5), {{1, 1}});
        b.place(b.cell(6, 5), {{1, 1}});
        b.place(b.cell(4, 2), {{2, 2}});
        b.place(b.cell(6, 2), {{2, 2}});
        const auto hints = b.g().getHints(2);
        ASSERT_GE(hints->size(), 2u) << id;
        // Either tile of the row-2 pair may lead, as long as it comes before the row-5 pair.
        EXPECT_TRUE(hints->front().from_stack == &b.cell(4, 2) || hints->front().from_stack == &b.cell(6, 2)) << id;
    }
}

// A hint shows the line the removal would take round the other tiles (at
// most three straight segments through empty cells), not a straight arrow
// across them: the lines on the table while the hint waits are read back.
TEST(ShisenSho, AHintDrawsTheJoiningLineRoundTheTiles) {
    // The override lets the test look at the table each time sleep is called while the hint is
    // shown, before the real sleep runs.
    struct PeekingRoot : HeadlessRoot {
        using HeadlessRoot::HeadlessRoot;
        std::function<void()> peek;
        void sleep(double seconds) override {
            if (peek) peek();
            HeadlessRoot::sleep(seconds);
        }
    };
    Board b(SHISEN);
    // The pair lies at (3, 1) and (8, 3), and the two tiles laid next block the straight line
    // between them.
    b.pair(3, 1, 8, 3);
    // Two tiles of other kinds on the straight line between the pair.
    b.place(b.cell(5, 2), {{1, 1}});
    b.place(b.cell(6, 2), {{2, 2}});
    PeekingRoot root(b.app.loop);
    // The swap lasts only for the showHint call; app.top is set back to the app's own root before
    // this local root goes out of scope.
    b.app.top = &root;
    std::vector<MemoryCanvasBackend::Item> lines;
    // Copies each line item on the table, in stacking order, at the moment of the sleep.
    root.peek = [&] {
        for (const int id : b.app.table.memory().stacking())
            if (const auto* item = b.app.table.info(id); item != nullptr && item->kind == ItemKind::Line)
                lines.push_back(*item);
    };
    const std::optional<Hint> h = b.g().showHint(0, 1.0);
    b.app.top = &b.app.root;
    ASSERT_TRUE(h.has_value());
    const Size size = b.app.images->getSize();
    // The centre of a cell from its position plus half the tile size.
    const auto centre = [&](const Stack& cell) { return Point{cell.x + size.width / 2, cell.y + size.height / 2}; };
    const Point from = centre(*h->from_stack), to = centre(*h->to_stack);
    // At least two segments, since the blocking tiles rule out a single straight line; at most
    // three.
    ASSERT_GE(lines.size(), 2u) << "a straight line cannot join these two";
    ASSERT_LE(lines.size(), 3u);
    // Within 4 pixels on each axis.
    const auto near = [](Point p, int x, int y) { return std::abs(p.x - x) <= 4 && std::abs(p.y - y) <= 4; };
    EXPECT_TRUE(near(from, lines.front().coords[0], lines.front().coords[1]));
    // Each item's coords are x1, y1, x2, y2: the first segment must start at one tile's centre and
    // the last end at the other's.
    EXPECT_TRUE(near(to, lines.back().coords[2], lines.back().coords[3]));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& c = lines[i].coords;
        ASSERT_EQ(c.size(), 4u);
        EXPECT_FALSE(lines[i].arrow_last);
        // A segment is straight when it keeps either its x or its y.
        EXPECT_TRUE(c[0] == c[2] || c[1] == c[3]) << "segment " << i << " is not straight";
        if (i + 1 < lines.size()) {
            const auto& d = lines[i + 1].coords;
            // Each segment must end where the next begins, so the line is unbroken.
            EXPECT_TRUE(near(Point{c[2], c[3]}, d[0], d[1])) << "segments " << i << " and " << i + 1 << " part";
        }
        // No tile but the pair's lies under the line.
        for (int col = 0; col < 14; ++col)
            for (int r = 0; r < 6; ++r) {
                Stack& cell = b.cell(col, r);
                if (cell.cards.empty() || &cell == h->from_stack || &cell == h->to_stack) continue;
                const Point p = centre(cell);
                // A tile centre lies on a vertical segment when it is within 4 pixels of its x and
                // between its end ys; horizontal segments are checked the same way with the axes
                // swapped.
                const bool on = c[0] == c[2] ? std::abs(p.x - c[0]) < 4 && p.y >= std::min(c[1], c[3]) &&
                                                   p.y <= std::max(c[1], c[3])
                                             : std::abs(p.y - c[1]) < 4 && p.x >= std::min(c[0], c[2]) &&
                                                   p.x <= std::max(c[0], c[2]);
                EXPECT_FALSE(on) << "segment " << i << " crosses the tile at " << col << ", " << r;
            }
    }
}

TEST(ShisenSho, TheStatusTextCountsTilesAndFreePairs) {
    Board b(SHISEN);
    // The free pairs are counted in the text only with this option set.
    b.app.options.shisen_show_matching = true;
    b.place(b.cell(4, 5), {{1, 1}});
    // A (1, 1) and a (1, 2) are different kinds, so no pair is free.
    b.place(b.cell(6, 5), {{1, 2}});
    b.g().updateText();
    // The removed and remaining counts stay 0 and 84 in both checks; only the pairs line changes.
    EXPECT_EQ(b.text(b.g().texts.info), "0\nTiles\nRemoved\n\n84\nTiles\nRemaining\n\nNo Free\nMatching\nPairs");
    // The new (1, 2) at (8, 5) pairs with the one at (6, 5) across the empty (7, 5), so one pair
    // is free and the text turns singular.
    b.place(b.cell(8, 5), {{1, 2}});
    b.g().updateText();
    EXPECT_EQ(b.text(b.g().texts.info), "0\nTiles\nRemoved\n\n84\nTiles\nRemaining\n\n1 Free\nMatching\nPair");
}

// Disabled, so it runs only on request; prints the demo's win rates for every game of the family.
TEST(ShisenShoDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerShisenShoGames})); }

}  // namespace
}  // namespace test_shisensho
}  // namespace tavro
