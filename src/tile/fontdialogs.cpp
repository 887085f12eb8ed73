// The font chooser and the fonts, player and timeouts dialogs.
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/core/mygettext.h"
#include "tile/optionwindows.h"
#include "tile/statsdialog.h"
#include "tile/tkscale.h"
#include "ui/tktile/tkimage.h"

namespace tavro::tile {

using tktile::Obj;

namespace {

// OK is the default button. The returned string is empty, and every caller ignores it.
std::string buttonsOkCancel(tktile::DialogKw& kw) {
    kw.strings = {ButtonSpec::text(_("&OK")), ButtonSpec::text(_("&Cancel"))};
    kw.default_ = 0;
    return {};
}

}  // namespace

// ---- Font chooser ----

FontChooserDialog::FontChooserDialog(Toolkit& tk, const std::string& parent_, const std::string& title,
                                     const std::optional<Font>& start)
    : QelDialog(tk, parent_, title, false, 0) {
    // A bad style word is refused before anything is shown.
    FontChoice choice(start);
    // font starts as the given font, so closing without touching anything returns it unchanged.
    font = choice.font();
    auto& t = tk_.tk;
    tktile::DialogKw kw;
    buttonsOkCancel(kw);
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    TkHooks hooks(tk_);
    // A fresh Tk array whose sample, bold, italic and size elements back the controls; it is unset
    // after the loop.
    const std::string var = tktile::newVar("fontchooser");
    const std::string frame = content + ".f";
    t.call({"ttk::frame", frame, "-padding", Obj::list({5, 10})});
    t.call({"pack", frame, "-fill", "both", "-expand", 1});
    t.call({"grid", "columnconfigure", frame, 0, "-weight", 1});
    const std::string sample = frame + ".sample", list = frame + ".list", sb = frame + ".sb";
    const std::string bold = frame + ".bold", italic = frame + ".italic";
    t.call({"set", var + "(sample)", _("abcdefghABCDEFGH")});
    t.call({"ttk::entry", sample, "-textvariable", var + "(sample)"});
    t.call({"grid", sample, "-row", 0, "-column", 0, "-columnspan", 2, "-sticky", "news"});
    const std::vector<std::string> fams = tktile::fontFamilies(t);
    std::vector<Obj> items(fams.begin(), fams.end());
    t.call({"listbox", list, "-width", 36, "-exportselection", 0, "-yscrollcommand", Obj::list({sb, "set"})});
    t.call({"ttk::scrollbar", sb, "-orient", "vertical", "-command", Obj::list({list, "yview"})});
    tktile::Words insert{list, "insert", "end"};
    insert.insert(insert.end(), items.begin(), items.end());
    if (!items.empty()) t.call(insert);
    t.call({"grid", list, "-row", 1, "-column", 0, "-sticky", "news"});
    t.call({"grid", sb, "-row", 1, "-column", 1, "-sticky", "ns"});
    t.call({"set", var + "(bold)", choice.weight == "bold" ? 1 : 0});
    t.call({"set", var + "(italic)", choice.slant == "italic" ? 1 : 0});
    t.call({"set", var + "(size)", choice.size});
    // The state is shared through a pointer, so every copy of update (check buttons, slider, list
    // binding) edits one FontChoice.
    auto state = std::make_shared<FontChoice>(choice);
    // Rebuilds the whole font from all the controls on each change. The family stays as it was
    // while no list row is selected.
    const auto update = [this, &t, var, list, sample, state] {
        const auto sel = t.call({list, "curselection"}).elements();
        if (!sel.empty()) state->family = t.str({list, "get", sel[0]});
        int b = 0, i = 0;
        double s = 0;
        t.call({"set", var + "(bold)"}).toInt(b);
        t.call({"set", var + "(italic)"}).toInt(i);
        t.call({"set", var + "(size)"}).toDouble(s);
        state->weight = b ? "bold" : "normal";
        state->slant = i ? "italic" : "roman";
        // The slider value is rounded, so 12.4 gives size 12.
        state->size = static_cast<int>(std::lround(s));
        font = state->font();
        // tryCall keeps a font Tk rejects from raising an error.
        t.tryCall({sample, "configure", "-font", tktile::fontObj(font)});
    };
    t.call({"ttk::checkbutton", bold, "-text", _("Bold"), "-variable", var + "(bold)", "-command",
            hooks.command(update)});
    t.call({"grid", bold, "-row", 2, "-column", 0, "-sticky", "w"});
    t.call({"ttk::checkbutton", italic, "-text", _("Italic"), "-variable", var + "(italic)", "-command",
            hooks.command(update)});
    t.call({"grid", italic, "-row", 3, "-column", 0, "-sticky", "w"});
    TavroScale::Args a;
    a.label = _("Size:");
    a.variable = var + "(size)";
    a.from = 6;
    a.to = 40;
    a.resolution = 1;
    a.command = [update](double) { update(); };
    auto size = std::make_unique<TavroScale>(tk_, frame, a);
    t.call({"grid", size->frame(), "-row", 4, "-column", 0, "-columnspan", 2, "-sticky", "news"});
    hooks.bind(list, "<<ListboxSelect>>", update);
    // The starting family is selected and scrolled into view only when it is in Tk's family list.
    if (const auto at = choice.familyIndex(fams)) {
        t.call({list, "selection", "set", static_cast<int>(*at)});
        t.call({list, "see", static_cast<int>(*at)});
    }
    t.tryCall({sample, "configure", "-font", tktile::fontObj(font)});
    mainloop(createButtons(bottom, kw), kw.timeout);
    // The slider goes before its variable is unset.
    size.reset();
    t.tryCall({"unset", "-nocomplain", var});
}

// ---- Fonts ----

FontsDialog::FontsDialog(Toolkit& tk, const std::string& parent_, const std::string& title,
                         std::map<std::string, std::optional<Font>> start)
    : QelDialog(tk, parent_, title, false, 0), fonts(std::move(start)) {
    auto& t = tk_.tk;
    tktile::DialogKw kw;
    buttonsOkCancel(kw);
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    TkHooks hooks(tk_);
    const std::string frame = content + ".f";
    t.call({"ttk::frame", frame, "-padding", Obj::list({5, 10})});
    t.call({"pack", frame, "-fill", "both", "-expand", 1});
    t.call({"grid", "columnconfigure", frame, 0, "-weight", 1});
    int row = 0;
    // Each slot gets a row with a label, a sample drawn in its font, and a Change button.
    for (const auto& [slot, label] : fontSlots()) {
        const std::string l = frame + ".l_" + slot, s = frame + ".s_" + slot, b = frame + ".b_" + slot;
        t.call({"ttk::label", l, "-text", label, "-anchor", "w"});
        t.call({"grid", l, "-row", row, "-column", 0, "-sticky", "nsew"});
        // operator[] adds a slot missing from start, with no font, so the dialog's result names
        // every slot.
        t.call({"ttk::label", s, "-text", fontDescription(fonts[slot]), "-font", tktile::fontObj(fonts[slot]), "-padding",
                8});
        t.call({"grid", s, "-row", row, "-column", 1, "-sticky", "w"});
        t.call({"ttk::button", b, "-text", _("Change..."), "-width", 10, "-command",
                hooks.command([this, &t, slot = slot, s] {
                    std::optional<FontChooserDialog> d;
                    try {
                        // emplace runs the chooser modally. If FontChoice throws, d stays empty
                        // and the slot is left as it was.
                        d.emplace(tk_, top, _("Select font"), fonts[slot]);
                    } catch (const std::invalid_argument& e) {
                        // The slot keeps its font; the options file held a word Tk would not take.
                        tktile::DialogKw m;
                        m.bitmap = "error";
                        m.text = e.what();
                        tktile::QelMessageDialog box(tk_, top, _("Select font"), m);
                    }
                    // The grab is set back on this dialog after the nested dialog, so it stays
                    // modal.
                    tk_.tk.tryCall({"grab", "set", top});
                    // Only OK (status 0, button 0) changes the slot and its sample.
                    if (!d || d->status != 0 || d->button != 0) return;
                    fonts[slot] = d->font;
                    t.call({s, "configure", "-text", fontDescription(d->font), "-font", tktile::fontObj(d->font)});
                })});
        t.call({"grid", b, "-row", row, "-column", 2});
        ++row;
    }
    mainloop(createButtons(bottom, kw), kw.timeout);
}

// ---- Player ----

PlayerOptionsDialog::PlayerOptionsDialog(Toolkit& tk, const std::string& parent_, const std::string& title,
                                         const PlayerOptionValues& start, const std::vector<std::string>& names,
                                         int e_width)
    : QelDialog(tk, parent_, title, false, 0), values(start) {
    auto& t = tk_.tk;
    tktile::DialogKw kw;
    buttonsOkCancel(kw);
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    const std::string var = tktile::newVar("player");
    const std::string frame = content + ".f";
    t.call({"ttk::frame", frame, "-padding", Obj::list({5, 10})});
    t.call({"pack", frame, "-fill", "both", "-expand", 1});
    t.call({"grid", "columnconfigure", frame, 0, "-weight", 1});
    const std::string label = frame + ".label";
    t.call({"ttk::label", label, "-text", _("Please enter your name"), "-takefocus", 0});
    t.call({"grid", label, "-row", 0, "-column", 0, "-columnspan", 2, "-sticky", "ew", "-padx", 0, "-pady", 5});
    combo_ = frame + ".name";
    TavroCombo combo(tk_, combo_, names);
    t.call({combo_, "configure", "-width", e_width});
    t.call({combo_, "set", start.player});
    t.call({"grid", combo_, "-row", 1, "-column", 0, "-sticky", "ew", "-padx", 0, "-pady", 5});
    const std::string confirm = frame + ".confirm", stats = frame + ".stats";
    t.call({"set", var + "(confirm)", start.confirm ? 1 : 0});
    t.call({"set", var + "(stats)", start.update_stats ? 1 : 0});
    t.call({"ttk::checkbutton", confirm, "-text", _("Confirm discard game"), "-variable", var + "(confirm)"});
    t.call({"grid", confirm, "-row", 2, "-column", 0, "-columnspan", 2, "-sticky", "ew", "-padx", 0, "-pady", 5});
    t.call({"ttk::checkbutton", stats, "-text", _("Update statistics and logs"), "-variable", var + "(stats)"});
    t.call({"grid", stats, "-row", 3, "-column", 0, "-columnspan", 2, "-sticky", "ew", "-padx", 0, "-pady", 5});
    // read_ copies the controls into values. It is cleared after the loop, so a later mDone reads
    // no widgets.
    read_ = [this, &t, var, combo = combo_] {
        values.player = t.str({combo, "get"});
        int c = 0, s = 0;
        t.call({"set", var + "(confirm)"}).toInt(c);
        t.call({"set", var + "(stats)"}).toInt(s);
        values.confirm = c != 0;
        values.update_stats = s != 0;
    };
    createButtons(bottom, kw);
    // The name field takes the typing at once.
    mainloop(combo_, kw.timeout);
    read_ = nullptr;
    t.tryCall({"unset", "-nocomplain", var});
}

void PlayerOptionsDialog::mDone(int id) {
    // Only a button takes what the controls show; Escape and closing keep the opening values.
    if (read_) read_();
    QelDialog::mDone(id);
}

// ---- Timeouts ----

TimeoutsDialog::TimeoutsDialog(Toolkit& tk, const std::string& parent_, const std::string& title,
                               const std::map<std::string, double>& start)
    : QelDialog(tk, parent_, title, false, 0), values(start) {
    auto& t = tk_.tk;
    tktile::DialogKw kw;
    buttonsOkCancel(kw);
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    const std::string var = tktile::newVar("timeouts");
    const std::string frame = content + ".f";
    t.call({"ttk::frame", frame, "-padding", Obj::list({5, 10})});
    t.call({"pack", frame, "-fill", "both", "-expand", 1});
    const std::string lf = frame + ".delays";
    t.call({"ttk::labelframe", lf, "-text", _("Set delays in seconds"), "-padding", Obj::list({10, 5})});
    t.call({"pack", lf, "-fill", "both", "-expand", 1});
    // Every slider is three inches long, measured in this screen's pixels.
    const int length = t.integer({"winfo", "pixels", lf, "3i"});
    std::vector<std::unique_ptr<TavroScale>> scales;
    int row = 0;
    for (const auto& [key, label] : timeoutRows()) {
        const std::string l = lf + ".l_" + key;
        t.call({"ttk::label", l, "-text", label, "-anchor", "w"});
        t.call({"grid", l, "-row", row, "-column", 0, "-sticky", "we"});
        TavroScale::Args a;
        a.variable = var + "(" + key + ")";
        a.from = 0.2;
        a.to = 9.9;
        a.resolution = 0.1;
        a.length = length;
        const auto it = start.find(key);
        // A key missing from start begins at 0.2, the slider's minimum, and goes through
        // timeoutScaleValue like the others.
        a.value = timeoutScaleValue(it != start.end() ? it->second : 0.2);
        scales.push_back(std::make_unique<TavroScale>(tk_, lf, a));
        t.call({scales.back()->scale(), "configure", "-takefocus", 0});
        t.call({"grid", scales.back()->frame(), "-row", row, "-column", 1, "-sticky", "news", "-padx", 5});
        ++row;
    }
    mainloop(createButtons(bottom, kw), kw.timeout);
    // The scales were built in timeoutRows() order, so scale i belongs to row i. Every row is
    // written back after the loop, whatever closed the dialog.
    for (std::size_t i = 0; i < scales.size(); ++i) values[timeoutRows()[i].first] = timeoutScaleValue(scales[i]->get());
    // The scales go before their variable is unset.
    scales.clear();
    t.tryCall({"unset", "-nocomplain", var});
}

}  // namespace tavro::tile
