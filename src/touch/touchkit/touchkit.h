// touchkit: the small touch-oriented framework the touch front end runs on,
// over SDL2, SDL2_ttf and SDL2_image. It offers only what the front end
// needs:
//
//   Property<T>   an observable value; observers hear every change.
//   Clock         monotonic seconds and one-shot timers; a timer with delay
//                 0 runs on the next frame, never in the frame that set it.
//   Widget        a retained tree in window pixels (origin top-left, y down,
//                 absolute positions). Widgets own their children; a widget
//                 taken off the tree with destroy() (or handed to
//                 Loop::dispose) lives on until the end of the frame, so a
//                 handler up the call stack never touches freed memory.
//   BoxLayout     children side by side (or stacked), sharing the length in
//                 proportion to their size hints; FloatLayout places children
//                 where they say, at their hinted share of its size.
//   Label         text with "[b]...[/b]" markup, wrapped to a width on request.
//   Texture       a picture on the GPU (from RGBA bytes or a file), made
//                 lazily so that code without a window can still size it.
//   Animation     x, y and opacity of a widget to targets over a duration
//                 with a named easing ("linear", "in_out_quad", "out_expo",
//                 "out_quad", "in_quad", "in_expo"); start and completion callbacks.
//   Touch         one finger or one mouse button from press to release:
//                 positions, times, double-tap flag, button, grabs.
//   Loop / App    the one event loop: pass() runs timers and animations,
//                 hands SDL input to the tree, draws the frame when something
//                 changed and frees what was disposed of; waitForWork()
//                 sleeps until the next input, timer or animation frame is
//                 due. App adds the life-cycle hooks.
//   Registry      a process-wide keyed store by category.
//
// Tree view, scroll view and the zoomable scatter view are in views.h.
// Everything runs on the one thread that calls Loop::pass.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace tavro::touchkit {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

struct Vec {
    double x = 0, y = 0;
    friend bool operator==(const Vec&, const Vec&) = default;
};

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    bool contains(double px, double py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    friend bool operator==(const Box&, const Box&) = default;
};

// ---- Observable values ----

template <class T>
class Property {
public:
    using Observer = std::function<void(const T&)>;
    Property() = default;
    explicit Property(T v) : value_(std::move(v)) {}
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    const T& get() const { return value_; }
    // Observers run only when the value really changes.
    void set(T v) {
        if (v == value_) return;
        value_ = std::move(v);
        notify();
    }
    // Tells every observer the current value, changed or not.
    void notify() {
        auto copy = observers_;  // an observer may bind or unbind others
        for (auto& [id, fn] : copy)
            if (observers_.count(id)) fn(value_);
    }
    int bind(Observer fn) {
        observers_[++next_] = std::move(fn);
        return next_;
    }
    void unbind(int id) { observers_.erase(id); }

private:
    T value_{};
    std::map<int, Observer> observers_;
    int next_ = 0;
};

// ---- Time ----

using TimerId = std::uint64_t;  // 0: no timer

class Clock {
public:
    Clock();
    // Seconds from an arbitrary start; a test may put its own time source in.
    double now() const { return source_ ? source_() : real(); }
    void setTimeSource(std::function<double()> source) { source_ = std::move(source); }
    // Whether a time source of its own is in: then its time is not the
    // wall clock's, and nothing sleeps for it.
    bool ownTime() const { return static_cast<bool>(source_); }
    // Runs `fn` once, `delay` seconds from now, at the earliest on the next
    // frame. A timer runs in a pass that draws its frame, unless it is
    // `quiet`: then the frame is drawn only when what it does changes what
    // shows (a widget asks for a redraw), so that a clock ticking in the
    // background does not keep the window drawing.
    TimerId schedule_once(std::function<void()> fn, double delay = 0.0, bool quiet = false);
    void unschedule(TimerId id);
    bool pending(TimerId id) const;
    // One frame: runs every timer that is due and was set before this
    // frame; true when one that is not quiet ran.
    bool tick();
    std::uint64_t frame() const { return frame_; }
    // When the next timer falls due (a timer set in this frame: the next frame).
    std::optional<double> nextDue() const;

private:
    double real() const;
    struct Timer {
        double due;
        std::uint64_t frame;
        std::function<void()> fn;
        bool quiet = false;
    };
    std::map<TimerId, Timer> timers_;
    TimerId next_ = 0;
    std::uint64_t frame_ = 0;
    std::function<double()> source_;
};

