// PictureImage and the image utilities over it.
#include "app/pictureimage.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <system_error>
#include <thread>

#include "engine/core/console.h"
#include "engine/host/resampling.h"

namespace tavro {

namespace {

// The shade colour shadowImage uses when the given colour does not parse.
constexpr Rgba DEFAULT_SHADE{0x38, 0x96, 0xf8, 255};

// Empty text means no colour; any other text goes to parseColor, which may also give none.
std::optional<Rgba> colorOrNone(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return parseColor(text);
}

int defaultFilter() {
    // A zero from get_default_resampling is taken as Lanczos.
    const int f = get_default_resampling();
    return f != 0 ? f : RESAMPLE_LANCZOS;
}

// Wraps made pixels in an image with no separate source, so the constructor makes the source the
// picture itself.
std::shared_ptr<PictureImage> make(Picture pic, bool library) {
    return std::make_shared<PictureImage>(std::make_shared<const Picture>(std::move(pic)), nullptr, library);
}

}  // namespace

// A null picture becomes an empty one and a null source becomes the picture itself, so after this
// constructor neither is null.
PictureImage::PictureImage(PictureRef picture, PictureRef source, bool library)
    : picture_(picture ? std::move(picture) : std::make_shared<const Picture>()),
      source_(source ? std::move(source) : picture_),
      library_(library) {}

// Pixels of a promised size, made on first use.
struct PictureImage::Pending {
    std::function<Picture()> make;
    int w = 0;
    int h = 0;
    PictureRef done;
    // The pixels can be made again: `make` is kept, and `done` may go.
    bool remakeable = false;
    // What `make` starts from, when that can be made again too.
    std::shared_ptr<Pending> from;

    // Runs make once; a PictureError yields nothing, and any result whose size differs from the
    // promised one is replaced by a transparent picture of that size, e.g. a file gone since load
    // gives w × h transparent pixels. Other exceptions propagate and leave done unset.
    const PictureRef& get() {
        if (!done) {
            Picture pic;
            try {
                pic = make();
            } catch (const PictureError&) {
            }
            if (pic.width() != w || pic.height() != h) pic = Picture(w, h);
            done = std::make_shared<const Picture>(std::move(pic));
            // A one-shot maker is dropped so that what it captured is freed.
            if (!remakeable) make = nullptr;
        }
        return done;
    }

