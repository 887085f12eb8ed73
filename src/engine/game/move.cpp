// Redo and undo of the atomic moves, their comparisons and their text forms.
#include "engine/core/move.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <utility>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/stacks/stack.h"
#include "engine/stacks/talon.h"

namespace tavro {

namespace {

// Builds one visitor out of several lambdas so that std::visit can dispatch on the move's
// alternative; cmpForRedo and str rely on it.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// Stack ids in a move are indexes into allstacks; an id outside that range fails the assertion
// instead of reading past the vector.
Stack& stackOf(Game& g, int id) {
    TAVRO_ASSERT_MSG(id >= 0 && id < static_cast<int>(g.allstacks.size()),
                     "move names stack " + std::to_string(id) + " that the game lacks");
    return *g.allstacks[static_cast<size_t>(id)];
}

// Toggles the card's face, so applying it twice leaves the card as it was. This is why flip moves
// can use the same code to undo and redo.
void turnOver(AbstractCard* card) {
    if (card->face_up)
        card->showBack();
    else
        card->showFace();
}

// True while the history is being replayed in either direction rather than played.
bool replaying(const Game& g) { return g.moves.state == S_UNDO || g.moves.state == S_REDO; }

// Moves the top ncards of src onto dst in their current order. For example, with src holding A, B,
// C and ncards 2, B and C are copied out first and then added to dst as B, C.
void moveCards(Game& g, Stack& src, Stack& dst, int ncards, int frames, int shadow) {
    TAVRO_ASSERT(ncards > 0 && ncards <= static_cast<int>(src.cards.size()));
    const CardList cards(src.cards.end() - ncards, src.cards.end());
    // The rule check runs only in play; an undo moves the cards back against the rules of dst, so
    // it must not be checked.
    if (g.moves.state == S_PLAY)
        TAVRO_ASSERT_MSG(dst.acceptsCards(&src, cards), dst.str() + " refuses the cards of " + src.str());
    // A frames value of -2 means animate only while replaying: it becomes -1 under undo or redo,
    // and 0 (no animation) in play.
    if (frames == -2) frames = replaying(g) ? -1 : 0;
    if (frames != 0) {
        src.unshadeStack();
        // The target position is taken before any card is added to dst, so the animation ends
        // where the first moved card will lie.
        const auto [x, y] = dst.getPositionForNextCard();
        g.animatedMoveTo(src, dst, cards, x, y, frames, shadow);
    }
    // The animation runs before this point, while the cards are still on src; the model changes
    // only afterwards.
    for (int i = 0; i < ncards; ++i) src.removeCard();
    for (AbstractCard* c : cards) dst.addCard(c);
    src.updatePositions();
    dst.updatePositions();
}

// Moves the top card of src to dst and turns it over. An undo calls this with the two stacks
// swapped, which turns the card back.
void flipAndMove(Game& g, Stack& src, Stack& dst, int frames) {
    TAVRO_ASSERT(!src.cards.empty());
    AbstractCard* card = src.cards.back();
    if (g.moves.state == S_PLAY)
        TAVRO_ASSERT_MSG(dst.acceptsCards(&src, {card}), dst.str() + " refuses the card of " + src.str());
    // Tries a combined flip-and-move animation first. Zero frames skips it and leaves shown false.
    const bool shown = frames != 0 && g.animatedFlipAndMove(src, dst, frames);
    turnOver(card);
    // Falls back to a plain move animation when frames asks for one but the combined animation did
    // not run.
    if (frames != 0 && !shown) {
        const auto [x, y] = dst.getPositionForNextCard();
        g.animatedMoveTo(src, dst, {card}, x, y, frames, 0);
    }
    src.removeCard(nullptr, true, false);
    dst.addCard(card, true, false);
    src.updateText();
    dst.updateText();
}

// Bit 64 hands the whole update to the stack's model and skips bits 16 and 32. Otherwise bit 16
// refreshes the text and bit 32 redraws the view.
void updateStack(Stack& s, int flags, int undo) {
    if (flags & 64) {
        s.updateModel(undo, flags);
        return;
    }
    if (flags & 16) s.updateText();
    if (flags & 32) s.refreshView();
}

// Accepts only the id of the game's own talon. Round and shuffle moves assert this, so they never
// act on some other stack.
TalonStack& talonOf(Game& g, int id) {
    Stack& s = stackOf(g, id);
    TAVRO_ASSERT_MSG(g.s.talon && &s == g.s.talon, s.str() + " is not the talon");
    return *g.s.talon;
}

RandomBase& generatorOf(Game& g) {
    TAVRO_ASSERT_MSG(g.random != nullptr, "the game has no deal generator");
    return *g.random;
}

// Applies each kind of atomic move forwards on g. Undo mirrors it and reuses it for the moves that
// are their own inverse.
struct Redo {
    Game& g;
    void operator()(const AMoveMove& m) const {
        moveCards(g, stackOf(g, m.from_stack_id), stackOf(g, m.to_stack_id), m.ncards, m.frames, m.shadow);
    }
    void operator()(const AFlipMove& m) const {
        Stack& s = stackOf(g, m.stack_id);
        TAVRO_ASSERT(!s.cards.empty());
        turnOver(s.cards.back());
    }
    // Unlike AFlipMove, this animates the flip before the card's state changes.
    void operator()(const ASingleFlipMove& m) const {
        Stack& s = stackOf(g, m.stack_id);
        TAVRO_ASSERT(!s.cards.empty());
        g.animatedFlip(s);
        turnOver(s.cards.back());
    }
    void operator()(const AFlipAndMoveMove& m) const {
        flipAndMove(g, stackOf(g, m.from_stack_id), stackOf(g, m.to_stack_id), m.frames);
    }
    void operator()(const AFlipAllMove& m) const {
        Stack& s = stackOf(g, m.stack_id);
        for (AbstractCard* c : s.cards) turnOver(c);
        s.refreshView();
    }
    // Turning the waste back onto the talon requires a non-empty waste and an empty talon. Every
    // card must be face up, and each one is shown face down once it is on the talon.
    void operator()(const ATurnStackMove& m) const {
        Stack& waste = stackOf(g, m.from_stack_id);
        Stack& talon = stackOf(g, m.to_stack_id);
        TAVRO_ASSERT(!waste.cards.empty() && talon.cards.empty());
        while (!waste.cards.empty()) {
            AbstractCard* c = waste.removeCard(nullptr, true, false);
            TAVRO_ASSERT(c->face_up);
            talon.addCard(c, true, false);
            c->showBack();
        }
        waste.updateText();
        talon.updateText();
    }
    // Bit 1 of flags enables the update on redo, and bit 2 enables it on undo. For example, flags
    // 17 (1|16) refreshes the text on redo and does nothing on undo.
    void operator()(const AUpdateStackMove& m) const {
        if (m.flags & 1) updateStack(stackOf(g, m.stack_id), m.flags, 0);
    }
    void operator()(const ANextRoundMove& m) const {
        TalonStack& t = talonOf(g, m.stack_id);
        // A negative max_rounds means the rounds are unlimited; otherwise the round must still be
        // below the maximum.
        TAVRO_ASSERT_MSG(t.round < t.max_rounds || t.max_rounds < 0, "no round left");
        ++t.round;
        t.updateText();
    }
    // Redo and undo both restore the same stored state, so the generator is back at the saved
    // point whichever way the history is walked.
    void operator()(const ASaveSeedMove& m) const { generatorOf(g).setstate(m.state()); }
    void operator()(const ASaveStateMove& m) const {
        // As with AUpdateStackMove, bit 1 applies the saved state on redo and bit 2 on undo.
        if (m.flags & 1) g.setState(m.state());
    }
    void operator()(const AShuffleStackMove& m) const {
        TalonStack& t = talonOf(g, m.stack_id);
        RandomBase& r = generatorOf(g);
        // The generator is first reset to the state stored before the shuffle, so each redo draws
        // the same numbers and yields the same order.
        r.setstate(m.state());
        CardList& seq = t.cards;
        // Swaps each position n, from the top index down to 1, with a position j drawn by
        // randint(0, n). With 3 cards, n takes the values 2 and then 1. With 0 or 1 cards the loop
        // does not run.
        for (size_t n = seq.size() > 0 ? seq.size() - 1 : 0; n > 0; --n) {
            const auto j = static_cast<size_t>(r.randint(0, static_cast<long>(n)));
            std::swap(seq[n], seq[j]);
        }
        t.refreshView();
    }
    // Takes the card at from_pos, which need not be the top, and places it on dst. Undo assumes
    // the card is still the top of dst.
    void operator()(const ASingleCardMove& m) const {
        Stack& src = stackOf(g, m.from_stack_id);
        Stack& dst = stackOf(g, m.to_stack_id);
        TAVRO_ASSERT(m.from_pos >= 0 && m.from_pos < static_cast<int>(src.cards.size()));
        AbstractCard* card = src.cards[static_cast<size_t>(m.from_pos)];
        if (g.moves.state == S_PLAY)
            TAVRO_ASSERT_MSG(dst.acceptsCards(&src, {card}), dst.str() + " refuses the card of " + src.str());
        src.removeCard(card, true, true, true);
        if (m.frames != 0) {
            const auto [x, y] = dst.getPositionFor(card);
            g.animatedMoveTo(src, dst, {card}, x, y, m.frames, m.shadow);
        }
        dst.addCard(card);
    }
};

// Reverses each kind of atomic move. Card moves swap their source and destination, and state moves
// restore what was stored before the move.
struct Undo {
    Game& g;
    void operator()(const AMoveMove& m) const {
        moveCards(g, stackOf(g, m.to_stack_id), stackOf(g, m.from_stack_id), m.ncards, m.frames, m.shadow);
    }
    void operator()(const AFlipMove& m) const { Redo{g}(m); }
    void operator()(const ASingleFlipMove& m) const { Redo{g}(m); }
    void operator()(const AFlipAndMoveMove& m) const {
        flipAndMove(g, stackOf(g, m.to_stack_id), stackOf(g, m.from_stack_id), m.frames);
    }
    void operator()(const AFlipAllMove& m) const { Redo{g}(m); }
    void operator()(const ATurnStackMove& m) const {
        Stack& waste = stackOf(g, m.from_stack_id);
        Stack& talon = stackOf(g, m.to_stack_id);
        // The mirror of the redo: the talon must hold cards and the waste must be empty. Every
        // card must be face down, and each is turned face up as it goes back to the waste.
        TAVRO_ASSERT(!talon.cards.empty() && waste.cards.empty());
        while (!talon.cards.empty()) {
            AbstractCard* c = talon.removeCard(nullptr, true, false);
            TAVRO_ASSERT(!c->face_up);
            c->showFace();
            waste.addCard(c, true, false);
        }
        waste.updateText();
        talon.updateText();
    }
    void operator()(const AUpdateStackMove& m) const {
        if (m.flags & 2) updateStack(stackOf(g, m.stack_id), m.flags, 1);
    }
    void operator()(const ANextRoundMove& m) const {
        TalonStack& t = talonOf(g, m.stack_id);
        // Round 1 is the first round, so there is nothing left to undo below it.
        TAVRO_ASSERT_MSG(t.round > 1, "undo of the first round");
        --t.round;
        t.updateText();
    }
    void operator()(const ASaveSeedMove& m) const { generatorOf(g).setstate(m.state()); }
    void operator()(const ASaveStateMove& m) const {
        if (m.flags & 2) g.setState(m.state());
    }
    void operator()(const AShuffleStackMove& m) const {
        TalonStack& t = talonOf(g, m.stack_id);
        // Rebuilds the talon from the card ids stored before the shuffle. Each id indexes g.cards
        // and must be in range.
        CardList cards;
        cards.reserve(m.card_ids().size());
        for (int id : m.card_ids()) {
            TAVRO_ASSERT(id >= 0 && id < static_cast<int>(g.cards.size()));
            cards.push_back(g.cards[static_cast<size_t>(id)].get());
        }
        t.cards = std::move(cards);
        // Restoring the pre-shuffle generator state means a following redo draws the same numbers
        // again.
        generatorOf(g).setstate(m.state());
        t.refreshView();
    }
    void operator()(const ASingleCardMove& m) const {
        Stack& src = stackOf(g, m.from_stack_id);
        Stack& dst = stackOf(g, m.to_stack_id);
        // The card is taken from the top of dst and put back at its old position in src.
        TAVRO_ASSERT(!dst.cards.empty());
        AbstractCard* card = dst.removeCard();
        src.insertCard(card, m.from_pos);
    }
};

}  // namespace

namespace {
// Pointer equality short-circuits moves that share one stored state; otherwise the states are
// compared by value.
bool sameState(const SharedRandomState& a, const SharedRandomState& b) { return a == b || *a == *b; }
}  // namespace

// The shared state must not be null, since comparison and redo dereference it.
ASaveSeedMove::ASaveSeedMove(SharedRandomState state) : state_(std::move(state)) { TAVRO_ASSERT(state_); }
ASaveSeedMove::ASaveSeedMove(RandomState state)
    : state_(std::make_shared<const RandomState>(std::move(state))) {}
bool ASaveSeedMove::operator==(const ASaveSeedMove& other) const { return sameState(state_, other.state_); }

ASaveStateMove::ASaveStateMove(Value state, int flags)
    : flags(flags), state_(std::make_shared<const Value>(std::move(state))) {}
bool ASaveStateMove::operator==(const ASaveStateMove& other) const {
    // Equal when the flags match and the states are either the same object or equal in value.
    return flags == other.flags && (state_ == other.state_ || *state_ == *other.state_);
}

AShuffleStackMove::AShuffleStackMove(int stack_id, std::vector<int> card_ids, SharedRandomState state)
    : stack_id(stack_id), before_(std::make_shared<const Before>(Before{std::move(card_ids), std::move(state)})) {
    TAVRO_ASSERT(before_->state);
}
AShuffleStackMove::AShuffleStackMove(int stack_id, std::vector<int> card_ids, RandomState state)
    : AShuffleStackMove(stack_id, std::move(card_ids), std::make_shared<const RandomState>(std::move(state))) {}
bool AShuffleStackMove::operator==(const AShuffleStackMove& other) const {
    // The card ids and the generator state live in one shared Before block, so copies of the move
    // compare by pointer before comparing contents.
    return stack_id == other.stack_id &&
           (before_ == other.before_ ||
            (before_->card_ids == other.before_->card_ids && sameState(before_->state, other.before_->state)));
}

// All entries are stored back to back in moves_, and ends_[i] is where entry i ends. For example,
// with ends_ {3, 5, 9}, entry 1 spans moves 3 and 4 and has size 2.
MoveHistory::Entry MoveHistory::operator[](std::size_t i) const {
    TAVRO_ASSERT(i < ends_.size());
    const std::size_t first = i == 0 ? 0 : ends_[i - 1];
    return Entry(moves_.data() + first, ends_[i] - first);
}

bool MoveHistory::holds(Entry entry) const {
    // True when the entry is a view into moves_ itself. An empty entry never counts.
    return !entry.empty() && entry.data() >= moves_.data() && entry.data() < moves_.data() + moves_.size();
}

void MoveHistory::push_back(Entry entry) {
    // The ends are 32-bit: four billion moves are beyond any game.
    TAVRO_ASSERT(moves_.size() + entry.size() <= UINT32_MAX);
    // Appending a view of moves_ could reallocate the array it points into, so such an entry is
    // copied first and the copy appended.
    if (holds(entry)) {
        const MoveEntry copy(entry.begin(), entry.end());
        push_back(copy);
        return;
    }
    moves_.insert(moves_.end(), entry.begin(), entry.end());
    // An empty entry still adds an end equal to the current size, which makes it an empty entry of
    // its own.
    ends_.push_back(static_cast<std::uint32_t>(moves_.size()));
}

void MoveHistory::replace(std::size_t i, Entry entry) {
    const Entry old = (*this)[i];
    const auto first = static_cast<std::ptrdiff_t>(old.data() - moves_.data());
    // A same-size replacement is copied in place and leaves ends_ unchanged; it is skipped when
    // the entry already is that storage.
    if (old.size() == entry.size()) {
        if (entry.data() != old.data()) std::copy(entry.begin(), entry.end(), moves_.begin() + first);
        return;
    }
    // Copied first: the entry may lie in the array about to change.
    const MoveEntry copy(entry.begin(), entry.end());
    moves_.erase(moves_.begin() + first, moves_.begin() + first + static_cast<std::ptrdiff_t>(old.size()));
    moves_.insert(moves_.begin() + first, copy.begin(), copy.end());
    // Every end from entry i onwards moves by the size difference. With ends_ {3, 5, 9}, replacing
    // entry 1 (size 2) with 4 moves gives {3, 7, 11}.
    const auto shift = static_cast<std::int64_t>(copy.size()) - static_cast<std::int64_t>(old.size());
    for (std::size_t k = i; k < ends_.size(); ++k) ends_[k] = static_cast<std::uint32_t>(ends_[k] + shift);
}

void MoveHistory::resize(std::size_t n) {
    // Shrinking cuts moves_ back to the end of entry n-1, or to nothing when n is 0. Growing keeps
    // moves_ and appends empty entries that end at its size.
    if (n < ends_.size()) moves_.resize(n == 0 ? 0 : ends_[n - 1]);
    ends_.resize(n, static_cast<std::uint32_t>(moves_.size()));
}

void MoveHistory::clear() {
    moves_.clear();
    ends_.clear();
}

void redo(const AtomicMove& move, Game& game) { std::visit(Redo{game}, move); }
void undo(const AtomicMove& move, Game& game) { std::visit(Undo{game}, move); }

// Returns 0 when both moves are of the same kind and name the same stacks, positions, counts or
// states, and -1 otherwise. Frames and shadow are ignored, so moves that differ only in animation
// match.
int cmpForRedo(const AtomicMove& move, const AtomicMove& other) {
    if (move.index() != other.index()) return -1;
    const bool same = std::visit(
        Overload{
            [&](const AMoveMove& a) {
                const auto& b = std::get<AMoveMove>(other);
                return a.ncards == b.ncards && a.from_stack_id == b.from_stack_id &&
                       a.to_stack_id == b.to_stack_id;
            },
            [&](const AFlipMove& a) { return a.stack_id == std::get<AFlipMove>(other).stack_id; },
            [&](const ASingleFlipMove& a) { return a.stack_id == std::get<ASingleFlipMove>(other).stack_id; },
            [&](const AFlipAndMoveMove& a) {
                const auto& b = std::get<AFlipAndMoveMove>(other);
                return a.from_stack_id == b.from_stack_id && a.to_stack_id == b.to_stack_id;
            },
            [&](const AFlipAllMove& a) { return a.stack_id == std::get<AFlipAllMove>(other).stack_id; },
            [&](const ATurnStackMove& a) {
                const auto& b = std::get<ATurnStackMove>(other);
                return a.from_stack_id == b.from_stack_id && a.to_stack_id == b.to_stack_id;
            },
            [&](const AUpdateStackMove& a) {
                const auto& b = std::get<AUpdateStackMove>(other);
                return a.stack_id == b.stack_id && a.flags == b.flags;
            },
            [&](const ANextRoundMove& a) { return a.stack_id == std::get<ANextRoundMove>(other).stack_id; },
            [&](const ASaveSeedMove& a) { return a == std::get<ASaveSeedMove>(other); },
            [&](const ASaveStateMove& a) { return a.state() == std::get<ASaveStateMove>(other).state(); },
            [&](const AShuffleStackMove& a) { return a == std::get<AShuffleStackMove>(other); },
            [&](const ASingleCardMove& a) {
                const auto& b = std::get<ASingleCardMove>(other);
                return a.from_stack_id == b.from_stack_id && a.to_stack_id == b.to_stack_id &&
                       a.from_pos == b.from_pos;
            },
        },
        move);
    return same ? 0 : -1;
}

// Only card moves are compared here. They match when other is the exact reverse of move with the
// same count; for example, 3 cards from stack 2 to 5 matches 3 cards from 5 to 2.
int cmpForUndo(const AtomicMove& move, const AtomicMove& other) {
    const auto* a = std::get_if<AMoveMove>(&move);
    const auto* b = std::get_if<AMoveMove>(&other);
    if (!a || !b) return -1;
    return (a->ncards == b->ncards && a->from_stack_id == b->to_stack_id &&
            a->to_stack_id == b->from_stack_id)
               ? 0
               : -1;
}

const char* kindName(const AtomicMove& move) {
    // The names must follow the order of the alternatives in AtomicMove, because they are indexed
    // by move.index(). The value forms also use them as record class names.
    static constexpr const char* names[] = {
        "AMoveMove",      "AFlipMove",       "ASingleFlipMove",   "AFlipAndMoveMove",
        "AFlipAllMove",   "ATurnStackMove",  "AUpdateStackMove",  "ANextRoundMove",
        "ASaveSeedMove",  "ASaveStateMove",  "AShuffleStackMove", "ASingleCardMove"};
    // This checks only that the counts agree, not that the order does.
    static_assert(std::size(names) == std::variant_size_v<AtomicMove>);
    return names[move.index()];
}

std::string str(const AtomicMove& move) {
    std::ostringstream out;
    out << kindName(move) << "(";
    std::visit(
        Overload{
            [&](const AMoveMove& m) {
                out << "ncards=" << m.ncards << ", from_stack_id=" << m.from_stack_id
                    << ", to_stack_id=" << m.to_stack_id << ", frames=" << m.frames << ", shadow=" << m.shadow;
            },
            [&](const AFlipMove& m) { out << "stack_id=" << m.stack_id; },
            [&](const ASingleFlipMove& m) { out << "stack_id=" << m.stack_id; },
            [&](const AFlipAndMoveMove& m) {
                out << "from_stack_id=" << m.from_stack_id << ", to_stack_id=" << m.to_stack_id
                    << ", frames=" << m.frames;
            },
            [&](const AFlipAllMove& m) { out << "stack_id=" << m.stack_id; },
            [&](const ATurnStackMove& m) {
                out << "from_stack_id=" << m.from_stack_id << ", to_stack_id=" << m.to_stack_id;
            },
            [&](const AUpdateStackMove& m) { out << "stack_id=" << m.stack_id << ", flags=" << m.flags; },
            [&](const ANextRoundMove& m) { out << "stack_id=" << m.stack_id; },
            [&](const ASaveSeedMove&) { out << "state=..."; },
            [&](const ASaveStateMove& m) { out << "state=..., flags=" << m.flags; },
            [&](const AShuffleStackMove& m) {
                out << "stack_id=" << m.stack_id << ", card_ids=[";
                for (size_t i = 0; i < m.card_ids().size(); ++i) out << (i ? ", " : "") << m.card_ids()[i];
                out << "], state=...";
            },
            [&](const ASingleCardMove& m) {
                out << "from_stack_id=" << m.from_stack_id << ", to_stack_id=" << m.to_stack_id
                    << ", from_pos=" << m.from_pos << ", frames=" << m.frames << ", shadow=" << m.shadow;
            },
        },
        move);
    out << ")";
    return out.str();
}

}  // namespace tavro
