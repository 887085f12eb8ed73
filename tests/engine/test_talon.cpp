// Talons and the deal mixins: what each kind deals and gathers, its rounds,
// the undo of every deal, the base cards, the round text and redeal marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/io/objfile.h"
#include "engine/core/console.h"
#include "engine/core/kwdefault.h"
#include "engine/core/text.h"
#include "engine/host/resampling.h"
#include "engine/io/platform.h"
#include "engine/stacks/stackkinds.h"
#include "input_testgame.h"
#include "kinds_testgame.h"

namespace tavro {
namespace {

using coretest::Position;
using coretest::positionOf;
using kindstest::C;
using kindstest::KindGame;
using kindstest::pile;
using kindstest::Table;
using inputtest::Keep;

// Talon, waste, four foundations up by suit, four rows, three reserves and
// a hidden pile for cards a test puts aside.
std::function<void(KindGame&)> table(StackFactory talon, StackArgs talon_args = {}, int nrows = 4) {
    // The builder adds stacks in this order: talon, waste, four foundations, rows, three reserves,
    // one internal stack.
    return [=](KindGame& g) {
        // The factory builds the talon at (10, 10) with the given args; the cast lets the game
        // keep it as a TalonStack.
        g.s.talon = &static_cast<TalonStack&>(talon(10, 10, g, talon_args));
        g.s.waste = &g.add<WasteStack>(110, 10);
        g.addFoundations<SS_FoundationStack>(4);
        g.addRows<AC_RowStack>(nrows);
        // The reserves stand at x 10, 100 and 190, all at y 150.
        for (int i = 0; i < 3; ++i) g.s.reserves.push_back(&g.add<OpenStack>(10 + 90 * i, 150));
        g.s.internals.push_back(&g.add<InvisibleStack>(0, 0));
    };
}

// The invisible internal stack, where tests put the cards they take out of play.
Stack& spare(KindGame& g) { return *g.s.internals.front(); }

// ------------------------------------------------------------ deal mixins

TEST(DealRow, AvailDealsToTheFirstRowsOnly) {
    for (const bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reverse" : "forward");
        // Seven rows but, below, only three talon cards.
        Table t(table(stackKind<DealRowTalonStack>(), {}, 7));
        t.newDeal();
        KindGame& g = t.g();
        t.leaveInTalon(3, spare(g));
        // talon[2] is the top card, so the k-th card dealt is talon[2 - k].
        const CardList talon = g.s.talon->cards;  // bottom first: the top card is dealt first
        // Forward, rows 0, 1, 2 receive the cards in turn; reversed, rows 2, 1, 0 do. Each card is
        // face up, and rows 3 to 6 stay empty.
        EXPECT_EQ(g.s.talon->dealRowAvail({.reverse = reverse}), 3);
        EXPECT_TRUE(g.s.talon->cards.empty());
        const std::vector<int> order = reverse ? std::vector<int>{2, 1, 0} : std::vector<int>{0, 1, 2};
        for (int k = 0; k < 3; ++k) {
            ASSERT_EQ(g.s.rows[order[k]]->cards.size(), 1u);
            EXPECT_EQ(g.s.rows[order[k]]->cards[0], talon[2 - k]);
            EXPECT_TRUE(talon[2 - k]->face_up);
        }
        for (int r = 3; r < 7; ++r) EXPECT_TRUE(g.s.rows[r]->cards.empty());
    }
    Table t(table(stackKind<DealRowTalonStack>(), {}, 7));
    t.newDeal();
    t.leaveInTalon(3, spare(t.g()));
    // dealRow needs a card for every row: three cards for seven rows throws, while an empty talon
    // returns 0.
    EXPECT_THROW(t.g().s.talon->dealRow(), ProgrammingError) << "fewer cards than rows";
    t.leaveInTalon(0, spare(t.g()));
    EXPECT_EQ(t.g().s.talon->dealRow(), 0) << "an empty talon deals nothing";
}

TEST(DealRow, FlipsAreRecordedAndUndone) {
    Table t(table(stackKind<DealRowTalonStack>()));
    t.newDeal();
    KindGame& g = t.g();
    const Position before = positionOf(g);
    // Four rows take four cards, recorded as one history entry of eight moves: a flip and then a
    // move for each card.
    EXPECT_EQ(g.dealCards(), 4);
    ASSERT_EQ(g.moves.history.size(), 1u);
    const MoveHistory::Entry entry = g.moves.history[0];
    ASSERT_EQ(entry.size(), 8u);
    for (size_t i = 0; i < 8; i += 2) {
        EXPECT_TRUE(std::holds_alternative<AFlipMove>(entry[i])) << "each card turned by its own flip";
        EXPECT_TRUE(std::holds_alternative<AMoveMove>(entry[i + 1]));
    }
    const Position after = positionOf(g);
    // undo and redo give back exactly the positions before and after the deal.
    g.undo();
    EXPECT_EQ(positionOf(g), before);
    g.redo();
    EXPECT_EQ(positionOf(g), after);

    // A flip of 0 leaves the dealt cards face down.
    EXPECT_EQ(g.s.talon->dealRow({.rows = StackList{g.s.rows[0], g.s.rows[1]}, .flip = 0}), 2);
    EXPECT_FALSE(g.s.rows[0]->cards.back()->face_up);
    EXPECT_FALSE(g.s.rows[1]->cards.back()->face_up);
    // Dealing onto the talon itself is refused, and so is dealing with a face-up card on the
    // talon.
    EXPECT_THROW(g.s.talon->dealRow({.rows = StackList{g.s.talon}}), ProgrammingError) << "deal to itself";
    t.place(*g.s.talon, {{HEART, 4}});
    EXPECT_THROW(g.s.talon->dealRow(), ProgrammingError) << "a face-up card on the talon";
}

// Deals rows with the Aces going to the foundations.
class AcesUpTalon : public DealRowTalonStack {
public:
    using DealRowTalonStack::DealRowTalonStack;
    // Sends every row deal through dealToStacksOrFoundations, so dealRow moves Aces to the
    // foundations.
    int dealToStacks(const StackList& stacks, int flip, int reverse, int frames) override {
        return dealToStacksOrFoundations(stacks, flip, reverse, frames);
    }
};

TEST(DealRow, AcesGoToTheFoundations) {
    Table t(table(stackKind<AcesUpTalon>()));
    t.newDeal();
    KindGame& g = t.g();
    // The talon holds these three cards, with the heart Ace on top, dealt first.
    t.emptyTable({{CLUB, 4, false}, {SPADE, 1, false}, {HEART, ACE, false}});
    // The row deal goes through the talon's own primitive.
    EXPECT_EQ(g.s.talon->dealRow({.rows = StackList{g.s.rows[0], g.s.rows[1]}}), 3);
    // The Ace goes to its foundation and row 0 still gets a card, the spade 1; row 1 gets the club
    // 4, so three cards are dealt for two rows.
    EXPECT_EQ(pile(*g.s.foundations[HEART]), (decltype(pile(*g.s.rows[0])){{HEART, ACE, true}}));
    EXPECT_EQ(pile(*g.s.rows[0]), (decltype(pile(*g.s.rows[0])){{SPADE, 1, true}}))
        << "the same row gets the next card";
    EXPECT_EQ(pile(*g.s.rows[1]), (decltype(pile(*g.s.rows[0])){{CLUB, 4, true}}));

    // Without flipping no card goes to a foundation.
    t.emptyTable({{DIAMOND, ACE, false}});
    // With flip 0, the diamond Ace is dealt face down to row 0 and not to its foundation.
    EXPECT_EQ(g.s.talon->dealToStacksOrFoundations({g.s.rows[0]}, 0, 0, -1, ACE), 1);
    EXPECT_EQ(pile(*g.s.rows[0]), (decltype(pile(*g.s.rows[0])){{DIAMOND, ACE, false}}));
}

TEST(DealRow, AnAceNoFoundationTakesIsDealtToTheRow) {
    Table t(table(stackKind<AcesUpTalon>()));
    t.newDeal();
    KindGame& g = t.g();
    t.emptyTable();
    // Each foundation holds a 5, so none takes an Ace. The heart Ace falls to row 0 face up and
    // the club 9 to row 1.
    for (int suit = 0; suit < 4; ++suit) t.place(*g.s.foundations[suit], {{suit, 5}});
    t.place(*g.s.talon, {{CLUB, 9, false}, {HEART, ACE, false}});
    EXPECT_EQ(g.s.talon->dealToStacksOrFoundations({g.s.rows[0], g.s.rows[1]}, 1, 0, -1, ACE), 2);
    EXPECT_EQ(pile(*g.s.rows[0]), (decltype(pile(*g.s.rows[0])){{HEART, ACE, true}}));
    EXPECT_EQ(pile(*g.s.rows[1]), (decltype(pile(*g.s.rows[0])){{CLUB, 9, true}}));
}

// ------------------------------------------------------------ base cards

TEST(DealBaseCards, SingleBaseCardFixesEveryFoundation) {
    // The deal puts one base card out before dealing a row.
    auto deal = [](KindGame& g) {
        g.s.talon->dealSingleBaseCard();
        g.s.talon->dealRow();
    };
    Table t(table(stackKind<DealRowTalonStack>()), 0, {}, deal);
    // The deal is replaced, so the talon's top card is the spade 6 when the base card is dealt.
    t.g().deal = [&t, deal](KindGame& g) {
        t.place(*g.s.talon, {{SPADE, 6, false}});
        deal(g);
    };
    t.newDeal();
    KindGame& g = t.g();
    EXPECT_EQ(pile(*g.s.foundations[SPADE]), (decltype(pile(*g.s.rows[0])){{SPADE, 6, true}}));
    // The spade 6 lands on its foundation and every foundation's base rank becomes 6; saveinfo
    // records the four cap changes by stack id.
    for (const Stack* f : g.s.foundations) EXPECT_EQ(f->cap.base_rank, 6);
    ASSERT_EQ(g.saveinfo.stack_caps.size(), 4u) << "one entry per foundation, none for the dealt card";
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(g.saveinfo.stack_caps[i].first, g.s.foundations[i]->id);
        EXPECT_EQ(g.saveinfo.stack_caps[i].second, CapsUpdate{.base_rank = 6});
    }

