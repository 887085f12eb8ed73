// The hint engines: the list and clones of AbstractHint, the scoring ladder
// of DefaultHint and the cautious and Yukon variants.
#include "engine/hint/hint.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/stacks/talon.h"

namespace tavro {

// Hints are equal when every field matches and the forced moves are equal by value; two null
// forced moves are equal, while one null and one set are not.
bool operator==(const Hint& a, const Hint& b) {
    if (a.score != b.score || a.pos != b.pos || a.ncards != b.ncards || a.from_stack != b.from_stack ||
        a.to_stack != b.to_stack || a.text_color != b.text_color)
        return false;
    if (!a.forced_move || !b.forced_move) return !a.forced_move && !b.forced_move;
    return *a.forced_move == *b.forced_move;
}

// Falls back to the raw type name when demangling fails, and keeps only the part after the last
// "::", so tavro::DefaultHint gives DefaultHint.
std::string hintClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> dem(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                               std::free);
    std::string name = status == 0 && dem ? dem.get() : type.name();
    if (const auto p = name.rfind("::"); p != std::string::npos) name.erase(0, p + 2);
    return name;
}

HintFactory defaultHintClass() { return hintKind<DefaultHint>(); }

namespace {

// Returns all cards except the top n; n must not exceed the stack's size.
CardList below(const Stack& s, size_t n) { return CardList(s.cards.begin(), s.cards.end() - static_cast<std::ptrdiff_t>(n)); }

// A stand-in for a stack with other cards. Rule questions go to the stack
// itself with the stand-in's cards lent to it for the one call, so the
// answer comes from the stack's own class and its own fields; the table is
// as it was again before the answer returns.
class HintClone final : public Stack {
    // Moves the original's cards out, copies the clone's cards in, and restores the original's
    // cards in the guard's destructor, so the table is restored even when the question throws.
    template <class F>
    auto lend(F ask) const {
        struct Lent {
            Stack& stack;
            CardList own;
            ~Lent() { stack.cards = std::move(own); }
        } lent{original_, std::move(original_.cards)};
        original_.cards = cards;
        return ask();
    }

public:
    // The model is copied from the original first, and only then are the given cards set, so the
    // copy cannot overwrite them.
    HintClone(Stack& original, CardList cs) : Stack(Detached{}, *original.game), original_(original) {
        original.Stack::copyModel(*this);
        cards = std::move(cs);
    }

    std::string str() const override { return original_.str(); }
    bool basicIsBlocked() const override {
        return lend([&] { return original_.basicIsBlocked(); });
    }
    bool basicAcceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return lend([&] { return original_.basicAcceptsCards(from_stack, cs); });
    }
    bool basicCanMoveCards(const CardList& cs) const override {
        return lend([&] { return original_.basicCanMoveCards(cs); });
    }
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return lend([&] { return original_.acceptsCards(from_stack, cs); });
    }
    bool canMoveCards(const CardList& cs) const override {
        return lend([&] { return original_.canMoveCards(cs); });
    }
    bool canFlipCard() const override {
        return lend([&] { return original_.canFlipCard(); });
    }
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override {
        return lend([&] { return original_.canDropCards(stacks); });
    }
    CardList getPile() override {
        return lend([&] { return original_.getPile(); });
    }

private:
    Stack& original_;
};

}  // namespace

// For the stuck detector at level 0, scores are cut down to multiples of 10000.
AbstractHint::AbstractHint(Game& g, int lvl) : game(g), level(lvl), score_flatten_value(lvl == 0 ? 10000 : 0) {}

AbstractHint::~AbstractHint() = default;

// References returned by ClonedStack become invalid here, because the clones are owned by clones_.
void AbstractHint::reset() {
    hints.clear();
    clones_.clear();
}

Stack& AbstractHint::ClonedStack(Stack& stack, CardList cards) {
    clones_.push_back(std::make_unique<HintClone>(stack, std::move(cards)));
    return *clones_.back();
}

