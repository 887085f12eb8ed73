// The data-folder search and the lookups inside the chosen folder.
#include "engine/io/dataloader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/settings.h"

namespace tavro {

namespace fs = std::filesystem;

namespace {

// Lexical only, so the filesystem is not touched; a trailing separator is dropped, e.g.
// "/usr/share/" becomes "/usr/share", while a bare root such as "/" has no relative path and stays
// as it is.
std::string normal(const fs::path& p) {
    fs::path n = p.lexically_normal();
    if (n.has_relative_path() && n.filename().empty()) n = n.parent_path();
    return n.string();
}

// When absolute() fails, the raw path is normalized instead, so a candidate is never lost to an
// error here.
std::string absoluteNormal(const std::string& p) {
    std::error_code ec;
    const fs::path a = fs::absolute(p, ec);
    return normal(ec ? fs::path(p) : a);
}

// The error_code overloads make a missing or unreadable path count as false instead of throwing;
// isDir below does the same.
bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool isDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// Quotes each entry for the error messages, e.g. {"a", "b"} gives ["a", "b"] and an empty list
// gives [].
std::string listText(const std::vector<std::string>& v) {
    std::string out = "[";
    for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", \"" : "\"") + v[i] + "\"";
    return out + "]";
}

// Where procfs gives the running executable's path, its folder is used; otherwise argv0's folder,
// or "." when argv0 has no folder part.
std::string executableDir(const std::string& argv0) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty()) return exe.parent_path().string();
    const fs::path prog = fs::path(argv0).parent_path();
    return prog.empty() ? "." : prog.string();
}

}  // namespace

DataLoader::DataLoader(const std::string& argv0, std::vector<std::string> required_files, DataLoaderArgs args)
    : image_extensions_(std::move(args.image_extensions)) {
    const fs::path prog_dir = fs::path(argv0).parent_path().empty() ? fs::path(".") : fs::path(argv0).parent_path();
    const fs::path own_dir = args.own_dir ? fs::path(*args.own_dir) : fs::path(executableDir(argv0));
    const std::vector<std::string> data_dirs = args.data_dirs ? *args.data_dirs : settings().DATA_DIRS;
    // The default prefix is the parent of own_dir: with own_dir "/opt/app/bin" it is "/opt/app",
    // giving the candidate "/opt/app/share/" plus PACKAGE.
    const std::vector<std::string> prefixes =
        args.prefixes ? *args.prefixes : std::vector<std::string>{normal(fs::absolute(own_dir) / "..")};

    std::vector<std::string> candidates = args.extra_dirs;
    candidates.push_back(prog_dir.string());
    candidates.push_back((prog_dir / "data").string());
    candidates.push_back((prog_dir / ".." / "data").string());
    candidates.push_back((own_dir / "data").string());
    candidates.push_back((own_dir / "tavrolib" / "data").string());
    candidates.insert(candidates.end(), data_dirs.begin(), data_dirs.end());
    for (const auto& p : prefixes) candidates.push_back((fs::path(p) / "share" / settings().PACKAGE).string());

    // Candidates keep this order: extra_dirs first, then the program folders, the data dirs and
    // the prefixes; empty entries are skipped, and path_ keeps each existing folder once, in the
    // order first seen.
    for (const auto& c : candidates) {
        if (c.empty()) continue;
        const std::string a = absoluteNormal(c);
        if (isDir(a) && std::find(path_.begin(), path_.end(), a) == path_.end()) path_.push_back(a);
    }

    // The first folder holding every required file wins; with no required files, all_of is true
    // and the first existing folder is chosen.
    for (const auto& d : path_) {
        const bool complete = std::all_of(required_files.begin(), required_files.end(),
                                          [&](const std::string& f) { return isFile(fs::path(d) / f); });
        if (complete) {
            dir_ = d;
            return;
        }
    }
    throw DataLoaderError(argv0 + ": DataLoader could not find " + listText(required_files));
}

// Subfolders are tried in order and the first match is returned; an empty list throws at once.
std::string DataLoader::find(const std::string& name, const std::vector<std::string>& subdirs, bool want_dir) const {
    for (const auto& sub : subdirs) {
        const fs::path p = normal(fs::path(dir_) / sub / name);
        if (want_dir ? isDir(p) : isFile(p)) return p.string();
    }
    throw DataLoaderError("DataLoader could not find " + name + " in " + dir_ + " " + listText(subdirs));
}

std::string DataLoader::findFile(const std::string& name, const std::vector<std::string>& subdirs) const {
    return find(name, subdirs, false);
}

std::string DataLoader::findDir(const std::string& name, const std::vector<std::string>& subdirs) const {
    return find(name, subdirs, true);
}

// Extensions form the outer loop, so with {".png", ".gif"} a PNG in the last subfolder beats a GIF
// in the first.
std::string DataLoader::findImage(const std::string& basename, const std::vector<std::string>& subdirs) const {
    for (const auto& ext : image_extensions_) {
        for (const auto& sub : subdirs) {
            const fs::path p = normal(fs::path(dir_) / sub / (basename + ext));
            if (isFile(p)) return p.string();
        }
    }
    throw DataLoaderError("DataLoader could not find image " + basename + " in " + dir_ + " " + listText(subdirs));
}

std::vector<std::string> DataLoader::findAllIconSizes(const std::string& filename) const {
    // Lists a folder's entries sorted by name for a stable order; on a listing error it returns
    // false and leaves `out` untouched.
    const auto entries = [](const fs::path& folder, std::vector<std::string>& out) {
        std::error_code ec;
        std::vector<std::string> names;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            names.push_back(it->path().filename().string());
        if (ec) return false;
        std::sort(names.begin(), names.end());
        out = std::move(names);
        return true;
    };

    std::vector<std::string> candidates;
    std::vector<std::string> names;
    bool have_icons = false;
    try {
        const fs::path icons = findDir("icons", {"images"});
        // have_icons is set only after a successful listing, so a missing or unreadable icons
        // folder both fall back to the misc pictures.
        if (entries(icons, names)) {
            have_icons = true;
            for (const auto& n : names) candidates.push_back((icons / n / filename).string());
        }
    } catch (const DataLoaderError&) {
    }
    if (!have_icons) {
        try {
            const fs::path misc = findDir("misc", {"images"});
            if (entries(misc, names))
                for (const auto& n : names)
                    if (n != "tavro06.png") candidates.push_back((misc / n).string());
        } catch (const DataLoaderError&) {
        }
    }

    // Lookup errors are swallowed above, so the result may be empty but this never throws; only
    // existing regular files are kept.
    std::vector<std::string> out;
    for (const auto& c : candidates)
        if (isFile(c)) out.push_back(c);
    return out;
}

}  // namespace tavro
