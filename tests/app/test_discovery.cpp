/*
 * Runs the resource scans over a TempDir laid out as a data dir, a maintainer dir (user/maint) and
 * a user dir, which the fixture passes to ResourceDirs in that order. The tests cover card sets
 * (which folder wins, why rejected folders are kept, and picture checks after registration), table
 * tiles, sound samples, music, the directory listing and plugin loading. The TAVRO_* variables are
 * cleared before and after each test, so only a test that sets one sees the extra folder. Scans
 * that may warn run with stderr captured, so the warnings can be checked or kept out of the test
 * output.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <tuple>

#include "app/discovery.h"
#include "app/resourceselectors.h"
#include "app_test_util.h"
#include "engine/core/gamedb.h"

namespace tavro {
namespace {

using testing_app::configText;
using testing_app::TempDir;
namespace fs = std::filesystem;

class Discovery : public ::testing::Test {
protected:
    // TearDown runs the same unsetenv loop, so a folder set by one test cannot reach the next one
    // through the environment.
    void SetUp() override {
        for (const char* v : {"TAVRO_CARDSETS", "TAVRO_TILES", "TAVRO_MUSIC"}) unsetenv(v);
    }
    void TearDown() override { SetUp(); }

    // A card set that the scan accepts unless told otherwise: only existence
    // counts here, so the pictures are plain files.
    void cardsetDir(const std::string& rel, const std::string& name, int depth = 24, bool back = true,
                    bool shade = true, int type = 1) {
        // The config text from configText ends a line with " 24" for the depth. That text is
        // swapped for the requested depth, so a larger value makes a set the 24-bit scan turns
        // down.
        std::string text = configText(name, 71, 96, "back01.png", "back01.png", type);
        text.replace(text.find(" 24\n"), 4, " " + std::to_string(depth) + "\n");
        tmp.write(rel + "/config.txt", text);
        // back01.png and shade.png are the files whose absence the scan reports, as "the card back
        // back01.png is missing" and "the picture shade.png is missing".
        if (back) tmp.write(rel + "/back01.png", "x");
        if (shade) tmp.write(rel + "/shade.png", "x");
    }
    // The result is relative to the temp root, or empty when the name is not registered, so a set
    // that is absent compares as "".
    std::string dirOf(const std::string& name) const {
        const Cardset* cs = manager.getByName(name);
        return cs ? fs::path(cs->dir).lexically_relative(tmp.root).string() : "";
    }

    TempDir tmp;
    ResourceDirs dirs{tmp.path("data"), tmp.path("user/maint"), tmp.path("user")};
    CardsetManager manager;
    // The scan allows a 24-bit screen, so a set that needs 32 bits is rejected. Its offsets map
    // starts empty, and tests fill it through scan.offsets. Only the three listed extensions can
    // be shown, so a .jpg set is rejected.
    CardsetScan scan{24, {}, {".gif", ".ppm", ".png"}};
};

// Alpha lives in both the TAVRO_CARDSETS folder and data, and the environment copy wins. Beta
// lives in data and user, and data wins. A set directly under data (cardset-c) is found too. Only
// folders named cardset-* are looked at: notaset is neither registered nor listed as unusable, and
// cardset-empty, which has no config.txt, is skipped without a word.
TEST_F(Discovery, CardsetPrecedenceAndAcceptance) {
    cardsetDir("env/cardset-a", "Alpha");
    cardsetDir("data/cardsets/cardset-a", "Alpha");
    cardsetDir("data/cardsets/cardset-b", "Beta");
    cardsetDir("data/cardset-c", "Gamma");
    cardsetDir("user/cardsets/cardset-b", "Beta");
    cardsetDir("user/cardsets/cardset-d", "Delta");
    cardsetDir("user/maint/cardset-e", "Epsilon");
    cardsetDir("data/cardsets/cardset-deep", "Deep", 32);
    cardsetDir("data/cardsets/cardset-noback", "NoBack", 24, false);
    cardsetDir("data/cardsets/cardset-noshade", "NoShade", 24, true, false);
    cardsetDir("data/cardsets/cardset-odd", "Odd", 24, true, true, 99);
    cardsetDir("data/cardsets/notaset", "NotASet");
    tmp.write("data/cardsets/cardset-empty/readme", "x");
    tmp.write("data/cardsets/cardset-broken/config.txt", "Tavro;3;png;1;52\na\n1 2 3\n1 2 3 4\nb\nb\n");
    tmp.write("data/cardsets/cardset-alien/config.txt", "Another program's set\na\n1 2 3\n1 2 3 4\nb\nb\n");
    for (const auto& [folder, w, h] : {std::tuple{"cardset-size0", 0, 0}, std::tuple{"cardset-sizeneg", -71, 96},
                                       std::tuple{"cardset-sizehuge", 99999, 99999}})
        tmp.write(std::string("data/cardsets/") + folder + "/config.txt", configText(folder, w, h, "b.png", "b.png"));
    tmp.write("data/cardsets/cardset-x/config.txt", "Tavro;3;.jpg;1;52\nX\n1 2 3\n1 2 3 4\nb.jpg\nb.jpg\n");
    tmp.write("data/cardsets/cardset-x/b.jpg", "x");
    tmp.write("data/cardsets/cardset-x/shade.jpg", "x");
    const std::string env = tmp.path("env");
    setenv("TAVRO_CARDSETS", env.c_str(), 1);
    // An entry keyed by the text test-Gamma;Gamma replaces the offsets read from Gamma's file.
    // Gamma gets 3 and 4, while Beta keeps the 16 from its own file.
    scan.offsets["test-Gamma;Gamma"] = {3, 4};

    testing::internal::CaptureStderr();
    const int n = initCardsets(manager, dirs, scan);
    const std::string err = testing::internal::GetCapturedStderr();

    // Five sets are registered: Alpha, Beta, Gamma, Delta and Epsilon. The rest are refused.
    EXPECT_EQ(n, 5);
    EXPECT_EQ(dirOf("Alpha"), "env/cardset-a");
    EXPECT_EQ(dirOf("Beta"), "data/cardsets/cardset-b");
    EXPECT_EQ(dirOf("Gamma"), "data/cardset-c");
    EXPECT_EQ(dirOf("Delta"), "user/cardsets/cardset-d");
    EXPECT_EQ(dirOf("Epsilon"), "user/maint/cardset-e");
    EXPECT_EQ(manager.getByName("Gamma")->CARD_XOFFSET, 3);
    EXPECT_EQ(manager.getByName("Gamma")->CARD_YOFFSET, 4);
    EXPECT_EQ(manager.getByName("Beta")->CARD_XOFFSET, 16);
    for (const char* absent : {"Deep", "NoBack", "NoShade", "Odd", "NotASet", "X"})
        EXPECT_EQ(manager.getByName(absent), nullptr) << absent;
    // A config the parser rejects also prints a scan warning with its path. A folder without a
    // config leaves no trace in the output.
    EXPECT_NE(err.find("failed to parse cardset file: " + tmp.path("data/cardsets/cardset-broken/config.txt")),
              std::string::npos);
    EXPECT_EQ(err.find("cardset-empty"), std::string::npos);

    // The folders turned down are kept with the reason, for the selector.
    const auto reasons = [&] {
        std::map<std::string, std::string> r;
        for (const auto& u : manager.unusable)
            r[fs::path(u.folder).filename().string() + " " + u.name] = u.reason;
        return r;
    };
    // A file that does not look like a config is "cannot be read", while a config that fails a
    // rule is "not valid" followed by the parser's own message without its prefix.
    const std::map<std::string, std::string> expected{
        {"cardset-alien cardset-alien", "its config.txt cannot be read"},
        {"cardset-broken cardset-broken", "its config.txt is not valid: line #1: specifies an invalid file extension"},
        {"cardset-size0 cardset-size0",
         "its config.txt is not valid: line #3: invalid card size 0x0 (1 to 16384 pixels each)"},
        {"cardset-sizeneg cardset-sizeneg",
         "its config.txt is not valid: line #3: invalid card size -71x96 (1 to 16384 pixels each)"},
        {"cardset-sizehuge cardset-sizehuge",
         "its config.txt is not valid: line #3: invalid card size 99999x99999 (1 to 16384 pixels each)"},
        {"cardset-x X", "pictures of type .jpg cannot be shown"},
        {"cardset-deep Deep", "it needs a screen of 32 bits"},
        {"cardset-noback NoBack", "the card back back01.png is missing"},
        {"cardset-noshade NoShade", "the picture shade.png is missing"},
        {"cardset-odd Odd", "its type or card count is not one this program knows"},
    };
    EXPECT_EQ(reasons(), expected);

    // A second scan registers nothing twice, and lists no folder twice.
    testing::internal::CaptureStderr();
    // The count covers only sets that are newly registered, so a rescan of the same folders
    // returns 0. The unusable list keeps one entry per folder.
    EXPECT_EQ(initCardsets(manager, dirs, scan), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(reasons().size(), expected.size());
    EXPECT_EQ(manager.unusable.size(), expected.size());
}

// Only back and shade are checked during the scan. The face pictures are checked afterwards by
// checkCardsetPictures, so all three sets are registered before any face exists.
TEST_F(Discovery, CardsetsWithMissingPicturesAreUnusableWithTheReason) {
    cardsetDir("data/cardsets/cardset-whole", "Whole");
    cardsetDir("data/cardsets/cardset-half", "Half");
    cardsetDir("data/cardsets/cardset-one", "One");
    testing::internal::CaptureStderr();
    initCardsets(manager, dirs, scan);
    testing::internal::GetCapturedStderr();
    const Cardset* whole = manager.getByName("Whole");
    ASSERT_NE(whole, nullptr);
    int n = 0;
    for (const auto& face : whole->getFaceCardNames()) {
        tmp.write("data/cardsets/cardset-whole/" + face + ".png", "x");
        // n counts the faces written so far: Half gets only the first 26 faces of this 52-card
        // set, and One lacks only 13s.
        if (n++ < 26) tmp.write("data/cardsets/cardset-half/" + face + ".png", "x");
        if (face != "13s") tmp.write("data/cardsets/cardset-one/" + face + ".png", "x");
    }
    checkCardsetPictures(manager);
    EXPECT_EQ(unusableCardsetReason(manager, manager.getByName("Whole")->index), "");
    // A single missing picture is named, while several are reported as a count followed by a list.
    EXPECT_EQ(unusableCardsetReason(manager, manager.getByName("One")->index), "the picture 13s.png is missing");
    EXPECT_EQ(unusableCardsetReason(manager, manager.getByName("Half")->index).rfind("26 pictures are missing: ", 0),
              0u);
    // The selector lists them apart, where choosing one says why.
    const SelectorTreeData tree = buildCardsetTree(manager);
    ASSERT_EQ(tree.rootnodes.back()->text, "Unusable cardsets");
    // A key that is not a registered set, here a folder path, gives a reason of its own instead of
    // "".
    EXPECT_EQ(unusableCardsetReason(manager, SelectorKey(std::string("no/such/folder"))), "the card set is unknown");
}

// Tile names come from file names with underscores turned into spaces. When two names differ only
// in case, the first one found is kept: data before user, and the top level of data/tiles before
// its subfolders. A stretch folder sets stretch, and save-aspect-4k sets stretch and save_aspect.
// A sibling folder (tiles-extra) and an upper-case extension are accepted. A file whose name is
// None, or is empty, adds no tile, and a second plain colour is not registered.
TEST_F(Discovery, TilesFirstFoundWinsAndFoldersSetTheFlags) {
    for (const char* f : {"data/tiles/Felt_Green.png", "data/tiles/felt green.gif", "data/tiles/stretch/Sky.png",
                          "data/tiles/stretch/Wood.png", "data/tiles-extra/Stone.PNG",
                          "data/tiles/save-aspect-4k/Wide.png", "data/tiles/readme.txt", "data/tiles/None.png",
                          "user/tiles/Sky.png", "user/tiles/Grass.png", "user/tiles/.png"})
        tmp.write(f, "x");
    tmp.write("data/tiles/Wood.png", "x");
    TileManager tiles;
    registerPlainColorTile(tiles, "#008200");
    initTiles(tiles, dirs, {".gif", ".ppm", ".png"});
    registerPlainColorTile(tiles, "#000000");  // once only

    std::vector<std::string> names;
    for (auto* t : tiles.getAll()) names.push_back(t->name);
    // The plain colour tile, registered before the scan, stays first. The pictures follow in name
    // order.
    EXPECT_EQ(names, (std::vector<std::string>{"None", "Felt Green", "Grass", "Sky", "Stone", "Wide", "Wood"}));
    const auto rel = [&](const char* name) {
        return fs::path(tiles.getByName(name)->filename).lexically_relative(tmp.root).string();
    };
    EXPECT_EQ(rel("Felt Green"), "data/tiles/Felt_Green.png");
    EXPECT_EQ(rel("Sky"), "data/tiles/stretch/Sky.png");
    EXPECT_EQ(rel("Wood"), "data/tiles/Wood.png");
    EXPECT_EQ(tiles.getByName("Sky")->stretch, 1);
    EXPECT_EQ(tiles.getByName("Sky")->save_aspect, 0);
    EXPECT_EQ(tiles.getByName("Wide")->stretch, 1);
    EXPECT_EQ(tiles.getByName("Wide")->save_aspect, 1);
    EXPECT_EQ(tiles.getByName("Wood")->stretch, 0);
    EXPECT_FALSE(tiles.getByName("None")->filename.size());
    EXPECT_EQ(tiles.get(0)->color, "#008200");
    // Every picture, the first in name order too, is listed by the selector.
    EXPECT_EQ(searchTiles(tiles, {}), (std::vector<std::string>{"Felt Green", "Grass", "Sky", "Stone", "Wide", "Wood"}));
}

// Samples: .wav matches in any case, subfolders of sound are read, data/sound/drop.wav wins over
// extra/drop.wav, and a folder named like a sample is skipped. Music: the TAVRO_MUSIC folder wins
// for a, music-more is read, and b.OGG is left out because the pattern below matches only
// lower-case extensions.
TEST_F(Discovery, SamplesAndMusic) {
    for (const char* f : {"data/sound/drop.wav", "data/sound/Deal.WAV", "data/sound/notes.txt",
                          "data/sound/extra/drop.wav", "data/sound/extra/Bell.wav", "user/sound/gong.wav",
                          "data/music/a.ogg", "data/music/b.OGG", "data/music-more/c.mod", "envmusic/d.mp3",
                          "envmusic/a.mp3"})
        tmp.write(f, "x");
    tmp.mkdir("data/sound/folder.wav");
    SampleManager samples;
    initSamples(samples, dirs);
    std::vector<std::string> names;
    for (auto* s : samples.getAll()) names.push_back(s->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Bell", "Deal", "drop", "gong"}));
    EXPECT_EQ(fs::path(samples.getByName("drop")->filename).lexically_relative(tmp.root), "data/sound/drop.wav");
    // A volume of -1 means none was set for the sample.
    EXPECT_EQ(samples.getByName("drop")->volume, -1);

    const std::string env = tmp.path("envmusic");
    setenv("TAVRO_MUSIC", env.c_str(), 1);
    MusicManager music;
    initMusic(music, dirs, R"(\.((ogg)|(mp3)|(wav)|(it)|(mod)|(s3m)|(xm)|(mid)|(midi))$)");
    names.clear();
    for (auto* s : music.getAll()) names.push_back(s->name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(fs::path(music.getByName("a")->filename).lexically_relative(tmp.root), "envmusic/a.mp3");
    EXPECT_NE(dynamic_cast<Music*>(music.getByName("c")), nullptr);
}

TEST_F(Discovery, ListingAndPlugins) {
    tmp.write("p/b.game", "x");
    tmp.write("p/a.game", "tavro-custom-game 1\nname = \"Fine\"\ngameid = 200100\n");
    tmp.write("p/c.game", "tavro-custom-game 1\nname = \"Also\"\ngameid = 200101\n");
    tmp.write("p/notes.txt", "x");
    tmp.mkdir("p/d.game");
    // The listing is sorted and includes folders and files of every type. An empty path or a path
    // to a file gives an empty list.
    EXPECT_EQ(_my_list_dir(tmp.path("p")), (std::vector<std::string>{"a.game", "b.game", "c.game", "d.game", "notes.txt"}));
    EXPECT_TRUE(_my_list_dir("").empty());
    EXPECT_TRUE(_my_list_dir(tmp.path("p/notes.txt")).empty());

    GameManager gm;
    std::vector<std::string> loaded;
    // The hook records each module that loads, so the test sees which .game files were taken up
    // and in what order.
    gm.setCustomGameHook([&](GameManager&, const std::string& module, const CustomGameSettings&) {
        loaded.push_back(module);
    });
    testing::internal::CaptureStderr();
    loadPlugins(gm, tmp.path("p"));
    const std::string err = testing::internal::GetCapturedStderr();
    // Only the two files with a valid header and gameid are loaded, in name order. b.game, which
    // holds only "x", produces a warning that begins with its full path.
    EXPECT_EQ(loaded, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(err.rfind("Tavrine: WARNING: error loading plugin " + tmp.path("p/b.game") + ": ", 0), 0u) << err;
}

}  // namespace
}  // namespace tavro
