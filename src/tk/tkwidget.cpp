// The classic About box and the engine's dialogs.
#include "tk/tkwidget.h"

#include "app/buttonrow.h"
#include "engine/core/options.h"
#include "engine/io/platform.h"

namespace tavro::classic {

using tktile::Obj;
using tktile::TkEvent;

// Builds the message box with the clickable address label under its text, then runs the modal loop
// inside the constructor; once it returns, the link binding and font are gone and status and
// button hold the outcome.
TavroAboutDialog::TavroAboutDialog(Toolkit& tk, const Options* options, const std::string& parent_,
                                   const std::string& title, DialogKw kw_)
    : QelDialog(tk, parent_, title, initKw(kw_).resizable, initKw(kw_).default_, widgets()) {
    // The base initializer read kw_ through two initKw calls before this move, so from here on
    // only kw is used.
    const DialogKw kw = initKw(std::move(kw_));
    auto& t = tk_.tk;
    const auto [content, bottom] = createFrames(kw);
    createBitmaps(content, kw);
    const std::string inner = content + ".inner";
    t.call({"frame", inner});
    t.call({"pack", inner, "-fill", "both", "-expand", 1, "-padx", kw.padx, "-pady", kw.pady});
    tktile::Words w{"label", inner + ".msg", "-text", kw.text, "-justify", kw.justify};
    // A width is passed only when positive; otherwise the label takes its size from the text.
    if (kw.width > 0) w.insert(w.end(), {"-width", kw.width});
    t.call(w);
    t.call({"pack", inner + ".msg", "-fill", "both", "-expand", 1});
    // The link in a copy of the program's default font, underlined.
    font_ = t.str({"font", "create"});
    // With no options, f is a value-initialized iterator that is never compared, because the
    // condition below tests options first.
    const auto f = options != nullptr ? options->fonts.find("default") : decltype(options->fonts.end()){};
    // Falls back to TkDefaultFont's actual family and size when there are no options, no "default"
    // entry, or an empty one.
    if (options != nullptr && f != options->fonts.end() && f->second)
        t.call({"font", "configure", font_, "-family", f->second->family, "-size", f->second->size, "-underline", 1});
    else
        t.call({"font", "configure", font_, "-family", t.str({"font", "actual", "TkDefaultFont", "-family"}), "-size",
                t.integer({"font", "actual", "TkDefaultFont", "-size"}), "-underline", 1});
    link = inner + ".url";
    t.call({"label", link, "-text", kw.url, "-font", font_, "-foreground", "blue", "-cursor", "hand2"});
    t.call({"pack", link});
    // The address is captured by value so the handler does not depend on kw after the constructor.
    tk_.bindings.bind(link, "<1>", [url = kw.url](const TkEvent&) {
        openURL(url);
        return 0;
    });
    button = kw.default_;
    const std::string focus = createButtons(bottom, kw);
    mainloop(focus, kw.timeout);
    // Cleanup after the loop: the link's handler is unbound and the named font, which Tk keeps
    // until deleted, is removed.
    tk_.bindings.unbind_destroy(link);
    t.tryCall({"font", "delete", font_});
}

DialogResult ClassicDialogs::about(const MessageDialogArgs& args) {
    DialogKw kw;
    kw.text = args.text;
    kw.url = args.url;
    kw.image = args.image;
    // An image wins over a bitmap; the bitmap is cleared so only one is shown.
    kw.bitmap = args.image ? std::string() : args.bitmap;
    kw.strings = buttonSpecs(args.strings);
    kw.separator = args.separator;
    kw.timeout = args.timeout;
    // Construction runs the whole modal dialog, so the result can be read right away.
    TavroAboutDialog d(tk_, options, parent, args.title, kw);
    return {d.status, d.button};
}

}  // namespace tavro::classic
