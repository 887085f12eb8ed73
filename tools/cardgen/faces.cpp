// Card faces: corner indices, classic pip layouts, drawn court figures and jokers.
#include <cmath>
#include <utility>

#include "cards.h"

namespace tavro::cardgen {

using namespace drawkit;

// Sizes scale with the width, except the pip rows, which follow the height. At 90 × 125: margin_x
// 3.15, margin_y 3.6, index_w 17.1, cap 12.6, pip 14.85, columns at 30.15 and 59.85, rows at 25
// and 100.
Geometry::Geometry(int width, int height) : w(width), h(height) {
    // The radius never drops below 3 px; that floor acts only for widths under about 46.
    radius = std::max(3.0, 0.065 * w);
    margin_x = 0.035 * w;
    margin_y = 0.04 * w;
    index_w = 0.19 * w;
    cap = 0.14 * w;
    gap = 0.02 * w;
    index_pip = 0.115 * w;
    pip = 0.165 * w;
    col_left = 0.335 * w;
    col_right = w - col_left;
    row_top = 0.2 * h;
    row_bottom = h - row_top;
    xoffset = static_cast<int>(std::lround(0.245 * w));
    // This is the bottom of the corner pip plus 0.03 w. At w = 90: 3.6 + 12.6 + 1.8 + 10.35 + 2.7
    // = 31.05, rounded to 31.
    yoffset = static_cast<int>(std::lround(margin_y + cap + gap + index_pip + 0.03 * w));
    // The value is w / 13 rounded, at least 3: 7 for w = 90, 5 for w = 60 and 4 for w = 55. Both
    // directions share it.
    shadow_x = std::max(3, static_cast<int>(std::lround(w / 13.0)));
    shadow_y = shadow_x;
}

// The clip stays in force after return, so the whole face stays inside the rounded outline until
// cardBorder resets it.
void cardBlank(cairo_t* cr, const Geometry& g, std::uint32_t paper) {
    roundedRect(cr, 0.5, 0.5, g.w - 1, g.h - 1, g.radius);
    cairo_clip_preserve(cr);
    setColor(cr, paper);
    cairo_fill(cr);
}

void cardBorder(cairo_t* cr, const Geometry& g) {
    // The clip is dropped first; otherwise the outer half of the stroke, which lies past the
    // outline, would be cut away.
    cairo_reset_clip(cr);
    roundedRect(cr, 0.5, 0.5, g.w - 1, g.h - 1, g.radius);
    setColor(cr, 0x4a4a4a);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

namespace {

constexpr std::uint32_t kPaper = 0xfffdf6;
const char* const kRankText[13] = {"A", "2", "3",  "4", "5", "6", "7",
                                   "8", "9", "10", "J", "Q", "K"};

// Draws `fn` once upright and once turned about the card's centre, as on a
// card that reads the same from both ends.
template <class Fn>
void bothEnds(cairo_t* cr, const Geometry& g, Fn fn) {
    // The first call runs under the current transform. Only the second is wrapped in save and
    // restore, so the turned matrix does not outlive it.
    fn();
    cairo_save(cr);
    cairo_translate(cr, g.w / 2, g.h / 2);
    // Together the three steps map a point (x, y) to (w − x, h − y).
    cairo_rotate(cr, M_PI);
    cairo_translate(cr, -g.w / 2, -g.h / 2);
    fn();
    cairo_restore(cr);
}

void drawIndex(cairo_t* cr, const Geometry& g, Font font, const std::string& rank, int suit,
               std::uint32_t color) {
    bothEnds(cr, g, [&] {
        setColor(cr, color);
        // A negative suit marks the jokers; drawJoker passes −1 with an empty rank.
        if (suit < 0) {
            // The jokers have no rank: a star stands in the index.
            cairo_new_path(cr);
            starPath(cr, g.indexCenter(), g.margin_y + g.cap * 0.55, g.cap * 0.62, g.cap * 0.26, 5);
            cairo_fill(cr);
            return;
        }
        capText(cr, rank, font, g.indexCenter(), g.margin_y, g.cap, g.index_w);
        // The corner pip is centred below the rank text and the gap: 3.6 + 12.6 + 1.8 + 5.175 =
        // 23.175 at w = 90.
        const double pip_y = g.margin_y + g.cap + g.gap + g.index_pip / 2;
        fillSuit(cr, suit, g.indexCenter(), pip_y, g.index_pip, color);
    });
}

// Pip places for the number cards: column 0, 0.5 or 1 and row from 0 (top) to 1.
std::vector<std::pair<double, double>> pipLayout(int n) {
    // t and s are thirds and sixths of the band. The nine puts its side pips at rows 1/3 and 2/3,
    // and the ten its centre pips at 1/6 and 5/6.
    const double t = 1.0 / 3, s = 1.0 / 6;
    switch (n) {
        case 2:
            return {{.5, 0}, {.5, 1}};
        case 3:
            return {{.5, 0}, {.5, .5}, {.5, 1}};
        case 4:
            return {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        case 5:
            return {{0, 0}, {1, 0}, {.5, .5}, {0, 1}, {1, 1}};
        case 6:
            return {{0, 0}, {1, 0}, {0, .5}, {1, .5}, {0, 1}, {1, 1}};
        case 7:
            return {{0, 0}, {1, 0}, {.5, .25}, {0, .5}, {1, .5}, {0, 1}, {1, 1}};
        case 8:
            return {{0, 0}, {1, 0}, {.5, .25}, {0, .5}, {1, .5}, {.5, .75}, {0, 1}, {1, 1}};
        case 9:
            return {{0, 0},     {1, 0},     {0, t}, {1, t}, {.5, .5},
                    {0, 2 * t}, {1, 2 * t}, {0, 1}, {1, 1}};
        // drawFace passes counts 2 to 10, so this branch serves only the ten.
        default:
            return {{0, 0},     {1, 0},     {.5, s},     {0, t}, {1, t},
                    {0, 2 * t}, {1, 2 * t}, {.5, 5 * s}, {0, 1}, {1, 1}};
    }
}

void drawPips(cairo_t* cr, const Geometry& g, int suit, int count) {
    for (const auto& [u, v] : pipLayout(count)) {
        // At 90 × 125 the seven's middle pip (0.5, 0.25) lands at x = 45 and y = 25 + 0.25 × 75 =
        // 43.75.
        const double x = g.col_left + u * (g.col_right - g.col_left);
        const double y = g.row_top + v * (g.row_bottom - g.row_top);
        // The last argument is true only for pips strictly below the middle. Pips at v = 0.5, as
        // in the three, five and nine, pass false.
        fillSuit(cr, suit, x, y, g.pip, suitColor(suit), 1.0, v > 0.5);
    }
}

void drawAce(cairo_t* cr, const Geometry& g, int suit) {
    const double cx = g.w / 2, cy = g.h / 2;
    if (suit == SPADE) {
        // The ace of spades carries the set's flourish: a ring around a large pip.
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, 0.3 * g.w, 0, 2 * M_PI);
        setColor(cr, kBlack);
        cairo_set_line_width(cr, std::max(1.0, 0.012 * g.w));
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, 0.33 * g.w, 0, 2 * M_PI);
        cairo_set_line_width(cr, std::max(0.6, 0.006 * g.w));
        cairo_stroke(cr);
        // This paper-coloured pip must come after the black one to show on it; it sits 0.02 w
        // above the centre.
        fillSuit(cr, suit, cx, cy, 0.44 * g.w, kBlack);
        fillSuit(cr, suit, cx, cy - 0.02 * g.w, 0.14 * g.w, kPaper);
    } else {
        fillSuit(cr, suit, cx, cy, 0.38 * g.w, suitColor(suit));
    }
}

// Court palettes, varied by rank and by suit colour so that the twelve
// figures do not repeat.
struct CourtColors {
    std::uint32_t robe, lining, trim, hair;
};

// Only the rank and the suit's colour choose a palette, so both suits of one colour share robes at
// each rank. For black suits, red and blue swap between robe and lining.
CourtColors courtColors(int rank, int suit) {
    constexpr std::uint32_t red = 0xb3202a, blue = 0x24479a, gold = 0xe4b424, green = 0x2e7d4f;
    const bool black = !isRed(suit);
    switch (rank) {
        case 12:
            return {black ? blue : red, black ? red : blue, gold, 0xe6e6e6};
        case 11:
            return {black ? green : blue, red, gold, 0xe0a530};
        default:
            return {gold, black ? blue : red, black ? red : blue, 0x7a4420};
    }
}

// fill_preserve keeps the shape for the outline. The stroke then clears the path, so the next
// shape starts empty.
void stroked(cairo_t* cr, std::uint32_t fill, double lw) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, 0x1e1e1e);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

// new_sub_path keeps the ellipse from joining the previous segment. The scale is undone before any
// stroke, so line widths are not stretched by rx and ry.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// One half of a court figure, in a unit frame (width 1, the half height hh):
// the head and headwear in the upper part, the robe down to the middle line,
// and the figure's emblem (sceptre, flower or halberd) held on the left.
void courtHalf(cairo_t* cr, int rank, int suit, double hh, double lw) {
    // Units are drawCourt's, with the frame width as 1. At w = 90, hh ≈ 1.26, which gives hy ≈
    // 0.386, sh ≈ 0.601 and hand_y ≈ 0.821.
    const CourtColors c = courtColors(rank, suit);
    const double hx = 0.52, hy = 0.07 + 0.25 * hh;  // head centre
    const double rx = 0.165, ry = 0.195;            // head radii
    const double sh = hy + ry + 0.02;               // shoulder line
    // bottom lies 0.01 past the half height, beyond drawCourt's clip, so the robe meets the turned
    // half without a gap.
    const double bottom = hh + 0.01;
    const double pole = 0.15;
    const double hand_y = std::min(sh + 0.22, bottom - 0.12);

    // Robe with straight sides, so the two halves join as one body.
    cairo_move_to(cr, 0.07, bottom);
    cairo_line_to(cr, 0.07, sh + 0.14);
    cairo_curve_to(cr, 0.07, sh + 0.03, 0.25, sh, hx, sh);
    cairo_curve_to(cr, 0.79, sh, 0.95, sh + 0.03, 0.95, sh + 0.14);
    cairo_line_to(cr, 0.95, bottom);
    cairo_close_path(cr);
    stroked(cr, c.robe, lw);
    // Lining at the front with a trimmed border.
    cairo_move_to(cr, hx - 0.1, bottom);
    cairo_line_to(cr, hx - 0.06, sh + 0.02);
    cairo_line_to(cr, hx + 0.06, sh + 0.02);
    cairo_line_to(cr, hx + 0.1, bottom);
    cairo_close_path(cr);
    stroked(cr, c.lining, lw);
    // Dots run every 0.075 from sh + 0.07 while they stay 0.02 above bottom. With hh ≈ 1.26 that
    // is eight dots.
    for (double t = sh + 0.07; t < bottom - 0.02; t += 0.075) {
        ellipse(cr, hx, t, 0.02, 0.02);
        setColor(cr, c.trim);
        cairo_fill(cr);
    }
    // Sleeve bands and the suit on the breast.
    cairo_move_to(cr, 0.07, sh + 0.3);
    cairo_curve_to(cr, 0.3, sh + 0.25, 0.74, sh + 0.25, 0.95, sh + 0.3);
    setColor(cr, c.trim);
    cairo_set_line_width(cr, lw * 2.5);
    cairo_stroke(cr);
    fillSuit(cr, suit, 0.76, sh + 0.14, 0.15, suitColor(suit));

    // The held emblem, then the hand over it.
    if (rank == 12) {
        for (const auto& [color, width] : {std::pair{0x1e1e1eu, 2.6}, std::pair{c.trim, 1.3}}) {
            cairo_move_to(cr, pole, 0.1);
            cairo_line_to(cr, pole, bottom);
            setColor(cr, color);
            cairo_set_line_width(cr, lw * width);
            cairo_stroke(cr);
        }
        ellipse(cr, pole, 0.08, 0.065, 0.065);
        stroked(cr, c.trim, lw);
        fillSuit(cr, suit, pole, 0.08, 0.075, suitColor(suit));
    } else if (rank == 11) {
        cairo_move_to(cr, pole, hand_y + 0.05);
        cairo_curve_to(cr, pole + 0.03, hand_y - 0.1, pole - 0.03, sh - 0.05, pole, sh - 0.12);
        setColor(cr, 0x2e7d32);
        cairo_set_line_width(cr, lw * 1.6);
        cairo_stroke(cr);
        // Five petals, 72° apart starting straight up, sit 0.055 from (pole, sh − 0.16). Red suits
        // get red petals, black suits white ones.
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5 - M_PI / 2;
            ellipse(cr, pole + 0.055 * std::cos(a), sh - 0.16 + 0.055 * std::sin(a), 0.045, 0.045);
            stroked(cr, isRed(suit) ? 0xd33a4a : 0xf6f6f6, lw * 0.7);
        }
        ellipse(cr, pole, sh - 0.16, 0.032, 0.032);
        stroked(cr, c.trim, lw * 0.7);
    } else {
        cairo_move_to(cr, pole, 0.06);
        cairo_line_to(cr, pole, bottom);
        setColor(cr, 0x6b4a2a);
        cairo_set_line_width(cr, lw * 2.2);
        cairo_stroke(cr);
        cairo_move_to(cr, pole, 0.1);
        cairo_curve_to(cr, pole - 0.12, 0.14, pole - 0.12, 0.3, pole, 0.34);
        cairo_close_path(cr);
        stroked(cr, 0xc9ced6, lw);
        cairo_move_to(cr, pole, -0.02);
        cairo_line_to(cr, pole + 0.035, 0.1);
        cairo_line_to(cr, pole - 0.035, 0.1);
        cairo_close_path(cr);
        stroked(cr, 0xc9ced6, lw * 0.8);
    }
    // The hand comes after every emblem, so it covers the staff or stem where it is held.
    ellipse(cr, pole + 0.01, hand_y, 0.05, 0.042);
    stroked(cr, 0xf5d0a9, lw);

