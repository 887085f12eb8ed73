// `TavroProgressBar`: the small window with a percentage bar shown while the
// program starts and while a card set loads. While it is shown it holds the
// input grab, so a click or key meant for the table cannot run a command
// halfway through a load.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/facade.h"
#include "app/images.h"
#include "ui/tktile/tkenv.h"
#include "ui/tktile/widgetset.h"

namespace tavro::tktile {

class TavroProgressBar : public ProgressBar, public LoadProgress {
public:
    TavroProgressBar(tktile::Toolkit& tk, const std::string& parent, const std::string& title,
                     const std::vector<ImageRef>& images = {}, double norm = 1.0,
                     const WidgetSet& widgets = themedWidgets(), const std::string& color = "blue");
    ~TavroProgressBar() override;

    // Advances by step / norm, or to a larger percentage; then processes the
    // pending events so that the window repaints (at most every 20 ms).
    void update(std::optional<double> percent, double step = 1);
    void update(int step = 1) override { update(std::nullopt, step); }
    void update(double step) override { update(std::nullopt, step); }
    double percent() const override { return percent_; }
    // Sets the percentage without redrawing.
    void reset(double percent = 0) {
        percent_ = percent;
        shown_ = -1;
    }
    void destroy() override;

    const std::string& top() const { return top_; }
    // The classic bar's canvas (empty on the themed one) and its percentage text.
    std::string canvas() const { return widgets_.themed ? std::string() : bar_; }
    std::string text() const;
    bool grabbed() const { return grabbed_; }

private:
    void takeGrab();

    void draw();

    tktile::Toolkit& tk_;
    const WidgetSet& widgets_;
    std::string top_;
    std::string bar_;  // the themed bar, or the classic canvas
    std::string text_;  // the classic canvas's rectangle and text items
    std::string rect_;
    double percent_ = 0;
    double norm_ = 1.0;
    bool grabbed_ = false;
    double last_update_ = 0;
    double shown_ = -1;  // the percentage last repainted
    std::string old_focus_;
};

}  // namespace tavro::tktile
