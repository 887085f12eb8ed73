// The box of a saved game that cannot be opened.
#include "engine/game/loadgameerror.h"

#include <filesystem>
#include <string>

#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/mygettext.h"
#include "engine/host/dialogs.h"

namespace tavro {

// Picks one of three outcomes from the dynamic type of the error; a null dialogs pointer leaves
// the error stream as the only output.
void showLoadGameError(Dialogs* dialogs, const std::string& filename, const std::exception& error) {
    const std::string title = _("Load game error");
    std::string text;
    // A ProgrammingError is also what the stream reader throws when a stored value has the wrong
    // type, so the text blames a damaged file before a bug.
    if (dynamic_cast<const ProgrammingError*>(&error)) {
        text = _("Error while loading game.\n\nProbably the game file is damaged,\n"
                 "but this could also be a bug you might want to report.");
    } else if (dynamic_cast<const ReadError*>(&error) ||
               dynamic_cast<const std::filesystem::filesystem_error*>(&error)) {
        // Read and filesystem errors show their own description and return early, so they skip the
        // log line below.
        if (dialogs != nullptr) dialogs->exception(title, _("Error while loading game"), describeError(error));
        else print_err(_("Error while loading game") + "\n\n" + describeError(error), 0);
        return;
    } else {
        text = _("Internal error while loading game.\n\nPlease report this bug.");
    }
    // Only the ProgrammingError case and the catch-all case reach this log line, and it names the
    // file being loaded.
    print_err(std::string("loading ") + filename + ": " + error.what(), 0);
    if (dialogs != nullptr) dialogs->error(title, text);
}

}  // namespace tavro
