// Klondike on the headless front end: its registration, table and deal,
// its rules, automatic play, and scripted wins.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/solver/solver.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "games/klondike.h"
#include "games_test_util.h"

namespace tavro {
namespace {

using gamestest::Played;

// A Klondike (game 2) dealt from number 123456, with shortcuts to its stacks.
struct Klon : Played {
    Klon() : Played(2) {
        // Any scripted dialog, such as the box of a won game, is answered as cancelled, so it does
        // not hold up a test.
        app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
        deal("123456");
    }
    Stack& row(int i) { return *game->s.rows.at(static_cast<size_t>(i)); }
    Stack& waste() { return *game->s.waste; }
    TalonStack& talon() { return *game->s.talon; }
    // The foundation that builds the suit.
    Stack& home(int suit) {
        for (Stack* f : game->s.foundations)
            if (f->cap.suit == suit) return *f;
        throw std::logic_error("no foundation");
    }
    // Every card home from Ace to the given rank, all other cards to the talon face down.
    void homeUpTo(int rank) {
        // Every stack except the talon is emptied onto the talon face down, so the cards placed
        // below are no longer dealt elsewhere.
        for (Stack* s : game->allstacks) {
            while (s != &talon() && !s->cards.empty()) {
                AbstractCard* c = s->removeCard();
                c->showBack();
                talon().addCard(c);
            }
        }
        // Ace through `rank` of every suit go home; homeUpTo(JACK) leaves 44 cards home, with the
        // Queens and Kings left to play.
        for (int suit : {CLUB, SPADE, HEART, DIAMOND})
            for (int r = ACE; r <= rank; ++r) place(home(suit), {{suit, r}});
    }
};

TEST(KlondikeFamily, RegistersKlondikeAsGameTwo) {
    GameManager gm;
    registerKlondikeGames(gm);
    const GameInfo* gi = gm.get(2);
    ASSERT_NE(gi, nullptr);
    EXPECT_EQ(gi->name, "Klondike");
    EXPECT_EQ(gi->gameclass.name, "Klondike");
    EXPECT_EQ(gi->si.game_type, GI::GT_KLONDIKE);
    EXPECT_EQ(gi->decks, 1);
    EXPECT_EQ(gi->redeals, UNLIMITED_REDEALS);
    EXPECT_EQ(gi->skill_level, GI::SL_BALANCED);
    EXPECT_EQ(gi->altnames, (std::vector<std::string>{"American Patience", "Classic Solitaire"}));
    // An alternate name resolves to the game's id.
    EXPECT_EQ(gm.getGameByName("Classic Solitaire"), 2);
}

TEST(KlondikeFamily, EveryTalonAgreesWithItsRecordsRedeals) {
    GameManager gm;
    registerKlondikeGames(gm);
    for (const GameInfo* gi : gm.getAllGames()) {
        Played p(*gi);
        const int max_rounds = p.game->s.talon->max_rounds;
        // Unlimited redeals show as max_rounds -1; otherwise the number of rounds is redeals + 1,
        // so 2 redeals make 3 rounds.
        if (gi->redeals == UNLIMITED_REDEALS)
            EXPECT_EQ(max_rounds, -1) << gi->name;
        else
            EXPECT_EQ(max_rounds, gi->redeals + 1) << gi->name;
    }
}

TEST(Klondike, TheTableHasItsStacksInCreationOrder) {
    Klon k;
    Game& g = *k.game;
    // 13 stacks in all: talon, waste, 4 foundations and 7 rows, in that order.
    ASSERT_EQ(g.allstacks.size(), 13u);
    EXPECT_EQ(g.allstacks[0], &k.talon());
    EXPECT_EQ(g.allstacks[1], &k.waste());
    EXPECT_NE(dynamic_cast<WasteTalonStack*>(&k.talon()), nullptr);
    EXPECT_NE(dynamic_cast<WasteStack*>(&k.waste()), nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g.allstacks[2 + i], g.s.foundations[i]);
        EXPECT_NE(dynamic_cast<SS_FoundationStack*>(g.s.foundations[i]), nullptr);
        // Foundation i builds the suit listed at position i in the game info.
        EXPECT_EQ(g.s.foundations[i]->cap.suit, g.gameinfo.suits[i]);
    }
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(g.allstacks[6 + i], g.s.rows[i]);
        EXPECT_NE(dynamic_cast<KingAC_RowStack*>(g.s.rows[i]), nullptr);
        if (i) {
            // Rows are laid out left to right.
            EXPECT_GT(g.s.rows[i]->x, g.s.rows[i - 1]->x);
        }
    }
    EXPECT_TRUE(g.s.reserves.empty());
    EXPECT_EQ(k.talon().max_rounds, -1);
    EXPECT_EQ(k.talon().num_deal, 1);
    StackList drop = g.s.rows;
    drop.push_back(g.s.waste);
    // Drop stacks are the rows, then the waste.
    EXPECT_EQ(g.sg.dropstacks, drop);
}

