// Writing and reading a game's position as a stream of values, and the value
// forms of its records, its atomic moves and its generator state.
#include "engine/gamestate.h"

#include <set>
#include <utility>

#include "engine/acard.h"
#include "engine/errors.h"
#include "engine/game.h"
#include "engine/gamedb.h"
#include "engine/host.h"
#include "engine/mygettext.h"
#include "engine/objfile.h"
#include "engine/settings.h"
#include "engine/talon.h"
#include "engine/tavrorandom.h"

namespace tavro {

namespace {

// This bounds the cards read for a single stack. The number of stacks may be up to 16 times this
// value.
constexpr int MAX_STACK_CARDS = 1024;

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains `from` cannot
    // loop forever.
    for (auto p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
    return s;
}

// Bookmarks travel inside saved games as text, which must be UTF-8.
constexpr char B64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs each 3 input bytes into a 24-bit value and emits four 6-bit symbols. A final group of 1 or
// 2 bytes is padded with two or one '='. For example, 2 input bytes give 4 symbols, the last being
// '='.
std::string base64Encode(const std::string& in) {
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    for (size_t i = 0; i < in.size(); i += 3) {
        unsigned v = static_cast<unsigned char>(in[i]) << 16;
        if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
        if (i + 2 < in.size()) v |= static_cast<unsigned char>(in[i + 2]);
        out += B64[(v >> 18) & 63];
        out += B64[(v >> 12) & 63];
        out += i + 1 < in.size() ? B64[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? B64[v & 63] : '=';
    }
    return out;
}

// Inverts base64Encode. The length must be a multiple of 4, and any symbol outside the alphabet
// throws ValueError.
std::string base64Decode(const std::string& in) {
    if (in.size() % 4 != 0) throw ValueError("bookmark data of a wrong length");
    auto val = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < in.size(); i += 4) {
        int q[4];
        for (int k = 0; k < 4; ++k) {
            const char c = in[i + k];
            // '=' is accepted only in the third or fourth place of the last group, where it counts
            // as 0. Anywhere else it is rejected.
            q[k] = c == '=' && k >= 2 && i + 4 == in.size() ? 0 : val(c);
            if (q[k] < 0) throw ValueError("bookmark data that is not base64");
        }
        const unsigned v = (q[0] << 18) | (q[1] << 12) | (q[2] << 6) | q[3];
        out += static_cast<char>((v >> 16) & 255);
        // A padded third or fourth place yields no output byte, so one '=' gives 2 bytes and two
        // give 1 byte.
        if (in[i + 2] != '=') out += static_cast<char>((v >> 8) & 255);
        if (in[i + 3] != '=') out += static_cast<char>(v & 255);
    }
    return out;
}

// A record: its class name and its fields.
Value record(const char* name, Value::Map fields) { return Value::list({name, Value(std::move(fields))}); }

// The fields of a stored record; a plain "Struct", as older versions wrote
// them, is accepted in place of the named class.
const Value& recordFields(const Value& v, const char* name) {
    // A record is a two-element list holding the class name and a map of fields. Any other shape
    // throws ValueError.
    const auto& l = v.asList();
    if (l.size() != 2) throw ValueError(std::string("not a record: ") + name);
    const std::string& cls = l[0].asText();
    if (cls != name && cls != "Struct") throw ValueError(std::string("not a record of class ") + name);
    // Called only for its type check; the returned map is not used.
    l[1].asMap();
    return l[1];
}

// A missing key leaves out unchanged, so the field keeps its current or default value. A double
// field also accepts an integer value.
template <class T>
void take(const Value& fields, const char* key, T& out) {
    const Value* v = fields.find(key);
    if (!v) return;
    if constexpr (std::is_same_v<T, int>)
        out = v->asInt32();
    else if constexpr (std::is_same_v<T, double>)
        out = v->isInteger() ? static_cast<double>(v->asInt()) : v->asReal();
    else if constexpr (std::is_same_v<T, std::string>)
        out = v->asText();
}

// Searches the fields in order and uses the first match; a missing field throws ValueError.
int intField(const Value::Map& m, const char* key) {
    for (const auto& [k, v] : m)
        if (k == key) return v.asInt32();
    throw ValueError(std::string("missing field ") + key);
}

const Value& anyField(const Value::Map& m, const char* key) {
    for (const auto& [k, v] : m)
        if (k == key) return v;
    throw ValueError(std::string("missing field ") + key);
}

Value capsToValue(const CapsUpdate& caps) {
    Value::Map m;
    // Only the capabilities that the update sets are written. Unset ones are left out rather than
    // stored as null.
    forEachCap([&](const char* name, int Caps::*, std::optional<int> CapsUpdate::*u) {
        if (caps.*u) m.emplace_back(name, *(caps.*u));
    });
    return Value(std::move(m));
}

CapsUpdate capsFromValue(const Value& v) {
    CapsUpdate caps;
    for (const auto& entry : v.asMap()) {
        // Named references: lambdas cannot capture structured bindings before clang 16.
        const std::string& key = entry.first;
        const Value& val = entry.second;
        bool known = false;
        forEachCap([&](const char* name, int Caps::*, std::optional<int> CapsUpdate::*u) {
            if (key == name) {
                caps.*u = val.asInt32();
                known = true;
            }
        });
        // An unknown name is rejected rather than skipped, so the value cannot hold fields that
        // would be silently dropped.
        if (!known) throw ValueError("no capability named " + key);
    }
    return caps;
}

// Throws a ReadError, which the load-error box shows as a plain file error.
[[noreturn]] void damaged() { throw ReadError(damagedFileMessage()); }

void check(bool ok) {
    if (!ok) damaged();
}

// A stream value whose type must be right: a wrong one is a failed assertion.
template <class F>
auto typed(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const ValueError& e) {
        fprintf(stderr, "DBG %s\n", e.what());
        throw ProgrammingError(damagedFileMessage());
    }
}

// Moves name stacks and cards that the table must have.
void checkMoveRefs(const AtomicMove& m, int nstacks, int ncards) {
    // Every stack id the move names must lie in 0..nstacks-1; a failure is reported as a damaged
    // file.
    auto stackOk = [&](int id) { check(id >= 0 && id < nstacks); };
    std::visit(
        [&](const auto& mv) {
            using T = std::decay_t<decltype(mv)>;
            // The requires-expressions test at compile time which id fields the move type has, so
            // one lambda covers every kind.
            if constexpr (requires { mv.stack_id; }) stackOk(mv.stack_id);
            if constexpr (requires { mv.from_stack_id; }) stackOk(mv.from_stack_id);
            if constexpr (requires { mv.to_stack_id; }) stackOk(mv.to_stack_id);
            if constexpr (std::is_same_v<T, AShuffleStackMove>) {
                std::set<int> seen;
                // The shuffle's card ids must be in range and distinct, because its undo rebuilds
                // the talon from them.
                for (int id : mv.card_ids) check(id >= 0 && id < ncards && seen.insert(id).second);
            }
        },
        m);
}

}  // namespace

