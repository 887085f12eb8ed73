// Fuzzes the options-file reader: any text loads without crashing, and what
// the writer makes of the result reads back to the same file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "app/inifile.h"
#include "app/options_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavro;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::ostringstream err;

    // The dialect on its own: a parsed document writes back to one that parses the same.
    try {
        const IniDocument doc = IniDocument::parse(text);
        const std::string written = doc.write();
        if (IniDocument::parse(written).write() != written) std::abort();
    } catch (const IniSyntaxError&) {
    } catch (const std::invalid_argument&) {
        // A text the dialect cannot store (both triple quotes) is refused, not garbled.
    }

    // The options on top: load, save as text, and loading that text again is stable.
    Options first;
    OptionsFile file;
    file.loadText(first, text, err);
    std::string saved;
    try {
        saved = file.render(first);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    Options second;
    OptionsFile again;
    again.loadText(second, saved, err);
    if (!again.document().sections.size()) std::abort();
    if (again.render(second) != saved) std::abort();
    return 0;
}
