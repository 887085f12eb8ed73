// Matriarchy: sixteen piles in two rows build one suit each towards the
// middle of the table, the upper piles up from a King (King, Ace, 2, ...),
// the lower piles down from a Queen. The talon deals packets whose size
// follows a table from round to round, and every completed suit earns more
// rounds.
#include <algorithm>
#include <array>
#include <string>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/text.h"
#include "engine/hint/hint.h"
#include "engine/host/canvas.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

// Packet size of round r is DEAL[r - 1].
constexpr std::array<int, 18> DEAL = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 11, 10, 9, 8, 7, 6, 5};

std::string replaced(std::string text, const std::string& field, int n) {
    const auto at = text.find(field);
    if (at != std::string::npos) text.replace(at, field.size(), std::to_string(n));
    return text;
}

// Up in suit from the King, wrapping to the Ace; the King never leaves.
struct Matriarchy_UpRowStack : SS_RowStack {
    Matriarchy_UpRowStack(double x, double y, Game& game, const StackArgs& args)
        : SS_RowStack(x, y, game, StackArgs(args).fill({.base_rank = KING, .dir = 1, .mod = 13, .max_cards = 12,
                                                         .min_cards = 1})) {}
    ImageRef getBottomImage() const override { return _getSuitBottomImage(); }
};

// Down in suit from the Queen dealt to it; the Queen never leaves.
struct Matriarchy_DownRowStack : SS_RowStack {
    Matriarchy_DownRowStack(double x, double y, Game& game, const StackArgs& args)
        : SS_RowStack(x, y, game, StackArgs(args).fill({.base_rank = QUEEN, .dir = -1, .mod = 13, .max_cards = 12,
                                                         .min_cards = 1})) {}
    ImageRef getBottomImage() const override { return _getSuitBottomImage(); }
};

class Matriarchy_Talon : public WasteTalonStack {
public:
    using WasteTalonStack::WasteTalonStack;
    using WasteTalonStack::dealCards;

    // The rounds allowed: 11, one more for each column holding a suit's
    // worth, two for a suit complete on its two columns; at most 18.
    bool _updateMaxRounds() {
        int n = 11;
        const StackList& rows = game->s.rows;
        for (int i = 0; i < 8; i += 2) {
            const std::size_t l1 = rows[i]->cards.size() + rows[i + 8]->cards.size();
            const std::size_t l2 = rows[i + 1]->cards.size() + rows[i + 9]->cards.size();
            if (l1 + l2 == 26)
                n += 2;
            else if (l1 >= 13 || l2 >= 13)
                n += 1;
        }
        n = std::min(n, static_cast<int>(DEAL.size()));
        if (n == max_rounds) return false;
        max_rounds = n;
        return true;
    }
    int packet() const { return DEAL[static_cast<std::size_t>(std::clamp(round, 1, 18) - 1)]; }
    bool canDealCards() const override {
        // The allowed rounds follow the piles, whatever moved last.
        auto& self = const_cast<Matriarchy_Talon&>(*this);
        if (self._updateMaxRounds()) self.updateText();
        if (cards.empty() && waste->cards.empty()) return false;
        return static_cast<int>(cards.size()) >= packet() || round < max_rounds;
    }
    int dealCards(bool sound, bool) override {
        Game& g = *game;
        const StateScope state(g, S_DEAL);
        if (sound && !g.demo && !cards.empty()) g.playSample("dealwaste");
        const int n = packet();
        bool turned = false;
        for (int i = 0; i < n; ++i) {
            if (cards.empty()) {
                if (waste->cards.empty()) break;
                if (sound) g.playSample("turnwaste", 20);
                g.turnStackMove(*waste, *this);
                if (!turned) g.nextRoundMove(*this);
                turned = true;
            }
            g.flipMove(*this);
            g.moveMove(1, *this, *waste, 3, 0);
        }
        return n;
    }
    void updateText() override {
        if (game->preview > 1) return;
        TalonStack::updateText(false, true);
        if (texts.rounds)
            texts.rounds->config(
                replaced(replaced(_("Round %(round)d/%(max_rounds)d"), "%(round)d", round), "%(max_rounds)d",
                         max_rounds));
        if (texts.misc) texts.misc->config(fillNumber(_("Deal %d"), packet()));
    }
};

struct Matriarchy_Waste : WasteStack {
    using WasteStack::WasteStack;
    void updateText() override {
        WasteStack::updateText();
        auto* talon = static_cast<Matriarchy_Talon*>(game->s.talon);
        if (talon && talon->_updateMaxRounds()) talon->updateText();
    }
};

class Matriarchy : public Game {
public:
    explicit Matriarchy(const GameInfo& gi) : Game(gi) { Hint_Class = hintKind<CautiousDefaultHint>(); }

    void createGame() override {
        Layout l(*this);
        const int h = std::max(2 * l.YS, 11 * l.YOFFSET + (l.CH * 2) / 3);
        setSize(10 * l.XS + l.XM, 2 * h + l.YM);
        const int center = (2 * h + l.YM) / 2;
        const int c1 = center - l.TEXT_HEIGHT / 2, c2 = center + l.TEXT_HEIGHT / 2;
        for (int i = 0; i < 8; ++i) {
            Stack& r = addStack<Matriarchy_UpRowStack>(l.XM + i * l.XS, c1 - l.CH, {.suit = i / 2, .base_suit = i / 2});
            r.CARD_XOFFSET = 0;
            r.CARD_YOFFSET = -l.YOFFSET;
            s.rows.push_back(&r);
        }
        for (int i = 0; i < 8; ++i) {
            Stack& r = addStack<Matriarchy_DownRowStack>(l.XM + i * l.XS, c2, {.suit = i / 2, .base_suit = i / 2});
            fanDown(r, l);
            s.rows.push_back(&r);
        }
        const int x = l.XM + 8 * l.XS + l.XS / 2;
        s.waste = &addStack<Matriarchy_Waste>(x, c1 - l.CH / 2 - l.CH);
        l.createText(*s.waste, "s");
        s.talon = &addStack<Matriarchy_Talon>(x, c2 + l.CH / 2, {.max_rounds = VARIABLE_REDEALS});
        l.createText(*s.talon, "n");
        l.createRoundText(*s.talon, "ss");
        s.talon->texts.misc = l.createGameText({x + l.CW / 2, center, ANCHOR_CENTER}, "canvas_large");
        l.defaultStackGroups();
    }
    // The Queens come first, one to each lower pile of its suit.
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(QUEEN)); }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = slice(s.rows, 8, 16)});
        s.talon->dealCards();
    }
    bool isGameWon() const override { return s.talon->cards.empty() && s.waste->cards.empty(); }
    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) const override {
        if ((c1.rank == QUEEN && c2.rank == KING) || (c1.rank == KING && c2.rank == QUEEN)) return false;
        return c1.suit == c2.suit && ((c1.rank + 1) % 13 == c2.rank || (c2.rank + 1) % 13 == c1.rank);
    }
};

}  // namespace

void registerMatriarchyGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<Matriarchy>({.id = 17, .name = n_("Matriarchy"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = VARIABLE_REDEALS, .skill_level = SL_BALANCED,
            .dealt = {.talon = 94, .waste = 2, .rows = same(8, 0) + same(8, 1)}}),
    });
}

}  // namespace tavro
