// The stack model: construction, card list operations, generic rules, the
// moves a stack records with its game, and the sequence predicates. The
// picture of a stack is in stackview.cpp.
#include "engine/stacks/stack.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/mygettext.h"
#include "engine/host/canvas.h"
#include "engine/host/host.h"

namespace tavro {

namespace {

// std::nearbyint rounds in the current rounding mode, which by default sends halves to the even
// neighbour: 2.5 becomes 2, 3.5 becomes 4.
int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Puts `value` in place of the first "%d" or "%s" of a translated template;
// a template is never handed to printf, so a broken translation cannot do harm.
std::string fill(std::string tmpl, const std::string& value) {
    // "%d" is looked for first, so a "%d" anywhere wins over an earlier "%s"; a template with
    // neither comes back unchanged.
    for (const char* spec : {"%d", "%s"}) {
        if (auto p = tmpl.find(spec); p != std::string::npos) return tmpl.replace(p, 2, value);
    }
    return tmpl;
}

// A negative requirement skips that test. With s = -1, col = -1, r = 12, only a card of rank 12
// passes.
bool failsCardTest(const AbstractCard* c, int s, int col, int r) {
    return (s >= 0 && c->suit != s) || (col >= 0 && c->color != col) || (r >= 0 && c->rank != r);
}

}  // namespace

Stack::Stack(double x0, double y0, Game& g, const StackArgs& args) : game(&g) {
    id = static_cast<int>(g.allstacks.size());
    // Coordinates are rounded before the stack map entry is made, so the key matches x and y; a
    // later stack at the same rounded place overwrites the entry.
    x = roundHalfEven(x0);
    y = roundHalfEven(y0);
    g.stackmap[{x, y}] = id;
    cap = makeCaps(args);
    init_coord = {x, y};
    // Without an app or canvas, group stays null, and the card operations below skip their
    // tagging.
    if (g.app && g.app->canvas) {
        group = g.app->canvas->createGroup();
        group->stack = this;
    }
    is_visible = g.isVisibleCoord(x, y);
}

// Only game is set: id stays -1, there is no stack map entry and no group.
Stack::Stack(Detached, Game& g) : game(&g) {}

Stack::~Stack() = default;

void Stack::destruct() {
    if (group) group->unbind_destroy();
}

Caps Stack::makeCaps(const StackArgs& args) {
    const std::string extra = args.firstExtra();
    TAVRO_ASSERT_MSG(extra.empty(), "stack argument not taken by this kind: " + extra);
    Caps c;
    args.caps().applyTo(c);
    return c;
}

std::string Stack::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns malloc'd memory, hence std::free as the deleter; on failure the
    // mangled name is used as it is.
    std::unique_ptr<char, void (*)(void*)> dem(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                               std::free);
    std::string name = (status == 0 && dem) ? dem.get() : mangled;
    // Keep template arguments readable: drop every namespace qualification.
    std::string out;
    // An identifier followed by "::" is dropped together with the "::". For example,
    // "tavro::SuperMoveStack_StackMethods<tavro::SS_RowStack>" becomes
    // "SuperMoveStack_StackMethods<SS_RowStack>".
    for (size_t i = 0; i < name.size();) {
        size_t j = i;
        while (j < name.size() && (std::isalnum(static_cast<unsigned char>(name[j])) || name[j] == '_')) ++j;
        if (name.compare(j, 2, "::") == 0 && j > i) {
            i = j + 2;
        } else if (name.compare(i, 23, "(anonymous namespace)::") == 0) {
            i += 23;
        } else {
            // Copies the identifier, or one other character, so that i always advances.
            out.append(name, i, std::max(j, i + 1) - i);
            i = std::max(j, i + 1);
        }
    }
    name = out;
    return name;
}

std::string Stack::str() const { return className() + "(" + std::to_string(id) + ")"; }

