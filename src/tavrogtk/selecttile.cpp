// The GTK table-background selector over the app's background tree.
#include "tavrogtk/selecttile.h"

#include <gtk/gtk.h>

#include "app/resource.h"
#include "app/resourceselectors.h"
#include "engine/core/mygettext.h"
#include "tavrogtk/tavrotree.h"
#include "tavrogtk/tkcanvas.h"
#include "tavrogtk/tkwidget.h"

namespace tavro::gtk {

// preview_scaling is declared before args_, so its initialiser reads args.scale_method before args
// is moved into args_.
SelectTileDialogWithPreview::SelectTileDialogWithPreview(GtkWidget* parent, const std::string& title,
                                                         TileManager& manager, const SelectorKey& start, Args args)
    : ModalDialog(parent, title, true), key(start), preview_scaling(args.scale_method), manager_(manager),
      args_(std::move(args)) {
    gtk_window_set_default_size(GTK_WINDOW(window()), 640, 420);
    SelectorTreeData empty;
    tree_ = std::make_unique<TavroTreeView>(args_.data != nullptr ? *args_.data : empty);
    // Every selected choice previews, whether it is a picture index or a colour string.
    tree_->on_select = [this](const SelectorKey& k) { updatePreview(k); };
    tree_->on_activate = [this] { done(0); };

    GtkWidget* paned = gtk_hpaned_new();
    gtk_box_pack_start(GTK_BOX(content()), paned, TRUE, TRUE, 0);
    gtk_paned_pack1(GTK_PANED(paned), tree_->scrolledwindow, TRUE, TRUE);
    GtkWidget* right = gtk_vbox_new(FALSE, 6);
    gtk_paned_pack2(GTK_PANED(paned), right, TRUE, TRUE);
    gtk_paned_set_position(GTK_PANED(paned), 220);
    preview_ = std::make_unique<QelCanvas>(args_.imagelib);
    preview_->preview = 1;
    // The preview starts at 400 by 300 pixels whatever the picture's size.
    preview_->setInitialSize(400, 300, false);
    gtk_box_pack_start(GTK_BOX(right), preview_->widget(), TRUE, TRUE, 0);
    GtkWidget* row = gtk_hbox_new(FALSE, 6);
    GtkWidget* label = gtk_label_new_with_mnemonic(_("Sc_aling:").c_str());
    gtk_box_pack_start(GTK_BOX(row), label, FALSE, FALSE, 0);
    // Entries are appended in tileScalingNames order, so the active row's index is the scaling
    // value that updatePreview and result() use.
    scaling_ = gtk_combo_box_new_text();
    for (const std::string& name : tileScalingNames()) gtk_combo_box_append_text(GTK_COMBO_BOX(scaling_), _(name).c_str());
    gtk_combo_box_set_active(GTK_COMBO_BOX(scaling_), preview_scaling);
    gtk_label_set_mnemonic_widget(GTK_LABEL(label), scaling_);
    // Connected after the initial set_active, so setting the first value does not redraw; later
    // changes redraw the shown background with the new scaling, or do nothing when nothing is
    // shown.
    g_signal_connect(scaling_, "changed", G_CALLBACK(+[](GtkComboBox* c, gpointer self) {
                         auto* d = static_cast<SelectTileDialogWithPreview*>(self);
                         if (d->preview_key) d->updatePreview(*d->preview_key, gtk_combo_box_get_active(c));
                     }),
                     this);
    gtk_box_pack_start(GTK_BOX(row), scaling_, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(right), row, FALSE, FALSE, 0);

    // done() handles id 10 itself; 0 is Select, the default button, and 1 is Cancel.
    addButton(mnemonicLabel(_("&Solid color...")), 10);
    addButton(mnemonicLabel(_("&Select")), 0, true);
    addButton(mnemonicLabel(_("&Cancel")), 1);
    // A start key the tree does not list, such as a colour text, is previewed directly.
    if (!tree_->select(start)) updatePreview(start);
    run(tree_->view());
}

// The canvas is destroyed first, before the tree and the other members.
SelectTileDialogWithPreview::~SelectTileDialogWithPreview() { preview_.reset(); }

void SelectTileDialogWithPreview::updatePreview(const SelectorKey& k, int scaling) {
    // Negative scaling keeps the one currently shown, e.g. a tree selection change keeps the
    // combo's value.
    if (scaling < 0) scaling = preview_scaling;
    // The same key at the same scaling is already on the canvas.
    if (preview_key && *preview_key == k && scaling == preview_scaling) return;
    preview_scaling = scaling;
    // Cleared first, so a background that fails to draw leaves nothing marked as shown.
    preview_key.reset();
    // A colour key drops any picture and paints the table in that colour. It is also remembered as
    // the table colour, so a picture chosen later is laid over it; scaling does not apply and is
    // disabled.
    if (const auto* color = std::get_if<std::string>(&k)) {
        gtk_widget_set_sensitive(scaling_, FALSE);
        preview_->setTableTile({}, false, false, *color, std::nullopt);
        preview_key = k;
        args_.table_color = *color;
        return;
    }
    // Any key that is not a colour string must be an integer index here.
    Tile* tile = manager_.get(std::get<int>(k));
    // Tiles already marked as failed, or without a file, are skipped and the preview is left as it
    // was drawn.
    if (tile == nullptr || tile->error != 0 || tile->filename.empty()) return;
    gtk_widget_set_sensitive(scaling_, tileScalingEnabled(manager_, k));
    // tileFit turns the scaling value into the stretch and keep-aspect flags the canvas takes.
    const TileFit fit = tileFit(*tile, scaling);
    if (!preview_->setTableTile(tile->filename, fit.stretch, fit.save_aspect, args_.table_color, args_.text_color)) {
        // Not tried again for the rest of the run; the tree still lists it.
        tile->error = 1;
        return;
    }
    preview_key = k;
}

void SelectTileDialogWithPreview::done(int id) {
    if (id == 10) {
        // A chosen colour becomes the result at once and is shown; cancelling the colour dialog
        // changes nothing. The selector stays open in either case.
        if (const auto chosen = colorDialog(window(), _("Select table color"), args_.table_color)) {
            key = *chosen;
            if (!tree_->select(*chosen)) updatePreview(*chosen);
        }
        return;
    }
    if (id == 0) {
        // With a folder or no row selected, key keeps its last value: the start key or a colour
        // chosen before.
        if (const auto selected = tree_->getSelected()) key = *selected;
    }
    ModalDialog::done(id);
}

}  // namespace tavro::gtk
