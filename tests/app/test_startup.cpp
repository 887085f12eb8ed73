#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "app/cmdline.h"
#include "app/init.h"
#include "app/main_program.h"
#include "engine/io/dataloader.h"
#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/gamedb.h"
#include "engine/core/kwdefault.h"
#include "engine/core/text.h"
#include "engine/host/resampling.h"
#include "engine/io/platform.h"
#include "games/registry.h"
#include "program/frontends.h"
#include "shell_fixture.h"

namespace tavro {
namespace test_startup {
namespace {

namespace fs = std::filesystem;
using testing_support::BrokenGame;
using testing_support::EnvGuard;
using testing_support::FakeResources;
using testing_support::readText;
using testing_support::SettingsGuard;
using testing_support::Shell;
using testing_support::shellGameInfo;
using testing_support::TempDir;
using testing_support::writeText;

// The boxes shown, the About box of a first start left out.
std::vector<ScriptedDialogs::Shown> boxesOf(const ScriptedDialogs& dialogs) {
    std::vector<ScriptedDialogs::Shown> boxes;
    for (const auto& b : dialogs.shown)
        if (b.kind != "about") boxes.push_back(b);
    return boxes;
}

// The initialiser sets the image-library switch with the build settings;
// it is put back with them.
struct ImageLibraryGuard {
    bool saved = USE_IMAGE_LIBRARY;
    ~ImageLibraryGuard() { USE_IMAGE_LIBRARY = saved; }
};

TEST(CommandLine, ParserCases) {
    TempDir dir;
    writeText(dir / "saved.game", "x");
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* message;  // part of the error text
    };
    const Case cases[] = {
        {{}, true, ""},
        {{"--bogus"}, false, "option --bogus not recognized"},
        {{"-x"}, false, "option -x not recognized"},
        {{"--tile"}, false, "option --tile not recognized"},
        {{"--gam", "x"}, false, "not a unique prefix"},
        {{"--game"}, false, "requires argument"},
        {{"--nosound=yes"}, false, "must not have an argument"},
        {{"--sound-mod=alsa"}, false, "unknown sound module"},
        {{dir / "saved.game", "--game=Seven"}, false, "too many files"},
        {{dir / "missing.game"}, false, "invalid file name"},
        {{dir.path.string()}, false, "invalid file name"},
        {{"-gSeven", "-i", "7", "-D", "ignored", "--rand", "--deal", "5", dir / "saved.game"}, true, ""},
        {{"--", dir / "saved.game"}, true, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv{"prog"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::ostringstream out, err;
        const auto r = parse_option(argv, out, err);
        EXPECT_EQ(r.has_value(), c.ok) << argv.back();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        if (!c.ok) {
            EXPECT_NE(err.str().find("ERROR: "), std::string::npos);
        }
        if (!c.ok) {
            EXPECT_NE(err.str().find("try prog --help for more information"), std::string::npos);
        }
    }
    std::ostringstream out, err;
    const auto r = parse_option({"prog", "-gSeven", "-i", "7", "-D", "x", "--rand", "--deal=5", "--sound-mod", "oss"},
                                out, err);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->options.game, std::optional<std::string>("Seven"));
    EXPECT_EQ(r->options.gameid, std::optional<std::string>("7"));
    EXPECT_EQ(r->options.deal, std::optional<std::string>("5"));
    EXPECT_EQ(r->options.sound_mod, std::optional<std::string>("oss"));
    EXPECT_TRUE(r->options.random_game);

    EXPECT_FALSE(parse_option({"prog", "--help", "--game=x"}, out, err));
    EXPECT_EQ(out.str(), usageText("prog"));
    EXPECT_NE(out.str().find("  MOD - one of following: tss(default), mixer, oss, win\n\n"), std::string::npos);
}

TEST(Init, FrontEndSwitchesAndVersion) {
    SettingsGuard guard;
    ImageLibraryGuard library;
    EnvGuard debug("TAVRO_DEBUG"), check("TAVRO_CHECK_GAMES"), quiet("ORBEX_QUIET");
    ::unsetenv("TAVRO_DEBUG");
    ::unsetenv("TAVRO_CHECK_GAMES");
    // Whether the image library is used is the front end's to say, once it
    // is made: Init.TheImageLibraryIsTheFrontEndsChoice.
    struct Case {
        std::vector<std::string> argv;
        std::vector<std::string> left;
        std::string toolkit;
        std::optional<bool> use_tile;
        bool games_menu;
    };
    const Case cases[] = {
        {{"p", "--tk", "--tile"}, {"p", "--tile"}, "tk", false, true},
        {{"p", "--gtk", "--tk"}, {"p", "--tk"}, "gtk", std::nullopt, true},
        {{"p", "--tile", "x"}, {"p", "x"}, "tk", true, true},
        {{"p", "--touch"}, {"p"}, "touch", false, false},
        {{"p", "--no-games-menu", "-g", "x"}, {"p", "-g", "x"}, "tk", std::nullopt, false},
    };
    for (const auto& c : cases) {
        settings() = guard.saved;
        std::vector<std::string> argv = c.argv;
        std::ostringstream out;
        EXPECT_EQ(init(argv, out, frontEndTable()), std::nullopt);
        EXPECT_EQ(argv, c.left) << c.argv[1];
        EXPECT_EQ(settings().TOOLKIT, c.toolkit) << c.argv[1];
        EXPECT_EQ(settings().USE_TILE, c.use_tile) << c.argv[1];
        EXPECT_EQ(settings().SELECT_GAME_MENU, c.games_menu) << c.argv[1];
        EXPECT_STREQ(std::getenv("ORBEX_QUIET"), "1");
    }

    // --version wins over everything, --help included.
    std::vector<std::string> argv{"p", "--help", "--version", "--bogus"};
    std::ostringstream out;
    EXPECT_EQ(init(argv, out), 0);
    EXPECT_EQ(out.str(), "Tavrine version 3.2.0\n");

    ::setenv("TAVRO_DEBUG", "x", 1);
    std::vector<std::string> plain{"p"};
    std::ostringstream notes;
    init(plain, notes);
    EXPECT_EQ(settings().DEBUG, 1);
    EXPECT_TRUE(settings().CHECK_GAMES);
    EXPECT_EQ(notes.str(), "Tavro debugging: set CHECK_GAMES to True\nTavro debugging: set DEBUG to 1\n");
}

// The start program asks the front end it made whether it wants the image
// library, whatever its toolkit is called; the library is used only where
// it is installed (the build tree keeps it beside this program). Run in a
// child process: the start program installs signal handlers of its own.
TEST(Init, TheImageLibraryIsTheFrontEndsChoice) {
    // A fresh process, not a fork of one whose earlier tests left threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Stub : HeadlessFrontEnd {
        int run(std::function<int()>) override { return USE_IMAGE_LIBRARY ? 10 : 11; }
    };
    struct Case {
        const char* toolkit;
        bool wanted;
    };
    for (const Case c : {Case{"tk", false}, Case{"tk", true}, Case{"gtk", true}, Case{"touch", true},
                         Case{"gtk", false}, Case{"touch", false}}) {
        SCOPED_TRACE(std::string(c.toolkit) + (c.wanted ? " wanting the library" : " without the library"));
        const auto start = [&c] {
            ::setenv("XCOMPOSECACHE", "/nonexistent", 1);
            USE_IMAGE_LIBRARY = !c.wanted;
            const FrontEndChoice table[] = {
                {"--stub", "stub", [&c](BuildSettings& s) { s.TOOLKIT = c.toolkit; },
                 [&c]() -> std::unique_ptr<FrontEnd> {
                     auto fe = std::make_unique<Stub>();
                     fe->caps.image_library = c.wanted;
                     return fe;
                 }},
            };
            std::ostringstream out, err;
            const int status = startProgram({"p", "--stub", "--nosound"}, table, out, err);
            // Not through exit(): the solver probe may still be running.
            ::_exit(settings().TOOLKIT == c.toolkit ? status : 12);
        };
        EXPECT_EXIT(start(), ::testing::ExitedWithCode(c.wanted ? 10 : 11), "");
    }
}

// The probe runs beside the window-system set-up; its answer lands once collected.
TEST(Init, SolverProbeIsCollectedAfterInit) {
    ImageLibraryGuard library;
    std::vector<std::string> argv{"p"};
    std::ostringstream out;
    ASSERT_EQ(init(argv, out), std::nullopt);
    finishSolverProbe();
    // The build tree keeps the solver beside this test program.
    EXPECT_TRUE(settings().USE_ORBEX);
    settings().USE_ORBEX = false;
    finishSolverProbe();  // nothing pending: left alone
    EXPECT_FALSE(settings().USE_ORBEX);
}

TEST(Init, SolverProbeRunsAnArgumentVectorWithATimeBound) {
    TempDir dir;
    auto script = [&](const std::string& name, const std::string& body) {
        const std::string path = dir / name;
        writeText(path, "#!/bin/sh\n" + body);
        ::chmod(path.c_str(), 0755);
        return path;
    };
    EXPECT_TRUE(probeSolverCommand(script("good", "[ \"$1\" = --help ] && echo 'orbex version 1.0 usage'\n")));
    EXPECT_FALSE(probeSolverCommand(script("other", "echo 'usage: other'\n")));
    EXPECT_FALSE(probeSolverCommand(script("silent", "exit 0\n")));
    EXPECT_FALSE(probeSolverCommand(dir / "no-such-command"));
    // A name with shell syntax is one file name, never a command line.
    EXPECT_FALSE(probeSolverCommand("true; echo orbex"));
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(probeSolverCommand(script("hangs", "sleep 30\n"), 0.3));
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    // The answer counts even when the program lingers afterwards, and the
    // probe does not wait for it to end: the bound only stops a hang.
    const auto t1 = std::chrono::steady_clock::now();
    EXPECT_TRUE(probeSolverCommand(script("lingers", "echo orbex; sleep 30\n"), 25.0));
    EXPECT_LT(std::chrono::steady_clock::now() - t1, std::chrono::seconds(15));
}

// The compose table's cache: a folder of the player's cache named for Xlib,
// unless the player names one or has the one Xlib looks for at home.
TEST(Startup, ComposeCacheFolder) {
    EnvGuard home_var("HOME"), cache_var("XCOMPOSECACHE"), xdg_var("XDG_CACHE_HOME");
    TempDir home;
    ::setenv("HOME", home.path.c_str(), 1);
    ::unsetenv("XCOMPOSECACHE");
    ::unsetenv("XDG_CACHE_HOME");
    const std::filesystem::path ours = home.path / ".cache" / settings().PACKAGE / "compose";
    EXPECT_EQ(useComposeCache(), ours);
    EXPECT_STREQ(std::getenv("XCOMPOSECACHE"), ours.c_str());

    ::unsetenv("XCOMPOSECACHE");
    ::setenv("XDG_CACHE_HOME", (home.path / "xdg").c_str(), 1);
    EXPECT_EQ(useComposeCache(), home.path / "xdg" / settings().PACKAGE / "compose");

    ::setenv("XCOMPOSECACHE", "/elsewhere", 1);
    EXPECT_EQ(useComposeCache(), std::nullopt);
    EXPECT_STREQ(std::getenv("XCOMPOSECACHE"), "/elsewhere");

    ::unsetenv("XCOMPOSECACHE");
    std::filesystem::create_directory(home.path / ".compose-cache");
    EXPECT_EQ(useComposeCache(), std::nullopt);
    EXPECT_EQ(std::getenv("XCOMPOSECACHE"), nullptr);
}

TEST(Startup, ExitStatuses) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::function<void(Shell&)> setup;
        int status;
        const char* err;       // part of what is printed
        const char* box_text;  // part of an error box's text, or empty
    };
    const Case cases[] = {
        {"normal", {"--gameid=7"}, nullptr, 0, "", ""},
        {"help", {"--help"}, nullptr, 1, "", ""},
        {"bad option", {"--bogus"}, nullptr, 1, "option --bogus not recognized", ""},
        // A name that names no game is a command-line error that says what to type.
        {"unknown game", {"--game=No Such Game"}, nullptr, EXIT_COMMAND_LINE,
         "can't find game: No Such Game\nno game has a name like that; the Select game window lists them all", ""},
        {"game in other case", {"--game=seven"}, nullptr, EXIT_COMMAND_LINE,
         "can't find game: seven\nnames are matched exactly; did you mean \"Seven\"?", ""},
        {"part of names", {"--game=e"}, nullptr, EXIT_COMMAND_LINE,
         "did you mean \"Eight\", \"Nine\", \"Seven\" or \"Thirteen\"?", ""},
        {"empty game name", {"--game="}, nullptr, EXIT_COMMAND_LINE, "--game needs the name of a game", ""},
        {"bad game id", {"--gameid=abc"}, nullptr, 0, "WARNING: invalid game id: abc", ""},
        {"no games", {}, [](Shell& s) { s.register_games = false; }, 1, "", "No games were found!!!"},
        {"no card sets", {}, [](Shell& s) { s.resources.cardsets = 0; }, EXIT_NO_CARDSETS, "",
         "No cardsets were found!!!"},
        {"card set fails", {}, [](Shell& s) { s.resources.load_ok = false; }, EXIT_NO_CARDSETS, "",
         "No cardsets were found!!!"},
        {"remembered set gone", {}, [](Shell& s) { s.resources.remembered_found = false; }, 0, "",
         "was not found"},
        {"missing types", {}, [](Shell& s) { s.resources.missing = {"Hanafuda", "Tarock"}; }, 0, "",
         "following types:\n\nHanafuda\nTarock\n"},
        // An incomplete data folder ends start-up with the loader's message.
        {"logo missing", {}, [](Shell& s) {
             s.resources.interface_pictures = [](int stage) {
                 if (stage == 1) throw DataLoaderError("DataLoader could not find image joker10_100");
             };
         }, 1, "ERROR: DataLoader could not find image joker10_100", ""},
        {"redeal icon missing", {}, [](Shell& s) {
             s.resources.interface_pictures = [](int stage) {
                 if (stage == 2) throw DataLoaderError("DataLoader could not find image stopsign");
             };
         }, 1, "ERROR: DataLoader could not find image stopsign", ""},
    };
    for (const auto& c : cases) {
        Shell s;
        if (c.setup) c.setup(s);
        EXPECT_EQ(s.start(c.args), c.status) << c.name;
        EXPECT_NE(s.err.str().find(c.err), std::string::npos) << c.name << ": " << s.err.str();
        const auto& shown = s.frontend.dialog_script.shown;
        if (*c.box_text) {
            ASSERT_FALSE(shown.empty()) << c.name;
            EXPECT_NE(shown.back().args.text.find(c.box_text), std::string::npos) << c.name;
        } else {
            EXPECT_TRUE(shown.empty()) << c.name;
        }
    }
    // The usage text went to the standard output.
    Shell h;
    EXPECT_EQ(h.start({"--help"}), 1);
    EXPECT_EQ(h.out.str().rfind("Usage: tavro [OPTIONS] [FILE]\n", 0), 0u);
}

