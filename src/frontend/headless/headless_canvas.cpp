// The headless table canvas: items, stacking rules, hit tests and bindings.
#include "frontend/headless/headless_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/acard.h"

namespace tavro {

struct HeadlessCanvas::Core {
    HeadlessCanvas* canvas;
};

// What every handle shares: the canvas (while it lives) and the item id.
class HeadlessCanvas::HandleBase {
public:
    HandleBase(const std::shared_ptr<Core>& core, int id) : core_(core), id_(id) {}
    virtual ~HandleBase() = default;
    HeadlessCanvas* canvas() const {
        const auto core = core_.lock();
        return core ? core->canvas : nullptr;
    }
    int id() const { return id_; }

private:
    std::weak_ptr<Core> core_;
    int id_;
};

template <class Base>
class HeadlessCanvas::Handle : public Base, public HandleBase {
public:
    using HandleBase::HandleBase;
    ~Handle() override {
        if (auto* c = canvas()) c->removeItem(id());
    }
    void move(int dx, int dy) override {
        if (auto* c = canvas()) c->moveItem(id(), dx, dy);
    }
    void tkraise(const CanvasItem* above = nullptr) override {
        auto* c = canvas();
        if (c == nullptr) return;
        if (above == nullptr) {
            c->raiseAbove(id(), 0);
        } else if (const int ref = c->idOf(*above); ref != 0) {
            c->raiseAbove(id(), ref);
        }
    }
    void lower(const CanvasItem* below = nullptr) override {
        auto* c = canvas();
        if (c == nullptr) return;
        if (below == nullptr) {
            c->lowerBelow(id(), 0);
        } else if (const int ref = c->idOf(*below); ref != 0) {
            c->lowerBelow(id(), ref);
        }
    }
    void show() override {
        if (auto* c = canvas()) c->setHidden(id(), false);
    }
    void hide() override {
        if (auto* c = canvas()) c->setHidden(id(), true);
    }
    void addtag(CanvasGroup& group) override;
    void dtag(CanvasGroup& group) override;

protected:
    ItemInfo* record() const {
        auto* c = canvas();
        if (c == nullptr) return nullptr;
        const auto it = c->items_.find(id());
        return it == c->items_.end() ? nullptr : &it->second;
    }
    // Moves the item so that its first point lands on (x, y).
    void placeAt(int x, int y) {
        if (const ItemInfo* r = record(); r != nullptr && r->coords.size() >= 2)
            canvas()->moveItem(id(), x - r->coords[0], y - r->coords[1]);
    }
};

class HeadlessCanvas::GroupHandle : public CanvasGroup {
public:
    GroupHandle(const std::shared_ptr<Core>& core, int gid) : core_(core), gid_(gid) {}
    ~GroupHandle() override {
        if (auto* c = canvas()) c->dropGroup(gid_);
    }
    void tkraise() override {
        if (auto* c = canvas()) c->raiseGroup(gid_);
    }
    void bind(const std::string& sequence, EventHandler handler, bool add = false) override {
        auto* c = canvas();
        if (c == nullptr) return;
        auto& list = c->group_bindings_[gid_];
        if (!add) std::erase_if(list, [&](const auto& b) { return b.first == sequence; });
        list.emplace_back(sequence, std::move(handler));
    }
    void unbind_destroy() override {
        if (auto* c = canvas()) c->group_bindings_[gid_].clear();
    }
    HeadlessCanvas* canvas() const {
        const auto core = core_.lock();
        return core ? core->canvas : nullptr;
    }
    int gid() const { return gid_; }

private:
    std::weak_ptr<Core> core_;
    int gid_;
};

template <class Base>
void HeadlessCanvas::Handle<Base>::addtag(CanvasGroup& group) {
    auto* c = canvas();
    if (const auto* g = dynamic_cast<const GroupHandle*>(&group); c != nullptr && g != nullptr)
        c->addTag(id(), g->gid());
}

template <class Base>
void HeadlessCanvas::Handle<Base>::dtag(CanvasGroup& group) {
    auto* c = canvas();
    if (const auto* g = dynamic_cast<const GroupHandle*>(&group); c != nullptr && g != nullptr)
        c->dropTag(id(), g->gid());
}

class HeadlessCanvas::ImageHandle : public Handle<CanvasImage> {
public:
    using Handle::Handle;
    void moveTo(int x, int y) override { placeAt(x, y); }
    void config(ImageRef image) override {
        if (ItemInfo* r = record()) r->image = std::move(image);
    }
};

class HeadlessCanvas::RectangleHandle : public Handle<CanvasRectangle> {
public:
    using Handle::Handle;
    std::array<int, 4> coords() const override {
        const ItemInfo* r = record();
        if (r == nullptr || r->coords.size() < 4) return {0, 0, 0, 0};
        return {r->coords[0], r->coords[1], r->coords[2], r->coords[3]};
    }
    void coords(const std::array<int, 4>& corners) override {
        if (ItemInfo* r = record()) r->coords.assign(corners.begin(), corners.end());
    }
};

class HeadlessCanvas::TextHandle : public Handle<CanvasText> {
public:
    using Handle::Handle;
    void moveTo(int x, int y) override { placeAt(x, y); }
    void config(const std::string& text) override {
        if (ItemInfo* r = record()) r->text = text;
    }
};

namespace {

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

void moveBefore(std::vector<int>& order, int id, std::size_t pos) {
    const auto it = std::find(order.begin(), order.end(), id);
    if (it == order.end()) return;
    const auto from = static_cast<std::size_t>(it - order.begin());
    order.erase(it);
    if (from < pos) --pos;
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(std::min(pos, order.size())), id);
}

std::size_t indexOf(const std::vector<int>& order, int id) {
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), id) - order.begin());
}

}  // namespace

