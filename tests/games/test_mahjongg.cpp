// Mahjongg on the headless front end: the tile set, the layout strings, the
// blocking rule, selection and pair removal, the status text, the solvable
// deals and the Shuffle command.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/gamedb.h"
#include "engine/tavro_cards/random.h"
#include "games/mahjongg.h"
#include "games_test_util.h"

namespace tavro {

// Checks the Mahjongg family through the headless front end. It covers registration data, tile
// sets by count, the matching classes, layout-string parsing and block maps, and the free-tile
// rule. It also covers clicks that select and remove pairs, with undo and redo, canvas stacking,
// the status text, and both solvable-deal searches with their limits and options, plus the Shuffle
// command. The helpers putCard and putKind rearrange a dealt table by swapping top cards between
// row stacks, so the full tile set stays on the table while a test sets up a position.
void registerMahjonggGames(GameManager& gm);

namespace test_mahjongg {
namespace {

using gamestest::Dealt;
using mahjongg::BlockMap;
using mahjongg::DealCheck;
using mahjongg::Tile;

// Game ids for three layouts with 144, 48 and 8 tiles.
constexpr int kSquare = 5076, kMiniTraditional = 5240, kMiniLayout = 5241;

TEST(MahjonggFamily, RegistersItsLayouts) {
    using namespace GI;
    gamestest::expectRulesPages({registerMahjonggGames});
    GameManager gm;
    registerMahjonggGames(gm);
    struct Row {
        int id;
        const char* name;
        const char* cls;
        const char* short_name;
        int ncards;
    };
    const std::vector<Row> table = {
        {kSquare, "Mahjongg Square", "MahjonggSquare", "Square", 144},
        {kMiniTraditional, "Mahjongg Mini Traditional", "MahjonggMiniTraditional", "Mini Traditional", 48},
        {kMiniLayout, "Mahjongg Mini-Layout", "MahjonggMiniLayout", "Mini-Layout", 8},
    };
    // Each named layout's tile count must agree between GameInfo and its si copy.
    for (const auto& [id, name, cls, shortname, n] : table) {
        const GameInfo& gi = *gm.get(id);
        EXPECT_EQ(gi.name, name);
        EXPECT_EQ(gi.gameclass.name, cls);
        EXPECT_EQ(gi.ncards, n) << id;
        EXPECT_EQ(gi.si.ncards, n) << id;
        EXPECT_EQ(gi.short_name, shortname);
    }
    // Every layout, the double ones with two full tile sets.
    for (const GameInfo* gi : gm.getAllGames()) {
        // A layout with more than 144 tiles uses two full sets. GameInfo then counts 8 decks, four
        // per set, while si counts 2.
        const int sets = gi->ncards > 144 ? 2 : 1;
        EXPECT_EQ(gi->si.game_type, GT_MAHJONGG);
        // The database's list of popular games names two layouts.
        const bool popular = gi->id == 5034 || gi->id == 5401;
        // Only these two ids may carry the popular flag; every other layout must have flags of 0.
        EXPECT_EQ(gi->si.game_flags, popular ? GT_POPULAR : 0) << gi->id;
        EXPECT_EQ(gi->decks, 4 * sets);
        EXPECT_EQ(gi->si.decks, sets) << gi->id;
        EXPECT_EQ(gi->redeals, 0);
        EXPECT_EQ(gi->skill_level, std::nullopt);
        EXPECT_EQ(gi->category, GC_MAHJONGG);
        EXPECT_EQ(gi->rules_filename.value_or(""), "mahjongg.html");
    }
}

TEST(MahjonggTiles, TileSetsByCount) {
    using mahjongg::TileSet;
    const std::vector<std::pair<int, TileSet>> cases = {
        {8, {1, 0, 2}},    {48, {1, 4, 0}},    {64, {1, 5, 1}},    {72, {1, 6, 0}},  {84, {1, 7, 0}},
        {96, {1, 8, 0}},   {116, {1, 9, 2}},   {140, {1, 10, 8}},  {144, {1, 10, 12}}, {288, {2, 10, 12}},
    };
    // With the fields read as sets, ranks and trumps, as tileSet in the layout tests uses them: 8
    // tiles is {1, 0, 2}, so no suit tiles. Deck 0 gets trumps 0 and 1, and the other three decks
    // get the same two, because both are below 4: 2 + 3 * 2 = 8. Counts with no matching set throw
    // ProgrammingError.
    for (const auto& [n, want] : cases) EXPECT_EQ(mahjongg::comp_cardset(n), want) << n;
    for (const int bad : {0, 6, 148, 284, 292}) EXPECT_THROW(mahjongg::comp_cardset(bad), ProgrammingError) << bad;
}

TEST(MahjonggTiles, MatchingClasses) {
    struct Case {
        int s1, r1, s2, r2;
        bool match;
    };
    const std::vector<Case> cases = {
        {3, 5, 3, 7, true},  {3, 3, 3, 4, false}, {0, 2, 1, 2, false}, {2, 9, 2, 9, true},
        {3, 8, 3, 11, true}, {3, 7, 3, 8, false}, {3, 1, 3, 1, true},  {3, 1, 3, 2, false},
    };
    // Within suit 3, ranks 5 and 7 match and ranks 8 and 11 match, while 7 and 8 or 3 and 4 do
    // not. Tiles of different suits never match, even with equal ranks.
    for (const Case& c : cases) EXPECT_EQ(mahjongg::cardsMatch(c.s1, c.r1, c.s2, c.r2), c.match) << c.r1 << " " << c.r2;
}

TEST(MahjonggTiles, LayoutStrings) {
    const auto mini = mahjongg::getTiles("0aabaadacahcbhcdaceaebaed", 8);
    // Tiles are level, tx, ty.
    EXPECT_EQ(mini.tiles, (std::vector<Tile>{{0, 0, 1}, {0, 0, 3}, {0, 2, 0}, {1, 2, 1}, {1, 2, 3}, {0, 2, 4},
                                             {0, 4, 1}, {0, 4, 3}}));
    // The maxima are the largest level, tx and ty found among the parsed tiles: level 1, tx 4 and
    // ty 4 here.
    EXPECT_EQ(std::tuple(mini.max_level, mini.max_tx, mini.max_ty), std::tuple(1, 4, 4));
    // "g": a pile of seven from level 0; "Z": three tiles on levels 7 to 9.
    const auto g = mahjongg::getTiles("0gbc", 7);
    EXPECT_EQ(g.tiles.back(), (Tile{6, 1, 2}));
    const auto z = mahjongg::getTiles("0Zaa", 3);
    EXPECT_EQ(z.tiles.front(), (Tile{7, 0, 0}));
    EXPECT_EQ(z.max_level, 9);
    // Each of these strings is refused with ProgrammingError.
    for (const char* bad : {"0aab", "0", "0aa", "1aab", "0a0b", "0a-b"})
        EXPECT_THROW(mahjongg::getTiles(bad, 8), ProgrammingError) << bad;
}

TEST(MahjonggTiles, OverlappingTilesOfOneLevelAreRefused) {
    // A tile covers two by two half-cells, so level-0 tiles at (0, 0) and (1, 1) share cell (1, 1)
    // and are refused. The same offset one level up is allowed.
    EXPECT_THROW(mahjongg::buildBlockMaps({{0, 0, 0}, {0, 1, 1}}), ProgrammingError);
    EXPECT_NO_THROW(mahjongg::buildBlockMaps({{0, 0, 0}, {1, 1, 1}}));
}

// Card ids follow the order of g.cards.
TEST(MahjonggTiles, TheFullSetMakesEachOnceOnlyTileOnce) {
    Dealt d(kSquare);
    ASSERT_EQ(d.g().cards.size(), 144u);
    for (std::size_t i = 0; i < d.g().cards.size(); ++i) {
        const AbstractCard& c = *d.g().cards[i];
        EXPECT_EQ(c.id, static_cast<int>(i));
        // Suit 3 ranks 4 and up appear in deck 0 only, one copy per set.
        if (c.suit == 3 && c.rank >= 4) {
            EXPECT_EQ(c.deck, 0);
        }
    }
}

// Which tiles are free: the table's rule, with the positions occupied as given.
TEST(MahjonggTable, BlockingRule) {
    struct Case {
        const char* what;
        std::vector<Tile> tiles;  // tile 0 is the one asked about
        std::vector<char> occupied;
        bool free;
    };
    // A tile spans two half-cells, so at tx 2 the neighbours at tx 0 and tx 4 touch it. One at tx
    // 0, ty 1 still overlaps its rows, so it counts as a side neighbour. At tx 3, the neighbours
    // at 0 and 5 leave a one-cell gap on each side, so neither blocks. A tile two levels up with
    // nothing between does not cover.
    const std::vector<Case> cases = {
        {"left neighbour only", {{0, 2, 0}, {0, 0, 0}, {0, 4, 0}}, {1, 1, 0}, true},
        {"both neighbours", {{0, 2, 0}, {0, 0, 0}, {0, 4, 0}}, {1, 1, 1}, false},
        {"a tile on it", {{0, 2, 0}, {0, 0, 0}, {1, 3, 1}}, {1, 0, 1}, false},
        {"a tile two levels up, nothing between", {{0, 2, 0}, {2, 2, 0}}, {1, 1}, true},
        {"a left neighbour half a tile lower", {{0, 2, 0}, {0, 0, 1}, {0, 4, 0}}, {1, 1, 1}, false},
        {"a half-covering tile above", {{0, 2, 0}, {1, 3, 1}}, {1, 1}, false},
        {"a neighbour beyond a half cell gap", {{0, 3, 0}, {0, 0, 0}, {0, 5, 0}}, {1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        // The maps are computed in the order given: tile 0 stays position 0.
        const auto maps = mahjongg::buildBlockMaps(c.tiles);
        // occupied has one entry per position; only occupied positions count toward blocking.
        EXPECT_EQ(mahjongg::isFree(maps[0], c.occupied), c.free) << c.what;
    }
}

TEST(MahjonggTable, TransitiveSidesFollowTheRow) {
    // The four tiles form one row, the last two half a cell lower. The transitive sides must reach
    // through that offset: from tile 3 leftwards 0, 1, 2, and from tile 0 rightwards 3, 2, 1.
    const auto maps = mahjongg::buildBlockMaps({{0, 0, 0}, {0, 2, 0}, {0, 4, 1}, {0, 6, 1}});
    EXPECT_EQ(maps[3].all_left, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(maps[0].all_right, (std::vector<int>{3, 2, 1}));
}

// Puts the card on the position, swapping it with the tile there.
void putCard(Game& g, int pos, AbstractCard* card) {
    // The tile on the target position goes to where the card was, so every position still holds
    // one tile.
    Stack& to = *g.s.rows[static_cast<std::size_t>(pos)];
    for (Stack* from : g.s.rows) {
        if (from->cards.empty() || from->cards.back() != card) continue;
        // Already on the position: nothing to swap.
        if (from == &to) return;
        AbstractCard* b = to.removeCard();
        from->removeCard();
        from->addCard(b);
        to.addCard(card);
        return;
    }
    FAIL() << "the card is not on the table";
}

// A position on the table holding a tile of the given kind: the tiles are
// swapped between positions, so the set stays whole.
void putKind(Game& g, int pos, int suit, int rank) {
    Stack& to = *g.s.rows[static_cast<std::size_t>(pos)];
    // The first row in table order whose top tile has this kind is used.
    for (Stack* from : g.s.rows) {
        if (from->cards.empty() || from->cards.back()->suit != suit || from->cards.back()->rank != rank) continue;
        if (from == &to) return;
        AbstractCard* a = from->removeCard();
        AbstractCard* b = to.removeCard();
        from->addCard(b);
        to.addCard(a);
        return;
    }
    FAIL() << "no tile " << suit << "/" << rank;
}

TEST(MahjonggPlay, SelectDeselectRemoveAndUndo) {
    Dealt d(kMiniLayout);
    Game& g = d.g();
    // Mini-Layout: positions in table order; the two middle tiles of level 1 are free.
    const auto free = [&] {
        std::vector<int> out;
        for (std::size_t i = 0; i < g.s.rows.size(); ++i)
            if (!g.s.rows[i]->basicIsBlocked()) out.push_back(static_cast<int>(i));
        return out;
    };
    const std::vector<int> f = free();
    ASSERT_GE(f.size(), 2u);
    // Gives the two free positions tiles of one kind, so they can be taken as a pair.
    putKind(g, f[0], 3, 0);
    putKind(g, f[1], 3, 0);
    Stack& a = *g.s.rows[static_cast<std::size_t>(f[0])];
    Stack& b = *g.s.rows[static_cast<std::size_t>(f[1])];
    // First click selects, shown by drag.stack; a second click on the same tile deselects.
    a.clickHandler(nullptr);
    EXPECT_EQ(g.drag.stack, &a);
    a.clickHandler(nullptr);
    EXPECT_EQ(g.drag.stack, nullptr);
    // Selecting one free tile and then its match removes both at once and clears the selection.
    a.clickHandler(nullptr);
    b.clickHandler(nullptr);
    EXPECT_TRUE(a.cards.empty());
    EXPECT_TRUE(b.cards.empty());
    // The removed pair lands on foundation 30.
    EXPECT_EQ(g.s.foundations[30]->cards.size(), 2u);
    EXPECT_EQ(g.drag.stack, nullptr);
    // The info text opens with the count of removed tiles, here 2.
    EXPECT_EQ(d.text(g.texts.info).substr(0, 10), "2\nTiles\nRe");
    // Undo returns each tile to its own position and empties the foundation again; redo removes
    // them again.
    g.undo();
    EXPECT_EQ(a.cards.size(), 1u);
    EXPECT_EQ(b.cards.size(), 1u);
    EXPECT_TRUE(g.s.foundations[30]->cards.empty());
    g.redo();
    EXPECT_TRUE(a.cards.empty());
}

TEST(MahjonggPlay, TilesPutBackKeepTheTableOrderOnTheCanvas) {
    // Later positions are drawn over earlier ones, after undo and redo as after the deal.
    gamestest::Played p(5034);
    p.deal("3");
    Game& g = *p.game;
    // The piles of removed tiles: column 3 lowest, column 0 on top, rows upwards within a column.
    StackList piles;
    for (int col = 3; col >= 0; --col)
        for (int row = 0; row < 9; ++row) piles.push_back(g.s.foundations[static_cast<std::size_t>(col * 9 + row)]);
    const auto ascending = [&](const StackList& stacks) {
        const AbstractCard* prev = nullptr;
        for (const Stack* st : stacks)
            for (const AbstractCard* c : st->cards) {
                // Each card's canvas item must be drawn above the card before it in the given
                // order.
                if (prev && !p.app.table.isAbove(*c->item, *prev->item)) return false;
                prev = c;
            }
        return true;
    };
    const auto inOrder = [&] { return ascending(g.s.rows) && ascending(piles); };
    ASSERT_TRUE(inOrder());
    // Plays up to 12 pairs, each from the first hint, stopping early when none is left.
    for (int i = 0; i < 12; ++i) {
        const auto hints = g.getHints(0);
        if (!hints || hints->empty()) break;
        const Hint& h = hints->front();
        h.from_stack->playMoveMove(1, *h.to_stack, 0);
    }
    const int played = g.moves.index;
    ASSERT_GT(played, 0);
    EXPECT_TRUE(inOrder()) << "after play";
    while (g.moves.index > 0) g.undo();
    EXPECT_TRUE(inOrder()) << "after undo";
    for (int i = 0; i < played; ++i) g.redo();
    EXPECT_TRUE(inOrder()) << "after redo";
}

TEST(MahjonggPlay, ABlockedTileIsNotSelected) {
    Dealt d(kSquare);
    Game& g = d.g();
    // The bottom tile of the first pile.
    Stack& bottom = *g.s.rows[0];
    // Row 0 lies under other tiles of its pile, so it is blocked.
    ASSERT_TRUE(bottom.basicIsBlocked());
    bottom.clickHandler(nullptr);
    EXPECT_EQ(g.drag.stack, nullptr);
}

TEST(MahjonggPlay, StatusTextAndFreePairs) {
    struct Case {
        int copies;
        int pairs;
        const char* line;
    };
    const std::vector<Case> cases = {
        {0, 0, "No Free\nMatching\nPairs"},
        {2, 1, "1 Free\nMatching\nPair"},
        {3, 1, "1 Free\nMatching\nPair"},
        {4, 2, "2 Free\nMatching\nPairs"},
    };
    for (const Case& c : cases) {
        Dealt d(kSquare);
        auto& g = static_cast<AbstractMahjonggGame&>(d.g());
        // Square: the free tiles are the tops of the leftmost and rightmost columns of piles.
        std::vector<int> free;
        for (std::size_t i = 0; i < g.s.rows.size(); ++i)
            if (!g.s.rows[i]->basicIsBlocked()) free.push_back(static_cast<int>(i));
        ASSERT_EQ(free.size(), 12u);
        // Fills the twelve free positions with twelve different kinds: i = 0 gives 0/1, i = 8
        // gives 1/0 and i = 11 gives 1/3. None of them pair, so the only free pairs come from the
        // copies added next.
        for (int i = 0; i < 12; ++i) putKind(g, free[static_cast<std::size_t>(i)], (i + 1) / 9, (i + 1) % 9);
        std::vector<AbstractCard*> copies;
        for (const auto& card : g.cards)
            if (card->suit == 3 && card->rank == 0) copies.push_back(card.get());
        // Puts the first c.copies of the 3/0 tiles on the first free positions. Pairs are counted
        // without reuse: three copies give 1 pair, not 3, and four give 2.
        for (int k = 0; k < c.copies; ++k) putCard(g, free[static_cast<std::size_t>(k)], copies[static_cast<std::size_t>(k)]);
        EXPECT_EQ(g.freePairs(), c.pairs) << c.copies;
        // The text is only compared after updateText is called.
        g.updateText();
        const std::string text = d.text(g.texts.info);
        // Nothing is removed yet, so 0 removed and all 144 remaining. The last line follows the
        // pair count, with "No" for zero and the singular for one.
        EXPECT_EQ(text, "0\nTiles\nRemoved\n\n144\nTiles\nRemaining\n\n" + std::string(c.line)) << c.copies;
    }
}

// Clears the table by the search's own pairs: each must be free and matching when taken.
void expectClearable(const std::vector<BlockMap>& maps, const mahjongg::SearchResult& r,
                     const std::vector<mahjongg::Kind>& kinds, bool from_last) {
    // Only a Solvable result has pairs and a placement to check.
    ASSERT_EQ(r.check, DealCheck::Solvable);
    std::vector<char> occupied(maps.size(), 1);
    auto pairs = r.pairs;
    // With from_last, pairs are listed in placing order, so they are taken off from the end.
    if (from_last) std::reverse(pairs.begin(), pairs.end());
    // The pairs together must cover every position, so the table empties.
    ASSERT_EQ(pairs.size() * 2, maps.size());
    std::vector<int> at(maps.size());  // position -> tile
    if (from_last) {
        for (std::size_t k = 0; k < maps.size(); ++k) at[k] = r.placement[k];
    } else {
        at = r.placement;
    }
    // Each pair must still be on the table, both tiles free given what is left, and matching by
    // kind. Only then are both positions vacated for the next pair.
    for (const auto& [p1, p2] : pairs) {
        ASSERT_TRUE(occupied[static_cast<std::size_t>(p1)] && occupied[static_cast<std::size_t>(p2)]);
        EXPECT_TRUE(mahjongg::isFree(maps[static_cast<std::size_t>(p1)], occupied));
        EXPECT_TRUE(mahjongg::isFree(maps[static_cast<std::size_t>(p2)], occupied));
        const auto& a = kinds[static_cast<std::size_t>(at[static_cast<std::size_t>(p1)])];
        const auto& b = kinds[static_cast<std::size_t>(at[static_cast<std::size_t>(p2)])];
        EXPECT_TRUE(mahjongg::cardsMatch(a.suit, a.rank, b.suit, b.rank));
        occupied[static_cast<std::size_t>(p1)] = occupied[static_cast<std::size_t>(p2)] = 0;
    }
}

TEST(MahjonggDeals, BothSearchesGiveATableThatClears) {
    for (const int id : {kSquare, kMiniTraditional, kMiniLayout}) {
        Dealt d(id);
        auto& g = static_cast<AbstractMahjonggGame&>(d.g());
        std::vector<mahjongg::Kind> kinds;
        // Kinds are read off the dealt cards, so kind index i is card i.
        for (const auto& c : g.cards) kinds.push_back({c->suit, c->rank});
        std::vector<int> rows(kinds.size());
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
        for (int seed = 1; seed <= 5; ++seed) {
            MTRandom r(seed);
            // The bounded search is always expected to succeed. The clearing search may instead
            // report NotChecked, and its pairs are taken in the order given.
            expectClearable(g.blockmaps, mahjongg::createSolvableBounded(g.blockmaps, rows, kinds, r), kinds, true);
            // A new generator on the same seed, so each search gets the same draws.
            MTRandom r2(seed);
            const auto c = mahjongg::createSolvableClearing(g.blockmaps, kinds, r2);
            if (c.check == DealCheck::Solvable) expectClearable(g.blockmaps, c, kinds, false);
            else EXPECT_EQ(c.check, DealCheck::NotChecked) << id;
        }
    }
}

TEST(MahjonggDeals, TheDealDependsOnTheNumberAndTheOption) {
    const auto table = [](int option, const std::string& number) {
        gamestest::Played p(kSquare);
        p.app.options.mahjongg_create_solvable = option;
        p.deal(number);
        std::vector<int> ids;
        for (Stack* r : p.game->s.rows) ids.push_back(r->cards.back()->id);
        // Returns the card ids in table order and the game's deal check for that deal.
        return std::pair(ids, static_cast<AbstractMahjonggGame&>(*p.game).deal_check);
    };
    for (const int option : {0, 1, 2}) {
        const auto a = table(option, "77"), b = table(option, "77");
        EXPECT_EQ(a.first, b.first) << option;
        // Option 0 deals with no check (Plain); options 1 and 2 must report the deal Solvable.
        EXPECT_EQ(a.second, option == 0 ? DealCheck::Plain : DealCheck::Solvable) << option;
    }
    // For number 77, the plain and solvable deals differ.
    EXPECT_NE(table(0, "77").first, table(2, "77").first);
}

TEST(MahjonggDeals, ASearchOutOfTimeOrCancelledStillDealsAndSaysSo) {
    std::atomic<bool> cancel{true};
    // Zero seconds, a ten-step cap, or a cancel flag already set each stop the search early.
    for (const mahjongg::SearchLimits limits : {mahjongg::SearchLimits{.seconds = 0.0},
                                                mahjongg::SearchLimits{.total_steps = 10},
                                                mahjongg::SearchLimits{.cancel = &cancel}}) {
        gamestest::Played p(kSquare);
        auto& g = static_cast<AbstractMahjonggGame&>(*p.game);
        g.search_limits = limits;
        p.deal("5");
        // A stopped search still deals one tile to every position and reports NotChecked. The info
        // text says the deal was not checked.
        EXPECT_EQ(g.deal_check, DealCheck::NotChecked);
        for (Stack* r : g.s.rows) EXPECT_EQ(r->cards.size(), 1u);
        EXPECT_NE(p.app.table.info(*g.texts.info)->text.find("Deal not\nchecked"), std::string::npos);
    }
}

TEST(MahjonggShuffle, RearrangesAsOneMoveAndUndoes) {
    // Option 0 shuffles at random and counts nothing; 2 arranges and counts the shuffle.
    for (const auto& [option, counted] : {std::pair{0, 0}, {2, 1}}) {
        Dealt d(kSquare);
        auto& g = static_cast<AbstractMahjonggGame&>(d.g());
        d.app.options.mahjongg_create_solvable = option;
        const auto ids = [&] {
            std::vector<int> v;
            for (Stack* r : g.s.rows) v.push_back(r->cards.empty() ? -1 : r->cards.back()->id);
            return v;
        };
        const auto before = ids();
        const auto index = g.moves.index;
        // Shuffle reports success, changes the table, and is recorded as exactly one move. Only
        // option 2 adds to shuffle_moves.
        ASSERT_TRUE(g._mahjonggShuffle());
        EXPECT_NE(ids(), before) << option;
        EXPECT_EQ(g.stats.shuffle_moves, counted) << option;
        EXPECT_EQ(g.moves.index, index + 1);
        // Every tile is face up after a shuffle.
        for (Stack* r : g.s.rows) EXPECT_TRUE(r->cards.back()->face_up);
        const auto after = ids();
        g.undo();
        EXPECT_EQ(ids(), before) << option;
        g.redo();
        EXPECT_EQ(ids(), after) << option;
        // Undoing and shuffling again must give the same arrangement as the redo did.
        g.undo();
        ASSERT_TRUE(g._mahjonggShuffle());
        EXPECT_EQ(ids(), after) << option;  // the generator was put back: the same arrangement again
    }
}

TEST(MahjonggShuffle, NoArrangementLeavesEverythingAsItWas) {
    Dealt d(kSquare);
    auto& g = static_cast<AbstractMahjonggGame&>(d.g());
    // Leave the first pile's bottom two tiles: one lies on the other.
    std::vector<Stack*> keep;
    for (Stack* r : g.s.rows) {
        const auto* m = static_cast<Mahjongg_RowStack*>(r)->blockmap;
        // Selects the first row that lies on nothing, has nothing on its left, and has one tile on
        // its right and one on it.
        if (m->below.empty() && m->left.empty() && m->right.size() == 1 && m->above.size() == 1 && keep.empty())
            keep.push_back(r);
    }
    ASSERT_EQ(keep.size(), 1u);
    // The position of the tile lying on the kept one.
    Stack* upper = g.s.rows[static_cast<std::size_t>(static_cast<Mahjongg_RowStack*>(keep[0])->blockmap->above[0])];
    // Gives the kept position a 0/0 tile, then swaps another 0/0 onto the tile above it. The pair
    // remains, but the upper tile covers the lower one.
    putKind(g, keep[0]->id, 0, 0);
    // The matching copy on top of it.
    for (Stack* r : g.s.rows) {
        if (r == keep[0] || r->cards.back()->suit != 0 || r->cards.back()->rank != 0) continue;
        AbstractCard* a = r->removeCard();
        AbstractCard* b = upper->removeCard();
        r->addCard(b);
        upper->addCard(a);
        break;
    }
    // Every other tile goes to foundation 35, so the two kept tiles are all that remain on the
    // table.
    for (Stack* r : g.s.rows)
        if (r != keep[0] && r != upper) g.s.foundations[35]->addCard(r->removeCard());
    const auto index = g.moves.index;
    const auto history = g.moves.history.size();
    // No arrangement is possible, so shuffle reports failure, records no move, leaves the history
    // and shuffle count alone, and keeps both tiles in place.
    EXPECT_FALSE(g._mahjonggShuffle());
    EXPECT_EQ(g.moves.index, index);
    EXPECT_EQ(g.moves.history.size(), history);
    EXPECT_EQ(g.stats.shuffle_moves, 0);
    EXPECT_EQ(keep[0]->cards.size(), 1u);
    EXPECT_EQ(upper->cards.size(), 1u);
    g.s.foundations[35]->cards.clear();  // the test's own pile, not the game's
}

TEST(MahjonggShuffle, AnEmptyTableDoesNothing) {
    Dealt d(kMiniLayout);
    Game& g = d.g();
    // Moves every tile to foundation 0, leaving the table empty.
    for (Stack* r : g.s.rows) g.s.foundations[0]->addCard(r->removeCard());
    const auto history = g.moves.history.size();
    // With no tiles, shuffle reports failure and adds nothing to the history.
    EXPECT_FALSE(g._mahjonggShuffle());
    EXPECT_EQ(g.moves.history.size(), history);
}

// Disabled by the DISABLED_ prefix; prints demo win rates for every Mahjongg layout when run on
// demand.
TEST(MahjonggDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerMahjonggGames})); }

}  // namespace
}  // namespace test_mahjongg
}  // namespace tavro
