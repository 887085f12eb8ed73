// Drawing helpers shared by the picture generators.
#include "drawkit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tavro::drawkit {

// The cairo context is created from surface.get() in the initialiser list, which only works
// because Canvas declares surface before cr, so the surface is built first; reordering those
// members would hand cairo_create an unconstructed pointer.
Canvas::Canvas(int w, int h)
    : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
      cr(cairo_create(surface.get())),
      width(w),
      height(h) {
    // Grey antialiasing with hinting and hint metrics switched off keeps glyph outlines and
    // advances from snapping to whole pixels, so text measured at one size scales predictably to
    // another. The context keeps its own copy of the options, which is why fo can be destroyed
    // straight away.
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr.get(), fo);
    cairo_font_options_destroy(fo);
}

void Canvas::save(const std::filesystem::path& file) const {
    // Flushing first makes any drawing cairo still holds back part of the pixels before they are
    // written out.
    cairo_surface_flush(surface.get());
    writePng(surface.get(), file);
}

Surface loadPng(const std::filesystem::path& file) {
    // On failure cairo returns an error surface rather than null, so the status check is the only
    // way to notice a bad file; the Surface still owns that error surface and destroys it while
    // the exception unwinds.
    Surface s(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot read picture " + file.string());
    return s;
}

void writePng(cairo_surface_t* surface, const std::filesystem::path& file) {
    // A bare file name goes into the working folder, which exists.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    // Missing parent folders are created first; create_directories does nothing for folders that
    // already exist.
    if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
}

void setColor(cairo_t* cr, std::uint32_t rgb, double alpha) {
    // Each byte of 0xRRGGBB becomes a 0..1 channel, and any bits above the low 24 are ignored. For
    // example, 0xc8102e gives red 200/255 ≈ 0.784, green 16/255 ≈ 0.063 and blue 46/255 ≈ 0.180.
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0,
                          (rgb & 0xff) / 255.0, alpha);
}

// Interpolates each channel linearly, so t = 0 gives a and t = 1 gives b. For example,
// mix(0xf2bd2c, 0x000000, 0.15) gives red 242·0.85 = 205.7 → 206, green 189·0.85 = 160.65 → 161
// and blue 44·0.85 = 37.4 → 37, which is 0xcea125.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    std::uint32_t out = 0;
    // The shifts 0, 8 and 16 visit blue, green and red in turn; the top byte of both inputs is
    // dropped.
    for (int shift = 0; shift <= 16; shift += 8) {
        const double ca = (a >> shift) & 0xff;
        const double cb = (b >> shift) & 0xff;
        const auto c = static_cast<std::uint32_t>(std::lround(ca + (cb - ca) * t));
        // Capping at 255 keeps a channel inside its own byte so it cannot spill into the next
        // channel.
        out |= std::min<std::uint32_t>(c, 255) << shift;
    }
    return out;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is capped at half the shorter side, so the corner arcs never overlap. For
    // example, the jester's hat band (w 0.4, h 0.075, r 0.03) keeps r = 0.03 because h/2 = 0.0375.
    r = std::min({r, w / 2, h / 2});
    // Starting a new sub-path stops the first arc from being joined by a straight line to whatever
    // point was current before. The corners then run clockwise on screen from the top-right.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

namespace {

// Pip outlines in a unit box (-0.5 .. 0.5 both ways, y downwards), every
// sub-path clockwise on screen.
void heartUnit(cairo_t* cr) {
    // The heart starts at the notch on the top centre, sweeps over the right lobe down to the
    // point at (0, 0.5), and comes back over the mirrored left lobe.
    cairo_move_to(cr, 0, -0.29);
    cairo_curve_to(cr, 0.03, -0.42, 0.12, -0.5, 0.25, -0.5);
    cairo_curve_to(cr, 0.4, -0.5, 0.5, -0.38, 0.5, -0.2);
    cairo_curve_to(cr, 0.5, 0.1, 0.15, 0.3, 0, 0.5);
    cairo_curve_to(cr, -0.15, 0.3, -0.5, 0.1, -0.5, -0.2);
    cairo_curve_to(cr, -0.5, -0.38, -0.4, -0.5, -0.25, -0.5);
    cairo_curve_to(cr, -0.12, -0.5, -0.03, -0.42, 0, -0.29);
    cairo_close_path(cr);
}

void diamondUnit(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.12, -0.3, 0.26, -0.14, 0.4, 0);
    cairo_curve_to(cr, 0.26, 0.14, 0.12, 0.3, 0, 0.5);
    cairo_curve_to(cr, -0.12, 0.3, -0.26, 0.14, -0.4, 0);
    cairo_curve_to(cr, -0.26, -0.14, -0.12, -0.3, 0, -0.5);
    cairo_close_path(cr);
}

