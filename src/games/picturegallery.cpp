// The Picture Gallery family: each suit is sorted into a gallery of short
// tableaux built up by a fixed step from a given rank, while the Aces, which
// fit no tableau, are discarded onto one foundation and turned over once all
// have come. A line of rows below is fed from the talon (in Great Wheel
// through a waste). Mount Olympus builds by twos on sixteen foundations. The
// Royal Parade games swap two tableaux that each hold the other's base card.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/core/stackwrapper.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

// The discard pile of the Aces, any suit, turned face down once complete.
struct PictureGallery_Foundation : RK_FoundationStack {
    // Takes Aces of any suit, all of one rank (dir 0), four per deck, none moving off. The fan
    // widens by 10 but is capped at 30, so an offset of 8 becomes 18 and one of 25 becomes 30.
    PictureGallery_Foundation(double x, double y, Game& game, const StackArgs& args = {})
        : RK_FoundationStack(x, y, game,
                             args.filled({.suit = ANY_SUIT, .base_rank = ACE, .dir = 0, .max_move = 0,
                                          .max_cards = 4 * game.gameinfo.decks})) {
        const double yoffset = CARD_YOFFSET[0];
        CARD_YOFFSET = std::min(30.0, yoffset + 10);
    }
    // The player never turns these cards; only closeStack does.
    bool canFlipCard() const override { return false; }
    ImageRef getBottomImage() const override { return _getLetterImage(); }
    // Redo and a loaded game bring the cards as they lay: no second turn.
    void closeStack() override {
        const int state = game->moves.state;
        RK_FoundationStack::closeStack();
        if (static_cast<int>(cards.size()) != cap.max_cards || state == S_REDO || state == S_RESTORE) return;
        if (!cards.back()->face_up) return;
        game->flipAllMove(*this);
    }
};

// A tableau: up by suit in steps of `dir` from its base rank, one card at a
// time; one whose bottom card is not of its rank takes nothing.
struct PictureGallery_TableauStack : SS_RowStack {
    // Defaults: build by threes, one card per move, four cards at most. On a tableau of base rank
    // 3, for example, the ranks run 3, 6, 9 and 12.
    PictureGallery_TableauStack(double x, double y, Game& game, const StackArgs& args = {})
        : SS_RowStack(x, y, game, args.filled({.dir = 3, .max_accept = 1, .max_cards = 4})) {}
    // A tableau dealt a card not of its base rank takes nothing until that card leaves. Only after
    // that do the suit rules of the row stack apply.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!cards.empty() && cards.front()->rank != cap.base_rank) return false;
        return SS_RowStack::acceptsCards(from_stack, cs);
    }
    ImageRef getBottomImage() const override { return _getLetterImage(); }
};

// A row takes a card only once the talon is empty, and only when empty.
struct PictureGallery_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    // While the talon holds cards, fillStack refills an empty row instead. After that, an empty
    // row may take a card from elsewhere.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return cards.empty() && game->s.talon->cards.empty() && BasicRowStack::acceptsCards(from_stack, cs);
    }
    ImageRef getBottomImage() const override { return _getTalonBottomImage(); }
};

// The Aces alternate in colour.
struct GreatWheel_Foundation : PictureGallery_Foundation {
    using PictureGallery_Foundation::PictureGallery_Foundation;
    // The first Ace is free; each later one must differ in colour from the Ace on top.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!PictureGallery_Foundation::acceptsCards(from_stack, cs)) return false;
        return cards.empty() || cs.front()->color != cards.back()->color;
    }
};

// Once the talon is empty: any card on an empty row, else down by suit.
struct GreatWheel_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    // Takes nothing while the talon holds cards. After that, an empty row takes any card, and a
    // filled one takes a card of its top card's suit one rank lower.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!game->s.talon->cards.empty() || !BasicRowStack::acceptsCards(from_stack, cs)) return false;
        return cards.empty() ||
               (cs.front()->suit == cards.back()->suit && cs.front()->rank == cards.back()->rank - 1);
    }
    ImageRef getBottomImage() const override { return _getTalonBottomImage(); }
};

// Any card on an empty row; on a card, a pile headed by the card below it in
// its suit, whatever the talon holds.
struct Carousel_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    // Skips both the talon test and the base rules. It refuses only its own cards and an empty
    // list, then matches the pile's first card against its top card.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (from_stack == this || cs.empty()) return false;
        return cards.empty() ||
               (cs.front()->suit == cards.back()->suit && cs.front()->rank == cards.back()->rank - 1);
    }
    ImageRef getBottomImage() const override { return _getTalonBottomImage(); }
};

