// The Bristol family: rows dealt at the start, and a talon that deals one
// card onto each of three piles at a time; the player builds on the rows and
// on the foundations from the rows and from the tops of the piles. In New
// York, Gotham and Interment the talon is open instead: its top card is
// played, or put aside onto one of three waste piles.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/gamerecords.h"
#include "engine/core/mygettext.h"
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
#include "games/basecard.h"
#include "games/family.h"
#include "games/kingsbelow.h"

namespace tavro {
namespace {

// Plays from the piles first and never empties a row: an empty row is
// seldom filled again in these games, so a move between rows must earn its
// place against a move from a pile.
class Bristol_Hint : public CautiousDefaultHint {
public:
    Bristol_Hint(Game& game, int level) : CautiousDefaultHint(game, level) {
        BONUS_CREATE_EMPTY_ROW = 0;
        BONUS_CAN_DROP_ALL_CARDS = 0;
        BONUS_CAN_CREATE_EMPTY_ROW = 0;
    }
    HintScore _getMovePileScore(double score, const std::string& color, Stack& r, Stack& t, const CardList& pile,
                                const CardList& rpile) override {
        if (!contains(game.s.reserves, &r)) {
            score -= 10000;
            if (pile.size() == r.cards.size()) return {-1, color};
        }
        return CautiousDefaultHint::_getMovePileScore(score, color, r, t, pile, rpile);
    }
};

// One card onto each pile, while cards last.
class Bristol_Talon : public TalonStack {
public:
    using TalonStack::TalonStack;
    int dealCards(bool sound = false) override {
        return dealRowAvail({.rows = game->s.reserves, .sound = sound});
    }
};

// Eight rows of three, down regardless of suit; a Bristol row once emptied
// stays empty.
class Bristol : public Game {
public:
    explicit Bristol(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<Bristol_Talon>();
        Foundation_Class = stackKind<RK_FoundationStack>();
        RowStack_Class = stackKind<RK_RowStack>({.base_rank = NO_RANK, .max_move = 1});
        ReserveStack_Class = stackKind<WasteStack>();
        Hint_Class = hintKind<Bristol_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 10 * XS, YM + 5 * YS);
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&Foundation_Class(XM + (3 + i) * XS, YM, *this, {.suit = i, .max_move = 0}));
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 4; ++j) {
                Stack& row = RowStack_Class(XM + (5 * j * XS) / 2, YM + ((2 * i + 3) * YS) / 2, *this);
                fanRight(row, l);
                s.rows.push_back(&row);
            }
        const int x = XM + 3 * XS, y = YM + 4 * YS;
        s.talon = &talonAt(*this, Talon_Class, x, y);
        l.createText(*s.talon, "sw");
        for (int i = 1; i <= 3; ++i) {
            Stack& pile = ReserveStack_Class(x + i * XS, y, *this);
            l.createText(pile, "n");
            s.reserves.push_back(&pile);
        }
        // The piles take no card from the player: they are no open stacks.
        sg.openstacks = s.foundations;
        sg.openstacks.insert(sg.openstacks.end(), s.rows.begin(), s.rows.end());
        sg.talonstacks = {s.talon};
        sg.dropstacks = s.rows;
        sg.dropstacks.insert(sg.dropstacks.end(), s.reserves.begin(), s.reserves.end());
        sg.reservestacks.clear();
    }
    // No King of the first 24 cards lies above another card of its row.
    CardList _shuffleHook(CardList cards) override {
        return kingsToTheBottomOfTheirRows(CardList(cards.rbegin(), cards.rend()), 8, 24);
    }
    void startGame() override {
        _startDealNumRowsAndDealSingleRow(2);
        s.talon->dealCards();
    }
};

// Down by suit; a King may fill an empty row, and runs of a suit move whole.
struct Vincent : Bristol {
    explicit Vincent(const GameInfo& gi) : Bristol(gi) {
        Foundation_Class = stackKind<SS_FoundationStack>();
        RowStack_Class = stackKind<SS_RowStack>({.base_rank = KING});
    }
};

// One Ace starts on the first foundation.
struct Belvedere : Bristol {
    using Bristol::Bristol;
    // The first Ace, set aside while the Kings are placed, becomes the 25th
    // card dealt: the first after the rows.
    CardList _shuffleHook(CardList cards) override {
        const auto ace = std::find_if(cards.begin(), cards.end(), [](const AbstractCard* c) { return c->rank == ACE; });
        AbstractCard* first_ace = *ace;
        cards.erase(ace);
        CardList out = Bristol::_shuffleHook(std::move(cards));
        out.insert(out.end() - 24, first_ace);
        return out;
    }
    void startGame() override {
        _startDealNumRowsAndDealSingleRow(2);
        s.talon->dealRow({.rows = StackList{s.foundations.front()}});
        s.talon->dealCards();
    }
};

