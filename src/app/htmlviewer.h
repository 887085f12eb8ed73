// The help viewer's logic, shared by every front end: the history with Back
// and Forward, the visited pages, the scroll position of each history entry,
// the image cache and the home page; pages are read from the data folder
// only, and outside addresses go to the system's web browser. A front end
// supplies the window, the text, the buttons and the status bar.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/images.h"

namespace tavro {

class Application;
class HtmlWriter;

// The link prefixes that are not files of the data folder.
const std::vector<std::string>& REMOTE_PROTOCOLS();

// Pages larger than this are refused: the help pages are a few kilobytes.
inline constexpr std::size_t HTML_MAX_PAGE_BYTES = 1 << 20;
// Images larger than this are not loaded.
inline constexpr std::size_t HTML_MAX_IMAGE_BYTES = 4 << 20;

// A page that could not be opened: the message says why.
class HtmlPageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct HtmlHistoryEntry {
    std::string url;
    double xview = 0;
    double yview = 0;
    friend bool operator==(const HtmlHistoryEntry&, const HtmlHistoryEntry&) = default;
};

class Base_HTMLViewer {
public:
    virtual ~Base_HTMLViewer() = default;

    // ---- Fields ----
    Application* app = nullptr;          // none when the viewer runs on its own
    std::string root;                    // the data folder: nothing outside it is opened
    std::optional<std::string> home;     // none: the first page shown becomes home
    std::optional<std::string> url;      // the page shown
    std::vector<HtmlHistoryEntry> history;
    int index = 0;                       // the current entry counting from 1; 0 while empty
    std::vector<std::string> visited_urls;
    std::map<std::string, ImageRef> images;  // null for a file that could not be loaded
    // The program title in messages.
    std::string title = "Tavro";

    // Sets the application (or none), the home page, the data folder the
    // pages come from and the program title.
    void init(Application* app, const std::optional<std::string>& home);

    // ---- Pages and history ----
    // Shows a page; false when it was not shown (an outside address handed
    // to the browser, or a page that could not be read, with a message).
    bool display(const std::string& url, bool add = true, bool relpath = true, double xview = 0, double yview = 0);
    void goBack();
    void goForward();
    void goHome();
    void updateHistoryXYView();
    void addHistory(const std::string& url, double xview = 0, double yview = 0);
    // The path url names: normalised, and relative to the page shown (or
    // `baseurl`) when relpath is on. A "file://" prefix and a "#part" are dropped.
    std::string basejoin(const std::string& url, const std::optional<std::string>& baseurl = std::nullopt,
                         bool relpath = true) const;
    // The form of a link that is shown and compared.
    std::string normurl(const std::string& url, bool with_protocol = true) const;
    // The page's text and its resolved path (a folder means its "index.html");
    // HtmlPageError for a missing, unreadable, too large or outside file.
    std::pair<std::string, std::string> openfile(const std::string& url) const;
    // A link was pressed: remember where the page was scrolled, and follow it.
    void followLink(const std::string& href);
    bool isVisited(const std::string& href) const;

    // ---- Images ----
    // The cached picture of the file, loading it once; null when it cannot be shown.
    ImageRef getImage(const std::string& fn);
    void showImage(const std::string& src, const std::string& alt, bool ismap, const std::string& align, int width,
                   int height);

    void errorDialog(const std::string& msg);

    // ---- What the front end supplies ----
    // Whether the window still exists.
    virtual bool alive() const = 0;
    // Closes the window and forgets it.
    virtual void destroy() = 0;
    // De-iconifies and raises the window; with topmost it stays above the others.
    virtual void raiseWindow(bool topmost) {}

protected:
    // Empties the text and makes it editable; the writer of the new page.
    virtual std::unique_ptr<HtmlWriter> beginPage() = 0;
    // The page is written: the text becomes read-only again.
    virtual void endPage() = 0;
    // The first visible horizontal and vertical fractions.
    virtual std::pair<double, double> scrollFractions() const = 0;
    // Scrolls to the fractions; a negative one leaves its direction as it is.
    virtual void scrollTo(double xview, double yview) = 0;
    virtual void setNavigation(bool back_enabled, bool forward_enabled) = 0;
    // The window's title and icon name.
    virtual void setTitle(const std::string& title) = 0;
    // The watch cursor while a page is drawn.
    virtual void setBusy(bool busy) = 0;
    virtual void showError(const std::string& title, const std::string& message) = 0;
    // The picture of an image file, or null when it is none.
    virtual ImageRef loadImage(const std::string& path) = 0;
    virtual void embedImage(const ImageRef& image) = 0;
    // Hands an outside address to the system's browser (never a shell).
    virtual bool openURL(const std::string& url);
    // Whether the path lies inside the data folder.
    bool insideRoot(const std::string& path) const;
};

}  // namespace tavro
