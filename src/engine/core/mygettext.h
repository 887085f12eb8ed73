// Message translation over the gettext catalogues of the domain "tavro".
#pragma once

#include <string>

namespace tavro {

inline constexpr const char* TEXT_DOMAIN = "tavro";

// Translates a text in the current domain; the text unchanged without a catalogue entry.
std::string _(const char* text);
std::string _(const std::string& text);

// Marks a text for later translation and returns it unchanged.
constexpr const char* n_(const char* text) { return text; }

// The singular or plural form the catalogue chooses for the count; without a
// catalogue entry the singular for 1 and the plural for every other count.
std::string ungettext(const char* singular, const char* plural, unsigned long count);

// Binds the domain to a catalogue folder and makes it the current domain, so
// that direct gettext() calls translate the same way. Translation also needs
// the process locale set (setlocale(LC_ALL, "")), which the start-up does.
void bindTextDomain(const std::string& localedir);

}  // namespace tavro
