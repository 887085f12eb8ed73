// The start program: the table of front ends, the front ends still to
// come, which say so and end with the command-line error status without
// opening any window, and the front-end modules: each front end maps only
// its own toolkit, and a missing or broken module is named.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>

#include "../app/shell_fixture.h"
#include "../support/tempdir.h"
#include "../support/xsession.h"
#include "app/main_program.h"
#include "app/stats.h"
#include "games/registry.h"
#include "program/frontends.h"
#include "../support/paths.h"
#include "../support/pictures.h"
#include "../support/wait.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;

// How long a front end may take to show its table. The touch one draws
// through the software GL of the test server: on a busy two-core machine its
// first window has taken over a minute. Only a fault reaches this bound.
constexpr double START_DEADLINE = 300;

std::string contents(const std::string& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the program wrote to a file, without the checked build's note that
// its address checker does not follow the touch front end's own stacks
// (a line of the sanitizer's, not of the program's).
std::string programSaid(const std::string& file) {
    std::istringstream in(contents(file));
    std::string said, line;
    while (std::getline(in, line))
        if (line.rfind("==", 0) != 0 || line.find("WARNING: ASan doesn't fully support makecontext/swapcontext") ==
                                            std::string::npos)
            said += line + "\n";
    return said;
}

// The program on the session's display in a fresh user folder, with a front
// end's flag ("" for the themed one); its output goes to the folder's
// out.txt and err.txt.
testing_support::Child startIn(const testing_support::XSession& x, const testing_support::TempDir& home,
                               const char* flag) {
    std::vector<std::string> argv{testing_support::buildDir() + "/tavro"};
    if (*flag) argv.emplace_back(flag);
    return testing_support::Child(argv, {"HOME=" + home.path.string(), "DISPLAY=" + x.display()}, home / "out.txt",
                                  home / "err.txt");
}

// A front end without a display says why it cannot start, and opens nothing.
// The touch one with no driver named does not settle for SDL's windowless
// fallback, which would run on with no window at all.
TEST(StartProgram, AFrontEndWithoutADisplaySaysSo) {
    struct Case {
        const char* flag;
        const char* message;
        const char* driver;
    };
    const Case cases[] = {
        {"--gtk", "cannot open the display", "SDL_VIDEODRIVER=x11"},
        {"--touch", "cannot start the window system", "SDL_VIDEODRIVER=x11"},
        {"--touch", "cannot start the window system", "SDL_VIDEODRIVER="},
    };
    for (const auto& c : cases) {
        testing_support::TempDir home;
        const std::string out = home / "out.txt", err = home / "err.txt";
        testing_support::Child child({testing_support::buildDir() + "/tavro", c.flag},
                                     {"DISPLAY=", "WAYLAND_DISPLAY=", c.driver, "HOME=" + home.path.string()},
                                     out, err);
        ASSERT_TRUE(child.started());
        EXPECT_EQ(child.wait(30), 1) << c.flag << " " << c.driver;
        EXPECT_NE(contents(err).find(c.message), std::string::npos) << c.flag << ": " << contents(err);
        EXPECT_EQ(contents(out), "") << c.flag;
    }
}

TEST(StartProgram, TheTableTestsTheSwitchesInOrderAndStartsTheThemedOneByDefault) {
    const auto& table = frontEndTable();
    std::vector<std::string> switches;
    for (const auto& row : table)
        if (!row.option.empty()) switches.push_back(row.option);
    EXPECT_EQ(switches, (std::vector<std::string>{"--gtk", "--tk", "--tile", "--touch"}));
    const auto is_default = [](const FrontEndChoice& row) { return row.is_default; };
    ASSERT_EQ(std::count_if(table.begin(), table.end(), is_default), 1);
    const auto& fallback = *std::find_if(table.begin(), table.end(), is_default);
    EXPECT_TRUE(fallback.create) << "without a switch a built front end starts";
    const auto classic = std::find_if(table.begin(), table.end(), [](const auto& row) { return row.option == "--tk"; });
    EXPECT_TRUE(classic->create) << "--tk starts the classic front end";
}

// The libraries a running process has mapped, by file name ("libtk8.6.so").
std::set<std::string> mappedLibraries(int pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> out;
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.rfind('/');
        if (slash != std::string::npos) out.insert(line.substr(slash + 1));
    }
    return out;
}