void Stack::assertStack() {
    TAVRO_ASSERT_MSG(cap.min_move >= 1, str() + ": min_move below 1");
    TAVRO_ASSERT_MSG(cap.min_accept >= 1, str() + ": min_accept below 1");
}

// INIT_CARD_YOFFSET is empty before preparation. Otherwise the y offset goes back to it as a
// sequence.
void Stack::resetGame() {
    // Before preparation there is no compaction to undo.
    if (!INIT_CARD_YOFFSET.empty()) CARD_YOFFSET = CardOffset::sequence(INIT_CARD_YOFFSET);
    unshadeStack();
}

AbstractCard* Stack::addCard(AbstractCard* card, bool unhide, bool update) {
    cards.push_back(card);
    card->tkraise(unhide);
    // After the push, index size - 3 is the card that just fell to third from the top, so only the
    // top two stay unhidden. With 5 cards, index 2 is hidden.
    if (can_hide_cards > 0 && cards.size() >= 3) cards[cards.size() - 3]->hide(this);
    if (group && card->item) card->item->addtag(*group);
    _position(card);
    if (update) updateText();
    closeStack();
    return card;
}

AbstractCard* Stack::insertCard(AbstractCard* card, int position, bool unhide, bool update) {
    TAVRO_ASSERT(position >= 0 && position <= static_cast<int>(cards.size()));
    cards.insert(cards.begin() + position, card);
    // Cards from the insertion point up are raised in list order, so the canvas stacking follows
    // the list.
    for (size_t i = position; i < cards.size(); ++i) cards[i]->tkraise(unhide);
    const int n = static_cast<int>(cards.size());
    // Hiding is needed only when the new card is one of the top two. With n = 6 and position 4, 6
    // - 4 = 2, so index 3 is hidden.
    if (can_hide_cards > 0 && n >= 3 && n - position <= 2) cards[n - 3]->hide(this);
    if (group && card->item) card->item->addtag(*group);
    for (size_t i = position; i < cards.size(); ++i) _position(cards[i]);
    if (update) updateText();
    closeStack();
    return card;
}

AbstractCard* Stack::removeCard(AbstractCard* card, bool unhide, bool update, bool update_positions) {
    TAVRO_ASSERT_MSG(!cards.empty(), str() + ": removeCard on an empty stack");
    const size_t n = cards.size();
    // A null card means the top card.
    size_t i = n - 1;
    if (card) {
        auto it = std::find(cards.begin(), cards.end(), card);
        TAVRO_ASSERT_MSG(it != cards.end(), str() + ": removeCard of a card not on the stack");
        i = static_cast<size_t>(it - cards.begin());
    } else {
        card = cards.back();
    }
    if (group && card->item) card->item->dtag(*group);
    if (unhide && can_hide_cards > 0) {
        card->unhide();
        // The card at n - 3 becomes one of the top two only when the removed card was one of them.
        // With n = 5 and i = 3, 3 + 2 >= 5, so index 2 is unhidden.
        if (n >= 3 && i + 2 >= n) cards[n - 3]->unhide();
    }
    cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(i));
    // Cards above the gap keep their old places unless update_positions is set.
    if (update_positions)
        for (size_t k = i; k < cards.size(); ++k) _position(cards[k]);
    if (update) updateText();
    unshadeStack();
    is_filled = false;
    return card;
}

AbstractCard* Stack::getCard() const { return cards.empty() ? nullptr : cards.back(); }

CardList Stack::getPile() {
    if (cap.max_move <= 0) return {};
    const size_t n = std::min(static_cast<size_t>(cap.max_move), cards.size());
    CardList pile(cards.end() - static_cast<std::ptrdiff_t>(n), cards.end());
    // Drops cards from the bottom of the candidate until canMoveCards agrees, so the longest
    // movable run wins. With max_move 13 and 5 cards, lengths 5, 4, 3, 2, 1 are tried; going below
    // min_move gives up.
    while (!pile.empty() && static_cast<int>(pile.size()) >= cap.min_move) {
        if (canMoveCards(pile)) return pile;
        pile.erase(pile.begin());
    }
    return {};
}