    // A saved game restores the base ranks on a table that never dealt them.
    ObjectWriter w;
    // The dump carries the cap changes, so loading it into a fresh table gives those foundations
    // base rank 6 as well.
    g._dumpGame(w, 0);
    Table other(table(stackKind<DealRowTalonStack>()));
    ObjectReader r(w.take());
    std::shared_ptr<Game> loaded = other.g()._undumpGame(r);
    other.g().restoreGame(*loaded);
    for (const Stack* f : other.g().s.foundations) EXPECT_EQ(f->cap.base_rank, 6);
    EXPECT_EQ(pile(*other.g().s.foundations[SPADE]), pile(*g.s.foundations[SPADE]));

    // Outside the opening deal it is a programming error.
    t.emptyTable();
    EXPECT_THROW(g.s.talon->dealBaseCards(), ProgrammingError);
}

TEST(DealBaseCards, EachCardFixesItsOwnFoundation) {
    Table t(table(stackKind<DealRowTalonStack>()));
    // Club 9 lies on heart 2. Each of the two base cards goes to its suit's foundation and fixes
    // only that foundation's base rank, so the spade foundation keeps ACE.
    t.g().deal = [&t](KindGame& g) {
        t.place(*g.s.talon, {{HEART, 2, false}, {CLUB, 9, false}});
        g.s.talon->dealBaseCards(2, 0);
    };
    t.newDeal();
    KindGame& g = t.g();
    EXPECT_EQ(g.s.foundations[CLUB]->cap.base_rank, 9);
    EXPECT_EQ(g.s.foundations[HEART]->cap.base_rank, 2);
    EXPECT_EQ(g.s.foundations[SPADE]->cap.base_rank, ACE);
    // Two cap entries are recorded, and the opening deal leaves the history empty.
    EXPECT_EQ(g.saveinfo.stack_caps.size(), 2u);
    EXPECT_TRUE(g.moves.history.empty()) << "the opening deal is no history";

    // A second deal of base cards before a reset is refused.
    g.moves.state = S_INIT;
    g.s.talon->base_cards.push_back(g.s.foundations[CLUB]->cards.front());
    EXPECT_THROW(g.s.talon->dealBaseCards(), ProgrammingError);
    g.s.talon->resetGame();
    EXPECT_TRUE(g.s.talon->base_cards.empty());
}

// ------------------------------------------------------------ help

TEST(Talon, HelpNamesTheRedeals) {
    const struct {
        int redeals;
        const char* help;
    } cases[] = {
        {0, "Talon. 0 redeals"}, {1, "Talon. 1 redeal"}, {2, "Talon. 2 redeals"},
        {UNLIMITED_REDEALS, "Talon. Unlimited redeals."}, {VARIABLE_REDEALS, "Talon. Variable redeals."},
    };
    for (const auto& c : cases) {
        // Redeals map to rounds as redeals + 1, and the negative constants pass through unchanged.
        const int rounds = c.redeals < 0 ? c.redeals : c.redeals + 1;
        // The second argument of Table is the number of redeals registered for the game.
        Table t(table(stackKind<TalonStack>(), {.max_rounds = rounds}), c.redeals);
        EXPECT_EQ(t.g().s.talon->getHelp(), c.help);
    }
    // A talon that disagrees with the registered redeals is a malformed game.
    EXPECT_THROW(Table(table(stackKind<TalonStack>(), {.max_rounds = 2}), 0), ProgrammingError);
}

// ------------------------------------------------------------ every kind

struct KindCase {
    const char* name;
    StackFactory kind;
    bool deal_all;  // the opening deal empties the talon
    bool rounds;    // the kind gathers cards for further rounds
};

TEST(TalonKinds, EveryDealIsUndoneAndRedoneExactly) {
    const KindCase cases[] = {
        {"DealRowTalonStack", stackKind<DealRowTalonStack>(), false, false},
        {"DealFirstRowTalonStack", stackKind<DealFirstRowTalonStack>(), false, false},
        {"RedealTalonStack", stackKind<RedealTalonStack>(), true, true},
        {"DealRowRedealTalonStack", stackKind<DealRowRedealTalonStack>(), false, true},
        {"DealFirstRowRedealTalonStack", stackKind<DealFirstRowRedealTalonStack>(), false, true},
        {"DealReserveRedealTalonStack", stackKind<DealReserveRedealTalonStack>(), false, true},
        {"SpiderTalonStack", stackKind<SpiderTalonStack>(), false, true},
        {"GroundsForADivorceTalonStack", stackKind<GroundsForADivorceTalonStack>(), false, false},
        {"WasteTalonStack", stackKind<WasteTalonStack>(), false, true},
        {"FaceUpWasteTalonStack", stackKind<FaceUpWasteTalonStack>(), false, true},
    };
    for (const KindCase& k : cases) {
        SCOPED_TRACE(k.name);
        // max_rounds is 3, num_deal is 3 and 2 redeals are registered. The opening deal is one
        // row, repeated until the talon is empty for kinds with deal_all.
        Table t(table(k.kind, {.max_rounds = 3, .num_deal = 3}), 2, {},
                [all = k.deal_all](KindGame& g) {
                    do {
                        g.s.talon->dealRowAvail({.frames = 0});
                    } while (all && !g.s.talon->cards.empty());
                });
        // Games with this kind deal the gathered cards out again themselves.
        if (k.deal_all) {
            t.g().on_redeal = [](KindGame& g) {
                while (!g.s.talon->cards.empty()) g.s.talon->dealRowAvail();
            };
        }
        t.newDeal("98765");
        KindGame& g = t.g();
        std::vector<Position> seen{positionOf(g)};
        // Deals until the game refuses or a deal moves nothing, at most 200 times, storing the
        // position after each deal.
        for (int i = 0; i < 200 && g.canDealCards(); ++i) {
            if (g.dealCards() == 0) break;
            seen.push_back(positionOf(g));
        }
        ASSERT_GE(seen.size(), 3u);
        // Kinds that gather reach round 3, the last of max_rounds; the others stay at round 1.
        EXPECT_EQ(seen.back().round, k.rounds ? 3 : 1);
        // moves.index equals the number of deals made.
        EXPECT_EQ(g.moves.index + 1, static_cast<int>(seen.size())) << "one history entry per deal";
        // Undo walks back through every stored position, then redo walks forward; ASSERT stops the
        // case at the first deal that differs.
        for (size_t i = seen.size() - 1; i > 0; --i) {
            g.undo();
            ASSERT_EQ(positionOf(g), seen[i - 1]) << "undo of deal " << i;
        }
        for (size_t i = 1; i < seen.size(); ++i) {
            g.redo();
            ASSERT_EQ(positionOf(g), seen[i]) << "redo of deal " << i;
        }
        // No card is lost or doubled: all stacks together hold 52.
        size_t total = 0;
        for (const Stack* s : g.allstacks) total += s->cards.size();
        EXPECT_EQ(total, 52u);
    }
}

// ------------------------------------------------------------ redeal kinds

TEST(RedealTalon, GathersForTheNextRoundWhileRoundsRemain) {
    Table t(table(stackKind<RedealTalonStack>(), {.max_rounds = 3}), 2, {}, [](KindGame& g) {
        while (!g.s.talon->cards.empty()) g.s.talon->dealRowAvail();
    });
    t.newDeal();
    KindGame& g = t.g();
    TalonStack& talon = *g.s.talon;
    // Both rows are copied before the gather.
    const CardList first_row = g.s.rows[0]->cards;
    const CardList last_row = g.s.rows[3]->cards;
    ASSERT_TRUE(talon.canDealCards());
    // The gather takes all 52 cards and counts them, moves to round 2 and calls the redeal hook
    // once.
    EXPECT_EQ(g.dealCards(), 52);
    EXPECT_EQ(talon.round, 2);
    EXPECT_EQ(g.redeal_hooks, 1);
    ASSERT_EQ(talon.cards.size(), 52u);
    // Rows are gathered in order, each turned over: the first row's top card ends at the bottom
    // and the last row's bottom card on top, all face down.
    EXPECT_EQ(talon.cards.front(), first_row.back()) << "the first row's top card ends at the bottom";
    EXPECT_EQ(talon.cards.back(), last_row.front()) << "the last row's bottom card comes out first";
    for (const AbstractCard* c : talon.cards) EXPECT_FALSE(c->face_up);

    while (!talon.cards.empty()) talon.dealRowAvail();
    EXPECT_TRUE(talon.canDealCards());
    g.dealCards();
    // Round 3 is the last of max_rounds 3, so once it is dealt out nothing more can be dealt.
    EXPECT_EQ(talon.round, 3);
    while (!talon.cards.empty()) talon.dealRowAvail();
    EXPECT_FALSE(talon.canDealCards()) << "the last round";
    EXPECT_EQ(g.dealCards(), 0);

    // A won game is never gathered again, whatever the round.
    t.emptyTable();
    // Full foundations block the gather even in round 1.
    talon.round = 1;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 13; ++rank) t.place(*g.s.foundations[suit], {{suit, rank}});
    EXPECT_FALSE(talon.canDealCards());
}

