// The picture record and the pixel work.
#include "touch/tkutil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "app/pictureimage.h"

namespace tavro::touch {

LImageInfo::LImageInfo(touchkit::TextureRef t) : texture(std::move(t)) {
    // A null texture leaves the size as it was default-constructed.
    if (texture) size = {double(texture->width()), double(texture->height())};
}

// Both filename and source record the path; the load happens here, so a file that cannot be read
// throws before any record exists.
LImageInfo::LImageInfo(const std::string& file) : filename(file), source(file) {
    texture = touchkit::Texture::load(file);
    if (!texture) throw std::runtime_error("cannot read the picture " + file);
    size = {double(texture->width()), double(texture->height())};
}

std::shared_ptr<LImageInfo> makeImage(const std::string& file, touchkit::TextureRef texture) {
    // A texture wins when both are given; only with neither is it a logic error, while an
    // unreadable file throws from the constructor.
    if (texture) return std::make_shared<LImageInfo>(std::move(texture));
    if (file.empty()) throw std::logic_error("makeImage: neither a file nor a picture");
    return std::make_shared<LImageInfo>(file);
}

std::optional<std::array<std::uint8_t, 4>> parseRgba(const std::string& color) {
    std::string c = color;
    if (!c.empty() && c[0] == '#') c.erase(0, 1);
    // Only six or eight characters after an optional leading hash pass; "#ff000080" gives (255, 0,
    // 0, 128) and "ff0000" gives (255, 0, 0, 255).
    if (c.size() != 6 && c.size() != 8) return std::nullopt;
    std::array<std::uint8_t, 4> v{0, 0, 0, 255};
    for (std::size_t i = 0; i < c.size() / 2; ++i) {
        unsigned x = 0;
        if (std::sscanf(c.substr(2 * i, 2).c_str(), "%2x", &x) != 1) return std::nullopt;
        v[i] = static_cast<std::uint8_t>(x);
    }
    return v;
}

void fillTexture(Pixels& p, const std::string& fill, const std::string& outline, double owidth) {
    if (fill.empty() && outline.empty()) return;
    const int ow = static_cast<int>(std::lround(owidth));
    std::string f = fill, o = outline;
    // With ow 1, a 2-by-2 picture has no room for two frames, so it is filled whole with one
    // colour and no frame.
    if (p.w <= 2 * ow || p.h <= 2 * ow) {
        f = !fill.empty() ? fill : outline;
        o.clear();
    }
    // A colour text that does not parse becomes transparent black.
    const auto fc = parseRgba(f).value_or(std::array<std::uint8_t, 4>{0, 0, 0, 0});
    const auto oc = parseRgba(o).value_or(std::array<std::uint8_t, 4>{0, 0, 0, 0});
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            // A pixel belongs to the frame when it lies within ow of any edge, so a 10-by-10
            // picture with ow 1 keeps an 8-by-8 fill.
            const bool edge = !o.empty() && (x < ow || y < ow || x >= p.w - ow || y >= p.h - ow);
            std::copy_n((edge ? oc : fc).data(), 4, p.at(x, y));
        }
}

Pixels createImage(int width, int height, const std::string& fill, const std::string& outline, double owidth) {
    // Negative sizes become zero, giving an empty buffer that the fill loops skip.
    Pixels p(std::max(0, width), std::max(0, height));
    fillTexture(p, fill, outline, owidth);
    return p;
}

Pixels createImageMask(const Pixels& p, const std::string& color) {
    const std::uint8_t g = color == "white" ? 255 : 0;
    Pixels out(p.w, p.h);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.at(x, y)[3] >= 128) {
                std::uint8_t* d = out.at(x, y);
                d[0] = d[1] = d[2] = g;
                d[3] = 32;
            }
    return out;
}

Pixels scaleToSize(const Pixels& p, int w, int h) {
    Pixels out(std::max(0, w), std::max(0, h));
    // A source with no pixels leaves the whole target transparent.
    if (p.w <= 0 || p.h <= 0) return out;
    // Tracing 100 by 50 into 60 by 60: scale 0.6, the picture spans 60 by 30, offy is 15, rows 15
    // to 44 take source rows, and row 45 maps to source row 50, past the last, so it stays
    // transparent.
    const double scale = std::min(double(w) / p.w, double(h) / p.h);
    const double offx = (w - p.w * scale) / 2, offy = (h - p.h * scale) / 2;
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            const int sx = static_cast<int>(std::floor((x - offx) / scale)), sy = static_cast<int>(std::floor((y - offy) / scale));
            if (x < offx || y < offy || sx < 0 || sy < 0 || sx >= p.w || sy >= p.h) continue;
            std::copy_n(p.at(sx, sy), 4, out.at(x, y));
        }
    return out;
}

Pixels pasteTo(const Pixels& p, const Pixels& onto) {
    // Sizes that differ give a default Pixels of zero by zero, not a partial paste.
    if (p.w != onto.w || p.h != onto.h) return {};
    Pixels out = onto;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.at(x, y)[3] > 128) std::copy_n(p.at(x, y), 4, out.at(x, y));
    return out;
}

Pixels createBottom(const Pixels& card, const std::string& color, const std::string& symbol_file) {
    Pixels mask = createImageMask(card, color);
    if (symbol_file.empty()) return mask;
    try {
        const Picture pic = readPicture(symbol_file);
        Pixels sym(pic.width(), pic.height());
        sym.px = pic.bytes();
        // The symbol is scaled to the card's own size, which is also the mask's, so pasteTo gets
        // matching sizes here.
        return pasteTo(scaleToSize(sym, card.w, card.h), mask);
    } catch (const std::exception&) {
        // A symbol that cannot be read leaves the plain outline.
        return mask;
    }
}

Pixels pixelsOf(const ImageRef& image) {
    const PictureImage* pi = asPictureImage(image);
    // An image that is not a PictureImage, or one without a picture, gives zero-size pixels.
    if (pi == nullptr || !pi->pictureRef()) return {};
    const Picture& pic = pi->picture();
    Pixels p(pic.width(), pic.height());
    p.px = pic.bytes();
    return p;
}

touchkit::TextureRef toTexture(const Pixels& p) {
    // Zero-size pixels give a null texture, which callers test to leave a picture out.
    if (p.w <= 0 || p.h <= 0) return nullptr;
    return std::make_shared<touchkit::Texture>(p.w, p.h, p.px);
}

touchkit::TextureRef textureOf(const ImageRef& image) { return toTexture(pixelsOf(image)); }

}  // namespace tavro::touch
