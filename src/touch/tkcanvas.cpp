// The touch table and the facade's canvas over it.
#include "touch/tkcanvas.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "app/app.h"
#include "app/pictureimage.h"
#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "touch/ltask.h"

namespace tavro::touch {

using touchkit::Box;
using touchkit::Vec;

// ---- Groups ----

TouchGroup::~TouchGroup() {
    // Items that still carry the tag forget it.
    LCanvas* c = canvas_;
    // Items may outlive the group, so clearing their tag stops them from pointing at a freed
    // group.
    if (c == nullptr) return;
    for (LItem* i : c->items())
        if (i->group == this) i->group = nullptr;
}

void TouchGroup::tkraise() {
    if (canvas_ == nullptr) return;
    // While cards fly the stack's pictures are still on their way: the
    // raise waits for the last slide to end.
    if (LAnimationManager().checkRunning()) {
        // The weak pointer lets the deferred raise notice that the group was destroyed while the
        // slides ran, and then do nothing.
        std::weak_ptr<bool> alive = alive_;
        LAnimationManager().addEndCallback([this, alive] {
            if (!alive.expired()) tkraise();
        });
        return;
    }
    // items() returns a copy in stacking order, so moving items inside the loop is fine. Each
    // member goes to the top in turn, so the group keeps its inner order.
    for (LItem* i : canvas_->items())
        if (i->group == this) canvas_->putOnTop(i);
}

void TouchGroup::bind(const EventPattern& pattern, EventHandler handler, bool add) {
    auto& list = bindings[pattern];
    // Without add, the new handler replaces the ones already bound to the pattern.
    if (!add) list.clear();
    list.push_back(std::move(handler));
}

// Handlers run in binding order until one returns EVENT_HANDLED. The result of the last one run is
// returned, and a pattern with no bindings gives EVENT_PROPAGATE.
int TouchGroup::send(const EventPattern& p, const Event& e) {
    const auto it = bindings.find(p);
    if (it == bindings.end()) return EVENT_PROPAGATE;
    // Copies: a handler may end the game, and with it this group and its bindings.
    const auto handlers = it->second;
    int result = EVENT_PROPAGATE;
    for (const auto& h : handlers) {
        result = h(e);
        if (result == EVENT_HANDLED) break;
    }
    return result;
}

// ---- The table widget ----

LCanvas::LCanvas(Application* a) : LImage(Options{.fit_mode = "tiling", .background = true}), app(a) {
    updateBackground();
}

LCanvas::~LCanvas() = default;

void LCanvas::updateBackground() {
    texture.set(tile);
    // With a tile, the colour is white; without one, the table colour is used.
    color = tile ? touchkit::Color{1, 1, 1, 1} : table_color;
    // With no tile, or a tile that is not stretched, the tile repeats. A stretched tile that keeps
    // its aspect covers the table; one that does not fills it.
    fit_mode.set(!tile || !stretch_tile ? "tiling" : save_aspect_tile ? "cover" : "fill");
}

std::vector<LImageItem*> LCanvas::findImagesByType(const std::string& type) const {
    std::vector<LImageItem*> v;
    for (LItem* i : items())
        if (auto* im = dynamic_cast<LImageItem*>(i); im && im->image_type == type) v.push_back(im);
    return v;
}

double LCanvas::scale() const {
    // Any zero or negative size would divide by zero or flip the table, so the scale falls back to
    // 1.
    if (tableSize.x <= 0 || tableSize.y <= 0 || width() <= 0 || height() <= 0) return 1.0;
    // One factor for both axes, so the table fits without distortion. For example, a table of
    // 800x600 in a widget of 400x600 gives min(0.5, 1) = 0.5.
    return std::min(width() / tableSize.x, height() / tableSize.y);
}

Box LCanvas::coreToWidget(Vec pos, Vec size) const {
    const double s = scale();
    // Core units are scaled and shifted by the widget's origin; widgetToCore below undoes the same
    // steps.
    return {x() + pos.x * s, y() + pos.y * s, size.x * s, size.y * s};
}

Vec LCanvas::widgetToCore(Vec pos) const {
    const double s = scale();
    return {(pos.x - x()) / s, (pos.y - y()) / s};
}

std::shared_ptr<const touchkit::Texture> LCanvas::textureOf(const ImageRef& image) {
    const PictureImage* pi = asPictureImage(image);
    if (pi == nullptr) return nullptr;
    const PictureRef& pic = pi->pictureRef();
    if (!pic) return nullptr;
    // The cache is keyed by the picture's address. It is reused only while the weak reference is
    // alive, so a new picture at a freed address gets a fresh texture.
    auto& slot = textures_[pic.get()];
    if (auto held = slot.first.lock(); held && slot.second) return slot.second;
    // Past 2048 entries, those whose picture is gone are dropped. This can erase the slot just
    // made, which is why the entry is looked up again below.
    if (textures_.size() > 2048)
        std::erase_if(textures_, [](const auto& e) { return e.second.first.expired(); });
    auto& s2 = textures_[pic.get()];
    s2.first = std::static_pointer_cast<const void>(pic);
    s2.second = std::make_shared<touchkit::Texture>(pic->width(), pic->height(), pic->bytes());
    return s2.second;
}

// Only children that are canvas items are returned, in child order, which is the stacking order
// from bottom to top.
std::vector<LItem*> LCanvas::items() const {
    std::vector<LItem*> v;
    for (const auto& c : children())
        if (auto* i = dynamic_cast<LItem*>(c.get())) v.push_back(i);
    return v;
}

void LCanvas::raiseItem(LItem* item, LItem* above) {
    if (item == nullptr || item->parent() != this) return;
    if (above != nullptr && above->parent() == this) {
        // Removing the item shifts the anchor down when the item was below it, so the index lands
        // just above the anchor. For example, with the item at 1 and the anchor at 4, the item
        // moves to 4 and the anchor ends at 3.
        move(item, indexOf(above) + (indexOf(item) < indexOf(above) ? 0 : 1));
        return;
    }
    // Above the topmost item of its own kind: a raised card goes over every
    // picture but stays under the texts, frames and arrows above them.
    const auto& kids = children();
    // The scan runs from the top down and stops at the highest item of the same dynamic type. It
    // skips the item itself and the top image.
    for (int k = static_cast<int>(kids.size()) - 1; k >= 0; --k) {
        Widget* c = kids[k].get();
        if (c == item || c == top_image || typeid(*c) != typeid(*item)) continue;
        move(item, k + (indexOf(item) < k ? 0 : 1));
        return;
    }
    // No item of its kind, so it goes to the top, still under the top image.
    putOnTop(item);
}

void LCanvas::putOnTop(LItem* item) {
    if (item == nullptr || item->parent() != this) return;
    int top = static_cast<int>(children().size()) - 1;
    // Everything stays below the top image, but the top image itself.
    if (top_image != nullptr && top_image != item && top_image->parent() == this)
        top = indexOf(top_image) - (indexOf(item) < indexOf(top_image) ? 1 : 0);
    move(item, top);
}

void LCanvas::lowerItem(LItem* item, LItem* below) {
    if (item == nullptr || item->parent() != this) return;
    if (below != nullptr && below->parent() == this) {
        // The item is placed directly under the anchor, allowing for the shift its own removal
        // causes. Without an anchor it goes to the very bottom.
        move(item, indexOf(below) - (indexOf(item) < indexOf(below) ? 1 : 0));
        return;
    }
    move(item, 0);
}

void LCanvas::relayItems() {
    for (LItem* i : items()) {
        // A sliding picture is placed by its slide.
        if (auto* im = dynamic_cast<LImageItem*>(i); im && im->slide.lock()) continue;
        i->updateCanvas();
    }
    // When the visible part of the table and its frame do not overlap, the whole table box is
    // used.
    if (top_image != nullptr && top_image->image) {
        // Centred over the part of the table in view (a zoomed table overhangs its frame).
        Box v = box();
        if (const Widget* p = parent()) {
            const Box f = p->box();
            const double x0 = std::max(v.x, f.x), y0 = std::max(v.y, f.y);
            const double x1 = std::min(v.x + v.w, f.x + f.w), y1 = std::min(v.y + v.h, f.y + f.h);
            if (x1 > x0 && y1 > y0) v = {x0, y0, x1 - x0, y1 - y0};
        }
        const Vec s{double(top_image->image->width()), double(top_image->image->height())};
        const Vec c = widgetToCore({v.x + v.w / 2, v.y + v.h / 2});
        // The image's pixel size is taken as its size in core units, and its top-left is set half
        // of that size back from the centre.
        top_image->corePos = {c.x - s.x / 2, c.y - s.y / 2};
        top_image->updateCanvas();
    }
}

bool LCanvas::on_touch_down(touchkit::Touch& t) {
    // A touch outside the table is not handled. Items get the first chance, then the table's own
    // callback, if there is one.
    if (!collide_point(t.x, t.y)) return false;
    if (Widget::on_touch_down(t)) return true;
    return on_table_touch ? on_table_touch(t) : false;
}

// ---- Handles ----

namespace {

template <class Base>
class Handle : public Base {
public:
    // Shares the item's alive reference, and every operation checks it for null before touching
    // the item. Destroying the handle destroys its item.
    Handle(std::shared_ptr<LItem*> ref, LCanvas* canvas) : ref_(std::move(ref)), canvas_(canvas) {}
    ~Handle() override {
        if (LItem* i = item()) i->destroy();
    }
    LItem* item() const { return *ref_; }
    void move(int dx, int dy) override {
        if (LItem* i = item()) i->moveCore(dx, dy);
    }
    void tkraise(const CanvasItem* above) override {
        if (LItem* i = item()) i->prnt->raiseItem(i, above ? itemOf(*above) : nullptr);
    }
    void lower(const CanvasItem* below) override {
        if (LItem* i = item()) i->prnt->lowerItem(i, below ? itemOf(*below) : nullptr);
    }
    void show() override {
        if (LItem* i = item()) i->visible = true;
    }
    void hide() override {
        if (LItem* i = item()) i->visible = false;
    }
    void addtag(CanvasGroup& g) override {
        // A group that is not a TouchGroup leaves the item with no group at all.
        if (LItem* i = item()) i->group = dynamic_cast<TouchGroup*>(&g);
    }
    void dtag(CanvasGroup& g) override {
        // The tag is cleared only when the item carries this very group.
        if (LItem* i = item(); i && i->group == &g) i->group = nullptr;
    }
    std::shared_ptr<LItem*> ref_;
    LCanvas* canvas_;
};

class ImageHandle : public Handle<CanvasImage> {
public:
    using Handle::Handle;
    void tkraise(const CanvasItem* above) override {
        if (auto* im = dynamic_cast<LImageItem*>(item())) im->tkraise(above ? itemOf(*above) : nullptr);
    }
    // Set from the anchor the image was made with, so later moves keep the same anchor point.
    std::string anchor = "nw";
    void moveTo(int x, int y) override {
        auto* im = dynamic_cast<LImageItem*>(item());
        if (im == nullptr) return;
        const Vec tl = addAnchorOffset({double(x), double(y)}, im->coreSize, anchor);
        // The anchor point is turned into a top-left corner, and the move goes through moveCore as
        // a relative shift.
        im->moveCore(tl.x - im->corePos.x, tl.y - im->corePos.y);
    }
    void config(ImageRef image) override {
        if (auto* im = dynamic_cast<LImageItem*>(item())) im->setImage(std::move(image));
    }
};

// Lets the item live on for the seconds after its handle goes: hint arrows
// fade out over the first two thirds, highlight frames just stay.
void deferDelete(std::shared_ptr<LItem*>& ref, double seconds, bool fade) {
    LItem* i = *ref;
    touchkit::Loop* loop = touchkit::Loop::current();
    // With no item or no running loop, the handle keeps its reference and destroys the item at
    // once when it goes.
    if (i == nullptr || loop == nullptr) return;
    std::weak_ptr<LItem*> weak = ref;
    if (fade) {
        // For example, seconds of 1.5 give a fade of 1 second, and the item is destroyed at 1.5
        // seconds.
        touchkit::Animation a({std::nullopt, std::nullopt, 0.0}, seconds / 1.5, "in_expo");
        loop->animate(*i, std::move(a));
    }
    // Frames that do not fade are destroyed 0.05 s after the requested time.
    const double delay = fade ? seconds : seconds + 0.05;
    loop->clock.schedule_once(
        [weak] {
            // The timer reaches the item only while the item's own alive reference still exists
            // and still points at it.
            if (auto r = weak.lock(); r && *r) (*r)->destroy();
        },
        delay);
    // The handle no longer frees it: the timer does.
    ref = std::make_shared<LItem*>(nullptr);
}

class RectHandle : public Handle<CanvasRectangle> {
public:
    using Handle::Handle;
    void delete_deferred(double seconds) override { deferDelete(ref_, seconds, false); }
    std::array<int, 4> coords() const override {
        auto* r = dynamic_cast<LRectangle*>(item());
        if (r == nullptr) return {0, 0, 0, 0};
        const auto c = r->corners();
        // The corners are truncated to ints. A missing item gives all zeros.
        return {int(c[0]), int(c[1]), int(c[2]), int(c[3])};
    }
    void coords(const std::array<int, 4>& c) override {
        if (auto* r = dynamic_cast<LRectangle*>(item())) r->setCorners({double(c[0]), double(c[1]), double(c[2]), double(c[3])});
    }
};

class LineHandle : public Handle<CanvasLine> {
public:
    using Handle::Handle;
    void delete_deferred(double seconds) override { deferDelete(ref_, seconds, true); }
};

class TextHandle : public Handle<CanvasText> {
public:
    using Handle::Handle;
    void moveTo(int x, int y) override {
        if (auto* t = dynamic_cast<LText*>(item())) {
            // The point is used as given, with no anchor shift; the text keeps the anchor it was
            // made with.
            t->corePos = {double(x), double(y)};
            t->updateCanvas();
        }
    }
    void config(const std::string& text) override {
        if (auto* t = dynamic_cast<LText*>(item())) t->text.set(text);
    }
};

std::string anchorText(Anchor a) { return std::string(anchorName(a)); }

}  // namespace

LItem* itemOf(const CanvasItem& handle) {
    // Each Handle form is tried in turn, and ImageHandle matches through its base. Any other
    // CanvasItem gives null.
    if (auto* h = dynamic_cast<const Handle<CanvasImage>*>(&handle)) return h->item();
    if (auto* h = dynamic_cast<const Handle<CanvasRectangle>*>(&handle)) return h->item();
    if (auto* h = dynamic_cast<const Handle<CanvasLine>*>(&handle)) return h->item();
    if (auto* h = dynamic_cast<const Handle<CanvasText>*>(&handle)) return h->item();
    return nullptr;
}

// ---- The facade's canvas ----

QelCanvas::~QelCanvas() = default;

void QelCanvas::setInitialSize(int width, int height, bool margins, bool) {
    width_ = width;
    height_ = height;
    // The margins are added on both sides. For example, 600x400 with xmargin 10 and ymargin 20
    // gives a table of 620x440. The minimum of 1 keeps scale() free of zero sizes.
    const int w = width + (margins ? 2 * xmargin : 0), h = height + (margins ? 2 * ymargin : 0);
    w_->tableSize = {double(std::max(1, w)), double(std::max(1, h))};
    w_->relayItems();
}

void QelCanvas::config_size(int width, int height) { setInitialSize(width, height, false); }
int QelCanvas::cget_width() const { return width_; }
int QelCanvas::cget_height() const { return height_; }
// Unlike cget_width, these report the table size including the margins.
int QelCanvas::winfo_width() const { return static_cast<int>(w_->tableSize.x); }
int QelCanvas::winfo_height() const { return static_cast<int>(w_->tableSize.y); }

void QelCanvas::deleteAllItems() {
    // The top image is spared; it belongs to setTopImage. The loop works on a copy, so destroying
    // items during it is fine.
    for (LItem* i : w_->items())
        if (i != w_->top_image) i->destroy();
}

std::unique_ptr<CanvasGroup> QelCanvas::createGroup() { return std::make_unique<TouchGroup>(w_); }

std::unique_ptr<CanvasImage> QelCanvas::createImage(int x, int y, ImageRef image, Anchor anchor, CanvasGroup* group,
                                                    const std::string& type) {
    // An empty type is stored as "undefined", so findImagesByType never matches it on an empty
    // name.
    auto item = std::make_unique<LImageItem>(w_, image, type.empty() ? "undefined" : type);
    if (type == "redeal_image" && w_->app != nullptr && w_->app->images != nullptr) {
        // Drawn with a diagonal of the card's over 1.9, whatever its own size.
        const double m = cardmagnif(w_, item->coreSize) / 1.9;
        item->coreSize = {item->coreSize.x * m, item->coreSize.y * m};
    }
    const std::string a = anchorText(anchor);
    item->corePos = addAnchorOffset({double(x), double(y)}, item->coreSize, a);
    item->group = dynamic_cast<TouchGroup*>(group);
    LImageItem* raw = item.get();
    w_->add(std::move(item));
    // A new item goes to the top, but still under the top image.
    w_->putOnTop(raw);
    raw->updateCanvas();
    auto h = std::make_unique<ImageHandle>(raw->alive, w_);
    h->anchor = a;
    // The point the image was made at, before the anchor shift.
    h->init_coord = {x, y};
    return h;
}

std::unique_ptr<CanvasRectangle> QelCanvas::createRectangle(int x1, int y1, int x2, int y2, const RectangleStyle& s,
                                                            CanvasGroup* group) {
    auto item = std::make_unique<LRectangle>(w_, std::array<double, 4>{double(x1), double(y1), double(x2), double(y2)},
                                             double(s.width), s.outline, s.fill, dynamic_cast<TouchGroup*>(group));
    LRectangle* raw = item.get();
    w_->add(std::move(item));
    w_->putOnTop(raw);
    raw->updateCanvas();
    return std::make_unique<RectHandle>(raw->alive, w_);
}

std::unique_ptr<CanvasLine> QelCanvas::createLine(int x1, int y1, int x2, int y2, const LineStyle& s) {
    std::vector<double> shape(s.arrowshape.begin(), s.arrowshape.end());
    // With no fill in the style, the line gets a fixed default colour.
    auto item = std::make_unique<LLine>(w_, std::vector<double>{double(x1), double(y1), double(x2), double(y2)},
                                        double(s.width), s.fill.empty() ? "#ee3344" : s.fill,
                                        s.arrow_last ? "last" : "none", shape);
    LLine* raw = item.get();
    w_->add(std::move(item));
    w_->putOnTop(raw);
    raw->updateCanvas();
    return std::make_unique<LineHandle>(raw->alive, w_);
}

std::unique_ptr<CanvasText> QelCanvas::createText(int x, int y, const TextStyle& style, CanvasGroup*) {
    // A preview level in the style overrides the canvas's own. Any level above 1 makes no text,
    // and callers receive null.
    const int level = style.preview >= 0 ? style.preview : preview;
    if (level > 1) return nullptr;
    // The font size is taken without its sign. It is 18 when there is no font or the size is zero.
    const double size = style.font ? std::abs(double(style.font->size)) : 18.0;
    auto item = std::make_unique<LText>(w_, x, y, style.text, size > 0 ? size : 18.0, anchorText(style.anchor));
    LText* raw = item.get();
    w_->add(std::move(item));
    w_->putOnTop(raw);
    raw->updateCanvas();
    auto h = std::make_unique<TextHandle>(raw->alive, w_);
    h->init_coord = {x, y};
    return h;
}

void QelCanvas::tkraise(CanvasItem& item) {
    // Above everything, the top image too.
    if (LItem* i = itemOf(item); i && i->parent() == w_) w_->move(i, static_cast<int>(w_->children().size()) - 1);
}

void QelCanvas::setTopImage(ImageRef image) {
    // Resetting the old handle destroys the old top item before the pointer is cleared. A null
    // image leaves the canvas without a top image.
    top_.reset();
    w_->top_image = nullptr;
    if (!image) return;
    auto h = createImage(0, 0, image, ANCHOR_NW, nullptr, "top_image");
    auto* im = dynamic_cast<LImageItem*>(itemOf(*h));
    w_->top_image = im;
    top_ = std::move(h);
    // Relaying centres the new top image over the visible table.
    w_->relayItems();
}

void QelCanvas::hideAllItems() {
    // The top image stays visible; showAllItems shows every item, that image included.
    for (LItem* i : w_->items())
        if (i != w_->top_image) i->visible = false;
}

void QelCanvas::showAllItems() {
    for (LItem* i : w_->items()) i->visible = true;
}

int QelCanvas::findCard(std::span<AbstractCard* const> cards, const Event& event) const {
    const auto items = w_->items();
    // Items are checked from the topmost down, in core coordinates, with the right and bottom
    // edges excluded. A visible item that is not one of the cards does not stop the scan, so a
    // text over a card still lets the card be found.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        LItem* i = *it;
        if (!i->visible) continue;
        const bool inside = event.x >= i->corePos.x && event.x < i->corePos.x + i->coreSize.x &&
                            event.y >= i->corePos.y && event.y < i->corePos.y + i->coreSize.y;
        if (!inside) continue;
        for (std::size_t k = 0; k < cards.size(); ++k)
            if (cards[k] && cards[k]->item && itemOf(*cards[k]->item) == i) return static_cast<int>(k);
    }
    // No card under the point gives -1.
    return -1;
}