// Option texts a player's editor or a damaged disk leaves behind. Each one
// stopped the program at every start (a colour or font the toolkit refuses,
// numbers that overflow the layout) or spoilt its window; each now takes its
// default with one warning that names it, and the game is on the table.
TEST(Startup, OddOptionTextsStillPutAGameOnTheTable) {
    struct Case {
        std::string text;    // options.cfg
        std::string option;  // "section: key", as the warning names it
        std::string bad;     // what must not be written back at the exit
    };
    const std::string long_name(200000, 'x');
    const Case cases[] = {
        {"[colors]\ntext = \"#zzzzzz\"\n", "colors: text", "#zzzzzz"},
        {"[colors]\ntext = notacolour\n", "colors: text", "notacolour"},
        {"[general]\ntabletile_name = None\n[colors]\ntable = \"#12345\"\n", "colors: table", "#12345"},
        {"[colors]\nhintarrow = \"\"\n", "colors: hintarrow", "hintarrow = \"\""},
        {"[fonts]\ncanvas_default = helvetica, 100000000\n", "fonts: canvas_default", "100000000"},
        {"[fonts]\ncanvas_default = helvetica, -2147483648\n", "fonts: canvas_default", "2147483648"},
        {"[fonts]\ncanvas_default = helvetica, 2147483648\n", "fonts: canvas_default", "2147483648"},
        {"[fonts]\nsmall = -foo, 12\n", "fonts: small", "-foo"},
        {"[fonts]\ncanvas_large = helvetica, 16, bogus\n", "fonts: canvas_large", "bogus"},
        {"[fonts]\nsans = helvetica, 12, bold, italic, underline\n", "fonts: sans", "underline"},
        {"[general]\ntoolbar_compound = bogus\n", "general: toolbar_compound", "bogus"},
        {"[general]\nmouse_button1 = 100\n", "general: mouse_button1", "mouse_button1 = 100"},
        {"[general]\nmouse_type = bogus\n", "general: mouse_type", "bogus"},
        {"[general]\ndialog_icon_style = ../../..\n", "general: dialog_icon_style", "../"},
        {"[general]\nlast_gameid = -2147483648\n", "general: last_gameid", "2147483648"},
        {"[general]\nsolver_iterations_output_step = 0\n", "general: solver_iterations_output_step",
         "solver_iterations_output_step = 0"},
        {"[general]\nwm_maximized = False\ngame_geometry = 100000000, 100000000\n", "general: game_geometry",
         "100000000"},
        {"[general]\nfavorite_gameid = 2, -7,\n", "general: favorite_gameid", "-7"},
        {"[general]\ntable_zoom = 1e300, 0.0, 0.0\n", "general: table_zoom", "e+300"},
        {"[cardsets]\nauto_scale = False\nscale_x = 1e300\n", "cardsets: scale_x", "e+300"},
        {"[offsets]\ntavro-standard = 1000000000, 1000000000\n", "offsets: tavro-standard", "1000000000"},
        {"[games_geometry]\n2 = 100000000, 100000000\n", "games_geometry: 2", "100000000"},
        {"[general]\nplayer = " + long_name + "\n", "general: player", std::string(31, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        Shell s;
        s.registrations = [](GameManager& gm) { registerGames(gm); };
        s.make();
        writeText(s.home / "options.cfg", c.text);
        std::size_t cards_on_table = 0;
        s.script = {[&](Application& a) {
            for (const auto& card : a.game->cards)
                if (card->x >= 0 && card->y >= 0) ++cards_on_table;
            a.game->quitGame(0);
        }};
        ASSERT_EQ(s.run({}), 0) << s.err.str();
        EXPECT_EQ(s.played, std::vector<int>{2});
        EXPECT_EQ(cards_on_table, 52u);
        const std::string errors = s.err.str();
        const std::string warning = "load option error: " + c.option + ": ";
        const auto first = errors.find(warning);
        EXPECT_NE(first, std::string::npos) << errors.substr(0, 2000);
        EXPECT_EQ(errors.find(warning, first + 1), std::string::npos) << errors.substr(0, 2000);
        EXPECT_LT(errors.size(), 2000u);  // the warning does not repeat a long value
        EXPECT_EQ(readText(s.home / "options.cfg").find(c.bad), std::string::npos);
    }
}

// A program killed while it saves leaves the temporary file of that save
// beside the file it was to replace; the next start clears those away, and
// none of the player's files that merely look alike: backups, links, folders.
TEST(Startup, RemovesTheTemporariesOfCutSaves) {
    Shell s;
    s.make();
    fs::create_directories(s.home.path / "savegames");
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const std::vector<std::string> stale{s.home / ".options.cfg.tavro-partial-Ab3xYz",
                                         s.home / ".statistics.dat.tavro-partial-000000",
                                         s.home / "savegames/.my game.tvo.tavro-partial-QWERTY"};
    // Not ours, or a writer of another instance still at work.
    const std::vector<std::string> kept{s.home / ".options.cfg.backup",
                                        s.home / ".statistics.dat.Ab3xYz",
                                        s.home / "savegames/.klondike.tvo.backup",
                                        s.home / ".tavro-partial-Ab3xYz",
                                        s.home / ".holdgame.dat.tavro-partial-fresh1"};
    for (const auto& f : stale) {
        writeText(f, "half");
        fs::last_write_time(f, old);
    }
    for (const auto& f : kept) {
        writeText(f, "keep");
        if (f != kept.back()) fs::last_write_time(f, old);
    }
    fs::create_symlink("options.cfg", s.home.path / ".options.cfg.mylink");
    fs::create_directory(s.home.path / ".options.cfg.tavro-partial-folder");
    // The options linked from a dotfiles folder: there only the options'
    // own temporaries are cleared away.
    fs::create_directories(s.home.path / "dotfiles");
    fs::create_symlink("dotfiles/options.cfg", s.home.path / "options.cfg");
    const std::string linked_stale = s.home / "dotfiles/.options.cfg.tavro-partial-k9Lm2Q";
    const std::vector<std::string> others{s.home / "dotfiles/.options.cfg.backup",
                                          s.home / "dotfiles/.vimrc.tavro-partial-k9Lm2Q"};
    for (const auto& f : others) writeText(f, "old");
    writeText(linked_stale, "old");
    for (const auto& f : {linked_stale, others[0], others[1]}) fs::last_write_time(f, old);
    ASSERT_EQ(s.start({}), 0);
    for (const auto& f : stale) EXPECT_FALSE(fs::exists(f)) << f;
    for (const auto& f : kept) EXPECT_TRUE(fs::exists(f)) << f;
    EXPECT_TRUE(fs::is_symlink(s.home.path / ".options.cfg.mylink"));
    EXPECT_TRUE(fs::is_directory(s.home.path / ".options.cfg.tavro-partial-folder"));
    EXPECT_NE(s.err.str().find("removed " + stale[0]), std::string::npos) << s.err.str();
    EXPECT_FALSE(fs::exists(linked_stale));
    for (const auto& f : others) EXPECT_TRUE(fs::exists(f)) << "not ours: " << f;
}

TEST(Startup, MessagesQuoteFilesOnceAndNumbersShortly) {
    Shell s;
    s.make();
    fs::create_directories(s.home.path / "plugins");
    const std::string plugin = s.home / "plugins/broken.game";
    writeText(plugin, "not a custom game\n");
    const std::string digits(10000, '7');
    ASSERT_EQ(s.run({"--game=Seven", "--deal=" + digits}), 0);
    const std::string errors = s.err.str();
    const auto at = errors.find("error loading plugin " + plugin + ": ");
    ASSERT_NE(at, std::string::npos) << errors;
    EXPECT_EQ(errors.find(plugin, at + 25 + plugin.size()), std::string::npos) << errors;
    EXPECT_NE(errors.find("invalid deal 7777"), std::string::npos) << errors;
    EXPECT_NE(errors.find("(10000 characters)"), std::string::npos);
    EXPECT_LT(errors.size(), 1000u) << errors.substr(0, 1000);
}

// A plug-in file never takes another game's place: one under a built-in
// game's id or name is refused with the loader's message and registers
// nothing, so the built-in game is found by its name and as the last game.
TEST(Startup, APluginUnderABuiltInGamesIdOrNameIsRefused) {
    Shell s;
    s.make();
    fs::create_directories(s.home.path / "plugins");
    const auto plugin = [&](const std::string& file, int id, const std::string& name) {
        writeText(s.home / ("plugins/" + file),
                  "tavro-custom-game 1\nname = \"" + name + "\"\ngameid = " + std::to_string(id) + "\n");
        return s.home / ("plugins/" + file);
    };
    const std::string by_id = plugin("customgame1.game", 2, "Mine");
    const std::string by_name = plugin("customgame2.game", 200002, "Seven");
    plugin("customgame3.game", 200003, "Fine");
    const std::string twice = plugin("customgame4.game", 200003, "Fine again");
    for (const auto& args : {std::vector<std::string>{"--game=Fallback Two"}, std::vector<std::string>{}}) {
        s.restart();
        s.script = {[&](Application& a) {
            EXPECT_EQ(a.game->gameinfo.name, "Fallback Two");
            EXPECT_EQ(a.gdb->get(200002), nullptr);
            EXPECT_EQ(a.gdb->getGameByName("Seven"), std::optional<int>(7));
            ASSERT_NE(a.gdb->get(200003), nullptr);
            EXPECT_EQ(a.gdb->get(200003)->name, "Fine");
            EXPECT_EQ(a.gdb->getGameByName("Mine"), std::nullopt);
            a.game->quitGame(0);
        }};
        ASSERT_EQ(s.run(args), 0) << s.err.str();
        EXPECT_EQ(s.played, (std::vector<int>{2}));
        const std::string errors = s.err.str();
        for (const auto& message : {"error loading plugin " + by_id + ": duplicate game ID 2: customgame1 and Fallback Two",
                                    "error loading plugin " + by_name + ": duplicate game name Seven: customgame2 and Seven",
                                    "error loading plugin " + twice + ": duplicate game ID 200003: customgame4 and customgame3"})
            EXPECT_NE(errors.find(message), std::string::npos) << message << "\n" << errors;
    }
}

TEST(Startup, PreparesTheApplication) {
    Shell s;
    ASSERT_EQ(s.start({"--random-game"}), 0);
    Application& a = *s.app;
    for (const char* sub : {"savegames", "boards", "music", "tiles/stretch-4k", "cardsets", "plugins"})
        EXPECT_TRUE(fs::is_directory(s.home.path / sub)) << sub;
    EXPECT_FALSE(fs::exists(s.home.path / "maint"));
    EXPECT_EQ(a.top, s.frontend.root);
    EXPECT_EQ(s.frontend.root->state, "withdrawn");
    ASSERT_NE(a.intro.progress, nullptr);
    EXPECT_EQ(s.frontend.progress->args.title, "Welcome to Tavro");
    EXPECT_GE(s.frontend.progress->steps, 2);  // opening, and the first game registered
    ASSERT_TRUE(a.commandline.gameid.has_value());
    EXPECT_NE(a.getGameInfo(*a.commandline.gameid), nullptr);
    EXPECT_EQ(a.options.sound_mode, 0);
    ASSERT_EQ(s.resources.loads.size(), 1u);
}

// One start-up path for every front end: the headless one runs the program
// as the themed one does, and its capabilities reach the build settings
// before the application (and its options) exist.
TEST(Startup, RunProgramOnTheHeadlessFrontEnd) {
    SettingsGuard guard;
    TempDir home;
    EnvGuard home_var("HOME");
    ::setenv("HOME", home.path.c_str(), 1);
    HeadlessFrontEnd frontend;
    std::ostringstream out, err;
    EXPECT_EQ(runProgram(frontend, {"tavro"}, out, err), 1) << "no resources to start with";
    EXPECT_NE(err.str().find("headless front end has no resources"), std::string::npos) << err.str();

    FakeResources resources;
    frontend.resources = &resources;
    frontend.caps.touch_gestures = true;
    frontend.caps.modal_dialogs = false;
    std::string mouse_type;
    frontend.on_attach = [&](Application& app) {
        resources.app = &app;
        mouse_type = app.options.mouse_type;
    };
    std::vector<int> played;
    frontend.on_mainloop = [&] {
        Application& app = *resources.app;
        played.push_back(app.game->id);
        app.game->quitGame(0);
    };
    const GameRegistrar registrar = [](GameManager& gm, bool) {
        if (!gm.get(2)) gm.registerGame(shellGameInfo<coretest::TestGame>(2, "Fallback Two"));
    };
    err.str("");
    EXPECT_EQ(runProgram(frontend, {"tavro", "--gameid=2"}, out, err, registrar), 0) << err.str();
    EXPECT_EQ(played, std::vector<int>{2});
    EXPECT_FALSE(settings().CAPS.modal_dialogs);
    EXPECT_EQ(mouse_type, "point-n-click") << "the options were made with the front end's capabilities";
}

// The games are registered beside the progress window's start: a failing
// registration still ends start-up with its own error, on the program's
// thread, once the window system is up.
TEST(Startup, AFailingRegistrationReachesStartUp) {
    SettingsGuard guard;
    TempDir home;
    EnvGuard home_var("HOME");
    ::setenv("HOME", home.path.c_str(), 1);
    HeadlessFrontEnd frontend;
    FakeResources resources;
    frontend.resources = &resources;
    const std::thread::id program = std::this_thread::get_id();
    std::thread::id registering;
    const GameRegistrar registrar = [&](GameManager&, bool) {
        registering = std::this_thread::get_id();
        throw GameInfoException("duplicate game ID 2");
    };
    std::ostringstream out, err;
    EXPECT_THROW(runProgram(frontend, {"tavro"}, out, err, registrar), GameInfoException);
    EXPECT_NE(registering, std::thread::id());
    EXPECT_NE(registering, program) << "the registration runs beside the window system's start";
}

// With French games only, no game of another card type is registered, so no
// menu or lookup finds one; every French game stays.
TEST(Startup, FrenchOnlyLeavesOutTheGamesOfOtherCardTypes) {
    GameManager all, french;
    registerBuiltinGames(all, false);
    registerBuiltinGames(french, true);
    int mahjongg = 0;
    for (const GameInfo* gi : all.getAllGames())
        if (!mahjongg && gi->si.game_type == GI::GT_MAHJONGG) mahjongg = gi->id;
    ASSERT_NE(mahjongg, 0);
    // Imperial Trumps (Tarock), Oonsoo (Hanafuda), a Mahjongg layout, Poker Square (a puzzle).
    for (const int id : {158, 12345, mahjongg, 139}) {
        EXPECT_NE(all.get(id), nullptr) << id;
        EXPECT_EQ(french.get(id), nullptr) << id;
    }
    EXPECT_FALSE(french.getGameByName(all.get(158)->name));
    std::size_t kept = 0;
    for (const GameInfo* gi : all.getAllGames()) {
        EXPECT_EQ(french.get(gi->id) != nullptr, GI::isFrenchGame(*gi)) << gi->name;
        kept += GI::isFrenchGame(*gi);
    }
    EXPECT_EQ(french.getAllGames().size(), kept);
    EXPECT_NE(french.get(2), nullptr) << "Klondike stays";
    // The switch lasts for the built-in games alone: a later registration is let in.
    french.registerGame(GameInfo(*all.get(158)));
    EXPECT_NE(french.get(158), nullptr);
}

TEST(GameLoop, PlaysGamesInARowThroughTheNextGameRecord) {
    Shell s;
    s.make();
    s.script = {
        [](Application& a) {
            EXPECT_EQ(a.game->id, 7);
            a.game->quitGame(9, std::shared_ptr<RandomBase>(construct_random("123456")));
        },
        [](Application& a) {
            EXPECT_EQ(a.game->random->initial_seed, 123456);
            EXPECT_EQ(a.menubar, a.menubar_widget.get());
            a.game->quitGame(7);
        },
    };
    ASSERT_EQ(s.start({"--gameid=7"}), 0);
    s.app->options.recent_gameid = {1, 2, 3, 9, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16};
    s.app->options.num_recent_games = 10;
    s.app->mainloop();
    EXPECT_EQ(s.played, (std::vector<int>{7, 9, 7}));

    Application& a = *s.app;
    EXPECT_EQ(a.game, nullptr);
    EXPECT_EQ(s.frontend.canvas->itemCount(), 0u);
    EXPECT_EQ(s.frontend.menubar->game, nullptr);
    EXPECT_EQ(a.options.recent_gameid.size(), 10u);
    EXPECT_EQ(a.options.recent_gameid[0], 7);
    EXPECT_EQ(a.options.recent_gameid[1], 9);
    EXPECT_EQ(std::count(a.options.recent_gameid.begin(), a.options.recent_gameid.end(), 9), 1);
    // Each next game once chosen, and every game again as it is built.
    EXPECT_EQ(s.resources.prepared, (std::vector<int>{7, 9, 9, 7, 7}));
    // The exit sequence stored the last game and wrote both files.
    EXPECT_EQ(a.options.last_gameid, 7);
    EXPECT_NE(readText(s.home / "options.cfg").find("last_gameid = 7\n"), std::string::npos);
    Statistics saved;
    saved.load(s.home / "statistics.dat");
    EXPECT_EQ(saved.saved, 1);
    // The About box came once, on the first game.
    EXPECT_EQ(s.frontend.dialog_script.shown.size(), 1u);
    EXPECT_EQ(s.frontend.dialog_script.shown[0].kind, "about");
    EXPECT_EQ(s.frontend.dialog_script.shown[0].args.timeout, 20000);
}

// No set of the next game's type can be had (the player is told by the
// resources): the game of the round that ended is dealt anew rather than
// the next one drawn with cards of another type. The game standing in for
// one that failed has nothing to go back to: the run ends, with a box.
TEST(GameLoop, AGameNoCardSetFitsIsNotPlayed) {
    Shell s;
    s.resources.unshowable = {9};
    s.script = {[](Application& a) { a.game->quitGame(9, std::shared_ptr<RandomBase>(construct_random("123456"))); },
                [](Application& a) {
                    EXPECT_NE(a.game->random->initial_seed, 123456) << "a new deal of the game before";
                    a.game->quitGame(0);
                }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{7, 7}));
    EXPECT_EQ(s.resources.prepared, (std::vector<int>{7, 9, 7}));
    EXPECT_EQ(s.app->options.last_gameid, 7);

    Shell failed;
    failed.resources.unshowable = {2};
    ASSERT_EQ(failed.run({"--gameid=13"}), EXIT_GAME_FAILED);
    EXPECT_TRUE(failed.played.empty());
    EXPECT_EQ(failed.resources.prepared, (std::vector<int>{13, 2}));
    const auto& shown = failed.frontend.dialog_script.shown;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().args.title, "Tavro error");
}

