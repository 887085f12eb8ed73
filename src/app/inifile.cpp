// Reader and writer of the INI dialect of the options file.
#include "app/inifile.h"

#include <algorithm>
#include <set>

#include "engine/core/text.h"

namespace tavro {

// The message carries the line number as a "line N: " prefix, and `line` keeps it for callers that
// want the number alone.
IniSyntaxError::IniSyntaxError(int line_no, const std::string& message)
    : std::runtime_error("line " + std::to_string(line_no) + ": " + message), line(line_no) {}

// A linear search that returns the first entry with the key. The parser refuses repeated keys and
// `set` never appends one that exists, so there is at most one.
const IniEntry* IniSection::find(std::string_view key) const {
    for (const auto& e : entries)
        if (e.key == key) return &e;
    return nullptr;
}

IniEntry* IniSection::find(std::string_view key) {
    for (auto& e : entries)
        if (e.key == key) return &e;
    return nullptr;
}

// Going through `find` keeps each key unique in the section. A new key is appended at the end with
// no comment lines and no inline comment.
void IniSection::set(const std::string& key, IniValue value) {
    if (IniEntry* e = find(key)) {
        e->value = std::move(value);
        return;
    }
    entries.push_back(IniEntry{key, std::move(value), {}, {}});
}

// Erases only the first match and returns false when the key is absent.
bool IniSection::remove(std::string_view key) {
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const IniEntry& e) { return e.key == key; });
    if (it == entries.end()) return false;
    entries.erase(it);
    return true;
}

// The name is compared exactly. The empty name finds the section holding the keys that stand above
// the first header.
const IniSection* IniDocument::section(std::string_view name) const {
    for (const auto& s : sections)
        if (s.name == name) return &s;
    return nullptr;
}

IniSection* IniDocument::section(std::string_view name) {
    for (auto& s : sections)
        if (s.name == name) return &s;
    return nullptr;
}

// The reference points into `sections`, and a later append can move the sections. Do not keep it
// across another `ensureSection` that appends.
IniSection& IniDocument::ensureSection(const std::string& name) {
    if (IniSection* s = section(name)) return *s;
    sections.push_back(IniSection{name, {}, {}, {}});
    return sections.back();
}

namespace {

// Only space and tab count as blanks. The parser strips a trailing '\r' itself before trimming.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Reads one quoted text starting at `pos` (a quote character, or three of
// them) and leaves `pos` after the closing quote.
std::string readQuoted(std::string_view line, std::size_t& pos, int line_no) {
    // With no escapes, the text ends at the first closing quote after the opening. For `"""a"b"""`
    // at pos 0: triple is true, start is 3, the close is found at 6, the result is `a"b`, and pos
    // becomes 9. `""` is not triple, so it gives the empty text.
    const char q = line[pos];
    const bool triple = line.substr(pos, 3) == std::string(3, q);
    const std::string close = triple ? std::string(3, q) : std::string(1, q);
    const std::size_t start = pos + close.size();
    const std::size_t end = line.find(close, start);
    if (end == std::string_view::npos) throw IniSyntaxError(line_no, "unterminated quoted value");
    pos = end + close.size();
    return std::string(line.substr(start, end - start));
}

std::size_t skipBlanks(std::string_view line, std::size_t pos) {
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    return pos;
}

// Parses the value part of a setting; `comment` receives an inline comment.
IniValue parseValue(std::string_view text, std::string& comment, int line_no) {
    // Traces: "a, b # c" gives the list a,b with comment "# c". "5," gives a one-item list. A lone
    // "," gives the empty list. An empty text gives the single value "".
    IniValue value;
    std::size_t pos = skipBlanks(text, 0);
    bool saw_comma = false;
    for (;;) {
        pos = skipBlanks(text, pos);
        // `saw_comma` separates "5," (the list stays as it is) from an empty value (one empty
        // single item).
        if (pos >= text.size() || text[pos] == '#') {
            // End of the value: after a comma the list is complete; a value
            // with no item at all is the empty text.
            if (!saw_comma) value.items.emplace_back();
            break;
        }
        std::string item;
        bool quoted = false;
        if (text[pos] == '"' || text[pos] == '\'') {
            item = readQuoted(text, pos, line_no);
            quoted = true;
        } else {
            // A bare item runs up to a comma or '#', so it can hold neither. It is trimmed, so its
            // edge blanks are lost.
            std::size_t end = pos;
            while (end < text.size() && text[end] != ',' && text[end] != '#') ++end;
            item = std::string(trim(text.substr(pos, end - pos)));
            pos = end;
        }
        pos = skipBlanks(text, pos);
        const bool comma = pos < text.size() && text[pos] == ',';
        // "a,,b" and ", x" are refused here. The only empty bare item allowed is the first and
        // only comma of an empty list.
        if (!quoted && item.empty()) {
            // Only the lone comma of an empty list has an empty bare item.
            if (!(comma && !saw_comma && value.items.empty())) throw IniSyntaxError(line_no, "empty list item");
            ++pos;
            pos = skipBlanks(text, pos);
            if (pos < text.size() && text[pos] != '#') throw IniSyntaxError(line_no, "empty list item");
            value.is_list = true;
            saw_comma = true;
            continue;
        }
        value.items.push_back(std::move(item));
        if (comma) {
            value.is_list = true;
            saw_comma = true;
            ++pos;
            continue;
        }
        // Bare items always stop at a comma, '#' or the end. So only a quoted item can reach this
        // point with trailing text, as in `"a" b`.
        if (pos < text.size() && text[pos] != '#') throw IniSyntaxError(line_no, "unexpected text after a quoted value");
        break;
    }
    // The inline comment keeps its '#'.
    if (pos < text.size() && text[pos] == '#') comment = std::string(trim(text.substr(pos)));
    if (!value.is_list && value.items.size() != 1) throw IniSyntaxError(line_no, "malformed value");
    return value;
}

// Quotes are needed where a bare text would read back differently. An empty text would become
// nothing, edge blanks would be trimmed, and a comma, quote or '#' would split the item or start a
// comment.
bool needsQuotes(std::string_view s) {
    if (s.empty()) return true;
    if (isBlank(s.front()) || isBlank(s.back())) return true;
    return s.find_first_of(",\"'#") != std::string_view::npos;
}

// A text is stored on one line, and a NUL byte would make the reader refuse
// the whole file: both become spaces.
std::string withoutLineBreaks(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '\n' || c == '\r' || c == '\0') c = ' ';
    return out;
}

