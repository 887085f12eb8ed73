// Doublets: one foundation built by doubling the value of its top card, seven
// one-card reserves around it and a talon turned onto a waste with two
// redeals. Kings never go home; they are parked in the reserves, and the game
// is won with the other 48 cards on the foundation.
#include <cstddef>
#include <utility>

#include "engine/core/acard.h"
#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"
#include "games/fortythieves.h"

namespace tavro {
namespace {

// A card whose value (Ace 1 ... King 13) is twice the top card's, less 13
// above 13: from the Ace it runs 2, 4, 8, 3, 6, Queen, Jack, 9, 5, 10, 7 and
// round to the Ace again; only a King follows a King.
class Doublets_Foundation : public AbstractFoundationStack {
public:
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        return cards.empty() || cs.front()->rank == rankMod(2 * cards.back()->rank + 1, cap.mod);
    }
    std::string getHelp() const override { return _("Foundation."); }
};

class Doublets : public Game {
public:
    explicit Doublets(const GameInfo& gi) : Game(gi) { Hint_Class = hintKind<CautiousDefaultHint>(); }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 5.5 * XS, YM + 4 * YS);
        const auto at = [&](int dx, int dy) {
            return std::pair{XM + ((2 * dx + 5) * XS) / 2, YM + ((2 * dy + 1) * YS) / 2};
        };
        // Round the empty centre.
        for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}}) {
            const auto [x, y] = at(dx, dy);
            s.rows.push_back(&addStack<ReserveStack>(x, y));
        }
        const auto [fx, fy] = at(1, 2);
        Stack& f = addStack<Doublets_Foundation>(
            fx, fy, {.suit = ANY_SUIT, .dir = 0, .mod = 13, .max_move = 0, .max_cards = 48});
        l.createText(f, "s");
        s.foundations.push_back(&f);
        s.talon = &talonAt(*this, stackKind<WasteTalonStack>(), XM, YM + (3 * YS) / 2, {.max_rounds = 3});
        l.createText(*s.talon, "s");
        l.createRoundText(*s.talon, "nn");
        s.waste = &addStack<WasteStack>(XM + XS, YM + (3 * YS) / 2);
        l.createText(*s.waste, "s");
        l.defaultStackGroups();
    }
    // The first eight cards that are no Kings go on top, the Kings met on the
    // way to the bottom: no King is dealt to a reserve or the foundation.
    CardList _shuffleHook(CardList cards) override {
        CardList kings, top;
        std::size_t i = 0;
        for (; i < cards.size() && top.size() < 8; ++i) (cards[i]->rank == KING ? kings : top).push_back(cards[i]);
        CardList out = kings;
        out.insert(out.end(), cards.begin() + static_cast<std::ptrdiff_t>(i), cards.end());
        out.insert(out.end(), top.begin(), top.end());
        return out;
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow();
        s.talon->dealRow({.rows = s.foundations});
        s.talon->dealCards();
    }
    // Nothing is turned or dropped by itself or by a double click.
    AutoStacks getAutoStacks() const override { return {{}, {}, sg.dropstacks}; }
    bool isGameWon() const override {
        return s.talon->cards.empty() && s.waste->cards.empty() && s.foundations.front()->cards.size() == 48;
    }
    // An emptied reserve takes the waste's card at once, the talon turning
    // one first when the waste is empty.
    void fillStack(Stack& stack) override {
        if (stack.cards.empty() && contains(s.rows, &stack)) refillRowFromWaste(*this, stack);
    }
};

}  // namespace

void registerDoubletsGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<Doublets>({.id = 111, .name = n_("Doublets"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 2,
            .skill_level = SL_MOSTLY_LUCK, .altnames = {n_("Double or Quits")},
            .dealt = {.talon = 43, .waste = 1, .foundations = same(1, 1), .rows = same(7, 1)}}),
    });
}

}  // namespace tavro
