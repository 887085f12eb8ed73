#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../support/tempdir.h"
#include "engine/core/cards.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;

using testing_support::TempDir;

// Restores the build settings a test changes.
struct SettingsScope {
    bool check = settings().CHECK_GAMES;
    bool translate = settings().TRANSLATE_GAME_NAMES;
    explicit SettingsScope(bool check_games) { settings().CHECK_GAMES = check_games; }
    ~SettingsScope() {
        settings().CHECK_GAMES = check;
        settings().TRANSLATE_GAME_NAMES = translate;
    }
};

GameInfoArgs args(int id, std::string name, std::string cls = "") {
    GameInfoArgs a;
    a.id = id;
    a.gameclass.name = cls.empty() ? "Game" + std::to_string(id) : cls;
    a.name = std::move(name);
    a.game_type = GI::GT_KLONDIKE;
    a.decks = 1;
    return a;
}

std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(GameInfo, ChecksRefuseBadRecordsWithTheirMessages) {
    struct Case {
        const char* what;
        std::function<void(GameInfoArgs&)> change;
        const char* message;  // null: accepted
    };
    const Case cases[] = {
        {"id 0", [](auto& a) { a.id = 0; }, "Test: invalid game ID 0"},
        {"id above range", [](auto& a) { a.id = 1000000; }, "Test: invalid game ID 1000000"},
        {"highest id", [](auto& a) { a.id = 999999; }, nullptr},
        {"protected id", [](auto& a) { a.id = 22; }, "Test: protected game ID 22"},
        {"5 decks", [](auto& a) { a.decks = 5; }, "Test: invalid number of decks 5"},
        {"0 decks", [](auto& a) { a.decks = 0; }, "Test: invalid number of decks 0"},
        {"4 decks", [](auto& a) { a.decks = 4; }, nullptr},
        {"Mahjongg 4 decks", [](auto& a) { a.game_type = GI::GT_MAHJONGG, a.decks = 4; }, nullptr},
        {"Mahjongg 0 decks", [](auto& a) { a.game_type = GI::GT_MAHJONGG, a.decks = 0; }, nullptr},
        {"Mahjongg 6 decks", [](auto& a) { a.game_type = GI::GT_MAHJONGG, a.decks = 6; },
         "Test: invalid number of decks 6"},
        {"empty name", [](auto& a) { a.name = ""; }, ": invalid game name"},
        {"id checked before decks", [](auto& a) { a.id = 0, a.decks = 9; }, "Test: invalid game ID 0"},
        {"decks checked before protection", [](auto& a) { a.id = 32, a.decks = 9; },
         "Test: invalid number of decks 9"},
    };
    for (const auto& c : cases) {
        GameInfoArgs a = args(700001, "Test");
        c.change(a);
        const std::string err = errorOf([&] { GameInfo gi(a); });
        EXPECT_EQ(err, c.message ? c.message : "(no error)") << c.what;
    }
}

