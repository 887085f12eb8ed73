// The GTK main window destroyed by another client while the program still
// uses what it made for the window's drawing.
#include <gtest/gtest.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "../support/xsession.h"
#include "tavrogtk/tkutil.h"
#include "tavrogtk/tkwrap.h"

namespace tavro::gtk {
namespace {

// GDK may not yet have read that the window went while it uses and frees
// what it made for its drawing (pictures, pixmaps, graphics contexts): their
// errors end nothing once the window is gone. Here a pixmap is freed twice
// after the window went; GDK's own handler would end the process.
TEST(GtkLostWindow, DrawingErrorsAfterTheWindowWasDestroyedFromOutsideEndNothing) {
    try {
        initGtk();
    } catch (const GtkInitError&) {
        GTEST_SKIP() << "no display: GTK test skipped";
    }
    testing_support::XClient other;
    ASSERT_TRUE(other.ok());
    QelRoot root;
    Display* d = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const XID xid = GDK_WINDOW_XID(root.window()->window);
    const Pixmap pixmap = XCreatePixmap(d, xid, 4, 4, DefaultDepth(d, DefaultScreen(d)));
    XFreePixmap(d, pixmap);
    XSync(d, False);
    other.destroyOnly(xid);
    XFreePixmap(d, pixmap);
    XSync(d, False);
    processPending();
    // Still here, and the display still answers.
    EXPECT_GE(XPending(d), 0);
}

}  // namespace
}  // namespace tavro::gtk
