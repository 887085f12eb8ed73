#include "engine/io/objfile.h"

#define MSGPACK_NO_BOOST
#include <msgpack.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>
#include <vector>

#include "engine/core/text.h"

namespace tavro {

namespace {

// Extension type that carries a big integer: a sign byte (0 or 1) followed by
// the magnitude, most significant byte first.
constexpr std::int8_t EXT_BIGINT = 1;

struct StringSink {
    std::string& out;
    void write(const char* data, std::size_t n) { out.append(data, n); }
};

std::uint32_t checkedSize(std::size_t n) {
    if (n > UINT32_MAX) throw StreamLimitError("value too large to write");
    return static_cast<std::uint32_t>(n);
}

bool stepIs(const ValuePath::value_type& step, std::size_t index) {
    const auto* i = std::get_if<std::size_t>(&step);
    return i && *i == index;
}

bool stepIs(const ValuePath::value_type& step, const std::string& key) {
    const auto* k = std::get_if<std::string>(&step);
    return k && *k == key;
}

// Encodes values, keeping the same account as the reader's Builder below:
// every value, container and map key counts once, nesting counts the open
// containers. What it refuses, the reader would refuse.
class Packer {
public:
    Packer(std::string& out, std::size_t& values, const StreamLimits& limits)
        : sink_{out}, pk_(sink_), values_(values), limits_(limits) {}

    // The list at `path` is written with `count` items made by `item`.
    void madeList(const ValuePath& path, std::size_t count, const std::function<Value(std::size_t)>& item) {
        path_ = &path;
        count_ = count;
        item_ = &item;
    }

    void pack(const Value& v) {
        pack(v, 0, path_ != nullptr);
        checkBytes();
    }

private:
    // `on_path`: the value lies where the path leads, `depth` steps down it.
    void pack(const Value& v, std::size_t depth, bool on_path) {
        count();
        if (on_path && depth == path_->size()) {
            if (!v.isList()) throw ValueError("no list where the items are to be written");
            if (depth >= limits_.max_depth) throw StreamLimitError("value nested too deeply to write");
            pk_.pack_array(checkedSize(count_));
            for (std::size_t i = 0; i < count_; ++i) pack((*item_)(i), depth + 1, false);
            return;
        }
        const bool below = on_path && depth < path_->size();
        switch (v.type()) {
            case Value::Type::Null: pk_.pack_nil(); return;
            case Value::Type::Bool: v.asBool() ? pk_.pack_true() : pk_.pack_false(); return;
            case Value::Type::Int: pk_.pack_int64(v.asInt()); return;
            case Value::Type::BigInt: {
                const mpz_class big = v.asBigInt();
                std::string payload(1, big < 0 ? '\1' : '\0');
                const std::size_t n = (mpz_sizeinbase(big.get_mpz_t(), 2) + 7) / 8;
                payload.resize(1 + n);
                std::size_t written = 0;
                mpz_export(payload.data() + 1, &written, 1, 1, 0, 0, big.get_mpz_t());
                if (written > limits_.max_bigint_bytes)
                    throw StreamLimitError("big integer of more than " + std::to_string(limits_.max_bigint_bytes) +
                                           " bytes to write");
                payload.resize(1 + written);
                pk_.pack_ext(checkedSize(payload.size()), EXT_BIGINT);
                pk_.pack_ext_body(payload.data(), checkedSize(payload.size()));
                return;
            }
            case Value::Type::Real: {
                // Written by hand: the packer stores integral doubles as integers,
                // which would turn 5.0 into 5 on the way back.
                const double d = v.asReal();
                std::uint64_t bits;
                std::memcpy(&bits, &d, sizeof bits);
                char raw[9];
                raw[0] = static_cast<char>(0xcb);
                for (int i = 0; i < 8; ++i) raw[1 + i] = static_cast<char>(bits >> (56 - 8 * i));
                sink_.write(raw, sizeof raw);
                return;
            }
            case Value::Type::Text: packText(v.asText()); return;
            case Value::Type::List:
            case Value::Type::Map:
                if (depth >= limits_.max_depth) throw StreamLimitError("value nested too deeply to write");
                if (v.isList()) {
                    const Value::List& list = v.asList();
                    pk_.pack_array(checkedSize(list.size()));
                    for (std::size_t i = 0; i < list.size(); ++i)
                        pack(list[i], depth + 1, below && stepIs((*path_)[depth], i));
                } else {
                    pk_.pack_map(checkedSize(v.asMap().size()));
                    for (const auto& [key, item] : v.asMap()) {
                        count();
                        packText(key);
                        pack(item, depth + 1, below && stepIs((*path_)[depth], key));
                    }
                }
                return;
        }
    }

