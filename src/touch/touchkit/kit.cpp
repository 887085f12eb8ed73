// touchkit's clock, widget tree, layouts, animations, loop and application.
#include "touch/touchkit/touchkit.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace tavro::touchkit {

namespace {
// The video system started by videoAvailable() is held until the loop's
// window takes it over. Closing it in between would drop the program's last
// connection to the X server, and a server with no client left resets itself,
// refusing the connection the window opens next.
bool g_video_held = false;

std::function<void(const std::string&)> g_error;

// Runs a handler; what it throws is reported, not passed on.
template <class F>
void guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        reportError(e.what());
    }
}

Loop* g_loop = nullptr;
App* g_app = nullptr;

// Another client (a window manager, a tool) may destroy the loop's window at
// any moment, with requests on it still to come: drawing asks the server for
// the window's size, and SDL wakes its waiting loop with an event sent to
// the window through a connection of its own. Xlib's own handler would end
// the program on the error, before the game is held; such errors are taken
// as news that the window is gone, and the run ends as at the close box.
// The handler goes in before SDL starts its video: SDL puts back the one
// it found before it closes its connections, whose last errors come then.
Display* g_x_display = nullptr;
unsigned long g_x_window = 0;
bool g_x_window_lost = false;
XErrorHandler g_next_x_handler = nullptr;

int onXError(Display* d, XErrorEvent* e) {
    if (g_x_window != 0 && e->resourceid == g_x_window) {
        if (e->error_code == BadWindow || e->error_code == BadDrawable) g_x_window_lost = true;
        if (g_x_window_lost) return 0;
    }
    return g_next_x_handler(d, e);
}

void handleXErrors() {
    if (g_next_x_handler == nullptr) g_next_x_handler = XSetErrorHandler(onXError);
}

#if defined(__SANITIZE_ADDRESS__)
// The checked build's leak report comes at exit, after SDL has unloaded the
// GL driver it loaded for the renderer: what the driver keeps would show as
// leaked from an unknown module. Held loaded, it stays reachable.
void pinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD);
            return 0;
        },
        nullptr);
}
#endif
}  // namespace

// ---- Clock ----

Clock::Clock() = default;

double Clock::real() const {
    using namespace std::chrono;
    static const auto origin = steady_clock::now();
    return duration<double>(steady_clock::now() - origin).count();
}

TimerId Clock::schedule_once(std::function<void()> fn, double delay, bool quiet) {
    const TimerId id = ++next_;
    timers_.emplace(id, Timer{now() + std::max(0.0, delay), frame_, std::move(fn), quiet});
    return id;
}

std::optional<double> Clock::nextDue() const {
    std::optional<double> due;
    for (const auto& [id, timer] : timers_)
        if (!due || timer.due < *due) due = timer.due;
    return due;
}

void Clock::unschedule(TimerId id) { timers_.erase(id); }

bool Clock::pending(TimerId id) const { return timers_.count(id) != 0; }

bool Clock::tick() {
    ++frame_;
    bool loud = false;
    const double t = now();
    std::vector<TimerId> due;
    for (const auto& [id, timer] : timers_)
        if (timer.due <= t && timer.frame < frame_) due.push_back(id);
    // In the order they fall due; equal times in the order they were set.
    std::stable_sort(due.begin(), due.end(),
                     [this](TimerId a, TimerId b) { return timers_.at(a).due < timers_.at(b).due; });
    for (TimerId id : due) {
        auto it = timers_.find(id);
        if (it == timers_.end()) continue;  // cancelled by an earlier one
        // The callable leaves the table before it runs: it may cancel or set timers.
        auto fn = std::move(it->second.fn);
        loud = loud || !it->second.quiet;
        timers_.erase(it);
        guarded(fn);
    }
    return loud;
}

// ---- Touch ----

void Touch::grab(Widget* w) {
    if (std::find(grabs.begin(), grabs.end(), w) == grabs.end()) grabs.push_back(w);
}

