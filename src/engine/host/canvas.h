// The table canvas and its items, as the engine draws on them. The host
// keeps one stacking order: the top image (pause picture, demo logo) above
// everything, all other items below it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/host/eventpattern.h"
#include "engine/host/font.h"
#include "engine/host/geometry.h"
#include "engine/host/images.h"

namespace tavro {

class AbstractCard;
class Stack;

enum class Anchor { CENTER, N, NE, E, SE, S, SW, W, NW };

inline constexpr Anchor ANCHOR_CENTER = Anchor::CENTER;
inline constexpr Anchor ANCHOR_N = Anchor::N;
inline constexpr Anchor ANCHOR_NE = Anchor::NE;
inline constexpr Anchor ANCHOR_E = Anchor::E;
inline constexpr Anchor ANCHOR_SE = Anchor::SE;
inline constexpr Anchor ANCHOR_S = Anchor::S;
inline constexpr Anchor ANCHOR_SW = Anchor::SW;
inline constexpr Anchor ANCHOR_W = Anchor::W;
inline constexpr Anchor ANCHOR_NW = Anchor::NW;

// The toolkit's anchor names: "center", "n", "ne", ..., "nw".
std::optional<Anchor> parseAnchor(std::string_view name);
std::string_view anchorName(Anchor anchor);

inline constexpr const char* CURSOR_WATCH = "watch";
inline constexpr const char* CURSOR_DRAG = "hand1";
inline constexpr const char* CURSOR_DOWN_ARROW = "sb_down_arrow";

// Pointer position in window coordinates; `index` carries the index in its
// stack of a card under a finger, where the front end knows it; else -1.
struct Event {
    int x = 0;
    int y = 0;
    int index = -1;
};

// Handler results: stop the event's remaining bindings, or let them run.
inline constexpr int EVENT_HANDLED = 1;
inline constexpr int EVENT_PROPAGATE = 0;

using EventHandler = std::function<int(const Event&)>;

class CanvasGroup;

// A handle on one canvas item. Destroying the handle deletes the item;
// operations on an item the canvas has already deleted do nothing.
class CanvasItem {
public:
    virtual ~CanvasItem() = default;
    virtual void move(int dx, int dy) = 0;
    // Above `above`, or to the top (still below the top image) when null.
    virtual void tkraise(const CanvasItem* above = nullptr) = 0;
    // Just below `below`, or to the bottom when null.
    virtual void lower(const CanvasItem* below = nullptr) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void addtag(CanvasGroup& group) = 0;
    virtual void dtag(CanvasGroup& group) = 0;
    // Lets the item outlive its handle for the time (a front end that
    // expires marks fades it out); elsewhere releasing the handle deletes it at once.
    virtual void delete_deferred(double seconds) {}
};

class CanvasImage : public CanvasItem {
public:
    Point init_coord;  // where it was created, for rescaling
    // Moves the anchor point to (x, y).
    virtual void moveTo(int x, int y) = 0;
    virtual void config(ImageRef image) = 0;
};

class CanvasRectangle : public CanvasItem {
public:
    virtual std::array<int, 4> coords() const = 0;
    virtual void coords(const std::array<int, 4>& corners) = 0;
};

class CanvasLine : public CanvasItem {};

class CanvasText : public CanvasItem {
public:
    Point init_coord;
    std::optional<std::string> text_format;  // set by the layout for card counts
    virtual void moveTo(int x, int y) = 0;
    virtual void config(const std::string& text) = 0;
};

// A tag group of items: a stack's bottom and its cards. Destroying the
// handle drops the tag and its bindings, not the items.
class CanvasGroup {
public:
    Stack* stack = nullptr;  // the owning stack, for front ends that look it up
    virtual ~CanvasGroup() = default;
    // Raises every item of the group to the very top, keeping their order.
    virtual void tkraise() = 0;
    // Bindings fire for events on any item of the group; `add` keeps the
    // handlers already bound to the pattern, otherwise they are replaced.
    virtual void bind(const EventPattern& pattern, EventHandler handler, bool add = false) = 0;
    virtual void unbind_destroy() = 0;
};

struct RectangleStyle {
    int width = 1;
    std::string fill;     // empty: no fill
    std::string outline;  // empty: no outline
};

struct LineStyle {
    int width = 1;
    std::string fill = "#000000";
    bool arrow_last = false;  // an arrow head at the end
    std::array<int, 3> arrowshape{8, 10, 3};
};

struct TextStyle {
    Anchor anchor = ANCHOR_CENTER;
    std::optional<Font> font;
    std::string text;
    std::string fill;   // empty: the canvas's text colour
    int preview = -1;   // negative: the canvas's own preview level
};

class Canvas {
public:
    int preview = 0;  // 0 the table; 1 a picture preview; 2 a reduced game preview
    bool busy = false;
    int xmargin = 10;
    int ymargin = 10;

    virtual ~Canvas() = default;

    // The canvas size (with the margins on each side) and its scroll region.
    virtual void setInitialSize(int width, int height, bool margins = true, bool scrollregion = true) = 0;
    virtual void config_size(int width, int height) = 0;
    // An empty name restores the default cursor.
    virtual void config_cursor(const std::string& cursor) = 0;
    virtual int cget_width() const = 0;
    virtual int cget_height() const = 0;
    virtual int winfo_width() const = 0;
    virtual int winfo_height() const = 0;
    virtual bool winfo_ismapped() const = 0;
    // The left (top) edge of the view as a fraction of the scroll region.
    virtual double xview() const = 0;
    virtual double yview() const = 0;
    virtual void update_idletasks() = 0;

    virtual std::unique_ptr<CanvasGroup> createGroup() = 0;
    // `type` marks images a front end looks up later ("redeal_image").
    virtual std::unique_ptr<CanvasImage> createImage(int x, int y, ImageRef image, Anchor anchor = ANCHOR_NW,
                                                     CanvasGroup* group = nullptr, const std::string& type = {}) = 0;
    virtual std::unique_ptr<CanvasRectangle> createRectangle(int x1, int y1, int x2, int y2,
                                                             const RectangleStyle& style,
                                                             CanvasGroup* group = nullptr) = 0;
    virtual std::unique_ptr<CanvasLine> createLine(int x1, int y1, int x2, int y2, const LineStyle& style) = 0;
    // Null when the effective preview level is above 1: small previews have no texts.
    virtual std::unique_ptr<CanvasText> createText(int x, int y, const TextStyle& style,
                                                   CanvasGroup* group = nullptr) = 0;
    // A stack's description note anchored by its top centre; null for an
    // empty text or a front end without notes.
    virtual std::unique_ptr<CanvasItem> createStackDesc(int x, int y, const std::string& text) = 0;

    // The plain raise to the very top, above the top image too (highlight frames).
    virtual void tkraise(CanvasItem& item) = 0;
    // One image centred over the visible area above every item; null removes it.
    virtual void setTopImage(ImageRef image) = 0;
    virtual void hideAllItems() = 0;
    virtual void showAllItems() = 0;
    // Index in `cards` of the topmost card item under the pointer, -1 when none.
    virtual int findCard(std::span<AbstractCard* const> cards, const Event& event) const = 0;
    virtual int textWidth(const std::string& text, const std::optional<Font>& font) const = 0;

    virtual void bind(const EventPattern& pattern, EventHandler handler, bool add = false) = 0;
    virtual void unbind_destroy() = 0;
};

}  // namespace tavro
