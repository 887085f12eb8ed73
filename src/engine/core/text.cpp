// UTF-8 text: validation, length, prefixes, the file-name key, and the
// small formatters for times and counts.
#include "engine/core/text.h"

#include <locale.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwctype>
#include <utility>

namespace tavro {

// The text with each "%s" replaced by the next argument.
std::string subst(const std::string& format, std::initializer_list<std::string> args) {
    // Example: "%s of %s" with {"Ace", "Spades"} gives "Ace of Spades". A lone "%" or a "%d" is
    // copied unchanged, and arguments beyond the last "%s" are ignored.
    std::string out;
    auto arg = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && arg != args.end()) {
            out += *arg++;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

namespace {

// Decodes one code point; an invalid sequence yields U+FFFD and skips one byte.
char32_t nextCodePoint(std::string_view s, size_t& i) {
    // The caller keeps i below s.size(), because the lead byte is read without a bounds check.
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](size_t k) { return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80; };
    auto byte = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
    // Starts as the replacement character with length one, so every rejected form below advances
    // by a single byte and decoding resumes at the next byte.
    char32_t cp = 0xFFFD;
    size_t len = 1;
    if (b0 < 0x80) {
        cp = b0;
    } else if (b0 >= 0xC2 && b0 < 0xE0 && cont(1)) {
        cp = ((b0 & 0x1F) << 6) | byte(1);
        len = 2;
    } else if (b0 >= 0xE0 && b0 < 0xF0 && cont(1) && cont(2)) {
        cp = ((b0 & 0x0F) << 12) | (byte(1) << 6) | byte(2);
        len = 3;
        // Three-byte overlong forms and UTF-16 surrogate values are refused.
        if (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000)) {
            cp = 0xFFFD;
            len = 1;
        }
    } else if (b0 >= 0xF0 && b0 < 0xF5 && cont(1) && cont(2) && cont(3)) {
        cp = ((b0 & 0x07) << 18) | (byte(1) << 12) | (byte(2) << 6) | byte(3);
        len = 4;
        // Four-byte forms below U+10000 or above U+10FFFF are refused; the 0xF5 bound already
        // limits the lead byte.
        if (cp < 0x10000 || cp > 0x10FFFF) {
            cp = 0xFFFD;
            len = 1;
        }
    }
    i += len;
    return cp;
}

// Expects a code point no greater than U+10FFFF. The callers pass decoded values or a locale's
// lower-case result.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A UTF-8 character-class locale of our own, so that the process locale
// (which may be "C") does not decide what counts as a letter.
locale_t utf8Ctype() {
    // Looked up once. The names are tried in order and the first one the system knows wins. Null
    // means no UTF-8 locale is available, and callers then use the fallback tables. The locale
    // stays open for the life of the process.
    static const locale_t loc = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            if (locale_t l = newlocale(LC_CTYPE_MASK, name, locale_t(nullptr))) return l;
        }
        return locale_t(nullptr);
    }();
    return loc;
}

// Used only when no UTF-8 locale is installed: Latin, Greek and Cyrillic.
bool fallbackAlnum(char32_t c) {
    // ASCII goes through the C library under the process locale. Above ASCII, whole ranges count
    // as letters except for a few listed code points.
    if (c < 0x80) return std::isalnum(static_cast<int>(c)) != 0;
    if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;
    if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
    if (c >= 0x386 && c <= 0x3FF) return c != 0x387 && c != 0x3F6;
    if (c >= 0x400 && c <= 0x52F) return c < 0x482 || c > 0x489;
    return false;
}

char32_t fallbackLower(char32_t c) {
    if (c < 0x80) return static_cast<char32_t>(std::tolower(static_cast<int>(c)));
    // Upper and lower case in these ranges lie 0x20 apart; for example, 0xC9 maps to 0xE9.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A alternates upper and lower case, with a shift in 0x139..0x148 and 0x179..0x17E.
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // Example: 0x100 is even and outside the shifted runs, so it is upper case and maps to
        // 0x101. 0x139 is odd inside a shifted run, so it maps to 0x13A, while 0x13A itself stays.
        const bool upper = oddPairs ? (c % 2 == 1) : (c % 2 == 0);
        return upper ? c + 1 : c;
    }
    return c;
}

