// The GTK 2 front end behind the facade: the main window with its menu bar,
// toolbar, table canvas and status bar, GLib timers, modal dialogs on nested
// loops, the help window and the card views.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/desktopresources.h"
#include "app/facade.h"
#include "app/pictureimage.h"
#include "engine/view/canvascard.h"
#include "tavrogtk/tkutil.h"
#include "tavrogtk/tkwidget.h"

namespace tavro {
class Application;
class TavroMenubar;
}

namespace tavro::gtk {

class QelCanvas;
class QelRoot;
class TavroToolbarTk;
class TavroStatusbar;
class GtkMenubarView;
class GtkFrontEnd;

// The desktop resources on the GTK table; dialog icons are GTK's own.
class GtkResources : public DesktopResources {
public:
    explicit GtkResources(GtkFrontEnd& frontend) : frontend_(frontend) {}
    std::optional<CardsetSelection> selectCardsetDialog(const std::string& title, int key) override;
    std::optional<TileSelection> selectTileDialog(const std::string& title, const SelectorKey& key) override;

protected:
    TableLayer table() override;

private:
    // Lays backgrounds on a canvas: the table or a selector's preview.
    static TableLayer layerOn(QelCanvas& canvas);
    GtkFrontEnd& frontend_;
    std::optional<SelectorTreeData> cardset_tree_;
    std::optional<SelectorTreeData> tile_tree_;
};

class GtkFrontEnd : public FrontEnd {
public:
    // Opens the display; throws FrontEndError when there is none.
    GtkFrontEnd();
    ~GtkFrontEnd() override;

    std::string name() const override { return "gtk"; }
    // The desktop defaults, without the image library's card scaling.
    FrontEndCaps capabilities() const override {
        FrontEndCaps c;
        c.image_library = false;
        return c;
    }

    std::unique_ptr<RootWindow> createRoot(const std::string& class_name) override;
    std::unique_ptr<ProgressBar> createProgress(RootWindow& top, const ProgressArgs& args) override;
    std::unique_ptr<MenubarWidget> createMenubar(RootWindow& top, App& app) override;
    std::unique_ptr<StatusbarWidget> createStatusbar(RootWindow& top) override;
    std::unique_ptr<TableCanvas> createCanvas(RootWindow& top) override;
    std::unique_ptr<ToolbarWidget> createToolbar(RootWindow& top, const Options& opt) override;

    Timers& timers() override { return timers_; }
    Clock& clock() override { return timers_; }
    bool watchReadable(int fd, std::function<void()> fn) override {
        timers_.watchReadable(fd, std::move(fn));
        return true;
    }
    Dialogs& dialogs() override { return dialogs_; }
    CardViewFactory& cardViews() override { return cards_; }
    ImageLibrary* imageLibrary() override { return &imagelib_; }
    std::unique_ptr<Base_HTMLViewer> createHelpViewer(Application& app, const std::string& home) override;

    StartupResources* startupResources() override;
    void attach(Application& app) override;
    void onFirstTable(std::function<void()> fn) override { on_first_draw = std::move(fn); }
    double modalSeconds() const override { return MainLoop::modalSeconds(); }
    StatsWindows* statsWindows() override;
    OptionWindows* optionWindows() override;

    // The windows made (owned by the application), for the resources and tests.
    QelRoot* root = nullptr;
    QelCanvas* table = nullptr;
    TavroMenubar* menubar = nullptr;
    GtkMenubarView* menu_view = nullptr;
    TavroToolbarTk* toolbar = nullptr;
    TavroStatusbar* statusbar = nullptr;
    std::function<void()> on_first_draw;

private:
    Application* app_ = nullptr;
    GtkTimers timers_;
    GtkDialogs dialogs_;
    CanvasCardFactory cards_;
    PictureImageLibrary imagelib_;
    std::unique_ptr<GtkResources> resources_;
    std::unique_ptr<StatsWindows> stats_windows_;
    std::unique_ptr<OptionWindows> option_windows_;
};

// The GTK front end for the start program's table; throws FrontEndError
// when the display cannot be opened.
std::unique_ptr<FrontEnd> createGtkFrontEnd();

}  // namespace tavro::gtk