TEST(RedealTalon, NothingToGatherRecordsNothing) {
    Table t(table(stackKind<RedealTalonStack>(), {.max_rounds = 3}), 2);
    t.newDeal();
    KindGame& g = t.g();
    t.leaveInTalon(0, spare(g));
    // With nothing to gather, redealCards returns 0 and changes neither round, history nor hook
    // count, yet it stops the deal sound.
    const int stops = t.app.sound.stops;
    EXPECT_EQ(static_cast<RedealTalonStack*>(g.s.talon)->redealCards({.sound = true}), 0);
    EXPECT_EQ(g.s.talon->round, 1);
    EXPECT_TRUE(g.moves.current.empty());
    EXPECT_EQ(g.redeal_hooks, 0);
    EXPECT_GT(t.app.sound.stops, stops) << "the deal sound does not keep playing";
}

TEST(DealRowRedealTalon, EmptyTalonGathersAndDealsInOneDeal) {
    // The opening deal puts one card on each of the four rows.
    Table t(table(stackKind<DealRowRedealTalonStack>(), {.max_rounds = 2}), 1, {},
            [](KindGame& g) { g.s.talon->dealRow(); });
    t.newDeal();
    KindGame& g = t.g();
    TalonStack& talon = *g.s.talon;
    t.leaveInTalon(0, spare(g));
    ASSERT_TRUE(talon.canDealCards()) << "rows hold cards and a round remains";
    const Position before = positionOf(g);
    // 4 cards are gathered from the rows and 4 dealt back, 8 in all; round 2 is the last of two.
    EXPECT_EQ(g.dealCards(), 4 + 4);
    EXPECT_EQ(talon.round, 2);
    EXPECT_EQ(g.redeal_hooks, 0) << "this kind does not call the game's redeal hook";
    for (const Stack* r : g.s.rows) ASSERT_EQ(r->cards.size(), 1u);
    EXPECT_EQ(talon.cards.size(), 0u);
    EXPECT_FALSE(talon.canDealCards()) << "the last round";
    g.undo();
    EXPECT_EQ(positionOf(g), before);
}