void Touch::ungrab(Widget* w) { std::erase(grabs, w); }

// ---- Widget ----

void requestRedraw() {
    if (g_loop) g_loop->requestRedraw();
}

Widget::Widget() = default;

void Widget::setOpacity(double o) {
    if (o == opacity_) return;
    opacity_ = o;
    requestRedraw();
}

Widget::~Widget() {
    if (g_loop) {
        g_loop->cancelAnimations(*this);
    }
}

void Widget::setPos(double x, double y) {
    if (box_.x == x && box_.y == y) return;
    const double dx = x - box_.x, dy = y - box_.y;
    box_.x = x;
    box_.y = y;
    // Children move along; layouts place them again anyway.
    for (auto& c : children_) c->setPos(c->box_.x + dx, c->box_.y + dy);
    changed();
}

void Widget::setSize(double w, double h) {
    if (box_.w == w && box_.h == h) return;
    box_.w = w;
    box_.h = h;
    changed();
}

void Widget::setBox(const Box& b) {
    if (b == box_) return;
    const double dx = b.x - box_.x, dy = b.y - box_.y;
    box_ = b;
    for (auto& c : children_) c->setPos(c->box_.x + dx, c->box_.y + dy);
    changed();
}

void Widget::changed() {
    requestRedraw();
    layout();
    geometryChanged();
    if (on_geometry) on_geometry(*this);
}

Widget* Widget::add(std::unique_ptr<Widget> child, int index) {
    if (!child) return nullptr;
    Widget* w = child.get();
    w->parent_ = this;
    if (index < 0 || index > static_cast<int>(children_.size())) children_.push_back(std::move(child));
    else children_.insert(children_.begin() + index, std::move(child));
    requestRedraw();
    layout();
    return w;
}

std::unique_ptr<Widget> Widget::remove(Widget* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() != child) continue;
        std::unique_ptr<Widget> w = std::move(*it);
        children_.erase(it);
        w->parent_ = nullptr;
        requestRedraw();
        layout();
        return w;
    }
    return nullptr;
}

void Widget::clear() {
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) {
        c->parent_ = nullptr;
        if (g_loop) g_loop->dispose(std::move(c));
    }
    requestRedraw();
    layout();
}

void Widget::destroy() {
    if (parent_ == nullptr) return;
    auto self = parent_->remove(this);
    if (g_loop) g_loop->dispose(std::move(self));
    // Without a loop nothing can be on the call stack below a frame: freed at once.
}

int Widget::indexOf(const Widget* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void Widget::move(Widget* child, int index) {
    const int from = indexOf(child);
    if (from < 0) return;
    auto w = std::move(children_[static_cast<std::size_t>(from)]);
    children_.erase(children_.begin() + from);
    index = std::clamp(index, 0, static_cast<int>(children_.size()));
    children_.insert(children_.begin() + index, std::move(w));
    requestRedraw();
    layout();
}

std::vector<Widget*> Widget::snapshot() const {
    std::vector<Widget*> v;
    v.reserve(children_.size());
    for (const auto& c : children_) v.push_back(c.get());
    return v;
}

bool Widget::on_touch_down(Touch& t) {
    auto kids = snapshot();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        // A child taken off meanwhile is disposed of, not freed: skip it.
        if ((*it)->parent_ != this || !(*it)->visible) continue;
        if ((*it)->on_touch_down(t)) return true;
    }
    return false;
}

bool Widget::on_wheel(double px, double py, double dy) {
    if (!collide_point(px, py)) return false;
    auto kids = snapshot();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if ((*it)->parent_ != this || !(*it)->visible) continue;
        if ((*it)->on_wheel(px, py, dy)) return true;
    }
    return false;
}

bool Widget::on_touch_move(Touch& t) {
    auto kids = snapshot();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if ((*it)->parent_ != this || !(*it)->visible) continue;
        if ((*it)->on_touch_move(t)) return true;
    }
    return false;
}

