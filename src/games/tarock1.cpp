// More Tarock games, mostly Tarock forms of other families: Cockroach and
// Double Cockroach (Grasshopper without a redeal), Corkscrew, Serpent and
// Rambling, whose rows grow down and then sideways, Le Grande Teton on the
// Three Peaks table, Fool's Up on the Aces Up table and Trumps Row on the
// Montana grid. The rows here test whole runs, unlike the first module's.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/host/host.h"
#include "engine/host/images.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/stackwrapper.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/acesup.h"
#include "games/family.h"
#include "games/golf.h"
#include "games/montana.h"
#include "games/tarock.h"
#include "games/threepeaks.h"

// The runs' stack kinds differ from those of the other Tarock file, under
// the same names: a namespace of their own keeps them apart.
namespace tavro::tarock::runs {
namespace {

const AbstractCard* topOf(const Stack* s) { return s && !s->cards.empty() ? s->cards.back() : nullptr; }

// ---------------------------------------------------------------------------
// Rows built by whole runs

// Every two neighbours c1, c2 (c2 lying on c1) of a run; none of the tests
// looks at faces or wraps round.
bool rankStep(const AbstractCard& c1, const AbstractCard& c2, int dir) { return c2.rank == c1.rank + dir; }
bool suitStep(const AbstractCard& c1, const AbstractCard& c2, int dir) {
    return c1.suit == c2.suit && rankStep(c1, c2, dir);
}
// A trump under a card lifts the colour test; a trump on a suit card
// differs from it anyway.
bool alternateStep(const AbstractCard& c1, const AbstractCard& c2, int dir) {
    return rankStep(c1, c2, dir) && (c1.color >= TRUMP_COLOR || c1.color != c2.color);
}

using Step = bool (*)(const AbstractCard&, const AbstractCard&, int);

bool isSequence(const CardList& cs, Step step, int dir) {
    for (std::size_t i = 1; i < cs.size(); ++i)
        if (!step(*cs[i - 1], *cs[i], dir)) return false;
    return true;
}

class Tarock_OpenStack : public OpenStack {
public:
    Tarock_OpenStack(double x, double y, Game& game, const StackArgs& args = {})
        : OpenStack(x, y, game, args.filled({.dir = -1, .max_move = UNLIMITED_MOVES,
                                             .max_accept = UNLIMITED_ACCEPTS})) {
        if (game.app && game.app->images) CARD_YOFFSET = game.app->images->CARD_YOFFSET;
    }
    bool isRankSequence(const CardList& cs, int dir = 0) const { return isSequence(cs, rankStep, dirOr(dir)); }
    bool isSuitSequence(const CardList& cs, int dir = 0) const { return isSequence(cs, suitStep, dirOr(dir)); }
    bool isAlternateColorSequence(const CardList& cs, int dir = 0) const {
        return isSequence(cs, alternateStep, dirOr(dir));
    }
    // The last registered rank of its kind, or anything on a row of any base rank.
    bool isHighRankCard(const AbstractCard& c) const {
        if (cap.base_rank == ANY_RANK) return true;
        const GameInfo& gi = game->gameinfo;
        const std::size_t last = c.suit == static_cast<int>(gi.suits.size()) ? gi.trumps.size() : gi.ranks.size();
        return c.rank == static_cast<int>(last) - 1;
    }

private:
    int dirOr(int dir) const { return dir ? dir : cap.dir; }
};

// A row of the kind's sequence: the moved run and its join with the top card.
template <bool (Tarock_OpenStack::*SEQUENCE)(const CardList&, int) const>
struct SequenceRow : Tarock_OpenStack {
    using Tarock_OpenStack::Tarock_OpenStack;
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs) || !(this->*SEQUENCE)(cs, 0)) return false;
        if (cards.empty()) return isHighRankCard(*cs.front());
        return (this->*SEQUENCE)(CardList{cards.back(), cs.front()}, 0);
    }
    bool canMoveCards(const CardList& cs) const override {
        return basicCanMoveCards(cs) && (this->*SEQUENCE)(cs, 0);
    }
};

struct Tarock_RK_RowStack : SequenceRow<&Tarock_OpenStack::isRankSequence> {
    using SequenceRow::SequenceRow;
};
struct Tarock_SS_RowStack : SequenceRow<&Tarock_OpenStack::isSuitSequence> {
    using SequenceRow::SequenceRow;
};
struct Tarock_AC_RowStack : SequenceRow<&Tarock_OpenStack::isAlternateColorSequence> {
    using SequenceRow::SequenceRow;
};

// ---------------------------------------------------------------------------
// Cockroach

struct Cockroach : Grasshopper {
    explicit Cockroach(const GameInfo& gi) : Grasshopper(gi) { MAX_ROUNDS = 1; }
};

