// The orbex search: positions packed into bytes, a table of the hashes of
// their canonical forms, and a best-first or depth-first scan whose moves
// include super-moves, later spelled out as the single moves the game plays.
#include "solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

namespace tavro::orbex {

namespace {

constexpr int MAX_COLS = 64;
constexpr int MAX_CELLS = 32;
constexpr int MAX_PILES = 16;
constexpr int MAX_CARDS = 208;
constexpr int MAX_SIZE = MAX_PILES + MAX_CELLS + MAX_COLS + MAX_CARDS;

// Where the parts of a packed position lie: the foundation counts, the free
// cells, the row lengths, then the cards of all rows one row after another.
struct Shape {
    int piles = 0, cells = 0, cols = 0, total = 0;
    int cellOff = 0, lenOff = 0, cardOff = 0, size = 0;
};

// What one row adds to the hash and to the score; it changes only when
// the row does, so a move recounts no more than the rows it touches.
struct RowSums {
    // The row's cards summed, each weighed by its place (see rowTerm); the
    // hash mixes that sum, so that a move updates it card by card.
    std::uint64_t raw, hash;
    // Cards of each suit and rank in the row, bit 13 * suit + rank - 1.
    std::uint64_t cards;
    // The row's score terms, TERM_BITS each in the order of TermField: no
    // sum of them over a table reaches 1 << TERM_BITS (five times the
    // cards at most), so the rows' terms are summed in one addition.
    std::uint64_t terms;
};

enum TermField { BLOCKED, BREAKS, SUIT_BLOCKED, UNSORTED, UNDER };
constexpr int TERM_BITS = 12;
static_assert(5 * MAX_CARDS < 1 << TERM_BITS);

constexpr std::uint64_t packTerms(int blocked, int breaks, int suit_blocked, int unsorted, int under) {
    return std::uint64_t(blocked) << (BLOCKED * TERM_BITS) | std::uint64_t(breaks) << (BREAKS * TERM_BITS) |
           std::uint64_t(suit_blocked) << (SUIT_BLOCKED * TERM_BITS) |
           std::uint64_t(unsorted) << (UNSORTED * TERM_BITS) | std::uint64_t(under) << (UNDER * TERM_BITS);
}

constexpr int termOf(std::uint64_t terms, TermField f) {
    return int(terms >> (f * TERM_BITS)) & ((1 << TERM_BITS) - 1);
}

// The tables of one deck and up to SMALL_COLS rows fit SMALL_SIZE bytes.
constexpr int SMALL_SIZE = 96, SMALL_COLS = 8;

// FreeCell's table (see isFreeCell). Its positions are followed by TAIL
// zero bytes, so that cards are shifted along a row by copies of one size
// rather than calls.
constexpr int FC_PILES = 4, FC_CELLS = 4, FC_COLS = 8, FC_CARDS = 52;
constexpr int FC_BYTES = FC_PILES + FC_CELLS + FC_COLS + FC_CARDS, FC_TAIL = 64;

// A position being worked on: its packed bytes, where each row starts, and
// the sums of the rows not marked stale. FreeCell's (FC) is sized for its
// table, which keeps the children of a position close together in memory.
template <bool FC>
struct WorkT {
    std::uint8_t b[FC ? FC_BYTES + FC_TAIL + 4 : MAX_SIZE];
    std::uint8_t start[(FC ? SMALL_COLS : MAX_COLS) + 1];
    // Rows whose hash and card set, and whose score terms, are out of date.
    std::uint64_t stale, stale_terms;
    // With one deck: where each card lies in its row, counted from the
    // bottom, and which row that is; true for the cards of the rows not
    // stale (a card elsewhere may keep the row it left).
    std::uint8_t place[64];
    std::uint8_t row_of[64] = {};
    RowSums rows[FC ? SMALL_COLS : MAX_COLS];
};

constexpr std::uint64_t mix64(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

// FreeCell's own table and rules, which nearly every search plays: the
// engine has a copy made for them alone, where they are constants.
bool isFreeCell(const Rules& r) {
    return r.decks == 1 && r.stacks == 8 && r.freecells == 4 && r.build == BuildBy::AlternateColor &&
           !r.unlimited_move && r.empty_fill == EmptyFill::Any && !r.whole_suit_foundation && !r.suit_runs_move;
}

template <bool FC>
class Engine {
public:
    using Work = WorkT<FC>;

    explicit Engine(const Rules& rules) : r(rules) {
        s.piles = rules.foundationPiles();
        s.cells = rules.freecells;
        s.cols = rules.stacks;
        s.total = rules.totalCards();
        s.cellOff = s.piles;
        s.lenOff = s.cellOff + s.cells;
        s.cardOff = s.lenOff + s.cols;
        s.size = s.cardOff + s.total;
        small_ = rules.decks == 1 && s.size <= SMALL_SIZE && s.cols <= SMALL_COLS;
        for (int t = 0; t < 256; ++t) cell_keys_[t] = mix64(0x51ed270b27dd6b3bULL + std::uint64_t(t));
        for (int t = 0; t < 128; ++t) {
            card_keys_[t] = mix64(0x3c6ef372fe94f82bULL + std::uint64_t(t));
            const int rank = rankOf(Card(t));
            card_bits_[t] = rank >= ACE && rank <= KING ? 1ULL << (13 * suitOf(Card(t)) + rank - 1) : 0;
        }
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 2; rank <= KING; ++rank)
                for (int up = 0; up < 4; ++up)
                    if (buildsOn(rules, makeCard(suit, rank), makeCard(up, rank - 1))) {
                        takes_[makeCard(suit, rank)] |= 1ULL << makeCard(up, rank - 1);
                        lies_on_[makeCard(up, rank - 1)] |= 1ULL << makeCard(suit, rank);
                    }
        for (int suit = 0; suit < 4; ++suit)
            for (std::uint8_t count = 0; count <= KING; ++count) pile_keys_[suit][count] = pileKey(suit, &count, 1);
    }

    const Rules& r;
    Shape s;

    // With FC the table is FreeCell's own (see isFreeCell): its figures
    // and rules are constants here, and the branches for other games fold
    // away.
    int nPiles() const { return FC ? FC_PILES : s.piles; }
    int nCells() const { return FC ? FC_CELLS : s.cells; }
    int nCols() const { return FC ? FC_COLS : s.cols; }
    int totalCards() const { return FC ? FC_CARDS : s.total; }
    int cellOff() const { return FC ? FC_PILES : s.cellOff; }
    int lenOff() const { return FC ? FC_PILES + FC_CELLS : s.lenOff; }
    int cardOff() const { return FC ? FC_PILES + FC_CELLS + FC_COLS : s.cardOff; }
    int bytes() const { return FC ? FC_BYTES : s.size; }
    int decks() const { return FC ? 1 : r.decks; }
    bool wholeSuit() const { return !FC && r.whole_suit_foundation; }
    bool suitRuns() const { return !FC && r.suit_runs_move; }
    bool unlimited() const { return !FC && r.unlimited_move; }
    bool fillAny() const { return FC || r.empty_fill == EmptyFill::Any; }
    bool altColour() const { return FC || r.build == BuildBy::AlternateColor; }
    bool rowTakes(Card bottom) const { return FC || emptyRowTakes(r, bottom); }

    std::uint8_t* piles(Work& w) const { return w.b; }
    const std::uint8_t* piles(const Work& w) const { return w.b; }
    Card cell(const Work& w, int i) const { return w.b[cellOff() + i]; }
    int len(const Work& w, int c) const { return w.b[lenOff() + c]; }
    Card at(const Work& w, int c, int i) const { return w.b[cardOff() + w.start[c] + i]; }
    Card top(const Work& w, int c) const { return at(w, c, len(w, c) - 1); }

    void copy(Work& dst, const Work& src) const {
        dst.stale = src.stale;
        dst.stale_terms = src.stale_terms;
        if (FC || small_) {
            // Copies of a size known here are a few wide moves, not calls.
            std::memcpy(dst.b, src.b, FC ? sizeof dst.b : SMALL_SIZE);
            std::memcpy(dst.start, src.start, SMALL_COLS + 1);
            std::memcpy(dst.place, src.place, sizeof dst.place);
            std::memcpy(dst.row_of, src.row_of, sizeof dst.row_of);
            std::memcpy(dst.rows, src.rows, sizeof(RowSums) * SMALL_COLS);
            return;
        }
        std::memcpy(dst.b, src.b, bytes());
        std::memcpy(dst.start, src.start, nCols() + 1);
        if (decks() == 1) {
            std::memcpy(dst.place, src.place, sizeof dst.place);
            std::memcpy(dst.row_of, src.row_of, sizeof dst.row_of);
        }
        std::memcpy(dst.rows, src.rows, sizeof(RowSums) * nCols());
    }

    // Whether the table is one of SMALL_SIZE bytes and SMALL_COLS rows.
    bool small_ = false;

    void load(Work& w, const std::uint8_t* packed) const {
        std::memcpy(w.b, packed, bytes());
        if (FC) std::memset(w.b + FC_BYTES, 0, sizeof w.b - FC_BYTES);
        fixStarts(w);
    }

    void fixStarts(Work& w) const {
        w.stale = w.stale_terms = ~0ULL;
        int pos = 0;
        for (int c = 0; c < nCols(); ++c) {
            w.start[c] = std::uint8_t(pos);
            pos += len(w, c);
        }
        w.start[nCols()] = std::uint8_t(pos);
    }

    bool same(const Work& w, const std::uint8_t* packed) const { return std::memcmp(w.b, packed, bytes()) == 0; }

    void fromBoard(Work& w, const Board& board) const {
        std::memset(w.b, 0, sizeof w.b);
        for (int i = 0; i < nPiles(); ++i) w.b[i] = std::uint8_t(board.foundations[i]);
        for (int i = 0; i < nCells(); ++i) w.b[cellOff() + i] = board.freecells[i];
        int pos = 0;
        for (int c = 0; c < nCols(); ++c) {
            const auto& col = board.columns[c];
            w.b[lenOff() + c] = std::uint8_t(col.size());
            for (const Card card : col) w.b[cardOff() + pos++] = card;
        }
        fixStarts(w);
    }

    Board toBoard(const Work& w) const {
        Board board;
        for (int i = 0; i < nPiles(); ++i) board.foundations.push_back(w.b[i]);
        for (int i = 0; i < nCells(); ++i) board.freecells.push_back(cell(w, i));
        board.columns.resize(nCols());
        for (int c = 0; c < nCols(); ++c)
            for (int i = 0; i < len(w, c); ++i) board.columns[c].push_back(at(w, c, i));
        return board;
    }

    // --- changes of the packed position --------------------------------

    // Marks row c changed. With one deck its hash and card set are kept
    // up to date card by card as the cards come and go (see comes and
    // goes), which costs less than recounting the row, and only its score
    // terms go stale; a row already stale stays so.
    void touch(Work& w, int c) const {
        if (decks() != 1) w.stale |= 1ULL << c;
        w.stale_terms |= 1ULL << c;
    }

    // Card `card` arrives at place i of row c, or leaves it.
    void comes(Work& w, int c, Card card, int i) const {
        if (decks() != 1) return;
        w.rows[c].raw += rowTerm(card, i);
        w.rows[c].cards |= card_bits_[card & 127];
        w.place[card & 63] = std::uint8_t(i);
        w.row_of[card & 63] = std::uint8_t(c);
    }
    void goes(Work& w, int c, Card card, int i) const {
        if (decks() != 1) return;
        w.rows[c].raw -= rowTerm(card, i);
        w.rows[c].cards &= ~card_bits_[card & 127];
    }
    void rehash(Work& w, int c) const {
        if (decks() == 1) w.rows[c].hash = mix64(w.rows[c].raw);
    }

    void exposeTop(Work& w, int c) const {
        touch(w, c);
        const int n = len(w, c);
        if (n) {
            std::uint8_t& t = w.b[cardOff() + w.start[c] + n - 1];
            if (isFaceDown(t)) {
                goes(w, c, t, n - 1);
                t = faceUp(t);
                comes(w, c, t, n - 1);
            }
        }
        rehash(w, c);
    }

    // Takes the top k cards off row a.
    void removeTop(Work& w, int a, int k) const {
        std::uint8_t* cards = w.b + cardOff();
        const int end = w.start[a] + len(w, a);
        const int used = w.start[nCols()];
        for (int i = 0; i < k; ++i) goes(w, a, cards[end - k + i], len(w, a) - k + i);
        if (FC) {
            // The cards above and the zeros after them, k of which end up
            // where the last cards were.
            std::uint8_t tail[FC_TAIL];
            std::memcpy(tail, cards + end, FC_TAIL);
            std::memcpy(cards + end - k, tail, FC_TAIL);
        } else {
            std::memmove(cards + end - k, cards + end, used - end);
            std::memset(cards + used - k, 0, k);
        }
        for (int c = a + 1; c <= nCols(); ++c) w.start[c] = std::uint8_t(w.start[c] - k);
        w.b[lenOff() + a] = std::uint8_t(len(w, a) - k);
        exposeTop(w, a);
    }

    void push(Work& w, int b, Card card) const {
        touch(w, b);
        std::uint8_t* cards = w.b + cardOff();
        const int end = w.start[b] + len(w, b);
        comes(w, b, card, len(w, b));
        rehash(w, b);
        if (FC) {
            std::uint8_t tail[FC_TAIL];
            std::memcpy(tail, cards + end, FC_TAIL);
            std::memcpy(cards + end + 1, tail, FC_TAIL);
        } else {
            std::memmove(cards + end + 1, cards + end, w.start[nCols()] - end);
        }
        cards[end] = card;
        for (int c = b + 1; c <= nCols(); ++c) w.start[c] = std::uint8_t(w.start[c] + 1);
        w.b[lenOff() + b] = std::uint8_t(len(w, b) + 1);
    }

    void moveCards(Work& w, int a, int b, int k) const {
        touch(w, b);
        std::uint8_t* cards = w.b + cardOff();
        const int endA = w.start[a] + len(w, a);
        const int endB = w.start[b] + len(w, b);
        for (int i = 0; i < k; ++i) {
            const Card card = cards[endA - k + i];
            goes(w, a, card, len(w, a) - k + i);
            comes(w, b, card, len(w, b) + i);
        }
        rehash(w, b);
        if (FC) {
            // A sequence is at most 13 cards; the rows between the two and
            // the cards after them are shifted by copies of one size, each
            // put back where the one before overran it.
            std::uint8_t moved[16], mid[FC_TAIL], rest[FC_TAIL];
            std::memcpy(moved, cards + endA - k, sizeof moved);
            if (a < b) {
                std::memcpy(mid, cards + endA, FC_TAIL);
                std::memcpy(rest, cards + endB, FC_TAIL);
                std::memcpy(cards + endA - k, mid, FC_TAIL);
                std::memcpy(cards + endB - k, moved, sizeof moved);
                std::memcpy(cards + endB, rest, FC_TAIL);
                for (int c = a + 1; c <= b; ++c) w.start[c] = std::uint8_t(w.start[c] - k);
            } else {
                std::memcpy(mid, cards + endB, FC_TAIL);
                std::memcpy(rest, cards + endA, FC_TAIL);
                std::memcpy(cards + endB, moved, sizeof moved);
                std::memcpy(cards + endB + k, mid, FC_TAIL);
                std::memcpy(cards + endA, rest, FC_TAIL);
                for (int c = b + 1; c <= a; ++c) w.start[c] = std::uint8_t(w.start[c] + k);
            }
            w.b[lenOff() + a] = std::uint8_t(len(w, a) - k);
            w.b[lenOff() + b] = std::uint8_t(len(w, b) + k);
            exposeTop(w, a);
            return;
        }
        std::uint8_t tmp[MAX_CARDS];
        std::memcpy(tmp, cards + endA - k, k);
        if (a < b) {
            std::memmove(cards + endA - k, cards + endA, endB - endA);
            std::memcpy(cards + endB - k, tmp, k);
            for (int c = a + 1; c <= b; ++c) w.start[c] = std::uint8_t(w.start[c] - k);
        } else {
            std::memmove(cards + endB + k, cards + endB, endA - k - endB);
            std::memcpy(cards + endB, tmp, k);
            for (int c = b + 1; c <= a; ++c) w.start[c] = std::uint8_t(w.start[c] + k);
        }
        w.b[lenOff() + a] = std::uint8_t(len(w, a) - k);
        w.b[lenOff() + b] = std::uint8_t(len(w, b) + k);
        exposeTop(w, a);
    }

    // --- rules ------------------------------------------------------------

    int pileFor(const Work& w, Card c) const {
        if (decks() == 1) return w.b[suitOf(c)] == rankOf(c) - 1 ? suitOf(c) : -1;
        const int base = suitOf(c) * decks();
        for (int k = 0; k < decks(); ++k)
            if (w.b[base + k] == rankOf(c) - 1) return base + k;
        return -1;
    }

    int firstEmptyPile(const Work& w, int suit) const {
        for (int k = 0; k < decks(); ++k)
            if (w.b[suit * decks() + k] == 0) return suit * decks() + k;
        return -1;
    }

    // Whether the top thirteen cards of a row run from King to Ace in one suit.
    bool completeRunOnTop(const Work& w, int c) const {
        const int n = len(w, c);
        if (n < 13) return false;
        const Card king = at(w, c, n - 13);
        if (isFaceDown(king) || rankOf(king) != KING) return false;
        for (int i = 1; i < 13; ++i) {
            const Card x = at(w, c, n - 13 + i);
            if (isFaceDown(x) || rankOf(x) != KING - i || suitOf(x) != suitOf(king)) return false;
        }
        return true;
    }

    // A card is safe on its foundation once every card that could still be
    // built on it in a row is on the foundations too.
    bool safeToFoundation(const Work& w, Card c) const {
        const int rank = rankOf(c);
        if (rank <= 2) return true;
        if (decks() == 1 && altColour()) {
            // The cards of the other colour one rank down do not need this
            // card either once they can go home whenever they come free
            // (their foundations two below), and so can the cards of this
            // colour two down that could lie on them (their foundation
            // three below; the card's own suit is past them).
            const int other = colorOf(c) ? 0 : 2;
            const int lowest_other = std::min(w.b[other], w.b[other + 1]);
            if (lowest_other >= rank - 1) return true;
            const int same_colour = (other ^ 2) + ((suitOf(c) & 1) ^ 1);
            return lowest_other >= rank - 2 && w.b[same_colour] >= rank - 3;
        }
        for (int suit = 0; suit < 4; ++suit) {
            bool could = false;
            switch (r.build) {
            case BuildBy::AlternateColor: could = (suit >> 1) != colorOf(c); break;
            case BuildBy::Suit: could = suit == suitOf(c); break;
            case BuildBy::Rank: could = true; break;
            }
            if (!could) continue;
            for (int k = 0; k < decks(); ++k)
                if (w.b[suit * decks() + k] < rank - 1) return false;
        }
        return true;
    }

    // buildsOn for these rules, looked up.
    bool builds(Card lower, Card upper) const {
        return !((lower | upper) & FACE_DOWN) && (takes_[lower & 63] >> (upper & 63) & 1);
    }

    // Whether upper lies on lower so that both move together as one unit.
    bool unitPair(Card lower, Card upper) const {
        if (!buildsOn(r, lower, upper)) return false;
        if (unlimited()) return true;
        return suitRuns() && suitOf(lower) == suitOf(upper);
    }

    // Cards on top of row c that form a sequence by the building rule.
    int sequenceLength(const Work& w, int c) const {
        const int n = len(w, c);
        if (n == 0 || isFaceDown(top(w, c))) return 0;
        int k = 1;
        while (k < n && builds(at(w, c, n - k - 1), at(w, c, n - k))) ++k;
        return k;
    }

    // The sizes of the units that make up the top k cards of row c, top first.
    int unitSizes(const Work& w, int c, int k, std::uint8_t* sizes) const {
        const int n = len(w, c);
        int units = 0, i = 0;
        while (i < k) {
            int size = 1;
            while (i + size < k && unitPair(at(w, c, n - 1 - i - size), at(w, c, n - i - size))) ++size;
            sizes[units++] = std::uint8_t(size);
            i += size;
        }
        return units;
    }

    int freeCells(const Work& w) const {
        int f = 0;
        for (int i = 0; i < nCells(); ++i) f += cell(w, i) == 0;
        return f;
    }

    int emptyRows(const Work& w) const {
        int e = 0;
        for (int c = 0; c < nCols(); ++c) e += len(w, c) == 0;
        return e;
    }

    // Units that can be carried from one row to another through free cells
    // and empty rows (`spare_rows` of them, the target not counted).
    long capacity(int free_cells, int spare_rows) const {
        const int cells_used = suitRuns() ? 0 : free_cells;
        return long(cells_used + 1) << std::min(spare_rows, 30);
    }

    void apply(Work& w, const Move& m) const {
        switch (m.kind) {
        case MoveKind::StackToFoundation: {
            const Card c = top(w, m.from);
            ++w.b[pileFor(w, c)];
            removeTop(w, m.from, 1);
            break;
        }
        case MoveKind::FreecellToFoundation: {
            const Card c = cell(w, m.from);
            ++w.b[pileFor(w, c)];
            w.b[cellOff() + m.from] = 0;
            break;
        }
        case MoveKind::StackToFreecell:
            w.b[cellOff() + m.to] = top(w, m.from);
            removeTop(w, m.from, 1);
            break;
        case MoveKind::FreecellToStack:
            push(w, m.to, cell(w, m.from));
            w.b[cellOff() + m.from] = 0;
            break;
        case MoveKind::FreecellToFreecell:
            w.b[cellOff() + m.to] = cell(w, m.from);
            w.b[cellOff() + m.from] = 0;
            break;
        case MoveKind::StackToStack: moveCards(w, m.from, m.to, m.count); break;
        case MoveKind::SequenceToFoundation: {
            const Card king = at(w, m.from, len(w, m.from) - 13);
            w.b[firstEmptyPile(w, suitOf(king))] = 13;
            removeTop(w, m.from, 13);
            break;
        }
        }
    }

    // autoplay after move m on a position where no safe foundation move was
    // left: unless m changed the foundations, only the card m uncovered can
    // have become one, so the rest need no looking at when it has not.
    // Where whole runs go home, a run moved onto another row can complete
    // a run there too: those games look at everything.
    void autoplayAfter(Work& w, const Move& m) const {
        if (wholeSuit()) {
            autoplay(w, nullptr);
            return;
        }
        switch (m.kind) {
        case MoveKind::StackToFreecell:
        case MoveKind::StackToStack: {
            const int c = m.from;
            if (len(w, c) == 0) return;
            const Card t = top(w, c);
            if (isFaceDown(t) || pileFor(w, t) < 0 || !safeToFoundation(w, t)) return;
            break;
        }
        case MoveKind::FreecellToStack:
        case MoveKind::FreecellToFreecell: return;
        default: break;
        }
        autoplay(w, nullptr);
    }

    // Plays every safe foundation move until none is left.
    void autoplay(Work& w, std::vector<Move>* record) const {
        if (decks() == 1 && !wholeSuit() && !record && w.stale == 0) return autoplayNext(w);
        bool changed = true;
        while (changed) {
            changed = false;
            for (int c = 0; c < nCols(); ++c) {
                while (len(w, c) > 0) {
                    Move m{};
                    if (wholeSuit()) {
                        if (!completeRunOnTop(w, c) || firstEmptyPile(w, suitOf(at(w, c, len(w, c) - 13))) < 0)
                            break;
                        m = {MoveKind::SequenceToFoundation, std::uint8_t(c), 0, 13};
                    } else {
                        const Card t = top(w, c);
                        if (isFaceDown(t) || pileFor(w, t) < 0 || !safeToFoundation(w, t)) break;
                        m = {MoveKind::StackToFoundation, std::uint8_t(c), 0, 1};
                    }
                    apply(w, m);
                    if (record) record->push_back(m);
                    changed = true;
                }
            }
            if (wholeSuit()) continue;
            for (int i = 0; i < nCells(); ++i) {
                const Card t = cell(w, i);
                if (t && pileFor(w, t) >= 0 && safeToFoundation(w, t)) {
                    const Move m{MoveKind::FreecellToFoundation, std::uint8_t(i), 0, 1};
                    apply(w, m);
                    if (record) record->push_back(m);
                    changed = true;
                }
            }
        }
    }

    // autoplay with one deck, where the rows' card sets and places are up
    // to date: only the next card of each suit can go home, and it is
    // looked up where it lies. Safe moves only make more moves safe, so
    // they end in the same position whatever their order.
    void autoplayNext(Work& w) const {
        for (bool changed = true; changed;) {
            changed = false;
            for (int suit = 0; suit < 4; ++suit) {
                if (w.b[suit] >= KING) continue;
                const Card c = makeCard(suit, w.b[suit] + 1);
                const int row = w.row_of[c];
                if (w.rows[row].cards & card_bits_[c]) {
                    if (w.place[c] != len(w, row) - 1 || isFaceDown(top(w, row)) || !safeToFoundation(w, c)) continue;
                    apply(w, {MoveKind::StackToFoundation, std::uint8_t(row), 0, 1});
                    changed = true;
                    continue;
                }
                for (int i = 0; i < nCells(); ++i)
                    if (cell(w, i) == c) {
                        if (safeToFoundation(w, c)) {
                            apply(w, {MoveKind::FreecellToFoundation, std::uint8_t(i), 0, 1});
                            changed = true;
                        }
                        break;
                    }
            }
        }
    }

    bool solved(const Work& w) const {
        for (int i = 0; i < nPiles(); ++i)
            if (w.b[i] != 13) return false;
        return true;
    }

    std::uint64_t rowMask() const { return nCols() == 64 ? ~0ULL : (1ULL << nCols()) - 1; }

    // Rehashes the rows that moves have changed since. Most positions made
    // are met again and need nothing else.
    void refresh(Work& w) const {
        for (std::uint64_t stale = w.stale & rowMask(); stale; stale &= stale - 1) {
            const int c = std::countr_zero(stale);
            const std::uint8_t* p = w.b + cardOff() + w.start[c];
            const int n = len(w, c);
            // The sums first, the places after: a byte written to the
            // places could be one of the cards as far as the compiler
            // knows, and would make it read everything again.
            std::uint64_t x = 0, cards = 0;
            for (int i = 0; i < n; ++i) {
                x += rowTerm(p[i], i);
                cards |= card_bits_[p[i] & 127];
            }
            if (decks() == 1)
                for (int i = 0; i < n; ++i) {
                    const int card = p[i] & 63;
                    w.place[card] = std::uint8_t(i);
                    w.row_of[card] = std::uint8_t(c);
                }
            w.rows[c].raw = x;
            w.rows[c].hash = mix64(x);
            w.rows[c].cards = cards;
        }
        w.stale = 0;
    }

    // Recounts the score terms of the rows that moves have changed since.
    // The same rows come back in position after position, so their terms
    // are kept by the rows' hashes and mostly looked up.
    void refreshTerms(Work& w) const {
        refresh(w);
        for (std::uint64_t stale = w.stale_terms & rowMask(); stale; stale &= stale - 1) {
            const int c = std::countr_zero(stale);
            RowSums& sums = w.rows[c];
            TermEntry& kept = term_cache_[sums.hash & (TERM_CACHE - 1)];
            if (kept.hash == sums.hash) {
                sums.terms = kept.terms;
                continue;
            }
            const std::uint8_t* p = w.b + cardOff() + w.start[c];
            const int n = len(w, c);
            int blocked = 0, breaks = 0, low = 99, suit_blocked = 0, unsorted = 0;
            std::uint8_t suit_low[4] = {99, 99, 99, 99};
            bool sorted = true;
            for (int i = 0; i < n; ++i) {
                const Card card = p[i];
                const bool in_sequence = i == 0 || builds(p[i - 1], card);
                // Where only one-suit runs move, a pair that is none weighs five
                // times as much: it comes apart only through empty rows.
                if (i > 0 && suitRuns()) {
                    if (!unitPair(p[i - 1], card)) breaks += 5;
                } else if (!in_sequence) {
                    ++breaks;
                }
                sorted = sorted && in_sequence;
                unsorted += !sorted;
                const int rank = rankOf(card);
                if (rank > low)
                    ++blocked;
                else
                    low = rank;
                std::uint8_t& lowest_of_suit = suit_low[suitOf(card)];
                if (rank > lowest_of_suit)
                    ++suit_blocked;
                else
                    lowest_of_suit = std::uint8_t(rank);
            }
            // The cards below the sequence on top of the row.
            int run = n > 0 ? 1 : 0;
            while (run < n && builds(p[n - run - 1], p[n - run])) ++run;
            sums.terms = packTerms(blocked, breaks, suit_blocked, unsorted, n - run);
            kept = {sums.hash, sums.terms};
        }
        w.stale_terms = 0;
    }

    struct TermEntry {
        std::uint64_t hash = 0;
        std::uint64_t terms = 0;
    };
    static constexpr std::size_t TERM_CACHE = 1 << 12;
    mutable std::array<TermEntry, TERM_CACHE> term_cache_{};

    // The hash of the position with its rows and free cells taken as sets,
    // so that positions differing only in their order meet in the table.
    std::uint64_t hash(Work& w) const {
        const std::uint64_t h = hashSum(w);
        return h ? h : 1;
    }

    // What a card at place i (from the bottom) of a row adds to the row's
    // sum: the place weighs the card by an odd factor, so that the same
    // cards in another order sum differently.
    std::uint64_t rowTerm(Card c, int i) const { return card_keys_[c & 127] * std::uint64_t(2 * i + 1); }

    // The hash of the position a move leads to, worked out from the
    // position's own (refreshed, summed to `sum`) without making it, since
    // most of the positions a move leads to are met again. nullopt for a
    // move after which cards may go home by themselves, or that sends cards
    // home: those positions are made and hashed in full.
    std::optional<std::uint64_t> childHash(const Work& w, std::uint64_t sum, const Move& m) const {
        if (wholeSuit()) return std::nullopt;
        // Row a after its top k cards have left: its new sum and hash.
        auto lift = [&](int a, int k, std::uint64_t& h) {
            const int n = len(w, a);
            const std::uint8_t* p = w.b + cardOff() + w.start[a];
            std::uint64_t x = w.rows[a].raw;
            for (int i = n - k; i < n; ++i) x -= rowTerm(p[i], i);
            if (n > k) {
                const Card t = p[n - k - 1];
                const Card up = faceUp(t);
                if (pileFor(w, up) >= 0 && safeToFoundation(w, up)) return false;
                if (t != up) x += rowTerm(up, n - k - 1) - rowTerm(t, n - k - 1);
            }
            h += mix64(x) - w.rows[a].hash;
            return true;
        };
        std::uint64_t h = sum;
        switch (m.kind) {
        case MoveKind::StackToFreecell:
            h += cell_keys_[top(w, m.from)];
            if (!lift(m.from, 1, h)) return std::nullopt;
            return h ? h : 1;
        case MoveKind::StackToStack: {
            const int a = m.from, b = m.to, k = m.count, n = len(w, a), lb = len(w, b);
            const std::uint8_t* p = w.b + cardOff() + w.start[a];
            std::uint64_t x = w.rows[b].raw;
            for (int j = 0; j < k; ++j) x += rowTerm(p[n - k + j], lb + j);
            h += mix64(x) - w.rows[b].hash;
            if (!lift(a, k, h)) return std::nullopt;
            return h ? h : 1;
        }
        case MoveKind::FreecellToStack: {
            const Card c = cell(w, m.from);
            const int b = m.to;
            h += mix64(w.rows[b].raw + rowTerm(c, len(w, b))) - w.rows[b].hash - cell_keys_[c];
            return h ? h : 1;
        }
        default: return std::nullopt;
        }
    }

    // The hash before 0 is made 1 (0 marks a free slot of the table).
    std::uint64_t hashSum(Work& w) const {
        refresh(w);
        std::uint64_t h = 0;
        for (int c = 0; c < nCols(); ++c) h += w.rows[c].hash;
        for (int i = 0; i < nCells(); ++i)
            if (const Card t = cell(w, i)) h += cell_keys_[t];
        if (decks() == 1) {
            for (int suit = 0; suit < 4; ++suit) h += pile_keys_[suit][std::min<int>(w.b[suit], KING)];
            return h;
        }
        for (int suit = 0; suit < 4; ++suit) {
            // The piles of one suit are interchangeable: their sorted counts.
            std::uint8_t counts[4] = {0, 0, 0, 0};
            const int n = std::min(decks(), 4);
            for (int k = 0; k < n; ++k) {
                std::uint8_t v = w.b[suit * decks() + k];
                int j = k;
                for (; j > 0 && counts[j - 1] > v; --j) counts[j] = counts[j - 1];
                counts[j] = v;
            }
            h += pileKey(suit, counts, n);
        }
        return h;
    }

    static std::uint64_t pileKey(int suit, const std::uint8_t* counts, int n) {
        std::uint64_t x = std::uint64_t(suit + 1) << 40;
        for (int k = 0; k < n; ++k) x = x * 31 + counts[k];
        return mix64(x ^ 0x2545f4914f6cdd1dULL);
    }

    // What a card in a free cell and a one-deck foundation add to the hash.
    std::uint64_t cell_keys_[256];
    std::uint64_t card_keys_[128];
    // A card's bit in RowSums::cards, by its code.
    std::uint64_t card_bits_[128];
    // The cards (face up, by their low six bits) that may lie on each card.
    std::uint64_t takes_[64] = {};
    // The cards that each card may lie on, the other way round.
    std::uint64_t lies_on_[64] = {};
    std::uint64_t pile_keys_[4][KING + 1];

    // The terms of the score, in the order of Weights.
    struct Features {
        int out, blocked, breaks, cells, empty, buried, suit_blocked, stuck, unsorted, under, full;
        long score(const Weights& wt) const {
            return long(wt.out) * out + long(wt.blocked) * blocked + long(wt.breaks) * breaks +
                   long(wt.freecells) * cells - long(wt.empty) * empty + long(wt.buried) * buried +
                   long(wt.suit_blocked) * suit_blocked + long(wt.stuck) * stuck + long(wt.unsorted) * unsorted +
                   long(wt.under) * under + long(wt.full) * full;
        }
    };

    // How many cards lie on the nearest card of a suit and rank: 0 in a free
    // cell or on top of a row, 0 too when it is nowhere to be seen.
    int depthOf(const Work& w, int suit, int rank) const {
        const std::uint64_t bit = 1ULL << (13 * suit + rank - 1);
        const Card face_up = makeCard(suit, rank);
        if (decks() == 1) {
            // The card lies in one place: a row, else a free cell (0).
            const int c = w.row_of[face_up & 63];
            return w.rows[c].cards & bit ? len(w, c) - 1 - w.place[face_up & 63] : 0;
        }
        for (int i = 0; i < nCells(); ++i)
            if (faceUp(cell(w, i)) == face_up) return 0;
        int best = -1;
        for (int c = 0; c < nCols(); ++c) {
            if (!(w.rows[c].cards & bit)) continue;
            const std::uint8_t* p = w.b + cardOff() + w.start[c];
            const int n = len(w, c);
            for (int i = n - 1; i >= 0; --i)
                if (faceUp(p[i]) == face_up) {
                    if (best < 0 || n - 1 - i < best) best = n - 1 - i;
                    break;
                }
        }
        return std::max(best, 0);
    }

    Features features(Work& w) const {
        refresh(w);
        refreshTerms(w);
        int on_found = 0;
        for (int i = 0; i < nPiles(); ++i) on_found += w.b[i];
        int empty = 0, cells_used = 0;
        std::uint64_t terms = 0;
        for (int c = 0; c < nCols(); ++c) {
            empty += len(w, c) == 0;
            terms += w.rows[c].terms;
        }
        for (int i = 0; i < nCells(); ++i) cells_used += cell(w, i) != 0;
        int buried = 0;
        if (!wholeSuit())
            for (int i = 0; i < nPiles(); ++i) {
                const int next = w.b[i] + 1;
                // With several decks a pile's suit may have its next card on
                // another pile of the suit too; the nearest copy counts.
                if (next <= KING) buried += depthOf(w, i / decks(), next);
            }
        const int stuck = cells_used == nCells() && empty == 0 ? buried : 0;
        const int full = nCells() > 0 && cells_used == nCells();
        return {totalCards() - on_found, termOf(terms, BLOCKED), termOf(terms, BREAKS), cells_used, empty, buried,
                termOf(terms, SUIT_BLOCKED), stuck, termOf(terms, UNSORTED), termOf(terms, UNDER), full};
    }

    // The moves the search tries, super-moves included, foundation moves
    // first, written to out (room for maxMoves()); how many there are. The
    // position's rows and their terms are to be refreshed first.
    int generate(const Work& w, Move* out) const {
        Move* const first_move = out;
        // The rows' lengths and top cards, read once: the moves written out
        // could alias the position as far as the compiler knows.
        int lens[MAX_COLS];
        Card tops[MAX_COLS];
        int first_empty = -1;
        int empty_count = 0;
        for (int c = 0; c < nCols(); ++c) {
            lens[c] = len(w, c);
            tops[c] = lens[c] ? top(w, c) : Card(0);
            if (lens[c] == 0) {
                if (first_empty < 0) first_empty = c;
                ++empty_count;
            }
        }
        int first_free_cell = -1;
        int free_cells = 0;
        for (int i = 0; i < nCells(); ++i)
            if (cell(w, i) == 0) {
                if (first_free_cell < 0) first_free_cell = i;
                ++free_cells;
            }
        const int spare = fillAny() ? empty_count : 0;

        // To the foundations.
        for (int c = 0; c < nCols(); ++c) {
            if (lens[c] == 0) continue;
            if (wholeSuit()) {
                if (completeRunOnTop(w, c) && firstEmptyPile(w, suitOf(at(w, c, lens[c] - 13))) >= 0)
                    *out++ = {MoveKind::SequenceToFoundation, std::uint8_t(c), 0, 13};
            } else {
                const Card t = tops[c];
                if (!isFaceDown(t) && pileFor(w, t) >= 0) *out++ = {MoveKind::StackToFoundation, std::uint8_t(c), 0, 1};
            }
        }
        if (!wholeSuit())
            for (int i = 0; i < nCells(); ++i)
                if (const Card t = cell(w, i); t && pileFor(w, t) >= 0)
                    *out++ = {MoveKind::FreecellToFoundation, std::uint8_t(i), 0, 1};

        // With one deck a card lies in one place: a card finds the rows it
        // may go on by looking up the cards it may lie on, instead of every
        // row being tried against every other. A card's entry in these
        // tables holds only while its bit is in the set beside them.
        std::uint64_t top_set = 0;
        std::uint8_t top_row[64];
        if (decks() == 1)
            for (int c = 0; c < nCols(); ++c)
                if (lens[c] > 0 && !isFaceDown(tops[c])) {
                    top_set |= 1ULL << (tops[c] & 63);
                    top_row[tops[c] & 63] = std::uint8_t(c);
                }

        // Free cell to row: the rows whose top takes the card.
        if (free_cells < nCells())
            for (int i = 0; i < nCells(); ++i) {
                const Card t = cell(w, i);
                if (!t) continue;
                std::uint64_t mask = 0;
                if (isFaceDown(t)) {
                } else if (decks() == 1) {
                    for (std::uint64_t m = lies_on_[t & 63] & top_set; m; m &= m - 1)
                        mask |= 1ULL << top_row[std::countr_zero(m)];
                } else {
                    for (int c = 0; c < nCols(); ++c)
                        if (lens[c] > 0 && builds(tops[c], t)) mask |= 1ULL << c;
                }
                if (first_empty >= 0 && rowTakes(t)) mask |= 1ULL << first_empty;
                for (; mask; mask &= mask - 1)
                    *out++ = {MoveKind::FreecellToStack, std::uint8_t(i), std::uint8_t(std::countr_zero(mask)), 1};
            }

        // Row to row.
        std::uint8_t sizes[MAX_CARDS];
        auto toEmpty = [&](int a, int b, int L, int n, const std::uint8_t* cards) {
            for (int k = 1; k <= L && k < n; ++k) {
                if (!rowTakes(cards[n - k])) continue;
                if (!fits(w, a, k, free_cells, spare - 1, sizes)) break;
                *out++ = {MoveKind::StackToStack, std::uint8_t(a), std::uint8_t(b), std::uint8_t(k)};
            }
        };
        if (decks() == 1) {
            // Every row's top finds the cards that may go on it where they
            // lie, and takes them when they are in the sequence on top of
            // their row, whose length comes with the row's score terms.
            assert(w.stale == 0 && w.stale_terms == 0);
            int lengths[MAX_COLS];
            for (int a = 0; a < nCols(); ++a)
                lengths[a] = lens[a] > 0 && !isFaceDown(tops[a]) ? lens[a] - termOf(w.rows[a].terms, UNDER) : 0;
            std::uint64_t targets[MAX_COLS];
            std::uint8_t reach[MAX_COLS][MAX_COLS];
            for (int a = 0; a < nCols(); ++a) targets[a] = 0;
            for (std::uint64_t tm = top_set; tm; tm &= tm - 1) {
                const int t = std::countr_zero(tm);
                const int b = top_row[t];
                for (std::uint64_t m = takes_[t]; m; m &= m - 1) {
                    const int c = std::countr_zero(m);
                    const int a = w.row_of[c];
                    if (a == b || !(w.rows[a].cards & card_bits_[c])) continue;
                    const int k = lens[a] - w.place[c];
                    if (k > lengths[a]) continue;
                    targets[a] |= 1ULL << b;
                    reach[a][b] = std::uint8_t(k);
                }
            }
            for (int a = 0; a < nCols(); ++a) {
                if (lengths[a] == 0) continue;
                std::uint64_t mask = targets[a];
                if (first_empty >= 0) mask |= 1ULL << first_empty;
                const std::uint8_t* cards = w.b + cardOff() + w.start[a];
                for (; mask; mask &= mask - 1) {
                    const int b = std::countr_zero(mask);
                    if (b == first_empty) {
                        toEmpty(a, b, lengths[a], lens[a], cards);
                    } else if (fits(w, a, reach[a][b], free_cells, spare, sizes)) {
                        *out++ = {MoveKind::StackToStack, std::uint8_t(a), std::uint8_t(b), reach[a][b]};
                    }
                }
            }
        } else {
            for (int a = 0; a < nCols(); ++a) {
                const int L = sequenceLength(w, a);
                if (L == 0) continue;
                const int n = lens[a];
                const int top_rank = rankOf(tops[a]);
                const std::uint8_t* cards = w.b + cardOff() + w.start[a];
                for (int b = 0; b < nCols(); ++b) {
                    if (b == a) continue;
                    if (lens[b] > 0) {
                        const Card t = tops[b];
                        const int k = rankOf(t) - top_rank;
                        if (k < 1 || k > L || !builds(t, cards[n - k])) continue;
                        if (fits(w, a, k, free_cells, spare, sizes))
                            *out++ = {MoveKind::StackToStack, std::uint8_t(a), std::uint8_t(b), std::uint8_t(k)};
                    } else if (b == first_empty) {
                        toEmpty(a, b, L, n, cards);
                    }
                }
            }
        }

        // Row to free cell.
        if (first_free_cell >= 0)
            for (int a = 0; a < nCols(); ++a)
                if (lens[a] > 0 && !isFaceDown(tops[a]))
                    *out++ = {MoveKind::StackToFreecell, std::uint8_t(a), std::uint8_t(first_free_cell), 1};
        return int(out - first_move);
    }

    void generate(const Work& w, std::vector<Move>& out) const {
        out.resize(maxMoves());
        out.resize(std::size_t(generate(w, out.data())));
    }

    // More moves than any position has: to the foundations, from each free
    // cell to each row, from each row to each other row and, with each
    // length of its top sequence, to an empty row, and to a free cell.
    int maxMoves() const {
        return nCols() + nCells() + nCells() * nCols() + nCols() * (nCols() + totalCards()) + nCols();
    }

    // Whether the top k cards of row a (a sequence) can reach another row.
    bool fits(const Work& w, int a, int k, int free_cells, int spare_rows, std::uint8_t* sizes) const {
        if (unlimited()) return true;
        const int units = suitRuns() ? unitSizes(w, a, k, sizes) : k;
        return units <= capacity(free_cells, std::max(spare_rows, 0));
    }

    // Plays a search move, writing it out as moves the game accepts one by one.
    void playAtomic(Work& w, const Move& m, std::vector<Move>& out) const {
        if (m.kind != MoveKind::StackToStack) {
            apply(w, m);
            out.push_back(m);
            return;
        }
        std::uint8_t sizes[MAX_CARDS];
        const int units = unitSizes(w, m.from, m.count, sizes);
        if (units == 1) {
            apply(w, m);
            out.push_back(m);
            return;
        }
        std::vector<int> cells, rows;
        for (int i = 0; i < nCells(); ++i)
            if (cell(w, i) == 0) cells.push_back(i);
        if (fillAny())
            for (int c = 0; c < nCols(); ++c)
                if (len(w, c) == 0 && c != m.to) rows.push_back(c);
        if (suitRuns()) cells.clear();
        superMove(w, m.from, m.to, sizes, units, cells, rows, 0, out);
    }

    // Moves the top units (sizes listed top first) from row src to row dst,
    // parking them in the free cells and in the empty rows from `first_row` on.
    void superMove(Work& w, int src, int dst, const std::uint8_t* sizes, int units, const std::vector<int>& cells,
                   const std::vector<int>& rows, std::size_t first_row, std::vector<Move>& out) const {
        if (units == 0) return;
        auto unit = [&](int from, int to, int size) {
            const Move m{MoveKind::StackToStack, std::uint8_t(from), std::uint8_t(to), std::uint8_t(size)};
            apply(w, m);
            out.push_back(m);
        };
        if (units == 1) {
            unit(src, dst, sizes[0]);
            return;
        }
        if (first_row >= rows.size()) {
            if (units - 1 > int(cells.size())) throw std::logic_error("super-move beyond the free cells");
            for (int i = 0; i < units - 1; ++i) {
                const Move m{MoveKind::StackToFreecell, std::uint8_t(src), std::uint8_t(cells[i]), 1};
                apply(w, m);
                out.push_back(m);
            }
            unit(src, dst, sizes[units - 1]);
            for (int i = units - 2; i >= 0; --i) {
                const Move m{MoveKind::FreecellToStack, std::uint8_t(cells[i]), std::uint8_t(dst), 1};
                apply(w, m);
                out.push_back(m);
            }
            return;
        }
        const int park_row = rows[first_row];
        const long room = capacity(int(cells.size()), int(rows.size() - first_row - 1));
        const int park = int(std::min<long>(units - 1, room));
        superMove(w, src, park_row, sizes, park, cells, rows, first_row + 1, out);
        superMove(w, src, dst, sizes + park, units - park, cells, rows, first_row + 1, out);
        superMove(w, park_row, dst, sizes, park, cells, rows, first_row + 1, out);
    }
};

// Growing storage of packed positions in blocks, so that growth never
// copies what is already stored. SIZE, when not 0, is the size of every
// position, known here.
template <int SIZE>
class PositionStore {
public:
    explicit PositionStore(int size) : size_(SIZE ? SIZE : size) {}
    std::uint32_t add(const std::uint8_t* bytes, std::uint32_t parent, std::uint16_t depth) {
        const std::size_t index = count_;
        if (index % BLOCK == 0) blocks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(BLOCK * size_));
        std::memcpy(get(std::uint32_t(index)), bytes, SIZE ? SIZE : size_);
        nodes_.push_back({parent, depth, false});
        ++count_;
        return std::uint32_t(index);
    }
    std::uint8_t* get(std::uint32_t i) {
        return blocks_[i / BLOCK].get() + std::size_t(i % BLOCK) * (SIZE ? SIZE : size_);
    }
    std::uint32_t parent(std::uint32_t i) const { return nodes_[i].parent; }
    std::uint16_t depth(std::uint32_t i) const { return nodes_[i].depth; }
    // Whether a position has been expanded.
    bool expanded(std::uint32_t i) const { return nodes_[i].expanded; }
    void setExpanded(std::uint32_t i) { nodes_[i].expanded = true; }
    std::size_t count() const { return count_; }

private:
    static constexpr std::size_t BLOCK = 1 << 12;
    int size_;
    std::size_t count_ = 0;
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
    // What the search keeps of each position beside it, in one place.
    struct Node {
        std::uint32_t parent;
        std::uint16_t depth;
        bool expanded;
    };
    std::vector<Node> nodes_;
};

// An open-addressing set of 64-bit position hashes (0 marks a free slot).
class HashSet {
public:
    HashSet() : slots_(1 << 10, 0), mask_((1 << 10) - 1) {}
    void prefetch(std::uint64_t h) const { __builtin_prefetch(&slots_[std::size_t(h) & mask_]); }

