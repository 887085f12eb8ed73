// The table's item widgets and their touch translation.
#include "touch/litems.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <typeinfo>

#include "app/app.h"
#include "app/resource.h"
#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/stacks/stack.h"
#include "touch/android.h"
#include "touch/ltask.h"
#include "touch/tkcanvas.h"

namespace tavro::touch {

using touchkit::Box;
using touchkit::Touch;
using touchkit::Vec;

Event LEvent::toEvent() const {
    Event e;
    e.x = static_cast<int>(std::lround(x));
    e.y = static_cast<int>(std::lround(y));
    e.index = cardid;
    return e;
}

// ---- Helpers ----

Vec addAnchorOffset(Vec point, Vec size, const std::string& anchor) {
    // Anchors name compass sides. East shifts left by the whole width, and anything neither east
    // nor west shifts by half. For example, "se" with size 40x20 at (100, 100) gives (60, 80), and
    // "center" gives (80, 90).
    Vec p = point;
    const bool west = anchor == "w" || anchor == "nw" || anchor == "sw";
    const bool east = anchor == "e" || anchor == "ne" || anchor == "se";
    if (east) p.x -= size.x;
    else if (!west) p.x -= size.x / 2;
    const bool north = anchor == "n" || anchor == "ne" || anchor == "nw";
    const bool south = anchor == "s" || anchor == "se" || anchor == "sw";
    if (south) p.y -= size.y;
    else if (!north) p.y -= size.y / 2;
    return p;
}

std::array<double, 4> LColorToWidget(const std::string& color) {
    std::string c = color;
    // Each hex pair is read with sscanf. A pair that is missing or unreadable gives 0, and alpha
    // is read only from 8 or more characters. "#ff8000" gives 255/256 ≈ 0.996, 128/256 = 0.5, 0,
    // and alpha 1.0.
    if (!c.empty() && c[0] == '#') c.erase(0, 1);
    auto pair = [&c](std::size_t i) -> double {
        if (c.size() < i + 2) return 0.0;
        unsigned v = 0;
        if (std::sscanf(c.substr(i, 2).c_str(), "%2x", &v) != 1) return 0.0;
        return v / 256.0;
    };
    return {pair(0), pair(2), pair(4), c.size() >= 8 ? pair(6) : 1.0};
}

touchkit::Color toColor(const std::array<double, 4>& c) {
    return {float(c[0]), float(c[1]), float(c[2]), float(c[3])};
}

// A weighted sum of red, green and blue; alpha plays no part.
double LColorToLuminance(const std::array<double, 4>& c) { return 0.2989 * c[0] + 0.5866 * c[1] + 0.1145 * c[2]; }

double LColorToLuminance(const std::string& color) { return LColorToLuminance(LColorToWidget(color)); }

double LTextureToLuminance(const std::vector<std::uint8_t>& px) {
    // The step is about a thousandth of the bytes, rounded down to a multiple of 4 so each sample
    // starts on a pixel's first byte, and it is never below 4. 400000 bytes give a step of 400 and
    // about 1000 samples.
    const std::size_t n = px.size() / 1000;
    const std::size_t step = n > 4 ? n / 4 * 4 : 4;
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i + 2 < px.size(); i += step) {
        sum += LColorToLuminance(std::array<double, 4>{px[i] / 256.0, px[i + 1] / 256.0, px[i + 2] / 256.0, 1.0});
        ++count;
    }
    // Fewer than three bytes give no samples, and the result is then 0.
    return count ? sum / static_cast<double>(count) : 0.0;
}

