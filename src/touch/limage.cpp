// The picture widget and its fit modes.
#include "touch/limage.h"

#include <algorithm>
#include <cmath>

#include "touch/tklog.h"

namespace tavro::touch {

using touchkit::Box;

// Both spellings of the scale-down mode give one code. Any other text gives -1, so callers can
// tell an unknown mode from a real one.
int LImage::fitCode(const std::string& mode) {
    if (mode == "contain") return CONTAIN;
    if (mode == "fill") return FILL;
    if (mode == "cover") return COVER;
    if (mode == "scale-down" || mode == "scale_down") return SCALE_DOWN;
    if (mode == "tiling") return TILING;
    return -1;
}

LImage::LImage(Options o) : fit_mode(o.fit_mode), texture(o.texture), background(o.background) {
    if (!o.source.empty()) {
        source = o.source;
        // A picture read from `source` replaces any texture passed in the options. If reading
        // fails, the options' texture stays and only a warning is logged.
        if (auto t = touchkit::Texture::load(o.source)) texture.set(std::move(t));
        else warnLog("LImage: cannot read " + o.source);
    }
    // An unknown mode at construction falls back to CONTAIN, because max(0, -1) = 0.
    fit_num = std::max(0, fitCode(o.fit_mode));
    // A misspelt mode keeps the fit in effect.
    fit_mode.bind([this](const std::string& m) {
        if (const int c = fitCode(m); c >= 0) fit_num = c;
    });
}

// The argument is ignored. Only the fit mode and the texture carry over; the source, tint and
// background keep their defaults, and the size is copied.
std::unique_ptr<LImage> LImage::subsample(int) const {
    Options o;
    o.fit_mode = fit_mode.get();
    o.texture = texture.get();
    auto im = std::make_unique<LImage>(std::move(o));
    im->setSize(width(), height());
    return im;
}

LImage::Format LImage::make_format() const {
    const Box b = box();
    Format f;
    f.rect = b;
    const auto& t = texture.get();
    // With no texture, or with a zero or negative size on either side, the whole box is returned
    // with the full picture. This also keeps the aspect divisions below from dividing by zero.
    if (!t || t->width() <= 0 || t->height() <= 0 || b.w <= 0 || b.h <= 0) return f;
    const double tw = t->width(), th = t->height();
    // Both aspects are width over height. For example, a 200x100 picture in a 100x100 box gives ta
    // = 2 and wa = 1.
    const double ta = tw / th, wa = b.w / b.h;
    auto contain = [&] {
        // A box relatively narrower than the picture takes its full width and is centred
        // vertically. In the example above, h = 100 / 2 = 50, drawn 25 below the box top.
        if (wa < ta) {
            const double h = b.w / ta;
            f.rect = {b.x, b.y + (b.h - h) / 2, b.w, h};
        } else {
            const double w = b.h * ta;
            f.rect = {b.x + (b.w - w) / 2, b.y, w, b.h};
        }
    };
    switch (fit_num) {
        case CONTAIN: contain(); break;
        case FILL: break;
        case COVER:
            // Cut equally at both sides of the axis that is too long.
            f.repeat = true;
            if (wa < ta) {
                // eu is the fraction of the picture's width that shows. With ta = 2 and wa = 1, eu
                // = 0.5, so u runs from 0.25 to 0.75.
                const double eu = wa / ta;
                f.uv = {0.5 - eu / 2, 0, eu, 1};
            } else {
                const double ev = ta / wa;
                f.uv = {0, 0.5 - ev / 2, 1, ev};
            }
            break;
        case SCALE_DOWN:
            // A picture wider or taller than the box is contained. A smaller one keeps its own
            // pixel size, centred: 40x30 in a 100x100 box at (0, 0) lands at (30, 35).
            if (tw > b.w || th > b.h) contain();
            else f.rect = {b.x + (b.w - tw) / 2, b.y + (b.h - th) / 2, tw, th};
            break;
        case TILING:
            // Whole tiles from the top-left corner at the picture's own size.
            f.repeat = true;
            // The extents count tiles. A 250-wide box over a 100-wide picture gives u extent 2.5.
            f.uv = {0, 0, b.w / tw, b.h / th};
            break;
        default: break;
    }
    return f;
}

void LImage::paint(touchkit::Renderer& r) {
    // The base widget paints first, so the picture lies over it.
    Widget::paint(r);
    const auto& t = texture.get();
    const Format f = make_format();
    if (!t) {
        // With no texture the box is filled with the tint alone.
        r.fillRect(f.rect, color);
        return;
    }
    const double tw = t->width(), th = t->height();
    if (fit_num != TILING) {
        // The uv fractions turn into a source rectangle in texture pixels.
        r.drawTexturePart(*t, {f.uv.x * tw, f.uv.y * th, f.uv.w * tw, f.uv.h * th}, f.rect, color);
        return;
    }
    // Tiles cut at the right and bottom edges.
    for (double y = 0; y < f.rect.h; y += th)
        for (double x = 0; x < f.rect.w; x += tw) {
            // Each tile is clipped to what is left of the box. With a width of 250 and tiles of
            // 100, x takes 0, 100 and 200, and the last tile is 50 wide.
            const double w = std::min(tw, f.rect.w - x), h = std::min(th, f.rect.h - y);
            r.drawTexturePart(*t, {0, 0, w, h}, {f.rect.x + x, f.rect.y + y, w, h}, color);
        }
}

}  // namespace tavro::touch