// ---- Pictures ----

class Renderer;

// A picture to draw. Made from RGBA bytes (straight alpha, row after row) or
// from a file; the GPU copy is made at the first draw.
class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    // A picture file (PNG, JPEG, BMP, ...); null when it cannot be read.
    static std::shared_ptr<Texture> load(const std::string& file);

    int width() const { return w_; }
    int height() const { return h_; }
    // The RGBA bytes until the first draw hands them to the renderer; empty afterwards.
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }
    SDL_Texture* sdl(SDL_Renderer* r) const;

private:
    int w_, h_;
    mutable std::vector<std::uint8_t> rgba_;
    mutable SDL_Texture* tex_ = nullptr;
    mutable SDL_Renderer* owner_ = nullptr;
};

using TextureRef = std::shared_ptr<const Texture>;

// Drawing for one frame. Colours are multiplied by the opacity in effect.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* r) : r_(r) {}
    SDL_Renderer* sdl() const { return r_; }
    double opacity = 1.0;
    void fillRect(const Box& b, Color c);
    void fillRoundedRect(const Box& b, double radius, Color c);
    // `tint` multiplies the picture's colours (white leaves it as it is).
    void drawTexture(const Texture& t, const Box& b, Color tint = {1, 1, 1, 1});
    // The part `src` of the picture (in its pixels) into the box.
    void drawTexturePart(const Texture& t, const Box& src, const Box& b, Color tint = {1, 1, 1, 1});
    // A polyline of the width, flat ends; closed joins the last point to the first.
    void drawLine(const std::vector<Vec>& points, double width, Color c, bool closed = false);
    void fillTriangle(Vec a, Vec b, Vec c, Color col);

private:
    SDL_Renderer* r_;
};

// ---- Touches ----

class Widget;

// A second press this soon (on the loop's clock) and this near the last one
// is a double tap.
inline constexpr double DOUBLE_TAP_SECONDS = 0.25;
inline constexpr double DOUBLE_TAP_DISTANCE = 20;

// Shared by the loop and whoever keeps it past its handler (a scroll view
// holding a press back takes a weak reference): the loop lets it go at the
// release, once nobody uses it any more.
struct Touch : std::enable_shared_from_this<Touch> {
    int id = 0;
    double x = 0, y = 0;    // now
    double ox = 0, oy = 0;  // at the press
    double time_start = 0, time_end = -1;
    bool is_double_tap = false;
    int button = 0;  // 1 left, 2 middle, 3 right; 0 a finger
    bool has_pos = true;
    // Set while the touch is delivered to a widget that grabbed it.
    Widget* grab_current = nullptr;
    void grab(Widget* w);
    void ungrab(Widget* w);
    std::vector<Widget*> grabs;
};

// ---- Widgets ----

class Loop;

// Asks the running loop for a frame: what a widget shows has changed.
void requestRedraw();

class Widget {
public:
    Widget();
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // Geometry in window pixels. Setting it re-lays the children and calls on_geometry.
    const Box& box() const { return box_; }
    double x() const { return box_.x; }
    double y() const { return box_.y; }
    double width() const { return box_.w; }
    double height() const { return box_.h; }
    void setPos(double x, double y);
    void setSize(double w, double h);
    void setBox(const Box& b);
    // Share of the parent's length a layout gives; negative: keep the own size.
    Vec size_hint{1.0, 1.0};
    // Place inside a FloatLayout as fractions of its size; unset: keep x, y.
    std::optional<Vec> pos_hint;
    double opacity() const { return opacity_; }
    void setOpacity(double o);
    bool visible = true;