bool Widget::on_touch_up(Touch& t) {
    auto kids = snapshot();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if ((*it)->parent_ != this || !(*it)->visible) continue;
        if ((*it)->on_touch_up(t)) return true;
    }
    return false;
}

void Widget::paint(Renderer& r) {
    if (background) r.fillRect(box_, *background);
}

void Widget::draw(Renderer& r) {
    if (!visible || opacity_ <= 0) return;
    const double saved = r.opacity;
    r.opacity *= opacity_;
    paint(r);
    for (auto& c : children_) c->draw(r);
    r.opacity = saved;
}

// ---- Layouts ----

void BoxLayout::layout() {
    const bool horizontal = orientation == Orientation::Horizontal;
    const auto& kids = children();
    if (kids.empty()) return;
    const double length = horizontal ? width() : height();
    double fixed = spacing * static_cast<double>(kids.size() - 1), hints = 0;
    for (const auto& c : kids) {
        const double h = horizontal ? c->size_hint.x : c->size_hint.y;
        if (h < 0) fixed += horizontal ? c->width() : c->height();
        else hints += h;
    }
    const double share = std::max(0.0, length - fixed);
    double at = horizontal ? x() : y();
    for (const auto& c : kids) {
        const double h = horizontal ? c->size_hint.x : c->size_hint.y;
        const double cross_h = horizontal ? c->size_hint.y : c->size_hint.x;
        double len = h < 0 ? (horizontal ? c->width() : c->height()) : (hints > 0 ? share * h / hints : 0);
        if (horizontal) {
            const double ch = cross_h < 0 ? c->height() : height() * std::min(1.0, cross_h);
            c->setBox({at, y(), len, ch});
        } else {
            const double cw = cross_h < 0 ? c->width() : width() * std::min(1.0, cross_h);
            c->setBox({x(), at, cw, len});
        }
        at += len + spacing;
    }
}

void FloatLayout::layout() {
    for (const auto& c : children()) {
        const double w = c->size_hint.x < 0 ? c->width() : width() * c->size_hint.x;
        const double h = c->size_hint.y < 0 ? c->height() : height() * c->size_hint.y;
        double px = c->x(), py = c->y();
        if (c->pos_hint) {
            px = x() + width() * c->pos_hint->x;
            py = y() + height() * c->pos_hint->y;
        }
        c->setBox({px, py, w, h});
    }
}

// ---- Animations ----

double ease(const std::string& name, double t) {
    t = std::clamp(t, 0.0, 1.0);
    if (name == "in_out_quad") return t < 0.5 ? 2 * t * t : -2 * t * t + 4 * t - 1;
    if (name == "out_quad") return -t * (t - 2);
    if (name == "out_expo") return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
    if (name == "in_quad") return t * t;
    if (name == "in_expo") return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
    return t;
}

Animation::Animation(Target t, double duration, std::string transition)
    : target_(t), duration_(duration), transition_(std::move(transition)) {}

void Animation::start(Widget& w) {
    if (g_loop) g_loop->animate(w, *this);
}

void Animation::cancelAll(Widget& w) {
    if (g_loop) g_loop->cancelAnimations(w);
}

void Loop::animate(Widget& w, Animation a) {
    Running r{&w, std::move(a), clock.now(), w.x(), w.y(), w.opacity()};
    anims_.push_back(std::move(r));
}

void Loop::cancelAnimations(Widget& w) {
    for (auto& r : anims_)
        if (r.widget == &w) r.widget = nullptr;
}

bool Loop::animating(const Widget& w) const {
    return std::any_of(anims_.begin(), anims_.end(), [&w](const Running& r) { return r.widget == &w; });
}