struct MountOlympus_Foundation : SS_FoundationStack {
    using SS_FoundationStack::SS_FoundationStack;
    // Help text only; building by twos comes from the dir of 2 given to each foundation.
    std::string getHelp() const override { return "Build up in suit by twos."; }
};

struct MountOlympus_RowStack : SS_RowStack {
    using SS_RowStack::SS_RowStack;
    // Help text only; the dir of -2 comes from the game's RowStack_Class.
    std::string getHelp() const override { return "Build down in suit by twos."; }
};

// An empty row takes a Queen or a King, with what lies on it.
struct Zeus_RowStack : MountOlympus_RowStack {
    using MountOlympus_RowStack::MountOlympus_RowStack;
    // Mount Olympus rules first; an empty row then also demands a Queen or King at the head of the
    // pile.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!MountOlympus_RowStack::acceptsCards(from_stack, cs)) return false;
        return !cards.empty() || cs.front()->rank == QUEEN || cs.front()->rank == KING;
    }
};

// Declared ahead because the hint's computeHints, defined after the class, casts to it.
class PictureGallery;

// Aces home first, then cards into the gallery, then gallery cards out of
// the wrong tableaux, then moves between rows; each tier only when the ones
// before found nothing.
class PictureGallery_Hint : public AbstractHint {
public:
    using AbstractHint::AbstractHint;
    // Tier scores start at 90000, 80000, 70000 and 60000 and add 100 × (K − rank), so lower ranks
    // come first within a tier.
    void computeHints() override;
};

class GreatWheel_Hint : public PictureGallery_Hint {
public:
    using PictureGallery_Hint::PictureGallery_Hint;
    // Row-to-row moves are judged by the cautious rule instead of the default.
    bool shallMovePile(Stack& from_stack, Stack& to_stack, const CardList& pile, const CardList& rpile) override {
        return cautiousShallMovePile(from_stack, to_stack, pile, rpile);
    }
};

// waste adds a waste stack above the talon; numstacks is the number of rows below the gallery.
struct PictureGalleryKnobs {
    bool waste = false;
    int numstacks = 8;
    // Tableaux fanned by the card set's full offset.
    bool normal_offset = false;
    // The rank step of a pair the table highlights.
    int step = 3;
};

class PictureGallery : public Game {
public:
    // Three gallery rows from the top, with base ranks 3, 2 and 1, all building by threes; the
    // base-1 tableau holds 1, 4, 7 and 10. Rows take one card each, and the talon deals in rows.
    explicit PictureGallery(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<PictureGallery_Hint>();
        Foundation_Class = stackKind<PictureGallery_Foundation>();
        TableauStack_Classes = {
            stackKind<PictureGallery_TableauStack>({.base_rank = 3, .dir = 3, .max_cards = 4}),
            stackKind<PictureGallery_TableauStack>({.base_rank = 2, .dir = 3, .max_cards = 4}),
            stackKind<PictureGallery_TableauStack>({.base_rank = 1, .dir = 3, .max_cards = 4}),
        };
        RowStack_Class = stackKind<PictureGallery_RowStack>({.max_accept = 1});
        Talon_Class = stackKind<DealRowTalonStack>();
    }
    // The gallery, tableau row by tableau row.
    StackList tableaux;

