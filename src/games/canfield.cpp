// The Canfield family: Canfield, the variants that turn its knobs, the
// relatives with tables of their own, and the family's registration table.
#include "games/canfield.h"

#include <algorithm>
#include <string>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/host/canvas.h"
#include "engine/io/gamestate.h"
#include "engine/io/objfile.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/stackkinds.h"
#include "engine/view/layout.h"
#include "games/family.h"
#include "games/klondike.h"

namespace tavro {

// Scores a waste move as an ordinary pile move, with no source cards and a zero first argument,
// then adds 100000 to that score and keeps its colour. A waste move therefore beats any pile move
// whose plain score is less than 100000 higher.
HintScore Canfield_Hint::_getMoveWasteScore(Stack& r, Stack& t, const CardList& pile, const CardList& rpile) {
    const HintScore s = _getMovePileScore(0, {}, r, t, pile, rpile);
    return {s.score + 100000, s.color};
}

// Sets the deal count from the current round before the base talon deals: 4 - round. If round
// counts from 1, the first pass deals 3 cards, the second 2 and the third 1, matching the three
// rounds Canfield Rush asks for.
int CanfieldRush_Talon::dealCards(bool sound, bool shuffle) {
    num_deal = 4 - round;
    return WasteTalonStack::dealCards(sound, shuffle);
}

// Cards from no stack, or from a stack that is not a row, pass this rule. From a row, only a
// single card or that row's whole pile may move. For a source row of 5 cards, moving 1 or 5 passes
// and moving 3 fails.
bool canfieldRowPileRule(const Stack& self, const Stack* from_stack, const CardList& cards) {
    if (!from_stack || !contains(self.game->s.rows, from_stack)) return true;
    return cards.size() == 1 || cards.size() == from_stack->cards.size();
}

// Sets the stack kinds for plain Canfield. The variants below replace some of these after this
// runs. The rows are Canfield_AC_RowStack with mod 13, so building wraps around the rank cycle.
Canfield::Canfield(const GameInfo& gi) : Game(gi) {
    Talon_Class = stackKind<WasteTalonStack>();
    Waste_Class = stackKind<WasteStack>();
    Foundation_Class = stackKind<SS_FoundationStack>();
    RowStack_Class = stackKind<Canfield_AC_RowStack>({.mod = 13});
    ReserveStack_Class = stackKind<OpenStack>();
    Hint_Class = hintKind<Canfield_Hint>();
    HighlightMatch_Rule = &Game::_shallHighlightMatch_Rows;
}

// Sizes the table from the knobs and places talon, waste, foundations, reserve and rows. It
// returns the layout so callers such as Casino Canfield can add text to it afterwards. For plain
// Canfield (4 rows, 1 deck) the width is XM + 6 * XS + XM: talon and waste, then four columns.
std::unique_ptr<Layout> Canfield::createTable() {
    auto l = std::make_unique<Layout>(*this);
    const CanfieldKnobs& a = knobs;
    const int decks = gameinfo.decks;
    // Sets the vertical gap between reserve cards: YOFFSET when they lie face up; otherwise 5 for
    // more than 30 cards and 10 for fewer. Demon's 40 face-down cards get 5, so the pile is 200
    // high rather than 400. Canfield's 13 get 10.
    const int step = a.initial_reserve_faceup ? l->YOFFSET : (a.initial_reserve_cards > 30 ? 5 : 10);
    const int t = a.max_rounds > 1 ? l->TEXT_HEIGHT : 0;  // room for the round text
    // The table must hold at least three card heights, or one card plus the whole fanned reserve,
    // whichever is taller. The round text height is added when there is more than one round. For
    // 13 face-down cards that is max(3 * YS, YS + 130).
    const int h = std::max(3 * l->YS, l->YS + a.initial_reserve_cards * step) + t;
    // The column count is the larger of the row count and four foundations per deck, plus two for
    // talon and waste. Quadruple Canfield's 16 foundations therefore set its width, not its 8
    // rows.
    setSize(l->XM + (2 + std::max(a.rows, 4 * decks)) * l->XS + l->XM, l->YM + l->YS + l->TEXT_HEIGHT + h);

    int x = l->XM;
    const int y = l->YM + t;
    // The talon takes its round limit and deal count from the knobs, so a variant changes both by
    // setting its knobs alone.
    s.talon = &talonAt(*this, Talon_Class, x, y, {.max_rounds = a.max_rounds, .num_deal = a.num_deal});
    l->createText(*s.talon, "s");
    l->createRoundText({.anchor = "n", .steps = 0});
    x += l->XS;
    s.waste = &Waste_Class(x, y, *this);
    l->createText(*s.waste, "s");
    // The extra XM leaves a gap between the waste and the first foundation, so the foundations
    // line up with the rows placed below at the same x.
    x += l->XM + l->XS;
    // Foundations are created suit by suit, each suit getting one per deck. The foundation for
    // suit s and deck d therefore sits at index s * decks + d, and baseCardFoundation relies on
    // that order.
    if (a.separate_foundations) {
        for (int suit = 0; suit < 4; ++suit) {
            for (int d = 0; d < decks; ++d, x += l->XS)
                s.foundations.push_back(&Foundation_Class(x, y, *this, {.suit = suit, .mod = 13, .max_move = 0}));
        }
    } else {
        // With one shared foundation, any suit is accepted. It sits one column past the last row,
        // plus a margin.
        s.foundations.push_back(
            &Foundation_Class(2 * l->XM + (1 + a.rows) * l->XS, y, *this, {.suit = ANY_SUIT, .max_move = 0}));
    }
    // Places the info text under the last foundation. When there are more rows than foundation
    // columns, it goes to the south-east instead, shifted by a margin.
    if (a.text) {
        LayoutTextAttr at = l->getTextAttr(s.foundations.back(), a.rows > 4 * decks ? "se" : "s");
        if (a.rows > 4 * decks) at.x += l->XM;
        texts.info = l->createGameText(at);
    }
    // The single reserve sits in the first column below the talon's line. Its cards are fanned
    // straight down by the step chosen above, with no sideways offset.
    Stack& reserve = ReserveStack_Class(l->XM, l->YM + l->YS + l->TEXT_HEIGHT + t, *this);
    reserve.CARD_XOFFSET = 0;
    reserve.CARD_YOFFSET = step;
    s.reserves.push_back(&reserve);
    x = l->XM + 2 * l->XS + l->XM;
    // Drops the rows by one text height when the info text exists, so that the text has room
    // between the foundations and the rows.
    const int ry = l->YM + l->YS + t + (a.text ? l->TEXT_HEIGHT : 0);
    for (int i = 0; i < a.rows; ++i, x += l->XS) s.rows.push_back(&RowStack_Class(x, ry, *this, {.dir = a.dir}));
    l->defaultStackGroups();
    return l;
}

// Clears the base card and blanks the text before dealing. A base card is dealt only when the
// foundations are separate and the base_card knob is set; Beehive and Minerva-style games skip it.
// Reserve, rows and waste follow in that order.
void Canfield::startGame() {
    startDealSample();
    setBaseCard(nullptr);
    updateText();
    if (knobs.separate_foundations && knobs.base_card) dealBaseCard();
    dealReserveRowsAndWaste();
}

// Picks the foundation for the base card. With align_foundations it starts at the first foundation
// of the card's suit (suit * decks); otherwise it starts at 0. If that foundation already holds a
// card, the next index is used, and only one step is tried. With two decks, a suit-2 card starts
// at index 4 and goes to 5 if 4 is occupied.
size_t Canfield::baseCardFoundation(const AbstractCard& card) const {
    size_t n = knobs.align_foundations ? static_cast<size_t>(card.suit * gameinfo.decks) : 0;
    if (!s.foundations[n]->cards.empty()) ++n;
    return n;
}

// Takes the talon's top card as the base card. Every foundation's base rank is set before the
// move, so the target foundation already expects that rank when the card arrives. The card is then
// turned face up, moved with the given number of animation frames, and its rank is shown in the
// text.
void Canfield::dealBaseCard(int frames) {
    AbstractCard* c = s.talon->cards.back();
    setBaseCard(c);
    Stack& to = *s.foundations.at(baseCardFoundation(*c));
    flipMove(*s.talon);
    moveMove(1, *s.talon, to, frames);
    updateText();
}

// A null card only clears the record. The foundations keep whatever base rank they last had.
// Skippy overrides this to set its rows too.
void Canfield::setBaseCard(AbstractCard* card) {
    base_card = card;
    if (card)
        for (Stack* f : s.foundations) f->cap.base_rank = card->rank;
}

// Moves the reserve cards one at a time, turning each face up first when the knob asks for it. The
// reserve then decides whether its top card may be turned. After that, the rows get one card each,
// dealt in reverse order, and the first cards go to the waste.
void Canfield::dealReserveRowsAndWaste() {
    Stack& reserve = *s.reserves.front();
    for (int i = 0; i < knobs.initial_reserve_cards; ++i) {
        if (knobs.initial_reserve_faceup) flipMove(*s.talon);
        moveMove(1, *s.talon, reserve, 4, 0);
    }
    if (reserve.canFlipCard()) flipMove(reserve);
    s.talon->dealRow({.reverse = 1});
    s.talon->dealCards();
}

// Refills only an empty row, and only when the knob allows it and a reserve exists. The reserve's
// top card is turned up first if it lies face down. An empty reserve leaves the row empty.
void Canfield::fillStack(Stack& stack) {
    if (!knobs.fill_empty_rows || s.reserves.empty() || !stack.cards.empty() || !contains(s.rows, &stack)) return;
    Stack& reserve = *s.reserves.front();
    if (reserve.cards.empty()) return;
    if (!reserve.cards.back()->face_up) flipMove(reserve);
    reserve.moveMove(1, stack);
}

void Canfield::updateText() {
    // Nothing is shown in deep preview, without an info text, or when the knob hides the rank.
    // Otherwise the text shows the rank name indexed by the base card's rank, or an empty string
    // before a base card exists.
    if (preview > 1 || !texts.info || !knobs.show_base_rank) return;
    texts.info->config(base_card ? RANKS()[static_cast<size_t>(base_card->rank)] : std::string());
}

void Canfield::_saveGameHook(ObjectWriter& writer) {
    // Writes a value only when the base_card knob is set: the base card's id, or a null value if
    // there is none. _loadGameHook reads under the same condition, so the two must stay in step or
    // the rest of the file is misread.
    if (knobs.base_card) writer.dump(base_card ? Value(base_card->id) : Value());
}

void Canfield::_loadGameHook(ObjectReader& reader) {
    if (!knobs.base_card) return;
    // Reads the value written by _saveGameHook. Any id from 0 up to ncards - 1 is kept in
    // loadinfo.extra for _restoreGameHook. A null value is kept as well and means no base card.
    Value v = reader.load();
    // A card id that the game does not have is damage, not a card to look up.
    if (!v.isNull() && (v.asInt() < 0 || v.asInt() >= gameinfo.ncards)) throw ReadError(damagedFileMessage());
    loadinfo.extra["base_card_id"] = std::move(v);
}

// Runs on the live game with the game that was loaded. The saved id is used as an index into this
// game's card list. A missing or null entry leaves the base card unset, and setBaseCard then also
// restores the foundations' base rank.
void Canfield::_restoreGameHook(Game& loaded) {
    if (!knobs.base_card) return;
    const auto it = loaded.loadinfo.extra.find("base_card_id");
    if (it == loaded.loadinfo.extra.end() || it->second.isNull()) return;
    setBaseCard(cards.at(static_cast<size_t>(it->second.asInt())).get());
}

namespace {

struct SuperiorCanfield : Canfield {
    explicit SuperiorCanfield(const GameInfo& gi) : Canfield(gi) {
        // Assigning a designated initializer replaces the whole knobs object, so every knob not
        // named here goes back to its default. Knobs changed by a base constructor do not carry
        // over.
        knobs = {.initial_reserve_faceup = true, .fill_empty_rows = false};
    }
};

struct Rainfall : Canfield {
    // Three rounds dealing one card at a time; every other knob is at its default.
    explicit Rainfall(const GameInfo& gi) : Canfield(gi) { knobs = {.max_rounds = 3, .num_deal = 1}; }
};

struct Rainbow : Canfield {
    explicit Rainbow(const GameInfo& gi) : Canfield(gi) {
        // Swaps in Canfield_RK_RowStack for the rows and allows one pass through the talon, one
        // card at a time.
        RowStack_Class = stackKind<Canfield_RK_RowStack>({.mod = 13});
        knobs = {.max_rounds = 1, .num_deal = 1};
    }
};

struct Chameleon : Canfield {
    explicit Chameleon(const GameInfo& gi) : Canfield(gi) {
        RowStack_Class = stackKind<Canfield_RK_RowStack>({.mod = 13});
        // Three rows and twelve reserve cards, with a single pass dealing one card at a time. The
        // width still keeps four foundation columns, since it uses max(rows, 4 * decks).
        knobs = {.rows = 3, .max_rounds = 1, .num_deal = 1, .initial_reserve_cards = 12};
    }
};

struct DoubleCanfield : Canfield {
    // Five rows with two decks. createTable gives it eight foundations from gameinfo.decks, so the
    // width follows the foundations, not the rows.
    explicit DoubleCanfield(const GameInfo& gi) : Canfield(gi) { knobs = {.rows = 5}; }
};

struct TripleCanfield : Canfield {
    // Seven rows and 26 reserve cards. Since 26 is not above 30, the face-down reserve keeps the
    // gap of 10.
    explicit TripleCanfield(const GameInfo& gi) : Canfield(gi) { knobs = {.rows = 7, .initial_reserve_cards = 26}; }
};

struct QuadrupleCanfield : Canfield {
    explicit QuadrupleCanfield(const GameInfo& gi) : Canfield(gi) {
        // 39 reserve cards is above 30, so the face-down reserve is fanned with the tighter gap of
        // 5.
        knobs = {.rows = 8, .initial_reserve_cards = 39};
    }
};

struct AmericanToad : Canfield {
    explicit AmericanToad(const GameInfo& gi) : Canfield(gi) {
        RowStack_Class = stackKind<Canfield_SS_RowStack>({.mod = 13});
        // The reserve of 20 cards is dealt face up, so createTable fans it by YOFFSET. The rows
        // use Canfield_SS_RowStack with mod 13.
        knobs = {.rows = 8, .max_rounds = 2, .num_deal = 1, .initial_reserve_cards = 20, .initial_reserve_faceup = true};
    }
};

struct Demon : Canfield {
    explicit Demon(const GameInfo& gi) : Canfield(gi) {
        // Uses the plain AC_RowStack with mod 13 and a 40-card reserve.
        RowStack_Class = stackKind<AC_RowStack>({.mod = 13});
        knobs = {.rows = 8, .initial_reserve_cards = 40};
    }
};

struct CanfieldRush : Canfield {
    explicit CanfieldRush(const GameInfo& gi) : Canfield(gi) {
        // Replaces the talon kind with CanfieldRush_Talon, whose deal count shrinks each round
        // from the num_deal of 3 set here.
        Talon_Class = stackKind<CanfieldRush_Talon>();
        knobs = {.max_rounds = 3, .num_deal = 3};
    }
};

// The Twos go to the top of the talon, clubs first: three start the
// foundations and the fourth is the base card.
struct Storehouse : Canfield {
    explicit Storehouse(const GameInfo& gi) : Canfield(gi) {
        RowStack_Class = stackKind<Canfield_SS_RowStack>({.mod = 13});
        knobs = {.max_rounds = 3, .num_deal = 1, .show_base_rank = false};
    }
    // Moves the cards of rank index 1 to the top of the talon, so the deal takes them first.
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(1)); }
    void startGame() override {
        startDealSample();
        // Gives three of the moved cards to the first three foundations. Canfield::startGame then
        // deals the fourth as the base card.
        s.talon->dealRow({.rows = slice(s.foundations, 0, 3)});
        Canfield::startGame();
    }
};

