// Status bars: `QelStatusbar`, a row of sunken cells with tooltips, and the
// main window's `TavroStatusbar` with the playing time, moves, game number,
// statistics, card count, stuck indicator and help text.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/facade.h"
#include "ui/tktile/tooltip.h"
#include "ui/tktile/tkenv.h"
#include "ui/tktile/widgetset.h"

namespace tavro::tktile {

class QelStatusbar {
public:
    // The bar takes the grid place (row, column, span) of `top`.
    QelStatusbar(tktile::Toolkit& tk, const std::string& top, int row, int column, int columnspan,
                 const WidgetSet& widgets = themedWidgets());
    ~QelStatusbar();
    QelStatusbar(const QelStatusbar&) = delete;
    QelStatusbar& operator=(const QelStatusbar&) = delete;

    // A new cell; its label's path. An expanding cell takes the spare width
    // and never widens the window.
    std::string createLabel(const std::string& name, bool expand = false, int width = 0,
                            const std::string& tooltip = {});
    // The themed corner grip; the classic bar has none.
    void createSizegrip();
    // Texts wider than a fixed-width cell widen it for good. The same text
    // again changes nothing, so a clock that ticks more often than its
    // text changes costs no redrawing.
    void updateText(const std::string& name, const std::string& text);
    // Shows or hides one cell, keeping its place.
    void config(const std::string& name, bool show);
    // Options of a cell's label; "fg" means "foreground".
    void configLabel(const std::string& name, const std::vector<std::pair<std::string, std::string>>& options);
    // True when the state changed.
    bool show(bool show = true, bool resize = false);
    bool hide(bool resize = false) { return show(false, resize); }
    void destroy();

    bool shown() const { return shown_; }
    const std::string& label(const std::string& name) const;
    int width(const std::string& name) const;

    // When the bar is narrower than its cells, they give way in this order:
    // first each narrows to its text, then, that not being enough, each is
    // hidden until the rest fit. A text is never cut. Cells not named keep
    // their width and place.
    void setGiveWayOrder(std::vector<std::string> names);
    // The cells the bar's width hides now, and those narrowed to their text.
    std::vector<std::string> cellsGivenWay() const;
    std::vector<std::string> cellsNarrowed() const;
    // Lays the cells out again for the bar's width (done on every change of it).
    void fit();

private:
    enum class Fit { Full, Narrow, Hidden };
    struct Cell {
        std::string frame;
        std::string label;
        int column = 0;
        int width = 0;
        std::string text;  // what the label shows
        bool expand = false;
        bool user_shown = true;  // `config`'s choice
        Fit fit = Fit::Full;
        int label_pad = 0;  // the label's width beyond its text
        // The width of `text` in pixels, measured when the text last changed.
        std::string measured;
        int text_width = 0;
    };
    const Cell& cell(const std::string& name) const;
    int textWidth(Cell& c);
    void applyFit(Cell& c, Fit fit);

    tktile::Toolkit& tk_;
    const WidgetSet& widgets_;
    std::string top_;
    int row_;
    int column_;
    int columnspan_;
    bool shown_ = true;
    std::string frame_;
    std::string inner_;
    int next_column_ = 0;
    std::map<std::string, Cell> cells_;
    std::vector<std::unique_ptr<QelTooltip>> tooltips_;
    std::vector<std::string> give_way_;
    std::string font_;   // the labels' font, for measuring texts
    int zero_width_ = 0;  // the width of "0", the labels' unit of width
    bool fitting_ = false;
};

class TavroStatusbar : public StatusbarWidget {
public:
    TavroStatusbar(tktile::Toolkit& tk, const std::string& top, const WidgetSet& widgets = themedWidgets());

    void updateText(const std::string& field, const std::string& text) override { bar.updateText(field, text); }
    void configLabel(const std::string& field, const std::string& text, const std::string& fg) override;
    void show(bool shown) override { bar.show(shown); }
    void showItem(const std::string& name, bool shown) override;

    QelStatusbar bar;
};

// The help viewer's bar: one cell, "url", with the link under the pointer.
class HtmlStatusbar {
public:
    HtmlStatusbar(tktile::Toolkit& tk, const std::string& top, int row, int column, int columnspan,
                  const WidgetSet& widgets = themedWidgets());
    void updateText(const std::string& url) { bar.updateText("url", url); }
    QelStatusbar bar;
};

}  // namespace tavro::tktile