std::string damagedFileMessage() {
    // Fills the package name into the translated text.
    return replaceAll(_("Invalid or damaged %s save file"), "%s", settings().PACKAGE);
}

std::string versionMessage(const std::string& version) {
    // The named placeholders are replaced one after the other.
    std::string m = _("Cannot load games saved with\n%(app)s version %(ver)s");
    m = replaceAll(m, "%(app)s", settings().PACKAGE);
    return replaceAll(m, "%(ver)s", version);
}

std::string rulesMessage(const std::string& version) {
    return replaceAll(_("Cannot load this game from version %s\nas the game rules have changed\nin the current "
                        "implementation."),
                      "%s", version);
}

// ------------------------------------------------------------ value forms

Value toValue(const RandomState& state) {
    // A generator state is stored as a map of its kind, its big integers and its 32-bit words.
    const EncodedRandomState e = encodeRandomState(state);
    Value::List ints, words;
    for (const auto& i : e.integers) ints.emplace_back(i);
    for (auto w : e.words) words.emplace_back(w);
    return Value::map({{"kind", e.kind}, {"integers", Value(std::move(ints))}, {"words", Value(std::move(words))}});
}

RandomState randomStateFromValue(const Value& v) {
    EncodedRandomState e;
    e.kind = v.at("kind").asInt32();
    for (const Value& i : v.at("integers").asList()) e.integers.push_back(i.asBigInt());
    for (const Value& w : v.at("words").asList()) {
        const auto n = w.asInt();
        // Each word must fit in 32 bits. Decoding failures are rethrown as ValueError so that the
        // stream reader treats them as bad data.
        if (n < 0 || n > 0xffffffffLL) throw ValueError("generator word out of range");
        e.words.push_back(static_cast<std::uint32_t>(n));
    }
    try {
        return decodeRandomState(e);
    } catch (const std::exception& ex) {
        throw ValueError(ex.what());
    }
}

