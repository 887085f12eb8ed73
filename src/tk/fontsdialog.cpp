// The classic font chooser and fonts dialog.
#include "tk/fontsdialog.h"

#include <cmath>
#include <stdexcept>

#include "app/optiondialogs.h"
#include "engine/core/mygettext.h"
#include "tk/tkwidget.h"
#include "ui/tktile/tkhooks.h"
#include "ui/tktile/tkimage.h"

namespace tavro::classic {

using tktile::Obj;
using tktile::fontObj;

namespace {

// OK is button 0 and the default; Cancel is button 1.
DialogKw okCancel() {
    DialogKw kw;
    kw.strings = {ButtonSpec::text(_("&OK")), ButtonSpec::text(_("&Cancel"))};
    kw.default_ = 0;
    return kw;
}

}  // namespace

FontChooserDialog::FontChooserDialog(tktile::Toolkit& tk, const std::string& parent_, const std::string& title,
                                     const std::optional<Font>& start)
    : QelDialog(tk, parent_, title, false, 0, widgets()) {
    // A bad style word is refused before anything is shown.
    FontChoice choice(start);
    // font starts as the starting choice, so a cancelled chooser still leaves a usable font in it.
    font = choice.font();
    auto& t = tk_.tk;
    DialogKw kw = okCancel();
    kw.padx = kw.pady = 10;
    kw.buttonpady = 5;
    // Padding is set before initKw, so initKw fills only what is still unset.
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    // One Tcl array holds the sample text, bold, italic and size, as elements such as var(size);
    // the whole array is unset after the dialog ends.
    const std::string var = tktile::newVar("fontchooser");
    const std::string frame = content + ".f";
    t.call({"frame", frame});
    t.call({"pack", frame, "-fill", "both", "-expand", 1, "-padx", 5, "-pady", 10});
    t.call({"grid", "columnconfigure", frame, 0, "-weight", 1});
    entry = frame + ".sample";
    list_box = frame + ".list";
    bold = frame + ".bold";
    italic = frame + ".italic";
    scale = frame + ".size";
    const std::string sb = frame + ".sb";
    t.call({"set", var + "(sample)", _("abcdefghABCDEFGH")});
    t.call({"entry", entry, "-bg", "white", "-textvariable", var + "(sample)"});
    t.call({"grid", entry, "-row", 0, "-column", 0, "-columnspan", 2, "-sticky", "news"});
    const std::vector<std::string> families = tktile::fontFamilies(t);
    t.call({"listbox", list_box, "-width", 36, "-exportselection", 0, "-yscrollcommand", Obj::list({sb, "set"})});
    t.call({"scrollbar", sb, "-command", Obj::list({list_box, "yview"})});
    // Nothing is inserted when the font family list is empty, so the list box stays empty.
    if (!families.empty()) {
        tktile::Words insert{list_box, "insert", "end"};
        insert.insert(insert.end(), families.begin(), families.end());
        t.call(insert);
    }
    t.call({"grid", list_box, "-row", 1, "-column", 0, "-sticky", "news"});
    t.call({"grid", sb, "-row", 1, "-column", 1, "-sticky", "ns"});
    t.call({"set", var + "(bold)", choice.weight == "bold" ? 1 : 0});
    t.call({"set", var + "(italic)", choice.slant == "italic" ? 1 : 0});
    t.call({"set", var + "(size)", choice.size});
    tktile::TkHooks hooks(tk_);
    // The FontChoice is shared, so every copy of update (the two checks, the scale and the list
    // binding) changes one choice rather than its own copy.
    auto state = std::make_shared<FontChoice>(choice);
    const auto update = [this, &t, var, state] {
        // With nothing selected, the previous family is kept.
        const auto sel = t.call({list_box, "curselection"}).elements();
        if (!sel.empty()) state->family = t.str({list_box, "get", sel[0]});
        int b = 0, i = 0;
        double s = 0;
        // The conversion results are not checked; a value that fails to convert leaves b, i or s
        // at 0.
        t.call({"set", var + "(bold)"}).toInt(b);
        t.call({"set", var + "(italic)"}).toInt(i);
        t.call({"set", var + "(size)"}).toDouble(s);
        state->weight = b ? "bold" : "normal";
        state->slant = i ? "italic" : "roman";
        // The size is rounded to the nearest whole number, for example 12.5 becomes 13; with
        // resolution 1 the scale normally gives whole numbers.
        state->size = static_cast<int>(std::lround(s));
        font = state->font();
        t.tryCall({entry, "configure", "-font", fontObj(font)});
    };
    t.call({"checkbutton", bold, "-text", _("Bold"), "-variable", var + "(bold)", "-command", hooks.command(update)});
    t.call({"grid", bold, "-row", 2, "-column", 0, "-sticky", "w"});
    t.call({"checkbutton", italic, "-text", _("Italic"), "-variable", var + "(italic)", "-command",
            hooks.command(update)});
    t.call({"grid", italic, "-row", 3, "-column", 0, "-sticky", "w"});
    // The scale calls its command with the value; the update reads the variable.
    const Obj on_scale = hooks.command(update);
    // Sizes run from 6 to 40 in whole steps.
    t.call({"scale", scale, "-from", 6, "-to", 40, "-resolution", 1, "-orient", "horizontal", "-variable",
            var + "(size)", "-command", on_scale});
    t.call({"grid", scale, "-row", 4, "-column", 0, "-columnspan", 2, "-sticky", "news"});
    hooks.bind(list_box, "<<ListboxSelect>>", update);
    // When the starting family is in the list, it is selected and scrolled into view.
    if (const auto at = choice.familyIndex(families)) {
        t.call({list_box, "selection", "set", static_cast<int>(*at)});
        t.call({list_box, "see", static_cast<int>(*at)});
    }
    // The sample shows the starting font before the user changes anything.
    t.tryCall({entry, "configure", "-font", fontObj(font)});
    mainloop(createButtons(bottom, kw), kw.timeout);
    t.tryCall({"unset", "-nocomplain", var});
}

// fonts is this dialog's own copy; selectFont edits it, and the caller decides whether to keep it.
FontsDialog::FontsDialog(tktile::Toolkit& tk, const std::string& parent_, const std::string& title,
                         std::map<std::string, std::optional<Font>> start)
    : QelDialog(tk, parent_, title, false, 0, widgets()), fonts(std::move(start)) {
    auto& t = tk_.tk;
    DialogKw kw = initKw(okCancel());
    const auto [content, bottom] = createFrames(kw);
    tktile::TkHooks hooks(tk_);
    const std::string frame = content + ".f";
    t.call({"frame", frame});
    t.call({"pack", frame, "-fill", "both", "-expand", 1, "-padx", 5, "-pady", 10});
    t.call({"grid", "columnconfigure", frame, 0, "-weight", 1});
    int row = 0;
    // One row per slot; widget names end in the slot key, and samples maps each slot to its sample
    // label.
    for (const auto& [slot, label] : fontSlots()) {
        const std::string l = frame + ".l_" + slot, s = frame + ".s_" + slot, b = frame + ".b_" + slot;
        t.call({"label", l, "-text", label, "-anchor", "w"});
        t.call({"grid", l, "-row", row, "-column", 0, "-sticky", "nsew"});
        // fonts[slot] adds an empty entry for a slot missing from the map, and the sample is drawn
        // from it.
        t.call({"label", s, "-text", fontDescription(fonts[slot]), "-font", fontObj(fonts[slot])});
        t.call({"grid", s, "-row", row, "-column", 1, "-sticky", "w", "-padx", 8});
        t.call({"button", b, "-text", _("Change..."), "-width", 10, "-command",
                hooks.command([this, slot = slot] { selectFont(slot); })});
        t.call({"grid", b, "-row", row, "-column", 2});
        samples[slot] = s;
        ++row;
    }
    mainloop(createButtons(bottom, kw), kw.timeout);
}

void FontsDialog::selectFont(const std::string& key) {
    // The chooser is optional so that a constructor that throws leaves it empty.
    std::optional<FontChooserDialog> d;
    try {
        // The chooser runs modally inside its constructor, starting from the slot's current font.
        d.emplace(tk_, top, _("Select font"), fonts[key]);
    } catch (const std::invalid_argument& e) {
        // The slot keeps its font; the options file held a word Tk would not take.
        DialogKw m;
        m.bitmap = "error";
        m.text = e.what();
        // The message box runs in its constructor and shows the exception's text.
        tktile::QelMessageDialog box(tk_, top, _("Select font"), m, widgets());
    }
    // The chooser's grab ended with it: this dialog takes it back.
    tk_.tk.tryCall({"grab", "set", top});
    // The slot changes only when a chooser exists and ended with status 0 on OK.
    if (!d || d->status != 0 || d->button != 0) return;
    fonts[key] = d->font;
    // The sample label shows the new font's description in that font.
    tk_.tk.call({samples[key], "configure", "-text", fontDescription(d->font), "-font", fontObj(d->font)});
}

}  // namespace tavro::classic
