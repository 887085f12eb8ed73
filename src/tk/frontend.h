// The classic Tk front end behind the facade: the plain Tk widgets in place
// of the themed ones, on the same interpreter, table canvas, card views,
// root window, bindings and timers as the themed front end (the shared Tk
// layer), with the command layer and menu tree of the application.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/facade.h"
#include "app/pictureimage.h"
#include "tk/tkwidget.h"
#include "ui/tktile/card.h"
#include "ui/tktile/tkenv.h"

namespace tavro {
class Application;
class TavroMenubar;
}  // namespace tavro

namespace tavro::tktile {
class QelScrolledCanvas;
class TavroToolbarTk;
class TkResources;
}  // namespace tavro::tktile

namespace tavro::classic {

class ClassicFrontEnd : public FrontEnd {
public:
    // Opens the display; throws tktile::TclError when there is none.
    ClassicFrontEnd();
    ~ClassicFrontEnd() override;

    std::string name() const override { return "tk"; }

    std::unique_ptr<RootWindow> createRoot(const std::string& class_name) override;
    std::unique_ptr<ProgressBar> createProgress(RootWindow& top, const ProgressArgs& args) override;
    std::unique_ptr<MenubarWidget> createMenubar(RootWindow& top, App& app) override;
    std::unique_ptr<StatusbarWidget> createStatusbar(RootWindow& top) override;
    std::unique_ptr<TableCanvas> createCanvas(RootWindow& top) override;
    std::unique_ptr<ToolbarWidget> createToolbar(RootWindow& top, const Options& opt) override;

    Timers& timers() override { return toolkit.timers; }
    Clock& clock() override { return toolkit.timers; }
    bool watchReadable(int fd, std::function<void()> fn) override {
        toolkit.timers.watchReadable(fd, std::move(fn));
        return true;
    }
    Dialogs& dialogs() override { return dialogs_; }
    CardViewFactory& cardViews() override { return cards_; }
    ImageLibrary* imageLibrary() override { return &imagelib_; }
    std::unique_ptr<Base_HTMLViewer> createHelpViewer(Application& app, const std::string& home) override;

    StartupResources* startupResources() override;
    void attach(Application& app) override;
    void onFirstTable(std::function<void()> fn) override { on_first_draw = std::move(fn); }
    double modalSeconds() const override { return toolkit.tk.modalSeconds(); }
    StatsWindows* statsWindows() override;
    ToolWindows* toolWindows() override;
    OptionWindows* optionWindows() override;
    bool hasGameSelector() const override { return true; }
    GameSelection selectGame(Application& app, const std::string& title, int gameid, bool preview) override;
    bool hasWizard() const override { return true; }
    std::pair<int, int> wizardDialog(Application& app, const std::string& title, WizardValues& values) override;

    tktile::Toolkit toolkit;
    // The table made by createCanvas (owned by the application), for the table background.
    tktile::QelScrolledCanvas* table = nullptr;
    // The command layer's menu bar and the toolbar (owned by the application).
    TavroMenubar* menubar = nullptr;
    tktile::TavroToolbarTk* toolbar = nullptr;
    // Called once the first table has been drawn (the start-up benchmark).
    std::function<void()> on_first_draw;

private:
    Application* app_ = nullptr;
    ClassicDialogs dialogs_;
    tktile::CardFactory cards_;
    PictureImageLibrary imagelib_;
    std::unique_ptr<tktile::TkResources> resources_;
    std::unique_ptr<OptionWindows> option_windows_;
    std::unique_ptr<ToolWindows> tool_windows_;
    std::unique_ptr<StatsWindows> stats_windows_;
};

// The classic front end for the start program's table; throws FrontEndError
// when the window system cannot be opened.
std::unique_ptr<FrontEnd> createClassicFrontEnd();

}  // namespace tavro::classic
