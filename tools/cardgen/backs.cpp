// Card backs and the symbols of the empty-pile pictures.
#include <cmath>

#include "cards.h"

namespace tavro::cardgen {

using namespace drawkit;

namespace {

// Fills the rectangle with the base colour, then draws two families of 45-degree lines `step`
// apart in the line colour, with a small diamond at each crossing; anything past the rectangle's
// edge is left for the caller's clip to trim.
void lattice(cairo_t* cr, double x0, double y0, double w, double h, double step, std::uint32_t base,
             std::uint32_t line, double lw) {
    cairo_rectangle(cr, x0, y0, w, h);
    setColor(cr, base);
    cairo_fill(cr);
    setColor(cr, line);
    cairo_set_line_width(cr, lw);
    // The offset starts at -h and runs to w + h so that lines entering through the left and bottom
    // edges still cover the corners. Every line joins one path, so a single stroke draws them all.
    for (double d = -h; d < w + h; d += step) {
        // The first family falls to the right, from the top edge down to the bottom one, and the
        // second rises to the right, so each pair crosses inside the band.
        cairo_move_to(cr, x0 + d, y0);
        cairo_line_to(cr, x0 + d + h, y0 + h);
        cairo_move_to(cr, x0 + d, y0 + h);
        cairo_line_to(cr, x0 + d + h, y0);
    }
    cairo_stroke(cr);
    // A small diamond where the lines cross: line a of the first family meets
    // line b of the second at ((a + b + h) / 2, (b - a + h) / 2).
    const double r = step * 0.16;
    for (double a = -h; a < w + h; a += step) {
        for (double b = -h; b < w + h; b += step) {
            const double px = x0 + (a + b + h) / 2;
            const double py = y0 + (b - a + h) / 2;
            // Crossings outside the rectangle by more than a diamond's radius are skipped. For
            // example, with step 10 and h 20, a = b = -20 gives px = x0 - 10, which lies off the
            // left edge.
            if (px < x0 - r || px > x0 + w + r || py < y0 - r || py > y0 + h + r)
                continue;
            cairo_move_to(cr, px, py - r);
            cairo_line_to(cr, px + r, py);
            cairo_line_to(cr, px, py + r);
            cairo_line_to(cr, px - r, py);
            cairo_close_path(cr);
        }
    }
    // Every diamond is filled in one call with the line colour, which is still the source.
    cairo_fill(cr);
}

void medallion(cairo_t* cr, const Geometry& g, std::uint32_t ring, std::uint32_t fill) {
    const double cx = g.w / 2, cy = g.h / 2;
    const double rx = 0.2 * g.w, ry = 0.24 * g.w;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The unit circle is scaled into the ellipse. The restore happens before stroking, so the
    // ring's line width is not stretched by the scale.
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, ring);
    cairo_set_line_width(cr, std::max(1.0, 0.025 * g.w));
    cairo_stroke(cr);
    const double d = 0.085 * g.w, s = 0.09 * g.w;
    fillSuit(cr, SPADE, cx, cy - d, s, ring);
    fillSuit(cr, HEART, cx + d, cy, s, ring);
    fillSuit(cr, CLUB, cx, cy + d, s, ring);
    fillSuit(cr, DIAMOND, cx - d, cy, s, ring);
}

}  // namespace

