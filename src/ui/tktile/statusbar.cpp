// Status bars.
#include "ui/tktile/statusbar.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/mygettext.h"

namespace tavro::tktile {

namespace {
int charCount(const std::string& s) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
}  // namespace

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
}

QelStatusbar::~QelStatusbar() {
    destroy();
    tk_.tk.tryCall({"destroy", frame_});
}

const QelStatusbar::Cell& QelStatusbar::cell(const std::string& name) const {
    const auto it = cells_.find(name);
    if (it == cells_.end()) throw std::logic_error("status bar has no cell " + name);
    return it->second;
}

const std::string& QelStatusbar::label(const std::string& name) const { return cell(name).label; }
int QelStatusbar::width(const std::string& name) const { return cell(name).width; }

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
        t.call({c.frame, "configure", "-height", t.integer({"winfo", "reqheight", c.label}) + 2, "-width", 1});
    }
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
    auto& c = const_cast<Cell&>(cell(name));
    // Configuring a label redraws it, even with the text it has.
    if (text == c.text) return;
    const int len = charCount(text);
    if (c.width > 0 && len > c.width) {
        c.width = len;
        tk_.tk.call({c.label, "configure", "-width", len});
    }
    tk_.tk.call({c.label, "configure", "-text", text});
    c.text = text;
}

void QelStatusbar::config(const std::string& name, bool show) {
    const Cell& c = cell(name);
    if (show)
        tk_.tk.call({"grid", c.frame});
    else
        tk_.tk.call({"grid", "remove", c.frame});
}

void QelStatusbar::configLabel(const std::string& name,
                               const std::vector<std::pair<std::string, std::string>>& options) {
    auto& c = const_cast<Cell&>(cell(name));
    tktile::Words w{c.label, "configure"};
    for (const auto& [key, value] : options) {
        w.emplace_back(key == "fg" ? std::string("-foreground") : "-" + key);
        w.emplace_back(value);
    }
    tk_.tk.call(w);
    for (const auto& [key, value] : options)
        if (key == "text") c.text = value;
}

bool QelStatusbar::show(bool show, bool resize) {
    if (show == shown_) return false;
    if (resize) tk_.tk.tryCall({"wm", "geometry", tk_.tk.str({"winfo", "toplevel", top_}), ""});
    if (show)
        tk_.tk.call({"grid", frame_, "-row", row_, "-column", column_, "-columnspan", columnspan_, "-sticky", "ew"});
    else
        tk_.tk.call({"grid", "forget", frame_});
    shown_ = show;
    return true;
}

void QelStatusbar::destroy() {
    tooltips_.clear();
    for (const auto& [name, c] : cells_) tk_.tk.tryCall({"destroy", c.frame});
    cells_.clear();
}

// ---- The main window's bar ----

TavroStatusbar::TavroStatusbar(tktile::Toolkit& tk, const std::string& top, const WidgetSet& widgets)
    : bar(tk, top, 4, 0, 3, widgets) {
    bar.createLabel("stuck", false, 3, _("'You Are Stuck' indicator"));
    bar.createLabel("time", false, 10, _("Playing time"));
    bar.createLabel("moves", false, 10, _("Moves/Total moves"));
    bar.createLabel("gamenumber", false, 26, _("Game number"));
    bar.createLabel("stats", false, 12, _("Games played: won/lost"));
    bar.createLabel("info", false, 12, _("Number of cards"));
    const std::string help = bar.createLabel("help", true);
    tk.tk.call({help, "configure", "-anchor", "w", widgets.themed ? "-padding" : "-padx",
                widgets.themed ? tktile::Obj::list({8, 0, 8, 0}) : tktile::Obj(8)});
    bar.createSizegrip();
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

HtmlStatusbar::HtmlStatusbar(tktile::Toolkit& tk, const std::string& top, int row, int column, int columnspan,
                             const WidgetSet& widgets)
    : bar(tk, top, row, column, columnspan, widgets) {
    const std::string url = bar.createLabel("url", true);
    tk.tk.call({url, "configure", "-justify", "left", "-anchor", "w", widgets.themed ? "-padding" : "-padx",
                widgets.themed ? tktile::Obj::list({8, 0, 8, 0}) : tktile::Obj(8)});
    bar.createSizegrip();
}

}  // namespace tavro::tktile
