// The touch menus' option variables: a change writes the option before any
// command hears it, an equal value tells nobody, a variable keeps its kind,
// and entries of map-valued options are mirrored one by one.
#include <gtest/gtest.h>

#include "engine/core/options.h"
#include "touch/tkopt.h"

namespace tavro {
namespace {

using touch::LVarValue;
using touch::TkOpt;

TEST(TouchOptionVariables, AChangeReachesTheOptionFirstAndAnEqualValueNobody) {
    Options o;
    o.undo = true;
    TkOpt v(o);
    int calls = 0;
    bool seen = true;
    v["undo"].value.bind([&](const LVarValue&) {
        ++calls;
        seen = o.undo;  // what a command running after the toggle reads
    });
    v["undo"].value.set(true);
    EXPECT_EQ(calls, 0);
    v["undo"].value.set(false);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(seen);
    EXPECT_FALSE(o.undo);
}

TEST(TouchOptionVariables, EveryKindAndMapEntryIsMirrored) {
    Options o;
    o.toolbar_vars.erase("hint");
    TkOpt v(o);
    // The command layer's texts keep each variable's kind.
    struct Case {
        const char* name;
        const char* text;
        LVarValue expected;
    };
    for (const Case& c : {Case{"autodrop", "0", false}, Case{"animations", "5", 5},
                          Case{"mouse_type", "point-n-click", std::string("point-n-click")},
                          Case{"sound_gamewon", "1", true}, Case{"toolbar_vars.new", "0", false},
                          Case{"color_vars.table", "#008286", std::string("#008286")}}) {
        ASSERT_TRUE(v.setText(c.name, c.text)) << c.name;
        EXPECT_EQ(v[c.name].value.get(), c.expected) << c.name;
        EXPECT_EQ(v.getText(c.name), c.text) << c.name;
    }
    EXPECT_FALSE(o.autodrop);
    EXPECT_EQ(o.animations, 5);
    EXPECT_EQ(o.mouse_type, "point-n-click");
    EXPECT_TRUE(o.sound_samples["gamewon"]);
    EXPECT_FALSE(o.toolbar_vars["new"]);
    EXPECT_EQ(o.colors["table"], "#008286");
    // A button the options file did not name is shown.
    EXPECT_TRUE(v["toolbar_vars.hint"].boolValue());
    EXPECT_FALSE(v.setText("no_such_option", "1"));

    // Unmarking without writing: the option keeps its value.
    v["color_vars.table"].setUnmirrored(std::string("#008285"));
    EXPECT_EQ(o.colors["table"], "#008286");
    v.table_zoom.set({1.5, 10.0, 0.0});
    EXPECT_EQ(o.table_zoom, (std::vector<double>{1.5, 10.0, 0.0}));
}

}  // namespace
}  // namespace tavro
