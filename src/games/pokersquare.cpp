// The Poker Square family: 25 cards placed one by one on a five by five
// grid, each row and column scored as a poker hand; Poker Shuffle and
// Maverick deal the whole grid and let the player swap cards.
#include "games/pokersquare.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/acard.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/text.h"
#include "engine/host/canvas.h"
#include "engine/host/host.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {

// Places the talon's top card in this cell when the cell is empty and the talon has a face-up top
// card, and returns 1 as handled. A filled cell, a missing or empty talon, or a face-down top card
// falls back to the ordinary reserve click.
int PokerSquare_RowStack::clickHandler(const Event* event) {
    Stack* talon = game->s.talon;
    if (!cards.empty() || !talon || talon->cards.empty() || !talon->cards.back()->face_up)
        return ReserveStack::clickHandler(event);
    talon->playMoveMove(1, *this);
    return 1;
}

// The order of the steps matters: `from`'s cards go to the buffer first, so `to`'s cards can land
// on an emptied `from`, and then the buffer's cards go on to `to`. With an Ace in `from` and a
// King in `to`: Ace to buffer, King to `from`, Ace to `to`. Only the middle step uses the caller's
// frames and shadow; the two buffer steps pass 0 frames.
void swapPairMove(Game& g, Stack& from, Stack& to, Stack& buffer, int n, int frames, int shadow) {
    const StateScope fill(g, S_FILL);
    g.moveMove(n, from, buffer, 0);
    g.moveMove(n, to, from, frames, shadow);
    g.moveMove(n, buffer, to, 0);
}

// Every move out of this cell becomes a swap with the target cell, and the caller's frames and
// shadow are dropped.
void PokerShuffle_RowStack::moveMove(int ncards, Stack& to_stack, int, int) {
    // The returning card always flies with the normal animation.
    _swapPairMove(ncards, to_stack, -1, 0);
}

void PokerShuffle_RowStack::_swapPairMove(int n, Stack& other_stack, int frames, int shadow) {
    // The buffer is the first internal stack, the InvisibleStack added in createGame, so this
    // needs createGame to have run.
    swapPairMove(*game, *this, other_stack, *game->s.internals.at(0), n, frames, shadow);
}

namespace {

// The index is the hand type that getHandScore returns, from 0 for Royal Flush to 8 for One Pair.
const std::array<const char*, 9> kHandNames = {
    n_("Royal Flush"), n_("Straight Flush"), n_("4 of a Kind"), n_("Full House"), n_("Flush"),
    n_("Straight"),    n_("3 of a Kind"),    n_("Two Pair"),    n_("One Pair")};
// These points run parallel to kHandNames. getHandScore returns the same values written out, so
// the two must change together.
const std::array<int, 9> kHandPoints = {100, 75, 50, 25, 20, 15, 10, 5, 2};

// Puts a newline between entries and none after the last one.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : "\n") + line;
    return out;
}

}  // namespace

PokerSquare::PokerSquare(const GameInfo& gi) : Game(gi) {
    Talon_Class = stackKind<OpenTalonStack>();
    // A placed card stays where it was put.
    RowStack_Class = stackKind<PokerSquare_RowStack>({.max_move = 0});
    Hint_Class = {};
    // Each reserve holds up to five cards.
    ReserveStack_Class = stackKind<ReserveStack>({.max_cards = 5});
}

std::vector<std::pair<std::string, int>> PokerSquare::handTable() const {
    std::vector<std::pair<std::string, int>> table;
    for (std::size_t i = 0; i < kHandNames.size(); ++i) table.emplace_back(kHandNames[i], kHandPoints[i]);
    return table;
}

