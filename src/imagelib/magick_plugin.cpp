// Decoding, encoding and resampling of pictures through GraphicsMagick: the
// one file of the program that includes its headers, built as a module the
// program loads on first use (see magick_api.h).
#include <Magick++.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/host/resampling.h"
#include "imagelib/magick_api.h"

namespace {

void setError(const std::string& text, char* err, std::size_t err_len) {
    if (err == nullptr || err_len == 0) return;
    const std::size_t n = std::min(text.size(), err_len - 1);
    std::memcpy(err, text.data(), n);
    err[n] = '\0';
}

Magick::FilterTypes filterFor(int resample) {
    switch (resample) {
    case tavro::RESAMPLE_NEAREST: return Magick::PointFilter;
    case tavro::RESAMPLE_BILINEAR: return Magick::TriangleFilter;
    case tavro::RESAMPLE_BICUBIC: return Magick::CatromFilter;  // the a = -0.5 cubic of the usual "bicubic"
    case tavro::RESAMPLE_BOX: return Magick::BoxFilter;
    case tavro::RESAMPLE_HAMMING: return Magick::HammingFilter;
    default: return Magick::LanczosFilter;
    }
}

int g_max_side = 0;

// The library's thread limit holds only for the thread that sets it: each
// call sets it for its own thread, whichever set the library up. Card
// pictures are small, and worker threads cost far more than they save (on a
// busy machine a rescale spun for a tenth of a second instead of a
// millisecond).
void oneThread() { MagickLib::SetMagickResourceLimit(MagickLib::ThreadsResource, 1); }

// The pixels of the image in a buffer of our own, or 0 for a bad size.
unsigned char* pixelsOf(Magick::Image& img, int* width, int* height) {
    const int w = static_cast<int>(img.columns()), h = static_cast<int>(img.rows());
    if (w <= 0 || h <= 0 || w > g_max_side || h > g_max_side) return nullptr;
    auto* out = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4));
    if (out == nullptr) throw std::bad_alloc();
    try {
        img.write(0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), "RGBA", Magick::CharPixel, out);
    } catch (...) {
        std::free(out);
        throw;
    }
    *width = w;
    *height = h;
    return out;
}

int decode(const char* bytes, std::size_t size, const char* format, int ping, int* width, int* height,
           unsigned char** pixels, char* err, std::size_t err_len) {
    oneThread();
    try {
        Magick::Blob blob(bytes, size);
        Magick::Image img;
        img.magick(format);
        if (ping) {
            img.ping(blob);
            if (img.columns() == 0 || img.rows() == 0) throw std::runtime_error("bad picture size");
            *width = static_cast<int>(img.columns());
            *height = static_cast<int>(img.rows());
            return 0;
        }
        try {
            img.read(blob);
        } catch (const Magick::Warning&) {
            // A picture with a minor flaw is still shown, as other viewers do.
            if (!img.isValid()) throw;
        }
        *pixels = pixelsOf(img, width, height);
        if (*pixels == nullptr) throw std::runtime_error("bad picture size");
        return 0;
    } catch (const std::exception& e) {
        setError(e.what(), err, err_len);
        return 1;
    }
}

Magick::Image fromPixels(const unsigned char* pixels, int width, int height) {
    return Magick::Image(static_cast<unsigned>(width), static_cast<unsigned>(height), "RGBA", Magick::CharPixel,
                         pixels);
}

int resize(const unsigned char* pixels, int width, int height, int new_width, int new_height, int resample,
           unsigned char** out, char* err, std::size_t err_len) {
    oneThread();
    try {
        Magick::Image img = fromPixels(pixels, width, height);
        Magick::Geometry g(static_cast<unsigned>(new_width), static_cast<unsigned>(new_height));
        g.aspect(true);
        if (resample == tavro::RESAMPLE_NEAREST) {
            img.sample(g);
        } else {
            img.filterType(filterFor(resample));
            img.resize(g);
        }
        int w = 0, h = 0;
        *out = pixelsOf(img, &w, &h);
        if (*out == nullptr) throw std::runtime_error("bad picture size");
        return 0;
    } catch (const std::exception& e) {
        setError(std::string("cannot resize picture: ") + e.what(), err, err_len);
        return 1;
    }
}

int encodePng(const unsigned char* pixels, int width, int height, unsigned char** out, std::size_t* out_size,
              char* err, std::size_t err_len) {
    oneThread();
    try {
        Magick::Image img = fromPixels(pixels, width, height);
        img.magick("PNG");
        Magick::Blob blob;
        img.write(&blob);
        *out = static_cast<unsigned char*>(std::malloc(std::max<std::size_t>(blob.length(), 1)));
        if (*out == nullptr) throw std::bad_alloc();
        std::memcpy(*out, blob.data(), blob.length());
        *out_size = blob.length();
        return 0;
    } catch (const std::exception& e) {
        setError(std::string("cannot encode picture: ") + e.what(), err, err_len);
        return 1;
    }
}

const TavroMagickApi API{TAVRO_MAGICK_API_VERSION, decode, resize, encodePng, std::free};

}  // namespace

extern "C" __attribute__((visibility("default"))) const TavroMagickApi* tavro_magick_api(int max_side,
                                                                                         long long max_pixels) {
    static const bool ready = [&] {
        g_max_side = max_side;
        // The library would install handlers of its own for SIGTERM, SIGHUP and
        // the like, which end the program at once ("quitting due to signal")
        // without saving anything: the program's own handlers stay.
        MagickLib::ExceptionInfo exception;
        MagickLib::GetExceptionInfo(&exception);
        const bool initialised =
            MagickLib::InitializeMagickEx(nullptr, MAGICK_OPT_NO_SIGNAL_HANDER, &exception) == MagickPass;
        MagickLib::DestroyExceptionInfo(&exception);
        if (!initialised) return false;
        MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, max_side);
        MagickLib::SetMagickResourceLimit(MagickLib::HeightResource, max_side);
        MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, max_pixels);
        return true;
    }();
    return ready ? &API : nullptr;
}
