// The Tam O'Shanter family: a card dealt onto each row per click, rows that
// build nothing, and foundations that take the rows' top cards regardless
// of suit. The variants start with the Aces home, redeal by gathering the
// rows, tie foundations to their rows, or build up and down.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/acard.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/errors.h"
#include "engine/core/value.h"
#include "engine/io/gamestate.h"
#include "engine/io/objfile.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"
#include "games/numerica.h"

namespace tavro {

namespace {

// ---------------------------------------------------------------------------
// Tam O'Shanter and Auld Lang Syne

struct TamOShanterKnobs {
    int rows = 4;
    int playcards = 12;
    bool texts = false;               // the round text, the talon a little lower
    std::optional<int> yoffset = {};  // the rows' fan; the card set's by default
};

// Rows accept nothing and give up one card at a time, so every play is a row's top card going
// home, and each talon click deals one card to each row. The knobs are read only in createGame, so
// a variant may replace them in its constructor.
class TamOShanter : public Game {
public:
    explicit TamOShanter(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<DealRowTalonStack>();
        Foundation_Class = stackKind<RK_FoundationStack>();
        RowStack_Class = stackKind<BasicRowStack>({.max_move = 1, .max_accept = 0});
    }
    void createGame() override {
        Layout l(*this);
        const int yoffset = knobs.yoffset.value_or(l.YOFFSET);
        // The table is the longer of the row line and the foundation line, plus two columns for
        // the talon. One deck with four rows gives six columns; two decks with eight rows gives
        // ten.
        const int max_rows = std::max(knobs.rows, 4 * gameinfo.decks);
        setSize(l.XM + (2 + max_rows) * l.XS, l.YM + 2 * l.YS + knobs.playcards * yoffset);
        s.talon = &talonAt(*this, Talon_Class, l.XM, knobs.texts ? l.YM + l.YS / 2 : l.YM);
        l.createText(*s.talon, "s");
        if (knobs.texts) l.createRoundText(*s.talon, "nn");
        int x = l.XM + 2 * l.XS;
        for (int i = 0; i < 4 * gameinfo.decks; ++i, x += l.XS)
            s.foundations.push_back(&Foundation_Class(x, l.YM, *this, {.suit = i % 4}));
        x = l.XM + 2 * l.XS;
        for (int i = 0; i < knobs.rows; ++i, x += l.XS) {
            Stack& r = RowStack_Class(x, l.YM + l.YS, *this);
            r.CARD_YOFFSET = yoffset;
            s.rows.push_back(&r);
        }
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow();
    }
    AutoStacks getAutoStacks() const override { return {{}, {}, sg.dropstacks}; }

protected:
    TamOShanterKnobs knobs;
};

// The Aces go home first, clubs, spades, hearts, diamonds.
struct AuldLangSyne : TamOShanter {
    using TamOShanter::TamOShanter;
    // The Aces are moved to the top of the talon, so the first dealRow, which goes to the
    // foundations, hands them out before any row is dealt.
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }
    void startGame() override {
        // The foundations are dealt before the rows. That leaves 52 - 4 Aces - 4 row cards = 44 in
        // the talon, the count registered for Auld Lang Syne.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        TamOShanter::startGame();
    }
};

struct OldFashioned : AuldLangSyne {
    // Assigning the whole struct resets texts and yoffset to their defaults. With six rows and
    // four foundations, the table is eight columns wide.
    explicit OldFashioned(const GameInfo& gi) : AuldLangSyne(gi) { knobs = {.rows = 6, .playcards = 8}; }
};

// ---------------------------------------------------------------------------
// Amazons

constexpr int AMAZONS_FOUNDATION_CARDS = 7;

// Redeals without end, unshuffled, and feeds only the rows whose
// foundation is not yet complete.
struct Amazons_Talon : RedealTalonStack {
    using RedealTalonStack::RedealTalonStack;
    // There is no round limit. Dealing stays possible until the game is won, even with an empty
    // talon, because dealCards gathers the cards back first.
    bool canDealCards() const override { return !game->isGameWon(); }
    int dealCards(bool sound = false) override {
        // An empty talon is refilled first, so a single click both redeals and deals.
        if (cards.empty()) redealCards({.frames = 4});
        StackList rows;
        const Game& g = *game;
        // Row i is paired with foundation i by index, so this needs a foundation for each row. A
        // foundation holding all seven cards stops its row from receiving any more.
        for (std::size_t i = 0; i < g.s.rows.size(); ++i)
            if (g.s.foundations.at(i)->cards.size() < AMAZONS_FOUNDATION_CARDS) rows.push_back(g.s.rows[i]);
        // This can deal to fewer than all rows, and to none once every foundation is complete.
        return dealRowAvail({.rows = rows, .sound = sound});
    }
};

// Ace, Seven to Queen, any suit; each card from the foundation's own row,
// but an Ace or a Queen from any row.
struct Amazons_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!AbstractFoundationStack::acceptsCards(from_stack, cs)) return false;
        const StackList& rows = game->s.rows;
        // Only a row can be the source; cards from any other stack are refused.
        if (!contains(rows, from_stack)) return false;
        const AbstractCard& card = *cs.front();
        // An empty foundation takes an Ace from any row, because this returns before the own-row
        // check below.
        if (cards.empty()) return card.rank == ACE;
        const int top = cards.back()->rank;
        // An Ace counts as 5, so the next card is rank 6. On an Ace (rank 0) the expected card is
        // 6, the Seven in this stripped deck of ranks 0 and 6 to 11; on the Seven it is 7.
        const int expected = (top == ACE ? 5 : top) + 1;
        if (card.rank != expected) return false;
        // A Queen may come from any row; every other card must come from the row at the
        // foundation's own index.
        return card.rank == QUEEN || indexIn(rows, from_stack) == indexIn(game->s.foundations, this);
    }
};