    // Collar.
    cairo_move_to(cr, hx - 0.15, sh - 0.01);
    cairo_line_to(cr, hx, sh + 0.1);
    cairo_line_to(cr, hx + 0.15, sh - 0.01);
    cairo_close_path(cr);
    stroked(cr, rank == 12 ? 0xf4f1e8 : c.trim, lw);

    // The queen's long hair falls behind the face.
    if (rank == 11) {
        // Drawn before the face, so the face ellipse covers its middle and only the sides show.
        cairo_move_to(cr, hx - rx - 0.01, hy - 0.08);
        cairo_curve_to(cr, hx - rx - 0.09, hy + 0.1, hx - rx - 0.07, sh + 0.02, hx - 0.12,
                       sh + 0.04);
        cairo_line_to(cr, hx + 0.12, sh + 0.04);
        cairo_curve_to(cr, hx + rx + 0.07, sh + 0.02, hx + rx + 0.09, hy + 0.1, hx + rx + 0.01,
                       hy - 0.08);
        cairo_close_path(cr);
        stroked(cr, c.hair, lw);
    }

    ellipse(cr, hx, hy, rx, ry);
    stroked(cr, 0xf5d0a9, lw);

    // The king's beard.
    if (rank == 12) {
        cairo_move_to(cr, hx - rx + 0.005, hy + 0.02);
        cairo_curve_to(cr, hx - rx + 0.02, hy + 0.24, hx - 0.05, hy + 0.29, hx, hy + 0.3);
        cairo_curve_to(cr, hx + 0.05, hy + 0.29, hx + rx - 0.02, hy + 0.24, hx + rx - 0.005,
                       hy + 0.02);
        cairo_curve_to(cr, hx + 0.1, hy + 0.11, hx - 0.1, hy + 0.11, hx - rx + 0.005, hy + 0.02);
        cairo_close_path(cr);
        stroked(cr, c.hair, lw);
    }
    // Eyes, brows, nose and mouth.
    setColor(cr, 0x2a1a10);
    ellipse(cr, hx - 0.06, hy - 0.02, 0.017, 0.02);
    ellipse(cr, hx + 0.06, hy - 0.02, 0.017, 0.02);
    cairo_fill(cr);
    cairo_set_line_width(cr, lw * 0.9);
    cairo_move_to(cr, hx - 0.09, hy - 0.065);
    cairo_line_to(cr, hx - 0.035, hy - 0.06);
    cairo_move_to(cr, hx + 0.09, hy - 0.065);
    cairo_line_to(cr, hx + 0.035, hy - 0.06);
    cairo_move_to(cr, hx, hy - 0.01);
    cairo_line_to(cr, hx - 0.015, hy + 0.05);
    cairo_line_to(cr, hx + 0.01, hy + 0.055);
    cairo_stroke(cr);
    // Only rank 12 has no mouth; the beard, drawn from hy + 0.02 down to hy + 0.3, covers that
    // area.
    if (rank != 12) {
        cairo_move_to(cr, hx - 0.045, hy + 0.1);
        cairo_curve_to(cr, hx - 0.015, hy + 0.12, hx + 0.015, hy + 0.12, hx + 0.045, hy + 0.1);
        setColor(cr, 0xa0303a);
        cairo_stroke(cr);
    }

