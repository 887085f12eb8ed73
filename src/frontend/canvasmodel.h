// The table canvas's rules, once for every toolkit: the stacking order
// (background tiles at the bottom, the one top image above everything, every
// other item between them), the registry of the items games make, the laying
// of table backgrounds, text colour by the background's luminance, and
// finding the card under the pointer. The toolkit's canvas is a small
// backend under it.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/facade.h"
#include "engine/host/canvas.h"

namespace tavro {

enum class ItemKind { Image, Rectangle, Line, Text, Note };

// Everything one item is created with, in canvas coordinates.
struct ItemSpec {
    ItemKind kind = ItemKind::Image;
    std::vector<int> coords;  // (x, y), or two corners for rectangles and lines
    ImageRef image;
    Anchor anchor = ANCHOR_NW;
    std::string text;
    std::optional<Font> font;
    std::string fill;
    std::string outline;
    int width = 1;
    bool arrow_last = false;
    std::array<int, 3> arrowshape{8, 10, 3};
    std::string type;  // marks images a front end looks up later
};

// The toolkit canvas: items with ids in one stacking order, tags, bindings,
// hit tests and the widget's size and view. It applies no rule of its own.
class CanvasBackend {
public:
    virtual ~CanvasBackend() = default;

    // A new item on top of all others; its id (above 0).
    virtual int create(const ItemSpec& spec) = 0;
    virtual void remove(int id) = 0;
    // Directly above `above`, or to the very top for 0.
    virtual void raise(int id, int above) = 0;
    // Directly below `below`, or to the very bottom for 0.
    virtual void lower(int id, int below) = 0;
    // Every item carrying the tag to the very top, keeping their order.
    virtual void raiseTag(const std::string& tag) = 0;
    virtual void move(int id, int dx, int dy) = 0;
    virtual std::vector<int> coords(int id) const = 0;
    virtual void setCoords(int id, const std::vector<int>& coords) = 0;
    virtual void setImage(int id, const ImageRef& image) = 0;
    virtual void setText(int id, const std::string& text) = 0;
    virtual void setFill(int id, const std::string& color) = 0;
    virtual std::string fill(int id) const = 0;
    virtual void setHidden(int id, bool hidden) = 0;
    virtual void addTag(int id, const std::string& tag) = 0;
    virtual void dropTag(int id, const std::string& tag) = 0;
    // Removes the tag from every item.
    virtual void dropTagAll(const std::string& tag) = 0;

    // Item ids bottom to top.
    virtual std::vector<int> stacking() const = 0;
    // Visible items at the canvas point, topmost first.
    virtual std::vector<int> overlapping(int x, int y) const = 0;

    virtual void bindTag(const std::string& tag, const EventPattern& pattern, EventHandler handler, bool add) = 0;
    virtual void unbindTag(const std::string& tag) = 0;
    virtual void bindWidget(const EventPattern& pattern, EventHandler handler, bool add) = 0;
    virtual void unbindWidget() = 0;

    virtual void configSize(int width, int height) = 0;
    virtual Size configuredSize() const = 0;
    // The window's current size; 1 x 1 before it is first shown.
    virtual Size windowSize() const = 0;
    virtual void setScrollRegion(const std::array<int, 4>& region) = 0;
    virtual std::optional<std::array<int, 4>> scrollRegion() const = 0;
    // The first visible fraction of each axis.
    virtual double xview() const = 0;
    virtual double yview() const = 0;
    virtual std::string background() const = 0;
    virtual void setBackground(const std::string& color) = 0;
    virtual void setCursor(const std::string& cursor) = 0;
    virtual bool mapped() const = 0;
    virtual void updateIdletasks() = 0;
    virtual int textWidth(const std::string& text, const std::optional<Font>& font) const = 0;
};

class CanvasModel : public TableCanvas {
public:
    // `imagelib` stretches backgrounds; without it every background is tiled.
    explicit CanvasModel(std::unique_ptr<CanvasBackend> backend, ImageLibrary* imagelib = nullptr);
    ~CanvasModel() override;
    CanvasModel(const CanvasModel&) = delete;
    CanvasModel& operator=(const CanvasModel&) = delete;

    CanvasBackend& backend() { return *backend_; }
    const CanvasBackend& backend() const { return *backend_; }

    // ---- The engine's canvas ----
    void setInitialSize(int width, int height, bool margins = true, bool scrollregion = true) override;
    void config_size(int width, int height) override { backend_->configSize(width, height); }
    void config_cursor(const std::string& cursor) override { backend_->setCursor(cursor); }
    int cget_width() const override { return backend_->configuredSize().width; }
    int cget_height() const override { return backend_->configuredSize().height; }
    int winfo_width() const override { return backend_->windowSize().width; }
    int winfo_height() const override { return backend_->windowSize().height; }
    bool winfo_ismapped() const override { return backend_->mapped(); }
    double xview() const override { return backend_->xview(); }
    double yview() const override { return backend_->yview(); }
    void update_idletasks() override { backend_->updateIdletasks(); }