    // Drops the pixels only when they can be made again, and does the same down the chain they
    // were made from.
    void release() {
        if (!remakeable) return;
        done.reset();
        if (from) from->release();
    }
};

// The pixels are made by `make` on first use; negative sizes count as 0 both for the promised size
// and for the image's own.
PictureImage::PictureImage(int width, int height, std::function<Picture()> make, bool library)
    : pending_(std::make_shared<Pending>(Pending{std::move(make), std::max(width, 0), std::max(height, 0), {}})),
      w_(std::max(width, 0)),
      h_(std::max(height, 0)),
      library_(library) {}

// Like loadImage but lazy and remakeable: the file is read only when the pixels are wanted, and
// again after they are released.
std::shared_ptr<PictureImage> PictureImage::reloadable(const std::string& file, int width, int height,
                                                      bool library) {
    const std::string base = std::filesystem::path(file).stem().string();
    const bool masked = library && isMaskedName(base);
    auto out = std::make_shared<PictureImage>(
        width, height,
        [file, masked] {
            try {
                Picture pic = readPicture(file);
                // Library pictures whose names isMaskedName accepts get maskPicture, as in
                // loadImage.
                if (masked) maskPicture(pic);
                return pic;
            } catch (const PictureError& e) {
                // Read well at load time: the file went or changed since.
                print_err(file + ": " + e.what());
                // Rethrown so that Pending::get turns it into a transparent picture of the
                // promised size.
                throw;
            }
        },
        library);
    // Remakeable so that releasePixels can drop these pixels and a later use reads the file again.
    out->pending_->remakeable = true;
    if (masked) out->mark = base;
    return out;
}

const PictureRef& PictureImage::made() const {
    if (pending_) {
        // Pixels that may be released are the pending's alone.
        if (pending_->remakeable) return pending_->get();
        // Otherwise the pixels move into picture_ and the pending goes, so they are made only
        // once.
        picture_ = pending_->get();
        pending_.reset();
    }
    return picture_;
}

// Only remakeable pendings drop anything; made one-shot pixels stay.
void PictureImage::releasePixels() const {
    if (pending_) pending_->release();
    if (pending_source_) pending_source_->release();
}

const PictureRef& PictureImage::source() const {
    // A pending source comes first; without one the source is the picture itself. Remakeable
    // results are returned without being stored, as in made().
    if (!source_) {
        if (pending_source_) {
            if (pending_source_->remakeable) return pending_source_->get();
            source_ = pending_source_->get();
            pending_source_.reset();
        } else {
            if (pending_ && pending_->remakeable) return made();
            source_ = made();
        }
    }
    return source_;
}

std::shared_ptr<const PictureImage> PictureImage::subsample(int r) const {
    // A factor below one counts as one.
    r = std::max(r, 1);
    // The current picture, made or still to be made: subsampling does not make it.
    std::shared_ptr<Pending> from = pending_;
    if (!from) {
        from = std::make_shared<Pending>();
        // A picture already made is wrapped in a one-shot pending that is already done, so the
        // lambda reads both cases the same way.
        from->done = picture_;
        from->w = picture_->width();
        from->h = picture_->height();
    }
    // The sizes resizePicture gives: never below one pixel.
    const int w = std::max(from->w / r, 1), h = std::max(from->h / r, 1);
    auto out = std::make_shared<PictureImage>(
        w, h,
        [from, w, h, masked = !mark.empty()] {
            Picture reduced = resizePicture(*from->get(), w, h, defaultFilter());
            // Masked images get maskPicture again on the reduced pixels.
            if (masked) maskPicture(reduced);
            return reduced;
        },
        library_);
    // Linking `from` lets releasing the subsample also release the picture it is reduced from.
    if (from->remakeable) {
        out->pending_->remakeable = true;
        out->pending_->from = from;
    }
    out->mark = mark;
    out->name = name;
    return out;
}

std::shared_ptr<const PictureImage> PictureImage::resize(double xf, double yf, int resample) const {
    // A negative filter code means the default filter.
    if (resample < 0) resample = defaultFilter();
    // The source, made or still to be made, and its size.
    std::shared_ptr<Pending> from;
    // While the source is not fixed, the pending source or else the pending picture is used,
    // without making it.
    if (!source_) from = pending_source_ ? pending_source_ : pending_;
    if (!from) {
        from = std::make_shared<Pending>();
        from->done = source();
        from->w = from->done->width();
        from->h = from->done->height();
    }
    // Sizes are truncated toward zero, e.g. 71 × 0.5 gives 35; the lambda passes these unclamped
    // sizes, which resizePicture raises to the same cw × ch.
    const int w = static_cast<int>(from->w * xf);
    const int h = static_cast<int>(from->h * yf);
    // The sizes resizePicture gives; one it refuses is refused here.
    const int cw = std::max(w, 1), ch = std::max(h, 1);
    // Checked now because a PictureError inside the lazy maker would be swallowed by Pending::get
    // into a transparent picture.
    if (cw > MAX_PICTURE_SIDE || ch > MAX_PICTURE_SIDE || static_cast<long long>(cw) * ch > MAX_PICTURE_PIXELS)
        throw PictureError("picture too large");
    const bool masked = !mark.empty();
    if (cw == from->w && ch == from->h && !masked) {
        // The scaled picture would be the source's pixels: it shares them.
        const bool shared = from->done && !from->remakeable;
        // A one-shot source already made is shared directly as both picture and source.
        auto out = shared ? std::make_shared<PictureImage>(from->done, from->done, library_)
                          : std::make_shared<PictureImage>(cw, ch, nullptr, library_);
        // Otherwise picture and source are the same pending, so making or releasing one does it
        // for both.
        if (!shared) out->pending_ = out->pending_source_ = from;
        out->mark = mark;
        out->name = name;
        return out;
    }
    auto out = std::make_shared<PictureImage>(
        cw, ch,
        [from, w, h, resample, masked] {
            Picture scaled = resizePicture(*from->get(), w, h, resample);
            if (masked) maskPicture(scaled);
            return scaled;
        },
        library_);
    if (from->remakeable) {
        out->pending_->remakeable = true;
        out->pending_->from = from;
    }
    if (from->done && !from->remakeable) {
        // The result keeps the unscaled source, so a later resize of it starts from that source
        // and not from these scaled pixels.
        out->source_ = from->done;
    } else {
        out->pending_source_ = from;
    }
    out->mark = mark;
    out->name = name;
    return out;
}

// Null for images of any other type and for a null reference.
const PictureImage* asPictureImage(const ImageRef& image) { return dynamic_cast<const PictureImage*>(image.get()); }

// Plain substring tests on the file's stem.
bool isMaskedName(const std::string& base) {
    return base.find("bottom") != std::string::npos || base.find("shad") != std::string::npos ||
           base.find("l0") != std::string::npos;
}

// Eager: read errors go to the caller, unlike in reloadable.
PictureImageRef loadImage(const std::string& file, bool library) {
    Picture pic = readPicture(file);
    const std::string base = std::filesystem::path(file).stem().string();
    const bool masked = library && isMaskedName(base);
    if (masked) maskPicture(pic);
    auto out = make(std::move(pic), library);
    if (masked) out->mark = base;
    return out;
}

struct ImagesAhead::State {
    std::vector<std::string> files;
    bool library = false;
    std::vector<std::promise<PictureImageRef>> results;
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;

