// The GTK table canvas on the GNOME canvas.
#include "tavrogtk/tkcanvas.h"

#include <gtk/gtk.h>
#include <libgnomecanvas/libgnomecanvas.h>

#include <algorithm>
#include <cmath>

#include "app/pictureimage.h"
#include "tavrogtk/tkutil.h"

namespace tavro::gtk {

namespace {

// Every item created here carries its id under this key, so an event from GNOME can be traced back
// to its record.
constexpr const char* ID_KEY = "tavro-item-id";

// Any name not listed falls back to the plain left pointer.
GdkCursorType cursorType(const std::string& name) {
    if (name == "watch") return GDK_WATCH;
    if (name == "hand1") return GDK_HAND1;
    if (name == "hand2") return GDK_HAND2;
    if (name == "sb_down_arrow") return GDK_SB_DOWN_ARROW;
    if (name == "xterm") return GDK_XTERM;
    if (name == "fleur") return GDK_FLEUR;
    return GDK_LEFT_PTR;
}

// A text item's size, for the note's frame.
std::pair<double, double> textSize(GnomeCanvasItem* text) {
    double w = 0;
    double h = 0;
    // Width and height come from the item after its text and font are set, so they match what is
    // drawn.
    g_object_get(text, "text-width", &w, "text-height", &h, nullptr);
    return {w, h};
}

}  // namespace

// ref_sink gives this object its own reference to the canvas, which the destructor releases after
// destroying the widget.
GnomeCanvasBackend::GnomeCanvasBackend() {
    initGtk();
    canvas_ = gnome_canvas_new();
    g_object_ref_sink(canvas_);
    gnome_canvas_set_center_scroll_region(GNOME_CANVAS(canvas_), FALSE);
    gtk_widget_add_events(canvas_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                       GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
    // After the canvas's own handler, which hands the event to the item under the pointer.
    for (const char* signal : {"button-press-event", "button-release-event", "motion-notify-event",
                               "enter-notify-event", "leave-notify-event"})
        g_signal_connect_after(canvas_, signal, G_CALLBACK(&GnomeCanvasBackend::widgetEvent), this);
    // Each allocation also fixes the scroll steps; sizeAllocated reports a resize only when the
    // size has changed.
    g_signal_connect(canvas_, "size-allocate", G_CALLBACK(&GnomeCanvasBackend::sizeAllocated), this);
    // As on other toolkits, showing the canvas tells its size too.
    g_signal_connect_after(canvas_, "map", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                               auto* b = static_cast<GnomeCanvasBackend*>(self);
                               b->configured();
                           }),
                           this);
    // Applies the default background colour held in background_.
    setBackground(background_);
}

// Handlers are disconnected before each item and the canvas are destroyed, so no callback can
// reach this object while it is being torn down; each unref drops the extra reference taken in
// create().
GnomeCanvasBackend::~GnomeCanvasBackend() {
    for (auto& [id, i] : items_) {
        g_signal_handlers_disconnect_by_data(i.item, this);
        gtk_object_destroy(GTK_OBJECT(i.item));
        g_object_unref(i.item);
    }
    g_signal_handlers_disconnect_by_data(canvas_, this);
    gtk_widget_destroy(canvas_);
    g_object_unref(canvas_);
    if (scroller_ != nullptr) g_object_unref(scroller_);
}

