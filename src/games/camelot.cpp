// The Camelot family: Camelot, which fills a grid with court cards in their
// places and throws out number cards that make ten; and the two-deck games
// of its module: Sly Fox and Open Sly Fox, Princess Patience and
// Grandmamma's Patience.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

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

// ---------------------------------------------------------------------------
// Sly Fox and Open Sly Fox
// ---------------------------------------------------------------------------

class SlyFox;

// Once the player has started dealing talon cards onto the piles, pile cards
// go home again only after twenty such cards (or once the talon is out).
struct SlyFox_Foundation : SS_FoundationStack {
    using SS_FoundationStack::SS_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override;
};

// Counts the player's talon cards played onto the piles.
struct SlyFox_Talon : OpenClickTalonStack {
    using OpenClickTalonStack::OpenClickTalonStack;
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override;
};

// Takes the talon's cards, one at a time, without limit.
struct SlyFox_RowStack : ReserveStack {
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return ReserveStack::acceptsCards(from_stack, cs) && from_stack == game->s.talon;
    }
};

// Twenty piles, four foundations up from the Ace and four down from the
// King; the talon is also the waste.
class SlyFox : public Game {
public:
    explicit SlyFox(const GameInfo& gi) : Game(gi) { Hint_Class = hintKind<Numerica_Hint>(); }
    // -1 before the player's first talon card onto a pile, then the number
    // of such cards modulo 20.
    int num_dealled = -1;

    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 9 * XS, YM + 4 * YS);
        addTalon(l);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 5; ++j) {
                Stack& r = addRow(XM + 1.5 * XS + j * XS, YM + i * YS);
                r.CARD_YOFFSET = 0;
            }
        const int x = width - 2 * XS;
        for (int i = 0; i < 4; ++i) addFoundations(i, x, YM + i * YS, x + XS, YM + i * YS);
        l.defaultStackGroups();
    }
    // The first deck's Aces and Kings start the foundations, by suit.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair<bool, ShuffleKey>{c.deck == 0 && (c.rank == ACE || c.rank == KING), {c.suit, c.rank}};
        });
    }
    void startGame() override {
        num_dealled = -1;
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->fillStack();
        updateText();
    }
    // Before the first deal onto the piles, an emptied pile takes the talon's card at once.
    void fillStack(Stack& stack) override {
        if (num_dealled != -1 || !contains(s.rows, &stack) || !stack.cards.empty() || s.talon->cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        s.talon->moveMove(1, stack);
    }
    void updateText() override {
        if (preview > 1 || !texts.misc) return;
        texts.misc->config(std::to_string(std::max(num_dealled, 0)) + "/20");
    }
    Value getState() const override { return Value(Value::List{Value(num_dealled)}); }
    void setState(const Value& state) override { num_dealled = state.asList().at(0).asInt32(); }
    void _saveGameHook(ObjectWriter& writer) override { writer.dump(Value(num_dealled)); }
    void _loadGameHook(ObjectReader& reader) override {
        Value v = reader.load();
        if (!v.isInteger() || v.asInt() < -1 || v.asInt() >= 20) throw ReadError(damagedFileMessage());
        loadinfo.extra["num_dealled"] = std::move(v);
    }
    void _restoreGameHook(Game& loaded) override {
        const auto it = loaded.loadinfo.extra.find("num_dealled");
        if (it != loaded.loadinfo.extra.end()) num_dealled = it->second.asInt32();
        updateText();
    }

protected:
    void addTalon(Layout& l) {
        s.talon = &addStack<SlyFox_Talon>(l.XM, l.YM);
        s.waste = s.talon;
        l.createText(*s.talon, "ne");
        texts.misc = l.createGameText(l.getTextAttr(s.talon, "ss"));
    }
    Stack& addRow(double x, double y) {
        Stack& r = addStack<SlyFox_RowStack>(x, y, {.max_cards = UNLIMITED_CARDS});
        s.rows.push_back(&r);
        return r;
    }
    // The ascending and the descending foundation of a suit.
    void addFoundations(int suit, double ux, double uy, double dx, double dy) {
        s.foundations.push_back(&addStack<SlyFox_Foundation>(ux, uy, {.suit = suit}));
        s.foundations.push_back(&addStack<SlyFox_Foundation>(dx, dy, {.suit = suit, .base_rank = KING, .dir = -1}));
    }
};

bool SlyFox_Foundation::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    if (!SS_FoundationStack::acceptsCards(from_stack, cs)) return false;
    if (!contains(game->s.rows, from_stack)) return true;
    return game->s.talon->cards.empty() || static_cast<const SlyFox&>(*game).num_dealled <= 0;
}

