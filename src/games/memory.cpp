// The Memory family: a grid of face-down cards turned up two at a time;
// a pair that matches stays up (Concentration takes it away), a miss is
// shown for a moment and turned back. Memory Sequence wants the spades
// turned up in rising order.
#include <algorithm>
#include <string>

#include "engine/core/acard.h"
#include "engine/host/canvas.h"
#include "engine/host/host.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/gamerecords.h"
#include "engine/core/mygettext.h"
#include "engine/core/text.h"
#include "engine/io/gamestate.h"
#include "engine/io/objfile.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {

namespace {

// Grid size and score bounds: isGameWon needs every cell turned and at least win_score, and
// getWinStatus uses perfect_score. Each match earns 5, so 6 x 4 cells hold 12 pairs and a game
// with no miss ends at 12 x 5 = 60, the perfect_score here.
struct MemoryKnobs {
    int columns = 6;
    int rows = 4;
    int win_score = 40;
    int perfect_score = 60;
};

class Memory24;

// A cell: one card that never moves; a click turns it up.
class Memory_RowStack : public OpenStack {
public:
    using OpenStack::OpenStack;
    int clickHandler(const Event* event) override;
    int rightclickHandler(const Event* event) override { return clickHandler(event); }
    int doubleclickHandler(const Event* event) override { return clickHandler(event); }
    int controlclickHandler(const Event*) override { return 0; }
    int shiftclickHandler(const Event*) override { return 0; }
    // Scores a pair that matched; the default ignores both arguments and leaves the two cards face
    // up in their cells.
    virtual void _dropPairMove(int n, Stack& other_stack);

protected:
    Memory24& memory() const;
    // Only a cell holding one face-down card reacts to a click, so the waiting card that is
    // already up and a cell emptied by Concentration are both ignored.
    bool turnable() const { return cards.size() == 1 && !cards.back()->face_up; }
};

class Memory24 : public Game {
public:
    explicit Memory24(const GameInfo& gi) : Game(gi) {
        Hint_Class = {};
        // Cells neither give nor take cards (max_move and max_accept 0), so clicks are the only
        // way to play.
        RowStack_Class = stackKind<Memory_RowStack>({.max_move = 0, .max_accept = 0, .max_cards = 1});
    }

    void createGame() override {
        // Before the deal closed_cards is -1, which keeps updateText on the running points line
        // instead of the final total.
        resetState(-1);
        Layout l(*this);
        int x = l.XM;
        if (preview <= 1) {
            texts.score = l.createGameText({.x = l.XM, .y = knobs.rows * l.YS, .anchor = ANCHOR_SW}, "canvas_large");
            // Room for the widest line the score will show.
            if (texts.score && l.canvas && app) {
                const auto font = app->getFont("canvas_large");
                // Leaves room left of the grid for the widest score line, measured with a
                // three-digit negative value plus a 16-pixel margin.
                x = l.XM + l.canvas->textWidth(fillNumber(_("Points: %d"), -999), font) + 16;
            }
        }
        // The strip is at least two stack widths, and the grid starts right after it.
        const int w = std::max(2 * l.XS, x);
        setSize(l.XM + w + knobs.columns * l.XS, l.YM + knobs.rows * l.YS);
        for (int i = 0; i < knobs.rows; ++i)
            for (int j = 0; j < knobs.columns; ++j)
                s.rows.push_back(&RowStack_Class(l.XM + w + j * l.XS, l.YM + i * l.YS, *this));
        s.talon = &addStack<InitialDealTalonStack>(l.XM, l.YM);
        l.createText(*s.talon, "n", 0, 0, "%D");
        l.defaultStackGroups();
    }
    void startGame() override {
        const int n = knobs.columns * knobs.rows;
        resetState(n);
        updateText();
        // All rows but the last are dealt face down without animation, and only the last row is
        // dealt with the deal sound.
        s.talon->dealRow({.rows = slice(s.rows, 0, n - knobs.columns), .flip = 0, .frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = slice(s.rows, n - knobs.columns, n), .flip = 0});
        stopSamples();
    }

