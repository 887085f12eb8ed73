// The RGBA picture and the per-pixel formulas of highlights, marks, masks and
// empty-stack pictures.
#include "app/picture.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tavro {

namespace {

// Target colour of markPicture's tint: each channel of the picture is moved 30% (MARK_FACTOR) of
// the way toward it.
constexpr Rgba MARK_COLOR{0x6a, 0xe4, 0x00, 255};
constexpr double MARK_FACTOR = 0.3;
// Alpha that shadePicture gives its colour layer, so a fully opaque pixel of the picture comes out
// as that colour with alpha 100.
constexpr std::uint8_t SHADE_ALPHA = 100;
constexpr std::uint8_t BOTTOM_INNER_ALPHA = 60;
constexpr double SYMBOL_SCALE = 0.9;

// Gives -1 for any non-hex character; parseColor checks every digit before converting any of them.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// over·m + under·(255 − m), divided by 255 and rounded.
std::uint8_t mix(int over, int under, int m) { return static_cast<std::uint8_t>((over * m + under * (255 - m) + 127) / 255); }

// Throws PictureError when the width or height differs; composite and blend need equal sizes.
void requireSameSize(const Picture& a, const Picture& b) {
    if (a.width() != b.width() || a.height() != b.height()) throw PictureError("pictures of different sizes");
}

}  // namespace

// "#rgb" widens each digit by 17, "#rrggbb" reads pairs, and anything else is matched
// case-insensitively against the name table. Alpha is always 255. An empty text, a bare "#", or a
// wrong digit count gives none.
std::optional<Rgba> parseColor(std::string_view text) {
    if (!text.empty() && text[0] == '#') {
        const std::string_view h = text.substr(1);
        if (h.size() != 3 && h.size() != 6) return std::nullopt;
        for (char c : h)
            if (hexDigit(c) < 0) return std::nullopt;
        if (h.size() == 3) {
            // Example: "#f80" gives 15·17=255, 8·17=136, 0, so (255,136,0).
            const auto d = [&](int i) { return static_cast<std::uint8_t>(hexDigit(h[i]) * 17); };
            return Rgba{d(0), d(1), d(2), 255};
        }
        const auto d = [&](int i) { return static_cast<std::uint8_t>(hexDigit(h[i]) * 16 + hexDigit(h[i + 1])); };
        return Rgba{d(0), d(2), d(4), 255};
    }
    struct Named {
        std::string_view name;
        Rgba color;
    };
    static constexpr Named NAMES[] = {
        {"black", {0, 0, 0, 255}},         {"white", {255, 255, 255, 255}}, {"red", {255, 0, 0, 255}},
        {"green", {0, 255, 0, 255}},       {"blue", {0, 0, 255, 255}},      {"yellow", {255, 255, 0, 255}},
        {"cyan", {0, 255, 255, 255}},      {"magenta", {255, 0, 255, 255}}, {"gray", {190, 190, 190, 255}},
        {"grey", {190, 190, 190, 255}},    {"orange", {255, 165, 0, 255}},
    };
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& n : NAMES)
        if (n.name == lower) return n.color;
    return std::nullopt;
}

// Negative sizes clamp to 0. The pixel limit is checked before allocating four bytes per pixel.
Picture::Picture(int width, int height, Rgba fill) : w_(std::max(width, 0)), h_(std::max(height, 0)) {
    if (static_cast<long long>(w_) * h_ > MAX_PICTURE_PIXELS) throw PictureError("picture too large");
    px_.resize(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) * 4);
    if (fill != Rgba{})
        for (std::size_t i = 0; i < px_.size(); i += 4) {
            px_[i] = fill.r;
            px_[i + 1] = fill.g;
            px_[i + 2] = fill.b;
            px_[i + 3] = fill.a;
        }
}

// Rows are stored one after another, four bytes per pixel. For width 10, (3,2) starts at byte
// (2·10+3)·4 = 92. Outside the picture it reads Rgba{}.
Rgba Picture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
    const std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Writes outside the picture are ignored, so drawOutline needs no size checks.
void Picture::setPixel(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// Only the overlap with `under` is visited. The mask's alpha (over's own when no mask is given)
// weights all four channels, including alpha. Alpha 0 leaves `under` untouched and 255 copies
// `over`.
void paste(Picture& under, const Picture& over, int x, int y, const Picture* mask) {
    const Picture& m = mask ? *mask : over;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(under.width(), x + over.width());
    const int y1 = std::min(under.height(), y + over.height());
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            const Rgba o = over.pixel(px - x, py - y);
            const int a = m.pixel(px - x, py - y).a;
            if (a == 0) continue;
            const Rgba u = under.pixel(px, py);
            under.setPixel(px, py, {mix(o.r, u.r, a), mix(o.g, u.g, a), mix(o.b, u.b, a), mix(o.a, u.a, a)});
        }
}

// Starts from b and lays a over it through the mask: mask alpha 255 gives a, alpha 0 keeps b.
Picture composite(const Picture& a, const Picture& b, const Picture& mask) {
    requireSameSize(a, b);
    requireSameSize(a, mask);
    Picture out = b;
    paste(out, a, 0, 0, &mask);
    return out;
}

