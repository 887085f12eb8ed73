// Exceptions shared by the whole engine, and the assertion macro for
// programming errors that the game loop recovers from.
#pragma once

#include <stdexcept>
#include <string>

namespace tavro {

// A malformed game or a broken internal rule: the game loop falls back to
// another game instead of aborting the program.
class ProgrammingError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Raised by operations that a subclass must provide.
class SubclassResponsibility : public ProgrammingError {
public:
    SubclassResponsibility() : ProgrammingError("SubclassResponsibility") {}
};

// Damaged or hostile input found by a reader; the message is shown to the player.
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void assertionFailed(const char* expr, const std::string& message,
                                  const char* file, int line);

}  // namespace tavro

#define TAVRO_ASSERT(cond) \
    ((cond) ? void(0) : ::tavro::assertionFailed(#cond, std::string(), __FILE__, __LINE__))
#define TAVRO_ASSERT_MSG(cond, msg) \
    ((cond) ? void(0) : ::tavro::assertionFailed(#cond, (msg), __FILE__, __LINE__))
