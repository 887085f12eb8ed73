// Which card set a picture of a table shows: the face colour of a set of the
// build's data (the commonest colour of one of its pictures), and how many
// pixels of a picture file have a colour.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "../support/paths.h"
#include "app/picture.h"

namespace tavro::testing_app {

inline Rgba commonestColour(const std::string& file) {
    const Picture p = readPicture(file);
    std::map<std::tuple<int, int, int, int>, int> counts;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const Rgba c = p.pixel(x, y);
            ++counts[{c.r, c.g, c.b, c.a}];
        }
    std::tuple<int, int, int, int> best{};
    int most = -1;
    for (const auto& [c, n] : counts)
        if (n > most) {
            best = c;
            most = n;
        }
    const auto [r, g, b, a] = best;
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
            static_cast<std::uint8_t>(a)};
}

// The face colour of a set in build/data/cardsets, from one of its pictures.
inline Rgba cardsetFace(const std::string& folder, const std::string& picture) {
    return commonestColour(testing_support::buildDir() + "/data/cardsets/" + folder + "/" + picture);
}

// A part of a picture; the whole picture when its width is 0.
struct PictureArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// Pixels of the area within `tolerance` of the colour in each channel; 0
// when the file cannot be read.
inline int pixelsOf(const std::string& file, Rgba colour, PictureArea area = {}, int tolerance = 3) {
    try {
        const Picture p = readPicture(file);
        if (area.width == 0) area = {0, 0, p.width(), p.height()};
        const auto near = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
        int n = 0;
        for (int y = std::max(0, area.y); y < std::min(p.height(), area.y + area.height); ++y)
            for (int x = std::max(0, area.x); x < std::min(p.width(), area.x + area.width); ++x) {
                const Rgba c = p.pixel(x, y);
                n += near(c.r, colour.r) && near(c.g, colour.g) && near(c.b, colour.b);
            }
        return n;
    } catch (const PictureError&) {
        return 0;
    }
}

}  // namespace tavro::testing_app
