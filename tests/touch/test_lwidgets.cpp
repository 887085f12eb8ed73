// The touch widget kit, the main window's pane stack and back key, toasts
// and the phone platform's calls with and without a phone.
#include <gtest/gtest.h>

#include "touch/android.h"
#include "touch/lapp.h"
#include "touch/lwidgets.h"
#include "touch/toast.h"
#include "touch_fixture.h"

namespace tavro {
namespace {

using namespace touch;
using touchkit::Touch;
using TouchWidgets = touchtest::Headless;
using P = touchkit::Loop::Phase;

// Reads the label text that a tree node shows, markup included.
std::string text(const LTreeNode& n) { return n.label->text(); }

// A node bound to a bool variable shows a bold plus when the variable is true and a minus when it
// is false. A node bound to a shared string variable shows a bold o when the variable equals the
// node's own value, and four spaces otherwise.
TEST_F(TouchWidgets, TreeNodesShowTheirVariablesState) {
    LVar check, radio;
    check.value.set(true);
    radio.value.set(std::string("b"));
    LTreeNode c({.text = "Sound", .variable = &check});
    LTreeNode a({.text = "Alpha", .variable = &radio, .value = std::string("a")});
    LTreeNode b({.text = "Beta", .variable = &radio, .value = std::string("b")});
    EXPECT_EQ(text(c), "[b]+[/b] Sound");
    EXPECT_EQ(text(a), "    Alpha");
    EXPECT_EQ(text(b), "[b]o[/b] Beta");
    // Only the variables change here, and the labels follow without any call on the nodes.
    check.value.set(false);
    radio.value.set(std::string("a"));
    EXPECT_EQ(text(c), "- Sound");
    EXPECT_EQ(text(a), "[b]o[/b] Alpha");
    EXPECT_EQ(text(b), "    Beta");
}

// A tree root filling a 300 x 600 box. node adds a node under a parent, or at the top level when
// the parent is null, and tap presses and releases 5 px inside a widget.
struct TouchTree : TouchWidgets {
    LTreeRoot* tree = nullptr;
    LTreeNode* node(const std::string& t, touchkit::TreeNode* parent = nullptr, std::function<void()> cmd = {}) {
        // add_node returns the base node type; the cast is valid because an LTreeNode was just
        // added.
        return static_cast<LTreeNode*>(tree->add_node(std::make_unique<LTreeNode>(LTreeNode::Options{.text = t, .command = cmd}), parent));
    }
    void SetUp() override {
        TouchWidgets::SetUp();
        tree = loop->root()->add(std::make_unique<LTreeRoot>());
        tree->size_hint = {-1, -1};
        tree->setBox({0, 0, 300, 600});
    }
    void tap(touchkit::Widget* w) {
        loop->feed(P::Down, 1, w->x() + 5, w->y() + 5);
        loop->feed(P::Up, 1, w->x() + 5, w->y() + 5);
    }
};

TEST_F(TouchTree, OpeningANodeClosesItsOpenSiblingAndTheBackKeyClosesTheLowestLevelFirst) {
    LTreeNode* game = node("Game");
    LTreeNode* opts = node("Options");
    LTreeNode* sound = node("Sound", opts);
    node("Volume", sound);
    // options and then sound are opened; opening game afterwards closes options but leaves sound
    // open.
    tree->toggle_node(*opts);
    tree->toggle_node(*sound);
    tree->toggle_node(*game);
    EXPECT_TRUE(game->is_open);
    EXPECT_FALSE(opts->is_open) << "opening a node closes its open sibling";
    EXPECT_TRUE(sound->is_open) << "the closed sibling's open child stays open for next time";
    // Reopening options closes game, and sound is still open beneath it, so two levels are open.
    tree->toggle_node(*opts);
    EXPECT_FALSE(game->is_open);
    // Two levels open: the lower first, then the upper, then nothing.
    EXPECT_TRUE(tree->closeLastNode());
    EXPECT_FALSE(sound->is_open);
    EXPECT_TRUE(opts->is_open);
    EXPECT_EQ(tree->selected_node(), sound);
    EXPECT_TRUE(tree->closeLastNode());
    EXPECT_FALSE(tree->closeLastNode());
}

TEST_F(TouchTree, ATapRunsTheNodesCommandAMomentAfterTheRelease) {
    int runs = 0;
    LTreeNode* n = node("New game", nullptr, [&] { ++runs; });
    LTreeNode* folder = node("Folder");
    node("Inside", folder);
    tap(n);
    EXPECT_EQ(runs, 0);
    // At 0.05 s after the release the command has still not run; by 0.15 s it has run once.
    advance(0.05);
    EXPECT_EQ(runs, 0);
    advance(0.1);
    EXPECT_EQ(runs, 1);
    // folder has no command, so a tap on it opens it instead.
    tap(folder);
    advance(0.15);
    EXPECT_TRUE(folder->is_open) << "a node without a command opens";
}

TEST_F(TouchWidgets, AScrollViewHoldsAPressBack) {
    auto* sv = loop->root()->add(std::make_unique<LScrollView>());
    sv->size_hint = {-1, -1};
    sv->setBox({0, 0, 200, 200});
    // Records the fixture clock at every touch-down it receives.
    struct Pressed : touchkit::Widget {
        std::vector<double> at;
        double* now;
        bool on_touch_down(Touch& t) override {
            at.push_back(*now);
            // Claims the touch only when the point lies inside the widget.
            return collide_point(t.x, t.y);
        }
    };
    auto content = std::make_unique<Pressed>();
    Pressed* p = content.get();
    // A pointer to the fixture's clock, so each press is stamped with the time it is actually
    // delivered.
    p->now = &now;
    sv->setContent(std::move(content));
    // Released after 0.1 s: press and release both arrive at the release.
    loop->feed(P::Down, 1, 50, 50);
    advance(0.1);
    EXPECT_TRUE(p->at.empty());
    loop->feed(P::Up, 1, 50, 50);
    ASSERT_EQ(p->at.size(), 1u);
    // The press is stamped with the release time, 0.1 s into the test.
    EXPECT_NEAR(p->at[0], 0.1, 1e-9);
    // Held 0.2 s: the press arrives after 0.15 s.
    const double start = now;
    loop->feed(P::Down, 1, 50, 50);
    advance(0.2);
    ASSERT_EQ(p->at.size(), 2u);
    // The press arrives within 6 ms of 0.15 s after the touch began, while the finger is still
    // down.
    EXPECT_NEAR(p->at[1] - start, 0.15, 0.006);
    loop->feed(P::Up, 1, 50, 50);
}

// A main window of 800 x 600 with a "playground" pane pushed as the first pane, then given 0.05 s
// to lay out.
struct TouchWindow : TouchWidgets {
    LMainWindow* mw = nullptr;
    void SetUp() override {
        TouchWidgets::SetUp();
        mw = loop->root()->add(std::make_unique<LMainWindow>());
        mw->setBox({0, 0, 800, 600});
        mw->pushWork("playground", std::make_unique<touchkit::Widget>());
        advance(0.05);
    }
};

TEST_F(TouchWindow, TheBackKeyClosesADialogAtOnceAndAMenusNodesFirst) {
    // With only the playground pane on the stack, processAndroidBack returns false.
    EXPECT_FALSE(mw->processAndroidBack()) << "only the table: the key falls through to undo";
    // create pushes a second pane onto the work stack; after 0.05 s it has a width.
    LTopLevel0* dialog = LTopLevel0::create(*mw, "Statistics");
    advance(0.05);
    EXPECT_EQ(mw->workStack.size(), 2u);
    EXPECT_NE(dialog->width(), 0);
    EXPECT_TRUE(mw->processAndroidBack());
    EXPECT_EQ(mw->getWork("Statistics"), nullptr);

    // A menu pane holding a scroll view, which holds a tree whose Game node has been opened.
    auto menu = std::make_unique<LTopLevel>(*mw, "Main menu");
    auto sv = std::make_unique<LScrollView>();
    auto tree = std::make_unique<LTreeRoot>();
    auto* n = tree->add_node(std::make_unique<LTreeNode>(LTreeNode::Options{.text = "Game"}));
    tree->add_node(std::make_unique<LTreeNode>(LTreeNode::Options{.text = "Deal"}), n);
    tree->toggle_node(*n);
    sv->setContent(std::move(tree));
    menu->content->add(std::move(sv));
    mw->pushWork("Main menu", std::move(menu));
    // The first back press only closes the open node, and the pane stays on the stack.
    EXPECT_TRUE(mw->processAndroidBack());
    EXPECT_FALSE(n->is_open) << "first the open node";
    EXPECT_NE(mw->getWork("Main menu"), nullptr);
    EXPECT_TRUE(mw->processAndroidBack());
    EXPECT_EQ(mw->getWork("Main menu"), nullptr) << "then the pane";
}

TEST_F(TouchWindow, PanesSitSideBySideAndATitlePressClosesADialog) {
    LTopLevel0* d = LTopLevel0::create(*mw, "Help");
    // For an 800 x 600 window the hint is a half-width pane.
    d->size_hint = get_menu_size_hint(800, 600);
    // Lays the panes out again so that the new size hint takes effect.
    mw->rebuildContainer();
    advance(0.05);
    const auto* table = mw->getWork("playground")->second;
    EXPECT_LT(table->x(), d->x()) << "the table first, left of the pane";
    EXPECT_NEAR(d->width() * 2, table->width(), 1.0) << "a menu pane is half the table's width in landscape";
    // A touch-down on the title line is enough to close the dialog; no release is fed.
    loop->feed(P::Down, 1, d->titleline->x() + 5, d->titleline->y() + 5);
    EXPECT_EQ(mw->getWork("Help"), nullptr);
    // The pane is disposed of, not freed, until the frame ends.
    EXPECT_EQ(mw->popWork("nothing"), nullptr);
    advance(0.05);
    EXPECT_EQ(mw->workStack.size(), 1u);
}

// The touch is released after 2.5 s and then 2.6 s; only the longer hold sets longPress.
TEST_F(TouchWindow, ALongPressOnTheTableIsRecorded) {
    const auto* table = mw->getWork("playground")->second;
    for (const double held : {2.5, 2.6}) {
        // longPress is cleared before each try, so each result stands alone.
        mw->longPress.set(0);
        loop->feed(P::Down, 1, table->x() + 10, table->y() + 10);
        now += held;
        loop->feed(P::Up, 1, table->x() + 10, table->y() + 10);
        EXPECT_EQ(mw->longPress.get() != 0, held > 2.5) << held;
        // An extra second between the tries keeps the second touch separate from the first.
        now += 1;
    }
}

// With a 5 s duration, opacity is full at 0.6 s and still full at 4.5 s, and the toast has left
// its parent by 5.1 s.
TEST_F(TouchWidgets, ToastsLiveTheirDurationAndATapInTheBubbleRunsTheHookOnce) {
    auto* base = loop->root();
    Toast* t = Toast::show(std::make_unique<Toast>("Saved"), base, 5.0);
    ASSERT_NE(t, nullptr);
    advance(0.6);
    EXPECT_DOUBLE_EQ(t->opacity(), 1.0);
    advance(3.9);
    EXPECT_DOUBLE_EQ(t->opacity(), 1.0) << "fully shown for 4 s between the fades";
    advance(0.6);
    EXPECT_TRUE(base->children().empty()) << "gone after its duration";

    int hooks = 0;
    // The offset {0, -0.25} places the bubble's centre at three quarters of the base's height; the
    // hook counts its runs.
    Toast* c = Toast::popup(std::make_unique<Toast>("Tap to confirm"), base, {0.0, -0.25}, [&] { ++hooks; });
    const touchkit::Box b = c->bubble();
    EXPECT_NEAR(b.y + b.h / 2, base->height() * 0.75, 1.0) << "a quarter of the height above the bottom";
    loop->feed(P::Down, 1, 2, 2);  // outside the bubble
    EXPECT_EQ(hooks, 0);
    // The first touch inside the bubble runs the hook; a second touch there does not run it again.
    loop->feed(P::Down, 2, b.x + b.w / 2, b.y + b.h / 2);
    loop->feed(P::Down, 3, b.x + b.w / 2, b.y + b.h / 2);
    EXPECT_EQ(hooks, 1);
    // The tapped toast leaves its parent on the next frame.
    frame();
    EXPECT_TRUE(base->children().empty());

    // With no parent, show returns null.
    EXPECT_EQ(Toast::show(std::make_unique<Toast>("x"), nullptr), nullptr);
}

TEST_F(TouchWidgets, AToastWiderThanItsParentWraps) {
    auto* base = loop->root();
    // The base is narrowed to 200 px, so the message cannot fit on one line.
    base->setSize(200, 600);
    Toast* t = Toast::popup(std::make_unique<Toast>("a message much wider than the parent it shows in"), base);
    EXPECT_LE(t->textSize().x, 200);
    EXPECT_GT(t->tsize.y, 2 * 0.85 * t->textSize().y / 2);
}

// A phone that reports SDK 29 unless changed, refuses every permission, logs requests, orientation
// changes and toasts, and has an 800 x 1200 display.
struct FakePhone : PhoneBridge {
    int sdk = 29;
    std::vector<std::string> log;
    int sdkLevel() const override { return sdk; }
    bool checkPermission(const std::string&) const override { return false; }
    void requestPermissions(const std::vector<std::string>& n) override { log.push_back("request " + n.front()); }
    void setOrientationLocked(bool l) override { log.push_back(l ? "locked" : "full sensor"); }
    void toast(const std::string& t, bool) override { log.push_back("toast " + t); }
    void setWindowStyle(bool) override {}
    std::pair<int, int> displaySize() const override { return {800, 1200}; }
};

TEST(TouchPhone, WithoutAPhoneEveryCallTakesItsFallback) {
    // Clears any bridge a previous test left set.
    setPhoneBridge(nullptr);
    EXPECT_TRUE(getStoragePerm());
    requestStoragePerm();
    EXPECT_FALSE(get_screen_ori());
    AndroidRot r;
    // Without a phone, toggle still alternates its result between true and false.
    EXPECT_TRUE(r.toggle());
    EXPECT_FALSE(r.toggle());
    // A square 800 x 800 window gets a half-width pane, as a wide one does; a tall 600 x 800 one
    // gets the full width.
    EXPECT_EQ(get_menu_size_hint(800, 800), (touchkit::Vec{0.5, 1.0}));
    EXPECT_EQ(get_menu_size_hint(600, 800), (touchkit::Vec{1.0, 1.0}));
}

TEST(TouchPhone, WithAPhoneTheLockTellsThePlayerAndOldSystemsAreAskedForStorage) {
    FakePhone phone;
    setPhoneBridge(&phone);
    AndroidRot r;
    // toggle locks the screen and toasts the change; the next toggle returns to full sensor and
    // toasts again, while lock(false) only logs "locked".
    EXPECT_TRUE(r.toggle());
    r.lock();  // already locked: nothing more
    EXPECT_FALSE(r.toggle());
    r.lock(false);
    EXPECT_EQ(phone.log, (std::vector<std::string>{"locked", "toast screen rotation disabled", "full sensor",
                                                   "toast screen rotation enabled", "locked"}));
    phone.log.clear();
    // At SDK 29 the write-storage permission is requested; at SDK 30 nothing is, so the log has
    // one entry.
    requestStoragePerm();
    phone.sdk = 30;
    requestStoragePerm();
    EXPECT_EQ(phone.log, (std::vector<std::string>{"request android.permission.WRITE_EXTERNAL_STORAGE"}));
    // The fake refuses every permission, so getStoragePerm is false.
    EXPECT_FALSE(getStoragePerm());
    // The 800 x 1200 display is taller than it is wide, so it reports portrait.
    EXPECT_EQ(get_screen_ori(), "portrait");
    EXPECT_EQ(get_platform(), "android");
    // The bridge is cleared so that later tests see no phone.
    setPhoneBridge(nullptr);
}

}  // namespace
}  // namespace tavro

