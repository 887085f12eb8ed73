// The PileOn family: games that gather the four cards of each rank. PileOn
// piles them up until four lie together; Foursome discards four of a kind
// from its free cells; Four by Four and Footling take all four of a rank on
// one foundation before the next rank.
#include <algorithm>
#include <string>

#include "engine/core/acard.h"
#include "engine/core/gamedb.h"
#include "engine/core/gamerecords.h"
#include "engine/core/mygettext.h"
#include "engine/core/text.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"
#include "games/golf.h"

namespace tavro {

namespace {

// ---------------------------------------------------------------------------
// PileOn

// Cards of one rank, piled up to PLAYCARDS; four together turn face down for
// good, in the move that completed them.
struct PileOn_RowStack : RK_RowStack {
    using RK_RowStack::RK_RowStack;
    void closeStack() override {
        if (cards.size() != 4) return;
        const int rank = cards.front()->rank;
        if (!std::all_of(cards.begin(), cards.end(), [rank](const AbstractCard* c) { return c->face_up && c->rank == rank; }))
            return;
        // Undo and redo replay the recorded turn; they must not add one of their own.
        const int state = game->moves.state;
        if (state == S_UNDO || state == S_REDO || state == S_RESTORE) return;
        game->flipAllMove(*this);
    }
    bool canFlipCard() const override { return false; }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// PileOn's knobs; a variant sets those it changes in its constructor.
struct PileOnKnobs {
    int twidth = 4;       // piles per line
    int nstacks = 15;     // piles
    int playcards = 4;    // cards per pile
    bool extracell = false;  // one free cell beside the piles
};

class PileOn : public Game {
public:
    using Game::Game;

    void createGame() override {
        Layout l(*this);
        const int w = l.XS + (knobs.playcards - 1) * l.XOFFSET + 3 * l.XOFFSET;
        const int lines = (knobs.nstacks - 1) / knobs.twidth + 1;
        const int exw = knobs.extracell ? l.XS + l.XM : 0;
        const int width = l.XM + knobs.twidth * w + exw, height = l.YM + lines * l.YS;
        setSize(width, height);
        if (knobs.extracell)
            s.reserves.push_back(&addStack<ReserveStack>(l.XM, (l.YM + lines * l.YS) / 2 - l.YS / 2));
        for (int i = 0; i < lines; ++i) {
            for (int j = 0; j < knobs.twidth && static_cast<int>(s.rows.size()) < knobs.nstacks; ++j) {
                Stack& pile = addStack<PileOn_RowStack>(l.XM + exw + j * w, l.YM + i * l.YS,
                                                        {.dir = 0, .max_cards = knobs.playcards});
                fanRight(pile, l);
                s.rows.push_back(&pile);
            }
        }
        s.talon = &addStack<InitialDealTalonStack>(width - l.XS, height - l.YS);
        sg.openstacks = s.rows;
        sg.openstacks.insert(sg.openstacks.end(), s.reserves.begin(), s.reserves.end());
        sg.dropstacks = sg.openstacks;
        sg.talonstacks = {s.talon};
        sg.reservestacks = s.reserves;
    }
    void startGame() override {
        const StackList rows = slice(s.rows, 0, s.rows.size() - 2);
        for (int i = 0; i < knobs.playcards - 1; ++i) s.talon->dealRow({.rows = rows, .frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = rows});
    }
    // Every pile is done or empty; a card in the free cell leaves three of
    // its rank face up in the piles, so the piles alone tell.
    bool isGameWon() const override {
        return std::all_of(s.rows.begin(), s.rows.end(), [](const Stack* r) {
            return std::none_of(r->cards.begin(), r->cards.end(), [](const AbstractCard* c) { return c->face_up; });
        });
    }
    bool shallHighlightMatch(const Stack&, const AbstractCard& card1, const Stack&,
                             const AbstractCard& card2) const override {
        return card1.rank == card2.rank;
    }

protected:
    PileOnKnobs knobs;
};

// Ace and 6 to King.
struct SmallPileOn : PileOn {
    explicit SmallPileOn(const GameInfo& gi) : PileOn(gi) { knobs = {.twidth = 3, .nstacks = 11}; }
};

struct RelaxedPileOn : PileOn {
    explicit RelaxedPileOn(const GameInfo& gi) : PileOn(gi) { knobs.extracell = true; }
};

// ---------------------------------------------------------------------------
// Foursome

// Foursome's knobs; Quartets deals everything out at once.
struct FoursomeKnobs {
    int rows = 6;
    bool texts = true;  // the talon's card count
};

class Foursome : public Game {
public:
    explicit Foursome(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        Talon_Class = stackKind<DealRowTalonStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_ACW;
    }