void SlyFox_Talon::moveMove(int ncards, Stack& to_stack, int frames, int shadow) {
    auto& g = static_cast<SlyFox&>(*game);
    {
        const int old_state = g.enterState(S_FILL);
        g.saveStateMove(2 | 16);
        if (old_state == S_PLAY && contains(g.s.rows, &to_stack))
            g.num_dealled = (std::max(g.num_dealled, 0) + 1) % 20;
        g.saveStateMove(1 | 16);
        g.leaveState(old_state);
    }
    OpenClickTalonStack::moveMove(ncards, to_stack, frames, shadow);
}

// The piles in two lines of ten, fanned, under the foundations.
struct OpenSlyFox : SlyFox {
    using SlyFox::SlyFox;
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 10 * XS, YM + 3 * YS + 12 * l.YOFFSET + l.TEXT_HEIGHT);
        addTalon(l);
        for (int i = 0; i < 4; ++i) addFoundations(i, XM + (2 + i) * XS, YM, XM + (6 + i) * XS, YM);
        for (int line = 0; line < 2; ++line)
            for (int i = 0; i < 10; ++i)
                fanDown(addRow(XM + i * XS, YM + YS + l.TEXT_HEIGHT + line * (YS + 6 * l.YOFFSET)), l);
        l.defaultStackGroups();
    }
};

// ---------------------------------------------------------------------------
// Princess Patience
// ---------------------------------------------------------------------------

// Built down by suit; a place gives its card only when every place between
// it and the centre of its line is empty. An empty place takes the waste's card.
struct PrincessPatience_RowStack : SS_RowStack {
    using SS_RowStack::SS_RowStack;
    bool canMoveCards(const CardList& cs) const override {
        if (!SS_RowStack::canMoveCards(cs)) return false;
        const int n = id, start = n / 4 * 4;
        const auto empty = [&](int i) { return game->allstacks[static_cast<std::size_t>(i)]->cards.empty(); };
        if (n < 16) {
            for (int i = n + 1; i < start + 4; ++i)
                if (!empty(i)) return false;
        } else {
            for (int i = start; i < n; ++i)
                if (!empty(i)) return false;
        }
        return true;
    }
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return SS_RowStack::acceptsCards(from_stack, cs) && (!cards.empty() || from_stack == game->s.waste);
    }
};

// Two blocks of sixteen places on either side of eight foundations.
class PrincessPatience : public Game {
public:
    explicit PrincessPatience(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        RowStack_Class = stackKind<PrincessPatience_RowStack>({.max_move = 1});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 11 * XS, YM + 5 * YS);
        for (const int x0 : {XM, XM + 7 * XS})
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) {
                    Stack& r = RowStack_Class(x0 + j * XS, YM + i * YS, *this);
                    r.CARD_YOFFSET = 0;
                    s.rows.push_back(&r);
                }
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 2; ++k)
                s.foundations.push_back(&addStack<SS_FoundationStack>(XM + 4.5 * XS + k * XS, YM + i * YS, {.suit = i}));
        s.talon = &addStack<WasteTalonStack>(XM + 4.5 * XS, height - YS, {.max_rounds = max_rounds});
        l.createText(*s.talon, "sw");
        s.waste = &addStack<WasteStack>(XM + 5.5 * XS, height - YS);
        l.createText(*s.waste, "se");
        l.defaultStackGroups();
    }
    void startGame() override { _startAndDealRowAndCards(); }

protected:
    int max_rounds = 1;
};

// ---------------------------------------------------------------------------
// Grandmamma's Patience
// ---------------------------------------------------------------------------

// Two cards at most, taken from anywhere but another row.
struct GrandmammasPatience_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return BasicRowStack::acceptsCards(from_stack, cs) && !contains(game->s.rows, from_stack);
    }
};

// A row's card parked in a free cell when the card under it can then go
// home: the rows take cards back from the cells, so the engine's own
// parking, which refuses a move the source could take back, never parks here.
struct GrandmammasPatience_Hint : DefaultHint {
    using DefaultHint::DefaultHint;
    void step040(const StackList& rows, const StackList& reservestacks) override {
        for (Stack* r : rows) {
            if (r->cards.size() < 2 || !r->canMoveCards({r->cards.back()})) continue;
            const CardList under{r->cards[r->cards.size() - 2]};
            Stack& rest = ClonedStack(*r, under);
            const bool frees = std::any_of(game.s.foundations.begin(), game.s.foundations.end(),
                                           [&](const Stack* f) { return f->acceptsCards(&rest, under); });
            if (!frees) continue;
            for (Stack* t : reservestacks) {
                if (!t->acceptsCards(r, {r->cards.back()})) continue;
                addHint(10000 + K - r->cards.back()->rank, 1, *r, t);
                break;
            }
        }
    }
};