namespace tavro {
namespace {

// Every wait ends: a slide that can never finish, a condition that never
// fails and a sleep give up after their limits instead of hanging the program.
TEST_F(TouchWindow, EveryWaitHasATimeLimit) {
    // The clock moves on a little at every look, as real time would.
    loop->clock.setTimeSource([this] { return now += 0.001; });
    auto* w = loop->root()->add(std::make_unique<touchkit::Widget>());
    w->size_hint = {-1, -1};
    touch::LAnimationTask::Args a;
    a.duration = 0.05;
    // A 0.05 s slide of w, with no card name.
    touch::LAnimationManager().taskInsert(std::make_shared<touch::LAnimationTask>(touchkit::Vec{0, 0}, w, nullptr, a));
    // The slide starts and is then cut off from its end.
    mw->waitCondition([] { return touch::LAnimationManager().taskQ.running().empty(); }, false, false, 1.0);
    // The widget's animation is cancelled, so the task never reaches its end and the manager still
    // reports it as running.
    loop->cancelAnimations(*w);
    ASSERT_TRUE(touch::LAnimationManager().checkRunning());
    const double start = now;
    // The slide cannot end, so waitAnimation returns false, and since each clock read adds 1 ms,
    // under 2 s of clock time has passed.
    EXPECT_FALSE(mw->waitAnimation(false, false, 0.5));
    EXPECT_LT(now - start, 2.0);

    const double t0 = now;
    // With this condition and these flags, waitCondition returns false before a second of clock
    // time has passed.
    EXPECT_FALSE(mw->waitCondition([] { return true; }, true, false, 0.3));
    EXPECT_LT(now - t0, 1.0);

    const double t1 = now;
    // sleep lasts at least its 0.2 s but less than 1.3 s, and clears sleeping when it returns.
    mw->sleep(0.2);
    EXPECT_GE(now - t1, 0.2);
    EXPECT_LT(now - t1, 1.3);
    EXPECT_FALSE(mw->sleeping);
    // Clears the slide that can never end, so later tests do not see the manager as running.
    touch::LAnimationManager().reset();
}

}  // namespace
}  // namespace tavro

