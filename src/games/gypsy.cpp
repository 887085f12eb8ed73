// The Gypsy family: two decks, rows down in alternate colours, eight
// foundations up by suit and a talon that deals a card to every row; the
// Miss Milligan games with their reserves, and the Milligan Harp games dealt
// as a staircase, some of them on Yukon or Spider rows; and the games whose
// talons, reserves or foundations have rules of their own, the Locked Cards
// games with their locked reserves, Thirty and Ace of Hearts.
#include "games/gypsy.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/gamedb.h"
#include "engine/hint/hint.h"
#include "engine/host/host.h"
#include "engine/host/images.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "games/family.h"
#include "games/spider.h"

namespace tavro {

// Subclasses reassign these class slots and knobs in their own constructors, and createTable and
// startGame read them later, so a variant changes its stacks here rather than in createGame.
Gypsy::Gypsy(const GameInfo& gi) : Game(gi) {
    Talon_Class = stackKind<DealRowTalonStack>();
    Foundation_Class = stackKind<SS_FoundationStack>();
    RowStack_Class = stackKind<AC_RowStack>();
    Hint_Class = hintKind<KlondikeType_Hint>();
    HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
}

// Builds the table through whatever Layout_Method is set, handing it the class slots. A null
// Waste_Class falls back to a plain WasteStack, and the layout knobs are completed by filled with
// eight rows, no waste and count texts. The Layout is returned to the caller.
std::unique_ptr<Layout> Gypsy::createTable() {
    auto l = std::make_unique<Layout>(*this);
    l->createGame(Layout_Method,
                  LayoutClasses{.talon_class = Talon_Class,
                                .waste_class = Waste_Class ? Waste_Class : stackKind<WasteStack>(),
                                .foundation_class = {Foundation_Class},
                                .row_class = RowStack_Class,
                                .reserve_class = ReserveStack_Class},
                  knobs.layout.filled({.rows = 8, .waste = 0, .texts = true}));
    return l;
}

// Deals two cards to every row before the start, face up only when knobs.flip is set, then the
// open row. With eight rows that is 3 × 8 = 24 cards, leaving 80 of the 104 in the talon, as
// registered for Gypsy.
void Gypsy::startGame() {
    _dealNumRows(2, knobs.flip ? 1 : 0);
    _startAndDealRow();
}

namespace {

// Cards come back off the foundations only after the last deal.
struct Giant_Foundation : SS_FoundationStack {
    using SS_FoundationStack::SS_FoundationStack;
    // Adds one condition to the suit foundation's own check: while the talon still holds cards,
    // nothing may be taken off.
    bool canMoveCards(const CardList& cs) const override {
        return SS_FoundationStack::canMoveCards(cs) && game->s.talon->cards.empty();
    }
};

// 79 cards: eight rows over all nine, then the last seven to the middle rows.
struct Irmgard_Talon : TalonStack {
    using TalonStack::TalonStack;
    // Returns 0 once empty. With 79 cards, eight full deals of nine rows use 72 and leave 7. The
    // ninth deal then sees 7, not more than 7, and goes to the half-open slice 1 to 8, that is
    // rows 1 through 7, the middle of the nine.
    int dealCards(bool sound = false) override {
        if (cards.empty()) return 0;
        if (cards.size() > 7) return dealRow({.sound = sound});
        return dealRow({.rows = slice(game->s.rows, 1, 8), .sound = sound});
    }
};

// An empty row takes one card, never a run.
struct DieRussische_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    // Runs the alternate-colour check first, then refuses any group of more than one card when
    // this row is empty.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return AC_RowStack::acceptsCards(from_stack, cs) && (!cards.empty() || cs.size() == 1);
    }
};

// The Ace starts a row and never goes onto a card.
struct SwissPatience_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    // Rejects an Ace leading the moved cards whenever this row already holds a card, before the
    // base rules run. An Ace is still accepted onto an empty row when the base rules allow it. The
    // code reads cs.front(), so cs must not be empty.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (cs.front()->rank == ACE && !cards.empty()) return false;
        return AC_RowStack::acceptsCards(from_stack, cs);
    }
};

// Deals while it holds face-down cards; once they are gone, single cards
// may be parked on it, one on another, and taken back from the top.
class RightTriangle_Talon : public DealRowTalonStack {
public:
    // Caps moves and accepts at one card each, and raises max_cards so parked cards can pile up
    // one on another.
    RightTriangle_Talon(double x, double y, Game& game, const StackArgs& args = {})
        : DealRowTalonStack(x, y, game, args.filled({.max_move = 1, .max_accept = 1, .max_cards = 999999})) {}

    // Accepts through the basic stack checks alone, so the one-card cap is the only limit. No
    // rank, suit or colour rule applies.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return basicAcceptsCards(from_stack, cs);
    }
    bool canMoveCards(const CardList& cs) const override { return basicCanMoveCards(cs); }
    bool canFlipCard() const override { return false; }
    // Dealing depends only on the top card being face down. Once the dealt cards are gone and
    // parked face-up cards sit on top, no further deal is offered.
    bool canDealCards() const override { return !cards.empty() && !cards.back()->face_up; }
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override {
        return openstack_rules::canDropCards(*this, stacks);
    }
    // A face-down top card means there are deals left, and the click goes through game->dealCards
    // with sound. Otherwise the click is handled as on an open stack, so parked cards can be
    // played.
    int clickHandler(const Event* event) override {
        if (!cards.empty() && !cards.back()->face_up) return game->dealCards(true);
        return openstack_rules::clickHandler(*this, event);
    }
    int rightclickHandler(const Event* event) override { return clickHandler(event); }
    // Double clicks are treated the same way: a deal while face-down cards remain, the open-stack
    // behaviour after that.
    int doubleclickHandler(const Event* event) override {
        if (!cards.empty() && !cards.back()->face_up) return clickHandler(event);
        return openstack_rules::doubleclickHandler(*this, event);
    }
    void releaseHandler(const Event* event, const GameDrag& drag, bool sound = true) override {
        openstack_rules::releaseHandler(*this, event, drag, sound);
    }
    // Shows the reserve bottom image, since the emptied talon acts as a parking reserve.
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
    // Calls the plain Stack versions of view preparation and resizing rather than the talon's own.
    void prepareView() override { Stack::prepareView(); }
    void resize(double xf, double yf, double widthpad = 0, double heightpad = 0) override {
        Stack::resize(xf, yf, widthpad, heightpad);
    }
};

// Giant deals no covered cards: one open card to each of the eight rows, so 96 cards stay in the
// talon.
struct Giant : Gypsy {
    explicit Giant(const GameInfo& gi) : Gypsy(gi) { Foundation_Class = stackKind<Giant_Foundation>(); }
    void startGame() override { _startAndDealRow(); }
};

