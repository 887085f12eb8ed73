// The GTK front end's toolkit services: opening the display, the GLib timers
// and clock, nested main loops, pictures as pixbufs, and the conversions of
// anchors, colours, fonts and events. GTK's own headers stay in the sources.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/host/canvas.h"
#include "engine/host/eventpattern.h"
#include "engine/host/font.h"
#include "engine/host/images.h"
#include "engine/host/timers.h"

typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _GMainLoop GMainLoop;
typedef union _GdkEvent GdkEvent;
typedef struct _GtkWidget GtkWidget;

namespace tavro::gtk {

// A GTK front end that cannot start: no display.
class GtkInitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Initialises GTK once for the process; throws GtkInitError without a display.
void initGtk();

// The GdkPixbuf types' anchor numbers, as GtkAnchorType numbers them.
int anchor_tk2gtk(Anchor anchor);
// "nw", "center" ... (any case); none for another text.
std::optional<int> anchor_tk2gtk(const std::string& name);
// "#rrggbb" as (r, g, b, 1.0) from 0 to 1; none for another text.
std::optional<std::array<double, 4>> color_tk2gtk(const std::string& color);
// (r, g, b) from 0 to 1 as "#rrggbb", each channel rounded.
std::string color_gtk2tk(double r, double g, double b);
// The colour text of a GdkColor (a chooser's answer, a style's colour):
// each 16-bit channel divided by 256 and taken whole, as two lower-case
// hexadecimal digits.
std::string colorText(unsigned red, unsigned green, unsigned blue);
// A Pango font description text: the family, a blank and the size, with
// "Bold" and "Italic" from the style words. A negative (pixel) size is
// taken as points.
std::string pangoFontName(const Font& font);

// Whether a GDK event is one the pattern waits for. Presses of buttons 1 and
// 3 without modifiers want neither Control nor Shift held; with modifiers,
// those held. Motion counts only while button 1 is held.
bool accepts(const EventPattern& pattern, const GdkEvent* event);

// GLib's timers and idle calls behind the engine's Timers, with the clock.
class GtkTimers : public Timers, public Clock {
public:
    GtkTimers();
    ~GtkTimers() override;
    GtkTimers(const GtkTimers&) = delete;
    GtkTimers& operator=(const GtkTimers&) = delete;
    TimerId after(int ms, std::function<void()> fn) override;
    TimerId after_idle(std::function<void()> fn) override;
    void after_cancel(TimerId id) override;
    double now() const override;
    // drawThenSleep().
    void sleep(double seconds) override;
    std::size_t pending() const { return timers_.size(); }
    // Runs `fn` from the main loop whenever the file descriptor is readable.
    void watchReadable(int fd, std::function<void()> fn);

private:
    struct Pending;
    static int fire(void* data);
    std::vector<std::pair<unsigned, std::unique_ptr<std::function<void()>>>> watched_;
    TimerId add(const std::function<unsigned(Pending*)>& source_of, std::function<void()> fn);
    std::map<TimerId, std::unique_ptr<Pending>> timers_;
    TimerId next_ = 1;
};

// Runs a loop of its own until quit(); loops nest, each left only by its
// own quit, whichever loop runs innermost.
class MainLoop {
public:
    MainLoop();
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;
    void run();
    // Runs as a dialog waiting for the player: the time counts in modalSeconds().
    void runModal();
    void quit();
    bool running() const;
    // Seconds spent in modal loops so far (dialogs waiting for the player).
    static double& modalSeconds();

private:
    GMainLoop* loop_;
};

// Runs a callback of the toolkit: an exception never unwinds through GTK's
// C frames; it is reported (to the application once there is one) instead,
// and the int form answers `failed`.
void guarded(const std::function<void()>& fn);
int guarded(const std::function<int()>& fn, int failed);
void reportError(const std::string& message);
// Where errors go; standard error until the application sets it.
std::function<void(const std::string&)>& errorReporter();

// Handles every pending event now.
void processPending();
// Draws what is pending, then blocks the thread for the seconds (none for 0);
// no event is handled meanwhile.
void drawThenSleep(double seconds);

// The pixbuf of an engine picture, made once per picture and kept while
// the picture lives; a picture the front end cannot read gives a
// transparent one of its size. The result belongs to the cache.
class PixbufCache {
public:
    ~PixbufCache();
    GdkPixbuf* get(const ImageRef& image);
    std::size_t size() const { return cache_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Image> image;
        GdkPixbuf* pixbuf;
    };
    void sweep();
    std::unordered_map<const Image*, Entry> cache_;
    std::size_t sweep_at_ = 256;
};

// The process-wide cache (every pixbuf the front end draws comes from it).
PixbufCache& pixbufs();

// A new pixbuf (a reference the caller owns) of the picture.
GdkPixbuf* pixbufOf(const Image& image);
// A GtkImage showing the picture, for buttons, menus and dialogs.
GtkWidget* imageWidget(const Image& image);
// An image widget of the image's size whose picture is made when the widget
// is first shown: a menu's thumbnails are made when the menu first opens, so
// that a start does not load the image library to shrink pictures nobody sees.
GtkWidget* deferredImageWidget(const ImageRef& image);

}  // namespace tavro::gtk
