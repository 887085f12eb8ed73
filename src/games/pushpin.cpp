// The Push Pin family: the whole deck in one line of 52 cells winding through
// the table; cards leave singly, in pairs or in runs by each game's rule, and
// the cards behind close up so that the line never has a gap. Push Pin and
// Royal Marriage, the Accordion games, Decade and Seven Up.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/acard.h"
#include "engine/host/canvas.h"
#include "engine/core/errors.h"
#include "engine/stacks/foundation.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/gamerecords.h"
#include "engine/io/gamestate.h"
#include "engine/hint/hint.h"
#include "engine/host/host.h"
#include "engine/view/layout.h"
#include "engine/core/mygettext.h"
#include "engine/io/objfile.h"
#include "engine/core/options.h"
#include "engine/hint/pairing.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/core/tavrorandom.h"
#include "engine/core/cards.h"
#include "engine/core/text.h"
#include "engine/io/imagefiles.h"
#include "engine/core/value.h"
#include "games/family.h"

namespace tavro {
namespace {

// Cell ids 0 to 51 are used directly as indexes: cell() reads allstacks by id and run() slices
// s.rows by id. The cells must therefore be the first stacks created, which createTable does
// before adding the talon and foundation.
constexpr int CELLS = 52;

class PushPin;
// Declared ahead so that PushPin_Foundation::acceptsCards, defined after PushPin, can reach the
// game's leavesAlone rule through a downcast. Every game class here derives from PushPin.
const PushPin& pushPin(const Game& g);

// A cell of the line: holds one card; a card dropped on it removes the two
// (or, in other games, the cards between them) when the game's rule allows.
struct PushPin_RowStack : PairDrop_StackMethods<ReserveStack> {
    using PairDrop_StackMethods::PairDrop_StackMethods;

    bool isCell(const Stack* s) const { return s && s->id >= 0 && s->id < CELLS; }
    // Ids outside the line give null, so callers may pass id - 1 or id + 1 at either end without a
    // bounds check.
    const Stack* cell(int id) const {
        return id < 0 || id >= CELLS ? nullptr : game->allstacks[static_cast<size_t>(id)];
    }
    // Whether both cells hold cards of one suit or one rank.
    bool _checkPair(int a, int b) const {
        const Stack* x = cell(a);
        const Stack* y = cell(b);
        // A missing or empty cell never matches. For cell 0 the left neighbour id -1 gives null,
        // so in Push Pin the first and last cards of the line cannot leave alone.
        if (!x || !y || x->cards.empty() || y->cards.empty()) return false;
        const AbstractCard& c = *x->cards.back();
        const AbstractCard& d = *y->cards.back();
        return c.suit == d.suit || c.rank == d.rank;
    }
    // A neighbour whose outer neighbours match leaves with it.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // Only a single card dragged from an adjacent cell onto a non-empty cell starts a pair
        // removal.
        if (cards.empty() || cs.size() != 1 || !isCell(from_stack) || std::abs(from_stack->id - id) != 1) return false;
        const int lo = std::min(id, from_stack->id);
        // For cells 4 and 5, lo is 4 and cells 3 and 6 are compared. A pair at either end of the
        // line lacks an outer cell and so never qualifies.
        return _checkPair(lo - 1, lo + 2);
    }
    // A card whose neighbours match leaves by a click.
    int clickHandler(const Event* event) override {
        if (!cards.empty() && _checkPair(id - 1, id + 1)) {
            if (!game->demo) game->playSample("autodrop", 20);
            // The card goes straight to the one foundation. This is the click form of the same
            // rule that PushPin_Foundation applies to a dragged card.
            playMoveMove(1, *game->s.foundations.front(), -1, -1, false);
            return 1;
        }
        return ReserveStack::clickHandler(event);
    }
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override {
        // pairsWith comes from PairDrop_StackMethods; anything it rejects is an ordinary move.
        if (!pairsWith(to_stack)) {
            PairDrop_StackMethods::moveMove(ncards, to_stack, frames, shadow);
            return;
        }
        // The removal and the closing up run in the fill state for this scope only. The two talon
        // updates, flagged 2|16 before and 1|16 after, bracket the whole removal.
        const StateScope fill(*game, S_FILL);
        game->updateStackMove(*game->s.talon, 2 | 16);
        _dropPairMove(to_stack, -1, shadow);
        game->updateStackMove(*game->s.talon, 1 | 16);
    }
    // The removal itself, in the fill state; the line closes up after it.
    virtual void _dropPairMove(Stack& other, int frames, int shadow) { removePair(*this, other, frames, shadow); }
    // A blank image, so an emptied cell still shows its place in the line.
    ImageRef getBottomImage() const override { return _getBlankBottomImage(); }
    std::string getHelp() const override { return _("Tableau. Remove cards by the game's rule."); }
};

// Takes from the player only a card that may leave the line on its own.
struct PushPin_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    // Defined after PushPin because it needs the game's leavesAlone.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override;
};