double cardfactor(const LCanvas* canvas) {
    // A missing canvas, app, image set or cardset makes the factor 1.0.
    if (canvas == nullptr || canvas->app == nullptr) return 1.0;
    const App& a = *canvas->app;
    if (a.images == nullptr || a.cardset == nullptr) return 1.0;
    // These are the reference card sizes of each set type, with the first pair for any type not
    // listed. The factor is the ratio of diagonals, so 146x194 cards against the 73x97 reference
    // give 2.0.
    double w = 73, h = 97;
    switch (a.cardset->type) {
        case CSI::TYPE_HANAFUDA: w = 64; h = 102; break;
        case CSI::TYPE_MAHJONGG: w = 38; h = 54; break;
        case CSI::TYPE_TAROCK:
        case CSI::TYPE_MUGHAL_GANJIFA:
        case CSI::TYPE_NAVAGRAHA_GANJIFA:
        case CSI::TYPE_DASHAVATARA_GANJIFA: w = 80; h = 80; break;
        case CSI::TYPE_HEXADECK: w = 50; h = 80; break;
        case CSI::TYPE_TRUMP_ONLY: w = 35; h = 35; break;
        default: break;
    }
    const Size s = a.images->getSize();
    return std::hypot(double(s.width), double(s.height)) / std::hypot(w, h);
}

double cardmagnif(const LCanvas* canvas, Vec size) {
    if (canvas == nullptr || canvas->app == nullptr || canvas->app->images == nullptr) return 1.0;
    const double d = std::hypot(size.x, size.y);
    // A zero or negative diagonal gives 1.0 rather than a division by zero.
    if (d <= 0) return 1.0;
    const Size s = canvas->app->images->getSize();
    return std::hypot(double(s.width), double(s.height)) / d;
}

// ---- Items ----

LItem::~LItem() {
    *alive = nullptr;
    // The handle was cleared just above, so deferred raises and slide callbacks that hold `alive`
    // find null and skip this item. The animation manager is then asked to forget it.
    LAnimationManager().forget(this);
}

void LItem::updateCanvas() {
    // Without a canvas the widget box stays as it is; the core box still changes.
    if (prnt) setBox(prnt->coreToWidget(corePos, coreSize));
}

void LItem::moveCore(double dx, double dy) {
    corePos.x += dx;
    corePos.y += dy;
    updateCanvas();
}

LImageItem::LImageItem(LCanvas* canvas, ImageRef im, std::string type)
    : LItem(canvas), image_type(std::move(type)), image(std::move(im)) {
    // The core size is the image's pixel size, or zero when there is no image.
    if (image) coreSize = {double(image->width()), double(image->height())};
}

void LImageItem::setImage(ImageRef im) {
    image = std::move(im);
    // A redeal icon keeps the size it was given; other pictures take their own.
    if (image && image_type != "redeal_image") coreSize = {double(image->width()), double(image->height())};
    // While a slide holds the picture, the widget is left where the slide puts it; the slide's end
    // callback lays it on its core box.
    if (!slide.lock()) updateCanvas();
}

void LImageItem::moveCore(double dx, double dy) {
    corePos.x += dx;
    corePos.y += dy;
    // A waiting slide goes to the new place; a running one ends there anyway.
    if (auto s = slide.lock(); s && prnt) {
        const Box b = prnt->coreToWidget(corePos, coreSize);
        // As in animatedMove, `done` being set marks a slide that has not started. A running slide
        // is left alone, and its end callback places the picture.
        if (s->done.get()) s->updateDestPos({b.x, b.y});
        return;
    }
    updateCanvas();
}

namespace {

// The Clock game's piles, and only they, slide a swapped card under the
// cards that cover it. Their class lives inside the game's module, so it is
// known here by its name alone.
bool isClockRowStack(const Stack* s) {
    if (s == nullptr) return false;
    // A hit counts only at the start of the type's name, or after a character that is not a
    // letter.
    const std::string n = typeid(*s).name();
    const std::string key = "14Clock_RowStack";
    const auto at = n.find(key);
    return at != std::string::npos && (at == 0 || !std::isalpha(static_cast<unsigned char>(n[at - 1])));
}

}  // namespace

void LImageItem::tkraise(LItem* above) {
    if (prnt == nullptr) return;
    // While slides are pending, raises are queued instead of applied, at most one per pending
    // slide; any further raise is dropped. The callback holds weak handles, so a freed item is
    // skipped, and a raise whose reference item is gone is dropped rather than placed above every
    // picture.
    if (animation > 0) {
        if (static_cast<int>(deferred_raises.size()) < animation) {
            std::weak_ptr<LItem*> me = alive;
            std::weak_ptr<LItem*> ref = above ? std::weak_ptr<LItem*>(above->alive) : std::weak_ptr<LItem*>();
            const bool has_ref = above != nullptr;
            deferred_raises.push_back([me, ref, has_ref] {
                auto m = me.lock();
                if (!m || *m == nullptr || (*m)->prnt == nullptr) return;
                auto r = ref.lock();
                if (has_ref && (!r || *r == nullptr)) return;
                (*m)->prnt->raiseItem(*m, has_ref ? *r : nullptr);
            });
        }
        return;
    }
    // With no slide pending, the raise takes effect at once.
    prnt->raiseItem(this, above);
}

