// The FreeCell family's classes and its registration table.
#include "games/freecell.h"

#include "engine/foundation.h"
#include "engine/gamedb.h"
#include "engine/hint.h"
#include "engine/mygettext.h"
#include "engine/rowstack.h"
#include "engine/solver.h"
#include "engine/stackkinds.h"
#include "engine/talon.h"
#include "games/family.h"

namespace tavro {

FreeCell::FreeCell(const GameInfo& gi) : Game(gi) {
    Talon_Class = stackKind<InitialDealTalonStack>();
    Foundation_Class = stackKind<SS_FoundationStack>();
    RowStack_Class = stackKind<SuperMoveAC_RowStack>();
    ReserveStack_Class = stackKind<ReserveStack>();
    Hint_Class = hintKind<FreeCellType_Hint>();
    Solver_Class = OrbexWrapper{};
    HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
}

std::unique_ptr<Layout> FreeCell::createGame(const LayoutArgs& args) {
    auto layout = std::make_unique<Layout>(*this);
    layout->createGame(Layout_Method,
                       LayoutClasses{.talon_class = Talon_Class,
                                     .foundation_class = {Foundation_Class},
                                     .row_class = RowStack_Class,
                                     .reserve_class = ReserveStack_Class},
                       args.filled({.rows = 8, .reserves = 4, .texts = false}));
    return layout;
}

void FreeCell::startGame() {
    _startDealNumRows(5);
    s.talon->dealRow();
    s.talon->dealRow({.rows = StackList(s.rows.begin(), s.rows.begin() + 4)});
}

namespace {

// Empty rows take only a King (or a pile headed by one).
StackFactory kingOnly(StackFactory kind) { return StackWrapper{std::move(kind), {.base_rank = KING}}; }

class RelaxedFreeCell : public FreeCell {
public:
    explicit RelaxedFreeCell(const GameInfo& gi) : FreeCell(gi) {
        RowStack_Class = stackKind<AC_RowStack>();
        Solver_Class = OrbexWrapper{{.sm = "unlimited"}};
    }
};

class PairFcFreeCell : public FreeCell {
public:
    using FreeCell::FreeCell;
    void createGame() override { FreeCell::createGame({.reserves = 2}); }
};

class ZeroFcFreeCell : public FreeCell {
public:
    using FreeCell::FreeCell;
    void createGame() override { FreeCell::createGame({.reserves = 0}); }
};

class ForeCell : public FreeCell {
public:
    explicit ForeCell(const GameInfo& gi) : FreeCell(gi) {
        RowStack_Class = kingOnly(stackKind<FreeCell_AC_RowStack>());
        Solver_Class = OrbexWrapper{{.esf = "kings"}};
    }
    void startGame() override {
        _startDealNumRows(5);
        s.talon->dealRow();
        s.talon->dealRow({.rows = s.reserves});
    }
};

// The Aces and Twos lie at the bottom of the rows: from row 0 on the Twos
// of clubs, spades, hearts and diamonds, then the Aces in that order.
class ChallengeFreeCell : public FreeCell {
public:
    using FreeCell::FreeCell;
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair<bool, ShuffleKey>{c.rank == ACE || c.rank == 1, {-c.rank, c.suit}};
        });
    }
};

class SuperChallengeFreeCell : public ChallengeFreeCell {
public:
    explicit SuperChallengeFreeCell(const GameInfo& gi) : ChallengeFreeCell(gi) {
        RowStack_Class = kingOnly(stackKind<FreeCell_AC_RowStack>());
        Solver_Class = OrbexWrapper{{.esf = "kings"}};
    }
};

class SevenByFour : public FreeCell {
public:
    using FreeCell::FreeCell;
    void createGame() override { FreeCell::createGame({.rows = 7}); }
    void startGame() override {
        _startDealNumRows(6);
        s.talon->dealRow();
        s.talon->dealRow({.rows = StackList(s.rows.begin(), s.rows.begin() + 3)});
    }
};

class SevenByFive : public SevenByFour {
public:
    using SevenByFour::SevenByFour;
    void createGame() override { FreeCell::createGame({.rows = 7, .reserves = 5}); }
};

