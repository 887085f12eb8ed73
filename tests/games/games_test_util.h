// Helpers for tests of registered games on the headless front end: a game
// built from a database record, cards laid out by hand, a position dump, and
// what every family's tests share: the registration table, the rules pages,
// the real orbex for a test's scope, a solution replayed to its end, and the
// demonstration's win rates.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../engine/card_placing.h"
#include "../support/paths.h"
#include "engine/core/acard.h"
#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/kwdefault.h"
#include "engine/core/settings.h"
#include "engine/core/tavrorandom.h"
#include "engine/core/text.h"
#include "engine/host/resampling.h"
#include "engine/io/objfile.h"
#include "engine/solver/solver.h"
#include "engine/stacks/talon.h"
#include "frontend/headless/headless_app.h"
#include "games/registry.h"

namespace tavro::gamestest {

// Every built-in game, registered once for the whole test program.
inline GameManager& builtinGames() {
    static GameManager gm;
    static const bool registered = (registerGames(gm), true);
    (void)registered;
    return gm;
}

// One registered game on its own headless application.
struct Played {
    HeadlessApp app;
    std::shared_ptr<Game> game;

    // The card set's sizes place the stacks as a real set of those sizes would.
    explicit Played(const GameInfo& gi, const HeadlessCardSet& cards = {}) : app(cards) {
        app.game_factory = [&gi](int id) -> std::shared_ptr<Game> {
            if (id != gi.id) return nullptr;
            return gi.gameclass.create(gi);
        };
        game = app.constructGame(gi.id);
        game->create(app);
    }
    explicit Played(int id, const HeadlessCardSet& cards = {}) : Played(*builtinGames().get(id), cards) {}

    void deal(const std::string& number) {
        game->newGame(std::shared_ptr<RandomBase>(construct_random(number)));
    }