struct Amazons : AuldLangSyne {
    explicit Amazons(const GameInfo& gi) : AuldLangSyne(gi) {
        Talon_Class = stackKind<Amazons_Talon>({.max_rounds = UNLIMITED_REDEALS});
        // The wrapper adds the caps: any suit, and at most seven cards per foundation.
        Foundation_Class = StackWrapper{stackKind<Amazons_Foundation>(),
                                        {.suit = ANY_SUIT, .max_cards = AMAZONS_FOUNDATION_CARDS}};
    }
    // This undoes AuldLangSyne's hook, so the Aces are not put on top.
    CardList _shuffleHook(CardList cards) override { return cards; }
    // Calling TamOShanter::startGame skips AuldLangSyne's deal, so the foundations start empty.
    // The four Aces stay among the 28 cards, leaving 24 in the talon after the rows.
    void startGame() override { TamOShanter::startGame(); }
};

// ---------------------------------------------------------------------------
// Scuffle and Acquaintance: three rounds

// An empty talon gathers the rows (shuffled or not) and deals again at once;
// in the last round it stops when empty.
struct Scuffle_Talon : RedealTalonStack {
    using RedealTalonStack::RedealTalonStack;
    bool canDealCards() const override {
        // In the last round the talon deals only while it holds cards. In earlier rounds it can
        // also deal when empty, because dealCards gathers the rows first.
        if (round == max_rounds) return !cards.empty();
        return !game->isGameWon();
    }
    int dealCards(bool sound = false) override { return dealCards(sound, true); }
    // The flag decides whether the gathered cards are shuffled: Scuffle's talon passes true,
    // Acquaintance's passes false.
    int dealCards(bool sound, bool shuffle) {
        if (cards.empty()) redealCards({.shuffle = shuffle, .frames = 4});
        return dealRowAvail({.sound = sound});
    }
};

struct Acquaintance_Talon : Scuffle_Talon {
    using Scuffle_Talon::Scuffle_Talon;
    // The call must be qualified, because declaring dealCards here hides the base's two-argument
    // overload.
    int dealCards(bool sound = false) override { return Scuffle_Talon::dealCards(sound, false); }
};