TEST(GameInfo, DerivesCountsTypeFlagsCategoryAndNames) {
    GameInfoArgs a = args(700010, "Tarot Test");
    a.game_type = GI::GT_TAROCK | GI::GT_ORIGINAL | GI::GT_SCORE;
    a.decks = 2;
    a.ranks = std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    a.trumps = std::vector<int>(22);
    a.si.ncards = 78;
    const GameInfo gi(a);
    EXPECT_EQ(gi.ncards, 2 * (4 * 14 + 22));
    EXPECT_EQ(gi.si.ncards, 78);
    EXPECT_EQ(gi.si.decks, 2);
    EXPECT_EQ(gi.si.game_type, GI::GT_TAROCK);
    EXPECT_EQ(gi.si.game_flags, GI::GT_ORIGINAL | GI::GT_SCORE);
    EXPECT_EQ(gi.category, GI::GC_TAROCK);
    EXPECT_EQ(gi.short_name, "Tarot Test");
    EXPECT_EQ(gi.en_name, "Tarot Test");

    struct Cat { int type; int given; int expected; };
    const Cat cats[] = {
        {GI::GT_HANAFUDA, 0, GI::GC_HANAFUDA},
        {GI::GT_NAVAGRAHA_GANJIFA, 0, GI::GC_NAVAGRAHA_GANJIFA},
        {GI::GT_KLONDIKE, 0, GI::GC_FRENCH},
        {GI::GT_PUZZLE_TYPE, GI::GC_PUZZLE, GI::GC_PUZZLE},
        {GI::GT_HEXADECK, GI::NUM_CATEGORIES + 1, GI::GC_HEXADECK},
    };
    for (const auto& c : cats) {
        GameInfoArgs b = args(700011, "Cat");
        b.game_type = c.type;
        b.category = c.given;
        EXPECT_EQ(GameInfo(b).category, c.expected) << c.type;
    }

    const GameInfo klondike({.id = 2,
                             .gameclass = {.name = "Klondike"},
                             .name = "Klondike",
                             .game_type = GI::GT_KLONDIKE,
                             .decks = 1,
                             .redeals = UNLIMITED_REDEALS,
                             .skill_level = GI::SL_BALANCED,
                             .altnames = {"Patience"}});
    EXPECT_EQ(klondike.ncards, 52);
    EXPECT_EQ(klondike.si.redeals, -1);
    EXPECT_EQ(klondike.si.game_flags, GI::GT_POPULAR);  // id 2 is listed as popular

    GameInfoArgs s = args(700012, "Long Name");
    s.short_name = "";
    EXPECT_EQ(GameInfo(s).short_name, "Long Name");
    s.short_name = "Short";
    EXPECT_EQ(GameInfo(s).short_name, "Short");
}

TEST(GameInfo, FlagsAndIdListsAreKeptInStep) {
    GameInfoArgs listed = args(12345, "Listed Popular");
    EXPECT_NE(GameInfo(listed).si.game_flags & GI::GT_POPULAR, 0);

    GameInfoArgs child = args(700020, "Child");
    child.game_type |= GI::GT_CHILDREN | GI::GT_OPEN;
    GameInfo first(child);
    GameInfo again(child);
    const auto count = [](const std::vector<int>& v, int id) { return std::count(v.begin(), v.end(), id); };
    EXPECT_EQ(count(GI::CHILDREN_GAMES(), 700020), 1);
    EXPECT_EQ(count(GI::OPEN_GAMES(), 700020), 1);
    EXPECT_EQ(count(GI::POPULAR_GAMES(), 700020), 0);
}

TEST(GameInfo, UndecodableBytesAreDroppedFromNames) {
    GameInfoArgs a = args(700030, "Caf\xC3\xA9 \xFF\xC3 Game");
    a.altnames = {"Alt\x80"};
    const GameInfo gi(a);
    EXPECT_EQ(gi.en_name, "Caf\xC3\xA9  Game");
    EXPECT_EQ(gi.altnames, std::vector<std::string>{"Alt"});
}

void writeMo(const fs::path& file, std::vector<std::pair<std::string, std::string>> entries) {
    std::sort(entries.begin(), entries.end());
    const auto n = static_cast<std::uint32_t>(entries.size());
    std::vector<std::uint32_t> head{0x950412de, 0, n, 28, 28 + 8 * n, 0, 28 + 16 * n};
    std::string strings;
    std::vector<std::uint32_t> orig, trans;
    std::uint32_t at = 28 + 16 * n;
    for (const auto& [o, t] : entries) {
        orig.insert(orig.end(), {static_cast<std::uint32_t>(o.size()), at + static_cast<std::uint32_t>(strings.size())});
        strings += o + '\0';
    }
    for (const auto& [o, t] : entries) {
        trans.insert(trans.end(), {static_cast<std::uint32_t>(t.size()), at + static_cast<std::uint32_t>(strings.size())});
        strings += t + '\0';
    }
    std::ofstream out(file, std::ios::binary);
    for (const auto* v : {&head, &orig, &trans})
        out.write(reinterpret_cast<const char*>(v->data()), static_cast<std::streamsize>(v->size() * 4));
    out << strings;
}

