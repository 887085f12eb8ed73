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