// The first card of the deal fixes the foundations: four down from its rank,
// four up from the next, all by suit and round the corner.
class GrandmammasPatience : public Game {
public:
    explicit GrandmammasPatience(const GameInfo& gi) : Game(gi) { Hint_Class = hintKind<GrandmammasPatience_Hint>(); }
    int base_rank = ANY_RANK;

    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int h0 = YS + 4 * l.YOFFSET;
        setSize(XM + 11 * XS, YM + 2 * YS + 2 * h0);
        s.talon = &addStack<OpenClickTalonStack>(XM, YM);
        l.createText(*s.talon, "ne");
        for (const int dir : {-1, 1}) {
            const int y = dir < 0 ? YM : height - YS;
            for (int i = 0; i < 4; ++i) {
                Stack& f = addStack<SS_FoundationStack>(
                    width - 4 * XS + i * XS, y, {.suit = i, .base_rank = ANY_RANK, .dir = dir, .mod = 13, .max_move = 0});
                if (i == 0) f.texts.misc = l.createGameText(l.getTextAttr(&f, "sw"));
                s.foundations.push_back(&f);
            }
        }
        for (int line = 0; line < 2; ++line)
            for (int i = 0; i < 11; ++i)
                s.rows.push_back(&addStack<GrandmammasPatience_RowStack>(XM + i * XS, YM + YS + line * h0,
                                                                        {.max_accept = 1, .max_cards = 2}));
        for (int i = 0; i < 4; ++i) s.reserves.push_back(&addStack<ReserveStack>(XM + i * XS, height - YS));
        l.defaultStackGroups();
        sg.dropstacks.push_back(s.talon);
    }
    void startGame() override {
        AbstractCard* c = s.talon->cards.back();
        base_rank = c->rank;
        flipMove(*s.talon);
        moveMove(1, *s.talon, *s.foundations.at(static_cast<std::size_t>(c->suit)), 0);
        setBaseRanks();
        startDealSample();
        s.talon->dealRow();
        s.talon->fillStack();
        updateText();
    }
    void fillStack(Stack& stack) override {
        if (!contains(s.rows, &stack) || !stack.cards.empty() || s.talon->cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        s.talon->moveMove(1, stack);
    }
    void updateText() override {
        if (preview > 1) return;
        const bool known = base_rank != ANY_RANK;
        const auto show = [&](Stack& f, int rank, const char* what) {
            if (f.texts.misc) f.texts.misc->config(known ? RANKS()[static_cast<std::size_t>(rank)] + _(what) : "");
        };
        show(*s.foundations.at(0), base_rank, n_(" Descending"));
        show(*s.foundations.at(4), (base_rank + 1) % 13, n_(" Ascending"));
    }
    void _saveGameHook(ObjectWriter& writer) override { writer.dump(Value(base_rank)); }
    void _loadGameHook(ObjectReader& reader) override {
        Value v = reader.load();
        if (!v.isInteger() || v.asInt() < ANY_RANK || v.asInt() > KING) throw ReadError(damagedFileMessage());
        loadinfo.extra["base_rank"] = std::move(v);
    }
    void _restoreGameHook(Game& loaded) override {
        const auto it = loaded.loadinfo.extra.find("base_rank");
        if (it == loaded.loadinfo.extra.end()) return;
        base_rank = it->second.asInt32();
        setBaseRanks();
        updateText();
    }

private:
    void setBaseRanks() {
        for (std::size_t i = 0; i < s.foundations.size(); ++i)
            s.foundations[i]->cap.base_rank =
                base_rank == ANY_RANK ? ANY_RANK : i < 4 ? base_rank : (base_rank + 1) % 13;
    }
};

}  // namespace

void registerCamelotGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<Camelot>({.id = 280, .name = n_("Camelot"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Kings in the Corners")},
            .dealt = {.talon = 52, .foundations = same(1, 0), .rows = same(16, 0)}}),
        game<SlyFox>({.id = 610, .name = n_("Sly Fox"), .game_type = GT_NUMERICA, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 76, .waste = 76, .foundations = same(8, 1), .rows = same(20, 1)}}),
        game<OpenSlyFox>({.id = 614, .name = n_("Open Sly Fox"), .game_type = GT_NUMERICA | GT_ORIGINAL, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 76, .waste = 76, .foundations = same(8, 1), .rows = same(20, 1)}}),
        game<PrincessPatience>({.id = 623, .name = n_("Princess Patience"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.talon = 71, .waste = 1, .foundations = same(8, 0), .rows = same(32, 1)}}),
        game<GrandmammasPatience>({.id = 622, .name = n_("Grandmamma's Patience"), .game_type = GT_NUMERICA,
            .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 81, .foundations = spread(8, 1), .rows = same(22, 1), .reserves = same(4, 0)}}),
    });
}

}  // namespace tavro
