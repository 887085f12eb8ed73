// The sound settings dialog: it writes the sound options itself and has
// the audio client apply them; Cancel puts back the settings of the opening.
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/audioclient.h"
#include "engine/core/mygettext.h"
#include "tile/optionwindows.h"
#include "tile/statsdialog.h"
#include "tile/tkscale.h"

namespace tavro::tile {

using tktile::Obj;

namespace {
int dialog_counter = 0;
}

SoundOptionsDialog::SoundOptionsDialog(Toolkit& tk, const std::string& parent_, const std::string& title,
                                       SoundSettings& settings, AudioClient* audio)
    : QelDialog(tk, parent_, title, false, 0), settings_(settings), audio_(audio) {
    auto& t = tk_.tk;
    var_ = "::tavro_sound" + std::to_string(++dialog_counter);
    tktile::DialogKw kw;
    for (const auto& b : settings_.buttons())
        kw.strings.push_back(b ? ButtonSpec::text(*b) : ButtonSpec::skip());
    kw.default_ = 0;
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    TkHooks hooks(tk_);
    const std::string frame = content + ".f";
    t.call({"ttk::frame", frame, "-padding", Obj::list({5, 5})});
    t.call({"pack", frame, "-fill", "both", "-expand", 1, "-padx", 5, "-pady", 5});
    t.call({"grid", "columnconfigure", frame, 1, "-weight", 1});
    const SoundSettings::Values& v = settings_.edited;
    const auto var = [&](const std::string& key) { return var_ + "(" + key + ")"; };
    t.call({"set", var("sound"), v.sound ? 1 : 0});
    t.call({"set", var("sound_mode"), v.sound_mode ? 1 : 0});
    t.call({"set", var("music"), v.music ? 1 : 0});
    t.call({"set", var("sample_volume"), v.sample_volume});
    t.call({"set", var("music_volume"), v.music_volume});
    int row = 0;
    const auto check = [&](const std::string& path, const std::string& text, const std::string& key) {
        t.call({"ttk::checkbutton", path, "-text", text, "-variable", var(key)});
        t.call({"grid", path, "-row", row++, "-column", 0, "-columnspan", 2, "-sticky", "ew"});
    };
    check(frame + ".sound", _("Sound enabled"), "sound");
    if (settings_.showsDirectX()) {
        check(frame + ".directx", _("Use DirectX for sound playing"), "sound_mode");
        t.call({frame + ".directx", "configure", "-command", hooks.command([this] {
                    tktile::DialogKw m;
                    m.bitmap = "warning";
                    m.text = std::string(_("Changing DirectX settings will take effect")) + "\n" +
                             _("the next time you restart ") + "Tavro";
                    m.strings = {ButtonSpec::text(_("&OK"))};
                    tktile::QelMessageDialog box(tk_, top, _("Sound preferences info"), m);
                })});
    }
    std::vector<std::unique_ptr<TavroScale>> scales;
    const int length = t.integer({"winfo", "pixels", frame, "3i"});
    const auto scale = [&](const std::string& label, const std::string& key) {
        const std::string l = frame + ".l" + key;
        t.call({"ttk::label", l, "-text", label, "-anchor", "w"});
        t.call({"grid", l, "-row", row, "-column", 0, "-sticky", "w"});
        TavroScale::Args a;
        a.variable = var(key);
        a.from = 0;
        a.to = 128;
        a.resolution = 1;
        a.length = length;
        scales.push_back(std::make_unique<TavroScale>(tk_, frame, a));
        t.call({scales.back()->scale(), "configure", "-takefocus", 0});
        t.call({"grid", scales.back()->frame(), "-row", row++, "-column", 1, "-sticky", "w", "-padx", 5, "-pady", 5});
    };
    if (settings_.showsMusic()) {
        scale(_("Sample volume:"), "sample_volume");
        check(frame + ".music", _("Music enabled"), "music");
        scale(_("Music volume:"), "music_volume");
    }
    const std::string samples = content + ".samples";
    t.call({"ttk::labelframe", samples, "-text", _("Enable samples"), "-padding", 5});
    t.call({"pack", samples, "-fill", "both", "-expand", 1, "-padx", 5, "-pady", 5});
    t.call({"grid", "columnconfigure", samples, 0, "-weight", 1, "-uniform", "s"});
    t.call({"grid", "columnconfigure", samples, 1, "-weight", 1, "-uniform", "s"});
    int n = 0;
    for (const auto& [key, label] : soundSampleRows()) {
        const auto it = v.samples.find(key);
        t.call({"set", var("s_" + key), it != v.samples.end() && it->second ? 1 : 0});
        const std::string path = samples + ".s_" + key;
        t.call({"ttk::checkbutton", path, "-text", label, "-variable", var("s_" + key)});
        t.call({"grid", path, "-row", n / 2, "-column", n % 2, "-sticky", "ew", "-padx", 3, "-pady", 1});
        ++n;
    }
    mainloop(createButtons(bottom, kw), kw.timeout);
    scales.clear();
    t.tryCall({"unset", "-nocomplain", var_});
}

void SoundOptionsDialog::readControls() {
    auto& t = tk_.tk;
    const auto var = [&](const std::string& key) { return var_ + "(" + key + ")"; };
    const auto flag = [&](const std::string& key) {
        int v = 0;
        t.call({"set", var(key)}).toInt(v);
        return v != 0;
    };
    const auto number = [&](const std::string& key) {
        double v = 0;
        t.call({"set", var(key)}).toDouble(v);
        return static_cast<int>(std::lround(v));
    };
    SoundSettings::Values& v = settings_.edited;
    v.sound = flag("sound");
    if (settings_.showsDirectX()) v.sound_mode = flag("sound_mode");
    if (settings_.showsMusic()) {
        v.sample_volume = number("sample_volume");
        v.music = flag("music");
        v.music_volume = number("music_volume");
    }
    for (const auto& [key, label] : soundSampleRows()) v.samples[key] = flag("s_" + key);
}

void SoundOptionsDialog::write() {
    readControls();
    settings_.write();
    if (audio_ != nullptr) audio_->updateSettings();
}

void SoundOptionsDialog::mDone(int id) {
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

void SoundOptionsDialog::mCancel() {
    settings_.cancel();
    if (audio_ != nullptr) audio_->updateSettings();
    button = 2;
    QelDialog::mCancel();
}

void SoundOptionsDialog::wmDeleteWindow() {
    // Closing the window keeps the changes, as OK does.
    write();
    QelDialog::wmDeleteWindow();
}

}  // namespace tavro::tile
