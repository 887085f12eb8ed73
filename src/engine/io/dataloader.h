// DataLoader: finds the program's read-only data folder among its possible
// installation places, and files, folders and images inside it.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavro {

class DataLoaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the search looks beside the program path. Unset fields take the
// process's own values; tests set them all to stay inside a temporary tree.
struct DataLoaderArgs {
    std::vector<std::string> extra_dirs{};                // searched first
    std::optional<std::string> own_dir{};                 // default: the running executable's folder
    std::optional<std::vector<std::string>> data_dirs{};  // default: DATA_DIRS of the build settings
    std::optional<std::vector<std::string>> prefixes{};   // default: the executable's installation prefix
    std::vector<std::string> image_extensions = {".gif", ".ppm", ".png"};
};

class DataLoader {
public:
    // Chooses the first candidate folder that holds every required file
    // (paths relative to it); throws DataLoaderError when none does.
    DataLoader(const std::string& argv0, std::vector<std::string> required_files, DataLoaderArgs args = {});

    // The chosen data folder, absolute.
    const std::string& dir() const { return dir_; }
    // The existing candidate folders, absolute, without repeats, in search order.
    const std::vector<std::string>& path() const { return path_; }

    // Subfolders are tried in order; the default {""} is the data folder itself.
    std::string findFile(const std::string& name, const std::vector<std::string>& subdirs = {""}) const;
    std::string findDir(const std::string& name, const std::vector<std::string>& subdirs = {""}) const;
    // Each extension in every subfolder before the next extension.
    std::string findImage(const std::string& basename, const std::vector<std::string>& subdirs = {""}) const;
    // The window icon files; never fails.
    std::vector<std::string> findAllIconSizes(const std::string& filename = "tavro.png") const;

private:
    std::string find(const std::string& name, const std::vector<std::string>& subdirs, bool want_dir) const;

    std::string dir_;
    std::vector<std::string> path_;
    std::vector<std::string> image_extensions_;
};

}  // namespace tavro
