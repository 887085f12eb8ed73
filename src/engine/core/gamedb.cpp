// The game database: GI tables, GameInfo derivations and checks, the registry,
// and the reader and writer of custom-game (plug-in) texts.
#include "engine/core/gamedb.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include <unistd.h>

#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/core/text.h"

namespace tavro {

namespace {

void printWarning(const std::string& message) {
    std::cerr << settings().PACKAGE << ": WARNING: " << message << std::endl;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Length of the well-formed UTF-8 sequence at s[i], or 0 when there is none.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t n;
    unsigned lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;   // overlong
        if (c == 0xED) hi = 0x9F;   // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;   // overlong
        if (c == 0xF4) hi = 0x8F;   // above U+10FFFF
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

bool isValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8SequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// The text with every byte that is not part of a well-formed UTF-8 sequence dropped.
std::string decodeName(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    bool dropped = false;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8SequenceLength(s, i);
        if (n == 0) {
            dropped = true;
            ++i;
            continue;
        }
        out.append(s.substr(i, n));
        i += n;
    }
    if (dropped) printWarning("game name is not valid UTF-8, undecodable bytes dropped: " + out);
    return out;
}

std::string translateName(const std::string& name) {
    return settings().TRANSLATE_GAME_NAMES ? _(name) : name;
}

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

bool isModuleName(std::string_view s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

}  // namespace

namespace GI {

namespace {

SelectRow _gen_select(const char* title, int game_type) {
    return {title, [game_type](const GameInfo& gi) { return gi.si.game_type == game_type; }};
}

bool isGanjifa(int t) {
    return t == GT_MUGHAL_GANJIFA || t == GT_NAVAGRAHA_GANJIFA || t == GT_DASHAVATARA_GANJIFA;
}

bool isFrench(int t) {
    return !(isGanjifa(t) || t == GT_HANAFUDA || t == GT_HEXADECK || t == GT_TAROCK);
}

std::vector<SelectRow> flaggedRows(int flag) {
    const auto row = [flag](const char* title, bool (*test)(int)) {
        return SelectRow{title, [flag, test](const GameInfo& gi) {
                             return (gi.si.game_flags & flag) != 0 && test(gi.si.game_type);
                         }};
    };
    return {
        row(n_("French type"), isFrench),
        row(n_("Ganjifa type"), isGanjifa),
        row(n_("Hanafuda type"), [](int t) { return t == GT_HANAFUDA; }),
        row(n_("Hex A Deck type"), [](int t) { return t == GT_HEXADECK; }),
        row(n_("Tarock type"), [](int t) { return t == GT_TAROCK; }),
    };
}

}  // namespace

const std::vector<TypeName>& TYPE_NAMES() {
    static const std::vector<TypeName> v{
        {GT_BAKERS_DOZEN, n_("Baker's Dozen")},
        {GT_BELEAGUERED_CASTLE, n_("Beleaguered Castle")},
        {GT_CANFIELD, n_("Canfield")},
        {GT_FAN_TYPE, n_("Fan")},
        {GT_FORTY_THIEVES, n_("Forty Thieves")},
        {GT_FREECELL, n_("FreeCell")},
        {GT_GOLF, n_("Golf")},
        {GT_GYPSY, n_("Gypsy")},
        {GT_KLONDIKE, n_("Klondike")},
        {GT_MONTANA, n_("Montana")},
        {GT_NAPOLEON, n_("Napoleon")},
        {GT_NUMERICA, n_("Numerica")},
        {GT_PAIRING_TYPE, n_("Pairing")},
        {GT_PICTURE_GALLERY, n_("Picture Gallery")},
        {GT_RAGLAN, n_("Raglan")},
        {GT_SIMPLE_TYPE, n_("Simple games")},
        {GT_SPIDER, n_("Spider")},
        {GT_TERRACE, n_("Terrace")},
        {GT_YUKON, n_("Yukon")},
        {GT_1DECK_TYPE, n_("One-Deck games")},
        {GT_2DECK_TYPE, n_("Two-Deck games")},
        {GT_3DECK_TYPE, n_("Three-Deck games")},
        {GT_4DECK_TYPE, n_("Four-Deck games")},
        {GT_MAHJONGG, n_("Mahjongg")},
        {GT_HANAFUDA, n_("Hanafuda")},
        {GT_MUGHAL_GANJIFA, n_("Mughal Ganjifa")},
        {GT_DASHAVATARA_GANJIFA, n_("Dashavatara Ganjifa")},
        {GT_CRIBBAGE_TYPE, n_("Cribbage")},
        {GT_HEXADECK, n_("Hex A Deck")},
        {GT_ISHIDO, n_("Ishido")},
        {GT_LIGHTS_OUT, n_("Lights Out")},
        {GT_MATRIX, n_("Matrix")},
        {GT_MEMORY, n_("Memory")},
        {GT_PEGGED, n_("Pegged")},
        {GT_POKER_TYPE, n_("Poker")},
        {GT_PUZZLE_TYPE, n_("Puzzle")},
        {GT_SAMEGAME, n_("Samegame")},
        {GT_SHISEN_SHO, n_("Shisen-Sho")},
        {GT_TAROCK, n_("Tarock")},
        {GT_HANOI, n_("Tower of Hanoi")},
        {GT_CUSTOM, n_("Custom")},
    };
    return v;
}

const char* typeName(int game_type) {
    for (const auto& t : TYPE_NAMES())
        if (t.type == game_type) return t.name;
    return nullptr;
}

const std::map<int, std::string>& SKILL_LEVELS() {
    static const std::map<int, std::string> m{
        {SL_LUCK, _("Luck only")},
        {SL_MOSTLY_LUCK, _("Mostly luck")},
        {SL_BALANCED, _("Balanced")},
        {SL_MOSTLY_SKILL, _("Mostly skill")},
        {SL_SKILL, _("Skill only")},
    };
    return m;
}

const std::vector<SelectRow>& SELECT_GAME_BY_TYPE() {
    static const std::vector<SelectRow> v{
        _gen_select(n_("Baker's Dozen type"), GT_BAKERS_DOZEN),
        _gen_select(n_("Beleaguered Castle type"), GT_BELEAGUERED_CASTLE),
        _gen_select(n_("Canfield type"), GT_CANFIELD),
        _gen_select(n_("Fan type"), GT_FAN_TYPE),
        _gen_select(n_("Forty Thieves type"), GT_FORTY_THIEVES),
        _gen_select(n_("FreeCell type"), GT_FREECELL),
        _gen_select(n_("Golf type"), GT_GOLF),
        _gen_select(n_("Gypsy type"), GT_GYPSY),
        _gen_select(n_("Klondike type"), GT_KLONDIKE),
        _gen_select(n_("Montana type"), GT_MONTANA),
        _gen_select(n_("Napoleon type"), GT_NAPOLEON),
        _gen_select(n_("Numerica type"), GT_NUMERICA),
        _gen_select(n_("Pairing type"), GT_PAIRING_TYPE),
        _gen_select(n_("Picture Gallery type"), GT_PICTURE_GALLERY),
        _gen_select(n_("Raglan type"), GT_RAGLAN),
        _gen_select(n_("Simple games"), GT_SIMPLE_TYPE),
        _gen_select(n_("Spider type"), GT_SPIDER),
        _gen_select(n_("Terrace type"), GT_TERRACE),
        _gen_select(n_("Yukon type"), GT_YUKON),
        _gen_select(n_("One-Deck games"), GT_1DECK_TYPE),
        _gen_select(n_("Two-Deck games"), GT_2DECK_TYPE),
        _gen_select(n_("Three-Deck games"), GT_3DECK_TYPE),
        _gen_select(n_("Four-Deck games"), GT_4DECK_TYPE),
    };
    return v;
}

const std::vector<SelectRow>& SELECT_ORIGINAL_GAME_BY_TYPE() {
    static const std::vector<SelectRow> v = flaggedRows(GT_ORIGINAL);
    return v;
}

const std::vector<SelectRow>& SELECT_CONTRIB_GAME_BY_TYPE() {
    static const std::vector<SelectRow> v = flaggedRows(GT_CONTRIB);
    return v;
}

const std::vector<SelectRow>& SELECT_ORIENTAL_GAME_BY_TYPE() {
    static const std::vector<SelectRow> v{
        _gen_select(n_("Dashavatara Ganjifa type"), GT_DASHAVATARA_GANJIFA),
        {n_("Ganjifa type"), [](const GameInfo& gi) { return isGanjifa(gi.si.game_type); }},
        _gen_select(n_("Hanafuda type"), GT_HANAFUDA),
        _gen_select(n_("Mughal Ganjifa type"), GT_MUGHAL_GANJIFA),
        _gen_select(n_("Navagraha Ganjifa type"), GT_NAVAGRAHA_GANJIFA),
    };
    return v;
}

const std::vector<SelectRow>& SELECT_SPECIAL_GAME_BY_TYPE() {
    static const std::vector<SelectRow> v{
        _gen_select(n_("Cribbage type"), GT_CRIBBAGE_TYPE),
        _gen_select(n_("Hex A Deck type"), GT_HEXADECK),
        _gen_select(n_("Ishido type"), GT_ISHIDO),
        _gen_select(n_("Lights Out type"), GT_LIGHTS_OUT),
        _gen_select(n_("Matrix type"), GT_MATRIX),
        _gen_select(n_("Memory type"), GT_MEMORY),
        _gen_select(n_("Pegged type"), GT_PEGGED),
        _gen_select(n_("Poker type"), GT_POKER_TYPE),
        _gen_select(n_("Puzzle type"), GT_PUZZLE_TYPE),
        _gen_select(n_("Samegame type"), GT_SAMEGAME),
        _gen_select(n_("Shisen-Sho type"), GT_SHISEN_SHO),
        _gen_select(n_("Tarock type"), GT_TAROCK),
        _gen_select(n_("Tower of Hanoi type"), GT_HANOI),
    };
    return v;
}

bool isFrenchGame(const GameInfo& gi) {
    if (gi.category != GC_FRENCH || gi.si.game_type == GT_MAHJONGG) return false;
    for (const auto* rows : {&SELECT_ORIENTAL_GAME_BY_TYPE(), &SELECT_SPECIAL_GAME_BY_TYPE()})
        for (const SelectRow& row : *rows)
            if (row.test(gi)) return false;
    return true;
}

const std::map<int, int>& PROTECTED_GAMES() {
    static const std::map<int, int> m{
        {22, 106},     {32, 901},     {52, 903},     {72, 115},     {75, 126},
        {82, 901},     {155, 5034},   {156, 5035},   {262, 105},    {283, 25},
        {902, 88},     {904, 68},     {237, 22231},  {297, 631},    {526, 447},
        {640, 566},    {5025, 5600},  {5032, 5601},  {5043, 5602},  {5046, 5603},
        {5051, 5604},  {5061, 5605},  {5062, 5606},  {5066, 5607},  {5085, 5608},
        {5093, 5609},  {5101, 5610},  {5213, 5611},  {5214, 5612},  {5238, 5613},
        {5244, 5614},  {5501, 5615},  {5502, 5616},  {5503, 5617},  {5504, 5618},
        {5505, 5619},  {5802, 5620},  {5804, 5621},  {5902, 5622},  {5903, 5623},
    };
    return m;
}

std::vector<int>& CHILDREN_GAMES() {
    static std::vector<int> v{16, 33, 55, 90, 91, 96, 97, 176, 328, 329, 862, 865, 886, 903};
    return v;
}

std::vector<int>& OPEN_GAMES() {
    static std::vector<int> v;
    return v;
}

std::vector<int>& POPULAR_GAMES() {
    static std::vector<int> v{1,   2,   7,   8,   9,   11,  12,  13,   14,   19,   31,    34,
                              36,  38,  53,  105, 158, 279, 901, 903, 5034, 5401, 12345, 22231};
    return v;
}

}  // namespace GI

namespace {

int categoryOfType(int game_type) {
    using namespace GI;
    switch (game_type) {
        case GT_HANAFUDA: return GC_HANAFUDA;
        case GT_TAROCK: return GC_TAROCK;
        case GT_MAHJONGG: return GC_MAHJONGG;
        case GT_HEXADECK: return GC_HEXADECK;
        case GT_MUGHAL_GANJIFA: return GC_MUGHAL_GANJIFA;
        case GT_NAVAGRAHA_GANJIFA: return GC_NAVAGRAHA_GANJIFA;
        case GT_DASHAVATARA_GANJIFA: return GC_DASHAVATARA_GANJIFA;
        default: return GC_FRENCH;
    }
}

std::vector<int> iota(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i;
    return v;
}

}  // namespace

GameInfo::GameInfo(GameInfoArgs a)
    : id(a.id),
      gameclass(std::move(a.gameclass)),
      decks(a.decks),
      redeals(a.redeals),
      subcategory(a.subcategory),
      skill_level(a.skill_level),
      suits(a.suits ? std::move(*a.suits) : iota(4)),
      ranks(a.ranks ? std::move(*a.ranks) : iota(13)),
      trumps(a.trumps ? std::move(*a.trumps) : std::vector<int>{}),
      dealt(std::move(a.dealt)),
      rules_filename(std::move(a.rules_filename)) {
    // Wide arithmetic: decks is only checked below, and a wild value must not overflow here.
    ncards = static_cast<int>(static_cast<long long>(decks) *
                              static_cast<long long>(suits.size() * ranks.size() + trumps.size()));
    if (a.ncards) ncards = *a.ncards;

    int game_flags = a.game_type & ~GI::GT_TYPE_MASK;
    const int game_type = a.game_type & GI::GT_TYPE_MASK;

    en_name = decodeName(a.name);
    name = translateName(en_name);
    short_name = a.short_name && !a.short_name->empty() ? translateName(decodeName(*a.short_name)) : name;
    altnames.reserve(a.altnames.size());
    for (const auto& n : a.altnames) altnames.push_back(translateName(decodeName(n)));

    category = (a.category >= 1 && a.category <= GI::NUM_CATEGORIES) ? a.category : categoryOfType(game_type);

    if (id < 1 || id > 999999)
        throw GameInfoException(name + ": invalid game ID " + std::to_string(id));
    const bool decks_ok = category == GI::GC_MAHJONGG ? decks % 4 == 0 : (decks >= 1 && decks <= 4);
    if (!decks_ok)
        throw GameInfoException(name + ": invalid number of decks " + std::to_string(decks));
    if (name.empty())
        throw GameInfoException(name + ": invalid game name");
    if (GI::PROTECTED_GAMES().count(id))
        throw GameInfoException(name + ": protected game ID " + std::to_string(id));

    const std::pair<int, std::vector<int>*> lists[] = {
        {GI::GT_CHILDREN, &GI::CHILDREN_GAMES()},
        {GI::GT_OPEN, &GI::OPEN_GAMES()},
        {GI::GT_POPULAR, &GI::POPULAR_GAMES()},
    };
    for (const auto& [flag, list] : lists) {
        const bool listed = contains(*list, id);
        if ((game_flags & flag) && !listed) list->push_back(id);
        else if (!(game_flags & flag) && listed) game_flags |= flag;
    }

    si = {game_type, game_flags, decks, redeals, ncards};
    if (a.si.game_type) si.game_type = *a.si.game_type;
    if (a.si.game_flags) si.game_flags = *a.si.game_flags;
    if (a.si.decks) si.decks = *a.si.decks;
    if (a.si.redeals) si.redeals = *a.si.redeals;
    if (a.si.ncards) si.ncards = *a.si.ncards;
}

struct GameManager::Impl {
    std::vector<std::unique_ptr<GameInfo>> store;  // every record ever registered, so none dangles
    std::map<int, const GameInfo*> by_id;
    std::vector<int> order;                        // ids in the order first registered
    std::map<std::string, int> names;              // display and alternate names
    std::map<std::string, int> classes;            // class names
    int selected = -1;
    bool check = true;
    std::optional<std::string> plugin_file;
    std::string plugin_module;
    std::function<void()> callback;
    int count = 0;
    CustomGameHook hook;
    std::function<bool(const GameInfo&)> filter;

