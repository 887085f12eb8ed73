// Fuzzes the reader of the old serialised options ("options.dat"): any bytes
// are either refused as damaged or taken over without crashing, and what is
// taken over reaches the new options file and reads back from it unchanged.
// A value the new file could not store is not taken over, so writing the
// file never fails here (an exception ends the run as a finding).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "app/options_file.h"
#include "engine/core/errors.h"
#include "engine/io/objfile.h"
#include "engine/core/value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavro;
    // The program reads no larger file.
    if (size > MAX_OBJECT_FILE_SIZE) return 0;
    Value legacy;
    try {
        legacy = decodeValue(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const ReadError&) {
        return 0;
    }

    // As at start-up when only the old file is there: defaults, the old
    // values over them, then the new file, which does not exist yet.
    Options opt;
    opt.setDefaults(std::nullopt);
    // Warnings are collected, not printed, to keep the runs fast.
    std::ostringstream err;
    applyLegacyOptions(opt, legacy, err);
    OptionsFile file;
    file.loadText(opt, "", err);
    opt.setConstants();
    const std::string saved = file.render(opt);

    // The next start reads the new file only.
    Options next;
    next.setDefaults(std::nullopt);
    OptionsFile again;
    again.loadText(next, saved, err);
    next.setConstants();
    if (again.render(next) != saved) std::abort();
    return 0;
}
