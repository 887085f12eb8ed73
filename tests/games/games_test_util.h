// Helpers for tests of registered games on the headless front end: a game
// built from a database record, cards laid out by hand, and a position dump.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/card_placing.h"
#include "engine/acard.h"
#include "engine/game.h"
#include "engine/gamedb.h"
#include "engine/objfile.h"
#include "engine/talon.h"
#include "engine/tavrorandom.h"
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
    static CardList top(const Stack& s, size_t n) {
        return CardList(s.cards.end() - static_cast<std::ptrdiff_t>(n), s.cards.end());
    }
};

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

inline void expectRegistrations(void (*registerFamily)(GameManager&), const std::vector<Registration>& table) {
    GameManager gm;
    registerFamily(gm);
    ASSERT_EQ(gm.getAllGames().size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Registration& r = table[i];
        const GameInfo* gi = gm.getAllGames()[i];
        EXPECT_EQ(gi->id, r.id) << r.name;
        EXPECT_EQ(gi->name, r.name);
        EXPECT_EQ(gi->gameclass.name, r.cls) << r.name;
        using namespace GI;
        const int flags = GT_OPEN | GT_RELAXED | GT_ORIGINAL | GT_XORIGINAL | GT_STRIPPED;
        EXPECT_EQ(gi->si.game_type | (gi->si.game_flags & flags), r.type) << r.name;
        EXPECT_EQ(gi->decks, r.decks) << r.name;
        EXPECT_EQ(gi->redeals, r.redeals) << r.name;
        EXPECT_EQ(gi->skill_level, r.skill) << r.name;
        EXPECT_EQ(gi->altnames, r.altnames) << r.name;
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
    bool moves(int from, int to, std::size_t n) {
        const CardList pile = topOf(from, n);
        return row(from).canMoveCards(pile) && row(to).acceptsCards(&row(from), pile);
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

}  // namespace tavro::gamestest
