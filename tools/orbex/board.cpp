// Reading and writing board texts, and playing single moves on a board.
#include "board.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tavro::orbex {

// Builds the text of a card from its rank letter (rank 1 takes the first letter of RANK_LETTERS)
// and suit letter, and wraps a face-down card in angle brackets, the same form parseBoard reads
// back on a row.
std::string cardName(Card c) {
    std::string s;
    if (isFaceDown(c)) s += '<';
    s += RANK_LETTERS[rankOf(c) - 1];
    s += SUIT_LETTERS[suitOf(c)];
    if (isFaceDown(c)) s += '>';
    return s;
}

// Finds the suit letter case-insensitively and returns -1 when it is not a suit letter; the cast
// to unsigned char keeps std::toupper defined for bytes above 127.
static int suitIndex(char c) {
    const auto pos = SUIT_LETTERS.find(char(std::toupper(static_cast<unsigned char>(c))));
    return pos == std::string_view::npos ? -1 : int(pos);
}

// 1..13 for a rank text, 0 for "0" when allowed, -1 otherwise.
static int rankIndex(std::string_view t, bool allow_zero) {
    // "10" is the only two-character rank text, so it is checked before the rule that every other
    // rank is one character.
    if (t == "10") return 10;
    if (t.size() != 1) return -1;
    const char c = char(std::toupper(static_cast<unsigned char>(t[0])));
    // A zero rank is legal only where the caller allows it, which parseBoard does for foundations
    // ("H-0" is an empty pile), never for a card.
    if (c == '0') return allow_zero ? 0 : -1;
    const auto pos = RANK_LETTERS.find(c);
    // The letter's position plus one is the rank, so the first letter of RANK_LETTERS gives 1 and
    // a letter not found gives -1.
    return pos == std::string_view::npos ? -1 : int(pos) + 1;
}

// The last character is the suit and everything before it the rank, so "10" plus a suit letter
// makes a three-character token; angle brackets are not handled here, and row parsing strips them
// first.
std::optional<Card> parseCard(std::string_view token) {
    if (token.size() < 2) return std::nullopt;
    const int suit = suitIndex(token.back());
    const int rank = rankIndex(token.substr(0, token.size() - 1), false);
    if (suit < 0 || rank < 1) return std::nullopt;
    return makeCard(suit, rank);
}

// A line of zero or less gives a message with no line number; parseBoard uses 0 for the card-count
// checks that concern the whole board.
BoardError::BoardError(int line, const std::string& message)
    : std::runtime_error(line > 0 ? "board line " + std::to_string(line) + ": " + message
                                  : "board: " + message),
      line_(line) {}

namespace {

// Returns views into s split at whitespace, so they stay valid only while the text behind s does;
// empty or all-blank input gives an empty vector.
std::vector<std::string_view> splitTokens(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        const std::size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    return s;
}

// Strips a line prefix such as "FC:" and returns whether it was there.
bool takePrefix(std::string_view& line, std::initializer_list<std::string_view> prefixes) {
    // Prefixes are tried in the given order and the first case-insensitive match wins; the line is
    // shortened only on a match.
    for (const auto p : prefixes) {
        if (line.size() >= p.size()) {
            bool same = true;
            for (std::size_t i = 0; i < p.size() && same; ++i)
                same = std::tolower(static_cast<unsigned char>(line[i])) ==
                       std::tolower(static_cast<unsigned char>(p[i]));
            if (same) {
                line.remove_prefix(p.size());
                return true;
            }
        }
    }
    return false;
}

// Shows a token in an error message: at most 40 characters, non-printable bytes as '?', and "..."
// when the token was longer.
std::string quoted(std::string_view token) {
    std::string s = "\"";
    for (const char c : token.substr(0, 40)) s += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    if (token.size() > 40) s += "...";
    return s + "\"";
}

}  // namespace

