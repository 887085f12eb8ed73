// The sliding-tile puzzle: N x N cells, one of them empty; a click on a
// tile in the gap's row or column slides the tiles between them one cell
// towards the gap. Every deal can be solved.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {

namespace {

class Matrix;

// A cell of the grid: a click slides, and since the click is always
// handled no drag ever starts.
class Matrix_RowStack : public OpenStack {
public:
    Matrix_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : OpenStack(x, y, game, args.filled({.base_rank = ANY_RANK, .max_move = 1, .max_accept = 1, .max_cards = 1})) {}
    int clickHandler(const Event* event) override;
    int rightclickHandler(const Event*) override { return 1; }
    int doubleclickHandler(const Event* event) override { return clickHandler(event); }
    bool canFlipCard() const override { return false; }
    std::pair<Stack*, int> canDropCards(const StackList&) const override { return {nullptr, 0}; }
    ImageRef getBottomImage() const override { return _getBlankBottomImage(); }
    // The cells of this cell's row, left to right, then of its column, top down.
    std::pair<StackList, StackList> blockMap() const;
    bool basicIsBlocked() const override;
};

class Matrix : public Game {
public:
    explicit Matrix(const GameInfo& gi) : Game(gi) { Hint_Class = {}; }

    int size() const { return static_cast<int>(std::lround(std::sqrt(static_cast<double>(gameinfo.ncards)))); }

    void createGame() override {
        Layout l(*this);
        const int n = size();
        setSize(2 * l.XM + n * l.CW, 2 * l.YM + n * l.CH);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) s.rows.push_back(&addStack<Matrix_RowStack>(l.XM + c * l.CW, l.YM + r * l.CH));
        s.talon = &addStack<InitialDealTalonStack>(-2 * l.XS, 0);
        l.defaultStackGroups();
    }

    // The last tile is withheld; the others are dealt as an even permutation.
    CardList _shuffleHook(CardList cards) override {
        const int n = static_cast<int>(cards.size());
        const auto last = std::find_if(cards.begin(), cards.end(), [n](const AbstractCard* c) { return c->rank == n - 1; });
        AbstractCard* withheld = *last;
        cards.erase(last);
        int inversions = 0;
        for (std::size_t i = 0; i < cards.size(); ++i)
            for (std::size_t j = i + 1; j < cards.size(); ++j) inversions += cards[i]->rank > cards[j]->rank;
        std::reverse(cards.begin(), cards.end());
        if (inversions % 2 && cards.size() >= 2) std::swap(cards[0], cards[1]);
        cards.insert(cards.begin(), withheld);
        return cards;
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = slice(s.rows, 0, static_cast<int>(s.rows.size()) - 1), .frames = 3});
        stopSamples();
    }

    bool solvedUpToLast() const {
        for (std::size_t k = 0; k + 1 < s.rows.size(); ++k)
            if (s.rows[k]->cards.empty() || s.rows[k]->cards.back()->rank != static_cast<int>(k)) return false;
        return true;
    }
    // Only reads the table: the last tile is put in by the slide that solves the puzzle.
    bool isGameWon() const override { return !busy && solvedUpToLast(); }
    bool shallHighlightMatch(const Stack&, const AbstractCard& card1, const Stack&,
                             const AbstractCard& card2) const override {
        return std::abs(card1.rank - card2.rank) == 1;
    }
    using Game::getAutoStacks;
    AutoStacks getAutoStacks() const override { return {}; }

    // One recorded move of one tile; the move that solves the puzzle also
    // brings the withheld tile home.
    void shift(Stack& from, Stack& to) {
        moveMove(1, from, to, 0);
        if (solvedUpToLast() && !s.talon->cards.empty()) {
            const StateScope fill(*this, S_FILL);
            moveMove(1, *s.talon, *s.rows.back(), 0);
            if (!s.rows.back()->cards.back()->face_up) flipMove(*s.rows.back());
        }
        checkForWin();
        finishMove();
    }
};

std::pair<StackList, StackList> Matrix_RowStack::blockMap() const {
    const auto& g = static_cast<const Matrix&>(*game);
    const int n = g.size(), r = id / n, c = id % n;
    StackList row, col;
    for (int j = 0; j < n; ++j) row.push_back(game->s.rows.at(static_cast<std::size_t>(r * n + j)));
    for (int i = 0; i < n; ++i) col.push_back(game->s.rows.at(static_cast<std::size_t>(i * n + c)));
    return {row, col};
}

bool Matrix_RowStack::basicIsBlocked() const {
    const auto [row, col] = blockMap();
    const auto empty = [](const Stack* s) { return s->cards.empty(); };
    return std::none_of(row.begin(), row.end(), empty) && std::none_of(col.begin(), col.end(), empty);
}

int Matrix_RowStack::clickHandler(const Event*) {
    if (cards.empty() || basicIsBlocked()) return 1;
    game->playSample("move", 10);
    const auto [row, col] = blockMap();
    for (const StackList& line : {row, col}) {
        const auto gap = std::find_if(line.begin(), line.end(), [](const Stack* s) { return s->cards.empty(); });
        if (gap == line.end()) continue;
        const auto g = gap - line.begin();
        const auto c = std::find(line.begin(), line.end(), this) - line.begin();
        auto& m = static_cast<Matrix&>(*game);
        if (g < c)
            for (auto i = g; i < c; ++i) m.shift(*line[static_cast<std::size_t>(i + 1)], *line[static_cast<std::size_t>(i)]);
        else
            for (auto i = g; i > c; --i) m.shift(*line[static_cast<std::size_t>(i - 1)], *line[static_cast<std::size_t>(i)]);
        break;
    }
    return 1;
}

std::vector<int> tiles(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i;
    return v;
}

}  // namespace

void registerMatrixGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    const auto grid = [](int id, const std::string& name, int n, int category, int subcategory) {
        return GameInfoArgs{.id = id, .name = name, .game_type = GT_MATRIX, .decks = 1, .redeals = 0,
                            .skill_level = SL_SKILL, .si = {.decks = 1, .ncards = n * n}, .category = category,
                            .subcategory = subcategory, .short_name = name, .suits = std::vector<int>{},
                            .ranks = std::vector<int>{}, .trumps = tiles(n * n), .rules_filename = "matrix.html",
                            .dealt = {.talon = 1, .rows = same(n * n - 1, 1) + DealtStacks{0}}};
    };
    const auto size = [](int n) { return std::to_string(n) + "x" + std::to_string(n); };
    // The grid sizes in id order: trumps-only sets, then the puzzle pictures.
    for (int n = 3; n <= 10; ++n)
        registerTable(gm, {game<Matrix>(grid(22220 + n, "Matrix " + size(n), n, GC_TRUMP_ONLY, GS_NONE))});
    for (int n = 3; n <= 10; ++n)
        registerTable(gm, {game<Matrix>(grid(22300 + n, "Picture Matrix " + size(n), n, GC_PUZZLE, n))});
}

}  // namespace tavro
