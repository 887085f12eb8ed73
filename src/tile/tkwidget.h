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
#include "ui/tktile/tkdialogs.h"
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

// The engine's dialogs with the themed About box.
class TileDialogs : public tktile::TkDialogs {
public:
    explicit TileDialogs(Toolkit& tk) : TkDialogs(tk) {}
    DialogResult about(const MessageDialogArgs& args) override;
};

}  // namespace tavro::tile
