// Simplex: nine piles collect cards of equal rank, and four cards of one
// rank go together to a single foundation that shows the whole deck fanned
// across the table. The talon is dealt once through the waste.
#include <string>
#include <utility>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

bool isSameRankSequence(const CardList& cards) {
    for (const AbstractCard* c : cards)
        if (c->rank != cards.front()->rank) return false;
    return true;
}

// Takes four cards of one rank at once.
struct Simplex_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack*, const CardList& cs) const override {
        return cs.size() == 4 && isSameRankSequence(cs);
    }
    std::string getHelp() const override { return _("Foundation."); }
};

// Groups of equal rank move and are accepted as a whole; only a pile of
// four is dropped.
struct Simplex_RowStack : SequenceRowStack {
    using SequenceRowStack::SequenceRowStack;
    bool _isSequence(const CardList& cards) const override { return isSameRankSequence(cards); }
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override {
        if (cards.size() != 4) return {nullptr, 0};
        for (Stack* s : stacks)
            if (s != this && s->acceptsCards(this, cards)) return {s, 4};
        return {nullptr, 0};
    }
    std::string getHelp() const override { return BasicRowStack::getHelp(); }
};

class Simplex : public StartDealRowAndCards<Game> {
public:
    explicit Simplex(const GameInfo& gi) : StartDealRowAndCards<Game>(gi) {}

    void createGame() override {
        Layout l(*this);
        const int w = l.XM + 10 * l.XS;
        setSize(w, l.YM + 2 * l.YS + 4 * l.YOFFSET + l.TEXT_HEIGHT);
        s.talon = &addStack<WasteTalonStack>(l.XM, l.YM, {.max_rounds = 1});
        l.createText(*s.talon, "s");
        s.waste = &addStack<WasteStack>(l.XM + l.XS, l.YM);
        l.createText(*s.waste, "s");
        // A card taken back could never return (the foundation takes four at
        // once), so nothing leaves the foundation.
        Stack& f = addStack<Simplex_Foundation>(
            l.XM + 2 * l.XS, l.YM,
            {.suit = ANY_SUIT, .base_rank = ANY_RANK, .max_move = 0, .max_accept = 4, .max_cards = 52,
             .min_accept = 4});
        f.CARD_XOFFSET = (w - 3 * l.XS) / 51;
        f.CARD_YOFFSET = 0;
        s.foundations.push_back(&f);
        for (int i = 0; i < 9; ++i) {
            Stack& r = addStack<Simplex_RowStack>(l.XM + i * l.XS, l.YM + l.YS + l.TEXT_HEIGHT);
            fanDown(r, l);
            s.rows.push_back(&r);
        }
        l.defaultStackGroups();
    }
    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) const override {
        return c1.rank == c2.rank;
    }
};

}  // namespace

void registerSimplexGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<Simplex>({.id = 436, .name = n_("Simplex"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 42, .waste = 1, .foundations = same(1, 0), .rows = same(9, 1)}}),
    });
}

}  // namespace tavro
