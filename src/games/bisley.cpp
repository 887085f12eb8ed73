// The Bisley games: every suit is built on two foundations at once, one up
// from the Ace and one down from the King, meeting somewhere in the middle;
// Board Patience instead builds four foundations up from the rank of its
// first card. The games differ by table, deal and the kinds of their rows.
#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/core/stackwrapper.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/basecard.h"
#include "games/family.h"

namespace tavro {
namespace {

// The two foundations of a suit: up from the Ace, down from the King.
Stack& aceFoundation(Game& g, double x, double y, int suit, int max_move) {
    return g.addStack<SS_FoundationStack>(x, y, {.suit = suit, .max_move = max_move});
}
Stack& kingFoundation(Game& g, double x, double y, int suit, int max_move) {
    return g.addStack<SS_FoundationStack>(x, y, {.suit = suit, .base_rank = KING, .dir = -1, .max_move = max_move});
}

// The Ace (or King) foundations: every other one, from `first`.
StackList everyOther(const StackList& stacks, std::size_t first) {
    StackList out;
    for (std::size_t i = first; i < stacks.size(); i += 2) out.push_back(stacks[i]);
    return out;
}

// Bisley: twelve rows that build up or down by suit and are never refilled;
// the Aces start on their foundations.
class Bisley : public Game {
public:
    explicit Bisley(const GameInfo& gi) : Game(gi) {
        RowStack_Class = stackKind<UD_SS_RowStack>({.base_rank = NO_RANK});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override { createTable(6, 8); }
    // The Aces lie at the bottom of the talon, coming off Club, Spade, Heart, Diamond.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToBottom(cards, cardsOfRank(ACE));
    }
    void startGame() override {
        _startDealNumRowsAndDealSingleRow(3);
        s.talon->dealRow({.rows = everyOther(s.foundations, 0)});
    }

protected:
    // Two lines of rows, `first_line` in the upper one; the foundation pairs
    // in two columns to the right.
    void createTable(int first_line, int columns) {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS, YO = l.YOFFSET;
        const double w = 2 * XM + columns * XS, h = std::max(2 * (YM + YS + 8 * YO), YM + 5 * YS);
        setSize(w, h);
        const int nrows = first_line + 6;
        for (int i = 0; i < nrows; ++i) {
            const bool upper = i < first_line;
            Stack& row = RowStack_Class(XM + (upper ? i : i - first_line) * XS, upper ? YM : YM + YS + 8 * YO, *this);
            fanDown(row, l);
            s.rows.push_back(&row);
        }
        for (int suit = 0; suit < 4; ++suit) {
            s.foundations.push_back(&aceFoundation(*this, 2 * XM + (columns - 2) * XS, YM + suit * YS, suit, 0));
            s.foundations.push_back(&kingFoundation(*this, 2 * XM + (columns - 1) * XS, YM + suit * YS, suit, 0));
        }
        s.talon = &addStack<InitialDealTalonStack>(w - XS, h - YS);
        l.defaultStackGroups();
    }
};

// Two decks on three lines of eight rows.
struct DoubleBisley : Bisley {
    explicit DoubleBisley(const GameInfo& gi) : Bisley(gi) { Hint_Class = hintKind<CautiousDefaultHint>(); }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS, YO = l.YOFFSET;
        const double h = YM + std::max(3 * (YS + 8 * YO), 8 * YS);
        setSize(XM + 10 * XS, h);
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 8; ++j) {
                Stack& row = RowStack_Class(XM + j * XS, YM + k * (YS + 8 * YO), *this);
                fanDown(row, l);
                s.rows.push_back(&row);
            }
        for (int m = 0; m < 8; ++m) {
            s.foundations.push_back(&aceFoundation(*this, XM + 8 * XS, YM + m * YS, m / 2, 0));
            s.foundations.push_back(&kingFoundation(*this, XM + 9 * XS, YM + m * YS, m / 2, 0));
        }
        s.talon = &addStack<InitialDealTalonStack>(XM, h - YS);
        l.defaultStackGroups();
    }
};

