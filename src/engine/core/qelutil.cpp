/*
 * Small process-wide helpers: time strings, one-line console messages, UTF-8 checking, cutting and
 * decoding, a lower-cased name key, the user's name and preferences folder, clocks and sleeping,
 * and starting a browser. Answers that depend on the environment go through HostEnv, which
 * current() fills from the running process, so getusername and getprefdir can also be handed a
 * made-up environment. Phone-specific answers come from one shared PlatformBridge kept behind a
 * mutex; setPlatformBridge swaps it and platformBridge hands out a shared copy. The name key uses
 * a private UTF-8 character-class locale when one can be created, and small hand-made tables
 * otherwise.
 */
#include "engine/core/qelutil.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <iostream>
#include <locale.h>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/settings.h"

extern char** environ;

namespace tavro {

// Read by get_default_resampling; nothing here sets it.
bool USE_IMAGE_LIBRARY = false;

namespace {

// Gives an empty string for empty or all-white-space input; only ASCII white space is stripped.
std::string trim(std::string_view s) {
    const char* ws = " \t\n\r\f\v";
    const auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(ws);
    return std::string(s.substr(b, e - b + 1));
}

// The error_code overload keeps a missing or unreadable path from throwing; such a path simply
// counts as not a directory.
bool isDir(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

bool isSep(char c) { return c == '/' || c == '\\'; }

// Adds a separator only when base doesn't already end in either kind, so "C:\x\" and "C:\x" both
// end up with exactly one separator before name.
std::string joinPath(const std::string& base, const std::string& name, bool windows) {
    if (base.empty()) return name;
    if (isSep(base.back())) return base + name;
    return base + (windows ? "\\" : "/") + name;
}

// An unset variable and one set to the empty string both count as absent.
bool nonEmpty(const std::optional<std::string>& v) { return v && !v->empty(); }

// Copies the value out at once, so later changes to the environment don't alter the result.
std::optional<std::string> envValue(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

// --- UTF-8 and character classes -------------------------------------------

// Decodes one code point; an invalid sequence yields U+FFFD and skips one byte.
char32_t nextCodePoint(std::string_view s, size_t& i) {
    // Precondition: i < s.size(); cont() checks bounds only for the bytes that follow.
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](size_t k) {
        return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    };
    auto byte = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
    char32_t cp = 0xFFFD;
    size_t len = 1;
    if (b0 < 0x80) {
        cp = b0;
    } else if (b0 >= 0xC2 && b0 < 0xE0 && cont(1)) {
        // Lead bytes start at 0xC2, so the overlong forms with 0xC0 and 0xC1 never reach here; C3
        // A9, for example, gives (0x03 << 6) | 0x29 = 0xE9 with len 2.
        cp = ((b0 & 0x1F) << 6) | byte(1);
        len = 2;
    } else if (b0 >= 0xE0 && b0 < 0xF0 && cont(1) && cont(2)) {
        cp = ((b0 & 0x0F) << 12) | (byte(1) << 6) | byte(2);
        len = 3;
        // Overlong three-byte forms and surrogate values are rejected, and len falls back to 1 so
        // decoding resumes at the next byte.
        if (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000)) { cp = 0xFFFD; len = 1; }
    } else if (b0 >= 0xF0 && b0 < 0xF5 && cont(1) && cont(2) && cont(3)) {
        cp = ((b0 & 0x07) << 18) | (byte(1) << 12) | (byte(2) << 6) | byte(3);
        len = 4;
        // The same for four-byte forms below U+10000 or past U+10FFFF; lead bytes stop at 0xF4
        // because higher ones only encode values beyond that.
        if (cp < 0x10000 || cp > 0x10FFFF) { cp = 0xFFFD; len = 1; }
    }
    // U+FFFD always consumes exactly one byte, also when the first byte is a lone continuation
    // byte.
    i += len;
    return cp;
}

// The inverse of nextCodePoint, choosing one to four bytes by the size of cp; for example, 0xE9
// gives C3 A9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A UTF-8 character-class locale of our own, so that the process locale
// (which may be "C") does not decide what counts as a letter.
locale_t utf8Ctype() {
    // Built once on the first call, thread-safely as a function-local static, and kept for the
    // whole process; it is null when none of the names exists, which sends callers to the fallback
    // tables.
    static const locale_t loc = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            if (locale_t l = newlocale(LC_CTYPE_MASK, name, locale_t(nullptr))) return l;
        }
        return locale_t(nullptr);
    }();
    return loc;
}

