/*
 * Checks the cardset config parser three ways: parse_cardset_config on lines that are already
 * split, the helpers that turn raw bytes into UTF-8 lines, and read_cardset_config on real files
 * in a temporary directory. withHeader and withLine build line vectors from a valid six-line
 * template, so each case changes only one line. parse captures stderr around each call, so a test
 * can compare the exact warning text with the returned optional. A rejected config gives an empty
 * result and warning lines. A file that is not a cardset config gives neither, and a missing,
 * empty or oversized file throws CardsetConfigError.
 */
#include <gtest/gtest.h>

#include "app/cardsetparser.h"
#include "app_test_util.h"

namespace tavro {
namespace {

using testing_app::TempDir;

const std::vector<std::string> TAIL = {"id;My Cards", "71 96 8", "16 20 7 7", "back01.gif", "back01.gif;back02.gif"};

// rest is taken by value, so the copy of TAIL is changed and the shared constant is not.
std::vector<std::string> withHeader(const std::string& header, std::vector<std::string> rest = TAIL) {
    rest.insert(rest.begin(), header);
    return rest;
}

// line is 1-based, so withLine(2, ...) replaces the identification. The version-7 header is valid,
// so the replaced line is the only source of the error.
std::vector<std::string> withLine(int line, const std::string& text) {
    auto lines = withHeader("Tavro;7;.png;1;52;7;2001;0;0");
    lines[line - 1] = text;
    return lines;
}

struct Parsed {
    std::optional<CardsetConfig> config;
    std::string err;
};

// Capture must start before the parser runs and be read right after it, or the warning goes to the
// real stderr and p.err stays empty.
Parsed parse(const std::vector<std::string>& lines) {
    testing::internal::CaptureStderr();
    auto c = parse_cardset_config(lines);
    return {std::move(c), testing::internal::GetCapturedStderr()};
}

TEST(CardsetConfigParser, MessageTable) {
    const std::string L1 = "Tavrine: WARNING: cannot parse cardset config: line #1";
    const std::string L3 = "Tavrine: WARNING: cannot parse cardset config: line #3: ";
    struct Case {
        std::vector<std::string> lines;
        std::string message;
    };
    const Case cases[] = {
        {{"Tavro;7", "a", "1 2 3", "1 2 3 4", "b.gif"}, L1 + ": not enough lines in file"},
        {withHeader("Tavro;3;.gif;1"), L1 + ": not enough fields"},
        {withHeader("Tavro;3;.gif;x;52"), L1 + ", field #3: not integer"},
        {withHeader("Tavro;3;.gif;1;5 2"), L1 + ", field #4: not integer"},
        {withHeader("Tavro;4;.gif;1;52"), L1 + ": not enough fields"},
        {withHeader("Tavro;4;.gif;1;52;"), L1 + ", field #5: not integer"},
        {withHeader("Tavro;4;.gif;1;52;3,,7"), L1 + ", field #5: not integer"},
        {withHeader("Tavro;5;.gif;1;52;3"), L1 + ": not enough fields"},
        {withHeader("Tavro;5;.gif;1;52;3;nineteen"), L1 + ", field #6: not integer"},
        {withHeader("Tavro;7;.gif;1;52;3;1990;0"), L1 + ": not enough fields"},
        {withHeader("Tavro;7;.gif;1;52;3;1990;x;0"), L1 + ", field #7: not integer"},
        {withHeader("Tavro;7;.gif;1;52;3;1990;0;maybe"), L1 + ", field #8: not boolean"},
        {withHeader("Tavro;3;png;1;52"), L1 + ": specifies an invalid file extension"},
        {withHeader("Tavro;3;.;1;52"), L1 + ": specifies an invalid file extension"},
        {withLine(2, ""), "Tavrine: WARNING: cannot parse cardset config: line #2: unexpected empty line"},
        {withLine(2, "a;b;c"), "Tavrine: WARNING: cannot parse cardset config: line #2: invalid format"},
        {withLine(2, "abc;"), "Tavrine: WARNING: cannot parse cardset config: line #2: invalid format"},
        {withLine(3, "71 96 8 1"), "Tavrine: WARNING: cannot parse cardset config: line #3: invalid format"},
        {withLine(3, "71 96"), "Tavrine: WARNING: cannot parse cardset config: line #3: invalid format"},
        {withLine(3, "71 96 x"), "Tavrine: WARNING: cannot parse cardset config: line #3: invalid format"},
        // The size of the config is named, not that of the first picture loaded.
        {withLine(3, "0 0 24"), L3 + "invalid card size 0x0 (1 to 16384 pixels each)"},
        {withLine(3, "-71 96 24"), L3 + "invalid card size -71x96 (1 to 16384 pixels each)"},
        {withLine(3, "99999 99999 24"), L3 + "invalid card size 99999x99999 (1 to 16384 pixels each)"},
        {withLine(4, "1 2 3"), "Tavrine: WARNING: cannot parse cardset config: line #4: invalid format"},
        {withLine(4, "1 2 3 99999999999"), "Tavrine: WARNING: cannot parse cardset config: line #4: invalid format"},
        {withLine(5, ""), "Tavrine: WARNING: cannot parse cardset config: line #5: unexpected empty line"},
    };
    // EXPECT_FALSE streams the message so that a config accepted by mistake names the case it came
    // from.
    for (const auto& c : cases) {
        const Parsed p = parse(c.lines);
        EXPECT_FALSE(p.config) << c.message;
        EXPECT_EQ(p.err, c.message + "\n");
    }
}

// An unreadable version, as in "x", falls back to version 1 and still parses without a warning.
// Versions 1 and 2 ignore the later fields and keep the defaults .gif, type 1 and ncards -1.
// Spaces around the fields are trimmed. "3, 7 ,3" gives {3, 7}: duplicate styles are dropped and
// the first-seen order is kept. A year of -5 is accepted, an empty boolean field reads as false,
// "True" reads as true, and fields past those of version 7 are ignored.
TEST(CardsetConfigParser, VersionsDecideWhichHeaderFieldsCount) {
    struct Case {
        std::string header;
        int version;
        std::string ext;
        int type, ncards;
        std::vector<int> styles;
        int year, subtype;
        bool mahjongg3d;
    };
    const Case cases[] = {
        {"Tavro", 1, ".gif", 1, -1, {}, 0, 0, false},
        {"Tavro;x;.png;2;48;1;2000;1;1", 1, ".gif", 1, -1, {}, 0, 0, false},
        {"Tavro;2;.png;2", 2, ".gif", 1, -1, {}, 0, 0, false},
        {"Tavro;3;.png;2;48", 3, ".png", 2, 48, {}, 0, 0, false},
        {"Tavro ; 4 ; .png ; 3 ; 78 ; 3, 7 ,3", 4, ".png", 3, 78, {3, 7}, 0, 0, false},
        {"Tavro;5;.png;1;52;7;1975", 5, ".png", 1, 52, {7}, 1975, 0, false},
        {"Tavro;6;.png;4;42;28;-5", 6, ".png", 4, 42, {28}, -5, 0, false},
        {"Tavro;7;.png;11;16;33;2020;4;", 7, ".png", 11, 16, {33}, 2020, 4, false},
        {"Tavro;7;.png;4;42;28;2020;0;True", 7, ".png", 4, 42, {28}, 2020, 0, true},
        {"Tavro;9;.png;4;42;28;2020;0;0;more;fields", 9, ".png", 4, 42, {28}, 2020, 0, false},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(withHeader(c.header));
        ASSERT_TRUE(p.config) << c.header << ": " << p.err;
        // Every header here is valid, so a parse that succeeds but still warns fails the test.
        EXPECT_EQ(p.err, "");
        const CardsetConfig& cs = *p.config;
        EXPECT_EQ(cs.version, c.version) << c.header;
        EXPECT_EQ(cs.ext, c.ext) << c.header;
        EXPECT_EQ(cs.type, c.type) << c.header;
        EXPECT_EQ(cs.ncards, c.ncards) << c.header;
        EXPECT_EQ(cs.styles, c.styles) << c.header;
        EXPECT_EQ(cs.year, c.year) << c.header;
        EXPECT_EQ(cs.subtype, c.subtype) << c.header;
        EXPECT_EQ(cs.mahjongg3d, c.mahjongg3d) << c.header;
    }
}

TEST(CardsetConfigParser, IdentificationSizesAndBacks) {
    auto lines = withHeader("Tavro;5;.png;1;52;7;1990",
                            {"abc; My Cards ", "71 96 8", "-3 +20 7 7", "back01.gif", "back02.gif;back03.gif",
                             "seventh line", ";;;"});
    const Parsed p = parse(lines);
    ASSERT_TRUE(p.config) << p.err;
    const CardsetConfig& cs = *p.config;
    EXPECT_EQ(cs.ident, "abc; My Cards ");
    EXPECT_EQ(cs.name, "My Cards");
    EXPECT_EQ(cs.CARDW, 71);
    EXPECT_EQ(cs.CARDH, 96);
    EXPECT_EQ(cs.CARDD, 8);
    EXPECT_EQ(cs.CARD_XOFFSET, -3);
    EXPECT_EQ(cs.CARD_YOFFSET, 20);
    EXPECT_EQ(cs.backnames, (std::vector<std::string>{"back01.gif", "back02.gif", "back03.gif"}));
    EXPECT_EQ(cs.backindex, 0);

    // lines[1] is the identification. A line with no semicolon becomes the name in full.
    lines[1] = "Only A Name";
    lines[4] = "b.gif";
    lines[5] = "a.gif; b.gif ;b.gif";
    const Parsed q = parse(lines);
    EXPECT_EQ(q.config->name, "Only A Name");
    EXPECT_EQ(q.config->backindex, 1);
    EXPECT_EQ(q.config->backnames.size(), 3u);

    // An empty back list still gives one empty entry. b.gif is not in it, so it is put in front:
    // {"b.gif", ""}, index 0.
    lines[5] = "";
    const Parsed r = parse(lines);
    EXPECT_EQ(r.config->backnames, (std::vector<std::string>{"b.gif", ""}));
    EXPECT_EQ(r.config->backindex, 0);
}

// Valid UTF-8 passes through as it is, and a leading byte-order mark is dropped. Any other text is
// read as Latin-1, one byte to one character, so 0xE9 becomes C3 A9.
TEST(CardsetConfigText, Utf8OrLatin1) {
    EXPECT_EQ(cardsetConfigText("Caf\xC3\xA9"), "Caf\xC3\xA9");
    EXPECT_EQ(cardsetConfigText("\xEF\xBB\xBFTavro"), "Tavro");
    EXPECT_EQ(cardsetConfigText("Caf\xE9"), "Caf\xC3\xA9");
    // Overlong and surrogate forms are no UTF-8.
    EXPECT_EQ(cardsetConfigText("\xC0\xAF"), "\xC3\x80\xC2\xAF");
    EXPECT_EQ(cardsetConfigText("\xED\xA0\x80"), "\xC3\xAD\xC2\xA0\xC2\x80");
    // \r\n, a lone \r and \n each end a line. Spaces around a line are trimmed and empty lines are
    // kept, so line numbers in warnings stay right.
    EXPECT_EQ(cardsetConfigLines("a\r\n b \rc\n\nd"), (std::vector<std::string>{"a", "b", "c", "", "d"}));
}

// A Latin-1 name comes back as UTF-8. dir is the folder passed in, and index stays -1 because
// nothing has registered the set yet.
TEST(CardsetConfigReader, ReadsFilesAndReportsBrokenOnes) {
    TempDir tmp;
    const std::string good = tmp.write("cardset-a/config.txt",
                                       "Tavro;3;.png;1;52\nid;Caf\xE9 Cards\n71 96 8\n16 20 7 7\nb.png\nb.png\n");
    const auto cs = read_cardset_config(tmp.path("cardset-a"), good);
    ASSERT_TRUE(cs);
    EXPECT_EQ(cs->name, "Caf\xC3\xA9 Cards");
    EXPECT_EQ(cs->dir, tmp.path("cardset-a"));
    EXPECT_EQ(cs->index, -1);
    EXPECT_EQ(cs->CARDW, 71);

    testing::internal::CaptureStderr();
    // A file that is not a cardset config at all is turned down with no warning.
    EXPECT_FALSE(read_cardset_config("d", tmp.write("other.txt", "Something else\n")));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    const std::string broken = tmp.write("broken.txt", "Tavro;3;png;1;52\na\n1 2 3\n1 2 3 4\nb\nb\n");
    testing::internal::CaptureStderr();
    // A rejected config gives the parser's warning first and then a second line naming the file.
    EXPECT_FALSE(read_cardset_config("d", broken));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Tavrine: WARNING: cannot parse cardset config: line #1: specifies an invalid file extension\n"
              "Tavrine: WARNING: invalid cardset: " + broken + "\n");

    // A file that cannot be read, an empty file, and one byte over MAX_CARDSET_CONFIG_SIZE each
    // throw instead of returning an empty result.
    EXPECT_THROW(read_cardset_config("d", tmp.path("missing.txt")), CardsetConfigError);
    EXPECT_THROW(read_cardset_config("d", tmp.write("empty.txt", "")), CardsetConfigError);
    EXPECT_THROW(read_cardset_config("d", tmp.write("huge.txt", std::string(MAX_CARDSET_CONFIG_SIZE + 1, 'x'))),
                 CardsetConfigError);
}

}  // namespace
}  // namespace tavro
