// The GTK status bar (`TavroStatusbar`) under the table: cells for the
// playing time, the moves, the game number, the statistics and the card
// count; the stuck mark and the help text of the stack under the pointer
// share the wide info cell.
#pragma once

#include <map>
#include <string>

#include "app/facade.h"

typedef struct _GtkWidget GtkWidget;

namespace tavro::gtk {

class Toplevel;

class TavroStatusbar : public StatusbarWidget {
public:
    explicit TavroStatusbar(Toplevel& top);
    ~TavroStatusbar() override;

    void updateText(const std::string& field, const std::string& text) override;
    void configLabel(const std::string& field, const std::string& text, const std::string& fg) override;
    void show(bool shown) override;
    void showItem(const std::string& name, bool shown) override;

    // What a cell shows (tests); empty for an unknown cell.
    std::string text(const std::string& field) const;
    GtkWidget* widget() const { return box_; }

private:
    GtkWidget* box_;
    std::map<std::string, GtkWidget*> cells_;
    std::string info_;  // the card count, shown when no help text is
    std::string help_;
    std::string stuck_;
    void showInfo();
    void set(GtkWidget* cell, const std::string& text);
};

}  // namespace tavro::gtk
