// The classic dialogs and windows under a display, each ended as a player
// ends it: the About box with its link, the wizard on its tabbed pages with
// a preset, the font chooser and the fonts and timeouts dialogs, and the
// progress window's bar.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "../support/gui.h"
#include "app/wizard.h"
#include "engine/core/mygettext.h"
#include "games/custom.h"
#include "tk/fontsdialog.h"
#include "tk/tabpageset.h"
#include "tk/timeoutsdialog.h"
#include "tk/tkwidget.h"
#include "tk/wizarddialog.h"
#include "ui/tktile/progressbar.h"
#include "ui/tktile/wizardform.h"

namespace tavro {
namespace {

using testing_support::guiToolkit;
using tktile::Obj;

struct ClassicDialogs : ::testing::Test {
    tktile::Toolkit* tk = nullptr;
    void SetUp() override {
        TAVRO_REQUIRE_DISPLAY();
        tk = guiToolkit();
        // The main window is mapped and drawn before any dialog is made with "." as its parent.
        tk->tk.call({"wm", "deiconify", "."});
        tk->tk.update();
    }
    // The newest top-level window of the program: the running dialog.
    std::string dialogTop() {
        // Fixture for dialogs built straight on the shared GUI toolkit; each dialog's constructor
        // runs until the dialog ends, so whatever a test does inside the dialog is queued with
        // later() before the constructor is called.
        const auto children = tk->tk.call({"winfo", "children", "."}).elements();
        // Walks the children from the last one listed back to the first and takes the first of
        // class Tavro; an empty string comes back when no such window exists.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (tk->tk.str({"winfo", "class", *it}) == "Tavro") return it->str();
        return {};
    }
    // Does to the running dialog what `act` says once it is up.
    void later(std::function<void(const std::string&)> act, int ms = 150) {
        // The window is looked up when the timer fires, not when later() is called, so it finds
        // the dialog the next constructor has put up in the meantime.
        tk->timers.after(ms, [this, act = std::move(act)] { act(dialogTop()); });
    }
    // Unlike the shell fixture's key(), no update follows the event: the running dialog's own wait
    // processes it.
    void key(const std::string& window, const std::string& sequence) {
        std::string target = tk->tk.str({"focus", "-lastfor", window});
        if (target.empty()) target = window;
        tk->tk.call({"focus", "-force", target});
        tk->tk.call({"event", "generate", target, sequence});
    }
    // Reads the Tcl variable that WizardForm::varName gives for a setting key, so a test sees what
    // the form shows rather than the values object.
    std::string var(const std::string& key) { return tk->tk.str({"set", tktile::WizardForm::varName(key)}); }
};

// Escape ends the About box with status 1 while the chosen button stays 0, the default.
TEST_F(ClassicDialogs, AboutBoxShowsItsLinkAndEscapeCancels) {
    std::string link_fg, underline, cursor;
    later([&](const std::string& top) {
        const std::string link = top + ".content.inner.url";
        link_fg = tk->tk.str({link, "cget", "-foreground"});
        underline = tk->tk.str({"font", "actual", tk->tk.str({link, "cget", "-font"}), "-underline"});
        cursor = tk->tk.str({link, "cget", "-cursor"});
        // This Escape is what lets the constructor below return.
        key(top, "<Escape>");
    });
    tktile::DialogKw kw;
    kw.text = "Tavro";
    kw.url = "https://tavro.example.org/";
    kw.strings = {ButtonSpec::text("&Nice"), ButtonSpec::text("&Credits")};
    classic::TavroAboutDialog d(*tk, nullptr, ".", "About Tavro", kw);
    EXPECT_EQ(d.status, 1);
    EXPECT_EQ(d.button, 0) << "Escape leaves the default button";
    EXPECT_EQ(link_fg, "blue");
    EXPECT_EQ(underline, "1");
    EXPECT_EQ(cursor, "hand2");
}

TEST_F(ClassicDialogs, ButtonRowIsCentredWithIdsAsTheListGivesThem) {
    struct Seen {
        std::vector<std::string> texts;
        std::vector<int> columns, widths;
        std::string stretch;
    } seen;
    later([&](const std::string& top) {
        const std::string bottom = top + ".bottom";
        for (const auto& w : tk->tk.call({"winfo", "children", bottom}).elements()) {
            if (tk->tk.str({"winfo", "class", w}) != "Button") continue;
            seen.texts.push_back(tk->tk.str({w, "cget", "-text"}));
            seen.widths.push_back(tk->tk.integer({w, "cget", "-width"}));
            std::string info = tk->tk.str({"grid", "info", w});
            // Takes the number after "-column " in the grid info; 8 is the length of that text, so
            // "-column 2 -row 0" gives atoi("2 -row 0") = 2.
            seen.columns.push_back(std::atoi(info.substr(info.find("-column ") + 8).c_str()));
        }
        // Joins the weights of columns 99 and 0; "11" means both stretch with weight 1 around the
        // buttons.
        seen.stretch = tk->tk.str({"grid", "columnconfigure", bottom, 99, "-weight"}) +
                       tk->tk.str({"grid", "columnconfigure", bottom, 0, "-weight"});
        // Ends the dialog through the widget named b1, which the trailing note calls Select; the
        // id it returns is checked as 0 below.
        tk->tk.call({top + ".bottom.b1", "invoke"});  // Select
    });
    tktile::DialogKw kw;
    kw.strings = {ButtonSpec::pair("&Rules", 10), ButtonSpec::sep(), ButtonSpec::text("&Select"),
                  ButtonSpec::text("&Cancel")};
    tktile::QelMessageDialog d(*tk, ".", "Rows", kw, tktile::classicWidgets());
    EXPECT_EQ(d.button, 0);
    // The separator adds no button, so three texts and three columns remain, starting at 1 beside
    // the stretch column 0.
    EXPECT_EQ(seen.texts, (std::vector<std::string>{"Rules", "Select", "Cancel"}));
    EXPECT_EQ(seen.columns, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(seen.widths, (std::vector<int>{8, 8, 8}));
    EXPECT_EQ(seen.stretch, "11") << "columns 0 and 99 take the spare width";

    // Two empty entries use up ids 0 and 1: Cancel is 2, and with default 0
    // there is no default button, so Return does nothing.
    later([&](const std::string& top) {
        key(top, "<Return>");
        // Escape follows Return after 100 ms; the status 1 below then shows that Return did not
        // end the dialog by itself.
        tk->timers.after(100, [this, top] { key(top, "<Escape>"); });
    });
    tktile::DialogKw none;
    none.strings = {ButtonSpec::skip(), ButtonSpec::skip(), ButtonSpec::text("&Cancel")};
    tktile::QelMessageDialog n(*tk, ".", "Rows", none, tktile::classicWidgets());
    EXPECT_EQ(n.status, 1) << "ended by Escape, not by Return";
    // The two skipped entries make no widget, so Cancel is the only button.
    ASSERT_EQ(n.buttons.size(), 1u);
}

TEST_F(ClassicDialogs, TabbedPagesRaiseByTabAndRefuseADoubleName) {
    classic::TabPageSet tabs(*tk, ".tabs");
    tk->tk.call({"pack", tabs.path()});
    const std::string a = tabs.addPage("General"), b = tabs.addPage("Talon");
    // A second page of an existing name throws and leaves the two pages as they were.
    EXPECT_THROW(tabs.addPage("General"), std::invalid_argument);
    EXPECT_EQ(tabs.active(), "General") << "the first page is the default";
    // The page counted as on top is the last child listed under the pages' common parent.
    const auto topmost = [&] { return tk->tk.call({"winfo", "children", tk->tk.str({"winfo", "parent", a})})
                                   .elements().back().str(); };
    EXPECT_EQ(topmost(), a);
    tk->tk.call({tabs.tab("Talon"), "invoke"});
    EXPECT_EQ(tabs.active(), "Talon");
    EXPECT_EQ(topmost(), b);
    // The active tab is drawn ridged and every other tab raised.
    EXPECT_EQ(tk->tk.str({tabs.tab("Talon"), "cget", "-relief"}), "ridge");
    EXPECT_EQ(tk->tk.str({tabs.tab("General"), "cget", "-relief"}), "raised");
    // With no name, changePage raises the active page again, so the top page stays b.
    tabs.changePage();
    EXPECT_EQ(topmost(), b) << "no name: the active page again";
    tk->tk.call({"destroy", tabs.path()});
}

TEST_F(ClassicDialogs, WizardShowsDefaultsAppliesAPresetAndCancelKeepsTheValues) {
    // Default wizard values; the copy is kept to show that a cancelled dialog writes nothing back.
    WizardValues values = reset_wizard(nullptr);
    const WizardValues opened = values;
    std::vector<std::string> presets;
    std::map<std::string, std::string> after_preset;
    std::string spin_from, spin_to, spin_class;
    later([&](const std::string& top) {
        EXPECT_EQ(var("preset"), _("None"));
        EXPECT_EQ(var("name"), _("My Game"));
        // Choose the Klondike preset from the option menu, as a click on its entry does.
        const std::string w = top + ".content.wizard.tabs.pages.p0.f.w0_0";
        const std::string menu = tk->tk.str({w, "cget", "-menu"});
        const int last = tk->tk.integer({menu, "index", "end"});
        for (int i = 0; i <= last; ++i) presets.push_back(tk->tk.str({menu, "entrycget", i, "-label"}));
        // Invokes every entry labelled Klondike, as a click on it would; the labels were gathered
        // first so the index loop matches them.
        for (int i = 0; i <= last; ++i)
            if (presets[static_cast<std::size_t>(i)] == _("Klondike")) tk->tk.call({menu, "invoke", i});
        // Captured before Escape, because the form's variables are read while the dialog still
        // exists.
        for (const char* k : {"name", "layout", "rows_num", "rows_base_card", "deal_face_down", "decks"})
            after_preset[k] = var(k);
        key(top, "<Escape>");
    });
    {
        classic::WizardDialog d(*tk, ".", "Solitaire Wizard", values);
        EXPECT_EQ(d.status, 1);
    }
    ASSERT_FALSE(presets.empty());
    EXPECT_EQ(presets.front(), _("None")) << "the default preset first";
    // After None at the front, the remaining preset labels must be in sorted order.
    EXPECT_TRUE(std::is_sorted(presets.begin() + 1, presets.end()));
    EXPECT_EQ(after_preset["name"], _("My Klondike"));
    EXPECT_EQ(after_preset["layout"], _("Klondike"));
    EXPECT_EQ(after_preset["rows_num"], "7");
    EXPECT_EQ(after_preset["rows_base_card"], _("King"));
    EXPECT_EQ(after_preset["deal_face_down"], "6");
    EXPECT_EQ(after_preset["decks"], _("One")) << "what the preset does not name returns to its default";
    EXPECT_EQ(values.get("layout").text, opened.get("layout").text) << "Cancel writes nothing back";

    // A spin setting offers every whole number of its range; OK takes what is shown.
    later([&](const std::string& top) {
        // The page named p5; its Scale is recognised by its -to value, and spin_to actually
        // records the -resolution.
        const std::string scale = top + ".content.wizard.tabs.pages.p5.f";
        for (const auto& w : tk->tk.call({"winfo", "children", scale}).elements())
            if (tk->tk.str({"winfo", "class", w}) == "Scale" && tk->tk.str({w, "cget", "-to"}) == "208.0") {
                spin_class = "Scale";
                spin_from = tk->tk.str({w, "cget", "-from"});
                spin_to = tk->tk.str({w, "cget", "-resolution"});
            }
        // Setting the form's variable directly stands for moving the scale; Return is OK and
        // copies it into values.
        tk->tk.call({"set", tktile::WizardForm::varName("rows_num"), "9"});
        key(top, "<Return>");
    });
    classic::WizardDialog ok(*tk, ".", "Solitaire Wizard", values);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.button, 0);
    EXPECT_EQ(spin_class, "Scale");
    EXPECT_EQ(spin_from, "0.0");
    EXPECT_EQ(spin_to, "1.0") << "the resolution: whole numbers";
    EXPECT_EQ(values.get("rows_num").number, 9);
}

TEST_F(ClassicDialogs, FontChooserStartsFromTheFontAndFontsDialogShowsSamples) {
    struct Case {
        Font start;
        bool bold, italic;
    };
    // One start font with an italic style and one with bold, each checked against the two check
    // buttons.
    for (const Case& c : {Case{{"helvetica", 12, {"normal", "italic"}}, false, true},
                          Case{{"helvetica", 12, {"bold"}}, true, false}}) {
        std::string bold, italic, size;
        later([&](const std::string& top) {
            const std::string f = top + ".content.f";
            // The check button's state is read through the variable it names, giving "1" or "0".
            bold = tk->tk.str({"set", tk->tk.str({f + ".bold", "cget", "-variable"})});
            italic = tk->tk.str({"set", tk->tk.str({f + ".italic", "cget", "-variable"})});
            // The size widget must show the start font's size of 12.
            size = tk->tk.str({f + ".size", "get"});
            key(top, "<Escape>");
        });
        classic::FontChooserDialog d(*tk, ".", "Select font", c.start);
        EXPECT_EQ(d.status, 1);
        EXPECT_EQ(bold, c.bold ? "1" : "0");
        EXPECT_EQ(italic, c.italic ? "1" : "0");
        EXPECT_EQ(size, "12");
    }
    std::map<std::string, std::string> shown;
    later([&](const std::string& top) {
        for (const char* slot : {"sans", "fixed"})
            shown[slot] = tk->tk.str({top + ".content.f.s_" + slot, "cget", "-text"});
        key(top, "<Escape>");
    });
    // A font slot with no value is shown as the translated Default, a set one as its family and
    // size.
    std::map<std::string, std::optional<Font>> fonts{{"sans", std::nullopt}, {"fixed", Font{"courier", 12, {}}}};
    classic::FontsDialog d(*tk, ".", "Set fonts", fonts);
    EXPECT_EQ(d.status, 1);
    EXPECT_EQ(shown["sans"], _("Default"));
    EXPECT_EQ(shown["fixed"], "courier 12");
}

TEST_F(ClassicDialogs, TimeoutsShowTheDelaysAndGiveFractions) {
    std::string demo;
    later([&](const std::string& top) {
        demo = tk->tk.str({top + ".content.f.s_demo", "get"});
        // The hint scale is moved through its variable to 2.3; Return is OK, and the returned
        // values keep the fraction instead of rounding it.
        tk->tk.call({"set", tk->tk.str({top + ".content.f.s_hint", "cget", "-variable"}), "2.3"});
        key(top, "<Return>");
    });
    classic::TimeoutsDialog d(*tk, ".", "Set timeouts", {{"demo", 0.5}, {"hint", 1.0}});
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(demo, "0.5");
    EXPECT_DOUBLE_EQ(d.values.at("demo"), 0.5);
    EXPECT_DOUBLE_EQ(d.values.at("hint"), 2.3);
}

TEST_F(ClassicDialogs, ProgressBarNeverMovesBackAndCountsStepsByTheNorm) {
    // Progress bar with norm 2.0 and its fill colour; steps given to update are divided by the
    // norm.
    tktile::TavroProgressBar bar(*tk, ".", "Loading", {}, 2.0, tktile::classicWidgets(), "#008200");
    const std::string canvas = bar.canvas();
    ASSERT_FALSE(canvas.empty());
    const auto right = [&] {
        // The coordinates of the first item on the canvas; index 2 is the x of its right edge in
        // x1 y1 x2 y2.
        const auto coords = tk->tk.call({canvas, "coords", tk->tk.call({canvas, "find", "withtag", "all"})
                                                               .elements()
                                                               .front()})
                                .elements();
        double x = 0;
        coords[2].toDouble(x);
        return x;
    };
    bar.update(60.0, 1);
    EXPECT_DOUBLE_EQ(bar.percent(), 60);
    EXPECT_EQ(bar.text(), "60 %");
    // At 60 % the right edge sits at 0.6 of 300 pixels, 180, within half a pixel.
    EXPECT_NEAR(right(), 300 * 0.6, 0.5);
    if (const char* shots = std::getenv("TAVRO_GUI_SCREENSHOT")) {
        tk->tk.update();
        std::system(("import -window root '" + std::string(shots) + "/classic-progress.png' 2>/dev/null").c_str());
    }
    // A lower percentage than the current one is ignored.
    bar.update(50.0, 1);
    EXPECT_DOUBLE_EQ(bar.percent(), 60) << "the bar never moves back";
    // No percentage and a step of 4: 4 / 2.0 adds 2, so 60 becomes 62.
    bar.update(std::nullopt, 4);
    EXPECT_DOUBLE_EQ(bar.percent(), 62) << "a step of 4 with norm 2";
    bar.update(100.0, 1);
    // Once at 100, a further step of 10 does not push the bar past 100.
    bar.update(std::nullopt, 10);
    EXPECT_DOUBLE_EQ(bar.percent(), 100);
    EXPECT_EQ(bar.text(), "100 %");
    // itemcget on the tag all reports the fill of the first item, the bar itself.
    EXPECT_EQ(tk->tk.str({canvas, "itemcget", "all", "-fill"}), "#008200");
    bar.destroy();
}

}  // namespace
}  // namespace tavro
