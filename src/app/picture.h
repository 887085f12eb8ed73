// Our own RGBA picture and the per-pixel formulas the card images are built
// with; PNG files are decoded with libpng, everything else is done by the
// image library.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavro {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// "#rgb", "#rrggbb" or one of the common colour names the options and the
// card sets use ("white", "black", "red" ...); none for anything else.
std::optional<Rgba> parseColor(std::string_view text);

// A picture of width x height pixels, four bytes per pixel (R, G, B, A), rows
// top to bottom. A picture of no pixels is empty.
class Picture {
public:
    Picture() = default;
    // Sizes below 0 count as 0.
    Picture(int width, int height, Rgba fill = {});

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }

    const std::vector<std::uint8_t>& bytes() const { return px_; }
    std::uint8_t* data() { return px_.data(); }
    const std::uint8_t* data() const { return px_.data(); }

    // Pixels outside the picture read as transparent black and are not written.
    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba c);

    friend bool operator==(const Picture&, const Picture&) = default;

private:
    int w_ = 0;
    int h_ = 0;
    std::vector<std::uint8_t> px_;
};

class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Largest picture decoded or made by resampling, so that a hostile file
// cannot exhaust memory.
inline constexpr int MAX_PICTURE_SIDE = 16384;
inline constexpr long long MAX_PICTURE_PIXELS = 64LL << 20;

// ---- Formulas (alpha values out of 255, results rounded to the nearest whole number)

// Every pixel of `over` pasted at (x, y) through `mask`'s alpha at the same
// place (`over`'s own alpha when `mask` is null): each channel, alpha
// included, becomes over·m + under·(255 − m), divided by 255.
void paste(Picture& under, const Picture& over, int x, int y, const Picture* mask = nullptr);
inline void pasteThroughAlpha(Picture& under, const Picture& over, int x, int y) { paste(under, over, x, y, &over); }

// a·m + b·(255 − m) per channel with m the alpha of `mask`; all three of one size.
Picture composite(const Picture& a, const Picture& b, const Picture& mask);

// a·(1 − f) + b·f per channel, alpha included; both of one size.
Picture blend(const Picture& a, const Picture& b, double factor);

// Every pixel's alpha set to the value.
void putAlpha(Picture& pic, std::uint8_t alpha);

// The rectangle from (x, y) of the size; parts outside the picture are transparent.
Picture crop(const Picture& pic, int x, int y, int width, int height);

// A rectangle outline one pixel wide around the whole picture.
void drawOutline(Picture& pic, Rgba color);

// Pasted over a copy of itself with alpha 1 through its own alpha: colours stay,
// alpha a becomes (a·a + 255 − a) / 255, so no pixel is fully transparent.
void maskPicture(Picture& pic);

// The silhouette of `pic` in the colour at alpha 100 (the highlight shade).
Picture shadePicture(const Picture& pic, Rgba color);

// `pic` tinted with the marking green at factor 0.3 inside its own shape.
Picture markPicture(const Picture& pic);

// Filling of a plain toolkit picture: one-pixel outline, fill inside; a picture
// at most 2 pixels wide or high takes the fill (or else the outline) everywhere.
Picture filledPicture(int width, int height, std::optional<Rgba> fill, std::optional<Rgba> outline);

// An empty-stack picture in the shape of `mask`: rim in the colour, inside at
// alpha 60, with the symbol (when not empty) scaled to 0.9 of the card and centred.
Picture bottomPicture(const Picture& mask, Rgba color, const Picture& symbol, int resample);
// Its two steps: every bottom of one colour shares the first.
Picture bottomShape(const Picture& mask, Rgba color, int resample);
void addBottomSymbol(Picture& shape, const Picture& symbol, int resample);

// ---- Picture files and the image library (GraphicsMagick, loaded on first use)

// Resampling filters take the codes of the option `resampling` (engine/images.h);
// an unknown code means Lanczos.
Picture resizePicture(const Picture& pic, int width, int height, int resample);
// Decodes a PNG, GIF, JPEG, BMP, PNM or TIFF file; throws PictureError.
Picture readPicture(const std::string& path);
Picture decodePicture(std::string_view bytes);
// The size of a picture file without decoding its pixels; none when it cannot be read.
std::optional<std::pair<int, int>> pictureFileSize(const std::string& path);
// Loads the image-library module now (it is kept for the run); false when it
// cannot be loaded, and every call that needs it then throws PictureError.
bool imageLibraryLoads();
// True when the image-library module is where it is looked for, without
// loading it: start-up leaves the loading to the first picture that needs it.
bool imageLibraryPresent();
// Encodes as PNG; throws PictureError.
std::string encodePNG(const Picture& pic);
void writePNG(const Picture& pic, const std::string& path);

}  // namespace tavro
