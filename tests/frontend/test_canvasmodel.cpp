// The table canvas's rules, run on the in-memory backend and on the Tk
// canvas (under a display): stacking under the top image, background
// tiles, text colour by luminance and finding the card under the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/gui.h"
#include "app/pictureimage.h"
#include "engine/core/acard.h"
#include "frontend/canvasmodel.h"
#include "frontend/headless/memory_backend.h"
#include "ui/tktile/tkcanvas.h"

namespace tavro {
namespace {

ImageRef picture(int w, int h) { return std::make_shared<PictureImage>(std::make_shared<Picture>(w, h, Rgba{1, 2, 3, 255})); }

struct MemoryCanvas {
    static constexpr bool needs_display = false;
    PictureImageLibrary lib;
    std::unique_ptr<CanvasModel> make() { return std::make_unique<CanvasModel>(std::make_unique<MemoryCanvasBackend>(), &lib); }
};

struct TkCanvasFactory {
    static constexpr bool needs_display = true;
    PictureImageLibrary lib;
    std::unique_ptr<CanvasModel> make() {
        auto& tk = *testing_support::guiToolkit();
        return std::make_unique<tktile::TkCanvas>(tk.tk, tk.bindings, tk.photos, tktile::childPath(".", "c"),
                                                  std::vector<std::pair<std::string, tktile::Obj>>{}, &lib);
    }
};

// A card whose view is one image item, for findCard.
class PlainCard : public AbstractCard {
public:
    PlainCard(CanvasModel& c, int x, int y) : AbstractCard(0, 0, 0, 0, nullptr, x, y) {
        item = c.createImage(x, y, picture(71, 96));
    }
};

template <class Factory>
struct CanvasRules : ::testing::Test {
    Factory factory;
    std::unique_ptr<CanvasModel> canvas;

    void SetUp() override {
        if (Factory::needs_display) TAVRO_REQUIRE_DISPLAY();
        canvas = factory.make();
    }
    void TearDown() override { canvas.reset(); }