// The rows are squared: only each top card shows.
struct Scuffle : AuldLangSyne {
    explicit Scuffle(const GameInfo& gi) : AuldLangSyne(gi) {
        // Three rounds give the two redeals that Scuffle is registered with.
        Talon_Class = stackKind<Scuffle_Talon>({.max_rounds = 3});
        // Rows (4) and playcards (12) keep their defaults. A yoffset of 0 makes the table height
        // just l.YM + 2 * l.YS.
        knobs = {.texts = true, .yoffset = 0};
    }
};

struct Acquaintance : AuldLangSyne {
    explicit Acquaintance(const GameInfo& gi) : AuldLangSyne(gi) {
        Talon_Class = stackKind<Acquaintance_Talon>({.max_rounds = 3});
        // With yoffset left empty, the rows fan by the card set's own offset.
        knobs = {.texts = true};
    }
};

struct DoubleAcquaintance : Acquaintance {
    // Texts must be set again because the assignment replaces the whole struct. Two decks give
    // eight foundations to match the eight rows.
    explicit DoubleAcquaintance(const GameInfo& gi) : Acquaintance(gi) { knobs = {.rows = 8, .texts = true}; }
};

// ---------------------------------------------------------------------------
// Ants

// Up or down by one rank in any suit, King and Ace adjacent, for the whole deck.
struct Formic_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // An empty foundation never accepts a card, because each one gets its starting card in
        // Formic::startGame.
        if (!AbstractFoundationStack::acceptsCards(from_stack, cs) || cards.empty()) return false;
        const int top = cards.back()->rank, rank = cs.front()->rank;
        // The rank wraps through rankMod by 13, so King and Ace each count as next to the other.
        return rankMod(top + 1, 13) == rank || rankMod(top - 1, 13) == rank;
    }
    std::string getHelp() const override { return _("Foundation. Build up or down regardless of suit."); }
};

struct Formic : TamOShanter {
    using TamOShanter::TamOShanter;
    void createGame() override {
        Layout l(*this);
        // The table is a fixed six columns; Formic never reads the knobs.
        setSize(l.XM + 6 * l.XS, l.YM + 2 * l.YS + 12 * l.YOFFSET);
        s.talon = &addStack<DealRowTalonStack>(l.XM, l.YM);
        l.createText(*s.talon, "s");
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<Formic_Foundation>(
                l.XM + (i + 2) * l.XS, l.YM,
                {.suit = ANY_SUIT, .base_rank = ANY_RANK, .max_move = 0, .max_cards = 52}));
        for (int i = 0; i < 4; ++i) {
            Stack& r = addStack<BasicRowStack>(l.XM + (i + 2) * l.XS, l.YM + l.YS, {.max_move = 1, .max_accept = 0});
            fanDown(r, l);
            s.rows.push_back(&r);
        }
        l.defaultStackGroups();
    }
    // The first card of each suit from the bottom of the shuffled deck starts
    // a foundation: clubs on the first, then spades, hearts and diamonds.
    CardList _shuffleHook(CardList cards) override {
        // There is one slot per suit index; at() requires each suit to be 0 to 3.
        CardList first(4, nullptr);
        CardList rest;
        for (AbstractCard* c : cards) {
            // Binding a reference means the assignment below fills the slot inside first.
            AbstractCard*& slot = first.at(static_cast<std::size_t>(c->suit));
            if (!slot)
                slot = c;
            else
                rest.push_back(c);
        }
        // The slots are appended in reverse, so suit 0's card ends up last: it is the talon's top
        // card and goes to foundation 0. All other cards keep their shuffled order.
        for (auto it = first.rbegin(); it != first.rend(); ++it) rest.push_back(*it);
        return rest;
    }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        TamOShanter::startGame();
    }
};


// ---------------------------------------------------------------------------
// Strategy: the talon's top card placed onto any row, the rows sent home only
// once the talon is empty.

// The suit's Ace first, then up by one, once the talon is empty.
struct Strategy_Foundation : SS_FoundationStack {
    using SS_FoundationStack::SS_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // While the talon still has cards, no foundation accepts anything.
        return game->s.talon->cards.empty() && SS_FoundationStack::acceptsCards(from_stack, cs);
    }
};

