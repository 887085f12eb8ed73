// The file-name extensions under which images are looked for.
#include "engine/io/imagefiles.h"

#include "engine/core/settings.h"
#include "engine/host/resampling.h"

namespace tavro {

// The last rule that applies wins: on Windows with the Texture reader, the Texture list replaces
// the Windows one.
std::vector<std::string> imageExtensionsFor(bool windows, PictureReader reader, bool use_image_library) {
    // Each later rule replaces the earlier ones.
    std::vector<std::string> ext{".gif", ".ppm", ".png"};
    if (windows) ext = {".png", ".gif", ".ppm", ".jpg", ".jpeg"};
    // The image-library list needs both the reader and the library flag; if either is missing, the
    // earlier list stays.
    if (reader == PictureReader::ImageLibrary && use_image_library)
        ext = {".png", ".gif", ".jpg", ".jpeg", ".ppm", ".bmp"};
    if (reader == PictureReader::Texture) ext = {".png", ".bmp", ".ppm", ".jpg", ".jpeg", ".tif", ".tiff"};
    return ext;
}

const std::vector<std::string>& IMAGE_EXTENSIONS() {
#ifdef _WIN32
    constexpr bool windows = true;
#else
    constexpr bool windows = false;
#endif
    // Computed once, on the first call; later calls return that same list.
    static const std::vector<std::string> v = imageExtensionsFor(windows, frontEndCaps().pictures, USE_IMAGE_LIBRARY);
    return v;
}

}  // namespace tavro
