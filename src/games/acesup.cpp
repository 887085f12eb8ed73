// The Aces Up family: Aces Up and the games that discard from its four rows,
// the pairing games Cover and Deck on the same table; and the games that
// share the table: Perpetual Motion, Valentine and the Tabby Cat games.
#include "games/acesup.h"

#include <algorithm>
#include <string>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/gamerecords.h"
#include "engine/hint/hint.h"
#include "engine/view/layout.h"
#include "engine/core/mygettext.h"
#include "engine/hint/pairing.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/stack.h"
#include "engine/stacks/talon.h"
#include "games/family.h"
#include "games/montecarlo.h"

namespace tavro {

// A card is discarded when another, non-empty row shows a higher card of its suit on top, with an
// Ace on top counting as higher than anything. The first row of the card's suit that qualifies
// decides the answer. An Ace is never accepted: no same-suit top ever outranks it. Example: 5 of
// hearts with the 9 of hearts on another row is accepted, and so is any heart when the Ace of
// hearts is showing elsewhere.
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

// Rows only take cards when empty, so play between rows is just filling a gap.
bool AcesUp_RowStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    return basicAcceptsCards(from_stack, cs) && cards.empty();
}

AcesUp::AcesUp(const GameInfo& gi) : Game(gi) {
    Foundation_Class = stackKind<AcesUp_Foundation>();
    Talon_Class = stackKind<DealRowTalonStack>();
    RowStack_Class = stackKind<AcesUp_RowStack>({.max_accept = 1});
    Hint_Class = hintKind<DefaultHint>();
}

// Besides the 48 discards, each row must hold exactly one card and that card must be an Ace.
bool AcesUp::isGameWon() const {
    if (discarded() != 48) return false;
    return std::all_of(s.rows.begin(), s.rows.end(),
                       [](const Stack* r) { return r->cards.size() == 1 && r->cards.front()->rank == ACE; });
}

// Without an event the base class answers; with one, the drop stacks fill all three parts of the
// result.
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
    // Together with the empty-only rule of AcesUp_RowStack, lifting the move and accept limits
    // lets a whole run move, but only onto an empty row.
    explicit Fortunes(const GameInfo& gi) : AcesUp(gi) {
        RowStack_Class = stackKind<AcesUp_RowStack>({.max_move = UNLIMITED_MOVES, .max_accept = UNLIMITED_ACCEPTS});
    }
};

// Empty rows are dealt to first, and alone.
struct RussianAces_Talon : DealRowTalonStack {
    using DealRowTalonStack::DealRowTalonStack;
    // When at least one row is empty, the deal goes only to those rows and the other rows get
    // nothing. Otherwise every row is dealt to as usual.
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
    // With five rows, four cards stay behind when 48 are gone, so the Ace-per-row test of AcesUp
    // is dropped.
    explicit AcesUp5(const GameInfo& gi) : AcesUp(gi) { knobs.rows = 5; }
    bool isGameWon() const override { return discarded() == 48; }
};

// A card parked on the free cell must go back to a row to be discarded.
struct FiringSquad_Foundation : AcesUp_Foundation {
    using AcesUp_Foundation::AcesUp_Foundation;
    // Rows are the only accepted source, so a card parked in the reserve must go back to a row
    // before it can be discarded.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return AcesUp_Foundation::acceptsCards(from_stack, cs) && contains(game->s.rows, from_stack);
    }
};

struct FiringSquad : AcesUp {
    // The reserve is the single plain ReserveStack that createTable places under the talon when
    // knobs.reserve is set.
    explicit FiringSquad(const GameInfo& gi) : AcesUp(gi) {
        Foundation_Class = stackKind<FiringSquad_Foundation>();
        ReserveStack_Class = stackKind<ReserveStack>();
        knobs.reserve = true;
    }
};

// Used as the match rule for Cover's pairing; two cards form a pair when their suits agree.
bool sameSuit(const AbstractCard& a, const AbstractCard& b) { return a.suit == b.suit; }

// Pairs with a card of its suit from any other row.
struct Cover_RowStack : MonteCarlo_RowStack {
    using MonteCarlo_RowStack::MonteCarlo_RowStack;
};

