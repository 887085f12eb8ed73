// The canvas-drawn selector tree.
#include "ui/tktile/selecttree.h"

#include <algorithm>
#include <memory>

#include "app/app.h"
#include "app/gameselector.h"
#include "app/interfaceimages.h"
#include "app/pictureimage.h"
#include "engine/core/console.h"
#include "engine/io/dataloader.h"

#include "engine/core/options.h"

namespace tavro::tktile {

namespace {

using tktile::Obj;
using tktile::TkEvent;

// Unselected rows draw their text in NORMAL_FG on the canvas's NORMAL_BG; a selected row's text
// turns SELECTED_FG over a SELECTED_BG rectangle that paint lays under it.
constexpr const char* NORMAL_FG = "black";
constexpr const char* NORMAL_BG = "white";
constexpr const char* SELECTED_FG = "white";
constexpr const char* SELECTED_BG = "#00008b";
// Connector lines are drawn stippled, so they read as dotted rather than solid.
constexpr const char* LINE_COLOR = "black";
constexpr const char* LINE_STIPPLE = "gray50";

// Asks the canvas for its xview or yview and returns the first and last visible fractions; when
// the reply is not exactly two elements, the defaults {0, 1} (the whole region in view) stand.
std::pair<double, double> view(tktile::Interp& t, const std::string& canvas, const char* axis) {
    const auto parts = t.call({canvas, axis}).elements();
    double a = 0.0, b = 1.0;
    if (parts.size() == 2) {
        parts[0].toDouble(a);
        parts[1].toDouble(b);
    }
    return {a, b};
}

}  // namespace

// The canvas is named frame + ".c", so `frame` must be a widget path that does not yet exist; it
// is created below with the scroll bars.
SelectTreeCanvas::SelectTreeCanvas(tktile::Toolkit& tk, const std::string& frame, SelectorTreeData& data,
                                   std::optional<SelectorKey> key, const Args& args)
    : view(data, std::move(key)), tk_(tk), frame_(frame), canvas_(frame + ".c"), icons_(args.icons) {
    auto& t = tk_.tk;
    const WidgetSet& widgets = args.widgets ? *args.widgets : themedWidgets();
    font_ = tktile::fontObj(args.font).str();
    std::optional<int> linespace;
    // The line space is asked of Tk only when a font was given; without one, selectorTreeSize gets
    // no line space along with the screen height.
    if (args.font) linespace = t.integer({"font", "metrics", font_, "-linespace"});
    const int screen = t.integer({"winfo", "screenheight", "."});
    const SelectorTreeSize size = selectorTreeSize(args.width, args.height, screen, linespace);
    // Rows are indented 20 pixels per level; icons and fallback squares fill a 16 by 14 box, whose
    // corner also holds the folder's open or closed mark.
    style_ = {.distx = 20, .disty = size.row_distance, .width = 16, .height = 14};

    t.call({widgets.frame, frame_});
    const std::string vbar = frame_ + ".vs", hbar = frame_ + ".hs";
    // Setting -yscrollincrement to the row distance makes one "units" step scroll exactly one row,
    // so the wheel bindings' five units move five rows.
    t.call({"canvas", canvas_, "-width", size.width, "-height", size.height, "-background", NORMAL_BG,
            "-borderwidth", 0, "-highlightthickness", 0, "-takefocus", 1, "-yscrollincrement", style_.disty,
            "-xscrollcommand", Obj::list({hbar, "set"}), "-yscrollcommand", Obj::list({vbar, "set"})});
    t.call({widgets.scrollbar, vbar, "-orient", "vertical", "-command", Obj::list({canvas_, "yview"})});
    t.call({widgets.scrollbar, hbar, "-orient", "horizontal", "-command", Obj::list({canvas_, "xview"})});
    // Only row 0 and column 0 get weight, so the canvas takes any extra space while the bars keep
    // their thickness.
    t.call({"grid", canvas_, "-row", 0, "-column", 0, "-sticky", "nsew"});
    t.call({"grid", vbar, "-row", 0, "-column", 1, "-sticky", "ns"});
    t.call({"grid", hbar, "-row", 1, "-column", 0, "-sticky", "ew"});
    t.call({"grid", "rowconfigure", frame_, 0, "-weight", 1});
    t.call({"grid", "columnconfigure", frame_, 0, "-weight", 1});

    auto& b = tk_.bindings;
    // The primary button as the mouse options have it.
    b.bind(canvas_, calcCustomMouseButtonsBinding("<ButtonPress-{mouse_button1}>"), [this](const TkEvent& e) {
        click(e.x, e.y, false);
        return 1;
    });
    b.bind(canvas_, calcCustomMouseButtonsBinding("<Double-ButtonPress-{mouse_button1}>"), [this](const TkEvent& e) {
        click(e.x, e.y, true);
        return 1;
    });
    // Buttons 4 and 5 are the X11 wheel; they scroll the view only and leave the keyboard cursor
    // where it is.
    b.bind(canvas_, "<Button-4>", [this](const TkEvent&) {
        tk_.tk.tryCall({canvas_, "yview", "scroll", -5, "units"});
        return 1;
    });
    b.bind(canvas_, "<Button-5>", [this](const TkEvent&) {
        tk_.tk.tryCall({canvas_, "yview", "scroll", 5, "units"});
        return 1;
    });
    b.bind(canvas_, "<Up>", [this](const TkEvent&) {
        moveCursor(-1);
        return 1;
    });
    b.bind(canvas_, "<Down>", [this](const TkEvent&) {
        moveCursor(1);
        return 1;
    });
    // Right opens a closed folder, Left closes an open one; Return and the
    // space bar open or close a folder, and Return on a game passes on to
    // the dialog's default button.
    const auto toggle = [this](bool want_open, bool either) {
        // With no cursor row, the key does nothing and is passed on.
        if (cursor_ < 0 || cursor_ >= static_cast<int>(rows_.size())) return 0;
        SelectorNode& n = *rows_[static_cast<std::size_t>(cursor_)].node;
        // Return or Enter on a leaf with a key previews it if needed and returns 0 so the default
        // button fires; Left and Right on a leaf, and Return on a keyless leaf, are kept and do
        // nothing.
        if (!n.isFolder()) {
            if (either && n.key()) {
                if (!view.isSelected(n)) act(n, false);
                return 0;
            }
            return 1;
        }
        // Return and space always toggle a folder; Right acts only on a closed one and Left only
        // on an open one.
        if (either || n.expanded != want_open) act(n, false);
        return 1;
    };
    b.bind(canvas_, "<Right>", [toggle](const TkEvent&) { return toggle(true, false); });
    b.bind(canvas_, "<Left>", [toggle](const TkEvent&) { return toggle(false, false); });
    b.bind(canvas_, "<Return>", [toggle](const TkEvent&) { return toggle(true, true); });
    b.bind(canvas_, "<KP_Enter>", [toggle](const TkEvent&) { return toggle(true, true); });
    // The space bar ignores toggle's result and keeps the event, so on a game it never reaches the
    // default button.
    b.bind(canvas_, "<space>", [toggle](const TkEvent&) {
        toggle(true, true);
        return 1;
    });
    b.bind(canvas_, "<FocusIn>", [this](const TkEvent&) {
        // The first focus puts the cursor on the first selected row, or else on row 0.
        if (cursor_ < 0) {
            for (std::size_t i = 0; i < rows_.size() && cursor_ < 0; ++i)
                if (view.isSelected(*rows_[i].node)) cursor_ = static_cast<int>(i);
            if (cursor_ < 0 && !rows_.empty()) cursor_ = 0;
        }
        showCursor();
        return 0;
    });
    b.bind(canvas_, "<FocusOut>", [this](const TkEvent&) {
        // Only the dashed box goes; cursor_ stays, so focusing again shows the same row.
        if (cursor_item_ >= 0) tk_.tk.tryCall({canvas_, "delete", cursor_item_});
        cursor_item_ = -1;
        return 0;
    });

    draw();
    const SelectorTreeData& d = view.data;
    // The tree is drawn first so the scroll region exists; the saved fractions come from
    // view.close in the destructor of an earlier canvas on the same data.
    t.tryCall({canvas_, "xview", "moveto", d.tree_xview.first});
    t.tryCall({canvas_, "yview", "moveto", d.tree_yview.first});
}

SelectTreeCanvas::~SelectTreeCanvas() {
    auto& t = tk_.tk;
    try {
        // The view is saved only while the canvas still exists, and any error is swallowed because
        // a destructor must not throw; the bindings and the frame go in every case.
        if (t.integer({"winfo", "exists", canvas_}))
            view.close(tktile::view(t, canvas_, "xview"), tktile::view(t, canvas_, "yview"));
    } catch (...) {
    }
    tk_.bindings.unbind_destroy(canvas_);
    t.tryCall({"destroy", frame_});
}

// cursor_ is left alone so a redraw keeps the keyboard row; draw clamps it to the new row count.
void SelectTreeCanvas::clear() {
    tk_.tk.tryCall({canvas_, "delete", "all"});
    rows_.clear();
    items_.clear();
    cursor_item_ = -1;
}

void SelectTreeCanvas::draw() {
    auto& t = tk_.tk;
    // Lines are created before icons and text, so they lie beneath them in the canvas's stacking
    // order.
    const SelectorTreeLayout layout = layoutSelectorTree(view.data, style_);
    for (const auto& l : layout.lines)
        t.call({canvas_, "create", "line", l.x1, l.y1, l.x2, l.y2, "-fill", LINE_COLOR, "-stipple", LINE_STIPPLE});
    rows_.reserve(layout.items.size());
    for (const auto& it : layout.items) {
        Row row{it.node, it.y};
        const bool folder = it.node->isFolder();
        // The icon index follows the order of Args::icons: 0 closed folder, 1 open folder, 2 leaf
        // with a key, 3 leaf without one.
        const int icon = folder ? (it.node->expanded ? 1 : 0) : (it.node->key() ? 2 : 3);
        if (const ImageRef& img = icons_[static_cast<std::size_t>(icon)]) {
            row.symbol = t.integer({canvas_, "create", "image", it.symbol_x, it.symbol_y, "-anchor", "nw", "-image",
                                    tk_.photos.photo(img)});
        } else {
            // The fallback squares use the same index; the square sits 1 pixel inside the icon
            // box, e.g. symbol at (40, 10) gives 41,11 to 56,24.
            static const char* const fills[] = {"pink", "red", "green", "green"};
            row.symbol = t.integer({canvas_, "create", "rectangle", it.symbol_x + 1, it.symbol_y + 1,
                                    it.symbol_x + style_.width, it.symbol_y + style_.height, "-fill", fills[icon],
                                    "-outline", ""});
        }
        // The text is anchored west at the row's y, so y is the row's vertical centre, which see
        // relies on.
        row.text = t.integer({canvas_, "create", "text", it.text_x, it.y, "-text", it.node->text, "-anchor", "w",
                              "-justify", "left", "-font", font_, "-fill", NORMAL_FG});
        const std::size_t index = rows_.size();
        // Both ids map to the row index, so findNode resolves a click on either the icon or the
        // text.
        items_[row.symbol] = index;
        items_[row.text] = index;
        if (folder) {
            // A folder's icons tell open from closed only at a second look: a
            // small box on the icon's corner says it, "+" closed and "-" open.
            const int x1 = it.symbol_x + style_.width - 8, y1 = it.symbol_y + style_.height - 8;
            const int x2 = x1 + 8, y2 = y1 + 8, mx = x1 + 4, my = y1 + 4;
            items_[t.integer({canvas_, "create", "rectangle", x1, y1, x2, y2, "-fill", "white", "-outline", "#404040"})] =
                index;
            items_[t.integer({canvas_, "create", "line", x1 + 2, my, x2 - 1, my, "-fill", "black"})] = index;
            if (!it.node->expanded)
                items_[t.integer({canvas_, "create", "line", mx, y1 + 2, mx, y2 - 1, "-fill", "black"})] = index;
        }
        rows_.push_back(row);
        // A row selected at draw time gets its highlight rectangle now, through paint.
        if (view.isSelected(*it.node)) paint(rows_.back());
    }
    const auto box = t.call({canvas_, "bbox", "all"}).elements();
    int right = 0, bottom = 0;
    if (box.size() == 4) {
        box[2].toInt(right);
        box[3].toInt(bottom);
    }
    // The region is the bounding box of all items plus 8 pixels left and right, with its top fixed
    // at 0; e.g. bbox right 300 and bottom 500 give -8 0 308 500, and with no items right and
    // bottom stay 0.
    t.call({canvas_, "configure", "-scrollregion", Obj::list({-8, 0, right + 8, bottom})});
    // Closing a folder can shrink the rows below the cursor; with no rows, cursor_ becomes -1.
    if (cursor_ >= static_cast<int>(rows_.size())) cursor_ = static_cast<int>(rows_.size()) - 1;
    // The cursor box is drawn only while the canvas has focus, matching its removal on FocusOut.
    if (t.str({"focus"}) == canvas_) showCursor();
}

void SelectTreeCanvas::redraw() {
    auto& t = tk_.tk;
    t.tryCall({canvas_, "configure", "-cursor", "watch"});
    // The idle tasks run so the watch cursor shows before the rebuild starts.
    t.updateIdletasks();
    clear();
    draw();
    t.tryCall({canvas_, "configure", "-cursor", ""});
}

// The highlight rectangle is made only the first time the row is selected; afterwards it is only
// recoloured, to the plain background when deselected, and never deleted.
void SelectTreeCanvas::paint(Row& row) {
    auto& t = tk_.tk;
    const bool selected = view.isSelected(*row.node);
    t.tryCall({canvas_, "itemconfigure", row.text, "-fill", selected ? SELECTED_FG : NORMAL_FG});
    if (row.rect >= 0) {
        t.tryCall({canvas_, "itemconfigure", row.rect, "-fill", selected ? SELECTED_BG : NORMAL_BG});
    } else if (selected) {
        const auto box = t.call({canvas_, "bbox", row.text}).elements();
        int c[4] = {0, 0, 0, 0};
        // A text with no bounding box gets no highlight.
        if (box.size() != 4) return;
        for (int i = 0; i < 4; ++i) box[static_cast<std::size_t>(i)].toInt(c[i]);
        row.rect = t.integer({canvas_, "create", "rectangle", c[0] - 1, c[1] - 1, c[2] + 1, c[3] + 1, "-fill",
                              SELECTED_BG, "-outline", ""});
        // It is lowered under the text so the text stays readable, and it is entered in items_ so
        // a click on its margin still finds the row.
        t.call({canvas_, "lower", row.rect, row.text});
        // The row index is taken from its address, so `row` must be an element of rows_.
        items_[row.rect] = static_cast<std::size_t>(&row - rows_.data());
    }
}

void SelectTreeCanvas::updateSelection(const std::optional<SelectorKey>& key) {
    const std::optional<SelectorKey> old = view.selection;
    // The selection is set before painting because paint asks isSelected; only the rows of the old
    // and the new key are repainted, each leaf carrying that key.
    view.selection = key;
    for (auto& row : rows_) {
        const auto& k = row.node->key();
        if (k && ((old && *k == *old) || (key && *k == *key))) paint(row);
    }
}

SelectorNode* SelectTreeCanvas::findNode(double x, double y) const {
    // Tk lists the overlapping ids from lowest to highest in stacking order; walking them
    // backwards takes the topmost item that belongs to a row, while lines and the cursor box,
    // which are not in items_, are skipped.
    const auto ids = tk_.tk.call({canvas_, "find", "overlapping", x, y, x, y}).elements();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        int id = 0;
        if (!it->toInt(id)) continue;
        if (const auto f = items_.find(id); f != items_.end()) return rows_[f->second].node;
    }
    return nullptr;
}

