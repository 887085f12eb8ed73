// The tile sets: "Uni Mahjongg" (42 faces drawn as raised tiles), "Next
// Matrix" (numbered tiles for every Matrix board), the eight puzzle pictures
// cut into 3 × 3 to 10 × 10 pieces and "Simple Ishido XL" (six colours by six
// symbols).
#include <cmath>
#include <memory>

#include "special.h"

namespace tavro::cardgen {

using namespace drawkit;

namespace {

// --- Mahjongg -------------------------------------------------------------

constexpr int kTileW = 62, kTileH = 80, kSide = 6;
constexpr std::uint32_t kIvory = 0xfbf6e6;

// Draws the tile's lower layers. The side is a rounded rectangle shifted down by kSide and filled
// green with a darker outline. A lighter band sits between it and the top, shifted by half of
// kSide. tileFace and the back drawer both add the top afterwards at (kSide, 0), so the side shows
// to the left and below.
void tileBody(cairo_t* cr) {
    // The side shows to the left and below, as the table stacks the layers
    // up and to the right.
    roundedRect(cr, 0.5, kSide + 0.5, kTileW - kSide - 1, kTileH - kSide - 1, 5);
    // cairo_fill_preserve keeps the path, so the same outline is stroked next in the darker green.
    setColor(cr, 0x2e7d5b);
    cairo_fill_preserve(cr);
    setColor(cr, 0x1b4d38);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // The middle layer sits halfway between the side and the top, at (3.5, 3.5), so the edge reads
    // as a thickness rather than one flat step.
    roundedRect(cr, kSide * 0.5 + 0.5, kSide * 0.5 + 0.5, kTileW - kSide - 1, kTileH - kSide - 1, 5);
    setColor(cr, 0xd9cfb4);
    cairo_fill(cr);
}

// Draws a full tile with an ivory top. Every Mahjongg face starts here, and the symbols are drawn
// over it.
void tileFace(cairo_t* cr) {
    tileBody(cr);
    // The top face covers x 6.5 to 61.5 and y 0.5 to 73.5, that is 55 × 73. This leaves kSide
    // pixels of the side visible at the left and bottom.
    roundedRect(cr, kSide + 0.5, 0.5, kTileW - kSide - 1, kTileH - kSide - 1, 5);
    setColor(cr, kIvory);
    cairo_fill_preserve(cr);
    setColor(cr, 0x8a7f63);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// The face's drawing area.
constexpr double kFx = kSide + 4, kFy = 4, kFw = kTileW - kSide - 8, kFh = kTileH - kSide - 8;

// Positions of 1 to 9 items in a 3 × 3 arrangement, in units of the face.
const double kGrid[9][9][2] = {
    {{0.5, 0.5}},
    {{0.5, 0.27}, {0.5, 0.73}},
    {{0.22, 0.22}, {0.5, 0.5}, {0.78, 0.78}},
    {{0.3, 0.27}, {0.7, 0.27}, {0.3, 0.73}, {0.7, 0.73}},
    {{0.27, 0.22}, {0.73, 0.22}, {0.5, 0.5}, {0.27, 0.78}, {0.73, 0.78}},
    {{0.3, 0.2}, {0.7, 0.2}, {0.3, 0.5}, {0.7, 0.5}, {0.3, 0.8}, {0.7, 0.8}},
    {{0.2, 0.17}, {0.5, 0.17}, {0.8, 0.17}, {0.3, 0.5}, {0.7, 0.5}, {0.3, 0.82}, {0.7, 0.82}},
    {{0.2, 0.2}, {0.5, 0.2}, {0.8, 0.2}, {0.3, 0.5}, {0.7, 0.5}, {0.2, 0.8}, {0.5, 0.8},
     {0.8, 0.8}},
    {{0.2, 0.18}, {0.5, 0.18}, {0.8, 0.18}, {0.2, 0.5}, {0.5, 0.5}, {0.8, 0.5}, {0.2, 0.82},
     {0.5, 0.82}, {0.8, 0.82}},
};

// Draws one bamboo segment centred on (cx, cy). Its width is 28% of its length, and the corner
// radius is half that width, so the ends are fully rounded. A white line across the middle marks
// the joint.
void bambooStick(cairo_t* cr, double cx, double cy, double len, std::uint32_t rgb) {
    const double wd = len * 0.28;
    roundedRect(cr, cx - wd / 2, cy - len / 2, wd, len, wd / 2);
    setColor(cr, rgb);
    cairo_fill(cr);
    // The joint is drawn at 70% opacity so the stick colour shows through it.
    setColor(cr, 0xffffff, 0.7);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, cx - wd / 2, cy);
    cairo_line_to(cr, cx + wd / 2, cy);
    cairo_stroke(cr);
}

// Draws a ring of radius r as three discs: the colour, then ivory at 0.6 r, then the colour again
// at 0.32 r. The ivory disc is kIvory so it matches the tile top.
void dot(cairo_t* cr, double cx, double cy, double r, std::uint32_t rgb) {
    setColor(cr, rgb);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    setColor(cr, kIvory);
    cairo_arc(cr, cx, cy, r * 0.6, 0, 2 * M_PI);
    cairo_fill(cr);
    setColor(cr, rgb);
    cairo_arc(cr, cx, cy, r * 0.32, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Writes a small label near the top-left of the face area. Flowers and seasons use it for their
// numbers 1 to 4.
void cornerNumber(cairo_t* cr, const std::string& text, std::uint32_t rgb) {
    setColor(cr, rgb);
    capText(cr, text, Font::SansBold, kFx + 5, kFy, 8, 10);
}

// Face indices 0 to 41 follow the set's suits "abc" with ten ranks each, then twelve trumps. Faces
// 0 to 29 are split as suit = face / 10 and rank = face % 10. Ranks 0 to 8 are number tiles and
// rank 9 is that suit's dragon. Faces 30 to 41 are winds, flowers and seasons, four of each.
void mahjonggFace(cairo_t* cr, int face) {
    tileFace(cr);
    const int suit = face / 10, rank = face % 10;
    // Maps a position in face units to pixels. For example, (0.5, 0.5) becomes (10 + 24, 4 + 33) =
    // (34, 37), the face's centre.
    auto at = [](double u, double v) { return std::pair{kFx + u * kFw, kFy + v * kFh}; };
    // Example: face 24 gives suit 2 and rank 4, so it is the five of characters. Face 19 gives
    // rank 9 and falls through to the dragons.
    if (face < 30 && rank < 9) {
        const int n = rank + 1;
        // The suit < 2 test is part of the loop condition, so characters (suit 2) draw no items
        // here and are handled below.
        for (int i = 0; i < n && suit < 2; ++i) {
            const auto [x, y] = at(kGrid[rank][i][0], kGrid[rank][i][1]);
            // Bamboo items are red in the middle of each group of three and green otherwise. Dots
            // cycle blue, green, red by position.
            const std::uint32_t rgb = (suit == 0 ? (i % 3 == 1 ? 0xc62828 : 0x2e7d32)
                                                 : (i % 3 == 0 ? 0x1565c0 : i % 3 == 1 ? 0x2e7d32
                                                                                       : 0xc62828));
            // Item size shrinks as the count grows. Bamboo length is 0.8 × 66 = 52.8 for one
            // stick, 25.08 for two to four and 17.16 for five or more. A single bamboo is always
            // drawn green.
            if (suit == 0)
                bambooStick(cr, x, y, n == 1 ? kFh * 0.8 : (n <= 4 ? kFh * 0.38 : kFh * 0.26),
                            n == 1 ? 0x2e7d32 : rgb);
            else
                dot(cr, x, y, n == 1 ? kFw * 0.4 : (n <= 4 ? kFw * 0.2 : kFw * 0.14), rgb);
        }
        // Only the numeral depends on the rank, so every character tile has the same seal.
        if (suit == 2) {
            // Characters: the numeral over a red seal of three strokes.
            centredText(cr, std::to_string(n), Font::SerifBold, kFx + kFw / 2, kFy + kFh * 0.3,
                        kFw * 0.7, kFh * 0.42, 0x14285a);
            roundedRect(cr, kFx + kFw * 0.2, kFy + kFh * 0.6, kFw * 0.6, kFh * 0.36, 3);
            setColor(cr, 0xc62828);
            cairo_fill(cr);
            setColor(cr, kIvory);
            cairo_set_line_width(cr, 2.0);
            // The three horizontal strokes sit at 67%, 77% and 87% of the face height. They and
            // the vertical stroke after them build one path, which the single stroke call draws
            // together.
            for (int k = 0; k < 3; ++k) {
                const double y = kFy + kFh * (0.67 + 0.1 * k);
                cairo_move_to(cr, kFx + kFw * 0.3, y);
                cairo_line_to(cr, kFx + kFw * 0.7, y);
            }
            cairo_move_to(cr, kFx + kFw * 0.5, kFy + kFh * 0.63);
            cairo_line_to(cr, kFx + kFw * 0.5, kFy + kFh * 0.93);
            cairo_stroke(cr);
        }
        return;
    }
    // The centre of the face area: cx = 34, cy = 37.
    const double cx = kFx + kFw / 2, cy = kFy + kFh / 2;
    // Only rank 9 of suits 0 to 2 reaches this branch, because ranks 0 to 8 returned above.
    if (face < 30) {
        // Dragons, one to each series: green, white and red.
        if (suit == 0) {
            setColor(cr, 0x2e7d32);
            cairo_set_line_width(cr, 4.0);
            // Draws a spiral of 61 points through two full turns (4π). The radius grows from 2 to
            // 2 + 0.38 × 48 ≈ 20.2. The stroke at the end of tileFace cleared the path, so the
            // first cairo_line_to acts as a move_to.
            for (int i = 0; i <= 60; ++i) {
                const double t = i / 60.0, a = t * 4 * M_PI, r = 2 + t * kFw * 0.38;
                cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
            }
            cairo_stroke(cr);
        } else if (suit == 1) {
            setColor(cr, 0x1565c0);
            cairo_set_line_width(cr, 3.0);
            // Two nested frames, 4 and 9 pixels inside the face area, with the inner one drawn
            // thinner.
            cairo_rectangle(cr, kFx + 4, kFy + 5, kFw - 8, kFh - 10);
            cairo_stroke(cr);
            cairo_set_line_width(cr, 1.5);
            cairo_rectangle(cr, kFx + 9, kFy + 10, kFw - 18, kFh - 20);
            cairo_stroke(cr);
        } else {
            setColor(cr, 0xc62828);
            // Draws a flame from two mirrored Bézier curves, running from the top of the face down
            // to the bottom and back. A smaller yellow flame inside it starts 4 pixels above the
            // centre.
            cairo_move_to(cr, cx, kFy + 4);
            cairo_curve_to(cr, cx + kFw * 0.5, cy, cx + kFw * 0.35, kFy + kFh - 4, cx,
                           kFy + kFh - 4);
            cairo_curve_to(cr, cx - kFw * 0.35, kFy + kFh - 4, cx - kFw * 0.5, cy, cx, kFy + 4);
            cairo_fill(cr);
            setColor(cr, 0xffc107);
            cairo_move_to(cr, cx, cy - 4);
            cairo_curve_to(cr, cx + kFw * 0.22, cy + 8, cx + kFw * 0.15, kFy + kFh - 8, cx,
                           kFy + kFh - 8);
            cairo_curve_to(cr, cx - kFw * 0.15, kFy + kFh - 8, cx - kFw * 0.22, cy + 8, cx, cy - 4);
            cairo_fill(cr);
        }
        return;
    }
    // t runs from 0 to 11: 0 to 3 are winds, 4 to 7 are flowers and 8 to 11 are seasons.
    const int t = face - 30;
    if (t < 4) {
        // Winds: the letter and an arrow pointing its way.
        const char* const letter[4] = {"E", "S", "W", "N"};
        // Cairo's y axis points down, so π/2 turns the arrow downward for S and −π/2 turns it
        // upward for N.
        const double angle[4] = {0, M_PI / 2, M_PI, -M_PI / 2};
        centredText(cr, letter[t], Font::SerifBold, cx, cy - kFh * 0.1, kFw * 0.7, kFh * 0.5,
                    0x1a1a1a);
        // The translate and rotate are bracketed by save and restore so that later drawing on this
        // tile is not rotated.
        cairo_save(cr);
        cairo_translate(cr, cx, kFy + kFh * 0.82);
        cairo_rotate(cr, angle[t]);
        setColor(cr, 0xc62828);
        // Before rotation the arrow points along +x, with its tip at (9, 0), its head back to x =
        // 1 and a shaft 4 pixels thick reaching x = −8.
        cairo_move_to(cr, 9, 0);
        cairo_line_to(cr, 1, -6);
        cairo_line_to(cr, 1, -2);
        cairo_line_to(cr, -8, -2);
        cairo_line_to(cr, -8, 2);
        cairo_line_to(cr, 1, 2);
        cairo_line_to(cr, 1, 6);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    // Only t from 4 to 7 reaches here, so colors[t − 4] stays within its four entries.
    if (t < 8) {
        // Flowers: one blossom in each of four colours on a pink band.
        const std::uint32_t colors[4] = {0xd81b60, 0x8e24aa, 0xf9a825, 0xe65100};
        setColor(cr, 0xf8bbd0);
        cairo_rectangle(cr, kFx, kFy + kFh * 0.82, kFw, kFh * 0.18);
        cairo_fill(cr);
        setColor(cr, 0x2e7d32);
        cairo_set_line_width(cr, 2.0);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx, kFy + kFh * 0.82);
        cairo_stroke(cr);
        setColor(cr, colors[t - 4]);
        // Five petals of radius 7 are spaced 72° apart, starting straight up at −π/2, on a circle
        // of radius 8 around (cx, cy − 6).
        for (int i = 0; i < 5; ++i) {
            const double a = -M_PI / 2 + 2 * M_PI * i / 5;
            cairo_arc(cr, cx + 8 * std::cos(a), cy - 6 + 8 * std::sin(a), 7, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        setColor(cr, 0xfff59d);
        cairo_arc(cr, cx, cy - 6, 4.5, 0, 2 * M_PI);
        cairo_fill(cr);
        // Labels the flowers 1 to 4, since t − 3 runs from 1 to 4.
        cornerNumber(cr, std::to_string(t - 3), 0xad1457);
        return;
    }
    // Seasons: spring bud, summer sun, autumn leaf, winter snow, on a blue band.
    setColor(cr, 0xbbdefb);
    cairo_rectangle(cr, kFx, kFy + kFh * 0.82, kFw, kFh * 0.18);
    cairo_fill(cr);
    // season runs from 0 to 3. The default case of the switch draws case 3.
    const int season = t - 8;
    const double sy = cy - 4;
    switch (season) {
        case 0:
            setColor(cr, 0x43a047);
            cairo_set_line_width(cr, 2.5);
            cairo_move_to(cr, cx, kFy + kFh * 0.8);
            cairo_line_to(cr, cx, sy);
            cairo_stroke(cr);
            // Draws the two leaves as one curve mirrored by side = −1 and +1. Each leaf is closed
            // back to its start on the stem and filled on its own.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, cx, sy + 6);
                cairo_curve_to(cr, cx + side * 14, sy, cx + side * 16, sy - 12, cx + side * 4,
                               sy - 10);
                cairo_close_path(cr);
                cairo_fill(cr);
            }
            break;
        case 1:
            setColor(cr, 0xf9a825);
            // Draws a star, then covers its middle with an orange disc of radius 9.
            starPath(cr, cx, sy, 18, 12, 12);
            cairo_fill(cr);
            setColor(cr, 0xef6c00);
            cairo_arc(cr, cx, sy, 9, 0, 2 * M_PI);
            cairo_fill(cr);
            break;
        case 2:
            setColor(cr, 0xd84315);
            starPath(cr, cx, sy, 18, 7, 5);
            cairo_fill(cr);
            break;
        default:
            setColor(cr, 0x1e88e5);
            cairo_set_line_width(cr, 2.5);
            // Three lines through the centre, at 0°, 60° and 120°, give six arms. They are stroked
            // once together, and a dot is then placed at radius 12 on each arm.
            for (int i = 0; i < 3; ++i) {
                const double a = i * M_PI / 3;
                cairo_move_to(cr, cx - 17 * std::cos(a), sy - 17 * std::sin(a));
                cairo_line_to(cr, cx + 17 * std::cos(a), sy + 17 * std::sin(a));
            }
            cairo_stroke(cr);
            for (int i = 0; i < 6; ++i) {
                const double a = i * M_PI / 3;
                cairo_arc(cr, cx + 12 * std::cos(a), sy + 12 * std::sin(a), 2.5, 0, 2 * M_PI);
                cairo_fill(cr);
            }
            break;
    }
    cornerNumber(cr, std::to_string(season + 1), 0x1565c0);
}

// Describes the Mahjongg set. The three suits with 10 ranks plus 12 trumps give 42 faces, matching
// the indices 0 to 41 that mahjonggFace decodes.
SetSpec mahjonggSet() {
    SetSpec s;
    s.folder = "cardset-uni-mahjongg";
    s.ident = "tavro-uni-mahjongg";
    s.name = "Uni Mahjongg";
    s.type = kMahjongg;
    s.mahjongg3d = true;
    s.width = kTileW;
    s.height = kTileH;
    s.styles = {kStyleMahjongg};
    s.suits = "abc";
    s.nranks = 10;
    s.ntrumps = 12;
    // Each layer lies one side's width up and to the right of the one below.
    s.xoffset = kSide;
    s.yoffset = kSide;
    s.shadow_x = kSide;
    s.shadow_y = kSide;
    s.radius = 5;
    s.face = mahjonggFace;
    // The back draws the same raised tile as the faces, with a plain green top in place of the
    // ivory one.
    s.backs = {[](cairo_t* cr) {
        tileBody(cr);
        roundedRect(cr, kSide + 0.5, 0.5, kTileW - kSide - 1, kTileH - kSide - 1, 5);
        setColor(cr, 0x2e7d5b);
        cairo_fill(cr);
    }};
    return s;
}

// --- Matrix ---------------------------------------------------------------

SetSpec matrixSet() {
    // Builds the Matrix set. Its faces are all trumps, and s.width and s.height are read from the
    // spec below.
    SetSpec s = namedSet("cardset-next-matrix", "tavro-next-matrix", "Next Matrix", kTrumpsOnly, 56, 56);
    s.radius = 6;
    s.styles = {kStyleMatrix};
    // Faces are numbered 0 to 99 and labelled 1 to 100 below.
    s.ntrumps = 100;  // enough for the 10 × 10 board
    s.nbottoms = 1;
    // The lambda copies s as it stands at this point, before face and backs are set. It therefore
    // reads width, height and radius from that copy.
    s.face = [s](cairo_t* cr, int face) {
        // Each ten has its own colour, so a board's rows stand out while it is sorted.
        const double hue = (face / 10) / 10.0;
        auto hsv = [](double h, double sat, double v) {
            // Standard HSV to RGB conversion. For h = 0.3: h × 6 = 1.8, so i = 1 and f = 0.8, and
            // case 1 gives r = q, g = v, b = p. Hues below 1 keep i between 0 and 5.
            const double i = std::floor(h * 6), f = h * 6 - i;
            const double p = v * (1 - sat), q = v * (1 - f * sat), t = v * (1 - (1 - f) * sat);
            double r = v, g = t, b = p;
            switch (static_cast<int>(i) % 6) {
                case 1: r = q, g = v, b = p; break;
                case 2: r = p, g = v, b = t; break;
                case 3: r = p, g = q, b = v; break;
                case 4: r = t, g = p, b = v; break;
                case 5: r = v, g = p, b = q; break;
                default: break;
            }
            // Each channel in 0 to 1 is rounded to 0 to 255 and packed as 0xRRGGBB, the form
            // setColor and mix take elsewhere in this file.
            auto c = [](double x) { return static_cast<std::uint32_t>(std::lround(x * 255)); };
            return (c(r) << 16) | (c(g) << 8) | c(b);
        };
        const std::uint32_t base = hsv(hue, 0.65, 0.72);
        outlinePath(cr, s, 1);
        // A vertical gradient over the tile's height, with a lighter top stop and a darker bottom
        // stop.
        cairo_pattern_t* grad = cairo_pattern_create_linear(0, 0, 0, s.height);
        const auto add = [&](double at, std::uint32_t rgb) {
            cairo_pattern_add_color_stop_rgb(grad, at, ((rgb >> 16) & 255) / 255.0,
                                             ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0);
        };
        add(0, mix(base, 0xffffff, 0.25));
        add(1, mix(base, 0x000000, 0.2));
        cairo_set_source(cr, grad);
        cairo_fill_preserve(cr);
        // cairo_set_source keeps its own reference to the pattern, so dropping this one after the
        // fill leaves the source valid.
        cairo_pattern_destroy(grad);
        setColor(cr, mix(base, 0x000000, 0.5));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        centredText(cr, std::to_string(face + 1), Font::SansBold, s.width / 2.0, s.height / 2.0,
                    s.width * 0.7, s.height * 0.42, 0xffffff);
    };
    // The back receives a copy that already holds the face drawer but not the backs.
    const SetSpec plain = s;
    s.backs = {[plain](cairo_t* cr) {
        // Tiles the back with small squares, each half the given cell size z and centred on the
        // point it is passed.
        patternBack(cr, plain, 0x263238, 0x37474f, [](cairo_t* c, double x, double y, double z) {
            cairo_rectangle(c, x - z * 0.25, y - z * 0.25, z * 0.5, z * 0.5);
            cairo_fill(c);
        });
    }};
    return s;
}

// --- Puzzles --------------------------------------------------------------

void gradient(cairo_t* cr, double x0, double y0, double x1, double y1, std::uint32_t a,
              std::uint32_t b) {
    // Sets a two-stop linear gradient from a to b as the current source. The caller then paints or
    // fills with it. The pattern is released here because the cairo context holds its own
    // reference.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const auto& [at, rgb] : {std::pair{0.0, a}, {1.0, b}})
        cairo_pattern_add_color_stop_rgb(p, at, ((rgb >> 16) & 255) / 255.0,
                                         ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Fills from top down to P in rows of equal bands. Each lower band uses a larger mix weight toward
// black, 0.1 per row. Each band is drawn down to P, so the next band overlaps the rest of it.
void waves(cairo_t* cr, double P, double top, std::uint32_t deep, std::uint32_t foam, int rows) {
    for (int r = 0; r < rows; ++r) {
        const double y = top + r * (P - top) / rows;
        setColor(cr, mix(deep, 0x000000, 0.1 * r));
        cairo_rectangle(cr, 0, y, P, P - y);
        cairo_fill(cr);
        setColor(cr, foam);
        cairo_set_line_width(cr, P / 150);
        // Odd rows start P/16 further left, so the foam arcs stagger. A step of P/8 puts about
        // eight arcs across each row. The angles π to 2π take the upper half of each circle,
        // because y points down.
        for (double x = -(r % 2) * P / 16; x < P; x += P / 8) {
            cairo_arc(cr, x + P / 16, y + P / 40, P / 20, M_PI, 2 * M_PI);
            cairo_stroke(cr);
        }
    }
}

// Each picture function paints a full P × P square. puzzleSet calls it once, with P equal to the
// piece size times the grid size.
void pictureDojouji(cairo_t* cr, double P) {
    gradient(cr, 0, 0, 0, P, 0xfbe9c8, 0xf0a868);
    cairo_paint(cr);
    // The red disc is drawn before the mountain, so the mountain covers any part of it that
    // overlaps.
    setColor(cr, 0xc0392b);
    cairo_arc(cr, P * 0.72, P * 0.28, P * 0.16, 0, 2 * M_PI);
    cairo_fill(cr);
    setColor(cr, 0x2c3e6b);
    cairo_move_to(cr, 0, P * 0.7);
    cairo_line_to(cr, P * 0.35, P * 0.3);
    cairo_line_to(cr, P * 0.75, P * 0.7);
    cairo_fill(cr);
    // The white polygon shares the mountain's peak at (0.35P, 0.3P) and cuts a jagged lower edge
    // to form a snow cap.
    setColor(cr, 0xf5f5f5);
    cairo_move_to(cr, P * 0.27, P * 0.39);
    cairo_line_to(cr, P * 0.35, P * 0.3);
    cairo_line_to(cr, P * 0.43, P * 0.39);
    cairo_line_to(cr, P * 0.38, P * 0.37);
    cairo_line_to(cr, P * 0.35, P * 0.4);
    cairo_line_to(cr, P * 0.31, P * 0.37);
    cairo_fill(cr);
    // A temple bell under its beam.
    setColor(cr, 0x4e342e);
    cairo_rectangle(cr, P * 0.05, P * 0.06, P * 0.4, P * 0.04);
    cairo_fill(cr);
    setColor(cr, 0x8d6e3f);
    cairo_move_to(cr, P * 0.17, P * 0.1);
    cairo_curve_to(cr, P * 0.15, P * 0.2, P * 0.12, P * 0.3, P * 0.12, P * 0.34);
    cairo_line_to(cr, P * 0.38, P * 0.34);
    cairo_curve_to(cr, P * 0.38, P * 0.3, P * 0.35, P * 0.2, P * 0.33, P * 0.1);
    cairo_fill(cr);
    setColor(cr, 0x5d4037);
    // The three bands on the bell are added as one path and filled together.
    for (int i = 0; i < 3; ++i)
        cairo_rectangle(cr, P * 0.14, P * (0.16 + 0.06 * i), P * 0.22, P * 0.012);
    cairo_fill(cr);
    waves(cr, P, P * 0.66, 0x1f4e79, 0xeaf2f8, 5);
}

void pictureKnave(cairo_t* cr, double P) {
    gradient(cr, 0, 0, P, P, 0xfde2e4, 0xf4a7b0);
    cairo_paint(cr);
    // An 8 × 8 grid of hearts centred at 1/16 + i/8 of the side, so each sits in the middle of its
    // cell.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            fillSuit(cr, HEART, P * (0.0625 + 0.125 * i), P * (0.0625 + 0.125 * j), P * 0.05,
                     0xd6455d, 0.35);
    drawJester(cr, P * 0.15, P * 0.05, P * 0.7, P * 0.75,
               JesterColors{0xc8102e, 0x1d3c8f, 0xf2c230, 0x1a1a1a});
    // The stolen tarts.
    setColor(cr, 0xf5f5f5);
    // The circle is built with y scaled by 0.3 to get an ellipse 0.4P wide and 0.12P tall. The
    // centre's y is divided by 0.3 so it lands at 0.9P once scaled. The path keeps its shape after
    // the restore, so the fill happens in unscaled space.
    cairo_save(cr);
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, P * 0.5, P * 0.9 / 0.3, P * 0.4, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        const double x = P * (0.22 + 0.14 * i);
        setColor(cr, 0xd9a15b);
        cairo_arc(cr, x, P * 0.88, P * 0.055, 0, 2 * M_PI);
        cairo_fill(cr);
        fillSuit(cr, HEART, x, P * 0.88, P * 0.05, 0xb3122e);
    }
}

void pictureFalls(cairo_t* cr, double P) {
    gradient(cr, 0, 0, 0, P * 0.5, 0x6fb7e8, 0xd7ecf8);
    cairo_paint(cr);
    // One generator serves the whole picture. The cliffs, spray, streaks and mist draw from it in
    // that order, so reordering these steps changes the image.
    Random rnd(7);
    setColor(cr, 0x3e5f2f);
    cairo_move_to(cr, 0, P * 0.2);
    // The left cliff's edge is jittered around 0.22P at every P/20 step of height, from 0.2P down
    // to P.
    for (double y = P * 0.2; y <= P; y += P / 20)
        cairo_line_to(cr, P * (0.22 + 0.05 * rnd.symmetric()), y);
    cairo_line_to(cr, 0, P);
    cairo_fill(cr);
    setColor(cr, 0x4a6b36);
    cairo_move_to(cr, P, P * 0.25);
    for (double y = P * 0.25; y <= P; y += P / 20)
        cairo_line_to(cr, P * (0.78 + 0.05 * rnd.symmetric()), y);
    cairo_line_to(cr, P, P);
    cairo_fill(cr);
    // The water column is filled after both cliffs and overlaps their inner edges.
    gradient(cr, 0, P * 0.25, 0, P, 0x5d9cc7, 0xe8f4fb);
    cairo_rectangle(cr, P * 0.26, P * 0.25, P * 0.48, P * 0.75);
    cairo_fill(cr);
    cairo_set_line_width(cr, P / 250);
    for (int i = 0; i < 80; ++i) {
        const double x = P * (0.27 + 0.46 * rnd.uniform());
        const double y = P * (0.25 + 0.6 * rnd.uniform());
        setColor(cr, 0xffffff, 0.5 + 0.4 * rnd.uniform());
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + P * (0.05 + 0.1 * rnd.uniform()));
        cairo_stroke(cr);
    }
    const std::uint32_t bow[6] = {0xe53935, 0xfb8c00, 0xfdd835, 0x43a047, 0x1e88e5, 0x8e24aa};
    cairo_set_line_width(cr, P / 70);
    // Six translucent arcs centred on (0.5P, P), each 0.014P smaller in radius than the last. They
    // span 1.1π to 1.9π, which is the upper part of the circle.
    for (int i = 0; i < 6; ++i) {
        setColor(cr, bow[i], 0.45);
        cairo_arc(cr, P * 0.5, P * 1.0, P * (0.42 - 0.014 * i), M_PI * 1.1, M_PI * 1.9);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 40; ++i) {
        setColor(cr, 0xffffff, 0.25);
        cairo_arc(cr, P * rnd.uniform(), P * (0.85 + 0.15 * rnd.uniform()), P * 0.05, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void pictureTamaroku(cairo_t* cr, double P) {
    // The steps are painted in order: sky, moon, stars in the upper half, river, bridge, ripples
    // and the branch last, so the branch lies over the rest.
    gradient(cr, 0, 0, 0, P, 0x0d1b3e, 0x3c5a8a);
    cairo_paint(cr);
    setColor(cr, 0xfff6d5);
    cairo_arc(cr, P * 0.25, P * 0.22, P * 0.12, 0, 2 * M_PI);
    cairo_fill(cr);
    Random rnd(11);
    for (int i = 0; i < 60; ++i) {
        setColor(cr, 0xffffff, 0.4 + 0.5 * rnd.uniform());
        cairo_arc(cr, P * rnd.uniform(), P * 0.5 * rnd.uniform(), P * 0.003, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // River and an arched red bridge.
    gradient(cr, 0, P * 0.62, 0, P, 0x1d4f6e, 0x0b2438);
    cairo_rectangle(cr, 0, P * 0.62, P, P * 0.38);
    cairo_fill(cr);
    setColor(cr, 0xc0392b);
    cairo_set_line_width(cr, P * 0.035);
    cairo_arc(cr, P * 0.5, P * 0.95, P * 0.45, M_PI * 1.15, M_PI * 1.85);
    cairo_stroke(cr);
    cairo_set_line_width(cr, P * 0.012);
    // Seven posts stand on the bridge arc at angles 1.2π to 1.8π, each rising 0.06P. They are
    // stroked together once.
    for (int i = 0; i < 7; ++i) {
        const double a = M_PI * (1.2 + 0.1 * i);
        const double x = P * 0.5 + P * 0.45 * std::cos(a), y = P * 0.95 + P * 0.45 * std::sin(a);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - P * 0.06);
    }
    cairo_stroke(cr);
    setColor(cr, 0xffffff, 0.35);
    cairo_set_line_width(cr, P / 200);
    for (int i = 0; i < 30; ++i) {
        const double x = P * rnd.uniform(), y = P * (0.66 + 0.32 * rnd.uniform());
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + P * 0.06, y);
        cairo_stroke(cr);
    }
    // A cherry branch over everything.
    setColor(cr, 0x3e2723);
    cairo_set_line_width(cr, P * 0.02);
    cairo_move_to(cr, P, P * 0.05);
    cairo_curve_to(cr, P * 0.8, P * 0.15, P * 0.65, P * 0.1, P * 0.45, P * 0.3);
    cairo_stroke(cr);
    // Each blossom sits at a random t along the branch's span, from x = P down to 0.45P, jittered
    // by up to 0.05P. It is drawn as five pink petals.
    for (int i = 0; i < 18; ++i) {
        const double t = rnd.uniform();
        const double x = P * (1 - 0.55 * t) + P * 0.05 * rnd.symmetric();
        const double y = P * (0.05 + 0.25 * t) + P * 0.05 * rnd.symmetric();
        for (int k = 0; k < 5; ++k) {
            const double a = 2 * M_PI * k / 5;
            setColor(cr, 0xf8bbd0);
            cairo_arc(cr, x + P * 0.015 * std::cos(a), y + P * 0.015 * std::sin(a), P * 0.013, 0,
                      2 * M_PI);
            cairo_fill(cr);
        }
    }
}

void pictureMeltra(cairo_t* cr, double P) {
    // Overlapping translucent discs and bands: a different colour in every cell.
    gradient(cr, 0, 0, P, P, 0x203a43, 0x8e44ad);
    cairo_paint(cr);
    Random rnd(23);
    const std::uint32_t palette[6] = {0xff6f61, 0xffd166, 0x06d6a0, 0x118ab2, 0xef476f, 0xf4f1de};
    // 70 translucent discs in random palette colours. rnd.next() % 6 picks one of the six colours.
    for (int i = 0; i < 70; ++i) {
        setColor(cr, palette[rnd.next() % 6], 0.35 + 0.3 * rnd.uniform());
        cairo_arc(cr, P * rnd.uniform(), P * rnd.uniform(), P * (0.03 + 0.12 * rnd.uniform()), 0,
                  2 * M_PI);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, P / 120);
    // Fourteen concentric rings, with radii from 0.05P to 0.05P + 13 × 0.032P = 0.466P, all
    // centred on the middle.
    for (int i = 0; i < 14; ++i) {
        setColor(cr, palette[rnd.next() % 6], 0.8);
        cairo_arc(cr, P * 0.5, P * 0.5, P * (0.05 + 0.032 * i), 0, 2 * M_PI);
        cairo_stroke(cr);
    }
}

void pictureWinter(cairo_t* cr, double P) {
    gradient(cr, 0, 0, 0, P * 0.7, 0x0b1030, 0x3a4a8a);
    cairo_paint(cr);
    Random rnd(31);
    for (int i = 0; i < 120; ++i) {
        setColor(cr, 0xffffff, 0.3 + 0.7 * rnd.uniform());
        cairo_arc(cr, P * rnd.uniform(), P * 0.6 * rnd.uniform(), P * 0.003 * (1 + rnd.uniform()),
                  0, 2 * M_PI);
        cairo_fill(cr);
    }
    setColor(cr, 0xf4f1c0);
    cairo_arc(cr, P * 0.8, P * 0.18, P * 0.08, 0, 2 * M_PI);
    cairo_fill(cr);
    // Three snow drifts, each starting 0.1P lower on the left than the one before. Each later
    // drift is drawn over the earlier ones.
    for (int k = 0; k < 3; ++k) {
        setColor(cr, mix(0xe8eef8, 0x9fb3d9, k * 0.35));
        cairo_move_to(cr, 0, P);
        cairo_line_to(cr, 0, P * (0.62 + 0.1 * k));
        cairo_curve_to(cr, P * 0.3, P * (0.55 + 0.1 * k), P * 0.6, P * (0.75 + 0.08 * k), P,
                       P * (0.6 + 0.1 * k));
        cairo_line_to(cr, P, P);
        cairo_fill(cr);
    }
    for (int i = 0; i < 9; ++i) {
        const double x = P * (0.05 + 0.11 * i), base = P * (0.78 + 0.06 * std::sin(i * 1.7));
        const double hgt = P * (0.12 + 0.08 * rnd.uniform());
        setColor(cr, 0x1b4332);
        // Each tree has three stacked triangles that narrow and rise as t grows. A tree's base
        // follows a sine wave rather than the generator, and only its height is random.
        for (int t = 0; t < 3; ++t) {
            cairo_move_to(cr, x - hgt * (0.35 - 0.08 * t), base - hgt * 0.3 * t);
            cairo_line_to(cr, x, base - hgt * (0.5 + 0.25 * t));
            cairo_line_to(cr, x + hgt * (0.35 - 0.08 * t), base - hgt * 0.3 * t);
            cairo_fill(cr);
        }
    }
    // A cabin with a lit window.
    setColor(cr, 0x5d4037);
    cairo_rectangle(cr, P * 0.42, P * 0.7, P * 0.16, P * 0.1);
    cairo_fill(cr);
    setColor(cr, 0xeeeeee);
    cairo_move_to(cr, P * 0.4, P * 0.71);
    cairo_line_to(cr, P * 0.5, P * 0.63);
    cairo_line_to(cr, P * 0.6, P * 0.71);
    cairo_fill(cr);
    setColor(cr, 0xffd54f);
    cairo_rectangle(cr, P * 0.47, P * 0.73, P * 0.04, P * 0.035);
    cairo_fill(cr);
    // The snowflakes come last, so they fall over the cabin and the trees.
    for (int i = 0; i < 90; ++i) {
        setColor(cr, 0xffffff, 0.8);
        cairo_arc(cr, P * rnd.uniform(), P * rnd.uniform(), P * 0.005, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void pictureCardPlayers(cairo_t* cr, double P) {
    gradient(cr, 0, 0, 0, P, 0x4a2c1a, 0x2a170c);
    cairo_paint(cr);
    // Lamp light, two players and the table.
    cairo_pattern_t* glow = cairo_pattern_create_radial(P * 0.5, P * 0.1, 0, P * 0.5, P * 0.1, P * 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.9, 0.6, 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.6, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    for (int side = 0; side < 2; ++side) {
        // side 0 places the red-robed player at 0.2P and side 1 the blue one at 0.8P. The two
        // rectangles form a hat above each head and are filled together.
        const double x = side ? P * 0.8 : P * 0.2;
        setColor(cr, side ? 0x283593 : 0x6a1b1b);
        cairo_move_to(cr, x - P * 0.17, P * 0.6);
        cairo_curve_to(cr, x - P * 0.15, P * 0.3, x + P * 0.15, P * 0.3, x + P * 0.17, P * 0.6);
        cairo_fill(cr);
        setColor(cr, 0xe0b48a);
        cairo_arc(cr, x, P * 0.25, P * 0.08, 0, 2 * M_PI);
        cairo_fill(cr);
        setColor(cr, 0x212121);
        cairo_rectangle(cr, x - P * 0.11, P * 0.17, P * 0.22, P * 0.025);
        cairo_rectangle(cr, x - P * 0.07, P * 0.09, P * 0.14, P * 0.08);
        cairo_fill(cr);
    }
    setColor(cr, 0x1e6b3a);
    cairo_save(cr);
    // The same scale trick as the tarts: the circle's y is divided by 0.55 so the ellipse is
    // centred at 0.8P.
    cairo_scale(cr, 1, 0.55);
    cairo_arc(cr, P * 0.5, P * 0.8 / 0.55, P * 0.48, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        cairo_save(cr);
        cairo_translate(cr, P * (0.2 + 0.1 * i), P * (0.78 + 0.04 * std::sin(i)));
        // Seven cards fanned from −0.5 radians, turning 0.16 radians each. fillSuit receives i % 4
        // as a suit index, and isRed picks the ink.
        cairo_rotate(cr, -0.5 + 0.16 * i);
        roundedRect(cr, -P * 0.04, -P * 0.06, P * 0.08, P * 0.12, P * 0.008);
        setColor(cr, 0xfffdf6);
        cairo_fill_preserve(cr);
        setColor(cr, 0x333333);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        fillSuit(cr, i % 4, 0, 0, P * 0.045, isRed(i % 4) ? 0xc8102e : 0x161616);
        cairo_restore(cr);
    }
}

void pictureTrumps(cairo_t* cr, double P) {
    gradient(cr, 0, 0, P, P, 0x2b1b5a, 0x7b3fa0);
    cairo_paint(cr);
    setColor(cr, 0xffffff, 0.08);
    // Only squares where (i + j) is even join the path, so one fill paints a 20 × 20 checkerboard
    // at 8% white.
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j)
            if ((i + j) % 2 == 0) {
                cairo_rectangle(cr, P * i / 20, P * j / 20, P / 20, P / 20);
            }
    cairo_fill(cr);
    Random rnd(47);
    for (int i = 0; i < 70; ++i) {
        setColor(cr, 0xfff3c4, 0.3 + 0.6 * rnd.uniform());
        starPath(cr, P * rnd.uniform(), P * rnd.uniform(), P * 0.012, P * 0.005, 4);
        cairo_fill(cr);
    }
    setColor(cr, 0xf9a825);
    starPath(cr, P * 0.5, P * 0.5, P * 0.24, P * 0.17, 16);
    cairo_fill(cr);
    // The twenty-one trumps in a ring around the Fool.
    for (int t = 1; t <= 21; ++t) {
        // The first card starts straight up, and each of the 21 cards steps 2π/21 around a ring of
        // radius 0.38P.
        const double a = -M_PI / 2 + (t - 1) * (2 * M_PI / 21);
        cairo_save(cr);
        cairo_translate(cr, P * 0.5 + P * 0.38 * std::cos(a), P * 0.5 + P * 0.38 * std::sin(a));
        // The rotation by a + π/2 turns each card's bottom edge toward the centre.
        cairo_rotate(cr, a + M_PI / 2);
        roundedRect(cr, -P * 0.04, -P * 0.065, P * 0.08, P * 0.13, P * 0.01);
        // The card colour blends further toward lavender as t grows, with a weight of t/21 up to 1
        // for card 21.
        setColor(cr, mix(0xfff3c4, 0xb39ddb, t / 21.0));
        cairo_fill_preserve(cr);
        setColor(cr, 0x311b92);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        centredText(cr, std::to_string(t), Font::SerifBold, 0, 0, P * 0.06, P * 0.05, 0x311b92);
        cairo_restore(cr);
    }
    drawJester(cr, P * 0.36, P * 0.33, P * 0.28, P * 0.34,
               JesterColors{0xc62828, 0x1565c0, 0xffc107, 0x1a1a1a});
}

// Describes one puzzle set: n is the grid size per side, draw paints the picture at a given size,
// and folder and name go into the spec.
struct PuzzlePlan {
    int n;
    const char* folder;
    const char* name;
    void (*draw)(cairo_t*, double);
};

// The n in each entry gives the grid size that puzzleSet uses. The size written in the name is
// text only.
const PuzzlePlan kPuzzles[] = {
    {3, "cardset-puzzle-dojouji", "Dojouji Ukiyo E (3x3)", pictureDojouji},
    {4, "cardset-puzzle-knave", "Knave of Hearts (4x4)", pictureKnave},
    {5, "cardset-puzzle-falls", "Victoria Falls (5x5)", pictureFalls},
    {6, "cardset-puzzle-tamaroku", "Tamaroku Ukiyo E (6x6)", pictureTamaroku},
    {7, "cardset-puzzle-meltra", "Meltra (7x7)", pictureMeltra},
    {8, "cardset-puzzle-winter", "Mid Winter's Eve (8x8)", pictureWinter},
    {9, "cardset-puzzle-card-players", "The Card Players (9x9)", pictureCardPlayers},
    {10, "cardset-puzzle-trumps", "Players Trumps (10x10)", pictureTrumps},
};

// Builds one puzzle set from a plan: n × n square pieces cut from one picture, with the whole
// picture reduced on the back.
SetSpec puzzleSet(const PuzzlePlan& plan) {
    SetSpec s;
    s.folder = plan.folder;
    // Skips the first eight characters of the folder, "cardset-", so "cardset-puzzle-dojouji"
    // gives "tavro-puzzle-dojouji".
    s.ident = std::string("tavro-") + (plan.folder + 8);
    s.name = plan.name;
    s.type = kPuzzle;
    s.subtype = plan.n;
    // Rounds 540 / n upward so the pieces together cover at least 540 pixels. For n = 3 this gives
    // 180 (540 in all), and for n = 7 it gives 78 (546 in all).
    const int piece = (540 + plan.n - 1) / plan.n;
    s.width = s.height = piece;
    s.shape = Shape::Square;
    s.styles = {kStylePuzzle};
    // The pieces are numbered 0 to n² − 1, one trump each.
    s.ntrumps = plan.n * plan.n;
    s.nbottoms = 1;
    // The picture is drawn once, on first use, and shared by all pieces.
    auto picture = std::make_shared<Surface>();
    // Renders the picture on its first call and stores the surface in the shared holder. The face
    // and back lambdas, and their copies, hold the same pointer, so the picture is drawn only
    // once.
    auto whole = [picture, plan, piece]() -> cairo_surface_t* {
        if (!*picture) {
            Canvas c(piece * plan.n, piece * plan.n);
            plan.draw(*c, piece * plan.n);
            *picture = std::move(c.surface);
        }
        return picture->get();
    };
    s.face = [whole, plan, piece](cairo_t* cr, int face) {
        // Pieces are numbered row by row. For example, on the 3 × 3 grid face 7 is row 2, column
        // 1, so the picture is offset by (−180, −360) and that piece lands at the origin.
        const int row = face / plan.n, col = face % plan.n;
        cairo_set_source_surface(cr, whole(), -col * piece, -row * piece);
        cairo_paint(cr);
        // A faint edge keeps neighbouring pieces apart on the table.
        setColor(cr, 0x000000, 0.25);
        cairo_set_line_width(cr, 1.0);
        cairo_rectangle(cr, 0.5, 0.5, piece - 1, piece - 1);
        cairo_stroke(cr);
    };
    s.backs = {[whole, plan, piece](cairo_t* cr) {
        // The whole picture, small, on a dark mount.
        setColor(cr, 0x263238);
        cairo_paint(cr);
        // The margin is 10% of a piece on each side, and the whole picture is scaled to fit the
        // rest. For n = 3: m = 18 and scale = 144 / 540 ≈ 0.267.
        const double m = piece * 0.1, scale = (piece - 2 * m) / (piece * plan.n);
        cairo_save(cr);
        cairo_translate(cr, m, m);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, whole(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }};
    return s;
}

// --- Ishido ---------------------------------------------------------------

constexpr std::uint32_t kIshidoColors[6] = {0xd32f2f, 0xf9a825, 0x388e3c,
                                            0x1976d2, 0x7b1fa2, 0x5d4037};

// Builds the path for one of six symbols centred on (cx, cy), with s as the nominal size. The
// caller fills or strokes the path. Any index above 4 draws the cross.
void ishidoSymbol(cairo_t* cr, int symbol, double cx, double cy, double s) {
    // Clears any leftover path so the caller's fill covers only this symbol.
    cairo_new_path(cr);
    switch (symbol) {
        case 0: cairo_arc(cr, cx, cy, 0.42 * s, 0, 2 * M_PI); break;
        case 1: cairo_rectangle(cr, cx - 0.37 * s, cy - 0.37 * s, 0.74 * s, 0.74 * s); break;
        case 2:
            cairo_move_to(cr, cx, cy - 0.45 * s);
            cairo_line_to(cr, cx + 0.47 * s, cy + 0.38 * s);
            cairo_line_to(cr, cx - 0.47 * s, cy + 0.38 * s);
            cairo_close_path(cr);
            break;
        case 3: starPath(cr, cx, cy, 0.5 * s, 0.21 * s, 5); break;
        case 4:  // crescent
            // The outer arc leaves a 1.2-radian gap on the right. A smaller arc, offset 0.2s to
            // the right, comes back the other way to cut the inner curve.
            cairo_arc(cr, cx, cy, 0.44 * s, 0.6, 2 * M_PI - 0.6);
            cairo_arc_negative(cr, cx + 0.2 * s, cy, 0.34 * s, 2 * M_PI - 1.0, 1.0);
            cairo_close_path(cr);
            break;
        default: {  // cross
            // The cross is twelve points, with arms 2a = 0.3s wide reaching b = 0.45s from the
            // centre.
            const double a = 0.15 * s, b = 0.45 * s;
            cairo_move_to(cr, cx - a, cy - b);
            cairo_line_to(cr, cx + a, cy - b);
            cairo_line_to(cr, cx + a, cy - a);
            cairo_line_to(cr, cx + b, cy - a);
            cairo_line_to(cr, cx + b, cy + a);
            cairo_line_to(cr, cx + a, cy + a);
            cairo_line_to(cr, cx + a, cy + b);
            cairo_line_to(cr, cx - a, cy + b);
            cairo_line_to(cr, cx - a, cy + a);
            cairo_line_to(cr, cx - b, cy + a);
            cairo_line_to(cr, cx - b, cy - a);
            cairo_line_to(cr, cx - a, cy - a);
            cairo_close_path(cr);
            break;
        }
    }
}

// Describes the Ishido set: six suits by six ranks give 36 faces, which the face drawer splits
// into a colour and a symbol.
SetSpec ishidoSet() {
    SetSpec s;
    s.folder = "cardset-simple-ishido-xl";
    s.ident = "tavro-simple-ishido-xl";
    s.name = "Simple Ishido XL";
    s.type = kIshido;
    s.width = s.height = 72;
    s.radius = 7;
    s.styles = {kStyleIshido};
    s.suits = "abcdef";
    s.nranks = 6;
    s.nbottoms = 1;
    s.face = [s](cairo_t* cr, int face) {
        // Example: face 20 gives colour 3 and symbol 2, a triangle.
        const int color = face / 6, symbol = face % 6;
        const std::uint32_t rgb = kIshidoColors[color];
        outlinePath(cr, s, 1);
        // Fills a pale tint of the colour inside a thick border of the full colour. The symbol is
        // filled in the full colour with a darker edge.
        setColor(cr, mix(rgb, 0xffffff, 0.82));
        cairo_fill_preserve(cr);
        setColor(cr, rgb);
        cairo_set_line_width(cr, 3.0);
        cairo_stroke(cr);
        // The symbol is sized at 66% of the tile width and centred on the tile.
        ishidoSymbol(cr, symbol, s.width / 2.0, s.height / 2.0, s.width * 0.66);
        setColor(cr, rgb);
        cairo_fill_preserve(cr);
        setColor(cr, mix(rgb, 0x000000, 0.5));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    };
    const SetSpec plain = s;
    // The back tiles symbol 3, the star, at 80% of the pattern's cell size.
    s.backs = {[plain](cairo_t* cr) {
        patternBack(cr, plain, 0x3b3b58, 0x55557a, [](cairo_t* c, double x, double y, double z) {
            ishidoSymbol(c, 3, x, y, z * 0.8);
            cairo_fill(c);
        });
    }};
    return s;
}

}  // namespace

// Collects every set from this file: Mahjongg, Matrix and Ishido first, then the eight puzzles in
// the order of kPuzzles, eleven in all.
std::vector<SetSpec> tileSets() {
    std::vector<SetSpec> sets = {mahjonggSet(), matrixSet(), ishidoSet()};
    for (const auto& p : kPuzzles)
        sets.push_back(puzzleSet(p));
    return sets;
}

}  // namespace tavro::cardgen
