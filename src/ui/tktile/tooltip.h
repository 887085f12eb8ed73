// `QelTooltip`: a help text that pops up under a widget after the pointer
// rests on it, and hides again on leaving, on a press or after a while.
#pragma once

#include <string>

#include "ui/tktile/tkenv.h"

namespace tavro::tktile {

class QelTooltip {
public:
    static constexpr int timeout = 800;          // ms before the tip shows
    static constexpr int cancel_timeout = 5000;  // ms it stays
    static constexpr int leave_timeout = 400;    // ms after a tip closed within which the next shows at once

    QelTooltip(tktile::Toolkit& tk, std::string widget);
    ~QelTooltip();
    QelTooltip(const QelTooltip&) = delete;
    QelTooltip& operator=(const QelTooltip&) = delete;

    // An empty text switches the tooltip off.
    void setText(const std::string& text) { text_ = text; }
    void destroy();
    bool shown() const { return !window_.empty(); }
    bool waiting() const { return show_timer_ != 0; }

    void enter();
    void leave();
    void showtip();

    // When a shown tip was last hidden (seconds), shared by all tooltips.
    static double last_leave_time;

private:
    void cancelTimers();

    tktile::Toolkit& tk_;
    std::string widget_;
    std::string text_;
    std::string window_;
    TimerId show_timer_ = 0;
    TimerId hide_timer_ = 0;
    bool bound_ = false;
};

}  // namespace tavro::tktile