bool hasLibrary(const std::set<std::string>& mapped, const std::string& prefix) {
    return std::any_of(mapped.begin(), mapped.end(), [&](const std::string& f) { return f.rfind(prefix, 0) == 0; });
}

// 1 when the process's main thread waits in poll() for 10 s or more, 0 when
// it does something else, -1 when the kernel does not tell (x86-64 numbers).
int sleepsLong(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/syscall");
    std::string number, fds, count, timeout;
    if (!(in >> number >> fds >> count >> timeout)) return -1;
#if defined(__x86_64__)
    return number == "7" && std::stoul(timeout, nullptr, 16) >= 10000 ? 1 : 0;
#else
    return -1;
#endif
}

// At logout the session ends the program with SIGTERM (or SIGHUP): in every
// front end it ends as Hold and quit does, the game held and the options
// and statistics saved, and no library's handler cuts it short (the image
// library's own test: PictureLibrary.LeavesTheProgramsSignalsAlone).
TEST(StartProgram, ATerminationSignalHoldsTheGameAndSavesTheFiles) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
    testing_support::XSession x;
    if (!x.ok()) GTEST_SKIP() << "Xvfb could not be started";
    struct Case {
        const char* flag;
        int sig;
    };
    const Case cases[] = {
        {"", SIGTERM}, {"", SIGHUP}, {"--tk", SIGTERM}, {"--gtk", SIGTERM}, {"--touch", SIGHUP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " signal " + std::to_string(c.sig));
        testing_support::TempDir home;
        const std::string err = home / "err.txt";
        testing_support::Child child = startIn(x, home, c.flag);
        ASSERT_TRUE(child.started());
        // The table is up once its window bears the game's name and, on the
        // desktop, the first start's About box shows over it.
        const unsigned long window = x.waitForWindow("^Tavro - ", START_DEADLINE);
        ASSERT_NE(window, 0u) << contents(err);
        if (std::string(c.flag) == "--touch") {
            // The touch loop sleeps once the table stands still, with no
            // timer to wake it: the signal itself must (it slept a minute).
            // The signal goes once the loop is seen asleep in its long wait
            // (where the kernel shows it; elsewhere, once the table is still).
            ASSERT_TRUE(x.stillShot(window, "", home / "still.png")) << contents(err);
            testing_support::waitUntil([&] { return sleepsLong(child.pid()) != 0; }, 60.0);
            ASSERT_TRUE(child.signal(c.sig));
            EXPECT_EQ(child.wait(30), 0) << "the sleeping loop did not see the signal\n" << contents(err);
        } else {
            unsigned long about = 0;
            for (int i = 0; i < 300 && about == 0; ++i) {
                for (const unsigned long box : x.findWindows("^Cardset error$")) x.sendCloseRequest(box);
                about = x.waitForWindow("^About Tavro$", 0.2);
            }
            ASSERT_NE(about, 0u) << contents(err);
            x.sendCloseRequest(about);
            ASSERT_TRUE(x.waitForNoWindow("^About Tavro$")) << contents(err);
            ASSERT_TRUE(child.signal(c.sig));
            EXPECT_EQ(child.wait(START_DEADLINE), 0) << contents(err);
        }
        EXPECT_EQ(contents(err).find("Magick"), std::string::npos) << contents(err);
        const fs::path config = home.path / ".Tavrine";
        EXPECT_TRUE(fs::is_regular_file(config / "holdgame.dat"));
        EXPECT_NE(contents((config / "options.cfg").string()).find("game_holded = 2\n"), std::string::npos)
            << contents((config / "options.cfg").string());
        Statistics stats;
        EXPECT_NO_THROW(stats.load((config / "statistics.dat").string()));
    }
}

// Waits for the first start's About box of a desktop front end (a card set
// error told first is closed); 0 when none came.
unsigned long waitForAboutBox(const testing_support::XSession& x) {
    unsigned long about = 0;
    for (int i = 0; i < 300 && about == 0; ++i) {
        for (const unsigned long box : x.findWindows("^Cardset error$")) x.sendCloseRequest(box);
        about = x.waitForWindow("^About Tavro$", 0.2);
    }
    return about;
}

