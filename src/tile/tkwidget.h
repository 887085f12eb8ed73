// The themed dialogs: the About box, and the engine's dialogs on the dialog
// base of the shared Tk layer.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/buttonrow.h"
#include "engine/host/dialogs.h"
#include "engine/host/images.h"
#include "ui/tktile/qeldialog.h"
#include "ui/tktile/tkenv.h"

namespace tavro {
class Application;
struct GImages;
struct Options;
}

namespace tavro::tile {

using tktile::TkEvent;
using tktile::Toolkit;

using tavro::ButtonPlace;
using tavro::ButtonRow;
using tavro::ButtonSpec;
using tavro::buttonSpecs;
using tavro::commonButtonWidth;
using tavro::layoutButtons;

using tktile::DialogKw;
using tktile::QelDialog;
using tktile::QelExceptionDialog;
using tktile::QelMessageDialog;
using tktile::QelSimpleEntry;

// The About box with its link and the "Show this on startup" check button,
// which writes the option at once.
class TavroAboutDialog : public QelDialog {
public:
    TavroAboutDialog(Toolkit& tk, Options* options, const std::string& parent, const std::string& title, DialogKw kw);

private:
    tktile::CallbackId toggle_ = 0;
};

// The engine's dialogs on these classes, over the main window.
class TileDialogs : public Dialogs {
public:
    explicit TileDialogs(Toolkit& tk) : tk_(tk) {}
    DialogResult message(const MessageDialogArgs& args) override;
    DialogResult exception(const std::string& title, const std::string& text,
                           const std::string& description) override;
    int helpAbout(int timeout) override;
    DialogResult about(const MessageDialogArgs& args) override;

    Application* app = nullptr;  // the engine's About box is the shell's
    Options* options = nullptr;  // for the About box's check button
    const GImages* gimages = nullptr;  // the About box shows the third logo
    std::string parent = ".";

private:
    Toolkit& tk_;
};

}  // namespace tavro::tile