    // A cleared grid alone is not a win: with too many misses the score falls below win_score and
    // the game is lost.
    bool isGameWon() const override { return closed_cards == 0 && score >= knobs.win_score; }
    using Game::getAutoStacks;
    AutoStacks getAutoStacks() const override { return {}; }
    std::optional<int> getGameScore() const override { return score; }
    WinStatus getWinStatus() const override {
        WinStatus st = Game::getWinStatus();
        // A win scoring below perfect_score is lowered from status 2 to status 1.
        if (st.status == 2 && score < knobs.perfect_score) st = {true, 1, U_WON};
        return st;
    }
    bool canSaveGame() const override { return false; }
    bool canUndo() const override { return false; }

    void updateText() override {
        if (preview > 1 || !texts.score) return;
        // While cards are still face down the running points show; once none are, the total shows,
        // with the won line only when the score reached win_score.
        if (closed_cards != 0) {
            texts.score->config(fillNumber(_("Points: %d"), score));
            return;
        }
        const std::string won = score >= knobs.win_score ? _("WON\n\n") : "";
        texts.score->config(won + fillNumber(_("Total: %d"), score));
    }

    virtual bool cardsMatch(const AbstractCard& card1, const AbstractCard& card2) const {
        return card1.suit == card2.suit && card1.rank == card2.rank;
    }

    // The waiting cell by stack id (cells are the first stacks), then the counts.
    void _saveGameHook(ObjectWriter& writer) override {
        // The waiting cell is stored by stack id, or -1 when none waits; _loadGameHook reads the
        // three values back in this order.
        writer.dump(Value(other_stack ? other_stack->id : -1));
        writer.dump(Value(closed_cards));
        writer.dump(Value(score));
    }
    void _loadGameHook(ObjectReader& reader) override {
        const Value other = reader.load(), closed = reader.load(), sc = reader.load();
        const long long ncells = static_cast<long long>(knobs.columns) * knobs.rows;
        // closed_cards may be -1, the value before a deal, or at most the cell count; the waiting
        // id must name a cell or be -1. Any other value makes the file count as damaged.
        if (!other.isInteger() || !closed.isInteger() || !sc.isInteger() || other.asInt() < -1 ||
            other.asInt() >= ncells || closed.asInt() < -1 || closed.asInt() > ncells)
            throw ReadError(damagedFileMessage());
        loadinfo.extra["other_stack"] = other;
        loadinfo.extra["closed_cards"] = closed;
        loadinfo.extra["score"] = sc;
    }
    void _restoreGameHook(Game& loaded) override {
        const auto& extra = loaded.loadinfo.extra;
        const long long other = extra.at("other_stack").asInt();
        // A stack id indexes allstacks directly because the cells are the first stacks added.
        other_stack = other >= 0 ? allstacks.at(static_cast<std::size_t>(other)) : nullptr;
        closed_cards = static_cast<int>(extra.at("closed_cards").asInt());
        score = static_cast<int>(extra.at("score").asInt());
    }

    // Shows a miss in the move field before the move is recorded.
    void showMiss() {
        // The miss is shown before finishMove records it, so the count shown is one ahead of
        // moves.index.
        updateStatus({.moves = Value(moves.index + 1)});
        updateText();
    }

