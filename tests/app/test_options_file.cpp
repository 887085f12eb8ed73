/*
 * Tests how options are read from and written to the INI-style options file. IniDocument is
 * checked on its own for value forms, quoting, comments kept in order, and errors that name their
 * line. OptionsFile is then checked loading text over Options defaults: a refused value keeps its
 * default with one warning, some unknown keys survive a render, a damaged file is kept aside and a
 * new one written, and an unreadable one is left as it is. The Options tests cover platform and
 * touch defaults, copies, and taking over an old options.dat map so that the next load of the new
 * file reads back the same values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "app/inifile.h"
#include "app/options_file.h"
#include "engine/core/value.h"
#include "engine/host/resampling.h"
#include "shell_test_util.h"

namespace tavro {
namespace test_options_file {
namespace {

namespace fs = std::filesystem;
using testing_support::readText;
using testing_support::SettingsGuard;
using testing_support::TempDir;
using testing_support::writeText;

// Every stored field of the options, as a save would write them.
std::string rendered(Options opt) {
    // Loads from a path that does not exist, so the file object holds nothing read from disk, then
    // renders opt alone; two Options can then be compared as text.
    TempDir dir;
    OptionsFile file;
    Options scratch;
    file.load(scratch, dir / "none.cfg");
    return file.render(opt);
}

// Holds the loaded options, the OptionsFile that read them (needed later for render and save) and
// all warnings written during the load.
struct Loaded {
    Options opt;
    OptionsFile file;
    std::string errors;
};

// Loads the text as an options file over the built-in defaults and setDefaults.
Loaded loadText(const TempDir& dir, const std::string& text) {
    // Defaults without screen information come first, so the file's values are laid over them and
    // refused values fall back to these.
    Loaded l;
    l.opt.setDefaults(std::nullopt);
    writeText(dir / "options.cfg", text);
    std::ostringstream err;
    l.file.load(l.opt, dir / "options.cfg", err);
    l.errors = err.str();
    return l;
}

// Each line is parsed inside a section [s]: a trailing comma makes a list, a lone comma an empty
// list, quotes keep commas and "#" as text, triple quotes allow both quote kinds inside, an
// unquoted "#" starts a remark, and only the first "=" splits key from value.
TEST(IniDocument, ValueForms) {
    struct Case {
        const char* line;
        IniValue value;
    };
    const Case cases[] = {
        {"k = 5", IniValue::single("5")},
        {"k = 5,", IniValue::list({"5"})},
        {"k = ,", IniValue::list({})},
        {"k = 1, 2, 3", IniValue::list({"1", "2", "3"})},
        {"k = 1, 2,", IniValue::list({"1", "2"})},
        {"k =", IniValue::single("")},
        {"k = \"\"", IniValue::single("")},
        {"k = \"a, b\"", IniValue::single("a, b")},
        {"k = 'say \"hi\"'", IniValue::single("say \"hi\"")},
        {"k = \'\'\'it\'s \"x\"\'\'\'", IniValue::single("it's \"x\"")},
        {"k = \"\"\"it's \"x\" too\"\"\"", IniValue::single("it's \"x\" too")},
        {"k = Mid Winter's Eve (8x8), \"\"", IniValue::list({"Mid Winter's Eve (8x8)", ""})},
        {"k = value # a remark", IniValue::single("value")},
        {"k = \" padded \"", IniValue::single(" padded ")},
        {"k = a = b", IniValue::single("a = b")},
    };
    for (const auto& c : cases) {
        const auto doc = IniDocument::parse(std::string("[s]\n") + c.line + "\n");
        const IniEntry* e = doc.section("s")->find("k");
        ASSERT_NE(e, nullptr) << c.line;
        EXPECT_EQ(e->value, c.value) << c.line;
        // What is written reads back the same.
        const auto again = IniDocument::parse(doc.write());
        EXPECT_EQ(again.section("s")->find("k")->value, c.value) << doc.write();
    }
}

TEST(IniDocument, RejectsMalformedLines) {
    // Rejected in turn: a line with no "=", an unclosed quote, empty list items, text after a
    // closing quote, an unclosed header, a repeated section, a repeated key, a nested header, a
    // missing key, and bytes that are not valid UTF-8.
    const char* bad[] = {
        "[s]\njust words\n",       "[s]\nk = \"open\n",         "[s]\nk = a,,b\n",
        "[s]\nk = , ,\n",          "[s]\nk = \"a\" b\n",        "[s\nk = 1\n",
        "[s]\n[s]\n",              "[s]\nk = 1\nk = 2\n",       "[[nested]]\n",
        "[s]\n= 1\n",              "[s]\nk = \xff\xfe\n",       "[s]\nk = \xc0\xaf\n",
    };
    for (const std::string text : bad) EXPECT_THROW(IniDocument::parse(text), IniSyntaxError) << text;
    // The explicit length keeps the embedded NUL and what follows it in the string, which a plain
    // literal would cut short.
    EXPECT_THROW(IniDocument::parse(std::string("[s]\nk = a\0b\n", 13)), IniSyntaxError);
}

// A byte that spoils the whole file is reported on the line it is on.
TEST(IniDocument, BadBytesAreReportedOnTheirLine) {
    using namespace std::string_literals;
    // Lines are counted from 1; a leading byte-order mark and "\r\n" endings do not shift the
    // count, and a multi-byte character cut off at the end of a line is reported on that line.
    const struct {
        std::string text;
        int line;
        std::string message;
    } cases[] = {
        {"[s]\nk = 1\n# note\nj = a\0b\n"s, 4, "NUL byte in file"},
        {"\xEF\xBB\xBF[s]\r\nk = 1\r\n\0\r\n"s, 3, "NUL byte in file"},
        {"\0[s]\n"s, 1, "NUL byte in file"},
        {"[s]\nk = 1\nj = \xff\xfe\n"s, 3, "file is not valid UTF-8"},
        {"[s]\nk = \xc3\n"s, 2, "file is not valid UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            IniDocument::parse(c.text);
            ADD_FAILURE() << "no error";
        } catch (const IniSyntaxError& e) {
            EXPECT_EQ(e.line, c.line);
            EXPECT_EQ(std::string(e.what()), "line " + std::to_string(c.line) + ": " + c.message);
        }
    }
    // What the player reads when the program starts.
    TempDir dir;
    // At load time the syntax error's own text appears inside the "is damaged" warning.
    const auto l = loadText(dir, "[general]\nplayer = Ann\nconfirm = Fa\0se\n"s);
    EXPECT_NE(l.errors.find("is damaged (line 3: NUL byte in file)"), std::string::npos) << l.errors;
}

TEST(IniDocument, KeepsCommentsAndOrder) {
    const std::string text =
        "# -*- coding: utf-8 -*-\n"
        "[general]\n"
        "# who plays\n"
        "player = Ann # the name\n"
        "\n"
        "[other] # kept\n"
        "x = 1\n"
        "# at the end\n";
    // Comments, blank lines and the remark after a header or value are written back byte for byte
    // and in their places.
    const auto doc = IniDocument::parse(text);
    EXPECT_EQ(doc.write(), text);
}

TEST(IniQuoting, TextsReadBackUnchanged) {
    const std::string texts[] = {"",       "plain",     "a, b",  "it's",   "say \"hi\"", "both ' and \"",
                                 " lead",  "trail ",    "#hash", "x # y",  "None",       "Grün",
                                 "\"",     "'",         "a'\"",  "'\"b"};
    // Each text is tried alone and as the first item of a two-item list, so formatIniValue must
    // quote it in a way that parses back in both settings.
    for (const auto& t : texts) {
        for (const bool as_list : {false, true}) {
            const IniValue v = as_list ? IniValue::list({t, "z"}) : IniValue::single(t);
            const std::string line = "[s]\nk = " + formatIniValue(v) + "\n";
            const auto doc = IniDocument::parse(line);
            EXPECT_EQ(doc.section("s")->find("k")->value, v) << line;
        }
    }
    // Keys that need quotes too (card-set identifiers are free text).
    IniDocument doc;
    // A key holding "=" and "#" is written quoted, so it reads back as a key rather than being
    // split at the "=" or cut at the remark.
    doc.ensureSection("offsets").set("a = b # c", IniValue::list({"1", "2"}));
    EXPECT_EQ(IniDocument::parse(doc.write()).section("offsets")->entries.at(0).key, "a = b # c");
}

TEST(OptionsFile, RoundTripOfEveryTable) {
    TempDir dir;
    Options opt;
    // Both sides get the same screen information, so the defaults that depend on the screen match
    // and only the set fields differ.
    opt.setDefaults(ScreenInfo{1280, 1024, 24});
    // Apostrophe, comma, double quotes and "#" in one name exercise the quoting of a plain text
    // value.
    opt.player = "O'Neil, \"Bob\" #1";
    opt.confirm = false;
    opt.animations = 5;
    opt.tabletile_name = std::nullopt;
    opt.recent_gameid = {7};
    opt.favorite_gameid = {};
    opt.table_zoom = {1.5, 0.25, 0.125};
    opt.toolbar_vars["pause"] = false;
    opt.statusbar_vars["help"] = false;
    opt.sound_samples["gamewon"] = true;
    opt.fonts["sans"] = Font{"DejaVu Sans, Book", -14, {"bold", "italic"}};
    opt.colors["table"] = "#123456";
    opt.timeouts["hint"] = 2.5;
    opt.cardset[3][0] = {"Vienna 2K", "back 2"};
    opt.scale_x = 0.3333333333333333;
    opt.resampling = 4;
    opt.games_geometry[42] = {800, 600};
    opt.game_geometry = {1024, 768};
    opt.offsets["cardset-a b"] = {20, 25};
    opt.solver_presets = {"none", "hello-world"};
    opt.language = "de";
    opt.mouse_button1 = 3;

    OptionsFile file;
    Options scratch;
    // Loading from the path that does not exist yet tells the file object where save should write.
    file.load(scratch, dir / "options.cfg");
    ASSERT_TRUE(file.save(opt));
    EXPECT_EQ(readText(dir / "options.cfg").rfind("# -*- coding: utf-8 -*-\n", 0), 0u);

    Loaded back;
    back.opt.setDefaults(ScreenInfo{1280, 1024, 24});
    back.file.load(back.opt, dir / "options.cfg");
    // The whole renderings are compared first, then the fields whose text forms are easiest to
    // lose: an absent text, a font with a negative size and several style words, exact fractions.
    EXPECT_EQ(rendered(back.opt), rendered(opt));
    EXPECT_EQ(back.opt.player, opt.player);
    EXPECT_FALSE(back.opt.tabletile_name.has_value());
    EXPECT_EQ(back.opt.fonts["sans"], opt.fonts["sans"]);
    EXPECT_EQ(back.opt.table_zoom, opt.table_zoom);
    EXPECT_EQ(back.opt.scale_x, opt.scale_x);
    EXPECT_EQ(back.opt.offsets["cardset-a b"], (Point{20, 25}));
}

TEST(OptionsFile, ListsNeedTheirComma) {
    TempDir dir;
    // "5" without a comma is a single value, not a list, so recent_gameid keeps its empty default;
    // "5," is a list of one.
    auto one = loadText(dir, "[general]\nrecent_gameid = 5\nfavorite_gameid = 5,\n");
    EXPECT_TRUE(one.opt.recent_gameid.empty());
    EXPECT_EQ(one.opt.favorite_gameid, std::vector<int>{5});
    // One item that is not a whole number makes the whole list refused, not just that item.
    auto empty = loadText(dir, "[general]\nrecent_gameid = ,\nfavorite_gameid = 3, x,\n");
    EXPECT_TRUE(empty.opt.recent_gameid.empty());
    EXPECT_TRUE(empty.opt.favorite_gameid.empty());  // not all whole numbers: the default stays
    // A text holding an unquoted comma is a list, and so not a text.
    auto player = loadText(dir, "[general]\nplayer = Ann, Bob\n");
    EXPECT_EQ(player.opt.player, Options().player);
}

TEST(OptionsFile, BadValuesKeepTheirDefaultsWithOneWarningEach) {
    TempDir dir;
    // Refused here: animations 9 (above 5), num_recent_games 5 (below 10), "maybe", a geometry of
    // three items, hint 12 and resampling 11. Accepted: "oN" and "YES" in any case, "0" for false,
    // toolbar 4, demo at its lower bound 0.2, and scale_y 2.
    auto l = loadText(dir,
                      "[general]\nanimations = 9\nnum_recent_games = 5\nconfirm = maybe\nsound = oN\n"
                      "autodrop = YES\nshuffle = 0\ntoolbar = 4\ngame_geometry = 1, 2, 3\n"
                      "[timeouts]\nhint = 12\ndemo = 0.2\n[cardsets]\nresampling = 11\nscale_y = 2\n");
    // The player learns which setting was not taken, once.
    const char* bad[] = {"general: animations: 9 is out of range (from 0 to 5)",
                         "general: num_recent_games: 5 is out of range (from 10 to 100)",
                         "general: confirm: invalid boolean 'maybe'",
                         "general: game_geometry: a list of 2 items was expected",
                         "timeouts: hint: 12.0 is out of range (from 0.2 to 9.9)",
                         "cardsets: resampling: 11 is out of range (from 0 to 10)"};
    for (const char* b : bad)
        EXPECT_NE(l.errors.find(std::string("load option error: ") + b + "; the default is used\n"), std::string::npos)
            << b << "\n" << l.errors;
    // One newline per expected warning shows that the accepted values caused no message.
    EXPECT_EQ(std::count(l.errors.begin(), l.errors.end(), '\n'), std::size(bad)) << l.errors;
    EXPECT_EQ(l.opt.animations, 3);
    EXPECT_EQ(l.opt.num_recent_games, 15);
    EXPECT_TRUE(l.opt.confirm);
    EXPECT_TRUE(l.opt.sound);
    EXPECT_TRUE(l.opt.autodrop);
    EXPECT_FALSE(l.opt.shuffle);
    EXPECT_EQ(l.opt.toolbar, 4);
    EXPECT_EQ(l.opt.game_geometry, (Size{0, 0}));
    // The refused hint falls back to its default of 1.0.
    EXPECT_EQ(l.opt.timeout("hint"), 1.0);
    EXPECT_EQ(l.opt.timeout("demo"), 0.2);
    EXPECT_EQ(l.opt.resampling, Options().resampling);
    EXPECT_EQ(l.opt.scale_y, 2.0);
    // The defaults are what is written back.
    const auto doc = IniDocument::parse(l.file.render(l.opt));
    EXPECT_EQ(doc.section("general")->find("animations")->value, IniValue::single("3"));
    EXPECT_EQ(doc.section("general")->find("confirm")->value, IniValue::single("True"));
    EXPECT_EQ(doc.section("timeouts")->find("hint")->value, IniValue::single("1.0"));
}

TEST(OptionsFile, UnknownKeysSurviveOnlyWhereKept) {
    TempDir dir;
    // Unknown entries: future_switch in general, sparkle among the colours, huge among the fonts,
    // cardset key 13, an offset, a games geometry entry and a whole section no code reads.
    auto l = loadText(dir,
                      "# my notes\n[general]\nfuture_switch = on\n[colors]\nsparkle = \"#fff\"\ntable = \"#000000\"\n"
                      "[fonts]\nhuge = \"x\", 40\n[cardsets]\n11 = \"A\", \"\"\n13 = \"B\", \"\"\n"
                      "[offsets]\nsome-set = 1, 2\n[games_geometry]\n5 = 10, 20\n[plugin_section]\nz = 1\n");
    EXPECT_EQ(l.opt.colors["table"], "#000000");
    // Key 13 is not taken into the cardsets, though its line is still rendered.
    EXPECT_EQ(l.opt.cardset.count(13), 0u);
    const auto doc = IniDocument::parse(l.file.render(l.opt));
    EXPECT_NE(doc.section("general")->find("future_switch"), nullptr);
    // An unknown colour is dropped on render, while the other unknown entries checked below are
    // written back.
    EXPECT_EQ(doc.section("colors")->find("sparkle"), nullptr);
    EXPECT_NE(doc.section("fonts")->find("huge"), nullptr);
    EXPECT_NE(doc.section("cardsets")->find("11"), nullptr);
    EXPECT_NE(doc.section("cardsets")->find("13"), nullptr);
    EXPECT_NE(doc.section("offsets")->find("some-set"), nullptr);
    EXPECT_NE(doc.section("plugin_section"), nullptr);
    EXPECT_EQ(doc.section("games_geometry")->find("5")->value, IniValue::list({"10", "20"}));
    // A comment above the first section stays at the head of the rendered text.
    EXPECT_EQ(l.file.render(l.opt).rfind("# my notes\n", 0), 0u);
}

// One bad line made every later change of the options go unsaved, run
// after run: the damaged file is kept aside and a new one written.
TEST(OptionsFile, DamagedFileIsKeptAsideAndWrittenAnew) {
    // Each text spoils the whole file in a different way, so none of its settings are taken.
    const std::string damaged[] = {
        "[general]\nplayer = \"Ann\n",                             // cut short inside a quote
        "[general]\nplayer = Ann\n[general]\nanimations = 1\n",    // a section twice
        "[fonts]\nsans = helvetica, , bold\n",                     // an empty font item
        std::string("[general]\nplayer = A\0nn\n", 24),           // a NUL byte
        "[general]\nplayer = Ann\nthis line is broken\n",
    };
    for (const auto& broken : damaged) {
        SCOPED_TRACE(broken);
        TempDir dir;
        // An older kept copy already holds the ".broken" name, so the new copy goes to ".broken.1"
        // and the older one is not touched.
        writeText(dir / "options.cfg.broken", "an earlier one");
        auto l = loadText(dir, broken);
        EXPECT_NE(l.errors.find("is damaged"), std::string::npos) << l.errors;
        ASSERT_TRUE(l.file.failure());
        // failure records where the damaged text was kept, and that copy holds it unchanged.
        EXPECT_EQ(l.file.failure()->kept_as, std::optional<std::string>(dir / "options.cfg.broken.1"));
        EXPECT_EQ(readText(dir / "options.cfg.broken.1"), broken);
        EXPECT_EQ(readText(dir / "options.cfg.broken"), "an earlier one");
        EXPECT_EQ(l.opt.player, Options().player);
        l.opt.player = "Changed";
        // Save succeeds after the damage, so later changes are written; loading the new file gives
        // back "Changed".
        EXPECT_TRUE(l.file.save(l.opt));
        EXPECT_EQ(loadText(dir, readText(dir / "options.cfg")).opt.player, "Changed");
    }
}

// A file whose "[general]" line is lost has its general settings above
// every section: they are used, said once, and saved under the header
// again, opening comments first. A text without any section reads the same.
TEST(OptionsFile, SettingsAboveTheFirstSectionAreTheGeneralOnes) {
    // One text has a comment and a later section, the other has no section at all; both are
    // expected to load the same settings.
    const std::string cases[] = {
        "# -*- coding: utf-8 -*-\nsplashscreen = False\nplayer = Ann\nfuture_switch = on\n[colors]\ntable = \"#000000\"\n",
        "splashscreen = False\nplayer = Ann\nfuture_switch = on\n",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        TempDir dir;
        auto l = loadText(dir, text);
        EXPECT_FALSE(l.opt.splashscreen);
        EXPECT_EQ(l.opt.player, "Ann");
        // The message names the file's path and appears even though the settings are taken.
        EXPECT_NE(l.errors.find("options file " + (dir / "options.cfg") +
                                " has no [general] line: the settings above its first section are read as "
                                "general settings"),
                  std::string::npos)
            << l.errors;
        // A missing header is not a failure, so save is allowed and writes the settings under a
        // [general] header.
        EXPECT_FALSE(l.file.failure());
        EXPECT_TRUE(l.file.save(l.opt));
        const std::string saved = readText(dir / "options.cfg");
        const auto doc = IniDocument::parse(saved);
        ASSERT_NE(doc.section("general"), nullptr) << saved;
        // No unnamed section is left in the saved file.
        EXPECT_EQ(doc.section(""), nullptr) << saved;
        EXPECT_EQ(doc.section("general")->find("splashscreen")->value, IniValue::single("False")) << saved;
        EXPECT_NE(doc.section("general")->find("future_switch"), nullptr) << saved;
        if (text.starts_with("#")) {
            EXPECT_EQ(saved.rfind("# -*- coding: utf-8 -*-\n[general]\n", 0), 0u) << saved;
        }
        // The next start reads them without a word.
        auto again = loadText(dir, saved);
        EXPECT_FALSE(again.opt.splashscreen);
        EXPECT_EQ(again.opt.player, "Ann");
        EXPECT_EQ(again.errors, "");
    }
}

// A file that cannot be read at all may be sound: it stays, and is not overwritten.
TEST(OptionsFile, UnreadableFileIsLeftAlone) {
    TempDir dir;
    // A directory stands where the file should be, so it cannot be read as a file.
    fs::create_directories(dir.path / "options.cfg" / "x");
    Options opt;
    OptionsFile file;
    std::ostringstream err;
    file.load(opt, dir / "options.cfg", err);
    EXPECT_NE(err.str().find("cannot be read, it is left unchanged"), std::string::npos) << err.str();
    ASSERT_TRUE(file.failure());
    // Nothing is kept aside, save returns false, and the directory is still there afterwards.
    EXPECT_FALSE(file.failure()->kept_as);
    EXPECT_FALSE(file.save(opt));
    EXPECT_TRUE(fs::is_directory(dir.path / "options.cfg" / "x"));
}

// The touch table's zoom is three numbers: what more a file holds is
// dropped, and each number is held to what the table can show.
TEST(OptionsFile, TableZoomIsThreeNumbersWithinTheirBounds) {
    // 1.5 followed by 5000 copies of 0.5 makes 5001 values, of which 5001 minus 3 = 4998 are
    // beyond the third.
    std::string many = "1.5";
    for (int i = 0; i < 5000; ++i) many += ", 0.5";
    struct Case {
        std::string value;
        std::vector<double> zoom;
        std::string warning;  // part of the one warning, or empty for none
    };
    // The first number is held to 1.0 through 2.2 and the other two to 0.0 through 1.0. A list of
    // one fills the missing numbers with 0.0, and a number that cannot be read takes its default
    // without disturbing the others.
    const Case cases[] = {
        {"1.5, 0.25, 0.75", {1.5, 0.25, 0.75}, ""},
        {many, {1.5, 0.5, 0.5}, "4998 values beyond the third are dropped"},
        {"-10000, 0.0, 0.0", {1.0, 0.0, 0.0}, "'-10000' is held to 1.0"},
        {"1e300, -1, 7", {2.2, 0.0, 1.0}, "'1e300' is held to 2.2; '-1' is held to 0.0; '7' is held to 1.0"},
        {"2.0,", {2.0, 0.0, 0.0}, ""},
        {"abc, 0.5, 0.5", {1.0, 0.5, 0.5}, "invalid real 'abc'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.substr(0, 60));
        TempDir dir;
        auto l = loadText(dir, "[general]\ntable_zoom = " + c.value + "\n");
        EXPECT_EQ(l.opt.table_zoom, c.zoom);
        if (c.warning.empty()) {
            EXPECT_EQ(l.errors, "");
        } else {
            EXPECT_NE(l.errors.find("load option error: general: table_zoom: " + c.warning), std::string::npos)
                << l.errors;
            // However many numbers are dropped or held, the warning is a single line, with its
            // parts joined by semicolons.
            EXPECT_EQ(std::count(l.errors.begin(), l.errors.end(), '\n'), 1) << l.errors;
        }
        ASSERT_TRUE(l.file.save(l.opt));
        const std::string text = readText(dir / "options.cfg");
        // Only three numbers are written back, so the saved file stays small.
        EXPECT_LT(text.size(), 4000u);
        const auto back = loadText(dir, text);
        EXPECT_EQ(back.opt.table_zoom, c.zoom);
        // The values after holding are within bounds, so reading them back gives no warning.
        EXPECT_EQ(back.errors, "");
    }
}

TEST(OptionsFile, MissingFileIsCreatedOnSave) {
    TempDir dir;
    Options opt;
    OptionsFile file;
    std::ostringstream err;
    file.load(opt, dir / "options.cfg", err);
    // A missing file is not an error, and a save then creates it.
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(file.save(opt));
    const auto doc = IniDocument::parse(readText(dir / "options.cfg"));
    std::vector<std::string> names;
    for (const auto& s : doc.sections) names.push_back(s.name);
    // A new file gets these sections in this order.
    EXPECT_EQ(names, (std::vector<std::string>{"general", "sound_samples", "fonts", "colors", "timeouts", "cardsets",
                                               "games_geometry", "offsets"}));
    EXPECT_EQ(doc.section("general")->find("last_version")->value, IniValue::list({"3", "2", "0"}));
}

TEST(OptionsFile, NoneAndPresetsAndVisibleItems) {
    TempDir dir;
    auto l = loadText(dir,
                      "[general]\ntabletile_name = None\nsolver_presets = abra-kadabra, blue-yonder\n"
                      "visible_buttons = new, undo, quit\nvisible_status = nothing-known,\n");
    EXPECT_FALSE(l.opt.tabletile_name.has_value());
    EXPECT_EQ(l.opt.solver_presets, (std::vector<std::string>{"none", "abra-kadabra", "blue-yonder"}));
    EXPECT_FALSE(l.opt.toolbar_vars["pause"]);
    EXPECT_TRUE(l.opt.toolbar_vars["undo"]);
    for (const auto& [name, shown] : l.opt.statusbar_vars) EXPECT_FALSE(shown) << name;
    const auto doc = IniDocument::parse(l.file.render(l.opt));
    EXPECT_EQ(doc.section("general")->find("tabletile_name")->value, IniValue::single("None"));
    EXPECT_EQ(doc.section("general")->find("solver_presets")->value, IniValue::list({"abra-kadabra", "blue-yonder"}));
    EXPECT_EQ(doc.section("general")->find("visible_buttons")->value, IniValue::list({"new", "undo", "quit"}));
    EXPECT_EQ(doc.section("general")->find("visible_status")->value, IniValue::list({}));
    EXPECT_EQ(l.opt.solver_presets.front(), "none");  // the live list keeps it
}

TEST(OptionsFile, MouseButtonsAndUncheckedKeys) {
    TempDir dir;
    // A mouse_button1 of 0 is taken as it is, yet the binding built from it reads "<1>". The free
    // function reflects the mouse_button3 of 1 loaded from the file.
    auto zero = loadText(dir, "[general]\nmouse_button1 = 0\nmouse_button3 = 1\n");
    EXPECT_EQ(zero.opt.mouse_button1, 0);
    EXPECT_EQ(zero.opt.calcCustomMouseButtonsBinding("<{mouse_button1}>"), "<1>");
    EXPECT_EQ(calcCustomMouseButtonsBinding("<Control-{mouse_button3}>"), "<Control-1>");

    // "left" is not a number, so mouse_button1 keeps 1 with a warning; fontscale is taken as free
    // text without a check.
    auto word = loadText(dir, "[general]\nmouse_button1 = left\nfontscale = small\n");
    EXPECT_EQ(word.opt.mouse_button1, 1);
    EXPECT_EQ(word.opt.fontscale, "small");
    EXPECT_NE(word.errors.find("load option error: general: mouse_button1"), std::string::npos) << word.errors;
    // Puts the custom mouse buttons back to 1, 2 and 3 after the loads above changed them.
    setCustomMouseButtons(1, 2, 3);
}

TEST(OptionsFile, BadTableEntriesAreSkippedWithAMessage) {
    TempDir dir;
    // Refused entries: "seven" is not a number, "8" has only one item, "x" is not a number, and
    // "big" is not a font size. A font with a style word is accepted.
    auto l = loadText(dir,
                      "[games_geometry]\n7 = 100, 200\nseven = 1, 2\n8 = 1,\n[offsets]\ngood = 3, 4\nbad = x, 4\n"
                      "[fonts]\nsans = helvetica, big\nfixed = mono, 9, bold\n");
    EXPECT_EQ(l.opt.games_geometry.size(), 1u);
    EXPECT_EQ(l.opt.games_geometry[7], (Size{100, 200}));
    EXPECT_EQ(l.opt.offsets.size(), 1u);
    EXPECT_EQ(l.opt.fonts["fixed"], (Font{"mono", 9, {"bold"}}));
    Options defaults;
    defaults.setDefaults(std::nullopt);
    EXPECT_EQ(l.opt.fonts["sans"], defaults.fonts["sans"]);
    EXPECT_NE(l.errors.find("games_geometry: seven"), std::string::npos);
    EXPECT_NE(l.errors.find("games_geometry: 8"), std::string::npos);
    EXPECT_NE(l.errors.find("offsets: bad"), std::string::npos);
    EXPECT_NE(l.errors.find("fonts: sans"), std::string::npos);
}

TEST(OptionsFile, CardsetKeys) {
    TempDir dir;
    // A key is a number or two numbers joined by "_": "0" fills [0][0], "1_1" fills [1][1] and
    // "11_4" fills [11][4].
    auto l = loadText(dir, "[cardsets]\n0 = Zeta, \"\"\n1_1 = Jokers, Red\n11_4 = Puzzle, \"\"\n2 = only-one,\n");
    EXPECT_EQ(l.opt.cardset[0][0], (CardsetChoice{"Zeta", ""}));
    EXPECT_EQ(l.opt.cardset[1][1], (CardsetChoice{"Jokers", "Red"}));
    EXPECT_EQ(l.opt.cardset[11][4], (CardsetChoice{"Puzzle", ""}));
    EXPECT_EQ(l.opt.cardset[2][0].first, "Zizadare");  // a list of one is not a pair
    // Only index 4 was given for [11], and the defaults provide no index 0.
    EXPECT_EQ(l.opt.cardset[11].count(0), 0u);
}

TEST(OptionsFile, RealsInShortestForm) {
    // Whole numbers keep ".0" and large ones use an exponent, so each reads back as a real.
    EXPECT_EQ(formatReal(1.0), "1.0");
    EXPECT_EQ(formatReal(0.2), "0.2");
    EXPECT_EQ(formatReal(-3.0), "-3.0");
    EXPECT_EQ(formatReal(1e16), "1e+16");
}

TEST(Options, DefaultsByPlatform) {
    // The guard covers the settings; USE_IMAGE_LIBRARY is saved and put back by hand.
    SettingsGuard guard;
    const bool saved_lib = USE_IMAGE_LIBRARY;
    USE_IMAGE_LIBRARY = false;
    settings().WIN_SYSTEM = "x11";
    // On x11 without the image library and with no screen information: no table tile, "2000"
    // cardsets, the "clam" theme, and a pixel-sized helvetica.
    Options bare;
    bare.setDefaults(std::nullopt);
    EXPECT_FALSE(bare.tabletile_name.has_value());
    EXPECT_EQ(bare.cardset[1][0].first, "2000");
    EXPECT_EQ(bare.cardset[0][0].first, "2000");
    EXPECT_EQ(bare.tile_theme, "clam");
    EXPECT_EQ(bare.fonts["sans"], (Font{"helvetica", -12, {}}));
    EXPECT_EQ(bare.cardset[11].count(0), 0u);
    EXPECT_EQ(bare.cardset[11][10].first, "Players Trumps (10x10)");

    Options big;
    // A 1920 by 1080 screen brings a table tile and a different cardset for [1][1].
    big.setDefaults(ScreenInfo{1920, 1080, 24});
    EXPECT_EQ(big.tabletile_name, std::optional<std::string>("Felt Green"));
    EXPECT_EQ(big.cardset[1][1].first, "Standard");

    USE_IMAGE_LIBRARY = true;
    Options lib;
    lib.setDefaults(ScreenInfo{640, 480, 24});
    EXPECT_EQ(lib.cardset[1][0].first, "Neo");
    EXPECT_EQ(lib.cardset[4][0].first, "Uni Mahjongg");
    USE_IMAGE_LIBRARY = saved_lib;

    settings().WIN_SYSTEM = "win32";
    Options w2k;
    // On win32 the second argument chooses the theme: 5.0 gives "winnative", 5.1 gives "xpnative",
    // while the default theme stays "winnative".
    w2k.setDefaults(std::nullopt, 5.0);
    EXPECT_EQ(w2k.tile_theme, "winnative");
    Options xp;
    xp.setDefaults(std::nullopt, 5.1);
    EXPECT_EQ(xp.tile_theme, "xpnative");
    EXPECT_EQ(xp.default_tile_theme, "winnative");
    EXPECT_EQ(xp.fonts["fixed"], (Font{"courier new", 10, {}}));
}

TEST(Options, TouchDefaults) {
    SettingsGuard guard;
    // Touch gestures are set before the Options are built, and the constructor alone sets these
    // defaults, without setDefaults.
    settings().CAPS.touch_gestures = true;
    const Options touch;
    EXPECT_EQ(touch.mahjongg_create_solvable, 1);
    EXPECT_EQ(touch.mouse_type, "point-n-click");
    EXPECT_FALSE(touch.win_animation);
    EXPECT_EQ(touch.favorite_gameid.size(), 21u);
    settings().CAPS.touch_gestures = false;
    EXPECT_TRUE(Options().favorite_gameid.empty());
}

TEST(Options, CopyIsAnIndependentSnapshot) {
    Options live;
    // The live options lose the "shuffle" entry, and copy brings it back as shown.
    live.toolbar_vars.erase("shuffle");
    const Options snap = live.copy();
    EXPECT_TRUE(snap.toolbar_vars.at("shuffle"));  // repaired
    live.sound_samples["drop"] = false;
    live.recent_gameid.push_back(9);
    // Changes to the live maps, list and the font reached through "->" must not reach the
    // snapshot.
    live.fonts["sans"]->family = "other";
    EXPECT_TRUE(snap.sound_samples.at("drop"));
    EXPECT_TRUE(snap.recent_gameid.empty());
    EXPECT_EQ(snap.fonts.at("sans")->family, "times");
}

TEST(Options, LegacyFileIsTakenOver) {
    Options opt;
    // A mix of values the new file would accept and values it refuses, given as old-file types
    // such as null, false and plain numbers.
    const Value legacy = Value::map({
        {"player", "Old Timer"},
        {"animations", 4},
        {"mahjongg_create_solvable", false},
        {"tabletile_name", nullptr},
        {"confirm", "not a boolean"},
        {"recent_gameid", Value::list({3, 4})},
        {"toolbar_vars", Value::map({{"new", false}})},
        // What the options file refuses is not taken over from the old file either.
        {"toolbar", 9},
        {"colors", Value::map({{"text", "#zzzzzz"}, {"table", "#000000"}})},
        {"timeouts", Value::map({{"hint", 100.0}})},
    });
    std::ostringstream err;
    applyLegacyOptions(opt, legacy, err);
    // A file from before the shuffle button lacks it; setConstants adds it back as shown.
    opt.toolbar_vars.erase("shuffle");  // a file from before the shuffle button
    opt.setConstants();
    EXPECT_EQ(opt.player, "Old Timer");
    EXPECT_EQ(opt.animations, 4);
    // A false mahjongg_create_solvable is taken over as 2.
    EXPECT_EQ(opt.mahjongg_create_solvable, 2);
    EXPECT_FALSE(opt.tabletile_name.has_value());
    EXPECT_TRUE(opt.confirm);
    EXPECT_EQ(opt.recent_gameid, (std::vector<int>{3, 4}));
    EXPECT_FALSE(opt.toolbar_vars["new"]);
    EXPECT_TRUE(opt.toolbar_vars["shuffle"]);
    EXPECT_EQ(opt.toolbar, 1);
    EXPECT_EQ(opt.colors["text"], "#ffffff");
    EXPECT_EQ(opt.colors["table"], "#000000");
    EXPECT_EQ(opt.timeout("hint"), 1.0);
    // Each refused old value warns with "options.dat: ", its section and its key.
    for (const char* key : {"general: confirm", "general: toolbar", "colors: text", "timeouts: hint"})
        EXPECT_NE(err.str().find(std::string("options.dat: ") + key + ": "), std::string::npos) << key << err.str();
}

// What is taken over from the old file is what the next start reads back
// from the new one: the same checks, the same "None", the same text forms.
TEST(Options, LegacyValueIsWhatTheNextStartHas) {
    struct Case {
        const char* what;
        Value legacy;
        std::function<bool(const Options&)> has;
        int warnings;
    };
    // Each case pairs an old value with a check that must hold both in the run that takes it over
    // and after reloading, plus the number of old-file warnings expected.
    const Case cases[] = {
        {"a plain text holding None keeps its default", Value::map({{"button_icon_style", "None"}}),
         [](const Options& o) { return o.button_icon_style == "none"; }, 0},
        {"null is no value for a plain text", Value::map({{"player", nullptr}}),
         [](const Options& o) { return o.player == "Unknown"; }, 0},
        {"None clears a text that may be none", Value::map({{"tabletile_name", "None"}}),
         [](const Options& o) { return !o.tabletile_name; }, 0},
        {"a text the new file cannot store is not taken over",
         Value::map({{"player", "'''\"\"\"\n[general]"}}), [](const Options& o) { return o.player == "Unknown"; }, 1},
        {"line breaks and NUL bytes are blanks at once", Value::map({{"player", std::string("Old\nTi\0mer", 10)}}),
         [](const Options& o) { return o.player == "Old Ti mer"; }, 0},
        {"a switch given as a number", Value::map({{"confirm", 0}}), [](const Options& o) { return o.confirm; }, 1},
        {"a colour given as a number", Value::map({{"colors", Value::map({{"text", 7}})}}),
         [](const Options& o) { return o.colors.at("text") == "#ffffff"; }, 1},
        {"a whole number of seconds", Value::map({{"timeouts", Value::map({{"hint", 2}})}}),
         [](const Options& o) { return o.timeout("hint") == 2.0; }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // As at start-up with only the old file: defaults, the old values,
        // then the new file, which does not exist yet.
        Options opt;
        opt.setDefaults(std::nullopt);
        std::ostringstream err;
        applyLegacyOptions(opt, c.legacy, err);
        OptionsFile file;
        // Empty text stands for a new file that does not exist yet, so the old values are left in
        // place.
        file.loadText(opt, "", err);
        opt.setConstants();
        EXPECT_TRUE(c.has(opt)) << "in the run that takes it over";
        const std::string saved = file.render(opt);

        Options next;
        next.setDefaults(std::nullopt);
        OptionsFile again;
        std::ostringstream next_err;
        again.loadText(next, saved, next_err);
        next.setConstants();
        EXPECT_TRUE(c.has(next)) << "at the next start";
        EXPECT_EQ(next_err.str(), "");
        // Rendering the reloaded options gives the saved text again, so the text is stable after
        // one round trip.
        EXPECT_EQ(again.render(next), saved);
        int warnings = 0;
        const std::string e = err.str();
        // Counts each "options.dat: " warning, searching on from just past the previous match.
        for (auto at = e.find("options.dat: "); at != std::string::npos; at = e.find("options.dat: ", at + 1))
            ++warnings;
        EXPECT_EQ(warnings, c.warnings) << e;
    }
}

}  // namespace
}  // namespace test_options_file
}  // namespace tavro