// Builds the GNOME item for the spec's kind under the root group and records it. Coordinates the
// spec lacks read as 0, e.g. a rectangle given only {10, 20} spans to (0, 0). The new id goes at
// the end of order_, which lists items bottom to top.
int GnomeCanvasBackend::create(const ItemSpec& spec) {
    GnomeCanvasGroup* root = gnome_canvas_root(GNOME_CANVAS(canvas_));
    const auto c = [&](std::size_t i) { return i < spec.coords.size() ? static_cast<double>(spec.coords[i]) : 0.0; };
    GnomeCanvasItem* item = nullptr;
    std::string fill = spec.fill;
    switch (spec.kind) {
        case ItemKind::Image: {
            // The picture is turned into a pixbuf through the shared pixbuf cache.
            GdkPixbuf* pb = pixbufs().get(spec.image);
            item = gnome_canvas_item_new(root, GNOME_TYPE_CANVAS_PIXBUF, "pixbuf", pb, "x", c(0), "y", c(1), "anchor",
                                         static_cast<GtkAnchorType>(anchor_tk2gtk(spec.anchor)), nullptr);
            break;
        }
        case ItemKind::Rectangle: {
            item = gnome_canvas_item_new(root, GNOME_TYPE_CANVAS_RECT, "x1", c(0), "y1", c(1), "x2", c(2), "y2",
                                         c(3), nullptr);
            // Empty fill or outline leaves GNOME's defaults; an outline is at least one pixel
            // wide.
            if (!spec.fill.empty()) gnome_canvas_item_set(item, "fill-color", spec.fill.c_str(), nullptr);
            if (!spec.outline.empty())
                gnome_canvas_item_set(item, "outline-color", spec.outline.c_str(), "width-pixels",
                                      static_cast<guint>(std::max(1, spec.width)), nullptr);
            break;
        }
        case ItemKind::Line: {
            // A line is created from the first four coordinates as two points; setCoords can give
            // it more.
            GnomeCanvasPoints* pts = gnome_canvas_points_new(2);
            for (int i = 0; i < 4; ++i) pts->coords[i] = c(i);
            item = gnome_canvas_item_new(root, GNOME_TYPE_CANVAS_LINE, "points", pts, "fill-color",
                                         spec.fill.empty() ? "#000000" : spec.fill.c_str(), "width-pixels",
                                         static_cast<guint>(std::max(1, spec.width)), "last-arrowhead",
                                         spec.arrow_last ? TRUE : FALSE, "arrow-shape-a",
                                         static_cast<double>(spec.arrowshape[0]), "arrow-shape-b",
                                         static_cast<double>(spec.arrowshape[1]), "arrow-shape-c",
                                         static_cast<double>(spec.arrowshape[2]), nullptr);
            gnome_canvas_points_unref(pts);
            break;
        }
        case ItemKind::Text: {
            item = gnome_canvas_item_new(root, GNOME_TYPE_CANVAS_TEXT, "text", spec.text.c_str(), "x", c(0), "y",
                                         c(1), "anchor", static_cast<GtkAnchorType>(anchor_tk2gtk(spec.anchor)),
                                         "fill-color", spec.fill.empty() ? "#000000" : spec.fill.c_str(), nullptr);
            if (spec.font) gnome_canvas_item_set(item, "font", pangoFontName(*spec.font).c_str(), nullptr);
            break;
        }
        case ItemKind::Note: {
            // A framed note hanging from its top centre.
            item = gnome_canvas_item_new(root, GNOME_TYPE_CANVAS_GROUP, "x", c(0), "y", c(1), nullptr);
            GnomeCanvasGroup* g = GNOME_CANVAS_GROUP(item);
            GnomeCanvasItem* frame = gnome_canvas_item_new(g, GNOME_TYPE_CANVAS_RECT, "fill-color", "#ffffe0",
                                                           "outline-color", "#000000", "width-pixels", 1u, nullptr);
            GnomeCanvasItem* text = gnome_canvas_item_new(g, GNOME_TYPE_CANVAS_TEXT, "text", spec.text.c_str(), "x",
                                                          0.0, "y", 4.0, "anchor", GTK_ANCHOR_N, "fill-color",
                                                          "#000000", nullptr);
            if (spec.font) gnome_canvas_item_set(text, "font", pangoFontName(*spec.font).c_str(), nullptr);
            const auto [w, h] = textSize(text);
            // The frame pads the text by 4 pixels on each side: text 100 wide and 20 high gives x
            // from -54 to 54 and y from 0 to 28.
            gnome_canvas_item_set(frame, "x1", -w / 2 - 4, "y1", 0.0, "x2", w / 2 + 4, "y2", h + 8, nullptr);
            // A note at the table's edge is moved in far enough to be read whole.
            if (region_) {
                const double left = c(0) - w / 2 - 4 - (*region_)[0];
                const double right = (*region_)[2] - (c(0) + w / 2 + 4);
                if (left < 0) gnome_canvas_item_move(item, -left, 0);
                else if (right < 0) gnome_canvas_item_move(item, right, 0);
            }
            break;
        }
    }
    // The extra reference keeps the item valid until remove() or the destructor releases it.
    g_object_ref(item);
    // Ids only grow, so an id is not handed out twice by the same backend.
    const int id = next_id_++;
    g_object_set_data(G_OBJECT(item), ID_KEY, GINT_TO_POINTER(id));
    g_signal_connect(item, "event", G_CALLBACK(&GnomeCanvasBackend::itemEvent), this);
    Item rec;
    rec.item = item;
    rec.kind = spec.kind;
    // The coordinates are stored as given, not padded, for coords() and move().
    rec.coords = spec.coords;
    rec.fill = fill;
    items_.emplace(id, std::move(rec));
    order_.push_back(id);
    return id;
}

