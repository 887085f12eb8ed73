// The Calculation family: foundations built regardless of suit in steps of
// different sizes, foundation k going up k ranks at a time and wrapping from
// King to Ace, each with the rank it needs next written under it and a table
// of all their sequences beside them. Calculation, Hopscotch and Imaginary
// Thirteen park waste cards on four piles; Betsy Ross has a waste alone;
// One234 and Appreciate deal eight open rows; Senior Wrangler redeals eight
// squared piles one at a time; S Patience lays thirteen foundations as an S.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/host/canvas.h"
#include "engine/host/host.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"
#include "games/numerica.h"

namespace tavro {
namespace {

// Up by its step regardless of suit; the rank it takes next is written under it.
class BetsyRoss_Foundation : public RK_FoundationStack {
public:
    using RK_FoundationStack::RK_FoundationStack;
    void updateText() override { showNextRank(true); }
    std::string getHelp() const override { return _("Foundation. Build up regardless of suit."); }

protected:
    // An empty foundation names its base rank only when asked; a full one names nothing.
    void showNextRank(bool update_empty) {
        if (game->preview > 1 || !texts.misc) return;
        std::string next;
        if (cards.empty()) {
            if (update_empty && cap.base_rank >= 0 && cap.base_rank < 13)
                next = RANKS()[static_cast<std::size_t>(cap.base_rank)];
        } else if (static_cast<int>(cards.size()) < cap.max_cards) {
            next = RANKS()[static_cast<std::size_t>(rankMod(cards.back()->rank + cap.dir, cap.mod))];
        }
        texts.misc->config(next);
    }
};

// Starts from a dealt card, which never leaves; the cards above it may go
// on to another foundation that takes them.
class One234_Foundation : public BetsyRoss_Foundation {
public:
    using BetsyRoss_Foundation::BetsyRoss_Foundation;
    bool canMoveCards(const CardList& cs) const override {
        return cards.size() > 1 && BetsyRoss_Foundation::canMoveCards(cs);
    }
    void updateText() override { showNextRank(false); }
};

// Any card from the waste, one at a time.
using Calculation_RowStack = Numerica_RowStack;

// The squared piles of Senior Wrangler: only the top card shows and moves.
struct SeniorWrangler_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
};

// In round k a click gathers pile k and deals it out again face up, from
// pile k to the right and then from the first pile on.
class SeniorWrangler_Talon : public DealRowTalonStack {
public:
    using DealRowTalonStack::DealRowTalonStack;
    bool canDealCards() const override { return round != max_rounds && !game->isGameWon(); }
    int dealCards(bool sound = false) override {
        Game& g = *game;
        const StackList& rows = g.s.rows;
        const std::size_t k = static_cast<std::size_t>(round - 1);
        if (k >= rows.size()) return 0;
        Stack& r = *rows[k];
        if (r.cards.empty()) {
            g.nextRoundMove(*this);
            return 1;
        }
        if (sound) g.startDealSample();
        int n = 0;
        {
            const StateScope deal(g, S_DEAL);
            while (!r.cards.empty()) {
                if (r.cards.back()->face_up) g.flipMove(r);
                g.moveMove(1, r, *this, 4, 0);
            }
            n += dealRowAvail({.rows = slice(rows, k)});
            while (!cards.empty()) n += dealRowAvail({.rows = rows});
            g.nextRoundMove(*this);
        }
        if (sound) g.stopSamples();
        return n;
    }
};

// Parks a waste card where it blocks least: the Numerica scores.
struct Calculation_Hint : Numerica_Hint {
    using Numerica_Hint::Numerica_Hint;
};

// Also passes a foundation's top card on to another foundation when a row's
// top card can follow it there: the only way to change which ranks the
// foundations ask for. Below every drop, so that the drop it opens comes next.
struct One234_Hint : Calculation_Hint {
    using Calculation_Hint::Calculation_Hint;
    void computeHints() override {
        Calculation_Hint::computeHints();
        const StackList& fs = game.s.foundations;
        for (Stack* f : fs) {
            const CardList top{f->cards.empty() ? nullptr : f->cards.back()};
            if (!top.front() || !f->canMoveCards(top)) continue;
            for (Stack* t : fs) {
                if (t == f || !t->acceptsCards(f, top)) continue;
                const int next = rankMod(top.front()->rank + t->cap.dir, t->cap.mod);
                const bool follows = std::any_of(game.s.rows.begin(), game.s.rows.end(), [&](const Stack* r) {
                    return !r->cards.empty() && r->cards.back()->rank == next;
                });
                if (follows) addHint(40000, 1, *f, t);
            }
        }
    }
};

// Never moves a card between rows where the row it leaves would take it
// straight back: rows of different steps often both take the same card.
struct Appreciate_Hint : One234_Hint {
    using One234_Hint::One234_Hint;
    bool shallMovePile(Stack& from_stack, Stack& to_stack, const CardList& pile, const CardList& rpile) override {
        return cautiousShallMovePile(from_stack, to_stack, pile, rpile);
    }
};

// The table of the foundations' sequences, one line per step; the second
// deck's four lines only with two decks.
std::string calculationHelpText(int decks) {
    std::string text = _("1: 2 3 4 5 6 7 8 9 T J Q K\n2: 4 6 8 T Q A 3 5 7 9 J K\n"
                         "3: 6 9 Q 2 5 8 J A 4 7 T K\n4: 8 Q 3 7 J 2 6 T A 5 9 K");
    if (decks > 1) {
        const std::string more = _("5: T 2 7 Q 4 9 A 6 J 3 8 K\n6: Q 5 J 4 T 3 9 2 8 A 7 K\n"
                                   "7: A 8 2 9 3 T 4 J 5 Q 6 K\n8: 3 J 6 A 9 4 Q 7 2 T 5 K");
        text.push_back('\n');
        text.append(more);
    }
    return text;
}

// Takes out, walking the shuffled cards from the front, the first card that
// `slot` gives a free place among n; they go on top of the talon with the
// card of place 0 on top.
CardList firstOfEach(const CardList& cards, std::size_t n,
                     const std::function<int(const AbstractCard&, const CardList& taken)>& slot) {
    CardList taken(n, nullptr), others;
    for (AbstractCard* c : cards) {
        const int i = slot(*c, taken);
        if (i >= 0 && static_cast<std::size_t>(i) < n && !taken[static_cast<std::size_t>(i)])
            taken[static_cast<std::size_t>(i)] = c;
        else
            others.push_back(c);
    }
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        if (*it) others.push_back(*it);
    return others;
}

// The first card of each of the ranks Ace to n - 1, whatever its suit.
CardList firstOfRanks(const CardList& cards, int n) {
    return firstOfEach(cards, static_cast<std::size_t>(n),
                       [](const AbstractCard& c, const CardList&) { return c.rank; });
}

struct CalculationKnobs {
    int playcards = 20;
};

// Four foundations from the Ace, 2, 3 and 4 in steps of 1 to 4 (eight with
// two decks); the waste card goes to a foundation or onto any of four piles,
// whose top cards go only to the foundations.
class Calculation : public Game {
public:
    explicit Calculation(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<Calculation_Hint>();
        Foundation_Class = stackKind<BetsyRoss_Foundation>();
        RowStack_Class = stackKind<Calculation_RowStack>({.max_move = 1, .max_accept = 1});
    }
    void createGame() override {
        Layout l(*this, {.TEXT_HEIGHT = 40});
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS, TH = l.TEXT_HEIGHT;
        const int decks = gameinfo.decks;
        const int tw = helpWidth(l) + 2 * XM;
        setSize(XM + 1.5 * XS + 4 * decks * XS + tw, YM + YS + TH + std::max(2 * YS, knobs.playcards * l.YOFFSET));
        const int x0 = XM + (3 * XS) / 2;
        for (int i = 0; i < 4 * decks; ++i)
            addFoundation(l, x0 + i * XS, YM, {.base_rank = i, .dir = i + 1, .mod = 13});
        createHelpText(l, {.x = x0 + 4 * decks * XS + XM, .y = YM, .anchor = ANCHOR_NW});
        const int y = YM + YS + TH;
        for (int i = 0; i < 4; ++i) s.rows.push_back(&RowStack_Class(x0 + i * XS, y, *this));
        setRegion(s.rows, {-999, y - l.CH / 2, 999999, 999999});
        s.talon = &talonAt(*this, stackKind<WasteTalonStack>(), XM, y, {.max_rounds = 1});
        l.createText(*s.talon, "n");
        s.waste = &addStack<WasteStack>(XM, y + YS, {.max_cards = 1});
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override { return firstOfRanks(cards, 4 * gameinfo.decks); }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = s.foundations});
        s.talon->dealCards();
    }
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }

protected:
    CalculationKnobs knobs;

    // The width of the table's longest line in the fixed font; without a
    // canvas (a model copy) the table takes no room.
    int helpWidth(const Layout& l) const {
        if (!l.canvas || !app) return 0;
        const std::string text = calculationHelpText(gameinfo.decks);
        int w = 0;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            w = std::max(w, l.canvas->textWidth(text.substr(start, end - start), app->getFont("canvas_fixed")));
            start = end + 1;
        }
        return w;
    }
    void createHelpText(const Layout& l, const LayoutTextAttr& at) {
        texts.help = l.createGameText(at, "canvas_fixed");
        if (texts.help) texts.help->config(calculationHelpText(gameinfo.decks));
    }
    // A foundation with its next-rank text under it.
    Stack& addFoundation(const Layout& l, int x, int y, const StackArgs& args) {
        Stack& f = Foundation_Class(x, y, *this, args);
        f.texts.misc = l.createGameText(l.getTextAttr(&f, "s"));
        s.foundations.push_back(&f);
        return f;
    }
};

struct ImaginaryThirteen : Calculation {
    explicit ImaginaryThirteen(const GameInfo& gi) : Calculation(gi) { knobs.playcards = 36; }
};

// The four base cards are clubs.
struct Hopscotch : Calculation {
    using Calculation::Calculation;
    CardList _shuffleHook(CardList cards) override {
        return firstOfEach(cards, 4, [](const AbstractCard& c, const CardList&) {
            return c.suit == CLUB && c.rank < 4 ? c.rank : -1;
        });
    }
};

