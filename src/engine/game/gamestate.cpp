// Writing and reading a game's position as a stream of values, and the value
// forms of its records, its atomic moves and its generator state.
#include "engine/io/gamestate.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/core/tavrorandom.h"
#include "engine/host/host.h"
#include "engine/io/dump.h"
#include "engine/io/objfile.h"
#include "engine/stacks/talon.h"

namespace tavro {

namespace {

// Upper bound on the card count read for a single stack in undump, checked before that many card
// pairs are read.
constexpr int MAX_STACK_CARDS = 1024;
// Upper bound on the stack count read in undump.
constexpr int MAX_STACKS = 16384;

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // rescanned; for example, replaceAll("a%sb", "%s", "X") gives "aXb".
    for (auto p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
    return s;
}

// Bookmarks travel inside saved games as text, which must be UTF-8.
constexpr char B64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64Encode(const std::string& in) {
    std::string out;
    // Every started group of three bytes gives four characters; for example, 2 input bytes reserve
    // (2+2)/3*4 = 4 characters.
    out.reserve((in.size() + 2) / 3 * 4);
    for (size_t i = 0; i < in.size(); i += 3) {
        // A group of up to three bytes is packed into the low 24 bits of v; missing bytes stay
        // zero and are written below as '=' padding.
        unsigned v = static_cast<unsigned char>(in[i]) << 16;
        if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
        if (i + 2 < in.size()) v |= static_cast<unsigned char>(in[i + 2]);
        out += B64[(v >> 18) & 63];
        out += B64[(v >> 12) & 63];
        // With one byte left, only two characters carry data and two '=' follow; with two bytes
        // left, three carry data and one '=' follows.
        out += i + 1 < in.size() ? B64[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? B64[v & 63] : '=';
    }
    return out;
}

std::string base64Decode(const std::string& in) {
    // A length that is not a multiple of four cannot have come from base64Encode.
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
            // '=' is accepted only in the third or fourth place of the last quartet, where it
            // counts as zero bits; anywhere else it maps to -1 and is rejected like any other
            // foreign character.
            q[k] = c == '=' && k >= 2 && i + 4 == in.size() ? 0 : val(c);
            if (q[k] < 0) throw ValueError("bookmark data that is not base64");
        }
        const unsigned v = (q[0] << 18) | (q[1] << 12) | (q[2] << 6) | q[3];
        out += static_cast<char>((v >> 16) & 255);
        // A padded place yields no byte, so "xx==" gives one byte and "xxx=" gives two.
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
    // A stored record is a two-element list: the class name, then a map of its fields, as built by
    // record().
    const auto& l = v.asList();
    if (l.size() != 2) throw ValueError(std::string("not a record: ") + name);
    const std::string& cls = l[0].asText();
    if (cls != name && cls != "Struct") throw ValueError(std::string("not a record of class ") + name);
    // The result is discarded; the call is there so that the second element passes the type check
    // asMap makes before the caller uses it as a map.
    l[1].asMap();
    return l[1];
}

template <class T>
void take(const Value& fields, const char* key, T& out) {
    // A missing key leaves `out` as it was, so fields absent from older saves keep the values the
    // object already holds.
    const Value* v = fields.find(key);
    if (!v) return;
    // A double field also takes an integer value, so a time written as a whole number still reads.
    if constexpr (std::is_same_v<T, int>)
        out = v->asInt32();
    else if constexpr (std::is_same_v<T, double>)
        out = v->isInteger() ? static_cast<double>(v->asInt()) : v->asReal();
    else if constexpr (std::is_same_v<T, std::string>)
        out = v->asText();
}

int intField(const Value::Map& m, const char* key) {
    // The first pair with a matching key wins. Unlike take(), a missing field is an error here,
    // because an atomic move cannot be built without every one of its fields.
    for (const auto& [k, v] : m)
        if (k == key) return v.asInt32();
    throw ValueError(std::string("missing field ") + key);
}

// Same search as intField, but the value is returned as it stands, for fields such as lists and
// generator states that are not plain integers.
const Value& anyField(const Value::Map& m, const char* key) {
    for (const auto& [k, v] : m)
        if (k == key) return v;
    throw ValueError(std::string("missing field ") + key);
}

Value capsToValue(const CapsUpdate& caps) {
    Value::Map m;
    // Only capabilities set in the update are written, so an update that changes nothing becomes
    // an empty map.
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
        // Each key is matched against every capability name that forEachCap yields; a repeated key
        // overwrites the earlier value.
        forEachCap([&](const char* name, int Caps::*, std::optional<int> CapsUpdate::*u) {
            if (key == name) {
                caps.*u = val.asInt32();
                known = true;
            }
        });
        // An unknown name is rejected rather than skipped, so a saved update is never applied only
        // in part.
        if (!known) throw ValueError("no capability named " + key);
    }
    return caps;
}

// The single exit for any stream that is not a well-formed save; the player sees the one
// translated damaged-file message.
[[noreturn]] void damaged() { throw ReadError(damagedFileMessage()); }

void check(bool ok) {
    if (!ok) damaged();
}

// A stream value whose type must be right: a wrong one is a failed assertion.
template <class F>
auto typed(F&& f) -> decltype(f()) {
    try {
        // The return type follows f, so callers can wrap both value-returning reads and blocks
        // that return a dummy 0.
        return f();
    } catch (const ValueError&) {
        throw ProgrammingError(damagedFileMessage());
    }
}

// Moves name stacks and cards that the table must have.
void checkMoveRefs(const AtomicMove& m, int nstacks, int ncards) {
    // Stack ids must index the loaded table; an id outside [0, nstacks) is a damaged file rather
    // than a later out-of-range access in HistoryModel.
    auto stackOk = [&](int id) { check(id >= 0 && id < nstacks); };
    std::visit(
        [&](const auto& mv) {
            using T = std::decay_t<decltype(mv)>;
            // Each requires-clause checks whichever stack fields the move type has, so a new move
            // type with these field names is checked without another branch.
            if constexpr (requires { mv.stack_id; }) stackOk(mv.stack_id);
            if constexpr (requires { mv.from_stack_id; }) stackOk(mv.from_stack_id);
            if constexpr (requires { mv.to_stack_id; }) stackOk(mv.to_stack_id);
            if constexpr (std::is_same_v<T, AShuffleStackMove>) {
                std::set<int> seen;
                // A shuffle's stored order must list distinct valid card ids; the set catches a
                // repeat, such as [3, 3].
                for (int id : mv.card_ids()) check(id >= 0 && id < ncards && seen.insert(id).second);
            }
        },
        m);
}

}  // namespace

