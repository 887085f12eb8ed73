// Icon shapes, drawn in a unit square and scaled to each size asked for.
#include <cmath>
#include <stdexcept>

#include "imagegen.h"

namespace tavro::imagegen {

using namespace drawkit;

namespace {

// Holds one colour per role for the icons: outline, paper and five fill colours.
struct Palette {
    std::uint32_t line, paper, blue, green, red, yellow, grey;
};

Palette palette(Look look) {
    // Look::Remix gets saturated colours; every other Look gets the muted set.
    if (look == Look::Remix)
        return {0x1f2a36, 0xffffff, 0x2f6fd0, 0x2e9d4a, 0xd23a3a, 0xf2bd2c, 0x8a96a3};
    return {0x2b2f36, 0xf4f4f4, 0x55697f, 0x5a7f63, 0x8f5757, 0xb59a5b, 0x9aa0a8};
}

// Line width of about `px` pixels at the current unit scale, never thinner
// than one pixel.
double px(double size, double pixels) {
    // For example, size 16 with pixels 0.8 is raised to 1, giving 1/16 = 0.0625 in unit terms,
    // while size 64 with pixels 3.2 gives 0.05.
    return std::max(pixels, 1.0) / size;
}

// Fills and strokes the same path; the stroke uses it up, so the next shape starts fresh.
void fillStroke(cairo_t* cr, std::uint32_t fill, std::uint32_t line, double lw) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, line);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

// A triangular head whose base is centred on (x, y), pointing along `angle`.
void arrowHead(cairo_t* cr, double x, double y, double angle, double len, double half_width) {
    // The tip lies len along the direction (dx, dy), and the two base corners sit half_width to
    // either side along the perpendicular (−dy, dx). For example, angle 0 at (0.74, y) with len
    // 0.2 and half_width 0.14 puts the tip at (0.94, y) and the corners at (0.74, y ± 0.14).
    const double dx = std::cos(angle), dy = std::sin(angle);
    cairo_move_to(cr, x + len * dx, y + len * dy);
    cairo_line_to(cr, x - half_width * dy, y + half_width * dx);
    cairo_line_to(cr, x + half_width * dy, y - half_width * dx);
    cairo_close_path(cr);
}

// A thick arc ending in an arrow head; angles in radians, clockwise on screen.
void arcArrow(cairo_t* cr, double cx, double cy, double r, double a0, double a1, double width,
              std::uint32_t color, std::uint32_t line, double lw) {
    cairo_new_path(cr);
    // cairo_arc only runs towards larger angles, so a falling pair of angles needs
    // cairo_arc_negative for the arc to run from a0 to a1 as asked.
    if (a1 > a0)
        cairo_arc(cr, cx, cy, r, a0, a1);
    else
        cairo_arc_negative(cr, cx, cy, r, a0, a1);
    setColor(cr, line);
    // The dark stroke, lw wider on each side, goes down first, and the coloured stroke over the
    // same path leaves a rim of width lw. Butt caps keep the end from poking out past the arrow
    // head.
    cairo_set_line_width(cr, width + 2 * lw);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke_preserve(cr);
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    // The tangent at the end of the arc is a quarter turn from the radius, in the direction the
    // arc travels. For example, a1 = 0.9π on a rising arc points the head along 1.4π.
    const double dir = a1 > a0 ? M_PI / 2 : -M_PI / 2;
    arrowHead(cr, cx + r * std::cos(a1), cy + r * std::sin(a1), a1 + dir, width * 1.7, width * 1.2);
    fillStroke(cr, color, line, lw);
}

void card(cairo_t* cr, double x, double y, double w, double h, std::uint32_t paper,
          std::uint32_t line, double lw) {
    // The corner radius is 14% of the card's width.
    roundedRect(cr, x, y, w, h, w * 0.14);
    fillStroke(cr, paper, line, lw);
}

void folder(cairo_t* cr, const Palette& p, double lw, bool open) {
    cairo_move_to(cr, 0.08, 0.22);
    cairo_line_to(cr, 0.38, 0.22);
    cairo_line_to(cr, 0.46, 0.3);
    cairo_line_to(cr, 0.92, 0.3);
    cairo_line_to(cr, 0.92, 0.84);
    cairo_line_to(cr, 0.08, 0.84);
    cairo_close_path(cr);
    // The back of the folder with its tab uses the yellow darkened 15% towards black, so the front
    // flap drawn over it stands out.
    fillStroke(cr, mix(p.yellow, 0x000000, 0.15), p.line, lw);
    if (open) {
        cairo_move_to(cr, 0.2, 0.44);
        cairo_line_to(cr, 0.98, 0.44);
        cairo_line_to(cr, 0.86, 0.84);
        cairo_line_to(cr, 0.08, 0.84);
        cairo_close_path(cr);
    } else {
        // A closed folder gets a plain front; an open one gets a front slanted to the right that
        // sticks out past the back.
        cairo_rectangle(cr, 0.08, 0.4, 0.84, 0.44);
    }
    fillStroke(cr, p.yellow, p.line, lw);
}

void floppy(cairo_t* cr, const Palette& p, double lw) {
    roundedRect(cr, 0.12, 0.12, 0.76, 0.76, 0.08);
    fillStroke(cr, p.blue, p.line, lw);
    cairo_rectangle(cr, 0.28, 0.12, 0.44, 0.26);
    // The light rectangle is the metal shutter, the dark slot sits inside it, and the paper
    // rectangle below is the label.
    fillStroke(cr, 0xd7dde4, p.line, lw);
    cairo_rectangle(cr, 0.54, 0.16, 0.1, 0.18);
    setColor(cr, p.line);
    cairo_fill(cr);
    cairo_rectangle(cr, 0.24, 0.52, 0.52, 0.36);
    fillStroke(cr, p.paper, p.line, lw);
}

void bars(cairo_t* cr, const Palette& p, double lw) {
    const double xs[3] = {0.16, 0.4, 0.64};
    const double hs[3] = {0.36, 0.62, 0.46};
    const std::uint32_t cs[3] = {p.blue, p.green, p.red};
    for (int i = 0; i < 3; ++i) {
        // All bars stand on y = 0.86, and the baseline drawn after them at 0.88, 1.5 times as
        // thick, covers their bottom edges.
        cairo_rectangle(cr, xs[i], 0.86 - hs[i], 0.2, hs[i]);
        fillStroke(cr, cs[i], p.line, lw);
    }
    cairo_move_to(cr, 0.08, 0.88);
    cairo_line_to(cr, 0.92, 0.88);
    setColor(cr, p.line);
    cairo_set_line_width(cr, lw * 1.5);
    cairo_stroke(cr);
}

void star(cairo_t* cr, double cx, double cy, double r, std::uint32_t fill, std::uint32_t line,
          double lw) {
    cairo_new_path(cr);
    // The inner radius is 45% of the outer one.
    starPath(cr, cx, cy, r, r * 0.45, 5);
    fillStroke(cr, fill, line, lw);
}

void glyphText(cairo_t* cr, const std::string& text, double cx, double cy, double h,
               std::uint32_t color) {
    setColor(cr, color);
    // The width limit is always 0.7 units; fitText then uses whichever of that width or the height
    // h runs out first.
    fitText(cr, text, Font::SansBold, cx, cy, 0.7, h);
}

void disc(cairo_t* cr, double r, std::uint32_t fill, std::uint32_t line, double lw) {
    cairo_new_path(cr);
    cairo_arc(cr, 0.5, 0.5, r, 0, 2 * M_PI);
    // The radial gradient runs from a highlight at (0.4, 0.35), mixed 35% towards white, to the
    // plain colour at the rim. Once set as the source, the context holds its own reference to the
    // pattern, so destroying it after the fill is fine.
    cairo_pattern_t* g = cairo_pattern_create_radial(0.4, 0.35, 0.05, 0.5, 0.5, r);
    const std::uint32_t light = mix(fill, 0xffffff, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, ((light >> 16) & 255) / 255.0,
                                     ((light >> 8) & 255) / 255.0, (light & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, ((fill >> 16) & 255) / 255.0,
                                     ((fill >> 8) & 255) / 255.0, (fill & 255) / 255.0);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, line);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

}  // namespace

void toolbarIcon(cairo_t* cr, const std::string& name, double size, Look look) {
    const Palette p = palette(look);
    // size/20 pixels is exactly 1/20 of the icon for sizes of 20 and up; below that, px keeps
    // lines one pixel thick. All shapes are drawn in the unit square, scaled up to size.
    const double lw = px(size, size / 20.0);
    cairo_save(cr);
    cairo_scale(cr, size, size);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (name == "new") {
        card(cr, 0.16, 0.14, 0.52, 0.72, p.paper, p.line, lw);
        fillSuit(cr, SPADE, 0.42, 0.5, 0.3, p.line);
        star(cr, 0.72, 0.28, 0.22, p.yellow, p.line, lw);
    } else if (name == "restart") {
        card(cr, 0.36, 0.3, 0.28, 0.4, p.paper, p.line, lw);
        arcArrow(cr, 0.5, 0.5, 0.34, -0.6 * M_PI, 0.9 * M_PI, 0.1, p.green, p.line, lw);
    } else if (name == "open") {
        folder(cr, p, lw, true);
    } else if (name == "save") {
        floppy(cr, p, lw);
    } else if (name == "undo" || name == "redo") {
        if (name == "redo") {
            // Translating by 1 and then scaling by −1 maps x to 1 − x, so redo is undo mirrored,
            // drawn in green instead of blue.
            cairo_translate(cr, 1, 0);
            cairo_scale(cr, -1, 1);
        }
        // The end angle is smaller than the start, so arcArrow draws this arc with
        // cairo_arc_negative.
        arcArrow(cr, 0.56, 0.58, 0.3, 0.45 * M_PI, -0.95 * M_PI, 0.13,
                 name == "undo" ? p.blue : p.green, p.line, lw);
    } else if (name == "autodrop") {
        card(cr, 0.22, 0.52, 0.56, 0.38, p.paper, p.line, lw);
        fillSuit(cr, HEART, 0.5, 0.71, 0.2, 0xc8102e);
        cairo_move_to(cr, 0.42, 0.08);
        cairo_line_to(cr, 0.58, 0.08);
        cairo_line_to(cr, 0.58, 0.28);
        cairo_line_to(cr, 0.72, 0.28);
        cairo_line_to(cr, 0.5, 0.5);
        cairo_line_to(cr, 0.28, 0.28);
        cairo_line_to(cr, 0.42, 0.28);
        cairo_close_path(cr);
        fillStroke(cr, p.green, p.line, lw);
    } else if (name == "shuffle") {
        for (int k = 0; k < 2; ++k) {
            // Two S-curves cross: k = 0 runs from y 0.28 down to 0.72 and k = 1 goes the other
            // way. Each gets a dark under-stroke and a coloured stroke, plus a head pointing right
            // at x 0.74.
            const double y0 = k ? 0.72 : 0.28, y1 = k ? 0.28 : 0.72;
            cairo_move_to(cr, 0.1, y0);
            cairo_curve_to(cr, 0.45, y0, 0.45, y1, 0.74, y1);
            setColor(cr, p.line);
            cairo_set_line_width(cr, 0.13 + 2 * lw);
            cairo_stroke_preserve(cr);
            setColor(cr, k ? p.blue : p.green);
            cairo_set_line_width(cr, 0.13);
            cairo_stroke(cr);
            arrowHead(cr, 0.74, y1, 0.0, 0.2, 0.14);
            fillStroke(cr, k ? p.blue : p.green, p.line, lw);
        }
    } else if (name == "hint") {
        cairo_new_path(cr);
        // The arc from 0.8π to 2.2π passes through 1.5π, straight up on screen, which forms the
        // bulb's dome before the lines drop to its neck.
        cairo_arc(cr, 0.5, 0.4, 0.27, 0.8 * M_PI, 2.2 * M_PI);
        cairo_line_to(cr, 0.62, 0.72);
        cairo_line_to(cr, 0.38, 0.72);
        cairo_close_path(cr);
        fillStroke(cr, p.yellow, p.line, lw);
        cairo_rectangle(cr, 0.37, 0.72, 0.26, 0.16);
        fillStroke(cr, p.grey, p.line, lw);
        setColor(cr, 0xffffff, 0.7);
        cairo_arc(cr, 0.42, 0.33, 0.07, 0, 2 * M_PI);
        cairo_fill(cr);
    } else if (name == "pause") {
        for (const double x : {0.22, 0.58}) {
            roundedRect(cr, x, 0.16, 0.2, 0.68, 0.05);
            fillStroke(cr, p.blue, p.line, lw);
        }
    } else if (name == "statistics") {
        bars(cr, p, lw);
    } else if (name == "rules") {
        cairo_move_to(cr, 0.5, 0.24);
        cairo_curve_to(cr, 0.36, 0.14, 0.2, 0.14, 0.08, 0.2);
        cairo_line_to(cr, 0.08, 0.84);
        cairo_curve_to(cr, 0.2, 0.78, 0.36, 0.78, 0.5, 0.88);
        cairo_curve_to(cr, 0.64, 0.78, 0.8, 0.78, 0.92, 0.84);
        cairo_line_to(cr, 0.92, 0.2);
        cairo_curve_to(cr, 0.8, 0.14, 0.64, 0.14, 0.5, 0.24);
        cairo_close_path(cr);
        fillStroke(cr, p.paper, p.line, lw);
        cairo_move_to(cr, 0.5, 0.24);
        cairo_line_to(cr, 0.5, 0.88);
        cairo_stroke(cr);
        // The six text lines on the two pages are collected in one path and stroked in a single
        // call.
        setColor(cr, p.blue);
        cairo_set_line_width(cr, lw);
        for (int i = 0; i < 3; ++i) {
            const double y = 0.38 + i * 0.14;
            cairo_move_to(cr, 0.16, y);
            cairo_line_to(cr, 0.42, y);
            cairo_move_to(cr, 0.58, y);
            cairo_line_to(cr, 0.84, y);
        }
        cairo_stroke(cr);
    } else if (name == "quit") {
        cairo_new_path(cr);
        // The arc leaves a gap from −0.68π to −0.32π, centred on the top, where the vertical bar
        // goes. The round cap stays set for the bar as well, until the restore.
        cairo_arc(cr, 0.5, 0.54, 0.32, -0.32 * M_PI, 1.32 * M_PI);
        setColor(cr, p.line);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 0.14 + 2 * lw);
        cairo_stroke_preserve(cr);
        setColor(cr, p.red);
        cairo_set_line_width(cr, 0.14);
        cairo_stroke(cr);
        cairo_move_to(cr, 0.5, 0.1);
        cairo_line_to(cr, 0.5, 0.5);
        setColor(cr, p.line);
        cairo_set_line_width(cr, 0.14 + 2 * lw);
        cairo_stroke_preserve(cr);
        setColor(cr, p.red);
        cairo_set_line_width(cr, 0.14);
        cairo_stroke(cr);
    } else {
        throw std::runtime_error("no toolbar icon " + name);
    }
    cairo_restore(cr);
}

