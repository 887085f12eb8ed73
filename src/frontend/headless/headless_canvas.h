// A canvas without a window: it keeps every item with its geometry, state,
// tags and place in the stacking order, follows the table canvas's
// stacking rules, answers hit tests and dispatches bound events, so engine
// tests can inspect exactly what a player would see.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas.h"
#include "frontend/facade.h"

namespace tavro {

class HeadlessCanvas : public TableCanvas {
public:
    enum class Kind { Image, Rectangle, Line, Text, Note };

    // What the canvas knows of one item, in canvas coordinates.
    struct ItemInfo {
        int id = 0;
        Kind kind = Kind::Image;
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
        std::vector<int> groups;  // group ids in the order they were added
        bool top = false;         // the top image
    };

    HeadlessCanvas();
    ~HeadlessCanvas() override;

    void setInitialSize(int width, int height, bool margins = true, bool scrollregion = true) override;
    void config_size(int width, int height) override;
    void config_cursor(const std::string& cursor) override { cursor_ = cursor; }
    int cget_width() const override { return width_; }
    int cget_height() const override { return height_; }
    int winfo_width() const override;
    int winfo_height() const override;
    bool winfo_ismapped() const override { return mapped_; }
    double xview() const override { return xview_; }
    double yview() const override { return yview_; }
    void update_idletasks() override { ++idletasks_; }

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
    void setTopImage(ImageRef image) override;
    void hideAllItems() override;
    void showAllItems() override;
    int findCard(std::span<AbstractCard* const> cards, const Event& event) const override;
    int textWidth(const std::string& text, const std::optional<Font>& font) const override;

    void bind(const std::string& sequence, EventHandler handler, bool add = false) override;
    void unbind_destroy() override { widget_bindings_.clear(); }

    // --- What the application and the tests do with it ---

    // Deletes every item made through the interface (not the top image), as
    // the application does between two games; their handles become inert.
    void deleteAllItems() override;
    // The window's own size (0: follow the configured size); fires "<Configure>".
    void resizeWindow(int width, int height);
    // Maps or unmaps the window; unmapping fires "<Unmap>".
    void setMapped(bool mapped);
    void setView(double xfraction, double yfraction) { xview_ = xfraction; yview_ = yfraction; }
    // Delivers an event at a window position: first to the groups of the
    // topmost visible item there, tag by tag until one handler answers
    // EVENT_HANDLED, then to the canvas's own bindings.
    void dispatch(const std::string& sequence, const Event& event);
    // Delivers an event straight to a group's bindings (pointer entering a stack, say).
    void dispatchToGroup(const CanvasGroup& group, const std::string& sequence, const Event& event);

    // Canvas coordinates of a window position.
    Point toCanvas(int wx, int wy) const;
    // Visible items containing a canvas point, topmost first.
    std::vector<int> itemsAt(int x, int y) const;
    int itemAt(int x, int y) const;  // 0 when none
    // Item ids from bottom to top, the top image included.
    const std::vector<int>& stackingOrder() const { return order_; }
    // 0 for a handle whose item is gone.
    int idOf(const CanvasItem& item) const;
    const ItemInfo* info(int id) const;
    const ItemInfo* info(const CanvasItem& item) const { return info(idOf(item)); }
    // Items made through the interface and still alive (not the top image).
    std::size_t itemCount() const;
    bool isAbove(const CanvasItem& a, const CanvasItem& b) const;
    std::vector<int> groupMembers(const CanvasGroup& group) const;

    const std::string& cursor() const { return cursor_; }
    ImageRef topImage() const;
    std::array<int, 4> scrollregion() const { return scrollregion_; }
    int idletasks() const { return idletasks_; }
    // Moves issued on items (card moves included), for tests that expect none.
    int movesIssued() const { return moves_; }

private:
    struct Core;
    class HandleBase;
    template <class Base>
    class Handle;
    class ImageHandle;
    class RectangleHandle;
    class TextHandle;
    class GroupHandle;

    int newItem(ItemInfo info, CanvasGroup* group, bool registered = true);
    void removeItem(int id);
    void raiseAbove(int id, int above);
    void lowerBelow(int id, int below);
    void placeOnTop(int id);
    void moveItem(int id, int dx, int dy);
    void setHidden(int id, bool hidden);
    void addTag(int id, int group);
    void dropTag(int id, int group);
    void raiseGroup(int group);
    void dropGroup(int group);
    std::optional<std::array<int, 4>> bbox(const ItemInfo& item) const;
    void runBindings(std::vector<std::pair<std::string, EventHandler>> bindings, const std::string& sequence,
                     const Event& event, bool& handled);

    std::shared_ptr<Core> core_;  // outlived by nothing: handles keep a weak reference
    std::map<int, ItemInfo> items_;
    std::vector<int> order_;
    int top_item_ = 0;
    int next_id_ = 1;
    int next_group_ = 1;
    std::map<int, std::vector<std::pair<std::string, EventHandler>>> group_bindings_;
    std::vector<std::pair<std::string, EventHandler>> widget_bindings_;
    std::string cursor_;
    int width_ = 0;
    int height_ = 0;
    int window_width_ = 0;
    int window_height_ = 0;
    std::array<int, 4> scrollregion_{0, 0, 0, 0};
    bool mapped_ = true;
    double xview_ = 0;
    double yview_ = 0;
    int idletasks_ = 0;
    int moves_ = 0;
};

}  // namespace tavro