std::string damagedFileMessage() {
    // The translated text names the package through its %s placeholder.
    return replaceAll(_("Invalid or damaged %s save file"), "%s", settings().PACKAGE);
}

std::string versionMessage(const std::string& version) {
    // Both named placeholders are replaced by plain text substitution, so the translation may put
    // them in any order.
    std::string m = _("Cannot load games saved with\n%(app)s version %(ver)s");
    m = replaceAll(m, "%(app)s", settings().PACKAGE);
    return replaceAll(m, "%(ver)s", version);
}

std::string rulesMessage(const std::string& version) {
    return replaceAll(_("Cannot load this game from version %s\nas the game rules have changed\nin the current "
                        "implementation."),
                      "%s", version);
}

Value toValue(const RandomState& state) {
    // The generator state is stored as its encoded kind, a list of arbitrary-size integers and a
    // list of 32-bit words.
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
        // Each word must fit an unsigned 32-bit value, 0 to 0xffffffff; anything else would be cut
        // down by the cast below.
        if (n < 0 || n > 0xffffffffLL) throw ValueError("generator word out of range");
        e.words.push_back(static_cast<std::uint32_t>(n));
    }
    try {
        return decodeRandomState(e);
    } catch (const std::exception& ex) {
        // Any failure of the decoder becomes a ValueError, so callers handle a bad state like any
        // other malformed value.
        throw ValueError(ex.what());
    }
}

Value toValue(const AtomicMove& move) {
    Value::Map f;
    std::visit(
        [&](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            // Field names here must match the keys that moveFromValue reads for the same kind; a
            // move written under another name reads back as a missing field.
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
                f = {{"state", toValue(m.state())}};
            } else if constexpr (std::is_same_v<T, ASaveStateMove>) {
                f = {{"state", m.state()}, {"flags", m.flags}};
            } else if constexpr (std::is_same_v<T, AShuffleStackMove>) {
                Value::List ids(m.card_ids().begin(), m.card_ids().end());
                f = {{"stack_id", m.stack_id}, {"card_ids", Value(std::move(ids))}, {"state", toValue(m.state())}};
            } else if constexpr (std::is_same_v<T, ASingleCardMove>) {
                f = {{"from_stack_id", m.from_stack_id}, {"to_stack_id", m.to_stack_id}, {"from_pos", m.from_pos},
                     {"frames", m.frames}, {"shadow", m.shadow}};
            }
        },
        move);
    // The record's class name is the move's kind name, which moveFromValue compares against its
    // fixed list of kinds.
    return record(kindName(move), std::move(f));
}