// A bare key starting with '[' would read as a section header. A bare key holding '=' would be cut
// at it.
std::string formatKey(std::string_view key) {
    if (key.empty() || key.front() == '[' || key.find('=') != std::string_view::npos || needsQuotes(key))
        return quoteIniText(key);
    return std::string(key);
}

}  // namespace

// Prefers double quotes, then single quotes, then a triple quote. For `say "hi" it's`, both single
// quotes occur, `"""` does not occur and the text ends in 's', so the result is `"""say "hi"
// it's"""`.
std::string quoteIniText(std::string_view raw) {
    const std::string s = withoutLineBreaks(raw);
    if (s.find('"') == std::string::npos) return "\"" + s + "\"";
    if (s.find('\'') == std::string::npos) return "'" + s + "'";
    // Both quote characters: a triple quote whose character does not end the text.
    for (const char q : {'"', '\''}) {
        const std::string close(3, q);
        // If the text ended in the quote character, the reader would find the closing triple one
        // character early and cut the text short.
        if (s.find(close) == std::string::npos && s.back() != q) return close + s + close;
    }
    throw std::invalid_argument("text cannot be stored in the options file: " + s);
}

// A non-list with no items is written as `""`, which reads back as the single empty text.
std::string formatIniValue(const IniValue& value) {
    auto item = [](const std::string& raw) {
        const std::string s = withoutLineBreaks(raw);
        return needsQuotes(s) ? quoteIniText(s) : s;
    };
    if (!value.is_list) return value.items.empty() ? "\"\"" : item(value.items.front());
    if (value.items.empty()) return ",";
    if (value.items.size() == 1) return item(value.items.front()) + ",";
    std::string out;
    for (std::size_t i = 0; i < value.items.size(); ++i) {
        if (i > 0) out += ", ";
        out += item(value.items[i]);
    }
    return out;
}

IniValue storedIniValue(const IniValue& value) {
    // Through the writer and the reader themselves, so that no rule of
    // either is repeated here.
    const std::string text = formatIniValue(value);
    std::string comment;
    try {
        // A written value that produces an inline comment or a syntax error did not read back
        // whole. `quoteIniText`'s own `invalid_argument` passes through uncaught.
        IniValue back = parseValue(text, comment, 1);
        if (comment.empty()) return back;
    } catch (const IniSyntaxError&) {
    }
    throw std::invalid_argument("value does not read back from the options file: " + text);
}

