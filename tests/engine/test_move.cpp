// Atomic moves: each kind performed, undone and performed again on a dealt
// table; comparisons; flag bits; value forms.
#include <gtest/gtest.h>

#include <malloc.h>

#include <functional>
#include <string>
#include <vector>

#include "core_testgame.h"
#include "engine/core/errors.h"
#include "engine/core/move.h"
#include "engine/io/gamestate.h"

namespace tavro {
namespace test_move {
namespace {

using coretest::Position;
using coretest::positionOf;
using coretest::Table;

// One row of the round-trip table: the name kindName must report, the recording state to set
// before the first redo, and a factory that builds the move from the game dealt for that row, so
// stack ids always belong to that game.
struct RoundTrip {
    const char* kind;
    int state;  // recording state while performing: S_PLAY checks acceptance
    std::function<AtomicMove(Game&)> make;
};

TEST(AtomicMoves, RedoThenUndoRestoresTheTable) {
    // Moves name stacks by id rather than by pointer; this lambda keeps each factory to one line.
    auto id = [](const Stack* s) { return s->id; };
    // Nine rows, one per kind exercised here. The talon-to-waste and single-card rows are
    // performed under S_DEAL and the rest under S_PLAY.
    const RoundTrip cases[] = {
        {"AMoveMove", S_PLAY,
         [&](Game& g) { return AtomicMove(AMoveMove{1, id(g.s.rows[3]), id(g.s.reserves[0]), 0}); }},
        {"AFlipMove", S_PLAY, [&](Game& g) { return AtomicMove(AFlipMove{id(g.s.rows[3])}); }},
        {"ASingleFlipMove", S_PLAY, [&](Game& g) { return AtomicMove(ASingleFlipMove{id(g.s.rows[2])}); }},
        {"AFlipAndMoveMove", S_DEAL,
         [&](Game& g) { return AtomicMove(AFlipAndMoveMove{id(g.s.talon), id(g.s.waste), 0}); }},
        {"AFlipAllMove", S_PLAY, [&](Game& g) { return AtomicMove(AFlipAllMove{id(g.s.rows[3])}); }},
        {"ATurnStackMove", S_PLAY,
         [&](Game& g) { return AtomicMove(ATurnStackMove{id(g.s.waste), id(g.s.internals[0])}); }},
        {"ANextRoundMove", S_PLAY, [&](Game& g) { return AtomicMove(ANextRoundMove{id(g.s.talon)}); }},
        {"AShuffleStackMove", S_PLAY,
         [&](Game& g) {
             // The shuffle move is built from the talon's card ids in their present order and the
             // generator's present state.
             std::vector<int> ids;
             for (const AbstractCard* c : g.s.talon->cards) ids.push_back(c->id);
             return AtomicMove(AShuffleStackMove{id(g.s.talon), ids, g.random->getstate()});
         }},
        {"ASingleCardMove", S_DEAL,
         [&](Game& g) { return AtomicMove(ASingleCardMove{id(g.s.rows[3]), id(g.s.reserves[1]), 1, 0}); }},
    };
    // Each row deals a fresh table with the same argument, so one row's changes never carry into
    // the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Table t;
        t.deal("123456789");
        Game& g = *t.game;
        const AtomicMove m = c.make(g);
        EXPECT_STREQ(kindName(m), c.kind);
        // redo reads g.moves.state, so the state is set before each call rather than left at the
        // dealt default.
        g.moves.state = c.state;
        const Position before = positionOf(g);
        redo(m, g);
        const Position after = positionOf(g);
        // A move that changed nothing would let the undo check below pass trivially, so a visible
        // change is required first.
        EXPECT_NE(after, before);
        g.moves.state = S_UNDO;
        undo(m, g);
        EXPECT_EQ(positionOf(g), before);
        // Redoing after the undo must reach the very position of the first redo, so redo cannot
        // depend on anything the undo left behind.
        g.moves.state = S_REDO;
        redo(m, g);
        EXPECT_EQ(positionOf(g), after) << "redoing gives the same change again";
        g.moves.state = S_PLAY;
        EXPECT_TRUE(g.moves.current.empty()) << "performing a move records nothing";
    }
}

// Seed and state moves set what they recorded, both ways; pairs of them make
// a change reversible.
TEST(AtomicMoves, SaveSeedSetsTheRecordedState) {
    Table t;
    t.deal("123456789");
    Game& g = *t.game;
    // saveSeedMove appends an ASaveSeedMove to g.moves.current holding the generator state at this
    // point; the draw below moves the generator on.
    g.saveSeedMove();
    const RandomState saved = g.random->getstate();
    g.random->randint(0, 1000);
    ASSERT_NE(g.random->getstate(), saved);
    // Undo sets the recorded state rather than toggling it: after another draw, redo sets the same
    // saved state again.
    undo(g.moves.current.back(), g);
    EXPECT_EQ(g.random->getstate(), saved);
    g.random->randint(0, 1000);
    redo(g.moves.current.back(), g);
    EXPECT_EQ(g.random->getstate(), saved);
}

TEST(AtomicMoves, ShuffleStackRecordedThroughTheGame) {
    Table t;
    t.deal("123456789");
    Game& g = *t.game;
    const Position before = positionOf(g);
    // Going through the game both records the move and reorders the talon, which is the first
    // stack of the position here.
    g.shuffleStackMove(*g.s.talon);
    const Position shuffled = positionOf(g);
    ASSERT_EQ(g.moves.current.size(), 1u);
    EXPECT_NE(shuffled.stacks[0], before.stacks[0]);
    // With one move recorded, finishMove is expected to return 1, and only then do the game's undo
    // and redo apply it.
    EXPECT_EQ(g.finishMove(), 1);
    g.undo();
    EXPECT_EQ(positionOf(g), before) << "card order and generator state";
    g.redo();
    EXPECT_EQ(positionOf(g), shuffled);
}

TEST(AtomicMoves, TurningTheWasteReversesItsOrder) {
    Table t;
    t.deal("123456789");
    Game& g = *t.game;
    {
        // Dealing twice under S_DEAL, limited to these braces, leaves three cards on the waste for
        // the turn below.
        StateScope deal(g, S_DEAL);
        g.s.talon->dealCards();
        g.s.talon->dealCards();
    }
    Stack& waste = *g.s.waste;
    Stack& hidden = *g.s.internals[0];
    ASSERT_EQ(waste.cards.size(), 3u);
    const CardList abc = waste.cards;
    // Turning puts the waste face down on the hidden stack in reverse order, so with waste a,b,c
    // the hidden stack holds c,b,a; undo restores a,b,c face up.
    redo(ATurnStackMove{waste.id, hidden.id}, g);
    EXPECT_TRUE(waste.cards.empty());
    EXPECT_EQ(hidden.cards, (CardList{abc[2], abc[1], abc[0]}));
    EXPECT_TRUE(cardsFaceDown(hidden.cards));
    undo(ATurnStackMove{waste.id, hidden.id}, g);
    EXPECT_EQ(waste.cards, abc);
    EXPECT_TRUE(cardsFaceUp(waste.cards));
}

TEST(AtomicMoves, CardMoveFramesMinusTwoAnimateOnlyOnReplay) {
    Table t;
    t.deal("123456789");
    auto& g = *t.game;
    g.animated_frames.clear();
    // Frames of -2 animate nothing when first played, yet undo and redo each add -1, giving {-1,
    // -1}; the later move with 0 frames adds nothing, so the size stays 2.
    g.moveMove(1, *g.s.rows[3], *g.s.reserves[0], -2);
    EXPECT_TRUE(g.animated_frames.empty());
    g.finishMove();
    g.undo();
    g.redo();
    EXPECT_EQ(g.animated_frames, (std::vector<int>{-1, -1}));
    g.moveMove(1, *g.s.rows[2], *g.s.reserves[1], 0);
    EXPECT_EQ(g.animated_frames.size(), 2u) << "0 frames never animate";
}

TEST(AtomicMoves, SingleCardFromInsideAPile) {
    Table t;
    t.deal("123456789");
    Game& g = *t.game;
    Stack& row = *g.s.rows[3];
    Stack& to = *g.s.reserves[0];
    {
        StateScope deal(g, S_DEAL);
        // Under S_DEAL the waste's card lands on row 3, bringing it to five cards.
        g.moveMove(1, *g.s.waste, row);
    }
    ASSERT_EQ(row.cards.size(), 5u);
    const CardList was = row.cards;
    g.moves.state = S_DEAL;
    // The index counts from the bottom: with cards w0..w4, index 2 takes w2 to the reserve and
    // leaves w0,w1,w3,w4; undo puts w2 back between w1 and w3.
    redo(ASingleCardMove{row.id, to.id, 2, 0}, g);
    EXPECT_EQ(row.cards, (CardList{was[0], was[1], was[3], was[4]}));
    EXPECT_EQ(to.cards, CardList{was[2]});
    undo(ASingleCardMove{row.id, to.id, 2, 0}, g);
    EXPECT_EQ(row.cards, was);
    g.moves.state = S_PLAY;
}

TEST(AtomicMoves, RefusedMovesAndRoundLimits) {
    Table t;
    t.deal("123456789");
    Game& g = *t.game;
    // In play the target must accept: a talon takes nothing.
    EXPECT_THROW(g.moveMove(1, *g.s.rows[3], *g.s.talon), ProgrammingError);
    // A stack is refused as the target of a move from itself.
    EXPECT_THROW(g.moveMove(1, *g.s.rows[3], *g.s.rows[3]), ProgrammingError);
    EXPECT_THROW(g.turnStackMove(*g.s.waste, *g.s.rows[0]), ProgrammingError) << "target not empty";
    // The round count starts at 1 with max_rounds 2: undo is refused at round 1, one redo reaches
    // round 2 and a second redo is refused.
    EXPECT_THROW(undo(ANextRoundMove{g.s.talon->id}, g), ProgrammingError) << "round 1 has no undo";
    redo(ANextRoundMove{g.s.talon->id}, g);
    EXPECT_THROW(redo(ANextRoundMove{g.s.talon->id}, g), ProgrammingError) << "max_rounds 2 reached";
    EXPECT_THROW(redo(ANextRoundMove{g.s.rows[0]->id}, g), ProgrammingError) << "only the talon has rounds";
}

// Counts what the update-stack move asks of a stack.
class CountingStack : public Stack {
public:
    using Stack::Stack;
    // Each hook only counts its calls; updateModel keeps its undo argument and ignores the flags.
    void updateText() override { ++texts; }
    void refreshView() override { ++views; }
    void updateModel(int undo, int flags) override { models.push_back(undo); }
    int texts = 0, views = 0;
    std::vector<int> models;
};

TEST(AtomicMoves, FlagBits) {
    Table t;
    auto& g = *t.game;
    // Added to the game so that AUpdateStackMove can look it up by id.
    auto& s = g.addStack<CountingStack>(0, 500);
    struct Case {
        int flags;
        int texts_redo, texts_undo, views_redo, views_undo;
    };
    // Read from the expected counts: 16 asks for text and 32 for the view, while 1 acts on redo
    // and 2 on undo. So 17 updates text on redo, 18 on undo, 49 updates text and view on redo, and
    // 35 updates the view both ways.
    const Case cases[] = {{17, 1, 0, 0, 0}, {18, 0, 1, 0, 0}, {49, 1, 0, 1, 0}, {35, 0, 0, 1, 1}};
    for (const auto& c : cases) {
        s.texts = s.views = 0;
        redo(AUpdateStackMove{s.id, c.flags}, g);
        EXPECT_EQ(s.texts, c.texts_redo) << c.flags;
        EXPECT_EQ(s.views, c.views_redo) << c.flags;
        s.texts = s.views = 0;
        undo(AUpdateStackMove{s.id, c.flags}, g);
        EXPECT_EQ(s.texts, c.texts_undo) << c.flags;
        EXPECT_EQ(s.views, c.views_undo) << c.flags;
    }
    s.texts = s.views = 0;
    // 67 is 64+2+1: the model hook on both redo and undo, recording 0 then 1, with no text or view
    // call.
    redo(AUpdateStackMove{s.id, 67}, g);
    undo(AUpdateStackMove{s.id, 67}, g);
    EXPECT_EQ(s.models, (std::vector<int>{0, 1}));
    EXPECT_EQ(s.texts + s.views, 0) << "the model hook replaces text and view";

    // Save-state moves recorded around a change: 18 before, 17 after.
    g.counter = 1;
    // With 18 acting only on undo and 17 only on redo: undoing in reverse order skips the 17 move
    // and sets the counter to 1 from the 18 move; redoing forward skips the 18 move and sets it to
    // 2 from the 17 move.
    g.saveStateMove(18);
    g.counter = 2;
    g.saveStateMove(17);
    // The recorded entry is copied before current is cleared, then applied by hand in each
    // direction.
    const MoveEntry entry = g.moves.current;
    g.moves.current.clear();
    g.moves.state = S_UNDO;
    for (auto it = entry.rbegin(); it != entry.rend(); ++it) undo(*it, g);
    EXPECT_EQ(g.counter, 1);
    g.moves.state = S_REDO;
    for (const auto& m : entry) redo(m, g);
    EXPECT_EQ(g.counter, 2);
    g.moves.state = S_PLAY;
}

TEST(AtomicMoves, Comparisons) {
    const AtomicMove m35 = AMoveMove{2, 3, 5, -1};
    // cmpForUndo yields 0 only for a reversal: the same count with source and target swapped,
    // whatever the frames. An identical move or a different count gives nonzero.
    EXPECT_EQ(cmpForUndo(m35, AMoveMove{2, 5, 3, 0}), 0);
    EXPECT_NE(cmpForUndo(m35, AMoveMove{1, 5, 3, -1}), 0);
    EXPECT_NE(cmpForUndo(m35, AMoveMove{2, 3, 5, -1}), 0);
    EXPECT_EQ(cmpForRedo(m35, AMoveMove{2, 3, 5, 7, 1}), 0) << "frames and shadow are not compared";
    EXPECT_NE(cmpForRedo(AFlipMove{4}, ASingleFlipMove{4}), 0) << "kinds differ";
    EXPECT_NE(cmpForUndo(AFlipMove{4}, AFlipMove{4}), 0) << "only card moves reverse each other";
    // Save-state moves compare equal across flags 17 and 18, while update-stack moves with those
    // flags differ.
    EXPECT_EQ(cmpForRedo(ASaveStateMove{Value(1), 17}, ASaveStateMove{Value(1), 18}), 0);
    EXPECT_NE(cmpForRedo(AUpdateStackMove{1, 17}, AUpdateStackMove{1, 18}), 0);
    EXPECT_EQ(str(AFlipMove{4}), "AFlipMove(stack_id=4)");
}

TEST(AtomicMoves, ValueFormsRoundTrip) {
    Table t;
    t.deal("123456789");
    const RandomState st = t.game->random->getstate();
    const AtomicMove all[] = {
        AMoveMove{2, 3, 5, -2, 1},   AFlipMove{4},         ASingleFlipMove{4},
        AFlipAndMoveMove{1, 2, 0},   AFlipAllMove{3},      ATurnStackMove{1, 0},
        AUpdateStackMove{2, 67},     ANextRoundMove{0},    ASaveSeedMove{st},
        ASaveStateMove{Value::list({1, "x"}), 18}, AShuffleStackMove{0, {5, 1, 2}, st},
        ASingleCardMove{1, 2, 3, -1, 0},
    };
    // One value per alternative of the variant, so a new move kind fails to compile until it is
    // added here.
    static_assert(std::size(all) == std::variant_size_v<AtomicMove>);
    for (const AtomicMove& m : all) EXPECT_EQ(atomicMoveFromValue(toValue(m)), m) << str(m);
    // An unknown kind name and a field of the wrong type are both refused with ValueError.
    EXPECT_THROW(atomicMoveFromValue(Value::list({"ABogusMove", Value::map({})})), ValueError);
    EXPECT_THROW(atomicMoveFromValue(Value::list({"AFlipMove", Value::map({{"stack_id", "x"}})})), ValueError);
}

// A long game is mostly actions of one card move each: an entry costs its
// moves and an index, with room for doubling, and no generator state inline
// (a Mersenne Twister state is 2.5 KB).
TEST(MoveHistory, AnActionCostsItsMovesAndAnIndex) {
    // The byte budget below depends on each move staying within 32 bytes.
    EXPECT_LE(sizeof(AtomicMove), 32u);
    Table t;
    t.deal("123456789");
    Game& g = *t.game;
    Stack& a = *g.s.reserves[0];
    Stack& b = *g.s.reserves[1];
    g.moveMove(1, *g.s.rows[0], a);
    g.finishMove();
    constexpr int ACTIONS = 20000;
    // Heap in use per mallinfo2: ordinary allocated blocks plus mmapped bytes.
    const auto heap = [] {
        const struct mallinfo2 m = mallinfo2();
        return static_cast<double>(m.uordblks + m.hblkhd);
    };
    const double before = heap();
    for (int i = 0; i < ACTIONS; ++i) {
        // The single card shuttles between the two reserves, always toward whichever is empty; it
        // starts on a, so the first action moves it to b.
        g.moveMove(1, a.cards.empty() ? b : a, a.cards.empty() ? a : b, 0);
        g.finishMove();
    }
    ASSERT_EQ(g.moves.history.size(), ACTIONS + 1u);
    // Per action, at most twice one move plus a 32-bit index, so at most 72 bytes when a move is
    // 32 bytes, leaving room for capacity doubling.
    EXPECT_LE((heap() - before) / ACTIONS, 2.0 * (sizeof(AtomicMove) + sizeof(std::uint32_t)));
}

// Saving the seed or shuffling without a draw between keeps one state, and
// copies of a move share theirs; moves still compare states by value.
TEST(MoveHistory, GeneratorStatesAreSharedAndComparedByValue) {
    Table t;
    t.deal("123456789");
    Game& g = *t.game;
    g.saveSeedMove();
    g.saveSeedMove();
    g.shuffleStackMove(*g.s.talon);
    g.finishMove();
    g.saveSeedMove();
    g.finishMove();
    // The first entry holds two seed saves and a shuffle with no draw between them, so all three
    // point at one shared state.
    const MoveHistory::Entry first = g.moves.history[0];
    const auto& seed = std::get<ASaveSeedMove>(first[0]);
    EXPECT_EQ(std::get<ASaveSeedMove>(first[1]).sharedState(), seed.sharedState());
    EXPECT_EQ(std::get<AShuffleStackMove>(first[2]).sharedState(), seed.sharedState());
    EXPECT_NE(std::get<ASaveSeedMove>(g.moves.history[1][0]).sharedState(), seed.sharedState())
        << "the shuffle drew from the generator";
    // Copying the history keeps that sharing.
    const MoveHistory copy = g.moves.history;
    EXPECT_EQ(std::get<ASaveSeedMove>(copy[0][0]).sharedState(), seed.sharedState());

    // A move built from an equal state value gets its own storage but still compares equal, both
    // with == and with cmpForRedo.
    const ASaveSeedMove again{seed.state()};
    EXPECT_NE(again.sharedState(), seed.sharedState());
    EXPECT_EQ(again, seed);
    EXPECT_EQ(cmpForRedo(again, seed), 0);
    EXPECT_NE(ASaveSeedMove{g.random->getstate()}, seed);

    // Read back from a saved game, equal states of one history are one again.
    GameMoves read;
    // After a round trip through a value, equal states within one history share storage again.
    fromValue(toValue(g.moves), read);
    EXPECT_EQ(read.history, g.moves.history);
    EXPECT_EQ(std::get<ASaveSeedMove>(read.history[0][1]).sharedState(),
              std::get<ASaveSeedMove>(read.history[0][0]).sharedState());
}

TEST(MoveHistory, EntriesKeepTheirMovesThroughEveryChange) {
    const auto m = [](int n) { return AtomicMove(AFlipMove{n}); };
    // Entries are copied out into plain vectors so that the whole history can be compared in one
    // expectation.
    const auto entries = [](const MoveHistory& h) {
        std::vector<std::vector<AtomicMove>> out;
        for (const MoveHistory::Entry e : h) out.emplace_back(e.begin(), e.end());
        return out;
    };
    using Entries = std::vector<std::vector<AtomicMove>>;
    MoveHistory h;
    h.push_back(MoveEntry{m(1)});
    h.push_back(MoveEntry{m(2), m(3)});
    h.push_back(MoveEntry{});
    h.push_back(MoveEntry{m(4), m(5), m(6)});
    EXPECT_EQ(entries(h), (Entries{{m(1)}, {m(2), m(3)}, {}, {m(4), m(5), m(6)}}));
    EXPECT_EQ(h.back().size(), 3u);

    h.replace(1, MoveEntry{m(7), m(8)});
    EXPECT_EQ(entries(h), (Entries{{m(1)}, {m(7), m(8)}, {}, {m(4), m(5), m(6)}})) << "the same size";
    h.replace(1, MoveEntry{m(9)});
    h.replace(2, MoveEntry{m(10), m(11)});
    EXPECT_EQ(entries(h), (Entries{{m(1)}, {m(9)}, {m(10), m(11)}, {m(4), m(5), m(6)}})) << "other sizes";
    // Replacing with, and appending, entries taken from the history itself must copy their moves
    // correctly, not only entries from outside.
    h.replace(0, h[3]);
    h.push_back(h[2]);
    EXPECT_EQ(entries(h), (Entries{{m(4), m(5), m(6)}, {m(9)}, {m(10), m(11)}, {m(4), m(5), m(6)}, {m(10), m(11)}}))
        << "entries of the history itself";

    // Shrinking drops trailing entries, and growing adds empty ones.
    h.resize(2);
    EXPECT_EQ(entries(h), (Entries{{m(4), m(5), m(6)}, {m(9)}}));
    h.resize(4);
    EXPECT_EQ(entries(h), (Entries{{m(4), m(5), m(6)}, {m(9)}, {}, {}}));
    h.push_back(MoveEntry{m(12)});
    EXPECT_EQ(entries(h).back(), (std::vector<AtomicMove>{m(12)}));

    MoveHistory other;
    // Rebuilding entry by entry gives an equal history; changing one entry afterwards makes the
    // two differ.
    for (const MoveHistory::Entry e : h) other.push_back(e);
    EXPECT_EQ(other, h);
    other.replace(4, MoveEntry{m(13)});
    EXPECT_NE(other, h);
    h.clear();
    EXPECT_TRUE(h.empty());
}

}  // namespace
}  // namespace test_move
}  // namespace tavro
