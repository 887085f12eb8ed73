// Resampling filters for scaling card images, in the image library's numbering
// (the value of the option `resampling`), and the image-library switch that
// decides the default filter.
#pragma once

namespace tavro {

inline constexpr int RESAMPLE_NEAREST = 0;
inline constexpr int RESAMPLE_LANCZOS = 1;
inline constexpr int RESAMPLE_BILINEAR = 2;
inline constexpr int RESAMPLE_BICUBIC = 3;
inline constexpr int RESAMPLE_BOX = 4;
inline constexpr int RESAMPLE_HAMMING = 5;

// True once the image library is loaded for the front end; the image code
// sets it at start-up, before anything reads it.
extern bool USE_IMAGE_LIBRARY;

// The filter for scaling card images: 0 without the image library, else Lanczos.
int get_default_resampling();

}  // namespace tavro