    mutable std::optional<std::vector<int>> sorted_by_id, sorted_by_name, sorted_by_short_name;
    mutable std::optional<std::vector<std::pair<int, std::string>>> sorted_by_altname;

    static bool visible(const GameInfo& gi) { return (gi.si.game_flags & GI::GT_HIDDEN) == 0; }

    std::vector<const GameInfo*> visibleGames() const {
        std::vector<const GameInfo*> v;
        v.reserve(order.size());
        for (int id : order) {
            const GameInfo* gi = by_id.at(id);
            if (visible(*gi)) v.push_back(gi);
        }
        return v;
    }

    void clearCaches() {
        sorted_by_id.reset();
        sorted_by_name.reset();
        sorted_by_short_name.reset();
        sorted_by_altname.reset();
    }

    const GameInfo* byName(const std::string& n) const {
        const auto it = names.find(n);
        return it == names.end() ? nullptr : by_id.at(it->second);
    }

    // Drops the names and class of the record a re-registration replaces, so
    // that a renamed game is no longer found under its old name.
    void forget(const GameInfo& old) {
        const auto drop = [&](std::map<std::string, int>& m, const std::string& key) {
            const auto it = m.find(key);
            if (it != m.end() && it->second == old.id) m.erase(it);
        };
        drop(names, old.name);
        for (const auto& n : old.altnames) drop(names, n);
        if (!old.gameclass.name.empty()) drop(classes, old.gameclass.name);
    }
};

GameManager::GameManager() : d_(std::make_unique<Impl>()) {}
GameManager::~GameManager() = default;

const GameInfo& GameManager::registerGame(GameInfo gi) { return doRegister(std::move(gi), true); }

const GameInfo& GameManager::doRegister(GameInfo gi, bool check) {
    Impl& d = *d_;
    if (check && d.filter && !d.filter(gi)) {
        // Kept all the same, so that the reference handed back stays valid.
        d.store.push_back(std::make_unique<GameInfo>(std::move(gi)));
        return *d.store.back();
    }
    if (check && d.check && settings().CHECK_GAMES) {
        const std::string& cls = gi.gameclass.name;
        if (const auto it = d.by_id.find(gi.id); it != d.by_id.end())
            throw GameInfoException("duplicate game ID " + std::to_string(gi.id) + ": " + cls + " and " +
                                    it->second->gameclass.name);
        // A hidden (deleted) game leaves its name free.
        if (const GameInfo* other = d.byName(gi.name); other && (other->si.game_type & GI::GT_HIDDEN) == 0)
            throw GameInfoException("duplicate game name " + gi.name + ": " + cls + " and " +
                                    other->gameclass.name);
        if (!cls.empty()) {
            if (const auto it = d.classes.find(cls);
                it != d.classes.end() && !(gi.gameclass.shared && d.by_id.at(it->second)->gameclass.shared))
                throw GameInfoException("duplicate game class " + std::to_string(gi.id) + ": " + cls +
                                        " and " + d.by_id.at(it->second)->gameclass.name);
        }
        for (const auto& n : gi.altnames)
            if (d.names.count(n))
                throw GameInfoException("duplicate game altname " + std::to_string(gi.id) + ": " + n);
    }

    // A plug-in file never takes the place of another game: whatever the
    // switches, its id and names must be free or its own.
    if (d.plugin_file)
        if (std::string clash = pluginClash(gi, *d.plugin_file); !clash.empty()) throw GameInfoException(clash);

    std::sort(gi.altnames.begin(), gi.altnames.end());
    if (d.plugin_file) {
        gi.gameclass.MODULE_FILENAME = *d.plugin_file;
        gi.gameclass.module = d.plugin_module;
    }

    d.store.push_back(std::make_unique<GameInfo>(std::move(gi)));
    const GameInfo& rec = *d.store.back();

    if (const auto it = d.by_id.find(rec.id); it != d.by_id.end()) {
        d.forget(*it->second);
        it->second = &rec;
    } else {
        d.by_id.emplace(rec.id, &rec);
        d.order.push_back(rec.id);
    }
    d.names[rec.name] = rec.id;
    for (const auto& n : rec.altnames) d.names[n] = rec.id;
    if (!rec.gameclass.name.empty()) d.classes[rec.gameclass.name] = rec.id;
    // A replaced record may have changed visibility, so the lists go either way.
    d.clearCaches();

    if (d.callback && d.count % 10 == 0) d.callback();
    ++d.count;
    return rec;
}

std::string GameManager::pluginClash(const GameInfo& gi, const std::string& file) const {
    const Impl& d = *d_;
    const std::string& cls = gi.gameclass.name;
    // Re-registered from its own file, a game keeps its id: the wizard's edit.
    if (const auto it = d.by_id.find(gi.id); it != d.by_id.end() && it->second->gameclass.MODULE_FILENAME != file)
        return "duplicate game ID " + std::to_string(gi.id) + ": " + cls + " and " + it->second->gameclass.name;
    // A name of a built-in game. Two custom games may share a name, as they
    // always could: refusing one now would hide a game the player has.
    const auto taken = [&](const std::string& n) -> const GameInfo* {
        const GameInfo* other = d.byName(n);
        return other && other->id != gi.id && other->gameclass.MODULE_FILENAME.empty() ? other : nullptr;
    };
    if (const GameInfo* other = taken(gi.name))
        return "duplicate game name " + gi.name + ": " + cls + " and " + other->gameclass.name;
    for (const auto& n : gi.altnames)
        if (taken(n)) return "duplicate game altname " + std::to_string(gi.id) + ": " + n;
    return {};
}

const GameInfo* GameManager::get(int id) const {
    const auto it = d_->by_id.find(id);
    return it == d_->by_id.end() ? nullptr : it->second;
}

std::vector<const GameInfo*> GameManager::getAllGames() const { return d_->visibleGames(); }

std::vector<int> GameManager::getGamesIdSortedById() const {
    if (!d_->sorted_by_id) {
        std::vector<int> v;
        for (const GameInfo* gi : d_->visibleGames()) v.push_back(gi->id);
        std::sort(v.begin(), v.end());
        d_->sorted_by_id = std::move(v);
    }
    return *d_->sorted_by_id;
}

namespace {

std::vector<int> idsSortedByKey(const std::vector<const GameInfo*>& games,
                                const std::string GameInfo::*field) {
    std::vector<std::pair<std::string, int>> keyed;
    keyed.reserve(games.size());
    for (const GameInfo* gi : games) keyed.emplace_back(lower(gi->*field), gi->id);
    std::sort(keyed.begin(), keyed.end());
    std::vector<int> v;
    v.reserve(keyed.size());
    for (const auto& k : keyed) v.push_back(k.second);
    return v;
}

}  // namespace

std::vector<int> GameManager::getGamesIdSortedByName() const {
    if (!d_->sorted_by_name) d_->sorted_by_name = idsSortedByKey(d_->visibleGames(), &GameInfo::name);
    return *d_->sorted_by_name;
}

std::vector<int> GameManager::getGamesIdSortedByShortName() const {
    if (!d_->sorted_by_short_name)
        d_->sorted_by_short_name = idsSortedByKey(d_->visibleGames(), &GameInfo::short_name);
    return *d_->sorted_by_short_name;
}

std::vector<std::pair<int, std::string>> GameManager::getGamesTuplesSortedByAlternateName() const {
    if (!d_->sorted_by_altname) {
        std::vector<std::tuple<std::string, int, std::string>> keyed;
        for (const GameInfo* gi : d_->visibleGames())
            for (const auto& n : gi->altnames) keyed.emplace_back(lower(n), gi->id, n);
        std::sort(keyed.begin(), keyed.end());
        std::vector<std::pair<int, std::string>> v;
        v.reserve(keyed.size());
        for (auto& [key, id, n] : keyed) v.emplace_back(id, std::move(n));
        d_->sorted_by_altname = std::move(v);
    }
    return *d_->sorted_by_altname;
}

std::optional<int> GameManager::getGameByName(const std::string& name) const {
    const auto it = d_->names.find(name);
    if (it == d_->names.end()) return std::nullopt;
    return it->second;
}

std::vector<int> GameManager::getGamesForSolver() const {
    std::vector<int> v;
    for (const GameInfo* gi : d_->visibleGames())
        if (gi->gameclass.has_solver) v.push_back(gi->id);
    return v;
}

void GameManager::setSelected(int id) {
    if (!get(id)) throw std::logic_error("setSelected: game id " + std::to_string(id) + " is not registered");
    d_->selected = id;
}

int GameManager::getSelected() const { return d_->selected; }

void GameManager::setCallback(std::function<void()> callback) { d_->callback = std::move(callback); }

int GameManager::registrations() const { return d_->count; }

void GameManager::hideGame(const GameInfo& gi) {
    GameInfo copy = gi;
    copy.si.game_type = GI::GT_HIDDEN;
    doRegister(std::move(copy), false);
}

void GameManager::setRegistrationFilter(std::function<bool(const GameInfo&)> accept) {
    d_->filter = std::move(accept);
}

void GameManager::setCustomGameHook(CustomGameHook hook) { d_->hook = std::move(hook); }

void GameManager::loadGame(const std::string& module_name, const std::string& path, bool check) {
    Impl& d = *d_;
    d.check = check;
    d.plugin_file = path;
    d.plugin_module = module_name;
    struct Clear {
        Impl& d;
        ~Clear() {
            d.plugin_file.reset();
            d.plugin_module.clear();
        }
    } clear{d};
    const CustomGameSettings settings = readCustomGameFile(path);
    if (!d.hook) throw PluginError(path, _("no loader for custom games is set"));
    try {
        d.hook(*this, module_name, settings);
    } catch (const PluginError& e) {
        // The hook judges the settings by line; the report names the file.
        if (!e.file().empty()) throw;
        if (e.line() > 0) throw PluginError(path, e.line(), e.message());
        throw PluginError(path, e.what());
    }
}

GameManager& GAME_DB() {
    static GameManager db;
    return db;
}

const GameInfo& registerGame(GameInfo gi) { return GAME_DB().registerGame(std::move(gi)); }

namespace {

constexpr std::string_view FORMAT_NAME = "tavro-custom-game";

struct KeySpec {
    std::string_view key;
    bool number;
    int lo = 0;
    int hi = 0;
};

// The wizard's settings, in the order of its table, and the game id.
constexpr KeySpec CUSTOM_GAME_KEYS[] = {
    {"preset", false},
    {"name", false},
    {"skill_level", false},
    {"decks", false},
    {"layout", false},
    {"talon", false},
    {"redeals", false},
    {"deal_to_waste", true, 1, 5},
    {"talon_shuffle", true, 0, 1},
    {"found_type", false},
    {"found_base_card", false},
    {"found_dir", false},
    {"found_max_move", false},
    {"found_equal", true, 0, 1},
    {"rows_num", true, 1, 20},
    {"rows_type", false},
    {"rows_base_card", false},
    {"rows_dir", false},
    {"rows_max_move", false},
    {"rows_wrap", true, 0, 1},
    {"rows_super_move", true, 0, 1},
    {"reserves_num", true, 0, 20},
    {"reserves_max_accept", true, 0, 20},
    {"deal_type", false},
    {"deal_face_down", true, 0, 20},
    {"deal_face_up", true, 0, 20},
    {"deal_to_reserves", true, 0, 208},
    {"deal_max_cards", true, 0, 208},
    {"deal_found", true, 0, 1},
    {"gameid", true, 1, 999999},
};

const KeySpec* findKey(std::string_view key) {
    for (const auto& k : CUSTOM_GAME_KEYS)
        if (k.key == key) return &k;
    return nullptr;
}

std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

class Parser {
public:
    Parser(std::string_view text, const std::string& path) : text_(text), path_(path) {}

