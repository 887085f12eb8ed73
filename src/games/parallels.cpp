// The Parallels family: two decks, a grid of seventy one-card places (seven
// lines of ten) between two columns of foundations, for each suit one up from
// the Ace and one down from the King. The talon deals the grid line by line,
// filling gaps before it starts a new line; a place of an inner line plays
// only while the place above or below it is empty. In British Blockade an
// emptied place is refilled from the talon at once.
#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "engine/core/acard.h"
#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/gamerecords.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

constexpr int COLUMNS = 10;
constexpr int LINES = 7;

StackList::size_type at(int line, int column) { return static_cast<StackList::size_type>(line * COLUMNS + column); }

// A place of the grid; `index` is 10 × line + column. An inner place is
// free only while the place above or below it is empty.
class Parallels_RowStack : public BasicRowStack {
public:
    using BasicRowStack::BasicRowStack;
    int index = 0;
    bool basicIsBlocked() const override {
        const StackList& rows = game->s.rows;
        if (index < COLUMNS || index >= (LINES - 1) * COLUMNS) return false;
        const auto empty = [&](int i) { return rows.at(static_cast<std::size_t>(i))->cards.empty(); };
        return !empty(index - COLUMNS) && !empty(index + COLUMNS);
    }
};

// Deals the next line of the grid, or fills its gaps first.
class Parallels_TalonStack : public DealRowTalonStack {
public:
    using DealRowTalonStack::DealRowTalonStack;
    int dealCards(bool sound = false) override {
        const StackList& rows = game->s.rows;
        const std::array<int, COLUMNS> counts = columnCounts();
        const bool first_line_full =
            std::none_of(rows.begin(), rows.begin() + COLUMNS, [](const Stack* r) { return r->cards.empty(); });
        if (!first_line_full || std::any_of(counts.begin(), counts.end(), [&](int n) { return n != counts[0]; }))
            return fillGrid(-1, sound);
        const int k = counts[0];
        if (k >= LINES) return 0;
        return dealRowAvail({.rows = slice(rows, at(k, 0), at(k + 1, 0)), .sound = sound});
    }

private:
    // The places holding cards, column by column.
    std::array<int, COLUMNS> columnCounts() const {
        std::array<int, COLUMNS> counts{};
        for (int col = 0; col < COLUMNS; ++col)
            for (int line = 0; line < LINES; ++line) counts[col] += !game->s.rows[at(line, col)]->cards.empty();
        return counts;
    }
    // Within the lines the longest column reaches: first each column grows
    // back upward from its highest card, a place per pass; then each
    // column's first gap from the top is filled, a place per pass.
    int fillGrid(int frames, bool sound) {
        const StackList& rows = game->s.rows;
        const std::array<int, COLUMNS> counts = columnCounts();
        const int m = std::max(1, *std::max_element(counts.begin(), counts.end()));
        if (sound) game->startDealSample();
        int n = 0;
        const auto dealOne = [&](Stack* place) {
            n += dealRowAvail({.rows = StackList{place}, .frames = frames});
            return true;
        };
        for (bool dealt = true; dealt && !cards.empty();) {
            dealt = false;
            for (int col = 0; col < COLUMNS && !cards.empty(); ++col)
                for (int line = 0; line < m; ++line)
                    if (!rows[at(line, col)]->cards.empty()) {
                        if (line > 0) dealt = dealOne(rows[at(line - 1, col)]);
                        break;
                    }
        }
        for (bool dealt = true; dealt && !cards.empty();) {
            dealt = false;
            for (int col = 0; col < COLUMNS && !cards.empty(); ++col)
                for (int line = 0; line < m; ++line)
                    if (rows[at(line, col)]->cards.empty()) {
                        dealt = dealOne(rows[at(line, col)]);
                        break;
                    }
        }
        if (sound) game->stopSamples();
        return n;
    }
};

class Parallels : public Game {
public:
    explicit Parallels(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 12 * XS, YM + 7 * YS);
        s.talon = &addStack<Parallels_TalonStack>(XM, YM);
        l.createText(*s.talon, "s");
        for (int i = 0; i < LINES; ++i)
            for (int j = 0; j < COLUMNS; ++j) {
                auto& place = addStack<Parallels_RowStack>(XM + XS + j * XS, YM + i * YS, {.max_accept = 0});
                place.index = i * COLUMNS + j;
                s.rows.push_back(&place);
            }
        const int y0 = YM + YS + YS / 2;
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(XM, y0 + i * YS, {.suit = i}));
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(XM + 11 * XS, y0 + i * YS, {.suit = i, .base_rank = KING, .dir = -1}));
        l.defaultStackGroups();
    }
    // The first deck's Aces, then its Kings, each in suit order, for the foundations.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{c.deck == 0 && (c.rank == ACE || c.rank == KING), ShuffleKey{c.rank, c.suit}};
        });
    }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = slice(s.rows, 0, COLUMNS)});
    }
};

// A place played to a foundation is refilled from the talon at once.
struct BritishBlockade : Parallels {
    using Parallels::Parallels;
    void fillStack(Stack& stack) override {
        if (!stack.cards.empty() || !contains(s.rows, &stack) || s.talon->cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        flipMove(*s.talon);
        moveMove(1, *s.talon, stack);
    }
};

}  // namespace

void registerParallelsGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    const DealtCounts deal{.talon = 86, .foundations = same(8, 1), .rows = same(10, 1) + same(60, 0)};
    registerTable(gm, {
        game<Parallels>({.id = 428, .name = n_("Parallels"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED, .dealt = deal}),
        game<BritishBlockade>({.id = 615, .name = n_("British Blockade"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED, .dealt = deal}),
    });
}

}  // namespace tavro
