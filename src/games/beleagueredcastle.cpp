// The Beleaguered Castle family: the whole deck dealt face up into rows on
// both sides of a column of foundations; the rows build down and cards or
// sequences move between them.
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

#include "engine/core/basefix.h"
#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/host/canvas.h"
#include "engine/hint/hint.h"
#include "engine/io/objfile.h"
#include "engine/solver/solver.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/core/stackwrapper.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

// The family's hint: the cautious default, which keeps the few empty rows.
struct BeleagueredCastleType_Hint : CautiousDefaultHint {
    using CautiousDefaultHint::CautiousDefaultHint;
};

// ---------------------------------------------------------------------------
// Streets and Alleys: rows on both sides of the foundation column.

struct StreetsAndAlleysKnobs {
    // The cards a row is laid out for.
    int playcards = 13;
    // Free cells centred over the foundation column.
    int reserves = 0;
    // A line under the foundations for the game's info text.
    bool texts = false;
    // The games that lay out a table of their own (Lightweight): their rows,
    // and the rows dealt without animation, then the passes of the cards left.
    int rows = 8;
    // Only Lightweight and its subclasses read rows and deal. deal[0] goes to _startDealNumRows
    // and deal[1] counts the dealRowAvail passes after it. Lightweight's {7, 1} over two decks:
    // 104 cards less 8 Aces leaves 96, which is eight passes over 12 rows.
    std::array<int, 2> deal = {0, 0};
};

// The base of the family: four foundations in one column with four fanned rows on each side. The
// knobs add free cells or an info line, and subclasses swap stack kinds in their constructors
// before createGame builds anything.
class StreetsAndAlleys : public Game {
public:
    explicit StreetsAndAlleys(const GameInfo& gi) : Game(gi) {
        // These kinds are only instantiated in createGame, so a subclass constructor that replaces
        // one after this still changes the table.
        Talon_Class = stackKind<InitialDealTalonStack>();
        Foundation_Class = stackKind<SS_FoundationStack>();
        RowStack_Class = stackKind<SuperMoveRK_RowStack>();
        ReserveStack_Class = stackKind<ReserveStack>();
        Hint_Class = hintKind<BeleagueredCastleType_Hint>();
        Solver_Class = OrbexWrapper{{.preset = "streets_and_alleys"}};
        HighlightMatch_Rule = &Game::_shallHighlightMatch_Rows;
    }
    // Every coordinate comes from the Layout's margins and card sizes, so the table scales with
    // the card set.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // A row is wide enough for playcards fanned cards, and never narrower than three card
        // widths. With 13 cards that is XS plus 12 offsets.
        const int w = std::max(3 * XS, XS + (knobs.playcards - 1) * l.XOFFSET);
        // x0 is the left rows, x1 the foundation column after a gap of two margins, x2 the right
        // rows, and x3 the total width.
        const int x0 = XM, x1 = x0 + w + 2 * XM, x2 = x1 + XS + 2 * XM, x3 = x2 + w + XM;
        const int reserves = knobs.reserves;
        // Four card lines for the foundations and rows, one more when free cells take the top
        // line, plus the text height when an info line is wanted.
        setSize(x3, YM + (4 + (reserves ? 1 : 0)) * YS + (knobs.texts ? l.TEXT_HEIGHT : 0));
        int y = YM;
        if (reserves) {
            // The cells are centred on the foundation column. One cell sits at x1, and two start
            // half a card to the left (XS * 1 / 2).
            const int x = x1 - XS * (reserves - 1) / 2;
            for (int i = 0; i < reserves; ++i) s.reserves.push_back(&ReserveStack_Class(x + i * XS, y, *this));
            y += YS;
        }
        // Foundation i holds suit i, top to bottom. Citadel's deal and the info text find
        // foundations through this list.
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(&Foundation_Class(x1, y + suit * YS, *this, {.suit = suit, .max_move = 0}));
        if (knobs.texts) {
            // The info text anchors to the last foundation, so it lands under the column.
            LayoutTextAttr at = l.getTextAttr(s.foundations.back(), "ss");
            texts.info = l.createGameText(at);
        }
        // The left rows are pushed first, so s.rows[0..3] are the left side. The deal's short last
        // pass and the region below both depend on that order.
        for (const int x : {x0, x2})
            for (int i = 0; i < 4; ++i) {
                Stack& row = RowStack_Class(x, y + i * YS, *this);
                fanRight(row, l);
                s.rows.push_back(&row);
            }
        // The talon is placed from width and height, so it must come after setSize. It sits in the
        // bottom-right corner.
        s.talon = &talonAt(*this, Talon_Class, width - XS, height - YS);
        // A card released anywhere left of the foundations goes to a left row.
        l.setRegion(slice(s.rows, 0, 4), Rect{-999, reserves ? YM + YS - l.CH / 2 : -999, x1 - l.CW / 2, 999999});
        // All stacks must exist before the default groups and regions are built.
        l.defaultAll();
    }
    // Seven cards to each left row, six to each right row.
    void startGame() override {
        // 52 cards over 8 rows: the four passes here and two dealRowAvail passes use 48 cards. The
        // third dealRowAvail has only 4 cards, and they go to s.rows[0..3], the left rows.
        _startDealNumRows(4);
        for (int i = 0; i < 3; ++i) s.talon->dealRowAvail();
    }

protected:
    // Subclass constructors write these before createGame and startGame read them.
    StreetsAndAlleysKnobs knobs;
};

// The Aces start on the foundations; six cards to every row.
struct BeleagueredCastle : StreetsAndAlleys {
    using StreetsAndAlleys::StreetsAndAlleys;
    // With the Aces moved to the bottom, they are the last four cards the talon deals.
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToBottom(cards, cardsOfRank(ACE)); }
    void startGame() override {
        _startDealNumRows(4);
        // Four passes plus two make six passes of 8 rows, 48 cards. The four left are the Aces,
        // which the next line sends to the four foundations.
        for (int i = 0; i < 2; ++i) s.talon->dealRow();
        s.talon->dealRow({.rows = s.foundations});
    }
};