void LImageItem::animatedMove(double dx, double dy, double seconds, const std::string& transition) {
    if (prnt == nullptr) {
        // Without a canvas there is nothing to animate, so the core place simply moves.
        moveCore(dx, dy);
        return;
    }
    auto pending = slide.lock();
    // Where the picture is when this slide starts: where the last one ends.
    const Box from = pending ? Box{pending->args.x, pending->args.y, 0, 0} : box();
    corePos.x += dx;
    corePos.y += dy;
    // The duration is kept so the Clock lowering below can fire halfway through the slide.
    duration = seconds;
    const Box to = prnt->coreToWidget(corePos, coreSize);
    // In this case no new task is made and `animation` is not counted up, so the single waiting
    // slide covers both moves.
    if (pending && pending->done.get()) {
        // Not started yet: it goes straight to the new place.
        pending->updateDestPos({to.x, to.y});
        return;
    }
    LAnimationTask::Args a;
    a.x = to.x;
    a.y = to.y;
    a.duration = seconds;
    a.transition = transition;
    auto me = alive;
    // Filled in once the task exists, so the end callback can tell whether it is still the item's
    // latest slide.
    auto self = std::make_shared<std::weak_ptr<LAnimationTask>>();
    // Runs at each slide start and releases the oldest queued raise, so raises come out in the
    // order they were asked for.
    a.bindS = [me] {
        auto* li = dynamic_cast<LImageItem*>(*me);
        if (li == nullptr) return;
        if (!li->deferred_raises.empty()) {
            auto raise = li->deferred_raises.front();
            li->deferred_raises.erase(li->deferred_raises.begin());
            raise();
        }
        // A card swapped into a Clock pile flies on top, then slides under the cards that cover it.
        if (li->card == nullptr || li->group == nullptr || !isClockRowStack(li->group->stack)) return;
        const auto& cards = li->group->stack->cards;
        const auto at = std::find(cards.begin(), cards.end(), li->card);
        // A card at the top of its stack has nothing covering it, so it stays on top.
        if (at == cards.end() || at + 1 == cards.end()) return;
        const AbstractCard* next = *(at + 1);
        auto* clk = touchkit::Loop::current() ? &touchkit::Loop::current()->clock : nullptr;
        if (clk == nullptr) return;
        // The lowering under the next card fires after half the slide: a 0.4 s slide lowers at 0.2
        // s.
        clk->schedule_once(
            [me, next] {
                auto* item = dynamic_cast<LImageItem*>(*me);
                if (item == nullptr || item->prnt == nullptr || next->item == nullptr) return;
                if (LItem* n = itemOf(*next->item)) item->prnt->lowerItem(item, n);
            },
            li->duration / 2);
    };
    a.bindE = [me, self] {
        auto* li = dynamic_cast<LImageItem*>(*me);
        if (li == nullptr) return;
        // The count goes down once per finished slide. When it reaches zero, any raises still
        // queued are discarded.
        if (li->animation > 0 && --li->animation == 0) li->deferred_raises.clear();
        // The last slide is over: the picture lies on its core place (the
        // table may have been rescaled meanwhile). A later slide places it itself.
        if (li->slide.lock() != self->lock()) return;
        li->slide.reset();
        li->updateCanvas();
    };
    // The task's key is the card when there is one, otherwise the item itself.
    auto task = std::make_shared<LAnimationTask>(touchkit::Vec{from.x, from.y}, this,
                                                 card ? static_cast<const void*>(card) : static_cast<const void*>(this), a);
    *self = task;
    // `slide` and the count are set before the task is handed to the manager.
    slide = task;
    ++animation;
    LAnimationManager().taskInsert(task);
}

