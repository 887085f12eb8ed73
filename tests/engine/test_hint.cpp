// The hint engines on small positions: the score bands and their order, the
// filters, forced moves, the levels, and the game's hint command with its
// cycling list and arrow.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/hint/hint.h"
#include "hint_testgame.h"

namespace tavro {
namespace test_hint {
namespace {

using hinttest::brief;
using hinttest::C;
using hinttest::H;
using hinttest::HintTable;
using hinttest::Shape;

// Card shorthands: suit and rank from the Ace (0) to the King (12).
constexpr int c = CLUB, s = SPADE, h = HEART, d = DIAMOND;
// The third field false makes the card face down; every other shorthand card is face up.
C down(int suit, int rank) { return {suit, rank, false}; }

// Every other field of the Shape keeps its default.
Shape rowsOf(int n, int reserves = 0) {
    Shape shape;
    shape.rows = n;
    shape.reserves = reserves;
    return shape;
}

// Only the row kind changes; the row count stays at the Shape default.
Shape yukonRows() {
    Shape shape;
    shape.row = stackKind<Yukon_AC_RowStack>();
    return shape;
}

// Rows that move one card at a time; the "emptying a row" and cautious-filter cases depend on it.
Shape singleMoveRows(int n) {
    Shape shape = rowsOf(n);
    shape.row_args = {.max_move = 1};
    return shape;
}

class LowFlipHint : public DefaultHint {
public:
    // Lowering the flip score makes the level-2 engine list every flip and the talon deal, not
    // only the first flip as the default engine does.
    LowFlipHint(Game& g, int level) : DefaultHint(g, level) { SCORE_FLIP = 50000; }
};

struct BandCase {
    const char* name;
    Shape shape;
    HintFactory engine;
    int level;
    // Lays out the position and gives the expected hints, best first.
    std::function<std::vector<H>(HintTable&)> position;
};

// Each case lays out its cards first and only then is the engine built, so the lambdas place cards
// and return the hints expected, best first.
std::vector<BandCase> bandCases() {
    const HintFactory def = hintKind<DefaultHint>();
    const HintFactory cautious = hintKind<CautiousDefaultHint>();
    return {
        {"the first drop of 90000 or more ends the drops", rowsOf(2), def, 1,
         [](HintTable& t) {
             // upTo(s, 1) fills the spade foundation through rank 1. The rank-2 spade on row 0
             // then drops there, and the club Ace on row 1 could drop as well, but the first drop
             // scoring 90000 or more ends the search, so one hint remains.
             t.place(t.found(s), HintTable::upTo(s, 1));
             t.place(t.row(0), {{s, 2}});
             t.place(t.row(1), {{h, 8}, {c, 0}});
             return std::vector<H>{{91011, 1, &t.row(0), &t.found(s)}};
         }},
        {"level 0 flattens to bands and keeps the order found", rowsOf(2), def, 0,
         [](HintTable& t) {
             t.place(t.found(s), HintTable::upTo(s, 1));
             t.place(t.row(0), {{s, 2}});
             t.place(t.row(1), {{h, 8}, {c, 0}});
             // Level 0 keeps both drops, each cut to 90000, in the order they were found: row 0
             // before row 1.
             return std::vector<H>{{90000, 1, &t.row(0), &t.found(s)}, {90000, 1, &t.row(1), &t.found(c)}};
         }},
        {"a move into an empty row ranks above an ordinary drop", rowsOf(2), def, 1,
         [](HintTable& t) {
             t.place(t.found(s), HintTable::upTo(s, 1));
             t.place(t.row(0), {{h, 8}, {s, 2}});
             // Row 1 is empty, and moving the top card there is listed above its drop onto the
             // foundation.
             return std::vector<H>{{60105, 1, &t.row(0), &t.row(1)}, {50011, 1, &t.row(0), &t.found(s)}};
         }},
        {"from the waste: every empty row, then the talon-stack drop", rowsOf(2), def, 1,
         [](HintTable& t) {
             t.place(t.found(s), HintTable::upTo(s, 1));
             t.place(t.waste(), {{s, 2}});
             // Each empty row gets its own hint from the waste, in row order, ahead of the
             // foundation drop.
             return std::vector<H>{{30103, 1, &t.waste(), &t.row(0)},
                                   {30103, 1, &t.waste(), &t.row(1)},
                                   {25011, 1, &t.waste(), &t.found(s)}};
         }},
        {"a pile onto a row, uncovering a face-down card", rowsOf(2), def, 1,
         [](HintTable& t) {
             t.place(t.row(0), {down(c, 8), {h, 7}, {s, 6}});
             t.place(t.row(1), {{s, 8}});
             // The rank-7 heart and rank-6 spade go together onto the rank-8 spade, which leaves
             // the face-down club on top of row 0.
             return std::vector<H>{{81604, 2, &t.row(0), &t.row(1)}};
         }},
        {"the cautious engine prefers high cards", rowsOf(2), cautious, 1,
         [](HintTable& t) {
             t.place(t.row(0), {down(c, 8), {h, 7}, {s, 6}});
             t.place(t.row(1), {{s, 8}});
             // Same position as before; only the score differs under the cautious engine.
             return std::vector<H>{{81607, 2, &t.row(0), &t.row(1)}};
         }},
        {"emptying a row, and freeing a card another row takes", singleMoveRows(3), def, 1,
         [](HintTable& t) {
             t.place(t.row(0), {{h, 9}, {s, 8}});
             t.place(t.row(1), {{d, 9}});
             t.place(t.row(2), {{c, 10}});
             // With one card per move, row 1's rank-9 diamond onto the rank-10 club empties row 1
             // and ranks first; row 0's top card onto that same diamond comes second and is
             // coloured blue.
             return std::vector<H>{{89110, 1, &t.row(1), &t.row(2)}, {82104, 1, &t.row(0), &t.row(1), "blue"}};
         }},
        {"the cautious filter drops a move the source takes back", singleMoveRows(2), cautious, 1,
         [](HintTable& t) {
             t.place(t.row(0), {{h, 9}, {s, 8}});
             t.place(t.row(1), {{d, 9}});
             // The only move leaves row 0's rank-9 heart on top, which could take the moved card
             // back, so the cautious filter lists nothing.
             return std::vector<H>{};
         }},
        {"one empty row per pile, never a whole stack", rowsOf(4), def, 1,
         [](HintTable& t) {
             t.place(t.row(0), {{h, 8}, {c, 12}, {h, 11}});
             t.place(t.row(2), {{d, 12}, {s, 11}});
             // The club-King pile on row 0 goes to the first empty row only, not to row 3 as well;
             // row 2 is a whole stack and gets no hint.
             return std::vector<H>{{60105, 2, &t.row(0), &t.row(1)}};
         }},
        {"uncovering a card for a foundation, with its drop forced", rowsOf(2), def, 1,
         [](HintTable& t) {
             t.place(t.found(s), HintTable::upTo(s, 3));
             t.place(t.row(0), {{s, 4}, {h, 3}, {c, 2}});
             t.place(t.row(1), {{c, 4}});
             // Moving the two top cards onto the rank-4 club leaves the rank-4 spade, which fits
             // the spade foundation; the hint is red and carries that drop as its forced move.
             return std::vector<H>{{41011, 2, &t.row(0), &t.row(1), "red"}};
         }},
        {"level 0 never looks inside piles or at the foundations", rowsOf(2), def, 0,
         [](HintTable& t) {
             t.place(t.found(s), HintTable::upTo(s, 3));
             t.place(t.row(0), {{s, 4}, {h, 3}, {c, 2}});
             t.place(t.row(1), {{c, 4}});
             return std::vector<H>{};
         }},
        {"a card back from a foundation so that a pile follows", rowsOf(2), def, 1,
         [](HintTable& t) {
             t.place(t.found(c), HintTable::upTo(c, 4));
             t.place(t.row(0), {{h, 5}});
             t.place(t.row(1), {down(s, 12), {d, 3}, {s, 2}});
             // The rank-4 club comes back onto the rank-5 heart so that the diamond-and-spade pair
             // of row 1 can follow onto it.
             return std::vector<H>{{20004, 1, &t.found(c), &t.row(0), "blue"}};
         }},
        {"a top card parked in a reserve", rowsOf(1, 1), def, 1,
         [](HintTable& t) {
             t.place(t.row(0), {{h, 8}, {s, 2}});
             // With nothing else to do, the top card goes to the empty reserve.
             return std::vector<H>{{10105, 1, &t.row(0), &t.reserve(0)}};
         }},
        {"level 0 parks cards even when other hints exist", rowsOf(1, 1), def, 0,
         [](HintTable& t) {
             t.place(t.row(0), {{h, 8}, {s, 2}});
             t.place(t.waste(), {{c, 0}});
             // At level 0 the reserve move is listed after the drop rather than dropped from the
             // list.
             return std::vector<H>{{90000, 1, &t.waste(), &t.found(c)}, {10000, 1, &t.row(0), &t.reserve(0)}};
         }},
        {"the demo turns the first face-down card and nothing else", rowsOf(2), def, 2,
         [](HintTable& t) {
             t.place(t.row(0), {{h, 8}, down(s, 2)});
             t.place(t.row(1), {{d, 8}, down(c, 2)});
             t.place(t.talon(), {down(s, 12)});
             // At level 2 the first face-down top card is turned: a hint from row 0 to itself. Row
             // 1's flip and the talon deal are not listed.
             return std::vector<H>{{100000, 1, &t.row(0), &t.row(0)}};
         }},
        {"with a low flip score every flip is listed", rowsOf(2), hintKind<LowFlipHint>(), 2,
         [](HintTable& t) {
             t.place(t.row(0), {{h, 8}, down(s, 2)});
             t.place(t.row(1), {{d, 8}, down(c, 2)});
             t.place(t.talon(), {down(s, 12)});
             return std::vector<H>{{50000, 1, &t.row(0), &t.row(0)},
                                   {50000, 1, &t.row(1), &t.row(1)},
                                   {0, 0, &t.talon(), nullptr}};
         }},
        {"with nothing to deal the waste goes to a free reserve", rowsOf(1, 2), def, 2,
         [](HintTable& t) {
             t.place(t.row(0), {{h, 12}});
             t.place(t.reserve(0), {{h, 1}});
             t.place(t.waste(), {{s, 2}});
             // The talon is empty and reserve 0 is taken, so the waste card goes to reserve 1 with
             // score 0.
             return std::vector<H>{{0, 1, &t.waste(), &t.reserve(1)}};
         }},
        {"a Yukon engine moves a tail of the pile", yukonRows(), hintKind<YukonType_Hint>(), 1,
         [](HintTable& t) {
             t.place(t.row(0), {down(s, 8), {h, 7}, {c, 1}, {d, 5}});
             t.place(t.row(1), {{s, 6}});
             // The Yukon engine moves the top card alone out of the face-up run.
             return std::vector<H>{{80106, 1, &t.row(0), &t.row(1)}};
         }},
        {"the plain engine moves only the whole pile", yukonRows(), hintKind<CautiousDefaultHint>(), 1,
         [](HintTable& t) {
             t.place(t.row(0), {down(s, 8), {h, 7}, {c, 1}, {d, 5}});
             t.place(t.row(1), {{s, 6}});
             // The other engine only tries the whole face-up pile, which the target refuses, so
             // nothing is listed.
             return std::vector<H>{};
         }},
        {"Yukon scores", yukonRows(), hintKind<YukonType_Hint>(), 1,
         [](HintTable& t) {
             t.place(t.row(0), {down(d, 12), {s, 4}, {h, 3}});
             t.place(t.row(1), {{c, 2}, {h, 5}});
             return std::vector<H>{{89103, 2, &t.row(1), &t.row(0)}, {81604, 2, &t.row(0), &t.row(1)}};
         }},
        {"Yukon: a move whose cards could take the target's back earns less", yukonRows(), hintKind<Yukon_Hint>(), 1,
         [](HintTable& t) {
             t.place(t.row(0), {down(d, 12), {s, 4}, {h, 3}});
             t.place(t.row(1), {{c, 2}, {h, 5}});
             // The same two moves as in the case above, scored lower and listed in the other order
             // by Yukon_Hint.
             return std::vector<H>{{89004, 2, &t.row(0), &t.row(1)}, {80003, 2, &t.row(1), &t.row(0)}};
         }},
        {"an engine without steps finds nothing", rowsOf(2), hintKind<AbstractHint>(), 1,
         [](HintTable& t) {
             t.place(t.found(s), HintTable::upTo(s, 1));
             t.place(t.row(0), {{s, 2}});
             // AbstractHint has no search steps, so even the obvious drop is missing.
             return std::vector<H>{};
         }},
    };
}

TEST(HintBands, ScoresAndOrderOnSmallPositions) {
    // SCOPED_TRACE names the case in any failure inside the loop.
    for (const BandCase& bc : bandCases()) {
        SCOPED_TRACE(bc.name);
        HintTable t(bc.shape);
        const std::vector<H> expected = bc.position(t);
        const std::unique_ptr<HintInterface> engine = bc.engine(t.g(), bc.level);
        const std::shared_ptr<HintList> found = engine->getHints();
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(brief(*found), expected);
        for (size_t i = 1; i < found->size(); ++i) {
            const Hint& a = (*found)[i - 1];
            const Hint& b = (*found)[i];
            // Hints come sorted by score, highest first; on equal scores a higher pos comes first.
            EXPECT_TRUE(a.score > b.score || (a.score == b.score && a.pos > b.pos));
        }
        // Clones only lend cards for a moment: the table is left as it was.
        std::size_t n = 0;
        // Adding up the cards on every stack and comparing with the game's card count shows that
        // every card lent to a clone went back.
        for (const Stack* st : t.g().allstacks) n += st->cards.size();
        EXPECT_EQ(n, t.g().cards.size());
    }
}

TEST(HintForcedMoves, TakenHintYieldsItsForcedMoveAlone) {
    HintTable t(rowsOf(2));
    t.place(t.found(s), HintTable::upTo(s, 3));
    t.place(t.row(0), {{s, 4}, {h, 3}, {c, 2}});
    t.place(t.row(1), {{c, 4}});
    DefaultHint engine(t.g(), 1);
    const auto first = engine.getHints();
    ASSERT_EQ(first->size(), 1u);
    const Hint& uncover = first->front();
    ASSERT_NE(uncover.forced_move, nullptr);
    // The forced move drops the uncovered spade onto the foundation, with score 999999 and colour
    // blue.
    EXPECT_EQ((H{999999, 1, &t.row(0), &t.found(s), "blue"}), brief({*uncover.forced_move}).front());
    EXPECT_EQ(uncover.forced_move->pos, 0);

    // Whatever the position offers, the forced move comes alone; at level 2 too.
    t.place(t.row(1), {down(d, 9)});
    for (int level : {1, 2}) {
        DefaultHint again(t.g(), level);
        // Passing the taken hint makes getHints return the forced move by itself.
        const auto next = again.getHints(&uncover);
        ASSERT_EQ(next->size(), 1u);
        EXPECT_EQ(next->front(), *uncover.forced_move);
    }
}

TEST(HintEngine, ClonesAnswerAsTheirStackWouldAndLeaveItAlone) {
    HintTable t(singleMoveRows(2));
    t.place(t.row(0), {{h, 9}, {s, 8}});
    t.place(t.row(1), {{d, 9}});
    DefaultHint engine(t.g(), 0);
    // The clone keeps row 0's id and cap but holds only the rank-9 heart, so it accepts the rank-8
    // spade that the real row, topped by that same spade, refuses.
    Stack& clone = engine.ClonedStack(t.row(0), {t.card({h, 9})});
    EXPECT_EQ(clone.id, t.row(0).id);
    EXPECT_EQ(clone.cap, t.row(0).cap);
    EXPECT_TRUE(clone.acceptsCards(&t.row(1), {t.card({s, 8})}));
    EXPECT_FALSE(t.row(0).acceptsCards(&t.row(1), {t.card({s, 8})}));
    EXPECT_EQ(clone.getPile(), CardList{t.card({h, 9})});
    // The real row keeps both of its cards while the clone exists.
    EXPECT_EQ(t.row(0).cards.size(), 2u);
    engine.reset();
}

TEST(HintEngine, AddHintRules) {
    HintTable t(rowsOf(1));
    struct Probe : DefaultHint {
        using DefaultHint::DefaultHint;
    };
    Probe level0(t.g(), 0);
    // The three calls show the rules: a negative score is not kept; at level 0 scores are cut to
    // multiples of 10000, so 19999.9 becomes 10000 and 9999 becomes 0; and without a colour the
    // text is black.
    level0.addHint(-1, 1, t.row(0), &t.row(0));
    level0.addHint(19999.9, 1, t.row(0), &t.row(0));
    level0.addHint(9999, 1, t.row(0), &t.row(0), "red");
    ASSERT_EQ(level0.hints.size(), 2u);
    EXPECT_EQ(level0.hints[0].score, 10000);
    EXPECT_EQ(level0.hints[0].text_color, "black");
    EXPECT_EQ(level0.hints[1].score, 0);
    EXPECT_EQ(level0.hints[1].pos, -1);
    EXPECT_EQ(level0.hints[1].text_color, "red");
    Probe level1(t.g(), 1);
    // At level 1 the fraction is simply cut off: 12345.9 becomes 12345.
    level1.addHint(12345.9, 1, t.row(0), &t.row(0));
    EXPECT_EQ(level1.hints.at(0).score, 12345);
    // Foundations are never a source of drops.
    EXPECT_THROW(level1._canDropAllCards(t.found(c), t.g().s.foundations, {}), ProgrammingError);
}

// ----------------------------------------------------------- hint command

TEST(HintCommand, CyclesThroughTheListUntilAMove) {
    HintTable t(rowsOf(2));
    t.place(t.found(s), HintTable::upTo(s, 1));
    t.place(t.row(0), {{s, 2}});
    t.place(t.row(1), {{h, 8}, {c, 0}});
    Game& g = t.g();
    // Level 0 lists the row 0 and row 1 drops, so repeated calls step through them and the third
    // call starts again at the first.
    const auto first = g.showHint(0, 0);
    const auto second = g.showHint(0, 0);
    const auto third = g.showHint(0, 0);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->from_stack, &t.row(0));
    EXPECT_EQ(second->from_stack, &t.row(1));
    EXPECT_EQ(*third, *first);
    // Another level is another list.
    EXPECT_EQ(g.showHint(1, 0)->score, 91011);
    EXPECT_EQ(g.showHint(0, 0)->from_stack, &t.row(0));
    EXPECT_EQ(g.showHint(0, 0)->from_stack, &t.row(1));
    // A move drops the list: the next hint is the best of the new position.
    t.row(1).moveMove(1, t.found(c));
    // finishMove after the move throws away the cached list, so the next call searches the new
    // position.
    g.finishMove();
    const auto after = g.showHint(0, 0);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->from_stack, &t.row(0));
    // Every call found a hint, so the not-matching count never rose.
    EXPECT_EQ(t.g().not_matching, 0);
}

TEST(HintCommand, NothingToShowFramesTheTable) {
    HintTable t(rowsOf(2));
    t.place(t.row(0), {{h, 8}});
    // A lone card with nowhere to go gives no hint and adds one to not_matching.
    EXPECT_FALSE(t.g().showHint(0, 0));
    EXPECT_EQ(t.g().not_matching, 1);
    // Without an engine: no hints, the frame again, and no stuck detector.
    t.g().setHintClass({});
    t.g().hints = GameHints{};
    EXPECT_EQ(t.g().getHints(0), nullptr);
    EXPECT_FALSE(t.g().showHint(1, 0));
    EXPECT_EQ(t.g().not_matching, 2);
    // Without an engine the game counts itself as stuck.
    EXPECT_TRUE(t.g().getStuck());
    // Level 3 without a solver has nothing either.
    EXPECT_EQ(t.g().getHints(3), nullptr);
}

// Looks at the table while the game waits with an arrow on show.
class PeekingRoot : public HeadlessRoot {
public:
    using HeadlessRoot::HeadlessRoot;
    std::function<void()> on_sleep;
    // The hook runs before the wait, while the arrow and score are still on the table.
    void sleep(double seconds) override {
        if (on_sleep) on_sleep();
        HeadlessRoot::sleep(seconds);
    }
};

TEST(HintCommand, ArrowAndScoreShowForTheWait) {
    HintTable t(rowsOf(2));
    PeekingRoot root(t.app.loop);
    // The game's wait goes through app.top, so the recorded sleeps and the hook both come from
    // this root.
    t.app.top = &root;
    t.place(t.row(0), {down(c, 8), {h, 7}, {s, 6}});
    t.place(t.row(1), {{s, 8}});
    std::vector<HeadlessCanvas::ItemInfo> lines;
    std::string info, color;
    root.on_sleep = [&] {
        for (int id : t.app.table.stackingOrder()) {
            const auto* it = t.app.table.info(id);
            if (it && it->kind == HeadlessCanvas::Kind::Line) lines.push_back(*it);
        }
        info = t.app.status.fields["info"];
        color = t.app.status.colors["info"];
    };
    // The rows fan straight down; the arrow's start x is the card's middle only because of that.
    ASSERT_EQ(t.row(0).CARD_XOFFSET[0], 0.0);
    // The arrow starts halfway down the visible strip of the pile's lower card, i.e. half the
    // first vertical offset.
    const auto strip = static_cast<int>(t.row(0).CARD_YOFFSET[0]) / 2;
    const Size card = t.app.card_images.getSize();
    // The item count from before, so the check after the wait shows the arrow was removed.
    const std::size_t items = t.app.table.itemCount();
    const auto shown = t.g().showHint(1, 2.5);
    ASSERT_TRUE(shown);
    ASSERT_EQ(lines.size(), 1u);
    const auto [x1, y1] = t.row(0).getPositionFor(t.card({h, 7}));
    const auto [x2, y2] = t.row(1).getPositionFor(t.card({s, 8}));
    // Two cards: from the middle of the lower card's visible strip to the target's centre.
    EXPECT_EQ(lines[0].coords, (std::vector<int>{x1 + card.width / 2, y1 + strip, x2 + card.width / 2, y2 + card.height / 2}));
    EXPECT_EQ(lines[0].width, 7);
    EXPECT_EQ(lines[0].fill, "#303030");
    EXPECT_TRUE(lines[0].arrow_last);
    // During the wait the info field shows "Score" and the score, in black; afterwards it is
    // emptied and its colour set to "#000000".
    EXPECT_EQ(info, "Score  81604");
    EXPECT_EQ(color, "black");
    EXPECT_EQ(root.sleeps, std::vector<double>{2.5});
    // Afterwards the arrow is gone and the score cleared.
    EXPECT_EQ(t.app.table.itemCount(), items);
    EXPECT_EQ(t.app.status.fields["info"], "");
    EXPECT_EQ(t.app.status.colors["info"], "#000000");

    // One card: centre to centre; level 0 shows no score.
    t.clear();
    t.place(t.found(s), HintTable::upTo(s, 1));
    t.place(t.row(0), {{s, 2}});
    lines.clear();
    t.app.status.fields.clear();
    info.clear();
    ASSERT_TRUE(t.g().showHint(0, 1.0));
    ASSERT_EQ(lines.size(), 1u);
    const auto [a1, b1] = t.row(0).getPositionFor(t.card({s, 2}));
    const auto [a2, b2] = t.found(s).getPositionFor(t.card({s, 1}));
    // For a single card the arrow runs from card centre to the centre of the foundation's top
    // card.
    EXPECT_EQ(lines[0].coords, (std::vector<int>{a1 + card.width / 2, b1 + card.height / 2, a2 + card.width / 2, b2 + card.height / 2}));
    EXPECT_EQ(info, "");
}

TEST(HintCommand, AHintTheTargetRefusesIsAProgrammingError) {
    HintTable t(rowsOf(2));
    t.place(t.row(0), {{h, 8}});
    t.place(t.row(1), {{h, 9}});
    struct Wrong : HintInterface {
        Game& g;
        explicit Wrong(Game& game) : g(game) {}
        // A hint that row 1 refuses: its one card cannot go there.
        std::shared_ptr<HintList> getHints(const Hint*) override {
            Hint bad;
            bad.score = 1;
            bad.ncards = 1;
            bad.from_stack = g.s.rows[0];
            bad.to_stack = g.s.rows[1];
            return std::make_shared<HintList>(1, bad);
        }
    };
    t.g().setHintClass(HintFactory("Wrong", [](Game& g, int) { return std::make_unique<Wrong>(g); }));
    // showHint throws rather than showing a move the target refuses.
    EXPECT_THROW(t.g().showHint(0, 0), ProgrammingError);
    // Deal and flip hints belong to the demonstration only.
    struct Deal : HintInterface {
        Game& g;
        explicit Deal(Game& game) : g(game) {}
        std::shared_ptr<HintList> getHints(const Hint*) override {
            Hint deal;
            // Only the source is set, on the talon; this is how a deal hint looks.
            deal.from_stack = g.s.talon;
            return std::make_shared<HintList>(1, deal);
        }
    };
    t.g().setHintClass(HintFactory("Deal", [](Game& g, int) { return std::make_unique<Deal>(g); }));
    // Fresh GameHints, so no list kept from an earlier engine is reused.
    t.g().hints = GameHints{};
    EXPECT_THROW(t.g().showHint(0, 0), ProgrammingError);
    t.g().hints = GameHints{};
    // At level 2, the demonstration, the same deal hint is accepted and comes back with no cards.
    EXPECT_EQ(t.g().showHint(2, 1.0)->ncards, 0);
}

}  // namespace
}  // namespace test_hint
}  // namespace tavro
