/*
 * Checks the card images built from a small French card set written into a temporary folder:
 * faces, backs, bottoms, letters, the shade, shadows, resizing and the reduced copy. The fixture
 * writes the set, reads its config.txt into a Cardset owned by a CardsetManager, and hands that
 * set to an Images object. Each test then calls load through a helper that keeps whatever load
 * printed to stderr. LIBRARY and PLAIN differ in the first ImagesMode flag, and the tests show
 * that only LIBRARY builds the shade and shadows itself and rescales on resize.
 */
#include <gtest/gtest.h>

#include "app/cardsetparser.h"
#include "app/images.h"
#include "app_test_util.h"
#include "engine/core/errors.h"
#include "engine/io/dataloader.h"

namespace tavro {
namespace {

using testing_app::faceColor;
using testing_app::TempDir;
using testing_app::writeFrenchSet;
namespace fs = std::filesystem;

constexpr ImagesMode LIBRARY{true, false};
constexpr ImagesMode PLAIN{false, false};
// Pixel size of every card in the tiny set, 20 by 28.
constexpr int W = 20;
constexpr int H = 28;

// Unwraps an image to its Picture. It throws when the image is some other kind, so a wrong kind
// fails the test instead of dereferencing null.
const Picture& pic(const ImageRef& img) {
    const PictureImage* pi = asPictureImage(img);
    if (!pi) throw std::runtime_error("not a picture image");
    return pi->picture();
}

class CardImagesTest : public ::testing::Test {
protected:
    // Reads and registers the set in root/rel.
    Cardset* registered(const std::string& rel) {
        // The set's folder and its config.txt are both taken under the temporary root. The manager
        // takes ownership, and the set lives as long as the fixture.
        auto cs = read_cardset_config(tmp.path(rel), tmp.path(rel + "/config.txt"));
        if (!cs) throw std::runtime_error("no card set");
        return manager.registerResource(std::move(cs));
    }
    Cardset* simpleSet(const std::vector<std::string>& extra = {}) {
        // A 20x28 set whose chosen back and only back file are both back01.png. The names in extra
        // are written as additional files of the set.
        writeFrenchSet(tmp, "cardset-tiny", "Tiny", W, H, "back01.png", "back01.png", {"back01.png"}, extra);
        return registered("cardset-tiny");
    }
    // Captures stderr around images.load into warnings, on return and on throw alike. The
    // exception is rethrown so a test can check both the message and the error, and no capture is
    // left open for later tests.
    int load(Images& images) {
        testing::internal::CaptureStderr();
        try {
            const int r = images.load();
            warnings = testing::internal::GetCapturedStderr();
            return r;
        } catch (...) {
            warnings = testing::internal::GetCapturedStderr();
            throw;
        }
    }

