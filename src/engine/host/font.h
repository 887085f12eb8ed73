// A font as the options store it: family, size (points; negative means pixels), style words.
#pragma once

#include <string>
#include <vector>

namespace tavro {

struct Font {
    std::string family;
    int size = 12;
    std::vector<std::string> styles;
    friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace tavro
