// The message bubble.
#include "touch/toast.h"

#include <algorithm>

namespace tavro::touch {

using touchkit::Vec;

Toast::Toast(const std::string& text, double font_size) : Label(text, font_size) {
    on_text_size = [this](Label&, Vec s) { eval_size(s); };
    eval_size(textSize());
}

void Toast::eval_size(Vec s) {
    // Wider than the parent: wrap to its width (which renders again and comes back here).
    if (parent() != nullptr && s.x > parent()->width() && parent()->width() > 0) {
        setWrapWidth(static_cast<int>(parent()->width()));
        return;
    }
    const double ads = s.y * 1.7;
    rsize = {(ads + s.y) / 2};
    tsize = {s.x + ads, s.y + ads};
}

void Toast::geometryChanged() { eval_size(textSize()); }

touchkit::Box Toast::bubble() const {
    return {x() + (width() - tsize.x) / 2, y() + (height() - tsize.y) / 2, tsize.x, tsize.y};
}

void Toast::paint(touchkit::Renderer& r) {
    r.fillRoundedRect(bubble(), rsize.empty() ? 0 : rsize[0], BUBBLE);
    Label::paint(r);
}

void Toast::place(touchkit::Widget* parent, Vec offset) {
    // In the base window the toast takes the parent's size: the bubble sits
    // at the parent's centre moved by the offset.
    size_hint = {1.0, 1.0};
    pos_hint.reset();
    setPos(parent->x() + parent->width() * offset.x, parent->y() - parent->height() * offset.y);
}

Toast* Toast::show(std::unique_ptr<Toast> toast, touchkit::Widget* parent, double d, Vec offset,
                   std::function<void()> h) {
    if (parent == nullptr || !toast) return nullptr;
    Toast* self = toast.get();
    self->hook = std::move(h);
    self->duration = d;
    const double hold = std::max(0.0, d - 1.0);
    self->setOpacity(0);
    self->place(parent, offset);
    parent->add(std::move(toast));
    self->eval_size(self->textSize());
    touchkit::Animation intro({std::nullopt, std::nullopt, 1.0}, 0.55);
    auto alive = self->alive_;
    // A toast tapped away meanwhile is detached: its timer and fade remove nothing.
    intro.on_complete = [self, alive, hold](touchkit::Widget&) {
        if (!*alive) return;
        touchkit::Loop* l = touchkit::Loop::current();
        if (l == nullptr) return;
        l->clock.schedule_once(
            [self, alive] {
                if (!*alive || self->parent() == nullptr) return;
                touchkit::Animation extro({std::nullopt, std::nullopt, 0.0}, 0.45);
                extro.on_complete = [self, alive](touchkit::Widget&) {
                    if (*alive) self->stop();
                };
                extro.start(*self);
            },
            hold);
    };
    intro.start(*self);
    return self;
}

Toast* Toast::popup(std::unique_ptr<Toast> toast, touchkit::Widget* parent, Vec offset, std::function<void()> h) {
    if (parent == nullptr || !toast) return nullptr;
    Toast* self = toast.get();
    self->hook = std::move(h);
    self->setOpacity(1);
    self->place(parent, offset);
    parent->add(std::move(toast));
    self->eval_size(self->textSize());
    return self;
}

touchkit::Widget* Toast::baseWindow() {
    return touchkit::Registry::instance().getAs<touchkit::Widget>("LAppCache", "baseWindow");
}

void Toast::stop() {
    // Off the parent; freed at the end of the frame (it may be the widget
    // whose handler runs now).
    if (parent() != nullptr) destroy();
}

bool Toast::on_touch_down(touchkit::Touch& t) {
    if (Label::on_touch_down(t)) return true;
    if (!bubble().contains(t.x, t.y)) return false;
    auto h = hook;
    stop();
    if (h) h();
    return true;
}

}  // namespace tavro::touch