TEST(GameManager, TranslatedNamesAreTheOnesFound) {
    TempDir tmp;
    fs::create_directories(tmp.path / "xx" / "LC_MESSAGES");
    writeMo(tmp.path / "xx" / "LC_MESSAGES" / "tavro.mo",
            {{"", "Content-Type: text/plain; charset=UTF-8\n"},
             {"Patience Test", "Geduldsprobe"},
             {"Other Name", "Anderer Name"}});
    ::setenv("LANGUAGE", "xx", 1);
    std::setlocale(LC_ALL, "C.UTF-8");
    bindTextDomain(tmp.path.string());
    struct Restore {
        ~Restore() {
            ::unsetenv("LANGUAGE");
            std::setlocale(LC_ALL, "C");
        }
    } restore;
    if (_("Patience Test") != "Geduldsprobe") GTEST_SKIP() << "no message catalogue support here";

    SettingsScope scope(false);
    GameInfoArgs a = args(700040, "Patience Test");
    a.altnames = {"Other Name"};
    GameManager gm;
    const GameInfo& gi = gm.registerGame(GameInfo(a));
    EXPECT_EQ(gi.name, "Geduldsprobe");
    EXPECT_EQ(gi.en_name, "Patience Test");
    EXPECT_EQ(gi.altnames, std::vector<std::string>{"Anderer Name"});
    EXPECT_EQ(gm.getGameByName("Geduldsprobe"), 700040);
    EXPECT_EQ(gm.getGameByName("Anderer Name"), 700040);
    EXPECT_EQ(gm.getGameByName("Patience Test"), std::nullopt);

    settings().TRANSLATE_GAME_NAMES = false;
    EXPECT_EQ(GameInfo(a).name, "Patience Test");
}

TEST(GameManager, DuplicatesAreRefusedWhenChecking) {
    SettingsScope scope(true);
    GameManager gm;
    GameInfoArgs alpha = args(1000, "Alpha", "AlphaGame");
    alpha.altnames = {"Alpha Alt"};
    gm.registerGame(GameInfo(alpha));

    struct Case { GameInfoArgs a; const char* message; };
    GameInfoArgs dupAlt = args(1001, "Beta", "X");
    dupAlt.altnames = {"Delta", "Alpha"};
    const Case cases[] = {
        {args(1000, "Other", "X"), "duplicate game ID 1000: X and AlphaGame"},
        {args(1001, "Alpha", "X"), "duplicate game name Alpha: X and AlphaGame"},
        {args(1001, "Alpha Alt", "X"), "duplicate game name Alpha Alt: X and AlphaGame"},
        {args(1001, "Beta", "AlphaGame"), "duplicate game class 1001: AlphaGame and AlphaGame"},
        {dupAlt, "duplicate game altname 1001: Alpha"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { gm.registerGame(GameInfo(c.a)); }), c.message);
        EXPECT_EQ(gm.get(1001), nullptr);
    }
    EXPECT_EQ(gm.get(1000)->name, "Alpha");
    EXPECT_EQ(gm.getGameByName("Delta"), std::nullopt);
}

TEST(GameManager, AClassSharedOnPurposeServesSeveralGames) {
    SettingsScope scope(true);
    GameManager gm;
    const auto shared = [](int id, const char* name) {
        GameInfoArgs a = args(id, name, "Board");
        a.gameclass.shared = true;
        return a;
    };
    gm.registerGame(GameInfo(shared(1000, "Board 4")));
    gm.registerGame(GameInfo(shared(1001, "Board 5")));
    EXPECT_EQ(gm.getGameByName("Board 5"), 1001);
    // Only when both say so: a copied row naming the class is still an accident.
    EXPECT_EQ(errorOf([&] { gm.registerGame(GameInfo(args(1002, "Board 6", "Board"))); }),
              "duplicate game class 1002: Board and Board");
}

TEST(GameManager, WithoutChecksARecordReplacesTheOneWithItsId) {
    SettingsScope scope(false);
    GameManager gm;
    const GameInfo& old = gm.registerGame(GameInfo(args(1000, "Alpha")));
    gm.registerGame(GameInfo(args(1000, "Renamed")));
    EXPECT_EQ(gm.get(1000)->name, "Renamed");
    EXPECT_EQ(gm.getGameByName("Renamed"), 1000);
    EXPECT_EQ(gm.getGameByName("Alpha"), std::nullopt);
    EXPECT_EQ(old.name, "Alpha");  // still alive for a game built from it
    EXPECT_EQ(gm.getAllGames().size(), 1u);
}