namespace {

// A generator state read from a history, shared with the one read before it
// when the two are the same, as the recorders share them.
SharedRandomState sharedStateFromValue(const Value& v, SharedRandomState& last) {
    RandomState state = randomStateFromValue(v);
    // Only the state read just before is compared, so states A, A, B, A make three objects: the
    // second A shares the first, and the last A does not.
    if (!last || *last != state) last = std::make_shared<const RandomState>(std::move(state));
    return last;
}

AtomicMove moveFromValue(const Value& v, SharedRandomState& last_state) {
    const auto& l = v.asList();
    if (l.size() != 2) throw ValueError("not an atomic move");
    const std::string& kind = l[0].asText();
    const Value::Map& f = l[1].asMap();
    // Every integer field is required; intField throws on a missing one, and the braced
    // initialisers read the fields left to right.
    auto i = [&](const char* k) { return intField(f, k); };
    if (kind == "AMoveMove") return AMoveMove{i("ncards"), i("from_stack_id"), i("to_stack_id"), i("frames"), i("shadow")};
    if (kind == "AFlipMove") return AFlipMove{i("stack_id")};
    if (kind == "ASingleFlipMove") return ASingleFlipMove{i("stack_id")};
    if (kind == "AFlipAndMoveMove") return AFlipAndMoveMove{i("from_stack_id"), i("to_stack_id"), i("frames")};
    if (kind == "AFlipAllMove") return AFlipAllMove{i("stack_id")};
    if (kind == "ATurnStackMove") return ATurnStackMove{i("from_stack_id"), i("to_stack_id")};
    if (kind == "AUpdateStackMove") return AUpdateStackMove{i("stack_id"), i("flags")};
    if (kind == "ANextRoundMove") return ANextRoundMove{i("stack_id")};
    // Generator states go through the shared last_state, so runs of equal states across one
    // history share one object.
    if (kind == "ASaveSeedMove") return ASaveSeedMove{sharedStateFromValue(anyField(f, "state"), last_state)};
    if (kind == "ASaveStateMove") return ASaveStateMove{anyField(f, "state"), i("flags")};
    if (kind == "AShuffleStackMove") {
        std::vector<int> ids;
        for (const Value& id : anyField(f, "card_ids").asList()) ids.push_back(id.asInt32());
        return AShuffleStackMove{i("stack_id"), std::move(ids), sharedStateFromValue(anyField(f, "state"), last_state)};
    }
    if (kind == "ASingleCardMove")
        return ASingleCardMove{i("from_stack_id"), i("to_stack_id"), i("from_pos"), i("frames"), i("shadow")};
    // An unknown kind is a ValueError, which the stream reader turns into a failed assertion
    // through typed or its own handler.
    throw ValueError("unknown atomic move " + kind);
}

Value entryToValue(MoveHistory::Entry entry) {
    Value::List l;
    l.reserve(entry.size());
    for (const AtomicMove& m : entry) l.push_back(toValue(m));
    return Value(std::move(l));
}

MoveEntry entryFromValue(const Value& v, SharedRandomState& last_state) {
    MoveEntry e;
    // Entries of one history are read with the same last_state, so sharing spans entry boundaries.
    e.reserve(v.asList().size());
    for (const Value& m : v.asList()) e.push_back(moveFromValue(m, last_state));
    return e;
}

}  // namespace

AtomicMove atomicMoveFromValue(const Value& v) {
    // A fresh, empty last_state: a single move read on its own shares its generator state with
    // nothing.
    SharedRandomState last;
    return moveFromValue(v, last);
}

namespace {

// Where the entries lie in the history record.
const ValuePath HISTORY_ENTRIES = {std::size_t{1}, std::string("history")};

Value movesRecord(const GameMoves& moves, Value::List history) {
    // The current entry, index and state are written whole; only the history list is passed in, so
    // the caller decides whether it is filled or streamed.
    return record("GameMoves", {{"current", entryToValue(moves.current)},
                                {"history", Value(std::move(history))},
                                {"index", moves.index},
                                {"state", moves.state}});
}

}  // namespace

Value toValue(const GameMoves& moves) {
    Value::List history;
    history.reserve(moves.history.size());
    // The whole history is built in memory here; dumpMoves below writes the same record without
    // holding all entries at once.
    for (const MoveHistory::Entry e : moves.history) history.push_back(entryToValue(e));
    return movesRecord(moves, std::move(history));
}

void dumpMoves(ObjectWriter& writer, const GameMoves& moves) {
    // The record goes out with an empty history, and the writer fills the list at HISTORY_ENTRIES
    // with history.size() entries, asking for each one by index as it writes.
    writer.dump(movesRecord(moves, {}), HISTORY_ENTRIES, moves.history.size(),
                [&](std::size_t i) { return entryToValue(moves.history[i]); });
}

void fromValue(const Value& v, GameMoves& moves) {
    const Value& f = recordFields(v, "GameMoves");
    SharedRandomState last_state;
    // Fields absent from the record leave moves as it was. The history is cleared only when
    // present, so an old value is never mixed with a read one.
    if (const Value* c = f.find("current")) moves.current = entryFromValue(*c, last_state);
    if (const Value* h = f.find("history")) {
        moves.history.clear();
        // In undump, this history is afterwards replaced by the entries streamed through
        // HISTORY_ENTRIES.
        for (const Value& e : h->asList()) moves.history.push_back(entryFromValue(e, last_state));
    }
    take(f, "index", moves.index);
    take(f, "state", moves.state);
}

