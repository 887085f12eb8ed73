// The Tarock games of both modules on the headless front end: registrations,
// the deck, what the row and foundation kinds take and let go, the deals
// and refills that differ from their families, the redeals and the wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/gamedb.h"
#include "games/tarock.h"
#include "games_test_util.h"

namespace tavro {

// Each function adds one module's games to the manager it is given; the registration test hands
// them to the helpers, which compare what they add against the expected records.
void registerTarockGames(GameManager& gm);
void registerTarock1Games(GameManager& gm);

namespace test_tarock {
namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

// Suit indices as the cards carry them. Colour is suit / 2, so Wands 0 and Swords 1 share colour
// 0, Cups 2 and Coins 3 share colour 1, and trumps (4) get a colour of their own, 2.
constexpr int WAND = 0, SWORD = 1, CUP = 2, COIN = 3, T = 4;  // Wands and Swords dark, Cups and Coins red

TEST(TarockFamily, Registrations) {
    using namespace GI;
    // K and O are the two game-type values used below: O adds the open flag to K. U fills the last
    // field, the redeal count, which otherwise reads 1 for Grasshopper, 2 for Ponytail and 4 for
    // Trumps Row.
    const int K = GT_TAROCK | GT_ORIGINAL, O = K | GT_OPEN, U = UNLIMITED_REDEALS;
    const int B = SL_BALANCED, S = SL_MOSTLY_SKILL;
    gamestest::expectRegistrations(registerTarockGames, {
        {157, "Wheel of Fortune", "WheelOfFortune", K, 1, B, {}},
        {158, "Imperial Trumps", "ImperialTrumps", K, 1, B, {}, U},
        {159, "Pagat", "Pagat", O, 1, S, {}},
        {160, "Skiz", "Skiz", O, 1, S, {}},
        {161, "Fifteen Plus", "FifteenPlus", K, 1, B, {}},
        {162, "Excuse", "Excuse", O, 1, B, {}},
        {163, "Grasshopper", "Grasshopper", K, 1, S, {}, 1},
        {164, "Double Grasshopper", "DoubleGrasshopper", K, 2, S, {}, 1},
        {179, "Ponytail", "Ponytail", K, 2, S, {}, 2},
        {202, "Cavalier", "Cavalier", K, 1, S, {}},
        {203, "Five Aces", "FiveAces", K, 1, S, {}},
        {204, "Wicked", "Wicked", O, 1, B, {}, U},
        {205, "Nasty", "Nasty", O, 1, B, {}, U},
        {13160, "Imperial Trump Yukon", "ImperialTrumpYukon", K, 1, B, {}},
        {13161, "Klondike Nouveau", "KlondikeNouveau", K, 1, B, {}, U},
        {13162, "Yukon Nouveau", "YukonNouveau", K, 1, B, {}},
    });
    // The second module's games take the ids from 13163 on, plus 22232 for Le Grande Teton; Fool's
    // Up alone is rated as luck.
    gamestest::expectRegistrations(registerTarock1Games, {
        {13163, "Cockroach", "Cockroach", K, 1, S, {}},
        {13164, "Double Cockroach", "DoubleCockroach", K, 2, S, {}},
        {13165, "Corkscrew", "Corkscrew", O, 2, S, {}},
        {13166, "Serpent", "Serpent", O, 2, S, {}},
        {13167, "Rambling", "Rambling", O, 2, S, {}},
        {13168, "Fool's Up", "FoolsUp", K, 1, SL_LUCK, {}},
        {13169, "Trumps Row", "TrumpsRow", K, 1, S, {}, 4},
        {22232, "Le Grande Teton", "LeGrandeTeton", K, 1, B, {}},
    });
    // Both modules are checked together for rules pages.
    gamestest::expectRulesPages({registerTarockGames, registerTarock1Games});
    GameManager& gm = gamestest::builtinGames();
    // 157 and 13163 are each module's first registration; both must carry the Tarock category, the
    // 78-card deck and the contrib flag.
    for (const int id : {157, 13163}) {
        const GameInfo& gi = *gm.get(id);
        EXPECT_EQ(gi.category, GI::GC_TAROCK);
        EXPECT_EQ(gi.ncards, 78);
        EXPECT_TRUE(gi.si.game_flags & GI::GT_CONTRIB);
    }
    // Double Grasshopper, from the first module, counts both decks: 2 × 78 = 156.
    EXPECT_EQ(gm.get(164)->ncards, 156);
    // The second module's selection record counts one deck, or the cards in play.
    EXPECT_EQ(gm.get(13164)->si.ncards, 78);
    EXPECT_EQ(gm.get(13164)->ncards, 156);
    // Trumps Row's selection record also differs from its card count: 73 against the game's 78.
    EXPECT_EQ(gm.get(13169)->si.ncards, 73);
    EXPECT_EQ(gm.get(13169)->ncards, 78);
}

// Ids run suit by suit within a deck, 14 to a suit: Coin 13 is 3 × 14 + 13 = 55. The trumps follow
// at 56 + t, so trump 21 is 77. A second deck adds 78: its trump 5 is 78 + 56 + 5 = 139.
TEST(TarockDeck, IdsColoursAndNames) {
    gamestest::Played one(158), two(164);
    // Finds a card's id by deck, suit and rank, or -1 if the game has no such card.
    const auto id = [](const gamestest::Played& p, int deck, int suit, int rank) {
        for (const auto& c : p.game->cards)
            if (c->deck == deck && c->suit == suit && c->rank == rank) return c->id;
        return -1;
    };
    EXPECT_EQ(id(one, 0, WAND, 0), 0);
    EXPECT_EQ(id(one, 0, COIN, 13), 55);
    EXPECT_EQ(id(one, 0, T, 0), 56);
    EXPECT_EQ(id(one, 0, T, 21), 77);
    EXPECT_EQ(id(two, 1, T, 5), 139) << "trump t of the second deck is 134 + t";
    // Holds for both decks, trumps included: every trump has colour 2.
    for (const auto& c : two.game->cards) EXPECT_EQ(c->color, c->suit / 2) << c->id;
    // Suit ranks run from Ace 0 through Page 10 and Valet 11 to Queen 12 and King 13, so the rank
    // names list is the Tarock one.
    EXPECT_EQ(tarock::rankNames().at(10), "Page");
    EXPECT_EQ(tarock::rankNames().at(11), "Valet");
    EXPECT_EQ(tarock::suitNames().at(T), "Trump");
}

// A pile moved from row 1 onto row 0 (holding `target`): whether the rows let it.
TEST(TarockRows, WhatTheRowsTakeAndLetGo) {
    // One row case: the game, the cards put on row 0, the pile put on row 1, whether the whole
    // pile may move, and the message printed on failure.
    struct Case {
        int game;
        std::vector<C> target;
        std::vector<C> moved;
        bool ok;
        const char* why;
    };
    const Case cases[] = {
        // Imperial Trumps: an empty row takes a King or trump 21; trumps are wild for colour.
        {158, {}, {{CUP, 13}}, true, "a King opens a row"},
        {158, {}, {{T, 21}}, true, "so does the top trump"},
        {158, {}, {{WAND, 12}}, false, "a Queen does not"},
        {158, {}, {{T, 20}}, false, "nor a lower trump"},
        {158, {{CUP, 6}}, {{WAND, 5}}, true, "alternate colour"},
        {158, {{CUP, 6}}, {{COIN, 5}}, false, "same colour"},
        {158, {{CUP, 6}}, {{T, 5}}, true, "a trump goes on any card of the next rank"},
        {158, {{T, 7}}, {{CUP, 6}}, true, "any card goes on a trump"},
        {158, {{T, 7}}, {{T, 6}}, true, "trump on trump"},
        {158, {{CUP, 6}}, {{WAND, 5}, {COIN, 9}}, true, "any face-up group, in order or not"},
        {13160, {{CUP, 6}}, {{WAND, 5}, {CUP, 9}, {T, 3}}, true, "Yukon: the deepest card decides"},
        // Pagat and Skiz: by suit; runs that descend by rank move whole.
        {159, {}, {{WAND, 9}, {CUP, 8}}, true, "Pagat's empty row takes any run"},
        {160, {}, {{WAND, 9}, {CUP, 8}}, false, "Skiz's empty row wants a King"},
        {160, {}, {{WAND, 13}, {CUP, 12}}, true, "a run from a King"},
        {160, {}, {{T, 21}, {T, 20}}, true, "or from trump 21"},
        {159, {{WAND, 9}}, {{WAND, 8}}, true, "same suit"},
        {159, {{WAND, 9}}, {{CUP, 8}}, false, "another suit"},
        {159, {{WAND, 9}}, {{WAND, 8}, {WAND, 3}}, false, "a broken run does not move"},
        // Excuse: by rank alone, one card; an emptied row stays empty.
        {162, {{CUP, 7}}, {{T, 6}}, true, "a trump on a suit card"},
        {162, {{T, 7}}, {{WAND, 6}}, true, "a suit card on a trump"},
        {162, {}, {{WAND, 13}}, false, "an empty row takes nothing"},
        // Fifteen Plus: single cards, any card on an empty row.
        {161, {}, {{WAND, 3}}, true, "any card on an empty row"},
        {161, {{CUP, 6}}, {{SWORD, 5}}, true, "alternate colour"},
        // Wheel of Fortune: a cell holds two cards.
        {157, {}, {{WAND, 3}}, true, "an empty cell takes any card"},
        {157, {{WAND, 4}}, {{WAND, 3}}, true, "the card below in its suit"},
        {157, {{WAND, 5}, {WAND, 4}}, {{WAND, 3}}, false, "not a third card"},
        // Grasshopper's first row takes trumps only.
        {163, {{T, 9}}, {{T, 8}}, true, "the trump below"},
        {163, {{T, 9}}, {{WAND, 8}}, false, "no suit card"},
        {163, {}, {{T, 15}}, true, "an empty trump row takes any trump"},
        // Cavalier: one card on an empty row; only a built face-up run moves.
        {202, {}, {{WAND, 9}, {CUP, 8}}, false, "two cards on an empty row"},
        {202, {{COIN, 9}}, {{WAND, 8}, {CUP, 7}, {T, 6}, {SWORD, 5}}, true, "a run through a trump"},
        {202, {{COIN, 9}}, {{WAND, 8}, {SWORD, 7}}, false, "two dark cards"},
        {202, {{COIN, 9}}, {{WAND, 8}, {CUP, 7, false}, {SWORD, 6}}, false, "a face-down card in the group"},
        // Wicked and Nasty: down by suit, one card; Nasty's empty rows take a King.
        {204, {}, {{COIN, 13}}, false, "Wicked's empty row takes nothing"},
        {205, {}, {{COIN, 13}}, true, "Nasty's takes a King"},
        {205, {}, {{T, 21}}, true, "or trump 21"},
        {205, {}, {{T, 20}}, false, "but no lower trump"},
        {205, {{T, 9}}, {{T, 8}}, true, "trump below trump"},
        // The second module's rows test whole runs and never take a card on an empty row.
        {13165, {}, {{WAND, 13}}, false, "an emptied row stays empty"},
        {13165, {{CUP, 9}}, {{T, 8}, {CUP, 7}}, true, "Corkscrew: by rank"},
        {13165, {{CUP, 9}}, {{WAND, 8}, {CUP, 6}}, false, "a run with a gap"},
        {13166, {{T, 6}}, {{T, 5}}, true, "Serpent: trump on trump"},
        {13166, {{WAND, 6}}, {{T, 5}}, true, "a trump on a dark card"},
        {13166, {{CUP, 6}}, {{T, 5}}, true, "and on a red one"},
        {13166, {{T, 5}}, {{WAND, 4}}, true, "a dark card on a trump"},
        {13166, {{CUP, 9}}, {{WAND, 8}, {T, 7}, {SWORD, 6}}, true, "a trump in the run lifts the colour test"},
        {13166, {{CUP, 9}}, {{WAND, 8}, {SWORD, 7}}, false, "two dark cards"},
        {13167, {{WAND, 6}}, {{WAND, 5}}, true, "Rambling: by suit"},
        {13167, {{WAND, 6}}, {{CUP, 5}}, false, "not another suit"},
    };
    // Each case gets a fresh bare table, so no case sees another's cards. The whole moved pile is
    // asked for, its size taken from the case.
    for (const Case& c : cases) {
        Bare b(c.game);
        b.place(b.row(0), c.target);
        b.place(b.row(1), c.moved);
        EXPECT_EQ(b.moves(1, 0, c.moved.size()), c.ok) << c.game << ": " << c.why;
    }
}

// Imperial Trumps holds each suit foundation back until the trump foundation is far enough along.
TEST(TarockFoundations, ImperialTrumpsWaitForTheTrumps) {
    Bare b(158);
    Stack& cups = b.foundation(CUP);
    Stack& trumps = b.foundation(T);
    // An Ace (rank 0) waits on a row while the trump foundation is still empty.
    b.place(b.row(0), {{CUP, 0}});
    EXPECT_FALSE(b.moves(b.row(0), cups, 1)) << "no Ace before the Fool";
    b.place(trumps, {{T, 0}});
    EXPECT_TRUE(b.moves(b.row(0), cups, 1));
    Stack& wands = b.foundation(WAND);
    // Wands are built from Ace to Queen, and the trumps from 1 to 12 on top of the Fool: thirteen
    // trumps, one short of what the King asks.
    for (int r = 0; r <= 12; ++r) b.place(wands, {{WAND, r}});
    for (int t = 1; t <= 12; ++t) b.place(trumps, {{T, t}});
    b.place(b.row(1), {{WAND, 13}});
    EXPECT_FALSE(b.moves(b.row(1), wands, 1)) << "the King needs fourteen trumps";
    // Trump 13 makes fourteen trumps, 0 to 13, and now the King is taken.
    b.place(trumps, {{T, 13}});
    EXPECT_TRUE(b.moves(b.row(1), wands, 1));

    // The same Ace and the same empty trump foundation in Klondike Nouveau: the Ace goes up at
    // once.
    Bare nouveau(13161);
    nouveau.place(nouveau.row(0), {{CUP, 0}});
    EXPECT_TRUE(nouveau.moves(nouveau.row(0), nouveau.foundation(CUP), 1)) << "Klondike Nouveau does not wait";
}

TEST(Grasshopper, TheReserveRefillsEmptiedRows) {
    Bare b(163);
    Stack& reserve = b.reserve();
    // The reserve's bottom card is a face-down 10 of Coins (rank 9); its top is the face-up 5 of
    // Cups.
    b.place(reserve, {{COIN, 9, false}, {CUP, 4}});
    b.place(b.row(1), {{WAND, 9}});
    // Row 1's only card leaves, so the row empties; that draws the reserve's top card into it and
    // turns the next one up.
    gamestest::takeTopCard(b.g(), b.row(1), b.waste());
    ASSERT_EQ(b.row(1).cards.size(), 1u);
    EXPECT_EQ(b.row(1).cards.back()->suit, CUP) << "the reserve's 5 of Cups moved in";
    ASSERT_EQ(reserve.cards.size(), 1u);
    EXPECT_TRUE(reserve.cards.back()->face_up) << "and the next card turned up";

    // Row 0 is the trump row; emptying it leaves it empty because the reserve's top, now the 10 of
    // Coins, is a suit card.
    b.place(b.row(0), {{T, 4}});
    gamestest::takeTopCard(b.g(), b.row(0), b.waste());
    EXPECT_TRUE(b.row(0).cards.empty()) << "a trump row takes no suit card from the reserve";
    EXPECT_EQ(reserve.cards.size(), 1u);

    // A card let go a third of a card step below a foundation still lands there.
    AbstractCard& card = *b.row(1).cards.back();
    Stack& trumps = b.foundation(T);
    card.x = trumps.x;
    card.y = trumps.y + (b.row(1).y - trumps.y) / 3;
    EXPECT_EQ(b.g().getClosestStack(card, &b.row(1)), &trumps);

    // A Double Grasshopper deal leaves 28 cards in the reserve across its 11 rows; the two trump
    // rows start empty.
    Dealt two(164);
    EXPECT_EQ(two.reserve().cards.size(), 28u);
    EXPECT_EQ(std::count_if(two.g().s.rows.begin(), two.g().s.rows.end(),
                            [](const Stack* r) { return r->cards.empty(); }),
              2) << "two trump rows";
    EXPECT_EQ(two.g().s.rows.size(), 11u);
}

// Excuse's shuffle, in dealing order: a King or trump 21 changes places with
// the first card dealt earlier to its row that is neither.
TEST(Excuse, KingsSinkToTheBottomOfTheirRows) {
    // The whole deck in id order is the material for the dealing orders built below.
    Dealt d(162);
    CardList deck;
    for (const auto& c : d.g().cards) deck.push_back(c.get());
    const auto isKing = [](const AbstractCard* c) { return tarock::isTarockKing(*c); };
    // Builds a dealing order with king cards at the asked positions and the plain cards, in order,
    // everywhere else; once the plain cards run out the leftover kings fill the end. With five
    // kings and {64}: places 0 to 63 are plain, 64 is a king, 65 to 73 the last nine plain cards,
    // and 74 to 77 the other four kings.
    const auto kingAt = [&](CardList order, std::vector<std::size_t> kings) {
        // The kings where asked, the other cards in order elsewhere.
        // The kings not asked for close the deal.
        CardList plain, high, out(order.size());
        for (AbstractCard* c : order) (isKing(c) ? high : plain).push_back(c);
        std::size_t k = 0, p = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const bool asked = std::find(kings.begin(), kings.end(), i) != kings.end();
            out[i] = asked || p == plain.size() ? high[k++] : plain[p++];
        }
        return out;
    };
    // The shuffle hook works on talon order, the reverse of dealing order, so the list is reversed
    // going in and again coming out, and the results read by dealing position.
    const auto hooked = [&](const CardList& dealing) {
        const CardList talon(dealing.rbegin(), dealing.rend());
        const CardList after = d.g()._shuffleHook(talon);
        return CardList(after.rbegin(), after.rend());
    };
    {
        // Positions 0, 16 and 64 reach the same row in this deal; the king at 64 trades places
        // with the plain card at 0.
        const CardList dealing = kingAt(deck, {64});
        const CardList after = hooked(dealing);
        EXPECT_EQ(after[0], dealing[64]);
        EXPECT_EQ(after[64], dealing[0]);
    }
    {
        // With a king already at 0, the king at 64 trades with 16, the row's first plain card.
        const CardList dealing = kingAt(deck, {0, 64});
        const CardList after = hooked(dealing);
        EXPECT_EQ(after[0], dealing[0]) << "a king dealt first stays";
        EXPECT_EQ(after[16], dealing[64]) << "so the next one goes one deeper";
        EXPECT_EQ(after[64], dealing[16]);
    }
}

// Five Aces, Wicked and Nasty each deal the Ace of every suit onto foundation f = suit, the Fool
// onto the trump foundation.
TEST(Cavalier, FiveAcesStartsTheFoundationsAndWickedRedeals) {
    for (const int id : {203, 204, 205}) {
        Dealt d(id);
        for (int f = 0; f <= T; ++f) {
            ASSERT_EQ(d.foundation(f).cards.size(), 1u) << id;
            EXPECT_EQ(d.foundation(f).cards[0]->suit, f) << id;
            EXPECT_EQ(d.foundation(f).cards[0]->rank, 0) << id;
        }
    }
    // Ten Wands, ranks 1 to 10, are the only row cards for Wicked's redeal.
    Bare b(204);
    std::vector<C> ten;
    for (int r = 1; r <= 10; ++r) ten.push_back({WAND, r});
    b.place(b.row(5), ten);
    // Moving the talon's cards off to a foundation leaves the redeal nothing but the row cards to
    // gather.
    while (!b.talon().cards.empty()) {  // the talon gathers into nothing but an empty hand
        AbstractCard* c = b.talon().cards.back();
        b.talon().removeCard(c);
        b.foundation(0).addCard(c);
    }
    ASSERT_TRUE(b.talon().canDealCards());
    b.g().dealCards(false);
    std::vector<std::size_t> sizes;
    for (int r = 0; r < 4; ++r) sizes.push_back(b.row(r).cards.size());
    // The ten gathered cards go back four to a row from row 0: 4, 4, 2, and none left for row 3.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{4, 4, 2, 0}));
    // The redeal counts as a new talon round.
    EXPECT_EQ(b.talon().round, 2);
}

// Ponytail's foundations start at a base rank and wrap past the top. Here the base is set to 13 by
// hand on every foundation; foundation 8 is the trump one.
TEST(Ponytail, TrumpFoundationsGoRoundFromTheBaseRank) {
    Bare b(179);
    for (Stack* f : b.g().s.foundations) f->cap.base_rank = 13;
    Stack& trumps = b.foundation(8);
    b.place(b.row(0), {{T, 12}});
    EXPECT_FALSE(b.moves(b.row(0), trumps, 1)) << "a foundation starts at the base rank";
    b.place(b.row(1), {{T, 13}});
    b.play(b.row(1), trumps);
    b.place(b.row(2), {{T, 14}});
    b.play(b.row(2), trumps);
    // Trumps 13 to 21 now fill the foundation, so the next card up must wrap round to the Fool.
    b.place(trumps, {{T, 15}, {T, 16}, {T, 17}, {T, 18}, {T, 19}, {T, 20}, {T, 21}});
    b.place(b.row(3), {{T, 0}});
    EXPECT_TRUE(b.moves(b.row(3), trumps, 1)) << "trump 0 follows trump 21 going up";
    // Cards 0 and 13 are the Ace and King of Wands by the id scheme, a pair that meets across the
    // wrap.
    EXPECT_TRUE(b.g().shallHighlightMatch(b.row(0), *b.g().cards[0], b.row(1), *b.g().cards[13]))
        << "Ace and King of a suit match";

    // The base card is never a trump, and the info text names it in Tarock ranks.
    bool named_page = false;
    // Sixty numbered deals check the dealt base card and the info text. At least one of them must
    // show a Page (rank 10), a name only the Tarock rank list has.
    for (int deal = 1; deal <= 60; ++deal) {
        Dealt d(179, std::to_string(deal));
        const auto home = std::find_if(d.g().s.foundations.begin(), d.g().s.foundations.end(),
                                       [](const Stack* f) { return !f->cards.empty(); });
        ASSERT_NE(home, d.g().s.foundations.end());
        const AbstractCard& base = *(*home)->cards.front();
        EXPECT_FALSE(tarock::isTrump(base)) << deal;
        EXPECT_EQ(d.text(d.g().texts.info), tarock::rankNames().at(static_cast<std::size_t>(base.rank))) << deal;
        named_page = named_page || base.rank == 10;
    }
    EXPECT_TRUE(named_page) << "no deal showed a Page";
}

// In each of three numbered deals, every row after row 0 that holds cards starts with a King. No
// King lies anywhere but at the bottom of a row; row 0 may start with any card.
TEST(Corkscrew, KingsOpenTheRowsAndLongRowsRunRight) {
    for (const char* number : {"1", "2", "123456"}) {
        Dealt d(13165, number);
        for (std::size_t i = 0; i < d.g().s.rows.size(); ++i) {
            const CardList& cs = d.row(static_cast<int>(i)).cards;
            if (cs.empty()) continue;
            if (i > 0) {
                EXPECT_TRUE(tarock::isTarockKing(*cs.front())) << number << " row " << i;
            }
            for (std::size_t k = 1; k < cs.size(); ++k)
                EXPECT_FALSE(tarock::isTarockKing(*cs[k])) << number << " row " << i << " card " << k;
        }
    }
    // Row 0 gets 56 cards, each suit from King down to Ace, long enough that its fan must bend;
    // row 1 gets one card as the point of reference.
    Bare b(13165);
    std::vector<C> long_row;
    for (int suit = 0; suit < 4; ++suit)
        for (int r = 13; r >= 0; --r) long_row.push_back({suit, r});
    b.place(b.row(0), long_row);
    b.place(b.row(1), {{SWORD, 3}});
    const AbstractCard& top = *b.row(0).cards.back();
    // The top card lies right of row 1's x, yet the nearest row to it is still row 0, so a drop
    // there returns to its own row.
    ASSERT_GT(top.x, b.row(1).x) << "the row turned right";
    EXPECT_EQ(b.g()._getClosestStack(top.x, top.y, b.g().s.rows, nullptr), &b.row(0));
}

// Le Grande Teton plays a row card onto the waste when its rank is one above or below, Ace and
// King counting as neighbours, with trumps wild on either side. Each case plays from row 20.
TEST(LeGrandeTeton, KingsAndAcesMeetAndTrumpsAreWild) {
    struct Case {
        C waste, played;
        bool ok;
    };
    const Case cases[] = {
        {{CUP, 13}, {WAND, 0}, true},  {{CUP, 13}, {WAND, 12}, true}, {{CUP, 13}, {WAND, 5}, false},
        {{CUP, 13}, {T, 7}, true},     {{T, 3}, {WAND, 9}, true},
    };
    for (const Case& c : cases) {
        Bare b(22232);
        b.place(b.waste(), {c.waste});
        b.place(b.row(20), {c.played});
        EXPECT_EQ(b.moves(b.row(20), b.waste(), 1), c.ok) << c.waste.suit << "/" << c.waste.rank << " "
                                                          << c.played.suit << "/" << c.played.rank;
    }
}

// Fool's Up discards a card to foundation 0 when a row card outranks it within its suit, the Ace
// counting highest. The Fool goes under trump 1, but no card goes under trump 21, and no Ace goes
// at all.
TEST(FoolsUp, DiscardsAndTheWin) {
    struct Case {
        C card, other;
        bool ok;
    };
    const Case cases[] = {
        {{T, 0}, {T, 1}, true},           // the Fool goes under any higher trump
        {{T, 5}, {T, 2}, false},          // not under a lower one
        {{SWORD, 0}, {SWORD, 5}, false},  // an Ace never goes
        {{SWORD, 4}, {SWORD, 0}, true},   // the Ace counts high
        {{T, 21}, {T, 20}, false},
    };
    for (const Case& c : cases) {
        Bare b(13168);
        b.place(b.row(0), {c.card});
        b.place(b.row(1), {c.other});
        EXPECT_EQ(b.moves(b.row(0), b.foundation(0), 1), c.ok) << c.card.suit << "/" << c.card.rank;
    }
    // The foundation holds all but the four Aces and trump 21: 52 suit cards and trumps 0 to 20.
    // That leaves five cards for the rows, and the game is won only with one of them on each of
    // five rows.
    Bare b(13168);
    std::vector<C> rest;
    for (int suit = 0; suit < 4; ++suit)
        for (int r = 1; r <= 13; ++r) rest.push_back({suit, r});
    for (int t = 0; t < 21; ++t) rest.push_back({T, t});
    b.place(b.foundation(0), rest);
    b.place(b.row(0), {{WAND, 0}});
    b.place(b.row(1), {{SWORD, 0}, {CUP, 0}});
    b.place(b.row(2), {{COIN, 0}});
    b.place(b.row(3), {{T, 21}});
    EXPECT_FALSE(b.g().isGameWon()) << "two cards on one row, none on another";
    // Moving the Ace of Cups from row 1 onto the empty row 4 puts one card on each row.
    b.play(b.row(1), b.row(4));
    EXPECT_TRUE(b.g().isGameWon());
}

// In Trumps Row, places 0, 14, 28 and 42 open the suit lines and take a 2 (rank 1) of any suit but
// no trump; place 56 opens the trump line, taking trump 1 and no suit card.
TEST(TrumpsRow, PlacesRedealAndWin) {
    Bare b(13169);
    struct Case {
        int place;
        C card;
        bool ok;
    };
    const Case cases[] = {
        {0, {WAND, 1}, true}, {0, {T, 1}, false},  {14, {COIN, 1}, true},
        {56, {T, 1}, true},   {56, {WAND, 1}, false},
    };
    for (const Case& c : cases) {
        // The table is cleared before each case, so only the case's card is on it.
        b.clear();
        b.place(b.row(5), {c.card});
        EXPECT_EQ(b.moves(b.row(5), b.row(c.place), 1), c.ok) << c.place;
    }
    b.clear();
    // Place 55 + t holds trump t: 69 holds trump 14, and 70, where trump 15 goes, starts the
    // second trump line.
    b.place(b.row(69), {{T, 14}});
    b.place(b.row(5), {{T, 15}});
    EXPECT_TRUE(b.moves(b.row(5), b.row(70), 1)) << "the second trump line continues the first";

    // Solved: each suit line from its 2 to its King, the trumps 1 to 21 in order.
    b.clear();
    // Suit line s fills places 14s to 14s + 12 with 2 to King of suit 3 - s, so any suit may hold
    // any line. The line's fourteenth place stays empty, and the trumps fill places 56 to 76.
    for (int suit = 0; suit < 4; ++suit)
        for (int r = 1; r <= 13; ++r) b.place(b.row(14 * suit + r - 1), {{3 - suit, r}});
    for (int t = 1; t <= 21; ++t) b.place(b.row(55 + t), {{T, t}});
    EXPECT_TRUE(b.g().isGameWon());
    // Swapping trumps 2 and 3 puts the trump line out of order, and the win goes.
    std::swap(b.row(57).cards, b.row(58).cards);
    EXPECT_FALSE(b.g().isGameWon());

    // A redeal with place 56 empty takes the whole trump line and leaves 56 a gap.
    Dealt d(13169);
    // Before the redeal, place 56 is emptied by moving its card into the first gap found.
    if (!d.row(56).cards.empty()) {  // its card into another gap
        const auto gap = std::find_if(d.g().s.rows.begin(), d.g().s.rows.end(),
                                      [](const Stack* r) { return r->cards.empty(); });
        ASSERT_NE(gap, d.g().s.rows.end());
        gamestest::takeTopCard(d.g(), d.row(56), **gap);
    }
    const auto onRows = [&] {
        std::size_t n = 0;
        for (const Stack* r : d.g().s.rows) n += r->cards.size();
        return n;
    };
    const std::size_t before = onRows();
    // The redeal keeps every card on the rows, leaves place 56 empty and moves the talon to round
    // 2.
    ASSERT_GT(d.g().dealCards(false), 0);
    EXPECT_TRUE(d.row(56).cards.empty());
    EXPECT_EQ(onRows(), before);
    EXPECT_EQ(d.talon().round, 2);
    // j counts the line's kept run: a 2 at the line's start, then the same suit rising one rank
    // per place. j stays 0 if the line does not start with a 2. The place straight after the run
    // must be empty, and j below 14 keeps it inside the line.
    for (int line : {0, 14, 28, 42}) {  // each suit line has its gap right behind its kept run
        int j = 0;
        const Stack* lead = &d.row(line);
        while (j < 14 && !d.row(line + j).cards.empty() && lead->cards.back()->rank == 1 &&
               d.row(line + j).cards.back()->suit == lead->cards.back()->suit &&
               d.row(line + j).cards.back()->rank == 1 + j)
            ++j;
        ASSERT_LT(j, 14);
        EXPECT_TRUE(d.row(line + j).cards.empty()) << "line " << line;
    }
}

// The demonstration's win rate over 50 deals of each game: run by hand with
// --gtest_also_run_disabled_tests.
TEST(TarockDemo, DISABLED_WinRates) {
    // The ids come from both modules' registrations, so every game of the family is played.
    gamestest::printDemoWinRates(gamestest::familyIds({registerTarockGames, registerTarock1Games}));
}

}  // namespace
}  // namespace test_tarock
}  // namespace tavro
