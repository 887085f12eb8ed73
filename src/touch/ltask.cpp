// The task queue, the card animation tasks and their manager.
#include "touch/ltask.h"

#include <algorithm>

namespace tavro::touch {

using touchkit::Loop;

namespace {

touchkit::Clock* clock() {
    Loop* l = Loop::current();
    return l ? &l->clock : nullptr;
}

}  // namespace

LTask::LTask(const void* n) : name(n) {}

// ---- Queue ----

LTaskQ::LTaskQ() = default;

void LTaskQ::taskInsert(LTaskRef task) {
    waitQ.push_back(std::move(task));
    // An idle queue starts a chain of steps; a running chain takes it in turn.
    if (runQ.empty() && !chain_) scheduleNext();
}

void LTaskQ::scheduleNext() {
    chain_ = false;
    bool blocked = false;
    const LTask* started = nullptr;
    if (!waitQ.empty() && static_cast<int>(runQ.size()) < runQmax) {
        const LTaskRef head = waitQ.front();
        const bool same = std::any_of(runQ.begin(), runQ.end(), [&head](const LTaskRef& r) { return r->name == head->name; });
        if (same) {
            // Nothing overtakes the head.
            blocked = true;
        } else {
            waitQ.erase(waitQ.begin());
            runQ.push_back(head);
            started = head.get();
            startTask(head);
        }
    }
    double delay = runSeq;
    if (!waitQ.empty() && !blocked) delay = waitQ.front()->delay;
    // A head that started with nothing behind it yet (the rest of its move
    // is inserted on the same frame) keeps its own gap before the next start.
    else if (started != nullptr) delay = started->delay;
    if (!waitQ.empty() || !runQ.empty()) {
        if (touchkit::Clock* c = clock()) {
            chain_ = true;
            c->schedule_once([this] { scheduleNext(); }, delay);
        }
    }
}

void LTaskQ::startTask(const LTaskRef& t) {
    LTask* raw = t.get();
    t->done.bind([this, raw](const bool& d) { taskStopped(raw, d); });
    t->start();
}

void LTaskQ::taskStopped(LTask* t, bool done) {
    if (!done) return;
    const auto it = std::find_if(runQ.begin(), runQ.end(), [t](const LTaskRef& r) { return r.get() == t; });
    if (it != runQ.end()) runQ.erase(it);
}

// ---- Animation tasks ----

LAnimationTask::LAnimationTask(touchkit::Vec s, touchkit::Widget* w, const void* n, Args a)
    : LTask(n), spos(s), widget(w), args(std::move(a)) {
    delay = args.duration / 3;
}

void LAnimationTask::start() {
    LTask::start();
    if (widget == nullptr) {
        stop();
        return;
    }
    touchkit::Animation anim({args.x, args.y, std::nullopt}, args.duration, args.transition);
    if (args.bindS) anim.on_start = [f = args.bindS](touchkit::Widget&) { f(); };
    // The end callback first, then the task is done.
    anim.on_complete = [this](touchkit::Widget&) {
        if (args.bindE) args.bindE();
        stop();
    };
    widget->setPos(spos.x, spos.y);
    anim.start(*widget);
}

void LAnimationTask::widgetGone() {
    widget = nullptr;
    if (!done.get()) stop();
}

// ---- Manager ----

LAnimationMgr& LAnimationManager() {
    static LAnimationMgr m;
    return m;
}

void LAnimationMgr::taskInsert(std::shared_ptr<LAnimationTask> task) {
    tasks.push_back(task);
    LAnimationTask* raw = task.get();
    task->done.bind([this, raw](const bool& d) { taskEnd(raw, d); });
    if (touchkit::Clock* c = clock()) c->schedule_once([this, task] { taskQ.taskInsert(task); }, 0.016);
}

void LAnimationMgr::taskEnd(LAnimationTask* t, bool done) {
    if (!done) return;
    const auto it = std::find_if(tasks.begin(), tasks.end(), [t](const auto& r) { return r.get() == t; });
    if (it == tasks.end()) return;
    tasks.erase(it);
    if (!tasks.empty()) return;
    // A callback added while they run is called in the same run.
    for (std::size_t i = 0; i < callbacks.size(); ++i) {
        auto cb = callbacks[i];
        cb();
    }
    callbacks.clear();
}

void LAnimationMgr::forget(const touchkit::Widget* w) {
    std::vector<LAnimationTask*> idle;
    for (const auto& t : std::vector<std::shared_ptr<LAnimationTask>>(tasks)) {
        if (t->widget != w) continue;
        if (!t->done.get()) t->widgetGone();
        else {
            t->widget = nullptr;
            idle.push_back(t.get());
        }
    }
    for (LAnimationTask* t : idle) taskEnd(t, true);
}

void LAnimationMgr::reset() {
    tasks.clear();
    callbacks.clear();
    taskQ = LTaskQ();
}

void LAfterAnimation(std::function<void()> task, double delay) {
    touchkit::Clock* c = clock();
    if (c == nullptr) return;
    c->schedule_once(
        [task = std::move(task)] {
            auto step2 = [task] {
                if (touchkit::Clock* cc = clock()) cc->schedule_once(task, 0.0);
            };
            if (LAnimationManager().checkRunning()) LAnimationManager().addEndCallback(step2);
            else step2();
        },
        delay);
}

}  // namespace tavro::touch