TEST(DealRowRedealTalon, KindsLookAtTheirOwnStacks) {
    struct Case {
        const char* name;
        StackFactory kind;
        int filled;  // the stack that holds cards: 0 the first row, 1 a later row, 2 a reserve
        bool can_deal;
        int dealt;  // gathered and dealt again
    };
    const Case cases[] = {
        {"first row, first row filled", stackKind<DealFirstRowRedealTalonStack>(), 0, true, 2 + 1},
        {"first row, later row filled", stackKind<DealFirstRowRedealTalonStack>(), 1, false, 0},
        {"first row, reserve filled", stackKind<DealFirstRowRedealTalonStack>(), 2, false, 0},
        {"reserves, reserve filled", stackKind<DealReserveRedealTalonStack>(), 2, true, 2 + 2},
        {"reserves, row filled", stackKind<DealReserveRedealTalonStack>(), 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t(table(c.kind, {.max_rounds = 2}), 1);
        t.newDeal();
        KindGame& g = t.g();
        t.emptyTable();
        // filled 2 picks reserves[1]; otherwise it picks that row.
        Stack& filled = c.filled == 2 ? *g.s.reserves[1] : *g.s.rows[c.filled];
        t.place(filled, {{CLUB, 3}, {HEART, 2}});
        t.leaveInTalon(0, spare(g));
        // A kind can deal only when its own stacks hold cards: the first-row kind looks at row 0,
        // the reserve kind at the reserves.
        EXPECT_EQ(g.s.talon->canDealCards(), c.can_deal);
        if (c.can_deal) {
            // First row: 2 gathered and 1 dealt back. Reserves: 2 gathered and 2 dealt. Either way
            // the filled stack ends with one card.
            EXPECT_EQ(g.dealCards(), c.dealt);
            EXPECT_EQ(filled.cards.size(), 1u);
        }
    }
}

TEST(SpiderTalon, RefusesWhileARowIsEmpty) {
    Table t(table(stackKind<SpiderTalonStack>()), 0, {}, [](KindGame& g) { g.s.talon->dealRow(); });
    t.newDeal();
    KindGame& g = t.g();
    EXPECT_TRUE(g.canDealCards());
    // Moving row 2's only card away leaves that row empty while the talon still holds cards.
    spare(g).addCard(g.s.rows[2]->removeCard());
    EXPECT_FALSE(g.canDealCards()) << "cards remain but a row is empty";
    EXPECT_EQ(g.dealCards(), 0);
}

TEST(GroundsForADivorceTalon, DealsOnlyToRowsWithCards) {
    Table t(table(stackKind<GroundsForADivorceTalonStack>(), {}, 5), 0, {},
            [](KindGame& g) { g.s.talon->dealRow(); });
    t.newDeal();
    KindGame& g = t.g();
    // After one card per row, row 1 is emptied and only two cards are left in the talon.
    spare(g).addCard(g.s.rows[1]->removeCard());
    t.leaveInTalon(2, spare(g));
    // Rows 0 and 2 get the two cards; the empty row 1 is skipped, and row 3 gets none because the
    // talon runs out.
    EXPECT_EQ(g.dealCards(), 2);
    EXPECT_EQ(g.s.rows[0]->cards.size(), 2u);
    EXPECT_EQ(g.s.rows[1]->cards.size(), 0u) << "an empty row is skipped";
    EXPECT_EQ(g.s.rows[2]->cards.size(), 2u);
    EXPECT_EQ(g.s.rows[3]->cards.size(), 1u);
    // With the talon empty, its own dealCards returns 0.
    EXPECT_EQ(g.s.talon->dealCards(), 0) << "it never gathers";
}

// ------------------------------------------------------------ waste talons

TEST(WasteTalon, DealsNumDealThenTurnsTheWasteOver) {
    Table t(table(stackKind<WasteTalonStack>(), {.max_rounds = 2, .num_deal = 3}), 1);
    t.newDeal();
    KindGame& g = t.g();
    TalonStack& talon = *g.s.talon;
    Stack& waste = *g.s.waste;
    // num_deal 3 with 5 cards deals 3, then the remaining 2.
    t.leaveInTalon(5, spare(g));
    EXPECT_EQ(g.dealCards(), 3);
    // talon_left[1] is the top card and is dealt first, so it lies under talon_left[0] on the
    // waste.
    const CardList talon_left = talon.cards;
    EXPECT_EQ(g.dealCards(), 2) << "only two were left";
    ASSERT_EQ(waste.cards.size(), 5u);
    EXPECT_EQ(waste.cards[3], talon_left[1]);
    EXPECT_EQ(waste.cards[4], talon_left[0]);
    for (const AbstractCard* c : waste.cards) EXPECT_TRUE(c->face_up);

    const AbstractCard* waste_top = waste.cards.back();
    const Position before_turn = positionOf(g);
    ASSERT_TRUE(talon.canDealCards());
    // Turning the waste over moves all five cards back face down in reversed order and moves to
    // round 2; undo restores the cards and round 1.
    EXPECT_EQ(g.dealCards(), 5);
    EXPECT_EQ(talon.round, 2);
    EXPECT_TRUE(waste.cards.empty());
    EXPECT_EQ(talon.cards.front(), waste_top) << "the waste's top card becomes the talon's bottom card";
    for (const AbstractCard* c : talon.cards) EXPECT_FALSE(c->face_up);
    g.undo();
    EXPECT_EQ(positionOf(g), before_turn);
    EXPECT_EQ(talon.round, 1);
    g.redo();

    // The last round: the waste is not turned again.
    while (!talon.cards.empty()) g.dealCards();
    // Round 2 is the last of two, so the waste is not turned again.
    EXPECT_FALSE(talon.canDealCards());
}

TEST(WasteTalon, CanDealRules) {
    struct Case {
        const char* what;
        int redeals;
        int waste_max_cards;
        int talon_cards;
        int waste_cards;
        bool can_deal;
    };
    // A waste with max_cards 1 that already holds a card blocks dealing; with room it deals. With
    // an empty talon, one round cannot turn the waste over, while unlimited rounds can, as long as
    // the waste holds cards.
    const Case cases[] = {
        {"waste full", 0, 1, 5, 1, false},
        {"waste with room", 0, 1, 5, 0, true},
        {"one round, empty talon", 0, UNLIMITED_CARDS, 0, 4, false},
        {"unlimited rounds, empty talon", UNLIMITED_REDEALS, UNLIMITED_CARDS, 0, 4, true},
        {"unlimited rounds, nothing anywhere", UNLIMITED_REDEALS, UNLIMITED_CARDS, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int rounds = c.redeals < 0 ? c.redeals : c.redeals + 1;
        // Wraps the table builder to cap the waste once its stacks exist.
        Table t(
            [&](KindGame& g) {
                table(stackKind<WasteTalonStack>(), {.max_rounds = rounds})(g);
                g.s.waste->cap.max_cards = c.waste_max_cards;
            },
            c.redeals);
        t.newDeal();
        KindGame& g = t.g();
        // Cards move face up from the talon's top to the waste before leaveInTalon trims the
        // talon.
        for (int i = 0; i < c.waste_cards; ++i) {
            AbstractCard* k = g.s.talon->removeCard();
            k->showFace();
            g.s.waste->addCard(k);
        }
        t.leaveInTalon(static_cast<size_t>(c.talon_cards), spare(g));
        EXPECT_EQ(g.s.talon->canDealCards(), c.can_deal);
    }
    // A waste talon without its number of rounds is a malformed game.
    EXPECT_THROW(Table(table(stackKind<WasteTalonStack>())), ProgrammingError);
}

TEST(WasteTalon, DealAndTurnSounds) {
    Table t(table(stackKind<WasteTalonStack>(), {.max_rounds = 2}), 1);
    t.newDeal();
    KindGame& g = t.g();
    t.leaveInTalon(1, spare(g));
    t.app.sound.played.clear();
    // With one card, the first deal plays dealwaste and the second turns the waste over, playing
    // turnwaste at priority 20.
    g.dealCards(true);
    g.dealCards(true);
    std::vector<std::string> names;
    for (const auto& p : t.app.sound.played) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"dealwaste", "turnwaste"}));
    EXPECT_EQ(t.app.sound.played[1].priority, 20);
}

