// Card orders of the deal library: the MS deck order and the library's own
// shuffle by game number and deal family.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <gmpxx.h>

#include "engine/tavro_cards/random_base.h"

namespace tavro {

// For exactly 52 cards in French creation order (clubs, spades, hearts,
// diamonds, each Ace to King) gives the MS deck order: rank by rank, within
// a rank club, diamond, heart, spade. Any other list is returned unchanged.
template <class T>
std::vector<T> ms_rearrange(const std::vector<T>& cards) {
    if (cards.size() != 52) return cards;
    std::vector<T> out;
    out.reserve(52);
    for (std::size_t i = 0; i < 13; ++i)
        for (const std::size_t offset : {0, 39, 26, 13}) out.push_back(cards[i + offset]);
    return out;
}

// Whether the library deals a number of a family as an MS deal (numbers up
// to 32000 always are), and the generator it deals with. The program's own
// numbers go through construct_random instead, which gives 32000 to the twister.
bool isLibraryMsDeal(const mpz_class& number, int family);
std::unique_ptr<RandomBase> libraryGenerator(const mpz_class& number, int family);

// The library's shuffle: MS deals are rearranged first. Throws SeedError for
// a number the chosen generator cannot take.
template <class T>
std::vector<T> shuffle(std::vector<T> cards, const mpz_class& number, int family) {
    auto generator = libraryGenerator(number, family);
    if (isLibraryMsDeal(number, family)) cards = ms_rearrange(cards);
    generator->shuffle(cards);
    return cards;
}

}  // namespace tavro
