// The classic option windows.
#include "tk/optionwindows.h"

#include "engine/core/mygettext.h"
#include "tk/fontsdialog.h"
#include "tk/playeroptionsdialog.h"
#include "tk/soundoptionsdialog.h"
#include "tk/timeoutsdialog.h"
#include "tk/tkwidget.h"
#include "ui/tktile/smalldialogs.h"

namespace tavro::classic {

DialogOutcome ClassicOptionWindows::fonts(std::map<std::string, std::optional<Font>>& fonts) {
    FontsDialog d(tk_, parent_, _("Set fonts"), fonts);
    // Fonts are written back only when the dialog ended with status 0 on OK.
    if (d.status == 0 && d.button == 0) fonts = d.fonts;
    return {d.status, d.button};
}

DialogOutcome ClassicOptionWindows::player(PlayerOptionValues& values, const std::vector<std::string>& names) {
    PlayerOptionsDialog d(tk_, parent_, _("Set player options"), values, names);
    // The values are copied back whatever button ended the dialog.
    values = d.values;
    return {d.status, d.button};
}

DialogOutcome ClassicOptionWindows::timeouts(std::map<std::string, double>& values) {
    TimeoutsDialog d(tk_, parent_, _("Set timeouts"), values);
    values = d.values;
    return {d.status, d.button};
}

DialogOutcome ClassicOptionWindows::sound(SoundSettings& settings, AudioClient* audio) {
    SoundOptionsDialog d(tk_, parent_, _("Sound settings"), settings, audio);
    // The settings go to the dialog by reference; nothing is copied back here.
    return {d.status, d.button};
}

DialogOutcome ClassicOptionWindows::colors(std::map<std::string, std::string>& colors) {
    // The colours are copied back whatever button ended the dialog.
    tktile::ColorsDialog d(tk_, parent_, _("Set colors"), colors, widgets());
    colors = d.colors;
    return {d.status, d.button};
}

DialogOutcome ClassicOptionWindows::editText(const std::string& title, std::string& text, bool) {
    // The classic comment editor is always resizable.
    tktile::EditTextDialog d(tk_, parent_, title, text, true, widgets());
    // The text is copied back whatever button ended the dialog.
    text = d.text;
    return {d.status, d.button};
}

void ClassicOptionWindows::gameInfo(const std::vector<std::pair<std::string, std::string>>& rows) {
    // The info dialog only shows the rows; it has no result to return.
    tktile::GameInfoDialog d(tk_, parent_, _("Game Info"), rows, widgets());
}

}  // namespace tavro::classic