// Cards that fit a foundation while dealing go there at once, so the rows
// end with different lengths.
struct Citadel : StreetsAndAlleys {
    using StreetsAndAlleys::StreetsAndAlleys;
    // Here the Aces go to the top instead, so they are the first four dealt and land on the
    // foundations.
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }
    void startGame() override {
        // The sample calls bracket the whole deal, including every single-card move below.
        startDealSample();
        // 48 cards remain after the four Aces.
        s.talon->dealRow({.rows = s.foundations, .frames = 4});
        TalonStack& talon = *s.talon;
        // Cards go out one at a time round the rows until the talon is empty.
        while (!talon.cards.empty())
            for (Stack* row : s.rows) {
                // A pass can run out in the middle, because cards sent home make the passes
                // uneven.
                if (talon.cards.empty()) break;
                // The card is turned up before the foundations test it, so they judge the card as
                // it will lie.
                flipMove(talon);
                // acceptsCards takes a list, so the talon's top card is wrapped alone.
                const CardList top{talon.cards.back()};
                Stack* to = row;
                // The first accepting foundation wins. A card sent home still uses its row's turn,
                // so that row gets nothing this pass, and the rows end at different lengths.
                for (Stack* f : s.foundations)
                    if (f->acceptsCards(&talon, top)) {
                        to = f;
                        break;
                    }
                // Each card takes four animation frames.
                moveMove(1, talon, *to, 4);
            }
        stopSamples();
    }
};

// Only a King into an empty row; any sequence moves as a unit.
struct ExiledKings : Citadel {
    // Keeps Citadel's deal, where cards fitting a foundation go home during dealing.
    explicit ExiledKings(const GameInfo& gi) : Citadel(gi) {
        // An RK row with base_rank KING is what limits an emptied row to Kings.
        RowStack_Class = stackKind<RK_RowStack>({.base_rank = KING});
        Solver_Class = OrbexWrapper{{.sbb = "rank", .esf = "kings"}};
    }
};

// Beleaguered Castle's deal, with Aces home and six cards to each row, plus one free cell that
// starts empty.
struct Siegecraft : BeleagueredCastle {
    explicit Siegecraft(const GameInfo& gi) : BeleagueredCastle(gi) {
        // The free-cell hint replaces the family hint because a cell is now in play.
        Hint_Class = hintKind<FreeCellType_Hint>();
        Solver_Class = OrbexWrapper{{.sbb = "rank"}};
        // One cell adds a line above the foundations in createGame, centred at x1.
        knobs.reserves = 1;
    }
};

// Streets and Alleys' seven and six deal with one empty free cell.
struct Stronghold : StreetsAndAlleys {
    explicit Stronghold(const GameInfo& gi) : StreetsAndAlleys(gi) {
        Hint_Class = hintKind<FreeCellType_Hint>();
        Solver_Class = OrbexWrapper{{.sbb = "rank"}};
        knobs.reserves = 1;
    }
};

// Two empty cells, centred on the foundation column half a card to each side.
struct PrivateLane : Stronghold {
    explicit PrivateLane(const GameInfo& gi) : Stronghold(gi) { knobs.reserves = 2; }
};

// Streets and Alleys' deal, but only a King fills an empty row.
struct PenelopesWeb : StreetsAndAlleys {
    explicit PenelopesWeb(const GameInfo& gi) : StreetsAndAlleys(gi) {
        RowStack_Class = stackKind<RK_RowStack>({.base_rank = KING});
        Solver_Class = OrbexWrapper{{.sbb = "rank", .esf = "kings"}};
    }
};

// ---------------------------------------------------------------------------
// Fortress and Bastion: ten rows under the foundations, up or down by suit.

struct CastleKnobs {
    // All five fields go straight into the Layout call that builds the table.
    int rows = 10;
    // Fortress passes this as the waste count to the klondike layout. Zero means no waste stack.
    int waste = 0;     // Fortress's table
    // Bastion passes this to the free-cell layout. TenByOne lowers it to one.
    int reserves = 2;  // Bastion's table
    bool texts = false;
    // The cards a row is laid out for.
    int playcards = 16;
};

// Ten rows under the foundations. Cards build up or down in suit on both rows and foundations.
class Fortress : public Game {
public:
    explicit Fortress(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        Waste_Class = stackKind<WasteStack>();
        Foundation_Class = stackKind<SS_FoundationStack>();
        RowStack_Class = stackKind<UD_SS_RowStack>();
        Hint_Class = hintKind<BeleagueredCastleType_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
    }
    // The returned layout is dropped here. Subclasses that need it for text call createTable
    // themselves.
    void createGame() override { createTable(); }
    // Six cards to the first two rows, five to the others.
    void startGame() override {
        // 52 cards over 10 rows: five full passes use 50, and the sixth pass has 2 cards, which go
        // to the first two rows.
        _startDealNumRows(3);
        for (int i = 0; i < 3; ++i) s.talon->dealRowAvail();
    }

protected:
    CastleKnobs knobs;

    // The Layout is returned so Chessboard and CastlesEnd can add an info text from it. It is
    // destroyed when their createGame returns.
    std::unique_ptr<Layout> createTable() {
        auto l = std::make_unique<Layout>(*this);
        l->createGame(&Layout::klondikeLayout,
                      {.talon_class = Talon_Class, .waste_class = Waste_Class, .foundation_class = {Foundation_Class},
                       .row_class = RowStack_Class},
                      {.rows = knobs.rows, .waste = knobs.waste, .texts = knobs.texts, .playcards = knobs.playcards});
        return l;
    }
};