// Used only when no UTF-8 locale is installed: Latin, Greek and Cyrillic.
bool fallbackAlnum(char32_t c) {
    // Below 0x80, the C library's default classification decides.
    if (c < 0x80) return std::isalnum(static_cast<int>(c)) != 0;
    if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;
    // Two code points inside this range are excluded.
    if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
    if (c >= 0x386 && c <= 0x3FF) return c != 0x387 && c != 0x3F6;
    // Skips the 0x482..0x489 band inside the Cyrillic block.
    if (c >= 0x400 && c <= 0x52F) return c < 0x482 || c > 0x489;
    return false;
}

char32_t fallbackLower(char32_t c) {
    if (c < 0x80) return static_cast<char32_t>(std::tolower(static_cast<int>(c)));
    // These are ranges whose upper case sits 0x20 below its lower case: 0xC0 -> 0xE0, 0x391 ->
    // 0x3B1 and 0x410 -> 0x430; 0xD7 and 0x3A2 are left out.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    // The first sixteen Cyrillic capitals lie 0x50 below their lower case; for example, 0x400 ->
    // 0x450.
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    // A single pair handled apart from the alternating table below.
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
        c != 0x17F) {
        // Latin Extended-A alternates upper and lower case, with a shift in 0x139..0x148 and 0x179..0x17E.
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // Worked example: 0x100 is even and outside the shifted bands, so it is upper and maps to
        // 0x101; 0x139 is odd inside a shifted band and maps to 0x13A; 0x13A stays as it is.
        const bool upper = oddPairs ? (c % 2 == 1) : (c % 2 == 0);
        return upper ? c + 1 : c;
    }
    return c;
}

// --- platform bridge -------------------------------------------------------

std::mutex bridgeMutex;
// A function-local static, so the default bridge exists on first use; every access goes through
// bridgeMutex in setPlatformBridge and platformBridge.
std::shared_ptr<const PlatformBridge>& bridgeSlot() {
    static std::shared_ptr<const PlatformBridge> slot = std::make_shared<PlatformBridge>();
    return slot;
}

}  // namespace

std::string format_time(double seconds) {
    // The negated test also catches NaN, which compares false with everything.
    if (!(seconds > 0)) return "0:00";
    // Beyond any real playing time; keeps the conversion defined.
    const double capped = std::min(std::floor(seconds), 9.0e15);
    const auto t = static_cast<std::int64_t>(capped);
    // For example, 3725 s gives h 1, m 2, s 5 and "1:02:05", while 75 s gives h 0 and "1:15"; h
    // can grow past 24 because there is no days field.
    const std::int64_t h = t / 3600, m = (t % 3600) / 60, s = t % 60;
    char buf[64];
    if (h == 0)
        std::snprintf(buf, sizeof buf, "%d:%02d", static_cast<int>(m), static_cast<int>(s));
    else
        std::snprintf(buf, sizeof buf, "%lld:%02d:%02d", static_cast<long long>(h),
                      static_cast<int>(m), static_cast<int>(s));
    return buf;
}

void print_err(std::ostream& out, std::string_view message, int level) {
    // Any level below 0 is treated as an error, and any level above 2 as a debug warning.
    const char* kind = level <= 0 ? ": ERROR:" : level == 1 ? ": WARNING:" : ": DEBUG WARNING:";
    // The whole line is built first, written with one insertion and then flushed, so it reaches
    // the stream in one piece.
    std::string line = settings().PACKAGE + kind + " ";
    line += message;
    line += '\n';
    out << line;
    out.flush();
}

void print_err(std::string_view message, int level) { print_err(std::cerr, message, level); }