// Two decks on 24 piles that do not build, two free cells, and the Kings
// starting on their foundations; a foundation card may come off again.
class Gloria : public Game {
public:
    using Game::Game;
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS, YO = l.YOFFSET;
        const double w = XM + 12 * XS;
        setSize(w, YM + 2 * YS + 2 * (YS + 5 * YO));
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < 12; ++j) {
                Stack& row = addStack<BasicRowStack>(XM + j * XS, YM + 2 * YS + k * (YS + 5 * YO), {.max_accept = 0});
                fanDown(row, l);
                s.rows.push_back(&row);
            }
        for (int k = 0; k < 8; ++k) {
            s.foundations.push_back(&aceFoundation(*this, XM + (2 + k) * XS, YM, k / 2, 1));
            s.foundations.push_back(&kingFoundation(*this, XM + (2 + k) * XS, YM + YS, k / 2, 1));
        }
        s.reserves.push_back(&addStack<ReserveStack>(XM, YM));
        s.reserves.push_back(&addStack<ReserveStack>(w - XS, YM));
        s.talon = &addStack<InitialDealTalonStack>(XM, YM + YS);
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToBottom(cards, cardsOfRank(KING));
    }
    void startGame() override {
        _startDealNumRowsAndDealSingleRow(3);
        s.talon->dealRow({.rows = everyOther(s.foundations, 1)});
    }
};

// Eight rows up or down in alternate colours between the two lines of
// foundations, which start empty.
class Realm : public Game {
public:
    explicit Realm(const GameInfo& gi) : Game(gi) {
        RowStack_Class = stackKind<UD_AC_RowStack>({.base_rank = NO_RANK});
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const double w = 3 * XM + 8 * XS, h = YM + 2 * YS + 15 * l.YOFFSET;
        setSize(w, h);
        for (int i = 0; i < 8; ++i) {
            Stack& row = RowStack_Class(2 * XM + i * XS, YM + YS, *this);
            fanDown(row, l);
            s.rows.push_back(&row);
        }
        for (int suit = 0; suit < 4; ++suit) {
            s.foundations.push_back(&aceFoundation(*this, XM + suit * XS, YM, suit, 0));
            s.foundations.push_back(&kingFoundation(*this, 3 * XM + (4 + suit) * XS, YM, suit, 0));
        }
        s.talon = &addStack<InitialDealTalonStack>(w - XS, h - YS);
        l.defaultStackGroups();
    }
    void startGame() override {
        _startDealNumRowsAndDealSingleRow(5);
        s.talon->dealRowAvail();
    }
};

// Up or down regardless of suit.
struct Mancunian : Realm {
    explicit Mancunian(const GameInfo& gi) : Realm(gi) {
        RowStack_Class = stackKind<UD_RK_RowStack>({.base_rank = NO_RANK});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
};

// No rows: the waste's top card is the only card in play, three dealt at a
// time and the waste turned back without limit.
class HospitalPatience : public Game {
public:
    using Game::Game;
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 6 * XS, YM + 2 * YS);
        s.talon = &addStack<WasteTalonStack>(XM, YM, {.max_rounds = UNLIMITED_REDEALS, .num_deal = 3});
        l.createText(*s.talon, "ne");
        s.waste = &addStack<WasteStack>(XM, YM + YS);
        l.createText(*s.waste, "ne");
        for (int suit = 0; suit < 4; ++suit) {
            s.foundations.push_back(&aceFoundation(*this, XM + (2 + suit) * XS, YM, suit, 0));
            s.foundations.push_back(&kingFoundation(*this, XM + (2 + suit) * XS, YM + YS, suit, 0));
        }
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealCards();
    }
};

// Ten rows up or down in alternate colours, wrapping; four foundations up
// by suit from the rank of the first card, shown in the info text.
class BoardPatience : public BaseCard_GameMethods<Game> {
public:
    explicit BoardPatience(const GameInfo& gi) : BaseCard_GameMethods<Game>(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_ACW;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 10 * XS, YM + 2 * YS + 12 * l.YOFFSET);
        base_card = nullptr;
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(&addStack<SS_FoundationStack>(XM + (3 + suit) * XS, YM, {.suit = suit, .mod = 13}));
        for (int i = 0; i < 10; ++i) {
            Stack& row = addStack<UD_AC_RowStack>(XM + i * XS, YM + YS, {.mod = 13});
            fanDown(row, l);
            s.rows.push_back(&row);
        }
        s.talon = &addStack<InitialDealTalonStack>(XM, YM);
        if (preview <= 1) texts.info = l.createGameText(l.getTextAttr(s.foundations.back(), "ne"));
        l.defaultStackGroups();
    }
    void startGame() override {
        dealBaseCard(0);
        _startDealNumRowsAndDealSingleRow(4);
        s.talon->dealRowAvail();
    }
};

