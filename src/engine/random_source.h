// A general-purpose random source for choices that must not disturb a deal
// (card scatter, animations, demo labels); the application's miscrandom is one.
#pragma once

namespace tavro {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A whole number from a to b, both included.
    virtual int randint(int a, int b) = 0;
};

}  // namespace tavro