void LImageItem::layout() {
    // Every child is stretched over the item's whole box.
    for (const auto& c : children()) c->setBox(box());
}

void LImageItem::paint(touchkit::Renderer& r) {
    if (!image || prnt == nullptr) return;
    // The canvas supplies the texture for the image; nothing is drawn when it has none.
    if (auto t = prnt->textureOf(image)) r.drawTexture(*t, box());
}

// The scan is linear over every stack and card and stops at the first stack holding the card.
Stack* LImageItem::findStack(int& cardid) const {
    cardid = -1;
    if (game == nullptr || card == nullptr) return nullptr;
    for (const auto& s : game->allstacks) {
        const auto& cards = s->cards;
        for (std::size_t i = 0; i < cards.size(); ++i)
            if (cards[i] == card) {
                cardid = static_cast<int>(i);
                return s;
            }
    }
    return nullptr;
}

LEvent LImageItem::event(const Touch& t, int cardid) const {
    LEvent e;
    // The touch is turned into core coordinates; without a canvas the raw window values are used.
    const Vec c = prnt ? prnt->widgetToCore({t.x, t.y}) : Vec{t.x, t.y};
    e.x = c.x;
    e.y = c.y;
    e.cardid = cardid;
    return e;
}

int LImageItem::send_event_pressed_n(const LEvent& e, const EventPattern& seq) {
    // With no group, or no binding for this sequence, the touch propagates.
    if (group == nullptr || !group->binds(seq)) return EVENT_PROPAGATE;
    return group->send(seq, e.toEvent());
}

int LImageItem::send_event_released_1(const LEvent& e) { return send_event_pressed_n(e, EventPattern::release(1)); }

bool LImageItem::on_touch_down(Touch& t) {
    if (!collide_point(t.x, t.y)) return false;
    if (card != nullptr && game != nullptr) {
        int cardid = -1;
        if (findStack(cardid) != nullptr) {
            const LEvent e = event(t, cardid);
            EventPattern seq;
            // A double tap maps to doublePress(1), and buttons 0 and 1 both to press(1). Buttons
            // other than 0 to 3 are declined.
            if (t.is_double_tap) seq = EventPattern::doublePress(1);
            else if (t.button == 0 || t.button == 1) seq = EventPattern::press(1);
            else if (t.button == 2) seq = EventPattern::press(2);
            else if (t.button == 3) seq = EventPattern::press(3);
            else return false;
            // Only a handled press grabs the touch, so the moves and the release come back to this
            // item.
            if (send_event_pressed_n(e, seq) != EVENT_HANDLED) return false;
            // A drag is not to be disturbed by turning the device.
            AndroidScreenRotation().lock(false);
            t.grab(this);
            return true;
        }
    }
    // This path is for items that are not a card in a stack, such as a stack's bottom picture.
    if (group != nullptr && group->binds(EventPattern::press(1))) {
        const int r = send_event_pressed_n(event(t), EventPattern::press(1));
        // An empty stack's bottom passes the touch on (to the zoom frame behind it).
        return r == EVENT_HANDLED && group->stack != nullptr && !group->stack->cards.empty();
    }
    return false;
}

bool LImageItem::on_touch_up(Touch& t) {
    // Releasing a grabbed touch ends the grab and claims the touch; no release binding is sent on
    // this path.
    if (t.grab_current == this) {
        t.ungrab(this);
        return true;
    }
    if (!collide_point(t.x, t.y)) return false;
    if (card != nullptr && game != nullptr) {
        int cardid = -1;
        if (findStack(cardid) != nullptr) return send_event_released_1(event(t, cardid)) == EVENT_HANDLED;
    }
    if (group != nullptr && group->binds(EventPattern::release(1))) {
        const int r = send_event_released_1(event(t));
        return r == EVENT_HANDLED && group->stack != nullptr && !group->stack->cards.empty();
    }
    return false;
}

bool LImageItem::on_touch_move(Touch& t) {
    // Only a grabbed touch that has a position drags.
    if (t.grab_current != this || !t.has_pos) return false;
    int cardid = -1;
    Stack* s = findStack(cardid);
    if (s == nullptr) return false;
    // Drags go straight to the stack's motion handler, not through the bindings.
    s->_motionEventHandler(event(t, cardid).toEvent());
    return true;
}

