// "Neo Tarock": Wands, Swords, Cups and Coins of fourteen ranks (Page and
// Valet, the mounted knight, before Queen and King), then the trumps 0 (the Fool) to 21. The
// Wands and Swords are dark, the Cups and Coins red, as the games pair them.
#include <cmath>

#include "special.h"

namespace tavro::cardgen {

using namespace drawkit;

namespace {

constexpr std::uint32_t kPaper = 0xfffdf6;
// Indexed by suit 0 to 3, in the order of emblemPath: wand, sword, cup, coin.
constexpr std::uint32_t kInk[4] = {0x1b3d1b, 0x1c2a44, 0xb71c1c, 0xb5400f};
constexpr std::uint32_t kTrumpInk = 0x3b2a7a;
// Rank indexes 0 to 9 are the pip cards and 10 to 13 the courts; the glyph and title tables are
// indexed by rank − 10.
const char* const kRankText[14] = {"1", "2", "3", "4", "5", "6", "7",
                                   "8", "9", "10", "P", "V", "Q", "K"};
// The titles are the names the games give the ranks.
const char* const kCourtTitle[4] = {"PAGE", "VALET", "QUEEN", "KING"};
// Chess pieces of DejaVu Sans stand for the four court figures.
const char* const kCourtGlyph[4] = {"\u2659", "\u265E", "\u265B", "\u265A"};

// One suit emblem, about `size` high, centred on (cx, cy), in one colour.
void emblemPath(cairo_t* cr, int suit, double cx, double cy, double size) {
    // Only builds the path; callers fill it. new_path first discards any leftover path, so the
    // emblem never joins earlier drawing.
    const double s = size;
    cairo_new_path(cr);
    switch (suit) {
        case 0: {  // wand: a knotted baton with a leaf
            // The wand is built in a frame turned by 0.2 radians. Its path keeps that shape after
            // the restore.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, 0.2);
            roundedRect(cr, -0.11 * s, -0.45 * s, 0.22 * s, 0.9 * s, 0.1 * s);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, -0.45 * s, 0.13 * s, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0.45 * s, 0.13 * s, 0, 2 * M_PI);
            cairo_move_to(cr, 0.05 * s, -0.1 * s);
            cairo_curve_to(cr, 0.3 * s, -0.25 * s, 0.38 * s, -0.05 * s, 0.38 * s, 0.02 * s);
            cairo_curve_to(cr, 0.25 * s, 0.05 * s, 0.1 * s, 0.02 * s, 0.05 * s, -0.1 * s);
            cairo_restore(cr);
            break;
        }
        case 1:  // sword: blade, cross-guard and pommel
            cairo_move_to(cr, cx, cy - 0.5 * s);
            cairo_line_to(cr, cx + 0.08 * s, cy - 0.38 * s);
            cairo_line_to(cr, cx + 0.08 * s, cy + 0.22 * s);
            cairo_line_to(cr, cx - 0.08 * s, cy + 0.22 * s);
            cairo_line_to(cr, cx - 0.08 * s, cy - 0.38 * s);
            cairo_close_path(cr);
            roundedRect(cr, cx - 0.3 * s, cy + 0.2 * s, 0.6 * s, 0.08 * s, 0.04 * s);
            cairo_rectangle(cr, cx - 0.045 * s, cy + 0.26 * s, 0.09 * s, 0.16 * s);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy + 0.44 * s, 0.07 * s, 0, 2 * M_PI);
            break;
        case 2:  // cup: bowl, stem and foot
            cairo_move_to(cr, cx - 0.32 * s, cy - 0.45 * s);
            cairo_line_to(cr, cx + 0.32 * s, cy - 0.45 * s);
            cairo_curve_to(cr, cx + 0.32 * s, cy - 0.05 * s, cx + 0.15 * s, cy + 0.05 * s, cx + 0.06 * s,
                           cy + 0.08 * s);
            cairo_line_to(cr, cx + 0.06 * s, cy + 0.3 * s);
            cairo_curve_to(cr, cx + 0.15 * s, cy + 0.36 * s, cx + 0.28 * s, cy + 0.4 * s, cx + 0.28 * s,
                           cy + 0.48 * s);
            cairo_line_to(cr, cx - 0.28 * s, cy + 0.48 * s);
            cairo_curve_to(cr, cx - 0.28 * s, cy + 0.4 * s, cx - 0.15 * s, cy + 0.36 * s, cx - 0.06 * s,
                           cy + 0.3 * s);
            cairo_line_to(cr, cx - 0.06 * s, cy + 0.08 * s);
            cairo_curve_to(cr, cx - 0.15 * s, cy + 0.05 * s, cx - 0.32 * s, cy - 0.05 * s, cx - 0.32 * s,
                           cy - 0.45 * s);
            cairo_close_path(cr);
            break;
        default:  // coin: a disc with a four-pointed star cut out
            // The outer circle runs one way and the inner one the other. Under the winding rule
            // the count returns to zero inside 0.33 size, which leaves a ring; the star is then
            // added into that middle.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, 0.45 * s, 0, 2 * M_PI);
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, cx, cy, 0.33 * s, 2 * M_PI, 0);
            cairo_close_path(cr);
            starPath(cr, cx, cy, 0.3 * s, 0.1 * s, 4, M_PI / 4);
            break;
    }
}