    // ---- The tree ----
    Widget* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Widget>>& children() const { return children_; }
    // Adds at `index` (0 first drawn, under the others); -1 on top.
    Widget* add(std::unique_ptr<Widget> child, int index = -1);
    template <class W>
    W* add(std::unique_ptr<W> child, int index = -1) {
        return static_cast<W*>(add(std::unique_ptr<Widget>(std::move(child)), index));
    }
    // Takes the child off the tree and hands it back (null when not a child).
    std::unique_ptr<Widget> remove(Widget* child);
    // Takes every child off and disposes of them.
    void clear();
    // Off the parent, freed at the end of the frame.
    void destroy();
    int indexOf(const Widget* child) const;
    // Moves a child to a new drawing index (0 bottom).
    void move(Widget* child, int index);
    // Places the children again (after their hints changed).
    void relayout() { layout(); }

    bool collide_point(double px, double py) const { return box_.contains(px, py); }

    // ---- Input: true when the widget took the touch ----
    // The defaults offer the touch to the children, topmost first.
    virtual bool on_touch_down(Touch& t);
    virtual bool on_touch_move(Touch& t);
    virtual bool on_touch_up(Touch& t);
    // The wheel turned by `dy` notches (up positive) over the point; the
    // default offers it to the children, topmost first.
    virtual bool on_wheel(double px, double py, double dy);

    // ---- Drawing ----
    // Draws itself (paint) then the children, at the opacity in effect.
    virtual void draw(Renderer& r);
    // A flat background painted behind the widget, when set.
    std::optional<Color> background;

    // Geometry observers (the widget's own or anyone's).
    std::function<void(Widget&)> on_geometry;

protected:
    virtual void paint(Renderer& r);
    // Places the children; the default leaves them where they are.
    virtual void layout() {}
    virtual void geometryChanged() {}
    std::vector<Widget*> snapshot() const;

private:
    Box box_;
    double opacity_ = 1.0;
    Widget* parent_ = nullptr;
    std::vector<std::unique_ptr<Widget>> children_;
    void changed();
};

// Children in a row (horizontal) or a column (vertical, top first); a child
// with a negative hint keeps its own size on that axis, the others share
// what is left in proportion to their hints.
class BoxLayout : public Widget {
public:
    enum class Orientation { Horizontal, Vertical };
    explicit BoxLayout(Orientation o = Orientation::Horizontal) : orientation(o) {}
    Orientation orientation;
    double spacing = 0;

protected:
    void layout() override;
};

// Children where they are (or at their pos_hint), at their hinted share of the size.
class FloatLayout : public Widget {
protected:
    void layout() override;
};

// Text drawn with the default font (DejaVu Sans); "[b]...[/b]" marks bold.
class Label : public Widget {
public:
    explicit Label(std::string text = {}, double font_size = 15);
    void setText(const std::string& t);
    const std::string& text() const { return text_; }
    void setFontSize(double s);
    double fontSize() const { return font_size_; }
    // Wrap to this many pixels (0: one line per newline).
    void setWrapWidth(int w);
    // Renders the text again at the next draw (the global font scale changed).
    void invalidate() {
        dirty_ = true;
        requestRedraw();
    }
    bool markup = true;
    Color color{1, 1, 1, 1};
    // Centre the text in the widget both ways (else at the left, centred up and down).
    bool centered = true;
    // Space kept at the left of text that is not centred.
    double padding = 0;
    // Pixel size of the rendered text.
    Vec textSize() const;
    // The rendered text as a picture (white, to be tinted); null for no text.
    TextureRef texture() const;
    // Told whenever the rendered size changes.
    std::function<void(Label&, Vec)> on_text_size;

protected:
    void paint(Renderer& r) override;

private:
    void render() const;
    std::string text_;
    double font_size_;
    int wrap_ = 0;
    mutable bool dirty_ = true;
    mutable TextureRef tex_;
    mutable Vec size_;
};

// Fonts by size and weight; the default is DejaVu Sans.
bool fontsAvailable();

