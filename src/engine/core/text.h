// UTF-8 text as the program handles it: validation, length and prefixes, the
// file-name key, and the small formatters for times and counts.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tavro {

// The translated template with each "%s" replaced by the next argument;
// a "%s" past the last argument stays as it is.
std::string subst(const std::string& format, std::initializer_list<std::string> args);
// Puts n in place of the first "%d" of a translated template.
std::string fillNumber(std::string tmpl, long n);

// "%d:%02d" below an hour, "%d:%02d:%02d" from an hour up; "0:00" for zero,
// negative or non-finite times; fractions of a second are dropped.
std::string format_time(double seconds);

std::string latin1_to_ascii(std::string_view name);

// The number of characters of UTF-8 text.
std::size_t utf8Length(std::string_view text);
// The first `n` characters of UTF-8 text, never cutting a character apart.
std::string firstChars(std::string_view text, std::size_t n);
// Text from outside (a typed number, a file's value) for a message: as it is
// up to `n` characters, else its first `n` characters, "..." and how many
// characters it has, so that a message never grows with what it quotes.
std::string abridged(std::string_view text, std::size_t n = 40);

// Strict UTF-8: no malformed sequences, overlong forms, surrogates or code
// points above U+10FFFF.
bool validUtf8(std::string_view s);
// The text of a file's bytes: UTF-8 without a leading byte-order mark, or,
// when the bytes are not UTF-8, Latin-1 turned into UTF-8.
std::string utf8OrLatin1Text(std::string_view bytes);

// Key for file names: the UTF-8 name lower-cased, keeping only letters and
// digits of any script and "_"; a trailing "+" becomes "plus".
std::string latin1_normalize(std::string_view name);

}  // namespace tavro
