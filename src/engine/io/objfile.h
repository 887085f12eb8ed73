// The object files and value streams: Values encoded one after another, read
// back as untrusted input, and files replaced atomically.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/value.h"

namespace tavro {

// What one stream of values may hold: the writer refuses anything beyond
// these bounds and the reader takes everything within them, so whatever is
// written reads back, while hostile data cannot exhaust memory or stack.
// Saved games set them: 300,000 card moves are 4.2 million values in 20 MB,
// and a reader holds at most some 50 bytes per value read.
struct StreamLimits {
    std::size_t max_depth = 64;                     // nested lists and maps
    std::size_t max_values = 8'000'000;             // values of the stream, each map key one of them
    std::size_t max_bigint_bytes = 65536;           // magnitude of one big integer
    std::size_t max_bytes = std::size_t(32) << 20;  // the encoded stream
};

// The limits of every object file and saved-game stream.
inline constexpr StreamLimits STREAM_LIMITS{};

// Largest object file that `loadObject` reads.
inline constexpr std::size_t MAX_OBJECT_FILE_SIZE = STREAM_LIMITS.max_bytes;

// A value that would take a stream beyond its limits; the writer refuses it
// because no reader would take the stream back.
class StreamLimitError : public ValueError {
public:
    using ValueError::ValueError;
};

// Where a list lies inside a value: the list positions and map keys that
// lead to it from the value itself.
using ValuePath = std::vector<std::variant<std::size_t, std::string>>;

// Appends values one after another. A value that the reader would refuse
// fails with ValueError (StreamLimitError for one beyond the limits) and
// leaves the stream as it was.
class ObjectWriter {
public:
    explicit ObjectWriter(StreamLimits limits = STREAM_LIMITS) : limits_(limits) {}
    void dump(const Value& value);
    // Writes `value` with `count` items in the list at `path`, whatever it
    // holds there, each made by `item(i)` when its turn comes: a long list
    // never exists whole as values.
    void dump(const Value& value, const ValuePath& path, std::size_t count,
              const std::function<Value(std::size_t)>& item);
    const std::string& bytes() const { return buf_; }
    std::string take() { return std::move(buf_); }

private:
    std::string buf_;
    std::size_t values_ = 0;
    StreamLimits limits_;
};

// Reads the values of a stream one by one; any damage is a ReadError, after
// which the reader stays failed.
class ObjectReader {
public:
    explicit ObjectReader(std::string bytes, StreamLimits limits = STREAM_LIMITS);
    Value load();
    // Reads the next value as load() does, handing the items of the list at
    // `path` to `take` one by one as they are read; the value keeps that list
    // empty. What `take` throws ends the reading and reaches the caller.
    Value load(const ValuePath& path, const std::function<void(Value)>& take);
    bool atEnd() const { return off_ >= data_.size(); }
    std::size_t offset() const { return off_; }

private:
    Value read(const ValuePath* path, const std::function<void(Value)>* take);

    std::string data_;
    std::size_t off_ = 0;
    std::size_t values_ = 0;
    StreamLimits limits_;
    std::string failed_;
};

std::string encodeValue(const Value& value);
// Exactly one value; trailing bytes are damage.
Value decodeValue(std::string_view bytes, const StreamLimits& limits = STREAM_LIMITS);

// Writes to a temporary file in the same folder and renames it over `path`,
// so the old content survives any failure. A symbolic link is written
// through: its target is replaced, in the target's own folder, and the link
// stays. A target that is the null device takes the data and keeps nothing;
// one that is something else but a regular file (a folder, a FIFO, another
// device) is never replaced: the write fails with notRegularFile(). A file
// with other names too (hard links) is written where it lies instead, so
// that all its names keep showing one content; its old content is put back
// should that write fail. Fails with filesystem_error.
void writeFileAtomically(const std::string& path, std::string_view data);
// The file a write to `path` replaces: `path` itself, or the end of the
// chain of symbolic links it starts (a target that need not exist yet).
// Fails with filesystem_error (ELOOP) on a chain too long to follow.
std::string writeTarget(const std::string& path);
// True when `path` (through its links) is the null device: a player links a
// file there to keep nothing of it. Such a file reads as not there.
bool keepsNothing(const std::string& path);
// The error of a file that is there but is no regular file, which the
// program neither reads nor replaces: its message says so.
std::error_code notRegularFile();
// The mkstemp template of that temporary file: ".<name>.tavro-partial-XXXXXX"
// beside `path`. The mark sets the program's temporaries apart from any
// file of the player's.
std::string temporaryTemplateFor(const std::string& path);
// True for a file name of that form.
bool isTemporaryName(std::string_view name);
// A writer killed between creating and renaming its temporary file leaves it
// behind: removes the files of the folder named so that were last written
// more than `min_age_seconds` ago (younger ones may belong to a writer still
// at work). Only regular files of this process's user with one name are
// taken: never a link, a folder or a file linked elsewhere too. With
// `only_of`, only the temporaries of that one file name (in a folder that is
// not ours, where a linked file lies). The paths removed.
std::vector<std::string> removeStaleTemporaries(const std::string& folder, double min_age_seconds = 60,
                                                std::string_view only_of = {});
// Renames `path` to `path` + `suffix`, or when that name is taken to the
// first free of `path` + `suffix` + ".1", ".2" ...; never replaces a file.
// A symbolic link's target is the one moved, in its own folder; only a
// regular file is moved, and one with other names too (hard links) is copied
// aside and stays, so that later writes still reach all its names. The new path, or none when the file could not be
// moved.
std::optional<std::string> moveAside(const std::string& path, const std::string& suffix);
// Adds `text` at the end of the file (made when not there) by writing it
// anew with writeFileAtomically: a failed write leaves it as it was.
void appendFileAtomically(const std::string& path, std::string_view text);
// The whole file; filesystem_error when it cannot be read or is no regular
// file (the null device reads as empty, and nothing waits on a FIFO),
// ReadError when it is larger than `max_size`.
std::string readFileBytes(const std::string& path, std::size_t max_size = MAX_OBJECT_FILE_SIZE);

// One value per file; every failure reaches the caller.
void dumpObject(const Value& value, const std::string& path);
Value loadObject(const std::string& path);

}  // namespace tavro
