// The option dialogs and the small dialogs of the Game menu, as the command
// layer opens them: each shows what it is given, runs modally and hands its
// results back with `status` (0 a button, 1 closed or Escape, 2 timed out)
// and `button`. Only the sound dialog writes the options itself.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/optiondialogs.h"
#include "engine/host/font.h"

namespace tavro {

class AudioClient;

struct DialogOutcome {
    int status = 1;
    int button = -1;
    bool ok() const { return status == 0 && button == 0; }
};

class OptionWindows {
public:
    virtual ~OptionWindows() = default;
    // Whether this front end has the window the command opens ("mOptFonts",
    // "mOptPlayerOptions", "mOptTimeouts", "mOptSoundDialog", "mOptColors",
    // "mEditGameComment"); the entries of the others stay greyed.
    virtual bool offers(const std::string& op) const { return true; }
    // The fonts by slot; on OK the chosen ones.
    virtual DialogOutcome fonts(std::map<std::string, std::optional<Font>>& fonts) = 0;
    // The player's name and switches; `names` are the known players.
    virtual DialogOutcome player(PlayerOptionValues& values, const std::vector<std::string>& names) = 0;
    // The delays by key, in seconds.
    virtual DialogOutcome timeouts(std::map<std::string, double>& values) = 0;
    // The sound settings: OK and Apply write them and have the client apply
    // them, Cancel puts back those of the opening (button 2, also for
    // Escape). `audio` may be null.
    virtual DialogOutcome sound(SoundSettings& settings, AudioClient* audio) = 0;
    // The eight colours by option key.
    virtual DialogOutcome colors(std::map<std::string, std::string>& colors) = 0;
    // A text to edit; on OK the edited text.
    virtual DialogOutcome editText(const std::string& title, std::string& text, bool resizable) = 0;
    // The game-information rows (label, value), shown as they are.
    virtual void gameInfo(const std::vector<std::pair<std::string, std::string>>& rows) = 0;
};

}  // namespace tavro
