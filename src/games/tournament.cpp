// The Tournament games: a talon deals several cards at a time into piles
// that do not build, and the cards go from there to the foundations or to
// free cells. Tournament and La Nivernaise gather their piles and deal them
// again twice; Kingsdown Eights feeds eight squared rows from reserve piles;
// Saxony has four side stacks building down by suit; Ladies Battle builds
// its foundations from the Queens.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/hint/hint.h"
#include "engine/host/host.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

// Up to `n` cards from the talon onto the stack, one at a time, face up.
int dealUpTo(Game& g, Stack& to, int n) {
    int dealt = 0;
    // Stops early once the talon is empty, so the result can be less than n.
    for (; dealt < n && !g.s.talon->cards.empty(); ++dealt) {
        // A face-down top card is turned before it moves, so every dealt card lands face up.
        if (!g.s.talon->cards.back()->face_up) g.flipMove(*g.s.talon);
        g.moveMove(1, *g.s.talon, to, 4);
    }
    return dealt;
}

// Four cards to each pile per click; the empty talon first gathers the
// piles, last pile first and each top card first, so that row 0's old bottom
// card comes off first.
struct Tournament_Talon : DealRowRedealTalonStack {
    using DealRowRedealTalonStack::DealRowRedealTalonStack;
    int dealCards(bool sound = false) override {
        Game& g = *game;
        // The deal sound starts only when animations are on, but stops whenever sound was asked
        // for.
        if (sound && g.app && g.app->opt && g.app->opt->animations) g.startDealSample();
        int n = 0;
        {
            const StateScope deal(g, S_DEAL);
            if (cards.empty()) {
                // Rows are taken last to first and each pile from its top card, each card turned
                // on the talon after it lands.
                for (auto it = g.s.rows.rbegin(); it != g.s.rows.rend(); ++it)
                    while (!(*it)->cards.empty()) {
                        g.moveMove(1, **it, *this, 0);
                        g.flipMove(*this);
                        ++n;
                    }
                // Counts the new round; with max_rounds 3 the piles are gathered at most twice.
                g.nextRoundMove(*this);
            }
            // Six piles of four take 24 cards per click, so the 72 cards of the first pass last
            // three clicks.
            for (Stack* r : g.s.rows) n += dealUpTo(g, *r, 4);
        }
        if (sound) g.stopSamples();
        return n;
    }
};

struct TournamentKnobs {
    // The piles fanned downwards; squared otherwise.
    bool row_yoffset = true;
};

class Tournament : public Game {
public:
    using Game::Game;
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // High enough for a pile fanned 20 offsets deep or for five rows of stacks, whichever is
        // taller.
        setSize(XM + 10 * XS, std::max(YM + YS + 20 * l.YOFFSET, 2 * YM + 5 * YS));
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(&addStack<SS_FoundationStack>(XM + (2 + suit) * XS, YM, {.suit = suit}));
        // The second four foundations build down by suit from the Kings.
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(&addStack<SS_FoundationStack>(XM + (6 + suit) * XS, YM,
                                                                 {.suit = suit, .base_rank = KING, .dir = -1}));
        for (int i = 0; i < 6; ++i) {
            // Piles accept nothing, and cards leave them one at a time.
            Stack& row = addStack<BasicRowStack>(XM + (2 + i) * XS, 2 * YM + YS, {.max_move = 1, .max_accept = 0});
            if (knobs.row_yoffset) fanDown(row, l);
            else squared(row);
            s.rows.push_back(&row);
        }
        // Eight free cells, four down each side edge.
        for (const int x : {XM, XM + 9 * XS})
            for (int k = 0; k < 4; ++k) s.reserves.push_back(&addStack<ReserveStack>(x, 2 * YM + YS + k * YS));
        s.talon = &addStack<Tournament_Talon>(XM, YM, {.max_rounds = 3});
        l.createText(*s.talon, "se");
        l.createRoundText(*s.talon, "ne");
        l.defaultStackGroups();
    }
    // At least one free cell starts with an Ace or a King.
    CardList _shuffleHook(CardList cards) override {
        const auto high = [](const AbstractCard* c) { return c->rank == ACE || c->rank == KING; };
        // The last eight cards of the list are taken as the eight the first row deal gives to the
        // free cells.
        if (std::any_of(cards.end() - 8, cards.end(), high)) return cards;
        const auto it = std::find_if(cards.begin(), cards.end(), high);
        AbstractCard* c = *it;
        cards.erase(it);
        // Otherwise the first Ace or King found is moved to the end, into that group.
        cards.push_back(c);
        return cards;
    }
    void startGame() override {
        startDealSample();
        // The free cells are filled first, then four cards go to each pile.
        s.talon->dealRow({.rows = s.reserves, .frames = 4});
        s.talon->dealCards();
    }
    // An emptied pile gets four new cards at once.
    void fillStack(Stack& stack) override {
        // Only an empty pile is refilled, and only while the talon has cards.
        if (!stack.cards.empty() || !contains(s.rows, &stack) || s.talon->cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        if (!demo) startDealSample();
        dealUpTo(*this, stack, 4);
        if (!demo) stopSamples();
    }

protected:
    TournamentKnobs knobs;
};

