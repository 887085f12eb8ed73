// Sanibel: Gypsy's two decks on ten Yukon rows, with a short talon that
// turns its last cards one at a time onto a waste.
#include "engine/gamedb.h"
#include "engine/hint.h"
#include "engine/mygettext.h"
#include "engine/rowstack.h"
#include "engine/stackkinds.h"
#include "games/family.h"
#include "games/gypsy.h"

namespace tavro {
namespace {

// Plays Sanibel as a Gypsy game laid out like Klondike, with a talon that goes through once onto
// one waste, suit foundations that give no card back, and Yukon rows and hints on ten rows.
struct Sanibel : Gypsy {
    explicit Sanibel(const GameInfo& gi) : Gypsy(gi) {
        Layout_Method = &Layout::klondikeLayout;
        Talon_Class = stackKind<WasteTalonStack>({.max_rounds = 1});
        Foundation_Class = stackKind<SS_FoundationStack>({.max_move = 0});
        RowStack_Class = stackKind<Yukon_AC_RowStack>();
        Hint_Class = hintKind<Yukon_Hint>();
        knobs = {.layout = {.rows = 10, .waste = 1, .texts = true, .playcards = 23}};
    }
    void startGame() override {
        // Per the registered deal, each row ends with ten cards, seven face up: three rows first,
        // then six, then a last one, leaving three cards in the talon and one on the waste.
        _dealNumRows(3, 0);
        _dealNumRows(6);
        _startAndDealRowAndCards();
    }
    // An empty list, so no piles are highlighted.
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }
};

}  // namespace

void registerSanibelGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<Sanibel>({.id = 201, .name = n_("Sanibel"), .game_type = GT_YUKON | GT_CONTRIB | GT_ORIGINAL, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 3, .waste = 1, .foundations = same(8, 0), .rows = same(10, 10),
                      .rows_face_up = same(10, 7)}}),
    });
}

}  // namespace tavro