TEST(GameManager, SortedListsLookupsAndSolverGames) {
    SettingsScope scope(true);
    GameManager gm;
    GameInfoArgs b30 = args(30, "beta");
    GameInfoArgs b10 = args(10, "Beta");
    b10.short_name = "Zed";
    b10.gameclass.has_solver = true;
    GameInfoArgs a20 = args(20, "alpha");
    a20.altnames = {"zeta", "Gamma"};
    GameInfoArgs hidden = args(5, "Delta");
    hidden.game_type |= GI::GT_HIDDEN;
    hidden.altnames = {"Omega"};
    hidden.gameclass.has_solver = true;
    for (const auto* a : {&b30, &b10, &a20, &hidden}) gm.registerGame(GameInfo(*a));

    std::vector<int> all;
    for (const GameInfo* gi : gm.getAllGames()) all.push_back(gi->id);
    EXPECT_EQ(all, (std::vector<int>{30, 10, 20}));
    EXPECT_EQ(gm.getGamesIdSortedById(), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(gm.getGamesIdSortedByName(), (std::vector<int>{20, 10, 30}));
    EXPECT_EQ(gm.getGamesIdSortedByShortName(), (std::vector<int>{20, 30, 10}));
    EXPECT_EQ(gm.getGamesTuplesSortedByAlternateName(),
              (std::vector<std::pair<int, std::string>>{{20, "Gamma"}, {20, "zeta"}}));
    EXPECT_EQ(gm.get(20)->altnames, (std::vector<std::string>{"Gamma", "zeta"}));
    EXPECT_EQ(gm.getGamesForSolver(), std::vector<int>{10});

    EXPECT_EQ(gm.getGameByName("Gamma"), 20);
    EXPECT_EQ(gm.getGameByName("Omega"), 5);
    EXPECT_EQ(gm.getGameByName("gamma"), std::nullopt);
    ASSERT_NE(gm.get(5), nullptr);

    gm.registerGame(GameInfo(args(1, "Aaa")));
    EXPECT_EQ(gm.getGamesIdSortedByName().front(), 1);
    EXPECT_EQ(gm.getGamesIdSortedById().front(), 1);
}

TEST(GameManager, HideGameReRegistersWithoutDuplicateError) {
    SettingsScope scope(true);
    GameManager gm;
    const GameInfo& gi = gm.registerGame(GameInfo(args(200001, "My Game")));
    EXPECT_NO_THROW(gm.hideGame(gi));
    ASSERT_NE(gm.get(200001), nullptr);
    EXPECT_EQ(gm.get(200001)->si.game_type, 32768);
    EXPECT_EQ(gm.getGamesIdSortedById(), std::vector<int>{200001});
    EXPECT_EQ(gm.getGameByName("My Game"), 200001);
    EXPECT_EQ(gi.si.game_type, GI::GT_KLONDIKE);
}

TEST(GameManager, ProgressCallbackRunsEveryTenRegistrations) {
    SettingsScope scope(false);
    GameManager gm;
    std::vector<std::size_t> seen;
    gm.setCallback([&] { seen.push_back(gm.getAllGames().size()); });
    for (int i = 1; i <= 25; ++i) gm.registerGame(GameInfo(args(600000 + i, std::to_string(i) + " G")));
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 11, 21}));  // the record is registered before the call
    gm.setCallback(nullptr);
    gm.registerGame(GameInfo(args(600100, "After")));
}

TEST(GameManager, SelectedGameMustBeRegistered) {
    GameManager gm;
    EXPECT_EQ(gm.getSelected(), -1);
    EXPECT_THROW(gm.setSelected(3), std::logic_error);
    gm.registerGame(GameInfo(args(3, "Three")));
    gm.setSelected(3);
    EXPECT_EQ(gm.getSelected(), 3);
}