    void createGame() override {
        Layout l(*this);
        const int rows = knobs.rows, m = std::max(8, rows);
        setSize(l.XM + m * l.XS, l.YM + 2 * l.YS + 13 * l.YOFFSET);
        for (int i = 0; i < 4; ++i)
            s.reserves.push_back(&addStack<ReserveStack>(l.XM + (l.XS * (m - 4)) / 2 + i * l.XS, l.YM));
        // The player never puts a card there: only a set of four goes.
        Stack& f = addStack<AbstractFoundationStack>(l.XM + (m - 1) * l.XS, l.YM,
                                                     {.suit = ANY_SUIT, .max_accept = 0, .max_cards = 52});
        l.createText(f, "nw");
        s.foundations.push_back(&f);
        for (int i = 0; i < rows; ++i)
            s.rows.push_back(&addStack<UD_AC_RowStack>(l.XM + (l.XS * (m - rows)) / 2 + i * l.XS, l.YM + l.YS,
                                                       {.mod = 13}));
        s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM, {});
        if (knobs.texts) l.createText(*s.talon, "ne");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealRow();
    }
    // Four of a kind in the free cells leave together, within the move that
    // completed them.
    void fillStack(Stack&) override {
        const StackList& cells = s.reserves;
        if (cells.front()->cards.empty()) return;
        const int rank = cells.front()->cards.back()->rank;
        for (const Stack* c : cells)
            if (c->cards.empty() || c->cards.back()->rank != rank) return;
        const StateScope fill(*this, S_FILL);
        playSample("droppair", 200);
        Stack& f = *s.foundations.front();
        for (Stack* c : cells) {
            moveMove(1, *c, f, 4);
            flipMove(f);
        }
    }

protected:
    FoursomeKnobs knobs;
};

// Everything dealt to eight columns; the free cells start empty.
struct Quartets : Foursome {
    explicit Quartets(const GameInfo& gi) : Foursome(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        knobs = {.rows = 8, .texts = false};
    }
    void startGame() override {
        _startDealNumRowsAndDealSingleRow(5);
        s.talon->dealRowAvail();
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// Four by Four

namespace {

// Takes the four cards of a rank (of every deck), then the next rank.
struct FourByFour_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    int perRank() const { return 4 * game->gameinfo.decks; }
    // The cards on top that share the top card's rank, at most a full set.
    int _getNumSameCards() const {
        if (cards.empty()) return 0;
        const int rank = cards.back()->rank;
        int n = 0;
        for (auto it = cards.rbegin(); it != cards.rend() && n < perRank() && (*it)->rank == rank; ++it) ++n;
        return n;
    }
    // 1 once a full set of the top rank lies together, else 0.
    int _getDir() const {
        const int n = perRank();
        if (static_cast<int>(cards.size()) < n) return 0;
        const int rank = cards.back()->rank;
        return std::all_of(cards.end() - n, cards.end(),
                           [rank](const AbstractCard* c) { return c->face_up && c->rank == rank; })
                   ? 1
                   : 0;
    }
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        if (cards.empty()) return true;
        return rankMod(cards.back()->rank + _getDir(), cap.mod) == cs.front()->rank;
    }
    std::string getHelp() const override { return _("Foundation. Build up regardless of suit."); }
};

// One card at a time up or down by rank, King and Ace neighbours.
struct FourByFour_RowStack : UD_RK_RowStack {
    using UD_RK_RowStack::UD_RK_RowStack;
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

class FourByFour : public Game {
public:
    explicit FourByFour(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<FourByFour_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
    }

    void createGame() override {
        Layout l(*this);
        setSize(l.XM + 7 * l.XS, l.YM + 2 * l.YS + 20 * l.YOFFSET);
        s.talon = &addStack<WasteTalonStack>(l.XM, l.YM, {.max_rounds = 1, .num_deal = 1});
        l.createText(*s.talon, "s");
        s.waste = &addStack<WasteStack>(l.XM + l.XS, l.YM);
        l.createText(*s.waste, "s");
        Stack& f = addStack<FourByFour_Foundation>(l.XM + 4.5 * l.XS, l.YM,
                                                   {.suit = ANY_SUIT, .base_rank = ANY_RANK, .mod = 13,
                                                    .max_move = 0, .max_accept = 1, .max_cards = 52});
        f.texts.misc = l.createGameText(l.getTextAttr(&f, "ne"));
        s.foundations.push_back(&f);
        for (int i = 0; i < 4; ++i)
            s.rows.push_back(&addStack<FourByFour_RowStack>(l.XM + (3 + i) * l.XS, l.YM + l.YS, {.mod = 13}));
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = s.foundations});
        s.talon->dealCards();
    }
    // The rank the foundation needs next, and how many more of it.
    void updateText() override {
        if (preview > 1) return;
        auto& f = static_cast<FourByFour_Foundation&>(*s.foundations.front());
        if (!f.texts.misc) return;
        const int per_rank = f.perRank();
        std::string text;
        const auto show = [](int rank, int n) {
            std::string t = _("%s (%d)");
            if (const auto at = t.find("%s"); at != std::string::npos)
                t.replace(at, 2, RANKS()[static_cast<size_t>(rank % 13)]);
            return fillNumber(t, n);
        };
        if (f.cards.empty()) {
            if (f.cap.base_rank != ANY_RANK) text = show(f.cap.base_rank, per_rank);
        } else if (static_cast<int>(f.cards.size()) < 52 * gameinfo.decks) {
            int n = per_rank - f._getNumSameCards();
            int r = f.cards.back()->rank;
            if (n == 0) {
                n = per_rank;
                r = rankMod(r + 1, f.cap.mod);
            }
            text = show(r, n);
        }
        f.texts.misc->config(text);
    }
};

// Footling's knobs; Double Footling is wider.
struct FootlingKnobs {
    int rows = 8;
    int reserves = 4;
    int playcards = 15;
    int quick_rows = 5;  // dealt without animation before the shown row
};

// Open, with free cells and columns built down by alternate colour; the
// foundation runs once from the Aces to the Kings.
class Footling : public FourByFour {
public:
    explicit Footling(const GameInfo& gi) : FourByFour(gi) {
        Hint_Class = hintKind<DefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }

