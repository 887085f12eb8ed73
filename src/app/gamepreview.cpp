// The game selector's preview.
#include "app/gamepreview.h"

#include <exception>

#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/tavro_cards/random_base.h"
#include "engine/core/console.h"
#include "app/facade.h"

namespace tavro {

PreviewApp::PreviewApp(App& h) : host(h) {
    if (h.opt) options = *h.opt;
    options.shadow = false;
    options.shade = false;
    opt = &options;
    stats = &statistics;
    gimages = h.gimages;
    cardset = h.cardset;
    gdb = h.gdb;
    gamerandom = h.gamerandom;
    miscrandom = h.miscrandom;
    top_cursor = h.top_cursor;
    timers = h.timers;
    clock = h.clock;
    imagelib = h.imagelib;
    cardviews = h.cardviews;
    // No dialogs: a preview never asks the player anything.
}

GamePreview::GamePreview(App& host, TableCanvas& canvas, const Game* current)
    : host_(host), canvas_(canvas), current_(current) {}

GamePreview::~GamePreview() { clear(); }

void GamePreview::clear() {
    preview_key = -1;
    canvas_.unbind_destroy();
    if (game_) {
        // Ending does nothing in preview mode; the game frees its cards and stacks.
        game_->destruct();
        game_.reset();
    }
    canvas_.deleteAllItems();
}

bool GamePreview::update(int gameid, int animations) {
    if (gameid == preview_key) return true;
    clear();
    const GameInfo* gi = host_.gdb ? host_.gdb->get(gameid) : nullptr;
    if (gi == nullptr) return false;
    if (!app_) app_ = std::make_unique<PreviewApp>(host_);
    PreviewApp& a = *app_;
    a.canvas = &canvas_;
    CardImages* images = chooseImages ? chooseImages(*gi) : host_.subsampled_images;
    // A game is never shown with cards of another type: without a set that
    // fits, its preview stays empty while its facts are shown.
    if (chooseImages && images == nullptr) {
        random.reset();
        preview_key = gameid;
        return true;
    }
    a.images = images;
    a.subsampled_images = a.images;
    a.audio = nullptr;
    if (animations >= 0) a.options.animations = animations;
    try {
        game_ = a.constructGame(gameid);
        game_->createPreview(a);
        const bool current = current_ != nullptr && current_->id == gameid;
        if (current && bookmark) {
            game_->restoreGameFromBookmark(*bookmark);
        } else {
            std::shared_ptr<RandomBase> deal;
            // The game being played shows the deal it was dealt, not where it stands now.
            if (current && current_->random) deal = current_->random->copy();
            game_->newGame(deal, false, true);
        }
    } catch (const std::exception& e) {
        // A game that cannot be built leaves an empty preview and a usable selector.
        print_err(e.what(), 0);
        if (game_) {
            try {
                game_->destruct();
            } catch (...) {
            }
            game_.reset();
        }
        canvas_.deleteAllItems();
        return false;
    }
    if (dealt) dealt(game_->width, game_->height);
    a.audio = host_.audio;
    a.options.animations = host_.opt && host_.opt->animations ? 10 : 0;
    if (game_->random) {
        random = game_->random->copy();
        random->origin = RandomBase::ORIGIN_PREVIEW;
    }
    preview_key = gameid;
    return true;
}

}  // namespace tavro
