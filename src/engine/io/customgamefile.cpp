// Writing a custom-game (plug-in) file: the text the game database formats,
// put in place as every other file the program writes.
#include <filesystem>
#include <string>

#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/io/objfile.h"

namespace tavro {

void writeCustomGameFile(const std::string& path, const CustomGameSettings& settings) {
    try {
        writeFileAtomically(path, formatCustomGameFile(settings));
    } catch (const std::filesystem::filesystem_error& e) {
        throw PluginError(path, _("cannot write the file") + ": " + e.code().message());
    }
}

}  // namespace tavro