    CustomGameSettings run() {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
        CustomGameSettings out;
        bool header = false;
        std::size_t pos = 0;
        while (pos <= text_.size()) {
            const std::size_t nl = text_.find('\n', pos);
            std::string_view line = text_.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
            pos = nl == std::string_view::npos ? text_.size() + 1 : nl + 1;
            ++line_;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            line = trim(line);
            if (line.empty() || line.front() == '#') continue;
            if (!header) {
                readHeader(line);
                header = true;
                continue;
            }
            out.entries.push_back(readEntry(line, out));
        }
        if (!header) throw PluginError(path_, _("not a custom game file"));
        if (!out.find("gameid")) throw PluginError(path_, _("the setting \"gameid\" is missing"));
        return out;
    }

private:
    [[noreturn]] void fail(const std::string& message) const {
        throw PluginError(path_, line_, message);
    }

    void readHeader(std::string_view line) {
        const std::string expected = std::string(FORMAT_NAME) + " " + std::to_string(WIZARD_VERSION);
        if (line.substr(0, FORMAT_NAME.size()) != FORMAT_NAME)
            fail(subst(_("not a custom game file (its first line must be \"%s\")"), {expected}));
        const std::string_view version = trim(line.substr(FORMAT_NAME.size()));
        if (version != std::to_string(WIZARD_VERSION))
            fail(subst(_("unsupported custom game file version \"%s\""), {sanitize(version)}));
    }