    // True when the hash was not there yet.
    [[gnu::always_inline]] bool insert(std::uint64_t h) {
        if ((count_ + 1) * 2 > slots_.size()) [[unlikely]]
            grow();
        std::size_t i = std::size_t(h) & mask_;
        while (slots_[i]) {
            if (slots_[i] == h) return false;
            i = (i + 1) & mask_;
        }
        slots_[i] = h;
        ++count_;
        return true;
    }

private:
    [[gnu::noinline]] void grow() {
        std::vector<std::uint64_t> old;
        old.swap(slots_);
        slots_.assign(old.size() * 2, 0);
        mask_ = slots_.size() - 1;
        for (const std::uint64_t h : old) {
            if (!h) continue;
            std::size_t i = std::size_t(h) & mask_;
            while (slots_[i]) i = (i + 1) & mask_;
            slots_[i] = h;
        }
    }
    std::vector<std::uint64_t> slots_;
    std::size_t mask_;
    std::size_t count_ = 0;
};

constexpr std::uint32_t NO_NODE = 0xffffffffU;

// One scan's list of positions still to expand: buckets by score for a
// best-first scan, a stack for a depth-first one.
class OpenList {
public:
    explicit OpenList(const Scan& scan) : scan_(scan) {}
    const Scan& scan() const { return scan_; }
    bool empty() const { return size_ == 0; }