// Seven Aces start the foundations and the eighth is the base card.
struct VariegatedCanfield : Canfield {
    explicit VariegatedCanfield(const GameInfo& gi) : Canfield(gi) {
        RowStack_Class = stackKind<Canfield_AC_RowStack>();
        // Two decks with five rows, no info text, and a reserve dealt face up. The rows here have
        // no mod, so they do not wrap.
        knobs = {.rows = 5, .max_rounds = 3, .text = false, .initial_reserve_faceup = true, .show_base_rank = false};
    }
    // Moves the Aces to the top of the talon so the foundation deal and the base card take them.
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }
    void startGame() override {
        startDealSample();
        // The first seven Aces fill foundations 0 to 6. Canfield::startGame deals the eighth as
        // the base card to the foundation chosen by baseCardFoundation.
        s.talon->dealRow({.rows = slice(s.foundations, 0, 7)});
        Canfield::startGame();
    }
};

// Scored as Vegas Klondike: the text shows the running balance.
struct CasinoCanfield : Canfield {
    explicit CasinoCanfield(const GameInfo& gi) : Canfield(gi) {
        knobs = {.max_rounds = 1, .num_deal = 1, .show_base_rank = false};
    }
    // Builds the usual table, then adds a large score text near the table's bottom-left corner. It
    // is placed using the height set by createTable.
    void createGame() override {
        const auto l = createTable();
        texts.score = l->createGameText({8, height - 8, ANCHOR_SW}, "canvas_large");
    }
    // Score and balance both come from the casino scoring, and updateText shows that balance in
    // place of the base rank.
    std::optional<int> getGameScore() const override { return getGameScoreCasino(); }
    int getGameBalance() const override { return getGameScoreCasino(); }
    void updateText() override { showBalance(*this); }
};