    int id(const CanvasItem& item) const { return canvas->idOf(item); }
    std::vector<int> order() const { return canvas->backend().stacking(); }
    std::size_t pos(int item) const {
        const auto o = order();
        return static_cast<std::size_t>(std::find(o.begin(), o.end(), item) - o.begin());
    }
};

using Backends = ::testing::Types<MemoryCanvas, TkCanvasFactory>;
TYPED_TEST_SUITE(CanvasRules, Backends);

TYPED_TEST(CanvasRules, ItemsStayBetweenTheBackgroundAndTheTopImage) {
    auto& c = *this->canvas;
    c.setInitialSize(300, 200);
    c.setTile(picture(100, 100));
    auto a = c.createImage(0, 0, picture(71, 96));
    auto b = c.createImage(10, 0, picture(71, 96));
    c.setTopImage(picture(50, 50), 320, 220);
    const int top = c.topItem();
    ASSERT_NE(top, 0);

    auto made = c.createImage(20, 0, picture(71, 96));  // made while the top image is shown
    EXPECT_EQ(this->pos(this->id(*made)) + 1, this->pos(top));
    a->tkraise();  // raised without a reference: directly below the top image
    EXPECT_EQ(this->pos(this->id(*a)) + 1, this->pos(top));
    b->lower();  // lowered without a reference: directly above the background
    EXPECT_EQ(this->pos(this->id(*b)), c.tiles().size());
    a->lower(b.get());
    EXPECT_EQ(this->pos(this->id(*a)) + 1, this->pos(this->id(*b)));
    b->tkraise(made.get());
    EXPECT_EQ(this->pos(this->id(*b)), this->pos(this->id(*made)) + 1);
    for (const int tile : c.tiles()) EXPECT_LT(this->pos(tile), this->pos(this->id(*a)));

    c.tkraise(*a);  // the plain raise goes above the top image too (highlight frames)
    EXPECT_EQ(this->order().back(), this->id(*a));

    c.hideAllItems();
    c.deleteAllItems();  // the background and the top image stay
    EXPECT_EQ(c.itemCount(), 0u);
    EXPECT_EQ(this->id(*a), 0);
    a->move(5, 5);  // a handle whose item is gone does nothing
    EXPECT_EQ(this->order().size(), c.tiles().size() + 1);
    c.setTopImage(nullptr);
    EXPECT_EQ(c.topItem(), 0);
}

TYPED_TEST(CanvasRules, TilesCoverTheAreaFromTheNegativeMargins) {
    auto& c = *this->canvas;
    c.setInitialSize(600, 400);  // canvas 620 x 420, scroll region (-10, -10, 610, 410)
    EXPECT_EQ(c.cget_width(), 620);
    EXPECT_EQ(c.cget_height(), 420);
    EXPECT_EQ(c.coveredArea(), (Size{620, 420}));
    c.setTile(picture(100, 100));
    ASSERT_EQ(c.tiles().size(), 35u);
    std::vector<std::vector<int>> places;
    for (const int t : c.tiles()) places.push_back(c.backend().coords(t));
    EXPECT_EQ(places.front(), (std::vector<int>{-10, -10}));
    EXPECT_EQ(places[4], (std::vector<int>{-10, 390}));
    EXPECT_EQ(places.back(), (std::vector<int>{590, 390}));
    // Each tile lies just above the one before it, all at the bottom.
    for (std::size_t i = 0; i < c.tiles().size(); ++i) EXPECT_EQ(this->pos(c.tiles()[i]), i);

    c.setTile(nullptr);
    EXPECT_TRUE(c.tiles().empty());
    EXPECT_FALSE(c.setBackgroundImage());
}

TYPED_TEST(CanvasRules, StretchedBackgroundKeepsItsAspectAndIsCropped) {
    auto& c = *this->canvas;
    c.setInitialSize(600, 400);
    c.setTile(picture(1000, 500), true, true);  // a = 500 / 420: 840 x 420, cropped from (110, 0)
    ASSERT_EQ(c.tiles().size(), 1u);
    EXPECT_EQ(c.backend().coords(c.tiles()[0]), (std::vector<int>{-10, -10}));
    ASSERT_TRUE(c.laidBackground());
    EXPECT_EQ(c.laidBackground()->width(), 840 - 110);
    EXPECT_EQ(c.laidBackground()->height(), 420);
    c.setTile(picture(1000, 500), true, false);  // stretched to exactly the area
    EXPECT_EQ(c.laidBackground()->width(), 620);
    EXPECT_EQ(c.laidBackground()->height(), 420);
    auto item = c.createImage(0, 0, picture(10, 10));
    item->lower();
    EXPECT_EQ(this->pos(this->id(*item)), 1u);
}

TYPED_TEST(CanvasRules, TextColourFollowsTheBackgroundLuminance) {
    auto& c = *this->canvas;
    auto text = c.createText(5, 5, TextStyle{.text = "3 cards"});
    ASSERT_TRUE(text);
    const int tid = this->id(*text);
    struct Case {
        const char* background;
        const char* expected;
    };
    for (const Case k : {Case{"#4c4c4c", "#ffffff"}, Case{"#4d4d4d", "#000000"}, Case{"#808080", "#000000"},
                         Case{"#000000", "#ffffff"}, Case{"darkgreen", "#ffffff"}}) {
        // A colour name leaves the colour as it was (white from the case before).
        c.backend().setBackground(k.background);
        c.setTextColor(std::nullopt);
        EXPECT_EQ(c.textColor(), k.expected) << k.background;
        EXPECT_EQ(c.backend().fill(tid), k.expected) << k.background;
    }
    c.setTextColor(std::string("#ff0000"));
    EXPECT_EQ(c.backend().fill(tid), "#ff0000");
    auto later = c.createText(5, 25, TextStyle{.text = "later"});
    EXPECT_EQ(c.backend().fill(this->id(*later)), "#ff0000");
    c.preview = 2;
    EXPECT_EQ(c.createText(0, 0, TextStyle{.text = "none"}), nullptr);  // small previews have no texts
}

TYPED_TEST(CanvasRules, FindCardGivesTheUppermostCardUnderThePointer) {
    auto& c = *this->canvas;
    c.setInitialSize(400, 300);
    auto bottom = c.createImage(0, 0, picture(71, 96));  // the stack's empty-pile picture: no card
    PlainCard lower(c, 0, 0);
    PlainCard upper(c, 0, 20);
    std::vector<AbstractCard*> cards{&lower, &upper};
    // Window coordinates: the table starts at the margins.
    EXPECT_EQ(c.findCard(cards, Event{15, 15}), 0);    // canvas (5, 5): only the lower card
    EXPECT_EQ(c.findCard(cards, Event{15, 45}), 1);    // canvas (5, 35): both, the upper wins
    EXPECT_EQ(c.findCard(cards, Event{300, 300}), -1);
    upper.item->hide();
    EXPECT_EQ(c.findCard(cards, Event{15, 45}), 0);  // a hidden card is not hit
    lower.item->hide();
    EXPECT_EQ(c.findCard(cards, Event{15, 15}), -1);  // only the empty-pile picture is there
}

TYPED_TEST(CanvasRules, InitialSizeOfTableAndPreview) {
    auto& c = *this->canvas;
    c.setInitialSize(600, 400);
    EXPECT_EQ(c.backend().scrollRegion(), (std::array<int, 4>{-10, -10, 610, 410}));
    c.setInitialSize(600, 400, false, false);
    EXPECT_EQ(c.cget_width(), 600);
    EXPECT_EQ(c.backend().scrollRegion(), (std::array<int, 4>{-10, -10, 10, 10}));
    c.preview = 1;
    c.setInitialSize(600, 400);
    EXPECT_EQ(c.cget_height(), 400);
    EXPECT_EQ(c.backend().scrollRegion(), (std::array<int, 4>{0, 0, 600, 400}));
}

TYPED_TEST(CanvasRules, GroupsCarryBindingsAndRaiseTogether) {
    auto& c = *this->canvas;
    auto group = c.createGroup();
    auto a = c.createImage(0, 0, picture(71, 96), ANCHOR_NW, group.get());
    auto other = c.createImage(0, 0, picture(71, 96));
    auto b = c.createImage(0, 0, picture(71, 96));
    b->addtag(*group);
    group->tkraise();
    const auto o = this->order();
    EXPECT_EQ(o[o.size() - 2], this->id(*a));
    EXPECT_EQ(o.back(), this->id(*b));
    group.reset();  // the items stay
    EXPECT_EQ(c.itemCount(), 3u);
}

}  // namespace
}  // namespace tavro