// Fortress's rows with two free cells, each dealt one card.
class Bastion : public Game {
public:
    explicit Bastion(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        Foundation_Class = stackKind<SS_FoundationStack>();
        RowStack_Class = stackKind<UD_SS_RowStack>();
        ReserveStack_Class = stackKind<ReserveStack>();
        Hint_Class = hintKind<BeleagueredCastleType_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_Rows;
    }
    // As with Fortress, the layout is discarded unless a subclass keeps it.
    void createGame() override { createTable(); }
    // Five cards to every row and one to each free cell.
    void startGame() override {
        // Five passes of 10 rows use 50 cards, and the final dealRow puts the last two in the two
        // cells.
        _startDealNumRows(3);
        for (int i = 0; i < 2; ++i) s.talon->dealRow();
        s.talon->dealRow({.rows = s.reserves});
    }

protected:
    CastleKnobs knobs;

    // Like Fortress's table, but built by the free-cell layout, which adds the free cells.
    std::unique_ptr<Layout> createTable() {
        auto l = std::make_unique<Layout>(*this);
        l->createGame(&Layout::freeCellLayout,
                      {.talon_class = Talon_Class, .foundation_class = {Foundation_Class},
                       .row_class = RowStack_Class, .reserve_class = ReserveStack_Class},
                      {.rows = knobs.rows, .reserves = knobs.reserves, .texts = knobs.texts,
                       .playcards = knobs.playcards});
        return l;
    }
};

// One free cell, empty at the start, and Fortress's deal.
struct TenByOne : Bastion {
    // With one cell, Bastion's deal would leave cards over, so startGame below switches to
    // Fortress's.
    explicit TenByOne(const GameInfo& gi) : Bastion(gi) { knobs.reserves = 1; }
    void startGame() override {
        // 52 cards: 50 in five passes and 2 more to the first two rows. The cell stays empty.
        _startDealNumRows(3);
        for (int i = 0; i < 3; ++i) s.talon->dealRowAvail();
    }
};

// ---------------------------------------------------------------------------
// The games whose first foundation card fixes the rank every foundation
// starts from; the suits then go round the corner from King to Ace.

bool anyFoundationHolds(const Game& g) {
    // True once any foundation holds a card. In these games the first card home fixes the base
    // rank.
    return std::any_of(g.s.foundations.begin(), g.s.foundations.end(), [](const Stack* f) { return !f->cards.empty(); });
}

// Before the base rank is chosen a double click or the automatic drop would
// choose it for the player: the rows offer no drop until then. The demo
// chooses for itself.
template <class Base>
struct DropOnceBaseChosen_StackMethods : Base {
    using Base::Base;
    // Returning no stack and zero cards offers no drop at all. The demo still gets the base
    // behaviour, so it can pick a rank.
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override {
        if (!this->game->demo && !anyFoundationHolds(*this->game)) return {nullptr, 0};
        return Base::canDropCards(stacks);
    }
};

// Up or down in suit, wrapping with mod 13.
struct Chessboard_RowStack : DropOnceBaseChosen_StackMethods<UD_SS_RowStack> {
    using DropOnceBaseChosen_StackMethods<UD_SS_RowStack>::DropOnceBaseChosen_StackMethods;
};

// Up or down in alternate colour.
struct Morphy_RowStack : DropOnceBaseChosen_StackMethods<UD_AC_RowStack> {
    using DropOnceBaseChosen_StackMethods<UD_AC_RowStack>::DropOnceBaseChosen_StackMethods;
};

// Down in rank, wrapping King onto Ace.
struct SelectiveCastle_RowStack : DropOnceBaseChosen_StackMethods<RK_RowStack> {
    using DropOnceBaseChosen_StackMethods<RK_RowStack>::DropOnceBaseChosen_StackMethods;
};

// Any rank starts the first foundation; the others then start with that
// rank, read from the foundations' bottom cards at every test. The bottom
// card stays.
struct Chessboard_Foundation : VaryFoundation_StackMethods<SS_FoundationStack> {
    // Adds ANY_RANK, mod 13, max_move 0 and min_cards 1 to whatever args the caller gives, such as
    // the suit. mod 13 lets a foundation go round from King to Ace.
    Chessboard_Foundation(double x, double y, Game& game, const StackArgs& args = {})
        : VaryFoundation_StackMethods<SS_FoundationStack>(
              x, y, game, args.filled({.base_rank = ANY_RANK, .mod = 13, .max_move = 0, .min_cards = 1})) {}
};

// The rank of the first foundation that holds cards, or nothing.
void showFoundationBaseRank(Game& g) {
    // Previews beyond the first level and tables without an info text show nothing.
    if (g.preview > 1 || !g.texts.info) return;
    const auto& fs = g.s.foundations;
    // The first foundation that holds cards gives the rank.
    const auto f = std::find_if(fs.begin(), fs.end(), [](const Stack* s) { return !s->cards.empty(); });
    // front() is the bottom card, and min_cards 1 keeps it there, so it carries the base rank. An
    // empty string shows while no foundation has a card.
    g.texts.info->config(f == fs.end() ? std::string()
                                       : RANKS()[static_cast<std::size_t>((*f)->cards.front()->rank)]);
}

// Fortress's table and deal with wrapping rows and any-rank foundations, plus an info text for the
// chosen rank.
struct Chessboard : Fortress {
    explicit Chessboard(const GameInfo& gi) : Fortress(gi) {
        Foundation_Class = stackKind<Chessboard_Foundation>();
        // mod 13 lets rows build across King and Ace.
        RowStack_Class = stackKind<Chessboard_RowStack>({.mod = 13});
    }
    void createGame() override {
        auto l = createTable();
        // The text sits east of the last foundation, moved right by one margin so it clears the
        // card.
        LayoutTextAttr at = l->getTextAttr(s.foundations.back(), "e");
        at.x += l->XM;
        texts.info = l->createGameText(at);
    }
    // Recomputed from the foundations on each update, so no rank state needs saving.
    void updateText() override { showFoundationBaseRank(*this); }
};

