// The FreeCell family's classes and its registration table.
#include "games/freecell.h"

#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/solver/solver.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "games/family.h"

namespace tavro {

FreeCell::FreeCell(const GameInfo& gi) : Game(gi) {
    Talon_Class = stackKind<InitialDealTalonStack>();
    Foundation_Class = stackKind<SS_FoundationStack>();
    RowStack_Class = stackKind<SuperMoveAC_RowStack>();
    ReserveStack_Class = stackKind<ReserveStack>();
    Hint_Class = hintKind<FreeCellType_Hint>();
    Solver_Class = OrbexWrapper{};
    HighlightMatch_Rule = &Game::_shallHighlightMatch_Rows;
}

void FreeCell::createGame() {
    Layout l(*this);
    l.createGame(Layout_Method,
                 LayoutClasses{.talon_class = Talon_Class,
                               .foundation_class = {Foundation_Class},
                               .row_class = RowStack_Class,
                               .reserve_class = ReserveStack_Class},
                 knobs.layout.filled({.rows = knobs.rows, .reserves = knobs.reserves, .texts = false}));
}

void FreeCell::startGame() { _dealRoundsAndRest(knobs.rest_to_reserves ? s.reserves : s.rows); }

namespace {

struct RelaxedFreeCell : FreeCell {
    explicit RelaxedFreeCell(const GameInfo& gi) : FreeCell(gi) {
        RowStack_Class = stackKind<AC_RowStack>();
        Solver_Class = OrbexWrapper{{.sm = "unlimited"}};
    }
};

struct PairFcFreeCell : FreeCell {
    explicit PairFcFreeCell(const GameInfo& gi) : FreeCell(gi) { knobs = {.reserves = 2}; }
};

struct ZeroFcFreeCell : FreeCell {
    explicit ZeroFcFreeCell(const GameInfo& gi) : FreeCell(gi) { knobs = {.reserves = 0}; }
};

// Empty rows take only a King (or a pile headed by one).
struct ForeCell : FreeCell {
    explicit ForeCell(const GameInfo& gi) : FreeCell(gi) {
        RowStack_Class = stackKind<FreeCell_AC_RowStack>({.base_rank = KING});
        Solver_Class = OrbexWrapper{{.esf = "kings"}};
        knobs = {.rest_to_reserves = true};
    }
};

// The Aces and Twos lie at the bottom of the rows: from row 0 on the Twos
// of clubs, spades, hearts and diamonds, then the Aces in that order.
struct ChallengeFreeCell : FreeCell {
    using FreeCell::FreeCell;
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair<bool, ShuffleKey>{c.rank == ACE || c.rank == 1, {-c.rank, c.suit}};
        });
    }
};

struct SuperChallengeFreeCell : ChallengeFreeCell {
    explicit SuperChallengeFreeCell(const GameInfo& gi) : ChallengeFreeCell(gi) {
        RowStack_Class = stackKind<FreeCell_AC_RowStack>({.base_rank = KING});
        Solver_Class = OrbexWrapper{{.esf = "kings"}};
    }
};

struct SevenByFour : FreeCell {
    explicit SevenByFour(const GameInfo& gi) : FreeCell(gi) { knobs = {.rows = 7}; }
};

struct SevenByFive : SevenByFour {
    explicit SevenByFive(const GameInfo& gi) : SevenByFour(gi) { knobs.reserves = 5; }
};

struct Bath : FreeCell {
    explicit Bath(const GameInfo& gi) : FreeCell(gi) {
        RowStack_Class = stackKind<SuperMoveAC_RowStack>({.base_rank = KING});
        Solver_Class = OrbexWrapper{{.esf = "kings"}};
        knobs = {.rows = 10, .reserves = 2};
    }
    // Row j holds j + 1 cards, the last three rows 8.
    void startGame() override { _dealStaircase(6, 2); }
};

struct KingCell : FreeCell {
    explicit KingCell(const GameInfo& gi) : FreeCell(gi) {
        RowStack_Class = stackKind<SuperMoveRK_RowStack>({.base_rank = KING});
        Solver_Class = OrbexWrapper{{.sbb = "rank", .esf = "kings"}};
    }
};

struct Repair : FreeCell {
    explicit Repair(const GameInfo& gi) : FreeCell(gi) {
        RowStack_Class = stackKind<AC_RowStack>();
        Solver_Class = OrbexWrapper{{.sm = "unlimited"}};
        knobs = {.rows = 10, .layout = {.playcards = 26}, .rest_to_reserves = true};
    }
};

}  // namespace

void registerFreeCellGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    constexpr int FREECELL = GT_FREECELL | GT_OPEN;
    // Everything face up; empty foundations and the reserves as given.
    const auto deal = [](DealtStacks rows, int reserves, int reserve_cards = 0) {
        return DealtCounts{.foundations = same(4, 0), .rows = std::move(rows), .reserves = same(reserves, reserve_cards)};
    };
    const DealtCounts FREECELL_DEAL = deal(same(4, 7) + same(4, 6), 4);
    registerTable(gm, {
        game<FreeCell>({.id = 8, .name = n_("FreeCell"), .game_type = FREECELL, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_SKILL, .altnames = {n_("Four Free")}, .dealt = FREECELL_DEAL}),
        game<RelaxedFreeCell>({.id = 5, .name = n_("Relaxed FreeCell"), .game_type = FREECELL | GT_RELAXED,
            .decks = 1, .redeals = NO_REDEAL, .skill_level = SL_SKILL, .dealt = FREECELL_DEAL}),
        game<PairFcFreeCell>({.id = 1900, .name = n_("FreeCell (2 Reserves)"), .game_type = FREECELL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_SKILL, .dealt = deal(same(4, 7) + same(4, 6), 2)}),
        game<ZeroFcFreeCell>({.id = 1901, .name = n_("FreeCell (No Reserve)"), .game_type = FREECELL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_SKILL, .dealt = deal(same(4, 7) + same(4, 6), 0)}),
        game<ForeCell>({.id = 46, .name = n_("ForeCell"), .game_type = FREECELL, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(same(8, 6), 4, 1)}),
        game<ChallengeFreeCell>({.id = 336, .name = n_("Challenge FreeCell"), .game_type = FREECELL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_SKILL, .dealt = FREECELL_DEAL}),
        game<SuperChallengeFreeCell>({.id = 337, .name = n_("Super Challenge FreeCell"), .game_type = FREECELL,
            .decks = 1, .redeals = NO_REDEAL, .skill_level = SL_SKILL, .dealt = FREECELL_DEAL}),
        game<SevenByFour>({.id = 364, .name = n_("Seven by Four"), .game_type = FREECELL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_SKILL, .dealt = deal(same(3, 8) + same(4, 7), 4)}),
        game<SevenByFive>({.id = 365, .name = n_("Seven by Five"), .game_type = FREECELL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_SKILL, .dealt = deal(same(3, 8) + same(4, 7), 5)}),
        game<Bath>({.id = 383, .name = n_("Bath"), .game_type = FREECELL, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_SKILL, .dealt = deal(staircase(1, 8) + same(2, 8), 2)}),
        game<KingCell>({.id = 542, .name = n_("KingCell"), .game_type = FREECELL, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .dealt = FREECELL_DEAL}),
        game<Repair>({.id = 448, .name = n_("Repair"), .game_type = FREECELL, .decks = 2, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(8, 0), .rows = same(10, 10), .reserves = same(4, 1)}}),
    });
}

}  // namespace tavro
