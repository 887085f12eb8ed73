// Table backgrounds: seamless felt and wood tiles, and pictures that the
// program stretches over the whole table.
#include <algorithm>
#include <cmath>
#include <vector>

#include "imagegen.h"

namespace tavro::imagegen {

using namespace drawkit;
namespace fs = std::filesystem;

namespace {

// Value noise on a lattice of px × py cells that wraps around, so that a
// tile made from it joins its neighbours without a seam. It is sampled with
// coordinates from 0 to 1 across the tile.
class PeriodicNoise {
public:
    PeriodicNoise(int px, int py, std::uint64_t seed) : px_(px), py_(py), values_(px * py) {
        Random rng(seed);
        for (double& v : values_)
            v = rng.symmetric();
    }
    double at(double u, double v) const {
        u *= px_;
        v *= py_;
        const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
        const double fx = smooth(u - x0), fy = smooth(v - y0);
        const double a = cell(x0, y0), b = cell(x0 + 1, y0);
        const double c = cell(x0, y0 + 1), d = cell(x0 + 1, y0 + 1);
        return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
    }

private:
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    double cell(int x, int y) const {
        x = ((x % px_) + px_) % px_;
        y = ((y % py_) + py_) % py_;
        return values_[y * px_ + x];
    }
    int px_, py_;
    std::vector<double> values_;
};

struct Rgb {
    double r, g, b;
};

Rgb rgbOf(std::uint32_t c) {
    return {((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0};
}

// Fills an opaque picture pixel by pixel from `shade(x, y)`, which gives the
// colour in 0..1 per channel.
template <class Shade>
void paintPixels(Canvas& c, Shade shade) {
    cairo_surface_flush(c.surface.get());
    unsigned char* data = cairo_image_surface_get_data(c.surface.get());
    const int stride = cairo_image_surface_get_stride(c.surface.get());
    auto byte = [](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    for (int y = 0; y < c.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < c.width; ++x) {
            const Rgb p = shade(x, y);
            row[x] = 0xff000000u | (byte(p.r) << 16) | (byte(p.g) << 8) | byte(p.b);
        }
    }
    cairo_surface_mark_dirty(c.surface.get());
}

void felt(const fs::path& file, std::uint32_t base, std::uint64_t seed) {
    constexpr int size = 256;
    const PeriodicNoise coarse(8, 8, seed), mid(32, 32, seed + 1);
    Random grain(seed + 2);
    const Rgb b = rgbOf(base);
    Canvas c(size, size);
    paintPixels(c, [&](int x, int y) {
        const double u = static_cast<double>(x) / size, v = static_cast<double>(y) / size;
        const double k =
            1.0 + 0.05 * coarse.at(u, v) + 0.035 * mid.at(u, v) + 0.045 * grain.symmetric();
        return Rgb{b.r * k, b.g * k, b.b * k};
    });
    c.save(file);
}

// Horizontal planks whose grain runs along them and wraps in both directions.
void wood(const fs::path& file, std::uint64_t seed) {
    constexpr int w = 256, h = 256, planks = 4;
    const PeriodicNoise warp(3, 16, seed), fibres(16, 256, seed + 1), tone(4, 8, seed + 2);
    Random grain(seed + 3);
    const Rgb light = rgbOf(0xc08a55), dark = rgbOf(0x8a5630);
    Canvas c(w, h);
    paintPixels(c, [&](int x, int y) {
        const double u = static_cast<double>(x) / w, v = static_cast<double>(y) / h;
        const int plank = static_cast<int>(v * planks);
        const double in_plank = v * planks - plank;
        // Each plank's grain starts elsewhere, so the boards do not look cut from one log.
        const double shift = plank * 0.37;
        const double lines = in_plank * 5 + 0.9 * warp.at(u + shift, v);
        const double rings = std::pow(0.5 + 0.5 * std::sin(2 * M_PI * lines), 3);
        double t = 0.62 - 0.42 * rings + 0.12 * fibres.at(u + shift, v) +
                   0.1 * tone.at(u + shift, v) + 0.03 * grain.symmetric();
        const double seam = std::min(in_plank, 1 - in_plank) * h / planks;
        const double dim = seam < 1.0 ? 0.5 : seam < 2.0 ? 0.82 : 1.0;
        return Rgb{(dark.r + (light.r - dark.r) * t) * dim, (dark.g + (light.g - dark.g) * t) * dim,
                   (dark.b + (light.b - dark.b) * t) * dim};
    });
    c.save(file);
}

// A table-sized picture with a soft light in the middle; it is stretched, so
// it carries no fine texture that scaling would blur.
void glow(const fs::path& file, int w, int h, std::uint32_t centre, std::uint32_t edge) {
    Canvas c(w, h);
    const Rgb a = rgbOf(centre), b = rgbOf(edge);
    const double r = std::hypot(w / 2.0, h / 2.0);
    paintPixels(c, [&](int x, int y) {
        const double d = std::hypot(x - w / 2.0, (y - h / 2.0) * 1.2) / r;
        const double t = std::clamp(d * d * 1.1, 0.0, 1.0);
        return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
    });
    c.save(file);
}

}  // namespace

void writeTiles(const fs::path& tiles) {
    freshDir(tiles);
    felt(tiles / "Felt_Green.png", 0x1e6e34, 11);
    felt(tiles / "Felt_Blue.png", 0x1f4f8a, 12);
    felt(tiles / "Felt_Red.png", 0x8a2430, 13);
    felt(tiles / "Felt_Grey.png", 0x55595e, 14);
    wood(tiles / "Wood.png", 21);
    glow(tiles / "stretch" / "Green_Glow.png", 800, 600, 0x2f8a4a, 0x0e3a1c);
    glow(tiles / "save-aspect" / "Blue_Glow.png", 800, 600, 0x3a6aa8, 0x0f2242);
}

}  // namespace tavro::imagegen