Value toValue(const AtomicMove& move) {
    Value::Map f;
    std::visit(
        [&](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, AMoveMove>) {
                f = {{"ncards", m.ncards}, {"from_stack_id", m.from_stack_id}, {"to_stack_id", m.to_stack_id},
                     {"frames", m.frames}, {"shadow", m.shadow}};
            } else if constexpr (std::is_same_v<T, AFlipMove> || std::is_same_v<T, ASingleFlipMove> ||
                                 std::is_same_v<T, AFlipAllMove> || std::is_same_v<T, ANextRoundMove>) {
                f = {{"stack_id", m.stack_id}};
            } else if constexpr (std::is_same_v<T, AFlipAndMoveMove>) {
                f = {{"from_stack_id", m.from_stack_id}, {"to_stack_id", m.to_stack_id}, {"frames", m.frames}};
            } else if constexpr (std::is_same_v<T, ATurnStackMove>) {
                f = {{"from_stack_id", m.from_stack_id}, {"to_stack_id", m.to_stack_id}};
            } else if constexpr (std::is_same_v<T, AUpdateStackMove>) {
                f = {{"stack_id", m.stack_id}, {"flags", m.flags}};
            } else if constexpr (std::is_same_v<T, ASaveSeedMove>) {
                f = {{"state", toValue(m.state)}};
            } else if constexpr (std::is_same_v<T, ASaveStateMove>) {
                f = {{"state", m.state}, {"flags", m.flags}};
            } else if constexpr (std::is_same_v<T, AShuffleStackMove>) {
                Value::List ids(m.card_ids.begin(), m.card_ids.end());
                f = {{"stack_id", m.stack_id}, {"card_ids", Value(std::move(ids))}, {"state", toValue(m.state)}};
            } else if constexpr (std::is_same_v<T, ASingleCardMove>) {
                f = {{"from_stack_id", m.from_stack_id}, {"to_stack_id", m.to_stack_id}, {"from_pos", m.from_pos},
                     {"frames", m.frames}, {"shadow", m.shadow}};
            }
        },
        move);
    // The class name of the record is the move's kind name, which is what atomicMoveFromValue
    // matches on.
    return record(kindName(move), std::move(f));
}

