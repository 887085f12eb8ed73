// The default of one named setting.
#pragma once

#include <optional>
#include <utility>

namespace tavro {

// Named settings are aggregates of optionals; a value the caller gave wins,
// so a default only fills a field that is still unset.
template <class T, class U>
void kwdefault(std::optional<T>& field, U&& value) {
    if (!field) field = std::forward<U>(value);
}

}  // namespace tavro
