// The zoomable table.
#include "touch/tkscrolled.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "touch/menubar.h"
#include "touch/tkcanvas.h"

namespace tavro::touch {

using touchkit::Vec;

LScatterFrame::LScatterFrame(std::unique_ptr<LCanvas> c, Application* a) : inner(c.get()), app(a) {
    scale_min = TABLE_ZOOM_MIN;
    scale_max = TABLE_ZOOM_MAX;
    setChild(std::move(c));
    on_transform = [this](ScatterView&) {
        if (!lock_pos_) changed();
    };
}

LScatterFrame::~LScatterFrame() { *alive_ = false; }

void LScatterFrame::followOptions() {
    // Once only: the application may be gone by the frame's last layouts.
    if (following_ || app == nullptr) return;
    auto* mb = dynamic_cast<TouchMenubar*>(app->menubar);
    if (mb == nullptr) return;
    std::shared_ptr<TkOpt> opt = static_cast<TouchMenubarView&>(mb->view()).tkopt;
    if (!opt) return;
    following_ = true;
    tkopt_ = opt;
    // The variables may outlive the frame, or the frame them: neither calls the other once gone.
    opt->table_zoom.bind([this, alive = alive_](const std::vector<double>& zoom) {
        if (*alive && !writing_) set_scale(zoom);
    });
}

std::vector<double> LScatterFrame::zoomState() const {
    const double s = scale();
    if (!offset) return {s, 0.0, 0.0};
    return {s, offset->x, offset->y};
}

void LScatterFrame::set_scale(const std::vector<double>& zoom) {
    const double s = zoom.empty() ? 1.0 : std::clamp(zoom[0], scale_min, scale_max);
    const double ox = zoom.size() > 1 ? std::clamp(zoom[1], 0.0, 1.0) : 0.0;
    const double oy = zoom.size() > 2 ? std::clamp(zoom[2], 0.0, 1.0) : 0.0;
    offset = s > scale_min ? std::optional<Vec>(Vec{ox, oy}) : std::nullopt;
    lock_pos_ = true;
    setTransform(s, translation());
    lock_pos_ = false;
    apply();
}

void LScatterFrame::apply() {
    // The position from the fractions, as the size is now: a resized window
    // keeps the same part of the table in view.
    const double s = scale();
    const double over_x = width() * (s - 1), over_y = height() * (s - 1);
    Vec tr{0, 0};
    if (offset) tr = {-std::nearbyint(offset->x * over_x), -std::nearbyint((1.0 - offset->y) * over_y)};
    lock_pos_ = true;
    setTransform(s, tr);
    lock_pos_ = false;
}

void LScatterFrame::changed() {
    // After a gesture: the table still covers the frame (setTransform holds
    // it there); the position becomes fractions again and the option follows.
    const double s = scale();
    const double over_x = width() * (s - 1), over_y = height() * (s - 1);
    const Vec tr = translation();
    if (over_x > 0 && over_y > 0) offset = Vec{-tr.x / over_x, 1.0 + tr.y / over_y};
    else offset.reset();
    const auto state = zoomState();
    if (auto opt = tkopt_.lock()) {
        // The variable holds what shows, so that the menu's reset is a change.
        writing_ = true;
        opt->table_zoom.set(state);
        writing_ = false;
    }
    if (app != nullptr) app->options.table_zoom = state;
    if (on_zoom) on_zoom(state);
}

void LScatterFrame::layout() {
    followOptions();
    if (!started_ && app != nullptr && width() > 0 && height() > 0) {
        // The stored zoom, once the frame has its size.
        started_ = true;
        last_size_ = {width(), height()};
        set_scale(app->options.table_zoom);
        return;
    }
    // A gesture places the table itself; a new frame size keeps the fractions.
    if (lock_pos_ || (width() == last_size_.x && height() == last_size_.y)) return ScatterView::layout();
    last_size_ = {width(), height()};
    apply();
}

bool LScatterFrame::on_touch_down(touchkit::Touch& t) {
    if (!collide_point(t.x, t.y)) return false;
    // A double tap belongs to the cards: it never pans or zooms.
    if (t.is_double_tap) {
        Widget::on_touch_down(t);
        return true;
    }
    return ScatterView::on_touch_down(t);
}

bool LScatterFrame::on_wheel(double px, double py, double dy) {
    if (!collide_point(px, py)) return false;
    const double s = scale();
    const double ns = std::clamp(s * std::pow(1.1, dy), scale_min, scale_max);
    if (ns == s) return true;
    // About the pointer: the point under it stays under it.
    const Vec m{px - x(), py - y()};
    const Vec tr = translation();
    const double k = ns / s;
    setTransform(ns, {m.x - (m.x - tr.x) * k, m.y - (m.y - tr.y) * k});
    return true;
}

}  // namespace tavro::touch