    TempDir tmp;
    CardsetManager manager;
    std::string warnings;
};

TEST_F(CardImagesTest, FacesInOrderWithTheirNames) {
    Cardset* cs = simpleSet();
    Images images(nullptr, cs, 1, LIBRARY);
    ASSERT_EQ(load(images), 1);
    ASSERT_EQ(images.faces().size(), 52u);
    struct Case {
        int suit, rank, face;
        const char* name;
    };
    // Each face index is suit*13+rank taken modulo 52. For example, {3,12} gives 39+12=51, named
    // "13d". Suit 4 with rank 0 gives 52 mod 52 = 0, named "01c". Rank 53 of suit 0 gives 53 mod
    // 52 = 1, named "02c".
    const Case cases[] = {{0, 0, 0, "01c"}, {1, 0, 13, "01s"}, {3, 12, 51, "13d"}, {4, 0, 0, "01c"}, {0, 53, 1, "02c"}};
    for (const auto& c : cases) {
        const ImageRef face = images.getFace(0, c.suit, c.rank);
        EXPECT_EQ(asPictureImage(face)->name, c.name);
        EXPECT_EQ(pic(face).pixel(3, 3), faceColor(c.face));
    }
    // The first argument of getFace does not change the picture: deck 1 returns the same image as
    // deck 0.
    EXPECT_EQ(images.getFace(1, 2, 5), images.getFace(0, 2, 5));
    EXPECT_EQ(images.getSize(), (Size{W, H}));
    // The tiny set's card offsets are 16 by 20. The resize test scales them.
    EXPECT_EQ(images.getOffsets(), (Point{16, 20}));
}

TEST_F(CardImagesTest, AMissingFaceFailsAndAWrongSizeRaises) {
    Cardset* cs = simpleSet();
    fs::remove(tmp.root / "cardset-tiny/07h.png");
    Images missing(nullptr, cs, 1, LIBRARY);
    // A missing face file makes load return 0 and print a warning naming the absent path.
    EXPECT_EQ(load(missing), 0);
    EXPECT_NE(warnings.find("card image path " + tmp.path("cardset-tiny/07h.png") + " does not exist"),
              std::string::npos);

    // A face one pixel too wide, 21 by 28, makes load throw CardsetLoadError instead of returning
    // 0.
    tmp.picture("cardset-tiny/07h.png", Picture(W + 1, H));
    Images wrong(nullptr, cs, 1, LIBRARY);
    try {
        load(wrong);
        FAIL() << "no error";
    } catch (const CardsetLoadError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Invalid size 21x28 of image " + tmp.path("cardset-tiny/07h.png"));
    }
}

TEST_F(CardImagesTest, BacksWithoutPicturesAreDroppedSoIndicesKeepTheirBack) {
    // The config lists five back entries separated by ';', and the chosen back02.png sits at
    // position 2. The missing "gone.png" is warned about. Only the two existing files survive, so
    // backindex is remapped from 2 to 1 and still points at back02.png.
    writeFrenchSet(tmp, "cardset-backs", "Backs", W, H, "back02.png", "back01.png;gone.png;back02.png;;../back01.png",
                   {"back01.png", "back02.png"});
    Cardset* cs = registered("cardset-backs");
    ASSERT_EQ(cs->backindex, 2);
    const Picture back02 = readPicture(tmp.path("cardset-backs/back02.png"));
    Images images(nullptr, cs, 1, LIBRARY);
    ASSERT_EQ(load(images), 1);
    EXPECT_NE(warnings.find("in " + cs->dir + "/config.txt: card back \"gone.png\" does not exist"), std::string::npos);
    EXPECT_EQ(cs->backnames, (std::vector<std::string>{"back01.png", "back02.png"}));
    EXPECT_EQ(cs->backindex, 1);
    EXPECT_EQ(cs->backname, "back02.png");
    EXPECT_EQ(pic(images.getBack()), back02);
    ASSERT_EQ(images.getCardbacks().size(), 2u);
    EXPECT_EQ(images.getCardbacks()[1].index, 1);
    EXPECT_EQ(images.getCardbacks()[1].name, "back02.png");
    // An index beyond the loaded backs wraps round.
    cs->backindex = 2;
    EXPECT_EQ(images.getBack(), images.getCardbacks()[0].image);
}

// When the only back file is removed, load still succeeds. The backs become one nameless entry at
// index 0, and the back is a generated grey card with a black rim.
TEST_F(CardImagesTest, NoLoadableBackGivesTheGreyGeneratedOne) {
    Cardset* cs = simpleSet();
    fs::remove(tmp.root / "cardset-tiny/back01.png");
    Images images(nullptr, cs, 1, LIBRARY);
    ASSERT_EQ(load(images), 1);
    EXPECT_EQ(cs->backnames, std::vector<std::string>{""});
    EXPECT_EQ(cs->backindex, 0);
    const Picture& back = pic(images.getBack());
    EXPECT_EQ(back.pixel(5, 5), (Rgba{0xa0, 0xa0, 0xa0, 255}));
    EXPECT_EQ(back.pixel(0, 5), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(images.getCardbacks()[0].name, "");
}

TEST(MenuAndReduction, Factors) {
    struct Menu {
        int w, h, factor;
    };
    // Card sizes with the expected menu factor. For example, 73x97 gives 2 and 180x300 gives 5. In
    // the second table the third field is the argument passed as r to subsampleFactor.
    for (const auto& c : {Menu{73, 97, 2}, Menu{100, 150, 2}, Menu{140, 210, 4}, Menu{20, 28, 2}, Menu{180, 300, 5}})
        EXPECT_EQ(menuImageFactor(c.w, c.h), c.factor) << c.w << "x" << c.h;
    struct Reduce {
        int w, h, r, factor;
    };
    for (const auto& c : {Reduce{73, 97, 2, 2}, Reduce{300, 400, 2, 4}, Reduce{250, 201, 2, 2}, Reduce{73, 97, 1, 1},
                          Reduce{201, 90, 1, 2}})
        EXPECT_EQ(subsampleFactor(c.w, c.h, c.r), c.factor) << c.w << "x" << c.h;
}

TEST_F(CardImagesTest, OwnBottomsLeaveNoGapsAndMissingOnesAreOutlines) {
    // The set also carries bottom01 to bottom04 and a negative bottom01-n. bottom04 is then
    // overwritten in solid red, so its use can be seen in the pixels.
    Cardset* cs = simpleSet({"bottom01.png", "bottom02.png", "bottom03.png", "bottom04.png", "bottom01-n.png"});
    tmp.picture("cardset-tiny/bottom04.png", Picture(W, H, Rgba{200, 0, 0, 255}));
    Images images(nullptr, cs, 1, LIBRARY);
    images.cardset_bottoms = true;
    ASSERT_EQ(load(images), 1);
    // Seven plain bottoms. Suit s reads bottoms[3+s], the talon reads bottoms[0], the braid reads
    // bottoms[2], and suits out of range such as -1 or 9 fall back to bottoms[1].
    ASSERT_EQ(images.bottoms(false).size(), 7u);
    EXPECT_EQ(images.getSuitBottom(0), images.bottoms(false)[3]);
    EXPECT_EQ(pic(images.getSuitBottom(0)).pixel(3, 3), (Rgba{200, 0, 0, 255}));
    // Suits 1, 2 and 3 share one generated outline: a black rim around a transparent inside.
    const ImageRef outline = images.getSuitBottom(1);
    EXPECT_EQ(images.getSuitBottom(2), outline);
    EXPECT_EQ(images.getSuitBottom(3), images.bottoms(false)[6]);
    EXPECT_EQ(images.getSuitBottom(3), outline);
    EXPECT_EQ(pic(outline).pixel(0, 0), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pic(outline).pixel(5, 5).a, 0);
    EXPECT_EQ(images.getSuitBottom(-1), images.bottoms(false)[1]);
    EXPECT_EQ(images.getSuitBottom(9), images.bottoms(false)[1]);
    EXPECT_EQ(images.getTalonBottom(), images.bottoms(false)[0]);
    EXPECT_EQ(images.getBraidBottom(), images.bottoms(false)[2]);

    // Letters: no files and no generic folder, so outlines in both variants.
    EXPECT_EQ(pic(images.getLetter(2)).pixel(0, 0), (Rgba{0, 0, 0, 255}));
    // In negative mode, outlines get a white rim and the talon bottom comes from the negative
    // list. Letter 4 is out of range and throws ProgrammingError.
    images.setNegative(true);
    EXPECT_EQ(pic(images.getLetter(2)).pixel(0, 0), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(images.getTalonBottom(), images.bottoms(true)[0]);
    EXPECT_THROW(images.getLetter(4), ProgrammingError);
    EXPECT_EQ(pic(images.getBlankBottom()), Picture(W, H));
}

TEST_F(CardImagesTest, GenericBottomsTakeTheFaceShape) {
    tmp.write("data/html/license.html", "x");
    tmp.picture("data/images/cards/bottoms/french/bottom01.png", Picture(8, 8, Rgba{0, 0, 255, 255}));
    // A loader over the temporary data folder, which holds the required license page and one
    // generic 8x8 blue bottom01 for French sets.
    DataLoaderArgs args;
    args.own_dir = tmp.path("own");
    args.data_dirs = std::vector<std::string>{tmp.path("data")};
    args.prefixes = std::vector<std::string>{};
    args.image_extensions = {".png"};
    const DataLoader d(tmp.path("bin/tavro"), {"html/license.html"}, args);

    Cardset* cs = simpleSet({"bottom02.png"});
    Images images(&d, cs, 1, LIBRARY);
    ASSERT_EQ(load(images), 1);
    // A generic bottom is drawn at the face size: a black rim, the blue symbol at the centre, and
    // a faint fill of alpha 60 between them.
    const Picture& b = pic(images.getTalonBottom());
    EXPECT_EQ(b.pixel(0, 0), (Rgba{0, 0, 0, 255}));        // rim in the positive colour
    EXPECT_EQ(b.pixel(W / 2, H / 2), (Rgba{0, 0, 255, 255}));  // the symbol, centred
    EXPECT_EQ(b.pixel(1, 1).a, 60);
    // No generic picture for bottom02: a generated outline, not the set's own file.
    EXPECT_EQ(pic(images.bottoms(false)[1]).pixel(5, 5).a, 0);

    Images own(&d, cs, 1, LIBRARY);
    own.cardset_bottoms = true;
    ASSERT_EQ(load(own), 1);
    // With cardset_bottoms set, the set's own first bottom, coloured 10,20,30, is used instead of
    // the generic blue one.
    EXPECT_EQ(pic(own.bottoms(false)[0]).pixel(5, 5), (Rgba{10, 20, 30, 255}));
}

TEST_F(CardImagesTest, LibraryShadeIsOneSilhouetteForEveryCard) {
    Cardset* cs = simpleSet();
    Images images(nullptr, cs, 1, LIBRARY);
    ASSERT_EQ(load(images), 1);
    const ImageRef shade = images.getShade();
    ASSERT_NE(shade, nullptr);
    // In LIBRARY mode one shade image, colour 0x38,0x96,0xf8 at alpha 100, serves every
    // highlighted face and the back. A custom colour gets its own image with the same alpha, and
    // no per-card shadow exists.
    EXPECT_EQ(pic(shade).pixel(4, 4), (Rgba{0x38, 0x96, 0xf8, 100}));
    EXPECT_EQ(images.getHighlightedCard(0, 1, 2), shade);
    EXPECT_EQ(images.getHighlightedCard(0, 3, 12), shade);
    EXPECT_EQ(images.getHighlightedBack(), shade);
    const ImageRef red = images.getHighlightedCard(0, 0, 0, "#ff0000");
    EXPECT_NE(red, shade);
    EXPECT_EQ(pic(red).pixel(4, 4), (Rgba{255, 0, 0, 100}));
    EXPECT_EQ(images.getShadow(0), nullptr);
}

TEST_F(CardImagesTest, WithoutTheLibraryTheSetsShadowsAndShadeAreUsed) {
    // The extra files give two shadows for positive indices and two for negative ones. The tests
    // show that index -2 reads xshadow01 and -3 reads xshadow02, so index -n maps to xshadow
    // number n-1.
    Cardset* cs = simpleSet({"shadow00.png", "shadow01.png", "xshadow01.png", "xshadow02.png"});
    Images images(nullptr, cs, 1, PLAIN);
    ASSERT_EQ(load(images), 1);
    EXPECT_EQ(pic(images.getShade()), readPicture(tmp.path("cardset-tiny/shade.png")));
    EXPECT_EQ(images.getHighlightedCard(0, 1, 1), images.getShade());
    EXPECT_NE(images.getShadow(0), nullptr);
    EXPECT_NE(images.getShadow(1), nullptr);
    EXPECT_EQ(images.getShadow(2), nullptr);  // listed but missing
    EXPECT_EQ(images.getShadow(14), nullptr);
    EXPECT_EQ(images.getShadow(-1), nullptr);
    // Asking twice for the same shadow returns the same image.
    EXPECT_EQ(images.getShadow(-2), images.getShadow(-2));
    EXPECT_NE(images.getShadow(-2), nullptr);  // xshadow01
    EXPECT_NE(images.getShadow(-3), nullptr);  // xshadow02
    EXPECT_EQ(images.getShadow(-4), nullptr);
    EXPECT_EQ(images.getShadowFromLibrary(std::vector<Point>{{0, 0}}), nullptr);
    // Nothing rescales without the library.
    images.resize(2, 2, RESAMPLE_BOX);
    EXPECT_EQ(images.getSize(), (Size{W, H}));
}

TEST_F(CardImagesTest, ResizeRescalesFromTheLoadedPictures) {
    Cardset* cs = simpleSet({"bottom01.png"});
    Images images(nullptr, cs, 1, LIBRARY);
    images.cardset_bottoms = true;
    ASSERT_EQ(load(images), 1);
    const ImageRef face = images.getFace(0, 0, 0);
    // A factor of 1.0 leaves the very same face image in place.
    images.resize(1.0, 1.0, 0);
    EXPECT_EQ(images.getFace(0, 0, 0), face);

    struct Case {
        double xf, yf;
        int w, h;
    };
    // Sizes are the card size times the factors: 20x28 at 1.5 gives 30x42, and at 0.5 by 0.75
    // gives 10x21. Offsets are truncated the same way, for example 16*0.5=8 and 20*0.75=15.
    for (const auto& c : {Case{1.5, 1.5, 30, 42}, Case{0.5, 0.75, 10, 21}, Case{1.0, 1.0, W, H}}) {
        images.resize(c.xf, c.yf, RESAMPLE_BILINEAR);
        EXPECT_EQ(images.getSize(), (Size{c.w, c.h}));
        for (const ImageRef& img : {images.getFace(0, 2, 3), images.getBack(), images.getTalonBottom(),
                                    images.getSuitBottom(3), images.getLetter(1), images.getShade(),
                                    images.getBlankBottom()}) {
            EXPECT_EQ(img->width(), c.w);
            EXPECT_EQ(img->height(), c.h);
        }
        EXPECT_EQ(images.getOffsets(), (Point{static_cast<int>(16 * c.xf), static_cast<int>(20 * c.yf)}));
    }
    // After going back to 1.0 the face equals the original pixel for pixel, because each resize
    // starts from the loaded pictures, not from the previous result.
    EXPECT_EQ(pic(images.getFace(0, 0, 0)), pic(face));
    images.setNegative(true);
    images.resize(2, 2, RESAMPLE_BOX);
    // Negative mode survives a resize, so suit bottom 3 still has a white rim.
    EXPECT_TRUE(images.isNegative());
    EXPECT_EQ(pic(images.getSuitBottom(3)).pixel(0, 0), (Rgba{255, 255, 255, 255}));
}

TEST_F(CardImagesTest, DragShadowIsBlackBelowAndRightOfTheCards) {
    Cardset* cs = simpleSet();
    Images images(nullptr, cs, 1, LIBRARY);
    ASSERT_EQ(load(images), 1);
    // Two cards 10 pixels apart vertically, so the shadow covers W by H+10.
    const std::vector<Point> places{{100, 50}, {100, 60}};
    const ImageRef shadow = images.getShadowFromLibrary(places);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->width(), W);
    EXPECT_EQ(shadow->height(), H + 10);
    const Picture& s = pic(shadow);
    EXPECT_EQ(s.pixel(W - 1, H + 9), (Rgba{0, 0, 0, 80}));
    EXPECT_EQ(s.pixel(W - 7, H + 3), (Rgba{0, 0, 0, 80}));
    EXPECT_EQ(s.pixel(W - 8, H + 2).a, 0);  // covered by the cards moved by the shadow offset
    EXPECT_EQ(s.pixel(0, 0).a, 0);
    // The same layout at a different origin returns the cached shadow, because only the cards'
    // relative places matter.
    EXPECT_EQ(images.getShadowFromLibrary(std::vector<Point>{{0, 0}, {0, 10}}), shadow);
}

TEST_F(CardImagesTest, ReducedCopy) {
    writeFrenchSet(tmp, "cardset-big", "Big", 73, 97, "back01.png", "back01.png", {"back01.png"});
    Cardset* cs = registered("cardset-big");
    Images images(nullptr, cs, 1, LIBRARY);
    ASSERT_EQ(load(images), 1);
    // A 73x97 set is reduced by 2, and integer division gives 36x48. Both offsets are raised to at
    // least 10.
    SubsampledImages s(images);
    EXPECT_EQ(s.reduced, 2);
    EXPECT_EQ(s.CARDW, 36);
    EXPECT_EQ(s.CARDH, 48);
    EXPECT_EQ(s.CARD_XOFFSET, 10);  // at least 10
    EXPECT_EQ(s.CARD_YOFFSET, 10);
    EXPECT_EQ(s.getFace(0, 1, 1)->width(), 36);
    // Suit 1, rank 1 is face 13+1=14.
    EXPECT_EQ(pic(s.getFace(0, 1, 1)).pixel(5, 5), faceColor(14));
    EXPECT_EQ(s.getBack()->height(), 48);
    // In the reduced copy, the back's menu image is the back image itself. There are no shadows
    // and no blank bottom.
    EXPECT_EQ(s.getCardbacks()[0].menu_image, s.getCardbacks()[0].image);
    EXPECT_EQ(s.getShade()->width(), 36);
    EXPECT_EQ(s.getShadow(0), nullptr);
    EXPECT_EQ(s.getBlankBottom(), nullptr);
    EXPECT_EQ(s.getSuitBottom(2)->width(), 36);
    // The back menu's picture of the full set is reduced by 2.
    EXPECT_EQ(images.getCardbacks()[0].menu_image->width(), 36);
}

}  // namespace
}  // namespace tavro