// An empty row takes any card from a pile, but none from another row.
struct Dover_RowStack : RK_RowStack {
    using RK_RowStack::RK_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (cards.empty() && contains(game->s.reserves, from_stack)) return true;
        return RK_RowStack::acceptsCards(from_stack, cs);
    }
};

struct DoverKnobs {
    int rows = 8;
    // The info text below the last foundation.
    bool text = false;
};

// Two decks on a table of its own: the talon and its piles down the left,
// the foundations and the rows, spread downward, to the right.
class Dover : public Bristol {
public:
    explicit Dover(const GameInfo& gi) : Bristol(gi) {
        Foundation_Class = stackKind<SS_FoundationStack>({.max_move = 0});
        RowStack_Class = stackKind<Dover_RowStack>({.base_rank = NO_RANK, .max_move = 1});
        ReserveStack_Class = stackKind<ReserveStack>({.max_accept = 0, .max_cards = UNLIMITED_CARDS});
    }
    void createGame() override { createTable(); }
    // The cards are dealt as shuffled.
    CardList _shuffleHook(CardList cards) override { return cards; }

protected:
    DoverKnobs knobs;

    std::unique_ptr<Layout> createTable() {
        auto l = std::make_unique<Layout>(*this);
        const int XM = l->XM, YM = l->YM, XS = l->XS, YS = l->YS, TH = l->TEXT_HEIGHT;
        const int decks = gameinfo.decks;
        const int max_rows = std::max(knobs.rows, decks * 4);
        const int w = 2 * XM + XS + max_rows * XS + XS / 2;
        setSize(w, YM + TH + 5 * YS);
        for (int d = 0; d < decks; ++d)
            for (int suit = 0; suit < 4; ++suit)
                s.foundations.push_back(
                    &Foundation_Class(w - XS * decks * 4 + (d * 4 + suit) * XS, YM, *this, {.suit = suit}));
        if (knobs.text) texts.info = l->createGameText(l->getTextAttr(s.foundations.back(), "ss"));
        for (int i = 0; i < knobs.rows; ++i) {
            Stack& row = RowStack_Class(w - (knobs.rows - i) * XS, YM + YS + (knobs.text ? TH : 0), *this);
            fanDown(row, *l);
            s.rows.push_back(&row);
        }
        s.talon = &talonAt(*this, Talon_Class, XM, YM);
        l->createText(*s.talon, "s");
        for (int k = 1; k <= 3; ++k) {
            Stack& pile = ReserveStack_Class(XM, YM + TH + k * YS, *this);
            l->createText(pile, "se");
            s.reserves.push_back(&pile);
        }
        l->defaultStackGroups();
        return l;
    }
};

// One deck in seven rows dealt as a staircase of face-down cards, built down
// in alternate colours; a King or a run headed by one fills an empty row.
struct Spike : Dover {
    explicit Spike(const GameInfo& gi) : Dover(gi) {
        Foundation_Class = stackKind<SS_FoundationStack>();
        RowStack_Class = stackKind<KingAC_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
        knobs.rows = 7;
    }
    void startGame() override {
        for (std::size_t i = 1; i < s.rows.size(); ++i)
            s.talon->dealRow({.rows = slice(s.rows, i, s.rows.size()), .flip = 0, .frames = 0});
        _startAndDealRow();
        s.talon->dealCards();
    }
};

// The open talons: the top card lies face up and is played as an open
// stack's, by drag, double click or quick play; a click never deals.
struct NewYork_Talon : OpenClickTalonStack {
    using OpenClickTalonStack::OpenClickTalonStack;
};

struct Interment_Talon : NewYork_Talon {
    using NewYork_Talon::NewYork_Talon;
};

// A waste pile: one card at a time, and only from the talon.
struct NewYork_ReserveStack : ReserveStack {
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return from_stack == game->s.talon && ReserveStack::acceptsCards(from_stack, cs);
    }
};

struct Interment_Waste : NewYork_ReserveStack {
    using NewYork_ReserveStack::NewYork_ReserveStack;
};