// A run up or down by suit moves as a unit.
struct Lasker : Chessboard {
    explicit Lasker(const GameInfo& gi) : Chessboard(gi) {
        // Unlimited move and accept counts let a whole run go as one move.
        RowStack_Class = stackKind<Chessboard_RowStack>(
            {.mod = 13, .max_move = UNLIMITED_MOVES, .max_accept = UNLIMITED_ACCEPTS});
    }
};

// The rows go up or down by alternate colour.
struct Morphy : Chessboard {
    // Only the row kind changes, to alternate colour.
    explicit Morphy(const GameInfo& gi) : Chessboard(gi) { RowStack_Class = stackKind<Morphy_RowStack>({.mod = 13}); }
};

// Streets and Alleys with Chessboard's foundations: the rows go down round
// the corner, a King onto an Ace.
struct SelectiveCastle : StreetsAndAlleys {
    // Keeps Streets and Alleys' table and its seven and six deal.
    explicit SelectiveCastle(const GameInfo& gi) : StreetsAndAlleys(gi) {
        Foundation_Class = stackKind<Chessboard_Foundation>();
        RowStack_Class = stackKind<SelectiveCastle_RowStack>({.mod = 13});
        // Clears the preset Streets and Alleys sets.
        Solver_Class = {};
        // This makes the base createGame add the text line height and create the info text under
        // the foundations.
        knobs.texts = true;
    }
    void updateText() override { showFoundationBaseRank(*this); }
};

// Castles End keeps the chosen rank: until a first card goes home each
// foundation takes any card of its suit, and nothing may be built.
struct CastlesEnd_Foundation : SS_FoundationStack {
    using SS_FoundationStack::SS_FoundationStack;
    // While no rank is fixed, a foundation takes one face-up card of its own suit from any other
    // stack, whatever its rank. Once the rank is set, the normal suit-sequence test applies with
    // the new base rank.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!playerBaseRankGame(*this)->baseRankOpen()) return SS_FoundationStack::acceptsCards(from_stack, cs);
        return from_stack != this && cs.size() == 1 && cs.front()->face_up && cs.front()->suit == cap.base_suit;
    }
};

// The first card a row or a reserve sends home fixes the rank.
template <class Base>
using CastlesEnd_StackMethods = FixBaseRank_StackMethods<Base>;

struct CastlesEnd_RowStack : CastlesEnd_StackMethods<UD_AC_RowStack> {
    using CastlesEnd_StackMethods<UD_AC_RowStack>::FixBaseRank_StackMethods;
    // While the rank is open, a row takes nothing, so nothing can be built before a card goes
    // home.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return !playerBaseRankGame(*this)->baseRankOpen() && UD_AC_RowStack::acceptsCards(from_stack, cs);
    }
};

// Cards are only taken off.
struct CastlesEnd_Reserve : CastlesEnd_StackMethods<OpenStack> {
    using CastlesEnd_StackMethods<OpenStack>::FixBaseRank_StackMethods;
};

// Bastion's table and deal, with the base rank chosen by the player's first card home and stored
// in the game.
class CastlesEnd : public PlayerBaseRank_GameMethods<Bastion> {
public:
    explicit CastlesEnd(const GameInfo& gi) : PlayerBaseRank_GameMethods<Bastion>(gi) {
        // min_cards 1 keeps the bottom card, which _restoreGameHook reads back as the rank.
        Foundation_Class = stackKind<CastlesEnd_Foundation>({.mod = 13, .min_cards = 1});
        RowStack_Class = stackKind<CastlesEnd_RowStack>({.mod = 13});
        ReserveStack_Class = stackKind<CastlesEnd_Reserve>();
        OPEN_RANK_AS_NULL = false;
    }
    // The rank text anchors south-east of the last foundation.
    void createGame() override {
        auto l = createTable();
        texts.info = l->createGameText(l->getTextAttr(s.foundations.back(), "se"));
    }
    void startGame() override {
        // The rank is reopened before dealing, so each new game starts with no rank fixed.
        openBaseRank();
        Bastion::startGame();
    }
    // Besides recording the rank, each foundation's cap gets it, because
    // SS_FoundationStack::acceptsCards builds from cap.base_rank.
    void setBaseRank(int rank) override {
        PlayerBaseRankGame::setBaseRank(rank);
        for (Stack* f : s.foundations) f->cap.base_rank = rank;
    }
    // The saved game names an open rank NO_RANK.
    void _saveGameHook(ObjectWriter& writer) override { writer.dump(Value(baseRankOpen() ? NO_RANK : base_rank)); }
    // The foundations' bottom cards have the last word: a saved rank that
    // contradicts them (a damaged file) must not leave a rank no card has.
    void _restoreGameHook(Game&) override {
        // The loaded game's saved value is not used. The rank comes from the first non-empty
        // foundation's bottom card, or ANY_RANK when every foundation is empty.
        const auto& fs = s.foundations;
        const auto f = std::find_if(fs.begin(), fs.end(), [](const Stack* st) { return !st->cards.empty(); });
        setBaseRank(f == fs.end() ? ANY_RANK : (*f)->cards.front()->rank);
    }
};

// ---------------------------------------------------------------------------
// Castles of two to four decks on tables of their own.

// Zerline's reserve takes cards from the rows, never from the waste.
struct Zerline_ReserveStack : ReserveStack {
    using ReserveStack::ReserveStack;
    // Cards coming from the waste are refused before the normal cell test runs.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return from_stack != game->s.waste && ReserveStack::acceptsCards(from_stack, cs);
    }
};

// Zerline3Decks raises reserve_max_cards from 4 to 6.
struct ZerlineKnobs {
    int rows = 8;
    int playcards = 13;
    int reserve_max_cards = 4;
};

