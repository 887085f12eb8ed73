// The in-memory canvas backend.
#include "frontend/headless/memory_backend.h"

#include <algorithm>
#include <cmath>

namespace tavro {

namespace {

// Returns the shift from an item's anchor point to the top-left corner of its w by h box. NW and
// any other unlisted anchor give no shift. For CENTER with w = 71 and h = 96 the result is (-35,
// -48), because -71 / 2 truncates to -35.
Point anchorOffset(Anchor anchor, int w, int h) {
    int dx = 0;
    int dy = 0;
    switch (anchor) {
        case Anchor::N: case Anchor::CENTER: case Anchor::S: dx = -w / 2; break;
        case Anchor::NE: case Anchor::E: case Anchor::SE: dx = -w; break;
        default: break;
    }
    switch (anchor) {
        case Anchor::W: case Anchor::CENTER: case Anchor::E: dy = -h / 2; break;
        case Anchor::SW: case Anchor::S: case Anchor::SE: dy = -h; break;
        default: break;
    }
    return {dx, dy};
}

// Moves id to slot pos, where pos is counted in the order as it stood before id was taken out. An
// id not in the order leaves it unchanged. Erasing id first shifts every later entry one place
// left, so pos drops by one when id came from before it. Example: [1,2,3,4] with id 1 and pos 3
// erases to [2,3,4], pos becomes 2, and the result is [2,3,1,4], with 1 directly above 3.
void place(std::vector<int>& order, int id, std::size_t pos) {
    const auto it = std::find(order.begin(), order.end(), id);
    if (it == order.end()) return;
    const auto from = static_cast<std::size_t>(it - order.begin());
    order.erase(it);
    if (from < pos) --pos;
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(std::min(pos, order.size())), id);
}

// Gives order.size() for an absent id; raise and lower only call it after checking that the item
// exists.
std::size_t indexOf(const std::vector<int>& order, int id) {
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), id) - order.begin());
}

}  // namespace

// Ids start at 1 and only grow, so they are never reused and 0 is free to mean "top" or "bottom"
// in raise and lower. A new item starts visible with no tags and sits at the end of order_, which
// is the top of the stacking.
int MemoryCanvasBackend::create(const ItemSpec& spec) {
    const int id = next_id_++;
    Item i;
    i.id = id;
    i.kind = spec.kind;
    i.coords = spec.coords;
    i.image = spec.image;
    i.anchor = spec.anchor;
    i.type = spec.type;
    i.text = spec.text;
    i.font = spec.font;
    i.fill = spec.fill;
    i.outline = spec.outline;
    i.width = spec.width;
    i.arrow_last = spec.arrow_last;
    items_[id] = std::move(i);
    order_.push_back(id);
    return id;
}

// An unknown id is ignored, and order_ is only edited when the map really held the item, which
// keeps the two containers in step.
void MemoryCanvasBackend::remove(int id) {
    if (items_.erase(id) != 0) std::erase(order_, id);
}

// The end of order_ is the top, since overlapping scans it in reverse. With above at 0 the item
// goes to the very top. An unknown above, or above equal to id, leaves the order unchanged.
void MemoryCanvasBackend::raise(int id, int above) {
    if (!items_.contains(id)) return;
    if (above == 0) {
        place(order_, id, order_.size());
    } else if (items_.contains(above) && above != id) {
        place(order_, id, indexOf(order_, above) + 1);
    }
}

// With below at 0 the item goes to the bottom. Otherwise it takes below's slot, which pushes below
// up by one: [1,2,3] with lower(3, 1) becomes [3,1,2].
void MemoryCanvasBackend::lower(int id, int below) {
    if (!items_.contains(id)) return;
    if (below == 0) {
        place(order_, id, 0);
    } else if (items_.contains(below) && below != id) {
        place(order_, id, indexOf(order_, below));
    }
}

// Members come back in stacking order, bottom first. The at() call relies on every id in order_
// having an entry in items_, which create and remove maintain.
std::vector<int> MemoryCanvasBackend::tagMembers(const std::string& tag) const {
    std::vector<int> members;
    for (const int id : order_) {
        const auto& tags = items_.at(id).groups;
        if (std::find(tags.begin(), tags.end(), tag) != tags.end()) members.push_back(id);
    }
    return members;
}

