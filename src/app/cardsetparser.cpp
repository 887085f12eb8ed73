// The config.txt reader: format versions 1 to 7, one warning per broken file.
#include "app/cardsetparser.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "app/picture.h"
#include "engine/core/console.h"
#include "engine/core/text.h"
#include "engine/io/objfile.h"

namespace tavro {

namespace {

constexpr const char* WS = " \t\n\r\f\v";

// Empty when the text is all white space, because find_first_not_of then gives npos; otherwise
// both ends are cut, so " ab " becomes "ab".
std::string strip(std::string_view s) {
    const auto b = s.find_first_not_of(WS);
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(WS) - b + 1));
}

// Every piece is kept and stripped, empty ones included: "a;;b" gives "a", "", "b", and an empty
// text gives one empty piece. Field counts therefore count separators, not non-empty items.
std::vector<std::string> splitAt(std::string_view s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = s.find(sep, start);
        // For the last piece the length is npos, which takes the rest of the text.
        out.push_back(strip(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

// Unlike splitAt, runs of white space give no empty pieces: "  3  4 " gives "3" and "4", and an
// all-white text gives none.
std::vector<std::string> splitWhite(std::string_view s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (true) {
        i = s.find_first_not_of(WS, i);
        if (i == std::string_view::npos) return out;
        const std::size_t e = s.find_first_of(WS, i);
        out.emplace_back(s.substr(i, e == std::string_view::npos ? std::string_view::npos : e - i));
        if (e == std::string_view::npos) return out;
        i = e;
    }
}

// A decimal whole number with an optional sign, within int.
std::optional<int> wholeNumber(std::string_view s) {
    // The sign is taken off by hand because from_chars accepts a leading '-' but not '+'. The
    // digit check then refuses a second sign, inner spaces or a lone sign.
    if (s.empty()) return std::nullopt;
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Read into long long so that a value just outside int can still be range-checked. Digits too
    // many even for long long make from_chars report an error, which also gives none.
    long long v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    // For example "-2147483648" reads as 2147483648, is negated to INT_MIN and is accepted, while
    // "2147483648" is refused below.
    if (negative) v = -v;
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

// Case is ignored and an empty field counts as false. Any other word gives none, which the caller
// reports as "not boolean".
std::optional<bool> flag(std::string_view s) {
    std::string t(s);
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t.empty() || t == "0" || t == "false" || t == "no" || t == "off") return false;
    if (t == "1" || t == "true" || t == "yes" || t == "on") return true;
    return std::nullopt;
}

// Where the problem is, and what it is.
std::string problemText(int line, const std::string& text) { return "line #" + std::to_string(line) + ": " + text; }

// For example problemText(1, 5, "not integer") gives "line #1, field #5: not integer". Field
// numbers count from 0, and field 0 is the leading tag.
std::string problemText(int line, int field, const std::string& text) {
    return "line #" + std::to_string(line) + ", field #" + std::to_string(field) + ": " + text;
}

}  // namespace

std::string cardsetConfigText(std::string_view bytes) { return utf8OrLatin1Text(bytes); }

// Lines end at "\r", "\n" or "\r\n", the pair counted once. Blank lines stay as empty strings so
// positions keep their meaning: "a\r\n\nb" gives "a", "", "b". A final line ending adds no empty
// line.
std::vector<std::string> cardsetConfigLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(strip(text.substr(start)));
            break;
        }
        lines.push_back(strip(text.substr(start, end - start)));
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

std::optional<CardsetConfig> parse_cardset_config(const std::vector<std::string>& lines, std::string* problem) {
    // Takes either (line, text) or (line, field, text), forwarded to the matching problemText. The
    // message is printed and also copied into `problem` when one is given.
    const auto fail = [problem](int line, const auto&... rest) {
        const std::string text = problemText(line, rest...);
        print_err("cannot parse cardset config: " + text);
        if (problem != nullptr) *problem = text;
    };
    // Checked first so that every later use of lines[0] to lines[5] is in range; the sixth line
    // holds the back names.
    if (lines.size() < 6) {
        fail(1, "not enough lines in file");
        return std::nullopt;
    }
    CardsetConfig cs;
    const std::vector<std::string> fields = splitAt(lines[0], ';');
    // A version field that is not a whole number counts as 1. With no second field at all, the
    // version keeps the default CardsetConfig gives it.
    if (fields.size() >= 2) cs.version = wholeNumber(fields[1]).value_or(1);

    // Reads fields[pos] without a bounds check; callers first make sure, through enough, that the
    // field exists.
    const auto number = [&](std::size_t pos, int& into) {
        const auto v = wholeNumber(fields[pos]);
        if (!v) {
            fail(1, static_cast<int>(pos), "not integer");
            return false;
        }
        into = *v;
        return true;
    };
    const auto enough = [&](std::size_t n) {
        if (fields.size() >= n) return true;
        fail(1, "not enough fields");
        return false;
    };

    // Each version adds fields to the first line, checked in rising order. Version 3 needs five
    // (tag, version, extension, type, card count), 4 a sixth with the styles, 5 a seventh with the
    // year, and 7 two more with the subtype and the flag; version 6 adds none. Below 3 none of
    // these are read, and the extension must still pass the check after them.
    if (cs.version >= 3) {
        if (!enough(5)) return std::nullopt;
        cs.ext = fields[2];
        if (!number(3, cs.type) || !number(4, cs.ncards)) return std::nullopt;
    }
    if (cs.version >= 4) {
        if (!enough(6)) return std::nullopt;
        // Styles are separated by commas, and a repeated style is kept only where it first
        // appears, so "1,2,1" gives 1, 2. An empty styles field splits into one empty item, which
        // is not a number and fails.
        for (const std::string& item : splitAt(fields[5], ',')) {
            const auto v = wholeNumber(item);
            if (!v) {
                fail(1, 5, "not integer");
                return std::nullopt;
            }
            if (std::find(cs.styles.begin(), cs.styles.end(), *v) == cs.styles.end()) cs.styles.push_back(*v);
        }
    }
    if (cs.version >= 5) {
        if (!enough(7) || !number(6, cs.year)) return std::nullopt;
    }
    if (cs.version >= 7) {
        if (!enough(9) || !number(7, cs.subtype)) return std::nullopt;
        const auto f = flag(fields[8]);
        if (!f) {
            fail(1, 8, "not boolean");
            return std::nullopt;
        }
        cs.mahjongg3d = *f;
    }
    // The extension needs a dot and at least one more character, as ".png"; a lone "." fails.
    if (cs.ext.size() < 2 || cs.ext[0] != '.') {
        fail(1, "specifies an invalid file extension");
        return std::nullopt;
    }

    if (lines[1].empty()) {
        fail(2, "unexpected empty line");
        return std::nullopt;
    }
    // ident keeps the whole line. The name is the part after ';' when there is one, so "abc;Nice"
    // is named "Nice", and a line without ';' names itself. More than one ';' fails.
    cs.ident = lines[1];
    const std::vector<std::string> ident = splitAt(lines[1], ';');
    if (ident.size() > 2) {
        fail(2, "invalid format");
        return std::nullopt;
    }
    cs.name = ident.size() == 1 ? lines[1] : ident[1];
    // A set must have a name to be registered under.
    if (cs.name.empty()) {
        fail(2, "invalid format");
        return std::nullopt;
    }

    // `line` counts from 1. Every white-space separated piece must be a whole number, and there
    // must be exactly `count` of them: "1 2 x" fails because only two of its three pieces are
    // numbers. The values go to the targets in order.
    const auto numbers = [&](int line, std::size_t count, std::initializer_list<int*> into) {
        const std::vector<std::string> parts = splitWhite(lines[line - 1]);
        std::vector<int> values;
        for (const auto& p : parts)
            if (const auto v = wholeNumber(p)) values.push_back(*v);
        if (parts.size() != count || values.size() != count) {
            fail(line, "invalid format");
            return false;
        }
        auto it = values.begin();
        for (int* dst : into) *dst = *it++;
        return true;
    };
    if (!numbers(3, 3, {&cs.CARDW, &cs.CARDH, &cs.CARDD})) return std::nullopt;
    // Said here, where the wrong number is: the pictures are blamed otherwise.
    if (cs.CARDW < 1 || cs.CARDH < 1 || cs.CARDW > MAX_PICTURE_SIDE || cs.CARDH > MAX_PICTURE_SIDE) {
        fail(3, "invalid card size " + std::to_string(cs.CARDW) + "x" + std::to_string(cs.CARDH) + " (1 to " +
                    std::to_string(MAX_PICTURE_SIDE) + " pixels each)");
        return std::nullopt;
    }
    if (!numbers(4, 4, {&cs.CARD_XOFFSET, &cs.CARD_YOFFSET, &cs.SHADOW_XOFFSET, &cs.SHADOW_YOFFSET}))
        return std::nullopt;

    const std::string& back = lines[4];
    if (back.empty()) {
        fail(5, "unexpected empty line");
        return std::nullopt;
    }
    cs.backnames = splitAt(lines[5], ';');
    // A chosen back found in the list keeps its position; otherwise it is put first. For example
    // back "b2" with list "b1;b2" gives index 1, while back "x" gives list "x", "b1", "b2" and
    // index 0.
    const auto it = std::find(cs.backnames.begin(), cs.backnames.end(), back);
    if (it != cs.backnames.end()) {
        cs.backindex = static_cast<int>(it - cs.backnames.begin());
    } else {
        cs.backnames.insert(cs.backnames.begin(), back);
        cs.backindex = 0;
    }
    return cs;
}

std::unique_ptr<Cardset> read_cardset_config(const std::string& dirname, const std::string& filename,
                                             std::string* problem) {
    std::string bytes;
    try {
        // Any error from reading, including a file over the size limit, is rethrown as
        // CardsetConfigError, so callers catch one type.
        bytes = readFileBytes(filename, MAX_CARDSET_CONFIG_SIZE);
    } catch (const std::exception& e) {
        throw CardsetConfigError(e.what());
    }
    const std::vector<std::string> lines = cardsetConfigLines(cardsetConfigText(bytes));
    // Only an empty text gives no lines, since any other text yields at least one line, even if it
    // is blank.
    if (lines.empty()) throw CardsetConfigError(filename + ": empty file");
    // A first line without the "Tavro" prefix means the file is no card-set description: none is
    // returned, with no message.
    if (!lines[0].starts_with("Tavro")) return nullptr;
    const auto config = parse_cardset_config(lines, problem);
    if (!config) {
        print_err("invalid cardset: " + filename);
        return nullptr;
    }
    return std::make_unique<Cardset>(*config, dirname);
}

}  // namespace tavro