    // Checked as the values go, so that a long list stops early.
    void count() {
        if (++values_ > limits_.max_values)
            throw StreamLimitError("more than " + std::to_string(limits_.max_values) + " values to write");
        checkBytes();
    }
    void checkBytes() const {
        if (sink_.out.size() > limits_.max_bytes)
            throw StreamLimitError("more than " + std::to_string(limits_.max_bytes) + " bytes to write");
    }
    void packText(const std::string& s) {
        if (!validUtf8(s)) throw ValueError("text that is not UTF-8 cannot be written");
        pk_.pack_str(checkedSize(s.size()));
        pk_.pack_str_body(s.data(), checkedSize(s.size()));
    }

    StringSink sink_;
    msgpack::packer<StringSink> pk_;
    std::size_t& values_;
    const StreamLimits& limits_;
    const ValuePath* path_ = nullptr;
    std::size_t count_ = 0;
    const std::function<Value(std::size_t)>* item_ = nullptr;
};

// Builds a Value from the parser's events. It never throws into the parser:
// a problem is recorded and parsing stops.
class Builder : public msgpack::null_visitor {
public:
    Builder(std::size_t available, std::size_t& values, const StreamLimits& limits, const ValuePath* path,
            const std::function<void(Value)>* take)
        : available_(available), values_(values), limits_(limits), path_(path), take_(take) {}

    bool visit_nil() { return deliver(Value()); }
    bool visit_boolean(bool b) { return deliver(Value(b)); }
    bool visit_positive_integer(std::uint64_t u) { return deliver(Value(u)); }
    bool visit_negative_integer(std::int64_t i) { return deliver(Value(i)); }
    bool visit_float32(float f) { return deliver(Value(static_cast<double>(f))); }
    bool visit_float64(double d) { return deliver(Value(d)); }
    bool visit_str(const char* s, std::uint32_t n) {
        if (!validUtf8(std::string_view(s, n))) return fail("text that is not UTF-8");
        if (expectingKey()) {
            if (!count()) return false;
            frames_.back().key.assign(s, n);
            return true;
        }
        return deliver(Value(std::string(s, n)));
    }
    bool visit_bin(const char*, std::uint32_t) { return fail("binary data where none is expected"); }
    bool visit_ext(const char* p, std::uint32_t n) {
        if (n == 0 || static_cast<std::int8_t>(p[0]) != EXT_BIGINT)
            return fail("unknown extension type");
        if (n < 2 || (p[1] != 0 && p[1] != 1)) return fail("malformed big integer");
        const std::size_t mag = n - 2;
        if (mag > limits_.max_bigint_bytes) return fail("big integer too large");
        mpz_class big;
        if (mag > 0) mpz_import(big.get_mpz_t(), mag, 1, 1, 0, 0, p + 2);
        if (p[1] == 1) big = -big;
        return deliver(Value(big));
    }
    bool start_array(std::uint32_t n) {
        if (!open(n, 1)) return false;
        if (!frames_.back().taken) frames_.back().list.reserve(n);
        return true;
    }
    bool end_array() { return close(); }
    bool start_map(std::uint32_t n) {
        if (!open(n, 2)) return false;
        frames_.back().is_map = true;
        frames_.back().taken = false;
        frames_.back().map.reserve(n);
        return true;
    }
    bool start_map_key() {
        frames_.back().in_key = true;
        return true;
    }
    bool end_map_key() {
        frames_.back().in_key = false;
        return true;
    }
    bool end_map() { return close(); }
    void parse_error(std::size_t, std::size_t at) {
        if (error_.empty()) error_ = "malformed data at byte " + std::to_string(at);
    }
    void insufficient_bytes(std::size_t, std::size_t) {
        if (error_.empty()) error_ = "data ends in the middle of a value";
    }

