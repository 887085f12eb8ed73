// The card sets the build generates pass the scan and load completely.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/cardsetparser.h"
#include "app/discovery.h"
#include "app/images.h"
#include "engine/io/dataloader.h"
#include "../support/paths.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;

// Skipped unless the build has produced its data, with html/license.html used as the marker.
// data_dirs and prefixes are left empty, so files can come only from the build's own data folder.
TEST(GeneratedCardsets, EveryCardsetScansAndLoads) {
    const fs::path data = fs::path(testing_support::buildDir()) / "data";
    if (!fs::exists(data / "html" / "license.html")) GTEST_SKIP() << "no generated data in " << data;
    DataLoaderArgs args;
    args.own_dir = data.string();
    args.data_dirs = std::vector<std::string>{};
    args.prefixes = std::vector<std::string>{};
    args.image_extensions = {".png", ".gif"};
    const DataLoader d((data / "tavro").string(), {"html/license.html"}, args);

    CardsetManager manager;
    testing::internal::CaptureStderr();
    // The build's data is the only folder scanned, with no maintainer or user folder, and any
    // warning from the scan fails the test.
    const int n = initCardsets(manager, ResourceDirs{d.dir(), "", ""}, CardsetScan{24, {}, {".png", ".gif"}});
    const std::string scan_warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(scan_warnings, "");
    ASSERT_GT(n, 0);
    EXPECT_NE(manager.getByName("Standard"), nullptr);

    for (Cardset* cs : manager.getAll()) {
        Images images(&d, cs, 1, ImagesMode{true, false});
        testing::internal::CaptureStderr();
        int loaded = 0;
        // A throwing set is recorded as a failure and the loop goes on, so one broken set does not
        // hide the others.
        try {
            loaded = images.load();
        } catch (const std::exception& e) {
            ADD_FAILURE() << cs->name << ": " << e.what();
        }
        const std::string warnings = testing::internal::GetCapturedStderr();
        // load must return 1 for the set, and the captured warnings are printed with the failure.
        ASSERT_EQ(loaded, 1) << cs->name << "\n" << warnings;
        EXPECT_EQ(warnings, "") << cs->name;
        // Each set must provide a face for every card it declares and a picture for every listed
        // back.
        EXPECT_EQ(static_cast<int>(images.faces().size()), cs->ncards);
        EXPECT_EQ(images.getCardbacks().size(), cs->backnames.size()) << cs->name;
        const Size size = images.getSize();
        // These five pictures must exist and be as wide as the cards themselves.
        for (const ImageRef& img : {images.getBack(), images.getTalonBottom(), images.getSuitBottom(2),
                                    images.getLetter(0), images.getShade()}) {
            ASSERT_NE(img, nullptr) << cs->name;
            EXPECT_EQ(img->width(), size.width) << cs->name;
        }
        const SubsampledImages small(images);
        // The subsampled copy of every set must be at most 100 pixels wide.
        EXPECT_LE(small.CARDW, 100) << cs->name;
    }
}

// Every kind of card set the start-up asks for comes with the build, under
// the name the options' built-in defaults give for its type.
TEST(GeneratedCardsets, EveryRequiredTypeIsThereUnderItsDefaultName) {
    const fs::path data = fs::path(tavro::testing_support::buildDir()) / "data";
    if (!fs::exists(data / "html" / "license.html")) GTEST_SKIP() << "no generated data in " << data;
    CardsetManager manager;
    testing::internal::CaptureStderr();
    initCardsets(manager, ResourceDirs{data.string(), "", ""}, CardsetScan{24, {}, {".png"}});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // An empty list means every card set type that start-up asks for has at least one registered
    // set.
    EXPECT_EQ(manager.identify_missing_cardsets(), std::vector<std::string>{});

    struct Expected {
        const char* name;
        int type, ncards, subtype;
    };
    // For the puzzle sets, subtype is the grid side and ncards its square, as in 4 and 16 for a
    // 4x4 picture.
    const Expected expected[] = {
        {"Neo", CSI::TYPE_FRENCH, 54, 1},
        {"Pellwin Hanafuda", CSI::TYPE_HANAFUDA, 48, 0},
        {"Neo Tarock", CSI::TYPE_TAROCK, 78, 0},
        {"Uni Mahjongg", CSI::TYPE_MAHJONGG, 42, 0},
        {"Neo Hex", CSI::TYPE_HEXADECK, 68, 0},
        {"Mughal Ganjifa XL", CSI::TYPE_MUGHAL_GANJIFA, 96, 0},
        {"Dashavatara Ganjifa XL", CSI::TYPE_DASHAVATARA_GANJIFA, 120, 0},
        {"Next Matrix", CSI::TYPE_TRUMP_ONLY, 100, 0},
        {"Dojouji Ukiyo E (3x3)", CSI::TYPE_PUZZLE, 9, 3},
        {"Knave of Hearts (4x4)", CSI::TYPE_PUZZLE, 16, 4},
        {"Victoria Falls (5x5)", CSI::TYPE_PUZZLE, 25, 5},
        {"Tamaroku Ukiyo E (6x6)", CSI::TYPE_PUZZLE, 36, 6},
        {"Meltra (7x7)", CSI::TYPE_PUZZLE, 49, 7},
        {"Mid Winter's Eve (8x8)", CSI::TYPE_PUZZLE, 64, 8},
        {"The Card Players (9x9)", CSI::TYPE_PUZZLE, 81, 9},
        {"Players Trumps (10x10)", CSI::TYPE_PUZZLE, 100, 10},
        {"Simple Ishido XL", CSI::TYPE_ISHIDO, 36, 0},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const Cardset* cs = manager.getByName(e.name);
        ASSERT_NE(cs, nullptr);
        EXPECT_EQ(cs->type, e.type);
        EXPECT_EQ(cs->ncards, e.ncards);
        EXPECT_EQ(cs->subtype, e.subtype);
        // The registry counts the faces from the type; the file must agree.
        testing::internal::CaptureStderr();
        // The config is read again straight from the file, so the card count written in the file
        // is checked as well as the one the registry holds.
        const auto parsed = read_cardset_config(cs->dir, (fs::path(cs->dir) / "config.txt").string());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_NE(parsed, nullptr);
        EXPECT_EQ(parsed->ncards, e.ncards);
        // mahjongg3d must be true only for the Mahjongg set.
        EXPECT_EQ(parsed->mahjongg3d, e.type == CSI::TYPE_MAHJONGG);
    }
}

}  // namespace
}  // namespace tavro
