// The themed option dialogs (fonts with the font chooser, player, timeouts,
// sound settings) and the small dialogs (colours, text editor, game
// information), each a QelDialog run modally over the main window.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/optionwindows.h"
#include "ui/tktile/qeldialog.h"
#include "ui/tktile/smalldialogs.h"
#include "ui/tktile/sounddialog.h"
#include "ui/tktile/tkenv.h"

namespace tavro::tile {

using tktile::Toolkit;

// The font chooser: starts from a font (none: Helvetica 12), lists the
// families Tk knows; `font` is the chosen one when it ends, in any way.
// A starting font with a bad style word throws std::invalid_argument
// before anything is shown.
class FontChooserDialog : public tktile::QelDialog {
public:
    FontChooserDialog(Toolkit& tk, const std::string& parent, const std::string& title,
                      const std::optional<Font>& start);
    Font font;
};

class FontsDialog : public tktile::QelDialog {
public:
    FontsDialog(Toolkit& tk, const std::string& parent, const std::string& title,
                std::map<std::string, std::optional<Font>> fonts);
    std::map<std::string, std::optional<Font>> fonts;
};

class PlayerOptionsDialog : public tktile::QelDialog {
public:
    PlayerOptionsDialog(Toolkit& tk, const std::string& parent, const std::string& title,
                        const PlayerOptionValues& start, const std::vector<std::string>& names, int e_width = 30);
    PlayerOptionValues values;
    void mDone(int id) override;

private:
    std::function<void()> read_;
    std::string combo_;
};

class TimeoutsDialog : public tktile::QelDialog {
public:
    TimeoutsDialog(Toolkit& tk, const std::string& parent, const std::string& title,
                   const std::map<std::string, double>& start);
    std::map<std::string, double> values;
};

class SoundOptionsDialog : public tktile::SoundDialogBase {
public:
    SoundOptionsDialog(Toolkit& tk, const std::string& parent, const std::string& title, SoundSettings& settings,
                       AudioClient* audio);
};

using tktile::ColorsDialog;
using tktile::EditTextDialog;
using tktile::GameInfoDialog;

class TileOptionWindows : public OptionWindows {
public:
    TileOptionWindows(Toolkit& tk, std::string parent = ".") : tk_(tk), parent_(std::move(parent)) {}
    DialogOutcome fonts(std::map<std::string, std::optional<Font>>& fonts) override;
    DialogOutcome player(PlayerOptionValues& values, const std::vector<std::string>& names) override;
    DialogOutcome timeouts(std::map<std::string, double>& values) override;
    DialogOutcome sound(SoundSettings& settings, AudioClient* audio) override;
    DialogOutcome colors(std::map<std::string, std::string>& colors) override;
    DialogOutcome editText(const std::string& title, std::string& text, bool resizable) override;
    void gameInfo(const std::vector<std::pair<std::string, std::string>>& rows) override;

private:
    Toolkit& tk_;
    std::string parent_;
};

}  // namespace tavro::tile
