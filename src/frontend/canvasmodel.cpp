// The table canvas's rules over a toolkit backend.
#include "frontend/canvasmodel.h"

#include <algorithm>
#include <cmath>

#include "app/pictureimage.h"
#include "engine/core/acard.h"

namespace tavro {

namespace {

// Rounds the quotient toward negative infinity, where C++ division truncates toward zero:
// floorDiv(-3, 2) gives -3/2 = -1, the remainder -1 is nonzero and the signs differ, so the result
// is -2.
int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Accepts only the "#rrggbb" form, exactly seven characters with six hex digits; "#rgb" or a
// colour name fails, and textColorFor then returns no colour.
bool isHexColor(const std::string& c) {
    if (c.size() != 7 || c[0] != '#') return false;
    return std::all_of(c.begin() + 1, c.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); });
}

}  // namespace

// Ties a handle to its model through a weak pointer to the shared Core plus the backend's item id,
// so a handle that outlives the model or its item turns every operation into a no-op.
class CanvasModel::HandleBase {
public:
    HandleBase(const std::shared_ptr<Core>& core, int id) : core_(core), id_(id) {}
    virtual ~HandleBase() = default;
    // The model while it lives and the item is still registered.
    CanvasModel* live() const {
        const auto core = core_.lock();
        return core && core->model->alive(id_) ? core->model : nullptr;
    }
    // Unlike live(), this still returns the model after the item was deleted; idOf and the group
    // checks use it to compare model identity.
    CanvasModel* model() const {
        const auto core = core_.lock();
        return core ? core->model : nullptr;
    }
    int id() const { return id_; }

private:
    std::weak_ptr<Core> core_;
    int id_;
};

template <class Base>
class CanvasModel::Handle : public Base, public HandleBase {
public:
    using HandleBase::HandleBase;
    // A handle outliving its toolkit widget must not throw on the way out.
    ~Handle() override {
        // deleteItem ignores ids it no longer holds, so a handle whose item already went through
        // deleteAllItems deletes nothing.
        try {
            if (auto* m = live()) m->deleteItem(id());
        } catch (...) {
        }
    }
    void move(int dx, int dy) override {
        if (auto* m = live()) m->backend_->move(id(), dx, dy);
    }
    void tkraise(const CanvasItem* above = nullptr) override {
        auto* m = live();
        if (m == nullptr) return;
        // With no reference, tag_raise keeps the item just below the top image. A reference that
        // is not a live item of this model, or is the item itself, yields id 0 or its own id, and
        // nothing happens.
        if (above == nullptr) {
            m->tag_raise(id());
        } else if (const int ref = m->idOf(*above); ref != 0 && ref != id()) {
            m->tag_raise(id(), ref);
        }
    }
    void lower(const CanvasItem* below = nullptr) override {
        auto* m = live();
        if (m == nullptr) return;
        // With no reference, tag_lower keeps the item just above the last background tile, so it
        // never sinks under the background.
        if (below == nullptr) {
            m->tag_lower(id());
        } else if (const int ref = m->idOf(*below); ref != 0 && ref != id()) {
            m->tag_lower(id(), ref);
        }
    }
    void show() override {
        if (auto* m = live()) m->backend_->setHidden(id(), false);
    }
    void hide() override {
        if (auto* m = live()) m->backend_->setHidden(id(), true);
    }
    void addtag(CanvasGroup& group) override;
    void dtag(CanvasGroup& group) override;
};

// A group is only a backend tag string. Destroying the handle forgets the tag, drops its bindings
// and strips it from every item, while the items themselves stay.
class CanvasModel::GroupHandle : public CanvasGroup {
public:
    GroupHandle(const std::shared_ptr<Core>& core, std::string tag) : core_(core), tag_(std::move(tag)) {}
    ~GroupHandle() override {
        auto* m = model();
        if (m == nullptr) return;
        // The tag is erased from groups_ first, so deleteAllItems no longer unbinds it even if the
        // backend calls below throw.
        m->groups_.erase(tag_);
        try {
            m->backend_->unbindTag(tag_);
            m->backend_->dropTagAll(tag_);
        } catch (...) {
        }
    }
    void tkraise() override {
        if (auto* m = model()) m->backend_->raiseTag(tag_);
    }
    void bind(const EventPattern& pattern, EventHandler handler, bool add = false) override {
        if (auto* m = model()) m->backend_->bindTag(tag_, pattern, std::move(handler), add);
    }
    void unbind_destroy() override {
        if (auto* m = model()) m->backend_->unbindTag(tag_);
    }
    CanvasModel* model() const {
        const auto core = core_.lock();
        return core ? core->model : nullptr;
    }
    const std::string& tag() const { return tag_; }

private:
    std::weak_ptr<Core> core_;
    std::string tag_;
};

