// Font lookup of the application record.
#include "engine/host/host.h"

#include "engine/core/options.h"

namespace tavro {

std::optional<Font> App::getFont(const std::string& name) const {
    if (opt == nullptr) return std::nullopt;
    const auto it = opt->fonts.find(name);
    if (it == opt->fonts.end()) return std::nullopt;
    return it->second;
}

}  // namespace tavro