// Pairs of one suit leave; the emptied rows are refilled from the talon.
struct Cover : AcesUp {
    // The foundation takes no dragged cards (max_accept 0); pairs reach it through the pairing
    // rules set in createGame.
    explicit Cover(const GameInfo& gi) : AcesUp(gi) {
        Foundation_Class = stackKind<Pairing_Foundation>({.max_accept = 0});
        Talon_Class = stackKind<AutoDealTalonStack>();
        RowStack_Class = stackKind<Cover_RowStack>({.max_accept = 1});
    }
    void createGame() override {
        AcesUp::createGame();
        setPairRules(*this, {sameSuit, nullptr});
    }
    // Ignores which stack emptied and refills every empty row in row order, one card each, turned
    // face up, for as long as the talon lasts. The early return keeps a deal sample from starting
    // when there is nothing to deal.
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
    // Both conditions are needed: 48 discards alone could still leave cards in the talon.
    bool isGameWon() const override { return s.talon->cards.empty() && discarded() == 48; }
};

// Rows emptied by a pair wait for the next deal, which covers every row.
struct Deck : Cover {
    // Dealing by rows together with an empty fillStack leaves emptied rows bare until the next
    // deal covers them.
    explicit Deck(const GameInfo& gi) : Cover(gi) { Talon_Class = stackKind<DealRowTalonStack>(); }
    void fillStack(Stack&) override {}
};

// The deals never run out; a demonstration stops dealing after 500 moves so
// that it ends.
bool endlessTalonCanDeal(const Game& g) {
    // Once the game is won the talon stops dealing. In a demonstration it also stops after 500
    // recorded moves, since the redeals are unlimited.
    if (g.demo && g.moves.history.size() >= 500) return false;
    return !g.isGameWon();
}

// An empty talon gathers the rows, the last row first, and deals again; no
// pass is counted.
struct PerpetualMotion_Talon : DealRowTalonStack {
    using DealRowTalonStack::DealRowTalonStack;
    bool canDealCards() const override { return endlessTalonCanDeal(*game); }
    // While the talon holds cards it deals a normal row. When empty, it takes the cards from the
    // last row back to the first, one at a time, and turns each face down as it lands. The first
    // row's top card therefore ends on top of the talon. It then deals again with dealRowAvail,
    // playing the deal sound only when asked.
    int dealCards(bool sound = false) override {
        if (!cards.empty()) return DealRowTalonStack::dealCards(sound);
        if (sound) game->startDealSample();
        const StackList& rows = game->s.rows;
        for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
            while (!(*r)->cards.empty()) {
                game->moveMove(1, **r, *this, 4, 0);
                if (cards.back()->face_up) game->flipMove(*this);
            }
        }
        const int n = dealRowAvail();
        if (sound) game->stopSamples();
        return n;
    }
};

// Takes four cards of one rank at once.
struct PerpetualMotion_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    // With the foundation's min_accept and max_accept both set to 4, only a group of exactly four
    // that passes isRankSequence gets in.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return basicAcceptsCards(from_stack, cs) && isRankSequence(cs, 8192, 0);
    }
};

// Built by equal rank; a set of four on top goes up.
struct PerpetualMotion_RowStack : RK_RowStack {
    PerpetualMotion_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : RK_RowStack(x, y, game, args.filled({.base_rank = NO_RANK, .dir = 0})) {}
    // Offers only a pile of exactly four, to the first other stack in the list that accepts it.
    // getPile is called through a const_cast because canDropCards is const.
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override {
        const CardList pile = const_cast<PerpetualMotion_RowStack*>(this)->getPile();
        if (pile.size() != 4) return {nullptr, 0};
        for (Stack* s : stacks)
            if (s != this && s->acceptsCards(this, pile)) return {s, 4};
        return {nullptr, 0};
    }
};

class PerpetualMotion : public Game {
public:
    explicit PerpetualMotion(const GameInfo& gi) : Game(gi) { Hint_Class = hintKind<DefaultHint>(); }
    // The one foundation takes groups of exactly four and room for all 52 cards, so the game ends
    // when every rank has gone up.
    void createGame() override {
        Layout l(*this);
        setSize(l.XM + 7 * l.XS, l.YM + 4 * l.YS);
        s.talon = &addStack<PerpetualMotion_Talon>(l.XM, l.YM, {.max_rounds = UNLIMITED_REDEALS});
        l.createText(*s.talon, "s");
        for (int i = 0; i < 4; ++i)
            s.rows.push_back(&addStack<PerpetualMotion_RowStack>(l.XM + (3 * l.XS) / 2 + i * l.XS, l.YM));
        Stack& f = addStack<PerpetualMotion_Foundation>(
            l.XM + 6 * l.XS, l.YM,
            {.suit = ANY_SUIT, .base_rank = ANY_RANK, .max_move = 0, .max_accept = 4, .max_cards = 52, .min_accept = 4});
        s.foundations.push_back(&f);
        l.createText(f, "s");
        l.defaultStackGroups();
    }
    void startGame() override { _startAndDealRow(); }
    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) const override {
        return c1.rank == c2.rank;
    }
};

