// Pictures as the engine sees them: opaque images with a size, the card
// images of the current card set, and the image-library operations.
#pragma once

#include "engine/host/resampling.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/host/geometry.h"

namespace tavro {

// A picture the host can draw. The engine compares handles by identity and
// reads only the size; everything else belongs to the front end.
class Image {
public:
    virtual ~Image() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

using ImageRef = std::shared_ptr<const Image>;

// One picture pasted, through its own transparency, at a place of a composite.
struct ImageLayer {
    ImageRef image;
    Point at;
};

// Operations of the image library; the application has none when the
// library is absent, and then the engine uses pictures unscaled.
class ImageLibrary {
public:
    virtual ~ImageLibrary() = default;
    virtual ImageRef resized(const ImageRef& image, int width, int height, int resample) = 0;
    // A transparent picture of the size with the layers pasted in order.
    virtual ImageRef composite(int width, int height, std::span<const ImageLayer> layers) = 0;
    // The picture tinted with the marking green; null where the front end gives none.
    virtual ImageRef markImage(const ImageRef& image) = 0;
};

// The card images of the current card set at the current scale (the
// application's `images`). Null results mean the set has no such picture.
class CardImages {
public:
    virtual ~CardImages() = default;

    // Unscaled card size and offsets of the set (divided down in a reduced set).
    int CARDW = 0;
    int CARDH = 0;
    int CARD_XOFFSET = 0;
    int CARD_YOFFSET = 0;
    int SHADOW_XOFFSET = 0;
    int SHADOW_YOFFSET = 0;
    // Scale factors in effect.
    double _xfactor = 1.0;
    double _yfactor = 1.0;

    // CARDW and CARDH times the scale factors, truncated.
    virtual Size getSize() const = 0;
    // The drawing delta at the current scale.
    virtual Point getDelta() const = 0;

    virtual ImageRef getFace(int deck, int suit, int rank) = 0;
    virtual ImageRef getBack() = 0;
    virtual ImageRef getShade() = 0;
    virtual ImageRef getBlankBottom() = 0;
    virtual ImageRef getReserveBottom() = 0;
    virtual ImageRef getTalonBottom() = 0;
    virtual ImageRef getBraidBottom() = 0;
    virtual ImageRef getSuitBottom(int suit = -1) = 0;
    virtual ImageRef getLetter(int rank) = 0;
    // n >= 0: shadow n; n <= -2: x-shadow |n| - 1; null when the set has none.
    virtual ImageRef getShadow(int n) = 0;
    // The silhouette of cards lying with their top-left corners at the places
    // (the places a stack gives them); only with the image library.
    virtual ImageRef getShadowFromLibrary(std::span<const Point> places) = 0;
    // The face (or the current back) tinted; an empty colour means the default tint.
    virtual ImageRef getHighlightedCard(int deck, int suit, int rank, const std::string& color = {}) = 0;
    virtual ImageRef getHighlightedBack() = 0;
    // Rescales every picture; nothing happens when factors and filter are those in effect.
    virtual void resize(double xf, double yf, int resample) = 0;
};

}  // namespace tavro