TEST(FaceUpWasteTalon, TopCardAlwaysFaceUp) {
    Table t(table(stackKind<FaceUpWasteTalonStack>(), {.max_rounds = 2}), 1);
    t.newDeal();
    KindGame& g = t.g();
    TalonStack& talon = *g.s.talon;
    t.leaveInTalon(3, spare(g));
    // A face-down top card is flipped and moved in one move, and the new top card then gets its
    // own single flip.
    EXPECT_EQ(g.dealCards(), 1);
    const MoveHistory::Entry first = g.moves.history.back();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<AFlipAndMoveMove>(first[0]));
    EXPECT_TRUE(std::holds_alternative<ASingleFlipMove>(first[1])) << "the new top card turned by its own flip";
    EXPECT_TRUE(talon.cards.back()->face_up);
    EXPECT_FALSE(talon.canMoveCards({talon.cards.back()})) << "seen but not taken";

    // The second card was already face up, so it simply moves.
    EXPECT_EQ(g.dealCards(), 1);
    EXPECT_TRUE(std::holds_alternative<AMoveMove>(g.moves.history.back()[0])) << "a face-up card just moves";
    g.dealCards();
    ASSERT_TRUE(talon.cards.empty());
    // After the third deal the talon is empty; the next deal turns all three back, with the new
    // top card face up.
    EXPECT_EQ(g.dealCards(), 3);
    EXPECT_TRUE(talon.cards.back()->face_up) << "turned up after the turn-over";
    EXPECT_FALSE(talon.cards.front()->face_up);
    const Position turned = positionOf(g);
    g.undo();
    g.redo();
    EXPECT_EQ(positionOf(g), turned);
}