TEST(Klondike, DealsRowsOfOneToSevenFromRightToLeft) {
    Klon k;
    Game& g = *k.game;
    // The talon after the shuffle, top last, as the deal saw it.
    CardList deck;
    for (auto& c : g.cards) deck.push_back(c.get());
    // Resetting the generator replays the deal's shuffle on a copy of the cards.
    g.random->reset();
    g.random->shuffle(deck);
    std::vector<CardList> rows(7);
    // Face-down rounds: round i gives one card to each of rows 6 down to i, so row r gets r
    // face-down cards, 21 in all.
    for (int i = 1; i < 7; ++i)
        for (int r = 6; r >= i; --r) {
            rows[r].push_back(deck.back());
            deck.pop_back();
        }
    // Then one face-up card to each row, right to left, which gives 28 cards on the rows.
    for (int r = 6; r >= 0; --r) {
        rows[r].push_back(deck.back());
        deck.pop_back();
    }
    // The next card goes to the waste, leaving 52 - 28 - 1 = 23 in the talon.
    const AbstractCard* on_waste = deck.back();
    deck.pop_back();

    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(k.row(r).cards, rows[r]) << r;
        for (size_t i = 0; i < rows[r].size(); ++i)
            EXPECT_EQ(rows[r][i]->face_up != 0, i + 1 == rows[r].size()) << r << "/" << i;
    }
    ASSERT_EQ(k.waste().cards.size(), 1u);
    EXPECT_EQ(k.waste().cards[0], on_waste);
    EXPECT_TRUE(on_waste->face_up);
    EXPECT_EQ(k.talon().cards.size(), 23u);
    EXPECT_EQ(k.talon().cards, deck);
    // The deal is no history.
    EXPECT_EQ(g.moves.index, 0);
}