    [[gnu::always_inline]] void push(std::uint32_t id, long score) {
        ++size_;
        if (scan_.method == Method::DepthFirst) {
            stack_.push_back(id);
            return;
        }
        // Scores are small whole numbers, so a bucket per score beats a
        // heap, whose every pop wanders through memory. A bucket is a list
        // threaded through the positions' numbers; positions come with
        // growing numbers, so the head of a bucket is its newest position,
        // and among equal scores the newest goes first.
        // Scores beyond these (only from outlandish weights) share the end
        // buckets, which keeps the buckets' memory bounded.
        score = std::clamp<long>(score, -(1L << 21), 1L << 21);
        const std::size_t b = std::size_t(score - base_);
        // Scores below the lowest bucket wrap round to huge numbers.
        if (b >= heads_.size() || id >= next_.size()) [[unlikely]]
            return grow(id, score);
        next_[id] = heads_[b];
        heads_[b] = id;
        low_ = std::min(low_, b);
    }

    std::uint32_t pop() {
        --size_;
        if (scan_.method == Method::DepthFirst) {
            const std::uint32_t id = stack_.back();
            stack_.pop_back();
            return id;
        }
        while (heads_[low_] == NONE) ++low_;
        const std::uint32_t id = heads_[low_];
        heads_[low_] = next_[id];
        return id;
    }

private:
    // push when the buckets or the links need more room.
    [[gnu::noinline]] void grow(std::uint32_t id, long score) {
        if (heads_.empty()) base_ = score - SLACK;
        if (score < base_) {
            // Room below the lowest score so far, for once.
            const std::size_t more = std::size_t(base_ - score + SLACK);
            heads_.insert(heads_.begin(), more, NONE);
            base_ -= long(more);
            low_ += more;
        }
        const std::size_t b = std::size_t(score - base_);
        if (b >= heads_.size()) heads_.resize(std::max<std::size_t>(b + 1, 2 * heads_.size()), NONE);
        if (id >= next_.size()) next_.resize(std::max<std::size_t>(id + 1, 2 * next_.size()));
        next_[id] = heads_[b];
        heads_[b] = id;
        low_ = std::min(low_, b);
    }

