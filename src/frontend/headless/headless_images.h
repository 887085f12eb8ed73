// Card images without pixels: every picture is a named placeholder of the
// right size, so layouts, hit tests and rescaling behave as with a real set.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/host/images.h"

namespace tavro {

class FakeImage : public Image {
public:
    FakeImage(std::string name, int width, int height) : name(std::move(name)), w(width), h(height) {}
    int width() const override { return w; }
    int height() const override { return h; }
    const std::string name;
    const int w;
    const int h;
};

// The name of a headless picture, or "" for null or another kind of image.
std::string imageName(const ImageRef& image);

struct HeadlessCardSet {
    int cardw = 71;
    int cardh = 96;
    int xoffset = 16;
    int yoffset = 20;
    int shadow_xoffset = 7;
    int shadow_yoffset = 7;
    int bottoms = 7;   // bottom images 0 .. bottoms-1 (3 + suit are the suit bottoms)
    int letters = 4;   // letter images for ranks 0 .. letters-1
    int shadows = 13;  // shadow images 0 .. shadows-1, and as many x-shadows
};

class HeadlessImages : public CardImages {
public:
    explicit HeadlessImages(const HeadlessCardSet& set = {});

    Size getSize() const override;
    Point getDelta() const override { return {0, 0}; }
    ImageRef getFace(int deck, int suit, int rank) override;
    ImageRef getBack() override;
    ImageRef getShade() override;
    ImageRef getBlankBottom() override;
    ImageRef getReserveBottom() override { return bottom(0); }
    ImageRef getTalonBottom() override { return bottom(0); }
    ImageRef getBraidBottom() override { return bottom(2); }
    ImageRef getSuitBottom(int suit = -1) override;
    ImageRef getLetter(int rank) override;
    ImageRef getShadow(int n) override;
    ImageRef getShadowFromLibrary(std::span<const Point> places) override;
    ImageRef getHighlightedCard(int deck, int suit, int rank, const std::string& color = {}) override;
    ImageRef getHighlightedBack() override;
    void resize(double xf, double yf, int resample) override;

    // Chooses another back; card views learn of it through updateCardBackground.
    void setBack(int index);
    int resizes() const { return resizes_; }

private:
    ImageRef bottom(int n);
    // One picture per name and scale: a rescale makes new pictures.
    ImageRef cached(const std::string& name, int w, int h);

    HeadlessCardSet set_;
    int back_ = 0;
    int resample_ = 0;
    int resizes_ = 0;
    std::map<std::tuple<std::string, int, int>, ImageRef> cache_;
};

class HeadlessImageLibrary : public ImageLibrary {
public:
    ImageRef resized(const ImageRef& image, int width, int height, int resample) override;
    ImageRef composite(int width, int height, std::span<const ImageLayer> layers) override;
    ImageRef markImage(const ImageRef& image) override;
};

}  // namespace tavro