// Dispatches on the record's class name. A missing integer field or an unknown kind throws
// ValueError.
AtomicMove atomicMoveFromValue(const Value& v) {
    const auto& l = v.asList();
    if (l.size() != 2) throw ValueError("not an atomic move");
    const std::string& kind = l[0].asText();
    const Value::Map& f = l[1].asMap();
    auto i = [&](const char* k) { return intField(f, k); };
    if (kind == "AMoveMove") return AMoveMove{i("ncards"), i("from_stack_id"), i("to_stack_id"), i("frames"), i("shadow")};
    if (kind == "AFlipMove") return AFlipMove{i("stack_id")};
    if (kind == "ASingleFlipMove") return ASingleFlipMove{i("stack_id")};
    if (kind == "AFlipAndMoveMove") return AFlipAndMoveMove{i("from_stack_id"), i("to_stack_id"), i("frames")};
    if (kind == "AFlipAllMove") return AFlipAllMove{i("stack_id")};
    if (kind == "ATurnStackMove") return ATurnStackMove{i("from_stack_id"), i("to_stack_id")};
    if (kind == "AUpdateStackMove") return AUpdateStackMove{i("stack_id"), i("flags")};
    if (kind == "ANextRoundMove") return ANextRoundMove{i("stack_id")};
    if (kind == "ASaveSeedMove") return ASaveSeedMove{randomStateFromValue(anyField(f, "state"))};
    if (kind == "ASaveStateMove") return ASaveStateMove{anyField(f, "state"), i("flags")};
    if (kind == "AShuffleStackMove") {
        std::vector<int> ids;
        for (const Value& id : anyField(f, "card_ids").asList()) ids.push_back(id.asInt32());
        return AShuffleStackMove{i("stack_id"), std::move(ids), randomStateFromValue(anyField(f, "state"))};
    }
    if (kind == "ASingleCardMove")
        return ASingleCardMove{i("from_stack_id"), i("to_stack_id"), i("from_pos"), i("frames"), i("shadow")};
    throw ValueError("unknown atomic move " + kind);
}

namespace {
Value entryToValue(const MoveEntry& entry) {
    Value::List l;
    for (const AtomicMove& m : entry) l.push_back(toValue(m));
    return Value(std::move(l));
}

MoveEntry entryFromValue(const Value& v) {
    MoveEntry e;
    for (const Value& m : v.asList()) e.push_back(atomicMoveFromValue(m));
    return e;
}
}  // namespace

Value toValue(const GameMoves& moves) {
    Value::List history;
    for (const MoveEntry& e : moves.history) history.push_back(entryToValue(e));
    // The history is a list of entries, and each entry is a list of atomic move records.
    return record("GameMoves", {{"current", entryToValue(moves.current)},
                                {"history", Value(std::move(history))},
                                {"index", moves.index},
                                {"state", moves.state}});
}

void fromValue(const Value& v, GameMoves& moves) {
    // Fields that are absent keep their current values in moves.
    const Value& f = recordFields(v, "GameMoves");
    if (const Value* c = f.find("current")) moves.current = entryFromValue(*c);
    if (const Value* h = f.find("history")) {
        moves.history.clear();
        for (const Value& e : h->asList()) moves.history.push_back(entryFromValue(e));
    }
    take(f, "index", moves.index);
    take(f, "state", moves.state);
    // The index is checked after the history is loaded; it may range from 0 up to the number of
    // entries.
    if (moves.index < 0 || moves.index > static_cast<int>(moves.history.size()))
        throw ValueError("history index out of range");
}

Value toValue(const GameSaveInfo& info) {
    Value::List caps;
    for (const auto& [id, c] : info.stack_caps) caps.push_back(Value::list({id, capsToValue(c)}));
    return record("GameSaveInfo", {{"stack_caps", Value(std::move(caps))}});
}

void fromValue(const Value& v, GameSaveInfo& info) {
    const Value& f = recordFields(v, "GameSaveInfo");
    if (const Value* caps = f.find("stack_caps")) {
        info.stack_caps.clear();
        for (const Value& p : caps->asList()) {
            const auto& pair = p.asList();
            if (pair.size() != 2) throw ValueError("stack_caps entry");
            info.stack_caps.emplace_back(pair[0].asInt32(), capsFromValue(pair[1]));
        }
    }
}

Value toValue(const GameGlobalSaveInfo& info) {
    Value::List marks;
    // Each bookmark is a triple of its number, its data as base64 text, and an index.
    for (const auto& [n, b] : info.bookmarks) marks.push_back(Value::list({n, base64Encode(b.data), b.index}));
    return record("GameGlobalSaveInfo", {{"bookmarks", Value(std::move(marks))}, {"comment", info.comment}});
}