// A pyramid of covered cards over nine rows on the harp table; only a King
// fills an empty row.
struct Irmgard : Gypsy {
    // The harp layout with nine rows and room for 19 cards per pile. Empty rows take only a King.
    explicit Irmgard(const GameInfo& gi) : Gypsy(gi) {
        GAME_VERSION = 2;
        Layout_Method = &Layout::harpLayout;
        Talon_Class = stackKind<Irmgard_Talon>();
        RowStack_Class = stackKind<KingAC_RowStack>();
        knobs = {.layout = {.rows = 9, .playcards = 19}};
    }
    void startGame() override {
        // The slices run from i up to, but not including, 9 - i: rows 1–7, then 2–6, 3–5 and row 4
        // alone. That gives 0,1,2,3,4,3,2,1,0 face-down cards, 16 in all. The open row adds 9
        // more, leaving 104 − 25 = 79 for the talon.
        for (std::size_t i = 1; i <= 4; ++i) s.talon->dealRow({.rows = slice(s.rows, i, 9 - i), .flip = 0, .frames = 0});
        _startAndDealRow();
    }
};

// Aces go home while they are dealt, and stay there.
struct DieKoenigsbergerin : Gypsy {
    // max_move 0 on the foundations keeps cards from being moved back off them. The talon's
    // behaviour lives in DieKoenigsbergerin_Talon.
    explicit DieKoenigsbergerin(const GameInfo& gi) : Gypsy(gi) {
        Talon_Class = stackKind<DieKoenigsbergerin_Talon>();
        Foundation_Class = stackKind<SS_FoundationStack>({.max_move = 0});
    }
    // No cards are dealt before startDealSample. All three rows of eight, 24 cards, are dealt
    // after it, and the rest stay in the talon.
    void startGame() override {
        startDealSample();
        for (int i = 0; i < 3; ++i) s.talon->dealRow();
    }
};

// The stripped deck, all dealt open over seven rows; one Ace starts a foundation.
struct DieRussische : Gypsy {
    // The stripped deck keeps eight ranks per suit, so two decks give 8 × 4 × 2 = 64 cards. Seven
    // rows of nine take 63, and the last card goes to a foundation.
    explicit DieRussische(const GameInfo& gi) : Gypsy(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        Foundation_Class = stackKind<DieRussische_Foundation>({.max_cards = 8, .min_cards = 1});
        RowStack_Class = stackKind<DieRussische_RowStack>();
        knobs = {.layout = {.rows = 7, .texts = false}};
    }
    // The first Ace goes to the bottom of the talon, to be dealt last.
    CardList _shuffleHook(CardList cards) override {
        // std::rotate moves the first Ace to index 0, the bottom of the talon, shifting the cards
        // before it up by one. If no Ace is found, the list is returned unchanged.
        const auto ace = std::find_if(cards.begin(), cards.end(), [](const AbstractCard* c) { return c->rank == ACE; });
        if (ace != cards.end()) std::rotate(cards.begin(), ace, ace + 1);
        return cards;
    }
    void startGame() override {
        // Six rows dealt before the start and three after it give nine cards in each of the seven
        // rows. That is 63 cards, so the rotated Ace is the only card left.
        _dealNumRows(6);
        startDealSample();
        for (int i = 0; i < 3; ++i) s.talon->dealRow();
        // The remaining card's suit picks foundation 2 * suit, the first of the two foundations
        // beside it. A suit value of 3, for example, sends the card to foundation 6.
        const int suit = s.talon->cards.back()->suit;
        s.talon->dealRow({.rows = StackList{s.foundations[static_cast<std::size_t>(2 * suit)]}});
    }
};

// A row emptied while the talon lasts takes the talon's top card at once.
struct Blockade : Gypsy {
    // Twelve rows built down by suit. One open card each is dealt, so 92 cards stay in the talon.
    explicit Blockade(const GameInfo& gi) : Gypsy(gi) {
        Layout_Method = &Layout::klondikeLayout;
        RowStack_Class = stackKind<SS_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
        knobs = {.layout = {.rows = 12}};
    }
    void startGame() override { _startAndDealRow(); }
    // Acts only on an empty row while the talon has cards, and returns at once for any other
    // stack. The moves run inside a StateScope set to S_FILL. The talon's top card is turned face
    // up first, then moved onto the row.
    void fillStack(Stack& stack) override {
        if (!stack.cards.empty() || s.talon->cards.empty() || !contains(s.rows, &stack)) return;
        const StateScope fill(*this, S_FILL);
        s.talon->flipMove();
        s.talon->moveMove(1, stack);
    }
};

// Thirteen rows with three cards each use 39 cards and leave 65. Only a King fills an empty row.
struct PhantomBlockade : Gypsy {
    explicit PhantomBlockade(const GameInfo& gi) : Gypsy(gi) {
        Layout_Method = &Layout::klondikeLayout;
        RowStack_Class = stackKind<KingAC_RowStack>();
        knobs = {.layout = {.rows = 13, .playcards = 24}};
    }
    void startGame() override {
        _dealNumRows(2);
        _startAndDealRow();
    }
};

// Four face-down cards and one open card on each of ten rows use 50 cards and leave 54. Empty rows
// take only a King.
struct Elba : Gypsy {
    explicit Elba(const GameInfo& gi) : Gypsy(gi) {
        Layout_Method = &Layout::klondikeLayout;
        RowStack_Class = stackKind<KingAC_RowStack>();
        knobs = {.layout = {.rows = 10}};
    }
    void startGame() override {
        _dealNumRows(4, 0);
        _startAndDealRow();
    }
};

// Only the open row is dealt, eight cards with 96 left. playcards 24 leaves room for long rows.
struct Millie : Gypsy {
    explicit Millie(const GameInfo& gi) : Gypsy(gi) {
        Layout_Method = &Layout::klondikeLayout;
        knobs = {.layout = {.rows = 8, .playcards = 24}};
    }
    void startGame() override { _startAndDealRow(); }
};

// A triangle: row k gets k covered cards.
struct Hypotenuse : Gypsy {
    // Empty rows take only a King, and there is vertical room for 24 cards in a row.
    explicit Hypotenuse(const GameInfo& gi) : Gypsy(gi) {
        Layout_Method = &Layout::klondikeLayout;
        RowStack_Class = stackKind<KingAC_RowStack>();
        knobs = {.layout = {.rows = 10, .playcards = 24}};
    }
    void startGame() override {
        // slice(s.rows, i) covers rows i to the end, so row k receives k cards over the deals.
        // With ten rows that is 1 + … + 9 = 45 covered cards. The open row adds 10, leaving 49.
        // The cards are face up only when knobs.flip is set.
        for (std::size_t i = 1; i < s.rows.size(); ++i)
            s.talon->dealRow({.rows = slice(s.rows, i), .flip = knobs.flip ? 1 : 0, .frames = 0});
        _startAndDealRow();
    }
};