TEST(OpenTalon, TopCardIsPlayedLikeAnOpenStacksCard) {
    Table t(table(stackKind<OpenTalonStack>()));
    // The talon joins the rows in the first of the three lists that autostacks returns; the rows
    // fill the other two.
    t.g().autostacks = [](const KindGame& g) {
        StackList flip = g.s.rows;
        flip.push_back(g.s.talon);
        return Game::AutoStacks{flip, g.s.rows, g.s.rows};
    };
    t.newDeal();
    KindGame& g = t.g();
    TalonStack& talon = *g.s.talon;
    // A spade 3 lies under a face-down heart Ace.
    t.emptyTable({{SPADE, 3, false}, {HEART, ACE, false}});
    // An open talon deals nothing; a click turns its top card up instead.
    EXPECT_FALSE(talon.canDealCards());
    EXPECT_EQ(talon.clickHandler(nullptr), 1) << "a click turns the face-down top card up";
    EXPECT_TRUE(talon.cards.back()->face_up);
    EXPECT_EQ(talon.clickHandler(nullptr), 0) << "nothing more to turn: a drag may start";
    EXPECT_EQ(talon.getHelp(), "Talon. 0 redeals");

    Stack& hearts = *g.s.foundations[HEART];
    EXPECT_TRUE(talon.canMoveCards({talon.cards.back()}));
    // The Ace plays to its foundation like a card from any open stack.
    talon.playMoveMove(1, hearts);
    EXPECT_EQ(pile(hearts).size(), 1u);
    EXPECT_TRUE(talon.cards.back()->face_up) << "the next card turns up by itself";
    EXPECT_EQ(talon.cards.back()->rank, 3);
    // The open talon accepts no cards from a row.
    EXPECT_FALSE(talon.acceptsCards(g.s.rows[0], {hearts.cards.back()}));
}

