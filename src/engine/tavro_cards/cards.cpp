// The generator choice of the library's shuffle.
#include "engine/tavro_cards/cards.h"

#include "engine/tavro_cards/random.h"

namespace tavro {

bool isLibraryMsDeal(const mpz_class& number, int family) {
    // Any number up to 32000 is an MS deal whatever the family; larger numbers are MS deals only
    // in the MS family.
    return number <= 32000 || family == RandomBase::DEALS_MS;
}

std::unique_ptr<RandomBase> libraryGenerator(const mpz_class& number, int family) {
    // Checked before the family, so DEALS_TAVRINE with number 5 still gets LCRandom31.
    if (isLibraryMsDeal(number, family)) return std::make_unique<LCRandom31>(number);
    if (family == RandomBase::DEALS_TAVRINE) return std::make_unique<MTRandom>(number);
    return std::make_unique<LCRandom64>(number);
}

}  // namespace tavro
