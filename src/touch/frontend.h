// The touch front end behind the facade: the program runs inside LApp's one
// event loop; the root window is the main window, the table a scaled canvas
// in its "playground" pane, card moves are slides on the touch clock, and
// message boxes answer at once.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/facade.h"
#include "app/pictureimage.h"
#include "engine/host/dialogs.h"
#include "engine/host/timers.h"
#include "touch/card.h"

namespace tavro::touch {

class LApp;
class LCanvas;
class LScatterFrame;
class QelCanvas;
class TouchResources;
class TouchStatsWindows;
class TouchToolWindows;

// The facade's timers and clock over the touch clock.
// Idle calls (the demo's steps, a stack's help text) come 0.6 s later and
// never while cards fly: each waits for the last slide to end. Timers of a
// number of milliseconds do nothing.
class TouchTimers : public Timers, public Clock {
public:
    TimerId after(int ms, std::function<void()> fn) override;
    TimerId after_idle(std::function<void()> fn) override;
    void after_cancel(TimerId id) override;
    double now() const override;
    void sleep(double seconds) override;
    static constexpr double IDLE_DELAY = 0.6;

private:
    // Idle calls by their own ids (high numbers), each with its cancel flag.
    std::map<TimerId, std::shared_ptr<bool>> idle_;
    TimerId next_idle_ = TimerId(1) << 62;
};

// Message boxes as panes that settle at once: every box answers its first
// button (the engine's questions are answered yes; a won game's box is no
// answer) and is logged; the About box is one pane shown again.
class TouchDialogs : public Dialogs {
public:
    DialogResult message(const MessageDialogArgs& args) override;
    DialogResult exception(const std::string& title, const std::string& text, const std::string& description) override;
    int helpAbout(int) override { return 0; }
    DialogResult about(const MessageDialogArgs& args) override;
};

class TouchFrontEnd : public FrontEnd {
public:
    explicit TouchFrontEnd(std::vector<std::string> args = {});
    ~TouchFrontEnd() override;
    std::string name() const override { return "touch"; }
    FrontEndCaps capabilities() const override;
    // Runs the program inside the touch application's event loop.
    int run(std::function<int()> program) override;

    std::unique_ptr<RootWindow> createRoot(const std::string& class_name) override;
    std::unique_ptr<ProgressBar> createProgress(RootWindow& top, const ProgressArgs& args) override;
    std::unique_ptr<MenubarWidget> createMenubar(RootWindow& top, App& app) override;
    std::unique_ptr<StatusbarWidget> createStatusbar(RootWindow& top) override;
    std::unique_ptr<TableCanvas> createCanvas(RootWindow& top) override;
    std::unique_ptr<ToolbarWidget> createToolbar(RootWindow& top, const Options& opt) override;

    Timers& timers() override { return timers_; }
    Clock& clock() override { return timers_; }
    Dialogs& dialogs() override { return dialogs_; }
    CardViewFactory& cardViews() override { return cards_; }
    ImageLibrary* imageLibrary() override { return &imagelib_; }
    StartupResources* startupResources() override;
    void attach(Application& app) override;
    void onFirstTable(std::function<void()> fn) override { on_first_table = std::move(fn); }
    // The loop sleeps until an event or a timer: a signal's pipe wakes it too.
    bool watchReadable(int fd, std::function<void()> fn) override;
    // The game selector, help viewer and statistics pane (touch windows).
    bool hasGameSelector() const override { return true; }
    GameSelection selectGame(Application& app, const std::string& title, int gameid, bool preview) override;
    std::unique_ptr<Base_HTMLViewer> createHelpViewer(Application& app, const std::string& home) override;
    StatsWindows* statsWindows() override;
    ToolWindows* toolWindows() override;

    // A key of the desktop keyboard with SDL's key code and modifiers; true when a command ran.
    bool keyPressed(int key, unsigned modifiers);

    Application* app = nullptr;
    QelCanvas* table = nullptr;
    // The zoom holder around the table: set_scale({1.0, 0.0, 0.0}) shows the whole table again.
    LScatterFrame* zoom = nullptr;
    std::function<void()> on_first_table;
    // Set by tests and benchmarks: runs the application without a window,
    // and a hook called once the first game is on the table.
    bool headless = false;
    std::function<void(LApp&)> on_running;

private:
    std::vector<std::string> args_;
    TouchTimers timers_;
    TouchDialogs dialogs_;
    CardFactory cards_;
    PictureImageLibrary imagelib_;
    std::unique_ptr<TouchResources> resources_;
    std::unique_ptr<TouchStatsWindows> stats_;
    std::unique_ptr<TouchToolWindows> tools_;
};

std::unique_ptr<FrontEnd> createTouchFrontEnd();

}  // namespace tavro::touch