    // n tableaux go in each gallery row. TY, their fan offset, is the set's full offset with
    // normal_offset; otherwise it is a third of the offset, kept within 3 and n + 1. A gallery row
    // of height th fits (n + 4) / R cards: with two decks and three rows that is 4 cards, and an
    // offset of 20 gives TY = 6 and th = YS + 18.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS, CW = l.CW, CH = l.CH;
        const int n = 4 * gameinfo.decks;
        const int R = static_cast<int>(TableauStack_Classes.size());
        const int TY = knobs.normal_offset ? l.YOFFSET : std::min(n + 1, std::max(3, l.YOFFSET / 3));
        const int th = YS + ((n + 4) / R - 1) * TY;
        // Variants with neither foundation nor rows, such as Devil's Grip, get no area below the
        // gallery and place the talon higher up.
        const bool table_below = Foundation_Class || RowStack_Class;
        const int h = table_below ? (n + 1) * l.YOFFSET + 2 * CH / 3 : 0;
        setSize((n + 2) * XS + XM, YM + 3 * th + YM + h);
        // The foundation stands right of the gallery, half a card width past its last tableau, and
        // gets a wide drop region.
        if (Foundation_Class) {
            Stack& f = Foundation_Class(XM + n * XS + XS / 2, YM + CH / 2, *this);
            s.foundations.push_back(&f);
            setRegion(s.foundations, Rect{XM + n * XS - CW / 2, -999, 999999, YM + R * th - CH});
        }
        for (int r = 0; r < R; ++r)
            for (int j = 0; j < n; ++j) {
                Stack& t = TableauStack_Classes[static_cast<std::size_t>(r)](XM + j * XS, YM + r * th, *this);
                t.CARD_YOFFSET = TY;
                tableaux.push_back(&t);
            }
        if (RowStack_Class)
            for (int i = 0; i < knobs.numstacks; ++i)
                s.rows.push_back(&RowStack_Class(XM + i * XS, YM + R * th + YM, *this));
        const int tx = XM + knobs.numstacks * XS + XS / 2;
        const int ty = table_below ? height - YS : YM + YS + CH / 2;
        s.talon = &talonAt(*this, Talon_Class, tx, ty);
        l.createText(*s.talon, "se");
        if (knobs.waste) {
            s.waste = &addStack<WasteStack>(tx, ty - YS);
            l.createText(*s.waste, "se");
        }
        // Stack groups are built by hand. Foundations, tableaux, rows and waste are open;
        // tableaux, rows and waste may be played from, and the foundation never is. There are no
        // reserves.
        sg.openstacks = s.foundations;
        sg.openstacks.insert(sg.openstacks.end(), tableaux.begin(), tableaux.end());
        sg.openstacks.insert(sg.openstacks.end(), s.rows.begin(), s.rows.end());
        sg.talonstacks = {s.talon};
        sg.dropstacks = tableaux;
        sg.dropstacks.insert(sg.dropstacks.end(), s.rows.begin(), s.rows.end());
        if (s.waste) {
            sg.openstacks.push_back(s.waste);
            sg.talonstacks.push_back(s.waste);
            sg.dropstacks.push_back(s.waste);
        }
        sg.reservestacks.clear();
    }
    // Deals one card to every tableau without animation, then a row of cards. A tableau may
    // therefore start with a card not of its base rank, which blocks it until that card is played
    // out.
    void startGame() override {
        s.talon->dealRow({.rows = tableaux, .frames = 0});
        _startAndDealRow();
    }
    // An empty row is refilled from the talon at once, as long as the talon lasts.
    void fillStack(Stack& stack) override {
        if (!stack.cards.empty() || !contains(s.rows, &stack) || s.talon->cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        s.talon->dealRow({.rows = StackList{&stack}});
    }
    // Every Ace must be on the foundation and every tableau full at four cards. With two decks
    // that is 8 Aces plus 24 × 4 = 96 cards, all 104.
    bool isGameWon() const override {
        if (s.foundations.empty() ||
            static_cast<int>(s.foundations.front()->cards.size()) != 4 * gameinfo.decks)
            return false;
        return std::all_of(tableaux.begin(), tableaux.end(), [](const Stack* t) { return t->cards.size() == 4; });
    }
    // Matches the same suit with ranks knobs.step apart, such as 3 and 6 with step 3. Aces, which
    // build nowhere, never match.
    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&,
                             const AbstractCard& c2) const override {
        if (c1.rank == ACE || c2.rank == ACE) return false;
        return c1.suit == c2.suit && std::abs(c1.rank - c2.rank) == knobs.step;
    }
    // No piles are highlighted.
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }

protected:
    PictureGalleryKnobs knobs;
    // One factory per gallery row, top to bottom; createGame builds n tableaux from each.
    std::vector<StackFactory> TableauStack_Classes;
};

