// The command layer's card-set, card-back, table-background and
// picture-style commands: they open the selectors, apply what comes back and
// change the running game's look in place.
#include <cmath>
#include <string>

#include "app/app.h"
#include "app/images.h"
#include "app/menubar.h"
#include "app/resource.h"
#include "app/resourcecommands.h"
#include "app/startup_resources.h"
#include "engine/core/acard.h"
#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/mygettext.h"
#include "engine/host/canvas.h"

namespace tavro {

namespace {

// Gives the "1" or "0" text that the menu's check variables hold; the three scale flags below are
// mirrored into the menu this way.
std::string boolText(bool b) { return b ? "1" : "0"; }

// Two scale factors the sliders could not tell apart.
bool sameScale(double a, double b) { return std::fabs(a - b) < 1e-6; }

}  // namespace

// Fills commands_ with menu commands keyed by their names. Without a resource host nothing is
// added at all. With one, the two selector dialogs are added only when the host has that selector.
// The card-back, back-cycling and tile-cycling commands are always added, and so are the six
// picture-style commands.
void TavroMenubar::addResourceCommands() {
    using C = const MenuCommand&;
    auto& c = commands_;
    // Only a front end with card-set resources offers these commands; elsewhere they stay greyed.
    if (app.resources.commandHost() == nullptr) return;
    const ResourceCommandHost* host = app.resources.commandHost();
    // The cardset selector command is added only when the host reports a cardset selector.
    if (host->hasCardsetSelector()) c["mSelectCardsetDialog"] = [this](C) { mSelectCardsetDialog(); };
    if (host->hasTileSelector()) c["mSelectTileDialog"] = [this](C) { mSelectTileDialog(); };
    c["mOptCardback"] = [this](C) { mOptCardback(); };
    c["mOptChangeCardback"] = [this](C) { mOptChangeCardback(); };
    c["mOptChangeTableTile"] = [this](C) { mOptChangeTableTile(); };
    // Makes one command for each picture style. Each command reads the radio variable named by
    // `variable` and passes its value to the setter. For example, "mOptTreeIconStyle" reads
    // "tree_icon_style" and calls setTreeIconStyle with the chosen style. The setter and the name
    // are captured by value, so each command keeps its own pair.
    const auto style = [this](void (TavroMenubar::*set)(const std::string&), const char* variable) {
        return [this, set, variable](C) {
            // When _cancelDrag(false) returns true, the command does nothing.
            if (_cancelDrag(false)) return;
            (this->*set)(view_->getVar(variable));
        };
    };
    c["mOptButtonIconStyle"] = style(&TavroMenubar::setButtonIconStyle, "button_icon_style");
    c["mOptDialogIconStyle"] = style(&TavroMenubar::setDialogIconStyle, "dialog_icon_style");
    c["mOptDemoLogoStyle"] = style(&TavroMenubar::setDemoLogoStyle, "demo_logo_style");
    c["mOptPauseTextStyle"] = style(&TavroMenubar::setPauseTextStyle, "pause_text_style");
    c["mOptRedealIconStyle"] = style(&TavroMenubar::setRedealIconStyle, "redeal_icon_style");
    c["mOptTreeIconStyle"] = style(&TavroMenubar::setTreeIconStyle, "tree_icon_style");
}

// ---- Card sets ----

void TavroMenubar::mSelectCardsetDialog() {
    ResourceCommandHost* host = app.resources.commandHost();
    if (host == nullptr || game == nullptr || _cancelDrag(false)) return;
    CardsetManager& manager = host->cardsetManager();
    // The dialog opens on the cardset already picked for the next game if there is one, otherwise
    // on the current set. When neither exists, it opens on the manager's selected key.
    const Cardset* next = app.nextgame.cardset != nullptr ? app.nextgame.cardset : host->currentCardset();
    const int key = next != nullptr ? next->index : manager.getSelected();
    const auto d = host->selectCardsetDialog(_("Select ") + CARDSET(), key);
    // Anything but status 0 with button 0 leaves the game untouched.
    if (!d || d->status != 0 || d->button != 0) return;
    Cardset* cs = manager.get(d->key);
    // A set that has an error is never applied.
    if (cs == nullptr || cs->error != 0) return;

    Options& o = app.options;
    // Choosing a different set always counts as a change. The same set counts as a change only if
    // its scale or offsets moved.
    bool changed = cs != host->currentCardset();
    if (d->scale_values) {
        const CardScaleValues& v = *d->scale_values;
        // The values are compared before they are overwritten. The scale factors use a tolerance,
        // so a slider value that has only been converted back and forth does not trigger a
        // restart.
        changed = changed || !sameScale(v.scale_x, o.scale_x) || !sameScale(v.scale_y, o.scale_y) ||
                  v.auto_scale != o.auto_scale || v.spread_stacks != o.spread_stacks ||
                  v.preserve_aspect_ratio != o.preserve_aspect_ratio;
        // The options take the dialog's values even when nothing differs.
        o.scale_x = v.scale_x;
        o.scale_y = v.scale_y;
        o.auto_scale = v.auto_scale;
        o.spread_stacks = v.spread_stacks;
        o.preserve_aspect_ratio = v.preserve_aspect_ratio;
        view_->setVar("auto_scale", boolText(o.auto_scale));
        view_->setVar("spread_stacks", boolText(o.spread_stacks));
        view_->setVar("preserve_aspect_ratio", boolText(o.preserve_aspect_ratio));
    }
    if (d->cardset_values) {
        const auto [x, y] = *d->cardset_values;
        changed = changed || x != cs->CARD_XOFFSET || y != cs->CARD_YOFFSET;
        cs->CARD_XOFFSET = x;
        cs->CARD_YOFFSET = y;
        // The offsets are also stored in the options under the set's ident, so each cardset keeps
        // its own pair.
        o.offsets[cs->ident] = {x, y};
        // Live images get the new offsets only when the edited set is the one shown.
        if (cs == host->currentCardset() && host->currentImages() != nullptr) host->currentImages()->setOffsets();
    }
    // If nothing changed, nothing is reloaded or restarted.
    if (!changed) return;
    // If useCardset fails, the function returns before nextgame or the game is touched.
    if (!host->useCardset(*cs, game->id)) return;
    app.nextgame.cardset = host->currentCardset();
    // The same deal and position with the new pictures.
    restartInPlace();
}

// ---- Card backs ----

void TavroMenubar::updateBackgroundImagesMenu() {
    ResourceCommandHost* host = app.resources.commandHost();
    Images* images = host != nullptr ? host->currentImages() : nullptr;
    if (images == nullptr) return;
    const auto& backs = images->getCardbacks();
    const int n = static_cast<int>(backs.size());
    // The backs are laid out in about a square of columns. With 10 backs, cb = ceil(sqrt(10)) = 4,
    // so columns break at entries 4 and 8, giving columns of 4, 4 and 2.
    const int cb = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    std::vector<MenuNode> entries;
    for (int i = 0; i < n; ++i) {
        MenuNode e;
        e.kind = MenuNode::Kind::Radio;
        e.label = e.shown = backs[static_cast<std::size_t>(i)].name;
        e.variable = "cardback";
        e.value = std::to_string(i);
        e.command = {"mOptCardback"};
        e.image = backs[static_cast<std::size_t>(i)].menu_image;
        // With no backs, n and cb are both 0 and the menu gets no entries.
        e.columnbreak = i > 0 && cb > 0 && i % cb == 0;
        entries.push_back(std::move(e));
    }
    view_->setMenuEntries(".menubar.options.cardbackground", entries, runner());
    const Cardset* cs = host->currentCardset();
    // The radio variable is set to the set's current back, or to 0 when there is no cardset.
    view_->setVar("cardback", std::to_string(cs != nullptr ? cs->backindex : 0));
}

void TavroMenubar::mOptCardback() {
    if (_cancelDrag(false)) return;
    // The value is read back from the radio variable; text that is not a number becomes index 0.
    _mOptCardback(std::atoi(view_->getVar("cardback").c_str()));
}

void TavroMenubar::mOptChangeCardback() {
    ResourceCommandHost* host = app.resources.commandHost();
    if (host == nullptr || host->currentCardset() == nullptr || _cancelDrag(false)) return;
    // This asks for one past the current back. How an index past the last back is handled is left
    // to updateCardback.
    _mOptCardback(host->currentCardset()->backindex + 1);
}

void TavroMenubar::_mOptCardback(int index) {
    ResourceCommandHost* host = app.resources.commandHost();
    Cardset* cs = host != nullptr ? host->currentCardset() : nullptr;
    Images* images = host != nullptr ? host->currentImages() : nullptr;
    if (cs == nullptr || images == nullptr || cs->backnames.empty()) return;
    // updateCardback may leave the index as it was. In that case the radio is reset to the back
    // that is really shown, and no card is redrawn.
    const int old = cs->backindex;
    cs->updateCardback(std::nullopt, index);
    if (cs->backindex == old) {
        view_->setVar("cardback", std::to_string(old));
        return;
    }
    if (game != nullptr) host->recordCardset(game->id);
    // The back shade is forgotten before the new back is fetched. The new back is then handed to
    // every card of the running game.
    images->forgetBackShade();
    const ImageRef back = images->getBack();
    if (game != nullptr)
        for (auto& card : game->cards) card->updateCardBackground(back);
    // Pending redraws are flushed, so the new backs show at once.
    if (app.canvas != nullptr) app.canvas->update_idletasks();
    view_->setVar("cardback", std::to_string(cs->backindex));
}

// ---- Table backgrounds ----

void TavroMenubar::mOptChangeTableTile() {
    ResourceCommandHost* host = app.resources.commandHost();
    if (host == nullptr || _cancelDrag(false)) return;
    const TileManager& tiles = host->tileManager();
    const int n = tiles.len();
    // With fewer than two tiles there is nothing to cycle to.
    if (n < 2) return;
    // A picture that cannot be shown is passed over, so that the key still
    // moves on instead of stopping at it for good.
    int next = host->tileIndex();
    // At most n - 1 tries are made, so the loop never comes back to the current tile. For example,
    // with n = 4 and the current tile 2, it tries 3, 0 and 1 and then gives up.
    for (int tries = 1; tries < n; ++tries) {
        next = (next + 1) % n;
        const Tile* t = tiles.get(next);
        // Index 0 is never skipped for an error; only picture tiles above 0 are checked.
        if (t == nullptr || (next > 0 && t->error != 0)) continue;
        // A tile that showTile cannot show is passed over like an erroring one.
        if (host->showTile(next, app.options.tabletile_scale_method)) {
            view_->setVar("tabletile", std::to_string(next));
            return;
        }
    }
}

void TavroMenubar::mSelectTileDialog() {
    ResourceCommandHost* host = app.resources.commandHost();
    if (host == nullptr || _cancelDrag(false)) return;
    Options& o = app.options;
    const int current = host->tileIndex();
    // The dialog opens on the shown picture, or on the table colour when tile 0 is in use.
    const SelectorKey key = current > 0 ? SelectorKey(current) : SelectorKey(o.color("table"));
    const auto d = host->selectTileDialog(_("Select table background"), key);
    if (!d || d->status != 0 || d->button != 0) return;
    const TileChoice choice = tileChoice(d->key, d->preview_scaling, current, o.tabletile_scale_method);
    switch (choice.kind) {
        case TileChoice::Nothing:
            break;
        case TileChoice::Color:
            o.colors["table"] = choice.color;
            // A colour choice switches the table to tile 0 after storing the colour.
            if (host->showTile(0, o.tabletile_scale_method)) view_->setVar("tabletile", "0");
            break;
        case TileChoice::Background:
            if (host->showTile(choice.index, choice.scaling)) view_->setVar("tabletile", std::to_string(choice.index));
            o.tabletile_scale_method = choice.scaling;
            break;
    }
}

// ---- Picture styles ----

void TavroMenubar::setButtonIconStyle(const std::string& style) {
    app.options.button_icon_style = style;
    view_->setVar("button_icon_style", style);
    // Dialog buttons and icons are made with each dialog: the next one shows the style.
    app.resources.loadImages(1);
    app.resources.loadImages(4);
}

void TavroMenubar::setDialogIconStyle(const std::string& style) {
    app.options.dialog_icon_style = style;
    view_->setVar("dialog_icon_style", style);
    app.resources.loadImages(1);
    app.resources.loadImages(4);
}

void TavroMenubar::setDemoLogoStyle(const std::string& style) {
    // "none" only turns the logo off. The stored demo_logo_style is kept, while the menu variable
    // shows "none".
    if (style == "none") {
        // The logo goes; the style stays for when it comes back.
        app.options.demo_logo = false;
        view_->setVar("demo_logo_style", "none");
        return;
    }
    app.options.demo_logo = true;
    app.options.demo_logo_style = style;
    view_->setVar("demo_logo_style", style);
    app.resources.loadImages(2);
    app.resources.loadImages(4);
    // The cardset is recorded for this game before restartInPlace redraws it with the new
    // pictures.
    if (ResourceCommandHost* host = app.resources.commandHost(); host != nullptr && game != nullptr)
        host->recordCardset(game->id);
    if (game != nullptr) restartInPlace();
}

void TavroMenubar::setPauseTextStyle(const std::string& style) {
    app.options.pause_text_style = style;
    view_->setVar("pause_text_style", style);
    app.resources.loadImages(2);
    app.resources.loadImages(4);
    if (ResourceCommandHost* host = app.resources.commandHost(); host != nullptr && game != nullptr)
        host->recordCardset(game->id);
    if (game != nullptr) restartInPlace();
}

void TavroMenubar::setRedealIconStyle(const std::string& style) {
    app.options.redeal_icon_style = style;
    view_->setVar("redeal_icon_style", style);
    app.resources.loadImages(2);
    app.resources.loadImages(4);
    if (ResourceCommandHost* host = app.resources.commandHost(); host != nullptr && game != nullptr)
        host->recordCardset(game->id);
    if (game != nullptr) restartInPlace();
}

void TavroMenubar::setTreeIconStyle(const std::string& style) {
    app.options.tree_icon_style = style;
    view_->setVar("tree_icon_style", style);
    app.resources.loadImages(3);
    app.resources.loadImages(4);
    if (ResourceCommandHost* host = app.resources.commandHost(); host != nullptr && game != nullptr)
        host->recordCardset(game->id);
    if (game != nullptr) restartInPlace();
}

}  // namespace tavro
