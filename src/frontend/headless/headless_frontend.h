// The headless front end behind the facade: windows and widgets that keep
// what the shell asked of them, on a virtual-time event loop, so start-up
// and the game loop run in plain unit tests.
#pragma once

#include <memory>
#include <string>

#include "app/facade.h"
#include "frontend/headless/headless_canvas.h"
#include "frontend/headless/headless_card.h"
#include "frontend/headless/headless_dialogs.h"
#include "frontend/headless/headless_htmlviewer.h"
#include "frontend/headless/headless_images.h"
#include "frontend/headless/headless_loop.h"
#include "frontend/headless/headless_shell.h"
#include "frontend/headless/headless_stats.h"

namespace tavro {

class HeadlessProgress : public ProgressBar {
public:
    explicit HeadlessProgress(ProgressArgs a) : args(std::move(a)) {}
    void update(int step = 1) override { steps += step; }
    void destroy() override { destroyed = true; }

    ProgressArgs args;
    int steps = 0;
    bool destroyed = false;
};

class HeadlessFrontEnd : public FrontEnd {
public:
    std::string name() const override { return "headless"; }

    std::unique_ptr<RootWindow> createRoot(const std::string& class_name) override;
    std::unique_ptr<ProgressBar> createProgress(RootWindow& top, const ProgressArgs& args) override;
    std::unique_ptr<MenubarWidget> createMenubar(RootWindow& top, App& app) override;
    std::unique_ptr<StatusbarWidget> createStatusbar(RootWindow& top) override;
    std::unique_ptr<TableCanvas> createCanvas(RootWindow& top) override;
    std::unique_ptr<ToolbarWidget> createToolbar(RootWindow& top, const Options& opt) override;

    Timers& timers() override { return loop; }
    Clock& clock() override { return loop; }
    Dialogs& dialogs() override { return dialog_script; }
    CardViewFactory& cardViews() override { return card_factory; }
    ImageLibrary* imageLibrary() override { return &image_library; }
    StatsWindows* statsWindows() override { return &stats_script; }

    std::unique_ptr<Base_HTMLViewer> createHelpViewer(Application& app, const std::string& home) override;

    FrontEndCaps capabilities() const override { return caps; }
    StartupResources* startupResources() override { return resources; }
    void attach(Application& app) override {
        if (on_attach) on_attach(app);
    }

    HeadlessLoop loop;
    ScriptedDialogs dialog_script;
    ScriptedStatsWindows stats_script;
    HeadlessCardFactory card_factory;
    HeadlessImageLibrary image_library;
    // Set before the root is made: what each game's event loop does.
    std::function<void()> on_mainloop;
    // What runProgram starts with: the capabilities it hands over, the
    // resources (none by default) and what to do once the application exists.
    FrontEndCaps caps;
    StartupResources* resources = nullptr;
    std::function<void(Application&)> on_attach;
    // Set to make another menu bar than the recording one (the command layer in its tests).
    std::function<std::unique_ptr<MenubarWidget>(RootWindow&, App&)> make_menubar;
    // The game selector's answer (game id passed in, with preview); unset, there is no selector.
    std::function<GameSelection(int, bool)> game_selector;
    bool hasGameSelector() const override { return static_cast<bool>(game_selector); }
    GameSelection selectGame(Application&, const std::string&, int gameid, bool preview) override {
        return game_selector ? game_selector(gameid, preview) : GameSelection{1, -1, gameid, nullptr};
    }
    // The wizard's answer after editing the values; unset, there is no wizard.
    std::function<std::pair<int, int>(WizardValues&)> wizard;
    bool hasWizard() const override { return static_cast<bool>(wizard); }
    std::pair<int, int> wizardDialog(Application&, const std::string&, WizardValues& values) override {
        return wizard ? wizard(values) : std::pair<int, int>{1, -1};
    }

    // The last window and widgets made; they belong to whoever asked for them.
    HeadlessRoot* root = nullptr;
    HeadlessProgress* progress = nullptr;
    HeadlessMenubar* menubar = nullptr;
    HeadlessStatusbar* statusbar = nullptr;
    HeadlessCanvas* canvas = nullptr;
    HeadlessToolbar* toolbar = nullptr;
    int progress_windows = 0;
    HeadlessHTMLViewer* help_viewer = nullptr;  // the last help window made
    int help_windows = 0;
};

}  // namespace tavro
