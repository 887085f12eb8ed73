/*
 * Translates the program's strings through gettext in its own text domain; bindTextDomain sets
 * that domain's locale folder, UTF-8 output and makes it the default domain.
 */
#include "engine/mygettext.h"

#include <libintl.h>

namespace tavro {

std::string _(const char* text) {
    // Null or empty text comes back as given, with null as empty, since gettext maps "" to its
    // catalog header.
    if (!text || !*text) return text ? text : "";
    return dgettext(TEXT_DOMAIN, text);
}

std::string _(const std::string& text) { return _(text.c_str()); }

std::string ungettext(const char* singular, const char* plural, unsigned long count) {
    return dngettext(TEXT_DOMAIN, singular, plural, count);
}

void bindTextDomain(const std::string& localedir) {
    bindtextdomain(TEXT_DOMAIN, localedir.c_str());
    bind_textdomain_codeset(TEXT_DOMAIN, "UTF-8");
    textdomain(TEXT_DOMAIN);
}

}  // namespace tavro
