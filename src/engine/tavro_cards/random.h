// The deal generators: the MS-compatible and 64-bit linear congruential
// kinds, and the Mersenne Twister that deals every other game number.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <gmpxx.h>

#include "engine/tavro_cards/random_base.h"

namespace tavro {

// The number of an "ms" text: the whole text is "ms" and one or more ASCII
// digits, optionally followed by one line feed; nullopt otherwise.
std::optional<mpz_class> match_ms_deal_prefix(std::string_view text);

// The linear kinds: a text prefix and a running value below 2 to the 64th.
class LCBase : public RandomBase {
public:
    // Throws SeedError when the number is outside the kind's range.
    virtual mpz_class setSeed(const mpz_class& seed) = 0;
    std::uint64_t seed() const { return seed_; }

    std::string getSeedAsStr() const override;
    std::string getSeedStr() const override;
    void reset() override { setSeed(initial_seed); }

protected:
    LCBase(const mpz_class& seed, const char* prefix) : RandomBase(seed), prefix_(prefix) {}
    LCBase(const LCBase&) = default;

    const char* prefix_;
    std::uint64_t seed_ = 0;
};

// The MS deal generator: the Microsoft C run-time rand() rule for numbers
// below 2^31, with a 16-bit rule for "ms" numbers up to 2^33 - 1.
class LCRandom31 final : public LCBase {
public:
    // 2 to the 33rd, minus 1.
    static const mpz_class& MAX_SEED();

    LCRandom31();
    explicit LCRandom31(const mpz_class& seed);

    // Accepts 1 to MAX_SEED.
    mpz_class setSeed(const mpz_class& seed) override;
    // The next raw number: 0..32767, 32768..65535 or 1..65536 by the game number.
    std::uint32_t random();
    std::uint64_t seedx() const { return seedx_; }

    using RandomBase::str;
    // An "ms" text unchanged, any other number with leading zeros up to 5 digits.
    std::string str(const std::string& number) const override;
    std::string increaseSeed(const mpz_class& number) const override;
    std::unique_ptr<RandomBase> copy() const override;
    RandomState getstate() const override;
    void setstate(const RandomState& state) override;
    const mpz_class& maxSeed() const override { return MAX_SEED(); }

protected:
    std::uint64_t drawBelow(std::uint64_t count) override;
    mpz_class drawBelow(const mpz_class& count) override;

private:
    std::uint64_t seedx_ = 0;
};

// The 64-bit linear generator of the library's oldest deal family.
class LCRandom64 final : public LCBase {
public:
    // 2 to the 64th, minus 1.
    static const mpz_class& MAX_SEED();

    LCRandom64();
    explicit LCRandom64(const mpz_class& seed);

    // Accepts 0 to MAX_SEED.
    mpz_class setSeed(const mpz_class& seed) override;
    // The next fraction in [0, 1), with 31 bits.
    double random();

    std::unique_ptr<RandomBase> copy() const override;
    RandomState getstate() const override;
    void setstate(const RandomState& state) override;
    const mpz_class& maxSeed() const override { return MAX_SEED(); }

protected:
    std::uint64_t drawBelow(std::uint64_t count) override;
    mpz_class drawBelow(const mpz_class& count) override;
};

// MT19937 as published in its reference form that seeds from a key array.
class MT19937 {
public:
    void init_by_array(const std::uint32_t* key, std::size_t length);
    std::uint32_t genrand_int32() {
        if (mti_ >= MTState::N) generate();
        std::uint32_t y = mt_[mti_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680U;
        y ^= (y << 15) & 0xefc60000U;
        y ^= y >> 18;
        return y;
    }
    // A fraction in [0, 1) with 53 bits from two outputs.
    double genrand_res53() {
        const std::uint32_t a = genrand_int32() >> 5;
        const std::uint32_t b = genrand_int32() >> 6;
        return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
    }
    MTState state() const;
    void setState(const MTState& state);

private:
    void init_genrand(std::uint32_t s);
    void generate();

    std::array<std::uint32_t, MTState::N> mt_{};
    std::size_t mti_ = MTState::N;
};

// The default generator (TavroRandom): any non-negative game number.
class MTRandom : public RandomBase {
public:
    MTRandom();
    explicit MTRandom(const mpz_class& seed);

    // Seeds the twister again with the number (its absolute value);
    // initial_seed stays.
    mpz_class setSeed(const mpz_class& seed);
    // The next fraction in [0, 1), with 53 bits.
    double random() { return mt_.genrand_res53(); }

    // The copy starts from initial_seed: the running state is not carried over.
    std::unique_ptr<RandomBase> copy() const override;
    void reset() override { setSeed(initial_seed); }
    RandomState getstate() const override { return mt_.state(); }
    void setstate(const RandomState& state) override;

protected:
    std::uint64_t drawBelow(std::uint64_t count) override;
    mpz_class drawBelow(const mpz_class& count) override;

private:
    MT19937 mt_;
};

}  // namespace tavro
