// Resource discovery at start-up and plug-in loading.
#include "app/discovery.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <regex>

#include "app/cardsetparser.h"
#include "engine/core/console.h"
#include "engine/core/gamedb.h"
#include "engine/core/settings.h"
#include "engine/io/imagefiles.h"

namespace tavro {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
    // Each byte goes through unsigned char before tolower, so bytes above 127 never reach it as
    // negative values; non-letters and non-ASCII bytes come back unchanged.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Trims the standard C whitespace set from both ends; an empty or all-blank string gives an empty
// string, not an exception from substr.
std::string strip(const std::string& s) {
    const char* ws = " \t\n\r\f\v";
    const auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// The error_code overload turns a missing or unreadable path into false instead of a thrown
// filesystem_error, so the scans below simply skip it.
bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Lexical only, without touching the disk; trailing slashes are dropped, but a lone "/" stays.
// Example: "music/a/../b/" normalises to "music/b/" and then loses its slash to give "music/b".
std::string normPath(const std::string& p) {
    std::string r = fs::path(p).lexically_normal().string();
    while (r.size() > 1 && r.back() == '/') r.pop_back();
    return r;
}

const std::vector<std::string>& extensionsOr(const std::vector<std::string>& given) {
    // Returns a reference: with `given` empty it is the shared IMAGE_EXTENSIONS() list, otherwise
    // the caller's vector, which must outlive the result.
    return given.empty() ? IMAGE_EXTENSIONS() : given;
}

// The image extension the name ends with (any case), or none.
std::optional<std::string> imageExtension(const std::string& name, const std::vector<std::string>& exts) {
    const std::string l = lower(name);
    for (const auto& e : exts)
        if (l.size() > e.size() && l.ends_with(lower(e))) return name.substr(name.size() - e.size());
    return std::nullopt;
}

}  // namespace

std::vector<std::string> _my_list_dir(const std::string& dirname) {
    std::vector<std::string> names;
    if (dirname.empty()) return names;
    std::error_code ec;
    // increment(ec) stops the loop on the first error instead of throwing.
    for (fs::directory_iterator it(dirname, ec), end; !ec && it != end; it.increment(ec)) {
#ifdef _WIN32
        names.push_back(lower(it->path().filename().string()));
#else
        names.push_back(it->path().filename().string());
#endif
    }
    // An error part-way through drops the whole listing rather than returning a partial one.
    if (ec) return {};
    std::sort(names.begin(), names.end());
    return names;
}

void loadPlugins(GameManager& gm, const std::string& dirname) {
    loadPluginFolder(gm, dirname, [](const std::string& file, const std::string& err) {
        // A failing plug-in is only reported; the folder loader goes on with the next file.
        print_err("error loading plugin " + file + ": " + err);
    });
}

std::unique_ptr<Cardset> _readCardsetConfig(const std::string& dirname, const std::string& filename,
                                            const CardsetOffsets& offsets, std::string* problem) {
    auto cs = read_cardset_config(dirname, filename, problem);
    if (cs) {
        // Only a set whose ident has an entry gets the player's offsets; the others keep the
        // values from their config.txt.
        if (const auto it = offsets.find(cs->ident); it != offsets.end()) {
            cs->CARD_XOFFSET = it->second.first;
            cs->CARD_YOFFSET = it->second.second;
        }
    }
    return cs;
}

int initCardsets(CardsetManager& manager, const ResourceDirs& dirs, const CardsetScan& scan) {
    const auto& exts = extensionsOr(scan.image_extensions);
    // Folder order decides precedence: a set name found in an earlier folder wins over the same
    // name later.
    std::vector<std::string> folders = getSearchDirs(dirs, {"cardsets", ""}, "TAVRO_CARDSETS");
    // Only with DEBUG above 0 are the "cardsets-*" folders added, after the usual ones and without
    // duplicates.
    if (settings().DEBUG > 0)
        for (const auto& f : getSearchDirs(dirs, {"cardsets-*"}))
            if (std::find(folders.begin(), folders.end(), f) == folders.end()) folders.push_back(f);

    std::vector<std::unique_ptr<Cardset>> accepted;
    const auto seen = [&](const std::string& name) {
        return std::any_of(accepted.begin(), accepted.end(), [&](const auto& c) { return c->name == name; });
    };
    for (const std::string& folder : folders) {
        std::vector<std::string> entries;
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().filename().string().starts_with("cardset-")) entries.push_back(it->path().string());
        // An unreadable folder is reported and skipped; the others are still scanned.
        if (ec) {
            print_err(folder + ": " + ec.message(), 0);
            continue;
        }
        std::sort(entries.begin(), entries.end());
        for (const std::string& dir : entries) {
            const std::string config = (fs::path(dir) / "config.txt").string();
            // A "cardset-" entry without config.txt is skipped silently and not listed as
            // unusable.
            if (!isFile(config)) continue;
            const std::string folder_name = fs::path(dir).filename().string();
            // Records why a folder cannot be used, under the set's name or, when none was read,
            // the folder name; a folder already listed is not added twice.
            const auto unusable = [&](const std::string& name, const std::string& reason) {
                // A second scan finds the same folders again.
                for (const auto& u : manager.unusable)
                    if (u.folder == dir) return;
                manager.unusable.push_back({dir, name.empty() ? folder_name : name, reason});
            };
            std::unique_ptr<Cardset> cs;
            std::string why, problem;
            try {
                cs = _readCardsetConfig(dir, config, scan.offsets, &problem);
            } catch (const std::exception& e) {
                print_err(e.what(), 0);
                why = e.what();
            }
            // The reason prefers the parser's own problem text, then the exception text, then a
            // plain "cannot be read".
            if (!cs) {
                print_err("failed to parse cardset file: " + config);
                // What the reader found wrong, as the error stream had it.
                unusable({}, !problem.empty() ? "its config.txt is not valid: " + problem
                             : why.empty()    ? "its config.txt cannot be read"
                                              : "its config.txt cannot be read: " + why);
                continue;
            }
            // A repeated name is skipped without being marked unusable, since its first copy was
            // accepted.
            if (seen(cs->name)) continue;
            // The set's picture type must be one of the usable extensions, compared without case.
            if (std::none_of(exts.begin(), exts.end(), [&](const std::string& e) { return lower(e) == lower(cs->ext); })) {
                unusable(cs->name, "pictures of type " + cs->ext + " cannot be shown");
                continue;
            }
            if (cs->CARDD > scan.screen_depth) {
                unusable(cs->name, "it needs a screen of " + std::to_string(cs->CARDD) + " bits");
                continue;
            }
            // The back index must be in range and the back name a bare file name; "../back.png" or
            // "sub/back.png" fails here because filename() differs from the name.
            const bool back_named = cs->backindex >= 0 && cs->backindex < static_cast<int>(cs->backnames.size()) &&
                                    fs::path(cs->backnames[cs->backindex]).filename() == cs->backnames[cs->backindex];
            if (!back_named || !isFile(fs::path(dir) / cs->backnames[cs->backindex])) {
                unusable(cs->name, back_named ? "the card back " + cs->backnames[cs->backindex] + " is missing"
                                              : std::string("it names no usable card back"));
                continue;
            }
            // Each accepted set also needs "shade" plus its own extension in its folder.
            if (!isFile(fs::path(dir) / ("shade" + cs->ext))) {
                unusable(cs->name, "the picture shade" + cs->ext + " is missing");
                continue;
            }
            accepted.push_back(std::move(cs));
        }
    }
    // Registration runs only after every folder is checked; a name already in the manager from an
    // earlier scan is skipped.
    int registered = 0;
    for (auto& cs : accepted) {
        if (manager.getByName(cs->name)) continue;
        // Copied before the move, because `cs` is empty once handed to registerResource.
        const std::string dir = cs->dir, name = cs->name;
        // A refusal is listed as an unknown type or card count, unless that folder already has a
        // reason.
        if (manager.registerResource(std::move(cs))) ++registered;
        else if (std::none_of(manager.unusable.begin(), manager.unusable.end(), [&](const auto& u) { return u.folder == dir; }))
            manager.unusable.push_back({dir, name, "its type or card count is not one this program knows"});
    }
    return registered;
}