int SelectTreeCanvas::rowOf(const SelectorNode* node) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].node == node) return static_cast<int>(i);
    return -1;
}

void SelectTreeCanvas::click(int x, int y, bool twice) {
    auto& t = tk_.tk;
    // Focus comes first, so the keyboard cursor follows the mouse.
    t.tryCall({"focus", canvas_});
    double cx = x, cy = y;
    // Window coordinates become canvas coordinates, which accounts for the current scroll offset.
    t.call({canvas_, "canvasx", x}).toDouble(cx);
    t.call({canvas_, "canvasy", y}).toDouble(cy);
    SelectorNode* node = findNode(cx, cy);
    if (node == nullptr) return;
    cursor_ = rowOf(node);
    // A single click counts as a double one on a leaf when single_click_accepts is set.
    act(*node, twice || (single_click_accepts && !node->isFolder()));
}

void SelectTreeCanvas::act(SelectorNode& node, bool twice) {
    // The click handlers may change view.selection; Preview and Accept restore it to old so that
    // updateSelection repaints the rows of both the old and the new key.
    const std::optional<SelectorKey> old = view.selection;
    const SelectorAction a = twice ? view.doubleClick(node) : view.singleClick(node);
    switch (a.kind) {
        case SelectorAction::None:
            showCursor();
            break;
        case SelectorAction::Redraw: {
            const SelectorNode* keep = &node;
            redraw();
            // The rows were rebuilt, so the cursor is found again by node; it becomes -1 if the
            // node is no longer drawn.
            cursor_ = rowOf(keep);
            showCursor();
            break;
        }
        case SelectorAction::Preview: {
            auto& t = tk_.tk;
            view.selection = old;
            updateSelection(a.key);
            showCursor();
            // The watch cursor covers the preview handler, which may take a while.
            t.tryCall({canvas_, "configure", "-cursor", "watch"});
            t.updateIdletasks();
            if (preview && a.key) preview(*a.key);
            t.tryCall({canvas_, "configure", "-cursor", ""});
            break;
        }
        case SelectorAction::Accept:
            view.selection = old;
            updateSelection(a.key);
            if (accept) accept();
            break;
    }
}