struct EternalTriangle : Hypotenuse {
    // Setting flip deals the whole triangle face up, registered as a staircase of 1 to 10 cards.
    explicit EternalTriangle(const GameInfo& gi) : Hypotenuse(gi) { knobs.flip = true; }
};

// The emptied talon serves as a parking place.
struct RightTriangle : Hypotenuse {
    // Swaps in the talon that turns into a parking place once dealing ends.
    explicit RightTriangle(const GameInfo& gi) : Hypotenuse(gi) { Talon_Class = stackKind<RightTriangle_Talon>(); }
    // createTable must run first, since it creates s.talon. The talon is then added to the drop,
    // open and reserve groups, so code that walks those groups also considers the parking talon.
    void createGame() override {
        createTable();
        sg.dropstacks.push_back(s.talon);
        sg.openstacks.push_back(s.talon);
        sg.reservestacks.push_back(s.talon);
    }
};

// Thirteen rows built down by suit. Three cards before the start and the open card make four per
// row: 52 dealt and 52 left.
struct Eclipse : Gypsy {
    explicit Eclipse(const GameInfo& gi) : Gypsy(gi) {
        Layout_Method = &Layout::klondikeLayout;
        RowStack_Class = stackKind<SS_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
        knobs = {.layout = {.rows = 13}};
    }
    void startGame() override {
        _dealNumRows(3);
        _startAndDealRow();
    }
};

// Foundations from the Two round the corner to the Ace; rows round the
// corner too, an empty one taking only an Ace.
struct SwissPatience : Gypsy {
    // One deck. base_rank 1 starts each foundation from the Two, and mod 13 lets the King be
    // followed by the Ace. On the rows, base_rank ACE means only an Ace starts an empty row.
    explicit SwissPatience(const GameInfo& gi) : Gypsy(gi) {
        Layout_Method = &Layout::klondikeLayout;
        Foundation_Class = stackKind<SS_FoundationStack>({.base_rank = 1, .mod = 13});
        RowStack_Class = stackKind<SwissPatience_RowStack>({.base_rank = ACE, .mod = 13});
        knobs = {.layout = {.rows = 9}};
    }
    void startGame() override {
        startDealSample();
        // The same 0,1,2,3,4,3,2,1,0 pyramid as Irmgard, 16 cards, plus 9 open cards. From one
        // deck that leaves 52 − 25 = 27 in the talon.
        for (std::size_t i = 1; i <= 4; ++i) s.talon->dealRow({.rows = slice(s.rows, i, 9 - i), .flip = 0, .frames = 0});
        _startAndDealRow();
    }
};

struct YeastDough : Gypsy {
    // Plain Gypsy with flip set, so all three cards in each row are face up and 80 remain.
    explicit YeastDough(const GameInfo& gi) : Gypsy(gi) { knobs.flip = true; }
};

struct SmallTriangle : Hypotenuse {
    // Seven rows from one deck: 0 to 6 covered cards, 21 in all, plus 7 open cards. That leaves 52
    // − 28 = 24.
    explicit SmallTriangle(const GameInfo& gi) : Hypotenuse(gi) { knobs.layout = {.rows = 7, .playcards = 20}; }
};

// Set aside one card or run, once the talon is spent; it leaves as from a row.
struct MissMilligan_ReserveStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    // Takes cards only while it is empty and the talon is spent, and only what the
    // alternate-colour row rules accept. Because it must be empty, it holds one card or one run at
    // a time. Moving cards out follows the AC_RowStack rules.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return cards.empty() && game->s.talon->cards.empty() && AC_RowStack::acceptsCards(from_stack, cs);
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// The talon at the top left with the foundations beside it, the reserves
// down the left side and the rows to their right.
struct MissMilligan : Gypsy {
    // Foundations allow no moves back, empty rows take only a King, and a single reserve is set by
    // default.
    explicit MissMilligan(const GameInfo& gi) : Gypsy(gi) {
        Foundation_Class = stackKind<SS_FoundationStack>({.max_move = 0});
        RowStack_Class = stackKind<KingAC_RowStack>();
        ReserveStack_Class = stackKind<MissMilligan_ReserveStack>();
        knobs = {.layout = {.rows = 8, .reserves = 1}};
    }
    void createGame() override {
        Layout l(*this);
        // The width allows one column for the talon and reserves plus at least eight columns,
        // since the eight foundations sit beside the talon. The height allows at least four card
        // rows under the top row, plus a text line.
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int rows = knobs.layout.rows.value_or(8), reserves = knobs.layout.reserves.value_or(1);
        setSize(XM + (1 + std::max(8, rows)) * XS, YM + (1 + std::max(4, reserves)) * YS + l.TEXT_HEIGHT);
        s.talon = &talonAt(*this, Talon_Class, XM, YM);
        l.createText(*s.talon, "s");
        // suit = i / 2 gives foundations 0 and 1 to suit 0, foundations 2 and 3 to suit 1, and so
        // on: two per suit.
        for (int i = 0; i < 8; ++i) s.foundations.push_back(&Foundation_Class(XM + (i + 1) * XS, YM, *this, {.suit = i / 2}));
        // The reserves stack down the left column, starting below the talon's count text.
        for (int k = 0; k < reserves; ++k)
            s.reserves.push_back(&ReserveStack_Class(XM, YM + YS + l.TEXT_HEIGHT + k * YS, *this));
        // rx lies half a card width into the second column and splits the table. The reserves
        // claim everything to its left, and the rows everything to its right. With no reserves, rx
        // becomes −999, so the rows' region covers the left side too.
        int rx = XM + XS - l.CW / 2;
        const int ry = YM + YS - l.CH / 2;
        if (reserves > 0)
            setRegion(s.reserves, Rect{-999, ry + l.TEXT_HEIGHT, rx - 1, 999999});
        else
            rx = -999;
        // Fewer than eight rows are centred by shifting them (8 − rows) × XS / 2. With eight rows
        // the shift is zero, and the rows start in column 1.
        for (int i = 0; i < rows; ++i)
            s.rows.push_back(&RowStack_Class(XM + ((8 - rows) * XS) / 2 + (i + 1) * XS, YM + YS, *this));
        setRegion(s.rows, Rect{rx, ry, 999999, 999999});
        // Stack groups are built only after every stack exists.
        l.defaultStackGroups();
    }
    // One open card per row: 8 dealt and 96 left.
    void startGame() override { _startAndDealRow(); }
};