// Foundations from the King through the Ace to the Queen; only a Queen
// fills an empty row.
class Zerline : public Game {
public:
    // One pass through the talon and no redeal.
    explicit Zerline(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<WasteTalonStack>({.max_rounds = 1});
        Waste_Class = stackKind<WasteStack>();
        // Base King with mod 13 gives King, Ace, Two and so on up to Queen.
        Foundation_Class = stackKind<SS_FoundationStack>({.base_rank = KING, .mod = 13, .max_move = 0});
        // Rows take and give one card at a time, and an empty row takes only a Queen.
        RowStack_Class = stackKind<RK_RowStack>({.base_rank = QUEEN, .max_move = 1, .max_accept = 1});
        ReserveStack_Class = stackKind<Zerline_ReserveStack>();
        Hint_Class = hintKind<BeleagueredCastleType_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_Rows;
    }
    // A middle block holds talon, waste and reserve on top with one foundation column per deck
    // below. Half the rows sit on each side.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS, TEXT_HEIGHT = l.TEXT_HEIGHT;
        const int decks = gameinfo.decks;
        // Unlike the base family, w allows playcards full offsets rather than playcards - 1.
        const int w = std::max(3 * XS, XS + knobs.playcards * l.XOFFSET);
        // Width is two row blocks plus one card per deck. Height is the top line and its text,
        // then rows / 2 lines of rows.
        setSize(XM + 2 * w + decks * XS, YM + TEXT_HEIGHT + (knobs.rows / 2 + 1) * YS);
        const int x = XM + w;
        s.talon = &talonAt(*this, Talon_Class, x, YM);
        l.createText(*s.talon, "s");
        s.waste = &Waste_Class(x + XS, YM, *this);
        l.createText(*s.waste, "s");
        // The reserve's cap comes from the knobs, so the three-deck game can hold more.
        Stack& reserve = ReserveStack_Class(x + 2 * XS, YM, *this, {.max_cards = knobs.reserve_max_cards});
        fanRight(reserve, l);
        l.createText(reserve, "s");
        s.reserves.push_back(&reserve);
        // The foundations and rows start one card line plus the text height below the top line.
        const int y = YM + TEXT_HEIGHT + YS;
        // Foundation index is deck * 4 + suit. Two decks give two columns of four.
        for (int deck = 0; deck < decks; ++deck)
            for (int suit = 0; suit < 4; ++suit)
                s.foundations.push_back(&Foundation_Class(x + deck * XS, y + suit * YS, *this, {.suit = suit}));
        // The left rows are pushed first, so s.rows[0..3] is the left side the region below relies
        // on.
        for (const int rx : {XM, XM + XM + w + decks * XS})
            for (int i = 0; i < knobs.rows / 2; ++i) {
                Stack& row = RowStack_Class(rx, y + i * YS, *this);
                fanRight(row, l);
                s.rows.push_back(&row);
            }
        // A drop left of the middle block, below the top line, goes to a left row.
        l.setRegion(slice(s.rows, 0, static_cast<std::size_t>(knobs.rows / 2)),
                    Rect{-999, YM + YS + TEXT_HEIGHT - l.CH / 2, w - l.CW / 2, 999999});
        l.defaultStackGroups();
        l.defaultRegions();
    }
    // Eight rows of five, then the waste's first card.
    void startGame() override { _startDealNumRowsAndDealRowAndCards(4); }
    // Quick play prefers any row over other targets and scores all others equally.
    int getQuickPlayScore(int, const Stack&, const Stack& to_stack) const override {
        return contains(s.rows, &to_stack) ? 1 : 0;
    }

protected:
    ZerlineKnobs knobs;
};

struct Zerline3Decks : Zerline {
    // Six reserve cards instead of four, for three decks.
    explicit Zerline3Decks(const GameInfo& gi) : Zerline(gi) { knobs.reserve_max_cards = 6; }
};

// Twenty-five rows of four; the four cards left over refill emptied rows.
struct Chequers : Fortress {
    // Fortress's rows and hint kept, with a table of its own.
    explicit Chequers(const GameInfo& gi) : Fortress(gi) {
        // The talon only refills rows: it never deals at a click.
        Talon_Class = stackKind<AutoDealTalonStack>();
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // dx is the step between rows: one card, seven fan offsets and a margin.
        const int dx = XM + XS + 7 * l.XOFFSET;
        // Wide enough for five rows or for the talon and eight foundations, whichever is wider.
        // Height is the foundation line plus five row lines.
        setSize(XM + std::max(5 * dx, 9 * XS + 2 * XM), YM + 6 * YS);
        s.talon = &talonAt(*this, Talon_Class, XM, YM);
        l.createText(*s.talon, "se");
        // The foundations are centred but start no closer than XS + 3 * XM, so they clear the
        // talon and its text.
        int x = std::max(XS + 3 * XM, (width - XM - 8 * XS) / 2);
        // The first four foundations use default args, and the second four start from King going
        // down (dir -1). x advances one card per foundation across both sets.
        for (const StackArgs& way : {StackArgs{}, StackArgs{.base_rank = KING, .dir = -1}})
            for (int suit = 0; suit < 4; ++suit, x += XS) {
                StackArgs a = way;
                a.suit = suit;
                s.foundations.push_back(&Foundation_Class(x, YM, *this, a));
            }
        // A 5 by 5 grid, so s.rows holds 25 rows in reading order.
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                Stack& row = RowStack_Class(XM + j * dx, YM + (1 + i) * YS, *this);
                fanRight(row, l);
                s.rows.push_back(&row);
            }
        l.defaultStackGroups();
    }
    // Two decks: 25 rows of 4 use 100 cards, and 4 stay in the talon for refills.
    void startGame() override { _startDealNumRowsAndDealSingleRow(3); }
    void fillStack(Stack& stack) override {
        // Only an emptied row is refilled, and only while the talon has cards. Any other stack, or
        // a row that still holds cards, is left alone.
        if (s.talon->cards.empty() || !stack.cards.empty() || !contains(s.rows, &stack)) return;
        StateScope state(*this, S_FILL);
        // Exactly one card goes to the emptied stack.
        s.talon->dealRow({.rows = StackList{&stack}});
    }
};

