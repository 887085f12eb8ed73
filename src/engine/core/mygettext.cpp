#include "engine/core/mygettext.h"

#include <libintl.h>

namespace tavro {

std::string _(const char* text) {
    // gettext maps the empty text to the catalogue's header entry.
    if (!text || !*text) return {};
    return dgettext(TEXT_DOMAIN, text);
}

std::string _(const std::string& text) { return _(text.c_str()); }

std::string ungettext(const char* singular, const char* plural, unsigned long count) {
    if (!singular) singular = "";
    if (!plural) plural = "";
    const char* untranslated = count == 1 ? singular : plural;
    if (!*singular) return untranslated;
    // Without a catalogue entry this is the singular for 1 and the plural otherwise.
    return dngettext(TEXT_DOMAIN, singular, plural, count);
}

void bindTextDomain(const std::string& localedir) {
    bindtextdomain(TEXT_DOMAIN, localedir.c_str());
    bind_textdomain_codeset(TEXT_DOMAIN, "UTF-8");
    textdomain(TEXT_DOMAIN);
}

}  // namespace tavro
