// The round Ganjifa sets: "Mughal Ganjifa XL" (eight suits) and "Dashavatara
// Ganjifa XL" (ten suits), twelve cards each: 1 to 10, the minister (Pradhan)
// and the king (Raja). Every suit has its own ground colour and emblem; the
// number cards set their emblems in a ring, the two court cards show one large
// emblem under a crown (king) or a parasol (minister) and a letter badge.
// Every card repeats its badge small at the left edge for rows fanned
// sideways.
#include <cmath>

#include "special.h"

namespace tavro::cardgen {

using namespace drawkit;

namespace {

// Every shape drawEmblem can draw. The first eight are the Mughal suits and the other ten the
// Dashavatara suits. The court cards of both sets also use Crown for the king's crown.
enum Emblem {
    Crown, SilverCoin, Saber, Servant, Harp, GoldCoin, Document, Stores,  // Mughal
    Fish, Tortoise, Boar, Lion, Dwarf, Axe, Arrow, Plow, Lotus, Horse,    // Dashavatara
};

// One entry per suit. Its position in the table is both face / 12 in drawFace and the suit letter
// 'a' + index in roundSet, so reordering a table changes which suit each letter means. ground
// fills the whole face; ink colours the suit's emblems.
struct Suit {
    Emblem emblem;
    std::uint32_t ground;
    std::uint32_t ink;
};

// Grounds follow the colours the games name for the suits.
const std::vector<Suit> kMughal = {
    {Crown, 0x8d5a2b, 0xffd54f},    {SilverCoin, 0x242424, 0xe0e0e0}, {Saber, 0xc62828, 0xffffff},
    {Servant, 0xf2cd3c, 0x7a1010},  {Harp, 0x2e7d32, 0xffe082},       {GoldCoin, 0x8a8a8a, 0xffe14d},
    {Document, 0xef6c00, 0xffffff}, {Stores, 0xd2b48c, 0x4e2a1a},
};
// Ten entries, so this set has suit letters a to j and 120 faces.
const std::vector<Suit> kDashavatara = {
    {Fish, 0x242424, 0xffffff},  {Tortoise, 0xc62828, 0xffd54f}, {Boar, 0xf2cd3c, 0x4e2a1a},
    {Lion, 0x2e7d32, 0xffffff},  {Dwarf, 0x795548, 0xffe0b2},    {Axe, 0xef6c00, 0x2a1a10},
    {Arrow, 0x8a8a8a, 0xffffff}, {Plow, 0xf3f3f3, 0x1a237e},     {Lotus, 0x7a7a10, 0xffffe0},
    {Horse, 0x8b0a2a, 0xffd54f},
};

// Adds a closed elliptical sub-path and leaves it unfilled. The scale applies only while the arc
// is added, so the path lands in the caller's coordinates and later strokes and line widths are
// not stretched. new_sub_path keeps the ellipse from being joined to any earlier current point.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Draws one emblem, about `s` high, centred on (cx, cy), in the current source.
void drawEmblem(cairo_t* cr, Emblem e, double cx, double cy, double s) {
    // Emblem coordinates are in units of s and run roughly from -0.5 to 0.5. Line widths set
    // inside a case are in those units too, for example 0.09 × s. The closing restore undoes the
    // transform, fill rule, line width, cap and operator that each case changes.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    // Even-odd is the default so overlapping sub-paths punch holes, as in the coin, the document's
    // lines and the lion's face. Cases that need a solid union switch to winding first.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    switch (e) {
        case Crown:
            cairo_move_to(cr, -0.45, 0.3);
            cairo_line_to(cr, -0.45, -0.25);
            cairo_line_to(cr, -0.22, 0.02);
            cairo_line_to(cr, 0, -0.4);
            cairo_line_to(cr, 0.22, 0.02);
            cairo_line_to(cr, 0.45, -0.25);
            cairo_line_to(cr, 0.45, 0.3);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case SilverCoin:  // a disc with a crescent moon cut out
            // Under even-odd, points inside all three circles fill again. The hole is the part of
            // the 0.3 circle that the offset 0.24 circle leaves uncovered.
            cairo_arc(cr, 0, 0, 0.45, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, -0.04, 0, 0.3, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.08, -0.04, 0.24, 0, 2 * M_PI);
            cairo_fill(cr);
            break;
        case Saber:  // a curved blade with a hilt
            cairo_move_to(cr, -0.3, 0.32);
            cairo_curve_to(cr, 0.0, 0.1, 0.25, -0.1, 0.35, -0.48);
            cairo_curve_to(cr, 0.35, -0.1, 0.1, 0.2, -0.22, 0.4);
            cairo_close_path(cr);
            cairo_fill(cr);
            // The blade is filled first. The cross-guard and grip are then stroked as two
            // round-capped lines.
            cairo_set_line_width(cr, 0.09);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, -0.4, 0.22);
            cairo_line_to(cr, -0.14, 0.48);
            cairo_move_to(cr, -0.29, 0.38);
            cairo_line_to(cr, -0.42, 0.5);
            cairo_stroke(cr);
            break;
        case Servant:  // a standing figure
            cairo_arc(cr, 0, -0.32, 0.14, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_move_to(cr, -0.1, -0.16);
            cairo_line_to(cr, 0.1, -0.16);
            cairo_line_to(cr, 0.3, 0.48);
            cairo_line_to(cr, -0.3, 0.48);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Harp:
            // The frame is closed and stroked. Then four strings at x = -0.19, -0.08, 0.03 and
            // 0.14 start lower as i grows (y = -0.23 up to 0.13), following the slope of the
            // frame's curve.
            cairo_set_line_width(cr, 0.09);
            cairo_move_to(cr, -0.3, 0.45);
            cairo_line_to(cr, -0.3, -0.45);
            cairo_curve_to(cr, 0.1, -0.45, 0.0, 0.0, 0.35, 0.45);
            cairo_close_path(cr);
            cairo_stroke(cr);
            cairo_set_line_width(cr, 0.035);
            for (int i = 1; i <= 4; ++i) {
                const double x = -0.3 + 0.11 * i;
                cairo_move_to(cr, x, -0.35 + 0.12 * i);
                cairo_line_to(cr, x, 0.45);
            }
            cairo_stroke(cr);
            break;
        case GoldCoin:  // a sun disc
            starPath(cr, 0, 0, 0.5, 0.36, 12);
            cairo_fill(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        case Document:  // a scroll with its lines of writing
            // Under even-odd, the four strips inside the sheet become gaps that show as lines of
            // writing. The two rollers are then filled under winding, so each ellipse stays solid.
            cairo_rectangle(cr, -0.32, -0.38, 0.64, 0.76);
            for (int i = 0; i < 4; ++i)
                cairo_rectangle(cr, -0.22, -0.26 + 0.15 * i, 0.44, 0.06);
            cairo_fill(cr);
            ellipse(cr, 0, -0.4, 0.4, 0.08);
            ellipse(cr, 0, 0.4, 0.4, 0.08);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_fill(cr);
            break;
        case Stores:  // a storage jar
            // Winding lets the body, neck and rim overlap without cancelling.
            ellipse(cr, 0, 0.1, 0.36, 0.36);
            cairo_rectangle(cr, -0.14, -0.42, 0.28, 0.22);
            cairo_rectangle(cr, -0.22, -0.46, 0.44, 0.08);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_fill(cr);
            break;
        case Fish:
            // The body and the tail triangle are filled as one union.
            ellipse(cr, -0.08, 0, 0.34, 0.2);
            cairo_move_to(cr, 0.18, 0);
            cairo_line_to(cr, 0.5, -0.22);
            cairo_line_to(cr, 0.5, 0.22);
            cairo_close_path(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_fill(cr);
            // CLEAR erases the eye to transparency. This touches only the group that emblemAt or
            // suitEmblem pushed, so the card's ground shows through. The closing restore resets
            // the operator.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_arc(cr, -0.26, -0.05, 0.05, 0, 2 * M_PI);
            cairo_fill(cr);
            break;
        case Tortoise:
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_move_to(cr, -0.38, 0.12);
            // A domed shell, plus a head and two feet as small ellipses.
            cairo_curve_to(cr, -0.35, -0.35, 0.35, -0.35, 0.38, 0.12);
            cairo_close_path(cr);
            ellipse(cr, 0.46, 0.02, 0.1, 0.08);
            ellipse(cr, -0.24, 0.2, 0.08, 0.1);
            ellipse(cr, 0.24, 0.2, 0.08, 0.1);
            cairo_fill(cr);
            break;
        case Boar:
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            ellipse(cr, -0.05, 0, 0.36, 0.22);
            cairo_move_to(cr, 0.25, -0.12);
            cairo_line_to(cr, 0.5, 0.02);
            cairo_line_to(cr, 0.25, 0.14);
            cairo_close_path(cr);
            cairo_rectangle(cr, -0.3, 0.12, 0.1, 0.25);
            cairo_rectangle(cr, 0.08, 0.12, 0.1, 0.25);
            cairo_move_to(cr, -0.1, -0.22);
            cairo_line_to(cr, 0.02, -0.38);
            cairo_line_to(cr, 0.1, -0.2);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Lion:  // a maned head
            // Under even-odd, the 0.27 disc is cut out of the 14-point star, leaving a ring of
            // mane points. The second fill puts the eyes and nose inside that hollow face.
            starPath(cr, 0, 0, 0.5, 0.36, 14);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 0.27, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_arc(cr, -0.1, -0.05, 0.05, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.1, -0.05, 0.05, 0, 2 * M_PI);
            cairo_move_to(cr, -0.08, 0.08);
            cairo_line_to(cr, 0.08, 0.08);
            cairo_line_to(cr, 0, 0.18);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Dwarf:  // the parasol the dwarf carries
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            // The canopy is filled. The shaft is stroked and ends in a half-circle hook of radius
            // 0.1 to its left.
            cairo_move_to(cr, -0.48, -0.05);
            cairo_curve_to(cr, -0.45, -0.45, 0.45, -0.45, 0.48, -0.05);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_set_line_width(cr, 0.08);
            cairo_move_to(cr, 0, -0.1);
            cairo_line_to(cr, 0, 0.38);
            cairo_arc_negative(cr, -0.1, 0.38, 0.1, 0, M_PI);
            cairo_stroke(cr);
            break;
        case Axe:
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            // A handle rectangle plus a curved blade attached near its top.
            cairo_rectangle(cr, -0.05, -0.45, 0.1, 0.95);
            cairo_move_to(cr, 0.02, -0.38);
            cairo_curve_to(cr, 0.45, -0.42, 0.5, -0.05, 0.42, 0.05);
            cairo_line_to(cr, 0.02, -0.1);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Arrow:
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_set_line_width(cr, 0.07);
            // The shaft is stroked first. The head and the two fletching triangles are then filled
            // together in one path.
            cairo_move_to(cr, -0.35, 0.35);
            cairo_line_to(cr, 0.25, -0.25);
            cairo_stroke(cr);
            cairo_move_to(cr, 0.42, -0.42);
            cairo_line_to(cr, 0.12, -0.3);
            cairo_line_to(cr, 0.3, -0.12);
            cairo_close_path(cr);
            cairo_move_to(cr, -0.35, 0.35);
            cairo_line_to(cr, -0.45, 0.15);
            cairo_line_to(cr, -0.3, 0.2);
            cairo_close_path(cr);
            cairo_move_to(cr, -0.35, 0.35);
            cairo_line_to(cr, -0.15, 0.45);
            cairo_line_to(cr, -0.2, 0.3);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Plow:  // a beam and a share
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_set_line_width(cr, 0.08);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, -0.45, -0.35);
            cairo_line_to(cr, 0.15, 0.2);
            cairo_move_to(cr, 0.0, 0.06);
            cairo_line_to(cr, -0.15, 0.4);
            cairo_stroke(cr);
            cairo_move_to(cr, 0.1, 0.12);
            cairo_line_to(cr, 0.48, 0.38);
            cairo_line_to(cr, 0.05, 0.36);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Lotus:
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            // Five petals are rotated about the base point (0, 0.3) by i × 0.42 rad for i = -2 to
            // 2, a fan of ±0.84 rad. Each save/restore undoes only the transform; the petal paths
            // stay in place for the single fill.
            for (int i = -2; i <= 2; ++i) {
                cairo_save(cr);
                cairo_translate(cr, 0, 0.3);
                cairo_rotate(cr, i * 0.42);
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, -0.2, -0.25, -0.1, -0.55, 0, -0.7);
                cairo_curve_to(cr, 0.1, -0.55, 0.2, -0.25, 0, 0);
                cairo_restore(cr);
            }
            cairo_fill(cr);
            break;
        case Horse:
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            // A text glyph fitted into a box 0.9 by 1.0 emblem units, instead of a drawn path.
            fitText(cr, "\u265E", Font::Sans, 0, 0, 0.9, 1.0);
            break;
    }
    cairo_restore(cr);
}

void ring(cairo_t* cr, double cx, double cy, double r, std::uint32_t rgb, double width) {
    setColor(cr, rgb);
    cairo_set_line_width(cr, width);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_stroke(cr);
}

// The emblem is drawn into a temporary group and then painted over the face in one step. CLEAR
// operations (the fish's eye) therefore cut only the emblem, never the ground beneath it.
void emblemAt(cairo_t* cr, const Suit& suit, double cx, double cy, double size) {
    cairo_push_group(cr);
    setColor(cr, suit.ink);
    drawEmblem(cr, suit.emblem, cx, cy, size);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// A pale disc with the rank's label, edged in gold for the court cards.
void badge(cairo_t* cr, double x, double y, double r, const char* label, bool court, double edge) {
    // fill_preserve keeps the disc path so the same circle can be stroked as the edge. The label
    // is fitted into a box 1.4r wide and 1.1r high.
    setColor(cr, 0xfffdf6);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill_preserve(cr);
    setColor(cr, court ? 0xd4a017 : 0x303030);
    cairo_set_line_width(cr, edge);
    cairo_stroke(cr);
    centredText(cr, label, Font::SansBold, x, y, 1.4 * r, 1.1 * r, 0x202020);
}

// A face number encodes suit × 12 + rank. For example, face 27 is suit 2, rank 3, the "4" card.
// suits is indexed without a check, so face must be below 12 times the table's size.
void drawFace(cairo_t* cr, const SetSpec& s, const std::vector<Suit>& suits, int face) {
    const Suit& suit = suits[static_cast<std::size_t>(face / 12)];
    const int rank = face % 12;
    // Only width is read. The card is treated as a circle centred at (c, c), which holds for the
    // 100 × 100 sets roundSet builds.
    const double d = s.width, c = d / 2;
    outlinePath(cr, s);
    setColor(cr, suit.ground);
    cairo_fill(cr);
    // A gold ring 3 units inside the rim, then a thin dark line on the rim itself.
    ring(cr, c, c, c - 3, 0xd4a017, 2.5);
    ring(cr, c, c, c - 0.5, 0x202020, 1.0);
    // The badge at the top: the number, or R and P for the two court cards;
    // a smaller one at the left edge, since a row that runs sideways covers
    // all of a card but that strip.
    const bool court = rank >= 10;
    // Ranks 10 and 11 are the court cards, labelled P and R. This matches the court test above and
    // the rank == 11 crown test below.
    const char* const label[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "P", "R"};
    // Top badge: centre (c, 0.14d), radius 0.1d. Edge badge: centre (0.12d, 0.4d), radius 0.075d.
    // The court cards get the thicker edges.
    badge(cr, c, 0.14 * d, 0.1 * d, label[rank], court, court ? 2.5 : 1.0);
    badge(cr, 0.12 * d, 0.4 * d, 0.075 * d, label[rank], court, court ? 1.5 : 0.8);
    if (!court) {
        const int n = rank + 1;
        const double cy = 0.57 * d;
        // The ace shows one large emblem of 0.44d, so the ring layout is skipped.
        if (n == 1) {
            emblemAt(cr, suit, c, cy, 0.44 * d);
            return;
        }
        // Ring radius and emblem size shrink as the count grows. Counts 2–4 use r 0.2d and size
        // 0.2d; 5–7 use r 0.25d and size 0.17d; 8–10 use r 0.25d and size 0.145d. At d = 100 the
        // ten card places emblems of 14.5 on a ring of radius 25.
        const double r = n <= 4 ? 0.2 * d : 0.25 * d;
        const double size = n <= 4 ? 0.2 * d : (n <= 7 ? 0.17 * d : 0.145 * d);
        for (int i = 0; i < n; ++i) {
            // The ring starts beside the top so that no emblem touches the badge.
            const double a = -M_PI / 2 + M_PI / n + 2 * M_PI * i / n;
            emblemAt(cr, suit, c + r * std::cos(a), cy + r * std::sin(a), size);
        }
        return;
    }
    // Court cards: a pale disc holding the emblem, crowned for the king and
    // shaded by a parasol for the minister.
    const double cy = 0.62 * d;
    // A pale disc at 30% opacity, radius 0.26d, centred at 0.62d, behind the large court emblem.
    setColor(cr, 0xfffdf6, 0.3);
    cairo_arc(cr, c, cy, 0.26 * d, 0, 2 * M_PI);
    cairo_fill(cr);
    emblemAt(cr, suit, c, cy, 0.34 * d);
    // The crown and parasol are drawn straight in this solid gold, without a group. Rank 11 (R)
    // gets a crown of 0.2d at height 0.34d. Rank 10 (P) gets a dome spanning c ± 0.14d on a
    // baseline at 0.37d.
    setColor(cr, 0xffc400);
    if (rank == 11) {
        drawEmblem(cr, Crown, c, 0.34 * d, 0.2 * d);
    } else {
        cairo_move_to(cr, c - 0.14 * d, 0.37 * d);
        cairo_curve_to(cr, c - 0.13 * d, 0.26 * d, c + 0.13 * d, 0.26 * d, c + 0.14 * d, 0.37 * d);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// Builds one 100 × 100 round set from a suit table. One suit letter is added per entry: "abcdefgh"
// for eight suits, "abcdefghij" for ten. nbottoms is then 11 or 13.
SetSpec roundSet(const std::vector<Suit>& suits, int type, const char* folder, const char* ident,
                 const char* name) {
    SetSpec s = namedSet(folder, ident, name, type, 100, 100);
    s.shape = Shape::Round;
    s.styles = {kStyleGanjifa, kStyleRound};
    for (std::size_t i = 0; i < suits.size(); ++i)
        s.suits += static_cast<char>('a' + i);
    s.nranks = 12;
    s.nbottoms = 3 + static_cast<int>(suits.size());
    s.nletters = 4;
    s.letters = {"1", "2", "3", "4"};
    withShadows(s, 26, 28, 7);
    // The lambdas keep only the table's address, so the vector must outlive the set. Both callers
    // pass the namespace-scope tables.
    const std::vector<Suit>* table = &suits;
    // s is captured by value as it stands here, so the copy drawFace receives has no suitEmblem or
    // backs yet.
    s.face = [s, table](cairo_t* cr, int face) { drawFace(cr, s, *table, face); };
    s.suitEmblem = [table](cairo_t* cr, int suit, double cx, double cy, double size,
                           std::uint32_t rgb, double alpha) {
        cairo_push_group(cr);
        setColor(cr, rgb);
        // The suit index wraps by the table size. On the eight-suit table, suit 9 draws entry 1,
        // SilverCoin. The emblem is scaled to 0.8 of the requested size.
        drawEmblem(cr, (*table)[static_cast<std::size_t>(suit) % table->size()].emblem, cx, cy,
                   size * 0.8);
        cairo_pop_group_to_source(cr);
        // Painting the group with alpha fades the whole emblem evenly. Overlapping strokes and
        // fills inside it do not double up the opacity.
        cairo_paint_with_alpha(cr, alpha);
    };
    // This copy is taken after face and suitEmblem are set but before backs. Each back therefore
    // holds a spec with no backs of its own.
    const SetSpec plain = s;
    s.backs = {
        [plain](cairo_t* cr) {
            // Six-pointed stars with outer radius 0.5z and inner radius 0.25z are drawn as each
            // back motif.
            patternBack(cr, plain, 0x1a3d6b, 0x2f5d9a, [](cairo_t* c, double x, double y, double z) {
                starPath(c, x, y, z * 0.5, z * 0.25, 6);
                cairo_fill(c);
            });
        },
        [plain](cairo_t* cr) {
            patternBack(cr, plain, 0x6b1a1a, 0x9a3a2f, [](cairo_t* c, double x, double y, double z) {
                // The lotus is drawn at 0.7z and shifted down by 0.15z.
                drawEmblem(c, Lotus, x, y + z * 0.15, z * 0.7);
            });
        },
    };
    return s;
}

}  // namespace

// The Dashavatara set comes first in the returned list, then the Mughal set.
std::vector<SetSpec> ganjifaSets() {
    return {
        roundSet(kDashavatara, kDashavataraGanjifa, "cardset-dashavatara-ganjifa-xl",
                 "tavro-dashavatara-xl", "Dashavatara Ganjifa XL"),
        roundSet(kMughal, kMughalGanjifa, "cardset-mughal-ganjifa-xl", "tavro-mughal-xl",
                 "Mughal Ganjifa XL"),
    };
}

}  // namespace tavro::cardgen
