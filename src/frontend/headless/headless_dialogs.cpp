// The scripted dialogs.
#include "frontend/headless/headless_dialogs.h"

namespace tavro {

// Answers come first from the queue, then from the unscripted hook, then from default_answer.
// Every call is recorded in `shown` with the answer it got.
DialogResult ScriptedDialogs::answerTo(const std::string& kind, const MessageDialogArgs& args) {
    DialogResult r = default_answer;
    if (!answers.empty()) {
        r = answers.front();
        answers.pop_front();
    } else if (unscripted) {
        // A hook that returns nullopt leaves the default answer in place.
        if (const auto own = unscripted(kind, args)) r = *own;
    }
    shown.push_back({kind, args, r});
    return r;
}

DialogResult ScriptedDialogs::message(const MessageDialogArgs& args) { return answerTo("message", args); }

DialogResult ScriptedDialogs::exception(const std::string& title, const std::string& text,
                                        const std::string& description) {
    // The title is kept, and the text and description are joined by a blank line.
    return answerTo("exception", MessageDialogArgs::error(title, text + "\n\n" + description));
}

int ScriptedDialogs::helpAbout(int timeout) {
    MessageDialogArgs args;
    args.title = "About";
    args.timeout = timeout;
    // Only the status of the answer reaches the caller.
    return answerTo("about", args).status;
}

DialogResult ScriptedDialogs::about(const MessageDialogArgs& args) { return answerTo("about", args); }

}  // namespace tavro