void PokerSquare::createGame() {
    Layout l(*this);
    // Previews above level 1 get no text at all; updateText returns early on the same test.
    const bool texts_shown = preview <= 1;
    // The text columns start two rows down, below the talon.
    int x = l.XM, y = l.YM + 2 * l.YS;
    std::string talon_anchor = "ss";
    // Measures the widest line of a multi-line text in the default font, and gives 0 without a
    // canvas or app. Because the loop runs while `start <= size`, the last segment is measured
    // too: "ab\nc" measures "ab", then "c", then sets start past the end.
    const auto widthOf = [&](const std::string& text) {
        if (!l.canvas || !app) return 0;
        int w = 0;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            w = std::max(w, l.canvas->textWidth(text.substr(start, end - start), app->getFont("canvas_default")));
            start = end + 1;
        }
        return w;
    };
    if (!knobs.unscored && texts_shown) {
        std::vector<std::string> names, points, counts;
        for (const auto& [name, pts] : handTable()) {
            names.push_back(_(name.c_str()));
            points.push_back(std::to_string(pts));
            counts.push_back("0");
        }
        const std::string name_text = joinLines(names);
        // Nine lines of the default font; a tall column moves up beside the talon.
        const auto font = app ? app->getFont("canvas_default") : std::nullopt;
        // Line height is 1.5 times the font size, or 15 without a font. Nine lines of 15 make 135,
        // so with YS = 60 (2 × 60 = 120) the columns move up one row and the talon's text moves to
        // its east.
        const int line_height = font ? std::abs(font->size) * 3 / 2 : 15;
        if (static_cast<int>(names.size()) * line_height >= 2 * l.YS) {
            talon_anchor = "e";
            y -= l.YS;
        }
        auto name_col = l.createGameText({.x = x, .y = y, .anchor = ANCHOR_NW});
        if (name_col) name_col->config(name_text);
        // The gaps are 1.3 card widths after the names, 0.6 after the points and 32 pixels after
        // the counts.
        x += widthOf(name_text) + static_cast<int>(1.3 * l.CW);
        auto point_col = l.createGameText({.x = x, .y = y, .anchor = ANCHOR_NW});
        if (point_col) point_col->config(joinLines(points));
        x += widthOf(joinLines(points)) + static_cast<int>(0.6 * l.CW);
        // The count column is kept in texts.misc for updateText. The name and point columns take
        // texts.list slots 0 and 1, ahead of the per-hand texts.
        texts.misc = l.createGameText({.x = x, .y = y, .anchor = ANCHOR_NW});
        if (texts.misc) texts.misc->config(joinLines(counts));
        x += widthOf(joinLines(counts)) + 32;
        if (name_col) texts.list.push_back(std::move(name_col));
        if (point_col) texts.list.push_back(std::move(point_col));
    }
    int w = 0;
    // An unscored game has no side columns, so the grid sits one margin in from the left.
    if (knobs.unscored) {
        w = l.XM;
        setSize(l.XM + w + 5 * l.XS + 100, l.YM + 5 * l.YS);
    } else {
        // The grid starts past the widest of two card widths, the text columns and the row of
        // reserves.
        w = std::max({2 * l.XS, x, (knobs.num_reserve + 1) * l.XS + 4 * l.XM});
        setSize(l.XM + w + 5 * l.XS + 50, l.YM + 5 * l.YS + 30);
    }
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) s.rows.push_back(&RowStack_Class(l.XM + w + j * l.XS, l.YM + i * l.YS, *this));
    s.talon = &talonAt(*this, Talon_Class, l.XM + (knobs.unscored ? 4 * l.YS : 0), l.YM);
    l.createText(*s.talon, talon_anchor, 0, 0, knobs.talon_format);
    // Holds the cards left out of play by startGame, and serves as the swap buffer.
    s.internals.push_back(&addStack<InvisibleStack>(0, 0));
    for (int i = 0; i < knobs.num_reserve; ++i)
        s.reserves.push_back(&ReserveStack_Class((i + 1) * l.XS + 2 * l.XM, l.YM, *this));
    if (texts_shown) {
        // Indices 4, 9, 14, 19 and 24 are the last cell of each row; each row's score sits 8
        // pixels to its east. The column scores go below cells 20 to 24, so the texts come in the
        // same order as poker_hands.
        for (int i = 4; i < 25; i += 5) {
            LayoutTextAttr at = l.getTextAttr(s.rows[static_cast<std::size_t>(i)], "e");
            at.x += 8;
            texts.list.push_back(l.createGameText(at));
        }
        if (!knobs.unscored)
            for (int i = 20; i < 25; ++i)
                texts.list.push_back(l.createGameText(l.getTextAttr(s.rows[static_cast<std::size_t>(i)], "ss")));
        texts.score = l.createGameText({.x = l.XM, .y = 5 * l.YS, .anchor = ANCHOR_SW}, "canvas_large");
    }
    // Rows come first and columns after, which matches the text order; unscored games score rows
    // only.
    for (int i = 0; i < 5; ++i) poker_hands.push_back(slice(s.rows, 5 * i, 5 * i + 5));
    if (!knobs.unscored)
        for (int c = 0; c < 5; ++c) {
            Hand col;
            for (int r = 0; r < 5; ++r) col.push_back(s.rows[static_cast<std::size_t>(5 * r + c)]);
            poker_hands.push_back(col);
        }
    l.defaultStackGroups();
}

void PokerSquare::startGame() {
    // One 52-card deck is assumed. With no reserves, 27 cards go out of play and 25 stay; with two
    // reserves, 17 go and 35 stay, matching si.ncards.
    moveMove(27 - 5 * knobs.num_reserve, *s.talon, *s.internals.at(0), 0);
    s.talon->fillStack();
}

