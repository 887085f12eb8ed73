// The Camelot family: Camelot, which fills a grid with court cards in their
// places and throws out number cards that make ten; and the two-deck games
// of its module: Sly Fox and Open Sly Fox, Princess Patience and
// Grandmamma's Patience.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/value.h"
#include "engine/hint/hint.h"
#include "engine/host/canvas.h"
#include "engine/io/gamestate.h"
#include "engine/io/objfile.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"
#include "games/numerica.h"

namespace tavro {
namespace {

// Reads a saved flag back, or refuses the file as damaged.
Value loadFlag(ObjectReader& reader) {
    Value v = reader.load();
    if (!v.isBool()) throw ReadError(damagedFileMessage());
    return v;
}

// ---------------------------------------------------------------------------
// Camelot
// ---------------------------------------------------------------------------

class Camelot;

// Which court card a place of the grid is kept for: Kings in the corners,
// Queens in the middle of the top and bottom lines, Jacks in the middle of
// the side columns; none in the centre.
int courtOfPlace(int place) {
    switch (place) {
        case 0: case 3: case 12: case 15: return KING;
        case 1: case 2: case 13: case 14: return QUEEN;
        case 4: case 7: case 8: case 11: return JACK;
        default: return -1;
    }
}

bool isCourt(const AbstractCard& c) { return c.rank >= JACK; }

// A place of the grid: the talon's card when empty, court cards only on
// their own places; a number card that makes ten with its card takes both
// to the discard pile.
struct Camelot_RowStack : ReserveStack {
    using ReserveStack::ReserveStack;
    const Camelot& camelot() const;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (cs.size() != 1 || !cs.front()->face_up) return false;
        const AbstractCard& c = *cs.front();
        if (from_stack == game->s.talon) {
            if (!cards.empty()) return false;
            return isCourt(c) ? courtOfPlace(id) == c.rank : true;
        }
        return !cards.empty() && c.rank + cards.back()->rank == 8;
    }
    bool canMoveCards(const CardList& cs) const override;
    int clickHandler(const Event* event) override;
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override {
        if (contains(game->s.rows, &to_stack))
            _dropPairMove(ncards, to_stack, frames, shadow);
        else
            ReserveStack::moveMove(ncards, to_stack, frames, shadow);
    }
    void _dropPairMove(int n, Stack& other_stack, int frames = -1, int shadow = -1) {
        Game& g = *game;
        Stack& discard = *g.s.foundations.front();
        const StateScope fill(g, S_FILL);
        g.updateStackMove(*g.s.talon, 2 | 16);
        if (!g.demo) g.playSample("droppair", 200);
        g.moveMove(n, *this, discard, frames, shadow);
        g.moveMove(n, other_stack, discard, frames, shadow);
        fillStack();
        other_stack.fillStack();
        g.updateStackMove(*g.s.talon, 1 | 16);
    }
};

// The discard pile: it takes the places' number cards, never the talon's.
struct Camelot_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList&) const override {
        return contains(game->s.rows, from_stack);
    }
};

// After every card it gives, the talon decides the phase: discarding once
// the grid is full or the talon is out.
struct Camelot_Talon : OpenTalonStack {
    using OpenTalonStack::OpenTalonStack;
    void fillStack() override;
};

// In the discarding phase the tens and the pairs, in place order; else the
// places that take the talon's card; when nothing else is left, a number
// card thrown out alone.
struct Camelot_Hint : AbstractHint {
    using AbstractHint::AbstractHint;
    void computeHints() override;
};

class Camelot : public Game {
public:
    explicit Camelot(const GameInfo& gi) : Game(gi) { Hint_Class = hintKind<Camelot_Hint>(); }
    bool is_fill = false;  // the discarding phase

