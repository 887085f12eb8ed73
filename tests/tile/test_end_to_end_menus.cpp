// The real program played from the keyboard and the menus on its own X
// server: a deal, undo and redo (the table comes back as it was), a hint,
// saving to a file and opening it again, hold and quit, and a second start
// that finds the held game. The table is compared as a picture, cropped to
// the cards so that the running clock does not count.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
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
    const std::string shots = testing_support::screenshotsDir();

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
    // Starts the program and answers the start-up boxes; false when it has no games.
    bool start(bool first = true) {
        program = std::make_unique<Child>(std::vector<std::string>{testing_support::buildDir() + "/tavro"},
                                          std::vector<std::string>{"HOME=" + home.path.string(), "DISPLAY=" + x->display()},
                                          home / "out.txt", home / "err.txt");
        main_window = 0;
        testing_support::waitUntil([&] {
            for (const unsigned long box : x->findWindows("^Cardset error$")) x->sendCloseRequest(box);
            main_window = x->waitForWindow("^Tavro - ", 0.1);
            return main_window != 0 || !program->running();
        });
        if (main_window == 0) return false;
        // A first start shows the About box over the table.
        if (first) {
            if (const unsigned long about = x->waitForWindow("^About Tavro$", 30.0)) {
                x->sendCloseRequest(about);
                if (!x->waitForNoWindow("^About Tavro$")) return false;
            }
        }
        return x->handled(main_window);
    }
    // The keys to the window; back once the program has taken them.
    void key(const std::string& keys, unsigned long window = 0) {
        xdo("windowfocus --sync " + std::to_string(window ? window : main_window));
        xdo("key " + keys);
        EXPECT_TRUE(x->handled(main_window));
    }
    // The cards' part of the window as a picture file, once it is drawn and `wanted` holds.
    std::string table(const std::string& name, const std::function<bool(const std::string&)>& wanted = nullptr) {
        const std::string file = home / (name + ".png");
        EXPECT_TRUE(x->stillShot(main_window, "600x330+0+80", file, wanted)) << name;
        return file;
    }
    std::string tableLike(const std::string& name, const std::string& like) {
        return table(name, [&](const std::string& f) { return same(like, f); });
    }
    std::string tableUnlike(const std::string& name, const std::string& unlike) {
        return table(name, [&](const std::string& f) { return !same(unlike, f); });
    }
    static bool same(const std::string& a, const std::string& b) { return XSession::samePicture(a, b); }
    // Types a path into the file box of that title and confirms it.
    void chooseFile(const std::string& title, const std::string& path) {
        const unsigned long box = x->waitForWindow("^" + title + "$", 30.0, true);
        ASSERT_NE(box, 0u) << title;
        ASSERT_TRUE(x->handled(box));
        xdo("windowfocus --sync " + std::to_string(box));
        xdo("key ctrl+slash");  // select the whole entry: the path replaces it
        xdo("type --delay 20 " + path);
        xdo("key Return");
        // The toolkit keeps the box for the next time: it is only taken off the screen.
        EXPECT_TRUE(testing_support::waitUntil([&] { return !x->shown(box); })) << title << " is still shown";
        EXPECT_TRUE(x->handled(main_window));
    }
    // Answers the question box of that title with its default button.
    void confirm(const std::string& title) {
        const unsigned long box = x->waitForWindow("^" + title + "$", 30.0, true);
        ASSERT_NE(box, 0u) << title;
        key("Return", box);
    }
};

TEST_F(EndToEndMenus, PlayUndoRedoSaveOpenHoldAndFindTheHeldGame) {
    if (!start()) GTEST_SKIP() << "no game is registered in this build";
    const std::string dealt0 = table("start");
    key("space");  // deal from the talon
    const std::string dealt1 = tableUnlike("dealt", dealt0);
    EXPECT_FALSE(same(dealt0, dealt1));
    key("z");
    EXPECT_TRUE(same(dealt0, tableLike("undone", dealt0)));
    key("r");
    EXPECT_TRUE(same(dealt1, tableLike("redone", dealt1)));
    // The hint's arrow comes and goes. It is drawn before the program takes
    // the next event, so once the key is taken it is on the table or gone
    // already: the table is then awaited as it was.
    key("h");
    EXPECT_TRUE(same(dealt1, tableLike("after_hint", dealt1)));

    // Save: the game has no file yet, so Ctrl+S asks for one.
    const std::string file = home / "kept.tvo";
    key("ctrl+s");
    chooseFile("Save game", file);
    ASSERT_TRUE(fs::exists(file)) << testing_support::readText(home / "err.txt");
    key("space");
    const std::string moved = tableUnlike("moved_on", dealt1);
    EXPECT_FALSE(same(dealt1, moved));
    key("ctrl+o");
    chooseFile("Open game", file);
    confirm("Open game");  // the game has changed: drop it?
    EXPECT_TRUE(same(dealt1, tableLike("opened", dealt1)));

    // A menu open over the table, for the record: the screen's top left, where
    // it drops down, is seen still before the whole screen is taken.
    xdo("mousemove --sync 116 15 click 1");
    EXPECT_TRUE(x->handled(main_window));
    EXPECT_TRUE(x->stillShot(0, "500x500+0+0", home / "menu.png"));
    EXPECT_TRUE(x->screenshot(shots + "/end_to_end_menu.png"));
    xdo("key Escape");
    xdo("mousemove --sync 300 400 click 1");
    EXPECT_TRUE(x->handled(main_window));

    // Hold and quit: no question. The program ends, so nothing answers a ping.
    xdo("windowfocus --sync " + std::to_string(main_window) + " key ctrl+x");
    EXPECT_EQ(program->wait(20), 0) << testing_support::readText(home / "err.txt");
    const fs::path config = home.path / ".Tavrine";
    EXPECT_TRUE(fs::exists(config / "holdgame.dat"));
    EXPECT_NE(testing_support::readText(config / "options.cfg").find("game_holded = "), std::string::npos);

    // The next start resumes the held game at its position.
    ASSERT_TRUE(start(false));
    EXPECT_TRUE(same(dealt1, tableLike("resumed", dealt1)));
    ASSERT_TRUE(x->sendCloseRequest(main_window));
    // A question may come before the program ends; it is answered with its default.
    unsigned long box = 0;
    testing_support::waitUntil([&] {
        box = x->waitForWindow("^Quit Tavro$", 0.1);
        return box != 0 || !program->running();
    });
    if (box != 0) xdo("windowfocus --sync " + std::to_string(box) + " key Return");
    EXPECT_EQ(program->wait(20), 0);
    EXPECT_NE(testing_support::readText(config / "options.cfg").find("game_holded = 0"), std::string::npos);
}

}  // namespace
}  // namespace tavro
