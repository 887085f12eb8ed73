// The card-set and table-background selectors as windows, over the card sets
// and backgrounds the build generates: what the tree highlights, what the
// preview shows and which controls it enables, the refusal of a set that
// does not suit the game, and what each button hands back.
#include <gtest/gtest.h>

#include <array>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/gui.h"
#include "../support/paths.h"
#include "../support/tempdir.h"
#include "app/discovery.h"
#include "app/pictureimage.h"
#include "app/resource.h"
#include "app/resourceselectors.h"
#include "engine/core/options.h"
#include "tile/cardsetselector.h"
#include "tile/tileselector.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;
using testing_support::guiToolkit;
using tktile::Obj;

// Each test arms timer callbacks with later() before it constructs a dialog, because the
// constructor does not return until a button or Escape closes the window. The callbacks look at
// the widgets, record what they find in locals and then close the dialog, and the expectations are
// checked after the constructor returns.
struct SelectorWindows : ::testing::Test {
    tktile::Toolkit* tk = nullptr;
    ResourceDirs dirs;
    PictureImageLibrary imagelib;

    void SetUp() override {
        // SetUp skips rather than fails when no display is available or the build has not
        // generated a cardsets folder, since without it there are no sets or tiles to show.
        TAVRO_REQUIRE_DISPLAY();
        dirs.data = testing_support::buildDir() + "/data";
        if (!fs::is_directory(dirs.data + "/cardsets")) GTEST_SKIP() << "no generated data in " << dirs.data;
        tk = guiToolkit();
        // The root window is deiconified and updated so that dialogs created under "." can be
        // mapped and inspected.
        tk->tk.call({"wm", "deiconify", "."});
        tk->tk.update();
    }
    std::string newestDialog() {
        // The root's children are walked from last to first, so the most recently created toplevel
        // of class "Tavro" wins; an empty result means no dialog is open yet.
        const auto children = tk->tk.call({"winfo", "children", "."}).elements();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (tk->tk.str({"winfo", "class", *it}) == "Tavro") return it->str();
        return {};
    }
    // The widgets below `w` whose class is `cls` (or whose path ends with `suffix`), in creation order.
    std::vector<std::string> find(const std::string& w, const std::function<bool(const std::string&)>& test) {
        // Depth-first: each child is tested before its own children are searched, so a match comes
        // before any match inside it, and the predicate receives full widget paths.
        std::vector<std::string> out;
        for (const Obj& child : tk->tk.call({"winfo", "children", w}).elements()) {
            if (test(child.str())) out.push_back(child.str());
            for (auto& d : find(child.str(), test)) out.push_back(d);
        }
        return out;
    }
    std::string ofClass(const std::string& top, const std::string& cls) {
        // Returns the first match in find's order, or an empty string when nothing matches.
        const auto found = find(top, [&](const std::string& p) { return tk->tk.str({"winfo", "class", p}) == cls; });
        return found.empty() ? std::string() : found.front();
    }
    std::string button(const std::string& top, const std::string& text) {
        const auto found = find(top, [&](const std::string& p) {
            // A button must match both the ttk class and its exact label text.
            return tk->tk.str({"winfo", "class", p}) == "TButton" && tk->tk.str({p, "cget", "-text"}) == text;
        });
        return found.empty() ? std::string() : found.front();
    }
    // The first row of the tree with that text.
    std::string row(const std::string& tree, const std::string& text, const std::string& parent = "") {
        // Each item's text is checked before descending into its children, so a leaf inside a
        // folder is still found; the empty parent stands for the tree's root.
        for (const Obj& item : tk->tk.call({tree, "children", parent}).elements()) {
            if (tk->tk.str({tree, "item", item, "-text"}) == text) return item.str();
            if (std::string found = row(tree, text, item.str()); !found.empty()) return found;
        }
        return {};
    }
    void choose(const std::string& tree, const std::string& text) {
        const std::string item = row(tree, text);
        ASSERT_FALSE(item.empty()) << text;
        // "see" opens the folders above the item and scrolls to it; update() then lets the
        // selection handlers redraw the preview before the caller reads it.
        tk->tk.call({tree, "see", item});
        tk->tk.call({tree, "selection", "set", Obj::list({item})});
        tk->tk.update();
    }
    std::string selectedText(const std::string& tree) {
        const auto sel = tk->tk.call({tree, "selection"}).elements();
        // An empty selection gives an empty string, which the Escape case of the first test relies
        // on.
        return sel.empty() ? std::string() : tk->tk.str({tree, "item", sel.front(), "-text"});
    }
    bool disabled(const std::string& w) { return tk->tk.integer({w, "instate", "disabled"}) != 0; }
    void later(int ms, std::function<void()> act) { tk->timers.after(ms, std::move(act)); }
    // A test that goes wrong must not leave a modal dialog waiting for ever.
    TimerId watchdog = 0;
    void guard() {
        // The watchdog re-arms itself each time it fires: it records a failure and sends Escape to
        // the newest dialog, so nested dialogs are closed one per round until the blocking
        // constructor returns.
        watchdog = tk->timers.after(20000, [this] {
            ADD_FAILURE() << "a dialog was still open after 20 s";
            if (const std::string top = newestDialog(); !top.empty()) tk->tk.call({"event", "generate", top, "<Escape>"});
            guard();
        });
    }
    void TearDown() override {
        // The watchdog is overwritten on each re-arm, so cancelling the stored id stops the whole
        // chain.
        if (watchdog != 0) tk->timers.after_cancel(watchdog);
    }
};