void Loop::tickAnimations() {
    if (anims_.empty()) return;
    // Something moves or fades: this frame shows it.
    dirty_ = true;
    const double t = clock.now();
    // Completion callbacks may start new animations: they go after this list.
    const std::size_t n = anims_.size();
    std::vector<std::size_t> finished;
    for (std::size_t i = 0; i < n; ++i) {
        Running& r = anims_[i];
        if (r.widget == nullptr) continue;
        Widget& w = *r.widget;
        if (!r.started) {
            r.started = true;
            r.start = t;
            r.x0 = w.x();
            r.y0 = w.y();
            r.o0 = w.opacity();
            if (r.anim.on_start) guarded([&] { r.anim.on_start(w); });
            if (anims_[i].widget == nullptr) continue;
        }
        Running& rr = anims_[i];
        const double p = rr.anim.duration_ <= 0 ? 1.0 : (t - rr.start) / rr.anim.duration_;
        const double e = ease(rr.anim.transition_, p);
        const auto& tg = rr.anim.target_;
        const double nx = tg.x ? rr.x0 + (*tg.x - rr.x0) * e : w.x();
        const double ny = tg.y ? rr.y0 + (*tg.y - rr.y0) * e : w.y();
        w.setPos(nx, ny);
        if (tg.opacity) w.setOpacity(rr.o0 + (*tg.opacity - rr.o0) * e);
        if (p >= 1.0) finished.push_back(i);
    }
    for (std::size_t i : finished) {
        if (anims_[i].widget == nullptr) continue;
        Widget* w = anims_[i].widget;
        auto done = std::move(anims_[i].anim.on_complete);
        anims_[i].widget = nullptr;
        if (done) guarded([&] { done(*w); });
    }
    std::erase_if(anims_, [](const Running& r) { return r.widget == nullptr; });
    dirty_ = true;
}

// ---- Loop ----

Loop* Loop::current() { return g_loop; }

Loop::Loop(const std::string& title, int width, int height, bool headless) : size_{double(width), double(height)} {
    if (!headless) {
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        handleXErrors();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw VideoError(std::string("cannot start the video system: ") + SDL_GetError());
        sdl_video_ = true;
        // The hold videoAvailable() kept is the window's now.
        if (std::exchange(g_video_held, false)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
        if (window_ == nullptr) {
            const std::string e = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw VideoError("cannot open the window: " + e);
        }
        title_ = title;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_ == nullptr) {
            const std::string e = SDL_GetError();
            SDL_DestroyWindow(window_);
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw VideoError("cannot draw in the window: " + e);
        }
#if defined(__SANITIZE_ADDRESS__)
        pinLoadedLibraries();
#endif
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        watchWindowSystem();
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        size_ = {double(w), double(h)};
    }
    g_loop = this;
}

void Loop::watchWindowSystem() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return;
    g_x_display = info.info.x11.display;
    g_x_window = info.info.x11.window;
    g_x_window_lost = false;
    // A window that is left alone is gone without an error: its DestroyNotify
    // comes as a window-system event.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool Loop::windowLost() const { return window_ != nullptr && g_x_window_lost; }

// The thread that waits on a watched descriptor for the loop: it posts an
// event (which wakes SDL's wait) and waits until the loop has emptied the
// descriptor before it looks again.
struct Loop::Watch {
    int fd;
    std::function<void()> ready;
    Uint32 event_type;
    int stop[2] = {-1, -1};
    std::mutex m;
    std::condition_variable cv;
    bool pending = false;
    bool stopping = false;
    std::thread thread;