// Four reserves of thirteen cards, played off and never built on.
class CastleOfIndolence : public Game {
public:
    // Rank foundations that keep their cards, and rows of any base rank moving one card.
    explicit CastleOfIndolence(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        Foundation_Class = stackKind<RK_FoundationStack>({.max_move = 0});
        RowStack_Class = stackKind<RK_RowStack>({.base_rank = ANY_RANK, .max_move = 1, .max_accept = 1});
        // max_accept 0 means a reserve takes nothing, so cards only leave it.
        ReserveStack_Class = stackKind<OpenStack>({.max_accept = 0});
        Hint_Class = hintKind<BeleagueredCastleType_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_Rows;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // The row width is fixed for 13 cards, no knobs here.
        const int w = std::max(3 * XS, XS + 13 * l.XOFFSET);
        setSize(XM + 2 * w + 2 * XS, YM + 5 * YS + l.TEXT_HEIGHT);
        // The talon sits in the bottom-left corner, below the four row lines.
        s.talon = &talonAt(*this, Talon_Class, XM, YM + 4 * YS);
        for (int i = 0; i < 4; ++i) {
            // Four reserves on the bottom line, starting one card left of the foundation columns
            // and running to their right.
            Stack& reserve = ReserveStack_Class(XM + w - XS + i * XS, height - YS, *this);
            l.createText(reserve, "n");
            s.reserves.push_back(&reserve);
        }
        // Two foundation columns. Suit i appears at index i and again at i + 4.
        for (const int x : {XM + w, XM + w + XS})
            for (int i = 0; i < 4; ++i) s.foundations.push_back(&Foundation_Class(x, YM + i * YS, *this, {.suit = i}));
        // Left rows first, so s.rows[0..3] is the left side.
        for (const int x : {XM, XM + w + 2 * XS})
            for (int i = 0; i < 4; ++i) {
                Stack& row = RowStack_Class(x, YM + i * YS, *this);
                fanRight(row, l);
                s.rows.push_back(&row);
            }
        // The left region ends half a card above the reserve line, so drops on the reserves are
        // not captured.
        l.setRegion(slice(s.rows, 0, 4), Rect{-999, -999, w - l.CW / 2, YM + 4 * YS - l.CH / 2});
        l.defaultStackGroups();
        l.defaultRegions();
    }
    // Thirteen cards to each reserve; seven to each left row, six to each right row.
    void startGame() override {
        // Thirteen passes over four reserves place 52 cards without animation.
        for (int i = 0; i < 13; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        // The other 52: six full passes of 8 rows use 48, and dealRowAvail gives the last 4 to the
        // left rows.
        _startDealNumRows(4);
        for (int i = 0; i < 2; ++i) s.talon->dealRow();
        s.talon->dealRowAvail();
    }
};

// Each foundation is fed by the rows beside it; the middle row feeds any.
struct Rittenhouse_Foundation : RK_FoundationStack {
    using RK_FoundationStack::RK_FoundationStack;
    // The rank test runs first. Any card it passes must also come from the right row.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!RK_FoundationStack::acceptsCards(from_stack, cs)) return false;
        const StackList& rows = game->s.rows;
        const StackList& fs = game->s.foundations;
        // Cards from anywhere but a row, including the talon, are refused.
        const auto ri = std::find(rows.begin(), rows.end(), from_stack) - rows.begin();
        if (ri == static_cast<std::ptrdiff_t>(rows.size())) return false;
        const auto fi = std::find(fs.begin(), fs.end(), this) - fs.begin();
        // Foundations 0 to 3 sit over rows 0 to 3, and foundations 4 to 7 sit over rows 5 to 8.
        // Row 4 has none above it and feeds any. Row 6 feeds only foundation 5.
        return ri == 4 || (ri < 4 ? fi == ri : fi == ri - 1);
    }
};

// Whatever fits its foundation goes there by itself, after every move and
// all through the deal.
class Rittenhouse : public Game {
public:
    // Foundations that keep their cards, and rows building up or down by rank.
    explicit Rittenhouse(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        Foundation_Class = stackKind<Rittenhouse_Foundation>({.max_move = 0});
        RowStack_Class = stackKind<UD_RK_RowStack>();
        Hint_Class = hintKind<BeleagueredCastleType_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_Rows;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 9 * XS, YM + 3 * YS + 12 * l.YOFFSET);
        // Four ascending foundations, then four descending from King starting one card further
        // right. That gap sits over row 4.
        for (int i = 0; i < 4; ++i) s.foundations.push_back(&Foundation_Class(XM + i * XS, YM, *this, {.suit = i}));
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(
                &Foundation_Class(XM + (5 + i) * XS, YM, *this, {.suit = i, .base_rank = KING, .dir = -1}));
        // Nine rows, one per column, so row index equals column.
        for (int i = 0; i < 9; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM + YS, *this));
        s.talon = &talonAt(*this, Talon_Class, XM, height - YS);
        l.defaultAll();
    }
    // After each pass, everything that fits goes home, so later passes land on shorter rows.
    void startGame() override {
        startDealSample();
        while (!s.talon->cards.empty()) {
            s.talon->dealRowAvail({.frames = 3});
            fillAll();
        }
        stopSamples();
    }
    // The stack passed in is ignored. Any move may free a card anywhere, so all rows are
    // rescanned.
    void fillStack(Stack&) override {
        StateScope state(*this, S_FILL);
        fillAll();
    }

