// The engine's dialogs on the shared dialog base.
#include "ui/tktile/tkdialogs.h"

#include "app/buttonrow.h"
#include "app/help.h"
#include "engine/core/mygettext.h"
#include "ui/tktile/qeldialog.h"

namespace tavro::tktile {

// Copies the text, bitmap, image and its side, button specs, separator, padding and timeout into
// the dialog keywords and passes the title on its own. The result is the status and button that
// the dialog holds once its constructor returns.
DialogResult TkDialogs::message(const MessageDialogArgs& args) {
    DialogKw kw;
    kw.text = args.text;
    kw.bitmap = args.bitmap;
    kw.image = args.image;
    kw.image_side = args.image_side;
    kw.strings = buttonSpecs(args.strings);
    kw.separator = args.separator;
    kw.padx = args.padx;
    kw.timeout = args.timeout;
    QelMessageDialog d(tk_, parent, args.title, kw, widgets_);
    return {d.status, d.button};
}

// Only the text goes into the keywords. The description reaches the exception dialog as a separate
// argument, ahead of the title.
DialogResult TkDialogs::exception(const std::string& title, const std::string& text,
                                  const std::string& description) {
    DialogKw kw;
    kw.text = text;
    QelExceptionDialog d(tk_, parent, description, title, kw, widgets_);
    return {d.status, d.button};
}

// Without an attached application, the built-in texts get a single button. It reads "&Enjoy" when
// a timeout is set and "&Nice" otherwise, and the status of `about` is returned.
int TkDialogs::helpAbout(int timeout) {
    if (app != nullptr) return help_about(*app, timeout, true);
    const AboutTexts texts = aboutTexts(false);
    MessageDialogArgs args;
    args.title = texts.title;
    args.text = texts.text;
    args.url = texts.url;
    args.strings = {std::string(timeout > 0 ? _("&Enjoy") : _("&Nice"))};
    args.timeout = timeout;
    return about(args).status;
}

}  // namespace tavro::tktile
