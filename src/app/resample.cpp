// Resampling of pictures, done here rather than by the image library: every
// Tk table scales its stacks' bottoms and flips cards through a scaled face,
// and loading the library with its forty-odd codec libraries for that cost
// each start tens of milliseconds and some seven megabytes.
//
// Separable convolution, one pass per axis, with the filter stretched over
// the source pixels that one target pixel covers when reducing. Colours are
// weighted by their alpha, so that a transparent pixel's colour never
// bleeds into its neighbours.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "app/picture.h"
#include "engine/host/resampling.h"

namespace tavro {

namespace {

struct Filter {
    double support;
    double (*weight)(double);
};

double sinc(double x) {
    if (x == 0.0) return 1.0;
    x *= std::numbers::pi;
    return std::sin(x) / x;
}

double box(double x) { return x >= -0.5 && x < 0.5 ? 1.0 : 0.0; }

double triangle(double x) {
    x = std::fabs(x);
    return x < 1.0 ? 1.0 - x : 0.0;
}

// The cubic with a = -0.5 (Catmull-Rom), the usual "bicubic".
double cubic(double x) {
    constexpr double a = -0.5;
    x = std::fabs(x);
    if (x < 1.0) return ((a + 2.0) * x - (a + 3.0)) * x * x + 1.0;
    if (x < 2.0) return (((x - 5.0) * x + 8.0) * x - 4.0) * a;
    return 0.0;
}

double hamming(double x) {
    x = std::fabs(x);
    if (x >= 1.0) return 0.0;
    return sinc(x) * (0.54 + 0.46 * std::cos(std::numbers::pi * x));
}

double lanczos(double x) { return std::fabs(x) < 3.0 ? sinc(x) * sinc(x / 3.0) : 0.0; }

Filter filterFor(int resample) {
    switch (resample) {
        case RESAMPLE_BILINEAR: return {1.0, triangle};
        case RESAMPLE_BICUBIC: return {2.0, cubic};
        case RESAMPLE_BOX: return {0.5, box};
        case RESAMPLE_HAMMING: return {1.0, hamming};
        default: return {3.0, lanczos};
    }
}

// For each target pixel along one axis: the first source pixel and the
// weights of it and the following ones, summing to one.
struct Taps {
    std::vector<int> first;
    std::vector<int> count;
    int stride = 0;  // weights per target pixel
    std::vector<double> weights;
};

Taps taps(int from, int to, const Filter& f) {
    Taps t;
    const double factor = static_cast<double>(from) / to;
    const double scale = std::max(factor, 1.0);
    const double support = f.support * scale;
    t.stride = static_cast<int>(std::ceil(support)) * 2 + 1;
    t.first.resize(static_cast<std::size_t>(to));
    t.count.resize(static_cast<std::size_t>(to));
    t.weights.assign(static_cast<std::size_t>(to) * static_cast<std::size_t>(t.stride), 0.0);
    for (int x = 0; x < to; ++x) {
        const double center = (x + 0.5) * factor;
        int lo = std::max(0, static_cast<int>(center - support + 0.5));
        int hi = std::min(from, static_cast<int>(center + support + 0.5));
        if (hi - lo > t.stride) hi = lo + t.stride;
        double* w = &t.weights[static_cast<std::size_t>(x) * static_cast<std::size_t>(t.stride)];
        double total = 0;
        for (int i = lo; i < hi; ++i) total += w[i - lo] = f.weight((i - center + 0.5) / scale);
        if (total == 0.0) {
            // A filter too narrow to reach any pixel centre takes the nearest one.
            lo = std::clamp(static_cast<int>(center), 0, from - 1);
            hi = lo + 1;
            w[0] = 1.0;
            total = 1.0;
        }
        for (int i = 0; i < hi - lo; ++i) w[i] /= total;
        t.first[static_cast<std::size_t>(x)] = lo;
        t.count[static_cast<std::size_t>(x)] = hi - lo;
    }
    return t;
}

Picture nearest(const Picture& pic, int width, int height) {
    Picture out(width, height);
    std::vector<int> xs(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        xs[static_cast<std::size_t>(x)] =
            std::min(pic.width() - 1, static_cast<int>((x + 0.5) * pic.width() / width));
    const auto* src = pic.data();
    auto* dst = out.data();
    for (int y = 0; y < height; ++y) {
        const int sy = std::min(pic.height() - 1, static_cast<int>((y + 0.5) * pic.height() / height));
        const auto* row = src + static_cast<std::size_t>(sy) * pic.width() * 4;
        for (int x = 0; x < width; ++x) {
            const auto* p = row + static_cast<std::size_t>(xs[static_cast<std::size_t>(x)]) * 4;
            std::copy(p, p + 4, dst);
            dst += 4;
        }
    }
    return out;
}

}  // namespace

Picture resamplePicture(const Picture& pic, int width, int height, int resample) {
    if (resample == RESAMPLE_NEAREST) return nearest(pic, width, height);
    const Filter f = filterFor(resample);
    const int sw = pic.width();
    const int sh = pic.height();
    // Across first, into colours weighted by alpha.
    const Taps across = taps(sw, width, f);
    std::vector<float> mid(static_cast<std::size_t>(width) * static_cast<std::size_t>(sh) * 4);
    const auto* src = pic.data();
    for (int y = 0; y < sh; ++y) {
        const auto* row = src + static_cast<std::size_t>(y) * sw * 4;
        float* out = &mid[static_cast<std::size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x, out += 4) {
            const double* w = &across.weights[static_cast<std::size_t>(x) * static_cast<std::size_t>(across.stride)];
            const auto* p = row + static_cast<std::size_t>(across.first[static_cast<std::size_t>(x)]) * 4;
            double r = 0, g = 0, b = 0, a = 0;
            for (int i = 0; i < across.count[static_cast<std::size_t>(x)]; ++i, p += 4) {
                const double wa = w[i] * p[3];
                r += wa * p[0];
                g += wa * p[1];
                b += wa * p[2];
                a += wa;
            }
            out[0] = static_cast<float>(r);
            out[1] = static_cast<float>(g);
            out[2] = static_cast<float>(b);
            out[3] = static_cast<float>(a);
        }
    }
    // Then down, back to plain colours.
    const Taps down = taps(sh, height, f);
    Picture result(width, height);
    auto* dst = result.data();
    const auto clamp8 = [](double v) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    for (int y = 0; y < height; ++y) {
        const double* w = &down.weights[static_cast<std::size_t>(y) * static_cast<std::size_t>(down.stride)];
        const int first = down.first[static_cast<std::size_t>(y)];
        const int count = down.count[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x, dst += 4) {
            double r = 0, g = 0, b = 0, a = 0;
            const float* p = &mid[(static_cast<std::size_t>(first) * width + x) * 4];
            for (int i = 0; i < count; ++i, p += static_cast<std::size_t>(width) * 4) {
                r += w[i] * p[0];
                g += w[i] * p[1];
                b += w[i] * p[2];
                a += w[i] * p[3];
            }
            if (a <= 0.0) {
                dst[0] = dst[1] = dst[2] = dst[3] = 0;
                continue;
            }
            dst[0] = clamp8(r / a);
            dst[1] = clamp8(g / a);
            dst[2] = clamp8(b / a);
            dst[3] = clamp8(a);
        }
    }
    return result;
}

}  // namespace tavro
