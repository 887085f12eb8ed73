// The GTK main window (`QelRoot`) and the plain top-level windows of the
// help viewer and the start-up progress: a GtkWindow holding one GtkTable
// whose cells the bars, the table canvas and the help viewer fill.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/facade.h"
#include "app/winsystem.h"
#include "tavrogtk/tkutil.h"

typedef struct _GtkWidget GtkWidget;

namespace tavro::gtk {

// The window manager's frame around a top-level window: its left, right, top
// and bottom widths; zeros while unknown (no window manager, or none said).
std::array<int, 4> frameExtents(GtkWidget* window);
// Asks the window manager now for the frame it will put around the realized
// window, so that the window's first size already leaves room for it.
void requestFrameExtents(GtkWidget* window);
// Shrinks the shown top-level window where its frame is larger than the work
// area (asking for a new size request first when `request_again`), and moves
// it so that its frame lies inside.
void fitIntoWorkArea(GtkWidget* window, bool request_again);

// A top-level window with its table. Destroying the object destroys the window.
class Toplevel {
public:
    explicit Toplevel(const std::string& title = {});
    virtual ~Toplevel();
    Toplevel(const Toplevel&) = delete;
    Toplevel& operator=(const Toplevel&) = delete;

    GtkWidget* window() const { return window_; }
    GtkWidget* table() const { return table_; }
    // False once the window manager or a close button destroyed the window.
    bool alive() const { return window_ != nullptr; }
    // Puts a widget into the table between the column and row edges; `expand`
    // lets it take spare room, each way on its own.
    void attach(GtkWidget* child, int left, int right, int top, int bottom, bool xexpand, bool yexpand);
    void setTitle(const std::string& title);
    void present();
    // Called when the window is gone.
    std::function<void()> on_destroyed;

protected:
    GtkWidget* window_ = nullptr;
    GtkWidget* table_ = nullptr;

private:
    static void destroyed(GtkWidget*, void* self);
};

class QelRoot : public Toplevel, public RootWindow {
public:
    QelRoot();
    ~QelRoot() override;

    void wm_title(const std::string& title) override { setTitle(title); }
    void wm_iconname(const std::string&) override {}
    // "" gives the window the table's size, as much of it as the screen's
    // work area holds (the rest scrolls), centred when it is first shown and
    // kept within the work area afterwards; "WxH" asks for that size.
    void wm_geometry(const std::string& geometry) override;
    std::string wm_state() const override;
    // Shows the window; the remembered maximised state is not restored: the
    // window opens at the table's size, as on the other desktop front ends.
    void wm_map(bool maximized, bool fullscreen) override;
    void update_idletasks() override;
    void update() override { processPending(); }
    bool winfo_ismapped() const override;
    // Leaves the game's loop (never a dialog's or the help window's).
    void mainquit() override;
    void sleep(double seconds) override;
    void interruptSleep() override {}
    void wm_withdraw() override;
    void mainloop() override;
    ScreenInfo screen() const override;
    std::string background() const override;
    std::string cursor() const override { return "left_ptr"; }
    void connectApp(App* app) override { app_ = app; }
    App* app() const { return app_; }

    // The window manager's close request: the quit command while an
    // application is connected; the window itself is never destroyed by it.
    void wmDeleteWindow();
    // The lost command while an application is connected.
    void windowLost();
    std::function<void(App&)> quit_command;
    // The window destroyed by another client (a window manager, a tool):
    // there is nobody left to ask, and the run is to end.
    std::function<void(App&)> lost_command;
    // How many game loops run (nested in one another).
    int loopDepth() const { return static_cast<int>(loops_.size()); }

    // The table's cell: the scrolled window holding the table canvas, and
    // the size the table needs (the canvas's configured size).
    void setTable(GtkWidget* scroller, std::function<Size()> table_size);
    // The part of the screen the window manager leaves to windows.
    static ScreenRect workArea();
    // The window manager's frame around the window: its left, right, top and
    // bottom widths; zeros while unknown (no window manager, or none said).
    std::array<int, 4> frameExtents() const;
    // Moves the window, shrunk where it is larger, so that its frame lies in
    // the work area.
    void keepWithinWorkArea();

private:
    // The window's size for the table, within the work area.
    Size tableWindowSize() const;
    // Resizes the window to that size and places its frame in the work area.
    void fitToTable();
    App* app_ = nullptr;
    GtkWidget* scroller_ = nullptr;
    std::function<Size()> table_size_;
    std::vector<MainLoop*> loops_;
    bool quit_pending_ = false;
};

}  // namespace tavro::gtk
