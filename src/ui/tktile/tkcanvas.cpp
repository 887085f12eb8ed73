// The Tk canvas backend and the table canvas widget.
#include "ui/tktile/tkcanvas.h"

#include <algorithm>

#include "app/pictureimage.h"

namespace tavro::tktile {

namespace {

// Tries an integer first, then a double truncated toward zero, so "12.7" gives 12. Anything else
// gives 0. Canvas coordinates often come back in float form.
int toInt(const Obj& o) {
    int v = 0;
    if (o.toInt(v)) return v;
    double d = 0;
    return o.toDouble(d) ? static_cast<int>(d) : 0;
}

// A flat Tcl list: x1 y1 x2 y2 and so on.
Obj coordsObj(const std::vector<int>& coords) {
    std::vector<Obj> words;
    for (const int c : coords) words.emplace_back(c);
    return Obj::list(words);
}

Obj colorObj(const std::string& c) { return Obj(c); }

}  // namespace

// `path_obj_` and `move_obj_` are built once and reused in every call, including `move`, which
// runs for every step of a drag.
TkCanvasBackend::TkCanvasBackend(Interp& tk, Bindings& bindings, PhotoCache& photos, std::string path)
    : tk_(tk), bindings_(bindings), photos_(photos), path_(std::move(path)), path_obj_(path_), move_obj_("move") {}

// Note frames are separate widgets that outlive their canvas window items, so they are destroyed
// here one by one.
TkCanvasBackend::~TkCanvasBackend() {
    for (const auto& [id, frame] : notes_) tk_.tryCall({"destroy", frame});
    bindings_.unbind_destroy(path_);
}

// Returns the Tk item id. For a note, it is the id of the window item that holds the note's frame.
int TkCanvasBackend::create(const ItemSpec& s) {
    const Obj at = coordsObj(s.coords);
    Words w{path_obj_, "create"};
    switch (s.kind) {
        case ItemKind::Image:
            w.insert(w.end(), {"image", at, "-image", photos_.photo(s.image), "-anchor",
                               std::string(anchorName(s.anchor))});
            break;
        case ItemKind::Rectangle:
            w.insert(w.end(), {"rectangle", at, "-width", s.width, "-fill", colorObj(s.fill), "-outline",
                               colorObj(s.outline)});
            break;
        case ItemKind::Line:
            w.insert(w.end(), {"line", at, "-width", s.width, "-fill", colorObj(s.fill), "-arrow",
                               s.arrow_last ? "last" : "none", "-arrowshape",
                               Obj::list({s.arrowshape[0], s.arrowshape[1], s.arrowshape[2]})});
            break;
        case ItemKind::Text:
            w.insert(w.end(), {"text", at, "-anchor", std::string(anchorName(s.anchor)), "-text", s.text, "-fill",
                               colorObj(s.fill), "-font", fontObj(s.font)});
            break;
        case ItemKind::Note: {
            const std::string frame = childPath(path_, "note");
            tk_.call({"frame", frame, "-borderwidth", 0});
            const std::string msg = frame + ".m";
            tk_.call({"message", msg, "-text", s.text, "-relief", "solid", "-borderwidth", 1, "-foreground",
                      "#000000", "-background", "#ffffe0", "-width", 110, "-font", "TkSmallCaptionFont"});
            tk_.call({"pack", msg});
            // Anchored "n", the note's top centre sits at the given point.
            const int id = toInt(tk_.call({path_obj_, "create", "window", at, "-window", frame, "-anchor", "n"}));
            // `notes_` maps the window item to its frame, so `remove` can destroy the frame as
            // well.
            notes_[id] = frame;
            // A press brings a note to the front of the notes it overlaps.
            bindings_.bind(msg, "<ButtonPress>", [this, frame](const TkEvent&) {
                tk_.tryCall({"raise", frame});
                return 0;
            });
            return id;
        }
    }
    return toInt(tk_.call(w));
}

// Deleting a window item does not destroy the embedded frame, so the frame is unbound and
// destroyed here. An id that is not a note only loses its item.
void TkCanvasBackend::remove(int id) {
    tk_.tryCall({path_obj_, "delete", id});
    if (const auto it = notes_.find(id); it != notes_.end()) {
        bindings_.unbind_destroy(it->second + ".m");
        tk_.tryCall({"destroy", it->second});
        notes_.erase(it);
    }
}

// 0 means no reference item: the item goes to the top of the display list. Otherwise it goes just
// above `above`.
void TkCanvasBackend::raise(int id, int above) {
    if (above == 0)
        tk_.call({path_obj_, "raise", id});
    else
        tk_.call({path_obj_, "raise", id, above});
}

// As in `raise`: 0 sends the item to the bottom, any other id puts it just below that one.
void TkCanvasBackend::lower(int id, int below) {
    if (below == 0)
        tk_.call({path_obj_, "lower", id});
    else
        tk_.call({path_obj_, "lower", id, below});
}

void TkCanvasBackend::raiseTag(const std::string& tag) { tk_.call({path_obj_, "raise", tag}); }

void TkCanvasBackend::move(int id, int dx, int dy) { tk_.call({path_obj_, move_obj_, id, dx, dy}); }

std::vector<int> TkCanvasBackend::coords(int id) const {
    std::vector<int> out;
    // Tk returns coordinates as floats; `toInt` truncates them.
    for (const auto& o : tk_.call({path_obj_, "coords", id}).elements()) out.push_back(toInt(o));
    return out;
}

void TkCanvasBackend::setCoords(int id, const std::vector<int>& c) { tk_.call({path_obj_, "coords", id, coordsObj(c)}); }

void TkCanvasBackend::setImage(int id, const ImageRef& image) {
    tk_.call({path_obj_, "itemconfigure", id, "-image", photos_.photo(image)});
}

void TkCanvasBackend::setText(int id, const std::string& text) {
    tk_.call({path_obj_, "itemconfigure", id, "-text", text});
}

void TkCanvasBackend::setFill(int id, const std::string& color) {
    tk_.call({path_obj_, "itemconfigure", id, "-fill", color});
}

std::string TkCanvasBackend::fill(int id) const { return tk_.str({path_obj_, "itemcget", id, "-fill"}); }

void TkCanvasBackend::setHidden(int id, bool hidden) {
    tk_.call({path_obj_, "itemconfigure", id, "-state", hidden ? "hidden" : "normal"});
}

void TkCanvasBackend::addTag(int id, const std::string& tag) { tk_.call({path_obj_, "addtag", tag, "withtag", id}); }
void TkCanvasBackend::dropTag(int id, const std::string& tag) { tk_.call({path_obj_, "dtag", id, tag}); }
// Given only a tag, `dtag` removes it from every item that has it. `tryCall` tolerates a tag that
// no item carries.
void TkCanvasBackend::dropTagAll(const std::string& tag) { tk_.tryCall({path_obj_, "dtag", tag}); }

std::vector<int> TkCanvasBackend::ids(const Obj& list) const {
    std::vector<int> out;
    for (const auto& o : list.elements()) out.push_back(toInt(o));
    return out;
}

// `find all` lists items in stacking order, from bottom to top.
std::vector<int> TkCanvasBackend::stacking() const { return ids(tk_.call({path_obj_, "find", "all"})); }

std::vector<int> TkCanvasBackend::overlapping(int x, int y) const {
    // A zero-size rectangle at the point finds the items under it. Reversing the list puts the
    // topmost item first.
    auto hits = ids(tk_.call({path_obj_, "find", "overlapping", x, y, x, y}));
    std::reverse(hits.begin(), hits.end());
    // Tk already leaves hidden items out; windows (notes) are no cards.
    return hits;
}

// The handler sees only the x and y of the Tk event.
void TkCanvasBackend::bindTag(const std::string& tag, const EventPattern& pattern, EventHandler handler, bool add) {
    bindings_.bindItem(path_, tag, tkSequence(pattern),
                       [h = std::move(handler)](const TkEvent& e) { return h(Event{e.x, e.y}); }, add);
}

void TkCanvasBackend::unbindTag(const std::string& tag) { bindings_.unbind_item(path_, tag); }

void TkCanvasBackend::bindWidget(const EventPattern& pattern, EventHandler handler, bool add) {
    bindings_.bind(path_, tkSequence(pattern), [h = std::move(handler)](const TkEvent& e) { return h(Event{e.x, e.y}); }, add);
}

// This drops every binding on the canvas path. `TkCanvas`'s size binding survives because it sits
// on its own bind tag.
void TkCanvasBackend::unbindWidget() { bindings_.unbind_destroy(path_); }

void TkCanvasBackend::configSize(int width, int height) {
    tk_.call({path_obj_, "configure", "-width", width, "-height", height});
}

int TkCanvasBackend::configuredInt(const char* option) const {
    return tk_.integer({path_obj_, "cget", option});
}

Size TkCanvasBackend::configuredSize() const { return {configuredInt("-width"), configuredInt("-height")}; }

Size TkCanvasBackend::windowSize() const {
    return {tk_.integer({"winfo", "width", path_obj_}), tk_.integer({"winfo", "height", path_obj_})};
}

void TkCanvasBackend::setScrollRegion(const std::array<int, 4>& r) {
    tk_.call({path_obj_, "configure", "-scrollregion", Obj::list({r[0], r[1], r[2], r[3]})});
}

std::optional<std::array<int, 4>> TkCanvasBackend::scrollRegion() const {
    const auto parts = tk_.call({path_obj_, "cget", "-scrollregion"}).elements();
    // An unset scroll region comes back as an empty list, which is reported as `std::nullopt`.
    if (parts.size() != 4) return std::nullopt;
    return std::array<int, 4>{toInt(parts[0]), toInt(parts[1]), toInt(parts[2]), toInt(parts[3])};
}

// The first element of `xview` is the fraction scrolled off at the left; the result is 0 if Tk
// returns nothing.
double TkCanvasBackend::xview() const {
    double d = 0;
    const auto parts = tk_.call({path_obj_, "xview"}).elements();
    if (!parts.empty()) parts[0].toDouble(d);
    return d;
}

double TkCanvasBackend::yview() const {
    double d = 0;
    const auto parts = tk_.call({path_obj_, "yview"}).elements();
    if (!parts.empty()) parts[0].toDouble(d);
    return d;
}

std::string TkCanvasBackend::background() const { return tk_.str({path_obj_, "cget", "-background"}); }
void TkCanvasBackend::setBackground(const std::string& c) { tk_.call({path_obj_, "configure", "-background", c}); }
void TkCanvasBackend::setCursor(const std::string& c) { tk_.call({path_obj_, "configure", "-cursor", c}); }
bool TkCanvasBackend::mapped() const { return tk_.integer({"winfo", "ismapped", path_obj_}) != 0; }

int TkCanvasBackend::textWidth(const std::string& text, const std::optional<Font>& font) const {
    return tk_.integer({"font", "measure", fontObj(font), text});
}

// ---- TkCanvas ----

namespace {

// The canvas widget is created with the given name-value options before the backend that drives
// it.
std::unique_ptr<TkCanvasBackend> makeCanvas(Interp& tk, Bindings& bindings, PhotoCache& photos,
                                            const std::string& path,
                                            const std::vector<std::pair<std::string, Obj>>& options) {
    Words w{"canvas", path};
    for (const auto& [name, value] : options) {
        w.emplace_back(name);
        w.push_back(value);
    }
    tk.call(w);
    return std::make_unique<TkCanvasBackend>(tk, bindings, photos, path);
}

}  // namespace

TkCanvas::TkCanvas(Interp& tk, Bindings& bindings, PhotoCache& photos, const std::string& path,
                   const std::vector<std::pair<std::string, Obj>>& options, ImageLibrary* imagelib)
    : CanvasModel(makeCanvas(tk, bindings, photos, path, options), imagelib),
      tk_(tk),
      bindings_(bindings),
      path_(path),
      internal_tag_("TavroCanvas" + path) {
    // The canvas's own size binding lives on a bind tag of its own, so that
    // removing the game's bindings from the canvas leaves it in place.
    const auto tags = tk.call({"bindtags", path}).elements();
    // The internal tag goes first in the bind tags, so its `<Configure>` handler runs before the
    // canvas's other bindings.
    std::vector<Obj> list{Obj(internal_tag_)};
    list.insert(list.end(), tags.begin(), tags.end());
    tk.call({"bindtags", path, Obj::list(list)});
    bindings_.bind(internal_tag_, "<Configure>", [this](const TkEvent&) {
        setBackgroundImage();
        return 0;
    });
}

// Callbacks are removed before the items and images are released, so no scroll command reaches a
// half-torn-down canvas.
TkCanvas::~TkCanvas() {
    bindings_.unbind_destroy(internal_tag_);
    if (xscroll_) tk_.removeCallback(xscroll_);
    if (yscroll_) tk_.removeCallback(yscroll_);
    deleteAllItems();
    setTopImage(nullptr, 0, 0);
    CanvasModel::setTile(ImageRef());
}

// Returns 1 on success, including an empty name, which clears the tile. Returns 0 when loading
// throws, which leaves the previous tile in place.
int TkCanvas::setTile(const std::string& file, bool stretch, bool save_aspect) {
    if (file.empty()) {
        CanvasModel::setTile(ImageRef());
        return 1;
    }
    ImageRef picture;
    try {
        picture = loadImage(file, true);
    } catch (const std::exception&) {
        return 0;
    }
    CanvasModel::setTile(std::move(picture), stretch, save_aspect);
    return 1;
}

// Each function is wrapped in a Tcl callback that Tk calls with the first and last visible
// fractions. While `busy` is set, the calls are dropped.
void TkCanvas::setScrollCommands(std::function<void(double, double)> x, std::function<void(double, double)> y) {
    const auto make = [this](std::function<void(double, double)> fn) {
        return tk_.addCallback([this, fn = std::move(fn)](const CallbackArgs& a) {
            if (busy) return CALLBACK_OK;
            // The defaults 0 and 1 stand for the whole region being visible.
            double first = 0;
            double last = 1;
            Obj(a.str(0)).toDouble(first);
            Obj(a.str(1)).toDouble(last);
            fn(first, last);
            return CALLBACK_OK;
        });
    };
    if (x) {
        xscroll_ = make(std::move(x));
        tk_.call({path_, "configure", "-xscrollcommand", tk_.command(xscroll_)});
    }
    if (y) {
        yscroll_ = make(std::move(y));
        tk_.call({path_, "configure", "-yscrollcommand", tk_.command(yscroll_)});
    }
}

}  // namespace tavro::tktile