// The record is dropped before the item is destroyed, and the handlers are disconnected so no late
// event is delivered for it.
void GnomeCanvasBackend::remove(int id) {
    const auto it = items_.find(id);
    if (it == items_.end()) return;
    GnomeCanvasItem* item = it->second.item;
    items_.erase(it);
    std::erase(order_, id);
    g_signal_handlers_disconnect_by_data(item, this);
    gtk_object_destroy(GTK_OBJECT(item));
    g_object_unref(item);
}

GnomeCanvasItem* GnomeCanvasBackend::itemOf(int id) const {
    const auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second.item;
}

// Moves id to position `to` in order_ and raises or lowers the GNOME item by the same distance,
// which keeps the group's stacking in step with order_. E.g. [a, b, c, d] and restack(a, 3): from
// is 0, the list without a is [b, c, d], `to` stays 3, giving [b, c, d, a], and a is raised by 3.
void GnomeCanvasBackend::restack(int id, std::size_t to) {
    const auto from_it = std::find(order_.begin(), order_.end(), id);
    if (from_it == order_.end()) return;
    const auto from = static_cast<std::size_t>(from_it - order_.begin());
    order_.erase(from_it);
    // Positions past the end are clamped, so order_.size() means the top.
    to = std::min(to, order_.size());
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(to), id);
    GnomeCanvasItem* item = itemOf(id);
    if (to > from)
        gnome_canvas_item_raise(item, static_cast<int>(to - from));
    else if (from > to)
        gnome_canvas_item_lower(item, static_cast<int>(from - to));
}

// No `above`, or an unknown one, puts the item on top. Otherwise the item goes just after `above`
// in the list without it: [a, b, c, d] with raise(a, c) gives rest [b, c, d], at 1, so the new
// order is [b, c, a, d].
void GnomeCanvasBackend::raise(int id, int above) {
    if (!items_.contains(id) || id == above) return;
    if (above == 0 || !items_.contains(above)) {
        restack(id, order_.size());
        return;
    }
    std::vector<int> rest = order_;
    std::erase(rest, id);
    const auto at = std::find(rest.begin(), rest.end(), above) - rest.begin();
    restack(id, static_cast<std::size_t>(at) + 1);
}

// The mirror of raise: no `below`, or an unknown one, puts the item at the bottom; otherwise it
// goes just before `below`.
void GnomeCanvasBackend::lower(int id, int below) {
    if (!items_.contains(id) || id == below) return;
    if (below == 0 || !items_.contains(below)) {
        restack(id, 0);
        return;
    }
    std::vector<int> rest = order_;
    std::erase(rest, id);
    const auto at = std::find(rest.begin(), rest.end(), below) - rest.begin();
    restack(id, static_cast<std::size_t>(at));
}

// Members are collected first, because restack changes order_; moving them to the top in
// bottom-to-top order keeps their stacking among themselves.
void GnomeCanvasBackend::raiseTag(const std::string& tag) {
    std::vector<int> members;
    for (const int id : order_) {
        const auto& tags = items_.at(id).tags;
        if (std::find(tags.begin(), tags.end(), tag) != tags.end()) members.push_back(id);
    }
    for (const int id : members) restack(id, order_.size());
}