private:
    // Repeats until a full scan moves nothing. Each move takes a card off a row, so the loop ends.
    void fillAll() {
        while (_fillOne()) {
        }
    }
    // One move per call, then a fresh scan from the first row, because a move changes the row's
    // top card.
    bool _fillOne() {
        for (Stack* r : s.rows) {
            if (r->cards.empty()) continue;
            const CardList top{r->cards.back()};
            for (Stack* f : s.foundations)
                if (f->acceptsCards(r, top)) {
                    moveMove(1, *r, *f);
                    return true;
                }
        }
        return false;
    }
};

// The Aces of every deck start on the foundations; only a King fills an
// empty row.
class Lightweight : public StreetsAndAlleys {
public:
    // knobs is replaced whole, so reserves and texts return to their defaults.
    explicit Lightweight(const GameInfo& gi) : StreetsAndAlleys(gi) {
        Foundation_Class = stackKind<SS_FoundationStack>({.max_move = 0});
        RowStack_Class = stackKind<RK_RowStack>({.base_rank = KING});
        Solver_Class = OrbexWrapper{{.sbb = "rank", .sm = "unlimited", .esf = "kings"}};
        // Twelve rows of up to 20 cards, dealt with seven passes and then one more.
        knobs = {.playcards = 20, .rows = 12, .deal = {7, 1}};
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int decks = gameinfo.decks;
        // The table is as wide as the foundations or the rows, whichever count is larger. Two
        // decks: 8 against 12 gives 12.
        const int max_rows = std::max(decks * 4, knobs.rows);
        setSize(XM + max_rows * XS, YM + 2 * YS + knobs.playcards * l.YOFFSET);
        // Foundations are centred. Two decks start (12 - 8) * XS / 2, two cards in.
        int x = XM + (max_rows - decks * 4) * XS / 2;
        // Suit-major order: index suit * decks + deck.
        for (int suit = 0; suit < 4; ++suit)
            for (int deck = 0; deck < decks; ++deck, x += XS)
                s.foundations.push_back(&Foundation_Class(x, YM, *this, {.suit = suit}));
        x = XM + (max_rows - knobs.rows) * XS / 2;
        for (int i = 0; i < knobs.rows; ++i) s.rows.push_back(&RowStack_Class(x + i * XS, YM + YS, *this));
        s.talon = &talonAt(*this, Talon_Class, width - XS, height - YS);
        l.defaultAll();
    }
    // Moved to the top, the Aces of every deck come off the talon first.
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }
    void startGame() override {
        // That first dealRow places one Ace per foundation without animation, 8 with two decks.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        _startDealNumRows(knobs.deal[0]);
        // deal[1] more passes give each row its last cards.
        for (int i = 0; i < knobs.deal[1]; ++i) s.talon->dealRowAvail();
    }
};

// Three decks; only runs of a suit move as a unit, any card fills an empty row.
struct CastleMount : Lightweight {
    // Lightweight's table with suit runs and rows that any card may fill.
    explicit CastleMount(const GameInfo& gi) : Lightweight(gi) {
        RowStack_Class = stackKind<Spider_SS_RowStack>();
        Solver_Class = {};
        // Three decks: 156 less 12 Aces leaves 144, or 12 per row, dealt as 11 passes plus 1.
        knobs.deal = {11, 1};
    }
    int getQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const override {
        return _getSpiderQuickPlayScore(ncards, from_stack, to_stack);
    }
};

// Four decks with a waste and a reserve of eight cards; only a King fills
// an empty row.
class Soother : public Game {
public:
    // One pass through the talon.
    explicit Soother(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<WasteTalonStack>({.max_rounds = 1});
        Waste_Class = stackKind<WasteStack>();
        // max_move 1 lets a top card come back off a foundation.
        Foundation_Class = stackKind<SS_FoundationStack>({.max_move = 1});
        RowStack_Class = stackKind<RK_RowStack>({.base_rank = KING, .max_move = 1});
        ReserveStack_Class = stackKind<ReserveStack>({.max_cards = 8});
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_Rows;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // Eleven card columns: talon, waste and then nine rows.
        setSize(XM + 11 * XS, YM + 4 * YS + 12 * l.YOFFSET);
        s.talon = &talonAt(*this, Talon_Class, XM, YM);
        l.createText(*s.talon, "s");
        s.waste = &Waste_Class(XM + XS, YM, *this);
        l.createText(*s.waste, "s");
        // Two lines of eight foundations from two and a half cards in. Suit j % 4 gives each suit
        // four foundations.
        for (int line = 0; line < 2; ++line)
            for (int j = 0; j < 8; ++j)
                s.foundations.push_back(
                    &Foundation_Class(XM + 5 * XS / 2 + j * XS, YM + line * YS, *this, {.suit = j % 4}));
        // The reserve fans down under the talon, at the level of the rows.
        Stack& reserve = ReserveStack_Class(XM, YM + 2 * YS, *this);
        fanDown(reserve, l);
        l.createText(reserve, "n");
        s.reserves.push_back(&reserve);
        // Nine rows from the third column, on the reserve's line.
        for (int i = 0; i < 9; ++i) s.rows.push_back(&RowStack_Class(XM + (2 + i) * XS, YM + 2 * YS, *this));
        l.defaultStackGroups();
    }
    // Nine rows of five, then the waste's first card.
    void startGame() override { _startDealNumRowsAndDealRowAndCards(4); }
    // Quick play prefers any row and scores all other targets equally.
    int getQuickPlayScore(int, const Stack&, const Stack& to_stack) const override {
        return contains(s.rows, &to_stack) ? 1 : 0;
    }
};

}  // namespace

