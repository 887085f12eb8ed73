// The classic player options and the name list.
#include "tk/playeroptionsdialog.h"

#include "engine/core/mygettext.h"
#include "ui/tktile/tkhooks.h"

namespace tavro::classic {

using tktile::Obj;

namespace {
DialogKw okCancel() {
    DialogKw kw;
    kw.strings = {ButtonSpec::text(_("&OK")), ButtonSpec::text(_("&Cancel"))};
    kw.default_ = 0;
    kw.padx = kw.pady = 10;
    return kw;
}
}  // namespace

// The constructor builds every widget and then runs mainloop, so it returns only after the dialog
// has ended; by then `values` holds the result and the Tcl array can be released.
PlayerOptionsDialog::PlayerOptionsDialog(Toolkit& tk, const std::string& parent_, const std::string& title,
                                         const PlayerOptionValues& start, std::vector<std::string> names,
                                         int e_width)
    : QelDialog(tk, parent_, title, false, 0, widgets()), values(start), names_(std::move(names)) {
    auto& t = tk_.tk;
    DialogKw kw = initKw(okCancel());
    const auto [content, bottom] = createFrames(kw);
    // `var_` names a fresh Tcl array; its `confirm` and `stats` elements hold the two
    // checkbuttons' states, which readControls reads back.
    var_ = tktile::newVar("player");
    const std::string frame = content + ".f";
    t.call({"frame", frame});
    t.call({"pack", frame, "-fill", "both", "-expand", 1, "-padx", 5, "-pady", 10});
    // Only column 0 takes extra width, so the entry stretches while "Choose..." keeps its natural
    // size.
    t.call({"grid", "columnconfigure", frame, 0, "-weight", 1});
    const std::string label = frame + ".label";
    t.call({"label", label, "-text", _("Please enter your name"), "-takefocus", 0});
    t.call({"grid", label, "-row", 0, "-column", 0, "-columnspan", 2, "-sticky", "ew", "-padx", 0, "-pady", 5});
    entry = frame + ".name";
    t.call({"entry", entry, "-width", e_width, "-exportselection", 1});
    t.call({entry, "insert", 0, start.player});
    t.call({"grid", entry, "-row", 1, "-column", 0, "-sticky", "ew", "-padx", 0, "-pady", 5});
    choose = frame + ".choose";
    tktile::TkHooks hooks(tk_);
    t.call({"button", choose, "-text", _("Choose..."), "-command", hooks.command([this] { chooseName(); })});
    t.call({"grid", choose, "-row", 1, "-column", 1, "-padx", 5, "-pady", 5});
    // The elements are set before the checkbuttons are made, so each box opens showing the
    // starting value as 1 or 0.
    t.call({"set", var_ + "(confirm)", start.confirm ? 1 : 0});
    t.call({"set", var_ + "(stats)", start.update_stats ? 1 : 0});
    const std::string confirm = frame + ".confirm", stats = frame + ".stats";
    t.call({"checkbutton", confirm, "-text", _("Confirm discard game"), "-variable", var_ + "(confirm)",
            "-anchor", "w"});
    t.call({"grid", confirm, "-row", 2, "-column", 0, "-columnspan", 2, "-sticky", "ew", "-padx", 0, "-pady", 5});
    t.call({"checkbutton", stats, "-text", _("Update statistics and logs"), "-variable", var_ + "(stats)",
            "-anchor", "w"});
    t.call({"grid", stats, "-row", 3, "-column", 0, "-columnspan", 2, "-sticky", "ew", "-padx", 0, "-pady", 5});
    createButtons(bottom, kw);
    // The name takes the typing at once.
    mainloop(entry, kw.timeout);
    // The array outlives the widgets only until here; tryCall keeps a failed unset from raising.
    t.tryCall({"unset", "-nocomplain", var_});
}

void PlayerOptionsDialog::readControls() {
    auto& t = tk_.tk;
    // The entry may already be gone when this runs; the stored values then stay as they were.
    if (t.integer({"winfo", "exists", entry}) != 1) return;
    values.player = t.str({entry, "get"});
    int c = 0, s = 0;
    // Any non-zero integer in the variable counts as on.
    t.call({"set", var_ + "(confirm)"}).toInt(c);
    t.call({"set", var_ + "(stats)"}).toInt(s);
    values.confirm = c != 0;
    values.update_stats = s != 0;
}

// The controls are read before the base closes the dialog, because their widgets exist only until
// then.
void PlayerOptionsDialog::mDone(int id) {
    readControls();
    QelDialog::mDone(id);
}

void PlayerOptionsDialog::chooseName() {
    // The name list runs its own mainloop in its constructor, so `d` has already finished when the
    // next line runs.
    SelectUserNameDialog d(tk_, top, _("Select name"), names_);
    // The list had the grab; this dialog takes it back.
    tk_.tk.tryCall({"grab", "set", top});
    tk_.tk.tryCall({"focus", entry});
    // Only OK (button 0) with a name selected replaces the entry; a non-zero status, Cancel or an
    // empty selection leaves it untouched.
    if (d.status != 0 || d.button != 0 || d.username.empty()) return;
    // The whole text is deleted first, so the chosen name replaces the typed one instead of being
    // prefixed to it.
    tk_.tk.call({entry, "delete", 0, "end"});
    tk_.tk.call({entry, "insert", 0, d.username});
}

SelectUserNameDialog::SelectUserNameDialog(Toolkit& tk, const std::string& parent_, const std::string& title,
                                           const std::vector<std::string>& usernames)
    : QelDialog(tk, parent_, title, false, 0, widgets()) {
    auto& t = tk_.tk;
    // The same OK/Cancel row is used, without a separator and with its own button padding; initKw
    // runs after those changes so it sees them.
    DialogKw kw = okCancel();
    kw.separator = false;
    kw.buttonpady = 5;
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    const std::string frame = content + ".f";
    t.call({"frame", frame});
    t.call({"pack", frame, "-fill", "both", "-expand", 1, "-padx", 10, "-pady", 10});
    listbox = frame + ".list";
    const std::string bar = frame + ".bar";
    // With -exportselection 0 the list keeps its selection when text is selected elsewhere; the
    // scrollbar and the list drive each other through yscrollcommand and command.
    t.call({"listbox", listbox, "-exportselection", 0, "-yscrollcommand", Obj::list({bar, "set"})});
    t.call({"scrollbar", bar, "-orient", "vertical", "-command", Obj::list({listbox, "yview"})});
    t.call({"pack", bar, "-side", "right", "-fill", "y"});
    t.call({"pack", listbox, "-side", "left", "-fill", "both", "-expand", 1});
    for (const auto& name : usernames) t.call({listbox, "insert", "end", name});
    // `username` follows each selection change and takes the first selected index; it becomes
    // empty when nothing is selected.
    tk_.bindings.bind(listbox, "<<ListboxSelect>>", [this](const tktile::TkEvent&) {
        const auto sel = tk_.tk.call({listbox, "curselection"}).elements();
        username = sel.empty() ? std::string() : tk_.tk.str({listbox, "get", sel.front()});
        return 0;
    });
    createButtons(bottom, kw);
    mainloop(listbox, kw.timeout);
}

}  // namespace tavro::classic