template <class Base>
void CanvasModel::Handle<Base>::addtag(CanvasGroup& group) {
    auto* m = live();
    // Tags only with a GroupHandle of this same model; a group of another model or another
    // CanvasGroup type is ignored without error.
    if (const auto* g = dynamic_cast<const GroupHandle*>(&group); m != nullptr && g != nullptr && g->model() == m)
        m->backend_->addTag(id(), g->tag());
}

template <class Base>
void CanvasModel::Handle<Base>::dtag(CanvasGroup& group) {
    auto* m = live();
    if (const auto* g = dynamic_cast<const GroupHandle*>(&group); m != nullptr && g != nullptr && g->model() == m)
        m->backend_->dropTag(id(), g->tag());
}

class CanvasModel::ImageHandle : public Handle<CanvasImage> {
public:
    using Handle::Handle;
    // The backend moves items relatively, so the delta is taken from the current first coordinate
    // pair: an image at (100, 50) moved to (130, 40) moves by (30, -10). With fewer than two
    // coordinates nothing moves.
    void moveTo(int x, int y) override {
        auto* m = live();
        if (m == nullptr) return;
        const auto c = m->backend_->coords(id());
        if (c.size() >= 2) m->backend_->move(id(), x - c[0], y - c[1]);
    }
    void config(ImageRef image) override {
        auto* m = live();
        if (m == nullptr) return;
        m->backend_->setImage(id(), image);
        // The record holds the new image alongside the backend's item; at() cannot miss here
        // because live() confirmed the id.
        m->items_.at(id()).image = std::move(image);
    }
};

class CanvasModel::RectangleHandle : public Handle<CanvasRectangle> {
public:
    using Handle::Handle;
    // Returns all zeros when the item is gone or the backend reports fewer than four values.
    std::array<int, 4> coords() const override {
        auto* m = live();
        if (m == nullptr) return {0, 0, 0, 0};
        const auto c = m->backend_->coords(id());
        if (c.size() < 4) return {0, 0, 0, 0};
        return {c[0], c[1], c[2], c[3]};
    }
    void coords(const std::array<int, 4>& corners) override {
        if (auto* m = live()) m->backend_->setCoords(id(), {corners.begin(), corners.end()});
    }
};

// Keeps its own position in at_ and moves by the difference from it; only moveTo updates at_, not
// the inherited move().
class CanvasModel::TextHandle : public Handle<CanvasText> {
public:
    TextHandle(const std::shared_ptr<Core>& core, int id, Point at) : Handle(core, id), at_(at) {}
    void moveTo(int x, int y) override {
        auto* m = live();
        if (m == nullptr) return;
        m->backend_->move(id(), x - at_.x, y - at_.y);
        at_ = {x, y};
    }
    void config(const std::string& text) override {
        if (auto* m = live()) m->backend_->setText(id(), text);
    }

private:
    Point at_;
};

// Core holds a back-pointer to this model; every handle and group gets only a weak reference to
// it.
CanvasModel::CanvasModel(std::unique_ptr<CanvasBackend> backend, ImageLibrary* imagelib)
    : backend_(std::move(backend)), imagelib_(imagelib), core_(std::make_shared<Core>(Core{this})) {}

// Releasing core_ lets the handles' weak pointers expire, so later handle calls find no model.
CanvasModel::~CanvasModel() = default;

// Previews take the exact size with no margins. Otherwise, with width 800 and xmargin 10, the
// canvas is 820 wide and the scroll region runs from -10 to 810; without scrollregion the region
// spans only -10 to 10.
void CanvasModel::setInitialSize(int width, int height, bool margins, bool scrollregion) {
    if (preview != 0) {
        backend_->configSize(width, height);
        backend_->setScrollRegion({0, 0, width, height});
        return;
    }
    const int dx = xmargin;
    const int dy = ymargin;
    if (margins)
        backend_->configSize(width + 2 * dx, height + 2 * dy);
    else
        backend_->configSize(width, height);
    if (scrollregion)
        backend_->setScrollRegion({-dx, -dy, width + dx, height + dy});
    else
        backend_->setScrollRegion({-dx, -dy, dx, dy});
}

