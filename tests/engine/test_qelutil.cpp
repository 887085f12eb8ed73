/*
 * Tests for engine utilities: assertion macros that throw ProgrammingError carrying place and
 * expression, kwdefault filling optional settings, time formatting, error prefixes, name
 * normalization, user-name and preference-directory lookup from a HostEnv, a platform bridge that
 * moves HOME on a phone, the wall clock and sleep, launching a browser, and default resampling.
 * Most tests run a table of cases in a loop. Tests that change process state (environment,
 * settings, platform bridge, USE_IMAGE_LIBRARY) save it first and put it back afterwards, so later
 * tests see it unchanged.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <thread>

#include "../support/tempdir.h"
#include "../support/wait.h"
#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/kwdefault.h"
#include "engine/core/settings.h"
#include "engine/core/text.h"
#include "engine/host/resampling.h"
#include "engine/io/platform.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;

using testing_support::TempDir;

// Restores an environment variable when the test ends.
struct EnvGuard {
    std::string name;
    // Empty when the variable was unset at construction, so the destructor removes it rather than
    // leaving an empty value behind.
    std::optional<std::string> saved;
    explicit EnvGuard(std::string n) : name(std::move(n)) {
        if (const char* v = std::getenv(name.c_str())) saved = v;
    }
    ~EnvGuard() {
        // Overwrite flag 1 replaces whatever value the test set.
        if (saved) ::setenv(name.c_str(), saved->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
};

TEST(Errors, AssertionsThrowProgrammingErrorWithPlace) {
    try {
        const int stacks = 0;
        // Fails because stacks is 0; the message must name this file followed by a colon, and must
        // quote the expression text.
        TAVRO_ASSERT(stacks > 0);
        // Reached only if the macro did not throw.
        FAIL() << "no exception";
    } catch (const ProgrammingError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("test_qelutil.cpp:"), std::string::npos) << what;
        EXPECT_NE(what.find("stacks > 0"), std::string::npos) << what;
    }
    EXPECT_THROW(TAVRO_ASSERT_MSG(false, "duplicate stack position"), ProgrammingError);
    try {
        // The message may be built at run time; the two concatenated parts must show up as "bad
        // sum".
        TAVRO_ASSERT_MSG(1 + 1 == 3, std::string("bad ") + "sum");
    } catch (const ProgrammingError& e) {
        EXPECT_NE(std::string(e.what()).find("bad sum"), std::string::npos);
    }
    EXPECT_NO_THROW(TAVRO_ASSERT(true));
    // Abstract operations fall under the same recovery path.
    EXPECT_THROW(throw SubclassResponsibility(), ProgrammingError);
}

// Named settings: the caller's value wins, then the most derived default.
struct Knobs {
    std::optional<int> max_move = {};
    std::optional<std::string> name = {};
    // Each default is applied only when present, and kwdefault leaves a value that is already set,
    // so earlier fills take priority over later ones.
    void fill(const Knobs& defaults) {
        if (defaults.max_move) kwdefault(max_move, *defaults.max_move);
        if (defaults.name) kwdefault(name, *defaults.name);
    }
};

TEST(Kwdefault, CallerThenSubclassThenBase) {
    // Trace: max_move 3 comes from the caller and survives both fills; name takes "sub" from the
    // first fill, so the second fill's "base" and 1 are ignored.
    Knobs k{.max_move = 3};
    k.fill(Knobs{.name = "sub"});
    k.fill(Knobs{.max_move = 1, .name = "base"});
    EXPECT_EQ(k.max_move, 3);
    EXPECT_EQ(k.name, "sub");
    std::optional<int> unset;
    // An empty optional takes the default.
    kwdefault(unset, 7);
    EXPECT_EQ(unset, 7);
}

TEST(FormatTime, Table) {
    const std::pair<double, const char*> cases[] = {
        {0, "0:00"},        {-5, "0:00"},         {0.9, "0:00"},       {59.9, "0:59"},
        {61, "1:01"},       {3599.5, "59:59"},    {3600, "1:00:00"},   {90061, "25:01:01"},
        {std::nan(""), "0:00"}, {-std::numeric_limits<double>::infinity(), "0:00"},
    };
    // Negative, NaN and minus infinity all give "0:00". Fractions are dropped, so 3599.5 gives
    // "59:59". Hours do not wrap at a day: 90061 is 25 h 1 min 1 s.
    for (const auto& [secs, text] : cases) EXPECT_EQ(format_time(secs), text) << secs;
    // Plus infinity only has to give some text.
    EXPECT_FALSE(format_time(std::numeric_limits<double>::infinity()).empty());
}

TEST(PrintErr, PrefixPerLevel) {
    const std::pair<int, const char*> cases[] = {
        {0, "Tavrine: ERROR: disk full\n"},
        {1, "Tavrine: WARNING: disk full\n"},
        {2, "Tavrine: DEBUG WARNING: disk full\n"},
    };
    // Level 0 gives ERROR, 1 gives WARNING and 2 gives DEBUG WARNING, each on a line ending in a
    // newline.
    for (const auto& [level, line] : cases) {
        std::ostringstream out;
        print_err(out, "disk full", level);
        EXPECT_EQ(out.str(), line);
    }
}

TEST(Latin1, NormalizeTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"Forty Thieves", "fortythieves"},
        {"Klondike (2 decks)", "klondike2decks"},
        {"Spider+", "spiderplus"},
        {"Ten+Ten", "tenten"},
        {"a_b-c.d", "a_bcd"},
        {"", ""},
        {"Königsberg", "königsberg"},
        {"ÉCARTÉ", "écarté"},
        {"Ωmega Солитер", "ωmegaсолитер"},
        {"\xD9\xA1\xD9\xA2 x", "\xD9\xA1\xD9\xA2x"},  // Arabic-Indic digits count
        {"ab\xFF\xC3", "ab"},                           // broken UTF-8 is dropped
        {"× ÷ ·", ""},
    };
    // Keys are lowercased and lose spaces, brackets, hyphens and dots, while underscores stay.
    // "Spider+" gives "spiderplus" but "Ten+Ten" gives "tenten". Non-Latin letters and digits are
    // kept, invalid UTF-8 bytes are dropped, and a string of symbols only becomes empty.
    for (const auto& [name, key] : cases) EXPECT_EQ(latin1_normalize(name), key) << name;
    // Accented letters pass through unchanged.
    EXPECT_EQ(latin1_to_ascii("Königsberg"), "Königsberg");
}

TEST(UserName, Table) {
    struct Case { bool windows; std::optional<std::string> user, logname, username; const char* result; };
    const Case cases[] = {
        {false, "  bob \n", "log", "win", "bob"},
        {false, "", "  log ", std::nullopt, "log"},
        {false, std::nullopt, "log", std::nullopt, "log"},
        {false, std::nullopt, std::nullopt, "win", ""},
        {true, "bob", "log", " win ", "win"},
        {true, "bob", std::nullopt, std::nullopt, ""},
    };
    // Off Windows, USER is trimmed and wins, an empty USER falls through to LOGNAME, and USERNAME
    // is ignored. On Windows only USERNAME counts. When none applies the result is empty.
    for (const auto& c : cases) {
        HostEnv env;
        env.windows = c.windows;
        env.USER = c.user;
        env.LOGNAME = c.logname;
        env.USERNAME = c.username;
        EXPECT_EQ(getusername(env), c.result);
    }
}

TEST(PrefDir, Posix) {
    TempDir tmp;
    const std::string home = tmp.path.string();
    std::ofstream(tmp.path / "file") << "x";
    struct Case { std::optional<std::string> HOME; std::string result; };
    const Case cases[] = {
        {home, home + "/.Tavrine"},
        {"  " + home + "\t", home + "/.Tavrine"},
        {home + "/", home + "/.Tavrine"},
        {std::nullopt, "./.Tavrine"},
        {"", "./.Tavrine"},
        {home + "/file", "./.Tavrine"},
        {home + "/missing", "./.Tavrine"},
    };
    // HOME is trimmed and loses a trailing slash. An unset or empty HOME, a path to a file, or a
    // missing path all fall back to "./.Tavrine".
    for (const auto& c : cases) {
        HostEnv env;
        env.cwd = home;
        env.HOME = c.HOME;
        EXPECT_EQ(getprefdir(env), c.result) << c.HOME.value_or("<unset>");
    }
}

TEST(PrefDir, Windows) {
    TempDir portable, plain;
    fs::create_directory(portable.path / "config");
    HostEnv env;
    env.windows = true;
    env.cwd = portable.path.string();
    env.APPDATA = "C:\\Users\\ann\\AppData\\Roaming";
    // A "config" directory in the working directory takes priority over APPDATA.
    EXPECT_EQ(getprefdir(env), "config");  // a portable installation wins over APPDATA

    env.cwd = plain.path.string();
    // Fallback order: APPDATA, then USERPROFILE, then HOMEDRIVE joined with HOMEPATH, each with
    // "Tavrine" appended.
    EXPECT_EQ(getprefdir(env), "C:\\Users\\ann\\AppData\\Roaming\\Tavrine");
    env.APPDATA = "";
    env.USERPROFILE = "C:\\Users\\ann";
    EXPECT_EQ(getprefdir(env), "C:\\Users\\ann\\Tavrine");
    env.USERPROFILE.reset();
    env.HOMEDRIVE = "D:";
    env.HOMEPATH = "\\home\\ann";
    EXPECT_EQ(getprefdir(env), "D:\\home\\ann\\Tavrine");
    env.HOMEDRIVE.reset();
    env.HOMEPATH.reset();
    // The last fallback is checked only when that host path is absent.
    if (!fs::exists("/windows/Application Data")) {
        EXPECT_EQ(getprefdir(env), "/Tavrine");
    }
}

// Reports android, with a chosen storage permission; the permission selects "/sdcard" or
// "/data/app" as HOME below.
struct FakePhone : PlatformBridge {
    bool perm;
    explicit FakePhone(bool p) : perm(p) {}
    std::string get_platform() const override { return "android"; }
    bool getStoragePerm() const override { return perm; }
    std::string primaryExternalStorage() const override { return "/sdcard"; }
    std::string appStorage() const override { return "/data/app"; }
};

TEST(PrefDir, TouchOnPhoneMovesHome) {
    EnvGuard home("HOME");
    const bool own_storage = settings().CAPS.platform_storage;
    const std::string before = std::getenv("HOME") ? std::getenv("HOME") : "";
    // Runs even when an assertion ends the test early, restoring the storage flag and clearing the
    // bridge; EnvGuard puts HOME back.
    struct Restore {
        bool own_storage;
        ~Restore() {
            settings().CAPS.platform_storage = own_storage;
            setPlatformBridge(nullptr);
        }
    } restore{own_storage};

    // With no bridge set, the platform is not android and storage permission reads as granted.
    EXPECT_NE(get_platform(), "android");
    EXPECT_TRUE(getStoragePerm());

    setPlatformBridge(std::make_shared<FakePhone>(true));
    settings().CAPS.platform_storage = false;  // only a front end on the phone's storage asks it
    // Without platform_storage the bridge is not consulted, so HOME is left as it was.
    getprefdir();
    EXPECT_EQ(std::getenv("HOME") ? std::string(std::getenv("HOME")) : "", before);

    settings().CAPS.platform_storage = true;
    getprefdir();
    EXPECT_STREQ(std::getenv("HOME"), "/sdcard");
    setPlatformBridge(std::make_shared<FakePhone>(false));
    getprefdir();
    EXPECT_STREQ(std::getenv("HOME"), "/data/app");
}

TEST(Clock, UclockIsWallClockAndUsleepSleeps) {
    // uclock must agree with the system clock to within 5 s.
    const double now = uclock();
    const auto sys = std::chrono::duration<double>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(now, sys, 5.0);
    const double t0 = uclock();
    sleepSeconds(0.02);
    // Allows for timer slack below the requested 20 ms.
    EXPECT_GE(uclock() - t0, 0.015);
    // Negative and NaN durations only have to return.
    sleepSeconds(-1);
    sleepSeconds(std::nan(""));
}

TEST(OpenURL, PassesAddressAsOneArgument) {
    TempDir tmp;
    // `touch` stands in for the browser: a shell would split or interpret this name.
    const fs::path target = tmp.path / "a b;echo $HOME|x";
    // The name contains a space, a semicolon, $HOME and a pipe.
    EXPECT_TRUE(openURLWith("touch", target.string()));
    // The browser runs on its own.
    testing_support::waitUntil([&] { return fs::exists(target); });
    EXPECT_TRUE(fs::exists(target));
    // Exactly one entry shows the name reached touch as a single argument.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path), fs::directory_iterator()), 1);
}

TEST(OpenURL, MissingBrowserStillTrueUnsafeAddressFalse) {
    // A browser that cannot be found still reports true. Empty addresses, addresses starting with
    // a dash, and addresses with an embedded NUL are refused.
    EXPECT_TRUE(openURLWith("tavro-no-such-browser", "https://example.org/"));
    EXPECT_FALSE(openURLWith("true", ""));
    EXPECT_FALSE(openURLWith("true", "--help"));
    EXPECT_FALSE(openURLWith("true", std::string_view("a\0b", 3)));
}

TEST(Resampling, FollowsImageLibrary) {
    // A global flag, saved here and restored at the end.
    const bool saved = USE_IMAGE_LIBRARY;
    USE_IMAGE_LIBRARY = false;
    EXPECT_EQ(get_default_resampling(), 0);
    USE_IMAGE_LIBRARY = true;
    EXPECT_EQ(get_default_resampling(), RESAMPLE_LANCZOS);
    USE_IMAGE_LIBRARY = saved;
}

}  // namespace
}  // namespace tavro