    // The cell turned up and waiting for its partner; null when the next click starts a new pair.
    Stack* other_stack = nullptr;
    // Face-down cards left; each matched pair takes off 2.
    int closed_cards = -1;
    int score = 0;

protected:
    MemoryKnobs knobs;
    void resetState(int closed) {
        other_stack = nullptr;
        closed_cards = closed;
        score = 0;
    }
};

Memory24& Memory_RowStack::memory() const { return static_cast<Memory24&>(*game); }

void Memory_RowStack::_dropPairMove(int, Stack&) {
    game->playSample("droppair", 200);
    // No bounds check here: each pair is scored once, because both cells are then face up and no
    // longer turnable.
    memory().closed_cards -= 2;
    memory().score += 5;
}

int Memory_RowStack::clickHandler(const Event*) {
    if (!turnable()) return 1;
    Memory24& g = memory();
    // The first card of a pair only waits; the second decides match or miss.
    if (!g.other_stack) {
        game->playSample("flip", 5);
        game->flipMove(*this);
        g.other_stack = this;
    } else {
        Stack& other = *g.other_stack;
        game->flipMove(*this);
        g.other_stack = nullptr;
        // The card just turned is compared with the waiting one; cardsMatch differs per game.
        if (g.cardsMatch(*cards.back(), *other.cards.back())) {
            _dropPairMove(1, other);
        } else {
            game->playSample("flip", 5);
            g.score -= 1;
            // A miss costs 1 point; both cards are shown for a moment, then turned back one after
            // the other.
            g.showMiss();
            game->sleep(0.5);
            game->flipMove(other);
            game->sleep(0.2);
            game->flipMove(*this);
        }
    }
    // Both branches end in one recorded move and a win check; returning 1 reports the click as
    // handled.
    game->finishMove();
    game->checkForWin();
    return 1;
}

struct Memory16 : Memory24 {
    // Each size keeps perfect_score at 5 points per pair: 8 pairs give 40, 26 pairs give 130.
    explicit Memory16(const GameInfo& gi) : Memory24(gi) { knobs = {.columns = 4, .rows = 4, .win_score = 30, .perfect_score = 40}; }
};
struct Memory30 : Memory24 {
    explicit Memory30(const GameInfo& gi) : Memory24(gi) { knobs = {.columns = 6, .rows = 5, .win_score = 45, .perfect_score = 75}; }
};
struct Memory40 : Memory24 {
    explicit Memory40(const GameInfo& gi) : Memory24(gi) { knobs = {.columns = 8, .rows = 5, .win_score = 50, .perfect_score = 100}; }
};
struct Memory52 : Memory24 {
    explicit Memory52(const GameInfo& gi) : Memory24(gi) { knobs = {.columns = 13, .rows = 4, .win_score = 50, .perfect_score = 130}; }
};

// ---------------------------------------------------------------------------
// Concentration: cards of one rank pair up and leave the grid.

struct Concentration_RowStack : Memory_RowStack {
    using Memory_RowStack::Memory_RowStack;
    void _dropPairMove(int n, Stack& other_stack) override {
        Memory_RowStack::_dropPairMove(n, other_stack);
        // After scoring, both cards go to the talon, which empties their cells, so they can never
        // be clicked again.
        const StateScope fill(*game, S_FILL);
        game->moveMove(1, *this, *game->s.talon);
        game->moveMove(1, other_stack, *game->s.talon);
    }
};

class Concentration : public Memory24 {
public:
    explicit Concentration(const GameInfo& gi) : Memory24(gi) {
        knobs = {.columns = 13, .rows = 4, .win_score = 50, .perfect_score = 130};
        RowStack_Class = stackKind<Concentration_RowStack>({.max_move = 0, .max_accept = 0, .max_cards = 1});
    }
    void createGame() override {
        resetState(-1);
        Layout l(*this);
        // Columns are packed closer than the layout's stack spacing so that 13 fit across, and a
        // fifth row of height is left for the talon and the score.
        const int xs = l.CW + 4;
        const int w = l.XM + 13 * xs, h = l.YM + 5 * l.YS;
        setSize(w, h);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 13; ++j) s.rows.push_back(&RowStack_Class(l.XM + j * xs, l.YM + i * l.YS, *this));
        s.talon = &addStack<InitialDealTalonStack>(l.XM + (13 * xs) / 2, h - l.YS);
        l.createText(*s.talon, "sw", -10, 0, "%D");
        if (preview <= 1) texts.score = l.createGameText({.x = l.XM, .y = h - l.YM, .anchor = ANCHOR_SW}, "canvas_large");
        l.defaultStackGroups();
    }
    // With one deck, cards of equal rank pair up across suits; there are four of each rank, so any
    // two of them match.
    bool cardsMatch(const AbstractCard& card1, const AbstractCard& card2) const override {
        return card1.rank == card2.rank;
    }
};

// ---------------------------------------------------------------------------
// Memory Sequence: the spades from Ace to King, one chain of turned cards.

struct MemorySequence_RowStack : Memory_RowStack {
    using Memory_RowStack::Memory_RowStack;
    void _dropPairMove(int, Stack&) override { game->playSample("droppair", 200); }
    int clickHandler(const Event* event) override;
};

