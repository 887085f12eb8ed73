// The resource registries (card sets, table tiles, sound samples, music), the
// folder search every resource scan uses, and the card-set classification.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/errors.h"

namespace tavro {

// A resource found on disk; `filename` is empty for one that has no file
// (the plain-colour table entry).
class Resource {
public:
    virtual ~Resource() = default;

    std::string name;
    std::string filename;
    std::string basename;  // set at registration
    std::string absname;   // set at registration
    int index = -1;        // position in its manager, -1 until registered
    int error = 0;         // 1 once loading it failed: it is not tried again
    std::string error_reason;  // why, for the selectors; may be empty

    // The name in lower case.
    std::string getSortKey() const;
};

// The folders a resource scan searches.
struct ResourceDirs {
    std::string data;   // the data folder
    std::string maint;  // the user's maint folder (searched, never created)
    std::string user;   // the user folder
};

// Folders to scan, in order and without repeats: those of the environment
// variable `env` (a path list), then for each base folder (data, maint, user)
// each entry of `search`; an entry ending in "-*" stands for the folder and
// its sorted siblings whose names continue with "-".
std::vector<std::string> getSearchDirs(const ResourceDirs& dirs, const std::vector<std::string>& search,
                                       const std::string& env = {});

// A registry that numbers its resources in registration order and finds them
// by name or file. Registering a resource twice, or under a name in use, is a
// programming error: callers look the name up first.
template <class T>
class ResourceManager {
public:
    virtual ~ResourceManager() = default;

    int getSelected() const { return selected_; }
    void setSelected(int index) {
        TAVRO_ASSERT(index >= -1 && index < len());
        selected_ = index;
    }
    int len() const { return static_cast<int>(all_.size()); }

    T* get(int index) const { return index >= 0 && index < len() ? all_[index].get() : nullptr; }
    T* getByName(const std::string& name) const { return find(by_name_, name); }
    T* getByBasename(const std::string& basename) const { return find(by_basename_, basename); }
    T* getByFilename(const std::string& filename) const { return find(by_filename_, filename); }
    T* getByAbsname(const std::string& absname) const { return find(by_absname_, absname); }

    std::vector<T*> getAll() const {
        std::vector<T*> out;
        out.reserve(all_.size());
        for (const auto& r : all_) out.push_back(r.get());
        return out;
    }
    // Sorted by sort key; built on first use and kept until the next registration.
    const std::vector<T*>& getAllSortedByName() const;

    T& registerResource(std::unique_ptr<T> resource);

private:
    static T* find(const std::unordered_map<std::string, T*>& map, const std::string& key) {
        const auto it = map.find(key);
        return it == map.end() ? nullptr : it->second;
    }

    std::vector<std::unique_ptr<T>> all_;
    std::unordered_map<std::string, T*> by_name_, by_filename_, by_basename_, by_absname_;
    mutable std::optional<std::vector<T*>> sorted_;
    int selected_ = -1;
};

// Fills in `basename` and `absname` from `filename`.
void completeResourcePaths(Resource& r);

template <class T>
T& ResourceManager<T>::registerResource(std::unique_ptr<T> resource) {
    TAVRO_ASSERT(resource && resource->index == -1);
    TAVRO_ASSERT_MSG(!resource->name.empty() && !by_name_.contains(resource->name), resource->name);
    T& r = *resource;
    by_name_[r.name] = &r;
    if (!r.filename.empty()) {
        completeResourcePaths(r);
        by_filename_[r.filename] = &r;
        by_basename_[r.basename] = &r;
        by_absname_[r.absname] = &r;
    }
    r.index = len();
    all_.push_back(std::move(resource));
    sorted_.reset();
    return r;
}

template <class T>
const std::vector<T*>& ResourceManager<T>::getAllSortedByName() const {
    if (!sorted_) {
        std::vector<std::pair<std::string, T*>> keyed;
        for (const auto& r : all_) keyed.emplace_back(r->getSortKey(), r.get());
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        sorted_.emplace();
        for (auto& k : keyed) sorted_->push_back(k.second);
    }
    return *sorted_;
}

// ---- Card-set classification

namespace CSI {

inline constexpr int TYPE_FRENCH = 1;
inline constexpr int TYPE_HANAFUDA = 2;
inline constexpr int TYPE_TAROCK = 3;
inline constexpr int TYPE_MAHJONGG = 4;
inline constexpr int TYPE_HEXADECK = 5;
inline constexpr int TYPE_MUGHAL_GANJIFA = 6;
inline constexpr int TYPE_NAVAGRAHA_GANJIFA = 7;
inline constexpr int TYPE_DASHAVATARA_GANJIFA = 8;
inline constexpr int TYPE_TRUMP_ONLY = 9;
inline constexpr int TYPE_MATCHING = 10;
inline constexpr int TYPE_PUZZLE = 11;
inline constexpr int TYPE_ISHIDO = 12;

inline constexpr int SIZE_TINY = 1;
inline constexpr int SIZE_SMALL = 2;
inline constexpr int SIZE_MEDIUM = 3;
inline constexpr int SIZE_LARGE = 4;
inline constexpr int SIZE_XLARGE = 5;
inline constexpr int SIZE_HIRES = 6;

inline constexpr int SUBTYPE_NONE = 0;
inline constexpr int SUBTYPE_JOKER_DECK = 1;
inline constexpr int SUBTYPE_3X3 = 3;
inline constexpr int SUBTYPE_4X4 = 4;
inline constexpr int SUBTYPE_5X5 = 5;
inline constexpr int SUBTYPE_6X6 = 6;
inline constexpr int SUBTYPE_7X7 = 7;
inline constexpr int SUBTYPE_8X8 = 8;
inline constexpr int SUBTYPE_9X9 = 9;
inline constexpr int SUBTYPE_10X10 = 10;

// Largest card count a set of a variable type may state.
inline constexpr int MAX_VARIABLE_CARDS = 10000;

// One row of the card-set type table; the labels are untranslated.
struct TypeRow {
    int code;
    const char* type;       // long label ("French type (52-54 cards)")
    const char* type_name;  // short label ("French")
    const char* type_id;    // folder of the type's generic bottoms
    const char* suits;      // one letter per suit
    int ranks;
    int trumps;  // -1: the set's own card count
    int nbottoms;
    int nletters;
    int nshadows;
};

// The row of a type code, or null for a code outside the table.
const TypeRow* typeRow(int type);
const std::vector<TypeRow>& TYPES();

// Translated labels by code; the date labels are not translated.
const std::map<int, std::string>& TYPE();
const std::map<int, std::string>& TYPE_NAME();
const std::map<int, std::string>& STYLE();
const std::map<int, std::string>& NATIONALITY();
const std::map<int, std::string>& DATE();
// Subtype names: French and Puzzle only; other types give an empty map.
const std::map<int, std::string>& SUBTYPE_NAME(int type);

}  // namespace CSI

// What a config.txt states.
struct CardsetDescription {
    int version = 1;
    std::string ext = ".gif";
    int type = CSI::TYPE_FRENCH;
    int ncards = -1;
    std::vector<int> styles;  // style and nationality codes, without repeats
    int year = 0;
    int subtype = 0;
    bool mahjongg3d = false;
    std::string ident;
    int CARDW = 0;
    int CARDH = 0;
    int CARDD = 0;
    int CARD_XOFFSET = 0;
    int CARD_YOFFSET = 0;
    int SHADOW_XOFFSET = 0;
    int SHADOW_YOFFSET = 0;
    int backindex = 0;
    std::vector<std::string> backnames;
    int CARD_DX = 0;
    int CARD_DY = 0;
};

struct CardsetConfig : CardsetDescription {
    std::string name;
};

struct CardsetClassification {
    int type = 0;
    int subtype = 0;
    int size = 0;
    std::vector<int> styles;
    std::vector<int> nationalities;
    std::vector<int> dates;
};

class Cardset : public Resource, public CardsetDescription {
public:
    Cardset() = default;
    // The description's fields, with the set's folder.
    Cardset(const CardsetConfig& config, std::string dir);

