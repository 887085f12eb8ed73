// The game's life cycle on the headless front end: reproducible deals,
// restarts, the move history with undo and redo, bookmarks, the shuffle
// hooks and the state records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core_testgame.h"
#include "engine/core/errors.h"
#include "engine/io/gamestate.h"
#include "engine/io/objfile.h"

namespace tavro {
namespace test_game {
namespace {

using coretest::Position;
using coretest::positionOf;
using coretest::Table;
using coretest::TestGame;

// Cards are created in order, so id = suit * 13 + rank within the single deck; for example, id 27
// is suit 2, rank 1.
TEST(GameCards, CreationOrderGivesIds) {
    Table t;
    const auto& cards = t.game->cards;
    ASSERT_EQ(cards.size(), 52u);
    for (int i = 0; i < 52; ++i) {
        EXPECT_EQ(cards[i]->id, i);
        EXPECT_EQ(cards[i]->suit, i / 13);
        EXPECT_EQ(cards[i]->rank, i % 13);
        EXPECT_EQ(cards[i]->deck, 0);
    }
}

// Each number is dealt on two fresh tables, and the two positions must be equal in full.
TEST(GameDeal, SameNumberSameDeal) {
    for (const char* number : {"123456789", "ms11982", "5"}) {
        SCOPED_TRACE(number);
        Table a, b;
        a.deal(number);
        b.deal(number);
        EXPECT_EQ(positionOf(*a.game), positionOf(*b.game));
        // getGameNumber(true) is expected to be "#" followed by the generator's seed string.
        EXPECT_EQ(a.game->getGameNumber(true), std::string("#") + a.game->random->getSeedAsStr());
        // The deal only depends on the number, not on what the generator drew since.
        a.play(10);
        a.game->random->randint(0, 99);
        a.game->restartGame();
        EXPECT_EQ(positionOf(*a.game).stacks, positionOf(*b.game).stacks);
        // A restart also sets the history index back to 0.
        EXPECT_EQ(a.game->moves.index, 0);
        // Opening deals are not history.
        EXPECT_TRUE(b.game->moves.history.empty());
        // After the opening deal the talon holds 52 - 1 - 10 = 41 cards, the count that
        // DealsAndAutoPlayAreActions relies on.
        EXPECT_EQ(b.game->s.talon->cards.size() + 1 + 10, 52u);
    }
    // Numbers that differ by one must give different stacks.
    Table c, d;
    c.deal("123456789");
    d.deal("123456790");
    EXPECT_NE(positionOf(*c.game).stacks, positionOf(*d.game).stacks);
}

// Random deals take their seed from app.gamerandom, and the seed lies in the range [10^16,
// MAX_SEED()).
TEST(GameDeal, RandomDealsContinueTheGameGenerator) {
    Table t;
    // A fixed seed for the application's generator makes the first random deal the same on every
    // run.
    TavroRandom gamerandom(mpz_class(777));
    t.app.gamerandom = &gamerandom;
    t.game->newGame();
    const RandomBase& r = *t.game->random;
    EXPECT_EQ(r.origin, RandomBase::ORIGIN_RANDOM);
    EXPECT_GE(r.initial_seed, mpz_class("10000000000000000"));
    EXPECT_LT(r.initial_seed, RandomBase::MAX_SEED());
    // The next random deal takes over the state of the previous deal's generator.
    t.game->random->randint(0, 5);
    const RandomState carried = t.game->random->getstate();
    t.game->newGame();
    // Seed 1 is thrown away by setstate; only the carried state decides which seed the second deal
    // draws.
    TavroRandom expect(mpz_class(1));
    expect.setstate(carried);
    EXPECT_EQ(t.game->random->initial_seed, expect.randrange(mpz_class("10000000000000000"), RandomBase::MAX_SEED()));
}

// gstats and gsaveinfo outlive a restart, while stats and the move history are reset.
TEST(GameLifeCycle, RestartKeepsGlobalRecords) {
    Table t;
    t.deal("123456789");
    Game& g = *t.game;
    const Position dealt = positionOf(g);
    const auto start_time = g.gstats.start_time;
    ASSERT_EQ(t.play(6), 6);
    // setBookmark returns 1 when it stores the bookmark.
    ASSERT_EQ(g.setBookmark(0, 0), 1);
    g.gsaveinfo.comment = "tricky";
    g.restartGame();
    // Six player moves came first, so this restart counts.
    EXPECT_EQ(g.gstats.restarted, 1);
    EXPECT_EQ(g.gstats.start_time, start_time);
    EXPECT_EQ(g.gsaveinfo.comment, "tricky");
    EXPECT_EQ(g.gsaveinfo.bookmarks.count(0), 1u);
    EXPECT_EQ(g.stats.player_moves, 0);
    EXPECT_EQ(g.moves.index, 0);
    EXPECT_EQ(positionOf(g).stacks, dealt.stacks);

    // A restart before any player move is not counted; a new deal renews all.
    g.restartGame();
    EXPECT_EQ(g.gstats.restarted, 1);
    // A new deal resets the restart count, the bookmarks and the comment.
    t.deal("42424242");
    EXPECT_EQ(g.gstats.restarted, 0);
    EXPECT_TRUE(g.gsaveinfo.bookmarks.empty());
    EXPECT_TRUE(g.gsaveinfo.comment.empty());
}

// Undo and redo must walk the whole history, plain plays and grouped state changes alike, and land
// exactly on both ends.
TEST(GameHistory, UndoAllThenRedoAll) {
    Table t;
    t.deal("123456789");
    auto& g = *t.game;
    const Position dealt = positionOf(g);
    ASSERT_EQ(t.play(25), 25);
    // A reshuffle of the talon and a game-specific change are history too.
    g.shuffleStackMove(*g.s.talon);
    // The two saveStateMove calls bracket the change to counter, so that undo can restore it;
    // finishMove then closes the shuffle and the counter change as one action and returns 1.
    g.saveStateMove(18);
    g.counter = 5;
    g.saveStateMove(17);
    ASSERT_EQ(g.finishMove(), 1);
    ASSERT_EQ(t.play(10), 10);
    const Position end = positionOf(g);
    // moves.index counts actions, so the grouped shuffle and counter change add one to the 35
    // plays.
    const int n = g.moves.index;
    ASSERT_GE(n, 30);

    for (int i = 0; i < n; ++i) g.undo();
    EXPECT_EQ(positionOf(g), dealt);
    EXPECT_EQ(g.moves.index, 0);
    // An undo at index 0 finds nothing to undo and is not counted, so undo_moves stays n.
    g.undo();
    EXPECT_EQ(g.stats.undo_moves, n) << "undo at the start changes nothing";
    for (int i = 0; i < n; ++i) g.redo();
    EXPECT_EQ(positionOf(g), end);
    // Likewise, a redo at the end of the history does not count.
    g.redo();
    EXPECT_EQ(g.stats.redo_moves, n);
    // total_moves adds undos and redos to the player moves; with n of each, that is player_moves +
    // 2n.
    EXPECT_EQ(g.stats.total_moves, g.stats.player_moves + 2 * n);
}

TEST(GameHistory, FinishMoveReusesTheRedoTail) {
    Table t;
    t.deal("123456789");
    auto& g = *t.game;
    // finishMove with no open action returns 0 and counts no move.
    EXPECT_EQ(g.finishMove(), 0);
    EXPECT_EQ(g.stats.total_moves, 0);

    ASSERT_EQ(t.play(4), 4);
    // A copy of the history is kept to compare against after the redos.
    const auto history = g.moves.history;
    // Three undos leave the index at 1; replaying the action stored at index 1 only moves the
    // index to 2 and keeps entries 2 and 3.
    g.undo();
    g.undo();
    g.undo();
    t.playOne();  // the same action as the first one undone
    EXPECT_EQ(g.moves.index, 2);
    EXPECT_EQ(g.moves.history.size(), 4u) << "the two further actions stay for redo";
    g.redo();
    g.redo();
    // Two redos bring back exactly the history that was copied.
    EXPECT_EQ(g.moves.history, history);

    // Back at index 2, a different action replaces the tail, leaving 3 entries.
    g.undo();
    g.undo();
    g.flipAllMove(*g.s.reserves[0]);  // any other action drops the tail
    g.finishMove();
    EXPECT_EQ(g.moves.index, 3);
    EXPECT_EQ(g.moves.history.size(), 3u);
}

TEST(GameHistory, ReverseActionSkipsTheStuckCheck) {
    Table t;
    t.deal("123456789");
    auto& g = *t.game;
    Stack& cell0 = *g.s.reserves[0];
    Stack& cell1 = *g.s.reserves[1];
    // The counter is set to zero so that it counts only the checks made by these three moves.
    g.stuck_checks = 0;
    // The row-to-cell and cell-to-cell moves each trigger one stuck check.
    g.s.rows[0]->playMoveMove(1, cell0);
    cell0.playMoveMove(1, cell1);
    EXPECT_EQ(g.stuck_checks, 2);
    // Moving cell1 to cell0 undoes the last action move for move, so no check is made.
    cell1.playMoveMove(1, cell0);
    EXPECT_EQ(g.stuck_checks, 2) << "straight back: no stuck check";
    EXPECT_EQ(g.stats.player_moves, 3);

    // At index 0 nothing counts as a reverse action.
    g.undo();
    g.undo();
    g.undo();
    // From index 0 the first action is performed again: it is checked (the count reaches 3) and,
    // since it matches entry 0, the history keeps its 3 entries.
    g.moveMove(1, *g.s.rows[0], cell0);
    g.finishMove();
    EXPECT_EQ(g.stuck_checks, 3);
    EXPECT_EQ(g.moves.history.size(), 3u) << "the same action as the first: the tail stays";
}

TEST(GameHistory, RecordingStates) {
    Table t;
    t.deal("123456789");
    Game& g = *t.game;
    g.moves.state = S_INIT;
    // enterState returns the previous state; entering S_DEAL from S_INIT leaves the state at
    // S_INIT.
    EXPECT_EQ(g.enterState(S_DEAL), S_INIT);
    EXPECT_EQ(g.moves.state, S_INIT);
    g.moves.state = S_PLAY;
    {
        // StateScope sets S_FILL for its block and puts back S_PLAY when the block ends.
        StateScope fill(g, S_FILL);
        EXPECT_EQ(g.moves.state, S_FILL);
        g.flipMove(*g.s.rows[3]);
    }
    EXPECT_EQ(g.moves.state, S_PLAY);
    EXPECT_EQ(g.moves.current.size(), 1u) << "S_FILL records";
    g.moves.state = S_UNDO;
    // A flip made in S_UNDO is not added to moves.current.
    g.flipMove(*g.s.rows[3]);
    g.moves.state = S_PLAY;
    EXPECT_EQ(g.moves.current.size(), 1u) << "S_UNDO does not";
    // undo throws ProgrammingError while moves.current still holds the flip recorded under S_FILL.
    EXPECT_THROW(g.undo(), ProgrammingError) << "an action is open";
    {
        // BusyScope raises busy for its block and lowers it again when the block ends.
        BusyScope busy(g);
        EXPECT_EQ(g.busy, 1);
    }
    EXPECT_EQ(g.busy, 0);
}

TEST(GameHistory, DealsAndAutoPlayAreActions) {
    Table t;
    t.deal("123456789");
    auto& g = *t.game;
    EXPECT_EQ(g.stats.player_moves, 0);
    // dealCards returns the number of cards dealt and records them as one history entry.
    const int dealt = g.dealCards();
    EXPECT_EQ(dealt, 1);
    EXPECT_EQ(g.moves.index, 1);
    EXPECT_EQ(g.moves.history[0].size(), 2u) << "flip and move in one entry";
    g.undo();
    // The undo puts the card back face down on the talon, which holds 41 cards again.
    EXPECT_EQ(g.s.talon->cards.size(), 41u);
    EXPECT_FALSE(g.s.talon->cards.back()->face_up);
}

TEST(GameBookmarks, SetGotoAndSurviveRestart) {
    Table t;
    t.deal("123456789");
    auto& g = *t.game;
    t.play(8);
    // counter is 3 when the bookmark is set and 9 before the jump; the jump leaves it at 9.
    g.counter = 3;
    const Position marked = positionOf(g);
    const int marked_index = g.moves.index;
    ASSERT_EQ(g.setBookmark(2, 0), 1);
    // A bookmark stores the history index it was taken at.
    EXPECT_EQ(g.gsaveinfo.bookmarks.at(2).index, marked_index);

    t.play(8);
    g.counter = 9;
    const Position later = positionOf(g);
    g.gotoBookmark(2, 0);
    EXPECT_EQ(positionOf(g).stacks, marked.stacks);
    EXPECT_EQ(g.counter, 9) << "game values travel only through the save hooks";
    EXPECT_EQ(g.moves.index, marked_index);
    // The jump cuts the history back to marked_index entries.
    EXPECT_EQ(g.moves.history.size(), static_cast<size_t>(marked_index)) << "the history as it was then";
    // A jump counts in both the per-game stats and gstats.
    EXPECT_EQ(g.stats.goto_bookmark_moves, 1);
    EXPECT_EQ(g.gstats.goto_bookmark_moves, 1);

    // undoGotoBookmark returns to the position from before the jump without counting it as a jump.
    g.undoGotoBookmark();
    EXPECT_EQ(positionOf(g).stacks, later.stacks);
    EXPECT_EQ(g.stats.goto_bookmark_moves, 1) << "going back is not a jump";

    // The play from the bookmark on can be undone and redone as before.
    g.gotoBookmark(2, 0);
    g.undo();
    g.redo();
    EXPECT_EQ(positionOf(g).stacks, marked.stacks);

    // Bookmarks survive a restart, and going to one restores the stacks and the talon's round.
    g.restartGame();
    ASSERT_EQ(g.gsaveinfo.bookmarks.count(2), 1u);
    g.gotoBookmark(2, 0);
    EXPECT_EQ(positionOf(g).stacks, marked.stacks);
    EXPECT_EQ(g.s.talon->round, marked.round);
}

TEST(GameBookmarks, ConfirmationsAsk) {
    Table t;
    t.deal("123456789");
    auto& g = *t.game;
    auto& shown = t.app.dialog_script.shown;
    // Setting bookmark 3 with 1 as the second argument on an empty slot shows no dialog.
    ASSERT_EQ(g.setBookmark(3, 1), 1);
    EXPECT_TRUE(shown.empty()) << "a new bookmark replaces nothing";
    t.app.dialog_script.answerButton(1);  // Cancel
    // The scripted Cancel makes the replacement fail with 0, and exactly one dialog is shown.
    EXPECT_EQ(g.setBookmark(3, 1), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].args.title, "Set bookmark");
    // The dialog numbers bookmarks from 1, so slot 3 is shown as "bookmark 4".
    EXPECT_EQ(shown[0].args.text, "Replace existing bookmark 4?");
    // With options.confirm on, gotoBookmark asks first; the scripted Cancel stops the jump, so
    // goto_bookmark_moves stays 0.
    t.app.options.confirm = true;
    t.app.dialog_script.answerButton(1);
    g.gotoBookmark(3);
    EXPECT_EQ(shown.back().args.text, "Goto bookmark 4?");
    EXPECT_EQ(g.stats.goto_bookmark_moves, 0);
    g.gotoBookmark(7);  // none there: nothing asked, nothing done
    // Slot 7 holds no bookmark, so no third dialog is shown.
    EXPECT_EQ(shown.size(), 2u);
}

TEST(GameBookmarks, UnreadableBookmarkIsReportedAndKept) {
    Table t;
    t.deal("123456789");
    auto& g = *t.game;
    ASSERT_EQ(g.setBookmark(0, 0), 1);
    t.play(5);
    const Position now = positionOf(g);
    std::string& data = g.gsaveinfo.bookmarks.at(0).data;
    // Two broken payloads are tried: the first half of the real data, and a short made-up byte
    // string.
    for (const std::string& broken : {data.substr(0, data.size() / 2), std::string("\xc1garbage")}) {
        g.gsaveinfo.bookmarks.at(0).data = broken;
        const size_t before = t.app.dialog_script.shown.size();
        g.gotoBookmark(0, 0);
        // Each failed jump shows exactly one error dialog.
        ASSERT_EQ(t.app.dialog_script.shown.size(), before + 1);
        const auto& d = t.app.dialog_script.shown.back().args;
        EXPECT_EQ(d.title, "Goto bookmark");
        // The message numbers bookmarks from 1, so slot 0 is reported as "Bookmark 1".
        EXPECT_NE(d.text.find("Bookmark 1 cannot be read back."), std::string::npos) << d.text;
        // A failed jump leaves the position, the stored data and the jump count unchanged, and
        // creates no entry under key -1.
        EXPECT_EQ(positionOf(g), now);
        EXPECT_EQ(g.gsaveinfo.bookmarks.at(0).data, broken) << "kept, not deleted";
        EXPECT_EQ(g.gsaveinfo.bookmarks.count(-1), 0u);
        EXPECT_EQ(g.stats.goto_bookmark_moves, 0);
    }
}

TEST(GameStream, CarriedOverGameKeepsEverything) {
    Table a;
    a.deal("ms11982");
    a.play(12);
    a.game->setBookmark(5, 0);
    a.game->gsaveinfo.comment = "note";
    // A cap override with base_rank 4 on the first foundation is stored in saveinfo and must be
    // applied again after loading.
    a.game->saveinfo.stack_caps.push_back({a.game->s.foundations[0]->id, CapsUpdate{.base_rank = 4}});
    ObjectWriter w;
    a.game->_dumpGame(w, 1);

    Table b;
    ObjectReader r(w.take());
    // _undumpGame builds a separate Game from the stream, and restoreGame then copies it into b's
    // game.
    std::shared_ptr<Game> loaded = b.game->_undumpGame(r);
    b.game->restoreGame(*loaded);
    EXPECT_EQ(positionOf(*b.game).stacks, positionOf(*a.game).stacks);
    EXPECT_EQ(b.game->random->getstate(), a.game->random->getstate()) << "an MS deal keeps its generator state";
    EXPECT_EQ(b.game->moves, a.game->moves);
    EXPECT_EQ(b.game->stats.player_moves, a.game->stats.player_moves);
    EXPECT_EQ(b.game->gsaveinfo, a.game->gsaveinfo);
    EXPECT_EQ(b.game->s.foundations[0]->cap.base_rank, 4) << "stack caps re-applied";
    // Snapshots travel with the stream too, and the bookmark still leads to the same history
    // index.
    EXPECT_EQ(b.game->snapshots, a.game->snapshots);
    b.game->gotoBookmark(5, 0);
    EXPECT_EQ(b.game->moves.index, a.game->gsaveinfo.bookmarks.at(5).index);
}

TEST(GameStream, DamagedStreamsAreRefused) {
    Table t;
    t.deal("123456789");
    Game& g = *t.game;
    // The stream lambda dumps the game, reads it back as a flat list of Values, lets one case edit
    // that list and writes it again, so each case damages exactly one known field.
    auto stream = [&](const std::function<void(std::vector<Value>&)>& edit) {
        ObjectWriter w;
        g._dumpGame(w, 2);
        ObjectReader all(w.take());
        std::vector<Value> values;
        while (!all.atEnd()) values.push_back(all.load());
        edit(values);
        ObjectWriter out;
        for (const Value& v : values) out.dump(v);
        return out.take();
    };
    auto load = [&](const std::string& bytes) {
        ObjectReader r(bytes);
        g._undumpGame(r);
    };
    // Cases that end in a ReadError compare only a prefix of the message of this length.
    const std::string damaged = "Invalid or damaged Tavrine save file";
    struct Case {
        const char* what;
        std::function<void(std::vector<Value>&)> edit;
        std::string message;
    };
    // Each edit works on positions in the value list; the case name says what the edited field
    // holds.
    const Case cases[] = {
        {"edition", [](auto& v) { v[0] = "Other"; }, damaged},
        {"old version", [](auto& v) { v[2] = Value::list({0, 9}); },
         "Cannot load games saved with\nTavrine version 3.2.0"},
        {"rules", [](auto& v) { v[4] = 2; }, "Cannot load this game from version 3.2.0"},
        {"too many cards on a stack", [](auto& v) { v[9] = 1025; }, damaged},
        {"a card twice", [](auto& v) { v[12] = v[10]; }, damaged},
        {"end mark", [](auto& v) { v.back() = "EOD"; }, damaged},
    };
    // Every case must throw: a ReadError must start with the case's message, and a
    // ProgrammingError must carry exactly the damaged-file text.
    for (const auto& c : cases) {
        try {
            load(stream(c.edit));
            ADD_FAILURE() << c.what << " loaded";
        } catch (const ReadError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << c.what;
        } catch (const ProgrammingError& e) {
            EXPECT_EQ(e.what(), damaged) << c.what;
        }
    }
    // A string where a number is expected fails the type check with ProgrammingError.
    EXPECT_THROW(load(stream([](auto& v) { v[8] = "many"; })), ProgrammingError) << "a type check";
    // A stream of two raw bytes fails with ReadError.
    EXPECT_THROW(load(std::string("\x93\x01")), ReadError);
}

TEST(GameShuffleHooks, MoveSelectedCards) {
    Table t;
    Game& g = *t.game;
    CardList deck;
    // deck lists the cards in creation order, so list position equals card id.
    for (auto& c : g.cards) deck.push_back(c.get());
    // A selector returns whether a card is picked and the key it is ordered by; here the aces are
    // picked, keyed by suit.
    const ShuffleSelector aces = [](const AbstractCard& c) {
        return std::pair(c.rank == ACE, ShuffleKey{c.suit});
    };
    // _shuffleHookMoveToTop puts the picked cards at the end of the list, the smallest key last:
    // ids 0, 13, 26, 39 from the end.
    const CardList top = g._shuffleHookMoveToTop(deck, aces);
    ASSERT_EQ(top.size(), 52u);
    // From the top of the talon (the end of the list): clubs, spades, hearts, diamonds.
    EXPECT_EQ((std::vector<int>{top[51]->id, top[50]->id, top[49]->id, top[48]->id}),
              (std::vector<int>{0, 13, 26, 39}));
    // The first 48 entries must be the non-aces in their original order.
    CardList rest(top.begin(), top.begin() + 48);
    CardList expect_rest;
    std::copy_if(deck.begin(), deck.end(), std::back_inserter(expect_rest),
                 [](const AbstractCard* c) { return c->rank != ACE; });
    EXPECT_EQ(rest, expect_rest) << "the others keep their order";

    // With a limit of 2, only keys 0 and 1 move to the bottom, the larger key at index 0: ids 13,
    // then 0.
    const CardList two = g._shuffleHookMoveToBottom(deck, aces, 2);
    EXPECT_EQ((std::vector<int>{two[0]->id, two[1]->id}), (std::vector<int>{13, 0})) << "largest key lowest";
    // Ace 26 stays in the list exactly once.
    EXPECT_EQ(std::count(two.begin() + 2, two.end(), g.cards[26].get()), 1);

    // Equal keys keep their order: the one nearer the start ends lower.
    const ShuffleSelector same = [](const AbstractCard& c) { return std::pair(c.rank == KING, ShuffleKey{0}); };
    // All kings share key 0; king 12, the first in the deck, ends at 48 and king 51 ends at the
    // top, 51.
    const CardList kings = g._shuffleHookMoveToTop(deck, same);
    EXPECT_EQ((std::vector<int>{kings[48]->id, kings[51]->id}), (std::vector<int>{12, 51}));
}

TEST(GameSnapshots, HashTextAndUpdates) {
    Table t;
    Game& g = *t.game;
    // ace is id 0, ten is 13 + 9 = 22, and queen is suit 2's QUEEN.
    auto* ace = g.cards[0].get();
    auto* ten = g.cards[13 + 9].get();
    auto* queen = g.cards[26 + QUEEN].get();
    ace->showBack();
    ten->showBack();
    queen->showFace();
    // Two face-down cards on stack 0 and a face-up queen on stack 2 give the hash prefix pinned
    // below.
    g.allstacks[0]->addCard(ace);
    g.allstacks[0]->addCard(ten);
    g.allstacks[2]->addCard(queen);
    const std::string hash = g.getSnapshotHash();
    EXPECT_EQ(hash.substr(0, std::string("0000010090--20111").size()), "0000010090--20111");

    t.deal("123456789");
    // Dealing records the first snapshot and a play adds one; the undo returns to a position
    // already seen.
    ASSERT_EQ(g.snapshots.size(), 1u);
    t.playOne();
    EXPECT_EQ(g.snapshots.size(), 2u);
    g.undo();
    EXPECT_EQ(g.snapshots.size(), 2u) << "a position seen before adds nothing";
}

TEST(GameRecords, GroupsAndRegions) {
    Table t;
    Game& g = *t.game;
    // The reserves take a card; a waste never does and leaves the open stacks.
    StackGroups sg;
    sg.openstacks = {g.s.waste, g.s.reserves[0]};
    sg.dropstacks = {g.s.rows[0], g.s.reserves[0]};
    // to_tuples drops the waste from openstacks and builds hp_stacks from the dropstacks without
    // the reserves.
    sg.to_tuples();
    EXPECT_EQ(sg.openstacks, StackList{g.s.reserves[0]});
    EXPECT_EQ(sg.hp_stacks, StackList{g.s.rows[0]});

    StackRegions r;
    Stack* a = g.s.rows[0];
    Stack* b = g.s.rows[1];
    Stack* c = g.s.rows[2];
    r.data.push_back({0, 0, {a}, {0, 0, 10, 10}});
    r.data.push_back({0, -1, {b}, {10, 0, 20, 10}});
    r.data.push_back({5, -2, {c}, {20, 0, 30, 10}});
    // optimize orders regions by their first field, then their second, highest first: c's 5 leads,
    // then a's 0 comes before b's -1. Stacks in no region, here rows[3], go to remaining; the
    // repeated a does not show up there.
    r.optimize({a, b, a, c, g.s.rows[3]});
    ASSERT_EQ(r.info.size(), 3u);
    EXPECT_EQ(r.info[0].first, StackList{c});
    EXPECT_EQ(r.info[1].first, StackList{a});
    EXPECT_EQ(r.info[2].first, StackList{b});
    EXPECT_EQ(r.remaining, StackList{g.s.rows[3]});
    r.init_info = {{{a}, Rect{5, 7, 10, 12}}};
    // calc_info scales the rectangle and rounds halves to even: 5 * 1.5 = 7.5 becomes 8, and 7 *
    // 1.5 = 10.5 becomes 10.
    r.calc_info(1.5, 1.5);
    EXPECT_EQ(r.info[0].second, (Rect{8, 10, 15, 18}));

    GameStatsStruct st;
    st.hints = 2;
    st.autoplay_moves = 3;
    st.shuffle_moves = 4;
    st.undo_moves = 5;
    // _reset_statistics zeroes undo_moves but keeps the hint, autoplay and shuffle counts.
    st._reset_statistics();
    EXPECT_EQ(std::tuple(st.hints, st.autoplay_moves, st.shuffle_moves, st.undo_moves), std::tuple(2, 3, 4, 0));

    // setSize rounds the same way: 100.5 becomes 100 and 99.5 becomes 100.
    g.setSize(100.5, 99.5);
    EXPECT_EQ(std::pair(g.width, g.height), std::pair(100, 100));
}

TEST(GameLifeCycle, NextGameAndQuit) {
    Table t;
    t.deal("123456789");
    Game& g = *t.game;
    // The next game's cardset is set equal to the current one before the flags are compared.
    t.app.nextgame.cardset = t.app.cardset;
    // The same id without a generator gives 0, the same deal number gives 0, a different number
    // gives 16 and a different id gives 1.
    EXPECT_EQ(g.nextGameFlags(g.id), 0);
    auto same = std::shared_ptr<RandomBase>(construct_random("123456789"));
    auto other = std::shared_ptr<RandomBase>(construct_random("123456790"));
    EXPECT_EQ(g.nextGameFlags(g.id, same.get()), 0);
    EXPECT_EQ(g.nextGameFlags(g.id, other.get()), 16);
    EXPECT_EQ(g.nextGameFlags(g.id + 1), 1);

    // After quitGame the application's nextgame holds this game's id and generator, plus a
    // bookmark of the position.
    g.quitGame(7, other, nullptr, 0, true);
    EXPECT_EQ(t.app.nextgame.id, g.id);
    EXPECT_EQ(t.app.nextgame.random, g.random);
    ASSERT_TRUE(t.app.nextgame.bookmark.has_value());
    // The carried-over position restores into a new object of the game.
    Table next;
    const std::string bytes(t.app.nextgame.bookmark->begin(), t.app.nextgame.bookmark->end());
    // The bookmark bytes restore the same stacks on a fresh table.
    next.game->restoreGameFromBookmark(bytes);
    EXPECT_EQ(positionOf(*next.game).stacks, positionOf(g).stacks);
}

// The test game with a pile from which any card may be taken.
class ArbitraryGame : public TestGame {
public:
    using TestGame::TestGame;
    // Points into the game's stacks once createGame has run.
    ArbitraryStack* pile = nullptr;
    void createGame() override {
        TestGame::createGame();
        pile = &addStack<ArbitraryStack>(10, 400);
        // The pile is listed among the drop stacks.
        sg.dropstacks.push_back(pile);
    }
};

TEST(SpecialStacks, ArbitraryStackPlaysSingleCards) {
    coretest::BasicTable<ArbitraryGame> t;
    ArbitraryGame& g = *t.game;
    g.random = std::shared_ptr<RandomBase>(construct_random("123456789"));
    ArbitraryStack& pile = *g.pile;
    // The pile holds cards 5, 0 and 7, face up; was[1] is card 0, the first card of the clubs
    // suit.
    for (int id : {5, 0, 7}) {
        g.cards[id]->showFace();
        pile.addCard(g.cards[id].get());
    }
    const CardList was = pile.cards;
    auto& played = t.app.sound.played;

    EXPECT_EQ(pile.doubleclickCard(0), 0) << "a six goes to no foundation";
    // Double-clicking index 1 sends card 0 to the clubs foundation, plays the "autodrop" sound and
    // records one action.
    EXPECT_EQ(pile.doubleclickCard(1), 1);
    EXPECT_EQ(g.s.foundations[CLUB]->cards, CardList{was[1]});
    EXPECT_EQ(pile.cards, (CardList{was[0], was[2]}));
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().name, "autodrop");
    EXPECT_EQ(g.moves.index, 1);
    g.undo();
    EXPECT_EQ(pile.cards, was);

    // Quick play prefers the foundation (1001) to a free cell (1000).
    EXPECT_EQ(pile.quickPlayCard(1), 1);
    EXPECT_EQ(g.s.foundations[CLUB]->cards, CardList{was[1]});
    EXPECT_EQ(played.back().name, "drop");
    // After the undo and the quick play of card 0, index 1 holds card 7, which no foundation
    // takes, so it goes to the first free cell.
    EXPECT_EQ(pile.quickPlayCard(1), 1) << "the seven goes to a free cell";
    EXPECT_EQ(g.s.reserves[0]->cards, CardList{was[2]});
    const StackList none;
    // An empty list of target stacks leaves nowhere to play, so the result is 0.
    EXPECT_EQ(pile.quickPlayCard(0, &none), 0);
}

}  // namespace
}  // namespace test_game
}  // namespace tavro