void emblem(cairo_t* cr, int suit, double cx, double cy, double size, std::uint32_t rgb,
            double alpha = 1.0) {
    // Drawn in a group and painted once, so overlapping parts, such as the wand's knobs on its
    // baton, don't double the alpha. The push and pop also save and restore the state, so the fill
    // rule set here stays inside.
    cairo_push_group(cr);
    setColor(cr, rgb);
    emblemPath(cr, suit, cx, cy, size);
    // The coin's ring depends on this rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// Rank and suit in the top-left corner and, turned, in the bottom-right one.
void indexes(cairo_t* cr, double w, double h, const std::string& text, int suit, std::uint32_t ink) {
    for (int turn = 0; turn < 2; ++turn) {
        cairo_save(cr);
        if (turn) {
            cairo_translate(cr, w, h);
            cairo_rotate(cr, M_PI);
        }
        const double cx = 0.12 * w;
        setColor(cr, ink);
        capText(cr, text, Font::SansBold, cx, 0.05 * w, 0.14 * w, 0.2 * w);
        if (suit >= 0)
            emblem(cr, suit, cx, 0.05 * w + 0.26 * w, 0.15 * w, ink);
        cairo_restore(cr);
    }
}

// kPips[r] holds r + 1 positions as fractions of the pip frame (x0 to x1, y0 to y1); the unused
// entries are zero. Rank 2, the "3", stacks its pips at 0.2, 0.5 and 0.8 down the centre.
const double kPips[10][10][2] = {
    {{0.5, 0.5}},
    {{0.5, 0.2}, {0.5, 0.8}},
    {{0.5, 0.2}, {0.5, 0.5}, {0.5, 0.8}},
    {{0.28, 0.22}, {0.72, 0.22}, {0.28, 0.78}, {0.72, 0.78}},
    {{0.28, 0.22}, {0.72, 0.22}, {0.5, 0.5}, {0.28, 0.78}, {0.72, 0.78}},
    {{0.28, 0.2}, {0.72, 0.2}, {0.28, 0.5}, {0.72, 0.5}, {0.28, 0.8}, {0.72, 0.8}},
    {{0.28, 0.2}, {0.72, 0.2}, {0.5, 0.35}, {0.28, 0.5}, {0.72, 0.5}, {0.28, 0.8}, {0.72, 0.8}},
    {{0.28, 0.2}, {0.72, 0.2}, {0.5, 0.35}, {0.28, 0.5}, {0.72, 0.5}, {0.5, 0.65}, {0.28, 0.8},
     {0.72, 0.8}},
    {{0.28, 0.14}, {0.72, 0.14}, {0.28, 0.38}, {0.72, 0.38}, {0.5, 0.5}, {0.28, 0.62},
     {0.72, 0.62}, {0.28, 0.86}, {0.72, 0.86}},
    {{0.28, 0.14}, {0.72, 0.14}, {0.5, 0.26}, {0.28, 0.38}, {0.72, 0.38}, {0.28, 0.62},
     {0.72, 0.62}, {0.5, 0.74}, {0.28, 0.86}, {0.72, 0.86}},
};

// Greedy: it takes the largest part that still fits, so 19 gives X then IX ("XIX") and 14 gives
// "XIV". The parts stop at X, which covers up to "XXI". 0 gives an empty string, and trumpFace
// calls this only for trumps from 1.
std::string roman(int n) {
    static const std::pair<int, const char*> parts[] = {{10, "X"}, {9, "IX"}, {5, "V"},
                                                        {4, "IV"}, {1, "I"}};
    std::string out;
    for (const auto& [v, t] : parts)
        for (; n >= v; n -= v)
            out += t;
    return out;
}

void suitFace(cairo_t* cr, const SetSpec& s, int suit, int rank) {
    const double w = s.width, h = s.height;
    const std::uint32_t ink = kInk[suit];
    fillOutline(cr, s, kPaper);
    indexes(cr, w, h, kRankText[rank], suit, ink);
    const double x0 = 0.24 * w, x1 = 0.76 * w, y0 = 0.1 * h, y1 = 0.9 * h;
    if (rank < 10) {
        // The Ace gets one large pip of 0.45 w; the other ranks get pips of 0.23 w.
        const double pip = rank == 0 ? 0.45 * w : 0.23 * w;
        for (int i = 0; i <= rank; ++i) {
            // At w = 84 the frame runs from x 20.16 to 63.84, so a pip at fraction 0.28 lands at
            // 20.16 + 0.28 × 43.68 ≈ 32.4.
            const double px = x0 + kPips[rank][i][0] * (x1 - x0);
            const double py = y0 + kPips[rank][i][1] * (y1 - y0);
            emblem(cr, suit, px, py, pip, ink);
        }
    } else {
        // Ranks 10 to 13 are courts 0 to 3. Each gets a tinted panel, with the chess glyph at 36%
        // of its height, the emblem at 74% and the title at 92%.
        const int court = rank - 10;
        roundedRect(cr, x0 - 0.02 * w, y0, x1 - x0 + 0.04 * w, y1 - y0, 4);
        setColor(cr, mix(ink, 0xffffff, 0.85));
        cairo_fill_preserve(cr);
        setColor(cr, ink);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        centredText(cr, kCourtGlyph[court], Font::Sans, w / 2, y0 + 0.36 * (y1 - y0), 0.46 * w,
                    0.5 * (y1 - y0), ink);
        emblem(cr, suit, w / 2, y0 + 0.74 * (y1 - y0), 0.2 * w, ink);
        centredText(cr, kCourtTitle[court], Font::SansBold, w / 2, y0 + 0.92 * (y1 - y0), 0.46 * w,
                    0.05 * h, ink);
    }
    strokeOutline(cr, s, 0x404040);
}

// trump runs from 0 to 21 (faces 56 to 77). The Fool gets its own panel tint and a jester; every
// other trump gets the sun, its number and the roman numeral.
void trumpFace(cairo_t* cr, const SetSpec& s, int trump) {
    const double w = s.width, h = s.height;
    fillOutline(cr, s, 0xf4f0ff);
    indexes(cr, w, h, std::to_string(trump), -1, kTrumpInk);
    const double x0 = 0.24 * w, x1 = 0.76 * w, y0 = 0.1 * h, y1 = 0.9 * h;
    roundedRect(cr, x0 - 0.02 * w, y0, x1 - x0 + 0.04 * w, y1 - y0, 4);
    setColor(cr, trump == 0 ? 0xfff3c4 : 0xdcd3f5);
    cairo_fill_preserve(cr);
    setColor(cr, kTrumpInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    const double cx = w / 2;
    if (trump == 0) {
        drawJester(cr, x0, y0 + 0.05 * h, x1 - x0, 0.5 * (y1 - y0),
                   JesterColors{0xc62828, 0x1565c0, 0xffc107, 0x1a1a1a});
        centredText(cr, "FOOL", Font::SansBold, cx, y0 + 0.88 * (y1 - y0), 0.44 * w, 0.06 * h,
                    kTrumpInk);
    } else {
        // A sun whose rays count the trump's tens; the numeral in its middle.
        const double cy = y0 + 0.38 * (y1 - y0), r = 0.22 * w;
        setColor(cr, 0xf9a825);
        // The star has 8 + 2 × (trump % 5) rays and is turned by trump × 0.3 radians, so trump 7
        // gets 12 rays turned by 2.1. The paper disc that follows, of radius 0.85 r, covers the
        // star's inner radius of 0.8 r and leaves only the ray tips.
        starPath(cr, cx, cy, r * 1.25, r * 0.8, 8 + trump % 5 * 2, trump * 0.3);
        cairo_fill(cr);
        setColor(cr, 0xfffdf6);
        cairo_arc(cr, cx, cy, r * 0.85, 0, 2 * M_PI);
        cairo_fill(cr);
        centredText(cr, std::to_string(trump), Font::SerifBold, cx, cy, r * 1.3, r * 0.9,
                    kTrumpInk);
        centredText(cr, roman(trump), Font::SerifBold, cx, y0 + 0.8 * (y1 - y0), 0.44 * w,
                    0.07 * h, kTrumpInk);
    }
    strokeOutline(cr, s, 0x404040);
}

}  // namespace

std::vector<SetSpec> tarockSets() {
    // 84×140, with 4 × 14 + 22 = 78 faces. The letters keep the defaults A, 2, 3, 4.
    SetSpec s = namedSet("cardset-neo-tarock", "tavro-neo-tarock", "Neo Tarock", kTarock, 84, 140);
    s.radius = 5;
    s.styles = {kStyleTarock};
    s.suits = "cshd";
    s.nranks = 14;
    s.ntrumps = 22;
    s.nbottoms = 8;
    s.nletters = 4;
    withShadows(s, 21, 38, 6);
    // Faces 0 to 55 are suit-major, fourteen per suit: face 40 is suit 2, rank 12, the Queen.
    // Faces 56 to 77 are trumps 0 to 21. The lambda holds a copy of s taken before face is set.
    s.face = [s](cairo_t* cr, int face) {
        if (face < 56)
            suitFace(cr, s, face / 14, face % 14);
        else
            trumpFace(cr, s, face - 56);
    };
    // Bottom 4 + suit; the fifth "suit" is the trumps' foundation.
    s.suitEmblem = [](cairo_t* cr, int suit, double cx, double cy, double size, std::uint32_t rgb,
                      double alpha) {
        // Bottoms 4 to 7 reach suits 0 to 3 here; bottom 8 reaches the else branch.
        if (suit < 4) {
            emblem(cr, suit, cx, cy, size, rgb, alpha);
        } else {
            // The trumps' sun without a number: a trump foundation starts
            // from trump 0, or from a base rank, never from 21.
            setColor(cr, rgb, alpha);
            // A twelve-pointed star filled directly, without a group, so its alpha comes from
            // setColor.
            starPath(cr, cx, cy, size * 0.45, size * 0.3, 12, 0);
            cairo_fill(cr);
        }
    };
    // Copied once face and suitEmblem are set, for the back lambdas to capture.
    const SetSpec plain = s;
    s.backs = {
        [plain](cairo_t* cr) {
            patternBack(cr, plain, 0x2b2364, 0x4a3f9a, [](cairo_t* c, double x, double y, double z) {
                starPath(c, x, y, z * 0.5, z * 0.2, 8);
                cairo_fill(c);
            });
        },
        [plain](cairo_t* cr) {
            patternBack(cr, plain, 0x7a1c1c, 0xa33a2a, [](cairo_t* c, double x, double y, double z) {
                // The backs reuse the coin and cup emblem paths as lattice motifs, filled in the
                // accent colour that patternBack has set.
                emblemPath(c, 3, x, y, z);
                cairo_fill(c);
            });
        },
        [plain](cairo_t* cr) {
            patternBack(cr, plain, 0x184d3a, 0x2c6e54, [](cairo_t* c, double x, double y, double z) {
                emblemPath(c, 2, x, y, z * 0.9);
                cairo_fill(c);
            });
        },
    };
    return {s};
}

}  // namespace tavro::cardgen