// Negative scores are dropped. With flattening, 92013 becomes 90000. pos counts down in insertion
// order, so among equal scores finish puts the earlier hint first.
void AbstractHint::addHint(double score, int ncards, Stack& from_stack, Stack* to_stack, const std::string& text_color,
                           std::shared_ptr<const Hint> forced_move) {
    if (score < 0) return;
    if (score_flatten_value > 0) score = std::floor(score / score_flatten_value) * score_flatten_value;
    if (forced_move) TAVRO_ASSERT_MSG(forced_move->from_stack != nullptr, "a forced move without a source");
    Hint h;
    h.score = static_cast<int>(std::trunc(score));
    h.pos = -static_cast<int>(hints.size());
    h.ncards = ncards;
    h.from_stack = &from_stack;
    h.to_stack = to_stack;
    h.text_color = text_color.empty() ? std::string(BLACK) : text_color;
    h.forced_move = std::move(forced_move);
    hints.push_back(std::move(h));
}

// Sorts by score with the highest first and breaks ties by pos, then clears the engine for the
// next run.
std::shared_ptr<HintList> AbstractHint::finish() {
    auto out = std::make_shared<HintList>(std::move(hints));
    std::sort(out->begin(), out->end(), [](const Hint& a, const Hint& b) {
        return a.score != b.score ? a.score > b.score : a.pos > b.pos;
    });
    reset();
    return out;
}

std::shared_ptr<HintList> AbstractHint::getHints(const Hint* taken_hint) {
    reset();
    // A taken hint with a forced move yields exactly that move, so the follow-up is played next.
    if (taken_hint && taken_hint->forced_move) return std::make_shared<HintList>(1, *taken_hint->forced_move);
    if (level >= 2) {
        for (Stack* st : game.allstacks) {
            if (!st->canFlipCard()) continue;
            addHint(SCORE_FLIP, 1, *st, st);
            // With a flip score of 90000 or more, the first flip found is the only hint returned.
            if (SCORE_FLIP >= 90000) return finish();
        }
    }
    computeHints();
    if (level >= 2) {
        Stack* waste = game.s.waste;
        // A deal is offered when possible. Otherwise the waste's top card goes to the accepting
        // reserve with the fewest cards, and the strict comparison keeps the first of equal
        // reserves.
        if (game.canDealCards()) {
            addHint(SCORE_DEAL, 0, *game.s.talon, nullptr);
        } else if (waste && !waste->cards.empty() && !game.s.reserves.empty()) {
            // Nothing left to deal: the waste's top card may still go to a reserve.
            const CardList top{waste->cards.back()};
            Stack* best = nullptr;
            for (Stack* r : game.s.reserves) {
                if (r->acceptsCards(waste, top) && (!best || r->cards.size() < best->cards.size())) best = r;
            }
            if (best) addHint(SCORE_DEAL, 1, *waste, best);
        }
    }
    return finish();
}

bool AbstractHint::shallMovePile(Stack& from_stack, Stack& to_stack, const CardList& pile, const CardList&) {
    return &from_stack != &to_stack && to_stack.acceptsCards(&from_stack, pile);
}

// On top of the plain rule, a move is refused when the source, left with only rpile, would accept
// the same pile straight back from the target, since such a move only goes back and forth.
bool AbstractHint::cautiousShallMovePile(Stack& from_stack, Stack& to_stack, const CardList& pile,
                                         const CardList& rpile) {
    if (!AbstractHint::shallMovePile(from_stack, to_stack, pile, rpile)) return false;
    if (rpile.empty()) return true;
    return !ClonedStack(from_stack, rpile).acceptsCards(&to_stack, pile);
}

// The base rule never claims that all cards can drop.
bool AbstractHint::_canDropAllCards(const Stack& from_stack, const StackList& foundations, const CardList&) {
    TAVRO_ASSERT_MSG(!contains(foundations, &from_stack), "cards cannot drop from a foundation");
    return false;
}

