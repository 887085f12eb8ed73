// Tk photo images for the program's pictures: each image gets one photo,
// filled from its RGBA Picture with Tk_PhotoPutBlock, and the photo is
// deleted once nothing holds the image any more.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/picture.h"
#include "engine/core/font.h"
#include "engine/host/images.h"
#include "ui/tktile/tkinterp.h"

namespace tavro::tktile {

// Fills the photo with the picture (the photo takes its size).
void putPicture(Interp& tk, const std::string& photo, const Picture& picture);
// A new photo holding the picture; its name.
std::string createPhoto(Interp& tk, const Picture& picture);

class PhotoCache {
public:
    explicit PhotoCache(Interp& tk) : tk_(tk) {}
    ~PhotoCache();
    PhotoCache(const PhotoCache&) = delete;
    PhotoCache& operator=(const PhotoCache&) = delete;

    // The photo showing the image, made on first use; "" for null. Images
    // without pixels of their own get a transparent photo of their size.
    std::string photo(const ImageRef& image);
    // The same, except that a picture still to be made is not made now: the
    // photo has the picture's size and stays empty until fillDeferred. The
    // thumbnails of a menu are made when the menu first opens, so that a
    // start does not load the image library to shrink pictures nobody sees.
    std::string deferredPhoto(const ImageRef& image);
    // Fills the photos deferredPhoto left empty.
    void fillDeferred();
    // Deletes the photos of images that are gone.
    void sweep();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Image> ref;
        std::string name;
    };
    Interp& tk_;
    std::unordered_map<const Image*, Entry> entries_;
    std::vector<Entry> unfilled_;
    std::size_t since_sweep_ = 0;
};

// A font as a Tk font description (family, size, styles); "TkDefaultFont" for none.
Obj fontObj(const std::optional<Font>& font);
// The font families Tk knows, sorted by character code, each once.
std::vector<std::string> fontFamilies(Interp& tk);

}  // namespace tavro::tktile
