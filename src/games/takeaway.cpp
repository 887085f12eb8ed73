// The Take Away family: four open columns of 13 cards, taken apart onto
// discard piles that build up or down (Take Away), rebuilt into four
// alternate-colour runs (Four Stacks), or stripped down to their Queens
// (Striptease).
#include <algorithm>
#include <string>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {

namespace {

bool oneApart(int a, int b, int mod) { return rankMod(a + 1, mod) == b || rankMod(b + 1, mod) == a; }

// A discard pile: any card first, then one rank up or down modulo the
// stack's mod, any suit. It may grow past 13 cards and is never shaded.
struct TakeAway_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (from_stack == this || cs.size() != 1) return false;
        if (cards.empty()) return true;
        return oneApart(cards.back()->rank, cs.front()->rank, cap.mod);
    }
    void closeStack() override {}
    std::string getHelp() const override { return _("Foundation. Build up or down regardless of suit."); }
};

// Take Away's knobs; Take Away 8 has more discard piles.
struct TakeAwayKnobs {
    int reserves = 6;  // the discard piles
};

class TakeAway : public Game {
public:
    explicit TakeAway(const GameInfo& gi) : Game(gi) {
        RowStack_Class = stackKind<BasicRowStack>();
        // Room for the whole deck: a pile never fills up.
        Foundation_Class = stackKind<TakeAway_Foundation>({.mod = 13, .max_move = 0, .max_cards = 52});
    }

    void createGame() override {
        Layout l(*this);
        const int w = 2 * l.XM + (4 + knobs.reserves) * l.XS, h = l.YM + l.YS + 16 * l.YOFFSET;
        setSize(w, h);
        for (int i = 0; i < 4; ++i)
            s.rows.push_back(&RowStack_Class(l.XM + i * l.XS, l.YM, *this, {.max_move = 1, .max_accept = 0}));
        for (int i = 0; i < knobs.reserves; ++i) {
            Stack& f = Foundation_Class(2 * l.XM + (4 + i) * l.XS, l.YM, *this,
                                        {.suit = ANY_SUIT, .base_rank = ANY_RANK});
            fanDown(f, l);
            s.foundations.push_back(&f);
        }
        s.talon = &addStack<InitialDealTalonStack>(w - l.XS, h - l.YS);
        l.defaultStackGroups();
    }
    void startGame() override {
        _startDealNumRows(10);
        for (int i = 0; i < 3; ++i) s.talon->dealRow();
    }

protected:
    TakeAwayKnobs knobs;
};

struct TakeAway8 : TakeAway {
    explicit TakeAway8(const GameInfo& gi) : TakeAway(gi) { knobs.reserves = 8; }
};

// ---------------------------------------------------------------------------
// Four Stacks

struct FourStacks_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

class FourStacks : public Game {
public:
    explicit FourStacks(const GameInfo& gi) : Game(gi) { HighlightMatch_Rule = &Game::_shallHighlightMatch_AC; }

    void createGame() override {
        Layout l(*this);
        const int w = l.XM + 10 * l.XS, h = l.YM + l.YS + 16 * l.YOFFSET;
        setSize(w, h);
        for (int i = 0; i < 10; ++i) s.rows.push_back(&addStack<FourStacks_RowStack>(l.XM + i * l.XS, l.YM));
        s.talon = &addStack<InitialDealTalonStack>(w - l.XS, h - l.YS);
        l.defaultStackGroups();
    }
    void startGame() override {
        const StackList first = slice(s.rows, 0, 4);
        for (int i = 0; i < 10; ++i) s.talon->dealRow({.rows = first, .frames = 0});
        startDealSample();
        for (int i = 0; i < 3; ++i) s.talon->dealRow({.rows = first});
    }
    // Four complete runs from King to Ace in alternate colours, in whichever columns.
    bool isGameWon() const override {
        return std::all_of(s.rows.begin(), s.rows.end(), [](const Stack* r) {
            return r->cards.empty() || (r->cards.size() == 13 && cardsFaceUp(r->cards) &&
                                        isAlternateColorSequence(r->cards));
        });
    }
};

