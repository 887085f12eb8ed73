// The button row of a dialog, laid out without a window: which button goes
// to which column, how wide, with which access letter, which is the default.
#include "app/buttonrow.h"

#include <algorithm>
#include <cctype>

namespace tavro {

namespace {

// Characters of UTF-8 text (not bytes).
int charCount(const std::string& s) {
    // UTF-8 continuation bytes have the top bits 10, so only lead bytes are counted: "é" is 2
    // bytes and 1 character.
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The byte offset of the n-th character.
std::size_t byteOfChar(const std::string& s, int n) {
    // When n is at or past the last character, this returns s.size().
    std::size_t i = 0;
    for (int count = 0; i < s.size(); ++i) {
        if ((s[i] & 0xC0) != 0x80) {
            if (count == n) return i;
            ++count;
        }
    }
    return s.size();
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Every '&' is dropped, so "&&" yields no literal ampersand.
std::string withoutMarkers(const std::string& label) {
    std::string out;
    for (const char c : label)
        if (c != '&') out += c;
    return out;
}

}  // namespace

// Examples: 13 characters gives 13 on X11 and 14 elsewhere; 10 gives 11; 7 gives 9; 6 or fewer
// gives 8.
int commonButtonWidth(int max_len, bool x11) {
    if (max_len > 12 && x11) return max_len;
    if (max_len > 9) return max_len + 1;
    if (max_len > 6) return max_len + 2;
    return 8;
}

ButtonRow layoutButtons(const std::vector<ButtonSpec>& strings, int default_id, bool x11) {
    ButtonRow row;
    const auto sep = std::find_if(strings.begin(), strings.end(),
                                  [](const ButtonSpec& b) { return b.kind == ButtonSpec::Kind::Sep; });
    // The stretch column is the index of the first Sep within the list, or 0 when there is none.
    row.stretch_column = sep == strings.end() ? 0 : static_cast<int>(sep - strings.begin());
    int max_len = 0;
    // Only labels after the separator, or all labels when there is none, set the common width.
    for (auto it = sep == strings.end() ? strings.begin() : sep + 1; it != strings.end(); ++it)
        if (it->kind == ButtonSpec::Kind::Label || it->kind == ButtonSpec::Kind::Pair)
            max_len = std::max(max_len, charCount(withoutMarkers(it->label)));
    const int common = commonButtonWidth(max_len, x11);

    // Both counters start at -1, so the first Label gets id 0 and the first placed button gets
    // column 0.
    int id = -1;
    int column = -1;
    for (const auto& s : strings) {
        int bid = 0;
        switch (s.kind) {
            // A Skip uses up an id but no column, and a Sep uses up a column but places no button.
            // A Pair keeps its own id and does not advance the counter.
            case ButtonSpec::Kind::Skip: ++id; continue;
            case ButtonSpec::Kind::Sep: ++column; continue;
            case ButtonSpec::Kind::Pair: bid = s.id; break;
            case ButtonSpec::Kind::Label: bid = ++id; break;
        }
        ++column;
        ButtonPlace b;
        b.label = s.label;
        b.shown = withoutMarkers(s.label);
        b.id = bid;
        b.column = column;
        b.disabled = bid < 0;
        // Buttons before the stretch column grow to fit their text. From the stretch column on,
        // buttons share the common width, even where a label is longer.
        b.width = column >= row.stretch_column ? common : std::max(common, charCount(b.shown));
        if (const auto amp = s.label.find('&'); amp != std::string::npos) {
            // The first '&' is the marker, so the characters before it index straight into shown.
            // "Can&cel" gives underline 3 and accel "c".
            b.underline = charCount(s.label.substr(0, amp));
            const std::size_t from = byteOfChar(b.shown, b.underline);
            // A '&' at the end of the label leaves underline set but no accelerator.
            if (from < b.shown.size()) b.accel = lower(b.shown.substr(from, byteOfChar(b.shown, b.underline + 1) - from));
        }
        if (!b.disabled && bid == default_id) {
            // A later button with the default id takes over, so at most one button is marked
            // default.
            for (auto& other : row.buttons) other.is_default = false;
            b.is_default = true;
        }
        row.buttons.push_back(std::move(b));
    }
    return row;
}

std::vector<ButtonSpec> buttonSpecs(const std::vector<std::optional<std::string>>& strings) {
    std::vector<ButtonSpec> out;
    for (const auto& s : strings) out.push_back(s ? ButtonSpec::text(*s) : ButtonSpec::skip());
    return out;
}

}  // namespace tavro