void fromValue(const Value& v, GameGlobalSaveInfo& info) {
    const Value& f = recordFields(v, "GameGlobalSaveInfo");
    if (const Value* marks = f.find("bookmarks")) {
        info.bookmarks.clear();
        for (const Value& m : marks->asList()) {
            const auto& t = m.asList();
            // Each entry must be a three-element list, or ValueError is thrown.
            if (t.size() != 3) throw ValueError("bookmark entry");
            info.bookmarks[t[0].asInt32()] = Bookmark{base64Decode(t[1].asText()), t[2].asInt32()};
        }
    }
    take(f, "comment", info.comment);
}

Value toValue(const GameGlobalStatsStruct& g) {
    // An absent start player is stored as a null value.
    return record("GameGlobalStatsStruct",
                  {{"holded", g.holded},
                   {"loaded", g.loaded},
                   {"saved", g.saved},
                   {"restarted", g.restarted},
                   {"goto_bookmark_moves", g.goto_bookmark_moves},
                   {"updated", g.updated},
                   {"start_time", g.start_time},
                   {"total_elapsed_time", g.total_elapsed_time},
                   {"start_player", g.start_player ? Value(*g.start_player) : Value()}});
}

void fromValue(const Value& v, GameGlobalStatsStruct& g) {
    const Value& f = recordFields(v, "GameGlobalStatsStruct");
    take(f, "holded", g.holded);
    take(f, "loaded", g.loaded);
    take(f, "saved", g.saved);
    take(f, "restarted", g.restarted);
    take(f, "goto_bookmark_moves", g.goto_bookmark_moves);
    take(f, "updated", g.updated);
    take(f, "start_time", g.start_time);
    take(f, "total_elapsed_time", g.total_elapsed_time);
    if (const Value* p = f.find("start_player"))
        g.start_player = p->isNull() ? std::nullopt : std::optional<std::string>(p->asText());
}

namespace {
template <class F>
void forEachStatsField(F&& f) {
    f("hints", &GameStatsStruct::hints);
    f("peeks", &GameStatsStruct::peeks);
    f("highlight_piles", &GameStatsStruct::highlight_piles);
    f("highlight_cards", &GameStatsStruct::highlight_cards);
    f("highlight_samerank", &GameStatsStruct::highlight_samerank);
    f("undo_moves", &GameStatsStruct::undo_moves);
    f("redo_moves", &GameStatsStruct::redo_moves);
    f("total_moves", &GameStatsStruct::total_moves);
    f("player_moves", &GameStatsStruct::player_moves);
    f("demo_moves", &GameStatsStruct::demo_moves);
    f("autoplay_moves", &GameStatsStruct::autoplay_moves);
    f("quickplay_moves", &GameStatsStruct::quickplay_moves);
    f("goto_bookmark_moves", &GameStatsStruct::goto_bookmark_moves);
    f("shuffle_moves", &GameStatsStruct::shuffle_moves);
    f("demo_updated", &GameStatsStruct::demo_updated);
}
}  // namespace

Value toValue(const GameStatsStruct& s) {
    Value::Map m;
    forEachStatsField([&](const char* name, int GameStatsStruct::*field) { m.emplace_back(name, s.*field); });
    m.emplace_back("update_time", s.update_time);
    m.emplace_back("elapsed_time", s.elapsed_time);
    m.emplace_back("pause_start_time", s.pause_start_time);
    return record("GameStatsStruct", std::move(m));
}

void fromValue(const Value& v, GameStatsStruct& s) {
    const Value& f = recordFields(v, "GameStatsStruct");
    forEachStatsField([&](const char* name, int GameStatsStruct::*field) { take(f, name, s.*field); });
    take(f, "update_time", s.update_time);
    take(f, "elapsed_time", s.elapsed_time);
    take(f, "pause_start_time", s.pause_start_time);
}

// ----------------------------------------------------------------- stream

