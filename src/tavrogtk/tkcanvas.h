// The GTK table canvas (`QelCanvas`): the canvas rules of CanvasModel over a
// GNOME canvas. Every item lies in the canvas's root group, in the model's
// one stacking order; groups are tags. Bindings are kept by tag name and
// item id, never by an item's address, so that an item made where a deleted
// one was starts without bindings.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/canvasmodel.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GnomeCanvasItem GnomeCanvasItem;
typedef union _GdkEvent GdkEvent;

namespace tavro::gtk {

class GnomeCanvasBackend : public CanvasBackend {
public:
    GnomeCanvasBackend();
    ~GnomeCanvasBackend() override;

    GtkWidget* widget() const { return canvas_; }
    // The canvas in a scrolled window of its own, made on the first call: the
    // table's. The canvas then asks for no size of its own, so that a table
    // larger than the screen scrolls instead of growing the window; the main
    // window takes the table's size within the screen (QelRoot::wm_geometry).
    GtkWidget* scroller();

    int create(const ItemSpec& spec) override;
    void remove(int id) override;
    void raise(int id, int above) override;
    void lower(int id, int below) override;
    void raiseTag(const std::string& tag) override;
    void move(int id, int dx, int dy) override;
    std::vector<int> coords(int id) const override;
    void setCoords(int id, const std::vector<int>& coords) override;
    void setImage(int id, const ImageRef& image) override;
    void setText(int id, const std::string& text) override;
    void setFill(int id, const std::string& color) override;
    std::string fill(int id) const override;
    void setHidden(int id, bool hidden) override;
    void addTag(int id, const std::string& tag) override;
    void dropTag(int id, const std::string& tag) override;
    void dropTagAll(const std::string& tag) override;
    std::vector<int> stacking() const override { return order_; }
    std::vector<int> overlapping(int x, int y) const override;

    void bindTag(const std::string& tag, const EventPattern& pattern, EventHandler handler, bool add) override;
    void unbindTag(const std::string& tag) override { tag_bindings_.erase(tag); }
    void bindWidget(const EventPattern& pattern, EventHandler handler, bool add) override;
    void unbindWidget() override { widget_bindings_.clear(); }

    void configSize(int width, int height) override;
    Size configuredSize() const override { return size_; }
    Size windowSize() const override;
    void setScrollRegion(const std::array<int, 4>& region) override;
    std::optional<std::array<int, 4>> scrollRegion() const override { return region_; }
    double xview() const override;
    double yview() const override;
    std::string background() const override { return background_; }
    void setBackground(const std::string& color) override;
    void setCursor(const std::string& cursor) override;
    bool mapped() const override;
    void updateIdletasks() override;
    int textWidth(const std::string& text, const std::optional<Font>& font) const override;

    // The item's bounds in canvas coordinates as the GNOME canvas draws it
    // (x1, y1, x2, y2, the far edges excluded); none for an unknown item.
    std::optional<std::array<int, 4>> bbox(int id) const;
    // The drawing item of an id (tests), or null.
    GnomeCanvasItem* itemOf(int id) const;
    // Hands an event to the item's bindings as the canvas does (tests).
    int deliver(GnomeCanvasItem* item, GdkEvent* event);
    // Called for every size the window is given.
    std::function<void()> on_resize;

private:
    struct Item {
        GnomeCanvasItem* item = nullptr;
        ItemKind kind = ItemKind::Image;
        std::vector<int> coords;
        std::string fill;
        std::vector<std::string> tags;
    };
    using Handlers = std::vector<std::pair<EventPattern, EventHandler>>;
    static int itemEvent(GnomeCanvasItem* item, GdkEvent* event, void* self);
    static int widgetEvent(GtkWidget* widget, GdkEvent* event, void* self);
    static void sizeAllocated(GtkWidget* widget, void* alloc, void* self);
    // The size is known or changed: the background and the game's size bindings.
    void configured();
    // The pointer's place in window coordinates for an event.
    Event eventPoint(const GdkEvent* event) const;
    static bool run(const Handlers& handlers, const GdkEvent* event, const Event& where);
    // Puts the drawing item of `id` at index `to` of the stacking order.
    void restack(int id, std::size_t to);

    GtkWidget* canvas_;
    GtkWidget* scroller_ = nullptr;
    std::map<int, Item> items_;
    std::vector<int> order_;
    int next_id_ = 1;
    std::map<std::string, Handlers> tag_bindings_;
    Handlers widget_bindings_;
    Size size_;
    Size allocated_;
    std::optional<std::array<int, 4>> region_;
    std::string background_ = "#ffffff";
};

// The table canvas, sized by the game and tiled with the background.
class QelCanvas : public CanvasModel {
public:
    explicit QelCanvas(ImageLibrary* imagelib = nullptr);
    ~QelCanvas() override;

    GnomeCanvasBackend& gnome() { return *gnome_; }
    GtkWidget* widget() const { return gnome_->widget(); }
    GtkWidget* scroller() { return gnome_->scroller(); }
    // The background from a picture file: false when it cannot be read
    // (nothing changes); an empty name clears the picture.
    bool setTile(const std::string& file, bool stretch = false, bool save_aspect = false);
    using CanvasModel::setTile;
    // The background, its colour and the text colour (none: by the background).
    bool setTableTile(const std::string& file, bool stretch, bool save_aspect, const std::string& color,
                      const std::optional<std::string>& text_color);
    // The colour drawn at a window point (tests and the screen checks): "#rrggbb".
    std::string pixelAt(int x, int y) const;

private:
    GnomeCanvasBackend* gnome_;
    unsigned background_idle_ = 0;  // the pending laying of the background
};

}  // namespace tavro::gtk