// Deals one card to the end of the line.
struct PushPin_Talon : DealRowTalonStack {
    using DealRowTalonStack::DealRowTalonStack;
    int dealCards(bool sound = false) override {
        const StackList& rows = game->s.rows;
        // The first empty cell is the end of the line, because filling keeps every card ahead of
        // every gap.
        const auto gap = std::find_if(rows.begin(), rows.end(), [](const Stack* r) { return r->cards.empty(); });
        return dealRowAvail({.rows = StackList{gap == rows.end() ? rows.front() : *gap}, .sound = sound});
    }
    ImageRef getBottomImage() const override { return nullptr; }
};

// A card whose two neighbours match goes; a pair goes when the cards on
// either side of it match.
struct PushPin_Hint : AbstractHint {
    using AbstractHint::AbstractHint;
    void computeHints() override {
        const StackList& rows = game.s.rows;
        // Any cell serves here: _checkPair looks cells up by id through the game, not through the
        // cell it is called on.
        const auto& cell = static_cast<const PushPin_RowStack&>(*rows.front());
        for (int i = 0; i + 2 < CELLS; ++i) {
            Stack& r = *rows[static_cast<size_t>(i) + 1];
            // An empty cell ends the line, so nothing past it can pair.
            if (rows[static_cast<size_t>(i) + 2]->cards.empty()) break;
            // If cells i and i + 2 match, the card between them may leave alone. For example, if
            // cells 0 and 2 match, card 1 is hinted to the foundation.
            if (cell._checkPair(i, i + 2)) addHint(5000, 1, r, game.s.foundations.front());
            if (i + 3 >= CELLS || rows[static_cast<size_t>(i) + 3]->cards.empty()) break;
            // If cells i and i + 3 match, the pair at i + 1 and i + 2 may go, hinted as a drag of
            // one card onto the other.
            if (cell._checkPair(i, i + 3)) addHint(5000, 1, r, rows[static_cast<size_t>(i) + 2]);
        }
    }
};

struct PushPinKnobs {
    bool comment = false;  // a line of text above the cells
    // The foundation count that wins. Push Pin's 50 leaves two cards on the line.
    int win_discards = 50;
};

class PushPin : public Game {
public:
    explicit PushPin(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<PushPin_Hint>();
        RowStack_Class = stackKind<PushPin_RowStack>();
    }
    void createGame() override { createTable(); }
    void startGame() override {
        startDealSample();
        // Without an app or options, the whole deck is dealt.
        const bool all = !app || !app->opt || app->opt->accordion_deal_all;
        const auto first = s.rows.begin();
        if (all) {
            // The first 47 cards are placed without animation (frames 0), and only the last five
            // are animated.
            s.talon->dealRow({.rows = StackList(first, first + 47), .frames = 0});
            s.talon->dealRow({.rows = StackList(first + 47, s.rows.end())});
        } else {
            // Otherwise only three cells are dealt; the talon then adds one card at a time to the
            // end of the line.
            s.talon->dealRow({.rows = StackList(first, first + 3)});
        }
    }
    bool isGameWon() const override {
        return static_cast<int>(s.foundations.front()->cards.size()) == knobs.win_discards;
    }
    // Empty: no automatic moves in any of these games.
    AutoStacks getAutoStacks() const override { return {}; }
    // Every card behind a gap moves up, in order.
    void fillStack(Stack&) override { fillEmptyStacks(); }
    void fillEmptyStacks() {
        if (!demo) startDealSample();
        {
            const StateScope fill(*this, S_FILL);
            // Each pass moves one card, and the loop ends once no card lies behind the first gap.
            while (_fillOne()) {
            }
        }
        if (!demo) stopSamples();
    }
    // Whether the card of the cell may leave the line on its own.
    virtual bool leavesAlone(const Stack& cell) const {
        // The cast holds because every RowStack_Class set in this file derives from
        // PushPin_RowStack.
        return static_cast<const PushPin_RowStack&>(cell)._checkPair(cell.id - 1, cell.id + 1);
    }

protected:
    PushPinKnobs knobs;