// Two decks: four rows down and four up in alternate colours, and a talon
// that goes through once.
class Cringle : public Game {
public:
    explicit Cringle(const GameInfo& gi) : Game(gi) { HighlightMatch_Rule = &Game::_shallHighlightMatch_AC; }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const double w = XM + 8.5 * XS, h = YM + 3 * YS + 14 * l.XOFFSET;
        setSize(w, h);
        const int right = XM + 4 * XS + XS / 2;
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(&aceFoundation(*this, XM + suit * XS, YM, suit, 1));
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(&kingFoundation(*this, right + suit * XS, YM, suit, 1));
        for (int j = 0; j < 4; ++j) {
            Stack& row = addStack<AC_RowStack>(XM + j * XS, YM + YS);
            fanDown(row, l);
            s.rows.push_back(&row);
        }
        for (int j = 0; j < 4; ++j) {
            Stack& row = addStack<AC_RowStack>(right + j * XS, YM + YS, {.dir = 1});
            fanDown(row, l);
            s.rows.push_back(&row);
        }
        s.talon = &addStack<WasteTalonStack>(width - XS, height - YS, {.max_rounds = 1});
        l.createText(*s.talon, "n");
        s.waste = &addStack<WasteStack>(width - 2 * XS, height - YS);
        l.createText(*s.waste, "n");
        l.defaultStackGroups();
    }
    void startGame() override { _startDealNumRowsAndDealRowAndCards(4); }
};

// Thirteen rows: the first four get three cards, the others four.
struct Bisley13 : Bisley {
    using Bisley::Bisley;
    void createGame() override { createTable(7, 9); }
    void startGame() override {
        _startDealNumRows(3);
        s.talon->dealRow({.rows = slice(s.rows, 4)});
        s.talon->dealRow({.rows = everyOther(s.foundations, 0)});
    }
};

}  // namespace

void registerBisleyGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<Bisley>({.id = 290, .name = n_("Bisley"), .game_type = GT_1DECK_TYPE | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 0, .foundations = {1, 0, 1, 0, 1, 0, 1, 0}, .rows = same(12, 4)}}),
        game<DoubleBisley>({.id = 372, .name = n_("Double Bisley"),
            .game_type = GT_2DECK_TYPE | GT_OPEN | GT_ORIGINAL, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 0, .foundations = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0},
                      .rows = same(24, 4)}}),
        game<Gloria>({.id = 373, .name = n_("Gloria"), .game_type = GT_2DECK_TYPE | GT_OPEN | GT_ORIGINAL,
            .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 0, .foundations = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
                      .rows = same(24, 4), .reserves = same(2, 0)}}),
        game<Realm>({.id = 374, .name = n_("Realm"), .game_type = GT_1DECK_TYPE | GT_OPEN | GT_ORIGINAL, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 0, .foundations = same(8, 0), .rows = same(4, 7) + same(4, 6)}}),
        game<Mancunian>({.id = 375, .name = n_("Mancunian"), .game_type = GT_1DECK_TYPE | GT_OPEN | GT_ORIGINAL,
            .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 0, .foundations = same(8, 0), .rows = same(4, 7) + same(4, 6)}}),
        game<HospitalPatience>({.id = 686, .name = n_("Hospital Patience"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 49, .waste = 3, .foundations = same(8, 0)}}),
        game<BoardPatience>({.id = 692, .name = n_("Board Patience"), .game_type = GT_1DECK_TYPE | GT_OPEN,
            .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 0, .foundations = spread(4, 1), .rows = DealtStacks{6} + same(9, 5)}}),
        game<Cringle>({.id = 747, .name = n_("Cringle"), .game_type = GT_2DECK_TYPE | GT_ORIGINAL, .decks = 2,
            .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.talon = 63, .waste = 1, .foundations = same(8, 0), .rows = same(8, 5)}}),
    });
}

void registerBisley13Games(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<Bisley13>({.id = 343001, .name = n_("Bisley 13"), .game_type = GT_1DECK_TYPE | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 0, .foundations = {1, 0, 1, 0, 1, 0, 1, 0}, .rows = same(4, 3) + same(9, 4)}}),
    });
}

}  // namespace tavro