TEST(GameLoop, FallsBackToGameTwo) {
    Shell s;
    s.script = {[](Application& a) { a.game->quitGame(555); }};
    ASSERT_EQ(s.run({"--gameid=13"}), 0);
    // 13 fails to build: game 2 instead; the unknown 555 gives game 2 again.
    EXPECT_EQ(s.played, (std::vector<int>{2, 2}));
    EXPECT_NE(s.err.str().find("a malformed test game"), std::string::npos);
    EXPECT_EQ(s.app->options.last_gameid, 555);  // the id asked for, not the one played

    Shell both;
    both.registrations = [](GameManager& gm) {
        gm.registerGame(shellGameInfo<BrokenGame>(2, "Broken Two"));
        gm.registerGame(shellGameInfo<BrokenGame>(13, "Thirteen"));
    };
    // The loop ends, never silently: an error box, and a failed exit status.
    ASSERT_EQ(both.run({"--gameid=13"}), EXIT_GAME_FAILED);
    EXPECT_TRUE(both.played.empty());
    const auto& shown = both.frontend.dialog_script.shown;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].args.title, "Tavro error");
    EXPECT_NE(shown[0].args.text.find("a malformed test game"), std::string::npos) << shown[0].args.text;
    EXPECT_EQ(shown[0].args.strings, (std::vector<std::optional<std::string>>{"&Quit"}));
    // The exit sequence still saved options and statistics.
    EXPECT_TRUE(fs::exists(both.home.path / "options.cfg"));
    EXPECT_TRUE(fs::exists(both.home.path / "statistics.dat"));
    EXPECT_EQ(both.app->options.last_gameid, 2);

    // An unknown id is played as the fallback game; when that fails it is
    // not tried a second time for the same reason.
    Shell unknown;
    unknown.registrations = both.registrations;
    ASSERT_EQ(unknown.run({"--gameid=555"}), EXIT_GAME_FAILED);
    const std::string errors = unknown.err.str();
    std::size_t failures = 0;
    for (auto at = errors.find("a malformed test game"); at != std::string::npos;
         at = errors.find("a malformed test game", at + 1))
        ++failures;
    EXPECT_EQ(failures, 1u) << errors;
}

