// Game numbers: the texts that name deals, the generators they make, and
// the single integer that saved games keep for a deal.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <gmpxx.h>

#include "engine/tavro_cards/errors.h"
#include "engine/tavro_cards/random.h"

namespace tavro {

// The program's own deals use the Mersenne Twister.
using TavroRandom = MTRandom;

// Marker bits of the saved seed integer: 2 to the 1000th marks an MS deal,
// with 2 to the 999th as well a custom board.
const mpz_class& MS_LONG_BIT();
const mpz_class& CUSTOM_BIT();

// The generator of a board placed from an imported file rather than dealt:
// it never shuffles and its number text is "Custom".
class CustomRandom final : public RandomBase {
public:
    CustomRandom();

    const mpz_class& seed() const { return seed_; }
    std::unique_ptr<RandomBase> copy() const override;
    void reset() override {}
    RandomState getstate() const override { return SeedState{seed_}; }
    void setstate(const RandomState& state) override;

protected:
    // A board is not random: every draw is the lowest value.
    std::uint64_t drawBelow(std::uint64_t) override { return 0; }
    mpz_class drawBelow(const mpz_class&) override { return 0; }
    bool shufflesLists() const override { return false; }

private:
    mpz_class seed_;
};

// The generator that deals a game-number text, or null when nothing but
// blanks and separators is left. Throws SeedError ("seed is out of range")
// for 0, LongSeedError for numbers that would collide with the marker bits,
// MsSeedError for an "ms" number above the largest, NotANumberError for
// any other text that is not a number.
std::unique_ptr<RandomBase> construct_random(const std::string& text);

// Why construct_random refused a number and which numbers it takes, as a
// sentence for the player; empty for any other error.
std::string gameNumberProblem(const std::exception& error);

// The saved seed integer of a stored number text (getSeedStr); throws
// NotANumberError.
mpz_class random__str2int(const std::string& text);
// The number text of a saved seed integer, for construct_random.
std::string random__int2str(const mpz_class& number);

}  // namespace tavro
