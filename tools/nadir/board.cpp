// Reading and checking the board text.
#include "board.h"

#include <array>
#include <optional>

namespace tavro::nadir {
namespace {

// A character's index is the rank or suit number stored in Card, so "A" is 0 and "K" is 12, and
// checkBoard indexes these same strings to name a card. Ten is "T" here, but parseCard also takes
// "10".
constexpr std::string_view kRanks = "A23456789TJQK";
constexpr std::string_view kSuits = "CSHD";

// Line numbers are 1-based: callers pass their 0-based line index plus one.
std::string lineError(std::size_t lineNo, std::string_view what) {
    return "line " + std::to_string(lineNo) + ": " + std::string(what);
}

// The last character is the suit and the rest is the rank, so only tokens of two or three
// characters can parse. "10H" gives rank 9 and suit 2, while "1H" and "11H" fail. Matching is
// case-sensitive, and faceDown is left false for the caller to set.
std::optional<Card> parseCard(std::string_view token) {
    if (token.size() < 2 || token.size() > 3) return std::nullopt;
    const std::string_view rank = token.substr(0, token.size() - 1);
    const auto suit = kSuits.find(token.back());
    if (suit == std::string_view::npos) return std::nullopt;
    std::size_t r = std::string_view::npos;
    if (rank == "10")
        r = 9;
    else if (rank.size() == 1)
        r = kRanks.find(rank[0]);
    if (r == std::string_view::npos) return std::nullopt;
    return Card{static_cast<int>(r), static_cast<int>(suit), false};
}

// Splits on spaces and tabs only, and runs of them yield no empty tokens. The views point into the
// caller's board text.
std::vector<std::string_view> tokens(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

std::string shown(std::string_view token) {
    // Keep hostile bytes out of the message.
    std::string out;
    // Every byte outside printable ASCII becomes '?', whether char is signed or not.
    for (const char c : token.substr(0, 16)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    return out;
}

Card cardOrThrow(std::string_view token, std::size_t lineNo) {
    const auto card = parseCard(token);
    if (!card) throw BoardError(lineError(lineNo, "bad card '" + shown(token) + "'"));
    return *card;
}

// substr clamps to the length of s, so a shorter s compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Returns the rest of the line after the first of the prefixes it starts with.
std::optional<std::string_view> afterPrefix(std::string_view line,
                                            std::initializer_list<std::string_view> prefixes) {
    for (const auto p : prefixes)
        if (startsWith(line, p)) return line.substr(p.size());
    return std::nullopt;
}

}  // namespace

Board parseBoard(std::string_view text) {
    if (text.size() > kMaxBoardBytes)
        throw BoardError("board text too long (over " + std::to_string(kMaxBoardBytes) + " bytes)");
    if (text.find('\0') != std::string_view::npos) throw BoardError("board text holds a NUL byte");

    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    // One trailing '\r' per line is dropped, so CRLF text parses too. A final newline adds no
    // empty line because the loop stops when pos reaches the end, but blank lines inside the text
    // are kept.
    while (pos < text.size()) {
        auto end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        pos = end + 1;
    }

    Board board;
    std::size_t i = 0;
    // The talon line is optional and is only looked for first. It is checkBoard, not this parser,
    // that rejects a talon in games without one.
    if (i < lines.size()) {
        if (const auto rest = afterPrefix(lines[i], {"Talon:"})) {
            for (const auto t : tokens(*rest)) board.talon.push_back(cardOrThrow(t, i + 1));
            ++i;
        }
    }
    const auto founds = i < lines.size()
                            ? afterPrefix(lines[i], {"Foundations:", "Foundation:", "Founds:", "Found:"})
                            : std::nullopt;
    if (!founds) throw BoardError(lineError(i + 1, "expected the \"Foundations:\" line"));
    for (const auto t : tokens(*founds))
        board.foundations.push_back(t == "-" ? std::nullopt : std::optional(cardOrThrow(t, i + 1)));
    ++i;

    // Every remaining line is a row, and a blank line becomes an empty row. A leading ':' is
    // dropped first.
    for (; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (startsWith(line, ":")) line.remove_prefix(1);
        // The check comes before adding, so kMaxRows rows are accepted and the next line throws.
        if (board.rows.size() == kMaxRows)
            throw BoardError(lineError(i + 1, "more than " + std::to_string(kMaxRows) + " rows"));
        auto& row = board.rows.emplace_back();
        for (auto t : tokens(line)) {
            const bool faceDown = startsWith(t, "<");
            if (faceDown) {
                // "<4H>" is stripped to "4H" before parsing. "<>" and tokens without the closing
                // '>' are rejected here.
                if (t.size() < 3 || t.back() != '>')
                    throw BoardError(lineError(i + 1, "bad face-down card '" + shown(t) + "'"));
                t = t.substr(1, t.size() - 2);
            }
            Card card = cardOrThrow(t, i + 1);
            card.faceDown = faceDown;
            row.push_back(card);
        }
    }
    return board;
}

void checkBoard(const Board& board, const Rules& rules) {
    if (static_cast<int>(board.foundations.size()) != rules.foundationCount())
        throw BoardError("the game has " + std::to_string(rules.foundationCount()) +
                         " foundation(s) but the \"Foundations:\" line names " +
                         std::to_string(board.foundations.size()));
    if (!board.talon.empty() && !rules.hasTalon())
        throw BoardError("only golf has a talon to deal from");

    // There is one counter per card, at suit * 13 + rank, so 4H uses 2 * 13 + 3 = 29. The count
    // rises before the test, so with maxCopies() of 1 the second copy throws. Face-down cards
    // count too.
    std::array<int, 52> copies{};
    const auto count = [&](const Card& c) {
        if (++copies[c.suit * 13 + c.rank] > rules.maxCopies())
            throw BoardError(std::string("too many copies of ") + kRanks[c.rank] + kSuits[c.suit]);
    };
    for (const auto& c : board.talon) count(c);
    for (const auto& f : board.foundations)
        if (f) count(*f);
    for (const auto& row : board.rows)
        for (const auto& c : row) count(c);
}

}  // namespace tavro::nadir