// ---- Text ----

LText::LText(LCanvas* canvas, double x, double y, const std::string& t, double font_size, std::string a)
    : LItem(canvas), text(t.empty() ? std::string("X") : t), anchor(std::move(a)), coreFontSize(font_size),
      label_(text.get(), font_size * cardfactor(canvas)) {
    // Markup is off, so the text draws literally. An empty text was replaced by "X" above, and the
    // font size is scaled by cardfactor.
    label_.markup = false;
    corePos = {x, y};
    coreSize = label_.textSize();
    // Any change of the text measures it again and lays the item out again.
    text.bind([this](const std::string&) { updateCanvas(); });
}

void LText::updateCanvas() {
    // The text is measured before the canvas check, so coreSize stays right even off any canvas.
    label_.setText(text.get());
    coreSize = label_.textSize();
    if (prnt == nullptr) return;
    // The anchor is applied in core units before converting to window pixels.
    const Vec tl = addAnchorOffset(corePos, coreSize, anchor);
    setBox(prnt->coreToWidget(tl, coreSize));
}

void LText::paint(touchkit::Renderer& r) {
    auto tex = label_.texture();
    if (!tex || prnt == nullptr) return;
    // The tint is parsed from the canvas's text colour on every paint.
    r.drawTexture(*tex, box(), toColor(LColorToWidget(prnt->_text_color)));
}

// ---- Line ----

LLine::LLine(LCanvas* canvas, std::vector<double> points, double width, std::string f, std::string a,
             std::vector<double> shape)
    : LItem(canvas), corePoly(std::move(points)), lwidth(width), fill(std::move(f)), arrow(std::move(a)),
      ashape(std::move(shape)), bcolor(LColorToWidget(fill)) {
    // The core box bounds every point, and a trailing odd value is ignored. The points (10,20,
    // 50,5) give position (10, 5) and size (40, 15).
    if (corePoly.size() >= 2) {
        double x0 = corePoly[0], y0 = corePoly[1], x1 = x0, y1 = y0;
        for (std::size_t i = 0; i + 1 < corePoly.size(); i += 2) {
            x0 = std::min(x0, corePoly[i]);
            x1 = std::max(x1, corePoly[i]);
            y0 = std::min(y0, corePoly[i + 1]);
            y1 = std::max(y1, corePoly[i + 1]);
        }
        corePos = {x0, y0};
        coreSize = {x1 - x0, y1 - y0};
    }
    const std::size_t n = corePoly.size() / 2;
    // With "last", the tip is the final point and its neighbour the one before it. Any other value
    // except "none" puts the tip at the first point.
    if (n >= 2 && arrow == "last")
        alist = {{corePoly[2 * n - 2], corePoly[2 * n - 1]}, {corePoly[2 * n - 4], corePoly[2 * n - 3]}};
    else if (n >= 2 && arrow != "none")
        alist = {{corePoly[0], corePoly[1]}, {corePoly[2], corePoly[3]}};
}

std::vector<Vec> LLine::arrowHead() const {
    // A head needs exactly three shape numbers and a tip with its neighbour.
    if (ashape.size() != 3 || alist.size() != 2 || arrow == "none" || prnt == nullptr) return {};
    const double pi = 3.1415926;
    const double dx = alist[0].x - alist[1].x, dy = alist[0].y - alist[1].y;
    const double len = std::hypot(dx, dy);
    if (len <= 0) return {};
    const double s = prnt->scale();
    const double a = ashape[0], b = ashape[1], c = ashape[2];
    // The angle b is taken in degrees and halved. X, Y and O are scaled by the canvas scale into
    // window pixels.
    const double X = a * std::cos(b * pi / 360) * s, Y = 2 * a * std::sin(b * pi / 360) * s, O = c * s;
    // Along the line towards the tip, and across it.
    const Vec u{dx / len, dy / len}, n{-u.y, u.x};
    const Box tip = prnt->coreToWidget(alist[0], {0, 0});
    const Vec T{tip.x, tip.y};
    // The point O beyond the line's end, the base X - O behind it and 2Y wide.
    const Vec base{T.x - u.x * (X - O), T.y - u.y * (X - O)};
    return {{T.x + u.x * O, T.y + u.y * O}, {base.x + n.x * Y, base.y + n.y * Y}, {base.x - n.x * Y, base.y - n.y * Y}};
}

