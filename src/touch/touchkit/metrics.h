// touchkit's global font-scale metric: every label rendered from now on has
// its font size multiplied by it. 1.0 is the framework's own scaling.
#pragma once

namespace tavro::touchkit {

double fontScale();
void setFontScale(double factor);
void resetFontScale();

}  // namespace tavro::touchkit