// Registers each game of the family with its id, names, type flags, deck count and expected deal
// counts.
void registerBeleagueredCastleGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // The games on the family's shared layouts carry both flags. Several games on tables of their
    // own use GT_BELEAGUERED_CASTLE without GT_OPEN.
    constexpr int CASTLE = GT_BELEAGUERED_CASTLE | GT_OPEN;
    // 4 rows of 7 and 4 of 6 make the 52 cards. The foundations start empty.
    const DealtCounts STREETS{.foundations = same(4, 0), .rows = same(4, 7) + same(4, 6)};
    // The 4 Aces home and 8 rows of 6 make 52.
    const DealtCounts ACES_HOME{.foundations = same(4, 1), .rows = same(8, 6)};
    // Counts are left undeclared where the deal diverts cards home, because the row lengths vary
    // with each shuffle.
    const char* CITADEL = "the cards that fit a foundation while dealing go there, so the rows vary";
    // 2 rows of 6 and 8 of 5 make 52.
    const DealtCounts FORTRESS{.foundations = same(4, 0), .rows = same(2, 6) + same(8, 5)};
    // 10 rows of 5 plus one card in each of 2 cells make 52.
    const DealtCounts BASTION{.foundations = same(4, 0), .rows = same(10, 5), .reserves = same(2, 1)};
    registerTable(gm, {
        game<StreetsAndAlleys>({.id = 146, .name = n_("Streets and Alleys"), .game_type = CASTLE, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = STREETS}),
        game<BeleagueredCastle>({.id = 34, .name = n_("Beleaguered Castle"), .game_type = CASTLE, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Laying Siege"), n_("Sham Battle")},
            .dealt = ACES_HOME}),
        game<Citadel>({.id = 145, .name = n_("Citadel"), .game_type = CASTLE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Under Siege")}, .dealt = {.undeclared = CITADEL}}),
        game<ExiledKings>({.id = 535, .name = n_("Exiled Kings"), .game_type = CASTLE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = {.undeclared = CITADEL}}),
        game<Siegecraft>({.id = 831, .name = n_("Siegecraft"), .game_type = CASTLE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 1), .rows = same(8, 6), .reserves = same(1, 0)}}),
        game<Stronghold>({.id = 300, .name = n_("Stronghold"), .game_type = CASTLE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = same(4, 7) + same(4, 6), .reserves = same(1, 0)}}),
        game<PrivateLane>({.id = 301, .name = n_("Private Lane"), .game_type = CASTLE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Fastness")},
            .dealt = {.foundations = same(4, 0), .rows = same(4, 7) + same(4, 6), .reserves = same(2, 0)}}),
        game<PenelopesWeb>({.id = 665, .name = n_("Penelope's Web"), .game_type = CASTLE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = STREETS}),
        game<Fortress>({.id = 147, .name = n_("Fortress"), .game_type = CASTLE, .decks = 1, .redeals = 0,
            .skill_level = SL_SKILL, .dealt = FORTRESS}),
        game<Bastion>({.id = 324, .name = n_("Bastion"), .game_type = CASTLE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = BASTION}),
        game<TenByOne>({.id = 325, .name = n_("Ten by One"), .game_type = CASTLE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = same(2, 6) + same(8, 5), .reserves = same(1, 0)}}),
        // The first foundation card fixes the base rank.
        game<Chessboard>({.id = 148, .name = n_("Chessboard"), .game_type = CASTLE, .decks = 1, .redeals = 0,
            .skill_level = SL_SKILL, .dealt = FORTRESS}),
        game<Lasker>({.id = 881, .name = n_("Lasker"), .game_type = CASTLE, .decks = 1, .redeals = 0,
            .skill_level = SL_SKILL, .dealt = FORTRESS}),
        game<Morphy>({.id = 951, .name = n_("Morphy"), .game_type = CASTLE, .decks = 1, .redeals = 0,
            .skill_level = SL_SKILL, .dealt = FORTRESS}),
        game<SelectiveCastle>({.id = 524, .name = n_("Selective Castle"), .game_type = CASTLE, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = STREETS}),
        game<CastlesEnd>({.id = 650, .name = n_("Castles End"), .game_type = CASTLE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = BASTION}),
        // Tables of their own.
        game<Zerline>({.id = 306, .name = n_("Zerline"), .game_type = GT_BELEAGUERED_CASTLE, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 63, .waste = 1, .foundations = same(8, 0), .rows = same(8, 5), .reserves = same(1, 0)}}),
        game<Zerline3Decks>({.id = 395, .name = n_("Zerline (3 Decks)"),
            .game_type = GT_BELEAGUERED_CASTLE | GT_ORIGINAL, .decks = 3, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 115, .waste = 1, .foundations = same(12, 0), .rows = same(8, 5),
                      .reserves = same(1, 0)}}),
        game<Chequers>({.id = 351, .name = n_("Chequers"), .game_type = GT_BELEAGUERED_CASTLE, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 4, .foundations = same(8, 0), .rows = same(25, 4)}}),
        game<CastleOfIndolence>({.id = 393, .name = n_("Castle of Indolence"), .game_type = GT_BELEAGUERED_CASTLE,
            .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(8, 0), .rows = same(4, 7) + same(4, 6), .reserves = same(4, 13)}}),
        game<Rittenhouse>({.id = 400, .name = n_("Rittenhouse"), .game_type = CASTLE, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.undeclared = "the cards that fit their foundations while dealing go there, so the rows vary"}}),
        game<Lightweight>({.id = 507, .name = n_("Lightweight"), .game_type = CASTLE | GT_ORIGINAL, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = {.foundations = same(8, 1), .rows = same(12, 8)}}),
        game<CastleMount>({.id = 508, .name = n_("Castle Mount"), .game_type = CASTLE, .decks = 3, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = {.foundations = same(12, 1), .rows = same(12, 12)}}),
        game<Soother>({.id = 626, .name = n_("Soother"), .game_type = GT_4DECK_TYPE | GT_ORIGINAL, .decks = 4,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 162, .waste = 1, .foundations = same(16, 0), .rows = same(9, 5),
                      .reserves = same(1, 0)}}),
    });
}

}  // namespace tavro
