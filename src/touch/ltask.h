// Card moves as queued animations: a general task queue that starts tasks one
// after another (a gap between starts, at most 52 at once, never two of the
// same name together), the animation tasks the table canvas makes for each
// moved card, the one animation manager that counts them for the engine's
// waits, and LAfterAnimation, which runs a call once no card is moving.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "touch/touchkit/touchkit.h"

namespace tavro::touch {

class LTask {
public:
    // Tasks of equal names never run together; a null name is a name too.
    explicit LTask(const void* name);
    virtual ~LTask() = default;
    touchkit::Property<bool> done{true};
    const void* name;
    double delay = 0.01;  // gap after this task reaches the head before the one behind it starts
    virtual void start() { done.set(false); }
    void stop() { done.set(true); }
};

using LTaskRef = std::shared_ptr<LTask>;

class LTaskQ {
public:
    LTaskQ();
    void taskInsert(LTaskRef task);
    bool taskQsAreEmpty() const { return waitQ.empty() && runQ.empty(); }
    void scheduleNext();
    const std::vector<LTaskRef>& waiting() const { return waitQ; }
    const std::vector<LTaskRef>& running() const { return runQ; }
    int runQmax = 52;
    double runSeq = 0.1;

private:
    void startTask(const LTaskRef& t);
    void taskStopped(LTask* t, bool done);
    std::vector<LTaskRef> waitQ;
    std::vector<LTaskRef> runQ;
    bool chain_ = false;  // a scheduling step is pending on the clock
};

// One card picture sliding from its start place to a destination.
class LAnimationTask : public LTask {
public:
    struct Args {
        double x = 0.0, y = 0.0;
        double duration = 0.2;
        std::string transition = "in_out_quad";
        std::function<void()> bindE;  // at the end of the slide
        std::function<void()> bindS;  // at its start
    };
    // `name` is the moved card (null for a picture that is no card).
    LAnimationTask(touchkit::Vec spos, touchkit::Widget* widget, const void* name, Args args);
    void start() override;
    void updateDestPos(touchkit::Vec pos) {
        args.x = pos.x;
        args.y = pos.y;
    }
    // The widget goes away before the slide ends: the task ends at once.
    void widgetGone();
    touchkit::Vec spos;
    touchkit::Widget* widget;
    Args args;
};

class LAnimationMgr {
public:
    void taskInsert(std::shared_ptr<LAnimationTask> task);
    bool checkRunning() const { return !tasks.empty(); }
    void addEndCallback(std::function<void()> cb) { callbacks.push_back(std::move(cb)); }
    // The widget goes away: its tasks end now, running or not, so that no
    // wait is left waiting for a slide that cannot finish.
    void forget(const touchkit::Widget* w);
    // Forgets every task and callback (a test, or a loop that ends).
    void reset();
    std::vector<std::shared_ptr<LAnimationTask>> tasks;
    std::vector<std::function<void()>> callbacks;
    LTaskQ taskQ;

private:
    void taskEnd(LAnimationTask* t, bool done);
};

// The one manager of the process.
LAnimationMgr& LAnimationManager();

// Runs `task` on the first frame after `delay` at which no card animation is unfinished.
void LAfterAnimation(std::function<void()> task, double delay = 0.0);

}  // namespace tavro::touch
