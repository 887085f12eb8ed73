// Loading, substituting, rescaling and reducing the card images of a card set.
#include "app/images.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/console.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/host/resampling.h"
#include "engine/io/dataloader.h"

namespace tavro {

namespace fs = std::filesystem;

namespace {

// Builds and serves the pictures of one card set: faces, backs, bottoms, letters, shadows and
// highlight shades. load reads faces and backs through an ImagesAhead made from their file list,
// taking each by its index. It drops backs that fail and updates the cardset's back list. It gets
// bottoms from files or from BottomMaker, then createMissingImages fills every gap with drawn
// outlines so the getters can index fixed counts. resize rescales only what was loaded and redraws
// the rest; SubsampledImages copies a loaded Images at a reduced scale. The drag-shadow cache is
// emptied whole once it holds this many entries.
constexpr int MAX_DRAG_SHADOWS = 64;

// The format takes one int, so "bottom%02d" with 3 gives "bottom03". snprintf cuts anything past
// 63 characters.
std::string numbered(const char* format, int i) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, i);
    return buf;
}

// The result lies in [0, n) even for negative a: floorMod(-1, 5) is ((-1 % 5) + 5) % 5 = 4. n must
// not be 0.
int floorMod(int a, int n) { return ((a % n) + n) % n; }

