// Where the interface pictures lie: logos, dialog and button icons, demo and
// pause pictures, tree icons, the find-card and toolbar folders.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/host.h"

namespace tavro {

class DataLoader;

// Logo names in the folder images/logos.
const std::vector<std::string>& LOGO_NAMES();
// Message-box icon names in images/dialog/<style>.
const std::vector<std::string>& DIALOG_ICON_NAMES();
// Dialog button labels (untranslated, with "&") and the icon each uses.
const std::vector<std::pair<std::string, std::string>>& BUTTON_ICONS();
// Tree icons in images/tree/<style>, in the order the selector trees use them.
const std::vector<std::string>& TREE_ICON_NAMES();

// The paths of <prefix>01, <prefix>02 ... in images/<folder>/<style>, up to the
// first number that is not found.
std::vector<std::string> findNumberedImages(const DataLoader& d, const std::string& folder, const std::string& style,
                                            const std::string& prefix);

// Where the logos and the table's pictures lie, found at start-up before
// they are loaded.
struct InterfaceImagePaths {
    std::vector<std::string> logos;    // LOGO_NAMES in order
    std::array<std::string, 2> redeal;  // "stopsign", "redeal"
    std::vector<std::string> demo;
    std::vector<std::string> pause;
};

// The six logos. Throws DataLoaderError naming the first that is missing.
std::vector<std::string> findLogos(const DataLoader& d);
// The redeal pair of the style (missing ones throw DataLoaderError), then the
// demo and pause series of their styles, each up to its first gap.
void findTablePictures(const DataLoader& d, const std::string& redeal_style, const std::string& demo_style,
                       const std::string& pause_style, InterfaceImagePaths& paths);
// Every picture of `paths` loaded, `step` run after each one. Throws
// PictureError for a picture that cannot be read.
GImages loadInterfaceImages(const InterfaceImagePaths& paths, bool library, const std::function<void()>& step = {});

// images/cards in the data folder, or none.
std::optional<std::string> getFindCardImagesDir(const DataLoader& d);
// images/toolbar/<style>/<size> ("small", "large" or "xlarge" for the sizes
// 0, 1 and 2), or the same with the style "default" when it does not exist;
// `finger_sized` takes the extra large light buttons of a touch screen.
std::string getToolbarImagesDir(const DataLoader& d, int toolbar_size, const std::string& style, bool finger_sized = false);

}  // namespace tavro