TEST(GameLoop, WithoutACardSetNoRoundIsPlayed) {
    Shell s;
    ASSERT_EQ(s.start({"--gameid=7"}), 0);
    s.app->options.last_gameid = 9;
    s.resources.current = false;
    s.app->mainloop();
    EXPECT_TRUE(s.played.empty());
    EXPECT_NE(s.err.str().find("no card set is loaded"), std::string::npos);
    EXPECT_NE(readText(s.home / "options.cfg").find("last_gameid = 9\n"), std::string::npos);
}

TEST(GameLoop, HeldGameIsRestoredBeforeTheCommandLine) {
    Shell s;
    coretest::Position held;
    s.script = {[&](Application& a) {
        a.game->dealCards();
        held = coretest::positionOf(*a.game);
        a.game->quitGame(0, nullptr, nullptr, 0, false, true);
    }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    EXPECT_EQ(s.savedgames.saves, 1);
    EXPECT_EQ(s.app->options.game_holded, 7);
    EXPECT_NE(readText(s.home / "options.cfg").find("game_holded = 7\n"), std::string::npos);

    s.restart();
    s.script = {[&](Application& a) {
        EXPECT_EQ(a.game->id, 7);
        EXPECT_EQ(coretest::positionOf(*a.game).stacks, held.stacks);
        EXPECT_EQ(coretest::positionOf(*a.game).round, held.round);
        EXPECT_EQ(coretest::positionOf(*a.game).places, held.places);
        EXPECT_EQ(coretest::positionOf(*a.game).state, held.state);
        EXPECT_EQ(a.game->gstats.holded, 0);
        a.game->quitGame(0);
    }};
    ASSERT_EQ(s.run({"--game=Nine"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{7}));
    EXPECT_EQ(s.app->options.game_holded, 0);
    EXPECT_TRUE(fs::exists(s.home.path / "holdgame.dat"));  // kept, but not taken again

    s.restart();
    ASSERT_EQ(s.run({"--game=Nine"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{9}));
}

// Every game is drawn with a set chosen for it, also one that took the
// place of the game start-up chose the set for.
TEST(GameLoop, EveryGameIsDrawnWithASetChosenForIt) {
    Shell s;
    s.script = {[](Application& a) { a.game->quitGame(0, nullptr, nullptr, 0, false, true); }};
    ASSERT_EQ(s.run({"--gameid=9"}), 0);
    const std::string nine = s.home / "nine.tvo";
    fs::copy_file(s.home / "holdgame.dat", nine);
    struct Case {
        const char* route;
        std::vector<std::string> args;
        int played;
    };
    const Case cases[] = {
        {"a held game over the command line's", {"--gameid=7"}, 9},
        {"the game the next start names", {"--gameid=7"}, 7},
        {"a saved game on the command line", {nine}, 9},
        {"the stand-in for an unknown game", {"--gameid=555"}, 2},
    };
    for (const Case& c : cases) {
        s.restart();
        s.script = {[&](Application& a) {
            EXPECT_EQ(s.resources.cardset_for, a.game->id) << c.route;
            a.game->quitGame(0);
        }};
        ASSERT_EQ(s.run(c.args), 0) << c.route;
        EXPECT_EQ(s.played, std::vector<int>{c.played}) << c.route;
    }
}

// A saved game named on the command line that is refused is told in the
// box File > Open shows, over the game played instead.
TEST(GameLoop, ARefusedSavedGameOnTheCommandLineIsToldInABox) {
    Shell s;
    s.make();
    const std::string file = s.home / "bad.tvo";
    writeText(file, "\x93 not a saved game");
    std::size_t boxes_at_table = 0;
    s.script = {[&](Application& a) {
        boxes_at_table = s.frontend.dialog_script.shown.size();
        a.game->quitGame(0);
    }};
    ASSERT_EQ(s.run({file}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{2}));
    const auto shown = boxesOf(s.frontend.dialog_script);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(boxes_at_table, s.frontend.dialog_script.shown.size());
    EXPECT_EQ(shown[0].kind, "exception");
    EXPECT_EQ(shown[0].args.title, "Load game error");
    EXPECT_NE(shown[0].args.text.find("Error while loading game"), std::string::npos) << shown[0].args.text;
}

// A held game that cannot be read is told in the box File > Open shows,
// once, over a new deal of its game; whether the options name it or it is
// newer than they are (a hold whose options never landed), also when its
// file is dated ahead of the clock and stays newer than every options file.
TEST(GameLoop, ADamagedHeldGameIsToldInABox) {
    for (const std::string how : {"named by the options", "newer than the options", "dated ahead of the clock"}) {
        SCOPED_TRACE(how);
        const bool newer = how == "newer than the options";
        Shell s;
        s.script = {[](Application& a) { a.game->quitGame(0, nullptr, nullptr, 0, false, true); }};
        ASSERT_EQ(s.run({"--gameid=7"}), 0);
        const std::string held = s.home / "holdgame.dat";
        const std::string whole = readText(held);
        writeText(held, whole.substr(0, whole.size() / 2));
        const std::string options = s.home / "options.cfg";
        if (newer) {
            std::string text = readText(options);
            text.replace(text.find("game_holded = 7\n"), 16, "game_holded = 0\n");
            writeText(options, text);
            fs::last_write_time(options, fs::last_write_time(held) - std::chrono::seconds(5));
        } else if (how == "named by the options") {
            fs::last_write_time(held, fs::last_write_time(options) - std::chrono::seconds(5));
        } else {
            fs::last_write_time(held, fs::file_time_type::clock::now() + std::chrono::hours(24));
        }

        s.restart();
        std::size_t boxes_at_table = 0;
        s.script = {[&](Application& a) {
            boxes_at_table = s.frontend.dialog_script.shown.size();
            EXPECT_EQ(a.game->gstats.loaded, 0);  // a new deal
            a.game->quitGame(0);
        }};
        ASSERT_EQ(s.run({}), 0);
        EXPECT_EQ(s.played, (std::vector<int>{7}));
        EXPECT_NE(s.err.str().find("the held game " + held + " cannot be restored: "), std::string::npos) << s.err.str();
        const auto shown = boxesOf(s.frontend.dialog_script);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(boxes_at_table, s.frontend.dialog_script.shown.size());
        EXPECT_EQ(shown[0].args.title, "Load game error");
        EXPECT_NE(shown[0].args.text.find("Error while loading game"), std::string::npos) << shown[0].args.text;

        // Said once: the next start is quiet.
        s.restart();
        s.frontend.dialog_script.shown.clear();
        ASSERT_EQ(s.run({}), 0);
        EXPECT_EQ(s.played, (std::vector<int>{7}));
        EXPECT_TRUE(boxesOf(s.frontend.dialog_script).empty());
    }
}

// A run of game 7 that deals once and holds the game; the position held.
coretest::Position holdADealtGame(Shell& s) {
    coretest::Position held;
    s.script = {[&](Application& a) {
        a.game->dealCards();
        held = coretest::positionOf(*a.game);
        a.game->quitGame(0, nullptr, nullptr, 0, false, true);
    }};
    EXPECT_EQ(s.run({"--gameid=7"}), 0);
    return held;
}

// Hold and quit writes the held game, then the options. Cut between the
// two (killed, power lost), the options do not name the held game, or name
// one restored before; the held file, newer than they are, is restored
// all the same, with its card set, and only once.
TEST(GameLoop, AHoldWhoseOptionsNeverLandedIsRestoredOnce) {
    for (const char* before : {"game_holded = 0\n", "game_holded = 9\n"}) {
        SCOPED_TRACE(before);
        Shell s;
        const coretest::Position held = holdADealtGame(s);
        // The options as the run before the hold left them.
        const std::string options = s.home / "options.cfg";
        std::string text = readText(options);
        text.replace(text.find("game_holded = 7\n"), 16, before);
        text.replace(text.find("last_gameid = 7\n"), 16, "last_gameid = 9\n");
        writeText(options, text);
        fs::last_write_time(options, fs::last_write_time(s.home / "holdgame.dat") - std::chrono::seconds(5));

        s.restart();
        s.script = {[&](Application& a) {
            EXPECT_EQ(a.game->id, 7);
            EXPECT_EQ(coretest::positionOf(*a.game).stacks, held.stacks);
            EXPECT_EQ(a.game->gstats.holded, 0);
            a.game->quitGame(0);
        }};
        ASSERT_EQ(s.run({}), 0);
        EXPECT_EQ(s.played, (std::vector<int>{7}));
        ASSERT_FALSE(s.resources.loads.empty());
        EXPECT_EQ(s.resources.loads.back().first, 7);  // the card set chosen for the held game
        EXPECT_NE(readText(options).find("game_holded = 0\n"), std::string::npos);

        // Restored once: the next start deals its game anew.
        s.restart();
        const int loads = s.savedgames.loads;
        s.script = {[&](Application& a) {
            EXPECT_EQ(a.game->gstats.loaded, 0);
            a.game->quitGame(0);
        }};
        ASSERT_EQ(s.run({}), 0);
        EXPECT_EQ(s.played, (std::vector<int>{7}));
        EXPECT_EQ(s.savedgames.loads, loads);
        EXPECT_TRUE(fs::exists(s.home.path / "holdgame.dat"));
    }
}

// A held game comes back once, whatever the clock says. Its file dated
// ahead of the clock (a clock set back, a wrong hardware clock) stays newer
// than the options every later run writes: it must not be taken for a hold
// whose options never landed, start after start.
TEST(GameLoop, AHeldGameDatedAheadOfTheClockIsRestoredOnce) {
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "named by the options" : "a hold whose options never landed");
        Shell s;
        const coretest::Position held = holdADealtGame(s);
        const std::string options = s.home / "options.cfg";
        if (!named) {
            std::string text = readText(options);
            text.replace(text.find("game_holded = 7\n"), 16, "game_holded = 0\n");
            writeText(options, text);
        }
        fs::last_write_time(s.home / "holdgame.dat", fs::file_time_type::clock::now() + std::chrono::hours(24));

        s.restart();
        s.script = {[&](Application& a) {
            EXPECT_EQ(coretest::positionOf(*a.game).stacks, held.stacks);
            a.game->quitGame(0);
        }};
        ASSERT_EQ(s.run({}), 0);
        EXPECT_EQ(s.played, (std::vector<int>{7}));
        EXPECT_NE(readText(options).find("game_holded = 0\n"), std::string::npos);

        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start + 1) + " after the restore");
            s.restart();
            const int loads = s.savedgames.loads;
            s.script = {[&](Application& a) {
                EXPECT_NE(coretest::positionOf(*a.game).stacks, held.stacks) << "a new deal";
                a.game->quitGame(0);
            }};
            ASSERT_EQ(s.run({}), 0);
            EXPECT_EQ(s.played, (std::vector<int>{7}));
            EXPECT_EQ(s.savedgames.loads, loads) << "the held file was taken again";
            EXPECT_TRUE(fs::exists(s.home.path / "holdgame.dat"));
        }
    }
}

