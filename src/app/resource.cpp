// Resource registries, the resource folder search and the card-set tables.
#include "app/resource.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/picture.h"
#include "engine/core/console.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/host/resampling.h"

namespace tavro {

namespace fs = std::filesystem;

namespace {

// Whitespace is cut from both ends; an all-whitespace text gives an empty one.
std::string trim(const std::string& s) {
    const char* ws = " \t\n\r\f\v";
    const auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Lower case for ASCII and the Latin-1 letters, which is what card-set and
// background names use.
std::string lowerName(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < s.size()) {
            auto d = static_cast<unsigned char>(s[i + 1]);
            if (d >= 0x80 && d <= 0x9E && d != 0x97) d += 0x20;  // À..Þ except ×
            out += static_cast<char>(c);
            out += static_cast<char>(d);
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The first n characters of a UTF-8 text.
std::string cutChars(const std::string& s, std::size_t n) {
    // Counts lead bytes and skips the continuation bytes after each, so a character is never cut
    // in half: cutting "Café!" at 4 gives "Café".
    std::size_t i = 0, count = 0;
    while (i < s.size() && count < n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        ++count;
    }
    return s.substr(0, i);
}

std::string normPath(const std::string& p) {
    // lexically_normal keeps a trailing separator, so it is stripped here (though not from a lone
    // root "/") to make "a/b/" and "a/b" equal for the duplicate check in getSearchDirs.
    std::string r = fs::path(p).lexically_normal().string();
    while (r.size() > 1 && (r.back() == '/' || r.back() == '\\')) r.pop_back();
    return r;
}

// Rounds towards negative infinity, unlike plain division: floorDiv(-150, 100) is -2, not -1.
int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// In [0, n) for positive n: floorMod(-1, 4) is 3. n must not be zero.
int floorMod(int a, int n) { return ((a % n) + n) % n; }

// The labels are translated when this is called, so a table held in a static keeps the language of
// its first use.
template <class Map>
std::map<int, std::string> translated(const Map& labels) {
    std::map<int, std::string> out;
    for (const auto& [code, label] : labels) out.emplace(code, _(label));
    return out;
}

#ifdef _WIN32
constexpr char PATH_LIST_SEP = ';';
#else
constexpr char PATH_LIST_SEP = ':';
#endif

}  // namespace

// Sorting by this key ignores the case of ASCII and Latin-1 letters.
std::string Resource::getSortKey() const { return lowerName(name); }

void completeResourcePaths(Resource& r) {
    std::error_code ec;
    fs::path abs = fs::absolute(r.filename, ec);
    // If the absolute path cannot be made, absname is the file name as given.
    r.absname = ec ? r.filename : abs.lexically_normal().string();
    r.basename = fs::path(r.filename).filename().string();
}

// Environment folders come first, then each search entry under the data, maint and user bases in
// that order. An entry ending in "-*", such as "cardsets-*", adds the folder cardsets and then
// each sibling whose name starts with "cardsets-", in name order. Only existing folders are kept,
// each once, at its first place.
std::vector<std::string> getSearchDirs(const ResourceDirs& dirs, const std::vector<std::string>& search,
                                       const std::string& env) {
    std::vector<std::string> result;
    const auto add = [&](const std::string& folder) {
        const std::string p = normPath(folder);
        std::error_code ec;
        // Paths are compared after normPath, so spellings that normalise alike count as one
        // folder.
        if (p.empty() || !fs::is_directory(p, ec) || ec) return;
        if (std::find(result.begin(), result.end(), p) == result.end()) result.push_back(p);
    };
    if (!env.empty()) {
        if (const char* value = std::getenv(env.c_str())) {
            const std::string list = value;
            std::size_t start = 0;
            for (;;) {
                const std::size_t end = list.find(PATH_LIST_SEP, start);
                // Empty or blank pieces, as in "a::b" or after a trailing separator, are skipped.
                const std::string piece = trim(list.substr(start, end == std::string::npos ? end : end - start));
                if (!piece.empty()) add(piece);
                if (end == std::string::npos) break;
                start = end + 1;
            }
        }
    }
    for (const std::string& base : {dirs.data, dirs.maint, dirs.user}) {
        std::error_code ec;
        // A missing or empty base is skipped without a message.
        if (base.empty() || !fs::is_directory(base, ec)) continue;
        for (const std::string& entry : search) {
            if (!entry.ends_with("-*")) {
                add((fs::path(base) / entry).string());
                continue;
            }
            // The folder itself, without "-*", is added before its siblings.
            const fs::path folder = fs::path(normPath((fs::path(base) / entry.substr(0, entry.size() - 2)).string()));
            add(folder.string());
            const std::string prefix = folder.filename().string() + "-";
            std::vector<std::string> siblings;
            std::error_code lec;
            for (fs::directory_iterator it(folder.parent_path(), lec), end; !lec && it != end; it.increment(lec)) {
                const std::string n = it->path().filename().string();
                if (n.starts_with(prefix)) siblings.push_back((folder.parent_path() / n).string());
            }
            // When the parent cannot be listed only the siblings are lost; the folder itself was
            // added above.
            if (lec) {
                print_err("cannot list " + folder.parent_path().string() + ": " + lec.message(), 0);
                continue;
            }
            // Directory iteration has no fixed order; sorting makes the search order the same on
            // every run.
            std::sort(siblings.begin(), siblings.end());
            for (const auto& s : siblings) add(s);
        }
    }
    if (settings().DEBUG >= 6) {
        std::string line = "getSearchDirs " + env + " ->";
        for (const auto& r : result) line += " " + r;
        std::cerr << line << '\n';
    }
    return result;
}

// ---- CSI

namespace CSI {

const std::vector<TypeRow>& TYPES() {
    // Built on first use and read by typeRow, TYPE and TYPE_NAME; registerResource takes each
    // type's suits, ranks, trumps and picture counts from its row.
    static const std::vector<TypeRow> rows = {
        {TYPE_FRENCH, n_("French type (52-54 cards)"), n_("French"), "french", "cshd", 13, 0, 7, 4, 14},
        {TYPE_HANAFUDA, n_("Hanafuda type (48 cards)"), n_("Hanafuda"), "hanafuda", "abcdefghijkl", 4, 0, 15, 4, 14},
        {TYPE_TAROCK, n_("Tarock type (78 cards)"), n_("Tarock"), "tarock", "cshd", 14, 22, 8, 4, 14},
        {TYPE_MAHJONGG, n_("Mahjongg type (42 tiles)"), n_("Mahjongg"), "mahjongg", "abc", 10, 12, 0, 0, 0},
        {TYPE_HEXADECK, n_("Hex A Deck type (68 cards)"), n_("Hex A Deck"), "hex-a-deck", "cshd", 16, 4, 8, 4, 14},
        {TYPE_MUGHAL_GANJIFA, n_("Mughal Ganjifa type (96 cards)"), n_("Mughal Ganjifa"), "mughal-ganjifa",
         "abcdefgh", 12, 0, 11, 4, 14},
        {TYPE_NAVAGRAHA_GANJIFA, n_("Navagraha Ganjifa type (108 cards)"), n_("Navagraha Ganjifa"),
         "navagraha-ganjifa", "abcdefghi", 12, 0, 12, 4, 14},
        {TYPE_DASHAVATARA_GANJIFA, n_("Dashavatara Ganjifa type (120 cards)"), n_("Dashavatara Ganjifa"),
         "dashavatara-ganjifa", "abcdefghij", 12, 0, 13, 4, 14},
        {TYPE_TRUMP_ONLY, n_("Trumps only type (variable cards)"), n_("Trumps only"), "trumps-only", "", 0, -1, 1, 0,
         0},
        {TYPE_MATCHING, n_("Matching type (variable cards)"), n_("Matching"), "matching", "", 0, -1, 1, 0, 0},
        {TYPE_PUZZLE, n_("Puzzle type (variable pieces)"), n_("Puzzle"), "puzzle", "", 0, -1, 1, 0, 0},
        {TYPE_ISHIDO, n_("Ishido type (36 tiles)"), n_("Ishido"), "ishido", "abcdef", 6, 0, 1, 0, 0},
    };
    return rows;
}

const TypeRow* typeRow(int type) {
    // A linear search; null for a type code not in the table, which registerResource treats as a
    // card set to reject.
    for (const auto& r : TYPES())
        if (r.code == type) return &r;
    return nullptr;
}

const std::map<int, std::string>& TYPE() {
    static const std::map<int, std::string> m = [] {
        std::map<int, std::string> out;
        for (const auto& r : TYPES()) out.emplace(r.code, _(r.type));
        return out;
    }();
    return m;
}

const std::map<int, std::string>& TYPE_NAME() {
    static const std::map<int, std::string> m = [] {
        std::map<int, std::string> out;
        for (const auto& r : TYPES()) out.emplace(r.code, _(r.type_name));
        return out;
    }();
    return m;
}

const std::map<int, std::string>& STYLE() {
    // Style codes run 1 to 38 and nationality codes from 1001, so one list of a card set's codes
    // can be split between the two tables by lookup.
    static const std::map<int, std::string> m = translated(std::map<int, const char*>{
        {35, n_("Abstract")},      {1, n_("Adult")},         {2, n_("Animals")},
        {3, n_("Anime")},          {4, n_("Art")},           {5, n_("Cartoons")},
        {6, n_("Children")},       {7, n_("Classic Look")},  {8, n_("Collectors")},
        {9, n_("Computers")},      {36, n_("Divination")},   {10, n_("Engines")},
        {11, n_("Fantasy")},       {37, n_("Four Color")},   {30, n_("Ganjifa")},
        {12, n_("Hanafuda")},      {29, n_("Hex A Deck")},   {13, n_("Holiday")},
        {34, n_("Ishido")},        {28, n_("Mahjongg")},     {32, n_("Matching")},
        {38, n_("Monochrome")},    {14, n_("Movies")},       {31, n_("Matrix")},
        {15, n_("Music")},         {16, n_("Nature")},       {17, n_("Operating Systems")},
        {19, n_("People")},        {20, n_("Places")},       {21, n_("Plain")},
        {22, n_("Products")},      {33, n_("Puzzle")},       {18, n_("Round Cardsets")},
        {23, n_("Science Fiction")}, {24, n_("Sports")},     {27, n_("Tarock")},
        {25, n_("Vehicles")},      {26, n_("Video Games")},
    });
    return m;
}

const std::map<int, std::string>& NATIONALITY() {
    static const std::map<int, std::string> m = translated(std::map<int, const char*>{
        {1021, n_("Australia")},     {1001, n_("Austria")},       {1019, n_("Belgium")},
        {1010, n_("Canada")},        {1011, n_("China")},         {1012, n_("Czech Republic")},
        {1013, n_("Denmark")},       {1003, n_("England")},       {1004, n_("France")},
        {1006, n_("Germany")},       {1014, n_("Great Britain")}, {1015, n_("Hungary")},
        {1020, n_("India")},         {1005, n_("Italy")},         {1016, n_("Japan")},
        {1002, n_("Netherlands")},   {1022, n_("Portugal")},      {1007, n_("Russia")},
        {1008, n_("Spain")},         {1017, n_("Sweden")},        {1009, n_("Switzerland")},
        {1018, n_("USA")},
    });
    return m;
}

const std::map<int, std::string>& DATE() {
    static const std::map<int, std::string> m = [] {
        std::map<int, std::string> out;
        // One entry per century from 10 to 22: code 19 reads "1900 - 1999".
        for (int c = 10; c <= 22; ++c) out.emplace(c, std::to_string(c * 100) + " - " + std::to_string(c * 100 + 99));
        return out;
    }();
    return m;
}

const std::map<int, std::string>& SUBTYPE_NAME(int type) {
    // Types without subtypes get the empty map, so at() on it throws; callers look up only
    // subtypes listed for French or Puzzle.
    static const std::map<int, std::string> none;
    static const std::map<int, std::string> french = translated(std::map<int, const char*>{
        {SUBTYPE_NONE, n_("No Jokers")}, {SUBTYPE_JOKER_DECK, n_("Joker Deck")}});
    static const std::map<int, std::string> puzzle = translated(std::map<int, const char*>{
        {3, n_("3x3")}, {4, n_("4x4")}, {5, n_("5x5")}, {6, n_("6x6")},
        {7, n_("7x7")}, {8, n_("8x8")}, {9, n_("9x9")}, {10, n_("10x10")}});
    if (type == TYPE_FRENCH) return french;
    if (type == TYPE_PUZZLE) return puzzle;
    return none;
}

}  // namespace CSI

// ---- Cardset

Cardset::Cardset(const CardsetConfig& config, std::string dir_) : CardsetDescription(config), dir(std::move(dir_)) {
    name = config.name;
}

std::vector<std::string> Cardset::getFaceCardNames() const {
    std::vector<std::string> names;
    char buf[32];
    // Suits outer, ranks inner, then the trumps: rank 0 of suit 'c' is "01c", trump 0 is "01z".
    // registerResource sets ncards to this same count, so the assertion holds for a registered
    // set.
    for (char suit : suits)
        for (int rank : ranks) {
            std::snprintf(buf, sizeof buf, "%02d%c", rank + 1, suit);
            names.emplace_back(buf);
        }
    for (int trump : trumps) {
        std::snprintf(buf, sizeof buf, "%02dz", trump + 1);
        names.emplace_back(buf);
    }
    TAVRO_ASSERT_MSG(static_cast<int>(names.size()) == ncards, name);
    return names;
}

std::pair<std::vector<std::string>, int> Cardset::getPreviewCardNames() const {
    const std::vector<std::string> names = getFaceCardNames();
    // Sets without suits or ranks preview their first 16 cards, four to a row.
    if (ranks.empty() || suits.empty()) {
        const std::size_t n = std::min<std::size_t>(16, names.size());
        return {std::vector<std::string>(names.begin(), names.begin() + static_cast<long>(n)), 4};
    }
    const int R = static_cast<int>(ranks.size());
    int S = static_cast<int>(suits.size());
    // Suits are capped at four only when there are at least four ranks.
    if (R >= 4) S = std::min(S, 4);
    const int n = static_cast<int>(names.size());
    std::vector<std::string> out;
    // Rank 0 and the last three ranks, one row per rank with S cards each, taken as suit * R +
    // rank. With fewer than three ranks R - 3 goes negative, and floorMod wraps such an index
    // round to the end of the list.
    for (int rank : {0, R - 3, R - 2, R - 1})
        for (int suit = 0; suit < S; ++suit) out.push_back(names[floorMod(suit * R + rank, n)]);
    return {out, S};
}

void Cardset::updateCardback(const std::optional<std::string>& name_, std::optional<int> index) {
    // A known name wins over the index; an unknown one falls back to the index or, without one,
    // the current backindex.
    if (name_) {
        const auto it = std::find(backnames.begin(), backnames.end(), *name_);
        if (it != backnames.end()) index = static_cast<int>(it - backnames.begin());
    }
    const int n = static_cast<int>(backnames.size());
    // Without backs the index is 0 and no name is set.
    if (n == 0) {
        backindex = 0;
        backname.reset();
        return;
    }
    // A stored index out of range (a shorter back list than before) is wrapped too.
    backindex = floorMod(index.value_or(backindex), n);
    // With three backs an index of -1 wraps to 2.
    backname = backnames[backindex];
}

int cardsetSizeClass(int w, int h) {
    // The first class both sides fit: 58 x 90 is too wide for tiny and too tall for small, so it
    // is medium.
    if (w <= 55 && h <= 72) return CSI::SIZE_TINY;
    if (w <= 60 && h <= 85) return CSI::SIZE_SMALL;
    if (w <= 75 && h <= 105) return CSI::SIZE_MEDIUM;
    if (w <= 90 && h <= 125) return CSI::SIZE_LARGE;
    if (w <= 150 && h <= 210) return CSI::SIZE_XLARGE;
    return CSI::SIZE_HIRES;
}

Cardset* CardsetManager::registerResource(std::unique_ptr<Cardset> cs) {
    const CSI::TypeRow* row = CSI::typeRow(cs->type);
    // An unknown type is rejected before anything is changed or counted.
    if (!row) return nullptr;
    Cardset& c = *cs;
    // Only types whose row gives a negative trump count take their card count from the card set,
    // and that count must lie in 1..MAX_VARIABLE_CARDS.
    if (row->trumps < 0 && (c.ncards < 1 || c.ncards > CSI::MAX_VARIABLE_CARDS)) {
        print_err(c.dir + ": " + _("cardset states an impossible number of cards") + " (" +
                  std::to_string(c.ncards) + ")");
        return nullptr;
    }
    c.si.type = c.type;
    c.si.subtype = c.subtype;
    // Suits, ranks and trumps are rebuilt from the type row, whatever the set's config held.
    c.suits = row->suits;
    c.ranks.clear();
    for (int r = 0; r < row->ranks; ++r) c.ranks.push_back(r);
    c.trumps.clear();
    const int ntrumps = row->trumps >= 0 ? row->trumps : c.ncards;
    for (int t = 0; t < ntrumps; ++t) c.trumps.push_back(t);
    c.nbottoms = row->nbottoms;
    c.nletters = row->nletters;
    c.nshadows = row->nshadows;
    // A French joker deck has two trumps and eight bottoms in place of the row's counts.
    if (c.type == CSI::TYPE_FRENCH && c.subtype == CSI::SUBTYPE_JOKER_DECK) {
        c.trumps = {0, 1};
        c.nbottoms = 8;
    }
    // Recounted from what was just built, as suits times ranks plus trumps.
    c.ncards = static_cast<int>(c.ranks.size() * c.suits.size() + c.trumps.size());
    c.name = cutChars(c.name, 30);
    c.si.size = cardsetSizeClass(c.CARDW, c.CARDH);

    c.si.styles.clear();
    c.si.nationalities.clear();
    // A code found in neither table is dropped.
    for (int code : c.styles) {
        if (CSI::STYLE().contains(code)) c.si.styles.push_back(code);
        if (CSI::NATIONALITY().contains(code)) c.si.nationalities.push_back(code);
    }
    c.si.dates.clear();
    // floorDiv keeps negative years out of century 0: year 1987 gives 19, year -50 gives -1, and
    // only centuries the DATE table lists are kept.
    const int century = floorDiv(c.year, 100);
    if (CSI::DATE().contains(century)) c.si.dates.push_back(century);

    c.updateCardback();
    ResourceManager<Cardset>::registerResource(std::move(cs));

    // The tallies are taken only once the set is registered; a set without styles or
    // nationalities, or with year 0, marks that category as holding uncategorized sets.
    if (c.si.styles.empty()) uncategorized_styles = true;
    for (int s : c.si.styles) ++registered_styles[s];
    if (c.si.nationalities.empty()) uncategorized_nationalities = true;
    for (int s : c.si.nationalities) ++registered_nationalities[s];
    if (c.year == 0) uncategorized_dates = true;
    for (int d : c.si.dates) ++registered_dates[d];
    ++registered_types[c.type];
    ++registered_subtypes[c.type][c.subtype];
    // The largest card count per type is what identify_missing_cardsets checks trumps-only sets
    // against.
    type_max_cards[c.type] = std::max(type_max_cards[c.type], c.ncards);
    ++registered_sizes[c.si.size];
    return &c;
}

std::vector<std::string> CardsetManager::identify_missing_cardsets() const {
    struct Required {
        int type;
        std::vector<int> subtypes;
    };
    static const Required REQUIRED[] = {
        {CSI::TYPE_FRENCH, {CSI::SUBTYPE_JOKER_DECK}},
        {CSI::TYPE_HANAFUDA, {}},
        {CSI::TYPE_TAROCK, {}},
        {CSI::TYPE_MAHJONGG, {}},
        {CSI::TYPE_HEXADECK, {}},
        {CSI::TYPE_MUGHAL_GANJIFA, {}},
        {CSI::TYPE_DASHAVATARA_GANJIFA, {}},
        {CSI::TYPE_TRUMP_ONLY, {}},
        {CSI::TYPE_PUZZLE, {3, 4, 5, 6, 7, 8, 9, 10}},
        {CSI::TYPE_ISHIDO, {}},
    };
    std::vector<std::string> missing;
    // A type with no set at all is reported by name alone; otherwise each required subtype that is
    // absent is reported as "Type (Subtype)".
    for (const auto& req : REQUIRED) {
        const std::string& type_name = CSI::TYPE_NAME().at(req.type);
        if (!registered_types.contains(req.type)) {
            missing.push_back(type_name);
            continue;
        }
        const auto sub = registered_subtypes.find(req.type);
        for (int s : req.subtypes)
            if (sub == registered_subtypes.end() || !sub->second.contains(s))
                missing.push_back(type_name + " (" + CSI::SUBTYPE_NAME(req.type).at(s) + ")");
        if (req.type == CSI::TYPE_TRUMP_ONLY) {
            const auto it = type_max_cards.find(req.type);
            // Trumps-only sets also need one with at least 100 cards.
            if (it == type_max_cards.end() || it->second < 100) {
                // The closing parenthesis is part of the translated text, giving "Trumps only
                // (With 100 or more cards)" in English; a translation without the placeholder is
                // used unchanged.
                std::string text = _("With %(cards)d or more cards)");
                const auto at = text.find("%(cards)d");
                if (at != std::string::npos) text.replace(at, 9, "100");
                missing.push_back(type_name + " (" + text);
            }
        }
    }
    // Sorted by the translated text, so the order follows the language.
    std::sort(missing.begin(), missing.end());
    return missing;
}

// ---- Tiles

int tileSizeClass(int w, int h) {
    // One side below a bound is enough for the smaller class: 1920 x 600 is SD because 600 < 720.
    if (w < 640 || h < 480) return TTI::SIZE_TILE;
    if (w < 1280 || h < 720) return TTI::SIZE_SD;
    if (w < 3840 || h < 2160) return TTI::SIZE_HD;
    return TTI::SIZE_4K;
}

Tile& TileManager::registerResource(std::unique_ptr<Tile> tile) {
    // The size stays unknown without the image library or when the file's size cannot be read.
    tile->size = TTI::SIZE_UNKNOWN;
    if (USE_IMAGE_LIBRARY && !tile->filename.empty())
        if (const auto size = pictureFileSize(tile->filename)) tile->size = tileSizeClass(size->first, size->second);
    return ResourceManager<Tile>::registerResource(std::move(tile));
}

}  // namespace tavro
