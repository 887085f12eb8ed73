// The zoomable table: the canvas inside a holder that pinches (or the
// wheel) zoom from 1.0 to 2.2 times and drags pan, inside a clipping frame
// that is the main window's "playground" pane. Zoom and position are the
// option `table_zoom` ([zoom, x offset, y offset]; the offsets are fractions
// of the room the zoomed table overhangs: x 0 shows the left edge, y 0 the
// bottom edge) and survive restarts.
#pragma once

#include <optional>
#include <vector>

#include "touch/lwidgets.h"
#include "touch/touchkit/views.h"

namespace tavro {
class Application;
}

namespace tavro::touch {

class LCanvas;
class TkOpt;

class LScatterFrame : public touchkit::ScatterView, public LBase {
public:
    explicit LScatterFrame(std::unique_ptr<LCanvas> inner, Application* app = nullptr);
    ~LScatterFrame() override;
    LCanvas* inner;
    Application* app;
    // The pan position as fractions of the overhang; none at zoom 1.
    std::optional<touchkit::Vec> offset;
    // Applies [zoom, x offset, y offset]: the zoom is held to its limits.
    void set_scale(const std::vector<double>& zoom);
    // What `table_zoom` reads for the current zoom and position.
    std::vector<double> zoomState() const;
    // Told after every change a gesture or the wheel made (the options are written by then).
    std::function<void(const std::vector<double>&)> on_zoom;

    bool on_touch_down(touchkit::Touch& t) override;
    bool on_wheel(double px, double py, double dy) override;

protected:
    void layout() override;

private:
    void apply();
    void changed();
    // Follows the menu layer's `table_zoom` once there is one: the menu's
    // reset (and a new game) are applied, and gestures are written through it.
    void followOptions();
    std::weak_ptr<TkOpt> tkopt_;
    bool following_ = false;
    bool writing_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool lock_pos_ = false;
    bool started_ = false;
    touchkit::Vec last_size_;
};

// The frame pushed as "playground": it shows only what lies inside it.
class LScrollFrame : public touchkit::BoxLayout, public LBase {
public:
    LScrollFrame() : BoxLayout(Orientation::Vertical) {}
};

}  // namespace tavro::touch