    const std::string& error() const { return error_; }
    Value& result() { return result_; }
    // What the taker threw, which stopped the parsing.
    const std::exception_ptr& thrown() const { return thrown_; }

private:
    struct Frame {
        bool is_map = false;
        bool in_key = false;
        bool on_path = false;  // lies where the taker's path leads
        bool taken = false;    // the list whose items go to the taker
        std::string key;
        Value::List list;
        Value::Map map;
    };

    bool fail(const std::string& what) {
        if (error_.empty()) error_ = what;
        return false;
    }
    bool expectingKey() const { return !frames_.empty() && frames_.back().in_key; }
    bool count() {
        if (++values_ > limits_.max_values) return fail("too many values");
        return true;
    }
    // Each entry takes at least one byte, so a declared size beyond what is
    // left of the data is damage, found before anything is reserved for it.
    bool open(std::uint32_t n, std::size_t bytes_per_entry) {
        if (expectingKey()) return fail("map key that is not text");
        if (!count()) return false;
        if (frames_.size() >= limits_.max_depth) return fail("values nested too deeply");
        if (n > available_ / bytes_per_entry) return fail("declared size exceeds the data");
        if (n > limits_.max_values - values_) return fail("too many values");
        const bool on_path = path_ && (frames_.empty() || continuesPath(frames_.back(), frames_.size() - 1));
        frames_.emplace_back();
        frames_.back().on_path = on_path;
        frames_.back().taken = on_path && frames_.size() - 1 == path_->size();
        return true;
    }
    // Whether the value about to go into `parent`, `depth` steps down the
    // path, lies on the path.
    bool continuesPath(const Frame& parent, std::size_t depth) const {
        if (!parent.on_path || depth >= path_->size()) return false;
        return parent.is_map ? stepIs((*path_)[depth], parent.key) : stepIs((*path_)[depth], parent.list.size());
    }
    bool close() {
        Frame f = std::move(frames_.back());
        frames_.pop_back();
        if (!f.is_map) return place(Value(std::move(f.list)));
        try {
            return place(Value(std::move(f.map)));
        } catch (const ValueError& e) {
            return fail(e.what());
        }
    }
    bool deliver(Value v) {
        if (expectingKey()) return fail("map key that is not text");
        if (!count()) return false;
        return place(std::move(v));
    }
    bool place(Value v) {
        if (frames_.empty()) {
            result_ = std::move(v);
            return true;
        }
        Frame& top = frames_.back();
        if (top.taken) {
            try {
                (*take_)(std::move(v));
            } catch (...) {
                thrown_ = std::current_exception();
                return false;
            }
            return true;
        }
        if (top.is_map)
            top.map.emplace_back(std::move(top.key), std::move(v));
        else
            top.list.push_back(std::move(v));
        return true;
    }

    std::size_t available_;
    std::size_t& values_;
    const StreamLimits& limits_;
    const ValuePath* path_;
    const std::function<void(Value)>* take_;
    std::vector<Frame> frames_;
    Value result_;
    std::string error_;
    std::exception_ptr thrown_;
};

[[noreturn]] void throwErrno(const std::string& what, const std::string& path, int err) {
    throw std::filesystem::filesystem_error(what, std::filesystem::path(path),
                                            std::error_code(err, std::generic_category()));
}

// The process's umask, read without changing it (umask() would race with
// other threads creating files).
mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            try {
                return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
            } catch (...) {
                break;
            }
        }
    }
    return 022;
}

}  // namespace

void ObjectWriter::dump(const Value& value) {
    static const std::function<Value(std::size_t)> none;
    dump(value, {}, 0, none);
}

