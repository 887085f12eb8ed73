// The card images of one card set at the current card size (faces, backs,
// empty-pile bottoms, letters, shadows and the highlight shade), and the
// reduced copy that previews and the find-card window use.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/pictureimage.h"
#include "app/resource.h"
#include "engine/host/images.h"

namespace tavro {

class DataLoader;

// A picture of the wrong size: the whole load fails with it.
class CardsetLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ImagesCardback {
public:
    int index = 0;
    std::string name;  // the back's file name; empty for the generated back
    ImageRef image;
    ImageRef menu_image;
};

// The progress window a load advances.
class LoadProgress {
public:
    virtual ~LoadProgress() = default;
    virtual double percent() const = 0;
    virtual void update(double step) = 0;
};

// Whether the image library scales and shades the pictures, and whether the
// front end takes the generic bottoms and has no blank bottom.
struct ImagesMode {
    bool library = false;
    bool generic_bottoms = false;
    static ImagesMode current();
};

// The highlight shade's colour when the caller names none.
inline constexpr const char* SHADE_COLOR = "#3896f8";

class Images : public CardImages {
public:
    // With no card set nothing else is set up.
    Images(const DataLoader* d, Cardset* cs, int r = 1, ImagesMode mode = ImagesMode::current());

    const DataLoader* d;
    Cardset* cs;
    const int reduced;
    const ImagesMode mode;
    int _resampling = 0;
    int CARD_DX = 0;
    int CARD_DY = 0;
    // Bottoms and letters always from the set's own files.
    bool cardset_bottoms = false;

    // 1 when loaded, 0 when a face is missing; throws CardsetLoadError for a
    // picture of the wrong size. Backs whose pictures are missing are dropped
    // from the set's back names, so back indices keep naming the same back.
    int load(LoadProgress* progress = nullptr);

    Size getSize() const override;
    Point getDelta() const override;
    Point getOffsets() const;
    void setOffsets();

    ImageRef getFace(int deck, int suit, int rank) override;
    ImageRef getBack() override;
    ImageRef getShade() override;
    ImageRef getBlankBottom() override;
    ImageRef getReserveBottom() override { return bottom(0); }
    ImageRef getTalonBottom() override { return bottom(0); }
    ImageRef getBraidBottom() override { return bottom(2); }
    ImageRef getSuitBottom(int suit = -1) override;
    ImageRef getLetter(int rank) override;
    // n >= 0: shadow n; n = -k with k >= 2: x-shadow k - 2.
    ImageRef getShadow(int n) override;
    ImageRef getShadowFromLibrary(std::span<const Point> places) override;
    ImageRef getHighlightedCard(int deck, int suit, int rank, const std::string& color = {}) override;
    ImageRef getHighlightedBack() override;
    void resize(double xf, double yf, int resample) override;

    const std::vector<ImagesCardback>& getCardbacks() const { return _back; }
    // The set took another back: the shade made from the old one goes.
    void forgetBackShade();
    void setNegative(bool negative);
    bool isNegative() const { return negative_; }

    const std::vector<ImageRef>& faces() const { return _card; }
    const std::vector<ImageRef>& bottoms(bool negative) const { return negative ? _bottom_negative : _bottom_positive; }
    const std::vector<ImageRef>& letters(bool negative) const { return negative ? _letter_negative : _letter_positive; }
    const std::vector<ImageRef>& highlights() const { return _highlight; }

protected:
    ImageRef bottom(int i) const;
    // Generated pictures for whatever is missing, at the current card size.
    void createMissingImages();
    void makeHighlight();

    std::vector<ImageRef> _card;
    std::vector<ImagesCardback> _back;
    std::vector<ImageRef> _bottom_positive, _bottom_negative;
    std::vector<ImageRef> _letter_positive, _letter_negative;
    std::vector<ImageRef> _shadow, _xshadow;
    std::vector<ImageRef> _highlight;
    int _highlight_index = 0;
    ImageRef _blank_bottom;
    std::map<std::string, ImageRef> _highlighted_images;
    // Drag shadows by the cards' places relative to the first.
    std::map<std::vector<std::pair<int, int>>, ImageRef> _library_shadow;
    bool negative_ = false;
    // How many entries of each list came from files; the rest are generated.
    int loaded_bottoms_[2] = {0, 0};
    int loaded_letters_[2] = {0, 0};
    bool generated_back_ = false;

private:
    // Takes the picture from `ahead` (at `index`) when given, else loads it here.
    std::shared_ptr<PictureImage> loadCardImage(const std::string& filename, bool check_size,
                                                ImagesAhead* ahead = nullptr, std::size_t index = 0);
    ImageRef obtainBottom(const std::string& base, const std::string& color, const BottomMaker& maker);
};

class SubsampledImages : public Images {
public:
    // r grows so that the reduced card is at most about 100 pixels.
    explicit SubsampledImages(const Images& images, int r = 2);

    ImageRef getShadow(int) override { return nullptr; }
};

// The reduction of the full set for a reduced copy.
int subsampleFactor(int cardw, int cardh, int r);
// The factor the back menu's pictures are reduced by.
int menuImageFactor(int cardw, int cardh);

}  // namespace tavro
