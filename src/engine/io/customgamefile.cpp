// Writing a custom-game (plug-in) file: the text the game database formats,
// put in place as every other file the program writes.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/io/objfile.h"

namespace tavro {

void writeCustomGameFile(const std::string& path, const CustomGameSettings& settings) {
    const std::string text = formatCustomGameFile(settings);
    // Named as every other file the program writes, so that start-up clears it away after a kill.
    std::string tmp = temporaryTemplateFor(path);
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) throw PluginError(path, _("cannot write the file") + ": " + std::strerror(errno));
    int err = 0;
    for (std::size_t done = 0; !err && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        else if (errno != EINTR) err = n < 0 ? errno : EIO;
    }
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && std::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        throw PluginError(path, _("cannot write the file") + ": " + std::strerror(err));
    }
}

}  // namespace tavro