Value toValue(const GameSaveInfo& info) {
    Value::List caps;
    // Stack capabilities are kept as a list of [stack id, changed capabilities] pairs in their
    // stored order.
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
            // Pairs are appended as read, in stored order; undump afterwards checks each stack id
            // against the stack count.
            info.stack_caps.emplace_back(pair[0].asInt32(), capsFromValue(pair[1]));
        }
    }
}

Value toValue(const GameGlobalSaveInfo& info) {
    Value::List marks;
    // Each bookmark is [number, base64 of its data, index]; the data is a byte string that may not
    // be valid UTF-8, hence the encoding.
    for (const auto& [n, b] : info.bookmarks) marks.push_back(Value::list({n, base64Encode(b.data), b.index}));
    return record("GameGlobalSaveInfo", {{"bookmarks", Value(std::move(marks))}, {"comment", info.comment}});
}

void fromValue(const Value& v, GameGlobalSaveInfo& info) {
    const Value& f = recordFields(v, "GameGlobalSaveInfo");
    if (const Value* marks = f.find("bookmarks")) {
        info.bookmarks.clear();
        for (const Value& m : marks->asList()) {
            const auto& t = m.asList();
            if (t.size() != 3) throw ValueError("bookmark entry");
            // Data that is not well-formed base64 throws a ValueError from base64Decode.
            info.bookmarks[t[0].asInt32()] = Bookmark{base64Decode(t[1].asText()), t[2].asInt32()};
        }
    }
    take(f, "comment", info.comment);
}

Value toValue(const GameGlobalStatsStruct& g) {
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
    // The shared integer counters come first; the three time values follow under their own keys,
    // read back with take's double handling.
    forEachStatsField([&](const char* name, int GameStatsStruct::*field) { m.emplace_back(name, s.*field); });
    m.emplace_back("update_time", s.update_time);
    m.emplace_back("elapsed_time", s.elapsed_time);
    m.emplace_back("pause_start_time", s.pause_start_time);
    return record("GameStatsStruct", std::move(m));
}

void fromValue(const Value& v, GameStatsStruct& s) {
    const Value& f = recordFields(v, "GameStatsStruct");
    // As with the other records, counters absent from the stream keep their current values.
    forEachStatsField([&](const char* name, int GameStatsStruct::*field) { take(f, name, s.*field); });
    take(f, "update_time", s.update_time);
    take(f, "elapsed_time", s.elapsed_time);
    take(f, "pause_start_time", s.pause_start_time);
}

namespace {

// Every value of the stream goes through here, so that malformed bytes and a
// stream that ends early give the player the one damaged-file message.
Value next(ObjectReader& r) {
    try {
        // Any ReadError from the reader, however it arose, is reported only as the damaged-file
        // message.
        return r.load();
    } catch (const ReadError&) {
        damaged();
    }
}

std::string nextText(ObjectReader& r) {
    const Value v = next(r);
    // Stream faults surface as ReadError through next, and a value of the wrong type as
    // ProgrammingError through typed.
    return typed([&] { return v.asText(); });
}

int nextInt(ObjectReader& r) {
    const Value v = next(r);
    return typed([&] { return v.asInt32(); });
}

// The game object that a stream of `game_id` loads into; a ReadError when
// this program has no such game or refuses the stream's rules.
std::shared_ptr<Game> gameForStream(const Game* caller, App* app, int game_id, const std::string& version,
                                    const std::vector<int>& version_tuple, int game_version) {
    // Protected games are refused with the rules message before any game object is made.
    if (GI::PROTECTED_GAMES().count(game_id)) throw ReadError(rulesMessage(version));
    std::shared_ptr<Game> g;
    // When the stream is for the caller's own game, its class makes the new object, so no
    // application is needed.
    if (caller && game_id == caller->id && caller->gameinfo.gameclass.create) {
        g = caller->gameinfo.gameclass.create(caller->gameinfo);
    } else if (!app) {
        damaged();
    } else {
        // An id unknown to the game database is refused before construction is tried.
        if (app->gdb && !app->gdb->get(game_id)) damaged();
        try {
            g = app->constructGame(game_id);
        } catch (const ProgrammingError&) {
            // Passed on unchanged, ahead of the runtime_error handler below, so a failed assertion
            // keeps its own type.
            throw;
        } catch (const std::runtime_error&) {
            // The application's answer for an id without a registered game.
            damaged();
        }
        // The constructed game must really be the one the stream names.
        if (!g || g->id != game_id) damaged();
    }
    // The game itself decides whether it accepts the program version and game version recorded in
    // the stream.
    if (!g->canLoadGame(version_tuple, game_version)) throw ReadError(rulesMessage(version));
    return g;
}

}  // namespace