    void createTable() {
        Layout l(*this);
        // A padding of 5 margins leaves room for the text line above the cells.
        const int pad = knobs.comment ? 5 : 1;
        setSize(l.XM + 9 * l.XS, l.YM * pad + 6 * l.YS);
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 9; ++j) {
                const int n = j + 9 * i;
                // Slot 0, the top-left corner, is left for the talon.
                if (n == 0) continue;
                // Row 5 holds cells 45 to 52 in columns 8 down to 1, leaving its column 0 for the
                // foundation.
                if (n > CELLS) break;
                // Even rows run left to right and odd rows right to left. Cell 9, the first of row
                // 1, therefore sits in column 8, directly under cell 8.
                const int col = i % 2 == 0 ? j : 8 - j;
                s.rows.push_back(&RowStack_Class(l.XM + col * l.XS, l.YM * pad + i * l.YS, *this));
            }
        }
        s.talon = &addStack<PushPin_Talon>(l.XM, l.YM * pad);
        if (knobs.comment) texts.base_rank = l.createGameText({.x = l.XM, .y = l.YM, .anchor = ANCHOR_NW});
        // The foundation sits in the corner of the bottom row that the line leaves free.
        s.foundations.push_back(&addStack<PushPin_Foundation>(
            l.XM, height - l.YS,
            {.suit = ANY_SUIT, .base_rank = ANY_RANK, .dir = 0, .max_move = 0, .max_accept = 0, .max_cards = 52}));
        l.defaultStackGroups();
    }
    // Moves the first card behind the first gap into it; false when none.
    bool _fillOne() {
        // The first empty cell, which is where the line has a gap or ends.
        const auto gap = std::find_if(s.rows.begin(), s.rows.end(), [](const Stack* r) { return r->cards.empty(); });
        if (gap == s.rows.end()) return false;
        // The search for the next card starts at the gap, so it finds the nearest card behind it.
        // Without one, the line has no gap left to close.
        const auto next = std::find_if(gap, s.rows.end(), [](const Stack* r) { return !r->cards.empty(); });
        if (next == s.rows.end()) return false;
        // Example: if cells 4 and 5 were emptied, card 6 moves to 4. The next call finds gap 5 and
        // moves card 7 there, and so on, each card moving two places forward.
        moveMove(1, **next, **gap, 2, 0);
        return true;
    }
};

// Valid for every game registered here, since each class derives from PushPin.
const PushPin& pushPin(const Game& g) { return static_cast<const PushPin&>(g); }

bool PushPin_Foundation::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    // Only a single face-up card from a cell of the line is taken.
    if (!from_stack || from_stack->id < 0 || from_stack->id >= CELLS || cs.size() != 1 || !cs.front()->face_up)
        return false;
    // Refused once the foundation is at its max_cards capacity.
    if (static_cast<long>(cards.size()) + 1 > cap.max_cards) return false;
    // The game's own rule decides whether a lone card may leave.
    return pushPin(*game).leavesAlone(*from_stack);
}

// The Queen of hearts opens the line and the King of hearts closes it: the
// two that stay.
struct RoyalMarriage : PushPin {
    using PushPin::PushPin;
    // Both hearts are taken out before either is placed, so the other 50 cards keep their shuffled
    // order. The King goes to the front of the list and the Queen to its end.
    CardList _shuffleHook(CardList cards) override {
        const auto take = [&](int rank) {
            const auto at = std::find_if(cards.begin(), cards.end(),
                                         [&](const AbstractCard* c) { return c->suit == HEART && c->rank == rank; });
            // Each take shrinks the list by one; the two inserts bring it back to 52.
            AbstractCard* c = *at;
            cards.erase(at);
            return c;
        };
        AbstractCard* queen = take(QUEEN);
        AbstractCard* king = take(KING);
        cards.insert(cards.begin(), king);
        cards.push_back(queen);
        return cards;
    }
};

