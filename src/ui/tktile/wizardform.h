// The Solitaire Wizard's settings as Tcl variables, shared by the Tk front
// ends' wizard windows: each setting's widget shows one variable; the form
// fills them from the values, reads them back and applies a preset.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/tktile/tkinterp.h"

namespace tavro {
struct WizardValues;
struct WizSetting;
}  // namespace tavro

namespace tavro::tktile {

class WizardForm {
public:
    // The variable a setting's widget shows.
    static std::string varName(std::string_view key);
    // The untranslated label whose translation is shown; the text itself when none is.
    static std::string untranslate(const std::vector<std::string>& labels, const std::string& shown);

    void add(const WizSetting& setting) { rows_.push_back(&setting); }
    // Shows the values: numbers as they are, choices translated.
    void show(Interp& t, const WizardValues& values) const;
    // What the widgets show, back into the values.
    void read(Interp& t, WizardValues& values) const;
    // The preset the preset chooser shows, applied over `values` and shown;
    // nothing when it names none.
    void presetSelected(Interp& t, const WizardValues& values) const;

private:
    std::vector<const WizSetting*> rows_;
};

}  // namespace tavro::tktile
