// The card sets the build generates pass the scan and load completely.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/discovery.h"
#include "app/images.h"
#include "engine/io/dataloader.h"
#include "../support/paths.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;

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
    const int n = initCardsets(manager, ResourceDirs{d.dir(), "", ""}, CardsetScan{24, {}, {".png", ".gif"}});
    const std::string scan_warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(scan_warnings, "");
    ASSERT_GT(n, 0);
    EXPECT_NE(manager.getByName("Standard"), nullptr);

    for (Cardset* cs : manager.getAll()) {
        Images images(&d, cs, 1, ImagesMode{true, false});
        testing::internal::CaptureStderr();
        int loaded = 0;
        try {
            loaded = images.load();
        } catch (const std::exception& e) {
            ADD_FAILURE() << cs->name << ": " << e.what();
        }
        const std::string warnings = testing::internal::GetCapturedStderr();
        ASSERT_EQ(loaded, 1) << cs->name << "\n" << warnings;
        EXPECT_EQ(warnings, "") << cs->name;
        EXPECT_EQ(static_cast<int>(images.faces().size()), cs->ncards);
        EXPECT_EQ(images.getCardbacks().size(), cs->backnames.size()) << cs->name;
        const Size size = images.getSize();
        for (const ImageRef& img : {images.getBack(), images.getTalonBottom(), images.getSuitBottom(2),
                                    images.getLetter(0), images.getShade()}) {
            ASSERT_NE(img, nullptr) << cs->name;
            EXPECT_EQ(img->width(), size.width) << cs->name;
        }
        const SubsampledImages small(images);
        EXPECT_LE(small.CARDW, 100) << cs->name;
    }
}

}  // namespace
}  // namespace tavro