// Between the frames of an animated deal a window system runs its idle
// tasks; one that asks for another deal (as a hook on the first drawn table
// did) must not deal into the running deal, which would go on dealing from
// the talon onto rows already filled.
TEST(Klondike, ADealAskedForDuringTheAnimatedDealIsRefused) {
    // Wraps the app's clock; the first sleep runs the meddling call once, then sleeps as the inner
    // clock does.
    class Meddling : public Clock {
    public:
        Meddling(Clock& inner, std::function<void()> meddle) : inner_(inner), meddle_(std::move(meddle)) {}
        double now() const override { return inner_.now(); }
        void sleep(double seconds) override {
            // exchange clears meddle_ before the call, so a sleep made during the meddling call
            // does not call it again.
            if (meddle_) std::exchange(meddle_, nullptr)();
            inner_.sleep(seconds);
        }

    private:
        Clock& inner_;
        std::function<void()> meddle_;
    };
    Klon k;
    Game& g = *k.game;
    // Without animations the deal would never sleep, and the meddling call would never run.
    ASSERT_GT(k.app.options.animations, 0);
    bool asked = false;
    Clock* const own = k.app.clock;
    ASSERT_NE(own, nullptr);
    Meddling clock(*own, [&] {
        asked = true;
        // The request must arrive while the deal is still running.
        EXPECT_TRUE(g.dealing());
        g.endGame();
        g.newGame(std::shared_ptr<RandomBase>(construct_random("777")));
        g.restartGame();
    });
    // The wrapper is in place only for this newGame, and the app's own clock is put back after it.
    k.app.clock = &clock;
    const std::shared_ptr<RandomBase> number(construct_random("4242"));
    ASSERT_NO_THROW(g.newGame(number));
    k.app.clock = own;
    EXPECT_TRUE(asked) << "the deal was not animated";
    EXPECT_FALSE(g.dealing());
    // The game keeps the generator it was dealt with, 4242, not the 777 asked for during the deal.
    EXPECT_EQ(g.random, number) << "the deal asked for meanwhile was made";
    EXPECT_EQ(g.moves.state, S_PLAY);
    std::size_t on_rows = 0;
    for (int r = 0; r < 7; ++r) {
        // Row r holds r + 1 cards, so no row was dealt twice, and all 52 cards are still accounted
        // for.
        EXPECT_EQ(k.row(r).cards.size(), static_cast<std::size_t>(r + 1)) << r;
        on_rows += k.row(r).cards.size();
    }
    EXPECT_EQ(on_rows + k.waste().cards.size() + k.talon().cards.size(), 52u);
}

TEST(Klondike, AnEmptyRowTakesKingsFromAnywhereAndNothingElse) {
    Klon k;
    Stack& empty = k.row(0);
    while (!empty.cards.empty()) k.place(k.talon(), {{empty.cards.back()->suit, empty.cards.back()->rank, false}});
    k.place(k.waste(), {{HEART, QUEEN}});
    // A Queen is refused by the empty row, even from the waste.
    EXPECT_FALSE(empty.acceptsCards(&k.waste(), {k.waste().cards.back()}));
    k.place(k.waste(), {{HEART, KING}});
    EXPECT_TRUE(empty.acceptsCards(&k.waste(), {k.waste().cards.back()}));
    k.place(k.home(SPADE), {{SPADE, KING}});
    // A King is taken even from a foundation.
    EXPECT_TRUE(empty.acceptsCards(&k.home(SPADE), {k.home(SPADE).cards.back()}));

    // A run headed by a King moves as one.
    k.place(k.row(3), {{CLUB, KING}, {DIAMOND, QUEEN}, {SPADE, JACK}});
    const CardList run(k.row(3).cards.end() - 3, k.row(3).cards.end());
    // getPile yields the King-headed run of three, which then moves as a single move.
    EXPECT_EQ(k.row(3).getPile(), run);
    k.row(3).playMoveMove(3, empty);
    EXPECT_EQ(empty.cards, run);
}

TEST(Klondike, TheWasteTurnsOverAsOftenAsThePlayerLikes) {
    Klon k;
    Game& g = *k.game;
    for (int round = 1; round <= 5; ++round) {
        EXPECT_EQ(k.talon().round, round);
        while (!k.talon().cards.empty()) k.talon().clickHandler(nullptr);
        EXPECT_EQ(k.waste().cards.size(), 24u);
        EXPECT_TRUE(g.canDealCards());
        // A click on the empty talon turns over all 24 waste cards and returns that count.
        EXPECT_EQ(k.talon().clickHandler(nullptr), 24);
        // The automatic deal refills the empty waste at once.
        EXPECT_EQ(k.waste().cards.size(), 1u);
    }
    // Five turns of the waste, starting from round 1, end in round 6.
    EXPECT_EQ(k.talon().round, 6);
}