// A waste alone, turned twice. The first line shows an Ace, 2, 3 and 4 that
// take nothing; the second line builds from the 2, 4, 6 and 8 to the King.
struct BetsyRoss : Calculation {
    using Calculation::Calculation;
    void createGame() override {
        Layout l(*this, {.TEXT_HEIGHT = 40});
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int tw = helpWidth(l) + 2 * XM;
        setSize(5.5 * XS + XM + tw, YM + 3 * YS);
        const int x0 = XM + (3 * XS) / 2;
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&Foundation_Class(
                x0 + i * XS, YM, *this, {.base_rank = i, .max_move = 0, .max_accept = 0, .max_cards = 1}));
        for (int i = 0; i < 4; ++i)
            addFoundation(l, x0 + i * XS, YM + YS,
                          {.base_rank = 2 * i + 1, .dir = i + 1, .mod = 13, .max_move = 0, .max_cards = 12});
        createHelpText(l, {.x = x0 + 4 * XS + XM, .y = YM + YS + l.CH / 2, .anchor = ANCHOR_W});
        s.talon = &talonAt(*this, stackKind<WasteTalonStack>(), XM, YM + YS, {.max_rounds = 3});
        l.createText(*s.talon, "ne");
        l.createRoundText(*s.talon, "n");
        s.waste = &addStack<WasteStack>(XM, YM + 2 * YS);
        l.createText(*s.waste, "se");
        l.defaultStackGroups();
    }
    // An Ace, 2, 3 and 4 for the first line, then a 2, 4, 6 and 8 for the second.
    CardList _shuffleHook(CardList cards) override {
        return firstOfEach(cards, 8, [](const AbstractCard& c, const CardList& taken) {
            if (c.rank < 4 && !taken[static_cast<std::size_t>(c.rank)]) return c.rank;
            if (c.rank % 2 == 1 && c.rank < 8) return 4 + (c.rank - 1) / 2;
            return -1;
        });
    }
};