// Drops and pile moves are always tried. The deeper searches of steps 20 and 30 run only at level
// 1 or higher and only when nothing was found, and steps 40 and 50 run when nothing was found or
// always at level 0.
void DefaultHint::computeHints() {
    const StackList& rows = game.s.rows;
    const StackList& foundations = game.s.foundations;
    step010(game.sg.dropstacks, rows);
    if (hints.empty() && level >= 1) step020(rows, foundations);
    if (hints.empty() && level >= 1) step030(foundations, rows, game.sg.dropstacks);
    if (hints.empty() || level == 0) step040(rows, game.sg.reservestacks);
    if (hints.empty() || level == 0) step050(game.sg.reservestacks, rows);
}

void DefaultHint::step010(const StackList& dropstacks, const StackList& rows) {
    for (Stack* r : dropstacks) {
        const auto [t, ncards] = r->canDropCards(game.s.foundations);
        if (t) {
            const HintScore s = _getDropCardScore(*r, *t, ncards);
            addHint(s.score, ncards, *r, t, s.color);
            // A drop scoring 90000 or more stops the scan at level 1 or higher, and the remaining
            // stacks are not looked at.
            if (s.score >= 90000 && level >= 1) return;
        }
        for (const CardList& pile : step010b_getPiles(*r)) {
            if (!pile.empty()) step010_movePile(*r, pile, rows);
        }
    }
}

std::vector<CardList> DefaultHint::step010b_getPiles(Stack& stack) { return {stack.getPile()}; }

std::vector<CardList> DefaultHint::step020_getPiles(Stack& stack) { return {stack.getPile()}; }

// d is the distance of the card from the foundation's base: the foundation's size when it has no
// base rank, and otherwise the rank difference modulo the foundation's mod, folded below half of
// it. With mod 13, base 0 and a rank of 12, d is -1, which scores 92000.
HintScore DefaultHint::_getDropCardScore(Stack& r, Stack& t, int ncards) {
    if (ncards > 1) return {93000, {}};
    const AbstractCard& c = *r.cards.back();
    int d = 0;
    if (t.cap.base_rank < 0) {
        d = static_cast<int>(t.cards.size());
    } else {
        d = rankMod(c.rank - t.cap.base_rank, t.cap.mod);
        if (d > t.cap.mod / 2) d -= t.cap.mod;
    }
    HintScore s{50000, {}};
    if (std::abs(d) <= 1) {
        s.score = 92000;
    } else if (contains(game.sg.talonstacks, &r)) {
        s.score = 25000;
    } else if (r.cards.size() == 1) {
        s.score = 91000;
    } else if (_canDropAllCards(r, game.s.foundations, below(r, 1))) {
        s = {90000, RED};
    }
    // Lower ranks score higher.
    s.score += K - c.rank;
    return s;
}

// A talon source uses the waste score. Only the first empty row that accepts the pile gets a hint.
void DefaultHint::step010_movePile(Stack& r, const CardList& pile, const StackList& rows) {
    const CardList rpile = below(r, pile.size());
    const bool from_talon = contains(game.sg.talonstacks, &r);
    bool empty_row_used = false;
    for (Stack* t : rows) {
        if (!shallMovePile(r, *t, pile, rpile)) continue;
        HintScore s;
        if (from_talon) {
            s = _getMoveWasteScore(r, *t, pile, rpile);
        } else {
            double base = 80000;
            if (t->cards.empty()) {
                // Moving a whole stack into an empty row gets nowhere, and
                // one empty row is as good as another.
                if (pile.size() == r.cards.size() || empty_row_used) continue;
                base = 60000;
                empty_row_used = true;
            }
            s = _getMovePileScore(base, {}, r, *t, pile, rpile);
        }
        addHint(s.score, static_cast<int>(pile.size()), r, t, s.color);
    }
}

HintScore DefaultHint::_getMoveWasteScore(Stack& r, Stack& t, const CardList& pile, const CardList& rpile) {
    const double base = t.cards.empty() ? 30000 : 31000;
    return {base + _getMoveCardBonus(r, t, pile, rpile), {}};
}

