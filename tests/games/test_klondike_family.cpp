// The games built on Klondike, on the headless front end: the registration
// table, the stack rules of the variants as tables of cases, their deals,
// the refill rules, the fixed base ranks, the joker games and the casino.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/tempdir.h"
#include "engine/core/settings.h"
#include "engine/host/stats_iface.h"
#include "engine/solver/solver.h"
#include "engine/stacks/foundation.h"
#include "games/klondike.h"
#include "games_test_util.h"
#include "../support/paths.h"

namespace tavro {
namespace test_klondike_family {
namespace {

using gamestest::Played;
using testing_cards::C;

constexpr int JOKER = 4;

// One game of the family, dealt with a fixed number; no automatic deal
// refills the waste behind a test's back.
struct Fam : Played {
    // Cancels every dialog the game raises, turns the automatic deal off and deals from the given
    // number, so the same id and number always give the same layout. Tests that need the automatic
    // deal switch it back on after construction.
    explicit Fam(int id, const std::string& number = "123456") : Played(id) {
        app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
        app.options.autodeal = false;
        deal(number);
    }
    Game& g() { return *game; }
    // The accessors index with at(), so asking for a stack the game does not have throws
    // std::out_of_range instead of reading past the end of the list.
    Stack& row(int i) { return *game->s.rows.at(static_cast<size_t>(i)); }
    Stack& found(int i) { return *game->s.foundations.at(static_cast<size_t>(i)); }
    Stack& res(int i) { return *game->s.reserves.at(static_cast<size_t>(i)); }
    Stack& waste() { return *game->s.waste; }
    TalonStack& talon() { return *game->s.talon; }
    // The stack's cards go to the talon, face down.
    void clear(Stack& st) {
        while (!st.cards.empty()) {
            AbstractCard* c = st.removeCard();
            c->showBack();
            talon().addCard(c);
        }
    }
    // Replaces a stack's contents: the old cards go to the talon first, then place lays the listed
    // cards in the vector's order, the last entry ending on top.
    void lay(Stack& st, const std::vector<C>& cs) {
        clear(st);
        place(st, cs);
    }
    std::string text(const std::unique_ptr<CanvasText>& t) { return t ? app.table.info(*t)->text : "<none>"; }
};

// Checks the exact registration order, the data of a sample of games, the solver list, each game's
// solver adapter against its flag, and two lookups by name.
TEST(KlondikeFamily, RegistersItsGamesInTheFamilysOrder) {
    GameManager gm;
    registerKlondikeGames(gm);
    // The comparison with this list is exact, so adding, dropping or reordering a registration
    // fails here.
    const std::vector<int> order = {
        2,   61,  129, 18,  58,  67,  39,  66,  224, 33,  225, 107, 81,  215, 231, 229, 4,   127, 133, 221,
        222, 233, 232, 223, 230, 236, 263, 326, 327, 350, 361, 362, 388, 389, 390, 407, 420, 434, 452, 453,
        470, 471, 473, 474, 475, 479, 491, 518, 522, 532, 539, 541, 572, 585, 586, 601, 602, 607, 627, 630,
        633, 634, 651, 667, 669, 726, 821, 849, 855, 861, 869, 873, 888, 893, 913, 930, 954, 956, 957};
    std::vector<int> ids;
    for (const GameInfo* gi : gm.getAllGames()) ids.push_back(gi->id);
    EXPECT_EQ(ids, order);

    // Expected registration data for one game; scoring stands for whether the GT_SCORE bit is set
    // in the game flags.
    struct Rec {
        int id;
        const char* name;
        int decks, redeals, ncards;
        bool scoring;
    };
    const Rec recs[] = {
        {129, "Vegas Klondike", 1, 0, 52, true},  {61, "Casino Klondike", 1, 2, 52, true},
        {855, "Half Klondike", 1, -1, 26, false}, {669, "Scarp", 3, 0, 156, false},
        {954, "Wildcards", 1, 0, 54, false},     {957, "Joke Klon (Draw 3)", 1, -1, 54, false},
        {389, "Senate +", 2, 0, 104, false},     {350, "Q.C.", 2, 1, 104, false},
    };
    // ASSERT_NE stops the test at an unknown id, before the later lines use the null pointer.
    for (const Rec& r : recs) {
        const GameInfo* gi = gm.get(r.id);
        ASSERT_NE(gi, nullptr) << r.id;
        EXPECT_EQ(gi->name, r.name);
        EXPECT_EQ(gi->decks, r.decks) << r.name;
        EXPECT_EQ(gi->redeals, r.redeals) << r.name;
        EXPECT_EQ(gi->ncards, r.ncards) << r.name;
        EXPECT_EQ((gi->si.game_flags & GI::GT_SCORE) != 0, r.scoring) << r.name;
    }
    EXPECT_EQ(gm.get(954)->subcategory, GI::GS_JOKER_DECK);
    // The solver list, and each game's adapter agreeing with it.
    EXPECT_EQ(gm.getGamesForSolver(), (std::vector<int>{215, 231, 601, 602, 954}));
    // Each registered game is dealt in turn, so that whether getSolverClass returns a factory can
    // be compared with the has_solver flag of the same registration.
    for (const GameInfo* gi : gm.getAllGames()) {
        Played p(*gi);
        EXPECT_EQ(static_cast<bool>(p.game->getSolverClass()), gi->gameclass.has_solver) << gi->name;
    }
    // "K.C." resolves to 350, the id registered above under the name "Q.C.", so a game can be
    // found by a second name.
    EXPECT_EQ(gm.getGameByName("K.C."), 350);
    EXPECT_EQ(gm.getGameByName("Idiot's Delight"), 233);
}

// Every stack of every registered game must lie wholly inside the table, measured with the card
// image's width and height, and no two stacks may share a top-left corner.
TEST(KlondikeFamily, EveryTableHoldsItsStacksApart) {
    GameManager gm;
    registerKlondikeGames(gm);
    for (const GameInfo* gi : gm.getAllGames()) {
        Played p(*gi);
        const Game& g = *p.game;
        const int cw = p.app.images->CARDW, ch = p.app.images->CARDH;
        // Keyed by a stack's (x, y), so a second stack at the same corner makes emplace fail and
        // return the first one.
        std::map<std::pair<int, int>, const Stack*> places;
        for (const Stack* st : g.allstacks) {
            EXPECT_GE(st->x, 0) << gi->name << " " << st->str();
            EXPECT_GE(st->y, 0) << gi->name << " " << st->str();
            EXPECT_LE(st->x + cw, g.width) << gi->name << " " << st->str();
            EXPECT_LE(st->y + ch, g.height) << gi->name << " " << st->str();
            const auto [it, fresh] = places.emplace(std::pair{st->x, st->y}, st);
            // Only the Lucky games' talon, which is never seen, shares its place.
            if (!fresh) {
                // gi->id / 10 == 58 holds for ids 580 to 589; of the registered ids that means 585
                // and 586, and the talon is the only stack there that may share a place.
                EXPECT_TRUE(it->second == g.s.talon && gi->id / 10 == 58) << gi->name << " " << st->str();
            }
        }
    }
}

// ------------------------------------------------------------ stack rules

enum Kind { ROW, FOUNDATION, RESERVE, WASTE };

// One stack of a case: its kind, its index among the game's stacks of that kind, and the cards to
// lay on it, bottom first. The index is not used for WASTE.
struct Pile {
    Kind kind;
    int index;
    std::vector<C> cards;
};

// Turns a case's pile into the dealt game's stack of that kind and index.
Stack& pileStack(Fam& f, const Pile& p) {
    switch (p.kind) {
        case ROW: return f.row(p.index);
        case FOUNDATION: return f.found(p.index);
        case RESERVE: return f.res(p.index);
        case WASTE: return f.waste();
    }
    // Reached only for a Kind value outside the four cases.
    throw std::logic_error("pile");
}

// Asks whether `to` accepts the top ncards of `from` once both are laid; `what` names the case in
// a failure message.
struct AcceptCase {
    const char* what;
    int game;
    Pile to;
    Pile from;
    int ncards;
    bool accepted;
};

// Each case gets a freshly dealt game, so no case sees cards that an earlier case moved.
TEST(KlondikeFamily, WhatTheStacksAccept) {
    // Ranks count from zero here: H7 is {HEART, 6} and S9 is {SPADE, 8}, one below the rank
    // printed on the card.
    const C H7{HEART, 6}, D6{DIAMOND, 5}, S6{SPADE, 5}, S8{SPADE, 7}, C7{CLUB, 6}, S9{SPADE, 8};
    const C HQ{HEART, QUEEN}, HK{HEART, KING}, SK{SPADE, KING}, CK{CLUB, KING}, DK{DIAMOND, KING};
    const C HA{HEART, ACE}, CA{CLUB, ACE}, H8{HEART, 7}, S7{SPADE, 6}, H3{HEART, 2}, H5{HEART, 4};
    // S8down is dealt face down; the Joke Klon case uses it to show that a joker is refused on a
    // hidden card.
    const C joker{JOKER, 0}, S8down{SPADE, 7, false};
    const AcceptCase cases[] = {
        {"Whitehead: a red 6 on a red 7 of another suit", 67, {ROW, 0, {H7}}, {ROW, 1, {D6}}, 1, true},
        {"Whitehead: not a black 6 on a red 7", 67, {ROW, 0, {H7}}, {ROW, 1, {S6}}, 1, false},
        {"Smokey: an empty row refuses a Queen", 869, {ROW, 0, {}}, {WASTE, 0, {HQ}}, 1, false},
        {"Smokey: an empty row takes a King", 869, {ROW, 0, {}}, {WASTE, 0, {SK}}, 1, true},
        {"Eight by Eight: an empty row takes a single card", 651, {ROW, 0, {}}, {ROW, 1, {S9, H8}}, 1, true},
        {"Eight by Eight: an empty row refuses a run", 651, {ROW, 0, {}}, {ROW, 1, {S9, H8}}, 2, false},
        {"Batsford: the reserve refuses a Queen", 133, {RESERVE, 0, {}}, {WASTE, 0, {HQ}}, 1, false},
        {"Batsford: the reserve takes a King", 133, {RESERVE, 0, {}}, {WASTE, 0, {HK}}, 1, true},
        {"Batsford: the reserve keeps three Kings at most", 133, {RESERVE, 0, {CK, SK, HK}}, {WASTE, 0, {DK}}, 1,
         false},
        {"Eight Sages: a row refuses a card from a row", 726, {ROW, 0, {S8}}, {ROW, 1, {H7}}, 1, false},
        {"Eight Sages: a row takes a card from the waste", 726, {ROW, 0, {S8}}, {WASTE, 0, {H7}}, 1, true},
        {"Kingsley: an empty row takes an Ace", 667, {ROW, 0, {}}, {WASTE, 0, {HA}}, 1, true},
        {"Kingsley: an empty row refuses a King", 667, {ROW, 0, {}}, {WASTE, 0, {HK}}, 1, false},
        {"Kingsley: a foundation starts with the King", 667, {FOUNDATION, 0, {}}, {WASTE, 0, {CK}}, 1, true},
        {"Kingsley: a foundation refuses the Ace first", 667, {FOUNDATION, 0, {}}, {WASTE, 0, {CA}}, 1, false},
        {"Kingsley: rows build up", 667, {ROW, 0, {S7}}, {WASTE, 0, {H8}}, 1, true},
        {"Morehead: not in the card's own suit", 362, {ROW, 0, {S8}}, {ROW, 1, {{SPADE, 6}}}, 1, false},
        {"Morehead: any other suit", 362, {ROW, 0, {S8}}, {ROW, 1, {C7}}, 1, true},
        {"Canister: down regardless of suit", 231, {ROW, 0, {S8}}, {ROW, 1, {C7}}, 1, true},
        {"British Canister: an empty row refuses an 8", 602, {ROW, 0, {}}, {ROW, 1, {S8}}, 1, false},
        {"British Canister: an empty row takes a King", 602, {ROW, 0, {}}, {ROW, 1, {HK}}, 1, true},
        {"Usk: an empty row takes only a King", 539, {ROW, 0, {}}, {ROW, 1, {HQ}}, 1, false},
        {"King Albert: an empty row takes any card", 233, {ROW, 0, {}}, {ROW, 1, {S8}}, 1, true},
        {"King Albert: a reserve takes nothing", 233, {RESERVE, 0, {}}, {ROW, 1, {S8}}, 1, false},
        {"King Albert: a reserve card goes to a row", 233, {ROW, 0, {S8}}, {RESERVE, 1, {H7}}, 1, true},
        {"Northwest Territory: an empty row refuses a Queen", 361, {ROW, 0, {}}, {RESERVE, 0, {HQ}}, 1, false},
        {"Northwest Territory: an empty row takes a King", 361, {ROW, 0, {}}, {RESERVE, 0, {HK}}, 1, true},
        {"Big Bertha: the King foundation takes Kings of any suit", 630, {FOUNDATION, 8, {CK, SK}},
         {ROW, 0, {HK}}, 1, true},
        {"Agnes Sorel: an empty row takes nothing", 229, {ROW, 0, {}}, {ROW, 1, {H5}}, 1, false},
        {"Seven Devils: no reserve card goes to a row", 434, {ROW, 0, {S8}}, {RESERVE, 0, {H7}}, 1, false},
        {"Seven Devils: a reserve card goes to a foundation", 434, {FOUNDATION, 0, {}}, {RESERVE, 0, {CA}}, 1,
         true},
        {"Seven Devils: a waste card goes to a row", 434, {ROW, 0, {S8}}, {WASTE, 0, {H7}}, 1, true},
        {"Senate: an empty row takes any card", 388, {ROW, 0, {}}, {RESERVE, 0, {H5}}, 1, true},
        {"Lucky Thirteen: an empty pile stays empty", 585, {ROW, 0, {}}, {ROW, 1, {SK}}, 1, false},
        {"Lucky Thirteen: down by rank", 585, {ROW, 0, {S8}}, {ROW, 1, {H7}}, 1, true},
        {"Lucky Piles: an empty pile takes a King", 586, {ROW, 0, {}}, {ROW, 1, {SK}}, 1, true},
        {"Lucky Piles: an empty pile refuses a Queen", 586, {ROW, 0, {}}, {ROW, 1, {HQ}}, 1, false},
        {"Lucky Piles: up in suit", 586, {ROW, 0, {S8}}, {ROW, 1, {S9}}, 1, true},
        {"Lucky Piles: down in suit", 586, {ROW, 0, {S8}}, {ROW, 1, {S7}}, 1, true},
        {"Lucky Piles: not in another suit", 586, {ROW, 0, {S8}}, {ROW, 1, {H7}}, 1, false},
        {"Joke Klon: a joker on any card", 956, {ROW, 0, {S8}}, {WASTE, 0, {joker}}, 1, true},
        {"Joke Klon: any card on a joker", 956, {ROW, 0, {joker}}, {WASTE, 0, {H3}}, 1, true},
        {"Joke Klon: a joker on an empty row", 956, {ROW, 0, {}}, {WASTE, 0, {joker}}, 1, true},
        {"Joke Klon: an empty row still refuses a Queen", 956, {ROW, 0, {}}, {WASTE, 0, {HQ}}, 1, false},
        {"Joke Klon: no joker on a face-down card", 956, {ROW, 0, {S8down}}, {WASTE, 0, {joker}}, 1, false},
        {"Joke Klon: a suit foundation refuses a joker", 956, {FOUNDATION, 0, {}}, {WASTE, 0, {joker}}, 1, false},
        {"Wildcards: a joker on any row", 954, {ROW, 0, {S8}}, {ROW, 1, {joker}}, 1, true},
        {"Wildcards: a Queen on a joker", 954, {ROW, 0, {joker}}, {ROW, 1, {HQ}}, 1, true},
        {"Wildcards: otherwise alternate colours", 954, {ROW, 0, {S8}}, {ROW, 1, {S7}}, 1, false},
    };
    // Both piles are laid before the question is asked, and only acceptsCards is called, so no
    // move is made and only the acceptance rule is tested.
    for (const AcceptCase& c : cases) {
        Fam f(c.game);
        Stack& to = pileStack(f, c.to);
        Stack& from = pileStack(f, c.from);
        f.lay(to, c.to.cards);
        f.lay(from, c.from.cards);
        // The offered cards are the last ncards of `from`, its top run; ncards must not be larger
        // than the number of cards the case lays there.
        const CardList offered(from.cards.end() - c.ncards, from.cards.end());
        EXPECT_EQ(to.acceptsCards(&from, offered), c.accepted) << c.what;
    }
}

// Asks whether the top ncards of one laid pile may be picked up together.
struct MoveCase {
    const char* what;
    int game;
    Pile pile;
    int ncards;
    bool movable;
};

TEST(KlondikeFamily, WhatMovesAsAUnit) {
    const C H7{HEART, 6}, H6{HEART, 5}, D6{DIAMOND, 5}, S8{SPADE, 7}, S7{SPADE, 6}, CA{CLUB, ACE};
    const MoveCase cases[] = {
        {"Whitehead: a run of one suit moves", 67, {ROW, 0, {H7, H6}}, 2, true},
        {"Whitehead: a run by colour does not", 67, {ROW, 0, {H7, D6}}, 2, false},
        {"King Albert: one card at a time", 233, {ROW, 0, {S8, H7}}, 2, false},
        {"Queen Victoria: alternate-colour runs move", 627, {ROW, 0, {S8, H7}}, 2, true},
        {"Morehead: one card at a time", 362, {ROW, 0, {S8, H7}}, 2, false},
        {"Wildflower: runs of one suit move", 861, {ROW, 0, {S8, S7}}, 2, true},
        {"Wildflower: other runs do not", 861, {ROW, 0, {S8, H7}}, 2, false},
        {"Klondike: a foundation card may come back", 2, {FOUNDATION, 0, {CA}}, 1, true},
        {"Westcliff: no card leaves a foundation", 33, {FOUNDATION, 0, {CA}}, 1, false},
        {"Agnes Bernauer: no card leaves a foundation", 236, {FOUNDATION, 0, {CA}}, 1, false},
    };
    // A fresh game for each case, as in the acceptance table.
    for (const MoveCase& c : cases) {
        Fam f(c.game);
        Stack& st = pileStack(f, c.pile);
        f.lay(st, c.pile.cards);
        // The run is the top ncards of the pile; with ncards 2 the pair is only movable if the
        // game lets that kind of sequence travel as one unit.
        const CardList run(st.cards.end() - c.ncards, st.cards.end());
        EXPECT_EQ(st.canMoveCards(run), c.movable) << c.what;
    }
}

// Each case passes both cards with row 0 as their stack, so only the two cards decide the result:
// Trigon wants the same suit, the Nine Across pairs show the hearts Ace matching the spades King
// but not the diamonds King, and Agnes Sorel matches the hearts Ace with the diamonds King.
TEST(KlondikeFamily, HighlightMatches) {
    struct Case {
        int game;
        C a, b;
        bool match;
    };
    const Case cases[] = {
        {821, {HEART, 6}, {HEART, 7}, true},     // Trigon: same suit, adjacent
        {821, {HEART, 6}, {SPADE, 7}, false},
        {67, {CLUB, 6}, {CLUB, 5}, true},        // Whitehead
        {869, {CLUB, 6}, {HEART, 7}, false},     // Smokey
        {913, {HEART, ACE}, {SPADE, KING}, true}, // Nine Across wraps
        {913, {HEART, ACE}, {DIAMOND, KING}, false},
        {58, {HEART, 6}, {DIAMOND, 7}, true},    // Thumb and Pouch: suits differ
        {58, {HEART, 6}, {HEART, 7}, false},
        {229, {HEART, ACE}, {DIAMOND, KING}, true}, // Agnes Sorel: same colour, wrapping
    };
    // The cards are looked up with f.card; they need not be on row 0 for the question.
    for (const Case& c : cases) {
        Fam f(c.game);
        EXPECT_EQ(f.g().shallHighlightMatch(f.row(0), *f.card(c.a.suit, c.a.rank), f.row(0),
                                            *f.card(c.b.suit, c.b.rank)),
                  c.match)
            << c.game;
    }
}

// ------------------------------------------------------------ talons and deals

TEST(KlondikeFamily, TalonsTurnTheirCardsPerClick) {
    {
        // Klondike (Draw 3), emptied of waste cards so that the count below depends only on the
        // talon.
        Fam f(18);  // Klondike (Draw 3)
        f.app.options.autodeal = false;
        f.clear(f.waste());
        while (f.talon().cards.size() > 2) f.place(f.waste(), {{f.talon().cards.back()->suit, f.talon().cards.back()->rank}});
        // The loop before this line moves the talon's top card to the waste until two are left; it
        // ends only because placing that card takes it off the talon. A click then turns the two
        // that remain, fewer than three, and returns 2.
        EXPECT_EQ(f.talon().clickHandler(nullptr), 2);
        EXPECT_TRUE(f.talon().cards.empty());
    }
    {
        // Eight by Eight turns fewer cards per click each round.
        Fam f(651);  // Eight by Eight: 3, 2, then 1 card per click
        f.app.options.autodeal = false;
        // In round r the first click turns 4 - r cards, so 3, 2 and then 1. The talon is then run
        // dry, and in the first two rounds one more click on the empty talon redeals and starts
        // the next round.
        for (int round = 1; round <= 3; ++round) {
            ASSERT_EQ(f.talon().round, round);
            EXPECT_EQ(f.talon().clickHandler(nullptr), 4 - round);
            while (!f.talon().cards.empty()) f.talon().clickHandler(nullptr);
            if (round < 3) f.talon().clickHandler(nullptr);
        }
        // After the third pass there is no redeal left.
        EXPECT_FALSE(f.g().canDealCards());
    }
    {
        // Each click deals one card to each of the seven rows while seven remain; the expected
        // counts add up to 7 × 4 + 3 = 31 talon cards, the last click dealing the 3 left.
        Fam f(224);  // Easthaven: a card to each row, the last click what is left
        std::vector<int> dealt;
        while (f.g().canDealCards()) dealt.push_back(f.talon().clickHandler(nullptr));
        EXPECT_EQ(dealt, (std::vector<int>{7, 7, 7, 7, 3}));
    }
    {
        Fam f(888);  // Six by Six: a card onto the first row per click
        // Both sizes are taken after the deal, so the checks count only what the clicks add.
        const size_t before = f.row(0).cards.size(), left = f.talon().cards.size();
        EXPECT_EQ(f.talon().clickHandler(nullptr), 1);
        EXPECT_EQ(f.row(0).cards.size(), before + 1);
        for (size_t i = 1; i < left; ++i) f.talon().clickHandler(nullptr);
        EXPECT_EQ(f.row(0).cards.size(), before + left);
        EXPECT_FALSE(f.g().canDealCards());
    }
    {
        // Vegas Klondike has no redeal: once the talon is empty, a click does nothing and returns
        // 0.
        Fam f(129);  // Vegas Klondike: one pass only
        while (!f.talon().cards.empty()) f.talon().clickHandler(nullptr);
        EXPECT_FALSE(f.g().canDealCards());
        EXPECT_EQ(f.talon().clickHandler(nullptr), 0);
    }
}

// Each game is dealt from two numbers, so the cards on the foundations must not depend on the
// shuffle. Every foundation must hold exactly one card, and the expected cards are listed
// foundation by foundation.
TEST(KlondikeFamily, BaseCardsDealtToTheFoundations) {
    struct Case {
        int game;
        std::vector<C> bottoms;  // foundation by foundation
    };
    const Case cases[] = {
        {420, {{CLUB, ACE}, {SPADE, ACE}, {HEART, 1}, {DIAMOND, 1}}},  // Double Dot
        {326, {{CLUB, ACE}, {SPADE, ACE}, {HEART, ACE}, {DIAMOND, ACE}}},  // Lanes
        {81, {{CLUB, ACE}, {SPADE, ACE}, {HEART, ACE}, {DIAMOND, ACE}}},   // Blind Alleys
        {232, {{CLUB, ACE}, {SPADE, ACE}, {HEART, ACE}, {DIAMOND, ACE}}},  // Raglan
        {223, {{CLUB, ACE}, {SPADE, ACE}, {HEART, ACE}, {DIAMOND, ACE}}},  // Brigade
        {474, {{CLUB, ACE}, {SPADE, ACE}, {HEART, ACE}, {DIAMOND, ACE}}},  // Ali Baba
        {388, {{CLUB, ACE}, {SPADE, ACE}, {HEART, ACE}, {DIAMOND, ACE},
               {CLUB, ACE}, {SPADE, ACE}, {HEART, ACE}, {DIAMOND, ACE}}},  // Senate
    };
    for (const Case& c : cases) {
        // "7" and "123456" give two different shuffles of the same game.
        for (const char* number : {"7", "123456"}) {
            Fam f(c.game, number);
            ASSERT_EQ(f.g().s.foundations.size(), c.bottoms.size()) << c.game;
            for (size_t i = 0; i < c.bottoms.size(); ++i) {
                ASSERT_EQ(f.found(static_cast<int>(i)).cards.size(), 1u) << c.game;
                const AbstractCard* b = f.found(static_cast<int>(i)).cards[0];
                EXPECT_EQ(b->suit, c.bottoms[i].suit) << c.game << " #" << number;
                EXPECT_EQ(b->rank, c.bottoms[i].rank) << c.game << " #" << number;
            }
        }
    }
    // Raglan's deal uses the whole pack, leaving nothing in the talon.
    Fam raglan(232);
    EXPECT_TRUE(raglan.talon().cards.empty());
}

// Three games, each dealt from five numbers, among them one with seventeen digits. All row cards
// must lie face up, the rows and foundations together must hold 36 cards, and an Ace may stay on
// top of a row only if no foundation accepts it.
TEST(KlondikeFamily, ThirtySixSendsUncoveredAcesHome) {
    for (int game : {327, 893, 888}) {
        for (const char* number : {"1", "7", "31999", "123456", "98765432101234567"}) {
            Fam f(game, number);
            int home = 0;
            // Counts the cards the deal sent to the foundations.
            for (Stack* s : f.g().s.foundations) home += static_cast<int>(s->cards.size());
            for (Stack* r : f.g().s.rows) {
                for (const AbstractCard* c : r->cards) EXPECT_TRUE(c->face_up);
                // Only a row topped by an Ace is checked further; empty rows and rows with other
                // tops are skipped.
                if (r->cards.empty() || r->cards.back()->rank != ACE) continue;
                // An Ace on top is left only when no foundation takes it.
                for (Stack* fd : f.g().s.foundations)
                    EXPECT_FALSE(fd->acceptsCards(r, {r->cards.back()})) << game << " #" << number;
            }
            // The lambda adds up the row cards; with the foundation cards the total must be 36, so
            // sending Aces home during the deal neither loses a card nor adds one.
            EXPECT_EQ(home + [&] {
                int n = 0;
                for (Stack* r : f.g().s.rows) n += static_cast<int>(r->cards.size());
                return n;
            }(), 36) << game << " #" << number;
        }
    }
}

// ------------------------------------------------------------ refill rules

TEST(KlondikeFamily, QCSendsWasteCardsHomeAndRefillsRows) {
    // Q.C. has two decks and eight foundations, so two foundations serve each suit.
    Fam f(350);
    Game& g = f.g();
    f.app.options.autodeal = false;
    // Empties every foundation whose cap.suit is CLUB and keeps the index of the first one in
    // clubs, which stays -1 if there is none.
    int clubs = -1;
    for (int i = 0; i < 8; ++i) {
        if (f.found(i).cap.suit != CLUB) continue;
        f.lay(f.found(i), {});
        if (clubs < 0) clubs = i;
    }
    // The waste is cleared, so after each deal the only cards in it are the ones the deal turned.
    f.clear(f.waste());
    // The talon turns an Ace, which goes home at once, then a King, which stays.
    f.place(f.talon(), {{SPADE, KING, false}, {CLUB, ACE, false}});
    // The Ace, last in the list, is on top of the talon and is turned first; it goes straight to
    // the first club foundation, which leaves the waste empty. The second deal turns the King,
    // which stays in the waste.
    g.dealCards();
    EXPECT_EQ(f.found(clubs).cards, (CardList{f.card(CLUB, ACE)}));
    EXPECT_TRUE(f.waste().cards.empty());
    g.dealCards();
    EXPECT_EQ(f.waste().cards, (CardList{f.card(SPADE, KING)}));

    // Emptying a row with the waste empty turns the talon until a card stays,
    // and that card fills the row.
    f.clear(f.waste());
    // Row 0 holds only the hearts 8, so moving it empties the row, and the talon's one placed card
    // is the one the refill must turn.
    f.lay(f.row(0), {{HEART, 8}});
    f.lay(f.row(1), {{HEART, 9}});
    f.place(f.talon(), {{DIAMOND, 10, false}});
    // Moving the hearts 8 onto the hearts 9 empties row 0. With the waste empty, the talon's
    // diamonds 10 is turned and fills the row, so the waste is empty afterwards.
    f.row(0).playMoveMove(1, f.row(1));
    EXPECT_EQ(f.row(0).cards, (CardList{f.card(DIAMOND, 10)}));
    EXPECT_TRUE(f.waste().cards.empty());
    // One undo takes back the move and the refill together: the hearts 8 returns to row 0 and the
    // diamonds 10 to the top of the talon.
    g.undo();
    EXPECT_EQ(f.row(0).cards, (CardList{f.card(HEART, 8)}));
    EXPECT_EQ(f.talon().cards.back(), f.card(DIAMOND, 10));
}

// The layout is built by hand on rows 0, 2, 3, 4 and 6 of a freshly dealt game 470, then rows are
// emptied to watch the shift.
TEST(KlondikeFamily, MovingLeftShiftsPilesIntoTheEmptiedRow) {
    Fam f(470);
    Game& g = f.g();
    // With autofaceup off, the face-down clubs 2 in row 4 stays face down, so later it blocks the
    // shift instead of being turned.
    f.app.options.autofaceup = false;
    f.lay(f.row(0), {{CLUB, 9}});
    f.lay(f.row(2), {{HEART, 8}});
    f.lay(f.row(3), {{SPADE, 10}, {HEART, 9}});
    f.lay(f.row(4), {{CLUB, 2, false}, {SPADE, 4}});
    f.lay(f.row(6), {{HEART, 5}});
    // Emptying row 2 pulls row 3's run left, which empties row 3 in turn;
    // row 4 gives its movable card and keeps the face-down one.
    f.row(2).playMoveMove(1, f.row(0));
    // Row 2 now holds row 3's run, and row 3 holds row 4's spades 4. Row 4 keeps its clubs 2, and
    // because row 4 is not empty nothing moves in from further right.
    EXPECT_EQ(f.row(2).cards, (CardList{f.card(SPADE, 10), f.card(HEART, 9)}));
    EXPECT_EQ(f.row(3).cards, (CardList{f.card(SPADE, 4)}));
    EXPECT_EQ(f.row(4).cards, (CardList{f.card(CLUB, 2)}));
    // One undo restores all three rows at once; the redo replays the move so the next part starts
    // from the shifted layout.
    g.undo();
    EXPECT_EQ(f.row(2).cards, (CardList{f.card(HEART, 8)}));
    EXPECT_EQ(f.row(3).cards.size(), 2u);
    EXPECT_EQ(f.row(4).cards.size(), 2u);
    g.redo();

    // A face-down top gives nothing.
    f.row(3).playMoveMove(1, f.row(6));
    // Row 3's spades 4 went onto row 6's hearts 5. Row 4's top is the face-down clubs 2, so
    // nothing shifts in and row 3 stays empty.
    EXPECT_TRUE(f.row(3).cards.empty());
    EXPECT_EQ(f.row(4).cards, (CardList{f.card(CLUB, 2)}));

    // The last row is never refilled.
    f.lay(f.row(9), {{HEART, 5}});
    // Row 9's hearts 5 goes onto row 8's spades 6, and row 9 is left empty because no row lies to
    // its right.
    f.lay(f.row(8), {{SPADE, 6}});
    f.row(9).playMoveMove(1, f.row(8));
    EXPECT_TRUE(f.row(9).cards.empty());
}

// An emptied row is refilled from the waste's top card; when the waste is empty, the talon deals
// first.
TEST(KlondikeFamily, WhitehorseRefillsAnEmptiedRowFromTheWaste) {
    Fam f(491);
    f.lay(f.row(0), {{HEART, 8}});
    f.lay(f.row(1), {{SPADE, 9}});
    // The clubs 3 lies on top of the waste, so it is the card that must fill row 0.
    f.place(f.waste(), {{CLUB, 3}});
    f.row(0).playMoveMove(1, f.row(1));
    EXPECT_EQ(f.row(0).cards, (CardList{f.card(CLUB, 3)}));
    // With the waste empty the talon deals first.
    f.clear(f.waste());
    f.lay(f.row(2), {{HEART, 6}});
    f.lay(f.row(3), {{SPADE, 7}});
    f.place(f.talon(), {{DIAMOND, QUEEN, false}, {CLUB, 5, false}, {HEART, 2, false}});
    // The talon holds the diamonds Queen, the clubs 5 and the hearts 2, with the 2 on top.
    // Emptying row 2 deals all three to the waste, the 2 first, and the waste's top card, the
    // Queen, fills the row; the 2 and the 5 stay in the waste.
    f.row(2).playMoveMove(1, f.row(3));
    EXPECT_EQ(f.row(2).cards, (CardList{f.card(DIAMOND, QUEEN)}));
    EXPECT_EQ(f.waste().cards, (CardList{f.card(HEART, 2), f.card(CLUB, 5)}));
}

// Usk deals the whole pack to the rows and leaves the talon empty; a click in the first round
// gathers the rows and deals them again.
TEST(KlondikeFamily, UskGathersTheRowsAndDealsThemAgainOnce) {
    Fam f(539);
    Game& g = f.g();
    EXPECT_TRUE(f.talon().cards.empty());
    ASSERT_TRUE(g.canDealCards());
    // One click gathers the rows and deals them again, moving the talon to round 2.
    f.talon().clickHandler(nullptr);
    EXPECT_EQ(f.talon().round, 2);
    EXPECT_TRUE(f.talon().cards.empty());
    std::vector<int> sizes;
    for (Stack* r : g.s.rows) sizes.push_back(static_cast<int>(r->cards.size()));
    int total = 0;
    for (int n : sizes) total += n;
    EXPECT_EQ(total, 52);
    // The new deal gives 1 to 8 cards to the first eight rows and 8 each to the last two: 36 + 16
    // = 52.
    EXPECT_EQ(sizes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 8, 8}));
    EXPECT_FALSE(g.canDealCards());
    EXPECT_EQ(f.talon().clickHandler(nullptr), 0);
}

// The solver games hand their position to the real orbex command, with their
// own settings, and replay its solution to a won game.
TEST(KlondikeFamily, TheSolverGamesAreSolvedByOrbex) {
    // A copy of the settings is kept so the command can be put back at the end; resetOrbexVersion
    // is called after each change of the command.
    const BuildSettings saved = settings();
    settings().ORBX_COMMAND = testing_support::buildDir() + "/orbex";
    resetOrbexVersion();
    // The solver games without jokers; 954, also in the solver list, is tested separately below.
    for (int game : {215, 231, 601, 602}) {
        Fam f(game);
        Game& g = f.g();
        // Suit values index the foundations and rows. For each suit, foundation `suit` gets the
        // values from Ace to 8, nine cards, and row `suit` gets the four values from King down to
        // 9, the King at the bottom.
        for (int suit : {CLUB, SPADE, HEART, DIAMOND}) {
            std::vector<C> home, rest;
            for (int r = ACE; r <= 8; ++r) home.push_back({suit, r});
            for (int r = KING; r >= 9; --r) rest.push_back({suit, r});
            f.lay(f.found(suit), home);
            f.lay(f.row(suit), rest);
        }
        // Any row with more than four cards, and any non-empty row after row 3, goes to the talon,
        // so only the four suit runs stay in play.
        for (Stack* r : g.s.rows)
            if (r->cards.size() > 4 || (r->id > f.row(3).id && !r->cards.empty())) f.clear(*r);
        // The club King covers the rest of its suit and must move aside first.
        f.lay(f.row(CLUB), {{CLUB, QUEEN}, {CLUB, JACK}, {CLUB, 9}, {CLUB, KING}});
        // getSolverClass returns a factory; the adapter it builds runs the external command for
        // this position and must report "solved".
        std::shared_ptr<Base_Solver_Hint> adapter = g.getSolverClass()(g, nullptr);
        adapter->computeHints();
        EXPECT_EQ(adapter->solver_state, "solved") << game;
        // The adapter becomes the game's solver, so playSolution can replay its hints; the game
        // must end won.
        g.solver = adapter;
        gamestest::playSolution(g, 200);
        EXPECT_TRUE(g.isGameWon()) << game;
    }
    // Only ORBX_COMMAND is restored, which is the one setting this test changes.
    settings().ORBX_COMMAND = saved.ORBX_COMMAND;
    resetOrbexVersion();
}

// Orbex knows no jokers: a joker game in the solver list is refused before
// the solver runs, not given a board where the jokers pass for clubs.
TEST(KlondikeFamily, TheSolverRefusesAGameWithJokers) {
    // The command names a path where no program exists, so no solution can come back even if a
    // board were passed on; the only expected result is the UnknownCards error.
    const BuildSettings saved = settings();
    settings().ORBX_COMMAND = "/nonexistent/orbex";
    resetOrbexVersion();
    // Wildcards (954) is in the solver list and deals jokers.
    Fam f(954);
    Game& g = f.g();
    std::shared_ptr<Base_Solver_Hint> adapter = g.getSolverClass()(g, nullptr);
    // Both computeHints and exportBoardString must throw SolverError with kind UnknownCards and
    // this exact message; a call that returns normally records a failure.
    for (const auto& attempt : std::vector<std::function<void()>>{[&] { adapter->computeHints(); },
                                                                 [&] { adapter->exportBoardString(); }}) {
        try {
            attempt();
            ADD_FAILURE() << "a board with jokers went to the solver";
        } catch (const SolverError& e) {
            EXPECT_EQ(e.kind, SolverError::Kind::UnknownCards);
            EXPECT_EQ(std::string(e.what()), "This game's cards cannot be given to the solver.");
        }
    }
    // The refused attempts leave no hints behind.
    EXPECT_TRUE(adapter->hints.empty());
    settings().ORBX_COMMAND = saved.ORBX_COMMAND;
    resetOrbexVersion();
}

// ----------------------------------------------------------- Nine Across

TEST(NineAcross, TheFirstCardHomeFixesTheBaseRank) {
    // Before any card goes home the base is open; the first card home fixes it for every
    // foundation and for the empty rows, and undo, redo and save keep it in step.
    Fam f(913);
    Game& g = f.g();
    const auto info = [&] { return f.text(g.texts.info); };
    EXPECT_EQ(info(), "");
    // While no base is fixed, an empty row refuses row 1's top card.
    f.lay(f.row(0), {});
    EXPECT_FALSE(f.row(0).acceptsCards(&f.row(1), {f.row(1).cards.back()}));

    f.lay(f.row(1), {{HEART, 8}});
    f.lay(f.found(2), {});
    // Sending the hearts card of value 8 home sets every foundation's base to 8; the info shows
    // "9", one above the stored value because ranks count from zero.
    f.row(1).playMoveMove(1, f.found(2));
    EXPECT_EQ(info(), "9");
    for (Stack* fd : g.s.foundations) EXPECT_EQ(fd->cap.base_rank, 8);
    // A club of the same value may start foundation 0; the next value up may not.
    f.place(f.waste(), {{CLUB, 8}});
    EXPECT_TRUE(f.found(0).acceptsCards(&f.waste(), {f.card(CLUB, 8)}));
    f.place(f.waste(), {{CLUB, 9}});
    EXPECT_FALSE(f.found(0).acceptsCards(&f.waste(), {f.card(CLUB, 9)}));
    // An empty row takes the rank below the base, also as a run.
    f.lay(f.row(3), {{SPADE, 7}, {HEART, 6}});
    // An empty row takes the value one below the base, 7 here, even as the run of spades 7 and
    // hearts 6; a single clubs 6 is refused.
    EXPECT_TRUE(f.row(0).acceptsCards(&f.row(3), f.row(3).cards));
    f.place(f.waste(), {{CLUB, 6}});
    EXPECT_FALSE(f.row(0).acceptsCards(&f.waste(), {f.card(CLUB, 6)}));

    // Undo puts every base back to ANY_RANK and clears the info; redo restores both.
    g.undo();
    EXPECT_EQ(info(), "");
    for (Stack* fd : g.s.foundations) EXPECT_EQ(fd->cap.base_rank, ANY_RANK);
    g.redo();
    EXPECT_EQ(info(), "9");
    EXPECT_EQ(f.found(1).cap.base_rank, 8);
}

// base is the value sent home first; fills is the value an empty row then takes, one below the
// base and wrapping: an Ace (0) gives King (12), a King gives Queen, a Jack gives 9.
TEST(NineAcross, RowBasesAndWrappingFoundations) {
    struct Case {
        int base;
        int fills;
    };
    // Each case starts from a fresh deal, so no earlier case has fixed the base.
    for (const Case c : {Case{ACE, KING}, Case{KING, QUEEN}, Case{JACK, 9}}) {
        Fam f(913);
        f.lay(f.row(1), {{SPADE, c.base}});
        f.lay(f.found(1), {});
        f.row(1).playMoveMove(1, f.found(1));
        f.lay(f.row(0), {});
        f.place(f.waste(), {{HEART, c.fills}});
        EXPECT_TRUE(f.row(0).acceptsCards(&f.waste(), {f.card(HEART, c.fills)})) << c.base;
        // The next value up is refused; for the Ace base, (12 + 1) % 13 gives 0, the Ace itself.
        f.place(f.waste(), {{HEART, (c.fills + 1) % 13}});
        EXPECT_FALSE(f.row(0).acceptsCards(&f.waste(), {f.card(HEART, (c.fills + 1) % 13)})) << c.base;
    }
    // A foundation from a Jack runs through the King and the Ace to the 10.
    Fam f(913);
    // A foundation based on the Jack takes the Queen, the King, the Ace and then the values 1 to
    // 9, twelve cards after the Jack, 13 in all.
    f.lay(f.row(1), {{SPADE, JACK}});
    f.lay(f.found(1), {});
    f.row(1).playMoveMove(1, f.found(1));
    for (int r : {QUEEN, KING, ACE, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        f.place(f.waste(), {{SPADE, r}});
        ASSERT_TRUE(f.found(1).acceptsCards(&f.waste(), {f.card(SPADE, r)})) << r;
        // Each accepted card is placed on the foundation, so the next check sees it on top.
        f.place(f.found(1), {{SPADE, r}});
    }
    EXPECT_EQ(f.found(1).cards.size(), 13u);
}

// A card from the waste fixes the base just as a row card does: value 4 sets every base to 4 and
// shows "5".
TEST(NineAcross, AWasteCardOnAnEmptyFoundationFixesTheBaseToo) {
    Fam f(913);
    Game& g = f.g();
    f.lay(f.found(0), {});
    f.lay(f.waste(), {{CLUB, 4}});
    f.waste().playMoveMove(1, f.found(0));
    EXPECT_EQ(f.text(g.texts.info), "5");
    for (Stack* fd : g.s.foundations) EXPECT_EQ(fd->cap.base_rank, 4);
    // So another foundation cannot start with another rank.
    f.place(f.waste(), {{HEART, 8}});
    // With the base at 4, an empty foundation refuses a card of value 8.
    EXPECT_FALSE(f.found(2).acceptsCards(&f.waste(), {f.card(HEART, 8)}));
    g.undo();
    EXPECT_EQ(f.text(g.texts.info), "");
}

// Runs once with a base fixed and once without, saves the game to a temporary file and loads it
// into a second, freshly dealt game.
TEST(NineAcross, TheBaseRankComesBackWithASavedGame) {
    for (const bool fixed : {true, false}) {
        Fam f(913);
        if (fixed) {
            f.lay(f.row(1), {{DIAMOND, 9}});
            f.lay(f.found(3), {});
            f.row(1).playMoveMove(1, f.found(3));
        }
        // Holds the saved file for the rest of this pass of the loop.
        testing_support::TempDir tmp;
        const std::string file = tmp / "nine.tavro";
        ASSERT_TRUE(f.g().saveGame(file));
        Fam h(913);
        // Value 9 is expected back as base 9 with info "10"; with no base fixed, the info stays
        // empty and every base reads ANY_RANK.
        h.g().loadGame(file);
        EXPECT_EQ(h.text(h.g().texts.info), fixed ? "10" : "");
        for (Stack* fd : h.g().s.foundations) EXPECT_EQ(fd->cap.base_rank, fixed ? 9 : ANY_RANK);
    }
}

// ------------------------------------------------------------- Jane and Agnes

TEST(Jane, TheBaseCardDecidesFoundationsAndRowBase) {
    // Three deals: the one foundation holding a card gives the base, every foundation takes that
    // base, and every row takes the value below it, wrapping through (base + 12) % 13, so an Ace
    // base (0) gives rows based on the King (12).
    for (const char* number : {"7", "123456", "98765432101234567"}) {
        Fam f(230, number);
        Game& g = f.g();
        // home ends as the last non-empty foundation; after Jane's deal only one foundation holds
        // a card.
        const Stack* home = nullptr;
        for (Stack* fd : g.s.foundations)
            if (!fd->cards.empty()) home = fd;
        ASSERT_NE(home, nullptr);
        const int base = home->cards[0]->rank;
        for (Stack* fd : g.s.foundations) EXPECT_EQ(fd->cap.base_rank, base);
        for (Stack* r : g.s.rows) EXPECT_EQ(r->cap.base_rank, (base + 12) % 13);
        // The base card stays.
        EXPECT_FALSE(home->canMoveCards({home->cards[0]}));
        // Sixteen cards are left in the talon after each of these deals.
        EXPECT_EQ(f.talon().cards.size(), 16u);
    }
}

// The base is forced by hand to value 6 on every foundation and 5 on every row, in place of
// whatever the deal gave.
TEST(Jane, RowsFromTheRankBelowTheBaseCard) {
    Fam f(230);
    Game& g = f.g();
    Stack* home = nullptr;
    for (Stack* fd : g.s.foundations)
        if (!fd->cards.empty()) home = fd;
    ASSERT_NE(home, nullptr);
    // Make the base a Seven of the home's suit.
    f.lay(*home, {{home->cap.suit, 6}});
    for (Stack* fd : g.s.foundations) fd->cap.base_rank = 6;
    for (Stack* r : g.s.rows) r->cap.base_rank = 5;
    // other is the next suit value, wrapping after 3; its foundation is emptied so that it can be
    // offered a first card.
    const int other = (home->cap.suit + 1) % 4;
    Stack* empty_home = nullptr;
    for (Stack* fd : g.s.foundations)
        if (fd->cap.suit == other) empty_home = fd;
    f.lay(*empty_home, {});
    f.lay(f.waste(), {{other, 6}});
    EXPECT_TRUE(empty_home->acceptsCards(&f.waste(), f.waste().cards));
    f.lay(f.waste(), {{other, 7}});
    EXPECT_FALSE(empty_home->acceptsCards(&f.waste(), f.waste().cards));
    // Up through King and Ace to the Six.
    f.lay(*home, {{home->cap.suit, 6}, {home->cap.suit, 7}, {home->cap.suit, 8}, {home->cap.suit, 9},
                  {home->cap.suit, 10}, {home->cap.suit, 11}, {home->cap.suit, KING}});
    // The home foundation is laid from value 6 to 11 and then the King (12); the Ace (0) comes
    // next, so building wraps past the King.
    f.lay(f.waste(), {{home->cap.suit, ACE}});
    EXPECT_TRUE(home->acceptsCards(&f.waste(), f.waste().cards));
    // Cards above the base card may leave the foundation.
    EXPECT_TRUE(home->canMoveCards({home->cards.back()}));
    f.lay(f.row(0), {});
    // Row 1's run starts with value 5, the row base, so the empty row 0 takes it whole; a single
    // card of value 4 is refused.
    f.lay(f.row(1), {{other, 5}, {(other + 2) % 4, 4}});
    EXPECT_TRUE(f.row(0).acceptsCards(&f.row(1), f.row(1).cards));
    f.lay(f.waste(), {{other, 4}});
    EXPECT_FALSE(f.row(0).acceptsCards(&f.waste(), f.waste().cards));
}

// With the automatic deal on, the talon's 16 cards go out as 7 and then 8, and one card stays face
// up on the talon: 7 + 8 + 1 = 16.
TEST(Jane, TalonsDealToTheReservesThenTheLastTwoCards) {
    Fam jane(230);
    jane.app.options.autodeal = true;
    std::vector<int> dealt;
    while (jane.g().canDealCards()) dealt.push_back(jane.talon().clickHandler(nullptr));
    // The second click also sends one of the last two cards to the waste.
    EXPECT_EQ(dealt, (std::vector<int>{7, 8}));
    EXPECT_EQ(jane.res(0).cards.size(), 3u);
    // The card left on the talon is face up and is the one the following checks play.
    ASSERT_EQ(jane.talon().cards.size(), 1u);
    EXPECT_TRUE(jane.talon().cards[0]->face_up);
    EXPECT_EQ(jane.waste().cards.size(), 1u);
    // One card left: a click does not deal; the card plays like an open stack's.
    EXPECT_FALSE(jane.talon().canDealCards());
    EXPECT_TRUE(jane.talon().canMoveCards(jane.talon().cards));
    EXPECT_NE(std::find(jane.g().sg.dropstacks.begin(), jane.g().sg.dropstacks.end(), &jane.talon()),
              jane.g().sg.dropstacks.end());

    // Agnes Bernauer deals 7, 7 and then the last 2, leaving four cards in the first reserve and
    // three in the third.
    Fam agnes(236);
    dealt.clear();
    while (agnes.g().canDealCards()) dealt.push_back(agnes.talon().clickHandler(nullptr));
    EXPECT_EQ(dealt, (std::vector<int>{7, 7, 2}));
    EXPECT_EQ(agnes.res(0).cards.size(), 4u);
    EXPECT_EQ(agnes.res(2).cards.size(), 3u);
}

// For each game, with the automatic deal on and the waste cleared, _autoDeal must return 0 and
// leave the talon's count unchanged.
TEST(Jane, TheAutomaticDealNeverDeals) {
    for (int game : {230, 236, 873, 388}) {
        Fam f(game);
        f.app.options.autodeal = true;
        // Not every game here has a waste, so s.waste is checked before clearing it.
        if (f.g().s.waste) f.clear(f.waste());
        const size_t talon = f.talon().cards.size();
        EXPECT_EQ(f.g()._autoDeal(), 0) << game;
        EXPECT_EQ(f.talon().cards.size(), talon) << game;
    }
}

// Saved from deal 31999 and loaded into a game dealt from 7, so the bases read after the load come
// from the file rather than from the second deal; every row must share row 0's base and every
// foundation foundation 0's.
TEST(Jane, ASavedGameKeepsTheRowAndFoundationBase) {
    Fam f(230, "31999");
    const int row_base = f.row(0).cap.base_rank;
    const int found_base = f.found(0).cap.base_rank;
    testing_support::TempDir tmp;
    const std::string file = tmp / "jane.tavro";
    ASSERT_TRUE(f.g().saveGame(file));
    Fam h(230, "7");
    h.g().loadGame(file);
    for (Stack* r : h.g().s.rows) EXPECT_EQ(r->cap.base_rank, row_base);
    for (Stack* fd : h.g().s.foundations) EXPECT_EQ(fd->cap.base_rank, found_base);
}

// ------------------------------------------------------------- the jokers

TEST(Jokers, TheJokersFoundationOpensWhenEverySuitIsHome) {
    // Joke Klon has a fifth foundation for the jokers, holding at most two and in line with the
    // four suit foundations.
    Fam f(956);
    Game& g = f.g();
    ASSERT_EQ(g.s.foundations.size(), 5u);
    Stack& jokers = f.found(4);
    EXPECT_EQ(jokers.cap.suit, JOKER);
    EXPECT_EQ(jokers.cap.max_cards, 2);
    // The five foundations stand in one line.
    for (int i = 1; i < 5; ++i) EXPECT_EQ(f.found(i).y, f.found(0).y);
    // Lays the values from Ace up to `upto` on foundation i, in that foundation's own suit.
    const auto fill = [&](int i, int upto) {
        std::vector<C> cs;
        for (int r = ACE; r <= upto; ++r) cs.push_back({f.found(i).cap.suit, r});
        f.lay(f.found(i), cs);
    };
    // Three suits are complete and the fourth stops at the Queen, so the jokers foundation refuses
    // a joker until that King is added.
    for (int i = 0; i < 3; ++i) fill(i, KING);
    fill(3, QUEEN);
    f.lay(f.waste(), {{JOKER, 1}});
    // The diamonds are not home yet.
    EXPECT_FALSE(jokers.acceptsCards(&f.waste(), f.waste().cards));
    fill(3, KING);
    EXPECT_TRUE(jokers.acceptsCards(&f.waste(), f.waste().cards));
    // With one joker on it, the foundation still takes the other joker, {JOKER, 0}, but refuses a
    // hearts card.
    f.place(jokers, {{JOKER, 1}});
    f.lay(f.waste(), {{JOKER, 0}});
    EXPECT_TRUE(jokers.acceptsCards(&f.waste(), f.waste().cards));
    f.lay(f.waste(), {{HEART, 5}});
    EXPECT_FALSE(jokers.acceptsCards(&f.waste(), f.waste().cards));
}

// --------------------------------------------------------------- the casino

TEST(Casino, TheBalanceTextFollowsTheDealsResult) {
    // Vegas Klondike starts at -52; one Ace home gives -47, so each card home is worth 5, and undo
    // takes it back.
    Fam f(129);
    Game& g = f.g();
    const auto balance = [&] { return f.text(g.texts.score); };
    EXPECT_EQ(balance(), "Balance $-52");
    f.lay(f.waste(), {{SPADE, ACE}});
    f.lay(f.found(1), {});
    f.waste().playMoveMove(1, f.found(1));
    EXPECT_EQ(balance(), "Balance $-47");
    g.undo();
    EXPECT_EQ(balance(), "Balance $-52");

    // A won deal pays 208; the next deal starts from there.
    for (int i = 0; i < 4; ++i) {
        std::vector<C> cs;
        for (int r = ACE; r <= KING; ++r) cs.push_back({f.found(i).cap.suit, r});
        f.lay(f.found(i), cs);
    }
    // All 52 cards home: 52 × 5 - 52 = 208.
    EXPECT_EQ(g.getGameBalance(), 208);
    // endGame records the result; after the next deal, 208 is both the running balance and game
    // 129's total, and the text shows 208 - 52 = 156.
    g.endGame();
    f.deal("7");
    EXPECT_EQ(f.app.statistics.gameid_balance, 208);
    EXPECT_EQ(f.app.statistics.total_balance[129], 208);
    EXPECT_EQ(balance(), "Balance $156");
}

// A deal chosen by number shows the running balance of 100 as it stands and leaves it at 100 after
// endGame, with no charge.
TEST(Casino, ADealChosenByNumberAddsNothing) {
    Fam f(129);
    Game& g = f.g();
    f.app.statistics.gameid_balance = 100;
    // The generator is built from the number and marked ORIGIN_SELECTED before newGame uses it.
    auto rnd = std::shared_ptr<RandomBase>(construct_random("4242"));
    rnd->origin = RandomBase::ORIGIN_SELECTED;
    g.newGame(rnd);
    EXPECT_EQ(f.text(g.texts.score), "Balance $100");
    g.endGame();
    EXPECT_EQ(f.app.statistics.gameid_balance, 100);
}

// A restart before any move keeps the balance at 0; after one card home, the restart charges the
// -47 of the abandoned attempt, and the new attempt shows -47 - 52 = -99.
TEST(Casino, RestartingAPlayedDealStillPaysForIt) {
    Fam f(129);
    Game& g = f.g();
    // A restart before any move changes nothing.
    g.restartGame();
    EXPECT_EQ(f.app.statistics.gameid_balance, 0);
    EXPECT_EQ(f.text(g.texts.score), "Balance $-52");
    // After playing, the attempt given up is charged like any other deal.
    f.lay(f.waste(), {{SPADE, ACE}});
    f.lay(f.found(1), {});
    // One card home moves this attempt's result from -52 to -47, the amount the restart then
    // charges.
    f.waste().playMoveMove(1, f.found(1));
    g.restartGame();
    EXPECT_EQ(f.app.statistics.gameid_balance, -47);
    EXPECT_EQ(f.text(g.texts.score), "Balance $-99");
}

// Casino Klondike has two redeals, so three passes, shown in the talon's round text.
TEST(Casino, CasinoKlondikeCountsThreePasses) {
    Fam f(61);
    f.app.options.autodeal = false;
    const auto round = [&] { return f.text(f.talon().texts.rounds); };
    EXPECT_EQ(round(), "Round 1");
    // In each round the talon is run dry, and one more click on the empty talon redeals; the text
    // then names the new round.
    for (int r = 2; r <= 3; ++r) {
        while (!f.talon().cards.empty()) f.talon().clickHandler(nullptr);
        f.talon().clickHandler(nullptr);
        EXPECT_EQ(round(), "Round " + std::to_string(r));
    }
    while (!f.talon().cards.empty()) f.talon().clickHandler(nullptr);
    EXPECT_FALSE(f.g().canDealCards());
    // No card went home, so the balance is still the opening -52.
    EXPECT_EQ(f.text(f.g().texts.score), "Balance $-52");
}

}  // namespace
}  // namespace test_klondike_family
}  // namespace tavro