bool sameSuitOrRank(const AbstractCard& a, const AbstractCard& b) { return a.suit == b.suit || a.rank == b.rank; }

// A card matches the card of its suit or rank a set number of cells away.
struct Accordion_RowStack : PushPin_RowStack {
    using PushPin_RowStack::PushPin_RowStack;
    // The distances, in cells, at which a moving card may meet its partner.
    std::vector<int> allowed_jumps{1, 3};
    bool backward_only = false;  // the moving card lies after its partner

    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (cards.empty() || cs.size() != 1 || !isCell(from_stack)) return false;
        const int d = std::abs(from_stack->id - id);
        if (std::find(allowed_jumps.begin(), allowed_jumps.end(), d) == allowed_jumps.end()) return false;
        // With backward_only set, the target must lie before the moving card: a card in cell 7 may
        // land on cell 6 or cell 4, but never on cell 8 or cell 10.
        if (backward_only && id > from_stack->id) return false;
        // The target's top card is compared with the moving card.
        return sameSuitOrRank(*cards.back(), *cs.front());
    }
    // This bypasses PushPin's click removal of a lone card; no Accordion card leaves on its own.
    int clickHandler(const Event* event) override { return ReserveStack::clickHandler(event); }
};

// The moving card covers its partner, which leaves; no sound of its own.
struct Accordion2_RowStack : Accordion_RowStack {
    Accordion2_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : Accordion_RowStack(x, y, game, args) {
        backward_only = true;
    }
    void _dropPairMove(Stack& other, int frames, int shadow) override {
        // The partner's card goes to the foundation first, freeing its cell.
        game->moveMove(1, other, *game->s.foundations.front(), frames, shadow);
        // The moving card then takes the partner's place, leaving its own cell as the gap that is
        // closed up.
        game->moveMove(1, *this, other, frames, shadow);
        fillStack();
    }
};

struct RelaxedAccordion_RowStack : Accordion2_RowStack {
    RelaxedAccordion_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : Accordion2_RowStack(x, y, game, args) {
        // Moves are allowed in both directions, at distances 1 and 3.
        backward_only = false;
    }
};

struct TwoThreeSkidoo_RowStack : Accordion2_RowStack {
    TwoThreeSkidoo_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : Accordion2_RowStack(x, y, game, args) {
        // Distances 2 and 3, still backward only.
        allowed_jumps = {2, 3};
    }
};

// Matches at the two distances, the longer first.
struct Accordion_Hint : AbstractHint {
    using AbstractHint::AbstractHint;
    // The two distances are kept as fields so that a derived hint can change one of them.
    int VAL1 = 1;
    int VAL2 = 3;
    void computeHints() override {
        const StackList& rows = game.s.rows;
        for (size_t i = 0; i < rows.size(); ++i) {
            // A match at VAL2 scores 6000 against 5000 at VAL1, so the longer jump is hinted
            // first.
            for (const auto& [val, score] : {std::pair{VAL1, 5000}, std::pair{VAL2, 6000}}) {
                const size_t j = i + static_cast<size_t>(val);
                if (j >= rows.size()) continue;
                Stack& a = *rows[i];
                Stack& b = *rows[j];
                if (a.cards.empty() || b.cards.empty() || !sameSuitOrRank(*a.cards.back(), *b.cards.back())) continue;
                // Both directions are tried. The target's acceptsCards applies backward_only and
                // the allowed distances, so only legal moves become hints.
                if (b.acceptsCards(&a, {a.cards.back()})) addHint(score, 1, a, &b);
                if (a.acceptsCards(&b, {b.cards.back()})) addHint(score, 1, b, &a);
            }
        }
    }
};

