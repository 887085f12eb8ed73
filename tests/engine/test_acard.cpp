/*
 * Checks the card model on its own and a headless card on a headless table. A bare AbstractCard
 * takes its colour from its suit, prints its first four constructor values, starts face down and
 * refuses drawing calls with std::logic_error, while its other view calls do nothing and moveBy
 * only shifts its coordinates. A HeadlessCard also moves its canvas item, issuing a move only for
 * a whole-pixel step, and moveTo with randomize_place on scatters it by draws from the app's
 * random source.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <utility>

#include "engine/core/acard.h"
#include "engine/host/canvas.h"
#include "frontend/headless/headless_app.h"

namespace tavro {
namespace {

Stack* fakeStack(int& token) { return reinterpret_cast<Stack*>(&token); }

TEST(AbstractCard, IdentityColourAndText) {
    struct Case { int suit; int color; };
    // The trump of a four-suit game carries suit 4 and gets colour 2.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}};
    for (const auto& c : cases) {
        // Only the suit varies here; the other values stay fixed, so the colour depends on the
        // suit alone.
        const AbstractCard card(5, 1, c.suit, 12, nullptr);
        EXPECT_EQ(card.color, c.color) << "suit " << c.suit;
    }
    // The two trailing values become the card's x and y.
    const AbstractCard card(5, 1, 3, 12, nullptr, 30, 40);
    EXPECT_EQ(card.str(), "Card(5, 1, 3, 12)");
    // Zero means face down, the state a new card starts in.
    EXPECT_EQ(card.face_up, 0);
    EXPECT_FALSE(card.isHidden());
    EXPECT_EQ(card.item, nullptr);
    EXPECT_EQ(std::pair(card.x, card.y), std::pair(30, 40));
}

TEST(AbstractCard, DrawingIsLeftToCardViews) {
    AbstractCard card(0, 0, 0, 0, nullptr, 10, 20);
    EXPECT_THROW(card.showFace(), std::logic_error);
    EXPECT_THROW(card.showBack(false), std::logic_error);
    EXPECT_THROW(card.updateCardBackground(nullptr), std::logic_error);

    int token = 0;
    // Hiding the bare card changes nothing, and unhide reports 0.
    card.hide(fakeStack(token));
    EXPECT_FALSE(card.isHidden());
    EXPECT_EQ(card.unhide(), 0);
    card.setSelected(true);
    card.close();
    card.unclose();
    card.tkraise();
    card.moveBy(5, -5);  // no item: only the model moves
    // From (10, 20), a step of (5, -5) gives (15, 15).
    EXPECT_EQ(std::pair(card.x, card.y), std::pair(15, 15));
}

// Each test gets a fresh table with one card at (100, 50); itemAt reads back where the canvas put
// the card's item.
struct CardMoves : ::testing::Test {
    HeadlessApp app;
    HeadlessCardGame game{app};
    HeadlessCard card{7, 0, 2, 5, game, 100, 50};

    std::pair<int, int> itemAt() const {
        const auto* info = app.table.info(*card.item);
        return {info->coords[0], info->coords[1]};
    }
};

TEST_F(CardMoves, MoveByCutsTowardZero) {
    struct Case { double dx, dy; int ix, iy; };
    // Cases run one after another on the same card, so each checks only its own step: 2.9 gives 2,
    // -2.9 gives -2, and -3.5 gives -3.
    const Case cases[] = {{0.7, -0.7, 0, 0}, {2.9, -2.9, 2, -2}, {-0.2, 1.0, 0, 1}, {-3.5, 0.0, -3, 0}};
    for (const auto& c : cases) {
        const int x0 = card.x, y0 = card.y;
        const int moves0 = app.table.movesIssued();
        card.moveBy(c.dx, c.dy);
        EXPECT_EQ(std::pair(card.x - x0, card.y - y0), std::pair(c.ix, c.iy)) << c.dx << "," << c.dy;
        EXPECT_EQ(itemAt(), std::pair(card.x, card.y));
        // A step that rounds to (0, 0) issues no canvas move.
        EXPECT_EQ(app.table.movesIssued() - moves0, (c.ix == 0 && c.iy == 0) ? 0 : 1);
    }
}

TEST_F(CardMoves, MoveToOwnPlaceWithoutScatterTouchesNothing) {
    card.moveTo(100, 50);
    EXPECT_EQ(app.table.movesIssued(), 0);
    // With scattering off, moving to its own place neither moves the item nor draws a random
    // number.
    EXPECT_TRUE(app.random.calls.empty());
    card.moveTo(130, 70);
    EXPECT_EQ(std::pair(card.x, card.y), std::pair(130, 70));
    EXPECT_EQ(itemAt(), std::pair(130, 70));
}

TEST_F(CardMoves, ScatterDrawsFromTheMiscSourceWithinThreePixels) {
    app.options.randomize_place = true;
    // Each draw asks for a value below 7 and is shifted by -3; the first sets x (0 gives 97), the
    // second y (6 gives 53).
    app.random.script = {0, 6};  // the lowest and highest of -3..3
    card.moveTo(100, 50);
    EXPECT_EQ(std::pair(card.x, card.y), std::pair(97, 53));
    const std::vector<std::uint64_t> ranges{7, 7};
    EXPECT_EQ(app.random.calls, ranges);

    std::set<std::pair<int, int>> places;
    for (int i = 0; i < 200; ++i) {
        card.moveTo(100, 50);
        ASSERT_LE(std::abs(card.x - 100), 3);
        ASSERT_LE(std::abs(card.y - 50), 3);
        EXPECT_EQ(itemAt(), std::pair(card.x, card.y));
        places.insert({card.x, card.y});
    }
    // Over 200 scattered moves, the card stays within three pixels and its item follows every
    // time.
    EXPECT_GT(places.size(), 10u);  // lands differently from one move to the next
}

}  // namespace
}  // namespace tavro