namespace {

// The reader proper; `caller`, when there is one, lends a bookmark its records.
std::shared_ptr<Game> undump(Game* caller, ObjectReader& r, App* app) {
    // The stream is read in a fixed order: package name, version text, version numbers, stream
    // kind, game version, game id, deal number, generator state, stacks and cards, talon round,
    // finished flag, save records (except for bookmarks), move history, position hashes,
    // statistics (except for bookmarks), the game's own values, and the text "EOF". Every read
    // must consume exactly one stored value, or each later value is taken as the wrong field.
    if (caller) {
        caller->updateTime();
        if (!app) app = caller->app;
    }
    const auto& st = settings();
    {
        // Whatever else a file starts with, it is not one of ours.
        const Value edition = next(r);
        check(edition.isText() && edition.asText() == st.PACKAGE);
    }
    const std::string version = nextText(r);
    std::vector<int> version_tuple;
    {
        const Value tuple = next(r);
        typed([&] {
            for (const Value& v : tuple.asList()) version_tuple.push_back(v.asInt32());
            return 0;
        });
    }
    // Versions compare element by element: {0, 9} is refused, and so is {1}, being a prefix of {1,
    // 0}; {1, 0, 2} passes.
    if (version_tuple < std::vector<int>{1, 0}) throw ReadError(versionMessage(version));
    const int kind = nextInt(r);
    check(kind >= STREAM_SAVED_GAME && kind <= STREAM_BOOKMARK);
    // A bookmark stream carries no save records or statistics; those reads are skipped below.
    const bool records = kind != STREAM_BOOKMARK;
    const int game_version = nextInt(r);
    check(game_version > 0);
    const int game_id = nextInt(r);
    check(game_id > 0);
    std::shared_ptr<Game> g = gameForStream(caller, app, game_id, version, version_tuple, game_version);
    g->app = app;
    g->version = version;
    g->version_tuple = version_tuple;

    // The deal: its number rebuilds the generator; only an MS deal takes over
    // the stored running state, a Mersenne Twister deal starts afresh.
    {
        const Value number = next(r);
        // The deal number may exceed 64 bits, so it is read as an arbitrary-size integer.
        const mpz_class seed = typed([&] { return number.asBigInt(); });
        // A negative number would read as a custom board in two's complement.
        check(seed >= 0);
        std::unique_ptr<RandomBase> rnd;
        try {
            rnd = construct_random(random__int2str(seed));
        } catch (const std::exception&) {
            damaged();
        }
        check(rnd != nullptr);
        // The stored state is read whatever the generator type, so the stream stays aligned even
        // when the state is not used.
        const Value state = next(r);
        if (!dynamic_cast<const TavroRandom*>(rnd.get())) {
            try {
                // A state of another generator kind is dropped, and the generator keeps the state
                // made from its number.
                rnd->setstate(randomStateFromValue(state));
            } catch (const std::exception&) {
                // Not a state of this generator: it keeps the one of its number.
            }
        }
        g->random = std::move(rnd);
    }

    GameLoadInfo& li = g->loadinfo;
    li.stream_kind = kind;
    li.stacks.clear();
    li.ncards = 0;
    // The game's declared card count bounds both the card ids and the total of all stacks.
    const int ncards = g->gameinfo.ncards;
    const int nstacks = nextInt(r);
    // Every stack takes at least one value, so the data bounds the loop; the
    // cap only keeps a hostile count from reserving memory.
    check(nstacks >= 1 && nstacks <= MAX_STACKS);
    // Marks card ids already placed; the max guards the vector size against a negative count.
    std::vector<bool> seen(static_cast<size_t>(std::max(ncards, 0)), false);
    for (int i = 0; i < nstacks; ++i) {
        const int n = nextInt(r);
        check(n >= 0 && n <= MAX_STACK_CARDS);
        li.ncards += n;
        // The running total is checked after every stack, so stacks that together hold too many
        // cards fail early; for example, with 52 cards, stacks of 30 and 30 fail at the second.
        check(li.ncards <= ncards);
        std::vector<std::pair<int, bool>> pile;
        pile.reserve(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            const int card_id = nextInt(r);
            const int face = nextInt(r);
            // Each card lies on exactly one stack.
            check(card_id >= 0 && card_id < ncards && !seen[static_cast<size_t>(card_id)]);
            seen[static_cast<size_t>(card_id)] = true;
            // Any nonzero face value counts as face up.
            pile.emplace_back(card_id, face != 0);
        }
        li.stacks.push_back(std::move(pile));
    }
    // With no repeats and every id below ncards, equal totals mean each card appears exactly once.
    check(li.ncards == ncards);
    {
        const Value round = next(r);
        li.talon_round = typed([&] { return round.asInt32(); });
        const Value finished = next(r);
        // Both a boolean and an integer are accepted for the finished flag; for an integer, any
        // nonzero value means finished.
        g->finished = typed([&] { return finished.isBool() ? finished.asBool() : finished.asInt() != 0; });
    }

    if (records) {
        const Value info = next(r);
        const Value ginfo = next(r);
        // Both records are read before either is converted, so the stream position does not depend
        // on their content.
        typed([&] {
            fromValue(info, g->saveinfo);
            fromValue(ginfo, g->gsaveinfo);
            return 0;
        });
        for (const auto& [stack_id, caps] : g->saveinfo.stack_caps) {
            check(stack_id >= 0 && stack_id < nstacks);
            // A capability update may leave mod unset, but a set mod must be at least 1.
            check(!caps.mod || *caps.mod >= 1);
        }
    }
    {
        // The entries are taken one by one as they are read.
        MoveHistory entries;
        SharedRandomState last_state;
        Value history;
        try {
            // Each entry is converted as the reader reaches it, with one last_state across all
            // entries, so equal consecutive generator states share one object.
            history = r.load(HISTORY_ENTRIES,
                             [&](Value entry) { entries.push_back(entryFromValue(entry, last_state)); });
        } catch (const ReadError&) {
            damaged();
        } catch (const ValueError&) {
            // A value of the wrong type inside an entry is treated as the failed assertion that
            // typed produces elsewhere.
            throw ProgrammingError(damagedFileMessage());
        }
        const Value hashes = next(r);
        typed([&] {
            fromValue(history, g->moves);
            // The streamed entries replace whatever fromValue put in the history.
            g->moves.history = std::move(entries);
            g->snapshots.clear();
            // Each hash is stored as an arbitrary-size integer and kept as a 64-bit value.
            for (const Value& h : hashes.asList()) g->snapshots.push_back(mpzToUint64(h.asBigInt()));
            return 0;
        });
        const GameMoves& m = g->moves;
        // The index may equal the history size, meaning nothing is left to redo.
        check(m.index >= 0 && m.index <= static_cast<int>(m.history.size()));
        // Undo and redo of a restored game run in play.
        check(m.state == S_PLAY);
        for (const MoveHistory::Entry e : m.history)
            for (const AtomicMove& a : e) checkMoveRefs(a, nstacks, ncards);
        for (const AtomicMove& a : m.current) checkMoveRefs(a, nstacks, ncards);
    }
    if (records) {
        const Value gstats = next(r);
        const Value stats = next(r);
        typed([&] {
            fromValue(gstats, g->gstats);
            fromValue(stats, g->stats);
            return 0;
        });
    }
    try {
        typed([&] {
            // The game reads its own extra values here. A ReadError from inside gives the
            // damaged-file message; a wrong value type gives a failed assertion through typed.
            g->_loadGameHook(r);
            return 0;
        });
    } catch (const ReadError&) {
        damaged();
    }
    {
        // A load hook that reads fewer values than its save hook wrote ends here.
        const Value end = next(r);
        // A hook that reads more values than were written takes the "EOF" marker, and this read
        // then fails the same way.
        check(end.isText() && end.asText() == "EOF");
    }
    if (!records && caller) {
        // A bookmark goes on with the statistics and records of the game that reads it.
        g->stats = caller->stats;
        g->gstats = caller->gstats;
        g->saveinfo = caller->saveinfo;
        g->gsaveinfo = caller->gsaveinfo;
    }
    return g;
}

}  // namespace

