// The menu bar, toolbar and status bar as the game keeps them in step;
// the application may have none of them.
#pragma once

#include <string>

namespace tavro {

class Menubar {
public:
    virtual ~Menubar() = default;
    // Recomputes which commands are enabled from the game and the options.
    virtual void updateMenus() = 0;
    // Disables every command that needs a game (during a deal).
    virtual void disableMenus() = 0;
    // The commands the table's own mouse handlers and the window call.
    virtual void mPause() = 0;
    virtual void mUndo() = 0;
    virtual void mDrop() = 0;
    virtual void mRedo() = 0;
};

class Toolbar {
public:
    virtual ~Toolbar() = default;
    // The only field is "player".
    virtual void updateText(const std::string& field, const std::string& text) = 0;
    // 0 when the toolbar shows text only or small icons without labels, else 1.
    virtual int getSize() const = 0;
};

class Statusbar {
public:
    virtual ~Statusbar() = default;
    // Fields "stuck", "time", "moves", "gamenumber", "stats", "info", "help".
    virtual void updateText(const std::string& field, const std::string& text) = 0;
    virtual void configLabel(const std::string& field, const std::string& text, const std::string& fg) = 0;
    // Whether the bar has a cell for `field` at all (shown or not): a bar
    // without a clock cell spares the game its once-a-second wake.
    virtual bool hasField(const std::string& field) const {
        (void)field;
        return true;
    }
};

// The start-up progress window, advanced while games are built.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    virtual void update(int step = 1) = 0;
};

}  // namespace tavro