struct TwoThreeSkidoo_Hint : Accordion_Hint {
    // Distances 2 and 3, matching TwoThreeSkidoo_RowStack.
    TwoThreeSkidoo_Hint(Game& game, int level) : Accordion_Hint(game, level) { VAL1 = 2; }
};

// Both cards of a match leave.
struct Accordion : PushPin {
    explicit Accordion(const GameInfo& gi) : PushPin(gi) {
        Hint_Class = hintKind<Accordion_Hint>();
        RowStack_Class = stackKind<Accordion_RowStack>();
        // In Bayan both cards of every match leave, so all 52 must reach the foundation.
        knobs.win_discards = 52;
    }
    // The foundation never takes a dragged lone card in the Accordion games.
    bool leavesAlone(const Stack&) const override { return false; }
};

struct Accordion2 : Accordion {
    explicit Accordion2(const GameInfo& gi) : Accordion(gi) {
        RowStack_Class = stackKind<Accordion2_RowStack>();
        // Each match removes one card, so the game is won when a single card remains.
        knobs.win_discards = 51;
    }
};

struct RelaxedAccordion : Accordion2 {
    explicit RelaxedAccordion(const GameInfo& gi) : Accordion2(gi) {
        RowStack_Class = stackKind<RelaxedAccordion_RowStack>();
    }
};

struct TwoThreeSkidoo : Accordion2 {
    explicit TwoThreeSkidoo(const GameInfo& gi) : Accordion2(gi) {
        RowStack_Class = stackKind<TwoThreeSkidoo_RowStack>();
        Hint_Class = hintKind<TwoThreeSkidoo_Hint>();
        // Two cards remain at the end.
        knobs.win_discards = 50;
    }
};

// The last card left must be the target drawn at the deal.
class AccordionsRevenge : public Accordion2 {
public:
    // The comment knob gives the table a text line that shows the target.
    explicit AccordionsRevenge(const GameInfo& gi) : Accordion2(gi) { knobs.comment = true; }
    // A value of -1 means no target has been drawn yet.
    int finalrank = -1;
    int finalsuit = -1;

    void createGame() override {
        // The target is cleared before the table is built.
        finalrank = finalsuit = -1;
        createTable();
    }
    void startGame() override {
        // The old target is cleared and the text emptied before the new deal.
        finalrank = finalsuit = -1;
        updateText();
        Accordion2::startGame();
        // Copies of the game's suits and ranks, for random->choice to draw from.
        const std::vector<int> suits = gameinfo.suits;
        const std::vector<int> ranks = gameinfo.ranks;
        const auto is = [](const Stack* s, int suit, int rank) {
            return !s->cards.empty() && s->cards.back()->suit == suit && s->cards.back()->rank == rank;
        };
        // Both values start at -1, so the loop draws at least once. It draws again while the
        // target is the top card of cell 0 or cell 1.
        while (finalrank < 0 || finalsuit < 0 || is(s.rows[0], finalsuit, finalrank) ||
               is(s.rows[1], finalsuit, finalrank)) {
            finalsuit = random->choice(suits);
            finalrank = random->choice(ranks);
        }
    }
    bool isGameWon() const override {
        const Stack& first = *s.rows.front();
        // Since the line closes up, the last card left lies in cell 0. The game is won only if
        // that card is the target.
        return s.foundations.front()->cards.size() == 51 && !first.cards.empty() &&
               first.cards.back()->rank == finalrank && first.cards.back()->suit == finalsuit;
    }
    void updateText() override {
        // Skipped in previews, or when the game has no text line.
        if (preview > 1 || !texts.base_rank) return;
        if (finalrank < 0 || finalsuit < 0) {
            texts.base_rank->config(std::string());
            return;
        }
        // The text is the rank name and the plural suit name, for example a rank name, " - ", then
        // a suit name.
        texts.base_rank->config(RANKS()[static_cast<size_t>(finalrank)] + " - " +
                                SUITS_PL()[static_cast<size_t>(finalsuit)]);
    }
    void _saveGameHook(ObjectWriter& writer) override {
        // The target is saved as a map with Rank and Suit keys.
        writer.dump(Value::map({{"Rank", Value(finalrank)}, {"Suit", Value(finalsuit)}}));
    }
    void _loadGameHook(ObjectReader& reader) override {
        Value v = reader.load();
        const auto field = [&](const char* key) -> int {
            // A damaged-file error is thrown if the value is not a map or lacks an integer under
            // the key.
            if (!v.isMap()) throw ReadError(damagedFileMessage());
            for (const auto& [k, x] : v.asMap())
                if (k == key && x.isInteger()) return static_cast<int>(x.asInt());
            throw ReadError(damagedFileMessage());
        };
        const int rank = field("Rank");
        const int suit = field("Suit");
        // The value -1 is accepted for a game saved before a target was drawn. Anything outside 13
        // ranks and 4 suits is refused.
        if (rank < -1 || rank > 12 || suit < -1 || suit > 3) throw ReadError(damagedFileMessage());
        // The target is parked in loadinfo until the restore hook copies it into the live game.
        loadinfo.extra["target"] = Value(Value::List{Value(rank), Value(suit)});
    }
    void _restoreGameHook(Game& loaded) override {
        const auto it = loaded.loadinfo.extra.find("target");
        // Without a stored target, the current one is kept.
        if (it == loaded.loadinfo.extra.end()) return;
        finalrank = static_cast<int>(it->second.asList().at(0).asInt());
        finalsuit = static_cast<int>(it->second.asList().at(1).asInt());
    }
};

