// The Yukon family: the whole deck dealt at the start, any group of face-up
// cards moving when its first card fits, and foundations up by suit that
// keep their cards.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/foundation.h"
#include "engine/game.h"
#include "engine/gamedb.h"
#include "engine/hint.h"
#include "engine/layout.h"
#include "engine/mygettext.h"
#include "engine/rowstack.h"
#include "engine/stackkinds.h"
#include "engine/talon.h"
#include "games/family.h"

namespace tavro {
namespace {

// ------------------------------------------------------------ row kinds

// One rank up or down, in the row's suit.
struct Alaska_RowStack : Yukon_SS_RowStack {
    using Yukon_SS_RowStack::Yukon_SS_RowStack;
    bool _isYukonSequence(const AbstractCard& c1, const AbstractCard& c2) const override {
        return c1.suit == c2.suit && (joinsByRank(c1, c2) || joinsByRank(c2, c1));
    }
    std::string getHelp() const override {
        return _("Tableau. Build up or down by suit, can move any face-up cards regardless of sequence.");
    }
};

// One rank up or down, in the other colour.
struct Roslin_RowStack : Yukon_AC_RowStack {
    using Yukon_AC_RowStack::Yukon_AC_RowStack;
    bool _isYukonSequence(const AbstractCard& c1, const AbstractCard& c2) const override {
        return c1.color != c2.color && (joinsByRank(c1, c2) || joinsByRank(c2, c1));
    }
    std::string getHelp() const override {
        return _("Tableau. Build up or down by alternate color, can move any face-up cards regardless of sequence.");
    }
};

struct Brisbane_RowStack : Yukon_AC_RowStack {
    using Yukon_AC_RowStack::Yukon_AC_RowStack;
    bool _isYukonSequence(const AbstractCard& c1, const AbstractCard& c2) const override { return joinsByRank(c1, c2); }
    std::string getHelp() const override {
        return _("Tableau. Build down regardless of suit, can move any face-up cards regardless of sequence.");
    }
};

// ------------------------------------------------------------ the base game

struct YukonKnobs {
    // Options of the layout method; unless given: rows 7, no talon count,
    // room for 25 cards in a row.
    LayoutArgs layout = {};
};

class Yukon : public Game {
public:
    explicit Yukon(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        Foundation_Class = stackKind<SS_FoundationStack>();
        RowStack_Class = stackKind<Yukon_AC_RowStack>({.base_rank = KING});
        Hint_Class = hintKind<Yukon_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override { createTable(); }
    // Row k gets k covered cards, then every row but the first five open ones.
    void startGame() override {
        for (std::size_t i = 1; i < s.rows.size(); ++i)
            s.talon->dealRow({.rows = slice(s.rows, i), .flip = 0, .frames = 0});
        for (int i = 0; i < 4; ++i) s.talon->dealRow({.rows = slice(s.rows, 1), .frames = 0});
        _startAndDealRow();
    }
    // The piles move regardless of sequence: there is nothing to show.
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }

protected:
    // Builds the table of the knobs and hands back its layout. The
    // foundations never give a card back.
    std::unique_ptr<Layout> createTable() {
        auto l = std::make_unique<Layout>(*this);
        const StackArgs bound = DIFF_SUITS ? StackArgs{.max_move = 0} : StackArgs{.suit = ANY_SUIT, .max_move = 0};
        l->createGame(Layout_Method,
                      LayoutClasses{.talon_class = Talon_Class,
                                    .waste_class = stackKind<WasteStack>(),
                                    .foundation_class = {StackWrapper{Foundation_Class, bound}},
                                    .row_class = RowStack_Class},
                      knobs.layout.filled({.rows = 7, .texts = false, .playcards = 25}));
        return l;
    }