    void createGame() override {
        Layout l(*this);
        const int w = l.XM + knobs.rows * l.XS, h = l.YM + 2 * l.YS + knobs.playcards * l.YOFFSET;
        setSize(w, h);
        for (int i = 0; i < knobs.reserves; ++i) s.reserves.push_back(&addStack<ReserveStack>(l.XM + i * l.XS, l.YM));
        Stack& f = addStack<FourByFour_Foundation>(w - 2 * l.XS, l.YM,
                                                   {.suit = ANY_SUIT, .base_rank = ACE, .max_move = 0,
                                                    .max_accept = 1, .max_cards = 52 * gameinfo.decks});
        f.texts.misc = l.createGameText(l.getTextAttr(&f, "ne"));
        s.foundations.push_back(&f);
        for (int i = 0; i < knobs.rows; ++i) s.rows.push_back(&addStack<AC_RowStack>(l.XM + i * l.XS, l.YM + l.YS));
        s.talon = &addStack<InitialDealTalonStack>(l.XM, h - l.YS);
        l.defaultStackGroups();
    }
    void startGame() override {
        _startDealNumRowsAndDealSingleRow(knobs.quick_rows);
        s.talon->dealRowAvail();
    }

protected:
    FootlingKnobs knobs;
};

struct DoubleFootling : Footling {
    explicit DoubleFootling(const GameInfo& gi) : Footling(gi) { 
        knobs = {.rows = 10, .reserves = 5, .playcards = 18, .quick_rows = 9};
    }
};

}  // namespace

void registerPileOnGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    const auto piles = [](int dealt_piles, int cells = -1) {
        DealtCounts d{.rows = same(dealt_piles, 4) + same(2, 0), .rows_face_up = anyCounts(dealt_piles + 2)};
        if (cells >= 0) d.reserves = same(1, cells);
        return d;
    };
    registerTable(gm, {
        game<PileOn>({.id = 41, .name = n_("PileOn"), .game_type = GT_1DECK_TYPE | GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Fifteen Puzzle"), n_("Fan Fifteen"), n_("Beeswax")},
            .dealt = piles(13)}),
        game<SmallPileOn>({.id = 289, .name = n_("Small PileOn"),
            .game_type = GT_1DECK_TYPE | GT_OPEN | GT_ORIGINAL | GT_STRIPPED, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .ranks = std::vector<int>{0, 5, 6, 7, 8, 9, 10, 11, 12},
            .rules_filename = "pileon.html", .dealt = piles(9)}),
        game<RelaxedPileOn>({.id = 793, .name = n_("Relaxed PileOn"), .game_type = GT_1DECK_TYPE | GT_OPEN | GT_RELAXED,
            .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Fifteen Puzzle Cell")},
            .dealt = piles(13, 0)}),
        game<Foursome>({.id = 554, .name = n_("Foursome"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 42, .foundations = 0, .rows = same(6, 1), .reserves = same(4, 1)}}),
        game<Quartets>({.id = 555, .name = n_("Quartets"), .game_type = GT_1DECK_TYPE | GT_OPEN | GT_ORIGINAL,
            .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = 0, .rows = same(4, 7) + same(4, 6), .reserves = same(4, 0)}}),
        game<FourByFour>({.id = 703, .name = n_("Four by Four"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = {.talon = 50, .waste = 1, .foundations = 1, .rows = same(4, 0)}}),
        game<Footling>({.id = 740, .name = n_("Footling"), .game_type = GT_FREECELL | GT_OPEN | GT_ORIGINAL,
            .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = 0, .rows = same(4, 7) + same(4, 6), .reserves = same(4, 0)}}),
        game<DoubleFootling>({.id = 741, .name = n_("Double Footling"), .game_type = GT_FREECELL | GT_OPEN | GT_ORIGINAL,
            .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = 0, .rows = same(4, 11) + same(6, 10), .reserves = same(5, 0)}}),
    });
}

}  // namespace tavro