void ObjectWriter::dump(const Value& value, const ValuePath& path, std::size_t count,
                        const std::function<Value(std::size_t)>& item) {
    const std::size_t size = buf_.size();
    std::size_t values = values_;
    try {
        Packer packer(buf_, values, limits_);
        if (item) packer.madeList(path, count, item);
        packer.pack(value);
    } catch (...) {
        buf_.resize(size);
        throw;
    }
    values_ = values;
}

ObjectReader::ObjectReader(std::string bytes, StreamLimits limits)
    : data_(std::move(bytes)), limits_(limits) {
    if (data_.size() > limits_.max_bytes) failed_ = "data too large";
}

Value ObjectReader::load() { return read(nullptr, nullptr); }

Value ObjectReader::load(const ValuePath& path, const std::function<void(Value)>& take) { return read(&path, &take); }

Value ObjectReader::read(const ValuePath* path, const std::function<void(Value)>* take) {
    if (!failed_.empty()) throw ReadError(failed_);
    if (atEnd()) {
        failed_ = "data ends before an expected value";
        throw ReadError(failed_);
    }
    Builder builder(data_.size() - off_, values_, limits_, path, take);
    std::size_t off = off_;
    bool ok = false;
    try {
        ok = msgpack::parse(data_.data(), data_.size(), off, builder);
    } catch (const std::bad_alloc&) {
        failed_ = "data too large";
    } catch (const std::exception& e) {
        failed_ = std::string("malformed data: ") + e.what();
    }
    if (builder.thrown()) {
        failed_ = "reading stopped";
        std::rethrow_exception(builder.thrown());
    }
    if (failed_.empty() && !ok)
        failed_ = builder.error().empty() ? "malformed data" : builder.error();
    if (!failed_.empty()) throw ReadError(failed_);
    off_ = off;
    return std::move(builder.result());
}

std::string encodeValue(const Value& value) {
    ObjectWriter w;
    w.dump(value);
    return w.take();
}

Value decodeValue(std::string_view bytes, const StreamLimits& limits) {
    ObjectReader r(std::string(bytes), limits);
    Value v = r.load();
    if (!r.atEnd()) throw ReadError("unexpected data after the value");
    return v;
}

namespace {

constexpr std::string_view TEMPORARY_MARK = ".tavro-partial-";
// mkstemp fills these places with letters and digits.
constexpr std::size_t TEMPORARY_PLACES = 6;

// The file named `name` would stand for: "options.cfg" of ".options.cfg.tavro-partial-Ab3xYz".
std::optional<std::string_view> temporaryOf(std::string_view name) {
    const std::size_t tail = TEMPORARY_MARK.size() + TEMPORARY_PLACES;
    if (name.size() < 1 + 1 + tail || name.front() != '.') return std::nullopt;
    if (name.substr(name.size() - tail, TEMPORARY_MARK.size()) != TEMPORARY_MARK) return std::nullopt;
    for (const char c : name.substr(name.size() - TEMPORARY_PLACES))
        if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
    const std::string_view target = name.substr(1, name.size() - tail - 1);
    if (target == "." || target == "..") return std::nullopt;
    return target;
}

class FileErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "tavro-file"; }
    std::string message(int) const override { return "not a regular file"; }
};

// Writes all of `bytes` at the file's offset: 0, or the errno of the failure.
int writeAll(int fd, std::string_view bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Reads the rest of the file into `out`: 0, the errno of the failure, or
// EFBIG once `out` would pass `max_size`.
int readAll(int fd, std::string& out, std::size_t max_size = std::string::npos) {
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        if (out.size() + static_cast<std::size_t>(n) > max_size) return EFBIG;
        out.append(buf, static_cast<std::size_t>(n));
    }
}

