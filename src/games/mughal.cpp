// The Mughal Ganjifa games: the Dashavatara families played with the
// eight-suit deck (Crown, Silver, Saber and Servant strong; Harp, Gold,
// Document and Stores weak). Unless a game says otherwise, cards of any suits
// one rank apart match, and the Ganjifa row kinds take the deck's forces from
// its size.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/view/layout.h"
#include "games/family.h"
#include "games/ganjifa.h"

namespace tavro {
namespace {

using ganjifa::RAJA;
using Mughal_AC_RowStack = Dashavatara_AC_RowStack;
using Mughal_AF_RowStack = Dashavatara_AF_RowStack;
using Mughal_RK_RowStack = Dashavatara_RK_RowStack;
using Mughal_SS_RowStack = Dashavatara_SS_RowStack;

// ---------------------------------------------------------------------------
// Mughal Circles: two rings, held between the foundation columns.

struct MughalCircles : DashavataraCircles {
    // Assigning the whole knobs struct replaces every knob set by the DashavataraCircles
    // constructor: fields not named here go back to their defaults. Hint_Class is set before that
    // and is not affected.
    explicit MughalCircles(const GameInfo& gi) : DashavataraCircles(gi) {
        Hint_Class = defaultHintClass();
        // The inner ring has 8 offsets about 1 from the centre and the outer ring has 16 about 2
        // away. That makes 24 in all, the same as the 24 rows of four cards that the registration
        // below deals for this game.
        knobs = {.rings = {{-1, 0}, {-0.8, -0.8}, {0, -1}, {0.8, -0.8}, {1, 0}, {0.8, 0.8}, {0, 1}, {-0.8, 0.8},
                           {-2, 0}, {-1.9, -0.8}, {-1.5, -1.5}, {-0.8, -1.9}, {0, -2}, {0.8, -1.9}, {1.5, -1.5},
                           {1.9, -0.8}, {2, 0}, {1.9, 0.8}, {1.5, 1.5}, {0.8, 1.9}, {0, 2}, {-0.8, 1.9},
                           {-1.5, 1.5}, {-1.9, 0.8}},
                 .x_margins = 2,
                 .clamp = true,
                 .frames = -1};
    }
};

// ---------------------------------------------------------------------------
// The Shamsher family: the Balarama table with fourteen rows of the engine's
// kinds, so only a run of the row's kind can be picked up.

struct Shamsher : Balarama {
    // Replaces Balarama's row kind and highlight rule with the rank-based ones. The knobs are then
    // assigned wholesale, keeping only rows and frames. Fourteen rows fit the dealt counts below:
    // 12 rows of 7 plus 2 rows of 6 is 96, one full eight-suit, twelve-rank deck.
    explicit Shamsher(const GameInfo& gi) : Balarama(gi) {
        RowStack_Class = stackKind<GanjifaBaseCard_StackMethods<RK_RowStack>>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
        // Subclasses that change knobs must do so after this line, since this assignment resets
        // every other knob.
        knobs = {.rows = 14, .frames = -1};
    }
};
// Shamsher's constructor has finished by now, so this base_rank survives that constructor's
// wholesale knobs assignment; rows stays at 14.
struct Ashrafi : Shamsher {
    explicit Ashrafi(const GameInfo& gi) : Shamsher(gi) { knobs.base_rank = RAJA; }
};
struct Ghulam : Shamsher {
    // Keeps Shamsher's fourteen rows but builds by suit, switching the highlight rule to match.
    explicit Ghulam(const GameInfo& gi) : Shamsher(gi) {
        RowStack_Class = stackKind<GanjifaBaseCard_StackMethods<SS_RowStack>>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
};

// ---------------------------------------------------------------------------
// Eight Legions: Ten Avatars with ten free cells.

struct EightLegions : TenAvatars {
    // Changes single knobs rather than the whole struct, so the rest of TenAvatars' setup stays.
    // The dealt counts add up to a full deck: 56 in the talon plus 8 rows of 5.
    explicit EightLegions(const GameInfo& gi) : TenAvatars(gi) {
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
        knobs.cells_bottom = 4;
    }
};

// ---------------------------------------------------------------------------
// The Tipati family: Matsya's table with eight rows; some foundations give
// their top card back.

struct Tipati : Matsya {
    using Matsya::Matsya;
};
// Unlimited rounds here matches redeals = -1 in the registration; the two settings are kept in
// step by hand.
struct Ashwapati : Tipati {
    explicit Ashwapati(const GameInfo& gi) : Tipati(gi) {
        Foundation_Class = foundations(1);
        // Rows are same-suit Ganjifa rows with base_rank ANY_RANK, and the highlight rule is
        // switched to the suit-based one.
        RowStack_Class = stackKind<GanjifaBaseCard_StackMethods<SS_RowStack>>({.base_rank = ANY_RANK});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
        knobs.max_rounds = UNLIMITED_REDEALS;
    }
};
// A three-card deal pairs with tipati(3) below, which starts the waste with three cards.
struct Gajapati : Ashwapati {
    explicit Gajapati(const GameInfo& gi) : Ashwapati(gi) { knobs.num_deal = 3; }
};
// Keeps Matsya's rounds and deal size, so its registration uses redeals 0 and a one-card waste.
struct Narpati : Tipati {
    explicit Narpati(const GameInfo& gi) : Tipati(gi) {
        Foundation_Class = foundations(1);
        RowStack_Class = stackKind<GanjifaBaseCard_StackMethods<AC_RowStack>>({.base_rank = RAJA});
    }
};
// Takes Ashwapati's unlimited rounds and Gajapati's three-card deal, but uses Raja-based
// alternate-colour rows and keeps Matsya's foundations.
struct Garhpati : Tipati {
    explicit Garhpati(const GameInfo& gi) : Tipati(gi) {
        RowStack_Class = stackKind<GanjifaBaseCard_StackMethods<AC_RowStack>>({.base_rank = RAJA});
        knobs.max_rounds = UNLIMITED_REDEALS;
        knobs.num_deal = 3;
    }
};
// Two rounds means one redeal, matching redeals = 1 in the registration.
struct Dhanpati : Tipati {
    explicit Dhanpati(const GameInfo& gi) : Tipati(gi) {
        knobs.max_rounds = 2;
        knobs.num_deal = 3;
    }
};

// ---------------------------------------------------------------------------
// Akbar's Triumph: Journey to Cuddapah with four suit lines a side and
// braids that swing by the cosine.

struct AkbarsTriumph : Journey {
    // A wholesale assignment again, so every knob of Journey not named here is reset to its
    // default.
    explicit AkbarsTriumph(const GameInfo& gi) : Journey(gi) {
        knobs = {.braid_cards = 12, .braid_offset = 1.1, .braid_x = 2.3, .braid_gap = 1.4, .cosine = true};
    }

protected:
    // The table is the taller of two heights: five card rows plus 35, or one card with the braid
    // fanned below it. With 12 braid cards the second is YS + 11·YOFFSET. The knobs are read at
    // call time, so AkbarsConquest's 16 cards give YS + 15·YOFFSET.
    double tableHeight(const Layout& l) const override {
        return std::max(5.0 * l.YS + 35, 1.0 * l.YS + (knobs.braid_cards - 1) * l.YOFFSET);
    }
};
struct AkbarsConquest : AkbarsTriumph {
    // Adjusts only the braid knobs, so the cosine swing and the braid position and gap from
    // AkbarsTriumph stay.
    explicit AkbarsConquest(const GameInfo& gi) : AkbarsTriumph(gi) {
        knobs.braid_cards = 16;
        knobs.braid_offset = 0.9;
    }
};

// ---------------------------------------------------------------------------
// The Vajra family: Hiranyaksha with nine rows and eight free cells.

struct Vajra : Hiranyaksha {
    // Nine rows and eight reserves match the vajra dealt counts below. Subclasses change only the
    // row kind, so these knobs hold for the whole family.
    explicit Vajra(const GameInfo& gi) : Hiranyaksha(gi) {
        RowStack_Class = stackKind<Mughal_RK_RowStack>();
        knobs = {.rows = 9, .reserves = 8};
    }
};
struct Danda : Vajra {
    explicit Danda(const GameInfo& gi) : Vajra(gi) { RowStack_Class = stackKind<Mughal_AF_RowStack>(); }
};
struct Khadga : Vajra {
    explicit Khadga(const GameInfo& gi) : Vajra(gi) { RowStack_Class = stackKind<Mughal_AC_RowStack>(); }
};
struct Makara : Vajra {
    explicit Makara(const GameInfo& gi) : Vajra(gi) { RowStack_Class = stackKind<Mughal_SS_RowStack>(); }
};

// ---------------------------------------------------------------------------
// Ashta Dikapala: the game Dashavatara with eight tableaux a line.

struct AshtaDikapala : Dashavatara {
    using Dashavatara::Dashavatara;
};

}  // namespace

// Each game's GameInfoArgs goes through r before registration, so every game here shares the
// eight-suit, twelve-rank deck.
void registerMughalGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // ORing the flag into a type that already holds T changes nothing. The 8 suits times 12 ranks
    // give the 96 cards per deck that the counts below assume.
    const auto r = [](GameInfoArgs a) {
        a.game_type |= GT_MUGHAL_GANJIFA;
        a.suits = std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7};
        a.ranks = std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        a.trumps = std::vector<int>{};
        return a;
    };
    // 12·7 + 2·6 = 96, so all cards are dealt and the talon is left empty.
    const DealtCounts shamsher{.foundations = same(8, 0), .rows = same(12, 7) + same(2, 6), .reserves = same(4, 0)};
    // The talon holds the deck minus 36 row cards and the waste. With waste 3 that is 96 − 36 − 3
    // = 57; with waste 1 it is 59.
    const auto tipati = [](int waste) {
        return DealtCounts{.talon = 96 - 36 - waste, .waste = waste, .foundations = same(8, 0),
                           .rows = staircase(1, 8), .rows_face_up = same(8, 1)};
    };
    // Two braids of `braid` cards, 16 single-card rows and 2 more cards come out of the decks. For
    // (1, 12): 96 − 24 − 16 − 2 = 54. For (2, 16): 192 − 32 − 16 − 2 = 142.
    const auto triumph = [](int decks, int braid) {
        return DealtCounts{.talon = 96 * decks - 2 * braid - 16 - 2, .waste = 1,
                           .foundations = spread(8 * decks, 1), .rows = same(16, 1)};
    };
    const DealtCounts vajra{.foundations = same(8, 0), .rows = spread(9, 96), .reserves = same(8, 0)};
    // Passed as game_type; r then ORs the same flag in again.
    const int T = GT_MUGHAL_GANJIFA;
    registerTable(gm, {
        game<MughalCircles>(r({.id = 14401, .name = n_("Mughal Circles"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(8, 0), .rows = same(24, 4), .reserves = same(2, 0)}})),
        game<Ghulam>(r({.id = 14402, .name = n_("Ghulam"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = shamsher})),
        game<Shamsher>(r({.id = 14403, .name = n_("Shamsher"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = shamsher})),
        game<EightLegions>(r({.id = 14404, .name = n_("Eight Legions"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = {.talon = 56, .rows = same(8, 5), .reserves = same(10, 0)}})),
        game<Ashrafi>(r({.id = 14405, .name = n_("Ashrafi"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = shamsher})),
        game<Tipati>(r({.id = 14406, .name = n_("Tipati"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = tipati(1)})),
        game<Ashwapati>(r({.id = 14407, .name = n_("Ashwapati"), .game_type = T, .decks = 1, .redeals = -1,
            .skill_level = SL_BALANCED, .dealt = tipati(1)})),
        game<Gajapati>(r({.id = 14408, .name = n_("Gajapati"), .game_type = T, .decks = 1, .redeals = -1,
            .skill_level = SL_BALANCED, .dealt = tipati(3)})),
        game<Narpati>(r({.id = 14409, .name = n_("Narpati"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = tipati(1)})),
        game<Garhpati>(r({.id = 14410, .name = n_("Garhpati"), .game_type = T, .decks = 1, .redeals = -1,
            .skill_level = SL_BALANCED, .dealt = tipati(3)})),
        game<Dhanpati>(r({.id = 14411, .name = n_("Dhanpati"), .game_type = T, .decks = 1, .redeals = 1,
            .skill_level = SL_BALANCED, .dealt = tipati(3)})),
        game<AkbarsTriumph>(r({.id = 14412, .name = n_("Akbar's Triumph"), .game_type = T, .decks = 1, .redeals = 2,
            .skill_level = SL_BALANCED, .dealt = triumph(1, 12)})),
        game<AkbarsConquest>(r({.id = 14413, .name = n_("Akbar's Conquest"), .game_type = T, .decks = 2,
            .redeals = 2, .skill_level = SL_BALANCED, .dealt = triumph(2, 16)})),
        game<Vajra>(r({.id = 16000, .name = n_("Vajra"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = vajra})),
        game<Danda>(r({.id = 16001, .name = n_("Danda"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = vajra})),
        game<Khadga>(r({.id = 16002, .name = n_("Khadga"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = vajra})),
        game<Makara>(r({.id = 16003, .name = n_("Makara"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = vajra})),
        game<AshtaDikapala>(r({.id = 16004, .name = n_("Ashta Dikapala"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = {.talon = 64, .rows = same(8, 1), .reserves = same(3, 0)}})),
    });
}

}  // namespace tavro