    Watch(int watched, std::function<void()> fn, Uint32 type) : fd(watched), ready(std::move(fn)), event_type(type) {}
    ~Watch() {
        {
            std::lock_guard<std::mutex> lock(m);
            stopping = true;
        }
        cv.notify_all();
        if (stop[1] >= 0) {
            const char byte = 0;
            [[maybe_unused]] const ssize_t n = ::write(stop[1], &byte, 1);
        }
        if (thread.joinable()) thread.join();
        for (const int f : stop)
            if (f >= 0) ::close(f);
    }
    void run() {
        for (;;) {
            pollfd p[2] = {{fd, POLLIN, 0}, {stop[0], POLLIN, 0}};
            if (::poll(p, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (p[1].revents != 0) return;
            if (p[0].revents == 0) continue;
            std::unique_lock<std::mutex> lock(m);
            if (stopping) return;
            pending = true;
            SDL_Event e{};
            e.type = event_type;
            SDL_PushEvent(&e);
            cv.wait(lock, [this] { return !pending || stopping; });
            if (stopping) return;
        }
    }
};

bool Loop::watchReadable(int fd, std::function<void()> ready) {
    if (!sdl_video_ || fd < 0) return false;
    const Uint32 type = SDL_RegisterEvents(1);
    if (type == static_cast<Uint32>(-1)) return false;
    watch_.reset();
    auto w = std::make_unique<Watch>(fd, std::move(ready), type);
    if (::pipe2(w->stop, O_CLOEXEC) != 0) return false;
    w->thread = std::thread([raw = w.get()] { raw->run(); });
    watch_ = std::move(w);
    return true;
}

Loop::~Loop() {
    watch_.reset();
    anims_.clear();
    graveyard_.clear();
    root_.reset();
    if (g_loop == this) g_loop = nullptr;
    if (windowLost()) {
        // SDL waits for the UnmapNotify of a window it takes for shown before
        // it destroys it, and a window destroyed with its parent gets none:
        // SDL is told of one, and takes the window for hidden.
        XEvent unmap{};
        unmap.xunmap.type = UnmapNotify;
        unmap.xunmap.display = g_x_display;
        unmap.xunmap.event = g_x_window;
        unmap.xunmap.window = g_x_window;
        XPutBackEvent(g_x_display, &unmap);
        SDL_PumpEvents();
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdl_video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The connections are closed: nothing more comes of the window.
    if (window_ != nullptr) {
        g_x_display = nullptr;
        g_x_window = 0;
        g_x_window_lost = false;
    }
}

void Loop::setRoot(std::unique_ptr<Widget> root) {
    dirty_ = true;
    if (root_) dispose(std::move(root_));
    root_ = std::move(root);
    if (root_) root_->setBox({0, 0, size_.x, size_.y});
}

void Loop::resize(int w, int h) {
    if (window_) SDL_SetWindowSize(window_, w, h);
    size_ = {double(w), double(h)};
    dirty_ = true;
    if (root_) root_->setBox({0, 0, size_.x, size_.y});
    if (on_resize) on_resize();
}

void Loop::dispose(std::unique_ptr<Widget> w) {
    if (!w) return;
    cancelAnimations(*w);
    graveyard_.push_back(std::move(w));
}

void Loop::pass() {
    const double t0 = clock.now();
    ++depth_;
    struct Leave {
        int& d;
        ~Leave() { --d; }
    } leave{depth_};
    handleSdl();
    if (windowLost() && !std::exchange(lost_told_, true) && on_close) guarded([&] { on_close(); });
    if (clock.tick()) dirty_ = true;
    tickAnimations();
    if (dirty_) {
        dirty_ = false;
        ++frames_drawn_;
        last_draw_ = clock.now();
        last_frame_start_ = t0;
        render();
    }
    // The end of the frame: nothing of it is on the call stack any more,
    // except when this pass runs inside a wait; a widget disposed of by an
    // outer handler must outlive that handler, so only the outermost pass frees.
    if (depth_ == 1) {
        while (!graveyard_.empty()) {
            auto dead = std::move(graveyard_);
            graveyard_.clear();
            dead.clear();  // a destructor may dispose of more
        }
    }
    frame_seconds_ = clock.now() - t0;
}

void Loop::handleSdl() {
    if (!sdl_video_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // What the player does, and what the window system says of the
        // window, is shown in the next frame; a pointer moving with no button
        // down is not.
        const bool idle_motion = e.type == SDL_MOUSEMOTION && touches_.empty();
        const bool shown = (e.type >= SDL_KEYDOWN && e.type < SDL_CLIPBOARDUPDATE && !idle_motion) ||
                           e.type == SDL_WINDOWEVENT || e.type == SDL_QUIT || e.type == SDL_APP_DIDENTERFOREGROUND;
        if (shown) dirty_ = true;
        guarded([&] { handleEvent(e); });
        // A handler that waited ran passes of its own, which drew what it had
        // done by then: what it did after them is drawn too.
        if (shown) dirty_ = true;
    }
}

void Loop::waitForWork() {
    if (!running_ || clock.ownTime()) return;
    // Whatever the loop has to do comes as an event or is a timer of its
    // clock: with neither, it sleeps. A wake a minute only bounds the cost of
    // a wake that went missing; once a second cost an idle table its wakes.
    constexpr double LONGEST = 60.0;
    const double now = clock.now();
    double wait = LONGEST;
    if (dirty_ || !anims_.empty()) wait = last_frame_start_ + FRAME_SECONDS - now;
    if (const auto due = clock.nextDue()) wait = std::min(wait, *due - now);
    wait = std::clamp(wait, 0.0, LONGEST);
    if (sdl_video_) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
    } else if (wait > 0) {
        SDL_Delay(static_cast<Uint32>(std::ceil(wait * 1000)));
    }
}

void Loop::handleEvent(const SDL_Event& e) {
    if (watch_ && e.type == watch_->event_type) {
        watch_->ready();
        {
            std::lock_guard<std::mutex> lock(watch_->m);
            watch_->pending = false;
        }
        watch_->cv.notify_all();
        return;
    }
    {
        switch (e.type) {
            case SDL_QUIT:
                if (on_close) on_close();
                break;
            case SDL_SYSWMEVENT:
                if (const SDL_SysWMmsg* m = e.syswm.msg; m != nullptr && m->subsystem == SDL_SYSWM_X11 &&
                                                         m->msg.x11.event.type == DestroyNotify &&
                                                         m->msg.x11.event.xdestroywindow.window == g_x_window)
                    g_x_window_lost = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (on_background) on_background();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (on_foreground) on_foreground();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_EXPOSED) titled_ = false;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    size_ = {double(e.window.data1), double(e.window.data2)};
                    if (root_) root_->setBox({0, 0, size_.x, size_.y});
                    if (on_resize) on_resize();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                touchDown(-int(e.button.button), e.button.x, e.button.y,
                          e.button.button == SDL_BUTTON_LEFT     ? 1
                          : e.button.button == SDL_BUTTON_MIDDLE ? 2
                          : e.button.button == SDL_BUTTON_RIGHT  ? 3
                                                                 : 4);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                for (int b = 1; b <= 3; ++b)
                    if (touches_.count(-b)) touchMove(-b, e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                touchUp(-int(e.button.button), e.button.x, e.button.y);
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                const double dy = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                feedWheel(mx, my, dy);
                break;
            }
            case SDL_FINGERDOWN:
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                touchDown(int(e.tfinger.fingerId) & 0xffff, e.tfinger.x * size_.x, e.tfinger.y * size_.y, 0);
                break;
            case SDL_FINGERMOTION:
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                touchMove(int(e.tfinger.fingerId) & 0xffff, e.tfinger.x * size_.x, e.tfinger.y * size_.y);
                break;
            case SDL_FINGERUP:
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                touchUp(int(e.tfinger.fingerId) & 0xffff, e.tfinger.x * size_.x, e.tfinger.y * size_.y);
                break;
            case SDL_KEYDOWN:
                if (on_key) {
                    const int sym = e.key.keysym.sym;
                    const int cp = sym < 0x110000 && sym >= 32 ? sym : 0;
                    on_key(sym, e.key.keysym.scancode, cp, e.key.keysym.mod);
                }
                break;
            default:
                break;
        }
    }
}

void Loop::swallowInput() {
    if (!sdl_video_) return;
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MULTIGESTURE);
}