TEST_F(SelectorWindows, BackgroundsColoursTilesAndPictures) {
    TileManager tiles;
    // A plain colour tile is registered for the colour that later serves as the dialog's initial
    // key.
    registerPlainColorTile(tiles, "#008200");
    initTiles(tiles, dirs);
    const Tile* felt = tiles.getByName("Felt Green");
    const Tile* glow = tiles.getByName("Green Glow");
    ASSERT_TRUE(felt && glow);
    SelectorTreeData data = buildTileTree(tiles);
    tile::SelectTileDialogWithPreview::Args a;
    a.data = &data;
    a.imagelib = true;
    a.imagelibrary = &imagelib;
    a.table_color = "#008200";
    guard();

    std::string first_row;
    // Each flag starts as the opposite of its expected value, so a callback that bails out early
    // leaves these checks failing instead of passing by default.
    bool box_for_color = false, box_for_picture = true, box_for_tile = false;
    std::string canvas_color;
    // The 300 ms delay gives the dialog time to be built and mapped before it is inspected.
    later(300, [&] {
        const std::string top = newestDialog();
        const std::string tree = ofClass(top, "Treeview");
        // The scaling box is found by the end of its path, not by its class. If there is not
        // exactly one, Cancel closes the dialog so that the constructor still returns.
        const auto boxes = find(top, [](const std::string& p) { return p.ends_with(".scaling"); });
        if (boxes.size() != 1) {
            ADD_FAILURE() << "no scaling box";
            tk->tk.call({button(top, "Cancel"), "invoke"});
            return;
        }
        const std::string box = boxes.front();
        // The table's colour is one of the named ones: that leaf is highlighted and previewed.
        first_row = selectedText(tree);
        box_for_color = disabled(box);
        canvas_color = tk->tk.str({ofClass(top, "Canvas"), "cget", "-background"});
        // A picture may be scaled; choosing "Tile" previews it repeated.
        choose(tree, "Green Glow");
        box_for_picture = disabled(box);
        tk->tk.call({box, "set", "Tile"});
        // Setting a ttk combobox's value does not fire its selection event, so
        // <<ComboboxSelected>> is generated by hand.
        tk->tk.call({"event", "generate", box, "<<ComboboxSelected>>"});
        tk->tk.update();
        // A tile is always repeated: the box is of no use for it.
        choose(tree, "Felt Green");
        box_for_tile = disabled(box);
        tk->tk.call({button(top, "Select"), "invoke"});
    });
    // The initial key is the colour string itself, the same one registered as a plain colour tile
    // above.
    tile::SelectTileDialogWithPreview d(*tk, ".", "Select table background", tiles, SelectorKey("#008200"), a);
    EXPECT_EQ(first_row, "Green");
    EXPECT_EQ(canvas_color, "#008200");
    EXPECT_TRUE(box_for_color);
    EXPECT_FALSE(box_for_picture);
    EXPECT_TRUE(box_for_tile);
    EXPECT_EQ(d.status, 0);
    // After Select, both status and button are 0. The second test shows that Cancel gives button 1
    // with status 0, and the Escape case below gives status 1.
    EXPECT_EQ(d.button, 0);
    EXPECT_EQ(d.key, SelectorKey(felt->index));
    EXPECT_EQ(d.preview_scaling, 1) << "the last scaling chosen goes with the choice";

    // Escape leaves with status 1; a colour key that is none of the 18 highlights no leaf.
    std::string none_row = "?";
    later(300, [&] {
        const std::string top = newestDialog();
        none_row = selectedText(ofClass(top, "Treeview"));
        tk->tk.call({"event", "generate", top, "<Escape>"});
    });
    // The same Args are reused; only the initial key differs.
    tile::SelectTileDialogWithPreview e(*tk, ".", "Select table background", tiles, SelectorKey("#123456"), a);
    EXPECT_EQ(none_row, "");
    EXPECT_EQ(e.status, 1);
}