// Takes the talon's card onto any card; gives up its top card only when the
// talon is empty. A click places the talon's card here.
struct Strategy_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // A row takes only a single card, and only from the talon, so cards never move from row to
        // row.
        return BasicRowStack::acceptsCards(from_stack, cs) && from_stack == game->s.talon && cs.size() == 1;
    }
    bool canMoveCards(const CardList& cs) const override {
        return game->s.talon->cards.empty() && BasicRowStack::canMoveCards(cs);
    }
    // While the talon has cards, a click moves its top card here and returns 1 as handled. Only
    // once the talon is empty does a click fall through to the default handling.
    int clickHandler(const Event* event) override {
        if (!placeTalonCard()) return BasicRowStack::clickHandler(event);
        return 1;
    }
    int doubleclickHandler(const Event* event) override {
        if (!placeTalonCard()) return BasicRowStack::doubleclickHandler(event);
        return 1;
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
    std::string getHelp() const override { return _("Tableau. Build regardless of rank and suit."); }

private:
    // Returns false on an empty talon so the caller falls back to the default. It moves the card
    // without consulting acceptsCards.
    bool placeTalonCard() {
        TalonStack& talon = *game->s.talon;
        if (talon.cards.empty()) return false;
        talon.playMoveMove(1, *this);
        return true;
    }
};

struct StrategyKnobs {
    int rows = 8;
};

class Strategy : public Game {
public:
    explicit Strategy(const GameInfo& gi) : Game(gi) { Hint_Class = hintKind<Numerica_Hint>(); }
    void createGame() override {
        Layout l(*this);
        // The width is just knobs.rows columns. With eight rows, the foundations at columns 2 to 5
        // fit inside; with StrategyPlus's six, they reach the last column.
        setSize(l.XM + knobs.rows * l.XS, l.YM + 4 * l.YS);
        s.talon = &addStack<OpenTalonStack>(l.XM, l.YM);
        l.createText(*s.talon, "se");
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(
                &addStack<Strategy_Foundation>(l.XM + (i + 2) * l.XS, l.YM, {.suit = i, .max_move = 0}));
        for (int i = 0; i < knobs.rows; ++i)
            s.rows.push_back(&addStack<Strategy_RowStack>(l.XM + i * l.XS, l.YM + l.YS,
                                                          {.max_move = 1, .max_accept = 1}));
        l.defaultStackGroups();
        // The talon is appended after defaultStackGroups has built the groups, so it joins the
        // drop stacks.
        sg.dropstacks.push_back(s.talon);
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }
    void startGame() override {
        startDealSample();
        // The four Aces, already on top, go home, leaving the 48 cards registered for the talon.
        s.talon->dealRow({.rows = s.foundations});
        s.talon->fillStack();
    }

protected:
    StrategyKnobs knobs;
};

// No Aces dealt first: each Ace that turns up on the talon goes home by itself.
struct StrategyPlus : Strategy {
    explicit StrategyPlus(const GameInfo& gi) : Strategy(gi) { knobs.rows = 6; }
    CardList _shuffleHook(CardList cards) override { return cards; }
    // Nothing is dealt to the foundations here; Aces reach them only through fillStack below.
    void startGame() override { s.talon->fillStack(); }
    void fillStack(Stack& stack) override {
        if (&stack != s.talon) return;
        const StateScope state(*this, S_FILL);
        // This loops because several Aces can follow one another. Each goes to the foundation at
        // index equal to its suit.
        while (!s.talon->cards.empty() && s.talon->cards.back()->rank == ACE) {
            if (!s.talon->cards.back()->face_up) flipMove(*s.talon);
            moveMove(1, *s.talon, *s.foundations.at(static_cast<std::size_t>(s.talon->cards.back()->suit)));
            // After an Ace leaves, the card beneath is turned face up if it is face down, so the
            // talon shows a card again.
            if (!s.talon->cards.empty() && !s.talon->cards.back()->face_up) singleFlipMove(*s.talon);
        }
    }
};

// ---------------------------------------------------------------------------
// Interregnum: each foundation climbs regardless of suit from the rank above
// its reserve card round to that very card.

