// The classic table-background selector.
#include "tk/selecttile.h"

#include "app/resource.h"
#include "app/resourceselectors.h"
#include "engine/core/mygettext.h"
#include "ui/tktile/scrolledcanvas.h"
#include "ui/tktile/selecttree.h"
#include "ui/tktile/smalldialogs.h"

namespace tavro::classic {

// Starts from the argument's table colour and scale method. The dialog is modal and runs until
// mDone ends it, at the mainloop at the end.
SelectTileDialogWithPreview::SelectTileDialogWithPreview(Toolkit& tk, const std::string& parent_,
                                                         const std::string& title, TileManager& manager,
                                                         const SelectorKey& key_, Args args)
    : QelDialog(tk, parent_, title, true, 0, widgets()), key(key_), manager_(manager), args_(std::move(args)) {
    auto& t = tk_.tk;
    table_color = args_.table_color;
    preview_scaling = args_.scale_method;
    DialogKw kw;
    // mDone treats button 0 as OK and button 1 as the colour chooser; Cancel goes straight to the
    // base class.
    kw.strings = {ButtonSpec::text(_("&OK")), ButtonSpec::text(_("&Solid color...")), ButtonSpec::text(_("&Cancel"))};
    kw.default_ = 0;
    kw.resizable = true;
    kw.padx = kw.pady = 10;
    kw.buttonpady = 5;
    kw = initKw(kw);
    t.call({"wm", "minsize", top, 400, 200});
    // On screens at least 800 pixels wide, the preview is 400 wide instead of 300.
    const bool wide = t.integer({"winfo", "screenwidth", top}) >= 800;
    const auto [content, bottom] = createFrames(kw);
    const std::string frame = content + ".f";
    t.call({"frame", frame});
    t.call({"pack", frame, "-fill", "both", "-expand", 1, "-padx", 6, "-pady", 6});

    // The empty tree data is static, so the reference the tree holds outlives this constructor
    // when no data is given.
    static SelectorTreeData no_data;
    tktile::SelectTreeCanvas::Args ta;
    ta.width = 200;
    ta.font = args_.font;
    ta.icons = args_.icons;
    ta.widgets = &widgets();
    tree = std::make_unique<tktile::SelectTreeCanvas>(tk_, frame + ".tree",
                                                      args_.data != nullptr ? *args_.data : no_data, key, ta);
    tree->preview = [this](const SelectorKey& k) { updatePreview(k); };
    tree->accept = [this] { mDone(0); };
    t.call({"pack", tree->frame(), "-side", "left", "-fill", "y", "-expand", 0, "-padx", 4, "-pady", 4});

    tktile::QelScrolledCanvas::Args pa;
    pa.hbar = pa.vbar = false;
    pa.imagelib = args_.imagelib;
    pa.width = wide ? 400 : 300;
    pa.height = 300;
    pa.widgets = &widgets();
    preview = std::make_unique<tktile::QelScrolledCanvas>(tk_, frame, pa);
    preview->preview = 1;
    t.call({"pack", preview->frame, "-side", "right", "-fill", "both", "-expand", 1, "-padx", 4, "-pady", 4});

    createButtons(bottom, kw);
    // Shows the starting key before the dialog waits. When the tile fails to load, nothing is
    // shown.
    updatePreview(key);
    mainloop(tree->canvas(), kw.timeout);
}

SelectTileDialogWithPreview::~SelectTileDialogWithPreview() { destroy(); }

void SelectTileDialogWithPreview::destroy() {
    if (top.empty()) return;
    tree.reset();
    preview.reset();
    QelDialog::destroy();
}

void SelectTileDialogWithPreview::updatePreview(const SelectorKey& k) {
    // A key that is already shown is not drawn again.
    if (!preview || (preview_key && *preview_key == k)) return;
    tk_.tk.call({preview->path(), "delete", "all"});
    // A string key is a colour: it fills the table directly and becomes the colour offered to the
    // chooser.
    if (const auto* color = std::get_if<std::string>(&k)) {
        // The text colour follows the background's brightness.
        preview->setTableTile({}, false, false, *color, std::nullopt);
        preview_key = k;
        table_color = *color;
        return;
    }
    // preview_key is cleared before loading, so a picture that fails leaves the preview marked as
    // showing nothing.
    preview_key.reset();
    Tile* tile = manager_.get(std::get<int>(k));
    // A tile with an error mark or no file is skipped, so the preview stays empty.
    if (tile == nullptr || tile->error != 0 || tile->filename.empty()) return;
    // How the picture fits, stretched or with its aspect kept, follows the scaling method that the
    // dialog was opened with.
    const TileFit fit = tileFit(*tile, preview_scaling);
    if (!preview->setTableTile(tile->filename, fit.stretch, fit.save_aspect, args_.top_bg, std::nullopt)) {
        // Never tried again for the rest of the run: later clicks on it change nothing.
        tile->error = 1;
        return;
    }
    preview_key = k;
}

TileSelection SelectTileDialogWithPreview::result() const {
    TileSelection r;
    r.status = status;
    r.button = button;
    r.key = key;
    r.preview_scaling = preview_scaling;
    return r;
}

void SelectTileDialogWithPreview::mDone(int id) {
    if (id == 0) {
        // OK takes the selection of either kind, colour or picture. With no selection, key stays
        // as it was opened.
        if (tree && tree->view.selection) key = *tree->view.selection;
        if (tree) tree->view.markChanged();
    } else if (id == 1) {
        // The chooser starts on the current table colour. When it is cancelled, the dialog stays
        // open and nothing changes.
        const auto picked = tktile::chooseColor(tk_.tk, top, _("Select table color"), table_color);
        // The chooser had the grab; the selector takes it back.
        tk_.tk.tryCall({"grab", "set", top});
        if (!picked) return;
        key = *picked;
        table_color = *picked;
        // A named colour of that very value is highlighted; any other leaves no leaf marked.
        if (tree) tree->updateSelection(SelectorKey(*picked));
        updatePreview(*picked);
        return;
    }
    QelDialog::mDone(id);
}

}  // namespace tavro::classic