// Rounds toward minus infinity: floorDiv(-7, 2) gives -3 - 1 = -4, where C++ division gives -3.
int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A back name that stays inside the set's folder.
bool plainFileName(const std::string& name) {
    // Rejecting both separators keeps a back name from entering a subfolder or climbing out of the
    // set's folder.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

bool isFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

ImagesMode ImagesMode::current() { return {USE_IMAGE_LIBRARY, frontEndCaps().generic_bottoms}; }

// When a reduced side would exceed 100 pixels, r becomes the larger side divided by 100, which
// never lowers it. For 200x300 with r = 2: 300/2 = 150 > 100, so r = 3. For 71x96 with r = 2, r
// stays 2.
int subsampleFactor(int cardw, int cardh, int r) {
    r = std::max(r, 1);
    if (cardw / r > 100 || cardh / r > 100) r = std::max(cardw, cardh) / 100;
    return std::max(r, 1);
}

// For 150x300: max(3.75, 5.0) = 5, so menu backs are a fifth of the card. Small cards still get at
// least 2.
int menuImageFactor(int cardw, int cardh) {
    const double m = std::max(cardw / 40.0, cardh / 60.0);
    return std::max(2, static_cast<int>(std::nearbyint(m)));  // halves go to the even neighbour
}

// reduced is at least 1. Without a cardset nothing is sized and the offsets keep their defaults.
Images::Images(const DataLoader* d_, Cardset* cs_, int r, ImagesMode mode_)
    : d(d_), cs(cs_), reduced(std::max(r, 1)), mode(mode_) {
    if (!cs) return;
    CARDW = cs->CARDW / reduced;
    CARDH = cs->CARDH / reduced;
    setOffsets();
}

void Images::setOffsets() {
    if (!cs) return;
    // A reduced pile keeps at least 10 pixels between stacked cards: an offset of 25 with reduced
    // 3 gives 8, which is raised to 10.
    if (reduced > 1) {
        CARD_XOFFSET = std::max(10, floorDiv(cs->CARD_XOFFSET, reduced));
        CARD_YOFFSET = std::max(10, floorDiv(cs->CARD_YOFFSET, reduced));
    } else {
        CARD_XOFFSET = cs->CARD_XOFFSET;
        CARD_YOFFSET = cs->CARD_YOFFSET;
    }
    // Shadow offsets and deltas are taken unreduced.
    SHADOW_XOFFSET = cs->SHADOW_XOFFSET;
    SHADOW_YOFFSET = cs->SHADOW_YOFFSET;
    CARD_DX = cs->CARD_DX;
    CARD_DY = cs->CARD_DY;
}

// The factors set by resize apply here, with truncation: 71 × 1.5 gives 106.
Size Images::getSize() const {
    return {static_cast<int>(CARDW * _xfactor), static_cast<int>(CARDH * _yfactor)};
}

Point Images::getOffsets() const {
    return {static_cast<int>(CARD_XOFFSET * _xfactor), static_cast<int>(CARD_YOFFSET * _yfactor)};
}

Point Images::getDelta() const { return {static_cast<int>(CARD_DX * _xfactor), static_cast<int>(CARD_DY * _yfactor)}; }

std::shared_ptr<PictureImage> Images::loadCardImage(const std::string& filename, bool check_size,
                                                    ImagesAhead* ahead, std::size_t index) {
    // Requires a cardset; paths are taken relative to its folder.
    const std::string path = (fs::path(cs->dir) / filename).string();
    if (!isFile(path)) {
        print_err("card image path " + path + " does not exist");
        return nullptr;
    }
    PictureImageRef loaded;
    try {
        // With ahead, the picture already decoded at index is taken instead of reading path. The
        // file's existence is checked either way. A decoding failure gives null without a message.
        loaded = ahead != nullptr ? ahead->take(index) : loadImage(path, mode.library);
    } catch (const std::exception&) {
        return nullptr;
    }
    // Compared with the reduced card size. Callers pass false for shadows, whose size differs.
    if (check_size && (loaded->width() != CARDW || loaded->height() != CARDH)) {
        // The translated template is filled by hand: the first "%dx%d" gets the size and the first
        // "%s" the path. A placeholder missing from the translation is simply not filled.
        std::string text = _("Invalid size %dx%d of image %s");
        char buf[64];
        std::snprintf(buf, sizeof buf, "%dx%d", loaded->width(), loaded->height());
        const auto at = text.find("%dx%d");
        if (at != std::string::npos) text.replace(at, 5, buf);
        const auto s = text.find("%s");
        if (s != std::string::npos) text.replace(s, 2, path);
        throw CardsetLoadError(text);
    }
    // Read whole once, so that a broken file fails the load here; the pixels
    // are read again when the picture is first drawn, and let go of once the
    // window system holds them.
    return PictureImage::reloadable(path, loaded->width(), loaded->height(), mode.library);
}

ImageRef Images::obtainBottom(const std::string& base, const std::string& color, const BottomMaker& maker) {
    const CSI::TypeRow* row = CSI::typeRow(cs->type);
    std::string generic;
    // A lookup failure leaves generic empty, which selects the set's own file below.
    if (d && row) {
        try {
            generic = d->findDir(row->type_id, {"images/cards/bottoms"});
        } catch (const DataLoaderError&) {
        }
    }
    // The set's own file is used when there is neither an image library nor generic bottoms, when
    // cardset_bottoms is set, or when the type has no generic folder.
    if ((!mode.library && !mode.generic_bottoms) || cardset_bottoms || generic.empty()) return loadCardImage(base + cs->ext, true);
    std::string symbol;
    try {
        // If the symbol for this base is missing, no bottom is returned. createMissingImages later
        // fills that slot with an outline.
        symbol = d->findImage(base, {std::string("images/cards/bottoms/") + row->type_id});
    } catch (const DataLoaderError&) {
        return nullptr;
    }
    // The maker was built from the first face, so without faces nothing can be drawn.
    if (_card.empty()) return nullptr;
    // "black" gives a black fill; any other colour gives white.
    return maker.make(color == "black" ? "#000000" : "#ffffff", symbol);
}

int Images::load(LoadProgress* progress) {
    if (!cs) return 0;
    const std::vector<std::string> names = cs->getFaceCardNames();
    double step = 0;
    if (progress) {
        // The remaining share up to 80 percent is spread over n steps, plus one. At 20 percent
        // with n = 60, each step adds 1.
        const double n = cs->ncards + static_cast<double>(cs->backnames.size()) + cs->nbottoms + cs->nletters +
                         cs->nshadows + 1;
        step = std::max(0.0, (80 - progress->percent()) / n);
    }
    const auto advance = [&](double s) {
        if (progress) progress->update(s);
    };

    _card.clear();
    // The faces and then the backs, decoded ahead.
    std::vector<std::string> files;
    // Face files take indexes 0 to names.size() - 1 and back files follow. back_at maps each back
    // to its index. An unsafe name keeps an empty entry so the indexes stay aligned.
    for (const std::string& name : names) files.push_back((fs::path(cs->dir) / (name + cs->ext)).string());
    std::vector<std::size_t> back_at;
    for (const std::string& name : cs->backnames) {
        back_at.push_back(files.size());
        files.push_back(plainFileName(name) ? (fs::path(cs->dir) / name).string() : std::string());
    }
    ImagesAhead ahead(std::move(files), mode.library);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        auto face = loadCardImage(name + cs->ext, true, &ahead, i);
        // A missing or unreadable face aborts the load with 0 and leaves _card partly filled. A
        // face of the wrong size throws CardsetLoadError instead.
        if (!face) return 0;
        face->name = name;
        _card.push_back(std::move(face));
        advance(step);
    }

    _back.clear();
    generated_back_ = false;
    const int menu_factor = menuImageFactor(CARDW, CARDH);
    // The current back's name is remembered so the selection survives dropped backs.
    const std::string current = cs->backindex >= 0 && cs->backindex < static_cast<int>(cs->backnames.size())
                                    ? cs->backnames[cs->backindex]
                                    : std::string();
    std::vector<std::string> kept;
    for (std::size_t j = 0; j < cs->backnames.size(); ++j) {
        const std::string& name = cs->backnames[j];
        // Empty names are skipped without a message.
        if (name.empty()) continue;
        std::shared_ptr<PictureImage> back =
            plainFileName(name) ? loadCardImage(name, true, &ahead, back_at[j]) : nullptr;
        if (!back) {
            print_err("in " + cs->dir + "/config.txt: card back \"" + name + "\" does not exist");
            continue;
        }
        back->name = name;
        // The menu picture is the back subsampled by menuImageFactor.
        const ImageRef menu = back->subsample(menu_factor);
        // The index counts the kept backs, not the positions in backnames.
        _back.push_back({static_cast<int>(_back.size()), name, back, menu});
        kept.push_back(name);
    }
    // When backs were dropped, the cardset gets the kept list and the selection follows the
    // remembered name. With a, b, c, b current and a missing, the list becomes b, c with index 0.
    // A dropped current back falls back to 0.
    if (kept != cs->backnames) {
        const auto it = std::find(kept.begin(), kept.end(), current);
        cs->backnames = kept;
        cs->updateCardback(std::nullopt, it == kept.end() ? 0 : static_cast<int>(it - kept.begin()));
    }
    // All backs together count as one progress step.
    advance(1);

    _bottom_positive.clear();
    _bottom_negative.clear();
    // Generic bottoms are made from the card's shape whether or not the image library loaded it.
    const BottomMaker maker(_card.empty() ? nullptr : _card[0], mode.generic_bottoms);
    // Each number asks for a black "bottomNN" and a white "bottomNN-n". A missing file is skipped
    // rather than left as a gap, so the next bottom found moves into its place.
    for (int i = 1; i <= cs->nbottoms; ++i) {
        if (auto b = obtainBottom(numbered("bottom%02d", i), "black", maker)) _bottom_positive.push_back(std::move(b));
        advance(step);
        if (auto b = obtainBottom(numbered("bottom%02d-n", i), "white", maker)) _bottom_negative.push_back(std::move(b));
        advance(step);
    }
    _letter_positive.clear();
    _letter_negative.clear();
    for (int i = 1; i <= cs->nletters; ++i) {
        if (auto b = obtainBottom(numbered("l%02d", i), "black", maker)) _letter_positive.push_back(std::move(b));
        advance(step);
        if (auto b = obtainBottom(numbered("l%02d-n", i), "white", maker)) _letter_negative.push_back(std::move(b));
        advance(step);
    }
    // The loaded counts let resize cut off the filled-in outlines before redrawing them.
    loaded_bottoms_[0] = static_cast<int>(_bottom_positive.size());
    loaded_bottoms_[1] = static_cast<int>(_bottom_negative.size());
    loaded_letters_[0] = static_cast<int>(_letter_positive.size());
    loaded_letters_[1] = static_cast<int>(_letter_negative.size());

    _shadow.clear();
    _xshadow.clear();
    // Shadow files are read only without the image library. With it, getShadowFromLibrary draws
    // drag shadows on demand.
    if (!mode.library) {
        const std::string e = cs->ext.substr(1);
        for (int i = 0; i < cs->nshadows; ++i) {
            _shadow.push_back(loadCardImage(numbered("shadow%02d.", i) + e, false));
            // xshadow files start at 01, so _xshadow[k] holds file k+1, which getShadow(-k-2)
            // returns.
            if (i >= 1) _xshadow.push_back(loadCardImage(numbered("xshadow%02d.", i) + e, false));
            advance(step);
        }
    }

    if (mode.library) {
        makeHighlight();
    } else {
        _highlighted_images.clear();
        // Without the library, the set's shade file is the only highlight.
        _highlight = {loadCardImage("shade." + cs->ext.substr(1), true)};
    }
    _highlight_index = 0;
    advance(step);

    // Runs after loading so that only the gaps are filled.
    createMissingImages();
    negative_ = false;
    return 1;
}