// The player's files linked from a dotfiles folder elsewhere stay links:
// a Hold and quit writes the held game, the options and the statistics
// through them, and the next start reads them there.
TEST(Persistence, LinkedFilesAreWrittenThroughTheirLinks) {
    Shell s;
    s.make();
    const fs::path dotfiles = s.home.path / "dotfiles";
    fs::create_directories(dotfiles);
    writeText(dotfiles / "options.cfg", "[general]\nanimations = 1\n");
    const char* const files[] = {"options.cfg", "statistics.dat", "holdgame.dat"};
    for (const char* f : files) fs::create_symlink(fs::path("dotfiles") / f, s.home.path / f);
    s.script = {[](Application& a) {
        a.options.animations = 2;
        a.game->quitGame(0, nullptr, nullptr, 0, false, true);
    }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    for (const char* f : files) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(fs::is_symlink(s.home.path / f));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dotfiles / f)));
    }
    EXPECT_NE(readText(dotfiles / "options.cfg").find("animations = 2\n"), std::string::npos);
    EXPECT_NE(readText(dotfiles / "options.cfg").find("game_holded = 7\n"), std::string::npos);

    s.restart();
    s.script = {[](Application& a) {
        EXPECT_EQ(a.options.animations, 2);
        EXPECT_EQ(a.game->id, 7);
        a.game->quitGame(0);
    }};
    ASSERT_EQ(s.run({}), 0);
    EXPECT_EQ(s.savedgames.loads, 1) << "the held game was read through its link";
}

