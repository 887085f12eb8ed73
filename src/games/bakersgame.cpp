// The Baker's Game family: open one-deck games that build the rows by suit.
// Baker's Game and Seahaven Towers are FreeCell with same-suit rows; Tuxedo
// and its kin have rows that go round the corner, foundations in a column
// and free cells along the bottom.
#include <algorithm>

#include "engine/stacks/foundation.h"
#include "engine/core/gamedb.h"
#include "engine/hint/hint.h"
#include "engine/view/layout.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/rowstack.h"
#include "engine/solver/solver.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "games/family.h"
#include "games/freecell.h"

namespace tavro {
namespace {

struct BakersGame : FreeCell {
    explicit BakersGame(const GameInfo& gi) : FreeCell(gi) {
        RowStack_Class = stackKind<SuperMoveSS_RowStack>();
        Solver_Class = OrbexWrapper{{.sbb = "suit"}};
    }
};

// Empty rows take only a King, and the free cells alone size a pile.
struct KingOnlyBakersGame : BakersGame {
    explicit KingOnlyBakersGame(const GameInfo& gi) : BakersGame(gi) {
        RowStack_Class = stackKind<FreeCell_SS_RowStack>({.base_rank = KING});
        Solver_Class = OrbexWrapper{{.sbb = "suit", .esf = "kings"}};
    }
};

// Eight free cells along the bottom, every other one dealt a card.
struct EightOff : KingOnlyBakersGame {
    explicit EightOff(const GameInfo& gi) : KingOnlyBakersGame(gi) { knobs.reserves = 8; }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // The row area is at least two card heights, or one card height plus room to fan fifteen
        // cards; with YS 100 and YOFFSET 20 that is max(200, 400) = 400.
        const int h = std::max(2 * YS, YS + 15 * l.YOFFSET);
        // Eight columns wide; the height stacks the foundation line, the row area h and the
        // free-cell line below it.
        setSize(XM + 8 * XS, YM + YS + h + YS);
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&Foundation_Class(XM + (2 + i) * XS, YM, *this, {.suit = i}));
        for (int i = 0; i < 8; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM + YS, *this));
        // The free cells sit on the bottom line, which is why this reads height only after setSize
        // has fixed it.
        const int y = height - YS;
        // The free-cell count here is the literal 8, not knobs.reserves, so a change to one must
        // be matched in the other.
        for (int i = 0; i < 8; ++i) s.reserves.push_back(&ReserveStack_Class(XM + i * XS, y, *this));
        // Drops from half a card above the free cells down to the table's edge land in the free
        // cells rather than in the rows above them.
        setRegion(s.reserves, Rect{-999, y - l.CH / 2, 999999, 999999});
        s.talon = &talonAt(*this, Talon_Class, XM, YM);
        l.defaultStackGroups();
    }
    void startGame() override {
        // Deals six cards to each of the eight rows, 48 in all; the four cards left go to every
        // other free cell on the next line, 48 + 4 = 52.
        _startDealNumRowsAndDealSingleRow(5);
        s.talon->dealRow({.rows = StackList{s.reserves[0], s.reserves[2], s.reserves[4], s.reserves[6]}});
    }
};

// Ten rows of five; the free cells between the foundations, the two middle
// ones dealt a card.
struct SeahavenTowers : KingOnlyBakersGame {
    explicit SeahavenTowers(const GameInfo& gi) : KingOnlyBakersGame(gi) { knobs.rows = 10; }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // Ten columns wide; the row area is the larger of three card heights and twenty fanned
        // cards.
        setSize(XM + 10 * XS, YM + YS + std::max(3 * YS, 20 * l.YOFFSET));
        // The four free cells fill columns 3 to 6, between the foundations at the two ends.
        for (int i = 0; i < 4; ++i) s.reserves.push_back(&ReserveStack_Class(XM + (i + 3) * XS, YM, *this));
        // Spades and hearts at the left end, diamonds and clubs at the right.
        const int column[] = {9, 0, 1, 8};
        // Suit s goes to column[s], so suit 0 lands in column 9, suit 1 in column 0, suit 2 in
        // column 1 and suit 3 in column 8.
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(&Foundation_Class(XM + column[suit] * XS, YM, *this, {.suit = suit}));
        for (int i = 0; i < 10; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM + YS, *this));
        setRegion(s.rows, Rect{-999, YM + YS - l.CH / 2, 999999, 999999});
        // The talon goes at the bottom left, below the rows, since the top line is full.
        s.talon = &talonAt(*this, Talon_Class, XM, height - YS);
        l.defaultStackGroups();
    }
    void startGame() override {
        // Five cards to each of the ten rows make 50; the two left go to the middle free cells at
        // positions 1 and 2, as SEAHAVEN_DEAL's {0, 1, 1, 0} records.
        _startDealNumRowsAndDealSingleRow(4);
        s.talon->dealRow({.rows = slice(s.reserves, 1, 3)});
    }
};

