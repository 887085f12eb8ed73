// Card sets, table backgrounds, samples and music for the desktop front ends.
#include "app/desktopresources.h"

#include "app/app.h"
#include "app/audioclient.h"
#include "app/discovery.h"
#include "app/images.h"
#include "app/interfaceimages.h"
#include "app/menubar.h"
#include "app/pictureimage.h"
#include "engine/core/game.h"
#include "engine/host/dialogs.h"
#include "engine/core/gamedb.h"
#include "engine/io/dataloader.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "app/resourceselectors.h"

namespace tavro {

DesktopResources::~DesktopResources() = default;

void DesktopResources::attach(Application& app) { app_ = &app; }

// With no application attached every directory keeps its default. The data folder is taken only
// when a data loader exists.
ResourceDirs DesktopResources::dirs() const {
    ResourceDirs d;
    if (app_ != nullptr) {
        if (app_->dataloader) d.data = app_->dataloader->dir();
        d.maint = app_->dn.maint;
        d.user = app_->dn.config;
    }
    return d;
}

void DesktopResources::loadImages(int stage) {
    if (app_ == nullptr || !app_->dataloader) return;
    const DataLoader& d = *app_->dataloader;
    const Options& o = app_->options;
    // Stage 4 lays out the pictures whose paths stages 1 and 2 stored in interface_paths_, so it
    // relies on those stages having run first. Other stages do nothing here.
    switch (stage) {
        case 1: {
            interface_paths_.logos = findLogos(d);
            loadIcons(d, o);
            // The progress pictures are loaded only while there are none, from the first two logo
            // paths found.
            if (app_->progress_images.empty())
                for (std::size_t i = 0; i < 2; ++i)
                    app_->progress_images.push_back(loadImage(interface_paths_.logos[i], USE_IMAGE_LIBRARY));
            break;
        }
        case 2:
            findTablePictures(d, o.redeal_icon_style, o.demo_logo_style, o.pause_text_style, interface_paths_);
            break;
        case 4:
            // Each time loadInterfaceImages calls back, the start-up progress window, when one is
            // open, moves on by one step.
            app_->interface_images = loadInterfaceImages(interface_paths_, USE_IMAGE_LIBRARY, [this] {
                if (app_->intro.progress) app_->intro.progress->update(1);
            });
            break;
        default:
            break;
    }
}

// The scan gets the screen depth and the card offsets stored in the options, keyed by set ident.
// The loader is made only after the sets are registered, and it gets this object as its host, so
// its reports reach the overrides below.
void DesktopResources::initCardsets() {
    CardsetScan scan;
    if (app_ != nullptr && app_->root_window) scan.screen_depth = app_->root_window->screen().depth;
    if (app_ != nullptr)
        for (const auto& [ident, p] : app_->options.offsets) scan.offsets[ident] = {p.x, p.y};
    tavro::initCardsets(cardsets, dirs(), scan);
    loader_ = std::make_unique<CardsetLoader>(cardsets, app_ ? app_->dataloader.get() : nullptr, *this);
}

// The remembered back is selected only when one is named. An unknown set leaves remembered_ as it
// was and gives false.
bool DesktopResources::selectRemembered(const CardsetChoice& choice) {
    Cardset* cs = cardsets.getByName(choice.first);
    if (cs == nullptr) return false;
    if (!choice.second.empty()) cs->updateCardback(choice.second);
    remembered_ = cs;
    return true;
}

// "Standard" is preferred, then the first registered set; with no set registered, none.
std::optional<std::string> DesktopResources::fallbackCardset() const {
    if (cardsets.getByName("Standard")) return std::string("Standard");
    if (cardsets.len() > 0) return cardsets.get(0)->name;
    return std::nullopt;
}

// A named set that is not registered, or no name and nothing remembered, falls back to
// chooseRememberedCardset. Success needs loadStartCardset to return 0 and some set to be current.
bool DesktopResources::loadCardset(int gameid, const std::optional<std::string>& name) {
    if (!loader_) return false;
    const GameInfo* gi = app_ != nullptr ? app_->gdb->get(gameid) : nullptr;
    Cardset* cs = name ? cardsets.getByName(*name) : remembered_;
    if (cs == nullptr) cs = chooseRememberedCardset(cardsets, cardsetChoices()).cardset;
    return loader_->loadStartCardset(gi, cs) == 0 && loader_->current() != nullptr;
}

bool DesktopResources::prepareCardsetFor(int next_id) {
    if (!loader_ || app_ == nullptr) return true;
    // Only -1, no fitting set loads, refuses the next game; 0 and 1 both let it start. Without a
    // loader or application nothing is refused.
    return loader_->requestCompatibleCardsetType(app_->gdb->get(next_id)) >= 0;
}

bool DesktopResources::cardsetAvailableFor(int id) {
    if (!loader_ || app_ == nullptr) return true;
    return loader_->compatibleCardsetAvailable(app_->gdb->get(id));
}

void DesktopResources::initTiles(const Options& opt) {
    // Without the plain colour as entry 0 the first picture would stand for it and never be listed.
    registerPlainColorTile(tiles, opt.color("table"));
    tavro::initTiles(tiles, dirs());
}

void DesktopResources::initSamples() { tavro::initSamples(samples, dirs()); }

void DesktopResources::initMusic() {
    // The music extensions come from the audio client only when it is an AudioClient; any other
    // client, or none, gets DEFAULT_MUSIC_EXTENSIONS.
    const auto* client = app_ ? dynamic_cast<const AudioClient*>(app_->audio_client.get()) : nullptr;
    tavro::initMusic(music, dirs(), client ? client->extensions() : DEFAULT_MUSIC_EXTENSIONS);
}

std::optional<std::string> DesktopResources::sampleFile(const std::string& name) const {
    // The absolute path is preferred, and the file name is used when it is empty.
    if (const Sample* s = samples.getByName(name)) return s->absname.empty() ? s->filename : s->absname;
    return std::nullopt;
}

std::vector<std::string> DesktopResources::musicFiles() const {
    std::vector<std::string> files;
    for (const Sample* m : music.getAll()) files.push_back(m->absname.empty() ? m->filename : m->absname);
    return files;
}

void DesktopResources::setTile(bool force) {
    const TableLayer lay = table();
    if (!lay || app_ == nullptr) return;
    // applied_color_ remembers the plain colour last laid, so that laying the same colour again is
    // skipped unless forced.
    layTile(lay, force, &applied_color_);
}

// The chosen picture is used only when it is registered, has not failed and has a file. When it
// cannot be used, or laying it fails, the table colour is laid instead ("#008200" when none is
// set). After a picture, `applied` is cleared so that the next colour is laid even if it equals
// the previous one. Returns whether anything was laid.
bool DesktopResources::layTile(const TableLayer& lay, bool force, std::optional<std::string>* applied) {
    const Options& opt = app_->options;
    const std::string table_color = opt.color("table");
    const std::string text = opt.color("text");
    const std::optional<std::string> text_color = text.empty() ? std::nullopt : std::optional<std::string>(text);
    if (opt.tabletile_name) {
        if (Tile* tile = tiles.getByName(*opt.tabletile_name); tile != nullptr && tile->error == 0 &&
                                                                !tile->filename.empty()) {
            const TileFit fit = tileFit(*tile, opt.tabletile_scale_method);
            if (lay(tile->filename, fit.stretch, fit.save_aspect, app_->top_bg, text_color)) {
                if (applied) applied->reset();
                return true;
            }
            // A picture that cannot be read is never tried again.
            tile->error = 1;
            tile->error_reason = "the picture cannot be read";
        }
    }
    const std::string color = table_color.empty() ? "#008200" : table_color;
    // The same plain colour again changes nothing unless forced; a picture is laid each time.
    if (!force && applied && *applied == color) return false;
    lay({}, false, false, color, text_color);
    if (applied) *applied = color;
    return true;
}

// 0, the plain colour, when no picture is chosen or the chosen one is unknown, has failed or has
// no file.
int DesktopResources::tileIndex() const {
    if (app_ == nullptr || !app_->options.tabletile_name) return 0;
    const Tile* t = tiles.getByName(*app_->options.tabletile_name);
    return t != nullptr && t->error == 0 && !t->filename.empty() ? t->index : 0;
}

bool DesktopResources::showTile(int index, int scaling) {
    const TableLayer lay = table();
    if (app_ == nullptr || !lay) return false;
    Options& o = app_->options;
    const auto old_name = o.tabletile_name;
    const int old_method = o.tabletile_scale_method;
    // An index of 0 or less selects the plain colour. For a picture, the options are set first
    // because layTile reads the choice from them.
    if (index <= 0) {
        o.tabletile_name.reset();
        return layTile(lay, false, &applied_color_);
    }
    Tile* t = tiles.get(index);
    if (t == nullptr || t->error != 0 || t->filename.empty()) return false;
    o.tabletile_name = t->name;
    o.tabletile_scale_method = scaling;
    // The error is checked again because a picture that cannot be read is marked failed while
    // layTile falls back to the colour and still returns true. The forced lay below shows the
    // earlier choice even when it is the colour already applied.
    if (layTile(lay, false, &applied_color_) && t->error == 0) return true;
    // The picture could not be shown: the table keeps what it had.
    o.tabletile_name = old_name;
    o.tabletile_scale_method = old_method;
    layTile(lay, true, &applied_color_);
    return false;
}

const GameInfo* DesktopResources::cardsetGame() const {
    if (app_ == nullptr) return nullptr;
    // The game the set must fit: the running one, or the next one when none is running.
    const int id = app_->game ? app_->game->id : app_->nextgame.id;
    return app_->gdb->get(id);
}

bool DesktopResources::useCardset(Cardset& cs, int gameid) {
    if (!loader_ || app_ == nullptr) return false;
    // True only when loadCardset returned 1, that is, when the set became current.
    return loader_->loadCardset(&cs, app_->gdb->get(gameid), CARDSET_UPDATE_DEFAULT) == 1;
}

void DesktopResources::recordCardset(int gameid) {
    if (loader_ && app_ != nullptr) loader_->updateCardset(app_->gdb->get(gameid), CARDSET_UPDATE_DEFAULT);
}

std::optional<std::string> DesktopResources::incompatibleCardsetText(const Cardset& cs) const {
    const GameInfo* gi = cardsetGame();
    // None when there is no game or the set fits; without a loader the text is empty.
    if (gi == nullptr) return std::nullopt;
    const CardsetCompatibility c = checkCompatibleCardsetType(*gi, &cs);
    if (c.fits()) return std::nullopt;
    // The warning names the set that was chosen, not the one in use.
    return loader_ ? loader_->incompatibleCardsetText(*gi, c.expected, &cs) : std::string();
}

void DesktopResources::showIncompatibleCardsetDialog(const std::string& text) {
    if (app_ == nullptr || app_->dialogs == nullptr) return;
    app_->dialogs->message(MessageDialogArgs::warning(_("Incompatible cardset"), text));
}

void DesktopResources::updateBackgroundImagesMenu() {
    if (app_ == nullptr) return;
    if (auto* m = dynamic_cast<TavroMenubar*>(app_->menubar_widget.get())) m->updateBackgroundImagesMenu();
}

CardImages* DesktopResources::previewImages(const GameInfo& gi) {
    return loader_ ? loader_->previewImages(gi) : nullptr;
}

CardsetChoiceTable& DesktopResources::cardsetChoices() {
    // Without an application the choices go to fallback_choices_, so the loader always has a table
    // to read and write.
    return app_ != nullptr ? app_->options.cardset : fallback_choices_;
}

// Without an application these give the same answers as the host's defaults: no card-set bottoms,
// and negative bottoms.
bool DesktopResources::useCardsetBottoms() const { return app_ != nullptr && app_->options.use_cardset_bottoms; }
bool DesktopResources::negativeBottom() const { return app_ == nullptr || app_->options.negative_bottom; }

void DesktopResources::showLoadError(const std::string& description) {
    if (app_ != nullptr && app_->dialogs != nullptr)
        app_->dialogs->exception("Cardset load error", "Error while loading cardset", description);
}

// A null argument leaves the application's value as it was. After a failed load the set is null,
// so the set that was current stays.
void DesktopResources::cardsetMadeCurrent(Cardset* cs, Images* images, SubsampledImages* subsampled) {
    if (app_ == nullptr) return;
    if (cs != nullptr) app_->cardset = cs;
    if (images != nullptr) app_->images = images;
    if (subsampled != nullptr) app_->subsampled_images = subsampled;
}

}  // namespace tavro