// Without its "[general]" line the options file's general settings are
// still the player's: the About box stays off, and the file is saved
// with the header again.
TEST(Persistence, OptionsWithoutTheirGeneralLineAreStillUsed) {
    Shell s;
    s.make();
    writeText(s.home / "options.cfg", "# -*- coding: utf-8 -*-\nsplashscreen = False\nanimations = 1\n[colors]\n");
    ASSERT_EQ(s.run({"--gameid=9"}), 0);
    EXPECT_TRUE(s.frontend.dialog_script.shown.empty());
    EXPECT_EQ(s.app->options.animations, 1);
    const std::string saved = readText(s.home / "options.cfg");
    EXPECT_EQ(saved.rfind("# -*- coding: utf-8 -*-\n[general]\nsplashscreen = False\nanimations = 1\n", 0), 0u) << saved;
}

TEST(GameLoop, FailedRestoreLetsTheFallbackGameStartAfresh) {
    Shell s;
    s.script = {[](Application& a) { a.game->quitGame(0, nullptr, nullptr, 0, false, true); }};
    ASSERT_EQ(s.run({"--gameid=8"}), 0);
    ASSERT_EQ(s.app->options.game_holded, 8);

    s.restart();
    ASSERT_EQ(s.run({}), 0);
    EXPECT_NE(s.err.str().find("this position cannot be restored"), std::string::npos);
    EXPECT_EQ(s.played, (std::vector<int>{2}));
}

