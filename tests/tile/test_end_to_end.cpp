// The real program on its own X server with a fresh home folder: it opens
// its window, a close request ends it, and the options and statistics are
// on disk afterwards. Each step is a window the player would see; later
// steps (playing cards with the pointer) go between opening and closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../app/shell_test_util.h"
#include "../support/xsession.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;
using testing_support::Child;
using testing_support::TempDir;
using testing_support::XSession;

struct EndToEnd : ::testing::Test {
    TempDir home;
    std::unique_ptr<XSession> x;
    std::unique_ptr<Child> program;
    const std::string shots = std::string(TAVRO_BUILD_DIR) + "/screenshots";

    void SetUp() override {
        if (!tktile_display()) GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
        x = std::make_unique<XSession>();
        if (!x->ok()) GTEST_SKIP() << "Xvfb could not be started";
        fs::create_directories(shots);
    }
    static bool tktile_display() {
        const char* d = std::getenv("DISPLAY");
        return d != nullptr && *d != '\0';
    }
    void start(std::vector<std::string> args = {}) {
        args.insert(args.begin(), std::string(TAVRO_BUILD_DIR) + "/tavro");
        program = std::make_unique<Child>(args, std::vector<std::string>{"HOME=" + home.path.string(), "DISPLAY=" + x->display()},
                                          home / "out.txt", home / "err.txt");
        ASSERT_TRUE(program->started());
    }
    // Closes every window of the name that shows up within the time.
    int dismiss(const std::string& name_regex, double seconds) {
        int closed = 0;
        while (const unsigned long w = x->waitForWindow(name_regex, closed == 0 ? seconds : 0.5)) {
            x->sendCloseRequest(w);
            ++closed;
            for (int i = 0; i < 50 && !x->findWindows(name_regex).empty(); ++i) usleep(20000);
        }
        return closed;
    }
};

TEST_F(EndToEnd, StartAndQuitByTheCloseBox) {
    start();
    // The main window carries the game's name; without any game the
    // program shows its installation error instead.
    const std::string main_window = "^Tavro - ";
    const std::string no_games = "installation error$";
    // The data's French card sets make start-up warn about the other kinds
    // before the main window opens: answered as a player would.
    unsigned long w = 0;
    bool games = false;
    for (int i = 0; i < 100 && w == 0; ++i) {
        for (const unsigned long box : x->findWindows("^Cardset error$")) x->sendCloseRequest(box);
        if ((w = x->waitForWindow(main_window, 0.1))) games = true;
        else w = x->waitForWindow(no_games, 0.1);
    }
    ASSERT_NE(w, 0u) << testing_support::readText(home / "err.txt");
    if (!games) {
        ASSERT_TRUE(x->screenshot(shots + "/end_to_end_no_games.png"));
        EXPECT_TRUE(x->sendCloseRequest(w));
        EXPECT_EQ(program->wait(10), 1);  // start-up ends with status 1 without games
        GTEST_SKIP() << "no game is registered in this build: the main-window steps run once one is";
    }
    // A first start shows the About box (it would end by its 20 s timeout).
    dismiss("^About Tavro$", 5.0);
    ASSERT_TRUE(x->screenshot(shots + "/end_to_end.png"));
    EXPECT_TRUE(program->running());

    ASSERT_TRUE(x->sendCloseRequest(w));
    EXPECT_EQ(program->wait(20), 0) << testing_support::readText(home / "err.txt");
    const fs::path config = home.path / ".Tavrine";
    EXPECT_TRUE(fs::exists(config / "options.cfg"));
    EXPECT_TRUE(fs::exists(config / "statistics.dat"));
}

TEST_F(EndToEnd, HelpAndBadOptionsNeedNoWindow) {
    start({"--help"});
    EXPECT_EQ(program->wait(10), 1);
    EXPECT_NE(testing_support::readText(home / "out.txt").find("Usage"), std::string::npos)
        << testing_support::readText(home / "out.txt");
    start({"--no-such-option"});
    EXPECT_EQ(program->wait(10), 1);
}

}  // namespace
}  // namespace tavro
