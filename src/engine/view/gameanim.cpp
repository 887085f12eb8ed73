// Card animations: sliding cards, turning a card over in place or on its way
// to a neighbour, gathering the table back to the talon before a deal, and
// the circling faces of a won game. All timing reads the application's clock.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/options.h"
#include "engine/core/settings.h"
#include "engine/host/canvas.h"
#include "engine/host/host.h"
#include "engine/host/images.h"
#include "engine/host/resampling.h"
#include "engine/host/root.h"
#include "engine/host/timers.h"
#include "engine/io/platform.h"
#include "engine/stacks/talon.h"
#include "engine/tavro_cards/random_base.h"

namespace tavro {

namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;
// Target period of one win-animation frame.
constexpr int WIN_FRAME_MS = 80;
// Frames per full turn of the circle and per swell of its radius.
constexpr int WIN_CYCLE = 60;
constexpr int WIN_MAX_CARDS = 10;
constexpr int WIN_FIRST_FRAME_MS = 200;

// std::nearbyint rounds in the current mode, halves to even by default: 2.5 gives 2, 3.5 gives 4.
int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// The application's clock when it has one (a virtual one in tests), else the system's.
class FrameClock {
public:
    explicit FrameClock(const App* app) : clock_(app ? app->clock : nullptr) {}
    double now() const { return clock_ ? clock_->now() : uclock(); }
    void sleep(double seconds) {
        if (clock_)
            clock_->sleep(seconds);
        else
            sleepSeconds(seconds);
    }

private:
    Clock* clock_;
};

// An index drawn from the application's miscrandom, never from the deal's generator.
std::size_t pickIndex(const App& app, std::size_t n) {
    // Without miscrandom the first index is always taken, so cards are picked in list order.
    if (!app.miscrandom || n <= 1) return 0;
    return static_cast<std::size_t>(app.miscrandom->randrange(0, static_cast<std::int64_t>(n)));
}

// Frames per half of a flip at an animation level.
int flipFrames(int level) {
    switch (level) {
        case 3: return 7;
        case 4: return 12;
        case 5: return 24;
        // Level 2 and any other level outside 3 to 5 use 4 frames.
        default: return 4;
    }
}

}  // namespace

AnimationsScope::AnimationsScope(Game& game, int level) {
    // Without options nothing is changed, and the destructor then restores nothing.
    if (!game.app || !game.app->opt) return;
    option_ = &game.app->opt->animations;
    old_ = *option_;
    *option_ = level;
}

AnimationsScope::~AnimationsScope() {
    if (option_) *option_ = old_;
}

void Game::animatedMoveTo(Stack& from_stack, Stack& to_stack, const CardList& list, int x, int y, int frames,
                          int shadow) {
    animatedMoveTo(&from_stack, &to_stack, list, x, y, 1, frames, shadow);
}

