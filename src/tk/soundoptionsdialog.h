// The classic sound settings: the sound switch, the volumes where the audio
// client plays music, and a switch per sample; no music switch. OK and
// Apply write the options, Cancel and Escape put back those of the opening.
#pragma once

#include <string>

#include "tk/tkwidget.h"
#include "ui/tktile/sounddialog.h"

namespace tavro::classic {

class SoundOptionsDialog : public tktile::SoundDialogBase {
public:
    SoundOptionsDialog(Toolkit& tk, const std::string& parent, const std::string& title, SoundSettings& settings,
                       AudioClient* audio);
};

}  // namespace tavro::classic
