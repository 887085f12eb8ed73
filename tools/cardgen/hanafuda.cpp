// "Pellwin Hanafuda": twelve months of four cards. Each month has its plant;
// the rank-0 and rank-1 cards carry the month's bright, animal or ribbon, so
// that the four kinds of card differ at a glance: a bright shows a large sun
// disc with a gold frame, an animal a bird in flight, a ribbon a red or blue
// strip; plain cards show the plant alone.
#include <cmath>

#include "special.h"

namespace tavro::cardgen {

using namespace drawkit;

namespace {

// RedPoem is a red ribbon with the poem strokes. Plain adds nothing to the plant except on
// willow's last card.
enum Kind { Bright, Animal, RedPoem, RedRibbon, BlueRibbon, Plain };

// Kinds of the four ranks of every month, Pine to Paulownia.
constexpr Kind kKinds[12][4] = {
    {Bright, RedPoem, Plain, Plain},        {Animal, RedPoem, Plain, Plain},
    {Bright, RedPoem, Plain, Plain},        {Animal, RedRibbon, Plain, Plain},
    {Animal, RedRibbon, Plain, Plain},      {Animal, BlueRibbon, Plain, Plain},
    {Animal, RedRibbon, Plain, Plain},      {Bright, Animal, Plain, Plain},
    {Animal, BlueRibbon, Plain, Plain},     {Animal, BlueRibbon, Plain, Plain},
    {Bright, Animal, RedRibbon, Plain},     {Bright, Plain, Plain, Plain},
};

// The paper inside the frame, also used for the month disc and the rank digit.
constexpr std::uint32_t kPaper = 0xfaf3e0;
// The frame colour of every kind except Bright, and the ink of the corner marks.
constexpr std::uint32_t kFrame = 0x7a1f1f;
// The frame colour of Bright cards and the edge of their sun.
constexpr std::uint32_t kGold = 0xd4a017;

// Each petal is a circle of radius 0.48r centred 0.55r from the middle, so neighbours overlap. All
// petals share one path and one fill. The centre disc of 0.25r then covers the middle. rot turns
// the whole ring of petals.
void blossom(cairo_t* cr, double cx, double cy, double r, int petals, std::uint32_t petal,
             std::uint32_t centre, double rot = 0) {
    setColor(cr, petal);
    for (int i = 0; i < petals; ++i) {
        const double a = rot + 2 * M_PI * i / petals;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + 0.55 * r * std::cos(a), cy + 0.55 * r * std::sin(a), 0.48 * r, 0,
                  2 * M_PI);
    }
    cairo_fill(cr);
    setColor(cr, centre);
    cairo_arc(cr, cx, cy, 0.25 * r, 0, 2 * M_PI);
    cairo_fill(cr);
}

// One cubic Bézier stroked in a single colour with round caps.
void branch(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2,
            double x3, double y3, double width, std::uint32_t rgb) {
    setColor(cr, rgb);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
    cairo_stroke(cr);
}

// A leaf shaped like a lens from (x0, y0) to (x1, y1).
void leaf(cairo_t* cr, double x0, double y0, double x1, double y1, double fat, std::uint32_t rgb) {
    // (nx, ny) is the chord turned a quarter turn and scaled by fat. Both curves use one control
    // point, offset to either side of the midpoint. For a chord from (0,0) to (10,0) with fat 0.3,
    // the controls are (5, 3) and (5, -3).
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    const double nx = -(y1 - y0) * fat, ny = (x1 - x0) * fat;
    setColor(cr, rgb);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx + nx, my + ny, mx + nx, my + ny, x1, y1);
    cairo_curve_to(cr, mx - nx, my - ny, mx - nx, my - ny, x0, y0);
    cairo_fill(cr);
}

