// The Spider family's classes and its registration table: Spider and the
// games that only change its suits, deal or rows.
#include "games/spider.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/foundation.h"
#include "engine/gamedb.h"
#include "engine/mygettext.h"
#include "engine/stackkinds.h"
#include "engine/talon.h"
#include "games/family.h"

namespace tavro {

// ------------------------------------------------------------ the rows

bool SuperMoveSpider_RowStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    return Spider_RowStack::acceptsCards(from_stack, cs) &&
           numSameSuitRuns(cs) <= superMoveMaxMove(*this, static_cast<int>(cards.size()));
}

bool SuperMoveSpider_RowStack::canMoveCards(const CardList& cs) const {
    return basicCanMoveCards(cs) && isRankSequence(cs, cap.mod, cap.dir) && numSameSuitRuns(cs) <= superMoveMaxMove(*this, 1);
}

bool BlackWidow_RowStack::canMoveCards(const CardList& cs) const {
    return basicCanMoveCards(cs) && isRankSequence(cs, cap.mod, cap.dir);
}

std::string BlackWidow_RowStack::getHelp() const { return _("Tableau. Build down regardless of suit."); }

// ------------------------------------------------------------ the hint

bool hintCompletedRuns(AbstractHint& hint) {
    Game& g = hint.game;
    bool found = false;
    for (Stack* r : g.s.rows) {
        const auto* row = dynamic_cast<const BasicRowStack*>(r);
        if (!row || r->cards.size() < 13 || r->canDropCards(g.s.foundations).first) continue;
        const auto [to, n] = row->spiderCanDropCards(g.s.foundations);
        if (!to || !r->canMoveCards(CardList(r->cards.end() - 13, r->cards.end()))) continue;
        hint.addHint(93000, n, *r, to);
        found = true;
    }
    return found;
}

bool Spider_Hint::shallMovePile(Stack& from_stack, Stack& to_stack, const CardList& pile, const CardList& rpile) {
    if (!AbstractHint::shallMovePile(from_stack, to_stack, pile, rpile)) return false;
    // A move the source cannot take straight back uncovers a card or
    // leaves a card the pile does not fit on: always worth listing.
    if (!ClonedStack(from_stack, rpile).acceptsCards(&to_stack, pile)) return true;
    if (to_stack.cards.empty()) return true;
    const AbstractCard& first = *pile.front();
    if (first.suit == to_stack.cards.back()->suit && (rpile.empty() || rpile.back()->suit != first.suit))
        return true;
    // Emptying a row that way gets the player somewhere; the demo would
    // only shuttle the pile to and fro.
    return level <= 1 && rpile.empty();
}

void Spider_Hint::computeHints() {
    if (hintCompletedRuns(*this) && level >= 1) return;
    SpiderType_Hint::computeHints();
}

// ------------------------------------------------------------ the base games

RelaxedSpider::RelaxedSpider(const GameInfo& gi) : Game(gi) {
    Talon_Class = stackKind<DealRowTalonStack>();
    Foundation_Class = stackKind<Spider_SS_Foundation>();
    RowStack_Class = stackKind<Spider_RowStack>();
    Hint_Class = hintKind<Spider_Hint>();
    HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
}

std::unique_ptr<Layout> RelaxedSpider::createTable() {
    auto l = std::make_unique<Layout>(*this);
    l->createGame(Layout_Method,
                  LayoutClasses{.talon_class = Talon_Class,
                                .waste_class = Waste_Class ? Waste_Class : stackKind<WasteStack>(),
                                .foundation_class = {StackWrapper{Foundation_Class, {.suit = ANY_SUIT}}},
                                .row_class = RowStack_Class,
                                .reserve_class = ReserveStack_Class},
                  knobs.layout.filled({.rows = 10, .waste = 0, .texts = true, .playcards = 23}));
    return l;
}

void RelaxedSpider::startGame() {
    const int flip = knobs.flip ? 1 : 0;
    for (int i = 0; i < 4; ++i) s.talon->dealRow({.flip = flip, .frames = 0});
    s.talon->dealRow({.rows = StackList{s.rows[0], s.rows[3], s.rows[6], s.rows[9]}, .flip = flip, .frames = 0});
    _startAndDealRow();
}

bool Spider::canDealCards() {
    return RelaxedSpider::canDealCards() &&
           std::none_of(s.rows.begin(), s.rows.end(), [](const Stack* r) { return r->cards.empty(); });
}

namespace {

// ====================================================== Spider variants

struct Spider1Suit : Spider {
    using Spider::Spider;
};

struct Spider2Suits : Spider {
    using Spider::Spider;
};

struct OpenSpider : Spider {
    explicit OpenSpider(const GameInfo& gi) : Spider(gi) { knobs.flip = true; }
};

struct BlackWidow : Spider {
    explicit BlackWidow(const GameInfo& gi) : Spider(gi) { RowStack_Class = stackKind<BlackWidow_RowStack>(); }
};

// Runs of one colour move; a completed run stays in its row until the
// player moves it, its rows offering only their top card to a foundation.
struct Tarantula : Spider {
    explicit Tarantula(const GameInfo& gi) : Spider(gi) { RowStack_Class = stackKind<Spider_SC_RowStack>(); }
    // The source's top card decides, not the first card of the pile.
    int getQuickPlayScore(int, const Stack& from_stack, const Stack& to_stack) const override {
        if (to_stack.cards.empty() || from_stack.cards.empty()) return 0;
        const AbstractCard& c = *from_stack.cards.back();
        const AbstractCard& t = *to_stack.cards.back();
        if (c.suit == t.suit) return 3;
        return c.color == t.color ? 2 : 1;
    }
};

}  // namespace

void registerSpiderGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Spider's deal: six cards on every third row, five on the others, the
    // top one face up (all of them with `open`).
    const auto spider = [](bool open = false) {
        return DealtCounts{.talon = 50, .foundations = same(8, 0), .rows = DealtStacks{6, 5, 5, 6, 5, 5, 6, 5, 5, 6},
                           .rows_face_up = open ? DealtStacks{} : same(10, 1)};
    };
    registerTable(gm, {
        game<RelaxedSpider>({.id = 10, .name = n_("Relaxed Spider"), .game_type = GT_SPIDER | GT_RELAXED, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = spider()}),
        game<Spider>({.id = 11, .name = n_("Spider"), .game_type = GT_SPIDER, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = spider()}),
        game<Spider1Suit>({.id = 269, .name = n_("Spider (1 Suit)"), .game_type = GT_SPIDER, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .suits = std::vector<int>{0, 0, 0, 0},
            .rules_filename = "spider.html", .dealt = spider()}),
        game<Spider2Suits>({.id = 270, .name = n_("Spider (2 Suits)"), .game_type = GT_SPIDER, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .suits = std::vector<int>{0, 0, 2, 2},
            .rules_filename = "spider.html", .dealt = spider()}),
        game<OpenSpider>({.id = 461, .name = n_("Open Spider"), .game_type = GT_SPIDER, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Beetle")}, .dealt = spider(true)}),
        game<BlackWidow>({.id = 49, .name = n_("Black Widow"), .game_type = GT_SPIDER, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Scarab")}, .dealt = spider()}),
        game<Tarantula>({.id = 680, .name = n_("Tarantula"), .game_type = GT_SPIDER, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = spider()}),
    });
}

}  // namespace tavro
