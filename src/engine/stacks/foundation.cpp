// Foundation kinds: acceptance by building rule, help texts, the full-stack
// shade and the same-base-rank rule.
#include "engine/stacks/foundation.h"

#include <algorithm>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/host/host.h"
#include "engine/host/images.h"

namespace tavro {

// With required set, a missing suit fails the assertion; otherwise a missing suit becomes
// ANY_SUIT, which is how the Spider foundations can be built without one.
int AbstractFoundationStack::suitArg(const StackArgs& args, bool required) {
    if (required) TAVRO_ASSERT_MSG(args.suit.has_value(), "a foundation needs its suit");
    return args.suit.value_or(ANY_SUIT);
}

// Clearing the suit lets the constructors below fill in their own suit value, instead of the
// caller's suit staying in the settings.
StackArgs AbstractFoundationStack::withoutSuit(StackArgs args) {
    args.suit.reset();
    return args;
}

// Delegates to the protected constructor, so every public path goes through the same filling of
// suit, base suit, Ace base, upward direction, single-card acceptance and the 13-card limit.
AbstractFoundationStack::AbstractFoundationStack(double x, double y, Game& game, const StackArgs& args)
    : AbstractFoundationStack(x, y, game, suitArg(args, true), withoutSuit(args)) {}

AbstractFoundationStack::AbstractFoundationStack(double x, double y, Game& game, int suit, const StackArgs& caps)
    : OpenStack(x, y, game,
                caps.filled({.suit = suit, .base_suit = suit, .base_rank = ACE, .dir = 1, .max_accept = 1,
                             .max_cards = 13})) {}

// Only an options object that exists and has quick play off stops it; without app or options,
// quick play runs. Unlike the open stack there is no double-click step and no check of the auto
// stacks, and each played move is added to the game's quick-play statistics.
int AbstractFoundationStack::rightclickHandler(const Event* event) {
    if (game->app && game->app->opt && !game->app->opt->quickplay) return 0;
    const int n = quickPlayHandler(event);
    game->stats.quickplay_moves += n;
    return n;
}

// The given lists are ignored: the drop stacks followed by the foundations serve as both sources
// and targets, built in a copy so the game's own list stays unchanged.
int AbstractFoundationStack::quickPlayHandler(const Event* event, const StackList*, const StackList*) {
    StackList stacks = game->sg.dropstacks;
    stacks.insert(stacks.end(), game->s.foundations.begin(), game->s.foundations.end());
    return OpenStack::quickPlayHandler(event, &stacks, &stacks);
}

// Only an exact count of max_cards closes the stack; a partly built foundation is left open and
// unshaded.
void AbstractFoundationStack::closeStack() {
    if (static_cast<long>(cards.size()) != cap.max_cards) return;
    is_filled = true;
    _shadeStack();
}

// Without app or images there is no bottom image; otherwise it is chosen by base_suit, so kinds
// that set base_suit to ANY_SUIT ask for that value.
ImageRef AbstractFoundationStack::getBottomImage() const {
    if (!game->app || !game->app->images) return nullptr;
    return game->app->images->getSuitBottom(cap.base_suit);
}

std::string AbstractFoundationStack::getHelp() const { return _("Foundation."); }

// The texts arrive marked with n_ and are translated here; a direction of 0 gives the same-rank
// text whatever was passed.
std::string AbstractFoundationStack::helpByDir(const char* up, const char* down) const {
    if (cap.dir > 0) return _(up);
    if (cap.dir < 0) return _(down);
    return _("Foundation. Build by same rank.");
}

SS_FoundationStack::SS_FoundationStack(double x, double y, Game& game, const StackArgs& args)
    : SS_FoundationStack(x, y, game, suitArg(args, true), withoutSuit(args)) {}

SS_FoundationStack::SS_FoundationStack(double x, double y, Game& game, int suit, const StackArgs& caps)
    : AbstractFoundationStack(x, y, game, suit, caps) {}

// An empty foundation takes any first card here, the base card rule being left to
// basicAcceptsCards; otherwise the first offered card must be one step of dir from the top card,
// wrapped by mod: with dir -1 and a top card of rank r, only rank rankMod(r - 1, mod) fits.
bool SS_FoundationStack::continuesRank(const CardList& cs) const {
    return cards.empty() || cs.front()->rank == rankMod(cards.back()->rank + cap.dir, cap.mod);
}

bool SS_FoundationStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    return basicAcceptsCards(from_stack, cs) && continuesRank(cs);
}

std::string SS_FoundationStack::getHelp() const {
    return helpByDir(n_("Foundation. Build up by suit."), n_("Foundation. Build down by suit."));
}

// Keeps the checks of basicAcceptsCards but replaces the plain rank step with follows.
bool DieRussische_Foundation::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    if (!basicAcceptsCards(from_stack, cs)) return false;
    return cards.empty() || follows(*cards.back(), *cs.front(), cap.dir, cap.mod);
}

bool DieRussische_Foundation::follows(const AbstractCard& top, const AbstractCard& next, int dir, int mod) {
    // The stripped suit has no Two to Six: the Seven follows the Ace.
    const int r = top.rank == ACE ? 5 : top.rank;
    // Only the top card's Ace is remapped, so with dir 1 the next rank must be rankMod(6, mod);
    // every other top rank steps as usual.
    return next.rank == rankMod(r + dir, mod);
}

