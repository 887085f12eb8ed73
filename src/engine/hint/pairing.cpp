// The pair removal and the kinds of the pairing games.
#include "engine/hint/pairing.h"

#include "engine/core/acard.h"
#include "engine/core/gamerecords.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/talon.h"

namespace tavro {

namespace pairs {
// Ranks are indices with the Ace at 0, so a 5 (index 4) and an 8 (index 7) give 11. A King (12)
// reaches 11 with no card.
bool thirteen(const AbstractCard& a, const AbstractCard& b) { return a.rank + b.rank == 11; }
bool king(const AbstractCard& c) { return c.rank == KING; }
// An Ace (0) and a King (12) give 12, as do a 6 (5) and an 8 (7).
bool fourteen(const AbstractCard& a, const AbstractCard& b) { return a.rank + b.rank == 12; }
}  // namespace pairs

// Stacks that do not hold pair rules are skipped. Each call overwrites the rules set by an earlier
// call.
void setPairRules(Game& game, const PairRules& rules) {
    for (Stack* s : game.allstacks) {
        if (auto* holder = dynamic_cast<PairRulesHolder*>(s)) holder->rules = rules;
    }
}

bool removePair(Stack& source, Stack& target, int frames, int shadow) {
    Game& g = *source.game;
    // Any refusal here returns false before a sound plays or a card moves.
    if (&source == &target || source.cards.empty() || target.cards.empty() || g.s.foundations.empty()) return false;
    // The test the drop itself passed; a click-drop in point-and-click mode
    // reaches here without it.
    if (source.basicIsBlocked() || !target.acceptsCards(&source, {source.cards.back()})) return false;
    if (!g.demo) g.playSample("droppair", 200);
    Stack& home = *g.s.foundations.front();
    {
        // The fill state lasts only for the two moves, so the refills below run outside it. The
        // source's card moves first, which leaves the target's card on top of the foundation.
        const StateScope fill(g, S_FILL);
        g.moveMove(1, source, home, frames, shadow);
        g.moveMove(1, target, home, frames, shadow);
    }
    source.fillStack();
    target.fillStack();
    return true;
}

int dropAloneClick(Stack& stack, const PairRules& rules) {
    // A game without an alone test, an empty stack or a blocked stack returns 0, and nothing
    // sounds.
    if (!rules.alone || stack.cards.empty() || stack.basicIsBlocked()) return 0;
    const AbstractCard* top = stack.cards.back();
    Game& g = *stack.game;
    if (!top->face_up || !rules.alone(*top) || g.s.foundations.empty()) return 0;
    g.playSample("autodrop", 20);
    stack.playMoveMove(1, *g.s.foundations.front(), -1, -1, false);
    return 1;
}

Pairing_Foundation::Pairing_Foundation(double x, double y, Game& game, const StackArgs& args)
    : AbstractFoundationStack(x, y, game,
                              args.filled({.suit = ANY_SUIT, .base_rank = ANY_RANK, .dir = 0, .max_move = 0})) {}

// Only a single face-up card from another stack gets in this way; pairs come through removePair,
// which does not ask.
bool Pairing_Foundation::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    if (from_stack == this || cs.size() != 1 || !cs.front()->face_up) return false;
    if (static_cast<long>(cards.size()) + 1 > cap.max_cards) return false;
    return rules.alone && rules.alone(*cs.front());
}

std::string Pairing_Foundation::getHelp() const { return _("Foundation. Place pairs and single cards here."); }

void Pair_Hint::step010(const StackList& dropstacks, const StackList& rows) {
    DefaultHint::step010(dropstacks, pairTargets(rows));
}

StackList Pair_Hint::pairTargets(const StackList& rows) const {
    // The order is rows first, then reserves, then the talon if there is one.
    StackList targets = rows;
    targets.insert(targets.end(), game.s.reserves.begin(), game.s.reserves.end());
    if (game.s.talon) targets.push_back(game.s.talon);
    return targets;
}

}  // namespace tavro