void dialogIcon(cairo_t* cr, const std::string& name, double size) {
    // These outlines are size/24 pixels, a little thinner than the toolbar's.
    const double lw = px(size, size / 24.0);
    cairo_save(cr);
    cairo_scale(cr, size, size);
    if (name == "warning") {
        cairo_move_to(cr, 0.5, 0.06);
        cairo_line_to(cr, 0.96, 0.9);
        cairo_line_to(cr, 0.04, 0.9);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fillStroke(cr, 0xf6c431, 0x5a4300, lw * 1.5);
        glyphText(cr, "!", 0.5, 0.6, 0.44, 0x222222);
    } else {
        // Any name other than "error" or "info" gets the green disc and, further on, a "?".
        const std::uint32_t color = name == "error"  ? 0xd33b35
                                    : name == "info" ? 0x2f6fd0
                                                     : 0x2a8c6e;
        // The rim is the disc colour mixed 45% towards black.
        disc(cr, 0.45, color, mix(color, 0x000000, 0.45), lw);
        if (name == "error") {
            cairo_move_to(cr, 0.33, 0.33);
            cairo_line_to(cr, 0.67, 0.67);
            cairo_move_to(cr, 0.67, 0.33);
            cairo_line_to(cr, 0.33, 0.67);
            setColor(cr, 0xffffff);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 0.11);
            cairo_stroke(cr);
        } else {
            glyphText(cr, name == "info" ? "i" : "?", 0.5, 0.5, 0.52, 0xffffff);
        }
    }
    cairo_restore(cr);
}

