// The Aces Up family: Aces Up and the games that discard from its four rows,
// the pairing games Cover and Deck on the same table; and the games that
// share the table: Perpetual Motion, Valentine and the Tabby Cat games.
#include "games/acesup.h"

#include <algorithm>
#include <string>

#include "engine/acard.h"
#include "engine/game.h"
#include "engine/gamedb.h"
#include "engine/gamerecords.h"
#include "engine/hint.h"
#include "engine/layout.h"
#include "engine/mygettext.h"
#include "engine/pairing.h"
#include "engine/stackkinds.h"
#include "engine/talon.h"
#include "games/family.h"
#include "games/montecarlo.h"

namespace tavro {

// ------------------------------------------------------------ Aces Up

bool AcesUp_Foundation::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    if (!basicAcceptsCards(from_stack, cs)) return false;
    const AbstractCard& c = *cs.front();
    for (const Stack* r : game->s.rows) {
        if (r == from_stack || r->cards.empty()) continue;
        const AbstractCard& top = *r->cards.back();
        if (top.suit == c.suit && (top.rank > c.rank || top.rank == ACE)) return c.rank != ACE;
    }
    return false;
}

bool AcesUp_RowStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    return basicAcceptsCards(from_stack, cs) && cards.empty();
}

AcesUp::AcesUp(const GameInfo& gi) : Game(gi) {
    Foundation_Class = stackKind<AcesUp_Foundation>();
    Talon_Class = stackKind<DealRowTalonStack>();
    RowStack_Class = stackKind<AcesUp_RowStack>({.max_accept = 1});
    Hint_Class = hintKind<DefaultHint>();
}

bool AcesUp::isGameWon() const {
    if (discarded() != 48) return false;
    return std::all_of(s.rows.begin(), s.rows.end(),
                       [](const Stack* r) { return r->cards.size() == 1 && r->cards.front()->rank == ACE; });
}

Game::AutoStacks AcesUp::getAutoStacks(const Event* event) const {
    if (!event) return getAutoStacks();
    return {sg.dropstacks, sg.dropstacks, sg.dropstacks};
}

void AcesUp::createTable() {
    Layout l(*this);
    setSize(l.XM + (knobs.rows + 3) * l.XS, l.YM + 4 * l.YS);
    s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM, {.max_rounds = 1});
    l.createText(*s.talon, knobs.reserve ? "ne" : "s");
    int x = l.XM + (3 * l.XS) / 2;
    for (int i = 0; i < knobs.rows; ++i, x += l.XS) s.rows.push_back(&RowStack_Class(x, l.YM, *this));
    x += l.XS / 2;
    Stack& f = Foundation_Class(x, l.YM, *this,
                               {.suit = ANY_SUIT, .base_rank = ANY_RANK, .dir = 0, .max_move = 0, .max_cards = 48});
    s.foundations.push_back(&f);
    l.createText(f, "s");
    if (knobs.reserve) s.reserves.push_back(&ReserveStack_Class(l.XM, l.YM + l.YS, *this));
    l.defaultStackGroups();
}

namespace {

// Any run from a row's top moves onto an empty row.
struct Fortunes : AcesUp {
    explicit Fortunes(const GameInfo& gi) : AcesUp(gi) {
        RowStack_Class = stackKind<AcesUp_RowStack>({.max_move = UNLIMITED_MOVES, .max_accept = UNLIMITED_ACCEPTS});
    }
};

// Empty rows are dealt to first, and alone.
struct RussianAces_Talon : DealRowTalonStack {
    using DealRowTalonStack::DealRowTalonStack;
    int dealCards(bool sound = false) override {
        StackList empty;
        for (Stack* r : game->s.rows)
            if (r->cards.empty()) empty.push_back(r);
        if (empty.empty()) return DealRowTalonStack::dealCards(sound);
        return dealRowAvail({.rows = empty, .sound = sound});
    }
};

struct RussianAces : AcesUp {
    explicit RussianAces(const GameInfo& gi) : AcesUp(gi) { Talon_Class = stackKind<RussianAces_Talon>(); }
};

// Five rows; won with 48 cards discarded, wherever the Aces lie.
struct AcesUp5 : AcesUp {
    explicit AcesUp5(const GameInfo& gi) : AcesUp(gi) { knobs.rows = 5; }
    bool isGameWon() const override { return discarded() == 48; }
};

// A card parked on the free cell must go back to a row to be discarded.
struct FiringSquad_Foundation : AcesUp_Foundation {
    using AcesUp_Foundation::AcesUp_Foundation;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return AcesUp_Foundation::acceptsCards(from_stack, cs) && contains(game->s.rows, from_stack);
    }
};