// Unlike readSavedGameFile, this entry does not count the read as a load.
std::shared_ptr<Game> tavroUndumpGame(Game& caller, ObjectReader& r, App* app) { return undump(&caller, r, app); }

std::shared_ptr<Game> readSavedGameFile(Game* caller, const std::string& filename, App* app) {
    std::string bytes;
    try {
        bytes = readFileBytes(filename);
    } catch (const ReadError&) {
        // Larger than any saved game can be.
        damaged();
    }
    ObjectReader reader(std::move(bytes));
    std::shared_ptr<Game> g = undump(caller, reader, app);
    // Only reading from a file counts as a load in the global statistics.
    ++g->gstats.loaded;
    return g;
}

std::shared_ptr<Game> loadSavedGameFile(const std::string& filename, App& app) {
    return readSavedGameFile(nullptr, filename, &app);
}

namespace {

using Pile = std::vector<std::pair<int, bool>>;

// The cards of the table as ids and faces, on which a history is replayed
// before the real table is touched.
class HistoryModel {
public:
    // Starts from the loaded position as stored: its piles, its talon round and a copy of its
    // generator, so replaying never disturbs the loaded game or the table.
    HistoryModel(const Game& table, const Game& loaded)
        : table_(table), piles_(loaded.loadinfo.stacks), round_(loaded.loadinfo.talon_round),
          generator_(loaded.random ? loaded.random->copy() : nullptr) {}