// The byte length of the first `n` characters and the characters counted.
std::pair<std::size_t, std::size_t> prefixOf(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    std::size_t count = 0;
    // Each step consumes one lead byte and the continuation bytes after it. Example: "é1" with n =
    // 1 gives {2, 1}. An n larger than the text gives the full byte length and the smaller count.
    for (; i < text.size() && count < n; ++count) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return {i, count};
}

}  // namespace

std::string fillNumber(std::string tmpl, long n) {
    // Only the first "%d" is replaced; without one, the template comes back unchanged.
    if (auto p = tmpl.find("%d"); p != std::string::npos) tmpl.replace(p, 2, std::to_string(n));
    return tmpl;
}

std::string format_time(double seconds) {
    // The negated comparison also catches NaN, which fails every comparison.
    if (!(seconds > 0)) return "0:00";
    // Beyond any real playing time; keeps the conversion defined.
    const double capped = std::min(std::floor(seconds), 9.0e15);
    const auto t = static_cast<std::int64_t>(capped);
    // Example: 3725 seconds gives h = 1, m = 2, s = 5 and prints "1:02:05", while 65 seconds
    // prints "1:05".
    const std::int64_t h = t / 3600, m = (t % 3600) / 60, s = t % 60;
    char buf[64];
    if (h == 0) std::snprintf(buf, sizeof buf, "%d:%02d", static_cast<int>(m), static_cast<int>(s));
    else
        std::snprintf(buf, sizeof buf, "%lld:%02d:%02d", static_cast<long long>(h), static_cast<int>(m),
                      static_cast<int>(s));
    return buf;
}

bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int n = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Lead bytes 0x80..0xC1 and above 0xF4 are never valid and end the check at once. n counts
        // the continuation bytes that must follow.
        if (c >= 0xC2 && c <= 0xDF) n = 1, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) n = 2, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) n = 3, cp = c & 0x07;
        else return false;
        for (int k = 1; k <= n; ++k) {
            // A sequence cut off by the end of the text is invalid.
            if (i + k >= s.size()) return false;
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Rejects overlong three- and four-byte forms, values past U+10FFFF and surrogates.
        // Two-byte overlong forms were already excluded by the 0xC2 lower bound.
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

std::string utf8OrLatin1Text(std::string_view bytes) {
    if (validUtf8(bytes)) {
        // The byte-order mark is dropped only from text that passed as UTF-8.
        if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
        return std::string(bytes);
    }
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // Each Latin-1 byte is the code point of the same value, encoded in two bytes, so 0xE9
            // becomes C3 A9. That is why the output reserves twice the input size.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string latin1_to_ascii(std::string_view name) { return std::string(name); }

std::size_t utf8Length(std::string_view text) {
    std::size_t total = 0;
    // Counts every byte that is not a continuation byte, so each stray byte of invalid text counts
    // as one character.
    for (const char c : text) total += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return total;
}

std::string firstChars(std::string_view text, std::size_t n) {
    return std::string(text.substr(0, prefixOf(text, n).first));
}

std::string abridged(std::string_view text, std::size_t n) {
    const std::size_t cut = prefixOf(text, n).first;
    // Text that fits is returned whole, with no note. Example: a 50-character text with n = 40
    // gives its first 40 characters, then "... (50 characters)".
    if (cut == text.size()) return std::string(text);
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(utf8Length(text)) + " characters)";
}

std::string latin1_normalize(std::string_view name) {
    const locale_t loc = utf8Ctype();
    std::string key;
    key.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        const char32_t cp = nextCodePoint(name, i);
        // Underscores are kept before the letter test, which would otherwise drop them.
        if (cp == U'_') {
            key += '_';
            continue;
        }
        // Invalid bytes decode to U+FFFD and are dropped, as is a real U+FFFD in the text.
        if (cp == 0xFFFD) continue;
        const auto wc = static_cast<wint_t>(cp);
        const bool alnum = loc ? iswalnum_l(wc, loc) != 0 : fallbackAlnum(cp);
        if (!alnum) continue;
        appendUtf8(key, loc ? static_cast<char32_t>(towlower_l(wc, loc)) : fallbackLower(cp));
    }
    // Tested on the raw name, because the loop has already dropped the final '+'. Example: "Forty
    // Thieves+" gives "fortythievesplus".
    if (!name.empty() && name.back() == '+') key += "plus";
    return key;
}

}  // namespace tavro
