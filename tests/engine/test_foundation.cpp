// Open stacks and foundations: acceptance by kind, the full-stack flag, the
// click handlers, quick play and its choice order, the release of a drag,
// and foundations that share a free base rank.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/stacks/stackkinds.h"
#include "kinds_testgame.h"

namespace tavro {
namespace {

using kindstest::C;
using kindstest::KindGame;
using kindstest::Lab;
using kindstest::pile;
using kindstest::runDown;
using kindstest::Table;

// Builds a run from from_rank down to rank 0, giving suit_a to even positions and suit_b to odd
// ones. From the King that makes 13 cards, starting with suit_a's King and suit_b's Queen.
std::vector<C> alternating(int suit_a, int suit_b, int from_rank) {
    std::vector<C> out;
    for (int r = from_rank, i = 0; r >= 0; --r, ++i) out.push_back({i % 2 ? suit_b : suit_a, r});
    return out;
}

TEST(Foundation, AcceptanceByKind) {
    struct Case {
        const char* what;
        StackFactory kind;
        StackArgs args;
        std::vector<C> on;
        std::vector<C> offered;
        bool accepts;
    };
    // Factories for the five foundation kinds. Each case builds one in a Lab, lays the "on" cards
    // on it and offers the rest.
    const auto SS = stackKind<SS_FoundationStack>();
    const auto AC = stackKind<AC_FoundationStack>();
    const auto SC = stackKind<SC_FoundationStack>();
    const auto BO = stackKind<BO_FoundationStack>();
    const auto RK = stackKind<RK_FoundationStack>();
    // For AC, SC and BO the given suit fixes only the first card, and later cards follow the
    // kind's colour or suit rule. RK ignores the suit even for its Ace. With mod 13 the King wraps
    // to the Ace; without it the run stops at the King.
    const Case cases[] = {
        {"SS empty takes its Ace", SS, {.suit = HEART}, {}, {{HEART, ACE}}, true},
        {"SS empty refuses a Two", SS, {.suit = HEART}, {}, {{HEART, 1}}, false},
        {"SS empty refuses another suit's Ace", SS, {.suit = HEART}, {}, {{SPADE, ACE}}, false},
        {"SS refuses two cards at once", SS, {.suit = HEART}, {}, {{HEART, ACE}, {HEART, 1}}, false},
        {"SS then the Two", SS, {.suit = HEART}, {{HEART, ACE}}, {{HEART, 1}}, true},
        {"SS not the Three", SS, {.suit = HEART}, {{HEART, ACE}}, {{HEART, 2}}, false},
        {"SS not another suit's Two", SS, {.suit = HEART}, {{HEART, ACE}}, {{CLUB, 1}}, false},
        {"SS not on a face-down card", SS, {.suit = HEART}, {{HEART, ACE, false}}, {{HEART, 1}}, false},
        {"SS not a face-down card", SS, {.suit = HEART}, {}, {{HEART, ACE, false}}, false},
        {"mod 13: Ace after King", SS, {.suit = HEART, .base_rank = QUEEN, .mod = 13},
         {{HEART, QUEEN}, {HEART, KING}}, {{HEART, ACE}}, true},
        {"default mod stops at the King", SS, {.suit = HEART, .base_rank = QUEEN},
         {{HEART, QUEEN}, {HEART, KING}}, {{HEART, ACE}}, false},
        {"down from the King: King first", SS, {.suit = HEART, .base_rank = KING, .dir = -1}, {}, {{HEART, KING}},
         true},
        {"down from the King: then the Queen", SS, {.suit = HEART, .base_rank = KING, .dir = -1}, {{HEART, KING}},
         {{HEART, QUEEN}}, true},
        {"AC Spades: its Ace", AC, {.suit = SPADE}, {}, {{SPADE, ACE}}, true},
        {"AC Spades: not the Hearts Ace", AC, {.suit = SPADE}, {}, {{HEART, ACE}}, false},
        {"AC: a red Two", AC, {.suit = SPADE}, {{SPADE, ACE}}, {{HEART, 1}}, true},
        {"AC: not a black Two", AC, {.suit = SPADE}, {{SPADE, ACE}}, {{CLUB, 1}}, false},
        {"AC: then a black Three", AC, {.suit = SPADE}, {{SPADE, ACE}, {HEART, 1}}, {{CLUB, 2}}, true},
        {"SC: a black Two", SC, {.suit = SPADE}, {{SPADE, ACE}}, {{CLUB, 1}}, true},
        {"SC: not a red Two", SC, {.suit = SPADE}, {{SPADE, ACE}}, {{DIAMOND, 1}}, false},
        {"BO: another suit", BO, {.suit = SPADE}, {{SPADE, ACE}}, {{CLUB, 1}}, true},
        {"BO: not the same suit", BO, {.suit = SPADE}, {{SPADE, ACE}}, {{SPADE, 1}}, false},
        {"RK made for Hearts takes any Ace", RK, {.suit = HEART}, {}, {{CLUB, ACE}}, true},
        {"RK: any suit next", RK, {}, {{CLUB, ACE}}, {{DIAMOND, 1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lab lab(c.kind, c.args);
        EXPECT_EQ(lab.accepts(c.on, c.offered), c.accepts);
    }
}

TEST(Foundation, SpiderKindsTakeOneWholeRun) {
    struct Case {
        const char* what;
        StackFactory kind;
        StackArgs args;
        std::vector<C> on;
        std::vector<C> offered;
        bool accepts;
    };
    const auto SS = stackKind<Spider_SS_Foundation>();
    // A full spade run from the King minus its last card, the Ace, leaves twelve cards.
    std::vector<C> twelve = runDown(SPADE, KING);
    twelve.pop_back();
    std::vector<C> from_queen = runDown(SPADE, QUEEN);
    // Queen down to Ace with the King put last is still 13 cards. It is refused even with mod 13,
    // because the run must start at the base rank, the King.
    from_queen.push_back({SPADE, KING});
    const std::vector<C> mixed = alternating(SPADE, HEART, KING);
    // A Spider foundation takes exactly one 13-card run, and only while it is empty; a second run
    // on top is refused.
    const Case cases[] = {
        {"SS: King to Ace of Spades", SS, {}, {}, runDown(SPADE, KING), true},
        {"SS: twelve cards", SS, {}, {}, twelve, false},
        {"SS: a run that starts with the Queen", SS, {.mod = 13}, {}, from_queen, false},
        {"SS: mixed suits", SS, {}, {}, mixed, false},
        {"SS: a second run", SS, {}, runDown(SPADE, KING), runDown(HEART, KING), false},
        {"AC: alternate colours", stackKind<Spider_AC_Foundation>(), {}, {}, mixed, true},
        {"AC: one suit", stackKind<Spider_AC_Foundation>(), {}, {}, runDown(SPADE, KING), false},
        {"SC: black suits", stackKind<Spider_SC_Foundation>(), {}, {}, alternating(SPADE, CLUB, KING), true},
        {"SC: alternate colours", stackKind<Spider_SC_Foundation>(), {}, {}, mixed, false},
        {"RK: any suits", stackKind<Spider_RK_Foundation>(), {}, {}, mixed, true},
        {"BO: no suit twice in a row", stackKind<Spider_BO_Foundation>(), {}, {}, alternating(SPADE, CLUB, KING),
         true},
        {"BO: one suit", stackKind<Spider_BO_Foundation>(), {}, {}, runDown(CLUB, KING), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lab lab(c.kind, c.args);
        EXPECT_EQ(lab.accepts(c.on, c.offered), c.accepts);
    }
    Lab lab(stackKind<Spider_SS_Foundation>(), {});
    lab.t.place(*lab.under, runDown(SPADE, KING));
    // Cards on a Spider foundation cannot be picked up again, which matches the max_move of 0
    // checked below.
    EXPECT_FALSE(lab.under->canMoveCards({lab.under->cards.back()})) << "its cards stay";
    EXPECT_EQ(lab.under->getHelp(), "Foundation.");
}

TEST(Foundation, SettingsAndWrappers) {
    Lab ac(stackKind<AC_FoundationStack>(), {.suit = SPADE});
    // For AC the given suit moves to base_suit while suit becomes ANY_SUIT, so only the base card
    // is tied to spades.
    EXPECT_EQ(ac.under->cap.suit, ANY_SUIT);
    EXPECT_EQ(ac.under->cap.base_suit, SPADE);
    EXPECT_EQ(ac.under->cap.max_accept, 1);
    EXPECT_EQ(ac.under->cap.max_cards, 13);
    EXPECT_EQ(ac.under->cap.max_move, 1);

    // The wrapper's settings replace the kind's max_cards while the suit still comes from the
    // stack's own arguments.
    Lab wrapped(StackWrapper{stackKind<SS_FoundationStack>(), {.max_cards = 26}}, {.suit = HEART});
    EXPECT_EQ(wrapped.under->cap.suit, HEART);
    EXPECT_EQ(wrapped.under->cap.base_suit, HEART);
    EXPECT_EQ(wrapped.under->cap.max_cards, 26);

    const Caps spider = Lab(stackKind<Spider_SS_Foundation>(), {}).under->cap;
    EXPECT_EQ(spider.dir, -1);
    EXPECT_EQ(spider.base_rank, KING);
    EXPECT_EQ(spider.min_accept, 13);
    EXPECT_EQ(spider.max_accept, 13);
    EXPECT_EQ(spider.max_move, 0);
    EXPECT_EQ(spider.suit, ANY_SUIT);

    // A suited foundation built without a suit throws.
    EXPECT_THROW(Lab(stackKind<SS_FoundationStack>(), {}), ProgrammingError) << "a suit must be given";
}

TEST(Foundation, FullStackIsFlagged) {
    Lab lab(stackKind<SS_FoundationStack>(), {.suit = CLUB});
    std::vector<C> up;
    // Twelve clubs from rank 0 up leave the stack one short. The King, the thirteenth card, sets
    // is_filled, and removing a card clears it again.
    for (int r = 0; r < 12; ++r) up.push_back({CLUB, r});
    lab.t.place(*lab.under, up);
    EXPECT_FALSE(lab.under->is_filled);
    lab.t.place(*lab.under, {{CLUB, KING}});
    EXPECT_TRUE(lab.under->is_filled);
    lab.under->removeCard();
    EXPECT_FALSE(lab.under->is_filled);
}

TEST(Foundation, HelpAndBaseCard) {
    struct Case {
        StackFactory kind;
        int dir;
        const char* help;
    };
    // The help text follows kind and direction, and a direction of 0 means building by the same
    // rank. The abstract kind gives only the first sentence.
    const Case cases[] = {
        {stackKind<SS_FoundationStack>(), 1, "Foundation. Build up by suit."},
        {stackKind<SS_FoundationStack>(), -1, "Foundation. Build down by suit."},
        {stackKind<SS_FoundationStack>(), 0, "Foundation. Build by same rank."},
        {stackKind<RK_FoundationStack>(), 1, "Foundation. Build up regardless of suit."},
        {stackKind<RK_FoundationStack>(), -1, "Foundation. Build down regardless of suit."},
        {stackKind<AC_FoundationStack>(), 1, "Foundation. Build up by alternate color."},
        {stackKind<AC_FoundationStack>(), -1, "Foundation. Build down by alternate color."},
        {stackKind<SC_FoundationStack>(), 1, "Foundation. Build up by color."},
        {stackKind<SC_FoundationStack>(), -1, "Foundation. Build down by color."},
        {stackKind<BO_FoundationStack>(), 1, "Foundation. Build up in any suit but the same."},
        {stackKind<BO_FoundationStack>(), 0, "Foundation. Build by same rank."},
        {stackKind<AbstractFoundationStack>(), 1, "Foundation."},
    };
    for (const Case& c : cases) {
        Lab lab(c.kind, {.suit = HEART, .dir = c.dir});
        EXPECT_EQ(lab.under->getHelp(), c.help);
    }
    EXPECT_EQ(Lab(stackKind<SS_FoundationStack>(), {.suit = HEART}).under->getBaseCard(), "Base card - Ace.");
    // Ranks count from zero, so base_rank 6 is shown as "7".
    EXPECT_EQ(Lab(stackKind<SS_FoundationStack>(), {.suit = HEART, .base_rank = 6}).under->getBaseCard(),
              "Base card - 7.");
}

// ------------------------------------------------------------ open stacks

// Four foundations up by suit, four rows down by alternate colour, two free cells.
void openTable(KindGame& g) {
    g.s.talon = &g.add<TalonStack>(10, 10);
    g.addFoundations<SS_FoundationStack>(4);
    g.addRows<AC_RowStack>(4);
    for (int i = 0; i < 2; ++i) g.s.reserves.push_back(&g.add<ReserveStack>(500 + 90 * i, 150));
    // Drop stacks are the rows and then the free cells; open stacks are the foundations and then
    // the drop stacks, in that order.
    g.sg.dropstacks = g.s.rows;
    g.sg.dropstacks.insert(g.sg.dropstacks.end(), g.s.reserves.begin(), g.s.reserves.end());
    g.sg.openstacks = g.s.foundations;
    g.sg.openstacks.insert(g.sg.openstacks.end(), g.sg.dropstacks.begin(), g.sg.dropstacks.end());
}

struct OpenTable : Table {
    // Automatic face-up is turned off, so face-down top cards stay down until clicked. The deal is
    // then emptied so each test places its own cards.
    OpenTable() : Table(openTable) {
        app.options.autofaceup = false;
        newDeal();
        emptyTable();
    }
    OpenStack& row(int i) { return static_cast<OpenStack&>(*g().s.rows[static_cast<size_t>(i)]); }
    // Foundations are indexed by suit number, so their order must match the suit constants.
    Stack& foundation(int suit) { return *g().s.foundations[static_cast<size_t>(suit)]; }
    Stack& cell(int i) { return *g().s.reserves[static_cast<size_t>(i)]; }
    // The window position over the card at index i of a fanned row.
    Event over(const Stack& s, int i) const {
        const AbstractCard* c = s.cards[static_cast<size_t>(i)];
        return Event{c->x + 5 + app.table.xmargin, c->y + 5 + app.table.ymargin};
    }
};

TEST(OpenStackClicks, FlipDropOrNothing) {
    OpenTable t;
    KindGame& g = t.g();
    t.place(t.row(0), {{CLUB, 5}, {HEART, ACE, false}});
    // A double click returns -1 when it turns the top card, 1 when it drops the card on a
    // foundation (played with the "autodrop" sound), and 0 when it does nothing.
    EXPECT_EQ(t.row(0).doubleclickHandler(nullptr), -1) << "a face-down top card is turned";
    EXPECT_TRUE(t.row(0).cards.back()->face_up);
    t.app.sound.played.clear();
    EXPECT_EQ(t.row(0).doubleclickHandler(nullptr), 1) << "the Ace goes to its foundation";
    EXPECT_EQ(pile(t.foundation(HEART)).size(), 1u);
    ASSERT_FALSE(t.app.sound.played.empty());
    EXPECT_EQ(t.app.sound.played.front().name, "autodrop");
    EXPECT_EQ(t.row(0).doubleclickHandler(nullptr), 0) << "no foundation takes the Six of Clubs";

    // Foundations never flip and never drop their cards anywhere.
    t.place(t.foundation(CLUB), {{CLUB, ACE, false}});
    EXPECT_EQ(t.foundation(CLUB).clickHandler(nullptr), 0);
    EXPECT_FALSE(t.foundation(CLUB).cards.back()->face_up);
    t.place(t.foundation(CLUB), {{CLUB, ACE}});
    g.sg.dropstacks.push_back(&t.foundation(CLUB));
    EXPECT_EQ(t.foundation(CLUB).doubleclickHandler(nullptr), 0);
    EXPECT_EQ(t.foundation(CLUB).cards.size(), 1u);
}

TEST(OpenStackClicks, RightClickDropsFirstThenQuickPlays) {
    OpenTable t;
    KindGame& g = t.g();
    t.place(t.row(0), {{CLUB, 5}, {HEART, ACE}});
    // A right click first tries what a double click would do, so dropping the Ace is not counted
    // as a quick play.
    EXPECT_EQ(t.row(0).rightclickHandler(nullptr), 1) << "what a double click does comes first";
    EXPECT_EQ(g.stats.quickplay_moves, 0);
    t.place(t.row(1), {{HEART, 6}});
    EXPECT_EQ(t.row(0).rightclickHandler(nullptr), 1) << "the Six of Clubs goes onto the Seven of Hearts";
    EXPECT_EQ(g.stats.quickplay_moves, 1);
    // Rows 2 and 3 are empty too, but the row holding the Seven is chosen.
    EXPECT_EQ(pile(t.row(1)).size(), 2u) << "a row with cards wins over an empty row";
    EXPECT_EQ(pile(t.row(0)).size(), 0u);

    t.app.options.quickplay = false;
    // With quick play off, a right click that has nothing to drop does nothing.
    EXPECT_EQ(t.row(1).rightclickHandler(nullptr), 0);
    EXPECT_EQ(g.stats.quickplay_moves, 1);
}

TEST(QuickPlay, EmptyTargetPullsFromTheFirstDropStack) {
    OpenTable t;
    KindGame& g = t.g();
    t.place(t.row(1), {{DIAMOND, 9}, {CLUB, 8}, {HEART, 7}});
    t.place(t.row(2), {{SPADE, 9}, {HEART, 8}});
    t.place(t.cell(0), {{CLUB, 4}});
    // The empty row 3 pulls from the first drop stack that has a movable pile. Row 0 is empty, so
    // row 1 gives its three cards as one move, ahead of row 2 and the free cell.
    EXPECT_EQ(t.row(3).quickPlayHandler(nullptr), 1);
    EXPECT_EQ(pile(t.row(3)).size(), 3u) << "the first drop stack's whole movable pile";
    EXPECT_EQ(pile(t.row(1)).size(), 0u);
    EXPECT_EQ(g.moves.history.size(), 1u) << "one action";
}

TEST(QuickPlay, PileFromThePointerWinsATie) {
    OpenTable t;
    KindGame& g = t.g();
    // A King, then a movable run of five from the Eight of Hearts down to the Four of Hearts.
    t.place(t.row(0), {{CLUB, KING}, {HEART, 7}, {CLUB, 6}, {DIAMOND, 5}, {SPADE, 4}, {HEART, 3}});
    t.place(t.row(1), {{SPADE, 8}});  // takes the five cards from the Eight
    t.place(t.row(2), {{SPADE, 6}});  // takes the three cards from the Six
    std::vector<std::pair<int, int>> asked;  // (cards, target id)
    // The score stub records each candidate (number of cards, target) and gives all of them the
    // same 1002, so only the listing order can decide.
    g.score = [&](int n, const Stack&, const Stack& to) {
        asked.emplace_back(n, to.id);
        return 1002;
    };
    const Event e = t.over(t.row(0), 3);  // the third card from the top
    ASSERT_EQ(t.row(0)._findCard(&e), 3);
    EXPECT_EQ(t.row(0).quickPlayHandler(&e), 1);
    ASSERT_FALSE(asked.empty());
    // The pile from the pointed card, three cards to row 2, is listed first and wins the tie, even
    // though row 1 could take five.
    EXPECT_EQ(asked.front(), std::make_pair(3, t.row(2).id)) << "the pile from the pointer is listed first";
    EXPECT_NE(std::find(asked.begin(), asked.end(), std::make_pair(5, t.row(1).id)), asked.end());
    EXPECT_EQ(pile(t.row(2)).size(), 4u) << "and played on an equal score";
    EXPECT_EQ(pile(t.row(0)).size(), 3u);

    // Without a card under the pointer only the whole movable pile counts.
    asked.clear();
    EXPECT_EQ(t.row(0).quickPlayHandler(nullptr), 1);
    // Afterwards row 0 holds the Club King over the Eight of Hearts and Seven of Clubs. The King
    // does not continue the run, so the movable pile is the two cards.
    EXPECT_EQ(asked.front().first, 2);
}

TEST(QuickPlay, NegativeBestScoreIsNotPlayed) {
    OpenTable t;
    KindGame& g = t.g();
    t.place(t.row(0), {{CLUB, 5}});
    t.place(t.row(1), {{HEART, 6}});
    // Every target scored -1, so nothing is played and no history entry is made.
    g.score = [](int, const Stack&, const Stack&) { return -1; };
    EXPECT_EQ(t.row(0).quickPlayHandler(nullptr), 0);
    EXPECT_EQ(pile(t.row(0)).size(), 1u);
    EXPECT_TRUE(g.moves.history.empty());
}

TEST(QuickPlay, FoundationPlaysBetweenDropStacksAndFoundations) {
    OpenTable t;
    KindGame& g = t.g();
    t.place(t.foundation(HEART), {{HEART, ACE}, {HEART, 1}});
    t.place(t.row(1), {{CLUB, 2}});
    // A right click on a foundation plays its top card onto a drop stack, and it counts as a quick
    // play.
    EXPECT_EQ(t.foundation(HEART).rightclickHandler(nullptr), 1);
    EXPECT_EQ(pile(t.row(1)).size(), 2u) << "the Two of Hearts went onto the Three of Clubs";
    EXPECT_EQ(g.stats.quickplay_moves, 1);
    t.app.options.quickplay = false;
    EXPECT_EQ(t.foundation(HEART).rightclickHandler(nullptr), 0);
}

TEST(OpenStackRelease, TenPixelsMakeADrop) {
    // The pointer moves 9 and then 10 pixels on each axis from the drag's start, with the card
    // hanging over the Seven of Hearts.
    for (const int distance : {9, 10}) {
        SCOPED_TRACE(distance);
        OpenTable t;
        KindGame& g = t.g();
        t.place(t.row(0), {{CLUB, 5}});
        t.place(t.row(1), {{HEART, 6}});
        AbstractCard* c = t.row(0).cards.back();
        GameDrag drag;
        drag.stack = &t.row(0);
        drag.cards = {c};
        drag.start_x = 100;
        drag.start_y = 100;
        // The card hangs over the Six of Hearts.
        c->moveTo(t.row(1).x + 4, t.row(1).y + 30);
        t.app.sound.played.clear();
        const Event e{100 + distance, 100 + distance};
        t.row(0).releaseHandler(&e, drag);
        // Below 10 pixels the card snaps back to its row and the "nomove" sound plays. At 10 it
        // lands on the Seven as one history entry whose frames value is -2.
        if (distance < 10) {
            EXPECT_EQ(pile(t.row(0)).size(), 1u);
            EXPECT_EQ(c->y, t.row(0).y) << "back in its place";
            ASSERT_FALSE(t.app.sound.played.empty());
            EXPECT_EQ(t.app.sound.played.front().name, "nomove");
        } else {
            EXPECT_EQ(pile(t.row(1)).size(), 2u);
            EXPECT_EQ(g.moves.history.size(), 1u);
            const auto& m = std::get<AMoveMove>(g.moves.history[0][0]);
            EXPECT_EQ(m.frames, -2) << "a dropped card is animated only on undo and redo";
        }
    }
    // Over a stack that refuses the card it goes back too.
    OpenTable t;
    t.place(t.row(0), {{CLUB, 5}});
    t.place(t.row(1), {{SPADE, 6}});
    AbstractCard* c = t.row(0).cards.back();
    GameDrag drag;
    drag.stack = &t.row(0);
    drag.cards = {c};
    c->moveTo(t.row(1).x, t.row(1).y + 20);
    const Event e{300, 300};
    t.row(0).releaseHandler(&e, drag);
    EXPECT_EQ(pile(t.row(0)).size(), 1u);
    EXPECT_TRUE(t.g().moves.history.empty());
}

// In point-and-click mode the release goes to the stack whose handler is called, whatever the
// event's position. Its move is recorded with frames -1.
TEST(OpenStackRelease, PointAndClickDropsOnTheClickedStack) {
    OpenTable t;
    t.app.options.mouse_type = "point-n-click";
    t.place(t.row(0), {{CLUB, 5}});
    t.place(t.row(1), {{HEART, 6}});
    GameDrag drag;
    drag.stack = &t.row(0);
    drag.cards = {t.row(0).cards.back()};
    const Event e{500, 500};
    t.row(1).releaseHandler(&e, drag);
    EXPECT_EQ(pile(t.row(1)).size(), 2u);
    EXPECT_EQ(std::get<AMoveMove>(t.g().moves.history[0][0]).frames, -1);
}

// ------------------------------------------------------------ shared base rank

using VaryFoundation = VaryFoundation_StackMethods<SS_FoundationStack>;

TEST(Foundation, VaryingBaseRankIsSharedByAll) {
    Table t([](KindGame& g) {
        g.s.talon = &g.add<TalonStack>(10, 10);
        // Every foundation starts with ANY_RANK and wraps at 13.
        g.addFoundations<VaryFoundation>(4, {.base_rank = ANY_RANK, .mod = 13});
        g.addRows<AC_RowStack>(1);
    });
    t.newDeal();
    t.emptyTable();
    KindGame& g = t.g();
    Stack& source = *g.s.rows[0];
    auto offers = [&](int suit, C card) {
        t.place(source, {card});
        // Places the card on the row and offers only its top card to the foundation of the given
        // suit. The row keeps every card placed earlier.
        return g.s.foundations[static_cast<size_t>(suit)]->acceptsCards(&source, {source.cards.back()});
    };
    EXPECT_TRUE(offers(CLUB, {CLUB, 6})) << "any rank first";
    EXPECT_FALSE(offers(CLUB, {HEART, 6})) << "still the kind's rule";
    auto& vary = static_cast<VaryFoundation&>(*g.s.foundations[HEART]);
    EXPECT_EQ(vary.getBaseCard(), "Base card - any card.");
    // Once the Hearts foundation holds a Five (rank 4), every empty foundation must also start
    // with a Five. The Hearts foundation itself now goes on by its own rule with the Six.
    t.place(*g.s.foundations[HEART], {{HEART, 4}});
    EXPECT_TRUE(offers(CLUB, {CLUB, 4}));
    EXPECT_FALSE(offers(CLUB, {CLUB, 6})) << "every other foundation starts with a Five now";
    EXPECT_TRUE(offers(HEART, {HEART, 5})) << "a foundation with cards follows its own rule";
    // The base card text reflects the shared rank, shown one-based, and varyGetBaseCard gives the
    // same text as another foundation's getBaseCard.
    EXPECT_EQ(vary.getBaseCard(), "Base card - 5.");
    EXPECT_EQ(vary.varyGetBaseCard(), static_cast<VaryFoundation&>(*g.s.foundations[CLUB]).getBaseCard());
}

}  // namespace
}  // namespace tavro