void Images::makeHighlight() {
    _highlighted_images.clear();
    _highlight.clear();
    if (_card.empty()) return;
    // Made by getHighlightedCard from the first face in SHADE_COLOR, which also caches it under
    // its colour key.
    _highlight.push_back(getHighlightedCard(0, 0, 0, SHADE_COLOR));
}

void Images::createMissingImages() {
    // Outlines are drawn at the current scaled size.
    const Size s = getSize();
    const auto make = [&](const std::string& fill, const std::string& outline) {
        return mode.library ? createImageFromLibrary(s.width, s.height, fill, outline)
                            : createImage(s.width, s.height, fill, outline);
    };
    // With no back loaded, a grey card with a black outline is used. The cardset's list becomes
    // the single empty name so its index points at that back. generated_back_ lets resize drop the
    // back and redraw it.
    if (_back.empty()) {
        const ImageRef back = make("#a0a0a0", "#000000");
        _back.push_back({0, "", back, back});
        generated_back_ = true;
        if (cs && cs->backnames != std::vector<std::string>{""}) {
            cs->backnames = {""};
            cs->updateCardback(std::nullopt, 0);
        }
    }
    // At least 7 bottoms, because getSuitBottom reaches index 3 + suit. At least 4 letters, one
    // for each rank 0 to 3 in getLetter.
    const std::size_t nb = static_cast<std::size_t>(std::max(7, cs ? cs->nbottoms : 7));
    // One black and one white outline picture are shared by every filled slot.
    const ImageRef black = make("", "#000000");
    const ImageRef white = make("", "#ffffff");
    if (_bottom_positive.size() < nb) _bottom_positive.resize(nb, black);
    if (_bottom_negative.size() < nb) _bottom_negative.resize(nb, white);
    if (_letter_positive.size() < 4) _letter_positive.resize(4, black);
    if (_letter_negative.size() < 4) _letter_negative.resize(4, white);
    _blank_bottom = make("", "");
}

