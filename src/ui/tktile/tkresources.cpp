// Card sets, table backgrounds and saved games for the themed front end.
#include "ui/tktile/tkresources.h"

#include "app/app.h"
#include "app/audioclient.h"
#include "app/discovery.h"
#include "app/images.h"
#include "app/menubar.h"
#include "app/interfaceimages.h"
#include "app/pictureimage.h"
#include "engine/core/game.h"
#include "engine/host/dialogs.h"
#include "engine/core/gamedb.h"
#include "engine/io/dataloader.h"
#include "engine/io/objfile.h"
#include "engine/core/mygettext.h"
#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/kwdefault.h"
#include "engine/core/text.h"
#include "engine/host/resampling.h"
#include "engine/io/platform.h"
#include "engine/core/cards.h"
#include "engine/io/imagefiles.h"
#include "app/resourceselectors.h"
#include "ui/tktile/qeldialog.h"
#include "ui/tktile/scrolledcanvas.h"

namespace tavro::tktile {

TkResources::~TkResources() = default;

void TkResources::attach(Application& app) { app_ = &app; }

ResourceDirs TkResources::dirs() const {
    ResourceDirs d;
    if (app_ != nullptr) {
        if (app_->dataloader) d.data = app_->dataloader->dir();
        d.maint = app_->dn.maint;
        d.user = app_->dn.config;
    }
    return d;
}

void TkResources::loadImages(int stage) {
    if (app_ == nullptr || !app_->dataloader) return;
    const DataLoader& d = *app_->dataloader;
    const Options& o = app_->options;
    switch (stage) {
        case 1: {
            interface_paths_.logos = findLogos(d);
            auto& icons = QelDialog::img();
            for (const auto& name : DIALOG_ICON_NAMES())
                icons[name] = loadImage(d.findImage(name, {"images/dialog/" + o.dialog_icon_style}), USE_IMAGE_LIBRARY);
            auto& buttons = QelDialog::button_img();
            buttons.clear();
            if (o.button_icon_style != "none") {
                const std::string folder = "images/buttons/" + o.button_icon_style;
                for (const auto& [label, icon] : BUTTON_ICONS())
                    buttons[_(label.c_str())] = loadImage(d.findImage(icon, {folder}), USE_IMAGE_LIBRARY);
            }
            if (app_->progress_images.empty())
                for (std::size_t i = 0; i < 2; ++i)
                    app_->progress_images.push_back(loadImage(interface_paths_.logos[i], USE_IMAGE_LIBRARY));
            break;
        }
        case 2:
            findTablePictures(d, o.redeal_icon_style, o.demo_logo_style, o.pause_text_style, interface_paths_);
            break;
        case 4:
            app_->interface_images = loadInterfaceImages(interface_paths_, USE_IMAGE_LIBRARY, [this] {
                if (app_->intro.progress) app_->intro.progress->update(1);
            });
            break;
        default:
            break;
    }
}

void TkResources::initCardsets() {
    CardsetScan scan;
    if (app_ != nullptr && app_->root_window) scan.screen_depth = app_->root_window->screen().depth;
    if (app_ != nullptr)
        for (const auto& [ident, p] : app_->options.offsets) scan.offsets[ident] = {p.x, p.y};
    tavro::initCardsets(cardsets, dirs(), scan);
    loader_ = std::make_unique<CardsetLoader>(cardsets, app_ ? app_->dataloader.get() : nullptr, *this);
}

bool TkResources::selectRemembered(const CardsetChoice& choice) {
    Cardset* cs = cardsets.getByName(choice.first);
    if (cs == nullptr) return false;
    if (!choice.second.empty()) cs->updateCardback(choice.second);
    remembered_ = cs;
    return true;
}

std::optional<std::string> TkResources::fallbackCardset() const {
    if (cardsets.getByName("Standard")) return std::string("Standard");
    if (cardsets.len() > 0) return cardsets.get(0)->name;
    return std::nullopt;
}

bool TkResources::loadCardset(int gameid, const std::optional<std::string>& name) {
    if (!loader_) return false;
    const GameInfo* gi = app_ != nullptr ? app_->gdb->get(gameid) : nullptr;
    Cardset* cs = name ? cardsets.getByName(*name) : remembered_;
    if (cs == nullptr) cs = chooseRememberedCardset(cardsets, cardsetChoices()).cardset;
    return loader_->loadStartCardset(gi, cs) == 0 && loader_->current() != nullptr;
}

void TkResources::prepareCardsetFor(int next_id) {
    if (!loader_ || app_ == nullptr) return;
    loader_->requestCompatibleCardsetType(app_->gdb->get(next_id));
}

void TkResources::initTiles(const Options& opt) {
    // Without the plain colour as entry 0 the first picture would stand for it and never be listed.
    registerPlainColorTile(tiles, opt.color("table"));
    tavro::initTiles(tiles, dirs());
}

void TkResources::initSamples() { tavro::initSamples(samples, dirs()); }

void TkResources::initMusic() {
    const auto* client = app_ ? dynamic_cast<const AudioClient*>(app_->audio_client.get()) : nullptr;
    tavro::initMusic(music, dirs(), client ? client->extensions() : DEFAULT_MUSIC_EXTENSIONS);
}

std::optional<std::string> TkResources::sampleFile(const std::string& name) const {
    if (const Sample* s = samples.getByName(name)) return s->absname.empty() ? s->filename : s->absname;
    return std::nullopt;
}

std::vector<std::string> TkResources::musicFiles() const {
    std::vector<std::string> files;
    for (const Sample* m : music.getAll()) files.push_back(m->absname.empty() ? m->filename : m->absname);
    return files;
}

void TkResources::setTile(bool force) {
    if (table_() == nullptr || app_ == nullptr) return;
    layTile(*table_(), force, &applied_color_);
}

bool TkResources::layTile(QelScrolledCanvas& canvas, bool force, std::optional<std::string>* applied) {
    const Options& opt = app_->options;
    const std::string table_color = opt.color("table");
    const std::string text = opt.color("text");
    const std::optional<std::string> text_color = text.empty() ? std::nullopt : std::optional<std::string>(text);
    if (opt.tabletile_name) {
        if (Tile* tile = tiles.getByName(*opt.tabletile_name); tile != nullptr && tile->error == 0 &&
                                                                !tile->filename.empty()) {
            const TileFit fit = tileFit(*tile, opt.tabletile_scale_method);
            if (canvas.setTableTile(tile->filename, fit.stretch, fit.save_aspect, app_->top_bg, text_color)) {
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
    canvas.setTableTile({}, false, false, color, text_color);
    if (applied) *applied = color;
    return true;
}

int TkResources::tileIndex() const {
    if (app_ == nullptr || !app_->options.tabletile_name) return 0;
    const Tile* t = tiles.getByName(*app_->options.tabletile_name);
    return t != nullptr && t->error == 0 && !t->filename.empty() ? t->index : 0;
}

bool TkResources::showTile(int index, int scaling) {
    if (app_ == nullptr || table_() == nullptr) return false;
    Options& o = app_->options;
    const auto old_name = o.tabletile_name;
    const int old_method = o.tabletile_scale_method;
    if (index <= 0) {
        o.tabletile_name.reset();
        return layTile(*table_(), false, &applied_color_);
    }
    Tile* t = tiles.get(index);
    if (t == nullptr || t->error != 0 || t->filename.empty()) return false;
    o.tabletile_name = t->name;
    o.tabletile_scale_method = scaling;
    if (layTile(*table_(), false, &applied_color_) && t->error == 0) return true;
    // The picture could not be shown: the table keeps what it had.
    o.tabletile_name = old_name;
    o.tabletile_scale_method = old_method;
    layTile(*table_(), true, &applied_color_);
    return false;
}

const GameInfo* TkResources::cardsetGame() const {
    if (app_ == nullptr) return nullptr;
    const int id = app_->game ? app_->game->id : app_->nextgame.id;
    return app_->gdb->get(id);
}

bool TkResources::useCardset(Cardset& cs, int gameid) {
    if (!loader_ || app_ == nullptr) return false;
    return loader_->loadCardset(&cs, app_->gdb->get(gameid), CARDSET_UPDATE_DEFAULT) == 1;
}

void TkResources::recordCardset(int gameid) {
    if (loader_ && app_ != nullptr) loader_->updateCardset(app_->gdb->get(gameid), CARDSET_UPDATE_DEFAULT);
}

Cardset* TkResources::selectCardset(const std::string& title, int key) {
    const auto d = selectCardsetDialog(title, key);
    if (!d || d->status != 0 || d->button != 0) return nullptr;
    return cardsets.get(d->key);
}

void TkResources::showIncompatibleCardsetDialog(const std::string& text) {
    if (app_ == nullptr || app_->dialogs == nullptr) return;
    MessageDialogArgs a;
    a.title = _("Incompatible cardset");
    a.text = text;
    a.bitmap = "warning";
    app_->dialogs->message(a);
}

void TkResources::updateBackgroundImagesMenu() {
    if (app_ == nullptr) return;
    if (auto* m = dynamic_cast<TavroMenubar*>(app_->menubar_widget.get())) m->updateBackgroundImagesMenu();
}

std::optional<std::string> TkResources::incompatibleCardsetText(const Cardset& cs) const {
    const GameInfo* gi = cardsetGame();
    if (gi == nullptr) return std::nullopt;
    const CardsetCompatibility c = checkCompatibleCardsetType(*gi, &cs);
    if (c.fits()) return std::nullopt;
    // The warning names the set that was chosen, not the one in use.
    return loader_ ? loader_->incompatibleCardsetText(*gi, c.expected, &cs) : std::string();
}

void TkResources::setPreviewTile(QelScrolledCanvas& canvas) {
    if (app_ != nullptr) layTile(canvas, true, nullptr);
}

CardImages* TkResources::previewImages(const GameInfo& gi) {
    CardImages* fallback = app_ != nullptr ? app_->subsampled_images : nullptr;
    if (!loader_) return fallback;
    CardsetCache& cache = loader_->cache();
    const CardsetCacheEntry* e = cache.find(gi.category, gi.subcategory);
    if (e == nullptr) {
        const auto& choices = cardsetChoices();
        const auto cat = choices.find(gi.category);
        if (cat != choices.end()) {
            auto sub = cat->second.find(gi.subcategory);
            if (sub == cat->second.end()) sub = cat->second.find(-1);
            Cardset* cs = sub != cat->second.end() ? cardsets.getByName(sub->second.first) : nullptr;
            if (cs != nullptr && loader_->loadCardset(cs, &gi, 0, nullptr, true, true)) {
                e = cache.find(gi.category, gi.subcategory);
                if (e == nullptr) e = cache.find(cs->type, cs->subtype);
            }
        }
    }
    return e != nullptr && e->subsampled ? e->subsampled.get() : fallback;
}

CardsetChoiceTable& TkResources::cardsetChoices() {
    return app_ != nullptr ? app_->options.cardset : fallback_choices_;
}

bool TkResources::useCardsetBottoms() const { return app_ != nullptr && app_->options.use_cardset_bottoms; }
bool TkResources::negativeBottom() const { return app_ == nullptr || app_->options.negative_bottom; }

void TkResources::showLoadError(const std::string& description) {
    if (app_ != nullptr && app_->dialogs != nullptr)
        app_->dialogs->exception("Cardset load error", "Error while loading cardset", description);
}

void TkResources::cardsetMadeCurrent(Cardset* cs, Images* images, SubsampledImages* subsampled) {
    if (app_ == nullptr) return;
    if (cs != nullptr) app_->cardset = cs;
    if (images != nullptr) app_->images = images;
    if (subsampled != nullptr) app_->subsampled_images = subsampled;
}

}  // namespace tavro::tktile