// An empty row is filled from the talon or a waste pile, never from a row.
template <class Base>
struct FilledFromTheTalon_RowStack : Base {
    using Base::Base;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        const GameStacks& gs = this->game->s;
        if (this->cards.empty() && from_stack != gs.talon && !contains(gs.reserves, from_stack)) return false;
        return Base::acceptsCards(from_stack, cs);
    }
};

struct NewYork_RowStack : FilledFromTheTalon_RowStack<AC_RowStack> {
    using FilledFromTheTalon_RowStack::FilledFromTheTalon_RowStack;
};

struct Gotham_RowStack : FilledFromTheTalon_RowStack<RK_RowStack> {
    using FilledFromTheTalon_RowStack::FilledFromTheTalon_RowStack;
};

// When nothing better is found, the talon's top card goes to the waste pile
// that its rank, counted from `base_rank`, chooses: 0 to 3 the first, 4 to 7
// the second, 8 to 12 the third.
void hintTalonToWastePile(AbstractHint& hint, const StackList& piles, int base_rank) {
    const TalonStack* talon = hint.game.s.talon;
    if (!hint.hints.empty() || talon->cards.empty()) return;
    const int c = rankMod(talon->cards.back()->rank - base_rank, 13);
    hint.addHint(5000, 1, *hint.game.s.talon, piles.at(c < 4 ? 0 : c < 8 ? 1 : 2));
}

// The waste piles are the reserves; the base card's rank counts.
class NewYork_Hint : public CautiousDefaultHint {
public:
    using CautiousDefaultHint::CautiousDefaultHint;
    void computeHints() override {
        CautiousDefaultHint::computeHints();
        hintTalonToWastePile(*this, game.s.reserves, game.s.foundations.front()->cap.base_rank);
    }
};

// Two decks: the first card dealt goes to its foundation and sets the base
// rank of all eight, which build up by suit round the corner; the rows build
// down in alternate colours round the corner, one card at a time.
class NewYork : public BaseCard_GameMethods<Dover> {
public:
    explicit NewYork(const GameInfo& gi) : BaseCard_GameMethods(gi) {
        Talon_Class = stackKind<NewYork_Talon>();
        Foundation_Class = stackKind<SS_FoundationStack>({.mod = 13, .max_move = 0});
        RowStack_Class = stackKind<NewYork_RowStack>({.base_rank = ANY_RANK, .mod = 13, .max_move = 1});
        ReserveStack_Class =
            stackKind<NewYork_ReserveStack>({.mod = 13, .max_accept = 1, .max_cards = UNLIMITED_CARDS});
        Hint_Class = hintKind<NewYork_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_ACW;
        knobs.text = true;
    }
    void createGame() override {
        base_card = nullptr;
        createTable();
        sg.dropstacks.push_back(s.talon);
    }
    void startGame() override {
        startDealSample();
        setBaseCard(nullptr);
        updateText();
        AbstractCard* base = s.talon->cards.back();
        setBaseCard(base);
        flipMove(*s.talon);
        moveMove(1, *s.talon, *s.foundations.at(static_cast<std::size_t>(base->suit)));
        s.talon->dealRow();
        s.talon->fillStack();
        updateText();
    }
};

// Rows of three, down regardless of suit round the corner; runs move whole.
struct Gotham : NewYork {
    explicit Gotham(const GameInfo& gi) : NewYork(gi) {
        RowStack_Class = stackKind<Gotham_RowStack>({.base_rank = ANY_RANK, .mod = 13});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
    }
    void startGame() override {
        _dealNumRows(2);
        NewYork::startGame();
    }
};

// The face-down stock that refills the five play-off piles; the player can
// neither turn nor take its cards.
struct Interment_Reserve : OpenStack {
    using OpenStack::OpenStack;
    bool canFlipCard() const override { return false; }
};