// Lowering below top_ keeps the top image above every new item. The group tag is applied only for
// a group of this model.
int CanvasModel::newItem(const ItemSpec& spec, CanvasGroup* group) {
    const int id = backend_->create(spec);
    items_.emplace(id, Record{spec.kind, spec.image});
    // A new item goes directly below the top image.
    if (top_ != 0) backend_->lower(id, top_);
    if (const auto* g = dynamic_cast<const GroupHandle*>(group); g != nullptr && g->model() == this)
        backend_->addTag(id, g->tag());
    return id;
}

// Unknown ids return early, so repeated deletes are harmless.
void CanvasModel::deleteItem(int id) {
    if (items_.erase(id) == 0) return;
    backend_->remove(id);
}

// Each call takes the next counter value, so tags are not reused within one model.
std::unique_ptr<CanvasGroup> CanvasModel::createGroup() {
    std::string tag = "Group" + std::to_string(next_group_++);
    // A group starts empty whatever carried its tag before.
    backend_->dropTagAll(tag);
    groups_.insert(tag);
    return std::make_unique<GroupHandle>(core_, std::move(tag));
}

std::unique_ptr<CanvasImage> CanvasModel::createImage(int x, int y, ImageRef image, Anchor anchor, CanvasGroup* group,
                                                      const std::string& type) {
    ItemSpec spec;
    spec.kind = ItemKind::Image;
    spec.type = type;
    spec.coords = {x, y};
    spec.image = std::move(image);
    spec.anchor = anchor;
    auto handle = std::make_unique<ImageHandle>(core_, newItem(spec, group));
    handle->init_coord = {x, y};
    return handle;
}

std::unique_ptr<CanvasRectangle> CanvasModel::createRectangle(int x1, int y1, int x2, int y2,
                                                              const RectangleStyle& style, CanvasGroup* group) {
    ItemSpec spec;
    spec.kind = ItemKind::Rectangle;
    spec.coords = {x1, y1, x2, y2};
    spec.width = style.width;
    spec.fill = style.fill;
    spec.outline = style.outline;
    return std::make_unique<RectangleHandle>(core_, newItem(spec, group));
}

std::unique_ptr<CanvasLine> CanvasModel::createLine(int x1, int y1, int x2, int y2, const LineStyle& style) {
    ItemSpec spec;
    spec.kind = ItemKind::Line;
    spec.coords = {x1, y1, x2, y2};
    spec.width = style.width;
    spec.fill = style.fill;
    spec.arrow_last = style.arrow_last;
    spec.arrowshape = style.arrowshape;
    return std::make_unique<Handle<CanvasLine>>(core_, newItem(spec, nullptr));
}

std::unique_ptr<CanvasText> CanvasModel::createText(int x, int y, const TextStyle& style, CanvasGroup* group) {
    // A non-negative preview level in the style overrides the model's; above 1 no item is made and
    // null is returned, so callers must accept null.
    const int level = style.preview >= 0 ? style.preview : preview;
    if (level > 1) return nullptr;
    ItemSpec spec;
    spec.kind = ItemKind::Text;
    spec.coords = {x, y};
    spec.anchor = style.anchor;
    spec.text = style.text;
    spec.font = style.font;
    // An empty fill takes the current text colour, and the id is recorded so that setTextColor can
    // recolour the item later.
    spec.fill = style.fill.empty() ? text_color_ : style.fill;
    const int id = newItem(spec, group);
    text_items_.push_back(id);
    auto handle = std::make_unique<TextHandle>(core_, id, Point{x, y});
    handle->init_coord = {x, y};
    return handle;
}

// Empty text creates nothing and returns null. The note is anchored north at (x, y), joins no
// group and is not in text_items_, so setTextColor leaves it alone.
std::unique_ptr<CanvasItem> CanvasModel::createStackDesc(int x, int y, const std::string& text) {
    if (text.empty()) return nullptr;
    ItemSpec spec;
    spec.kind = ItemKind::Note;
    spec.coords = {x, y};
    spec.anchor = ANCHOR_N;
    spec.text = text;
    return std::make_unique<Handle<CanvasItem>>(core_, newItem(spec, nullptr));
}