bool PokerSquare::isBoardFull() const {
    return std::all_of(s.rows.begin(), s.rows.end(), [](const Stack* r) { return !r->cards.empty(); });
}

bool PokerSquare::isGameWon() const {
    // The threshold is 100 by default and 200 for Poker Shuffle.
    return isBoardFull() && getGameScore().value_or(0) >= knobs.win_score;
}

std::optional<int> PokerSquare::getGameScore() const {
    int total = 0;
    for (const Hand& h : poker_hands) total += getHandScore(h).second;
    return total;
}

// Only the top cards of filled cells are counted, so partial hands score as well: two Kings in an
// unfinished row already give One Pair for 2 points. The pair holds the table type and the points.
std::pair<int, int> PokerSquare::getHandScore(const Hand& hand) const {
    std::array<int, 13> ranks{};
    std::array<int, 4> suits{};
    std::vector<int> present;
    for (const Stack* cell : hand) {
        if (cell->cards.empty()) continue;
        const AbstractCard* c = cell->cards.back();
        // Ranks must lie in 0–12 and suits in 0–3; at() throws otherwise.
        ++ranks.at(static_cast<std::size_t>(c->rank));
        ++suits.at(static_cast<std::size_t>(c->suit));
        present.push_back(c->rank);
    }
    int straight = 0;  // 1 ordinary, 2 ace-high
    // A straight needs five distinct ranks, and so only a full hand. A spread of 4 means five
    // consecutive ranks, such as 3 to 7. A spread of 12 counts only with rank 0 plus ranks 9 to
    // 12, the ace-high case.
    if (std::count(ranks.begin(), ranks.end(), 1) == 5) {
        const auto [lo, hi] = std::minmax_element(present.begin(), present.end());
        const int spread = *hi - *lo;
        if (spread == 4)
            straight = 1;
        else if (spread == 12 && ranks[9] == 1 && ranks[10] == 1 && ranks[11] == 1 && ranks[12] == 1)
            straight = 2;
    }
    // A suit count of 5 means all five cards share one suit.
    if (std::find(suits.begin(), suits.end(), 5) != suits.end()) {
        if (straight == 2) return {0, 100};
        if (straight == 1) return {1, 75};
        return {4, 20};
    }
    if (straight) return {5, 15};
    // `a` and `b` are the two largest rank counts. For K K K 5 5 these are a = 3 and b = 2, giving
    // the Full House, (3, 25).
    std::array<int, 13> sorted = ranks;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    const int a = sorted[0], b = sorted[1];
    if (a == 4) return {2, 50};
    if (a == 3) return b == 2 ? std::pair{3, 25} : std::pair{6, 10};
    if (a == 2) return b == 2 ? std::pair{7, 5} : std::pair{8, 2};
    return {-1, 0};
}

std::string PokerSquare::scoreLine(int total) const {
    // A running total past the threshold is no win while cells are empty.
    std::string line = isBoardFull() && total >= knobs.win_score ? _("WON\n\n") : "";
    // The label reads "Total" for a full grid and "Points" while cells are still empty.
    line += fillNumber(isBoardFull() ? _("Total: %d") : _("Points: %d"), total);
    return line;
}

void PokerSquare::updateText() {
    if (preview > 1) return;
    // A scored game skips the name and point columns at slots 0 and 1.
    const std::size_t first = knobs.unscored ? 0 : 2;
    std::vector<int> counts(handTable().size(), 0);
    int total = 0;
    for (std::size_t i = 0; i < poker_hands.size(); ++i) {
        const auto [type, points] = getHandScore(poker_hands[i]);
        // Type -1 (no hand) is left out of the tallies but still adds its 0 points.
        if (type >= 0) ++counts.at(static_cast<std::size_t>(type));
        total += points;
        if (first + i < texts.list.size() && texts.list[first + i]) texts.list[first + i]->config(std::to_string(points));
    }
    if (texts.misc) {
        std::vector<std::string> lines;
        for (const int n : counts) lines.push_back(std::to_string(n));
        texts.misc->config(joinLines(lines));
    }
    if (texts.score) texts.score->config(scoreLine(total));
}

