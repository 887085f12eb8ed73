// Photos from pictures.
#include "ui/tktile/tkimage.h"

#include <algorithm>

#include <tcl.h>
#include <tk.h>

#include "app/pictureimage.h"

namespace tavro::tktile {

// A missing photo raises TclError. An empty picture blanks the photo and leaves its size alone.
// Otherwise the photo takes the picture's size, and the pixels go in as one block of packed RGBA
// rows: a 10x5 picture has a pitch of 40 and 200 bytes. COMPOSITE_SET replaces old pixels rather
// than blending over them.
void putPicture(Interp& tk, const std::string& photo, const Picture& picture) {
    Tk_PhotoHandle handle = Tk_FindPhoto(tk.raw(), photo.c_str());
    if (handle == nullptr) throw TclError("image \"" + photo + "\" doesn't exist");
    if (picture.empty()) {
        Tk_PhotoBlank(handle);
        return;
    }
    if (Tk_PhotoSetSize(tk.raw(), handle, picture.width(), picture.height()) != TCL_OK)
        throw TclError(Tcl_GetStringResult(tk.raw()));
    Tk_PhotoImageBlock block;
    block.pixelPtr = const_cast<unsigned char*>(picture.data());
    block.width = picture.width();
    block.height = picture.height();
    block.pitch = picture.width() * 4;
    block.pixelSize = 4;
    block.offset[0] = 0;
    block.offset[1] = 1;
    block.offset[2] = 2;
    block.offset[3] = 3;
    if (Tk_PhotoPutBlock(tk.raw(), handle, &block, 0, 0, picture.width(), picture.height(),
                         TK_PHOTO_COMPOSITE_SET) != TCL_OK)
        throw TclError(Tcl_GetStringResult(tk.raw()));
}

std::string createPhoto(Interp& tk, const Picture& picture) {
    const std::string name = tk.str({"image", "create", "photo"});
    putPicture(tk, name, picture);
    return name;
}

// Deletion uses `tryCall`, so photos that are already gone do not stop the others.
PhotoCache::~PhotoCache() {
    for (const auto& [key, e] : entries_) tk_.tryCall({"image", "delete", e.name});
}

// Entries are keyed by address. A hit counts only while the weak reference still locks to this
// same image; otherwise the stale photo is deleted first. Each new photo counts toward a sweep,
// which runs when the count passes 256. Images without a picture get a blank photo of at least
// 1x1.
std::string PhotoCache::photo(const ImageRef& image) {
    if (!image) return {};
    const auto it = entries_.find(image.get());
    if (it != entries_.end()) {
        // The same address may hold a newer image once the old one died.
        if (!it->second.ref.expired() && it->second.ref.lock() == image) return it->second.name;
        tk_.tryCall({"image", "delete", it->second.name});
        entries_.erase(it);
    }
    if (++since_sweep_ > 256) sweep();
    std::string name;
    if (const PictureImage* pi = asPictureImage(image)) {
        name = createPhoto(tk_, pi->picture());
        // The photo has the pixels now; those that can be made again go.
        pi->releasePixels();
    } else {
        name = tk_.str({"image", "create", "photo", "-width", std::max(1, image->width()), "-height",
                        std::max(1, image->height())});
    }
    entries_[image.get()] = Entry{image, name};
    return name;
}

// Non-pictures, and addresses already in the map (stale or not), take the `photo` path. A new
// picture gets a blank photo of its size and is queued for `fillDeferred`.
std::string PhotoCache::deferredPhoto(const ImageRef& image) {
    const PictureImage* pi = asPictureImage(image);
    if (pi == nullptr || entries_.count(image.get()) != 0) return photo(image);
    if (++since_sweep_ > 256) sweep();
    const std::string name = tk_.str({"image", "create", "photo", "-width", std::max(1, image->width()), "-height",
                                      std::max(1, image->height())});
    entries_[image.get()] = Entry{image, name};
    unfilled_.push_back(Entry{image, name});
    return name;
}

// The queue is swapped out before filling begins. Images that died are skipped, and so are entries
// whose photo name has since changed, such as an address reused by a newer image.
void PhotoCache::fillDeferred() {
    std::vector<Entry> pending;
    pending.swap(unfilled_);
    for (const Entry& e : pending) {
        const auto image = e.ref.lock();
        if (!image) continue;
        const auto it = entries_.find(image.get());
        if (it == entries_.end() || it->second.name != e.name) continue;
        if (const PictureImage* pi = asPictureImage(image)) {
            putPicture(tk_, e.name, pi->picture());
            pi->releasePixels();
        }
    }
}

// The counter is reset even when nothing has expired.
void PhotoCache::sweep() {
    since_sweep_ = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.ref.expired()) {
            tk_.tryCall({"image", "delete", it->second.name});
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// A font with no family counts as none. Otherwise the result is a Tcl list of family, size and
// styles, such as {{DejaVu Sans} 10 italic}.
Obj fontObj(const std::optional<Font>& font) {
    if (!font || font->family.empty()) return Obj("TkDefaultFont");
    std::vector<Obj> words{Obj(font->family), Obj(font->size)};
    for (const auto& s : font->styles) words.emplace_back(s);
    return Obj::list(words);
}

// Sorting comes first because `std::unique` drops only adjacent duplicates.
std::vector<std::string> fontFamilies(Interp& tk) {
    std::vector<std::string> out;
    for (const Obj& f : tk.call({"font", "families"}).elements()) out.push_back(f.str());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace tavro::tktile