// Any card fills an empty row.
struct ImperialGuards : MissMilligan {
    // Plain alternate-colour rows replace the King-only rows.
    explicit ImperialGuards(const GameInfo& gi) : MissMilligan(gi) { RowStack_Class = stackKind<AC_RowStack>(); }
};

// A free cell from the start, and foundation cards may come back.
struct Nomad : MissMilligan {
    // A plain reserve that is usable from the start, and foundations without the no-move cap.
    explicit Nomad(const GameInfo& gi) : MissMilligan(gi) {
        Foundation_Class = stackKind<SS_FoundationStack>();
        RowStack_Class = stackKind<AC_RowStack>();
        ReserveStack_Class = stackKind<ReserveStack>();
    }
    // Three cards before the start plus the open card make four on each of eight rows, 32 in all,
    // leaving 72.
    void startGame() override {
        _dealNumRows(3);
        _startAndDealRow();
    }
};

struct MilliganCell : MissMilligan {
    // Four plain free cells. createGame's height reserves at least four card rows, so they fit
    // down the left column.
    explicit MilliganCell(const GameInfo& gi) : MissMilligan(gi) {
        ReserveStack_Class = stackKind<ReserveStack>();
        knobs.layout.reserves = 4;
    }
};

// A staircase: row k gets k cards, then the open row.
struct MilliganHarp : Gypsy {
    explicit MilliganHarp(const GameInfo& gi) : Gypsy(gi) {
        // Cards may not be moved back off the foundations.
        Foundation_Class = stackKind<SS_FoundationStack>({.max_move = 0});
    }
    void startGame() override {
        // The deals run for i = 0 up to rows − 2, each going to rows i + 1 onward, so row k ends
        // with k cards. With eight rows that is 28 cards, plus 8 open ones, leaving 68. The cards
        // are face up only when knobs.flip is set.
        for (std::size_t i = 0; i + 1 < s.rows.size(); ++i)
            s.talon->dealRow({.rows = slice(s.rows, i + 1), .flip = knobs.flip ? 1 : 0, .frames = 0});
        _startAndDealRow();
    }
};

struct Carlton : MilliganHarp {
    // The same staircase, dealt face up.
    explicit Carlton(const GameInfo& gi) : MilliganHarp(gi) { knobs.flip = true; }
};

// Spider's rows: down regardless of suit, runs of one suit move.
struct Steve : Carlton {
    // Spider rows with the Spider hint and highlighting by rank.
    explicit Steve(const GameInfo& gi) : Carlton(gi) {
        RowStack_Class = stackKind<Spider_SS_RowStack>();
        Hint_Class = hintKind<Spider_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
    int getQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const override {
        return _getSpiderQuickPlayScore(ncards, from_stack, to_stack);
    }
};

// Yukon's rows: any face-up group moves when its first card fits.
struct LexingtonHarp : MilliganHarp {
    // Yukon rows with the Yukon hint.
    explicit LexingtonHarp(const GameInfo& gi) : MilliganHarp(gi) {
        GAME_VERSION = 2;
        RowStack_Class = stackKind<Yukon_AC_RowStack>();
        Hint_Class = hintKind<YukonType_Hint>();
    }
    // Reports no pile groups for highlighting.
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }
};

struct Brunswick : LexingtonHarp {
    // The Yukon harp dealt face up.
    explicit Brunswick(const GameInfo& gi) : LexingtonHarp(gi) { knobs.flip = true; }
};

struct Mississippi : LexingtonHarp {
    // Seven rows give a staircase of 0 to 6 covered cards, 21, plus 7 open cards, leaving 104 − 28
    // = 76.
    explicit Mississippi(const GameInfo& gi) : LexingtonHarp(gi) { knobs.layout.rows = 7; }
};

struct Griffon : Mississippi {
    // The seven-row Yukon harp dealt face up.
    explicit Griffon(const GameInfo& gi) : Mississippi(gi) { knobs.flip = true; }
};

// Deals only while every row holds a card; its last four cards go to the reserves.
struct Cone_Talon : DealRowTalonStack {
    using DealRowTalonStack::DealRowTalonStack;
    // An empty talon cannot deal. At exactly four cards a deal is allowed even if rows are empty.
    // Otherwise a deal needs every row to hold a card.
    bool canDealCards() const override {
        if (cards.empty()) return false;
        return cards.size() == 4 ||
               std::none_of(game->s.rows.begin(), game->s.rows.end(), [](const Stack* r) { return r->cards.empty(); });
    }
    // Of 104 cards the cone takes 16 and leaves 88. Twelve deals of seven take 84, and the
    // remaining four go to the four reserves through dealRowAvail.
    int dealCards(bool sound = false) override {
        return dealRowAvail({.rows = cards.size() == 4 ? game->s.reserves : game->s.rows, .sound = sound});
    }
};

// Seven rows dealt as a cone; four foundations that go round the corner twice.
struct Cone : Gypsy {
    explicit Cone(const GameInfo& gi) : Gypsy(gi) { HighlightMatch_Rule = &Game::_shallHighlightMatch_ACW; }
    // The talon is at the top left, with four reserves beneath it, offset by an extra 2 × YM. The
    // seven rows wrap by mod 13. Each of the four foundations holds up to 26 cards, the suit from
    // both decks, and mod 13 lets the second run start again after the King.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 9 * XS, 3 * YM + 5 * YS);
        s.talon = &addStack<Cone_Talon>(XM, YM);
        l.createText(*s.talon, "s");
        for (int k = 0; k < 4; ++k) s.reserves.push_back(&addStack<OpenStack>(XM, YM + YS + 2 * YM + k * YS, {.max_accept = 0}));
        for (int i = 0; i < 7; ++i) s.rows.push_back(&addStack<AC_RowStack>(XM + (i + 1) * XS, YM, {.mod = 13}));
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(XM + 8 * XS, YM + i * YS, {.suit = i, .mod = 13, .max_cards = 26}));
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        // One row to all seven, then half-open slices: rows 1–5, 2–4 and row 3 alone. That gives
        // 1,2,3,4,3,2,1, or 16 cards.
        s.talon->dealRow();
        for (std::size_t i = 1; i <= 3; ++i) s.talon->dealRow({.rows = slice(s.rows, i, 7 - i)});
    }
};

