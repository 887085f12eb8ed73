// The Beleaguered Castle family on the headless front end: its registrations,
// deals, what rows and foundations take, and its solver settings against the
// real orbex.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/tempdir.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games_test_util.h"

namespace tavro {
void registerBeleagueredCastleGames(GameManager& gm);

namespace test_beleagueredcastle {
namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

std::vector<std::size_t> counts(const StackList& stacks) {
    std::vector<std::size_t> out;
    for (const Stack* s : stacks) out.push_back(s->cards.size());
    return out;
}

TEST(BeleagueredCastleFamily, Registrations) {
    using namespace GI;
    constexpr int CASTLE = GT_BELEAGUERED_CASTLE | GT_OPEN;
    constexpr int M = SL_MOSTLY_SKILL;
    gamestest::expectRegistrations(registerBeleagueredCastleGames, {
        {146, "Streets and Alleys", "StreetsAndAlleys", CASTLE, 1, M, {}},
        {34, "Beleaguered Castle", "BeleagueredCastle", CASTLE, 1, M, {"Laying Siege", "Sham Battle"}},
        {145, "Citadel", "Citadel", CASTLE, 1, M, {"Under Siege"}},
        {535, "Exiled Kings", "ExiledKings", CASTLE, 1, M, {}},
        {831, "Siegecraft", "Siegecraft", CASTLE, 1, M, {}},
        {300, "Stronghold", "Stronghold", CASTLE, 1, M, {}},
        {301, "Private Lane", "PrivateLane", CASTLE, 1, M, {"Fastness"}},
        {665, "Penelope's Web", "PenelopesWeb", CASTLE, 1, M, {}},
        {147, "Fortress", "Fortress", CASTLE, 1, SL_SKILL, {}},
        {324, "Bastion", "Bastion", CASTLE, 1, M, {}},
        {325, "Ten by One", "TenByOne", CASTLE, 1, M, {}},
        {148, "Chessboard", "Chessboard", CASTLE, 1, SL_SKILL, {}},
        {881, "Lasker", "Lasker", CASTLE, 1, SL_SKILL, {}},
        {951, "Morphy", "Morphy", CASTLE, 1, SL_SKILL, {}},
        {524, "Selective Castle", "SelectiveCastle", CASTLE, 1, M, {}},
        {650, "Castles End", "CastlesEnd", CASTLE, 1, M, {}},
        {306, "Zerline", "Zerline", GT_BELEAGUERED_CASTLE, 2, M, {}},
        {395, "Zerline (3 Decks)", "Zerline3Decks", GT_BELEAGUERED_CASTLE | GT_ORIGINAL, 3, M, {}},
        {351, "Chequers", "Chequers", GT_BELEAGUERED_CASTLE, 2, M, {}},
        {393, "Castle of Indolence", "CastleOfIndolence", GT_BELEAGUERED_CASTLE, 2, M, {}},
        {400, "Rittenhouse", "Rittenhouse", CASTLE, 2, M, {}},
        {507, "Lightweight", "Lightweight", CASTLE | GT_ORIGINAL, 2, M, {}},
        {508, "Castle Mount", "CastleMount", CASTLE, 3, M, {}},
        {626, "Soother", "Soother", GT_4DECK_TYPE | GT_ORIGINAL, 4, M, {}},
    });
    gamestest::expectRulesPages({registerBeleagueredCastleGames});
    GameManager gm;
    registerBeleagueredCastleGames(gm);
    const std::vector<int> solved = {146, 34, 145, 535, 831, 300, 301, 665, 507};
    for (const GameInfo* gi : gm.getAllGames())
        EXPECT_EQ(gi->gameclass.has_solver, std::count(solved.begin(), solved.end(), gi->id) == 1) << gi->name;
}

TEST(BeleagueredCastleFamily, Deals) {
    const std::vector<std::size_t> streets = {7, 7, 7, 7, 6, 6, 6, 6};
    for (const int id : {146, 300, 301, 665}) EXPECT_EQ(counts(Dealt(id).g().s.rows), streets) << id;
    const std::vector<std::size_t> fortress = {6, 6, 5, 5, 5, 5, 5, 5, 5, 5};
    for (const int id : {147, 325}) EXPECT_EQ(counts(Dealt(id).g().s.rows), fortress) << id;
    Dealt bastion(324);
    EXPECT_EQ(counts(bastion.g().s.rows), std::vector<std::size_t>(10, 5));
    EXPECT_EQ(counts(bastion.g().s.reserves), std::vector<std::size_t>(2, 1));
    EXPECT_EQ(counts(Dealt(325).g().s.reserves), std::vector<std::size_t>{0});

    // Beleaguered Castle and Siegecraft: six to every row, foundation k the Ace of suit k.
    for (const int id : {34, 831})
        for (const char* number : {"1", "2", "77"}) {
            Dealt d(id, number);
            EXPECT_EQ(counts(d.g().s.rows), std::vector<std::size_t>(8, 6)) << id;
            for (int k = 0; k < 4; ++k) {
                ASSERT_EQ(d.foundation(k).cards.size(), 1u);
                EXPECT_EQ(d.foundation(k).cards.front()->rank, ACE);
                EXPECT_EQ(d.foundation(k).cards.front()->suit, k);
            }
        }
}

// Citadel: whatever fits a foundation while dealing goes there, so the
// foundations grow in order and some rows are short.
TEST(BeleagueredCastleFamily, CitadelDealsOntoTheFoundations) {
    int short_rows = 0;
    for (const int id : {145, 535})
        for (const char* number : {"1", "2", "3", "4"}) {
            Dealt d(id, number);
            EXPECT_TRUE(d.talon().cards.empty());
            std::size_t home = 0;
            for (int k = 0; k < 4; ++k) {
                const Stack& f = d.foundation(k);
                home += f.cards.size();
                for (std::size_t i = 0; i < f.cards.size(); ++i) {
                    EXPECT_EQ(f.cards[i]->suit, k);
                    EXPECT_EQ(f.cards[i]->rank, static_cast<int>(i));
                }
            }
            std::size_t on_rows = 0;
            for (const Stack* r : d.g().s.rows) {
                on_rows += r->cards.size();
                short_rows += r->cards.size() < 6;
                for (const AbstractCard* c : r->cards) EXPECT_TRUE(c->face_up);
            }
            EXPECT_EQ(home + on_rows, 52u);
            EXPECT_GT(home, 4u) << id << " #" << number;
        }
    EXPECT_GT(short_rows, 0);
}

// What a row takes: a pile onto a card, or into an empty row.
TEST(BeleagueredCastleFamily, RowRules) {
    struct Case {
        int id;
        std::vector<C> target;  // empty: an empty row
        std::vector<C> pile;
        bool accepted;
    };
    const Case cases[] = {
        {146, {{HEART, 7}}, {{CLUB, 6}}, true},
        {146, {{HEART, 7}}, {{HEART, 8}}, false},
        {146, {}, {{HEART, 4}}, true},
        {146, {{HEART, 7}}, {{CLUB, 6}, {DIAMOND, 5}}, true},
        {146, {{HEART, 7}}, {{CLUB, 6}, {DIAMOND, 6}}, false},
        {535, {}, {{HEART, 4}}, false},
        {535, {}, {{HEART, KING}, {CLUB, QUEEN}}, true},
        {665, {}, {{HEART, 4}}, false},
        {665, {}, {{SPADE, KING}}, true},
        // Any sequence moves whole, whatever the empty rows.
        {665, {{HEART, 9}}, {{CLUB, 8}, {DIAMOND, 7}, {SPADE, 6}, {HEART, 5}, {CLUB, 4}}, true},
        // Fortress and Bastion: up or down by suit, one card at a time.
        {147, {{HEART, 7}}, {{HEART, 8}}, true},
        {147, {{HEART, 7}}, {{HEART, 6}}, true},
        {147, {{HEART, 7}}, {{CLUB, 6}}, false},
        {147, {}, {{CLUB, 6}}, true},
        {147, {{HEART, 7}}, {{HEART, 6}, {HEART, 5}}, false},
        {324, {{SPADE, 2}}, {{SPADE, 1}}, true},
        {324, {{SPADE, KING}}, {{SPADE, ACE}}, false},
        {324, {}, {{DIAMOND, QUEEN}}, true},
        // Chessboard: up or down by suit round the corner, one card at a time.
        {148, {{CLUB, KING}}, {{CLUB, ACE}}, true},
        {148, {{CLUB, ACE}}, {{CLUB, KING}}, true},
        {148, {{CLUB, 4}}, {{CLUB, 3}}, true},
        {148, {{CLUB, 4}}, {{SPADE, 3}}, false},
        {148, {}, {{SPADE, 8}}, true},
        {148, {{CLUB, 3}}, {{CLUB, 4}, {CLUB, 5}}, false},
        // Lasker: a run of a suit, up or down, moves as a unit.
        {881, {{CLUB, 3}}, {{CLUB, 4}, {CLUB, 5}, {CLUB, 6}}, true},
        {881, {{CLUB, 7}}, {{CLUB, 6}, {CLUB, 5}, {CLUB, 4}}, true},
        {881, {{CLUB, 7}}, {{CLUB, 4}, {CLUB, 5}, {CLUB, 6}}, false},
        {881, {{CLUB, 3}}, {{CLUB, 4}, {SPADE, 5}}, false},
        // Morphy: alternate colours, round the corner.
        {951, {{HEART, ACE}}, {{SPADE, KING}}, true},
        {951, {{HEART, 5}}, {{CLUB, 6}}, true},
        {951, {{HEART, 5}}, {{DIAMOND, 6}}, false},
        // Selective Castle: down regardless of suit, a King on an Ace, runs move whole.
        {524, {{HEART, ACE}}, {{SPADE, KING}}, true},
        {524, {{DIAMOND, ACE}}, {{CLUB, KING}, {HEART, QUEEN}, {SPADE, JACK}}, true},
        {524, {{HEART, 5}}, {{CLUB, 6}}, false},
        {524, {}, {{CLUB, 6}}, true},
        // Zerline: one card at a time, only a Queen into an empty row.
        {306, {}, {{SPADE, QUEEN}}, true},
        {306, {}, {{SPADE, KING}}, false},
        {306, {{SPADE, 9}}, {{HEART, 8}}, true},
        {306, {{SPADE, 9}}, {{HEART, 8}, {CLUB, 7}}, false},
        {393, {{SPADE, 9}}, {{HEART, 8}, {CLUB, 7}}, false},
        {393, {}, {{CLUB, 7}}, true},
        // Rittenhouse: up or down regardless of suit.
        {400, {{SPADE, 9}}, {{HEART, 10}}, true},
        {400, {{SPADE, 9}}, {{HEART, 8}}, true},
        {400, {{SPADE, 9}}, {{HEART, 6}}, false},
        // Lightweight: runs down regardless of suit, a King into an empty row.
        {507, {}, {{CLUB, KING}, {HEART, QUEEN}}, true},
        {507, {}, {{CLUB, QUEEN}}, false},
        {507, {{SPADE, 9}}, {{HEART, 8}, {CLUB, 7}, {DIAMOND, 6}}, true},
        // Castle Mount: only runs of one suit move together; any card into an empty row.
        {508, {{SPADE, 9}}, {{HEART, 8}, {HEART, 7}}, true},
        {508, {{SPADE, 9}}, {{HEART, 8}, {CLUB, 7}}, false},
        {508, {}, {{CLUB, 7}}, true},
        // Soother: a King into an empty row.
        {626, {}, {{CLUB, KING}}, true},
        {626, {}, {{CLUB, QUEEN}}, false},
    };
    for (const auto& c : cases) {
        Bare d(c.id);
        d.place(d.row(0), c.pile);
        if (!c.target.empty()) d.place(d.row(1), c.target);
        EXPECT_EQ(d.moves(0, 1, c.pile.size()), c.accepted)
            << d.g().gameinfo.name << ": " << c.pile.size() << " onto " << c.target.size();
    }
}

// With two empty rows and no free cell a pile of four goes onto a card and
// one of two into an empty row: the target does not count as free. A free
// cell adds one card before the doubling.
TEST(BeleagueredCastleFamily, StreetsAndAlleysMovesAsManyAsTheEmptyRowsAllow) {
    struct Case {
        int id;
        int empty_rows;
        std::size_t length;
        bool onto_empty;
        bool accepted;
    };
    const Case cases[] = {
        {146, 2, 4, false, true}, {146, 2, 5, false, false}, {146, 2, 2, true, true}, {146, 2, 3, true, false},
        {300, 2, 8, false, true}, {300, 2, 9, false, false}, {301, 1, 6, false, true}, {301, 1, 7, false, false},
    };
    for (const auto& c : cases) {
        Bare d(c.id);
        // Rows 2 and on stay empty as asked; the others hold a card.
        for (int i = 2 + c.empty_rows; i < 8; ++i) d.place(d.row(i), {{CLUB, i}});
        std::vector<C> run;
        for (std::size_t k = 0; k < c.length; ++k)
            run.push_back({k % 2 ? HEART : SPADE, QUEEN - static_cast<int>(k)});
        d.place(d.row(0), run);
        if (c.onto_empty) {
            d.place(d.row(1), {{DIAMOND, ACE}});
            EXPECT_EQ(d.moves(d.row(0), d.row(2), c.length), c.accepted) << c.id << " " << c.length << " to empty";
        } else {
            d.place(d.row(1), {{DIAMOND, KING}});
            EXPECT_EQ(d.moves(0, 1, c.length), c.accepted) << c.id << " " << c.length;
        }
    }
}

TEST(BeleagueredCastleFamily, FoundationsGiveBackOnlyInFortressAndBastion) {
    for (const int id : {146, 34, 145, 535, 831, 300, 301, 665, 147, 324, 325}) {
        Bare d(id);
        d.place(d.foundation(HEART), {{HEART, ACE}, {HEART, 1}});
        d.place(d.row(0), {{SPADE, 2}});
        d.place(d.row(1), {{HEART, 2}});
        const bool back = id == 147 || id == 324 || id == 325;
        const CardList top = Dealt::top(d.foundation(HEART), 1);
        EXPECT_EQ(d.foundation(HEART).canMoveCards(top) &&
                      (d.row(0).acceptsCards(&d.foundation(HEART), top) ||
                       d.row(1).acceptsCards(&d.foundation(HEART), top)),
                  back)
            << id;
    }
}

TEST(BeleagueredCastleFamily, PrivateLaneTable) {
    Dealt d(301);
    Layout l(d.g());
    const Stack& f = d.foundation(0);
    // The two free cells side by side, centred over the foundation column.
    ASSERT_EQ(d.g().s.reserves.size(), 2u);
    EXPECT_EQ(d.reserve(0).y, d.reserve(1).y);
    EXPECT_EQ(d.reserve(1).x - d.reserve(0).x, l.XS);
    EXPECT_EQ(d.reserve(0).x + d.reserve(1).x, 2 * f.x + l.XS % 2);
    EXPECT_LT(d.reserve(0).y, f.y);
    // A card released just left of the foundations goes to the left row at that height.
    AbstractCard& card = *d.row(4).cards.back();
    for (int i = 0; i < 4; ++i) {
        card.x = f.x - l.CW / 2 - 1;
        card.y = d.foundation(i).y;
        EXPECT_EQ(d.g().getClosestStack(card, &d.row(4)), &d.row(i)) << i;
    }
}

// ------------------------------------------------ a base rank chosen in play

TEST(Chessboard, TheFirstFoundationCardFixesTheRankOfEveryFoundation) {
    for (const int id : {148, 881, 951, 524}) {
        Bare d(id);
        Stack& hearts = d.foundation(HEART);
        Stack& spades = d.foundation(SPADE);
        EXPECT_EQ(d.text(d.g().texts.info), "") << id;
        // The Eight of hearts first: it may be any rank.
        d.place(d.row(0), {{HEART, 7}});
        d.play(d.row(0), hearts);
        EXPECT_EQ(d.text(d.g().texts.info), "8") << id;
        for (const auto& [card, accepted] : {std::pair{C{SPADE, 7}, true}, std::pair{C{SPADE, 6}, false},
                                             std::pair{C{SPADE, 8}, false}, std::pair{C{CLUB, 7}, false}}) {
            d.place(d.row(1), {card});
            EXPECT_EQ(d.moves(d.row(1), spades, 1), accepted) << id << ": " << card.suit << "/" << card.rank;
        }
        // Hearts go on round the corner: Nine to King, Ace to Seven.
        for (const int rank : {8, 9, JACK, QUEEN, KING, ACE, 1, 2, 3, 4, 5, 6}) {
            d.place(d.row(2), {{HEART, rank}});
            ASSERT_TRUE(d.moves(d.row(2), hearts, 1)) << id << ": " << rank;
            d.g().moveMove(1, d.row(2), hearts, 0);
        }
        EXPECT_EQ(hearts.cards.size(), 13u);
        // Nothing leaves a foundation.
        EXPECT_FALSE(hearts.canMoveCards(Dealt::top(hearts, 1))) << id;
    }
}

TEST(Chessboard, NoDropsBeforeTheBaseRankIsChosen) {
    for (const int id : {148, 881, 951, 524}) {
        Bare d(id);
        d.place(d.row(0), {{CLUB, 4}});
        d.place(d.row(1), {{DIAMOND, 9}});
        EXPECT_EQ(d.row(0).canDropCards(d.g().s.foundations).first, nullptr) << id;
        EXPECT_EQ(d.row(0).doubleclickHandler(nullptr), 0) << id;
        EXPECT_TRUE(d.foundation(CLUB).cards.empty()) << id;
        // The demo may choose the rank itself.
        d.g().demo = std::make_shared<GameDemo>();
        EXPECT_EQ(d.row(0).canDropCards(d.g().s.foundations).first, &d.foundation(CLUB)) << id;
        d.g().demo.reset();
        // Once chosen by hand, drops work.
        d.play(d.row(1), d.foundation(DIAMOND));
        d.place(d.row(2), {{CLUB, 9}});
        EXPECT_EQ(d.row(2).canDropCards(d.g().s.foundations).first, &d.foundation(CLUB)) << id;
        EXPECT_EQ(d.row(0).canDropCards(d.g().s.foundations).first, nullptr) << id;
    }
}

TEST(CastlesEnd, NothingIsBuiltUntilACardGoesHome) {
    Dealt d(650);
    Game& g = d.g();
    EXPECT_EQ(d.text(g.texts.info), "");
    // No card onto a row or a reserve.
    for (Stack* from : g.s.rows)
        for (Stack* to : g.allstacks)
            if (to != from && (contains(g.s.rows, to) || contains(g.s.reserves, to))) {
                EXPECT_FALSE(to->acceptsCards(from, Dealt::top(*from, 1))) << from->str() << " to " << to->str();
            }
    // A reserve's card goes home, whatever its rank, and fixes the rank.
    Stack& reserve = d.reserve(0);
    const AbstractCard* first = reserve.cards.back();
    Stack& home = d.foundation(first->suit);
    ASSERT_TRUE(reserve.canMoveCards(Dealt::top(reserve, 1)) && home.acceptsCards(&reserve, Dealt::top(reserve, 1)));
    reserve.playMoveMove(1, home);
    EXPECT_EQ(d.text(g.texts.info), RANKS()[static_cast<std::size_t>(first->rank)]);
    for (const Stack* f : g.s.foundations) EXPECT_EQ(f->cap.base_rank, first->rank);
    EXPECT_FALSE(reserve.acceptsCards(&d.row(0), Dealt::top(d.row(0), 1)));
    // The bottom card stays.
    EXPECT_FALSE(home.canMoveCards(Dealt::top(home, 1)));

    // Undo opens the rank again; another first card fixes another.
    g.undo();
    EXPECT_EQ(d.text(g.texts.info), "");
    for (Stack* from : g.s.rows) EXPECT_FALSE(d.row(1).acceptsCards(from, Dealt::top(*from, 1)));
    Stack& other = d.reserve(1);
    const AbstractCard* second = other.cards.back();
    other.playMoveMove(1, d.foundation(second->suit));
    EXPECT_EQ(d.text(g.texts.info), RANKS()[static_cast<std::size_t>(second->rank)]);
    g.undo();
    g.redo();
    EXPECT_EQ(d.text(g.texts.info), RANKS()[static_cast<std::size_t>(second->rank)]);
}

TEST(CastlesEnd, FoundationsAndRowsOnceTheRankIsFixed) {
    Bare d(650);
    d.place(d.row(0), {{CLUB, 9}});
    d.play(d.row(0), d.foundation(CLUB));
    // The Ten of a suit starts each foundation, then up round the corner.
    struct Case {
        int suit;
        C card;
        bool accepted;
    };
    const Case foundation_cases[] = {
        {DIAMOND, {DIAMOND, 9}, true}, {DIAMOND, {DIAMOND, ACE}, false}, {CLUB, {CLUB, 10}, true},
        {CLUB, {CLUB, 8}, false},      {CLUB, {HEART, 10}, false},
    };
    for (const auto& c : foundation_cases) {
        d.place(d.row(1), {c.card});
        EXPECT_EQ(d.moves(d.row(1), d.foundation(c.suit), 1), c.accepted) << c.card.suit << "/" << c.card.rank;
    }
    // Rows up or down by alternate colour, round the corner; an empty row takes any card.
    d.place(d.row(2), {{HEART, ACE}});
    d.place(d.row(3), {{SPADE, KING}});
    EXPECT_TRUE(d.moves(3, 2, 1));
    d.place(d.row(3), {{HEART, KING}});
    EXPECT_FALSE(d.moves(3, 2, 1));
    EXPECT_TRUE(d.moves(3, 4, 1));
}

TEST(CastlesEnd, TheRankComesBackWithASavedGame) {
    testing_support::TempDir tmp;
    for (const bool fixed : {false, true}) {
        Dealt d(650, "5");
        int rank = ANY_RANK;
        if (fixed) {
            Stack& reserve = d.reserve(0);
            rank = reserve.cards.back()->rank;
            reserve.playMoveMove(1, d.foundation(reserve.cards.back()->suit));
        }
        const std::string file = tmp / "castle.tavro";
        ASSERT_TRUE(d.g().saveGame(file));
        Dealt h(650, "9");
        h.g().loadGame(file);
        EXPECT_TRUE(h.app.dialog_script.shown.empty());
        EXPECT_EQ(h.text(h.g().texts.info), fixed ? RANKS()[static_cast<std::size_t>(rank)] : "") << fixed;
        for (const Stack* f : h.g().s.foundations) EXPECT_EQ(f->cap.base_rank, rank) << fixed;
        if (!fixed) {
            // Still open: a foundation takes any card of its suit.
            Stack& row = h.row(0);
            EXPECT_TRUE(h.foundation(row.cards.back()->suit).acceptsCards(&row, Dealt::top(row, 1)));
        }
    }
}

TEST(CastlesEnd, ASavedRankTheFoundationsContradictReadsFromTheTable) {
    testing_support::TempDir tmp;
    struct Case {
        Value saved;
        bool loads;
    };
    const Case cases[] = {{Value(NO_RANK), true}, {Value(4), true}, {Value(13), false}, {Value(-7), false}};
    for (const auto& c : cases) {
        Dealt d(650, "5");
        const std::string file = tmp / "castle.tavro";
        ASSERT_TRUE(d.g().saveGame(file));
        gamestest::replaceLastSavedValue(file, c.saved);
        Dealt h(650, "9");
        const std::string before = gamestest::tableDump(h.g());
        h.g().loadGame(file);
        EXPECT_EQ(h.app.dialog_script.shown.empty(), c.loads) << c.saved.repr();
        if (!c.loads) {
            EXPECT_EQ(gamestest::tableDump(h.g()), before);
            continue;
        }
        // The foundations are empty, so the rank is open whatever the file said.
        EXPECT_EQ(h.text(h.g().texts.info), "") << c.saved.repr();
        Stack& row = h.row(0);
        EXPECT_TRUE(h.foundation(row.cards.back()->suit).acceptsCards(&row, Dealt::top(row, 1)));
    }
}

// ------------------------------------------------ castles of several decks

TEST(Zerline, FoundationsReserveAndQuickPlay) {
    Bare d(306);
    // From the King through the Ace to the Queen.
    Stack& clubs = d.foundation(CLUB);
    for (const int rank : {KING, ACE, 1, 2, 3, 4, 5, 6, 7, 8, 9, JACK, QUEEN}) {
        d.place(d.row(0), {{CLUB, rank}});
        ASSERT_TRUE(d.moves(d.row(0), clubs, 1)) << rank;
        d.g().moveMove(1, d.row(0), clubs, 0);
    }
    d.place(d.row(0), {{CLUB, ACE}});
    EXPECT_FALSE(d.moves(d.row(0), d.foundation(SPADE), 1));

    for (const auto& [id, room] : {std::pair{306, 4}, std::pair{395, 6}}) {
        Bare z(id);
        Stack& reserve = z.reserve();
        z.place(z.waste(), {{DIAMOND, 3}});
        EXPECT_FALSE(reserve.acceptsCards(&z.waste(), Dealt::top(z.waste(), 1))) << id;
        for (int i = 0; i <= room; ++i) {
            z.place(z.row(1), {{HEART, i}});
            EXPECT_EQ(z.moves(z.row(1), reserve, 1), i < room) << id << " card " << i + 1;
            if (i < room) z.g().moveMove(1, z.row(1), reserve, 0);
        }
        z.place(z.row(2), {{SPADE, 4}, {SPADE, 3}});
        EXPECT_FALSE(z.moves(z.row(2), reserve, 2)) << id;
    }

    // Quick play prefers a row to the reserve or a foundation.
    Game& g = d.g();
    EXPECT_GT(g.getQuickPlayScore(1, d.row(3), d.row(4)), g.getQuickPlayScore(1, d.row(3), d.reserve()));
    EXPECT_GT(g.getQuickPlayScore(1, d.row(3), d.row(4)), g.getQuickPlayScore(1, d.row(3), d.foundation(0)));
}

TEST(Chequers, TheTalonRefillsEmptiedRowsUntilItIsEmpty) {
    Dealt deal(351);
    EXPECT_FALSE(deal.talon().canDealCards());
    EXPECT_EQ(deal.g().dealCards(true), 0);
    EXPECT_EQ(deal.talon().cards.size(), 4u);

    Bare d(351);
    d.place(d.row(1), {{HEART, 6}});
    d.place(d.row(0), {{HEART, 5}});
    d.place(d.row(2), {{SPADE, 9}});
    // Keep four cards in the talon, as after the deal.
    TalonStack& talon = d.talon();
    while (talon.cards.size() > 4) d.foundation(7).addCard(talon.removeCard());
    d.play(d.row(0), d.row(1));
    ASSERT_EQ(d.row(0).cards.size(), 1u);
    EXPECT_TRUE(d.row(0).cards.back()->face_up);
    EXPECT_EQ(talon.cards.size(), 3u);
    d.g().undo();
    EXPECT_EQ(talon.cards.size(), 4u);
    EXPECT_EQ(d.row(0).cards.size(), 1u);
    EXPECT_EQ(d.row(0).cards.back()->rank, 5);

    // With the talon spent an emptied row stays empty and takes any card.
    while (!talon.cards.empty()) d.foundation(7).addCard(talon.removeCard());
    d.play(d.row(0), d.row(1));
    EXPECT_TRUE(d.row(0).cards.empty());
    EXPECT_TRUE(d.moves(2, 0, 1));
}

TEST(CastleOfIndolence, ReservesArePlayedOffAndFoundationsGoByRank) {
    Bare d(393);
    d.place(d.reserve(0), {{CLUB, 9}});
    d.place(d.row(0), {{HEART, 10}});
    EXPECT_FALSE(d.moves(d.row(0), d.reserve(1), 1));
    EXPECT_FALSE(d.moves(d.row(0), d.reserve(0), 1));
    EXPECT_TRUE(d.moves(d.reserve(0), d.row(0), 1));
    // Any Ace starts a foundation, then a Two of any suit.
    d.place(d.reserve(2), {{SPADE, ACE}});
    d.play(d.reserve(2), d.foundation(0));
    d.place(d.reserve(3), {{HEART, 1}});
    EXPECT_TRUE(d.moves(d.reserve(3), d.foundation(0), 1));
    EXPECT_FALSE(d.moves(d.reserve(3), d.foundation(1), 1));
    EXPECT_FALSE(d.foundation(0).canMoveCards(Dealt::top(d.foundation(0), 1)));
}

TEST(Rittenhouse, RowsFeedTheirOwnFoundationsByThemselves) {
    // Which foundation may take a row's card: rows 0 to 3 their own, the
    // middle row any, rows 5 to 8 the one before their index.
    struct Case {
        int row;
        C card;
        int foundation;
        bool accepted;
    };
    const Case cases[] = {
        {2, {HEART, ACE}, 2, true},  {3, {HEART, ACE}, 2, false}, {4, {HEART, ACE}, 2, true},
        {4, {HEART, ACE}, 0, true},  {7, {CLUB, KING}, 6, true},  {6, {CLUB, KING}, 6, false},
        {5, {CLUB, KING}, 4, true},  {8, {CLUB, ACE}, 7, false},
    };
    for (const auto& c : cases) {
        Bare d(400);
        d.place(d.row(c.row), {c.card});
        EXPECT_EQ(d.foundation(c.foundation).acceptsCards(&d.row(c.row), Dealt::top(d.row(c.row), 1)), c.accepted)
            << "row " << c.row << " to " << c.foundation;
    }

    // An Ace uncovered on row 2 goes to foundation 2 at the end of the move;
    // on row 3 it goes to foundation 3.
    for (const int r : {2, 3, 4}) {
        Bare d(400);
        d.place(d.row(r), {{HEART, ACE}, {SPADE, 5}});
        d.place(d.row(6), {{SPADE, 6}});
        d.play(d.row(r), d.row(6));
        EXPECT_TRUE(d.row(r).cards.empty()) << r;
        const int home = r == 4 ? 0 : r;
        EXPECT_EQ(d.foundation(home).cards.size(), 1u) << r;
        d.g().undo();
        EXPECT_EQ(d.row(r).cards.size(), 2u) << r;
    }

    // After the deal no row's top card fits its foundation.
    for (const char* number : {"1", "2", "3"}) {
        Dealt d(400, number);
        EXPECT_TRUE(d.talon().cards.empty());
        for (Stack* r : d.g().s.rows)
            for (Stack* f : d.g().s.foundations)
                if (!r->cards.empty()) {
                    EXPECT_FALSE(f->acceptsCards(r, Dealt::top(*r, 1))) << number;
                }
    }
}

TEST(Lightweight, TheAcesStartOnTheFoundations) {
    for (const auto& [id, per_row] : {std::pair{507, 8u}, std::pair{508, 12u}})
        for (const char* number : {"1", "2"}) {
            Dealt d(id, number);
            for (const Stack* f : d.g().s.foundations) {
                ASSERT_EQ(f->cards.size(), 1u) << id;
                EXPECT_EQ(f->cards.front()->rank, ACE) << id;
                EXPECT_EQ(f->cards.front()->suit, f->cap.suit) << id;
            }
            EXPECT_EQ(counts(d.g().s.rows), std::vector<std::size_t>(12, per_row)) << id;
        }
}

TEST(Soother, ReserveOfEightAndFoundationsThatGiveBack) {
    Bare d(626);
    Stack& reserve = d.reserve();
    for (int i = 0; i <= 8; ++i) {
        d.place(d.row(0), {{CLUB, i}});
        EXPECT_EQ(d.moves(d.row(0), reserve, 1), i < 8) << i;
        if (i < 8) d.g().moveMove(1, d.row(0), reserve, 0);
    }
    d.place(d.row(1), {{HEART, 8}});
    EXPECT_TRUE(d.moves(reserve, d.row(1), 1));
    d.place(d.foundation(0), {{SPADE, ACE}, {SPADE, 1}});
    d.place(d.row(2), {{HEART, 2}});
    EXPECT_TRUE(d.moves(d.foundation(0), d.row(2), 1));
    EXPECT_GT(d.g().getQuickPlayScore(1, d.row(3), d.row(4)), d.g().getQuickPlayScore(1, d.row(3), reserve));
}

TEST(BeleagueredCastleWithOrbex, CommandLinesPassExactlyTheGivenKeys) {
    struct Case {
        int id;
        std::vector<std::string> tail;  // after "--max-iters", the limit
    };
    const std::vector<std::string> one_deck_rows = {"--decks-num", "1", "--stacks-num", "8"};
    auto with = [&](const char* cells, std::vector<std::string> keys) {
        std::vector<std::string> out = one_deck_rows;
        out.insert(out.end(), {"--freecells-num", cells});
        out.insert(out.end(), keys.begin(), keys.end());
        return out;
    };
    const Case cases[] = {
        {146, with("0", {"--preset", "streets_and_alleys"})},
        {34, with("0", {"--preset", "streets_and_alleys"})},
        {535, with("0", {"--sequences-are-built-by", "rank", "--empty-stacks-filled-by", "kings"})},
        {831, with("1", {"--sequences-are-built-by", "rank"})},
        {301, with("2", {"--sequences-are-built-by", "rank"})},
        {507, {"--decks-num", "2", "--stacks-num", "12", "--freecells-num", "0", "--sequences-are-built-by", "rank",
               "--sequence-move", "unlimited", "--empty-stacks-filled-by", "kings"}},
    };
    for (const auto& c : cases) EXPECT_EQ(gamestest::orbexGameArguments(c.id), c.tail) << c.id;
}

TEST(BeleagueredCastleWithOrbex, SolutionsReplayToAWonGame) {
    // The solver finds no way through Streets and Alleys deals 1 to 3 nor Penelope's Web deals 1 to 6.
    gamestest::expectSolvedAndWon({{146, "4"}, {34, "2"}, {145, "1"}, {535, "3"}, {831, "1"}, {300, "2"},
                                   {301, "1"}, {665, "7"}, {665, "8"}, {507, "1"}, {507, "2"}});
}

TEST(BeleagueredCastleDemo, DISABLED_WinRates) {
    gamestest::printDemoWinRates(
        "146 34 145 535 831 300 301 665 147 324 325 148 881 951 524 650 306 395 351 393 400 507 508 626");
}

}  // namespace
}  // namespace test_beleagueredcastle
}  // namespace tavro
