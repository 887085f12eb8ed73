// Drawing helpers for the data generators: owned cairo objects, PNG output,
// suit pips, stars, fitted text and a seeded random source.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace tavro::drawkit {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// A transparent ARGB picture and a context drawing on it, with the font
// options fixed so that the output never depends on the desktop's settings.
struct Canvas {
    Surface surface;
    Context cr;
    int width = 0;
    int height = 0;
    Canvas(int w, int h);
    cairo_t* operator*() const { return cr.get(); }
    void save(const std::filesystem::path& file) const;
};

// Reads a PNG; throws std::runtime_error naming the file when it cannot.
Surface loadPng(const std::filesystem::path& file);

void writePng(cairo_surface_t* surface, const std::filesystem::path& file);

// Colours are 0xRRGGBB.
void setColor(cairo_t* cr, std::uint32_t rgb, double alpha = 1.0);
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

enum Suit { CLUB = 0, SPADE = 1, HEART = 2, DIAMOND = 3 };
inline bool isRed(int suit) {
    return suit == HEART || suit == DIAMOND;
}

// Appends the path of a suit pip whose height is `size`, centred on (cx, cy),
// upside down when `flipped`. All sub-paths wind the same way, so a fill with
// the default rule paints their union once (translucent pips stay even).
void suitPath(cairo_t* cr, int suit, double cx, double cy, double size, bool flipped = false);
void fillSuit(cairo_t* cr, int suit, double cx, double cy, double size, std::uint32_t rgb,
              double alpha = 1.0, bool flipped = false);

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation = 0.0);

enum class Font { Sans, SansBold, SerifBold, MonoBold };
void selectFont(cairo_t* cr, Font font);

// Ink box of `text` in the current font (x, y of its top-left corner relative
// to the origin of the text, width, height).
struct Ink {
    double x, y, w, h, advance;
};
Ink inkOf(cairo_t* cr, const std::string& text);

// Draws `text` so that capital letters are `cap` pixels high, its ink is
// centred on `cx` and the cap line lies at `top`; the text is squeezed
// sideways when its ink would be wider than `max_width`.
void capText(cairo_t* cr, const std::string& text, Font font, double cx, double top, double cap,
             double max_width);

// Draws `text` with its ink box centred on (cx, cy), as large as fits in
// max_w × max_h.
void fitText(cairo_t* cr, const std::string& text, Font font, double cx, double cy, double max_w,
             double max_h);

// Deterministic random numbers (xorshift64*): the generators never read the clock.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed ? seed : 0x9e3779b97f4a7c15ULL) {}
    std::uint64_t next();
    double uniform();  // in [0, 1)
    double symmetric() { return uniform() * 2.0 - 1.0; }

private:
    std::uint64_t state_;
};

// Removes and re-creates a folder so that files a generator stopped making do
// not linger.
void freshDir(const std::filesystem::path& dir);

// Colours of the jester that serves as joker, logo and demo mascot.
struct JesterColors {
    std::uint32_t a;  // left hat point and left half of the tunic
    std::uint32_t b;  // middle point and right half
    std::uint32_t bells;
    std::uint32_t outline;
};

// Draws a jester's bust filling the box (x, y, w, h) as far as its aspect
// (1 : 1.25) allows, centred.
void drawJester(cairo_t* cr, double x, double y, double w, double h, const JesterColors& colors);

}  // namespace tavro::drawkit
