// Our INI dialect: named sections of `key = value` lines, values that are a
// single text or a comma-separated list, quoting, and comment lines that
// survive a read and a write. Values stay texts here; typing is the schema's.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavro {

// A line the reader does not accept; `line` counts from 1.
class IniSyntaxError : public std::runtime_error {
public:
    IniSyntaxError(int line, const std::string& message);
    const int line;
};

// A single value or a list. A single value has exactly one item; "5" is a
// single value and "5," the list of one item.
struct IniValue {
    bool is_list = false;
    std::vector<std::string> items;

    static IniValue single(std::string text) { return {false, {std::move(text)}}; }
    static IniValue list(std::vector<std::string> items) { return {true, std::move(items)}; }
    friend bool operator==(const IniValue&, const IniValue&) = default;
};

struct IniEntry {
    std::string key;
    IniValue value;
    std::vector<std::string> comments;  // whole lines (comments and blank lines) above it
    std::string inline_comment;         // from the "#" on, or empty
};

struct IniSection {
    std::string name;  // empty for keys above the first section header
    std::vector<std::string> comments;
    std::string inline_comment;
    std::vector<IniEntry> entries;

    const IniEntry* find(std::string_view key) const;
    IniEntry* find(std::string_view key);
    // Replaces the value of an existing key in place, or appends the key.
    void set(const std::string& key, IniValue value);
    bool remove(std::string_view key);
};

class IniDocument {
public:
    // Larger files are refused: an options file is a few kilobytes.
    static constexpr std::size_t MAX_SIZE = std::size_t(4) << 20;

    // Parses UTF-8 text (an initial byte-order mark is skipped). Throws
    // IniSyntaxError for a line that is neither blank, a comment, a section
    // header nor a setting, an unterminated quote, a repeated section or
    // key, a nested section, invalid UTF-8 or a NUL byte.
    static IniDocument parse(std::string_view text);
    // The document's text; reading it back gives the same document.
    std::string write() const;

    const IniSection* section(std::string_view name) const;
    IniSection* section(std::string_view name);
    // The section, appended empty when missing.
    IniSection& ensureSection(const std::string& name);

    std::vector<std::string> initial_comment;  // written before everything else
    std::vector<IniSection> sections;
    std::vector<std::string> final_comment;    // lines after the last setting
};

// How a value is written: texts quoted where they would not read back
// unchanged, a one-item list with its trailing comma, an empty list as a
// lone comma. Line breaks cannot be stored and are written as blanks.
std::string formatIniValue(const IniValue& value);
std::string quoteIniText(std::string_view text);
// The value as the reader gives it back after it is written (line breaks
// and NUL bytes as blanks). Throws std::invalid_argument for a text that
// cannot be stored.
IniValue storedIniValue(const IniValue& value);

}  // namespace tavro
