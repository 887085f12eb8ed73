// The GTK card-set selector over the app's card-set tree and preview layout.
#include "tavrogtk/selectcardset.h"

#include <gtk/gtk.h>

#include <filesystem>

#include "app/pictureimage.h"
#include "app/resource.h"
#include "app/resourceselectors.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "tavrogtk/tkcanvas.h"
#include "tavrogtk/tkwidget.h"

namespace tavro::gtk {

namespace {

enum Column { TEXT, INDEX };

void selectionChanged(GtkTreeSelection*, gpointer self) {
    auto* d = static_cast<SelectCardsetDialogWithPreview*>(self);
    if (const auto i = d->getSelected()) d->updatePreview(*i);
}

// Return or a double click on a set loads it; on a folder it opens or closes.
void rowActivated(GtkTreeView* view, GtkTreePath* path, GtkTreeViewColumn*, gpointer self) {
    auto* d = static_cast<SelectCardsetDialogWithPreview*>(self);
    if (d->getSelected()) {
        d->done(0);
        return;
    }
    if (gtk_tree_view_row_expanded(view, path))
        gtk_tree_view_collapse_row(view, path);
    else
        gtk_tree_view_expand_row(view, path, FALSE);
}

}  // namespace

SelectCardsetDialogWithPreview::SelectCardsetDialogWithPreview(GtkWidget* parent, const std::string& title,
                                                               CardsetManager& manager, int start, Args args)
    : ModalDialog(parent, title, true), key(start), manager_(manager), args_(std::move(args)) {
    gtk_window_set_default_size(GTK_WINDOW(window()), 600, 400);
    GtkTreeStore* store = gtk_tree_store_new(2, G_TYPE_STRING, G_TYPE_INT);
    if (args_.data != nullptr) fill(store, nullptr, args_.data->rootnodes);
    tree_ = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    g_object_unref(store);
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(tree_), FALSE);
    gtk_tree_view_append_column(
        GTK_TREE_VIEW(tree_),
        gtk_tree_view_column_new_with_attributes("", gtk_cell_renderer_text_new(), "text", TEXT, nullptr));
    g_signal_connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(tree_)), "changed", G_CALLBACK(selectionChanged),
                     this);
    g_signal_connect(tree_, "row-activated", G_CALLBACK(rowActivated), this);

    GtkWidget* paned = gtk_hpaned_new();
    gtk_box_pack_start(GTK_BOX(content()), paned, TRUE, TRUE, 0);
    GtkWidget* left = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(left), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(left), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(left), tree_);
    gtk_paned_pack1(GTK_PANED(paned), left, TRUE, TRUE);
    preview_ = std::make_unique<QelCanvas>(args_.imagelib);
    preview_->preview = 1;
    GtkWidget* right = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(right), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_container_add(GTK_CONTAINER(right), preview_->widget());
    gtk_paned_pack2(GTK_PANED(paned), right, TRUE, TRUE);
    gtk_paned_set_position(GTK_PANED(paned), 240);
    if (args_.background) args_.background(*preview_);

    addButtons({_("&Load"), _("&Cancel"), _("&Info...")}, 1);
    // The set in use is shown and selected, so the arrow keys start from it.
    if (start < 0 || !select(start)) updatePreview(start);
    run(tree_);
}

SelectCardsetDialogWithPreview::~SelectCardsetDialogWithPreview() {
    items_.clear();
    preview_.reset();
}

void SelectCardsetDialogWithPreview::fill(GtkTreeStore* store, void* parent_iter, const SelectorNodes& nodes) {
    for (const auto& node : nodes) {
        GtkTreeIter it;
        gtk_tree_store_append(store, &it, static_cast<GtkTreeIter*>(parent_iter));
        int index = -1;
        if (node->key())
            if (const int* i = std::get_if<int>(&*node->key())) index = *i;
        gtk_tree_store_set(store, &it, TEXT, node->text.c_str(), INDEX, index, -1);
        if (node->isFolder()) fill(store, &it, node->getContents());
    }
}

