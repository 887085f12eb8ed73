// The box of a saved game that cannot be opened, for File > Open and a file
// named on the command line alike.
#pragma once

#include <exception>
#include <string>

namespace tavro {

class Dialogs;

// The box that says why a saved game could not be opened: a damaged or
// unreadable file is the player's to mend, anything else is reported as a
// bug, also on the error stream. Without dialogs, the error stream only.
void showLoadGameError(Dialogs* dialogs, const std::string& filename, const std::exception& error);

}  // namespace tavro