struct LaNivernaise : Tournament {
    // La Nivernaise keeps its piles squared instead of fanned.
    explicit LaNivernaise(const GameInfo& gi) : Tournament(gi) { knobs.row_yoffset = false; }
};

// Four cards to each reserve per click, while cards last.
struct KingsdownEights_Talon : DealRowTalonStack {
    using DealRowTalonStack::DealRowTalonStack;
    int dealCards(bool sound = false) override {
        Game& g = *game;
        if (sound) g.startDealSample();
        int n = 0;
        {
            const StateScope deal(g, S_DEAL);
            // Eight reserves of four take 32 cards per click, so the talon's 64 last two clicks.
            for (Stack* r : g.s.reserves) n += dealUpTo(g, *r, 4);
        }
        if (sound) g.stopSamples();
        return n;
    }
};

struct KingsdownEights_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

class KingsdownEights : public Game {
public:
    explicit KingsdownEights(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 10 * XS, std::max(YM + 2 * YS + 12 * l.YOFFSET, YM + 5 * YS));
        // Two columns of four foundations, two per suit: i / 4 picks the column, i % 4 the row and
        // the suit.
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(XM + (i / 4) * XS, YM + YS + (i % 4) * YS, {.suit = i % 4}));
        for (int i = 0; i < 8; ++i) {
            Stack& row = addStack<KingsdownEights_RowStack>(XM + (2 + i) * XS, YM, {.max_move = 1});
            squared(row);
            s.rows.push_back(&row);
        }
        for (int i = 0; i < 8; ++i) {
            // The reserve piles are fanned and accept nothing.
            Stack& pile = addStack<OpenStack>(XM + (2 + i) * XS, YM + YS, {.max_accept = 0});
            fanDown(pile, l);
            s.reserves.push_back(&pile);
        }
        s.talon = &addStack<KingsdownEights_Talon>(XM, YM);
        l.createText(*s.talon, "se");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        // One card to each row, then the first talon deal gives four to each reserve.
        s.talon->dealRow();
        s.talon->dealCards();
    }
};

struct Saxony_Reserve : SS_RowStack {
    using SS_RowStack::SS_RowStack;
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
    std::string getHelp() const override { return _("Reserve. Build down by suit."); }
};

// One card to each of the eight tableau piles.
struct Saxony_Talon : DealRowTalonStack {
    using DealRowTalonStack::DealRowTalonStack;
    int dealCards(bool sound = false) override {
        // The first eight entries of s.reserves are the tableau piles; the free cells after them
        // never get talon cards.
        return dealRowAvail({.rows = slice(game->s.reserves, 0, 8), .sound = sound});
    }
};

class Saxony : public Game {
public:
    using Game::Game;
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 11 * XS, 2 * YM + std::max(2 * YS + 12 * l.YOFFSET, 5 * YS));
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(XM + 1.5 * XS + i * XS, YM, {.suit = i % 4}));
        for (int i = 0; i < 8; ++i) {
            Stack& pile =
                addStack<BasicRowStack>(XM + 1.5 * XS + i * XS, 2 * YM + YS, {.max_move = 1, .max_accept = 0});
            fanDown(pile, l);
            s.reserves.push_back(&pile);
        }
        for (int k = 0; k < 4; ++k) {
            Stack& side = addStack<Saxony_Reserve>(XM, 2 * YM + YS + k * YS, {.max_move = 1});
            squared(side);
            s.rows.push_back(&side);
        }
        // The free cells are placed from width, so they must be added after setSize.
        for (int k = 0; k < 4; ++k) s.reserves.push_back(&addStack<ReserveStack>(width - XS, 2 * YM + YS + k * YS));
        s.talon = &addStack<Saxony_Talon>(XM, YM);
        l.createText(*s.talon, "ne");
        l.defaultStackGroups();
    }
    void startGame() override {
        // slice(s.reserves, 8) is the four free cells, filled before the side stacks.
        s.talon->dealRow({.rows = slice(s.reserves, 8), .frames = 0});
        s.talon->dealRow({.frames = 0});
        startDealSample();
        // Then one card to each of the eight piles.
        s.talon->dealCards();
    }
};