// The GNOME item and each stored (x, y) pair are shifted alike, so coords() stays in step with
// what is drawn.
void GnomeCanvasBackend::move(int id, int dx, int dy) {
    const auto it = items_.find(id);
    if (it == items_.end()) return;
    gnome_canvas_item_move(it->second.item, dx, dy);
    auto& c = it->second.coords;
    for (std::size_t i = 0; i + 1 < c.size(); i += 2) {
        c[i] += dx;
        c[i + 1] += dy;
    }
}

std::vector<int> GnomeCanvasBackend::coords(int id) const {
    const auto it = items_.find(id);
    return it == items_.end() ? std::vector<int>{} : it->second.coords;
}

// Each kind takes the coordinates its own way, and the stored list is replaced by the new one in
// every case.
void GnomeCanvasBackend::setCoords(int id, const std::vector<int>& coords) {
    const auto it = items_.find(id);
    if (it == items_.end()) return;
    Item& i = it->second;
    const auto c = [&](std::size_t k) { return k < coords.size() ? static_cast<double>(coords[k]) : 0.0; };
    switch (i.kind) {
        case ItemKind::Image:
        case ItemKind::Text:
            gnome_canvas_item_set(i.item, "x", c(0), "y", c(1), nullptr);
            break;
        case ItemKind::Note:
            // A note is a group, so it is moved by the difference from its stored point rather
            // than given a new position.
            if (i.coords.size() >= 2) gnome_canvas_item_move(i.item, c(0) - i.coords[0], c(1) - i.coords[1]);
            break;
        case ItemKind::Rectangle:
            gnome_canvas_item_set(i.item, "x1", c(0), "y1", c(1), "x2", c(2), "y2", c(3), nullptr);
            break;
        case ItemKind::Line: {
            // A line gets one point per pair of coordinates; an odd last value is dropped.
            GnomeCanvasPoints* pts = gnome_canvas_points_new(static_cast<int>(coords.size() / 2));
            for (std::size_t k = 0; k < coords.size() / 2 * 2; ++k) pts->coords[k] = coords[k];
            gnome_canvas_item_set(i.item, "points", pts, nullptr);
            gnome_canvas_points_unref(pts);
            break;
        }
    }
    i.coords = coords;
}

void GnomeCanvasBackend::setImage(int id, const ImageRef& image) {
    const auto it = items_.find(id);
    if (it == items_.end() || it->second.kind != ItemKind::Image) return;
    // The picture is drawn at its own size, whatever the one before it had.
    gnome_canvas_item_set(it->second.item, "pixbuf", pixbufs().get(image), nullptr);
}

void GnomeCanvasBackend::setText(int id, const std::string& text) {
    const auto it = items_.find(id);
    if (it == items_.end() || it->second.kind != ItemKind::Text) return;
    gnome_canvas_item_set(it->second.item, "text", text.c_str(), nullptr);
}

// The stored fill changes for every kind, but only rectangles, lines and text are repainted; an
// empty colour passes null as the fill colour.
void GnomeCanvasBackend::setFill(int id, const std::string& color) {
    const auto it = items_.find(id);
    if (it == items_.end()) return;
    it->second.fill = color;
    if (it->second.kind == ItemKind::Image || it->second.kind == ItemKind::Note) return;
    gnome_canvas_item_set(it->second.item, "fill-color", color.empty() ? nullptr : color.c_str(), nullptr);
}

std::string GnomeCanvasBackend::fill(int id) const {
    const auto it = items_.find(id);
    return it == items_.end() ? std::string() : it->second.fill;
}

void GnomeCanvasBackend::setHidden(int id, bool hidden) {
    const auto it = items_.find(id);
    if (it == items_.end()) return;
    if (hidden)
        gnome_canvas_item_hide(it->second.item);
    else
        gnome_canvas_item_show(it->second.item);
}

void GnomeCanvasBackend::addTag(int id, const std::string& tag) {
    const auto it = items_.find(id);
    if (it == items_.end()) return;
    auto& tags = it->second.tags;
    // A tag is added once, so tag lists hold no duplicates.
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
}

