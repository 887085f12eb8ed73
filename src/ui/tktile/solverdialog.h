// The solver window of the Tk front ends: game and preset choosers (themed
// combo boxes or classic option menus), the maximum of iterations, the
// progress and the result, and Start (Stop while the search runs), Play, New
// and Close. Not modal; the table stays live while it runs. And the tool
// windows beside the game that both Tk front ends share: find card and the
// full picture, with the holder the command layer reaches them through.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/canvas.h"

#include "app/solverwindow.h"
#include "frontend/toolwindows.h"
#include "ui/tktile/qeldialog.h"
#include "ui/tktile/tkhooks.h"
#include "ui/tktile/widgetset.h"

namespace tavro {
class Application;
class TavroMenubar;
}  // namespace tavro

namespace tavro::tktile {

class SolverDialog : public tktile::QelDialog {
public:
    SolverDialog(Toolkit& tk, const std::string& parent, Application& app, TavroMenubar* menubar,
                 const WidgetSet& widgets = themedWidgets());
    ~SolverDialog() override;

    void connectGame(Game* game);
    void reset();
    void startSolving();
    void stopSolving();
    void play();
    void raise();

    void mDone(int id) override;
    void mCancel() override;
    void wmDeleteWindow() override;

    SolverWindowModel model;
    // The choosers show the Tcl variables games_var and preset_var.
    std::string games_box, preset_box, games_var, preset_var, spin, progress_check, iter_label, depth_label, states_label, result_label;
    std::string start_button, play_button;
    bool closed = false;

private:
    static std::string fillTitle();
    // A chooser over the entries showing the variable; `chosen` runs after each choice.
    void chooser(const std::string& path, const std::string& var, const std::vector<std::string>& entries,
                 std::function<void()> chosen);
    void show();
    void pollRun();
    // Gives the window its stay-on-top back once the playback is over.
    void watchPlayback();
    // Stops what the window runs, once it is closed or taken away.
    void forget();
    void close();

    Application& app_;
    TavroMenubar* menubar_;
    TkHooks hooks_;
    std::string max_var_, progress_var_, max_trace_;
    TimerId poll_timer_ = 0;
    TimerId playback_timer_ = 0;
};

// The find-card window: an emblem per card kind of the game's deck; while
// the pointer rests on one, the table frames the cards of that kind, blinking.
class FindCardDialog {
public:
    FindCardDialog(Toolkit& tk, Application& app, Game& game);
    ~FindCardDialog();
    FindCardDialog(const FindCardDialog&) = delete;
    FindCardDialog& operator=(const FindCardDialog&) = delete;
    // Shows the deck of this game.
    void connectGame(Game& game);
    void raise();
    void enter(int suit, int rank, const std::string& frame);
    void leave(const std::string& frame);
    bool closed = false;
    std::string top, canvas;
    std::size_t frameCount() const { return highlight_items_.size(); }

private:
    void blink();
    void forget();
    void close();
    void clearFrames();

    Toolkit& tk_;
    Application& app_;
    Game* game_ = nullptr;
    TkHooks hooks_;
    std::vector<std::unique_ptr<CanvasItem>> highlight_items_;
    std::vector<std::string> tags_;
    bool frames_shown_ = false;
    bool busy_ = false;
    int normal_timeout_ = 1000;
    TimerId timer_ = 0;
};

// The full-picture window: the whole picture of a puzzle game, put together
// from the reduced images of its pieces in the game's rows.
class FullPictureDialog {
public:
    FullPictureDialog(Toolkit& tk, Application& app, Game& game);
    ~FullPictureDialog();
    FullPictureDialog(const FullPictureDialog&) = delete;
    FullPictureDialog& operator=(const FullPictureDialog&) = delete;
    // Shows the picture of this game.
    void connectGame(Game& game);
    void raise();
    bool closed = false;
    std::string top, canvas;

private:
    void forget();
    void close();

    Toolkit& tk_;
    Application& app_;
    TkHooks hooks_;
    // Keeps the pieces' photos alive while they are shown.
    std::vector<ImageRef> images_;
};

class TkToolWindows : public ToolWindows {
public:
    TkToolWindows(Toolkit& tk, Application& app, TavroMenubar*& menubar, const WidgetSet& widgets = themedWidgets())
        : tk_(tk), widgets_(widgets), app_(app), menubar_(menubar) {}
    ~TkToolWindows() override;
    void openSolver() override;
    void openFindCard() override;
    void openFullPicture() override;
    void connectGame(Game* game) override;
    void resetSolver() override;
    void destroyAll() override;
    SolverDialog* solver() { return solver_ && !solver_->closed ? solver_.get() : nullptr; }
    FindCardDialog* findCard() { return find_card_ && !find_card_->closed ? find_card_.get() : nullptr; }
    FullPictureDialog* fullPicture() { return full_picture_ && !full_picture_->closed ? full_picture_.get() : nullptr; }

private:
    Toolkit& tk_;
    const WidgetSet& widgets_;
    Application& app_;
    TavroMenubar*& menubar_;
    std::unique_ptr<SolverDialog> solver_;
    std::unique_ptr<FindCardDialog> find_card_;
    std::unique_ptr<FullPictureDialog> full_picture_;
};

}  // namespace tavro::tktile
