// Arithmetic, state and texts of the linear generators and the Mersenne Twister.
#include "engine/tavro_cards/random.h"

#include <vector>

#include "engine/tavro_cards/errors.h"

namespace tavro {

namespace {

// The two powers split seeds into the three output ranges of LCRandom31::random.
constexpr std::uint64_t TWO_31 = std::uint64_t{1} << 31;
constexpr std::uint64_t TWO_32 = std::uint64_t{1} << 32;
// 2^33 - 1 is both the mask that keeps 33 bits of each step and the largest MS seed.
constexpr std::uint64_t LC31_MAX = (std::uint64_t{1} << 33) - 1;

}  // namespace

// Accepts "ms" followed only by decimal digits, plus at most one trailing newline: "ms123\n" gives
// 123, while "ms" or "ms12a" give nothing.
std::optional<mpz_class> match_ms_deal_prefix(std::string_view text) {
    if (!text.starts_with("ms")) return std::nullopt;
    text.remove_prefix(2);
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    return mpz_class(std::string(text), 10);
}

// A stored seed text wins; otherwise the prefix is put before the current seed, for example "ms"
// and 123 give "ms123".
std::string LCBase::getSeedAsStr() const {
    return seed_as_string.empty() ? prefix_ + mpzFromUint64(seed_).get_str() : seed_as_string;
}

// Built from the initial seed, so it stays the same however far the generator has drawn.
std::string LCBase::getSeedStr() const { return prefix_ + initial_seed.get_str(); }

const mpz_class& LCRandom31::MAX_SEED() {
    static const mpz_class value("8589934591", 10);
    return value;
}

namespace {

// A clock seed of 0 would be refused; the clock never stands for a chosen number.
mpz_class lc31ClockSeed(const mpz_class& seed) { return seed == 0 ? mpz_class(1) : seed; }

}  // namespace

// setSeed refuses 0, so a clock value of 0 is raised to 1.
LCRandom31::LCRandom31() : LCRandom31(lc31ClockSeed(clockSeed(MAX_SEED()))) {}

LCRandom31::LCRandom31(const mpz_class& seed) : LCBase(seed, "ms") { setSeed(seed); }

mpz_class LCRandom31::setSeed(const mpz_class& seed) {
    if (seed < 1 || seed > MAX_SEED()) throw SeedError();
    seed_ = mpzToUint64(seed);
    // seed_ keeps the full seed, which later picks the output form; the working value starts from
    // the seed minus 2^32 when the seed is at least 2^32, so 2^32 + 5 starts at 5.
    seedx_ = seed_ < TWO_32 ? seed_ : seed_ - TWO_32;
    return seed;
}

std::uint32_t LCRandom31::random() {
    seedx_ = (seedx_ * 214013 + 2531011) & LC31_MAX;
    const auto high = static_cast<std::uint32_t>(seedx_ >> 16);
    // Below 2^31 the draw is 15 bits (0 to 32767); below 2^32 the same bits with 32768 added
    // (32768 to 65535); larger seeds give 16 bits plus 1 (1 to 65536).
    if (seed_ < TWO_31) return high & 32767;
    if (seed_ < TWO_32) return (high & 32767) | 32768;
    return (high & 65535) + 1;
}

std::string LCRandom31::str(const std::string& number) const {
    // "ms" texts are kept as typed; other numbers are written back in canonical form and
    // zero-padded to five digits, so "42" becomes "00042".
    if (match_ms_deal_prefix(number)) return number;
    const auto n = parseDecimal(number);
    if (!n) throw NotANumberError(number);
    std::string digits = n->get_str();
    if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
    return digits;
}

std::string LCRandom31::increaseSeed(const mpz_class& number) const {
    return "ms" + RandomBase::increaseSeed(number);
}

std::unique_ptr<RandomBase> LCRandom31::copy() const { return std::make_unique<LCRandom31>(*this); }

RandomState LCRandom31::getstate() const { return LCRandom31State{seed_, seedx_}; }

void LCRandom31::setstate(const RandomState& state) {
    const auto* s = std::get_if<LCRandom31State>(&state);
    // A state of another generator kind, a seed outside 1 to 2^33 - 1, or a working value beyond
    // 33 bits is refused before anything is assigned.
    if (!s || s->seed < 1 || s->seed > LC31_MAX || s->seedx > LC31_MAX)
        throw RandomStateError("not a state of the MS deal generator");
    seed_ = s->seed;
    seedx_ = s->seedx;
}

std::uint64_t LCRandom31::drawBelow(std::uint64_t count) { return random() % count; }

mpz_class LCRandom31::drawBelow(const mpz_class& count) { return mpz_class(random()) % count; }

const mpz_class& LCRandom64::MAX_SEED() {
    static const mpz_class value("18446744073709551615", 10);
    return value;
}

LCRandom64::LCRandom64() : LCRandom64(clockSeed(MAX_SEED())) {}

LCRandom64::LCRandom64(const mpz_class& seed) : LCBase(seed, "old") { setSeed(seed); }

mpz_class LCRandom64::setSeed(const mpz_class& seed) {
    if (seed < 0 || seed > MAX_SEED()) throw SeedError();
    seed_ = mpzToUint64(seed);
    return seed;
}

double LCRandom64::random() {
    // Bits 21 to 51 of the state, divided by 2^31, give a fraction from 0 up to but not including
    // 1.
    seed_ = seed_ * 6364136223846793005ULL + 1;  // modulo 2^64 by unsigned wrap-around
    return static_cast<double>((seed_ >> 21) & 2147483647) / 2147483648.0;
}

std::unique_ptr<RandomBase> LCRandom64::copy() const { return std::make_unique<LCRandom64>(*this); }

// The whole state is the current 64-bit seed.
RandomState LCRandom64::getstate() const { return SeedState{mpzFromUint64(seed_)}; }

void LCRandom64::setstate(const RandomState& state) {
    const auto* s = std::get_if<SeedState>(&state);
    if (!s || s->seed < 0 || s->seed > MAX_SEED()) throw RandomStateError("not a state of the 64-bit generator");
    seed_ = mpzToUint64(s->seed);
}

std::uint64_t LCRandom64::drawBelow(std::uint64_t count) { return scaleFraction(random(), count); }

mpz_class LCRandom64::drawBelow(const mpz_class& count) { return scaleFraction(random(), count); }

void MT19937::init_genrand(std::uint32_t s) {
    mt_[0] = s;
    for (std::size_t i = 1; i < MTState::N; ++i)
        mt_[i] = 1812433253U * (mt_[i - 1] ^ (mt_[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
    // pos N is the same value init_by_array leaves and the largest that MTRandom::setstate
    // accepts.
    mti_ = MTState::N;
}

void MT19937::init_by_array(const std::uint32_t* key, std::size_t length) {
    constexpr std::size_t N = MTState::N;
    init_genrand(19650218U);
    std::size_t i = 1;
    std::size_t j = 0;
    // Runs max(N, length) steps, so every key word is mixed in at least once; i wraps to 1 after
    // copying the last entry into mt_[0], and j wraps to 0 at the end of the key, so a one-word
    // key is added N times.
    for (std::size_t k = N > length ? N : length; k; --k) {
        mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1664525U)) + key[j] + static_cast<std::uint32_t>(j);
        ++i;
        ++j;
        if (i >= N) {
            mt_[0] = mt_[N - 1];
            i = 1;
        }
        if (j >= length) j = 0;
    }
    for (std::size_t k = N - 1; k; --k) {
        mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1566083941U)) - static_cast<std::uint32_t>(i);
        ++i;
        if (i >= N) {
            mt_[0] = mt_[N - 1];
            i = 1;
        }
    }
    // After mixing, the first word is set to a fixed nonzero value, so the table can never be all
    // zero.
    mt_[0] = 0x80000000U;
    mti_ = N;
}