void Stack::copyModel(Stack& clone) const {
    // Only id, game and cap are copied; the cards are not.
    clone.id = id;
    clone.game = game;
    clone.cap = cap;
}

int Stack::getRankDir() const {
    if (cards.size() < 2) return 0;
    return getRankDir(CardList(cards.end() - 2, cards.end()));
}

int Stack::getRankDir(const CardList& cs) const {
    if (cs.size() < 2) return 0;
    // The rank step is mapped into a signed range. With mod 13, ranks 12 then 0 give d = 1. Ranks
    // 5 then 4 give 12, which is above 6, so the result is -1.
    const int d = rankMod(cs.back()->rank - cs[cs.size() - 2]->rank, cap.mod);
    return d > cap.mod / 2 ? d - cap.mod : d;
}

bool Stack::basicAcceptsCards(const Stack* from_stack, const CardList& cs) const {
    if (from_stack == this || basicIsBlocked()) return false;
    const int n = static_cast<int>(cs.size());
    // Each check fails the whole offer. The card total is summed as long.
    if (n < cap.min_accept || n > cap.max_accept) return false;
    if (n + static_cast<long>(cards.size()) > cap.max_cards) return false;
    for (const AbstractCard* c : cs) {
        if (!c->face_up || failsCardTest(c, cap.suit, cap.color, cap.rank)) return false;
    }
    // On a non-empty stack, only the top card's face matters; the base tests apply only to the
    // first offered card on an empty stack.
    if (!cards.empty()) return cards.back()->face_up != 0;
    return !failsCardTest(cs.front(), cap.base_suit, cap.base_color, cap.base_rank);
}

bool Stack::basicCanMoveCards(const CardList& cs) const {
    if (basicIsBlocked()) return false;
    const int n = static_cast<int>(cs.size());
    if (n < cap.min_move || n > cap.max_move) return false;
    // At least min_cards must remain behind. cardsFaceUp also rejects an empty list.
    if (static_cast<int>(cards.size()) - n < cap.min_cards) return false;
    return cardsFaceUp(cs);
}

// The base stack accepts nothing, moves nothing and drops nowhere; kinds override these.
bool Stack::acceptsCards(const Stack*, const CardList&) const { return false; }
bool Stack::canMoveCards(const CardList&) const { return false; }
std::pair<Stack*, int> Stack::canDropCards(const StackList&) const { return {nullptr, 0}; }

void Stack::flipMove(bool animation) {
    if (animation)
        game->singleFlipMove(*this);
    else
        game->flipMove(*this);
}

void Stack::moveMove(int ncards, Stack& to_stack, int frames, int shadow) {
    // The source is refilled after the move is recorded.
    game->moveMove(ncards, *this, to_stack, frames, shadow);
    fillStack();
}

void Stack::fillStack() { game->fillStack(*this); }

void Stack::playFlipMove(bool sound, bool animation) {
    if (sound) game->playSample("flip", 5);
    flipMove(animation);
    // Auto play runs only when the game is not won, and finishMove always closes the move.
    if (!game->checkForWin()) game->autoPlay();
    game->finishMove();
}

void Stack::playMoveMove(int ncards, Stack& to_stack, int frames, int shadow, bool sound) {
    const auto& f = game->s.foundations;
    const bool to_foundation = std::find(f.begin(), f.end(), &to_stack) != f.end();
    const bool from_foundation = std::find(f.begin(), f.end(), this) != f.end();
    if (sound) {
        if (to_foundation)
            game->playSample("drop", 30);
        else
            game->playSample("move", 10);
    }
    moveMove(ncards, to_stack, frames, shadow);
    // Cards taken off a foundation do not start auto play, nor does a won game.
    if (!game->checkForWin() && !from_foundation) game->autoPlay();
    game->finishMove();
}

