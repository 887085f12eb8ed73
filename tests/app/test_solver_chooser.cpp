// The solver window's game chooser breaks a long list into columns that fit the screen.
#include <gtest/gtest.h>

#include "app/solverwindow.h"

namespace tavro {
namespace {

TEST(SolverChooser, EntriesPerColumnFitTheScreen) {
    struct Case {
        int n, height, per_column;
    };
    // 768 pixels hold 33 entries of 23 pixels.
    for (const Case& c : {Case{0, 768, 0}, Case{10, 768, 10}, Case{32, 768, 32}, Case{33, 768, 16},
                          Case{100, 768, 25}, Case{1000, 768, 32}, Case{5, 10, 0}}) {
        const int per = SolverWindowModel::entriesPerColumn(c.n, c.height);
        EXPECT_EQ(per, c.per_column) << c.n << " entries, " << c.height << " pixels";
        if (per > 0) {
            EXPECT_LE(per, std::max(1, c.height / 23));
        }
    }
}

}  // namespace
}  // namespace tavro