void GnomeCanvasBackend::dropTag(int id, const std::string& tag) {
    const auto it = items_.find(id);
    if (it != items_.end()) std::erase(it->second.tags, tag);
}

void GnomeCanvasBackend::dropTagAll(const std::string& tag) {
    for (auto& [id, i] : items_) std::erase(i.tags, tag);
}

// Bounds are widened outward to whole pixels: 10.2 to 20.5 becomes 10 to 21.
std::optional<std::array<int, 4>> GnomeCanvasBackend::bbox(int id) const {
    const auto it = items_.find(id);
    if (it == items_.end()) return std::nullopt;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    gnome_canvas_item_get_bounds(it->second.item, &x1, &y1, &x2, &y2);
    return std::array<int, 4>{static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1)),
                              static_cast<int>(std::ceil(x2)), static_cast<int>(std::ceil(y2))};
}

// Items are tested from the top down, so the topmost hit comes first. Hidden items are skipped,
// and the box is half open: a point on the right or bottom edge misses.
std::vector<int> GnomeCanvasBackend::overlapping(int x, int y) const {
    std::vector<int> hits;
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const Item& i = items_.at(*it);
        if (!(GTK_OBJECT_FLAGS(i.item) & GNOME_CANVAS_ITEM_VISIBLE)) continue;
        const auto b = bbox(*it);
        if (b && (*b)[0] <= x && x < (*b)[2] && (*b)[1] <= y && y < (*b)[3]) hits.push_back(*it);
    }
    return hits;
}

// ---- Events ----

void GnomeCanvasBackend::bindTag(const std::string& tag, const EventPattern& pattern, EventHandler handler,
                                 bool add) {
    // With add false, earlier handlers for the same pattern are replaced; in either case the new
    // one runs after the others for this tag.
    auto& list = tag_bindings_[tag];
    if (!add) std::erase_if(list, [&](const auto& b) { return b.first == pattern; });
    list.emplace_back(pattern, std::move(handler));
}

void GnomeCanvasBackend::bindWidget(const EventPattern& pattern, EventHandler handler, bool add) {
    if (!add) std::erase_if(widget_bindings_, [&](const auto& b) { return b.first == pattern; });
    widget_bindings_.emplace_back(pattern, std::move(handler));
}

// Root-window coordinates minus the canvas window's origin give the point in the canvas widget;
// events without a pointer position give a default Event.
Event GnomeCanvasBackend::eventPoint(const GdkEvent* e) const {
    double xr = 0;
    double yr = 0;
    switch (e->type) {
        case GDK_BUTTON_PRESS:
        case GDK_2BUTTON_PRESS:
        case GDK_3BUTTON_PRESS:
        case GDK_BUTTON_RELEASE:
            xr = e->button.x_root;
            yr = e->button.y_root;
            break;
        case GDK_MOTION_NOTIFY:
            xr = e->motion.x_root;
            yr = e->motion.y_root;
            break;
        case GDK_ENTER_NOTIFY:
        case GDK_LEAVE_NOTIFY:
            xr = e->crossing.x_root;
            yr = e->crossing.y_root;
            break;
        default:
            return {};
    }
    int ox = 0;
    int oy = 0;
    if (canvas_->window != nullptr) gdk_window_get_origin(canvas_->window, &ox, &oy);
    return Event{static_cast<int>(std::floor(xr)) - ox, static_cast<int>(std::floor(yr)) - oy};
}

bool GnomeCanvasBackend::run(const Handlers& handlers, const GdkEvent* event, const Event& where) {
    // The copy keeps the loop valid while a handler binds or unbinds; the first matching handler
    // that returns EVENT_HANDLED stops the rest.
    const Handlers copy = handlers;  // handlers may bind and unbind
    for (const auto& [pattern, h] : copy)
        if (accepts(pattern, event) && h(where) == EVENT_HANDLED) return true;
    return false;
}

