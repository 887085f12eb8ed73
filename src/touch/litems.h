// The table's item widgets (card pictures, stack texts, hint arrows, frames)
// and the translation of touches on them into the bindings the engine's
// stacks installed; the helpers the canvas and the items share.
//
// Items keep their place in table (core) coordinates: origin at the table's
// top-left corner, y down, card-image pixels. The canvas turns a core box
// into window pixels by its scale and back (LCanvas::coreToWidget).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/canvas.h"
#include "touch/touchkit/touchkit.h"

namespace tavro {
class AbstractCard;
class Game;
class Stack;
}  // namespace tavro

namespace tavro::touch {

class LCanvas;
class LAnimationTask;
class TouchGroup;

// The event record every bound handler receives.
struct LEvent {
    double x = 0, y = 0;  // core coordinates
    int cardid = -1;      // index of the touched card in its stack, -1 off cards
    bool chr = false;     // the main window's key event for a touch on the table
    Event toEvent() const;
};

// Top-left corner of a box of the size anchored at the point.
touchkit::Vec addAnchorOffset(touchkit::Vec point, touchkit::Vec size, const std::string& anchor);
// "#rrggbb" or "#rrggbbaa" (the hash sign optional): each pair / 256; alpha 1.0 when missing.
std::array<double, 4> LColorToWidget(const std::string& color);
touchkit::Color toColor(const std::array<double, 4>& c);
double LColorToLuminance(const std::string& color);
double LColorToLuminance(const std::array<double, 4>& rgba);
// Mean luminance of about 1000 sampled pixels of RGBA bytes.
double LTextureToLuminance(const std::vector<std::uint8_t>& rgba);
// Card size of the current set against the reference card of its type; 1.0
// when anything on the way is missing.
double cardfactor(const LCanvas* canvas);
// The card's diagonal over the size's; 1.0 when the card size is unknown.
double cardmagnif(const LCanvas* canvas, touchkit::Vec size);

// What every table item has: its core box and the canvas it lies on.
class LItem : public touchkit::Widget {
public:
    explicit LItem(LCanvas* canvas) : prnt(canvas) {}
    ~LItem() override;
    touchkit::Vec corePos, coreSize;
    LCanvas* prnt;
    // The stack's tag it carries: raised with it, and its bindings take the touches.
    TouchGroup* group = nullptr;
    // Lays the widget on its core box again (scale or place changed).
    virtual void updateCanvas();
    // Moves in core units; the widget follows unless a slide holds it.
    virtual void moveCore(double dx, double dy);
    // The handle's view of the item: null once the item has been freed.
    std::shared_ptr<LItem*> alive = std::make_shared<LItem*>(this);
};

class LImageItem : public LItem {
public:
    LImageItem(LCanvas* canvas, ImageRef image, std::string image_type = "undefined");
    Game* game = nullptr;
    AbstractCard* card = nullptr;
    std::string image_type;
    ImageRef image;
    const std::string& get_image_type() const { return image_type; }
    void setImage(ImageRef im);
    // The slide waiting or running for this picture, if any.
    std::weak_ptr<LAnimationTask> slide;
    void moveCore(double dx, double dy) override;

    // ---- Slides ----
    // Slides queued or running, and raises asked for meanwhile: each waits
    // for the start of the next slide, and those left when the last slide
    // ends are dropped (the card lies where its stack put it by then).
    int animation = 0;
    std::vector<std::function<void()>> deferred_raises;
    double duration = 0.2;
    // Slides the picture by a core delta from where it is now (or from where
    // its waiting slide ends) over the seconds; the core place moves at once.
    void animatedMove(double dx, double dy, double seconds, const std::string& transition);
    // Directly above `above`, or above every picture; waits while it slides.
    void tkraise(LItem* above);

    int send_event_pressed_n(const LEvent& e, const EventPattern& seq);
    int send_event_released_1(const LEvent& e);
    bool on_touch_down(touchkit::Touch& t) override;
    bool on_touch_up(touchkit::Touch& t) override;
    bool on_touch_move(touchkit::Touch& t) override;

protected:
    void paint(touchkit::Renderer& r) override;
    // Layers inside the picture (a card's face over its back) cover it.
    void layout() override;

private:
    // The card's stack and index, scanning the game's stacks; null when in none.
    Stack* findStack(int& cardid) const;
    LEvent event(const touchkit::Touch& t, int cardid = -1) const;
};

class LText : public LItem {
public:
    LText(LCanvas* canvas, double x, double y, const std::string& text, double font_size = 18.0,
          std::string anchor = "nw");
    touchkit::Property<std::string> text;
    std::string anchor;
    std::string coreFont = "helvetica";
    double coreFontSize;
    void updateCanvas() override;

protected:
    void paint(touchkit::Renderer& r) override;

private:
    touchkit::Label label_;
};

class LLine : public LItem {
public:
    // A polyline of core points (x0, y0, x1, y1, ...).
    LLine(LCanvas* canvas, std::vector<double> points, double width = 10, std::string fill = "#ee3344",
          std::string arrow = "none", std::vector<double> arrowshape = {});
    std::vector<double> corePoly;
    double lwidth;
    std::string fill;
    std::string arrow;
    std::vector<double> ashape;
    std::vector<touchkit::Vec> alist;  // tip and its neighbour
    std::array<double, 4> bcolor;
    // The arrow head's three corners in window pixels; empty without one.
    std::vector<touchkit::Vec> arrowHead() const;

protected:
    void paint(touchkit::Renderer& r) override;
};

class LRectangle : public LItem {
public:
    LRectangle(LCanvas* canvas, std::array<double, 4> corners, double width = 10.0, const std::string& outline = {},
               const std::string& fill = {}, TouchGroup* group = nullptr);
    double border;
    std::array<double, 4> fcolor, bcolor;
    void setCorners(std::array<double, 4> corners);
    std::array<double, 4> corners() const;
    bool on_touch_down(touchkit::Touch& t) override;
    bool on_touch_up(touchkit::Touch& t) override;

protected:
    void paint(touchkit::Renderer& r) override;
};

}  // namespace tavro::touch