    // Headwear: crown, diadem or feathered cap.
    if (rank == 12) {
        const double base = hy - ry + 0.06, top = hy - ry - 0.13;
        cairo_move_to(cr, hx - 0.17, base);
        cairo_line_to(cr, hx - 0.19, top);
        cairo_line_to(cr, hx - 0.095, base - 0.08);
        cairo_line_to(cr, hx, top - 0.03);
        cairo_line_to(cr, hx + 0.095, base - 0.08);
        cairo_line_to(cr, hx + 0.19, top);
        cairo_line_to(cr, hx + 0.17, base);
        cairo_close_path(cr);
        stroked(cr, c.trim, lw);
        for (const double dx : {-0.19, 0.0, 0.19}) {
            ellipse(cr, hx + dx, (dx == 0.0 ? top - 0.03 : top), 0.028, 0.028);
            stroked(cr, c.trim, lw * 0.7);
        }
        ellipse(cr, hx, base - 0.04, 0.032, 0.032);
        // The jewel takes the opposite colour: blue on red suits, red on black ones.
        stroked(cr, isRed(suit) ? 0x2a5bd0 : 0xd0283a, lw * 0.7);
    } else if (rank == 11) {
        const double base = hy - ry + 0.07;
        cairo_move_to(cr, hx - 0.15, base);
        cairo_curve_to(cr, hx - 0.15, base - 0.1, hx - 0.07, base - 0.15, hx, base - 0.17);
        cairo_curve_to(cr, hx + 0.07, base - 0.15, hx + 0.15, base - 0.1, hx + 0.15, base);
        cairo_close_path(cr);
        stroked(cr, c.trim, lw);
        for (int i = -1; i <= 1; ++i) {
            ellipse(cr, hx + i * 0.075, base - 0.07 - (i == 0 ? 0.04 : 0), 0.026, 0.026);
            stroked(cr, i == 0 ? suitColor(suit) : 0xf4f1e8, lw * 0.6);
        }
    } else {
        cairo_move_to(cr, hx - rx - 0.005, hy - 0.05);
        cairo_curve_to(cr, hx - rx, hy - 0.15, hx - 0.07, hy - ry, hx, hy - ry);
        cairo_curve_to(cr, hx + 0.07, hy - ry, hx + rx, hy - 0.15, hx + rx + 0.005, hy - 0.05);
        cairo_curve_to(cr, hx + 0.1, hy - 0.11, hx - 0.1, hy - 0.11, hx - rx - 0.005, hy - 0.05);
        cairo_close_path(cr);
        stroked(cr, c.hair, lw);
        ellipse(cr, hx + 0.03, hy - ry - 0.01, 0.24, 0.075);
        stroked(cr, c.lining, lw);
        cairo_move_to(cr, hx + 0.13, hy - ry - 0.04);
        cairo_curve_to(cr, hx + 0.16, hy - ry - 0.14, hx + 0.22, hy - ry - 0.17, hx + 0.26,
                       hy - ry - 0.16);
        cairo_curve_to(cr, hx + 0.22, hy - ry - 0.12, hx + 0.2, hy - ry - 0.06, hx + 0.18,
                       hy - ry - 0.01);
        cairo_close_path(cr);
        stroked(cr, 0xf4f1e8, lw * 0.8);
    }
}