void PictureGallery_Hint::computeHints() {
    const auto& g = dynamic_cast<const PictureGallery&>(game);
    const auto isTableau = [&](const Stack* st) { return contains(g.tableaux, st); };
    // Favours moves out of tableaux of lower base rank: 4 − base_rank gives 1, 2 or 3, and 0 for
    // other stacks.
    const auto bonus = [&](const Stack& st) { return isTableau(&st) ? 4 - st.cap.base_rank : 0; };
    // A tableau card whose tableau would take it straight back gains nothing by moving.
    const auto inPlace = [&](Stack& t) {
        // Clones the tableau without its top card and asks whether the clone would take that card.
        // A yes means the card already lies by the build rules.
        if (!isTableau(&t) || t.cards.empty()) return false;
        const CardList rest(t.cards.begin(), t.cards.end() - 1);
        return ClonedStack(t, rest).acceptsCards(nullptr, {t.cards.back()});
    };
    // 1. Aces home.
    for (Stack* r : g.sg.dropstacks) {
        if (r->cards.empty()) continue;
        // Each playable stack offers its top card to the foundation, which takes only Aces.
        const auto [to, n] = r->canDropCards(g.s.foundations);
        if (to) addHint(90000 + bonus(*r) + 100 * (K - r->cards.back()->rank), n, *r, to);
    }
    // Each tier returns as soon as it has produced a hint, so a lower tier is offered only when
    // every higher one found nothing.
    if (!hints.empty()) return;
    // 2. Single cards into the gallery.
    for (Stack* r : g.sg.dropstacks) {
        const CardList pile = r->getPile();
        // Only a lone movable card is offered, and only to the first tableau that accepts it.
        if (pile.size() != 1 || inPlace(*r)) continue;
        for (Stack* t : g.tableaux) {
            if (t == r || !t->acceptsCards(r, pile)) continue;
            addHint(80000 + bonus(*r) + 100 * (K - pile.front()->rank), 1, *r, t);
            break;
        }
    }
    if (!hints.empty()) return;
    // 3. Gallery cards out of the wrong tableaux onto a row.
    for (Stack* r : g.tableaux) {
        const CardList pile = r->getPile();
        // A misplaced tableau card goes to the first accepting row. In Picture Gallery, a row
        // accepts only when it is empty and the talon is spent.
        if (pile.size() != 1 || inPlace(*r)) continue;
        for (Stack* t : g.s.rows) {
            if (!t->acceptsCards(r, pile)) continue;
            addHint(70000 + 100 * (K - pile.front()->rank), 1, *r, t);
            break;
        }
    }
    if (!hints.empty()) return;
    // 4. Between rows, never emptying one.
    for (Stack* r : g.s.rows) {
        const CardList pile = r->getPile();
        // The source must keep at least one card, so no row is emptied. rpile, the cards left
        // beneath, goes to shallMovePile.
        if (pile.size() != 1 || r->cards.size() <= 1) continue;
        const CardList rpile(r->cards.begin(), r->cards.end() - 1);
        for (Stack* t : g.s.rows) {
            if (t == r || !shallMovePile(*r, *t, pile, rpile)) continue;
            addHint(60000 + 100 * (K - pile.front()->rank), 1, *r, t);
            break;
        }
    }
}

// Three decks: twelve tableaux to a gallery row.
struct BigPictureGallery : PictureGallery {
    // Three decks give twelve tableaux per gallery row, matched here by twelve rows.
    explicit BigPictureGallery(const GameInfo& gi) : PictureGallery(gi) { knobs.numstacks = 12; }
};

// Four decks give sixteen tableaux per gallery row, matched by sixteen rows.
struct HugePictureGallery : PictureGallery {
    explicit HugePictureGallery(const GameInfo& gi) : PictureGallery(gi) { knobs.numstacks = 16; }
};

// Kings stripped; two gallery rows built by twos; the rows fed from a waste.
class GreatWheel : public PictureGallery {
public:
    // Two gallery rows built by twos: 2, 4, 6, 8, 10 and 1, 3, 5, 7, 9, 11, which with Kings
    // stripped covers every non-Ace rank. The rows are fed through a waste.
    explicit GreatWheel(const GameInfo& gi) : PictureGallery(gi) {
        Hint_Class = hintKind<GreatWheel_Hint>();
        Foundation_Class = stackKind<GreatWheel_Foundation>();
        TableauStack_Classes = {
            stackKind<PictureGallery_TableauStack>({.base_rank = 2, .dir = 2, .max_cards = 5}),
            stackKind<PictureGallery_TableauStack>({.base_rank = 1, .dir = 2, .max_cards = 6}),
        };
        RowStack_Class = stackKind<GreatWheel_RowStack>({.max_accept = 1});
        Talon_Class = stackKind<WasteTalonStack>({.max_rounds = 1});
        knobs.waste = true;
        knobs.step = 2;
    }
    // The gallery starts empty. 1 + decks rows of cards are dealt without animation, then one more
    // row and the first waste card, so each row holds 2 + decks cards, which is 4 with two decks.
    void startGame() override {
        for (int i = 0; i < 1 + gameinfo.decks; ++i) s.talon->dealRow({.frames = 0});
        _startAndDealRowAndCards();
    }
    // An empty waste is turned up from the talon. An empty row draws up to 2 + decks cards from
    // the waste, turning a new waste card whenever it runs dry, and stops early once both are
    // spent.
    void fillStack(Stack& stack) override {
        if (!stack.cards.empty()) return;
        if (&stack == s.waste) {
            if (!s.talon->cards.empty()) {
                const StateScope fill(*this, S_FILL);
                s.talon->dealCards();
            }
            return;
        }
        if (!contains(s.rows, &stack)) return;
        const StateScope fill(*this, S_FILL);
        for (int i = 0; i < 2 + gameinfo.decks; ++i) {
            if (s.waste->cards.empty() && !s.talon->cards.empty()) s.talon->dealCards();
            if (s.waste->cards.empty()) break;
            s.waste->moveMove(1, stack);
        }
    }
    // Only Aces, talon, waste and rows are checked; once all of these are spent, every other card
    // must lie in the gallery.
    bool isGameWon() const override {
        if (static_cast<int>(s.foundations.front()->cards.size()) != 4 * gameinfo.decks) return false;
        if (!s.talon->cards.empty() || !s.waste->cards.empty()) return false;
        return std::all_of(s.rows.begin(), s.rows.end(), [](const Stack* r) { return r->cards.empty(); });
    }
};