// ---- Animations ----

double ease(const std::string& name, double t);

class Animation {
public:
    struct Target {
        std::optional<double> x, y, opacity;
    };
    Animation(Target t, double duration, std::string transition = "linear");
    std::function<void(Widget&)> on_start;
    std::function<void(Widget&)> on_complete;
    // Starts on the widget; the widget must outlive the animation or cancel it.
    void start(Widget& w);
    static void cancelAll(Widget& w);

private:
    Target target_;
    double duration_;
    std::string transition_;
    friend class Loop;
};

// ---- The loop ----

// The window system could not be started or the window not made.
struct VideoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Loop {
public:
    // Opens a window of the size with SDL's video driver (SDL_VIDEODRIVER
    // chooses it; "offscreen" draws without a display); `headless` opens
    // none, for tests of timers and widgets. Throws VideoError when the
    // window cannot be made.
    Loop(const std::string& title, int width, int height, bool headless = false);
    ~Loop();
    // The window's title, as the window manager shows it.
    void setTitle(const std::string& title);
    static Loop* current();

    Clock clock;
    Widget* root() const { return root_.get(); }
    void setRoot(std::unique_ptr<Widget> root);
    SDL_Window* window() const { return window_; }
    bool headless() const { return window_ == nullptr; }
    Vec size() const { return size_; }
    // Resizes the window (and the root).
    void resize(int w, int h);

    // One pass: input, timers, animations, drawing, disposal. The frame is
    // drawn only when something changed since the last one: input arrived,
    // a timer that is not quiet ran, an animation moved something, or a
    // widget asked for a redraw.
    void pass();
    // Sleeps until there is something for the next pass to do: input, a
    // timer falling due, or the next frame of a running animation (at most
    // 60 a second). Returns at once with a time source of the clock's own.
    void waitForWork();
    // A frame is to be drawn at the next pass.
    void requestRedraw() { dirty_ = true; }
    bool redrawPending() const { return dirty_; }
    // Frames drawn so far, and the clock's time of the last one.
    std::uint64_t framesDrawn() const { return frames_drawn_; }
    double lastDrawTime() const { return last_draw_; }
    // Whether any animation is running.
    bool animating() const { return !anims_.empty(); }
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;
    // False once stop() was called.
    bool running() const { return running_; }
    void stop() { running_ = false; }
    // Keeps the widget until the end of the frame (the current one, or the next).
    void dispose(std::unique_ptr<Widget> w);

    // What input arrives with: feed() hands a synthetic touch in (tests,
    // benchmarks) exactly as SDL input would come.
    enum class Phase { Down, Move, Up };
    void feed(Phase phase, int id, double x, double y, int button = 1);
    void feedWheel(double x, double y, double dy);
    std::function<bool(int key, int scancode, int codepoint, unsigned modifiers)> on_key;
    // The close box; also the window destroyed by another client.
    std::function<void()> on_close;
    std::function<void()> on_resize;
    // The platform sends the application to the background and back.
    std::function<void()> on_background;
    std::function<void()> on_foreground;
    // Wakes the loop when the descriptor has something to read (a signal's
    // pipe): a thread of its own waits on it, and the loop calls `ready`,
    // which empties the descriptor. False without a window system, where
    // nothing would wake the loop.
    bool watchReadable(int fd, std::function<void()> ready);
    // Reads and throws away every pending input event.
    void swallowInput();
    // The window was destroyed by another client (a window manager, a
    // tool): nothing is drawn any more, and on_close is called once.
    bool windowLost() const;
    // What the window shows now as RGBA bytes (a screenshot): the tree is
    // drawn afresh into the back buffer; empty without a window.
    std::vector<std::uint8_t> readPixels(int& w, int& h) const;
    double lastFrameSeconds() const { return frame_seconds_; }
    // A press at `at` now would be taken as the second of a double tap.
    bool wouldDoubleTap(Vec at) const;

