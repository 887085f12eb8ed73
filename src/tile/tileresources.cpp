// Card sets, table backgrounds and saved games for the themed front end.
#include "tile/tileresources.h"

#include "app/app.h"
#include "app/audioclient.h"
#include "app/discovery.h"
#include "app/images.h"
#include "app/interfaceimages.h"
#include "app/pictureimage.h"
#include "engine/core/game.h"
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
#include "tile/frontend.h"
#include "tile/scrolledcanvas.h"
#include "tile/tkwidget.h"

namespace tavro::tile {

TileResources::~TileResources() = default;

void TileResources::attach(Application& app) { app_ = &app; }

ResourceDirs TileResources::dirs() const {
    ResourceDirs d;
    if (app_ != nullptr) {
        if (app_->dataloader) d.data = app_->dataloader->dir();
        d.maint = app_->dn.maint;
        d.user = app_->dn.config;
    }
    return d;
}

void TileResources::loadImages(int stage) {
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

void TileResources::initCardsets() {
    CardsetScan scan;
    if (app_ != nullptr && app_->root_window) scan.screen_depth = app_->root_window->screen().depth;
    if (app_ != nullptr)
        for (const auto& [ident, p] : app_->options.offsets) scan.offsets[ident] = {p.x, p.y};
    tavro::initCardsets(cardsets, dirs(), scan);
    loader_ = std::make_unique<CardsetLoader>(cardsets, app_ ? app_->dataloader.get() : nullptr, *this);
}

bool TileResources::selectRemembered(const CardsetChoice& choice) {
    Cardset* cs = cardsets.getByName(choice.first);
    if (cs == nullptr) return false;
    if (!choice.second.empty()) cs->updateCardback(choice.second);
    remembered_ = cs;
    return true;
}

std::optional<std::string> TileResources::fallbackCardset() const {
    if (cardsets.getByName("Standard")) return std::string("Standard");
    if (cardsets.len() > 0) return cardsets.get(0)->name;
    return std::nullopt;
}

bool TileResources::loadCardset(int gameid, const std::optional<std::string>& name) {
    if (!loader_) return false;
    const GameInfo* gi = app_ != nullptr ? app_->gdb->get(gameid) : nullptr;
    Cardset* cs = name ? cardsets.getByName(*name) : remembered_;
    if (cs == nullptr) cs = chooseRememberedCardset(cardsets, cardsetChoices()).cardset;
    return loader_->loadStartCardset(gi, cs) == 0 && loader_->current() != nullptr;
}

void TileResources::prepareCardsetFor(int next_id) {
    if (!loader_ || app_ == nullptr) return;
    loader_->requestCompatibleCardsetType(app_->gdb->get(next_id));
}

void TileResources::initTiles(const Options&) { tavro::initTiles(tiles, dirs()); }

void TileResources::initSamples() { tavro::initSamples(samples, dirs()); }

void TileResources::initMusic() {
    const auto* client = app_ ? dynamic_cast<const AudioClient*>(app_->audio_client.get()) : nullptr;
    tavro::initMusic(music, dirs(), client ? client->extensions() : DEFAULT_MUSIC_EXTENSIONS);
}

std::optional<std::string> TileResources::sampleFile(const std::string& name) const {
    if (const Sample* s = samples.getByName(name)) return s->absname.empty() ? s->filename : s->absname;
    return std::nullopt;
}

std::vector<std::string> TileResources::musicFiles() const {
    std::vector<std::string> files;
    for (const Sample* m : music.getAll()) files.push_back(m->absname.empty() ? m->filename : m->absname);
    return files;
}

void TileResources::setTile(bool force) {
    QelScrolledCanvas* table = frontend_.table;
    if (table == nullptr || app_ == nullptr) return;
    const Options& opt = app_->options;
    const std::string table_color = opt.color("table");
    const std::string text = opt.color("text");
    const std::optional<std::string> text_color = text.empty() ? std::nullopt : std::optional<std::string>(text);
    if (opt.tabletile_name) {
        if (Tile* tile = tiles.getByName(*opt.tabletile_name); tile != nullptr && tile->error == 0 &&
                                                                !tile->filename.empty()) {
            int method = opt.tabletile_scale_method;
            if (!tile->stretch) method = 0;
            const bool stretch = method > 0 ? method > 1 : tile->stretch != 0;
            const bool aspect = method > 0 ? method > 2 : tile->save_aspect != 0;
            if (table->setTableTile(tile->filename, stretch, aspect, app_->top_bg, text_color)) {
                applied_color_.reset();
                return;
            }
            // A picture that cannot be read is never tried again.
            tile->error = 1;
        }
    }
    const std::string color = table_color.empty() ? "#008200" : table_color;
    // The same plain colour again changes nothing unless forced; a picture is laid each time.
    if (!force && applied_color_ == color) return;
    table->setTableTile({}, false, false, color, text_color);
    applied_color_ = color;
}

CardsetChoiceTable& TileResources::cardsetChoices() {
    return app_ != nullptr ? app_->options.cardset : fallback_choices_;
}

bool TileResources::useCardsetBottoms() const { return app_ != nullptr && app_->options.use_cardset_bottoms; }
bool TileResources::negativeBottom() const { return app_ == nullptr || app_->options.negative_bottom; }

void TileResources::showLoadError(const std::string& description) {
    if (app_ != nullptr && app_->dialogs != nullptr)
        app_->dialogs->exception("Cardset load error", "Error while loading cardset", description);
}

void TileResources::cardsetMadeCurrent(Cardset* cs, Images* images, SubsampledImages* subsampled) {
    if (app_ == nullptr) return;
    if (cs != nullptr) app_->cardset = cs;
    if (images != nullptr) app_->images = images;
    if (subsampled != nullptr) app_->subsampled_images = subsampled;
}

}  // namespace tavro::tile