// Four decks: sixteen tableaux per gallery row and twelve rows.
struct GreaterWheel : GreatWheel {
    explicit GreaterWheel(const GameInfo& gi) : GreatWheel(gi) { knobs.numstacks = 12; }
};

// Same deal as Great Wheel, but the rows build down in suit even while the talon holds cards.
struct Carousel : GreatWheel {
    explicit Carousel(const GameInfo& gi) : GreatWheel(gi) {
        RowStack_Class = stackKind<Carousel_RowStack>({.max_accept = 1});
    }
};

// Sixteen foundations by twos, odd ranks above even ones; nine rows down by twos.
class MountOlympus : public Game {
public:
    // Rows build down in suit by twos.
    explicit MountOlympus(const GameInfo& gi) : Game(gi) {
        RowStack_Class = stackKind<MountOlympus_RowStack>({.dir = -2});
    }
    // Each suit gets two foundations on each line. The top line runs from the Ace by twos to rank
    // 12 (7 cards); the second runs from rank 1 to 11 (6 cards). 8 × 7 + 8 × 6 = 104 cards; nine
    // rows sit below.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 9 * XS, YM + 3 * YS + 12 * l.YOFFSET);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<MountOlympus_Foundation>(
                XM + XS + i * XS, YM, {.suit = i / 2, .base_rank = ACE, .dir = 2, .max_move = 0, .max_cards = 7}));
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<MountOlympus_Foundation>(
                XM + XS + i * XS, YM + YS, {.suit = i / 2, .base_rank = 1, .dir = 2, .max_move = 0, .max_cards = 6}));
        for (int i = 0; i < 9; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM + 2 * YS, *this));
        s.talon = &addStack<DealRowTalonStack>(XM, YM);
        l.createText(*s.talon, "s");
        l.defaultStackGroups();
    }
    // The eight Aces, then the eight Twos, in foundation order.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{c.rank == ACE || c.rank == 1, ShuffleKey{c.rank, c.suit}};
        });
    }
    // The sixteen base cards that _shuffleHook put on top go to the foundations, then one card
    // goes to each of the nine rows.
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = s.foundations});
        s.talon->dealRow();
    }
    // Empty rows refill from the talon while it lasts.
    void fillStack(Stack& stack) override {
        if (!stack.cards.empty() || !contains(s.rows, &stack) || s.talon->cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        s.talon->dealRow({.rows = StackList{&stack}});
    }
    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&,
                             const AbstractCard& c2) const override {
        // Matches the same suit, two ranks apart in either direction.
        return c1.suit == c2.suit && std::abs(c1.rank - c2.rank) == 2;
    }
};

struct Zeus : MountOlympus {
    explicit Zeus(const GameInfo& gi) : MountOlympus(gi) { RowStack_Class = stackKind<Zeus_RowStack>({.dir = -2}); }
    // Deals the foundations first without animation, then four rows: 36 cards, leaving 52 in the
    // talon.
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        for (int i = 0; i < 4; ++i) s.talon->dealRow();
    }
};

// ---------------------------------------------------------------- Royal Parade

// Swaps the whole contents of two stacks through the game's hidden stack, as
// three recorded moves of one player action.
void swapStacks(Stack& from, Stack& to) {
    // The first internal stack must exist, since it holds the cards in transit. From's cards go
    // there without animation, to's cards move into from with animation, and the held cards then
    // go into to without animation, all under S_FILL.
    Game& g = *from.game;
    Stack& hold = *g.s.internals.front();
    const StateScope fill(g, S_FILL);
    g.moveMove(static_cast<int>(from.cards.size()), from, hold, 0);
    g.moveMove(static_cast<int>(to.cards.size()), to, from);
    g.moveMove(static_cast<int>(hold.cards.size()), hold, to, 0);
}

