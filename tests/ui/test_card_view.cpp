// The Tk front ends' card view on the canvas rules, without a display: the
// engine's test patience dealt with these cards onto a canvas model over
// the in-memory backend.
#include <gtest/gtest.h>

#include "../engine/core_testgame.h"
#include "frontend/canvasmodel.h"
#include "frontend/headless/memory_backend.h"
#include "ui/tktile/card.h"

namespace tavro {
namespace {

class CountingBackend : public MemoryCanvasBackend {
public:
    void move(int id, int dx, int dy) override {
        ++moves;
        MemoryCanvasBackend::move(id, dx, dy);
    }
    int moves = 0;
};

struct CardView : ::testing::Test {
    HeadlessApp app;
    tktile::CardFactory cards;
    CountingBackend* backend = nullptr;
    std::unique_ptr<CanvasModel> canvas;
    GameInfo info = coretest::testGameInfo();
    std::shared_ptr<coretest::TestGame> game;

    void SetUp() override {
        auto b = std::make_unique<CountingBackend>();
        backend = b.get();
        canvas = std::make_unique<CanvasModel>(std::move(b));
        app.canvas = canvas.get();
        app.cardviews = &cards;
        game = std::make_shared<coretest::TestGame>(info);
        game->create(app);
        game->newGame(std::shared_ptr<RandomBase>(construct_random("12345")));
    }
    void TearDown() override { game.reset(); }
    int id(const AbstractCard& c) const { return canvas->idOf(*c.item); }
    std::size_t pos(int item) const {
        const auto o = backend->stacking();
        return static_cast<std::size_t>(std::find(o.begin(), o.end(), item) - o.begin());
    }
};

TEST_F(CardView, DealtCardsAreFrontEndCards) {
    ASSERT_FALSE(game->cards.empty());
    for (const auto& c : game->cards) EXPECT_NE(dynamic_cast<tktile::Card*>(c.get()), nullptr);
    AbstractCard& top = *game->s.rows[3]->cards.back();
    EXPECT_EQ(backend->item(id(top))->image, top._face_image);
}

TEST_F(CardView, MovesAreCutTowardZeroAndAlwaysSentOnce) {
    AbstractCard& c = *game->s.rows[0]->cards.back();
    const int x = c.x;
    const int y = c.y;
    const auto before = backend->coords(id(c));
    const int moves = backend->moves;
    c.moveBy(0.7, -1.7);
    EXPECT_EQ(c.x, x);
    EXPECT_EQ(c.y, y - 1);
    EXPECT_EQ(backend->coords(id(c)), (std::vector<int>{before[0], before[1] - 1}));
    c.moveBy(0, 0);  // still one toolkit command
    EXPECT_EQ(backend->moves, moves + 2);
    EXPECT_EQ(c.y, y - 1);
}

TEST_F(CardView, TurningAndBacksAndHiding) {
    AbstractCard& up = *game->s.rows[1]->cards.back();
    ASSERT_TRUE(up.face_up);
    auto other = canvas->createImage(0, 0, up._face_image);
    const auto order = backend->stacking();
    up.showFace();  // already face up: nothing at all, not even a raise
    EXPECT_EQ(backend->stacking(), order);

    const ImageRef new_back = app.card_images.getHighlightedBack();
    up.updateCardBackground(new_back);
    EXPECT_EQ(backend->item(id(up))->image, up._face_image);  // the face stays
    up.showBack();
    EXPECT_EQ(backend->item(id(up))->image, new_back);

    Stack* row = game->s.rows[1];
    up.hide(row);
    up.hide(row);  // twice by the same stack: hidden once
    EXPECT_TRUE(backend->item(id(up))->hidden);
    EXPECT_EQ(up.unhide(), 1);
    EXPECT_EQ(up.unhide(), 0);  // not hidden any more
    EXPECT_FALSE(backend->item(id(up))->hidden);
}

TEST_F(CardView, CardsStayBelowThePausePicture) {
    canvas->setTopImage(app.card_images.getBack(), 800, 600);
    const int top = canvas->topItem();
    tktile::Card made(999, 0, 0, 0, *game, 5, 5);  // made while the pause picture shows
    EXPECT_EQ(pos(id(made)) + 1, pos(top));
    AbstractCard& down = *game->s.rows[3]->cards.front();
    ASSERT_FALSE(down.face_up);
    down.showFace();  // turning raises it, directly below the picture
    EXPECT_EQ(pos(id(down)) + 1, pos(top));
}

}  // namespace
}  // namespace tavro
