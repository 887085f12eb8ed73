// "Neo Hex": four suits of sixteen ranks, 1 to F and 10 in hexadecimal, and
// four wizards. Each face shows its numeral large and its count as pips in a
// four-by-four grid, so both readings of the rank are at hand.
#include <cmath>

#include "special.h"

namespace tavro::cardgen {

using namespace drawkit;

namespace {

constexpr std::uint32_t kPaper = 0xfffdf6;
constexpr std::uint32_t kRed = 0xc8102e;
constexpr std::uint32_t kBlack = 0x161616;
// Rank index r shows r + 1 in hexadecimal. Index 9 is "A" (ten) and index 15 is "10" (sixteen), so
// the text differs from the decimal count from index 9 on.
const char* const kRankText[16] = {"1", "2", "3", "4", "5", "6", "7", "8",
                                   "9", "A", "B", "C", "D", "E", "F", "10"};
// Indexed by wizard 0 to 3 (faces 64 to 67). wizardFace uses the colour as ink, mixed 88% toward
// white as the card's tint, and mixed halfway for the orb.
constexpr std::uint32_t kWizardColors[4] = {0xb71c1c, 0x1565c0, 0x2e7d32, 0x6a1b9a};

std::uint32_t ink(int suit) {
    return isRed(suit) ? kRed : kBlack;
}

// Draws the corner index twice. The second pass moves the origin to (w, h) and rotates by π, so
// the same coordinates land in the bottom-right corner upside down.
void indexes(cairo_t* cr, double w, double h, const std::string& text, int suit,
             std::uint32_t rgb) {
    for (int turn = 0; turn < 2; ++turn) {
        // The save and restore keep the second pass's rotation from reaching later drawing.
        cairo_save(cr);
        if (turn) {
            cairo_translate(cr, w, h);
            cairo_rotate(cr, M_PI);
        }
        const double cx = 0.12 * w;
        setColor(cr, rgb);
        capText(cr, text, Font::MonoBold, cx, 0.05 * w, 0.15 * w, 0.2 * w);
        // A negative suit marks a wizard. It gets a five-pointed star path, which the cairo_fill
        // below fills.
        if (suit >= 0)
            fillSuit(cr, suit, cx, 0.05 * w + 0.27 * w, 0.13 * w, rgb);
        else
            starPath(cr, cx, 0.05 * w + 0.27 * w, 0.07 * w, 0.03 * w, 5);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void suitFace(cairo_t* cr, const SetSpec& s, int suit, int rank) {
    const double w = s.width, h = s.height;
    fillOutline(cr, s, kPaper);
    indexes(cr, w, h, kRankText[rank], suit, ink(suit));
    centredText(cr, kRankText[rank], Font::MonoBold, w / 2, 0.27 * h, 0.46 * w, 0.24 * h, ink(suit));
    // rank + 1 pips, filling the grid row by row; the empty places stay faint.
    // The Ace's lower rows carry its name instead: the games call it "Ace",
    // which the big "A" of rank ten must not be taken for.
    const double step = 0.145 * w, gx = 0.5 * w - 1.5 * step, gy = 0.52 * h;
    // Places 0 to rank become pips and the rest faint dots, so rank 5 (the "6") fills the first
    // row and two places of the second, leaving ten dots. The Ace stops after eight places, which
    // keeps the two lower rows free.
    for (int i = 0; i < (rank == 0 ? 8 : 16); ++i) {
        // Place i takes column i % 4 and row i / 4. gx backs off 1.5 steps, so the columns sit
        // symmetric about the middle: at w = 90 they fall near 25.4, 38.5, 51.5 and 64.6.
        const double px = gx + (i % 4) * step, py = gy + (i / 4) * step;
        if (i <= rank) {
            fillSuit(cr, suit, px, py, step * 0.85, ink(suit));
        } else {
            setColor(cr, ink(suit), 0.18);
            cairo_arc(cr, px, py, step * 0.12, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    // Centred 2.5 steps below the first row, midway between the empty third and fourth rows, and
    // spanning 3.6 of the four columns.
    if (rank == 0) centredText(cr, "ACE", Font::SansBold, w / 2, gy + 2.5 * step, 3.6 * step, 0.9 * step, ink(suit));
    strokeOutline(cr, s, 0x404040);
}

// Fills the cone from its tip, then a flat ellipse for the brim, then `stars` stars down the cone,
// alternating left and right. The suit emblem passes zero stars.
void wizardHat(cairo_t* cr, double cx, double cy, double size, std::uint32_t rgb, int stars) {
    setColor(cr, rgb);
    cairo_move_to(cr, cx - 0.1 * size, cy - 0.55 * size);
    cairo_curve_to(cr, cx + 0.05 * size, cy - 0.2 * size, cx + 0.25 * size, cy + 0.1 * size,
                   cx + 0.32 * size, cy + 0.3 * size);
    cairo_line_to(cr, cx - 0.32 * size, cy + 0.3 * size);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_save(cr);
    // The brim is a circle drawn under a vertical scale of 0.3, giving an ellipse 0.5 size wide
    // and 0.15 size high. Its centre's y is divided by 0.3 so that it lands at cy + 0.32 size once
    // scaled.
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, cx, (cy + 0.32 * size) / 0.3, 0.5 * size, 0, 2 * M_PI);
    // Cairo keeps the path in device space, so the ellipse survives the restore and is filled with
    // the unscaled state.
    cairo_restore(cr);
    cairo_fill(cr);
    setColor(cr, 0xffd54f);
    for (int i = 0; i < stars; ++i) {
        starPath(cr, cx - 0.1 * size + 0.12 * size * (i % 2), cy - 0.15 * size + 0.13 * size * i,
                 0.06 * size, 0.025 * size, 5);
        cairo_fill(cr);
    }
}

void wizardFace(cairo_t* cr, const SetSpec& s, int wizard) {
    const double w = s.width, h = s.height;
    const std::uint32_t c = kWizardColors[wizard];
    fillOutline(cr, s, mix(c, 0xffffff, 0.88));
    const char* const names[4] = {"W1", "W2", "W3", "W4"};
    indexes(cr, w, h, names[wizard], -1, c);
    // Wizard n, counted from 0, gets n + 1 stars on the hat.
    wizardHat(cr, w / 2, 0.38 * h, 0.6 * w, c, wizard + 1);
    // The wizard's orb.
    setColor(cr, mix(c, 0xffffff, 0.5));
    cairo_arc(cr, w / 2, 0.72 * h, 0.13 * w, 0, 2 * M_PI);
    // fill_preserve keeps the circle, so the same path then gets a full-colour rim.
    cairo_fill_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    centredText(cr, "WIZARD", Font::SansBold, w / 2, 0.88 * h, 0.5 * w, 0.05 * h, c);
    strokeOutline(cr, s, 0x404040);
}

}  // namespace

std::vector<SetSpec> hexSets() {
    SetSpec s = namedSet("cardset-neo-hex", "tavro-neo-hex", "Neo Hex", kHexADeck, 90, 125);
    s.radius = 6;
    s.styles = {kStyleHexADeck, kStyleArt};
    s.suits = "cshd";
    s.nranks = 16;
    s.ntrumps = 4;
    // Bottoms 4 to 7 show suits 0 to 3 through suitEmblem, and bottom 8 asks for suit 4, which
    // draws the hat.
    s.nbottoms = 8;
    s.nletters = 4;
    // Replaces the default letter list, so the letter bottoms read 1 to 4.
    s.letters = {"1", "2", "3", "4"};
    withShadows(s, 22, 38, 7);
    // Faces 0 to 63 are suit-major, sixteen per suit: face 37 is suit 2, rank 5, shown as "6".
    // Faces 64 to 67 are the wizards. The lambda holds a copy of s made before face is set; the
    // drawing reads only size, shape and radius.
    s.face = [s](cairo_t* cr, int face) {
        if (face < 64)
            suitFace(cr, s, face / 16, face % 16);
        else
            wizardFace(cr, s, face - 64);
    };
    s.suitEmblem = [](cairo_t* cr, int suit, double cx, double cy, double size, std::uint32_t rgb,
                      double alpha) {
        if (suit < 4) {
            fillSuit(cr, suit, cx, cy, size * 0.8, rgb, alpha);
        } else {
            // The hat is two overlapping fills, so it is drawn into a group and painted once with
            // alpha. Painting each part with alpha would darken the overlap.
            cairo_push_group(cr);
            wizardHat(cr, cx, cy, size, rgb, 0);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, alpha);
        }
    };
    // Taken once face and suitEmblem are set. The back lambdas capture this copy rather than s,
    // which they are then stored in.
    const SetSpec plain = s;
    s.backs = {
        [plain](cairo_t* cr) {
            // The first line_to, with no current point, acts as a move_to. Corners start at 30°,
            // so each hexagon stands on a point, and its radius is 0.45 × 0.55, about a quarter of
            // a cell.
            patternBack(cr, plain, 0x0d3b4f, 0x1f6680, [](cairo_t* c, double x, double y, double z) {
                // Hexagons, for the deck's name.
                for (int i = 0; i < 6; ++i) {
                    const double a = M_PI / 6 + i * M_PI / 3;
                    cairo_line_to(c, x + 0.45 * z * std::cos(a), y + 0.45 * z * std::sin(a));
                }
                cairo_close_path(c);
                cairo_fill(c);
            });
        },
        [plain](cairo_t* cr) {
            patternBack(cr, plain, 0x5a1030, 0x852048, [](cairo_t* c, double x, double y, double z) {
                selectFont(c, Font::MonoBold);
                fitText(c, "F", Font::MonoBold, x, y, z * 0.5, z * 0.5);
            });
        },
    };
    return {s};
}

}  // namespace tavro::cardgen
