// The dialog base and the standard dialogs.
#include "ui/tktile/qeldialog.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "engine/core/mygettext.h"
#include "engine/core/settings.h"

namespace tavro::tktile {

namespace {

// Lower-cases byte by byte so that an Alt accelerator matches `accel_keys` whatever the Shift
// state. The cast to unsigned char keeps bytes above 127 from reaching `std::tolower` as negative
// values.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// These four are the names Tk ships as built-in bitmaps. `createBitmaps` falls back to them when
// `img()` has no picture of that name.
bool isBuiltinBitmap(const std::string& name) {
    return name == "error" || name == "info" || name == "question" || name == "warning";
}

}  // namespace

// ---- QelDialog ----

std::map<std::string, ImageRef>& QelDialog::img() {
    // A function-local static, so every dialog shares one table, created on first use.
    static std::map<std::string, ImageRef> table;
    return table;
}

std::map<std::string, ImageRef>& QelDialog::button_img() {
    static std::map<std::string, ImageRef> table;
    return table;
}

QelDialog::QelDialog(Toolkit& tk, const std::string& parent_, const std::string& title, bool resizable,
                     int default_id, const WidgetSet& widgets)
    : parent(parent_), tk_(tk), widgets_(widgets) {
    top = tktile::makeToplevel(tk_.tk, parent.empty() ? "." : parent, title);
    // Built out of sight; placement shows it.
    tk_.tk.call({"wm", "withdraw", top});
    tk_.tk.call({"wm", "resizable", top, resizable ? 1 : 0, resizable ? 1 : 0});
    // The handler runs after construction, so it reaches a subclass's `wmDeleteWindow` override.
    tk_.bindings.bind(top, "WM_DELETE_WINDOW", [this](const TkEvent&) {
        wmDeleteWindow();
        return 0;
    });
    // Destroyed by another client (a window manager, a tool) while the
    // player's answer is awaited, the box ends as closed; a loop left waiting
    // would keep the game busy.
    tk_.bindings.bind(top, "<Destroy>", [this](const TkEvent& e) {
        // A `<Destroy>` bound on a toplevel also fires for each child, so only the toplevel's own
        // event counts. It counts only while the nested loop waits and before the dialog has
        // finished.
        if (e.widget != top || !waiting_ || done_) return 0;
        wmDeleteWindow();
        // When an override of `wmDeleteWindow` keeps the box open, the loop is ended here anyway,
        // with status 1.
        if (!done_) {
            // One that stays open on a close request has nothing left to show.
            status = 1;
            quit();
        }
        return 0;
    }, true);
    status = 0;
    button = default_id;
}

// The destructor swallows every exception, since one leaving a destructor would terminate the
// program.
QelDialog::~QelDialog() {
    if (!top.empty()) {
        try {
            destroy();
        } catch (...) {
        }
    }
}

DialogKw QelDialog::initKw(DialogKw kw) {
    // Without a separator setting, there is a separator only for two or more buttons. With OK
    // alone there is none; with OK and Cancel there is one.
    if (kw.strings.empty()) kw.strings = {ButtonSpec::text(_("&OK"))};
    if (!kw.separator) kw.separator = kw.strings.size() > 1;
    return kw;
}

// The bottom frame is packed first with `-side bottom`, so when the window shrinks the buttons
// keep their room and the content gives way.
std::pair<std::string, std::string> QelDialog::createFrames(const DialogKw& kw) {
    auto& t = tk_.tk;
    const std::string bottom = top + ".bottom";
    t.call({widgets_.frame, bottom, "-relief", "flat", "-borderwidth", 4});
    t.call({"pack", bottom, "-side", "bottom", "-fill", "both", "-expand", 0});
    // Here an unset separator means none; `initKw` and `entryKw` normally set it before this
    // point.
    if (kw.separator.value_or(false)) {
        const std::string sep = top + ".sep";
        widgets_.separator(t, sep, "horizontal");
        t.call({"pack", sep, "-side", "bottom", "-fill", "x"});
    }
    const std::string content = top + ".content";
    t.call({widgets_.frame, content});
    t.call({"pack", content, "-side", "top", "-fill", "both", "-expand", 1});
    return {content, bottom};
}

// A named bitmap wins over `kw.image`. The order of lookup is the application's picture, then Tk's
// built-in bitmap, then an empty label that still holds its padding.
void QelDialog::createBitmaps(const std::string& frame, const DialogKw& kw) {
    auto& t = tk_.tk;
    const std::string label = frame + ".bitmap";
    if (!kw.bitmap.empty()) {
        const auto it = img().find(kw.bitmap);
        if (it != img().end() && it->second) {
            t.call({widgets_.label, label, "-image", tk_.photos.photo(it->second)});
        } else if (isBuiltinBitmap(kw.bitmap)) {
            t.call({"label", label, "-bitmap", kw.bitmap});
        } else {
            t.call({widgets_.label, label});
        }
        t.call({"pack", label, "-side", kw.bitmap_side, "-padx", kw.bitmap_padx, "-pady", kw.bitmap_pady});
    } else if (kw.image) {
        t.call({widgets_.label, label, "-image", tk_.photos.photo(kw.image)});
        t.call({"pack", label, "-side", kw.image_side, "-padx", kw.image_padx, "-pady", kw.image_pady});
    }
}

// Scans the two parallel vectors only as far as the shorter one; with duplicate ids the first
// button wins.
std::string QelDialog::buttonPath(int id) const {
    for (std::size_t i = 0; i < button_ids_.size() && i < buttons.size(); ++i)
        if (button_ids_[i] == id) return buttons[i];
    return {};
}

std::string QelDialog::createButtons(const std::string& frame, const DialogKw& kw) {
    auto& t = tk_.tk;
    const bool x11 = settings().WIN_SYSTEM == "x11";
    const ButtonRow row = layoutButtons(kw.strings, kw.default_, x11);
    // The classic row is centred, every button as wide as the longest label needs.
    int classic_width = 0;
    if (!widgets_.themed) {
        int longest = 0;
        for (const auto& b : row.buttons)
            longest = std::max(longest, static_cast<int>(std::count_if(b.shown.begin(), b.shown.end(), [](char c) {
                                   // Counts characters, not bytes. UTF-8 continuation bytes have
                                   // the top bits 10, so "Äbc" (4 bytes) counts 3.
                                   return (c & 0xC0) != 0x80;
                               })));
        classic_width = commonButtonWidth(longest, x11);
    }
    std::string focus;
    for (const auto& b : row.buttons) {
        // The path is numbered by the count of buttons made so far (.b0, .b1, …), so names stay
        // unique.
        const std::string path = frame + ".b" + std::to_string(buttons.size());
        tktile::Words w{widgets_.button, path, "-text", b.shown, "-width", widgets_.themed ? b.width : classic_width};
        if (b.disabled) {
            w.insert(w.end(), {"-state", "disabled"});
        } else {
            // Each enabled button calls the virtual `mDone` with its id. Its callback id is kept
            // so that `destroy` can remove it.
            const auto cb = t.addCallback([this, id = b.id](const CallbackArgs&) {
                mDone(id);
                return tktile::CALLBACK_OK;
            });
            commands_.push_back(cb);
            w.insert(w.end(), {"-command", t.command(cb)});
        }
        if (b.underline >= 0) w.insert(w.end(), {"-underline", b.underline});
        // Classic buttons show their text only.
        if (const auto it = button_img().find(b.label); widgets_.themed && it != button_img().end() && it->second)
            w.insert(w.end(), {"-image", tk_.photos.photo(it->second), "-compound", "left"});
        // The default button is drawn active and gets the focus; if several are flagged, the last
        // one wins.
        if (b.is_default) {
            w.insert(w.end(), {"-default", "active"});
            focus = path;
        }
        t.call(w);
        buttons.push_back(path);
        button_ids_.push_back(b.id);
        // `altKeyEvent` looks up this map to invoke the button for an Alt key.
        if (!b.accel.empty()) accel_keys[b.accel] = path;
        // Classic buttons take columns 1 to n. Columns 0 and 99 stay empty and weighted, so the
        // row is centred. Themed buttons use the columns `layoutButtons` chose.
        if (widgets_.themed)
            t.call({"grid", path, "-row", 0, "-column", b.column, "-sticky", "e", "-padx", 4, "-pady", 4});
        else
            t.call({"grid", path, "-row", 0, "-column", static_cast<int>(buttons.size()), "-sticky", "ns", "-padx",
                    kw.buttonpadx, "-pady", kw.buttonpady});
    }
    if (!focus.empty()) {
        // Return and keypad Enter invoke the default button through Tk. A disabled one does
        // nothing, and an error is ignored.
        for (const char* key : {"<Return>", "<KP_Enter>"}) {
            tk_.bindings.bind(top, key, [this, focus](const TkEvent&) {
                tk_.tk.tryCall({focus, "invoke"});
                return 1;
            });
        }
    }
    if (widgets_.themed) {
        t.call({"grid", "columnconfigure", frame, row.stretch_column, "-weight", 1});
    } else {
        t.call({"grid", "columnconfigure", frame, 0, "-weight", 1});
        t.call({"grid", "columnconfigure", frame, 99, "-weight", 1});
    }
    return focus;
}

// With `transient` false the call returns right after placement: there is no grab, no loop and no
// destroy, and the window stays open.
void QelDialog::mainloop(const std::string& focus, int timeout, bool transient, const std::string& geometry) {
    auto& t = tk_.tk;
    tk_.bindings.bind(top, "<Escape>", [this](const TkEvent&) {
        mCancel();
        return 1;
    });
    tk_.bindings.bind(top, "<Alt-Key>", [this](const TkEvent& e) {
        altKeyEvent(e);
        return 1;
    });
    if (!focus.empty()) t.tryCall({"focus", focus});
    if (!transient) {
        // A window that stays open beside the game: the game's window may
        // come in front of it.
        tktile::placeToolWindow(t, top, parent);
        return;
    }
    tktile::setTransient(t, top, parent);
    // A box that waits for the player comes in front of every window of the
    // program, also of those kept on top, or its answer would be asked for
    // out of sight.
    if (tktile::anyKeptOnTop(t, top)) t.tryCall({"wm", "attributes", top, "-topmost", 1});
    t.tryCall({"raise", top});
    // Tk maps the window when it is next idle; a grab needs it viewable.
    t.updateIdletasks();
    try {
        // A failed grab is only logged; the dialog still runs, just without holding input.
        t.call({"grab", "set", top});
    } catch (const TclError& e) {
        std::cerr << "grab failed: " << e.what() << std::endl;
    }
    if (!geometry.empty()) t.tryCall({"wm", "geometry", top, geometry});
    if (!focus.empty()) t.tryCall({"focus", focus});
    // A box that closes itself counts its time from when it shows: a busy
    // machine (or window manager) may map it seconds after it was made, and
    // the player would see it for less than its time, or not at all.
    if (timeout > 0) {
        // `timer_armed_` keeps a second `<Map>` (after iconifying, say) from starting another
        // timer. The timer clears `timer_` before `mTimeout`, so `destroy` doesn't cancel a timer
        // that has already fired.
        const auto arm = [this, timeout] {
            if (timer_armed_) return;
            timer_armed_ = true;
            timer_ = tk_.timers.after(timeout, [this] {
                timer_ = 0;
                mTimeout();
            });
        };
        tk_.bindings.bind(top, "<Map>", [arm](const TkEvent&) {
            arm();
            return 0;
        });
        // If the window is already mapped, its `<Map>` event has passed, so the timer is armed at
        // once.
        if (t.integer({"winfo", "ismapped", top}) != 0) arm();
    }
    waiting_ = true;
    // The nested loop runs until `done_` turns true, through `quit()` or `destroy()`.
    t.mainloop(&done_);
    waiting_ = false;
    destroy();
}

// Repeated calls are harmless, since `top` is cleared at the end. The `<Destroy>` binding is
// removed before the window goes, so the window's own destruction doesn't count as a close.
// Callbacks are removed only after their buttons are gone.
void QelDialog::destroy() {
    if (top.empty()) return;
    auto& t = tk_.tk;
    if (timer_ != 0) {
        tk_.timers.after_cancel(timer_);
        timer_ = 0;
    }
    timer_armed_ = false;
    tk_.bindings.unbind_destroy(top);
    t.tryCall({"grab", "release", top});
    t.tryCall({"destroy", top});
    for (const auto cb : commands_) t.removeCallback(cb);
    commands_.clear();
    t.updateIdletasks();
    top.clear();
    parent.clear();
    // Setting `done_` also ends a nested loop still waiting when the dialog is destroyed from
    // elsewhere.
    done_ = true;
}

void QelDialog::wmDeleteWindow() {
    status = 1;
    quit();
}

void QelDialog::mCancel() {
    status = 1;
    quit();
}

void QelDialog::mTimeout() {
    status = 2;
    quit();
}

// Only `button` changes; `status` keeps its value, 0 from the constructor unless an earlier
// handler set it.
void QelDialog::mDone(int id) {
    button = id;
    quit();
}

void QelDialog::altKeyEvent(const TkEvent& event) {
    // The keysym is tried first, then the typed character; Alt+Shift+O gives keysym "O", which
    // matches "o".
    auto it = accel_keys.find(lower(event.keysym));
    if (it == accel_keys.end()) it = accel_keys.find(lower(event.character));
    if (it == accel_keys.end()) return;
    // A disabled button ignores its accelerator as it ignores a click.
    tk_.tk.tryCall({it->second, "invoke"});
}

// ---- Standard dialogs ----

int messageWrapLength(int screen_width) { return std::max(MIN_WRAP_LENGTH, screen_width * 2 / 3); }

// `initKw` runs once per base argument on a copy of `kw_`, because the base needs `resizable` and
// `default_` before `kw_` is moved into the body.
QelMessageDialog::QelMessageDialog(Toolkit& tk, const std::string& parent_, const std::string& title, DialogKw kw_,
                                   const WidgetSet& widgets)
    : QelDialog(tk, parent_, title, initKw(kw_).resizable, initKw(kw_).default_, widgets) {
    const DialogKw kw = initKw(std::move(kw_));
    const auto [content, bottom] = createFrames(kw);
    createBitmaps(content, kw);
    const std::string msg = content + ".message";
    tktile::Words w{widgets_.label, msg, "-text", kw.text, "-justify", kw.justify};
    if (kw.width > 0) w.insert(w.end(), {"-width", kw.width});
    // A line wider than the screen (a long number, a path) would push the
    // box and its buttons off it: such a line breaks, within a word if need be.
    w.insert(w.end(), {"-wraplength", messageWrapLength(tk_.tk.integer({"winfo", "screenwidth", top}))});
    tk_.tk.call(w);
    tk_.tk.call({"pack", msg, "-fill", "both", "-expand", 1, "-padx", kw.padx, "-pady", kw.pady});
    button = kw.default_;
    const std::string focus = createButtons(bottom, kw);
    // The dialog runs inside the constructor, so `status` and `button` hold the answer once
    // construction returns.
    mainloop(focus, kw.timeout);
}

// Makes sure the text ends in a newline, then adds an empty line. "Failed" and "disk full" give
// "Failed\n\ndisk full"; an empty text gives "\n\n" before the description.
std::string QelExceptionDialog::composeText(std::string text, const std::string& description) {
    if (text.empty() || text.back() != '\n') text += '\n';
    text += '\n';
    return text + description;
}

namespace {
DialogKw errorKw(DialogKw kw, const std::string& description) {
    if (kw.bitmap.empty()) kw.bitmap = "error";
    kw.text = QelExceptionDialog::composeText(kw.text, description);
    return kw;
}
}  // namespace

// An empty title becomes "Error", and the bitmap defaults to the error icon unless the caller
// chose one.
QelExceptionDialog::QelExceptionDialog(Toolkit& tk, const std::string& parent_, const std::string& description,
                                       const std::string& title, DialogKw kw, const WidgetSet& widgets)
    : QelMessageDialog(tk, parent_, title.empty() ? "Error" : title, errorKw(std::move(kw), description), widgets) {}

namespace {
DialogKw entryKw(DialogKw kw) {
    if (kw.strings.empty()) kw.strings = {ButtonSpec::text(_("&OK")), ButtonSpec::text(_("&Cancel"))};
    // Unlike `initKw`, an unset separator becomes false here even with two buttons.
    if (!kw.separator) kw.separator = false;
    return kw;
}

}  // namespace

QelSimpleEntry::QelSimpleEntry(Toolkit& tk, const std::string& parent_, const std::string& title,
                               const std::string& label, const std::string& value_, DialogKw kw_,
                               const WidgetSet& widgets)
    : QelDialog(tk, parent_, title, entryKw(kw_).resizable, entryKw(kw_).default_, widgets), value(value_) {
    const DialogKw kw = entryKw(std::move(kw_));
    auto& t = tk_.tk;
    const auto [content, bottom] = createFrames(kw);
    createBitmaps(content, kw);
    if (!label.empty()) {
        t.call({widgets_.label, content + ".label", "-text", label, "-takefocus", 0});
        t.call({"pack", content + ".label", "-pady", 5});
    }
    const std::string entry = content + ".entry";
    tktile::Words w{widgets_.entry, entry};
    if (kw.e_width > 0) w.insert(w.end(), {"-width", kw.e_width});
    t.call(w);
    t.call({entry, "insert", 0, value_});
    t.call({"pack", entry, "-side", "top", "-padx", kw.padx, "-pady", kw.pady});
    entry_ = entry;
    button = kw.default_;
    createButtons(bottom, kw);
    // The focus goes to the entry, not the default button; Return still invokes the default
    // through the binding made in `createButtons`.
    mainloop(entry, kw.timeout);
}

void QelSimpleEntry::mDone(int id) {
    // The text is read before the base `mDone` ends the loop, because `mainloop` then destroys the
    // entry.
    value = tk_.tk.str({entry_, "get"});
    QelDialog::mDone(id);
}

}  // namespace tavro::tktile
