// The table's item widgets: anchors, colours, luminance, arrow heads, the
// scaled table, and touches on stack bottoms and frames turned into the
// bindings of the stack's group.
#include <gtest/gtest.h>

#include "app/pictureimage.h"
#include "touch/litems.h"
#include "touch/tkcanvas.h"
#include "touch_fixture.h"

namespace tavro {
namespace {

using touch::LColorToWidget;
using touchkit::Vec;
using Items = touchtest::Headless;

// The anchor names the point of the 40 by 20 box that sits at (100, 50): "se" puts the
// bottom-right corner there, so the top-left is (100 - 40, 50 - 20) = (60, 30), and an empty
// anchor gives the centre's (80, 40).
TEST(TouchItems, AnchorsPlaceTheBox) {
    struct Case {
        std::string anchor;
        Vec tl;
    };
    for (const Case& c : {Case{"nw", {100, 50}}, Case{"se", {60, 30}}, Case{"center", {80, 40}}, Case{"", {80, 40}},
                          Case{"n", {80, 50}}, Case{"w", {100, 40}}, Case{"ne", {60, 50}}, Case{"s", {80, 30}}})
        EXPECT_EQ(touch::addAnchorOffset({100, 50}, {40, 20}, c.anchor), c.tl) << c.anchor;
}

TEST(TouchItems, ColoursAndLuminance) {
    // A channel of ff maps to 255/256 = 0.99609375 rather than 1, and alpha is 1 when only six
    // digits are given; "80" is 128/256 = 0.5.
    EXPECT_EQ(LColorToWidget("#ffffff"), (std::array<double, 4>{0.99609375, 0.99609375, 0.99609375, 1.0}));
    EXPECT_EQ(LColorToWidget("00aaff80")[3], 0.5) << "the hash sign may be missing";
    // Pure red weighs only its red channel, 0.2989 of its 255/256.
    EXPECT_NEAR(touch::LColorToLuminance("#ff0000"), 0.2989 * 0.99609375, 1e-9);
    // A picture of 4000 bytes or less is read at every pixel, a larger one at
    // about 1000 places: here every tenth pixel, all of them white.
    std::vector<std::uint8_t> small(4000, 0), large(40000, 0);
    for (std::size_t i = 0; i < small.size(); i += 8) small[i] = small[i + 1] = small[i + 2] = 255;  // every second pixel
    for (std::size_t i = 0; i < large.size(); i += 40) large[i] = large[i + 1] = large[i + 2] = 255;
    // Pixels are four bytes with red, green and blue first, so half of the 1000 pixels are white
    // and the mean comes to half of 255/256.
    EXPECT_NEAR(touch::LTextureToLuminance(small), 0.5 * 255 / 256.0, 1e-3);
    // The 40000 bytes hold 10000 pixels, and the samples land only on the white ones, so the
    // picture reads as white although nine in ten pixels are black.
    EXPECT_NEAR(touch::LTextureToLuminance(large), 255 / 256.0, 1e-3);
    EXPECT_EQ(touch::cardfactor(nullptr), 1.0);
}

// The canvas widget is 400 by 300 and the table 800 by 400 with no margins, so the fitted scale is
// min(400/800, 300/400) = 0.5. The root owns the canvas; `canvas` is a plain pointer into it, and
// `qc` owns the QelCanvas built on it.
struct TouchTable : Items {
    touch::LCanvas* canvas = nullptr;
    std::unique_ptr<touch::QelCanvas> qc;
    void SetUp() override {
        Items::SetUp();
        auto c = std::make_unique<touch::LCanvas>(nullptr);
        canvas = c.get();
        c->size_hint = {-1, -1};
        loop->root()->add(std::move(c));
        canvas->setBox({0, 0, 400, 300});
        qc = std::make_unique<touch::QelCanvas>(canvas);
        qc->xmargin = qc->ymargin = 0;
        qc->setInitialSize(800, 400, false);
    }
};

TEST_F(TouchTable, TheTableIsScaledToFitAndHangsFromTheTopLeftCorner) {
    EXPECT_DOUBLE_EQ(canvas->scale(), 0.5);
    auto r = qc->createRectangle(100, 100, 200, 150, {2, "#112233", "#445566"});
    const auto* item = touch::itemOf(*r);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->box(), (touchkit::Box{50, 50, 50, 25}));
    canvas->setSize(800, 300);
    // At 800 by 300 the ratios are 1 and 0.75, so the scale is 0.75: the rectangle's corner at 100
    // lands at 75, and its 100 by 50 size becomes 75 by 37.5; widgetToCore divides by 0.75 to get
    // back to 100.
    EXPECT_EQ(item->box(), (touchkit::Box{75, 75, 75, 37.5})) << "the height limits the scale now";
    EXPECT_EQ(canvas->widgetToCore({75, 75}), (Vec{100, 100}));
}

TEST_F(TouchTable, ARectangleSendsItsGroupsPressAndRelease) {
    auto g = qc->createGroup();
    std::vector<std::string> got;
    g->bind(EventPattern::press(1), [&](const Event& e) {
        got.push_back("press " + std::to_string(e.x) + "," + std::to_string(e.y));
        return EVENT_PROPAGATE;
    });
    g->bind(EventPattern::release(1), [&](const Event&) {
        got.push_back("release");
        return EVENT_HANDLED;
    });
    auto r = qc->createRectangle(100, 100, 200, 150, {1, "", ""}, g.get());
    using P = touchkit::Loop::Phase;
    // At scale 0.5 the widget point (60, 60) is core (120, 120), inside the rectangle's 100 to 200
    // by 100 to 150.
    loop->feed(P::Down, 1, 60, 60);
    loop->feed(P::Up, 1, 60, 60);
    loop->feed(P::Down, 1, 10, 10);  // outside: nothing
    EXPECT_EQ(got, (std::vector<std::string>{"press 120,120", "release"}));
}

TEST_F(TouchTable, APressOnAnEmptyStacksBottomReachesItsHandlerButIsNotTaken) {
    auto g = qc->createGroup();
    int presses = 0;
    g->bind(EventPattern::press(1), [&](const Event& e) {
        ++presses;
        EXPECT_EQ(e.index, -1);
        return EVENT_HANDLED;
    });
    auto bottom = qc->createImage(0, 0, nullptr, ANCHOR_NW, g.get(), "bottom");
    auto* item = dynamic_cast<touch::LImageItem*>(touch::itemOf(*bottom));
    ASSERT_NE(item, nullptr);
    // The size is set in core units and updateCanvas recomputes the box; at scale 0.5 it covers
    // widget points 0 to 50, so the touch at (10, 10) falls on it.
    item->coreSize = {100, 100};
    item->updateCanvas();
    touchkit::Touch t;
    t.x = t.y = 10;
    // No stack holds a card: the touch goes on to what lies behind.
    EXPECT_FALSE(item->on_touch_down(t));
    EXPECT_EQ(presses, 1);
}

TEST_F(TouchTable, HintArrowsHaveAHeadOnlyWithAFullShape) {
    touch::LLine plain(canvas, {0, 0, 100, 0}, 7, "#ee3344", "none", {30, 30, 10});
    EXPECT_TRUE(plain.arrowHead().empty());
    touch::LLine short_shape(canvas, {0, 0, 100, 0}, 7, "#ee3344", "last", {30, 30});
    EXPECT_TRUE(short_shape.arrowHead().empty());
    // The head appears only with "last" and a three-number shape; the two cases above lack one of
    // these.
    touch::LLine arrow(canvas, {0, 0, 100, 0}, 7, "#ee3344", "last", {30, 30, 10});
    const auto head = arrow.arrowHead();
    ASSERT_EQ(head.size(), 3u);
    // Scale 0.5: the point 5 px beyond the end (at 50, 0), the base behind it, symmetric.
    EXPECT_NEAR(head[0].x, 55, 1e-6);
    EXPECT_NEAR(head[0].y, 0, 1e-6);
    EXPECT_LT(head[1].x, 50);
    EXPECT_NEAR(head[1].y, -head[2].y, 1e-6);
}

TEST_F(TouchTable, ItemsStayBelowTheTopImageAndAHandleLeavesNothingBehind) {
    auto a = qc->createRectangle(0, 0, 10, 10, {});
    qc->setTopImage(std::make_shared<PictureImage>(std::make_shared<Picture>(20, 20)));
    const touch::LItem* top = canvas->items().back();
    auto b = qc->createRectangle(0, 0, 10, 10, {});
    // The order is a, b, then the top image; raising a puts it just below the top image, so a
    // comes second.
    a->tkraise();
    EXPECT_EQ(canvas->items().back(), top) << "the top image stays above what is made or raised";
    EXPECT_EQ(canvas->items()[1], touch::itemOf(*a));
    qc->setTopImage(nullptr);
    b.reset();
    // The check follows a frame, after both the top image and b's handle are gone.
    frame();
    EXPECT_EQ(canvas->items(), (std::vector<touch::LItem*>{touch::itemOf(*a)}));
}

}  // namespace
}  // namespace tavro
