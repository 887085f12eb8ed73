// The Terrace family: a fanned reserve, the terrace, whose cards go to the
// foundations only; rows built down in alternate colours round the corner;
// and foundations that build up from a rank the player chooses. A Terrace
// game opens with a choice: one of the dealt row cards goes to a foundation
// of its suit, its rank becomes every foundation's base rank, and only then
// are the empty rows dealt and the talon opened. Bastille Day, of the same
// module, deals a locked pile of Kings onto its open reserve instead.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/basefix.h"
#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/value.h"
#include "engine/hint/hint.h"
#include "engine/io/objfile.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/core/stackwrapper.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

// What the stacks ask of their game: 0 while the base rank is still to be
// chosen, 1 in normal play. Nothing is stored: the foundations tell.
class TerracePhase {
public:
    virtual ~TerracePhase() = default;
    virtual int phase() const = 0;
};

int phaseOf(const Stack& stack) {
    const auto* t = dynamic_cast<const TerracePhase*>(stack.game);
    return t ? t->phase() : 1;
}

// The talon stays shut until the base rank is chosen.
struct Terrace_Talon : WasteTalonStack {
    using WasteTalonStack::WasteTalonStack;
    bool canDealCards() const override { return phaseOf(*this) != 0 && WasteTalonStack::canDealCards(); }
};

// Before the choice: any one card of the foundation's suit from a row.
template <class Base>
struct TerraceFoundation_StackMethods : Base {
    TerraceFoundation_StackMethods(double x, double y, Game& game, const StackArgs& args = {})
        : Base(x, y, game, args.filled({.mod = 13, .max_move = 0, .min_cards = 1})) {}
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (phaseOf(*this) != 0) return Base::acceptsCards(from_stack, cs);
        return cs.size() == 1 && cs.front()->face_up && cs.front()->suit == this->cap.base_suit &&
               this->cards.empty() && contains(this->game->s.rows, from_stack);
    }
    std::string getBaseCard() const override {
        if (phaseOf(*this) == 0) return this->_getBaseCard(ANY_RANK);
        return Base::getBaseCard();
    }
};

struct Terrace_AC_Foundation : TerraceFoundation_StackMethods<AC_FoundationStack> {
    using TerraceFoundation_StackMethods::TerraceFoundation_StackMethods;
};

struct Terrace_SS_Foundation : TerraceFoundation_StackMethods<SS_FoundationStack> {
    using TerraceFoundation_StackMethods::TerraceFoundation_StackMethods;
};

// The rows take nothing before the choice, and never a terrace card. The
// move that makes the choice fixes every foundation's base rank as a
// recorded state change, then deals the empty rows and the waste's first
// card, all in the same player action: one undo goes back to the choice.
struct Terrace_RowStack : FixBaseRank_StackMethods<AC_RowStack> {
    Terrace_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : FixBaseRank_StackMethods<AC_RowStack>(x, y, game, args.filled({.mod = 13, .max_move = 1})) {}
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (phaseOf(*this) == 0 || contains(game->s.reserves, from_stack)) return false;
        return AC_RowStack::acceptsCards(from_stack, cs);
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override {
        const bool choosing = phaseOf(*this) == 0;
        FixBaseRank_StackMethods<AC_RowStack>::moveMove(ncards, to_stack, frames, shadow);
        if (!choosing || phaseOf(*this) == 0) return;
        Game& g = *game;
        StackList empty;
        for (Stack* r : g.s.rows)
            if (r->cards.empty()) empty.push_back(r);
        g.s.talon->dealRowAvail({.rows = empty, .sound = true});
        g.s.talon->dealCards();
    }
};

// An empty row takes a waste card only; a row never takes a terrace card.
struct Wood_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!AC_RowStack::acceptsCards(from_stack, cs)) return false;
        if (cards.empty()) return from_stack == game->s.waste;
        return !contains(game->s.reserves, from_stack);
    }
};

struct MamySusan_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return !contains(game->s.reserves, from_stack) && AC_RowStack::acceptsCards(from_stack, cs);
    }
};

struct TerraceKnobs {
    int rows = 9;
    int max_rounds = 1;
    int num_deal = 1;
    int playcards = 16;
    // Rows dealt a card at the start.
    int nrows = 4;
    int initial_reserve_cards = 11;
    // Emptied rows take the waste card and the waste the talon's.
    bool refill = true;
};