ImageRef Images::bottom(int i) const {
    const auto& list = bottoms(negative_);
    // An index outside the current list gives null.
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : nullptr;
}

ImageRef Images::getFace(int, int suit, int rank) {
    if (_card.empty() || !cs) return nullptr;
    // The index wraps onto the faces: with 13 ranks and 52 faces, suit 4 rank 0 gives 52, which
    // wraps to 0.
    const int pos = suit * static_cast<int>(cs->ranks.size()) + rank;
    return _card[floorMod(pos, static_cast<int>(_card.size()))];
}

ImageRef Images::getBack() {
    if (_back.empty() || !cs) return nullptr;
    // backindex wraps, so -1 gives the last back.
    return _back[floorMod(cs->backindex, static_cast<int>(_back.size()))].image;
}

ImageRef Images::getShade() {
    return _highlight_index >= 0 && _highlight_index < static_cast<int>(_highlight.size()) ? _highlight[_highlight_index]
                                                                                          : nullptr;
}

// With generic bottoms, the blank slot is bottom 0.
ImageRef Images::getBlankBottom() { return mode.generic_bottoms ? bottom(0) : _blank_bottom; }

ImageRef Images::getSuitBottom(int suit) {
    // Suit -1 gives bottom 1. Suits start at bottom 3 (suit 0 gives 3). A suit beyond the list
    // also gives bottom 1.
    if (suit == -1) return bottom(1);
    const int i = 3 + suit;
    return suit >= 0 && i < static_cast<int>(bottoms(negative_).size()) ? bottom(i) : bottom(1);
}

