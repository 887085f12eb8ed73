// Card-set and table-background selector state.
#include "app/resourceselectors.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include "app/gamecatalogue.h"
#include "app/resource.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"

namespace tavro {

namespace {

// Each char goes through unsigned char before std::tolower, because passing a negative char value
// to tolower is undefined.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Stable, so names that differ only in case keep their incoming order; each comparison lowers both
// strings again.
void sortIgnoringCase(std::vector<std::string>& names) {
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return lower(a) < lower(b);
    });
}

bool has(const std::vector<int>& codes, int code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

// The code of a label in a table, or none.
std::optional<int> codeOf(const std::map<int, std::string>& table, const std::string& label) {
    // The map is walked in ascending code order, so when two codes share a label the smaller code
    // wins; the label must match the translated text exactly.
    for (const auto& [code, text] : table)
        if (text == label) return code;
    return std::nullopt;
}

// One shared, read-only list serves every folder of a tree; each folder's closure holds a copy of
// the pointer, which keeps the list alive as long as any folder does.
template <class T>
using Objects = std::shared_ptr<const std::vector<T*>>;

// A folder of the objects that pass the test, or the placeholder when none does.
template <class T>
std::unique_ptr<SelectorNode> objectFolder(const std::string& title, Objects<T> objects,
                                           std::function<bool(const T&)> test, const std::string& placeholder,
                                           bool expanded = false) {
    // The children come from a closure that filters the shared list each time it runs; a null test
    // lets every object through, each leaf is keyed by the object's registry index, and the
    // placeholder leaf has no key so it cannot be chosen.
    return SelectorNode::folder(
        title,
        [objects, test = std::move(test), placeholder] {
            SelectorNodes leaves;
            for (const T* o : *objects)
                if (!test || test(*o)) leaves.push_back(SelectorNode::leaf(o->name, o->index));
            if (leaves.empty()) leaves.push_back(SelectorNode::leaf(placeholder, std::nullopt));
            return leaves;
        },
        expanded);
}

// One folder per label the registry counted, sorted by the translated label,
// then "Uncategorized" for the sets without one when there are such sets.
SelectorNodes classifiedFolders(const Objects<Cardset>& sets, const std::map<int, std::string>& labels,
                                const std::map<int, int>& counted, bool uncategorized,
                                std::vector<int> CardsetClassification::*field) {
    // Only codes that are both in the label table and counted by the registry get a folder;
    // sorting the (label, code) pairs orders by translated label, and by code on equal labels.
    // Example: labels {1:"Modern", 2:"Art"} with counted {2:3} give the single folder "Art".
    std::vector<std::pair<std::string, int>> rows;
    for (const auto& [code, label] : labels)
        if (counted.contains(code)) rows.emplace_back(label, code);
    std::sort(rows.begin(), rows.end());
    SelectorNodes out;
    for (const auto& [label, code] : rows)
        out.push_back(objectFolder<Cardset>(label, sets, [code = code, field](const Cardset& cs) { return has(cs.si.*field, code); },
                                            _("(no cardsets)")));
    // `field` picks which list of the classification is tested, so the same code builds the style,
    // date and nationality folders; a set lands here when that list is empty.
    if (uncategorized)
        out.push_back(objectFolder<Cardset>(_("Uncategorized"), sets,
                                            [field](const Cardset& cs) { return (cs.si.*field).empty(); },
                                            _("(no cardsets)")));
    return out;
}

// Like classifiedFolders but matching the single type code, and with no Uncategorized folder
// because every set has a type.
SelectorNodes typeFolders(const Objects<Cardset>& sets, const CardsetManager& manager) {
    std::vector<std::pair<std::string, int>> rows;
    for (const auto& [code, label] : CSI::TYPE())
        if (manager.registered_types.contains(code)) rows.emplace_back(label, code);
    std::sort(rows.begin(), rows.end());
    SelectorNodes out;
    for (const auto& [label, code] : rows)
        out.push_back(objectFolder<Cardset>(label, sets, [code = code](const Cardset& cs) { return cs.si.type == code; },
                                            _("(no cardsets)")));
    return out;
}

// The folder a background's file lies in.
std::string folderOf(const Tile& t) { return std::filesystem::path(t.filename).parent_path().filename().string(); }

// Backgrounds in these four folders count as pictures; those in "tiles" count as tiles, and any
// other folder is in neither group.
bool isPictureFolder(const std::string& folder) {
    return folder == "stretch" || folder == "save-aspect" || folder == "stretch-4k" || folder == "save-aspect-4k";
}

}  // namespace

