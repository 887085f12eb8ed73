// The GTK main window destroyed by another client while the program still
// uses what it made for the window's drawing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <sys/wait.h>

#include "../support/xsession.h"
#include "tavrogtk/tkutil.h"
#include "tavrogtk/tkwrap.h"

namespace tavro::gtk {
namespace {

// Frees a pixmap twice, the second time after another client destroyed
// the main window when `lost`, and ends the process with status 0 if that
// ended nothing. GDK's own handler ends the process on the error.
[[noreturn]] void freePixmapTwice(bool lost) {
    initGtk();
    testing_support::XClient other;
    QelRoot root;
    Display* d = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const XID xid = GDK_WINDOW_XID(root.window()->window);
    const Pixmap pixmap = XCreatePixmap(d, xid, 4, 4, DefaultDepth(d, DefaultScreen(d)));
    XFreePixmap(d, pixmap);
    XSync(d, False);
    if (lost) other.destroyOnly(xid);
    XFreePixmap(d, pixmap);
    XSync(d, False);
    processPending();
    std::fflush(nullptr);
    std::_Exit(0);
}

// GDK may not yet have read that the window went while it uses and frees
// what it made for its drawing (pictures, pixmaps, graphics contexts): their
// errors end nothing once the window is gone. While the window is there
// such an error is still GDK's, which ends the program: that shows the
// error does come, and that only the window's loss drops it. (GDK's error
// trap cannot tell: it puts GDK's handler in front while it is set.)
TEST(GtkLostWindow, DrawingErrorsAfterTheWindowWasDestroyedFromOutsideEndNothing) {
    try {
        initGtk();
    } catch (const GtkInitError&) {
        GTEST_SKIP() << "no display: GTK test skipped";
    }
    // Each case in a process of its own, started afresh.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(freePixmapTwice(false), [](int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 0); },
                "BadPixmap")
        << "with the window there, the error is GDK's";
    EXPECT_EXIT(freePixmapTwice(true), ::testing::ExitedWithCode(0), "")
        << "once the window went, the error ends nothing";
}

}  // namespace
}  // namespace tavro::gtk
