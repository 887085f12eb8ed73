// Looks at a screenshot file from a test.
#pragma once

#include <string>

#include "app/picture.h"

namespace tavro::testing_support {

// How many of the pixels sampled every `step` pixels are near white, as the
// faces of cards are; 0 when the file cannot be read (yet).
inline int nearWhitePixels(const std::string& file, int step) {
    try {
        const Picture p = readPicture(file);
        int white = 0;
        for (int y = 0; y < p.height(); y += step)
            for (int x = 0; x < p.width(); x += step) {
                const Rgba c = p.pixel(x, y);
                white += c.r >= 235 && c.g >= 235 && c.b >= 235;
            }
        return white;
    } catch (const PictureError&) {
        return 0;
    }
}

}  // namespace tavro::testing_support