// Draws a flared foot from y = top down to a 0.48-wide base on the bottom edge. Starting it at the
// given top lets it reach up inside the body it hangs from (0.15 for the spade, 0.05 for the
// club), so no gap shows between them. It runs clockwise like the bodies, so the winding fill
// paints the overlap only once.
void stemUnit(cairo_t* cr, double top) {
    cairo_move_to(cr, 0.035, top);
    cairo_curve_to(cr, 0.05, 0.36, 0.12, 0.46, 0.24, 0.5);
    cairo_line_to(cr, -0.24, 0.5);
    cairo_curve_to(cr, -0.12, 0.46, -0.05, 0.36, -0.035, top);
    cairo_close_path(cr);
}

void spadeUnit(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.14, -0.3, 0.5, -0.1, 0.5, 0.14);
    cairo_curve_to(cr, 0.5, 0.3, 0.39, 0.4, 0.26, 0.4);
    cairo_curve_to(cr, 0.14, 0.4, 0.06, 0.33, 0.03, 0.25);
    cairo_line_to(cr, -0.03, 0.25);
    cairo_curve_to(cr, -0.06, 0.33, -0.14, 0.4, -0.26, 0.4);
    cairo_curve_to(cr, -0.39, 0.4, -0.5, 0.3, -0.5, 0.14);
    cairo_curve_to(cr, -0.5, -0.1, -0.14, -0.3, 0, -0.5);
    cairo_close_path(cr);
    // The stem is a second sub-path of the same spade path, so one fill covers body and stem
    // together.
    stemUnit(cr, 0.15);
}

void circleUnit(cairo_t* cr, double x, double y, double r) {
    // A new sub-path keeps each circle from being linked by a line to the previous one; a positive
    // cairo_arc runs clockwise on screen, matching the other outlines.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void clubUnit(cairo_t* cr) {
    // Three touching circles form the leaves, and the triangle after them fills the gap where they
    // meet above the stem.
    circleUnit(cr, 0, -0.265, 0.235);
    circleUnit(cr, -0.255, 0.1, 0.235);
    circleUnit(cr, 0.255, 0.1, 0.235);
    cairo_move_to(cr, 0, -0.15);
    cairo_line_to(cr, 0.2, 0.12);
    cairo_line_to(cr, -0.2, 0.12);
    cairo_close_path(cr);
    stemUnit(cr, 0.05);
}

}  // namespace

void suitPath(cairo_t* cr, int suit, double cx, double cy, double size, bool flipped) {
    // The path is built under a temporary transform: move to the centre, turn half a turn about it
    // when flipped, then scale the unit box up to size. Cairo stores path points in device space,
    // so restoring the matrix afterwards leaves the pip in place while the caller's transform is
    // untouched. Any suit value other than HEART, DIAMOND or SPADE draws a club.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (flipped)
        cairo_rotate(cr, M_PI);
    cairo_scale(cr, size, size);
    switch (suit) {
        case HEART:
            heartUnit(cr);
            break;
        case DIAMOND:
            diamondUnit(cr);
            break;
        case SPADE:
            spadeUnit(cr);
            break;
        default:
            clubUnit(cr);
            break;
    }
    cairo_restore(cr);
}

