// Errors of the deal generators: refused game numbers and unusable saved states.
#pragma once

#include <stdexcept>
#include <string>

namespace tavro {

// Every refusal of a game number; the menu layer reports any of them as an
// invalid game number together with the typed text.
class GameNumberError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// "seed is out of range": a number outside what a generator can be seeded with.
class SeedError : public GameNumberError {
public:
    SeedError();

protected:
    explicit SeedError(const std::string& message) : GameNumberError(message) {}
};

// A number of 2 to the 999th or more, which saved games could not tell from
// an MS deal or a board.
class LongSeedError : public SeedError {
public:
    LongSeedError();
};

// "ms seed out of range": an "ms" number above the largest MS deal.
class MsSeedError : public GameNumberError {
public:
    MsSeedError();
};

// A game-number text that is not a decimal integer.
class NotANumberError : public GameNumberError {
public:
    explicit NotANumberError(const std::string& text);
};

// A generator state that does not fit the generator (wrong kind, wrong size,
// values out of range), e.g. from a damaged saved game.
class RandomStateError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace tavro