class Valentine;

// Deals to the empty waste; otherwise gathers the rows under the talon's
// cards and deals them out again.
struct Valentine_Talon : WasteTalonStack {
    using WasteTalonStack::WasteTalonStack;
    bool canDealCards() const override { return endlessTalonCanDeal(*game); }
    int dealCards(bool sound = false) override;
};

// Four rows built down in suit from a one-card waste; no foundation.
class Valentine : public Game {
public:
    explicit Valentine(const GameInfo& gi) : Game(gi) { Hint_Class = hintKind<DefaultHint>(); }
    // The invisible stack must be the first internal stack, since Valentine_Talon::dealCards uses
    // s.internals.front() as its holding place. The waste holds one card at most.
    void createGame() override {
        Layout l(*this);
        setSize(l.XM + 6.5 * l.XS, l.YM + l.YS + 13 * l.YOFFSET);
        s.internals.push_back(&addStack<InvisibleStack>(0, 0));
        s.talon = &addStack<Valentine_Talon>(l.XM, l.YM, {.max_rounds = UNLIMITED_REDEALS});
        l.createText(*s.talon, "s");
        s.waste = &addStack<WasteStack>(l.XM + l.XS, l.YM, {.max_cards = 1});
        for (int i = 0; i < 4; ++i)
            s.rows.push_back(&addStack<SS_RowStack>(l.XM + 2.5 * l.XS + i * l.XS, l.YM, {.base_rank = NO_RANK}));
        l.defaultStackGroups();
    }
    // One card to each row, then one card to the waste.
    void startGame() override {
        _startAndDealRow();
        s.talon->dealCards();
    }
    // An emptied row takes the waste's card, else the talon's next one.
    void fillStack(Stack& stack) override {
        if (!contains(s.rows, &stack) || !stack.cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        if (!s.waste->cards.empty()) {
            moveMove(1, *s.waste, stack);
        } else if (!s.talon->cards.empty()) {
            flipMove(*s.talon);
            moveMove(1, *s.talon, stack);
        }
    }
    // Four suits down from King to Ace, one in each row.
    bool isGameWon() const override {
        return std::all_of(s.rows.begin(), s.rows.end(), [](const Stack* r) {
            return r->cards.size() == 13 && isSameSuitSequence(r->cards) && r->cards.front()->rank == KING;
        });
    }
    bool shallHighlightMatch(const Stack&, const AbstractCard&, const Stack&, const AbstractCard&) const override {
        return false;
    }
};

// A plain deal happens only when the waste is empty and the talon has cards. Otherwise the rows
// are gathered, from the last to the first, into the hold and turned face down. The talon's
// remaining cards follow them into the hold, and the whole hold returns to the talon. fillStack
// then refills every emptied row: the first row takes the waste's card if there is one, the rest
// take talon cards. Finally one card is dealt to the waste.
int Valentine_Talon::dealCards(bool sound) {
    Game& g = *game;
    if (g.s.waste->cards.empty() && !cards.empty()) return WasteTalonStack::dealCards(sound);
    Stack& hold = *g.s.internals.front();
    const StackList& rows = g.s.rows;
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        while (!(*r)->cards.empty()) {
            g.moveMove(1, **r, hold, 0);
            if (hold.cards.back()->face_up) g.flipMove(hold);
        }
    }
    if (!cards.empty()) g.moveMove(static_cast<int>(cards.size()), *this, hold, 0);
    if (!hold.cards.empty()) g.moveMove(static_cast<int>(hold.cards.size()), hold, *this, 0);
    g.startDealSample();
    for (Stack* r : rows) g.fillStack(*r);
    const int n = WasteTalonStack::dealCards(false);
    g.stopSamples();
    return n;
}

// A complete run, King to Ace, goes up as a whole.
struct TabbyCat_RowStack : RK_RowStack {
    using RK_RowStack::RK_RowStack;
    // Uses spiderCanDropCards, as Spider-style games do.
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override { return spiderCanDropCards(stacks); }
};

