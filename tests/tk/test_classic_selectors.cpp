// The classic selectors under the real shell, opened from their menu
// entries and worked from the keyboard: the table background, the card set
// and the game. What was chosen is found applied. With TAVRO_GUI_SCREENSHOT
// set to a folder, each selector is also saved there as a picture.
#include "classic_fixture.h"
#include "app/resource.h"
#include "ui/tktile/scrolledcanvas.h"
#include "ui/tktile/tkresources.h"

namespace tavro::classictest {
namespace {

// Every canvas inside a window, in creation order.
std::vector<std::string> canvases(tktile::Interp& t, const std::string& w) {
    std::vector<std::string> out;
    for (const auto& c : t.call({"winfo", "children", w}).elements()) {
        if (t.str({"winfo", "class", c}) == "Canvas") out.push_back(c.str());
        for (auto& inner : canvases(t, c.str())) out.push_back(std::move(inner));
    }
    return out;
}

TEST_F(ClassicWindows, TableColourFromTheTreeAndTheChooser) {
    play([&] {
        ASSERT_TRUE(entryEnabled(".menubar.options.tabletile"));
        // The table starts plain green: the selector opens on that colour.
        app->options.tabletile_name.reset();
        app->resources.setTile(true);
        const auto previewOf = [&](const std::string& w) {
            const std::string tree = focused(w);
            for (const auto& c : canvases(tk(), w))
                if (c != tree) return c;
            return std::string();
        };
        // Escape changes nothing.
        open({"mSelectTileDialog"}, "Select table background", [&](const std::string& w) {
            key(w, "<KeyPress-Down>");
            key(w, "<KeyPress-space>");
            key(w, "<KeyPress-Escape>");
        });
        EXPECT_EQ(app->options.color("table"), "#008200");

        // From Green two rows down to Navy: shown at once, taken by Return.
        open({"mSelectTileDialog"}, "Select table background", [&](const std::string& w) {
            const std::string preview = previewOf(w);
            ASSERT_FALSE(preview.empty());
            EXPECT_EQ(tk().str({preview, "cget", "-background"}), "#008200");
            EXPECT_EQ(buttonLabels(w), (std::vector<std::string>{"OK", "Solid color...", "Cancel"}));
            key(w, "<KeyPress-Down>");
            key(w, "<KeyPress-Down>");
            key(w, "<KeyPress-space>");
            EXPECT_EQ(tk().str({preview, "cget", "-background"}), "#000086");
            shot("classic-table-tile");
            key(w, "<KeyPress-Return>");
        });
        EXPECT_EQ(app->options.color("table"), "#000086");
        EXPECT_EQ(tk().str({frontend->table->path(), "cget", "-background"}), "#000086");

        // The chooser (a stand-in here) picks a colour, shown at once and in
        // lower case; the selector stays open, and OK returns the last one.
        tk().call({"proc", "tk_chooseColor", "args", "return $::tavro_test_colour"});
        open({"mSelectTileDialog"}, "Select table background", [&](const std::string& w) {
            const std::string preview = previewOf(w);
            tk().call({"set", "::tavro_test_colour", "#FF0000"});
            key(w, "<Alt-KeyPress-s>");
            EXPECT_EQ(tk().str({preview, "cget", "-background"}), "#ff0000");
            tk().call({"set", "::tavro_test_colour", "#123456"});
            key(w, "<Alt-KeyPress-s>");
            EXPECT_EQ(tk().str({preview, "cget", "-background"}), "#123456");
            key(w, "<Alt-KeyPress-o>");
        });
        EXPECT_EQ(app->options.color("table"), "#123456");
        EXPECT_FALSE(app->options.tabletile_name);

        // No leaf has the chooser's colour: the keyboard starts on the first
        // row, and twenty rows down, past the colours and "All Backgrounds",
        // is the first picture.
        open({"mSelectTileDialog"}, "Select table background", [&](const std::string& w) {
            const std::string preview = previewOf(w);
            for (int i = 0; i < 20; ++i) key(w, "<KeyPress-Down>");
            key(w, "<KeyPress-space>");
            EXPECT_FALSE(tk().call({preview, "find", "all"}).elements().empty()) << "the picture is drawn";
            shot("classic-table-picture");
            key(w, "<KeyPress-Return>");
        });
        EXPECT_TRUE(app->options.tabletile_name.has_value());
        tk().call({"rename", "tk_chooseColor", ""});
    });
}

// The card sets: "All Cardsets" opened from the keyboard, the first set
// previewed and loaded; a set that does not suit the game is refused with a
// warning and the selector stays; Info shows the set's box.
TEST_F(ClassicWindows, CardsetLoadedFromTheKeyboardAndAnUnsuitableOneRefused) {
    play([&] {
        ASSERT_TRUE(entryEnabled(".menubar.options.cardset"));
        auto* res = dynamic_cast<tktile::TkResources*>(frontend->startupResources());
        ASSERT_NE(res, nullptr);
        const Cardset* before = res->currentCardset();
        ASSERT_NE(before, nullptr);
        ASSERT_NE(before->name, "2000");
        bool warned = false, informed = false;
        open({"mSelectCardsetDialog"}, "Select cardset", [&](const std::string& w) {
            EXPECT_EQ(buttonLabels(w), (std::vector<std::string>{"Load", "Cancel", "Info..."}));
            const std::string left = w + ".content.pw.left";
            // With the image library, auto scaling (on by default) greys the sliders.
            if (tk().integer({"winfo", "exists", left + ".scale_x"}) == 1) {
                EXPECT_EQ(tk().str({left + ".scale_x", "cget", "-state"}), "disabled");
                EXPECT_EQ(tk().str({left + ".aspect", "cget", "-state"}), "normal");
            }
            for (int i = 0; i < 60; ++i) key(w, "<KeyPress-Up>");
            key(w, "<KeyPress-Right>");
            key(w, "<KeyPress-Down>");
            key(w, "<KeyPress-Down>");  // Dashavatara Ganjifa XL: not for a French game
            when("Incompatible cardset", [&](const std::string& box) {
                warned = true;
                key(box, "<KeyPress-Return>");
            });
            key(w, "<KeyPress-Return>");
            EXPECT_TRUE(warned);
            ASSERT_EQ(tk().integer({"winfo", "exists", w}), 1) << "the selector stays";
            key(w, "<KeyPress-Up>");  // 2000
            when("Cardset 2000", [&](const std::string& box) {
                informed = true;
                shot("classic-cardset-info");
                key(box, "<KeyPress-Return>");
            });
            key(w, "<Alt-KeyPress-i>");
            EXPECT_TRUE(informed);
            shot("classic-cardset");
            key(w, "<KeyPress-Return>");
        });
        ASSERT_NE(res->currentCardset(), nullptr);
        EXPECT_EQ(res->currentCardset()->name, "2000");
    });
}

struct ClassicGameSelector : ClassicWindows {
    void SetUp() override {
        ClassicWindows::SetUp();
        registrar = [](GameManager& gm) {
            gm.registerGame(testing_support::shellGameInfo<coretest::TestGame>(7, "Seven"));
            gm.registerGame(testing_support::shellGameInfo<coretest::TestGame>(8, "Eight"));
            gm.registerGame(testing_support::shellGameInfo<coretest::TestGame>(9, "Nine"));
        };
    }
    // Presses Up until the keyboard is on the first row, "All Games".
    void toTop(const std::string& w) {
        for (int i = 0; i < 40; ++i) key(w, "<KeyPress-Up>");
    }
};

// The selector with the preview: the running game is previewed at first;
// in the tree, All Games opened with Right and the first game reached with
// Down is dealt in the preview; Return (Select) starts it.
TEST_F(ClassicGameSelector, PreviewThenSelectStartsTheGameShown) {
    play([&] {
        open({"mSelectGameDialogWithPreview"}, "Select Game - Seven", [&](const std::string& w) {
            EXPECT_EQ(buttonLabels(w), (std::vector<std::string>{"Rules", "Select", "Cancel"}));
            const std::string tree = w + ".content.pw.left.tree.c";
            tabTo(w, tree);
            toTop(w);
            key(w, "<KeyPress-Right>");
            key(w, "<KeyPress-Down>");
            EXPECT_EQ(tk().str({"wm", "title", w}), "Select Game - Eight");
            shot("classic-select-game");
            key(w, "<KeyPress-Return>");
        });
        // The running game ends; the loop starts the chosen one next, with the deal shown.
        EXPECT_EQ(app->nextgame.id, 8);
        EXPECT_TRUE(app->nextgame.random);
    });
}

// The plain tree: Return on a game chooses it; Escape chooses nothing.
TEST_F(ClassicGameSelector, PlainTreeChoosesByKeyboardAndEscapeKeeps) {
    play([&] {
        open({"mSelectGameDialog"}, "Select game", [&](const std::string& w) {
            EXPECT_EQ(buttonLabels(w), std::vector<std::string>{"Cancel"});
            toTop(w);
            key(w, "<KeyPress-Right>");
            key(w, "<KeyPress-Down>");
            key(w, "<KeyPress-Escape>");
        });
        EXPECT_EQ(app->nextgame.id, 0) << "nothing was chosen";
        open({"mSelectGameDialog"}, "Select game", [&](const std::string& w) {
            toTop(w);
            // All Games stayed open: the second game down is Nine.
            key(w, "<KeyPress-Down>");
            key(w, "<KeyPress-Down>");
            shot("classic-select-game-plain");
            key(w, "<KeyPress-Return>");
        });
        EXPECT_EQ(app->nextgame.id, 9);
    });
}

}  // namespace
}  // namespace tavro::classictest
