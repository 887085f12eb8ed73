// The themed About box and the engine's dialogs.
#include "tile/tkwidget.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "app/help.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/core/settings.h"
#include "engine/host/host.h"
#include "engine/io/platform.h"
#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/kwdefault.h"
#include "engine/core/text.h"
#include "engine/host/resampling.h"

namespace tavro::tile {

using tktile::CallbackArgs;
using tktile::Obj;
using tktile::TclError;

// Builds the whole About box and runs it through mainloop before the constructor returns, so a
// caller reads status and button from the finished object, as about() does.
TavroAboutDialog::TavroAboutDialog(Toolkit& tk, Options* options, const std::string& parent_,
                                   const std::string& title, DialogKw kw_)
    : QelDialog(tk, parent_, title, initKw(kw_).resizable, initKw(kw_).default_) {
    const DialogKw kw = initKw(std::move(kw_));
    auto& t = tk_.tk;
    const auto [content, bottom] = createFrames(kw);
    createBitmaps(content, kw);
    const std::string inner = content + ".inner";
    t.call({"ttk::frame", inner, "-padding", Obj::list({kw.padx, kw.pady})});
    t.call({"pack", inner, "-fill", "both", "-expand", 1});
    tktile::Words w{"ttk::label", inner + ".msg", "-text", kw.text, "-justify", kw.justify};
    // The width is passed only when positive, so zero or a negative width leaves the label at the
    // width its text needs.
    if (kw.width > 0) w.insert(w.end(), {"-width", kw.width});
    t.call(w);
    t.call({"pack", inner + ".msg", "-fill", "both", "-expand", 1});
    const std::string link = inner + ".url";
    // A new named font copies TkDefaultFont's family and size and adds underline, so the URL label
    // looks like a link; the font is deleted once the dialog has ended.
    const std::string font = t.str({"font", "create"});
    t.call({"font", "configure", font, "-family", t.str({"font", "actual", "TkDefaultFont", "-family"}), "-size",
            t.integer({"font", "actual", "TkDefaultFont", "-size"}), "-underline", 1});
    t.call({"ttk::label", link, "-text", kw.url, "-font", font, "-foreground", "blue", "-cursor", "hand2"});
    t.call({"pack", link});
    // With no options the binding falls back to plain button 1.
    const std::string press = options ? options->calcCustomMouseButtonsBinding("<{mouse_button1}>") : "<1>";
    tk_.bindings.bind(link, press, [url = kw.url](const TkEvent&) {
        openURL(url);
        return 0;
    });
    // button starts as the default button's index before any button is pressed.
    button = kw.default_;
    const std::string focus = createButtons(bottom, kw);
    const std::string var = "::tavro_splashscreen";
    // The Tcl variable starts from the option, and from 0 when there are no options.
    t.call({"set", var, options != nullptr && options->splashscreen ? 1 : 0});
    // Each toggle copies the variable back into options->splashscreen at once, so the option
    // changes even if the dialog is later cancelled; with null options the callback does nothing.
    toggle_ = t.addCallback([this, options, var](const CallbackArgs&) {
        if (options != nullptr) options->splashscreen = tk_.tk.integer({"set", var}) != 0;
        return tktile::CALLBACK_OK;
    });
    const std::string check = bottom + ".splash";
    t.call({"ttk::checkbutton", check, "-text", _("Show this on startup"), "-variable", var, "-command",
            t.command(toggle_)});
    t.call({"grid", check, "-row", 0, "-column", 0, "-sticky", "w", "-padx", 1, "-pady", 1});
    mainloop(focus, kw.timeout);
    // After mainloop returns, the link's bindings, the check button's callback and the link font
    // are released.
    tk_.bindings.unbind_destroy(link);
    t.removeCallback(toggle_);
    t.tryCall({"font", "delete", font});
}

// ---- The engine's dialogs ----

DialogResult TileDialogs::about(const MessageDialogArgs& args) {
    DialogKw kw;
    kw.text = args.text;
    kw.url = args.url;
    kw.image = args.image;
    // An image takes precedence: the bitmap is cleared whenever an image is given.
    kw.bitmap = args.image ? std::string() : args.bitmap;
    kw.strings = buttonSpecs(args.strings);
    kw.separator = args.separator;
    kw.timeout = args.timeout;
    // Constructing d runs the dialog to its end, so its status and button can be returned straight
    // away.
    TavroAboutDialog d(tk_, options, parent, args.title, kw);
    return {d.status, d.button};
}

}  // namespace tavro::tile
