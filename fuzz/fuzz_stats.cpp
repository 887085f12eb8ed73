// Fuzzes the statistics-file reader: any bytes are either a statistics
// object or a read error, and an object read survives a write and a read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/stats.h"
#include "engine/core/errors.h"
#include "engine/core/value.h"
#include "engine/io/objfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavro;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Statistics stats;
    try {
        stats = Statistics::fromValue(decodeValue(bytes));
    } catch (const ReadError&) {
        return 0;
    }
    const std::string once = encodeValue(stats.toValue());
    const Statistics back = Statistics::fromValue(decodeValue(once));
    if (encodeValue(back.toValue()) != once) std::abort();
    return 0;
}
