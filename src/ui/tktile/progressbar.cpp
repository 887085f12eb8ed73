// The progress window.
#include "ui/tktile/progressbar.h"

#include <algorithm>

namespace tavro::tktile {

TavroProgressBar::TavroProgressBar(tktile::Toolkit& tk, const std::string& parent, const std::string& title,
                                   const std::vector<ImageRef>& images, double norm, const WidgetSet& widgets,
                                   const std::string& color)
    : tk_(tk), widgets_(widgets), norm_(norm > 0 ? norm : 1.0) {
    auto& t = tk_.tk;
    top_ = tktile::makeToplevel(t, ".", title);
    t.call({"wm", "withdraw", top_});
    // A close request leaves it open: only the load ends it.
    tk_.bindings.bind(top_, "WM_DELETE_WINDOW", [](const tktile::TkEvent&) { return 1; });
    if (!parent.empty()) t.tryCall({"wm", "group", top_, parent});
    t.call({"wm", "resizable", top_, 0, 0});
    t.call({top_, "configure", "-cursor", "watch"});
    const std::string frame = top_ + ".f";
    t.call({widgets_.frame, frame, "-relief", "flat", "-borderwidth", 0, "-takefocus", 0});
    t.call({"pack", frame, "-fill", "both", "-expand", 1});
    if (!widgets_.themed) {
        // The classic bar: a rectangle stretched across a sunken canvas, the percentage over it.
        constexpr int width = 300, height = 25;
        const std::string cframe = frame + ".c";
        t.call({"frame", cframe, "-relief", "sunken", "-borderwidth", 1});
        bar_ = cframe + ".canvas";
        t.call({"canvas", bar_, "-width", width, "-height", height, "-borderwidth", 0, "-highlightthickness", 0,
                "-takefocus", 0});
        t.call({"pack", bar_, "-fill", "x", "-expand", 0});
        rect_ = t.str({bar_, "create", "rectangle", -10, -10, 0, height, "-outline", color, "-fill", color});
        text_ = t.str({bar_, "create", "text", width / 2, height / 2, "-anchor", "center", "-text", ""});
        const bool pictures = images.size() >= 2 && images[0] && images[1];
        if (pictures) {
            t.call({"label", frame + ".l1", "-image", tk_.photos.photo(images[0])});
            t.call({"grid", frame + ".l1", "-row", 0, "-column", 0, "-ipadx", 8, "-ipady", 4});
        }
        t.call({"grid", cframe, "-row", 0, "-column", pictures ? 1 : 0, "-sticky", "ew", "-padx", 8, "-pady", 8});
        if (pictures) {
            t.call({"label", frame + ".l2", "-image", tk_.photos.photo(images[1])});
            t.call({"grid", frame + ".l2", "-row", 0, "-column", 2, "-ipadx", 8, "-ipady", 4});
        }
        draw();
    } else {
        bar_ = frame + ".bar";
        t.call({"ttk::progressbar", bar_, "-maximum", 100, "-length", 250, "-mode", "determinate"});
        if (images.size() >= 2 && images[0] && images[1]) {
            t.call({"ttk::label", frame + ".l1", "-image", tk_.photos.photo(images[0]), "-padding",
                    tktile::Obj::list({8, 4})});
            t.call({"pack", frame + ".l1", "-side", "left"});
            t.call({"pack", bar_, "-side", "left", "-expand", 1, "-fill", "x"});
            t.call({"ttk::label", frame + ".l2", "-image", tk_.photos.photo(images[1]), "-padding",
                    tktile::Obj::list({8, 4})});
            t.call({"pack", frame + ".l2", "-side", "left"});
        } else {
            t.call({"pack", bar_, "-expand", 1, "-fill", "x", "-padx", 8, "-pady", 8});
        }
    }
    tktile::setTransient(t, top_, "", 0.5, 0.5);
    old_focus_ = t.str({"focus"});
    takeGrab();
}

TavroProgressBar::~TavroProgressBar() { destroy(); }

// A dialog shown meanwhile takes the grab and releases it when it closes:
// the progress window then takes it back.
void TavroProgressBar::takeGrab() {
    if (top_.empty()) return;
    auto& t = tk_.tk;
    if (grabbed_ && t.str({"grab", "current"}) == top_) return;
    grabbed_ = false;
    t.updateIdletasks();
    // The window must be viewable first; until it is, the next update tries again.
    if (t.integer({"winfo", "viewable", top_}) == 0) return;
    grabbed_ = t.tryCall({"grab", "set", top_});
    if (grabbed_) t.tryCall({"focus", top_});
}

void TavroProgressBar::update(std::optional<double> percent, double step) {
    step /= norm_;
    if (top_.empty()) return;
    if (!percent) {
        percent_ += step;
    } else if (*percent > percent_) {
        percent_ = *percent;
    } else {
        return;
    }
    percent_ = std::clamp(percent_, 0.0, 100.0);
    draw();
    takeGrab();
    // Repainting costs a round trip to the display: at most every 20 ms
    // (and when the bar first fills), which still keeps the window live
    // during a load. A full bar often has steps to come (start-up counts
    // the cards of the first game too): they wait their turn as well.
    const double now = tk_.timers.now();
    const bool fills = percent_ >= 100 && shown_ < 100;
    if (now - last_update_ < 0.02 && !fills) return;
    last_update_ = now;
    shown_ = percent_;
    tk_.tk.update();
}

void TavroProgressBar::draw() {
    auto& t = tk_.tk;
    if (widgets_.themed) {
        t.call({bar_, "configure", "-value", percent_});
        return;
    }
    const int width = t.integer({"winfo", "reqwidth", bar_});
    const int height = t.integer({"winfo", "reqheight", bar_});
    t.call({bar_, "coords", rect_, -10, -10, percent_ * width / 100.0, height});
    t.call({bar_, "coords", text_, width / 2, height / 2});
    t.call({bar_, "itemconfigure", text_, "-text", std::to_string(static_cast<int>(percent_ + 0.5)) + " %"});
}

std::string TavroProgressBar::text() const {
    if (widgets_.themed || top_.empty()) return {};
    return tk_.tk.str({bar_, "itemcget", text_, "-text"});
}

void TavroProgressBar::destroy() {
    if (top_.empty()) return;
    auto& t = tk_.tk;
    t.tryCall({"wm", "withdraw", top_});
    if (grabbed_) t.tryCall({"grab", "release", top_});
    grabbed_ = false;
    // No event loop is ended here: a load runs between games or inside a
    // command, and ending the loop that runs would end the game with it.
    tk_.bindings.unbind_destroy(top_);
    t.tryCall({"destroy", top_});
    if (!old_focus_.empty()) t.tryCall({"focus", old_focus_});
    top_.clear();
}

}  // namespace tavro::tktile
