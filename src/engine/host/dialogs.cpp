// Error descriptions for the exception dialog.
#include "engine/host/dialogs.h"

#include <filesystem>
#include <system_error>

namespace tavro {

std::string describeError(const std::exception& error) {
    // A filesystem_error is also a system_error, so it has to be tested first; in the other order
    // a failed file operation would lose the quoted path line.
    if (const auto* fs = dynamic_cast<const std::filesystem::filesystem_error*>(&error)) {
        return "[Errno " + std::to_string(fs->code().value()) + "] " + fs->code().message() + ":\n'" +
               fs->path1().string() + "'";
    }
    if (const auto* sys = dynamic_cast<const std::system_error*>(&error))
        return "[Errno " + std::to_string(sys->code().value()) + "] " + sys->code().message();
    // Any other exception shows its what() text unchanged.
    return error.what();
}

}  // namespace tavro
