// The GTK card-set selector over the app's card-set tree and preview layout.
#include "tavrogtk/selectcardset.h"

#include <gtk/gtk.h>

#include <filesystem>

#include "app/pictureimage.h"
#include "app/resource.h"
#include "app/resourceselectors.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "tavrogtk/tavrotree.h"
#include "tavrogtk/tkcanvas.h"
#include "tavrogtk/tkwidget.h"

namespace tavro::gtk {

// The constructor lays out the tree on the left and the preview canvas on the right, shows the
// starting set, then runs the dialog; as the header says, it returns only once the dialog is
// closed, so callers read result() straight after construction.
SelectCardsetDialogWithPreview::SelectCardsetDialogWithPreview(GtkWidget* parent, const std::string& title,
                                                               CardsetManager& manager, int start, Args args)
    : ModalDialog(parent, title, true), key(start), manager_(manager), args_(std::move(args)) {
    // Wide enough for four cards of the standard size beside the tree.
    gtk_window_set_default_size(GTK_WINDOW(window()), 680, 440);
    // With no tree data the view is filled from this local empty tree; TavroTreeView copies the
    // nodes into its GTK store while it is built and keeps no reference, so the local may go out
    // of scope.
    SelectorTreeData empty;
    tree_ = std::make_unique<TavroTreeView>(args_.data != nullptr ? *args_.data : empty);
    // Only integer keys name card sets, so a string key is ignored here; folders never arrive,
    // because the tree calls on_select only for a selected choice.
    tree_->on_select = [this](const SelectorKey& k) {
        if (const int* i = std::get_if<int>(&k)) updatePreview(*i);
    };
    // Return or a double click on a set acts like the Load button (id 0), with the same
    // compatibility check in done().
    tree_->on_activate = [this] { done(0); };

    GtkWidget* paned = gtk_hpaned_new();
    gtk_box_pack_start(GTK_BOX(content()), paned, TRUE, TRUE, 0);
    gtk_paned_pack1(GTK_PANED(paned), tree_->scrolledwindow, TRUE, TRUE);
    preview_ = std::make_unique<QelCanvas>(args_.imagelib);
    preview_->preview = 1;
    GtkWidget* right = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(right), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_container_add(GTK_CONTAINER(right), preview_->widget());
    gtk_paned_pack2(GTK_PANED(paned), right, TRUE, TRUE);
    gtk_paned_set_position(GTK_PANED(paned), 240);
    // The background is laid once, before any card picture is put on the canvas.
    if (args_.background) args_.background(*preview_);

    // done() treats id 0 as Load and id 2 as Info; any other id just closes the dialog.
    addButtons({_("&Load"), _("&Cancel"), _("&Info...")}, 1);
    // The set in use is shown and selected, so the arrow keys start from it.
    if (start < 0 || !select(start)) updatePreview(start);
    run(tree_->view());
}

// The canvas items are dropped before the canvas that holds them, so no item outlives its canvas.
SelectCardsetDialogWithPreview::~SelectCardsetDialogWithPreview() {
    items_.clear();
    preview_.reset();
}

// A folder, no row, or a choice with a negative index all give none.
std::optional<int> SelectCardsetDialogWithPreview::getSelected() const {
    const auto k = tree_->getSelected();
    const int* i = k ? std::get_if<int>(&*k) : nullptr;
    if (i == nullptr || *i < 0) return std::nullopt;
    return *i;
}

bool SelectCardsetDialogWithPreview::select(int index) { return tree_->select(SelectorKey(index)); }

// Same index as the one already shown: nothing is redrawn. Otherwise every piece of the old
// preview is cleared first, so any early return leaves an empty preview.
void SelectCardsetDialogWithPreview::updatePreview(int index) {
    if (index == preview_key) return;
    items_.clear();
    images_.clear();
    preview_positions.clear();
    preview_region = {};
    // preview_key is -1 until the new set has been drawn in full, so a failed set is not taken as
    // shown and choosing it again retries it.
    preview_key = -1;
    // Negative indices skip the manager; an index it does not know gives no set and an empty
    // preview.
    Cardset* cs = index >= 0 ? manager_.get(index) : nullptr;
    if (cs == nullptr) return;
    const auto [names, columns] = cs->getPreviewCardNames();
    for (const std::string& name : names) {
        try {
            // Each picture's path is the set's directory joined with the card name plus the set's
            // extension.
            images_.push_back(loadImage((std::filesystem::path(cs->dir) / (name + cs->ext)).string(), false));
        } catch (const std::exception&) {
            // An unreadable picture leaves the preview empty; choosing the set again tries again.
            images_.clear();
            return;
        }
    }
    // A set that lists no preview cards leaves the canvas empty and preview_key at -1.
    if (images_.empty()) return;
    // The first picture's width and height are the size handed to the layout for every card.
    const CardsetPreviewLayout layout = layoutCardsetPreview(
        static_cast<int>(images_.size()), columns, Size{images_.front()->width(), images_.front()->height()});
    // Bounded by both counts, so a layout with fewer positions than pictures never indexes past
    // its list.
    for (std::size_t i = 0; i < images_.size() && i < layout.positions.size(); ++i)
        items_.push_back(preview_->createImage(layout.positions[i].x, layout.positions[i].y, images_[i]));
    // The canvas is sized to the layout's region, and positions and region are copied out for
    // tests to read.
    preview_->setInitialSize(layout.region.width, layout.region.height, false);
    preview_positions = layout.positions;
    preview_region = layout.region;
    // preview_key is set only here, after every picture has loaded and been placed.
    preview_key = index;
}

void SelectCardsetDialogWithPreview::done(int id) {
    if (id == 2) {
        // Info uses the selected set, or the one being previewed when a folder or nothing is
        // selected; when that names no set, the window just stays open.
        Cardset* cs = manager_.get(getSelected().value_or(preview_key));
        if (cs == nullptr) return;
        std::string text = cs->name + "\n";
        // The text is the set's name, a blank line, then one "label value" line per info row.
        for (const auto& [label, value] : cardsetInfoRows(*cs)) text += "\n" + label + " " + value;
        MessageDialogArgs a;
        a.title = _("Cardset info");
        a.text = text;
        a.bitmap = "info";
        a.strings = {std::string(_("&OK"))};
        messageDialog(window(), a);
        return;
    }
    if (id == 0) {
        const std::optional<int> selected = getSelected();
        // A selected index of 0, a folder or no row all fall back to the set being previewed.
        key = selected && *selected != 0 ? *selected : preview_key;
        // A set chosen with nothing shown: nothing to load.
        if (key < 0) return;
        const Cardset* cs = manager_.get(key);
        // key has already been updated, but an incompatible set returns before ModalDialog::done,
        // so the window stays open with the warning shown.
        if (cs != nullptr && args_.incompatible) {
            if (const auto text = args_.incompatible(*cs)) {
                messageDialog(window(), MessageDialogArgs::warning(_("Incompatible cardset"), *text));
                return;
            }
        }
    }
    // Load with a suitable set, Cancel and any other id close the dialog.
    ModalDialog::done(id);
}

}  // namespace tavro::gtk

