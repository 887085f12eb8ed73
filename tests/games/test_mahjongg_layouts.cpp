// The catalogue of Mahjongg layouts: every layout registered in its place,
// and every layout string sound: its tile count, levels and extent, tiles on
// whole or half cells without overlap, each resting on the level below (but
// in the three floating layouts), and a deal that clears.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/gamedb.h"
#include "engine/tavro_cards/random.h"
#include "games/mahjongg.h"

namespace tavro {

// Checks every registered Mahjongg layout against a fixed catalogue and checks that each layout
// string makes a playable table. registeredLayouts creates each game to read its layout string and
// tile count. faultOf runs one layout through parsing, the shape bounds, table building, the
// support check and a bounded solvable search, and returns the first fault as text. The layouts in
// kOdd have a fixed tile count, name and shape; every other layout must have 144 tiles, the name
// "Mahjongg " plus its short name, and fit general bounds. A last test feeds faultOf altered
// strings to show it reports faults.
void registerMahjonggGames(GameManager& gm);

namespace test_mahjongg_layouts {
namespace {

using mahjongg::Tile;

struct Entry {
    int id;
    const char* short_name;
};

// Id and short name, in registration order.
const std::vector<Entry>& catalogue() {
    // Built once on first call and returned by reference.
    static const std::vector<Entry> rows = {
        {5001, "Altar"}, {5002, "Arena 1"}, {5003, "Arena 2"}, {5004, "Arrow"}, {5005, "Art Moderne"},
        {5006, "Balance"}, {5007, "Bat"}, {5008, "Beetle"}, {5009, "Big Hole"}, {5010, "Bizarre"}, {5011, "Boat"},
        {5012, "Bug"}, {5013, "Butterfly 1"}, {5014, "Castle"}, {5015, "Cat and Mouse"}, {5016, "Ceremonial"},
        {5017, "Checkered"}, {5018, "Chip"}, {5019, "Columns"}, {5020, "Crown"}, {5021, "Cupola"},
        {5022, "Deep Well"}, {5023, "Dragon 1"}, {5024, "Dude"}, {5026, "Enterprise"}, {5027, "Eye"},
        {5028, "F-15 Eagle"}, {5029, "Farandole"}, {5030, "Fish"}, {5031, "Five Pyramids 1"}, {5033, "Flowers 1"},
        {5034, "Traditional"}, {5035, "Fortress Towers"}, {5036, "Full Vision 1"}, {5037, "Full Vision 2"},
        {5038, "Future"}, {5039, "Garden"}, {5040, "Quorle's"}, {5041, "Glade"}, {5042, "H for Tullo"},
        {5044, "Helios"}, {5045, "High and Low"}, {5047, "Inca"}, {5048, "Inner Circle"}, {5049, "Joker"},
        {5050, "K for Sorvek"}, {5052, "Vohl"}, {5053, "Kujaku"}, {5054, "Labyrinth"}, {5055, "Lion 1"},
        {5056, "Lost"}, {5057, "Maya"}, {5058, "Mesh"}, {5059, "Moth"}, {5060, "N for Sefane"}, {5063, "Temple 1"},
        {5064, "Order"}, {5065, "Pattern"}, {5067, "Portal"}, {5068, "Rocket"}, {5069, "Scorpion"},
        {5070, "Screw Up"}, {5071, "Seven"}, {5072, "Seven Pyramids"}, {5073, "Shield"}, {5074, "Siam"},
        {5076, "Square"}, {5077, "Squares"}, {5078, "Squaring"}, {5079, "Stairs 1"}, {5080, "Star Ship"},
        {5081, "Steps Pyramid"}, {5082, "Stonehenge"}, {5083, "Sun and Moon"}, {5084, "Temple 2"}, {5086, "The Door"},
        {5087, "The Great Wall"}, {5088, "Theater"}, {5089, "Tile Fighter"}, {5090, "Tilepiles"},
        {5091, "Time Tunnel"}, {5092, "Tomb"}, {5094, "Traditional Reviewed"}, {5095, "Tree of Life"},
        {5096, "Twin Temples"}, {5097, "Vi"}, {5098, "Victory Arrow"}, {5099, "Wavelets"}, {5100, "Well 1"},
        {5102, "Yummy"}, {5200, "Another Round"}, {5201, "Drask's"}, {5202, "Big Mountain"}, {5203, "Bridge 1"},
        {5204, "Butterfly 2"}, {5205, "ChessMania"}, {5206, "Cross"}, {5207, "Cupido's Heart"}, {5208, "Diamond"},
        {5209, "Dragon 2"}, {5210, "Empty Pyramids"}, {5211, "Fish Face"}, {5212, "Floating City"},
        {5215, "Hidden Words"}, {5216, "Hovercraft"}, {5217, "Hurdles"}, {5218, "Tornado"}, {5219, "I Love U"},
        {5220, "Inazuma"}, {5221, "Druvs"}, {5222, "Japan"}, {5223, "Krebs"}, {5224, "Kumo"}, {5225, "Sorvek 14"},
        {5226, "Sorvek 17"}, {5227, "Sorvek 18"}, {5228, "Sorvek 20"}, {5229, "Sorvek 23"}, {5230, "Sorvek 24"},
        {5231, "Sorvek 25"}, {5232, "Sorvek 26"}, {5233, "Sorvek 27"}, {5234, "Sorvek 28"}, {5235, "Sorvek 41"},
        {5236, "Sorvek 42"}, {5237, "Lattice"}, {5239, "Loose Ends"}, {5240, "Mini Traditional"},
        {5241, "Mini-Layout"}, {5242, "Mission Impossible"}, {5243, "Multi X"}, {5245, "Fenno's Nitemare"},
        {5246, "Orbital"}, {5247, "Owl"}, {5248, "Pantheon"}, {5249, "Papillon"}, {5250, "Pyramid 1"},
        {5251, "Pyramid 2"}, {5252, "Quad"}, {5253, "Rectangle"}, {5254, "Reindeer"}, {5255, "Rings"},
        {5256, "River Bridge"}, {5257, "Roman Arena"}, {5258, "Rugby"}, {5259, "Shapeshifter"},
        {5260, "Space Bridge"}, {5261, "Space Shuttle"}, {5262, "Stage 1"}, {5263, "Stage 2"}, {5264, "Stairs 2"},
        {5265, "Stairs 3"}, {5266, "Stargate"}, {5267, "Nemara"}, {5268, "Temple 3"}, {5269, "Temple 4"},
        {5270, "Totally Random-Made"}, {5271, "Trika"}, {5272, "Twin"}, {5273, "Two Domes"}, {5274, "Vagues"},
        {5275, "Well 2"}, {5276, "Whatever"}, {5277, "Win"}, {5278, "X-Files"}, {5279, "X-Shape"}, {5401, "Taipei"},
        {5402, "Hare"}, {5403, "Horse"}, {5404, "Rat"}, {5405, "Tiger"}, {5406, "Ram"}, {5407, "Wedges"},
        {5408, "Monkey"}, {5409, "Rooster"}, {5410, "Dog"}, {5411, "Snake"}, {5412, "Boar"}, {5413, "Ox"},
        {5414, "Bridge 2"}, {5415, "Spider"}, {5416, "Waves"}, {5417, "Hot Coffee"}, {5418, "Zigzag"}, {5801, "Faro"},
        {5803, "Two Squares"}, {5805, "Twin Picks"}, {5806, "Roost"}, {5807, "Big Castle"}, {5808, "Eight Squares"},
        {5809, "Big Traditional"}, {5810, "Sphere"}, {5901, "Happy New Year"}, {5904, "Smile"}, {5905, "Wall"},
        {5600, "Eagle"}, {5601, "Five Pyramids 2"}, {5602, "H for Tullo Traditional"}, {5603, "Hourglass"},
        {5604, "K for Sorvek Traditional"}, {5605, "N for Sefane Traditional"}, {5606, "Brenn Tullo Traditional"},
        {5607, "Phoenix"}, {5608, "Teotihucan"}, {5609, "Tower and Walls"}, {5610, "What a Pyramid"},
        {5611, "Flowers 2"}, {5612, "Full Vision 3"}, {5613, "Lion 2"}, {5615, "Big X"}, {5616, "Axis"},
        {5617, "Cobweb"}, {5618, "Pyramids"}, {5619, "Wicker"}, {5620, "Big Square"}, {5621, "Rows"}, {5622, "K 2"},
        {5623, "Abstract"},
    };
    return rows;
}

// The layouts whose count or name is not the usual one: levels and extent
// (highest tx + 2 by highest ty + 2) are fixed for them.
struct Odd {
    int id;
    const char* name;
    int tiles, levels, width, height;
};
// Tile count, full name and shape for each layout that differs from the defaults.
const std::vector<Odd> kOdd = {
    {5200, "Mahjongg Another Round", 140, 3, 26, 16},   {5208, "Mahjongg Diamond", 140, 5, 20, 20},
    {5222, "Mahjongg Japan", 96, 2, 32, 16},            {5240, "Mahjongg Mini Traditional", 48, 4, 18, 10},
    {5241, "Mahjongg Mini-Layout", 8, 2, 6, 6},         {5246, "Mahjongg Orbital", 84, 4, 28, 16},
    {5254, "Mahjongg Reindeer", 64, 4, 32, 16},         {5256, "Mahjongg River Bridge", 116, 4, 32, 18},
    {5801, "Double Mahjongg Faro", 288, 5, 32, 16},     {5803, "Double Mahjongg Two Squares", 288, 4, 26, 12},
    {5805, "Double Mahjongg Twin Picks", 288, 5, 32, 16}, {5806, "Double Mahjongg Roost", 288, 5, 32, 16},
    {5807, "Double Mahjongg Big Castle", 288, 5, 32, 16}, {5808, "Double Mahjongg Eight Squares", 288, 4, 27, 13},
    {5809, "Double Mahjongg Big Traditional", 288, 6, 38, 20}, {5810, "Double Mahjongg Sphere", 288, 4, 24, 24},
    {5620, "Double Mahjongg Big Square", 288, 4, 24, 12}, {5621, "Double Mahjongg Rows", 288, 5, 30, 12},
    {5901, "Half Mahjongg Happy New Year", 72, 3, 22, 16}, {5904, "Half Mahjongg Smile", 72, 3, 22, 16},
    {5905, "Half Mahjongg Wall", 72, 5, 32, 16},        {5622, "Half Mahjongg K 2", 72, 4, 22, 14},
    {5623, "Half Mahjongg Abstract", 72, 3, 32, 10},
};

// Tiles here may hang over nothing.
const std::set<int> kFloating = {5008, 5212, 5276};

// A registered layout: its GameInfo, its layout string and its tile count, as the game object
// reports them.
struct Layout {
    const GameInfo* gi;
    std::string string;
    int ncards;
};

std::vector<Layout> registeredLayouts(GameManager& gm) {
    registerMahjonggGames(gm);
    std::vector<Layout> out;
    for (const GameInfo* gi : gm.getAllGames()) {
        // Each game is created only to read its layout knobs; games that are not
        // AbstractMahjonggGame are skipped.
        const auto g = gi->gameclass.create(*gi);
        const auto* m = dynamic_cast<const AbstractMahjonggGame*>(g.get());
        if (m) out.push_back({gi, m->mahjonggKnobs().layout, m->mahjonggKnobs().ncards});
    }
    return out;
}

TEST(MahjonggLayouts, TheCatalogueInItsOrder) {
    GameManager gm;
    const std::vector<Layout> layouts = registeredLayouts(gm);
    std::map<int, const Odd*> odd;
    for (const Odd& o : kOdd) odd[o.id] = &o;
    std::set<std::string> names, strings;
    // The catalogue must match the registration one for one and in the same order.
    ASSERT_EQ(layouts.size(), catalogue().size());
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const GameInfo& gi = *layouts[i].gi;
        const Entry& e = catalogue()[i];
        EXPECT_EQ(gi.id, e.id);
        EXPECT_EQ(gi.short_name, e.short_name) << e.id;
        const auto it = odd.find(e.id);
        // Outside kOdd, the name is "Mahjongg " plus the short name and the tile count is 144.
        const std::string name = it != odd.end() ? it->second->name : std::string("Mahjongg ") + e.short_name;
        EXPECT_EQ(gi.name, name);
        const int tiles = it != odd.end() ? it->second->tiles : 144;
        EXPECT_EQ(layouts[i].ncards, tiles) << e.id;
        EXPECT_EQ(gi.ncards, tiles) << e.id;
        // Layouts with more than 144 tiles use 8 decks, the rest 4.
        EXPECT_EQ(gi.decks, tiles > 144 ? 8 : 4) << e.id;
        // Short names and layout strings must be unique across the catalogue.
        EXPECT_TRUE(names.insert(e.short_name).second) << e.id;
        EXPECT_TRUE(strings.insert(layouts[i].string).second) << e.id << " repeats a layout string";
    }
}

// The tiles of a layout's set, as the game creates them.
std::vector<mahjongg::Kind> tileSet(int ncards) {
    // For 144 tiles the set is {1, 10, 12}. The 4 decks give 3 suits of 10 ranks each: 120 tiles.
    // Deck 0 adds all 12 trumps, and decks 1 to 3 add trumps 0 to 3 each, 12 more: 144.
    const mahjongg::TileSet ts = mahjongg::comp_cardset(ncards);
    std::vector<mahjongg::Kind> out;
    for (int deck = 0; deck < 4 * ts.sets; ++deck) {
        for (int suit = 0; suit < 3; ++suit)
            for (int rank = 0; rank < ts.ranks; ++rank) out.push_back({suit, rank});
        for (int t = 0; t < ts.trumps; ++t)
            if (deck % 4 == 0 || t < 4) out.push_back({3, t});
    }
    return out;
}

// What is wrong with one layout; empty when nothing.
std::string faultOf(const Layout& l) {
    const int id = l.gi->id;
    mahjongg::Tiles parsed;
    try {
        parsed = mahjongg::getTiles(l.string, l.ncards);
    } catch (const std::exception& e) {
        // A string that fails to parse is reported by its exception text.
        return e.what();
    }
    // A tile spans two half-cells, so the extent is the highest coordinate plus 2. Mini-Layout has
    // max tx 4, giving width 6, and max level 1, giving 2 levels, as its kOdd row says.
    const int levels = parsed.max_level + 1, width = parsed.max_tx + 2, height = parsed.max_ty + 2;
    const auto odd = std::find_if(kOdd.begin(), kOdd.end(), [&](const Odd& o) { return o.id == id; });
    if (odd != kOdd.end()) {
        if (std::tuple(levels, width, height) != std::tuple(odd->levels, odd->width, odd->height))
            return "shape " + std::to_string(levels) + " levels " + std::to_string(width) + "x" + std::to_string(height);
    } else if (levels > 7 || parsed.max_tx > 36 || parsed.max_ty > 22 || parsed.max_tx < 4 || parsed.max_ty < 4) {
        return "out of bounds: " + std::to_string(levels) + " levels " + std::to_string(width) + "x" +
               std::to_string(height);
    }
    // Overlaps are refused by the table building itself.
    std::vector<mahjongg::BlockMap> maps;
    const std::vector<Tile> order = mahjongg::tableOrder(parsed.tiles);
    try {
        // Built in table order, as the game builds them; overlapping tiles throw here.
        maps = mahjongg::buildBlockMaps(order);
    } catch (const std::exception& e) {
        return e.what();
    }
    std::set<std::tuple<int, int, int>> cells;
    for (const Tile& t : parsed.tiles)
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy) cells.insert({t.level, t.tx + dx, t.ty + dy});
    int floating = 0;
    for (const Tile& t : parsed.tiles) {
        if (t.level == 0) continue;
        bool held = false;
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy) held = held || cells.count({t.level - 1, t.tx + dx, t.ty + dy}) > 0;
        if (!held) ++floating;
    }
    // The floating layouts must have some tile over nothing; every other layout must have none.
    if (kFloating.count(id) ? floating == 0 : floating > 0)
        return std::to_string(floating) + " tiles over nothing";
    // A deal that clears: the pairs, taken off in reverse order of placing, are each free then.
    const std::vector<mahjongg::Kind> kinds = tileSet(l.ncards);
    std::vector<int> rows(kinds.size());
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
    // Seeded by the layout id, so each layout gets the same search every run.
    MTRandom random(id);
    const mahjongg::SearchResult r = mahjongg::createSolvableBounded(maps, rows, kinds, random);
    if (r.check != mahjongg::DealCheck::Solvable) return "no deal found that clears";
    std::vector<char> occupied(maps.size(), 1);
    // Pairs are listed in placing order, so they are taken off from the last.
    for (auto it = r.pairs.rbegin(); it != r.pairs.rend(); ++it) {
        const auto [p1, p2] = *it;
        const auto& a = kinds[static_cast<std::size_t>(r.placement[static_cast<std::size_t>(p1)])];
        const auto& b = kinds[static_cast<std::size_t>(r.placement[static_cast<std::size_t>(p2)])];
        if (!mahjongg::isFree(maps[static_cast<std::size_t>(p1)], occupied) ||
            !mahjongg::isFree(maps[static_cast<std::size_t>(p2)], occupied) ||
            !mahjongg::cardsMatch(a.suit, a.rank, b.suit, b.rank))
            return "the deal found does not clear";
        occupied[static_cast<std::size_t>(p1)] = occupied[static_cast<std::size_t>(p2)] = 0;
    }
    // The pairs must account for every position on the table.
    if (r.pairs.size() * 2 != maps.size()) return "the deal found leaves tiles";
    return {};
}

