// The running system: the user's name and preferences folder, the phone
// platform's bridge, the wall clock and sleeping, and the web browser.
#include "engine/io/platform.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/settings.h"
#include "engine/host/frontendcaps.h"

// Declared so that posix_spawnp hands the browser this process's own environment.
extern char** environ;

namespace tavro {

namespace {

// Answers empty when `s` holds only white space; otherwise, for example, "  ann \n" gives "ann".
std::string trim(std::string_view s) {
    const char* ws = " \t\n\r\f\v";
    const auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(ws);
    return std::string(s.substr(b, e - b + 1));
}

// An empty path is refused first, and any error from the filesystem reads as "no folder".
bool isDir(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

bool isSep(char c) { return c == '/' || c == '\\'; }

// A separator is added only when `base` does not already end in one of either kind: "C:\\Users\\"
// and "x" give "C:\\Users\\x", and an empty base gives `name` alone.
std::string joinPath(const std::string& base, const std::string& name, bool windows) {
    if (base.empty()) return name;
    if (isSep(base.back())) return base + name;
    return base + (windows ? "\\" : "/") + name;
}

bool nonEmpty(const std::optional<std::string>& v) { return v && !v->empty(); }

// An unset variable is nullopt, while one set to "" stays an empty string; callers tell the two
// apart.
std::optional<std::string> envValue(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

// Guards every read and replacement of the bridge slot. Callers get their own shared_ptr copy, so
// a bridge that is replaced meanwhile stays alive while it is in use.
std::mutex bridgeMutex;
std::shared_ptr<const PlatformBridge>& bridgeSlot() {
    // Made on first use with the default desktop bridge.
    static std::shared_ptr<const PlatformBridge> slot = std::make_shared<PlatformBridge>();
    return slot;
}

}  // namespace

HostEnv HostEnv::current() {
    HostEnv env;
#ifdef _WIN32
    env.windows = true;
#endif
    std::error_code ec;
    const auto cwd = std::filesystem::current_path(ec);
    // An unreadable working folder falls back to ".".
    env.cwd = ec ? std::string(".") : cwd.string();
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
    // Windows looks only at USERNAME. Elsewhere USER is used unless it is unset or empty, then
    // LOGNAME. A missing variable gives an empty name.
    if (env.windows) return trim(env.USERNAME.value_or(""));
    if (nonEmpty(env.USER)) return trim(*env.USER);
    return trim(env.LOGNAME.value_or(""));
}

std::string getusername() { return getusername(HostEnv::current()); }

namespace {

// The Windows user's home folder as the system reports it.
std::optional<std::string> win32Home(const HostEnv& env) {
    if (nonEmpty(env.USERPROFILE)) return env.USERPROFILE;
    // HOMEDRIVE may be missing, and then HOMEPATH stands alone.
    if (nonEmpty(env.HOMEPATH)) return env.HOMEDRIVE.value_or("") + *env.HOMEPATH;
    return std::nullopt;
}

std::string win32_getprefdir(const HostEnv& env, const std::string& package) {
    // A "config" folder beside a portable installation wins over everything.
    if (isDir((std::filesystem::path(env.cwd) / "config").string())) return "config";
    std::string base;
    if (nonEmpty(env.APPDATA)) {
        base = *env.APPDATA;
    } else if (auto home = win32Home(env)) {
        base = *home;
    } else {
        // Last resort when neither APPDATA nor a home is set: with cwd "D:\\games" this becomes
        // "D:/windows/Application Data", which is used only if it exists; otherwise "/" is used.
        const std::string legacy = "/windows/Application Data";
        // Made absolute on the drive of the working folder.
        const bool drive = env.cwd.size() >= 2 && env.cwd[1] == ':';
        const std::string abs = drive ? env.cwd.substr(0, 2) + legacy : legacy;
        base = isDir(abs) ? abs : "/";
    }
    return joinPath(base, package, true);
}

std::string posix_getprefdir(const HostEnv& env, const std::string& package) {
    // HOME is trimmed and kept only when it names an existing folder. For example, HOME
    // "/home/ann" with package "tavro" gives "/home/ann/.tavro"; otherwise ".tavro" lies under
    // ".".
    std::string base = ".";
    if (env.HOME) {
        const std::string home = trim(*env.HOME);
        if (isDir(home)) base = home;
    }
    return joinPath(base, "." + package, false);
}

}  // namespace

std::string getprefdir(const HostEnv& env) {
    // The package name always comes from the settings.
    const std::string& package = settings().PACKAGE;
    return env.windows ? win32_getprefdir(env, package) : posix_getprefdir(env, package);
}

std::string getprefdir(std::string_view /*package*/) {
    // On Android with platform storage, the process's HOME is overwritten with the external or app
    // storage folder, so that the POSIX lookup below uses it. An empty answer leaves HOME as it
    // was.
    if (frontEndCaps().platform_storage && get_platform() == "android") {
        const auto bridge = platformBridge();
        const std::string home = bridge->getStoragePerm() ? bridge->primaryExternalStorage() : bridge->appStorage();
        if (!home.empty()) ::setenv("HOME", home.c_str(), 1);
    }
    return getprefdir(HostEnv::current());
}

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
    // A null bridge is replaced by a fresh default one, so the slot never holds null.
    bridgeSlot() = bridge ? std::move(bridge) : std::make_shared<PlatformBridge>();
}

std::shared_ptr<const PlatformBridge> platformBridge() {
    std::lock_guard lock(bridgeMutex);
    return bridgeSlot();
}

std::string get_platform() { return platformBridge()->get_platform(); }
bool getStoragePerm() { return platformBridge()->getStoragePerm(); }

double uclock() {
    using namespace std::chrono;
    // Wall-clock time, which can jump when the system clock is set.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void sleepSeconds(double seconds) {
    // The negated test also catches NaN. The cap keeps huge or infinite values within what
    // sleep_for can convert.
    if (!(seconds > 0)) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(seconds, 1.0e9)));
}

bool openURLWith(const std::string& program, std::string_view url) {
    // An address is a single argument; one that looks like an option or
    // carries a NUL byte is refused rather than handed on.
    if (url.empty() || url.front() == '-' || url.find('\0') != std::string_view::npos) return false;
    try {
        std::string prog = program;
        std::string arg(url);
        std::vector<char*> argv{prog.data(), arg.data(), nullptr};
        pid_t pid = 0;
        // posix_spawnp searches PATH for `program`; the child gets argv[0] as the program name and
        // the address as its only argument.
        if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            return true;  // no browser: not examined, as for a browser that fails later
        // Reap the child without making the caller wait for the browser.
        std::thread([pid] {
            int status = 0;
            // The wait is retried after EINTR, so an interrupting signal does not leave the child
            // unreaped.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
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

}  // namespace tavro
