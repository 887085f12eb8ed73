// Status bars.
#include "ui/tktile/statusbar.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/mygettext.h"

namespace tavro::tktile {

namespace {
// Counts UTF-8 characters rather than bytes: continuation bytes (10xxxxxx) are skipped, so "é",
// two bytes, counts as 1. This lets text lengths be compared with `-width`, which is in
// characters.
int charCount(const std::string& s) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
}  // namespace

// Builds an outer frame gridded into `top` and an inner frame packed inside it. The cells go into
// the inner frame, and its `<Configure>` binding reruns `fit` on every change of the bar's size.
QelStatusbar::QelStatusbar(tktile::Toolkit& tk, const std::string& top, int row, int column, int columnspan,
                           const WidgetSet& widgets)
    : tk_(tk), widgets_(widgets), top_(top), row_(row), column_(column), columnspan_(columnspan) {
    frame_ = tktile::childPath(top, "statusbar");
    inner_ = frame_ + ".inner";
    auto& t = tk_.tk;
    if (widgets_.themed) t.call({"ttk::frame", frame_});
    else t.call({"frame", frame_, "-borderwidth", 1});
    t.call({"grid", frame_, "-row", row_, "-column", column_, "-columnspan", columnspan_, "-sticky", "ew"});
    t.call({widgets_.frame, inner_});
    t.call({"pack", inner_, "-side", "left", "-expand", 1, "-fill", "both", "-pady", 1});
    tk_.bindings.bind(inner_, "<Configure>", [this](const TkEvent&) {
        fit();
        return 0;
    });
}

// The binding goes before the widgets, so destroying them cannot call `fit` on a bar being torn
// down. `tryCall` tolerates a frame that Tk has already destroyed.
QelStatusbar::~QelStatusbar() {
    tk_.bindings.unbind_destroy(inner_);
    destroy();
    tk_.tk.tryCall({"destroy", frame_});
}

// An unknown name throws `std::logic_error`; `TavroStatusbar::showItem` relies on that to skip
// cells this bar lacks.
const QelStatusbar::Cell& QelStatusbar::cell(const std::string& name) const {
    const auto it = cells_.find(name);
    if (it == cells_.end()) throw std::logic_error("status bar has no cell " + name);
    return it->second;
}

const std::string& QelStatusbar::label(const std::string& name) const { return cell(name).label; }
int QelStatusbar::width(const std::string& name) const { return cell(name).width; }

// Cells take grid columns in creation order. A classic fixed cell is a single sunken label gridded
// directly, while every other cell is a frame holding a packed label.
std::string QelStatusbar::createLabel(const std::string& name, bool expand, int width, const std::string& tooltip) {
    auto& t = tk_.tk;
    Cell c;
    c.frame = inner_ + "." + name;
    c.label = c.frame + ".label";
    c.column = next_column_++;
    c.width = width;
    if (!widgets_.themed) {
        // A classic cell is a sunken label; a fixed one is gridded itself.
        if (!expand) c.label = c.frame;
        else t.call({"frame", c.frame, "-borderwidth", 0});
        t.call({"label", c.label, "-width", width, "-anchor", "center", "-relief", "sunken", "-borderwidth", 1,
                "-highlightbackground", "black"});
        t.call({"grid", c.frame, "-row", 0, "-column", c.column, "-sticky", "nsew", "-padx", 1});
        if (expand) t.call({"pack", c.label, "-expand", 1, "-fill", "both"});
    } else {
        t.call({"ttk::frame", c.frame, "-borderwidth", 1, "-relief", "sunken"});
        t.call({"grid", c.frame, "-row", 0, "-column", c.column, "-sticky", "nsew", "-padx", 1});
        t.call({"ttk::label", c.label, "-width", width, "-anchor", "center"});
        t.call({"pack", c.label, "-expand", 1, "-fill", "both"});
    }
    if (expand) {
        t.call({"grid", "columnconfigure", inner_, c.column, "-weight", 1});
        // A long help text must not widen the window: the cell keeps the height of one line.
        t.call({"pack", "propagate", c.frame, 0});
        // The frame's height is the label's requested height plus 2 for the border, and its width
        // is 1. Its grid weight then hands it whatever width is spare.
        t.call({c.frame, "configure", "-height", t.integer({"winfo", "reqheight", c.label}) + 2, "-width", 1});
    }
    c.expand = expand;
    // The font is looked up once, at the first cell. `zero_width_` is the pixel width of "0", the
    // unit Tk uses for a label's `-width`.
    if (font_.empty()) {
        font_ = widgets_.themed ? t.str({"ttk::style", "lookup", "TLabel", "-font"}) : t.str({c.label, "cget", "-font"});
        if (font_.empty()) font_ = "TkDefaultFont";
        zero_width_ = t.integer({"font", "measure", font_, "0"});
    }
    // The label's pixels beyond its character width. For example, a requested width of 94 with
    // `width` 10 and `zero_width_` 8 gives a `label_pad` of 14.
    if (!expand) c.label_pad = t.integer({"winfo", "reqwidth", c.label}) - width * zero_width_;
    if (!tooltip.empty()) {
        auto tip = std::make_unique<QelTooltip>(tk_, c.label);
        tip->setText(tooltip);
        tooltips_.push_back(std::move(tip));
    }
    cells_[name] = c;
    return c.label;
}

void QelStatusbar::createSizegrip() {
    if (!widgets_.themed) return;
    const std::string grip = frame_ + ".grip";
    tk_.tk.call({"ttk::sizegrip", grip});
    tk_.tk.call({"pack", grip, "-side", "right", "-anchor", "se"});
}

void QelStatusbar::updateText(const std::string& name, const std::string& text) {
    // `cell` is const only for lookup; the map entry itself is modifiable.
    auto& c = const_cast<Cell&>(cell(name));
    // Configuring a label redraws it, even with the text it has.
    if (text == c.text) return;
    const int len = charCount(text);
    // A width of 0 means the label's natural size, so that cell is never widened. A 12-character
    // text in a 10-wide cell sets `width` to 12 for good.
    if (c.width > 0 && len > c.width) {
        c.width = len;
        // A cell narrowed to its text follows the text by itself.
        if (c.fit == Fit::Full) tk_.tk.call({c.label, "configure", "-width", len});
    }
    tk_.tk.call({c.label, "configure", "-text", text});
    c.text = text;
    // A longer text may no longer fit, a shorter one may let a cell back.
    if (!give_way_.empty()) fit();
}

void QelStatusbar::config(const std::string& name, bool show) {
    auto& c = const_cast<Cell&>(cell(name));
    c.user_shown = show;
    // A cell is gridded only when the user wants it and `fit` has not hidden it. `user_shown` is
    // stored so that later fits respect the choice.
    if (show && c.fit != Fit::Hidden)
        tk_.tk.call({"grid", c.frame});
    else
        tk_.tk.call({"grid", "remove", c.frame});
    if (!give_way_.empty()) fit();
}

void QelStatusbar::setGiveWayOrder(std::vector<std::string> names) {
    // Each name is looked up first, so an unknown one throws before `give_way_` changes.
    for (const auto& n : names) cell(n);
    give_way_ = std::move(names);
    fit();
}

std::vector<std::string> QelStatusbar::cellsGivenWay() const {
    std::vector<std::string> out;
    for (const auto& n : give_way_)
        if (cell(n).fit == Fit::Hidden) out.push_back(n);
    return out;
}

std::vector<std::string> QelStatusbar::cellsNarrowed() const {
    std::vector<std::string> out;
    for (const auto& n : give_way_)
        if (cell(n).fit == Fit::Narrow) out.push_back(n);
    return out;
}

// Narrow sets a fixed label's `-width` to 0 so it sizes to its text, and any other fit restores
// `c.width`; expanding cells are not resized. A cell coming back from Hidden is regridded only if
// the user still shows it.
void QelStatusbar::applyFit(Cell& c, Fit fit) {
    if (c.fit == fit) return;
    auto& t = tk_.tk;
    if (!c.expand) t.call({c.label, "configure", "-width", fit == Fit::Narrow ? 0 : c.width});
    if (fit == Fit::Hidden) t.call({"grid", "remove", c.frame});
    else if (c.fit == Fit::Hidden && c.user_shown) t.call({"grid", c.frame});
    c.fit = fit;
}

void QelStatusbar::fit() {
    // `fitting_` stops reentry, because the configure calls below can raise `<Configure>` again.
    // `Done` clears it on every exit, exceptions included.
    if (give_way_.empty() || fitting_ || !shown_) return;
    auto& t = tk_.tk;
    const int room = t.integer({"winfo", "width", inner_});
    // Not laid out yet: the first size change fits it.
    if (room <= 1) return;
    fitting_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{fitting_};
    // Every cell beside its label: the frame's border and the grid's padding.
    const int frame_pad = widgets_.themed ? 4 : 2;
    struct Need {
        Cell* cell;
        int full, narrow;
    };
    std::map<std::string, Need> need;
    int total = 0;
    // Cells the user has hidden take no room and get no entry in `fits`.
    for (auto& [name, c] : cells_) {
        if (!c.user_shown) continue;
        int full = 0, narrow = 0;
        if (c.expand) {
            // The spare width's cell asks for next to nothing.
            full = narrow = 1 + frame_pad;
        } else {
            const int text = textWidth(c);
            narrow = c.label_pad + text + frame_pad;
            // With `label_pad` 14, `width` 10, `zero_width_` 8, a text 60 pixels wide and
            // `frame_pad` 4: full is 14+80+4=98 and narrow is 14+60+4=78, so narrowing saves 20.
            full = c.label_pad + std::max(c.width * zero_width_, text) + frame_pad;
        }
        need[name] = {&c, full, narrow};
        total += full;
    }
    std::map<std::string, Fit> fits;
    for (const auto& [name, n] : need) fits[name] = Fit::Full;
    // First the cells narrow to their texts, in order, then they go, in order.
    for (const auto& name : give_way_) {
        if (total <= room) break;
        const auto it = need.find(name);
        if (it == need.end()) continue;
        total -= it->second.full - it->second.narrow;
        fits[name] = Fit::Narrow;
    }
    // Reaching this loop with `total > room` means the first loop narrowed every listed cell it
    // found, so subtracting `narrow` removes a cell's whole remaining width.
    for (const auto& name : give_way_) {
        if (total <= room) break;
        const auto it = need.find(name);
        if (it == need.end()) continue;
        total -= it->second.narrow;
        fits[name] = Fit::Hidden;
    }
    // A cell without an entry (hidden by the user) stays as it is, except that Hidden resets to
    // Full. It therefore comes back full-width when `config` shows it again.
    for (auto& [name, c] : cells_) {
        const auto it = fits.find(name);
        applyFit(c, it == fits.end() ? (c.fit == Fit::Hidden ? Fit::Full : c.fit) : it->second);
    }
}

// Measuring text costs the display a round trip now and then (Tk checks for
// errors): a fit measures only the texts that changed, so a clock's tick
// measures one.
int QelStatusbar::textWidth(Cell& c) {
    // The text is measured only when it changed since the last measurement; an empty text is 0
    // without a call to Tk.
    if (c.text != c.measured) {
        c.text_width = c.text.empty() ? 0 : tk_.tk.integer({"font", "measure", font_, c.text});
        c.measured = c.text;
    }
    return c.text_width;
}

void QelStatusbar::configLabel(const std::string& name,
                               const std::vector<std::pair<std::string, std::string>>& options) {
    // `c.text` is kept in step with a "text" option, so `updateText`'s same-text check and
    // `textWidth` see what the label shows.
    auto& c = const_cast<Cell&>(cell(name));
    tktile::Words w{c.label, "configure"};
    for (const auto& [key, value] : options) {
        // "fg" maps to `-foreground`, and every other key just gets a leading dash.
        w.emplace_back(key == "fg" ? std::string("-foreground") : "-" + key);
        w.emplace_back(value);
    }
    tk_.tk.call(w);
    for (const auto& [key, value] : options)
        if (key == "text") c.text = value;
}

bool QelStatusbar::show(bool show, bool resize) {
    // Returns false with no Tk call when the bar is already in the asked state.
    if (show == shown_) return false;
    // An empty `wm geometry` drops any size the user set, so the toplevel takes its requested size
    // with or without the bar.
    if (resize) tk_.tk.tryCall({"wm", "geometry", tk_.tk.str({"winfo", "toplevel", top_}), ""});
    if (show)
        tk_.tk.call({"grid", frame_, "-row", row_, "-column", column_, "-columnspan", columnspan_, "-sticky", "ew"});
    else
        tk_.tk.call({"grid", "forget", frame_});
    shown_ = show;
    return true;
}

void QelStatusbar::destroy() {
    // The tooltips are released before the labels they are attached to are destroyed.
    tooltips_.clear();
    for (const auto& [name, c] : cells_) tk_.tk.tryCall({"destroy", c.frame});
    cells_.clear();
}

// ---- The main window's bar ----

TavroStatusbar::TavroStatusbar(tktile::Toolkit& tk, const std::string& top, const WidgetSet& widgets)
    : bar(tk, top, 4, 0, 3, widgets) {
    // The cells appear left to right in this order. Widths are in characters of "0", and each
    // label gets its tooltip.
    bar.createLabel("stuck", false, 3, _("'You Are Stuck' indicator"));
    bar.createLabel("time", false, 10, _("Playing time"));
    bar.createLabel("moves", false, 10, _("Moves/Total moves"));
    bar.createLabel("gamenumber", false, 26, _("Game number"));
    bar.createLabel("stats", false, 12, _("Games played: won/lost"));
    bar.createLabel("info", false, 12, _("Number of cards"));
    // The help cell expands with width 0, so it takes only the room left over.
    const std::string help = bar.createLabel("help", true);
    // A ttk label pads through `-padding` (left, top, right, bottom), while a classic label uses
    // `-padx`.
    tk.tk.call({help, "configure", "-anchor", "w", widgets.themed ? "-padding" : "-padx",
                widgets.themed ? tktile::Obj::list({8, 0, 8, 0}) : tktile::Obj(8)});
    bar.createSizegrip();
    // In a narrow window the help text goes first, then what a player looks
    // at least while playing; the playing time stays longest.
    bar.setGiveWayOrder({"help", "info", "stats", "gamenumber", "moves", "stuck", "time"});
}

void TavroStatusbar::configLabel(const std::string& field, const std::string& text, const std::string& fg) {
    std::vector<std::pair<std::string, std::string>> options{{"text", text}};
    if (!fg.empty()) options.emplace_back("fg", fg);
    bar.configLabel(field, options);
}

void TavroStatusbar::showItem(const std::string& name, bool shown) {
    // Options may name cells another front end has; this bar shows its own only.
    try {
        bar.config(name, shown);
    } catch (const std::logic_error&) {
    }
}

// The single expanding cell and the empty give-way order mean that `fit` returns at once for this
// bar.
HtmlStatusbar::HtmlStatusbar(tktile::Toolkit& tk, const std::string& top, int row, int column, int columnspan,
                             const WidgetSet& widgets)
    : bar(tk, top, row, column, columnspan, widgets) {
    const std::string url = bar.createLabel("url", true);
    tk.tk.call({url, "configure", "-justify", "left", "-anchor", "w", widgets.themed ? "-padding" : "-padx",
                widgets.themed ? tktile::Obj::list({8, 0, 8, 0}) : tktile::Obj(8)});
    bar.createSizegrip();
}

}  // namespace tavro::tktile