void SelectTreeCanvas::moveCursor(int delta) {
    if (rows_.empty()) return;
    const int n = static_cast<int>(rows_.size());
    // From no cursor, any move lands on row 0; otherwise the cursor stops at the ends, e.g. with
    // five rows, cursor 4 and delta 1 stays 4.
    cursor_ = cursor_ < 0 ? 0 : std::clamp(cursor_ + delta, 0, n - 1);
    SelectorNode& node = *rows_[static_cast<std::size_t>(cursor_)].node;
    // Moving onto a game previews it, as a click does.
    if (!node.isFolder() && node.key() && !view.isSelected(node)) {
        act(node, false);
        return;
    }
    showCursor();
}

void SelectTreeCanvas::showCursor() {
    auto& t = tk_.tk;
    if (cursor_item_ >= 0) t.tryCall({canvas_, "delete", cursor_item_});
    cursor_item_ = -1;
    if (cursor_ < 0 || cursor_ >= static_cast<int>(rows_.size())) return;
    const Row& row = rows_[static_cast<std::size_t>(cursor_)];
    const auto box = t.call({canvas_, "bbox", row.text}).elements();
    if (box.size() != 4) return;
    int c[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) box[static_cast<std::size_t>(i)].toInt(c[i]);
    // A dashed box 2 pixels outside the text's box, 1 pixel below it, after which the row is
    // scrolled into view.
    cursor_item_ = t.integer({canvas_, "create", "rectangle", c[0] - 2, c[1] - 2, c[2] + 2, c[3] + 1, "-outline",
                              "gray40", "-dash", Obj::list({2, 2})});
    see(cursor_);
}