// The empty string is valid. Each lead byte decides how many continuation bytes follow, and the
// rebuilt code point is then checked for overlong, surrogate and out-of-range values.
bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int n = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The bytes 0xC0, 0xC1, 0xF5..0xFF and a bare continuation byte 0x80..0xBF are never lead
        // bytes; all of them fall to the return false.
        if (c >= 0xC2 && c <= 0xDF) n = 1, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) n = 2, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) n = 3, cp = c & 0x07;
        else return false;
        for (int k = 1; k <= n; ++k) {
            // A sequence cut off by the end of the text is invalid.
            if (i + k >= s.size()) return false;
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// Decides for the whole text at once: a single bad byte sends every byte down the Latin-1 path.
std::string utf8OrLatin1Text(std::string_view bytes) {
    if (validUtf8(bytes)) {
        // The byte-order mark is removed only from text that is already valid UTF-8.
        if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
        return std::string(bytes);
    }
    std::string out;
    // Each byte becomes at most two, so this reservation is never exceeded.
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // A Latin-1 byte is its own code point, so its two-byte form is fixed; for example,
            // 0xE9 gives C3 A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string latin1_to_ascii(std::string_view name) { return std::string(name); }

namespace {

// The byte length of the first `n` characters and the characters counted.
std::pair<std::size_t, std::size_t> prefixOf(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    std::size_t count = 0;
    // Each step takes one lead byte and then the continuation bytes after it, so a cut never falls
    // inside a character. For example, 61 C3 A9 with n = 1 gives {1, 1}, and with n = 5 it gives
    // {3, 2}, the whole text.
    for (; i < text.size() && count < n; ++count) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return {i, count};
}

}  // namespace

std::size_t utf8Length(std::string_view text) {
    std::size_t total = 0;
    // Counts every byte that is not a continuation byte, so in invalid text each stray lead byte
    // counts as one character.
    for (const char c : text) total += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return total;
}

std::string firstChars(std::string_view text, std::size_t n) {
    return std::string(text.substr(0, prefixOf(text, n).first));
}

std::string abridged(std::string_view text, std::size_t n) {
    const std::size_t cut = prefixOf(text, n).first;
    // Text of at most n characters comes back unchanged, with no suffix.
    if (cut == text.size()) return std::string(text);
    // For example, a 50-character text with n = 40 becomes its first 40 characters followed by
    // "... (50 characters)".
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(utf8Length(text)) + " characters)";
}

std::string latin1_normalize(std::string_view name) {
    const locale_t loc = utf8Ctype();
    std::string key;
    key.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        const char32_t cp = nextCodePoint(name, i);
        // The underscore is kept before the letter-or-digit test, which would otherwise drop it.
        if (cp == U'_') {
            key += '_';
            continue;
        }
        // Undecodable bytes, and a literal U+FFFD, are dropped from the key.
        if (cp == 0xFFFD) continue;
        const auto wc = static_cast<wint_t>(cp);
        const bool alnum = loc ? iswalnum_l(wc, loc) != 0 : fallbackAlnum(cp);
        if (!alnum) continue;
        // Each letter is lower-cased by the same source, locale or fallback table, that classified
        // it.
        appendUtf8(key, loc ? static_cast<char32_t>(towlower_l(wc, loc)) : fallbackLower(cp));
    }
    // Looks at the raw last byte; the "+" itself was already dropped by the filter, so "Ab_c+"
    // gives "ab_cplus".
    if (!name.empty() && name.back() == '+') key += "plus";
    return key;
}

HostEnv HostEnv::current() {
    HostEnv env;
#ifdef _WIN32
    // The windows flag follows the build target, not whichever variables happen to be set.
    env.windows = true;
#endif
    std::error_code ec;
    const auto cwd = std::filesystem::current_path(ec);
    // If the working folder can't be read, cwd falls back to ".".
    env.cwd = ec ? std::string(".") : cwd.string();
    // Each variable is nullopt when unset, so callers can tell that apart from an empty value.
    env.HOME = envValue("HOME");
    env.APPDATA = envValue("APPDATA");
    env.USERPROFILE = envValue("USERPROFILE");
    env.HOMEDRIVE = envValue("HOMEDRIVE");
    env.HOMEPATH = envValue("HOMEPATH");
    env.USER = envValue("USER");
    env.LOGNAME = envValue("LOGNAME");
    env.USERNAME = envValue("USERNAME");
    return env;
}

std::string getusername(const HostEnv& env) {
    // On Windows only USERNAME counts; elsewhere USER wins when non-empty, then LOGNAME; the
    // result is empty when none is set.
    if (env.windows) return trim(env.USERNAME.value_or(""));
    if (nonEmpty(env.USER)) return trim(*env.USER);
    return trim(env.LOGNAME.value_or(""));
}

std::string getusername() { return getusername(HostEnv::current()); }

namespace {

// The Windows user's home folder as the system reports it.
std::optional<std::string> win32Home(const HostEnv& env) {
    if (nonEmpty(env.USERPROFILE)) return env.USERPROFILE;
    // HOMEDRIVE may be missing, in which case HOMEPATH is used alone.
    if (nonEmpty(env.HOMEPATH)) return env.HOMEDRIVE.value_or("") + *env.HOMEPATH;
    return std::nullopt;
}

std::string win32_getprefdir(const HostEnv& env, const std::string& package) {
    // A "config" folder beside a portable installation wins over everything.
    if (isDir((std::filesystem::path(env.cwd) / "config").string())) return "config";
    std::string base;
    // The order is APPDATA, then the home folder from win32Home, then the legacy folder, then the
    // root.
    if (nonEmpty(env.APPDATA)) {
        base = *env.APPDATA;
    } else if (auto home = win32Home(env)) {
        base = *home;
    } else {
        const std::string legacy = "/windows/Application Data";
        // Made absolute on the drive of the working folder.
        const bool drive = env.cwd.size() >= 2 && env.cwd[1] == ':';
        // For example, a cwd of "D:\games" gives "D:/windows/Application Data".
        const std::string abs = drive ? env.cwd.substr(0, 2) + legacy : legacy;
        base = isDir(abs) ? abs : "/";
    }
    return joinPath(base, package, true);
}

std::string posix_getprefdir(const HostEnv& env, const std::string& package) {
    std::string base = ".";
    // HOME is trimmed and must name an existing directory; otherwise the folder goes under the
    // working folder, so "./.Tavrine" is returned instead of "/home/u/.Tavrine".
    if (env.HOME) {
        const std::string home = trim(*env.HOME);
        if (isDir(home)) base = home;
    }
    return joinPath(base, "." + package, false);
}

}  // namespace

std::string getprefdir(const HostEnv& env) {
    // The name always comes from settings, which is why the string_view overload ignores its
    // argument.
    const std::string& package = settings().PACKAGE;
    return env.windows ? win32_getprefdir(env, package) : posix_getprefdir(env, package);
}

std::string getprefdir(std::string_view /*package*/) {
    // When the front end reports platform storage on Android, the storage folder is written into
    // the process's HOME, so the HostEnv read below resolves the preferences folder under it; an
    // empty answer leaves HOME as it was.
    if (frontEndCaps().platform_storage && get_platform() == "android") {
        const auto bridge = platformBridge();
        const std::string home = bridge->getStoragePerm() ? bridge->primaryExternalStorage()
                                                          : bridge->appStorage();
        if (!home.empty()) ::setenv("HOME", home.c_str(), 1);
    }
    return getprefdir(HostEnv::current());
}

// Fixed at compile time; a bridge subclass can answer otherwise.
std::string PlatformBridge::get_platform() const {
#if defined(_WIN32)
    return "win";
#elif defined(__APPLE__)
    return "macosx";
#else
    return "linux";
#endif
}

void setPlatformBridge(std::shared_ptr<const PlatformBridge> bridge) {
    std::lock_guard lock(bridgeMutex);
    // A null argument installs a fresh default bridge, so platformBridge never hands out null.
    bridgeSlot() = bridge ? std::move(bridge) : std::make_shared<PlatformBridge>();
}

std::shared_ptr<const PlatformBridge> platformBridge() {
    std::lock_guard lock(bridgeMutex);
    // Returns a copy of the shared pointer, so a caller keeps its bridge alive even if another
    // thread replaces it.
    return bridgeSlot();
}

std::string get_platform() { return platformBridge()->get_platform(); }
bool getStoragePerm() { return platformBridge()->getStoragePerm(); }

double uclock() {
    using namespace std::chrono;
    // Wall-clock time, so it can jump when the system clock is set.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void usleep(double seconds) {
    if (!(seconds > 0)) return;
    // The cap keeps an infinite or huge value within what the duration conversion can hold.
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(seconds, 1.0e9)));
}

bool openURLWith(const std::string& program, std::string_view url) {
    // An address is a single argument; one that looks like an option or
    // carries a NUL byte is refused rather than handed on.
    if (url.empty() || url.front() == '-' || url.find('\0') != std::string_view::npos) return false;
    try {
        // posix_spawnp takes non-const char* arguments, hence the local copies.
        std::string prog = program;
        std::string arg(url);
        std::vector<char*> argv{prog.data(), arg.data(), nullptr};
        pid_t pid = 0;
        // posix_spawnp searches PATH for the program and passes the current environment on.
        if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            return true;  // no browser: not examined, as for a browser that fails later
        // Reap the child without making the caller wait for the browser.
        std::thread([pid] {
            int status = 0;
            // Retries only when interrupted by a signal; any other failure ends the thread.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        }).detach();
        return true;
    } catch (...) {
        return false;
    }
}

bool openURL(std::string_view url) {
#if defined(__APPLE__)
    return openURLWith("open", url);
#else
    return openURLWith("xdg-open", url);
#endif
}

// Reads the flag on each call, so the answer follows whatever start-up set.
int get_default_resampling() { return USE_IMAGE_LIBRARY ? RESAMPLE_LANCZOS : 0; }

}  // namespace tavro