TEST(GameLoop, BookmarkRestartKeepsTheDealAndTheBalance) {
    Shell s;
    coretest::Position before;
    mpz_class seed;
    s.script = {
        [&](Application& a) {
            a.game->dealCards();
            before = coretest::positionOf(*a.game);
            seed = a.game->random->initial_seed;
            a.statistics.gameid_balance = 5;
            a.game->quitGame(0, nullptr, nullptr, 0, true);
        },
        [&](Application& a) {
            EXPECT_EQ(a.game->id, 7);
            EXPECT_EQ(a.game->random->initial_seed, seed);
            EXPECT_EQ(coretest::positionOf(*a.game).stacks, before.stacks);
            EXPECT_EQ(a.statistics.gameid_balance, 5);
            a.game->quitGame(0);
        },
    };
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{7, 7}));
}

TEST(Persistence, BrokenFilesAreKept) {
    Shell s;
    s.make();
    const std::string broken_options = "[general]\nthis is not an option line\n";
    writeText(s.home / "options.cfg", broken_options);
    writeText(s.home / "statistics.dat", "\x93garbage");
    s.script = {[](Application& a) {
        a.options.animations = 1;  // a change the player makes in this run
        a.game->quitGame(0);
    }};
    ASSERT_EQ(s.run({"--gameid=9"}), 0);
    EXPECT_EQ(readText(s.home / "options.cfg.broken"), broken_options);
    EXPECT_EQ(readText(s.home / "statistics.dat.broken"), "\x93garbage");
    EXPECT_NE(s.err.str().find("starting with empty statistics"), std::string::npos) << s.err.str();
    // Said once, each in a box that names both files.
    const auto shown = boxesOf(s.frontend.dialog_script);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].args.title, "Options error");
    EXPECT_NE(shown[0].args.text.find(s.home / "options.cfg.broken"), std::string::npos) << shown[0].args.text;
    EXPECT_NE(shown[0].args.text.find("will be saved again"), std::string::npos) << shown[0].args.text;
    EXPECT_EQ(shown[1].args.title, "Statistics error");
    EXPECT_NE(shown[1].args.text.find(s.home / "statistics.dat.broken"), std::string::npos) << shown[1].args.text;
    // The player's options are saved again, and read at the next start.
    EXPECT_NE(readText(s.home / "options.cfg").find("animations = 1\n"), std::string::npos);
    Statistics fresh;
    fresh.load(s.home / "statistics.dat");
    EXPECT_EQ(fresh.saved, 1);
    s.restart();
    ASSERT_EQ(s.run({"--gameid=9"}), 0);
    EXPECT_EQ(s.app->options.animations, 1);
    EXPECT_EQ(boxesOf(s.frontend.dialog_script).size(), 2u) << "no further box";

    // Every later damaged file is kept too, beside the earlier ones.
    for (const char* damage : {"\x94second", "\x95third"}) {
        s.restart();
        writeText(s.home / "statistics.dat", damage);
        ASSERT_EQ(s.run({"--gameid=9"}), 0);
    }
    EXPECT_EQ(readText(s.home / "statistics.dat.broken"), "\x93garbage");
    EXPECT_EQ(readText(s.home / "statistics.dat.broken.1"), "\x94second");
    EXPECT_EQ(readText(s.home / "statistics.dat.broken.2"), "\x95third");
    EXPECT_NE(s.err.str().find("the file was kept as " + (s.home / "statistics.dat.broken.2")), std::string::npos)
        << s.err.str();
}