HeadlessCanvas::HeadlessCanvas() : core_(std::make_shared<Core>(Core{this})) {}

HeadlessCanvas::~HeadlessCanvas() = default;

void HeadlessCanvas::setInitialSize(int width, int height, bool margins, bool scrollregion) {
    if (preview != 0) {
        config_size(width, height);
        scrollregion_ = {0, 0, width, height};
        return;
    }
    const int dx = xmargin;
    const int dy = ymargin;
    if (margins)
        config_size(width + 2 * dx, height + 2 * dy);
    else
        config_size(width, height);
    if (scrollregion)
        scrollregion_ = {-dx, -dy, width + dx, height + dy};
    else
        scrollregion_ = {-dx, -dy, dx, dy};
}

void HeadlessCanvas::config_size(int width, int height) {
    width_ = width;
    height_ = height;
}

int HeadlessCanvas::winfo_width() const { return window_width_ > 0 ? window_width_ : width_; }
int HeadlessCanvas::winfo_height() const { return window_height_ > 0 ? window_height_ : height_; }

int HeadlessCanvas::newItem(ItemInfo info, CanvasGroup* group, bool registered) {
    const int id = next_id_++;
    info.id = id;
    info.top = !registered;
    items_.emplace(id, std::move(info));
    order_.push_back(id);
    // A new item goes directly below the top image.
    if (registered && top_item_ != 0) moveBefore(order_, id, indexOf(order_, top_item_));
    if (const auto* g = dynamic_cast<const GroupHandle*>(group)) addTag(id, g->gid());
    return id;
}

void HeadlessCanvas::removeItem(int id) {
    if (items_.erase(id) == 0) return;
    std::erase(order_, id);
    if (top_item_ == id) top_item_ = 0;
}

void HeadlessCanvas::raiseAbove(int id, int above) {
    if (!items_.contains(id)) return;
    if (above != 0) {
        if (!items_.contains(above) || above == id) return;
        moveBefore(order_, id, indexOf(order_, above) + 1);
    } else if (top_item_ != 0 && top_item_ != id) {
        moveBefore(order_, id, indexOf(order_, top_item_));
    } else {
        moveBefore(order_, id, order_.size());
    }
}