// bonus_color is stored on the object because _getMoveSpecialBonus may replace it while it works
// out the bonus.
HintScore DefaultHint::_getMovePileScore(double score, const std::string& color, Stack& r, Stack& t,
                                         const CardList& pile, const CardList& rpile) {
    bonus_color = color;
    const int special = _getMoveSpecialBonus(r, t, pile, rpile);
    const int card = _getMoveCardBonus(r, t, pile, rpile);
    return {score + special + card, bonus_color};
}

int DefaultHint::_getFlipSpecialBonus(Stack&, Stack&, const CardList&, const CardList& rpile) {
    // The bonus falls by one for each card left below the pile and never drops below zero.
    return std::max(BONUS_FLIP_CARD - static_cast<int>(rpile.size()), 0);
}

// Creating an empty row is worth the most, then exposing a face-down card, then a source whose
// rest can all drop, then a rest that fits onto another non-empty row.
int DefaultHint::_getMoveSpecialBonus(Stack& r, Stack& t, const CardList& pile, const CardList& rpile) {
    if (rpile.empty()) return BONUS_CREATE_EMPTY_ROW;
    if (!rpile.back()->face_up) return _getFlipSpecialBonus(r, t, pile, rpile);
    if (_canDropAllCards(r, game.s.foundations, rpile)) {
        bonus_color = RED;
        return BONUS_CAN_DROP_ALL_CARDS + BONUS_CAN_CREATE_EMPTY_ROW;
    }
    if (r.canMoveCards(rpile)) {
        for (Stack* x : game.s.rows) {
            if (x != &t && !x->cards.empty() && x->acceptsCards(&r, rpile)) {
                bonus_color = BLUE;
                return BONUS_CAN_CREATE_EMPTY_ROW;
            }
        }
    }
    return 0;
}

int DefaultHint::_getMoveCardBonus(Stack& r, Stack& t, const CardList& pile, const CardList& rpile) {
    int bonus = 0;
    // The bonus is given when the card that the move uncovers could then drop.
    if (!rpile.empty() && ClonedStack(r, rpile).canDropCards(game.s.foundations).first) bonus = BONUS_DROP_CARD;
    const AbstractCard& first = *pile.front();
    // A same-suit target, and games that prefer high ranks, reward a high first card. Otherwise a
    // lower uncovered card scores more.
    if (!t.cards.empty() && t.cards.back()->suit == first.suit) {
        bonus += BONUS_SAME_SUIT_MOVE + 1 + first.rank;
    } else if (_preferHighRankMoves()) {
        bonus += BONUS_NORMAL_MOVE + 1 + first.rank;
    } else if (!rpile.empty()) {
        bonus += BONUS_NORMAL_MOVE + K - rpile.back()->rank;
    } else {
        bonus += BONUS_NORMAL_MOVE + 1 + first.rank;
    }
    return bonus;
}

// Looks for a card buried inside a pile that could drop once uncovered. Its cards above are moved
// to another row, and the move carries a forced follow-up that drops the buried card.
void DefaultHint::step020(const StackList& rows, const StackList& foundations) {
    for (Stack* r : rows) {
        for (const CardList& pile : step020_getPiles(*r)) {
            if (pile.size() < 2) continue;
            for (size_t i = 0; i + 1 < pile.size(); ++i) {
                AbstractCard* c = pile[i];
                Stack* f = ClonedStack(*r, {c}).canDropCards(foundations).first;
                if (!f || f == r) continue;
                const CardList above(pile.begin() + static_cast<std::ptrdiff_t>(i) + 1, pile.end());
                if (!r->canMoveCards(above)) continue;
                for (Stack* t : rows) {
                    if (t == r || !t->acceptsCards(r, above)) continue;
                    // The forced follow-up: score 999999, pos 0, one card from r to the foundation
                    // f, in blue.
                    auto drop = std::make_shared<Hint>(Hint{999999, 0, 1, r, f, std::string(BLUE), nullptr});
                    addHint(40000 + 1000 + K - r->cards.back()->rank, static_cast<int>(above.size()), *r, t, RED,
                            std::move(drop));
                }
            }
        }
    }
}

