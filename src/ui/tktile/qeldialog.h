// The dialog base `QelDialog` with its nested event loop, button row,
// accelerators and timeout, and the standard dialogs built on it (message,
// error and one-line entry boxes), shared by the Tk front ends.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/buttonrow.h"
#include "engine/host/images.h"
#include "ui/tktile/tkenv.h"
#include "ui/tktile/widgetset.h"

namespace tavro::tktile {

// The keyword record of every dialog.
struct DialogKw {
    int timeout = 0;
    bool resizable = false;
    std::string text;
    std::string justify = "center";
    std::vector<ButtonSpec> strings;  // empty: one "&OK"
    int default_ = 0;
    int width = 0;
    int padx = 20;
    int pady = 20;
    std::string bitmap;
    std::string bitmap_side = "left";
    int bitmap_padx = 10;
    int bitmap_pady = 20;
    ImageRef image;
    std::string image_side = "left";
    int image_padx = 10;
    int image_pady = 20;
    std::optional<bool> separator;  // unset: only with more than one entry
    int e_width = 0;
    std::string url;
    // Around each button of a classic row.
    int buttonpadx = 10;
    int buttonpady = 10;
};

class QelDialog {
public:
    // Icons by name ("error", "info", "question", "warning") and button
    // pictures by label, filled by the application at start.
    static std::map<std::string, ImageRef>& img();
    static std::map<std::string, ImageRef>& button_img();

    // `widgets` is the set the frames, labels, buttons and entries are made of.
    QelDialog(Toolkit& tk, const std::string& parent, const std::string& title = {}, bool resizable = false,
              int default_id = -1, const WidgetSet& widgets = themedWidgets());
    virtual ~QelDialog();
    QelDialog(const QelDialog&) = delete;
    QelDialog& operator=(const QelDialog&) = delete;

    int status = 0;  // 0 a button, 1 Escape or closed, 2 timed out
    int button = -1;
    std::string parent;
    std::string top;
    std::vector<std::string> buttons;
    std::map<std::string, std::string> accel_keys;  // lower-case character to button
    // The button createButtons made for the id; empty when the row has none.
    std::string buttonPath(int id) const;

    // Runs the dialog: bindings, focus, and with `transient` the placement,
    // the grab, the timeout and the nested loop, then destroy().
    virtual void mainloop(const std::string& focus = {}, int timeout = 0, bool transient = true,
                          const std::string& geometry = {});
    virtual void destroy();
    virtual void wmDeleteWindow();
    virtual void mCancel();
    virtual void mTimeout();
    virtual void mDone(int id);
    virtual void altKeyEvent(const TkEvent& event);

protected:
    // The keywords with the base's defaults filled in.
    static DialogKw initKw(DialogKw kw);
    virtual std::pair<std::string, std::string> createFrames(const DialogKw& kw);
    virtual void createBitmaps(const std::string& frame, const DialogKw& kw);
    virtual std::string createButtons(const std::string& frame, const DialogKw& kw);
    // Ends the nested loop.
    void quit() { done_ = true; }

    Toolkit& tk_;
    const WidgetSet& widgets_;

private:
    bool done_ = false;
    bool waiting_ = false;  // in the nested loop
    TimerId timer_ = 0;
    bool timer_armed_ = false;
    std::vector<tktile::CallbackId> commands_;
    std::vector<int> button_ids_;  // beside `buttons`
};

// The width in pixels at which a message's lines break on a screen that wide:
// two thirds of it, so that the box with its icon and margins fits.
inline constexpr int MIN_WRAP_LENGTH = 200;
int messageWrapLength(int screen_width);

class QelMessageDialog : public QelDialog {
public:
    QelMessageDialog(Toolkit& tk, const std::string& parent, const std::string& title, DialogKw kw,
                     const WidgetSet& widgets = themedWidgets());
};

// The error box: the text, an empty line and the error's description.
class QelExceptionDialog : public QelMessageDialog {
public:
    QelExceptionDialog(Toolkit& tk, const std::string& parent, const std::string& description,
                       const std::string& title, DialogKw kw, const WidgetSet& widgets = themedWidgets());
    static std::string composeText(std::string text, const std::string& description);
};

class QelSimpleEntry : public QelDialog {
public:
    QelSimpleEntry(Toolkit& tk, const std::string& parent, const std::string& title, const std::string& label,
                   const std::string& value, DialogKw kw, const WidgetSet& widgets = themedWidgets());
    // A button takes the field's text; Escape, closing and the timeout keep the initial value.
    void mDone(int id) override;
    std::string value;

private:
    std::string entry_;
};

}  // namespace tavro::tktile