    void work() {
        // The atomic counter hands each index to exactly one worker, so each promise is set once,
        // with the image or with the exception.
        for (std::size_t i = next++; i < files.size(); i = next++) {
            try {
                results[i].set_value(loadImage(files[i], library));
            } catch (...) {
                results[i].set_exception(std::current_exception());
            }
        }
    }
};

ImagesAhead::ImagesAhead(std::vector<std::string> files, bool library) : state_(std::make_unique<State>()) {
    State& st = *state_;
    st.files = std::move(files);
    st.library = library;
    st.results.resize(st.files.size());
    // A few threads: each picture is small and the machine has other work.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // e.g. 10 files on 8 cores give 4 threads, and 2 files give 2.
    const std::size_t n = std::min({st.files.size(), cores, std::size_t{4}});
    try {
        // The lambda holds the State by reference; it lives behind unique_ptr, so its address
        // stays put when the ImagesAhead is moved.
        for (std::size_t k = 0; k < n; ++k) st.workers.emplace_back([&st] { st.work(); });
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started, or take() itself, do the work.
    }
}

ImagesAhead::~ImagesAhead() {
    // Moving the counter past the end makes each worker stop after the file it is on; join then
    // waits for that.
    state_->next = state_->files.size();
    for (std::thread& t : state_->workers) t.join();
}

PictureImageRef ImagesAhead::take(std::size_t i) {
    State& st = *state_;
    // Without workers the file is loaded here, on the caller's thread.
    if (st.workers.empty()) return loadImage(st.files.at(i), st.library);
    // Blocks until the file is done and rethrows its exception; each index can be taken once,
    // since a second get_future on the same promise throws std::future_error.
    return st.results.at(i).get_future().get();
}

ImageRef copyImage(const ImageRef& image, int x, int y, int width, int height) {
    const PictureImage* pi = asPictureImage(image);
    // An image of another type gives a transparent picture of the requested size; the copy is
    // never marked as coming from the library.
    return make(pi ? crop(pi->picture(), x, y, width, height) : Picture(width, height), false);
}

ImageRef createImage(int width, int height, const std::string& fill, const std::string& outline) {
    // Empty colour strings mean no fill or no outline.
    return make(filledPicture(width, height, colorOrNone(fill), colorOrNone(outline)), false);
}

ImageRef createImageFromLibrary(int width, int height, const std::string& fill, const std::string& outline) {
    const auto f = colorOrNone(fill);
    // No fill means transparent; the outline, when given, is drawn over the fill's edge.
    Picture pic(width, height, f.value_or(Rgba{}));
    if (const auto o = colorOrNone(outline)) drawOutline(pic, *o);
    return make(std::move(pic), true);
}

ImageRef shadowImage(const ImageRef& image, const std::string& color) {
    const PictureImage* pi = asPictureImage(image);
    // Only library picture images get a shadow; any other image gives null.
    if (!pi || !pi->library()) return nullptr;
    return make(shadePicture(pi->picture(), parseColor(color).value_or(DEFAULT_SHADE)), true);
}

ImageRef createBottom(const ImageRef& mask, const std::string& color, const std::string& symbol_file) {
    const PictureImage* pi = asPictureImage(mask);
    if (!pi || !pi->library()) return nullptr;
    // The symbol is read now, so a bad file throws to the caller; an unknown colour means white.
    const Picture symbol = symbol_file.empty() ? Picture() : readPicture(symbol_file);
    const Rgba c = parseColor(color).value_or(Rgba{255, 255, 255, 255});
    return make(bottomPicture(pi->picture(), c, symbol, defaultFilter()), true);
}

struct BottomMaker::Shared {
    ImageRef mask;
    int width = 0;
    int height = 0;
    std::map<std::pair<std::uint32_t, int>, Picture> shapes;  // by colour and filter

