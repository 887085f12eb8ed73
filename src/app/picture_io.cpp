// Reading and writing picture files. PNG, the format of every card set and
// picture the program ships, is decoded here with libpng; the other formats,
// resampling and encoding go to GraphicsMagick in a module loaded on first
// use, which keeps it and its codec libraries out of the start of the program.
#include <dlfcn.h>
#include <png.h>

#include <atomic>
#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/picture.h"
#include "engine/host/resampling.h"
#include "engine/io/objfile.h"
#include "imagelib/magick_api.h"

namespace tavro {

namespace {

namespace fs = std::filesystem;

// The signature every PNG file opens with; isPng compares the first bytes of the input against it.
constexpr std::string_view PNG_SIGNATURE("\x89PNG\r\n\x1a\n", 8);

// substr stops at the input's end, so input shorter than the signature never matches.
bool isPng(std::string_view b) { return b.substr(0, PNG_SIGNATURE.size()) == PNG_SIGNATURE; }

// Only these formats are handed to the library, recognised by their first
// bytes, so a file can never select one of its script-like coders.
const char* formatOf(std::string_view b) {
    // Each check compares a prefix; substr stops at the input's end, so a file shorter than a
    // signature fails that check and nothing is read past it.
    const auto starts = [&](std::string_view p) { return b.substr(0, p.size()) == p; };
    if (isPng(b)) return "PNG";
    if (starts("GIF87a") || starts("GIF89a")) return "GIF";
    if (starts("\xff\xd8\xff")) return "JPEG";
    if (starts("BM")) return "BMP";
    // Both byte orders are accepted; the explicit length keeps the embedded zero byte, which a
    // plain literal would end at.
    if (starts(std::string_view("II*\0", 4)) || starts(std::string_view("MM\0*", 4))) return "TIFF";
    if (b.size() >= 2 && b[0] == 'P' && b[1] >= '1' && b[1] <= '6') return "PNM";
    return nullptr;
}

// ---- libpng

struct PngReader {
    // The whole file in memory; libpng pulls from it through pngRead, which advances `at`.
    std::string_view bytes;
    std::size_t at = 0;
    // Set by pngError before it jumps back, so the message survives the destruction of libpng's
    // state.
    std::string error;
};

void pngRead(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
    // `at` never passes the end, so the subtraction cannot wrap; a request past the end raises a
    // libpng error, which reaches pngError, instead of reading beyond the buffer.
    if (n > r->bytes.size() - r->at) png_error(png, "file truncated");
    std::memcpy(out, r->bytes.data() + r->at, n);
    r->at += n;
}

void pngError(png_structp png, png_const_charp message) {
    auto* r = static_cast<PngReader*>(png_get_error_ptr(png));
    r->error = message != nullptr ? message : "bad PNG file";
    // Control returns to the setjmp in decodePng, which frees the structures and reports the saved
    // message.
    png_longjmp(png, 1);
}

// Warnings are dropped, so files accepted through benign errors print nothing.
void pngWarning(png_structp, png_const_charp) {}

// Decodes to 8-bit RGBA exactly as the image library does: no gamma
// correction, 16-bit samples rounded to 8, palettes and grey expanded,
// transparency keys turned into alpha. Returns false with `r.error` set.
bool decodePng(PngReader& r, bool size_only, Picture& out, int& width, int& height) {
    // The reader serves as both error pointer and IO pointer; every error goes through pngError,
    // which jumps rather than returning.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, pngError, pngWarning);
    if (png == nullptr) {
        r.error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // Declared before setjmp, so a jump from png_read_image lands after its construction and it is
    // destroyed normally when the function returns.
    std::vector<png_bytep> rows;
    // Every libpng failure after this point comes back here with setjmp returning nonzero; a
    // failure with no message, such as the info allocation failing, reads as out of memory.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        if (r.error.empty()) r.error = "out of memory";
        return false;
    }
    png_set_read_fn(png, &r, pngRead);
    // libpng refuses sides above the limit while reading the header; the total is checked
    // separately below.
    png_set_user_limits(png, MAX_PICTURE_SIDE, MAX_PICTURE_SIDE);
    // A picture with a minor flaw is still shown, as other viewers do.
    png_set_benign_errors(png, 1);
    png_read_info(png, info);
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    // Each side may be within the limit while the product is not: 16384 × 16384 is 268,435,456
    // pixels, over the 67,108,864 allowed, so it is refused before any pixel memory is taken.
    if (static_cast<long long>(width) * height > MAX_PICTURE_PIXELS) png_error(png, "picture too large");
    // Only the header has been read; `out` is left as it was.
    if (size_only) {
        png_destroy_read_struct(&png, &info, nullptr);
        return true;
    }
    const int type = png_get_color_type(png, info);
    // Palettes become RGB, grey below 8 bits becomes 8-bit, and a transparency chunk becomes an
    // alpha channel; scale_16 then rounds 16-bit samples to 8.
    png_set_expand(png);
    png_set_scale_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // A filler alpha of 255 is added only when neither an alpha channel nor a transparency chunk
    // supplies one, so every layout ends with four channels.
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // Lets png_read_image run every interlace pass, so interlaced files fill the same rows as
    // plain ones.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // After the transforms each row must be exactly four bytes per pixel, e.g. 400 bytes for a
    // width of 100; any other layout would not fit the rows set up below.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) png_error(png, "unexpected pixel layout");
    out = Picture(width, height);
    rows.resize(static_cast<std::size_t>(height));
    // The row pointers point straight into the picture's buffer, so libpng decodes in place with
    // no extra copy.
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] = out.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// ---- The image-library module

struct Library {
    // The handle of the last module opened; api is set only once a module passes the version
    // check, and error holds why the last candidate failed.
    void* handle = nullptr;
    const TavroMagickApi* api = nullptr;
    std::string error;
};

// Candidate paths in the order they are tried: beside the executable, in lib/tavro under its
// parent directory, then the configured install and build directories; the first two are left out
// when /proc/self/exe cannot be read.
std::vector<fs::path> moduleCandidates() {
    std::vector<fs::path> out;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) {
        out.push_back(self.parent_path() / TAVRO_MAGICK_FILE);
        out.push_back(self.parent_path().parent_path() / "lib" / "tavro" / TAVRO_MAGICK_FILE);
    }
    out.push_back(fs::path(TAVRO_MAGICK_INSTALL_DIR) / TAVRO_MAGICK_FILE);
    out.push_back(fs::path(TAVRO_BUILD_DIR) / TAVRO_MAGICK_FILE);
    return out;
}

Library loadLibrary() {
    Library lib;
    for (const fs::path& p : moduleCandidates()) {
        std::error_code ec;
        if (!fs::is_regular_file(p, ec)) continue;
        // RTLD_NOW resolves every symbol at open, so a module whose own dependencies are missing
        // fails here rather than in mid-call; RTLD_LOCAL keeps its symbols from other modules.
        lib.handle = ::dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (lib.handle == nullptr) {
            const char* e = ::dlerror();
            lib.error = e != nullptr ? e : p.string();
            continue;
        }
        using Entry = const TavroMagickApi* (*)(int, long long);
        const auto entry = reinterpret_cast<Entry>(::dlsym(lib.handle, TAVRO_MAGICK_ENTRY));
        // The entry receives the program's size limits; a missing entry or a null result counts
        // like a wrong version.
        const TavroMagickApi* api = entry != nullptr ? entry(MAX_PICTURE_SIDE, MAX_PICTURE_PIXELS) : nullptr;
        if (api != nullptr && api->version == TAVRO_MAGICK_API_VERSION) {
            lib.api = api;
            lib.error.clear();
            return lib;
        }
        lib.error = p.string() + ": not the image library of this program";
        // Left loaded: a library's own set-up may not expect to be unloaded.
    }
    // An empty error means no candidate file existed at all; otherwise it holds the last
    // candidate's failure.
    if (lib.error.empty()) lib.error = std::string(TAVRO_MAGICK_FILE) + " not found";
    return lib;
}

const Library& library() {
    // Initialised once, on the first call, and kept for the run; a failed load is never retried.
    static const Library lib = loadLibrary();
    return lib;
}

const TavroMagickApi& api() {
    const Library& lib = library();
    if (lib.api == nullptr) {
        // Start-up took the module's presence for its working: one that is
        // there but does not load is said once.
        static std::atomic<bool> said{false};
        // exchange lets only the first failing call print, even when several threads fail
        // together; every call still throws.
        if (!said.exchange(true)) std::cerr << "tavro: cannot load the image library: " << lib.error << std::endl;
        throw PictureError("cannot load the image library: " + lib.error);
    }
    return *lib.api;
}

// Owns a pixel buffer allocated by the module and hands it back through the module's own release;
// p is only set by a module call made after api() succeeded, so the destructor's api() cannot
// throw.
struct Buffer {
    unsigned char* p = nullptr;
    ~Buffer() {
        if (p != nullptr) api().release(p);
    }
};

// Copies width × height × 4 bytes; `pixels` must hold at least that many.
Picture pictureFrom(const unsigned char* pixels, int width, int height) {
    Picture out(width, height);
    std::memcpy(out.data(), pixels, out.bytes().size());
    return out;
}

}  // namespace