void HeadlessCanvas::lowerBelow(int id, int below) {
    if (!items_.contains(id)) return;
    if (below != 0) {
        if (!items_.contains(below) || below == id) return;
        moveBefore(order_, id, indexOf(order_, below));
    } else {
        moveBefore(order_, id, 0);
    }
}

void HeadlessCanvas::placeOnTop(int id) {
    if (items_.contains(id)) moveBefore(order_, id, order_.size());
}

void HeadlessCanvas::moveItem(int id, int dx, int dy) {
    const auto it = items_.find(id);
    if (it == items_.end()) return;
    ++moves_;
    auto& c = it->second.coords;
    for (std::size_t i = 0; i + 1 < c.size(); i += 2) {
        c[i] += dx;
        c[i + 1] += dy;
    }
}

void HeadlessCanvas::setHidden(int id, bool hidden) {
    if (const auto it = items_.find(id); it != items_.end()) it->second.hidden = hidden;
}

void HeadlessCanvas::addTag(int id, int group) {
    const auto it = items_.find(id);
    if (it == items_.end() || !group_bindings_.contains(group)) return;
    auto& groups = it->second.groups;
    if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
}

void HeadlessCanvas::dropTag(int id, int group) {
    if (const auto it = items_.find(id); it != items_.end()) std::erase(it->second.groups, group);
}

void HeadlessCanvas::raiseGroup(int group) {
    std::vector<int> members;
    for (const int id : order_) {
        const auto& groups = items_.at(id).groups;
        if (std::find(groups.begin(), groups.end(), group) != groups.end()) members.push_back(id);
    }
    for (const int id : members) placeOnTop(id);
}

void HeadlessCanvas::dropGroup(int group) {
    group_bindings_.erase(group);
    for (auto& [id, item] : items_) std::erase(item.groups, group);
}

std::unique_ptr<CanvasGroup> HeadlessCanvas::createGroup() {
    const int gid = next_group_++;
    group_bindings_[gid];
    return std::make_unique<GroupHandle>(core_, gid);
}

std::unique_ptr<CanvasImage> HeadlessCanvas::createImage(int x, int y, ImageRef image, Anchor anchor,
                                                         CanvasGroup* group, const std::string& type) {
    ItemInfo info;
    info.kind = Kind::Image;
    info.coords = {x, y};
    info.image = std::move(image);
    info.anchor = anchor;
    info.type = type;
    auto handle = std::make_unique<ImageHandle>(core_, newItem(std::move(info), group));
    handle->init_coord = {x, y};
    return handle;
}

std::unique_ptr<CanvasRectangle> HeadlessCanvas::createRectangle(int x1, int y1, int x2, int y2,
                                                                 const RectangleStyle& style, CanvasGroup* group) {
    ItemInfo info;
    info.kind = Kind::Rectangle;
    info.coords = {x1, y1, x2, y2};
    info.width = style.width;
    info.fill = style.fill;
    info.outline = style.outline;
    return std::make_unique<RectangleHandle>(core_, newItem(std::move(info), group));
}

std::unique_ptr<CanvasLine> HeadlessCanvas::createLine(int x1, int y1, int x2, int y2, const LineStyle& style) {
    ItemInfo info;
    info.kind = Kind::Line;
    info.coords = {x1, y1, x2, y2};
    info.width = style.width;
    info.fill = style.fill;
    info.arrow_last = style.arrow_last;
    return std::make_unique<Handle<CanvasLine>>(core_, newItem(std::move(info), nullptr));
}

std::unique_ptr<CanvasText> HeadlessCanvas::createText(int x, int y, const TextStyle& style, CanvasGroup* group) {
    const int level = style.preview >= 0 ? style.preview : preview;
    if (level > 1) return nullptr;
    ItemInfo info;
    info.kind = Kind::Text;
    info.coords = {x, y};
    info.anchor = style.anchor;
    info.text = style.text;
    info.font = style.font;
    info.fill = style.fill.empty() ? "#000000" : style.fill;
    auto handle = std::make_unique<TextHandle>(core_, newItem(std::move(info), group));
    handle->init_coord = {x, y};
    return handle;
}

