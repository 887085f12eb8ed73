// The touch table's picture widget, canvas rules, item slides and raises,
// deferred deletes and the zoom holder, on a headless loop with test time.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/tempdir.h"
#include "app/pictureimage.h"
#include "touch/frontend.h"
#include "touch/limage.h"
#include "touch/litems.h"
#include "touch/tkcanvas.h"
#include "touch/tkscrolled.h"
#include "touch_fixture.h"

namespace tavro {
namespace {

using touch::LImage;
using touchkit::Box;
using touchkit::Vec;

touchkit::TextureRef picture(int w, int h) {
    // The texture is opaque white RGBA, 4 bytes per pixel. The size_t cast keeps the
    // multiplication out of int.
    return std::make_shared<touchkit::Texture>(w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4, 255));
}

LImage::Format fitted(const std::string& mode, int tw, int th, Box b) {
    LImage im(LImage::Options{.fit_mode = mode, .texture = picture(tw, th)});
    im.setBox(b);
    // The format holds the on-screen rect and the uv part of the texture for the given fit mode
    // and box.
    return im.make_format();
}

TEST(TouchImage, FitModesPlaceThePicture) {
    struct Case {
        std::string mode;
        int tw, th;
        Box rect;
        Box uv;
    };
    const Box box{10, 20, 200, 100};
    // Box 200x100 at (10,20). For contain 100x100, the height limits the scale to 1, and the
    // picture is centred at x=10+50=60. For cover 100x100, the picture is scaled to 200x200, so
    // only the middle half is shown: uv y 0.25, h 0.5. For scale-down 20x10, the picture is
    // smaller than the box, so it keeps its size, centred at (100,65). For tiling 80x40, uv is
    // 200/80 by 100/40, 2.5 each way.
    for (const Case& c : {
             Case{"contain", 100, 100, {60, 20, 100, 100}, {0, 0, 1, 1}},
             Case{"contain", 400, 100, {10, 45, 200, 50}, {0, 0, 1, 1}},
             Case{"fill", 100, 100, box, {0, 0, 1, 1}},
             // Too tall for the box: cut equally at the top and the bottom.
             Case{"cover", 100, 100, box, {0, 0.25, 1, 0.5}},
             Case{"cover", 400, 100, box, {0.25, 0, 0.5, 1}},
             Case{"scale-down", 20, 10, {100, 65, 20, 10}, {0, 0, 1, 1}},
             Case{"scale_down", 20, 10, {100, 65, 20, 10}, {0, 0, 1, 1}},
             Case{"scale-down", 300, 50, {10, 20 + (100 - 100.0 / 3) / 2, 200, 100.0 / 3}, {0, 0, 1, 1}},
             Case{"tiling", 80, 40, box, {0, 0, 2.5, 2.5}},
         }) {
        const auto f = fitted(c.mode, c.tw, c.th, box);
        EXPECT_NEAR(f.rect.x, c.rect.x, 1e-9) << c.mode << " " << c.tw;
        EXPECT_NEAR(f.rect.y, c.rect.y, 1e-9) << c.mode << " " << c.tw;
        EXPECT_NEAR(f.rect.w, c.rect.w, 1e-9) << c.mode << " " << c.tw;
        EXPECT_NEAR(f.rect.h, c.rect.h, 1e-9) << c.mode << " " << c.tw;
        EXPECT_EQ(f.uv, c.uv) << c.mode << " " << c.tw;
    }
    // A box of the picture's own aspect looks the same in contain, fill and cover.
    for (const char* m : {"contain", "fill", "cover"}) {
        // 50x25 has the 2:1 aspect of the 200x100 box.
        const auto f = fitted(m, 50, 25, box);
        EXPECT_EQ(f.rect, box) << m;
        EXPECT_EQ(f.uv, (Box{0, 0, 1, 1})) << m;
    }
}

TEST(TouchImage, AMisspeltModeKeepsTheFitAndNoPictureShowsTheTint) {
    LImage im(LImage::Options{.fit_mode = "cover", .texture = picture(10, 10)});
    // An unknown mode name leaves fit_num at its previous value.
    im.fit_mode.set("tiles");
    EXPECT_EQ(im.fit_num, LImage::COVER);
    im.fit_mode.set("scale_down");
    EXPECT_EQ(im.fit_num, LImage::SCALE_DOWN);
    im.texture.set(nullptr);
    im.setBox({0, 0, 30, 40});
    // Without a texture, the rect covers the whole box.
    EXPECT_EQ(im.make_format().rect, (Box{0, 0, 30, 40}));
    EXPECT_EQ(im.subsample(4)->texture.get(), nullptr);
    LImage bad(LImage::Options{.source = "/nonexistent/picture.png"});
    EXPECT_EQ(bad.texture.get(), nullptr) << "a picture that cannot be read leaves the box to the tint";
}

struct Table : touchtest::Headless {
    touch::LCanvas* canvas = nullptr;
    std::unique_ptr<touch::QelCanvas> qc;
    void SetUp() override {
        // The canvas shows 400x300 of an 800x600 table, so items are drawn at scale 0.5.
        Headless::SetUp();
        auto c = std::make_unique<touch::LCanvas>(nullptr);
        canvas = c.get();
        loop->root()->add(std::move(c));
        canvas->setBox({0, 0, 400, 300});
        qc = std::make_unique<touch::QelCanvas>(canvas);
        qc->xmargin = qc->ymargin = 0;
        qc->setInitialSize(800, 600, false);
    }
    ImageRef image(int w = 20, int h = 30) { return std::make_shared<PictureImage>(std::make_shared<Picture>(w, h)); }
    // Yields null for items that are not pictures.
    touch::LImageItem* im(const CanvasItem& h) { return dynamic_cast<touch::LImageItem*>(touch::itemOf(h)); }
    // Gives the item's stacking position on the canvas, where 0 is the bottom.
    int at(const CanvasItem& h) { return canvas->indexOf(touch::itemOf(h)); }
};

TEST_F(Table, ARaisedCardStaysUnderTheTextsAboveThePictures) {
    auto a = qc->createImage(0, 0, image());
    auto b = qc->createImage(0, 0, image());
    auto text = qc->createText(10, 10, TextStyle{.text = "Redeal"});
    auto frame = qc->createRectangle(0, 0, 10, 10, {});
    // a, b, text and frame start at indices 0 to 3. Raising a picture puts it just above b, still
    // below the text.
    a->tkraise();
    EXPECT_EQ(at(*a), 1) << "above the other picture";
    EXPECT_LT(at(*a), at(*text));
    EXPECT_LT(at(*text), at(*frame));
    // The highlight frame's raise goes above everything.
    qc->tkraise(*text);
    EXPECT_EQ(at(*text), 3);
    // The 20x30 picture is anchored at its centre at 50,50, so its corner is at 50-10, 50-15.
    auto redeal = qc->createImage(50, 50, image(), ANCHOR_CENTER, nullptr, "redeal_image");
    EXPECT_EQ(qc->findImagesByType("redeal_image"), (std::vector<touch::LImageItem*>{im(*redeal)}));
    EXPECT_EQ(im(*redeal)->corePos, (Vec{40, 35}));
}

TEST_F(Table, TheTextColourFollowsTheLuminanceOfTheTable) {
    // Bright cyan gets black text and the dark green gets white. A colour without a picture uses
    // tiling and no texture.
    EXPECT_TRUE(qc->setTile("#00ffff", {}));
    EXPECT_EQ(canvas->_text_color, "#000000");
    EXPECT_TRUE(qc->setTile("#204020", {}));
    EXPECT_EQ(canvas->_text_color, "#ffffff");
    EXPECT_EQ(canvas->fit_num, LImage::TILING);
    EXPECT_EQ(canvas->texture.get(), nullptr);
    // A picture that cannot be read changes nothing.
    EXPECT_FALSE(qc->setTile("#ffffff", "/nonexistent/tile.png", true, true));
    EXPECT_EQ(canvas->_text_color, "#ffffff");
    testing_support::TempDir dir;
    const auto file = (dir.path / "tile.png").string();
    writePNG(Picture(8, 8, {240, 240, 240, 255}), file);
    // The light grey picture gets black text even over black. With the last argument true the fit
    // is cover, with false it is fill.
    ASSERT_TRUE(qc->setTile("#000000", file, true, true));
    EXPECT_EQ(canvas->_text_color, "#000000") << "the picture decides, not the colour under it";
    EXPECT_EQ(canvas->fit_num, LImage::COVER);
    ASSERT_TRUE(qc->setTile("#000000", file, true, false));
    EXPECT_EQ(canvas->fit_num, LImage::FILL);
}

// Two slides of one card queued: each waiting raise waits for a slide's start.
TEST_F(Table, RaisesWaitForTheCardsSlides) {
    auto a = qc->createImage(0, 0, image());
    auto b = qc->createImage(100, 0, image());
    auto* ia = im(*a);
    ia->animatedMove(100, 0, 0.2, "linear");
    // The counter is the number of slides pending on the card.
    EXPECT_EQ(ia->animation, 1);
    a->tkraise();
    a->tkraise();
    EXPECT_EQ(ia->deferred_raises.size(), 1u) << "a second raise before the slide starts is dropped";
    EXPECT_EQ(at(*a), 0) << "nothing is raised before the slide starts";
    // The slide starts within 0.05 s, and the raise queued for it moves a above b.
    advance(0.05);
    EXPECT_EQ(at(*a), 1) << "raised when its slide started";
    a->tkraise();  // after the last slide started: dropped when it ends
    EXPECT_EQ(ia->deferred_raises.size(), 1u);
    // Raising b puts it on top, so once a's dropped raise is discarded, a is back at 0.
    b->tkraise();
    advance(0.3);
    EXPECT_EQ(ia->animation, 0);
    EXPECT_TRUE(ia->deferred_raises.empty());
    EXPECT_EQ(at(*a), 0);
    // The 100 px move is shown at scale 0.5.
    EXPECT_EQ(ia->box().x, 50) << "the slide ends on the card's place (scale 0.5)";
}

TEST_F(Table, ACardMovedTwiceBeforeItsSlideStartsFliesToTheSecondPlace) {
    auto a = qc->createImage(0, 0, image());
    auto* ia = im(*a);
    ia->animatedMove(100, 0, 0.2, "linear");
    // The move adds to the place the slide is heading for, so the core position becomes (100,40),
    // shown at (50,20).
    a->move(0, 40);
    EXPECT_EQ(ia->box().x, 0) << "the picture waits for its slide";
    advance(0.5);
    EXPECT_EQ(ia->corePos, (Vec{100, 40}));
    EXPECT_EQ((Vec{ia->box().x, ia->box().y}), (Vec{50, 20}));
}

TEST_F(Table, AStacksRaiseWaitsForTheLastSlide) {
    auto g = qc->createGroup();
    auto a = qc->createImage(0, 0, image(), ANCHOR_NW, g.get());
    auto b = qc->createImage(0, 0, image());
    im(*b)->animatedMove(10, 0, 0.2, "linear");
    // The group's raise waits for b's slide, though b is outside the group, until 0.2 s have
    // passed.
    g->tkraise();
    advance(0.05);
    EXPECT_EQ(at(*a), 0);
    advance(0.4);
    EXPECT_EQ(at(*a), 1);
    // A group without pictures changes nothing.
    auto empty = qc->createGroup();
    // a keeps index 1.
    empty->tkraise();
    EXPECT_EQ(at(*a), 1);
}

// The demo's steps come as idle calls: 0.6 s later, and never while a card flies.
TEST_F(Table, IdleCallsWaitForTheFlightsToEnd) {
    touch::TouchTimers timers;
    int calls = 0, cancelled_calls = 0;
    // The idle call is due after 0.6 s, so nothing has run at 0.55 s and it has run by 0.65 s.
    timers.after_idle([&] { ++calls; });
    advance(0.55);
    EXPECT_EQ(calls, 0);
    advance(0.1);
    EXPECT_EQ(calls, 1);
    auto a = qc->createImage(0, 0, image());
    im(*a)->animatedMove(100, 0, 1.0, "linear");
    // This call would be due at 0.6 s, but the 1.0 s flight holds it back. It has not run at 0.8 s
    // and has run by 1.2 s.
    timers.after_idle([&] { ++calls; });
    const TimerId gone = timers.after_idle([&] { ++cancelled_calls; });
    timers.after_cancel(gone);
    advance(0.8);
    EXPECT_EQ(calls, 1) << "the card still flies";
    advance(0.4);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(cancelled_calls, 0);
}

TEST_F(Table, HintArrowsFadeAndFramesGoAfterTheirTime) {
    auto line = qc->createLine(0, 0, 100, 100, {});
    auto frame = qc->createRectangle(0, 0, 10, 10, {});
    // A raw pointer to the item stays usable after the handle is reset, because the item lives on
    // until its time runs out.
    const auto* li = touch::itemOf(*line);
    line->delete_deferred(1.5);
    frame->delete_deferred(1.5);
    line.reset();
    frame.reset();  // the handles go; the items stay for their time
    ASSERT_EQ(canvas->items().size(), 2u);
    // The fade starts on the next frame.
    advance(1.02, 0.01);
    // Two thirds of 1.5 s is 1.0 s. The extra 0.02 s covers the fade starting a frame late.
    EXPECT_NEAR(li->opacity(), 0.0, 1e-9) << "faded out after two thirds of the time";
    advance(0.5, 0.01);
    EXPECT_EQ(canvas->items().size(), 1u) << "the arrow is gone at 1.5 s";
    advance(0.05, 0.01);
    EXPECT_TRUE(canvas->items().empty()) << "the frame at 1.55 s";
}

struct Zoom : touchtest::Headless {
    touch::LScatterFrame* zoom = nullptr;
    void SetUp() override {
        Headless::SetUp();
        // The frame wraps a canvas and shows it in a 400x300 view.
        auto z = std::make_unique<touch::LScatterFrame>(std::make_unique<touch::LCanvas>(nullptr));
        zoom = z.get();
        loop->root()->add(std::move(z));
        zoom->setBox({0, 0, 400, 300});
    }
};

TEST_F(Zoom, ZoomStateReadsAsFractionsOfTheOverhang) {
    // zoomState is {scale, x fraction, y fraction} of the overhang.
    EXPECT_EQ(zoom->zoomState(), (std::vector<double>{1.0, 0.0, 0.0}));
    // At scale 2 the 800x600 inner box overhangs by 400x300. The x fraction 1 gives translation
    // -1·400, and the y fraction 1 gives -(1-1)·300 = 0.
    zoom->set_scale({2.0, 1.0, 1.0});
    // Panned fully right and to the top.
    EXPECT_EQ(zoom->translation(), (Vec{-400, 0}));
    EXPECT_EQ(zoom->inner->box(), (Box{-400, 0, 800, 600}));
    // At 1.5 the overhang is 200x150, so the halves give (-100,-75).
    zoom->set_scale({1.5, 0.5, 0.5});
    EXPECT_EQ(zoom->translation(), (Vec{-100, -75})) << "centred";
    EXPECT_EQ(zoom->zoomState(), (std::vector<double>{1.5, 0.5, 0.5}));
    // With the 800x600 box, the overhang at 1.5 becomes 400x300 and the same halves give
    // (-200,-150).
    zoom->setBox({0, 0, 800, 600});
    EXPECT_EQ(zoom->translation(), (Vec{-200, -150})) << "a new size keeps the fractions";
    zoom->set_scale({9.0, 0.0, 0.0});
    EXPECT_EQ(zoom->scale(), 2.2);
    zoom->set_scale({1.0, 0.0, 0.0});
    EXPECT_EQ(zoom->inner->box(), (Box{0, 0, 800, 600})) << "the whole table again";
}

TEST_F(Zoom, GesturesStayInsideTheLimitsAndTheFrame) {
    std::vector<double> told;
    zoom->on_zoom = [&](const std::vector<double>& z) { told = z; };
    using P = touchkit::Loop::Phase;
    // Two fingers moving apart far beyond the limit.
    loop->feed(P::Down, 1, 150, 150);
    loop->feed(P::Down, 2, 250, 150);
    // Finger 2 moving to 1000 would ask for about 8.5 times the spread, which is clamped to 2.2.
    loop->feed(P::Move, 2, 1000, 150);
    EXPECT_EQ(zoom->scale(), 2.2);
    loop->feed(P::Up, 1, 150, 150);
    loop->feed(P::Up, 2, 1000, 150);
    // on_zoom reports the state as {scale, x fraction, y fraction}.
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0], 2.2);
    // A pan that would pull the left edge into the frame stops at the edge.
    now += 1;
    loop->feed(P::Down, 3, 100, 100);
    // Dragging right would pull the left edge inside the frame, so x stops at 0, which is the x
    // fraction 0.
    loop->feed(P::Move, 3, 2000, 100);
    loop->feed(P::Up, 3, 2000, 100);
    EXPECT_EQ(zoom->translation().x, 0);
    EXPECT_EQ(told[1], 0.0);
    // The wheel zooms back down to the limit.
    for (int i = 0; i < 20; ++i) loop->feedWheel(200, 150, -1);
    EXPECT_EQ(zoom->scale(), 1.0);
    EXPECT_EQ(told, (std::vector<double>{1.0, 0.0, 0.0}));
}

