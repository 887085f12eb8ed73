// The help window of the Tk front ends.
#include "ui/tktile/htmlviewer.h"

#include <algorithm>

#include "app/app.h"
#include "app/buttonrow.h"
#include "app/pictureimage.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/io/dataloader.h"
#include "ui/tktile/statusbar.h"
#include "ui/tktile/qeldialog.h"

namespace tavro::tktile {

using tktile::CallbackArgs;
using tktile::Obj;
using tktile::TclError;

// A function-local static, so every viewer in the process shares one table; inWindow adds "disk"
// to it only when that name is still missing.
std::map<std::string, std::string>& HTMLViewer::symbols_fn() {
    static std::map<std::string, std::string> table;
    return table;
}

// The loaded pictures of symbols_fn, shared by all viewers; each constructor loads every listed
// file again and overwrites the entry of the same name.
std::map<std::string, ImageRef>& HTMLViewer::symbols_img() {
    static std::map<std::string, ImageRef> table;
    return table;
}

// The order below matters: makeMargins measures target_.sans_font, which makeFonts sets, and reads
// disk_photo, which is set from symbols_img just before it.
HTMLViewer::HTMLViewer(tktile::Toolkit& tk, const std::string& parent_, Application* app_,
                       const std::optional<std::string>& home_, const WidgetSet& widgets)
    : parent(parent_), tk_(tk), widgets_(widgets), target_{tk, *this} {
    init(app_, home_);
    auto& t = tk_.tk;
    // The parent's own cursor becomes the page's normal cursor, and setBusy(false) goes back to
    // it.
    defcursor = t.str({parent, "cget", "-cursor"});
    frame = parent + ".html";
    t.call({widgets_.frame, frame, "-width", 640, "-height", 440});
    t.call({"pack", frame, "-fill", "both", "-expand", 1});
    // The window keeps its size whatever the page holds.
    t.call({"grid", "propagate", frame, 0});

    // Each button's callback id is kept in commands_ so that destroy can remove it; the helper
    // returns the button's widget path.
    const auto button = [&](const std::string& name, const std::string& label, int column, const char* sticky,
                            std::function<void()> fn) {
        const std::string path = frame + "." + name;
        const auto cb = t.addCallback([fn = std::move(fn)](const CallbackArgs&) {
            fn();
            return tktile::CALLBACK_OK;
        });
        commands_.push_back(cb);
        t.call({widgets_.button, path, "-text", label, "-width", 8, "-command", t.command(cb)});
        t.call({"grid", path, "-row", 0, "-column", column, "-sticky", sticky});
        return path;
    };
    homeButton = button("home", _("Index"), 0, "w", [this] { goHome(); });
    backButton = button("back", _("Back"), 1, "w", [this] { goBack(); });
    forwardButton = button("forward", _("Forward"), 2, "w", [this] { goForward(); });
    closeButton = button("close", _("Close"), 3, "e", [this] { destroy(); });

    const std::string page = frame + ".page";
    t.call({widgets_.frame, page});
    t.call({"grid", page, "-row", 1, "-column", 0, "-columnspan", 4, "-sticky", "nsew", "-padx", 1, "-pady", 1});
    text = page + ".text";
    scrollbar = page + ".vsb";
    t.call({widgets_.scrollbar, scrollbar, "-orient", "vertical", "-command", Obj::list({text, "yview"})});
    // The page starts disabled so the player cannot type into it; beginPage enables it while a
    // page is written and endPage disables it again.
    t.call({"text", text, "-foreground", "black", "-background", "white", "-borderwidth", 1, "-relief", "sunken",
            "-wrap", "word", "-padx", 10, "-cursor", defcursor, "-takefocus", 0, "-highlightthickness", 0,
            "-yscrollcommand", Obj::list({scrollbar, "set"}), "-tabs", Obj::list({"4c", "left"}), "-tabstyle",
            "wordprocessor", "-state", "disabled"});
    t.call({"pack", scrollbar, "-side", "right", "-fill", "y"});
    t.call({"pack", text, "-side", "left", "-fill", "both", "-expand", 1});

    statusbar = std::make_unique<HtmlStatusbar>(tk_, frame, 2, 0, 4, widgets_);
    // The buttons sit in columns 0 to 3 and only column 2 takes extra width, so Index, Back and
    // Forward stay at the left and Close, stuck to "e", reaches the right edge; row 1, the page,
    // takes all extra height.
    t.call({"grid", "columnconfigure", frame, 2, "-weight", 1});
    t.call({"grid", "rowconfigure", frame, 1, "-weight", 1});

    // The writer target gets its own copies of the widget and cursors; setBusy changes these
    // copies too, so links show the busy cursor.
    target_.text = text;
    target_.defcursor = defcursor;
    target_.handcursor = handcursor;
    // Checks statusbar because destroy resets it while a link may still report a hover.
    target_.show_url = [this](const std::string& u) {
        if (statusbar) statusbar->updateText(u);
    };
    // Without an application the press binding keeps the target's default.
    if (app != nullptr) target_.press = app->options.calcCustomMouseButtonsBinding("<{mouse_button1}>");
    makeFonts();
    for (const auto& [name, file] : symbols_fn()) symbols_img()[name] = getImage(file);
    // The bullet picture is used only when it loaded; otherwise disk_photo stays empty and list
    // labels are measured as "*".
    if (const auto it = symbols_img().find("disk"); it != symbols_img().end() && it->second)
        target_.disk_photo = tk_.photos.photo(it->second);
    makeMargins();
    initBindings();
    setNavigation(false, false);
}

// The window stays withdrawn while it is sized and placed and is shown only at the end. Example:
// on a 1920 by 1080 screen it is 650 by 864 at x 635, y 84; if the main window is mapped with its
// inside at y 200, y becomes 200 and the height min(864, 1080 − 200 − 48) = 832.
std::unique_ptr<HTMLViewer> HTMLViewer::inWindow(tktile::Toolkit& tk, const std::string& top, Application& app,
                                                 const std::string& home, const WidgetSet& widgets) {
    auto& t = tk.tk;
    t.call({"wm", "withdraw", top});
    const int sw = t.integer({"winfo", "screenwidth", top});
    const int sh = t.integer({"winfo", "screenheight", top});
    int height = sh * 8 / 10;
    const int width = std::min(650, sw * 8 / 10);
    t.call({"wm", "minsize", top, width, std::min(200, height)});
    // In the middle of the screen, moved up by about a title bar's height,
    // but never over the main window's menu bar: the player keeps its menus.
    const int x = std::max(0, (sw - width) / 2);
    int y = std::max(0, (sh - height) / 2 - 24);
    if (t.integer({"winfo", "ismapped", "."}) != 0) {
        // The main window's inside begins below its menu bar.
        const int below_menus = t.integer({"winfo", "rooty", "."});
        if (y < below_menus && below_menus < sh / 2) {
            y = below_menus;
            height = std::max(std::min(200, height), std::min(height, sh - y - 48));
        }
    }
    t.call({"wm", "geometry", top, std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) +
                                       "+" + std::to_string(y)});
    auto& symbols = symbols_fn();
    // The bullet is looked up only once per process; a failed lookup leaves the table without
    // "disk".
    if (!symbols.contains("disk") && app.dataloader) {
        try {
            symbols["disk"] = app.dataloader->findImage("disk", {"images/htmlviewer"});
        } catch (const std::exception&) {
            // Without the picture list items show "*".
        }
    }
    auto viewer = std::make_unique<HTMLViewer>(tk, top, &app, home, widgets);
    t.call({"wm", "deiconify", top});
    return viewer;
}