std::unique_ptr<CanvasItem> HeadlessCanvas::createStackDesc(int x, int y, const std::string& text) {
    if (text.empty()) return nullptr;
    ItemInfo info;
    info.kind = Kind::Note;
    info.coords = {x, y};
    info.anchor = ANCHOR_N;
    info.text = text;
    return std::make_unique<Handle<CanvasItem>>(core_, newItem(std::move(info), nullptr));
}

void HeadlessCanvas::tkraise(CanvasItem& item) { placeOnTop(idOf(item)); }

void HeadlessCanvas::setTopImage(ImageRef image) {
    if (top_item_ != 0) removeItem(top_item_);
    if (!image) return;
    const int x = (winfo_width() - image->width()) / 2 - xmargin + static_cast<int>(xview_ * width_);
    const int y = (winfo_height() - image->height()) / 2 - ymargin + static_cast<int>(yview_ * height_);
    ItemInfo info;
    info.kind = Kind::Image;
    info.coords = {x, y};
    info.image = std::move(image);
    top_item_ = newItem(std::move(info), nullptr, false);
}

ImageRef HeadlessCanvas::topImage() const {
    return top_item_ != 0 ? items_.at(top_item_).image : nullptr;
}

void HeadlessCanvas::hideAllItems() {
    for (auto& [id, item] : items_)
        if (!item.top) item.hidden = true;
}

void HeadlessCanvas::showAllItems() {
    for (auto& [id, item] : items_)
        if (!item.top) item.hidden = false;
}

void HeadlessCanvas::deleteAllItems() {
    std::vector<int> doomed;
    for (const auto& [id, item] : items_)
        if (!item.top) doomed.push_back(id);
    for (const int id : doomed) removeItem(id);
}

Point HeadlessCanvas::toCanvas(int wx, int wy) const {
    const int ox = preview != 0 ? 0 : -xmargin;
    const int oy = preview != 0 ? 0 : -ymargin;
    return {wx + ox + static_cast<int>(xview_ * width_), wy + oy + static_cast<int>(yview_ * height_)};
}

int HeadlessCanvas::findCard(std::span<AbstractCard* const> cards, const Event& event) const {
    const Point p = toCanvas(event.x, event.y);
    for (const int id : itemsAt(p.x, p.y)) {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (cards[i] != nullptr && cards[i]->item && idOf(*cards[i]->item) == id) return static_cast<int>(i);
        }
    }
    return -1;
}

int HeadlessCanvas::textWidth(const std::string& text, const std::optional<Font>& font) const {
    const int size = font ? std::abs(font->size) : 12;
    const int per_char = std::max(1, size * 7 / 12);
    const auto chars = std::count_if(text.begin(), text.end(), [](char ch) { return (ch & 0xC0) != 0x80; });
    return static_cast<int>(chars) * per_char;
}