void Game::animatedMoveTo(Stack* from_stack, Stack*, const CardList& list, int x, int y, int tkraise, int frames,
                          int shadow) {
    const Options* o = app ? app->opt : nullptr;
    if (!o || list.empty()) return;
    const int level = o->animations;
    // Level 0 or zero frames moves nothing; negative frames mean the default of 8.
    if (level == 0 || frames == 0) return;
    TAVRO_ASSERT_MSG(frames < 0 || frames >= 2, "a card animation needs at least 2 frames");
    AbstractCard* first = list.front();
    if (frontEndCaps().slides_cards) {
        const int dx = x - first->x, dy = y - first->y;
        // Front ends that slide cards themselves get the total offset and a duration growing with
        // the square of the level: level 2 gives 4/30 + 0.05, about 0.18 s.
        const double duration = level * level / 30.0 + 0.05;
        for (AbstractCard* c : list) c->animatedMove(dx, dy, duration);
        return;
    }
    if (level == 10) return;
    if (frames < 0) frames = 8;
    double spf = 0.01875;
    switch (level) {
        case 3: frames *= 3; spf /= 2; break;
        // Level 4 with the default frames gives 64 frames of 0.009375 s each.
        case 4: frames *= 8; spf /= 2; break;
        case 5: frames *= 16; spf /= 2; break;
        default: break;
    }
    // At level 1 frames follow one another with no timing, as fast as the canvas draws.
    const bool timed = level >= 2;
    if (shadow < 0) shadow = o->shadow ? 1 : 0;
    BusyScope busy_scope(*this);
    FrameClock clock(app);
    Canvas* cv = app->canvas;
    if (tkraise)
        for (AbstractCard* c : list) c->tkraise();
    const int total_x = x - first->x, total_y = y - first->y;
    const double dx = static_cast<double>(total_x) / frames, dy = static_cast<double>(total_y) / frames;
    int tx = 0, ty = 0;
    std::vector<std::unique_ptr<CanvasItem>> shadows;
    const double start = timed ? clock.now() : 0.0;
    for (int i = 1; i < frames;) {
        // Each step moves to the rounded target of frame i minus what was already moved, so
        // rounding never accumulates: with dx 2.5, frame 1 moves 2 and frame 2 moves 3.
        const int mx = roundHalfEven(dx * i) - tx, my = roundHalfEven(dy * i) - ty;
        tx += mx;
        ty += my;
        // Shadows are made once, on the first frame, and only when a source stack and image set
        // exist.
        if (i == 1 && shadow && from_stack && app->images)
            shadows = from_stack->createShadows(list, app->images->SHADOW_XOFFSET, app->images->SHADOW_YOFFSET);
        for (auto& s : shadows) s->move(mx, my);
        for (AbstractCard* c : list) c->moveBy(mx, my);
        if (cv) cv->update_idletasks();
        int step = 1;
        if (timed) {
            // Sleep only when well ahead; when behind, skip frames to catch up.
            const double lag = start + i * spf - clock.now();
            // Sleeps when at least 5 ms ahead; 3/4 of a frame behind skips one frame, and more
            // than 1.5 frames behind skips two when there are over 4 frames.
            if (lag >= 0.005) {
                clock.sleep(lag);
            } else if (lag <= -0.75 * spf) {
                step = 2;
                if (frames > 4 && lag < -1.5 * spf) step = 3;
            }
        }
        i += step;
    }
    // The shadows go before the last placement.
    shadows.clear();
    // Whatever was skipped, the first card ends exactly on (x, y).
    for (AbstractCard* c : list) c->moveBy(total_x - tx, total_y - ty);
    if (cv) cv->update_idletasks();
}

bool Game::doAnimatedFlipAndMove(Stack& from_stack, Stack* to_stack, int frames) {
    const Options* o = app ? app->opt : nullptr;
    // False whenever nothing was animated.
    if (!o || o->animations == 0 || frames == 0 || from_stack.cards.empty()) return false;
    if (!USE_IMAGE_LIBRARY || !app->imagelib) return false;
    AbstractCard* card = from_stack.cards.back();
    // im1 is the side showing now, im2 the side the card turns to.
    const ImageRef im1 = card->face_up ? card->_face_image : card->_back_image;
    const ImageRef im2 = card->face_up ? card->_back_image : card->_face_image;
    if (!im1 || !im2 || !card->item) return false;
    const int w = im1->width(), h = im1->height();
    const int f = flipFrames(o->animations);
    const double spf = 0.0125;
    const auto [x0, y0] = from_stack.getPositionFor(card);
    // A flip in place has no target, so it ends where it starts.
    const auto [x1, y1] = to_stack ? to_stack->getPositionForNextCard() : std::pair(x0, y0);
    // Only flips in place and moves along a line are animated.
    if (y1 != y0) return false;
    BusyScope busy_scope(*this);
    FrameClock clock(app);
    Canvas* cv = app->canvas;
    const double rise = h / 10.0 / f;
    // The first half narrows from w to w/10 over f steps: w 70 and f 4 give shrink 21 and widths
    // 70, 49, 28, 7.
    const double shrink = (w - w / 10.0) / (f - 1);
    // Each half covers half the horizontal distance, so both together reach x1.
    const double slide = (x1 - x0) / static_cast<double>(f) / 2;
    card->tkraise();
    double xpos = x0, ypos = y0;
    const int resample = get_default_resampling();
    const auto frame = [&](const ImageRef& side, double width, double step_x, double step_y) {
        // Each frame sleeps only what is left of its 12.5 ms after drawing.
        const double t0 = clock.now();
        card->item->config(app->imagelib->resized(side, static_cast<int>(std::trunc(width)), h, resample));
        xpos += step_x;
        ypos += step_y;
        // Positions are kept as doubles and rounded each frame, so small steps do not drift.
        card->moveBy(roundHalfEven(xpos) - card->x, roundHalfEven(ypos) - card->y);
        if (cv) cv->update_idletasks();
        const double left = spf - (clock.now() - t0);
        if (left > 0) clock.sleep(left);
    };
    // The old side narrows while the card rises, then the other side widens
    // while it comes down; the image is anchored at its left edge, so the
    // card moves right by half the shrink to stay centred.
    for (int n = 0; n < f; ++n) frame(im1, w - n * shrink, shrink / 2 + slide, -rise);
    // The second half runs the widths backwards: 7, 28, 49, 70.
    for (int n = 0; n < f; ++n) frame(im2, w - (f - n - 1) * shrink, -shrink / 2 + slide, rise);
    // Whatever rounding did, the card ends exactly on the target position.
    card->moveBy(x1 - card->x, y1 - card->y);
    return true;
}

