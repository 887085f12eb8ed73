// The classic Solitaire Wizard: a tabbed page per group of settings, a plain
// Tk widget per setting (option menus, entries, scales, check buttons), a
// preset chooser, OK and Cancel. It edits the values it is given; the command
// layer writes the game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tk/tabpageset.h"
#include "ui/tktile/qeldialog.h"
#include "ui/tktile/wizardform.h"

namespace tavro {
struct WizardValues;
}

namespace tavro::classic {

class WizardDialog : public tktile::QelDialog {
public:
    // Runs modally; OK (button 0) leaves the shown values in `values`.
    WizardDialog(tktile::Toolkit& tk, const std::string& parent, const std::string& title, WizardValues& values);
    ~WizardDialog() override;
    void mDone(int id) override;
    void destroy() override;

    // Applies the preset the preset chooser shows.
    void presetSelected();
    // The pages, and each setting's widget by key, for the tests.
    std::unique_ptr<TabPageSet> tabs;
    std::map<std::string, std::string> widget;
    // The preset chooser's entries in menu order.
    std::vector<std::string> preset_choices;

private:
    WizardValues& values_;
    tktile::WizardForm form_;
};

}  // namespace tavro::classic
