// Row kinds: building tests, move limits and help texts.
#include "engine/stacks/rowstack.h"

#include <algorithm>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/mygettext.h"
#include "engine/host/host.h"
#include "engine/host/images.h"

namespace tavro {

namespace {

// The help of a building rule by direction; dir 0 builds by same rank.
std::string byDir(const Caps& cap, const char* up, const char* down) {
    if (cap.dir > 0) return _(up);
    if (cap.dir < 0) return _(down);
    return _("Tableau. Build by same rank.");
}

// Tries direction 1 and then -1 over the whole pile, so a pile passes when it runs either up or
// down; a pile that turns direction partway fails both.
template <class Test>
bool eitherWay(const CardList& cards, int mod, Test test) {
    return test(cards, mod, 1) || test(cards, mod, -1);
}

}  // namespace

// Any base rank and downward building are the defaults for every row; when images are loaded the
// vertical card offset is taken from them, otherwise the stack keeps its own.
BasicRowStack::BasicRowStack(double x, double y, Game& game, const StackArgs& args)
    : OpenStack(x, y, game, args.filled({.base_rank = ANY_RANK, .dir = -1})) {
    if (game.app && game.app->images) CARD_YOFFSET = {static_cast<double>(game.app->images->CARD_YOFFSET)};
}

// Only a row that takes no cards has help here; the others return an empty text and leave it to
// the kinds.
std::string BasicRowStack::getHelp() const { return cap.max_accept == 0 ? _("Tableau. No building.") : std::string(); }

// Offers the top 13 cards as one pile, the count a Spider foundation takes; with fewer than 13
// cards nothing can drop, and the first accepting stack in list order gets all 13.
std::pair<Stack*, int> BasicRowStack::spiderCanDropCards(const StackList& stacks) const {
    if (cards.size() < 13) return {nullptr, 0};
    const CardList pile(cards.end() - 13, cards.end());
    for (Stack* s : stacks) {
        if (s != this && s->acceptsCards(this, pile)) return {s, 13};
    }
    return {nullptr, 0};
}

// Null without app or images.
ImageRef BasicRowStack::getReserveBottomImage() const {
    return game->app && game->app->images ? game->app->images->getReserveBottom() : nullptr;
}

// Rows that move and take piles of any length, filled in only where the caller set no limit; the
// kind's sequence test decides which piles qualify.
SequenceRowStack::SequenceRowStack(double x, double y, Game& game, const StackArgs& args)
    : SequenceStack_StackMethods<BasicRowStack>(
          x, y, game, args.filled({.max_move = UNLIMITED_MOVES, .max_accept = UNLIMITED_ACCEPTS})) {}

// Each kind passes its own mod and dir to the matching sequence test, so one class builds up or
// down as its settings say.
bool AC_RowStack::_isSequence(const CardList& cs) const { return isAlternateColorSequence(cs, cap.mod, cap.dir); }
bool SC_RowStack::_isSequence(const CardList& cs) const { return isSameColorSequence(cs, cap.mod, cap.dir); }
bool SS_RowStack::_isSequence(const CardList& cs) const { return isSameSuitSequence(cs, cap.mod, cap.dir); }
bool RK_RowStack::_isSequence(const CardList& cs) const { return isRankSequence(cs, cap.mod, cap.dir); }
bool BO_RowStack::_isSequence(const CardList& cs) const { return isAnySuitButOwnSequence(cs, cap.mod, cap.dir); }

std::string AC_RowStack::getHelp() const {
    return byDir(cap, n_("Tableau. Build up by alternate color."), n_("Tableau. Build down by alternate color."));
}
std::string SC_RowStack::getHelp() const {
    return byDir(cap, n_("Tableau. Build up by color."), n_("Tableau. Build down by color."));
}
std::string SS_RowStack::getHelp() const {
    return byDir(cap, n_("Tableau. Build up by suit."), n_("Tableau. Build down by suit."));
}
std::string RK_RowStack::getHelp() const {
    return byDir(cap, n_("Tableau. Build up regardless of suit."), n_("Tableau. Build down regardless of suit."));
}
std::string BO_RowStack::getHelp() const {
    return byDir(cap, n_("Tableau. Build up in any suit but the same."),
                 n_("Tableau. Build down in any suit but the same."));
}

// A pile may be as long as the free reserves plus one: with 2 empty reserves, up to 3 cards move
// at once.
bool freeCellCanMoveCount(const Stack& self, const CardList& cs) {
    return static_cast<int>(cs.size()) <= getNumberOfFreeStacks(self.game->s.reserves) + 1;
}

// The kind's own move rule is checked first, then the count.
bool FreeCell_AC_RowStack::canMoveCards(const CardList& cs) const {
    return AC_RowStack::canMoveCards(cs) && freeCellCanMoveCount(*this, cs);
}
bool FreeCell_SS_RowStack::canMoveCards(const CardList& cs) const {
    return SS_RowStack::canMoveCards(cs) && freeCellCanMoveCount(*this, cs);
}
bool FreeCell_RK_RowStack::canMoveCards(const CardList& cs) const {
    return RK_RowStack::canMoveCards(cs) && freeCellCanMoveCount(*this, cs);
}

// All four kinds accept any pile whose ranks follow in dir, wrapped by mod, regardless of suit or
// colour.
bool Spider_AC_RowStack::_isAcceptableSequence(const CardList& cs) const { return isRankSequence(cs, cap.mod, cap.dir); }
bool Spider_SS_RowStack::_isAcceptableSequence(const CardList& cs) const { return isRankSequence(cs, cap.mod, cap.dir); }
bool Spider_SC_RowStack::_isAcceptableSequence(const CardList& cs) const { return isRankSequence(cs, cap.mod, cap.dir); }
bool Spider_BO_RowStack::_isAcceptableSequence(const CardList& cs) const { return isRankSequence(cs, cap.mod, cap.dir); }

// The help names building by rank alone, with the kind's condition applying to the units that
// move.
std::string Spider_AC_RowStack::getHelp() const {
    return byDir(cap,
                 n_("Tableau. Build up regardless of suit. Sequences of cards in alternate color can be moved as "
                    "a unit."),
                 n_("Tableau. Build down regardless of suit. Sequences of cards in alternate color can be moved as "
                    "a unit."));
}
std::string Spider_SS_RowStack::getHelp() const {
    return byDir(
        cap, n_("Tableau. Build up regardless of suit. Sequences of cards in the same suit can be moved as a unit."),
        n_("Tableau. Build down regardless of suit. Sequences of cards in the same suit can be moved as a unit."));
}
std::string Spider_SC_RowStack::getHelp() const {
    return byDir(
        cap, n_("Tableau. Build up regardless of suit. Sequences of cards in the same color can be moved as a unit."),
        n_("Tableau. Build down regardless of suit. Sequences of cards in the same color can be moved as a unit."));
}
std::string Spider_BO_RowStack::getHelp() const {
    return byDir(cap,
                 n_("Tableau. Build up regardless of suit. Sequences of cards in any suit but the same can be moved "
                    "as a unit."),
                 n_("Tableau. Build down regardless of suit. Sequences of cards in any suit but the same can be "
                    "moved as a unit."));
}

// Derived from BasicRowStack rather than the sequence row, with unlimited move and accept counts
// filled in.
Yukon_AC_RowStack::Yukon_AC_RowStack(double x, double y, Game& game, const StackArgs& args)
    : BasicRowStack(x, y, game, args.filled({.max_move = UNLIMITED_MOVES, .max_accept = UNLIMITED_ACCEPTS})) {}

// c2 must be one step of dir after c1, wrapped by mod: with dir -1, a c1 of rank r calls for rank
// rankMod(r - 1, mod).
bool Yukon_AC_RowStack::joinsByRank(const AbstractCard& c1, const AbstractCard& c2) const {
    return c2.rank == rankMod(c1.rank + cap.dir, cap.mod);
}

// Each kind adds its colour or suit condition to the rank step; the rank kind takes the step
// alone.
bool Yukon_AC_RowStack::_isYukonSequence(const AbstractCard& c1, const AbstractCard& c2) const {
    return joinsByRank(c1, c2) && c1.color != c2.color;
}
bool Yukon_SS_RowStack::_isYukonSequence(const AbstractCard& c1, const AbstractCard& c2) const {
    return joinsByRank(c1, c2) && c1.suit == c2.suit;
}
bool Yukon_SC_RowStack::_isYukonSequence(const AbstractCard& c1, const AbstractCard& c2) const {
    return joinsByRank(c1, c2) && c1.color == c2.color;
}
bool Yukon_RK_RowStack::_isYukonSequence(const AbstractCard& c1, const AbstractCard& c2) const {
    return joinsByRank(c1, c2);
}
bool Yukon_BO_RowStack::_isYukonSequence(const AbstractCard& c1, const AbstractCard& c2) const {
    return joinsByRank(c1, c2) && c1.suit != c2.suit;
}

// Only the join between the top card and the first offered card is checked, not the order inside
// the offered pile.
bool Yukon_AC_RowStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    if (!basicAcceptsCards(from_stack, cs)) return false;
    return cards.empty() || _isYukonSequence(*cards.back(), *cs.front());
}