    // Animations run by the loop.
    void animate(Widget& w, Animation a);
    void cancelAnimations(Widget& w);
    bool animating(const Widget& w) const;

private:
    void handleSdl();
    void handleEvent(const SDL_Event& e);
    void tickAnimations();
    void render();
    void drawTree() const;
    void watchWindowSystem();
    void touchDown(int id, double x, double y, int button);
    void touchMove(int id, double x, double y);
    void touchUp(int id, double x, double y);
    // Holds the input of a touch whose press is still being handled; true when it did.
    bool holdBack(Phase phase, int id, double x, double y, int button);

    struct Watch;
    std::unique_ptr<Watch> watch_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Widget> root_;
    Vec size_;
    bool running_ = true;
    std::vector<std::unique_ptr<Widget>> graveyard_;
    std::map<int, std::shared_ptr<Touch>> touches_;
    // A press handler may spin passes of its own (a deal waits for its
    // slides): the touch's moves and release that arrive meanwhile wait
    // until the press has been handled, as they would have without the wait.
    std::vector<int> pressing_;
    struct HeldInput {
        Phase phase;
        int id;
        double x, y;
        int button;
    };
    std::vector<HeldInput> held_;
    bool dirty_ = true;
    std::uint64_t frames_drawn_ = 0;
    double last_draw_ = -1;
    double last_frame_start_ = -1;
    double last_tap_time_ = -10;
    Vec last_tap_{-1000, -1000};
    double frame_seconds_ = 0;
    struct Running {
        Widget* widget;
        Animation anim;
        double start;
        double x0, y0, o0;
        bool started = false;
    };
    std::vector<Running> anims_;
    bool sdl_video_ = false;
    int depth_ = 0;
    bool titled_ = false;
    std::string title_;
    bool lost_told_ = false;

public:
    // Passes running now: above 1 inside a wait.
    int depth() const { return depth_; }
    // Widgets disposed of and not yet freed.
    std::size_t disposedCount() const { return graveyard_.size(); }
};

// The application: hooks around the loop.
class App {
public:
    App(std::string title, int width, int height) : title_(std::move(title)), w_(width), h_(height) {}
    virtual ~App() = default;
    static App* running();
    // Opens the loop, calls build (whose widget becomes the root) and
    // on_start, passes until stop(), then on_stop; the exit status given to stop.
    int run(bool headless = false);
    void stop(int status = 0);
    Loop* loop() const { return loop_.get(); }

    virtual std::unique_ptr<Widget> build() = 0;
    virtual void on_start() {}
    // True when the platform may keep the process in the background.
    virtual bool on_pause() { return false; }
    virtual void on_resume() {}
    virtual void on_stop() {}
    // After each pass of the loop: at least once a second, and at once
    // after anything happened.
    virtual void on_pass() {}

protected:
    std::string title_;
    std::unique_ptr<Loop> loop_;

private:
    int w_, h_;
    int status_ = 0;
};

// A keyed store of objects by category, each with a size limit.
class Registry {
public:
    static Registry& instance();
    void registerCategory(const std::string& category, int limit);
    void append(const std::string& category, const std::string& key, std::shared_ptr<void> object);
    std::shared_ptr<void> get(const std::string& category, const std::string& key) const;
    template <class T>
    T* getAs(const std::string& category, const std::string& key) const {
        return static_cast<T*>(get(category, key).get());
    }
    void clear();

private:
    struct Category {
        int limit = 0;
        std::vector<std::pair<std::string, std::shared_ptr<void>>> items;
    };
    std::map<std::string, Category> cats_;
};

// An error that escapes a handler (a timer, a touch, a key, an animation's
// callback) stops that handler only: it is reported here and the loop goes
// on. The default prints it on stderr.
void setErrorHandler(std::function<void(const std::string&)> handler);
void reportError(const std::string& what);

// Whether SDL's video system starts (a display, or the offscreen driver); why not when it does not.
bool videoAvailable(std::string& why);

// The platform's name: "linux", "android", "win", "macosx" or "unknown".
std::string platform();

}  // namespace tavro::touchkit
