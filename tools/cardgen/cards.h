// French card pictures: faces, backs, empty-pile pictures, shade and shadows,
// all drawn at one card size.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "drawkit.h"

namespace tavro::cardgen {

enum class Back { BlueLattice, RedLattice, GreenRings, IndigoSuits, Jester };

// One card set as the generator draws it.
struct CardsetPlan {
    std::string folder;  // "cardset-neo"
    std::string ident;   // first part of the identification line
    std::string name;    // the name the options refer to
    int width;
    int height;
    bool jokers;
    drawkit::Font index_font;
    std::vector<int> styles;  // style codes of the description
    std::vector<Back> backs;
};

// Positions and sizes derived from the card size; everything scales with the
// width so that the small sets keep the proportions of the large ones.
struct Geometry {
    double w, h;
    double radius;
    double margin_x, margin_y;
    double index_w, cap, gap, index_pip;
    double pip;
    double col_left, col_right, row_top, row_bottom;
    int xoffset, yoffset, shadow_x, shadow_y;
    explicit Geometry(int width, int height);
    double indexCenter() const { return margin_x + index_w / 2; }
    double frameLeft() const { return margin_x + index_w + 0.018 * w; }
};

inline constexpr std::uint32_t kRed = 0xc8102e;
inline constexpr std::uint32_t kBlack = 0x161616;
inline std::uint32_t suitColor(int suit) {
    return drawkit::isRed(suit) ? kRed : kBlack;
}

// Clips to the card's rounded outline and fills the face paper.
void cardBlank(cairo_t* cr, const Geometry& g, std::uint32_t paper);
void cardBorder(cairo_t* cr, const Geometry& g);

void drawFace(cairo_t* cr, const Geometry& g, drawkit::Font font, int suit, int rank);
void drawJoker(cairo_t* cr, const Geometry& g, int which);
void drawBack(cairo_t* cr, const Geometry& g, Back kind);

// The symbol of an empty-pile picture: 1 talon, 2 any-suit foundation,
// 3 braid, 4..7 the suits, 8 the jokers' foundation.
void bottomSymbol(cairo_t* cr, int bottom, double cx, double cy, double size, std::uint32_t rgb,
                  double alpha);

}  // namespace tavro::cardgen