// dir 0 has a single text shared by all kinds.
std::string Yukon_AC_RowStack::yukonHelp(const char* up, const char* down) const {
    if (cap.dir == 0) return _("Tableau. Build by same rank, can move any face-up cards regardless of sequence.");
    return _(cap.dir > 0 ? up : down);
}

std::string Yukon_AC_RowStack::getHelp() const {
    return yukonHelp(n_("Tableau. Build up by alternate color, can move any face-up cards regardless of sequence."),
                     n_("Tableau. Build down by alternate color, can move any face-up cards regardless of sequence."));
}
std::string Yukon_SS_RowStack::getHelp() const {
    return yukonHelp(n_("Tableau. Build up by suit, can move any face-up cards regardless of sequence."),
                     n_("Tableau. Build down by suit, can move any face-up cards regardless of sequence."));
}
std::string Yukon_SC_RowStack::getHelp() const {
    return yukonHelp(n_("Tableau. Build up by color, can move any face-up cards regardless of sequence."),
                     n_("Tableau. Build down by color, can move any face-up cards regardless of sequence."));
}
std::string Yukon_RK_RowStack::getHelp() const {
    return yukonHelp(n_("Tableau. Build up regardless of suit, can move any face-up cards regardless of sequence."),
                     n_("Tableau. Build down regardless of suit, can move any face-up cards regardless of sequence."));
}
std::string Yukon_BO_RowStack::getHelp() const {
    return yukonHelp(
        n_("Tableau. Build up by any suit but the same, can move any face-up cards regardless of sequence."),
        n_("Tableau. Build down by any suit but the same, can move any face-up cards regardless of sequence."));
}