struct RelaxedSeahavenTowers : SeahavenTowers {
    explicit RelaxedSeahavenTowers(const GameInfo& gi) : SeahavenTowers(gi) {
        RowStack_Class = stackKind<KingSS_RowStack>();
        // The solver's settings follow the row kind: still suit builds with King-only empty rows,
        // now with unlimited moves.
        Solver_Class = OrbexWrapper{{.sbb = "suit", .sm = "unlimited", .esf = "kings"}};
    }
};

// These counts alone size and place the rows and free cells in Tuxedo::createGame.
struct TuxedoKnobs {
    int rows = 7;
    int reserves = 7;
};

// Rows by suit that go round the corner, King onto Ace; any run moves.
class Tuxedo : public Game {
public:
    explicit Tuxedo(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        RowStack_Class = stackKind<SS_RowStack>({.mod = 13});
        // With mod 13 on both rows and foundations the ranks wrap, and max_move 0 keeps cards from
        // leaving a foundation.
        Foundation_Class = stackKind<SS_FoundationStack>({.mod = 13, .max_move = 0});
        ReserveStack_Class = stackKind<ReserveStack>();
        Hint_Class = hintKind<FreeCellType_Hint>();
        Solver_Class = OrbexWrapper{{.sbb = "suit", .sm = "unlimited"}};
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // m is the wider of the two lines; the narrower one is shifted in by (m - count) * XS / 2,
        // so Opus's five free cells under seven rows start one column in.
        const int m = std::max(knobs.rows, knobs.reserves);
        const int h = std::max(3 * YS, YS + 15 * l.YOFFSET);
        // One column more than m holds the foundations, placed at width - XS.
        setSize(XM + (m + 1) * XS, YM + h + YS);
        const int fx = width - XS;
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(&Foundation_Class(fx, YM + suit * YS, *this, {.suit = suit}));
        // Anything dropped from half a card left of the foundation column to the right edge goes
        // to the foundations.
        setRegion(s.foundations, Rect{fx - l.CW / 2, -999, 999999, 999999});
        for (int i = 0; i < knobs.rows; ++i)
            s.rows.push_back(&RowStack_Class(XM + (m - knobs.rows) * XS / 2 + i * XS, YM, *this));
        const int ry = height - YS;
        for (int i = 0; i < knobs.reserves; ++i)
            s.reserves.push_back(&ReserveStack_Class(XM + (m - knobs.reserves) * XS / 2 + i * XS, ry, *this));
        setRegion(s.reserves, Rect{-999, ry - l.CH / 2, 999999, 999999});
        s.talon = &talonAt(*this, Talon_Class, XM + 1, ry);
        l.defaultStackGroups();
    }
    void startGame() override {
        // Seven cards to each of the seven rows make 49, and rows 0, 3 and 6 take the three left,
        // giving TUXEDO_DEAL's 8, 7, 7, 8, 7, 7, 8.
        _startDealNumRowsAndDealSingleRow(6);
        s.talon->dealRow({.rows = StackList{s.rows[0], s.rows[3], s.rows[6]}});
    }

protected:
    TuxedoKnobs knobs;
};

// The foundations start from the rank of the shuffle's top card and go
// round the corner; an empty row takes only the rank below it.
class Penguin : public FirstRankBaseCard<Tuxedo> {
public:
    explicit Penguin(const GameInfo& gi) : FirstRankBaseCard<Tuxedo>(gi) {
        GAME_VERSION = 2;
        // The board counts ranks from the base rank, so the rank below it
        // is the solver's King.
        Solver_Class = OrbexWrapper{{.sbb = "suit", .sm = "unlimited", .esf = "kings"}};
    }
    void startGame() override {
        // Three cards go to the foundations before the rows, so the 49 dealt after them to seven
        // rows of seven use the whole deck.
        dealBaseCards(3);
        _startDealNumRowsAndDealSingleRow(6);
    }

protected:
    void setBaseCard(AbstractCard* card) override {
        FirstRankBaseCard<Tuxedo>::setBaseCard(card);
        // The rank below the base wraps: base rank 5 gives 4, and base rank 0 gives (0 + 12) % 13
        // = 12.
        for (Stack* r : s.rows) r->cap.base_rank = (card->rank + 12) % 13;
    }
};

