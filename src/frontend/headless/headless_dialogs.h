// Dialogs answered from a script: each shown dialog takes the next scripted
// answer (or the default one) and is remembered with what it showed.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/dialogs.h"

namespace tavro {

class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        std::string kind;  // "message", "exception" or "about"
        MessageDialogArgs args;  // for an exception: the title, and the text with its description
        DialogResult result;
    };

    DialogResult message(const MessageDialogArgs& args) override;
    DialogResult exception(const std::string& title, const std::string& text,
                           const std::string& description) override;
    int helpAbout(int timeout) override;
    DialogResult about(const MessageDialogArgs& args) override;

    // Queues the answer of the next dialog.
    void answer(DialogResult result) { answers.push_back(result); }
    void answerButton(int button) { answer({DIALOG_BUTTON, button}); }

    std::deque<DialogResult> answers;
    // Used when the script has run out: the first button, as Enter would.
    DialogResult default_answer{DIALOG_BUTTON, 0};
    // Asked first when the script has run out, with the box (kind and
    // arguments as remembered in `shown`): an answer of its own, or none
    // for the default. A test shell fails a box that must be scripted here.
    std::function<std::optional<DialogResult>(const std::string& kind, const MessageDialogArgs&)> unscripted;
    std::vector<Shown> shown;

private:
    DialogResult answerTo(const std::string& kind, const MessageDialogArgs& args);
};

}  // namespace tavro
