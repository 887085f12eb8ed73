// The sound settings dialogs' shared behaviour.
#include "ui/tktile/sounddialog.h"

#include <cmath>

#include "app/audioclient.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"

namespace tavro::tktile {

// Copies `settings_.edited` into one Tcl array, with booleans as 1 or 0, so each front end's
// widgets open on the values being edited. A sample key missing from `samples` starts unchecked.
SoundDialogBase::SoundDialogBase(Toolkit& tk, const std::string& parent, const std::string& title,
                                 SoundSettings& settings, AudioClient* audio, bool music_switch,
                                 const WidgetSet& widgets)
    : QelDialog(tk, parent, title, false, 0, widgets), settings_(settings), audio_(audio),
      music_switch_(music_switch) {
    auto& t = tk_.tk;
    // `var_` has to be set before any `var()` call below, since every control's variable is an
    // element of this array.
    var_ = newVar("sound");
    const SoundSettings::Values& v = settings_.edited;
    t.call({"set", var("sound"), v.sound ? 1 : 0});
    t.call({"set", var("sound_mode"), v.sound_mode ? 1 : 0});
    t.call({"set", var("music"), v.music ? 1 : 0});
    t.call({"set", var("sample_volume"), v.sample_volume});
    t.call({"set", var("music_volume"), v.music_volume});
    for (const auto& [key, label] : soundSampleRows()) {
        const auto it = v.samples.find(key);
        t.call({"set", var("s_" + key), it != v.samples.end() && it->second ? 1 : 0});
    }
}

// One unset drops the whole array. `-nocomplain` and `tryCall` keep an array that is already gone
// from raising an error.
SoundDialogBase::~SoundDialogBase() { tk_.tk.tryCall({"unset", "-nocomplain", var_}); }

DialogKw SoundDialogBase::buttonKw() const {
    DialogKw kw;
    // An absent button still takes a slot as a skip entry, so the ids that `mDone` tests (1 for
    // Apply, 2 for Cancel) keep their places.
    for (const auto& b : settings_.buttons()) kw.strings.push_back(b ? ButtonSpec::text(*b) : ButtonSpec::skip());
    kw.default_ = 0;
    return kw;
}

void SoundDialogBase::directXInfo() {
    DialogKw m;
    m.bitmap = "warning";
    m.text = std::string(_("Changing DirectX settings will take effect")) + "\n" + _("the next time you restart ") +
             settings().TITLE;
    m.strings = {ButtonSpec::text(_("&OK"))};
    QelMessageDialog box(tk_, top, _("Sound preferences info"), m, widgets_);
}

// Reads the Tcl variables back into `settings_.edited`. The DirectX and music controls are read
// only when the settings show them, so a field with no control keeps its value.
void SoundDialogBase::readControls() {
    auto& t = tk_.tk;
    const auto flag = [&](const std::string& key) {
        int v = 0;
        t.call({"set", var(key)}).toInt(v);
        return v != 0;
    };
    const auto number = [&](const std::string& key) {
        double v = 0;
        t.call({"set", var(key)}).toDouble(v);
        // A slider may hold a fraction: 49.5 rounds to 50 and 49.4 to 49.
        return static_cast<int>(std::lround(v));
    };
    SoundSettings::Values& v = settings_.edited;
    v.sound = flag("sound");
    if (settings_.showsDirectX()) v.sound_mode = flag("sound_mode");
    if (settings_.showsMusic()) {
        v.sample_volume = number("sample_volume");
        if (music_switch_) v.music = flag("music");
        v.music_volume = number("music_volume");
    }
    for (const auto& [key, label] : soundSampleRows()) v.samples[key] = flag("s_" + key);
}

void SoundDialogBase::write() {
    readControls();
    settings_.write();
    if (audio_ != nullptr) audio_->updateSettings();
}

// Id 2 cancels. Id 1 applies and keeps the dialog open. Any other id, such as 0 for the default
// OK, writes and closes.
void SoundDialogBase::mDone(int id) {
    if (id == 2) {
        mCancel();
        return;
    }
    write();
    if (id == 1) {
        // Apply: the dialog stays, and the new settings are heard at once.
        if (audio_ != nullptr) audio_->playSample("drop", 1000);
        return;
    }
    QelDialog::mDone(id);
}

// The settings go back to their opening values and the audio client is told, so the sound follows.
// `button` is set to 2 before the base class closes.
void SoundDialogBase::mCancel() {
    settings_.cancel();
    if (audio_ != nullptr) audio_->updateSettings();
    button = 2;
    QelDialog::mCancel();
}

void SoundDialogBase::wmDeleteWindow() {
    // Closing the window keeps the changes, as OK does.
    write();
    QelDialog::wmDeleteWindow();
}

}  // namespace tavro::tktile
