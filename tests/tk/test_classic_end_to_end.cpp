// The real program with the classic front end (--tk) on its own X server
// with a window manager and a fresh home folder: it deals Klondike, a card
// moves under the pointer, a dialog and the wizard open and close from the
// keyboard, and quitting writes the options and the statistics.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../app/shell_test_util.h"
#include "../support/paths.h"
#include "../support/tempdir.h"
#include "../support/xsession.h"
#include "../tile/screen_table.h"
#include "app/stats.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;
using testing_support::Child;
using testing_support::TempDir;
using testing_support::XSession;

// How many pixels of two pictures differ; -1 when they cannot be compared.
long differingPixels(const std::string& a, const std::string& b) {
    const std::string cmd = "compare -metric AE '" + a + "' '" + b + "' null: 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return -1;
    char out[128] = {};
    const bool read = fgets(out, sizeof out, p) != nullptr;
    const int status = pclose(p);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) > 1) return -1;
    return std::strtol(out, nullptr, 10);
}

struct ClassicEndToEnd : ::testing::Test {
    TempDir home;
    std::unique_ptr<XSession> x;
    std::unique_ptr<Child> program;
    const std::string shots = testing_support::screenshotsDir();

    void SetUp() override {
        const char* d = std::getenv("DISPLAY");
        if (d == nullptr || *d == '\0') GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
        x = std::make_unique<XSession>();
        if (!x->ok()) GTEST_SKIP() << "Xvfb could not be started";
        x->startWindowManager();
        fs::create_directories(shots);
    }
    void start(std::vector<std::string> args) {
        args.insert(args.begin(), testing_support::buildDir() + "/tavro");
        program = std::make_unique<Child>(
            args, std::vector<std::string>{"HOME=" + home.path.string(), "DISPLAY=" + x->display()},
            home / "out.txt", home / "err.txt");
        ASSERT_TRUE(program->started());
    }
    void xdo(const std::string& args) const {
        std::system(("DISPLAY=" + x->display() + " timeout 30 xdotool " + args + " >/dev/null 2>&1").c_str());
    }
    // Keys typed into a window as the player types them.
    void keys(unsigned long window, const std::string& keys) const {
        xdo("windowfocus --sync " + std::to_string(window));
        xdo("key --delay 150 " + keys);
    }
    bool gone(const std::string& name_regex) const { return x->waitForNoWindow(name_regex); }
    // The main window, once the start-up boxes are answered; 0 when it did not come.
    unsigned long mainWindow() {
        unsigned long w = 0;
        testing_support::waitUntil([&] {
            for (const unsigned long box : x->findWindows("^Cardset error$")) x->sendCloseRequest(box);
            w = x->waitForWindow("^Tavro - ", 0.1);
            return w != 0 || !program->running();
        }, 60.0);
        // A first start shows the About box once the deal is on the table.
        if (w != 0)
            if (const unsigned long about = x->waitForWindow("^About Tavro$", 30.0)) {
                x->screenshot(shots + "/classic_about.png");
                x->sendCloseRequest(about);
                EXPECT_TRUE(gone("^About Tavro$"));
            }
        return w;
    }
    // A picture of the window that stands still (and, with `differing_from`,
    // differs from that one), as a file; "" when that did not come.
    std::string still(unsigned long window, const std::string& name, const std::string& differing_from = "") {
        const std::string file = home / (name + ".png");
        const bool still = x->stillShot(window, "", file, [&](const std::string& f) {
            return differing_from.empty() || differingPixels(differing_from, f) > 0;
        });
        return still ? file : std::string();
    }
};

