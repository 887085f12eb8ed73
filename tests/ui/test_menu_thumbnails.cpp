// A menu's thumbnails (the card backs) are made when the menu first opens,
// not when the menu bar is built: a start does not shrink pictures nobody
// looks at, nor load the image library for them.
#include <gtest/gtest.h>

#include <memory>

#include "../support/gui.h"
#include "app/pictureimage.h"
#include "ui/tktile/tkmenubar.h"

namespace tavro {
namespace {

TEST(TkMenuThumbnails, AreMadeWhenTheirMenuOpens) {
    TAVRO_REQUIRE_DISPLAY();
    auto& tk = *testing_support::guiToolkit();
    int made = 0;
    auto thumb = std::make_shared<PictureImage>(
        6, 4,
        [&made] {
            ++made;
            return Picture(6, 4, Rgba{200, 10, 20, 255});
        },
        false);
    MenuNode root;
    root.widget = ".thumbbar";
    MenuNode backs;
    backs.kind = MenuNode::Kind::Cascade;
    backs.shown = "Card background";
    backs.widget = ".thumbbar.backs";
    MenuNode entry;
    entry.kind = MenuNode::Kind::Radio;
    entry.shown = "back01.png";
    entry.variable = "thumbback";
    entry.value = "0";
    entry.image = thumb;
    backs.children.push_back(entry);
    root.children.push_back(backs);
    {
        tktile::TkMenubarView view(tk);
        view.build(root, {}, [](const MenuCommand&) {});
        EXPECT_EQ(made, 0);
        const std::string photo = tk.tk.str({".thumbbar.backs", "entrycget", 0, "-image"});
        EXPECT_EQ(tk.tk.integer({"image", "width", photo}), 6);
        // Opening the menu runs its post command, as Tk does before it shows it.
        tk.tk.call({"eval", tk.tk.str({".thumbbar.backs", "cget", "-postcommand"})});
        EXPECT_EQ(made, 1);
        const auto pixel = tk.tk.call({photo, "get", 2, 2}).elements();
        ASSERT_EQ(pixel.size(), 3u);
        EXPECT_EQ(pixel[0].str(), "200");
        tk.tk.call({"eval", tk.tk.str({".thumbbar.backs", "cget", "-postcommand"})});
        EXPECT_EQ(made, 1) << "made once";
    }
    tk.tk.tryCall({"destroy", ".thumbbar"});
}

}  // namespace
}  // namespace tavro