// A damaged old options file goes aside as a damaged options.cfg does,
// is told once in a box, and options.cfg is read and saved as ever.
TEST(Persistence, ADamagedOldOptionsFileGoesAsideAndTheOptionsAreRead) {
    Shell s;
    s.make();
    const std::string damage = "\xc1 not an object";
    writeText(s.home / "options.dat", damage);
    writeText(s.home / "options.cfg", "[general]\nanimations = 1\n");
    s.script = {[](Application& a) {
        EXPECT_EQ(a.options.animations, 1) << "options.cfg was read";
        a.options.animations = 2;
        a.game->quitGame(0);
    }};
    ASSERT_EQ(s.run({"--gameid=9"}), 0);
    EXPECT_FALSE(fs::exists(s.home.path / "options.dat"));
    EXPECT_EQ(readText(s.home / "options.dat.broken"), damage);
    EXPECT_NE(readText(s.home / "options.cfg").find("animations = 2\n"), std::string::npos) << "the change is kept";
    const auto shown = boxesOf(s.frontend.dialog_script);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].args.title, "Options error");
    EXPECT_NE(shown[0].args.text.find(s.home / "options.dat.broken"), std::string::npos) << shown[0].args.text;

    s.restart();
    s.frontend.dialog_script.shown.clear();
    s.script = {[](Application& a) {
        EXPECT_EQ(a.options.animations, 2);
        a.game->quitGame(0);
    }};
    ASSERT_EQ(s.run({"--gameid=9"}), 0);
    EXPECT_TRUE(boxesOf(s.frontend.dialog_script).empty()) << "told once";
}

// An old options file that cannot be read at all may be sound: it ends the
// loading there, and options.cfg is neither read nor overwritten. Both
// messages name the file that could not be read.
TEST(Persistence, AnUnreadableOldOptionsFileIsLeftAndNamed) {
    Shell s;
    s.make();
    fs::create_directory(s.home.path / "options.dat");  // read() fails on it
    const std::string options = "[general]\nanimations = 1\n";
    writeText(s.home / "options.cfg", options);
    ASSERT_EQ(s.run({"--gameid=9"}), 0);
    const std::string errors = s.err.str();
    EXPECT_NE(errors.find("old options file " + (s.home / "options.dat") + " cannot be read"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("the options are not saved: the old options file " + (s.home / "options.dat")),
              std::string::npos)
        << errors;
    EXPECT_EQ(errors.find("options file " + (s.home / "options.cfg") + " could not be read"), std::string::npos)
        << errors;
    EXPECT_EQ(s.app->options.animations, 3);
    EXPECT_EQ(readText(s.home / "options.cfg"), options);
    EXPECT_TRUE(fs::is_directory(s.home.path / "options.dat"));
    const auto shown = boxesOf(s.frontend.dialog_script);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].args.title, "Options error");
    EXPECT_NE(shown[0].args.text.find("It is left as it is"), std::string::npos) << shown[0].args.text;
}

TEST(Persistence, LegacyOptionsAreReadOnce) {
    Shell s;
    s.make();
    dumpObject(Value::map({{"player", "Legacy"}, {"animations", 5}}), s.home / "options.dat");
    writeText(s.home / "options.cfg", "[general]\nanimations = 1\n");
    s.app->loadOptions();
    EXPECT_EQ(s.app->options.player, "Legacy");
    EXPECT_EQ(s.app->options.animations, 1);  // the options file still wins
    EXPECT_TRUE(fs::exists(s.home.path / "options.dat")) << "kept until its values are saved";
    s.app->saveOptions();
    EXPECT_FALSE(fs::exists(s.home.path / "options.dat"));
}

// A run that cannot write options.cfg keeps the old file, so its values are
// taken over again at the next start instead of being lost.
TEST(Persistence, LegacyOptionsOutliveAFailedSave) {
    Shell s;
    s.make();
    dumpObject(Value::map({{"player", "Legacy"}}), s.home / "options.dat");
    s.app->loadOptions();
    EXPECT_EQ(s.app->options.player, "Legacy");
    fs::create_directory(s.home.path / "options.cfg");  // nothing can be renamed over it
    EXPECT_ANY_THROW(s.app->saveOptions());
    EXPECT_TRUE(fs::exists(s.home.path / "options.dat"));
}

TEST(Catalogue, OrdersAndQueries) {
    Shell s;
    ASSERT_EQ(s.start({}), 0);
    Application& a = *s.app;
    a.options.player = "Ann";
    auto deal = [](int id, double t) {
        DealResult d;
        d.gameid = id;
        d.elapsed_time = t;
        return d;
    };
    a.statistics.updateStats(std::string("Ann"), deal(9, 30), 1);
    a.statistics.updateStats(std::string("Ann"), deal(9, 50), 0);
    a.statistics.updateStats(std::string("Ann"), deal(7, 10), 1);
    a.statistics.updateStats(std::string("Bob"), deal(2, 10), 1);
    // Names: Eight, Fallback Two, Nine, Seven, Thirteen. Highest key first;
    // games with equal keys in reverse name order.
    EXPECT_EQ(a.getGamesIdSortedByName(), (std::vector<int>{8, 2, 9, 7, 13}));
    EXPECT_EQ(a.getGamesIdSortedByPlayed(), (std::vector<int>{9, 7, 13, 2, 8}));
    EXPECT_EQ(a.getGamesIdSortedByWon(), (std::vector<int>{7, 9, 13, 2, 8}));
    EXPECT_EQ(a.getGamesIdSortedByPercent(), (std::vector<int>{7, 9, 13, 2, 8}));
    EXPECT_EQ(a.getGamesIdSortedByPlayingTime(), (std::vector<int>{9, 7, 13, 2, 8}));
    EXPECT_EQ(a.getGamesIdSortedByLost("Bob"), (std::vector<int>{13, 7, 9, 2, 8}));
    EXPECT_EQ(a.getAllUserNames(), (std::vector<std::string>{"Ann", "Bob"}));
    a.options.player = "Zoe";
    EXPECT_EQ(a.getAllUserNames(), (std::vector<std::string>{"Ann", "Bob", "Zoe"}));

    EXPECT_TRUE(Application::checkSearchString("", "Seven"));
    EXPECT_TRUE(Application::checkSearchString("  ", "Seven"));
    EXPECT_TRUE(Application::checkSearchString("two BACK", "Fallback Two"));
    EXPECT_FALSE(Application::checkSearchString("two three", "Fallback Two"));

    EXPECT_EQ(a.getGameRulesFilename(9), "");
    EXPECT_EQ(a.getGameInfo(9)->rules_filename, std::optional<std::string>(""));
    EXPECT_EQ(a.getGameSaveName(2), std::optional<std::string>("fallbacktwo"));
    EXPECT_EQ(a.getGameTitleName(404), std::nullopt);
    EXPECT_THROW(a.constructGame(404), std::runtime_error);
}

}  // namespace
}  // namespace test_startup
}  // namespace tavro
