// The table layout: metrics from the card size, text placement, the standard
// layouts by example, and building a game's table from a plan.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "core_testgame.h"
#include "engine/core/errors.h"
#include "engine/core/stackwrapper.h"
#include "engine/stacks/foundation.h"
#include "engine/view/layout.h"

namespace tavro {
namespace test_layout {
namespace {

using coretest::TestGame;
using coretest::TestRow;
using coretest::TestTalon;

// Builds the list 0, 1, ..., n-1, so iota(4) gives the four suits 0 to 3 and iota(13) the thirteen
// ranks used by the default Deck.
std::vector<int> iota(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// The shape of the cards a test game is built from; the defaults are one deck of four suits and
// thirteen ranks with no trumps and no redeals, and cases override single fields by designated
// initializers.
struct Deck {
    int decks = 1;
    std::vector<int> suits = iota(4);
    std::vector<int> ranks = iota(13);
    std::vector<int> trumps = {};
    int redeals = 0;
};

// Copies the deck's fields into game info under a fixed id and name, so every Table describes the
// same test game and only its cards differ.
GameInfo deckInfo(const Deck& d) {
    GameInfoArgs a;
    a.id = 4243;
    a.name = "Layout Test";
    a.decks = d.decks;
    a.redeals = d.redeals;
    a.suits = d.suits;
    a.ranks = d.ranks;
    a.trumps = d.trumps;
    a.gameclass.name = "TestGame";
    a.gameclass.create = [](const GameInfo& gi) { return std::make_unique<TestGame>(gi); };
    return GameInfo(std::move(a));
}

// A game that is never created, on a headless table with cards 73 by 97
// pixels stepping 16 across and 20 down: XM = YM = 8, XS = 81, YS = 109.
struct Table {
    // Members are built in declaration order, so app and info exist before game is constructed
    // from info; reordering these fields would hand TestGame an unbuilt GameInfo.
    HeadlessApp app;
    GameInfo info;
    TestGame game;

    explicit Table(const Deck& d = {}, const HeadlessCardSet& set = {.cardw = 73, .cardh = 97})
        : app(set), info(deckInfo(d)), game(info) {
        // Points the game at this table's app, whose table is where the tests later read back
        // created texts through t.app.table.
        game.app = &app;
    }
};

// A stack's place as an (x, y) pair, so expected positions compare in one assertion.
std::pair<int, int> at(const LayoutStack* s) { return {s->x, s->y}; }

TEST(LayoutMetrics, FromTheCardSize) {
    Table t;
    const Layout l(t.game);
    EXPECT_EQ(std::vector<int>({l.CW, l.CH, l.XOFFSET, l.YOFFSET}), std::vector<int>({73, 97, 16, 20}));
    // The steps add a spacing to the card size: XS = 73 + 8 = 81 and YS = 97 + 12 = 109, while XM
    // and YM are the 8-pixel margin.
    EXPECT_EQ(std::vector<int>({l.XM, l.YM, l.XS, l.YS}), std::vector<int>({8, 8, 81, 109}));
    EXPECT_EQ(l.TEXT_MARGIN, 12);
    EXPECT_EQ(l.TEXT_HEIGHT, 30);

    // Given spacings replace the defaults: XS = 73 + 4 = 77 and YS = 97 + 30 = 127; the given
    // offset and text height are kept as they are.
    const Layout spaced(t.game, {.card_x_space = 4, .card_y_space = 30, .XOFFSET = 9, .TEXT_HEIGHT = 40});
    EXPECT_EQ(spaced.XS, 77);
    EXPECT_EQ(spaced.YS, 127);
    EXPECT_EQ(spaced.XOFFSET, 9);
    EXPECT_EQ(spaced.TEXT_HEIGHT, 40);

    // Changing the default canvas font alters the derived text height, here from 30 to 32.
    t.app.options.fonts["canvas_default"] = Font{"helvetica", -14, {}};
    EXPECT_EQ(Layout(t.game).TEXT_HEIGHT, 32);

    // A reduced preview divides the given offsets and keeps its texts small.
    t.game.preview = 2;
    // With preview 2 the given XOFFSET of 9 halves to 4, the YOFFSET that was not given stays 20,
    // and the text height drops to 10 instead of the 40 asked for.
    const Layout small(t.game, {.XOFFSET = 9, .TEXT_HEIGHT = 40});
    EXPECT_EQ(small.XOFFSET, 4);
    EXPECT_EQ(small.YOFFSET, 20);
    EXPECT_EQ(small.TEXT_HEIGHT, 10);
}

TEST(LayoutTexts, AnchorsAroundAStack) {
    Table t;
    const Layout l(t.game);
    const LayoutStack s(100, 200);
    struct Case {
        const char* anchor;
        LayoutTextAttr attr;
    };
    // For a stack at (100, 200) with 73 by 97 cards: "n" centres at 100 + 36 = 136 and sits 4
    // above the top at 196, "nn" 10 above at 190; "s" lies 4 below the card at 200 + 97 + 4 = 301;
    // "ne" and "e" start at 100 + 73 + 4 = 177; "w" and "e" sit at mid-height 200 + 48 = 248.
    const Case cases[] = {
        {"n", {136, 196, ANCHOR_S}},  {"nn", {136, 190, ANCHOR_S}}, {"s", {136, 301, ANCHOR_N}},
        {"ss", {136, 307, ANCHOR_N}}, {"nw", {96, 200, ANCHOR_NE}}, {"sw", {96, 297, ANCHOR_SE}},
        {"ne", {177, 200, ANCHOR_NW}}, {"se", {177, 297, ANCHOR_SW}}, {"w", {96, 248, ANCHOR_E}},
        {"e", {177, 248, ANCHOR_W}},
    };
    for (const Case& c : cases) EXPECT_EQ(l.getTextAttr(&s, c.anchor), c.attr) << c.anchor;
    // A null stack is measured as if placed at the origin: 36 across and 97 + 4 = 101 down.
    EXPECT_EQ(l.getTextAttr(static_cast<const LayoutStack*>(nullptr), "s"), (LayoutTextAttr{36, 101, ANCHOR_N}));
    // An anchor outside the known set is rejected rather than placed.
    EXPECT_THROW(l.getTextAttr(&s, "x"), ProgrammingError);
}

TEST(LayoutTexts, CountAndRoundTextsOfRealStacks) {
    Table t;
    Layout l(t.game);
    Stack& talon = t.game.addStack<TestTalon>(100, 200);
    // The 5 and -1 shift the "s" placement of (136, 301) to (141, 300), as the next checks
    // confirm.
    l.createText(talon, "s", 5, -1, "%D");
    ASSERT_TRUE(talon.texts.ncards);
    const auto* text = t.app.table.info(*talon.texts.ncards);
    EXPECT_EQ(text->coords, (std::vector<int>{141, 300}));
    EXPECT_EQ(text->anchor, ANCHOR_N);
    EXPECT_EQ(text->font, (Font{"helvetica", 12, {}}));
    EXPECT_EQ(talon.texts.ncards->text_format, "%D");
    // A stack takes one count text; asking for a second throws.
    EXPECT_THROW(l.createText(talon, "n"), ProgrammingError);

    // "nnn" sets the round text above the count text's row, at y 178 for a talon at 200.
    l.createRoundText(talon, "nnn");
    EXPECT_EQ(t.app.table.info(*talon.texts.rounds)->coords, (std::vector<int>{136, 178}));
    EXPECT_FALSE(talon.texts.rounds->text_format);
    // Like the count text, a round text can be created only once per stack.
    EXPECT_THROW(l.createRoundText(talon, "sss"), ProgrammingError);
    Stack& other = t.game.addStack<TestTalon>(300, 200);
    // On a fresh stack "sss" puts the round text 18 below the "s" place: 301 + 18 = 319.
    l.createRoundText(other, "sss");
    EXPECT_EQ(t.app.table.info(*other.texts.rounds)->coords, (std::vector<int>{336, 319}));
    l.createText(other, "e");
    // Without a format argument the count text uses "%d".
    EXPECT_EQ(other.texts.ncards->text_format, "%d");
}

// One planned stack by role and index: "t" talon, "w" waste, "f3" the fourth
// foundation, "r0" the first row, "x1" the second reserve.
const LayoutStack* planned(const Layout& l, const std::string& key) {
    // The digits after the role letter are the index; single-letter keys such as "t" and "w" use
    // 0. The key must not be empty, since its first character is read.
    const size_t i = key.size() > 1 ? std::stoul(key.substr(1)) : 0;
    switch (key[0]) {
        case 't': return l.s.talon;
        case 'w': return l.s.waste;
        // An index past the planned list yields null, which the caller asserts against, so a case
        // naming a missing stack fails instead of reading out of range.
        case 'f': return i < l.s.foundations.size() ? l.s.foundations[i] : nullptr;
        case 'r': return i < l.s.rows.size() ? l.s.rows[i] : nullptr;
        case 'x': return i < l.s.reserves.size() ? l.s.reserves[i] : nullptr;
    }
    // Any other role letter also yields null.
    return nullptr;
}

TEST(LayoutMethods, PlansByExample) {
    struct Place {
        const char* key;
        int x, y;
        int suit = -1;
    };
    struct Case {
        const char* name;
        LayoutMethod method;
        LayoutArgs args;
        Deck deck;
        std::pair<double, double> size;
        std::vector<int> counts;  // foundations, rows, reserves
        std::vector<Place> places;
        Rect region;  // of the first region
    };
    // Worked check for the first case: the talon sits at the margin (8, 8), the waste one step
    // right at 8 + 81 = 89, the fourth foundation at 8 + 6 * 81 = 494, and the rows start at 8 +
    // 109 + 30 = 147, below the top line and its text height; the width 575 is 8 + 7 * 81.
    const Case cases[] = {
        {"klondike, one deck", &Layout::klondikeLayout, {.rows = 7, .waste = 1}, {}, {575, 481}, {4, 7, 0},
         {{"t", 8, 8}, {"w", 89, 8}, {"f0", 251, 8, 0}, {"f3", 494, 8, 3}, {"r0", 8, 147}, {"r6", 494, 147}},
         {-999, 99, 999999, 999999}},
        {"klondike, eight suits on two lines", &Layout::klondikeLayout, {.rows = 8, .waste = 1},
         {.suits = iota(8)}, {656, 590}, {8, 8, 0},
         {{"f0", 332, 8, 0}, {"f3", 575, 8, 3}, {"f4", 332, 117, 4}, {"f7", 575, 117, 7}, {"r0", 8, 256}},
         {-999, 208, 999999, 999999}},
        {"klondike with reserves and their texts", &Layout::klondikeLayout,
         {.rows = 7, .waste = 1, .reserves = 2, .reserve_texts = true}, {}, {575, 620}, {4, 7, 2},
         {{"r0", 8, 147}, {"x0", 210, 511}, {"x1", 291, 511}}, {-999, 99, 999999, 463}},
        {"freecell", &Layout::freeCellLayout, {.rows = 8, .reserves = 4}, {}, {737, 521}, {4, 8, 4},
         {{"x0", 8, 8}, {"x3", 251, 8}, {"f0", 413, 8, 0}, {"f3", 656, 8, 3}, {"r0", 48, 117}, {"t", 8, 412}},
         {-999, 69, 999999, 999999}},
        {"gypsy, two decks", &Layout::gypsyLayout, {.rows = 8}, {.decks = 2}, {818, 553}, {8, 8, 0},
         {{"r0", 8, 8}, {"f0", 656, 8, 0}, {"f1", 737, 8, 0}, {"f7", 737, 335, 3}, {"t", 697, 444}},
         {-999, -999, 620, 999999}},
        {"gypsy with reserves and a waste", &Layout::gypsyLayout,
         {.rows = 8, .waste = 1, .reserves = 3, .reserve_texts = true}, {.decks = 2}, {818, 736}, {8, 8, 3},
         {{"t", 697, 627}, {"w", 616, 627}, {"x0", 8, 627}}, {-999, -999, 620, 579}},
        {"harp", &Layout::harpLayout, {.rows = 9, .waste = 1}, {.decks = 2}, {818, 646}, {8, 9, 0},
         {{"r0", 48, 8}, {"f0", 8, 507, 0}, {"f1", 89, 507, 0}, {"w", 656, 507}, {"t", 737, 507}},
         {-999, -999, 999999, 453}},
        {"yukon", &Layout::yukonLayout, {.rows = 7}, {}, {656, 452}, {4, 7, 0},
         {{"r6", 494, 8}, {"f0", 575, 8, 0}, {"f3", 575, 335, 3}, {"t", 8, 343}}, {-999, -999, 539, 999999}},
        {"yukon, two decks", &Layout::yukonLayout, {.rows = 7}, {.decks = 2}, {737, 452}, {8, 7, 0},
         {{"f0", 575, 8, 0}, {"f1", 656, 8, 0}, {"f7", 656, 335, 3}}, {-999, -999, 539, 999999}},
        {"baker's dozen", &Layout::bakersDozenLayout, {.rows = 13}, {}, {656, 552}, {4, 13, 0},
         {{"r6", 494, 8}, {"r7", 8, 280}, {"f0", 575, 8, 0}, {"t", 575, 443}}, {-999, -999, 539, 999999}},
        {"easy", &Layout::easyLayout, {.rows = 8, .waste = 1}, {.suits = iota(12), .ranks = iota(4)}, {656, 381},
         {4, 8, 0}, {{"t", 8, 8}, {"w", 89, 8}, {"f0", 332, 8, 0}, {"f3", 575, 8, 3}, {"r0", 8, 137}},
         {-999, 133, 999999, 999999}},
        {"easy, three decks", &Layout::easyLayout, {.rows = 8, .waste = 0}, {.decks = 3, .ranks = iota(4)},
         {656, 361}, {12, 8, 0}, {{"f0", 170, 8, 0}, {"f7", 737, 8, 3}, {"f8", 170, 117, 0}, {"r0", 8, 226}},
         {-999, 222, 999999, 999999}},
        {"samuri", &Layout::samuriLayout, {.rows = 8, .waste = 1}, {.suits = iota(12), .ranks = iota(4)},
         {818, 791}, {12, 8, 0},
         {{"t", 332, 654}, {"w", 413, 654}, {"f0", 8, 8, 0}, {"f5", 8, 553, 5}, {"f6", 737, 8, 6}, {"r0", 89, 8}},
         {85, 0, 737, 999999}},
        {"sumo", &Layout::sumoLayout, {.rows = 8, .reserves = 4}, {.suits = iota(12), .ranks = iota(4)},
         {980, 401}, {12, 8, 4},
         {{"f11", 899, 8, 11}, {"r0", 170, 117}, {"x0", 8, 117}, {"x2", 899, 117}, {"x3", 899, 226}, {"t", 8, 284}},
         {85, 113, 887, 999999}},
        {"fun", &Layout::funLayout, {.rows = 8, .reserves = 2}, {.suits = iota(12), .ranks = iota(4)}, {421, 662},
         {4, 8, 2}, {{"f0", 340, 8, 0}, {"r4", 8, 327}, {"x0", 340, 444}, {"t", 8, 545}}, {0, 0, 328, 999999}},
        {"oonsoo", &Layout::oonsooLayout, {.rows = 8, .reserves = 3}, {.suits = iota(12), .ranks = iota(4)},
         {461, 401}, {0, 8, 3}, {{"t", 8, 8}, {"r0", 105, 8}, {"r3", 372, 8}, {"r4", 105, 196}, {"x0", 8, 147}},
         {89, -999, 999999, 999999}},
        {"ghulam", &Layout::ghulamLayout, {.rows = 10, .reserves = 4}, {.suits = iota(8), .trumps = iota(2)},
         {591, 662}, {8, 10, 4},
         {{"f0", 8, 8, 0}, {"f4", 510, 8, 4}, {"r5", 97, 331}, {"x0", 8, 553}, {"x1", 8, 444}, {"x2", 510, 553},
          {"t", 429, 553}},
         {89, -999, 502, 999999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh table made from its own deck, so plans never share stacks or
        // regions.
        Table t(c.deck);
        Layout l(t.game);
        (l.*c.method)(c.args);
        // The layout method is expected to set the table size; the assertion stops the case before
        // dereferencing an empty size.
        ASSERT_TRUE(l.size);
        EXPECT_EQ(*l.size, c.size);
        EXPECT_EQ(std::vector<int>({static_cast<int>(l.s.foundations.size()), static_cast<int>(l.s.rows.size()),
                                    static_cast<int>(l.s.reserves.size())}),
                  c.counts);
        for (const Place& p : c.places) {
            const LayoutStack* s = planned(l, p.key);
            ASSERT_NE(s, nullptr) << p.key;
            EXPECT_EQ(at(s), std::pair(p.x, p.y)) << p.key;
            // A suit of -1 is the Place default and means the case does not check the suit.
            if (p.suit >= 0) {
                EXPECT_EQ(s->suit, p.suit) << p.key;
            }
        }
        ASSERT_FALSE(l.regions.empty());
        EXPECT_EQ(l.regions[0].rect, c.region);
    }
}

TEST(LayoutMethods, CountTextsAndTalonPlaces) {
    Table t;
    Layout k(t.game);
    k.klondikeLayout({.rows = 7, .waste = 1});
    // The talon's count goes at its "s" place: 8 + 36 = 44 across and 8 + 97 + 4 = 109 down; rows
    // get no count text.
    EXPECT_EQ(k.s.talon->text_args, (LayoutTextAttr{44, 109, ANCHOR_N}));
    EXPECT_EQ(k.s.waste->text_args, (LayoutTextAttr{125, 109, ANCHOR_N}));
    EXPECT_FALSE(k.s.rows[0]->text_args);

    // Without a waste the foundations are centred and the talon's count goes beside it.
    Layout wide(t.game);
    wide.klondikeLayout({.rows = 10});
    // Beside the talon means just right of the card, 8 + 73 + 4 = 85, anchored north-west; with
    // the text off the line below, the rows move up to 8 + 109 = 117.
    EXPECT_EQ(wide.s.talon->text_args, (LayoutTextAttr{85, 8, ANCHOR_NW}));
    EXPECT_EQ(at(wide.s.foundations[0]), std::pair(251, 8));
    EXPECT_EQ(at(wide.s.rows[0]), std::pair(8, 117));

    Layout g(t.game);
    // Asking for a round text moves the talon's count beside it, leaving room under the talon.
    g.gypsyLayout({.rows = 8, .waste = 1, .round_text = true});
    EXPECT_EQ(g.s.talon->text_args->anchor, ANCHOR_NW) << "beside the talon's top: the round text goes below";
    EXPECT_EQ(g.s.waste->text_args->anchor, ANCHOR_NE);
}

TEST(LayoutMethods, ProgrammingErrors) {
    struct Case {
        const char* name;
        LayoutMethod method;
        LayoutArgs args;
    };
    // Each case breaks a rule of its method, such as a row or reserve count that must be even, a
    // missing row count, or texts a layout does not support.
    const Case cases[] = {
        {"baker's dozen with texts", &Layout::bakersDozenLayout, {.rows = 13, .texts = true}},
        {"ghulam with texts", &Layout::ghulamLayout, {.rows = 10, .texts = true}},
        {"ghulam, odd rows", &Layout::ghulamLayout, {.rows = 9}},
        {"ghulam, odd reserves", &Layout::ghulamLayout, {.rows = 10, .reserves = 3}},
        {"sumo, odd reserves", &Layout::sumoLayout, {.rows = 8, .reserves = 3}},
        {"fun, odd rows", &Layout::funLayout, {.rows = 7, .reserves = 2}},
        {"oonsoo, odd rows", &Layout::oonsooLayout, {.rows = 7, .reserves = 2}},
        {"gypsy without rows", &Layout::gypsyLayout, {}},
    };
    for (const Case& c : cases) {
        Table t;
        Layout l(t.game);
        EXPECT_THROW((l.*c.method)(c.args), ProgrammingError) << c.name;
    }
    Table two(Deck{.decks = 2});
    Layout fun(two.game);
    // With two decks, three reserves are not accepted.
    EXPECT_THROW(fun.funLayout({.rows = 8, .reserves = 3}), ProgrammingError) << "reserves for every deck";

    Table t;
    Layout twice(t.game);
    twice.freeCellLayout({.rows = 8});
    // A Layout plans once; a second plan on the same object would put two stacks at one place and
    // is rejected.
    EXPECT_THROW(twice.freeCellLayout({.rows = 8}), ProgrammingError) << "two planned stacks at one place";
}

// The stack kind for each planned role; foundation_class is a list, so several foundation kinds
// can be mixed.
LayoutClasses klondikeKinds() {
    return {.talon_class = stackKind<TestTalon>(),
            .waste_class = stackKind<WasteStack>(),
            .foundation_class = {stackKind<SS_FoundationStack>()},
            .row_class = stackKind<TestRow>(),
            .reserve_class = stackKind<ReserveStack>()};
}

TEST(LayoutCreateGame, BuildsTheTable) {
    Table t;
    Game& g = t.game;
    Layout l(g);
    l.createGame(&Layout::klondikeLayout, klondikeKinds(),
                 {.rows = 7, .waste = 1, .reserves = 2, .reserve_texts = true});
    EXPECT_EQ(std::pair(g.width, g.height), std::pair(575, 620));
    // The initial size is the table size plus 20 in each direction: 575 + 20 and 620 + 20.
    EXPECT_EQ(g.init_size, std::pair(595, 640));
    ASSERT_NE(g.s.talon, nullptr);
    EXPECT_EQ(std::pair(g.s.talon->x, g.s.talon->y), std::pair(8, 8));
    EXPECT_EQ(std::pair(g.s.waste->x, g.s.waste->y), std::pair(89, 8));
    ASSERT_EQ(g.s.foundations.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g.s.foundations[i]->cap.suit, i) << "built with the planned suit";
        EXPECT_EQ(g.s.foundations[i]->cap.base_suit, i);
    }
    EXPECT_EQ(g.s.rows.size(), 7u);
    EXPECT_EQ(g.s.reserves.size(), 2u);
    // Stack ids follow the building order: talon, waste, foundations, rows, reserves.
    EXPECT_EQ(g.s.rows[0]->id, 6);
    // With talon 0, waste 1 and foundations 2 to 5, the rows take ids 6 to 12 and the reserves 13
    // and 14.
    EXPECT_EQ(g.s.reserves[1]->id, 14);

    const auto& table = t.app.table;
    ASSERT_TRUE(g.s.talon->texts.ncards);
    // The created text lands at the text_args the plan computed for the talon.
    EXPECT_EQ(table.info(*g.s.talon->texts.ncards)->coords, (std::vector<int>{44, 109}));
    EXPECT_EQ(g.s.talon->texts.ncards->text_format, "%d");
    ASSERT_TRUE(g.s.waste->texts.ncards);
    ASSERT_TRUE(g.s.reserves[0]->texts.ncards);
    // The reserve text is placed north of the reserve at (210, 511): 210 + 36 = 246 across and 511
    // - 4 = 507 down, anchored south.
    EXPECT_EQ(table.info(*g.s.reserves[0]->texts.ncards)->coords, (std::vector<int>{246, 507}));
    EXPECT_EQ(table.info(*g.s.reserves[0]->texts.ncards)->anchor, ANCHOR_S);
    EXPECT_FALSE(g.s.rows[0]->texts.ncards);

    // The stack groups are derived from the roles: talon and waste as talon stacks; rows, reserves
    // and waste as drop stacks; foundations, rows and reserves as open stacks.
    EXPECT_EQ(g.sg.talonstacks, (StackList{g.s.talon, g.s.waste}));
    StackList drop = g.s.rows;
    drop.insert(drop.end(), g.s.reserves.begin(), g.s.reserves.end());
    drop.push_back(g.s.waste);
    EXPECT_EQ(g.sg.dropstacks, drop);
    StackList open = g.s.foundations;
    open.insert(open.end(), g.s.rows.begin(), g.s.rows.end());
    open.insert(open.end(), g.s.reserves.begin(), g.s.reserves.end());
    EXPECT_EQ(g.sg.openstacks, open);
    EXPECT_EQ(g.sg.reservestacks, g.s.reserves);

    ASSERT_EQ(g.regions.data.size(), 1u);
    EXPECT_EQ(g.regions.data[0].stacks, g.s.rows);
    // The game's region keeps the rectangle the plan recorded for the rows, with priority 0.
    EXPECT_EQ(g.regions.data[0].rect, (Rect{-999, 99, 999999, 463}));
    EXPECT_EQ(g.regions.data[0].priority, 0);
}

TEST(LayoutCreateGame, FoundationKindsInGroups) {
    const auto kinds = [] {
        LayoutClasses k = klondikeKinds();
        // Two foundation kinds are assigned alternately: with two decks of eight foundations, the
        // odd indices get the second kind.
        k.foundation_class = {stackKind<SS_FoundationStack>(), stackKind<AC_FoundationStack>()};
        return k;
    };
    const auto other = [](const Stack* s) { return dynamic_cast<const AC_FoundationStack*>(s) != nullptr; };

    Table two(Deck{.decks = 2});
    Layout l(two.game);
    l.createGame(&Layout::klondikeLayout, kinds(), {.rows = 8, .waste = 1});
    ASSERT_EQ(two.game.s.foundations.size(), 8u);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(other(two.game.s.foundations[i]), i % 2 == 1) << i;

    Table seven(Deck{.suits = iota(7), .ranks = iota(4)});
    Layout f(seven.game);
    f.createGame(&Layout::freeCellLayout, kinds(), {.rows = 8});
    EXPECT_EQ(f.s.foundations.size(), 7u);
    // Seven suits make seven planned foundations, but only six are built here.
    EXPECT_EQ(seven.game.s.foundations.size(), 6u) << "the planned foundation left over is not built";
}

TEST(LayoutCreateGame, RegionRecordedBeforeTheRowsCoversThemAll) {
    // Both layouts record their region before the rows are placed, yet the built region must still
    // list all eight rows.
    for (const LayoutMethod method : {&Layout::easyLayout, &Layout::samuriLayout}) {
        Table t(Deck{.suits = iota(12), .ranks = iota(4)});
        Layout l(t.game);
        l.createGame(method, {.talon_class = stackKind<TestTalon>(), .row_class = stackKind<TestRow>()},
                     {.rows = 8, .waste = 0});
        ASSERT_EQ(t.game.s.rows.size(), 8u);
        ASSERT_EQ(t.game.regions.data.size(), 1u);
        EXPECT_EQ(t.game.regions.data[0].stacks, t.game.s.rows);
        EXPECT_TRUE(t.game.s.foundations.empty()) << "a role without a kind builds nothing";
    }
}

TEST(LayoutCreateGame, FractionalPileLength) {
    // A custom game's pile of 16.5 cards stepping 21: the reserves' row lies at
    // 506.5, which rounds to the even 506; the table is 615.5 high, made 616.
    Table t(Deck{}, HeadlessCardSet{.cardw = 73, .cardh = 97, .yoffset = 21});
    Layout l(t.game);
    l.createGame(&Layout::klondikeLayout, klondikeKinds(), {.rows = 7, .waste = 1, .reserves = 2, .playcards = 16.5});
    // The plan keeps the fractional height; only the built game rounds it.
    EXPECT_EQ(l.size->second, 615.5);
    EXPECT_EQ(t.game.s.reserves[0]->y, 506);
    EXPECT_EQ(t.game.height, 616);
    EXPECT_EQ(t.game.regions.data[0].rect[3], 458) << "506.5 - 48, halves to even";
}

TEST(LayoutCreateGame, ReducedPreviewHasNoTexts) {
    Table t;
    t.app.table.preview = 2;
    t.game.preview = 2;
    // Preview 2 shrinks the text height to 10 whatever is asked.
    Layout l(t.game, {.TEXT_HEIGHT = 40});
    EXPECT_EQ(l.TEXT_HEIGHT, 10);
    l.createGame(&Layout::klondikeLayout, klondikeKinds(),
                 {.rows = 7, .waste = 1, .reserves = 1, .reserve_texts = true});
    EXPECT_FALSE(t.game.s.talon->texts.ncards);
    EXPECT_FALSE(t.game.s.reserves[0]->texts.ncards);
    // In a reduced preview no default text is made, and explicit createText calls are no-ops,
    // leaving the table with no items.
    EXPECT_EQ(l.defaultText(l.s.talon), nullptr);
    l.createText(*t.game.s.rows[0], "s");
    EXPECT_FALSE(t.game.s.rows[0]->texts.ncards);
    EXPECT_EQ(t.app.table.itemCount(), 0u);
}

TEST(GameRegions, DeclarationChecks) {
    Table t;
    Game& g = t.game;
    Stack& a = g.addStack<TestRow>(100, 100);
    Stack& b = g.addStack<TestRow>(200, 100);
    // One stack may sit in several regions as long as their priorities differ.
    g.setRegion({&a}, {0, 0, 150, 150});
    g.setRegion({&a}, {0, 0, 150, 150}, 1);
    EXPECT_THROW(g.setRegion({&a, &b}, {0, 0, 300, 150}), ProgrammingError) << "two regions of one priority";
    // Stack b at (200, 100) lies outside a rectangle ending at 150, so the region is refused.
    EXPECT_THROW(g.setRegion({&b}, {0, 0, 150, 150}), ProgrammingError) << "outside its region";
    // A rectangle whose left edge lies past its right edge is refused, as is a region with no
    // stacks.
    EXPECT_THROW(g.setRegion({&b}, {300, 0, 150, 150}), ProgrammingError) << "malformed";
    EXPECT_THROW(g.setRegion({}, {0, 0, 150, 150}), ProgrammingError);
    // A rectangle just covering b's corner is accepted; the check then reads the order recorded
    // for this third region.
    g.setRegion({&b}, {200, 100, 200 + 1, 100 + 1});
    EXPECT_EQ(g.regions.data.back().order, -2);
}

}  // namespace
}  // namespace test_layout
}  // namespace tavro
