// The running system: the user's name and preferences folder, the phone
// platform's bridge, the wall clock and sleeping, and the web browser.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavro {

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
void sleepSeconds(double seconds);

// Starts the system browser on the address (as an argument vector, never
// through a shell) and answers true even when no browser could be started;
// false only for an address that cannot be passed on.
bool openURL(std::string_view url);
// The same with another program, which gets the address as its one argument.
bool openURLWith(const std::string& program, std::string_view url);

}  // namespace tavro
