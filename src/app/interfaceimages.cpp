// Names and folders of the interface pictures.
#include "app/interfaceimages.h"

#include <cstdio>
#include <filesystem>

#include "app/pictureimage.h"
#include "engine/io/dataloader.h"

namespace tavro {

namespace fs = std::filesystem;

// Built once on first call and shared by reference; findLogos returns paths in this order, and
// loadInterfaceImages fills its logos in the same order.
const std::vector<std::string>& LOGO_NAMES() {
    static const std::vector<std::string> v{"joker07_40_774", "joker08_40_774",  "joker07_50_774",
                                            "joker08_50_774", "joker11_100_774", "joker10_100"};
    return v;
}

const std::vector<std::string>& DIALOG_ICON_NAMES() {
    static const std::vector<std::string> v{"error", "info", "question", "warning"};
    return v;
}

// Labels stay as typed, with "&", and several labels share one icon: "&Nice", "&Cool" and "&OK"
// all map to "ok".
const std::vector<std::pair<std::string, std::string>>& BUTTON_ICONS() {
    static const std::vector<std::pair<std::string, std::string>> v{
        {"&OK", "ok"},           {"&Select", "ok"},          {"&Nice", "ok"},
        {"&Enjoy", "ok"},        {"&Great", "ok"},           {"&Cool", "ok"},
        {"&Yeah", "ok"},         {"&Wow", "ok"},             {"&Oh well", "ok"},
        {"&That's life", "ok"},  {"&Hmm", "ok"},             {"&Cancel", "cancel"},
        {"&Close", "cancel"},    {"&Apply", "apply"},        {"&Start", "apply"},
        {"&New", "new"},         {"&New game", "new"},       {"&Back to game", "back"},
        {"&Reset...", "reset"},  {"&Restart", "reset"},      {"&Rules", "help"},
        {"&Info...", "help"},    {"&Credits", "help"},       {"&Next number", "next"},
        {"&Play", "next"},       {"&Play this game", "next"}, {"C&lear", "clear"},
        {"&Solid color...", "color"}, {"&Save to file", "save"}, {"&Statistics...", "statistics"},
    };
    return v;
}

const std::vector<std::string>& TREE_ICON_NAMES() {
    static const std::vector<std::string> v{"folder", "openfolder", "node", "emptynode"};
    return v;
}

// Counts up from 1 with two-digit zero padding, so prefix "demo" asks for demo01, demo02 and so
// on. The loop has no bound and ends only when findImage throws. A gap ends the series: if demo03
// is missing, demo04 is never tried. A missing demo01 gives an empty list. Past 99 the number
// takes three digits, as in demo100.
std::vector<std::string> findNumberedImages(const DataLoader& d, const std::string& folder, const std::string& style,
                                            const std::string& prefix) {
    std::vector<std::string> paths;
    const std::string sub = "images/" + folder + "/" + style;
    for (int i = 1;; ++i) {
        char num[16];
        std::snprintf(num, sizeof num, "%02d", i);
        // Only DataLoaderError ends the series; any other exception leaves the function.
        try {
            paths.push_back(d.findImage(prefix + num, {sub}));
        } catch (const DataLoaderError&) {
            return paths;
        }
    }
}

std::vector<std::string> findLogos(const DataLoader& d) {
    std::vector<std::string> paths;
    // The first missing logo throws out of findImage, and the paths already found are dropped.
    for (const auto& name : LOGO_NAMES()) paths.push_back(d.findImage(name, {"images/logos"}));
    return paths;
}

void findTablePictures(const DataLoader& d, const std::string& redeal_style, const std::string& demo_style,
                       const std::string& pause_style, InterfaceImagePaths& paths) {
    const std::string redeal = "images/redealicons/" + redeal_style;
    // The stopsign goes in slot 0 and redeal in slot 1, matching the array order in
    // InterfaceImagePaths.
    paths.redeal = {d.findImage("stopsign", {redeal}), d.findImage("redeal", {redeal})};
    paths.demo = findNumberedImages(d, "demo", demo_style, "demo");
    paths.pause = findNumberedImages(d, "pause", pause_style, "pause");
}

GImages loadInterfaceImages(const InterfaceImagePaths& paths, bool library, const std::function<void()>& step) {
    // Decoded ahead on a few threads: a dozen pictures, each waited for in turn.
    std::vector<std::string> files;
    // The order is logos, demo, pause, then the non-empty redeal entries. The load calls below
    // must take the pictures in exactly this order, because each call uses the next index.
    for (const auto* list : {&paths.logos, &paths.demo, &paths.pause}) files.insert(files.end(), list->begin(), list->end());
    // Empty redeal paths are skipped here and again below, so the indices stay aligned.
    for (const auto& file : paths.redeal)
        if (!file.empty()) files.push_back(file);
    ImagesAhead ahead(files, library);
    std::size_t next = 0;
    // Takes picture `next` from the ahead-decoder and advances the counter. Its width and height
    // size the reloadable image, which is read again from files[i].
    const auto load = [&]() -> ImageRef {
        const std::size_t i = next++;
        const PictureImageRef image = ahead.take(i);
        if (step) step();
        // Pictures for a pause, a demonstration or a box: read whole here,
        // so that a broken one is found at start, then read again when shown.
        return PictureImage::reloadable(files[i], image->width(), image->height(), library);
    };
    GImages out;
    for (std::size_t i = 0; i < paths.logos.size(); ++i) out.logos.push_back(load());
    for (std::size_t i = 0; i < paths.demo.size(); ++i) out.demo.push_back(load());
    for (std::size_t i = 0; i < paths.pause.size(); ++i) out.pause.push_back(load());
    // An empty redeal path leaves its slot in out.redeal as it was default-constructed.
    for (std::size_t i = 0; i < paths.redeal.size(); ++i)
        if (!paths.redeal[i].empty()) out.redeal[i] = load();
    return out;
}

// A missing folder gives nullopt instead of an exception; any other exception still propagates.
std::optional<std::string> getFindCardImagesDir(const DataLoader& d) {
    try {
        return d.findDir("cards", {"images"});
    } catch (const DataLoaderError&) {
        return std::nullopt;
    }
}

std::string getToolbarImagesDir(const DataLoader& d, int toolbar_size, const std::string& style, bool finger_sized) {
    // finger_sized forces "xlarge" whatever the size. Otherwise 2 gives "xlarge" and 1 gives
    // "large", and any other value, including 0, negative numbers and 3, gives "small".
    const std::string size = finger_sized    ? "xlarge"
                             : toolbar_size == 2 ? "xlarge"
                             : toolbar_size == 1 ? "large"
                                                 : "small";
    // With finger_sized the style "remix light" replaces the given style, but the fallback to
    // "default" below still applies.
    const std::string chosen = finger_sized ? "remix light" : style;
    const fs::path base = fs::path(d.dir()) / "images" / "toolbar";
    std::error_code ec;
    // Example: size 1 with style "x" returns images/toolbar/x/large if that folder exists, else
    // images/toolbar/default/large. The error_code keeps the check from throwing, so an unreadable
    // path counts as absent. The default folder's existence is not checked.
    if (fs::is_directory(base / chosen / size, ec)) return (base / chosen / size).string();
    return (base / "default" / size).string();
}

}  // namespace tavro