// These rows fill in base_rank KING before the row kind fills its own defaults.
KingAC_RowStack::KingAC_RowStack(double x, double y, Game& game, const StackArgs& args)
    : AC_RowStack(x, y, game, args.filled({.base_rank = KING})) {}
KingSS_RowStack::KingSS_RowStack(double x, double y, Game& game, const StackArgs& args)
    : SS_RowStack(x, y, game, args.filled({.base_rank = KING})) {}
KingRK_RowStack::KingRK_RowStack(double x, double y, Game& game, const StackArgs& args)
    : RK_RowStack(x, y, game, args.filled({.base_rank = KING})) {}

// max_move 1 and max_accept 1 are filled in before SequenceRowStack fills its unlimited values, so
// these rows move and take single cards.
UD_RowStackBase::UD_RowStackBase(double x, double y, Game& game, const StackArgs& args)
    : SequenceRowStack(x, y, game, args.filled({.max_move = 1, .max_accept = 1})) {}

// The kind's suit or colour condition is tested in both directions through eitherWay.
bool UD_SC_RowStack::_isSequence(const CardList& cs) const {
    return eitherWay(cs, cap.mod, [](const CardList& c, int m, int d) { return isSameColorSequence(c, m, d); });
}
bool UD_AC_RowStack::_isSequence(const CardList& cs) const {
    return eitherWay(cs, cap.mod, [](const CardList& c, int m, int d) { return isAlternateColorSequence(c, m, d); });
}
bool UD_SS_RowStack::_isSequence(const CardList& cs) const {
    return eitherWay(cs, cap.mod, [](const CardList& c, int m, int d) { return isSameSuitSequence(c, m, d); });
}
bool UD_RK_RowStack::_isSequence(const CardList& cs) const {
    return eitherWay(cs, cap.mod, [](const CardList& c, int m, int d) { return isRankSequence(c, m, d); });
}
bool UD_BO_RowStack::_isSequence(const CardList& cs) const {
    return eitherWay(cs, cap.mod, [](const CardList& c, int m, int d) { return isAnySuitButOwnSequence(c, m, d); });
}

std::string UD_SC_RowStack::getHelp() const { return _("Tableau. Build up or down by color."); }
std::string UD_AC_RowStack::getHelp() const { return _("Tableau. Build up or down by alternate color."); }
std::string UD_SS_RowStack::getHelp() const { return _("Tableau. Build up or down by suit."); }
std::string UD_RK_RowStack::getHelp() const { return _("Tableau. Build up or down regardless of suit."); }
std::string UD_BO_RowStack::getHelp() const { return _("Tableau. Build up or down in any suit but the same."); }

// The count starts at the free reserves plus one. A row whose base_rank is not ANY_RANK gets no
// more; otherwise each free row doubles it. With 2 free reserves and 3 free rows: onto a non-empty
// row 3 << 3 = 24, onto an empty one 3 << 2 = 12.
int superMoveMaxMove(const Stack& self, int to_stack_ncards) {
    const Game& g = *self.game;
    const int m = getNumberOfFreeStacks(g.s.reserves) + 1;
    if (self.cap.base_rank != ANY_RANK) return m;
    int n = getNumberOfFreeStacks(g.s.rows);
    // With an empty target one fewer free row is counted; the clamp below turns a resulting -1
    // into 0.
    if (to_stack_ncards == 0) --n;
    // Beyond 20 free rows the pile is unlimited anyway; the cap keeps the shift defined.
    return m << std::clamp(n, 0, 20);
}

// Counts maximal stretches of one suit: suits Spades, Spades, Hearts, Spades give 3 runs; an empty
// list gives 0 and a single card 1.
int numSameSuitRuns(const CardList& cs) {
    if (cs.empty()) return 0;
    int runs = 1;
    // Walks from the top card down, counting each place where two neighbours differ in suit;
    // stopping at index 1 keeps i - 1 from going below zero.
    for (size_t i = cs.size() - 1; i > 0; --i) {
        if (cs[i - 1]->suit != cs[i]->suit) ++runs;
    }
    return runs;
}

}  // namespace tavro
