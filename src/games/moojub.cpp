// The Moojub module: two one-deck games whose foundations keep rules of
// their own. Moojub starts a grid of 32 foundations in strict order, each
// row holding one suit; Four Kingdoms fills each suit's dungeon, tower,
// castle, subjects and guest chamber in a prescribed order.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/host/canvas.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

// ---------------------------------------------------------------------------
// Moojub

constexpr int MOOJUB_ROWS = 4;  // one suit per row of foundations

// Builds up in the suit it was started with, King followed by Ace. A new
// foundation starts only after the one before it, in its row's suit, and
// only with the lowest card of that suit that is free and has nowhere else
// to go.
struct Moojub_Foundation : RK_FoundationStack {
    using RK_FoundationStack::RK_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (cs.size() != 1) return false;
        const AbstractCard& c = *cs.front();
        if (!cards.empty()) return c.suit == cards.back()->suit && RK_FoundationStack::acceptsCards(from_stack, cs);
        const StackList& fs = game->s.foundations;
        if (id > 0 && fs[id - 1]->cards.empty()) return false;
        if (id >= MOOJUB_ROWS) {
            if (c.suit != fs[id - MOOJUB_ROWS]->cards.front()->suit) return false;
        } else {
            for (int i = 0; i < MOOJUB_ROWS; ++i)
                if (i != id && !fs[i]->cards.empty() && fs[i]->cards.front()->suit == c.suit) return false;
        }
        for (const Stack* r : game->s.rows)
            if (!r->cards.empty() && r->cards.back()->suit == c.suit && r->cards.back()->rank < c.rank) return false;
        for (const Stack* f : fs) {
            if (f->cards.empty()) continue;
            const AbstractCard& top = *f->cards.back();
            if (top.suit == c.suit && (top.rank + 1 == c.rank || (top.rank == KING && c.rank == ACE))) return false;
        }
        return true;
    }
};

class Moojub : public Game {
public:
    explicit Moojub(const GameInfo& gi) : Game(gi) {}

    void createGame() override {
        Layout l(*this);
        setSize(l.XM + 1.5 * l.XS + Foundations * l.XS, l.YM + 5 * l.YS);
        // The foundations come first, so that a foundation's id is its index.
        for (int j = 0; j < Foundations; ++j)
            for (int i = 0; i < MOOJUB_ROWS; ++i)
                s.foundations.push_back(&addStack<Moojub_Foundation>(
                    l.XM + l.XS * (j + 1.5), l.YM + (i + 1) * l.YS, {.suit = ANY_SUIT, .mod = 13, .max_move = 0}));
        for (int i = 0; i < MOOJUB_ROWS; ++i) s.rows.push_back(&addStack<OpenStack>(l.XM, l.YM + (i + 1) * l.YS));
        s.talon = &addStack<DealRowTalonStack>(l.XM, l.YM);
        l.createText(*s.talon, "se");
        l.defaultStackGroups();
    }
    void startGame() override { _startAndDealRow(); }

protected:
    int Foundations = 8;  // columns of foundations
};

// ---------------------------------------------------------------------------
// Four Kingdoms

// Per suit, in creation order.
enum Place { DUNGEON, TOWER, KING_PLACE, QUEEN_PLACE, JACK_PLACE, SUBJECTS, PLACES };

// The king of the castle: waits for nothing. The other places wait for the
// foundations at the offsets of RequiredStacks.
struct FourKingdoms_KingFoundation : SS_FoundationStack {
    using SS_FoundationStack::SS_FoundationStack;
    virtual std::vector<int> RequiredStacks() const { return {}; }
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        for (const int offset : RequiredStacks())
            if (game->s.foundations[static_cast<std::size_t>(id + offset)]->cards.empty()) return false;
        return SS_FoundationStack::acceptsCards(from_stack, cs);
    }
    std::string getHelp() const override {
        return _("Castle.  From left to right, accepts the king, queen, and jack of the suit, in that order.");
    }
};

struct FourKingdoms_QueenFoundation : FourKingdoms_KingFoundation {
    using FourKingdoms_KingFoundation::FourKingdoms_KingFoundation;
    std::vector<int> RequiredStacks() const override { return {-1}; }
};

struct FourKingdoms_JackFoundation : FourKingdoms_KingFoundation {
    using FourKingdoms_KingFoundation::FourKingdoms_KingFoundation;
    std::vector<int> RequiredStacks() const override { return {-1, -2}; }
};

struct FourKingdoms_DungeonFoundation : FourKingdoms_KingFoundation {
    using FourKingdoms_KingFoundation::FourKingdoms_KingFoundation;
    std::vector<int> RequiredStacks() const override { return {1, 2, 3, 4}; }
    std::string getHelp() const override {
        return _("Dungeon.  Accepts the ace (dragon) of the suit, but only once the tower and castle are filled.");
    }
};

struct FourKingdoms_TowerFoundation : FourKingdoms_KingFoundation {
    using FourKingdoms_KingFoundation::FourKingdoms_KingFoundation;
    std::string getHelp() const override { return _("Tower.  Accepts the ten (wizard) of the suit."); }
};

struct FourKingdoms_SubjectsFoundation : FourKingdoms_KingFoundation {
    using FourKingdoms_KingFoundation::FourKingdoms_KingFoundation;
    std::vector<int> RequiredStacks() const override { return {-1, -2, -3}; }
    std::string getHelp() const override {
        return _("Subjects.  Builds down by suit from 9 to 2, but can only be built to once the castle is filled.");
    }
};

