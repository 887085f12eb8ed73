// Stack factories and wrappers.
#include "engine/core/stackwrapper.h"

#include "engine/core/errors.h"

namespace tavro {

Stack& StackFactory::operator()(double x, double y, Game& game, const StackArgs& args) const {
    // A default-constructed factory has no kind and is refused here rather than called.
    TAVRO_ASSERT_MSG(static_cast<bool>(fn_), "no stack kind given");
    return fn_(x, y, game, args);
}

Stack& StackWrapper::operator()(double x, double y, Game& game, const StackArgs& args) const {
    // The wrapper's values win and the caller's fill the gaps: values {.base_rank = KING} with
    // args {.base_rank = ACE, .max_move = 1} give base_rank KING and max_move 1.
    return kind(x, y, game, values.filled(args));
}

StackWrapper::operator StackFactory() const {
    // The lambda holds its own copy of the wrapper, so the factory stays usable after the wrapper
    // is gone.
    return StackFactory([w = *this](double x, double y, Game& game, const StackArgs& args) -> Stack& {
        return w(x, y, game, args);
    });
}

Stack& FullStackWrapper::operator()(double x, double y, Game& game, const StackArgs&) const {
    // The caller's arguments are discarded entirely.
    return kind(x, y, game, values);
}

FullStackWrapper::operator StackFactory() const {
    return StackFactory([w = *this](double x, double y, Game& game, const StackArgs& args) -> Stack& {
        return w(x, y, game, args);
    });
}

}  // namespace tavro
