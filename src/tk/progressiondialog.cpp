// The classic progression graph.
#include "tk/progressiondialog.h"

#include <algorithm>

#include "app/app.h"
#include "app/images.h"
#include "engine/core/mygettext.h"
#include "engine/io/dataloader.h"
#include "ui/tktile/tkhooks.h"
#include "ui/tktile/tkimage.h"

namespace tavro::classic {

using tktile::Obj;

ProgressionDialog::ProgressionDialog(Toolkit& tk, const std::string& parent_, const std::string& title,
                                     Application& app, const PlayerKey& player, int gameid)
    : QelDialog(tk, parent_, title, false, 0, widgets()), formatter_(app.statistics, player, gameid) {
    auto& t = tk_.tk;
    // `vars_` is a unique prefix; var(name) appends a name to it, giving separate global variables
    // for games, period and the three switches, which the destructor unsets.
    vars_ = tktile::newVar("progression_c") + "_";
    DialogKw kw;
    kw.strings = {ButtonSpec::text(_("&OK"))};
    kw.separator = true;
    kw.padx = kw.pady = 10;
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    const std::string frame = content + ".f";
    t.call({"frame", frame});
    t.call({"pack", frame, "-fill", "both", "-expand", 1, "-padx", 5, "-pady", 10});
    // A screen under 800 wide or 600 high gets a 400×200 canvas instead of the default 600×250.
    if (t.integer({"winfo", "screenwidth", top}) < 800 || t.integer({"winfo", "screenheight", top}) < 600) {
        width = 400;
        height = 200;
    }
    canvas = frame + ".canvas";
    t.call({"canvas", canvas, "-width", width, "-height", height, "-background", "#dfe8ff", "-highlightthickness", 1,
            "-highlightbackground", "black", "-highlightcolor", "black"});
    t.call({"pack", canvas, "-side", "left", "-padx", 5, "-pady", 10});
    // The picture is created first at the top-left corner, so every later item lies above it;
    // without a data loader, or on any exception, the plain background stays.
    if (app.dataloader) {
        try {
            const std::string file = app.dataloader->findImage("progression", {"images/stats"});
            photo_ = t.str({"image", "create", "photo", "-file", file});
            t.call({canvas, "create", "image", 0, 0, "-image", photo_, "-anchor", "nw"});
        } catch (const std::exception&) {
            // A missing picture leaves the plain background.
        }
    }
    // Measures in the "default" font; the texts in the toolkit's default font.
    const Obj font = tktile::fontObj(app.getFont("default"));
    // `line_h_` sets the text rows and the legend swatches; `label_w_`, the width of an
    // eight-character date, spaces the labels under the graph.
    line_h_ = t.integer({"font", "metrics", font, "-linespace"});
    label_w_ = t.integer({"font", "measure", font, "XX.XX.XX"});
    int widest = 0;
    for (const std::string& s : {std::string(_("Games/day")), std::string(_("Games/week")), std::string(_("% won"))})
        widest = std::max(widest, t.integer({"font", "measure", "TkDefaultFont", s}));
    // Each side keeps 10 pixels plus half the widest axis title, so a title centred on an axis
    // fits; for example widest 80 and width 600 give left_ 50 and right_ 550.
    left_ = 10 + widest / 2;
    right_ = width - (10 + widest / 2);
    top_ = 15 + line_h_;
    // Below the plot there is room for one row of labels and one legend row; with line_h_ 15 and
    // height 250, top_ is 30 and bottom_ is 250 − 55 = 195.
    bottom_ = height - (15 + line_h_ + 10 + line_h_);
    t.call({canvas, "create", "rectangle", left_, top_, right_, bottom_, "-fill", "white", "-outline", ""});
    for (const auto& [x1, y1, x2, y2] : {std::tuple{left_, bottom_, right_, bottom_}, std::tuple{left_, top_, left_, bottom_},
                                         std::tuple{right_, top_, right_, bottom_}})
        t.call({canvas, "create", "line", x1, y1, x2, y2, "-width", 3});
    // The left title's item id is kept so updateGraph can switch it between Games/day and
    // Games/week.
    left_title_ = t.str({canvas, "create", "text", left_ - 4, top_ - 4, "-anchor", "s", "-text", _("Games/day")});
    t.call({canvas, "create", "text", right_ + 4, top_ - 4, "-anchor", "s", "-text", _("% won")});
    // The legend along the bottom.
    int x = 10;
    const int y = height - 10;
    for (const auto& [color, label] : {std::pair{played_color, _("Played")}, std::pair{won_color, _("Won")},
                                       std::pair{percent_color, _("% won")}}) {
        t.call({canvas, "create", "rectangle", x, y - line_h_, x + line_h_, y, "-fill", color, "-outline", "black"});
        x += line_h_ + 5;
        t.call({canvas, "create", "text", x, y, "-anchor", "sw", "-text", label});
        x += t.integer({"font", "measure", "TkDefaultFont", label}) + 20;
    }
    // The choices beside the graph; every change redraws it.
    const std::string right = frame + ".right";
    t.call({"frame", right});
    t.call({"pack", right, "-side", "left", "-fill", "y", "-padx", 5, "-pady", 10});
    tktile::TkHooks hooks(tk_);
    const Obj redraw = hooks.command([this] { updateGraph(); });
    // The defaults (all games, last week, all three graphs) are set before the buttons exist, so
    // the buttons open showing them.
    t.call({"set", var("games"), "all"});
    t.call({"set", var("period"), "week"});
    for (const char* g : {"played", "won", "percent"}) t.call({"set", var(g), 1});
    // `n` keeps counting across the radiobuttons and checkbuttons, so each generated widget name
    // is distinct.
    int n = 0;
    const auto radio = [&](const std::string& parent, const std::string& text, const std::string& variable,
                           const std::string& value) {
        const std::string w = parent + ".w" + std::to_string(n++);
        t.call({"radiobutton", w, "-text", text, "-variable", var(variable), "-value", value, "-command", redraw,
                "-anchor", "w"});
        t.call({"pack", w, "-side", "top", "-anchor", "w"});
    };
    radio(right, _("All games"), "games", "all");
    radio(right, _("Current game"), "games", "current");
    const auto group = [&](const std::string& name, const std::string& text) {
        const std::string w = right + "." + name;
        t.call({"labelframe", w, "-text", text, "-padx", 5, "-pady", 5});
        t.call({"pack", w, "-side", "top", "-fill", "x", "-pady", 5});
        return w;
    };
    const std::string period = group("period", _("Statistics for"));
    radio(period, _("Last 7 days"), "period", "week");
    radio(period, _("Last month"), "period", "month");
    radio(period, _("Last year"), "period", "year");
    radio(period, _("All time"), "period", "all");
    const std::string show = group("show", _("Show graphs"));
    for (const auto& [key, text] : {std::pair{"played", _("Played")}, std::pair{"won", _("Won")},
                                    std::pair{"percent", _("% won")}}) {
        const std::string w = show + ".w" + std::to_string(n++);
        t.call({"checkbutton", w, "-text", text, "-variable", var(key), "-command", redraw, "-anchor", "w"});
        t.call({"pack", w, "-side", "top", "-anchor", "w"});
    }
    // The first drawing is made before mainloop; after that only the buttons' commands redraw.
    updateGraph();
    mainloop(createButtons(bottom, kw), kw.timeout);
}

// The widgets go first, then the variables they were bound to, then the background picture if one
// was created.
ProgressionDialog::~ProgressionDialog() {
    destroy();
    for (const char* name : {"games", "period", "played", "won", "percent"})
        tk_.tk.tryCall({"unset", "-nocomplain", var(name)});
    if (!photo_.empty()) tk_.tk.tryCall({"image", "delete", photo_});
}

void ProgressionDialog::updateGraph() {
    auto& t = tk_.tk;
    // Every item drawn below carries the "graph" tag, so this one delete clears the last drawing
    // and keeps the frame, axes and legend.
    t.tryCall({canvas, "delete", "graph"});
    const std::string period = t.str({"set", var("period")});
    const bool all = t.str({"set", var("games")}) == "all";
    auto points = formatter_.getResults(period, all);
    while (points.size() < 2) points.insert(points.begin(), ProgressionPoint{});
    // Week and month are labelled per day; year and all time per week.
    t.call({canvas, "itemconfigure", left_title_, "-text",
            period == "week" || period == "month" ? _("Games/day") : _("Games/week")});
    const int n = static_cast<int>(points.size());
    const int w = right_ - left_, h = bottom_ - top_;
    // The points share w − 20 pixels in equal integer steps, and x0 centres them; for example w
    // 500 and n 8 give dx 480/7 = 68, a span of 476 and x0 = left_ + 12.
    const int dx = (w - 20) / (n - 1);
    const int x0 = left_ + (w - (n - 1) * dx) / 2;
    // The height is split into five grid steps; h 165 gives dy 31.
    const int dy = (h - 10) / 5;
    const auto tags = Obj::list({"graph"});
    // Labels and ticks along the bottom.
    int last_label = -100000;
    for (int i = 0; i < n; ++i) {
        const int x = x0 + i * dx;
        const auto& label = points[static_cast<std::size_t>(i)].label;
        if (label && !label->empty() && x > last_label + label_w_ + 4) {
            t.call({canvas, "create", "line", x, top_, x, bottom_, "-stipple", "gray50", "-tags", tags});
            t.call({canvas, "create", "text", x, bottom_ + line_h_ / 2, "-anchor", "n", "-text", *label, "-tags",
                    tags});
            last_label = x;
        } else {
            t.call({canvas, "create", "line", x, bottom_, x, bottom_ + 3, "-tags", tags});
        }
    }
    int most = 0;
    for (const auto& p : points) most = std::max(most, p.played);
    // `g` is the number of games per grid step, and 5·g always exceeds the largest count; for
    // example most 12 gives g 3 and steps 0, 3, 6, 9, 12, 15.
    const int g = most / 5 + 1;
    // Rows go up from the axis while they stay below top_; row 0 is the axis itself and gets no
    // dashed line; the left scale counts k·g games and the right scale k·20 percent.
    for (int k = 0, y = bottom_; y > top_; ++k, y -= dy) {
        if (k > 0)
            t.call({canvas, "create", "line", left_, y, right_, y, "-stipple", "gray50", "-tags", tags});
        t.call({canvas, "create", "text", left_ - line_h_ / 2, y, "-anchor", "e", "-text", std::to_string(k * g),
                "-tags", tags});
        t.call({canvas, "create", "text", right_ + line_h_ / 2, y, "-anchor", "w", "-text", std::to_string(k * 20),
                "-tags", tags});
        // A zero dy would never move y, so the loop stops after the first row.
        if (dy <= 0) break;
    }
    // A polyline is drawn only when its switch variable reads "1"; `value` maps each point to its
    // y.
    const auto graph = [&](const char* key, const char* color, auto value) {
        if (t.str({"set", var(key)}) != "1") return;
        std::vector<Obj> coords;
        for (int i = 0; i < n; ++i) {
            coords.emplace_back(x0 + i * dx);
            coords.emplace_back(value(points[static_cast<std::size_t>(i)]));
        }
        t.call({canvas, "create", "line", Obj::list(coords), "-width", 3, "-fill", color, "-tags", tags});
    };
    // Played and won share the left scale at dy/g pixels per game; with dy 31 and g 3, 6 games sit
    // 62 pixels above bottom_.
    graph("played", played_color, [&](const ProgressionPoint& p) { return bottom_ - static_cast<int>(double(dy) / g * p.played); });
    graph("won", won_color, [&](const ProgressionPoint& p) { return bottom_ - static_cast<int>(double(dy) / g * p.won); });
    graph("percent", percent_color, [&](const ProgressionPoint& p) {
        // The share is truncated to a whole percent, and is 0 when nothing was played; dy/20
        // pixels per percent puts 100% on the fifth grid row.
        const int percent = p.played > 0 ? static_cast<int>(100.0 * p.won / p.played) : 0;
        return bottom_ - static_cast<int>(double(dy) / 20 * percent);
    });
}

}  // namespace tavro::classic