TEST(Klondike, HighlightsAlternateColoursOneApart) {
    Klon k;
    const Game& g = *k.game;
    const Stack& s = k.row(0);
    auto match = [&](int s1, int r1, int s2, int r2) {
        return g.shallHighlightMatch(s, *k.card(s1, r1), s, *k.card(s2, r2));
    };
    // Ranks count from the Ace at 0, so 6 and 7 are a Seven and an Eight.
    EXPECT_TRUE(match(HEART, 6, SPADE, 7));   // red 7, black 8
    EXPECT_FALSE(match(HEART, 6, DIAMOND, 7));
    EXPECT_FALSE(match(HEART, 6, SPADE, 8));
    // Ace and King are not one apart; the ranks do not wrap.
    EXPECT_FALSE(match(HEART, ACE, SPADE, KING));
}

TEST(Klondike, UncoveredCardsTurnUpWithinThePlayersMove) {
    Klon k;
    Game& g = *k.game;
    // The cards laid out may come off the waste, which the automatic deal would refill.
    k.app.options.autodeal = false;
    // The Four of clubs lies face down under the Eight of hearts; moving the Eight must turn the
    // Four up.
    k.place(k.row(6), {{CLUB, 4, false}, {HEART, 8}});
    k.place(k.row(5), {{SPADE, 9}});
    // Taking those cards may have uncovered others; only row 6's card is to turn.
    for (Stack* r : g.s.rows)
        if (!r->cards.empty()) r->cards.back()->showFace();
    k.row(6).playMoveMove(1, k.row(5));
    ASSERT_EQ(g.moves.history.size(), 1u);
    // The single history entry holds two parts: the move and the flip.
    EXPECT_EQ(g.moves.history[0].size(), 2u);
    EXPECT_TRUE(k.row(6).cards.back()->face_up);
    g.undo();
    // Undo turns the Four face down again under the returned Eight.
    EXPECT_FALSE(k.row(6).cards[k.row(6).cards.size() - 2]->face_up);
    EXPECT_EQ(k.row(6).cards.back(), k.card(HEART, 8));
}

TEST(Klondike, AScriptedWinIsPerfect) {
    Klon k;
    Game& g = *k.game;
    // Every sound sample is switched on, so the perfect-game sound gets recorded.
    for (auto& [name, on] : k.app.options.sound_samples) on = true;
    k.homeUpTo(JACK);
    k.place(k.row(0), {{CLUB, QUEEN}, {HEART, QUEEN}, {SPADE, QUEEN}, {DIAMOND, QUEEN}});
    k.place(k.row(1), {{CLUB, KING}, {HEART, KING}, {SPADE, KING}, {DIAMOND, KING}});
    // Queens first, then kings; the last king wins.
    for (int i = 0; i < 4; ++i) {
        const AbstractCard* q = k.row(0).cards.back();
        k.row(0).playMoveMove(1, k.home(q->suit));
    }
    for (int i = 0; i < 3; ++i) {
        const AbstractCard* kc = k.row(1).cards.back();
        k.row(1).playMoveMove(1, k.home(kc->suit));
        // Three Kings home still leave the game open.
        EXPECT_FALSE(g.finished);
    }
    const AbstractCard* last = k.row(1).cards.back();
    k.row(1).playMoveMove(1, k.home(last->suit));

    EXPECT_TRUE(g.isGameWon());
    EXPECT_TRUE(g.finished);
    // Eight moves: four Queens and four Kings.
    EXPECT_EQ(g.moves.index, 8);
    // A game won with no undo counts as perfect, with logo 5 and status 2.
    EXPECT_EQ(g.gstats.updated, U_PERFECT);
    ASSERT_EQ(k.app.dialog_script.shown.size(), 1u);
    const MessageDialogArgs& box = k.app.dialog_script.shown[0].args;
    EXPECT_EQ(box.title, "Game won");
    EXPECT_EQ(box.image, k.app.pictures.logos[5]);
    EXPECT_NE(box.text.find("truly perfect"), std::string::npos);
    EXPECT_NE(box.text.find("for 8 moves."), std::string::npos);
    EXPECT_EQ(k.app.sound.played.back().name, "gameperfect");
    ASSERT_EQ(k.app.statistics.updates.size(), 1u);
    EXPECT_EQ(k.app.statistics.updates[0].status, 2);
}

