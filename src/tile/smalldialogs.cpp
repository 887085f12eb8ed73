// The colours dialog, the text editor and the game-information dialog.
#include <cstdio>

#include "app/optioncommands.h"
#include "engine/core/mygettext.h"
#include "tile/optionwindows.h"
#include "tile/statsdialog.h"

namespace tavro::tile {

using tktile::Obj;

namespace {

// A colour as "#" and six hexadecimal digits; empty when Tk does not know it.
std::string hexColor(tktile::Interp& t, const std::string& color) {
    try {
        const auto rgb = t.call({"winfo", "rgb", ".", color}).elements();
        if (rgb.size() != 3) return {};
        int c[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) rgb[static_cast<std::size_t>(i)].toInt(c[i]);
        char buf[8];
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c[0] >> 8, c[1] >> 8, c[2] >> 8);
        return buf;
    } catch (const tktile::TclError&) {
        return {};
    }
}

}  // namespace

// ---- Colours ----

ColorsDialog::ColorsDialog(Toolkit& tk, const std::string& parent_, const std::string& title,
                           const std::map<std::string, std::string>& start)
    : QelDialog(tk, parent_, title, false, 0), colors(start) {
    auto& t = tk_.tk;
    tktile::DialogKw kw;
    kw.strings = {ButtonSpec::text(_("&OK")), ButtonSpec::text(_("&Cancel"))};
    kw.default_ = 0;
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    TkHooks hooks(tk_);
    const std::string frame = content + ".f";
    t.call({"ttk::frame", frame});
    t.call({"pack", frame, "-fill", "both", "-expand", 1, "-padx", 5, "-pady", 10});
    t.call({"grid", "columnconfigure", frame, 0, "-weight", 1});
    int row = 0;
    for (const auto& [key, label] : colorRows()) {
        const std::string l = frame + ".l_" + key, s = frame + ".s_" + key, b = frame + ".b_" + key;
        const std::string color = colors[key];
        t.call({"ttk::label", l, "-text", label, "-anchor", "w"});
        t.call({"grid", l, "-row", row, "-column", 0, "-sticky", "we"});
        // A plain label: its background is the colour itself. A colour Tk does not
        // know (a hand-edited options file) shows as its text on the usual background.
        tktile::Words swatch{"label", s, "-width", 10, "-height", 2, "-text", color};
        if (!hexColor(t, color).empty()) swatch.insert(swatch.end(), {"-bg", color});
        t.call(swatch);
        t.call({"grid", s, "-row", row, "-column", 1, "-padx", 5, "-pady", 5});
        t.call({"ttk::button", b, "-text", _("Change..."), "-width", 10, "-command",
                hooks.command([this, &t, key = key, s] {
                    std::string chosen;
                    try {
                        chosen = t.str({"tk_chooseColor", "-parent", top, "-title", _("Select color"),
                                        "-initialcolor", t.str({s, "cget", "-bg"})});
                    } catch (const tktile::TclError&) {
                        // A chooser that fails changes nothing.
                    }
                    t.tryCall({"grab", "set", top});
                    if (chosen.empty()) return;
                    const std::string hex = hexColor(t, chosen);
                    if (hex.empty()) return;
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
                               const std::string& start, bool resizable)
    : QelDialog(tk, parent_, title, resizable, -1) {
    auto& t = tk_.tk;
    tktile::DialogKw kw;
    kw.strings = {ButtonSpec::text(_("&OK")), ButtonSpec::text(_("&Cancel"))};
    kw.default_ = -1;
    kw.resizable = resizable;
    kw.separator = false;
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    t.call({"wm", "minsize", top, 300, 150});
    text_w_ = content + ".text";
    const std::string sb = content + ".sb";
    t.call({"text", text_w_, "-bd", 1, "-relief", "sunken", "-wrap", "word", "-width", 64, "-height", 16,
            "-yscrollcommand", Obj::list({sb, "set"})});
    t.call({"ttk::scrollbar", sb, "-orient", "vertical", "-command", Obj::list({text_w_, "yview"})});
    t.call({"pack", sb, "-side", "right", "-fill", "y"});
    t.call({"pack", text_w_, "-side", "left", "-fill", "both", "-expand", 1});
    if (!start.empty()) {
        t.call({text_w_, "insert", "end", start});
        text = start;
    }
    createButtons(bottom, kw);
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
                               const std::vector<std::pair<std::string, std::string>>& rows)
    : QelDialog(tk, parent_, title, false, 0) {
    auto& t = tk_.tk;
    tktile::DialogKw kw;
    kw.strings = {ButtonSpec::text(_("&OK"))};
    kw.default_ = 0;
    kw.separator = true;
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    const std::string frame = content + ".f";
    t.call({"ttk::frame", frame});
    t.call({"pack", frame, "-fill", "both", "-expand", 1, "-padx", 5, "-pady", 10});
    t.call({"grid", "columnconfigure", frame, 0, "-weight", 1});
    int row = 0;
    for (const auto& [label, value] : rows) {
        const std::string l = frame + ".l" + std::to_string(row), v = frame + ".v" + std::to_string(row);
        t.call({"ttk::label", l, "-text", label, "-anchor", "nw"});
        t.call({"grid", l, "-row", row, "-column", 0, "-sticky", "nw", "-padx", 4});
        t.call({"ttk::label", v, "-text", value, "-anchor", "nw", "-justify", "left"});
        t.call({"grid", v, "-row", row, "-column", 1, "-sticky", "nw", "-padx", 4});
        ++row;
    }
    mainloop(createButtons(bottom, kw), kw.timeout);
}

// ---- The windows the command layer opens ----

DialogOutcome TileOptionWindows::fonts(std::map<std::string, std::optional<Font>>& fonts) {
    FontsDialog d(tk_, parent_, _("Set fonts"), fonts);
    if (d.status == 0 && d.button == 0) fonts = d.fonts;
    return {d.status, d.button};
}

DialogOutcome TileOptionWindows::player(PlayerOptionValues& values, const std::vector<std::string>& names) {
    PlayerOptionsDialog d(tk_, parent_, _("Set player options"), values, names);
    values = d.values;
    return {d.status, d.button};
}

DialogOutcome TileOptionWindows::timeouts(std::map<std::string, double>& values) {
    TimeoutsDialog d(tk_, parent_, _("Set timeouts"), values);
    values = d.values;
    return {d.status, d.button};
}

DialogOutcome TileOptionWindows::sound(SoundSettings& settings, AudioClient* audio) {
    SoundOptionsDialog d(tk_, parent_, _("Sound settings"), settings, audio);
    return {d.status, d.button};
}

DialogOutcome TileOptionWindows::colors(std::map<std::string, std::string>& colors) {
    ColorsDialog d(tk_, parent_, _("Set colors"), colors);
    colors = d.colors;
    return {d.status, d.button};
}

DialogOutcome TileOptionWindows::editText(const std::string& title, std::string& text, bool resizable) {
    EditTextDialog d(tk_, parent_, title, text, resizable);
    text = d.text;
    return {d.status, d.button};
}

void TileOptionWindows::gameInfo(const std::vector<std::pair<std::string, std::string>>& rows) {
    GameInfoDialog d(tk_, parent_, _("Game Info"), rows);
}

}  // namespace tavro::tile