TEST(MahjonggLayouts, EveryLayoutIsSoundAndHasADealThatClears) {
    GameManager gm;
    for (const Layout& l : registeredLayouts(gm)) EXPECT_EQ(faultOf(l), "") << l.gi->id << " " << l.gi->name;
}

TEST(MahjonggLayouts, TheValidatorFindsFaults) {
    GameManager gm;
    registerMahjonggGames(gm);
    const GameInfo& square = *gm.get(5076);
    struct Case {
        const char* what;
        std::string string;
    };
    const std::string good = "0daadcadeadgadiadkadacdccdecdgcdicdkcdaedcedeedgediedkedagdcgdegdggdigdkgdaidcideidgidiid"
                             "kidakdckdekdgkdikdkk";
    const std::vector<Case> cases = {
        {"a tile short", good.substr(0, good.size() - 3) + "ckk"},
        {"two piles on one place", good.substr(0, good.size() - 3) + "daa"},
        {"half a tile over its neighbour", good.substr(0, good.size() - 3) + "dkj"},
        {"a pile lifted off the table", good.substr(0, good.size() - 3) + "kkk"},
        {"eight levels", good.substr(0, good.size() - 6) + "gkkXkk"},
    };
    // The good string is sound as Square with 144 tiles. Each case swaps the last one or two tiles
    // for others, and faultOf must report some fault.
    EXPECT_EQ(faultOf({&square, good, 144}), "");
    for (const Case& c : cases) EXPECT_NE(faultOf({&square, c.string, 144}), "") << c.what;
}

}  // namespace
}  // namespace test_mahjongg_layouts
}  // namespace tavro
