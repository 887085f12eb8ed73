// The themed sound settings dialog: its controls on the shared dialog's
// variables (what OK, Apply, Cancel and closing do is shared).
#include <algorithm>
#include <memory>

#include "engine/core/mygettext.h"
#include "tile/optionwindows.h"
#include "tile/statsdialog.h"
#include "tile/tkscale.h"

namespace tavro::tile {

using tktile::Obj;

// Builds the controls on the base's variables and then runs the modal loop from inside the
// constructor, so the dialog has already ended when construction returns.
SoundOptionsDialog::SoundOptionsDialog(Toolkit& tk, const std::string& parent_, const std::string& title,
                                       SoundSettings& settings, AudioClient* audio)
    : SoundDialogBase(tk, parent_, title, settings, audio, true, tktile::themedWidgets()) {
    auto& t = tk_.tk;
    tktile::DialogKw kw = initKw(buttonKw());
    const auto [content, bottom] = createFrames(kw);
    TkHooks hooks(tk_);
    const std::string frame = content + ".f";
    t.call({"ttk::frame", frame, "-padding", Obj::list({5, 5})});
    t.call({"pack", frame, "-fill", "both", "-expand", 1, "-padx", 5, "-pady", 5});
    // Column 1 takes the spare width; the scales sit there, while labels and checkbuttons start in
    // column 0.
    t.call({"grid", "columnconfigure", frame, 1, "-weight", 1});
    int row = 0;
    // Each checkbutton spans both columns and takes the next grid row, since the row counter
    // advances after gridding it.
    const auto check = [&](const std::string& path, const std::string& text, const std::string& key) {
        t.call({"ttk::checkbutton", path, "-text", text, "-variable", var(key)});
        t.call({"grid", path, "-row", row++, "-column", 0, "-columnspan", 2, "-sticky", "ew"});
    };
    check(frame + ".sound", _("Sound enabled"), "sound");
    if (settings_.showsDirectX()) {
        check(frame + ".directx", _("Use DirectX for sound playing"), "sound_mode");
        t.call({frame + ".directx", "configure", "-command", hooks.command([this] { directXInfo(); })});
    }
    // The scale objects must live through the modal loop; they are held here and dropped only
    // after the loop returns.
    std::vector<std::unique_ptr<TavroScale>> scales;
    // Three inches converted to this screen's pixels, so the scales keep the same physical length.
    const int length = t.integer({"winfo", "pixels", frame, "3i"});
    const auto scale = [&](const std::string& label, const std::string& key) {
        const std::string l = frame + ".l" + key;
        t.call({"ttk::label", l, "-text", label, "-anchor", "w"});
        t.call({"grid", l, "-row", row, "-column", 0, "-sticky", "w"});
        TavroScale::Args a;
        a.variable = var(key);
        a.from = 0;
        // Volumes run from 0 to 128 in whole steps.
        a.to = 128;
        a.resolution = 1;
        a.length = length;
        scales.push_back(std::make_unique<TavroScale>(tk_, frame, a));
        // The scale itself is left out of keyboard traversal.
        t.call({scales.back()->scale(), "configure", "-takefocus", 0});
        // The label and its scale share one row, and the row counter advances only here, after
        // both are placed.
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
        const std::string path = samples + ".s_" + key;
        t.call({"ttk::checkbutton", path, "-text", label, "-variable", var("s_" + key)});
        // Two samples per row: n 0 goes to row 0 column 0, n 1 to row 0 column 1, n 2 to row 1
        // column 0, and so on.
        t.call({"grid", path, "-row", n / 2, "-column", n % 2, "-sticky", "ew", "-padx", 3, "-pady", 1});
        ++n;
    }
    // The focus widget comes from the button row; the loop runs until a button, closing or the
    // timeout ends it.
    mainloop(createButtons(bottom, kw), kw.timeout);
    scales.clear();
}

}  // namespace tavro::tile