// A GNOME item maps back to its record only if the record still holds that very item, so a stale
// or foreign item gets FALSE.
int GnomeCanvasBackend::deliver(GnomeCanvasItem* item, GdkEvent* event) {
    // The id the item was made with: an item at the address of a deleted one has its own.
    const int id = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), ID_KEY));
    const auto it = items_.find(id);
    if (it == items_.end() || it->second.item != item) return FALSE;
    const Event where = eventPoint(event);
    // Tags are copied too, since a handler may add or drop them while they are walked.
    const std::vector<std::string> tags = it->second.tags;
    for (const auto& tag : tags) {
        const auto b = tag_bindings_.find(tag);
        if (b != tag_bindings_.end() && run(b->second, event, where)) return TRUE;
    }
    return FALSE;
}

int GnomeCanvasBackend::itemEvent(GnomeCanvasItem* item, GdkEvent* event, void* self) {
    // FALSE lets the event go on to the canvas widget, where widgetEvent runs the widget bindings.
    guarded([&] { return static_cast<GnomeCanvasBackend*>(self)->deliver(item, event); }, 0);
    // The canvas's own bindings run after the item's, as on every canvas.
    return FALSE;
}

int GnomeCanvasBackend::widgetEvent(GtkWidget*, GdkEvent* event, void* self) {
    auto* b = static_cast<GnomeCanvasBackend*>(self);
    return guarded([&] { return run(b->widget_bindings_, event, b->eventPoint(event)) ? TRUE : FALSE; }, FALSE);
}

void GnomeCanvasBackend::sizeAllocated(GtkWidget*, void*, void* self) {
    auto* b = static_cast<GnomeCanvasBackend*>(self);
    // The layout sets the adjustments' page sizes on every allocation but
    // leaves their steps at 0, so the scroll bars' arrows would not move the
    // view: one step is a tenth of what shows, as a Tk canvas scrolls a unit.
    GtkLayout* layout = GTK_LAYOUT(b->canvas_);
    for (GtkAdjustment* a : {gtk_layout_get_hadjustment(layout), gtk_layout_get_vadjustment(layout)})
        if (a != nullptr) a->step_increment = std::max(1.0, std::floor(a->page_size / 10));
    const Size s = b->windowSize();
    // Allocations of the same size are not reported again.
    if (s.width == b->allocated_.width && s.height == b->allocated_.height) return;
    b->allocated_ = s;
    b->configured();
}

void GnomeCanvasBackend::configured() {
    if (on_resize) on_resize();
    // A synthetic configure event carries the window size in its Event, so widget bindings for
    // configure see the new width and height.
    GdkEvent e{};
    e.type = GDK_CONFIGURE;
    const Size s = windowSize();
    guarded([&] { run(widget_bindings_, &e, Event{s.width, s.height}); });
}

// ---- Size, view, colours ----

GtkWidget* GnomeCanvasBackend::scroller() {
    // The scrolled window is made once and then reused; it holds its own reference to the canvas
    // from here on.
    if (scroller_ != nullptr) return scroller_;
    scroller_ = gtk_scrolled_window_new(nullptr, nullptr);
    g_object_ref_sink(scroller_);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller_), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller_), GTK_SHADOW_NONE);
    // The canvas's fixed size request is cleared so the scrolled window decides how much of it
    // shows.
    gtk_widget_set_size_request(canvas_, -1, -1);
    gtk_container_add(GTK_CONTAINER(scroller_), canvas_);
    // GTK keeps the scroll bars of a smaller size when the table has come to
    // fit (the bars themselves leave it too little room): they go once it fits.
    g_signal_connect_after(scroller_, "size-allocate", G_CALLBACK(+[](GtkWidget* w, GtkAllocation* a, gpointer) {
                               auto* sw = GTK_SCROLLED_WINDOW(w);
                               guint width = 0;
                               guint height = 0;
                               gtk_layout_get_size(GTK_LAYOUT(gtk_bin_get_child(GTK_BIN(w))), &width, &height);
                               // When the layout's full size fits the allocation, both bars are
                               // hidden and a new size is asked for.
                               if ((sw->hscrollbar_visible || sw->vscrollbar_visible) &&
                                   static_cast<int>(width) <= a->width && static_cast<int>(height) <= a->height) {
                                   sw->hscrollbar_visible = FALSE;
                                   sw->vscrollbar_visible = FALSE;
                                   gtk_widget_queue_resize(w);
                               }
                           }),
                           nullptr);
    return scroller_;
}

