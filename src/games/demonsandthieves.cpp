// Demons and Thieves: a two-deck game with a thirteen-card reserve, rows of
// two kinds, and foundations whose starting rank a card turned up at the
// deal decides.
#include <algorithm>
#include <string>

#include "engine/host/canvas.h"
#include "engine/core/errors.h"
#include "engine/stacks/foundation.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/io/gamestate.h"
#include "engine/view/layout.h"
#include "engine/core/mygettext.h"
#include "engine/io/objfile.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/core/cards.h"
#include "engine/core/text.h"
#include "engine/io/imagefiles.h"
#include "games/basecard.h"
#include "games/family.h"

namespace tavro {
namespace {

// A card or run joins a row when its first card continues the row's top card
// by the row's kind; the run itself need not be a sequence. What leaves a
// row is still decided by the row's own kind.
template <class Base>
struct DemonsAndThieves_StackMethods : Base {
    using Base::Base;
    // Only the pair made of the row's top card and the moving run's first card goes to
    // _isAcceptableSequence, so the row's kind and its dir decide the fit while the rest of the
    // run is never checked. An empty row takes whatever basicAcceptsCards allows.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!this->basicAcceptsCards(from_stack, cs)) return false;
        return this->cards.empty() || this->_isAcceptableSequence({this->cards.back(), cs.front()});
    }
};

// The four rows left of the half-card gap in createGame.
struct DemonsAndThieves_AC_RowStack : DemonsAndThieves_StackMethods<AC_RowStack> {
    using DemonsAndThieves_StackMethods<AC_RowStack>::DemonsAndThieves_StackMethods;
};

// The five rows right of the gap, the ones the deal fills with eight cards each.
struct DemonsAndThieves_SS_RowStack : DemonsAndThieves_StackMethods<SS_RowStack> {
    using DemonsAndThieves_StackMethods<SS_RowStack>::DemonsAndThieves_StackMethods;
};

class DemonsAndThieves : public Game {
public:
    explicit DemonsAndThieves(const GameInfo& gi) : Game(gi) { HighlightMatch_Rule = &Game::_shallHighlightMatch_ACW; }

    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS, TH = l.TEXT_HEIGHT;
        const int decks = gameinfo.decks;
        // ry makes room for the round text above the talon and ty for the info text under the
        // foundations; each is zero when its text is off.
        const int ry = round_text ? TH : 0, ty = text ? TH : 0;
        // The rows area is the larger of three card heights and one card height plus 130, e.g. YS
        // = 100 gives max(300, 230) = 300.
        const int h = std::max(3 * YS, YS + 130) + ry;
        // Two decks give max(9.5, 8) = 9.5 card widths: four rows, a half-card gap and five rows.
        setSize(XM + (2 + std::max(9.5, 4.0 * decks)) * XS + XM, YM + YS + TH + h);
        s.talon = &addStack<WasteTalonStack>(XM, YM + ry, {.max_rounds = max_rounds, .num_deal = num_deal});
        l.createText(*s.talon, "s");
        if (round_text) l.createRoundText(*s.talon, "n");
        s.waste = &addStack<WasteStack>(XM + XS, YM + ry);
        l.createText(*s.waste, "s");
        // suit = i / decks puts a suit's foundations side by side: with two decks, i = 0 and 1 are
        // suit 0 and i = 2 and 3 are suit 1. mod = 13 lets a foundation wrap from King to Ace,
        // which it needs because its base may be any rank.
        for (int i = 0; i < 4 * decks; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(2 * XM + (2 + i) * XS, YM + ry,
                                                                  {.suit = i / decks, .mod = 13, .max_move = 0}));
        if (text) {
            // With two decks there are eight foundations, fewer than ten, so the text goes to the
            // south-east of the last one and is moved right by one margin.
            LayoutTextAttr at = l.getTextAttr(s.foundations.back(), 4 * decks < 10 ? "se" : "s");
            if (4 * decks < 10) at.x += XM;
            texts.info = l.createGameText(at);
        }
        // Each reserve card lies 10 pixels below the one before, with no sideways shift.
        Stack& reserve = addStack<OpenStack>(XM, YM + YS + TH + ry);
        reserve.CARD_XOFFSET = 0;
        reserve.CARD_YOFFSET = 10;
        s.reserves.push_back(&reserve);
        const int y = YM + YS + ry + ty;
        double x = 2 * XM + 2 * XS;
        for (int i = 0; i < 4; ++i, x += XS)
            s.rows.push_back(&addStack<DemonsAndThieves_AC_RowStack>(x, y, {.base_rank = ANY_RANK, .dir = dir}));
        x += XS / 2.0;
        for (int i = 0; i < 5; ++i, x += XS)
            s.rows.push_back(&addStack<DemonsAndThieves_SS_RowStack>(x, y, {.base_rank = ANY_RANK, .dir = dir}));
        l.defaultStackGroups();
    }