void fillSuit(cairo_t* cr, int suit, double cx, double cy, double size, std::uint32_t rgb,
              double alpha, bool flipped) {
    // Clearing the path first means only the pip is filled, even if the caller left a path behind.
    // The fill rule is set explicitly because the caller may have left it at even-odd, which would
    // punch holes where the spade's stem or the club's circles overlap.
    cairo_new_path(cr);
    suitPath(cr, suit, cx, cy, size, flipped);
    setColor(cr, rgb, alpha);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
    // Emits 2·points vertices that alternate between the outer and inner radius, π/points apart,
    // with the first outer tip straight up when rotation is 0. For example, with 5 points the
    // vertices fall every 36°, starting at −90°.
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double x = cx + r * std::cos(a);
        const double y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void selectFont(cairo_t* cr, Font font) {
    // Uses cairo's toy font API with fixed family names. Each of the four Font values has a case;
    // any other value leaves the current face unchanged.
    switch (font) {
        case Font::Sans:
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_NORMAL);
            break;
        case Font::SansBold:
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_BOLD);
            break;
        case Font::SerifBold:
            cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_BOLD);
            break;
        case Font::MonoBold:
            cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_BOLD);
            break;
    }
}

Ink inkOf(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    // The extents are in user space at the current font size; y_bearing is negative for ink that
    // rises above the baseline.
    cairo_text_extents(cr, text.c_str(), &e);
    return {e.x_bearing, e.y_bearing, e.width, e.height, e.x_advance};
}

void capText(cairo_t* cr, const std::string& text, Font font, double cx, double top, double cap,
             double max_width) {
    selectFont(cr, font);
    cairo_set_font_size(cr, 100.0);
    // The cap height is measured on "H" at size 100 and then scaled to the requested height. For
    // example, if H is 72 units tall at size 100 and cap is 18, the size becomes 100·18/72 = 25.
    const double cap100 = -inkOf(cr, "H").y;
    const double size = 100.0 * cap / cap100;
    cairo_set_font_size(cr, size);
    const Ink ink = inkOf(cr, text);
    // The text is only ever squeezed sideways, never stretched: an ink width at or below max_width
    // keeps a horizontal scale of 1.
    const double squeeze = ink.w > max_width ? max_width / ink.w : 1.0;
    cairo_save(cr);
    // Moving the origin to top + cap puts the baseline one cap height below top, so the tops of
    // capitals sit on top. The offset of −(x + w/2) is applied in the squeezed space, which keeps
    // the ink centred on cx.
    cairo_translate(cr, cx, top + cap);
    cairo_scale(cr, squeeze, 1.0);
    cairo_move_to(cr, -(ink.x + ink.w / 2), 0);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
    // show_text leaves a current point at the end of the text; clearing the path stops the next
    // shape from starting with a line from there.
    cairo_new_path(cr);
}

void fitText(cairo_t* cr, const std::string& text, Font font, double cx, double cy, double max_w,
             double max_h) {
    selectFont(cr, font);
    cairo_set_font_size(cr, 100.0);
    const Ink ink100 = inkOf(cr, text);
    // Takes the smaller of the width and height ratios, so the text fills one side of the box
    // exactly. For example, ink of 60×70 at size 100 in a 0.7×0.44 box gives min(0.0117, 0.00629),
    // so the size becomes about 0.629.
    const double scale = std::min(max_w / ink100.w, max_h / ink100.h);
    cairo_set_font_size(cr, 100.0 * scale);
    // The text is measured again at the chosen size to get the bearings used to put the centre of
    // its ink box on (cx, cy).
    const Ink ink = inkOf(cr, text);
    cairo_move_to(cr, cx - (ink.x + ink.w / 2), cy - (ink.y + ink.h / 2));
    cairo_show_text(cr, text.c_str());
    cairo_new_path(cr);
}

std::uint64_t Random::next() {
    // These are xorshift steps: each one can be undone, so a non-zero state never turns into zero,
    // which is why the constructor replaces a zero seed. The output multiplication scrambles the
    // returned bits but leaves the state as it is.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1DULL;
}

double Random::uniform() {
    // Keeps the top 53 bits and divides by 2^53, so the result is a multiple of 2^−53 and at most
    // (2^53 − 1)/2^53, strictly below 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

void freshDir(const std::filesystem::path& dir) {
    // remove_all deletes the folder together with everything in it, and a missing folder is not an
    // error.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
}

}  // namespace tavro::drawkit