// ---- Card sets ----

SelectorTreeData buildCardsetTree(const CardsetManager& manager) {
    // Sets whose loading failed are left out of every browsing folder, in sort-key order; the "All
    // Cardsets" folder starts expanded only when there are 12 or fewer usable sets.
    auto sets = std::make_shared<std::vector<Cardset*>>();
    for (Cardset* cs : manager.getAllSortedByName())
        if (cs->error == 0) sets->push_back(cs);
    const std::string none = _("(no cardsets)");
    SelectorTreeData data;
    SelectorNodes& root = data.rootnodes;
    root.push_back(objectFolder<Cardset>(_("All Cardsets"), sets, nullptr, none, sets->size() <= 12));
    // Every size class gets a folder even when empty, showing the placeholder, whereas the type,
    // style, date and nationality groups are added only when they have folders.
    SelectorNodes sizes;
    for (const auto& [label, size] : cardsetSizeChoices())
        sizes.push_back(objectFolder<Cardset>(label, sets, [size = size](const Cardset& cs) { return cs.si.size == size; }, none));
    root.push_back(SelectorNode::folder(_("by Size"), std::move(sizes), true));
    if (auto types = typeFolders(sets, manager); !types.empty())
        root.push_back(SelectorNode::folder(_("by Type"), std::move(types), true));
    if (auto styles = classifiedFolders(sets, CSI::STYLE(), manager.registered_styles, manager.uncategorized_styles,
                                        &CardsetClassification::styles);
        !styles.empty())
        root.push_back(SelectorNode::folder(_("by Style"), std::move(styles)));
    if (auto dates = classifiedFolders(sets, CSI::DATE(), manager.registered_dates, manager.uncategorized_dates,
                                       &CardsetClassification::dates);
        !dates.empty())
        root.push_back(SelectorNode::folder(_("by Date"), std::move(dates)));
    if (auto nations = classifiedFolders(sets, CSI::NATIONALITY(), manager.registered_nationalities,
                                         manager.uncategorized_nationalities, &CardsetClassification::nationalities);
        !nations.empty())
        root.push_back(SelectorNode::folder(_("by Nationality"), std::move(nations)));
    // Failed sets are keyed by their index, folders that never became sets by their folder path;
    // unusableCardsetReason tells the two apart by that key type.
    SelectorNodes unusable;
    for (Cardset* cs : manager.getAllSortedByName())
        if (cs->error != 0) unusable.push_back(SelectorNode::leaf(cs->name, cs->index));
    for (const auto& u : manager.unusable) unusable.push_back(SelectorNode::leaf(u.name, u.folder));
    if (!unusable.empty()) root.push_back(SelectorNode::folder(_("Unusable cardsets"), std::move(unusable)));
    return data;
}

