// The image-library switch and the default filter it decides.
#include "engine/host/resampling.h"

namespace tavro {

bool USE_IMAGE_LIBRARY = false;

int get_default_resampling() { return USE_IMAGE_LIBRARY ? RESAMPLE_LANCZOS : 0; }

}  // namespace tavro
