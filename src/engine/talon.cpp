// The base talon.
#include "engine/talon.h"

#include "engine/errors.h"
#include "engine/game.h"
#include "engine/gamedb.h"
#include "engine/mygettext.h"

namespace tavro {

// The talon's own settings are cleared here so that Stack receives only the capabilities; the
// constructor reads max_rounds and num_deal from the untouched args.
StackArgs TalonStack::withoutTalonArgs(StackArgs args) {
    args.max_rounds.reset();
    args.num_deal.reset();
    return args;
}

TalonStack::TalonStack(double x, double y, Game& game, const StackArgs& args)
    : Stack(x, y, game, withoutTalonArgs(args)),
      max_rounds(args.max_rounds.value_or(1)),
      num_deal(args.num_deal.value_or(1)) {
    // Qualified so this class's reset runs, which sets round to 1 and empties base_cards after
    // Stack's own reset.
    TalonStack::resetGame();
}

void TalonStack::resetGame() {
    Stack::resetGame();
    round = 1;
    base_cards.clear();
}

void TalonStack::assertStack() {
    Stack::assertStack();
    const int n = game->gameinfo.redeals;
    // A negative redeals value must equal max_rounds itself; otherwise max_rounds is one more, so
    // redeals 2 needs max_rounds 3.
    TAVRO_ASSERT_MSG(max_rounds == (n < 0 ? n : n + 1),
                     str() + ": max_rounds does not match the game's redeals");
}

void TalonStack::removeAllCards() {
    // Every stack is emptied first; the texts are refreshed in a second pass, only once all stacks
    // are empty.
    for (Stack* s : game->allstacks) {
        while (!s->cards.empty()) s->removeCard(nullptr, true, false);
    }
    for (Stack* s : game->allstacks) s->updateText();
}

std::string TalonStack::getHelp() const {
    std::string redeals;
    if (max_rounds == VARIABLE_REDEALS) {
        redeals = _("Variable redeals.");
    } else if (max_rounds == UNLIMITED_REDEALS) {
        redeals = _("Unlimited redeals.");
    } else {
        const int n = max_rounds - 1;
        // The count is clamped at 0 for choosing the form, so max_rounds 1 gives n 0 and the
        // plural; the %d is then replaced by hand with n itself.
        redeals = ungettext("%d redeal", "%d redeals", static_cast<unsigned long>(n < 0 ? 0 : n));
        if (auto p = redeals.find("%d"); p != std::string::npos) redeals.replace(p, 2, std::to_string(n));
    }
    return _("Talon.") + " " + redeals;
}

}  // namespace tavro
