// What each front end tells the start program it can do, where the choice
// used to be made from the toolkit's name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../support/gui.h"
#include "app/facade.h"
#include "tavrogtk/frontend.h"
#include "tile/frontend.h"
#include "tk/frontend.h"
#include "touch/frontend.h"

namespace tavro {
namespace {

// The Tk front ends scale their cards with the image library; the GTK and
// touch ones draw the card set's pictures as they stand.
TEST(FrontEndCapabilities, OnlyTheTkFrontEndsUseTheImageLibrary) {
    if (!testing_support::usePrivateDisplay()) GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
    struct Case {
        std::function<std::unique_ptr<FrontEnd>()> make;
        bool image_library;
    };
    const Case cases[] = {
        {tile::createTileFrontEnd, true},
        {classic::createClassicFrontEnd, true},
        {gtk::createGtkFrontEnd, false},
        {touch::createTouchFrontEnd, false},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<FrontEnd> fe = c.make();
        ASSERT_NE(fe, nullptr);
        EXPECT_EQ(fe->capabilities().image_library, c.image_library) << fe->name();
    }
}

}  // namespace
}  // namespace tavro
