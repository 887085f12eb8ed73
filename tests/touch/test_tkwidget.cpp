// The touch dialogs as panes that settle at once, and the pixel work of the
// touch pictures.
#include <gtest/gtest.h>

#include "../support/tempdir.h"
#include "app/picture.h"
#include "touch/frontend.h"
#include "touch/lapp.h"
#include "touch/tkutil.h"
#include "touch/tkwidget.h"
#include "touch_fixture.h"

namespace tavro {
namespace {

using namespace touch;

// Like the window fixture, but it also resets TavroAboutDialog's shared state before and after
// each test, so an about box from one test does not carry over to the next.
struct Dialogs : touchtest::Headless {
    LMainWindow* mw = nullptr;
    void SetUp() override {
        Headless::SetUp();
        TavroAboutDialog::reset();
        mw = loop->root()->add(std::make_unique<LMainWindow>());
        mw->setBox({0, 0, 800, 600});
        mw->pushWork("playground", std::make_unique<touchkit::Widget>());
        advance(0.05);
    }
    void TearDown() override {
        TavroAboutDialog::reset();
        Headless::TearDown();
    }
    // Presses and releases on the named pane's title line, moves the clock on a second, then lets
    // the close settle.
    void tapTitle(const std::string& key) {
        auto* pane = dynamic_cast<LTopLevelBase*>(mw->getWork(key)->second);
        const auto b = pane->titleline->box();
        loop->feed(touchkit::Loop::Phase::Down, 1, b.x + 5, b.y + 5);
        loop->feed(touchkit::Loop::Phase::Up, 1, b.x + 5, b.y + 5);
        now += 1;  // no double tap with the next
        advance(0.05);
    }
};

TEST_F(Dialogs, ResultsAreSettledWhenTheConstructorReturns) {
    QelDialog plain(*mw, "Plain");
    // A plain dialog settles at once with status 0 and no button.
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.button, -1) << "no default given";
    QelMessageDialog info(*mw, "Information", DialogArgs{.text = "Hello", .default_button = 2});
    EXPECT_EQ(info.status, 0);
    EXPECT_EQ(info.button, 2);
    // A message titled Game won settles with status 1 and button 0, while Information keeps status
    // 0 and its given default of 2.
    QelMessageDialog won(*mw, "Game won", DialogArgs{.text = "Congratulations!"});
    EXPECT_EQ(won.status, 1);
    EXPECT_EQ(won.button, 0);
    advance(0.05);
    ASSERT_NE(won.window(), nullptr);
    EXPECT_NE(won.window()->width(), 0) << "the pane shows";
    // With no arguments, initKw gives a single "&OK" button and no separator.
    EXPECT_EQ(QelDialog::initKw({}).strings, (std::vector<std::string>{"&OK"}));
    EXPECT_FALSE(*QelDialog::initKw({}).separator);
    // A tap on the title line closes the pane; the dialog object lives on.
    tapTitle("Game won");
    EXPECT_EQ(mw->getWork("Game won"), nullptr);
    EXPECT_EQ(won.window(), nullptr);
    // The pane is already gone here, and mDone still records the button.
    won.mDone(1);  // harmless once the pane is gone
    EXPECT_EQ(won.button, 1);
    // mCancel sets status 1 and removes the Information pane.
    info.mCancel();
    EXPECT_EQ(info.status, 1);
    EXPECT_EQ(mw->getWork("Information"), nullptr);
}

// The menu panes' share beside the table: half of the table's on a wide
// window, as much as the table on a tall one, again after a resize.
TEST_F(Dialogs, APanesShareFollowsTheWindowsShape) {
    QelMessageDialog box(*mw, "Information", DialogArgs{.text = "Hello"});
    advance(0.05);
    // On the 800 x 600 window the pane's hint is half the width.
    EXPECT_EQ(box.window()->size_hint, (touchkit::Vec{0.5, 1.0}));
    const double wide = box.window()->width();
    // A tall 600 x 800 box changes the hint to the full width and makes the pane wider than
    // before.
    mw->setBox({0, 0, 600, 800});
    advance(0.05);
    EXPECT_EQ(box.window()->size_hint, (touchkit::Vec{1.0, 1.0}));
    EXPECT_GT(box.window()->width(), wide);
}

TEST_F(Dialogs, ALongTextWrapsAtThePanesWidthAndScrolls) {
    std::string text;
    // 200 words of about 1000 characters, far more than one pane can show.
    for (int i = 0; i < 200; ++i) text += "word ";
    QelMessageDialog box(*mw, "Long", DialogArgs{.text = text});
    advance(0.05);
    ASSERT_NE(box.textView, nullptr);
    // The label is no wider than its view but taller than it, so the text wraps and has room to
    // scroll.
    const FLabel* l = box.textView->label;
    EXPECT_LE(l->width(), box.textView->width());
    EXPECT_GT(l->height(), box.textView->height()) << "taller than its view: it scrolls";
}

// The engine's message boxes: a won game is told in a pane and answers
// nothing (a caller that would deal anew on the first button does not); a
// question is answered yes without a pane.
TEST_F(Dialogs, TheEnginesBoxesBecomePanesOrAnswersAtOnce) {
    auto& reg = touchkit::Registry::instance();
    // Registers the window under "LAppCache" so that TouchDialogs can find it; the empty deleter
    // keeps the shared_ptr from freeing the fixture's window.
    reg.registerCategory("LAppCache", 10);
    reg.append("LAppCache", "mainWindow", std::shared_ptr<void>(mw, [](void*) {}));
    TouchDialogs d;
    MessageDialogArgs won{.title = "Game won", .text = "Congratulations!"};
    won.strings = {std::string("&New game"), std::string("&Back to game")};
    // The won game is answered as cancelled with button 0, and its pane is shown.
    EXPECT_EQ(d.message(won), (DialogResult{DIALOG_CANCELLED, 0}));
    EXPECT_NE(mw->getWork("Game won"), nullptr);
    MessageDialogArgs question{.title = "Restart game", .text = "Restart this game?"};
    question.strings = {std::string("&Yes"), std::string("&No")};
    // The question is answered with button 0 and no pane is shown.
    EXPECT_EQ(d.message(question), (DialogResult{DIALOG_BUTTON, 0}));
    EXPECT_EQ(mw->getWork("Restart game"), nullptr);
    // A plain message is answered with button 0 and still gets a pane.
    EXPECT_EQ(d.message({.title = "Information", .text = "Hello"}), (DialogResult{DIALOG_BUTTON, 0}));
    EXPECT_NE(mw->getWork("Information"), nullptr);
    // Empties the registry so that the borrowed window pointer does not outlive the test.
    reg.clear();
}

TEST_F(Dialogs, AnErrorShowsTheCallersTextABlankLineAndTheDescription) {
    EXPECT_EQ(QelExceptionDialog::composeText("Cannot load", "[Errno 2] No such file or directory:\n'x.tvo'"),
              "Cannot load\n\n[Errno 2] No such file or directory:\n'x.tvo'");
    // A trailing newline on the caller's text is not doubled; exactly one blank line separates the
    // two parts.
    EXPECT_EQ(QelExceptionDialog::composeText("Cannot load\n", "bad"), "Cannot load\n\nbad");
    // The title becomes "Error", and the text is the dialog's text, a blank line and the exception
    // text.
    QelExceptionDialog e(*mw, "bad", {}, DialogArgs{.text = "Oops"});
    EXPECT_EQ(e.title, "Error");
    EXPECT_EQ(e.text, "Oops\n\nbad");
}

TEST_F(Dialogs, TheAboutBoxIsOnePaneShownAgain) {
    TavroAboutDialog first(*mw, "About", "Tavro", "https://example.org");
    // The about box settles at once with status 1 and button 0.
    EXPECT_EQ(first.status, 1);
    EXPECT_EQ(first.button, 0);
    ASSERT_NE(mw->getWork("AboutDialog"), nullptr);
    touchkit::Widget* pane = mw->getWork("AboutDialog")->second;
    // While the box is showing, a second request adds no pane, so the stack stays at two.
    TavroAboutDialog second(*mw, "About", "Other", "");
    EXPECT_EQ(mw->workStack.size(), 2u) << "nothing new while it shows";
    tapTitle("AboutDialog");
    EXPECT_FALSE(TavroAboutDialog::showing());
    EXPECT_EQ(mw->getWork("AboutDialog"), nullptr);
    // After the title tap, the next request shows the very same pane object again.
    TavroAboutDialog third(*mw, "About", "Third", "");
    ASSERT_NE(mw->getWork("AboutDialog"), nullptr);
    EXPECT_EQ(mw->getWork("AboutDialog")->second, pane) << "the same box again";
    // Closed by the back key, the pane is freed: a later request makes a new one.
    EXPECT_TRUE(mw->processAndroidBack());
    advance(0.05);
    TavroAboutDialog fourth(*mw, "About", "Fourth", "");
    EXPECT_NE(mw->getWork("AboutDialog"), nullptr);
}

// ---- Pictures ----

std::array<std::uint8_t, 4> px(const Pixels& p, int x, int y) {
    // Copies the four channel bytes at (x, y), so whole pixels can be compared with EXPECT_EQ.
    const auto* a = p.at(x, y);
    return {a[0], a[1], a[2], a[3]};
}

TEST(TouchPictures, FilledAndFramedPictures) {
    // An empty fill leaves the inside transparent, and the outline draws a one-pixel black border.
    const Pixels frame = touch::createImage(10, 10, "", "#000000");
    EXPECT_EQ(px(frame, 0, 5), (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
    EXPECT_EQ(px(frame, 9, 9), (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
    EXPECT_EQ(px(frame, 5, 5), (std::array<std::uint8_t, 4>{0, 0, 0, 0})) << "transparent inside";
    // At 2 x 2 every pixel comes out white, so the fill covers the border there.
    const Pixels tiny = touch::createImage(2, 2, "#ffffff", "#000000");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(px(tiny, i % 2, i / 2), (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    // The adjacent literals join into one eight-digit colour whose last pair sets the alpha.
    const Pixels alpha = touch::createImage(3, 3, "102030" "80", "");
    EXPECT_EQ(px(alpha, 1, 1), (std::array<std::uint8_t, 4>{16, 32, 48, 128}));
    // With both colours empty, fillTexture leaves every byte as it was.
    Pixels untouched(2, 2);
    untouched.px.assign(16, 7);
    fillTexture(untouched, "", "");
    EXPECT_EQ(untouched.px, std::vector<std::uint8_t>(16, 7));
}

TEST(TouchPictures, MasksPastesAndScaling) {
    // Alpha 127 and 128 on either side of the mask's cut-off: the first pixel stays transparent,
    // the second takes the mask colour with alpha 32.
    Pixels card(2, 1);
    card.at(0, 0)[3] = 127;
    card.at(1, 0)[3] = 128;
    const Pixels mask = createImageMask(card, "white");
    EXPECT_EQ(px(mask, 0, 0), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(px(mask, 1, 0), (std::array<std::uint8_t, 4>{255, 255, 255, 32}));
    EXPECT_EQ(px(createImageMask(card, "black"), 1, 0), (std::array<std::uint8_t, 4>{0, 0, 0, 32}));

    Pixels top(2, 1);
    // pasteTo copies a top pixel only when its alpha exceeds 128 and keeps the mask's pixel
    // otherwise; pictures of different sizes give an empty result.
    top.at(0, 0)[0] = 9, top.at(0, 0)[3] = 128;
    top.at(1, 0)[0] = 9, top.at(1, 0)[3] = 129;
    const Pixels pasted = pasteTo(top, mask);
    EXPECT_EQ(px(pasted, 0, 0), px(mask, 0, 0)) << "alpha 128 is not copied";
    EXPECT_EQ(px(pasted, 1, 0), (std::array<std::uint8_t, 4>{9, 0, 0, 129}));
    EXPECT_EQ(pasteTo(top, Pixels(3, 1)).px.size(), 0u) << "sizes differ: nothing";

    // 100 x 50 into 80 x 80: an 80 x 40 band in the middle, the top row on top.
    const Pixels wide = touch::createImage(100, 50, "#ff0000", "");
    // The top row gets full green, so after scaling it shows as yellow and reveals which way up
    // the picture is.
    Pixels marked = wide;
    for (int x = 0; x < 100; ++x) marked.at(x, 0)[1] = 255;
    // Fitting 100 x 50 into 80 x 80 keeps the 2:1 ratio: 80 x 40 at rows 20 to 59, with
    // transparent rows above and below.
    const Pixels scaled = scaleToSize(marked, 80, 80);
    EXPECT_EQ(px(scaled, 40, 19)[3], 0);
    EXPECT_EQ(px(scaled, 40, 20), (std::array<std::uint8_t, 4>{255, 255, 0, 255})) << "the top row stands at the top";
    EXPECT_EQ(px(scaled, 40, 59), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(px(scaled, 40, 60)[3], 0);

    // A bottom: the mask with a symbol over it; an unreadable symbol leaves the mask.
    testing_support::TempDir dir;
    const std::string sym = (dir.path / "sym.png").string();
    // A one-pixel symbol picture written to a temporary file.
    writePNG(Picture(1, 1, {1, 2, 3, 255}), sym);
    const Pixels cardShape = touch::createImage(4, 4, "#ffffff", "");
    // The centre of the bottom takes the symbol's colour over the black mask.
    EXPECT_EQ(px(touch::createBottom(cardShape, "black", sym), 2, 2), (std::array<std::uint8_t, 4>{1, 2, 3, 255}));
    EXPECT_EQ(touch::createBottom(cardShape, "black", (dir.path / "none.png").string()).px, createImageMask(cardShape, "black").px);
}

TEST(TouchPictures, ARecordNeedsAFileOrAPicture) {
    // With neither a file nor a picture, makeImage throws logic_error; with a file that is
    // missing, it throws runtime_error.
    EXPECT_THROW(makeImage(), std::logic_error);
    EXPECT_THROW(makeImage("/nonexistent.png"), std::runtime_error);
    // A record built from pixels alone keeps the 5 x 7 size and has no file name.
    auto r = makeImage({}, toTexture(touch::createImage(5, 7, "#ffffff", "")));
    EXPECT_EQ(r->width(), 5);
    EXPECT_EQ(r->getHeight(), 7);
    EXPECT_FALSE(r->filename);
    // subsample(4) returns the same record, not a smaller copy.
    EXPECT_EQ(&r->subsample(4), r.get());
}

}  // namespace
}  // namespace tavro