TEST_F(ClassicEndToEnd, DealMoveADialogTheWizardAndQuit) {
    const auto sizes = screentest::cardSizes(screentest::FRESH_START_SET);
    ASSERT_TRUE(sizes) << "the card set of a fresh start is not in the build's data";
    const auto move = screentest::firstLegalMove(*sizes);
    ASSERT_TRUE(move);
    start({"--tk", "--game", "Klondike", "--deal", move->deal});
    const unsigned long w = mainWindow();
    ASSERT_NE(w, 0u) << testing_support::readText(home / "err.txt");
    const std::string dealt = home / "dealt.png";
    const XSession::Rect table = x->stillTable(w, dealt);
    ASSERT_GT(table.width, 0) << "the deal did not end";
    ASSERT_TRUE(x->screenshot(shots + "/classic_dealt.png"));

    // The card under the pointer goes onto the other pile: the table changes.
    const auto laid = screentest::layOut(screentest::KLONDIKE, *sizes, move->deal, table.width, table.height);
    const Size card = laid->app.card_images.getSize();
    const AbstractCard* from = laid->game->allstacks[static_cast<size_t>(move->from)]->cards.back();
    const AbstractCard* onto = laid->game->allstacks[static_cast<size_t>(move->to)]->cards.back();
    const int xm = table.x + laid->app.table.xmargin, ym = table.y + laid->app.table.ymargin;
    ASSERT_TRUE(x->drag(xm + from->x + card.width / 2, ym + from->y + card.height / 2, xm + onto->x + card.width / 2,
                        ym + onto->y + card.height / 2));
    const std::string moved = still(table.window, "moved", dealt);
    ASSERT_FALSE(moved.empty()) << "the table did not change";
    EXPECT_GT(differingPixels(dealt, moved), 500);
    ASSERT_TRUE(x->screenshot(shots + "/classic_moved.png"));

    // Ctrl+M asks for a game number; Escape closes the box and changes nothing.
    keys(w, "ctrl+m");
    const unsigned long number = x->waitForWindow("^Select new game number$", 30.0);
    ASSERT_NE(number, 0u);
    // For the record, once the box is drawn.
    ASSERT_FALSE(still(number, "game_number").empty());
    ASSERT_TRUE(x->screenshot(shots + "/classic_game_number.png"));
    keys(number, "Escape");
    EXPECT_TRUE(gone("^Select new game number$"));

    // The wizard from the Edit menu by its underlined letters; Escape cancels it.
    keys(w, "alt+e w");
    const unsigned long wizard = x->waitForWindow("^Solitaire Wizard$", 30.0);
    ASSERT_NE(wizard, 0u);
    const std::string page = still(wizard, "wizard_page");
    ASSERT_FALSE(page.empty());
    ASSERT_TRUE(x->screenshot(shots + "/classic_wizard.png"));
    keys(wizard, "Escape");
    EXPECT_TRUE(gone("^Solitaire Wizard$"));
    // Nothing was written for the cancelled wizard.
    for (const auto& e : fs::recursive_directory_iterator(home.path))
        EXPECT_EQ(e.path().filename().string().rfind("customgame", 0), std::string::npos) << e.path();
    // The table is as the move left it, once drawn again where the boxes were.
    const std::string after = home / "after_dialogs.png";
    EXPECT_TRUE(x->stillShot(table.window, "", after, [&](const std::string& f) { return differingPixels(moved, f) == 0; }));
    EXPECT_EQ(differingPixels(moved, after), 0);

    // Quitting a game in play asks first; then the options and statistics are written.
    keys(w, "ctrl+q");
    const unsigned long sure = x->waitForWindow("^Quit Tavro$", 30.0);
    ASSERT_NE(sure, 0u) << "a game in play asks before quitting";
    keys(sure, "Return");
    ASSERT_EQ(program->wait(20), 0) << testing_support::readText(home / "err.txt");
    const fs::path config = home.path / ".Tavrine";
    ASSERT_TRUE(fs::exists(config / "options.cfg"));
    EXPECT_NE(testing_support::readText(config / "options.cfg").find("[general]"), std::string::npos);
    Statistics stats;
    ASSERT_NO_THROW(stats.load((config / "statistics.dat").string()));
    int counted = 0;
    for (const auto& [player, records] : stats.prev_games)
        for (const LogRecord& r : records)
            if (r.gameid == screentest::KLONDIKE && r.game_number == move->number) ++counted;
    EXPECT_EQ(counted, 1);
}

}  // namespace
}  // namespace tavro
