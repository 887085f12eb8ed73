// The themed toolbar (`TavroToolbarTk`): image buttons along one side of
// the main window, grouped by separators that never lead, trail or double,
// the player field at the far end, and a popup menu of the toolbar's
// settings. Each button runs its command through the command layer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/menubar.h"
#include "app/toolbarlayout.h"
#include "frontend/facade.h"
#include "ui/tktile/tooltip.h"
#include "ui/tktile/tkenv.h"
#include "ui/tktile/widgetset.h"

namespace tavro::tktile {

class TavroToolbarTk : public ToolbarWidget {
public:
    // `images` finds the picture folder of a style and size ("" when there is none).
    TavroToolbarTk(tktile::Toolkit& tk, TavroMenubar* menubar, std::function<std::string(const std::string&, int)> images,
                   const std::string& style, int size, const std::string& compound,
                   const WidgetSet& widgets = themedWidgets());
    ~TavroToolbarTk() override;

    // ---- Facade ----
    void updateText(const std::string& field, const std::string& text) override;
    int getSize() const override;
    void connectGame(Game* game) override { commands.connectGame(game); }
    void show(int place) override { showSide(place); }
    void showButton(const std::string& name, bool shown) override { config(name, shown); }
    void setEnabled(const std::string& name, bool enabled) override;
    bool updateImages(const std::string& style, int size) override;
    bool setCompound(const std::string& compound) override { return setCompound(compound, false); }

    // Places the toolbar: 0 hidden, 1 top, 2 bottom, 3 left, 4 right; 1 when the side changed.
    int showSide(int side, bool resize = true);
    void config(const std::string& name, bool on);
    bool setCompound(const std::string& compound, bool force);
    // Opens the popup at the pointer unless the game is busy.
    void rightclickHandler(int x_root, int y_root);

    struct Entry {
        using Kind = ToolbarEntryKind;
        Kind kind;
        std::string name;  // empty for separators
        std::string widget;
        int position = 0;
        bool visible = false;
    };
    const std::vector<Entry>& entries() const { return entries_; }
    std::string widget(const std::string& name) const;
    bool isVisible(const std::string& name) const;
    int side() const { return commands.side; }
    // True while the toolbar is too short for the player field with the
    // buttons: the field gives way rather than show a cut name.
    bool playerGivenWay() const { return player_given_way_; }
    // Shows or hides the player field for the toolbar's length (done on every change of it).
    void fitPlayer();
    const std::string& frame() const { return frame_; }
    const std::string& popup() const { return popup_; }

    TavroToolbar commands;

private:
    void showEntry(Entry& e, bool force = false);
    void hideEntry(Entry& e);
    void setOrient(const std::string& orient, bool force = false);
    void loadImages();
    void tidySeparators();

    tktile::Toolkit& tk_;
    const WidgetSet& widgets_;
    std::function<std::string(const std::string&, int)> images_;
    std::string style_;
    int size_ = 0;
    std::string dir_;
    std::string compound_;
    std::string orient_ = "horizontal";
    std::string frame_ = ".toolbar";
    std::string popup_;
    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<QelTooltip>> tooltips_;
    std::vector<std::string> photos_;
    std::vector<tktile::CallbackId> callbacks_;
    bool player_given_way_ = false;
};

}  // namespace tavro::tktile