    const Picture& shape(Rgba color, int resample) {
        // The key packs only RGB, e.g. (1, 2, 3) gives 0x010203, so colours that differ only in
        // alpha share one shape.
        const std::uint32_t key = (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
        auto it = shapes.find({key, resample});
        if (it == shapes.end())
            it = shapes.emplace(std::pair{key, resample},
                                bottomShape(asPictureImage(mask)->picture(), color, resample)).first;
        // Entries are never removed and std::map does not move them, so the returned reference
        // stays valid.
        return it->second;
    }
};

BottomMaker::BottomMaker(const ImageRef& mask, bool plain_masks) : shared_(std::make_shared<Shared>()) {
    // Masks other than library pictures are kept only when plain_masks is set; with no mask kept,
    // make gives null.
    if (const PictureImage* pi = asPictureImage(mask); pi && (pi->library() || plain_masks)) {
        shared_->mask = mask;
        shared_->width = pi->width();
        shared_->height = pi->height();
    }
}

ImageRef BottomMaker::make(const std::string& color, const std::string& symbol_file) const {
    if (!shared_->mask) return nullptr;
    // An unknown colour means white.
    const Rgba c = parseColor(color).value_or(Rgba{255, 255, 255, 255});
    return std::make_shared<PictureImage>(
        shared_->width, shared_->height,
        [shared = shared_, c, symbol_file, resample = defaultFilter()] {
            // Copies the cached shape, so adding the symbol leaves the cache untouched.
            Picture out = shared->shape(c, resample);
            if (!symbol_file.empty()) {
                try {
                    addBottomSymbol(out, readPicture(symbol_file), resample);
                } catch (const PictureError& e) {
                    // A bad symbol is reported and the bottom is shown without it.
                    print_err(symbol_file + ": " + e.what());
                }
            }
            return out;
        },
        true);
}

ImageRef PictureImageLibrary::resized(const ImageRef& image, int width, int height, int resample) {
    const PictureImage* pi = asPictureImage(image);
    // Null for images that are not picture images.
    if (!pi) return nullptr;
    return make(resizePicture(pi->picture(), width, height, resample), true);
}

ImageRef PictureImageLibrary::composite(int width, int height, std::span<const ImageLayer> layers) {
    Picture out(width, height);
    // Layers are pasted in order onto a transparent picture, later ones on top; layers of other
    // image types are skipped.
    for (const ImageLayer& layer : layers)
        if (const PictureImage* pi = asPictureImage(layer.image))
            pasteThroughAlpha(out, pi->picture(), layer.at.x, layer.at.y);
    return make(std::move(out), true);
}

ImageRef PictureImageLibrary::markImage(const ImageRef& image) {
    const PictureImage* pi = asPictureImage(image);
    if (!pi) return nullptr;
    return make(markPicture(pi->picture()), true);
}

}  // namespace tavro
