// The Tk widget set a front end builds with: the themed widgets or the
// classic ones. Code that both Tk front ends share takes the set as a
// parameter, so one implementation serves both where their contracts agree.
#pragma once

#include <string>

#include "ui/tktile/tkinterp.h"

namespace tavro::tktile {

struct WidgetSet {
    bool themed = true;
    // Widget commands with the same options in both sets.
    std::string frame;
    std::string label;
    std::string button;
    std::string checkbutton;
    std::string entry;
    std::string scrollbar;

    // A thin sunken line, "horizontal" or "vertical": the themed separator,
    // or a classic frame two pixels thick.
    void separator(Interp& tk, const std::string& path, const std::string& orient) const;
    // Greys a widget out or back: the themed state flag, or the classic -state option.
    void setEnabled(Interp& tk, const std::string& path, bool enabled) const;
};

const WidgetSet& themedWidgets();
const WidgetSet& classicWidgets();

}  // namespace tavro::tktile