// Forces the load attempt; library() keeps its outcome.
bool imageLibraryLoads() { return library().api != nullptr; }

// Only checks that a file exists at some candidate path; a module that is present can still fail
// to load.
bool imageLibraryPresent() {
    for (const fs::path& p : moduleCandidates()) {
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return true;
    }
    return false;
}

Picture resizePicture(const Picture& pic, int width, int height, int resample) {
    // Sizes below one become one, e.g. a request of 0 × 40 gives 1 × 40; the limits are checked on
    // those sizes before the module is needed.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE ||
        static_cast<long long>(width) * height > MAX_PICTURE_PIXELS)
        throw PictureError("picture too large");
    // An empty source gives a transparent picture of the requested size, and an unchanged size
    // gives a copy; neither loads the module.
    if (pic.empty()) return Picture(width, height);
    if (width == pic.width() && height == pic.height()) return pic;
    const TavroMagickApi& a = api();
    Buffer out;
    char err[512] = "";
    if (a.resize(pic.data(), pic.width(), pic.height(), width, height, resample, &out.p, err, sizeof err) != 0)
        throw PictureError(err);
    return pictureFrom(out.p, width, height);
}

Picture decodePicture(std::string_view bytes) {
    // PNG goes to libpng and never needs the module; other recognised formats need it, and an
    // unknown one is refused without loading it.
    if (isPng(bytes)) {
        PngReader r{bytes};
        Picture out;
        int w = 0, h = 0;
        if (!decodePng(r, false, out, w, h)) throw PictureError(r.error);
        return out;
    }
    const char* format = formatOf(bytes);
    if (!format) throw PictureError("unknown picture format");
    const TavroMagickApi& a = api();
    Buffer px;
    int w = 0, h = 0;
    char err[512] = "";
    // The 0 asks for pixels; pictureFileSize passes 1 with no pixel buffer to get only the size.
    if (a.decode(bytes.data(), bytes.size(), format, 0, &w, &h, &px.p, err, sizeof err) != 0) throw PictureError(err);
    return pictureFrom(px.p, w, h);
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
        int w = 0, h = 0;
        if (isPng(bytes)) {
            PngReader r{bytes};
            Picture unused;
            // Header only; a zero width or height gives none.
            if (!decodePng(r, true, unused, w, h) || w <= 0 || h <= 0) return std::nullopt;
            return std::make_pair(w, h);
        }
        const char* format = formatOf(bytes);
        if (!format) return std::nullopt;
        char err[512] = "";
        if (api().decode(bytes.data(), bytes.size(), format, 1, &w, &h, nullptr, err, sizeof err) != 0)
            return std::nullopt;
        return std::make_pair(w, h);
    } catch (...) {
        return std::nullopt;
    }
}

std::string encodePNG(const Picture& pic) {
    // Refused before the module is loaded.
    if (pic.empty()) throw PictureError("cannot encode an empty picture");
    const TavroMagickApi& a = api();
    Buffer out;
    std::size_t size = 0;
    char err[512] = "";
    if (a.encode_png(pic.data(), pic.width(), pic.height(), &out.p, &size, err, sizeof err) != 0)
        throw PictureError(err);
    // The bytes are copied out; Buffer then hands the module's buffer back.
    return std::string(reinterpret_cast<const char*>(out.p), size);
}

// Encoding finishes before writeFileAtomically is called, so an encoding error throws before the
// file is touched.
void writePNG(const Picture& pic, const std::string& path) { writeFileAtomically(path, encodePNG(pic)); }

}  // namespace tavro
