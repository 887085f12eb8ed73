// The progression page: played and won deals and the share won per day or
// week, over the last week, month, year or all time, drawn on a canvas.
#include <algorithm>

#include "app/app.h"
#include "app/pictureimage.h"
#include "engine/core/mygettext.h"
#include "engine/io/dataloader.h"
#include "tile/statsdialog.h"

namespace tavro::tile {

using tktile::Obj;

ProgressionFrame::ProgressionFrame(Toolkit& tk, TkHooks& hooks, const std::string& path, Application& app,
                                   const PlayerKey& player, int gameid)
    : frame(path), canvas(path + ".canvas"), formatter(app.statistics, player, gameid), tk_(tk), app_(app),
      fonts_(StatsFonts::of(tk.tk)) {
    auto& t = tk_.tk;
    // A fresh prefix keeps each frame's Tcl variables separate. The destructor unsets them.
    vars_ = tktile::newVar("progression") + "_";
    t.call({"ttk::frame", frame});
    const int sw = t.integer({"winfo", "screenwidth", "."});
    const int sh = t.integer({"winfo", "screenheight", "."});
    // Screens smaller than 800×600 get a fixed 400×200 canvas. Otherwise the width is 42 character
    // widths clamped to 500–600, so a character width of 10 gives 500 and 14 gives 588. The height
    // is 325.
    if (sw < 800 || sh < 600) {
        canvas_width = 400;
        canvas_height = 200;
    } else {
        canvas_width = std::clamp(42 * fonts_.char_w, 500, 600);
        canvas_height = 325;
    }
    t.call({"canvas", canvas, "-width", canvas_width, "-height", canvas_height, "-background", "#dfe8ff",
            "-borderwidth", 0, "-highlightthickness", 1, "-highlightbackground", "black", "-highlightcolor",
            "black"});
    t.call({"pack", canvas, "-side", "left", "-padx", 10, "-pady", 10});
    const std::string right = frame + ".controls";
    t.call({"ttk::frame", right});
    t.call({"pack", right, "-side", "left", "-fill", "y", "-padx", Obj::list({0, 10}), "-pady", 10});

    // All the game, period and graph buttons share this one command, which redraws the graph.
    const Obj redraw = hooks.command([this] { updateGraph(); });
    t.call({"set", var("games"), "all"});
    t.call({"set", var("period"), "week"});
    for (const char* g : {"played", "won", "percent"}) t.call({"set", var(g), 1});
    // Only "%d-%m" is kept; any other stored format is shown as "%m-%d".
    const std::string format = app_.options.date_format == "%d-%m" ? "%d-%m" : "%m-%d";
    t.call({"set", var("date_format"), format});

    // One counter names every radio button and checkbutton, so widget names never repeat across
    // the groups.
    int n = 0;
    const auto radio = [&](const std::string& parent, const std::string& text, const std::string& variable,
                           const std::string& value, const Obj& command) {
        const std::string w = parent + ".w" + std::to_string(n++);
        t.call({"ttk::radiobutton", w, "-text", text, "-variable", var(variable), "-value", value, "-command",
                command});
        t.call({"pack", w, "-side", "top", "-anchor", "w", "-padx", 5, "-pady", 1});
    };
    const auto group = [&](const std::string& name, const std::string& title) {
        const std::string w = right + "." + name;
        t.call({"ttk::labelframe", w, "-text", title, "-padding", 5});
        t.call({"pack", w, "-side", "top", "-fill", "x", "-pady", Obj::list({10, 0})});
        return w;
    };
    radio(right, _("All games"), "games", "all", redraw);
    radio(right, _("Current game"), "games", "current", redraw);
    const std::string period = group("period", _("Statistics for"));
    radio(period, _("Last 7 days"), "period", "week", redraw);
    radio(period, _("Last month"), "period", "month", redraw);
    radio(period, _("Last year"), "period", "year", redraw);
    radio(period, _("All time"), "period", "all", redraw);
    const std::string show = group("show", _("Show graphs"));
    const std::vector<std::pair<const char*, std::string>> graphs{
        {"played", _("Played")}, {"won", _("Won")}, {"percent", _("% won")}};
    for (const auto& [key, text] : graphs) {
        const std::string w = show + ".w" + std::to_string(n++);
        t.call({"ttk::checkbutton", w, "-text", text, "-variable", var(key), "-command", redraw});
        t.call({"pack", w, "-side", "top", "-anchor", "w", "-padx", 5, "-pady", 1});
    }
    const std::string dates = group("dates", _("Date format"));
    // The date-format buttons use a separate command that first writes the choice back into the
    // application options and then redraws.
    const Obj store = hooks.command([this] { updateDateFormat(); });
    radio(dates, _("MM-DD"), "date_format", "%m-%d", store);
    radio(dates, _("DD-MM"), "date_format", "%d-%m", store);
}

ProgressionFrame::~ProgressionFrame() {
    for (const char* name : {"games", "period", "played", "won", "percent", "date_format"})
        tk_.tk.tryCall({"unset", "-nocomplain", var(name)});
}

std::string ProgressionFrame::var(const std::string& name) const { return vars_ + name; }

// The static parts of the graph are drawn once, guarded by mapped. Until then updateGraph does
// nothing.
void ProgressionFrame::createGraph() {
    if (mapped) return;
    mapped = true;
    auto& t = tk_.tk;
    const int th = fonts_.linespace;
    // These widths belong to the short and long date labels, and updateGraph uses them to space
    // the labels out.
    text_width_1_ = fonts_.measure(t, "XX.XX");
    text_width_2_ = fonts_.measure(t, "XX.XX.XX");
    // The background picture; without one the canvas keeps its colour.
    if (app_.dataloader) {
        try {
            const std::string file = app_.dataloader->findImage("progression", {"images/stats"});
            if (!file.empty()) {
                const ImageRef image = loadImage(file, false);
                t.call({canvas, "create", "image", 0, 0, "-anchor", "nw", "-image", tk_.photos.photo(image)});
            }
        } catch (const std::exception&) {
        }
    }
    int tw = 0;
    for (const std::string& s : {std::string(_("Games/day")), std::string(_("Games/week")), std::string(_("% won"))})
        tw = std::max(tw, fonts_.measure(t, s));
    // The side margin gives room for a centred title half as wide as the widest one. The bottom
    // keeps two lines free for date labels and the legend. With a line height of 15, titles 80
    // wide and a 500×325 canvas, the plot runs from x 50 to 450 and from y 30 to 270.
    const int side = 10 + tw / 2, top = 15 + th, bottom = 15 + th + 10 + th;
    x0_ = side;
    x1_ = canvas_width - side;
    y0_ = canvas_height - bottom;
    y1_ = top;
    t.call({canvas, "create", "rectangle", x0_, y1_, x1_, y0_, "-fill", "white", "-outline", ""});
    for (const auto& [a, b, c, d] : {std::tuple{x0_, y0_, x1_, y0_}, std::tuple{x0_, y0_, x0_, y1_},
                                     std::tuple{x1_, y0_, x1_, y1_}})
        t.call({canvas, "create", "line", a, b, c, d, "-width", 3, "-capstyle", "projecting"});
    // The item id is kept so updateGraph can switch this title between games per day and per week.
    left_title_ = t.str({canvas, "create", "text", x0_ - 4, y1_ - 4, "-text", _("Games/day"), "-anchor", "s",
                         "-font", fonts_.font, "-tags", "lefttitle"});
    t.call({canvas, "create", "text", x1_ + 4, y1_ - 4, "-text", _("% won"), "-anchor", "s", "-font", fonts_.font,
            "-tags", "righttitle"});
    // The legend runs along the bottom edge as a swatch then a label for each graph, each pair 20
    // pixels after the last label.
    int x = 10;
    const int y = canvas_height - 10;
    for (const auto& [color, text] : {std::pair<const char*, std::string>{played_color, _("Played")},
                                      std::pair<const char*, std::string>{won_color, _("Won")},
                                      std::pair<const char*, std::string>{percent_color, _("% won")}}) {
        t.call({canvas, "create", "rectangle", x, y - th, x + th, y, "-fill", color, "-outline", "black"});
        x += th + 5;
        t.call({canvas, "create", "text", x, y, "-text", text, "-anchor", "sw", "-font", fonts_.font, "-tags",
                "legend"});
        x += fonts_.measure(t, text) + 20;
    }
    updateGraph();
}

void ProgressionFrame::updateDateFormat() {
    app_.options.date_format = tk_.tk.str({"set", var("date_format")});
    updateGraph();
}

// Only items tagged "graph" are deleted, so the frame, titles, legend and picture stay.
void ProgressionFrame::updateGraph() {
    if (!mapped) return;
    auto& t = tk_.tk;
    t.call({canvas, "delete", "graph"});
    const std::string period = t.str({"set", var("period")});
    // Year and all-time periods are grouped by week, and "-%y" is appended to the format, which
    // makes the labels longer than five characters.
    const bool weekly = period == "year" || period == "all";
    t.call({canvas, "itemconfigure", left_title_, "-text", weekly ? _("Games/week") : _("Games/day")});
    std::string format = t.str({"set", var("date_format")});
    if (weekly) format += "-%y";
    const auto points = formatter.getResults(period, t.str({"set", var("games")}) == "all", format);
    const int th = fonts_.linespace;
    const int n = static_cast<int>(points.size());
    const int width = x1_ - x0_, height = y0_ - y1_;
    // With a plot 400 wide and 8 points, dx is (400 − 20) / 7 = 54 and first is x0 + 11, which
    // centres the points. A single point (or none) sits in the middle.
    const int dx = n > 1 ? (width - 2 * 10) / (n - 1) : 0;
    const int first = x0_ + (width - (n - 1) * dx) / 2;
    // A plot 240 high gives dy = 46, which yields grid lines at k = 0 to 5.
    const int dy = (height - 10) / 5;
    const auto line = [&](std::vector<Obj> words) {
        words.insert(words.begin(), {canvas, "create", "line"});
        words.insert(words.end(), {"-tags", "graph"});
        t.call(words);
    };

    // Starting last at −100 lets the first label always fit. A later label is drawn only if it
    // clears the previous drawn one by its width plus 4. A point whose label is skipped or missing
    // gets a short tick instead.
    int last = -100;
    for (int i = 0; i < n; ++i) {
        const int x = first + i * dx;
        const auto& label = points[static_cast<std::size_t>(i)].label;
        const int tw = label && label->size() == 5 ? text_width_1_ : text_width_2_;
        if (label && x > last + tw + 4) {
            line({x, y0_, x, y1_, "-stipple", "gray50"});
            t.call({canvas, "create", "text", x, y0_ + th / 2, "-text", *label, "-anchor", "n", "-font", fonts_.font,
                    "-tags", Obj::list({"graph", "datelabel"})});
            last = x;
        } else {
            line({x, y0_ - 1, x, y0_ - 4});
        }
    }

    int most = 0;
    for (const auto& p : points) most = std::max(most, p.played);
    // step is at least 1, so the height divisions below never divide by zero, and five steps
    // always exceed the busiest point. For most = 23, step is 5 and the scale reads 0 to 25.
    const int step = most / 5 + 1;
    if (dy > 0) {
        int k = 0;
        for (int y = y0_; y > y1_; y -= dy, ++k) {
            if (k > 0) line({x0_, y, x1_, y, "-stipple", "gray50"});
            t.call({canvas, "create", "text", x0_ - th / 2, y, "-text", k * step, "-anchor", "e", "-font",
                    fonts_.font, "-tags", Obj::list({"graph", "gamescale"})});
            // The percent scale goes up by 20 per grid line, so the fifth line is 100.
            t.call({canvas, "create", "text", x1_ + th / 2, y, "-text", k * 20, "-anchor", "w", "-font",
                    fonts_.font, "-tags", Obj::list({"graph", "percentscale"})});
        }
    }
    // With fewer than two points the scales are drawn but no lines, because a polyline needs two.
    if (n < 2) return;
    const auto graph = [&](const char* key, const char* color, auto height_of) {
        // A graph whose checkbox is off is skipped. Each graph that is shown becomes a single
        // polyline through every point.
        if (t.integer({"set", var(key)}) == 0) return;
        std::vector<Obj> words;
        for (int i = 0; i < n; ++i) {
            words.push_back(first + i * dx);
            words.push_back(y0_ - height_of(points[static_cast<std::size_t>(i)]));
        }
        words.insert(words.end(), {"-width", 3, "-fill", color});
        words.insert(words.begin(), {canvas, "create", "line"});
        words.insert(words.end(), {"-tags", Obj::list({"graph", key})});
        t.call(words);
    };
    // For example, 12 played with dy 46 and step 5 gives 12 × 46 / 5 = 110 pixels up.
    graph("played", played_color, [&](const ProgressionPoint& p) { return p.played * dy / step; });
    graph("won", won_color, [&](const ProgressionPoint& p) { return p.won * dy / step; });
    graph("percent", percent_color, [&](const ProgressionPoint& p) {
        // Integer division rounds down, so 3 won out of 7 gives 42. Days with no games plot at 0%.
        const int percent = p.played > 0 ? 100 * p.won / p.played : 0;
        return percent * dy / 20;
    });
}

}  // namespace tavro::tile
