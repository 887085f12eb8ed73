// The classic dialogs: the About box with its link, and the engine's
// dialogs on the shared dialog base in the plain Tk widget set.
#pragma once

#include <string>

#include "ui/tktile/qeldialog.h"
#include "ui/tktile/tkdialogs.h"

namespace tavro {
struct Options;
}

namespace tavro::classic {

using tktile::DialogKw;
using tktile::QelDialog;
using tktile::Toolkit;

// The classic widgets, for every dialog and bar of this front end.
inline const tktile::WidgetSet& widgets() { return tktile::classicWidgets(); }

// The message box with the web address under the text: blue, underlined,
// a hand over it; a press opens it in the browser. No start-up check.
class TavroAboutDialog : public QelDialog {
public:
    TavroAboutDialog(Toolkit& tk, const Options* options, const std::string& parent, const std::string& title,
                     DialogKw kw);
    std::string link;  // the label with the address

private:
    std::string font_;
};

class ClassicDialogs : public tktile::TkDialogs {
public:
    explicit ClassicDialogs(Toolkit& tk) : TkDialogs(tk, widgets()) {}
    DialogResult about(const MessageDialogArgs& args) override;
};

}  // namespace tavro::classic