    AbstractCard* card(int suit, int rank) const { return testing_cards::findCard(*game, {suit, rank}); }
    // The cards on top of the stack, taken from wherever they lie; nothing is recorded.
    void place(Stack& to, const std::vector<testing_cards::C>& cs) { testing_cards::placeCards(*game, to, cs); }
};

// A registered game dealt with a number, with short names for its stacks and
// a way to lay out a position by hand.
struct Dealt : Played {
    explicit Dealt(int id, const std::string& number = "123456") : Played(id) {
        app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
        deal(number);
    }
    Game& g() { return *game; }
    Stack& row(int i) { return *game->s.rows.at(static_cast<size_t>(i)); }
    Stack& reserve(int i = 0) { return *game->s.reserves.at(static_cast<size_t>(i)); }
    Stack& foundation(int i) { return *game->s.foundations.at(static_cast<size_t>(i)); }
    Stack& waste() { return *game->s.waste; }
    TalonStack& talon() { return *game->s.talon; }
    // What a canvas text shows; "<none>" without the text.
    std::string text(const std::unique_ptr<CanvasText>& t) { return t ? app.table.info(*t)->text : "<none>"; }
    // Every card back to the talon face down, so a test lays out only what it needs.
    void clear() {
        for (Stack* s : game->allstacks) {
            while (s != &talon() && !s->cards.empty()) {
                AbstractCard* c = s->removeCard();
                c->showBack();
                talon().addCard(c);
            }
        }
    }
    // Asking for more cards than the stack holds is a fault of the test: it
    // fails and gets the whole stack, never memory before the first card.
    static CardList top(const Stack& s, size_t n) {
        if (n > s.cards.size()) {
            ADD_FAILURE() << "asked for the top " << n << " cards of a stack of " << s.cards.size();
            n = s.cards.size();
        }
        return CardList(s.cards.end() - static_cast<std::ptrdiff_t>(n), s.cards.end());
    }
};

// The stack's top card taken off as a player's move would take it (no
// acceptance test), then the game's refill of the emptied place.
inline void takeTopCard(Game& g, Stack& from, Stack& to) {
    {
        const StateScope fill(g, S_FILL);
        g.moveMove(1, from, to);
    }
    from.fillStack();
}

// A family's table of games, row by row in registration order.
struct Registration {
    int id;
    const char* name;
    const char* cls;
    int type;  // with its flags
    int decks;
    int skill;
    std::vector<std::string> altnames;
    int redeals = 0;
};

// The flags a family's table names beside the type; the others (popular,
// for children ...) are the catalogue's own business.
inline constexpr int kTableFlags = GI::GT_OPEN | GI::GT_RELAXED | GI::GT_ORIGINAL | GI::GT_XORIGINAL | GI::GT_STRIPPED;

// The family registers the table's games in its order; `flags` are the flags
// compared beside the type, and a game's other names may come in any order.
inline void expectRegistrations(void (*registerFamily)(GameManager&), const std::vector<Registration>& table,
                                int flags = kTableFlags, bool altnames_in_any_order = false) {
    GameManager gm;
    registerFamily(gm);
    ASSERT_EQ(gm.getAllGames().size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Registration& r = table[i];
        const GameInfo* gi = gm.getAllGames()[i];
        EXPECT_EQ(gi->id, r.id) << r.name;
        EXPECT_EQ(gi->name, r.name);
        EXPECT_EQ(gi->gameclass.name, r.cls) << r.name;
        EXPECT_EQ(gi->si.game_type | (gi->si.game_flags & flags), r.type) << r.name;
        EXPECT_EQ(gi->decks, r.decks) << r.name;
        EXPECT_EQ(gi->redeals, r.redeals) << r.name;
        EXPECT_EQ(gi->skill_level, r.skill) << r.name;
        auto alt = gi->altnames, want = r.altnames;
        if (altnames_in_any_order) {
            std::sort(alt.begin(), alt.end());
            std::sort(want.begin(), want.end());
        }
        EXPECT_EQ(alt, want) << r.name;
    }
}

// A dealt game with every card back in the talon, ready for a position by hand.
struct Bare : Dealt {
    explicit Bare(int id) : Dealt(id) { clear(); }
    // Takes each card from the talon, so that a second copy of a card of
    // several decks leaves the first where it was placed.
    void place(Stack& to, const std::vector<testing_cards::C>& cs) {
        for (const testing_cards::C& c : cs) {
            auto& t = talon().cards;
            const auto at = std::find_if(t.begin(), t.end(),
                                         [&](const AbstractCard* k) { return k->suit == c.suit && k->rank == c.rank; });
            ASSERT_NE(at, t.end()) << "no card " << c.suit << "/" << c.rank << " left in the talon";
            AbstractCard* k = *at;
            talon().removeCard(k);
            c.up ? k->showFace() : k->showBack();
            to.addCard(k);
        }
    }
    // A descending run of one suit from `from` down to `to`.
    static std::vector<testing_cards::C> run(int suit, int from, int to) {
        std::vector<testing_cards::C> out;
        for (int r = from; r >= to; --r) out.push_back({suit, r});
        return out;
    }
    // Every row a card, so that the Spider deal is allowed.
    void fillRows(int from = 0) {
        for (std::size_t i = static_cast<std::size_t>(from); i < g().s.rows.size(); ++i)
            if (row(static_cast<int>(i)).cards.empty()) place(row(static_cast<int>(i)), {{DIAMOND, static_cast<int>(i % 13)}});
    }
    CardList topOf(int r, std::size_t n) { return top(row(r), n); }
    bool moves(Stack& from, Stack& to, std::size_t n) {
        const CardList pile = top(from, n);
        return from.canMoveCards(pile) && to.acceptsCards(&from, pile);
    }
    bool moves(int from, int to, std::size_t n) { return moves(row(from), row(to), n); }
    // Plays the stack's top cards as the player would.
    void play(Stack& from, Stack& to, int n = 1) {
        ASSERT_TRUE(moves(from, to, static_cast<std::size_t>(n)));
        from.playMoveMove(n, to);
    }
};

// Replaces the game's own last saved value (the one just before the end
// mark) in a saved-game file, as a damaged or hostile file would have it.
inline void replaceLastSavedValue(const std::string& file, const Value& value) {
    ObjectReader reader(readFileBytes(file));
    std::vector<Value> values;
    while (!reader.atEnd()) values.push_back(reader.load());
    ASSERT_GE(values.size(), 2u);
    values[values.size() - 2] = value;
    ObjectWriter writer;
    for (const Value& v : values) writer.dump(v);
    writeFileAtomically(file, writer.bytes());
}

// What makes up a position on the table, as text that a failed comparison
// shows readably: per stack its class, capabilities and cards (id, "+" face
// up), then the talon's round and the game's own state.
inline std::string tableDump(const Game& g) {
    std::ostringstream out;
    for (const Stack* s : g.allstacks) {
        out << s->id << ' ' << s->className();
        const Caps& c = s->cap;
        out << " [" << c.suit << ' ' << c.color << ' ' << c.rank << ' ' << c.base_suit << ' ' << c.base_color
            << ' ' << c.base_rank << ' ' << c.dir << ' ' << c.mod << ' ' << c.max_move << ' ' << c.max_accept
            << ' ' << c.max_cards << ' ' << c.min_move << ' ' << c.min_accept << ' ' << c.min_cards << "]:";
        for (const AbstractCard* card : s->cards) out << ' ' << card->id << (card->face_up ? "+" : "");
        out << '\n';
    }
    out << "round " << (g.s.talon ? g.s.talon->round : 0) << '\n';
    out << "state " << g.getState().repr() << '\n';
    return out.str();
}

// The orbex built beside the tests, for the scope of a test.
struct BuiltOrbex {
    std::string saved = settings().ORBX_COMMAND;
    BuiltOrbex() { settings().ORBX_COMMAND = tavro::testing_support::buildDir() + "/orbex"; }
    ~BuiltOrbex() { settings().ORBX_COMMAND = saved; }
};

inline std::unique_ptr<Base_Solver_Hint> adapterOf(Game& game) { return game.getSolverClass()(game, nullptr); }

// What the game's orbex command line says after the iteration limit: the
// decks, stacks and free cells, then the game's own keys.
inline std::vector<std::string> orbexGameArguments(int id) {
    Played p(id);
    const auto adapter = adapterOf(*p.game);
    const auto* orbex = dynamic_cast<const Orbex_Hint*>(adapter.get());
    if (!orbex) {
        ADD_FAILURE() << p.game->gameinfo.name << " has no orbex adapter";
        return {};
    }
    const auto args = orbex->solverArguments({4, 19, 0});
    const auto at = std::find(args.begin(), args.end(), "--max-iters");
    if (at == args.end() || args.end() - at < 2) {
        ADD_FAILURE() << p.game->gameinfo.name << ": no iteration limit on the command line";
        return {};
    }
    return std::vector<std::string>(at + 2, args.end());
}

// Plays the solution the game's solver holds as the demonstration does, one
// move per hint, until the game is won, the demo stops or `steps` ran out.
inline void playSolution(Game& game, int steps = 5000) {
    GameDemo demo{.level = 3, .sleep = 0};
    for (int step = 0; step < steps && !game.isGameWon(); ++step) {
        const int done = game.playOneDemoMove(demo);
        game.finishMove();
        game.hints.list.reset();
        if (done) break;
    }
}

struct Replayed {
    std::string solver_state;
    bool won = false;
};

// Solves the deal with the game's solver settings and plays the solution as
// the demonstration does, one move per hint.
inline Replayed solveAndReplay(int id, const std::string& deal, long max_iters = 200000) {
    Played p(id);
    p.deal(deal);
    std::shared_ptr<Base_Solver_Hint> adapter = adapterOf(*p.game);
    adapter->config({.max_iters = max_iters});
    adapter->computeHints();
    p.game->solver = adapter;
    playSolution(*p.game);
    return {adapter->solver_state, p.game->isGameWon()};
}

// Each (game, deal) solved with the real orbex and replayed to a won game.
inline void expectSolvedAndWon(std::initializer_list<std::pair<int, const char*>> cases, long max_iters = 500000) {
    BuiltOrbex built;
    for (const auto& [id, deal] : cases) {
        const Replayed r = solveAndReplay(id, deal, max_iters);
        EXPECT_EQ(r.solver_state, "solved") << id << " " << deal;
        EXPECT_TRUE(r.won) << id << " " << deal;
    }
}

inline bool hasRulesPage(const GameInfo& gi) {
    return std::filesystem::is_regular_file(tavro::testing_support::sourceDir() + "/data/html/rules/" +
                                            latin1_normalize(gi.en_name) + ".html");
}

using RegisterFamily = void (*)(GameManager&);

// The games the family functions register, in registration order.
inline std::vector<int> familyIds(std::initializer_list<RegisterFamily> families) {
    GameManager gm;
    for (RegisterFamily r : families) r(gm);
    std::vector<int> ids;
    for (const GameInfo* gi : gm.getAllGames()) ids.push_back(gi->id);
    return ids;
}

// Each game's rules page, under the name the help looks for, is in the sources.
inline void expectRulesPages(std::initializer_list<RegisterFamily> families) {
    GameManager gm;
    for (RegisterFamily r : families) r(gm);
    const std::filesystem::path dir = std::filesystem::path(tavro::testing_support::sourceDir()) / "data" / "html" / "rules";
    for (const GameInfo* gi : gm.getAllGames()) {
        const std::string page = gi->rules_filename.value_or(latin1_normalize(gi->en_name) + ".html");
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / page)) << gi->name << ": " << page;
    }
}

