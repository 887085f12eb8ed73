// The option dialogs' values without a toolkit: what the fonts, player,
// timeouts and sound dialogs show, how their controls change the values,
// and how the results reach the options. A front end draws the controls.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/font.h"

namespace tavro {

struct Options;

// ---- Fonts ----

// The font slots of the fonts dialog in row order, with their row labels.
const std::vector<std::pair<std::string, std::string>>& fontSlots();
// A font as its sample label shows it: the fields joined by blanks without
// "roman" and "normal" ("courier 10 italic bold"); "Default" for no font.
std::string fontDescription(const std::optional<Font>& font);

// The font chooser's font: Helvetica 12 normal roman, or the starting
// font's family, size and style words. A style word other than "bold",
// "normal", "italic" and "roman" is refused with "invalid font style: "
// and the word (std::invalid_argument).
struct FontChoice {
    std::string family = "Helvetica";
    int size = 12;
    std::string weight = "normal";
    std::string slant = "roman";

    FontChoice() = default;
    explicit FontChoice(const std::optional<Font>& start);
    // The chosen font: family, size, slant, weight.
    Font font() const { return Font{family, size, {slant, weight}}; }
    // The family list's entry to select: the first equal to the family
    // ignoring case; none when no entry is.
    std::optional<std::size_t> familyIndex(const std::vector<std::string>& families) const;
};

// Merges the dialog's fonts into the options: the slots it holds replace the old ones.
void applyFonts(Options& opt, const std::map<std::string, std::optional<Font>>& fonts);

// ---- Player ----

struct PlayerOptionValues {
    std::string player;
    bool confirm = true;
    bool update_stats = true;
    bool win_animation = true;

    static PlayerOptionValues from(const Options& opt);
};
// Applies the dialog's OK: the switches always; the name cut to 30
// characters and trimmed, and only when something is left. True when the
// player changed.
bool applyPlayerOptions(Options& opt, const PlayerOptionValues& values);

// ---- Timeouts ----

// The delay keys in row order with their labels.
const std::vector<std::pair<std::string, std::string>>& timeoutRows();
// A delay as its scale holds it: 0.2 to 9.9 seconds in steps of 0.1.
double timeoutScaleValue(double seconds);
std::map<std::string, double> timeoutValues(const Options& opt);
void applyTimeouts(Options& opt, const std::map<std::string, double>& values);

// ---- Sound ----

// The sample switches in row order with their labels.
const std::vector<std::pair<std::string, std::string>>& soundSampleRows();

// The sound settings dialog: it writes the options itself. OK and Apply
// write the edited values, Cancel puts back those the dialog opened with,
// even after an Apply.
class SoundSettings {
public:
    struct Values {
        bool sound = true;
        bool sound_mode = false;  // use DirectX (Windows with the sound-server module)
        int sample_volume = 0;
        bool music = true;
        int music_volume = 0;
        std::map<std::string, bool> samples;
    };

    // `can_play_music` shows the volumes, the music switch and Apply;
    // `directx` the DirectX switch.
    SoundSettings(Options& opt, bool can_play_music, bool directx);

    Values edited;  // what the controls show
    bool showsMusic() const { return can_play_music_; }
    bool showsDirectX() const { return directx_; }
    // The button row: "&OK" 0, "&Apply" 1 (a skip without music), "&Cancel" 2.
    std::vector<std::optional<std::string>> buttons() const;

    // Writes the edited values; the caller then lets the audio client apply
    // them (and after Apply plays "drop" with priority 1000).
    void write();
    // Puts back what the options held at opening.
    void cancel();

private:
    void store(const Values& v);

    Options& opt_;
    Values saved_;
    bool can_play_music_;
    bool directx_;
};

}  // namespace tavro
