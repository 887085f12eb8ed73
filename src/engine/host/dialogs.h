// Modal message boxes. They run their own event loop and answer with a
// status (0 a button, 1 cancelled, 2 timed out) and the button's index.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/images.h"

namespace tavro {

inline constexpr int DIALOG_BUTTON = 0;
inline constexpr int DIALOG_CANCELLED = 1;
inline constexpr int DIALOG_TIMEOUT = 2;

struct DialogResult {
    int status = DIALOG_BUTTON;
    int button = 0;
    friend bool operator==(const DialogResult&, const DialogResult&) = default;
};

struct MessageDialogArgs {
    std::string title;
    std::string text;
    std::string bitmap;  // "question", "error", "info", ... or empty
    ImageRef image;
    std::string image_side = "left";
    // "&" marks the access key; a missing entry leaves a button out but keeps the numbering.
    std::vector<std::optional<std::string>> strings{std::string("&OK")};
    std::optional<bool> separator;  // unset: only with more than one button
    int padx = 20;
    int timeout = 0;  // milliseconds; 0 means none
    std::string url;  // the About box's web address, shown as a link

    // An error box: the error icon, the title and the text, and OK.
    static MessageDialogArgs error(std::string title, std::string text) {
        MessageDialogArgs args;
        args.title = std::move(title);
        args.text = std::move(text);
        args.bitmap = "error";
        return args;
    }
    // A warning box: the warning icon, the title and the text, and OK.
    static MessageDialogArgs warning(std::string title, std::string text) {
        MessageDialogArgs args = error(std::move(title), std::move(text));
        args.bitmap = "warning";
        return args;
    }
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual DialogResult message(const MessageDialogArgs& args) = 0;
    // The error icon, the text, a blank line and the error's description.
    virtual DialogResult exception(const std::string& title, const std::string& text,
                                   const std::string& description) = 0;
    // The About box as the engine asks for it; its status (2 when it timed out).
    virtual int helpAbout(int timeout) = 0;
    // The About box with the shell's texts, logo, link and buttons.
    virtual DialogResult about(const MessageDialogArgs& args) { return message(args); }
    DialogResult error(const std::string& title, const std::string& text) {
        return message(MessageDialogArgs::error(title, text));
    }
};

// The description an exception dialog shows: "[Errno %d] %s:\n'%s'" for a
// failed file operation, the error's own text otherwise.
std::string describeError(const std::exception& error);

}  // namespace tavro