void GnomeCanvasBackend::configSize(int width, int height) {
    size_ = {width, height};
    // Inside a scroller the size is only recorded; otherwise it becomes the widget's request, with
    // 0 or less meaning no request on that side.
    if (scroller_ == nullptr) gtk_widget_set_size_request(canvas_, width > 0 ? width : -1, height > 0 ? height : -1);
}

Size GnomeCanvasBackend::windowSize() const {
    // Before realisation the size is reported as 1 by 1, and never below 1 on either side.
    if (!GTK_WIDGET_REALIZED(canvas_)) return {1, 1};
    return {std::max(1, canvas_->allocation.width), std::max(1, canvas_->allocation.height)};
}

void GnomeCanvasBackend::setScrollRegion(const std::array<int, 4>& r) {
    // The region is kept for xview, yview and for pulling notes back inside the table.
    region_ = r;
    gnome_canvas_set_scroll_region(GNOME_CANVAS(canvas_), r[0], r[1], r[2], r[3]);
}

// The view's left edge as a fraction of the region: an offset of 200 in a region 800 wide gives
// 0.25; no region, or one of no width, gives 0.
double GnomeCanvasBackend::xview() const {
    if (!region_ || (*region_)[2] <= (*region_)[0]) return 0;
    int cx = 0;
    int cy = 0;
    gnome_canvas_get_scroll_offsets(GNOME_CANVAS(canvas_), &cx, &cy);
    return static_cast<double>(cx) / ((*region_)[2] - (*region_)[0]);
}

double GnomeCanvasBackend::yview() const {
    if (!region_ || (*region_)[3] <= (*region_)[1]) return 0;
    int cx = 0;
    int cy = 0;
    gnome_canvas_get_scroll_offsets(GNOME_CANVAS(canvas_), &cx, &cy);
    return static_cast<double>(cy) / ((*region_)[3] - (*region_)[1]);
}

void GnomeCanvasBackend::setBackground(const std::string& color) {
    GdkColor c;
    // A colour GDK cannot parse is ignored and the previous background stays.
    if (!gdk_color_parse(color.c_str(), &c)) return;
    background_ = color;
    gtk_widget_modify_bg(canvas_, GTK_STATE_NORMAL, &c);
}

void GnomeCanvasBackend::setCursor(const std::string& cursor) {
    // The canvas is realised first so its drawing window exists; an empty name clears the cursor
    // back to the parent's.
    if (!GTK_WIDGET_REALIZED(canvas_)) gtk_widget_realize(canvas_);
    GdkWindow* w = GTK_LAYOUT(canvas_)->bin_window;
    if (w == nullptr) return;
    if (cursor.empty()) {
        gdk_window_set_cursor(w, nullptr);
        return;
    }
    GdkCursor* c = gdk_cursor_new(cursorType(cursor));
    gdk_window_set_cursor(w, c);
    gdk_cursor_unref(c);
}

bool GnomeCanvasBackend::mapped() const { return GTK_WIDGET_MAPPED(canvas_); }

void GnomeCanvasBackend::updateIdletasks() {
    // The library asserts when asked with nothing to do while its idle update is queued.
    GnomeCanvas* c = GNOME_CANVAS(canvas_);
    if (c->need_update || c->need_redraw) gnome_canvas_update_now(c);
    // Pending drawing is then pushed to the window and the display is flushed.
    if (GTK_WIDGET_REALIZED(canvas_)) gdk_window_process_updates(GTK_LAYOUT(canvas_)->bin_window, TRUE);
    gdk_flush();
}

// The pixel width of the text as laid out in the canvas's own font, or in the given font when one
// is passed.
int GnomeCanvasBackend::textWidth(const std::string& text, const std::optional<Font>& font) const {
    PangoLayout* layout = gtk_widget_create_pango_layout(canvas_, text.c_str());
    if (font) {
        PangoFontDescription* d = pango_font_description_from_string(pangoFontName(*font).c_str());
        pango_layout_set_font_description(layout, d);
        pango_font_description_free(d);
    }
    int w = 0;
    int h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    return w;
}

