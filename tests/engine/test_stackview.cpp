// The stack view on the headless canvas: preparation, card places, the count
// text, compaction, rescaling (with the table), the shade and highlighting.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core_testgame.h"
#include "engine/core/errors.h"
#include "engine/core/settings.h"
#include "engine/host/resampling.h"
#include "engine/stacks/stack.h"
#include "frontend/headless/headless_card.h"

namespace tavro {
namespace test_stackview {
namespace {

using coretest::TestGame;

// Records what the stacks ask the game to frame, and matches cards of
// alternate colours one rank apart.
class ViewGame : public TestGame {
public:
    using TestGame::TestGame;
    // Each call to the framing hook appends its entries here and its wait to waits, so a test can
    // check both how many framings happened and what the last one held.
    std::vector<std::vector<HighlightEntry>> framed;
    std::vector<double> waits;
    int not_matching = 0;

    // Records instead of drawing and always returns 1, whatever it is given.
    int _highlightCards(const std::vector<HighlightEntry>& info, double sleep, const FrameDelta&) override {
        framed.push_back(info);
        waits.push_back(sleep);
        return 1;
    }
    // Counts calls, so a test can tell a not-matching framing apart from no reaction at all.
    void highlightNotMatching() override { ++not_matching; }
    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&,
                             const AbstractCard& c2) const override {
        // Example: a heart 6 and a spade 7 match, but a heart 9 and a heart 2 do not, and neither
        // do two cards of equal rank.
        return c1.color != c2.color && std::abs(c1.rank - c2.rank) == 1;
    }
};

// Stacks and cards of a game that is never dealt, on a headless table.
struct View {
    HeadlessApp app;
    GameInfo info = coretest::testGameInfo();
    ViewGame game{info};
    // Owns every card made by card(), so the stacks can keep raw pointers to them for the whole
    // test.
    std::vector<std::unique_ptr<AbstractCard>> owned;

    // Links the game to the headless app built from the given card set; app is declared before
    // game, so it exists when game is made.
    explicit View(const HeadlessCardSet& set = {}) : app(set) { game.app = &app; }