// The cells from the lower of two ids to the higher, both included.
StackList run(const Game& g, int a, int b) {
    // Slices s.rows by id. Cells 5 and 2 give cells 2, 3, 4 and 5.
    return StackList(g.s.rows.begin() + std::min(a, b), g.s.rows.begin() + std::max(a, b) + 1);
}

// A run leaves when its value reaches the game's target.
struct Decade_RowStack : PushPin_RowStack {
    using PushPin_RowStack::PushPin_RowStack;
    // Pip value: an Ace counts 1, and Ten and the face cards count 10.
    virtual int value(const AbstractCard& c) const { return std::min(c.rank + 1, 10); }
    virtual bool total(const StackList& cells) const {
        int sum = 0;
        for (const Stack* s : cells) sum += value(*s->cards.back());
        // Example: a run of 7, King and 3 adds up to 7 + 10 + 3 = 20, so it leaves.
        return sum == 10 || sum == 20 || sum == 30;
    }
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // A card dropped on its own cell forms no run.
        if (cards.empty() || cs.size() != 1 || !isCell(from_stack) || from_stack == this) return false;
        const StackList cells = run(*game, id, from_stack->id);
        // Every cell of the run must hold a card.
        if (std::any_of(cells.begin(), cells.end(), [](const Stack* s) { return s->cards.empty(); })) return false;
        return total(cells);
    }
    // No card leaves by a click in Decade.
    int clickHandler(const Event* event) override { return ReserveStack::clickHandler(event); }
    void _dropPairMove(Stack& other, int frames, int shadow) override {
        // The sound is skipped in demo play.
        if (!game->demo) game->playSample("droppair", 200);
        // Every card of the run, the two ends included, goes to the foundation.
        for (Stack* s : run(*game, id, other.id)) game->moveMove(1, *s, *game->s.foundations.front(), frames, shadow);
        fillStack();
    }
};

// Runs of up to four cards adding up to a multiple of 7; a Seven leaves by
// a click.
struct SevenUp_RowStack : Decade_RowStack {
    using Decade_RowStack::Decade_RowStack;
    // Face cards keep rank + 1: Jack 11, Queen 12, King 13.
    int value(const AbstractCard& c) const override { return c.rank + 1; }
    bool total(const StackList& cells) const override {
        // A run longer than four cells never qualifies.
        if (cells.size() > 4) return false;
        int sum = 0;
        for (const Stack* s : cells) sum += value(*s->cards.back());
        // Example: a Queen and a 2 make 14, and an Ace, 2 and 4 make 7; both leave.
        return sum % 7 == 0;
    }
    int clickHandler(const Event* event) override {
        // Rank 6 has value 7: a face-up Seven leaves on a click.
        if (!cards.empty() && cards.back()->face_up && cards.back()->rank == 6) {
            game->playSample("autodrop", 20);
            playMoveMove(1, *game->s.foundations.front(), -1, -1, false);
            return 1;
        }
        return ReserveStack::clickHandler(event);
    }
};

