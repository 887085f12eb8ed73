// The help viewer's logic: pages, history, links, images.
#include "app/htmlviewer.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/app.h"
#include "app/htmlreader.h"
#include "engine/core/game.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/io/dataloader.h"
#include "engine/io/platform.h"

namespace tavro {

namespace fs = std::filesystem;

// Shows help pages from the data folder in a front end's window and keeps their navigation state.
// display resolves a link with basejoin, reads it through openfile, which refuses paths outside
// root and files that are too large, records it with addHistory, and renders it with renderHtml
// into the writer that the front end returns from beginPage. The history is a vector with a
// 1-based index. goBack and goForward move the index before calling display and move it back when
// display fails. followLink and both moves store the current scroll fractions before leaving the
// page. Addresses with a prefix from the list built here are never read as files; they go to
// openURL. Images come through a cache keyed by path.
const std::vector<std::string>& REMOTE_PROTOCOLS() {
    static const std::vector<std::string> list{"ftp:", "gopher:", "http:", "https:", "mailto:", "news:", "telnet:"};
    return list;
}

namespace {

std::optional<std::string> remoteProtocol(const std::string& url) {
    for (const auto& p : REMOTE_PROTOCOLS())
        if (url.compare(0, p.size(), p) == 0) return p;
    return std::nullopt;
}

// Each search restarts after the inserted value, so a value that contains the key is not replaced
// again. Replacing "%(a)" with "x%(a)" in "%(a)" gives "x%(a)" and then stops.
std::string replaceAll(std::string text, const std::string& key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// The path part of a link: a "file://" prefix and a "#part" or "?query" go.
std::string pathOf(std::string url) {
    if (url.compare(0, 7, "file://") == 0) url.erase(0, 7);
    if (const auto at = url.find_first_of("#?"); at != std::string::npos) url.erase(at);
    return url;
}

}  // namespace

void Base_HTMLViewer::init(Application* app_, const std::optional<std::string>& home_) {
    app = app_;
    home = home_;
    title = settings().TITLE;
    if (app != nullptr && app->dataloader) root = app->dataloader->dir();
}

bool Base_HTMLViewer::openURL(const std::string& url) { return tavro::openURL(url); }

std::string Base_HTMLViewer::basejoin(const std::string& url_, const std::optional<std::string>& baseurl,
                                      bool relpath) const {
    // Without baseurl, links resolve against the page shown. Before any page is shown, base is
    // none and the path stays as given.
    const std::optional<std::string>& base = baseurl ? baseurl : url;
    fs::path p = fs::path(pathOf(url_));
    if (p.empty() && base) return *base;  // "#part": the page shown
    // A relative link is joined to the base's folder, so base "/d/help/a.html" with "b.html" gives
    // "/d/help/b.html". Lexical normalisation folds ".." without touching the disk, so the
    // containment test is still up to openfile.
    if (relpath && base && !p.is_absolute()) p = fs::path(*base).parent_path() / p;
    return p.lexically_normal().string();
}

std::string Base_HTMLViewer::normurl(const std::string& url_, bool with_protocol) const {
    // Remote addresses pass through unchanged. Everything else is resolved against the page shown,
    // with relpath on.
    if (remoteProtocol(url_)) return url_;
    std::string u = basejoin(url_);
    if (with_protocol) u = "file://" + u;
    return u;
}

bool Base_HTMLViewer::insideRoot(const std::string& path) const {
    // With no data folder (no application or no loader at init), no page or image is accepted.
    if (root.empty()) return false;
    std::error_code ec;
    // Links and ".." are resolved before comparing, so neither leads outside.
    const fs::path base = fs::weakly_canonical(fs::path(root), ec);
    if (ec) return false;
    // weakly_canonical also accepts a path whose tail does not exist, so a missing file is still
    // compared here and is refused later by the regular-file test.
    const fs::path full = fs::weakly_canonical(fs::path(path), ec);
    if (ec) return false;
    auto b = base.begin();
    auto f = full.begin();
    // Each component of root must equal the component at the same place in the path. Root "/d"
    // accepts "/d/help/x" but not "/data/x", which a plain string prefix would accept.
    for (; b != base.end(); ++b, ++f) {
        if (b->empty() && std::next(b) == base.end()) break;  // a trailing separator
        if (f == full.end() || *f != *b) return false;
    }
    return true;
}

std::pair<std::string, std::string> Base_HTMLViewer::openfile(const std::string& url_) const {
    fs::path p = fs::path(url_).lexically_normal();
    std::error_code ec;
    // An empty url, a trailing slash or a folder each open that folder's "index.html".
    if (url_.empty() || url_.back() == '/' || fs::is_directory(p, ec)) p /= "index.html";
    const std::string path = p.lexically_normal().string();
    // Containment is tested before existence, so an outside path gets the same message whether or
    // not it exists.
    if (!insideRoot(path)) throw HtmlPageError(_("The page is outside the program's data folder."));
    if (!fs::is_regular_file(path, ec)) throw HtmlPageError(_("No such file."));
    const auto size = fs::file_size(path, ec);
    if (ec) throw HtmlPageError(ec.message());
    // The size is checked before the buffer is allocated, so at most HTML_MAX_PAGE_BYTES are
    // reserved.
    if (size > HTML_MAX_PAGE_BYTES) throw HtmlPageError(_("The page is too large to be shown."));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw HtmlPageError(_("The file cannot be read."));
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // If the file shrank after file_size was read, the text keeps only the bytes actually read.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) throw HtmlPageError(_("The file cannot be read."));
    return {std::move(text), path};
}

bool Base_HTMLViewer::display(const std::string& url_, bool add, bool relpath, double xview, double yview) {
    if (app != nullptr && app->game && app->game->demo) app->game->stopDemo();
    if (const auto protocol = remoteProtocol(url_)) {
        // When the address cannot be handed to the system browser, the message names it so it can
        // be opened by hand. The page shown and the history stay unchanged either way.
        if (!openURL(url_)) {
            std::string msg = _("%(app)s HTML limitation:\nThe %(protocol)s protocol is not supported yet.\n\n"
                                "Please use your standard web browser\nto open the following URL:\n%(url)s\n");
            msg = replaceAll(std::move(msg), "%(app)s", title);
            msg = replaceAll(std::move(msg), "%(protocol)s", *protocol);
            msg = replaceAll(std::move(msg), "%(url)s", url_);
            errorDialog(msg);
        }
        return false;
    }
    // Resolved against the page shown; display takes no baseurl.
    const std::string resolved = basejoin(url_, std::nullopt, relpath);
    std::string page;
    std::string path;
    try {
        std::tie(page, path) = openfile(resolved);
    } catch (const std::exception& e) {
        errorDialog(_("Unable to service request:\n") + resolved + "\n\n" + e.what());
        return false;
    }
    // url, home and the history all hold the opened path, with "index.html" for a folder, so
    // isVisited and goHome compare the same form.
    url = path;
    if (!home) home = path;
    if (add) addHistory(path, xview, yview);
    // Back is enabled when an entry exists before the current one; Forward is enabled when an
    // entry exists after it.
    setNavigation(index > 1, index < static_cast<int>(history.size()));
    setBusy(true);
    std::optional<std::string> page_title;
    {
        auto writer = beginPage();
        page_title = renderHtml(page, *writer);
        // The writer is released before endPage, so the front end's text turns read-only only
        // after the last write.
        writer.reset();
        endPage();
    }
    // Each fraction counts only between 0 and 1; -1 leaves that direction as it is.
    const bool x_ok = xview >= 0 && xview <= 1;
    const bool y_ok = yview >= 0 && yview <= 1;
    if (x_ok || y_ok) scrollTo(x_ok ? xview : -1, y_ok ? yview : -1);
    // An empty or missing title keeps the window's current title.
    if (page_title && !page_title->empty()) setTitle(*page_title);
    setBusy(false);
    return true;
}

void Base_HTMLViewer::addHistory(const std::string& url_, double xview, double yview) {
    // Each distinct path is stored once, found by a linear search.
    if (std::find(visited_urls.begin(), visited_urls.end(), url_) == visited_urls.end()) visited_urls.push_back(url_);
    // Showing the page that is already current adds no entry and only stores its scroll position.
    if (index > 0 && history[static_cast<std::size_t>(index) - 1].url == url_) {
        updateHistoryXYView();
        return;
    }
    // Cutting the history at index drops every Forward entry. After going Back from entry 3 of 3
    // to entry 2, a new link leaves entries 1, 2 and the new one, with index 3.
    history.resize(static_cast<std::size_t>(index));
    history.push_back({url_, xview, yview});
    ++index;
}

void Base_HTMLViewer::updateHistoryXYView() {
    if (index <= 0 || index > static_cast<int>(history.size())) return;
    const auto [x, y] = scrollFractions();
    auto& e = history[static_cast<std::size_t>(index) - 1];
    e.xview = x;
    e.yview = y;
}

void Base_HTMLViewer::goBack() {
    if (index <= 1) return;
    updateHistoryXYView();
    // The index moves before display so that display's setNavigation sees the new position. It is
    // moved back if the page fails.
    --index;
    const HtmlHistoryEntry e = history[static_cast<std::size_t>(index) - 1];
    if (!display(e.url, false, false, e.xview, e.yview)) {
        ++index;  // the page is gone: stay where we were
        setNavigation(index > 1, index < static_cast<int>(history.size()));
    }
}

void Base_HTMLViewer::goForward() {
    if (index >= static_cast<int>(history.size())) return;
    updateHistoryXYView();
    // Because index counts from 1, history[index] is the entry after the current one.
    const HtmlHistoryEntry e = history[static_cast<std::size_t>(index)];
    ++index;
    if (!display(e.url, false, false, e.xview, e.yview)) {
        --index;
        setNavigation(index > 1, index < static_cast<int>(history.size()));
    }
}

void Base_HTMLViewer::goHome() {
    // Nothing happens without a home page, or when home is already shown.
    if (!home || (url && *home == *url)) return;
    updateHistoryXYView();
    // Home is added to the history like a followed link, but it is not joined to the current
    // page's folder.
    display(*home, true, false);
}

void Base_HTMLViewer::followLink(const std::string& href) {
    updateHistoryXYView();
    // display's defaults apply: add to history, resolve relative to the page, and scroll to the
    // top.
    display(href);
}

bool Base_HTMLViewer::isVisited(const std::string& href) const {
    // The href is resolved the way a followed link is, and a folder gets "index.html", so it
    // matches the paths that addHistory recorded.
    const std::string u = normurl(href, false);
    if (remoteProtocol(u)) return false;
    fs::path p(u);
    std::error_code ec;
    if (fs::is_directory(p, ec)) p /= "index.html";
    const std::string path = p.lexically_normal().string();
    return std::find(visited_urls.begin(), visited_urls.end(), path) != visited_urls.end();
}

ImageRef Base_HTMLViewer::getImage(const std::string& fn) {
    // A cached null is returned as well, so a file that failed to load is not retried.
    if (const auto it = images.find(fn); it != images.end()) return it->second;
    ImageRef image;
    std::error_code ec;
    // Only pictures of the data folder, and none of a size no help page needs.
    if (insideRoot(fn) && fs::is_regular_file(fn, ec)) {
        const auto size = fs::file_size(fn, ec);
        if (!ec && size <= HTML_MAX_IMAGE_BYTES) {
            try {
                image = loadImage(fn);
            } catch (const std::exception&) {
                image = nullptr;
            }
        }
    }
    images[fn] = image;
    return image;
}

void Base_HTMLViewer::showImage(const std::string& src, const std::string&, bool, const std::string&, int, int) {
    // An empty or remote source shows nothing. A relative source is resolved against the page
    // shown.
    if (src.empty() || remoteProtocol(src)) return;
    if (const ImageRef image = getImage(basejoin(src))) embedImage(image);
}

void Base_HTMLViewer::errorDialog(const std::string& msg) {
    // Not translated, as the program's name.
    showError(title + " HTML Problem", msg);
}

}  // namespace tavro