// Two decks; the talon is open and its cards fill emptied rows, the stock
// refills the five play-off piles.
class Interment : public Game {
public:
    explicit Interment(const GameInfo& gi);
    // The three waste piles, which take cards from the talon only.
    StackList xwastes;

    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 11 * XS, YM + 6 * YS);
        s.talon = &addStack<Interment_Talon>(XM, YM);
        l.createText(*s.talon, "ne");
        const int x0 = XM + 3 * XS / 2;
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(x0 + i * XS, YM, {.suit = i / 2}));
        for (int k = 1; k <= 3; ++k) {
            Stack& pile = addStack<Interment_Waste>(XM, YM + k * YS, {.max_cards = UNLIMITED_CARDS});
            l.createText(pile, "ne");
            xwastes.push_back(&pile);
        }
        for (int i = 0; i < 8; ++i) {
            Stack& row = addStack<SS_RowStack>(x0 + i * XS, YM + YS, {.max_move = 1});
            fanDown(row, l);
            s.rows.push_back(&row);
        }
        Stack& stock = addStack<Interment_Reserve>(width - XS, YM);
        l.createText(stock, "nw");
        s.reserves.push_back(&stock);
        for (int k = 1; k <= 5; ++k) s.reserves.push_back(&addStack<OpenStack>(width - XS, YM + k * YS));
        l.defaultStackGroups();
        sg.dropstacks.insert(sg.dropstacks.end(), xwastes.begin(), xwastes.end());
        sg.openstacks.insert(sg.openstacks.end(), xwastes.begin(), xwastes.end());
        sg.dropstacks.push_back(s.talon);
    }
    void startGame() override {
        for (int i = 0; i < 13; ++i) s.talon->dealRow({.rows = StackList{s.reserves.front()}, .flip = 0, .frames = 0});
        s.talon->dealRow({.rows = playOffPiles(), .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->fillStack();
    }
    // A waste pile is the last choice of quick play.
    int getQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const override {
        if (contains(xwastes, &to_stack)) return 0;
        return 1 + Game::getQuickPlayScore(ncards, from_stack, to_stack);
    }
    void fillStack(Stack& stack) override {
        if (!stack.cards.empty()) return;
        if (contains(s.rows, &stack) && !s.talon->cards.empty()) {
            const StateScope fill(*this, S_FILL);
            if (!s.talon->cards.back()->face_up) flipMove(*s.talon);
            s.talon->moveMove(1, stack);
            return;
        }
        Stack& stock = *s.reserves.front();
        if (contains(playOffPiles(), &stack) && !stock.cards.empty()) {
            const StateScope fill(*this, S_FILL);
            flipMove(stock);
            moveMove(1, stock, stack);
        }
    }

private:
    StackList playOffPiles() const { return slice(s.reserves, 1); }
};

// The waste piles of the game; the rank alone counts.
class Interment_Hint : public CautiousDefaultHint {
public:
    using CautiousDefaultHint::CautiousDefaultHint;
    void computeHints() override {
        CautiousDefaultHint::computeHints();
        hintTalonToWastePile(*this, static_cast<const Interment&>(game).xwastes, ACE);
    }
};

Interment::Interment(const GameInfo& gi) : Game(gi) {
    Hint_Class = hintKind<Interment_Hint>();
    HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
}

}  // namespace

void registerBristolGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    const DealtCounts BRISTOL_DEAL{
        .talon = 25, .foundations = same(4, 0), .rows = same(8, 3), .reserves = same(3, 1)};
    registerTable(gm, {
        game<Bristol>({.id = 42, .name = n_("Bristol"), .game_type = GT_FAN_TYPE, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .dealt = BRISTOL_DEAL}),
        game<Vincent>({.id = 949, .name = n_("Vincent"), .game_type = GT_FAN_TYPE, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .dealt = BRISTOL_DEAL}),
        game<Belvedere>({.id = 214, .name = n_("Belvedere"), .game_type = GT_FAN_TYPE, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 24, .foundations = {1, 0, 0, 0}, .rows = same(8, 3), .reserves = same(3, 1)}}),
        game<Dover>({.id = 266, .name = n_("Dover"), .game_type = GT_FAN_TYPE, .decks = 2, .redeals = NO_REDEAL,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 77, .foundations = same(8, 0), .rows = same(8, 3), .reserves = same(3, 1)}}),
        game<Spike>({.id = 468, .name = n_("Spike"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 21, .foundations = same(4, 0), .rows = staircase(1, 7),
                      .rows_face_up = same(7, 1), .reserves = same(3, 1)}}),
        // The open talons.
        game<NewYork>({.id = 425, .name = n_("New York"), .game_type = GT_FAN_TYPE, .decks = 2, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 95, .foundations = spread(8, 1), .rows = same(8, 1), .reserves = same(3, 0)}}),
        game<Gotham>({.id = 519, .name = n_("Gotham"), .game_type = GT_FAN_TYPE, .decks = 2, .redeals = NO_REDEAL,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 79, .foundations = spread(8, 1), .rows = same(8, 3), .reserves = same(3, 0)}}),
        game<Interment>({.id = 604, .name = n_("Interment"), .game_type = GT_FAN_TYPE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED,
            .dealt = {.talon = 78, .foundations = same(8, 0), .rows = same(8, 1),
                      .reserves = DealtStacks{13} + same(5, 1)}}),
    });
}

}  // namespace tavro
