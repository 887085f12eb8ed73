// Highlighting on the table: the matching rules games choose for click
// highlighting, the drop regions that decide where a dragged card is meant
// to go, and the short waits that keep frames and arrows visible.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/options.h"
#include "engine/core/settings.h"
#include "engine/host/canvas.h"
#include "engine/host/host.h"
#include "engine/host/images.h"
#include "engine/host/root.h"
#include "engine/io/platform.h"
#include "engine/stacks/rowstack.h"
#include "engine/view/closest.h"

namespace tavro {

namespace {

// Ranks must differ by exactly one, with no wrap: ranks 3 and 4 match, while ranks 0 and 12 do
// not.
bool oneApart(const AbstractCard& a, const AbstractCard& b) { return std::abs(a.rank - b.rank) == 1; }

// King and Ace are neighbours too.
bool nextMod13(const AbstractCard& a, const AbstractCard& b) {
    // Wrapping adjacency: for ranks 12 and 0, (12 + 1) % 13 is 0, so the pair matches. Ranks 5 and
    // 6 match in either order because both directions are tested.
    return (a.rank + 1) % 13 == b.rank || (b.rank + 1) % 13 == a.rank;
}

// Returns the configured colour for key, or the fallback when there is no app, no options, or the
// option is an empty string.
std::string colorOption(const Game& g, const char* key, const char* fallback) {
    if (g.app && g.app->opt) {
        if (std::string c = g.app->opt->color(key); !c.empty()) return c;
    }
    return fallback;
}

// Without an app or options the wait is one second.
double timeoutOption(const Game& g, const char* key) { return g.app && g.app->opt ? g.app->opt->timeout(key) : 1.0; }

// Truncates toward zero, so -2.7 becomes -2 and 2.7 becomes 2.
int whole(double v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

// Builds one outlined rectangle per entry, covering the visible part of the run from first to last
// card, and hands ownership of the frames to the caller. Nothing is drawn while paused, without a
// canvas, or for an empty list. In each of those cases the result is empty.
std::vector<std::unique_ptr<CanvasItem>> Game::_highlightFrames(const std::vector<HighlightEntry>& info,
                                                                const FrameDelta& delta) {
    std::vector<std::unique_ptr<CanvasItem>> frames;
    Canvas* cv = app ? app->canvas : nullptr;
    if (info.empty() || pause || !cv) return frames;
    // The win animation is stopped before any frame is drawn.
    stopWinAnimation();
    const Size size = app->images ? app->images->getSize() : Size{};
    const int cw = size.width, ch = size.height;
    for (const HighlightEntry& e : info) {
        const Stack& st = *e.stack;
        const AbstractCard& c1 = *e.first;
        const AbstractCard& c2 = *e.last;
        // Whether the last highlighted card is the top card decides if the frame covers that whole
        // card or only its exposed strip.
        const bool c2_on_top = !st.cards.empty() && st.cards.back() == &c2;
        bool raise = false;
        int sx0 = 0, sy0 = 0;
        int x1 = c1.x, y1 = c1.y, x2 = c2.x, y2 = c2.y;
        // A single card uses its own offset within the stack, and only a top card is raised. A run
        // uses the stack's offset only when the stack has exactly one offset value; otherwise the
        // offset counts as zero, which falls into the full-box case below.
        if (&c1 == &c2) {
            const auto [ox, oy] = st.getOffsetFor(&c1);
            sx0 = whole(ox);
            sy0 = whole(oy);
            raise = c2_on_top;
        } else {
            sx0 = st.CARD_XOFFSET.size() == 1 ? whole(st.CARD_XOFFSET[0]) : 0;
            sy0 = st.CARD_YOFFSET.size() == 1 ? whole(st.CARD_YOFFSET[0]) : 0;
        }
        // Fanned horizontally: the frame takes the full card height. With cw 70 and sx0 15, a
        // covered last card adds only 15 px to its x.
        if (sx0 != 0 && sy0 == 0) {
            y2 += ch;
            if (c2_on_top) {
                x2 += cw;
            } else if (sx0 > 0) {
                x2 += sx0;
            } else {
                // Fanned to the left: the visible strip lies right of the card's corner.
                x1 += cw;
                x2 += cw + sx0;
            }
        } else if (sx0 == 0 && sy0 != 0) {
            x2 += cw;
            if (c2_on_top) {
                y2 += ch;
            } else if (sy0 > 0) {
                y2 += sy0;
            } else {
                y1 += ch;
                y2 += ch + sy0;
            }
        } else {
            x2 += cw;
            y2 += ch;
            raise = true;
        }
        // delta widens the frame by [0] on the left, [1] on the right, [2] on top and [3] at the
        // bottom.
        x1 -= delta[0];
        x2 += delta[1];
        y1 -= delta[2];
        y2 += delta[3];
        auto frame = cv->createRectangle(x1, y1, x2, y2, RectangleStyle{.width = 4, .outline = e.color});
        if (frame && raise) cv->tkraise(*frame);
        if (frame) frames.push_back(std::move(frame));
    }
    // Flushes pending drawing so the frames appear before any wait that follows.
    cv->update_idletasks();
    return frames;
}

// Returns 0 when nothing was drawn, otherwise EVENT_HANDLED after keeping the frames up for
// sleep_seconds. The app and canvas must exist here, because frames are only produced when both
// exist.
int Game::_highlightCards(const std::vector<HighlightEntry>& info, double sleep_seconds, const FrameDelta& delta) {
    if (info.empty() || pause) return 0;
    auto frames = _highlightFrames(info, delta);
    if (frames.empty()) return 0;
    sleep(sleep_seconds);
    while (!frames.empty()) frames.pop_back();
    if (app->canvas) app->canvas->update_idletasks();
    return EVENT_HANDLED;
}

// Frames every card of this suit and rank in all stacks that allow same-rank highlighting; with
// several decks, each copy gets its own frame. The caller owns and clears the returned frames.
std::vector<std::unique_ptr<CanvasItem>> Game::highlightCard(int suit, int rank) {
    if (!app) return {};
    std::vector<HighlightEntry> info;
    const std::string color = colorOption(*this, "samerank_1", "#ffc000");
    for (Stack* st : allstacks) {
        for (AbstractCard* c : st->cards) {
            if (c->suit == suit && c->rank == rank && st->basicShallHighlightSameRank(c))
                info.push_back({st, c, c, color});
        }
    }
    return _highlightFrames(info);
}

// One group holding the stacks in sg.hp_stacks; only piles of at least 2 cards are framed from it.
std::vector<std::pair<StackList, int>> Game::getHighlightPilesStacks() const {
    if (sg.hp_stacks.empty()) return {};
    return {{sg.hp_stacks, 2}};
}

// Flashes a frame around the visible part of the canvas to show that nothing matched. It does
// nothing in demo mode or when the option is off.
void Game::highlightNotMatching() {
    if (demo || !app || !app->opt || !app->opt->highlight_not_matching) return;
    Canvas* cv = app->canvas;
    if (!cv) return;
    // The scroll fraction times the scroll width gives the left or top edge of the view in canvas
    // coordinates.
    const int x = whole(cv->cget_width() * cv->xview());
    const int y = whole(cv->cget_height() * cv->yview());
    const int w = cv->winfo_width(), h = cv->winfo_height();
    const int lw = preview ? 4 : 6;
    const int xm = preview ? 0 : cv->xmargin, ym = preview ? 0 : cv->ymargin;
    // The edges are inset by half the line width (3 px for width 6), so the whole line stays
    // inside the view; the canvas margins are then subtracted.
    auto frame = cv->createRectangle(x + lw / 2 - xm, y + lw / 2 - ym, x + w - lw / 2 - xm, y + h - lw / 2 - ym,
                                     RectangleStyle{.width = lw,
                                                    .outline = colorOption(*this, "not_matching", "#ff0000")});
    const double timeout = timeoutOption(*this, "highlight_cards");
    // A front end that can expire marks deletes the frame later and does not block. Otherwise the
    // call blocks for the timeout and then removes the frame.
    if (frontEndCaps().expires_marks) {
        if (frame) frame->delete_deferred(timeout);
        return;
    }
    cv->update_idletasks();
    sleep(timeout);
    frame.reset();
    cv->update_idletasks();
}

// Frames each eligible pile and holds the frames for sleep_seconds. When no pile qualifies, it
// flashes the not-matching frame instead and returns 0.
int Game::highlightPiles(double sleep_seconds) {
    const auto groups = getHighlightPilesStacks();
    std::vector<HighlightEntry> info;
    const std::string color = colorOption(*this, "piles", "#ffc000");
    for (const auto& [stacks, min_length] : groups) {
        for (Stack* st : stacks) {
            const CardList pile = st->getPile();
            if (!pile.empty() && static_cast<int>(pile.size()) >= min_length)
                info.push_back({st, pile.front(), pile.back(), color});
        }
    }
    if (info.empty()) {
        highlightNotMatching();
        return 0;
    }
    return _highlightCards(info, sleep_seconds);
}

// Regions are tried in order, and the first whose half-open rectangle [x1, x2) × [y1, y2) contains
// the card's corner supplies the candidates. When no region contains it, the remaining stacks are
// used.
Stack* Game::getClosestStack(const AbstractCard& card, const Stack* dragstack) {
    const int cx = card.x, cy = card.y;
    for (const auto& [stacks, r] : regions.info) {
        if (r[0] <= cx && cx < r[2] && r[1] <= cy && cy < r[3]) return _getClosestStack(cx, cy, stacks, dragstack);
    }
    return _getClosestStack(cx, cy, regions.remaining, dragstack);
}

// Picks the stack whose origin is nearest by squared distance, and ties keep the earlier stack.
// The drag stack is ignored here. The starting bound means a stack whose squared distance is
// 999999999 or more is never chosen, and an empty list gives null.
Stack* Game::_getClosestStack(int cx, int cy, const StackList& stacks, const Stack*) {
    Stack* best = nullptr;
    long long best_dist = 999999999;
    for (Stack* st : stacks) {
        const long long dx = st->x - cx, dy = st->y - cy;
        const long long d = dx * dx + dy * dy;
        if (d < best_dist) {
            best = st;
            best_dist = d;
        }
    }
    return best;
}

// Measures to the top card's position, except for the drag stack and for empty stacks, which are
// measured at their origin. The first stack is always taken, so only an empty list gives null.
Stack* closestByTopCard(int cx, int cy, const StackList& stacks, const Stack* dragstack) {
    Stack* best = nullptr;
    long long best_dist = 0;
    for (Stack* st : stacks) {
        const auto [x, y] = !st->cards.empty() && st != dragstack ? st->getPositionFor(st->cards.back())
                                                                  : std::pair<int, int>{st->x, st->y};
        const long long dx = x - cx, dy = y - cy, d = dx * dx + dy * dy;
        if (!best || d < best_dist) best = st, best_dist = d;
    }
    return best;
}

// False when the game has set no rule.
bool Game::shallHighlightMatch(const Stack& stack1, const AbstractCard& card1, const Stack& stack2,
                               const AbstractCard& card2) const {
    return HighlightMatch_Rule && HighlightMatch_Rule(stack1, card1, stack2, card2);
}

// Different colours and ranks one apart, with no wrap.
bool Game::_shallHighlightMatch_AC(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) {
    return c1.color != c2.color && oneApart(c1, c2);
}
// Different colours and wrapping adjacent ranks.
bool Game::_shallHighlightMatch_ACW(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) {
    return c1.color != c2.color && nextMod13(c1, c2);
}
// Same suit and ranks one apart.
bool Game::_shallHighlightMatch_SS(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) {
    return c1.suit == c2.suit && oneApart(c1, c2);
}
// Same suit and wrapping adjacent ranks.
bool Game::_shallHighlightMatch_SSW(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) {
    return c1.suit == c2.suit && nextMod13(c1, c2);
}
// Rank adjacency alone, with no wrap.
bool Game::_shallHighlightMatch_RK(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) {
    return oneApart(c1, c2);
}
// Wrapping rank adjacency alone.
bool Game::_shallHighlightMatch_RKW(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) {
    return nextMod13(c1, c2);
}
// Different suits and ranks one apart.
bool Game::_shallHighlightMatch_BO(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) {
    return c1.suit != c2.suit && oneApart(c1, c2);
}
// Different suits and wrapping adjacent ranks.
bool Game::_shallHighlightMatch_BOW(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) {
    return c1.suit != c2.suit && nextMod13(c1, c2);
}
// Same colour and ranks one apart.
bool Game::_shallHighlightMatch_SC(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) {
    return c1.color == c2.color && oneApart(c1, c2);
}
// Same colour and wrapping adjacent ranks.
bool Game::_shallHighlightMatch_SCW(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) {
    return c1.color == c2.color && nextMod13(c1, c2);
}

namespace {

// True when the row is of any listed kind or derives from one; the fold over || stops at the first
// match.
template <class... Kinds>
bool isOf(const Stack& row) {
    return (... || (dynamic_cast<const Kinds*>(&row) != nullptr));
}

}  // namespace

Game::RowHighlight Game::rowHighlight(const Stack& row) {
    // From the top, the first line whose kinds the row belongs to counts: the
    // Spider rows build by rank whatever the letters of the runs that move.
    // The table checks know the first four lines; the others only serve
    // _shallHighlightMatch_Rows.
    if (isOf<Spider_AC_RowStack, Spider_SS_RowStack>(row))
        return {&_shallHighlightMatch_RK, &_shallHighlightMatch_RKW, true};
    // A row that is also a Spider kind never reaches here, because the Spider line above is tested
    // first.
    if (isOf<AC_RowStack, UD_AC_RowStack>(row)) return {&_shallHighlightMatch_AC, &_shallHighlightMatch_ACW, true};
    if (isOf<SS_RowStack, UD_SS_RowStack>(row)) return {&_shallHighlightMatch_SS, &_shallHighlightMatch_SSW, true};
    if (isOf<RK_RowStack, UD_RK_RowStack>(row)) return {&_shallHighlightMatch_RK, &_shallHighlightMatch_RKW, true};
    if (isOf<Spider_SC_RowStack, Spider_BO_RowStack>(row))
        return {&_shallHighlightMatch_RK, &_shallHighlightMatch_RKW, false};
    if (isOf<BO_RowStack, UD_BO_RowStack>(row)) return {&_shallHighlightMatch_BO, &_shallHighlightMatch_BOW, false};
    if (isOf<SC_RowStack, UD_SC_RowStack>(row)) return {&_shallHighlightMatch_SC, &_shallHighlightMatch_SCW, false};
    // An unlisted row kind gets the default-constructed value.
    return {};
}

// Judges every pair by the kind and cap.mod of the game's first row stack, so the result is the
// same whichever rows are involved. A game with no rows matches nothing.
bool Game::_shallHighlightMatch_Rows(const Stack& s1, const AbstractCard& c1, const Stack& s2, const AbstractCard& c2) {
    const StackList& rows = s1.game->s.rows;
    if (rows.empty()) return false;
    const HighlightMatchRule rule = rowHighlight(*rows.front()).forMod(rows.front()->cap.mod);
    return rule && rule(s1, c1, s2, c2);
}

// Zero, negative and NaN durations return at once, since !(seconds > 0) is true for NaN. Without a
// top window the call falls back to sleepSeconds.
void Game::sleep(double seconds) {
    if (!(seconds > 0)) return;
    if (app && app->top) {
        // interruptSleep is called on the top window before the new sleep starts.
        app->top->interruptSleep();
        app->top->sleep(seconds);
    } else {
        sleepSeconds(seconds);
    }
}

void Game::interruptSleep() {
    if (app && app->top) app->top->interruptSleep();
}

}  // namespace tavro
