// What the sound settings dialogs of both Tk front ends do with their
// controls: Tcl variables holding the edited values, OK and Apply writing
// them to the options (Apply keeps the dialog and plays a sample), Cancel
// and Escape putting back the values of the opening in the same options
// object, and the window's close button keeping the changes as OK does.
// Each front end lays out its own widgets on these variables.
#pragma once

#include <string>

#include "app/optiondialogs.h"
#include "ui/tktile/qeldialog.h"

namespace tavro {
class AudioClient;
}

namespace tavro::tktile {

class SoundDialogBase : public QelDialog {
public:
    void mDone(int id) override;
    void mCancel() override;
    void wmDeleteWindow() override;

protected:
    // `music_switch`: the dialog has a check box for the music.
    SoundDialogBase(Toolkit& tk, const std::string& parent, const std::string& title, SoundSettings& settings,
                    AudioClient* audio, bool music_switch, const WidgetSet& widgets);
    ~SoundDialogBase() override;

    // The Tcl variable of a control: "sound", "sound_mode", "music",
    // "sample_volume", "music_volume", and "s_" with a sample's key.
    std::string var(const std::string& key) const { return var_ + "(" + key + ")"; }
    // The keywords of the button row: OK, Apply where music plays, Cancel.
    DialogKw buttonKw() const;
    // The information box of the DirectX switch.
    void directXInfo();

    SoundSettings& settings_;
    AudioClient* audio_;

private:
    void readControls();
    void write();
    bool music_switch_;
    std::string var_;
};

}  // namespace tavro::tktile
