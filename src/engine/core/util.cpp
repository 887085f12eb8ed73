/*
 * Holds the translated card words (suits, colours, ranks and the word for a card set) and the list
 * of picture file extensions the front end can read. Each list lives in a function-local static
 * that is filled on its first call and kept. So the strings go through _ only once, and every
 * later call returns the same vector. IMAGE_EXTENSIONS picks its list through imageExtensionsFor,
 * from the platform, the front end's picture reader and USE_IMAGE_LIBRARY.
 */
#include "engine/core/util.h"

#include "engine/core/mygettext.h"
#include "engine/core/qelutil.h"
#include "engine/core/settings.h"

namespace tavro {

std::string fillNumber(std::string tmpl, long n) {
    if (auto p = tmpl.find("%d"); p != std::string::npos) tmpl.replace(p, 2, std::to_string(n));
    return tmpl;
}

const std::vector<std::string>& SUITS() {
    static const std::vector<std::string> v{_("Club"), _("Spade"), _("Heart"), _("Diamond")};
    return v;
}

const std::vector<std::string>& SUITS_PL() {
    static const std::vector<std::string> v{_("Clubs"), _("Spades"), _("Hearts"), _("Diamonds")};
    return v;
}

const std::vector<std::string>& COLORS() {
    static const std::vector<std::string> v{_("black"), _("red")};
    return v;
}

const std::vector<std::string>& RANKS() {
    // Only the picture ranks and the Ace are words; the digits stay as they are.
    static const std::vector<std::string> v{_("Ace"), "2", "3", "4", "5", "6", "7",
                                            "8", "9", "10", _("Jack"), _("Queen"), _("King")};
    return v;
}

const std::string& CARDSET() {
    static const std::string s = _("cardset");
    return s;
}

std::vector<std::string> imageExtensionsFor(bool windows, PictureReader reader, bool use_image_library) {
    // Each later rule replaces the earlier ones.
    std::vector<std::string> ext{".gif", ".ppm", ".png"};
    if (windows) ext = {".png", ".gif", ".ppm", ".jpg", ".jpeg"};
    if (reader == PictureReader::ImageLibrary && use_image_library)
        ext = {".png", ".gif", ".jpg", ".jpeg", ".ppm", ".bmp"};
    // Example: on Windows with the Texture reader, the last rule wins and gives the seven Texture
    // extensions.
    if (reader == PictureReader::Texture) ext = {".png", ".bmp", ".ppm", ".jpg", ".jpeg", ".tif", ".tiff"};
    return ext;
}

const std::vector<std::string>& IMAGE_EXTENSIONS() {
#ifdef _WIN32
    constexpr bool windows = true;
#else
    constexpr bool windows = false;
#endif
    // Computed once, so later changes to frontEndCaps or USE_IMAGE_LIBRARY do not reach the list.
    static const std::vector<std::string> v =
        imageExtensionsFor(windows, frontEndCaps().pictures, USE_IMAGE_LIBRARY);
    return v;
}

}  // namespace tavro