// ---------------------------------------------------------------------------
// Striptease

// A dealt column standing on its Queen; its face-down card turns only once
// every column is down to two cards.
struct Striptease_Reserve : OpenStack {
    using OpenStack::OpenStack;
    bool canFlipCard() const override {
        if (!OpenStack::canFlipCard()) return false;
        return std::none_of(game->s.reserves.begin(), game->s.reserves.end(),
                            [](const Stack* r) { return r->cards.size() > 2; });
    }
};

// A building pile: up or down by one rank, any suit, King and Ace
// neighbours, and with the Queens out of play a Jack and a King too.
struct Striptease_RowStack : UD_RK_RowStack {
    using UD_RK_RowStack::UD_RK_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        if (cards.empty()) return true;
        const int a = cards.back()->rank, b = cs.front()->rank;
        if ((a == JACK && b == KING) || (a == KING && b == JACK)) return true;
        return oneApart(a, b, 13);
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

class Striptease : public TakeAway {
public:
    using TakeAway::TakeAway;

    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(QUEEN)); }
    void createGame() override {
        Layout l(*this);
        const int w = l.XM + 9 * l.XS, h = l.YM + l.YS + 16 * l.YOFFSET;
        setSize(w, h);
        for (int i = 0; i < 4; ++i) {
            // The Queen at the bottom never moves and nothing is put on a column.
            Stack& r = addStack<Striptease_Reserve>(l.XM + i * l.XS, l.YM,
                                                    {.max_move = 1, .max_accept = 0, .min_cards = 1});
            fanDown(r, l);
            s.reserves.push_back(&r);
        }
        for (int i = 0; i < 4; ++i) {
            Stack& r = addStack<Striptease_RowStack>(l.XM + (5 + i) * l.XS, l.YM, {.mod = 13, .max_move = 0});
            fanDown(r, l);
            s.rows.push_back(&r);
        }
        s.talon = &addStack<InitialDealTalonStack>(w - l.XS, h - l.YS);
        l.defaultStackGroups();
    }
    void startGame() override {
        s.talon->dealRow({.rows = s.reserves, .frames = 0});
        s.talon->dealRow({.rows = s.reserves, .flip = 0, .frames = 0});
        for (int i = 0; i < 8; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        startDealSample();
        for (int i = 0; i < 3; ++i) s.talon->dealRow({.rows = s.reserves});
    }
    // Each column is down to its Queen.
    bool isGameWon() const override {
        return std::all_of(s.reserves.begin(), s.reserves.end(), [](const Stack* r) { return r->cards.size() == 1; });
    }
    bool shallHighlightMatch(const Stack&, const AbstractCard& card1, const Stack&,
                             const AbstractCard& card2) const override {
        if (card1.rank == QUEEN || card2.rank == QUEEN) return false;
        if ((card1.rank == JACK && card2.rank == KING) || (card1.rank == KING && card2.rank == JACK)) return true;
        return oneApart(card1.rank, card2.rank, 13);
    }
};

}  // namespace

void registerTakeAwayGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<TakeAway>({.id = 334, .name = n_("Take Away"), .game_type = GT_GOLF | GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Eliminator"), n_("Wolfpack"), n_("Strip")},
            .dealt = {.foundations = same(6, 0), .rows = same(4, 13)}}),
        game<TakeAway8>({.id = 784, .name = n_("Take Away 8"), .game_type = GT_GOLF | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = {.foundations = same(8, 0), .rows = same(4, 13)}}),
        game<FourStacks>({.id = 335, .name = n_("Four Stacks"), .game_type = GT_1DECK_TYPE | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = {.rows = same(4, 13) + same(6, 0)}}),
        game<Striptease>({.id = 654, .name = n_("Striptease"), .game_type = GT_GOLF, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = {.rows = same(4, 0), .reserves = same(4, 13)}}),
    });
}

}  // namespace tavro