    std::vector<int> ranks;
    std::string suits;
    std::vector<int> trumps;
    int nbottoms = 7;
    int nletters = 4;
    int nshadows = 14;
    CardsetClassification si;
    std::optional<std::string> backname;
    std::string dir;

    // "01c" ... "13c", "01s" ... then "01z", "02z" ... for the trumps.
    std::vector<std::string> getFaceCardNames() const;
    // Four rows of faces for the card-set selector, and the column count.
    std::pair<std::vector<std::string>, int> getPreviewCardNames() const;
    // A name found in `backnames` sets the index; the index is taken modulo
    // the number of backs; `backname` then follows the index.
    void updateCardback(const std::optional<std::string>& name = std::nullopt,
                        std::optional<int> index = std::nullopt);
};

class CardsetManager : public ResourceManager<Cardset> {
public:
    // Completes and classifies the set and registers it; a set of an unknown
    // type (or a variable type with an impossible card count) is not registered
    // and the result is null.
    Cardset* registerResource(std::unique_ptr<Cardset> cs);

    // Sorted names of the required kinds of card set that nothing registered provides.
    std::vector<std::string> identify_missing_cardsets() const;

    std::map<int, int> registered_types;
    std::map<int, std::map<int, int>> registered_subtypes;
    std::map<int, int> type_max_cards;
    std::map<int, int> registered_sizes;
    std::map<int, int> registered_styles;
    std::map<int, int> registered_nationalities;
    std::map<int, int> registered_dates;
    bool uncategorized_styles = false;
    bool uncategorized_nationalities = false;
    bool uncategorized_dates = false;
    // Card-set folders that were found but cannot be used, with the reason,
    // so that the selector can show them instead of leaving the player guessing.
    struct Unusable {
        std::string folder;
        std::string name;  // the folder's name when its config.txt gave none
        std::string reason;
    };
    std::vector<Unusable> unusable;
};

// The size class of a card set from its card size.
int cardsetSizeClass(int width, int height);

// ---- Table tiles, samples, music

namespace TTI {
inline constexpr int SIZE_UNKNOWN = 0;
inline constexpr int SIZE_TILE = 1;
inline constexpr int SIZE_SD = 2;
inline constexpr int SIZE_HD = 3;
inline constexpr int SIZE_4K = 4;
}  // namespace TTI

class Tile : public Resource {
public:
    std::optional<std::string> color;  // only the plain-colour entry has one
    int stretch = 0;
    int save_aspect = 0;
    int size = TTI::SIZE_UNKNOWN;
};

// The size class of a table tile of that many pixels.
int tileSizeClass(int width, int height);

class TileManager : public ResourceManager<Tile> {
public:
    // Measures the picture (with the image library) for its size class, then registers.
    Tile& registerResource(std::unique_ptr<Tile> tile);
};

class Sample : public Resource {
public:
    int volume = -1;
};

class Music : public Sample {};

class SampleManager : public ResourceManager<Sample> {};
class MusicManager : public SampleManager {};

}  // namespace tavro