// Opens once the talon is spent.
struct Surprise_ReserveStack : ReserveStack {
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // Uses the plain reserve rules, plus the condition that the talon is empty.
        return ReserveStack::acceptsCards(from_stack, cs) && game->s.talon->cards.empty();
    }
};

struct Surprise : Gypsy {
    // Eleven rows, where empty ones take only a King.
    explicit Surprise(const GameInfo& gi) : Gypsy(gi) { RowStack_Class = stackKind<KingAC_RowStack>(); }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // The height allows two card rows, twelve fanned offsets and a small margin.
        setSize(XM + 11 * XS, YM + 2 * YS + 12 * l.YOFFSET + 20);
        s.talon = &talonAt(*this, Talon_Class, XM, YM);
        l.createText(*s.talon, "s");
        // The reserve holds up to three cards, fanned sideways at no more than a third of a card
        // step. The fan therefore stays clear of the foundations, which start in column 3.
        Stack& reserve = addStack<Surprise_ReserveStack>(XM + XS, YM, {.max_cards = 3});
        reserve.CARD_XOFFSET = std::min(l.XOFFSET, XS / 3);
        s.reserves.push_back(&reserve);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&Foundation_Class(XM + 3 * XS + i * XS, YM, *this, {.suit = i / 2}));
        for (int i = 0; i < 11; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM + YS + l.TEXT_HEIGHT, *this));
        l.defaultStackGroups();
    }
    void startGame() override {
        // The slices run from rows 1–9 down to row 5 alone, giving 9,7,5,3,1 covered cards, which
        // is 0,1,2,3,4,5,4,3,2,1,0 per row. The open row brings the counts to 1 to 6 and back, 36
        // cards, leaving 68.
        for (std::size_t i = 1; i <= 5; ++i) s.talon->dealRow({.rows = slice(s.rows, i, 11 - i), .flip = 0, .frames = 0});
        _startAndDealRow();
    }
};

// Each deal first drops the card waiting on every reserve onto its row,
// fitting or not, then gives every reserve a new card.
struct Trapdoor_Talon : DealRowTalonStack {
    using DealRowTalonStack::DealRowTalonStack;
    // Returns 0 when empty. Row i is paired with reserve i, up to the shorter list. Each reserve
    // card is moved straight onto its row without any fit check. The result counts those moves
    // plus the cards dealt to the reserves.
    int dealCards(bool sound = false) override {
        if (cards.empty()) return 0;
        Game& g = *game;
        int n = 0;
        for (std::size_t i = 0; i < g.s.rows.size() && i < g.s.reserves.size(); ++i) {
            if (g.s.reserves[i]->cards.empty()) continue;
            g.moveMove(1, *g.s.reserves[i], *g.s.rows[i]);
            ++n;
        }
        return n + dealRowAvail({.rows = g.s.reserves, .sound = sound});
    }
};

// A reserve under every row, refilled by each deal.
struct Trapdoor : Gypsy {
    // Eight rows, each with an open reserve beneath it.
    explicit Trapdoor(const GameInfo& gi) : Gypsy(gi) {
        Talon_Class = stackKind<Trapdoor_Talon>();
        ReserveStack_Class = stackKind<OpenStack>();
        knobs = {.layout = {.rows = 8, .reserves = 8}};
    }
    void startGame() override {
        // Gypsy's deal uses 24 cards. The following deal finds the reserves empty, so it only
        // gives each reserve a card: 8 more, leaving 72.
        Gypsy::startGame();
        s.talon->dealCards();
    }
};

// Spider's rows over ten trapdoors; runs go home to a foundation of their suit.
struct TrapdoorSpider : Trapdoor {
    // Ten rows with ten reserves, Spider rows and foundations, and highlighting by rank.
    explicit TrapdoorSpider(const GameInfo& gi) : Trapdoor(gi) {
        Foundation_Class = stackKind<Spider_SS_Foundation>();
        RowStack_Class = stackKind<Spider_RowStack>();
        Hint_Class = hintKind<Spider_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
        knobs = {.layout = {.rows = 10, .reserves = 10}};
    }
    void startGame() override {
        // Three rows of ten plus an extra card to rows 0, 3, 6 and 9 make 34 covered cards. The
        // open row adds 10, and the reserves take another 10, leaving 104 − 54 = 50.
        const int flip = knobs.flip ? 1 : 0;
        _dealNumRows(3, flip);
        s.talon->dealRow({.rows = StackList{s.rows[0], s.rows[3], s.rows[6], s.rows[9]}, .flip = flip, .frames = 0});
        _startAndDealRow();
        s.talon->dealCards();
    }
    int getQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const override {
        return _getSpiderQuickPlayScore(ncards, from_stack, to_stack);
    }
};

// Each suit has a foundation up from the Ace and one down from the King,
// started with the first deck's Aces and Kings.
struct Flamenco : Gypsy {
    using Gypsy::Gypsy;
    // The foundations come from two classes, the suit foundation going up and one starting at the
    // King going down.
    void createGame() override {
        Layout l(*this);
        l.createGame(&Layout::gypsyLayout,
                     LayoutClasses{.talon_class = Talon_Class,
                                   .foundation_class = {Foundation_Class,
                                                        stackKind<SS_FoundationStack>({.base_rank = KING, .dir = -1})},
                                   .row_class = RowStack_Class},
                     {.rows = 8, .waste = 0, .texts = true});
    }
    CardList _shuffleHook(CardList cards) override {
        // Moves the eight Aces and Kings of deck 0 to the top of the pack, ordered by ShuffleKey
        // on suit and rank. The first deal in startGame then takes exactly these cards.
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{c.deck == 0 && (c.rank == ACE || c.rank == KING), ShuffleKey{c.suit, c.rank}};
        });
    }
    void startGame() override {
        // The foundations must be dealt first, since the moved Aces and Kings sit on top. Then
        // come two cards before the start and the open row: 8 + 24 cards dealt, 72 left.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        _dealNumRows(2);
        _startAndDealRow();
    }
};

// Its cards turn up once the foundation below it is started.
struct Leprechaun_Reserve : OpenStack {
    using OpenStack::OpenStack;
    // Reserve i is paired with foundation i by list position. Its cards may turn only once that
    // foundation holds a card. If this stack is not in the list, or no foundation has that index,
    // the bounds test returns false.
    bool canFlipCard() const override {
        if (!OpenStack::canFlipCard()) return false;
        const StackList& reserves = game->s.reserves;
        const auto i = static_cast<std::size_t>(std::find(reserves.begin(), reserves.end(), this) - reserves.begin());
        return i < game->s.foundations.size() && !game->s.foundations[i]->cards.empty();
    }
};

