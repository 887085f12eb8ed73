// Where the window meets the game: the canvas bindings of the table itself,
// presses on the bare table, the deferred re-layout after size changes, the
// guards that menu commands run first, and the not-yet-implemented notice.
#include <memory>

#include "engine/core/game.h"
#include "engine/core/options.h"
#include "engine/host/bars.h"
#include "engine/host/canvas.h"
#include "engine/host/dialogs.h"
#include "engine/host/host.h"
#include "engine/host/root.h"
#include "engine/host/timers.h"
#include "engine/stacks/stack.h"

namespace tavro {

// Binds the three table clicks, unmap and configure on the canvas. Previews and games without a
// canvas bind nothing.
void Game::initBindings() {
    if (!app || !app->canvas || preview) return;
    Canvas& cv = *app->canvas;
    // The canvas outlives the game; a handler left behind must not reach a freed game.
    const std::weak_ptr<Game*> alive = alive_;
    // Each handler holds only a weak reference. Once the game is gone, lock() fails and the event
    // propagates untouched.
    const auto guarded = [alive](int (Game::*handler)(const Event&)) -> EventHandler {
        return [alive, handler](const Event& e) {
            const auto game = alive.lock();
            return game ? ((*game)->*handler)(e) : EVENT_PROPAGATE;
        };
    };
    const Options* o = app->opt;
    // Maps a logical button through the custom mouse binding: the options' version when options
    // exist, otherwise the free function.
    const auto press = [o](int button) {
        const EventPattern p = EventPattern::press(button);
        return o ? o->calcCustomMouseButtonsBinding(p) : calcCustomMouseButtonsBinding(p);
    };
    cv.bind(press(1), guarded(&Game::undoHandler));
    cv.bind(press(2), guarded(&Game::dropHandler));
    cv.bind(press(3), guarded(&Game::redoHandler));
    cv.bind(EventPattern::unmap(), guarded(&Game::_unmapHandler));
    cv.bind(
        EventPattern::configure(),
        [alive](const Event& e) {
            const auto game = alive.lock();
            return game ? (*game)->_configureHandler(&e) : EVENT_PROPAGATE;
        },
        true);
}

// Returns true when the click was used up by a table-level action, so no menu command should run.
// The checks run in a fixed order: pause, win animation, stack description, demo, and then the
// pending drag.
bool Game::_defaultTableClick(bool stack_handled) {
    if (!app) return true;
    // Without the mouse-undo option every click counts as consumed.
    if (!app->opt || !app->opt->mouse_undo) return true;
    if (pause) {
        if (app->menubar) app->menubar->mPause();
        return true;
    }
    // The win animation and a pending drag are only cut short when no stack already handled the
    // click.
    if (!stack_handled && stopWinAnimation()) return true;
    interruptSleep();
    if (deleteStackDesc()) return true;
    if (demo) {
        stopDemo();
        return true;
    }
    if (!stack_handled && drag.stack) {
        drag.stack->cancelDrag();
        return true;
    }
    return false;
}

// event_handled carries the verdict of a stack that handled this click. It is cleared afterwards
// so the next click starts fresh. app is non-null when the command runs, because
// _defaultTableClick returns true without one.
int Game::_tableClick(void (Menubar::*command)()) {
    const bool stack_handled = event_handled;
    if (!_defaultTableClick(stack_handled) && !stack_handled && app->menubar) (app->menubar->*command)();
    event_handled = false;
    return EVENT_PROPAGATE;
}

int Game::undoHandler(const Event&) { return _tableClick(&Menubar::mUndo); }

int Game::dropHandler(const Event&) { return _tableClick(&Menubar::mDrop); }

int Game::redoHandler(const Event&) { return _tableClick(&Menubar::mRedo); }

// Hiding the window pauses the game unless it is already paused.
int Game::_unmapHandler(const Event&) {
    if (app && app->menubar && !pause) app->menubar->mPause();
    return EVENT_PROPAGATE;
}

// Re-layout is only scheduled when one of auto scaling, stack spreading or centring is enabled;
// the event always propagates.
int Game::_configureHandler(const Event*) {
    if (!app || !app->canvas || preview || !app->opt || !app->timers) return EVENT_PROPAGATE;
    const Options& o = *app->opt;
    if (!o.auto_scale && !o.spread_stacks && !o.center_layout) return EVENT_PROPAGATE;
    // A burst of size changes causes one re-layout, after the last of them.
    _resizeHandlerID.start(*app->timers, 250, [this] { _resizeHandler(); });
    return EVENT_PROPAGATE;
}

// Clears the timer handle before running resizeGame.
void Game::_resizeHandler() {
    _resizeHandlerID.cancel();
    resizeGame();
}

// Returns 1 while the game is busy and leaves the drag alone. The earlier steps still run in that
// case, and pausing is only undone when break_pause is set.
int Game::_cancelDrag(bool break_pause) {
    stopWinAnimation();
    if (demo) stopDemo();
    if (break_pause && pause) doPause();
    interruptSleep();
    deleteStackDesc();
    if (busy) return 1;
    if (drag.stack) drag.stack->cancelDrag();
    return 0;
}

// Returns 1 while busy without finishing the drag. A running demo is stopped in either case.
int Game::_finishDrag() {
    if (demo) stopDemo();
    if (busy) return 1;
    if (drag.stack) drag.stack->finishDrag();
    return 0;
}

// Silent when no dialogs are available.
void Game::notYetImplemented() {
    if (!app || !app->dialogs) return;
    app->dialogs->error("Not yet implemented", "This function is\nnot yet implemented.");
}

}  // namespace tavro