    CustomGameEntry readEntry(std::string_view line, const CustomGameSettings& sofar) {
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) fail(_("expected a line \"key = value\""));
        const std::string_view key = trim(line.substr(0, eq));
        const std::string_view value = trim(line.substr(eq + 1));
        if (key.empty()) fail(_("expected a line \"key = value\""));
        const KeySpec* spec = findKey(key);
        if (!spec) fail(subst(_("unknown setting \"%s\""), {sanitize(key)}));
        if (sofar.find(key)) fail(subst(_("the setting \"%s\" is given twice"), {std::string(key)}));

        CustomGameEntry e;
        e.key = std::string(key);
        e.line = line_;
        if (spec->number) {
            e.is_number = true;
            int v = 0;
            const char* end = value.data() + value.size();
            const auto [p, ec] = std::from_chars(value.data(), end, v);
            if (value.empty() || ec == std::errc::invalid_argument || p != end)
                fail(subst(_("the setting \"%s\" needs a whole number"), {std::string(key)}));
            if (ec == std::errc::result_out_of_range || v < spec->lo || v > spec->hi)
                fail(subst(_("the setting \"%s\" must be a number from %s to %s"),
                           {std::string(key), std::to_string(spec->lo), std::to_string(spec->hi)}));
            e.number = v;
        } else {
            e.text = readText(key, value);
        }
        return e;
    }

