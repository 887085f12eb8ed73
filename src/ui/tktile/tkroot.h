// The main window (`QelRoot`): Tk's root window "." linked to the running
// application, so that closing it quits through the command layer, with
// the event loop of each game.
#pragma once

#include <functional>
#include <string>

#include "app/facade.h"
#include "ui/tktile/tkinterp.h"
#include "ui/tktile/tkutil.h"

union _XEvent;  // Xlib's XEvent

namespace tavro::tktile {

class QelRoot : public RootWindow {
public:
    QelRoot(Interp& tk, Bindings& bindings);
    ~QelRoot() override;

    const std::string& path() const { return path_; }

    void wm_title(const std::string& title) override;
    void wm_iconname(const std::string& name) override;
    void wm_geometry(const std::string& geometry) override;
    std::string wm_state() const override;
    void wm_map(bool maximized, bool fullscreen) override;
    void update_idletasks() override { tk_.updateIdletasks(); }
    void update() override { tk_.update(); }
    bool winfo_ismapped() const override;
    void mainquit() override { tk_.quit(); }
    // Waits handling no input, the windows still drawn; a sleep cannot be cut short here.
    void sleep(double seconds) override;
    void interruptSleep() override {}

    void wm_withdraw() override;
    void mainloop() override { tk_.mainloop(); }
    ScreenInfo screen() const override;
    std::string background() const override;
    std::string cursor() const override;
    void connectApp(App* app) override { app_ = app; }
    bool winfo_exists() const override { return alive(); }
    App* app() const { return app_; }

    // The close request: the application's quit command while a game runs,
    // nothing between games.
    void wmDeleteWindow();
    // What quitting means; set by the front end (the command layer's mQuit).
    std::function<void(App&)> quit_command;

private:
    static int watchLoss(void* self, ::_XEvent* event);
    // The window destroyed by another client (a window manager, a tool):
    // there is nobody left to ask, and the run ends as by Hold and quit.
    void windowLost();
    // False once the window is gone: what is asked of it then is not done.
    bool alive() const { return tk_.hasMainWindow(); }

    Interp& tk_;
    Bindings& bindings_;
    std::string path_ = ".";
    App* app_ = nullptr;
    bool lost_ = false;
};

}  // namespace tavro::tktile
