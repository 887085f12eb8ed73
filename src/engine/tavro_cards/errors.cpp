// Messages of the deal generators' errors.
#include "engine/tavro_cards/errors.h"

namespace tavro {

namespace {

// A pasted text may be any length; the message quotes its start.
std::string abridgedNumber(const std::string& text) {
    constexpr std::size_t shown = 40;
    if (text.size() <= shown) return text;
    std::size_t cut = shown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

SeedError::SeedError() : GameNumberError("seed is out of range") {}

LongSeedError::LongSeedError() : SeedError("seed is out of range: a game number must be below 2 to the 999th") {}

MsSeedError::MsSeedError() : GameNumberError("ms seed out of range") {}

NotANumberError::NotANumberError(const std::string& text)
    : GameNumberError("not a game number: '" + abridgedNumber(text) + "'") {}

}  // namespace tavro
