// The touch toolbar: a strip of nine picture buttons beside the table (New,
// Restart, Undo, Redo, Autodrop, Shuffle, Hint, Pause, Rules) on the side the
// options give for the window's orientation. A button is in the strip while
// it is shown (Shuffle and Autodrop take turns), enabled by its option (Undo
// and Redo by the undo option, Shuffle and Hint by theirs) and chosen in the
// visible buttons; New and Restart run only when their confirmation toast is
// tapped, and Pause shows whether the game is paused.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/facade.h"
#include "app/menubar.h"
#include "touch/lpicture.h"

namespace tavro::touch {

class LMainWindow;
class TkOpt;
class TkVar;
class Toast;
class TouchMenubar;

class MyButtonBase : public LPicture {
public:
    MyButtonBase(std::string name, std::function<void()> command, touchkit::TextureRef image);
    ~MyButtonBase() override;
    std::string name;
    std::function<void()> command;
    // In the strip only while all three hold.
    touchkit::Property<bool> shown{true}, enabled{true}, config{true};
    bool pressedLook() const { return pressed_; }
    void setPressedLook(bool on) { pressed_ = on; }
    virtual void on_press() {}
    virtual void on_release() {}
    bool on_touch_down(touchkit::Touch& t) override;
    bool on_touch_up(touchkit::Touch& t) override;
    void run() {
        if (command) {
            auto c = command;
            c();
        }
    }

protected:
    void paint(touchkit::Renderer& r) override;
    // The name, when shown, covers the button.
    void layout() override;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

private:
    bool pressed_ = false;
    touchkit::Label* text_ = nullptr;  // the name, when the picture is missing
};

class MyButton : public MyButtonBase {
public:
    using MyButtonBase::MyButtonBase;
    void on_press() override { setPressedLook(true); }
    void on_release() override {
        setPressedLook(false);
        run();
    }
};

// Pause: pressed while the game is paused.
class MyCheckButton : public MyButtonBase {
public:
    MyCheckButton(std::string name, std::function<void()> command, touchkit::TextureRef image, LMainWindow* win,
                  TkVar* variable = nullptr);
    ~MyCheckButton() override;
    LMainWindow* win;
    TkVar* variable;
    bool checked = false;
    bool isChecked() const { return checked; }
    void on_press() override;
    void updateState(bool paused);

private:
    int binding_ = 0;
};

// New and Restart: the command runs when the toast the press shows is tapped in time.
class MyToastButton : public MyButtonBase {
public:
    MyToastButton(std::string name, std::function<void()> command, touchkit::TextureRef image, double timeout = 2.0)
        : MyButtonBase(std::move(name), std::move(command), std::move(image)), timeout(timeout) {}
    double timeout;
    void on_press() override;
    void on_release() override { setPressedLook(false); }
    void exec_command() { run(); }
};

// A button held down for its time before it runs on release.
class MyWaitButton : public MyButtonBase {
public:
    MyWaitButton(std::string name, std::function<void()> command, touchkit::TextureRef image, double timeout = 1.0)
        : MyButtonBase(std::move(name), std::move(command), std::move(image)), timeout(timeout) {}
    ~MyWaitButton() override;
    double timeout;
    touchkit::TimerId eventId = 0;
    touchkit::TimerId okId = 0;
    Toast* wait_toast = nullptr;
    bool ok = false;
    void on_press() override;
    void on_release() override;
    void holdend();
    void make_toast(const std::string& text);
    void clear_toast();
};

class TavroToolbarTk : public LBoxLayout {
public:
    TavroToolbarTk(LMainWindow& top, TouchMenubar& menubar, std::string dir);
    ~TavroToolbarTk() override;
    LMainWindow* win;
    TouchMenubar* menubar;
    std::string dir;
    std::vector<MyButtonBase*> buttons;
    std::map<std::string, MyButtonBase*> buttond;
    Game* game = nullptr;
    // The command layer's buttons: each asks _busy first.
    TavroToolbar commands;

    // Places the strip on the side of the window's orientation.
    bool show();
    void doResize() { show(); }
    // The strip again: the buttons whose flags all hold, in their order.
    void redraw();
    void config(const std::string& w, bool v);
    void connectGame(Game* g);
    bool _busy() const { return commands._busy(); }
    int mHoldAndQuit();
    // The button's picture from the image folder; null without one.
    touchkit::TextureRef _loadImage(const std::string& name) const;
    // The strip's side now (0 hidden).
    int side() const;
    // False once the strip is gone.
    std::shared_ptr<bool> token() const { return alive_; }

private:
    MyButtonBase* _createButton(const std::string& label, const std::string& command, bool check = false,
                                double timeout = 0.0);
    std::shared_ptr<TkOpt> tkopt_;  // the variables outlive the strip's bindings
    std::vector<std::pair<TkVar*, int>> bindings_;
    std::map<MyButtonBase*, std::unique_ptr<touchkit::Widget>> off_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The facade's toolbar over the strip (which the main window owns).
class TouchToolbar : public ToolbarWidget {
public:
    explicit TouchToolbar(TavroToolbarTk* strip) : strip(strip), alive(strip->token()) {}
    TavroToolbarTk* strip;
    std::shared_ptr<bool> alive;
    void updateText(const std::string&, const std::string&) override {}
    int getSize() const override { return 0; }
    void connectGame(Game* game) override;
    // The side comes from the orientation's option, not from `place`.
    void show(int) override;
    // Shuffle takes Autodrop's place in games that shuffle; the other buttons follow their options.
    void showButton(const std::string& name, bool shown) override;
    void setEnabled(const std::string&, bool) override {}
};

}  // namespace tavro::touch