// destroy makes Tcl calls that may throw, and a destructor must not let an exception escape.
HTMLViewer::~HTMLViewer() {
    try {
        destroy();
    } catch (...) {
    }
}

// Helvetica and Courier at 12 are used unless the options hold non-empty "sans" and "fixed" fonts.
void HTMLViewer::makeFonts() {
    auto& t = tk_.tk;
    std::optional<Font> sans = Font{"helvetica", 12, {}};
    std::optional<Font> fixed = Font{"courier", 12, {}};
    if (app != nullptr) {
        if (const auto it = app->options.fonts.find("sans"); it != app->options.fonts.end() && it->second) sans = it->second;
        if (const auto it = app->options.fonts.find("fixed"); it != app->options.fonts.end() && it->second)
            fixed = it->second;
    }
    const auto make = [&](const std::optional<Font>& f, int add, const char* weight, const char* slant) {
        // In Tk a negative size counts pixels, so the increase keeps the sign: an h1 over sans
        // size 12 becomes 24, over size −12 it becomes −24.
        const int d = f->size < 0 ? -1 : 1;
        Font g = *f;
        g.size = f->size + add * d;
        std::string name = t.str({"font", "create", "-family", g.family, "-size", g.size, "-weight", weight,
                                  "-slant", slant});
        // Every created font name is kept so destroy can delete it.
        fonts_.push_back(name);
        return name;
    };
    target_.sans_font = make(sans, 0, "normal", "roman");
    const std::string fixed_font = make(fixed, 0, "normal", "roman");
    // How much larger each heading level is than the body font.
    const std::pair<const char*, int> heads[] = {{"h1", 12}, {"h2", 8}, {"h3", 6}, {"h4", 4}, {"h5", 2}, {"h6", 1}};
    for (const auto& [tag, add] : heads) target_.fontmap[tag] = make(sans, add, "bold", "roman");
    target_.fontmap["bold"] = make(sans, 0, "bold", "roman");
    target_.fontmap["italic"] = make(sans, 0, "normal", "italic");
    target_.fontmap["pre"] = fixed_font;
    target_.fontmap["code"] = fixed_font;
}