// A guest chamber: one card of its suit, never the ace, once king and queen
// hold the castle.
struct FourKingdoms_Reserve : ReserveStack {
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (cs.empty() || cs.front()->rank == ACE) return false;
        const StackList& fs = game->s.foundations;
        const int suit = cap.base_suit;
        if (fs[PLACES * suit + KING_PLACE]->cards.empty() || fs[PLACES * suit + QUEEN_PLACE]->cards.empty())
            return false;
        return ReserveStack::acceptsCards(from_stack, cs);
    }
    ImageRef getBottomImage() const override { return _getSuitBottomImage(); }
    std::string getHelp() const override {
        return _("Guest Chambers.  A free cell, but only accepts cards of the suit, and only once the king and "
                 "queen are in the castle.");
    }
};

// Up in suit; nothing goes on an ace.
struct FourKingdoms_RowStack : SS_RowStack {
    using SS_RowStack::SS_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!cards.empty() && cards.back()->rank == ACE) return false;
        return SS_RowStack::acceptsCards(from_stack, cs);
    }
    std::string getHelp() const override { return _("Tableau. Build up by suit."); }
};

class FourKingdoms : public Game {
public:
    explicit FourKingdoms(const GameInfo& gi) : Game(gi) {}

    void createGame() override {
        Layout l(*this);
        const int TH = l.TEXT_HEIGHT;
        setSize(l.XM + 9 * l.XS, l.YM + 6 * l.YS + TH);
        // The foundations come first, so that a foundation's id is its index.
        for (int suit = 0; suit < 4; ++suit) {
            const double y = l.YM + TH + suit * l.YS;
            s.foundations.push_back(&addStack<FourKingdoms_DungeonFoundation>(
                l.XM, y, {.suit = suit, .base_rank = ACE, .max_cards = 1}));
            s.foundations.push_back(&addStack<FourKingdoms_TowerFoundation>(
                l.XM + 1.5 * l.XS, y, {.suit = suit, .base_rank = 9, .max_cards = 1}));
            s.foundations.push_back(&addStack<FourKingdoms_KingFoundation>(
                l.XM + 4.5 * l.XS, y, {.suit = suit, .base_rank = KING, .max_cards = 1}));
            s.foundations.push_back(&addStack<FourKingdoms_QueenFoundation>(
                l.XM + 5.5 * l.XS, y, {.suit = suit, .base_rank = QUEEN, .max_cards = 1}));
            s.foundations.push_back(&addStack<FourKingdoms_JackFoundation>(
                l.XM + 6.5 * l.XS, y, {.suit = suit, .base_rank = JACK, .max_cards = 1}));
            s.foundations.push_back(&addStack<FourKingdoms_SubjectsFoundation>(
                l.XM + 8 * l.XS, y, {.suit = suit, .base_rank = 8, .dir = -1, .max_cards = 8}));
        }
        for (int suit = 0; suit < 4; ++suit)
            s.reserves.push_back(&addStack<FourKingdoms_Reserve>(l.XM + 3 * l.XS, l.YM + TH + suit * l.YS,
                                                                 {.base_suit = suit, .max_accept = 1, .max_cards = 1}));
        s.talon = &addStack<WasteTalonStack>(l.XM, l.YM + TH + 4 * l.YS, {.max_rounds = 1, .num_deal = 1});
        l.createText(*s.talon, "se");
        s.waste = &addStack<WasteStack>(l.XM, l.YM + TH + 5 * l.YS);
        l.createText(*s.waste, "se");
        for (int i = 0; i < 7; ++i) {
            Stack& r = addStack<FourKingdoms_RowStack>(l.XM + (i + 2) * l.XS, l.YM + TH + 4 * l.YS, {.dir = 1});
            fanDown(r, l);
            s.rows.push_back(&r);
        }
        setLabel(l, *s.foundations[DUNGEON], _("Dungeon"));
        setLabel(l, *s.foundations[TOWER], _("Tower"));
        setLabel(l, *s.foundations[QUEEN_PLACE], _("Castle"));
        setLabel(l, *s.foundations[SUBJECTS], _("Subjects"));
        setLabel(l, *s.reserves[0], _("Guest"));
        l.defaultStackGroups();
    }
    void startGame() override {
        for (int i = 0; i < 3; ++i) s.talon->dealRow({.flip = 0, .frames = 0});
        _startAndDealRowAndCards();
    }
    // A label just above the stack.
    void setLabel(Layout& l, const Stack& stack, const std::string& text) {
        if (preview > 1) return;
        auto t = l.createGameText(l.getTextAttr(&stack, "n"));
        if (!t) return;
        t->config(text);
        texts.list.push_back(std::move(t));
    }
};

}  // namespace

void registerMoojubGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        // A pile's card may go to a foundation at once after the deal.
        game<Moojub>({.id = 845, .name = n_("Moojub"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 48, .foundations = anyCounts(32), .rows = anyCounts(4)}}),
        // Tens, Kings and the cards that follow them may go home at once after the deal.
        game<FourKingdoms>({.id = 970, .name = n_("Four Kingdoms"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.talon = anyCounts(1), .waste = anyCounts(1), .foundations = anyCounts(24),
                      .rows = anyCounts(7), .rows_face_up = anyCounts(7), .reserves = same(4, 0)}}),
    });
}

}  // namespace tavro