std::optional<int> SelectCardsetDialogWithPreview::getSelected() const {
    GtkTreeModel* model = nullptr;
    GtkTreeIter it;
    if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(tree_)), &model, &it))
        return std::nullopt;
    gint index = -1;
    gtk_tree_model_get(model, &it, INDEX, &index, -1);
    if (index < 0) return std::nullopt;
    return index;
}

bool SelectCardsetDialogWithPreview::select(int index) {
    GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(tree_));
    struct Search {
        int index;
        GtkTreePath* found = nullptr;
    } s{index};
    gtk_tree_model_foreach(
        model,
        +[](GtkTreeModel* m, GtkTreePath* path, GtkTreeIter* it, gpointer data) -> gboolean {
            auto* s = static_cast<Search*>(data);
            gint i = -1;
            gtk_tree_model_get(m, it, INDEX, &i, -1);
            if (i != s->index) return FALSE;
            s->found = gtk_tree_path_copy(path);
            return TRUE;
        },
        &s);
    if (s.found == nullptr) return false;
    gtk_tree_view_expand_to_path(GTK_TREE_VIEW(tree_), s.found);
    gtk_tree_view_set_cursor(GTK_TREE_VIEW(tree_), s.found, nullptr, FALSE);
    gtk_tree_view_scroll_to_cell(GTK_TREE_VIEW(tree_), s.found, nullptr, TRUE, 0.3f, 0.0f);
    gtk_tree_path_free(s.found);
    return true;
}

void SelectCardsetDialogWithPreview::updatePreview(int index) {
    if (index == preview_key) return;
    items_.clear();
    images_.clear();
    preview_positions.clear();
    preview_region = {};
    preview_key = -1;
    Cardset* cs = index >= 0 ? manager_.get(index) : nullptr;
    if (cs == nullptr) return;
    const auto [names, columns] = cs->getPreviewCardNames();
    for (const std::string& name : names) {
        try {
            images_.push_back(loadImage((std::filesystem::path(cs->dir) / (name + cs->ext)).string(), false));
        } catch (const std::exception&) {
            // An unreadable picture leaves the preview empty; choosing the set again tries again.
            images_.clear();
            return;
        }
    }
    if (images_.empty()) return;
    const CardsetPreviewLayout layout = layoutCardsetPreview(
        static_cast<int>(images_.size()), columns, Size{images_.front()->width(), images_.front()->height()});
    for (std::size_t i = 0; i < images_.size() && i < layout.positions.size(); ++i)
        items_.push_back(preview_->createImage(layout.positions[i].x, layout.positions[i].y, images_[i]));
    preview_->setInitialSize(layout.region.width, layout.region.height, false);
    preview_positions = layout.positions;
    preview_region = layout.region;
    preview_key = index;
}

void SelectCardsetDialogWithPreview::done(int id) {
    if (id == 2) {
        Cardset* cs = manager_.get(getSelected().value_or(preview_key));
        if (cs == nullptr) return;
        std::string text = cs->name + "\n";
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
        key = selected && *selected != 0 ? *selected : preview_key;
        // A set chosen with nothing shown: nothing to load.
        if (key < 0) return;
    }
    ModalDialog::done(id);
}

}  // namespace tavro::gtk

// ---- The front end's card-set command ----

#include "tavrogtk/frontend.h"
#include "tavrogtk/tkwrap.h"

namespace tavro::gtk {

std::optional<CardsetSelection> GtkResources::selectCardsetDialog(const std::string& title, int key) {
    if (app_ == nullptr) return std::nullopt;
    if (!cardset_tree_) {
        checkCardsetPictures(cardsets);
        cardset_tree_ = buildCardsetTree(cardsets);
    }
    SelectCardsetDialogWithPreview::Args a;
    a.data = &*cardset_tree_;
    a.imagelib = frontend_.imageLibrary();
    a.background = [this](QelCanvas& c) {
        layTile(
            [&c](const std::string& file, bool stretch, bool save_aspect, const std::string& color,
                 const std::optional<std::string>& text_color) {
                return c.setTableTile(file, stretch, save_aspect, color, text_color);
            },
            true, nullptr);
    };
    SelectCardsetDialogWithPreview d(frontend_.root != nullptr ? frontend_.root->window() : nullptr, title, cardsets,
                                     key, std::move(a));
    return d.result();
}

}  // namespace tavro::gtk