ImageRef Images::getLetter(int rank) {
    TAVRO_ASSERT(rank >= 0 && rank <= 3);
    const auto& list = letters(negative_);
    // A letter list shorter than the rank falls back to bottom 0.
    return rank < static_cast<int>(list.size()) ? list[rank] : bottom(0);
}

// n ≥ 0 picks _shadow[n], and n ≤ -2 picks _xshadow[-n-2]. -1 and any index out of range give
// null.
ImageRef Images::getShadow(int n) {
    if (n >= 0) return n < static_cast<int>(_shadow.size()) ? _shadow[n] : nullptr;
    const int k = -n - 2;
    return k >= 0 && k < static_cast<int>(_xshadow.size()) ? _xshadow[k] : nullptr;
}

ImageRef Images::getShadowFromLibrary(std::span<const Point> places) {
    if (!mode.library || places.empty() || _card.empty()) return nullptr;
    const PictureImage* face = asPictureImage(_card[0]);
    if (!face) return nullptr;
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (const Point& p : places) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const Size s = getSize();
    // Computed in long long so that widely spread places cannot overflow. Each side is the spread
    // of the places plus one card.
    const long long w = static_cast<long long>(x1) - x0 + s.width, h = static_cast<long long>(y1) - y0 + s.height;
    if (w <= 0 || h <= 0 || w > MAX_PICTURE_SIDE || h > MAX_PICTURE_SIDE) return nullptr;
    // The places are taken relative to the box's corner, so the same arrangement anywhere on the
    // table hits the cache.
    std::vector<std::pair<int, int>> key;
    for (const Point& p : places) key.emplace_back(p.x - x0, p.y - y0);
    if (const auto it = _library_shadow.find(key); it != _library_shadow.end()) return it->second;

    const int W = static_cast<int>(w), H = static_cast<int>(h);
    Picture mask(W, H);
    // The mask is the alpha union of the first face's shape at every place.
    for (const auto& [x, y] : key) pasteThroughAlpha(mask, face->picture(), x, y);
    Picture shadow(W, H);
    // The shadow is translucent black, pasted through the mask.
    paste(shadow, Picture(W, H, Rgba{0, 0, 0, 80}), 0, 0, &mask);
    const int sx = SHADOW_XOFFSET, sy = SHADOW_YOFFSET;
    const Picture cut = crop(mask, sx, sy, W - sx, H - sy);
    // A blank picture is pasted through the mask moved up and left by the shadow offsets.
    paste(shadow, Picture(cut.width(), cut.height()), 0, 0, &cut);

    // At MAX_DRAG_SHADOWS the whole cache is emptied rather than one entry.
    if (_library_shadow.size() >= MAX_DRAG_SHADOWS) _library_shadow.clear();
    ImageRef out = std::make_shared<PictureImage>(std::make_shared<const Picture>(std::move(shadow)));
    _library_shadow.emplace(std::move(key), out);
    return out;
}

ImageRef Images::getHighlightedCard(int deck, int suit, int rank, const std::string& color) {
    // An empty colour means SHADE_COLOR.
    const std::string c = color.empty() ? SHADE_COLOR : color;
    if (mode.library) {
        // The key holds only the colour, so every card shares the shade made from the first face
        // asked for in that colour.
        const std::string key = "color " + c;
        if (const auto it = _highlighted_images.find(key); it != _highlighted_images.end()) return it->second;
        ImageRef shade = shadowImage(getFace(deck, suit, rank), c);
        _highlighted_images[key] = shade;
        return shade;
    }
    // Without the library every card gets the same shade picture; the map only records it under
    // the card's key.
    std::string key = "card " + std::to_string(suit) + " " + std::to_string(rank);
    if (!color.empty()) key += " " + color;
    return _highlighted_images[key] = getShade();
}