    static constexpr long SLACK = 256;
    static constexpr std::uint32_t NONE = 0xffffffffU;
    Scan scan_;
    std::size_t size_ = 0;
    std::vector<std::uint32_t> stack_;
    // Bucket i holds the score base_ + i.
    std::vector<std::uint32_t> heads_;
    long base_ = 0;
    std::vector<std::uint32_t> next_;
    std::size_t low_ = SIZE_MAX;
};

template <bool FC>
class Search {
public:
    using Work = typename Engine<FC>::Work;

    Search(const Rules& rules, const SearchConfig& config, const Limits& limits, const Reporting& reporting)
        : e_(rules), limits_(limits), rep_(reporting), store_(e_.bytes()) {
        for (const Scan& scan : config.scans) open_.emplace_back(scan);
        if (open_.empty()) open_.emplace_back(Scan{});
    }

    SolveResult run(const Board& start, const SolveOptions& options) {
        SolveResult result;
        Work root;
        e_.fromBoard(root, start);
        std::vector<Move> root_moves;
        e_.autoplay(root, &root_moves);
        const std::uint32_t root_id = add(root, NO_NODE, 0);
        table_.insert(e_.hash(root));

        std::uint32_t goal = NO_NODE;
        if (e_.solved(root)) goal = root_id;
        best_ = root_id;
        best_score_ = e_.features(root).score(open_[0].scan().weights);
        for (auto& list : open_) list.push(root_id, 0);

        Work cur;
        // The moves of the position being expanded, and for each the hash of
        // its child and whether that child is made yet.
        const std::size_t room = std::size_t(e_.maxMoves());
        const auto moves = std::make_unique_for_overwrite<Move[]>(room);
        const auto kid_hashes = std::make_unique_for_overwrite<std::uint64_t[]>(room);
        const auto made = std::make_unique_for_overwrite<bool[]>(room);
        struct Child {
            long score;
            std::uint32_t id;
        };
        std::vector<Child> children;
        // The new children: their features, numbers and first scan's scores.
        const auto child_features = std::make_unique_for_overwrite<typename Engine<FC>::Features[]>(room);
        const auto child_ids = std::make_unique_for_overwrite<std::uint32_t[]>(room);
        const auto first_scores = std::make_unique_for_overwrite<long[]>(room);
        std::size_t n_children = 0;
        std::size_t turn = 0;
        while (goal == NO_NODE) {
            const std::uint32_t id = next(turn);
            if (id == NO_NODE) break;
            if (limits_.max_iters && result.iterations >= limits_.max_iters) {
                result.iteration_limit = true;
                break;
            }
            if (limits_.cancel && (result.iterations & 1023) == 0 && limits_.cancel->load(std::memory_order_relaxed)) {
                result.cancelled = true;
                result.iteration_limit = true;
                break;
            }
            store_.setExpanded(id);
            e_.load(cur, store_.get(id));
            e_.refresh(cur);
            e_.refreshTerms(cur);
            report(result.iterations, id, cur);
            ++result.iterations;
            const std::size_t n_moves = std::size_t(e_.generate(cur, moves.get()));
            n_children = 0;
            const std::uint16_t depth = std::uint16_t(std::min(store_.depth(id) + 1, 65535));
            // All the children first, then the table: their slots are
            // fetched from memory meanwhile, not one after another.
            if (kids_room_ < n_moves) {
                // Left uninitialised: every child is copied in before use.
                kids_room_ = std::max<std::size_t>(n_moves, 2 * kids_room_);
                kids_ = std::make_unique_for_overwrite<Work[]>(kids_room_);
            }
            // Most children are met again: their hashes come from the
            // position's own, and only the new ones are made.
            const std::uint64_t sum = e_.hashSum(cur);
            for (std::size_t j = 0; j < n_moves; ++j) {
                if (const auto h = e_.childHash(cur, sum, moves[j])) {
                    kid_hashes[j] = *h;
                    made[j] = false;
#ifndef NDEBUG
                    makeChild(cur, moves[j], kids_[j]);
                    assert(e_.hash(kids_[j]) == *h);
#endif
                } else {
                    makeChild(cur, moves[j], kids_[j]);
                    kid_hashes[j] = e_.hash(kids_[j]);
                    made[j] = true;
                }
                table_.prefetch(kid_hashes[j]);
            }
            for (std::size_t j = 0; j < n_moves; ++j) {
                if (!table_.insert(kid_hashes[j])) continue;
                Work& child = kids_[j];
                if (!made[j]) makeChild(cur, moves[j], child);
                if (store_.count() >= limits_.max_stored) {
                    result.storage_limit = true;
                    break;
                }
                const std::uint32_t cid = add(child, id, depth);
                if (e_.solved(child)) {
                    goal = cid;
                    break;
                }
                child_features[n_children] = e_.features(child);
                child_ids[n_children] = cid;
                const long score = child_features[n_children].score(open_[0].scan().weights);
                first_scores[n_children++] = score;
                if (score < best_score_) {
                    best_score_ = score;
                    best_ = cid;
                }
            }
            if (result.storage_limit || goal != NO_NODE) break;
            for (std::size_t k = 0; k < open_.size(); ++k) {
                OpenList& list = open_[k];
                const Scan& scan = list.scan();
                const long depth_score = long(scan.depth_weight) * depth;
                // The first scan's scores are those of the best position.
                auto score = [&](std::size_t i) {
                    return (k == 0 ? first_scores[i] : child_features[i].score(scan.weights)) + depth_score;
                };
                if (scan.method != Method::DepthFirst) {
                    for (std::size_t i = 0; i < n_children; ++i) list.push(child_ids[i], score(i));
                    continue;
                }
                children.clear();
                for (std::size_t i = 0; i < n_children; ++i) children.push_back({score(i), child_ids[i]});
                // The best child ends on top of the stack.
                std::stable_sort(children.begin(), children.end(),
                                 [](const Child& x, const Child& y) { return x.score > y.score; });
                for (const Child& c : children) list.push(c.id, c.score);
            }
        }
        result.stored = store_.count();

        if (goal != NO_NODE) {
            result.verdict = Verdict::Solved;
            result.moves = path(root_moves, goal);
        } else if (result.iteration_limit || result.storage_limit) {
            result.verdict = Verdict::Intractable;
            if (options.hint_on_intractable) result.moves = path(root_moves, best_);
        } else {
            result.verdict = Verdict::Unsolved;
        }
        if (options.optimize && !result.moves.empty()) result.moves = shortenSolution(start, e_.r, result.moves);
        return result;
    }

private:
    void makeChild(const Work& cur, const Move& m, Work& kid) const {
        e_.copy(kid, cur);
        e_.apply(kid, m);
        e_.autoplayAfter(kid, m);
    }

