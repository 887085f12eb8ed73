// The Baker's Dozen family: the whole deck dealt to a tableau of rows in two
// lines, the foundations in a column at the right, no free cells and no
// stock; and the games whose talon gathers the tableau and deals it out
// again in fours.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/stacks/foundation.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/hint/hint.h"
#include "engine/view/layout.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/rowstack.h"
#include "engine/solver/solver.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "games/family.h"
#include "games/kingsbelow.h"

namespace tavro {
namespace {

struct CastlesInSpainKnobs {
    int rows = 13;
    double playcards = 9;
    // The quiet rounds before the last, shown one: face up (1) or down (0).
    std::vector<int> flip = {0, 0, 0};
    // Where the round counter stands, for a talon of a few rounds.
    bool round_text = false;
};

class CastlesInSpain : public Game {
public:
    explicit CastlesInSpain(const GameInfo& gi) : Game(gi) {
        GAME_VERSION = 2;
        Talon_Class = stackKind<InitialDealTalonStack>();
        Foundation_Class = stackKind<SS_FoundationStack>();
        RowStack_Class = stackKind<SuperMoveAC_RowStack>();
        Hint_Class = hintKind<CautiousDefaultHint>();
        Solver_Class = OrbexWrapper{};
        HighlightMatch_Rule = &Game::_shallHighlightMatch_Rows;
    }
    void createGame() override { createTable(); }
    void startGame() override {
        for (const int up : knobs.flip) _dealNumRows(1, up);
        startDealSample();
        s.talon->dealRow();
    }

protected:
    CastlesInSpainKnobs knobs;

    // The table, with the stack a redealing talon gathers the rows in.
    std::unique_ptr<Layout> createTable() {
        auto l = std::make_unique<Layout>(*this);
        l->createGame(&Layout::bakersDozenLayout,
                      {.talon_class = Talon_Class, .foundation_class = {Foundation_Class}, .row_class = RowStack_Class},
                      {.rows = knobs.rows, .playcards = knobs.playcards});
        s.internals.push_back(&addStack<InvisibleStack>(0, 0));
        if (knobs.round_text) l->createRoundText({.anchor = "sw", .steps = 0});
        return l;
    }
    void dealToFoundations() { s.talon->dealRow({.rows = s.foundations}); }
};

// The cards of `rank` to the bottom of the talon, clubs uppermost, so that a
// card to each foundation gives each its own suit.
ShuffleSelector toEachFoundation(int rank) {
    return [rank](const AbstractCard& c) { return std::pair<bool, ShuffleKey>{c.rank == rank, {c.suit}}; };
}

// An empty row takes one card; a longer run goes only onto a card.
struct Martha_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return AC_RowStack::acceptsCards(from_stack, cs) && (!cards.empty() || cs.size() == 1);
    }
};

struct Martha : CastlesInSpain {
    explicit Martha(const GameInfo& gi) : CastlesInSpain(gi) {
        RowStack_Class = stackKind<Martha_RowStack>();
        Solver_Class = {};
        knobs = {.rows = 12, .playcards = 13, .flip = {0, 1, 0}};
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToBottom(cards, toEachFoundation(ACE)); }
    void startGame() override {
        CastlesInSpain::startGame();
        dealToFoundations();
    }
};

struct Stewart : Martha {
    explicit Stewart(const GameInfo& gi) : Martha(gi) {
        RowStack_Class = stackKind<AC_RowStack>({.max_move = 1, .max_accept = 1});
    }
};

// Single cards by rank; an empty row stays empty; no King lies above
// another card of its row.
struct BakersDozen : CastlesInSpain {
    explicit BakersDozen(const GameInfo& gi) : CastlesInSpain(gi) {
        RowStack_Class = stackKind<RK_RowStack>({.base_rank = NO_RANK, .max_move = 1, .max_accept = 1});
        Solver_Class = OrbexWrapper{{.preset = "bakers_dozen"}};
        knobs = {.flip = {1, 1, 1}};
    }
    CardList _shuffleHook(CardList cards) override {
        return kingsToTheBottomOfTheirRows(cards, static_cast<std::size_t>(knobs.rows));
    }
};

struct BakersDozen2Decks : BakersDozen {
    explicit BakersDozen2Decks(const GameInfo& gi) : BakersDozen(gi) { knobs.rows = 26, knobs.playcards = 13; }
};

// The foundations go up in alternate colours from the Ace of their suit.
struct SpanishPatience : BakersDozen {
    explicit SpanishPatience(const GameInfo& gi) : BakersDozen(gi) {
        Foundation_Class = stackKind<AC_FoundationStack>();
        Solver_Class = {};
    }
};

