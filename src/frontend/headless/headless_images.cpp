// Placeholder card images of the headless front end.
#include "frontend/headless/headless_images.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace tavro {

std::string imageName(const ImageRef& image) {
    // Both a null ref and an image of another class make the cast yield null, and so give "".
    const auto* fake = dynamic_cast<const FakeImage*>(image.get());
    return fake != nullptr ? fake->name : std::string();
}

// The card set's metrics become the CardImages geometry that layouts read.
HeadlessImages::HeadlessImages(const HeadlessCardSet& set) : set_(set) {
    CARDW = set.cardw;
    CARDH = set.cardh;
    CARD_XOFFSET = set.xoffset;
    CARD_YOFFSET = set.yoffset;
    SHADOW_XOFFSET = set.shadow_xoffset;
    SHADOW_YOFFSET = set.shadow_yoffset;
}

Size HeadlessImages::getSize() const {
    // Scaling truncates toward zero; for example, 71 * 1.5 = 106.5 becomes 106.
    return {static_cast<int>(CARDW * _xfactor), static_cast<int>(CARDH * _yfactor)};
}

ImageRef HeadlessImages::cached(const std::string& name, int w, int h) {
    // operator[] inserts an empty slot on first use, which is filled here. The same name and size
    // then always return the same shared picture. After a rescale the new size makes new entries,
    // and the old ones stay.
    auto& slot = cache_[{name, w, h}];
    if (!slot) slot = std::make_shared<FakeImage>(name, w, h);
    return slot;
}

ImageRef HeadlessImages::getFace(int deck, int suit, int rank) {
    const Size s = getSize();
    // For example, deck 0, suit 2, rank 11 is named "face-0-2-11".
    return cached("face-" + std::to_string(deck) + "-" + std::to_string(suit) + "-" + std::to_string(rank), s.width,
                  s.height);
}

ImageRef HeadlessImages::getBack() {
    const Size s = getSize();
    // The name carries back_, so after setBack the back is a different picture.
    return cached("back-" + std::to_string(back_), s.width, s.height);
}

ImageRef HeadlessImages::getShade() {
    const Size s = getSize();
    return cached("shade", s.width, s.height);
}

ImageRef HeadlessImages::getBlankBottom() {
    const Size s = getSize();
    return cached("bottom-blank", s.width, s.height);
}

ImageRef HeadlessImages::bottom(int n) {
    // A bottom index outside 0 .. bottoms-1 gives null.
    if (n < 0 || n >= set_.bottoms) return nullptr;
    const Size s = getSize();
    return cached("bottom-" + std::to_string(n), s.width, s.height);
}

ImageRef HeadlessImages::getSuitBottom(int suit) {
    // Suit bottoms sit at 3 + suit. With the default 7 bottoms, suits 0..3 map to 3..6, while suit
    // -1 or 4 falls back to bottom 1.
    if (suit >= 0 && 3 + suit < set_.bottoms) return bottom(3 + suit);
    return bottom(1);
}

ImageRef HeadlessImages::getLetter(int rank) {
    // A rank with no letter image gets bottom 0 instead.
    if (rank < 0 || rank >= set_.letters) return bottom(0);
    const Size s = getSize();
    return cached("letter-" + std::to_string(rank), s.width, s.height);
}

ImageRef HeadlessImages::getShadow(int n) {
    const Size s = getSize();
    if (n >= 0 && n < set_.shadows) return cached("shadow-" + std::to_string(n), s.width, s.height);
    // n <= -2 selects x-shadow -n-1, so -2 gives "xshadow-1". -1 gives null, and with 13 shadows
    // -14 gives null because 13 is not below 13.
    if (n <= -2 && -n - 1 < set_.shadows) return cached("xshadow-" + std::to_string(-n - 1), s.width, s.height);
    return nullptr;
}

ImageRef HeadlessImages::getShadowFromLibrary(std::span<const Point> places) {
    if (places.empty()) return nullptr;
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (const Point& p : places) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const Size s = getSize();
    // The size is the bounding box of the places plus one card. For example, (0,0) and (16,20)
    // with 71x96 cards give 87x116.
    return cached("shadow-library", x1 - x0 + s.width, y1 - y0 + s.height);
}

ImageRef HeadlessImages::getHighlightedCard(int deck, int suit, int rank, const std::string& color) {
    const Size s = getSize();
    // The colour suffix is added only when a colour is given.
    return cached("highlight-" + std::to_string(deck) + "-" + std::to_string(suit) + "-" + std::to_string(rank) +
                      (color.empty() ? "" : "-" + color),
                  s.width, s.height);
}

ImageRef HeadlessImages::getHighlightedBack() {
    const Size s = getSize();
    return cached("highlight-back-" + std::to_string(back_), s.width, s.height);
}

void HeadlessImages::resize(double xf, double yf, int resample) {
    // Setting the same factors and resample again is not counted as a resize.
    if (xf == _xfactor && yf == _yfactor && resample == resample_) return;
    _xfactor = xf;
    _yfactor = yf;
    resample_ = resample;
    // resizes_ counts effective changes; cached pictures are kept and later calls use the new
    // size.
    ++resizes_;
}

void HeadlessImages::setBack(int index) { back_ = index; }

ImageRef HeadlessImageLibrary::resized(const ImageRef& image, int width, int height, int) {
    // Resized pictures are not cached. The name records the source and size, as in
    // "face-0-2-11@50x70", and the resample argument is ignored.
    return std::make_shared<FakeImage>(imageName(image) + "@" + std::to_string(width) + "x" + std::to_string(height),
                                       width, height);
}

ImageRef HeadlessImageLibrary::composite(int width, int height, std::span<const ImageLayer>) {
    // The layers are ignored; only the size is kept.
    return std::make_shared<FakeImage>("composite", width, height);
}

ImageRef HeadlessImageLibrary::markImage(const ImageRef& image) {
    // A null image stays null.
    if (!image) return nullptr;
    return std::make_shared<FakeImage>("marked-" + imageName(image), image->width(), image->height());
}

}  // namespace tavro
