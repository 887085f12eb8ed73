// Decoding, encoding and resampling of pictures through GraphicsMagick: the
// one file of the program that includes its headers.
#include <Magick++.h>

#include <mutex>

#include "app/picture.h"
#include "engine/images.h"
#include "engine/objfile.h"

namespace tavro {

namespace {

// Initialises GraphicsMagick and its limits exactly once, even when threads call it together; each
// public function here calls it before using the library.
void ensureMagick() {
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        // The library gets the program's own limits, so an oversized file is refused by the
        // library itself while it decodes.
        MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, MAX_PICTURE_SIDE);
        MagickLib::SetMagickResourceLimit(MagickLib::HeightResource, MAX_PICTURE_SIDE);
        MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, MAX_PICTURE_PIXELS);
        // Card pictures are small: worker threads cost far more than they save.
        MagickLib::SetMagickResourceLimit(MagickLib::ThreadsResource, 1);
    });
}

// Maps the codes of the option `resampling` to library filters; any other code falls to Lanczos.
Magick::FilterTypes filterFor(int resample) {
    switch (resample) {
    case RESAMPLE_NEAREST: return Magick::PointFilter;
    case RESAMPLE_BILINEAR: return Magick::TriangleFilter;
    case RESAMPLE_BICUBIC: return Magick::CatromFilter;  // the a = -0.5 cubic of the usual "bicubic"
    case RESAMPLE_BOX: return Magick::BoxFilter;
    case RESAMPLE_HAMMING: return Magick::HammingFilter;
    default: return Magick::LanczosFilter;
    }
}

// Only these formats are handed to the library, recognised by their first
// bytes, so a file can never select one of its script-like coders.
const char* formatOf(std::string_view b) {
    // Each check compares a prefix; substr stops at the input's end, so a file shorter than a
    // signature fails that check.
    const auto starts = [&](std::string_view p) { return b.substr(0, p.size()) == p; };
    if (starts("\x89PNG\r\n\x1a\n")) return "PNG";
    if (starts("GIF87a") || starts("GIF89a")) return "GIF";
    if (starts("\xff\xd8\xff")) return "JPEG";
    if (starts("BM")) return "BMP";
    if (starts(std::string_view("II*\0", 4)) || starts(std::string_view("MM\0*", 4))) return "TIFF";
    if (b.size() >= 2 && b[0] == 'P' && b[1] >= '1' && b[1] <= '6') return "PNM";
    return nullptr;
}

// Builds a library image from the picture's RGBA bytes, one char per channel.
Magick::Image fromPicture(const Picture& pic) {
    return Magick::Image(static_cast<unsigned>(pic.width()), static_cast<unsigned>(pic.height()), "RGBA",
                         Magick::CharPixel, pic.data());
}

Picture toPicture(Magick::Image& img) {
    const int w = static_cast<int>(img.columns()), h = static_cast<int>(img.rows());
    // Checked before the picture is allocated: a zero side or one past the limit is refused.
    if (w <= 0 || h <= 0 || w > MAX_PICTURE_SIDE || h > MAX_PICTURE_SIDE) throw PictureError("bad picture size");
    Picture out(w, h);
    // Copies the pixels out as RGBA chars, the layout Picture keeps.
    img.write(0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), "RGBA", Magick::CharPixel, out.data());
    return out;
}

}  // namespace

Picture resizePicture(const Picture& pic, int width, int height, int resample) {
    // Sizes below one become one, e.g. 0 × 40 becomes 1 × 40, and the limits are checked on those
    // sizes.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE ||
        static_cast<long long>(width) * height > MAX_PICTURE_PIXELS)
        throw PictureError("picture too large");
    // An empty source gives a transparent picture and an unchanged size gives a copy, both without
    // starting the library.
    if (pic.empty()) return Picture(width, height);
    if (width == pic.width() && height == pic.height()) return pic;
    ensureMagick();
    try {
        Magick::Image img = fromPicture(pic);
        Magick::Geometry g(static_cast<unsigned>(width), static_cast<unsigned>(height));
        // Forces the exact size asked for; without it the library would keep the aspect ratio and
        // fit the picture inside the box.
        g.aspect(true);
        // Nearest uses sample, which copies pixels instead of filtering them; the other codes pick
        // a filter for resize.
        if (resample == RESAMPLE_NEAREST) {
            img.sample(g);
        } else {
            img.filterType(filterFor(resample));
            img.resize(g);
        }
        return toPicture(img);
    } catch (const Magick::Exception& e) {
        throw PictureError(std::string("cannot resize picture: ") + e.what());
    }
}

Picture decodePicture(std::string_view bytes) {
    const char* format = formatOf(bytes);
    if (!format) throw PictureError("unknown picture format");
    ensureMagick();
    try {
        Magick::Blob blob(bytes.data(), bytes.size());
        Magick::Image img;
        // The format is fixed before reading, so the library uses that coder and not one it would
        // guess from the data.
        img.magick(format);
        try {
            img.read(blob);
        } catch (const Magick::Warning&) {
            // A picture with a minor flaw is still shown, as other viewers do.
            if (!img.isValid()) throw;
        }
        return toPicture(img);
    } catch (const Magick::Exception& e) {
        throw PictureError(e.what());
    }
}

Picture readPicture(const std::string& path) {
    std::string bytes;
    try {
        bytes = readFileBytes(path);
    } catch (const std::exception& e) {
        throw PictureError(e.what());
    }
    try {
        return decodePicture(bytes);
    } catch (const PictureError& e) {
        throw PictureError(path + ": " + e.what());
    }
}

std::optional<std::pair<int, int>> pictureFileSize(const std::string& path) {
    try {
        const std::string bytes = readFileBytes(path);
        const char* format = formatOf(bytes);
        if (!format) return std::nullopt;
        ensureMagick();
        Magick::Blob blob(bytes.data(), bytes.size());
        Magick::Image img;
        img.magick(format);
        // ping reads the size without decoding the pixels.
        img.ping(blob);
        // A zero side gives none, as does any exception below.
        if (img.columns() == 0 || img.rows() == 0) return std::nullopt;
        return std::make_pair(static_cast<int>(img.columns()), static_cast<int>(img.rows()));
    } catch (...) {
        return std::nullopt;
    }
}

std::string encodePNG(const Picture& pic) {
    if (pic.empty()) throw PictureError("cannot encode an empty picture");
    ensureMagick();
    try {
        Magick::Image img = fromPicture(pic);
        img.magick("PNG");
        Magick::Blob blob;
        // Writes into memory in the format set above; the blob's bytes are then copied into the
        // string.
        img.write(&blob);
        return std::string(static_cast<const char*>(blob.data()), blob.length());
    } catch (const Magick::Exception& e) {
        throw PictureError(std::string("cannot encode picture: ") + e.what());
    }
}

// Encoding finishes before the write starts, so a failed encode leaves the file untouched.
void writePNG(const Picture& pic, const std::string& path) { writeFileAtomically(path, encodePNG(pic)); }

}  // namespace tavro
