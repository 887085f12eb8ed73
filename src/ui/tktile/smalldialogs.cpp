// The colours dialog, the text editor and the game-information dialog of
// the Tk front ends, in the front end's widget set.
#include "ui/tktile/smalldialogs.h"

#include <cstdio>

#include "app/optioncommands.h"
#include "engine/core/mygettext.h"
#include "ui/tktile/tkhooks.h"

namespace tavro::tktile {

namespace {

// A colour as "#" and six hexadecimal digits; empty when Tk does not know it.
std::string hexColor(tktile::Interp& t, const std::string& color) {
    // An unknown colour makes Tk raise an error, which yields the empty string.
    try {
        const auto rgb = t.call({"winfo", "rgb", ".", color}).elements();
        if (rgb.size() != 3) return {};
        int c[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) rgb[static_cast<std::size_t>(i)].toInt(c[i]);
        char buf[8];
        // winfo rgb gives 16-bit channels, and shifting by 8 keeps the high byte: 65535 becomes ff
        // and 32896 (0x8080) becomes 80. The buffer holds "#", six digits and the terminator.
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c[0] >> 8, c[1] >> 8, c[2] >> 8);
        return buf;
    } catch (const TclError&) {
        return {};
    }
}

}  // namespace

std::optional<std::string> chooseColor(Interp& t, const std::string& parent, const std::string& title,
                                       const std::string& initial) {
    std::string chosen;
    try {
        // Tk returns an empty string when the user cancels the chooser.
        chosen = t.str({"tk_chooseColor", "-parent", parent, "-title", title, "-initialcolor", initial});
    } catch (const TclError&) {
        // A chooser that fails changes nothing.
        return std::nullopt;
    }
    if (chosen.empty()) return std::nullopt;
    // The choice is normalised to the "#rrggbb" form, so a named colour comes back as digits.
    const std::string hex = hexColor(t, chosen);
    if (hex.empty()) return std::nullopt;
    return hex;
}

// ---- Colours ----

ColorsDialog::ColorsDialog(Toolkit& tk, const std::string& parent_, const std::string& title,
                           const std::map<std::string, std::string>& start, const WidgetSet& widgets)
    : QelDialog(tk, parent_, title, false, 0, widgets), colors(start) {
    auto& t = tk_.tk;
    DialogKw kw;
    kw.strings = {ButtonSpec::text(_("&OK")), ButtonSpec::text(_("&Cancel"))};
    kw.default_ = 0;
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    // hooks is local, but mainloop runs before the constructor returns, so the commands it makes
    // stay in place while the dialog is up.
    TkHooks hooks(tk_);
    const std::string frame = content + ".f";
    t.call({widgets_.frame, frame});
    t.call({"pack", frame, "-fill", "both", "-expand", 1, "-padx", 5, "-pady", 10});
    t.call({"grid", "columnconfigure", frame, 0, "-weight", 1});
    int row = 0;
    for (const auto& [key, label] : colorRows()) {
        // The widget names are built from the key, so each key must be unique and valid within a
        // Tk path.
        const std::string l = frame + ".l_" + key, s = frame + ".s_" + key, b = frame + ".b_" + key;
        const std::string color = colors[key];
        t.call({widgets_.label, l, "-text", label, "-anchor", "w"});
        t.call({"grid", l, "-row", row, "-column", 0, "-sticky", "we"});
        // A plain label: its background is the colour itself. A colour Tk does not
        // know (a hand-edited options file) shows as its text on the usual background.
        Words swatch{"label", s, "-width", 10, "-height", 2, "-text", color};
        // The background is set only when Tk knows the colour, because a label created with an
        // unknown -bg raises an error.
        if (!hexColor(t, color).empty()) swatch.insert(swatch.end(), {"-bg", color});
        t.call(swatch);
        t.call({"grid", s, "-row", row, "-column", 1, "-padx", 5, "-pady", 5});
        t.call({widgets_.button, b, "-text", _("Change..."), "-width", 10, "-command",
                hooks.command([this, &t, key = key, s] {
                    std::string chosen;
                    try {
                        // The initial colour is read back from the swatch, so a second change
                        // starts from the last choice.
                        chosen = t.str({"tk_chooseColor", "-parent", top, "-title", _("Select color"),
                                        "-initialcolor", t.str({s, "cget", "-bg"})});
                    } catch (const TclError&) {
                        // A chooser that fails changes nothing.
                    }
                    // The dialog's grab is set again after the chooser returns, whether or not a
                    // colour was picked.
                    t.tryCall({"grab", "set", top});
                    if (chosen.empty()) return;
                    const std::string hex = hexColor(t, chosen);
                    if (hex.empty()) return;
                    // The stored value and the swatch's text both take the "#rrggbb" form.
                    colors[key] = hex;
                    t.call({s, "configure", "-bg", hex, "-text", hex});
                })});
        t.call({"grid", b, "-row", row, "-column", 2});
        ++row;
    }
    mainloop(createButtons(bottom, kw), kw.timeout);
}