// The deal is left as it falls; an empty row takes only a King.
struct PortugueseSolitaire : BakersDozen {
    explicit PortugueseSolitaire(const GameInfo& gi) : BakersDozen(gi) {
        RowStack_Class = stackKind<RK_RowStack>({.base_rank = KING, .max_move = 1});
        Solver_Class = OrbexWrapper{{.sbb = "rank", .esf = "kings"}};
    }
    CardList _shuffleHook(CardList cards) override { return cards; }
};

struct SpanishPatienceII : PortugueseSolitaire {
    explicit SpanishPatienceII(const GameInfo& gi) : PortugueseSolitaire(gi) {
        RowStack_Class = stackKind<RK_RowStack>({.max_move = 1});
        Solver_Class = OrbexWrapper{{.sbb = "rank"}};
    }
};

// Ten rows of five; the last two cards dealt are Aces, which go home.
struct GoodMeasure : BakersDozen {
    explicit GoodMeasure(const GameInfo& gi) : BakersDozen(gi) {
        Solver_Class = OrbexWrapper{{.preset = "good_measure"}};
        knobs = {.rows = 10, .flip = {1, 1, 1, 1}};
    }
    // The Aces go first: moved after the Kings, they would lift a King
    // above another card of its row.
    CardList _shuffleHook(CardList cards) override {
        return BakersDozen::_shuffleHook(_shuffleHookMoveToBottom(cards, toEachFoundation(ACE), 2));
    }
    void startGame() override {
        CastlesInSpain::startGame();
        for (int i = 0; i < 2; ++i) {
            const AbstractCard* ace = s.talon->cards.back();
            flipMove(*s.talon);
            moveMove(1, *s.talon, *s.foundations.at(static_cast<std::size_t>(ace->suit)));
        }
    }
};

struct Vineyard : CastlesInSpain {
    explicit Vineyard(const GameInfo& gi) : CastlesInSpain(gi) {
        RowStack_Class = stackKind<AC_RowStack>({.base_rank = ANY_RANK, .max_move = 1, .max_accept = 1});
        knobs = {.rows = 10, .flip = {1, 1, 1, 1}};
    }
    void startGame() override {
        CastlesInSpain::startGame();
        s.talon->dealRow({.rows = slice(s.rows, 0, 2)});
    }
};

// Single cards down by suit; an empty row stays empty. The talon gathers
// the rows and deals them out again in fours, as often as the player likes.
struct Cruel : CastlesInSpain {
    explicit Cruel(const GameInfo& gi) : CastlesInSpain(gi) {
        Talon_Class = stackKind<Cruel_Talon>({.max_rounds = UNLIMITED_REDEALS});
        RowStack_Class = stackKind<SS_RowStack>({.base_rank = NO_RANK, .max_move = 1, .max_accept = 1});
        Solver_Class = {};
        knobs = {.rows = 12, .flip = {1, 1, 1}};
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToBottom(cards, toEachFoundation(ACE)); }
    void startGame() override {
        CastlesInSpain::startGame();
        dealToFoundations();
    }
};

struct Unusual : Cruel {
    explicit Unusual(const GameInfo& gi) : Cruel(gi) { knobs.rows = 24; }
};

// Down from the King; the rows go up or down in alternate colours.
struct RoyalFamily : Cruel {
    explicit RoyalFamily(const GameInfo& gi) : Cruel(gi) {
        Talon_Class = stackKind<Cruel_Talon>({.max_rounds = 2});
        Foundation_Class = stackKind<SS_FoundationStack>({.base_rank = KING, .dir = -1});
        RowStack_Class = stackKind<UD_AC_RowStack>();
        knobs.round_text = true;
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToBottom(cards, toEachFoundation(KING)); }
};

struct Indefatigable : Cruel {
    explicit Indefatigable(const GameInfo& gi) : Cruel(gi) {
        Talon_Class = stackKind<Cruel_Talon>({.max_rounds = 3});
        Foundation_Class = stackKind<SS_FoundationStack>({.max_move = 0});
        RowStack_Class = stackKind<UD_SS_RowStack>();
        knobs.round_text = true;
    }
};

// Runs of a suit move whole.
struct Perseverance : Cruel {
    explicit Perseverance(const GameInfo& gi) : Cruel(gi) {
        Talon_Class = stackKind<Cruel_Talon>({.max_rounds = 3});
        RowStack_Class = stackKind<SS_RowStack>({.base_rank = NO_RANK, .dir = -1, .max_move = UNLIMITED_MOVES,
                                                 .max_accept = UNLIMITED_ACCEPTS});
        knobs.round_text = true;
    }
};

