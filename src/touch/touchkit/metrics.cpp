// The global font scale.
#include "touch/touchkit/metrics.h"

#include "touch/touchkit/touchkit.h"

namespace tavro::touchkit {

namespace {
double g_font_scale = 1.0;
}

double fontScale() { return g_font_scale; }
// Zero or negative factors fall back to 1.0, keeping the scale positive.
void setFontScale(double factor) { g_font_scale = factor > 0 ? factor : 1.0; }
void resetFontScale() { g_font_scale = 1.0; }

// Walks the subtree depth-first; labels are only marked dirty and render again when next drawn or
// measured.
void rescaleLabels(Widget& root) {
    if (auto* l = dynamic_cast<Label*>(&root)) l->invalidate();
    for (const auto& c : root.children()) rescaleLabels(*c);
}

}  // namespace tavro::touchkit
