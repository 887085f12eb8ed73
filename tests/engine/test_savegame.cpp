// The saved-game stream: round trips of the three stream kinds with the redo
// tail and a game's own values, the save and open commands, and every way a
// damaged or hostile file is refused without changing the game on the table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "../support/tempdir.h"
#include "core_testgame.h"
#include "engine/core/errors.h"
#include "engine/io/dump.h"
#include "engine/io/gamestate.h"
#include "engine/io/objfile.h"
#include "engine/stacks/talon.h"
#include "../support/paths.h"

namespace tavro {
namespace test_savegame {
namespace {

namespace fs = std::filesystem;
using coretest::positionOf;
using coretest::TestGame;

// The test game with a value of its own: fixed at the deal, changed in play
// between save-state moves, and carried by the save, load and restore hooks.
class HookGame : public TestGame {
public:
    using TestGame::TestGame;
    int base = -1;
    std::string label;
    std::vector<Value> more_values;  // written after its own, to break the stream
    Value label_value;               // written in place of the label when set

    Value getState() const override { return Value::list({counter, base}); }
    void setState(const Value& v) override {
        counter = v.asList().at(0).asInt32();
        base = v.asList().at(1).asInt32();
    }
    void startGame() override {
        TestGame::startGame();
        base = s.waste->cards.back()->rank;
    }
    // One player action that changes the base.
    void changeBase(int b) {
        {
            StateScope scope(*this, S_FILL);
            saveStateMove(2 | 16);
            base = b;
            saveStateMove(1 | 16);
        }
        finishMove();
    }
    void _saveGameHook(ObjectWriter& w) override {
        w.dump(base);
        w.dump(label_value.isNull() ? Value(label) : label_value);
        for (const Value& v : more_values) w.dump(v);
    }
    void _loadGameHook(ObjectReader& r) override {
        loadinfo.extra["base"] = r.load().asInt32();
        loadinfo.extra["label"] = r.load().asText();
    }
    void _restoreGameHook(Game& g) override {
        base = g.loadinfo.extra.at("base").asInt32();
        label = g.loadinfo.extra.at("label").asText();
    }
};

GameInfo hookGameInfo(int id) {
    GameInfoArgs a;
    a.id = id;
    a.name = "Hook Test " + std::to_string(id);
    a.decks = 1;
    a.redeals = 1;
    a.gameclass.name = "HookGame";
    a.gameclass.create = [](const GameInfo& gi) { return std::make_unique<HookGame>(gi); };
    return GameInfo(std::move(a));
}

// A table whose application also knows a second game, 4243.
struct Table : coretest::BasicTable<HookGame> {
    GameInfo other = hookGameInfo(4243);
    Table() {
        // The game keeps a reference to this record: its class must make HookGames.
        info = hookGameInfo(4242);
        app.game_factory = [this](int id) -> std::shared_ptr<Game> {
            if (id == info.id) return std::make_shared<HookGame>(info);
            if (id == other.id) return std::make_shared<HookGame>(other);
            return nullptr;
        };
    }
    HookGame& g() { return *game; }
};

// A game in mid-play: moves made, some undone (a redo tail), its own value
// changed in play, a bookmark and a comment.
void playSome(Table& t, const std::string& number) {
    t.deal(number);
    t.play(10);
    t.g().changeBase(99);
    t.play(4);
    t.g().label = "mid-game";
    t.g().setBookmark(1, 0);
    t.g().gsaveinfo.comment = "a note";
    t.g().undo();
    t.g().undo();
    t.g().undo();
    ASSERT_EQ(t.g().moves.history.size(), static_cast<size_t>(t.g().moves.index) + 3);
}

// Records every kind of atomic move: plain play, a talon shuffle and a saved
// seed with the generator's state, flips of every kind, a card taken from
// under a pile, a stack update, the game's own state and a second round of
// the talon; the last two actions are undone, a redo tail.
void playEveryKind(Table& t, const std::string& number) {
    t.deal(number);
    HookGame& g = t.g();
    t.play(6);
    {
        StateScope scope(g, S_FILL);
        g.saveSeedMove();
        g.shuffleStackMove(*g.s.talon);
        g.updateStackMove(*g.s.talon, 1 | 2 | 16);
        g.flipAllMove(*g.s.rows[3]);
        g.flipAllMove(*g.s.rows[3]);
        g.singleFlipMove(*g.s.rows[2]);
        g.singleFlipMove(*g.s.rows[2]);
        g.singleCardMove(*g.s.rows[3], *g.s.internals[0], 0);
        g.flipAndMoveMove(*g.s.talon, *g.s.waste);
    }
    g.finishMove();
    g.changeBase(77);
    t.play(80);
    g.undo();
    g.undo();
}

std::string dump(Game& g, int kind) {
    ObjectWriter w;
    g._dumpGame(w, kind);
    return w.take();
}

std::vector<Value> valuesOf(const std::string& bytes) {
    ObjectReader r(bytes);
    std::vector<Value> values;
    while (!r.atEnd()) values.push_back(r.load());
    return values;
}

std::string bytesOf(const std::vector<Value>& values) {
    ObjectWriter w;
    for (const Value& v : values) w.dump(v);
    return w.take();
}

// Where the rows of a kind-0 stream lie among its values.
struct Rows {
    size_t nstacks = 8, round = 0, saveinfo = 0, history = 0, gstats = 0, hook = 0;
    explicit Rows(const std::vector<Value>& v) {
        size_t i = 9;
        for (int s = 0; s < v[8].asInt32(); ++s) i += 1 + 2 * static_cast<size_t>(v[i].asInt32());
        round = i;
        saveinfo = round + 2;
        history = saveinfo + 2;
        gstats = history + 2;
        hook = gstats + 2;
    }
};

Value& field(Value& record, const char* name) {
    for (auto& [k, v] : record.asList().at(1).asMap())
        if (k == name) return v;
    throw ValueError(name);
}

// Everything of a live game that a refused file must leave alone.
struct Snapshot {
    coretest::Position position;
    GameMoves moves;
    GameStatsStruct stats;
    GameGlobalStatsStruct gstats;
    GameGlobalSaveInfo gsaveinfo;
    std::string filename;
    int base;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshotOf(const HookGame& g) {
    return {positionOf(g), g.moves, g.stats, g.gstats, g.gsaveinfo, g.filename, g.base};
}

using testing_support::TempDir;

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

const std::string DAMAGED = "Invalid or damaged Tavrine save file";
const std::string ASSERTION_TEXT =
    "Error while loading game.\n\nProbably the game file is damaged,\nbut this could also be a bug you might "
    "want to report.";

TEST(SavedGame, EveryKindRoundTripsWithTheRedoTailAndTheGamesValues) {
    for (const char* number : {"ms11982", "123456789"}) {
        for (int kind : {STREAM_SAVED_GAME, STREAM_CARRIED_OVER, STREAM_BOOKMARK}) {
            SCOPED_TRACE(std::string(number) + " kind " + std::to_string(kind));
            Table a;
            playSome(a, number);
            const int saved_before = a.g().gstats.saved;
            const std::string bytes = dump(a.g(), kind);
            EXPECT_EQ(a.g().gstats.saved, saved_before + (kind == STREAM_SAVED_GAME ? 1 : 0));

            Table b;
            b.deal("5");
            b.play(2);
            b.g().gsaveinfo.comment = "own";
            const GameStatsStruct own_stats = b.g().stats;
            const GameGlobalSaveInfo own_info = b.g().gsaveinfo;
            ObjectReader r(bytes);
            std::shared_ptr<Game> loaded = b.g()._undumpGame(r);
            EXPECT_EQ(loaded->loadinfo.stream_kind, kind);
            b.g().restoreGame(*loaded);

            auto pa = positionOf(a.g()), pb = positionOf(b.g());
            EXPECT_EQ(pb.stacks, pa.stacks);
            EXPECT_EQ(pb.places, pa.places);
            EXPECT_EQ(pb.round, pa.round);
            EXPECT_EQ(b.g().base, 99);
            EXPECT_EQ(b.g().label, "mid-game");
            EXPECT_EQ(b.g().moves, a.g().moves);
            EXPECT_EQ(b.g().snapshots, a.g().snapshots);
            EXPECT_EQ(b.g().finished, a.g().finished);
            // Only an MS deal takes its generator's state over; a Mersenne
            // Twister deal starts afresh from its number.
            if (std::string(number).starts_with("ms"))
                EXPECT_EQ(pb.generator, pa.generator);
            else
                EXPECT_EQ(pb.generator, construct_random(number)->getstate());
            if (kind == STREAM_BOOKMARK) {
                EXPECT_EQ(b.g().gsaveinfo, own_info) << "a bookmark holds no records";
                EXPECT_EQ(b.g().stats.player_moves, own_stats.player_moves);
            } else {
                EXPECT_EQ(b.g().gsaveinfo, a.g().gsaveinfo);
                EXPECT_EQ(b.g().gstats.saved, a.g().gstats.saved);
                EXPECT_EQ(b.g().stats.player_moves, a.g().stats.player_moves);
                EXPECT_EQ(b.g().stats.undo_moves, 3);
            }

            // The loaded history plays like the original: forward through the
            // redo tail, then back to the deal, step by step alike.
            while (a.g().moves.index < static_cast<int>(a.g().moves.history.size())) {
                a.g().redo();
                b.g().redo();
                ASSERT_EQ(positionOf(b.g()).stacks, positionOf(a.g()).stacks);
                ASSERT_EQ(b.g().base, a.g().base);
            }
            while (a.g().moves.index > 0) {
                a.g().undo();
                b.g().undo();
                ASSERT_EQ(positionOf(b.g()).stacks, positionOf(a.g()).stacks);
                ASSERT_EQ(b.g().base, a.g().base);
            }
            Table fresh;
            fresh.deal(number);
            EXPECT_EQ(b.g().base, fresh.g().base) << "the change of the base was undone";
        }
    }
}

// Files written before the history kept generator states out of line load
// as they did: the same moves, played back to the deal alike, and written
// again as the very same values.
TEST(SavedGame, EarlierFilesWithEveryMoveKindLoad) {
    for (const char* number : {"ms11982", "123456789"}) {
        SCOPED_TRACE(number);
        const std::string path = testing_support::fixturesDir() + "/savedgames/every-move-kind-" + number + ".tvo";
        Table ref;
        playEveryKind(ref, number);
        Table t;
        t.deal("5");
        t.g().restoreGame(*t.g()._loadGame(path));
        EXPECT_EQ(t.g().moves, ref.g().moves);
        EXPECT_EQ(positionOf(t.g()).stacks, positionOf(ref.g()).stacks);
        std::set<std::string> kinds;
        for (size_t i = 0; i < t.g().moves.history.size(); ++i)
            for (const AtomicMove& m : t.g().moves.history[i]) kinds.insert(kindName(m));
        EXPECT_EQ(kinds.size(), std::variant_size_v<AtomicMove>) << "the file holds every kind";

        const std::vector<Value> file = valuesOf(readFileBytes(path));
        const std::vector<Value> again = valuesOf(dump(t.g(), STREAM_SAVED_GAME));
        EXPECT_EQ(again[Rows(again).history], file[Rows(file).history]);

        while (ref.g().moves.index < static_cast<int>(ref.g().moves.history.size())) {
            ref.g().redo();
            t.g().redo();
        }
        while (ref.g().moves.index > 0) {
            ref.g().undo();
            t.g().undo();
            ASSERT_EQ(positionOf(t.g()).stacks, positionOf(ref.g()).stacks) << ref.g().moves.index;
            ASSERT_EQ(t.g().base, ref.g().base);
        }
    }
}

TEST(SavedGame, SaveAndOpenCommands) {
    TempDir dir;
    const std::string path = dir.file("game.tvo");
    Table a;
    playSome(a, "ms11982");
    a.g().gstats.holded = 1;
    ASSERT_TRUE(a.g().saveGame(path));
    EXPECT_EQ(a.g().filename, path);
    ASSERT_TRUE(a.g().saveGame(path));
    EXPECT_EQ(a.g().gstats.saved, 2) << "every written file counts";
    EXPECT_EQ(dir.entries(), 1u) << "no temporary file is left behind";
    EXPECT_TRUE(a.app.dialog_script.shown.empty());

    // The open command asks before it drops a changed game.
    Table b;
    b.deal("5");
    b.play(3);
    const Snapshot before = snapshotOf(b.g());
    b.app.dialog_script.answerButton(1);
    b.g().loadGame(path);
    ASSERT_EQ(b.app.dialog_script.shown.size(), 1u);
    EXPECT_EQ(b.app.dialog_script.shown[0].args.title, "Open game");
    EXPECT_EQ(b.app.dialog_script.shown[0].args.text, "Discard current game?");
    EXPECT_EQ(snapshotOf(b.g()), before);

    b.g().loadGame(path);  // the script's default: OK
    EXPECT_EQ(b.app.dialog_script.shown.size(), 2u);
    EXPECT_EQ(positionOf(b.g()).stacks, positionOf(a.g()).stacks);
    EXPECT_EQ(b.g().moves, a.g().moves);
    EXPECT_EQ(b.g().gstats.loaded, 1);
    EXPECT_EQ(b.g().gstats.saved, 2);
    EXPECT_EQ(b.g().gstats.holded, 0) << "an opened file is no longer the held game";
    EXPECT_EQ(b.g().filename, path);
    EXPECT_EQ(b.app.nextgame.loadedgame, nullptr);

    // At start-up the held game is read without a game object to read it with.
    std::shared_ptr<Game> held = loadSavedGameFile(path, b.app);
    EXPECT_EQ(held->id, a.g().id);
    EXPECT_EQ(held->gstats.loaded, 1);
    EXPECT_EQ(held->gstats.holded, 1);

    // A game that cannot be saved writes nothing.
    struct Unsaveable : HookGame {
        using HookGame::HookGame;
        bool canSaveGame() const override { return false; }
    };
    coretest::BasicTable<Unsaveable> u;
    u.deal("5");
    u.game->_saveGame(dir.file("never.tvo"));
    EXPECT_FALSE(fs::exists(dir.file("never.tvo")));
}

// Whatever the save command writes, the open command reads: a file just
// as large as the reader takes is saved and opens again; a byte more and the
// game is not saved, the player is told why and the file saved before stays.
TEST(SavedGame, WhatIsSavedOpensAgain) {
    TempDir dir;
    const std::string path = dir.file("long.tvo");
    Table a;
    playSome(a, "123456789");
    a.g().gsaveinfo.comment.clear();
    ASSERT_TRUE(a.g().saveGame(path));
    // A comment of 64 KB or more takes 5 bytes besides its text, an empty one 1.
    a.g().gsaveinfo.comment = std::string(STREAM_LIMITS.max_bytes - fs::file_size(path) - 4, 'c');
    ASSERT_TRUE(a.g().saveGame(path));
    ASSERT_EQ(fs::file_size(path), STREAM_LIMITS.max_bytes);
    {
        Table b;
        b.deal("5");
        b.app.options.confirm = false;
        b.g().loadGame(path);
        EXPECT_TRUE(b.app.dialog_script.shown.empty());
        EXPECT_EQ(b.g().gsaveinfo.comment, a.g().gsaveinfo.comment);
    }

    a.g().gsaveinfo.comment += 'c';
    const int saved = a.g().gstats.saved;
    EXPECT_FALSE(a.g().saveGame(path));
    ASSERT_EQ(a.app.dialog_script.shown.size(), 1u);
    EXPECT_EQ(a.app.dialog_script.shown[0].args.title, "Save game error");
    EXPECT_EQ(a.app.dialog_script.shown[0].args.text,
              "Error while saving game\n\nThe game is too long to be saved:\nits file could not be opened again.");
    EXPECT_EQ(a.g().gstats.saved, saved);
    EXPECT_EQ(fs::file_size(path), STREAM_LIMITS.max_bytes) << "the file saved before stays";
    EXPECT_EQ(dir.entries(), 1u);
}

// A game of 400,000 card moves, a 26 MB file, opens again.
TEST(SavedGame, AVeryLongGameOpensAgain) {
    TempDir dir;
    const std::string path = dir.file("long.tvo");
    Table a;
    a.deal("123456789");
    HookGame& g = a.g();
    g.moveMove(1, *g.s.rows[0], *g.s.reserves[0]);
    g.finishMove();
    const int r0 = g.s.reserves[0]->id, r1 = g.s.reserves[1]->id;
    for (int i = 0; i < 400000; ++i)
        g.moves.history.push_back(MoveEntry{AMoveMove{1, i % 2 ? r1 : r0, i % 2 ? r0 : r1, 0}});
    g.moves.index = static_cast<int>(g.moves.history.size());
    ASSERT_TRUE(g.saveGame(path));
    EXPECT_GT(fs::file_size(path), 25'000'000u);

    Table b;
    b.deal("5");
    b.app.options.confirm = false;
    b.g().loadGame(path);
    EXPECT_TRUE(b.app.dialog_script.shown.empty());
    EXPECT_EQ(b.g().moves, g.moves);
    EXPECT_EQ(positionOf(b.g()).stacks, positionOf(g).stacks);
    b.g().undo();
    EXPECT_EQ(b.g().s.reserves[1]->cards.size(), 1u);
}

// A game carried over to a rebuilt table never leaves memory: one too long
// to be saved is carried over all the same.
TEST(SavedGame, AGameTooLongToSaveIsCarriedOver) {
    Table a;
    playSome(a, "ms11982");
    a.g().gsaveinfo.comment = std::string(STREAM_LIMITS.max_bytes, 'c');
    a.g().quitGame(0, nullptr, nullptr, 0, true);
    ASSERT_TRUE(a.app.nextgame.bookmark);
    const auto& bytes = *a.app.nextgame.bookmark;
    Table b;
    b.deal("5");
    b.g().restoreGameFromBookmark(std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(b.g().gsaveinfo.comment.size(), STREAM_LIMITS.max_bytes);
    EXPECT_EQ(b.g().moves, a.g().moves);
}

TEST(SavedGame, AnotherGamesFileSwitchesThroughTheGameLoop) {
    TempDir dir;
    const std::string path = dir.file("other.tvo");
    Table t;
    auto other = std::make_shared<HookGame>(t.other);
    other->create(t.app);
    other->newGame(std::shared_ptr<RandomBase>(construct_random("77")));
    other->_saveGame(path);

    t.deal("5");
    const auto stacks = positionOf(t.g()).stacks;
    t.g().loadGame(path);
    ASSERT_NE(t.app.nextgame.loadedgame, nullptr);
    EXPECT_EQ(t.app.nextgame.id, 4243);
    EXPECT_EQ(t.app.nextgame.loadedgame->id, 4243);
    EXPECT_EQ(t.app.nextgame.loadedgame->filename, path);
    EXPECT_EQ(positionOf(t.g()).stacks, stacks) << "the game loop restores it in the other game";
}

TEST(SavedGame, RefusedFilesChangeNothing) {
    TempDir dir;
    Table src;
    playSome(src, "ms11982");
    const std::vector<Value> good = valuesOf(dump(src.g(), STREAM_SAVED_GAME));
    const Rows rows(good);
    const int protected_id = GI::PROTECTED_GAMES().begin()->first;
    using Edit = std::function<void(std::vector<Value>&)>;
    auto edited = [&](const Edit& edit) {
        std::vector<Value> v = good;
        edit(v);
        return bytesOf(v);
    };
    auto firstMove = [&](std::vector<Value>& v) -> Value& {
        Value& entries = field(v[rows.history], "history");
        for (Value& e : entries.asList())
            for (Value& m : e.asList())
                if (m.asList().at(0).asText() == "AMoveMove") return m;
        throw ValueError("no move");
    };
    auto prefix = [&](size_t n) {
        return bytesOf(std::vector<Value>(good.begin(), good.begin() + static_cast<long>(n)));
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;  // the dialog's text; an exception dialog's starts with "Error while loading game\n\n"
    };
    const std::string read = "Error while loading game\n\n";
    const Case cases[] = {
        {"another edition", edited([](auto& v) { v[0] = "Other"; }), read + DAMAGED},
        {"older than 1.0", edited([](auto& v) { v[1] = "0.9"; v[2] = Value::list({0, 9}); }),
         read + "Cannot load games saved with\nTavrine version 0.9"},
        {"other rules", edited([](auto& v) { v[4] = 2; }),
         read + "Cannot load this game from version 3.2.0\nas the game rules have changed\nin the current "
                "implementation."},
        {"protected id", edited([&](auto& v) { v[5] = protected_id; }),
         read + "Cannot load this game from version 3.2.0\nas the game rules have changed\nin the current "
                "implementation."},
        {"unknown game id", edited([](auto& v) { v[5] = 999999; }), read + DAMAGED},
        {"unknown kind", edited([](auto& v) { v[3] = 3; }), read + DAMAGED},
        {"bad deal number", edited([](auto& v) { v[6] = -4; }), read + DAMAGED},
        {"1025 cards on a stack", edited([](auto& v) { v[9] = 1025; }), read + DAMAGED},
        {"a card twice", edited([](auto& v) { v[12] = v[10]; }), read + DAMAGED},
        {"a stack fewer than the table",
         edited([&](auto& v) {
             v[rows.nstacks] = v[rows.nstacks].asInt() - 1;
             v.erase(v.begin() + static_cast<long>(rows.round) - 1);  // the last stack is empty
         }),
         read + DAMAGED},
        {"a talon round beyond the last", edited([&](auto& v) { v[rows.round] = 3; }), read + DAMAGED},
        {"a move of more cards than lie there", edited([&](auto& v) { field(firstMove(v), "ncards") = 40; }),
         read + DAMAGED},
        {"a move from a stack the table lacks", edited([&](auto& v) { field(firstMove(v), "from_stack_id") = 99; }),
         read + DAMAGED},
        {"history index past its end", edited([&](auto& v) { field(v[rows.history], "index") = 999; }),
         read + DAMAGED},
        {"history not in play", edited([&](auto& v) { field(v[rows.history], "state") = S_UNDO; }),
         read + DAMAGED},
        {"capabilities with modulus 0",
         edited([&](auto& v) {
             field(v[rows.saveinfo], "stack_caps") = Value::list({Value::list({3, Value::map({{"mod", 0}})})});
         }),
         read + DAMAGED},
        {"end mark missing", prefix(good.size() - 1), read + DAMAGED},
        {"another end mark", edited([](auto& v) { v.back() = "EOD"; }), read + DAMAGED},
        {"a hook value too many", edited([&](auto& v) { v.insert(v.end() - 1, Value(1)); }), read + DAMAGED},
        {"empty file", std::string(), read + DAMAGED},
        {"malformed bytes", std::string("\xc1\xc1\xc1"), read + DAMAGED},
        {"a list declaring 4 billion values", prefix(8) + std::string("\xdd\xff\xff\xff\xff", 5), read + DAMAGED},
        {"a map declaring 4 billion entries", prefix(8) + std::string("\xdf\xff\xff\xff\xff", 5), read + DAMAGED},
        {"a text declaring 4 GB", prefix(8) + std::string("\xdb\xff\xff\xff\xff", 5), read + DAMAGED},
        {"lists nested 100000 deep", prefix(8) + std::string(100000, '\x91'), read + DAMAGED},
        {"a huge number as the deal",
         prefix(6) + std::string("\xc9\x00\x10\x00\x01\x01\x00", 7) + std::string(0x100000, '\xff'),
         read + DAMAGED},
        // Values of the wrong type are failed assertions, shown differently.
        {"a text for the stack count", edited([](auto& v) { v[8] = "many"; }), ASSERTION_TEXT},
        {"a record of another class", edited([&](auto& v) { v[rows.history].asList()[0] = "GameStatsStruct"; }),
         ASSERTION_TEXT},
        {"a number for the hook's text", edited([&](auto& v) { v[rows.hook + 1] = 5; }), ASSERTION_TEXT},
    };
    Table t;
    t.app.options.confirm = false;
    t.deal("123456789");
    t.play(6);
    t.g().undo();
    const Snapshot before = snapshotOf(t.g());
    const std::string path = dir.file("bad.tvo");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, c.bytes);
        t.app.dialog_script.shown.clear();
        t.g().loadGame(path);
        ASSERT_EQ(t.app.dialog_script.shown.size(), 1u);
        const auto& shown = t.app.dialog_script.shown[0];
        EXPECT_EQ(shown.args.title, "Load game error");
        EXPECT_EQ(shown.args.bitmap, "error");
        EXPECT_EQ(shown.args.text, c.text);
        EXPECT_EQ(snapshotOf(t.g()), before);
        EXPECT_EQ(t.app.nextgame.loadedgame, nullptr);
    }

