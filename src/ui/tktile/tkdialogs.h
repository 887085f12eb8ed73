// The engine's dialogs on the dialog base of the shared Tk layer, over the
// main window, in the widget set of the front end. The About box differs
// between the Tk front ends and is theirs.
#pragma once

#include <string>

#include "engine/host/dialogs.h"
#include "ui/tktile/tkenv.h"
#include "ui/tktile/widgetset.h"

namespace tavro {
class Application;
struct GImages;
struct Options;
}  // namespace tavro

namespace tavro::tktile {

class TkDialogs : public Dialogs {
public:
    explicit TkDialogs(Toolkit& tk, const WidgetSet& widgets = themedWidgets()) : tk_(tk), widgets_(widgets) {}
    DialogResult message(const MessageDialogArgs& args) override;
    DialogResult exception(const std::string& title, const std::string& text,
                           const std::string& description) override;
    // The shell's About box when an application is attached, else one with the built-in texts.
    int helpAbout(int timeout) override;

    Application* app = nullptr;  // the engine's About box is the shell's
    Options* options = nullptr;  // for the About box's check button and link
    const GImages* gimages = nullptr;  // the About box shows the third logo
    std::string parent = ".";

protected:
    Toolkit& tk_;
    const WidgetSet& widgets_;
};

}  // namespace tavro::tktile