ImageRef Images::getHighlightedBack() {
    if (mode.library) {
        const std::string key = std::string("color ") + SHADE_COLOR;
        if (const auto it = _highlighted_images.find(key); it != _highlighted_images.end()) return it->second;
        ImageRef shade = shadowImage(getBack(), SHADE_COLOR);
        _highlighted_images[key] = shade;
        return shade;
    }
    return _highlighted_images["back"] = getShade();
}

void Images::forgetBackShade() {
    // Both keys are erased, so the next getHighlightedBack rebuilds the shade from the current
    // back.
    _highlighted_images.erase(std::string("color ") + SHADE_COLOR);
    _highlighted_images.erase("back");
}

void Images::setNegative(bool negative) { negative_ = negative; }

void Images::resize(double xf, double yf, int resample) {
    if (!mode.library || !cs) return;
    // Repeating the same factors and resampling does nothing.
    if (xf == _xfactor && yf == _yfactor && resample == _resampling) return;
    _xfactor = xf;
    _yfactor = yf;
    _resampling = resample;
    // The offsets stay unscaled; the getters multiply them by the factors.
    setOffsets();
    const auto rescale = [&](ImageRef& img) {
        // Images that are not pictures are left as they are.
        if (const PictureImage* pi = asPictureImage(img)) img = pi->resize(xf, yf, resample);
    };
    for (auto& face : _card) rescale(face);
    // The generated back is dropped so that createMissingImages redraws it at the new size.
    if (generated_back_) {
        _back.clear();
    } else {
        for (auto& back : _back) rescale(back.image);
    }
    for (int neg = 0; neg < 2; ++neg) {
        auto& b = neg ? _bottom_negative : _bottom_positive;
        // Filled-in outlines are cut off and only the loaded pictures are rescaled.
        // createMissingImages then redraws the outlines and makeHighlight the shade. Drag shadows
        // are cleared because their sizes changed.
        b.resize(static_cast<std::size_t>(loaded_bottoms_[neg]));
        for (auto& img : b) rescale(img);
        auto& l = neg ? _letter_negative : _letter_positive;
        l.resize(static_cast<std::size_t>(loaded_letters_[neg]));
        for (auto& img : l) rescale(img);
    }
    createMissingImages();
    makeHighlight();
    _library_shadow.clear();
}

SubsampledImages::SubsampledImages(const Images& images, int r)
    : Images(nullptr, images.cs, images.cs ? subsampleFactor(images.cs->CARDW, images.cs->CARDH, r) : r,
             images.mode) {
    if (!cs) return;
    std::map<const Image*, ImageRef> done;  // shared generated pictures stay shared
    const auto reduce = [&](const ImageRef& img) -> ImageRef {
        // At factor 1 the source pictures are shared as they are.
        if (!img || reduced == 1) return img;
        auto& slot = done[img.get()];
        if (!slot) {
            const PictureImage* pi = asPictureImage(img);
            // A source that is not a picture becomes null.
            slot = pi ? ImageRef(pi->subsample(reduced)) : nullptr;
        }
        return slot;
    };
    for (const auto& face : images.faces()) _card.push_back(reduce(face));
    for (int neg = 0; neg < 2; ++neg) {
        auto& b = neg ? _bottom_negative : _bottom_positive;
        for (const auto& img : images.bottoms(neg)) b.push_back(reduce(img));
        auto& l = neg ? _letter_negative : _letter_positive;
        for (const auto& img : images.letters(neg)) l.push_back(reduce(img));
    }
    for (const auto& back : images.getCardbacks()) {
        const ImageRef img = reduce(back.image);
        // The back and its menu picture are the same reduced picture.
        _back.push_back({back.index, back.name, img, img});
    }
    // Highlights are copied at the reduced card size rather than subsampled.
    for (const auto& h : images.highlights()) _highlight.push_back(h ? copyImage(h, 0, 0, CARDW, CARDH) : nullptr);
    negative_ = false;
}

}  // namespace tavro
