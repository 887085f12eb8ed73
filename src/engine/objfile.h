// The object files and value streams: Values encoded one after another, read
// back as untrusted input, and files replaced atomically.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/errors.h"
#include "engine/value.h"

namespace tavro {

// Bounds the reader keeps so that hostile data cannot exhaust memory or stack.
struct ReadLimits {
    std::size_t max_depth = 64;            // nested lists and maps
    std::size_t max_values = 4'000'000;    // values per reader, all loads together
    std::size_t max_bigint_bytes = 65536;  // magnitude of one big integer
};

// Largest object file that `loadObject` reads.
inline constexpr std::size_t MAX_OBJECT_FILE_SIZE = std::size_t(32) << 20;

// Appends values one after another. Fails with ValueError for a value nested
// deeper than the reader accepts.
class ObjectWriter {
public:
    void dump(const Value& value);
    const std::string& bytes() const { return buf_; }
    std::string take() { return std::move(buf_); }

private:
    std::string buf_;
};

// Reads the values of a stream one by one; any damage is a ReadError, after
// which the reader stays failed.
class ObjectReader {
public:
    explicit ObjectReader(std::string bytes, ReadLimits limits = {});
    Value load();
    bool atEnd() const { return off_ >= data_.size(); }
    std::size_t offset() const { return off_; }

private:
    std::string data_;
    std::size_t off_ = 0;
    std::size_t values_ = 0;
    ReadLimits limits_;
    std::string failed_;
};

std::string encodeValue(const Value& value);
// Exactly one value; trailing bytes are damage.
Value decodeValue(std::string_view bytes, const ReadLimits& limits = {});

// Writes to a temporary file in the same folder and renames it over `path`,
// so the old content survives any failure. Fails with filesystem_error.
void writeFileAtomically(const std::string& path, std::string_view data);
// The mkstemp template of that temporary file: ".<name>.XXXXXX" beside `path`.
std::string temporaryTemplateFor(const std::string& path);
// True for a file name of that form.
bool isTemporaryName(std::string_view name);
// A writer killed between creating and renaming its temporary file leaves it
// behind: removes the files of the folder named so that were last written
// more than `min_age_seconds` ago (younger ones may belong to a writer still
// at work). The paths removed.
std::vector<std::string> removeStaleTemporaries(const std::string& folder, double min_age_seconds = 60);
// Renames `path` to `path` + `suffix`, or when that name is taken to the
// first free of `path` + `suffix` + ".1", ".2" ...; never replaces a file.
// The new path, or none when the file could not be moved.
std::optional<std::string> moveAside(const std::string& path, const std::string& suffix);
// The whole file; filesystem_error when it cannot be read, ReadError when it
// is larger than `max_size`.
std::string readFileBytes(const std::string& path, std::size_t max_size = MAX_OBJECT_FILE_SIZE);

// One value per file; every failure reaches the caller.
void dumpObject(const Value& value, const std::string& path);
Value loadObject(const std::string& path);

}  // namespace tavro