int QelCanvas::textWidth(const std::string& text, const std::optional<Font>& font) const {
    touchkit::Label l(text, font ? std::max(1.0, std::abs(double(font->size))) : 18.0);
    // Markup is off, so brackets in the text are measured as plain characters.
    l.markup = false;
    return static_cast<int>(std::lround(l.textSize().x));
}

void QelCanvas::bind(const EventPattern& pattern, EventHandler handler, bool add) {
    auto& list = bindings_[pattern];
    if (!add) list.clear();
    list.push_back(std::move(handler));
}

bool QelCanvas::setTile(const std::string& color, const std::string& file, bool stretch, bool save_aspect) {
    std::shared_ptr<const touchkit::Texture> pic;
    double lum = 0;
    // An empty file name means a plain colour, with no tile.
    if (!file.empty()) {
        auto t = touchkit::Texture::load(file);
        // A picture that fails to load returns false before any of the table's state is changed.
        if (!t) return false;
        lum = LTextureToLuminance(t->pixels());
        pic = std::move(t);
    }
    w_->table_color = toColor(LColorToWidget(color));
    w_->tile = std::move(pic);
    w_->stretch_tile = stretch;
    w_->save_aspect_tile = save_aspect;
    // A luminance is kept only with a tile; otherwise the text colour is judged from the table
    // colour.
    tile_luminance_ = w_->tile ? std::optional<double>(lum) : std::nullopt;
    w_->updateBackground();
    setTextColor();
    return true;
}

void QelCanvas::setTextColor() {
    const double lum = tile_luminance_ ? *tile_luminance_ : LColorToLuminance(std::array<double, 4>{
                                                                 w_->table_color.r, w_->table_color.g, w_->table_color.b, 1.0});
    // Below 0.4 the table counts as dark. A black table (0) gets white text, and a tile of 0.7
    // gets black text.
    w_->_text_color = lum < 0.4 ? "#ffffff" : "#000000";
}

}  // namespace tavro::touch