Board parseBoard(std::string_view text, const Rules& rules) {
    // Skips a UTF-8 byte order mark so the first line can still match a prefix.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Board board;
    // Every foundation starts empty (0 cards) and every free cell holds 0, which the code treats
    // as no card; piles and cells not named in the text keep these values.
    board.foundations.assign(rules.foundationPiles(), 0);
    board.freecells.assign(rules.freecells, 0);
    board.columns.resize(rules.stacks);

    bool seen_foundations = false;
    bool seen_freecells = false;
    // Counts rows filled so far; any line that is not a foundation, free-cell or talon line is the
    // next row, and a blank line before all stacks are filled still takes a row and leaves it
    // empty.
    int row = 0;
    int line_no = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // On the last line without a newline this passes the text's end, which ends the loop.
        pos = end + 1;
        ++line_no;
        // Drops the carriage return of a CRLF line ending.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find('\0') != std::string_view::npos) throw BoardError(line_no, "a NUL byte in the text");
        std::string_view body = trimLeft(line);

        if (takePrefix(body, {"Foundations:", "Foundation:", "Founds:", "Found:"})) {
            if (seen_foundations) throw BoardError(line_no, "a second foundations line");
            seen_foundations = true;
            // Counts the piles of each suit filled so far; with 2 decks the first heart token
            // fills pile heart*2+0 and the second fills heart*2+1.
            std::array<int, 4> used{};
            for (const auto tok : splitTokens(body)) {
                const auto dash = tok.find('-');
                // A foundation token must be a suit letter, '-', then a rank, so "H-10" has size
                // 4, its dash at index 1, and rank text "10".
                const int suit = tok.size() >= 3 && dash == 1 ? suitIndex(tok[0]) : -1;
                const int rank = suit >= 0 ? rankIndex(tok.substr(2), true) : -1;
                if (suit < 0 || rank < 0)
                    throw BoardError(line_no, "invalid foundation " + quoted(tok) +
                                                  " (expected a suit, \"-\" and a rank, as H-5)");
                // A suit has one pile per deck, so a further token of a full suit would index past
                // its piles.
                if (used[suit] == rules.decks)
                    throw BoardError(line_no, "more foundations of suit " +
                                                  std::string(1, SUIT_LETTERS[suit]) + " than decks");
                int count = rank;
                if (rules.whole_suit_foundation) {
                    if (rank != 0 && rank != KING)
                        throw BoardError(line_no, "foundation " + quoted(tok) +
                                                      ": a foundation of this game holds a whole suit, written by its King");
                    // In whole-suit games a pile holds either all 13 cards or none.
                    count = rank == KING ? 13 : 0;
                }
                board.foundations[suit * rules.decks + used[suit]++] = count;
            }
            continue;
        }
        if (takePrefix(body, {"Freecells:", "Freecell:", "FC:"})) {
            if (seen_freecells) throw BoardError(line_no, "a second free-cell line");
            seen_freecells = true;
            const auto tokens = splitTokens(body);
            // Fewer entries than cells leave the later cells empty; more are an error.
            if (int(tokens.size()) > rules.freecells)
                throw BoardError(line_no, std::to_string(tokens.size()) + " free-cell entries for " +
                                              std::to_string(rules.freecells) + " free cells");
            for (std::size_t i = 0; i < tokens.size(); ++i) {
                // "-" marks an empty cell and keeps its position, so the next card goes to the
                // next cell.
                if (tokens[i] == "-") continue;
                const auto card = parseCard(tokens[i]);
                if (!card) throw BoardError(line_no, "invalid free-cell card " + quoted(tokens[i]));
                board.freecells[i] = *card;
            }
            continue;
        }
        if (takePrefix(body, {"Talon:"}))
            throw BoardError(line_no, "a talon line: orbex plays only games without a stock");

        // A row line may begin with one colon, which is dropped.
        if (!body.empty() && body.front() == ':') body.remove_prefix(1);
        const auto tokens = splitTokens(body);
        // Once every stack has a row, only blank lines may follow.
        if (row >= rules.stacks) {
            if (tokens.empty()) continue;
            throw BoardError(line_no, "more rows than the " + std::to_string(rules.stacks) +
                                          " stacks of the game");
        }
        auto& col = board.columns[row++];
        for (auto tok : tokens) {
            bool down = false;
            // A card in angle brackets, as "<KS>", is face down; the brackets are removed before
            // the card text is parsed.
            if (tok.size() >= 2 && tok.front() == '<' && tok.back() == '>') {
                down = true;
                tok = tok.substr(1, tok.size() - 2);
            }
            const auto card = parseCard(tok);
            if (!card) throw BoardError(line_no, "invalid card " + quoted(tok));
            col.push_back(down ? Card(*card | FACE_DOWN) : *card);
        }
    }

    // Every card of the decks exactly `decks` times.
    std::array<std::array<int, 14>, 4> count{};
    // A pile holding n cards stands for ranks 1 to n of its suit, and pile index divided by decks
    // gives the suit.
    for (int i = 0; i < rules.foundationPiles(); ++i)
        for (int r = 1; r <= board.foundations[i]; ++r) ++count[i / rules.decks][r];
    for (const Card c : board.freecells)
        if (c) ++count[suitOf(c)][rankOf(c)];
    for (const auto& col : board.columns)
        for (const Card c : col) ++count[suitOf(c)][rankOf(c)];
    std::string extra, missing;
    for (int s = 0; s < 4; ++s)
        for (int r = 1; r <= KING; ++r) {
            const std::string name = cardName(makeCard(s, r));
            // Each copy beyond the deck count is named once, so with 1 deck and three of a card
            // its name is added twice.
            for (int k = count[s][r]; k > rules.decks; --k) extra += (extra.empty() ? "" : ", ") + name;
            for (int k = count[s][r]; k < rules.decks; ++k) missing += (missing.empty() ? "" : ", ") + name;
        }
    // Duplicates are reported before missing cards, and both errors carry no line number.
    if (!extra.empty()) throw BoardError(0, "duplicate cards: " + extra);
    if (!missing.empty()) throw BoardError(0, "missing cards: " + missing);
    return board;
}

