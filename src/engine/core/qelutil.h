// Shared utilities: named-setting defaults, time formatting, console messages,
// the user's name and preferences folder, clocks, the web browser and the
// image-library switch.
#pragma once

#include "engine/host/resampling.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/errors.h"

namespace tavro {

// Named settings are aggregates of optionals; a value the caller gave wins,
// so a default only fills a field that is still unset.
template <class T, class U>
void kwdefault(std::optional<T>& field, U&& value) {
    if (!field) field = std::forward<U>(value);
}

// "%d:%02d" below an hour, "%d:%02d:%02d" from an hour up; "0:00" for zero,
// negative or non-finite times; fractions of a second are dropped.
std::string format_time(double seconds);

// One line on the error stream: "<PACKAGE>: ERROR: <message>" for level 0,
// "WARNING" for 1 and "DEBUG WARNING" for 2.
void print_err(std::string_view message, int level = 1);
void print_err(std::ostream& out, std::string_view message, int level = 1);

std::string latin1_to_ascii(std::string_view name);

// The number of characters of UTF-8 text.
std::size_t utf8Length(std::string_view text);
// The first `n` characters of UTF-8 text, never cutting a character apart.
std::string firstChars(std::string_view text, std::size_t n);
// Text from outside (a typed number, a file's value) for a message: as it is
// up to `n` characters, else its first `n` characters, "..." and how many
// characters it has, so that a message never grows with what it quotes.
std::string abridged(std::string_view text, std::size_t n = 40);

// Strict UTF-8: no malformed sequences, overlong forms, surrogates or code
// points above U+10FFFF.
bool validUtf8(std::string_view s);
// The text of a file's bytes: UTF-8 without a leading byte-order mark, or,
// when the bytes are not UTF-8, Latin-1 turned into UTF-8.
std::string utf8OrLatin1Text(std::string_view bytes);

// Key for file names: the UTF-8 name lower-cased, keeping only letters and
// digits of any script and "_"; a trailing "+" becomes "plus".
std::string latin1_normalize(std::string_view name);

// The environment that decides the user's name and preferences folder;
// `current()` reads the running process's.
struct HostEnv {
    bool windows = false;
    std::string cwd = ".";  // the working folder, where a portable "config" is looked for
    std::optional<std::string> HOME, APPDATA, USERPROFILE, HOMEDRIVE, HOMEPATH;
    std::optional<std::string> USER, LOGNAME, USERNAME;

    static HostEnv current();
};

// Possibly empty; white space trimmed.
std::string getusername();
std::string getusername(const HostEnv& env);

// The user's preferences folder; the folder name is always the edition name,
// whatever `package` says. Never fails and does not create the folder.
std::string getprefdir(std::string_view package = {});
std::string getprefdir(const HostEnv& env);

// What a phone platform's layer answers; the default is a desktop
// with storage permission and no storage folders of its own.
class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;
    virtual std::string get_platform() const;
    virtual bool getStoragePerm() const { return true; }
    virtual std::string primaryExternalStorage() const { return {}; }
    virtual std::string appStorage() const { return {}; }
};
// Null restores the default bridge.
void setPlatformBridge(std::shared_ptr<const PlatformBridge> bridge);
std::shared_ptr<const PlatformBridge> platformBridge();
std::string get_platform();
bool getStoragePerm();

// Seconds since the epoch, with sub-second resolution.
double uclock();
// Sleeps for a fraction of seconds; zero, negative or NaN return at once.
void usleep(double seconds);

// Starts the system browser on the address (as an argument vector, never
// through a shell) and answers true even when no browser could be started;
// false only for an address that cannot be passed on.
bool openURL(std::string_view url);
// The same with another program, which gets the address as its one argument.
bool openURLWith(const std::string& program, std::string_view url);

// True once the image library is loaded for the front end; the image code
// sets it at start-up, before anything reads it.
extern bool USE_IMAGE_LIBRARY;

// The filter for scaling card images: 0 without the image library, else Lanczos.
int get_default_resampling();

}  // namespace tavro
