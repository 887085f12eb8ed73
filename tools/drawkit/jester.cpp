// The jester: the program's mascot on the jokers, logos and demo pictures.
#include <algorithm>
#include <cmath>

#include "drawkit.h"

namespace tavro::drawkit {

namespace {

// The bust is one unit wide and kAspect units tall in its own coordinates, where y runs from the
// top bell at 0.06 down to the tunic's bottom edge at 1.25.
constexpr double kAspect = 1.25;
constexpr std::uint32_t kSkin = 0xf5d0a9;
constexpr std::uint32_t kCheek = 0xe88a7a;
constexpr std::uint32_t kRuff = 0xfdfaf0;

// Fills while keeping the path, then strokes it. The stroke is centred on the edge, so half its
// width overlaps the fill, and the stroke uses up the path.
void outlineFill(cairo_t* cr, std::uint32_t fill, std::uint32_t line, double width) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Builds one floppy hat point from its base at bx0 out to the tip and back to bx1 along y = 0.44.
// The ±0.05 term moves the control point near the tip 0.05 towards the hat: for the left point
// (bx0 0.32, tip 0.06) it sits at 0.11, and for the right point (bx0 0.55, tip 0.94) at 0.89.
void hatPoint(cairo_t* cr, double bx0, double bx1, double tipx, double tipy, double ctl) {
    cairo_move_to(cr, bx0, 0.44);
    cairo_curve_to(cr, bx0 - ctl, 0.26, tipx + (bx0 < tipx ? -0.05 : 0.05), tipy - 0.12, tipx,
                   tipy);
    cairo_curve_to(cr, tipx, tipy + 0.1, bx1, 0.2, bx1, 0.44);
    cairo_close_path(cr);
}

}  // namespace

void drawJester(cairo_t* cr, double x, double y, double w, double h, const JesterColors& c) {
    // s is the largest width at which a 1 : 1.25 bust still fits. For example, a 100×200 box gives
    // s = min(100, 160) = 100, so the bust is 100×125 and is shifted down by (200 − 125)/2 = 37.5.
    const double s = std::min(w, h / kAspect);
    cairo_save(cr);
    // The parts are painted back to front (tunic, ruff, face, hat), so each later part covers the
    // edges of the earlier ones; the save also brings back the caller's line join and cap.
    cairo_translate(cr, x + (w - s) / 2, y + (h - s * kAspect) / 2);
    cairo_scale(cr, s, s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double lw = 0.018;

    // Tunic in two halves with a diamond pattern.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.5, 0.8);
    cairo_curve_to(cr, 0.3, 0.8, 0.12, 0.9, 0.08, 1.25);
    cairo_line_to(cr, 0.5, 1.25);
    cairo_close_path(cr);
    outlineFill(cr, c.a, c.outline, lw);
    cairo_move_to(cr, 0.5, 0.8);
    cairo_curve_to(cr, 0.7, 0.8, 0.88, 0.9, 0.92, 1.25);
    cairo_line_to(cr, 0.5, 1.25);
    cairo_close_path(cr);
    outlineFill(cr, c.b, c.outline, lw);
    for (int i = 0; i < 3; ++i) {
        // Three small diamonds in the bell colour run down the centre seam at y 0.98, 1.09 and
        // 1.20.
        const double cy = 0.98 + i * 0.11;
        cairo_move_to(cr, 0.5, cy - 0.05);
        cairo_line_to(cr, 0.535, cy);
        cairo_line_to(cr, 0.5, cy + 0.05);
        cairo_line_to(cr, 0.465, cy);
        cairo_close_path(cr);
        setColor(cr, c.bells);
        cairo_fill(cr);
    }

    // Ruff: a scalloped collar with tips in both colours.
    const int tips = 7;
    for (int i = 0; i < tips; ++i) {
        // Seven triangles share the width from 0.2 to 0.8, each 0.6/7 wide. A tip reaches 0.015
        // less far for each step away from i = 3, so the middle tip hangs lowest, and the colours
        // alternate starting with b.
        const double x0 = 0.2 + i * 0.6 / tips;
        const double x1 = x0 + 0.6 / tips;
        cairo_move_to(cr, x0, 0.76);
        cairo_line_to(cr, (x0 + x1) / 2, 0.92 - std::abs(i - 3) * 0.015);
        cairo_line_to(cr, x1, 0.76);
        cairo_close_path(cr);
        outlineFill(cr, i % 2 ? c.a : c.b, c.outline, lw * 0.7);
    }
    cairo_new_path(cr);
    cairo_save(cr);
    // The ellipse is a unit circle drawn under a temporary scale; because the path is kept in
    // device space, restoring before the stroke gives an even outline instead of one squashed by
    // 0.32×0.06. The face below is drawn the same way.
    cairo_translate(cr, 0.5, 0.77);
    cairo_scale(cr, 0.32, 0.06);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    outlineFill(cr, kRuff, c.outline, lw * 0.7);

    // Face.
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.6);
    cairo_scale(cr, 0.17, 0.185);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    outlineFill(cr, kSkin, c.outline, lw);
    // The cheeks are translucent so the skin shows through them.
    setColor(cr, kCheek, 0.55);
    cairo_arc(cr, 0.41, 0.65, 0.035, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 0.59, 0.65, 0.035, 0, 2 * M_PI);
    cairo_fill(cr);
    // Each eye is filled on its own, so no connecting line joins the two circles.
    setColor(cr, 0x2a1a10);
    cairo_arc(cr, 0.44, 0.57, 0.018, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 0.56, 0.57, 0.018, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_width(cr, lw * 1.1);
    // With y pointing down, the angles 0.2π to 0.8π trace the lower part of the circle, which
    // reads as a smile.
    cairo_arc(cr, 0.5, 0.63, 0.075, 0.2 * M_PI, 0.8 * M_PI);
    cairo_stroke(cr);

    // Hat: three floppy points over a band, a bell at each tip.
    hatPoint(cr, 0.32, 0.45, 0.06, 0.34, 0.12);
    outlineFill(cr, c.a, c.outline, lw);
    hatPoint(cr, 0.55, 0.68, 0.94, 0.34, -0.12);
    outlineFill(cr, c.a, c.outline, lw);
    cairo_move_to(cr, 0.38, 0.44);
    cairo_curve_to(cr, 0.36, 0.25, 0.45, 0.1, 0.5, 0.06);
    cairo_curve_to(cr, 0.55, 0.1, 0.64, 0.25, 0.62, 0.44);
    cairo_close_path(cr);
    outlineFill(cr, c.b, c.outline, lw);
    // The band is drawn after the three points so that it covers their bases at y 0.44.
    roundedRect(cr, 0.3, 0.405, 0.4, 0.075, 0.03);
    outlineFill(cr, c.bells, c.outline, lw);
    const double bells[3][2] = {{0.06, 0.36}, {0.5, 0.06}, {0.94, 0.36}};
    for (const auto& b : bells) {
        // Each bell starts a fresh path so its circle is not linked to a previous current point.
        cairo_new_path(cr);
        cairo_arc(cr, b[0], b[1], 0.045, 0, 2 * M_PI);
        outlineFill(cr, c.bells, c.outline, lw * 0.8);
    }
    cairo_restore(cr);
}

}  // namespace tavro::drawkit