void Loop::feed(Phase phase, int id, double x, double y, int button) {
    guarded([&] {
        switch (phase) {
            case Phase::Down: touchDown(id, x, y, button); break;
            case Phase::Move: touchMove(id, x, y); break;
            case Phase::Up: touchUp(id, x, y); break;
        }
    });
    dirty_ = true;
}

void Loop::feedWheel(double x, double y, double dy) {
    dirty_ = true;
    if (root_ && dy != 0) root_->on_wheel(x, y, dy);
}

bool Loop::holdBack(Phase phase, int id, double x, double y, int button) {
    if (std::find(pressing_.begin(), pressing_.end(), id) == pressing_.end()) return false;
    held_.push_back({phase, id, x, y, button});
    return true;
}

bool Loop::wouldDoubleTap(Vec at) const {
    return clock.now() - last_tap_time_ < DOUBLE_TAP_SECONDS &&
           std::hypot(at.x - last_tap_.x, at.y - last_tap_.y) < DOUBLE_TAP_DISTANCE;
}

void Loop::touchDown(int id, double x, double y, int button) {
    if (holdBack(Phase::Down, id, x, y, button)) return;
    auto t = std::make_shared<Touch>();
    t->id = id;
    t->x = t->ox = x;
    t->y = t->oy = y;
    t->time_start = clock.now();
    t->button = button;
    t->is_double_tap = wouldDoubleTap({x, y});
    last_tap_time_ = t->is_double_tap ? -10 : t->time_start;
    last_tap_ = {x, y};
    touches_[id] = t;
    pressing_.push_back(id);
    {
        struct Pressed {
            std::vector<int>& ids;
            int id;
            ~Pressed() {
                if (auto it = std::find(ids.begin(), ids.end(), id); it != ids.end()) ids.erase(it);
            }
        } pressed{pressing_, id};
        if (root_) root_->on_touch_down(*t);
    }
    // What came for this touch while its press was handled, in its order.
    std::vector<HeldInput> mine;
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->id == id) {
            mine.push_back(*it);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    for (const HeldInput& h : mine) {
        switch (h.phase) {
            case Phase::Down: touchDown(h.id, h.x, h.y, h.button); break;
            case Phase::Move: touchMove(h.id, h.x, h.y); break;
            case Phase::Up: touchUp(h.id, h.x, h.y); break;
        }
    }
}