    // Each move kind has its own apply overload below; the flag tells it which way to run.
    void redo(const AtomicMove& m) { std::visit([&](const auto& mv) { apply(mv, false); }, m); }
    void undo(const AtomicMove& m) { std::visit([&](const auto& mv) { apply(mv, true); }, m); }

private:
    // Unchecked indexing: every stack id in the history was checked by checkMoveRefs before a
    // model is built.
    Pile& pile(int id) { return piles_[static_cast<size_t>(id)]; }

    // Moves the top n cards in their order; for example, src [a, b, c] with n = 2 leaves [a] and
    // adds b, c to dst.
    void moveTop(Pile& src, Pile& dst, int n) {
        check(n > 0 && n <= static_cast<int>(src.size()));
        dst.insert(dst.end(), src.end() - n, src.end());
        src.resize(src.size() - static_cast<size_t>(n));
    }

    // Round and shuffle moves apply only to the table's talon.
    void isTalon(int id) { check(table_.s.talon && id == table_.s.talon->id); }

    void setState(const RandomState& state) {
        check(generator_ != nullptr);
        try {
            // A state the generator rejects means the history cannot have come from this deal.
            generator_->setstate(state);
        } catch (const std::exception&) {
            damaged();
        }
    }

    void apply(const AMoveMove& m, bool undo) {
        if (undo)
            moveTop(pile(m.to_stack_id), pile(m.from_stack_id), m.ncards);
        else
            moveTop(pile(m.from_stack_id), pile(m.to_stack_id), m.ncards);
    }
    // Flipping is its own inverse, so redo and undo of a plain flip do the same thing.
    void flipTop(int id) {
        Pile& p = pile(id);
        check(!p.empty());
        p.back().second = !p.back().second;
    }
    void apply(const AFlipMove& m, bool) { flipTop(m.stack_id); }
    void apply(const ASingleFlipMove& m, bool) { flipTop(m.stack_id); }
    // The card flipped is always the one that then moves, so flipping first toggles that same card
    // in either direction.
    void apply(const AFlipAndMoveMove& m, bool undo) {
        const int from = undo ? m.to_stack_id : m.from_stack_id;
        const int to = undo ? m.from_stack_id : m.to_stack_id;
        flipTop(from);
        moveTop(pile(from), pile(to), 1);
    }
    void apply(const AFlipAllMove& m, bool) {
        for (auto& c : pile(m.stack_id)) c.second = !c.second;
    }
    void apply(const ATurnStackMove& m, bool undo) {
        // Redo turns the face-up waste over onto the empty talon; undo turns it back.
        Pile& src = pile(undo ? m.to_stack_id : m.from_stack_id);
        Pile& dst = pile(undo ? m.from_stack_id : m.to_stack_id);
        // The source cards are taken from the top down, so waste [a, b, c] face up becomes talon
        // [c, b, a] face down; each card must have the face that this direction expects.
        check(m.from_stack_id != m.to_stack_id && !src.empty() && dst.empty());
        for (auto it = src.rbegin(); it != src.rend(); ++it) {
            check(it->second == !undo);
            dst.emplace_back(it->first, undo);
        }
        src.clear();
    }
    // Update and save-state moves change no card or round, so they are no-ops here.
    void apply(const AUpdateStackMove&, bool) {}
    void apply(const ANextRoundMove& m, bool undo) {
        isTalon(m.stack_id);
        const TalonStack& t = *table_.s.talon;
        if (undo) {
            check(round_ > 1);
            --round_;
        } else {
            // A negative max_rounds means the talon allows any number of rounds.
            check(round_ < t.max_rounds || t.max_rounds < 0);
            ++round_;
        }
    }
    // Undo and redo both load the stored state, matching the generator that the next move in
    // either direction sees.
    void apply(const ASaveSeedMove& m, bool) { setState(m.state()); }
    void apply(const ASaveStateMove&, bool) {}
    void apply(const AShuffleStackMove& m, bool undo) {
        isTalon(m.stack_id);
        Pile& p = pile(m.stack_id);
        if (undo) {
            // The stored order must be the very cards of the talon.
            check(m.card_ids().size() == p.size());
            std::map<int, bool> faces(p.begin(), p.end());
            Pile before;
            for (int id : m.card_ids()) {
                auto it = faces.find(id);
                check(it != faces.end());
                before.emplace_back(id, it->second);
                faces.erase(it);
            }
            p = std::move(before);
            setState(m.state());
        } else {
            // Redo loads the stored state first, so the shuffle repeats the one that was played;
            // it swaps from the top index down to 1, each card with one drawn from randint(0, n).
            setState(m.state());
            for (size_t n = p.empty() ? 0 : p.size() - 1; n > 0; --n) {
                const auto j = static_cast<size_t>(generator_->randint(0, static_cast<long>(n)));
                std::swap(p[n], p[j]);
            }
        }
    }
    void apply(const ASingleCardMove& m, bool undo) {
        Pile& src = pile(m.from_stack_id);
        Pile& dst = pile(m.to_stack_id);
        if (undo) {
            check(!dst.empty());
            const auto card = dst.back();
            dst.pop_back();
            // On undo the card may go back at any place up to the end of the source pile.
            check(m.from_pos >= 0 && m.from_pos <= static_cast<int>(src.size()));
            src.insert(src.begin() + m.from_pos, card);
        } else {
            // On redo from_pos must name an existing card; it is taken from that place, not from
            // the top.
            check(m.from_pos >= 0 && m.from_pos < static_cast<int>(src.size()));
            const auto card = src[static_cast<size_t>(m.from_pos)];
            src.erase(src.begin() + m.from_pos);
            dst.push_back(card);
        }
    }

