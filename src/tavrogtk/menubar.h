// The GTK menu bar drawn from the command layer's menu tree: plain GTK
// menus with check and radio entries on shared option variables, and the
// key bindings as accelerators of the main window.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include "app/menubar.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkAccelGroup GtkAccelGroup;

namespace tavro::gtk {

class Toplevel;

class GtkMenubarView : public MenubarView {
public:
    explicit GtkMenubarView(Toplevel& top);
    ~GtkMenubarView() override;

    void build(const MenuNode& tree, const std::vector<KeyBinding>& keys,
               std::function<void(const MenuCommand&)> run) override;
    void setEntryState(const std::string& path, bool enabled) override;
    std::string getVar(const std::string& name) const override;
    void setVar(const std::string& name, const std::string& value) override;
    void setMenuEntries(const std::string& widget, const std::vector<MenuNode>& entries,
                        std::function<void(const MenuCommand&)> run) override;
    std::optional<std::string> askOpenFilename(const std::string& title, const std::string& dir) override;
    std::optional<std::string> askSaveFilename(const std::string& title, const std::string& dir,
                                               const std::string& file) override;
    std::pair<int, std::string> askGameNumber(const std::string& current) override;
    void iconify() override;
    void updateIdletasks() override;

    // Called after a variable changed (the toolbar's Pause toggle follows "pause").
    std::function<void(const std::string& name, const std::string& value)> on_var;
    GtkWidget* widget() const { return bar_; }
    // The entry at a registry path, or null (tests).
    GtkWidget* entry(const std::string& path) const;
    // Activates the entry at the path as a click would (tests).
    bool activate(const std::string& path);

    struct Binding;

private:
    void fill(GtkWidget* menu, const std::vector<MenuNode>& nodes);
    GtkWidget* makeItem(const MenuNode& node);
    void syncVar(const std::string& name);
    static void forget(GtkWidget* item, void* binding);

    Toplevel& top_;
    GtkWidget* bar_;
    GtkAccelGroup* accel_;
    std::function<void(const MenuCommand&)> run_;
    std::map<std::string, std::string> vars_;
    std::map<std::string, GtkWidget*> entries_;   // by registry path
    std::map<std::string, GtkWidget*> submenus_;  // by widget path
    std::multimap<std::string, GtkWidget*> var_items_;
    std::vector<std::unique_ptr<Binding>> bindings_;
    bool syncing_ = false;
    unsigned long key_handler_ = 0;
};

}  // namespace tavro::gtk
