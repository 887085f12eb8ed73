/*
 * Exercises the headless front end: an in-memory canvas with stacking order, hit tests, a top
 * image, tag groups and event dispatch; card views drawn on it; a virtual clock with timers; and
 * scripted dialogs, recorded sound, mouse-button templates, fake card images and the application
 * record. Tests create items through handles and read the results back through idOf, info and
 * stackingOrder. Events carry window coordinates, which sit 10 pixels off canvas coordinates
 * because of the table's margin.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/canvas.h"
#include "frontend/headless/headless_app.h"

namespace tavro {
namespace {

// Fake images carry a name and a size, 71 x 96 by default; the name lets tests check through
// imageName which picture an item shows.
ImageRef picture(const std::string& name, int w = 71, int h = 96) { return std::make_shared<FakeImage>(name, w, h); }

// ---- Canvas: stacking order, hit tests, top image, groups, bindings ----

struct CanvasTest : ::testing::Test {
    HeadlessCanvas canvas;
    std::unique_ptr<CanvasImage> image(int x, int y) { return canvas.createImage(x, y, picture("card")); }
    int id(const CanvasItem& item) const { return canvas.idOf(item); }
    // Turns handles into their current ids in the given order, so expectations read bottom to top
    // like stackingOrder.
    std::vector<int> order(std::initializer_list<const CanvasItem*> items) const {
        std::vector<int> ids;
        for (const auto* i : items) ids.push_back(canvas.idOf(*i));
        return ids;
    }
};

TEST_F(CanvasTest, OverlappingItemsFollowRaiseLowerHideAndDelete) {
    // Three cards overlapping on x 40..70: the last made is on top.
    auto a = image(0, 0), b = image(20, 0), c = image(40, 0);
    // a spans x 0..71, b 20..91 and c 40..111, so x 50 hits all three and the last made, c, wins,
    // while x 25 hits a and b and b wins.
    EXPECT_EQ(canvas.itemAt(50, 10), id(*c));
    EXPECT_EQ(canvas.itemAt(25, 10), id(*b));
    EXPECT_EQ(canvas.itemAt(71 + 40, 10), 0);  // right edge is outside

    a->tkraise();
    EXPECT_EQ(canvas.stackingOrder(), order({b.get(), c.get(), a.get()}));
    EXPECT_EQ(canvas.itemAt(50, 10), id(*a));

    a->lower(c.get());  // just below c, not to the bottom
    EXPECT_EQ(canvas.stackingOrder(), order({b.get(), a.get(), c.get()}));
    // With a reference, tkraise places b directly above a, moving it from the bottom to the
    // middle.
    b->tkraise(a.get());
    EXPECT_EQ(canvas.stackingOrder(), order({a.get(), b.get(), c.get()}));
    // Without a reference, lower sends c to the very bottom.
    c->lower();
    EXPECT_EQ(canvas.stackingOrder(), order({c.get(), a.get(), b.get()}));
    EXPECT_EQ(canvas.itemAt(50, 10), id(*b));

    b->hide();
    EXPECT_EQ(canvas.itemAt(50, 10), id(*a));
    // itemsAt lists every visible item under the point from top to bottom, leaving out the hidden
    // b.
    EXPECT_EQ(canvas.itemsAt(50, 10), std::vector<int>({id(*a), id(*c)}));
    b->show();
    EXPECT_EQ(canvas.itemAt(50, 10), id(*b));

    const int gone = id(*b);
    b.reset();  // releasing the handle deletes the item
    // The info for a deleted id is null, and a, now the uppermost item left at x 50, is hit.
    EXPECT_EQ(canvas.info(gone), nullptr);
    EXPECT_EQ(canvas.itemCount(), 2u);
    EXPECT_EQ(canvas.itemAt(50, 10), id(*a));
}

TEST_F(CanvasTest, TopImageStaysAboveEverythingButThePlainRaise) {
    canvas.setInitialSize(600, 400);
    canvas.setTopImage(picture("pause", 200, 100));
    // The top image is last in the order; its coordinates are its top-left corner: 620 / 2 - 10 -
    // 200 / 2 = 200 and 420 / 2 - 10 - 100 / 2 = 150.
    const int top = canvas.stackingOrder().back();
    // Centred in the 620 x 420 window, whose corner lies at (-10, -10).
    EXPECT_EQ(canvas.info(top)->coords, std::vector<int>({200, 150}));

    auto a = image(0, 0);
    auto b = image(10, 10);
    EXPECT_EQ(canvas.stackingOrder().back(), top);  // new items go below it
    a->tkraise();
    EXPECT_EQ(canvas.stackingOrder(), std::vector<int>({id(*b), id(*a), top}));

    // hideAllItems hides ordinary items but leaves the top image visible.
    canvas.hideAllItems();
    EXPECT_TRUE(canvas.info(*a)->hidden);
    EXPECT_FALSE(canvas.info(top)->hidden);
    canvas.showAllItems();

    canvas.tkraise(*b);  // highlight frames go above the top image too
    EXPECT_EQ(canvas.stackingOrder().back(), id(*b));

    // deleteAllItems removes every ordinary item, yet the top image is still set afterwards.
    canvas.deleteAllItems();
    EXPECT_EQ(canvas.itemCount(), 0u);
    EXPECT_NE(canvas.topImage(), nullptr);
    a->move(5, 5);  // handles of deleted items are inert
    canvas.setTopImage(nullptr);
    // Clearing the top image removes its item as well, leaving the order empty.
    EXPECT_TRUE(canvas.stackingOrder().empty());
}

// With margins the window grows by 10 on each side to 620 x 420 and the scroll region runs from
// -10 to the size plus 10; without margins or region it is 600 x 400 with a region of (-10, -10,
// 10, 10); preview 1 uses the exact 600 x 400 area from the origin. Each case builds a fresh
// canvas, so no earlier size carries over.
TEST_F(CanvasTest, InitialSizeAndScrollRegion) {
    struct Case { int preview; bool margins, region; int w, h; std::array<int, 4> scroll; };
    const Case cases[] = {
        {0, true, true, 620, 420, {-10, -10, 610, 410}},
        {0, false, false, 600, 400, {-10, -10, 10, 10}},
        {1, true, true, 600, 400, {0, 0, 600, 400}},
    };
    for (const auto& c : cases) {
        HeadlessCanvas cv;
        cv.preview = c.preview;
        cv.setInitialSize(600, 400, c.margins, c.region);
        EXPECT_EQ(cv.cget_width(), c.w);
        EXPECT_EQ(cv.cget_height(), c.h);
        EXPECT_EQ(cv.scrollregion(), c.scroll);
    }
}

TEST_F(CanvasTest, GroupsRaiseTogetherAndDispatchBeforeTheCanvas) {
    auto g1 = canvas.createGroup();
    auto g2 = canvas.createGroup();
    auto bottom = canvas.createImage(0, 0, picture("bottom"), ANCHOR_NW, g1.get());
    auto card = image(0, 20);
    card->addtag(*g1);
    auto other = canvas.createImage(0, 40, picture("other"), ANCHOR_NW, g2.get());

    // Raising g1 lifts both of its members above other and keeps their relative order;
    // groupMembers lists them in stacking order.
    g1->tkraise();
    EXPECT_EQ(canvas.stackingOrder(), order({other.get(), bottom.get(), card.get()}));
    EXPECT_EQ(canvas.groupMembers(*g1), order({bottom.get(), card.get()}));

    std::vector<std::string> log;
    int g1_result = EVENT_PROPAGATE;
    g1->bind(EventPattern::press(1), [&](const Event& e) { log.push_back("g1@" + std::to_string(e.x)); return g1_result; });
    g2->bind(EventPattern::press(1), [&](const Event&) { log.push_back("g2"); return EVENT_PROPAGATE; });
    canvas.bind(EventPattern::press(1), [&](const Event&) { log.push_back("canvas"); return EVENT_HANDLED; });
    canvas.bind(EventPattern::press(1), [&](const Event&) { log.push_back("canvas2"); return EVENT_PROPAGATE; }, true);

    // Window (15, 40) is canvas (5, 30): on the card, which is also under `other`'s group now.
    card->addtag(*g2);
    // The card now carries g1 and then g2, and their bindings run in that order before the
    // canvas's handler; the handler sees window x 15, not canvas x 5.
    canvas.dispatch(EventPattern::press(1), {15, 40});
    EXPECT_EQ(log, std::vector<std::string>({"g1@15", "g2", "canvas"}));

    log.clear();
    g1_result = EVENT_HANDLED;  // ends the item's tags, never the canvas's own bindings
    canvas.dispatch(EventPattern::press(1), {15, 40});
    EXPECT_EQ(log, std::vector<std::string>({"g1@15", "canvas"}));

    log.clear();
    g1->bind(EventPattern::press(1), [&](const Event&) { log.push_back("g1 again"); return EVENT_PROPAGATE; });  // replaces
    // Releasing g2 strips its tag from other and card, so only g1 and the canvas still respond.
    g2.reset();  // drops the tag and its bindings, keeps the items
    canvas.dispatch(EventPattern::press(1), {15, 40});
    EXPECT_EQ(log, std::vector<std::string>({"g1 again", "canvas"}));
    EXPECT_NE(canvas.info(*other), nullptr);
    EXPECT_TRUE(canvas.info(*other)->groups.empty());
}

// Canvas preview 2 stops texts from being made, but a style preview of 1 overrides it; with the
// canvas at 0 and the style at -1, a text is made.
TEST_F(CanvasTest, TextsAreNotMadeOnSmallPreviews) {
    TextStyle style;
    style.text = "12";
    canvas.preview = 2;
    EXPECT_EQ(canvas.createText(10, 10, style), nullptr);
    style.preview = 1;  // an explicit level wins over the canvas's
    EXPECT_NE(canvas.createText(10, 10, style), nullptr);
    canvas.preview = 0;
    style.preview = -1;
    style.anchor = ANCHOR_NW;
    auto text = canvas.createText(10, 10, style);
    text->moveTo(30, 40);
    text->config("13");
    EXPECT_EQ(canvas.info(*text)->coords, std::vector<int>({30, 40}));
    EXPECT_EQ(canvas.info(*text)->text, "13");
    // init_coord keeps the creation point after moveTo and config have changed the item.
    EXPECT_EQ(text->init_coord, (Point{10, 10}));
}

// Item and group handles are used and released after their canvas is destroyed; the test passes
// only if these calls return normally.
TEST(HeadlessCanvasLife, HandlesMayOutliveTheirCanvas) {
    auto canvas = std::make_unique<HeadlessCanvas>();
    auto item = canvas->createImage(0, 0, picture("card"));
    auto group = canvas->createGroup();
    item->addtag(*group);
    canvas.reset();
    item->move(1, 1);
    group->tkraise();
    item.reset();
    group.reset();
}

// ---- findCard on a stack of headless cards ----

struct StackOfCards : ::testing::Test {
    HeadlessApp app;
    HeadlessCardGame game{app};
    // A 71 x 200 rectangle made before the cards stands for the empty stack; it lies under them
    // and is never reported as a card.
    std::unique_ptr<CanvasRectangle> bottom = app.table.createRectangle(0, 0, 71, 200, RectangleStyle{0, "", ""});
    std::vector<std::unique_ptr<AbstractCard>> owned;
    std::vector<AbstractCard*> cards;

    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            // Cards i = 0, 1, 2 sit at y 0, 20 and 40, each 71 x 96, so each one overlaps the one
            // below it.
            owned.push_back(app.cardviews->createCard(i, 0, 0, i, game, 0, 20 * i));
            cards.push_back(owned.back().get());
        }
    }
    // Events carry window coordinates; the table's origin lies at the margins.
    int find(int x, int y) const { return app.table.findCard(cards, Event{x + 10, y + 10}); }
};

TEST_F(StackOfCards, FindCardGivesTheTopmostCardUnderThePointer) {
    // y 30 lies on card 0 (0..96) and card 1 (20..116) but above card 2 (from 40), so card 1 wins;
    // y 130 reaches only card 2 (40..136); y 150 only the rectangle; x 80 is past the 71-pixel
    // width.
    EXPECT_EQ(find(5, 30), 1);   // covered by cards 0 and 1
    EXPECT_EQ(find(5, 130), 2);
    EXPECT_EQ(find(5, 150), -1);  // only the empty-stack rectangle
    EXPECT_EQ(find(80, 30), -1);

    // Any distinct address works as the hiding stack here; the card records it in hide_stack.
    cards[2]->hide(reinterpret_cast<Stack*>(&app));
    EXPECT_EQ(find(5, 130), -1);
    // With card 2 hidden, y 50 falls back to card 1, the uppermost visible card there.
    EXPECT_EQ(find(5, 50), 1);

    // Raising card 0 puts it above cards 1 and 2, so it now wins at y 30.
    cards[0]->tkraise();
    EXPECT_EQ(find(5, 30), 0);

    app.table.config_size(620, 420);
    app.table.setView(0.5, 0);  // scrolled right by 310 pixels
    // A view fraction of 0.5 on the 620-wide region moves the left edge from -10 to 300, so window
    // x -295 maps back to canvas x 5.
    EXPECT_EQ(app.table.findCard(cards, Event{5 + 10 - 310, 30 + 10}), 0);
}

// ---- The card view ----

TEST_F(StackOfCards, CardViewShowsSidesAndHidesForItsStack) {
    auto& card = *cards[0];
    const auto& table = app.table;
    // A new card starts face down, showing back image 0 anchored at its top-left corner.
    EXPECT_EQ(imageName(table.info(*card.item)->image), "back-0");
    EXPECT_EQ(table.info(*card.item)->anchor, ANCHOR_NW);

    // showFace sets face_up to 1, swaps the image and raises the item to the top.
    card.showFace();
    EXPECT_EQ(card.face_up, 1);
    EXPECT_EQ(imageName(table.info(*card.item)->image), "face-0-0-0");
    EXPECT_EQ(table.stackingOrder().back(), table.idOf(*card.item));  // turning raises
    card.showBack();
    EXPECT_EQ(imageName(table.info(*card.item)->image), "back-0");

    int stack_a = 0, stack_b = 0;
    card.hide(reinterpret_cast<Stack*>(&stack_a));
    // Hiding twice for the same stack is accepted and leaves the card hidden.
    card.hide(reinterpret_cast<Stack*>(&stack_a));
    EXPECT_TRUE(card.isHidden());
    EXPECT_TRUE(table.info(*card.item)->hidden);
    // Hiding for another stack replaces the recorded hide_stack.
    card.hide(reinterpret_cast<Stack*>(&stack_b));
    EXPECT_EQ(card.hide_stack, reinterpret_cast<Stack*>(&stack_b));
    card.tkraise();  // raising unhides
    EXPECT_FALSE(card.isHidden());
    EXPECT_FALSE(table.info(*card.item)->hidden);
    // Once tkraise has unhidden the card, a further unhide returns 0.
    EXPECT_EQ(card.unhide(), 0);

    card.hide(reinterpret_cast<Stack*>(&stack_a));
    card.showFace(false);  // told not to unhide
    EXPECT_TRUE(table.info(*card.item)->hidden);
}

TEST_F(StackOfCards, CardViewFollowsNewBacksAndRescaledImages) {
    auto& down = *cards[0];
    auto& up = *cards[1];
    up.showFace();
    app.card_images.setBack(3);
    // Every card gets the new back, but the face-up card keeps its face until it is turned over.
    for (auto* c : cards) c->updateCardBackground(app.card_images.getBack());
    EXPECT_EQ(imageName(app.table.info(*down.item)->image), "back-3");
    EXPECT_EQ(imageName(app.table.info(*up.item)->image), "face-0-0-1");
    up.showBack();
    EXPECT_EQ(imageName(app.table.info(*up.item)->image), "back-3");

    const ImageRef before = up._back_image;
    // A 1.5 scale gives 71 * 1.5 = 106.5, cut to 106; update picks up the rescaled images, so
    // _back_image changes.
    app.card_images.resize(1.5, 1.5, RESAMPLE_LANCZOS);
    up.update(up.id, up.deck, up.suit, up.rank, &game);
    EXPECT_NE(up._back_image, before);
    EXPECT_EQ(app.table.info(*up.item)->image->width(), 106);
}

// ---- Virtual clock and timers ----

TEST(HeadlessLoopTest, TimersFireInOrderOfDueTimeAndCanBeCancelled) {
    // Timers fire by due time and, when due together, in the order they were made (100a before
    // 100b); the idle callback runs first. after takes milliseconds while advance takes seconds,
    // so 0.15 covers 150 ms, including the 140 timer added during the run; advance returns the
    // four callbacks run.
    HeadlessLoop loop;
    const double t0 = loop.now();
    std::vector<std::string> log;
    auto note = [&](std::string s) { return [&log, s] { log.push_back(s); }; };
    loop.after(300, note("300"));
    loop.after(100, note("100a"));
    const TimerId cancelled = loop.after(200, note("200"));
    loop.after(100, [&] {
        log.push_back("100b");
        loop.after(40, note("140"));  // due inside the same window
    });
    loop.after_idle(note("idle"));
    loop.after_cancel(cancelled);
    loop.after_cancel(0);

    EXPECT_EQ(loop.advance(0.15), 4u);
    EXPECT_EQ(log, std::vector<std::string>({"idle", "100a", "100b", "140"}));
    EXPECT_DOUBLE_EQ(loop.now(), t0 + 0.15);

    // sleep only moves the clock; runPending then runs the overdue 300 timer.
    loop.sleep(0.5);  // time passes, nothing runs
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(loop.runPending(), 1u);
    EXPECT_EQ(log.back(), "300");
    EXPECT_EQ(loop.pendingTimers(), 0u);
    loop.after_cancel(cancelled);  // long gone: harmless
}

TEST(HeadlessLoopTest, ScheduledTimerKeepsOnePendingAndCancelsOnDestruction) {
    HeadlessLoop loop;
    int fired = 0;
    {
        ScheduledTimer slot;
        slot.start(loop, 250, [&] { fired += 1; });
        // Restarting the slot cancels its pending timer, so only the +10 callback remains and
        // fires.
        slot.start(loop, 250, [&] { fired += 10; });  // re-arming cancels the first
        EXPECT_EQ(loop.pendingTimers(), 1u);
        loop.advance(0.3);
        EXPECT_EQ(fired, 10);
        EXPECT_FALSE(slot.pending());
        // Leaving the scope destroys the slot and cancels this idle callback, so fired stays 10
        // after the next advance.
        slot.startIdle(loop, [&] { fired += 100; });
    }
    loop.advance(1);
    EXPECT_EQ(fired, 10);
}

TEST(HeadlessLoopTest, BusyUpdateRunsPendingWorkWithTheFlagForced) {
    HeadlessApp app;
    int busy = 0;
    int seen = -1;
    app.timers->after_idle([&] { seen = busy; });
    // busyUpdate sets the flag to 1 while pending idle work runs and sets it back to 0 afterwards.
    app.top->busyUpdate(busy);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(busy, 0);
}

// ---- Dialogs, sound, options, images, application record ----

TEST(HeadlessServices, DialogsAnswerFromTheScriptAndRemember) {
    ScriptedDialogs d;
    // Queued answers are used in order: first the explicit result, then the button from
    // answerButton, and after that default_answer; every call is kept in shown.
    d.answer({DIALOG_TIMEOUT, 0});
    d.answerButton(1);
    MessageDialogArgs args;
    args.title = "You are Stuck";
    args.text = "\nThere are no moves left...\n";
    args.bitmap = "info";
    args.strings = {"&New game", "&Restart", std::nullopt, "&Cancel"};
    EXPECT_EQ(d.message(args), (DialogResult{DIALOG_TIMEOUT, 0}));
    EXPECT_EQ(d.message(args), (DialogResult{DIALOG_BUTTON, 1}));
    EXPECT_EQ(d.message(args), d.default_answer);
    ASSERT_EQ(d.shown.size(), 3u);
    EXPECT_EQ(d.shown[0].args.title, "You are Stuck");
    EXPECT_EQ(d.shown[0].args.strings.size(), 4u);
    // exception joins its second and third arguments with a blank line into the dialog text.
    d.exception("Load game error", "Error while loading game", "bad");
    EXPECT_EQ(d.shown.back().args.text, "Error while loading game\n\nbad");
}

TEST(HeadlessServices, SoundHonoursTheLoopingPriorityAndTheSoundOption) {
    Options opt;
    RecordingAudioClient audio(&opt);
    // While deal01 plays at priority 100, move at 10 is refused but gamewon at 1000 plays; after
    // stopSamplesLoop, move plays. With sound off nothing plays, and names lists only the samples
    // that did.
    EXPECT_EQ(audio.playSample("deal01", 100, 999999), 1);
    EXPECT_EQ(audio.playSample("move", 10), 0);    // under a louder loop
    EXPECT_EQ(audio.playSample("gamewon", 1000), 1);
    audio.stopSamplesLoop();
    EXPECT_EQ(audio.playSample("move", 10), 1);
    opt.sound = false;
    EXPECT_EQ(audio.playSample("drop", 30), 0);
    EXPECT_EQ(audio.names(), std::vector<std::string>({"deal01", "gamewon", "move"}));
    opt.sound = true;
    // With known_samples set, a name missing from it is not played.
    audio.known_samples = {{"drop"}};
    EXPECT_EQ(audio.playSample("nosuchsample"), 0);
}

TEST(HeadlessServices, MouseButtonTemplates) {
    Options opt;
    // Each placeholder becomes its configured button, and 0 is bound as button 1; typed patterns
    // map button 1 to 3, 3 to 1 and 2 to 1, while button 4 and motion stay as they are.
    opt.mouse_button1 = 3;
    opt.mouse_button2 = 0;  // stored as given, bound as button 1
    opt.mouse_button3 = 1;
    struct Case { const char* pattern; const char* expected; };
    const Case cases[] = {
        {"<{mouse_button1}>", "<3>"},
        {"<Control-{mouse_button3}>", "<Control-1>"},
        {"<{mouse_button2}>", "<1>"},
        {"<Motion>", "<Motion>"},
        {"{mouse_button1}{mouse_button1}", "33"},
    };
    for (const auto& c : cases) EXPECT_EQ(opt.calcCustomMouseButtonsBinding(c.pattern), c.expected);

    // Event patterns take the same buttons; other kinds and buttons are left as they are.
    using P = EventPattern;
    struct Typed { P pattern; P expected; };
    const Typed typed[] = {
        {P::press(1), P::press(3)},
        {P::press(3, MOD_CONTROL), P::press(1, MOD_CONTROL)},
        {P::doublePress(2), P::doublePress(1)},
        {P::release(1), P::release(3)},
        {P::press(4), P::press(4)},
        {P::motion(), P::motion()},
    };
    for (const auto& c : typed) EXPECT_EQ(opt.calcCustomMouseButtonsBinding(c.pattern), c.expected);
}

TEST(HeadlessServices, CardImagesScaleByTruncation) {
    HeadlessImages images;
    const ImageRef face = images.getFace(0, 1, 2);
    // The same face is returned again until a resize.
    EXPECT_EQ(images.getFace(0, 1, 2), face);
    images.resize(1.5, 1.3, RESAMPLE_LANCZOS);
    // Sizes truncate: 71 * 1.5 = 106.5 becomes 106 and 96 * 1.3 = 124.8 becomes 124.
    EXPECT_EQ(images.getSize(), (Size{106, 124}));
    EXPECT_NE(images.getFace(0, 1, 2), face);
    images.resize(1.5, 1.3, RESAMPLE_LANCZOS);
    // Repeating the same scale does not count as a second resize.
    EXPECT_EQ(images.resizes(), 1);
    EXPECT_EQ(images.getSuitBottom(), images.getSuitBottom(9));  // no such suit: bottom 1
    EXPECT_EQ(imageName(images.getSuitBottom(2)), "bottom-5");
    EXPECT_EQ(images.getLetter(7), images.getReserveBottom());
    EXPECT_EQ(images.getShadow(13), nullptr);
    const Point places[] = {{0, 0}, {0, 20}, {0, 40}};
    const ImageRef shadow = images.getShadowFromLibrary(places);
    // Cards at y 0, 20 and 40 give a shadow 106 wide and 124 + 40 = 164 high.
    EXPECT_EQ(std::pair(shadow->width(), shadow->height()), std::pair(106, 164));
}

TEST(HeadlessServices, ApplicationRecordIsWired) {
    HeadlessApp app;
    // The application's canvas is its own table, getFont gives nullopt for unknown names, and
    // constructGame(7) throws.
    EXPECT_EQ(app.canvas, &app.table);
    EXPECT_EQ(app.getFont("canvas_default"), (Font{"helvetica", 12, {}}));
    EXPECT_EQ(app.getFont("nosuchfont"), std::nullopt);
    EXPECT_THROW(app.constructGame(7), std::runtime_error);

    app.root.wm_map(false, false);
    // wm_save_state copies the root's maximized state into the options at each call.
    app.wm_save_state();
    EXPECT_FALSE(app.options.wm_maximized);
    app.root.wm_map(true, false);
    app.wm_save_state();
    EXPECT_TRUE(app.options.wm_maximized);

    app.game_ids = {2, 7};
    app.random.script = {1};
    // The scripted random draw 1 picks index 1 of game_ids, which is 7.
    EXPECT_EQ(app.getRandomGameId(), 7);
}

}  // namespace
}  // namespace tavro
