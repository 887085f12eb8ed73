// Two two-deck games of the zodiac module. In Zodiac, 24 piles and eight
// single-card reserves are fed from the talon with unlimited redeals, and
// the foundations may be played to only once talon and waste are out. In
// Twelve Sleeping Maids, twelve face-down reserves may be uncovered, left
// to right, only while a tableau pile is empty.
#include <algorithm>
#include <string>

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

// ---------------------------------------------------------------------------
// Zodiac

// Up or down in suit, one card at a time; a card never moves from one
// zodiac pile to another, and an emptied pile stays empty.
struct Zodiac_RowStack : UD_SS_RowStack {
    using UD_SS_RowStack::UD_SS_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (contains(game->s.rows, from_stack)) return false;
        return UD_SS_RowStack::acceptsCards(from_stack, cs);
    }
    std::string getHelp() const override { return _("Tableau. Build up or down by suit."); }
};

struct Zodiac_ReserveStack : ReserveStack {
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (contains(game->s.rows, from_stack)) return false;
        return ReserveStack::acceptsCards(from_stack, cs);
    }
};

// Played to only once the talon and the waste are out.
struct Zodiac_Foundation : SS_FoundationStack {
    using SS_FoundationStack::SS_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!game->s.talon->cards.empty() || !game->s.waste->cards.empty()) return false;
        return SS_FoundationStack::acceptsCards(from_stack, cs);
    }
    std::string getHelp() const override {
        return cap.dir < 0 ? _("Foundation. Build down by suit.") : _("Foundation. Build up by suit.");
    }
};

class Zodiac : public Game {
public:
    explicit Zodiac(const GameInfo& gi) : Game(gi) { HighlightMatch_Rule = &Game::_shallHighlightMatch_SS; }

    void createGame() override {
        Layout l(*this);
        setSize(l.XM + 12 * l.XS, l.YM + 5 * l.YS);
        for (int i = 0; i < 12; ++i)
            for (const int y : {l.YM, l.YM + 4 * l.YS}) {
                Stack& r = addStack<Zodiac_RowStack>(l.XM + i * l.XS, y,
                                                     {.base_rank = NO_RANK, .max_move = 1, .max_accept = 1});
                r.CARD_XOFFSET = 0;
                r.CARD_YOFFSET = 0;
                s.rows.push_back(&r);
            }
        for (int suit = 0; suit < 4; ++suit) {
            const int x = l.XM + (4 + suit) * l.XS;
            s.foundations.push_back(&addStack<Zodiac_Foundation>(x, l.YM + l.YS, {.suit = suit}));
            s.foundations.push_back(
                &addStack<Zodiac_Foundation>(x, l.YM + 3 * l.YS, {.suit = suit, .base_rank = KING, .dir = -1}));
        }
        for (int i = 0; i < 8; ++i)
            s.reserves.push_back(&addStack<Zodiac_ReserveStack>(l.XM + (2 + i) * l.XS, l.YM + 2 * l.YS));
        s.talon = &addStack<WasteTalonStack>(l.XM + l.XS, l.YM + l.YS, {.max_rounds = UNLIMITED_REDEALS});
        l.createText(*s.talon, "sw");
        s.waste = &addStack<WasteStack>(l.XM + 2 * l.XS, l.YM + l.YS);
        l.createText(*s.waste, "se");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealRow();
        s.talon->dealCards();
    }
};

// ---------------------------------------------------------------------------
// Twelve Sleeping Maids

// A maid is uncovered only while a tableau pile is empty, and only once
// every maid to its left is.
struct TwelveSleepingMaids_Reserve : OpenStack {
    using OpenStack::OpenStack;
    bool canFlipCard() const override {
        if (!OpenStack::canFlipCard()) return false;
        const StackList& rows = game->s.rows;
        if (std::none_of(rows.begin(), rows.end(), [](const Stack* r) { return r->cards.empty(); })) return false;
        const StackList& maids = game->s.reserves;
        const auto at = std::find(maids.begin(), maids.end(), this);
        return at == maids.begin() || (*(at - 1))->cards.empty();
    }
    std::string getHelp() const override { return _("Reserve. No building."); }
};

class TwelveSleepingMaids : public Game {
public:
    explicit TwelveSleepingMaids(const GameInfo& gi) : Game(gi) { HighlightMatch_Rule = &Game::_shallHighlightMatch_SS; }

    void createGame() override {
        Layout l(*this);
        const int w = l.XM + 12 * l.XS, h = l.YM + 3 * l.YS + 14 * l.YOFFSET;
        setSize(w, h);
        for (int i = 0; i < 12; ++i) {
            Stack& maid = addStack<TwelveSleepingMaids_Reserve>(l.XM + i * l.XS, l.YM);
            fanDown(maid, l);
            s.reserves.push_back(&maid);
        }
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(l.XM + (2 + i) * l.XS, l.YM + l.YS + 3 * l.YOFFSET,
                                                                  {.suit = i / 2, .base_rank = KING, .mod = 13}));
        for (int i = 0; i < 8; ++i) {
            Stack& r = addStack<SS_RowStack>(l.XM + (2 + i) * l.XS, l.YM + 2 * l.YS + 3 * l.YOFFSET);
            fanDown(r, l);
            s.rows.push_back(&r);
        }
        s.talon = &addStack<WasteTalonStack>(w - l.XS, h - l.YS - l.TEXT_HEIGHT, {.max_rounds = 3});
        l.createText(*s.talon, "s");
        l.createRoundText(*s.talon, "n");
        s.waste = &addStack<WasteStack>(w - 2 * l.XS, h - l.YS - l.TEXT_HEIGHT);
        l.createText(*s.waste, "s");
        l.defaultStackGroups();
    }
    void startGame() override {
        for (int i = 0; i < 4; ++i) s.talon->dealRow({.rows = s.reserves, .flip = 0, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
};

}  // namespace

void registerZodiacGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<Zodiac>({.id = 467, .name = n_("Zodiac"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_BALANCED,
            .dealt = {.talon = 71, .waste = 1, .foundations = same(8, 0), .rows = same(24, 1),
                      .reserves = same(8, 1)}}),
        // A King may go home at once after the deal, and a maid then be uncovered.
        game<TwelveSleepingMaids>({.id = 722, .name = n_("Twelve Sleeping Maids"), .game_type = GT_2DECK_TYPE,
            .decks = 2, .redeals = 2, .skill_level = SL_BALANCED,
            .dealt = {.talon = anyCounts(1), .waste = anyCounts(1), .foundations = anyCounts(8),
                      .rows = anyCounts(8), .rows_face_up = anyCounts(8), .reserves = anyCounts(12)}}),
    });
}

}  // namespace tavro