// Eight open rows of six; the foundations start from whatever four cards come.
class One234 : public Calculation {
public:
    explicit One234(const GameInfo& gi) : Calculation(gi) {
        Hint_Class = hintKind<One234_Hint>();
        Foundation_Class = stackKind<One234_Foundation>();
        RowStack_Class = stackKind<BasicRowStack>({.max_move = 1, .max_accept = 0});
    }
    void createGame() override {
        Layout l(*this, {.TEXT_HEIGHT = 40});
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS, TH = l.TEXT_HEIGHT;
        const int tw = helpWidth(l) + 2 * XM;
        setSize(XM + std::max(4 * XS + tw, 8 * XS), YM + 2 * YS + 5 * l.YOFFSET + TH + YS);
        for (int i = 0; i < 4; ++i) addFoundation(l, XM + i * XS, YM, {.base_rank = i, .dir = i + 1, .mod = 13});
        createHelpText(l, {.x = XM + 4 * XS + XM, .y = YM + l.CH / 2, .anchor = ANCHOR_W});
        for (int i = 0; i < 8; ++i)
            s.rows.push_back(&RowStack_Class(XM + i * XS, YM + YS + TH, *this, {.dir = -(i / 2) - 1, .mod = 13}));
        s.talon = &talonAt(*this, stackKind<InitialDealTalonStack>(), XM, height - YS);
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override { return cards; }
    void startGame() override {
        _startDealNumRows(4);
        s.talon->dealRow();
        s.talon->dealRow();
        s.talon->dealRow({.rows = s.foundations});
    }
};

// The rows build down by their foundation's step; an emptied row takes only
// the last rank its foundation will need.
class Appreciate : public One234 {
public:
    explicit Appreciate(const GameInfo& gi) : One234(gi) {
        Hint_Class = hintKind<Appreciate_Hint>();
        RowStack_Class = stackKind<RK_RowStack>({.max_move = 1, .max_accept = 1});
    }
    void startGame() override {
        One234::startGame();
        setRowBaseRanks();
    }
    void _restoreGameHook(Game&) override { setRowBaseRanks(); }

private:
    // A row of step k ends what the foundation of step k needs last: the
    // rank one step below that foundation's first card.
    void setRowBaseRanks() {
        for (Stack* r : s.rows) {
            const int k = -r->cap.dir;
            const Stack* f = k >= 1 && k <= static_cast<int>(s.foundations.size())
                                 ? s.foundations[static_cast<std::size_t>(k - 1)]
                                 : nullptr;
            r->cap.base_rank = f && !f->cards.empty() ? rankMod(f->cards.front()->rank - k, 13) : NO_RANK;
        }
    }
};

// Two decks: eight foundations from the Ace to the 8, and eight squared
// piles, each gathered and dealt out again once in turn.
class SeniorWrangler : public Calculation {
public:
    using Calculation::Calculation;
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int tw = helpWidth(l) + 2 * XM;
        setSize(XM + 9.75 * XS + tw, YM + 3 * YS);
        for (int i = 0; i < 8; ++i)
            addFoundation(l, XM + 1.5 * XS + i * XS, YM, {.base_rank = i, .dir = i + 1, .mod = 13, .max_move = 0});
        createHelpText(l, {.x = XM + static_cast<int>(9.5 * XS) + XM, .y = YM, .anchor = ANCHOR_NW});
        for (int i = 0; i < 8; ++i) {
            Stack& pile = addStack<SeniorWrangler_RowStack>(XM + 1.5 * XS + i * XS, YM + 2 * YS, {.max_accept = 0});
            pile.CARD_YOFFSET = 0;
            s.rows.push_back(&pile);
        }
        s.talon = &addStack<SeniorWrangler_Talon>(XM, YM + YS, {.max_rounds = 9});
        l.createRoundText(*s.talon, "nn");
        l.defaultStackGroups();
    }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        _startDealNumRowsAndDealSingleRow(11);
    }
};

