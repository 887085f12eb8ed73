// Mouse input on synthetic events: the three mouse modes, the drag threshold,
// cards going back, shadows and shading, the peek, presses on the bare table,
// the deferred re-layout and the sound switches.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/core/errors.h"
#include "engine/host/resampling.h"
#include "engine/stacks/openstack.h"
#include "input_testgame.h"

namespace tavro {
namespace {

using inputtest::C;
using inputtest::InputGame;
using inputtest::InputTable;
using inputtest::Keep;

// The first atom of the newest history entry; std::get throws if that atom is not a card move.
const AMoveMove& lastMove(const Game& g) {
    return std::get<AMoveMove>(g.moves.history.back().front());
}

bool has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Red Seven on row 0, black Eight on row 1, red Five on row 2 and red Eight on row 3.
void sevenAndTargets(InputTable& t) {
    // Ranks count from 0, so row 0's card is a Seven. Only row 1's Eight takes it: row 3's Eight
    // is red on red, and row 2's Five is not next above.
    t.place(t.row(0), {{HEART, 6}});
    t.place(t.row(1), {{SPADE, 7}});
    t.place(t.row(2), {{HEART, 4}});
    t.place(t.row(3), {{DIAMOND, 7}});
}

// ------------------------------------------------------------ drag-n-drop

TEST(DragAndDrop, PressLiftsMotionCarriesReleaseDrops) {
    InputTable t;
    sevenAndTargets(t);
    AbstractCard* seven = t.card({HEART, 6});
    // A press on the Seven as it lies at (10, 300).
    const Event press = t.on(seven);
    t.press(press);
    ASSERT_EQ(t.g().drag.stack, &t.row(0));
    // Lifting moves the card up and left by 7 pixels, from (10, 300) to (3, 293).
    EXPECT_EQ(t.where(seven), std::pair(3, 293)) << "lifted by the shadow offset";
    EXPECT_EQ(t.canvas().cursor(), CURSOR_DRAG);
    // The pointer moves in 5-pixel steps as a real drag would, 90 pixels in all, and the card
    // follows to x 93.
    for (int dx = 5; dx <= 90; dx += 5) t.heldMotion(t.row(0), Event{press.x + dx, press.y});
    EXPECT_EQ(t.where(seven), std::pair(93, 293)) << "the card follows the pointer";
    t.heldRelease(t.row(0), Event{press.x + 90, press.y});

    EXPECT_EQ(t.row(1).cards.back(), seven);
    EXPECT_TRUE(t.row(0).cards.empty());
    // On row 1 the Seven takes the place the row gives to its second card, (100, 320).
    EXPECT_EQ(t.where(seven), std::pair(100, 320));
    EXPECT_EQ(lastMove(t.g()).frames, -2) << "placed where dropped; only undo and redo animate";
    EXPECT_TRUE(t.g().move_frames.empty());
    // Sounds play in this order: one when the drag starts, one when the cards move.
    EXPECT_EQ(t.sounds(), (std::vector<std::string>{"startdrag", "move"}));
    EXPECT_EQ(t.g().drag.stack, nullptr);
    EXPECT_TRUE(t.g().drag.shadows.empty());
    EXPECT_EQ(t.canvas().cursor(), "");
}

// A stack whose click handler answers what the test says.
class AnsweringStack : public OpenStack {
public:
    using OpenStack::OpenStack;
    int answer = 0;
    int clickHandler(const Event*) override { return answer; }
};

TEST(DragAndDrop, ClickHandlerAnswerDecidesTheDragAndItsSound) {
    AnsweringStack* stack = nullptr;
    // The second hook adds the answering stack to the game at (500, 300).
    InputTable t({}, [&](InputGame& g) { stack = &g.add<AnsweringStack>(500, 300); });
    t.place(*stack, {{CLUB, 3}});
    struct Case {
        int answer;
        bool drags;
        bool sound;
    } const cases[] = {{1, false, false}, {0, true, true}, {-1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        stack->answer = c.answer;
        t.app.sound.played.clear();
        t.press(t.on(stack->cards.back()));
        EXPECT_EQ(t.g().drag.stack != nullptr, c.drags);
        EXPECT_EQ(has(t.sounds(), "startdrag"), c.sound);
        // Cancelling returns 0 when it is allowed and puts the card back at (500, 300) for the
        // next case.
        EXPECT_EQ(t.g()._cancelDrag(), 0);
        EXPECT_EQ(t.where(stack->cards.back()), std::pair(500, 300));
    }
}

TEST(DragAndDrop, NothingToLiftStartsNoDragAndMakesNoSound) {
    InputTable t;
    t.place(t.row(0), {{SPADE, 7}, {DIAMOND, 5}});  // black Eight under red Six: no run
    // A press on an empty row lifts nothing.
    t.press(t.at(200, 310));                          // the empty row 2
    // The Eight under a Six is not a run, so pressing it lifts nothing either.
    t.press(t.on(t.card({SPADE, 7})));
    EXPECT_EQ(t.g().drag.stack, nullptr);
    EXPECT_TRUE(t.sounds().empty());
}

TEST(DragAndDrop, BusyGameIgnoresThePress) {
    InputTable t;
    sevenAndTargets(t);
    // Any nonzero busy makes the press do nothing: no drag, and the card stays where it lies.
    t.g().busy = 1;
    t.press(t.on(t.card({HEART, 6})));
    EXPECT_EQ(t.g().drag.stack, nullptr);
    EXPECT_EQ(t.where(t.card({HEART, 6})), std::pair(10, 300));
}

TEST(DragAndDrop, ReleaseWithinTenPixelsPutsTheCardsBack) {
    // Everything around rows 0 and 1 drops onto row 1, so only the distance decides.
    InputTable t({}, [](InputGame& g) { g.setRegion({g.s.rows[1]}, {0, 250, 200, 700}); });
    struct Case {
        int dx, dy;
        bool moves;
    } const cases[] = {{9, 9, false}, {-9, 0, false}, {10, 0, true}, {0, 10, true}, {0, -10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        t.place(t.row(0), {{HEART, 6}});
        t.place(t.row(1), {{SPADE, 7}});
        t.app.sound.played.clear();
        t.dragBy(t.row(0), t.on(t.card({HEART, 6})), c.dx, c.dy);
        EXPECT_EQ(t.row(1).cards.size() == 2, c.moves);
        EXPECT_EQ(has(t.sounds(), "nomove"), !c.moves);
        if (!c.moves) {
            // A card that is put back ends where it lay before the press.
            EXPECT_EQ(t.where(t.card({HEART, 6})), std::pair(10, 300));
        }
    }
}

TEST(DragAndDrop, RefusedCardsTravelBackByDistance) {
    struct Case {
        int animations;
        int dx;
        std::vector<int> frames;
    } const cases[] = {
        {3, 200, {-1}},  // lands by row 2, more than two card widths away
        {3, 100, {4}},   // over row 1, which refuses it too, between one and two widths
        {3, 50, {}},     // nearest its own row, under one width: it jumps back
        {0, 200, {}},    // animations off: always a jump
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        // The first hook gets the table before the tests use it, so options set here are in force
        // from the start.
        InputTable t([&](InputTable& tt) { tt.app.options.animations = c.animations; });
        t.place(t.row(0), {{HEART, 6}});
        t.place(t.row(1), {{DIAMOND, 7}});  // red on red: refused
        t.place(t.row(2), {{HEART, 4}});
        t.dragBy(t.row(0), t.on(t.card({HEART, 6})), c.dx, 0);
        // move_frames records how the refused card goes home: -1 beyond two card widths (71 pixels
        // each), 4 frames between one and two widths, none under one width or with animations off.
        EXPECT_EQ(t.g().move_frames, c.frames);
        EXPECT_EQ(t.row(0).cards.size(), 1u);
        EXPECT_EQ(t.where(t.card({HEART, 6})), std::pair(10, 300));
        EXPECT_TRUE(has(t.sounds(), "nomove"));
    }
}

TEST(DragAndDrop, CompleteFoundationHidesItsShadeForTheDragAndShowsItAgain) {
    InputTable t;
    std::vector<C> clubs;
    for (int r = 0; r < 13; ++r) clubs.push_back({CLUB, r});
    Stack& f = t.foundation(0);
    t.place(f, clubs);
    // The foundation is marked filled and its shade drawn directly, so a shade item exists before
    // the drag.
    f.is_filled = true;
    f._shadeStack();
    ASSERT_TRUE(f.items.shade_item);
    const auto shown = [&] { return !t.canvas().info(*f.items.shade_item)->hidden; };
    t.press(t.on(t.card({CLUB, KING})));
    ASSERT_EQ(t.g().drag.stack, &f);
    // While the King is being dragged off the filled foundation its shade is hidden.
    EXPECT_FALSE(shown());
    // Released where it was pressed, the King stays and the shade shows again, above the card.
    t.heldRelease(f, t.on(t.card({CLUB, KING})));
    EXPECT_TRUE(shown());
    EXPECT_TRUE(t.canvas().isAbove(*f.items.shade_item, *t.card({CLUB, KING})->item));
}

// ---------------------------------------------------------------- shadows

TEST(DragShadow, StraightRunAtTheSetsStepGetsTheShadowPictures) {
    InputTable t;
    t.place(t.row(0), {{SPADE, 7}, {HEART, 6}});
    t.press(t.on(t.card({SPADE, 7})));
    const auto& shadows = t.g().drag.shadows;
    // One shadow for each card of the run, the upper card's first.
    ASSERT_EQ(shadows.size(), 2u);
    const auto* upper = t.canvas().info(*shadows[0]);
    const auto* lower = t.canvas().info(*shadows[1]);
    EXPECT_EQ(imageName(upper->image), "shadow-2");
    EXPECT_EQ(imageName(lower->image), "shadow-0");
    // Where the run lay before it was lifted, at the lower right corner of its top card.
    EXPECT_EQ(lower->coords, (std::vector<int>{81, 416}));
    EXPECT_EQ(upper->coords, (std::vector<int>{81, 320}));
    EXPECT_EQ(lower->anchor, ANCHOR_SE);
    // The lifted card is drawn over its own shadow.
    EXPECT_TRUE(t.canvas().isAbove(*t.card({HEART, 6})->item, *shadows[1]));
}

TEST(DragShadow, NoneForACompactedPileOrWithTheOptionOff) {
    {
        InputTable t;
        // A 12-pixel fan makes the pile compact, and the press then gets no shadows.
        t.row(0).CARD_YOFFSET = CardOffset::sequence({12});
        t.place(t.row(0), {{SPADE, 7}, {HEART, 6}});
        // The last two numbers give the press point inside the card, measured from its top left
        // corner.
        t.press(t.on(t.card({SPADE, 7}), 5, 3));
        ASSERT_NE(t.g().drag.stack, nullptr);
        EXPECT_TRUE(t.g().drag.shadows.empty());
    }
    {
        InputTable t([](InputTable& tt) { tt.app.options.shadow = false; });
        t.place(t.row(0), {{SPADE, 7}, {HEART, 6}});
        t.press(t.on(t.card({SPADE, 7})));
        ASSERT_NE(t.g().drag.stack, nullptr);
        EXPECT_TRUE(t.g().drag.shadows.empty());
    }
}

TEST(DragShadow, ImageLibraryDrawsOneSilhouette) {
    // Keep gives the global back its old value when the test ends.
    Keep<bool> library(USE_IMAGE_LIBRARY);
    USE_IMAGE_LIBRARY = true;
    InputTable t;
    t.place(t.row(0), {{SPADE, 7}, {HEART, 6}});
    // The Seven's place before the press; the silhouette is anchored at its lower right corner.
    const auto [x, y] = t.where(t.card({HEART, 6}));
    t.press(t.on(t.card({SPADE, 7}), 5, 3));
    ASSERT_EQ(t.g().drag.shadows.size(), 1u);
    const auto* s = t.canvas().info(*t.g().drag.shadows[0]);
    EXPECT_EQ(imageName(s->image), "shadow-library");
    // A single shadow covers both cards: one card height of 96 plus the 20-pixel fan step.
    EXPECT_EQ(s->image->height(), 96 + 20);
    EXPECT_EQ(s->coords, (std::vector<int>{x + 71, y + 96}));
}

// ------------------------------------------------------------------ shade

class CountingRow : public AC_RowStack {
public:
    using AC_RowStack::AC_RowStack;
    // Mutable because acceptsCards is const; the count shows how often the drag asks this stack.
    mutable int asked = 0;
    bool acceptsCards(const Stack* from, const CardList& cards) const override {
        ++asked;
        return AC_RowStack::acceptsCards(from, cards);
    }
};

TEST(DragShade, ShadesAcceptingStacksAndAsksEachStackOnce) {
    CountingRow* counting = nullptr;
    InputTable t({}, [&](InputGame& g) {
        // The counting row stands at x 370 and also counts as a game row.
        counting = &g.add<CountingRow>(370, 300);
        g.s.rows.push_back(counting);
    });
    t.place(t.row(0), {{HEART, 6}});
    t.place(t.row(1), {{SPADE, 7}});
    t.place(*counting, {{DIAMOND, 7}});
    const Event from = t.on(t.card({HEART, 6}));
    t.press(from);
    const auto shadeName = [&] {
        const auto& img = t.g().drag.shade_img;
        return img ? imageName(t.canvas().info(*img)->image) : std::string();
    };
    for (int dx = 5; dx <= 90; dx += 5) t.heldMotion(t.row(0), Event{from.x + dx, from.y});
    // The shade follows the previous step, so one more small move is needed to see the shade for
    // the 90-pixel point.
    t.heldMotion(t.row(0), Event{from.x + 91, from.y});  // the shade follows the previous step
    EXPECT_EQ(t.g().drag.shade_stack, &t.row(1));
    EXPECT_EQ(shadeName(), "highlight-0-1-7");
    // The shade sits on row 1 at (100, 300), under the shadows of the dragged card.
    EXPECT_EQ(t.canvas().info(*t.g().drag.shade_img)->coords, (std::vector<int>{100, 300}));
    EXPECT_TRUE(t.canvas().isAbove(*t.g().drag.shadows.front(), *t.g().drag.shade_img));

    for (int dx = 95; dx <= 180; dx += 5) t.heldMotion(t.row(0), Event{from.x + dx, from.y});
    t.heldMotion(t.row(0), Event{from.x + 181, from.y});
    EXPECT_EQ(t.g().drag.shade_stack, &t.row(2));
    // Row 2 is empty and accepts the Seven, and gets the plain "shade" picture.
    EXPECT_EQ(shadeName(), "shade") << "an empty stack shows the plain shade";

    for (int dx = 185; dx <= 365; dx += 5) t.heldMotion(t.row(0), Event{from.x + dx, from.y});
    EXPECT_EQ(t.g().drag.shade_stack, nullptr);
    EXPECT_FALSE(t.g().drag.shade_img);
    // The counting row refuses red on red and is passed over many times, yet it is asked only once
    // in the whole drag.
    EXPECT_EQ(counting->asked, 1) << "a refusing stack is asked once per drag";
}

// ---------------------------------------------------------- point-n-click

TEST(PointAndClick, FirstClickMarksSecondClickMoves) {
    InputTable t([](InputTable& tt) { tt.app.options.mouse_type = "point-n-click"; });
    sevenAndTargets(t);
    AbstractCard* seven = t.card({HEART, 6});
    const std::size_t items = t.canvas().itemCount();
    t.press(t.on(seven));
    ASSERT_EQ(t.g().drag.stack, &t.row(0));
    // In this mode the first click marks the card and lifts nothing.
    EXPECT_EQ(t.where(seven), std::pair(10, 300)) << "nothing moves";
    ASSERT_EQ(t.g().drag.shadows.size(), 1u);
    const auto* mark = t.canvas().info(*t.g().drag.shadows[0]);
    EXPECT_EQ(mark->kind, HeadlessCanvas::Kind::Rectangle) << "an outline without the image library";
    EXPECT_EQ(mark->outline, t.app.options.color("cards_1"));
    EXPECT_EQ(mark->width, 4);
    // Without the image library the mark is an outline around the card's exact bounds, 71 by 96
    // from (10, 300), in the "cards_1" colour with width 4.
    EXPECT_EQ(mark->coords, (std::vector<int>{10, 300, 81, 396}));

    t.motion(t.at(150, 310));
    EXPECT_EQ(t.where(seven), std::pair(10, 300));
    const std::string cursor = t.canvas().cursor();
    t.canvas().dispatchToGroup(*t.row(2).group, EventPattern::enter(), t.at(200, 310));
    // Entering a stack that refuses the marked card leaves the cursor as it was; entering one that
    // accepts it shows the down arrow, and leaving resets the cursor.
    EXPECT_EQ(t.canvas().cursor(), cursor) << "row 2 refuses the Seven";
    t.canvas().dispatchToGroup(*t.row(1).group, EventPattern::enter(), t.at(110, 310));
    EXPECT_EQ(t.canvas().cursor(), CURSOR_DOWN_ARROW);
    t.canvas().dispatchToGroup(*t.row(1).group, EventPattern::leave(), t.at(95, 310));
    EXPECT_EQ(t.canvas().cursor(), "");

    t.press(t.on(t.card({SPADE, 7})));
    EXPECT_EQ(t.row(1).cards.back(), seven);
    // A move made by click is animated, with frames -1, unlike the -2 of a drag release.
    EXPECT_EQ(lastMove(t.g()).frames, -1);
    EXPECT_EQ(t.g().move_frames, std::vector<int>{-1}) << "the move is animated";
    EXPECT_EQ(t.g().drag.stack, nullptr);
    // The item count is back to where it was before the first click, so the mark has been removed.
    EXPECT_EQ(t.canvas().itemCount(), items) << "the marking is gone";
}

TEST(PointAndClick, MarkingIsATintedPictureWithTheImageLibrary) {
    Keep<bool> library(USE_IMAGE_LIBRARY);
    USE_IMAGE_LIBRARY = true;
    InputTable t([](InputTable& tt) { tt.app.options.mouse_type = "point-n-click"; });
    t.place(t.row(0), {{SPADE, 7}, {HEART, 6}});
    t.press(t.on(t.card({SPADE, 7}), 5, 3));
    ASSERT_EQ(t.g().drag.shadows.size(), 1u);
    const auto* mark = t.canvas().info(*t.g().drag.shadows[0]);
    // With the image library the mark is a tinted picture covering both cards, 96 + 20 high.
    EXPECT_EQ(imageName(mark->image), "marked-composite");
    EXPECT_EQ(mark->image->height(), 96 + 20);
    const auto members = t.canvas().groupMembers(*t.row(0).group);
    // The mark is the last member of the source's group, on top of its cards.
    EXPECT_EQ(members.back(), t.canvas().idOf(*t.g().drag.shadows[0])) << "on top of the source's group";
}

TEST(PointAndClick, SecondClickOnTheSourceOrLeavingTheWindowCancels) {
    InputTable t([](InputTable& tt) { tt.app.options.mouse_type = "point-n-click"; });
    sevenAndTargets(t);
    AbstractCard* seven = t.card({HEART, 6});
    t.press(t.on(seven));
    // A second click on the source, even at another point, cancels with the "nomove" sound.
    t.press(t.on(seven, 8, 8));
    EXPECT_EQ(t.g().drag.stack, nullptr);
    EXPECT_EQ(t.row(0).cards.back(), seven);
    EXPECT_TRUE(has(t.sounds(), "nomove"));

    t.press(t.on(seven));
    ASSERT_NE(t.g().drag.stack, nullptr);
    // A leave event outside the window, at x -3, cancels the marking as well.
    t.canvas().dispatchToGroup(*t.row(0).group, EventPattern::leave(), Event{-3, 320});
    EXPECT_EQ(t.g().drag.stack, nullptr);
    EXPECT_TRUE(t.g().drag.shadows.empty());
    EXPECT_EQ(t.row(0).cards.back(), seven);
}

// ----------------------------------------------------------- sticky mouse

TEST(StickyMouse, CardsFollowWithoutAHeldButtonAndDropOnTheSecondClick) {
    InputTable t([](InputTable& tt) { tt.app.options.mouse_type = "sticky-mouse"; });
    sevenAndTargets(t);
    AbstractCard* seven = t.card({HEART, 6});
    const Event from = t.on(seven);
    t.press(from);
    t.release(from);
    // In sticky mode a release does not end the drag; the card stays lifted.
    ASSERT_EQ(t.g().drag.stack, &t.row(0)) << "releasing the button drops nothing";
    EXPECT_EQ(t.where(seven), std::pair(3, 293));
    for (int dx = 5; dx <= 90; dx += 5) t.motion(Event{from.x + dx, from.y});
    // The card follows pointer motion with no button held, 90 pixels to x 93.
    EXPECT_EQ(t.where(seven), std::pair(93, 293));
    // The second press drops the card as a drag release would, placed without animation (frames
    // -2).
    t.press(Event{from.x + 90, from.y});
    EXPECT_EQ(t.row(1).cards.back(), seven);
    EXPECT_EQ(lastMove(t.g()).frames, -2);
    EXPECT_EQ(t.g().drag.stack, nullptr);
}

TEST(StickyMouse, PressNearTheEdgesKeepsThePointerAtTheLiftedCardsCorner) {
    InputTable t([](InputTable& tt) { tt.app.options.mouse_type = "sticky-mouse"; });
    sevenAndTargets(t);
    AbstractCard* seven = t.card({HEART, 6});
    // Near the edges the card is lifted so the pointer stays at its lower right corner: pointer
    // (78, 393) puts the card at (7, 297), whereas the usual 7-pixel lift to (3, 293) would leave
    // the pointer outside it.
    t.press(t.on(seven, 68, 93));  // 3 pixels from the right and lower edges
    EXPECT_EQ(t.where(seven), std::pair(10 + 68 - 71, 300 + 93 - 96));
    t.g()._cancelDrag();
    // Far enough from both edges the usual lift applies.
    t.press(t.on(seven, 60, 40));  // farther than the shadow offset from both edges
    EXPECT_EQ(t.where(seven), std::pair(3, 293));
}

// The press near the card's edge leaves the pointer just outside the lifted
// card, so it stops following, and the next click lands on another stack.
TEST(StickyMouse, SecondClickOnAnotherStackDropsThereAsAClickWould) {
    struct Case {
        int target;
        bool moves;
    } const cases[] = {{1, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        InputTable t([](InputTable& tt) { tt.app.options.mouse_type = "sticky-mouse"; });
        sevenAndTargets(t);
        AbstractCard* seven = t.card({HEART, 6});
        // Pressed 2 pixels from the right edge, which leaves the pointer at the lifted card's
        // border.
        t.press(t.on(seven, 69, 40));
        t.motion(t.at(84, 340));  // off the lifted card: it stays
        const auto lifted = t.where(seven);
        Stack& target = t.row(c.target);
        t.press(t.on(target.cards.back(), 20, 20));
        EXPECT_EQ(t.g().drag.stack, nullptr);
        if (c.moves) {
            EXPECT_EQ(target.cards.back(), seven);
            EXPECT_TRUE(t.row(0).cards.empty());
        } else {
            // A refused card returns home, away from where it hung, with the "nomove" sound.
            EXPECT_NE(lifted, t.where(seven));
            EXPECT_EQ(t.row(0).cards.back(), seven);
            EXPECT_EQ(t.where(seven), std::pair(10, 300));
            EXPECT_TRUE(has(t.sounds(), "nomove"));
        }
    }
}

// --------------------------------------------------------------- bindings

TEST(MouseButtons, PatternsFollowTheConfiguredButtons) {
    InputTable t([](InputTable& tt) {
        tt.app.options.mouse_button1 = 3;
        tt.app.options.mouse_button3 = 1;
        tt.app.options.mouse_undo = true;
        tt.app.options.quickplay = false;
    });
    sevenAndTargets(t);
    // _calcMouseBind replaces the placeholder with the configured button number.
    EXPECT_EQ(t.row(0)._calcMouseBind("<Double-{mouse_button1}>"), "<Double-3>");
    t.canvas().dispatch(EventPattern::press(1), t.on(t.card({HEART, 6})));
    // Buttons 1 and 3 are swapped, so a press of physical button 1 starts no drag and button 3
    // does.
    EXPECT_EQ(t.g().drag.stack, nullptr) << "button 1 is the player's third button now";
    t.canvas().dispatch(EventPattern::press(3), t.on(t.card({HEART, 6})));
    EXPECT_EQ(t.g().drag.stack, &t.row(0));
    t.g()._cancelDrag();
    t.canvas().dispatch(EventPattern::press(3), t.at(650, 650));
    t.canvas().dispatch(EventPattern::press(1), t.at(650, 650));
    // On the bare table the swapped buttons give undo for physical 3 and redo for physical 1.
    EXPECT_EQ(t.app.menus.commands, (std::vector<std::string>{"mUndo", "mRedo"}));
}

// -------------------------------------------------------------------- peek

TEST(Peek, ShowsACoveredCardForAMomentAndPutsItBack) {
    InputTable t;
    t.place(t.row(0), {{SPADE, 7}, {HEART, 6}, {CLUB, 5}});
    AbstractCard* covered = t.card({SPADE, 7});
    // The middle button and Control with button 3 both peek.
    for (const EventPattern sequence : {EventPattern::press(2), EventPattern::press(3, MOD_CONTROL)}) {
        SCOPED_TRACE(sequence.modifiers ? "Control-3" : "2");
        t.app.root.sleeps.clear();
        t.canvas().dispatch(sequence, t.on(covered, 5, 5));
        // The peek waits one second and then puts the card back under the Six but above the row's
        // bottom image.
        EXPECT_EQ(t.app.root.sleeps, std::vector<double>{1.0});
        EXPECT_TRUE(t.canvas().isAbove(*t.card({HEART, 6})->item, *covered->item));
        EXPECT_TRUE(t.canvas().isAbove(*covered->item, *t.row(0).images.bottom));
    }
    t.app.root.sleeps.clear();
    t.canvas().dispatch(EventPattern::press(2), t.on(t.card({CLUB, 5})));
    // Pressing the top card does not peek; there is no wait, and face-up peeks leave the counter
    // at 0.
    EXPECT_TRUE(t.app.root.sleeps.empty()) << "the top card shows already";
    EXPECT_EQ(t.g().stats.peeks, 0);
}

TEST(Peek, FaceDownCardsOnlyWithTheOptionAndCounted) {
    InputTable t;
    t.place(t.row(0), {{SPADE, 7, false}, {HEART, 6}});
    AbstractCard* down = t.card({SPADE, 7});
    // Without peek_facedown a face-down card is not shown.
    t.canvas().dispatch(EventPattern::press(2), t.on(down, 5, 3));
    EXPECT_TRUE(t.app.root.sleeps.empty());
    t.app.options.peek_facedown = true;
    t.canvas().dispatch(EventPattern::press(2), t.on(down, 5, 3));
    EXPECT_EQ(t.app.root.sleeps.size(), 1u);
    EXPECT_EQ(t.g().stats.peeks, 1);
    // The face-down peek is counted and the card stays face down afterwards.
    EXPECT_EQ(down->face_up, 0);
    EXPECT_TRUE(t.canvas().isAbove(*t.card({HEART, 6})->item, *down->item));
}

// ---------------------------------------------------------- the bare table

TEST(TableClicks, ButtonsUndoDropAndRedoOnlyWithMouseUndo) {
    InputTable t;
    const Event bare = t.at(650, 650);
    t.canvas().dispatch(EventPattern::press(1), bare);
    // With mouse_undo off a press on the bare table does nothing.
    EXPECT_TRUE(t.app.menus.commands.empty()) << "off by default";
    t.app.options.mouse_undo = true;
    t.canvas().dispatch(EventPattern::press(1), bare);
    t.canvas().dispatch(EventPattern::press(2), bare);
    t.canvas().dispatch(EventPattern::press(3), bare);
    // Buttons 1, 2 and 3 on the bare table give undo, drop and redo.
    EXPECT_EQ(t.app.menus.commands, (std::vector<std::string>{"mUndo", "mDrop", "mRedo"}));
}

TEST(TableClicks, StackPressesPausesAndDragsComeFirst) {
    InputTable t([](InputTable& tt) {
        tt.app.options.mouse_undo = true;
        tt.app.options.mouse_type = "point-n-click";
    });
    sevenAndTargets(t);
    t.press(t.on(t.card({HEART, 6})));
    EXPECT_TRUE(t.app.menus.commands.empty()) << "a stack took the press";
    EXPECT_FALSE(t.g().event_handled);
    // While a point-n-click mark is on, a press on the bare table cancels it and runs no command.
    t.canvas().dispatch(EventPattern::press(1), t.at(650, 650));
    EXPECT_EQ(t.g().drag.stack, nullptr) << "a press on the bare table cancels the drag";
    EXPECT_TRUE(t.app.menus.commands.empty());
    t.g().pause = true;
    t.canvas().dispatch(EventPattern::press(3), t.at(650, 650));
    // When paused, a press on the bare table gives only mPause.
    EXPECT_EQ(t.app.menus.commands, std::vector<std::string>{"mPause"});
}

TEST(TableClicks, GuardsOfTheCommands) {
    InputTable t;
    sevenAndTargets(t);
    AbstractCard* seven = t.card({HEART, 6});
    t.press(t.on(seven));
    t.g().busy = 1;
    // While busy, cancel and finish both return 1 and the drag stays in place.
    EXPECT_EQ(t.g()._cancelDrag(), 1);
    EXPECT_EQ(t.g()._finishDrag(), 1);
    EXPECT_NE(t.g().drag.stack, nullptr);
    t.g().busy = 0;
    EXPECT_EQ(t.g()._cancelDrag(), 0);
    EXPECT_EQ(t.g().drag.stack, nullptr);
    EXPECT_EQ(t.where(seven), std::pair(10, 300));

    // Finishing without an event skips the distance test: the card drops where it lies.
    const Event from = t.on(seven);
    t.press(from);
    for (int dx = 5; dx <= 90; dx += 5) t.heldMotion(t.row(0), Event{from.x + dx, from.y});
    // With no event the 10-pixel test is skipped, and the card drops onto row 1, where it lies
    // after 90 pixels of motion.
    EXPECT_EQ(t.g()._finishDrag(), 0);
    EXPECT_EQ(t.row(1).cards.back(), seven);
}

// ---------------------------------------------------------------- window

TEST(Window, BurstOfSizeChangesLaysOutOnce) {
    InputTable t;
    for (int i = 0; i < 5; ++i) {
        // Five size changes 20 ms apart; the last one is at 0.08 s.
        t.canvas().resizeWindow(800 + 10 * i, 700);
        t.app.advance(0.02);
    }
    EXPECT_EQ(t.g().relayouts, 0);
    t.app.advance(0.249 - 0.02);
    // At 0.329 s, 0.249 s after the last change, nothing has been laid out yet: each change
    // restarts the delay.
    EXPECT_EQ(t.g().relayouts, 0);
    t.app.advance(0.002);
    // At 0.331 s the delay is over and the table is laid out once; no more layouts follow.
    EXPECT_EQ(t.g().relayouts, 1);
    t.app.advance(1);
    EXPECT_EQ(t.g().relayouts, 1);
}

// The table follows the window (a 700 by 700 layout, 720 by 720 with the
// canvas margins, its first row laid out at 10, 300).
TEST(Window, ScalesAndCentresTheTableToTheWindow) {
    Keep<bool> library(USE_IMAGE_LIBRARY);
    USE_IMAGE_LIBRARY = true;
    struct Case {
        const char* what;
        int width, height;  // of the window
        bool auto_scale, preserve_aspect_ratio, center_layout;
        double xf, yf;
        std::pair<double, double> offset;
        std::pair<int, int> row;
        double scale = 1.0;   // the hand-set card size
        int text_column = 0;  // pixels of texts beside the board, not scaled
    };
    // Examples: 1080 over the 720 layout gives 1.5 and row 0 at (15, 450); at 1440 by 720 with the
    // aspect kept the factor is 1 and the 720 spare pixels split into a 360 offset, putting row 0
    // at (370, 300); a hand-set size in a 1000 by 900 window centres with (140, 90).
    const Case cases[] = {
        {"1.5 times the layout", 1080, 1080, true, true, true, 1.5, 1.5, {0, 0}, {15, 450}},
        {"twice as wide as high", 1440, 720, true, true, true, 1, 1, {360, 0}, {370, 300}},
        {"aspect ratio not kept", 1440, 720, true, false, true, 2, 1, {0, 0}, {20, 300}},
        {"hand-set size, larger window", 1000, 900, false, true, true, 1, 1, {140, 90}, {150, 390}},
        {"hand-set size, smaller window", 500, 600, false, true, true, 1, 1, {0, 0}, {10, 300}},
        {"not centred", 1440, 720, true, true, false, 1, 1, {0, 0}, {10, 300}},
        {"cards made smaller by hand, window wider than them", 600, 600, false, true, true, 0.5, 0.5, {240, 240},
         {125, 270}, 0.5},
        {"a text column keeps its pixels", 420, 560, true, true, true, 0.5, 0.5, {0, 200}, {5, 250}, 1.0, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputTable t([&](InputTable& tt) {
            Options& o = tt.app.options;
            o.auto_scale = c.auto_scale;
            o.preserve_aspect_ratio = c.preserve_aspect_ratio;
            o.center_layout = c.center_layout;
            o.scale_x = o.scale_y = c.scale;
        });
        t.g().text_column = c.text_column;
        t.canvas().resizeWindow(c.width, c.height);
        const Game::ScaleFactors f = t.g().resizeImages();
        EXPECT_DOUBLE_EQ(f.xf, c.xf);
        EXPECT_DOUBLE_EQ(f.yf, c.yf);
        EXPECT_EQ(t.g().center_offset, c.offset);
        // resizeGame lays the stacks out again with the new factors and offset.
        t.g().resizeGame(false);
        EXPECT_EQ(std::pair(t.row(0).x, t.row(0).y), c.row);
        // Card images scale on the x factor: 71 pixels times xf.
        EXPECT_EQ(t.app.card_images.getSize().width, static_cast<int>(71 * c.xf)) << "the cards scale with the table";
    }
}

// A new table takes the table size of the game before; at the first start,
// with none remembered, its own.
TEST(Window, NewTableTakesTheRememberedSizeOrItsOwn) {
    Keep<bool> library(USE_IMAGE_LIBRARY);
    USE_IMAGE_LIBRARY = true;
    InputTable first;
    // The first table has no remembered size and takes its own 720 by 720.
    EXPECT_EQ(first.canvas().backend().configuredSize(), (Size{720, 720}));
    InputTable later([](InputTable& tt) { tt.app.options.game_geometry = {900, 640}; });
    // A remembered game geometry is used as the new table's size.
    EXPECT_EQ(later.canvas().backend().configuredSize(), (Size{900, 640}));
}

TEST(Window, NoRelayoutWithoutScalingOptions) {
    InputTable t([](InputTable& tt) {
        tt.app.options.auto_scale = false;
        tt.app.options.center_layout = false;
    });
    t.canvas().resizeWindow(900, 900);
    t.app.advance(1);
    // With both auto_scale and center_layout off a resize never lays the table out again.
    EXPECT_EQ(t.g().relayouts, 0);
}

TEST(Window, HandlersOfAFreedGameStayQuiet) {
    InputTable t;
    t.canvas().resizeWindow(900, 900);
    t.game.reset();
    t.canvas().resizeWindow(950, 900);
    t.canvas().dispatch(EventPattern::press(1), t.at(650, 650));
    // advance returns 0: nothing ran after the game was freed.
    EXPECT_EQ(t.app.advance(1), 0u) << "the pending re-layout died with the game";
}

TEST(Window, IconifyingPausesOnce) {
    InputTable t;
    t.canvas().setMapped(false);
    // Hiding the window sends mPause.
    EXPECT_EQ(t.app.menus.commands, std::vector<std::string>{"mPause"});
    t.canvas().setMapped(true);
    t.g().pause = true;
    t.canvas().setMapped(false);
    // Already paused, hiding again sends nothing more.
    EXPECT_EQ(t.app.menus.commands.size(), 1u);
}

TEST(Window, StatusBarHelpOnEnterAndLeave) {
    InputTable t;
    t.place(t.row(0), {{HEART, 6}});
    t.canvas().dispatchToGroup(*t.row(0).group, EventPattern::enter(), t.at(20, 310));
    // Entering the row does not show the help at once; it appears at the next idle run.
    EXPECT_NE(t.app.status.fields["help"], t.row(0).getHelp()) << "shown at the next idle moment";
    t.app.loop.runIdle();
    EXPECT_EQ(t.app.status.fields["help"], t.row(0).getHelp());
    // The info field shows the row's card count from getNumCards.
    EXPECT_EQ(t.app.status.fields["info"], t.row(0).getNumCards());
    t.canvas().dispatchToGroup(*t.row(0).group, EventPattern::leave(), t.at(5, 310));
    t.app.loop.runIdle();
    EXPECT_EQ(t.app.status.fields["help"], "");
    // Leaving clears both fields, again at the idle run.
    EXPECT_EQ(t.app.status.fields["info"], "");
}

// ----------------------------------------------------------------- sounds

TEST(Sounds, SwitchesGovernTheSamples) {
    struct Case {
        const char* name;
        const char* off;  // the switch turned off, or null
        bool plays;
    } const cases[] = {
        {"deal04", nullptr, true},
        {"deal04", "deal", false},
        {"whoosh", "extra", false},
        {"whoosh", "move", true},
        {"gamewon", nullptr, false},  // off by default
        {"move", "move", false},
        // "dealwaste" has a switch of its own, which wins over "deal"
        {"dealwaste", "dealwaste", false},
        {"dealwaste", "deal", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + (c.off ? c.off : "-"));
        InputTable t;
        if (c.off) t.app.options.sound_samples[c.off] = false;
        // playSample returns nonzero only when the sample was played.
        EXPECT_EQ(t.g().playSample(c.name, 5) != 0, c.plays);
        EXPECT_EQ(has(t.sounds(), c.name), c.plays);
    }
}

TEST(Sounds, DealSampleSuitsTheAnimationSpeed) {
    struct Case {
        int animations;
        const char* name;
    } const cases[] = {{1, "deal01"}, {3, "deal01"}, {10, "deal01"}, {4, "deal04"}, {5, "deal08"}, {0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animations);
        InputTable t;
        t.app.options.animations = c.animations;
        t.g().startDealSample();
        if (!c.name) {
            EXPECT_TRUE(t.app.sound.played.empty());
            continue;
        }
        ASSERT_EQ(t.app.sound.played.size(), 1u);
        EXPECT_EQ(t.app.sound.played[0], (RecordingAudioClient::Play{c.name, 100, 999999, -1}));
    }
    InputTable t;
    t.app.options.sound = false;
    t.g().startDealSample();
    // With sound off no deal sample plays.
    EXPECT_TRUE(t.app.sound.played.empty());
    t.g().stopSamplesLoop();
    // The loop stop is still passed to the audio client with sound off.
    EXPECT_EQ(t.app.sound.loop_stops, 1);
}

}  // namespace
}  // namespace tavro
