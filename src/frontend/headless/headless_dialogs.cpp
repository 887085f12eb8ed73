// The scripted dialogs.
#include "frontend/headless/headless_dialogs.h"

namespace tavro {

DialogResult ScriptedDialogs::next() {
    if (answers.empty()) return default_answer;
    const DialogResult r = answers.front();
    answers.pop_front();
    return r;
}

DialogResult ScriptedDialogs::message(const MessageDialogArgs& args) {
    const DialogResult r = next();
    shown.push_back({"message", args, r});
    return r;
}

DialogResult ScriptedDialogs::exception(const std::string& title, const std::string& text,
                                        const std::string& description) {
    const MessageDialogArgs args = MessageDialogArgs::error(title, text + "\n\n" + description);
    const DialogResult r = next();
    shown.push_back({"exception", args, r});
    return r;
}

int ScriptedDialogs::helpAbout(int timeout) {
    MessageDialogArgs args;
    args.title = "About";
    args.timeout = timeout;
    const DialogResult r = next();
    shown.push_back({"about", args, r});
    return r.status;
}

DialogResult ScriptedDialogs::about(const MessageDialogArgs& args) {
    const DialogResult r = next();
    shown.push_back({"about", args, r});
    return r;
}

}  // namespace tavro
