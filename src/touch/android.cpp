// The phone platform's calls, each with its path for a build without a phone.
#include "touch/android.h"

#include "engine/core/mygettext.h"
#include "touch/tklog.h"

namespace tavro::touch {

namespace {
// The bridge every call below consults; while it is null each function takes its path for a build
// without a phone. setPhoneBridge only stores the pointer, and nothing in this file deletes it.
PhoneBridge* g_bridge = nullptr;
const char* const STORAGE_PERM = "android.permission.WRITE_EXTERNAL_STORAGE";
}  // namespace

PhoneBridge* phoneBridge() { return g_bridge; }
void setPhoneBridge(PhoneBridge* bridge) { g_bridge = bridge; }

// With a bridge the answer is "android", whatever touchkit reports.
std::string get_platform() { return g_bridge ? std::string("android") : touchkit::platform(); }

// Only a window strictly narrower than tall gets the full pane: 800 by 1200 gives (1.0, 1.0),
// while 1200 by 800 and a square 1000 by 1000 both give (0.5, 1.0).
touchkit::Vec get_menu_size_hint(double width, double height) {
    return width < height ? touchkit::Vec{1.0, 1.0} : touchkit::Vec{0.5, 1.0};
}

touchkit::Vec get_menu_size_hint() {
    const touchkit::Loop* l = touchkit::Loop::current();
    // Without a running loop a 1000 by 1000 square is assumed, so the answer is (0.5, 1.0).
    const touchkit::Vec s = l ? l->size() : touchkit::Vec{1000, 1000};
    return get_menu_size_hint(s.x, s.y);
}

void set_fullscreen(bool on) {
    if (g_bridge) g_bridge->setWindowStyle(on);
}

std::optional<std::string> get_screen_ori() {
    if (!g_bridge) return std::nullopt;
    const auto [w, h] = g_bridge->displaySize();
    // Equal sides count as portrait, since only a strictly wider display is landscape.
    std::string ori = w > h ? "landscape" : "portrait";
    debugLog("LApp: ori = " + ori);
    return ori;
}

bool AndroidPerms::getPerm(const std::string& name) const { return g_bridge ? g_bridge->checkPermission(name) : true; }

// Stops at the first refused name. An empty list gives true, and so does any list without a
// bridge, because getPerm grants everything then.
bool AndroidPerms::getPerms(const std::vector<std::string>& names) const {
    for (const auto& n : names)
        if (!getPerm(n)) return false;
    return true;
}

void AndroidPerms::requestPerms(const std::vector<std::string>& names) {
    // Without a bridge nothing is logged or asked. At level 29 or below, one dialog is requested
    // for all the names together.
    if (!g_bridge) return;
    const int level = g_bridge->sdkLevel();
    debugLog("androidperms: API version " + std::to_string(level));
    // From this level on shared storage needs no write permission.
    if (level > 29) return;
    debugLog("androidperms: invoke permission dialog");
    g_bridge->requestPermissions(names);
}

bool getStoragePerm() { return AndroidPerms().getPerms({STORAGE_PERM}); }
void requestStoragePerm() { AndroidPerms().requestPerms({STORAGE_PERM}); }

void AndroidRot::lock(bool toaster) {
    // The bridge call and the toast run only on a change from unlocked, so a second lock stays
    // silent. The flag is set even without a bridge, which is what lets toggle flip it off the
    // phone.
    if (g_bridge && !locked_) {
        g_bridge->setOrientationLocked(true);
        if (toaster) AndroidToaster().toastShort(_("screen rotation disabled"));
    }
    locked_ = true;
}

void AndroidRot::unlock(bool toaster) {
    if (g_bridge && locked_) {
        g_bridge->setOrientationLocked(false);
        if (toaster) AndroidToaster().toastShort(_("screen rotation enabled"));
    }
    locked_ = false;
}

bool AndroidRot::toggle() {
    // Returns the new state. Both branches toast, since the toaster argument defaults to true.
    if (locked_) unlock();
    else lock();
    return locked_;
}

AndroidRot& AndroidScreenRotation() {
    // One instance for the whole program, made on the first call, so the lock state carries over
    // between callers.
    static AndroidRot r;
    return r;
}

void AndroidToast::toastShort(const std::string& text) {
    // The bool passed to the bridge is false here and true in toastLong; it selects the long
    // duration.
    if (g_bridge) g_bridge->toast(text, false);
}

void AndroidToast::toastLong(const std::string& text) {
    if (g_bridge) g_bridge->toast(text, true);
}

AndroidToast& AndroidToaster() {
    static AndroidToast t;
    return t;
}

}  // namespace tavro::touch