// tagMembers returns a copy, so reordering order_ inside the loop is harmless. Moving the members
// to the top bottom-first keeps their order among themselves.
void MemoryCanvasBackend::raiseTag(const std::string& tag) {
    for (const int id : tagMembers(tag)) place(order_, id, order_.size());
}

// The counter rises only for existing items. Every (x, y) pair is shifted, and an odd trailing
// coordinate is left alone.
void MemoryCanvasBackend::move(int id, int dx, int dy) {
    const auto it = items_.find(id);
    if (it == items_.end()) return;
    ++moves_;
    auto& c = it->second.coords;
    for (std::size_t i = 0; i + 1 < c.size(); i += 2) {
        c[i] += dx;
        c[i + 1] += dy;
    }
}

std::vector<int> MemoryCanvasBackend::coords(int id) const {
    const auto* i = item(id);
    return i ? i->coords : std::vector<int>{};
}

void MemoryCanvasBackend::setCoords(int id, const std::vector<int>& coords) {
    if (const auto it = items_.find(id); it != items_.end()) it->second.coords = coords;
}

void MemoryCanvasBackend::setImage(int id, const ImageRef& image) {
    if (const auto it = items_.find(id); it != items_.end()) it->second.image = image;
}

void MemoryCanvasBackend::setText(int id, const std::string& text) {
    if (const auto it = items_.find(id); it != items_.end()) it->second.text = text;
}

void MemoryCanvasBackend::setFill(int id, const std::string& color) {
    if (const auto it = items_.find(id); it != items_.end()) it->second.fill = color;
}

std::string MemoryCanvasBackend::fill(int id) const {
    const auto* i = item(id);
    return i ? i->fill : std::string();
}

void MemoryCanvasBackend::setHidden(int id, bool hidden) {
    if (const auto it = items_.find(id); it != items_.end()) it->second.hidden = hidden;
}

void MemoryCanvasBackend::addTag(int id, const std::string& tag) {
    const auto it = items_.find(id);
    if (it == items_.end()) return;
    auto& tags = it->second.groups;
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
}

void MemoryCanvasBackend::dropTag(int id, const std::string& tag) {
    if (const auto it = items_.find(id); it != items_.end()) std::erase(it->second.groups, tag);
}

void MemoryCanvasBackend::dropTagAll(const std::string& tag) {
    for (auto& [id, i] : items_) std::erase(i.groups, tag);
}

const MemoryCanvasBackend::Item* MemoryCanvasBackend::item(int id) const {
    const auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
}

// Estimates 7/12 of the font size per character, at least 1 pixel, with size 12 when no font is
// given. The absolute value makes negative sizes count the same as positive ones. Characters are
// counted by skipping UTF-8 continuation bytes. Example: size 12 gives 7 pixels each, so "Score"
// measures 35.
int MemoryCanvasBackend::textWidth(const std::string& text, const std::optional<Font>& font) const {
    const int size = font ? std::abs(font->size) : 12;
    const int per_char = std::max(1, size * 7 / 12);
    const auto chars = std::count_if(text.begin(), text.end(), [](char ch) { return (ch & 0xC0) != 0x80; });
    return static_cast<int>(chars) * per_char;
}

