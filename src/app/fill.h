// Values put into a translated message template.
#pragma once

#include <initializer_list>
#include <string>

namespace tavro {

// The template with each "%s" replaced by the next value, in order; extra
// values are dropped and missing ones leave their "%s".
inline std::string fill(std::string text, std::initializer_list<std::string> values) {
    std::size_t at = 0;
    for (const auto& v : values) {
        at = text.find("%s", at);
        if (at == std::string::npos) break;
        text.replace(at, 2, v);
        at += v.size();
    }
    return text;
}

}  // namespace tavro