struct FiringSquad : AcesUp {
    explicit FiringSquad(const GameInfo& gi) : AcesUp(gi) {
        Foundation_Class = stackKind<FiringSquad_Foundation>();
        ReserveStack_Class = stackKind<ReserveStack>();
        knobs.reserve = true;
    }
};

// ------------------------------------------------------------ Cover and Deck

bool sameSuit(const AbstractCard& a, const AbstractCard& b) { return a.suit == b.suit; }

// Pairs with a card of its suit from any other row.
struct Cover_RowStack : MonteCarlo_RowStack {
    using MonteCarlo_RowStack::MonteCarlo_RowStack;
};

// Pairs of one suit leave; the emptied rows are refilled from the talon.
struct Cover : AcesUp {
    explicit Cover(const GameInfo& gi) : AcesUp(gi) {
        Foundation_Class = stackKind<Pairing_Foundation>({.max_accept = 0});
        Talon_Class = stackKind<AutoDealTalonStack>();
        RowStack_Class = stackKind<Cover_RowStack>({.max_accept = 1});
    }
    void createGame() override {
        AcesUp::createGame();
        setPairRules(*this, {sameSuit, nullptr});
    }
    void fillStack(Stack&) override {
        if (s.talon->cards.empty()) return;
        startDealSample();
        for (Stack* r : s.rows) {
            if (!r->cards.empty()) continue;
            if (s.talon->cards.empty()) break;
            flipMove(*s.talon);
            moveMove(1, *s.talon, *r);
        }
        stopSamples();
    }
    bool isGameWon() const override { return s.talon->cards.empty() && discarded() == 48; }
};

// Rows emptied by a pair wait for the next deal, which covers every row.
struct Deck : Cover {
    explicit Deck(const GameInfo& gi) : Cover(gi) { Talon_Class = stackKind<DealRowTalonStack>(); }
    void fillStack(Stack&) override {}
};

}  // namespace

void registerAcesUpGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    const auto rows = [](int n, int reserves = 0) {
        return DealtCounts{.talon = 52 - n, .foundations = 0, .rows = same(n, 1), .reserves = same(reserves, 0)};
    };
    registerTable(gm, {
        game<AcesUp>({.id = 903, .name = n_("Aces Up"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_LUCK, .altnames = {n_("Aces High"), n_("Drivel")}, .dealt = rows(4)}),
        game<Fortunes>({.id = 206, .name = n_("Fortunes"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_LUCK, .dealt = rows(4)}),
        game<RussianAces>({.id = 213, .name = n_("Russian Aces"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_LUCK, .dealt = rows(4)}),
        game<AcesUp5>({.id = 353, .name = n_("Aces Up 5"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_LUCK, .dealt = rows(5)}),
        game<FiringSquad>({.id = 583, .name = n_("Firing Squad"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = rows(4, 1)}),
        game<Cover>({.id = 552, .name = n_("Cover"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_LUCK, .dealt = rows(4)}),
        game<Deck>({.id = 684, .name = n_("Deck"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_LUCK, .altnames = {n_("Affinity"), n_("Suits Up")}, .dealt = rows(4)}),
    });
}

}  // namespace tavro
