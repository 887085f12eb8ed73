// The canvas-drawn selector tree in Tk: a key shown under two folders is
// marked in both, the mark survives a redraw, clicks on a leaf preview it
// once, clicks on connector lines and placeholders do nothing, a folder's
// children are made once, and the scroll position is kept for the next tree;
// in the themed widgets and in the classic ones.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../support/gui.h"
#include "../support/paths.h"
#include "app/pictureimage.h"
#include "tile/selecttree.h"

namespace tavro {
namespace {

using testing_support::guiToolkit;
using tktile::Obj;

struct SelectTree : ::testing::TestWithParam<bool> {
    tktile::Toolkit* tk = nullptr;
    SelectorTreeData data;
    int made = 0;

    void SetUp() override {
        TAVRO_REQUIRE_DISPLAY();
        tk = guiToolkit();
        tk->tk.call({"wm", "deiconify", "."});
        SelectorNodes a;
        a.push_back(SelectorNode::leaf("Seven", 7));
        a.push_back(SelectorNode::leaf("Nine", 9));
        data.rootnodes.push_back(SelectorNode::folder("Cards", std::move(a), true));
        data.rootnodes.push_back(SelectorNode::folder(
            "Others",
            [this] {
                ++made;
                SelectorNodes b;
                b.push_back(SelectorNode::leaf("Seven again", 7));
                b.push_back(SelectorNode::leaf("(no games)", std::nullopt));
                return b;
            },
            true));
        for (int i = 0; i < 40; ++i) data.rootnodes.push_back(SelectorNode::folder("More " + std::to_string(i), SelectorNodes{}));
    }

