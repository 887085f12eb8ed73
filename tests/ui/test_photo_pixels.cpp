// A card set's pictures on a Tk table: once a photo holds a card's pixels,
// the card lets go of its own (and of those it was scaled from), and reads
// them again from its file when they are asked for once more.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../app/app_test_util.h"
#include "../support/gui.h"
#include "app/cardsetparser.h"
#include "app/images.h"
#include "app/resource.h"
#include "engine/host/resampling.h"
#include "ui/tktile/tkimage.h"

namespace tavro {
namespace {

using testing_app::TempDir;
using testing_app::writeFrenchSet;
namespace fs = std::filesystem;

TEST(TkPhotoPixels, ACardLetsGoOfItsPixelsOnceItsPhotoHoldsThem) {
    TAVRO_REQUIRE_DISPLAY();
    auto& tk = *testing_support::guiToolkit();
    TempDir tmp;
    writeFrenchSet(tmp, "cardset-tiny", "Tiny", 20, 28, "back01.png", "back01.png", {"back01.png"});
    CardsetManager manager;
    Cardset* cs = manager.registerResource(
        read_cardset_config(tmp.path("cardset-tiny"), tmp.path("cardset-tiny/config.txt")));
    ASSERT_NE(cs, nullptr);
    Images images(nullptr, cs, 1, ImagesMode{true, false});
    ASSERT_EQ(images.load(), 1);
    tktile::PhotoCache photos(tk.tk);

    const ImageRef face = images.getFace(0, 2, 3);
    const PictureImage& pi = *asPictureImage(face);
    const PictureRef held = pi.pictureRef();
    const Picture expected = *held;
    const std::string photo = photos.photo(face);
    EXPECT_EQ(held.use_count(), 1) << "the card still holds the pixels its photo has";
    const auto pixel = tk.tk.call({photo, "get", 3, 5}).elements();
    ASSERT_EQ(pixel.size(), 3u);
    EXPECT_EQ(pixel[0].str(), std::to_string(expected.pixel(3, 5).r));
    // Asked for again (a highlight, a shadow), they are read again, the same.
    EXPECT_EQ(pi.picture(), expected);

    // A card scaled to the window lets go of its pixels and of its source's.
    images.resize(1.5, 1.5, RESAMPLE_BILINEAR);
    const ImageRef scaled = images.getFace(0, 2, 3);
    const PictureRef source = pi.pictureRef();
    const PictureRef big = asPictureImage(scaled)->pictureRef();
    EXPECT_EQ(big->width(), 30);
    photos.photo(scaled);
    EXPECT_EQ(source.use_count(), 1);
    EXPECT_EQ(big.use_count(), 1);
    EXPECT_EQ(tk.tk.integer({"image", "width", photos.photo(scaled)}), 30);

    // A file gone since the load leaves a transparent card of its size, and says so.
    const PictureImage& other = *asPictureImage(images.getFace(0, 1, 1));
    fs::remove(tmp.path("cardset-tiny/02s.png"));
    testing::internal::CaptureStderr();
    const Picture gone = other.picture();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(gone.width(), 30);
    EXPECT_EQ(gone.pixel(4, 4).a, 0);
    EXPECT_NE(said.find("02s.png"), std::string::npos) << said;
}

}  // namespace
}  // namespace tavro
