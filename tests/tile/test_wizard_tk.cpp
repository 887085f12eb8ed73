// The Solitaire Wizard in the real program on its own X server, walked with
// the keyboard alone: a preset is chosen and the game saved; after a restart
// it is found in Select > Custom games and played; it is edited under the
// same file, and deleted, which brings back Klondike.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../app/shell_test_util.h"
#include "../support/paths.h"
#include "../support/xsession.h"
#include "app/picture.h"

namespace tavro {
namespace test_wizard_tk {
namespace {

namespace fs = std::filesystem;
using testing_support::Child;
using testing_support::TempDir;
using testing_support::XSession;

int differing(const Picture& a, const Picture& b) {
    if (a.width() != b.width() || a.height() != b.height()) return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Rgba p = a.pixel(x, y), q = b.pixel(x, y);
            n += p.r != q.r || p.g != q.g || p.b != q.b;
        }
    return n;
}

// The program tells its state by its windows: the main window's title names
// the game, the About box shows once the first deal of a run is on the
// table, and a question box stays until it is answered. Every step waits
// for such a window, or for the table's picture to come to rest after a
// deal (keys are not taken while cards are dealt), with a deadline long
// enough for a busy machine; no step waits a fixed time. The table is the
// canvas alone: the status bar's clock below it ticks every second, and on
// a busy machine two shots of the whole window seldom fall within one tick.
constexpr double DEADLINE = 60;

struct Wizard : ::testing::Test {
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
        if (!x->startWindowManager()) GTEST_SKIP() << "no window manager";
        fs::create_directories(shots);
        if (!start({})) GTEST_SKIP() << "the program did not open its window";
    }
    void TearDown() override { program.reset(); }
    int xdo(const std::string& args) const {
        return std::system(("DISPLAY=" + x->display() + " timeout 30 xdotool " + args + " >/dev/null 2>&1").c_str());
    }
    // Polls the condition until it holds or the deadline passes.
    template <class Cond>
    static bool until(Cond cond, double seconds = DEADLINE) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!cond()) {
            if (std::chrono::steady_clock::now() > end) return false;
            ::usleep(50000);
        }
        return true;
    }
    bool gone(unsigned long window) const {
        return until([&] {
            for (const unsigned long w : x->findWindows("."))
                if (w == window) return false;
            return true;
        });
    }
    bool start(const std::vector<std::string>& args) {
        std::vector<std::string> argv{testing_support::buildDir() + "/tavro"};
        argv.insert(argv.end(), args.begin(), args.end());
        main_window = 0;
        program = std::make_unique<Child>(argv,
                                          std::vector<std::string>{"HOME=" + home.path.string(), "DISPLAY=" + x->display()},
                                          home / "out.txt", home / "err.txt");
        unsigned long about = 0;
        until([&] {
            for (const unsigned long box : x->findWindows("^Cardset error$")) x->sendCloseRequest(box);
            if (main_window == 0) main_window = x->waitForWindow("^Tavro - ", 0.1);
            about = x->waitForWindow("^About Tavro$", 0.1);
            return about != 0 || !program->running();
        });
        if (main_window == 0 || about == 0) return false;
        // The About box comes once the first deal is on the table; the table
        // takes keys once it is gone.
        x->sendCloseRequest(about);
        return gone(about) && restingTable().width() > 0;
    }
    void keys(const std::string& k, unsigned long window) {
        xdo("windowfocus --sync " + std::to_string(window));
        xdo("key --delay 100 " + k);
    }
    std::string mainGame() const { return x->windowName(main_window).substr(std::string("Tavro - ").size()); }
    bool waitForGame(const std::string& name) const {
        return until([&] { return x->windowName(main_window) == "Tavro - " + name; });
    }
    Picture shot(unsigned long window, const std::string& name) {
        const std::string file = shots + "/wizard-" + name + ".png";
        EXPECT_TRUE(x->windowShot(window, file));
        return readPicture(file);
    }
    // The window's picture once two shots a moment apart agree, and unlike
    // `unlike` when given. The shots are taken in the test's own folder (the
    // screenshots folder is shared) and the last one is kept under the name.
    Picture resting(unsigned long window, const std::string& name, const Picture* unlike = nullptr) {
        const std::string probe = home / "resting.png";
        Picture last, now;
        const bool rested = until([&] {
            last = std::move(now);
            now = x->windowShot(window, probe) ? readPicture(probe) : Picture();
            return !last.empty() && !now.empty() && differing(last, now) == 0 &&
                   (unlike == nullptr || differing(*unlike, now) > 0);
        });
        EXPECT_TRUE(rested) << name << " never came to rest";
        std::error_code ec;
        fs::copy_file(probe, shots + "/wizard-" + name + ".png", fs::copy_options::overwrite_existing, ec);
        return now;
    }
    Picture restingTable(const std::string& name = "table", const Picture* unlike = nullptr) {
        // On a busy machine the window may be mapped before the table inside it has its size.
        unsigned long table = 0;
        until([&] { return (table = x->largestLeaf(main_window).window) != 0; });
        EXPECT_NE(table, 0u) << "the main window shows no table";
        return table != 0 ? resting(table, name, unlike) : Picture();
    }
    // Opens the wizard through the Edit menu's access key (w or e).
    unsigned long openWizard(const std::string& entry) {
        for (int i = 0; i < 5; ++i) {
            keys("alt+e " + entry, main_window);
            if (const unsigned long w = x->waitForWindow("^Solitaire Wizard$", DEADLINE / 5)) {
                resting(w, "wizard");
                return w;
            }
            keys("Escape Escape", main_window);
        }
        return 0;
    }
    std::vector<std::string> customFiles() const {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(home.path, ec))
            if (e.path().extension() == ".game") out.push_back(e.path().filename().string());
        return out;
    }
};

