// The real program on its own X server over user files that went wrong: a
// held game cut short on disk, a Hold and quit whose options never landed,
// and a custom game under a built-in game's id. Each is judged by what the
// player sees: a box, the table, the window's title.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "../app/shell_test_util.h"
#include "../support/paths.h"
#include "../support/xsession.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;
using testing_support::Child;
using testing_support::readText;
using testing_support::TempDir;
using testing_support::writeText;
using testing_support::XSession;

struct UserFileFaults : ::testing::Test {
    TempDir home;
    std::unique_ptr<XSession> x;
    std::unique_ptr<Child> program;
    unsigned long main_window = 0;
    const fs::path config = home.path / ".Tavrine";
    const std::string shots = testing_support::screenshotsDir();

    void SetUp() override {
        const char* d = std::getenv("DISPLAY");
        if (d == nullptr || *d == '\0') GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
        x = std::make_unique<XSession>();
        if (!x->ok()) GTEST_SKIP() << "Xvfb could not be started";
        fs::create_directories(shots);
    }
    std::string errors() const { return readText(home / "err.txt"); }
    int xdo(const std::string& args) const {
        return std::system(("DISPLAY=" + x->display() + " timeout 30 xdotool " + args + " >/dev/null 2>&1").c_str());
    }
    void launch(std::vector<std::string> args = {}) {
        args.insert(args.begin(), testing_support::buildDir() + "/tavro");
        program = std::make_unique<Child>(args, std::vector<std::string>{"HOME=" + home.path.string(), "DISPLAY=" + x->display()},
                                          home / "out.txt", home / "err.txt");
        ASSERT_TRUE(program->started());
    }
    // Waits for the main window whose title matches, closing the card-set
    // messages a bare build shows; 0 when it did not come.
    unsigned long waitForMain(const std::string& title = "^Tavro - ") {
        main_window = 0;
        testing_support::waitUntil([&] {
            for (const unsigned long box : x->findWindows("^Cardset error$")) x->sendCloseRequest(box);
            main_window = x->waitForWindow(title, 0.1);
            return main_window != 0 || !program->running();
        }, 120.0);
        return main_window;
    }
    // Every start shows the About box over the table (the option is on by
    // default); until it is gone the table takes no input.
    bool closeAbout() {
        if (const unsigned long about = x->waitForWindow("^About Tavro$", 30.0)) {
            x->sendCloseRequest(about);
            if (!x->waitForNoWindow("^About Tavro$")) return false;
        }
        return x->handled(main_window);
    }
    void key(const std::string& keys) {
        xdo("windowfocus --sync " + std::to_string(main_window));
        xdo("key " + keys);
        EXPECT_TRUE(x->handled(main_window));
    }
    // The cards' part of the table once it stands still and `wanted` holds.
    std::string table(const std::string& name, const std::function<bool(const std::string&)>& wanted = nullptr) {
        const std::string file = home / (name + ".png");
        EXPECT_TRUE(x->stillShot(main_window, "600x330+0+80", file, wanted)) << name;
        return file;
    }
    static bool same(const std::string& a, const std::string& b) { return XSession::samePicture(a, b); }
    // Hold and quit: no question, the program ends.
    void holdAndQuit() {
        xdo("windowfocus --sync " + std::to_string(main_window) + " key ctrl+x");
        ASSERT_EQ(program->wait(30), 0) << errors();
        ASSERT_TRUE(fs::is_regular_file(config / "holdgame.dat"));
    }
    // Quits by the close box, answering a question with its default.
    void quit() {
        ASSERT_TRUE(x->sendCloseRequest(main_window));
        unsigned long box = 0;
        testing_support::waitUntil([&] {
            box = x->waitForWindow("^Quit Tavro$", 0.1);
            return box != 0 || !program->running();
        });
        if (box != 0) xdo("windowfocus --sync " + std::to_string(box) + " key Return");
        EXPECT_EQ(program->wait(30), 0) << errors();
    }
    // The options as a hold cut before they were written leaves them: not
    // naming the held game, and older than it.
    void loseTheHoldsOptions() {
        const std::string options = (config / "options.cfg").string();
        std::string text = readText(options);
        const auto at = text.find("game_holded = ");
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, text.find('\n', at) - at, "game_holded = 0");
        writeText(options, text);
        fs::last_write_time(options, fs::last_write_time(config / "holdgame.dat") - std::chrono::seconds(5));
    }
    // Deals from the talon, holds the game and returns the table's picture before the hold.
    std::string dealAndHold() {
        launch();
        if (waitForMain() == 0 || !closeAbout()) return {};
        const std::string dealt = table("start");
        key("space");
        const std::string moved = table("moved", [&](const std::string& f) { return !same(dealt, f); });
        holdAndQuit();
        return moved;
    }
};

// A held game cut short on disk is said in the box File > Open shows, over
// a new deal of its game.
TEST_F(UserFileFaults, ADamagedHeldGameIsToldInABox) {
    ASSERT_FALSE(dealAndHold().empty()) << errors();
    const std::string held = (config / "holdgame.dat").string();
    const std::string whole = readText(held);
    const auto written = fs::last_write_time(held);
    writeText(held, whole.substr(0, whole.size() / 2));
    fs::last_write_time(held, written);

    launch();
    ASSERT_NE(waitForMain(), 0u) << errors();
    ASSERT_TRUE(closeAbout());
    const unsigned long box = x->waitForWindow("^Load game error$", 60.0, true);
    ASSERT_NE(box, 0u) << errors();
    ASSERT_TRUE(x->stillShot(box, "", shots + "/damaged_held_game.png"));
    x->sendCloseRequest(box);
    ASSERT_TRUE(x->waitForNoWindow("^Load game error$", 30.0, true));
    EXPECT_TRUE(x->handled(main_window));
    quit();
}

// A Hold and quit cut between the held game's write and the options' write:
// the next start puts the held position back on the table, and the one
// after that deals anew.
TEST_F(UserFileFaults, AHoldWhoseOptionsNeverLandedComesBackOnce) {
    const std::string held = dealAndHold();
    ASSERT_FALSE(held.empty()) << errors();
    loseTheHoldsOptions();

    launch();
    ASSERT_NE(waitForMain(), 0u) << errors();
    ASSERT_TRUE(closeAbout());
    EXPECT_TRUE(same(held, table("restored", [&](const std::string& f) { return same(held, f); })));
    ASSERT_TRUE(x->windowShot(main_window, shots + "/held_game_restored.png"));
    quit();

    launch();
    ASSERT_NE(waitForMain(), 0u) << errors();
    ASSERT_TRUE(closeAbout());
    EXPECT_FALSE(same(held, table("dealt_anew", [&](const std::string& f) { return !same(held, f); })));
    quit();
}

// A custom game carrying Klondike's id is refused: Klondike opens by its name.
TEST_F(UserFileFaults, ACustomGameUnderKlondikesIdLeavesKlondikeAlone) {
    fs::create_directories(config / "plugins");
    writeText((config / "plugins" / "customgame1.game").string(),
              "tavro-custom-game 1\nname = \"Mine\"\ngameid = 2\n");
    launch({"--game", "Klondike"});
    ASSERT_NE(waitForMain("^Tavro - Klondike$"), 0u) << errors();
    EXPECT_NE(errors().find("error loading plugin " + (config / "plugins" / "customgame1.game").string() +
                            ": duplicate game ID 2"),
              std::string::npos)
        << errors();
    ASSERT_TRUE(closeAbout());
    quit();
}

}  // namespace
}  // namespace tavro