class Leprechaun : public Game {
public:
    explicit Leprechaun(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<DefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    // The eight reserves run across the top with their counts above, the foundations below them
    // and the rows below those. x(i) begins one and a half card widths in, so the talon has the
    // left column.
    void createGame() override {
        Layout l(*this);
        const double XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS, TH = l.TEXT_HEIGHT;
        setSize(static_cast<int>(XM + 9.5 * XS), static_cast<int>(YM + 3 * YS + TH + 12 * l.YOFFSET));
        const auto x = [&](int i) { return static_cast<int>(XM + 1.5 * XS + i * XS); };
        for (int i = 0; i < 8; ++i) {
            Stack& r = addStack<Leprechaun_Reserve>(x(i), TH);
            l.createText(r, "n");
            s.reserves.push_back(&r);
        }
        for (int i = 0; i < 8; ++i) s.foundations.push_back(&addStack<SS_FoundationStack>(x(i), YS + TH, {.suit = i / 2}));
        for (int i = 0; i < 8; ++i) s.rows.push_back(&addStack<AC_RowStack>(x(i), 2 * YS + TH));
        s.talon = &addStack<DealRowTalonStack>(XM, YM);
        l.createText(*s.talon, "s");
        l.defaultStackGroups();
    }
    void startGame() override {
        // Four face-down cards to each reserve, 32 in all. Then two face-down cards and an open
        // one per row, 24. That leaves 104 − 56 = 48.
        for (int i = 0; i < 4; ++i) s.talon->dealRow({.rows = s.reserves, .flip = 0, .frames = 0});
        _dealNumRows(2, 0);
        _startAndDealRow();
    }
};

// Opens once the foundation below it is complete.
struct LockedCards_Reserve : OpenStack {
    using OpenStack::OpenStack;
    // Reserve i's cards may turn only once foundation i holds 13 cards. As above, a missing index
    // gives false.
    bool canFlipCard() const override {
        if (!OpenStack::canFlipCard()) return false;
        const StackList& reserves = game->s.reserves;
        const auto i = static_cast<std::size_t>(std::find(reserves.begin(), reserves.end(), this) - reserves.begin());
        return i < game->s.foundations.size() && game->s.foundations[i]->cards.size() == 13;
    }
};

// Any suit may start it; the first card fixes the suit of the rest.
struct LockedCards_Foundation : SS_FoundationStack {
    using SS_FoundationStack::SS_FoundationStack;
    // The foundations are created with ANY_SUIT, so the base check lets any suit start one. The
    // extra test makes each later card match the suit of the top card.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return SS_FoundationStack::acceptsCards(from_stack, cs) &&
               (cards.empty() || cs.front()->suit == cards.back()->suit);
    }
};

// Seven locked reserves over eight foundations and rows; a waste talon
// turned twice.
class LockedCards : public Game {
public:
    explicit LockedCards(const GameInfo& gi) : Game(gi) {
        Foundation_Class = stackKind<LockedCards_Foundation>();
        RowStack_Class = stackKind<AC_RowStack>();
        Hint_Class = hintKind<DefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    // Seven reserves sit above eight foundations and eight rows. The talon is in the bottom-right
    // corner with the waste to its left. max_rounds 3 allows the two redeals registered.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int w = XM + 10 * XS, h = YM + 3 * YS + 14 * l.YOFFSET;
        setSize(w, h);
        for (int i = 0; i < 7; ++i) s.reserves.push_back(&addStack<LockedCards_Reserve>(XM + i * XS, YM));
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&Foundation_Class(XM + i * XS, YM + YS, *this, {.suit = ANY_SUIT, .max_move = 0}));
        for (int i = 0; i < 8; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM + 2 * YS, *this));
        const int x = w - XS, y = h - YS - l.TEXT_HEIGHT;
        s.talon = &addStack<WasteTalonStack>(x, y, {.max_rounds = 3});
        l.createText(*s.talon, "s");
        l.createRoundText(*s.talon, "n");
        s.waste = &addStack<WasteStack>(x - XS, y);
        l.createText(*s.waste, "s");
        l.defaultStackGroups();
    }
    void startGame() override {
        // One face-down card per reserve, 7 in all. Then open_rows − 1 rows before the start, and
        // the open row plus one card to the waste. With open_rows 5 that is 7 + 40 + 1 = 48,
        // leaving 56. With 4 it is 7 + 32 + 1 = 40, leaving 64.
        s.talon->dealRow({.rows = s.reserves, .flip = 0, .frames = 0});
        _dealNumRows(open_rows - 1);
        _startAndDealRowAndCards();
    }

protected:
    // Read by startGame, so a subclass sets it in its constructor.
    int open_rows = 5;  // face-up cards dealt to each row
};

// Foundations from any King round the corner to the Queen; rows by suit.
struct TopsyTurvyQueens : LockedCards {
    // Foundations start at a King and wrap to the Queen, rows build by suit with wrapping, and
    // four cards go to each row.
    explicit TopsyTurvyQueens(const GameInfo& gi) : LockedCards(gi) {
        Foundation_Class = stackKind<LockedCards_Foundation>({.base_rank = KING, .mod = 13});
        RowStack_Class = stackKind<SS_RowStack>({.mod = 13});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
        open_rows = 4;
    }
};

// Only a Queen fills an empty row.
struct KingsSecrets : LockedCards {
    // Rows build by suit with wrapping, and base_rank QUEEN limits empty rows to a Queen.
    explicit KingsSecrets(const GameInfo& gi) : LockedCards(gi) {
        Foundation_Class = stackKind<LockedCards_Foundation>({.base_rank = KING, .mod = 13});
        RowStack_Class = stackKind<SS_RowStack>({.base_rank = QUEEN, .mod = 13});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
    }
};

// Down by rank in any suit over the stripped deck; runs of one suit move.
struct Thirty_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    // On top of the basic checks, a non-empty row needs the new card to pass
    // DieRussische_Foundation::follows against its top card, using this stack's dir and mod. An
    // empty row relies on the basic checks alone.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return basicAcceptsCards(from_stack, cs) &&
               (cards.empty() || DieRussische_Foundation::follows(*cards.back(), *cs.front(), cap.dir, cap.mod));
    }
    // Every neighbouring pair in the moved group must share a suit and pass follows. A single card
    // has no pairs, so it passes after the basic check.
    bool canMoveCards(const CardList& cs) const override {
        if (!basicCanMoveCards(cs)) return false;
        for (std::size_t i = 1; i < cs.size(); ++i)
            if (cs[i]->suit != cs[i - 1]->suit || !DieRussische_Foundation::follows(*cs[i - 1], *cs[i], cap.dir, cap.mod))
                return false;
        return true;
    }
};

