// Messages of the deal generators' errors.
#include "engine/tavro_cards/errors.h"

namespace tavro {

SeedError::SeedError() : GameNumberError("seed is out of range") {}

MsSeedError::MsSeedError() : GameNumberError("ms seed out of range") {}

NotANumberError::NotANumberError(const std::string& text)
    : GameNumberError("not a game number: '" + text + "'") {}

}  // namespace tavro