void Loop::touchMove(int id, double x, double y) {
    if (holdBack(Phase::Move, id, x, y, 0)) return;
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // Kept while its handlers run, whatever they let happen meanwhile.
    const std::shared_ptr<Touch> t = it->second;
    t->x = x;
    t->y = y;
    if (root_) root_->on_touch_move(*t);
    for (Widget* g : std::vector<Widget*>(t->grabs)) {
        if (std::find(t->grabs.begin(), t->grabs.end(), g) == t->grabs.end()) continue;
        t->grab_current = g;
        g->on_touch_move(*t);
        t->grab_current = nullptr;
    }
}

void Loop::touchUp(int id, double x, double y) {
    if (holdBack(Phase::Up, id, x, y, 0)) return;
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    const std::shared_ptr<Touch> t = it->second;
    touches_.erase(it);
    t->x = x;
    t->y = y;
    t->time_end = clock.now();
    if (root_) root_->on_touch_up(*t);
    for (Widget* g : std::vector<Widget*>(t->grabs)) {
        if (std::find(t->grabs.begin(), t->grabs.end(), g) == t->grabs.end()) continue;
        t->grab_current = g;
        g->on_touch_up(*t);
        t->grab_current = nullptr;
    }
}

void Loop::setTitle(const std::string& title) {
    if (title == title_) return;
    title_ = title;
    if (window_ == nullptr) return;
    SDL_SetWindowTitle(window_, title.c_str());
    titled_ = false;
    dirty_ = true;
}