// No base card: the foundations start from Aces and the rows get four cards.
struct Minerva : Canfield {
    explicit Minerva(const GameInfo& gi) : Canfield(gi) {
        RowStack_Class = stackKind<KingAC_RowStack>();
        // Uses KingAC_RowStack for the rows. With base_card false, no foundation gets a start card
        // and the save hooks write nothing.
        knobs = {.rows = 7, .max_rounds = 2, .num_deal = 1, .text = false, .initial_reserve_cards = 11,
                 .fill_empty_rows = false, .base_card = false};
    }
    void startGame() override {
        // Deals the four row layers as face down, face up, face down, then face up. The first
        // three move without animation, and the dealing sound starts before the last. That gives
        // each of the seven rows four cards, two of them face up.
        s.talon->dealRow({.flip = 0, .frames = 0});
        s.talon->dealRow({.frames = 0});
        s.talon->dealRow({.flip = 0, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        Stack& reserve = *s.reserves.front();
        // Moves the reserve cards face down with no flip, then turns only the top one. The reserve
        // therefore starts with one visible card whatever its size.
        for (int i = 0; i < knobs.initial_reserve_cards; ++i) moveMove(1, *s.talon, reserve, 4, 0);
        flipMove(reserve);
        s.talon->dealCards();
    }
};

struct Munger : Minerva {
    explicit Munger(const GameInfo& gi) : Minerva(gi) {
        // Changes just these two fields, so Minerva's other knobs, such as seven rows and no base
        // card, stay as they are.
        knobs.max_rounds = 1;
        knobs.initial_reserve_cards = 7;
    }
};

struct Mystique : Munger {
    explicit Mystique(const GameInfo& gi) : Munger(gi) {
        // Keeps Munger's knobs but swaps in AC_RowStack for the rows and deals 9 reserve cards.
        RowStack_Class = stackKind<AC_RowStack>();
        knobs.initial_reserve_cards = 9;
    }
};

// The Aces start the foundations; the rows move one card at a time.
struct Acme : Canfield {
    explicit Acme(const GameInfo& gi) : Canfield(gi) {
        // Rows are SS_RowStack that move at most one card, and there are two rounds dealing one
        // card at a time. No base card is dealt because the Aces take that role.
        RowStack_Class = stackKind<SS_RowStack>({.max_move = 1});
        knobs = {.max_rounds = 2, .num_deal = 1, .base_card = false, .show_base_rank = false};
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }
    void startGame() override {
        // Deals the four Aces placed on top by _shuffleHook straight onto the foundations, without
        // animation. The regular reserve, row and waste deal follows.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        dealReserveRowsAndWaste();
    }
};

// Four cards of one rank go to the single foundation together.
struct Beehive_Foundation : AbstractFoundationStack {
    Beehive_Foundation(double x, double y, Game& game, const StackArgs& args = {})
        : AbstractFoundationStack(x, y, game, args.filled({.max_cards = 52})) {}
    // Takes only groups of at least four cards, and every card must be face up with the same rank
    // as the first. The source stack plays no part in the decision.
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override {
        if (cards.size() < 4) return false;
        return std::all_of(cards.begin(), cards.end(),
                           [&](const AbstractCard* c) { return c->face_up && c->rank == cards.front()->rank; });
    }
};

struct Beehive_RowStack : RK_RowStack {
    using RK_RowStack::RK_RowStack;
    // Offers the top four cards to the stacks given, and returns the first other stack that
    // accepts them with a count of 4. The four cards are not checked here. The target's
    // acceptsCards decides, and for the Beehive foundation that means four face-up cards of one
    // rank.
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override {
        if (cards.size() < 4) return {nullptr, 0};
        const CardList pile(cards.end() - 4, cards.end());
        for (Stack* s : stacks)
            if (s != this && s->acceptsCards(this, pile)) return {s, 4};
        return {nullptr, 0};
    }
};

struct Beehive : Canfield {
    explicit Beehive(const GameInfo& gi) : Canfield(gi) {
        Foundation_Class = stackKind<Beehive_Foundation>();
        RowStack_Class = stackKind<Beehive_RowStack>();
        // Canfield's highlighting stays, though the rows build by rank.
        HighlightMatch_Rule = &Game::_shallHighlightMatch_ACW;
        // With separate_foundations false, createTable builds one foundation that accepts any
        // suit. dir 0 is passed to every row. No base card is dealt and no rank is shown.
        knobs = {.rows = 6, .dir = 0, .separate_foundations = false, .base_card = false, .show_base_rank = false};
    }
};

// An empty foundation waits until foundation 0 holds its 13 cards.
struct ThePlot_Foundation : RK_FoundationStack {
    using RK_FoundationStack::RK_FoundationStack;
    // Foundation 0 holds the base card and must be finished first. Once it has 13 cards, empty
    // foundations fall back to the ordinary RK foundation rule.
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override {
        if (this->cards.empty() && game->s.foundations.front()->cards.size() < 13) return false;
        return RK_FoundationStack::acceptsCards(from_stack, cards);
    }
};

// Empty rows are filled from the waste only; reserve cards go only to the foundations.
struct ThePlot_RowStack : RK_RowStack {
    using RK_RowStack::RK_RowStack;
    // While foundation 0 is short of 13 cards, an empty row takes only a card of its base rank,
    // read from f0's cap, which setBaseCard fills in. An empty row also never takes from anywhere
    // but the waste. No row ever takes from a reserve. The cards list is assumed not to be empty.
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override {
        const Stack& f0 = *game->s.foundations.front();
        if (this->cards.empty()) {
            if (f0.cards.size() < 13 && cards.front()->rank != f0.cap.base_rank) return false;
            if (from_stack != game->s.waste) return false;
        }
        if (contains(game->s.reserves, from_stack)) return false;
        return RK_RowStack::acceptsCards(from_stack, cards);
    }
};

struct ThePlot : Canfield {
    explicit ThePlot(const GameInfo& gi) : Canfield(gi) {
        Foundation_Class = stackKind<ThePlot_Foundation>();
        RowStack_Class = stackKind<ThePlot_RowStack>({.mod = 13, .max_move = 1});
        // Canfield's highlighting stays, though the rows build by rank.
        HighlightMatch_Rule = &Game::_shallHighlightMatch_ACW;
        // align_foundations false makes baseCardFoundation start at index 0, so the base card
        // lands on the foundation that ThePlot_Foundation and ThePlot_RowStack watch.
        knobs = {.rows = 12, .max_rounds = 1, .num_deal = 1, .fill_empty_rows = false, .align_foundations = false};
    }
};

// The trunk keeps its cards face down; only its very last card may be turned.
struct EagleWing_ReserveStack : OpenStack {
    using OpenStack::OpenStack;
    // A face-down trunk keeps its cards hidden while more than one remains. In the reserve deal,
    // 13 cards leave it unturned. Canfield::fillStack still turns each top card face up before
    // moving it to an empty row.
    bool canFlipCard() const override { return cards.size() == 1 && !cards.back()->face_up; }
};

struct EagleWing : Canfield {
    explicit EagleWing(const GameInfo& gi) : Canfield(gi) {
        // Rows hold at most three cards, move one at a time, and build with mod 13.
        RowStack_Class = stackKind<SS_RowStack>({.mod = 13, .max_move = 1, .max_cards = 3});
        ReserveStack_Class = stackKind<EagleWing_ReserveStack>();
        knobs = {.max_rounds = 3, .num_deal = 1};
    }
    void createGame() override {
        Layout l(*this);
        // Nine columns by four card heights. Foundations take columns 3 to 6, and the rows take
        // columns 0 to 3 and 5 to 8 around the trunk in column 4.
        setSize(l.XM + 9 * l.XS + l.XM, l.YM + 4 * l.YS);
        s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM, {.max_rounds = knobs.max_rounds, .num_deal = knobs.num_deal});
        l.createText(*s.talon, "s");
        l.createRoundText(RoundTextAt{});
        s.waste = &Waste_Class(l.XM + l.XS, l.YM, *this);
        l.createText(*s.waste, "s");
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(
                &Foundation_Class(l.XM + (i + 3) * l.XS, l.YM, *this, {.suit = i, .mod = 13, .max_move = 0}));
        LayoutTextAttr at = l.getTextAttr(s.foundations.back(), "se");
        at.x += l.XM;
        texts.info = l.createGameText(at);
        // Each row is raised by its fraction of a card height, mirrored left to right. Row 0 is
        // raised 0.2 * CH and row 2 is raised 0.6 * CH. Row 4 takes column 5, since column 4 is
        // skipped for the trunk.
        const double lift[] = {0.2, 0.4, 0.6, 0.4, 0.4, 0.6, 0.4, 0.2};
        for (int i = 0; i < 8; ++i) {
            const int col = i < 4 ? i : i + 1;
            s.rows.push_back(&RowStack_Class(l.XM + col * l.XS, l.YM + 2 * l.YS - lift[i] * l.CH, *this));
        }
        Stack& trunk = ReserveStack_Class(l.XM + 4 * l.XS, l.YM + 2 * l.YS, *this);
        // Both offsets are zero, so the trunk shows as a single pile with only its top card
        // visible.
        trunk.CARD_XOFFSET = 0;
        trunk.CARD_YOFFSET = 0;
        l.createText(trunk, "s");
        s.reserves.push_back(&trunk);
        l.defaultStackGroups();
    }
};

// Skippy: sixteen fanned rows whose empty places take the rank below the base.
class Skippy : public Canfield {
public:
    explicit Skippy(const GameInfo& gi) : Canfield(gi) {
        // Rows use RK_RowStack with mod 13, moving one card at a time. The four reserves are
        // ReserveStack. fill_empty_rows is false, so Canfield::fillStack never refills the rows.
        RowStack_Class = stackKind<RK_RowStack>({.mod = 13, .max_move = 1});
        ReserveStack_Class = stackKind<ReserveStack>();
        knobs = {.max_rounds = 1, .num_deal = 1, .fill_empty_rows = false};
    }
    void createGame() override {
        Layout l(*this);
        // w0 is the width of one row fanned to the right: a card plus eight sideways offsets. The
        // table is wide enough for ten cards or for the reserve column plus four fanned rows,
        // whichever is wider.
        const int w0 = l.XS + 8 * l.XOFFSET;
        const int w = l.XM + l.XS / 2 + std::max(10 * l.XS, l.XS + 4 * w0);
        setSize(w, l.YM + 5 * l.YS + l.TEXT_HEIGHT);
        s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM, {.max_rounds = knobs.max_rounds, .num_deal = knobs.num_deal});
        l.createText(*s.talon, "s");
        s.waste = &Waste_Class(l.XM + l.XS, l.YM, *this);
        l.createText(*s.waste, "s");
        // Eight foundations are right-aligned, with suits 0 to 3 repeated. Foundation i, for i
        // below 4, therefore has suit i, which baseCardFoundation uses directly.
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(
                &Foundation_Class(w - (8 - i) * l.XS, l.YM, *this, {.suit = i % 4, .mod = 13, .max_move = 0}));
        texts.info = l.createGameText(l.getTextAttr(s.foundations.back(), "ss"));
        const int y0 = l.YM + l.YS + l.TEXT_HEIGHT;
        // One reserve starts each of the four lines. The 4-by-4 grid of fanned rows follows it,
        // half a card width further right.
        for (int i = 0; i < 4; ++i) s.reserves.push_back(&ReserveStack_Class(l.XM, y0 + i * l.YS, *this));
        for (int line = 0; line < 4; ++line) {
            for (int i = 0; i < 4; ++i) {
                Stack& r = RowStack_Class(l.XM + l.XS + l.XS / 2 + i * w0, y0 + line * l.YS, *this);
                fanRight(r, l);
                s.rows.push_back(&r);
            }
        }
        l.defaultStackGroups();
    }
    void startGame() override {
        // The base card is dealt first and without animation. It goes through the virtual
        // setBaseCard, so the rows get their base rank before any row card arrives. Three layers
        // then go out without animation, and the dealing sound covers only the fourth.
        setBaseCard(nullptr);
        updateText();
        dealBaseCard(0);
        for (int i = 0; i < 3; ++i) s.talon->dealRow({.frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }

protected:
    // Returns the card's suit as the index, which is the first foundation of that suit in
    // createGame's order. The occupied-foundation check in Canfield's version is not used here.
    size_t baseCardFoundation(const AbstractCard& card) const override { return static_cast<size_t>(card.suit); }
    // Along with the foundations, each row's base rank becomes one below the base card's rank,
    // wrapping modulo 13. A base card of rank 5 gives the rows rank 4.
    void setBaseCard(AbstractCard* card) override {
        Canfield::setBaseCard(card);
        if (card)
            for (Stack* r : s.rows) r->cap.base_rank = rankMod(card->rank - 1, 13);
    }
};

// The kinds they share: a talon with its waste, foundations by suit, rows
// down by alternate colour and reserves that only give cards.
struct CanfieldRelative : Game {
    // Derives from Game rather than Canfield, so these games have no knobs, no base card, and no
    // save or load hooks for one.
    explicit CanfieldRelative(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<WasteTalonStack>();
        Waste_Class = stackKind<WasteStack>();
        Foundation_Class = stackKind<SS_FoundationStack>();
        RowStack_Class = stackKind<AC_RowStack>();
        ReserveStack_Class = stackKind<OpenStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_Rows;
    }
};

// Gate and Little Gate: two reserves refill emptied rows, the fuller first,
// then the waste.
struct Gate : CanfieldRelative {
    using CanfieldRelative::CanfieldRelative;
    void createGame() override {
        Layout l(*this);
        // The table is eight cards wide, or six cards plus eight fan offsets if that is wider. The
        // height leaves room for rows fanned down twelve offsets.
        const int w = std::max(8 * l.XS, 6 * l.XS + 8 * l.XOFFSET);
        const int h = l.YM + 3 * l.YS + 12 * l.YOFFSET;
        setSize(w + l.XM, h);
        // The two reserves sit at the left and right ends of the top line, each fanned to the
        // right. The right one is pulled in by four offsets so its fan stays inside the width.
        for (const int x : {l.XM, l.XM + w - l.XS - 4 * l.XOFFSET}) {
            Stack& r = ReserveStack_Class(x, l.YM, *this);
            fanRight(r, l);
            s.reserves.push_back(&r);
        }
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&Foundation_Class(l.XM + (w - 4 * l.XS) / 2 + i * l.XS, l.YM, *this, {.suit = i}));
        for (int i = 0; i < 8; ++i)
            s.rows.push_back(&RowStack_Class(l.XM + (w - 8 * l.XS) / 2 + i * l.XS, l.YM + l.YS, *this));
        // Talon and waste sit on the bottom line, with their count texts above them.
        s.talon = &talonAt(*this, Talon_Class, l.XM, h - l.YS, {.max_rounds = 1, .num_deal = 1});
        l.createText(*s.talon, "n");
        s.waste = &Waste_Class(l.XM + l.XS, h - l.YS, *this);
        l.createText(*s.waste, "n");
        l.defaultStackGroups();
    }
    void startGame() override {
        // Five passes of one card to each of the two reserves put 10 cards in reserve, without
        // animation, before the rows and waste.
        for (int i = 0; i < 5; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
    // Only an empty row is refilled. The reserve with more cards gives one card, and on a tie
    // reserve 0 gives it. For example, with 3 and 4 cards reserve 1 gives, and with 4 and 4
    // reserve 0 gives. The waste is used only when both reserves are empty.
    void fillStack(Stack& stack) override {
        if (!stack.cards.empty() || !contains(s.rows, &stack)) return;
        Stack& r0 = *s.reserves[0];
        Stack& r1 = *s.reserves[1];
        Stack* from = nullptr;
        if (!r0.cards.empty() || !r1.cards.empty())
            from = r1.cards.size() > r0.cards.size() ? &r1 : &r0;
        else if (s.waste && !s.waste->cards.empty())
            from = s.waste;
        if (from) from->moveMove(1, stack);
    }
};

// Little Gate's knobs: the rows, and the settings of the left and the right reserve.
struct LittleGateKnobs {
    // Row count for createTable; left and right are passed straight to the two reserve stacks'
    // constructors.
    int rows = 4;
    StackArgs left = {}, right = {};
};

class LittleGate : public Gate {
public:
    using Gate::Gate;
    void createGame() override { createTable(); }

protected:
    // Uses m columns, at least seven and at least three more than the rows. Reserves take the
    // first and last columns below the top line, fanned down. The foundations take the last four
    // columns of the top line. With 4 rows, m is 7 and the rows start 1.5 card widths in.
    std::unique_ptr<Layout> createTable() {
        auto l = std::make_unique<Layout>(*this);
        const int rows = knobs.rows;
        const int m = std::max(7, rows + 3);
        setSize(l->XM + m * l->XS, l->YM + 2 * l->YS + 12 * l->YOFFSET);
        const int y = l->YM + l->YS + l->TEXT_HEIGHT;
        Stack& r0 = ReserveStack_Class(l->XM, y, *this, knobs.left);
        Stack& r1 = ReserveStack_Class(l->XM + (m - 1) * l->XS, y, *this, knobs.right);
        for (Stack* r : {&r0, &r1}) {
            fanDown(*r, *l);
            s.reserves.push_back(r);
        }
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&Foundation_Class(l->XM + (m - 4 + i) * l->XS, l->YM, *this, {.suit = i}));
        for (int i = 0; i < rows; ++i)
            s.rows.push_back(&RowStack_Class(l->XM + ((m - rows) * l->XS) / 2 + i * l->XS, y, *this));
        s.talon = &talonAt(*this, Talon_Class, l->XM, l->YM, {.max_rounds = 1, .num_deal = 1});
        l->createText(*s.talon, "s");
        s.waste = &Waste_Class(l->XM + l->XS, l->YM, *this);
        l->createText(*s.waste, "s");
        l->defaultStackGroups();
        return l;
    }

    // Defaults to four rows and plain reserves. Gate's startGame and fillStack still apply, so
    // each reserve gets five cards and empties refill from them.
    LittleGateKnobs knobs;
};

// Two labelled cells, one for a King and one for a Queen; no refill.
struct Doorway : LittleGate {
    explicit Doorway(const GameInfo& gi) : LittleGate(gi) {
        RowStack_Class = stackKind<RK_RowStack>({.max_move = 1});
        ReserveStack_Class = stackKind<ReserveStack>();
        Hint_Class = hintKind<CautiousDefaultHint>();
        // The left reserve takes base rank KING and the right takes QUEEN. The reserves are
        // ReserveStack and the rows move one card at a time.
        knobs = {.rows = 5, .left = {.base_rank = KING}, .right = {.base_rank = QUEEN}};
    }
    void createGame() override {
        const auto l = createTable();
        // The labels are marked with n_ for translation and translated with _ when shown. A label
        // is set only if the layout created the text.
        const char* labels[] = {n_("King"), n_("Queen")};
        for (int i = 0; i < 2; ++i) {
            Stack& r = *s.reserves[static_cast<size_t>(i)];
            r.texts.misc = l->createGameText(l->getTextAttr(&r, "s"));
            if (r.texts.misc) r.texts.misc->config(_(labels[i]));
        }
    }
    // Replaces Gate's deal, so the two reserves start empty. Only the rows and waste are dealt.
    void startGame() override {
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
    void fillStack(Stack&) override {}
};

struct Duke : CanfieldRelative {
    using CanfieldRelative::CanfieldRelative;
    // The width fits six cards plus four offsets: two fanned reserve columns, then four foundation
    // and row columns starting at x0.
    void createGame() override {
        Layout l(*this);
        setSize(l.XM + 6 * l.XS + 4 * l.XOFFSET, l.YM + l.TEXT_HEIGHT + 2 * l.YS + 12 * l.YOFFSET);
        s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM, {.max_rounds = 3, .num_deal = 1});
        l.createText(*s.talon, "s");
        l.createRoundText(RoundTextAt{});
        s.waste = &Waste_Class(l.XM + l.XS, l.YM, *this);
        l.createText(*s.waste, "s");
        const int x0 = l.XM + 2 * l.XS + 4 * l.XOFFSET;
        for (int i = 0; i < 4; ++i) s.foundations.push_back(&Foundation_Class(x0 + i * l.XS, l.YM, *this, {.suit = i}));
        // Creates the reserves column by column, so reserves 0 and 1 are in the left column and 2
        // and 3 in the right. Each is fanned to the right.
        for (int col = 0; col < 2; ++col) {
            for (int row = 0; row < 2; ++row) {
                Stack& r = ReserveStack_Class(l.XM + col * (l.XS + 2 * l.XOFFSET),
                                              l.YM + l.YS + 2 * l.TEXT_HEIGHT + row * l.YS, *this);
                fanRight(r, l);
                s.reserves.push_back(&r);
            }
        }
        for (int i = 0; i < 4; ++i) s.rows.push_back(&RowStack_Class(x0 + i * l.XS, l.YM + l.YS, *this));
        l.defaultStackGroups();
    }
    void startGame() override {
        // Three passes over the four reserves give 12 reserve cards, without animation, before the
        // rows and waste.
        for (int i = 0; i < 3; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
};

// A card from a top-line row never goes down to the two lower lines.
struct Club_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    // Stacks with id 3 and up refuse cards from stacks with id 0 to 2. The id order is set by the
    // row creation order in Club::createGame, and every other check is left to AC_RowStack.
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override {
        if (id > 2 && from_stack && from_stack->id < 3) return false;
        return AC_RowStack::acceptsCards(from_stack, cards);
    }
};

// No highlighting.
struct Club : CanfieldRelative {
    explicit Club(const GameInfo& gi) : CanfieldRelative(gi) {
        RowStack_Class = stackKind<Club_RowStack>({.max_move = 1});
        // Setting the rule to null leaves Club with no match highlighting.
        HighlightMatch_Rule = nullptr;
    }
    void createGame() override {
        Layout l(*this);
        const int w0 = l.XS + 8 * l.XOFFSET;
        const int w = l.XM + l.XS / 2 + std::max(10 * l.XS, l.XS + 4 * w0);
        setSize(w, l.YM + 4 * l.YS + l.TEXT_HEIGHT);
        // The rows first, so that their stack ids are the row indices.
        const int x0 = l.XM + l.XS + l.XS / 2;
        int y = l.YM + l.YS + l.TEXT_HEIGHT;
        auto row = [&](int x, int ry) {
            Stack& r = RowStack_Class(x, ry, *this);
            fanRight(r, l);
            s.rows.push_back(&r);
        };
        // The three top-line rows are shifted half a row width to centre them over the two lines
        // of four below. That gives eleven rows in all.
        for (int i = 0; i < 3; ++i) row(x0 + w0 / 2 + i * w0, y);
        for (int line = 0; line < 2; ++line) {
            y += l.YS;
            for (int i = 0; i < 4; ++i) row(x0 + i * w0, y);
        }
        s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM, {.max_rounds = 1, .num_deal = 1});
        l.createText(*s.talon, "s");
        s.waste = &Waste_Class(l.XM + l.XS, l.YM, *this);
        l.createText(*s.waste, "s");
        // Eight foundations are right-aligned with suits 0 to 3 repeated. They are created after
        // the rows, so their ids come after the row ids.
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&Foundation_Class(w - (8 - i) * l.XS, l.YM, *this, {.suit = i % 4}));
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        // Three layers go to every row: face down, face up, face up. That gives three cards per
        // row with two face up, as the table's rows_face_up records.
        s.talon->dealRow({.flip = 0, .frames = 0});
        s.talon->dealRow({.frames = 0});
        s.talon->dealRow();
        s.talon->dealCards();
    }
};

// Each suit has an Ace-up and a King-down foundation; empty rows take Sevens.
struct Lafayette : CanfieldRelative {
    explicit Lafayette(const GameInfo& gi) : CanfieldRelative(gi) {
        // Empty rows take only base rank 6.
        RowStack_Class = stackKind<AC_RowStack>({.base_rank = 6});
    }
    void createGame() override {
        Layout l(*this);
        setSize(l.XM + 8 * l.XS, l.YM + 2 * l.YS + 12 * l.YOFFSET);
        // Each suit gets a foundation with the default start in the left four columns and one
        // starting at KING with dir -1 in the right four. In the list they alternate, ascending
        // then descending.
        for (int i = 0; i < 4; ++i) {
            s.foundations.push_back(&Foundation_Class(l.XM + i * l.XS, l.YM, *this, {.suit = i}));
            s.foundations.push_back(
                &Foundation_Class(l.XM + (i + 4) * l.XS, l.YM, *this, {.suit = i, .base_rank = KING, .dir = -1}));
        }
        // The talon has unlimited redeals and deals three cards at a time. Its count text and the
        // waste's are anchored to the north-east.
        s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM + l.YS, {.max_rounds = UNLIMITED_REDEALS, .num_deal = 3});
        l.createText(*s.talon, "ne");
        s.waste = &Waste_Class(l.XM, l.YM + 2 * l.YS, *this);
        l.createText(*s.waste, "ne");
        for (int i = 0; i < 4; ++i) s.rows.push_back(&RowStack_Class(l.XM + (i + 2) * l.XS, l.YM + l.YS, *this));
        Stack& reserve = ReserveStack_Class(l.XM + 7 * l.XS, l.YM + l.YS, *this);
        fanDown(reserve, l);
        s.reserves.push_back(&reserve);
        l.defaultStackGroups();
    }
    void startGame() override {
        Stack& reserve = *s.reserves.front();
        // Turns up and moves 13 cards into the reserve without animation. The rows get one card
        // each and three go to the waste.
        for (int i = 0; i < 13; ++i) {
            flipMove(*s.talon);
            moveMove(1, *s.talon, reserve, 0);
        }
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
    // An empty row takes the reserve's top card while the reserve has any. The move runs inside a
    // StateScope for S_FILL, which lasts until the function returns.
    void fillStack(Stack& stack) override {
        Stack& reserve = *s.reserves.front();
        if (!stack.cards.empty() || !contains(s.rows, &stack) || reserve.cards.empty()) return;
        StateScope state(*this, S_FILL);
        reserve.moveMove(1, stack);
    }
};

}  // namespace

void registerCanfieldGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // U passes the unlimited-redeal constant as a game's redeal count.
    constexpr int U = UNLIMITED_REDEALS;
    // Canfield's table: the rows get a card each, face up; the base card goes
    // to the foundation of its suit.
    const auto canfield = [](int talon, int waste, DealtStacks foundations, int rows, int reserve) {
        // Each row gets exactly one card. For Canfield, 31 talon, 3 waste, 4 rows and 13 reserve
        // leave one of the 52 cards for the foundations, which is the base card.
        return DealtCounts{.talon = talon, .waste = waste, .foundations = std::move(foundations),
                           .rows = same(rows, 1), .reserves = reserve};
    };
    // Minerva's: four cards a row, two face up, and no base card.
    const auto minerva = [](int talon, int reserve) {
        // Seven rows of four cards with two face up, and one waste card. For Minerva, 12 talon, 1
        // waste, 28 row cards and 11 reserve make 52.
        return DealtCounts{.talon = talon, .waste = 1, .foundations = same(4, 0), .rows = same(7, 4),
                           .rows_face_up = same(7, 2), .reserves = reserve};
    };
    // Each entry ties a game class to its id, names, type, deck count, redeal count and the card
    // counts of its starting deal. In each entry the counts add up to the full pack, as with
    // Skippy: 38 + 1 + 1 + 64 = 104.
    registerTable(gm, {
        game<Canfield>({.id = 105, .name = n_("Canfield"), .game_type = GT_CANFIELD | GT_CONTRIB, .decks = 1,
            .redeals = U, .skill_level = SL_BALANCED, .dealt = canfield(31, 3, spread(4, 1), 4, 13)}),
        game<SuperiorCanfield>({.id = 101, .name = n_("Superior Canfield"), .game_type = GT_CANFIELD, .decks = 1,
            .redeals = U, .skill_level = SL_BALANCED, .dealt = canfield(31, 3, spread(4, 1), 4, 13)}),
        game<Rainfall>({.id = 99, .name = n_("Rainfall"), .game_type = GT_CANFIELD | GT_ORIGINAL, .decks = 1,
            .redeals = 2, .skill_level = SL_BALANCED, .dealt = canfield(33, 1, spread(4, 1), 4, 13)}),
        game<Rainbow>({.id = 108, .name = n_("Rainbow"), .game_type = GT_CANFIELD, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = canfield(33, 1, spread(4, 1), 4, 13)}),
        game<Storehouse>({.id = 100, .name = n_("Storehouse"), .game_type = GT_CANFIELD, .decks = 1, .redeals = 2,
            .skill_level = SL_BALANCED,
            .altnames = {n_("Provisions"), n_("Straight Up"), n_("Thirteen Up"), n_("The Reserve")},
            .dealt = canfield(30, 1, same(4, 1), 4, 13)}),
        game<Chameleon>({.id = 43, .name = n_("Chameleon"), .game_type = GT_CANFIELD, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Kansas")}, .dealt = canfield(35, 1, spread(4, 1), 3, 12)}),
        game<DoubleCanfield>({.id = 106, .name = n_("Double Canfield"), .game_type = GT_CANFIELD, .decks = 2,
            .redeals = U, .skill_level = SL_BALANCED, .dealt = canfield(82, 3, spread(8, 1), 5, 13)}),
        game<AmericanToad>({.id = 103, .name = n_("American Toad"), .game_type = GT_CANFIELD, .decks = 2,
            .redeals = 1, .skill_level = SL_BALANCED, .dealt = canfield(74, 1, spread(8, 1), 8, 20)}),
        game<VariegatedCanfield>({.id = 102, .name = n_("Variegated Canfield"), .game_type = GT_CANFIELD, .decks = 2,
            .redeals = 2, .skill_level = SL_BALANCED, .dealt = canfield(75, 3, same(8, 1), 5, 13)}),
        game<EagleWing>({.id = 112, .name = n_("Eagle Wing"), .game_type = GT_CANFIELD, .decks = 1, .redeals = 2,
            .skill_level = SL_BALANCED, .altnames = {n_("Thirteen Down")},
            .dealt = canfield(29, 1, spread(4, 1), 8, 13)}),
        game<Gate>({.id = 315, .name = n_("Gate"), .game_type = GT_CANFIELD, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 33, .waste = 1, .foundations = same(4, 0), .rows = same(8, 1),
                .reserves = same(2, 5)}}),
        game<LittleGate>({.id = 316, .name = n_("Little Gate"), .game_type = GT_CANFIELD, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 37, .waste = 1, .foundations = same(4, 0), .rows = same(4, 1),
                .reserves = same(2, 5)}}),
        game<Munger>({.id = 360, .name = n_("Munger"), .game_type = GT_CANFIELD, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = minerva(16, 7)}),
        game<TripleCanfield>({.id = 396, .name = n_("Triple Canfield"), .game_type = GT_CANFIELD, .decks = 3,
            .redeals = U, .skill_level = SL_BALANCED, .dealt = canfield(119, 3, spread(12, 1), 7, 26)}),
        game<Acme>({.id = 403, .name = n_("Acme"), .game_type = GT_CANFIELD, .decks = 1, .redeals = 1,
            .skill_level = SL_BALANCED, .dealt = canfield(30, 1, same(4, 1), 4, 13)}),
        game<Duke>({.id = 413, .name = n_("Duke"), .game_type = GT_CANFIELD, .decks = 1, .redeals = 2,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 35, .waste = 1, .foundations = same(4, 0), .rows = same(4, 1),
                .reserves = same(4, 3)}}),
        game<Minerva>({.id = 422, .name = n_("Minerva"), .game_type = GT_CANFIELD, .decks = 1, .redeals = 1,
            .skill_level = SL_BALANCED, .dealt = minerva(12, 11)}),
        game<Demon>({.id = 476, .name = n_("Demon"), .game_type = GT_CANFIELD, .decks = 2, .redeals = U,
            .skill_level = SL_BALANCED, .dealt = canfield(52, 3, spread(8, 1), 8, 40)}),
        game<Mystique>({.id = 494, .name = n_("Mystique"), .game_type = GT_CANFIELD, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = minerva(14, 9)}),
        game<CanfieldRush>({.id = 521, .name = n_("Canfield Rush"), .game_type = GT_CANFIELD, .decks = 1,
            .redeals = 2, .skill_level = SL_BALANCED, .dealt = canfield(31, 3, spread(4, 1), 4, 13)}),
        game<Doorway>({.id = 527, .name = n_("Doorway"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Solstice")},
            .dealt = {.talon = 46, .waste = 1, .foundations = same(4, 0), .rows = same(5, 1),
                .reserves = same(2, 0)}}),
        game<Skippy>({.id = 605, .name = n_("Skippy"), .game_type = GT_FAN_TYPE, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 38, .waste = 1, .foundations = spread(8, 1), .rows = same(16, 4),
                .reserves = same(4, 0)}}),
        game<Lafayette>({.id = 642, .name = n_("Lafayette"), .game_type = GT_CANFIELD, .decks = 1, .redeals = U,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 32, .waste = 3, .foundations = same(8, 0), .rows = same(4, 1), .reserves = 13}}),
        game<Beehive>({.id = 789, .name = n_("Beehive"), .game_type = GT_CANFIELD, .decks = 1, .redeals = U,
            .skill_level = SL_BALANCED, .dealt = canfield(30, 3, 0, 6, 13)}),
        game<CasinoCanfield>({.id = 835, .name = n_("Casino Canfield"), .game_type = GT_CANFIELD | GT_SCORE,
            .decks = 1, .redeals = 0, .skill_level = SL_BALANCED, .altnames = {n_("Reno")},
            .dealt = canfield(33, 1, spread(4, 1), 4, 13)}),
        // The base card always goes to the first foundation.
        game<ThePlot>({.id = 896, .name = n_("The Plot"), .game_type = GT_CANFIELD, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = canfield(77, 1, DealtStacks(1) + same(7, 0), 12, 13)}),
        game<QuadrupleCanfield>({.id = 922, .name = n_("Quadruple Canfield"), .game_type = GT_CANFIELD, .decks = 4,
            .redeals = U, .skill_level = SL_BALANCED, .dealt = canfield(157, 3, spread(16, 1), 8, 39)}),
        game<Club>({.id = 947, .name = n_("Club"), .game_type = GT_FAN_TYPE, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 70, .waste = 1, .foundations = same(8, 0), .rows = same(11, 3),
                .rows_face_up = same(11, 2)}}),
    });
}

}  // namespace tavro