TEST(GI, TablesAnswerTheSelectorsQuestions) {
    EXPECT_EQ(GI::typeName(GI::GT_NAVAGRAHA_GANJIFA), nullptr);
    EXPECT_EQ(GI::typeName(GI::GT_ROW_TYPE), nullptr);
    EXPECT_STREQ(GI::typeName(GI::GT_CUSTOM), "Custom");
    EXPECT_EQ(GI::TYPE_NAMES().size(), 41u);
    EXPECT_EQ(GI::PROTECTED_GAMES().size(), 40u);
    EXPECT_EQ(GI::PROTECTED_GAMES().at(82), 901);
    EXPECT_EQ(GI::PROTECTED_GAMES().at(32), 901);
    EXPECT_EQ(GI::SKILL_LEVELS().at(GI::SL_MOSTLY_SKILL), "Mostly skill");

    GameInfoArgs a = args(700050, "Original Tarock");
    a.game_type = GI::GT_TAROCK | GI::GT_ORIGINAL;
    const GameInfo tarock(a);
    const auto titlesFor = [&](const std::vector<GI::SelectRow>& rows) {
        std::vector<std::string> t;
        for (const auto& r : rows)
            if (r.test(tarock)) t.push_back(r.title);
        return t;
    };
    EXPECT_EQ(titlesFor(GI::SELECT_ORIGINAL_GAME_BY_TYPE()), std::vector<std::string>{"Tarock type"});
    EXPECT_TRUE(titlesFor(GI::SELECT_CONTRIB_GAME_BY_TYPE()).empty());
    EXPECT_EQ(titlesFor(GI::SELECT_SPECIAL_GAME_BY_TYPE()), std::vector<std::string>{"Tarock type"});
    EXPECT_TRUE(titlesFor(GI::SELECT_GAME_BY_TYPE()).empty());

    GameInfoArgs n = args(700051, "Navagraha");
    n.game_type = GI::GT_NAVAGRAHA_GANJIFA | GI::GT_CONTRIB;
    const GameInfo nav(n);
    std::vector<std::string> oriental;
    for (const auto& r : GI::SELECT_ORIENTAL_GAME_BY_TYPE())
        if (r.test(nav)) oriental.push_back(r.title);
    EXPECT_EQ(oriental, (std::vector<std::string>{"Ganjifa type", "Navagraha Ganjifa type"}));
    EXPECT_EQ(GI::SELECT_GAME_BY_TYPE().size(), 23u);
    EXPECT_EQ(GI::SELECT_SPECIAL_GAME_BY_TYPE().size(), 13u);
}

// ---- Custom-game files ------------------------------------------------------

const std::string HEADER = "tavro-custom-game 1\n";