// ------------------------------------------------------------ texts and marker

TEST(TalonView, RoundText) {
    Table t([](KindGame& g) {
        table(stackKind<RedealTalonStack>(), {.max_rounds = 3})(g);
        // The round text is made while the stacks are built, before the opening deal, which writes
        // Round 1.
        g.s.talon->texts.rounds = g.app->canvas->createText(10, 120, TextStyle{});
    }, 2, {}, [](KindGame& g) { while (!g.s.talon->cards.empty()) g.s.talon->dealRowAvail(); });
    t.newDeal();
    KindGame& g = t.g();
    EXPECT_EQ(t.app.table.info(*g.s.talon->texts.rounds)->text, "Round 1");
    // The gather moves the text to the next round; undo writes the old round back.
    g.dealCards();
    EXPECT_EQ(t.app.table.info(*g.s.talon->texts.rounds)->text, "Round 2");
    g.undo();
    EXPECT_EQ(t.app.table.info(*g.s.talon->texts.rounds)->text, "Round 1");
}

TEST(TalonView, RedealMarkerBySize) {
    struct Case {
        const char* what;
        HeadlessCardSet cards;
        int max_rounds;
        bool image;
        std::optional<Point> text_at;
        Anchor anchor = ANCHOR_CENTER;
    };
    // 71×96 cards give the picture plus a text anchored south at (10 + 35, 10 + 96 - 4). 60×80
    // gives the picture only. 55×80 gives no picture and a centred text at (10 + 27, 10 + 40). A
    // single round gives the picture but no text.
    const Case cases[] = {
        {"71x96", {.cardw = 71, .cardh = 96}, 3, true, Point{10 + 35, 10 + 96 - 4}, ANCHOR_S},
        {"60x80", {.cardw = 60, .cardh = 80}, 3, true, std::nullopt},
        {"55x80", {.cardw = 55, .cardh = 80}, 3, false, Point{10 + 27, 10 + 40}, ANCHOR_CENTER},
        {"single round", {.cardw = 71, .cardh = 96}, 1, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int redeals = c.max_rounds - 1;
        Table t(table(stackKind<DealRowRedealTalonStack>(), {.max_rounds = c.max_rounds}), redeals, c.cards,
                [](KindGame& g) { g.s.talon->dealRow(); });
        t.newDeal();
        KindGame& g = t.g();
        TalonStack& talon = *g.s.talon;
        HeadlessCanvas& canvas = t.app.table;
        ASSERT_EQ(talon.images.redeal != nullptr, c.image);
        if (c.image) {
            const auto* info = canvas.info(*talon.images.redeal);
            // The picture is centred on the card: (10 + cardw / 2, 10 + cardh / 2).
            EXPECT_EQ(info->coords, (std::vector<int>{10 + c.cards.cardw / 2, 10 + c.cards.cardh / 2}));
            EXPECT_EQ(info->anchor, ANCHOR_CENTER);
            EXPECT_EQ(imageName(info->image), "redeal") << "the talon can deal";
            EXPECT_TRUE(canvas.isAbove(*talon.cards.back()->item, *talon.images.redeal)) << "cards cover it";
        }
        ASSERT_EQ(talon.texts.redeal != nullptr, c.text_at.has_value());
        if (c.text_at) {
            const auto* info = canvas.info(*talon.texts.redeal);
            EXPECT_EQ(info->coords, (std::vector<int>{c.text_at->x, c.text_at->y}));
            EXPECT_EQ(info->anchor, c.anchor);
            EXPECT_EQ(info->text, "Redeal");
        }
        // Deal everything out and through the rounds until nothing is left to do.
        while (g.canDealCards() && g.dealCards() > 0) {
        }
        // After dealing until the talon refuses or moves nothing, the talon is emptied. updateText
        // then shows the stop state: the stopsign picture, and a text that is empty beside a
        // picture or reads Stop on its own.
        t.leaveInTalon(0, spare(g));
        talon.updateText();
        if (c.image) {
            EXPECT_EQ(imageName(canvas.info(*talon.images.redeal)->image), "stopsign");
        }
        if (c.text_at) {
            EXPECT_EQ(canvas.info(*talon.texts.redeal)->text, c.image ? "" : "Stop");
        }
    }
}

// With card scaling the marker is built by every re-layout; the rebuilt one
// shows the talon's state at once.
TEST(TalonView, ScaledTableKeepsTheRedealText) {
    // The setting is restored when the test ends, so turning scaling on does not reach other
    // tests.
    Keep<bool> library(USE_IMAGE_LIBRARY);
    USE_IMAGE_LIBRARY = true;
    Table t(table(stackKind<DealRowRedealTalonStack>(), {.max_rounds = 3}), 2, HeadlessCardSet{.cardw = 71, .cardh = 96},
            [](KindGame& g) { g.s.talon->dealRow(); });
    t.newDeal();
    KindGame& g = t.g();
    TalonStack& talon = *g.s.talon;
    ASSERT_NE(talon.texts.redeal, nullptr);
    EXPECT_EQ(t.app.table.info(*talon.texts.redeal)->text, "Redeal");
    // resizeGame builds the marker again; the new text reads Redeal at once, and the picture stays
    // redeal.
    g.resizeGame();
    ASSERT_NE(talon.texts.redeal, nullptr);
    EXPECT_EQ(t.app.table.info(*talon.texts.redeal)->text, "Redeal");
    EXPECT_EQ(imageName(t.app.table.info(*talon.images.redeal)->image), "redeal");
}

}  // namespace
}  // namespace tavro