// The base rank is game state: a choice undone opens it again, and saved
// games and bookmarks carry it.
class Terrace : public PlayerBaseRank_GameMethods<Game>, public TerracePhase {
public:
    explicit Terrace(const GameInfo& gi) : PlayerBaseRank_GameMethods<Game>(gi) {
        Talon_Class = stackKind<Terrace_Talon>();
        Foundation_Class = stackKind<Terrace_AC_Foundation>();
        RowStack_Class = stackKind<Terrace_RowStack>();
        ReserveStack_Class = stackKind<OpenStack>();
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_ACW;
    }
    int phase() const override {
        for (const Stack* f : s.foundations)
            if (!f->cards.empty()) return 1;
        return 0;
    }
    // An open rank is ANY_RANK on the foundations too; the first phase does
    // not consult it.
    void setBaseRank(int rank) override {
        PlayerBaseRankGame::setBaseRank(rank);
        for (Stack* f : s.foundations) f->cap.base_rank = rank;
    }

    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int decks = gameinfo.decks;
        const int rows = knobs.rows;
        const int maxrows = std::max(rows, 4 * decks + 1);
        const int w1 = (maxrows - 4 * decks) * XS / 2, w2 = (maxrows - rows) * XS / 2;
        const int h = std::max(3 * YS, knobs.playcards * l.YOFFSET);
        setSize(XM + maxrows * XS + XM, YM + 3 * YS + h);
        s.talon = &talonAt(*this, Talon_Class, XM + w1, YM,
                           {.max_rounds = knobs.max_rounds, .num_deal = knobs.num_deal});
        l.createText(*s.talon, "sw");
        s.waste = &addStack<WasteStack>(XM + w1 + XS, YM);
        l.createText(*s.waste, "se", 0, 0, "%D");
        Stack& terrace = ReserveStack_Class(XM + w1 + 3 * XS, YM, *this);
        fanRight(terrace, l);
        l.createText(terrace, "sw");
        s.reserves.push_back(&terrace);
        int x = XM + w1;
        for (int suit = 0; suit < 4; ++suit)
            for (int d = 0; d < decks; ++d, x += XS)
                s.foundations.push_back(
                    &Foundation_Class(x, YM + YS, *this, {.suit = suit, .base_rank = ANY_RANK}));
        for (int i = 0; i < rows; ++i) s.rows.push_back(&RowStack_Class(XM + w2 + i * XS, YM + 2 * YS, *this));
        l.defaultStackGroups();
    }
    void startGame() override {
        openBaseRank();
        startDealSample();
        dealTerrace();
        s.talon->dealRow({.rows = slice(s.rows, 0, static_cast<std::size_t>(knobs.nrows))});
    }
    void fillStack(Stack& stack) override {
        if (!knobs.refill || !stack.cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        if (&stack == s.waste && !s.talon->cards.empty()) s.talon->dealCards();
        else if (contains(s.rows, &stack) && s.waste && !s.waste->cards.empty()) s.waste->moveMove(1, stack);
    }
    // Before the choice automatic play drops nothing: the base rank is the
    // player's to choose. A click of the player's may still send a card home.
    AutoStacks getAutoStacks() const override {
        if (phase() == 0) return {sg.dropstacks, {}, sg.dropstacks};
        return Game::getAutoStacks();
    }
    AutoStacks getAutoStacks(const Event* event) const override {
        return event ? Game::getAutoStacks() : getAutoStacks();
    }

protected:
    TerraceKnobs knobs;

    void dealTerrace() {
        for (int i = 0; i < knobs.initial_reserve_cards; ++i)
            s.talon->dealRow({.rows = StackList{s.reserves.front()}});
    }
};

// A foundation's top card may go back to a row; nothing refills by itself.
struct QueenOfItaly : Terrace {
    explicit QueenOfItaly(const GameInfo& gi) : Terrace(gi) {
        Foundation_Class = stackKind<Terrace_AC_Foundation>({.max_move = 1});
        knobs.refill = false;
    }
};

struct GeneralsPatience : Terrace {
    explicit GeneralsPatience(const GameInfo& gi) : Terrace(gi) {
        Foundation_Class = stackKind<Terrace_SS_Foundation>();
        knobs.initial_reserve_cards = 13;
    }
};

struct BigTerrace : Terrace {
    explicit BigTerrace(const GameInfo& gi) : Terrace(gi) {
        knobs.initial_reserve_cards = 19;
        knobs.rows = 11;
        knobs.nrows = 5;
    }
};

struct EmpressOfItaly : BigTerrace {
    explicit EmpressOfItaly(const GameInfo& gi) : BigTerrace(gi) {
        Foundation_Class = stackKind<Terrace_AC_Foundation>({.max_move = 1});
        knobs.refill = false;
    }
};

struct AdmiralsPatience : BigTerrace {
    explicit AdmiralsPatience(const GameInfo& gi) : BigTerrace(gi) {
        Foundation_Class = stackKind<Terrace_SS_Foundation>();
        knobs.initial_reserve_cards = 13;
    }
};