struct DoubleCockroach : Grasshopper {
    explicit DoubleCockroach(const GameInfo& gi) : Grasshopper(gi) { MAX_ROUNDS = 1; }
};

// ---------------------------------------------------------------------------
// Corkscrew, Serpent and Rambling

class Corkscrew : public AbstractTarockGame {
public:
    explicit Corkscrew(const GameInfo& gi) : AbstractTarockGame(gi) {
        RowStack_Class = stackKind<Tarock_RK_RowStack>({.base_rank = NO_RANK});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
    void createGame() override {
        Layout l(*this);
        const int rows = 11, reserves = 10;
        const int m = std::max(rows, reserves);
        setSize(l.XM + (m + 2) * l.XS, l.YM + 6 * l.YS);
        // A row steps down for p cards, then to the right.
        const int p = l.YOFFSET > 0 ? (4 * l.YS) / l.YOFFSET : 0;
        const std::size_t n = static_cast<std::size_t>(DECK_CARDS * gameinfo.decks);
        std::vector<double> down(n, 0.0), right(n, 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            if (static_cast<int>(i) < p) down[i] = l.YOFFSET;
            else right[i] = l.XOFFSET;
        }
        double x = l.XM + ((m - reserves) * l.XS) / 2;
        for (int i = 0; i < reserves; ++i, x += l.XS) s.reserves.push_back(&addStack<ReserveStack>(x, l.YM));
        setRegion(s.reserves, {-999, -999, 999999, l.YM + l.YS - l.YM / 2});
        x = l.XM + ((m - rows) * l.XS) / 2;
        for (int i = 0; i < rows; ++i, x += l.XS) {
            Stack& r = RowStack_Class(x, l.YM + l.YS, *this);
            r.CARD_XOFFSET = CardOffset::sequence(right);
            r.CARD_YOFFSET = CardOffset::sequence(down);
            s.rows.push_back(&r);
        }
        for (int d = 0; d < gameinfo.decks; ++d)
            for (int suit = 0; suit <= TRUMP; ++suit)
                s.foundations.push_back(&addStack<SS_FoundationStack>(
                    l.XM + (m + d) * l.XS, l.YM + suit * l.YS, {.suit = suit, .max_cards = suit == TRUMP ? 22 : 14}));
        setRegion(s.foundations, {l.XM + m * l.XS, -999, 999999, height - (l.YS + l.YM)}, 1);
        s.talon = &addStack<InitialDealTalonStack>(width - (3 * l.XS) / 2, height - l.YS);
        l.defaultStackGroups();
    }
    // Row 0 takes the first cards; every King or top trump after them opens the next row.
    void startGame() override {
        startDealSample();
        std::size_t i = 0;
        while (!s.talon->cards.empty()) {
            if (isTarockKing(*s.talon->cards.back()) && !s.rows[i]->cards.empty() && i + 1 < s.rows.size()) ++i;
            s.talon->dealRow({.rows = StackList{s.rows[i]}});
        }
    }
    // The stack whose top card lies nearest to the dragged card: a long row
    // reaches far to the right of where it starts.
    Stack* _getClosestStack(int cx, int cy, const StackList& stacks, const Stack* dragstack) override {
        Stack* best = nullptr;
        long long best_dist = 0;
        for (Stack* st : stacks) {
            long long x = st->x, y = st->y;
            if (!st->cards.empty() && st != dragstack) {
                x = st->cards.back()->x;
                y = st->cards.back()->y;
            }
            const long long d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (!best || d < best_dist) {
                best = st;
                best_dist = d;
            }
        }
        return best;
    }
};

struct Serpent : Corkscrew {
    explicit Serpent(const GameInfo& gi) : Corkscrew(gi) {
        RowStack_Class = stackKind<Tarock_AC_RowStack>({.base_rank = NO_RANK});
        HighlightMatch_Rule = nullptr;
    }
    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&,
                             const AbstractCard& c2) const override {
        return alternateStep(c1, c2, -1) || alternateStep(c2, c1, -1);
    }
};

struct Rambling : Corkscrew {
    explicit Rambling(const GameInfo& gi) : Corkscrew(gi) {
        RowStack_Class = stackKind<Tarock_SS_RowStack>({.base_rank = NO_RANK});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
};

// ---------------------------------------------------------------------------
// Le Grande Teton

// Three Peaks on the Tarock deck: King and Ace follow each other, and a
// trump goes on anything and takes anything.
struct LeGrandeTeton : ThreePeaksNoScore {
    explicit LeGrandeTeton(const GameInfo& gi) : ThreePeaksNoScore(gi) {
        Waste_Class = stackKind<Golf_Waste>({.mod = 14});
    }
};

// ---------------------------------------------------------------------------
// Fool's Up

// A row's top card goes when another row shows a higher card of its suit,
// an Ace counting high for the suits; the Aces and the top trump never go.
struct FoolsUp_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs)) return false;
        const AbstractCard& c = *cs.front();
        for (const Stack* r : game->s.rows) {
            const AbstractCard* t = r == from ? nullptr : topOf(r);
            if (!t || t->suit != c.suit) continue;
            if (isTrump(c)) {
                if (t->rank > c.rank) return true;
                continue;
            }
            if (t->rank > c.rank || t->rank == 0) return c.rank != 0;
        }
        return false;
    }
};

