// The touch application: LApp owns the one event loop and its life cycle
// and runs the shell's program as a resumable routine; LMainWindow is the
// root window (an action bar over the work area, whose pane stack shows the
// table and the menu, dialog and help panes beside each other) and answers
// the root-window calls of the shell and the engine, with waits that spin the
// one loop instead of nested loops.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/facade.h"
#include "touch/touchkit/touchkit.h"

namespace tavro {
class Application;
}

namespace tavro::touch {

class LMenuBar;
class LMenu;

// A routine on a stack of its own: resume() runs it until it suspends or
// ends and returns then, on the caller's thread.
class Routine {
public:
    explicit Routine(std::function<void()> body);
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // False (and nothing happens) while it runs or after it ended.
    bool resume();
    // From inside the routine: back to whoever resumed it.
    void suspend();
    bool running() const { return running_; }
    bool finished() const { return finished_; }
    static Routine* current();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::function<void()> body_;
    bool running_ = false;
    bool started_ = false;
    bool finished_ = false;
    static void trampoline(unsigned lo, unsigned hi);
};

// The pane stack: (key, pane) pairs, bottom first; a key may occur twice.
class LStack {
public:
    bool isEmpty() const { return items.empty(); }
    void push(const std::string& key, touchkit::Widget* item) { items.emplace_back(key, item); }
    touchkit::Widget* pop(const std::string& key);
    const std::pair<std::string, touchkit::Widget*>* peek(const std::string& key) const;
    std::size_t size() const { return items.size(); }
    std::vector<std::pair<std::string, touchkit::Widget*>> items;
};

class LMainWindow : public touchkit::BoxLayout {
public:
    LMainWindow();
    ~LMainWindow() override;

    // ---- The Tk root-window side (LTkBase) ----
    std::string title = "default title";
    std::string icontitle = "default title";
    bool sleeping = false;
    bool in_loop = false;
    touchkit::Vec screenSize{1000, 1000};
    Application* app = nullptr;
    void wm_title(const std::string& t);
    void wm_iconname(const std::string& t);
    // The screen's size as the shell last gave it; a phone's own display size instead.
    void eval_screen_dim(touchkit::Vec size);
    int winfo_screenwidth() const;
    int winfo_screenheight() const;
    void connectApp(Application* a);
    void update_idletasks();
    void interruptSleep() { update_idletasks(); }
    void mainloop();
    void mainquit();
    void quit();
    // Every wait has a time limit, so a lost timer or a slide that never
    // ends cannot hang the program: `sleep` ends after its time (and at
    // most a second more), `waitCondition` after `limit` seconds, and
    // `waitAnimation` once no slide has started or ended for `stall` seconds.
    void sleep(double seconds);
    // True when the condition ended, false when the limit was reached.
    bool waitCondition(const std::function<bool()>& condition, bool swallow = false, bool pickup = false,
                       double limit = 30.0);
    bool waitAnimation(bool swallow = false, bool pickup = false, double stall = 5.0);

    // ---- The main window ----
    touchkit::Property<double> longPress{0.0};
    LMenuBar* menuArea = nullptr;
    touchkit::BoxLayout* workContainerO = nullptr;
    touchkit::BoxLayout* workContainer1 = nullptr;
    touchkit::BoxLayout* workContainer = nullptr;
    touchkit::Widget* toolBar = nullptr;
    int toolBarPos = 0;
    // The toolbar sets its own size hint for its side (else the window gives it a fixed share).
    bool toolKeepsHint = false;
    std::map<std::string, std::function<int(const touchkit::Touch*)>> bindings;
    std::string _w = ".";
    LStack workStack;