// Compares the row's band, y plus or minus half a row relative to the region's top, with the
// visible band. E.g. region 0 to 1000, view 0.2 to 0.5 (200 to 500), row y 560 with disty 20: the
// bottom 570 is past 500, so moveto (570 - 300) / 1000 = 0.27 puts the row's bottom at the view's
// bottom; a row above the view is moved to the top instead.
void SelectTreeCanvas::see(int index) {
    auto& t = tk_.tk;
    const auto region = t.call({canvas_, "cget", "-scrollregion"}).elements();
    if (region.size() != 4) return;
    int top = 0, bottom = 0;
    region[1].toInt(top);
    region[3].toInt(bottom);
    const double height = bottom - top;
    if (height <= 0) return;
    const auto [first, last] = tktile::view(t, canvas_, "yview");
    const int y = rows_[static_cast<std::size_t>(index)].y;
    const double row_top = y - style_.disty / 2.0 - top, row_bottom = y + style_.disty / 2.0 - top;
    if (row_top < first * height)
        t.tryCall({canvas_, "yview", "moveto", row_top / height});
    else if (row_bottom > last * height)
        t.tryCall({canvas_, "yview", "moveto", (row_bottom - (last - first) * height) / height});
}

}  // namespace tavro::tktile

// ---- What the selectors of both Tk front ends share ----

