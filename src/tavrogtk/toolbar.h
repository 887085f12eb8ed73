// The GTK toolbar (`TavroToolbarTk`): picture buttons in a GtkToolbar on one
// side of the table, each running its command through the command layer;
// the Pause button is a toggle that follows the menu's check mark.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "app/facade.h"
#include "app/menubar.h"

typedef struct _GtkWidget GtkWidget;

namespace tavro::gtk {

class Toplevel;

class TavroToolbarTk : public ToolbarWidget {
public:
    // `dir` is the folder of the button pictures ("" for text buttons).
    TavroToolbarTk(Toplevel& top, TavroMenubar* menubar, const std::string& dir);
    ~TavroToolbarTk() override;

    void updateText(const std::string& field, const std::string& text) override {}
    // No player field: the game writes the player's name without its line.
    int getSize() const override { return 0; }
    void connectGame(Game* game) override { commands.connectGame(game); }
    // 0 hidden, 1 top, 2 bottom, 3 left, 4 (or any other) right.
    void show(int place) override { showSide(place); }
    void showButton(const std::string& name, bool shown) override;
    void setEnabled(const std::string& name, bool enabled) override;

    // 1 when the toolbar moved or hid, 0 when it already was there.
    int showSide(int side);
    int side() const { return commands.side; }
    // The Pause toggle's state, without running the command.
    void setPaused(bool paused);
    // Presses a button as the player would (tests).
    void click(const std::string& name);
    GtkWidget* widget() const { return toolbar_; }
    GtkWidget* button(const std::string& name) const;

    TavroToolbar commands;

private:
    Toplevel& top_;
    GtkWidget* toolbar_;
    bool attached_ = false;
    bool syncing_ = false;
    std::map<std::string, GtkWidget*> buttons_;
    static void clicked(GtkWidget* button, void* self);
};

}  // namespace tavro::gtk
