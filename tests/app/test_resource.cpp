/*
 * Unit tests for card-set and sample registration, size classing, search-folder discovery and
 * card-back choice. Each test builds Cardset or Sample objects directly, mostly through the
 * cardset helper, and hands them to a fresh manager. It then checks the fields the manager fills
 * in, or that the manager rejects the object, so no test depends on another's state. The
 * SearchDirs fixture clears TAVRO_TEST_DIRS before and after each test and places its ResourceDirs
 * under a temporary root, so result paths can be compared relative to that root.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/resource.h"
#include "app_test_util.h"
#include "engine/core/errors.h"

namespace tavro {
namespace test_resource {
namespace {

using testing_app::TempDir;
namespace fs = std::filesystem;

// Builds a minimal card set. The ident is derived from the name, so distinct names give distinct
// idents; the card size is fixed at 71x96 and one back image is listed. The default ncards of -1
// is accepted for fixed decks such as Hanafuda but rejected for trump-only sets, as the next two
// tests show.
std::unique_ptr<Cardset> cardset(const std::string& name, int type, int subtype = 0, int ncards = -1) {
    auto cs = std::make_unique<Cardset>();
    cs->name = name;
    cs->ident = "id-" + name;
    cs->type = type;
    cs->subtype = subtype;
    cs->ncards = ncards;
    cs->CARDW = 71;
    cs->CARDH = 96;
    cs->backnames = {"back01.gif"};
    return cs;
}

// For fixed decks, registration replaces the stated card count and derives the trump, bottom,
// letter and shadow counts from type and subtype. For example, French subtype 1 states 52 cards
// but ends up with 54 and trumps 0 and 1. Trump-only, matching and puzzle sets keep their stated
// count and make every card a trump.
TEST(CardsetRegistration, CountsComeFromTheTypeNotTheDescription) {
    // After type and subtype: the count passed in, then the expected ncards, trump count,
    // nbottoms, nletters and nshadows.
    struct Case {
        int type, subtype, stated;
        int ncards, ntrumps, nbottoms, nletters, nshadows;
    };
    const Case cases[] = {
        {CSI::TYPE_FRENCH, 0, 10, 52, 0, 7, 4, 14},
        {CSI::TYPE_FRENCH, 1, 52, 54, 2, 8, 4, 14},
        {CSI::TYPE_HANAFUDA, 0, -1, 48, 0, 15, 4, 14},
        {CSI::TYPE_TAROCK, 0, 70, 78, 22, 8, 4, 14},
        {CSI::TYPE_MAHJONGG, 0, 0, 42, 12, 0, 0, 0},
        {CSI::TYPE_HEXADECK, 0, 0, 68, 4, 8, 4, 14},
        {CSI::TYPE_MUGHAL_GANJIFA, 0, 0, 96, 0, 11, 4, 14},
        {CSI::TYPE_NAVAGRAHA_GANJIFA, 0, 0, 108, 0, 12, 4, 14},
        {CSI::TYPE_DASHAVATARA_GANJIFA, 0, 0, 120, 0, 13, 4, 14},
        {CSI::TYPE_TRUMP_ONLY, 0, 120, 120, 120, 1, 0, 0},
        {CSI::TYPE_MATCHING, 0, 30, 30, 30, 1, 0, 0},
        {CSI::TYPE_PUZZLE, 4, 16, 16, 16, 1, 0, 0},
        {CSI::TYPE_ISHIDO, 0, 0, 36, 0, 1, 0, 0},
    };
    CardsetManager m;
    int i = 0;
    for (const auto& c : cases) {
        // A counter gives each case its own name and ident, so no registration collides with an
        // earlier one.
        Cardset* cs = m.registerResource(cardset("set" + std::to_string(i++), c.type, c.subtype, c.stated));
        ASSERT_NE(cs, nullptr) << c.type;
        EXPECT_EQ(cs->ncards, c.ncards) << c.type;
        EXPECT_EQ(static_cast<int>(cs->trumps.size()), c.ntrumps) << c.type;
        EXPECT_EQ(cs->nbottoms, c.nbottoms) << c.type;
        EXPECT_EQ(cs->nletters, c.nletters) << c.type;
        EXPECT_EQ(cs->nshadows, c.nshadows) << c.type;
        // The face-name list must be exactly as long as the derived count, which ties
        // getFaceCardNames to ncards.
        EXPECT_EQ(static_cast<int>(cs->getFaceCardNames().size()), c.ncards) << c.type;
    }
    // Index 1 is the second case, French subtype 1, so indices follow registration order.
    // registered_subtypes counts one set for each French subtype.
    EXPECT_EQ(m.get(1)->trumps, (std::vector<int>{0, 1}));
    EXPECT_EQ(m.type_max_cards[CSI::TYPE_TRUMP_ONLY], 120);
    EXPECT_EQ(m.registered_subtypes[CSI::TYPE_FRENCH], (std::map<int, int>{{0, 1}, {1, 1}}));
}

// Types 13 and 0 are dropped without a message: nothing is stored and no type is recorded. A
// trump-only set with no stated count and a puzzle claiming two billion cards are also dropped,
// and the captured stderr must contain the impossible-count message.
TEST(CardsetRegistration, UnknownTypesAndImpossibleCountsAreNotRegistered) {
    CardsetManager m;
    EXPECT_EQ(m.registerResource(cardset("odd", 13)), nullptr);
    EXPECT_EQ(m.registerResource(cardset("zero", 0)), nullptr);
    EXPECT_EQ(m.len(), 0);
    EXPECT_TRUE(m.registered_types.empty());
    testing::internal::CaptureStderr();
    EXPECT_EQ(m.registerResource(cardset("none", CSI::TYPE_TRUMP_ONLY, 0, -1)), nullptr);
    EXPECT_EQ(m.registerResource(cardset("huge", CSI::TYPE_PUZZLE, 4, 2000000000)), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("impossible number of cards"), std::string::npos);
    EXPECT_EQ(m.len(), 0);
}

// Boundaries of cardsetSizeClass: 55x72 is tiny, but raising either side by one gives small, and
// 60x85 is still small. 73x97 is medium and 90x125 is large. Width 91 alone gives extra-large even
// at height 100, 150x210 is still extra-large, and width 151 gives hires.
TEST(CardsetRegistration, SizeClasses) {
    struct Case {
        int w, h, size;
    };
    const Case cases[] = {{55, 72, CSI::SIZE_TINY},    {56, 73, CSI::SIZE_SMALL},   {55, 73, CSI::SIZE_SMALL},
                          {60, 85, CSI::SIZE_SMALL},   {73, 97, CSI::SIZE_MEDIUM},  {90, 125, CSI::SIZE_LARGE},
                          {91, 100, CSI::SIZE_XLARGE}, {150, 210, CSI::SIZE_XLARGE}, {151, 100, CSI::SIZE_HIRES}};
    for (const auto& c : cases) EXPECT_EQ(cardsetSizeClass(c.w, c.h), c.size) << c.w << "x" << c.h;
}

// Registration splits the styles list: from {7, 1006, 999}, 7 becomes a style and 1006 a
// nationality, while 999 lands in neither. Year 1975 maps to date key 19, whose label is 1900 -
// 1999.
TEST(CardsetRegistration, StylesNationalitiesAndDates) {
    CardsetManager m;
    auto a = cardset("a", CSI::TYPE_FRENCH);
    a->styles = {7, 1006, 999};
    a->year = 1975;
    Cardset* ca = m.registerResource(std::move(a));
    EXPECT_EQ(ca->si.styles, std::vector<int>{7});
    EXPECT_EQ(ca->si.nationalities, std::vector<int>{1006});
    EXPECT_EQ(ca->si.dates, std::vector<int>{19});
    EXPECT_EQ(CSI::DATE().at(19), "1900 - 1999");
    EXPECT_FALSE(m.uncategorized_styles);
    EXPECT_FALSE(m.uncategorized_nationalities);
    EXPECT_FALSE(m.uncategorized_dates);

    // Set b has only a nationality, so uncategorized_styles turns on. Year 850 gets no date key,
    // yet it still does not count as an uncategorized date. registered_nationalities counts sets
    // for each value, now 2.
    auto b = cardset("b", CSI::TYPE_FRENCH);
    b->styles = {1006};
    b->year = 850;
    Cardset* cb = m.registerResource(std::move(b));
    EXPECT_TRUE(cb->si.dates.empty());
    EXPECT_TRUE(m.uncategorized_styles);
    EXPECT_FALSE(m.uncategorized_dates);
    EXPECT_EQ(m.registered_nationalities[1006], 2);

    // Set c sets neither styles nor year. That flags dates and nationalities as uncategorized,
    // while registered_styles still counts only set a's style 7.
    m.registerResource(cardset("c", CSI::TYPE_FRENCH));
    EXPECT_TRUE(m.uncategorized_dates);
    EXPECT_TRUE(m.uncategorized_nationalities);
    EXPECT_EQ(m.registered_styles, (std::map<int, int>{{7, 1}}));
}

// Names longer than 30 characters are cut to 30.
TEST(CardsetRegistration, LongNamesAreCutToThirtyCharacters) {
    CardsetManager m;
    Cardset* cs = m.registerResource(cardset(std::string(35, 'x'), CSI::TYPE_FRENCH));
    EXPECT_EQ(cs->name, std::string(30, 'x'));
    // Characters, not bytes.
    std::string accented;
    // Thirty-five two-byte characters make 70 bytes. Cutting at 30 characters leaves 60 bytes, so
    // no character is split.
    for (int i = 0; i < 35; ++i) accented += "\xC3\xA9";
    EXPECT_EQ(m.registerResource(cardset(accented, CSI::TYPE_FRENCH))->name.size(), 60u);
}

// With nothing registered, every kind is reported in alphabetical order. After a plain French
// deck, a 99-card trump-only set and puzzles from 3x3 to 9x9 (s*s pieces each), the joker deck,
// the 10x10 puzzle and the 100-or-more trump-only variant are still missing. A 100-card trump-only
// set then clears that last entry.
TEST(CardsetRegistration, MissingKindsAreListedSorted) {
    CardsetManager m;
    const std::vector<std::string> all = m.identify_missing_cardsets();
    EXPECT_EQ(all, (std::vector<std::string>{"Dashavatara Ganjifa", "French", "Hanafuda", "Hex A Deck", "Ishido",
                                             "Mahjongg", "Mughal Ganjifa", "Puzzle", "Tarock", "Trumps only"}));

    m.registerResource(cardset("f", CSI::TYPE_FRENCH, 0));
    m.registerResource(cardset("t", CSI::TYPE_TRUMP_ONLY, 0, 99));
    for (int s = 3; s <= 9; ++s) m.registerResource(cardset("p" + std::to_string(s), CSI::TYPE_PUZZLE, s, s * s));
    const std::vector<std::string> missing = m.identify_missing_cardsets();
    EXPECT_EQ(missing, (std::vector<std::string>{"Dashavatara Ganjifa", "French (Joker Deck)", "Hanafuda",
                                                 "Hex A Deck", "Ishido", "Mahjongg", "Mughal Ganjifa",
                                                 "Puzzle (10x10)", "Tarock",
                                                 "Trumps only (With 100 or more cards)"}));
    m.registerResource(cardset("t2", CSI::TYPE_TRUMP_ONLY, 0, 100));
    const auto after = m.identify_missing_cardsets();
    EXPECT_EQ(std::count(after.begin(), after.end(), "Trumps only (With 100 or more cards)"), 0);
}

// Face names are rank then suit letter, running 01c to 13c and then s, h, d, so index 13 is 01s
// and index 51 is 13d. The two extra subtype-1 cards are 01z and 02z. The French preview takes
// ranks 01 and 11 to 13 across the four suits, in four columns.
TEST(Cardset, FaceAndPreviewNames) {
    CardsetManager m;
    Cardset* french = m.registerResource(cardset("f", CSI::TYPE_FRENCH, 1));
    const auto faces = french->getFaceCardNames();
    EXPECT_EQ(faces.front(), "01c");
    EXPECT_EQ(faces[13], "01s");
    EXPECT_EQ(faces[51], "13d");
    EXPECT_EQ(faces[52], "01z");
    EXPECT_EQ(faces[53], "02z");
    const auto [fp, fcols] = french->getPreviewCardNames();
    EXPECT_EQ(fcols, 4);
    EXPECT_EQ(fp, (std::vector<std::string>{"01c", "01s", "01h", "01d", "11c", "11s", "11h", "11d", "12c", "12s",
                                            "12h", "12d", "13c", "13s", "13h", "13d"}));

    // Hanafuda previews its first four ranks with suffixes a to d.
    Cardset* hana = m.registerResource(cardset("h", CSI::TYPE_HANAFUDA));
    const auto [hp, hcols] = hana->getPreviewCardNames();
    EXPECT_EQ(hcols, 4);
    EXPECT_EQ(hp, (std::vector<std::string>{"01a", "01b", "01c", "01d", "02a", "02b", "02c", "02d", "03a", "03b",
                                            "03c", "03d", "04a", "04b", "04c", "04d"}));

    // A 25-piece puzzle previews only its first 16 pieces, 01z to 16z.
    Cardset* puzzle = m.registerResource(cardset("p", CSI::TYPE_PUZZLE, 5, 25));
    const auto [pp, pcols] = puzzle->getPreviewCardNames();
    EXPECT_EQ(pcols, 4);
    ASSERT_EQ(pp.size(), 16u);
    EXPECT_EQ(pp.front(), "01z");
    EXPECT_EQ(pp.back(), "16z");
}

// With no name and index -1, updateCardback picks the last of three backs, index 2. A known name
// selects that back. An unknown name falls back to the index, and index 4 over three backs gives
// 1.
TEST(Cardset, ChoosingTheBack) {
    Cardset cs;
    cs.backnames = {"a.gif", "b.gif", "c.gif"};
    cs.updateCardback(std::nullopt, -1);
    EXPECT_EQ(cs.backindex, 2);
    EXPECT_EQ(cs.backname, "c.gif");
    cs.updateCardback("a.gif");
    EXPECT_EQ(cs.backindex, 0);
    cs.updateCardback("nope.gif", 4);
    EXPECT_EQ(cs.backindex, 1);
    EXPECT_EQ(cs.backname, "b.gif");
    // A stale index 7 with no name still yields b.gif. With the list emptied, backname holds no
    // value.
    cs.backindex = 7;  // a stale index
    cs.updateCardback();
    EXPECT_EQ(cs.backname, "b.gif");
    cs.backnames.clear();
    cs.updateCardback();
    EXPECT_FALSE(cs.backname);
}

// Resources are numbered in registration order, and each one stores its index; get returns null
// outside 0 to len-1. A resource without a filename gets an empty basename, while one with a file
// gets an absolute absname.
TEST(ResourceManager, NumbersFindsAndSortsResources) {
    TempDir tmp;
    SampleManager m;
    for (const char* n : {"drop", "Area", "beta"}) {
        auto s = std::make_unique<Sample>();
        s->name = n;
        s->filename = tmp.write(std::string(n) + ".wav", "x");
        m.registerResource(std::move(s));
    }
    auto plain = std::make_unique<Sample>();
    plain->name = "plain";
    m.registerResource(std::move(plain));

    EXPECT_EQ(m.len(), 4);
    EXPECT_EQ(m.get(1)->name, "Area");
    EXPECT_EQ(m.get(1)->index, 1);
    EXPECT_EQ(m.get(4), nullptr);
    EXPECT_EQ(m.get(-1), nullptr);
    EXPECT_EQ(m.getByBasename("beta.wav")->name, "beta");
    EXPECT_EQ(m.getByName("missing"), nullptr);
    EXPECT_EQ(m.get(3)->basename, "");
    EXPECT_TRUE(fs::path(m.get(0)->absname).is_absolute());

    const auto names = [&] {
        std::vector<std::string> out;
        for (auto* r : m.getAllSortedByName()) out.push_back(r->name);
        return out;
    };
    // Sorting ignores case: aa, added later, comes before Area even though 'A' sorts before 'a' by
    // byte value.
    EXPECT_EQ(names(), (std::vector<std::string>{"Area", "beta", "drop", "plain"}));
    auto a = std::make_unique<Sample>();
    a->name = "aa";
    m.registerResource(std::move(a));
    EXPECT_EQ(names().front(), "aa");

    // setSelected accepts -1 and the last valid index, 4 of five, but throws ProgrammingError at
    // 5. Registering a second resource named beta also throws.
    m.setSelected(-1);
    m.setSelected(4);
    EXPECT_EQ(m.getSelected(), 4);
    EXPECT_THROW(m.setSelected(5), ProgrammingError);
    auto dup = std::make_unique<Sample>();
    dup->name = "beta";
    EXPECT_THROW(m.registerResource(std::move(dup)), ProgrammingError);
}

class SearchDirs : public ::testing::Test {
protected:
    // Clearing the variable in both SetUp and TearDown keeps one test's environment list from
    // leaking into another.
    void SetUp() override { unsetenv("TAVRO_TEST_DIRS"); }
    void TearDown() override { unsetenv("TAVRO_TEST_DIRS"); }
    // Maps result paths to paths relative to the temporary root, so the expected lists stay short.
    std::vector<std::string> rel(const std::vector<std::string>& dirs) const {
        std::vector<std::string> out;
        for (const auto& d : dirs) out.push_back(fs::path(d).lexically_relative(tmp.root).string());
        return out;
    }
    TempDir tmp;
    // The bases in the order data, user/maint, user set the order of the results below.
    ResourceDirs dirs{tmp.path("data"), tmp.path("user/maint"), tmp.path("user")};
};

// The folder named by the pattern's prefix, data/music, comes first. Folders starting with music-
// follow, sorted within each base and bases kept in order. musicx and the plain file music-file
// are left out.
TEST_F(SearchDirs, WildcardAddsSortedSiblings) {
    for (const char* d : {"data/music", "data/music-b", "data/music-a", "data/musicx", "user/music-c"}) tmp.mkdir(d);
    tmp.write("data/music-file", "not a folder");
    EXPECT_EQ(rel(getSearchDirs(dirs, {"music-*"})),
              (std::vector<std::string>{"data/music", "data/music-a", "data/music-b", "user/music-c"}));
}

// Entries from the colon-separated variable come first. Surrounding blanks, empty entries and a
// folder that does not exist are skipped. A trailing slash does not make data/cardsets appear
// twice. The empty subfolder name stands for the base itself, so each base gives its cardsets
// folder and then itself.
TEST_F(SearchDirs, EnvironmentComesFirstAndEachFolderOnce) {
    for (const char* d : {"data/cardsets", "extra", "user/maint/cardsets", "user/cardsets"}) tmp.mkdir(d);
    const std::string list = " " + tmp.path("extra") + " ::" + tmp.path("nowhere") + ":" + tmp.path("data/cardsets/");
    setenv("TAVRO_TEST_DIRS", list.c_str(), 1);
    EXPECT_EQ(rel(getSearchDirs(dirs, {"cardsets", ""}, "TAVRO_TEST_DIRS")),
              (std::vector<std::string>{"extra", "data/cardsets", "data", "user/maint/cardsets", "user/maint",
                                        "user/cardsets", "user"}));
    // Missing bases are skipped.
    EXPECT_TRUE(getSearchDirs(ResourceDirs{tmp.path("none"), "", ""}, {"cardsets"}).empty());
}

// A width under 640 or a height under 480 makes a tile, as 639x2000 and 5000x479 show. Otherwise
// widths of 1280 and 3840 mark the steps to HD and 4K.
TEST(Tiles, SizeClasses) {
    struct Case {
        int w, h, size;
    };
    const Case cases[] = {{639, 2000, TTI::SIZE_TILE},  {640, 480, TTI::SIZE_SD},    {1279, 720, TTI::SIZE_SD},
                          {1280, 720, TTI::SIZE_HD},    {3839, 2160, TTI::SIZE_HD},  {3840, 2160, TTI::SIZE_4K},
                          {5000, 479, TTI::SIZE_TILE}};
    for (const auto& c : cases) EXPECT_EQ(tileSizeClass(c.w, c.h), c.size) << c.w << "x" << c.h;
}

}  // namespace
}  // namespace test_resource
}  // namespace tavro