// Deals a card from the talon (D) as the player's key does, and waits until
// it shows at the top left of the table, away from the status bar's clock
// and the touch About pane, once the table has faded in. The window manager
// may still be giving the focus back from the About box: a key that went
// elsewhere is sent again. False when no card came.
bool dealOneCard(const testing_support::XSession& x, unsigned long window, const testing_support::TempDir& home) {
    const auto area = x.windowRect(window);
    const std::string corner = std::to_string(area.width / 3) + "x" + std::to_string(area.height / 4) + "+0+0";
    const auto cards_shown = [](const std::string& f) { return testing_support::nearWhitePixels(f, 2) > 100; };
    if (!x.stillShot(window, corner, home / "dealt.png", cards_shown, START_DEADLINE)) return false;
    const auto moved = [&](const std::string& f) {
        return !testing_support::XSession::samePicture(f, home / "dealt.png");
    };
    return testing_support::waitUntil(
        [&] { return x.key(window, "d") && x.stillShot(window, corner, home / "moved.png", moved, 5.0); },
        START_DEADLINE);
}

// A main window destroyed by another client (a window manager, `xdotool
// windowclose`), alone or with the manager's frame around it, ends the run
// as Hold and quit does: the program ends with status 0 and says nothing
// (no X error), the options and statistics are saved, and the next start
// resumes the deal with the move made before. Tk takes all its windows down
// with the main one; a game kept busy by the first start's About box is
// held all the same.
TEST(StartProgram, AMainWindowDestroyedFromOutsideHoldsTheGame) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
    testing_support::XSession x;
    if (!x.ok()) GTEST_SKIP() << "Xvfb could not be started";
    ASSERT_TRUE(x.startWindowManager());
    testing_support::XClient other(x.display());
    ASSERT_TRUE(other.ok());
    struct Case {
        const char* flag;
        bool with_frame;
        bool about_open = false;
    };
    const Case cases[] = {{"--touch", false}, {"--touch", true}, {"--gtk", false}, {"--gtk", true},
                          {"", false},        {"", true},        {"--tk", false},  {"--tk", true},
                          {"", false, true},  {"--tk", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE((*c.flag ? std::string(c.flag) : std::string("themed")) +
                     (c.with_frame ? " with its frame" : " alone") + (c.about_open ? ", the About box open" : ""));
        testing_support::TempDir home;
        const std::string err = home / "err.txt";
        testing_support::Child child = startIn(x, home, c.flag);
        ASSERT_TRUE(child.started());
        const unsigned long window = x.waitForWindow("^Tavro - Klondike$", START_DEADLINE);
        ASSERT_NE(window, 0u) << contents(err);
        if (std::string(c.flag) != "--touch") {
            const unsigned long about = waitForAboutBox(x);
            ASSERT_NE(about, 0u) << contents(err);
            if (!c.about_open) {
                x.sendCloseRequest(about);
                ASSERT_TRUE(x.waitForNoWindow("^About Tavro$")) << contents(err);
            }
        }
        if (!c.about_open) {
            ASSERT_TRUE(dealOneCard(x, window, home)) << contents(err);
        }
        if (c.with_frame) other.destroy(window);
        else other.destroyOnly(window);
        EXPECT_EQ(child.wait(START_DEADLINE), 0) << contents(err);
        const std::string said = programSaid(err);
        EXPECT_EQ(said, "");
        const fs::path config = home.path / ".Tavrine";
        ASSERT_TRUE(fs::is_regular_file(config / "holdgame.dat")) << said;
        EXPECT_NE(contents((config / "options.cfg").string()).find("game_holded = 2\n"), std::string::npos)
            << contents((config / "options.cfg").string());
        Statistics stats;
        EXPECT_NO_THROW(stats.load((config / "statistics.dat").string()));
        if (c.about_open) continue;
        // The next start in that user folder.
        testing_support::Shell next;
        next.registrations = [](GameManager& gm) { registerGames(gm); };
        for (const char* file : {"options.cfg", "holdgame.dat", "statistics.dat"})
            fs::copy_file(config / file, next.home.path / file);
        int moves = -1;
        next.script = {[&moves](Application& a) {
            if (a.game->id == 2) moves = a.game->moves.index;
            a.game->quitGame(0);
        }};
        ASSERT_EQ(next.run({}), 0) << next.err.str();
        EXPECT_GE(moves, 1) << next.err.str();
    }
}