struct Opus : Penguin {
    // Five free cells, centred under the seven rows by createGame; the rows and deal are
    // Penguin's.
    explicit Opus(const GameInfo& gi) : Penguin(gi) { knobs.reserves = 5; }
};

// A row's top card lies face down while the free cell below it is taken.
struct Flipper_Row : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    bool canFlipCard() const override {
        // The parent's rule must hold too, and the free cell with the same index as this row must
        // be empty.
        return AC_RowStack::canFlipCard() && cellBelow().cards.empty();
    }
    const Stack& cellBelow() const {
        const auto& rows = game->s.rows;
        // The row's position in the row list picks the free cell with the same index; Tuxedo's
        // layout gives seven of each.
        const auto i = static_cast<std::size_t>(std::find(rows.begin(), rows.end(), this) - rows.begin());
        return *game->s.reserves.at(i);
    }
};

struct Flipper : Tuxedo {
    explicit Flipper(const GameInfo& gi) : Tuxedo(gi) {
        RowStack_Class = stackKind<Flipper_Row>();
        Foundation_Class = stackKind<SS_FoundationStack>();
        Hint_Class = hintKind<DefaultHint>();
        Solver_Class = {};
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void fillStack(Stack&) override {
        // The stack argument is ignored: every row that has a free cell of its own is checked
        // after each fill.
        for (std::size_t i = 0; i < s.reserves.size() && i < s.rows.size(); ++i) {
            Stack& row = *s.rows[i];
            if (row.cards.empty()) continue;
            const bool taken = !s.reserves[i]->cards.empty();
            // The top card is flipped whenever its face disagrees with its cell: face up over a
            // taken cell turns down, face down over an empty cell turns up.
            if (taken == static_cast<bool>(row.cards.back()->face_up)) singleFlipMove(row);
        }
    }
};

}  // namespace

void registerBakersGameGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // The FreeCell type flag combined with the open-game flag, shared by most entries below.
    constexpr int FREECELL = GT_FREECELL | GT_OPEN;
    const DealtCounts TUXEDO_DEAL{
        .foundations = same(4, 0), .rows = {8, 7, 7, 8, 7, 7, 8}, .reserves = same(7, 0)};
    // The Penguin-style deal for a given number of free cells: three cards spread over four
    // foundations and seven rows of seven, 3 + 49 = 52.
    const auto penguin = [](int reserves) {
        return DealtCounts{.foundations = spread(4, 3), .rows = same(7, 7), .reserves = same(reserves, 0)};
    };
    const DealtCounts SEAHAVEN_DEAL{.foundations = same(4, 0), .rows = same(10, 5), .reserves = {0, 1, 1, 0}};
    registerTable(gm, {
        game<BakersGame>({.id = 45, .name = n_("Baker's Game"), .game_type = FREECELL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = same(4, 7) + same(4, 6), .reserves = same(4, 0)}}),
        game<KingOnlyBakersGame>({.id = 26, .name = n_("King Only Baker's Game"), .game_type = FREECELL,
            .decks = 1, .redeals = NO_REDEAL, .skill_level = SL_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = same(4, 7) + same(4, 6), .reserves = same(4, 0)}}),
        game<EightOff>({.id = 258, .name = n_("Eight Off"), .game_type = FREECELL, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = same(8, 6), .reserves = {1, 0, 1, 0, 1, 0, 1, 0}}}),
        game<SeahavenTowers>({.id = 9, .name = n_("Seahaven Towers"), .game_type = FREECELL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_SKILL,
            .altnames = {n_("Sea Towers"), n_("Towers"), n_("Tours du Alice")}, .dealt = SEAHAVEN_DEAL}),
        game<RelaxedSeahavenTowers>({.id = 6, .name = n_("Relaxed Seahaven Towers"),
            .game_type = FREECELL | GT_RELAXED, .decks = 1, .redeals = NO_REDEAL, .skill_level = SL_SKILL,
            .dealt = SEAHAVEN_DEAL}),
        game<Penguin>({.id = 64, .name = n_("Penguin"), .game_type = FREECELL, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Beak and Flipper")}, .dealt = penguin(7)}),
        game<Opus>({.id = 427, .name = n_("Opus"), .game_type = FREECELL, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .dealt = penguin(5)}),
        game<Tuxedo>({.id = 629, .name = n_("Tuxedo"), .game_type = FREECELL, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .dealt = TUXEDO_DEAL}),
        game<Flipper>({.id = 713, .name = n_("Flipper"), .game_type = FREECELL | GT_ORIGINAL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = TUXEDO_DEAL}),
    });
}

}  // namespace tavro