// The reserve takes one run of any length, when empty.
struct TabbyCatStack : RK_RowStack {
    using RK_RowStack::RK_RowStack;
    // Besides the usual rank checks, the reserve takes cards only while it is empty.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return RK_RowStack::acceptsCards(from_stack, cs) && cards.empty();
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

struct TabbyCatKnobs {
    int rows = 4;
    int playcards = 20;
};

// Rows built down by rank, wrapping from Ace to King, and a reserve.
class TabbyCat : public Game {
public:
    // mod 13 lets rows and reserve build down past the Ace onto a King, and highlighting follows
    // the same wrapping rank rule.
    explicit TabbyCat(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<DealRowTalonStack>();
        Foundation_Class = stackKind<Spider_RK_Foundation>();
        RowStack_Class = stackKind<TabbyCat_RowStack>({.mod = 13});
        ReserveStack_Class = stackKind<TabbyCatStack>({.mod = 13});
        Hint_Class = hintKind<DefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
    }
    // Each deck adds a column of four foundations at the left. The rows start half a card width
    // after them, and the reserve comes half a width after the last row. The talon sits 1.5 widths
    // right of the reserve. The height is the larger of four card rows and a fan of
    // knobs.playcards cards.
    void createGame() override {
        Layout l(*this);
        const int decks = gameinfo.decks;
        setSize(l.XM + (decks + knobs.rows + 3.5) * l.XS,
                l.YM + std::max(4 * l.YS, l.YS + knobs.playcards * l.YOFFSET));
        for (int d = 0; d < decks; ++d)
            for (int k = 0; k < 4; ++k) s.foundations.push_back(&Foundation_Class(l.XM + d * l.XS, l.YM + k * l.YS, *this));
        for (int i = 0; i < knobs.rows; ++i)
            s.rows.push_back(&RowStack_Class(l.XM + (decks + 0.5 + i) * l.XS, l.YM, *this));
        const int x = static_cast<int>(l.XM + (decks + 0.5 + knobs.rows) * l.XS) + l.XS / 2;
        s.reserves.push_back(&ReserveStack_Class(x, l.YM, *this));
        s.talon = &talonAt(*this, Talon_Class, x + 1.5 * l.XS, l.YM);
        l.createText(*s.talon, "s");
        setRegion(s.foundations, {-999, -999, l.YS * decks - l.CH / 2, 999999});
        l.defaultStackGroups();
    }
    void startGame() override { _startAndDealRow(); }

protected:
    TabbyCatKnobs knobs;
};

// The reserve holds a single card.
struct Manx : TabbyCat {
    // A plain ReserveStack replaces TabbyCatStack, so the reserve holds a single card.
    explicit Manx(const GameInfo& gi) : TabbyCat(gi) { ReserveStack_Class = stackKind<ReserveStack>(); }
};

struct MaineCoon : TabbyCat {
    // Maine Coon is registered with two decks, which gives two columns of foundations. The taller
    // fan of 26 cards makes room for longer runs.
    explicit MaineCoon(const GameInfo& gi) : TabbyCat(gi) { knobs.playcards = 26; }
};

}  // namespace

// rows(n, reserves) deals one card to each of n rows and leaves the rest in the talon, so rows(4)
// leaves 48. Any reserves start empty; Firing Squad's rows(4, 1) gives one empty reserve.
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

        game<PerpetualMotion>({.id = 130, .name = n_("Perpetual Motion"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_MOSTLY_LUCK,
            .altnames = {n_("First Law"), n_("Narcotic")}, .dealt = rows(4)}),
        game<Valentine>({.id = 934, .name = n_("Valentine"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_LUCK,
            .dealt = {.talon = 47, .waste = 1, .rows = same(4, 1)}}),
        game<TabbyCat>({.id = 756, .name = n_("Tabby Cat"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 48, .foundations = same(4, 0), .rows = same(4, 1), .reserves = same(1, 0)}}),
        game<Manx>({.id = 757, .name = n_("Manx"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 48, .foundations = same(4, 0), .rows = same(4, 1), .reserves = same(1, 0)}}),
        game<MaineCoon>({.id = 758, .name = n_("Maine Coon"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 100, .foundations = same(8, 0), .rows = same(4, 1), .reserves = same(1, 0)}}),
    });
}

}  // namespace tavro