// An About box destroyed by another client (`xdotool windowclose`) ends as
// closed: nothing waits for it any more, and the close box quits the
// program. The box is opened from the Help menu: the first start's one would
// close itself in time.
TEST(StartProgram, AnAboutBoxDestroyedFromOutsideEndsAsClosed) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
    testing_support::XSession x;
    if (!x.ok()) GTEST_SKIP() << "Xvfb could not be started";
    ASSERT_TRUE(x.startWindowManager());
    testing_support::XClient other(x.display());
    ASSERT_TRUE(other.ok());
    for (const char* flag : {"", "--tk"}) {
        SCOPED_TRACE(*flag ? flag : "themed");
        testing_support::TempDir home;
        const std::string err = home / "err.txt";
        testing_support::Child child = startIn(x, home, flag);
        ASSERT_TRUE(child.started());
        const unsigned long window = x.waitForWindow("^Tavro - Klondike$", START_DEADLINE);
        ASSERT_NE(window, 0u) << contents(err);
        const unsigned long first = waitForAboutBox(x);
        ASSERT_NE(first, 0u) << contents(err);
        x.sendCloseRequest(first);
        ASSERT_TRUE(x.waitForNoWindow("^About Tavro$")) << contents(err);
        // Help > About, by the menu's keys.
        unsigned long about = 0;
        ASSERT_TRUE(testing_support::waitUntil(
            [&] {
                if (x.key(window, "alt+h") && x.key(window, "a")) about = x.waitForWindow("^About Tavro$", 2.0);
                return about != 0;
            },
            START_DEADLINE))
            << contents(err);
        other.destroyOnly(about);
        ASSERT_TRUE(x.waitForNoWindow("^About Tavro$")) << contents(err);
        // No move was made: the game quits without a question.
        ASSERT_TRUE(x.sendCloseRequest(window));
        EXPECT_EQ(child.wait(START_DEADLINE), 0) << contents(err);
        EXPECT_EQ(programSaid(err), "");
    }
}

