// The colours dialog, the text editor and the game-information dialog:
// each a QelDialog run modally in the front end's widget set.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/tktile/qeldialog.h"

namespace tavro::tktile {

// The platform's colour chooser over `parent`: the picked colour as "#" and
// six lower-case hexadecimal digits; none when it was cancelled or failed.
std::optional<std::string> chooseColor(Interp& t, const std::string& parent, const std::string& title,
                                       const std::string& initial);

// The eight colours by option key, each with its swatch and a chooser.
class ColorsDialog : public QelDialog {
public:
    ColorsDialog(Toolkit& tk, const std::string& parent, const std::string& title,
                 const std::map<std::string, std::string>& start, const WidgetSet& widgets = themedWidgets());
    std::map<std::string, std::string> colors;
};

// A text of 64 by 16 characters with OK and Cancel; only they end it.
class EditTextDialog : public QelDialog {
public:
    EditTextDialog(Toolkit& tk, const std::string& parent, const std::string& title, const std::string& text,
                   bool resizable = false, const WidgetSet& widgets = themedWidgets());
    std::string text;
    // Escape and the close request leave the editor open.
    void mCancel() override {}
    void wmDeleteWindow() override {}
    void destroy() override;

private:
    std::string text_w_;
};

// The rows (label, value) as they are, and OK.
class GameInfoDialog : public QelDialog {
public:
    GameInfoDialog(Toolkit& tk, const std::string& parent, const std::string& title,
                   const std::vector<std::pair<std::string, std::string>>& rows,
                   const WidgetSet& widgets = themedWidgets());
};

}  // namespace tavro::tktile
