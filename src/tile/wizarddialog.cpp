// The themed Solitaire Wizard.
#include "tile/wizarddialog.h"

#include <algorithm>

#include "app/wizard.h"
#include "engine/core/mygettext.h"
#include "games/custom.h"
#include "tile/tkscale.h"
#include "ui/tktile/tkinterp.h"

namespace tavro::tile {

using tktile::WizardForm;

// values_ refers to the caller's values, which the form shows and, on OK, overwrites.
WizardDialog::WizardDialog(tktile::Toolkit& tk, const std::string& parent_, const std::string& title,
                           WizardValues& values)
    : QelDialog(tk, parent_, title, true, 0), values_(values) {
    auto& t = tk_.tk;
    tktile::DialogKw kw;
    // OK is button 0 and Cancel is button 1; mDone reads the form back only for id 0.
    kw.strings = {ButtonSpec::text(_("&OK")), ButtonSpec::text(_("&Cancel"))};
    kw.default_ = 0;
    kw.separator = false;
    const auto [content, bottom] = createFrames(kw);

    const std::string frame = content + ".wizard";
    t.call({"ttk::frame", frame});
    t.call({"pack", frame, "-fill", "both", "-expand", 1, "-padx", 10, "-pady", 10});
    notebook = frame + ".nb";
    t.call({"ttk::notebook", notebook});
    t.call({"pack", notebook, "-fill", "both", "-expand", 1});
    // Control-Tab and Control-Shift-Tab turn the pages.
    t.tryCall({"ttk::notebook::enableTraversal", notebook});

    // page_no runs across all pages, giving children .p0, .p1 and so on; row restarts on each
    // page, so the .lN and .wN names repeat only under different pages.
    int page_no = 0;
    for (const WizPage& page : WizardWidgets()) {
        const std::string p = notebook + ".p" + std::to_string(page_no++);
        t.call({"ttk::frame", p, "-padding", 5});
        t.call({notebook, "add", p, "-text", _(page.title), "-sticky", "nsew"});
        t.call({"grid", "columnconfigure", p, 1, "-weight", 1});
        int row = 0;
        for (const WizSetting& s : page.settings) {
            const std::string var = WizardForm::varName(s.var_name);
            const std::string label = p + ".l" + std::to_string(row);
            const std::string w = p + ".w" + std::to_string(row);
            t.call({"ttk::label", label, "-text", _(s.label)});
            t.call({"grid", label, "-row", row, "-column", 0, "-sticky", "we", "-padx", 2, "-pady", 2});
            // widget is what gets gridded: the name w for most kinds, but the scale's own frame
            // for Spin.
            std::string widget = w;
            switch (s.widget) {
                case WizWidget::Preset:
                case WizWidget::Menu: {
                    std::vector<std::string> labels = s.values();
                    if (s.widget == WizWidget::Preset)
                        // The default's name first, then the others as text sorts them.
                        std::sort(labels.begin() + 1, labels.end());
                    std::vector<std::string> shown;
                    for (const auto& l : labels) shown.push_back(_(l));
                    // select stays empty for Menu combos; only the preset combo gets a handler,
                    // which calls presetSelected.
                    std::function<int()> select;
                    if (s.widget == WizWidget::Preset) {
                        preset_combo_ = w;
                        select = [this] {
                            presetSelected();
                            return 0;
                        };
                    }
                    combos_.push_back(std::make_unique<TavroCombo>(tk_, w, shown, std::move(select)));
                    // The combo is readonly, so only listed labels can be chosen, and
                    // -exportselection 0 keeps its selection out of the clipboard selection.
                    t.call({w, "configure", "-textvariable", var, "-state", "readonly", "-width", 32,
                            "-exportselection", 0});
                    break;
                }
                case WizWidget::Entry:
                    t.call({"ttk::entry", w, "-textvariable", var});
                    break;
                case WizWidget::Spin: {
                    // The variable is set to the default before the scale is built on it, so the
                    // scale starts at that value.
                    t.call({"set", var, s.default_number});
                    scales_.push_back(std::make_unique<MyTavroScale>(
                        tk_, p, MyTavroScale::Args{.resolution = 1, .variable = var, .from = double(s.lo),
                                                   .to = double(s.hi)}));
                    widget = scales_.back()->frame();
                    break;
                }
                case WizWidget::Check:
                    t.call({"ttk::checkbutton", w, "-variable", var, "-takefocus", 0});
                    break;
            }
            t.call({"grid", widget, "-row", row, "-column", 1, "-sticky", "we", "-padx", 2, "-pady", 2});
            // The form records each setting in the same order its widgets are built.
            form_.add(s);
            ++row;
        }
    }
    // The form fills the variables only after every widget exists and before the dialog runs.
    form_.show(t, values_);
    const std::string focus = createButtons(bottom, kw);
    mainloop(focus, kw.timeout);
}

WizardDialog::~WizardDialog() { destroy(); }

void WizardDialog::destroy() {
    // The combo and scale objects are freed before QelDialog::destroy runs.
    combos_.clear();
    scales_.clear();
    QelDialog::destroy();
}

void WizardDialog::presetSelected() { form_.presetSelected(tk_.tk, values_); }

void WizardDialog::mDone(int id) {
    // Only OK copies the shown values into values_; any other id leaves them unchanged.
    if (id == 0) form_.read(tk_.tk, values_);
    QelDialog::mDone(id);
}

}  // namespace tavro::tile