// Two lone cards that each belong to the other's tableau change places.
struct RoyalParade_TableauStack : PictureGallery_TableauStack {
    using PictureGallery_TableauStack::PictureGallery_TableauStack;
    // Both tableaux hold exactly one card, and each card's rank is the other's base rank. For
    // example, a lone rank-2 card under base 1 and a lone rank-1 card under base 2 trade places.
    virtual bool swaps(const Stack* other) const {
        const auto* g = dynamic_cast<const PictureGallery*>(game);
        if (!g || !other || other == this || !contains(g->tableaux, other)) return false;
        if (cards.size() != 1 || other->cards.size() != 1) return false;
        return other->cards.front()->rank == cap.base_rank && cards.front()->rank == other->cap.base_rank;
    }
    // A swap partner is accepted whatever the build rules say.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return swaps(from_stack) || PictureGallery_TableauStack::acceptsCards(from_stack, cs);
    }
    // Because swaps is virtual, a subclass's swap rule also decides this move.
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override {
        if (swaps(&to_stack)) swapStacks(*this, to_stack);
        else PictureGallery_TableauStack::moveMove(ncards, to_stack, frames, shadow);
    }
};

// Deals only while every tableau holds a card.
struct VirginiaReel_Talon : DealRowTalonStack {
    using DealRowTalonStack::DealRowTalonStack;
    // Refuses while any tableau is empty; otherwise the base talon decides.
    bool canDealCards() const override {
        const auto* g = dynamic_cast<const PictureGallery*>(game);
        if (g && std::any_of(g->tableaux.begin(), g->tableaux.end(), [](const Stack* t) { return t->cards.empty(); }))
            return false;
        return DealRowTalonStack::canDealCards();
    }
};

// An empty row takes one card from anywhere, whatever the talon holds.
struct BlueJacket_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // Only an empty row takes one card from any other stack, with no talon condition.
        return from_stack != this && cards.empty() && cs.size() == 1;
    }
};

// Whole tableaux swap when either holds the other's base card at its bottom;
// a tableau builds on whatever lies at its bottom, up to four cards at once.
struct DevilsGrip_TableauStack : RoyalParade_TableauStack {
    // Up to four cards may be moved onto a tableau at once.
    DevilsGrip_TableauStack(double x, double y, Game& game, const StackArgs& args = {})
        : RoyalParade_TableauStack(x, y, game, args.filled({.max_accept = 4})) {}
    // Both tableaux must be non-empty, of different base ranks, with bottom cards of different
    // ranks, and one bottom card must be the other's base rank. For example, a base-1 tableau with
    // a rank-3 bottom and a base-3 tableau with a rank-1 bottom swap, whole piles included.
    bool swaps(const Stack* other) const override {
        const auto* g = dynamic_cast<const PictureGallery*>(game);
        if (!g || !other || other == this || !contains(g->tableaux, other)) return false;
        if (cards.empty() || other->cards.empty() || cap.base_rank == other->cap.base_rank) return false;
        const AbstractCard* mine = cards.front();
        const AbstractCard* theirs = other->cards.front();
        if (mine->rank == theirs->rank) return false;
        return theirs->rank == cap.base_rank || mine->rank == other->cap.base_rank;
    }
    // Goes straight to the row-stack rules, skipping the gallery check on the bottom card's rank.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return swaps(from_stack) || SS_RowStack::acceptsCards(from_stack, cs);
    }
};

// Rows 2, 3 and 4 from the top; misplaced lone cards swap.
class RoyalParade : public PictureGallery {
public:
    // Gallery rows from the top have base ranks 1, 2 and 3. The rows take nothing from the player.
    explicit RoyalParade(const GameInfo& gi) : PictureGallery(gi) {
        TableauStack_Classes = {
            stackKind<RoyalParade_TableauStack>({.base_rank = 1, .dir = 3, .max_cards = 4}),
            stackKind<RoyalParade_TableauStack>({.base_rank = 2, .dir = 3, .max_cards = 4}),
            stackKind<RoyalParade_TableauStack>({.base_rank = 3, .dir = 3, .max_cards = 4}),
        };
        RowStack_Class = stackKind<BasicRowStack>({.max_accept = 0});
    }
    // Adds the hidden stack that swapStacks borrows.
    void createGame() override {
        PictureGallery::createGame();
        s.internals.push_back(&addStack<InvisibleStack>(0, 0));
    }
    // One card to each tableau without animation, then one row of cards.
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = tableaux, .frames = 0});
        s.talon->dealRow();
    }
};

struct BigParade : RoyalParade {
    explicit BigParade(const GameInfo& gi) : RoyalParade(gi) { knobs.numstacks = 12; }
};

