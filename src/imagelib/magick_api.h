// The calls of the image-library plugin. GraphicsMagick and the forty-odd
// codec libraries it brings cost a start of the program tens of milliseconds
// even when nothing is decoded with them, so they live in a module loaded
// with dlopen on first use, behind this plain C table.
#pragma once

#include <cstddef>

extern "C" {

struct TavroMagickApi {
    int version;
    // Each call returns 0 on success; otherwise it writes a message of at
    // most `err_len` bytes, nul included, to `err`. Pixel buffers are
    // RGBA, rows top to bottom; those handed back are freed with release.
    int (*decode)(const char* bytes, std::size_t size, const char* format, int ping, int* width, int* height,
                  unsigned char** pixels, char* err, std::size_t err_len);
    int (*resize)(const unsigned char* pixels, int width, int height, int new_width, int new_height, int resample,
                  unsigned char** out, char* err, std::size_t err_len);
    int (*encode_png)(const unsigned char* pixels, int width, int height, unsigned char** out, std::size_t* out_size,
                      char* err, std::size_t err_len);
    void (*release)(void* buffer);
};

inline constexpr int TAVRO_MAGICK_API_VERSION = 1;
inline constexpr const char* TAVRO_MAGICK_ENTRY = "tavro_magick_api";
inline constexpr const char* TAVRO_MAGICK_FILE = "tavro_magick.so";

// Sets the library up (once) and returns the table.
const TavroMagickApi* tavro_magick_api(int max_side, long long max_pixels);
}