    void createGame() override {
        is_fill = false;
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 7 * XS, YM + 4 * YS);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                Stack& r = addStack<Camelot_RowStack>(XM + XS + j * XS, YM + i * YS, {.max_move = 0});
                r.texts.misc = l.createGameText({r.x + l.CW / 2, r.y + l.CH / 2, ANCHOR_CENTER});
                const int court = courtOfPlace(r.id);
                if (r.texts.misc)
                    r.texts.misc->config(court == KING ? "K" : court == QUEEN ? "Q" : court == JACK ? "J" : "");
                s.rows.push_back(&r);
            }
        s.talon = &addStack<Camelot_Talon>(XM, YM);
        l.createText(*s.talon, "s");
        Stack& discard = addStack<Camelot_Foundation>(
            XM + 6 * XS, YM,
            {.suit = ANY_SUIT, .base_rank = ANY_RANK, .dir = 0, .max_move = 0, .max_accept = 0, .max_cards = 52});
        l.createText(discard, "s");
        s.foundations.push_back(&discard);
        l.defaultStackGroups();
        // The talon's card is played like a place's, by the player and by automatic tests.
        sg.dropstacks.push_back(s.talon);
    }
    void startGame() override {
        is_fill = false;
        s.talon->fillStack();
    }
    bool isRowsFill() const {
        return s.talon->cards.empty() ||
               std::all_of(s.rows.begin(), s.rows.end(), [](const Stack* r) { return !r->cards.empty(); });
    }
    bool isGameWon() const override {
        if (!s.talon->cards.empty()) return false;
        return std::all_of(s.rows.begin(), s.rows.end(),
                           [](const Stack* r) { return courtOfPlace(r->id) >= 0 || r->cards.empty(); });
    }
    AutoStacks getAutoStacks() const override { return {}; }
    Value getState() const override { return Value(Value::List{Value(is_fill)}); }
    void setState(const Value& state) override { is_fill = state.asList().at(0).asBool(); }
    void _saveGameHook(ObjectWriter& writer) override { writer.dump(Value(is_fill)); }
    void _loadGameHook(ObjectReader& reader) override { loadinfo.extra["is_fill"] = loadFlag(reader); }
    void _restoreGameHook(Game& loaded) override {
        const auto it = loaded.loadinfo.extra.find("is_fill");
        if (it != loaded.loadinfo.extra.end()) is_fill = it->second.asBool();
    }
};

const Camelot& Camelot_RowStack::camelot() const { return static_cast<const Camelot&>(*game); }

bool Camelot_RowStack::canMoveCards(const CardList& cs) const {
    return camelot().is_fill && cs.size() == 1 && cs.front()->face_up && !isCourt(*cs.front());
}

int Camelot_RowStack::clickHandler(const Event*) {
    Game& g = *game;
    if (camelot().is_fill && !cards.empty() && cards.back()->rank == 9) {
        g.playSample("autodrop", 20);
        playMoveMove(1, *g.s.foundations.front(), -1, -1, false);
        return 1;
    }
    Stack& talon = *g.s.talon;
    if (cards.empty() && !talon.cards.empty() && acceptsCards(&talon, {talon.cards.back()})) {
        talon.playMoveMove(1, *this);
        return 1;
    }
    return 0;
}

void Camelot_Talon::fillStack() {
    auto& g = static_cast<Camelot&>(*game);
    {
        const StateScope fill(g, S_FILL);
        g.saveStateMove(2 | 16);
        g.is_fill = g.isRowsFill();
        g.saveStateMove(1 | 16);
    }
    OpenTalonStack::fillStack();
}

void Camelot_Hint::computeHints() {
    const auto& g = static_cast<const Camelot&>(game);
    const StackList& places = g.s.rows;
    if (g.is_fill) {
        for (std::size_t i = 0; i < places.size(); ++i) {
            Stack& r = *places[i];
            if (r.cards.empty()) continue;
            const CardList pile{r.cards.back()};
            if (pile.front()->rank == 9) {
                addHint(5000, 1, r, g.s.foundations.front());
                continue;
            }
            if (!r.canMoveCards(pile)) continue;
            for (std::size_t j = i + 1; j < places.size(); ++j)
                if (places[j]->acceptsCards(&r, pile)) addHint(5000, 1, r, places[j]);
        }
        if (!hints.empty()) return;
    }
    Stack& talon = *g.s.talon;
    if (!talon.cards.empty()) {
        const CardList top{talon.cards.back()};
        // A number card on a court card's place blocks it: the centre first.
        for (Stack* r : places)
            if (r->acceptsCards(&talon, top)) addHint(courtOfPlace(r->id) < 0 ? 5001 : 5000, 1, talon, r);
    }
    if (!hints.empty() || !g.is_fill) return;
    // Nothing pairs and the talon's card has no place: a number card thrown
    // out alone, first one that holds a place the talon's court card needs.
    const int court = talon.cards.empty() ? -1 : talon.cards.back()->rank;
    for (const bool needed : {true, false})
        for (Stack* r : places) {
            if (r->cards.empty() || !r->canMoveCards({r->cards.back()})) continue;
            if (needed && courtOfPlace(r->id) != court) continue;
            addHint(1000, 1, *r, g.s.foundations.front());
            return;
        }
}

}  // namespace

void registerCamelotGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<Camelot>({.id = 280, .name = n_("Camelot"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Kings in the Corners")},
            .dealt = {.talon = 52, .foundations = same(1, 0), .rows = same(16, 0)}}),
    });
}

}  // namespace tavro
