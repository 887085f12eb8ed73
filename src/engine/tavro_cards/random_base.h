// The common interface of the deal generators, their constants, and the
// value of a generator's running state as kept in undo history and saved games.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <gmpxx.h>

namespace tavro {

// The whole state is one number: the 64-bit linear generator's running
// value, or the marker of a board that is not dealt.
struct SeedState {
    mpz_class seed;
    bool operator==(const SeedState&) const = default;
};

// The MS deal generator: the game number it was seeded with (which decides
// the output rule) and the running value.
struct LCRandom31State {
    std::uint64_t seed = 0;
    std::uint64_t seedx = 0;
    bool operator==(const LCRandom31State&) const = default;
};

// The Mersenne Twister's 624 words and the index of the next one to use
// (624: the next draw regenerates the block).
struct MTState {
    static constexpr std::size_t N = 624;
    std::array<std::uint32_t, N> key{};
    std::uint32_t pos = N;
    bool operator==(const MTState&) const = default;
};

using RandomState = std::variant<SeedState, LCRandom31State, MTState>;

// A state as plain values: `kind` is the variant index; `integers` holds
// {seed} or {seed, seedx}; `words` holds an MTState's key followed by its position.
struct EncodedRandomState {
    int kind = 0;
    std::vector<mpz_class> integers;
    std::vector<std::uint32_t> words;
};

EncodedRandomState encodeRandomState(const RandomState& state);
// Throws RandomStateError when the values cannot form a state.
RandomState decodeRandomState(const EncodedRandomState& data);

// A non-negative decimal integer written as ASCII digits with an optional
// "+" in front and white space around; nullopt for anything else.
std::optional<mpz_class> parseDecimal(std::string_view text);

// Conversions between GMP integers and 64-bit words; mpzToUint64 takes the
// low 64 bits of the magnitude.
std::uint64_t mpzToUint64(const mpz_class& n);
mpz_class mpzFromUint64(std::uint64_t v);

class RandomBase {
public:
    // Deal families of the library's own shuffle function.
    static constexpr int DEALS_TAVRO = 0;
    static constexpr int DEALS_TAVRINE = 1;
    static constexpr int DEALS_MS = 2;
    // Where a deal number came from.
    static constexpr int ORIGIN_UNKNOWN = 0;
    static constexpr int ORIGIN_RANDOM = 1;
    static constexpr int ORIGIN_PREVIEW = 2;
    static constexpr int ORIGIN_SELECTED = 3;
    static constexpr int ORIGIN_NEXT_GAME = 4;

    // 10 to the 20th.
    static const mpz_class& MAX_SEED();

    virtual ~RandomBase() = default;
    RandomBase& operator=(const RandomBase&) = delete;

    // Permutes the list in place; the last element ends on top of the talon.
    template <class T>
    std::vector<T>& shuffle(std::vector<T>& list) {
        if (!shufflesLists()) return list;
        for (std::size_t n = list.size(); n > 1;) {
            --n;
            const auto j = static_cast<std::size_t>(randint(0, static_cast<std::int64_t>(n)));
            using std::swap;
            swap(list[n], list[j]);
        }
        return list;
    }

    // An integer from a to b, both included; b < a is refused (std::invalid_argument).
    std::int64_t randint(std::int64_t a, std::int64_t b);
    mpz_class randint(const mpz_class& a, const mpz_class& b);
    std::int64_t randrange(std::int64_t a, std::int64_t b) { return randint(a, b - 1); }
    mpz_class randrange(const mpz_class& a, const mpz_class& b) { return randint(a, b - 1); }

    template <class T>
    const T& choice(const std::vector<T>& list) {
        return list[static_cast<std::size_t>(randrange(0, static_cast<std::int64_t>(list.size())))];
    }

    void setSeedAsStr(const std::string& text) { seed_as_string = text; }
    // The number as shown to the player.
    virtual std::string getSeedAsStr() const;
    // The number as stored (saved games, statistics).
    virtual std::string getSeedStr() const;
    // The text form: str(initial_seed).
    std::string str() const { return str(initial_seed); }
    // A number text written the generator's way; throws NotANumberError.
    virtual std::string str(const std::string& number) const;
    std::string str(const mpz_class& number) const { return str(number.get_str()); }
    // The text of the number after `number` (0 after the largest).
    virtual std::string increaseSeed(const mpz_class& number) const;

    virtual std::unique_ptr<RandomBase> copy() const = 0;
    // Starts drawing over from initial_seed.
    virtual void reset() = 0;
    virtual mpz_class _getRandomSeed() const { return clockSeed(maxSeed()); }
    virtual RandomState getstate() const = 0;
    // Throws RandomStateError for a state of another kind or out of range.
    virtual void setstate(const RandomState& state) = 0;
    virtual const mpz_class& maxSeed() const { return MAX_SEED(); }

    // The game number; never changes.
    const mpz_class initial_seed;
    int origin = ORIGIN_UNKNOWN;
    // Shown instead of the computed number text when not empty.
    std::string seed_as_string;

protected:
    explicit RandomBase(mpz_class seed) : initial_seed(std::move(seed)) {}
    RandomBase(const RandomBase&) = default;

    // A number from 0 to count - 1 (count >= 1): what each kind adds to a in
    // randint(a, b). Both forms give the same number for the same count.
    virtual std::uint64_t drawBelow(std::uint64_t count) = 0;
    virtual mpz_class drawBelow(const mpz_class& count) = 0;
    // False for a generator that leaves every list as it is.
    virtual bool shufflesLists() const { return true; }

    // The rule of the kinds that draw fractions: the integer part of the
    // double product fraction × count, exact.
    static std::uint64_t scaleFraction(double fraction, std::uint64_t count);
    static mpz_class scaleFraction(double fraction, const mpz_class& count);
    // A seed from the clock, from 0 to max_seed.
    static mpz_class clockSeed(const mpz_class& max_seed);
};

// Nearest double, halves to even (what a big count becomes in the fraction rule).
double toNearestDouble(const mpz_class& n);

}  // namespace tavro