struct FoolsUp : AcesUp {
    explicit FoolsUp(const GameInfo& gi) : AcesUp(gi) {
        Foundation_Class = stackKind<FoolsUp_Foundation>({.max_cards = 73});
        knobs.rows = 5;
    }
    // The Aces and the top trump are left, one to a row.
    bool isGameWon() const override {
        if (discarded() != 73) return false;
        return std::all_of(s.rows.begin(), s.rows.end(), [](const Stack* r) {
            if (r->cards.size() != 1) return false;
            const AbstractCard& c = *r->cards.front();
            return isTrump(c) ? c.rank == TOP_TRUMP : c.rank == 0;
        });
    }
};

// ---------------------------------------------------------------------------
// Trumps Row

constexpr int TRUMP_LINE = 56;  // the place of trump 1
constexpr int TRUMP_LINE_LENGTH = 22;

// A place of a suit line: a "2" of a suit opens the line, then each card
// continues its left neighbour by suit.
struct TrumpsRow_RowStack : Montana_RowStack {
    using Montana_RowStack::Montana_RowStack;
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!BasicRowStack::acceptsCards(from, cs)) return false;
        const AbstractCard& c = *cs.front();
        if (opensLine()) return opens(c);
        const AbstractCard* left = topOf(game->s.rows.at(static_cast<std::size_t>(id - 1)));
        return left && left->suit == c.suit && left->rank + 1 == c.rank;
    }
    ImageRef getBottomImage() const override { return _getBlankBottomImage(); }

protected:
    virtual bool opensLine() const { return id % 14 == 0; }
    virtual bool opens(const AbstractCard& c) const { return c.rank == 1 && !isTrump(c); }
};

// The trump line runs on across its two lines of the table, from trump 1.
struct TrumpsRow_TrumpRowStack : TrumpsRow_RowStack {
    using TrumpsRow_RowStack::TrumpsRow_RowStack;

protected:
    bool opensLine() const override { return id == TRUMP_LINE; }
    bool opens(const AbstractCard& c) const override { return c.rank == 1 && isTrump(c); }
};

// Each line keeps its leading run from its "2" (trump 1); the rest is
// shuffled and dealt back, leaving a gap behind each kept run.
struct TrumpsRow_Talon : Montana_Talon {
    using Montana_Talon::Montana_Talon;
    int dealCards(bool sound = false) override {
        Game& g = *game;
        struct Line {
            int first, length;
            bool trumps;
        };
        const Line lines[] = {{0, 14, false}, {14, 14, false}, {28, 14, false}, {42, 14, false},
                              {TRUMP_LINE, TRUMP_LINE_LENGTH, true}};
        StackList places, gaps;
        int gathered = 0;
        for (const Line& line : lines) {
            const AbstractCard* lead = topOf(g.s.rows.at(static_cast<std::size_t>(line.first)));
            bool in_run = lead && lead->rank == 1 && isTrump(*lead) == line.trumps;
            const int suit = in_run ? lead->suit : -1;
            bool gap = false;
            for (int j = 0; j < line.length; ++j) {
                Stack& p = *g.s.rows.at(static_cast<std::size_t>(line.first + j));
                if (in_run) {
                    const AbstractCard* c = topOf(&p);
                    if (c && _inSequence(*c, suit, 1 + j)) continue;
                    in_run = false;
                }
                places.push_back(&p);
                if (!gap) {
                    gaps.push_back(&p);
                    gap = true;
                }
                if (!p.cards.empty()) {
                    g.moveMove(1, p, *this, 0);
                    ++gathered;
                }
            }
        }
        if (gathered == 0) return 0;
        if (sound) g.startDealSample();
        g.shuffleStackMove(*this);
        g.nextRoundMove(*this);
        for (Stack* p : places)
            if (!contains(gaps, p) && !cards.empty()) g.moveMove(1, *this, *p, 4);
        if (sound) g.stopSamples();
        return gathered;
    }
};

