// The two Tk widget sets.
#include "ui/tktile/widgetset.h"

namespace tavro::tktile {

// Classic Tk has no separator widget, so a sunken frame stands in for it: it is 2 pixels high when
// orient is "horizontal" and 2 wide for any other value.
void WidgetSet::separator(Interp& tk, const std::string& path, const std::string& orient) const {
    if (themed) {
        tk.call({"ttk::separator", path, "-orient", orient});
        return;
    }
    const bool horizontal = orient == "horizontal";
    tk.call({"frame", path, horizontal ? "-height" : "-width", 2, "-borderwidth", 1, "-relief", "sunken"});
}

void WidgetSet::setEnabled(Interp& tk, const std::string& path, bool enabled) const {
    // The themed state flag is cleared with "!disabled", while classic widgets take -state normal
    // or disabled.
    if (themed) tk.call({path, "state", enabled ? "!disabled" : "disabled"});
    else tk.call({path, "configure", "-state", enabled ? "normal" : "disabled"});
}

const WidgetSet& themedWidgets() {
    // The set is built once, on the first call, and the reference the caller gets stays valid for
    // the whole run.
    static const WidgetSet s{true, "ttk::frame", "ttk::label", "ttk::button", "ttk::checkbutton", "ttk::entry",
                             "ttk::scrollbar"};
    return s;
}

const WidgetSet& classicWidgets() {
    static const WidgetSet s{false, "frame", "label", "button", "checkbutton", "entry", "scrollbar"};
    return s;
}

}  // namespace tavro::tktile