// Draws a blank card, then one of five back patterns inside a rounded inner panel, then the
// panel's outline and the card border.
void drawBack(cairo_t* cr, const Geometry& g, Back kind) {
    cardBlank(cr, g, 0xfbfaf5);
    // The margin is 6% of the width, rounded, and never less than 2. For example, a card 80 wide
    // gets m = 5 and an inner panel 70 wide starting at x = 5.
    const double m = std::max(2.0, std::round(0.06 * g.w));
    const double x0 = m, y0 = m, w = g.w - 2 * m, h = g.h - 2 * m;
    cairo_save(cr);
    roundedRect(cr, x0, y0, w, h, std::max(1.0, g.radius - m * 0.6));
    // Clipping to the inner panel lets every pattern overrun its rectangle freely.
    cairo_clip(cr);
    const double lw = std::max(0.7, 0.012 * g.w);
    switch (kind) {
        case Back::BlueLattice:
            lattice(cr, x0, y0, w, h, g.w / 8.5, 0x1d4f9a, 0x86a8e0, lw);
            medallion(cr, g, 0x1d4f9a, 0xeef3fb);
            break;
        case Back::RedLattice:
            lattice(cr, x0, y0, w, h, g.w / 8.5, 0x9e1b2b, 0xeba1aa, lw);
            medallion(cr, g, 0x9e1b2b, 0xfbefef);
            break;
        case Back::GreenRings: {
            cairo_rectangle(cr, x0, y0, w, h);
            setColor(cr, 0x1d6b3a);
            cairo_fill(cr);
            const double step = g.w / 14.0;
            setColor(cr, 0x8fd0a4);
            cairo_set_line_width(cr, lw);
            // Concentric rounded rectangles step inward by `step`, starting half a step in, until
            // they would pass the middle. All of them are stroked at once.
            for (double i = step / 2; i < w / 2; i += step)
                roundedRect(cr, x0 + i, y0 + i, w - 2 * i, h - 2 * i, std::max(1.0, step));
            cairo_stroke(cr);
            cairo_new_path(cr);
            starPath(cr, g.w / 2, g.h / 2, 0.2 * g.w, 0.09 * g.w, 8);
            setColor(cr, 0xe8c34a);
            cairo_fill_preserve(cr);
            setColor(cr, 0x0f3d20);
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
            break;
        }
        case Back::IndigoSuits: {
            cairo_rectangle(cr, x0, y0, w, h);
            setColor(cr, 0x2b2461);
            cairo_fill(cr);
            const double step = g.w / 6.0;
            int row = 0;
            // Rows sit 0.87 of a step apart, and every odd row is shifted half a step. Both loops
            // run a step past the far edges, so symbols that are cut off still fill the border.
            for (double y = y0 + step / 2; y < y0 + h + step; y += step * 0.87, ++row) {
                const double shift = (row % 2) ? step / 2 : 0;
                int col = 0;
                for (double x = x0 + shift; x < x0 + w + step; x += step, ++col)
                    fillSuit(cr, (row + col) % 4, x, y, step * 0.42, 0xd8b548, 0.9);
            }
            break;
        }
        case Back::Jester: {
            cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y0 + h);
            cairo_pattern_add_color_stop_rgb(p, 0, 0.05, 0.42, 0.45);
            cairo_pattern_add_color_stop_rgb(p, 1, 0.02, 0.22, 0.27);
            cairo_rectangle(cr, x0, y0, w, h);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            // The pattern can be destroyed once it is filled, since cairo_set_source keeps its own
            // reference.
            cairo_pattern_destroy(p);
            setColor(cr, 0xffffff, 0.12);
            for (int i = 0; i < 6; ++i) {
                cairo_new_path(cr);
                // Because 37 % 6 is 1, (i * 37) % 6 equals i here, so the six faint stars step
                // down and to the right together. For example, i = 3 puts a star at 0.57 of the
                // width and 0.58 of the height.
                starPath(cr, x0 + w * (0.15 + 0.7 * ((i * 37) % 6) / 5.0),
                         y0 + h * (0.1 + 0.16 * i), 0.05 * g.w, 0.02 * g.w, 5);
                cairo_fill(cr);
            }
            drawJester(cr, x0 + 0.12 * w, y0 + 0.18 * h, 0.76 * w, 0.64 * h,
                       {0xc8102e, 0xf0b418, 0xf7d54a, 0x10181a});
            break;
        }
    }
    // Restoring drops the clip before the outline, so the outline's stroke is not cut in half.
    cairo_restore(cr);
    roundedRect(cr, x0, y0, w, h, std::max(1.0, g.radius - m * 0.6));
    setColor(cr, 0x303030, 0.6);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cardBorder(cr, g);
}

// Draws the symbol for `bottom` into a group and paints the group at `alpha`, so overlapping
// shapes are darkened once, not twice.
void bottomSymbol(cairo_t* cr, int bottom, double cx, double cy, double size, std::uint32_t rgb,
                  double alpha) {
    // Clears any path left by the caller, which would otherwise be filled or stroked inside the
    // group.
    cairo_new_path(cr);
    cairo_push_group(cr);
    setColor(cr, rgb);
    switch (bottom) {
        case 1:
            cairo_arc(cr, cx, cy, size * 0.38, 0, 2 * M_PI);
            cairo_set_line_width(cr, size * 0.12);
            cairo_stroke(cr);
            break;
        case 2: {
            const double d = size * 0.26, s = size * 0.36;
            suitPath(cr, SPADE, cx, cy - d, s);
            suitPath(cr, HEART, cx + d, cy, s);
            suitPath(cr, CLUB, cx, cy + d, s);
            suitPath(cr, DIAMOND, cx - d, cy, s);
            cairo_fill(cr);
            break;
        }
        case 3:
            cairo_set_line_width(cr, size * 0.1);
            for (int k = 0; k < 2; ++k) {
                const double phase = k * M_PI;
                // Each wave is 41 points spanning `size` vertically over one and a half periods.
                // The second wave is offset by half a turn, so the two cross each other.
                for (int i = 0; i <= 40; ++i) {
                    const double t = i / 40.0;
                    const double x = cx + size * 0.22 * std::sin(t * 3 * M_PI + phase);
                    const double y = cy - size * 0.5 + t * size;
                    if (i == 0)
                        cairo_move_to(cr, x, y);
                    else
                        cairo_line_to(cr, x, y);
                }
                cairo_stroke(cr);
            }
            break;
        case 4:
        case 5:
        case 6:
        case 7:
            // Values 4 to 7 map to suit indices 0 to 3, drawn as one large suit mark.
            suitPath(cr, bottom - 4, cx, cy, size * 0.8);
            cairo_fill(cr);
            break;
        default:
            starPath(cr, cx, cy + size * 0.04, size * 0.45, size * 0.19, 5);
            cairo_fill(cr);
            break;
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

}  // namespace tavro::cardgen
