// Where the interface pictures lie: logos, dialog and button icons, demo and
// pause pictures, tree icons, the find-card and toolbar folders.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// images/cards in the data folder, or none.
std::optional<std::string> getFindCardImagesDir(const DataLoader& d);
// images/toolbar/<style>/<size> ("small", "large" or "xlarge" for the sizes
// 0, 1 and 2), or the same with the style "default" when it does not exist;
// `finger_sized` takes the extra large light buttons of a touch screen.
std::string getToolbarImagesDir(const DataLoader& d, int toolbar_size, const std::string& style, bool finger_sized = false);

}  // namespace tavro
