// The option dialogs' values: fonts, player, timeouts and sound settings.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/optiondialogs.h"
#include "engine/core/options.h"

namespace tavro {
namespace {

TEST(OptionDialogs, FontChooserStartsFromTheFontAndRefusesUnknownStyles) {
    struct Case {
        std::optional<Font> start;
        const char* weight;
        const char* slant;
    };
    const Case cases[] = {
        {std::nullopt, "normal", "roman"},
        {Font{"courier", 10, {}}, "normal", "roman"},
        {Font{"courier", 10, {"bold", "italic"}}, "bold", "italic"},
        {Font{"courier", 10, {"italic", "bold"}}, "bold", "italic"},
    };
    for (const auto& c : cases) {
        const FontChoice f(c.start);
        EXPECT_EQ(f.weight, c.weight);
        EXPECT_EQ(f.slant, c.slant);
    }
    EXPECT_EQ(FontChoice(std::nullopt).font(), (Font{"Helvetica", 12, {"roman", "normal"}}));
    try {
        FontChoice bad(Font{"courier", 10, {"wide"}});
        ADD_FAILURE() << "an unknown style word is accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "invalid font style: wide");
    }
    const FontChoice upper(Font{"HELVETICA", 12, {}});
    EXPECT_EQ(upper.familyIndex({"Courier", "Helvetica", "helvetica"}), std::optional<std::size_t>(1));
    EXPECT_EQ(upper.familyIndex({"Courier"}), std::nullopt);

    EXPECT_EQ(fontDescription(Font{"times", 14, {"roman", "bold"}}), "times 14 bold");
    EXPECT_EQ(fontDescription(Font{"courier", 10, {"italic", "bold"}}), "courier 10 italic bold");
    EXPECT_EQ(fontDescription(std::nullopt), "Default");
    // The X11 default HTML font is sized in pixels.
    EXPECT_EQ(fontDescription(Font{"helvetica", -12, {}}), "helvetica 12 px");
    EXPECT_EQ(fontSlots().size(), 7u);

    Options opt;
    applyFonts(opt, {{"small", Font{"times", 14, {"roman", "bold"}}}});
    EXPECT_EQ(opt.fonts["small"], (Font{"times", 14, {"roman", "bold"}}));
    EXPECT_EQ(opt.fonts["fixed"], (Font{"courier", 12, {}}));
}

// A name of only blanks makes applyPlayerOptions return false and leaves the stored name alone,
// yet the switches such as confirm are still written.
TEST(OptionDialogs, PlayerNameIsCutTrimmedAndBlankNamesIgnored) {
    Options opt;
    opt.player = "Ann";
    PlayerOptionValues v = PlayerOptionValues::from(opt);
    v.confirm = false;
    v.player = "   ";
    EXPECT_FALSE(applyPlayerOptions(opt, v));
    EXPECT_EQ(opt.player, "Ann");
    EXPECT_FALSE(opt.confirm) << "the switches apply whatever the name";
    // Two blanks and 40 letters are cut to 30 characters first (two blanks and 28 letters), and
    // only then trimmed, so the result is the 28 letters and the call returns true.
    v.player = "  " + std::string(40, 'z');
    EXPECT_TRUE(applyPlayerOptions(opt, v));
    EXPECT_EQ(opt.player, std::string(28, 'z')) << "cut to 30 characters, then trimmed";
    // The cut counts characters, not bytes: 29 letters plus the two-byte character make 30
    // characters, so that character is kept whole and only the final "x" is dropped.
    v.player = std::string(29, 'a') + "\xc3\xa9" + "x";  // a two-byte character at the 30th place
    applyPlayerOptions(opt, v);
    EXPECT_EQ(opt.player, std::string(29, 'a') + "\xc3\xa9");
}

TEST(OptionDialogs, TimeoutsStayOnTheirScale) {
    // timeoutScaleValue holds a value to the 0.2 to 9.9 scale and rounds it to one decimal, so
    // 12.0 becomes 9.9, 0.0 becomes 0.2 and 1.26 becomes 1.3.
    EXPECT_DOUBLE_EQ(timeoutScaleValue(12.0), 9.9);
    EXPECT_DOUBLE_EQ(timeoutScaleValue(0.0), 0.2);
    EXPECT_DOUBLE_EQ(timeoutScaleValue(1.26), 1.3);
    Options opt;
    opt.timeouts["hint"] = 20;
    // timeoutValues yields six entries, each already put on the scale, so a stored 20 for "hint"
    // shows as 9.9.
    auto values = timeoutValues(opt);
    EXPECT_EQ(values.size(), 6u);
    EXPECT_DOUBLE_EQ(values["hint"], 9.9);
    values["demo"] = 2.5;
    // applyTimeouts writes back every entry of the map, so "hint" is stored as the scaled 9.9
    // rather than the original 20.
    applyTimeouts(opt, values);
    EXPECT_DOUBLE_EQ(opt.timeout("demo"), 2.5);
    EXPECT_DOUBLE_EQ(opt.timeout("hint"), 9.9);
}

TEST(OptionDialogs, SoundCancelPutsBackTheOpeningSettingsEvenAfterApply) {
    Options opt;
    opt.sound_mode = 5;
    // The second argument is the music switch, which decides whether slot 1 of the buttons holds
    // an Apply button.
    SoundSettings dialog(opt, true, false);
    EXPECT_EQ(dialog.buttons()[1], std::optional<std::string>("&Apply"));
    dialog.edited.sample_volume = 20;
    dialog.edited.samples["drop"] = false;
    // write copies the edited values into opt at once; a sound_mode of 5 is stored back as 1.
    dialog.write();  // Apply
    EXPECT_EQ(opt.sound_sample_volume, 20);
    EXPECT_FALSE(opt.sound_samples["drop"]);
    EXPECT_EQ(opt.sound_mode, 1) << "written back as 0 or 1";
    dialog.edited.music = false;
    // cancel restores what opt held when the dialog was built, undoing the earlier write as well
    // as the unwritten music change: the volume goes back to 75.
    dialog.cancel();
    EXPECT_EQ(opt.sound_sample_volume, 75);
    EXPECT_TRUE(opt.sound_samples["drop"]);
    EXPECT_TRUE(opt.music);

    // Without music there is no Apply; Cancel keeps its id 2.
    const SoundSettings plain(opt, false, false);
    // The button list is indexed by button id, so an absent Apply leaves slot 1 empty rather than
    // moving Cancel down to slot 1.
    const auto buttons = plain.buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_FALSE(buttons[1]);
    EXPECT_EQ(buttons[2], std::optional<std::string>("&Cancel"));
    EXPECT_FALSE(plain.showsMusic());
    EXPECT_EQ(soundSampleRows().size(), 21u);
}

}  // namespace
}  // namespace tavro