// Example: a 4-pixel space and a 6-pixel "*" give level 1 an indent of 16, wrapped list lines at
// 16 + 6 + 4 = 26, and block1 both margins at 16; levels go up to 8.
void HTMLViewer::makeMargins() {
    auto& t = tk_.tk;
    // Wrapped lines of a list item line up under its text, after the label;
    // a definition or quotation is indented as a whole.
    const int blank = std::max(1, t.integer({"font", "measure", target_.sans_font, " "}));
    int label = t.integer({"font", "measure", target_.sans_font, "*"});
    if (!target_.disk_photo.empty()) label = t.integer({"image", "width", target_.disk_photo});
    for (int level = 1; level <= 8; ++level) {
        const int indent = blank * 4 * level;
        t.call({text, "tag", "configure", "margin" + std::to_string(level), "-lmargin2", indent + label + blank});
        t.call({text, "tag", "configure", "block" + std::to_string(level), "-lmargin1", indent, "-lmargin2", indent});
    }
}

void HTMLViewer::initBindings() {
    auto& b = tk_.bindings;
    // Every handler returns 1, which ends the key's further handling as the header says.
    const auto stop = [](std::function<void()> fn) {
        return [fn = std::move(fn)](const tktile::TkEvent&) {
            fn();
            return 1;
        };
    };
    b.bind(parent, "WM_DELETE_WINDOW", stop([this] { destroy(); }));
    b.bind(parent, "<Escape>", stop([this] { destroy(); }));
    b.bind(parent, "<Prior>", stop([this] { page_up(); }));
    b.bind(parent, "<Next>", stop([this] { page_down(); }));
    b.bind(parent, "<Up>", stop([this] { unit_up(); }));
    b.bind(parent, "<Down>", stop([this] { unit_down(); }));
    b.bind(parent, "<Begin>", stop([this] { scroll_top(); }));
    b.bind(parent, "<Home>", stop([this] { scroll_top(); }));
    b.bind(parent, "<End>", stop([this] { scroll_bottom(); }));
    b.bind(parent, "<BackSpace>", stop([this] { goBack(); }));
}

void HTMLViewer::scroll(const char* amount, const char* what) { tk_.tk.tryCall({text, "yview", "scroll", amount, what}); }
void HTMLViewer::scroll_top() { tk_.tk.tryCall({text, "yview", "moveto", 0}); }
void HTMLViewer::scroll_bottom() { tk_.tk.tryCall({text, "yview", "moveto", 1}); }

// False once destroy has cleared parent, and also when Tcl fails to answer for the window.
bool HTMLViewer::alive() const {
    if (parent.empty()) return false;
    try {
        return tk_.tk.integer({"winfo", "exists", parent}) != 0;
    } catch (const TclError&) {
        return false;
    }
}

// Link callbacks are made by the page writer; they are removed on each new page and when the
// viewer is destroyed.
void HTMLViewer::releaseLinks() {
    for (const auto id : target_.link_callbacks) tk_.tk.removeCallback(id);
    target_.link_callbacks.clear();
}