void treeIcon(cairo_t* cr, const std::string& name, double size) {
    const Palette p = palette(Look::Remix);
    // A fixed one-pixel line is shifted by half a pixel (0.5/size units after the scale), so lines
    // whose unit coordinates land on whole pixels are centred on pixel centres and come out sharp.
    const double lw = px(size, 1.0);
    cairo_save(cr);
    cairo_scale(cr, size, size);
    cairo_translate(cr, 0.5 / size, 0.5 / size);
    if (name == "folder" || name == "openfolder") {
        folder(cr, p, lw, name == "openfolder");
    } else if (name == "node") {
        card(cr, 0.2, 0.06, 0.6, 0.86, p.paper, 0x404040, lw);
        fillSuit(cr, HEART, 0.5, 0.49, 0.4, 0xc8102e);
    } else if (name == "emptynode") {
        card(cr, 0.2, 0.06, 0.6, 0.86, 0xf2f2f2, 0x9a9a9a, lw);
    } else {
        throw std::runtime_error("no tree icon " + name);
    }
    cairo_restore(cr);
}

void buttonIcon(cairo_t* cr, const std::string& name, double size) {
    const Palette p = palette(Look::Remix);
    const double lw = px(size, 1.0);
    // These three names reuse the Remix toolbar drawing, which has its own save and restore, so
    // the code returns before saving here.
    if (name == "new" || name == "save" || name == "statistics") {
        toolbarIcon(cr, name, size, Look::Remix);
        return;
    }
    cairo_save(cr);
    cairo_scale(cr, size, size);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Draws the current path as a thick stroke with an outline: a dark stroke 2·lw wider goes
    // under a coloured stroke of width 0.2.
    auto thick = [&](std::uint32_t color) {
        setColor(cr, p.line);
        cairo_set_line_width(cr, 0.2 + 2 * lw);
        cairo_stroke_preserve(cr);
        setColor(cr, color);
        cairo_set_line_width(cr, 0.2);
        cairo_stroke(cr);
    };
    if (name == "ok" || name == "apply") {
        cairo_move_to(cr, 0.18, 0.52);
        cairo_line_to(cr, 0.42, 0.76);
        cairo_line_to(cr, 0.84, 0.24);
        thick(name == "ok" ? p.green : p.blue);
    } else if (name == "cancel") {
        cairo_move_to(cr, 0.22, 0.22);
        cairo_line_to(cr, 0.78, 0.78);
        cairo_move_to(cr, 0.78, 0.22);
        cairo_line_to(cr, 0.22, 0.78);
        thick(p.red);
    } else if (name == "back" || name == "next") {
        if (name == "next") {
            // Mirrors x to 1 − x, so "next" is the "back" arrow pointing the other way, in green.
            cairo_translate(cr, 1, 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_move_to(cr, 0.1, 0.5);
        cairo_line_to(cr, 0.5, 0.14);
        cairo_line_to(cr, 0.5, 0.34);
        cairo_line_to(cr, 0.9, 0.34);
        cairo_line_to(cr, 0.9, 0.66);
        cairo_line_to(cr, 0.5, 0.66);
        cairo_line_to(cr, 0.5, 0.86);
        cairo_close_path(cr);
        fillStroke(cr, name == "back" ? p.blue : p.green, p.line, lw);
    } else if (name == "reset") {
        arcArrow(cr, 0.5, 0.5, 0.3, -0.6 * M_PI, 0.9 * M_PI, 0.16, p.green, p.line, lw);
    } else if (name == "help") {
        disc(cr, 0.45, p.blue, p.line, lw);
        glyphText(cr, "?", 0.5, 0.5, 0.56, 0xffffff);
    } else if (name == "clear") {
        cairo_new_path(cr);
        // The circle and one diagonal share a single path, so thick strokes both with the same
        // outline.
        cairo_arc(cr, 0.5, 0.5, 0.34, 0, 2 * M_PI);
        cairo_move_to(cr, 0.26, 0.26);
        cairo_line_to(cr, 0.74, 0.74);
        thick(p.red);
    } else if (name == "color") {
        const std::uint32_t cs[3] = {p.red, p.green, p.blue};
        const double pos[3][2] = {{0.5, 0.3}, {0.3, 0.66}, {0.7, 0.66}};
        // The circles are filled in order, so later circles cover earlier ones where they overlap.
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, pos[i][0], pos[i][1], 0.22, 0, 2 * M_PI);
            fillStroke(cr, cs[i], p.line, lw);
        }
    } else {
        throw std::runtime_error("no button icon " + name);
    }
    cairo_restore(cr);
}