std::optional<std::array<int, 4>> HeadlessCanvas::bbox(const ItemInfo& item) const {
    const auto& c = item.coords;
    switch (item.kind) {
        case Kind::Image: {
            if (!item.image || c.size() < 2) return std::nullopt;
            const int w = item.image->width();
            const int h = item.image->height();
            const Point o = anchorOffset(item.anchor, w, h);
            return std::array<int, 4>{c[0] + o.x, c[1] + o.y, c[0] + o.x + w, c[1] + o.y + h};
        }
        case Kind::Rectangle:
        case Kind::Line: {
            if (c.size() < 4) return std::nullopt;
            const int pad = item.kind == Kind::Line ? item.width / 2 : 0;
            return std::array<int, 4>{std::min(c[0], c[2]) - pad, std::min(c[1], c[3]) - pad,
                                      std::max(c[0], c[2]) + pad + 1, std::max(c[1], c[3]) + pad + 1};
        }
        case Kind::Text:
        case Kind::Note: {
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

std::vector<int> HeadlessCanvas::itemsAt(int x, int y) const {
    std::vector<int> hits;
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const ItemInfo& item = items_.at(*it);
        if (item.hidden) continue;
        const auto box = bbox(item);
        if (box && (*box)[0] <= x && x < (*box)[2] && (*box)[1] <= y && y < (*box)[3]) hits.push_back(*it);
    }
    return hits;
}

int HeadlessCanvas::itemAt(int x, int y) const {
    const auto hits = itemsAt(x, y);
    return hits.empty() ? 0 : hits.front();
}

int HeadlessCanvas::idOf(const CanvasItem& item) const {
    const auto* h = dynamic_cast<const HandleBase*>(&item);
    if (h == nullptr || h->canvas() != this || !items_.contains(h->id())) return 0;
    return h->id();
}

const HeadlessCanvas::ItemInfo* HeadlessCanvas::info(int id) const {
    const auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
}

std::size_t HeadlessCanvas::itemCount() const {
    return static_cast<std::size_t>(
        std::count_if(items_.begin(), items_.end(), [](const auto& kv) { return !kv.second.top; }));
}

bool HeadlessCanvas::isAbove(const CanvasItem& a, const CanvasItem& b) const {
    const int ia = idOf(a);
    const int ib = idOf(b);
    return ia != 0 && ib != 0 && indexOf(order_, ia) > indexOf(order_, ib);
}

std::vector<int> HeadlessCanvas::groupMembers(const CanvasGroup& group) const {
    std::vector<int> members;
    const auto* g = dynamic_cast<const GroupHandle*>(&group);
    if (g == nullptr) return members;
    for (const int id : order_) {
        const auto& groups = items_.at(id).groups;
        if (std::find(groups.begin(), groups.end(), g->gid()) != groups.end()) members.push_back(id);
    }
    return members;
}

void HeadlessCanvas::bind(const std::string& sequence, EventHandler handler, bool add) {
    if (!add) std::erase_if(widget_bindings_, [&](const auto& b) { return b.first == sequence; });
    widget_bindings_.emplace_back(sequence, std::move(handler));
}

void HeadlessCanvas::runBindings(std::vector<std::pair<std::string, EventHandler>> bindings,
                                 const std::string& sequence, const Event& event, bool& handled) {
    for (const auto& [seq, handler] : bindings) {
        if (seq != sequence) continue;
        if (handler(event) == EVENT_HANDLED) {
            handled = true;
            return;
        }
    }
}

void HeadlessCanvas::dispatch(const std::string& sequence, const Event& event) {
    const Point p = toCanvas(event.x, event.y);
    if (const int id = itemAt(p.x, p.y); id != 0) {
        const std::vector<int> groups = items_.at(id).groups;  // handlers may change the tags
        bool handled = false;
        for (const int g : groups) {
            const auto it = group_bindings_.find(g);
            if (it == group_bindings_.end()) continue;
            runBindings(it->second, sequence, event, handled);
            if (handled) break;
        }
    }
    bool handled = false;
    runBindings(widget_bindings_, sequence, event, handled);
}

void HeadlessCanvas::dispatchToGroup(const CanvasGroup& group, const std::string& sequence, const Event& event) {
    const auto* g = dynamic_cast<const GroupHandle*>(&group);
    if (g == nullptr) return;
    const auto it = group_bindings_.find(g->gid());
    if (it == group_bindings_.end()) return;
    bool handled = false;
    runBindings(it->second, sequence, event, handled);
}

void HeadlessCanvas::resizeWindow(int width, int height) {
    window_width_ = width;
    window_height_ = height;
    bool handled = false;
    runBindings(widget_bindings_, "<Configure>", Event{}, handled);
}

void HeadlessCanvas::setMapped(bool mapped) {
    const bool was = mapped_;
    mapped_ = mapped;
    if (was && !mapped) {
        bool handled = false;
        runBindings(widget_bindings_, "<Unmap>", Event{}, handled);
    }
}

}  // namespace tavro