// Its last card is the reserve card above it, and only that; every other
// card comes from a row.
struct Interregnum_Foundation : RK_FoundationStack {
    using RK_FoundationStack::RK_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!RK_FoundationStack::acceptsCards(from_stack, cs)) return false;
        const Game& g = *game;
        // A foundation's thirteenth card must be its own reserve's card. Example: reserve Five
        // gives base Six; Six to King plus Ace to Four is 12 cards, and the Five comes last.
        if (cards.size() == 12) return from_stack == g.s.reserves.at(static_cast<std::size_t>(indexIn(g.s.foundations, this)));
        // Every card before the last must come from a row, never from a reserve.
        return contains(g.s.rows, from_stack);
    }
};

struct InterregnumKnobs {
    int rows = 8;
    int playcards = 12;
    bool texts = false;
};

class Interregnum : public Game {
public:
    explicit Interregnum(const GameInfo& gi) : Game(gi) {
        GAME_VERSION = 2;
        Talon_Class = stackKind<DealRowTalonStack>();
        RowStack_Class = stackKind<BasicRowStack>({.max_move = 1, .max_accept = 0});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
    }
    void createGame() override {
        Layout l(*this);
        // At least nine columns: eight for the reserves and foundations plus one for the talon,
        // which sits at w - l.XS.
        const int w = l.XM + std::max(9, knobs.rows) * l.XS;
        const int h = l.YM + 3 * l.YS + knobs.playcards * l.YOFFSET;
        setSize(w, h);
        // Created first, so that reserve i is stack i.
        for (int i = 0; i < 8; ++i)
            s.reserves.push_back(&addStack<ReserveStack>(l.XM + i * l.XS, l.YM, {.max_accept = 0}));
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<Interregnum_Foundation>(l.XM + i * l.XS, l.YM + l.YS,
                                                                      {.suit = i % 4, .mod = 13, .max_move = 0}));
        for (int i = 0; i < knobs.rows; ++i) {
            // This centres the rows under the eight columns. Eight rows give XM + i * XS; six rows
            // shift each right by one column, so row 0 sits at XM + XS.
            Stack& r = RowStack_Class(l.XM + ((2 * i + 8 - knobs.rows) * l.XS) / 2, l.YM + 2 * l.YS, *this);
            fanDown(r, l);
            s.rows.push_back(&r);
        }
        s.talon = &talonAt(*this, Talon_Class, w - l.XS, h - l.YS);
        if (knobs.texts)
            l.createRoundText(*s.talon, "nn");
        else
            l.createText(*s.talon, "n");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow();
        // The list is cleared so that setBaseCard fills indices 0 to 7 in reserve order.
        base_cards.clear();
        for (std::size_t i = 0; i < 8; ++i) {
            // The top card is read before the single-stack deal moves it, so foundation i's base
            // card is the card reserve i receives.
            AbstractCard* card = s.talon->cards.back();
            setBaseCard(i, card);
            s.talon->dealRow({.rows = StackList{s.reserves[i]}});
        }
    }
    AutoStacks getAutoStacks() const override { return {{}, {}, sg.dropstacks}; }

    // One id is written per recorded base card, and the loader reads back exactly eight.
    void _saveGameHook(ObjectWriter& writer) override {
        for (const AbstractCard* c : base_cards) writer.dump(Value(c->id));
    }
    void _loadGameHook(ObjectReader& reader) override {
        Value::List ids;
        for (int i = 0; i < 8; ++i) {
            Value v = reader.load();
            // A card the game does not have is damage, not a card to look up.
            if (!v.isInteger() || v.asInt() < 0 || v.asInt() >= gameinfo.ncards)
                throw ReadError(damagedFileMessage());
            ids.push_back(std::move(v));
        }
        // The ids are only stored here; _restoreGameHook applies them later.
        loadinfo.extra["base_card_ids"] = Value(std::move(ids));
    }
    void _restoreGameHook(Game& loaded) override {
        const auto it = loaded.loadinfo.extra.find("base_card_ids");
        // A loaded game without the key leaves base_cards and the foundations' base ranks
        // unchanged.
        if (it == loaded.loadinfo.extra.end()) return;
        base_cards.assign(8, nullptr);
        const Value::List& ids = it->second.asList();
        // At most eight ids are used, and each one is looked up in the game's cards by id.
        for (std::size_t i = 0; i < ids.size() && i < 8; ++i)
            setBaseCard(i, cards.at(static_cast<std::size_t>(ids[i].asInt())).get());
    }