void redealIcon(cairo_t* cr, const std::string& name, double size) {
    const double lw = px(size, size / 24.0);
    cairo_save(cr);
    cairo_scale(cr, size, size);
    if (name == "stopsign") {
        cairo_new_path(cr);
        for (int i = 0; i < 8; ++i) {
            // Vertices sit at odd multiples of 22.5°, which gives the octagon flat sides at the
            // top, bottom, left and right. Because the path is empty, the first line_to acts as a
            // move_to.
            const double a = (i + 0.5) * M_PI / 4;
            cairo_line_to(cr, 0.5 + 0.46 * std::cos(a), 0.5 + 0.46 * std::sin(a));
        }
        cairo_close_path(cr);
        fillStroke(cr, 0xd32f2f, 0xffffff, 0.05);
        cairo_new_path(cr);
        // A thin dark ring at radius 0.485 goes just outside the white border of the inner
        // octagon.
        for (int i = 0; i < 8; ++i) {
            const double a = (i + 0.5) * M_PI / 4;
            cairo_line_to(cr, 0.5 + 0.485 * std::cos(a), 0.5 + 0.485 * std::sin(a));
        }
        cairo_close_path(cr);
        setColor(cr, 0x5a0f0f);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        roundedRect(cr, 0.2, 0.42, 0.6, 0.16, 0.03);
        setColor(cr, 0xffffff);
        cairo_fill(cr);
    } else if (name == "redeal") {
        disc(cr, 0.46, 0x2e9d4a, 0x12451f, lw);
        // A white arrow is drawn on a green disc, with its outline thinner than the disc's.
        arcArrow(cr, 0.5, 0.5, 0.26, -0.55 * M_PI, 0.95 * M_PI, 0.1, 0xffffff, 0x12451f, lw * 0.6);
    } else {
        throw std::runtime_error("no redeal icon " + name);
    }
    cairo_restore(cr);
}