bool Game::animatedFlip(Stack& stack) {
    // Preview games and a disabled flip animation never animate.
    if (preview || !app || !app->opt || !app->opt->flip_animation) return false;
    return doAnimatedFlipAndMove(stack);
}

bool Game::animatedFlipAndMove(Stack& from_stack, Stack& to_stack, int frames) {
    if (preview || !app || !app->opt || !app->opt->flip_animation) return false;
    return doAnimatedFlipAndMove(from_stack, &to_stack, frames);
}

void Game::redealAnimation() {
    const Options* o = app ? app->opt : nullptr;
    if (!o || !frontEndCaps().redeal_animation || preview || o->animations == 0 || !o->redeal_animation || !s.talon) return;
    struct Lying {
        AbstractCard* card;
        Stack* stack;
    };
    std::vector<Lying> lying;
    // Every card outside the talon, paired with the stack it lies on.
    for (Stack* st : allstacks) {
        if (st == s.talon) continue;
        for (AbstractCard* c : st->cards) lying.push_back({c, st});
    }
    if (lying.empty()) return;
    BusyScope busy_scope(*this);
    setCursor(CURSOR_WATCH);
    if (app->top) app->top->busyUpdate(busy);
    if (app->canvas) app->canvas->update_idletasks();
    const int level = o->animations;
    // Levels 3 and 4 run one level faster; the old level is restored when the scope ends.
    const AnimationsScope faster(*this, level == 3 ? 2 : level == 4 ? 3 : level);
    std::vector<AbstractCard*> flying;
    {
        // Up to 8 cards are picked to fly from a copy, so `lying` stays whole for the loop below.
        std::vector<Lying> pool = lying;
        for (int k = 0; k < 8 && !pool.empty(); ++k) {
            const std::size_t i = pickIndex(*app, pool.size());
            flying.push_back(pool[i].card);
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    const int tx = s.talon->x, ty = s.talon->y;
    while (!lying.empty()) {
        const std::size_t left = lying.size();
        const std::size_t i = pickIndex(*app, left);
        const Lying l = lying[i];
        l.stack->removeCard(l.card, true, false);
        // The last two cards and the picked ones fly through the centre of the table to the talon;
        // all others jump there directly.
        if (left <= 2 || std::find(flying.begin(), flying.end(), l.card) != flying.end()) {
            // No stacks, no raise, default frames and no shadow for these flights.
            animatedMoveTo(nullptr, nullptr, {l.card}, width / 2, height / 2, 0, -1, 0);
            animatedMoveTo(nullptr, nullptr, {l.card}, tx, ty, 0, -1, 0);
        } else {
            l.card->moveTo(tx, ty);
        }
        lying.erase(lying.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Game::winAnimation(bool) {
    const Options* o = app ? app->opt : nullptr;
    if (!o || preview || !o->win_animation || !frontEndCaps().win_animation) return;
    if (!USE_IMAGE_LIBRARY || !app->imagelib || !app->canvas || !app->timers) return;
    // A running win animation is stopped first, restoring the canvas items before hiding them
    // again.
    stopWinAnimation();
    GameWinAnimation& w = win_animation;
    // Each win circles its own cards; a record kept over a restart would
    // otherwise pile the faces of every earlier win on top.
    w.images.clear();
    w.saved_images.clear();
    w.frame_num = 0;
    Canvas& cv = *app->canvas;
    cv.hideAllItems();
    std::vector<AbstractCard*> pool;
    for (const auto& c : cards) pool.push_back(c.get());
    const std::size_t n = std::min<std::size_t>(WIN_MAX_CARDS, pool.size());
    // Up to 10 distinct cards are drawn without repetition.
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = pickIndex(*app, pool.size());
        const AbstractCard* c = pool[i];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
        ImageRef face = c->_face_image ? c->_face_image : getCardFaceImage(c->deck, c->suit, c->rank);
        // A card with no face picture is left out, so fewer than 10 faces may circle.
        if (face) w.images.push_back(std::move(face));
    }
    // The canvas size at the start; later frames re-centre against it when the window changes.
    w.width = cv.winfo_width();
    w.height = cv.winfo_height();
    w.timer->start(*app->timers, WIN_FIRST_FRAME_MS, [this] { winAnimationEvent(); });
}

void Game::winAnimationEvent() {
    Canvas* cv = app ? app->canvas : nullptr;
    if (!cv || !app->timers || !app->imagelib) return;
    GameWinAnimation& w = win_animation;
    FrameClock clock(app);
    const double t0 = clock.now();
    w.canvas_images.clear();
    // Centred in the visible part of the canvas, also after a resize.
    double x0 = std::trunc(cv->cget_width() * cv->xview());
    double y0 = std::trunc(cv->cget_height() * cv->yview());
    x0 -= (w.width - cv->winfo_width()) / 2.0;
    y0 -= (w.height - cv->winfo_height()) / 2.0;
    const int n = static_cast<int>(w.images.size());
    const double xmid = w.width / 2.0, ymid = w.height / 2.0;
    // The radius is a quarter of the smaller side and swells by a third over each cycle.
    const double radius = std::min(xmid, ymid) / 2;
    const double f = (w.frame_num % WIN_CYCLE) / static_cast<double>(WIN_CYCLE);
    const double r = radius + radius / 3 * std::sin(TWO_PI * f);
    std::vector<ImageRef> drawn;
    std::vector<CanvasImage*> front;
    for (int i = 0; i < n; ++i) {
        const ImageRef& face = w.images[static_cast<std::size_t>(i)];
        const int iw = face->width(), ih = face->height();
        const double angle = TWO_PI * i / n - TWO_PI * f;
        const double xpos = x0 + std::trunc(xmid + r * std::cos(angle) - iw / 2.0);
        const double ypos = y0 + std::trunc(ymid + r * std::sin(angle) - ih / 2.0);
        // Even faces scale with cos², odd ones with sin², never below 0.4, so neighbours swell in
        // turn.
        double k = i % 2 ? std::sin(TWO_PI * f) : std::cos(TWO_PI * f);
        k = std::max(0.4, k * k);
        // Scales are cached per face and whole percent, so each face gets at most 61 sizes, from
        // 40 to 100.
        const int p = roundHalfEven(k * 100);
        ImageRef& image = w.saved_images[{i, p}];
        if (!image) {
            image = p == 100 ? face
                             : app->imagelib->resized(face, static_cast<int>(std::trunc(iw * k)),
                                                      static_cast<int>(std::trunc(ih * k)), RESAMPLE_BILINEAR);
        }
        auto item = cv->createImage(static_cast<int>(std::trunc(xpos)), static_cast<int>(std::trunc(ypos)), image,
                                    ANCHOR_NW);
        if (k > 0.6) front.push_back(item.get());
        drawn.push_back(image);
        w.canvas_images.push_back(std::move(item));
    }
    // The larger cards pass in front of the smaller ones.
    for (CanvasImage* item : front) item->tkraise();
    // frame_num wraps at WIN_CYCLE, so the phase repeats.
    w.frame_num = (w.frame_num + 1) % WIN_CYCLE;
    w.frame_images = std::move(drawn);
    cv->update_idletasks();
    // What is left of 80 ms; a frame that took longer schedules the next one on idle.
    const int t = WIN_FRAME_MS - static_cast<int>((clock.now() - t0) * 1000);
    if (t > 0)
        w.timer->start(*app->timers, t, [this] { winAnimationEvent(); });
    else
        w.timer->startIdle(*app->timers, [this] { winAnimationEvent(); });
}

bool Game::stopWinAnimation() {
    GameWinAnimation& w = win_animation;
    // Without a pending timer nothing is cleared and false is returned.
    if (!w.timer || !w.timer->pending()) return false;
    w.timer->cancel();
    w.canvas_images.clear();
    w.frame_images.clear();
    w.saved_images.clear();
    w.images.clear();
    if (app && app->canvas) app->canvas->showAllItems();
    return true;
}

}  // namespace tavro
