// Resampling filters for scaling card images, in the image library's numbering
// (the value of the option `resampling`).
#pragma once

namespace tavro {

inline constexpr int RESAMPLE_NEAREST = 0;
inline constexpr int RESAMPLE_LANCZOS = 1;
inline constexpr int RESAMPLE_BILINEAR = 2;
inline constexpr int RESAMPLE_BICUBIC = 3;
inline constexpr int RESAMPLE_BOX = 4;
inline constexpr int RESAMPLE_HAMMING = 5;

}  // namespace tavro