class MemorySequence : public Memory24 {
public:
    explicit MemorySequence(const GameInfo& gi) : Memory24(gi) {
        knobs = {.columns = 7, .rows = 2, .win_score = 75, .perfect_score = 130};
        RowStack_Class = stackKind<MemorySequence_RowStack>({.max_move = 0, .max_accept = 0, .max_cards = 1});
    }
    void startGame() override {
        // Thirteen spades fill the first 13 of the 14 cells, and the last cell stays empty.
        resetState(13);
        updateText();
        s.talon->dealRow({.rows = slice(s.rows, 0, 6), .flip = 0, .frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = slice(s.rows, 6, 13), .flip = 0});
        stopSamples();
    }
    bool cardsMatch(const AbstractCard& card1, const AbstractCard& card2) const override {
        // The card just turned must be one rank above the last card in the chain.
        return card1.suit == card2.suit && card1.rank == card2.rank + 1;
    }
};

int MemorySequence_RowStack::clickHandler(const Event*) {
    if (!turnable()) return 1;
    Memory24& g = memory();
    // Every turn adds 10 and closes one card at once. A miss takes these back, so a chain of three
    // followed by a miss on the fourth gives 40 - 2 - 4 x 10 = -2, and closed_cards returns to its
    // earlier value.
    g.score += 10;
    g.closed_cards -= 1;
    if (!g.other_stack) {
        game->playSample("flip", 5);
        game->flipMove(*this);
        g.other_stack = this;
    } else {
        game->flipMove(*this);
        if (g.cardsMatch(*cards.back(), *g.other_stack->cards.back())) {
            _dropPairMove(1, *g.other_stack);
            // The newest card becomes the one the next turn is compared with, so the chain grows
            // one card at a time.
            g.other_stack = this;
        } else {
            game->playSample("flip", 5);
            g.score -= 2;
            g.showMiss();
            game->sleep(0.5);
            // A miss turns down every face-up cell, including the card just turned. Each card
            // turned down costs 10 and reopens one closed card.
            for (Stack* cell : game->s.rows) {
                if (cell->cards.empty() || !cell->cards.back()->face_up) continue;
                game->flipMove(*cell);
                game->sleep(0.2);
                g.closed_cards += 1;
                g.score -= 10;
            }
            g.other_stack = nullptr;
        }
    }
    game->finishMove();
    game->checkForWin();
    return 1;
}

// Trump ids 0 to n-1, one per pair; with two decks each id is dealt twice.
std::vector<int> pictures(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i;
    return v;
}

}  // namespace

void registerMemoryGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Each of n cells gets one card face down, and no card is left in the talon.
    const auto grid = [](int n) { return DealtCounts{.talon = 0, .rows = same(n, 1), .rows_face_up = same(n, 0)}; };
    // pairs trumps from two decks make 2 x pairs cards, which is the cells count for each size
    // below.
    const auto matching = [&](int id, const char* name, int pairs, int cells) {
        return GameInfoArgs{.id = id, .name = name, .game_type = GT_MEMORY | GT_SCORE, .decks = 2, .redeals = 0,
                            .skill_level = SL_SKILL, .category = GC_MATCHING, .suits = std::vector<int>{},
                            .ranks = std::vector<int>{}, .trumps = pictures(pairs), .dealt = grid(cells)};
    };
    registerTable(gm, {
        game<Memory16>(matching(886, n_("Memory 16"), 8, 16)),
        game<Memory24>(matching(176, n_("Memory 24"), 12, 24)),
        game<Memory30>(matching(219, n_("Memory 30"), 15, 30)),
        game<Memory40>(matching(177, n_("Memory 40"), 20, 40)),
        game<Memory52>(matching(887, n_("Memory 52"), 26, 52)),
        game<Concentration>({.id = 178, .name = n_("Concentration"), .game_type = GT_MEMORY | GT_SCORE, .decks = 1,
            .redeals = 0, .skill_level = SL_SKILL, .altnames = {n_("Pelmanism")}, .dealt = grid(52)}),
        game<MemorySequence>({.id = 843, .name = n_("Memory Sequence"), .game_type = GT_MEMORY | GT_SCORE,
            .decks = 1, .redeals = 0, .skill_level = SL_SKILL, .altnames = {n_("Ace Through King")},
            .suits = std::vector<int>{1},
            .dealt = {.talon = 0, .rows = same(13, 1) + DealtStacks{0}, .rows_face_up = same(14, 0)}}),
    });
}

}  // namespace tavro
