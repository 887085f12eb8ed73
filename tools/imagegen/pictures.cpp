// Writes the interface pictures into the data folder's images folder, under
// the folder and file names the program looks for.
#include <cmath>
#include <cstdio>
#include <vector>

#include "imagegen.h"

namespace tavro::imagegen {

using namespace drawkit;
namespace fs = std::filesystem;

namespace {

// Each name becomes a file name in every look and size folder, so toolbar() writes 2 looks × 3
// sizes × 13 names = 78 pictures.
const char* const kToolbarButtons[] = {"new",        "restart",  "open",    "save", "undo",
                                       "redo",       "autodrop", "shuffle", "hint", "pause",
                                       "statistics", "rules",    "quit"};

// Makes a square canvas of `size` pixels, hands its cairo context and the size as a double to
// `draw`, then saves it. Every square picture below goes through here, so the drawing functions
// only ever see their own size.
template <class Draw>
void icon(const fs::path& file, int size, Draw draw) {
    Canvas c(size, size);
    draw(*c, static_cast<double>(size));
    c.save(file);
}

// Each picture lands at dir/look/size folder/button.png. For example, "undo" in the remix look at
// 32 px goes to dir/remix/large/undo.png.
void toolbar(const fs::path& dir) {
    const struct {
        const char* name;
        int size;
    } sizes[] = {{"small", 24}, {"large", 32}, {"xlarge", 48}};
    for (const auto& [style, look] :
         {std::pair{"remix", Look::Remix}, std::pair{"default", Look::Default}}) {
        for (const auto& s : sizes) {
            for (const char* b : kToolbarButtons)
                icon(dir / style / s.name / (std::string(b) + ".png"), s.size,
                     [&](cairo_t* cr, double sz) { toolbarIcon(cr, b, sz, look); });
        }
    }
}

// A jester on a tilted card: the logos shown in the About box, the progress
// windows and the won-game boxes.
void logo(const fs::path& file, int w, int h, const JesterColors& colors, int stars) {
    // The card is drawn in a saved frame that is moved to the middle and turned by -0.12 rad, so
    // it can be laid out round the origin. Restoring before drawJester keeps the jester upright in
    // canvas coordinates. For a 64 × 80 logo the card is 47.36 × 65.6 with a corner radius of
    // about 3.8.
    Canvas c(w, h);
    cairo_t* cr = *c;
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, -0.12);
    const double cw = w * 0.74, ch = h * 0.82;
    roundedRect(cr, -cw / 2, -ch / 2, cw, ch, cw * 0.08);
    setColor(cr, 0xfffdf6);
    cairo_fill_preserve(cr);
    setColor(cr, 0x3a3a3a);
    // The outline is at least 1 px wide and grows with the width: 128 px wide gives 2 px.
    cairo_set_line_width(cr, std::max(1.0, w / 64.0));
    cairo_stroke(cr);
    cairo_restore(cr);
    drawJester(cr, w * 0.12, h * 0.12, w * 0.76, h * 0.76, colors);
    // Stars sit on an ellipse round the middle, centred straight up (-π/2, since y grows downward)
    // and 0.55 rad apart. With 3 stars the angles are -π/2 - 0.55, -π/2 and -π/2 + 0.55. With 0
    // stars the loop draws nothing.
    for (int i = 0; i < stars; ++i) {
        const double a = -M_PI / 2 + (i - (stars - 1) / 2.0) * 0.55;
        // Clears any path and current point left by drawJester or the previous star, so each star
        // is filled and stroked on its own.
        cairo_new_path(cr);
        starPath(cr, w / 2.0 + 0.42 * w * std::cos(a), h * 0.5 + 0.41 * h * std::sin(a), w * 0.075,
                 w * 0.032, 5);
        setColor(cr, 0xf4c430);
        cairo_fill_preserve(cr);
        setColor(cr, 0x7a5a00);
        cairo_set_line_width(cr, std::max(0.8, w / 120.0));
        cairo_stroke(cr);
    }
    c.save(file);
}

// Each colour set is passed to drawJester. The four small logos come in two sizes without stars,
// and the two 128 × 160 ones carry 3 and 5 stars.
void logos(const fs::path& dir) {
    const JesterColors red{0xc8102e, 0xf0b418, 0xf7d54a, 0x2a1a10};
    const JesterColors blue{0x24479a, 0xd9dde3, 0xf7d54a, 0x101828};
    const JesterColors gold{0xe0a21a, 0x2e7d4f, 0xfff1a8, 0x2a1a10};
    logo(dir / "joker07_40_774.png", 64, 80, red, 0);
    logo(dir / "joker08_40_774.png", 64, 80, blue, 0);
    logo(dir / "joker07_50_774.png", 80, 100, red, 0);
    logo(dir / "joker08_50_774.png", 80, 100, blue, 0);
    logo(dir / "joker11_100_774.png", 128, 160, gold, 3);
    logo(dir / "joker10_100.png", 128, 160, red, 5);
}

// A word in large outlined letters: the demo and pause banners.
void banner(const fs::path& file, const std::string& word, std::uint32_t fill,
            std::uint32_t outline, bool jester) {
    constexpr int w = 320, h = 120;
    Canvas c(w, h);
    cairo_t* cr = *c;
    // The left 86 px are kept for the jester, which is drawn 80 px wide from x = 6.
    const double text_x0 = jester ? 86 : 10;
    selectFont(cr, Font::SansBold);
    // The text is measured at size 100, scaled so its ink fits the free width and 76 px of height,
    // then measured again at the final size. With a jester the free width is 320 - 86 - 14 = 220.
    // An ink box of 300 × 72 at size 100 gives scale = min(0.733, 1.056) = 0.733.
    cairo_set_font_size(cr, 100);
    const Ink ink = inkOf(cr, word);
    const double scale = std::min((w - text_x0 - 14) / ink.w, 76 / ink.h);
    cairo_set_font_size(cr, 100 * scale);
    const Ink fit = inkOf(cr, word);
    // Subtracting fit.x and fit.y places the ink box itself, not the text origin. The ink is
    // centred in the space right of text_x0, and its middle lies on the canvas middle.
    const double x = text_x0 + (w - text_x0 - 10 - fit.w) / 2 - fit.x;
    const double y = h / 2.0 - fit.y - fit.h / 2;
    // The shadow comes first, 4 px down and right at 35 % black, so the outline and fill cover it.
    cairo_move_to(cr, x + 4, y + 4);
    cairo_text_path(cr, word.c_str());
    setColor(cr, 0x000000, 0.35);
    cairo_fill(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, word.c_str());
    // Round joins stop the 8 px outline from spiking at sharp letter corners. stroke_preserve
    // keeps the text path for the gradient fill, which then covers the inner half of the stroke.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, outline);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    // The gradient runs over the ink's height, from a tone mixed from the fill and white at the
    // top down to the plain fill at the bottom.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y + fit.y, 0, y + fit.y + fit.h);
    const std::uint32_t light = mix(fill, 0xffffff, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 0, ((light >> 16) & 255) / 255.0,
                                     ((light >> 8) & 255) / 255.0, (light & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, ((fill >> 16) & 255) / 255.0,
                                     ((fill >> 8) & 255) / 255.0, (fill & 255) / 255.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The jester is drawn last, so it lies over the text.
    if (jester)
        drawJester(cr, 6, 6, 80, h - 12, {0xc8102e, 0xf0b418, 0xf7d54a, 0x2a1a10});
    c.save(file);
}

// Behind the statistics progression graph: a pale wash with faint suits.
void progression(const fs::path& file) {
    // The suit grid is 50 px apart, and odd rows are shifted 25 px right. Both loops run one cell
    // past the edge (rows 0–7, columns 0–12), so partly visible suits at the right and bottom are
    // drawn too. (row + col) % 4 cycles the four suits.
    constexpr int w = 600, h = 325;
    Canvas c(w, h);
    cairo_t* cr = *c;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0xee / 255.0, 0xf3 / 255.0, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0xdf / 255.0, 0xe8 / 255.0, 1.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    for (int row = 0; row * 50 < h + 50; ++row) {
        for (int col = 0; col * 50 < w + 50; ++col) {
            const double x = col * 50 + (row % 2 ? 25 : 0), y = row * 50;
            fillSuit(cr, (row + col) % 4, x, y, 20, 0x4060a0, 0.06);
        }
    }
    c.save(file);
}

// A 10 × 10 blue dot with a translucent white highlight up and to the left of its centre.
void disk(const fs::path& file) {
    Canvas c(10, 10);
    cairo_arc(*c, 5, 5, 3.6, 0, 2 * M_PI);
    setColor(*c, 0x24479a);
    cairo_fill(*c);
    cairo_arc(*c, 4.2, 4.2, 1.2, 0, 2 * M_PI);
    setColor(*c, 0xffffff, 0.55);
    cairo_fill(*c);
    c.save(file);
}

}  // namespace

// Every top folder that the calls below write under is listed here and goes through freshDir
// before anything is drawn.
void writePictures(const fs::path& images) {
    for (const char* sub : {"logos", "dialog", "buttons", "redealicons", "demo", "pause", "tree",
                            "htmlviewer", "toolbar", "icons", "stats"})
        freshDir(images / sub);

    logos(images / "logos");
    for (const char* n : {"error", "info", "question", "warning"})
        icon(images / "dialog" / "remix" / (std::string(n) + ".png"), 48,
             [&](cairo_t* cr, double s) { dialogIcon(cr, n, s); });
    for (const char* n : {"ok", "cancel", "apply", "new", "back", "reset", "help", "next", "clear",
                          "color", "save", "statistics"})
        icon(images / "buttons" / "remix" / (std::string(n) + ".png"), 16,
             [&](cairo_t* cr, double s) { buttonIcon(cr, n, s); });
    for (const char* n : {"stopsign", "redeal"})
        icon(images / "redealicons" / "modern" / (std::string(n) + ".png"), 40,
             [&](cairo_t* cr, double s) { redealIcon(cr, n, s); });
    banner(images / "demo" / "komika" / "demo01.png", "DEMO", 0xe8412c, 0x3a0a05, true);
    banner(images / "demo" / "komika" / "demo02.png", "DEMO", 0x2f6fd0, 0x0a1a3a, true);
    banner(images / "demo" / "komika" / "demo03.png", "DEMO", 0x2e9d4a, 0x08300f, false);
    banner(images / "pause" / "komika" / "pause01.png", "PAUSE", 0xf2bd2c, 0x3a2a00, false);
    banner(images / "pause" / "komika" / "pause02.png", "PAUSE", 0x2f6fd0, 0x0a1a3a, false);
    for (const char* n : {"folder", "openfolder", "node", "emptynode"})
        icon(images / "tree" / "remix" / (std::string(n) + ".png"), 16,
             [&](cairo_t* cr, double s) { treeIcon(cr, n, s); });
    disk(images / "htmlviewer" / "disk.png");
    toolbar(images / "toolbar");
    // One window icon per size, each in a folder named like "48x48".
    for (const int s : {16, 24, 32, 48, 64, 128}) {
        const std::string folder = std::to_string(s) + "x" + std::to_string(s);
        icon(images / "icons" / folder / "tavro.png", s,
             [](cairo_t* cr, double sz) { appIcon(cr, sz); });
    }
    progression(images / "stats" / "progression.png");
}

}  // namespace tavro::imagegen
