// Depth-first search with a table of dead positions, move ordering, restarts
// and the rank-reach prune.
//
// Every move takes a card off a row or the talon for good, so the positions
// form a directed acyclic graph and a position searched to the end without a
// win stays lost: one table of dead positions makes the search complete, and
// it stays valid across restarts. A position is fully described by the row
// heights, the foundation top ranks (suits never matter to the rules) and the
// talon position.
#include "search.h"

#include <algorithm>
#include <array>
#include <bit>

namespace tavro::nadir {
namespace {

constexpr std::uint64_t mix64(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

// The dead positions found so far, keyed by row heights and foundation tops;
// the value is the smallest talon position at which the position is known to
// be lost. With more of the talon left a player can do all he could with less
// (by dealing on through the extra cards), so a position lost at talon
// position k is lost at every later one too.
class DeadTable {
public:
    // 2^24 slots take 144 MiB: past that the table stops storing new positions
    // and the search goes on without them, slower but still correct.
    static constexpr std::size_t kMaxSlots = std::size_t{1} << 24;

    DeadTable() : keys_(std::size_t{1} << 12, 0), talon_(keys_.size(), 0) {}

    // Keys are odd, so 0 marks a free slot.
    bool isDead(std::uint64_t key, std::size_t talonPos) const {
        const std::size_t mask = keys_.size() - 1;
        for (std::size_t i = mix64(key) & mask;; i = (i + 1) & mask) {
            if (keys_[i] == key) return talonPos >= talon_[i];
            if (keys_[i] == 0) return false;
        }
    }

    void markDead(std::uint64_t key, std::size_t talonPos) {
        if ((count_ + 1) * 2 > keys_.size() && keys_.size() < kMaxSlots) grow();
        const auto pos = static_cast<std::uint8_t>(talonPos);  // the talon has at most 104 cards
        const std::size_t mask = keys_.size() - 1;
        for (std::size_t i = mix64(key) & mask;; i = (i + 1) & mask) {
            if (keys_[i] == key) {
                talon_[i] = std::min(talon_[i], pos);
                return;
            }
            if (keys_[i] == 0) {
                if ((count_ + 1) * 10 > keys_.size() * 9) return;  // full
                keys_[i] = key;
                talon_[i] = pos;
                ++count_;
                return;
            }
        }
    }

    std::uint64_t size() const { return count_; }

private:
    void grow() {
        std::vector<std::uint64_t> oldKeys(keys_.size() * 2, 0);
        std::vector<std::uint8_t> oldTalon(keys_.size() * 2, 0);
        oldKeys.swap(keys_);
        oldTalon.swap(talon_);
        const std::size_t mask = keys_.size() - 1;
        for (std::size_t j = 0; j < oldKeys.size(); ++j) {
            if (oldKeys[j] == 0) continue;
            std::size_t i = mix64(oldKeys[j]) & mask;
            while (keys_[i] != 0) i = (i + 1) & mask;
            keys_[i] = oldKeys[j];
            talon_[i] = oldTalon[j];
        }
    }

    std::vector<std::uint64_t> keys_;
    std::vector<std::uint8_t> talon_;
    std::size_t count_ = 0;
};

// Cards that something may be played straight onto, counted by rank (kEmpty
// for an empty foundation).
struct Supply {
    int rank;
    int count;
};

// Can every card of `demand` (counts by rank) be played straight onto a
// supply card of its own, each supply card taking at most one? A small
// bipartite max flow by breadth-first augmenting paths; predMask[r] holds the
// ranks a card of rank r may be played on.
bool coverable(const std::array<int, 13>& demand, const Supply* supplies, int n,
               const std::array<unsigned, 13>& predMask) {
    constexpr int kMaxSupplies = 32;
    std::array<int, kMaxSupplies> spare{};
    for (int s = 0; s < n; ++s) spare[s] = supplies[s].count;
    std::array<std::array<int, 13>, kMaxSupplies> flow;  // units from each supply to each rank
    for (int i = 0; i < n; ++i) flow[i].fill(0);
    for (int b = 0; b < 13; ++b) {
        for (int unit = 0; unit < demand[b]; ++unit) {
            std::array<int, kMaxSupplies> reachedFrom;  // the demand rank each supply was reached from
            std::array<int, 13> viaSupply;              // the supply each demand rank was reached through
            reachedFrom.fill(-1);
            viaSupply.fill(-1);
            std::array<int, 13> queue{};
            int head = 0;
            int tail = 0;
            queue[tail++] = b;
            viaSupply[b] = kMaxSupplies;
            int end = -1;
            while (head < tail && end < 0) {
                const int rb = queue[head++];
                for (int s = 0; s < n && end < 0; ++s) {
                    if (reachedFrom[s] >= 0 || supplies[s].count == 0 || !(predMask[rb] >> supplies[s].rank & 1))
                        continue;
                    reachedFrom[s] = rb;
                    if (spare[s] > 0) {
                        end = s;
                        break;
                    }
                    for (int b2 = 0; b2 < 13; ++b2)
                        if (flow[s][b2] > 0 && viaSupply[b2] < 0) {
                            viaSupply[b2] = s;
                            queue[tail++] = b2;
                        }
                }
            }
            if (end < 0) return false;
            --spare[end];
            for (int s = end;;) {
                const int rb = reachedFrom[s];
                ++flow[s][rb];
                if (rb == b) break;
                s = viaSupply[rb];
                --flow[s][rb];
            }
        }
    }
    return true;
}

// The Luby sequence 1 1 2 1 1 2 4 1 1 2 ..., i from 1: restart lengths that
// stay within a log factor of the best fixed length for any deal.
std::uint64_t luby(std::uint64_t i) {
    for (;;) {
        int k = 1;
        while ((std::uint64_t{1} << k) - 1 < i) ++k;
        if (i == (std::uint64_t{1} << k) - 1) return std::uint64_t{1} << (k - 1);
        i -= (std::uint64_t{1} << (k - 1)) - 1;
    }
}

class Search {
public:
    Search(const Board& board, const Rules& rules, const SearchOptions& options)
        : board_(board), rules_(rules), options_(options) {
        for (int t = 0; t <= kEmpty; ++t)
            for (int r = 0; r < 13; ++r)
                if (rules.accepts(t, r)) predMask_[r] |= 1u << t;
        for (const auto& row : board.rows) {
            height_.push_back(static_cast<int>(row.size()));
            rowBits_.push_back(static_cast<int>(std::bit_width(row.size())));
            keyBits_ += rowBits_.back();
            rowsLeft_ += static_cast<int>(row.size());
            auto& below = belowPreds_.emplace_back();
            for (std::size_t p = 0; p < row.size(); ++p) {
                ++rowRankCount_[row[p].rank];
                int n = 0;
                for (std::size_t q = 0; q < p; ++q)
                    if (predMask_[row[p].rank] >> row[q].rank & 1) ++n;
                below.push_back(n);
            }
        }
        totalRowCards_ = rowsLeft_;
        for (const auto& f : board.foundations) top_.push_back(f ? f->rank : kEmpty);
        keyBits_ += 4 * static_cast<int>(top_.size());
        for (const auto& c : board.talon) ++talonRankCount_[c.rank];
        talonRanksFrom_.assign(board.talon.size() + 1, 0);
        for (std::size_t i = board.talon.size(); i-- > 0;)
            talonRanksFrom_[i] = talonRanksFrom_[i + 1] | (1u << board.talon[i].rank);
    }

    SearchResult run() {
        SearchResult result;
        // A depth-first search that takes a wrong turn early can spend ages
        // below it. So it restarts after a growing number of positions, with
        // the move order shuffled among equally rated moves; the dead
        // positions found carry over, so no work is lost for good.
        for (std::uint64_t restart = 1;; ++restart) {
            const std::uint64_t length = luby(restart) * kRestartUnit;
            budgetEnd_ = options_.maxIters - iterations_ > length ? iterations_ + length : options_.maxIters;
            shuffle_ = restart > 1;
            const Outcome outcome = visit();
            if (outcome == Outcome::Won) {
                result.verdict = Verdict::Solved;
                result.moves = path_;
                break;
            }
            if (outcome == Outcome::Dead) {
                result.verdict = Verdict::Unsolved;
                break;
            }
            path_.clear();
            if (iterations_ >= options_.maxIters || cancelled()) {
                result.verdict = Verdict::Intractable;
                result.moves = best_;
                break;
            }
        }
        result.iterations = iterations_;
        result.states = table_.size();
        return result;
    }

private:
    static constexpr std::uint64_t kRestartUnit = 1000;

    enum class Outcome { Won, Dead, Stopped };

    bool cancelled() const { return options_.cancel && options_.cancel->load(std::memory_order_relaxed); }

    struct Candidate {
        int row;
        int foundation;
        int score;
    };

    Outcome visit() {
        if (rowsLeft_ == 0) return Outcome::Won;
        if (iterations_ >= budgetEnd_ || ((iterations_ & 1023) == 0 && cancelled())) return Outcome::Stopped;
        const std::uint64_t k = key();
        if (table_.isDead(k, talonPos_)) return Outcome::Dead;
        ++iterations_;
        if (totalRowCards_ - rowsLeft_ > bestCleared_) {
            bestCleared_ = totalRowCards_ - rowsLeft_;
            best_ = path_;
        }
        const Outcome outcome = expand();
        if (outcome == Outcome::Dead) table_.markDead(k, talonPos_);
        return outcome;
    }

    Outcome expand() {
        if (options_.rankReachPrune && !mayBeWon()) return Outcome::Dead;

        std::array<Candidate, kMaxRows> candidates;
        std::size_t n = 0;
        for (int r = 0; r < static_cast<int>(height_.size()); ++r) {
            if (height_[r] == 0) continue;
            const int rank = topCard(r).rank;
            const int f = firstAccepting(rank);
            if (f >= 0) candidates[n++] = {r, f, score(r, rank)};
        }
        // A stable insertion sort: there are only a handful of moves.
        for (std::size_t i = 1; i < n; ++i)
            for (std::size_t j = i; j > 0 && candidates[j - 1].score < candidates[j].score; --j)
                std::swap(candidates[j - 1], candidates[j]);

        for (std::size_t i = 0; i < n; ++i) {
            const auto [r, f, score] = candidates[i];
            const int oldTop = top_[f];
            const int rank = topCard(r).rank;
            --height_[r];
            --rowsLeft_;
            --rowRankCount_[rank];
            top_[f] = rank;
            path_.push_back(Move{r});
            const Outcome outcome = visit();
            if (outcome == Outcome::Won) return outcome;
            path_.pop_back();
            top_[f] = oldTop;
            ++rowRankCount_[rank];
            ++rowsLeft_;
            ++height_[r];
            if (outcome == Outcome::Stopped) return outcome;
        }

        // Dealing spends a talon card, so it comes after every play from the rows.
        if (talonPos_ < board_.talon.size()) {
            const int oldTop = top_[0];
            const int rank = board_.talon[talonPos_].rank;
            --talonRankCount_[rank];
            ++talonPos_;
            top_[0] = rank;
            path_.push_back(Move{-1});
            const Outcome outcome = visit();
            if (outcome == Outcome::Won) return outcome;
            path_.pop_back();
            top_[0] = oldTop;
            --talonPos_;
            ++talonRankCount_[rank];
            if (outcome == Outcome::Stopped) return outcome;
        }
        return Outcome::Dead;
    }

    const Card& topCard(int row) const { return board_.rows[row][height_[row] - 1]; }

    // The program plays a card to the first foundation that takes it, and the
    // solution names no foundation, so the search must choose the same one.
    int firstAccepting(int rank) const {
        for (std::size_t f = 0; f < top_.size(); ++f)
            if (rules_.accepts(top_[f], rank)) return static_cast<int>(f);
        return -1;
    }

    // Plays of a rank the rows hold many of come first: spending the last
    // cards of a rank cuts its neighbours off from each other. Among equals,
    // the taller row, since tall rows are what blocks the end of a game; after
    // a restart a random tie-break replaces the height.
    int score(int row, int rank) {
        const int tieBreak = shuffle_ ? static_cast<int>(nextRandom() % 256) : std::min(height_[row], 255);
        return rowRankCount_[rank] * 256 + tieBreak;
    }

    std::uint64_t nextRandom() {
        rng_ += 0x9e3779b97f4a7c15ULL;
        return mix64(rng_);
    }

    // The rank-reach prune: tests that every row card left may still be
    // reached by a chain of plays. Each test is a necessary condition for a
    // win, so it never cuts off a winnable position.
    bool mayBeWon() const { return ranksReachable() && orphansCovered() && predecessorsSuffice(); }

    // A row card can only be played onto a top one rank away, and every later
    // top is a card played from a row or (golf) a talon card dealt. So each
    // rank the rows still hold must be reachable from a current top or a
    // remaining talon card through "may be played on" steps between ranks
    // the rows still hold.
    bool ranksReachable() const {
        unsigned need = 0;
        for (int r = 0; r < 13; ++r)
            if (rowRankCount_[r] > 0) need |= 1u << r;
        unsigned reached = 0;
        unsigned sources = talonRanksFrom_[talonPos_];
        for (const int t : top_) {
            if (t != kEmpty) {
                sources |= 1u << t;
                continue;
            }
            for (int r = 0; r < 13; ++r)
                if ((need >> r & 1) && (predMask_[r] >> kEmpty & 1)) reached |= 1u << r;
        }
        unsigned frontier = sources | reached;
        while (frontier != 0) {
            const int a = std::countr_zero(frontier);
            frontier &= frontier - 1;
            for (int b = 0; b < 13; ++b) {
                if (!(need >> b & 1) || (reached >> b & 1) || !(predMask_[b] >> a & 1)) continue;
                reached |= 1u << b;
                frontier |= 1u << b;
            }
        }
        return (reached & need) == need;
    }

    // Every row card left is played straight onto another row card left, a
    // talon card just dealt or a foundation's current top, and each of those
    // takes at most one card straight on it. So the row cards need a matching
    // into those predecessors.
    bool predecessorsSuffice() const {
        std::array<Supply, 32> supplies;
        int n = 0;
        for (int r = 0; r < 13; ++r) {
            if (rowRankCount_[r] > 0) supplies[n++] = {r, rowRankCount_[r]};
            if (talonRankCount_[r] > 0) supplies[n++] = {r, talonRankCount_[r]};
        }
        for (const int t : top_) supplies[n++] = {t, 1};
        return coverable(rowRankCount_, supplies.data(), n, predMask_);
    }

    // The same for the row cards that no row card left may go before, other
    // than cards beneath them in their own row, which are played after them:
    // those need a matching into the tops and the talon cards alone.
    bool orphansCovered() const {
        std::array<int, 13> preds{};
        for (int r = 0; r < 13; ++r)
            for (unsigned m = predMask_[r] & 0x1fff; m != 0; m &= m - 1)
                preds[r] += rowRankCount_[std::countr_zero(m)];
        std::array<int, 13> orphans{};
        bool any = false;
        for (std::size_t i = 0; i < height_.size(); ++i)
            for (int p = 0; p < height_[i]; ++p) {
                const int r = board_.rows[i][p].rank;
                if (preds[r] == belowPreds_[i][p]) {
                    ++orphans[r];
                    any = true;
                }
            }
        if (!any) return true;
        std::array<Supply, 16> supplies;
        int n = 0;
        for (int r = 0; r < 13; ++r)
            if (talonRankCount_[r] > 0) supplies[n++] = {r, talonRankCount_[r]};
        for (const int t : top_) supplies[n++] = {t, 1};
        return coverable(orphans, supplies.data(), n, predMask_);
    }

    // Exact when the position fits in 63 bits (every standard deal does);
    // otherwise a 64-bit hash of the exact packing, where a collision could
    // only hide a line, never yield a wrong one.
    std::uint64_t key() const {
        std::uint64_t packed = 0;
        std::uint64_t hash = 0;
        int used = 0;
        const auto put = [&](std::uint64_t value, int bits) {
            if (used + bits > 63) {
                hash = mix64(hash ^ packed);
                packed = 0;
                used = 0;
            }
            packed = packed << bits | value;
            used += bits;
        };
        for (std::size_t r = 0; r < height_.size(); ++r) put(static_cast<unsigned>(height_[r]), rowBits_[r]);
        for (const int t : top_) put(static_cast<unsigned>(t), 4);
        if (keyBits_ <= 63) return packed << 1 | 1;
        return mix64(hash ^ packed) | 1;
    }

    const Board& board_;
    const Rules& rules_;
    const SearchOptions& options_;

    std::array<unsigned, 13> predMask_{};  // for each rank, the tops (kEmpty included) it may go on
    std::vector<std::vector<int>> belowPreds_;  // for each row card, the cards beneath it it may go on
    std::vector<int> rowBits_;
    int keyBits_ = 0;
    int totalRowCards_ = 0;
    std::vector<unsigned> talonRanksFrom_;  // the ranks in the talon from each position on

    std::vector<int> height_;
    std::vector<int> top_;
    std::size_t talonPos_ = 0;
    int rowsLeft_ = 0;
    std::array<int, 13> rowRankCount_{};
    std::array<int, 13> talonRankCount_{};

    DeadTable table_;
    std::uint64_t iterations_ = 0;
    std::uint64_t budgetEnd_ = 0;
    bool shuffle_ = false;
    std::uint64_t rng_ = 0;
    std::vector<Move> path_;
    std::vector<Move> best_;
    int bestCleared_ = -1;
};

}  // namespace

SearchResult solve(const Board& board, const Rules& rules, const SearchOptions& options) {
    return Search(board, rules, options).run();
}

}  // namespace tavro::nadir