// ---- Text editor ----

EditTextDialog::EditTextDialog(Toolkit& tk, const std::string& parent_, const std::string& title,
                               const std::string& start, bool resizable, const WidgetSet& widgets)
    : QelDialog(tk, parent_, title, resizable, -1, widgets) {
    auto& t = tk_.tk;
    DialogKw kw;
    kw.strings = {ButtonSpec::text(_("&OK")), ButtonSpec::text(_("&Cancel"))};
    // No button is the default here.
    kw.default_ = -1;
    kw.resizable = resizable;
    kw.separator = false;
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    // The window cannot be made smaller than 300 by 150.
    t.call({"wm", "minsize", top, 300, 150});
    text_w_ = content + ".text";
    const std::string sb = content + ".sb";
    t.call({"text", text_w_, "-bd", 1, "-relief", "sunken", "-wrap", "word", "-width", 64, "-height", 16,
            "-yscrollcommand", Obj::list({sb, "set"})});
    t.call({widgets_.scrollbar, sb, "-orient", "vertical", "-command", Obj::list({text_w_, "yview"})});
    t.call({"pack", sb, "-side", "right", "-fill", "y"});
    t.call({"pack", text_w_, "-side", "left", "-fill", "both", "-expand", 1});
    if (!start.empty()) {
        t.call({text_w_, "insert", "end", start});
        // With an empty start, text keeps its initial value until destroy reads the widget.
        text = start;
    }
    createButtons(bottom, kw);
    // Unlike the other dialogs, this one hands mainloop the text widget rather than the buttons'
    // result.
    mainloop(text_w_, kw.timeout);
}

void EditTextDialog::destroy() {
    // The text widget always keeps a line end after the text: it comes along.
    if (!text_w_.empty() && tk_.tk.integer({"winfo", "exists", text_w_}) == 1)
        text = tk_.tk.str({text_w_, "get", "1.0", "end"});
    QelDialog::destroy();
}

// ---- Game information ----

GameInfoDialog::GameInfoDialog(Toolkit& tk, const std::string& parent_, const std::string& title,
                               const std::vector<std::pair<std::string, std::string>>& rows, const WidgetSet& widgets)
    : QelDialog(tk, parent_, title, false, 0, widgets) {
    auto& t = tk_.tk;
    DialogKw kw;
    kw.strings = {ButtonSpec::text(_("&OK"))};
    kw.default_ = 0;
    kw.separator = true;
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    const std::string frame = content + ".f";
    t.call({widgets_.frame, frame});
    t.call({"pack", frame, "-fill", "both", "-expand", 1, "-padx", 5, "-pady", 10});
    t.call({"grid", "columnconfigure", frame, 0, "-weight", 1});
    int row = 0;
    for (const auto& [label, value] : rows) {
        // The widget names are numbered per row, so any label text may be used.
        const std::string l = frame + ".l" + std::to_string(row), v = frame + ".v" + std::to_string(row);
        t.call({widgets_.label, l, "-text", label, "-anchor", "nw"});
        t.call({"grid", l, "-row", row, "-column", 0, "-sticky", "nw", "-padx", 4});
        // Left justification lines up the lines of a value that spans several.
        t.call({widgets_.label, v, "-text", value, "-anchor", "nw", "-justify", "left"});
        t.call({"grid", v, "-row", row, "-column", 1, "-sticky", "nw", "-padx", 4});
        ++row;
    }
    mainloop(createButtons(bottom, kw), kw.timeout);
}

}  // namespace tavro::tktile
