// Option defaults that depend on the front end, and the mouse-binding templates.
#include "engine/options.h"

#include <algorithm>

#include "engine/mygettext.h"
#include "engine/settings.h"

namespace tavro {

// Builds the option record with the touch toolkit's own animation and mouse overrides. Also
// answers key lookups in the option tables and fills in button numbers in mouse-binding patterns.
Options::Options() : player(_("Unknown")) {
    if (settings().TOOLKIT == "touch") {
        redeal_animation = false;
        win_animation = false;
        mouse_type = "point-n-click";
    }
}

std::string Options::calcCustomMouseButtonsBinding(const std::string& pattern) const {
    const std::pair<const char*, int> places[] = {
        {"{mouse_button1}", mouse_button1},
        {"{mouse_button2}", mouse_button2},
        {"{mouse_button3}", mouse_button3},
    };
    std::string out = pattern;
    for (const auto& [place, button] : places) {
        // A button number of 0 or below is written as 1.
        const std::string number = std::to_string(std::max(1, button));
        const std::string key = place;
        // The search resumes after the inserted number instead of rescanning it, so
        // "{mouse_button2}+x" with button 2 becomes "2+x".
        for (auto pos = out.find(key); pos != std::string::npos; pos = out.find(key, pos + number.size()))
            out.replace(pos, key.size(), number);
    }
    return out;
}

double Options::timeout(const std::string& key) const {
    const auto it = timeouts.find(key);
    return it == timeouts.end() ? 1.0 : it->second;
}

std::string Options::color(const std::string& key) const {
    const auto it = colors.find(key);
    return it == colors.end() ? std::string() : it->second;
}

}  // namespace tavro