// Boxes are half-open, with the right and bottom edges excluded. Rectangles and lines add 1 so
// that their corner points are inside, and lines are padded by half their width. Example: a line
// from (10,10) to (20,10) with width 4 gives [8,8,23,13]. Text is 1.5 times the font size high per
// line, so two lines at size 12 are 36 high. Items with too few coordinates get no box and are
// never hit.
std::optional<std::array<int, 4>> MemoryCanvasBackend::bbox(const Item& item) const {
    const auto& c = item.coords;
    switch (item.kind) {
        case ItemKind::Image: {
            if (!item.image || c.size() < 2) return std::nullopt;
            const int w = item.image->width();
            const int h = item.image->height();
            const Point o = anchorOffset(item.anchor, w, h);
            return std::array<int, 4>{c[0] + o.x, c[1] + o.y, c[0] + o.x + w, c[1] + o.y + h};
        }
        case ItemKind::Rectangle:
        case ItemKind::Line: {
            if (c.size() < 4) return std::nullopt;
            const int pad = item.kind == ItemKind::Line ? item.width / 2 : 0;
            return std::array<int, 4>{std::min(c[0], c[2]) - pad, std::min(c[1], c[3]) - pad,
                                      std::max(c[0], c[2]) + pad + 1, std::max(c[1], c[3]) + pad + 1};
        }
        case ItemKind::Text:
        case ItemKind::Note: {
            if (c.size() < 2) return std::nullopt;
            const int lines = 1 + static_cast<int>(std::count(item.text.begin(), item.text.end(), '\n'));
            const int w = textWidth(item.text, item.font);
            const int h = lines * (item.font ? std::abs(item.font->size) : 12) * 3 / 2;
            const Point o = anchorOffset(item.anchor, w, h);
            return std::array<int, 4>{c[0] + o.x, c[1] + o.y, c[0] + o.x + w, c[1] + o.y + h};
        }
    }
    return std::nullopt;
}

// Hits come back topmost first; hidden items are skipped.
std::vector<int> MemoryCanvasBackend::overlapping(int x, int y) const {
    std::vector<int> hits;
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const Item& i = items_.at(*it);
        if (i.hidden) continue;
        const auto box = bbox(i);
        if (box && (*box)[0] <= x && x < (*box)[2] && (*box)[1] <= y && y < (*box)[3]) hits.push_back(*it);
    }
    return hits;
}

// With add false, earlier handlers for the same pattern on this tag are dropped first; with add
// true the new handler joins them and runs after them.
void MemoryCanvasBackend::bindTag(const std::string& tag, const EventPattern& pattern, EventHandler handler,
                                  bool add) {
    auto& list = tag_bindings_[tag];
    if (!add) std::erase_if(list, [&](const auto& b) { return b.first == pattern; });
    list.emplace_back(pattern, std::move(handler));
}

void MemoryCanvasBackend::bindWidget(const EventPattern& pattern, EventHandler handler, bool add) {
    if (!add) std::erase_if(widget_bindings_, [&](const auto& b) { return b.first == pattern; });
    widget_bindings_.emplace_back(pattern, std::move(handler));
}

// Iterates over a copy so a handler that binds or unbinds cannot invalidate the loop. It stops at
// the first handler returning EVENT_HANDLED and reports whether that happened.
bool MemoryCanvasBackend::run(const Handlers& handlers, const EventPattern& pattern, const Event& event) {
    const Handlers copy = handlers;  // handlers may bind and unbind
    for (const auto& [bound, h] : copy)
        if (bound == pattern && h(event) == EVENT_HANDLED) return true;
    return false;
}

// Only the topmost hit's tags are tried, in the order the tags were added. They are copied because
// a handler may change them. The widget's own bindings run whether or not a tag handler stopped
// the event.
void MemoryCanvasBackend::dispatch(const EventPattern& pattern, int x, int y, const Event& event) {
    const auto hits = overlapping(x, y);
    if (!hits.empty()) {
        const auto tags = items_.at(hits.front()).groups;
        for (const auto& tag : tags) {
            const auto it = tag_bindings_.find(tag);
            if (it != tag_bindings_.end() && run(it->second, pattern, event)) break;
        }
    }
    run(widget_bindings_, pattern, event);
}

// Fires one tag's bindings directly, with no hit test. An unbound tag does nothing.
void MemoryCanvasBackend::dispatchToTag(const std::string& tag, const EventPattern& pattern, const Event& event) {
    if (const auto it = tag_bindings_.find(tag); it != tag_bindings_.end()) run(it->second, pattern, event);
}

void MemoryCanvasBackend::dispatchToWidget(const EventPattern& pattern, const Event& event) {
    run(widget_bindings_, pattern, event);
}

}  // namespace tavro
