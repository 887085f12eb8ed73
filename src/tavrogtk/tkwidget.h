// The GTK dialog core (`QelDialog` and its message, exception, About and
// entry boxes) and the engine's dialogs on it. Each box is modal: it runs a
// loop of its own until a button, Escape, the close box or its timeout ends
// it, and answers (status, button): status 0 for a button, 1 for Escape or
// the close box (button -1), 2 for a timeout.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/dialogs.h"

typedef struct _GtkWidget GtkWidget;

namespace tavro {
class Application;
}

namespace tavro::gtk {

// A button to make: its GTK label (mnemonic "_" in place of "&", literal
// underscores doubled) and id.
struct ButtonSpec {
    std::string label;
    int id = 0;
    friend bool operator==(const ButtonSpec&, const ButtonSpec&) = default;
};
// One button per label, numbered by position; a missing label makes none
// and keeps the numbering.
std::vector<ButtonSpec> buttonSpecs(const std::vector<std::optional<std::string>>& strings);
// "&" marks the mnemonic: "C&lear" becomes "C_lear"; "&&" is a plain "&".
std::string mnemonicLabel(const std::string& label);

// The window of a modal dialog: a GtkDialog centred over the parent window
// (on the screen without one), modal and kept within the screen's work area;
// the caller connects its signals.
GtkWidget* newModalDialog(GtkWidget* parent, const std::string& title, bool resizable);
// A button of the spec in the dialog's button row, its id kept as the
// "tavro-button-id" data; the default one takes Return and the focus.
GtkWidget* addDialogButton(GtkWidget* dialog, const ButtonSpec& spec, bool is_default);

// The message box (and with a url the About box) over the parent window.
DialogResult messageDialog(GtkWidget* parent, const MessageDialogArgs& args);
// The entry box: (0 OK, 1 the second button, -1 cancelled; the text). With
// `second` empty it has only OK and Cancel.
std::pair<int, std::string> entryDialog(GtkWidget* parent, const std::string& title, const std::string& label,
                                        const std::string& value, const std::string& second = {});
// GTK's colour chooser over the parent, starting at `start` ("#rrggbb"):
// the chosen colour's text, none when cancelled.
std::optional<std::string> colorDialog(GtkWidget* parent, const std::string& title, const std::string& start);

// A dialog that is on the screen, for tests that end it: the last one opened.
GtkWidget* currentDialog();
// Ends the current dialog as its button with that id would (tests).
bool clickDialogButton(int id);

class GtkDialogs : public Dialogs {
public:
    DialogResult message(const MessageDialogArgs& args) override;
    DialogResult exception(const std::string& title, const std::string& text, const std::string& description) override;
    int helpAbout(int timeout) override;
    DialogResult about(const MessageDialogArgs& args) override { return message(args); }

    Application* app = nullptr;
    GtkWidget* parent = nullptr;  // the main window, once there is one
};

}  // namespace tavro::gtk