    std::string readText(std::string_view key, std::string_view value) {
        if (value.size() < 2 || value.front() != '"')
            fail(subst(_("the setting \"%s\" needs a text in double quotes"), {std::string(key)}));
        std::string out;
        std::size_t i = 1;
        for (;; ++i) {
            if (i >= value.size()) fail(_("the text has no closing double quote"));
            const char c = value[i];
            if (c == '"') break;
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) fail(_("the text holds a control character"));
            if (c != '\\') {
                out += c;
                continue;
            }
            if (++i >= value.size()) fail(_("the text has no closing double quote"));
            switch (value[i]) {
                case '\\': out += '\\'; break;
                case '"': out += '"'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'x': {
                    const int hi = i + 1 < value.size() ? hexDigit(value[i + 1]) : -1;
                    const int lo = i + 2 < value.size() ? hexDigit(value[i + 2]) : -1;
                    if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) fail(_("bad escape in the text"));
                    out += static_cast<char>(hi * 16 + lo);
                    i += 2;
                    break;
                }
                default: fail(_("bad escape in the text"));
            }
        }
        if (!trim(value.substr(i + 1)).empty()) fail(_("unexpected text after the closing double quote"));
        if (!isValidUtf8(out)) fail(_("the text is not valid UTF-8"));
        return out;
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Keeps a key from a broken file printable and short in a message.
    static std::string sanitize(std::string_view s) {
        s = s.substr(0, 40);
        std::string out;
        for (std::size_t i = 0; i < s.size();) {
            const std::size_t n = utf8SequenceLength(s, i);
            const auto c = static_cast<unsigned char>(s[i]);
            if (n == 0 || c < 0x20 || c == 0x7f) {
                out += '?';
                ++i;
            } else {
                out.append(s.substr(i, n));
                i += n;
            }
        }
        return out;
    }