class Bath : public FreeCell {
public:
    explicit Bath(const GameInfo& gi) : FreeCell(gi) {
        RowStack_Class = kingOnly(stackKind<SuperMoveAC_RowStack>());
        Solver_Class = OrbexWrapper{{.esf = "kings"}};
    }
    void createGame() override { FreeCell::createGame({.rows = 10, .reserves = 2}); }
    // A staircase: row j holds j + 1 cards, the last three rows 8.
    void startGame() override {
        for (int i = 0; i < 6; ++i)
            s.talon->dealRow({.rows = StackList(s.rows.begin() + i, s.rows.end()), .frames = 0});
        startDealSample();
        for (int i = 6; i < 8; ++i) s.talon->dealRow({.rows = StackList(s.rows.begin() + i, s.rows.end())});
    }
};

class KingCell : public FreeCell {
public:
    explicit KingCell(const GameInfo& gi) : FreeCell(gi) {
        RowStack_Class = kingOnly(stackKind<SuperMoveRK_RowStack>());
        Solver_Class = OrbexWrapper{{.sbb = "rank", .esf = "kings"}};
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
};

class Repair : public FreeCell {
public:
    explicit Repair(const GameInfo& gi) : FreeCell(gi) {
        RowStack_Class = stackKind<AC_RowStack>();
        Solver_Class = OrbexWrapper{{.sm = "unlimited"}};
    }
    void createGame() override { FreeCell::createGame({.rows = 10, .reserves = 4, .playcards = 26}); }
    void startGame() override {
        _startDealNumRows(9);
        s.talon->dealRow();
        s.talon->dealRow({.rows = s.reserves});
    }
};

}  // namespace

void registerFreeCellGames(GameManager& gm) {
    using namespace GI;
    constexpr int FREECELL = GT_FREECELL | GT_OPEN;
    registerTable(gm, {
        {.id = 8, .gameclass = solverGameClass<FreeCell>("FreeCell"), .name = n_("FreeCell"), .game_type = FREECELL,
         .decks = 1, .redeals = NO_REDEAL, .skill_level = SL_SKILL, .altnames = {n_("Four Free")}},
        {.id = 5, .gameclass = solverGameClass<RelaxedFreeCell>("RelaxedFreeCell"), .name = n_("Relaxed FreeCell"),
         .game_type = FREECELL | GT_RELAXED, .decks = 1, .redeals = NO_REDEAL, .skill_level = SL_SKILL},
        {.id = 1900, .gameclass = solverGameClass<PairFcFreeCell>("PairFcFreeCell"),
         .name = n_("FreeCell (2 Reserves)"), .game_type = FREECELL, .decks = 1, .redeals = NO_REDEAL,
         .skill_level = SL_SKILL},
        {.id = 1901, .gameclass = solverGameClass<ZeroFcFreeCell>("ZeroFcFreeCell"),
         .name = n_("FreeCell (No Reserve)"), .game_type = FREECELL, .decks = 1, .redeals = NO_REDEAL,
         .skill_level = SL_SKILL},
        {.id = 46, .gameclass = solverGameClass<ForeCell>("ForeCell"), .name = n_("ForeCell"), .game_type = FREECELL,
         .decks = 1, .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL},
        {.id = 336, .gameclass = solverGameClass<ChallengeFreeCell>("ChallengeFreeCell"),
         .name = n_("Challenge FreeCell"), .game_type = FREECELL, .decks = 1, .redeals = NO_REDEAL,
         .skill_level = SL_SKILL},
        {.id = 337, .gameclass = solverGameClass<SuperChallengeFreeCell>("SuperChallengeFreeCell"),
         .name = n_("Super Challenge FreeCell"), .game_type = FREECELL, .decks = 1, .redeals = NO_REDEAL,
         .skill_level = SL_SKILL},
        {.id = 364, .gameclass = solverGameClass<SevenByFour>("SevenByFour"), .name = n_("Seven by Four"),
         .game_type = FREECELL, .decks = 1, .redeals = NO_REDEAL, .skill_level = SL_SKILL},
        {.id = 365, .gameclass = solverGameClass<SevenByFive>("SevenByFive"), .name = n_("Seven by Five"),
         .game_type = FREECELL, .decks = 1, .redeals = NO_REDEAL, .skill_level = SL_SKILL},
        {.id = 383, .gameclass = solverGameClass<Bath>("Bath"), .name = n_("Bath"), .game_type = FREECELL, .decks = 1,
         .redeals = NO_REDEAL, .skill_level = SL_SKILL},
        {.id = 542, .gameclass = solverGameClass<KingCell>("KingCell"), .name = n_("KingCell"), .game_type = FREECELL,
         .decks = 1, .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL},
        {.id = 448, .gameclass = solverGameClass<Repair>("Repair"), .name = n_("Repair"), .game_type = FREECELL,
         .decks = 2, .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL},
    });
}

}  // namespace tavro
