// The classic sound settings dialog's controls.
#include "tk/soundoptionsdialog.h"

#include "engine/core/mygettext.h"
#include "ui/tktile/tkhooks.h"

namespace tavro::classic {

// Each control is bound to the base class's variable for its setting key through var(), and the
// base class's buttons from buttonKw decide what is written back.
SoundOptionsDialog::SoundOptionsDialog(Toolkit& tk, const std::string& parent_, const std::string& title,
                                       SoundSettings& settings, AudioClient* audio)
    : SoundDialogBase(tk, parent_, title, settings, audio, false, widgets()) {
    auto& t = tk_.tk;
    DialogKw kw = buttonKw();
    kw.padx = kw.pady = 10;
    kw.buttonpady = 5;
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    tktile::TkHooks hooks(tk_);
    const std::string frame = content + ".f";
    t.call({"frame", frame});
    t.call({"pack", frame, "-fill", "both", "-expand", 1, "-padx", 5, "-pady", 5});
    t.call({"grid", "columnconfigure", frame, 1, "-weight", 1});
    int row = 0;
    // The lambda captures row by reference, so each check box takes the next row and spans both
    // columns.
    const auto check = [&](const std::string& path, const std::string& text, const std::string& key) {
        t.call({"checkbutton", path, "-text", text, "-variable", var(key), "-anchor", "w"});
        t.call({"grid", path, "-row", row++, "-column", 0, "-columnspan", 2, "-sticky", "w"});
    };
    check(frame + ".sound", _("Sound enabled"), "sound");
    // The DirectX switch appears only when the settings ask for it. Toggling it also runs
    // directXInfo.
    if (settings_.showsDirectX()) {
        check(frame + ".directx", _("Use DirectX for sound playing"), "sound_mode");
        t.call({frame + ".directx", "configure", "-command", hooks.command([this] { directXInfo(); })});
    }
    // A label and its scale share one row; the volumes go from 0 to 128 in steps of 1 and are left
    // out of keyboard traversal.
    const auto scale = [&](const std::string& label, const std::string& key) {
        const std::string l = frame + ".l" + key, s = frame + "." + key;
        t.call({"label", l, "-text", label, "-anchor", "w"});
        t.call({"grid", l, "-row", row, "-column", 0, "-sticky", "w", "-padx", 5});
        t.call({"scale", s, "-from", 0, "-to", 128, "-resolution", 1, "-orient", "horizontal", "-length", "3i",
                "-takefocus", 0, "-variable", var(key)});
        t.call({"grid", s, "-row", row++, "-column", 1, "-sticky", "w", "-padx", 5});
    };
    if (settings_.showsMusic()) {
        scale(_("Sample volume:"), "sample_volume");
        scale(_("Music volume:"), "music_volume");
    }
    const std::string samples = content + ".samples";
    t.call({"labelframe", samples, "-text", _("Enable samples"), "-padx", 5, "-pady", 5});
    t.call({"pack", samples, "-fill", "both", "-expand", 1, "-padx", 5, "-pady", 5});
    // The uniform group keeps the two sample columns equally wide.
    t.call({"grid", "columnconfigure", samples, 0, "-weight", 1, "-uniform", "s"});
    t.call({"grid", "columnconfigure", samples, 1, "-weight", 1, "-uniform", "s"});
    int n = 0;
    for (const auto& [key, label] : soundSampleRows()) {
        const std::string path = samples + ".s_" + key;
        t.call({"checkbutton", path, "-text", label, "-variable", var("s_" + key), "-anchor", "w"});
        // The samples are laid out two per row: n = 0 and 1 fill row 0, n = 2 starts row 1 in
        // column 0.
        t.call({"grid", path, "-row", n / 2, "-column", n % 2, "-sticky", "w"});
        ++n;
    }
    // The focus goes to what createButtons returns, and the dialog waits here until it ends.
    mainloop(createButtons(bottom, kw), kw.timeout);
}

}  // namespace tavro::classic