    std::uint32_t add(const Work& w, std::uint32_t parent, std::uint16_t depth) {
        return store_.add(w.b, parent, depth);
    }

    // The next position to expand, from the scan whose turn it is (or the
    // next one with any left); NO_NODE when every position has been expanded.
    std::uint32_t next(std::size_t& turn) {
        for (std::size_t k = 0; k < open_.size(); ++k) {
            OpenList& list = open_[(turn + k) % open_.size()];
            while (!list.empty()) {
                const std::uint32_t id = list.pop();
                if (!store_.expanded(id)) {
                    turn = (turn + k + 1) % open_.size();
                    return id;
                }
            }
        }
        return NO_NODE;
    }

    void report(std::uint64_t iteration, std::uint32_t id, const Work& w) {
        if (!rep_.out || !rep_.iterations || iteration % std::max<std::uint64_t>(rep_.step, 1) != 0) return;
        std::fprintf(rep_.out, "Iteration: %llu\nDepth: %u\nStored-States: %llu\n",
                     static_cast<unsigned long long>(iteration), unsigned(store_.depth(id)),
                     static_cast<unsigned long long>(store_.count()));
        if (rep_.positions) std::fprintf(rep_.out, "%s\n", formatBoard(e_.toBoard(w), e_.r).c_str());
    }