// Each tableau row starts with its base card; no refill of the rows.
class VirginiaReel : public RoyalParade {
public:
    explicit VirginiaReel(const GameInfo& gi) : RoyalParade(gi) { Talon_Class = stackKind<VirginiaReel_Talon>(); }
    // The first 2, 3 and 4 from the bottom of the talon go on top, the 2 last.
    CardList _shuffleHook(CardList cards) override {
        std::vector<AbstractCard*> found(3, nullptr);
        for (AbstractCard* c : cards) {
            if (c->rank >= 1 && c->rank <= 3 && !found[static_cast<std::size_t>(c->rank - 1)])
                found[static_cast<std::size_t>(c->rank - 1)] = c;
            if (std::all_of(found.begin(), found.end(), [](const AbstractCard* f) { return f != nullptr; })) break;
        }
        for (AbstractCard* f : found)
            if (f) cards.erase(std::find(cards.begin(), cards.end(), f));
        for (auto it = found.rbegin(); it != found.rend(); ++it)
            if (*it) cards.push_back(*it);
        return cards;
    }
    void startGame() override {
        const std::size_t n = 4 * static_cast<std::size_t>(gameinfo.decks);
        // Those three go to the first tableau of each gallery row, whose bases are 1, 2 and 3 in
        // that order. The other n − 1 tableaux of each row follow, then a row of cards; n is 8
        // with two decks.
        s.talon->dealRow({.rows = StackList{tableaux[0], tableaux[n], tableaux[2 * n]}, .frames = 0});
        startDealSample();
        for (std::size_t r = 0; r < 3; ++r)
            s.talon->dealRow({.rows = slice(tableaux, r * n + 1, (r + 1) * n), .frames = 0});
        s.talon->dealRow();
    }
    // Emptied rows are left empty.
    void fillStack(Stack&) override {}
};

struct ThreeUp : VirginiaReel {
    // Three decks with twelve rows.
    explicit ThreeUp(const GameInfo& gi) : VirginiaReel(gi) { knobs.numstacks = 12; }
};

struct BlueJacket : VirginiaReel {
    explicit BlueJacket(const GameInfo& gi) : VirginiaReel(gi) {
        // Rows take a single card into a gap.
        RowStack_Class = stackKind<BlueJacket_RowStack>({.max_accept = 1});
    }
};

// No Aces, no foundation, no rows: the gallery is played from a waste.
class DevilsGrip : public RoyalParade {
public:
    // Aces are stripped, leaving ranks 1 to 12, and there is no foundation and there are no rows.
    // The talon deals three at a time to a waste with no limit on rounds. Because the whole knobs
    // are assigned, step stays 3.
    explicit DevilsGrip(const GameInfo& gi) : RoyalParade(gi) {
        Foundation_Class = StackFactory();
        RowStack_Class = StackFactory();
        TableauStack_Classes = {
            stackKind<DevilsGrip_TableauStack>({.base_rank = 1, .dir = 3, .max_cards = 4}),
            stackKind<DevilsGrip_TableauStack>({.base_rank = 2, .dir = 3, .max_cards = 4}),
            stackKind<DevilsGrip_TableauStack>({.base_rank = 3, .dir = 3, .max_cards = 4}),
        };
        Talon_Class = stackKind<WasteTalonStack>({.max_rounds = UNLIMITED_REDEALS, .num_deal = 3});
        knobs = {.waste = true, .numstacks = 8, .normal_offset = true};
    }
    // The 24 tableaux of two decks get one card each, then the first three cards go to the waste.
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = tableaux, .frames = 0});
        s.talon->dealCards();
    }
    // An emptied tableau takes the talon's top card as it lies, else the waste's.
    void fillStack(Stack& stack) override {
        if (!stack.cards.empty() || !contains(tableaux, &stack)) return;
        Stack* from = !s.talon->cards.empty() ? static_cast<Stack*>(s.talon) : s.waste;
        if (!from || from->cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        moveMove(1, *from, stack);
    }
    // Every tableau must hold four cards resting on its own base rank.
    bool isGameWon() const override {
        return std::all_of(tableaux.begin(), tableaux.end(), [](const Stack* t) {
            return t->cards.size() == 4 && t->cards.front()->rank == t->cap.base_rank;
        });
    }
};

}  // namespace

void registerPictureGalleryGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // talon = 52 × decks − 4n, with 3n cards to the gallery and n to the rows; two decks leave 104
    // − 32 = 72.
    const auto galleryDeal = [](int decks) {
        const int n = 4 * decks;  // tableaux per gallery row, and rows
        return DealtCounts{.talon = 52 * decks - 4 * n, .foundations = same(1, 0), .rows = same(n, 1)};
    };
    // Each deck holds 48 cards with Kings stripped, less 2 + decks cards per row and one on the
    // waste. Two decks and eight rows leave 96 − 32 − 1 = 63.
    const auto wheelDeal = [](int decks, int rows) {
        return DealtCounts{.talon = 48 * decks - rows * (2 + decks) - 1, .waste = 1, .foundations = same(1, 0),
                           .rows = same(rows, 2 + decks)};
    };
    // The rank list for the stripped games, with Kings left out.
    const std::vector<int> ACE_TO_QUEEN = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    registerTable(gm, {
        game<PictureGallery>({.id = 7, .name = n_("Picture Gallery"), .game_type = GT_PICTURE_GALLERY, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED, .altnames = {n_("Die Bildgallerie"), n_("Mod-3")},
            .dealt = galleryDeal(2)}),
        game<GreatWheel>({.id = 397, .name = n_("Great Wheel"), .game_type = GT_PICTURE_GALLERY | GT_STRIPPED,
            .decks = 2, .redeals = NO_REDEAL, .skill_level = SL_BALANCED, .ranks = ACE_TO_QUEEN,
            .dealt = wheelDeal(2, 8)}),
        game<MountOlympus>({.id = 398, .name = n_("Mount Olympus"), .game_type = GT_PICTURE_GALLERY, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED,
            .dealt = {.talon = 104 - 16 - 9, .foundations = same(16, 1), .rows = same(9, 1)}}),
        game<Zeus>({.id = 399, .name = n_("Zeus"), .game_type = GT_PICTURE_GALLERY, .decks = 2, .redeals = NO_REDEAL,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 104 - 16 - 36, .foundations = same(16, 1), .rows = same(9, 4)}}),
        game<GreaterWheel>({.id = 782, .name = n_("Greater Wheel"), .game_type = GT_PICTURE_GALLERY | GT_STRIPPED,
            .decks = 4, .redeals = NO_REDEAL, .skill_level = SL_BALANCED, .ranks = ACE_TO_QUEEN,
            .dealt = wheelDeal(4, 12)}),
        game<BigPictureGallery>({.id = 927, .name = n_("Big Picture Gallery"), .game_type = GT_PICTURE_GALLERY,
            .decks = 3, .redeals = NO_REDEAL, .skill_level = SL_BALANCED, .dealt = galleryDeal(3)}),
        game<HugePictureGallery>({.id = 928, .name = n_("Huge Picture Gallery"), .game_type = GT_PICTURE_GALLERY,
            .decks = 4, .redeals = NO_REDEAL, .skill_level = SL_BALANCED, .dealt = galleryDeal(4)}),
        game<Carousel>({.id = 962, .name = n_("Carousel"), .game_type = GT_PICTURE_GALLERY | GT_STRIPPED,
            .decks = 2, .redeals = NO_REDEAL, .skill_level = SL_BALANCED, .ranks = ACE_TO_QUEEN,
            .dealt = wheelDeal(2, 8)}),
        // The Royal Parade games.
        game<RoyalParade>({.id = 546, .name = n_("Royal Parade"), .game_type = GT_PICTURE_GALLERY, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .altnames = {n_("Hussars"), n_("Financier"), n_("Cavalcade")}, .dealt = galleryDeal(2)}),
        game<VirginiaReel>({.id = 547, .name = n_("Virginia Reel"), .game_type = GT_PICTURE_GALLERY, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = galleryDeal(2)}),
        game<BigParade>({.id = 803, .name = n_("Big Parade"), .game_type = GT_PICTURE_GALLERY, .decks = 3,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = galleryDeal(3)}),
        game<ThreeUp>({.id = 804, .name = n_("Three Up"), .game_type = GT_PICTURE_GALLERY, .decks = 3,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = galleryDeal(3)}),
        game<DevilsGrip>({.id = 932, .name = n_("Devil's Grip"), .game_type = GT_PICTURE_GALLERY | GT_STRIPPED,
            .decks = 2, .redeals = UNLIMITED_REDEALS, .skill_level = SL_MOSTLY_LUCK,
            .ranks = std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
            .dealt = {.talon = 96 - 24 - 3, .waste = 3,
                      .undeclared = "no foundation and no rows: every card is played into the gallery"}}),
        game<BlueJacket>({.id = 944, .name = n_("Blue Jacket"), .game_type = GT_PICTURE_GALLERY, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = galleryDeal(2)}),
    });
}

}  // namespace tavro