    LayoutMethod Layout_Method = &Layout::yukonLayout;
    // Each foundation keeps the suit of its place in the layout.
    bool DIFF_SUITS = true;
    YukonKnobs knobs;
};

// ------------------------------------------------------------ rows of their own

struct RussianSolitaire : Yukon {
    explicit RussianSolitaire(const GameInfo& gi) : Yukon(gi) {
        RowStack_Class = stackKind<Yukon_SS_RowStack>({.base_rank = KING});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
};

// Other suits, a rank apart.
bool moosehideMatch(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) {
    return c1.suit != c2.suit && std::abs(c1.rank - c2.rank) == 1;
}

struct Moosehide : Yukon {
    explicit Moosehide(const GameInfo& gi) : Yukon(gi) {
        RowStack_Class = stackKind<Yukon_BO_RowStack>({.base_rank = KING});
        HighlightMatch_Rule = &moosehideMatch;
    }
};

// Three covered cards on every row; more open cards in the middle.
struct Odessa : RussianSolitaire {
    using RussianSolitaire::RussianSolitaire;
    void startGame() override {
        _dealNumRows(3, 0);
        _dealNumRows(2);
        for (int i = 0; i < 2; ++i) s.talon->dealRow({.rows = slice(s.rows, 1, 6), .frames = 0});
        _startAndDealRow();
    }
};

struct Alaska : RussianSolitaire {
    explicit Alaska(const GameInfo& gi) : RussianSolitaire(gi) {
        RowStack_Class = stackKind<Alaska_RowStack>({.base_rank = KING});
    }
};

struct Roslin : Yukon {
    explicit Roslin(const GameInfo& gi) : Yukon(gi) { RowStack_Class = stackKind<Roslin_RowStack>({.base_rank = KING}); }
};

// Any group fills an empty row; the three cards left go to the first rows.
struct Brisbane : Yukon {
    explicit Brisbane(const GameInfo& gi) : Yukon(gi) {
        RowStack_Class = stackKind<Brisbane_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
    void startGame() override {
        for (std::size_t i = 1; i < 7; ++i) s.talon->dealRow({.rows = slice(s.rows, i), .flip = 0, .frames = 0});
        _dealNumRows(3);
        _startAndDealRow();
        s.talon->dealRowAvail();
    }
};

// ------------------------------------------------------------ more decks

// Covered cards as Yukon's up to `covered`, then open passes over every row.
struct DoubleYukon : Yukon {
    explicit DoubleYukon(const GameInfo& gi) : Yukon(gi) { knobs = {.layout = {.rows = 10}}; }
    void startGame() override {
        for (std::size_t i = 1; i < s.rows.size() - 1; ++i)
            s.talon->dealRow({.rows = slice(s.rows, i), .flip = 0, .frames = 0});
        _dealNumRows(5);
        _startAndDealRow();
    }
};

struct DoubleRussianSolitaire : DoubleYukon {
    explicit DoubleRussianSolitaire(const GameInfo& gi) : DoubleYukon(gi) {
        RowStack_Class = stackKind<Yukon_SS_RowStack>({.base_rank = KING});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
};

struct TripleYukon : Yukon {
    explicit TripleYukon(const GameInfo& gi) : Yukon(gi) { knobs = {.layout = {.rows = 13, .playcards = 34}}; }
    void startGame() override {
        for (std::size_t i = 1; i < s.rows.size(); ++i)
            s.talon->dealRow({.rows = slice(s.rows, i), .flip = 0, .frames = 0});
        _dealNumRows(5);
        _startAndDealRow();
    }
};

struct TripleRussianSolitaire : TripleYukon {
    explicit TripleRussianSolitaire(const GameInfo& gi) : TripleYukon(gi) {
        RowStack_Class = stackKind<Yukon_SS_RowStack>({.base_rank = KING});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
};

struct QuadrupleYukon : Yukon {
    explicit QuadrupleYukon(const GameInfo& gi) : Yukon(gi) { knobs = {.layout = {.rows = 16, .playcards = 34}}; }
    void startGame() override {
        for (std::size_t i = 1; i < s.rows.size(); ++i)
            s.talon->dealRow({.rows = slice(s.rows, i), .flip = 0, .frames = 0});
        s.talon->dealRow({.rows = slice(s.rows, 1, 13), .frames = 0});
        for (int i = 0; i < 4; ++i) s.talon->dealRow({.rows = slice(s.rows, 1), .frames = 0});
        _startAndDealRow();
    }
};

// ------------------------------------------------------------ tables of their own

// No foundations: won with every non-empty row a King-to-Ace run in
// alternate colours.
struct YukonKings : Yukon {
    using Yukon::Yukon;
    void createGame() override {
        Layout l(*this);
        const int playcards = 25;
        const int w = l.XM + 7 * l.XS, h = l.YM + l.YS + playcards * l.YOFFSET;
        setSize(w, h);
        for (int i = 0; i < 7; ++i) s.rows.push_back(&RowStack_Class(l.XM + i * l.XS, l.YM, *this));
        s.talon = &talonAt(*this, Talon_Class, l.XM, h - l.YS);
        l.defaultStackGroups();
    }
    bool isGameWon() const override {
        bool any = false;
        for (const Stack* r : s.rows) {
            if (r->cards.empty()) continue;
            any = true;
            if (r->cards.size() != 13 || !cardsFaceUp(r->cards) || r->cards.front()->rank != KING ||
                !isAlternateColorSequence(r->cards))
                return false;
        }
        return any;
    }
};

// Free cells above the rows.
class YukonCells : public Yukon {
public:
    explicit YukonCells(const GameInfo& gi) : Yukon(gi) { Reserve_Stack = stackKind<ReserveStack>(); }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int h = YM + std::max(((2 * l.CH) / 27) * l.YOFFSET, 5 * YS);
        const int w1 = 7 * (XS + XM), w2 = 2 * XS;
        if (w2 + 13 * l.XOFFSET > w1) l.XOFFSET = (w1 - w2) / 13;
        for (int i = 0; i < RESERVES; ++i) {
            Stack& r = Reserve_Stack(3 * XM + i * XS, YM, *this);
            r.CARD_XOFFSET = l.XOFFSET;
            if (RESERVE_TEXT) l.createText(r, "sw");
            s.reserves.push_back(&r);
        }
        for (int i = 0; i < 7; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM + YS, *this));
        StackList region = s.rows;
        region.insert(region.end(), s.reserves.begin(), s.reserves.end());
        setRegion(region, Rect{-999, -999, XM + 7 * XS - l.CW / 2, 999999});
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(&Foundation_Class(XM + 7 * XS, YM + suit * YS, *this, {.suit = suit, .max_move = 0}));
        s.talon = &talonAt(*this, Talon_Class, XM, h - YS);
        setSize(XM + 8 * XS, h);
        l.defaultAll();
    }

protected:
    StackFactory Reserve_Stack;
    int RESERVES = 2;
    bool RESERVE_TEXT = false;
};

struct RussianCell : YukonCells {
    explicit RussianCell(const GameInfo& gi) : YukonCells(gi) {
        RowStack_Class = stackKind<Yukon_SS_RowStack>({.base_rank = KING});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
};

// Thirteen open cards on one reserve, played from the top.
struct YukonicPlague : YukonCells {
    explicit YukonicPlague(const GameInfo& gi) : YukonCells(gi) {
        Reserve_Stack = stackKind<OpenStack>();
        RESERVES = 1;
        RESERVE_TEXT = true;
    }
    void startGame() override {
        for (int i = 0; i < 13; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        for (int i = 0; i < 2; ++i) s.talon->dealRow({.rows = slice(s.rows, 1), .flip = 0, .frames = 0});
        for (std::size_t i = 0; i < 5; ++i) s.talon->dealRow({.rows = slice(s.rows, i + 1), .frames = 0});
        _startAndDealRow();
    }
};

}  // namespace

void registerYukonGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Row k holds down[k] covered cards under up[k] open ones.
    const auto rows = [](std::vector<int> down, std::vector<int> up, int foundations) {
        DealtStacks all, open;
        for (std::size_t i = 0; i < down.size(); ++i) {
            all.each.push_back(down[i] + up[i]);
            open.each.push_back(up[i]);
        }
        return DealtCounts{.talon = 0, .foundations = same(foundations, 0), .rows = all, .rows_face_up = open};
    };
    const auto yukon = [&](int foundations = 4) {
        return rows({0, 1, 2, 3, 4, 5, 6}, {1, 5, 5, 5, 5, 5, 5}, foundations);
    };
    const auto stairs = [](int n, int cap) {
        std::vector<int> out;
        for (int k = 0; k < n; ++k) out.push_back(std::min(k, cap));
        return out;
    };
    DealtCounts kings = yukon(0);
    kings.foundations = {};
    DealtCounts cells = yukon();
    cells.reserves = same(2, 0);
    DealtCounts plague = rows({0, 2, 2, 2, 2, 2, 2}, {1, 2, 3, 4, 5, 6, 6}, 4);
    plague.reserves = DealtStacks{13};
    registerTable(gm, {
        game<Yukon>({.id = 19, .name = n_("Yukon"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = yukon()}),
        game<RussianSolitaire>({.id = 20, .name = n_("Russian Solitaire"), .game_type = GT_YUKON, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = yukon()}),
        game<Odessa>({.id = 27, .name = n_("Odessa"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = rows({3, 3, 3, 3, 3, 3, 3}, {3, 5, 5, 5, 5, 5, 3}, 4)}),
        game<Alaska>({.id = 186, .name = n_("Alaska"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = yukon()}),
        game<DoubleYukon>({.id = 271, .name = n_("Double Yukon"), .game_type = GT_YUKON, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = rows(stairs(10, 8), std::vector<int>(10, 6), 8)}),
        game<TripleYukon>({.id = 272, .name = n_("Triple Yukon"), .game_type = GT_YUKON, .decks = 3, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = rows(stairs(13, 12), std::vector<int>(13, 6), 12)}),
        game<Moosehide>({.id = 339, .name = n_("Moosehide"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = yukon()}),
        game<Roslin>({.id = 387, .name = n_("Roslin"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Roslyn")}, .dealt = yukon()}),
        game<DoubleRussianSolitaire>({.id = 466, .name = n_("Double Russian Solitaire"), .game_type = GT_YUKON,
            .decks = 2, .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = rows(stairs(10, 8), std::vector<int>(10, 6), 8)}),
        game<TripleRussianSolitaire>({.id = 488, .name = n_("Triple Russian Solitaire"), .game_type = GT_YUKON,
            .decks = 3, .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = rows(stairs(13, 12), std::vector<int>(13, 6), 12)}),
        game<Brisbane>({.id = 603, .name = n_("Brisbane"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = rows({0, 1, 2, 3, 4, 5, 6}, {5, 5, 5, 4, 4, 4, 4}, 4)}),
        game<YukonicPlague>({.id = 826, .name = n_("Yukonic Plague"), .game_type = GT_YUKON, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = plague}),
        game<YukonCells>({.id = 925, .name = n_("Yukon Cells"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = cells}),
        game<YukonKings>({.id = 936, .name = n_("Yukon Kings"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = kings}),
        game<QuadrupleYukon>({.id = 942, .name = n_("Quadruple Yukon"), .game_type = GT_YUKON, .decks = 4,
            .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = rows(stairs(16, 15), {1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 5, 5, 5}, 16)}),
        game<RussianCell>({.id = 964, .name = n_("Russian Cell"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = cells}),
    });
}

}  // namespace tavro