TEST_F(SelectorWindows, CardsetPreviewScaleAndAnIncompatibleSet) {
    CardsetManager sets;
    initCardsets(sets, dirs);
    checkCardsetPictures(sets);
    const Cardset* standard = sets.getByName("Standard");
    const Cardset* hex = sets.getByName("Neo Hex");
    ASSERT_TRUE(standard && hex);
    SelectorTreeData data = buildCardsetTree(sets);
    Options opt;
    opt.auto_scale = false;
    tile::SelectCardsetDialogWithPreview::Args a;
    a.options = &opt;
    a.imagelib = true;
    a.imagelibrary = &imagelib;
    a.data = &data;
    std::vector<std::string> refused;
    // Returning nothing accepts a set and a string gives the reason for refusing it. Only
    // non-French sets are recorded, so `refused` lists exactly the non-French sets the dialog
    // asked about.
    a.incompatible = [&](const Cardset& cs) -> std::optional<std::string> {
        if (cs.type == CSI::TYPE_FRENCH) return std::nullopt;
        refused.push_back(cs.name);
        return "not for this game";
    };
    guard();

    int images = 0, width1 = 0, width2 = 0;
    std::string first_row;
    bool warned = false, stayed = false;
    // Width of the bounding box of the first item tagged "preview", or 0 when there is none. For
    // example, a bbox of {10 10 110 150} gives 110 - 10 = 100.
    const auto imageWidth = [&](const std::string& canvas) {
        const auto items = tk->tk.call({canvas, "find", "withtag", "preview"}).elements();
        if (items.empty()) return 0;
        const auto box = tk->tk.call({canvas, "bbox", items.front()}).elements();
        int x0 = 0, x1 = 0;
        box[0].toInt(x0);
        box[2].toInt(x1);
        return x1 - x0;
    };
    later(300, [&] {
        const std::string top = newestDialog();
        const std::string tree = ofClass(top, "Treeview");
        const std::string canvas = ofClass(top, "Canvas");
        first_row = selectedText(tree);
        images = static_cast<int>(tk->tk.call({canvas, "find", "withtag", "preview"}).elements().size());
        width1 = imageWidth(canvas);
        {
            // "Scale X:" moved to 2.0 draws the same cards twice as wide.
            const std::string scale = ofClass(top, "TScale");
            // Instead of dragging the slider, its -command prefix is read and called with a value
            // appended as the last word, as Tk does when the slider moves.
            const Obj cmd = tk->tk.call({scale, "cget", "-command"});
            auto words = cmd.elements();
            words.emplace_back(20.0);
            tk->tk.call(words);
            tk->tk.update();
            width2 = imageWidth(canvas);
        }
        // A hex deck for a French game: the warning, and the selector stays.
        choose(tree, "Neo Hex");
        // This timer is armed before Select is pressed, so it runs while the warning opened by
        // that press is showing.
        later(400, [&, top] {
            // The warning is a window of the selector's own.
            const auto boxes = find(top, [&](const std::string& p) { return tk->tk.str({"winfo", "class", p}) == "Tavro"; });
            if (boxes.empty()) return;
            const std::string box = boxes.back();
            warned = tk->tk.str({"wm", "title", box}) == "Incompatible cardset";
            tk->tk.call({"event", "generate", box, "<Escape>"});
            later(200, [&, top] {
                // Checked 200 ms after the Escape: the selector must still exist, and it is then
                // closed with Cancel.
                stayed = tk->tk.integer({"winfo", "exists", top}) != 0;
                tk->tk.call({button(top, "Cancel"), "invoke"});
            });
        });
        tk->tk.call({button(top, "Select"), "invoke"});
    });
    tile::SelectCardsetDialogWithPreview d(*tk, ".", "Select cardset", sets, standard->index, a);
    EXPECT_EQ(first_row, "Standard");
    EXPECT_EQ(images, 16) << "the lowest and three highest ranks of four suits";
    // The 2-pixel tolerance allows for rounding of scaled image sizes.
    EXPECT_NEAR(width2, 2 * width1, 2);
    EXPECT_TRUE(warned);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(refused, std::vector<std::string>{"Neo Hex"});
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(d.button, 1);
    EXPECT_EQ(d.key, hex->index) << "Cancel too hands back the highlighted set";
    // After Cancel, neither of these results tests true.
    EXPECT_FALSE(d.cardset_values);
    EXPECT_FALSE(d.scale_values);
}

