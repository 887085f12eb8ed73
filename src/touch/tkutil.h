// The touch front end's picture record and the pixel work on RGBA buffers
// it needs: filled and framed pictures, card-shaped masks, pictures scaled
// into a box, pastes through transparency, and empty-stack pictures built
// from a card's outline.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/images.h"
#include "touch/touchkit/touchkit.h"

namespace tavro::touch {

// RGBA bytes, rows top first.
struct Pixels {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    Pixels() = default;
    Pixels(int width, int height) : w(width), h(height), px(std::size_t(width) * height * 4, 0) {}
    std::uint8_t* at(int x, int y) { return &px[(std::size_t(y) * w + x) * 4]; }
    const std::uint8_t* at(int x, int y) const { return &px[(std::size_t(y) * w + x) * 4]; }
};

// A picture: the file it came from (none for one made in memory), its
// texture and its size, which callers may set.
class LImageInfo {
public:
    explicit LImageInfo(touchkit::TextureRef texture);
    // Throws std::runtime_error when the file cannot be read.
    explicit LImageInfo(const std::string& file);
    std::optional<std::string> filename, source;
    touchkit::TextureRef texture;
    touchkit::Vec size;
    int width() const { return int(size.x); }
    int height() const { return int(size.y); }
    int getWidth() const { return width(); }
    int getHeight() const { return height(); }
    // No reduced copy is made.
    const LImageInfo& subsample(int) const { return *this; }
};

// With a texture, a record on it; else read from the file. Neither is a programming error.
std::shared_ptr<LImageInfo> makeImage(const std::string& file = {}, touchkit::TextureRef texture = nullptr);

// "#rrggbb" or "#rrggbbaa", the hash sign optional; alpha 255 when missing; none for no text.
std::optional<std::array<std::uint8_t, 4>> parseRgba(const std::string& color);
// Every pixel the fill, or a frame `owidth` wide in the outline colour round
// the fill; a picture too small for two frames is filled (with the fill, or
// else the outline). Neither colour: nothing is written.
void fillTexture(Pixels& p, const std::string& fill, const std::string& outline, double owidth = 1);
Pixels createImage(int width, int height, const std::string& fill, const std::string& outline, double owidth = 1);
// Opaque pixels (alpha 128 and above) become (g, g, g, 32), g 255 for "white"
// and 0 otherwise; the rest transparent.
Pixels createImageMask(const Pixels& p, const std::string& color);
// The picture scaled to fit (w, h), centred, nearest pixel; transparent around it.
Pixels scaleToSize(const Pixels& p, int w, int h);
// `onto` with every pixel of `p` whose alpha is above 128 copied over it;
// empty when the sizes differ.
Pixels pasteTo(const Pixels& p, const Pixels& onto);
// An empty-stack picture: the card's mask in the colour, with the symbol
// file scaled to the card and pasted over it when given and readable.
Pixels createBottom(const Pixels& card, const std::string& color = "white", const std::string& symbol_file = {});

// The pixels of an engine image (a PictureImage) and its texture; empty or null for any other.
Pixels pixelsOf(const ImageRef& image);
touchkit::TextureRef textureOf(const ImageRef& image);
touchkit::TextureRef toTexture(const Pixels& p);

}  // namespace tavro::touch