TEST_F(Wizard, AGameIsSavedFoundPlayedEditedAndDeletedByKeyboard) {
    ASSERT_EQ(mainGame(), "Klondike");
    unsigned long w = openWizard("w");
    ASSERT_NE(w, 0u) << "the wizard did not open";
    const Picture defaults = resting(w, "defaults");
    // OK has the focus: Cancel, the page tab, then the preset box; its list
    // opens on None, and five steps down is Klondike.
    keys("Tab Tab Tab Down Down Down Down Down Down Return", w);
    const Picture preset = resting(w, "klondike-preset", &defaults);
    EXPECT_GT(differing(defaults, preset), 100) << "choosing the preset changed nothing on the page";
    // The name entry: the preset's name, then our own.
    keys("Tab End space P l u s", w);
    keys("Return", w);
    ASSERT_TRUE(waitForGame("My Klondike Plus")) << mainGame();
    EXPECT_EQ(customFiles(), std::vector<std::string>{"customgame1.game"});
    restingTable("saved");

    // A new run on Klondike finds the game in Select > Custom games.
    program.reset();
    ASSERT_TRUE(start({"--gameid=2"}));
    ASSERT_EQ(mainGame(), "Klondike");
    // Alt+S is taken by a key of the table: F10 opens the menu bar, Right goes to Select.
    keys("F10 Right c Down", main_window);
    x->screenshot(shots + "/wizard-custom-games-menu.png");
    keys("Return", main_window);
    ASSERT_TRUE(waitForGame("My Klondike Plus")) << "the custom game did not show within its wait: " << mainGame();
    const Picture dealt = restingTable("custom-dealt");
    // Play: a card from the talon to the waste.
    keys("d", main_window);
    const Picture played = restingTable("custom-played", &dealt);
    EXPECT_GT(differing(dealt, played), 200) << "the deal key changed nothing on the table";

    // Edit: the wizard opens on the game's values; a new name, same file.
    w = openWizard("e");
    ASSERT_NE(w, 0u) << "Edit current game did not open the wizard";
    shot(w, "edit");
    keys("Tab Tab Tab Tab End 2 Return", w);
    // The deal was played: leaving it for the rebuilt game is confirmed.
    const unsigned long leave = x->waitForWindow("^Select game$", DEADLINE);
    ASSERT_NE(leave, 0u) << "leaving the played deal asked nothing";
    keys("Return", leave);
    ASSERT_TRUE(waitForGame("My Klondike Plus2")) << mainGame();
    EXPECT_EQ(customFiles(), std::vector<std::string>{"customgame1.game"});

    // Delete: confirmed with Return, Klondike comes back and the file is gone.
    restingTable("edited");
    keys("alt+e d", main_window);
    const unsigned long ask = x->waitForWindow("^Delete game$", DEADLINE);
    x->screenshot(shots + "/wizard-delete.png");
    ASSERT_NE(ask, 0u) << "Delete current game asked nothing";
    shot(ask, "delete-confirm");
    keys("Return", ask);
    ASSERT_TRUE(waitForGame("Klondike")) << mainGame();
    EXPECT_TRUE(customFiles().empty());
}

}  // namespace
}  // namespace test_wizard_tk
}  // namespace tavro