    // The table being restored into; it supplies the talon and its round limit.
    const Game& table_;
    // One pile per stack, with each card as an id and a face-up flag.
    std::vector<Pile> piles_;
    // The talon round during replay.
    int round_;
    // A copy of the loaded generator; shuffle and seed moves set its state, so the loaded game's
    // own generator is left as it was.
    std::unique_ptr<RandomBase> generator_;
};

}  // namespace

void checkPositionFits(const Game& table, const Game& loaded) {
    const GameLoadInfo& li = loaded.loadinfo;
    // The loaded position must fill exactly the table's stacks and cards, not only the counts that
    // the stream declared.
    check(li.stacks.size() == table.allstacks.size());
    std::vector<bool> seen(table.cards.size(), false);
    size_t total = 0;
    for (const Pile& p : li.stacks) {
        for (const auto& [card_id, face_up] : p) {
            check(card_id >= 0 && static_cast<size_t>(card_id) < seen.size() && !seen[static_cast<size_t>(card_id)]);
            seen[static_cast<size_t>(card_id)] = true;
            ++total;
        }
    }
    check(total == table.cards.size());
    if (table.s.talon) {
        // More rounds than the talon has would deal beyond the game's rules.
        const int max_rounds = table.s.talon->max_rounds;
        check(li.talon_round >= 1 && (max_rounds < 0 || li.talon_round <= max_rounds));
    }
    // A bookmark has no records of its own and keeps the table's, so those are the capability
    // updates that must fit the table.
    const GameSaveInfo& info = li.stream_kind == STREAM_BOOKMARK ? table.saveinfo : loaded.saveinfo;
    for (const auto& [stack_id, caps] : info.stack_caps) {
        check(stack_id >= 0 && static_cast<size_t>(stack_id) < table.allstacks.size());
        check(!caps.mod || *caps.mod >= 1);
    }
    const GameMoves& m = loaded.moves;
    // These repeat the checks of undump, this time against the table's real stack and card counts.
    check(m.state == S_PLAY && m.index >= 0 && m.index <= static_cast<int>(m.history.size()));
    const int nstacks = static_cast<int>(table.allstacks.size());
    const int ncards = static_cast<int>(table.cards.size());
    for (const MoveHistory::Entry e : m.history)
        for (const AtomicMove& a : e) checkMoveRefs(a, nstacks, ncards);
    for (const AtomicMove& a : m.current) checkMoveRefs(a, nstacks, ncards);
    // Back from the position to the deal, then forward through every entry:
    // once along the redo tail, once along the open action that would replace
    // it. Undo and redo can then never fail half-way.
    for (const bool open_action : {false, true}) {
        // With no open action the second pass would repeat the first, so it is skipped.
        if (open_action && m.current.empty()) break;
        HistoryModel model(table, loaded);
        // For example, with index 2 and four entries, both passes undo the open action, then
        // entries 1 and 0; the first pass redoes entries 0 to 3, the second redoes entries 0 and 1
        // and then the open action.
        for (auto it = m.current.rbegin(); it != m.current.rend(); ++it) model.undo(*it);
        for (int i = m.index - 1; i >= 0; --i) {
            const MoveHistory::Entry e = m.history[static_cast<size_t>(i)];
            for (auto it = e.rbegin(); it != e.rend(); ++it) model.undo(*it);
        }
        const size_t end = open_action ? static_cast<size_t>(m.index) : m.history.size();
        for (size_t i = 0; i < end; ++i)
            for (const AtomicMove& a : m.history[i]) model.redo(a);
        if (open_action)
            for (const AtomicMove& a : m.current) model.redo(a);
    }
}

}  // namespace tavro