    // The single moves from the start to a stored position.
    std::vector<Move> path(const std::vector<Move>& root_moves, std::uint32_t target) {
        std::vector<std::uint32_t> chain;
        for (std::uint32_t id = target; id != NO_NODE; id = store_.parent(id)) chain.push_back(id);
        std::reverse(chain.begin(), chain.end());
        std::vector<Move> out = root_moves;
        Work w, trial;
        e_.load(w, store_.get(chain[0]));
        std::vector<Move> moves, autos;
        for (std::size_t i = 1; i < chain.size(); ++i) {
            const std::uint8_t* next = store_.get(chain[i]);
            e_.refreshTerms(w);
            e_.generate(w, moves);
            bool found = false;
            for (const Move& m : moves) {
                e_.copy(trial, w);
                e_.apply(trial, m);
                autos.clear();
                e_.autoplay(trial, &autos);
                if (!e_.same(trial, next)) continue;
                e_.playAtomic(w, m, out);
                for (const Move& a : autos) e_.playAtomic(w, a, out);
                found = true;
                break;
            }
            if (!found || !e_.same(w, next)) throw std::logic_error("lost the way back through the search");
        }
        return out;
    }

    Engine<FC> e_;
    Limits limits_;
    Reporting rep_;
    PositionStore<FC ? FC_BYTES : 0> store_;
    HashSet table_;
    std::vector<OpenList> open_;
    // The children of the position being expanded.
    std::unique_ptr<Work[]> kids_;
    std::size_t kids_room_ = 0;
    std::uint32_t best_ = 0;
    long best_score_ = 0;
};

bool sameEnd(const Board& a, const Board& b) {
    if (a.foundations != b.foundations || a.columns != b.columns) return false;
    auto ca = a.freecells, cb = b.freecells;
    std::sort(ca.begin(), ca.end());
    std::sort(cb.begin(), cb.end());
    return ca == cb;
}

// Where a move puts its cards: 0 a row, 1 a free cell, 2 the foundations.
struct Place {
    int kind;
    int index;
    bool operator==(const Place&) const = default;
};

Place sourceOf(const Move& m) {
    switch (m.kind) {
    case MoveKind::FreecellToFoundation:
    case MoveKind::FreecellToStack:
    case MoveKind::FreecellToFreecell: return {1, m.from};
    default: return {0, m.from};
    }
}

Place targetOf(const Move& m) {
    switch (m.kind) {
    case MoveKind::StackToFoundation:
    case MoveKind::FreecellToFoundation:
    case MoveKind::SequenceToFoundation: return {2, 0};
    case MoveKind::StackToFreecell:
    case MoveKind::FreecellToFreecell: return {1, m.to};
    default: return {0, m.to};
    }
}

std::optional<Move> joined(Place from, Place to, int count) {
    const auto f = std::uint8_t(from.index), t = std::uint8_t(to.index);
    if (from == to && from.kind != 2) return std::nullopt;
    if (from.kind == 0) {
        if (to.kind == 0) return Move{MoveKind::StackToStack, f, t, std::uint8_t(count)};
        if (count != 1) return std::nullopt;
        if (to.kind == 1) return Move{MoveKind::StackToFreecell, f, t, 1};
        return Move{MoveKind::StackToFoundation, f, 0, 1};
    }
    if (count != 1) return std::nullopt;
    if (to.kind == 0) return Move{MoveKind::FreecellToStack, f, t, 1};
    if (to.kind == 1) return Move{MoveKind::FreecellToFreecell, f, t, 1};
    return Move{MoveKind::FreecellToFoundation, f, 0, 1};
}

}  // namespace

