// Frames drawn to show piles, cards and non-matches, the matching rules,
// and the choice of the stack a dragged card is meant for.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "card_placing.h"
#include "core_testgame.h"
#include "kinds_testgame.h"

namespace tavro {
namespace {

// One outlined rectangle as read back from the canvas; the defaulted equality lets a single
// EXPECT_EQ compare corners, colour and line width together.
struct Frame {
    std::array<int, 4> corners;
    std::string outline;
    int width;
    bool operator==(const Frame&) const = default;
};

// Remembers the frames on the table whenever the game waits.
class WatchGame : public coretest::TestGame {
public:
    using TestGame::TestGame;
    // One snapshot of the outlined rectangles per call to sleep, in call order, so a test can
    // count the waits and see what was on show during each one.
    std::vector<std::vector<Frame>> seen;
    // The snapshot is taken before Game::sleep runs, which catches the frames while they are
    // shown; the first test expects them gone once the wait is over.
    void sleep(double seconds) override {
        seen.push_back(frames());
        Game::sleep(seconds);
    }
    // Walks the canvas items in stacking order and keeps only rectangles with a non-empty outline,
    // so filled rectangles and every other item kind are left out; the cast relies on the app's
    // canvas being a HeadlessCanvas.
    std::vector<Frame> frames() const {
        std::vector<Frame> out;
        const auto& cv = static_cast<const HeadlessCanvas&>(*app->canvas);
        for (int id : cv.stackingOrder()) {
            const auto* it = cv.info(id);
            // info can return null for an id, so the item is checked before it is read.
            if (it && it->kind == HeadlessCanvas::Kind::Rectangle && !it->outline.empty())
                out.push_back({{it->coords[0], it->coords[1], it->coords[2], it->coords[3]}, it->outline, it->width});
        }
        return out;
    }
};

// Deals once at construction, so every test here starts from the same table before placing its own
// cards on it.
struct Watch : coretest::BasicTable<WatchGame> {
    Watch() { deal("123456"); }
    void place(Stack& to, const std::vector<testing_cards::C>& cs) { testing_cards::placeCards(*game, to, cs); }
    // Card size comes from the app's image set; every expected frame below is built from it.
    Size cardSize() const { return app.images->getSize(); }
};

TEST(Highlight, APileOnAFannedRowIsOneFrameAroundItsCards) {
    Watch t;
    Stack& row = *t.game->s.rows[0];
    t.place(row, {{SPADE, KING}, {HEART, QUEEN}, {SPADE, JACK}});
    // placeCards puts the three cards on top of whatever the deal left there, so the King is
    // counted back from the top rather than taken as index 0.
    const AbstractCard* king = row.cards[row.cards.size() - 3];
    const AbstractCard* jack = row.cards.back();
    // Only the stacks in hp_stacks get their piles framed; here that is the single row.
    t.game->sg.hp_stacks = {&row};
    EXPECT_EQ(t.game->highlightPiles(1.5), EVENT_HANDLED);
    ASSERT_EQ(t.game->seen.size(), 1u);
    const Size cs = t.cardSize();
    // The frame runs from one pixel above and left of the King's corner to one pixel past the
    // Jack's far corner, so one rectangle covers the whole fanned pile, drawn with line width 4.
    EXPECT_EQ(t.game->seen[0], (std::vector<Frame>{
                                   {{king->x - 1, king->y - 1, jack->x + cs.width + 1, jack->y + cs.height + 1},
                                    "#ffc000",
                                    4}}));
    // The wait lasts exactly the seconds that were passed in.
    EXPECT_EQ(t.app.root.sleeps.back(), 1.5);
    EXPECT_TRUE(t.game->frames().empty());  // gone after the wait
}

TEST(Highlight, ACardBelowTheTopShowsOnlyItsVisibleStrip) {
    Watch t;
    Stack& row = *t.game->s.rows[0];
    t.place(row, {{SPADE, KING}, {HEART, QUEEN}, {SPADE, JACK}});
    AbstractCard* queen = row.cards[row.cards.size() - 2];
    // The frame height below is taken from dy, so the row must fan straight down: dx is 0 and dy
    // is positive.
    const auto [dx, dy] = row.getOffsetFor(queen);
    ASSERT_EQ(dx, 0);
    ASSERT_GT(dy, 0);
    // The entries give the stack, the first and last card to frame, and a colour. The returned
    // list is kept alive while the canvas is checked, because clearing such a list removes its
    // rectangles (as the card-finding test shows).
    const auto frames = t.game->_highlightFrames({{&row, queen, queen, "#0000ff"}});
    ASSERT_EQ(frames.size(), 1u);
    const Size cs = t.cardSize();
    // Only the part of the Queen that the Jack leaves open is framed: the bottom edge is at
    // queen->y + dy + 1, not at the card's full height.
    EXPECT_EQ(t.game->frames(), (std::vector<Frame>{{{queen->x - 1, queen->y - 1, queen->x + cs.width + 1,
                                                      queen->y + static_cast<int>(dy) + 1},
                                                     "#0000ff",
                                                     4}}));
}

TEST(Highlight, WithoutMovablePilesTheTableIsFramedInRed) {
    Watch t;
    t.game->sg.hp_stacks.clear();
    t.app.table.setInitialSize(800, 600);
    // With no movable piles highlightPiles returns 0 rather than EVENT_HANDLED and frames the
    // whole table instead.
    EXPECT_EQ(t.game->highlightPiles(1.5), 0);
    ASSERT_EQ(t.game->seen.size(), 1u);
    ASSERT_EQ(t.game->seen[0].size(), 1u);
    const Frame& f = t.game->seen[0][0];
    EXPECT_EQ(f.outline, "#ff0000");
    EXPECT_EQ(f.width, 6);
    const int w = t.app.table.winfo_width(), h = t.app.table.winfo_height();
    // The red frame is inset 3 pixels from each table edge and then shifted by -10 on both axes;
    // with a 800 by 600 table that gives (-7, -7, 787, 587).
    EXPECT_EQ(f.corners, (std::array<int, 4>{3 - 10, 3 - 10, w - 3 - 10, h - 3 - 10}));
    // This wait comes from the "highlight_cards" timeout option, not from the 1.5 seconds passed
    // to highlightPiles.
    EXPECT_EQ(t.app.root.sleeps.back(), t.app.options.timeout("highlight_cards"));

    t.app.options.highlight_not_matching = false;
    t.game->highlightNotMatching();
    // With highlight_not_matching off nothing is drawn and there is no wait, so the snapshot count
    // stays at 1.
    EXPECT_EQ(t.game->seen.size(), 1u);
}

TEST(Highlight, FindingACardFramesEveryCopyThatShows) {
    Watch t;
    Stack& row = *t.game->s.rows[1];
    t.place(row, {{DIAMOND, 6}});
    // One frame is expected for the single face-up Seven of diamonds placed on row 1.
    auto frames = t.game->highlightCard(DIAMOND, 6);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(t.game->frames().at(0).outline, "#ffc000");
    // Clearing the returned list takes the rectangles off the canvas, so the list owns what is
    // drawn.
    frames.clear();
    EXPECT_TRUE(t.game->frames().empty());
    // A face-down copy is no help.
    t.game->s.talon->cards.back()->showBack();
    const AbstractCard* hidden = t.game->s.talon->cards.back();
    // The expectation relies on no face-up copy of this card being anywhere on the table.
    EXPECT_TRUE(t.game->highlightCard(hidden->suit, hidden->rank).empty());
}

TEST(Highlight, NothingIsDrawnWhilePaused) {
    Watch t;
    Stack& row = *t.game->s.rows[1];
    t.place(row, {{DIAMOND, 6}});
    t.game->doPause();
    EXPECT_TRUE(t.game->highlightCard(DIAMOND, 6).empty());
    // While paused, both calls draw nothing: one gives an empty list, the other 0, and no wait is
    // recorded.
    EXPECT_EQ(t.game->_highlightCards({{&row, row.cards.back(), row.cards.back(), "#ffc000"}}), 0);
    EXPECT_TRUE(t.game->seen.empty());
}

TEST(MatchingRules, ColourSuitAndRankByOneOrAroundTheCorner) {
    struct Case {
        const char* name;
        Game::HighlightMatchRule rule;
        int s1, r1, s2, r2;
        bool match;
    };
    // Ranks run from ACE upward. "AC" needs opposite colours one rank apart, so a red 7 and a
    // black 8 match; only the rules ending in W also match Ace with King.
    const Case cases[] = {
        {"AC red 7 black 8", &Game::_shallHighlightMatch_AC, HEART, 6, SPADE, 7, true},
        {"AC same colour", &Game::_shallHighlightMatch_AC, HEART, 6, DIAMOND, 7, false},
        {"AC two apart", &Game::_shallHighlightMatch_AC, HEART, 6, SPADE, 8, false},
        {"AC ace and king", &Game::_shallHighlightMatch_AC, HEART, ACE, SPADE, KING, false},
        {"ACW ace and king", &Game::_shallHighlightMatch_ACW, HEART, ACE, SPADE, KING, true},
        {"ACW same colour", &Game::_shallHighlightMatch_ACW, HEART, ACE, DIAMOND, KING, false},
        {"SS same suit", &Game::_shallHighlightMatch_SS, CLUB, 3, CLUB, 4, true},
        {"SS other suit", &Game::_shallHighlightMatch_SS, CLUB, 3, SPADE, 4, false},
        {"SSW king and ace", &Game::_shallHighlightMatch_SSW, CLUB, KING, CLUB, ACE, true},
        {"RK any suits", &Game::_shallHighlightMatch_RK, CLUB, 9, HEART, 10, true},
        {"RK same rank", &Game::_shallHighlightMatch_RK, CLUB, 9, HEART, 9, false},
        {"RKW king and ace", &Game::_shallHighlightMatch_RKW, CLUB, KING, HEART, ACE, true},
        {"RKW queen and ace", &Game::_shallHighlightMatch_RKW, CLUB, QUEEN, HEART, ACE, false},
        {"BO other suit same colour", &Game::_shallHighlightMatch_BO, CLUB, 3, SPADE, 2, true},
        {"BO same suit", &Game::_shallHighlightMatch_BO, CLUB, 3, CLUB, 2, false},
        {"BOW king and ace", &Game::_shallHighlightMatch_BOW, CLUB, KING, HEART, ACE, true},
        {"SC same colour", &Game::_shallHighlightMatch_SC, HEART, 4, DIAMOND, 5, true},
        {"SC other colour", &Game::_shallHighlightMatch_SC, HEART, 4, CLUB, 5, false},
        {"SCW king and ace", &Game::_shallHighlightMatch_SCW, HEART, KING, DIAMOND, ACE, true},
    };
    Watch t;
    const Stack& any = *t.game->s.talon;
    for (const Case& c : cases) {
        // The two cards differ only in id, suit and rank; no stack holds them.
        const AbstractCard a(0, 0, c.s1, c.r1, nullptr), b(1, 0, c.s2, c.r2, nullptr);
        // Each rule is tried in both orders, so every rule must give the same answer whichever
        // card comes first; the talon is passed for both stacks because these rules use only the
        // cards.
        EXPECT_EQ(c.rule(any, a, any, b), c.match) << c.name;
        EXPECT_EQ(c.rule(any, b, any, a), c.match) << c.name << " (swapped)";
    }
    // The base game matches nothing.
    const AbstractCard a(0, 0, HEART, 6, nullptr), b(1, 0, SPADE, 7, nullptr);
    // The base game's rule refuses even a pair that "AC" accepts.
    EXPECT_FALSE(t.game->shallHighlightMatch(any, a, any, b));
}

// Five open stacks in a line; regions are declared by the test.
struct Regions : kindstest::Table {
    // Builds a talon and five open stacks at x = 100, 200, 300, 400, 500 along y = 100, each
    // accepting one card, lists all of them as open stacks and then runs the test's region hook.
    explicit Regions(std::function<void(kindstest::KindGame&)> regions)
        : kindstest::Table([regions](kindstest::KindGame& g) {
              g.s.talon = &g.add<TalonStack>(10, 500);
              for (int i = 0; i < 5; ++i) g.s.rows.push_back(&g.add<OpenStack>(100 + 100 * i, 100, {.max_accept = 1}));
              g.sg.openstacks = g.s.rows;
              // The hook may be null; the tie test passes nullptr and gets no regions.
              if (regions) regions(g);
          }) {}
    // Places a club Ace at (x, y) and asks getClosestStack where it would drop; that position
    // alone decides the answer.
    Stack* at(int x, int y) {
        const AbstractCard c(0, 0, CLUB, ACE, nullptr, x, y);
        return g().getClosestStack(c, nullptr);
    }
    Stack* row(int i) { return g().s.rows[static_cast<size_t>(i)]; }
};

TEST(ClosestStack, TheHigherPriorityRegionWinsWhereRegionsOverlap) {
    Regions t([](kindstest::KindGame& g) {
        g.setRegion({g.s.rows[0], g.s.rows[1]}, {0, 0, 350, 300}, 0);
        // Rows 0 and 1 share a priority-0 region spanning x 0 to 350; row 3 alone has a priority-1
        // region spanning x 150 to 450.
        g.setRegion({g.s.rows[3]}, {150, 0, 450, 300}, 1);
    });
    // Nearest is row 1, but the point lies in the priority-1 region too.
    EXPECT_EQ(t.at(200, 100), t.row(3));
    // At x 120 only the priority-0 region holds the point, and row 0 is its nearest member.
    EXPECT_EQ(t.at(120, 100), t.row(0));
    // Outside every region: the nearest open stack that is in none.
    EXPECT_EQ(t.at(560, 120), t.row(4));
    // Row 3 is in a region and is skipped; rows 2 and 4 are both 100 pixels away across and 300
    // down, and the earlier one, row 2, wins the tie.
    EXPECT_EQ(t.at(400, 400), t.row(2));
}

TEST(ClosestStack, TiesGoToTheEarlierAndFarAwayToNone) {
    Regions t(nullptr);
    // Rows 0 and 1 lie at the same distance from x 150, and the earlier row is chosen.
    EXPECT_EQ(t.at(150, 100), t.row(0));
    // Far enough from every stack, no stack is returned at all.
    EXPECT_EQ(t.at(100000, 100), nullptr);
}

// Sends every drag to the last row, whatever is nearer.
class FarGame : public coretest::TestGame {
public:
    using TestGame::TestGame;
    // Ignores the drop position and always returns the last row.
    Stack* _getClosestStack(int, int, const StackList&, const Stack*) override { return s.rows.back(); }
    int deal_sounds = 0;
    // Counts the starts of the deal sound; the loop argument is not used.
    void startDealSample(int loop) override { ++deal_sounds; }
};

TEST(ClosestStack, ADragEndsWhereTheGameSays) {
    coretest::BasicTable<FarGame> t;
    t.deal("123456");
    Game& g = *t.game;
    Stack& from = *g.s.rows[0];
    Stack& to = *g.s.rows.back();
    // The last row's top card takes the first row's card once they are arranged so.
    while (!from.cards.empty()) from.removeCard();
    while (!to.cards.empty()) to.removeCard();
    AbstractCard* king = nullptr;
    // Finds the spade King among all cards, then takes it off whichever stack holds it, so it is
    // on one stack only once it has been added to the first row.
    for (auto& c : g.cards)
        if (c->suit == SPADE && c->rank == KING) king = c.get();
    for (Stack* s : g.allstacks)
        if (std::find(s->cards.begin(), s->cards.end(), king) != s->cards.end()) s->removeCard(king);
    king->showFace();
    from.addCard(king);

    GameDrag drag;
    drag.stack = &from;
    drag.cards = {king};
    // The release point is not near the last row; the drop goes there only because the override
    // says so.
    const Event release{300, 300};
    from.releaseHandler(&release, drag, false);
    ASSERT_EQ(to.cards.size(), 1u);
    EXPECT_EQ(to.cards[0], king);

    // The talon's deal sound is the game's too.
    g.s.talon->dealRow({.rows = StackList{g.s.reserves[0]}, .sound = true});
    EXPECT_EQ(t.game->deal_sounds, 1);
}

}  // namespace
}  // namespace tavro