namespace {

// Poker Square with a waste for five cards that never come back.
struct PokerSquareWaste : PokerSquare {
    explicit PokerSquareWaste(const GameInfo& gi) : PokerSquare(gi) {
        knobs.num_reserve = 1;
        // With max_move 0, cards put on the waste can never leave it.
        ReserveStack_Class = stackKind<ReserveStack>({.max_move = 0, .max_cards = 5});
    }
};

struct PokerSquare1Reserve : PokerSquare {
    explicit PokerSquare1Reserve(const GameInfo& gi) : PokerSquare(gi) { knobs.num_reserve = 1; }
};

struct PokerSquare2Reserves : PokerSquare {
    explicit PokerSquare2Reserves(const GameInfo& gi) : PokerSquare(gi) { knobs.num_reserve = 2; }
};

// The whole grid is dealt; the player only swaps cards.
class PokerShuffle : public PokerSquare {
public:
    explicit PokerShuffle(const GameInfo& gi) : PokerSquare(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        // max_cards 2 lets a filled cell still take a single dropped card, which starts the swap.
        RowStack_Class = stackKind<PokerShuffle_RowStack>({.max_accept = 1, .max_cards = 2});
        knobs.win_score = 200;
        knobs.talon_format = "%D";
    }
    void startGame() override {
        // Leaves 25 cards, which dealRow then spreads over the grid, one card to each cell.
        moveMove(27, *s.talon, *s.internals.at(0), 0);
        startDealSample();
        s.talon->dealRow();
        stopSamples();
    }
};

// Poker Shuffle scored by rows only: five straights or better win.
class Maverick : public PokerShuffle {
public:
    // Unscored means no columns, so poker_hands holds the five rows only and texts.list holds only
    // their texts.
    explicit Maverick(const GameInfo& gi) : PokerShuffle(gi) { knobs.unscored = true; }

    // Maps points back to names, so it must match getHandScore's values. The names are not
    // translated, and any other value, including 0, gives "Nothing".
    static std::string getNameByScore(int score) {
        switch (score) {
            case 2: return "One Pair";
            case 5: return "Two Pair";
            case 10: return "3 of a Kind";
            case 15: return "Straight";
            case 20: return "Flush";
            case 25: return "Full House";
            case 50: return "4 of a Kind";
            case 75: return "Straight Flush";
            case 100: return "Royal Flush";
            default: return "Nothing";
        }
    }
    void updateText() override {
        if (preview > 1) return;
        for (std::size_t i = 0; i < poker_hands.size() && i < texts.list.size(); ++i)
            if (texts.list[i]) texts.list[i]->config(getNameByScore(getHandScore(poker_hands[i]).second));
    }
    bool isGameWon() const override {
        // A straight scores 15 and every better hand scores more, while 3 of a Kind scores 10. No
        // full-grid check is needed, because straights and flushes both need five cards.
        return std::all_of(poker_hands.begin(), poker_hands.end(),
                           [this](const Hand& h) { return getHandScore(h).second >= 15; });
    }
};

}  // namespace

void registerPokerSquareGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // placed(r) gives a talon of 25 + 5r cards with empty cells and reserves; `shuffled` has an
    // empty talon and one card in each of the 25 cells.
    const auto placed = [](int reserves) {
        return DealtCounts{.talon = 25 + 5 * reserves, .rows = same(25, 0), .reserves = same(reserves, 0)};
    };
    const DealtCounts shuffled{.talon = 0, .rows = same(25, 1)};
    registerTable(gm, {
        game<PokerSquare>({.id = 139, .name = n_("Poker Square"), .game_type = GT_POKER_TYPE | GT_SCORE, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .si = {.ncards = 25}, .dealt = placed(0)}),
        game<PokerShuffle>({.id = 140, .name = n_("Poker Shuffle"),
            .game_type = GT_POKER_TYPE | GT_SCORE | GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .si = {.ncards = 25}, .dealt = shuffled}),
        game<PokerSquareWaste>({.id = 797, .name = n_("Poker Square (Waste)"),
            .game_type = GT_POKER_TYPE | GT_SCORE, .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .si = {.ncards = 30}, .rules_filename = "pokersquare.html", .dealt = placed(1)}),
        game<PokerSquare1Reserve>({.id = 798, .name = n_("Poker Square (1 Reserve)"),
            .game_type = GT_POKER_TYPE | GT_SCORE, .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .si = {.ncards = 30}, .rules_filename = "pokersquare.html", .dealt = placed(1)}),
        game<PokerSquare2Reserves>({.id = 799, .name = n_("Poker Square (2 Reserves)"),
            .game_type = GT_POKER_TYPE | GT_SCORE, .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .si = {.ncards = 35}, .rules_filename = "pokersquare.html", .dealt = placed(2)}),
        game<Maverick>({.id = 817, .name = n_("Maverick"), .game_type = GT_POKER_TYPE | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .si = {.ncards = 25}, .dealt = shuffled}),
    });
}

}  // namespace tavro