// The month's plant over the whole face (w × h), drawn from the bottom up.
void plant(cairo_t* cr, int month, double w, double h, int variant) {
    // Stroke widths scale with the width. v shifts each plain card's drawing: variants 0, 1 and 2
    // give 0, 0.07w and 0.14w. With the 74-wide set the inner width is 65.12, so variant 2 moves
    // by about 9.1.
    const double s = w;
    const double v = variant * 0.07 * w;  // the plain cards differ a little
    switch (month) {
        case 0: {  // pine: a trunk and dark needle tufts
            branch(cr, 0.3 * w, h, 0.2 * w, 0.7 * h, 0.6 * w, 0.55 * h, 0.55 * w, 0.35 * h,
                   0.07 * s, 0x5d3a1a);
            for (const auto& p : {std::pair{0.3, 0.45}, {0.65, 0.3}, {0.5, 0.62}, {0.78, 0.5}}) {
                const double cx = p.first * w + v, cy = p.second * h;
                setColor(cr, 0x1b5e20);
                cairo_set_line_width(cr, 0.02 * s);
                // Thirteen strokes fan from each tuft's centre over angles π to 2π. These point
                // upward because y grows down. The fan is 0.2w wide and 0.12w tall.
                for (int i = 0; i <= 12; ++i) {
                    const double a = M_PI + M_PI * i / 12;
                    cairo_move_to(cr, cx, cy);
                    cairo_line_to(cr, cx + 0.2 * w * std::cos(a), cy + 0.12 * w * std::sin(a));
                }
                cairo_stroke(cr);
            }
            break;
        }
        case 1:  // plum: dark branch, round red blossoms
            branch(cr, 0, 0.85 * h, 0.4 * w, 0.7 * h, 0.5 * w, 0.4 * h, w, 0.3 * h, 0.05 * s,
                   0x3e2723);
            // Plum blossoms are shifted by half of v.
            for (const auto& p : {std::pair{0.25, 0.72}, {0.5, 0.5}, {0.78, 0.33}, {0.62, 0.62}})
                blossom(cr, p.first * w + v * 0.5, p.second * h, 0.13 * w, 5, 0xc62828, 0xffd54f);
            break;
        case 2:  // cherry: pale pink five-petal blossoms in a cloud
            branch(cr, w, 0.95 * h, 0.6 * w, 0.7 * h, 0.4 * w, 0.5 * h, 0.1 * w, 0.4 * h, 0.04 * s,
                   0x4e342e);
            for (const auto& p : {std::pair{0.2, 0.4}, {0.42, 0.52}, {0.65, 0.68}, {0.35, 0.3},
                                  {0.75, 0.45}, {0.55, 0.8}})
                blossom(cr, p.first * w, p.second * h - v * 0.5, 0.12 * w, 5, 0xf8bbd0, 0xc2185b,
                        0.3);
            break;
        case 3:  // wisteria: hanging purple clusters
            branch(cr, 0, 0.08 * h, 0.3 * w, 0.15 * h, 0.7 * w, 0.02 * h, w, 0.12 * h, 0.035 * s,
                   0x5d4037);
            for (int k = 0; k < 3; ++k) {
                const double cx = (0.2 + 0.3 * k) * w + v * 0.3;
                for (int i = 0; i < 7; ++i) {
                    // Seven discs per cluster alternate shade and sway ±0.03w. They step down
                    // 0.09h and shrink from 0.09w to 0.036w.
                    setColor(cr, i % 2 ? 0x7e57c2 : 0x9575cd);
                    cairo_arc(cr, cx + ((i % 2) ? 0.03 : -0.03) * w, (0.2 + 0.09 * i) * h,
                              (0.09 - 0.009 * i) * w, 0, 2 * M_PI);
                    cairo_fill(cr);
                }
            }
            break;
        case 4:  // iris: tall blade leaves and violet flowers
            // The low fat of 0.08 makes these narrow blades. Each flower is three petal-shaped
            // leaves from one point.
            for (int i = 0; i < 5; ++i)
                leaf(cr, (0.15 + 0.17 * i) * w, h, (0.2 + 0.15 * i) * w + v * 0.3, 0.3 * h, 0.08,
                     0x2e7d32);
            for (const auto& p : {std::pair{0.3, 0.32}, {0.7, 0.42}}) {
                const double cx = p.first * w, cy = p.second * h;
                leaf(cr, cx, cy, cx - 0.14 * w, cy - 0.16 * w, 0.35, 0x5e35b1);
                leaf(cr, cx, cy, cx + 0.14 * w, cy - 0.16 * w, 0.35, 0x5e35b1);
                leaf(cr, cx, cy, cx, cy - 0.24 * w, 0.3, 0x7e57c2);
            }
            break;
        case 5:  // peony: one big layered flower and broad leaves
            leaf(cr, 0.5 * w, 0.8 * h, 0.1 * w, 0.95 * h, 0.25, 0x33691e);
            leaf(cr, 0.5 * w, 0.8 * h, 0.9 * w, 0.95 * h, 0.25, 0x33691e);
            // Two blossoms share one centre: an outer eight-petal layer and an inner six-petal
            // layer turned 0.4 rad.
            blossom(cr, 0.5 * w + v * 0.3, 0.58 * h, 0.34 * w, 8, 0xe57373, 0xb71c1c);
            blossom(cr, 0.5 * w + v * 0.3, 0.58 * h, 0.2 * w, 6, 0xd32f2f, 0xffeb3b, 0.4);
            break;
        case 6:  // bush clover: arching stems with small magenta dots
            for (int k = 0; k < 4; ++k) {
                const double x0 = (0.15 + 0.22 * k) * w;
                branch(cr, x0, h, x0, 0.5 * h, x0 + 0.2 * w, 0.3 * h, x0 + 0.3 * w + v * 0.3,
                       0.35 * h, 0.02 * s, 0x558b2f);
                for (int i = 0; i < 6; ++i) {
                    setColor(cr, 0xad1457);
                    // The dots climb 0.03h each along the stem. Odd dots drop a further 0.05w, so
                    // they zigzag.
                    cairo_arc(cr, x0 + (0.03 + 0.05 * i) * w, (0.5 - 0.03 * i) * h + 0.05 * w * (i % 2),
                              0.03 * w, 0, 2 * M_PI);
                    cairo_fill(cr);
                }
            }
            break;
        case 7:  // eularia: a dark hill of grass under a red sky
            // A translucent red sky over the top 45%.
            setColor(cr, 0xe57373, 0.5);
            cairo_rectangle(cr, 0, 0, w, 0.45 * h);
            cairo_fill(cr);
            setColor(cr, 0x212121);
            cairo_move_to(cr, 0, h);
            cairo_line_to(cr, 0, 0.65 * h);
            // The hilltop's control points rise by v, so the two plain cards have higher hills.
            cairo_curve_to(cr, 0.3 * w, 0.45 * h - v, 0.7 * w, 0.45 * h - v, w, 0.65 * h);
            cairo_line_to(cr, w, h);
            cairo_fill(cr);
            setColor(cr, 0xf5f5f5);
            cairo_set_line_width(cr, 0.012 * s);
            // Nine white grass strokes share one path and one stroke.
            for (int i = 0; i < 9; ++i) {
                const double x = (0.08 + 0.105 * i) * w;
                cairo_move_to(cr, x, 0.95 * h);
                cairo_curve_to(cr, x, 0.75 * h, x + 0.05 * w, 0.65 * h, x + 0.08 * w, 0.6 * h);
            }
            cairo_stroke(cr);
            break;
        case 8:  // chrysanthemum: a yellow flower of many petals
            leaf(cr, 0.5 * w, h, 0.2 * w, 0.75 * h, 0.3, 0x2e7d32);
            leaf(cr, 0.5 * w, h, 0.85 * w, 0.78 * h, 0.3, 0x2e7d32);
            blossom(cr, 0.5 * w + v * 0.3, 0.55 * h, 0.33 * w, 16, 0xfbc02d, 0xe65100);
            break;
        case 9:  // maple: red star-shaped leaves
            branch(cr, 0, 0.2 * h, 0.4 * w, 0.3 * h, 0.6 * w, 0.6 * h, w, 0.9 * h, 0.03 * s,
                   0x4e342e);
            for (const auto& p : {std::pair{0.2, 0.3}, {0.55, 0.45}, {0.8, 0.75}, {0.35, 0.7},
                                  {0.75, 0.25}}) {
                setColor(cr, 0xd84315);
                // Five-pointed stars with outer radius 0.13w and inner radius 0.06w stand for the
                // leaves.
                starPath(cr, p.first * w + v * 0.3, p.second * h, 0.13 * w, 0.06 * w, 5);
                cairo_fill(cr);
            }
            break;
        case 10:  // willow: drooping green strands
            for (int i = 0; i < 7; ++i) {
                // Each strand hangs from the top edge down to 0.7h and carries four small leaves
                // down its length.
                const double x = (0.1 + 0.13 * i) * w + v * 0.2;
                branch(cr, x, 0, x + 0.05 * w, 0.3 * h, x - 0.05 * w, 0.5 * h, x, 0.7 * h,
                       0.02 * s, 0x689f38);
                for (int j = 0; j < 4; ++j)
                    leaf(cr, x, (0.15 + 0.15 * j) * h, x + 0.06 * w, (0.22 + 0.15 * j) * h, 0.3,
                         0x9ccc65);
            }
            break;
        case 11:  // paulownia: big leaves and a purple flower spike
            leaf(cr, 0.5 * w, 0.95 * h, 0.1 * w, 0.6 * h, 0.45, 0x388e3c);
            leaf(cr, 0.5 * w, 0.95 * h, 0.9 * w, 0.6 * h, 0.45, 0x388e3c);
            leaf(cr, 0.5 * w, 0.95 * h, 0.5 * w, 0.55 * h, 0.5, 0x43a047);
            // A spike of five discs rising from 0.45h, each 0.008w smaller than the one below.
            for (int i = 0; i < 5; ++i) {
                setColor(cr, 0x8e24aa);
                cairo_arc(cr, 0.5 * w + v * 0.3, (0.45 - 0.07 * i) * h, (0.07 - 0.008 * i) * w, 0,
                          2 * M_PI);
                cairo_fill(cr);
            }
            break;
    }
}

