// Shared parts of the deal generators: the range rules, number texts, the
// clock seed and the plain-value form of generator states.
#include "engine/tavro_cards/random_base.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/tavro_cards/errors.h"

namespace tavro {

namespace {

// True for a non-negative number of at most 64 binary digits; zero passes because mpz_sizeinbase
// reports one digit for it. decodeRandomState uses this to refuse values that mpzToUint64 would
// otherwise wrap.
bool fitsUint64(const mpz_class& n) { return sgn(n) >= 0 && mpz_sizeinbase(n.get_mpz_t(), 2) <= 64; }

// Pads on the left only: "42" at width 5 becomes "00042", and a number already at least `width`
// digits long is returned whole.
std::string zeroPadded(const mpz_class& n, std::size_t width) {
    std::string digits = n.get_str();
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

}  // namespace

// Keeps the magnitude modulo 2^64, so the sign is dropped and wider numbers wrap: 2^64 + 5 gives
// 5. mpz_export writes nothing for zero, which is why `out` starts at 0.
std::uint64_t mpzToUint64(const mpz_class& n) {
    mpz_class low;
    mpz_fdiv_r_2exp(low.get_mpz_t(), mpz_class(abs(n)).get_mpz_t(), 64);
    std::uint64_t out = 0;
    mpz_export(&out, nullptr, -1, sizeof out, 0, 0, low.get_mpz_t());
    return out;
}

// One word in native byte order, so every value from 0 to 2^64 - 1 comes back exactly.
mpz_class mpzFromUint64(std::uint64_t v) {
    mpz_class out;
    mpz_import(out.get_mpz_t(), 1, -1, sizeof v, 0, 0, &v);
    return out;
}

// `kind` follows the variant order (0 SeedState, 1 LCRandom31State, 2 MTState), the same numbering
// decodeRandomState switches on; an MTState becomes 625 words, the key then the position.
EncodedRandomState encodeRandomState(const RandomState& state) {
    EncodedRandomState out;
    out.kind = static_cast<int>(state.index());
    if (const auto* s = std::get_if<SeedState>(&state)) {
        out.integers = {s->seed};
    } else if (const auto* s = std::get_if<LCRandom31State>(&state)) {
        out.integers = {mpzFromUint64(s->seed), mpzFromUint64(s->seedx)};
    } else {
        const auto& mt = std::get<MTState>(state);
        out.words.assign(mt.key.begin(), mt.key.end());
        out.words.push_back(mt.pos);
    }
    return out;
}

RandomState decodeRandomState(const EncodedRandomState& data) {
    // The lambda only builds the error; each refused case throws it.
    const auto fail = [] { return RandomStateError("malformed generator state"); };
    switch (data.kind) {
    case 0:
        // Each kind checks the exact shape of both vectors, so the values of one kind are never
        // read as another.
        if (data.integers.size() != 1 || !data.words.empty()) throw fail();
        return SeedState{data.integers[0]};
    case 1:
        if (data.integers.size() != 2 || !data.words.empty() || !fitsUint64(data.integers[0]) ||
            !fitsUint64(data.integers[1]))
            throw fail();
        return LCRandom31State{mpzToUint64(data.integers[0]), mpzToUint64(data.integers[1])};
    case 2: {
        // The position may be N, meaning the next draw regenerates the block, but nothing larger.
        if (!data.integers.empty() || data.words.size() != MTState::N + 1 || data.words.back() > MTState::N)
            throw fail();
        MTState mt;
        std::copy(data.words.begin(), data.words.end() - 1, mt.key.begin());
        mt.pos = data.words.back();
        return mt;
    }
    default:
        throw fail();
    }
}

std::optional<mpz_class> parseDecimal(std::string_view text) {
    // White space is the space and the characters tab through carriage return; a minus sign is
    // refused, and "+" alone is refused because nothing is left after it.
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return mpz_class(std::string(text), 10);
}

double toNearestDouble(const mpz_class& n) {
    const std::size_t bits = mpz_sizeinbase(n.get_mpz_t(), 2);
    // Up to 53 bits the conversion is exact.
    if (bits <= 53) return n.get_d();
    // mpz_get_d truncates; a count converts like any integer, to the nearest.
    const mpz_class a = abs(n);
    const std::size_t drop = bits - 53;
    mpz_class mantissa = a >> drop;
    const mpz_class rest = a - (mantissa << drop);
    const mpz_class half = mpz_class(1) << (drop - 1);
    // Ties go to the even mantissa: 2^53 + 1 has 54 bits, drop 1, mantissa 2^52, rest 1 equals
    // half, mantissa is even, so the result is 2^53.
    if (rest > half || (rest == half && mpz_odd_p(mantissa.get_mpz_t()))) ++mantissa;
    // The exponent is capped at 4096, so an enormous count becomes infinity, which scaleFraction
    // refuses.
    const double d = std::ldexp(mantissa.get_d(), static_cast<int>(std::min<std::size_t>(drop, 4096)));
    return sgn(n) < 0 ? -d : d;
}

const mpz_class& RandomBase::MAX_SEED() {
    static const mpz_class value("100000000000000000000", 10);
    return value;
}

std::int64_t RandomBase::randint(std::int64_t a, std::int64_t b) {
    if (b < a) throw std::invalid_argument("randint: empty range");
    // Computed in unsigned arithmetic: the full int64 range gives 2^64, which wraps to 0 and is
    // passed to the GMP form; adding the draw unsigned avoids signed overflow.
    const std::uint64_t count = static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a) + 1;
    if (count == 0) return randint(mpz_class(a), mpz_class(b)).get_si();  // all 2^64 values
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + drawBelow(count));
}

mpz_class RandomBase::randint(const mpz_class& a, const mpz_class& b) {
    if (b < a) throw std::invalid_argument("randint: empty range");
    return a + drawBelow(mpz_class(b - a + 1));
}

std::string RandomBase::getSeedAsStr() const {
    // A text set through setSeedAsStr wins over the computed one.
    return seed_as_string.empty() ? str(initial_seed) : seed_as_string;
}

std::string RandomBase::getSeedStr() const { return initial_seed.get_str(); }

std::string RandomBase::str(const std::string& number) const {
    const auto n = parseDecimal(number);
    if (!n) throw NotANumberError(number);
    // The generic text is 20 digits wide: "42" becomes 18 zeros then 42.
    return zeroPadded(*n, 20);
}

std::string RandomBase::increaseSeed(const mpz_class& number) const {
    // At maxSeed or above the next number wraps to "0".
    return number < maxSeed() ? mpz_class(number + 1).get_str() : std::string("0");
}

std::uint64_t RandomBase::scaleFraction(double fraction, std::uint64_t count) {
    return static_cast<std::uint64_t>(fraction * static_cast<double>(count));
}

mpz_class RandomBase::scaleFraction(double fraction, const mpz_class& count) {
    const double c = toNearestDouble(count);
    // Only an infinite count is refused; any finite one is scaled and truncated.
    if (!std::isfinite(c)) throw std::overflow_error("randint: range too large");
    return mpz_class(std::trunc(fraction * c));
}

mpz_class RandomBase::clockSeed(const mpz_class& max_seed) {
    const double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The clock in 1/256 seconds, with its high bits folded into the low ones; the remainder by
    // max_seed + 1 keeps it from 0 to max_seed.
    const auto t = static_cast<long>(now * 256.0);
    return mpz_class(t ^ (t >> 24)) % mpz_class(max_seed + 1);
}

}  // namespace tavro