    std::string_view text_;
    const std::string& path_;
    int line_ = 0;
};

std::string escapeText(std::string_view s) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (u < 0x20 || u == 0x7f) {
                    out += "\\x";
                    out += hex[u >> 4];
                    out += hex[u & 15];
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

}  // namespace

const CustomGameEntry* CustomGameSettings::find(std::string_view key) const {
    for (const auto& e : entries)
        if (e.key == key) return &e;
    return nullptr;
}

CustomGameSettings parseCustomGameText(std::string_view text, const std::string& path) {
    return Parser(text, path).run();
}

CustomGameSettings readCustomGameFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st))
        throw PluginError(path, _("cannot read the file") + ": " +
                          (ec ? ec.message() : std::strerror(ENOENT)));
    if (!fs::is_regular_file(st)) throw PluginError(path, _("not a regular file"));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PluginError(path, _("cannot read the file") + ": " + std::strerror(errno));
    std::string text(PLUGIN_MAX_FILE_SIZE + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) throw PluginError(path, _("cannot read the file"));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > PLUGIN_MAX_FILE_SIZE)
        throw PluginError(path, subst(_("the file is larger than %s bytes"), {std::to_string(PLUGIN_MAX_FILE_SIZE)}));
    return parseCustomGameText(text, path);
}