TEST(CustomGameFile, BrokenFilesNameTheFileAndLine) {
    struct Case { std::string text; const char* message; };
    const Case cases[] = {
        {"", "f.game: not a custom game file"},
        {"# only a comment\n\n", "f.game: not a custom game file"},
        {"import os\n", "f.game:1: not a custom game file (its first line must be \"tavro-custom-game 1\")"},
        {"tavro-custom-game 2\n", "f.game:1: unsupported custom game file version \"2\""},
        {"tavro-custom-game\n", "f.game:1: unsupported custom game file version \"\""},
        {HEADER + "gameid = 200001\ncolour = \"red\"\n", "f.game:3: unknown setting \"colour\""},
        {HEADER + "co\x01lour\xff = 1\n", "f.game:2: unknown setting \"co?lour?\""},
        {HEADER + "rows_num 10\n", "f.game:2: expected a line \"key = value\""},
        {HEADER + " = 10\n", "f.game:2: expected a line \"key = value\""},
        {HEADER + "rows_num = ten\n", "f.game:2: the setting \"rows_num\" needs a whole number"},
        {HEADER + "rows_num = 10x\n", "f.game:2: the setting \"rows_num\" needs a whole number"},
        {HEADER + "rows_num =\n", "f.game:2: the setting \"rows_num\" needs a whole number"},
        {HEADER + "rows_num = \"10\"\n", "f.game:2: the setting \"rows_num\" needs a whole number"},
        {HEADER + "rows_num = 21\n", "f.game:2: the setting \"rows_num\" must be a number from 1 to 20"},
        {HEADER + "rows_num = 99999999999999999999\n",
         "f.game:2: the setting \"rows_num\" must be a number from 1 to 20"},
        {HEADER + "gameid = 0\n", "f.game:2: the setting \"gameid\" must be a number from 1 to 999999"},
        {HEADER + "name = My Game\n", "f.game:2: the setting \"name\" needs a text in double quotes"},
        {HEADER + "name = 5\n", "f.game:2: the setting \"name\" needs a text in double quotes"},
        {HEADER + "name = \"My Game\n", "f.game:2: the text has no closing double quote"},
        {HEADER + "name = \"My Game\\\"\n", "f.game:2: the text has no closing double quote"},
        {HEADER + "name = \"a\\qb\"\n", "f.game:2: bad escape in the text"},
        {HEADER + "name = \"a\\x00b\"\n", "f.game:2: bad escape in the text"},
        {HEADER + "name = \"a\\x4\"\n", "f.game:2: bad escape in the text"},
        {HEADER + "name = \"a\" junk\n", "f.game:2: unexpected text after the closing double quote"},
        {HEADER + "name = \"a\xff\"\n", "f.game:2: the text is not valid UTF-8"},
        {HEADER + "name = \"a\\xc3\"\n", "f.game:2: the text is not valid UTF-8"},
        {HEADER + "name = \"a\x01\"\n", "f.game:2: the text holds a control character"},
        {HEADER + std::string("name = \"a\0b\"\n", 13), "f.game:2: the text holds a control character"},
        {HEADER + "gameid = 1\n# note\ngameid = 2\n", "f.game:4: the setting \"gameid\" is given twice"},
        {HEADER + "name = \"x\"\n", "f.game: the setting \"gameid\" is missing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { parseCustomGameText(c.text, "f.game"); }), c.message) << c.text;
}

TEST(CustomGameFile, WrittenSettingsReadBackExactly) {
    CustomGameSettings s;
    s.entries = {
        {.key = "preset", .text = "Klondike"},
        {.key = "name", .text = "It's a \"quoted\" \\ name\nwith\r\tbreaks\x01 and \xC3\x9Cml\xC3\xA4ut"},
        {.key = "rows_num", .is_number = true, .number = 7},
        {.key = "rows_dir", .text = ""},
        {.key = "gameid", .is_number = true, .number = 200002},
    };
    TempDir tmp;
    const std::string path = (tmp.path / "customgame2.game").string();
    writeCustomGameFile(path, s);
    const std::string text = formatCustomGameFile(s);
    EXPECT_EQ(text.rfind("# encoding: UTF-8\n# THIS FILE WAS GENERATED AUTOMATICALLY BY THE SOLITAIRE WIZARD\n"
                         "# DO NOT EDIT\ntavro-custom-game 1\n", 0), 0u);

    const CustomGameSettings back = readCustomGameFile(path);
    ASSERT_EQ(back.entries.size(), s.entries.size());
    for (std::size_t i = 0; i < s.entries.size(); ++i) {
        EXPECT_EQ(back.entries[i].key, s.entries[i].key);
        EXPECT_EQ(back.entries[i].is_number, s.entries[i].is_number);
        EXPECT_EQ(back.entries[i].number, s.entries[i].number);
        EXPECT_EQ(back.entries[i].text, s.entries[i].text);
        EXPECT_EQ(back.entries[i].line, static_cast<int>(i) + 5);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path), fs::directory_iterator()), 1);

    // Windows line ends and a byte-order mark are read the same.
    std::string crlf = "\xEF\xBB\xBF";
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(parseCustomGameText(crlf, "x").entries.size(), s.entries.size());

    CustomGameSettings bad;
    bad.entries = {{.key = "colour", .text = "red"}, {.key = "gameid", .is_number = true, .number = 1}};
    EXPECT_THROW(formatCustomGameFile(bad), PluginError);
    bad.entries = {{.key = "gameid", .is_number = true, .number = 1000000}};
    EXPECT_THROW(writeCustomGameFile(path, bad), PluginError);
    EXPECT_EQ(readCustomGameFile(path).find("gameid")->number, 200002);
}