    // The fill of each text item by its text.
    std::map<std::string, std::string> fills(const std::string& canvas) {
        std::map<std::string, std::string> out;
        auto& t = tk->tk;
        for (const auto& id : t.call({canvas, "find", "all"}).elements())
            if (t.str({canvas, "type", id}) == "text")
                out[t.str({canvas, "itemcget", id, "-text"})] = t.str({canvas, "itemcget", id, "-fill"});
        return out;
    }
    // The middle of the item showing the text, in the canvas's window.
    std::pair<int, int> placeOf(const std::string& canvas, const std::string& text) {
        auto& t = tk->tk;
        for (const auto& id : t.call({canvas, "find", "all"}).elements())
            if (t.str({canvas, "type", id}) == "text" && t.str({canvas, "itemcget", id, "-text"}) == text) {
                const auto box = t.call({canvas, "bbox", id}).elements();
                int c[4];
                for (int i = 0; i < 4; ++i) box[static_cast<std::size_t>(i)].toInt(c[i]);
                double x0 = 0, y0 = 0;
                t.call({canvas, "canvasx", 0}).toDouble(x0);
                t.call({canvas, "canvasy", 0}).toDouble(y0);
                return {(c[0] + c[2]) / 2 - static_cast<int>(x0), (c[1] + c[3]) / 2 - static_cast<int>(y0)};
            }
        ADD_FAILURE() << "no " << text;
        return {0, 0};
    }
    void click(const std::string& canvas, std::pair<int, int> at) {
        tk->tk.call({"event", "generate", canvas, "<ButtonPress-1>", "-x", at.first, "-y", at.second});
        tk->tk.call({"event", "generate", canvas, "<ButtonRelease-1>", "-x", at.first, "-y", at.second});
        tk->tk.update();
    }
};

TEST_P(SelectTree, AKeyUnderTwoFoldersIsMarkedInBothAndClicksPreviewOnce) {
    const tktile::WidgetSet& widgets = GetParam() ? tktile::themedWidgets() : tktile::classicWidgets();
    const tile::SelectTreeCanvas::Args args{.width = 300, .height = 200, .widgets = &widgets};
    std::vector<SelectorKey> previewed;
    {
        tile::SelectTreeCanvas tree(*tk, ".seltree", data, SelectorKey(9), args);
        tree.preview = [&](const SelectorKey& k) { previewed.push_back(k); };
        tk->tk.call({"pack", tree.frame(), "-fill", "both", "-expand", 1});
        tk->tk.update();
        const std::string c = tree.canvas();
        EXPECT_EQ(tk->tk.str({"winfo", "class", tree.frame() + ".vs"}), GetParam() ? "TScrollbar" : "Scrollbar");
        EXPECT_EQ(fills(c)["Nine"], "white");
        EXPECT_EQ(fills(c)["Seven"], "black");

        click(c, placeOf(c, "Seven again"));
        ASSERT_EQ(previewed, std::vector<SelectorKey>{SelectorKey(7)});
        auto f = fills(c);
        EXPECT_EQ(f["Seven"], "white") << "every leaf of the key is marked";
        EXPECT_EQ(f["Seven again"], "white");
        EXPECT_EQ(f["Nine"], "black");
        click(c, placeOf(c, "Seven"));
        EXPECT_EQ(previewed.size(), 1u) << "the selected game is not previewed again";
        click(c, placeOf(c, "(no games)"));
        EXPECT_EQ(previewed.size(), 1u);
        EXPECT_EQ(tree.view.selection, SelectorKey(7));

        // A connector line finds no node: the stub left of a child's icon.
        const SelectorTreeLayout layout = layoutSelectorTree(data, tree.style());
        EXPECT_EQ(tree.findNode(layout.items[1].symbol_x - 10, layout.items[1].y), nullptr);
        EXPECT_EQ(tree.findNode(layout.items[1].text_x + 3, layout.items[1].y), layout.items[1].node);

        // Closing and opening a folder redraws; its children are not made again; the mark stays.
        click(c, placeOf(c, "Others"));
        EXPECT_FALSE(data.rootnodes[1]->expanded);
        EXPECT_EQ(fills(c).count("Seven again"), 0u);
        click(c, placeOf(c, "Others"));
        EXPECT_EQ(made, 1);
        f = fills(c);
        EXPECT_EQ(f["Seven"], "white");
        EXPECT_EQ(f["Seven again"], "white");
        tk->tk.call({c, "yview", "moveto", 0.5});
        tk->tk.update();
    }
    // A folder was toggled: the next tree starts where this one was left, marking the key it is given.
    EXPECT_GT(data.tree_yview.first, 0.3);
    tile::SelectTreeCanvas again(*tk, ".seltree", data, SelectorKey(9), args);
    tk->tk.call({"pack", again.frame(), "-fill", "both", "-expand", 1});
    tk->tk.update();
    double first = 0;
    tk->tk.call({again.canvas(), "yview"}).elements()[0].toDouble(first);
    EXPECT_NEAR(first, data.tree_yview.first, 0.05);
    EXPECT_EQ(fills(again.canvas())["Seven"], "black");
    EXPECT_EQ(fills(again.canvas())["Nine"], "white");
}

// Whatever the icon style, an open folder looks other than a closed one: here
// both states have the very same icon, and the tree still tells them apart.
TEST_P(SelectTree, OpenAndClosedFoldersLookDifferent) {
    const tktile::WidgetSet& widgets = GetParam() ? tktile::themedWidgets() : tktile::classicWidgets();
    const ImageRef folder =
        loadImage(testing_support::buildDir() + "/data/images/tree/remix/folder.png", false);
    tile::SelectTreeCanvas::Args args{.width = 300, .height = 200, .widgets = &widgets};
    args.icons = {folder, folder, folder, folder};
    tile::SelectTreeCanvas tree(*tk, ".seltree", data, SelectorKey(9), args);
    tk->tk.call({"pack", tree.frame(), "-fill", "both", "-expand", 1});
    tk->tk.update();
    const std::string c = tree.canvas();
    // The icon's square of the open "Cards" and of the closed "More 0", as the screen shows them.
    const SelectorTreeLayout layout = layoutSelectorTree(data, tree.style());
    const auto icon = [&](const std::string& text) {
        for (const auto& it : layout.items)
            if (it.node->text == text) {
                const int x0 = tk->tk.integer({"winfo", "rootx", c}) - tk->tk.integer({c, "canvasx", 0});
                const int y0 = tk->tk.integer({"winfo", "rooty", c}) - tk->tk.integer({c, "canvasy", 0});
                std::vector<unsigned long> px;
                testing_support::XClient screen;
                for (int y = 0; y < tree.style().height; ++y)
                    for (int x = 0; x < tree.style().width; ++x)
                        px.push_back(screen.pixel(x0 + it.symbol_x + x, y0 + it.symbol_y + y));
                return px;
            }
        ADD_FAILURE() << "no " << text;
        return std::vector<unsigned long>{};
    };
    ASSERT_TRUE(data.rootnodes[0]->expanded);
    ASSERT_FALSE(data.rootnodes[2]->expanded);
    const auto open = icon("Cards"), closed = icon("More 0");
    ASSERT_EQ(open.size(), closed.size());
    int differ = 0;
    for (std::size_t i = 0; i < open.size(); ++i) differ += open[i] != closed[i];
    EXPECT_GE(differ, 3) << "an open folder looks just like a closed one";
}

INSTANTIATE_TEST_SUITE_P(WidgetSets, SelectTree, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Themed" : "Classic"); });

}  // namespace
}  // namespace tavro
