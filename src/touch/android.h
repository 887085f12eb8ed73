// The phone platform as the touch front end asks for it: the platform name,
// the pane size rule, full screen, the screen orientation, the storage
// permission, the rotation lock and the platform's own toasts. The bridge to
// the phone's interfaces exists only in a phone build; everywhere else each
// call takes its path without it: permissions count as granted, requests,
// toasts and full-screen changes do nothing, the orientation is unknown and
// the rotation lock only flips its flag.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "touch/touchkit/touchkit.h"

namespace tavro::touch {

// A phone bridge: what a phone build supplies. Tests put a fake one in.
class PhoneBridge {
public:
    virtual ~PhoneBridge() = default;
    virtual int sdkLevel() const = 0;
    virtual bool checkPermission(const std::string& name) const = 0;
    virtual void requestPermissions(const std::vector<std::string>& names) = 0;
    virtual void setOrientationLocked(bool locked) = 0;
    virtual void toast(const std::string& text, bool long_duration) = 0;
    virtual void setWindowStyle(bool fullscreen) = 0;
    virtual std::pair<int, int> displaySize() const = 0;
};

// The bridge of this build; null without a phone.
PhoneBridge* phoneBridge();
void setPhoneBridge(PhoneBridge* bridge);

std::string get_platform();
// (1.0, 1.0) when the window is narrower than tall, else (0.5, 1.0).
touchkit::Vec get_menu_size_hint();
touchkit::Vec get_menu_size_hint(double width, double height);
void set_fullscreen(bool on = true);
// "landscape", "portrait", or none without a phone.
std::optional<std::string> get_screen_ori();

class AndroidPerms {
public:
    bool getPerm(const std::string& name) const;
    bool getPerms(const std::vector<std::string>& names) const;
    void requestPerms(const std::vector<std::string>& names);
};

bool getStoragePerm();
void requestStoragePerm();

class AndroidRot {
public:
    bool isLocked() const { return locked_; }
    void lock(bool toaster = true);
    void unlock(bool toaster = true);
    bool toggle();

private:
    bool locked_ = false;
};

AndroidRot& AndroidScreenRotation();

class AndroidToast {
public:
    void toastShort(const std::string& text);
    void toastLong(const std::string& text);
};

AndroidToast& AndroidToaster();

}  // namespace tavro::touch
