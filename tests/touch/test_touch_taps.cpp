// The table played with the fingers, in games of every kind: the stock
// tapped, the waste's card tapped and then a pile that takes it, a move
// dragged. The input goes through SDL's queue as the window system delivers
// it, so that a handler that waits for its slides meets the release queued
// behind its own press, as a player's tap makes it.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/menubar.h"
#include "engine/core/hintbase.h"
#include "engine/stacks/talon.h"
#include "touch_program.h"

namespace tavro {
namespace test_touch_taps {
namespace {

using touchtest::TouchProgram;
using touchkit::Vec;

struct TapCase {
    const char* game;
    bool stock;    // the stock deals when tapped
    bool waste;    // a card of the waste is tapped and then the pile that takes it
    bool tap_tap;  // some move is made by a tap on a card and a tap on its place
    bool drag;     // some move is dragged (tiles and switches: tapped) in drag-and-drop mode
};

std::ostream& operator<<(std::ostream& o, const TapCase& c) { return o << c.game; }

// The middle of where the next card of the stack goes, in window pixels.
Vec placeOf(touch::LApp& a, Stack& s) {
    if (!s.cards.empty()) return touchtest::middle(s.cards.back());
    auto* canvas = dynamic_cast<touch::QelCanvas*>(a.app->canvas)->widget();
    const Size size = a.app->images->getSize();
    const auto [x, y] = s.getPositionForNextCard();
    const touchkit::Box b = canvas->coreToWidget({double(x), double(y)}, {double(size.width), double(size.height)});
    return {b.x + b.w / 2, b.y + b.h / 2};
}

// The first move the hints find (only one from the waste when
// `from_waste`); for a game without hints, a top card some other stack takes.
std::optional<Hint> aMove(Game& g, bool from_waste) {
    if (auto hints = g.getHints(0))
        for (const Hint& h : *hints) {
            if (h.ncards <= 0 || h.to_stack == nullptr || h.to_stack == h.from_stack) continue;
            if (from_waste && h.from_stack != g.s.waste) continue;
            return h;
        }
    if (from_waste || g.getHintClass()) return std::nullopt;
    for (Stack* from : g.allstacks) {
        if (from->cards.empty() || from == g.s.talon) continue;
        const CardList top{from->cards.back()};
        if (!from->canMoveCards(top)) continue;
        for (Stack* to : g.allstacks)
            if (to != from && to->acceptsCards(from, top)) return Hint{.ncards = 1, .from_stack = from, .to_stack = to};
    }
    return std::nullopt;
}

// Runs `step` once the table is still, then waits (on the table's own
// state) until `done` holds before going on with `next`.
struct Script {
    touch::LApp& a;
    void when(std::function<bool()> ready, std::function<void()> fn) { touchtest::when(a, ready, std::move(fn)); }
    void settledThen(std::function<void()> fn) {
        when([this] { return touchtest::settled() && a.app->game; }, std::move(fn));
    }
};

class TapTheTable : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapTheTable, TheStockTheWasteATapTapMoveAndADragPlay) {
    const TapCase c = GetParam();
    // The touch front end's own mouse mode: a card is tapped and then its place.
    TouchProgram p("[general]\nmouse_type = point-n-click\nanimations = 1\n");
    bool stocked = false, from_waste = false, tapped = false, dragged = false;
    std::vector<std::string> faults;
    // The steps that call themselves again live here, in the test's scope,
    // which the run does not leave: held by themselves they would never go.
    std::function<void(int)> drag_fn, stock_fn;
    const int status = p.run({"--game", c.game, "--deal", "1"}, [&](touch::LApp& a) {
        auto s = std::make_shared<Script>(Script{a});
        auto quit = [&a] { dynamic_cast<TavroMenubar*>(a.app->menubar)->mQuit(); };
        // Moves a card (or a pair of tiles) with two taps, or with a drag in
        // drag-and-drop mode, and tells whether it left its place.
        auto play = [&a, s, &faults](const Hint& h, bool by_drag, std::function<void(bool)> then) {
            Game& g = *a.app->game;
            AbstractCard* card = h.from_stack->cards[h.from_stack->cards.size() - h.ncards];
            const Vec from = touchtest::middle(card), to = placeOf(a, *h.to_stack);
            const int before = g.moves.index;
            Stack* source = h.from_stack;
            auto check = [&a, s, card, source, before, then] {
                s->settledThen([&a, card, source, before, then] {
                    Game& g = *a.app->game;
                    const auto& left = source->cards;
                    then(g.moves.index > before && std::find(left.begin(), left.end(), card) == left.end());
                });
            };
            // A press near the last one and soon after it is the second of a
            // double tap (a tile lying under the one just taken away): each
            // press waits until the table cannot take it so.
            auto apart = [&a](Vec at) { return [&a, at] { return !a.loop()->wouldDoubleTap(at); }; };
            s->when(apart(from), [&a, s, by_drag, from, to, check, apart] {
                if (by_drag) return touchtest::sdlDrag(a, from, to, 8, check);
                touchtest::sdlTap(from);
                a.loop()->clock.schedule_once([s, to, check, apart] {
                    s->when(apart(to), [to, check] {
                        touchtest::sdlTap(to);
                        check();
                    });
                }, 0.4);
            });
            (void)faults;
        };
        // A move is dragged; when none is to be had, the stock deals first (a few times at most).
        auto* const drag_step = &drag_fn;
        *drag_step = [&a, s, &dragged, &faults, play, quit, c, drag_step](int left) {
            s->settledThen([&a, s, &dragged, &faults, play, quit, c, drag_step, left] {
                if (!c.drag) return quit();
                a.app->options.mouse_type = "drag-n-drop";
                Game& g = *a.app->game;
                if (auto h = aMove(g, false)) {
                    // Tiles are tapped in this mode too.
                    const bool cards = !std::string(c.game).starts_with("Mahjongg") && !std::string(c.game).starts_with("Shisen");
                    play(*h, cards, [&dragged, quit](bool moved) {
                        dragged = moved;
                        quit();
                    });
                } else if (TalonStack* talon = g.s.talon; left > 0 && talon && talon->canDealCards()) {
                    touchtest::sdlTap(touchtest::middle(talon->cards.back()));
                    (*drag_step)(left - 1);
                } else {
                    faults.push_back("no move to drag");
                    quit();
                }
            });
        };
        auto tap_step = [&a, s, &tapped, &from_waste, &faults, play, drag_step, c] {
            s->settledThen([&a, s, &tapped, &from_waste, &faults, play, drag_step, c] {
                Game& g = *a.app->game;
                if (!c.tap_tap) return (*drag_step)(10);
                auto h = c.waste ? aMove(g, true) : std::nullopt;
                if (!h) h = aMove(g, false);
                if (!h) {
                    faults.push_back("no move to tap");
                    return (*drag_step)(10);
                }
                const bool waste = h->from_stack == g.s.waste;
                play(*h, false, [&tapped, &from_waste, waste, drag_step](bool moved) {
                    tapped = moved;
                    from_waste = moved && waste;
                    (*drag_step)(10);
                });
            });
        };
        // The stock is tapped until the waste has a card to play (Klondike's first
        // waste card may fit nowhere), at most a few times.
        auto* const stock_step = &stock_fn;
        *stock_step = [&a, s, &stocked, tap_step, stock_step, c](int left) {
            s->settledThen([&a, s, &stocked, tap_step, stock_step, c, left] {
                Game& g = *a.app->game;
                TalonStack* talon = g.s.talon;
                if (!c.stock || left == 0 || !talon || talon->cards.empty() || !talon->canDealCards() ||
                    (stocked && (!c.waste || aMove(g, true))))
                    return tap_step();
                const std::size_t before = talon->cards.size();
                touchtest::sdlTap(touchtest::middle(talon->cards.back()));
                s->settledThen([&a, &stocked, stock_step, before, left] {
                    stocked = stocked || a.app->game->s.talon->cards.size() < before;
                    (*stock_step)(left - 1);
                });
            });
        };
        (*stock_step)(6);
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_EQ(stocked, c.stock) << "the stock dealt";
    EXPECT_EQ(from_waste, c.waste) << "the waste's card went to a pile that takes it";
    EXPECT_EQ(tapped, c.tap_tap) << "a card went where it was tapped";
    EXPECT_EQ(dragged, c.drag) << "a card went where it was dragged";
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

INSTANTIATE_TEST_SUITE_P(TouchTaps, TapTheTable,
                         ::testing::Values(TapCase{"Klondike", true, true, true, true},
                                           TapCase{"Spider", true, false, true, true},
                                           TapCase{"FreeCell", false, false, true, true},
                                           TapCase{"Golf", true, false, true, true},
                                           TapCase{"Mahjongg Square", false, false, true, true},
                                           TapCase{"Shisen-Sho 14x6", false, false, true, true},
                                           TapCase{"Pegged Cross 1", false, false, true, true},
                                           TapCase{"Tower of Hanoy", false, false, true, true}),
                         [](const auto& info) {
                             std::string n = info.param.game;
                             std::erase_if(n, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
                             return n;
                         });

}  // namespace
}  // namespace test_touch_taps
}  // namespace tavro
