// The Klondike family's classes and its registration table.
#include "games/klondike.h"

#include "engine/foundation.h"
#include "engine/gamedb.h"
#include "engine/hint.h"
#include "engine/mygettext.h"
#include "engine/rowstack.h"
#include "engine/stackkinds.h"
#include "engine/talon.h"
#include "games/family.h"

namespace tavro {

Klondike::Klondike(const GameInfo& gi) : Game(gi) {
    Talon_Class = stackKind<WasteTalonStack>();
    Waste_Class = stackKind<WasteStack>();
    Foundation_Class = stackKind<SS_FoundationStack>();
    RowStack_Class = stackKind<KingAC_RowStack>();
    HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    Hint_Class = hintKind<KlondikeType_Hint>();
}

std::unique_ptr<Layout> Klondike::createGame(const KlondikeArgs& args) {
    auto layout = std::make_unique<Layout>(*this);
    // The talon kind's bound values win over the rounds and deal size given here.
    const StackArgs talon_args{.max_rounds = args.max_rounds, .num_deal = args.num_deal};
    const StackFactory talon([kind = Talon_Class, talon_args](double x, double y, Game& g,
                                                               const StackArgs& call) -> Stack& {
        return kind(x, y, g, call.filled(talon_args));
    });
    layout->createGame(Layout_Method,
                       LayoutClasses{.talon_class = talon,
                                     .waste_class = Waste_Class,
                                     .foundation_class = {Foundation_Class},
                                     .row_class = RowStack_Class},
                       args.layout.filled({.rows = args.rows, .waste = 1, .texts = true, .playcards = 16}));
    return layout;
}

void Klondike::startGame(int flip, int reverse) {
    const auto n = static_cast<long>(s.rows.size());
    for (long i = 1; i < n; ++i) {
        const StackList pass(s.rows.begin() + i, s.rows.end());
        s.talon->dealRow({.rows = pass, .flip = flip, .reverse = reverse, .frames = 0});
    }
    startDealSample();
    s.talon->dealRow({.reverse = reverse});
    if (s.waste) s.talon->dealCards();
}

void registerKlondikeGames(GameManager& gm) {
    using namespace GI;
    registerTable(gm, {
        {.id = 2, .gameclass = gameClass<Klondike>("Klondike"), .name = n_("Klondike"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = UNLIMITED_REDEALS, .skill_level = SL_BALANCED,
         .altnames = {n_("Classic Solitaire"), n_("American Patience")}},
    });
}

}  // namespace tavro
