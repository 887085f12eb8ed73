// The classic player options: the name in an entry with a list of the known
// players behind "Choose...", and the two player switches.
#pragma once

#include <string>
#include <vector>

#include "app/optiondialogs.h"
#include "tk/tkwidget.h"

namespace tavro::classic {

class PlayerOptionsDialog : public QelDialog {
public:
    // `names` are offered by "Choose..."; `e_width` is the entry's width in characters.
    PlayerOptionsDialog(Toolkit& tk, const std::string& parent, const std::string& title,
                        const PlayerOptionValues& start, std::vector<std::string> names, int e_width = 30);
    // What the controls showed when a button ended the dialog; Escape and
    // the close button leave the values of the opening.
    PlayerOptionValues values;
    void mDone(int id) override;

    std::string entry;   // the name
    std::string choose;  // "Choose..."

private:
    void readControls();
    void chooseName();
    std::vector<std::string> names_;
    std::string var_;
};

// The list of the players' names; `username` is the selected one, or empty.
class SelectUserNameDialog : public QelDialog {
public:
    SelectUserNameDialog(Toolkit& tk, const std::string& parent, const std::string& title,
                         const std::vector<std::string>& usernames);
    std::string username;
    std::string listbox;
};

}  // namespace tavro::classic
