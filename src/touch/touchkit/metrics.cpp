// The global font scale.
#include "touch/touchkit/metrics.h"

namespace tavro::touchkit {

namespace {
double g_font_scale = 1.0;
}

double fontScale() { return g_font_scale; }
void setFontScale(double factor) { g_font_scale = factor > 0 ? factor : 1.0; }
void resetFontScale() { g_font_scale = 1.0; }

}  // namespace tavro::touchkit