TEST(CustomGameFile, OversizedMissingAndOddFilesAreRefused) {
    TempDir tmp;
    const std::string big = tmp.write("big.game", HEADER + std::string(PLUGIN_MAX_FILE_SIZE, '#'));
    EXPECT_EQ(errorOf([&] { readCustomGameFile(big); }), big + ": the file is larger than 65536 bytes");
    const std::string missing = (tmp.path / "missing.game").string();
    EXPECT_EQ(errorOf([&] { readCustomGameFile(missing); }),
              missing + ": cannot read the file: No such file or directory");
    fs::create_directory(tmp.path / "dir.game");
    EXPECT_EQ(errorOf([&] { readCustomGameFile((tmp.path / "dir.game").string()); }),
              (tmp.path / "dir.game").string() + ": not a regular file");
}

// A hook like the application's: registers one game from the settings.
void registerFromSettings(GameManager& gm, const std::string& module, const CustomGameSettings& s) {
    GameInfoArgs a = args(s.find("gameid")->number, s.find("name") ? s.find("name")->text : "My Game",
                          "Custom_" + module);
    a.game_type = GI::GT_CUSTOM | GI::GT_ORIGINAL;
    gm.registerGame(GameInfo(a));
}

std::string customGame(int id, const std::string& name) {
    return HEADER + "name = \"" + name + "\"\ngameid = " + std::to_string(id) + "\n";
}

TEST(PluginLoading, LoadGameRegistersThroughTheHookAndRecordsTheFile) {
    SettingsScope scope(true);
    TempDir tmp;
    GameManager gm;
    const std::string path = tmp.write("customgame1.game", customGame(200001, "Mine"));

    EXPECT_EQ(errorOf([&] { gm.loadGame("customgame1", path, true); }),
              path + ": no loader for custom games is set");
    gm.setCustomGameHook(registerFromSettings);
    gm.loadGame("customgame1", path, true);
    const GameInfo* gi = gm.get(200001);
    ASSERT_NE(gi, nullptr);
    EXPECT_EQ(gi->name, "Mine");
    EXPECT_EQ(gi->gameclass.MODULE_FILENAME, path);
    EXPECT_EQ(gi->gameclass.module, "customgame1");

    // Loaded with the checks on, the same id is a duplicate; an edit loads with them off.
    tmp.write("customgame1.game", customGame(200001, "Mine, edited"));
    EXPECT_THROW(gm.loadGame("customgame1", path, true), GameInfoException);
    gm.loadGame("customgame1", path, false);
    EXPECT_EQ(gm.get(200001)->name, "Mine, edited");
    gm.registerGame(GameInfo(args(200001, "Built-in replacement")));  // the switch stays off
    EXPECT_EQ(gm.get(200001)->gameclass.MODULE_FILENAME, "");
}

