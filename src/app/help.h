// The About and Credits boxes and the one help window of the run, for every
// front end: each help command shows its page in the same window, made when
// there is none or the old one was closed.
#pragma once

#include <string>

namespace tavro {

class Application;
class Base_HTMLViewer;

// The About box; its status: 0 a button, 1 closed, 2 timed out. Its Credits
// button opens the credits page. `timeout` in milliseconds, 0 for none.
int help_about(Application& app, int timeout = 0, bool sound = true);
// The Credits box; its status.
int help_credits(Application& app, int timeout = 0, bool sound = true);
// Shows the data file `document` of the data sub-folder `dir` in the help
// window; the viewer, or null when nothing was shown (an empty name, a
// missing file, which gets a warning box).
Base_HTMLViewer* help_html(Application& app, const std::string& document, const std::string& dir,
                           const std::string& top = {});
// The game's rules page in the help window (the Help menu's and the game
// selector's Rules command); null when the game has no page.
Base_HTMLViewer* help_rules(Application& app, int gameid, const std::string& top = {});
// Applies the option `topmost_dialogs` to the help window; errors are ignored.
void raise_help_html(Application& app);
// Closes the help window if there is one.
void destroy_help_html();
// The help window's viewer, or null before the first page.
Base_HTMLViewer* help_html_viewer();

// The texts of the boxes, for the front ends and the tests.
struct AboutTexts {
    std::string title;
    std::string text;
    std::string url;
};
// `world` chooses the tagline "A World Domination Project".
AboutTexts aboutTexts(bool world);
AboutTexts creditsTexts(const std::string& toolkit = "Tcl/Tk");

}  // namespace tavro
