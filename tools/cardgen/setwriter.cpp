// Writes one card set of any type from its SetSpec.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "cards.h"
#include "special.h"

namespace tavro::cardgen {

using namespace drawkit;
namespace fs = std::filesystem;

const char* const kSetCopyright =
    "These card pictures were drawn by Tavro's own card generator (tools/cardgen)\n"
    "and belong to the Tavro project. They are free: you may copy, change and\n"
    "share them under the GNU General Public License, version 3 or (at your\n"
    "option) any later version, like the rest of the program.\n";

namespace {

// Goes into the year field of every config.txt header.
constexpr int kDesignYear = 2026;

}  // namespace

// Sets only identity, type and size. Everything else keeps the SetSpec defaults: rounded shape,
// radius 6, no shadows, letters A to 4.
SetSpec namedSet(std::string folder, std::string ident, std::string name, int type, int width, int height) {
    SetSpec s;
    s.folder = std::move(folder);
    s.ident = std::move(ident);
    s.name = std::move(name);
    s.type = type;
    s.width = width;
    s.height = height;
    return s;
}

void withShadows(SetSpec& s, int xoffset, int yoffset, int shadow) {
    s.shadows = true;
    s.xoffset = xoffset;
    s.yoffset = yoffset;
    // One value serves both the width of the right-hand strips and the height of the lower ones.
    s.shadow_x = s.shadow_y = shadow;
}

std::string numbered(const char* prefix, int n, const char* tail) {
    char buf[64];
    // %02d pads to at least two digits: ("bottom", 3, "-n.png") gives "bottom03-n.png", while 100
    // would give three digits.
    std::snprintf(buf, sizeof buf, "%s%02d%s", prefix, n, tail);
    return buf;
}

// Back indexes start at 0 but file numbers start at 1.
std::string backName(std::size_t i) { return numbered("back", static_cast<int>(i) + 1, ".png"); }

void writeText(const fs::path& file, const std::string& text) {
    // Binary mode writes the newlines unchanged. The stream is checked after writing, so a failure
    // to open and a failure to write both throw.
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string headerText(const SetHeader& h) {
    std::ostringstream out;
    // For Neo Hex this line reads "Tavro;7;.png;5;68;29,4;2026;0;0": type 5, 4 × 16 + 4 cards, and
    // two styles.
    out << "Tavro;7;.png;" << h.type << ';' << h.ncards << ';';
    // Styles are comma-separated, with no trailing comma.
    for (std::size_t i = 0; i < h.styles.size(); ++i) out << (i ? "," : "") << h.styles[i];
    out << ';' << h.year << ';' << h.subtype << ';' << (h.mahjongg3d ? 1 : 0) << '\n';
    out << h.ident << ';' << h.name << '\n';
    // Width and height, followed by a colour depth of 24.
    out << h.width << ' ' << h.height << " 24\n";
    out << h.xoffset << ' ' << h.yoffset << ' ' << h.shadow_x << ' ' << h.shadow_y << '\n';
    // The default back is always the first. The next line lists all nbacks names joined by
    // semicolons, for example "back01.png;back02.png".
    out << backName(0) << '\n';
    for (std::size_t i = 0; i < h.nbacks; ++i) out << (i ? ";" : "") << backName(i);
    out << '\n';
    return out.str();
}

void writeShadows(const fs::path& dir, int width, int height, int xoffset, int yoffset, int shadow_x, int shadow_y) {
    auto strip = [&](const fs::path& file, int w, int h) {
        // The canvas is kept at least one pixel each way, so a zero strip size still yields a
        // surface. Each strip is black at alpha 80/255.
        Canvas c(std::max(1, w), std::max(1, h));
        cairo_rectangle(*c, 0, 0, w, h);
        setColor(*c, 0x000000, 80.0 / 255.0);
        cairo_fill(*c);
        c.save(file);
    };
    strip(dir / "shadow00.png", width, shadow_y);
    // For Neo Hex (90×125, offsets 22 and 38, shadow 7), n = 3 gives shadow03 at 7 × (2·38 + 125 −
    // 7) = 7 × 194 and xshadow03 at (3·22 + 90) × 7 = 156 × 7.
    for (int n = 1; n < 14; ++n) {
        strip(dir / numbered("shadow", n, ".png"), shadow_x, (n - 1) * yoffset + height - shadow_y);
        strip(dir / numbered("xshadow", n, ".png"), n * xoffset + width, shadow_y);
    }
}

namespace {

std::string configText(const SetSpec& s) {
    // styles, ident and name are reference members bound to s, so the header lives only within
    // this call. ncards is suits × nranks + ntrumps.
    return headerText({.type = s.type,
                       .ncards = s.ncards(),
                       .styles = s.styles,
                       .year = kDesignYear,
                       .subtype = s.subtype,
                       .mahjongg3d = s.mahjongg3d,
                       .ident = s.ident,
                       .name = s.name,
                       .width = s.width,
                       .height = s.height,
                       .xoffset = s.xoffset,
                       .yoffset = s.yoffset,
                       .shadow_x = s.shadow_x,
                       .shadow_y = s.shadow_y,
                       .nbacks = s.backs.size()});
}

// Symbols of the roles every deck shares: 1 talon, 2 foundation of any suit,
// 3 braid.
void roleSymbol(cairo_t* cr, int bottom, double cx, double cy, double size, std::uint32_t ink,
                double alpha) {
    // Role 2 gets an eight-pointed star outline. It is stroked in a group and painted once, so the
    // alpha applies to the finished line as a whole. The other roles go to bottomSymbol.
    if (bottom == 2) {
        cairo_push_group(cr);
        setColor(cr, ink);
        starPath(cr, cx, cy, size * 0.45, size * 0.2, 8);
        cairo_set_line_width(cr, size * 0.07);
        cairo_stroke(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
        return;
    }
    bottomSymbol(cr, bottom, cx, cy, size, ink, alpha);
}

void bottomPicture(const fs::path& file, const SetSpec& s, int bottom, bool negative,
                   const std::string& letter) {
    Canvas c(s.width, s.height);
    // The negative picture, saved with "-n", draws in white instead of black. The outline is
    // filled at 16% and edged at 90%.
    const std::uint32_t ink = negative ? 0xffffff : 0x000000;
    outlinePath(*c, s);
    setColor(*c, ink, 0.16);
    cairo_fill_preserve(*c);
    setColor(*c, ink, 0.9);
    cairo_set_line_width(*c, 1.0);
    cairo_stroke(*c);
    // The symbol box is half the shorter side: 45 for a 90×125 card, centred at (45, 62.5).
    const double size = 0.5 * std::min(s.width, s.height);
    const double cx = s.width / 2.0, cy = s.height / 2.0;
    // A letter wins over the bottom number; writeSet passes bottom 0 with letters. Bottoms 1 to 3,
    // or any bottom of a set without suitEmblem, get a role symbol, and bottom b ≥ 4 becomes suit
    // b − 4.
    if (!letter.empty())
        centredText(*c, letter, Font::SerifBold, cx, cy, size, size, ink, 0.5);
    else if (bottom <= 3 || !s.suitEmblem)
        roleSymbol(*c, bottom, cx, cy, size, ink, 0.5);
    else
        s.suitEmblem(*c, bottom - 4, cx, cy, size * 1.1, ink, 0.5);
    c.save(file);
}

void shadows(const fs::path& dir, const SetSpec& s) {
    writeShadows(dir, s.width, s.height, s.xoffset, s.yoffset, s.shadow_x, s.shadow_y);
}

}  // namespace

// Suit-major, ranks counted from 1, trumps marked z: suits "cs" with two ranks and one trump give
// 01c, 02c, 01s, 02s, 01z. writeSet draws face i into name i, so a set's face callback must follow
// this order.
std::vector<std::string> faceNames(const std::string& suits, int nranks, int ntrumps) {
    std::vector<std::string> names;
    for (const char suit : suits)
        for (int r = 1; r <= nranks; ++r)
            names.push_back(numbered("", r, std::string(1, suit).c_str()));
    for (int t = 1; t <= ntrumps; ++t)
        names.push_back(numbered("", t, "z"));
    return names;
}

void outlinePath(cairo_t* cr, const SetSpec& s, double inset) {
    const double w = s.width, h = s.height;
    // The default half-pixel inset puts a one-pixel stroke on pixel centres, which keeps the edge
    // sharp.
    switch (s.shape) {
        case Shape::Round:
            cairo_new_sub_path(cr);
            // Round cards use the shorter side, so a non-square card gets its inscribed circle.
            // new_sub_path stops a line from joining any current point.
            cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - inset, 0, 2 * M_PI);
            cairo_close_path(cr);
            break;
        case Shape::Square:
            cairo_rectangle(cr, inset, inset, w - 2 * inset, h - 2 * inset);
            break;
        case Shape::Rounded:
            roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, s.radius);
            break;
    }
}

void fillOutline(cairo_t* cr, const SetSpec& s, std::uint32_t rgb) {
    outlinePath(cr, s);
    setColor(cr, rgb);
    cairo_fill(cr);
}

void strokeOutline(cairo_t* cr, const SetSpec& s, std::uint32_t rgb) {
    outlinePath(cr, s);
    setColor(cr, rgb);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void patternBack(cairo_t* cr, const SetSpec& s, std::uint32_t base, std::uint32_t accent,
                 const std::function<void(cairo_t*, double, double, double)>& motif) {
    const double w = s.width, h = s.height;
    outlinePath(cr, s);
    // The clip keeps motifs that overflow the edge inside the card. The preserve variant leaves
    // the path in place for the base fill.
    cairo_clip_preserve(cr);
    setColor(cr, base);
    cairo_fill(cr);
    // A cell is a fifth of the shorter side, at least 10: 18 for a 90×125 card.
    const double cell = std::max(10.0, std::min(w, h) / 5.0);
    setColor(cr, accent);
    int row = 0;
    // Rows are 0.87 cell apart and odd rows shift by half a cell, giving a staggered lattice. Both
    // loops run a cell past the edge, so clipped partial motifs cover the border. Each motif gets
    // size 0.55 cell.
    for (double y = cell / 2; y < h + cell; y += cell * 0.87, ++row)
        for (double x = (row % 2 ? cell : cell / 2); x < w + cell; x += cell)
            motif(cr, x, y, cell * 0.55);
    // A frame of the paper colour keeps the backs of a pile apart.
    const double m = std::max(3.0, std::min(w, h) * 0.06);
    // For 90×125, m is 5.4: a 3.24-wide line whose centre sits 3.2 in from the edge. Square cards
    // get corner radius 0; rounded ones keep a radius of at least 1.
    cairo_save(cr);
    if (s.shape == Shape::Round) {
        cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - m / 2 - 0.5, 0, 2 * M_PI);
    } else {
        roundedRect(cr, m / 2 + 0.5, m / 2 + 0.5, w - m - 1, h - m - 1,
                    s.shape == Shape::Square ? 0 : std::max(1.0, s.radius - m / 2));
    }
    setColor(cr, 0xfbf6ea);
    cairo_set_line_width(cr, m * 0.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The clip was set before the save, so it is reset here. Clipped, the edge stroke would show
    // only its inner half.
    cairo_reset_clip(cr);
    strokeOutline(cr, s, 0x303030);
}

void centredText(cairo_t* cr, const std::string& text, Font font, double cx, double cy,
                 double max_w, double max_h, std::uint32_t rgb, double alpha) {
    setColor(cr, rgb, alpha);
    fitText(cr, text, font, cx, cy, max_w, max_h);
}

void writeSet(const fs::path& root, const SetSpec& s) {
    const fs::path dir = root / s.folder;
    freshDir(dir);
    const auto names = faceNames(s.suits, s.nranks, s.ntrumps);
    // Faces are drawn first and the check for backs comes after, so a set without backs leaves its
    // faces in the folder before the throw.
    for (std::size_t i = 0; i < names.size(); ++i) {
        Canvas c(s.width, s.height);
        s.face(*c, static_cast<int>(i));
        c.save(dir / (names[i] + ".png"));
    }
    if (s.backs.empty())
        throw std::runtime_error(s.name + ": a set needs a back");
    for (std::size_t i = 0; i < s.backs.size(); ++i) {
        Canvas c(s.width, s.height);
        s.backs[i](*c);
        c.save(dir / backName(i));
    }
    // Each bottom, and each letter below, is written twice: normal and negative ("-n").
    for (int b = 1; b <= s.nbottoms; ++b) {
        bottomPicture(dir / numbered("bottom", b, ".png"), s, b, false, "");
        bottomPicture(dir / numbered("bottom", b, "-n.png"), s, b, true, "");
    }
    for (int l = 1; l <= s.nletters; ++l) {
        // at() throws when nletters exceeds the size of the letter list.
        const std::string& letter = s.letters.at(static_cast<std::size_t>(l - 1));
        bottomPicture(dir / numbered("l", l, ".png"), s, 0, false, letter);
        bottomPicture(dir / numbered("l", l, "-n.png"), s, 0, true, letter);
    }
    {
        Canvas c(s.width, s.height);
        outlinePath(*c, s);
        // shade.png is the card outline filled with translucent blue at alpha 100/255.
        setColor(*c, 0x3896f8, 100.0 / 255.0);
        cairo_fill(*c);
        c.save(dir / "shade.png");
    }
    if (s.shadows)
        shadows(dir, s);
    // Written last, after every picture.
    writeText(dir / "config.txt", configText(s));
    writeText(dir / "COPYRIGHT", kSetCopyright);
}

}  // namespace tavro::cardgen
