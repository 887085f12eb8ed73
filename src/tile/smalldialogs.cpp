// The themed option windows as the command layer opens them.
#include "app/optioncommands.h"
#include "engine/core/mygettext.h"
#include "tile/optionwindows.h"
#include "tile/statsdialog.h"

namespace tavro::tile {

// ---- The windows the command layer opens ----

DialogOutcome TileOptionWindows::fonts(std::map<std::string, std::optional<Font>>& fonts) {
    // Fonts are written back only when the dialog ended with status 0 and its first button; on any
    // other outcome the caller's map keeps its old entries.
    FontsDialog d(tk_, parent_, _("Set fonts"), fonts);
    if (d.status == 0 && d.button == 0) fonts = d.fonts;
    return {d.status, d.button};
}

DialogOutcome TileOptionWindows::player(PlayerOptionValues& values, const std::vector<std::string>& names) {
    PlayerOptionsDialog d(tk_, parent_, _("Set player options"), values, names);
    // The values are copied back however the dialog ended; the caller has the returned status and
    // button to judge the outcome.
    values = d.values;
    return {d.status, d.button};
}

DialogOutcome TileOptionWindows::timeouts(std::map<std::string, double>& values) {
    TimeoutsDialog d(tk_, parent_, _("Set timeouts"), values);
    values = d.values;
    return {d.status, d.button};
}

DialogOutcome TileOptionWindows::sound(SoundSettings& settings, AudioClient* audio) {
    // Nothing is copied back here: the dialog is handed the settings object itself and the audio
    // client with it.
    SoundOptionsDialog d(tk_, parent_, _("Sound settings"), settings, audio);
    return {d.status, d.button};
}

DialogOutcome TileOptionWindows::colors(std::map<std::string, std::string>& colors) {
    ColorsDialog d(tk_, parent_, _("Set colors"), colors);
    colors = d.colors;
    return {d.status, d.button};
}

DialogOutcome TileOptionWindows::editText(const std::string& title, std::string& text, bool resizable) {
    // The edited text replaces the caller's text whatever button closed the window.
    EditTextDialog d(tk_, parent_, title, text, resizable);
    text = d.text;
    return {d.status, d.button};
}

void TileOptionWindows::gameInfo(const std::vector<std::pair<std::string, std::string>>& rows) {
    // Nothing is read back from the info window, so no outcome is returned.
    GameInfoDialog d(tk_, parent_, _("Game Info"), rows);
}

}  // namespace tavro::tile