// Writes the board in a form parseBoard reads back: the "Founds:" line first, then a free-cell
// line only when the game has free cells, then one line per row in order.
std::string formatBoard(const Board& board, const Rules& rules) {
    std::string s = "Founds:";
    for (std::size_t i = 0; i < board.foundations.size(); ++i) {
        const int n = board.foundations[i];
        s += ' ';
        s += SUIT_LETTERS[i / rules.decks];
        s += '-';
        // A whole-suit pile is written by its King whatever its count, and an empty pile as '0'.
        s += n == 0 ? '0' : RANK_LETTERS[(rules.whole_suit_foundation ? KING : n) - 1];
    }
    s += '\n';
    if (!board.freecells.empty()) {
        s += "FC:";
        for (const Card c : board.freecells) {
            s += ' ';
            s += c ? cardName(c) : std::string("-");
        }
        s += '\n';
    }
    for (const auto& col : board.columns) {
        for (std::size_t i = 0; i < col.size(); ++i) {
            if (i) s += ' ';
            s += cardName(col[i]);
        }
        s += '\n';
    }
    return s;
}

// Stack and cell numbers are printed as stored in the move, with no offset; a kind not handled
// falls through to an empty string.
std::string moveText(const Move& m) {
    const std::string from = std::to_string(m.from);
    const std::string to = std::to_string(m.to);
    switch (m.kind) {
    case MoveKind::StackToFoundation: return "Move a card from stack " + from + " to the foundations";
    case MoveKind::FreecellToFoundation: return "Move a card from freecell " + from + " to the foundations";
    case MoveKind::StackToFreecell: return "Move a card from stack " + from + " to freecell " + to;
    case MoveKind::FreecellToStack: return "Move a card from freecell " + from + " to stack " + to;
    case MoveKind::FreecellToFreecell: return "Move a card from freecell " + from + " to freecell " + to;
    case MoveKind::StackToStack:
        if (m.count == 1) return "Move a card from stack " + from + " to stack " + to;
        return "Move " + std::to_string(m.count) + " cards from stack " + from + " to stack " + to;
    case MoveKind::SequenceToFoundation:
        return "Move the sequence on top of Stack " + from + " to the foundations";
    }
    return {};
}

namespace {

// The foundation pile that takes a card next, or -1.
int pileFor(const Board& b, const Rules& r, Card c) {
    // Returns the first pile of the card's suit whose count is one below the card's rank; with two
    // piles at 4 and 6, a rank 7 goes to the second one.
    const int suit = suitOf(c);
    for (int k = 0; k < r.decks; ++k)
        if (b.foundations[suit * r.decks + k] == rankOf(c) - 1) return suit * r.decks + k;
    return -1;
}

bool rowTakes(const std::vector<Card>& col, const Rules& r, Card bottom) {
    // An empty row defers to emptyRowTakes; otherwise the moved bottom card must build on the
    // row's top card.
    return col.empty() ? emptyRowTakes(r, bottom) : buildsOn(r, col.back(), bottom);
}

// Whether the top n cards of a row may move together as one unit.
bool isUnit(const std::vector<Card>& col, const Rules& r, int n) {
    if (n < 1 || n > int(col.size())) return false;
    const std::size_t first = col.size() - n;
    // The lowest card of the unit must be face up.
    if (isFaceDown(col[first])) return false;
    if (n == 1) return true;
    for (std::size_t i = first; i + 1 < col.size(); ++i) {
        const Card lower = col[i], upper = col[i + 1];
        // With unlimited_move any built run moves as one unit; otherwise only a same-suit run when
        // suit_runs_move is set, so with neither flag only a single card moves.
        if (r.unlimited_move ? !buildsOn(r, lower, upper)
                             : !(r.suit_runs_move && buildsOn(r, lower, upper) &&
                                 suitOf(lower) == suitOf(upper)))
            return false;
    }
    return true;
}

void exposeTop(std::vector<Card>& col) {
    // After cards leave a row, its new top card is turned face up.
    if (!col.empty()) col.back() = faceUp(col.back());
}

}  // namespace