// Clearing parent at the end makes a second call, such as the one from the destructor after Close,
// return at once.
void HTMLViewer::destroy() {
    if (parent.empty()) return;
    auto& t = tk_.tk;
    tk_.bindings.unbind_destroy(parent);
    t.tryCall({"wm", "withdraw", parent});
    t.tryCall({"destroy", parent});
    // Resetting the status bar here is what makes show_url ignore later hovers.
    statusbar.reset();
    releaseLinks();
    for (const auto id : commands_) t.removeCallback(id);
    commands_.clear();
    for (const auto& f : fonts_) t.tryCall({"font", "delete", f});
    fonts_.clear();
    parent.clear();
}

void HTMLViewer::raiseWindow(bool topmost) {
    if (parent.empty()) return;
    auto& t = tk_.tk;
    t.tryCall({"wm", "deiconify", parent});
    t.tryCall({"raise", parent});
    t.tryCall({"wm", "attributes", parent, "-topmost", topmost ? 1 : 0});
}

// Link tags are named per page and outlive the deleted text, so every "href_" tag is deleted
// before the new page is written.
std::unique_ptr<HtmlWriter> HTMLViewer::beginPage() {
    auto& t = tk_.tk;
    t.call({text, "configure", "-state", "normal"});
    t.call({text, "delete", "1.0", "end"});
    // The last page's links go with it.
    for (const auto& tag : t.call({text, "tag", "names"}).elements())
        if (tag.str().compare(0, 5, "href_") == 0) t.call({text, "tag", "delete", tag});
    releaseLinks();
    if (statusbar) statusbar->updateText("");
    // The writer writes into target_, which this viewer owns, so it must not outlive the viewer.
    return std::make_unique<tktile::tkHTMLWriter>(target_);
}

void HTMLViewer::endPage() { tk_.tk.call({text, "configure", "-state", "disabled"}); }

// The first number of each view is the fraction scrolled past at the left or top; 0 if Tcl returns
// none.
std::pair<double, double> HTMLViewer::scrollFractions() const {
    auto& t = tk_.tk;
    double x = 0;
    double y = 0;
    const auto xs = t.call({text, "xview"}).elements();
    const auto ys = t.call({text, "yview"}).elements();
    if (!xs.empty()) xs[0].toDouble(x);
    if (!ys.empty()) ys[0].toDouble(y);
    return {x, y};
}

// A negative fraction leaves that axis as it is.
void HTMLViewer::scrollTo(double xview, double yview) {
    auto& t = tk_.tk;
    // The fractions mean something once the lines are laid out.
    t.updateIdletasks();
    if (xview >= 0) t.call({text, "xview", "moveto", xview});
    if (yview >= 0) t.call({text, "yview", "moveto", yview});
}

void HTMLViewer::setNavigation(bool back_enabled, bool forward_enabled) {
    auto& t = tk_.tk;
    widgets_.setEnabled(t, backButton, back_enabled);
    widgets_.setEnabled(t, forwardButton, forward_enabled);
}

void HTMLViewer::setTitle(const std::string& title_) {
    tk_.tk.call({"wm", "title", parent, title_});
    tk_.tk.call({"wm", "iconname", parent, title_});
}

void HTMLViewer::setBusy(bool busy) {
    auto& t = tk_.tk;
    const std::string cursor = busy ? "watch" : defcursor;
    target_.defcursor = cursor;
    // Links show the busy cursor too; when not busy they go back to the handcursor member.
    target_.handcursor = busy ? "watch" : handcursor;
    t.tryCall({text, "configure", "-cursor", cursor});
    // Draws the watch cursor before the slow work starts, as the event loop would not run until
    // then.
    if (busy) t.updateIdletasks();
}

void HTMLViewer::showError(const std::string& title_, const std::string& message) {
    tktile::DialogKw kw;
    kw.text = message;
    kw.bitmap = "error";
    kw.strings = {tavro::ButtonSpec::text(_("&OK"))};
    kw.default_ = 0;
    // After destroy the box goes on the main window "." instead.
    tktile::QelMessageDialog d(tk_, parent.empty() ? "." : parent, title_, kw, widgets_);
}

// Help pictures never go through the image library.
ImageRef HTMLViewer::loadImage(const std::string& path) { return tavro::loadImage(path, false); }

void HTMLViewer::embedImage(const ImageRef& image) {
    const std::string photo = tk_.photos.photo(image);
    // An image with no photo is skipped; the rest go in at the insert mark, where the writer is
    // adding text.
    if (!photo.empty()) tk_.tk.call({text, "image", "create", "insert", "-image", photo, "-padx", 0, "-pady", 0});
}

}  // namespace tavro::tktile