void _init_tiles_process_dir(const std::string& dirname,
                             std::vector<std::pair<std::string, std::unique_ptr<Tile>>>& found,
                             std::vector<std::string>& seen, const std::vector<std::string>& image_extensions) {
    const auto& exts = extensionsOr(image_extensions);
    const std::string last = fs::path(dirname).filename().string();
    // The folder's last component sets the layout: the save-aspect folders also stretch, the other
    // folders tile.
    const bool stretch = last == "stretch" || last == "stretch-4k";
    const bool save_aspect = last == "save-aspect" || last == "save-aspect-4k";
    for (const std::string& entry : _my_list_dir(dirname)) {
        const auto ext = imageExtension(entry, exts);
        const fs::path path = fs::path(dirname) / entry;
        if (!ext || !isFile(path)) continue;
        // The display name is the file name without its extension and with underscores as spaces:
        // "Green_Felt.jpg" becomes "Green Felt"; the lower-case key makes "green felt.png" in a
        // later folder a duplicate.
        std::string name = entry.substr(0, entry.size() - ext->size());
        std::replace(name.begin(), name.end(), '_', ' ');
        const std::string key = lower(name);
        if (name.empty() || std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        seen.push_back(key);
        auto tile = std::make_unique<Tile>();
        tile->name = name;
        tile->filename = path.string();
        tile->stretch = stretch || save_aspect;
        tile->save_aspect = save_aspect;
        found.emplace_back(name, std::move(tile));
    }
}

void registerPlainColorTile(TileManager& manager, const std::string& color) {
    // Registers "None" only once, so repeated calls keep a single plain-colour entry.
    if (manager.getByName("None")) return;
    auto tile = std::make_unique<Tile>();
    tile->name = "None";
    tile->color = color;
    manager.registerResource(std::move(tile));
}

void initTiles(TileManager& manager, const ResourceDirs& dirs, const std::vector<std::string>& image_extensions) {
    const std::vector<std::string> folders = getSearchDirs(
        dirs, {"tiles-*", "tiles/stretch", "tiles/stretch-4k", "tiles/save-aspect", "tiles/save-aspect-4k"},
        "TAVRO_TILES");
    std::vector<std::pair<std::string, std::unique_ptr<Tile>>> found;
    std::vector<std::string> seen;
    for (const auto& folder : folders) _init_tiles_process_dir(folder, found, seen, image_extensions);
    // The names are compared with case, so capitalised names sort before lower-case ones;
    // stable_sort keeps the scan order otherwise.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [name, tile] : found) {
        // Skips names already registered, such as "None" or backgrounds from an earlier scan.
        if (manager.getByName(name)) continue;
        manager.registerResource(std::move(tile));
    }
}