void MT19937::generate() {
    constexpr std::size_t N = MTState::N;
    constexpr std::size_t M = 397;
    constexpr std::uint32_t UPPER = 0x80000000U;
    constexpr std::uint32_t LOWER = 0x7fffffffU;
    const auto twist = [](std::uint32_t y) { return (y >> 1) ^ ((y & 1U) ? 0x9908b0dfU : 0U); };
    std::size_t k = 0;
    // The first N - M entries read ahead at k + M; the following ones read at k + M - N, which is
    // already renewed; the last entry pairs with the new mt_[0].
    for (; k < N - M; ++k) mt_[k] = mt_[k + M] ^ twist((mt_[k] & UPPER) | (mt_[k + 1] & LOWER));
    for (; k < N - 1; ++k) mt_[k] = mt_[k + M - N] ^ twist((mt_[k] & UPPER) | (mt_[k + 1] & LOWER));
    mt_[N - 1] = mt_[M - 1] ^ twist((mt_[N - 1] & UPPER) | (mt_[0] & LOWER));
    mti_ = 0;
}

MTState MT19937::state() const {
    MTState s;
    s.key = mt_;
    s.pos = static_cast<std::uint32_t>(mti_);
    return s;
}

void MT19937::setState(const MTState& state) {
    mt_ = state.key;
    // pos is not checked here; MTRandom::setstate refuses values above N before calling this.
    mti_ = state.pos;
}

MTRandom::MTRandom() : MTRandom(clockSeed(MAX_SEED())) {}

MTRandom::MTRandom(const mpz_class& seed) : RandomBase(seed) { setSeed(seed); }

mpz_class MTRandom::setSeed(const mpz_class& seed) {
    // The number's 32-bit words, least significant first; at least one.
    const mpz_class a = abs(seed);
    // Sized with one spare word; seed 0 exports no words, so the count is raised to 1 with a
    // single 0 word. The sign is dropped, so -5 and 5 seed alike, and 2^32 + 3 gives the words {3,
    // 1}.
    std::vector<std::uint32_t> words((mpz_sizeinbase(a.get_mpz_t(), 2) + 31) / 32 + 1, 0);
    std::size_t count = 0;
    mpz_export(words.data(), &count, -1, sizeof(std::uint32_t), 0, 0, a.get_mpz_t());
    mt_.init_by_array(words.data(), count ? count : 1);
    return seed;
}

std::unique_ptr<RandomBase> MTRandom::copy() const {
    // The copy is reseeded from initial_seed, so it starts from the beginning of the sequence
    // rather than the current position; only origin and the seed text are carried over.
    auto out = std::make_unique<MTRandom>(initial_seed);
    out->origin = origin;
    out->seed_as_string = seed_as_string;
    return out;
}

void MTRandom::setstate(const RandomState& state) {
    const auto* s = std::get_if<MTState>(&state);
    if (!s || s->pos > MTState::N) throw RandomStateError("not a state of the Mersenne Twister");
    mt_.setState(*s);
}

std::uint64_t MTRandom::drawBelow(std::uint64_t count) { return scaleFraction(random(), count); }

mpz_class MTRandom::drawBelow(const mpz_class& count) { return scaleFraction(random(), count); }

}  // namespace tavro