void Loop::drawTree() const {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (root_) {
        Renderer r(renderer_);
        root_->draw(r);
    }
}

void Loop::render() {
    if (!renderer_ || windowLost()) return;
    if (!titled_) {
        // Tools that read the title as a plain string (window lists, xdotool) find it too.
        titled_ = true;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
            XStoreName(info.info.x11.display, info.info.x11.window, title_.c_str());
            XFlush(info.info.x11.display);
        }
    }
    drawTree();
    SDL_RenderPresent(renderer_);
}

std::vector<std::uint8_t> Loop::readPixels(int& w, int& h) const {
    w = h = 0;
    if (!renderer_ || windowLost()) return {};
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    // What a presented frame leaves in the back buffer is the renderer's
    // business: the frame is drawn again, as it stands now.
    drawTree();
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(), w * 4) != 0) return {};
    return px;
}

// ---- App ----

App* App::running() { return g_app; }

int App::run(bool headless) {
    loop_ = std::make_unique<Loop>(title_, w_, h_, headless);
    g_app = this;
    loop_->on_close = [this] { stop(status_); };
    // A platform that cannot keep the process in the background stops it.
    loop_->on_background = [this] {
        if (!on_pause()) stop(status_);
    };
    loop_->on_foreground = [this] { on_resume(); };
    loop_->setRoot(build());
    on_start();
    while (loop_->running()) {
        loop_->pass();
        on_pass();
        if (loop_->running()) loop_->waitForWork();
    }
    on_stop();
    g_app = nullptr;
    loop_.reset();
    return status_;
}

void App::stop(int status) {
    status_ = status;
    if (loop_) loop_->stop();
}

// ---- Registry ----

Registry& Registry::instance() {
    static Registry r;
    return r;
}

void Registry::registerCategory(const std::string& category, int limit) { cats_[category].limit = limit; }

void Registry::append(const std::string& category, const std::string& key, std::shared_ptr<void> object) {
    Category& c = cats_[category];
    std::erase_if(c.items, [&key](const auto& p) { return p.first == key; });
    c.items.emplace_back(key, std::move(object));
    // The oldest entries give way beyond the limit.
    while (c.limit > 0 && static_cast<int>(c.items.size()) > c.limit) c.items.erase(c.items.begin());
}

std::shared_ptr<void> Registry::get(const std::string& category, const std::string& key) const {
    const auto it = cats_.find(category);
    if (it == cats_.end()) return nullptr;
    for (const auto& [k, v] : it->second.items)
        if (k == key) return v;
    return nullptr;
}

void Registry::clear() { cats_.clear(); }

void setErrorHandler(std::function<void(const std::string&)> handler) { g_error = std::move(handler); }

void reportError(const std::string& what) {
    if (g_error) g_error(what);
    else std::fprintf(stderr, "touchkit: %s\n", what.c_str());
}

bool videoAvailable(std::string& why) {
    if (g_video_held) return true;
    handleXErrors();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    // SDL falls back on a driver without a screen when no display answers:
    // the program would run with no window at all. Only one asked for by name
    // is taken.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver != nullptr ? driver : "";
    if (name == "offscreen" || name == "dummy" || name == "evdev") {
        const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        if (asked == nullptr || std::string(asked).find(name) == std::string::npos) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            why = "no display answers (SDL offers only its \"" + name + "\" driver, which has no screen)";
            return false;
        }
    }
    g_video_held = true;
    return true;
}

std::string platform() {
    const std::string p = SDL_GetPlatform();
    if (p == "Android") return "android";
    if (p == "Linux") return "linux";
    if (p == "Windows") return "win";
    if (p == "Mac OS X") return "macosx";
    return "unknown";
}

}  // namespace tavro::touchkit