std::string Stack::getHelp() const { return str(); }

std::string Stack::_getBaseCard(std::optional<int> rank) const {
    // A stack that accepts nothing has no base card text.
    if (cap.max_accept == 0) return {};
    const int b = rank ? *rank : cap.base_rank;
    if (b == NO_RANK) return _("Empty row cannot be filled.");
    std::string name;
    switch (b) {
        case -1: name = _("any card"); break;
        case ACE: name = _("Ace"); break;
        case JACK: name = _("Jack"); break;
        case QUEEN: name = _("Queen"); break;
        case KING: name = _("King"); break;
        // Other ranks show as b + 1: b = 6 gives "7".
        default: name = std::to_string(b + 1);
    }
    return fill(_("Base card - %s."), name);
}

std::string Stack::getNumCards() const {
    const auto n = cards.size();
    if (n == 0) return _("No cards");
    // ungettext picks the plural form by n: 3 gives "3 cards".
    return fill(ungettext("%d card", "%d cards", n), std::to_string(n));
}

bool cardsFaceUp(const CardList& cards) {
    // An empty list is neither all face up nor all face down.
    return !cards.empty() &&
           std::all_of(cards.begin(), cards.end(), [](const AbstractCard* c) { return c->face_up; });
}

bool cardsFaceDown(const CardList& cards) {
    return !cards.empty() &&
           std::all_of(cards.begin(), cards.end(), [](const AbstractCard* c) { return !c->face_up; });
}

// Each card must be its predecessor's rank plus dir, modulo mod. With mod 13 and dir -1, ranks 0
// then 12 pass; the default 8192 makes wrapping unreachable for card ranks. One face-up card is a
// sequence.
bool isRankSequence(const CardList& cards, int mod, int dir) {
    if (!cardsFaceUp(cards)) return false;
    for (size_t i = 1; i < cards.size(); ++i) {
        if (rankMod(cards[i - 1]->rank + dir, mod) != cards[i]->rank) return false;
    }
    return true;
}

namespace {
// Checks the rank sequence first, then the predicate on each adjacent pair.
template <class Pred>
bool neighbours(const CardList& cards, int mod, int dir, Pred pred) {
    if (!isRankSequence(cards, mod, dir)) return false;
    for (size_t i = 1; i < cards.size(); ++i) {
        if (!pred(cards[i - 1], cards[i])) return false;
    }
    return true;
}
}  // namespace

bool isAlternateColorSequence(const CardList& cards, int mod, int dir) {
    return neighbours(cards, mod, dir, [](auto a, auto b) { return a->color != b->color; });
}

bool isSameColorSequence(const CardList& cards, int mod, int dir) {
    return neighbours(cards, mod, dir, [](auto a, auto b) { return a->color == b->color; });
}

bool isSameSuitSequence(const CardList& cards, int mod, int dir) {
    return neighbours(cards, mod, dir, [](auto a, auto b) { return a->suit == b->suit; });
}

// Neighbours must differ in suit; suits may repeat further apart.
bool isAnySuitButOwnSequence(const CardList& cards, int mod, int dir) {
    return neighbours(cards, mod, dir, [](auto a, auto b) { return a->suit != b->suit; });
}

int getNumberOfFreeStacks(const StackList& stacks) {
    return static_cast<int>(
        std::count_if(stacks.begin(), stacks.end(), [](const Stack* s) { return s->cards.empty(); }));
}

// Any empty stack or face-down top card makes the whole result empty, not just shorter.
CardList getPileFromStacks(const StackList& stacks, bool reverse) {
    CardList cards;
    for (const Stack* s : stacks) {
        if (s->cards.empty() || !s->cards.back()->face_up) return {};
        cards.push_back(s->cards.back());
    }
    if (reverse) std::reverse(cards.begin(), cards.end());
    return cards;
}

}  // namespace tavro