// Each case checks every condition before changing the board, so a false result leaves the board
// as it was.
bool applyMove(Board& b, const Rules& r, const Move& m) {
    const int ncols = int(b.columns.size());
    const int ncells = int(b.freecells.size());
    const bool from_stack = m.kind == MoveKind::StackToFoundation || m.kind == MoveKind::StackToFreecell ||
                            m.kind == MoveKind::StackToStack || m.kind == MoveKind::SequenceToFoundation;
    // Checks only the source index against rows or cells; each case checks its own target.
    if (from_stack ? m.from >= ncols : m.from >= ncells) return false;
    switch (m.kind) {
    case MoveKind::StackToFoundation:
    case MoveKind::FreecellToFoundation: {
        // Whole-suit games send cards to the foundations only as a full 13-card run.
        if (r.whole_suit_foundation) return false;
        Card c;
        if (m.kind == MoveKind::StackToFoundation) {
            auto& col = b.columns[m.from];
            if (col.empty() || isFaceDown(col.back())) return false;
            c = col.back();
        } else {
            c = b.freecells[m.from];
            if (!c) return false;
        }
        const int pile = pileFor(b, r, c);
        if (pile < 0) return false;
        ++b.foundations[pile];
        if (m.kind == MoveKind::StackToFoundation) {
            b.columns[m.from].pop_back();
            exposeTop(b.columns[m.from]);
        } else {
            b.freecells[m.from] = 0;
        }
        return true;
    }
    case MoveKind::SequenceToFoundation: {
        if (!r.whole_suit_foundation) return false;
        auto& col = b.columns[m.from];
        // The top 13 cards must run King down to Ace in one suit, all face up.
        if (col.size() < 13) return false;
        const std::size_t first = col.size() - 13;
        for (std::size_t i = 0; i < 13; ++i) {
            const Card c = col[first + i];
            if (isFaceDown(c) || rankOf(c) != KING - int(i) || suitOf(c) != suitOf(col[first])) return false;
        }
        const int suit = suitOf(col[first]);
        for (int k = 0; k < r.decks; ++k) {
            int& pile = b.foundations[suit * r.decks + k];
            // The run fills the first empty pile of its suit; when that suit has no empty pile the
            // move fails.
            if (pile == 0) {
                pile = 13;
                col.resize(first);
                exposeTop(col);
                return true;
            }
        }
        return false;
    }
    case MoveKind::StackToFreecell: {
        auto& col = b.columns[m.from];
        // The target cell must be empty and the row's top card face up.
        if (m.to >= ncells || b.freecells[m.to] || col.empty() || isFaceDown(col.back())) return false;
        b.freecells[m.to] = col.back();
        col.pop_back();
        exposeTop(col);
        return true;
    }
    case MoveKind::FreecellToStack: {
        const Card c = b.freecells[m.from];
        if (m.to >= ncols || !c || !rowTakes(b.columns[m.to], r, c)) return false;
        b.columns[m.to].push_back(c);
        b.freecells[m.from] = 0;
        return true;
    }
    case MoveKind::FreecellToFreecell: {
        if (m.to >= ncells || !b.freecells[m.from] || b.freecells[m.to]) return false;
        // The target is empty, so the swap moves the card and leaves the source cell empty.
        std::swap(b.freecells[m.from], b.freecells[m.to]);
        return true;
    }
    case MoveKind::StackToStack: {
        // A move onto its own row is refused.
        if (m.to >= ncols || m.to == m.from) return false;
        auto& src = b.columns[m.from];
        auto& dst = b.columns[m.to];
        if (!isUnit(src, r, m.count)) return false;
        const std::size_t first = src.size() - m.count;
        // The destination is tested with the unit's lowest card, the one that lands on the row's
        // top.
        if (!rowTakes(dst, r, src[first])) return false;
        dst.insert(dst.end(), src.begin() + first, src.end());
        src.resize(first);
        exposeTop(src);
        return true;
    }
    }
    return false;
}

// A board counts as solved when every foundation pile holds all 13 cards.
bool isSolved(const Board& b, const Rules& r) {
    return std::all_of(b.foundations.begin(), b.foundations.end(), [](int n) { return n == 13; });
}

}  // namespace tavro::orbex