// Suggests taking a foundation's top card back to a row when that row would then take some stack's
// pile. The pile must be one its own source could not take straight back; the pile's move is
// attached as the forced follow-up.
void DefaultHint::step030(const StackList& foundations, const StackList& rows, const StackList& dropstacks) {
    for (Stack* s : foundations) {
        if (s->cards.empty()) continue;
        AbstractCard* card = s->cards.back();
        const CardList one{card};
        if (!s->canMoveCards(one)) continue;
        for (Stack* t : rows) {
            if (t == s || !t->acceptsCards(s, one)) continue;
            CardList grown = t->cards;
            grown.push_back(card);
            Stack& tt = ClonedStack(*t, std::move(grown));
            for (Stack* r : dropstacks) {
                if (r == t) continue;
                const CardList pile = r->getPile();
                if (pile.empty() || !tt.acceptsCards(r, pile)) continue;
                // Piles that the source, without them, would accept again are skipped.
                if (ClonedStack(*r, below(*r, pile.size())).acceptsCards(t, pile)) continue;
                auto follow = std::make_shared<Hint>(
                    Hint{999999, 0, static_cast<int>(pile.size()), r, t, std::string(BLUE), nullptr});
                addHint(20000 + card->rank, 1, *s, t, BLUE, std::move(follow));
            }
        }
    }
}

// Offers to move a row's top card to the first reserve that accepts it, unless the row could take
// it straight back from there.
void DefaultHint::step040(const StackList& rows, const StackList& reservestacks) {
    if (reservestacks.empty()) return;
    for (Stack* r : rows) {
        if (r->cards.empty()) continue;
        const CardList pile{r->cards.back()};
        if (!r->canMoveCards(pile)) continue;
        const CardList rpile = below(*r, 1);
        Stack& rr = ClonedStack(*r, rpile);
        for (Stack* t : reservestacks) {
            if (t == r || !t->acceptsCards(r, pile) || rr.acceptsCards(t, pile)) continue;
            const HintScore s = _getMovePileScore(10000, {}, *r, *t, pile, rpile);
            addHint(s.score, 1, *r, t, s.color);
            break;
        }
    }
}

// Offers every tail of the pile, from the whole pile down to the top card alone; a pile of 3 gives
// piles of 3, 2 and 1 cards.
std::vector<CardList> YukonType_Hint::step010b_getPiles(Stack& stack) {
    const CardList pile = stack.getPile();
    std::vector<CardList> tails;
    for (size_t i = 0; i < pile.size(); ++i) tails.emplace_back(pile.begin() + static_cast<std::ptrdiff_t>(i), pile.end());
    return tails;
}

Yukon_Hint::Yukon_Hint(Game& g, int lvl) : YukonType_Hint(g, lvl) {
    BONUS_FLIP_CARD = 9000;
    BONUS_CREATE_EMPTY_ROW = 100;
}

// b is the bonus over the base score. When any moved card could take back a card of the target's
// pile, b loses its hundreds digit: 3456 becomes 3056.
HintScore Yukon_Hint::_getMovePileScore(double score, const std::string& color, Stack& r, Stack& t,
                                        const CardList& pile, const CardList& rpile) {
    const HintScore parent = YukonType_Hint::_getMovePileScore(score, color, r, t, pile, rpile);
    auto b = static_cast<long>(parent.score - score);
    const CardList tpile = t.getPile();
    if (!tpile.empty()) {
        bool takes_back = false;
        for (AbstractCard* c : pile) {
            Stack& one = ClonedStack(r, {c});
            for (AbstractCard* tc : tpile) {
                if (one.acceptsCards(&t, {tc})) {
                    takes_back = true;
                    break;
                }
            }
            if (takes_back) break;
        }
        if (takes_back) b = b / 1000 * 1000 + b % 100;
    }
    return {score + static_cast<double>(b), parent.color};
}

}  // namespace tavro
