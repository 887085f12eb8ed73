// The mouse input of a stack: its bindings, the entry points of the bound
// events in the three mouse modes, and the drag from press to drop with its
// shadows, the shade of the target, the marking and the way back.
#include <algorithm>
#include <cstdlib>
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
#include "engine/stacks/stack.h"

namespace tavro {

namespace {

// The three ways a pointer can move cards; mouseMode picks one from the options for each event.
enum class Mode { DragAndDrop, PointAndClick, StickyMouse };

// These return null when the game has no app, so every caller checks the pointer before use.
const Options* optionsOf(const Game& g) { return g.app ? g.app->opt : nullptr; }
Canvas* canvasOf(const Game& g) { return g.app ? g.app->canvas : nullptr; }
CardImages* imagesOf(const Game& g) { return g.app ? g.app->images : nullptr; }

// Any mouse_type other than the two named strings selects DragAndDrop. A game without options also
// gets DragAndDrop.
Mode mouseMode(const Game& g) {
    const Options* o = optionsOf(g);
    if (o && o->mouse_type == "point-n-click") return Mode::PointAndClick;
    if (o && o->mouse_type == "sticky-mouse") return Mode::StickyMouse;
    return Mode::DragAndDrop;
}

// Without card images the size is {0, 0}. Hit tests built on it then match nothing, because x <
// c->x + 0 never holds when c->x <= x.
Size scaledCardSize(const Game& g) {
    const CardImages* im = imagesOf(g);
    return im ? im->getSize() : Size{0, 0};
}

// What a release or cancel needs of the drag after the drag itself has ended:
// the source, the cards and the press; the canvas items stay behind.
GameDrag copyOf(const GameDrag& d) {
    GameDrag c;
    c.event = d.event;
    c.start_x = d.start_x;
    c.start_y = d.start_y;
    c.index = d.index;
    c.stack = d.stack;
    c.cards = d.cards;
    return c;
}

void setCursor(Game& g, const std::string& cursor) {
    if (Canvas* cv = canvasOf(g)) cv->config_cursor(cursor);
}

bool dragCursor(const Game& g) {
    const Options* o = optionsOf(g);
    return o && o->dragcursor;
}

}  // namespace

// Options, when present, compute the binding. Otherwise calcCustomMouseButtonsBinding is called
// without them.
std::string Stack::_calcMouseBind(const std::string& pattern) const {
    const Options* o = optionsOf(*game);
    return o ? o->calcCustomMouseButtonsBinding(pattern) : calcCustomMouseButtonsBinding(pattern);
}

EventPattern Stack::_calcMouseBind(EventPattern pattern) const {
    const Options* o = optionsOf(*game);
    return o ? o->calcCustomMouseButtonsBinding(pattern) : calcCustomMouseButtonsBinding(pattern);
}

// A stack without a canvas group gets no bindings at all. Each binding forwards the event to the
// member function it names and returns that function's result.
void Stack::initBindings() {
    if (!group) return;
    const auto bind = [this](EventPattern pattern, int (Stack::*entry)(const Event&)) {
        group->bind(_calcMouseBind(pattern), [this, entry](const Event& e) { return (this->*entry)(e); });
    };
    using P = EventPattern;
    bind(P::press(1), &Stack::clickEventHandler);
    bind(P::motion(), &Stack::motionEventHandler);
    bind(P::release(1), &Stack::releaseEventHandler);
    bind(P::press(1, MOD_CONTROL), &Stack::controlclickEventHandler);
    bind(P::press(1, MOD_SHIFT), &Stack::shiftclickEventHandler);
    bind(P::doublePress(1), &Stack::doubleclickEventHandler);
    bind(P::press(3), &Stack::rightclickEventHandler);
    bind(P::press(2), &Stack::middleclickEventHandler);
    // Ctrl with the third button stands in for a missing middle button.
    bind(P::press(3, MOD_CONTROL), &Stack::middleclickEventHandler);
    bind(P::enter(), &Stack::enterEventHandler);
    bind(P::leave(), &Stack::leaveEventHandler);
}

// Every entry point funnels through here. A click during a demo only stops the demo. While the
// game is busy the click is swallowed. When start_drag is set, the hook's result decides what
// follows: 1 means the hook used the click and no drag starts, 0 starts a drag with the
// "startdrag" sample, and -1 starts one silently.
int Stack::defaultClickEventHandler(const Event& event, const ClickHandler& handler, bool start_drag,
                                    bool cancel_drag) {
    Game& g = *game;
    g.event_handled = true;
    if (g.demo) {
        g.stopDemo();
        return EVENT_HANDLED;
    }
    g.interruptSleep();
    if (g.busy) return EVENT_HANDLED;
    // A drag left open from an earlier press is cancelled on its own source stack before the new
    // click is handled.
    if (g.drag.stack && cancel_drag) g.drag.stack->cancelDrag(&event);
    if (start_drag) {
        const int r = handler(&event);
        if (r <= 0) startDrag(&event, r == 0);
    } else {
        handler(&event);
    }
    return EVENT_HANDLED;
}

int Stack::clickEventHandler(const Event& event) {
    const ClickHandler click = [this](const Event* e) { return clickHandler(e); };
    // In drag-and-drop mode each press first cancels any leftover drag. In the other modes, a
    // first click with no drag open starts one.
    if (mouseMode(*game) == Mode::DragAndDrop) return defaultClickEventHandler(event, click, true, true);
    if (!game->drag.stack) return defaultClickEventHandler(event, click, true, false);
    // The second click ends the drag on the stack it lands on.
    return defaultClickEventHandler(
        event,
        [this](const Event* e) {
            // The 1 is ignored, since start_drag is false here.
            finishDrag(e);
            return 1;
        },
        false, false);
}

// These handlers pass only their hook. Whether they start or cancel a drag depends on the default
// values of defaultClickEventHandler's last two parameters.
int Stack::doubleclickEventHandler(const Event& event) {
    return defaultClickEventHandler(event, [this](const Event* e) { return doubleclickHandler(e); });
}

int Stack::middleclickEventHandler(const Event& event) {
    return defaultClickEventHandler(event, [this](const Event* e) { return middleclickHandler(e); });
}

int Stack::rightclickEventHandler(const Event& event) {
    return defaultClickEventHandler(event, [this](const Event* e) { return rightclickHandler(e); });
}

int Stack::controlclickEventHandler(const Event& event) {
    return defaultClickEventHandler(event, [this](const Event* e) { return controlclickHandler(e); });
}

int Stack::shiftclickEventHandler(const Event& event) {
    return defaultClickEventHandler(event, [this](const Event* e) { return shiftclickHandler(e); });
}

int Stack::motionEventHandler(const Event& event) {
    Game& g = *game;
    // Only the source of the drag follows the pointer. Every other stack lets the motion
    // propagate.
    if (!g.drag.stack || g.drag.stack != this) return EVENT_PROPAGATE;
    if (g.demo) g.stopDemo();
    if (g.busy) return EVENT_HANDLED;
    // Marked cards in point-and-click mode stay where they are, so motion is consumed without
    // moving anything.
    if (mouseMode(g) == Mode::PointAndClick) return EVENT_HANDLED;
    keepDrag(event);
    return EVENT_HANDLED;
}

int Stack::_motionEventHandler(const Event& event) { return motionEventHandler(event); }

int Stack::releaseEventHandler(const Event& event) {
    Game& g = *game;
    if (g.demo) g.stopDemo();
    g.interruptSleep();
    if (g.busy) return EVENT_HANDLED;
    // Only drag-and-drop ends a drag on release. The other two modes end it with a second click in
    // clickEventHandler.
    if (mouseMode(g) != Mode::DragAndDrop) return EVENT_HANDLED;
    if (!frontEndCaps().release_at_press) {
        // The release arrives where the finger left the table: the drag belongs to its source.
        if (Stack* source = g.drag.stack) {
            source->keepDrag(event);
            source->finishDrag(&event);
        }
    } else {
        // Here the release reaches the stack that got the press. With cards in the drag, keepDrag
        // asserts that this stack is the source.
        keepDrag(event);
        finishDrag(&event);
    }
    return EVENT_HANDLED;
}

int Stack::enterEventHandler(const Event&) {
    Game& g = *game;
    if (g.drag.stack) {
        // Only point-and-click changes the cursor, and only over stacks that would take the marked
        // cards. cursor_changed lets leaveEventHandler restore the cursor later.
        if (mouseMode(g) == Mode::PointAndClick && acceptsCards(g.drag.stack, g.drag.cards)) {
            setCursor(g, CURSOR_DOWN_ARROW);
            current_cursor = CURSOR_DOWN_ARROW;
            cursor_changed = true;
        }
    } else if (g.app && g.app->timers) {
        // With no drag open, help appears after the pointer rests on the stack. At DEBUG > 0 the
        // stack's str() is shown in place of its help text.
        help_idle_.startIdle(*g.app->timers, [this] {
            const std::string help = settings().DEBUG > 0 ? str() : getHelp();
            game->showHelp({{"info", getNumCards()}, {"help", help}});
        });
    }
    return EVENT_HANDLED;
}

int Stack::leaveEventHandler(const Event& event) {
    Game& g = *game;
    const auto clearHelp = [this, &g] {
        if (g.app && g.app->timers) help_idle_.startIdle(*g.app->timers, [this] { game->showHelp(); });
    };
    // While a drag is open the help is left as it is.
    if (!g.drag.stack) clearHelp();
    // Drag-and-drop needs nothing more on leave. In that mode the drag follows motion events and
    // ends on release.
    if (mouseMode(g) == Mode::DragAndDrop) return EVENT_HANDLED;
    if (cursor_changed) {
        setCursor(g, "");
        current_cursor.clear();
        cursor_changed = false;
    }
    // Only the source stack takes part in the rest.
    if (g.drag.stack != this) return EVENT_PROPAGATE;
    const Canvas* cv = canvasOf(g);
    // A pointer outside the canvas bounds ends the drag: the cards go back and the help is
    // cleared. Inside the bounds the leave counts as motion.
    if (cv && (event.x < 0 || event.y < 0 || event.x >= cv->winfo_width() || event.y >= cv->winfo_height())) {
        cancelDrag(&event);
        clearHelp();
        return EVENT_HANDLED;
    }
    return motionEventHandler(event);
}

int Stack::middleclickHandler(const Event* event) {
    // Closed stacks (is_open <= 0) ignore the middle button.
    if (is_open <= 0) return 0;
    const int i = _findCard(event);
    if (i < 0 || i >= static_cast<int>(cards.size())) return 0;
    AbstractCard* card = cards[static_cast<size_t>(i)];
    const Options* o = optionsOf(*game);
    bool turned = false;
    // A face-down card is shown only when peeking is allowed, and each peek is counted. A face-up
    // top card returns 0, since nothing covers it.
    if (!card->face_up) {
        if (!o || !o->peek_facedown) return 0;
        ++game->stats.peeks;
        card->showFace();
        turned = true;
    } else if (i == static_cast<int>(cards.size()) - 1) {
        return 0;
    }
    Canvas* cv = canvasOf(*game);
    if (card->item) card->item->tkraise();
    // The raise has to be drawn before the sleep, or the card would never be seen on top.
    if (cv) cv->update_idletasks();
    game->sleep(o ? o->timeout("raise_card") : 1.0);
    if (turned) card->showBack();
    // This restores the pile's order. Without lower_below_item, every card above i is raised again
    // in turn so it covers card i. With it, card i is put just below its successor.
    if (i + 1 < static_cast<int>(cards.size())) {
        if (!frontEndCaps().lower_below_item) {
            for (size_t k = static_cast<size_t>(i) + 1; k < cards.size(); ++k)
                if (cards[k]->item) cards[k]->item->tkraise();
        } else if (card->item && cards[static_cast<size_t>(i) + 1]->item) {
            card->item->lower(cards[static_cast<size_t>(i) + 1]->item.get());
        }
    }
    if (cv) cv->update_idletasks();
    return 1;
}

int Stack::shiftclickHandler(const Event* event) {
    const Options* o = optionsOf(*game);
    // Same-rank highlighting runs only when the option is on. Otherwise 0 is returned.
    return o && o->highlight_samerank ? highlightSameRank(event) : 0;
}

// The run from index to the top. For example, with 5 cards and index 3 this gives cards 3 and 4.
// An index out of range gives an empty list.
CardList Stack::getDragCards(int index) const {
    if (index < 0 || index >= static_cast<int>(cards.size())) return {};
    return CardList(cards.begin() + index, cards.end());
}

void Stack::startDrag(const Event* event, bool sound) {
    Game& g = *game;
    // A new drag can start only after _stopDrag has cleared game->drag.stack.
    TAVRO_ASSERT_MSG(g.drag.stack == nullptr, str() + ": a drag is in progress already");
    const int i = _findCard(event);
    if (!event || i < 0 || i >= static_cast<int>(cards.size())) return;
    if (!canMoveCards(CardList(cards.begin() + i, cards.end()))) return;
    // The filled stack's shade is hidden while its cards are lifted. moveCardsBackHandler shows it
    // again.
    if (is_filled && items.shade_item) items.shade_item->hide();
    const AbstractCard* pressed = cards[static_cast<size_t>(i)];
    // The pressed card's place is read before any card moves, so the sticky offset below is
    // measured from where the card rests.
    const int px = pressed->x, py = pressed->y;
    if (sound) g.playSample("startdrag");
    // lastx and lasty seed the deltas that keepDrag computes.
    lastx = g.drag.start_x = event->x;
    lasty = g.drag.start_y = event->y;
    g.drag.stack = this;
    // Putting the source in noshade_stacks keeps _updateShade from ever shading it.
    g.drag.noshade_stacks = {this};
    g.drag.canshade_stacks.clear();
    g.drag.cards = getDragCards(i);
    g.drag.index = i;
    const Mode mode = mouseMode(g);
    if (mode == Mode::PointAndClick) {
        _markCards(g.drag);
        return;
    }
    g.drag.shadows = createShadows(g.drag.cards);
    const CardImages* im = imagesOf(g);
    const Canvas* cv = canvasOf(g);
    // The shadow offsets are negated, so the cards shift up and left of their shadows and look
    // lifted.
    const int sx = im ? -im->SHADOW_XOFFSET : 0, sy = im ? -im->SHADOW_YOFFSET : 0;
    const Size size = scaledCardSize(g);
    int dx = 0, dy = 0;
    if (mode == Mode::StickyMouse) {
        // The pointer must not lie beyond the lifted cards' lower right corner,
        // or the cards would stop following it.
        dx = std::max(0, event->x - (px + size.width + sx) - (cv ? cv->xmargin : 0));
        // For example, with px 100, width 70, sx -5, no margin and the pointer at x 180, dx is
        // max(0, 180 - 165) = 15. The cards' right edge then ends at 100 + 70 - 5 + 15 = 180,
        // under the pointer.
        dy = std::max(0, event->y - (py + size.height + sy) - (cv ? cv->ymargin : 0));
    }
    for (auto& shadow : g.drag.shadows) {
        if (dx > 0 || dy > 0) shadow->move(dx, dy);
        shadow->tkraise();
        // Tagging with the group keeps the shadows inside the group's layering.
        if (frontEndCaps().stacking_within_groups && group) shadow->addtag(*group);
    }
    for (AbstractCard* c : g.drag.cards) {
        c->tkraise();
        c->moveBy(sx + dx, sy + dy);
    }
    if (dragCursor(g)) setCursor(g, CURSOR_DRAG);
}

void Stack::keepDrag(const Event& event) {
    Game& g = *game;
    // With nothing dragged, motion is ignored.
    if (g.drag.cards.empty()) return;
    TAVRO_ASSERT_MSG(g.drag.stack == this, str() + " is not the source of the drag");
    // Motion is relative to the last pointer position. For example, lastx 100 and event.x 112 move
    // everything 12 to the right and set lastx to 112. Zero motion returns before any shade work.
    const int dx = event.x - lastx, dy = event.y - lasty;
    if (dx == 0 && dy == 0) return;
    lastx = event.x;
    lasty = event.y;
    const Options* o = optionsOf(g);
    // The shade is chosen from the cards' position before this step moves them.
    if (o && o->shade) _updateShade();
    for (auto& shadow : g.drag.shadows) shadow->move(dx, dy);
    for (AbstractCard* c : g.drag.cards) c->moveBy(dx, dy);
}

void Stack::_updateShade() {
    Game& g = *game;
    CardImages* im = imagesOf(g);
    if (g.drag.cards.empty() || !im) return;
    // Only the first dragged card's rectangle, CARDW by CARDH, is tested against the closest
    // stack.
    const AbstractCard* c = g.drag.cards.front();
    const int w = im->CARDW, h = im->CARDH;
    const int r1[4] = {c->x, c->y, c->x + w, c->y + h};
    Stack* target = nullptr;
    int tx = 0, ty = 0;
    Stack* candidate = g.getClosestStack(*c, g.drag.stack);
    if (candidate && !contains(g.drag.noshade_stacks, candidate)) {
        const AbstractCard* top = candidate->cards.empty() ? nullptr : candidate->cards.back();
        // The target's rectangle is its top card, or the stack's own place when it is empty.
        const int x2 = top ? top->x : candidate->x, y2 = top ? top->y : candidate->y;
        const int r2[4] = {x2, y2, x2 + w, y2 + h};
        // Rectangles that only touch count as apart. For example, x ranges 0..70 and 70..140 give
        // r1[2] = 70 <= r2[0] = 70.
        const bool apart = r1[2] <= r2[0] || r1[3] <= r2[1] || r2[2] <= r1[0] || r2[3] <= r1[1];
        bool accepts = !apart;
        // acceptsCards is asked at most once per stack and drag. The answer is cached in
        // canshade_stacks or noshade_stacks.
        if (accepts && !contains(g.drag.canshade_stacks, candidate)) {
            if (candidate->acceptsCards(g.drag.stack, g.drag.cards)) {
                g.drag.canshade_stacks.push_back(candidate);
            } else {
                g.drag.noshade_stacks.push_back(candidate);
                accepts = false;
            }
        }
        // The squared distance is computed in long long so it cannot overflow.
        const long long ddx = x2 - c->x, ddy = y2 - c->y;
        if (accepts && ddx * ddx + ddy * ddy < 999999999LL) {
            target = candidate;
            tx = x2;
            ty = y2;
        }
    }
    // The same target as before needs no redraw. This also covers no target when there was no
    // shade.
    if (target == g.drag.shade_stack) return;
    if (!target) {
        _deleteShade();
        return;
    }
    // The old shade image is dropped before the new one is made, so only one shade is ever on the
    // canvas.
    g.drag.shade_img.reset();
    g.drag.shade_stack = target;
    ImageRef image;
    if (target->cards.empty()) {
        image = im->getShade();
    } else {
        const AbstractCard* top = target->cards.back();
        // An empty target gets the plain shade. Otherwise its top card is highlighted: face-up
        // cards by deck, suit and rank, face-down ones by the back.
        image = top->face_up ? im->getHighlightedCard(top->deck, top->suit, top->rank) : im->getHighlightedBack();
    }
    Canvas* cv = canvasOf(g);
    if (!image || !cv) return;
    g.drag.shade_img = cv->createImage(tx, ty, image, ANCHOR_NW);
    // The dragged cards have to stay above the shade. Without lower_below_item, the shade is
    // raised and then the source group is raised above it. With lower_below_item, the shade is put
    // below the first shadow or the first dragged card.
    if (!frontEndCaps().lower_below_item) {
        g.drag.shade_img->tkraise();
        if (g.drag.stack->group) g.drag.stack->group->tkraise();
    } else if (!g.drag.shadows.empty()) {
        g.drag.shade_img->lower(g.drag.shadows.front().get());
    } else if (g.drag.cards.front()->item) {
        g.drag.shade_img->lower(g.drag.cards.front()->item.get());
    }
}

void Stack::_deleteShade() {
    game->drag.shade_img.reset();
    // Clearing shade_stack makes the next _updateShade draw afresh.
    game->drag.shade_stack = nullptr;
}

std::vector<std::unique_ptr<CanvasItem>> Stack::createShadows(const CardList& list, int dx, int dy) {
    std::vector<std::unique_ptr<CanvasItem>> out;
    const Options* o = optionsOf(*game);
    Canvas* cv = canvasOf(*game);
    CardImages* im = imagesOf(*game);
    // No shadows are made when shadows are off, when the canvas or images are missing, in a
    // preview above 1, for an empty list, or for more than max_shadow_cards cards.
    if (!o || !o->shadow || !cv || !im || cv->preview > 1 || list.empty() ||
        static_cast<int>(list.size()) > max_shadow_cards)
        return out;
    const Size size = im->getSize();
    const int n = static_cast<int>(list.size());
    if (USE_IMAGE_LIBRARY) {
        // The anchor card is the first card when an offset is negative and the last card
        // otherwise. The shadow hangs off the anchor's lower right corner.
        const AbstractCard* c0 = CARD_XOFFSET[0] < 0 || CARD_YOFFSET[0] < 0 ? list.front() : list.back();
        std::vector<Point> places;
        for (const AbstractCard* c : list) places.push_back({c->x, c->y});
        ImageRef image = im->getShadowFromLibrary(places);
        if (!image) return out;
        auto item = cv->createImage(c0->x + size.width + dx, c0->y + size.height + dy, image, ANCHOR_SE);
        // The shadow is lowered below the anchor card so that the card covers it.
        if (c0->item) item->lower(c0->item.get());
        out.push_back(std::move(item));
        return out;
    }
    // Without the image library only a straight run at the card set's step
    // matches the shadow pictures.
    ImageRef img0, img1;
    const AbstractCard* c0 = nullptr;
    const AbstractCard* first = list.front();
    const AbstractCard* last = list.back();
    // For example, a column at y 100, 120 and 140 with CARD_YOFFSET 20 passes, giving getShadow(0)
    // and getShadow(3). Any other step ends with no shadow. A single card also passes the column
    // test.
    if (first->x == last->x) {
        for (int i = 1; i < n; ++i) {
            if (list[i]->x != first->x || std::abs(list[i]->y - list[i - 1]->y) != im->CARD_YOFFSET) return out;
        }
        img0 = im->getShadow(0);
        img1 = im->getShadow(n);
        c0 = CARD_YOFFSET[0] < 0 ? first : last;
    } else if (first->y == last->y) {
        for (int i = 1; i < n; ++i) {
            if (list[i]->y != first->y || std::abs(list[i]->x - list[i - 1]->x) != im->CARD_XOFFSET) return out;
        }
        img0 = im->getShadow(-n);
        img1 = im->getShadow(1);
        c0 = CARD_XOFFSET[0] < 0 ? first : last;
    } else {
        return out;
    }
    if (!img0 || !img1) return out;
    const int cx = c0->x + size.width + dx, cy = c0->y + size.height + dy;
    // Both pieces are anchored at the anchor card's lower right corner. The upper piece sits one
    // lower-piece height above the lower one.
    auto upper = cv->createImage(cx, cy - img0->height(), img1, ANCHOR_SE);
    auto lower = cv->createImage(cx, cy, img0, ANCHOR_SE);
    if (frontEndCaps().lower_below_item && c0->item) {
        upper->lower(c0->item.get());
        lower->lower(c0->item.get());
    }
    out.push_back(std::move(upper));
    out.push_back(std::move(lower));
    return out;
}

void Stack::_markCards(GameDrag& drag) {
    // The group is raised so the mark drawn into it lies above other stacks.
    if (group) group->tkraise();
    Canvas* cv = canvasOf(*game);
    if (!cv || drag.cards.empty()) return;
    const Size size = scaledCardSize(*game);
    // The box spans the resting places of the first and last cards plus one card size. For
    // example, (10, 20) and (10, 80) with cards 70 by 100 give 10, 20 to 80, 180.
    const auto [ax, ay] = getPositionFor(drag.cards.front());
    const auto [bx, by] = getPositionFor(drag.cards.back());
    const int x0 = std::min(ax, bx), y0 = std::min(ay, by);
    const int x1 = std::max(ax, bx) + size.width, y1 = std::max(ay, by) + size.height;
    // game->app is not null here, since canvasOf returned a canvas.
    ImageLibrary* lib = game->app->imagelib;
    if (!USE_IMAGE_LIBRARY || !lib) {
        const Options* o = optionsOf(*game);
        const std::string color = o ? o->color("cards_1") : std::string();
        // Without the image library, the mark is a rectangle 4 wide. Its colour is the cards_1
        // option, or a fixed colour when that is empty. Marks go into drag.shadows so that
        // _stopDrag removes them too.
        drag.shadows.push_back(cv->createRectangle(
            x0, y0, x1, y1, RectangleStyle{.width = 4, .outline = color.empty() ? "#ffc000" : color}, group.get()));
        return;
    }
    std::vector<ImageLayer> layers;
    for (const AbstractCard* c : drag.cards) {
        // Each card's active image is placed at its offset inside the box, then the composite is
        // marked.
        if (c->_active_image) layers.push_back({c->_active_image, {c->x - x0, c->y - y0}});
    }
    ImageRef marked = lib->markImage(lib->composite(x1 - x0, y1 - y0, layers));
    if (!marked) return;
    drag.shadows.push_back(cv->createImage(x0, y0, marked, ANCHOR_NW, group.get()));
}

void Stack::_stopDrag() {
    GameDrag& d = game->drag;
    // Emptying the drag here, with stack null and no cards, lets startDrag's assertion pass next
    // time.
    _deleteShade();
    d.canshade_stacks.clear();
    d.noshade_stacks.clear();
    d.shadows.clear();
    d.stack = nullptr;
    d.cards.clear();
}

void Stack::finishDrag(const Event* event) {
    Game& g = *game;
    if (dragCursor(g)) setCursor(g, "");
    // The copy keeps the source, cards and press, which _stopDrag is about to clear.
    const GameDrag copy = copyOf(g.drag);
    if (mouseMode(g) == Mode::PointAndClick && copy.stack)
        copy.stack->_stopDrag();
    else
        _stopDrag();
    // With no cards there is nothing to place. In drag-and-drop only the source may finish its own
    // drag.
    if (copy.cards.empty()) return;
    if (mouseMode(g) == Mode::DragAndDrop)
        TAVRO_ASSERT_MSG(copy.stack == this, str() + " got the release of a drag from another stack");
    // This stack, the one released on or clicked, decides where the cards go.
    releaseHandler(event, copy);
}

void Stack::cancelDrag(const Event* event) {
    Game& g = *game;
    if (dragCursor(g)) setCursor(g, "");
    // Same order as finishDrag: copy first, clear the drag, then put the copied cards back on
    // their source.
    const GameDrag copy = copyOf(g.drag);
    if (mouseMode(g) == Mode::PointAndClick && copy.stack)
        copy.stack->_stopDrag();
    else
        _stopDrag();
    if (copy.cards.empty()) return;
    TAVRO_ASSERT_MSG(copy.stack == this, str() + " cannot cancel a drag from another stack");
    moveCardsBackHandler(event, copy);
}

bool Stack::_isClickDrop(const GameDrag& drag) const {
    switch (mouseMode(*game)) {
        case Mode::PointAndClick:
            return true;
        case Mode::StickyMouse:
            // The lifted cards stop following a pointer that left them over
            // another stack; a click there means that stack.
            return drag.stack != nullptr && drag.stack != this;
        case Mode::DragAndDrop:
            break;
    }
    return false;
}

// Nothing is dropped here: the cards return. A click drop sends them to the source recorded in the
// drag, and any other release sends them to this stack.
void Stack::releaseHandler(const Event* event, const GameDrag& drag, bool sound) {
    if (drag.cards.empty()) return;
    if (sound) game->playSample("nomove");
    Stack* back = _isClickDrop(drag) && drag.stack ? drag.stack : this;
    back->moveCardsBackHandler(event, drag);
}

void Stack::moveCardsBackHandler(const Event*, const GameDrag& drag) {
    if (drag.cards.empty()) return;
    const App* app = game->app;
    // Animation depends on how far the first card is from its place. With width 70, a distance of
    // 150 (> 140) uses frames -1, 100 uses 4 frames, and 50 is not animated.
    if (app && app->opt && app->opt->animations > 0 && app->images) {
        AbstractCard* c = drag.cards.front();
        const auto [x0, y0] = getPositionFor(c);
        const Size size = app->images->getSize();
        const int dx = std::abs(c->x - x0), dy = std::abs(c->y - y0);
        if (dx > 2 * size.width || dy > 2 * size.height)
            game->animatedMoveTo(*this, *this, drag.cards, x0, y0, -1);
        else if (dx > size.width || dy > size.height)
            game->animatedMoveTo(*this, *this, drag.cards, x0, y0, 4);
    }
    // Each card is then snapped exactly into place, whether or not it was animated.
    for (AbstractCard* c : drag.cards) _position(c);
    // This shows again the shade that startDrag hid.
    if (is_filled && items.shade_item) {
        items.shade_item->show();
        items.shade_item->tkraise();
    }
}

void Stack::dragMove(const GameDrag& drag, Stack& to_stack, bool sound) {
    // A dropped pile already lies where it lands: only undo and redo animate it.
    const int frames = mouseMode(*game) == Mode::PointAndClick ? -1 : -2;
    playMoveMove(static_cast<int>(drag.cards.size()), to_stack, frames, -1, sound);
}

int Stack::_findCard(const Event* event) const {
    // -1 means no card: no event, an empty stack, or no canvas.
    if (!event || cards.empty() || !game->app || !game->app->canvas) return -1;
    return game->app->canvas->findCard(cards, *event);
}

// All cards are scanned and the last hit wins, so overlapping cards yield the topmost. For
// example, cards at y 0 and 20, each 100 high, both contain y 50, and 1 is returned. The edges are
// half-open. A null list means this stack's cards.
int Stack::_findCardXY(int x, int y, const CardList* list) const {
    const CardList& cs = list ? *list : cards;
    const Size size = scaledCardSize(*game);
    int found = -1;
    for (size_t i = 0; i < cs.size(); ++i) {
        const AbstractCard* c = cs[i];
        if (c->x <= x && x < c->x + size.width && c->y <= y && y < c->y + size.height) found = static_cast<int>(i);
    }
    return found;
}

}  // namespace tavro