// A set already marked as failed is skipped; otherwise it is marked failed when any face picture
// or its chosen back picture is missing. Trees built before this runs still list such a set among
// the usable ones.
void checkCardsetPictures(CardsetManager& manager) {
    namespace fs = std::filesystem;
    for (Cardset* cs : manager.getAll()) {
        if (cs->error != 0) continue;
        std::vector<std::string> missing;
        // With the error_code overload a filesystem error makes is_regular_file return false, so
        // an unreadable path counts as missing instead of throwing.
        std::error_code ec;
        for (const std::string& face : cs->getFaceCardNames())
            if (!fs::is_regular_file(fs::path(cs->dir) / (face + cs->ext), ec)) missing.push_back(face + cs->ext);
        // The back is checked only when backindex lies inside backnames.
        if (cs->backindex >= 0 && cs->backindex < static_cast<int>(cs->backnames.size()) &&
            !fs::is_regular_file(fs::path(cs->dir) / cs->backnames[cs->backindex], ec))
            missing.push_back(cs->backnames[cs->backindex]);
        if (missing.empty()) continue;
        std::string list;
        // At most six names are listed. Example: eight missing faces give "8 pictures are missing:
        // " with six names followed by ", ...".
        for (std::size_t i = 0; i < missing.size() && i < 6; ++i) list += (i ? ", " : "") + missing[i];
        if (missing.size() > 6) list += ", ...";
        cs->error = 1;
        cs->error_reason = (missing.size() == 1 ? "the picture " + list + " is missing"
                                                : std::to_string(missing.size()) + " pictures are missing: " + list);
    }
}

// A folder-path key is looked up among the folders found unusable; an index key is looked up in
// the registry. An empty result means the set is usable.
std::string unusableCardsetReason(const CardsetManager& manager, const SelectorKey& key) {
    if (const auto* folder = std::get_if<std::string>(&key)) {
        for (const auto& u : manager.unusable)
            if (u.folder == *folder) return u.reason;
        return _("the card set is unknown");
    }
    const Cardset* cs = manager.get(std::get<int>(key));
    if (cs == nullptr) return _("the card set is unknown");
    if (cs->error == 0) return {};
    // Falls back to a generic text when the failure recorded no reason.
    return cs->error_reason.empty() ? _("Invalid or damaged cardset") : cs->error_reason;
}

// Unlike buildCardsetTree this keeps failed sets too, and only the type grouping is built.
SelectorTreeData buildCardsetByTypeTree(const CardsetManager& manager) {
    auto sets = std::make_shared<std::vector<Cardset*>>(manager.getAllSortedByName());
    SelectorTreeData data;
    data.rootnodes.push_back(SelectorNode::folder(_("by Type"), typeFolders(sets, manager), true));
    return data;
}

// The static is built on the first call, so the labels stay in the language in effect at that
// moment.
const std::vector<std::pair<std::string, int>>& cardsetSizeChoices() {
    static const std::vector<std::pair<std::string, int>> v{
        {_("Tiny cardsets"), CSI::SIZE_TINY},   {_("Small cardsets"), CSI::SIZE_SMALL},
        {_("Medium cardsets"), CSI::SIZE_MEDIUM}, {_("Large cardsets"), CSI::SIZE_LARGE},
        {_("Extra Large cardsets"), CSI::SIZE_XLARGE}, {_("Hi-Res cardsets"), CSI::SIZE_HIRES},
    };
    return v;
}

// Offers only labels of codes the registry counted, sorted alphabetically; types use the short
// names, which is what searchCardsets maps back.
CardsetSearchChoices cardsetSearchChoices(const CardsetManager& manager) {
    CardsetSearchChoices c;
    const auto labels = [](const std::map<int, std::string>& table, const std::map<int, int>& counted) {
        std::vector<std::string> out;
        for (const auto& [code, label] : table)
            if (counted.contains(code)) out.push_back(label);
        std::sort(out.begin(), out.end());
        return out;
    };
    c.type = labels(CSI::TYPE_NAME(), manager.registered_types);
    c.style = labels(CSI::STYLE(), manager.registered_styles);
    c.date = labels(CSI::DATE(), manager.registered_dates);
    c.nationality = labels(CSI::NATIONALITY(), manager.registered_nationalities);
    return c;
}

