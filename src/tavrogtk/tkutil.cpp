// GTK toolkit services: display, timers, loops, pixbufs and conversions.
#include "tavrogtk/tkutil.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/pictureimage.h"

namespace tavro::gtk {

// Only the first call tries to open the display; the outcome is remembered, so after a failure
// every later call throws again without retrying.
void initGtk() {
    static bool done = false;
    static bool ok = false;
    if (!done) {
        done = true;
        // GTK would print its own warning for a missing display; the caller reports it.
        ok = gtk_init_check(nullptr, nullptr);
    }
    if (!ok) throw GtkInitError("cannot open the display");
}

// Maps each engine anchor to its GTK constant one to one.
int anchor_tk2gtk(Anchor anchor) {
    switch (anchor) {
        case Anchor::CENTER: return GTK_ANCHOR_CENTER;
        case Anchor::N: return GTK_ANCHOR_N;
        case Anchor::NW: return GTK_ANCHOR_NW;
        case Anchor::NE: return GTK_ANCHOR_NE;
        case Anchor::S: return GTK_ANCHOR_S;
        case Anchor::SW: return GTK_ANCHOR_SW;
        case Anchor::SE: return GTK_ANCHOR_SE;
        case Anchor::W: return GTK_ANCHOR_W;
        case Anchor::E: return GTK_ANCHOR_E;
    }
    // Reached only by a value outside the enumerators, which falls back to NW.
    return GTK_ANCHOR_NW;
}

// Lower-cases the name first ("NW" becomes "nw") and then defers to parseAnchor; a name it rejects
// gives none.
std::optional<int> anchor_tk2gtk(const std::string& name) {
    std::string n = name;
    for (auto& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto a = parseAnchor(n);
    if (!a) return std::nullopt;
    return anchor_tk2gtk(*a);
}

// Exactly seven characters starting with '#'; "#ff8000" gives (1.0, 128/255 ≈ 0.502, 0, 1.0), with
// alpha always 1.
std::optional<std::array<double, 4>> color_tk2gtk(const std::string& color) {
    if (color.size() != 7 || color[0] != '#') return std::nullopt;
    std::array<double, 4> out{0, 0, 0, 1.0};
    for (int i = 0; i < 3; ++i) {
        const std::string part = color.substr(1 + 2 * i, 2);
        // Both digits are checked before stoi, so stoi never sees a non-hex pair and cannot throw;
        // "#12345g" gives none.
        if (!std::isxdigit(static_cast<unsigned char>(part[0])) || !std::isxdigit(static_cast<unsigned char>(part[1])))
            return std::nullopt;
        out[i] = std::stoi(part, nullptr, 16) / 255.0;
    }
    return out;
}

std::string color_gtk2tk(double r, double g, double b) {
    // Rounds to the nearest step and clamps out-of-range inputs: 0.5 gives 127.5, rounded to 128
    // ("80"); 1.2 gives 306, clamped to 255 ("ff").
    const auto ch = [](double v) { return std::clamp(static_cast<int>(std::lround(v * 255)), 0, 255); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", ch(r), ch(g), ch(b));
    return buf;
}

std::string colorText(unsigned red, unsigned green, unsigned blue) {
    char out[8];
    // 65535 / 256 is 255 ("ff") and 32896 / 256 is 128 ("80"); the mask keeps every channel to two
    // digits.
    std::snprintf(out, sizeof out, "#%02x%02x%02x", (red / 256) & 0xff, (green / 256) & 0xff, (blue / 256) & 0xff);
    return out;
}

// An empty family becomes "Sans" and size 0 becomes 12; family "Times", styles {"bold"}, size -14
// gives "Times Bold 14".
std::string pangoFontName(const Font& font) {
    std::string name = font.family.empty() ? std::string("Sans") : font.family;
    for (const auto& s : font.styles) {
        if (s == "bold") name.append(" Bold");
        if (s == "italic") name.append(" Italic");
    }
    name.push_back(' ');
    name.append(std::to_string(std::abs(font.size == 0 ? 12 : font.size)));
    return name;
}

bool accepts(const EventPattern& p, const GdkEvent* e) {
    // Maps GDK's Shift and Control bits onto the pattern's modifier bits; other held keys are
    // ignored.
    const auto held = [](unsigned state) {
        unsigned m = 0;
        if (state & GDK_SHIFT_MASK) m |= MOD_SHIFT;
        if (state & GDK_CONTROL_MASK) m |= MOD_CONTROL;
        return m;
    };
    switch (p.kind) {
        case EventKind::Press: {
            if (e->type != GDK_BUTTON_PRESS || static_cast<int>(e->button.button) != p.button) return false;
            const unsigned mods = held(e->button.state);
            // Without pattern modifiers, button 2 matches whatever is held, while buttons 1 and 3
            // need neither Shift nor Control. With modifiers, all named ones must be held, and
            // extra ones are allowed.
            if (p.modifiers == 0) return p.button == 2 || mods == 0;
            return (mods & p.modifiers) == p.modifiers;
        }
        case EventKind::DoublePress:
            return e->type == GDK_2BUTTON_PRESS && static_cast<int>(e->button.button) == p.button;
        case EventKind::Release:
            return e->type == GDK_BUTTON_RELEASE && static_cast<int>(e->button.button) == p.button;
        case EventKind::Motion:
            return e->type == GDK_MOTION_NOTIFY && (e->motion.state & GDK_BUTTON1_MASK) != 0;
        case EventKind::Enter:
            return e->type == GDK_ENTER_NOTIFY;
        case EventKind::Leave:
            return e->type == GDK_LEAVE_NOTIFY;
        case EventKind::Unmap:
            return e->type == GDK_UNMAP;
        case EventKind::Configure:
            return e->type == GDK_CONFIGURE;
    }
    return false;
}

// ---- Timers ----

struct GtkTimers::Pending {
    // The owner and id let the static fire() callback find this entry in its owner's map.
    GtkTimers* owner;
    TimerId id;
    guint source = 0;
    std::function<void()> fn;
};

GtkTimers::GtkTimers() = default;

// Removes every GLib source still pending, so no callback can reach a Pending or a watched
// function after they are freed.
GtkTimers::~GtkTimers() {
    for (auto& [id, p] : timers_) g_source_remove(p->source);
    for (auto& [source, fn] : watched_) g_source_remove(source);
}

void GtkTimers::watchReadable(int fd, std::function<void()> fn) {
    // Heap-held so the function's address stays fixed as watched_ grows, because GLib keeps that
    // pointer.
    auto held = std::make_unique<std::function<void()>>(std::move(fn));
    const guint source = g_unix_fd_add(
        fd, G_IO_IN,
        [](int, GIOCondition, void* data) -> gboolean {
            guarded(std::function<void()>(*static_cast<std::function<void()>*>(data)));
            // Stays installed until the destructor removes it.
            return G_SOURCE_CONTINUE;
        },
        held.get());
    watched_.emplace_back(source, std::move(held));
}

int GtkTimers::fire(void* data) {
    auto* p = static_cast<Pending*>(data);
    GtkTimers* owner = p->owner;
    // The entry goes first: the callback may cancel or re-arm timers.
    auto node = owner->timers_.extract(p->id);
    std::function<void()> fn = std::move(node.mapped()->fn);
    guarded(std::function<void()>(fn));
    // Returning FALSE ends the GLib source, so it needs no g_source_remove.
    return FALSE;  // every engine timer runs once
}

TimerId GtkTimers::add(const std::function<unsigned(Pending*)>& source_of, std::function<void()> fn) {
    // Ids come from next_ and count up from 1.
    auto p = std::make_unique<Pending>(Pending{this, next_++, 0, std::move(fn)});
    Pending* raw = p.get();
    const TimerId id = raw->id;
    // The map owns the Pending; GLib only gets the raw pointer, valid until fire extracts the
    // entry or after_cancel erases it.
    timers_.emplace(id, std::move(p));
    raw->source = source_of(raw);
    return id;
}

TimerId GtkTimers::after(int ms, std::function<void()> fn) {
    // A negative delay is treated as 0, so after(-5, f) runs f on the loop's next timeout check.
    const auto delay = static_cast<guint>(std::max(0, ms));
    return add([delay](Pending* p) { return g_timeout_add(delay, &GtkTimers::fire, p); }, std::move(fn));
}

TimerId GtkTimers::after_idle(std::function<void()> fn) {
    return add([](Pending* p) { return g_idle_add(&GtkTimers::fire, p); }, std::move(fn));
}

// An unknown or already fired id is ignored.
void GtkTimers::after_cancel(TimerId id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    // The source is removed before the Pending is freed, so GLib never calls fire with a freed
    // pointer.
    g_source_remove(it->second->source);
    timers_.erase(it);
}

// Wall-clock microseconds turned into seconds.
double GtkTimers::now() const { return static_cast<double>(g_get_real_time()) / 1e6; }

void GtkTimers::sleep(double seconds) { drawThenSleep(seconds); }

// ---- Loops ----

MainLoop::MainLoop() : loop_(g_main_loop_new(nullptr, FALSE)) {}
MainLoop::~MainLoop() { g_main_loop_unref(loop_); }
void MainLoop::run() { g_main_loop_run(loop_); }
void MainLoop::runModal() {
    const auto start = std::chrono::steady_clock::now();
    run();
    // Time is measured on the steady clock and added to the process-wide total in modalSeconds().
    modalSeconds() += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
void MainLoop::quit() { g_main_loop_quit(loop_); }
bool MainLoop::running() const { return g_main_loop_is_running(loop_); }
double& MainLoop::modalSeconds() {
    // One counter shared by every MainLoop.
    static double seconds = 0;
    return seconds;
}

std::function<void(const std::string&)>& errorReporter() {
    static std::function<void(const std::string&)> report;
    return report;
}

void reportError(const std::string& message) {
    // Goes to the installed reporter if one is set, otherwise to standard error with a "tavro:"
    // prefix.
    if (errorReporter())
        errorReporter()(message);
    else
        g_printerr("tavro: %s\n", message.c_str());
}

// An exception from the standard library hierarchy is reported with its what() text, and any other
// throw as "unknown error"; both then answer `failed`.
int guarded(const std::function<int()>& fn, int failed) {
    try {
        return fn();
    } catch (const std::exception& e) {
        reportError(e.what());
    } catch (...) {
        reportError("unknown error");
    }
    return failed;
}

void guarded(const std::function<void()>& fn) {
    // Wraps the void callback in the int form; its 0 result is discarded.
    guarded([&] {
        fn();
        return 0;
    }, 0);
}

void processPending() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

void drawThenSleep(double seconds) {
    // Paints every pending update and flushes it to the display before the thread blocks, so the
    // screen is current during the sleep. For example, 0.25 seconds becomes 250000 microseconds.
    gdk_window_process_all_updates();
    gdk_flush();
    if (seconds > 0) g_usleep(static_cast<gulong>(seconds * 1e6));
}

// ---- Pixbufs ----

GdkPixbuf* pixbufOf(const Image& image) {
    // At least 1×1, since gdk_pixbuf_new needs positive sizes; an image of 0×0 thus never matches
    // below and comes out blank.
    const int w = std::max(1, image.width());
    const int h = std::max(1, image.height());
    GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, w, h);
    const auto* pi = dynamic_cast<const PictureImage*>(&image);
    // Any image that is not a PictureImage of exactly this size gives a pixbuf filled with zeros,
    // which is transparent.
    if (pi == nullptr || pi->width() != w || pi->height() != h) {
        gdk_pixbuf_fill(pb, 0);
        return pb;
    }
    const Picture& pic = pi->picture();
    guchar* dst = gdk_pixbuf_get_pixels(pb);
    const int stride = gdk_pixbuf_get_rowstride(pb);
    const std::uint8_t* src = pic.data();
    // Copied row by row because the source rows are packed at w*4 bytes, while the pixbuf's
    // rowstride may be wider.
    for (int y = 0; y < h; ++y) std::memcpy(dst + y * stride, src + static_cast<std::size_t>(y) * w * 4, w * 4);
    return pb;
}

GtkWidget* imageWidget(const Image& image) {
    GdkPixbuf* pb = pixbufOf(image);
    GtkWidget* w = gtk_image_new_from_pixbuf(pb);
    // The GtkImage holds its own reference, so this drops the one pixbufOf handed over.
    g_object_unref(pb);
    return w;
}

namespace {

void fillDeferredImage(GtkWidget* widget, gpointer) {
    auto* image = static_cast<ImageRef*>(g_object_get_data(G_OBJECT(widget), "tavro-image"));
    // A widget already filled or holding an empty reference is left as it is on later maps.
    if (image == nullptr || !*image) return;
    GdkPixbuf* pb = pixbufOf(**image);
    gtk_image_set_from_pixbuf(GTK_IMAGE(widget), pb);
    g_object_unref(pb);
    // Clearing the data runs its destroy function, which frees the held ImageRef and marks the
    // widget as filled.
    g_object_set_data(G_OBJECT(widget), "tavro-image", nullptr);
}

}  // namespace

GtkWidget* deferredImageWidget(const ImageRef& image) {
    GtkWidget* w = gtk_image_new();
    // Reserves the picture's size before the picture exists, so the layout does not change when it
    // is filled.
    gtk_widget_set_size_request(w, std::max(1, image->width()), std::max(1, image->height()));
    // Held by the widget until it is filled or destroyed.
    g_object_set_data_full(G_OBJECT(w), "tavro-image", std::make_unique<ImageRef>(image).release(),
                           [](gpointer p) { std::unique_ptr<ImageRef>(static_cast<ImageRef*>(p)); });
    // Filled on the first "map", i.e. when the widget first appears on screen.
    g_signal_connect(w, "map", G_CALLBACK(fillDeferredImage), nullptr);
    return w;
}

PixbufCache::~PixbufCache() {
    for (auto& [k, e] : cache_) g_object_unref(e.pixbuf);
}

void PixbufCache::sweep() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // Drops entries whose picture has died and releases their pixbufs.
        if (it->second.image.expired()) {
            g_object_unref(it->second.pixbuf);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
    // The next sweep waits until the cache holds twice the survivors, never fewer than 256: 300
    // survivors move the threshold to 600.
    sweep_at_ = std::max<std::size_t>(256, cache_.size() * 2);
}

GdkPixbuf* PixbufCache::get(const ImageRef& image) {
    if (!image) return nullptr;
    // Keyed by address; a hit counts only if the weak pointer still locks to this very picture.
    const auto it = cache_.find(image.get());
    if (it != cache_.end()) {
        // Another picture may live at the address of a freed one.
        if (!it->second.image.expired() && it->second.image.lock() == image) return it->second.pixbuf;
        g_object_unref(it->second.pixbuf);
        cache_.erase(it);
    }
    // Sweeps only when a new entry is about to be added and the threshold has been reached.
    if (cache_.size() >= sweep_at_) sweep();
    GdkPixbuf* pb = pixbufOf(*image);
    cache_.emplace(image.get(), Entry{image, pb});
    return pb;
}

PixbufCache& pixbufs() {
    // Made on first use and destroyed at process exit, which releases every pixbuf it holds.
    static PixbufCache cache;
    return cache;
}

}  // namespace tavro::gtk
