// Lara's Game with the special decks: Katrina's games with the Tarock deck,
// Bridget's with the Hex A Deck, Fatimeh's and Kali's with the Mughal and
// Dashavatara Ganjifa decks, Dojouji's with the Hanafuda deck. Each sets the
// family's knobs and hooks; a deck is only its registration's suits, ranks
// and trumps. Where the trumps play, they take the fifth place of each
// foundation line, the suit number of a trump being the number of suits.
#include <string>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/stackkinds.h"
#include "games/family.h"
#include "games/larasgame.h"

namespace tavro {

namespace {

// The row of a card's rank in its own deck: equal ranks of two decks
// activate two rows.
struct DojoujisGame_Talon : LarasGame_Talon {
    using LarasGame_Talon::LarasGame_Talon;
    int getActiveRow() const override { return cards.back()->rank + 4 * cards.back()->deck; }
};

struct DoubleKalisGame_Talon : LarasGame_Talon {
    using LarasGame_Talon::LarasGame_Talon;
    int getActiveRow() const override { return cards.back()->rank + 12 * cards.back()->deck; }
};

// Opened by a trump taken back from a foundation; then it keeps cards from
// the rows, one at a time.
struct BridgetsGame_Reserve : OpenStack {
    using OpenStack::OpenStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!OpenStack::acceptsCards(from_stack, cs)) return false;
        if (cards.empty())
            return cs.front()->suit == static_cast<int>(game->gameinfo.suits.size()) &&
                   contains(game->s.foundations, from_stack);
        return contains(game->s.rows, from_stack);
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
    std::string getHelp() const override { return _("Reserve. Opened by a trump from a foundation."); }
};

// ------------------------------------------------------------------ Tarock

// Ten foundations: place 4 of each line holds the 22 trumps.
struct KatrinasGame : LarasGame {
    explicit KatrinasGame(const GameInfo& gi) : LarasGame(gi) {
        knobs = {.deal_to_talon = 3, .max_rounds = 2, .row_length = 5, .max_row = 22};
    }
    int Max_Cards(int i) const override { return i == 4 ? 22 : 14; }
    int Mod(int i) const override { return i == 4 ? 22 : 14; }
    int Base_Rank(int i, int j) const override { return j == 1 ? 0 : i == 4 ? 21 : 13; }
    // The rows of the trumps above the King's come in only every other pass.
    int Deal_Rows(int i) const override { return i % 2 ? 22 : 14; }
};

struct RelaxedKatrinasGame : KatrinasGame {
    explicit RelaxedKatrinasGame(const GameInfo& gi) : KatrinasGame(gi) {
        ReserveStack_Class = stackKind<LarasGame_Reserve>();
        knobs.reserve_cards = 2;
    }
};

struct DoubleKatrinasGame : RelaxedKatrinasGame {
    explicit DoubleKatrinasGame(const GameInfo& gi) : RelaxedKatrinasGame(gi) {
        knobs.reserve_cards = 3;
        knobs.max_rounds = 3;
    }
    int Max_Cards(int i) const override { return i == 4 ? 44 : 28; }
};

// ------------------------------------------------------------- Hex A Deck

struct BridgetsGame : LarasGame {
    explicit BridgetsGame(const GameInfo& gi) : LarasGame(gi) {
        ReserveStack_Class = stackKind<BridgetsGame_Reserve>();
        knobs = {.reserve_cards = 2, .max_rounds = 2, .row_length = 5, .max_row = 16};
    }
    int Max_Cards(int i) const override { return i == 4 ? 4 : 16; }
    int Mod(int i) const override { return i == 4 ? 4 : 16; }
    int Base_Rank(int i, int j) const override { return j == 1 ? 0 : i == 4 ? 3 : 15; }
    int Deal_Rows(int) const override { return 16; }
};

struct DoubleBridgetsGame : BridgetsGame {
    explicit DoubleBridgetsGame(const GameInfo& gi) : BridgetsGame(gi) {
        knobs.reserve_cards = 3;
        knobs.max_rounds = 3;
    }
    int Max_Cards(int i) const override { return i == 4 ? 8 : 32; }
};

// ------------------------------------------------------------------ Ganjifa

// Eight suits, all building up: four in the left-hand column, four in the top row.
struct FatimehsGame : LarasGame {
    explicit FatimehsGame(const GameInfo& gi) : LarasGame(gi) {
        knobs = {.deal_to_talon = 5, .max_rounds = 3, .max_row = 12, .dir = {1, 1}};
    }
    int Max_Cards(int) const override { return 12; }
    int Mod(int) const override { return 12; }
    int Base_Rank(int, int) const override { return 0; }
    int Deal_Rows(int) const override { return 12; }
    int Base_Suit(int i, int j) const override { return i + knobs.row_length * j; }
};

struct RelaxedFatimehsGame : FatimehsGame {
    explicit RelaxedFatimehsGame(const GameInfo& gi) : FatimehsGame(gi) {
        ReserveStack_Class = stackKind<LarasGame_Reserve>();
        knobs.reserve_cards = 2;
    }
};

// Ten suits, five to a line.
struct KalisGame : FatimehsGame {
    explicit KalisGame(const GameInfo& gi) : FatimehsGame(gi) {
        knobs.deal_to_talon = 6;
        knobs.row_length = 5;
    }
};

struct RelaxedKalisGame : KalisGame {
    explicit RelaxedKalisGame(const GameInfo& gi) : KalisGame(gi) {
        ReserveStack_Class = stackKind<LarasGame_Reserve>();
        knobs.reserve_cards = 2;
    }
};

// A row for each rank of each deck.
struct DoubleKalisGame : RelaxedKalisGame {
    explicit DoubleKalisGame(const GameInfo& gi) : RelaxedKalisGame(gi) {
        Talon_Class = stackKind<DoubleKalisGame_Talon>();
        knobs.reserve_cards = 4;
        knobs.max_rounds = 4;
        knobs.max_row = 24;
    }
    int Max_Cards(int) const override { return 24; }
    int Deal_Rows(int) const override { return 24; }
};

// ----------------------------------------------------------------- Hanafuda

// Twelve months, all building down from rank 3 and round again.
struct DojoujisGame : LarasGame {
    explicit DojoujisGame(const GameInfo& gi) : LarasGame(gi) {
        Talon_Class = stackKind<DojoujisGame_Talon>();
        knobs = {.row_length = 6, .max_row = 8, .dir = {-1, -1}};
    }
    int Max_Cards(int) const override { return 8; }
    int Mod(int) const override { return 4; }
    int Base_Rank(int, int) const override { return 3; }
    int Deal_Rows(int) const override { return knobs.max_row; }
    int Base_Suit(int i, int j) const override { return i + 6 * j; }
};

struct DoubleDojoujisGame : DojoujisGame {
    explicit DoubleDojoujisGame(const GameInfo& gi) : DojoujisGame(gi) { knobs.max_row = 16; }
    int Max_Cards(int) const override { return 16; }
};

std::vector<int> upTo(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(i);
    return v;
}

}  // namespace

void registerSpecialLarasGameGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // The decks are their registrations: suits, ranks and trumps.
    const auto tarock = [](GameInfoArgs a) {
        a.game_type |= GT_TAROCK;
        a.ranks = upTo(14);
        a.trumps = upTo(22);
        return a;
    };
    const auto hexadeck = [](GameInfoArgs a) {
        a.game_type |= GT_HEXADECK;
        a.ranks = upTo(16);
        a.trumps = upTo(4);
        return a;
    };
    const auto mughal = [](GameInfoArgs a) {
        a.game_type |= GT_MUGHAL_GANJIFA;
        a.suits = upTo(8);
        a.ranks = upTo(12);
        return a;
    };
    const auto dashavatara = [](GameInfoArgs a) {
        a.game_type |= GT_DASHAVATARA_GANJIFA;
        a.suits = upTo(10);
        a.ranks = upTo(12);
        return a;
    };
    const auto hanafuda = [](GameInfoArgs a) {
        a.game_type |= GT_HANAFUDA;
        a.suits = upTo(12);
        a.ranks = upTo(4);
        return a;
    };
    // The rows and the talon hold what the deal's put-aside rule leaves.
    const auto deal = [](int foundations, int rows, int reserves) {
        return DealtCounts{.talon = anyCounts(1), .foundations = same(foundations, 0), .rows = anyCounts(rows + 1),
                           .reserves = same(reserves, 0)};
    };
    registerTable(gm, {
        tarock(game<KatrinasGame>({.id = 13001, .name = n_("Katrina's Game"), .decks = 2, .redeals = 1,
            .skill_level = SL_BALANCED, .dealt = deal(10, 22, 20)})),
        tarock(game<RelaxedKatrinasGame>({.id = 13008, .name = n_("Katrina's Game Relaxed"), .decks = 2,
            .redeals = 1, .skill_level = SL_BALANCED, .dealt = deal(10, 22, 21)})),
        tarock(game<DoubleKatrinasGame>({.id = 13009, .name = n_("Katrina's Game Doubled"), .decks = 4,
            .redeals = 2, .skill_level = SL_BALANCED, .dealt = deal(10, 22, 21)})),
        hexadeck(game<BridgetsGame>({.id = 13002, .name = n_("Bridget's Game"), .decks = 2, .redeals = 1,
            .skill_level = SL_BALANCED, .dealt = deal(10, 16, 21)})),
        hexadeck(game<DoubleBridgetsGame>({.id = 13010, .name = n_("Bridget's Game Doubled"), .decks = 4,
            .redeals = 2, .skill_level = SL_BALANCED, .dealt = deal(10, 16, 21)})),
        mughal(game<FatimehsGame>({.id = 13003, .name = n_("Fatimeh's Game"), .decks = 1, .redeals = 2,
            .skill_level = SL_BALANCED, .dealt = deal(8, 12, 20)})),
        mughal(game<RelaxedFatimehsGame>({.id = 13013, .name = n_("Fatimeh's Game Relaxed"), .decks = 1,
            .redeals = 2, .skill_level = SL_BALANCED, .dealt = deal(8, 12, 21)})),
        dashavatara(game<KalisGame>({.id = 13004, .name = n_("Kali's Game"), .decks = 1, .redeals = 2,
            .skill_level = SL_BALANCED, .dealt = deal(10, 12, 20)})),
        dashavatara(game<RelaxedKalisGame>({.id = 13011, .name = n_("Kali's Game Relaxed"), .decks = 1,
            .redeals = 2, .skill_level = SL_BALANCED, .dealt = deal(10, 12, 21)})),
        dashavatara(game<DoubleKalisGame>({.id = 13012, .name = n_("Kali's Game Doubled"), .decks = 2,
            .redeals = 3, .skill_level = SL_BALANCED, .dealt = deal(10, 24, 21)})),
        hanafuda(game<DojoujisGame>({.id = 13005, .name = n_("Dojouji's Game"), .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = deal(12, 8, 20)})),
        hanafuda(game<DoubleDojoujisGame>({.id = 13014, .name = n_("Dojouji's Game Doubled"), .decks = 4,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = deal(12, 16, 20)})),
    });
}

}  // namespace tavro