    t.app.dialog_script.shown.clear();
    t.g().loadGame(dir.file("missing.tvo"));
    ASSERT_EQ(t.app.dialog_script.shown.size(), 1u);
    EXPECT_EQ(t.app.dialog_script.shown[0].kind, "exception");
    EXPECT_TRUE(t.app.dialog_script.shown[0].args.text.starts_with(read + "[Errno 2] "))
        << t.app.dialog_script.shown[0].args.text;
    EXPECT_EQ(snapshotOf(t.g()), before);

    // The plain record type that older versions wrote loads.
    writeBytes(path, edited([&](auto& v) { v[rows.history].asList()[0] = "Struct"; }));
    t.app.dialog_script.shown.clear();
    t.g().loadGame(path);
    EXPECT_TRUE(t.app.dialog_script.shown.empty());
    EXPECT_EQ(t.g().moves, src.g().moves);
}

TEST(SavedGame, EveryTruncationIsADamagedFile) {
    Table src;
    playSome(src, "123456789");
    const std::string bytes = dump(src.g(), STREAM_SAVED_GAME);
    Table t;
    for (size_t n = 0; n < bytes.size(); ++n) {
        ObjectReader r(bytes.substr(0, n));
        try {
            t.g()._undumpGame(r);
            ADD_FAILURE() << "a stream cut after " << n << " bytes loaded";
        } catch (const ReadError& e) {
            ASSERT_EQ(std::string(e.what()), DAMAGED) << n;
        }
    }
}

TEST(SavedGame, AFailedSaveIsShownAndCountsNothing) {
    Table t;
    t.deal("5");
    t.g().filename = "before.tvo";
    EXPECT_FALSE(t.g().saveGame("/nonexistent-folder/game.tvo"));
    ASSERT_EQ(t.app.dialog_script.shown.size(), 1u);
    const auto& shown = t.app.dialog_script.shown[0];
    EXPECT_EQ(shown.kind, "exception");
    EXPECT_EQ(shown.args.title, "Save game error");
    EXPECT_TRUE(shown.args.text.starts_with("Error while saving game\n\n[Errno 2] ")) << shown.args.text;
    EXPECT_EQ(t.g().gstats.saved, 0);
    EXPECT_EQ(t.g().filename, "before.tvo");
}

}  // namespace
}  // namespace test_savegame
}  // namespace tavro