// Empty for an unknown type name and for types without subtype names.
std::vector<std::string> cardsetSubtypeChoices(const std::string& type_name) {
    std::vector<std::string> names;
    if (const auto type = codeOf(CSI::TYPE_NAME(), type_name))
        for (const auto& [sub, name] : CSI::SUBTYPE_NAME(*type)) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// An empty criterion means no filter. A size or label that matches no table entry leaves its
// optional empty, and an int never equals an empty optional, so no set passes that filter. Failed
// sets are searched as well.
std::vector<std::string> searchCardsets(const CardsetManager& manager, const CardsetSearchCriteria& c,
                                        const std::function<bool(const Cardset&)>& fits) {
    std::optional<int> size;
    for (const auto& [label, value] : cardsetSizeChoices())
        if (label == c.size) size = value;
    const auto type = codeOf(CSI::TYPE_NAME(), c.type);
    const auto style = codeOf(CSI::STYLE(), c.style);
    const auto date = codeOf(CSI::DATE(), c.date);
    const auto nationality = codeOf(CSI::NATIONALITY(), c.nationality);
    std::vector<std::string> found;
    for (const Cardset* cs : manager.getAllSortedByName()) {
        if (!c.size.empty() && cs->si.size != size) continue;
        if (!c.type.empty() && cs->si.type != type) continue;
        if (!c.subtype.empty()) {
            const auto& subs = CSI::SUBTYPE_NAME(cs->si.type);
            const auto it = subs.find(cs->si.subtype);
            if (it == subs.end() || it->second != c.subtype) continue;
        }
        if (!c.style.empty() && !(style && has(cs->si.styles, *style))) continue;
        if (!c.date.empty() && !(date && has(cs->si.dates, *date))) continue;
        if (!c.nationality.empty() && !(nationality && has(cs->si.nationalities, *nationality))) continue;
        // When compatibility is asked for, a missing `fits` rejects every set.
        if (c.compatible && !(fits && fits(*cs))) continue;
        if (GameCatalogue::checkSearchString(c.name, cs->name)) found.push_back(cs->name);
    }
    sortIgnoringCase(found);
    return found;
}

// The scale settings come from the options; the card offsets come from the selected set, and stay
// zero when none is given.
CardSizeSettings CardSizeSettings::from(const Options& opt, const Cardset* selected) {
    CardSizeSettings s;
    s.scale_x = opt.scale_x;
    s.scale_y = opt.scale_y;
    s.auto_scale = opt.auto_scale;
    s.preserve_aspect_ratio = opt.preserve_aspect_ratio;
    if (selected) s.selectCardset(*selected);
    return s;
}

void CardSizeSettings::selectCardset(const Cardset& cs) {
    x_offset = cs.CARD_XOFFSET;
    y_offset = cs.CARD_YOFFSET;
}

// With auto scaling the tab's own scale factors are ignored and the options' kept, and the aspect
// flag comes from the tab; otherwise the tab's factors are used, with the spread flag and aspect
// flag from the options.
CardScaleValues cardScaleValues(const CardSizeSettings& tab, const Options& opt) {
    if (tab.auto_scale) return {opt.scale_x, opt.scale_y, true, false, tab.preserve_aspect_ratio};
    return {tab.scale_x, tab.scale_y, false, opt.spread_stacks, opt.preserve_aspect_ratio};
}

// Cards start at (10,10) and step by their size plus 10, scaled and truncated; a new row begins
// after every `columns` cards, and columns <= 0 keeps one row. Example: 5 cards, 2 columns,
// 70x100, scale 1 give dx 80, dy 110, last origin (90,230) and region (170,340).
CardsetPreviewLayout layoutCardsetPreview(int count, int columns, Size card, double scale_x, double scale_y) {
    CardsetPreviewLayout out;
    const int dx = static_cast<int>((card.width + 10) * scale_x);
    const int dy = static_cast<int>((card.height + 10) * scale_y);
    out.card = {static_cast<int>(card.width * scale_x), static_cast<int>(card.height * scale_y)};
    int x = 10, y = 10, max_x = 0, max_y = 0;
    for (int i = 0; i < count; ++i) {
        out.positions.push_back({x, y});
        max_x = std::max(max_x, x);
        max_y = std::max(max_y, y);
        x += dx;
        if (columns > 0 && (i + 1) % columns == 0) {
            x = 10;
            y += dy;
        }
    }
    // The region reaches one full step past the furthest origin, which includes the trailing gap.
    out.region = {max_x + dx, max_y + dy};
    return out;
}

// Codes missing from a table are skipped, and rows with empty values are dropped; Size is always
// shown. n_ only marks the titles, which `add` translates.
std::vector<std::pair<std::string, std::string>> cardsetInfoRows(const Cardset& cs) {
    const auto lines = [](const std::vector<int>& codes, const std::map<int, std::string>& table) {
        std::string text;
        for (const int code : codes)
            if (const auto it = table.find(code); it != table.end()) text += (text.empty() ? "" : "\n") + it->second;
        return text;
    };
    std::vector<std::pair<std::string, std::string>> rows;
    const auto add = [&](const char* title, const std::string& value) {
        if (!value.empty()) rows.emplace_back(_(title), value);
    };
    const auto type = CSI::TYPE().find(cs.si.type);
    add(n_("Type:"), type != CSI::TYPE().end() ? type->second : std::string());
    add(n_("Styles:"), lines(cs.si.styles, CSI::STYLE()));
    add(n_("Nationality:"), lines(cs.si.nationalities, CSI::NATIONALITY()));
    add(n_("Year:"), cs.year != 0 ? std::to_string(cs.year) : std::string());
    add(n_("Size:"), std::to_string(cs.CARDW) + " x " + std::to_string(cs.CARDH));
    return rows;
}

// ---- Table backgrounds ----

SelectorTreeData buildTileTree(const TileManager& manager) {
    // Entry 0 and entries without a file are left out, so the plain colour appears only through
    // the Solid Colors leaves, which are keyed by colour text instead of an index.
    auto tiles = std::make_shared<std::vector<Tile*>>();
    for (Tile* t : manager.getAllSortedByName())
        if (t->error == 0 && t->index > 0 && !t->filename.empty()) tiles->push_back(t);
    const std::string none = _("(no tiles)");
    SelectorTreeData data;
    SelectorNodes& root = data.rootnodes;
    root.push_back(objectFolder<Tile>(_("All Backgrounds"), tiles, nullptr, none));
    root.push_back(objectFolder<Tile>(_("Tiles"), tiles, [](const Tile& t) { return folderOf(t) == "tiles"; }, none));
    root.push_back(objectFolder<Tile>(_("Images"), tiles, [](const Tile& t) { return isPictureFolder(folderOf(t)); },
                                      none));
    SelectorNodes colors;
    for (const auto& [name, color] : solidColors()) colors.push_back(SelectorNode::leaf(name, color));
    root.push_back(SelectorNode::folder(_("Solid Colors"), std::move(colors)));
    return data;
}

// The colour folder opens when the preselected key is a colour text or when there are at most 17
// backgrounds; the backgrounds folder always starts open.
SelectorTreeData buildPlainTileTree(const TileManager& manager, const std::optional<SelectorKey>& first) {
    auto tiles = std::make_shared<std::vector<Tile*>>();
    for (Tile* t : manager.getAllSortedByName())
        if (t->error == 0 && t->index > 0 && !t->filename.empty()) tiles->push_back(t);
    SelectorTreeData data;
    SelectorNodes colors;
    for (const auto& [name, color] : solidColors()) colors.push_back(SelectorNode::leaf(name, color));
    const bool colour_first = first && std::holds_alternative<std::string>(*first);
    data.rootnodes.push_back(SelectorNode::folder(_("Solid Colors"), std::move(colors),
                                                  colour_first || tiles->size() <= 17));
    data.rootnodes.push_back(objectFolder<Tile>(_("All Backgrounds"), tiles, nullptr, _("(no tiles)"), true));
    return data;
}

// Each pair is a translated name and the colour text used as its selector key.
const std::vector<std::pair<std::string, std::string>>& solidColors() {
    static const std::vector<std::pair<std::string, std::string>> v{
        {_("Azure"), "#0082df"},  {_("Black"), "#000000"},        {_("Blue"), "#0000ff"},
        {_("Bright Green"), "#00ff00"}, {_("Brown"), "#684700"},  {_("Cyan"), "#00ffff"},
        {_("Grey"), "#888888"},   {_("Green"), "#008200"},        {_("Magenta"), "#ff00ff"},
        {_("Navy"), "#000086"},   {_("Olive"), "#868200"},        {_("Orange"), "#f79600"},
        {_("Pink"), "#ff92fc"},   {_("Purple"), "#8300ff"},       {_("Red"), "#ff0000"},
        {_("Teal"), "#008286"},   {_("White"), "#ffffff"},        {_("Yellow"), "#ffff00"},
    };
    return v;
}

// The order gives the method numbers tileFit reads: 0 Default, 1 Tile, 2 Stretch, 3 Preserve
// aspect ratio.
const std::vector<std::string>& tileScalingNames() {
    static const std::vector<std::string> v{_("Default"), _("Tile"), _("Stretch"), _("Preserve aspect ratio")};
    return v;
}

// The size labels here are untranslated and compared as given; an unknown size label matches no
// background, and a type other than "Images" or "Tiles" filters nothing. Failed backgrounds are
// not excluded.
std::vector<std::string> searchTiles(const TileManager& manager, const TileSearchCriteria& c) {
    const std::pair<const char*, int> sizes[] = {
        {"Tile", TTI::SIZE_TILE}, {"SD", TTI::SIZE_SD}, {"HD", TTI::SIZE_HD}, {"4K", TTI::SIZE_4K}};
    std::optional<int> size;
    for (const auto& [label, value] : sizes)
        if (c.size == label) size = value;
    std::vector<std::string> found;
    for (const Tile* t : manager.getAllSortedByName()) {
        if (t->index <= 0 || t->filename.empty()) continue;
        const std::string folder = folderOf(*t);
        if (c.type == "Images" && !isPictureFolder(folder)) continue;
        if (c.type == "Tiles" && folder != "tiles") continue;
        if (!c.size.empty() && t->size != size) continue;
        if (GameCatalogue::checkSearchString(c.name, t->name)) found.push_back(t->name);
    }
    sortIgnoringCase(found);
    return found;
}

// Colour keys and backgrounds that cannot stretch keep the scaling choice disabled.
bool tileScalingEnabled(const TileManager& manager, const SelectorKey& key) {
    const int* index = std::get_if<int>(&key);
    const Tile* t = index ? manager.get(*index) : nullptr;
    return t != nullptr && t->stretch != 0;
}

// A background that cannot stretch is always tiled, whatever the method. Method 0 stretches and
// keeps the background's own aspect flag; 1 tiles, 2 stretches and 3 stretches keeping the aspect.
TileFit tileFit(const Tile& t, int method) {
    if (!t.stretch) return {false, false};
    if (method <= 0) return {true, t.save_aspect != 0};
    return {method > 1, method > 2};
}

// A colour key always gives a colour choice and keeps the current scaling. An index gives a
// background choice only when it is above 0 and differs from the current background or scaling.
// Example: current 4 with scaling 2 and key 4 previewed at 2 give the default result; previewed at
// 3 they give background 4 with scaling 3.
TileChoice tileChoice(const SelectorKey& key, int preview_scaling, int current_index, int current_scaling) {
    if (const auto* color = std::get_if<std::string>(&key)) return {TileChoice::Color, *color, 0, current_scaling};
    const int index = std::get<int>(key);
    if (index > 0 && (index != current_index || preview_scaling != current_scaling))
        return {TileChoice::Background, {}, index, preview_scaling};
    return {};
}

}  // namespace tavro