// Without a reference, an item other than the top image goes just under it. With no top image, or
// for the top image itself, the raise has no reference.
void CanvasModel::tag_raise(int id, int above) {
    if (above != 0)
        backend_->raise(id, above);
    else if (top_ != 0 && top_ != id)
        backend_->lower(id, top_);
    else
        backend_->raise(id, 0);
}

// Without a reference, an item goes just above the last tile. setBackgroundImage calls this before
// appending each tile, so the first tile is lowered with no reference and each later one stacks
// above the previous.
void CanvasModel::tag_lower(int id, int below) {
    if (below != 0)
        backend_->lower(id, below);
    else if (!tiles_.empty() && tiles_.back() != id)
        backend_->raise(id, tiles_.back());
    else
        backend_->lower(id, 0);
}

// Unlike tag_raise, this ignores the top image and can lift the item above it.
void CanvasModel::tkraise(CanvasItem& item) {
    if (const int id = idOf(item); id != 0) backend_->raise(id, 0);
}

std::optional<std::string> CanvasModel::groupTag(const CanvasGroup& group) const {
    const auto* g = dynamic_cast<const GroupHandle*>(&group);
    if (g == nullptr || g->model() != this) return std::nullopt;
    return g->tag();
}

// Returns 0 for a foreign handle, another model's item or a deleted item; callers treat 0 as "no
// reference".
int CanvasModel::idOf(const CanvasItem& item) const {
    const auto* h = dynamic_cast<const HandleBase*>(&item);
    if (h == nullptr || h->model() != this || !alive(h->id())) return 0;
    return h->id();
}

// Only registered items are hidden or shown; tiles and the top image are not in items_, so the
// background and overlay stay.
void CanvasModel::hideAllItems() {
    for (const auto& [id, r] : items_) backend_->setHidden(id, true);
}

void CanvasModel::showAllItems() {
    for (const auto& [id, r] : items_) backend_->setHidden(id, false);
}

// Moving items_ out first empties the registry before any removal, so handle destructors find
// their ids dead and delete nothing. Groups stay registered but lose their bindings.
void CanvasModel::deleteAllItems() {
    text_items_.clear();
    for (const auto& tag : groups_) backend_->unbindTag(tag);
    const auto doomed = std::move(items_);
    items_.clear();
    for (const auto& [id, r] : doomed) backend_->remove(id);
}

// Maps window coordinates to canvas coordinates: event.x 50, xmargin 10, xview 0.25 and width 800
// give 50 - 10 + 200 = 240. Overlapping ids are tried in the backend's order, and the first
// matching card's index is returned, else -1.
int CanvasModel::findCard(std::span<AbstractCard* const> cards, const Event& event) const {
    const int ox = preview != 0 ? 0 : -xmargin;
    const int oy = preview != 0 ? 0 : -ymargin;
    const Size conf = backend_->configuredSize();
    const int x = event.x + ox + static_cast<int>(backend_->xview() * conf.width);
    const int y = event.y + oy + static_cast<int>(backend_->yview() * conf.height);
    for (const int id : backend_->overlapping(x, y)) {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (cards[i] != nullptr && cards[i]->item && idOf(*cards[i]->item) == id) return static_cast<int>(i);
        }
    }
    return -1;
}

// Any previous top image is removed first; a null image just clears it. With cw 800 and a 300-wide
// image, x = 250 - xmargin plus the scroll offset; a wider image gets a negative offset, which
// floorDiv rounds down.
void CanvasModel::setTopImage(ImageRef image, int cw, int ch) {
    if (top_ != 0) {
        backend_->remove(top_);
        top_ = 0;
        top_image_.reset();
    }
    if (!image) return;
    const Size win = backend_->windowSize();
    if (cw <= 0) cw = win.width;
    if (ch <= 0) ch = win.height;
    const Size conf = backend_->configuredSize();
    const int x = floorDiv(cw - image->width(), 2) - xmargin + static_cast<int>(backend_->xview() * conf.width);
    const int y = floorDiv(ch - image->height(), 2) - ymargin + static_cast<int>(backend_->yview() * conf.height);
    ItemSpec spec;
    spec.kind = ItemKind::Image;
    spec.coords = {x, y};
    spec.image = image;
    top_ = backend_->create(spec);
    backend_->raise(top_, 0);
    top_image_ = std::move(image);
}

