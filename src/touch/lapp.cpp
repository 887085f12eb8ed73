// The touch application, its main window and the shell's routine.
#include "touch/lapp.h"

#include <sys/mman.h>
#include <ucontext.h>

#include <algorithm>

#include "app/app.h"
#include "app/menubar.h"
#include "app/savedgame_io.h"
#include "engine/core/game.h"
#include "engine/core/settings.h"
#include "touch/android.h"
#include "touch/ltask.h"
#include "touch/lwidgets.h"
#include "touch/tklog.h"

#if defined(__SANITIZE_ADDRESS__)
#define TAVRO_ASAN_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRO_ASAN_FIBERS 1
#endif
#endif
#ifdef TAVRO_ASAN_FIBERS
#include <sanitizer/common_interface_defs.h>
#endif

namespace tavro::touch {

using touchkit::Loop;
using touchkit::Touch;
using touchkit::Vec;

namespace {

void log(const std::string& line) { debugLog(line); }

Loop* loop() { return Loop::current(); }

// That is 16 MiB (16 × 2²⁰ bytes), mapped on a routine's first resume and unmapped by its
// destructor.
constexpr std::size_t ROUTINE_STACK = 16u << 20;  // the engine recurses in places

}  // namespace

// ---- Routine ----

struct Routine::Impl {
    // The routine's own context, created once by the first resume.
    ucontext_t routine{};
    // Rewritten by every resume, so suspend and the routine's end return to whoever resumed last.
    ucontext_t caller{};
    void* stack = nullptr;
    // The sanitizer's fake-stack handle, saved when switching into the routine and handed back
    // when switching out.
    void* fake_stack = nullptr;
    // The resumer's stack bounds, reported by the sanitizer on entry and used again to switch back
    // to that stack.
    const void* caller_bottom = nullptr;
    std::size_t caller_size = 0;
};

namespace {
// The routine whose stack is executing, or null on the loop's own stack. It is a plain global, not
// per thread.
Routine* g_current = nullptr;
}

Routine* Routine::current() { return g_current; }

Routine::Routine(std::function<void()> body) : impl_(std::make_unique<Impl>()), body_(std::move(body)) {}

Routine::~Routine() {
    if (impl_->stack) munmap(impl_->stack, ROUTINE_STACK);
}

void Routine::trampoline(unsigned lo, unsigned hi) {
    // makecontext passes only int-sized arguments, so resume splits the object's address into two
    // 32-bit halves and they are joined again here. For example, an address of 0x1_0000_2000
    // travels as lo 0x2000 and hi 0x1.
    auto* self = reinterpret_cast<Routine*>((static_cast<std::uintptr_t>(hi) << 32) | lo);
#ifdef TAVRO_ASAN_FIBERS
    __sanitizer_finish_switch_fiber(nullptr, &self->impl_->caller_bottom, &self->impl_->caller_size);
#endif
    // The trampoline has no caller frame to unwind into, so an exception from the body is caught
    // and logged here.
    try {
        self->body_();
    } catch (const std::exception& e) {
        warnLog(std::string("LApp: the game loop failed: ") + e.what());
    }
    // These flags are set before the last switch, because setcontext does not return. With uc_link
    // null, the trampoline must not fall off its end either.
    self->finished_ = true;
    self->running_ = false;
    g_current = nullptr;
#ifdef TAVRO_ASAN_FIBERS
    __sanitizer_start_switch_fiber(nullptr, self->impl_->caller_bottom, self->impl_->caller_size);
#endif
    // This lands in resume's swapcontext, which then puts the outer g_current back.
    setcontext(&self->impl_->caller);
}

bool Routine::resume() {
    // A routine resumed from inside itself, or one that has ended, is refused.
    if (running_ || finished_) return false;
    if (!started_) {
        started_ = true;
        // If the mapping fails, the routine is marked finished and never runs. app_start reads
        // that as a failed start.
        impl_->stack = mmap(nullptr, ROUTINE_STACK, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        if (impl_->stack == MAP_FAILED) {
            impl_->stack = nullptr;
            finished_ = true;
            return false;
        }
        // getcontext must fill the context before makecontext can give it the new stack and entry
        // point.
        getcontext(&impl_->routine);
        impl_->routine.uc_stack.ss_sp = impl_->stack;
        impl_->routine.uc_stack.ss_size = ROUTINE_STACK;
        impl_->routine.uc_link = nullptr;
        const auto p = reinterpret_cast<std::uintptr_t>(this);
        makecontext(&impl_->routine, reinterpret_cast<void (*)()>(&Routine::trampoline), 2,
                    static_cast<unsigned>(p & 0xffffffffu), static_cast<unsigned>(p >> 32));
    }
    running_ = true;
    // Nested routines work: the outer current routine is saved here and restored on the way back.
    Routine* outer = g_current;
    g_current = this;
#ifdef TAVRO_ASAN_FIBERS
    __sanitizer_start_switch_fiber(&impl_->fake_stack, impl_->stack, ROUTINE_STACK);
#endif
    // Blocks until the routine suspends or ends. The resumer's context is saved into caller each
    // time.
    swapcontext(&impl_->caller, &impl_->routine);
#ifdef TAVRO_ASAN_FIBERS
    __sanitizer_finish_switch_fiber(impl_->fake_stack, nullptr, nullptr);
#endif
    g_current = outer;
    return true;
}

void Routine::suspend() {
    // Outside the running routine this does nothing.
    if (!running_) return;
    running_ = false;
    g_current = nullptr;
#ifdef TAVRO_ASAN_FIBERS
    void* fake = nullptr;
    __sanitizer_start_switch_fiber(&fake, impl_->caller_bottom, impl_->caller_size);
#endif
    // The next resume continues from this point, inside the routine.
    swapcontext(&impl_->routine, &impl_->caller);
#ifdef TAVRO_ASAN_FIBERS
    __sanitizer_finish_switch_fiber(fake, &impl_->caller_bottom, &impl_->caller_size);
#endif
}

// ---- Pane stack ----

touchkit::Widget* LStack::pop(const std::string& key) {
    // Entries are in push order, so this removes the bottom-most pane with the key. Later
    // duplicates stay.
    for (auto it = items.begin(); it != items.end(); ++it)
        if (it->first == key) {
            touchkit::Widget* w = it->second;
            items.erase(it);
            return w;
        }
    return nullptr;
}

// Also finds the first match. The pointer is valid only until items changes.
const std::pair<std::string, touchkit::Widget*>* LStack::peek(const std::string& key) const {
    for (const auto& e : items)
        if (e.first == key) return &e;
    return nullptr;
}

// ---- Main window ----

LMainWindow::LMainWindow() : BoxLayout(Orientation::Vertical) {
    background = touchkit::Color{0.15f, 0.15f, 0.15f, 1};
    auto bar = std::make_unique<LMenuBar>();
    menuArea = add(std::move(bar));
    auto outer = std::make_unique<touchkit::BoxLayout>(Orientation::Horizontal);
    // The work area's height hint is 0.92; the menu bar comes first in the column.
    workContainerO = add(std::move(outer));
    workContainerO->size_hint = {1.0, 0.92};
    auto inner = std::make_unique<touchkit::BoxLayout>(Orientation::Vertical);
    auto panes = std::make_unique<touchkit::BoxLayout>(Orientation::Horizontal);
    workContainer = panes.get();
    workContainer1 = inner.get();
    // Before the first rebuild the outer row holds the pane row directly.
    workContainerO->add(std::move(panes));
    // The inner column waits here until the first build puts it into the outer row, after any
    // toolbar placed before it.
    pending_inner_ = std::move(inner);
    longPress.bind([](const double& t) { log("longPressed at " + std::to_string(t)); });
}

// Rebuilds queued through LAfterAnimation hold a copy of this flag, so the ones that run after the
// window is gone do nothing.
LMainWindow::~LMainWindow() { *alive_ = false; }

void LMainWindow::wm_title(const std::string& t) {
    title = t;
    log("LTkBase: wm_title " + t);
    // The desktop's window list names the game, as the other front ends' windows do.
    if (touchkit::Loop* l = touchkit::Loop::current()) l->setTitle(t);
    if (app != nullptr)
        if (LMenu* m = getMenu()) m->setTitle(t);
}

void LMainWindow::wm_iconname(const std::string& t) {
    icontitle = t;
    log("LTkBase: wm_iconname " + t);
}

void LMainWindow::eval_screen_dim(Vec size) {
    screenSize = size;
    // A phone's own display size overrides the size the shell passed.
    if (PhoneBridge* phone = phoneBridge()) {
        const auto [w, h] = phone->displaySize();
        screenSize = {double(w), double(h)};
    }
}

bool LWorkWindow::on_touch_down(Touch& t) {
    log("LWorkWindow: touch at " + std::to_string(int(t.x)) + "," + std::to_string(int(t.y)));
    return false;
}

int LMainWindow::winfo_screenwidth() const { return static_cast<int>(width()); }
int LMainWindow::winfo_screenheight() const { return static_cast<int>(height()); }

void LMainWindow::connectApp(Application* a) {
    app = a;
    log(a ? "LTkBase: connectApp" : "LTkBase: connectApp none");
}

// A single pass of the loop. While in_loop is set, on_touch_down skips the key binding and the
// second offering of the touch to the children.
void LMainWindow::update_idletasks() {
    Loop* l = loop();
    if (l == nullptr || !l->running()) {
        log("LTkBase: update_idletasks: terminating");
        return;
    }
    in_loop = true;
    try {
        l->pass();
    } catch (const std::exception& e) {
        warnLog(std::string("LTkBase: update_idletasks: exception ") + e.what());
    }
    in_loop = false;
}

void LMainWindow::mainloop() {
    log("LTkBase: mainloop");
    // Inside the shell's routine: back to the event loop until mainquit.
    if (Routine* r = Routine::current()) r->suspend();
}

void LMainWindow::mainquit() {
    log("LTkBase: mainquit");
    // This resumes the routine, so the suspend in mainloop returns to the shell.
    if (LApp* a = LApp::runningApp()) a->resumeMainloop();
}

void LMainWindow::quit() {
    log("LTkBase: quit");
    if (touchkit::App* a = touchkit::App::running()) a->stop();
}

void LMainWindow::sleep(double seconds) {
    log("LTkBase: sleep " + std::to_string(seconds) + " seconds");
    Loop* l = loop();
    if (l == nullptr) return;
    sleeping = true;
    // The timer clears sleeping; the loop is passed until then, or until the loop stops.
    const touchkit::TimerId id = l->clock.schedule_once([this] { sleeping = false; }, seconds);
    // The clock's own time, with a second to spare, ends the sleep if the timer is lost.
    const double limit = l->clock.now() + std::max(0.0, seconds) + 1.0;
    while (sleeping && l->running()) {
        if (l->clock.now() > limit) {
            warnLog("LTkBase: sleep: time limit reached");
            break;
        }
        in_loop = true;
        l->pass();
        // The wait is skipped if the pass already fired the timer; otherwise it would block with
        // nothing left to wait for.
        if (sleeping) l->waitForWork();
        in_loop = false;
    }
    // The timer may still be pending when the limit or the loop's stop ended the wait.
    l->clock.unschedule(id);
    sleeping = false;
}

bool LMainWindow::waitCondition(const std::function<bool()>& condition, bool swallow, bool pickup, double limit) {
    Loop* l = loop();
    // With no loop nothing can change, so the result is just whether the condition is already
    // over.
    if (l == nullptr) return !condition();
    // For example, at clock 100 with the default limit the deadline is 130.
    const double end = l->clock.now() + limit;
    while (condition()) {
        if (!l->running()) return false;
        if (l->clock.now() > end) {
            warnLog("LTkBase: waitCondition: time limit reached");
            return false;
        }
        in_loop = true;
        if (swallow) l->swallowInput();
        l->pass();
        (void)pickup;  // the pass reads the window's queue already
        if (condition()) l->waitForWork();
        in_loop = false;
    }
    return true;
}

bool LMainWindow::waitAnimation(bool swallow, bool pickup, double stall) {
    LAnimationMgr& m = LAnimationManager();
    Loop* l = loop();
    if (l == nullptr) return !m.checkRunning();
    // The limit moves on while slides start or end: a long deal is no stall.
    auto progress = [&m] { return m.tasks.size() * 1000 + m.taskQ.running().size(); };
    auto last = progress();
    double since = l->clock.now();
    while (m.checkRunning()) {
        if (!l->running()) return false;
        if (const auto p = progress(); p != last) {
            last = p;
            since = l->clock.now();
        } else if (l->clock.now() - since > stall) {
            warnLog("LTkBase: waitAnimation: no slide moved for " + std::to_string(stall) + " seconds");
            return false;
        }
        in_loop = true;
        if (swallow) l->swallowInput();
        l->pass();
        (void)pickup;
        if (m.checkRunning()) l->waitForWork();
        in_loop = false;
    }
    return true;
}

void LMainWindow::setMenu(LMenu* menu) { menuArea->setMenu(menu); }
LMenu* LMainWindow::getMenu() const { return menuArea->getMenu(); }

void LMainWindow::setTool(std::unique_ptr<touchkit::Widget> toolbar, int side) {
    if (toolbar) {
        // The old toolbar is detached and handed to the loop to dispose of.
        if (toolBar != nullptr) {
            if (auto old = toolBar->parent() ? toolBar->parent()->remove(toolBar) : nullptr)
                if (Loop* l = loop()) l->dispose(std::move(old));
        }
        toolBar = toolbar.get();
        // The new toolbar is not placed here; it waits in pending_tool_ until buildContainer puts
        // it on its side.
        pending_tool_ = std::move(toolbar);
    }
    // The side is stored even when toolbar is null. Side 0 keeps the toolbar out of the layout.
    toolBarPos = side;
    rebuildContainer();
}

void LMainWindow::pushWork(const std::string& key, std::unique_ptr<touchkit::Widget> widget) {
    if (!widget) return;
    touchkit::Widget* w = widget.get();
    // The stack keeps a raw pointer; the pane row owns the widget.
    workStack.push(key, w);
    workContainer->add(std::move(widget));
    rebuildContainer();
}

std::unique_ptr<touchkit::Widget> LMainWindow::popWork(const std::string& key) {
    if (workStack.isEmpty()) return nullptr;
    touchkit::Widget* w = workStack.pop(key);
    std::unique_ptr<touchkit::Widget> out;
    // The pane leaves its parent and the caller owns it from here. A key with no match still
    // triggers a rebuild.
    if (w != nullptr && w->parent() != nullptr) out = w->parent()->remove(w);
    rebuildContainer();
    return out;
}

void LMainWindow::closeWork(const std::string& key) {
    auto w = popWork(key);
    // keepPane may move the pane out of w. Then w is empty and nothing is disposed.
    if (w && keepPane) keepPane(key, w);
    if (w)
        if (Loop* l = loop()) l->dispose(std::move(w));
}

void LMainWindow::rebuildContainer() {
    // Panes never change while cards are moving.
    if (touchkit::Loop::current() == nullptr) return;
    // The counter stays above zero while any rebuild is queued, which is what rebuilding()
    // reports.
    ++rebuilds_queued_;
    LAfterAnimation([this, alive = alive_] {
        if (!*alive) return;
        --rebuilds_queued_;
        removeContainer();
        buildContainer();
    });
}

void LMainWindow::removeContainer() {
    // The panes and the toolbar are taken off, not freed: the build puts them back.
    for (touchkit::Widget* c : {static_cast<touchkit::Widget*>(workContainer), toolBar}) {
        if (c == nullptr || c->parent() == nullptr) continue;
        auto owned = c->parent()->remove(c);
        if (c == workContainer) pending_panes_ = std::move(owned);
        else pending_tool_ = std::move(owned);
    }
    // The inner column is detached as well, so the build can place it before or after a side
    // toolbar.
    if (workContainer1->parent() != nullptr) pending_inner_ = workContainer1->parent()->remove(workContainer1);
}

void LMainWindow::buildContainer() {
    // The toolbar is placed only if it exists, has a nonzero side and is waiting in pending_tool_.
    const bool tool = toolBar != nullptr && toolBarPos != 0 && pending_tool_;
    auto place = [this](touchkit::BoxLayout* into) {
        if (pending_tool_) into->add(std::move(pending_tool_));
    };
    // Sides 3 and 4 put the toolbar in the outer row, before or after the inner column. Sides 1
    // and 2 put it in the inner column, before or after the pane row.
    if (tool && toolBarPos == 3) place(workContainerO);
    if (pending_inner_) workContainerO->add(std::move(pending_inner_));
    if (tool && toolBarPos == 4) place(workContainerO);
    if (tool && toolBarPos == 1) place(workContainer1);
    if (pending_panes_) workContainer1->add(std::move(pending_panes_));
    if (tool && toolBarPos == 2) place(workContainer1);
    // The panes, bottom of the stack first (left to right).
    int i = 0;
    // Panes are moved to their stack order. Panes that have left the row are skipped and take no
    // index.
    for (const auto& [key, w] : workStack.items)
        if (w->parent() == workContainer) workContainer->move(w, i++);
    // The toolbar side and size may have changed.
    if (toolBar != nullptr && !toolKeepsHint) {
        const bool vertical = toolBarPos == 3 || toolBarPos == 4;
        // Sides 3 and 4 sit in a row, so they take 0.08 of the width; sides 1 and 2 take 0.08 of
        // the height.
        toolBar->size_hint = vertical ? Vec{0.08, 1.0} : Vec{1.0, 0.08};
    }
    // Every level is laid out again, from the window down to the pane row.
    for (touchkit::Widget* w : {static_cast<touchkit::Widget*>(this), static_cast<touchkit::Widget*>(workContainerO),
                                static_cast<touchkit::Widget*>(workContainer1), static_cast<touchkit::Widget*>(workContainer)})
        w->relayout();
}

bool LMainWindow::processAndroidBack() {
    // Starts with the newest pane and skips the table. A top-level pane may handle the back press
    // itself; otherwise it is closed. Returns false only when nothing but table panes remain.
    for (auto it = workStack.items.rbegin(); it != workStack.items.rend(); ++it) {
        if (it->first == "playground") continue;
        const std::string key = it->first;
        if (auto* top = dynamic_cast<LTopLevel*>(it->second); top && top->processAndroidBack()) return true;
        closeWork(key);
        return true;
    }
    return false;
}

bool LMainWindow::on_touch_down(Touch& t) {
    // A touch on the table goes to the key binding first (it stops a
    // demonstration), before the zoomable table takes it for a pan.
    if (!in_loop)
        if (auto b = bindings.find("<KeyPress>"); b != bindings.end())
            if (const auto* pg = workStack.peek("playground"); pg && pg->second->collide_point(t.x, t.y)) {
                // The handler is copied, so the call has its own copy even if it changes the
                // bindings.
                auto handler = b->second;
                if (handler(&t) == EVENT_HANDLED) return true;
            }
    if (BoxLayout::on_touch_down(t)) return true;
    // Only a double tap that no child took unlocks the screen rotation.
    if (t.is_double_tap) AndroidScreenRotation().unlock(true);
    if (in_loop) return false;
    // The snapshot protects the walk from handlers that add or remove children. The parent check
    // skips children already removed.
    auto kids = snapshot();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if ((*it)->parent() == this && (*it)->on_touch_down(t)) return true;
    return false;
}

bool LMainWindow::on_touch_up(Touch& t) {
    if (BoxLayout::on_touch_up(t)) return true;
    // A touch held over 2.5 seconds on the table sets longPress to its end time. The constructor's
    // binding logs it.
    if (const auto* pg = workStack.peek("playground");
        pg && pg->second->collide_point(t.x, t.y) && t.time_end - t.time_start > 2.5)
        longPress.set(t.time_end);
    auto kids = snapshot();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if ((*it)->parent() == this && (*it)->on_touch_up(t)) return true;
    return false;
}

// ---- Application ----

namespace {
LApp* g_lapp = nullptr;
}

LApp* LApp::runningApp() { return g_lapp; }

// The window starts at 960 by 720.
LApp::LApp(std::vector<std::string> a, std::function<int()> program)
    : touchkit::App(settings().PACKAGE, 960, 720), args(std::move(a)), program_(std::move(program)) {}

LApp::~LApp() {
    if (g_lapp == this) g_lapp = nullptr;
    // Nothing of this run's slides or registry entries outlives it.
    LAnimationManager().reset();
    touchkit::Registry::instance().clear();
    touchkit::setErrorHandler(nullptr);
}

std::unique_ptr<touchkit::Widget> LApp::build() {
    auto base = std::make_unique<touchkit::FloatLayout>();
    baseWindow = base.get();
    return base;
}

void LApp::on_start() {
    log("LApp: on_start");
    g_lapp = this;
    // app_start runs on the first clock tick, after on_start has returned.
    loop()->clock.schedule_once([this] { app_start(); }, 0.0);
    requestStoragePerm();
    log("LApp: on_start processed");
}

void LApp::app_start() {
    auto mw = std::make_unique<LMainWindow>();
    mainWindow = mw.get();
    // Laid out at the window's size from the start, though shown only later.
    mw->setBox({0, 0, loop()->size().x, loop()->size().y});
    auto& reg = touchkit::Registry::instance();
    reg.registerCategory("LAppCache", 10);
    // The deleters do nothing: the registry does not own these objects, and the destructor clears
    // it.
    reg.append("LAppCache", "baseWindow", std::shared_ptr<void>(baseWindow, [](void*) {}));
    reg.append("LAppCache", "mainWindow", std::shared_ptr<void>(mainWindow, [](void*) {}));
    reg.append("LAppCache", "mainApp", std::shared_ptr<void>(this, [](void*) {}));
    // 0 marks a start in progress. A failed start sets a positive code, and on_pause and on_stop
    // then do nothing.
    startCode = 0;
    loop()->on_key = [this](int k, int s, int c, unsigned m) { return key_input(k, s, c, m); };
    loop()->on_resize = [this] {
        if (mainWindow && mainWindow->parent() == nullptr)
            mainWindow->setBox({0, 0, loop()->size().x, loop()->size().y});
    };
    // The shell's start-up and its game loop run as one routine: it sets up
    // the first game and suspends in the root window's mainloop.
    int status = 0;
    // The routine runs the shell's whole program. When it returns, the routine drops app and stops
    // the loop with its status.
    mainloop = std::make_unique<Routine>([this, &status] {
        status = program_();
        app = nullptr;
        // The application that reported errors is gone.
        touchkit::setErrorHandler(nullptr);
        if (touchkit::App* a = touchkit::App::running()) a->stop(status);
    });
    // The window is added to the base only once the start succeeds; until then pending_window_
    // holds it.
    pending_window_ = std::move(mw);
    // Runs the program until it suspends in mainloop (QelRoot::mainloop, then
    // LMainWindow::mainloop) or ends.
    mainloop->resume();
    if (mainloop->finished()) {
        // A status of 0 or below still becomes 1, so that startCode > 0 always marks a failed
        // start.
        startCode = status > 0 ? status : 1;
        warnLog("LApp: on_start fails");
        // On a desktop there is nobody to stop an empty window: the start's status ends the run.
        if (get_platform() != "android") stop(status);
        return;
    }
    auto* top = baseWindow->children().empty() ? nullptr : baseWindow->children().back().get();
    baseWindow->add(std::move(pending_window_), top ? baseWindow->indexOf(top) : -1);
    // Starts invisible; the fade to full opacity begins after 0.3 seconds and lasts 0.7.
    baseWindow->setOpacity(0);
    loop()->clock.schedule_once(
        [this] {
            touchkit::Animation fade({std::nullopt, std::nullopt, 1.0}, 0.7);
            fade.start(*baseWindow);
        },
        0.3);
    loop()->clock.schedule_once([] { set_fullscreen(true); }, 0.0);
    if (on_running) on_running();
}

void LApp::resumeMainloop() {
    if (!mainloop) return;
    if (mainloop->finished()) {
        log("LApp: mainloop has ended");
        return;
    }
    // The last resumption frees the application and everything it made:
    // it runs on the next frame, outside every handler, so that no widget
    // or command object is used after it is gone.
    if (app != nullptr && app->nextgame.id <= 0) {
        // Nothing is resumed now; the resume waits for the next clock tick.
        loop()->clock.schedule_once([this] { if (mainloop) mainloop->resume(); }, 0.0);
        return;
    }
    mainloop->resume();
}

bool LApp::key_input(int key, int, int, unsigned modifiers) {
    // Key 27 is the back key. Any other key goes to on_other_key, or is refused when that is
    // unset.
    if (key != 27) return on_other_key ? on_other_key(key, modifiers) : false;
    if (app == nullptr || app->menubar == nullptr) return false;
    // Back closes the newest pane, or does the pane's own back action. With only the table left,
    // it undoes a move.
    if (mainWindow != nullptr && mainWindow->processAndroidBack()) return true;
    app->menubar->mUndo();
    return true;
}

bool LApp::on_pause() {
    log("LApp: on_pause");
    // With a failed start or no application there is nothing to save, so it returns false.
    if (startCode > 0 || app == nullptr) return false;
    // Pausing, saving the options and saving the statistics each have their own try, so one
    // failure does not skip the others.
    try {
        if (app->game) {
            Game& g = *app->game;
            if (!g.pause) g.doPause();
            app->holdGame();
            app->options.last_gameid = g.id;
        }
    } catch (const std::exception& e) {
        warnLog(std::string("LApp: on_pause: ") + e.what());
    }
    try {
        app->saveOptions();
    } catch (const std::exception& e) {
        warnLog(std::string("LApp: on_pause: ") + e.what());
    }
    try {
        app->saveStatistics();
    } catch (const std::exception& e) {
        warnLog(std::string("LApp: on_pause: ") + e.what());
    }
    if (mainWindow) log("LApp: window size " + std::to_string(int(mainWindow->width())) + "x" +
                        std::to_string(int(mainWindow->height())));
    return true;
}

std::function<void()> LApp::makeEndPauseCmd(Application& a) {
    return [this, &a] {
        // If another application has replaced this one by the time the command runs, it does
        // nothing.
        if (app != &a) return;
        if (a.game && a.game->pause) {
            log("LApp: on_resume - pause off");
            a.game->doPause();
        }
    };
}

void LApp::on_resume() {
    log("LApp: on_resume");
    if (app == nullptr || !app->game) return;
    // The pause's hold was for a process ended in the background. Back in
    // front, the game plays on, and as after a hold that failed nothing is
    // held: the next pause or end holds it again, and a Quit, another game
    // or one that cannot be held does not bring the paused deal back.
    app->options.game_holded = 0;
    AndroidScreenRotation().unlock(false);
    auto& c = loop()->clock;
    // A resize to the current size forces the whole window to be laid out again.
    c.schedule_once([this] { loop()->resize(int(loop()->size().x), int(loop()->size().y)); }, 0.0);
    c.schedule_once([this] { if (mainWindow) mainWindow->rebuildContainer(); }, 0.5);
    c.schedule_once([] { set_fullscreen(true); }, 1.0);
    // Only a paused game gets its pause lifted, and only after three seconds.
    if (app->game->pause) c.schedule_once(makeEndPauseCmd(*app), 3.0);
}

void LApp::on_stop() {
    log("LApp: on_stop");
    if (startCode > 0 || app == nullptr) return;
    // The menu bar holds and quits unless the game is busy; after the player
    // quit there is no game and nothing happens.
    // The application is going: a failed write is logged, not asked about.
    app->quit_without_questions = true;
    if (auto* m = app->menubar_widget.get(); m && app->game) {
        if (auto* tm = dynamic_cast<TavroMenubar*>(m)) tm->mHoldAndQuit();
    }
    // The routine ends on the next frame; run it to its end here.
    if (mainloop && !mainloop->finished()) {
        // One tick runs the callbacks already due; then the routine is resumed directly, since
        // there will be no next frame.
        loop()->clock.tick();
        mainloop->resume();
    }
}

void LApp::on_pass() {
    // This front end's timers do not run while the table waits, so SIGTERM
    // and SIGHUP are looked for after every pass of the loop instead.
    if (app != nullptr) app->checkTermination();
}

// ---- Root window ----

QelRoot::QelRoot() {
    log("tkwrap: top = mainWindow");
}

LMainWindow* QelRoot::top() const {
    // Null before app_start has registered the window and after the registry is cleared.
    return touchkit::Registry::instance().getAs<LMainWindow>("LAppCache", "mainWindow");
}

void QelRoot::wm_title(const std::string& t) {
    if (auto* w = top()) w->wm_title(t);
}
void QelRoot::wm_iconname(const std::string& t) {
    if (auto* w = top()) w->wm_iconname(t);
}
void QelRoot::wm_geometry(const std::string& g) { log("LTkBase: wm_geometry " + g); }
void QelRoot::update_idletasks() {
    if (auto* w = top()) w->update_idletasks();
}
void QelRoot::mainquit() {
    if (auto* w = top()) w->mainquit();
}
void QelRoot::sleep(double seconds) {
    if (auto* w = top()) w->sleep(seconds);
}
void QelRoot::interruptSleep() {
    if (auto* w = top()) w->interruptSleep();
}
void QelRoot::waitAnimation() {
    if (auto* w = top()) w->waitAnimation();
}
void QelRoot::wm_withdraw() { log("LTkBase: wm_withdraw"); }
void QelRoot::mainloop() {
    if (auto* w = top()) w->mainloop();
}
ScreenInfo QelRoot::screen() const {
    const auto* w = top();
    ScreenInfo s;
    // Without a main window, 1000 by 1000 is reported; a window's size is never taken below 1.
    s.width = w ? std::max(1, w->winfo_screenwidth()) : 1000;
    s.height = w ? std::max(1, w->winfo_screenheight()) : 1000;
    s.depth = 32;
    return s;
}
void QelRoot::connectApp(App* a) {
    if (auto* w = top()) w->connectApp(dynamic_cast<Application*>(a));
}

}  // namespace tavro::touch