// A descriptor of `path`, opened with `flags`, when it is a regular file.
// Looked at again once open, for it may have been replaced in between;
// never a terminal taken, never a wait on a FIFO. Fails with
// filesystem_error naming `shown`: `opening` when it cannot be opened,
// `using` with notRegularFile() when it is anything but a regular file.
int openRegular(const std::string& path, int flags, const std::string& shown, const char* opening,
                const char* using_) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) throwErrno(opening, shown, errno);
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw std::filesystem::filesystem_error(using_, std::filesystem::path(shown), notRegularFile());
    }
    return fd;
}

// Writes `data` over the regular file `target` where it lies, for a file a
// rename would cut from its other names (a hard link of the player's). Its
// old content is read first and put back should the write fail part of the
// way, so a failure leaves it as it was.
void writeInPlace(const std::string& target, const std::string& shown, std::string_view data) {
    const int fd = openRegular(target, O_RDWR, shown, "cannot write", "cannot write");
    const auto rewrite = [fd](std::string_view bytes) {
        if (::lseek(fd, 0, SEEK_SET) < 0) return errno;
        if (const int err = writeAll(fd, bytes)) return err;
        return ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 ? 0 : errno;
    };
    std::string old;
    int err = readAll(fd, old);
    if (!err) {
        err = rewrite(data);
        if (!err && ::fsync(fd) != 0) err = errno;
        if (err && rewrite(old) == 0) ::fsync(fd);
    }
    if (::close(fd) != 0 && !err) err = errno;
    if (err) throwErrno("cannot write", shown, err);
}

// Makes `aside`, which must not be there yet, a copy of the regular file
// `path`, whatever its size: 0, or the errno of the failure (EEXIST when the
// name is taken).
int copyAside(const std::string& path, const std::string& aside, mode_t mode) {
    int in = -1;
    try {
        in = openRegular(path, O_RDONLY, path, "cannot read", "cannot read");
    } catch (const std::filesystem::filesystem_error&) {
        return EINVAL;
    }
    const int out = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (out < 0) {
        const int err = errno;
        ::close(in);
        return err;
    }
    int err = 0;
    char buf[65536];
    while (!err) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0) err = errno;
            break;
        }
        err = writeAll(out, std::string_view(buf, static_cast<std::size_t>(n)));
    }
    if (!err && ::fsync(out) != 0) err = errno;
    if (::close(out) != 0 && !err) err = errno;
    ::close(in);
    if (err) ::unlink(aside.c_str());
    return err;
}

}  // namespace

std::error_code notRegularFile() {
    static const FileErrorCategory category;
    return {1, category};
}

bool keepsNothing(const std::string& path) {
    struct stat st{}, null{};
    return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode) && ::stat("/dev/null", &null) == 0 &&
           S_ISCHR(null.st_mode) && st.st_rdev == null.st_rdev;
}

std::string temporaryTemplateFor(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    return (dir / ("." + target.filename().string() + std::string(TEMPORARY_MARK) +
                   std::string(TEMPORARY_PLACES, 'X')))
        .string();
}

bool isTemporaryName(std::string_view name) { return temporaryOf(name).has_value(); }

std::vector<std::string> removeStaleTemporaries(const std::string& folder, double min_age_seconds,
                                                std::string_view only_of) {
    namespace fs = std::filesystem;
    std::vector<std::string> removed;
    const auto now = std::chrono::system_clock::now();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto of = temporaryOf(name);
        if (!of || (!only_of.empty() && *of != only_of)) continue;
        // What mkstemp made for this user: a regular file of one name, not a
        // link, a folder, or a file that is reached by another name too.
        struct stat st{};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
            st.st_uid != ::geteuid())
            continue;
        const auto written = std::chrono::system_clock::time_point(std::chrono::seconds(st.st_mtim.tv_sec));
        if (now - written < std::chrono::duration<double>(min_age_seconds)) continue;
        if (::unlink(it->path().c_str()) == 0) removed.push_back(it->path().string());
    }
    return removed;
}