// The ids in the environment variable when it is set ("8 960 ..."), else the defaults.
inline std::vector<int> demoIds(const char* env, std::vector<int> defaults) {
    const char* only = env ? std::getenv(env) : nullptr;
    if (!only) return defaults;
    std::vector<int> ids;
    std::istringstream in(only);
    for (int id; in >> id;) ids.push_back(id);
    return ids;
}

// The demonstration plays 50 deals of each game (numbered from `first`); the
// wins, and the cards left off the foundations on average, are printed for a
// family's closing note. `each` sees every game after its deal was played.
inline void printDemoWinRates(const std::vector<int>& ids, int first = 1,
                              const std::function<void(Played&, int deal)>& each = {}) {
    for (const int id : ids) {
        int won = 0;
        std::size_t left = 0;
        for (int deal = first; deal < first + 50; ++deal) {
            Played p(id);
            p.app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
            p.deal(std::to_string(deal));
            p.game->startDemo(0);
            p.app.loop.runPending();
            won += p.game->isGameWon();
            left += p.game->cards.size();
            for (const Stack* f : p.game->s.foundations) left -= f->cards.size();
            if (each) each(p, deal);
        }
        std::printf("%6d %-30s %2d / 50, %.1f cards left on average\n", id, builtinGames().get(id)->name.c_str(), won,
                    static_cast<double>(left) / 50);
        std::fflush(stdout);
    }
}

// The same for the games of a string of ids; TAVRO_DEMO_IDS="8 960 ..." picks other games.
inline void printDemoWinRates(const char* default_ids) {
    std::vector<int> ids;
    std::istringstream in(default_ids);
    for (int id; in >> id;) ids.push_back(id);
    printDemoWinRates(demoIds("TAVRO_DEMO_IDS", ids), 1001);
}

// A dealt game whose sounds are all switched on and counted.
struct SoundTable : Dealt {
    explicit SoundTable(int id, const std::string& number = "123456") : Dealt(id, number) {
        for (auto& [name, on] : app.options.sound_samples) on = true;
        app.sound.played.clear();
    }
    int sounds(const std::string& name) const {
        int n = 0;
        for (const auto& p : app.sound.played) n += p.name == name;
        return n;
    }
    bool accepts(Stack& to, Stack& from) { return to.acceptsCards(&from, {from.cards.back()}); }
    std::size_t home() { return foundation(0).cards.size(); }
};

}  // namespace tavro::gamestest
