// Card-set choice for games, the per-type cache and card-set loading.
#include "app/cardsetchoice.h"

#include <vector>

#include "engine/core/console.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"

namespace tavro {

namespace {

// The search resumes after the inserted value, so a value that contains the key is not replaced
// again.
std::string replaceAll(std::string text, const std::string& key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// These are the type names used in the incompatibility messages; any unlisted category reads
// "Unknown".
const char* expectedTypeName(int category) {
    switch (category) {
    case GI::GC_FRENCH: return "French";
    case GI::GC_HANAFUDA: return "Hanafuda";
    case GI::GC_TAROCK: return "Tarock";
    case GI::GC_MAHJONGG: return "Mahjongg";
    case GI::GC_HEXADECK: return "Hex A Deck";
    case GI::GC_MUGHAL_GANJIFA: return "Mughal Ganjifa";
    case GI::GC_NAVAGRAHA_GANJIFA: return "Navagraha Ganjifa";
    case GI::GC_DASHAVATARA_GANJIFA: return "Dashavatara Ganjifa";
    case GI::GC_TRUMP_ONLY: return "Trump only";
    case GI::GC_MATCHING: return "Matching";
    case GI::GC_PUZZLE: return "Puzzle";
    case GI::GC_ISHIDO: return "Ishido";
    default: return "Unknown";
    }
}

// Some categories accept larger decks. A Mughal game takes Navagraha and Dashavatara sets, and a
// Navagraha game takes Dashavatara sets. A French game with the joker subcategory refuses a set of
// SUBTYPE_NONE. Trump-only sets need at least as many trumps as the game has cards. Matching sets
// can be of any type but need at least half the game's cards: a 144-card game needs 72. Puzzle
// sets must have the game's subcategory as their subtype.
bool fitsCategory(const GameInfo& gi, const Cardset& cs) {
    switch (gi.category) {
    case GI::GC_FRENCH:
        return cs.type == CSI::TYPE_FRENCH &&
               !(cs.subtype == CSI::SUBTYPE_NONE && gi.subcategory == GI::GS_JOKER_DECK);
    case GI::GC_HANAFUDA: return cs.type == CSI::TYPE_HANAFUDA;
    case GI::GC_TAROCK: return cs.type == CSI::TYPE_TAROCK;
    case GI::GC_MAHJONGG: return cs.type == CSI::TYPE_MAHJONGG;
    case GI::GC_HEXADECK: return cs.type == CSI::TYPE_HEXADECK;
    case GI::GC_MUGHAL_GANJIFA:
        return cs.type == CSI::TYPE_MUGHAL_GANJIFA || cs.type == CSI::TYPE_NAVAGRAHA_GANJIFA ||
               cs.type == CSI::TYPE_DASHAVATARA_GANJIFA;
    case GI::GC_NAVAGRAHA_GANJIFA:
        return cs.type == CSI::TYPE_NAVAGRAHA_GANJIFA || cs.type == CSI::TYPE_DASHAVATARA_GANJIFA;
    case GI::GC_DASHAVATARA_GANJIFA: return cs.type == CSI::TYPE_DASHAVATARA_GANJIFA;
    case GI::GC_TRUMP_ONLY:
        return cs.type == CSI::TYPE_TRUMP_ONLY && static_cast<int>(cs.trumps.size()) >= gi.ncards;
    case GI::GC_MATCHING: return cs.ncards >= gi.ncards / 2.0;
    case GI::GC_PUZZLE: return cs.type == CSI::TYPE_PUZZLE && cs.subtype == gi.subcategory;
    case GI::GC_ISHIDO: return cs.type == CSI::TYPE_ISHIDO;
    default: return false;
    }
}

}  // namespace

// A null or unfitting set gets the expected type name as its mismatch; a fitting one keeps the
// mismatch empty.
CardsetCompatibility checkCompatibleCardsetType(const GameInfo& gi, const Cardset* cs) {
    CardsetCompatibility c{expectedTypeName(gi.category), std::nullopt};
    if (!cs || !fitsCategory(gi, *cs)) c.mismatch = c.expected;
    return c;
}

// With no game, the given set is returned as it is. A set that fits is returned with 1. Otherwise,
// when trychange is set, the choice remembered for the game's category and subcategory is tried
// and returned with CARDSET_UPDATE_CATEGORY. If nothing works, the result is null with 0 and the
// last check.
CompatibleCardset getCompatibleCardset(const GameInfo* gi, Cardset* cs, const CardsetManager& manager,
                                       const CardsetChoiceTable& choices, bool trychange) {
    if (!gi) return {cs, 1, std::nullopt};
    CardsetCompatibility last = checkCompatibleCardsetType(*gi, cs);
    if (cs && last.fits()) return {cs, 1, last};
    if (trychange) {
        // A game's own choice (flag 8) is never stored, so only its category's is looked up.
        const auto key = choices.find(gi->category);
        if (key != choices.end()) {
            const auto entry = key->second.find(gi->subcategory);
            if (entry != key->second.end()) {
                if (Cardset* remembered = manager.getByName(entry->second.first)) {
                    last = checkCompatibleCardsetType(*gi, remembered);
                    if (last.fits()) {
                        // The remembered back name is applied only when one was stored.
                        if (!entry->second.second.empty()) remembered->updateCardback(entry->second.second);
                        return {remembered, CARDSET_UPDATE_CATEGORY, last};
                    }
                }
            }
        }
    }
    return {nullptr, 0, last};
}

// Each bit of update writes the name and back to its own slot: general at [0][0], type at
// [type][subtype], and category at [category][subcategory]. The category slot is written only if
// the set fits the game.
void recordCardsetChoice(CardsetChoiceTable& choices, const Cardset& cs, const GameInfo* gi, int update) {
    const std::pair<std::string, std::string> value{cs.name, cs.backname.value_or("")};
    if (update & CARDSET_UPDATE_GENERAL) choices[0][0] = value;
    if (update & CARDSET_UPDATE_TYPE) choices[cs.type][cs.subtype] = value;
    if (gi && (update & CARDSET_UPDATE_CATEGORY) && checkCompatibleCardsetType(*gi, &cs).fits())
        choices[gi->category][gi->subcategory] = value;
}

RememberedCardset chooseRememberedCardset(const CardsetManager& manager, const CardsetChoiceTable& choices) {
    RememberedCardset r;
    const auto general = choices.find(0);
    if (general != choices.end()) {
        if (const auto e = general->second.find(0); e != general->second.end()) {
            r.cardset = manager.getByName(e->second.first);
            // A remembered name the manager does not know is reported through missing, and the
            // fallbacks below apply.
            if (!r.cardset) r.missing = e->second.first;
            else if (!e->second.second.empty()) r.cardset->updateCardback(e->second.second);
        }
    }
    // The fallback order is the remembered general choice, then "Standard", then the manager's
    // first set.
    if (!r.cardset) r.cardset = manager.getByName("Standard");
    if (!r.cardset) r.cardset = manager.get(0);
    return r;
}

const CardsetCacheEntry* CardsetCache::find(int type, int subtype) const {
    const auto t = table_.find(type);
    if (t == table_.end()) return nullptr;
    const auto s = t->second.find(subtype);
    return s == t->second.end() ? nullptr : &s->second;
}

// Clearing first keeps one subtype per type. Storing Tarock subtype 1 drops the entry for subtype
// 0.
void CardsetCache::store(int type, int subtype, CardsetCacheEntry entry) {
    auto& t = table_[type];
    t.clear();
    t.emplace(subtype, std::move(entry));
}

CardsetLoader::CardsetLoader(CardsetManager& manager, const DataLoader* d, CardsetLoaderHost& host, ImagesMode mode)
    : manager_(manager), d_(d), host_(host), mode_(mode) {}

// The host learns of the new set before the negative flag is set on the images, and the choice is
// recorded last.
void CardsetLoader::updateCardset(const GameInfo* gi, int update) {
    if (!current_) return;
    manager_.setSelected(current_->index);
    host_.cardsetMadeCurrent(current_, images_.get(), subsampled_.get());
    const bool negative = host_.negativeBottom();
    if (images_) images_->setNegative(negative);
    if (subsampled_) subsampled_->setNegative(negative);
    recordCardsetChoice(host_.cardsetChoices(), *current_, gi, update);
}

// Returns 1 when the set became current, or with tocache was put in the cache. Returns 0 for a
// null, errored or unfitting set. A tocache call never changes current_.
int CardsetLoader::loadCardset(Cardset* cs, const GameInfo* gi, int update, LoadProgress* progress, bool tocache,
                               bool noprogress) {
    if (!cs || cs->error) return 0;
    if (gi) {
        // A game is never drawn with cards of another type, whoever chose them.
        const CardsetCompatibility c = checkCompatibleCardsetType(*gi, cs);
        if (!c.fits()) {
            if (!tocache) host_.showIncompatibleCardsetDialog(incompatibleCardsetText(*gi, c.expected, cs));
            return 0;
        }
    }
    // Asking again for the current set only refreshes selection and choices, without loading.
    if (cs == current_) {
        if (!tocache) updateCardset(gi, update);
        return 1;
    }
    // A cache hit needs the same ident; a different set of the same type and subtype is loaded
    // anew.
    if (const CardsetCacheEntry* e = cache_.find(cs->type, cs->subtype); e && e->ident == cs->ident) {
        if (!tocache) {
            images_ = e->images;
            subsampled_ = e->subsampled;
            current_ = cs;
            updateCardset(gi, update);
            host_.updateBackgroundImagesMenu();
        }
        return 1;
    }

    std::shared_ptr<LoadProgress> own;
    // A progress window is opened only when the caller gave none and allowed one. own keeps it
    // alive until setIntroProgress.
    if (!progress && !noprogress) {
        own = host_.openProgress(replaceAll(_("Loading cardset %s..."), "%s", cs->name));
        progress = own.get();
    }
    int result = 0;
    try {
        auto images = std::make_shared<Images>(d_, cs, 1, mode_);
        images->cardset_bottoms = host_.useCardsetBottoms();
        if (!images->load(progress)) throw CardsetLoadError(_("Invalid or damaged cardset"));
        auto subsampled = std::make_shared<SubsampledImages>(*images);
        // Cached-only images never pass through updateCardset, so their negative flag is set here.
        if (tocache) {
            images->setNegative(host_.negativeBottom());
            subsampled->setNegative(host_.negativeBottom());
        }
        // A loaded set is cached before it becomes current, which replaces any cached set of its
        // type.
        cache_.store(cs->type, cs->subtype, {cs->ident, images, subsampled});
        if (!tocache) {
            // Stored game geometry is forgotten only when switching between two different sets of
            // the same type.
            if (current_ && current_->ident != cs->ident && current_->type == cs->type) host_.forgetGamesGeometry();
            images_ = std::move(images);
            subsampled_ = std::move(subsampled);
            current_ = cs;
            updateCardset(gi, update);
        }
        result = 1;
    } catch (const std::exception& e) {
        print_err(e.what(), 0);
        // Marking the set as errored makes every later search skip it. The host is told of the set
        // that stays current.
        cs->error = 1;
        cs->error_reason = e.what();
        host_.cardsetMadeCurrent(current_, images_.get(), subsampled_.get());
        if (current_) manager_.setSelected(current_->index);
        host_.showLoadError(e.what());
    }
    // The progress goes back to the host on success and on failure alike.
    host_.setIntroProgress(progress, own);
    if (result && !tocache) host_.updateBackgroundImagesMenu();
    return result;
}

std::string CardsetLoader::incompatibleCardsetText(const GameInfo& gi, const std::string& expected,
                                                   const Cardset* cs) const {
    std::string text = _("The currently selected cardset %(cardset)s\n"
                         "        is not compatible with the game\n"
                         "        %(game)s\n"
                         "\n"
                         "        Please select a %(correct_type)s type cardset.\n"
                         "        ");
    // With no set given, the message names the current set, or nothing when there is none.
    if (cs == nullptr) cs = current_;
    text = replaceAll(text, "%(cardset)s", cs ? cs->name : std::string());
    text = replaceAll(text, "%(game)s", gi.name);
    return replaceAll(text, "%(correct_type)s", expected);
}

std::string CardsetLoader::noCompatibleCardsetText(const GameInfo& gi) const {
    const std::string text = _("The game\n"
                               "%(game)s\n"
                               "needs a %(correct_type)s type cardset,\n"
                               "but none that can be loaded is installed:\n"
                               "the game cannot be played.");
    return replaceAll(replaceAll(text, "%(game)s", gi.name), "%(correct_type)s",
                      checkCompatibleCardsetType(gi, nullptr).expected);
}

// Returns 0 when nothing had to change, 1 when a fitting set was loaded, and -1 when no set fits,
// after a dialog.
int CardsetLoader::requestCompatibleCardsetType(const GameInfo* gi, LoadProgress* progress) {
    if (!gi) return 0;
    const CompatibleCardset r = getCompatibleCardset(gi, current_, manager_, host_.cardsetChoices());
    // getCompatibleCardset returns current_ only when it already fits, so nothing is reloaded.
    if (r.cardset && r.cardset == current_) return 0;
    if (r.cardset && loadCardset(r.cardset, gi, CARDSET_UPDATE_GENERAL, progress)) return 1;
    // The remembered choice is not installed (a front end's defaults may name
    // sets that are not there) or fails: any installed set that fits will do,
    // as at start-up. Asking would offer nothing more: every set that fits is tried.
    if (loadAnyCompatibleCardset(gi, progress) == 0) return 1;
    host_.showIncompatibleCardsetDialog(noCompatibleCardsetText(*gi));
    return -1;
}

// Checks without loading anything: the current set, then any set not marked as errored. The dialog
// is shown only on false.
bool CardsetLoader::compatibleCardsetAvailable(const GameInfo* gi) {
    if (!gi || (current_ && checkCompatibleCardsetType(*gi, current_).fits())) return true;
    for (const Cardset* cs : manager_.getAll())
        if (!cs->error && checkCompatibleCardsetType(*gi, cs).fits()) return true;
    host_.showIncompatibleCardsetDialog(noCompatibleCardsetText(*gi));
    return false;
}

// Tries the remembered set, then the choice remembered for the game's category, then any fitting
// set. Returns 0 on success and 3 when none loads.
int CardsetLoader::loadStartCardset(const GameInfo* gi, Cardset* remembered, LoadProgress* progress) {
    if (remembered && (!gi || checkCompatibleCardsetType(*gi, remembered).fits()))
        if (loadCardset(remembered, gi, CARDSET_UPDATE_DEFAULT, progress)) return 0;
    if (gi) {
        const CompatibleCardset r = getCompatibleCardset(gi, nullptr, manager_, host_.cardsetChoices());
        if (r.cardset && loadCardset(r.cardset, gi, CARDSET_UPDATE_DEFAULT, progress)) return 0;
    }
    return loadAnyCompatibleCardset(gi, progress);
}

// Candidates are loaded into the cache only, without progress, and current_ is left unchanged. The
// order is the set cached under the game's category and subcategory, then the remembered choice,
// then every set. A repeated candidate is served from the cache.
SubsampledImages* CardsetLoader::previewImages(const GameInfo& gi) {
    if (current_ && checkCompatibleCardsetType(gi, current_).fits()) return subsampled_.get();
    // A cached set is the one a game of this kind was last played with.
    std::vector<Cardset*> candidates;
    if (const CardsetCacheEntry* e = cache_.find(gi.category, gi.subcategory))
        for (Cardset* cs : manager_.getAll())
            if (cs->ident == e->ident) candidates.push_back(cs);
    if (Cardset* remembered = getCompatibleCardset(&gi, nullptr, manager_, host_.cardsetChoices()).cardset)
        candidates.push_back(remembered);
    const std::vector<Cardset*> all = manager_.getAll();
    candidates.insert(candidates.end(), all.begin(), all.end());
    for (Cardset* cs : candidates) {
        if (cs->error || !checkCompatibleCardsetType(gi, cs).fits()) continue;
        if (!loadCardset(cs, &gi, 0, nullptr, true, true)) continue;
        // A tocache load leaves subsampled_ untouched, so the images come from the cache entry.
        if (const CardsetCacheEntry* e = cache_.find(cs->type, cs->subtype); e && e->ident == cs->ident)
            return e->subsampled.get();
    }
    return nullptr;
}

// Returns 0 when the current set already fits or one set loads, and 3 when every set fails or none
// fits.
int CardsetLoader::loadAnyCompatibleCardset(const GameInfo* gi, LoadProgress* progress) {
    if (current_ && (!gi || checkCompatibleCardsetType(*gi, current_).fits())) return 0;
    for (Cardset* cs : manager_.getAll()) {
        if (cs->error || (gi && !checkCompatibleCardsetType(*gi, cs).fits())) continue;
        if (loadCardset(cs, gi, CARDSET_UPDATE_DEFAULT, progress)) return 0;
    }
    return 3;
}

}  // namespace tavro