// Both suit and base_suit become ANY_SUIT, so neither the first card nor later ones are tied to a
// suit; a base_suit given by the caller is kept.
RK_FoundationStack::RK_FoundationStack(double x, double y, Game& game, const StackArgs& args)
    : SS_FoundationStack(x, y, game, ANY_SUIT, withoutSuit(args).filled({.base_suit = ANY_SUIT})) {}

std::string RK_FoundationStack::getHelp() const {
    return helpByDir(n_("Foundation. Build up regardless of suit."), n_("Foundation. Build down regardless of suit."));
}

namespace {
// The foundation's suit goes to base_suit only, so the first card must be of that suit, while suit
// ANY_SUIT lets later cards come in other suits, which the colour kinds then restrict.
StackArgs colourFoundationCaps(const StackArgs& args) {
    const int suit = args.suit.value_or(ANY_SUIT);
    StackArgs caps = args;
    caps.suit.reset();
    return caps.filled({.suit = ANY_SUIT, .base_suit = suit});
}
}  // namespace

AC_FoundationStack::AC_FoundationStack(double x, double y, Game& game, const StackArgs& args)
    : SS_FoundationStack(x, y, game, suitArg(args, true), colourFoundationCaps(args)) {}

// The rank step comes first from the suit kind's test; the colour test is made only against a
// non-empty foundation, the first card being bound by base_suit instead.
bool AC_FoundationStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    if (!SS_FoundationStack::acceptsCards(from_stack, cs)) return false;
    return cards.empty() || cs.front()->color != cards.back()->color;
}

std::string AC_FoundationStack::getHelp() const {
    return helpByDir(n_("Foundation. Build up by alternate color."), n_("Foundation. Build down by alternate color."));
}

SC_FoundationStack::SC_FoundationStack(double x, double y, Game& game, const StackArgs& args)
    : SS_FoundationStack(x, y, game, suitArg(args, true), colourFoundationCaps(args)) {}

// As the alternate-colour kind, with the two colours required to be equal.
bool SC_FoundationStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    if (!SS_FoundationStack::acceptsCards(from_stack, cs)) return false;
    return cards.empty() || cs.front()->color == cards.back()->color;
}

std::string SC_FoundationStack::getHelp() const {
    return helpByDir(n_("Foundation. Build up by color."), n_("Foundation. Build down by color."));
}

BO_FoundationStack::BO_FoundationStack(double x, double y, Game& game, const StackArgs& args)
    : SS_FoundationStack(x, y, game, suitArg(args, true), colourFoundationCaps(args)) {}

// Compares the offered card's suit with the top card's only; a suit that appears lower in the pile
// may come back.
bool BO_FoundationStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    if (!SS_FoundationStack::acceptsCards(from_stack, cs)) return false;
    return cards.empty() || cs.front()->suit != cards.back()->suit;
}

std::string BO_FoundationStack::getHelp() const {
    return helpByDir(n_("Foundation. Build up in any suit but the same."),
                     n_("Foundation. Build down in any suit but the same."));
}

// The suit is optional here and defaults to ANY_SUIT. max_move 0 keeps the run from leaving, and
// min_accept and max_accept of 13 make a drop all or nothing.
Spider_SS_Foundation::Spider_SS_Foundation(double x, double y, Game& game, const StackArgs& args)
    : AbstractFoundationStack(
          x, y, game, suitArg(args, false),
          withoutSuit(args).filled(
              {.base_rank = KING, .dir = -1, .max_move = 0, .max_accept = 13, .min_accept = 13})) {}

// basicAcceptsCards applies the settings; _isRun adds the check that the offered cards form one
// run in the kind's sense, in direction dir.
bool Spider_SS_Foundation::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    return basicAcceptsCards(from_stack, cs) && _isRun(cs);
}

bool Spider_SS_Foundation::_isRun(const CardList& cs) const { return isSameSuitSequence(cs, cap.mod, cap.dir); }
bool Spider_AC_Foundation::_isRun(const CardList& cs) const {
    return isAlternateColorSequence(cs, cap.mod, cap.dir);
}
bool Spider_SC_Foundation::_isRun(const CardList& cs) const { return isSameColorSequence(cs, cap.mod, cap.dir); }
bool Spider_RK_Foundation::_isRun(const CardList& cs) const { return isRankSequence(cs, cap.mod, cap.dir); }
bool Spider_BO_Foundation::_isRun(const CardList& cs) const {
    return isAnySuitButOwnSequence(cs, cap.mod, cap.dir);
}

// Looks at the foundations in list order and stops at the first non-empty one, whose bottom card
// sets the rank; with every foundation empty, any first card the kind accepts is allowed.
bool varyAcceptsFirstCard(const Stack& self, const CardList& cs) {
    for (const Stack* f : self.game->s.foundations) {
        if (!f->cards.empty()) return cs.front()->rank == f->cards.front()->rank;
    }
    return true;
}

std::string varyBaseCardText(const Stack& self) {
    const StackList& fs = self.game->s.foundations;
    // Searches from the last foundation backward and names the bottom rank of the first non-empty
    // one found; with all empty, the plain base card text is used.
    const auto it = std::find_if(fs.rbegin(), fs.rend(), [](const Stack* f) { return !f->cards.empty(); });
    if (it == fs.rend()) return self._getBaseCard();
    return self._getBaseCard((*it)->cards.front()->rank);
}

}  // namespace tavro