std::string formatCustomGameFile(const CustomGameSettings& settings) {
    std::string out = "# encoding: UTF-8\n"
                      "# THIS FILE WAS GENERATED AUTOMATICALLY BY THE SOLITAIRE WIZARD\n"
                      "# DO NOT EDIT\n";
    out += std::string(FORMAT_NAME) + " " + std::to_string(WIZARD_VERSION) + "\n";
    for (const auto& e : settings.entries) {
        if (e.key.empty() || !isModuleName(e.key)) throw PluginError(subst(_("bad setting name \"%s\""), {e.key}));
        out += e.key + " = " + (e.is_number ? std::to_string(e.number) : escapeText(e.text)) + "\n";
    }
    // What the reader refuses is never written.
    parseCustomGameText(out, "<custom game>");
    return out;
}

void loadPluginFolder(GameManager& gm, const std::string& folder,
                      const std::function<void(const std::string&, const std::string&)>& onError) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    for (const auto& n : names) {
        if (n.size() <= PLUGIN_EXTENSION.size() || !n.ends_with(PLUGIN_EXTENSION)) continue;
        const std::string module = n.substr(0, n.size() - PLUGIN_EXTENSION.size());
        const std::string path = (fs::path(folder) / n).string();
        if (!isModuleName(module) || !fs::is_regular_file(path, ec)) continue;
        try {
            gm.loadGame(module, path);
        } catch (const PluginError& e) {
            // The report names the file already.
            onError(path, e.file() == path ? e.detail() : std::string(e.what()));
        } catch (const std::exception& e) {
            onError(path, e.what());
        } catch (...) {
            onError(path, _("unknown error"));
        }
    }
}

}  // namespace tavro