    AbstractCard* card(int suit, int rank, bool up = true) {
        // Ids follow creation order, so every card of a View gets its own id.
        auto c = std::make_unique<HeadlessCard>(static_cast<int>(owned.size()), 0, suit, rank, game);
        // Cards start face down unless up is set; showFace turns them up before any stack sees
        // them.
        if (up) c->showFace();
        owned.push_back(std::move(c));
        return owned.back().get();
    }
    template <class T = Stack>
    T& stack(double x, double y, CardOffset xo, CardOffset yo, const StackArgs& args = {.max_move = 1}) {
        // The offsets replace the stack's own right after addStack; every test calls prepareView
        // only after this.
        T& s = game.addStack<T>(x, y, args);
        s.CARD_XOFFSET = xo;
        s.CARD_YOFFSET = yo;
        return s;
    }
    // A pointer event a little inside the card's top-left corner, in window coordinates.
    Event at(const AbstractCard* c, int dx = 2, int dy = 1) const {
        // Card places are canvas coordinates; adding the table margins turns them into the window
        // coordinates that events carry.
        return {c->x + dx + app.table.xmargin, c->y + dy + app.table.ymargin};
    }
};

// Restores a process-wide setting on every exit path.
template <class T>
struct Keep {
    T& ref;
    T saved;
    // saved is copied at construction, so any assignment the test makes through ref is undone by
    // the destructor.
    explicit Keep(T& r) : ref(r), saved(r) {}
    ~Keep() { ref = saved; }
};

// Both wrappers pass the event by address, as the highlight methods take a pointer.
int sameRank(Stack& s, const Event& e) { return s.highlightSameRank(&e); }
int matching(Stack& s, const Event& e) { return s.highlightMatchingCards(&e); }

// Card y places, from the bottom card to the top.
std::vector<int> ys(const Stack& s) {
    std::vector<int> out;
    for (const AbstractCard* c : s.cards) out.push_back(c->y);
    return out;
}

// Each case lays five clubs on a stack at (100, 100), then compares every card's place and the
// place a sixth card would get.
TEST(StackViewPosition, RuleByExample) {
    struct Case {
        const char* name;
        CardOffset xo, yo;
        bool shrink_option;
        int faces_down;  // the lowest cards face down, the rest of five face up
        std::vector<std::pair<int, int>> places;
        std::pair<int, int> next;
    };
    // Row 1: the step of 25 becomes 12 after each of the three face-down cards (100, 112, 124,
    // 136) and stays 25 after face-up ones (161, 186). Row 3: places grow by 2.5 and are cut only
    // at the end, so 102.5 gives 102 and 107.5 gives 107. Row 4: 2.5 becomes 2 and 3.5 becomes 4,
    // alternating. Row 5: x cycles 0, 12, 24 and y cycles 5, 1 independently; for example the
    // third card lands at (112, 106).
    const Case cases[] = {
        {"face-down cards step by half", 0, 25, true, 3,
         {{100, 100}, {100, 112}, {100, 124}, {100, 136}, {100, 161}}, {100, 186}},
        {"without the option every card steps fully", 0, 25, false, 3,
         {{100, 100}, {100, 125}, {100, 150}, {100, 175}, {100, 200}}, {100, 225}},
        {"a number keeps its fraction", 2.5, 0, true, 0,
         {{100, 100}, {102, 100}, {105, 100}, {107, 100}, {110, 100}}, {112, 100}},
        {"a sequence is rounded, halves to even", {2.5, 3.5}, 0, true, 0,
         {{100, 100}, {102, 100}, {106, 100}, {108, 100}, {112, 100}}, {114, 100}},
        {"x and y cycle on their own", {0, 12, 24}, {5, 1}, true, 0,
         {{100, 100}, {100, 105}, {112, 106}, {136, 111}, {136, 112}}, {148, 117}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View v;
        v.app.options.shrink_face_down = c.shrink_option;
        Stack& s = v.stack(100, 100, c.xo, c.yo);
        s.prepareView();
        // The first faces_down cards are face down and the rest face up.
        for (int i = 0; i < 5; ++i) s.addCard(v.card(CLUB, i, i >= c.faces_down));
        std::vector<std::pair<int, int>> places;
        for (const AbstractCard* card : s.cards) places.emplace_back(card->x, card->y);
        EXPECT_EQ(places, c.places);
        // The next position must agree with the position given for a card that is not yet on the
        // stack.
        EXPECT_EQ(s.getPositionForNextCard(), c.next);
        EXPECT_EQ(s.getPositionFor(v.card(HEART, 1)), c.next);
    }
}

// Each case prepares an empty stack on a card set with its own offsets and reads the shrink factor
// for face-down cards: 2.0 halves their step and 1.0 leaves it.
TEST(StackViewPreparation, ShrinkingFaceDownCards) {
    struct Case {
        const char* name;
        CardOffset xo, yo;
        int set_xoffset, set_yoffset;
        bool option;
        double shrink;
    };
    // In these cases 2.0 appears only for one plain number in one direction with the option on. A
    // set step of 60 against 25, both directions, or sequences give 1.0, while a brace list with
    // one value counts as a plain number.
    const Case cases[] = {
        {"down by half the set's step", 0, 25, 16, 20, true, 2.0},
        {"down by less than half the set's step", 0, 25, 16, 60, true, 1.0},
        {"across by half the set's step", 12, 0, 16, 20, true, 2.0},
        {"both ways", 12, 25, 16, 20, true, 1.0},
        {"offsets given as sequences", CardOffset::sequence({0}), CardOffset::sequence({25}), 16, 20, true, 1.0},
        {"a brace list of one value is a number", {0}, {25}, 16, 20, true, 2.0},
        {"option off", 0, 25, 16, 20, false, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View v(HeadlessCardSet{.xoffset = c.set_xoffset, .yoffset = c.set_yoffset});
        v.app.options.shrink_face_down = c.option;
        Stack& s = v.stack(10, 10, c.xo, c.yo);
        s.prepareView();
        EXPECT_EQ(s.shrink_face_down, c.shrink);
    }
}

TEST(StackViewPreparation, HidingOpennessAndChecks) {
    View v;
    // A reserve ends prepared with no card hiding and not open.
    Stack& reserve = v.stack<ReserveStack>(10, 10, 0, 0);
    reserve.prepareView();
    EXPECT_EQ(reserve.can_hide_cards, 0) << "holds fewer than 3 cards";
    EXPECT_EQ(reserve.is_open, 0);

    Stack& talon = v.stack(110, 10, 0, 0, {});
    talon.prepareView();
    // With zero offsets every card covers the one below it. Of thirty face-down cards, all but the
    // top two are marked hidden.
    for (int i = 0; i < 30; ++i) talon.addCard(v.card(i % 4, i % 13, false));
    int hidden = 0;
    for (const AbstractCard* c : talon.cards) hidden += c->isHidden() ? 1 : 0;
    EXPECT_EQ(hidden, 28);
    EXPECT_FALSE(talon.cards[28]->isHidden());
    // A zero step gives (0, 0) for any card on the stack.
    EXPECT_EQ(talon.getOffsetFor(talon.cards[5]), (std::pair(0.0, 0.0)));

    // A y step of 3 makes a stack open and a step of 2 does not; neither hides cards.
    Stack& fanned = v.stack(210, 10, 0, 3);
    fanned.prepareView();
    EXPECT_EQ(fanned.is_open, 1);
    EXPECT_EQ(fanned.can_hide_cards, 0);
    Stack& tight = v.stack(310, 10, 0, 2);
    tight.prepareView();
    EXPECT_EQ(tight.is_open, 0);
    tight.addCard(v.card(HEART, 1));
    tight.addCard(v.card(HEART, 2));
    EXPECT_EQ(tight.getOffsetFor(tight.cards[1]), (std::pair(0.0, 2.0)));
    // Asking for the offset of a card that is not on the stack throws.
    EXPECT_THROW(tight.getOffsetFor(v.card(HEART, 3)), ProgrammingError);

    // A max_move of 2 with zero offsets throws in prepareView; the same max_move with a y step of
    // 20 is accepted.
    EXPECT_THROW(v.stack(410, 10, 0, 0, {.max_move = 2}).prepareView(), ProgrammingError);
    EXPECT_NO_THROW(v.stack(510, 10, 0, 20, {.max_move = 2}).prepareView());

    View preview;
    // A preview table of 2 turns card hiding off, even for a stack with zero offsets.
    preview.app.table.preview = 2;
    Stack& small = preview.stack(10, 10, 0, 0, {});
    small.prepareView();
    EXPECT_EQ(small.can_hide_cards, 0);
}

// A stack that shows no picture when empty, and one with the invisible bottom.
class BareStack : public Stack {
public:
    using Stack::Stack;
    // Returning the none picture leaves the stack with no bottom image at all.
    ImageRef getBottomImage() const override { return _getNoneBottomImage(); }
};

class ClickableStack : public ReserveStack {
public:
    using ReserveStack::ReserveStack;
    // Replaces the picture with an invisible bottom item, which is kept in items and not in
    // images.
    void prepareBottom() override { prepareInvisibleBottom(); }
};

TEST(StackViewBottom, PicturesOfTheEmptyStack) {
    View v;
    // base_suit 2 and base_rank 1 feed the picture helpers checked below.
    Stack& s = v.stack(40, 50, 0, 0, {.base_suit = 2, .base_rank = 1, .max_move = 1});
    s.prepareView();
    ASSERT_TRUE(s.images.bottom);
    // The blank bottom sits at the stack's origin, is anchored at its top-left corner, and is the
    // only member of the stack's group.
    const auto* info = v.app.table.info(*s.images.bottom);
    EXPECT_EQ(imageName(info->image), "bottom-blank");
    EXPECT_EQ(info->coords, (std::vector<int>{40, 50}));
    EXPECT_EQ(info->anchor, ANCHOR_NW);
    EXPECT_EQ(v.app.table.groupMembers(*s.group), std::vector<int>{v.app.table.idOf(*s.images.bottom)});
    EXPECT_EQ(s.top_bottom, s.images.bottom.get());
    // Once a bottom exists, a second prepareBottom throws.
    EXPECT_THROW(s.prepareBottom(), ProgrammingError);

    // Each helper picks its own picture for the same stack.
    EXPECT_EQ(imageName(s._getReserveBottomImage()), "bottom-0");
    EXPECT_EQ(imageName(s._getSuitBottomImage()), "bottom-5");
    EXPECT_EQ(imageName(s._getTalonBottomImage()), "bottom-0");
    EXPECT_EQ(imageName(s._getBraidBottomImage()), "bottom-2");
    EXPECT_EQ(imageName(s._getLetterImage()), "letter-1");

    Stack& bare = v.stack<BareStack>(140, 50, 0, 0);
    bare.prepareView();
    EXPECT_FALSE(bare.images.bottom);
    EXPECT_EQ(bare.top_bottom, nullptr);

    Stack& clickable = v.stack<ClickableStack>(240, 50, 0, 0);
    clickable.prepareView();
    ASSERT_TRUE(clickable.items.bottom);
    // The invisible bottom spans the card size from the origin: 240 + 71 = 311 across and 50 + 96
    // = 146 down.
    EXPECT_EQ(clickable.items.bottom->coords(), (std::array<int, 4>{240, 50, 311, 146}));
    // Its width attribute is 0, yet it still serves as top_bottom.
    EXPECT_EQ(v.app.table.info(*clickable.items.bottom)->width, 0);
    EXPECT_EQ(clickable.top_bottom, clickable.items.bottom.get());

    Stack& hidden = v.game.addStack<InvisibleStack>(0, 0);
    // An InvisibleStack gets no bottom picture.
    hidden.prepareView();
    EXPECT_FALSE(hidden.images.bottom);

    // An empty free cell shows the reserve bottom, not the blank one that draws nothing.
    Stack& cell = v.stack<ReserveStack>(340, 50, 0, 0);
    cell.prepareView();
    ASSERT_TRUE(cell.images.bottom);
    EXPECT_EQ(imageName(v.app.table.info(*cell.images.bottom)->image), "bottom-0");
}

TEST(StackViewText, CountFormats) {
    struct Case {
        std::optional<std::string> format;
        int ncards;
        std::string shown;
    };
    // No format shows the plain count. %D shows the count but nothing for 0. An empty format shows
    // nothing. %d is replaced by the count, and %% gives a single %.
    const Case cases[] = {
        {std::nullopt, 0, "0"}, {std::nullopt, 3, "3"}, {"%D", 0, ""},          {"%D", 3, "3"},
        {"", 3, ""},            {"%d left", 2, "2 left"}, {"100%% of %d", 1, "100% of 1"},
    };
    for (const Case& c : cases) {
        View v;
        Stack& s = v.stack(10, 10, 0, 0);
        // Starting from "old" shows that the empty results are really written.
        s.texts.ncards = v.app.table.createText(10, 120, TextStyle{.text = "old"});
        s.texts.ncards->text_format = c.format;
        for (int i = 0; i < c.ncards; ++i) s.addCard(v.card(CLUB, i), true, false);
        s.updateText();
        EXPECT_EQ(v.app.table.info(*s.texts.ncards)->text, c.shown) << c.format.value_or("(none)") << " " << c.ncards;
    }
    View small;
    // With the game at preview 2 and the text's preview at 0, updateText leaves the text
    // untouched.
    small.game.preview = 2;
    Stack& s = small.stack(10, 10, 0, 0);
    s.texts.ncards = small.app.table.createText(10, 120, TextStyle{.text = "old", .preview = 0});
    s.updateText();
    EXPECT_EQ(small.app.table.info(*s.texts.ncards)->text, "old");
}

// A pile at (100, origin_y) fanned down by 20 on a window 500 pixels high,
// cards 72 pixels wide (a bottom margin of 36).
struct Compacting {
    // With a bottom margin of 36, the fan has 500 - 100 - 36 = 364 pixels, the numerator of every
    // expected step.
    View v{HeadlessCardSet{.cardw = 72}};
    Stack& s;
    explicit Compacting(CardOffset xo = 0, CardOffset yo = 20, int origin_y = 100)
        : s(v.stack(100, origin_y, xo, yo, {.max_move = 1})) {
        // The window size is set before prepareView and before any card is added.
        v.app.table.resizeWindow(800, 500);
        s.prepareView();
    }
    // Adds clubs of rank 1, or removes top cards, until n are on the stack; updatePositions then
    // works out the step again.
    void grow(int n, bool up = true) {
        while (static_cast<int>(s.cards.size()) < n) s.addCard(v.card(CLUB, 1, up));
        while (static_cast<int>(s.cards.size()) > n) s.removeCard();
        s.updatePositions();
    }
};

TEST(StackViewCompaction, ShrinksAndGrowsBack) {
    Compacting c;
    c.grow(30);
    // 30 cards share 364 pixels at a step of about 12.13, so the first cards land at 100, 112, 124
    // and 136 after cutting.
    EXPECT_DOUBLE_EQ(c.s.CARD_YOFFSET[0], 364.0 / 30);
    const std::vector<int> placed = ys(c.s);
    EXPECT_EQ(std::vector<int>(placed.begin(), placed.begin() + 4), (std::vector<int>{100, 112, 124, 136}));
    // resetGame brings the step back to the prepared 20.
    c.s.resetGame();
    EXPECT_EQ(c.s.CARD_YOFFSET[0], 20);

    // The step holds until the lowest edge passes the window, and never grows past the first.
    Compacting g;
    // 18 cards at 20 need 360 pixels, which fits in 364, so the step holds. 19 need 380, so it
    // drops to 364/19, and 20 cards give 364/20. Back at 19 it is 364/19 again. At 10 cards it
    // returns to 20 and goes no higher.
    const std::pair<int, double> steps[] = {{18, 20}, {19, 364.0 / 19}, {20, 364.0 / 20}, {19, 364.0 / 19}, {10, 20}};
    for (const auto& [n, step] : steps) {
        g.grow(n);
        EXPECT_DOUBLE_EQ(g.s.CARD_YOFFSET[0], step) << n << " cards";
        // The top card's y is the sum cut to an integer; for 19 cards, 100 + 18 × 19.16 = 444.8 is
        // placed at 444.
        EXPECT_EQ(g.s.cards.back()->y, static_cast<int>(std::trunc(100 + (n - 1) * step)));
    }

    // Face-down cards count half (floor-divided by the shrink factor).
    Compacting d;
    ASSERT_EQ(d.s.shrink_face_down, 2.0);
    d.grow(10, false);
    d.grow(30);
    // 10 face-down cards weigh 10 / 2 = 5 and 20 face-up cards weigh 20, so 364 pixels are shared
    // among 25.
    EXPECT_DOUBLE_EQ(d.s.CARD_YOFFSET[0], 364.0 / 25);

    // A pile starting below the window stays on its place rather than stepping upwards.
    Compacting low(0, 20, 600);
    // The origin at 600 lies below the 500-pixel window. The step goes to 0 and all five cards
    // stay at 600.
    low.grow(5);
    EXPECT_EQ(low.s.CARD_YOFFSET[0], 0.0);
    EXPECT_EQ(ys(low.s), (std::vector<int>{600, 600, 600, 600, 600}));
}

TEST(StackViewCompaction, OnlyVerticalSingleStepPilesUnderTk) {
    Keep caps(settings().CAPS);
    struct Case {
        const char* name;
        CardOffset xo, yo;
        std::function<void(Compacting&)> setup;
    };
    // Each case removes one condition for compaction. 30 cards would pass the window, yet the
    // offsets stay as prepared and reallocateCards returns false.
    const Case cases[] = {
        {"an x offset", 5, 20, nullptr},
        {"a cycling y sequence", 0, {20, 10}, nullptr},
        {"a negative step", 0, -20, nullptr},
        {"the option off", 0, 20, [](Compacting& c) { c.v.app.options.compact_stacks = false; }},
        {"a window not shown", 0, 20, [](Compacting& c) { c.v.app.table.setMapped(false); }},
        {"a front end that does not compact", 0, 20, [](Compacting&) { settings().CAPS.compacts_stacks = false; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // This is set again before each case, because the last case clears it and Keep restores it
        // only when the test ends.
        settings().CAPS.compacts_stacks = true;
        Compacting c(k.xo, k.yo);
        if (k.setup) k.setup(c);
        // Copied after prepareView, so this holds the prepared offsets.
        const CardOffset before = c.s.CARD_YOFFSET;
        c.grow(30);
        EXPECT_EQ(c.s.CARD_YOFFSET, before);
        EXPECT_FALSE(c.s.reallocateCards());
    }
}

TEST(StackViewResize, ByFactorsAndPads) {
    View v;
    Stack& left = v.stack(0, 100, 0, 20);
    Stack& right = v.stack(100, 100, {0, 4}, 20);
    for (Stack* s : {&left, &right}) s->prepareView();
    right.texts.ncards = v.app.table.createText(110, 230, TextStyle{});
    right.addCard(v.card(CLUB, 1));
    right.addCard(v.card(CLUB, 2));
    right.addCard(v.card(CLUB, 3));
    // The card pictures are rescaled first, so the bottom takes the 1.5 times picture.
    v.app.card_images.resize(1.5, 1.5, 0);

    // The x pad is 20 and the y pad is 0, and the pad is added before scaling. Right moves from x
    // 100 to (100 + 20) × 1.5 = 180 and from y 100 to 150. Its count text moves from (110, 230) to
    // (195, 345). Left's x of 0 stays 0.
    left.resize(1.5, 1.5, 20, 0);
    right.resize(1.5, 1.5, 20, 0);
    EXPECT_EQ(std::pair(left.x, left.y), std::pair(0, 150)) << "an origin at 0 gets no pad";
    EXPECT_EQ(std::pair(right.x, right.y), std::pair(180, 150));
    EXPECT_EQ(v.app.table.info(*right.texts.ncards)->coords, (std::vector<int>{195, 345}));
    // Offsets scale too: {0, 4} becomes {0, 6} and 20 becomes 30. Cards stand at y 150, 180, 210;
    // card 1 adds x offset 0 and card 2 adds 6.
    EXPECT_EQ(right.CARD_XOFFSET.values(), (std::vector<double>{0, 6}));
    EXPECT_EQ(right.CARD_YOFFSET.values(), (std::vector<double>{30}));
    EXPECT_EQ(right.INIT_CARD_YOFFSET, (std::vector<double>{30}));
    EXPECT_EQ(ys(right), (std::vector<int>{150, 180, 210}));
    EXPECT_EQ(right.cards[1]->x, 180);
    EXPECT_EQ(right.cards[2]->x, 186);
    const auto* bottom = v.app.table.info(*right.images.bottom);
    EXPECT_EQ(bottom->coords, (std::vector<int>{180, 150}));
    // 71 × 1.5 = 106.5, cut to 106.
    EXPECT_EQ(bottom->image->width(), 106) << "the picture of the rescaled set";

    // Rescaling always starts from the prepared offsets and ends a compaction.
    right.CARD_YOFFSET = CardOffset::sequence({7.5});
    // A step of 7.5 is set like a compacted one. resize(1, 1) with no pads rebuilds from the
    // prepared 20, the unscaled origin (100, 100) and the text place (110, 230).
    right.resize(1, 1);
    EXPECT_EQ(right.CARD_YOFFSET.values(), (std::vector<double>{20}));
    EXPECT_EQ(std::pair(right.x, right.y), std::pair(100, 100));
    EXPECT_EQ(v.app.table.info(*right.texts.ncards)->coords, (std::vector<int>{110, 230}));
}

// The test game with one more stack that shows no picture when empty but
// must still be clickable.
class TableWithBareStack : public TestGame {
public:
    using TestGame::TestGame;
    Stack* bare = nullptr;
    void createGame() override {
        TestGame::createGame();
        // The clickable stack is added after the base game's stacks, at (700, 300).
        bare = &addStack<ClickableStack>(700, 300);
    }
};

TEST(StackViewResize, EmptyStackStaysClickableAfterTheTableIsScaled) {
    // USE_IMAGE_LIBRARY is kept, so setting it below does not reach other tests.
    Keep library(USE_IMAGE_LIBRARY);
    coretest::BasicTable<TableWithBareStack> t;
    HeadlessCanvas& table = t.app.table;
    Stack& bare = *t.game->bare;
    int clicks = 0;
    // A press on any item of the stack's group counts one click.
    bare.group->bind(EventPattern::press(1), [&](const Event&) {
        ++clicks;
        return EVENT_HANDLED;
    });
    // Before scaling, the bottom covers 71 × 96 pixels from (700, 300).
    ASSERT_EQ(bare.items.bottom->coords(), (std::array<int, 4>{700, 300, 771, 396}));

    // This is turned on before the resize; the places expected below are those of the scaled
    // table.
    USE_IMAGE_LIBRARY = true;
    table.resizeWindow(1230, 930);  // 1.5 times the table with its margins
    t.game->resizeGame();
    // 700 × 1.5 = 1050 and 300 × 1.5 = 450; the bottom grows to 106 × 144.
    EXPECT_EQ(std::pair(bare.x, bare.y), std::pair(1050, 450));
    EXPECT_EQ(bare.items.bottom->coords(), (std::array<int, 4>{1050, 450, 1156, 594}));
    // A point near the new lower-right corner hits the bottom.
    EXPECT_EQ(table.itemAt(1150, 590), table.idOf(*bare.items.bottom));
    EXPECT_EQ(table.itemAt(705, 305), 0) << "nothing is left at the old place";
    // The event carries window coordinates, hence the added margins; it reaches the group binding
    // exactly once.
    table.dispatch(EventPattern::press(1), Event{1150 + table.xmargin, 590 + table.ymargin});
    EXPECT_EQ(clicks, 1);

    // The stacks with pictures follow the same scale.
    Stack& row = *t.game->s.rows[0];
    EXPECT_EQ(std::pair(row.x, row.y), std::pair(15, 225));
    // 96 × 1.5 = 144.
    EXPECT_EQ(table.info(*row.images.bottom)->image->height(), 144);
}

TEST(StackViewShade, CompleteStack) {
    View v;
    Stack& s = v.stack(50, 60, 0, 0);
    s.prepareView();
    s.addCard(v.card(SPADE, 0));
    s.addCard(v.card(SPADE, 1));
    // _shadeStack is called directly, with two spades on the stack.
    s._shadeStack();
    ASSERT_TRUE(s.items.shade_item);
    const auto* shade = v.app.table.info(*s.items.shade_item);
    EXPECT_EQ(imageName(shade->image), "highlight-0-1-1");
    EXPECT_EQ(shade->coords, (std::vector<int>{50, 60}));
    // The shade lies above the top card and shares the bottom picture's groups.
    EXPECT_TRUE(v.app.table.isAbove(*s.items.shade_item, *s.cards.back()->item));
    EXPECT_EQ(shade->groups, v.app.table.info(*s.images.bottom)->groups) << "in the stack's group";

    // After scaling by 2, the shade moves to (100, 120) and takes the 142-pixel picture, 71 × 2.
    v.app.card_images.resize(2, 2, 0);
    s.resize(2, 2);
    shade = v.app.table.info(*s.items.shade_item);
    EXPECT_EQ(shade->coords, (std::vector<int>{100, 120}));
    EXPECT_EQ(shade->image->width(), 142);

    // Removing a card deletes the shade from the canvas as well.
    s.removeCard();
    EXPECT_FALSE(s.items.shade_item);
    EXPECT_EQ(v.app.table.itemCount(), 3u) << "the shade item is deleted, not left on the table";

    // With the option off, _shadeStack makes no shade.
    v.app.options.shade_filled_stacks = false;
    s._shadeStack();
    EXPECT_FALSE(s.items.shade_item);
}

// Open piles fanned down by 20, a pile that is not open (step 2) and a face-down card.
struct SameRankTable {
    View v;
    Stack& open = v.stack<OpenStack>(100, 100, 0, 20);
    Stack& other = v.stack<OpenStack>(300, 100, 0, 20);
    Stack& closed = v.stack(500, 100, 0, 2);
    Stack& down = v.stack<OpenStack>(700, 100, 0, 20);
    SameRankTable() {
        // Every stack is prepared before cards are added. The open pile holds a face-down club 4
        // under a heart 6 and a spade 8. other holds a club 6. closed covers a diamond 6 with a
        // spade 1. down holds a face-down spade 6.
        for (Stack* s : v.game.allstacks) s->prepareView();
        open.addCard(v.card(CLUB, 4, false));
        open.addCard(v.card(HEART, 6));
        open.addCard(v.card(SPADE, 8));
        other.addCard(v.card(CLUB, 6));
        closed.addCard(v.card(DIAMOND, 6));
        closed.addCard(v.card(SPADE, 1));
        down.addCard(v.card(SPADE, 6, false));
    }
};

TEST(StackViewHighlight, SameRank) {
    SameRankTable t;
    ViewGame& g = t.v.game;
    AbstractCard* seven = t.open.cards[1];
    // The heart 6 is framed in the first colour and the other pile's club 6 in the second. The
    // diamond 6 is covered on a pile that is not open and the spade 6 is face down, so neither is
    // framed. The wait asked for is 1.0.
    EXPECT_EQ(sameRank(t.open, t.v.at(seven)), 1);
    ASSERT_EQ(g.framed.size(), 1u);
    EXPECT_EQ(g.framed[0], (std::vector<HighlightEntry>{{&t.open, seven, seven, "#ffc000"},
                                                        {&t.other, t.other.cards[0], t.other.cards[0], "#0000ff"}}));
    EXPECT_EQ(g.waits, std::vector<double>{1.0});
    EXPECT_EQ(g.stats.highlight_samerank, 1);

    // A face-down card, a covered card of a pile that is not open, and empty table: nothing.
    EXPECT_EQ(sameRank(t.open, t.v.at(t.open.cards[0])), 0);
    // These calls return 0, add no framing and leave the counter alone.
    EXPECT_EQ(sameRank(t.closed, t.v.at(t.closed.cards[0], 2, 1)), 0);
    EXPECT_EQ(sameRank(t.open, Event{5, 5}), 0);
    EXPECT_EQ(g.framed.size(), 1u);
    EXPECT_EQ(g.stats.highlight_samerank, 1);

    // A top card whose rank no other card shares is framed alone, and counted.
    AbstractCard* nine = t.open.cards[2];
    // The spade 8 has no partner of its rank, yet it is still framed and counted.
    EXPECT_EQ(sameRank(t.open, t.v.at(nine)), 1);
    EXPECT_EQ(g.framed.back(), (std::vector<HighlightEntry>{{&t.open, nine, nine, "#ffc000"}}));
    EXPECT_EQ(g.stats.highlight_samerank, 2);
}

TEST(StackViewHighlight, MatchingCards) {
    // The clicked card's neighbours on its own stack widen its frame and count nothing.
    View own;
    Stack& pile = own.stack<OpenStack>(100, 300, 0, 20);
    pile.prepareView();
    // Spade 7, heart 6 and club 5 alternate colours and are one rank apart.
    for (AbstractCard* c : {own.card(SPADE, 7), own.card(HEART, 6), own.card(CLUB, 5)}) pile.addCard(c);
    // Clicking the heart 6 frames one range, from the spade 7 below to the club 5 above, in the
    // second colour, and adds nothing to highlight_cards.
    EXPECT_EQ(matching(pile, own.at(pile.cards[1])), 1);
    EXPECT_EQ(own.game.framed.back(),
              (std::vector<HighlightEntry>{{&pile, pile.cards[0], pile.cards[2], "#0000ff"}}));
    EXPECT_EQ(own.game.stats.highlight_cards, 0);

    // A match on another stack is framed in the first colour and counted.
    Stack& next = own.stack<OpenStack>(300, 300, 0, 20);
    // The spade 5 on next matches the heart 6. It is framed first, in the first colour, and raises
    // the counter to 1.
    next.prepareView();
    next.addCard(own.card(SPADE, 5));
    EXPECT_EQ(matching(pile, own.at(pile.cards[1])), 1);
    EXPECT_EQ(own.game.framed.back(), (std::vector<HighlightEntry>{{&next, next.cards[0], next.cards[0], "#ffc000"},
                                                                   {&pile, pile.cards[0], pile.cards[2], "#0000ff"}}));
    EXPECT_EQ(own.game.stats.highlight_cards, 1);

    // From a foundation no foundation is looked at, its own cards included.
    own.game.s.foundations = {&next};
    EXPECT_EQ(matching(pile, own.at(pile.cards[1])), 1) << "only the clicked stack is no foundation";
    EXPECT_EQ(own.game.stats.highlight_cards, 2);
    // With pile a foundation too, nothing is framed: framed keeps its three entries and
    // not_matching rises to 1.
    own.game.s.foundations = {&pile, &next};
    EXPECT_EQ(matching(pile, own.at(pile.cards[1])), 0);
    EXPECT_EQ(own.game.framed.size(), 3u);
    EXPECT_EQ(own.game.not_matching, 1);

    // No match: the table is framed as not matching, unless the stack is blocked.
    View none;
    Stack& lone = none.stack<OpenStack>(100, 100, 0, 20);
    lone.prepareView();
    // Heart 9 and heart 2 share a colour, so clicking the heart 2 finds no match.
    lone.addCard(none.card(HEART, 9));
    lone.addCard(none.card(HEART, 2));
    EXPECT_EQ(matching(lone, none.at(lone.cards[1])), 0);
    EXPECT_EQ(none.game.not_matching, 1);
    EXPECT_TRUE(none.game.framed.empty());
    EXPECT_EQ(none.game.stats.highlight_cards, 0);

    class Blocked : public OpenStack {
    public:
        using OpenStack::OpenStack;
        // Always blocked: the click returns 0 and not_matching stays at 1.
        bool basicIsBlocked() const override { return true; }
    };
    Stack& blocked = none.stack<Blocked>(300, 100, 0, 20);
    blocked.prepareView();
    blocked.addCard(none.card(HEART, 11));
    EXPECT_EQ(matching(blocked, none.at(blocked.cards[0])), 0);
    EXPECT_EQ(none.game.not_matching, 1);
}

}  // namespace
}  // namespace test_stackview
}  // namespace tavro
