// The touch tool windows: the full picture of a puzzle game in a pane beside
// the table (its pieces in a square grid, each with the card's proportions).
// The touch front end has no solver or find-card window: those calls do nothing.
#pragma once

#include <algorithm>
#include <functional>

#include "app/toolwindows.h"
#include "touch/lwidgets.h"

namespace tavro {
class Application;
}

namespace tavro::touch {

class LCanvas;
class LMainWindow;
class LTopLevel0;

// Children in rows, left to right from the top, in a grid of dx by dy
// cells that keep the aspect `asp`: they fill the full width or the full
// height and leave the rest empty below or to the right.
class ImageStacker : public touchkit::Widget, public LBase {
public:
    int dx = 1, dy = 1;
    double asp = 1.0;
    void set_matrix(int x, int y) {
        dx = std::max(1, x);
        dy = std::max(1, y);
        relayout();
    }
    void set_aspect(double a) {
        asp = a > 0 ? a : 1.0;
        relayout();
    }

protected:
    void layout() override;
};

class FullPictureDialog {
public:
    FullPictureDialog(LMainWindow& parent, const std::string& title, Game& game, Application& app, LCanvas* canvas);
    LTopLevel0* top = nullptr;
    ImageStacker* stp = nullptr;
    // The grid's columns for a puzzle of n pieces: the smallest whole number not below n's square root.
    static int columnsFor(std::size_t n);
};

class TouchToolWindows : public ToolWindows {
public:
    TouchToolWindows(Application& app, LMainWindow* main, std::function<LCanvas*()> canvas)
        : app(app), main(main), canvas(std::move(canvas)) {}
    Application& app;
    LMainWindow* main;
    // The table, whose textures the pieces share.
    std::function<LCanvas*()> canvas;
    void openSolver() override {}
    void openFindCard() override {}
    // Each request opens a further pane with the picture of the game of the moment.
    void openFullPicture() override;
    void connectGame(Game*) override {}
    void resetSolver() override {}
    void destroyAll() override {}
};

}  // namespace tavro::touch
