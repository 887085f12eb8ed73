// PictureImage and the image utilities over it.
#include "app/pictureimage.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <system_error>
#include <thread>

#include "engine/host/resampling.h"

namespace tavro {

namespace {

constexpr Rgba DEFAULT_SHADE{0x38, 0x96, 0xf8, 255};

std::optional<Rgba> colorOrNone(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return parseColor(text);
}

int defaultFilter() {
    const int f = get_default_resampling();
    return f != 0 ? f : RESAMPLE_LANCZOS;
}

std::shared_ptr<PictureImage> make(Picture pic, bool library) {
    return std::make_shared<PictureImage>(std::make_shared<const Picture>(std::move(pic)), nullptr, library);
}

}  // namespace

PictureImage::PictureImage(PictureRef picture, PictureRef source, bool library)
    : picture_(picture ? std::move(picture) : std::make_shared<const Picture>()),
      source_(source ? std::move(source) : picture_),
      library_(library) {}

PictureImage::PictureImage(int width, int height, std::function<Picture()> make, bool library)
    : make_(std::move(make)), w_(std::max(width, 0)), h_(std::max(height, 0)), library_(library) {}

const PictureRef& PictureImage::made() const {
    if (make_) {
        Picture pic;
        try {
            pic = make_();
        } catch (const PictureError&) {
        }
        if (pic.width() != w_ || pic.height() != h_) pic = Picture(w_, h_);
        picture_ = std::make_shared<const Picture>(std::move(pic));
        source_ = picture_;
        make_ = nullptr;
    }
    return picture_;
}

std::shared_ptr<const PictureImage> PictureImage::subsample(int r) const {
    r = std::max(r, 1);
    const PictureRef from = pictureRef();
    // The sizes resizePicture gives: never below one pixel.
    const int w = std::max(from->width() / r, 1), h = std::max(from->height() / r, 1);
    auto out = std::make_shared<PictureImage>(
        w, h,
        [from, w, h, masked = !mark.empty()] {
            Picture reduced = resizePicture(*from, w, h, defaultFilter());
            if (masked) maskPicture(reduced);
            return reduced;
        },
        library_);
    out->mark = mark;
    out->name = name;
    return out;
}

std::shared_ptr<const PictureImage> PictureImage::resize(double xf, double yf, int resample) const {
    if (resample < 0) resample = defaultFilter();
    const PictureRef& from = source();
    const int w = static_cast<int>(from->width() * xf);
    const int h = static_cast<int>(from->height() * yf);
    Picture scaled = resizePicture(*from, w, h, resample);
    if (!mark.empty()) maskPicture(scaled);
    auto out = std::make_shared<PictureImage>(std::make_shared<const Picture>(std::move(scaled)), source_, library_);
    out->mark = mark;
    out->name = name;
    return out;
}

const PictureImage* asPictureImage(const ImageRef& image) { return dynamic_cast<const PictureImage*>(image.get()); }

bool isMaskedName(const std::string& base) {
    return base.find("bottom") != std::string::npos || base.find("shad") != std::string::npos ||
           base.find("l0") != std::string::npos;
}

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
    const std::size_t n = std::min({st.files.size(), cores, std::size_t{4}});
    try {
        for (std::size_t k = 0; k < n; ++k) st.workers.emplace_back([&st] { st.work(); });
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started, or take() itself, do the work.
    }
}

ImagesAhead::~ImagesAhead() {
    state_->next = state_->files.size();
    for (std::thread& t : state_->workers) t.join();
}

PictureImageRef ImagesAhead::take(std::size_t i) {
    State& st = *state_;
    if (st.workers.empty()) return loadImage(st.files.at(i), st.library);
    return st.results.at(i).get_future().get();
}

ImageRef copyImage(const ImageRef& image, int x, int y, int width, int height) {
    const PictureImage* pi = asPictureImage(image);
    return make(pi ? crop(pi->picture(), x, y, width, height) : Picture(width, height), false);
}

ImageRef createImage(int width, int height, const std::string& fill, const std::string& outline) {
    return make(filledPicture(width, height, colorOrNone(fill), colorOrNone(outline)), false);
}

ImageRef createImageFromLibrary(int width, int height, const std::string& fill, const std::string& outline) {
    const auto f = colorOrNone(fill);
    Picture pic(width, height, f.value_or(Rgba{}));
    if (const auto o = colorOrNone(outline)) drawOutline(pic, *o);
    return make(std::move(pic), true);
}

ImageRef shadowImage(const ImageRef& image, const std::string& color) {
    const PictureImage* pi = asPictureImage(image);
    if (!pi || !pi->library()) return nullptr;
    return make(shadePicture(pi->picture(), parseColor(color).value_or(DEFAULT_SHADE)), true);
}

ImageRef createBottom(const ImageRef& mask, const std::string& color, const std::string& symbol_file) {
    const PictureImage* pi = asPictureImage(mask);
    if (!pi || !pi->library()) return nullptr;
    const Picture symbol = symbol_file.empty() ? Picture() : readPicture(symbol_file);
    const Rgba c = parseColor(color).value_or(Rgba{255, 255, 255, 255});
    return make(bottomPicture(pi->picture(), c, symbol, defaultFilter()), true);
}

ImageRef PictureImageLibrary::resized(const ImageRef& image, int width, int height, int resample) {
    const PictureImage* pi = asPictureImage(image);
    if (!pi) return nullptr;
    return make(resizePicture(pi->picture(), width, height, resample), true);
}

ImageRef PictureImageLibrary::composite(int width, int height, std::span<const ImageLayer> layers) {
    Picture out(width, height);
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