TEST_F(Zoom, ThePausePictureLiesInTheMiddleOfWhatIsInView) {
    touch::QelCanvas qc(zoom->inner);
    qc.xmargin = qc.ymargin = 0;
    qc.setInitialSize(400, 300, false);
    // In both views the picture's centre is the centre of the 400x300 frame, (200,150), whichever
    // part of the table is shown.
    zoom->set_scale({2.0, 0.0, 1.0});  // the top-left quarter in view
    qc.setTopImage(std::make_shared<PictureImage>(std::make_shared<Picture>(40, 20)));
    const Box b = zoom->inner->top_image->box();
    EXPECT_NEAR(b.x + b.w / 2, 200, 1e-9);
    EXPECT_NEAR(b.y + b.h / 2, 150, 1e-9);
    zoom->set_scale({2.0, 1.0, 0.0});  // the bottom-right quarter
    const Box c = zoom->inner->top_image->box();
    EXPECT_NEAR(c.x + c.w / 2, 200, 1e-9);
    EXPECT_NEAR(c.y + c.h / 2, 150, 1e-9);
}

TEST_F(Zoom, ADoubleTapNeverPansOrZooms) {
    zoom->set_scale({2.0, 0.5, 0.5});
    const Vec before = zoom->translation();
    using P = touchkit::Loop::Phase;
    loop->feed(P::Down, 1, 100, 100);
    loop->feed(P::Up, 1, 100, 100);
    // The press that completes the double tap, and its moves, neither pan nor zoom.
    loop->feed(P::Down, 1, 100, 100);  // the second tap
    loop->feed(P::Move, 1, 300, 250);
    loop->feed(P::Up, 1, 300, 250);
    EXPECT_EQ(zoom->translation(), before);
}

}  // namespace
}  // namespace tavro