namespace tavro::tktile {

const std::array<ImageRef, 4>& selectorTreeIcons(const Application& app) {
    // The icons are kept for the whole run; loaded is set before the loop so failed pictures are
    // not tried again, but without a dataloader nothing is marked loaded, so a later call can
    // still load them.
    static std::array<ImageRef, 4> icons;
    static bool loaded = false;
    if (loaded || !app.dataloader) return icons;
    loaded = true;
    const auto& names = TREE_ICON_NAMES();
    for (std::size_t i = 0; i < icons.size() && i < names.size(); ++i) {
        try {
            icons[i] = loadImage(app.dataloader->findImage(names[i], {"images/tree/" + app.options.tree_icon_style}),
                                 USE_IMAGE_LIBRARY);
        } catch (const std::exception& e) {
            // A failed load is printed and leaves its slot empty, which draw shows as a coloured
            // square.
            print_err(e.what(), 0);
        }
    }
    return icons;
}

// The height stays -1, the screen's default; the widget set is only read in the canvas
// constructor.
SelectTreeCanvas::Args selectorTreeArgs(const Application& app, int width, const WidgetSet& widgets) {
    SelectTreeCanvas::Args a;
    a.width = width;
    a.font = app.getFont("default");
    a.icons = selectorTreeIcons(app);
    a.widgets = &widgets;
    return a;
}

// Built from app.gdb at the first call only; later calls ignore `app` and return the same tree.
SelectorTreeData& gameTreeData(const Application& app) {
    static std::unique_ptr<SelectorTreeData> data;
    if (!data) data = std::make_unique<SelectorTreeData>(buildGameTree(*app.gdb));
    return *data;
}

}  // namespace tavro::tktile