protected:
    InterregnumKnobs knobs;
    CardList base_cards;  // the reserve cards, in reserve order

    void setBaseCard(std::size_t i, AbstractCard* card) {
        // The list grows with nulls, so any index can be set, for example during a restore.
        if (base_cards.size() <= i) base_cards.resize(i + 1, nullptr);
        base_cards[i] = card;
        // The base rank is one above the reserve card's rank, wrapping by 13.
        s.foundations.at(i)->cap.base_rank = rankMod(card->rank + 1, 13);
    }
};

// Each redeal gathers one row, the next round by round, and deals it out
// again from that row on.
struct Primrose_Talon : DealRowTalonStack {
    using DealRowTalonStack::DealRowTalonStack;
    bool canDealCards() const override {
        // Dealing stops only in the last round with an empty talon; otherwise it is allowed until
        // the game is won.
        if (round == max_rounds && cards.empty()) return false;
        return !game->isGameWon();
    }
    void _redeal() {
        Game& g = *game;
        // Round 1 gathers row 0, round 2 row 1, and so on.
        Stack& row = *g.s.rows.at(static_cast<std::size_t>(round - 1));
        while (!row.cards.empty()) {
            // The row's cards are moved one by one and turned face down if face up, so the talon
            // is refilled from that row alone.
            g.moveMove(1, row, *this, 4);
            if (cards.back()->face_up) g.flipMove(*this);
        }
        g.nextRoundMove(*this);
    }
    int dealCards(bool sound = false) override {
        Game& g = *game;
        if (sound) g.startDealSample();
        if (cards.empty()) _redeal();
        // In the first redeal, row 0 is gathered while round is 1. Once nextRoundMove has advanced
        // round to 2, the deal starts at index 0, the same row; the loop below then deals full
        // rows until the talon is empty.
        int n = dealRowAvail({.rows = slice(g.s.rows, static_cast<std::size_t>(round - 2))});
        while (!cards.empty()) n += dealRowAvail();
        if (sound) g.stopSamples();
        return n;
    }
};

struct Primrose : Interregnum {
    explicit Primrose(const GameInfo& gi) : Interregnum(gi) {
        // Nine rounds give eight redeals, one for each of rows 0 to 7.
        Talon_Class = stackKind<Primrose_Talon>({.max_rounds = 9});
        knobs = {.playcards = 16, .texts = true};
    }
    void startGame() override {
        // Eleven rows here, plus Interregnum's twelfth row and the eight reserves, use 96 + 8 =
        // 104 cards. The talon starts empty, so the first click redeals.
        _dealNumRows(11);
        Interregnum::startGame();
    }
};

// ---------------------------------------------------------------------------
// Colorado: the waste card goes home or onto any of twenty rows.

// Takes any card from the waste, onto any card.
struct Colorado_RowStack : OpenStack {
    using OpenStack::OpenStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // A row takes only a single card, and only from the waste, onto any card.
        return OpenStack::acceptsCards(from_stack, cs) && from_stack == game->s.waste && cs.size() == 1;
    }
};

struct Grandfather_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return BasicRowStack::acceptsCards(from_stack, cs) && from_stack == game->s.waste && cs.size() == 1;
    }
};

struct ColoradoKnobs {
    int waste_max = 1;
    int max_rounds = 1;
    // A cap large enough to impose no limit in practice.
    int tableau_max = 999999;
};

