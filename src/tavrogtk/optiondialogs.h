// The GTK front end's option windows: colours, fonts, timeouts, sound and
// player options, the comment editor and the game-information box, each a
// modal dialog over the main window drawing the app's option models.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/optionwindows.h"

typedef struct _GtkWidget GtkWidget;

namespace tavro::gtk {

// The font chooser's starting name: the family, then ", " and "bold" and
// "italic" when the font has them, then a blank and the size ("helvetica, bold italic 12").
std::string fontChooserName(const Font& font);
// A chosen Pango font name as a font tuple: family, whole points, "roman"
// or "italic", "normal" or "bold".
Font fontFromChooser(const std::string& pango_name);

class GtkOptionWindows : public OptionWindows {
public:
    explicit GtkOptionWindows(GtkWidget* parent) : parent_(parent) {}
    DialogOutcome fonts(std::map<std::string, std::optional<Font>>& fonts) override;
    // OK hands back the name and switches and keeps the win-animation
    // setting it was given (this window has no switch for it).
    DialogOutcome player(PlayerOptionValues& values, const std::vector<std::string>& names) override;
    DialogOutcome timeouts(std::map<std::string, double>& values) override;
    // OK and Apply write the settings; Cancel, Escape and the close box put
    // back those of the opening in the same options record.
    DialogOutcome sound(SoundSettings& settings, AudioClient* audio) override;
    DialogOutcome colors(std::map<std::string, std::string>& colors) override;
    DialogOutcome editText(const std::string& title, std::string& text, bool resizable) override;
    void gameInfo(const std::vector<std::pair<std::string, std::string>>& rows) override;

private:
    GtkWidget* parent_;
};

}  // namespace tavro::gtk
