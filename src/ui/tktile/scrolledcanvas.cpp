// The scrolled canvas.
#include "ui/tktile/scrolledcanvas.h"

#include <algorithm>

#include "app/winsystem.h"

namespace tavro::tktile {

using tktile::Obj;

namespace detail {

// An outer frame holds a sunken border frame in grid cell 0,0, weighted to take all spare room.
// The scrollbars go in row 1 and column 1. With `propagate` false, the frame keeps its own width
// and height instead of shrinking to its contents.
ScrolledFrame::ScrolledFrame(tktile::Toolkit& tk, const std::string& parent, bool propagate, int width, int height,
                             const WidgetSet& widgets)
    : interp(tk.tk) {
    auto& t = tk.tk;
    frame = tktile::childPath(parent, "scrolled");
    tktile::Words w{widgets.frame, frame};
    if (width > 0) w.insert(w.end(), {"-width", width});
    if (height > 0) w.insert(w.end(), {"-height", height});
    t.call(w);
    inner = frame + ".border";
    t.call({"frame", inner, "-borderwidth", 1, "-relief", "sunken"});
    t.call({"grid", inner, "-row", 0, "-column", 0, "-sticky", "nsew"});
    t.call({"grid", "rowconfigure", frame, 0, "-weight", 1});
    t.call({"grid", "columnconfigure", frame, 0, "-weight", 1});
    t.call({"grid", "propagate", frame, propagate ? 1 : 0});
}

// Last of all, when the canvas has let go of its items.
ScrolledFrame::~ScrolledFrame() { interp.tryCall({"destroy", frame}); }

}  // namespace detail

namespace {

// Highlight and border are always zero; background, width and height are passed only when set.
std::vector<std::pair<std::string, Obj>> canvasOptions(const QelScrolledCanvas::Args& a) {
    std::vector<std::pair<std::string, Obj>> o{{"-highlightthickness", Obj(0)}, {"-borderwidth", Obj(0)}};
    if (!a.background.empty()) o.emplace_back("-background", Obj(a.background));
    if (a.width > 0) o.emplace_back("-width", Obj(a.width));
    if (a.height > 0) o.emplace_back("-height", Obj(a.height));
    return o;
}

}  // namespace

// The canvas path is built from `inner`, which the `ScrolledFrame` base sets.
QelScrolledCanvas::QelScrolledCanvas(tktile::Toolkit& tk, const std::string& parent, const Args& args)
    : detail::ScrolledFrame(tk, parent, args.propagate, args.width, args.height,
                            args.widgets ? *args.widgets : themedWidgets()),
      tktile::TkCanvas(tk.tk, tk.bindings, tk.photos, inner + ".canvas", canvasOptions(args), args.imagelib),
      tk_(tk) {
    auto& t = tk_.tk;
    const WidgetSet& bars = args.widgets ? *args.widgets : themedWidgets();
    t.call({"pack", path(), "-fill", "both", "-expand", 1});
    std::function<void(double, double)> xs;
    std::function<void(double, double)> ys;
    if (args.hbar) {
        hbar_ = frame + ".hbar";
        t.call({bars.scrollbar, hbar_, "-orient", "horizontal", "-takefocus", 0, "-command",
                Obj::list({path(), "xview"})});
        t.call({"grid", hbar_, "-row", 1, "-column", 0, "-sticky", "we"});
        // `grid remove` hides the bar but keeps its grid options, so a plain `grid` in `report`
        // puts it back in the same cell.
        t.call({"grid", "remove", hbar_});
        xs = [this](double first, double last) { report(true, first, last); };
        bindKeys(internalTag(), true);
    }
    if (args.vbar) {
        vbar_ = frame + ".vbar";
        t.call({bars.scrollbar, vbar_, "-orient", "vertical", "-takefocus", 0, "-command",
                Obj::list({path(), "yview"})});
        t.call({"grid", vbar_, "-row", 0, "-column", 1, "-sticky", "ns"});
        t.call({"grid", "remove", vbar_});
        ys = [this](double first, double last) { report(false, first, last); };
        bindKeys(internalTag(), false);
    }
    // An axis without a bar gets an empty function.
    setScrollCommands(std::move(xs), std::move(ys));
}

// Removes the bindings `bindKeys` made on each widget recorded in `bound_`.
QelScrolledCanvas::~QelScrolledCanvas() {
    for (const auto& w : bound_) tk_.bindings.unbind_destroy(w);
}

void QelScrolledCanvas::report(bool horizontal, double first, double last) {
    if (busy) return;
    const std::string& bar = horizontal ? hbar_ : vbar_;
    bool& shown = horizontal ? hbar_shown_ : vbar_shown_;
    if (bar.empty()) return;
    auto& t = tk_.tk;
    // The bar hides once the whole extent is in view. The 0.99 allows for rounding: a view from 0
    // to 0.995 hides it.
    if (first <= 0 && last >= 0.99) {
        t.call({"grid", "remove", bar});
        shown = false;
    } else if (t.integer({"winfo", "ismapped", path()}) != 0) {
        t.call({"grid", bar});
        shown = true;
    }
    t.call({bar, "set", first, last});
}

void QelScrolledCanvas::scroll(const char* axis, int amount, const char* what, bool shown) {
    // An axis whose bar is hidden has nothing to scroll; axis "y" gives `yview scroll`.
    if (!shown) return;
    tk_.tk.call({path(), std::string(axis) + "view", "scroll", amount, what});
}

void QelScrolledCanvas::scroll_top() {
    if (vbar_shown_) tk_.tk.call({path(), "yview", "moveto", 0});
}

void QelScrolledCanvas::scroll_bottom() {
    if (vbar_shown_) tk_.tk.call({path(), "yview", "moveto", 1});
}

// Each key calls a member through a pointer to member. Button-4 and Button-5 are the X11 mouse
// wheel. `bound_` records each widget once, for the destructor.
void QelScrolledCanvas::bindKeys(const std::string& widget, bool horizontal) {
    const auto key = [&](const char* seq, void (QelScrolledCanvas::*op)()) {
        tk_.bindings.bind(widget, seq, [this, op](const tktile::TkEvent&) {
            (this->*op)();
            return 1;
        }, true);
    };
    if (horizontal) {
        key("<Left>", &QelScrolledCanvas::unit_left);
        key("<Right>", &QelScrolledCanvas::unit_right);
    } else {
        key("<Prior>", &QelScrolledCanvas::page_up);
        key("<Next>", &QelScrolledCanvas::page_down);
        key("<Up>", &QelScrolledCanvas::unit_up);
        key("<Down>", &QelScrolledCanvas::unit_down);
        key("<Begin>", &QelScrolledCanvas::scroll_top);
        key("<Home>", &QelScrolledCanvas::scroll_top);
        key("<End>", &QelScrolledCanvas::scroll_bottom);
        key("<Button-4>", &QelScrolledCanvas::mouse_wheel_up);
        key("<Button-5>", &QelScrolledCanvas::mouse_wheel_down);
    }
    if (std::find(bound_.begin(), bound_.end(), widget) == bound_.end()) bound_.push_back(widget);
}

void QelScrolledCanvas::setInitialSize(int width, int height, bool margins, bool scrollregion) {
    TkCanvas::setInitialSize(width, height, margins, scrollregion);
    // The window is fitted to the screen only when `preview` is 0.
    if (preview == 0) fitScreen();
}

void QelScrolledCanvas::fitScreen() {
    auto& t = tk_.tk;
    const std::string top = t.str({"winfo", "toplevel", path()});
    // The window's requested size is known once the geometry managers have run.
    t.call({"update", "idletasks"});
    // The largest window the toolkit allows: the screen less the window manager's frame.
    const auto most = t.call({"wm", "maxsize", top}).elements();
    if (most.size() != 2) return;
    int max_w = 0;
    int max_h = 0;
    if (!most[0].toInt(max_w) || !most[1].toInt(max_h)) return;
    // A menu bar lies above the window's content, in a copy the toolkit makes of the menu.
    int menubar = 0;
    std::string menu = t.str({top, "cget", "-menu"});
    if (!menu.empty()) {
        // Tk keeps the menu bar in a clone named with dots replaced by '#' under the toplevel.
        // Toplevel ".t" with menu ".t.mb" gives ".t.#t#mb", and "." with ".mb" gives ".#mb".
        std::replace(menu.begin(), menu.end(), '.', '#');
        const std::string copy = (top == "." ? std::string() : top) + "." + menu;
        if (t.integer({"winfo", "exists", copy}) != 0) menubar = t.integer({"winfo", "reqheight", copy});
    }
    const Size table = backend().configuredSize();
    const Size window{t.integer({"winfo", "reqwidth", top}), t.integer({"winfo", "reqheight", top}) + menubar};
    // This is what the window adds around the table. A table of 800×600 in a window of 820×660
    // gives 20×60.
    const Size around{window.width - table.width, window.height - table.height};
    const Size fitted = mainWindowSize(table, around, {max_w, max_h});
    if (fitted == window) return;
    // Only the table part of the fitted size is applied. A fitted 1000×700 with 20×60 around gives
    // 980×640, kept at least 1 on each side.
    config_size(std::max(1, fitted.width - around.width), std::max(1, fitted.height - around.height));
}

void QelScrolledCanvas::grid(int row, int column, const std::string& sticky) {
    tk_.tk.call({"grid", frame, "-row", row, "-column", column, "-sticky", sticky});
}

void QelScrolledCanvas::pack() { tk_.tk.call({"pack", frame, "-fill", "both", "-expand", 1}); }

bool QelScrolledCanvas::setTableTile(const std::string& file, bool stretch, bool save_aspect,
                                     const std::string& color, const std::optional<std::string>& text_color) {
    // A file that fails to load returns false and leaves the background and text colour untouched;
    // an empty name clears the tile.
    if (!file.empty() && setTile(file, stretch, save_aspect) == 0) return false;
    if (file.empty()) setTile(std::string());
    if (!color.empty()) backend().setBackground(color);
    setTextColor(text_color);
    return true;
}

}  // namespace tavro::tktile