// Two decks: thirteen foundations along an S, from the 7 round to the 6,
// each taking the next seven ranks up; two squared piles for waste cards.
class SPatience : public Game {
public:
    explicit SPatience(const GameInfo& gi) : Game(gi) { Hint_Class = hintKind<Calculation_Hint>(); }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 7.5 * XS, YM + 3.8 * YS);
        static constexpr std::pair<double, double> S_SHAPE[] = {
            {4, 0.4}, {3, 0.2}, {2, 0},   {1, 0.2}, {0, 0.7}, {1, 1.2}, {2, 1.4},
            {3, 1.6}, {4, 2},   {3, 2.6}, {2, 2.8}, {1, 2.6}, {0, 2.4}};
        for (const auto& [xx, yy] : S_SHAPE)
            s.foundations.push_back(&addStack<RK_FoundationStack>(
                XM + xx * XS, YM + yy * YS, {.suit = ANY_SUIT, .mod = 13, .max_move = 0, .max_cards = 8}));
        for (int i = 0; i < 2; ++i) {
            Stack& r = addStack<Calculation_RowStack>(XM + 5.5 * XS + i * XS, YM + 2 * YS,
                                                      {.max_move = 1, .max_accept = 1});
            r.CARD_YOFFSET = 0;
            l.createText(r, "s");
            s.rows.push_back(&r);
        }
        s.talon = &talonAt(*this, stackKind<WasteTalonStack>(), XM + 5.5 * XS, YM + YS, {.max_rounds = 1});
        l.createText(*s.talon, "nw");
        s.waste = &addStack<WasteStack>(XM + 6.5 * XS, YM + YS, {.max_cards = 1});
        l.defaultStackGroups();
    }
    // One card of each rank, the 7 on top, then the 8 and up round to the 6.
    CardList _shuffleHook(CardList cards) override {
        return firstOfEach(cards, 13, [](const AbstractCard& c, const CardList&) { return rankMod(c.rank - 6, 13); });
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = s.foundations});
        s.talon->dealCards();
    }
};

}  // namespace

void registerCalculationGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    const DealtCounts CALCULATION_DEAL{
        .talon = 47, .waste = 1, .foundations = same(4, 1), .rows = same(4, 0)};
    registerTable(gm, {
        game<Calculation>({.id = 256, .name = n_("Calculation"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .altnames = {n_("Progression"), n_("Broken Intervals")}, .dealt = CALCULATION_DEAL}),
        game<Hopscotch>({.id = 94, .name = n_("Hopscotch"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = CALCULATION_DEAL}),
        game<BetsyRoss>({.id = 134, .name = n_("Betsy Ross"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 2,
            .skill_level = SL_MOSTLY_LUCK,
            .altnames = {n_("Fairest"), n_("Four Kings"), n_("Musical Patience"), n_("Quadruple Alliance"),
                         n_("Plus Belle")},
            .dealt = {.talon = 43, .waste = 1, .foundations = same(8, 1)}}),
        game<One234>({.id = 550, .name = n_("One234"), .game_type = GT_1DECK_TYPE | GT_OPEN, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("1-2-3-4")},
            .dealt = {.foundations = same(4, 1), .rows = same(8, 6)}}),
        game<SeniorWrangler>({.id = 653, .name = n_("Senior Wrangler"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 8, .skill_level = SL_BALANCED, .altnames = {n_("Mathematics")},
            .dealt = {.foundations = same(8, 1), .rows = same(8, 12)}}),
        game<SPatience>({.id = 704, .name = n_("S Patience"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED,
            .dealt = {.talon = 90, .waste = 1, .foundations = same(13, 1), .rows = same(2, 0)}}),
        game<ImaginaryThirteen>({.id = 863, .name = n_("Imaginary Thirteen"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Pythagor")},
            .dealt = {.talon = 95, .waste = 1, .foundations = same(8, 1), .rows = same(4, 0)}}),
        game<Appreciate>({.id = 948, .name = n_("Appreciate"), .game_type = GT_1DECK_TYPE | GT_OPEN, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 1), .rows = same(8, 6)}}),
    });
}

}  // namespace tavro