void tavroDumpGame(Game& game, ObjectWriter& w, int bookmark) {
    // The order of the dumps below is the stream format: tavroUndumpGame reads the values back in
    // exactly this order.
    game.updateTime();
    TAVRO_ASSERT_MSG(bookmark >= 0 && bookmark <= 2, "no such stream kind");
    TAVRO_ASSERT_MSG(game.random != nullptr, "a position without a deal");
    const auto& st = settings();
    w.dump(st.PACKAGE);
    w.dump(st.VERSION);
    w.dump(Value::List(std::begin(st.VERSION_TUPLE), std::end(st.VERSION_TUPLE)));
    // The kind ranges from 0 to 2. Kind 2 leaves out the save info and the statistics, and only
    // kind 0 counts as a save.
    w.dump(bookmark);
    w.dump(game.gameVersion());
    w.dump(game.id);
    w.dump(random__str2int(game.random->getSeedStr()));
    w.dump(toValue(game.random->getstate()));
    w.dump(static_cast<int>(game.allstacks.size()));
    // Each stack is written as its card count followed by an id and a face flag (1 for up) for
    // each card, bottom first.
    for (const Stack* s : game.allstacks) {
        w.dump(static_cast<int>(s->cards.size()));
        for (const AbstractCard* c : s->cards) {
            w.dump(c->id);
            w.dump(c->face_up ? 1 : 0);
        }
    }
    // A game without a talon writes round 1.
    w.dump(game.s.talon ? game.s.talon->round : 1);
    w.dump(game.finished);
    if (bookmark != 2) {
        w.dump(toValue(game.saveinfo));
        w.dump(toValue(game.gsaveinfo));
    }
    w.dump(toValue(game.moves));
    w.dump(Value::List(game.snapshots.begin(), game.snapshots.end()));
    if (bookmark != 2) {
        // The saved count is raised before it is written, so the stored statistics include this
        // save.
        if (bookmark == 0) ++game.gstats.saved;
        w.dump(toValue(game.gstats));
        w.dump(toValue(game.stats));
    }
    // The game's own extra data comes after the common fields and before the closing "EOF" marker.
    game._saveGameHook(w);
    w.dump("EOF");
}