struct TrumpsRow : Montana {
    explicit TrumpsRow(const GameInfo& gi) : Montana(gi) {
        Talon_Class = stackKind<TrumpsRow_Talon>({.max_rounds = 5});
        knobs = {.RLEN = 78, .RSTEP = 14, .RBASE = 1};
    }
    void createGame() override {
        Layout l(*this, {.card_x_space = 4});
        const int w = l.XM + 14 * l.XS;
        const int h = static_cast<int>(l.YM + 6.25 * l.YS) + l.YS;
        setSize(w, h);
        for (int k = 0; k < 4; ++k) placeLine<TrumpsRow_RowStack>(l, 14, l.YM + k * l.YS);
        placeLine<TrumpsRow_TrumpRowStack>(l, 14, l.YM + 4.25 * l.YS);
        placeLine<TrumpsRow_TrumpRowStack>(l, 8, l.YM + 5.25 * l.YS);
        s.talon = &talonAt(*this, Talon_Class, l.XM + (13 * l.XS) / 2, h - l.YS);
        l.createRoundText(*s.talon, "se");
        s.internals.push_back(&addStack<InvisibleStack>(0, 0));
        l.defaultStackGroups();
    }
    // Each suit line holds its "2" to King, the trump lines trumps 1 to 21;
    // the last place of each line is free.
    bool isGameWon() const override {
        for (int line = 0; line < 4; ++line) {
            const AbstractCard* lead = topOf(s.rows[static_cast<std::size_t>(14 * line)]);
            if (!lead || isTrump(*lead)) return false;
            for (int j = 0; j < 13; ++j) {
                const AbstractCard* c = topOf(s.rows[static_cast<std::size_t>(14 * line + j)]);
                if (!c || c->suit != lead->suit || c->rank != 1 + j) return false;
            }
        }
        for (int j = 0; j < TRUMP_LINE_LENGTH - 1; ++j) {
            const AbstractCard* c = topOf(s.rows[static_cast<std::size_t>(TRUMP_LINE + j)]);
            if (!c || !isTrump(*c) || c->rank != 1 + j) return false;
        }
        return true;
    }

private:
    // The places are the game's first stacks, so that a place's number is its stack id.
    template <class Place>
    void placeLine(const Layout& l, int n, double y) {
        for (int j = 0; j < n; ++j)
            s.rows.push_back(&addStack<Place>(l.XM + j * l.XS, y, {.max_accept = 1, .max_cards = 1}));
    }
};

}  // namespace
}  // namespace tavro::tarock::runs

namespace tavro {

void registerTarock1Games(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    using namespace tarock;
    using namespace tarock::runs;
    // The selection record counts the cards of one deck, or those in play.
    const auto r = [](GameInfoArgs a, int numcards = DECK_CARDS) {
        a.si.ncards = numcards;
        return tarockRow(std::move(a));
    };
    const auto cockroach = [](int d) {
        return DealtCounts{.talon = 60 * d - 2, .waste = 1, .foundations = same(5 * d, 0),
                           .rows = same(d, 0) + same(4 * d + 1, 1), .reserves = {14 * d}};
    };
    const DealtCounts corkscrew{.foundations = same(10, 0), .rows = spread(11, 156), .reserves = same(10, 0)};
    registerTable(gm, {
        game<Cockroach>(r({.id = 13163, .name = n_("Cockroach"), .game_type = GT_TAROCK, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = cockroach(1)})),
        game<DoubleCockroach>(r({.id = 13164, .name = n_("Double Cockroach"), .game_type = GT_TAROCK, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = cockroach(2)})),
        game<Corkscrew>(r({.id = 13165, .name = n_("Corkscrew"), .game_type = GT_TAROCK | GT_OPEN, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = corkscrew})),
        game<Serpent>(r({.id = 13166, .name = n_("Serpent"), .game_type = GT_TAROCK | GT_OPEN, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = corkscrew})),
        game<Rambling>(r({.id = 13167, .name = n_("Rambling"), .game_type = GT_TAROCK | GT_OPEN, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = corkscrew})),
        game<FoolsUp>(r({.id = 13168, .name = n_("Fool's Up"), .game_type = GT_TAROCK, .decks = 1, .redeals = 0,
            .skill_level = SL_LUCK, .dealt = {.talon = 73, .foundations = same(1, 0), .rows = same(5, 1)}})),
        game<TrumpsRow>(r({.id = 13169, .name = n_("Trumps Row"), .game_type = GT_TAROCK, .decks = 1, .redeals = 4,
            .skill_level = SL_MOSTLY_SKILL, .dealt = {.rows = spread(78, 73)}}, 73)),
        game<LeGrandeTeton>(r({.id = 22232, .name = n_("Le Grande Teton"), .game_type = GT_TAROCK, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.talon = 49, .waste = 1, .foundations = 1, .rows = same(28, 1),
                      .rows_face_up = same(18, 0) + same(10, 1)}})),
    });
}

}  // namespace tavro