// Thirteen rows of four and empty foundations; runs of a suit move whole.
struct RippleFan : CastlesInSpain {
    explicit RippleFan(const GameInfo& gi) : CastlesInSpain(gi) {
        Talon_Class = stackKind<Cruel_Talon>({.max_rounds = UNLIMITED_REDEALS});
        RowStack_Class = stackKind<SS_RowStack>({.base_rank = NO_RANK});
        Solver_Class = {};
        knobs = {.flip = {1, 1, 1}};
    }
};

}  // namespace

void registerBakersDozenGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    constexpr int BAKERS_DOZEN = GT_BAKERS_DOZEN | GT_OPEN;
    constexpr int U = UNLIMITED_REDEALS;
    const auto open = [](int rows, int cards, DealtStacks foundations) {
        return DealtCounts{.foundations = std::move(foundations), .rows = same(rows, cards)};
    };
    const DealtCounts MARTHA_DEAL{
        .foundations = same(4, 1), .rows = same(12, 4), .rows_face_up = same(12, 2)};
    registerTable(gm, {
        game<CastlesInSpain>({.id = 83, .name = n_("Castles in Spain"), .game_type = GT_BAKERS_DOZEN, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED,
            .dealt = {.foundations = same(4, 0), .rows = same(13, 4), .rows_face_up = same(13, 1)}}),
        game<Martha>({.id = 84, .name = n_("Martha"), .game_type = GT_BAKERS_DOZEN, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_BALANCED, .dealt = MARTHA_DEAL}),
        game<Stewart>({.id = 907, .name = n_("Stewart"), .game_type = GT_BAKERS_DOZEN, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED, .dealt = MARTHA_DEAL}),
        game<BakersDozen>({.id = 31, .name = n_("Baker's Dozen"), .game_type = BAKERS_DOZEN, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = open(13, 4, same(4, 0))}),
        game<BakersDozen2Decks>({.id = 860, .name = n_("Baker's Dozen (2 Decks)"), .game_type = BAKERS_DOZEN,
            .decks = 2, .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = open(26, 4, same(8, 0))}),
        game<SpanishPatience>({.id = 85, .name = n_("Spanish Patience"), .game_type = BAKERS_DOZEN, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = open(13, 4, same(4, 0))}),
        game<PortugueseSolitaire>({.id = 308, .name = n_("Portuguese Solitaire"), .game_type = BAKERS_DOZEN,
            .decks = 1, .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = open(13, 4, same(4, 0))}),
        game<SpanishPatienceII>({.id = 664, .name = n_("Spanish Patience II"), .game_type = BAKERS_DOZEN,
            .decks = 1, .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = open(13, 4, same(4, 0))}),
        game<GoodMeasure>({.id = 86, .name = n_("Good Measure"), .game_type = BAKERS_DOZEN, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = open(10, 5, spread(4, 2))}),
        game<Vineyard>({.id = 876, .name = n_("Vineyard"), .game_type = BAKERS_DOZEN, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = same(2, 6) + same(8, 5)}}),
        // The redealing games.
        game<Cruel>({.id = 104, .name = n_("Cruel"), .game_type = BAKERS_DOZEN, .decks = 1, .redeals = U,
            .skill_level = SL_BALANCED, .dealt = open(12, 4, same(4, 1))}),
        game<Unusual>({.id = 823, .name = n_("Unusual"), .game_type = BAKERS_DOZEN, .decks = 2, .redeals = U,
            .skill_level = SL_BALANCED, .dealt = open(24, 4, same(8, 1))}),
        game<RoyalFamily>({.id = 291, .name = n_("Royal Family"), .game_type = BAKERS_DOZEN, .decks = 1,
            .redeals = 1, .skill_level = SL_MOSTLY_SKILL, .dealt = open(12, 4, same(4, 1))}),
        game<Indefatigable>({.id = 515, .name = n_("Indefatigable"), .game_type = BAKERS_DOZEN, .decks = 1,
            .redeals = 2, .skill_level = SL_MOSTLY_SKILL, .dealt = open(12, 4, same(4, 1))}),
        game<Perseverance>({.id = 404, .name = n_("Perseverance"), .game_type = BAKERS_DOZEN, .decks = 1,
            .redeals = 2, .skill_level = SL_BALANCED, .dealt = open(12, 4, same(4, 1))}),
        game<RippleFan>({.id = 369, .name = n_("Ripple Fan"), .game_type = BAKERS_DOZEN, .decks = 1, .redeals = U,
            .skill_level = SL_MOSTLY_SKILL, .dealt = open(13, 4, same(4, 0))}),
    });
}

}  // namespace tavro