// The frame runs from frameLeft to its mirror, and from half a pixel under the top margin to its
// mirror. At 90 × 125 that is x 21.87 to 68.13 (fw 46.26) and y 4.1 to 120.9 (half 58.4).
void drawCourt(cairo_t* cr, const Geometry& g, int suit, int rank) {
    const double fx0 = g.frameLeft(), fx1 = g.w - fx0;
    const double fy0 = g.margin_y + 0.5, fy1 = g.h - fy0;
    const double fw = fx1 - fx0, half = (fy1 - fy0) / 2;
    // lw is in frame units, so 0.9 / fw becomes 0.9 pixels after scaling. The 0.012 floor acts
    // only for frames wider than 75 px.
    const double lw = std::max(0.012, 0.9 / fw);

    cairo_save(cr);
    cairo_rectangle(cr, fx0, fy0, fw, fy1 - fy0);
    setColor(cr, 0xf8efd6);
    // The filled rectangle also becomes, through fill_preserve, the clip for both halves and the
    // corner signs.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    bothEnds(cr, g, [&] {
        cairo_save(cr);
        // Each pass is clipped to the upper half-rectangle before its transform, so the upright
        // and turned figures each take one half.
        cairo_rectangle(cr, fx0, fy0, fw, half);
        cairo_clip(cr);
        cairo_translate(cr, fx0, fy0);
        // The equal scale keeps proportions: one unit equals fw pixels, so the half height passes
        // as half / fw.
        cairo_scale(cr, fw, fw);
        courtHalf(cr, rank, suit, half / fw, lw);
        cairo_restore(cr);
        // Small suit sign in the frame's corner, away from the held emblem.
        fillSuit(cr, suit, fx1 - 0.12 * fw, fy0 + 0.12 * fw, 0.16 * fw, suitColor(suit));
    });
    // Restoring lifts the frame clip, so the middle line and the outline are stroked in full.
    cairo_restore(cr);
    cairo_move_to(cr, fx0, g.h / 2);
    cairo_line_to(cr, fx1, g.h / 2);
    setColor(cr, suitColor(suit));
    cairo_set_line_width(cr, std::max(0.8, 0.012 * g.w));
    cairo_stroke(cr);
    cairo_rectangle(cr, fx0, fy0, fw, fy1 - fy0);
    setColor(cr, 0x2a2a2a);
    cairo_set_line_width(cr, std::max(0.8, 0.01 * g.w));
    cairo_stroke(cr);
}

}  // namespace

