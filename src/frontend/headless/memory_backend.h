// A canvas backend in memory: items with their geometry, state and tags in
// one stacking order, hit tests by bounding box, and bindings a test fires
// by hand. Under the canvas rules it shows what the Tk canvas would.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frontend/canvasmodel.h"

namespace tavro {

class MemoryCanvasBackend : public CanvasBackend {
public:
    // What the canvas knows of one item, in canvas coordinates.
    struct Item {
        int id = 0;
        ItemKind kind = ItemKind::Image;
        std::vector<int> coords;  // (x, y) for images, texts and notes; two corners otherwise
        bool hidden = false;
        ImageRef image;
        Anchor anchor = ANCHOR_NW;
        std::string type;
        std::string text;
        std::optional<Font> font;
        std::string fill;
        std::string outline;
        int width = 1;
        bool arrow_last = false;
        std::vector<std::string> groups;  // tags in the order they were added
    };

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

    void configSize(int width, int height) override { size_ = {width, height}; }
    Size configuredSize() const override { return size_; }
    // The window follows the configured size until a test gives it one.
    Size windowSize() const override { return window_.width > 0 ? window_ : size_; }
    void setScrollRegion(const std::array<int, 4>& region) override { region_ = region; }
    std::optional<std::array<int, 4>> scrollRegion() const override { return region_; }
    double xview() const override { return xview_; }
    double yview() const override { return yview_; }
    std::string background() const override { return background_; }
    void setBackground(const std::string& color) override { background_ = color; }
    void setCursor(const std::string& cursor) override { cursor_ = cursor; }
    bool mapped() const override { return mapped_; }
    void updateIdletasks() override { ++idletasks_; }
    int textWidth(const std::string& text, const std::optional<Font>& font) const override;

    // ---- For tests ----
    const Item* item(int id) const;
    void setWindowSize(Size size) { window_ = size; }
    void setView(double x, double y) { xview_ = x; yview_ = y; }
    void setMapped(bool mapped) { mapped_ = mapped; }
    // Runs the tag bindings of the topmost visible item at the canvas point,
    // tag by tag until one stops the event, then the widget's own.
    void dispatch(const EventPattern& pattern, int x, int y, const Event& event);
    void dispatchToTag(const std::string& tag, const EventPattern& pattern, const Event& event);
    void dispatchToWidget(const EventPattern& pattern, const Event& event);
    const std::string& cursor() const { return cursor_; }
    int idletasks() const { return idletasks_; }
    int moves() const { return moves_; }
    std::vector<int> tagMembers(const std::string& tag) const;

private:
    using Handlers = std::vector<std::pair<EventPattern, EventHandler>>;
    std::optional<std::array<int, 4>> bbox(const Item& item) const;
    static bool run(const Handlers& handlers, const EventPattern& pattern, const Event& event);

    std::map<int, Item> items_;
    std::vector<int> order_;
    int next_id_ = 1;
    std::map<std::string, Handlers> tag_bindings_;
    Handlers widget_bindings_;
    Size size_;
    Size window_;
    std::optional<std::array<int, 4>> region_;
    double xview_ = 0;
    double yview_ = 0;
    std::string background_ = "#ffffff";
    std::string cursor_;
    bool mapped_ = true;
    int idletasks_ = 0;
    int moves_ = 0;
};

}  // namespace tavro