std::vector<Move> shortenSolution(const Board& start, const Rules& rules, std::vector<Move> moves) {
    auto boardBefore = [&](std::size_t k) {
        Board b = start;
        for (std::size_t i = 0; i < k; ++i)
            if (!applyMove(b, rules, moves[i])) throw std::logic_error("an illegal move in a solution");
        return b;
    };
    const Board end = boardBefore(moves.size());
    // The boards before move i and before move i - 1, kept as i moves on.
    Board cur = start, prev = start;

    auto tryTail = [&](const std::vector<Move>& tail) {
        Board b = cur;
        for (const Move& m : tail)
            if (!applyMove(b, rules, m)) return false;
        return sameEnd(b, end);
    };

    std::size_t i = 0;
    while (i < moves.size()) {
        const Move mi = moves[i];
        const Place src = sourceOf(mi), dst = targetOf(mi);
        bool changed = false;
        if (dst.kind != 2) {
            // The next move that takes the same cards on from where move i put them.
            std::size_t j = i + 1;
            for (; j < moves.size(); ++j) {
                if (sourceOf(moves[j]) == dst) break;
                if (targetOf(moves[j]) == dst) {
                    j = moves.size();
                    break;
                }
            }
            if (j < moves.size() && moves[j].count == mi.count) {
                const Place last = targetOf(moves[j]);
                std::vector<std::vector<Move>> candidates;
                const std::vector<Move> middle(moves.begin() + i + 1, moves.begin() + j);
                const std::vector<Move> rest(moves.begin() + j + 1, moves.end());
                if (last == src) {
                    std::vector<Move> c = middle;
                    c.insert(c.end(), rest.begin(), rest.end());
                    candidates.push_back(std::move(c));
                }
                if (const auto direct = joined(src, last, mi.count)) {
                    std::vector<Move> early{*direct};
                    early.insert(early.end(), middle.begin(), middle.end());
                    early.insert(early.end(), rest.begin(), rest.end());
                    candidates.push_back(std::move(early));
                    std::vector<Move> late = middle;
                    late.push_back(*direct);
                    late.insert(late.end(), rest.begin(), rest.end());
                    candidates.push_back(std::move(late));
                }
                for (auto& tail : candidates) {
                    if (!tryTail(tail)) continue;
                    moves.resize(i);
                    moves.insert(moves.end(), tail.begin(), tail.end());
                    changed = true;
                    break;
                }
            }
        }
        // After a change, look again from the move before: it may now pair up.
        if (changed && i > 0) {
            --i;
            cur = prev;
            if (i > 0) prev = boardBefore(i - 1);
        } else if (!changed) {
            prev = cur;
            applyMove(cur, rules, moves[i]);
            ++i;
        }
    }
    return moves;
}

SolveResult solve(const Board& start, const Rules& rules, const SearchConfig& config, const Limits& limits,
                  const Reporting& reporting, const SolveOptions& options) {
    if (rules.stacks > MAX_COLS || rules.freecells > MAX_CELLS || rules.foundationPiles() > MAX_PILES ||
        rules.totalCards() > MAX_CARDS)
        throw std::invalid_argument("table too large for orbex");
    SolveResult result = isFreeCell(rules) ? Search<true>(rules, config, limits, reporting).run(start, options)
                                           : Search<false>(rules, config, limits, reporting).run(start, options);
    // Never hand out moves the game would refuse.
    Board b = start;
    for (const Move& m : result.moves)
        if (!applyMove(b, rules, m)) throw std::logic_error("the solver produced an illegal move");
    if (result.verdict == Verdict::Solved && !isSolved(b, rules))
        throw std::logic_error("the solution does not end the game");
    return result;
}

}  // namespace tavro::orbex
