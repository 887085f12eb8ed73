// Checks the generated data folder: every file the start-up, the card-set
// loader, the sound scan and the interface ask for is there and well formed.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "../support/paths.h"
#include "app/picture.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(testing_support::buildDir()) / "data";

// Reads the whole file as bytes, in binary so line ends are not translated. A missing file gives
// an empty string, which every caller then rejects by its size or content checks.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Size {
    int w = 0, h = 0;
};

// Width and height from a PNG's header, or nothing when the file is no PNG.
std::optional<Size> pngSize(const fs::path& p) {
    // 24 bytes cover the 8-byte PNG signature, the first chunk's length and type, and the width
    // and height. Anything shorter, without the signature, or without IHDR as the chunk type at
    // byte 12 counts as no PNG.
    const std::string d = readFile(p);
    if (d.size() < 24 || d.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || d.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    // Reads four bytes as a big-endian number, the way PNG stores them. Each byte goes through
    // uint8_t first so a char above 127 cannot sign-extend into the upper bits.
    auto be32 = [&](std::size_t at) {
        return static_cast<int>((std::uint8_t(d[at]) << 24) | (std::uint8_t(d[at + 1]) << 16) |
                                (std::uint8_t(d[at + 2]) << 8) | std::uint8_t(d[at + 3]));
    };
    // The width sits at byte 16 and the height at byte 20, right after the IHDR type.
    return Size{be32(16), be32(20)};
}

std::string trim(const std::string& s) {
    // Strips spaces, tabs and line ends at both ends; a string made only of those becomes empty.
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Splits at every separator and trims each piece. The result always has at least one element: ""
// gives one empty piece, and "a;b;" gives "a", "b" and an empty last piece.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (const char c : s) {
        if (c == sep) {
            out.push_back(trim(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(trim(cur));
    return out;
}

// Accepts only a whole-string integer. stoi throws when there are no digits or the value is out of
// range. A partial parse such as "12abc" stops with used at 2, short of the size. Both cases give
// nothing.
std::optional<int> toInt(const std::string& s) {
    if (s.empty())
        return std::nullopt;
    std::size_t used = 0;
    try {
        const int v = std::stoi(s, &used);
        if (used == s.size())
            return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Reads integers separated by whitespace. A single word that is not a whole integer empties the
// whole result, so the callers' count checks fail instead of reading a shorter list.
std::vector<int> ints(const std::string& line) {
    std::istringstream in(line);
    std::vector<int> out;
    for (std::string w; in >> w;) {
        const auto v = toInt(w);
        if (!v)
            return {};
        out.push_back(*v);
    }
    return out;
}

// What the card-set reader takes from config.txt, checked by the file
// format's rules (version 7 header, six lines).
struct Description {
    std::string ext, name;
    // The type selects the row of kTypeFiles. The subtype changes the expected counts only for
    // type 1, where subtype 1 means 54 cards.
    int type = 0, ncards = 0, year = 0, subtype = 0;
    bool mahjongg3d = false;
    // Card width and height in pixels, against which each card picture is checked, followed by the
    // colour depth.
    int w = 0, h = 0, depth = 0;
    std::vector<int> offsets;
    std::vector<std::string> backs;
    // Index into backs of the default back; it stays 0 when that name is not in the list.
    int backindex = 0;
};

// Failures are reported through gtest expectations. On a file with fewer than six lines, or a
// header with fewer than nine fields, it returns a Description with an empty name, and the
// caller's name assertion then stops that set.
Description parseConfig(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string l; std::getline(in, l);)
        lines.push_back(trim(l));
    Description d;
    EXPECT_GE(lines.size(), 6u) << file;
    if (lines.size() < 6)
        return d;
    // rfind at position 0 is a starts-with test.
    EXPECT_EQ(lines[0].rfind("Tavro", 0), 0u) << "format tag: " << file;
    // Nine fields in order: tag, format version, picture extension, type, card count, styles,
    // year, subtype and the 3-D flag.
    const auto head = split(lines[0], ';');
    EXPECT_EQ(head.size(), 9u) << file;
    if (head.size() < 9)
        return d;
    // A field that does not parse compares as an empty optional and fails here; the numeric fields
    // read below fall back to -1 instead.
    EXPECT_EQ(toInt(head[1]), 7) << file;
    d.ext = head[2];
    EXPECT_TRUE(d.ext.size() >= 2 && d.ext[0] == '.') << file;
    d.type = toInt(head[3]).value_or(-1);
    d.ncards = toInt(head[4]).value_or(-1);
    // Styles form a comma-separated list, and each entry must be an integer.
    for (const auto& style : split(head[5], ','))
        EXPECT_TRUE(toInt(style)) << "style " << style;
    d.year = toInt(head[6]).value_or(-1);
    d.subtype = toInt(head[7]).value_or(-1);
    d.mahjongg3d = head[8] == "1";
    EXPECT_TRUE(head[8] == "0" || head[8] == "1") << "3-D flag: " << head[8];

    // The line has at most two fields and the name is the last one, so a line with no ';' is the
    // name alone. split never returns an empty vector, so back() is always valid.
    const auto ident = split(lines[1], ';');
    EXPECT_FALSE(lines[1].empty());
    EXPECT_LE(ident.size(), 2u) << "identification: " << lines[1];
    d.name = ident.back();
    // Width, height and depth, in that order.
    const auto size = ints(lines[2]);
    EXPECT_EQ(size.size(), 3u) << "line 3: " << lines[2];
    if (size.size() == 3)
        d.w = size[0], d.h = size[1], d.depth = size[2];
    // Four offsets; the caller checks the first two against the card size.
    d.offsets = ints(lines[3]);
    EXPECT_EQ(d.offsets.size(), 4u) << "line 4: " << lines[3];
    EXPECT_FALSE(lines[4].empty()) << "default back";
    // The sixth line lists every back file, and the fifth names the default, whose position is
    // looked up here.
    d.backs = split(lines[5], ';');
    for (std::size_t i = 0; i < d.backs.size(); ++i)
        if (d.backs[i] == lines[4]) {
            d.backindex = static_cast<int>(i);
            break;
        }
    // backs always has at least one entry, so this index is valid even when the default was not
    // found; in that case the check fails against the first back.
    EXPECT_EQ(d.backs[d.backindex], lines[4]) << "the default back is one of the backs";
    return d;
}

// Size class by the card-set registry's rule.
int sizeClass(int w, int h) {
    // Bands are tried smallest first, and a card must fit both limits of a band. A 71 by 96 card
    // fails band 2 on width (71 > 60) and lands in 3. Anything over 150 by 210 is 6.
    if (w <= 55 && h <= 72)
        return 1;
    if (w <= 60 && h <= 85)
        return 2;
    if (w <= 75 && h <= 105)
        return 3;
    if (w <= 90 && h <= 125)
        return 4;
    if (w <= 150 && h <= 210)
        return 5;
    return 6;
}

// prefix, the number in two digits, then the rest: named("bottom", 3, "-n.png").
std::string named(const std::string& prefix, int n, const std::string& rest) {
    std::string s = prefix;
    // Numbers below 10 get a leading zero, so 3 gives "03" and 14 stays "14"; names such as
    // "shadow00" or "13d.png" come from this.
    if (n < 10)
        s += '0';
    s += std::to_string(n);
    s += rest;
    return s;
}

// A missing or non-PNG file is a fatal failure, but ASSERT returns only from this helper, so the
// caller's loop goes on checking the remaining files. The size is compared only when one is given.
void expectPicture(const fs::path& p, std::optional<Size> size = std::nullopt) {
    const auto got = pngSize(p);
    ASSERT_TRUE(got) << "missing or not a PNG: " << p;
    if (size) {
        EXPECT_EQ(got->w, size->w) << p;
        EXPECT_EQ(got->h, size->h) << p;
    }
}

// The pictures a set of each type holds: suit letters, ranks, trumps (-1:
// the stated card count), bottoms, letters, drag shadows.
struct TypeFiles {
    // One suit letter per suit. Card pictures are named rank plus letter, while trumps use the
    // letter z.
    std::string suits;
    // ranks counts pictures per suit; bottoms and letters count "bottom" and "l" pictures, each
    // with a "-n" twin.
    int ranks, trumps, bottoms, letters;
    // Whether the shadow00 to shadow13 and xshadow01 to xshadow13 pictures exist and the
    // corner-offset rules apply.
    bool shadows;
};

// Keyed by the header's type number. Suits times ranks plus trumps must equal the stated card
// count: type 3 gives 4 × 14 + 22 = 78, and type 4 gives 3 × 10 + 12 = 42. Types 9 and 11 have no
// suits, so -1 makes every card a trump. Type 1's trumps and bottoms are set per subtype in the
// test.
const std::map<int, TypeFiles> kTypeFiles = {
    {1, {"cshd", 13, 0, 7, 4, true}},           {2, {"abcdefghijkl", 4, 0, 15, 4, true}},
    {3, {"cshd", 14, 22, 8, 4, true}},          {4, {"abc", 10, 12, 0, 0, false}},
    {5, {"cshd", 16, 4, 8, 4, true}},           {6, {"abcdefgh", 12, 0, 11, 4, true}},
    {8, {"abcdefghij", 12, 0, 13, 4, true}},    {9, {"", 0, -1, 1, 0, false}},
    {11, {"", 0, -1, 1, 0, false}},             {12, {"abcdef", 6, 0, 1, 0, false}},
};

TEST(GeneratedData, CardSetsFollowTheFormatAndHaveEveryFile) {
    std::map<std::string, Description> by_name;
    std::set<int> classes, subtypes;
    ASSERT_TRUE(fs::is_directory(kData / "cardsets")) << kData;
    // Only entries whose names start with "cardset-" are treated as sets.
    for (const auto& entry : fs::directory_iterator(kData / "cardsets")) {
        const fs::path dir = entry.path();
        if (dir.filename().string().rfind("cardset-", 0) != 0)
            continue;
        SCOPED_TRACE(dir.string());
        const Description d = parseConfig(dir / "config.txt");
        ASSERT_FALSE(d.name.empty());
        // emplace keeps the first of two sets with the same name and reports the second.
        EXPECT_TRUE(by_name.emplace(d.name, d).second) << "two sets named " << d.name;
        ASSERT_TRUE(kTypeFiles.count(d.type)) << "type " << d.type;
        // Copied, so the French adjustments below leave the shared table unchanged.
        TypeFiles files = kTypeFiles.at(d.type);
        const bool french = d.type == 1;
        // French subtype 1 is the joker deck: 54 cards, its 2 jokers as trumps 01z and 02z, and an
        // eighth bottom. Any other subtype needs 52 cards and 7 bottoms.
        if (french) {
            EXPECT_EQ(d.ncards, d.subtype == 1 ? 54 : 52);
            files.trumps = d.subtype == 1 ? 2 : 0;
            files.bottoms = d.subtype == 1 ? 8 : 7;
        }
        // For types 9 and 11 every card is a trump, so the count check below holds by construction
        // and only the pictures are really checked.
        if (files.trumps < 0)
            files.trumps = d.ncards;
        // French example: 4 × 13 + 0 = 52, or 4 × 13 + 2 = 54 with jokers.
        EXPECT_EQ(d.ncards, static_cast<int>(files.suits.size()) * files.ranks + files.trumps);
        EXPECT_EQ(d.mahjongg3d, d.type == 4);
        EXPECT_EQ(d.ext, ".png");
        EXPECT_LE(d.depth, 24) << "a 24-bit screen must accept the set";
        EXPECT_LE(d.name.size(), 30u);
        // Size classes and subtypes are gathered from French sets only, for the checks after the
        // loop.
        if (french) {
            classes.insert(sizeClass(d.w, d.h));
            subtypes.insert(d.subtype);
        }
        const Size card{d.w, d.h};

        // Card pictures run from "01c.png" to "13d.png" for a French set, all at the stated card
        // size.
        for (const char suit : files.suits)
            for (int rank = 1; rank <= files.ranks; ++rank)
                expectPicture(dir / named("", rank, suit + d.ext), card);
        for (int j = 1; j <= files.trumps; ++j)
            expectPicture(dir / named("", j, "z" + d.ext), card);
        for (const auto& back : d.backs)
            expectPicture(dir / back, card);
        EXPECT_GE(d.backs.size(), french ? 3u : 1u);
        for (int i = 1; i <= files.bottoms; ++i) {
            expectPicture(dir / named("bottom", i, d.ext), card);
            expectPicture(dir / named("bottom", i, "-n" + d.ext), card);
        }
        for (int i = 1; i <= files.letters; ++i) {
            expectPicture(dir / named("l", i, d.ext), card);
            expectPicture(dir / named("l", i, "-n" + d.ext), card);
        }
        // Shadows have no fixed size. The plain series starts at 00 and the x series at 01.
        if (files.shadows) {
            for (int i = 0; i < 14; ++i)
                expectPicture(dir / named("shadow", i, d.ext));
            for (int i = 1; i < 14; ++i)
                expectPicture(dir / named("xshadow", i, d.ext));
        }
        expectPicture(dir / ("shade" + d.ext), card);
        EXPECT_NE(readFile(dir / "COPYRIGHT").find("Tavro"), std::string::npos);
        ASSERT_EQ(d.offsets.size(), 4u);
        // For a 72 by 96 card, the first offset must exceed 12 and the second must lie strictly
        // between 16 and 32.
        if (files.shadows) {
            // Overlapping cards must leave the corner index readable.
            EXPECT_GT(d.offsets[0], d.w / 6);
            EXPECT_GT(d.offsets[1], d.h / 6);
            EXPECT_LT(d.offsets[1], d.h / 3);
        }
    }
    // The built-in defaults name these sets for both French subtypes, so each
    // must be a joker deck (which also fits the games without jokers).
    for (const char* name : {"Neo", "Standard", "2000"}) {
        // ASSERT here so that at() below never throws on a missing name.
        ASSERT_TRUE(by_name.count(name)) << name;
        EXPECT_EQ(by_name.at(name).subtype, 1) << name;
    }
    EXPECT_GE(classes.size(), 3u) << "size classes";
    // Both French subtypes, 0 and 1, must occur among the sets.
    EXPECT_TRUE(subtypes.count(0) && subtypes.count(1));
}

TEST(GeneratedData, EverySampleTheProgramPlaysIsAWaveFile) {
    const char* const names[] = {"areyousure",
                                 "autodrop",
                                 "autoflip",
                                 "autopilotlost",
                                 "autopilotwon",
                                 "deal01",
                                 "deal04",
                                 "deal08",
                                 "dealwaste",
                                 "droppair",
                                 "drop",
                                 "flip",
                                 "move",
                                 "nomove",
                                 "redo",
                                 "startdrag",
                                 "turnwaste",
                                 "undo",
                                 "gamefinished",
                                 "gamelost",
                                 "gameperfect",
                                 "gamewon",
                                 "extra/grandfathersclock"};
    // Each name is a path under "sound" without its extension, so "extra/grandfathersclock" lies
    // in a subfolder.
    for (const char* name : names) {
        const fs::path p = kData / "sound" / (std::string(name) + ".wav");
        const std::string d = readFile(p);
        // 44 bytes is the canonical header: the RIFF chunk header, a 16-byte fmt chunk and the
        // data chunk's header.
        ASSERT_GE(d.size(), 44u) << p;
        EXPECT_EQ(d.substr(0, 4), "RIFF") << p;
        EXPECT_EQ(d.substr(8, 8), "WAVEfmt ") << p;
        // Byte 20 is the low byte of the audio format field, which is 1 for PCM.
        EXPECT_EQ(d[20], 1) << "PCM: " << p;
        EXPECT_EQ(d.substr(36, 4), "data") << p;
        // Little-endian data size at bytes 40 to 43. The top byte is widened to 32 bits before its
        // shift so it cannot move into an int's sign bit.
        const std::uint32_t bytes = std::uint8_t(d[40]) | (std::uint8_t(d[41]) << 8) |
                                    (std::uint8_t(d[42]) << 16) |
                                    (std::uint32_t(std::uint8_t(d[43])) << 24);
        // Data size plus header must equal the file length, so the fmt chunk has no extension and
        // nothing follows the samples.
        EXPECT_EQ(bytes + 44, d.size()) << p;
        EXPECT_GT(bytes, 1000u) << p;
    }
}

// The Hex A Deck's Ace says "ACE" below its pips, so that it is not taken
// for the big "A" of rank ten when the games name the Ace; the other cards
// keep only faint dots in the empty places of their pip grid.
TEST(GeneratedData, TheHexAceNamesItself) {
    const fs::path dir = kData / "cardsets" / "cardset-neo-hex";
    // Dark pixels in the lower half of the pip grid.
    const auto ink = [&](const char* file) {
        const Picture pic = readPicture((dir / file).string());
        // The box spans the middle half of the width. Vertically it runs from 1.6 to 3.4 steps
        // below 0.52 of the height, where a step is 0.145 of the width. For an 80-pixel-wide card
        // a step is 11.6 pixels, so the box is about 21 rows tall.
        const double w = pic.width(), h = pic.height(), step = 0.145 * w, gy = 0.52 * h;
        int dark = 0;
        for (int y = static_cast<int>(gy + 1.6 * step); y < static_cast<int>(gy + 3.4 * step); ++y)
            for (int x = static_cast<int>(0.25 * w); x < static_cast<int>(0.75 * w); ++x) {
                const Rgba p = pic.pixel(x, y);
                // A pixel is dark when it is mostly opaque (alpha over 128) and its channel sum is
                // under 384, an average below mid-grey; transparent pixels never count.
                dark += p.a > 128 && p.r + p.g + p.b < 3 * 128;
            }
        return dark;
    };
    // Aces need more than 20 dark pixels in the box, while twos need none at all, so the faint
    // dots must stay lighter than the threshold.
    EXPECT_GT(ink("01c.png"), 20);
    EXPECT_GT(ink("01h.png"), 20);
    EXPECT_EQ(ink("02c.png"), 0);
    EXPECT_EQ(ink("02h.png"), 0);
}

TEST(GeneratedData, InterfacePicturesAndTilesExist) {
    const fs::path images = kData / "images";
    for (const char* n : {"joker07_40_774", "joker08_40_774", "joker07_50_774", "joker08_50_774",
                          "joker11_100_774", "joker10_100"})
        expectPicture(images / "logos" / (std::string(n) + ".png"));
    for (const char* n : {"error", "info", "question", "warning"})
        expectPicture(images / "dialog" / "remix" / (std::string(n) + ".png"));
    for (const char* n : {"stopsign", "redeal"})
        expectPicture(images / "redealicons" / "modern" / (std::string(n) + ".png"));
    expectPicture(images / "demo" / "komika" / "demo01.png");
    expectPicture(images / "pause" / "komika" / "pause01.png");
    for (const char* n : {"folder", "openfolder", "node", "emptynode"})
        expectPicture(images / "tree" / "remix" / (std::string(n) + ".png"));
    for (const char* n : {"ok", "cancel", "apply", "new", "back", "reset", "help", "next", "clear",
                          "color", "save", "statistics"})
        expectPicture(images / "buttons" / "remix" / (std::string(n) + ".png"));
    expectPicture(images / "htmlviewer" / "disk.png");
    expectPicture(images / "stats" / "progression.png");
    // Toolbar: the default style and the fallback style, in the three sizes.
    for (const char* style : {"remix", "default"})
        for (const auto& [size, px] : {std::pair{"small", 24}, {"large", 32}, {"xlarge", 48}})
            for (const char* b : {"new", "restart", "open", "save", "undo", "redo", "autodrop",
                                  "shuffle", "hint", "pause", "statistics", "rules", "quit"})
                expectPicture(images / "toolbar" / style / size / (std::string(b) + ".png"),
                              Size{px, px});
    // Any subfolder of icons that holds tavro.png counts; the 48x48 one must also be exactly that
    // size.
    int icons = 0;
    for (const auto& e : fs::directory_iterator(images / "icons"))
        if (fs::exists(e.path() / "tavro.png"))
            ++icons;
    EXPECT_GE(icons, 3);
    expectPicture(images / "icons" / "48x48" / "tavro.png", Size{48, 48});
    // Find-card emblems for a French deck with jokers, in the window's 38 × 34 cells.
    for (const char suit : std::string("cshd"))
        for (int rank = 1; rank <= 13; ++rank)
            expectPicture(images / "cards" / "finder" / "french" /
                              named("", rank, std::string(1, suit) + ".png"),
                          Size{36, 32});
    // The two joker emblems are checked without a size.
    expectPicture(images / "cards" / "finder" / "french" / "01z.png");
    expectPicture(images / "cards" / "finder" / "french" / "02z.png");
    // Eight bottoms in plain and "-n" forms, as for a French joker set.
    for (int i = 1; i <= 8; ++i) {
        expectPicture(images / "cards" / "bottoms" / "french" / named("bottom", i, ".png"));
        expectPicture(images / "cards" / "bottoms" / "french" / named("bottom", i, "-n.png"));
    }

    // "Felt Green" is the options' default background.
    expectPicture(kData / "tiles" / "Felt_Green.png");
    // Either folder may be absent. Only files that read as PNGs count, and one across both folders
    // is enough.
    int stretched = 0;
    for (const char* sub : {"stretch", "save-aspect"})
        if (fs::is_directory(kData / "tiles" / sub))
            for (const auto& e : fs::directory_iterator(kData / "tiles" / sub))
                stretched += pngSize(e.path()) ? 1 : 0;
    EXPECT_GE(stretched, 1);
}

TEST(GeneratedData, LicencePageMarksTheDataFolder) {
    // The page must name the licence and its version and mention the generators; index.html only
    // has to exist as a regular file.
    const std::string licence = readFile(kData / "html" / "license.html");
    EXPECT_NE(licence.find("GNU General Public License"), std::string::npos);
    EXPECT_NE(licence.find("version 3"), std::string::npos);
    EXPECT_NE(licence.find("generators"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(kData / "html" / "index.html"));
}

}  // namespace
}  // namespace tavro
