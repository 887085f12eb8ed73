// The message bubble: a label on a dark rounded background that fades in,
// stays and fades out (show), or stays until tapped (popup). A tap inside the
// bubble removes it and runs its hook; the toolbar and the menu commands use
// that for confirmations.
#pragma once

#include <functional>

#include "touch/touchkit/touchkit.h"

namespace tavro::touch {

class Toast : public touchkit::Label {
public:
    explicit Toast(const std::string& text, double font_size = 18);
    double duration = 4.0;
    touchkit::Vec tsize;            // the bubble's size
    std::vector<double> rsize{2};   // the bubble's corner radius
    std::function<void()> hook;
    static constexpr touchkit::Color BUBBLE{0.2f, 0.2f, 0.2f, 0.85f};

    // Fades in over 0.55 s, holds duration - 1 s, fades out over 0.45 s and
    // leaves the parent, which owns it meanwhile. Without a parent nothing
    // is shown. Returns the toast while it is shown.
    static Toast* show(std::unique_ptr<Toast> toast, touchkit::Widget* parent, double duration = 2.0,
                       touchkit::Vec offset = {0.0, -0.25}, std::function<void()> hook = nullptr);
    // Shown at once until tapped or stopped.
    static Toast* popup(std::unique_ptr<Toast> toast, touchkit::Widget* parent, touchkit::Vec offset = {0.0, -0.25},
                        std::function<void()> hook = nullptr);
    void stop();
    // The main window's base layer, where the menus, the toolbar and the
    // help viewer show their toasts; null before the window is up.
    static touchkit::Widget* baseWindow();
    // The bubble's box, centred on the widget.
    touchkit::Box bubble() const;
    bool on_touch_down(touchkit::Touch& t) override;

protected:
    void paint(touchkit::Renderer& r) override;
    void geometryChanged() override;

private:
    void place(touchkit::Widget* parent, touchkit::Vec offset);
    void eval_size(touchkit::Vec size);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    ~Toast() override { *alive_ = false; }
};

}  // namespace tavro::touch