    std::unique_ptr<CanvasGroup> createGroup() override;
    std::unique_ptr<CanvasImage> createImage(int x, int y, ImageRef image, Anchor anchor = ANCHOR_NW,
                                             CanvasGroup* group = nullptr, const std::string& type = {}) override;
    std::unique_ptr<CanvasRectangle> createRectangle(int x1, int y1, int x2, int y2, const RectangleStyle& style,
                                                     CanvasGroup* group = nullptr) override;
    std::unique_ptr<CanvasLine> createLine(int x1, int y1, int x2, int y2, const LineStyle& style) override;
    std::unique_ptr<CanvasText> createText(int x, int y, const TextStyle& style,
                                           CanvasGroup* group = nullptr) override;
    std::unique_ptr<CanvasItem> createStackDesc(int x, int y, const std::string& text) override;

    void tkraise(CanvasItem& item) override;
    void setTopImage(ImageRef image) override { setTopImage(std::move(image), 0, 0); }
    void hideAllItems() override;
    void showAllItems() override;
    int findCard(std::span<AbstractCard* const> cards, const Event& event) const override;
    int textWidth(const std::string& text, const std::optional<Font>& font) const override {
        return backend_->textWidth(text, font);
    }
    void bind(const EventPattern& pattern, EventHandler handler, bool add = false) override {
        backend_->bindWidget(pattern, std::move(handler), add);
    }
    void unbind_destroy() override { backend_->unbindWidget(); }

    // ---- What the application and the front end do with it ----

    // Deletes every item the games made, with their bindings; the background
    // and the top image stay, and the items' handles become inert.
    void deleteAllItems() override;
    // The top image centred over the visible part (cw, ch of 0: the window's
    // size); null removes it.
    void setTopImage(ImageRef image, int cw, int ch);
    // The background picture, stretched (keeping its aspect or not) or
    // tiled; null clears it and leaves the background colour.
    void setTile(ImageRef picture, bool stretch = false, bool save_aspect = false);
    // Lays the background again (every size change); false without one.
    bool setBackgroundImage();
    // A colour, or none for black or white by the background's luminance.
    void setTextColor(const std::optional<std::string>& color);
    const std::string& textColor() const { return text_color_; }
    // The area the background covers: the window, at least the scroll region.
    Size coveredArea() const;

    // The stacking rules, for item ids.
    void tag_raise(int id, int above = 0);
    void tag_lower(int id, int below = 0);

    // The id of a handle's item; 0 when it is gone or belongs elsewhere.
    int idOf(const CanvasItem& item) const;
    std::size_t itemCount() const { return items_.size(); }
    const std::vector<int>& tiles() const { return tiles_; }
    int topItem() const { return top_; }
    ImageRef topImage() const { return top_image_; }
    ImageRef backgroundPicture() const { return bg_; }
    // The picture the background items show (stretched and cropped, or the tile).
    ImageRef laidBackground() const { return tile_images_.empty() ? nullptr : tile_images_.back(); }

    // The tag of a group of this canvas; none for another canvas's.
    std::optional<std::string> groupTag(const CanvasGroup& group) const;

    // The luminance rule: "#ffffff" or "#000000" for a "#rrggbb" colour, none otherwise.
    static std::optional<std::string> textColorFor(const std::string& background);

protected:
    // For a subclass that makes its backend before handing it over.
    void adoptBackend(std::unique_ptr<CanvasBackend> backend) { backend_ = std::move(backend); }

private:
    struct Core {
        CanvasModel* model;
    };
    class HandleBase;
    template <class Base>
    class Handle;
    class ImageHandle;
    class RectangleHandle;
    class TextHandle;
    class GroupHandle;
    struct Record {
        ItemKind kind;
        ImageRef image;  // kept alive while shown
    };

    int newItem(const ItemSpec& spec, CanvasGroup* group);
    void deleteItem(int id);
    bool alive(int id) const { return items_.contains(id); }
    void clearTiles();

    std::unique_ptr<CanvasBackend> backend_;
    ImageLibrary* imagelib_;
    std::shared_ptr<Core> core_;
    std::map<int, Record> items_;  // the registry, by id (ids grow: registration order)
    std::set<std::string> groups_;
    int next_group_ = 1;
    std::vector<int> text_items_;
    std::string text_color_ = "#000000";
    ImageRef bg_;
    bool stretch_ = false;
    bool save_aspect_ = false;
    std::vector<int> tiles_;
    std::vector<ImageRef> tile_images_;
    int top_ = 0;
    ImageRef top_image_;
};

}  // namespace tavro