// Reads a stream written by tavroDumpGame and builds a new game from it. Checks on the structure
// throw ReadError, and values of the wrong type throw ProgrammingError.
std::shared_ptr<Game> tavroUndumpGame(Game& caller, ObjectReader& r) {
    caller.updateTime();
    const auto& st = settings();
    check(typed([&] { return r.load().asText(); }) == st.PACKAGE);
    const std::string version = typed([&] { return r.load().asText(); });
    std::vector<int> version_tuple;
    typed([&] {
        const Value tuple = r.load();
        for (const Value& v : tuple.asList()) version_tuple.push_back(v.asInt32());
        return 0;
    });
    // The version list is compared element by element, so for example {0, 9, 3} is below {1, 0}
    // and is rejected.
    if (version_tuple < std::vector<int>{1, 0}) throw ReadError(versionMessage(version));
    const int kind = typed([&] { return r.load().asInt32(); });
    check(kind >= 0 && kind <= 2);
    const int game_version = typed([&] { return r.load().asInt32(); });
    check(game_version > 0);
    const int game_id = typed([&] { return r.load().asInt32(); });
    check(game_id > 0);

    std::shared_ptr<Game> g;
    // A game id in the protected set is never built, so it ends in the rules message below.
    if (!GI::PROTECTED_GAMES().count(game_id)) {
        // The caller's own game class is used when the ids match; otherwise the application
        // constructs the game. Without an application the error is a runtime_error, which the
        // load-error box reports as an internal error.
        if (game_id == caller.id && caller.gameinfo.gameclass.create)
            g = caller.gameinfo.gameclass.create(caller.gameinfo);
        else if (caller.app)
            g = caller.app->constructGame(game_id);
        else
            throw std::runtime_error("Unknown game (id " + std::to_string(game_id) + ")");
        // A game that refuses this saved version is dropped, which also gives the rules message.
        if (g && !g->canLoadGame(version_tuple, game_version)) g.reset();
    }
    if (!g) throw ReadError(rulesMessage(version));
    g->app = caller.app;
    g->version = version;
    g->version_tuple = version_tuple;

    const mpz_class seed = typed([&] { return r.load().asBigInt(); });
    std::unique_ptr<RandomBase> rnd;
    try {
        // A seed from which no generator can be built counts as a damaged file.
        rnd = construct_random(random__int2str(seed));
    } catch (const std::exception&) {
        damaged();
    }
    check(rnd != nullptr);
    // The state value is always read, even when it is not used, so that the stream position stays
    // in step.
    const Value state = r.load();
    // A state is applied only to a generator that is not a TavroRandom. A state that does not
    // decode is ignored.
    if (!dynamic_cast<const TavroRandom*>(rnd.get())) {
        try {
            rnd->setstate(randomStateFromValue(state));
        } catch (const std::exception&) {
            // A state of another kind of generator keeps the freshly seeded one.
        }
    }
    g->random = std::move(rnd);

    // The load info is reset before it is filled, so no stacks from an earlier load remain.
    GameLoadInfo& li = g->loadinfo;
    li.stream_kind = kind;
    li.stacks.clear();
    li.ncards = 0;
    const int nstacks = typed([&] { return r.load().asInt32(); });
    check(nstacks >= 1 && nstacks <= MAX_STACK_CARDS * 16);
    const int ncards = g->gameinfo.ncards;
    std::set<int> seen;
    for (int i = 0; i < nstacks; ++i) {
        const int n = typed([&] { return r.load().asInt32(); });
        check(n >= 0 && n <= MAX_STACK_CARDS);
        li.ncards += n;
        // The running total may never exceed the game's card count. Together with the final
        // equality and the seen set, every card id appears exactly once; with 52 cards, all of ids
        // 0..51 must be read.
        check(li.ncards <= ncards);
        std::vector<std::pair<int, bool>> pile;
        for (int k = 0; k < n; ++k) {
            const int card_id = typed([&] { return r.load().asInt32(); });
            const int face = typed([&] { return r.load().asInt32(); });
            // Each card lies on exactly one stack.
            check(card_id >= 0 && card_id < ncards && seen.insert(card_id).second);
            pile.emplace_back(card_id, face != 0);
        }
        li.stacks.push_back(std::move(pile));
    }
    check(li.ncards == ncards);
    const Value round = r.load();
    li.talon_round = typed([&] { return round.asInt32(); });
    const Value finished = r.load();
    // The finished flag is accepted either as a boolean or as an integer, where nonzero means
    // true.
    g->finished = typed([&] { return finished.isBool() ? finished.asBool() : finished.asInt() != 0; });

    // This block must read the same optional parts, in the same order, that tavroDumpGame wrote
    // for this kind.
    typed([&] {
        if (kind != 2) {
            fromValue(r.load(), g->saveinfo);
            fromValue(r.load(), g->gsaveinfo);
        }
        fromValue(r.load(), g->moves);
        g->snapshots.clear();
        const Value hashes = r.load();
        for (const Value& h : hashes.asList()) g->snapshots.push_back(mpzToUint64(h.asBigInt()));
        if (kind != 2) {
            fromValue(r.load(), g->gstats);
            fromValue(r.load(), g->stats);
        }
        return 0;
    });
    // References are checked only after the whole position is read, against the stack count and
    // card count taken from the stream.
    for (const auto& [stack_id, caps] : g->saveinfo.stack_caps) check(stack_id >= 0 && stack_id < nstacks);
    for (const MoveEntry& e : g->moves.history)
        for (const AtomicMove& m : e) checkMoveRefs(m, nstacks, ncards);
    for (const AtomicMove& m : g->moves.current) checkMoveRefs(m, nstacks, ncards);
    g->_loadGameHook(r);
    // The closing "EOF" marker confirms that the game hook consumed exactly what it wrote.
    check(typed([&] { return r.load().asText(); }) == "EOF");
    return g;
}

}  // namespace tavro