// Started for real, each front end has mapped its own toolkit and no other
// front end's: the Tk ones no GTK, GNOME canvas or SDL video, GTK no Tcl/Tk,
// touch no GTK and no Tk. SDL's core may come with the mixer, for sound only.
// The menus' thumbnails are made when their menu opens.
TEST(StartProgram, EachFrontEndMapsOnlyItsOwnToolkit) {
    struct Case {
        const char* flag;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::vector<std::string> gtk{"libgtk-x11-2.0", "libgdk-x11-2.0", "libgnomecanvas", "tavro_gtk.so"};
    const std::vector<std::string> sdl_video{"libSDL2_ttf", "libSDL2_image", "tavro_touch.so"};
    const std::vector<std::string> tk{"libtk8.6", "libtcl8.6", "tavro_tk.so"};
    const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // No table needs the image library: the program scales the stacks'
    // bottoms and the flipping cards itself, and the library waits for a
    // picture that is not a PNG.
    const std::vector<std::string> imagelib{"tavro_magick.so", "libGraphicsMagick"};
    const Case cases[] = {
        {"", tk, join(join(gtk, sdl_video), imagelib)},
        {"--tk", tk, join(join(gtk, sdl_video), imagelib)},
        {"--gtk", gtk, join(join(tk, sdl_video), {"tavro_magick.so"})},
        {"--touch", sdl_video, join(join(gtk, tk), {"tavro_magick.so"})},
    };
    testing_support::XSession x;
    ASSERT_TRUE(x.ok());
    for (const auto& c : cases) {
        testing_support::TempDir home;
        std::vector<std::string> argv{testing_support::buildDir() + "/tavro"};
        if (*c.flag) argv.emplace_back(c.flag);
        testing_support::Child child(argv, {"DISPLAY=" + x.display(), "HOME=" + home.path.string()},
                                     home / "out.txt", home / "err.txt");
        ASSERT_TRUE(child.started());
        ASSERT_NE(x.waitForWindow("^Tavro - ", START_DEADLINE), 0u) << c.flag << ": " << contents(home / "err.txt");
        const auto mapped = mappedLibraries(child.pid());
        for (const auto& lib : c.present) EXPECT_TRUE(hasLibrary(mapped, lib)) << c.flag << " lacks " << lib;
        for (const auto& lib : c.absent) EXPECT_FALSE(hasLibrary(mapped, lib)) << c.flag << " maps " << lib;
        if (hasLibrary(mapped, "libSDL2-2.0") && std::string(c.flag) != "--touch") {
            EXPECT_TRUE(hasLibrary(mapped, "libSDL2_mixer")) << c.flag << " maps SDL without sound";
        }
        child.wait(0);
    }
}

// The front ends' modules are looked for beside the program and in
// lib/tavro beside its bin folder. One missing or broken is named with the
// front end, and the program ends with the command-line error status before
// any window opens.
TEST(StartProgram, AMissingOrBrokenModuleIsNamed) {
    namespace fs = std::filesystem;
    testing_support::TempDir root;
    const fs::path bin = root.path / "bin";
    fs::create_directories(bin);
    fs::copy_file(fs::path(testing_support::buildDir()) / "tavro", bin / "tavro");
    struct Case {
        const char* flag;
        std::vector<std::string> words;  // all in the message
    };
    const auto run = [&](const Case& c) {
        const std::string out = root / "out.txt", err = root / "err.txt";
        std::vector<std::string> argv{(bin / "tavro").string()};
        if (*c.flag) argv.emplace_back(c.flag);
        testing_support::Child child(argv, {"DISPLAY=", "HOME=" + root.path.string()}, out, err);
        EXPECT_TRUE(child.started());
        EXPECT_EQ(child.wait(30), 1) << c.flag;
        const std::string text = contents(err);
        for (const auto& w : c.words) EXPECT_NE(text.find(w), std::string::npos) << c.flag << ": " << text;
        EXPECT_EQ(contents(out), "") << c.flag;
    };
    run({"--gtk", {"GTK front end (--gtk)", "tavro_gtk.so", bin.string(), (root.path / "lib" / "tavro").string()}});
    run({"", {"themed Tk front end", "tavro_tk.so"}});
    {
        std::ofstream(bin / "tavro_touch.so") << "not a library";
        run({"--touch", {"touch front end (--touch)", (bin / "tavro_touch.so").string(), "does not load"}});
    }
    // Installed: the module under lib/tavro is found and its front end runs
    // (and finds no display here).
    fs::create_directories(root.path / "lib" / "tavro");
    fs::copy_file(fs::path(testing_support::buildDir()) / "tavro_gtk.so", root.path / "lib" / "tavro" / "tavro_gtk.so");
    run({"--gtk", {"cannot open the display"}});
}

// The mixer, loaded at run time, plays the first deal's sound in the real
// program (SDL's "disk" driver writes what it plays to a file).
TEST(StartProgram, TheDealIsHeardThroughTheLoadedMixer) {
    testing_support::XSession x;
    ASSERT_TRUE(x.ok());
    testing_support::TempDir home;
    const std::string output = home / "sound.raw";
    testing_support::Child child({testing_support::buildDir() + "/tavro"},
                                 {"DISPLAY=" + x.display(), "HOME=" + home.path.string(), "SDL_AUDIODRIVER=disk",
                                  "SDL_DISKAUDIOFILE=" + output},
                                 home / "out.txt", home / "err.txt");
    ASSERT_TRUE(child.started());
    ASSERT_NE(x.waitForWindow("^Tavro - ", START_DEADLINE), 0u) << contents(home / "err.txt");
    const auto loud = [&] {
        std::ifstream in(output, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::size_t n = 0;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto v = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
            if (v > 1000 || v < -1000) ++n;
        }
        return n;
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (loud() < 1000 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_GE(loud(), 1000u) << contents(home / "err.txt");
    EXPECT_TRUE(hasLibrary(mappedLibraries(child.pid()), "libSDL2_mixer"));
    child.wait(0);
}

}  // namespace
}  // namespace tavro