// Two wings meet at (cx, cy), and a tail point sits 0.2s below. A small white dot marks the body.
void bird(cairo_t* cr, double cx, double cy, double s) {
    setColor(cr, 0x263238);
    cairo_move_to(cr, cx - 0.5 * s, cy - 0.1 * s);
    cairo_curve_to(cr, cx - 0.3 * s, cy - 0.45 * s, cx - 0.1 * s, cy - 0.3 * s, cx, cy);
    cairo_curve_to(cr, cx + 0.1 * s, cy - 0.3 * s, cx + 0.3 * s, cy - 0.45 * s, cx + 0.5 * s,
                   cy - 0.1 * s);
    cairo_curve_to(cr, cx + 0.25 * s, cy - 0.15 * s, cx + 0.1 * s, cy + 0.05 * s, cx, cy + 0.2 * s);
    cairo_curve_to(cr, cx - 0.1 * s, cy + 0.05 * s, cx - 0.25 * s, cy - 0.15 * s, cx - 0.5 * s,
                   cy - 0.1 * s);
    cairo_fill(cr);
    setColor(cr, 0xffffff);
    cairo_arc(cr, cx, cy - 0.02 * s, 0.05 * s, 0, 2 * M_PI);
    cairo_fill(cr);
}

void ribbon(cairo_t* cr, double w, double h, std::uint32_t rgb, bool poem) {
    cairo_save(cr);
    cairo_translate(cr, 0.5 * w, 0.45 * h);
    cairo_rotate(cr, -0.25);
    const double rw = 0.24 * w, rh = 0.62 * h;
    cairo_rectangle(cr, -rw / 2, -rh / 2, rw, rh);
    setColor(cr, rgb);
    cairo_fill_preserve(cr);
    setColor(cr, 0x000000, 0.6);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    if (poem) {
        // Three columns of brush strokes stand for the poem.
        setColor(cr, 0x1a1a1a);
        cairo_set_line_width(cr, 0.025 * w);
        // Five strokes sit at 12%, 29%, 46%, 63% and 80% down the ribbon. Each spans 44% of its
        // width and tilts alternately up and down by 0.02h.
        for (int i = 0; i < 5; ++i) {
            const double y = -rh / 2 + rh * (0.12 + 0.17 * i);
            cairo_move_to(cr, -rw * 0.22, y);
            cairo_line_to(cr, rw * 0.22, y + 0.02 * h * ((i % 2) ? 1 : -1));
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// A face number encodes month × 4 + rank. For example, face 43 is month 10 (willow), rank 3, a
// Plain card that gets the lightning.
void drawFace(cairo_t* cr, const SetSpec& s, int face) {
    const int month = face / 4, rank = face % 4;
    const Kind kind = kKinds[month][rank];
    const double w = s.width, h = s.height;
    outlinePath(cr, s);
    // The whole outline is filled with the frame colour, gold for brights. The paper is then laid
    // inside a margin.
    setColor(cr, kind == Bright ? kGold : kFrame);
    cairo_fill(cr);
    // The margin is 0.06w on every side, including top and bottom.
    const double m = 0.06 * w;
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, 2);
    // Everything up to reset_clip is clipped to the paper. The preserved path then fills the paper
    // itself.
    cairo_clip_preserve(cr);
    setColor(cr, kPaper);
    cairo_fill(cr);
    // The card is drawn in paper-local coordinates (iw × ih) until the restore. The corner marks
    // below use whole-card coordinates again.
    cairo_save(cr);
    cairo_translate(cr, m, m);
    const double iw = w - 2 * m, ih = h - 2 * m;
    // The sun is drawn before the plant, so the plant overlaps it. The sun has radius 0.34iw at
    // (0.5iw, 0.3ih), a gold edge of 0.04w and a five-point star.
    if (kind == Bright) {
        setColor(cr, 0xd32f2f);
        cairo_arc(cr, iw * 0.5, ih * 0.3, iw * 0.34, 0, 2 * M_PI);
        cairo_fill_preserve(cr);
        setColor(cr, kGold);
        cairo_set_line_width(cr, 0.04 * w);
        cairo_stroke(cr);
        setColor(cr, 0xfff176);
        starPath(cr, iw * 0.5, ih * 0.3, iw * 0.2, iw * 0.08, 5);
        cairo_fill(cr);
    }
    // Ranks 0 and 1 use variant 0. Ranks 2 and 3 use variants 1 and 2, so a month's two plain
    // cards differ.
    plant(cr, month, iw, ih, rank >= 2 ? rank - 1 : 0);
    switch (kind) {
        case Animal:
            // A translucent white disc at the sun's position lifts the bird off the plant.
            setColor(cr, 0xffffff, 0.75);
            cairo_arc(cr, iw * 0.5, ih * 0.3, iw * 0.33, 0, 2 * M_PI);
            cairo_fill(cr);
            bird(cr, iw * 0.5, ih * 0.3, iw * 0.62);
            break;
        case RedPoem: ribbon(cr, iw, ih, 0xd32f2f, true); break;
        case RedRibbon: ribbon(cr, iw, ih, 0xd32f2f, false); break;
        case BlueRibbon: ribbon(cr, iw, ih, 0x1565c0, false); break;
        default:
            if (month == 10 && rank == 3) {
                // Willow's wild card: a lightning bolt on a dark sky.
                setColor(cr, 0x37474f);
                cairo_rectangle(cr, 0, 0, iw, ih * 0.45);
                cairo_fill(cr);
                setColor(cr, 0xffca28);
                // Points of the bolt, in fractions of the paper area.
                const double pts[][2] = {{0.55, 0.02}, {0.3, 0.25}, {0.5, 0.25},
                                         {0.35, 0.5}, {0.7, 0.2}, {0.5, 0.2}, {0.65, 0.02}};
                cairo_move_to(cr, pts[0][0] * iw, pts[0][1] * ih);
                for (const auto& p : pts)
                    cairo_line_to(cr, p[0] * iw, p[1] * ih);
                cairo_fill(cr);
            }
            break;
    }
    cairo_restore(cr);
    // The month's number in the corner, for players who have not learnt the plants.
    const double r = 0.12 * w;
    // The month disc sits in the top-left corner inside the margin, with radius 0.12w. It shows
    // the month 1-based.
    setColor(cr, kPaper, 0.9);
    cairo_arc(cr, m + r, m + r, r, 0, 2 * M_PI);
    cairo_fill_preserve(cr);
    setColor(cr, kFrame);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    centredText(cr, std::to_string(month + 1), Font::SansBold, m + r, m + r, 1.3 * r, 1.1 * r,
                kFrame);
    // The rank, as the empty foundations' letters write it (1 to 4), in the
    // other corner: the games build by it, and the two plain cards of a month
    // look alike otherwise.
    const double tx = w - m - 2 * r;
    // The rank tag is a rounded square of 2r in the top-right corner, with paper-coloured digits.
    setColor(cr, kFrame, 0.9);
    roundedRect(cr, tx, m, 2 * r, 2 * r, 0.3 * r);
    cairo_fill(cr);
    centredText(cr, std::to_string(rank + 1), Font::SansBold, tx + r, m + r, 1.3 * r, 1.1 * r, kPaper);
    // The clip is lifted before the outline is stroked, so the border is not cut by the paper's
    // edge.
    cairo_reset_clip(cr);
    strokeOutline(cr, s, 0x202020);
}

}  // namespace

// A 74 × 118 set of twelve suits ("a" to "l", one per month) with four ranks each, giving faces 0
// to 47. These line up with the rows of kKinds.
std::vector<SetSpec> hanafudaSets() {
    SetSpec s = namedSet("cardset-pellwin-hanafuda", "tavro-pellwin-hanafuda", "Pellwin Hanafuda", kHanafuda, 74, 118);
    s.radius = 4;
    s.styles = {kStyleHanafuda, kStyleNature};
    s.suits = "abcdefghijkl";
    s.nranks = 4;
    s.nbottoms = 15;
    s.nletters = 4;
    s.letters = {"1", "2", "3", "4"};
    withShadows(s, 20, 30, 6);
    // s is copied here, before suitEmblem and backs are set.
    s.face = [s](cairo_t* cr, int face) { drawFace(cr, s, face); };
    s.suitEmblem = [](cairo_t* cr, int month, double cx, double cy, double size, std::uint32_t rgb,
                      double alpha) {
        // A ring at 0.45 of the size with the month number fitted inside. Both are drawn at the
        // given alpha. Any month index is accepted and shown as month + 1.
        const double r = size * 0.45;
        setColor(cr, rgb, alpha);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_set_line_width(cr, size * 0.06);
        cairo_stroke(cr);
        setColor(cr, rgb, alpha);
        fitText(cr, std::to_string(month + 1), Font::SerifBold, cx, cy, r * 1.2, r * 1.0);
    };
    // The backs capture this copy, which has face and suitEmblem but no backs.
    const SetSpec plain = s;
    s.backs = {
        [plain](cairo_t* cr) {
            patternBack(cr, plain, 0x3e2723, 0x5d4037, [](cairo_t* c, double x, double y, double z) {
                // A muted five-petal blossom of 0.6z per tile.
                blossom(c, x, y, z * 0.6, 5, 0x8d6e63, 0x3e2723);
            });
        },
        [plain](cairo_t* cr) {
            patternBack(cr, plain, 0x8b1a1a, 0xa52a2a, [](cairo_t* c, double x, double y, double z) {
                // Four-pointed stars with outer radius 0.5z and inner radius 0.22z.
                starPath(c, x, y, z * 0.5, z * 0.22, 4);
                cairo_fill(c);
            });
        },
        [plain](cairo_t* cr) {
            patternBack(cr, plain, 0x1b3a57, 0x2e5a80, [](cairo_t* c, double x, double y, double z) {
                // A plain disc of 0.35z per tile.
                cairo_arc(c, x, y, z * 0.35, 0, 2 * M_PI);
                cairo_fill(c);
            });
        },
    };
    return {s};
}

}  // namespace tavro::cardgen