Picture blend(const Picture& a, const Picture& b, double factor) {
    requireSameSize(a, b);
    Picture out(a.width(), a.height());
    const auto ch = [&](int u, int v) {
        const long r = std::lround(u + factor * (v - u));
        return static_cast<std::uint8_t>(std::clamp<long>(r, 0, 255));
    };
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Rgba p = a.pixel(x, y), q = b.pixel(x, y);
            out.setPixel(x, y, {ch(p.r, q.r), ch(p.g, q.g), ch(p.b, q.b), ch(p.a, q.a)});
        }
    return out;
}

// Only every fourth byte, starting at offset 3, is set; colours stay as they are.
void putAlpha(Picture& pic, std::uint8_t alpha) {
    std::uint8_t* p = pic.data();
    const std::size_t n = pic.bytes().size();
    for (std::size_t i = 3; i < n; i += 4) p[i] = alpha;
}

// Source pixels outside `pic` come out as Rgba{}.
Picture crop(const Picture& pic, int x, int y, int width, int height) {
    Picture out(width, height);
    for (int py = 0; py < out.height(); ++py)
        for (int px = 0; px < out.width(); ++px) out.setPixel(px, py, pic.pixel(x + px, y + py));
    return out;
}

void drawOutline(Picture& pic, Rgba color) {
    const int w = pic.width(), h = pic.height();
    for (int x = 0; x < w; ++x) {
        pic.setPixel(x, 0, color);
        pic.setPixel(x, h - 1, color);
    }
    for (int y = 0; y < h; ++y) {
        pic.setPixel(0, y, color);
        pic.setPixel(w - 1, y, color);
    }
}

// Pastes the picture through its own alpha over a copy whose alpha is 1. Alpha 0 becomes 1 and 255
// stays. A middle value drops: a=128 gives (128·128+1·127+127)/255 = 65.
void maskPicture(Picture& pic) {
    Picture base = pic;
    putAlpha(base, 1);
    paste(base, pic, 0, 0, &pic);
    pic = std::move(base);
}

Picture shadePicture(const Picture& pic, Rgba color) {
    color.a = SHADE_ALPHA;
    return composite(Picture(pic.width(), pic.height(), color), pic, pic);
}

// The tint's alpha is also raised toward 255 before it is composited back through the picture's
// own alpha.
Picture markPicture(const Picture& pic) {
    const Picture tint = blend(pic, Picture(pic.width(), pic.height(), MARK_COLOR), MARK_FACTOR);
    return composite(tint, pic, pic);
}

Picture filledPicture(int width, int height, std::optional<Rgba> fill, std::optional<Rgba> outline) {
    Picture out(width, height);
    if (!fill && !outline) return out;
    // With 2 pixels or fewer in either direction the outline would cover everything, so it becomes
    // the fill instead (the fill wins when both are given).
    if (width <= 2 || height <= 2) {
        fill = fill ? fill : outline;
        outline.reset();
    }
    if (fill) out = Picture(width, height, *fill);
    if (outline) {
        if (!fill) out = Picture(width, height);
        drawOutline(out, *outline);
    }
    return out;
}

// The colour is forced opaque and laid over the mask where the mask is opaque. For sizes above 2,
// the shape shrunk by 2 masks a colour layer of alpha 60 pasted at (1,1). This leaves a 1-pixel
// opaque rim around a translucent inside.
Picture bottomShape(const Picture& mask, Rgba color, int resample) {
    const int w = mask.width(), h = mask.height();
    color.a = 255;
    Picture shape = composite(Picture(w, h, color), mask, mask);
    if (w > 2 && h > 2) {
        Rgba inner_color = color;
        inner_color.a = BOTTOM_INNER_ALPHA;
        const Picture shrunk = resizePicture(shape, w - 2, h - 2, resample);
        paste(shape, Picture(w - 2, h - 2, inner_color), 1, 1, &shrunk);
    }
    return shape;
}

// An empty symbol is skipped, which also avoids dividing by zero. Example: an 80×100 shape and a
// 40×40 symbol give min(2, 2.5)·0.9 = 1.8, so 72×72, placed at (4,14).
void addBottomSymbol(Picture& shape, const Picture& symbol, int resample) {
    if (symbol.empty()) return;
    const int w = shape.width(), h = shape.height();
    const int w0 = symbol.width(), h0 = symbol.height();
    const double a = std::min(static_cast<double>(w) / w0, static_cast<double>(h) / h0) * SYMBOL_SCALE;
    const int sw = static_cast<int>(w0 * a), sh = static_cast<int>(h0 * a);
    if (sw > 0 && sh > 0) {
        const Picture sym = resizePicture(symbol, sw, sh, resample);
        pasteThroughAlpha(shape, sym, (w - sw) / 2, (h - sh) / 2);
    }
}

// The symbol is added last, so it lies over the rim and the translucent inside.
Picture bottomPicture(const Picture& mask, Rgba color, const Picture& symbol, int resample) {
    Picture shape = bottomShape(mask, color, resample);
    addBottomSymbol(shape, symbol, resample);
    return shape;
}

}  // namespace tavro
