// The touch toolbar.
#include "touch/toolbar.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <tuple>

#include "app/app.h"
#include "engine/core/game.h"
#include "engine/core/mygettext.h"
#include "touch/lapp.h"
#include "touch/menubar.h"
#include "touch/tklog.h"
#include "touch/tkopt.h"
#include "touch/toast.h"

namespace tavro::touch {

using touchkit::Touch;

namespace {

void log(const std::string& line) { debugLog(line); }

// The running loop's clock, or null when no loop is current; every caller then skips its
// scheduling.
touchkit::Clock* tclock() {
    touchkit::Loop* l = touchkit::Loop::current();
    return l ? &l->clock : nullptr;
}

// Light, so that the dark pictures stand out.
const touchkit::Color STRIP{0.8f, 0.82f, 0.84f, 1.0f};
const touchkit::Color PRESSED{0.55f, 0.62f, 0.72f, 1.0f};

}  // namespace

// ---- Buttons ----

MyButtonBase::MyButtonBase(std::string n, std::function<void()> cmd, touchkit::TextureRef image)
    : LPicture(std::move(image)), name(std::move(n)), command(std::move(cmd)) {
    // No picture file was found by _loadImage, so a label with the button's name stands in for it.
    if (!texture) {
        // Without its picture the button shows its name.
        auto l = std::make_unique<touchkit::Label>(name, 11);
        // The label fills the button; layout() also sets its box to the button's box on each
        // layout.
        l->size_hint = {1.0, 1.0};
        text_ = add(std::move(l));
    }
}

// Timers and toast hooks capture this token and check it, so they do nothing once the button is
// freed.
MyButtonBase::~MyButtonBase() { *alive_ = false; }

bool MyButtonBase::on_touch_down(Touch& t) {
    // A hidden button or a touch outside it is left to other widgets; the grab makes the matching
    // up event come back here even if the finger moved off.
    if (!visible || !collide_point(t.x, t.y)) return false;
    t.grab(this);
    on_press();
    return true;
}

bool MyButtonBase::on_touch_up(Touch& t) {
    // Only the release of a touch this button grabbed counts; a touch begun elsewhere is ignored.
    if (t.grab_current != this) return false;
    t.ungrab(this);
    on_release();
    return true;
}

void MyButtonBase::layout() {
    if (text_ != nullptr) text_->setBox(box());
}

void MyButtonBase::paint(touchkit::Renderer& r) {
    if (pressed_) r.fillRoundedRect({x() + 2, y() + 2, width() - 4, height() - 4}, 6, PRESSED);
    if (!texture) return;
    // The picture at most 48 pixels, with a margin.
    touchkit::Box b = pictureBox();
    // The scale is the smallest of 1 (never enlarged), 48 over the picture width, and the shorter
    // button side less 8 over the longer picture side. Example: a 96×64 picture in a 60×60 button
    // gives min(1, 0.5, 52/96≈0.54) = 0.5, drawn 48×32 and centred.
    const double s = std::min({1.0, 48.0 / std::max(1.0, b.w), (std::min(width(), height()) - 8) / std::max(1.0, std::max(b.w, b.h))});
    const double w = b.w * s, h = b.h * s;
    r.drawTexture(*texture, {x() + (width() - w) / 2, y() + (height() - h) / 2, w, h}, tint);
}

MyCheckButton::MyCheckButton(std::string n, std::function<void()> cmd, touchkit::TextureRef image, LMainWindow* w,
                             TkVar* var)
    : MyButtonBase(std::move(n), std::move(cmd), std::move(image)), win(w), variable(var) {
    // The pressed look follows the variable on every change; the destructor unbinds with the
    // stored id.
    if (variable != nullptr)
        binding_ = variable->value.bind([this](const LVarValue&) { updateState(variable->boolValue()); });
}

MyCheckButton::~MyCheckButton() {
    if (variable != nullptr) variable->value.unbind(binding_);
}

void MyCheckButton::updateState(bool paused) {
    checked = paused;
    setPressedLook(paused);
}

void MyCheckButton::on_press() {
    // Without an app or game, or in a finished or demo game, the press does nothing, not even the
    // pressed look.
    if (win == nullptr || win->app == nullptr) return;
    Game* g = win->app->game.get();
    if (g == nullptr || g->finished || g->demo) return;
    // Look and state are set to the opposite of the current pause before the command runs.
    const bool resume = g->pause;
    setPressedLook(!resume);
    checked = !resume;
    run();
}

void MyToastButton::on_press() {
    setPressedLook(true);
    std::string text;
    // Only "new" and "restart" get a text; any other name would show just " ?".
    if (name == "new") text = _("New game");
    else if (name == "restart") text = _("Restart game");
    // With the table's 3 s the toast fades in 0.55 s, holds 2 s and fades out 0.45 s; a tap in
    // that time runs the command, unless the button is gone.
    Toast::show(std::make_unique<Toast>(text + " ?"), Toast::baseWindow(), timeout, {0.0, -0.25},
                [this, alive = alive_] {
                    if (*alive) exec_command();
                });
}

MyWaitButton::~MyWaitButton() {
    if (touchkit::Clock* c = tclock()) {
        c->unschedule(eventId);
        c->unschedule(okId);
    }
    clear_toast();
}

void MyWaitButton::make_toast(const std::string& text) {
    // Only one wait toast exists at a time.
    clear_toast();
    wait_toast = Toast::popup(std::make_unique<Toast>(text), Toast::baseWindow(), {0.0, -0.2}, [this, alive = alive_] {
        // A tapped toast has already stopped itself; dropping the pointer keeps clear_toast from
        // stopping it again.
        if (*alive) wait_toast = nullptr;  // tapped away
    });
}

void MyWaitButton::clear_toast() {
    if (wait_toast != nullptr) wait_toast->stop();
    wait_toast = nullptr;
}

// Press starts the hold timer; after `timeout` holdend marks it ok and 0.1 s later shows "ok to
// release". A release before holdend leaves ok false, so nothing runs.
void MyWaitButton::on_press() {
    setPressedLook(true);
    ok = false;
    if (touchkit::Clock* c = tclock())
        eventId = c->schedule_once([this, alive = alive_] { if (*alive) holdend(); }, timeout);
    make_toast(_("hold on ..."));
}

void MyWaitButton::holdend() {
    clear_toast();
    eventId = 0;
    ok = true;
    if (touchkit::Clock* c = tclock())
        okId = c->schedule_once([this, alive = alive_] {
            if (!*alive) return;
            okId = 0;
            make_toast(_("ok to release"));
        }, 0.1);
}

void MyWaitButton::on_release() {
    setPressedLook(false);
    if (touchkit::Clock* c = tclock()) {
        // A release before "ok to release" shows keeps it from showing: nothing would take it away.
        if (eventId) c->unschedule(eventId);
        if (okId) c->unschedule(okId);
    }
    eventId = okId = 0;
    clear_toast();
    if (ok) run();
    ok = false;
}

// ---- The strip ----

TavroToolbarTk::TavroToolbarTk(LMainWindow& top, TouchMenubar& mb, std::string d)
    : LBoxLayout(Orientation::Vertical), win(&top), menubar(&mb), dir(std::move(d)), commands(&mb) {
    // Starting shape only; show() sets the orientation and share from the side.
    size_hint = {0.06, 1.0};
    background = STRIP;
    tkopt_ = static_cast<TouchMenubarView&>(mb.view()).tkopt;
    // Label, command name (unused by _createButton), check, timeout: Pause alone is a check
    // button, New and Restart confirm with a 3 s toast, the rest run on release.
    static const std::vector<std::tuple<const char*, const char*, bool, double>> table{
        {"New", "mNewGame", false, 3.0},  {"Restart", "mRestart", false, 3.0}, {"Undo", "mUndo", false, 0.0},
        {"Redo", "mRedo", false, 0.0},    {"Autodrop", "mDrop", false, 0.0},   {"Shuffle", "mShuffle", false, 0.0},
        {"Hint", "mHint", false, 0.0},    {"Pause", "mPause", true, 0.0},      {"Rules", "mHelpRules", false, 0.0}};
    for (const auto& [label, command, check, timeout] : table) _createButton(label, command, check, timeout);
    redraw();
    // The side follows the window's orientation.
    auto previous = win->on_geometry;
    // The window's earlier handler still runs first; the token stops a freed strip from resizing.
    win->on_geometry = [this, previous, alive = alive_](touchkit::Widget& w) {
        if (previous) previous(w);
        if (*alive) doResize();
    };
}

TavroToolbarTk::~TavroToolbarTk() {
    *alive_ = false;
    // The variables outlive the strip, so each binding is removed or it would call into freed
    // buttons.
    for (auto& [var, id] : bindings_) var->value.unbind(id);
}

touchkit::TextureRef TavroToolbarTk::_loadImage(const std::string& name) const {
    namespace fs = std::filesystem;
    // The first extension found wins, e.g. new.png over new.bmp.
    for (const char* ext : {".png", ".bmp", ".ppm", ".jpg", ".jpeg", ".tif", ".tiff"}) {
        const fs::path p = fs::path(dir) / (name + ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return touchkit::Texture::load(p.string());
    }
    return nullptr;
}

MyButtonBase* TavroToolbarTk::_createButton(const std::string& label, const std::string&, bool check, double timeout) {
    std::string name = label;
    // The lower-case name keys the command, the picture file, the option lookups and buttond.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto cmd = [this, name, alive = alive_] {
        if (*alive) commands.press(name);
    };
    touchkit::TextureRef image = _loadImage(name);
    std::unique_ptr<MyButtonBase> b;
    // The Pause button follows the "pause" variable; find may give null, which leaves it unbound.
    if (check) b = std::make_unique<MyCheckButton>(name, cmd, image, win, tkopt_->find("pause"));
    else if (timeout > 0.0) b = std::make_unique<MyToastButton>(name, cmd, image, timeout);
    else b = std::make_unique<MyButton>(name, cmd, image);
    MyButtonBase* raw = b.get();
    raw->size_hint = {1.0, 1.0};
    // Each binding is recorded with its variable so the destructor can undo it.
    auto bindVar = [this](TkVar& v, std::function<void(bool)> fn) {
        bindings_.emplace_back(&v, v.value.bind([&v, fn](const LVarValue&) { fn(v.boolValue()); }));
    };
    // The visible-buttons variable.
    if (TkVar* v = tkopt_->find("toolbar_vars." + name)) {
        raw->config.set(v->boolValue());
        bindVar(*v, [raw](bool on) { raw->config.set(on); });
    }
    // The enabling option: Redo goes with Undo; Autodrop and Pause have none.
    const std::string enabler = name == "redo" ? "undo" : name;
    if (TkVar* v = tkopt_->find(enabler); v && enabler != "autodrop" && enabler != "pause") {
        raw->enabled.set(v->boolValue());
        bindVar(*v, [raw](bool on) { raw->enabled.set(on); });
    }
    // Any change of a flag rebuilds the whole strip.
    for (auto* flag : {&raw->shown, &raw->enabled, &raw->config})
        flag->bind([this, alive = alive_](const bool&) {
            if (*alive) redraw();
        });
    buttons.push_back(raw);
    buttond[name] = raw;
    // off_ owns every button not in the layout; new buttons start there until redraw adds them.
    off_[raw] = std::move(b);
    return raw;
}

void TavroToolbarTk::redraw() {
    // All buttons come out first, so re-adding them in `buttons` order keeps the table's order
    // whatever was shown before.
    for (MyButtonBase* b : buttons)
        if (b->parent() == this) off_[b] = remove(b);
    for (MyButtonBase* b : buttons)
        if (b->shown.get() && b->enabled.get() && b->config.get()) {
            auto it = off_.find(b);
            if (it != off_.end() && it->second) add(std::move(it->second));
            // The entry is dropped whether it was moved into the layout or empty.
            off_.erase(b);
        }
    relayout();
}

int TavroToolbarTk::side() const {
    // With no window or zero height the portrait option applies; landscape means wider than high.
    if (win == nullptr || win->height() <= 0) return menubar->app.options.toolbar_port;
    const bool landscape = win->width() / win->height() > 1.0;
    return landscape ? menubar->app.options.toolbar_land : menubar->app.options.toolbar_port;
}

bool TavroToolbarTk::show() {
    const int s = side();
    const bool landscape = win->height() > 0 && win->width() / win->height() > 1.0;
    // Sides 1 and 2 make a horizontal strip; the strip takes 9% across the longer window side and
    // 6% across the shorter, e.g. 9% of the height in landscape.
    if (s == 1 || s == 2) {
        orientation = Orientation::Horizontal;
        size_hint = landscape ? touchkit::Vec{1.0, 0.09} : touchkit::Vec{1.0, 0.06};
    } else {
        orientation = Orientation::Vertical;
        size_hint = landscape ? touchkit::Vec{0.06, 1.0} : touchkit::Vec{0.09, 1.0};
    }
    commands.side = s;
    // Already this side: only the parent's layout is redone for the new share.
    if (win->toolBar == this && win->toolBarPos == s) {
        // Same side: only the share may have changed with the orientation.
        if (parent() != nullptr) parent()->relayout();
        return false;
    }
    // Any other side goes to the window through setTool; the result is false either way.
    win->setTool(nullptr, s);
    return false;
}

void TavroToolbarTk::config(const std::string& w, bool v) {
    // Only "shuffle" is acted on: Shuffle shows as asked and Autodrop the opposite, so one of the
    // two sits in the strip.
    if (w != "shuffle") return;
    if (auto it = buttond.find("shuffle"); it != buttond.end()) it->second->shown.set(v);
    if (auto it = buttond.find("autodrop"); it != buttond.end()) it->second->shown.set(!v);
}

void TavroToolbarTk::connectGame(Game* g) {
    game = g;
    commands.connectGame(g);
}

int TavroToolbarTk::mHoldAndQuit() {
    // Returns 1 even when the strip is busy and nothing runs.
    if (!_busy()) menubar->run({"mHoldAndQuit"});
    return 1;
}

// ---- The facade's toolbar ----

void TouchToolbar::connectGame(Game* game) {
    // The facade does not own the strip; once the strip is freed its token turns false and these
    // calls do nothing.
    if (*alive) strip->connectGame(game);
}

void TouchToolbar::show(int) {
    if (*alive) strip->show();
}

void TouchToolbar::showButton(const std::string& name, bool shown) {
    if (*alive) strip->config(name, shown);
}

}  // namespace tavro::touch