// No choice: the talon's top card sets the base rank at the deal.
struct BlondesAndBrunettes : Terrace {
    explicit BlondesAndBrunettes(const GameInfo& gi) : Terrace(gi) { knobs.initial_reserve_cards = 10; }
    int phase() const override { return 1; }
    void startGame() override {
        startDealSample();
        dealTerrace();
        s.talon->dealRow();
        AbstractCard* base = s.talon->cards.back();
        setBaseRank(base->rank);
        flipMove(*s.talon);
        moveMove(1, *s.talon, *s.foundations.at(static_cast<std::size_t>(gameinfo.decks * base->suit)));
        s.talon->dealCards();
    }
};

struct FallingStar : BlondesAndBrunettes {
    explicit FallingStar(const GameInfo& gi) : BlondesAndBrunettes(gi) { knobs.initial_reserve_cards = 11; }
};

struct Wood : BlondesAndBrunettes {
    explicit Wood(const GameInfo& gi) : BlondesAndBrunettes(gi) {
        RowStack_Class = stackKind<Wood_RowStack>({.mod = 13, .max_move = 1});
        knobs.refill = false;
    }
};

struct Signora : Terrace {
    explicit Signora(const GameInfo& gi) : Terrace(gi) { knobs.nrows = 9; }
};

struct Madame : Terrace {
    explicit Madame(const GameInfo& gi) : Terrace(gi) {
        knobs.initial_reserve_cards = 15;
        knobs.rows = 10;
        knobs.playcards = 20;
        knobs.nrows = 10;
    }
};

// Up from the Aces, no choice; a terrace dealt face down, turned card by card.
struct MamySusan : Terrace {
    explicit MamySusan(const GameInfo& gi) : Terrace(gi) {
        Talon_Class = stackKind<WasteTalonStack>();
        Foundation_Class = stackKind<SS_FoundationStack>({.base_rank = ACE, .max_move = 0});
        RowStack_Class = stackKind<MamySusan_RowStack>({.max_move = 1});
        knobs.rows = 10;
        knobs.refill = false;
    }
    int phase() const override { return 1; }
    // The foundations build from the Aces: no rank to choose.
    void setBaseRank(int rank) override { PlayerBaseRankGame::setBaseRank(rank); }
    void startGame() override {
        Stack& terrace = *s.reserves.front();
        for (int i = 0; i < 6; ++i) s.talon->dealRow({.rows = StackList{&terrace}, .flip = 0, .frames = 0});
        flipMove(terrace);
        for (int i = 0; i < 3; ++i) s.talon->dealRow({.frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
    void _saveGameHook(ObjectWriter&) override {}
    void _loadGameHook(ObjectReader&) override {}
    void _restoreGameHook(Game&) override {}
};

// The bastille: a face-down pile dealt onto the open reserve by a click,
// the first card only once the open reserve is empty.
struct BastilleDay_BastilleStack : Stack {
    using Stack::Stack;
    Stack& openReserve() const { return *game->s.reserves.back(); }
    int clickHandler(const Event*) override { return dealCards(true); }
    int rightclickHandler(const Event*) override { return dealCards(true); }
    bool canDealCards() const {
        if (!openReserve().cards.empty()) return !cards.empty() && cards.size() < 12;
        return !cards.empty();
    }
    int dealCards(bool sound) {
        if (!canDealCards()) return 0;
        {
            const StateScope deal(*game, S_DEAL);
            if (sound && !game->demo) game->playSample("dealwaste");
            game->flipAndMoveMove(*this, openReserve());
        }
        game->finishMove();
        return 1;
    }
    std::string getHelp() const override { return "Bastille. Can be dealt to reserve, once it's empty."; }
};

class BastilleDay : public Game {
public:
    explicit BastilleDay(const GameInfo& gi) : Game(gi) { HighlightMatch_Rule = &Game::_shallHighlightMatch_AC; }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS, TH = l.TEXT_HEIGHT;
        setSize(XM + 8 * XS, YM + 3 * YS + 12 * l.YOFFSET + TH);
        s.talon = &addStack<WasteTalonStack>(XM, YM, {.max_rounds = 1});
        l.createText(*s.talon, "s");
        s.waste = &addStack<WasteStack>(XM + XS, YM);
        l.createText(*s.waste, "s");
        bastille = &addStack<BastilleDay_BastilleStack>(XM + 3 * XS, YM);
        l.createText(*bastille, "s");
        s.reserves.push_back(bastille);
        Stack& open = addStack<OpenStack>(XM + 4 * XS, YM);
        fanRight(open, l);
        l.createText(open, "s");
        s.reserves.push_back(&open);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(XM + i * XS, YM + YS + TH, {.suit = i % 4}));
        for (int i = 0; i < 8; ++i) s.rows.push_back(&addStack<AC_RowStack>(XM + i * XS, YM + 2 * YS + TH));
        l.defaultStackGroups();
    }
    // The Kings, in their shuffled order, then the four bottom cards on top.
    CardList _shuffleHook(CardList cards) override {
        cards = _shuffleHookMoveToTop(cards, [](const AbstractCard& c) { return std::pair{c.rank == KING, ShuffleKey{}}; });
        CardList bottom(cards.begin(), cards.begin() + 4);
        cards.erase(cards.begin(), cards.begin() + 4);
        cards.insert(cards.end(), bottom.begin(), bottom.end());
        return cards;
    }
    void startGame() override {
        for (int i = 0; i < 12; ++i) s.talon->dealRow({.rows = StackList{bastille}, .flip = 0, .frames = 0});
        for (int i = 0; i < 9; ++i) s.talon->dealRow({.rows = StackList{s.reserves.back()}, .frames = 0});
        for (int i = 0; i < 3; ++i) s.talon->dealRow({.flip = 0, .frames = 0});
        _startAndDealRowAndCards();
    }
    // The demonstration deals from the bastille whenever it may.
    bool canDealCards() override { return Game::canDealCards() || (demo && bastille->canDealCards()); }
    int dealCards(bool sound = true) override {
        if (demo && bastille->canDealCards()) return bastille->dealCards(sound);
        return Game::dealCards(sound);
    }

private:
    BastilleDay_BastilleStack* bastille = nullptr;
};

}  // namespace

void registerTerraceGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    const auto terraceDeal = [](int cards, int decks, int terrace, int rows, int dealt_rows) {
        return DealtCounts{.talon = cards - terrace - dealt_rows, .waste = 0, .foundations = same(4 * decks, 0),
                           .rows = same(dealt_rows, 1) + same(rows - dealt_rows, 0), .reserves = {terrace}};
    };
    const auto blondesDeal = [](int terrace) {
        return DealtCounts{.talon = 104 - terrace - 9 - 2, .waste = 1, .foundations = spread(8, 1),
                           .rows = same(9, 1), .reserves = {terrace}};
    };
    registerTable(gm, {
        game<Terrace>({.id = 135, .name = n_("Terrace"), .game_type = GT_TERRACE, .decks = 2, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .dealt = terraceDeal(104, 2, 11, 9, 4)}),
        game<GeneralsPatience>({.id = 136, .name = n_("General's Patience"), .game_type = GT_TERRACE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_LUCK, .dealt = terraceDeal(104, 2, 13, 9, 4)}),
        game<BlondesAndBrunettes>({.id = 137, .name = n_("Blondes and Brunettes"), .game_type = GT_TERRACE,
            .decks = 2, .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_LUCK, .dealt = blondesDeal(10)}),
        game<FallingStar>({.id = 138, .name = n_("Falling Star"), .game_type = GT_TERRACE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_LUCK, .dealt = blondesDeal(11)}),
        game<QueenOfItaly>({.id = 431, .name = n_("Queen of Italy"), .game_type = GT_TERRACE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED, .dealt = terraceDeal(104, 2, 11, 9, 4)}),
        game<Signora>({.id = 499, .name = n_("Signora"), .game_type = GT_TERRACE, .decks = 2, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .dealt = terraceDeal(104, 2, 11, 9, 9)}),
        game<Madame>({.id = 500, .name = n_("Madame"), .game_type = GT_TERRACE, .decks = 3, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .dealt = terraceDeal(156, 3, 15, 10, 10)}),
        game<MamySusan>({.id = 533, .name = n_("Mamy Susan"), .game_type = GT_TERRACE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED,
            .dealt = {.talon = 104 - 6 - 40 - 1, .waste = 1, .foundations = same(8, 0), .rows = same(10, 4),
                      .reserves = {6}}}),
        game<Wood>({.id = 582, .name = n_("Wood"), .game_type = GT_TERRACE, .decks = 2, .redeals = NO_REDEAL,
            .skill_level = SL_BALANCED, .dealt = blondesDeal(10)}),
        game<BastilleDay>({.id = 637, .name = n_("Bastille Day"), .game_type = GT_TERRACE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED,
            .dealt = {.talon = 50, .waste = 1, .foundations = same(8, 0), .rows = same(8, 4),
                      .rows_face_up = same(8, 1), .reserves = {12, 9}}}),
        game<BigTerrace>({.id = 785, .name = n_("Big Terrace"), .game_type = GT_TERRACE, .decks = 4,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = terraceDeal(208, 4, 19, 11, 5)}),
        game<EmpressOfItaly>({.id = 786, .name = n_("Empress of Italy"), .game_type = GT_TERRACE, .decks = 4,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = terraceDeal(208, 4, 19, 11, 5)}),
        game<AdmiralsPatience>({.id = 787, .name = n_("Admiral's Patience"), .game_type = GT_TERRACE, .decks = 4,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = terraceDeal(208, 4, 13, 11, 5)}),
    });
}

}  // namespace tavro