std::vector<std::pair<std::string, std::string>> initResource(SampleManager* manager,
                                                              const std::vector<std::string>& dirs,
                                                              const std::string& pattern_text, bool ignore_case,
                                                              bool music) {
    std::vector<std::pair<std::string, std::string>> found;
    std::regex pattern;
    // An invalid pattern is reported and yields an empty list, with nothing registered.
    try {
        pattern = std::regex(pattern_text, ignore_case ? std::regex::ECMAScript | std::regex::icase
                                                       : std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
        print_err("bad file pattern " + pattern_text + ": " + e.what(), 0);
        return found;
    }
    std::vector<std::string> seen;
    for (const std::string& d : dirs) {
        // Folder names are trimmed and normalised before listing, so paths come out in a single
        // form.
        const std::string folder = normPath(strip(d));
        for (const std::string& entry : _my_list_dir(folder)) {
            std::smatch m;
            // regex_search finds the first match anywhere in the name; the text before it,
            // trimmed, is the resource name. Example: "Deal Card.wav" with "\.wav$" gives "Deal
            // Card".
            if (!std::regex_search(entry, m, pattern)) continue;
            const fs::path path = fs::path(folder) / entry;
            if (!isFile(path)) continue;
            const std::string name = strip(entry.substr(0, static_cast<std::size_t>(m.position(0))));
            const std::string key = lower(name);
            // A file whose match starts the name, such as ".wav", gives an empty name and is
            // skipped; later files whose names differ only in case are skipped too.
            if (name.empty() || std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
            seen.push_back(key);
            found.emplace_back(name, normPath(path.string()));
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Without a manager the sorted list is only returned, with nothing registered.
    if (manager)
        for (const auto& [name, path] : found) {
            // An existing name keeps its earlier file.
            if (manager->getByName(name)) continue;
            std::unique_ptr<Sample> r = music ? std::make_unique<Music>() : std::make_unique<Sample>();
            r->name = name;
            r->filename = path;
            manager->registerResource(std::move(r));
        }
    return found;
}

void initSamples(SampleManager& manager, const ResourceDirs& dirs) {
    // Sample files are found by a ".wav" ending in any case.
    initResource(&manager, getSearchDirs(dirs, {"sound", "sound/extra"}), R"(\.wav$)", true);
}

void initMusic(MusicManager& manager, const ResourceDirs& dirs, const std::string& pattern) {
    // Music is matched with case, under the caller's pattern.
    initResource(&manager, getSearchDirs(dirs, {"music-*"}, "TAVRO_MUSIC"), pattern, false, true);
}

}  // namespace tavro
