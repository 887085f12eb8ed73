// The touch dialogs: a dialog is a pane pushed on the main window under its
// title, not a modal window. The constructor shows it and returns at once
// with `status` and `button` settled; a press on the title line closes it.
//
//   QelDialog           the base: the pane, its content box `top`, the
//                       dialog defaults (DialogArgs) and the two frames.
//   QelMessageDialog    a picture (optional) over a scrolling, wrapped text.
//   QelExceptionDialog  the message pane for an error, with its description.
//   TavroAboutDialog    the About pane, made once per run and shown again.
//   FLabel, FText       a label wrapped at its own width whose height follows
//                       the text, and a vertical scroll view holding one.
//
// The other touch windows build on QelDialog: make one with a title, put
// widgets into `top` (a vertical box), and keep the object as long as they
// need its fields; the main window owns the pane.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/images.h"
#include "touch/lwidgets.h"
#include "touch/touchkit/touchkit.h"

namespace tavro::touch {

class LMainWindow;
class LImage;

// The dialog settings with their defaults (what initKw adds to a caller's).
struct DialogArgs {
    int timeout = 0;
    bool resizable = false;
    std::string text;
    std::string justify = "center";
    std::vector<std::string> strings;  // empty: one, the translation of "&OK"
    int default_button = 0;
    int width = 0;
    int padx = 20, pady = 20;
    std::string bitmap;
    std::string bitmap_side = "left";
    int bitmap_padx = 10, bitmap_pady = 20;
    ImageRef image;
    std::string image_side = "left";
    int image_padx = 10, image_pady = 20;
    std::optional<bool> separator;  // unset: true with more than one button
};

class FLabel : public touchkit::Label, public LBase {
public:
    explicit FLabel(const std::string& text, double font_size = 16);

protected:
    void geometryChanged() override;
};

class FText : public LScrollView {
public:
    explicit FText(const std::string& text, double font_size = 16);
    FLabel* label;
};

class QelDialog {
public:
    // `default_button` -1: no button chosen.
    QelDialog(LMainWindow& parent, const std::string& title, bool resizable = false, int default_button = -1);
    virtual ~QelDialog() = default;
    QelDialog(const QelDialog&) = delete;
    QelDialog& operator=(const QelDialog&) = delete;

    LMainWindow* parent;
    std::string title;
    int status = 0;  // 0 normal, 1 cancelled or closed, 2 timed out
    int button = -1;
    std::vector<std::string> buttons;
    std::map<char, int> accel_keys;  // stays empty: the panes make no buttons
    // The pane and its content box; null once the pane is gone.
    LTopLevelBase* window() const;
    LTopLevelContent* top() const;

    static DialogArgs initKw(DialogArgs args);
    // Two vertical boxes, placed nowhere yet.
    static std::pair<std::unique_ptr<LBoxLayout>, std::unique_ptr<LBoxLayout>> createFrames();
    // Each ends the dialog by closing its pane.
    void mDone(int b);
    void mCancel();
    void mTimeout();
    void wmDeleteWindow();
    // A character of a key: the button of its accelerator, if any.
    bool altKeyEvent(char c);

private:
    void close();
    LTopLevelBase* pane_ = nullptr;
};

class QelMessageDialog : public QelDialog {
public:
    QelMessageDialog(LMainWindow& parent, const std::string& title, DialogArgs args = {});
    std::string text;
    LImage* image = nullptr;
    FText* textView = nullptr;
};

class QelExceptionDialog : public QelMessageDialog {
public:
    // `description` is the error's (describeError gives it for an exception).
    QelExceptionDialog(LMainWindow& parent, const std::string& description, const std::string& title = {},
                       DialogArgs args = {});
    // The caller's text, a line break unless it ends with one, one more, then the description.
    static std::string composeText(const std::string& text, const std::string& description);
};

class TavroAboutDialog {
public:
    TavroAboutDialog(LMainWindow& parent, const std::string& title, const std::string& text, const std::string& url,
                     ImageRef image = nullptr);
    int status = 1;
    int button = 0;
    // Whether the one About pane of the run is on the screen.
    static bool showing();
    // Takes the pane off as a tap on its title does (kept for the next request).
    static void close();
    // Forgets the pane (the main window freed it at the end of a run).
    static void reset();
    static std::string composeText(const std::string& text, const std::string& url);
};

}  // namespace tavro::touch