class Thirty : public Game {
public:
    explicit Thirty(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<Spider_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
    // Two reserves on the top left, and four foundations of up to eight cards from column 3. Six
    // rows are offset half a column and allow unlimited moves and accepts. The dealing talon sits
    // in the bottom-right corner.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int w = XM + 7 * XS, h = YM + 2 * YS + 12 * l.YOFFSET;
        setSize(w, h);
        for (int i = 0; i < 2; ++i) s.reserves.push_back(&addStack<OpenStack>(XM + i * XS, YM));
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<DieRussische_Foundation>(XM + 3 * XS + i * XS, YM, {.suit = i, .max_cards = 8}));
        for (int i = 0; i < 6; ++i)
            s.rows.push_back(&addStack<Thirty_RowStack>(XM + XS / 2 + i * XS, YM + YS,
                                                        {.max_move = UNLIMITED_MOVES, .max_accept = UNLIMITED_ACCEPTS}));
        s.talon = &addStack<InitialDealTalonStack>(w - XS, h - YS);
        l.defaultStackGroups();
    }
    void startGame() override {
        // The stripped single deck has 8 × 4 = 32 cards. Five per row on six rows takes 30, and
        // the last two go to the reserves, emptying the talon.
        _dealNumRows(4);
        _startAndDealRow();
        s.talon->dealRow({.rows = s.reserves});
    }
    int getQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const override {
        return _getSpiderQuickPlayScore(ncards, from_stack, to_stack);
    }
};

// The whole deck from the Ace of Hearts, by rank regardless of suit.
struct AceOfHearts_Foundation : RK_FoundationStack {
    using RK_FoundationStack::RK_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // While empty, it accepts only a single face-up Ace of Hearts coming from another stack.
        // After that the by-rank rules apply with mod 13, up to 52 cards.
        if (cards.empty()) return cs.size() == 1 && cs.front()->suit == HEART && cs.front()->rank == ACE &&
                                  cs.front()->face_up && from_stack != this;
        return RK_FoundationStack::acceptsCards(from_stack, cs);
    }
    ImageRef getBottomImage() const override {
        // Returns no image when there is no app or image set.
        if (!game->app || !game->app->images) return nullptr;
        return game->app->images->getSuitBottom(HEART);
    }
};

class AceOfHearts : public Game {
public:
    explicit AceOfHearts(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<YukonType_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    // The Layout is used only to compute positions and the table size. Real stacks are then added
    // at those spots: the talon, one foundation at the place of the layout's fourth foundation,
    // and Yukon rows built by suit where only a King fills an empty row. at(3) throws if the
    // layout made fewer than four foundations.
    void createGame() override {
        Layout l(*this);
        l.klondikeLayout({.rows = 7, .waste = 0, .texts = true, .playcards = 30});
        setSize(l.size->first, l.size->second);
        s.talon = &addStack<DealRowTalonStack>(l.s.talon->x, l.s.talon->y);
        const LayoutStack& f = *l.s.foundations.at(3);
        s.foundations.push_back(&addStack<AceOfHearts_Foundation>(f.x, f.y, {.mod = 13, .max_accept = 1, .max_cards = 52}));
        for (const LayoutStack* r : l.s.rows) s.rows.push_back(&addStack<Yukon_SS_RowStack>(r->x, r->y, {.base_rank = KING}));
        l.defaultAll();
    }
    void startGame() override {
        // Row i receives i cards over the deals, and the open row then gives 1 to 7 per row. That
        // is 28 cards, leaving 24.
        for (std::size_t i = 1; i < s.rows.size(); ++i) s.talon->dealRow({.rows = slice(s.rows, i), .frames = 0});
        _startAndDealRow();
    }
};

}  // namespace

void registerGypsyGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Rows of `down` covered cards under one open card, eight foundations.
    const auto rows = [](DealtStacks down, int talon, int foundations = 8) {
        // rows() turns a count of covered cards per row into totals with one extra open card, and
        // marks one face-up card per row. For example, same(8, 2) gives 3 cards and 1 face up in
        // each of the eight rows.
        DealtStacks all = down, up = down;
        for (int& n : all.each) n += 1;
        for (int& n : up.each) n = 1;
        return DealtCounts{.talon = talon, .foundations = same(foundations, 0), .rows = all, .rows_face_up = up};
    };
    // open() gives every row the same count and sets no face-up counts.
    const auto open = [](int nrows, int per_row, int talon, int foundations = 8) {
        return DealtCounts{.talon = talon, .foundations = same(foundations, 0), .rows = same(nrows, per_row)};
    };
    // milligan() sets eight rows with the same count and empty reserves.
    const auto milligan = [](int per_row, int reserves, int talon) {
        return DealtCounts{.talon = talon, .foundations = same(8, 0), .rows = same(8, per_row),
                           .reserves = same(reserves, 0)};
    };
    // The open staircase: row k holds k + 1 cards.
    const auto stairs = [](int nrows, int talon) {
        return DealtCounts{.talon = talon, .foundations = same(8, 0), .rows = staircase(1, nrows)};
    };
    // locked() sets one waste card, seven reserves holding one card each, and eight rows.
    const auto locked = [](int per_row, int talon) {
        return DealtCounts{.talon = talon, .waste = 1, .foundations = same(8, 0), .rows = same(8, per_row),
                           .reserves = same(7, 1)};
    };
    // Each entry pairs a game class with its GameInfo, and dealt records the expected card count
    // per stack after startGame. Those counts must agree with the class's deal.
    registerTable(gm, {
        game<Gypsy>({.id = 1, .name = n_("Gypsy"), .game_type = GT_GYPSY, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Normandy")}, .dealt = rows(same(8, 2), 80)}),
        game<Giant>({.id = 65, .name = n_("Giant"), .game_type = GT_GYPSY, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = open(8, 1, 96)}),
        game<Irmgard>({.id = 3, .name = n_("Irmgard"), .game_type = GT_GYPSY, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = rows(DealtStacks{0, 1, 2, 3, 4, 3, 2, 1, 0}, 79)}),
        game<DieKoenigsbergerin>({.id = 119, .name = n_("Die Koenigsbergerin"), .game_type = GT_GYPSY, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = anyCounts(1), .foundations = anyCounts(8), .rows = same(8, 3)}}),
        game<DieRussische>({.id = 174, .name = n_("Russian Patience"), .game_type = GT_KLONDIKE | GT_OPEN | GT_STRIPPED,
            .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Die Russische")},
            .ranks = std::vector<int>{0, 6, 7, 8, 9, 10, 11, 12},
            .dealt = {.talon = 0, .foundations = spread(8, 1), .rows = same(7, 9)}}),
        game<Blockade>({.id = 226, .name = n_("Blockade"), .game_type = GT_GYPSY, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = open(12, 1, 92)}),
        game<PhantomBlockade>({.id = 469, .name = n_("Phantom Blockade"), .game_type = GT_GYPSY, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = open(13, 3, 65)}),
        game<Elba>({.id = 478, .name = n_("Elba"), .game_type = GT_GYPSY, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = rows(same(10, 4), 54)}),
        game<Millie>({.id = 487, .name = n_("Millie"), .game_type = GT_GYPSY, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = open(8, 1, 96)}),
        game<Hypotenuse>({.id = 566, .name = n_("Hypotenuse"), .game_type = GT_GYPSY, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Brazilian Patience")}, .dealt = rows(staircase(0, 9), 49)}),
        game<EternalTriangle>({.id = 567, .name = n_("Eternal Triangle"), .game_type = GT_GYPSY, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Lobachevsky")},
            .dealt = {.talon = 49, .foundations = same(8, 0), .rows = staircase(1, 10)}}),
        game<RightTriangle>({.id = 568, .name = n_("Right Triangle"), .game_type = GT_GYPSY, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = rows(staircase(0, 9), 49)}),
        game<Eclipse>({.id = 584, .name = n_("Eclipse"), .game_type = GT_GYPSY, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = open(13, 4, 52)}),
        game<SwissPatience>({.id = 842, .name = n_("Swiss Patience"), .game_type = GT_GYPSY, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = rows(DealtStacks{0, 1, 2, 3, 4, 3, 2, 1, 0}, 27, 4)}),
        game<YeastDough>({.id = 890, .name = n_("Yeast Dough"), .game_type = GT_GYPSY, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = open(8, 3, 80)}),
        game<SmallTriangle>({.id = 912, .name = n_("Small Triangle"), .game_type = GT_GYPSY, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = rows(staircase(0, 6), 24, 4)}),
        game<MissMilligan>({.id = 62, .name = n_("Miss Milligan"), .game_type = GT_GYPSY, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = milligan(1, 1, 96)}),
        game<Nomad>({.id = 200, .name = n_("Nomad"), .game_type = GT_GYPSY | GT_CONTRIB | GT_ORIGINAL, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = milligan(4, 1, 72)}),
        game<MilliganCell>({.id = 78, .name = n_("Milligan Cell"), .game_type = GT_GYPSY, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = milligan(1, 4, 96)}),
        game<MilliganHarp>({.id = 217, .name = n_("Milligan Harp"), .game_type = GT_GYPSY, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = rows(staircase(0, 7), 68)}),
        game<Carlton>({.id = 218, .name = n_("Carlton"), .game_type = GT_GYPSY, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = stairs(8, 68)}),
        game<LexingtonHarp>({.id = 68, .name = n_("Lexington Harp"), .game_type = GT_YUKON, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Milligan Yukon")}, .dealt = rows(staircase(0, 7), 68)}),
        game<Brunswick>({.id = 154, .name = n_("Brunswick"), .game_type = GT_YUKON, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = stairs(8, 68)}),
        game<Mississippi>({.id = 121, .name = n_("Mississippi"), .game_type = GT_YUKON | GT_XORIGINAL, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = rows(staircase(0, 6), 76)}),
        game<Griffon>({.id = 122, .name = n_("Griffon"), .game_type = GT_YUKON | GT_XORIGINAL, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = stairs(7, 76)}),
        game<ImperialGuards>({.id = 486, .name = n_("Imperial Guards"), .game_type = GT_GYPSY, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = milligan(1, 1, 96)}),
        game<Steve>({.id = 498, .name = n_("Steve"), .game_type = GT_GYPSY, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = stairs(8, 68)}),
        game<Cone>({.id = 412, .name = n_("Cone"), .game_type = GT_GYPSY, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 88, .foundations = same(4, 0), .rows = DealtStacks{1, 2, 3, 4, 3, 2, 1},
                      .reserves = same(4, 0)}}),
        game<Surprise>({.id = 463, .name = n_("Surprise"), .game_type = GT_GYPSY, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 68, .foundations = same(8, 0), .rows = DealtStacks{1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1},
                      .rows_face_up = same(11, 1), .reserves = same(1, 0)}}),
        game<Trapdoor>({.id = 580, .name = n_("Trapdoor"), .game_type = GT_GYPSY | GT_ORIGINAL, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 72, .foundations = same(8, 0), .rows = same(8, 3), .rows_face_up = same(8, 1),
                      .reserves = same(8, 1)}}),
        game<Flamenco>({.id = 581, .name = n_("Flamenco"), .game_type = GT_GYPSY | GT_ORIGINAL, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 72, .foundations = same(8, 1), .rows = same(8, 3)}}),
        game<TrapdoorSpider>({.id = 666, .name = n_("Trapdoor Spider"), .game_type = GT_SPIDER | GT_ORIGINAL,
            .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 50, .foundations = same(8, 0), .rows = DealtStacks{5, 4, 4, 5, 4, 4, 5, 4, 4, 5},
                      .rows_face_up = same(10, 1), .reserves = same(10, 1)}}),
        game<Leprechaun>({.id = 712, .name = n_("Leprechaun"), .game_type = GT_GYPSY | GT_ORIGINAL, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 48, .foundations = same(8, 0), .rows = same(8, 3), .rows_face_up = same(8, 1),
                      .reserves = same(8, 4)}}),
        game<LockedCards>({.id = 718, .name = n_("Locked Cards"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 2, .skill_level = SL_BALANCED, .dealt = locked(5, 56)}),
        game<Thirty>({.id = 721, .name = n_("Thirty"), .game_type = GT_1DECK_TYPE | GT_OPEN | GT_STRIPPED,
            .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .ranks = std::vector<int>{0, 6, 7, 8, 9, 10, 11, 12},
            .dealt = {.talon = 0, .foundations = same(4, 0), .rows = same(6, 5), .reserves = same(2, 1)}}),
        game<TopsyTurvyQueens>({.id = 725, .name = n_("Topsy-Turvy Queens"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 2, .skill_level = SL_BALANCED, .dealt = locked(4, 64)}),
        game<KingsSecrets>({.id = 792, .name = n_("King's Secrets"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 2, .skill_level = SL_BALANCED, .altnames = {n_("Royal Secrets")}, .dealt = locked(5, 56)}),
        game<AceOfHearts>({.id = 966, .name = n_("Ace of Hearts"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 24, .foundations = same(1, 0), .rows = staircase(1, 7)}}),
    });
}

}  // namespace tavro
