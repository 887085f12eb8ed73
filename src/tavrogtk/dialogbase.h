// The GTK front end's modal window base for the option, statistics and
// card-set windows: a GtkDialog over the main window with a button row from
// "&" labels, run on a loop of its own until a button, Escape or the close
// box ends it. After it ended `status` is 0 for a button (`button` its id)
// and 1 for Escape or the close box (`button` -1).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tavrogtk/tkutil.h"

typedef struct _GtkWidget GtkWidget;

namespace tavro::gtk {

// Keeps a dialog window within the screen's work area whatever its contents
// ask for: its size request is bounded by the work area less the window
// manager's frame, so what stretches gives way (a preview scrolls), and a
// dialog that was placed or grew past the area's edge is moved back in.
// Every dialog window of the front end gets it (newModalDialog).
void keepInWorkArea(GtkWidget* dialog);

class ModalDialog {
public:
    ModalDialog(GtkWidget* parent, const std::string& title, bool resizable = false);
    virtual ~ModalDialog();
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    GtkWidget* window() const { return dialog_; }
    // The box above the button row, for the dialog's own widgets.
    GtkWidget* content() const { return content_; }
    // One button per label ("&" before the mnemonic), numbered by position;
    // an empty label makes none. The default button takes Return.
    void addButtons(const std::vector<std::optional<std::string>>& labels, int default_id);
    // One button with its own id.
    void addButton(const std::string& label, int id, bool is_default = false);
    GtkWidget* buttonWidget(int id) const;
    // Shows the window and runs its loop until finish(); `focus` takes the keys first.
    void run(GtkWidget* focus = nullptr);
    // A button was pressed: ends the dialog with that button unless overridden.
    virtual void done(int id) { finish(0, id); }
    // Escape or the close box.
    virtual void cancel() { finish(1, -1); }
    void finish(int status, int button);

    int status = 1;
    int button = -1;

    // The innermost open one (tests); null when none is open.
    static ModalDialog* current();

private:
    GtkWidget* dialog_ = nullptr;
    GtkWidget* content_ = nullptr;
    std::vector<std::pair<int, GtkWidget*>> buttons_;
    MainLoop loop_;
    bool running_ = false;
};

}  // namespace tavro::gtk
