/*
 * Tests check the picture helpers, then the image wrappers built on them, against exact pixel
 * values. The helpers covered are masking, shading, marking, filling, bottoms, colour parsing,
 * decoding and resizing of raw Picture buffers. The wrappers are PictureImage, which scales from a
 * shared source; BottomMaker, which builds bottoms on first use; name-based masking at load; the
 * engine library's resize, composite and mark; and ImagesAhead's background loading. Each test
 * builds small pictures in memory or in a TempDir and compares whole Rgba values, so a change in
 * rounding shows up here.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include "app/picture.h"
#include "app/pictureimage.h"
#include "app_test_util.h"
#include "engine/host/images.h"
#include "../support/paths.h"

namespace tavro {
namespace {

using testing_app::TempDir;

TEST(PictureFormulas, MaskingRaisesEveryAlphaAboveZeroAndKeepsColours) {
    struct Case {
        std::uint8_t in, out;
    };
    // The pairs pin the alpha mapping at its ends and between them: zero is lifted to 1, full
    // opacity stays 255, and values in between fall (128 becomes 65), so a masked pixel is never
    // fully transparent while its colour channels come through unchanged.
    const Case cases[] = {{0, 1}, {1, 1}, {64, 17}, {128, 65}, {200, 157}, {254, 253}, {255, 255}};
    for (const auto& c : cases) {
        Picture p(1, 1, Rgba{12, 34, 56, c.in});
        maskPicture(p);
        EXPECT_EQ(p.pixel(0, 0), (Rgba{12, 34, 56, c.out})) << int(c.in);
    }
}

TEST(PictureFormulas, MaskedNamesAreBottomsShadowsShadesAndLetters) {
    struct Case {
        const char* name;
        bool masked;
    };
    // Matches stand beside near misses: "l01" and "l0go" are masked while "l1" is not, and the
    // "-n" and leading "x" forms still match.
    const Case cases[] = {{"bottom01", true}, {"bottom03-n", true}, {"shadow00", true}, {"xshadow05", true},
                          {"shade", true},    {"l01", true},        {"l04-n", true},    {"l0go", true},
                          {"01c", false},     {"back01", false},    {"13d", false},     {"l1", false}};
    for (const auto& c : cases) EXPECT_EQ(isMaskedName(c.name), c.masked) << c.name;
}

TEST(PictureFormulas, ShadeIsAFlatTranslucentSilhouette) {
    Picture card(3, 1);
    card.setPixel(0, 0, {200, 10, 10, 255});
    card.setPixel(1, 0, {200, 10, 10, 0});
    card.setPixel(2, 0, {200, 10, 10, 128});
    const Picture s = shadePicture(card, *parseColor("#3896f8"));
    // An opaque pixel takes the shade colour at alpha 100, and a transparent one is returned as it
    // was. The half case below matches each channel moved 128/255 of the way from the card toward
    // the shade: red 200 + (56 − 200) × 0.502 ≈ 128, alpha 128 + (100 − 128) × 0.502 ≈ 114.
    EXPECT_EQ(s.pixel(0, 0), (Rgba{0x38, 0x96, 0xf8, 100}));
    EXPECT_EQ(s.pixel(1, 0), (Rgba{200, 10, 10, 0}));
    // Half transparent: mixed in proportion (128 of 255).
    EXPECT_EQ(s.pixel(2, 0), (Rgba{128, 80, 129, 114}));
}

TEST(PictureFormulas, MarkTintsOnlyInsideTheShape) {
    Picture card(2, 1);
    card.setPixel(0, 0, {255, 255, 255, 255});
    card.setPixel(1, 0, {255, 255, 255, 0});
    // Worked: red and green are 0.7 × 255 + 0.3 × 106 ≈ 210 and 178.5 + 0.3 × 228 ≈ 247, and blue
    // 178.5 rounds to 179. The transparent pixel is left untouched, so the tint follows alpha.
    const Picture m = markPicture(card);
    // 0.7 × white + 0.3 × #6ae400
    EXPECT_EQ(m.pixel(0, 0), (Rgba{210, 247, 179, 255}));
    EXPECT_EQ(m.pixel(1, 0), (Rgba{255, 255, 255, 0}));
}

TEST(PictureFormulas, PlainFillingFollowsTheToolkitRules) {
    const Rgba red{255, 0, 0, 255}, black{0, 0, 0, 255}, blank{};
    // Too narrow for a frame: the outline fills it all.
    const Picture narrow = filledPicture(2, 10, std::nullopt, black);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(narrow.pixel(x, y), black);
    // With both colours, a 10 × 10 picture gets a one-pixel outline on every edge and the fill
    // inside.
    const Picture framed = filledPicture(10, 10, red, black);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool edge = x == 0 || y == 0 || x == 9 || y == 9;
            EXPECT_EQ(framed.pixel(x, y), edge ? black : red) << x << "," << y;
        }
    // With no fill the inside stays blank. With neither colour the result equals a fresh blank
    // Picture of that size.
    const Picture outline = filledPicture(5, 5, std::nullopt, black);
    EXPECT_EQ(outline.pixel(0, 2), black);
    EXPECT_EQ(outline.pixel(2, 2), blank);
    EXPECT_EQ(filledPicture(4, 4, std::nullopt, std::nullopt), Picture(4, 4));
}

TEST(PictureFormulas, BottomHasAFullRimAFaintInsideAndACentredSymbol) {
    const Picture card(73, 97, Rgba{1, 2, 3, 255});
    const Picture symbol(100, 100, Rgba{0, 0, 255, 255});
    // The symbol is 65 pixels square and centred at ((73 − 65) / 2, (97 − 65) / 2) = (4, 16). The
    // card's own colour appears nowhere: the rim is full white and the inside is white at alpha
    // 60.
    const Picture b = bottomPicture(card, Rgba{255, 255, 255, 255}, symbol, RESAMPLE_LANCZOS);
    EXPECT_EQ(b.pixel(0, 0), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(b.pixel(72, 50), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(b.pixel(2, 2), (Rgba{255, 255, 255, 60}));
    // a = 0.73 × 0.9: a 65 × 65 symbol at (4, 16).
    EXPECT_EQ(b.pixel(4, 16), (Rgba{0, 0, 255, 255}));
    // The symbol's last pixel is (4 + 64, 16 + 64). The next three checks sit just left of its
    // first column, right of its last and below its last row.
    EXPECT_EQ(b.pixel(68, 80), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(b.pixel(3, 16), (Rgba{255, 255, 255, 60}));
    EXPECT_EQ(b.pixel(69, 80), (Rgba{255, 255, 255, 60}));
    EXPECT_EQ(b.pixel(4, 81), (Rgba{255, 255, 255, 60}));
}

TEST(PictureFormulas, ColoursParse) {
    // Six- and three-digit hex and a colour name all give alpha 255. A wrong length, non-hex
    // digits and an unknown name give an empty optional.
    EXPECT_EQ(parseColor("#3896f8"), (Rgba{0x38, 0x96, 0xf8, 255}));
    EXPECT_EQ(parseColor("#fff"), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(parseColor("White"), (Rgba{255, 255, 255, 255}));
    EXPECT_FALSE(parseColor("#12345"));
    EXPECT_FALSE(parseColor("#gggggg"));
    EXPECT_FALSE(parseColor("chartreuse-ish"));
}

// The image library would take SIGTERM, SIGHUP and the like for itself and
// end the program at once ("quitting due to signal"), so that a logout saves
// nothing: once it has read a picture the program's signals are as before.
TEST(PictureLibrary, LeavesTheProgramsSignalsAlone) {
    if (!imageLibraryPresent()) GTEST_SKIP() << "the image library's module is not built";
    // Each handler is read before the decode, so any change the library leaves behind shows as a
    // difference afterwards. Only sa_handler is compared.
    const int signals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
    struct sigaction before[4];
    for (int i = 0; i < 4; ++i) sigaction(signals[i], nullptr, &before[i]);
    // A picture that is not a PNG goes through the library.
    const Picture p = decodePicture(std::string("P6\n1 1\n255\n\x10\x20\x30", 14));
    EXPECT_EQ(p.pixel(0, 0), (Rgba{0x10, 0x20, 0x30, 255}));
    for (int i = 0; i < 4; ++i) {
        struct sigaction after {};
        sigaction(signals[i], nullptr, &after);
        EXPECT_EQ(after.sa_handler, before[i].sa_handler) << "signal " << signals[i];
    }
}

TEST(PictureLibrary, EveryFilterGivesTheSizeAsked) {
    Picture p(73, 97, Rgba{10, 200, 30, 255});
    // 42 is none of the named filters. It must still give the asked size.
    for (int filter : {RESAMPLE_NEAREST, RESAMPLE_LANCZOS, RESAMPLE_BILINEAR, RESAMPLE_BICUBIC, RESAMPLE_BOX,
                       RESAMPLE_HAMMING, 42}) {
        // 109 × 145 is about 1.5 times 73 × 97 on each side, and (50, 70) lies well inside it.
        const Picture r = resizePicture(p, 109, 145, filter);
        EXPECT_EQ(r.width(), 109) << filter;
        EXPECT_EQ(r.height(), 145) << filter;
        // A flat picture stays flat under every filter.
        EXPECT_EQ(r.pixel(50, 70), (Rgba{10, 200, 30, 255})) << filter;
    }
    Picture two(2, 1);
    two.setPixel(0, 0, {255, 0, 0, 255});
    two.setPixel(1, 0, {0, 0, 255, 255});
    // Doubling two pixels with nearest neighbour gives red, red, blue, blue, so pixels 1 and 2 sit
    // on either side of the seam.
    const Picture n = resizePicture(two, 4, 1, RESAMPLE_NEAREST);
    EXPECT_EQ(n.pixel(1, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(n.pixel(2, 0), (Rgba{0, 0, 255, 255}));
    // A width of 100000 must be refused with PictureError.
    EXPECT_THROW(resizePicture(p, 100000, 10, RESAMPLE_BOX), PictureError);
}

// Scaling keeps each side's colour where it is, and a transparent pixel's
// colour does not bleed into its neighbours under any smoothing filter.
TEST(PictureLibrary, ScalingKeepsColoursInPlaceAndTransparencyClean) {
    Picture halves(40, 20, Rgba{255, 0, 0, 255});
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x) halves.setPixel(x, y, {0, 0, 255, 255});
    Picture clear(2, 1);
    clear.setPixel(0, 0, {255, 0, 0, 0});
    clear.setPixel(1, 0, {0, 0, 255, 255});
    // Nearest is left out: it copies one pixel, so the half-transparent mix checked below could
    // not arise.
    for (int filter : {RESAMPLE_LANCZOS, RESAMPLE_BILINEAR, RESAMPLE_BICUBIC, RESAMPLE_BOX, RESAMPLE_HAMMING}) {
        for (const auto& [w, h] : {std::pair{13, 7}, std::pair{97, 53}}) {
            const Picture r = resizePicture(halves, w, h, filter);
            // The outermost columns lie far from the seam at source column 20, so each must keep
            // its side's exact colour.
            EXPECT_EQ(r.pixel(0, h / 2), (Rgba{255, 0, 0, 255})) << filter << " " << w;
            EXPECT_EQ(r.pixel(w - 1, h / 2), (Rgba{0, 0, 255, 255})) << filter << " " << w;
        }
        // Reducing the two pixels to one gives an alpha strictly between 0 and 255. The colour
        // must be the opaque pixel's blue alone, so the transparent red carries no weight.
        const Picture one = resizePicture(clear, 1, 1, filter);
        const Rgba c = one.pixel(0, 0);
        EXPECT_EQ(c.r, 0) << filter;
        EXPECT_EQ(c.b, 255) << filter;
        EXPECT_GT(c.a, 0) << filter;
        EXPECT_LT(c.a, 255) << filter;
    }
}

TEST(PictureLibrary, DecodesOnlyPicturesAndRefusesGiantOnes) {
    TempDir tmp;
    Picture p(3, 2, Rgba{1, 2, 3, 4});
    p.setPixel(2, 1, {250, 251, 252, 255});
    // The written PNG must read back exactly, including the alpha of 4. The size query gives width
    // then height.
    const std::string png = tmp.picture("a.png", p);
    EXPECT_EQ(readPicture(png), p);
    EXPECT_EQ(pictureFileSize(png), std::make_pair(3, 2));

    // The second pixel of this two-pixel PPM takes bytes 4, 5, 6 as its colour, with alpha 255.
    const Picture ppm = decodePicture(std::string("P6\n2 1\n255\n", 11) + std::string("\x01\x02\x03\x04\x05\x06", 6));
    EXPECT_EQ(ppm.pixel(1, 0), (Rgba{4, 5, 6, 255}));

    // Each bad input throws PictureError: text, a PNG signature with a broken body, a header
    // declaring 100000 × 100000, and a missing file. The size query on a non-picture gives an
    // empty result instead of throwing.
    EXPECT_THROW(decodePicture("not a picture"), PictureError);
    EXPECT_THROW(decodePicture("\x89PNG\r\n\x1a\n broken"), PictureError);
    EXPECT_THROW(decodePicture("P6\n100000 100000\n255\n\x01\x02"), PictureError);
    EXPECT_THROW(readPicture(tmp.path("missing.png")), PictureError);
    EXPECT_FALSE(pictureFileSize(tmp.write("t.txt", "text")));
}

// PNG files are decoded apart from the image library: every layout of one
// picture must give the pixels the plain 8-bit RGBA file gives.
TEST(PictureLibrary, DecodesEveryPngLayoutAlike) {
    const std::string dir = testing_support::fixturesDir() + "/png/";
    // The spot checks pin an opaque, a half and a fully transparent pixel of the reference.
    // Without them, the layout comparisons below could pass on two equally wrong decodes.
    const Picture ref = readPicture(dir + "rgba8.png");
    ASSERT_EQ(ref.width(), 4);
    EXPECT_EQ(ref.pixel(0, 0), (Rgba{200, 100, 50, 255}));
    EXPECT_EQ(ref.pixel(1, 0).a, 128);
    EXPECT_EQ(ref.pixel(3, 2), (Rgba{0, 128, 0, 255}));
    EXPECT_EQ(ref.pixel(1, 1).a, 0);
    for (const char* name : {"rgba16.png", "palette.png", "interlaced.png"}) {
        EXPECT_EQ(readPicture(dir + name), ref) << name;
        EXPECT_EQ(pictureFileSize(dir + name), std::make_pair(4, 3)) << name;
    }
    // One bit of grey a pixel, no alpha: white with one black pixel, opaque.
    Picture grey(3, 2, Rgba{255, 255, 255, 255});
    grey.setPixel(1, 0, {0, 0, 0, 255});
    EXPECT_EQ(readPicture(dir + "gray1.png"), grey);
    // A tiny file may declare a picture too large to be decoded.
    EXPECT_THROW(readPicture(dir + "tall.png"), PictureError);
    // The size query refuses it too, giving empty rather than the declared size.
    EXPECT_FALSE(pictureFileSize(dir + "tall.png"));
}

TEST(LibraryImage, RescalingAlwaysStartsFromTheLoadedPicture) {
    struct Case {
        double xf, yf;
        int w, h;
    };
    // Each case resizes the previous result, yet sizes follow the loaded 73 × 97 times the
    // factors, truncated: 1.5 gives 109 × 145, and 2.0 by 0.25 gives 146 × 24. source() staying
    // the card's shows that no step starts from a scaled copy.
    const auto card = std::make_shared<PictureImage>(std::make_shared<const Picture>(73, 97, Rgba{9, 9, 9, 255}));
    const Case cases[] = {{1.5, 1.5, 109, 145}, {0.5, 0.5, 36, 48}, {1.0, 1.0, 73, 97}, {2.0, 0.25, 146, 24}};
    auto current = std::shared_ptr<const PictureImage>(card);
    for (const auto& c : cases) {
        current = current->resize(c.xf, c.yf, RESAMPLE_BILINEAR);
        EXPECT_EQ(current->width(), c.w);
        EXPECT_EQ(current->height(), c.h);
        EXPECT_EQ(current->source(), card->source());
    }
    // Integer halving: 73 / 2 = 36 and 97 / 2 = 48.
    const auto half = card->subsample(2);
    EXPECT_EQ(half->width(), 36);
    EXPECT_EQ(half->height(), 48);
    // The reduced pixels are made on first use, at the size announced before.
    EXPECT_EQ(half->picture().width(), 36);
    EXPECT_EQ(half->picture().pixel(20, 20), (Rgba{9, 9, 9, 255}));
    // A 1 × 1 picture subsampled by 3 stays 1 wide, not 0.
    const auto dot = std::make_shared<PictureImage>(std::make_shared<const Picture>(1, 1))->subsample(3);
    EXPECT_EQ(dot->width(), 1);
    EXPECT_EQ(dot->picture().width(), 1);
}

TEST(LibraryImage, RescalingToTheSameSizeSharesThePixels) {
    const auto card = std::make_shared<PictureImage>(std::make_shared<const Picture>(73, 97, Rgba{9, 9, 9, 255}));
    // At factor 1.0 the result shares the card's pixel buffer, compared by pointer, instead of a
    // resampled copy.
    const auto same = card->resize(1.0, 1.0, RESAMPLE_LANCZOS);
    EXPECT_EQ(same->pictureRef(), card->pictureRef());
    EXPECT_EQ(same->source(), card->source());
    // Also when the source is not made yet, and from a smaller picture back to the source's size.
    const auto later = card->subsample(2)->resize(1.0, 1.0);
    EXPECT_EQ(later->pictureRef(), later->source());
    // Factors apply to the loaded size, so 1.0 after 0.5 is the source's size again, and the
    // card's own buffer comes back.
    const auto back = card->resize(0.5, 0.5)->resize(1.0, 1.0);
    EXPECT_EQ(back->pictureRef(), card->pictureRef());
}

// Bottoms are made when first shown: until then they scale and reduce as
// pictures still to be made, and every way gives the pixels made at once.
TEST(LibraryImage, BottomsMadeOnFirstUseMatchThoseMadeAtOnce) {
    TempDir tmp;
    Picture shape(20, 30, Rgba{5, 6, 7, 255});
    for (int x = 0; x < 3; ++x) shape.setPixel(x, 0, Rgba{});
    const ImageRef card = std::make_shared<PictureImage>(std::make_shared<const Picture>(shape));
    Picture sym(8, 8, Rgba{0, 0, 255, 255});
    sym.setPixel(0, 0, Rgba{});
    const std::string symbol = tmp.picture("symbol.png", sym);
    const std::string broken = tmp.write("broken.png", "\x89PNG\r\n\x1a\n broken");
    // The maker holds the card. Each bottom it makes is built only when its pixels are first asked
    // for.
    const BottomMaker maker(card);
    struct Case {
        const char* color;
        std::string symbol;
        std::string shown_as;  // the symbol of the bottom made at once that it shows as
    };
    // A broken symbol file must give the same bottom as no symbol at all, hence shown_as "" for
    // that case.
    const Case cases[] = {{"#000000", symbol, symbol}, {"#ffffff", symbol, symbol}, {"#ffffff", "", ""},
                          {"#000000", "", ""},         {"#000000", broken, ""}};
    for (const auto& c : cases) {
        const auto at_once = std::static_pointer_cast<const PictureImage>(createBottom(card, c.color, c.shown_as));
        // A second lazy image is made for each case, so that one is resized and the other
        // subsampled before either has made its pixels.
        const auto lazy = std::static_pointer_cast<const PictureImage>(maker.make(c.color, c.symbol));
        const auto lazy_other = std::static_pointer_cast<const PictureImage>(maker.make(c.color, c.symbol));
        ASSERT_TRUE(lazy && at_once);
        EXPECT_EQ(lazy->width(), 20);
        EXPECT_EQ(lazy->height(), 30);
        const auto bigger = lazy->resize(1.5, 1.5, RESAMPLE_BILINEAR);
        const auto reduced = lazy_other->subsample(2);
        // 20 × 1.5 = 30 and 20 / 2 = 10.
        EXPECT_EQ(bigger->width(), 30);
        EXPECT_EQ(reduced->width(), 10);
        EXPECT_EQ(bigger->resize(1.0, 1.0)->picture(), at_once->picture()) << c.color << " " << c.symbol;
        EXPECT_EQ(bigger->picture(), at_once->resize(1.5, 1.5, RESAMPLE_BILINEAR)->picture());
        EXPECT_EQ(reduced->picture(), at_once->subsample(2)->picture());
        EXPECT_EQ(lazy->picture(), at_once->picture());
    }
    // A maker on a plain image, not a library picture, makes nothing.
    EXPECT_EQ(BottomMaker(createImage(10, 10, "red")).make("#000000"), nullptr);
}

TEST(LibraryImage, LoadingMasksMarkedFilesAndDerivedPictures) {
    TempDir tmp;
    const Picture clear(4, 4, Rgba{9, 9, 9, 0});
    // "bottom01" is a masked name, so alpha 0 becomes 1 at load and in every picture derived from
    // it. mark holds the name without its extension.
    const auto bottom = loadImage(tmp.picture("bottom01.png", clear), true);
    EXPECT_EQ(bottom->mark, "bottom01");
    EXPECT_EQ(bottom->picture().pixel(1, 1).a, 1);
    EXPECT_EQ(bottom->resize(2, 2)->picture().pixel(3, 3).a, 1);
    EXPECT_EQ(bottom->subsample(2)->picture().pixel(1, 1).a, 1);
    const auto face = loadImage(tmp.picture("01c.png", clear), true);
    EXPECT_EQ(face->mark, "");
    EXPECT_EQ(face->picture().pixel(1, 1).a, 0);
    // Without the library nothing is masked.
    EXPECT_EQ(loadImage(tmp.path("bottom01.png"), false)->picture().pixel(1, 1).a, 0);
}

TEST(LibraryImage, PlainImagesGiveNoShadeOrBottom) {
    // shadowImage and createBottom give nullptr for an image not made through the library.
    const ImageRef plain = createImage(10, 10, "red");
    EXPECT_EQ(shadowImage(plain), nullptr);
    EXPECT_EQ(createBottom(plain), nullptr);
    // Red fill, black outline: (0, 0) is outline, and the shadow takes the shade colour at alpha
    // 100.
    const ImageRef lib = createImageFromLibrary(10, 10, "red", "black");
    ASSERT_NE(shadowImage(lib), nullptr);
    EXPECT_EQ(asPictureImage(shadowImage(lib))->picture().pixel(5, 5), (Rgba{0x38, 0x96, 0xf8, 100}));
    EXPECT_EQ(asPictureImage(lib)->picture().pixel(0, 0), (Rgba{0, 0, 0, 255}));
    // This copies a 10 × 10 window at (5, 5). Its (4, 4) is source (9, 9), on the outline, while
    // (6, 6) would be source (11, 11), outside, so it is blank. The copy has no shadow.
    const ImageRef copy = copyImage(lib, 5, 5, 10, 10);
    EXPECT_EQ(copy->width(), 10);
    EXPECT_EQ(asPictureImage(copy)->picture().pixel(4, 4), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(asPictureImage(copy)->picture().pixel(6, 6), (Rgba{}));
    EXPECT_EQ(shadowImage(copy), nullptr);
}

TEST(LibraryImage, EngineLibraryResizesCompositesAndMarks) {
    PictureImageLibrary lib;
    const ImageRef red = createImageFromLibrary(4, 4, "red");
    EXPECT_EQ(lib.resized(red, 8, 2, RESAMPLE_BOX)->width(), 8);
    // Layers go in order onto a blank 6 × 6 canvas. Blue at (2, 2) covers red where they overlap,
    // and (5, 0) lies outside both.
    const ImageLayer layers[] = {{red, {0, 0}}, {createImageFromLibrary(4, 4, "blue"), {2, 2}}};
    const ImageRef comp = lib.composite(6, 6, layers);
    const Picture& c = asPictureImage(comp)->picture();
    EXPECT_EQ(c.pixel(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(c.pixel(3, 3), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(c.pixel(5, 0), (Rgba{}));
    // Marking opaque red: 0.7 × 255 + 0.3 × 106 ≈ 210, green 0.3 × 228 ≈ 68, blue 0.
    EXPECT_EQ(asPictureImage(lib.markImage(red))->picture().pixel(1, 1), (Rgba{210, 68, 0, 255}));
}

}  // namespace
}  // namespace tavro

namespace tavro {
namespace {

// Card faces are loaded on worker threads while the load loop takes them in order.
TEST(LibraryImage, LoadingAheadGivesEachFileInOrderWithItsOwnError) {
    TempDir tmp;
    std::vector<std::string> files;
    for (int w = 1; w <= 6; ++w)
        files.push_back(tmp.picture(std::to_string(w) + ".png", Picture(w, 1, Rgba{1, 2, 3, 255})));
    // After the insert, index 2 is the broken file, indexes 3 to 6 hold widths 3 to 6, and index 7
    // is the missing file.
    files.insert(files.begin() + 2, tmp.write("broken.png", "\x89PNG\r\n\x1a\n broken"));
    files.push_back(tmp.path("missing.png"));
    {
        ImagesAhead ahead(files, false);
        EXPECT_EQ(ahead.take(0)->width(), 1);
        EXPECT_EQ(ahead.take(1)->width(), 2);
        // Each file's error is thrown by its own take and leaves the others usable. Index 4 is
        // then taken before 3.
        EXPECT_THROW(ahead.take(2), PictureError);
        EXPECT_EQ(ahead.take(4)->width(), 4);
        EXPECT_EQ(ahead.take(3)->width(), 3);
        EXPECT_THROW(ahead.take(7), PictureError);
    }
    // Left with results never taken, it ends without waiting for them.
    ImagesAhead untaken(files, true);
}

}  // namespace
}  // namespace tavro