void appIcon(cairo_t* cr, double size) {
    // Lines are size/40 pixels. The whole drawing is shrunk to 86% and moved inside the square to
    // leave a margin.
    const double lw = px(size, size / 40.0);
    cairo_save(cr);
    cairo_scale(cr, size, size);
    cairo_translate(cr, 0.1, 0.03);
    cairo_scale(cr, 0.86, 0.86);
    // A fan of two cards: a blue back behind the ace of hearts.
    cairo_save(cr);
    // Both cards turn about a point below them at (0.5, 0.92): the back card turns 0.28 rad to the
    // left and the front card 0.2 rad to the right, which spreads them like a held fan.
    cairo_translate(cr, 0.5, 0.92);
    cairo_rotate(cr, -0.28);
    roundedRect(cr, -0.34, -0.86, 0.56, 0.78, 0.08);
    fillStroke(cr, 0x1d4f9a, 0x10263f, lw);
    roundedRect(cr, -0.29, -0.81, 0.46, 0.68, 0.05);
    setColor(cr, 0x86a8e0);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.92);
    cairo_rotate(cr, 0.2);
    roundedRect(cr, -0.22, -0.86, 0.56, 0.78, 0.08);
    fillStroke(cr, 0xfffdf6, 0x2a2a2a, lw);
    // The heart is placed in the front card's rotated coordinates, so it tilts with the card.
    fillSuit(cr, HEART, 0.06, -0.47, 0.36, 0xc8102e);
    cairo_restore(cr);
    cairo_restore(cr);
}

}  // namespace tavro::imagegen
