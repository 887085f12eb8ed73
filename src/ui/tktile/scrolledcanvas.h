// `QelScrolledCanvas`: a canvas in a frame with scroll bars that show only
// while part of the table is out of view, and the scroll keys. It holds the
// main window's table and the selectors' previews.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/tktile/tkcanvas.h"
#include "ui/tktile/tkenv.h"
#include "ui/tktile/widgetset.h"

namespace tavro::tktile {

namespace detail {
// Makes the outer frame and the bordered frame the canvas lives in, before the canvas.
struct ScrolledFrame {
    ScrolledFrame(tktile::Toolkit& tk, const std::string& parent, bool propagate, int width, int height,
                  const WidgetSet& widgets);
    ~ScrolledFrame();
    ScrolledFrame(const ScrolledFrame&) = delete;
    ScrolledFrame& operator=(const ScrolledFrame&) = delete;
    tktile::Interp& interp;
    std::string frame;
    std::string inner;
};
}  // namespace detail

class QelScrolledCanvas : private detail::ScrolledFrame, public tktile::TkCanvas {
public:
    struct Args {
        bool hbar = true;
        bool vbar = true;
        bool propagate = false;
        int width = 0;   // 0: the canvas's own
        int height = 0;
        std::string background;
        ImageLibrary* imagelib = nullptr;
        // The frame and scroll bars: themed unless another set is given.
        const WidgetSet* widgets = nullptr;
    };
    QelScrolledCanvas(tktile::Toolkit& tk, const std::string& parent, const Args& args);
    ~QelScrolledCanvas() override;

    using detail::ScrolledFrame::frame;
    const std::string& hbar() const { return hbar_; }
    const std::string& vbar() const { return vbar_; }
    bool hbarShown() const { return hbar_shown_; }
    bool vbarShown() const { return vbar_shown_; }

    // The table's size, then, for the table of a window (not a preview),
    // made smaller where the window would not fit on the screen: a game
    // never opens wider or taller than the screen.
    void setInitialSize(int width, int height, bool margins = true, bool scrollregion = true) override;

    void grid(int row, int column, const std::string& sticky = "nsew");
    void pack();

    // The table background: a picture file (stretched, keeping the aspect,
    // or tiled) or, with no file, the plain colour. False when the picture
    // cannot be read; the old background then stays.
    bool setTableTile(const std::string& file, bool stretch, bool save_aspect, const std::string& color,
                      const std::optional<std::string>& text_color);

    // What the scroll keys do; each only while its axis's bar is shown.
    void unit_left() { scroll("x", -1, "units", hbar_shown_); }
    void unit_right() { scroll("x", 1, "units", hbar_shown_); }
    void page_left() { scroll("x", -1, "pages", hbar_shown_); }
    void page_right() { scroll("x", 1, "pages", hbar_shown_); }
    void unit_up() { scroll("y", -1, "units", vbar_shown_); }
    void unit_down() { scroll("y", 1, "units", vbar_shown_); }
    void page_up() { scroll("y", -1, "pages", vbar_shown_); }
    void page_down() { scroll("y", 1, "pages", vbar_shown_); }
    void mouse_wheel_up() { scroll("y", -5, "units", vbar_shown_); }
    void mouse_wheel_down() { scroll("y", 5, "units", vbar_shown_); }
    void scroll_top();
    void scroll_bottom();

    // A scroll report (first and last visible fraction) for one bar.
    void report(bool horizontal, double first, double last);

private:
    void fitScreen();
    void scroll(const char* axis, int amount, const char* what, bool shown);
    void bindKeys(const std::string& widget, bool horizontal);

    tktile::Toolkit& tk_;
    std::string hbar_;
    std::string vbar_;
    bool hbar_shown_ = false;
    bool vbar_shown_ = false;
    std::vector<std::string> bound_;
};

}  // namespace tavro::tktile
