// The file-name extensions under which images are looked for.
#pragma once

#include <string>
#include <vector>

#include "engine/host/frontendcaps.h"

namespace tavro {

// File-name extensions tried, in order, when an image is looked up by its base
// name; decided on first use from the front end's picture reader and the
// image library.
const std::vector<std::string>& IMAGE_EXTENSIONS();
std::vector<std::string> imageExtensionsFor(bool windows, PictureReader reader, bool use_image_library);

}  // namespace tavro