    void setMenu(LMenu* menu);
    LMenu* getMenu() const;
    // The toolbar (owned by the window from here) and its side; null keeps the stored one.
    void setTool(std::unique_ptr<touchkit::Widget> toolbar, int side = 0);
    // Puts the pane on top of the stack (the window owns it while it is there).
    void pushWork(const std::string& key, std::unique_ptr<touchkit::Widget> widget);
    void setWork(const std::string& key, std::unique_ptr<touchkit::Widget> widget) { pushWork(key, std::move(widget)); }
    // Takes the bottom-most pane with the key off and hands it back (null when none).
    std::unique_ptr<touchkit::Widget> popWork(const std::string& key);
    // Takes it off and frees it at the end of the frame, unless `keepPane`
    // takes it (the menus keep their persistent panes for the next opening).
    void closeWork(const std::string& key);
    std::function<void(const std::string& key, std::unique_ptr<touchkit::Widget>& pane)> keepPane;
    const std::pair<std::string, touchkit::Widget*>* getWork(const std::string& key) const { return workStack.peek(key); }
    // Lays the panes and the toolbar out again once no card moves, a frame
    // or two later; until then `rebuilding()` holds and the old layout shows.
    void rebuildContainer();
    bool rebuilding() const { return rebuilds_queued_ > 0; }
    void removeContainer();
    void buildContainer();
    bool processAndroidBack();

    bool on_touch_down(touchkit::Touch& t) override;
    bool on_touch_up(touchkit::Touch& t) override;

private:
    // What a rebuild has taken off and puts back.
    std::unique_ptr<touchkit::Widget> pending_inner_, pending_panes_, pending_tool_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int rebuilds_queued_ = 0;

public:
    // Rebuilds queued before the window goes do nothing.
    void forget() { *alive_ = false; }
};

// A work area that nothing places: a translucent cyan area that logs the
// touches it sees without taking them (for looking at layouts).
class LWorkWindow : public touchkit::Widget {
public:
    LWorkWindow() { background = touchkit::Color{0, 1, 1, 0.4f}; }
    bool on_touch_down(touchkit::Touch& t) override;
};

class LApp : public touchkit::App {
public:
    // `program` is the shell's whole run (start-up and the game loop); it
    // returns the exit status.
    LApp(std::vector<std::string> args, std::function<int()> program);
    ~LApp() override;
    static LApp* runningApp();

    std::vector<std::string> args;
    touchkit::FloatLayout* baseWindow = nullptr;
    LMainWindow* mainWindow = nullptr;
    Application* app = nullptr;
    int startCode = -1;
    std::unique_ptr<Routine> mainloop;

    std::unique_ptr<touchkit::Widget> build() override;
    void on_start() override;
    void app_start();
    bool key_input(int key, int scancode, int codepoint, unsigned modifiers);
    bool on_pause() override;
    void on_resume() override;
    void on_stop() override;
    void on_pass() override;
    std::function<void()> makeEndPauseCmd(Application& a);
    // Resumes the shell's routine (see LMainWindow::mainquit).
    void resumeMainloop();
    // Keys other than the back key (a desktop keyboard's shortcuts).
    std::function<bool(int key, unsigned modifiers)> on_other_key;
    // Called once the first game is set up and the window shows it (tests, benchmarks).
    std::function<void()> on_running;

private:
    std::function<int()> program_;
    std::unique_ptr<LMainWindow> pending_window_;
};

// The facade's root window: the main window, as the shell sees it.
class QelRoot : public RootWindow {
public:
    QelRoot();
    LMainWindow* top() const;
    void wm_title(const std::string& t) override;
    void wm_iconname(const std::string& t) override;
    void wm_geometry(const std::string& g) override;
    std::string wm_state() const override { return ""; }
    void wm_map(bool, bool) override {}
    void update_idletasks() override;
    void update() override { update_idletasks(); }
    bool winfo_ismapped() const override { return true; }
    void mainquit() override;
    void sleep(double seconds) override;
    void interruptSleep() override;
    void waitAnimation() override;
    void wm_withdraw() override;
    void mainloop() override;
    ScreenInfo screen() const override;
    std::string background() const override { return {}; }
    std::string cursor() const override { return {}; }
    void connectApp(App* app) override;
};

}  // namespace tavro::touch
