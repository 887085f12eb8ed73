// Anchor names of the canvas interface.
#include "engine/host/canvas.h"

#include <array>
#include <utility>

namespace tavro {

namespace {
// Both lookups scan this table linearly, so each anchor and each name must appear once.
constexpr std::array<std::pair<Anchor, std::string_view>, 9> kAnchors{{
    {Anchor::CENTER, "center"}, {Anchor::N, "n"}, {Anchor::NE, "ne"}, {Anchor::E, "e"}, {Anchor::SE, "se"},
    {Anchor::S, "s"}, {Anchor::SW, "sw"}, {Anchor::W, "w"}, {Anchor::NW, "nw"},
}};
}  // namespace

std::optional<Anchor> parseAnchor(std::string_view name) {
    // The match is exact and case-sensitive; a name not in the table yields nullopt.
    for (const auto& [anchor, text] : kAnchors)
        if (text == name) return anchor;
    return std::nullopt;
}

std::string_view anchorName(Anchor anchor) {
    for (const auto& [a, text] : kAnchors)
        if (a == anchor) return text;
    // An anchor missing from the table falls back to "nw".
    return "nw";
}

}  // namespace tavro
