// The selectors' tree drawn item by item on a canvas, for both Tk front
// ends (the classic widgets have no tree view): folders and leaves with their
// icons, connector lines and the highlighted choice, over the toolkit-free
// tree of app/selectortree. Clicks and keys go to the tree model; what they
// ask of the selector (a preview, the default button) goes to its handlers.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/selectortree.h"
#include "engine/host/font.h"
#include "engine/host/images.h"
#include "ui/tktile/tkenv.h"
#include "ui/tktile/widgetset.h"

namespace tavro {
class Application;
}

namespace tavro::tktile {

class SelectTreeCanvas {
public:
    struct Args {
        int width = -1;   // -1: the selectors' default size for the screen
        int height = -1;
        std::optional<Font> font;
        // "folder", "openfolder", "node", "emptynode"; a missing one is drawn as a coloured square.
        std::array<ImageRef, 4> icons;
        // The frame and scroll bars: themed unless another set is given.
        const WidgetSet* widgets = nullptr;
    };

    // Makes the frame `frame` holding the canvas and its scroll bars, draws
    // the tree, marks `key` and scrolls to where the tree was last left.
    SelectTreeCanvas(tktile::Toolkit& tk, const std::string& frame, SelectorTreeData& data,
                     std::optional<SelectorKey> key, const Args& args);
    // Keeps the scroll position when a folder was toggled or a choice accepted.
    ~SelectTreeCanvas();
    SelectTreeCanvas(const SelectTreeCanvas&) = delete;
    SelectTreeCanvas& operator=(const SelectTreeCanvas&) = delete;

    const std::string& frame() const { return frame_; }
    const std::string& canvas() const { return canvas_; }
    const SelectorTreeStyle& style() const { return style_; }

    SelectorTreeView view;
    // A leaf was chosen: show it (the selector's updatePreview).
    std::function<void(const SelectorKey&)> preview;
    // A leaf was accepted: press the selector's default button.
    std::function<void()> accept;
    // The plain game selector: one click on a leaf accepts it.
    bool single_click_accepts = false;

    // Marks every drawn leaf of the key (none clears the mark).
    void updateSelection(const std::optional<SelectorKey>& key);
    void redraw();
    // The row of a canvas point, none on empty space or a connector line.
    SelectorNode* findNode(double canvas_x, double canvas_y) const;

private:
    struct Row {
        SelectorNode* node;
        int y;
        int symbol = -1;
        int text = -1;
        int rect = -1;
    };
    void draw();
    void clear();
    void paint(Row& row);
    void click(int x, int y, bool twice);
    void act(SelectorNode& node, bool twice);
    int rowOf(const SelectorNode* node) const;
    // Keyboard: moves the cursor row and shows it.
    void moveCursor(int delta);
    void showCursor();
    void see(int row);

    tktile::Toolkit& tk_;
    std::string frame_;
    std::string canvas_;
    std::string font_;
    SelectorTreeStyle style_;
    std::array<ImageRef, 4> icons_;
    std::vector<Row> rows_;
    std::map<int, std::size_t> items_;  // symbol, text and highlight ids to their row
    int cursor_ = -1;                   // the keyboard's row
    int cursor_item_ = -1;
};

// The four tree icons of the options' style, loaded once for the run; a
// missing picture leaves its place empty (a coloured square is drawn).
const std::array<ImageRef, 4>& selectorTreeIcons(const Application& app);
// A selector's tree in the application's "default" font with the icons.
SelectTreeCanvas::Args selectorTreeArgs(const Application& app, int width, const WidgetSet& widgets);
// The tree both game selectors of a front end share for the rest of the
// run, made at the first opening: folders stay open or closed from one
// opening to the next.
SelectorTreeData& gameTreeData(const Application& app);

}  // namespace tavro::tktile