IniDocument IniDocument::parse(std::string_view text) {
    // The size is checked before any scan of the text.
    if (text.size() > MAX_SIZE) throw IniSyntaxError(1, "file too large");
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Said on the line where the bad byte is; no line end lies inside a UTF-8 character.
    const auto lineAt = [&](std::size_t pos) {
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
    };
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw IniSyntaxError(lineAt(nul), "NUL byte in file");
    // The whole text is checked first. Only on failure is it split into lines to name the bad one.
    // Since '\n' is never part of a multi-byte character, the bad bytes lie inside one line. The
    // loop always ends by throwing.
    if (!validUtf8(text)) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            if (!validUtf8(text.substr(start, end - start)) || end >= text.size())
                throw IniSyntaxError(lineAt(start), "file is not valid UTF-8");
            start = end + 1;
        }
    }

    IniDocument doc;
    // Blank and comment lines gather here and go to the next section or entry. Lines left at the
    // end become `final_comment`. `initial_comment` is left empty by the parser.
    std::vector<std::string> pending;  // comment lines waiting for their entry
    std::set<std::string> section_names;
    std::set<std::string> keys;  // of the current section
    IniSection* current = nullptr;
    int line_no = 0;
    std::size_t start = 0;
    // `<=` lets a last line without a line end be read. For "a=1\n", the second pass sees an empty
    // last line and stops at the break below.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        const bool last = end >= text.size();
        start = end + 1;
        ++line_no;
        // Accepts CRLF line ends.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (last && raw.empty()) break;  // the file's final line end

        const std::string_view line = trim(raw);
        // Blank lines are kept as empty comment lines, so `write` reproduces them.
        if (line.empty() || line.front() == '#') {
            pending.emplace_back(line);
            continue;
        }
        if (line.front() == '[') {
            if (line.substr(0, 2) == "[[") throw IniSyntaxError(line_no, "nested sections are not supported");
            const std::size_t close = line.find(']');
            if (close == std::string_view::npos) throw IniSyntaxError(line_no, "section header without ']'");
            // The name is trimmed. After ']' only a comment may follow, and it becomes the
            // section's inline comment.
            const std::string name(trim(line.substr(1, close - 1)));
            if (name.empty()) throw IniSyntaxError(line_no, "empty section name");
            const std::string_view rest = trim(line.substr(close + 1));
            if (!rest.empty() && rest.front() != '#') throw IniSyntaxError(line_no, "text after section header");
            if (!section_names.insert(name).second) throw IniSyntaxError(line_no, "duplicate section " + name);
            doc.sections.push_back(IniSection{name, std::move(pending), std::string(rest), {}});
            pending.clear();
            // `current` is taken again after every append, since appending can move the earlier
            // sections.
            current = &doc.sections.back();
            keys.clear();
            continue;
        }

        std::string key;
        std::size_t pos = 0;
        if (line.front() == '"' || line.front() == '\'') {
            key = readQuoted(line, pos, line_no);
            pos = skipBlanks(line, pos);
            if (pos >= line.size() || line[pos] != '=') throw IniSyntaxError(line_no, "expected '=' after key");
        } else {
            // A bare key ends at the first '=', which is why `formatKey` quotes keys that contain
            // one.
            pos = line.find('=');
            if (pos == std::string_view::npos) throw IniSyntaxError(line_no, "expected 'key = value'");
            key = std::string(trim(line.substr(0, pos)));
            if (key.empty()) throw IniSyntaxError(line_no, "empty key");
        }
        std::string comment;
        IniValue value = parseValue(line.substr(pos + 1), comment, line_no);
        // The nameless section is created only when a setting comes before any header. It is
        // therefore always the first section.
        if (current == nullptr) {
            doc.sections.push_back(IniSection{"", {}, {}, {}});
            current = &doc.sections.back();
            section_names.insert("");
        }
        // `keys` is cleared at each header, so a key may repeat across sections but not within
        // one.
        if (!keys.insert(key).second) throw IniSyntaxError(line_no, "duplicate key " + key);
        current->entries.push_back(IniEntry{std::move(key), std::move(value), std::move(pending), std::move(comment)});
        pending.clear();
    }
    doc.final_comment = std::move(pending);
    return doc;
}

std::string IniDocument::write() const {
    std::string out;
    // Each stored line passes through `withoutLineBreaks`, so a comment containing a line break
    // cannot become extra lines.
    auto lines = [&out](const std::vector<std::string>& ls) {
        for (const auto& l : ls) out += withoutLineBreaks(l) + "\n";
    };
    lines(initial_comment);
    // Keys outside any section must come first to read back the same.
    std::vector<const IniSection*> order;
    for (const auto& s : sections)
        if (s.name.empty()) order.push_back(&s);
    for (const auto& s : sections)
        if (!s.name.empty()) order.push_back(&s);
    for (const IniSection* s : order) {
        lines(s->comments);
        if (!s->name.empty()) {
            // Section names are written bare. A name holding ']' or starting with '[' would not
            // read back.
            out.append("[").append(withoutLineBreaks(s->name)).append("]");
            if (!s->inline_comment.empty()) out.append(" ").append(withoutLineBreaks(s->inline_comment));
            out += "\n";
        }
        for (const auto& e : s->entries) {
            lines(e.comments);
            // An entry's comment lines come directly above its setting, matching how `parse`
            // gathered them.
            out += formatKey(e.key) + " = " + formatIniValue(e.value);
            if (!e.inline_comment.empty()) out.append(" ").append(withoutLineBreaks(e.inline_comment));
            out += "\n";
        }
    }
    lines(final_comment);
    return out;
}

}  // namespace tavro
