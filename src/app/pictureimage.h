// Images that carry a Picture (the engine's Image for every front end that
// draws from pixels), and the image utilities that load, copy, create, shade
// and mark them and build empty-stack pictures from a card's shape.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "app/picture.h"
#include "engine/host/images.h"

namespace tavro {

using PictureRef = std::shared_ptr<const Picture>;

// The picture an image shows, and the picture it was loaded as. `library`
// images come from the image library and can be rescaled and shaded; plain
// ones stand for toolkit pictures without one (copies, generated pictures
// without the library) and give no shade or bottom.
class PictureImage : public Image {
public:
    PictureImage(PictureRef picture, PictureRef source = {}, bool library = true);
    // A picture of the given size that is made when its pixels are first
    // asked for; one that cannot be made shows as transparent.
    PictureImage(int width, int height, std::function<Picture()> make, bool library);
    // A picture read from a file when its pixels are asked for, and read
    // again after releasePixels: a card set's faces are shown from the
    // toolkit's own copies, and most of them are not shown at all.
    static std::shared_ptr<PictureImage> reloadable(const std::string& file, int width, int height, bool library);

    int width() const override { return picture_ ? picture_->width() : w_; }
    int height() const override { return picture_ ? picture_->height() : h_; }

    // The pixels, made if need be. Of a reloadable picture (or one scaled or
    // reduced from one) they stay only until releasePixels.
    const Picture& picture() const { return *made(); }
    const PictureRef& pictureRef() const { return made(); }
    // Drops pixels that can be made again (those of a reloadable picture and
    // of what is scaled or reduced from it): once the toolkit holds a copy,
    // keeping them would only hold memory. Nothing else changes.
    void releasePixels() const;
    // What every rescaling starts from.
    const PictureRef& source() const;
    bool library() const { return library_; }

    // Reduced by r from the current picture: int(w / r) x int(h / r). The
    // pixels are made on first use: a whole reduced card set is only ever
    // partly shown (previews), and making it at once would slow every load.
    std::shared_ptr<const PictureImage> subsample(int r) const;
    // Scaled from the source picture to int(w·xf) x int(h·yf); a filter of -1
    // is the default one. The result keeps this image's source. The pixels
    // are made on first use too, so that a table shows without scaling every
    // card and empty-pile picture it does not show yet.
    std::shared_ptr<const PictureImage> resize(double xf, double yf, int resample = -1) const;

    // The file name (without folder and extension) of a masked picture; every
    // picture derived from it is masked again.
    std::string mark;
    // The face name a card image was loaded as ("01c").
    std::string name;

private:
    // Pixels made on first use, shared by every image scaled from them.
    struct Pending;
    const PictureRef& made() const;
    mutable PictureRef picture_;
    mutable PictureRef source_;
    mutable std::shared_ptr<Pending> pending_;         // this image's, until made
    mutable std::shared_ptr<Pending> pending_source_;  // the source's, when that is another picture not made yet
    int w_ = 0;
    int h_ = 0;
    bool library_;
};

using PictureImageRef = std::shared_ptr<const PictureImage>;

// The image's PictureImage, or null for null and for any other kind of image.
const PictureImage* asPictureImage(const ImageRef& image);
// Whether a file's base name marks it for masking (bottoms, shadows, shades, letters).
bool isMaskedName(const std::string& base);

// The file as an image; throws PictureError when it cannot be read. With the
// library, bottom, shadow and letter pictures are masked.
PictureImageRef loadImage(const std::string& file, bool library);

// Decoding is most of the time a card set takes to load: this loads a list of
// files with loadImage on a few threads, in the order of the list, while the
// caller takes the results one by one. Whatever is not taken yet when it is
// destroyed is dropped.
class ImagesAhead {
public:
    ImagesAhead(std::vector<std::string> files, bool library);
    ~ImagesAhead();
    ImagesAhead(const ImagesAhead&) = delete;
    ImagesAhead& operator=(const ImagesAhead&) = delete;

    // What loadImage gives for file `i` (or throws what it throws); once each.
    PictureImageRef take(std::size_t i);

private:
    struct State;
    std::unique_ptr<State> state_;
};
// The rectangle of the image, as a plain copy.
ImageRef copyImage(const ImageRef& image, int x, int y, int width, int height);
// Plain toolkit-style picture with a one-pixel outline (empty texts: none).
ImageRef createImage(int width, int height, const std::string& fill, const std::string& outline = {});
// Library picture: transparent or filled, with an optional outline.
ImageRef createImageFromLibrary(int width, int height, const std::string& fill, const std::string& outline = {});
// The flat translucent silhouette of the image; null for images without a library picture.
ImageRef shadowImage(const ImageRef& image, const std::string& color = "#3896f8");
// An empty-stack picture in the card's shape; null when the mask has no library picture.
ImageRef createBottom(const ImageRef& mask, const std::string& color = "white", const std::string& symbol_file = {});

// The empty-stack pictures of one card set, made when first shown: a table
// shows a few of the twenty or so a set has. Those of one colour share the
// card's outline, which is made once. A front end that draws every picture
// from its pixels (touch) makes them from a plain card picture too.
class BottomMaker {
public:
    explicit BottomMaker(const ImageRef& mask, bool plain_masks = false);
    // As createBottom gives, made on first use; a symbol that cannot be read
    // then leaves the bottom without its symbol (and says why on stderr).
    ImageRef make(const std::string& color, const std::string& symbol_file = {}) const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

// The engine's image library over PictureImages.
class PictureImageLibrary : public ImageLibrary {
public:
    ImageRef resized(const ImageRef& image, int width, int height, int resample) override;
    ImageRef composite(int width, int height, std::span<const ImageLayer> layers) override;
    ImageRef markImage(const ImageRef& image) override;
};

}  // namespace tavro