// ---- The front end's card-set command ----

#include "tavrogtk/frontend.h"
#include "tavrogtk/tkwrap.h"

namespace tavro::gtk {

// Without an app there is nothing to choose from. The card-set tree is built on first use, after
// the pictures have been checked, and is reused on later calls; the dialog is local, so the tree
// pointer it gets is used only for this run.
std::optional<CardsetSelection> GtkResources::selectCardsetDialog(const std::string& title, int key) {
    if (app_ == nullptr) return std::nullopt;
    if (!cardset_tree_) {
        checkCardsetPictures(cardsets);
        cardset_tree_ = buildCardsetTree(cardsets);
    }
    SelectCardsetDialogWithPreview::Args a;
    a.data = &*cardset_tree_;
    a.imagelib = frontend_.imageLibrary();
    // The preview canvas gets the same table background tiling as the table.
    a.background = [this](QelCanvas& c) { layTile(layerOn(c), true, nullptr); };
    a.incompatible = [this](const Cardset& cs) { return incompatibleCardsetText(cs); };
    SelectCardsetDialogWithPreview d(frontend_.root != nullptr ? frontend_.root->window() : nullptr, title, cardsets,
                                     key, std::move(a));
    // The dialog has already run to its end in its constructor, so its result is final here.
    return d.result();
}

}  // namespace tavro::gtk

#include "app/app.h"
#include "tavrogtk/selecttile.h"

namespace tavro::gtk {

// Like the card-set command: returns none without an app, builds the background tree once, and
// seeds the preview from the options. The text colour is passed only when the option is not empty,
// so an empty option leaves the canvas's own text colour.
std::optional<TileSelection> GtkResources::selectTileDialog(const std::string& title, const SelectorKey& key) {
    if (app_ == nullptr) return std::nullopt;
    if (!tile_tree_) tile_tree_ = buildTileTree(tiles);
    SelectTileDialogWithPreview::Args a;
    a.data = &*tile_tree_;
    a.scale_method = app_->options.tabletile_scale_method;
    a.table_color = app_->options.color("table");
    if (const std::string text = app_->options.color("text"); !text.empty()) a.text_color = text;
    a.imagelib = frontend_.imageLibrary();
    SelectTileDialogWithPreview d(frontend_.root != nullptr ? frontend_.root->window() : nullptr, title, tiles, key,
                                  std::move(a));
    return d.result();
}

}  // namespace tavro::gtk