    void startGame() override {
        startDealSample();
        // The base is cleared first so that the foundations start from the Ace and the text shows
        // no rank until a card is turned up.
        setBaseCard(nullptr);
        updateText();
        // slice from index 4 gives the five right-hand rows. Seven rows onto those five plus one
        // row onto all nine deal 35 + 9 = 44 cards.
        const StackList by_suit = slice(s.rows, 4);
        for (int i = 0; i < 7; ++i) s.talon->dealRow({.rows = by_suit, .frames = 0});
        s.talon->dealRow();
        // The next talon card fixes every foundation's base rank. It goes to the first foundation
        // of its suit, at index suit × decks; suit 2 with two decks gives index 4.
        AbstractCard* base = s.talon->cards.back();
        setBaseCard(base);
        flipMove(*s.talon);
        moveMove(1, *s.talon, *s.foundations.at(static_cast<std::size_t>(base->suit * gameinfo.decks)));
        updateText();
        Stack& reserve = *s.reserves.front();
        // This takes 13 cards for the reserve. From 104 cards, 44 go to the rows, 1 to a
        // foundation, 13 to the reserve and 1 to the waste, which leaves the 45 the registration
        // expects.
        for (int i = 0; i < 13; ++i) moveMove(1, *s.talon, reserve, 4, 0);
        if (reserve.canFlipCard()) flipMove(reserve);
        s.talon->dealCards();
    }

    void updateText() override { basecard::showRank(*this, base_card); }

    void _saveGameHook(ObjectWriter& writer) override { basecard::save(writer, base_card); }
    void _loadGameHook(ObjectReader& reader) override { basecard::load(*this, reader); }
    void _restoreGameHook(Game& loaded) override {
        // The foundations' base rank is set again only when the restored game has a base card.
        if (AbstractCard* card = basecard::restored(*this, loaded)) setBaseCard(card);
    }

private:
    // This keeps base_card and every foundation's base_rank in step. It must be called whenever
    // either of them changes.
    void setBaseCard(AbstractCard* card) {
        base_card = card;
        // Until a deal turns one up the foundations keep their own base, the Ace.
        for (Stack* f : s.foundations) f->cap.base_rank = card ? card->rank : ACE;
    }

    AbstractCard* base_card = nullptr;
    // Three passes through the talon, matching the registered two redeals.
    int max_rounds = 3;
    int num_deal = 1;
    bool text = true;
    bool round_text = true;
    int dir = -1;
};

}  // namespace

void registerDemonsAndThievesGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // One card lies on one of the eight foundations, and four rows of 1 plus five rows of 8 make
    // 44 cards.
    registerTable(gm, {
        game<DemonsAndThieves>({.id = 889, .name = n_("Demons and Thieves"), .game_type = GT_FORTY_THIEVES,
            .decks = 2, .redeals = 2, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 45, .waste = 1, .foundations = spread(8, 1),
                      .rows = same(4, 1) + same(5, 8), .reserves = DealtStacks{13}}}),
    });
}

}  // namespace tavro
