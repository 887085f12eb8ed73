// The themed Solitaire Wizard: a notebook page per group of settings, a
// widget per setting, OK and Cancel. It edits the values it is given; the
// command layer writes the game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/tktile/qeldialog.h"
#include "ui/tktile/wizardform.h"

namespace tavro {
struct WizardValues;
struct WizSetting;
}

namespace tavro::tile {

class MyTavroScale;
class TavroCombo;

class WizardDialog : public tktile::QelDialog {
public:
    // Runs modally; OK (button 0) leaves the shown values in `values`.
    WizardDialog(tktile::Toolkit& tk, const std::string& parent, const std::string& title, WizardValues& values);
    ~WizardDialog() override;
    void mDone(int id) override;
    void destroy() override;

    // Applies the preset chosen in the preset combo box.
    void presetSelected();
    // The notebook, for the tests.
    std::string notebook;

private:
    WizardValues& values_;
    tktile::WizardForm form_;
    std::vector<std::unique_ptr<TavroCombo>> combos_;
    std::vector<std::unique_ptr<MyTavroScale>> scales_;
    std::string preset_combo_;
};

}  // namespace tavro::tile