void LLine::paint(touchkit::Renderer& r) {
    // Fewer than two points draw nothing.
    if (prnt == nullptr || corePoly.size() < 4) return;
    std::vector<Vec> pts;
    for (std::size_t i = 0; i + 1 < corePoly.size(); i += 2) {
        const Box b = prnt->coreToWidget({corePoly[i], corePoly[i + 1]}, {0, 0});
        pts.push_back({b.x, b.y});
    }
    const auto col = toColor(bcolor);
    // The stroke width is scaled like the rest of the table.
    r.drawLine(pts, lwidth * prnt->scale(), col);
    if (auto head = arrowHead(); head.size() == 3) r.fillTriangle(head[0], head[1], head[2], col);
}

// ---- Rectangle ----

namespace {

// Any colour shorter than 7 characters is replaced by the fallback, so "#abc" uses the fallback.
std::string colorOr(const std::string& c, const char* fallback) { return c.size() < 7 ? fallback : c; }

}  // namespace

LRectangle::LRectangle(LCanvas* canvas, std::array<double, 4> c, double width, const std::string& outline,
                       const std::string& fill, TouchGroup* g)
    : LItem(canvas), border(width), fcolor(LColorToWidget(colorOr(fill, "#00aaff20"))),
      bcolor(LColorToWidget(colorOr(outline, "#ffa000a0"))) {
    // The group is set before the corners so the item is complete when it is first laid out.
    group = g;
    setCorners(c);
}

void LRectangle::setCorners(std::array<double, 4> c) {
    // Corners may come in any order: (50, 40, 10, 0) gives position (10, 0) and size (40, 40).
    corePos = {std::min(c[0], c[2]), std::min(c[1], c[3])};
    coreSize = {std::abs(c[2] - c[0]), std::abs(c[3] - c[1])};
    updateCanvas();
}

std::array<double, 4> LRectangle::corners() const {
    return {corePos.x, corePos.y, corePos.x + coreSize.x, corePos.y + coreSize.y};
}

void LRectangle::paint(touchkit::Renderer& r) {
    if (prnt == nullptr) return;
    r.fillRect(box(), toColor(fcolor));
    // The border is scaled by the canvas scale and by cardfactor. The stroke runs half its width
    // inside the edges, so it stays within the box.
    const double bw = border * prnt->scale() * cardfactor(prnt);
    const Box b = box();
    const double h = bw / 2;
    r.drawLine({{b.x + h, b.y + h}, {b.x + b.w - h, b.y + h}, {b.x + b.w - h, b.y + b.h - h}, {b.x + h, b.y + b.h - h}},
               bw, toColor(bcolor), true);
}

bool LRectangle::on_touch_down(Touch& t) {
    if (!collide_point(t.x, t.y) || group == nullptr || !group->binds(EventPattern::press(1))) return false;
    LEvent e;
    const Vec c = prnt ? prnt->widgetToCore({t.x, t.y}) : Vec{t.x, t.y};
    e.x = c.x;
    e.y = c.y;
    // A double tap is sent only when doublePress(1) is bound, yet the touch is claimed either way.
    // A single tap sends press(1).
    if (t.is_double_tap && group->binds(EventPattern::doublePress(1)))
        group->send(EventPattern::doublePress(1), e.toEvent());
    else if (!t.is_double_tap)
        group->send(EventPattern::press(1), e.toEvent());
    return true;
}

bool LRectangle::on_touch_up(Touch& t) {
    if (!collide_point(t.x, t.y) || group == nullptr || !group->binds(EventPattern::release(1))) return false;
    LEvent e;
    const Vec c = prnt ? prnt->widgetToCore({t.x, t.y}) : Vec{t.x, t.y};
    e.x = c.x;
    e.y = c.y;
    // The release goes out with cardid -1, since a frame is not a card.
    group->send(EventPattern::release(1), e.toEvent());
    return true;
}

}  // namespace tavro::touch
