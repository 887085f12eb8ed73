// The classic Solitaire Wizard.
#include "tk/wizarddialog.h"

#include <algorithm>

#include "app/wizard.h"
#include "engine/core/mygettext.h"
#include "games/custom.h"
#include "tk/tkwidget.h"
#include "ui/tktile/tkhooks.h"

namespace tavro::classic {

using tktile::Obj;
using tktile::WizardForm;

// Builds one tab per wizard page, with a label and widget per setting in a two-column grid, loads
// values into them, then runs modally; values are copied back only through mDone.
WizardDialog::WizardDialog(tktile::Toolkit& tk, const std::string& parent_, const std::string& title,
                           WizardValues& values)
    : QelDialog(tk, parent_, title, false, 0, widgets()), values_(values) {
    auto& t = tk_.tk;
    DialogKw kw;
    kw.strings = {ButtonSpec::text(_("&OK")), ButtonSpec::text(_("&Cancel"))};
    kw.default_ = 0;
    kw.separator = false;
    // initKw fills the defaults left unset by the fields above.
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    createBitmaps(content, kw);

    const std::string frame = content + ".wizard";
    t.call({"frame", frame});
    t.call({"pack", frame, "-fill", "both", "-expand", 1, "-padx", 10, "-pady", 10});
    // Column 0 of the outer frame stretches, and column 1 of each page below, so the "ew" widgets
    // widen with the window.
    t.call({"grid", "columnconfigure", frame, 0, "-weight", 1});
    tabs = std::make_unique<TabPageSet>(tk_, frame + ".tabs");
    t.call({"pack", tabs->path(), "-fill", "both", "-expand", 1});

    // The choosers' commands live as long as the dialog's loop.
    tktile::TkHooks hooks(tk_);
    // A chooser over the labels; `on_choice` runs after each choice.
    const auto optionMenu = [&](const std::string& w, const std::string& var, const std::vector<std::string>& shown,
                                std::function<void()> on_choice) {
        tktile::Words words{"tk_optionMenu", w, var};
        for (const auto& s : shown) words.emplace_back(s);
        // tk_optionMenu returns the path of its menu, whose entries are then configured by index.
        const std::string menu = t.call(words).str();
        t.call({w, "configure", "-anchor", "w"});
        // Choosers without a callback keep only their variable binding.
        if (!on_choice) return;
        // One command object is shared by every entry, so any choice runs the same callback.
        const Obj command = hooks.command(std::move(on_choice));
        for (std::size_t i = 0; i < shown.size(); ++i)
            t.call({menu, "entryconfigure", static_cast<int>(i), "-command", command});
    };

    int page_no = 0;
    for (const WizPage& page : WizardWidgets()) {
        const std::string p = tabs->addPage(_(page.title));
        const std::string f = p + ".f";
        t.call({"frame", f});
        t.call({"pack", f, "-fill", "both", "-expand", 1, "-padx", 2, "-pady", 4});
        t.call({"grid", "columnconfigure", f, 1, "-weight", 1});
        int row = 0;
        for (const WizSetting& s : page.settings) {
            const std::string var = WizardForm::varName(s.var_name);
            // The suffix keeps widget names unique across pages and rows; page 1, row 3 gives
            // ".l1_3" and ".w1_3".
            const std::string suffix = std::to_string(page_no) + "_" + std::to_string(row);
            const std::string label = f + ".l" + suffix, w = f + ".w" + suffix;
            t.call({"label", label, "-text", _(s.label)});
            t.call({"grid", label, "-row", row, "-column", 0, "-sticky", "w", "-padx", 2});
            switch (s.widget) {
                case WizWidget::Preset: {
                    // The default preset ("None") first, the others as their translations sort.
                    const std::vector<std::string> labels = s.values();
                    const std::string first = _(s.default_text);
                    std::vector<std::string> rest;
                    // Any translated label equal to the default is skipped, so it is not listed
                    // twice; with a default "None" and labels "None", "B" and "A", the choices are
                    // "None", "A", "B".
                    for (const auto& l : labels)
                        if (_(l) != first) rest.push_back(_(l));
                    std::sort(rest.begin(), rest.end());
                    preset_choices = {first};
                    preset_choices.insert(preset_choices.end(), rest.begin(), rest.end());
                    optionMenu(w, var, preset_choices, [this] { presetSelected(); });
                    break;
                }
                case WizWidget::Menu: {
                    std::vector<std::string> shown;
                    for (const auto& l : s.values()) shown.push_back(_(l));
                    optionMenu(w, var, shown, nullptr);
                    break;
                }
                case WizWidget::Entry:
                    t.call({"entry", w, "-textvariable", var});
                    break;
                case WizWidget::Spin:
                    // The variable gets the setting's default before the scale is built on it.
                    t.call({"set", var, s.default_number});
                    t.call({"scale", w, "-from", s.lo, "-to", s.hi, "-resolution", 1, "-orient", "horizontal",
                            "-length", 200, "-variable", var});
                    break;
                case WizWidget::Check:
                    t.call({"checkbutton", w, "-variable", var, "-anchor", "w", "-takefocus", 0});
                    break;
            }
            tktile::Words grid{"grid", w, "-row", row, "-column", 1, "-sticky", "ew", "-padx", 2};
            // Check buttons get extra vertical padding.
            if (s.widget == WizWidget::Check) grid.insert(grid.end(), {"-pady", 2});
            t.call(grid);
            // Keyed by the raw var_name, not the Tk variable name.
            widget[std::string(s.var_name)] = w;
            // The form records the settings in the same order as their widgets, for show, read and
            // presetSelected.
            form_.add(s);
            ++row;
        }
        ++page_no;
    }
    // Runs after every widget and variable exists, so the loaded values reach all of them.
    form_.show(t, values_);
    tabs->changePage();
    const std::string focus = createButtons(bottom, kw);
    mainloop(focus, kw.timeout);
}

// Destruction goes through the same teardown as destroy().
WizardDialog::~WizardDialog() { destroy(); }

void WizardDialog::destroy() {
    QelDialog::destroy();
    // The tab set is released only after the base teardown has run.
    tabs.reset();
}

void WizardDialog::presetSelected() { form_.presetSelected(tk_.tk, values_); }

void WizardDialog::mDone(int id) {
    // Only OK (id 0) reads the widgets into values_, before the base handling; any other id leaves
    // values_ unchanged here.
    if (id == 0) form_.read(tk_.tk, values_);
    QelDialog::mDone(id);
}

}  // namespace tavro::classic
