// The wizard's settings as Tcl variables.
#include "ui/tktile/wizardform.h"

#include <algorithm>
#include <cmath>

#include "app/wizard.h"
#include "engine/core/mygettext.h"
#include "games/custom.h"

namespace tavro::tktile {

// Each key becomes one element of a global Tcl array, so widgets anywhere can name it: "preset"
// gives "::tavro_wizard(preset)".
std::string WizardForm::varName(std::string_view key) { return "::tavro_wizard(" + std::string(key) + ")"; }

std::string WizardForm::untranslate(const std::vector<std::string>& labels, const std::string& shown) {
    // The first label whose translation matches wins, and typed or unknown text comes back
    // unchanged.
    for (const auto& l : labels)
        if (_(l) == shown) return l;
    return shown;
}

void WizardForm::show(Interp& t, const WizardValues& values) const {
    for (const WizSetting* s : rows_) {
        const std::string var = varName(s->var_name);
        const CustomGameEntry& e = values.get(s->var_name);
        // Entry text is the player's own and stays untranslated; other choices are shown
        // translated, which read undoes with untranslate.
        if (s->isNumber()) t.call({"set", var, e.number});
        else if (s->widget == WizWidget::Entry) t.call({"set", var, e.text});
        else t.call({"set", var, _(e.text)});
    }
}

void WizardForm::read(Interp& t, WizardValues& values) const {
    for (const WizSetting* s : rows_) {
        const std::string v = t.str({"set", varName(s->var_name)});
        if (s->isNumber()) {
            // Sliders leave their value as a real number ("10.0").
            double d = 0;
            Obj(v).toDouble(d);
            // The value is rounded half away from zero and then kept in [lo, hi]: a slider at
            // "12.6" with hi 10 gives 13, then 10, and a check box's 2 becomes 1.
            int n = static_cast<int>(std::lround(d));
            if (s->widget == WizWidget::Check) n = n != 0;
            values.setNumber(s->var_name, std::clamp(n, s->lo, s->hi));
        } else if (s->widget == WizWidget::Entry) {
            values.setText(s->var_name, v);
        } else {
            values.setText(s->var_name, untranslate(s->values(), v));
        }
    }
}

void WizardForm::presetSelected(Interp& t, const WizardValues& values) const {
    const WizSetting* s = wizSetting("preset");
    // The chooser shows a translated name, so it is untranslated before the preset lookup.
    const std::string chosen = untranslate(s->values(), t.str({"set", varName("preset")}));
    const WizPreset* preset = findPreset(chosen);
    if (preset == nullptr) return;
    // This is a copy, so the caller's values stay as they were; the preset only reaches them when
    // read is called.
    WizardValues v = values;
    v.applyPreset(*preset);
    // The name is shown translated, as the preset gives it for translation.
    v.setText("name", _(preset->game_name));
    show(t, v);
}

}  // namespace tavro::tktile
