// The card sets of the decks other than the French one (Hanafuda, Tarock,
// Hex A Deck, Ganjifa) and the tile sets (Mahjongg, Matrix, puzzles, Ishido).
// Each deck's file describes its sets as SetSpecs; writeSet turns one into a
// folder of pictures with its description.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "drawkit.h"

namespace tavro::cardgen {

// Card-set type codes of the description's header.
enum SetType {
    kHanafuda = 2,
    kTarock = 3,
    kMahjongg = 4,
    kHexADeck = 5,
    kMughalGanjifa = 6,
    kDashavataraGanjifa = 8,
    kTrumpsOnly = 9,
    kPuzzle = 11,
    kIshido = 12,
};

// Style codes used by these sets.
enum Style {
    kStyleHanafuda = 12,
    kStyleNature = 16,
    kStyleRound = 18,
    kStyleTarock = 27,
    kStyleMahjongg = 28,
    kStyleHexADeck = 29,
    kStyleGanjifa = 30,
    kStyleMatrix = 31,
    kStylePuzzle = 33,
    kStyleIshido = 34,
    kStyleArt = 4,
};

enum class Shape { Rounded, Round, Square };

// Draws an emblem of one suit (or one role of an empty pile) in one colour,
// centred on (cx, cy) and about `size` high: the empty-pile pictures use it.
using EmblemFn = std::function<void(cairo_t*, int suit, double cx, double cy, double size,
                                    std::uint32_t rgb, double alpha)>;

struct SetSpec {
    std::string folder;  // "cardset-neo-tarock"
    std::string ident;
    std::string name;
    int type = 0;
    int subtype = 0;
    bool mahjongg3d = false;
    int width = 0, height = 0;
    std::vector<int> styles;
    std::string suits;  // suit letters; empty for the trumps-only types
    int nranks = 0;
    int ntrumps = 0;
    int nbottoms = 0;
    int nletters = 0;
    bool shadows = false;  // the 14 + 13 drag-shadow strips of the fixed-size mode
    int xoffset = 0, yoffset = 0, shadow_x = 0, shadow_y = 0;
    Shape shape = Shape::Rounded;
    double radius = 6;
    std::vector<std::string> letters = {"A", "2", "3", "4"};
    std::function<void(cairo_t*, int face)> face;  // face in card-creation order
    std::vector<std::function<void(cairo_t*)>> backs;
    EmblemFn suitEmblem;  // for the suit bottoms; may be empty

    int ncards() const { return static_cast<int>(suits.size()) * nranks + ntrumps; }
};

// The file helpers both writers share.

// prefix + two-digit number + tail, as in "bottom03-n.png".
std::string numbered(const char* prefix, int n, const char* tail);
// "back01.png" for the first back.
std::string backName(std::size_t i);
// Writes the text to the file; throws when it cannot.
void writeText(const std::filesystem::path& file, const std::string& text);

// What a set's description names, in the version-7 form: tag;version;
// extension;type;cards;styles;year;subtype;3-D flag, then identification,
// size and depth, offsets, default back and all backs.
struct SetHeader {
    int type = 0;
    int ncards = 0;
    const std::vector<int>& styles;
    int year = 0;
    int subtype = 0;
    bool mahjongg3d = false;
    const std::string& ident;
    const std::string& name;
    int width = 0, height = 0;
    int xoffset = 0, yoffset = 0, shadow_x = 0, shadow_y = 0;
    std::size_t nbacks = 0;
};
std::string headerText(const SetHeader& h);

// Shadows for drawing without card scaling: shadow00 is the strip below one
// card, shadowNN the strip right of a column of NN cards, xshadowNN the strip
// below a row of NN + 1 cards.
void writeShadows(const std::filesystem::path& dir, int width, int height, int xoffset, int yoffset, int shadow_x,
                  int shadow_y);

// A set of one type at its size, under its folder, identification and name.
SetSpec namedSet(std::string folder, std::string ident, std::string name, int type, int width, int height);
// The drag shadows of the fixed-size mode, for cards overlapping by xoffset and yoffset.
void withShadows(SetSpec& s, int xoffset, int yoffset, int shadow);

extern const char* const kSetCopyright;

// Face file names without extension, in the order of the faces.
std::vector<std::string> faceNames(const std::string& suits, int nranks, int ntrumps);

// Writes the set into root/folder: faces, backs, bottoms, letters, shade,
// shadows, config.txt and COPYRIGHT.
void writeSet(const std::filesystem::path& root, const SetSpec& spec);

// Paths of the card outline of a spec at its size (rounded, round or square).
void outlinePath(cairo_t* cr, const SetSpec& spec, double inset = 0.5);
// The outline filled with one colour: a card's paper.
void fillOutline(cairo_t* cr, const SetSpec& spec, std::uint32_t rgb);
// The outline drawn as a one-pixel line: a card's edge.
void strokeOutline(cairo_t* cr, const SetSpec& spec, std::uint32_t rgb);

// A back: the outline filled with `base`, a frame, and a lattice of `motif`
// pictures drawn in `accent`.
void patternBack(cairo_t* cr, const SetSpec& spec, std::uint32_t base, std::uint32_t accent,
                 const std::function<void(cairo_t*, double cx, double cy, double size)>& motif);

// Text drawn with its ink centred on (cx, cy), fitted into max_w × max_h.
void centredText(cairo_t* cr, const std::string& text, drawkit::Font font, double cx, double cy,
                 double max_w, double max_h, std::uint32_t rgb, double alpha = 1.0);

std::vector<SetSpec> hanafudaSets();
std::vector<SetSpec> tarockSets();
std::vector<SetSpec> hexSets();
std::vector<SetSpec> ganjifaSets();
std::vector<SetSpec> tileSets();  // Mahjongg, Matrix, the puzzles and Ishido

}  // namespace tavro::cardgen