// However the switches stand, a plug-in file never takes the place of
// another game: not its id (unless the game came from the same file: an
// edit), not a built-in game's name or alternate name. What it would take is
// refused whole. Two custom games may share a name, as they always could.
TEST(PluginLoading, APluginNeverTakesAnotherGamesPlace) {
    for (const bool check_games : {false, true}) {
        SCOPED_TRACE(check_games ? "CHECK_GAMES on" : "CHECK_GAMES off");
        SettingsScope scope(check_games);
        TempDir tmp;
        GameManager gm;
        GameInfoArgs klondike = args(2, "Klondike", "KlondikeClass");
        klondike.altnames = {"Patience"};
        gm.registerGame(GameInfo(klondike));
        // The hook gives the file's game the alternate name that follows its name on an "altname" line.
        gm.setCustomGameHook([](GameManager& g, const std::string& module, const CustomGameSettings& st) {
            GameInfoArgs a = args(st.find("gameid")->number, st.find("name")->text, module);
            a.game_type = GI::GT_CUSTOM;
            if (const CustomGameEntry* alt = st.find("preset")) a.altnames = {alt->text};
            g.registerGame(GameInfo(a));
        });
        const auto file = [&](const std::string& module, int id, const std::string& name, const std::string& alt = "") {
            return tmp.write(module + ".game", customGame(id, name) + (alt.empty() ? "" : "preset = \"" + alt + "\"\n"));
        };
        struct Case {
            std::string path;
            int id;
            std::string message;
        };
        const Case refused[] = {
            {file("byid", 2, "Mine"), 2, "duplicate game ID 2: byid and KlondikeClass"},
            {file("byname", 200001, "Klondike"), 200001, "duplicate game name Klondike: byname and KlondikeClass"},
            {file("byaltname", 200002, "Patience"), 200002, "duplicate game name Patience: byaltname and KlondikeClass"},
            {file("altisname", 200003, "Mine", "Klondike"), 200003, "duplicate game altname 200003: Klondike"},
        };
        for (const auto& c : refused) {
            SCOPED_TRACE(c.path);
            EXPECT_EQ(errorOf([&] { gm.loadGame(fs::path(c.path).stem().string(), c.path); }), c.message);
            EXPECT_EQ(gm.get(2)->name, "Klondike");
            EXPECT_EQ(gm.getGameByName("Klondike"), std::optional<int>(2));
            EXPECT_EQ(gm.getGameByName("Patience"), std::optional<int>(2));
            if (c.id != 2) {
                EXPECT_EQ(gm.get(c.id), nullptr);
            }
        }
        EXPECT_EQ(gm.getGameByName("Mine"), std::nullopt);

        // Another file's id is refused; the same file takes its own id again, renamed.
        const std::string first = file("customgame1", 200010, "Mine");
        gm.loadGame("customgame1", first);
        const std::string second = file("customgame2", 200010, "Other");
        EXPECT_EQ(errorOf([&] { gm.loadGame("customgame2", second); }),
                  "duplicate game ID 200010: customgame2 and customgame1");
        file("customgame1", 200010, "Mine, edited");
        gm.loadGame("customgame1", first);
        EXPECT_EQ(gm.get(200010)->name, "Mine, edited");
        gm.loadGame("customgame3", file("customgame3", 200011, "Mine, edited"));
        EXPECT_NE(gm.get(200011), nullptr);
    }
}

TEST(PluginLoading, AFileFailingHalfwayKeepsWhatItRegistered) {
    SettingsScope scope(false);
    TempDir tmp;
    GameManager gm;
    gm.setCustomGameHook([](GameManager& g, const std::string& m, const CustomGameSettings& s) {
        registerFromSettings(g, m, s);
        throw std::runtime_error("unknown layout \"Star\"");
    });
    const std::string path = tmp.write("half.game", customGame(200005, "Half"));
    EXPECT_EQ(errorOf([&] { gm.loadGame("half", path); }), "unknown layout \"Star\"");
    ASSERT_NE(gm.get(200005), nullptr);
    EXPECT_EQ(gm.get(200005)->gameclass.MODULE_FILENAME, path);
    EXPECT_EQ(gm.registerGame(GameInfo(args(200006, "Later"))).gameclass.MODULE_FILENAME, "");
}

TEST(PluginLoading, FolderLoopReportsEachFailureAndGoesOn) {
    SettingsScope scope(false);
    TempDir tmp;
    GameManager gm;
    gm.setCustomGameHook(registerFromSettings);
    tmp.write("b_good.game", customGame(200002, "B"));
    const std::string broken = tmp.write("a_broken.game", HEADER + "gameid = many\n");
    tmp.write("c_good.game", customGame(200003, "C"));
    tmp.write("notes.txt", customGame(200004, "Notes"));
    tmp.write("1st.game", customGame(200007, "Not a module name"));
    tmp.write(".game", customGame(200008, "No name"));
    fs::create_directory(tmp.path / "folder.game");

    std::vector<std::pair<std::string, std::string>> errors;
    const auto onError = [&](const std::string& f, const std::string& e) { errors.emplace_back(f, e); };
    loadPluginFolder(gm, tmp.path.string(), onError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first, broken);
    // The file is reported apart, so the error does not name it again.
    EXPECT_EQ(errors[0].second, "line 2: the setting \"gameid\" needs a whole number");
    std::vector<int> ids;
    for (const GameInfo* gi : gm.getAllGames()) ids.push_back(gi->id);
    EXPECT_EQ(ids, (std::vector<int>{200002, 200003}));

    loadPluginFolder(gm, (tmp.path / "missing").string(), onError);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace tavro