// A set whose config.txt gives a card size no picture can have is listed
// among the unusable ones, and choosing it shows what the reader found wrong.
TEST_F(SelectorWindows, AnUnusableSetSaysWhatItsConfigGetsWrong) {
    testing_support::TempDir extra;
    fs::create_directories(extra.path / "cardset-huge");
    extra.write(
        "cardset-huge/config.txt",
        "Tavro;7;.png;1;52;7,1006;1999;0;0\ntest-Huge;Huge\n99999 99999 24\n16 20 7 7\nback01.png\nback01.png\n");
    // The extra cardset folder is made visible through TAVRO_CARDSETS only while initCardsets
    // scans. It is unset straight after so the other tests do not see it.
    setenv("TAVRO_CARDSETS", extra.path.c_str(), 1);
    CardsetManager sets;
    // Whatever the scan prints about the bad set is captured and discarded.
    testing::internal::CaptureStderr();
    initCardsets(sets, dirs);
    testing::internal::GetCapturedStderr();
    unsetenv("TAVRO_CARDSETS");
    const Cardset* standard = sets.getByName("Standard");
    ASSERT_TRUE(standard);
    SelectorTreeData data = buildCardsetTree(sets);
    Options opt;
    tile::SelectCardsetDialogWithPreview::Args a;
    a.options = &opt;
    a.imagelib = true;
    a.imagelibrary = &imagelib;
    a.data = &data;
    guard();
    std::string folder, note;
    int note_right = 0, canvas_width = 0, narrowed_from = 0, tries = 0;
    std::string top, canvas;
    const auto readNote = [&] {
        // Only text items are read; if several exist, the last one wins. bbox index 2 is the
        // text's right edge.
        for (const Obj& id : tk->tk.call({canvas, "find", "withtag", "preview"}).elements()) {
            if (tk->tk.str({canvas, "type", id}) != "text") continue;
            note = tk->tk.str({canvas, "itemcget", id, "-text"});
            tk->tk.call({canvas, "bbox", id}).elements()[2].toInt(note_right);
        }
        canvas_width = tk->tk.integer({"winfo", "width", canvas});
    };
    // Then the player makes the window narrower: the note is wrapped anew.
    std::function<void()> narrowed = [&] {
        // Polls every 50 ms until the canvas is at least 60 pixels narrower than before, giving up
        // after 400 tries (about 20 s).
        if (tk->tk.integer({"winfo", "width", canvas}) > narrowed_from - 60 && ++tries < 400) {
            later(50, narrowed);
            return;
        }
        readNote();
        // When TAVRO_GUI_SCREENSHOT is set, the whole screen is saved there with ImageMagick's
        // import.
        if (const char* dir = std::getenv("TAVRO_GUI_SCREENSHOT"))
            std::system(
                ("import -window root '" + std::string(dir) + "/cardset-unusable-size.png' 2>/dev/null").c_str());
        tk->tk.call({button(top, "Cancel"), "invoke"});
    };
    std::function<void()> look = [&] {
        // Polls until a dialog whose tree lists cardset-huge exists. The tries counter is shared
        // with `narrowed`, and that is why it is reset once the row is found.
        top = newestDialog();
        const std::string tree = top.empty() ? std::string() : ofClass(top, "Treeview");
        if (tree.empty() || row(tree, "cardset-huge").empty()) {
            if (++tries < 400) later(50, look);
            return;
        }
        const std::string parent = tk->tk.str({tree, "parent", row(tree, "cardset-huge")});
        folder = tk->tk.str({tree, "item", parent, "-text"});
        choose(tree, "cardset-huge");
        canvas = ofClass(top, "Canvas");
        readNote();
        EXPECT_LE(note_right, canvas_width) << "the note runs out of the preview";
        narrowed_from = canvas_width;
        tries = 0;
        // The dialog's width is reduced by 100 pixels while its height is kept; the canvas is
        // expected to lose at least 60 of those pixels.
        tk->tk.call({"wm", "geometry", top,
                     std::to_string(tk->tk.integer({"winfo", "width", top}) - 100) + "x" +
                         std::to_string(tk->tk.integer({"winfo", "height", top}))});
        later(50, narrowed);
    };
    later(50, look);
    tile::SelectCardsetDialogWithPreview d(*tk, ".", "Select cardset", sets, standard->index, a);
    EXPECT_EQ(folder, "Unusable cardsets");
    EXPECT_EQ(note,
              "This card set cannot be used:\n\nits config.txt is not valid: line #3: invalid card size 99999x99999 (1 "
              "to 16384 pixels each)");
    EXPECT_LE(canvas_width, narrowed_from - 60) << "the window was not made narrower";
    EXPECT_GT(note_right, 0);
    EXPECT_LE(note_right, canvas_width) << "the note runs out of the narrower preview";
}

