// The selectors' tree view on GTK.
#include "tavrogtk/tavrotree.h"

#include <gtk/gtk.h>

#include <string>

#include "tavrogtk/tkutil.h"

namespace tavro::gtk {

namespace {

// Text; the choice's index, -1 for a folder or a colour; the colour text.
enum Column { TEXT, INDEX, COLOR, IS_CHOICE };

// Walks the nodes depth first, appending each under its parent. A node's key fills INDEX when it
// is an integer and COLOR when it is a string; nodes without a key keep -1 and an empty colour.
// IS_CHOICE is true only for a keyed node that is not a folder.
void fill(GtkTreeStore* store, GtkTreeIter* parent, const SelectorNodes& nodes) {
    for (const auto& node : nodes) {
        GtkTreeIter it;
        gtk_tree_store_append(store, &it, parent);
        int index = -1;
        std::string color;
        if (node->key()) {
            if (const int* i = std::get_if<int>(&*node->key())) index = *i;
            else color = std::get<std::string>(*node->key());
        }
        gtk_tree_store_set(store, &it, TEXT, node->text.c_str(), INDEX, index, COLOR, color.c_str(), IS_CHOICE,
                           node->key().has_value() && !node->isFolder(), -1);
        // Every folder is filled now: the tree view searches and opens them itself.
        if (node->isFolder()) fill(store, &it, node->getContents());
    }
}

// Rows that are not choices give none. A non-empty colour text wins over the index, so a colour
// row reads back as its string key; the copied string from the model is freed before returning.
std::optional<SelectorKey> keyAt(GtkTreeModel* m, GtkTreeIter* it) {
    gboolean choice = FALSE;
    gint index = -1;
    gchar* color = nullptr;
    gtk_tree_model_get(m, it, INDEX, &index, COLOR, &color, IS_CHOICE, &choice, -1);
    std::optional<SelectorKey> key;
    if (choice) key = color != nullptr && *color != '\0' ? SelectorKey(std::string(color)) : SelectorKey(index);
    g_free(color);
    return key;
}

}  // namespace

TavroTreeView::TavroTreeView(SelectorTreeData& data) {
    // The four column types follow the order of the Column enum, which every get and set relies
    // on.
    GtkTreeStore* store = gtk_tree_store_new(4, G_TYPE_STRING, G_TYPE_INT, G_TYPE_STRING, G_TYPE_BOOLEAN);
    fill(store, nullptr, data.rootnodes);
    view_ = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    // The view holds its own reference to the store, so dropping this one ties the store's life to
    // the view.
    g_object_unref(store);
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view_), FALSE);
    gtk_tree_view_set_search_column(GTK_TREE_VIEW(view_), TEXT);
    gtk_tree_view_append_column(
        GTK_TREE_VIEW(view_),
        gtk_tree_view_column_new_with_attributes("", gtk_cell_renderer_text_new(), "text", TEXT, nullptr));
    g_signal_connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(view_)), "changed", G_CALLBACK(changed), this);
    g_signal_connect(view_, "row-activated", G_CALLBACK(activated), this);
    scrolledwindow = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolledwindow), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolledwindow), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(scrolledwindow), view_);
}

void TavroTreeView::changed(void*, void* self) {
    auto* t = static_cast<TavroTreeView*>(self);
    // Folder rows and an empty selection produce no key, so on_select sees only choices; guarded
    // wraps the callback.
    if (const auto key = t->getSelected(); key && t->on_select) guarded([&] { t->on_select(*key); });
}

// A choice row runs on_activate; a folder row is opened or closed in turn.
void TavroTreeView::activated(GtkWidget* view, void* path, void*, void* self) {
    auto* t = static_cast<TavroTreeView*>(self);
    if (t->getSelected()) {
        if (t->on_activate) guarded([&] { t->on_activate(); });
        return;
    }
    auto* p = static_cast<GtkTreePath*>(path);
    if (gtk_tree_view_row_expanded(GTK_TREE_VIEW(view), p))
        gtk_tree_view_collapse_row(GTK_TREE_VIEW(view), p);
    else
        gtk_tree_view_expand_row(GTK_TREE_VIEW(view), p, FALSE);
}

std::optional<SelectorKey> TavroTreeView::getSelected() const {
    GtkTreeModel* model = nullptr;
    GtkTreeIter it;
    if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(view_)), &model, &it))
        return std::nullopt;
    return keyAt(model, &it);
}

// The walk is depth first and stops at the first row whose key matches, so a choice listed under
// several folders selects its first row.
bool TavroTreeView::select(const SelectorKey& key) {
    struct Search {
        const SelectorKey& key;
        GtkTreePath* found = nullptr;
    } s{key};
    gtk_tree_model_foreach(
        gtk_tree_view_get_model(GTK_TREE_VIEW(view_)),
        +[](GtkTreeModel* m, GtkTreePath* path, GtkTreeIter* it, gpointer data) -> gboolean {
            auto* s = static_cast<Search*>(data);
            if (keyAt(m, it) != s->key) return FALSE;
            // The path given to the callback is only valid during the call, so a copy is kept and
            // freed at the end.
            s->found = gtk_tree_path_copy(path);
            return TRUE;
        },
        &s);
    if (s.found == nullptr) return false;
    gtk_tree_view_expand_to_path(GTK_TREE_VIEW(view_), s.found);
    // Setting the cursor selects the row, which fires "changed" and so on_select.
    gtk_tree_view_set_cursor(GTK_TREE_VIEW(view_), s.found, nullptr, FALSE);
    // The row is scrolled to about 30% down the view.
    gtk_tree_view_scroll_to_cell(GTK_TREE_VIEW(view_), s.found, nullptr, TRUE, 0.3f, 0.0f);
    gtk_tree_path_free(s.found);
    return true;
}

}  // namespace tavro::gtk
