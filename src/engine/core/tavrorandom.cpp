// Parsing and coding of game numbers.
#include "engine/core/tavrorandom.h"

#include <cstddef>

#include "engine/core/mygettext.h"

namespace tavro {

namespace {

// Length of a UTF-8 encoded white-space character (beyond ASCII) at i, or 0.
std::size_t unicodeSpaceLength(const std::string& s, std::size_t i) {
    // Reads a byte relative to i and gives 0 past the end, so a sequence cut short by the end of
    // the string never matches and the function returns 0.
    const auto at = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0U; };
    const unsigned b0 = at(0);
    if (b0 == 0xC2 && (at(1) == 0x85 || at(1) == 0xA0)) return 2;
    if (b0 == 0xE1 && at(1) == 0x9A && at(2) == 0x80) return 3;                  // U+1680
    if (b0 == 0xE3 && at(1) == 0x80 && at(2) == 0x80) return 3;                  // U+3000
    if (b0 == 0xE2 && at(1) == 0x80) {
        const unsigned b2 = at(2);
        if ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF) return 3;
    }
    if (b0 == 0xE2 && at(1) == 0x81 && at(2) == 0x9F) return 3;                  // U+205F
    return 0;
}

bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || (c >= '\x1c' && c <= '\x1f'); }

// Typed numbers may carry a "L" suffix, separators and blanks; the case of
// letters does not matter.
std::string cleanNumberText(std::string text) {
    // Only an upper-case "L" at the very end, or just before one closing newline, is dropped, and
    // only one of them. Any other "L" stays in the text and is lower-cased with the rest. Example:
    // "12_345L" becomes "12345".
    if (text.ends_with("L"))
        text.pop_back();
    else if (text.ends_with("L\n"))
        text.erase(text.size() - 2, 1);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // Multi-byte white space is checked first, so its bytes are skipped whole rather than
        // copied one by one.
        if (const std::size_t n = unicodeSpaceLength(text, i)) {
            i += n;
            continue;
        }
        const char c = text[i++];
        if (isAsciiSpace(c) || c == '#' || c == '-' || c == '_' || c == '.' || c == ',') continue;
        // Lower-cases ASCII letters only, so "MS" and "ms" clean to the same text. Bytes above
        // ASCII that are not white space are kept.
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

}  // namespace

const mpz_class& MS_LONG_BIT() {
    // Built once, on the first call. As a function-local static it is ready whenever another
    // static needs it.
    static const mpz_class value = mpz_class(1) << 1000;
    return value;
}

const mpz_class& CUSTOM_BIT() {
    static const mpz_class value = mpz_class(1) << 999;
    return value;
}

// Passes the same pair of marker bits to RandomBase that random__str2int gives for "Custom".
CustomRandom::CustomRandom() : RandomBase(MS_LONG_BIT() | CUSTOM_BIT()), seed_(initial_seed) {
    seed_as_string = "Custom";
}

std::unique_ptr<RandomBase> CustomRandom::copy() const { return std::make_unique<CustomRandom>(*this); }

void CustomRandom::setstate(const RandomState& state) {
    const auto* s = std::get_if<SeedState>(&state);
    // Any other alternative of RandomState is refused, and seed_ is left untouched.
    if (!s) throw RandomStateError("not a state of a custom board");
    seed_ = s->seed;
}

std::unique_ptr<RandomBase> construct_random(const std::string& text) {
    if (text == "Custom") return std::make_unique<CustomRandom>();
    // The "ms" form is matched on the raw text, before cleaning, and is checked against
    // LCRandom31's largest seed.
    if (const auto ms = match_ms_deal_prefix(text)) {
        if (*ms > LCRandom31::MAX_SEED()) throw MsSeedError();
        return std::make_unique<LCRandom31>(*ms);
    }
    const std::string rest = cleanNumberText(text);
    // Text of nothing but blanks, separators and a trailing "L" cleans to empty and asks for no
    // generator.
    if (rest.empty()) return nullptr;
    const auto n = parseDecimal(rest);
    // The error carries the text as typed, not the cleaned form.
    if (!n) throw NotANumberError(text);
    // Example: "12 345" cleans to "12345", which is below 32000, so it gets LCRandom31(12345), the
    // same generator as "ms12345". "1,000,000" goes on to MTRandom.
    if (*n < 32000) return std::make_unique<LCRandom31>(*n);
    // Saved games could not tell such a number from an MS deal or a board.
    if (*n >= CUSTOM_BIT()) throw LongSeedError();
    return std::make_unique<MTRandom>(*n);
}

std::string gameNumberProblem(const std::exception& error) {
    // Order matters here, because dynamic_cast also matches derived classes, so the earlier tests
    // decide for an error that belongs to more than one of these types.
    if (dynamic_cast<const LongSeedError*>(&error))
        return _("The number is too large: game numbers go from 1 to 2^999 - 1, numbers of up to 301 digits.");
    if (dynamic_cast<const MsSeedError*>(&error))
        return _("The number is too large: ms game numbers go from ms1 to ms8589934591.");
    if (dynamic_cast<const SeedError*>(&error))
        return _("0 is not a game number: game numbers start at 1, and ms game numbers at ms1.");
    if (dynamic_cast<const NotANumberError*>(&error))
        return _("A game number is written in digits, or as \"ms\" followed by digits.");
    return {};
}

mpz_class random__str2int(const std::string& text) {
    // No cleaning is done here; the text is expected in the stored form that random__int2str
    // writes.
    if (text == "Custom") return CUSTOM_BIT() | MS_LONG_BIT();
    // Example: "ms5" gives 2^1000 + 5.
    if (const auto ms = match_ms_deal_prefix(text)) return *ms | MS_LONG_BIT();
    const auto n = parseDecimal(text);
    if (!n) throw NotANumberError(text);
    return *n;
}

std::string random__int2str(const mpz_class& number) {
    // Bit 1000 marks an MS deal, or a custom board when bit 999 is set as well. construct_random
    // refuses plain numbers at or above 2^999, so the plain seeds it accepts fall through to
    // decimal.
    if (mpz_tstbit(number.get_mpz_t(), 1000)) {
        if (mpz_tstbit(number.get_mpz_t(), 999)) return "Custom";
        mpz_class n = number;
        // Clearing the marker bit recovers the deal number, so 2^1000 + 5 gives "ms5", the inverse
        // of random__str2int.
        mpz_clrbit(n.get_mpz_t(), 1000);
        return "ms" + n.get_str();
    }
    return number.get_str();
}

}  // namespace tavro