// rank must be 0..12, since it indexes kRankText. cardBlank sets the clip, the body is drawn
// inside it, and cardBorder lifts it for the outline.
void drawFace(cairo_t* cr, const Geometry& g, Font font, int suit, int rank) {
    cardBlank(cr, g, kPaper);
    drawIndex(cr, g, font, kRankText[rank], suit, suitColor(suit));
    // Rank 0 is the ace, ranks 1..9 draw rank + 1 pips, and ranks 10..12 the drawn courts.
    if (rank == 0)
        drawAce(cr, g, suit);
    else if (rank < 10)
        drawPips(cr, g, suit, rank + 1);
    else
        drawCourt(cr, g, suit, rank);
    cardBorder(cr, g);
}

void drawJoker(cairo_t* cr, const Geometry& g, int which) {
    const std::uint32_t ink = which == 0 ? kRed : kBlack;
    cardBlank(cr, g, kPaper);
    drawIndex(cr, g, Font::SansBold, "", -1, ink);
    const double fx0 = g.frameLeft(), fx1 = g.w - fx0;
    const JesterColors colors = which == 0 ? JesterColors{0xc8102e, 0xf0b418, 0xf7d54a, 0x2a1a10}
                                           : JesterColors{0x222222, 0x8a8f99, 0xd9dde3, 0x0a0a0a};
    // The jester stands below the corner stars, so it may be wider than a court frame.
    const double top = g.margin_y + 0.06 * g.w;
    // At w = 90: top 9, text_h 11.7, fig_top 3.6 + 16.38 = 19.98, and fig_h 125 − 9 − 11.7 − 5.4 −
    // 19.98 = 78.92.
    const double text_h = 0.13 * g.w;
    const double fig_top = g.margin_y + g.cap * 1.3;
    const double fig_h = g.h - top - text_h - 0.06 * g.w - fig_top;
    // The figure spans 0.12 w to 0.88 w, which is 10.8 to 79.2 at w = 90, wider than the court
    // frame.
    drawJester(cr, 0.12 * g.w, fig_top, 0.76 * g.w, fig_h, colors);
    setColor(cr, ink);
    // The word is centred at h − top − text_h / 2 (110.15 at w = 90) and fitted to 0.8 of the
    // frame width, about 37 px there.
    fitText(cr, "JOKER", Font::SerifBold, g.w / 2, g.h - top - text_h / 2, 0.8 * (fx1 - fx0),
            text_h);
    cardBorder(cr, g);
}

}  // namespace tavro::cardgen
