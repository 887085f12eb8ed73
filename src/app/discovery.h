// The start-up scans: plug-in games, card sets, table backgrounds, sound
// samples and music, found in the resource folders and registered.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/resource.h"

namespace tavro {

class GameManager;

// The folder's entry names, sorted (lower case on Windows); empty for an empty
// name or anything that is not a readable folder.
std::vector<std::string> _my_list_dir(const std::string& dirname);

// Loads every plug-in game file of the folder; a failing file is reported
// ("error loading plugin %(file)s: %(err)s") and the next one is loaded.
void loadPlugins(GameManager& gm, const std::string& dirname);

// Card offsets the player chose for a card set, by its identification.
using CardsetOffsets = std::map<std::string, std::pair<int, int>>;

struct CardsetScan {
    int screen_depth = 24;
    CardsetOffsets offsets;
    std::vector<std::string> image_extensions;  // empty: IMAGE_EXTENSIONS()
};

// The description of the set in `dirname`, with the player's offsets in place
// of the file's; none for a folder that holds no card set, and for a broken
// description, whose problem goes to `problem`. Throws CardsetConfigError
// for a file that cannot be read.
std::unique_ptr<Cardset> _readCardsetConfig(const std::string& dirname, const std::string& filename,
                                            const CardsetOffsets& offsets, std::string* problem = nullptr);

// The card-set scan (TAVRO_CARDSETS, then "cardsets" and the base folders
// themselves); returns the number of sets registered.
int initCardsets(CardsetManager& manager, const ResourceDirs& dirs, const CardsetScan& scan = {});

// Backgrounds of one folder, appended to `found` unless their key was seen.
void _init_tiles_process_dir(const std::string& dirname, std::vector<std::pair<std::string, std::unique_ptr<Tile>>>& found,
                             std::vector<std::string>& seen, const std::vector<std::string>& image_extensions = {});
// The background scan (TAVRO_TILES, "tiles", "tiles-*" and the stretch folders).
// The plain-colour background "None" (no file, the table colour) as entry 0:
// registered before the scan, so that every picture has an index above 0.
void registerPlainColorTile(TileManager& manager, const std::string& color);

void initTiles(TileManager& manager, const ResourceDirs& dirs, const std::vector<std::string>& image_extensions = {});

// Files of the folders whose names match the regular expression, as (name,
// path) sorted by name, one per name regardless of case; the name is the file
// name without the match. Registered (as Music when `music`, else as Sample)
// when a registry is given. A bad pattern finds nothing.
std::vector<std::pair<std::string, std::string>> initResource(SampleManager* manager,
                                                              const std::vector<std::string>& dirs,
                                                              const std::string& pattern, bool ignore_case,
                                                              bool music = false);
void initSamples(SampleManager& manager, const ResourceDirs& dirs);
// `pattern` is the sound client's music pattern, matched with case.
void initMusic(MusicManager& manager, const ResourceDirs& dirs, const std::string& pattern);

}  // namespace tavro