TEST(Klondike, OneUndoMakesItAPlainWin) {
    Klon k;
    Game& g = *k.game;
    k.homeUpTo(QUEEN);
    k.place(k.row(2), {{CLUB, KING}, {HEART, KING}, {SPADE, KING}, {DIAMOND, KING}});
    // Plays row 2's top King onto the foundation of its suit.
    auto playTop = [&] { k.row(2).playMoveMove(1, k.home(k.row(2).cards.back()->suit)); };
    playTop();
    g.undo();
    EXPECT_EQ(k.row(2).cards.size(), 4u);
    for (int i = 0; i < 4; ++i) playTop();
    EXPECT_TRUE(g.finished);
    // A single undo turns the win into a plain one, with logo 4.
    EXPECT_EQ(g.gstats.updated, U_WON);
    const MessageDialogArgs& box = k.app.dialog_script.shown.at(0).args;
    EXPECT_EQ(box.image, k.app.pictures.logos[4]);
    EXPECT_NE(box.text.find("Congratulations, you did it!"), std::string::npos);
}

TEST(Klondike, AutomaticDropsFinishTheGameAfterTheLastDeal) {
    Klon k;
    Game& g = *k.game;
    // With autodrop on, each King dealt to the waste goes home at once.
    k.app.options.autodrop = true;
    k.homeUpTo(QUEEN);
    // The talon holds the four kings; each deal drops one home.
    for (int suit : {CLUB, HEART, SPADE, DIAMOND}) k.place(k.talon(), {{suit, KING, false}});
    // One click: the King dealt goes home, and autodeal deals the next one onto the now-empty
    // waste.
    k.talon().clickHandler(nullptr);
    EXPECT_TRUE(g.isGameWon());
    EXPECT_TRUE(g.finished);
    // Four deals and four drops, each an entry; autodeal dealt the later ones.
    EXPECT_EQ(g.moves.index, 8);
    EXPECT_EQ(g.gstats.updated, U_PERFECT);
}

TEST(Klondike, PausingStopsTheClockOfADeal) {
    Klon k;
    Game& g = *k.game;
    // 30.3 + 30.3 = 60.6 seconds are counted and shown as 1:00; the 600 seconds in pause are not
    // counted.
    k.app.advance(30.3);
    g.doPause();
    k.app.advance(600);
    g.doPause();
    k.app.advance(30.3);
    EXPECT_EQ(k.app.status.fields["time"], "1:00");
    EXPECT_EQ(g.getTime(), "1:00");
}

TEST(Klondike, AnExportedBoardImportsToTheSamePosition) {
    Klon k;
    Game& g = *k.game;
    // A few cards on the waste and one home, so every kind of line is written.
    for (int i = 0; i < 3; ++i) k.talon().dealCards();
    // The three deals are closed into a single move before exporting.
    g.finishMove();
    k.place(k.home(HEART), {{HEART, ACE}});
    const auto adapter = OrbexWrapper{}(g, nullptr);
    const std::string board = adapter->exportBoardString();
    // The board text starts with the talon line, has a waste line, a foundation line H-A and a '<'
    // somewhere in it.
    EXPECT_EQ(board.rfind("Talon: ", 0), 0u) << board;
    EXPECT_NE(board.find("\nWaste: "), std::string::npos) << board;
    EXPECT_NE(board.find("\nFounds: H-A\n"), std::string::npos) << board;
    EXPECT_NE(board.find('<'), std::string::npos) << board;
    const std::string before = gamestest::tableDump(g);

    std::istringstream in(board);
    // Importing the exported text into the same game must leave the table dump unchanged.
    adapter->importFile(in, g);
    EXPECT_EQ(gamestest::tableDump(g), before) << board;
}

}  // namespace
}  // namespace tavro