// ---- The table canvas ----

QelCanvas::QelCanvas(ImageLibrary* imagelib) : CanvasModel(nullptr, imagelib) {
    // The raw pointer is taken before ownership passes to the base, so the GNOME-specific calls
    // can still reach the backend.
    auto backend = std::make_unique<GnomeCanvasBackend>();
    gnome_ = backend.get();
    adoptBackend(std::move(backend));
    // The background covers whatever size the window is given; laid again once the size has settled.
    gnome_->on_resize = [this] {
        // Resizes that come before the idle call runs share one pending call, so the background is
        // laid once per settled size.
        if (background_idle_ != 0) return;
        background_idle_ = g_idle_add(
            [](gpointer self) -> gboolean {
                auto* c = static_cast<QelCanvas*>(self);
                c->background_idle_ = 0;
                guarded([c] { c->setBackgroundImage(); });
                return FALSE;
            },
            this);
    };
}

QelCanvas::~QelCanvas() {
    // A pending idle call is removed so it cannot run on a destroyed canvas, and on_resize is
    // cleared before items and images are dropped.
    if (background_idle_ != 0) g_source_remove(background_idle_);
    gnome_->on_resize = nullptr;
    deleteAllItems();
    setTopImage(nullptr, 0, 0);
    CanvasModel::setTile(ImageRef());
}

bool QelCanvas::setTile(const std::string& file, bool stretch, bool save_aspect) {
    // An empty file name clears the tile and counts as success; a picture that fails to load
    // returns false and leaves the current tile in place.
    if (file.empty()) {
        CanvasModel::setTile(ImageRef());
        return true;
    }
    ImageRef picture;
    try {
        picture = loadImage(file, true);
    } catch (const std::exception&) {
        return false;
    }
    CanvasModel::setTile(std::move(picture), stretch, save_aspect);
    return true;
}

bool QelCanvas::setTableTile(const std::string& file, bool stretch, bool save_aspect, const std::string& color,
                             const std::optional<std::string>& text_color) {
    // A picture that fails to load returns false before the colours are touched, so the table
    // keeps its look; an empty colour keeps the current background.
    if (!file.empty() && !setTile(file, stretch, save_aspect)) return false;
    if (file.empty()) setTile(std::string());
    if (!color.empty()) backend().setBackground(color);
    setTextColor(text_color);
    return true;
}

// Gives the colour of one pixel of the canvas as "#rrggbb", or an empty string when the canvas is
// not realised or the point cannot be read.
std::string QelCanvas::pixelAt(int x, int y) const {
    GtkWidget* w = widget();
    if (!GTK_WIDGET_REALIZED(w)) return {};
    gnome_->updateIdletasks();
    GtkWidget* top = gtk_widget_get_toplevel(w);
    GdkPixbuf* pb = nullptr;
    if (GTK_IS_OFFSCREEN_WINDOW(top)) {
        // Drawn off the screen: no other window can cover it.
        GdkPixbuf* all = gtk_offscreen_window_get_pixbuf(GTK_OFFSCREEN_WINDOW(top));
        // The offscreen snapshot covers the whole window, so the canvas's own position in it is
        // added to the point.
        const int px = w->allocation.x + x;
        const int py = w->allocation.y + y;
        if (all != nullptr && px >= 0 && py >= 0 && px < gdk_pixbuf_get_width(all) && py < gdk_pixbuf_get_height(all))
            pb = gdk_pixbuf_new_subpixbuf(all, px, py, 1, 1);
        if (all != nullptr) g_object_unref(all);
    } else {
        pb = gdk_pixbuf_get_from_drawable(nullptr, w->window, gdk_drawable_get_colormap(w->window), x, y, 0, 0, 1, 1);
    }
    if (pb == nullptr) return {};
    const guchar* p = gdk_pixbuf_get_pixels(pb);
    char buf[8];
    // Eight bytes fit "#", six hex digits and the closing nul.
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", p[0], p[1], p[2]);
    g_object_unref(pb);
    return buf;
}

}  // namespace tavro::gtk