namespace tavro {
namespace {

TEST_F(TouchWindow, TheToolbarGoesToItsSideAndNothingKeepsTheStoredOne) {
    auto bar = std::make_unique<touchkit::Widget>();
    touchkit::Widget* tb = bar.get();
    const touchkit::Widget* table = mw->getWork("playground")->second;
    // Side 1 places the bar above the panes, as wide as the table.
    mw->setTool(std::move(bar), 1);
    advance(0.05);
    ASSERT_NE(tb->parent(), nullptr);
    EXPECT_LE(tb->y() + tb->height(), table->y() + 0.5) << "top: above the panes";
    EXPECT_NEAR(tb->width(), table->width(), 0.5);
    // A null widget keeps the stored bar and only moves it, here to side 3, to the left of the
    // panes.
    mw->setTool(nullptr, 3);
    advance(0.05);
    EXPECT_LE(tb->x() + tb->width(), table->x() + 0.5) << "left: beside the panes";
    // On the left side the bar is taller than it is wide.
    EXPECT_GT(tb->height(), tb->width());
    mw->setTool(nullptr, 0);
    advance(0.05);
    EXPECT_EQ(tb->parent(), nullptr) << "side 0 hides it";
    EXPECT_EQ(mw->toolBar, tb) << "and keeps it";
    // After being hidden by side 0, the kept bar comes back, now below the panes.
    mw->setTool(nullptr, 2);
    advance(0.05);
    EXPECT_GE(tb->y(), table->y() + table->height() - 0.5) << "bottom: below the panes";
}

}  // namespace
}  // namespace tavro

namespace tavro {
namespace {

TEST_F(TouchWindow, TheScreenSizeIsTheShellsOrThePhonesDisplay) {
    // With no phone, the size passed in becomes screenSize.
    mw->eval_screen_dim({1024, 768});
    EXPECT_EQ(mw->screenSize, (touchkit::Vec{1024, 768}));
    FakePhone phone;
    touch::setPhoneBridge(&phone);
    mw->eval_screen_dim({1024, 768});
    // The bridge is cleared before the checks, so a failed check does not leave the fake phone set
    // for other tests.
    touch::setPhoneBridge(nullptr);
    // With a phone, the phone's 800 x 1200 display replaces the size passed in.
    EXPECT_EQ(mw->screenSize, (touchkit::Vec{800, 1200}));
    EXPECT_EQ(mw->winfo_screenwidth(), 800) << "the window's own width, not the screen's";
}

}  // namespace
}  // namespace tavro