class Colorado : public Game {
public:
    explicit Colorado(const GameInfo& gi) : Game(gi) {
        Foundation_Class = stackKind<SS_FoundationStack>();
        RowStack_Class = stackKind<Colorado_RowStack>();
    }
    void createGame() override {
        Layout l(*this);
        // Fan room is added only for short rows: with a tableau_max of 2, roff is one l.YOFFSET.
        const int roff = knobs.tableau_max < 10 ? l.YOFFSET * (knobs.tableau_max - 1) : 0;
        const int h = l.YM + 4 * l.YS + 2 * l.TEXT_HEIGHT + 2 * roff;
        setSize(l.XM + 10 * l.XS, h);
        int x = l.XS;
        for (int suit = 0; suit < 4; ++suit, x += l.XS)
            s.foundations.push_back(&Foundation_Class(x, l.YM, *this, {.suit = suit, .max_move = 0}));
        // This leaves a gap between the four foundations that build up and the four that build
        // down from the King.
        x += 2 * l.XM;
        for (int suit = 0; suit < 4; ++suit, x += l.XS)
            s.foundations.push_back(&Foundation_Class(x, l.YM, *this,
                                                      {.suit = suit, .base_rank = KING, .dir = -1, .max_move = 0}));
        int y = l.YM + l.YS;
        // Two lines of ten rows; the second line is lowered by roff.
        for (int line = 0; line < 2; ++line, y += l.YS + roff)
            for (int i = 0; i < 10; ++i)
                s.rows.push_back(&RowStack_Class(l.XM + i * l.XS, y, *this,
                                                 {.max_move = 1, .max_accept = 1, .max_cards = knobs.tableau_max}));
        const int tx = l.XM + 9 * l.XS, ty = h - l.YS - l.TEXT_HEIGHT;
        s.talon = &addStack<WasteTalonStack>(tx, ty, {.max_rounds = knobs.max_rounds});
        l.createText(*s.talon, "s");
        // In Colorado the waste holds one card; Grandfather lifts that cap.
        s.waste = &addStack<WasteStack>(tx - l.XS, ty, {.max_cards = knobs.waste_max});
        l.createText(*s.waste, "s");
        // The round text appears only when there is more than one round.
        if (knobs.max_rounds > 1) l.createRoundText(*s.talon, "n");
        l.defaultStackGroups();
    }
    // The first deck's Aces, then its Kings, start the foundations.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{(c.rank == ACE || c.rank == KING) && c.deck == 0, ShuffleKey{c.rank, c.suit}};
        }, 8);
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = s.foundations});
        s.talon->dealRow();
        // After eight foundation cards and twenty row cards, one card goes to the waste: 104 - 8 -
        // 20 - 1 = 75 left in the talon.
        s.talon->dealCards();
    }
    // An emptied row takes the waste's card at once.
    void fillStack(Stack& stack) override {
        // A refill happens only for an emptied row while the waste has a card.
        if (!contains(s.rows, &stack) || !stack.cards.empty() || s.waste->cards.empty()) return;
        moveMove(1, *s.waste, stack);
    }

protected:
    ColoradoKnobs knobs;
};

// Rows of two cards, any number of cards on the waste, a second round.
struct Grandfather : Colorado {
    explicit Grandfather(const GameInfo& gi) : Colorado(gi) {
        RowStack_Class = stackKind<Grandfather_RowStack>();
        // Rows hold at most two cards, the waste holds any number, and there are two rounds.
        knobs = {.waste_max = 999999, .max_rounds = 2, .tableau_max = 2};
    }
    // Nothing is moved to the top, and startGame deals no foundation cards, so all eight
    // foundations start empty: 104 - 20 - 1 = 83 in the talon.
    CardList _shuffleHook(CardList cards) override { return cards; }
    void startGame() override {
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
};

struct DoubleLine : Grandfather {
    // Only the round count changes: a single round, no redeal.
    explicit DoubleLine(const GameInfo& gi) : Grandfather(gi) { knobs.max_rounds = 1; }
};

}  // namespace

void registerAuldLangSyneGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // The arguments are the talon count, the cards per foundation, and the number of foundations
    // and of rows, each row holding one card. For Old Fashioned that is 52 - 4 - 6 = 42 in the
    // talon.
    const auto deal = [](int talon, int home, int foundations, int rows) {
        return DealtCounts{.talon = talon, .foundations = same(foundations, home), .rows = same(rows, 1)};
    };
    registerTable(gm, {
        game<TamOShanter>({.id = 172, .name = n_("Tam O'Shanter"), .game_type = GT_NUMERICA, .decks = 1,
            .redeals = 0, .skill_level = SL_LUCK, .dealt = deal(48, 0, 4, 4)}),
        game<AuldLangSyne>({.id = 95, .name = n_("Auld Lang Syne"), .game_type = GT_NUMERICA, .decks = 1,
            .redeals = 0, .skill_level = SL_LUCK, .altnames = {n_("Patience")}, .dealt = deal(44, 1, 4, 4)}),
        game<Amazons>({.id = 406, .name = n_("Amazons"), .game_type = GT_NUMERICA | GT_STRIPPED, .decks = 1,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_LUCK, .ranks = std::vector<int>{0, 6, 7, 8, 9, 10, 11},
            .dealt = deal(24, 0, 4, 4)}),
        game<Acquaintance>({.id = 490, .name = n_("Acquaintance"), .game_type = GT_NUMERICA, .decks = 1,
            .redeals = 2, .skill_level = SL_BALANCED, .dealt = deal(44, 1, 4, 4)}),
        game<Scuffle>({.id = 553, .name = n_("Scuffle"), .game_type = GT_NUMERICA, .decks = 1, .redeals = 2,
            .skill_level = SL_MOSTLY_LUCK, .dealt = deal(44, 1, 4, 4)}),
        game<DoubleAcquaintance>({.id = 560, .name = n_("Double Acquaintance"), .game_type = GT_NUMERICA,
            .decks = 2, .redeals = 2, .skill_level = SL_BALANCED, .dealt = deal(88, 1, 8, 8)}),
        game<Formic>({.id = 688, .name = n_("Ants"), .game_type = GT_GOLF, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Formic")}, .dealt = deal(44, 1, 4, 4)}),
        game<OldFashioned>({.id = 866, .name = n_("Old Fashioned"), .game_type = GT_NUMERICA, .decks = 1,
            .redeals = 0, .skill_level = SL_LUCK, .dealt = deal(42, 1, 4, 6)}),
        game<Strategy>({.id = 173, .name = n_("Strategy"), .game_type = GT_NUMERICA, .decks = 1, .redeals = 0,
            .skill_level = SL_SKILL, .dealt = {.talon = 48, .foundations = same(4, 1), .rows = same(8, 0)}}),
        game<StrategyPlus>({.id = 636, .name = n_("Strategy +"), .game_type = GT_NUMERICA, .decks = 1,
            .redeals = 0, .skill_level = SL_SKILL, .rules_filename = "strategyplus.html",
            .dealt = {.talon = anyCounts(1), .foundations = anyCounts(4), .rows = same(6, 0)}}),
        game<Interregnum>({.id = 123, .name = n_("Interregnum"), .game_type = GT_NUMERICA, .decks = 2,
            .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.talon = 88, .foundations = same(8, 0), .rows = same(8, 1), .reserves = same(8, 1)}}),
        game<Primrose>({.id = 569, .name = n_("Primrose"), .game_type = GT_NUMERICA | GT_OPEN, .decks = 2,
            .redeals = 8, .skill_level = SL_BALANCED, .altnames = {n_("Capuchin"), n_("As You Like It")},
            .dealt = {.talon = 0, .foundations = same(8, 0), .rows = same(8, 12), .reserves = same(8, 1)}}),
        game<Colorado>({.id = 296, .name = n_("Colorado"), .game_type = GT_NUMERICA, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 75, .waste = 1, .foundations = same(8, 1), .rows = same(20, 1)}}),
        game<Grandfather>({.id = 853, .name = n_("Grandfather"), .game_type = GT_NUMERICA, .decks = 2,
            .redeals = 1, .skill_level = SL_BALANCED,
            .dealt = {.talon = 83, .waste = 1, .foundations = same(8, 0), .rows = same(20, 1)}}),
        game<DoubleLine>({.id = 702, .name = n_("Double Line"), .game_type = GT_NUMERICA, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 83, .waste = 1, .foundations = same(8, 0), .rows = same(20, 1)}}),
    });
}

}  // namespace tavro