// A window size of 1 or less is taken as not yet shown, so the configured size is used; the scroll
// region's extent can only enlarge the result.
Size CanvasModel::coveredArea() const {
    const Size win = backend_->windowSize();
    const Size conf = backend_->configuredSize();
    int w = win.width <= 1 ? conf.width : win.width;
    int h = win.height <= 1 ? conf.height : win.height;
    if (const auto region = backend_->scrollRegion()) {
        w = std::max(w, (*region)[2] - (*region)[0]);
        h = std::max(h, (*region)[3] - (*region)[1]);
    }
    return {w, h};
}

void CanvasModel::clearTiles() {
    for (const int id : tiles_) backend_->remove(id);
    tiles_.clear();
    tile_images_.clear();
}

// A null picture clears the tiles and forgets the background; otherwise the settings are stored
// and the tiles rebuilt at once.
void CanvasModel::setTile(ImageRef picture, bool stretch, bool save_aspect) {
    if (!picture) {
        clearTiles();
        bg_.reset();
        return;
    }
    bg_ = std::move(picture);
    stretch_ = stretch;
    save_aspect_ = save_aspect;
    setBackgroundImage();
}

// Returns false without a picture. Stretching needs an image library; otherwise the picture is
// tiled at its own size.
bool CanvasModel::setBackgroundImage() {
    if (!bg_) return false;
    const Size area = coveredArea();
    const int w = std::max(1, area.width);
    const int h = std::max(1, area.height);
    const bool stretched = stretch_ && imagelib_ != nullptr;
    ImageRef image = bg_;
    if (stretched) {
        if (save_aspect_) {
            // The scale factor a is the smaller ratio, so the resized picture covers the area and
            // is then offset to its centre: a 1600x900 picture over 800x600 gives a = 1.5, W =
            // 1066, H = 600 and x0 = 133.
            const double a = std::min(static_cast<double>(bg_->width()) / w, static_cast<double>(bg_->height()) / h);
            const int W = std::max(1, static_cast<int>(bg_->width() / a));
            const int H = std::max(1, static_cast<int>(bg_->height() / a));
            const ImageRef resized = imagelib_->resized(bg_, W, H, RESAMPLE_BICUBIC);
            const int x0 = std::max(0, (W - w) / 2);
            const int y0 = std::max(0, (H - h) / 2);
            image = copyImage(resized, x0, y0, W - x0, H - y0);
        } else {
            image = imagelib_->resized(bg_, w, h, RESAMPLE_BICUBIC);
        }
    }
    clearTiles();
    const auto lay = [&](int x, int y) {
        ItemSpec spec;
        spec.kind = ItemKind::Image;
        spec.coords = {x, y};
        spec.image = image;
        const int id = backend_->create(spec);
        tag_lower(id);
        tiles_.push_back(id);
    };
    // A stretched picture is one item at the canvas origin, which lies at -xmargin, -ymargin
    // except in previews.
    if (stretched) {
        lay(preview != 0 ? 0 : -xmargin, preview != 0 ? 0 : -ymargin);
    } else {
        const int iw = std::max(1, image->width());
        const int ih = std::max(1, image->height());
        for (int x = -xmargin; x < w; x += iw)
            for (int y = -ymargin; y < h; y += ih) lay(x, y);
    }
    // tile_images_ keeps a reference to the laid image while its tiles stand.
    tile_images_.push_back(std::move(image));
    return true;
}

// Weights the channels by Rec. 709 luminance: "#202020" gives about 0.125, below 0.3, so white
// text; "#808080" gives about 0.5, so black.
std::optional<std::string> CanvasModel::textColorFor(const std::string& background) {
    if (!isHexColor(background)) return std::nullopt;
    const auto component = [&](int i) { return std::stoi(background.substr(1 + 2 * i, 2), nullptr, 16); };
    const double lum = (0.212671 * component(0) + 0.71516 * component(1) + 0.072169 * component(2)) / 255.0;
    return lum < 0.3 ? "#ffffff" : "#000000";
}

// With no colour given, one is derived from the background; an unparsable background leaves the
// colour unchanged. An unchanged colour skips the loop, and only live text items are recoloured.
void CanvasModel::setTextColor(const std::optional<std::string>& color) {
    std::string c;
    if (color) {
        c = *color;
    } else {
        const auto automatic = textColorFor(backend_->background());
        if (!automatic) return;
        c = *automatic;
    }
    if (c == text_color_) return;
    text_color_ = c;
    for (const int id : text_items_)
        if (alive(id)) backend_->setFill(id, c);
}

}  // namespace tavro
