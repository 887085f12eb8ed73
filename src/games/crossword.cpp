// Crossword: cards from an open talon are laid into a 7 by 7 grid next to
// cards already there, so that in every row and column the number cards
// between court cards add up to even totals. Court cards lie face down, the
// black squares of the puzzle. The last four talon cards become final
// cards, and one of them must fill the last empty cell.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

constexpr int GRID = 7;
constexpr int CELLS = GRID * GRID;
constexpr int FINAL_CARDS = 4;

int cardValue(const AbstractCard& c) { return c.rank + 1; }

class Crossword;
const Crossword& crossword(const Stack& s);
bool isValidPlay(const Crossword& g, int playSpace, int playRank);

// A cell of the grid: one card, laid for good.
struct Crossword_RowStack : ReserveStack {
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack*, const CardList& cs) const override {
        return cards.empty() && cs.size() == 1 && isValidPlay(crossword(*this), id, cardValue(*cs.front()));
    }
    bool canFlipCard() const override { return false; }
    int clickHandler(const Event* event) override {
        Stack& talon = *game->s.talon;
        if (cards.empty() && !talon.cards.empty() && acceptsCards(&talon, {talon.cards.back()})) {
            talon.playMoveMove(1, *this);
            return 1;
        }
        return ReserveStack::clickHandler(event);
    }
    int rightclickHandler(const Event* event) override { return clickHandler(event); }
    void closeStack() override;
};

// One of the last four cards, laid out face up for the last empty cell.
struct Crossword_FinalCard : ReserveStack {
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from_stack, const CardList&) const override {
        return from_stack == game->s.talon && game->s.talon->cards.size() <= FINAL_CARDS;
    }
    bool canMoveCards(const CardList&) const override { return true; }
    int rightclickHandler(const Event*) override {
        if (cards.empty()) return 0;
        for (Stack* cell : game->s.rows) {
            if (cell->acceptsCards(this, {cards.back()})) {
                playMoveMove(1, *cell);
                return 1;
            }
        }
        return 0;
    }
    ImageRef getBottomImage() const override { return _getNoneBottomImage(); }
};

// Every empty cell the talon's card fits, in grid order; once the talon is
// out, the cells each final card fits, so that the last move is shown too.
struct Crossword_Hint : AbstractHint {
    using AbstractHint::AbstractHint;
    void computeHints() override {
        const Game& g = game;
        Stack& talon = *g.s.talon;
        const auto offer = [&](Stack& from) {
            const CardList top{from.cards.back()};
            for (Stack* cell : g.s.rows)
                if (cell->cards.empty() && cell->acceptsCards(&from, top)) addHint(5000, 1, from, cell);
        };
        if (!talon.cards.empty()) {
            offer(talon);
            return;
        }
        for (Stack* f : g.s.reserves)
            if (!f->cards.empty()) offer(*f);
    }
};

class Crossword : public Game {
public:
    explicit Crossword(const GameInfo& gi) : Game(gi) { Hint_Class = hintKind<Crossword_Hint>(); }

    // The 14 lines of the grid: the rows top to bottom, then the columns left to right.
    static const std::array<std::array<int, GRID>, 2 * GRID>& crossword_rows() {
        static const auto lines = [] {
            std::array<std::array<int, GRID>, 2 * GRID> out{};
            for (int i = 0; i < GRID; ++i)
                for (int j = 0; j < GRID; ++j) {
                    out[i][j] = GRID * i + j;
                    out[GRID + i][j] = i + GRID * j;
                }
            return out;
        }();
        return lines;
    }

    void createGame() override {
        Layout l(*this);
        const int w = 2 * l.XS;
        setSize(l.XM + w + GRID * l.XS + 50, l.YM + GRID * l.YS + 30);
        // The cells come first, so that a cell's id is its grid index.
        for (int i = 0; i < GRID; ++i)
            for (int j = 0; j < GRID; ++j)
                s.rows.push_back(&addStack<Crossword_RowStack>(l.XM + w + j * l.XS, l.YM + i * l.YS, {.max_move = 0}));
        for (int i = 0; i < FINAL_CARDS; ++i)
            s.reserves.push_back(&addStack<Crossword_FinalCard>(l.XM, l.YM + w + i * l.YS, {.max_move = 0}));
        s.talon = &addStack<OpenTalonStack>(l.XM, l.YM);
        l.createText(*s.talon, "ss");
        l.defaultStackGroups();
        // The talon's card is played like a cell's, by the player and by automatic play.
        sg.dropstacks.push_back(s.talon);
    }
    void startGame() override {
        Stack& centre = *s.rows[CELLS / 2];
        moveMove(1, *s.talon, centre, 0);
        if (cardValue(*centre.cards.back()) <= 10) {
            if (!centre.cards.back()->face_up) flipMove(centre);
        } else if (centre.cards.back()->face_up) {
            flipMove(centre);
        }
        s.talon->fillStack();
    }
    bool isGameWon() const override {
        return s.talon->cards.empty() &&
               std::any_of(s.reserves.begin(), s.reserves.end(), [](const Stack* f) { return f->cards.empty(); });
    }

    bool adjacentCard(int k) const {
        const int row = k / GRID, col = k % GRID;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                const int r = row + dr, c = col + dc;
                if ((dr || dc) && r >= 0 && r < GRID && c >= 0 && c < GRID && !s.rows[GRID * r + c]->cards.empty())
                    return true;
            }
        return false;
    }
    bool isValidPlay(int playSpace, int playRank) const {
        if (!adjacentCard(playSpace)) return false;
        for (const auto& line : crossword_rows()) {
            int count = 0;
            bool hasEmpties = false, lastFace = false;
            for (const int k : line) {
                int v = 0;
                if (k == playSpace)
                    v = playRank;
                else if (!s.rows[k]->cards.empty())
                    v = cardValue(*s.rows[k]->cards.back());
                if (v == 0) {
                    hasEmpties = true;
                    lastFace = false;
                } else if (v <= 10) {
                    count += v;
                    lastFace = false;
                } else {
                    if ((count % 2 && !hasEmpties) || lastFace) return false;
                    count = 0;
                    hasEmpties = false;
                    lastFace = true;
                }
            }
            if (count % 2 && !hasEmpties) return false;
        }
        return true;
    }
};

const Crossword& crossword(const Stack& s) { return static_cast<const Crossword&>(*s.game); }
bool isValidPlay(const Crossword& g, int playSpace, int playRank) { return g.isValidPlay(playSpace, playRank); }

void Crossword_RowStack::closeStack() {
    Game& g = *game;
    // Only the player's moves: a redo replays the recorded flip and moves
    // instead, and a deal or a restored game lays its cards as they were.
    const int state = g.moves.state;
    if ((state != S_PLAY && state != S_FILL) || cards.empty()) return;
    if (cardValue(*cards.back()) > 10 && cards.back()->face_up) g.flipMove(*this);
    TalonStack& talon = *g.s.talon;
    if (talon.cards.size() != FINAL_CARDS) return;
    if (!talon.cards.back()->face_up) g.flipMove(talon);
    for (Stack* f : g.s.reserves) {
        g.moveMove(1, talon, *f);
        talon.fillStack();
    }
}

}  // namespace

void registerCrosswordGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<Crossword>({.id = 778, .name = n_("Crossword"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 51, .rows = same(CELLS / 2, 0) + same(1, 1) + same(CELLS / 2, 0),
                      .rows_face_up = anyCounts(CELLS), .reserves = same(FINAL_CARDS, 0)}}),
    });
}

}  // namespace tavro
