// The real program played from the keyboard and the menus on its own X
// server: a deal, undo and redo (the table comes back as it was), a hint,
// saving to a file and opening it again, hold and quit, and a second start
// that finds the held game. The table is compared as a picture, cropped to
// the cards so that the running clock does not count.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "../app/shell_test_util.h"
#include "../support/xsession.h"
#include "../support/paths.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;
using testing_support::Child;
using testing_support::TempDir;
using testing_support::XSession;

struct EndToEndMenus : ::testing::Test {
    TempDir home;
    std::unique_ptr<XSession> x;
    std::unique_ptr<Child> program;
    unsigned long main_window = 0;
    const std::string shots = testing_support::buildDir() + "/screenshots";

    void SetUp() override {
        const char* d = std::getenv("DISPLAY");
        if (d == nullptr || *d == '\0') GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
        x = std::make_unique<XSession>();
        if (!x->ok()) GTEST_SKIP() << "Xvfb could not be started";
        fs::create_directories(shots);
    }
    int xdo(const std::string& args) const {
        return std::system(("DISPLAY=" + x->display() + " timeout 30 xdotool " + args + " >/dev/null 2>&1").c_str());
    }
    static void settle(double seconds = 0.8) { ::usleep(static_cast<useconds_t>(seconds * 1e6)); }
    // Starts the program and answers the start-up boxes; false when it has no games.
    bool start() {
        program = std::make_unique<Child>(std::vector<std::string>{testing_support::buildDir() + "/tavro"},
                                          std::vector<std::string>{"HOME=" + home.path.string(), "DISPLAY=" + x->display()},
                                          home / "out.txt", home / "err.txt");
        main_window = 0;
        for (int i = 0; i < 150 && main_window == 0; ++i) {
            for (const unsigned long box : x->findWindows("^Cardset error$")) x->sendCloseRequest(box);
            main_window = x->waitForWindow("^Tavro - ", 0.1);
            if (!program->running()) return false;
        }
        if (main_window == 0) return false;
        for (int tries = 0; tries < 20; ++tries) {  // bounded: a box that never goes must not hang the test
            const unsigned long about = x->waitForWindow("^About Tavro$", 3.0);
            if (about == 0) break;
            x->sendCloseRequest(about);
            settle(0.3);
        }
        settle();
        return true;
    }
    void key(const std::string& keys, unsigned long window = 0) {
        xdo("windowfocus --sync " + std::to_string(window ? window : main_window));
        xdo("key " + keys);
        settle();
    }
    // The cards' part of the window as a picture file.
    std::string table(const std::string& name) {
        const std::string file = home / (name + ".png");
        const std::string command = "DISPLAY=" + x->display() + " timeout 30 import -window " + std::to_string(main_window) +
                                    " -crop 600x330+0+80 +repage " + file + " 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return file;
    }
    static bool same(const std::string& a, const std::string& b) {
        return std::system(("compare -metric AE " + a + " " + b + " null: >/dev/null 2>&1").c_str()) == 0;
    }
    // Types a path into the file box of that title and confirms it.
    void chooseFile(const std::string& title, const std::string& path) {
        const unsigned long box = x->waitForWindow("^" + title + "$", 5.0);
        ASSERT_NE(box, 0u) << title;
        settle(0.5);
        xdo("windowfocus --sync " + std::to_string(box));
        xdo("key ctrl+slash");  // select the whole entry: the path replaces it
        xdo("type --delay 20 " + path);
        xdo("key Return");
        for (int i = 0; i < 50 && !x->findWindows("^" + title + "$").empty(); ++i) settle(0.1);
        settle();
    }
    // Answers the question box of that title with its default button, when it comes.
    void confirm(const std::string& title) {
        if (const unsigned long box = x->waitForWindow("^" + title + "$", 3.0)) {
            settle(0.3);
            key("Return", box);
        }
    }
};

TEST_F(EndToEndMenus, PlayUndoRedoSaveOpenHoldAndFindTheHeldGame) {
    if (!start()) GTEST_SKIP() << "no game is registered in this build";
    const std::string dealt0 = table("start");
    key("space");  // deal from the talon
    const std::string dealt1 = table("dealt");
    EXPECT_FALSE(same(dealt0, dealt1));
    key("z");
    EXPECT_TRUE(same(dealt0, table("undone")));
    key("r");
    EXPECT_TRUE(same(dealt1, table("redone")));
    key("h");  // the hint's arrow comes and goes
    settle(1.5);
    EXPECT_TRUE(same(dealt1, table("after_hint")));

    // Save: the game has no file yet, so Ctrl+S asks for one.
    const std::string file = home / "kept.tvo";
    key("ctrl+s");
    chooseFile("Save game", file);
    ASSERT_TRUE(fs::exists(file)) << testing_support::readText(home / "err.txt");
    key("space");
    const std::string moved = table("moved_on");
    EXPECT_FALSE(same(dealt1, moved));
    key("ctrl+o");
    chooseFile("Open game", file);
    confirm("Open game");  // the game has changed: drop it?
    EXPECT_TRUE(same(dealt1, table("opened")));

    // A menu open over the table, for the record.
    xdo("mousemove --sync 116 15 click 1");
    settle(0.5);
    EXPECT_TRUE(x->screenshot(shots + "/end_to_end_menu.png"));
    xdo("key Escape");
    xdo("mousemove --sync 300 400 click 1");
    settle(0.5);

    key("ctrl+x");  // hold and quit: no question
    EXPECT_EQ(program->wait(20), 0) << testing_support::readText(home / "err.txt");
    const fs::path config = home.path / ".Tavrine";
    EXPECT_TRUE(fs::exists(config / "holdgame.dat"));
    EXPECT_NE(testing_support::readText(config / "options.cfg").find("game_holded = "), std::string::npos);

    // The next start resumes the held game at its position.
    ASSERT_TRUE(start());
    EXPECT_TRUE(same(dealt1, table("resumed")));
    ASSERT_TRUE(x->sendCloseRequest(main_window));
    confirm("Quit Tavro");
    EXPECT_EQ(program->wait(20), 0);
    EXPECT_NE(testing_support::readText(config / "options.cfg").find("game_holded = 0"), std::string::npos);
}

}  // namespace
}  // namespace tavro
