// The headless table canvas: the canvas rules over the in-memory backend,
// with the inspection and event delivery tests use.
#include "frontend/headless/headless_canvas.h"

#include <algorithm>

namespace tavro {

// The default canvas delegates to the private constructor with a fresh in-memory backend, which
// the canvas then owns.
HeadlessCanvas::HeadlessCanvas() : HeadlessCanvas(std::make_unique<MemoryCanvasBackend>()) {}

// memory_ is read from `backend` in the initializer list, before `std::move` in adoptBackend
// empties the unique_ptr; read afterwards it would be null.
HeadlessCanvas::HeadlessCanvas(std::unique_ptr<MemoryCanvasBackend> backend)
    : CanvasModel(nullptr), memory_(backend.get()) {
    adoptBackend(std::move(backend));
}

void HeadlessCanvas::resizeWindow(int width, int height) {
    memory_->setWindowSize({width, height});
    // The configure event goes out after the new size is stored, so handlers see the new size; it
    // carries an empty Event.
    memory_->dispatchToWidget(EventPattern::configure(), Event{});
}

void HeadlessCanvas::setMapped(bool mapped) {
    const bool was = memory_->mapped();
    memory_->setMapped(mapped);
    // Only a mapped-to-unmapped change fires unmap, so unmapping twice fires it once and mapping
    // never fires it.
    if (was && !mapped) memory_->dispatchToWidget(EventPattern::unmap(), Event{});
}

Point HeadlessCanvas::toCanvas(int wx, int wy) const {
    // With a nonzero preview the margins are not taken off. Otherwise, with xmargin 10, xview 0.5
    // and a configured width of 800, window x 30 gives 30 - 10 + 400 = 420.
    const int ox = preview != 0 ? 0 : -xmargin;
    const int oy = preview != 0 ? 0 : -ymargin;
    const Size conf = memory_->configuredSize();
    return {wx + ox + static_cast<int>(memory_->xview() * conf.width),
            wy + oy + static_cast<int>(memory_->yview() * conf.height)};
}

int HeadlessCanvas::itemAt(int x, int y) const {
    const auto hits = itemsAt(x, y);
    // itemsAt lists topmost first, so front() is the item a click would hit.
    return hits.empty() ? 0 : hits.front();
}

void HeadlessCanvas::dispatch(const EventPattern& pattern, const Event& event) {
    // Backend dispatch works in canvas coordinates, so the window position is converted first.
    const Point p = toCanvas(event.x, event.y);
    memory_->dispatch(pattern, p.x, p.y, event);
}

void HeadlessCanvas::dispatchToGroup(const CanvasGroup& group, const EventPattern& pattern, const Event& event) {
    // A group without a tag receives nothing.
    if (const auto tag = groupTag(group)) memory_->dispatchToTag(*tag, pattern, event);
}

bool HeadlessCanvas::isAbove(const CanvasItem& a, const CanvasItem& b) const {
    const int ia = idOf(a);
    const int ib = idOf(b);
    // An item without an id (0) is never above another.
    if (ia == 0 || ib == 0) return false;
    const auto order = stackingOrder();
    // The stacking order runs bottom to top, so the item found later in it is the higher one.
    return std::find(order.begin(), order.end(), ia) > std::find(order.begin(), order.end(), ib);
}

std::vector<int> HeadlessCanvas::groupMembers(const CanvasGroup& group) const {
    const auto tag = groupTag(group);
    return tag ? memory_->tagMembers(*tag) : std::vector<int>{};
}

std::array<int, 4> HeadlessCanvas::scrollregion() const {
    // A canvas without a scroll region reports {0, 0, 0, 0}.
    return memory_->scrollRegion().value_or(std::array<int, 4>{0, 0, 0, 0});
}

}  // namespace tavro