// No card from a reserve: the Jacks there go only home.
struct LadiesBattle_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // Cards from any reserve are refused; anything else follows the alternate-colour rule.
        return !contains(game->s.reserves, from_stack) && AC_RowStack::acceptsCards(from_stack, cs);
    }
};

class LadiesBattle : public Game {
public:
    explicit LadiesBattle(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_ACW;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 9 * XS, std::max(YM + YS + 20 * l.YOFFSET, YM + 6 * YS));
        for (int i = 0; i < 6; ++i) {
            // mod 13 lets a build go on past the end of the ranks.
            Stack& row = addStack<LadiesBattle_RowStack>(XM + 1.5 * XS + i * XS, YM, {.mod = 13, .max_move = 1});
            fanDown(row, l);
            s.rows.push_back(&row);
        }
        for (int k = 0; k < 4; ++k)
            s.reserves.push_back(&addStack<OpenStack>(XM, YM + YS / 2 + k * YS, {.max_accept = 0}));
        for (int k = 0; k < 4; ++k)
            s.foundations.push_back(&addStack<SS_FoundationStack>(width - XS, YM + YS / 2 + k * YS,
                                                                 {.suit = k, .base_rank = QUEEN, .mod = 13}));
        // Placed from width and height, so it must follow setSize.
        s.talon = &addStack<DealRowTalonStack>(width - XS, height - YS);
        l.createText(*s.talon, "sw");
        l.defaultStackGroups();
    }
    // The Jacks, then the Queens, by suit.
    CardList _shuffleHook(CardList cards) override {
        // Matching cards are ordered by rank, then by suit.
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{c.rank == JACK || c.rank == QUEEN, ShuffleKey{c.rank, c.suit}};
        });
    }
    void startGame() override {
        // The four reserves are dealt first, then one card to each of the four foundations.
        s.talon->dealRow({.rows = s.reserves, .frames = 0});
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        _startAndDealRow();
    }
    void fillStack(Stack& stack) override {
        if (!stack.cards.empty() || !contains(s.rows, &stack) || s.talon->cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        // A single card is turned and moved from the talon to the emptied row.
        flipMove(*s.talon);
        s.talon->moveMove(1, stack);
    }
};

}  // namespace

void registerTournamentGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Two decks hold 104 cards: 24 in the piles and 8 in the free cells leave 72 for the talon.
    const DealtCounts TOURNAMENT_DEAL{
        .talon = 72, .foundations = same(8, 0), .rows = same(6, 4), .reserves = same(8, 1)};
    registerTable(gm, {
        game<Tournament>({.id = 303, .name = n_("Tournament"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 2,
            .skill_level = SL_MOSTLY_LUCK, .altnames = {n_("Marechal Saxe")}, .dealt = TOURNAMENT_DEAL}),
        game<LaNivernaise>({.id = 304, .name = n_("La Nivernaise"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 2, .skill_level = SL_MOSTLY_LUCK, .altnames = {n_("Napoleon's Flank")},
            .dealt = TOURNAMENT_DEAL}),
        game<KingsdownEights>({.id = 386, .name = n_("Kingsdown Eights"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.talon = 64, .foundations = same(8, 0), .rows = same(8, 1), .reserves = same(8, 4)}}),
        game<Saxony>({.id = 645, .name = n_("Saxony"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 88, .foundations = same(8, 0), .rows = same(4, 1), .reserves = same(12, 1)}}),
        game<LadiesBattle>({.id = 652, .name = n_("Ladies Battle"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 38, .foundations = same(4, 1), .rows = same(6, 1), .reserves = same(4, 1)}}),
    });
}

}  // namespace tavro
