// touchkit's global font-scale metric: every label rendered from now on has
// its font size multiplied by it. 1.0 is the framework's own scaling.
#pragma once

namespace tavro::touchkit {

double fontScale();
void setFontScale(double factor);
void resetFontScale();

class Widget;
// Every label under the widget renders its text again at the current scale.
void rescaleLabels(Widget& root);

}  // namespace tavro::touchkit