// Opened over a small main window, the selector still shows every column and
// row of the sample: its window grows (within the screen) to the cards.
TEST_F(SelectorWindows, CardsetPreviewShowsTheWholeSample) {
    // Here main_width and main_height describe a small main window for the selector to open over.
    CardsetManager sets;
    initCardsets(sets, dirs);
    const Cardset* neo = sets.getByName("Neo");
    ASSERT_TRUE(neo);
    SelectorTreeData data = buildCardsetTree(sets);
    Options opt;
    tile::SelectCardsetDialogWithPreview::Args a;
    a.options = &opt;
    a.imagelib = true;
    a.imagelibrary = &imagelib;
    a.data = &data;
    a.main_width = 520;
    a.main_height = 480;
    guard();
    // `cards` holds the bounding box of all preview items, and `seen` holds the visible part of
    // the canvas, both in canvas coordinates.
    std::array<int, 4> cards{}, seen{};
    int waited = 0;
    std::function<void()> look = [&] {
        const std::string top = newestDialog();
        const std::string canvas = ofClass(top, "Canvas");
        const auto box = tk->tk.call({canvas, "bbox", "preview"}).elements();
        // A bbox by tag covers every tagged item. With no items the list is empty and `cards`
        // stays zero, so the first ASSERT fails.
        for (std::size_t i = 0; i < 4 && i < box.size(); ++i) box[i].toInt(cards[i]);
        double x0 = 0, y0 = 0;
        // canvasx and canvasy turn the window's origin into canvas coordinates, so any scrolling
        // is counted in `seen`.
        tk->tk.call({canvas, "canvasx", 0}).toDouble(x0);
        tk->tk.call({canvas, "canvasy", 0}).toDouble(y0);
        seen = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x0) + tk->tk.integer({"winfo", "width", canvas}),
                static_cast<int>(y0) + tk->tk.integer({"winfo", "height", canvas})};
        // The window is placed, then grown: wait for the cards to be seen, 5 s at most.
        if ((cards[2] > seen[2] || cards[3] > seen[3]) && ++waited < 100) {
            later(50, look);
            return;
        }
        if (const char* dir = std::getenv("TAVRO_GUI_SCREENSHOT"))
            std::system(("import -window root '" + std::string(dir) + "/cardset-preview-small.png' 2>/dev/null").c_str());
        tk->tk.call({button(top, "Cancel"), "invoke"});
    };
    later(300, look);
    tile::SelectCardsetDialogWithPreview d(*tk, ".", "Select cardset", sets, neo->index, a);
    ASSERT_GT(cards[2], cards[0]) << "no cards shown";
    EXPECT_LE(cards[2], seen[2]) << "the right column is cut";
    EXPECT_LE(cards[3], seen[3]) << "the bottom row is cut";
}

}  // namespace
}  // namespace tavro