// Every run from each start cell to each later card.
struct Decade_Hint : AbstractHint {
    using AbstractHint::AbstractHint;
    void computeHints() override {
        const StackList& rows = game.s.rows;
        for (size_t i = 0; i < rows.size(); ++i) {
            // The first empty cell ends the line.
            if (rows[i]->cards.empty()) break;
            hintAloneCard(*rows[i]);
            // Every later card is tried as a target, so runs of any length to that card are
            // hinted.
            for (size_t e = i + 1; e < rows.size() && !rows[e]->cards.empty(); ++e)
                if (rows[e]->acceptsCards(rows[i], {rows[i]->cards.back()})) addHint(5000, 1, *rows[i], rows[e]);
        }
    }
    // Does nothing in Decade, where no card leaves alone.
    virtual void hintAloneCard(Stack&) {}
};

struct SevenUp_Hint : Decade_Hint {
    using Decade_Hint::Decade_Hint;
    void hintAloneCard(Stack& cell) override {
        // A Seven is hinted straight to the foundation.
        if (cell.cards.back()->rank == 6) addHint(5000, 1, cell, game.s.foundations.front());
    }
};

struct Decade : PushPin {
    explicit Decade(const GameInfo& gi) : PushPin(gi) {
        Hint_Class = hintKind<Decade_Hint>();
        RowStack_Class = stackKind<Decade_RowStack>();
        // Every card can leave in a run, so all 52 must reach the foundation.
        knobs.win_discards = 52;
    }
    bool leavesAlone(const Stack&) const override { return false; }
};

struct SevenUp : Decade {
    explicit SevenUp(const GameInfo& gi) : Decade(gi) {
        Hint_Class = hintKind<SevenUp_Hint>();
        RowStack_Class = stackKind<SevenUp_RowStack>();
    }
    bool leavesAlone(const Stack& cell) const override {
        // Matches the click rule: only a Seven is taken by the foundation as a dragged single
        // card.
        return !cell.cards.empty() && cell.cards.back()->rank == 6;
    }
};

}  // namespace

void registerPushPinGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // The whole deck on the line (the option to deal it all is on by default).
    const DealtCounts line{.talon = 0, .foundations = 0, .rows = same(52, 1)};
    // Each entry binds a game class to its id, name, type, deck count and skill level.
    registerTable(gm, {
        game<PushPin>({.id = 287, .name = n_("Push Pin"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK, .altnames = {n_("Queens")}, .dealt = line}),
        game<RoyalMarriage>({.id = 288, .name = n_("Royal Marriage"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK, .altnames = {n_("Betrothal"), n_("Coquette")},
            .dealt = line}),
        game<Accordion>({.id = 656, .name = n_("Bayan"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_SKILL, .dealt = line}),
        game<Accordion2>({.id = 772, .name = n_("Accordion"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_SKILL,
            .altnames = {n_("Idle Year"), n_("Methuselah"), n_("Tower of Babel"), n_("One Away Three Away"),
                         n_("One-Handed")},
            .dealt = line}),
        game<RelaxedAccordion>({.id = 773, .name = n_("Relaxed Accordion"), .game_type = GT_1DECK_TYPE | GT_RELAXED,
            .decks = 1, .redeals = 0, .skill_level = SL_SKILL, .dealt = line}),
        game<TwoThreeSkidoo>({.id = 883, .name = n_("23 Skidoo"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_SKILL, .dealt = line}),
        game<AccordionsRevenge>({.id = 811, .name = n_("Accordion's Revenge"), .game_type = GT_1DECK_TYPE,
            .decks = 1, .redeals = 0, .skill_level = SL_SKILL, .dealt = line}),
        game<Decade>({.id = 816, .name = n_("Decade"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_SKILL, .altnames = {n_("Ten Twenty Thirty")}, .dealt = line}),
        game<SevenUp>({.id = 918, .name = n_("Seven Up"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_SKILL, .altnames = {n_("Seventh Wonder"), n_("The Magic Seven")}, .dealt = line}),
    });
}

}  // namespace tavro