std::optional<std::string> moveAside(const std::string& link_or_path, const std::string& suffix) {
    // A linked file goes aside beside its target; the link stays, and the
    // next write through it makes the file anew where it lay.
    std::string path;
    try {
        path = writeTarget(link_or_path);
    } catch (const std::filesystem::filesystem_error&) {
        return std::nullopt;
    }
    // A folder, a FIFO or a device stands where the player put it.
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    for (int n = 0; n < 1000; ++n) {
        const std::string aside = path + suffix + (n == 0 ? std::string() : "." + std::to_string(n));
        // A file with other names too is copied aside and stays, so that
        // the next write, made where it lies, reaches all its names.
        if (st.st_nlink > 1) {
            const int err = copyAside(path, aside, st.st_mode & 07777);
            if (err == EEXIST) continue;
            return err == 0 ? std::optional<std::string>(aside) : std::nullopt;
        }
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return std::nullopt;
        // A file system without renames that refuse to replace: look first.
        struct stat st{};
        if (::lstat(aside.c_str(), &st) == 0) continue;
        return ::rename(path.c_str(), aside.c_str()) == 0 ? std::optional<std::string>(aside) : std::nullopt;
    }
    return std::nullopt;
}

std::string writeTarget(const std::string& path) {
    namespace fs = std::filesystem;
    // As many links in a row as the kernel follows before it gives up.
    constexpr int MAX_LINKS = 40;
    // The folder of a target reached through links is named as it is (no
    // "dotfiles/deeper/.." in what the player is told).
    const auto named = [&](const fs::path& p, int links) {
        if (links == 0) return p.string();
        std::error_code ec;
        const fs::path folder = fs::weakly_canonical(p.parent_path(), ec);
        return ec ? p.string() : (folder / p.filename()).string();
    };
    fs::path p(path);
    for (int n = 0; n <= MAX_LINKS; ++n) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec)) || ec) return named(p, n);
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) return named(p, n);
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    throwErrno("cannot follow the links of", path, ELOOP);
}

void writeFileAtomically(const std::string& path, std::string_view data) {
    // A linked file (the player's dotfiles kept elsewhere) is replaced where
    // it lies, in its own folder, and the link stays.
    const std::string target = writeTarget(path);
    struct stat st{};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        if (keepsNothing(target)) return;
        throw std::filesystem::filesystem_error("cannot write", std::filesystem::path(path), notRegularFile());
    }
    // Renaming a new file over one reached by other names too (the player's
    // hard links) would leave those names with the old content.
    if (exists && st.st_nlink > 1) return writeInPlace(target, path, data);
    std::string tmp = temporaryTemplateFor(target);
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) throwErrno("cannot create a temporary file beside", target, errno);

    int err = 0;
    const mode_t mode = exists ? (st.st_mode & 07777) : (0666 & ~currentUmask());
    if (::fchmod(fd, mode) != 0) err = errno;
    if (!err) err = writeAll(fd, data);
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(tmp.c_str(), target.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        throwErrno("cannot write", path, err);
    }
}

std::string readFileBytes(const std::string& path, std::size_t max_size) {
    // Looked at before it is opened: opening a FIFO would wait for a
    // writer, and opening a device may do what the device does.
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) throwErrno("cannot open", path, errno);
    if (!S_ISREG(st.st_mode)) {
        if (keepsNothing(path)) return {};
        throw std::filesystem::filesystem_error("cannot read", std::filesystem::path(path), notRegularFile());
    }
    const int fd = openRegular(path, O_RDONLY, path, "cannot open", "cannot read");
    std::string out;
    const int err = readAll(fd, out, max_size);
    ::close(fd);
    if (err == EFBIG) throw ReadError("file too large: " + path);
    if (err) throwErrno("cannot read", path, err);
    return out;
}

void appendFileAtomically(const std::string& path, std::string_view text) {
    std::string all;
    try {
        all = readFileBytes(path);
    } catch (const std::filesystem::filesystem_error& e) {
        if (e.code() != std::errc::no_such_file_or_directory) throw;
    }
    all += text;
    writeFileAtomically(path, all);
}

void dumpObject(const Value& value, const std::string& path) {
    writeFileAtomically(path, encodeValue(value));
}

Value loadObject(const std::string& path) { return decodeValue(readFileBytes(path)); }

}  // namespace tavro
