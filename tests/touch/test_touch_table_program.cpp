// The touch table in the running program: a move dragged in a card game and
// a solitaire with free cells, a pair of tiles tapped in a Mahjongg layout; the table zoomed by the
// wheel and panned by a drag, reopened at its stored zoom.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/menubar.h"
#include "engine/core/gamedb.h"
#include "engine/stacks/talon.h"
#include "touch/card.h"
#include "touch/menubar.h"
#include "touch/tkscrolled.h"
#include "touch_program.h"

namespace tavro {
namespace {

using touchtest::TouchProgram;

std::vector<std::uint8_t> pixels(touch::LApp& a, touchkit::Box b) {
    int w = 0, h = 0;
    const auto px = a.loop()->readPixels(w, h);
    std::vector<std::uint8_t> out;
    for (int y = std::max(0, int(b.y)); y < int(b.y + b.h) && y < h; ++y)
        for (int x = std::max(0, int(b.x)); x < int(b.x + b.w) && x < w; ++x)
            for (int k = 0; k < 4; ++k) out.push_back(px[(static_cast<std::size_t>(y) * w + x) * 4 + k]);
    return out;
}

void shot(touch::LApp& a, const std::string& name) {
    int w = 0, h = 0;
    auto px = a.loop()->readPixels(w, h);
    if (px.empty()) return;
    const std::string dir = testing_support::screenshotsDir();
    std::filesystem::create_directories(dir);
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888)) {
        IMG_SavePNG(s, (dir + "/" + name).c_str());
        SDL_FreeSurface(s);
    }
}

void quit(touch::LApp& a) { dynamic_cast<TavroMenubar*>(a.app->menubar)->mQuit(); }

class DragAMove : public ::testing::TestWithParam<std::string> {};

TEST_P(DragAMove, TheCardGoesWhereItWasDropped) {
    const std::string game = GetParam();
    bool tried = false;
    for (int deal = 1; deal <= 10 && !tried; ++deal) {
        TouchProgram p;
        bool moved = false, changed = false;
        const int status = p.run({"--game", game, "--deal", std::to_string(deal)}, [&](touch::LApp& a) {
            touchtest::when(a, touchtest::settled, [&] {
                Game& g = *a.app->game;
                const auto m = touchtest::legalMove(g);
                if (!m) return quit(a);
                tried = true;
                AbstractCard* card = m->from->cards.back();
                const touchkit::Box source = touchtest::itemOf(card)->box();
                a.loop()->pass();
                const auto before = pixels(a, source);
                std::string name = game;
                std::replace(name.begin(), name.end(), ' ', '_');
                shot(a, "touch_table_" + name + ".png");
                // Tiles are matched by a tap on each; cards are dragged.
                auto move = game.starts_with("Mahjongg") ? touchtest::tapTwice : touchtest::drag;
                move(a, touchtest::middle(card), touchtest::middle(m->to->cards.back()), 8, [&, card, m, source, before] {
                    touchtest::when(a, touchtest::settled, [&, card, m, source, before] {
                        const auto& from = m->from->cards;
                        moved = std::find(from.begin(), from.end(), card) == from.end();
                        a.loop()->pass();
                        changed = pixels(a, source) != before;
                        quit(a);
                    });
                });
            });
        });
        EXPECT_EQ(status, 0) << p.err.str();
        if (tried) {
            EXPECT_TRUE(moved) << game << ": the dragged card did not leave its stack";
            EXPECT_TRUE(changed) << game << ": the table did not change on screen";
        }
    }
    EXPECT_TRUE(tried) << game << ": no deal with a move between the rows";
}

INSTANTIATE_TEST_SUITE_P(TouchTable, DragAMove, ::testing::Values("Klondike", "FreeCell", "Mahjongg Square"),
                         [](const auto& info) {
                             std::string n = info.param;
                             std::erase(n, ' ');
                             return n;
                         });

// The stored zoom reopens the table centred at 1.5 times; the wheel zooms
// about the pointer and a drag on the bare table pans; what the table shows
// changes, and the zoom is written to the options file.
TEST(TouchZoom, ZoomsAndPansALargeTableAndKeepsTheZoom) {
    TouchProgram p("[general]\nmouse_type = drag-n-drop\ntable_zoom = 1.5, 0.5, 0.5\n");
    std::vector<double> start, wheeled, panned;
    bool shows_more = false;
    const int status = p.run({"--game", "Spider", "--deal", "1"}, [&](touch::LApp& a) {
        touchtest::when(a, touchtest::settled, [&] {
            touch::LScatterFrame* z = p.fe.zoom;
            start = z->zoomState();
            a.loop()->pass();
            shot(a, "touch_zoom_stored.png");
            const touchkit::Box view = z->box();
            const auto before = pixels(a, view);
            a.loop()->feedWheel(view.x + view.w / 2, view.y + view.h / 2, 3);
            wheeled = z->zoomState();
            // Pan from the bare table near the bottom, up and to the left.
            const touchkit::Vec from{view.x + view.w * 0.9, view.y + view.h * 0.95};
            touchtest::drag(a, from, {from.x - 200, from.y - 150}, 6, [&, z, before, view] {
                touchtest::when(a, touchtest::settled, [&, z, before, view] {
                    panned = z->zoomState();
                    a.loop()->pass();
                    shot(a, "touch_zoom_panned.png");
                    shows_more = pixels(a, view) != before;
                    quit(a);
                });
            });
        });
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_EQ(start, (std::vector<double>{1.5, 0.5, 0.5}));
    ASSERT_EQ(wheeled.size(), 3u);
    EXPECT_NEAR(wheeled[0], 1.5 * 1.1 * 1.1 * 1.1, 1e-9);
    ASSERT_EQ(panned.size(), 3u);
    EXPECT_GT(panned[1], wheeled[1]) << "dragging left shows more of the right side";
    EXPECT_LT(panned[2], wheeled[2]) << "dragging up shows more of the bottom";
    EXPECT_TRUE(shows_more);
    std::ifstream in(p.home.path / ".Tavrine" / "options.cfg");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("table_zoom"), std::string::npos);
    EXPECT_EQ(text.str().find("table_zoom = 1.0, 0.0, 0.0"), std::string::npos) << text.str();
}

// How much of the card's place shows something other than the green table
// on screen (0 where it is out of the window). The whole card is read: a
// court card's middle may be as green as the table (the deal is random).
double cardShows(touch::LApp& a, const AbstractCard* c) {
    const touch::LImageItem* item = touchtest::itemOf(c);
    if (item == nullptr) return 0;
    const auto px = pixels(a, {item->x(), item->y(), item->width(), item->height()});
    if (px.empty()) return 0;
    int other = 0;
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) other += !(px[i + 1] > px[i] + 30 && px[i + 1] > px[i + 2] + 30);
    return double(other) / double(px.size() / 4);
}

// A zoom and a pan made on one game's table do not carry over to the next
// game, whose table may lie elsewhere: the next game shows its whole table.
// The menu's "Reset zoom" shows the whole table too.
TEST(TouchZoom, ANewGameShowsItsWholeTableAndTheMenuResetsTheZoom) {
    TouchProgram p;
    std::vector<double> zoomed, next_game, reset;
    bool cards_in_view = false, cards_seen = false, dragged = false;
    std::string seen;  // how much of each row's top card shows
    const int status = p.run({"--game", "Klondike", "--deal", "1"}, [&](touch::LApp& a) {
        touchtest::when(a, touchtest::settled, [&] {
            touch::LScatterFrame* z = p.fe.zoom;
            const touchkit::Box view = z->box();
            // Five steps in, then a pan towards the bottom right of the table.
            for (int i = 0; i < 5; ++i) a.loop()->feedWheel(view.x + view.w / 2, view.y + view.h / 2, 1);
            const touchkit::Vec from{view.x + view.w * 0.9, view.y + view.h * 0.95};
            touchtest::drag(a, from, {from.x - 300, from.y - 300}, 6, [&] { dragged = true; });
            touchtest::when(a, [&] { return dragged && touchtest::settled(); }, [&, z] {
                zoomed = z->zoomState();
                auto* mb = dynamic_cast<TavroMenubar*>(a.app->menubar);
                mb->_mSelectGame(36);  // Golf
                touchtest::when(a, [&] { return a.app->game && a.app->game->id == 36 && touchtest::settled(); }, [&, z] {
                    next_game = z->zoomState();
                    const touchkit::Box frame = z->box();
                    cards_in_view = cards_seen = true;
                    shot(a, "touch_zoom_next_game.png");
                    for (Stack* row : a.app->game->s.rows)
                        for (const AbstractCard* c : row->cards) {
                            const touchkit::Box b = touchtest::itemOf(c)->box();
                            cards_in_view = cards_in_view && b.x >= frame.x && b.y >= frame.y &&
                                            b.x + b.w <= frame.x + frame.w && b.y + b.h <= frame.y + frame.h;
                        }
                    // The rows' top cards show on the table.
                    for (Stack* row : a.app->game->s.rows) {
                        const double shows = cardShows(a, row->cards.back());
                        seen += std::to_string(shows) + " ";
                        cards_seen = cards_seen && shows > 0.8;
                    }
                    for (int i = 0; i < 3; ++i) a.loop()->feedWheel(frame.x + frame.w / 2, frame.y + frame.h / 2, 1);
                    dynamic_cast<touch::TouchMenubar*>(a.app->menubar)->mResetZoom();
                    reset = z->zoomState();
                    quit(a);
                });
            });
        });
    });
    EXPECT_EQ(status, 0) << p.err.str();
    ASSERT_EQ(zoomed.size(), 3u);
    EXPECT_GT(zoomed[0], 1.5);
    EXPECT_EQ(next_game, (std::vector<double>{1.0, 0.0, 0.0}));
    EXPECT_TRUE(cards_in_view) << "a card of the next game lies outside the table's frame";
    EXPECT_TRUE(cards_seen) << "the next game's cards do not show: " << seen;
    EXPECT_EQ(reset, (std::vector<double>{1.0, 0.0, 0.0})) << "the menu's reset left the zoom";
}

// Games of every kind deal onto the touch table: one registered game in
// every twenty, by id, each taking the place of the last from a handler as
// the menus do. Every card of the deal has its picture on the table where
// the engine put the card, placed there once the slides are over. What is
// checked is where the pictures lie, so the program runs without a window
// (nothing is drawn), and the slides run on the loop's frame clock: a deal
// takes frames, not seconds.
TEST(TouchGames, GamesOfEveryKindDealOntoTheTable) {
    TouchProgram p("[general]\nmouse_type = drag-n-drop\nanimations = 1\n");
    p.fe.headless = true;
    std::vector<int> ids;
    std::vector<std::string> faults;
    std::size_t next = 0;
    std::function<void(touch::LApp&)> step;
    step = [&](touch::LApp& a) {
        touchtest::when(a, touchtest::settled, [&] {
            Game& g = *a.app->game;
            if (next > 0) {
                const int want = ids[next - 1];
                auto* canvas = dynamic_cast<touch::QelCanvas*>(a.app->canvas);
                if (g.id != want) faults.push_back(std::to_string(want) + ": not started");
                for (const auto& c : g.cards) {
                    const auto* item = touchtest::itemOf(c.get());
                    if (item == nullptr || item->parent() != canvas->widget()) {
                        faults.push_back(g.getTitleName() + ": a card without its picture");
                        break;
                    }
                    // Where the engine put it (some games keep a stack off the table on purpose).
                    if (item->corePos.x != c->x || item->corePos.y != c->y) {
                        faults.push_back(g.getTitleName() + ": a card's picture not where the card is");
                        break;
                    }
                    const touchkit::Box b = item->box(), t = canvas->widget()->coreToWidget({double(c->x), double(c->y)}, item->coreSize);
                    if (std::abs(b.x - t.x) > 0.5 || std::abs(b.y - t.y) > 0.5) {
                        faults.push_back(g.getTitleName() + ": a card drawn off its place");
                        break;
                    }
                }
            }
            if (next == ids.size()) return quit(a);
            const int id = ids[next++];
            a.loop()->clock.schedule_once(
                [&a, id, &step] {
                    Game& cur = *a.app->game;
                    cur.endGame();
                    cur.quitGame(id);
                    step(a);
                },
                0.0);
        });
    };
    const int status = p.run({"--game", "Klondike", "--deal", "1"}, [&](touch::LApp& a) {
        touchtest::frameClock(a);
        const auto all = a.app->gdb->getGamesIdSortedById();
        for (std::size_t i = 0; i < all.size(); i += 20) ids.push_back(all[i]);
        step(a);
    }, 600);
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_GT(ids.size(), 20u);
    EXPECT_EQ(next, ids.size());
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// The empty foundations of a dealt Klondike show the marks of their suits
// in the card's outline, as on the other front ends, not a bare frame.
TEST(TouchMarks, EmptyFoundationsShowTheirSuits) {
    TouchProgram p;
    std::vector<double> marks;
    const int status = p.run({"--game", "Klondike", "--deal", "1"}, [&](touch::LApp& a) {
        touchtest::when(a, touchtest::settled, [&] {
            auto* canvas = dynamic_cast<touch::QelCanvas*>(a.app->canvas)->widget();
            const Size size = a.app->images->getSize();
            shot(a, "touch_foundations.png");
            for (Stack* f : a.app->game->s.foundations) {
                if (!f->cards.empty()) continue;
                // The inner part of the place, inside its outline.
                const touchkit::Box b = canvas->coreToWidget({double(f->x), double(f->y)}, {double(size.width), double(size.height)});
                const auto px = pixels(a, {b.x + b.w * 0.25, b.y + b.h * 0.25, b.w * 0.5, b.h * 0.5});
                int other = 0;
                for (std::size_t i = 0; i + 3 < px.size(); i += 4)
                    other += !(px[i + 1] > px[i] + 30 && px[i + 1] > px[i + 2] + 30);
                marks.push_back(px.empty() ? 0.0 : double(other) / double(px.size() / 4));
            }
            quit(a);
        });
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_EQ(marks.size(), 4u);
    for (double m : marks) EXPECT_GT(m, 0.05) << "an empty foundation shows no mark";
}

// A hint draws its arrow over the cards, which fades away; the pause picture
// covers the middle of the table and goes with the pause.
TEST(TouchMarks, AHintArrowAndThePausePictureShow) {
    TouchProgram p;
    bool arrow = false, arrow_gone = false, paused_changed = false, resumed = false;
    const int status = p.run({"--game", "Klondike", "--deal", "2"}, [&](touch::LApp& a) {
        touchtest::when(a, touchtest::settled, [&] {
            auto* canvas = dynamic_cast<touch::QelCanvas*>(a.app->canvas)->widget();
            auto count_lines = [canvas] {
                int n = 0;
                for (auto* i : canvas->items()) n += dynamic_cast<touch::LLine*>(i) != nullptr;
                return n;
            };
            auto* menubar = dynamic_cast<TavroMenubar*>(a.app->menubar);
            menubar->mHint();
            arrow = count_lines() > 0;
            a.loop()->pass();
            shot(a, "touch_hint.png");
            const touchkit::Box view = p.fe.zoom->box();
            const touchkit::Box middle{view.x + view.w / 2 - 20, view.y + view.h / 2 - 20, 40, 40};
            a.loop()->clock.schedule_once(
                [&, count_lines, menubar, middle] {
                    arrow_gone = count_lines() == 0;
                    a.loop()->pass();
                    const auto before = pixels(a, middle);
                    menubar->mPause();
                    a.loop()->pass();
                    a.loop()->pass();
                    shot(a, "touch_paused.png");
                    paused_changed = pixels(a, middle) != before;
                    menubar->mPause();
                    a.loop()->pass();
                    a.loop()->pass();
                    resumed = pixels(a, middle) == before;
                    quit(a);
                },
                a.app->options.timeouts.at("hint") + 1.0);
        });
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_TRUE(arrow) << "no arrow for the hint";
    EXPECT_TRUE(arrow_gone) << "the arrow stays";
    EXPECT_TRUE(paused_changed) << "the pause picture does not show";
    EXPECT_TRUE(resumed);
}

// The demonstration plays on the touch table: its steps come as idle calls
// after the slides, so several moves are made one after another.
TEST(TouchMarks, TheDemonstrationPlaysMoves) {
    TouchProgram p("[general]\nmouse_type = drag-n-drop\nanimations = 1\n");
    int moves = 0;
    const int status = p.run({"--game", "FreeCell", "--deal", "3"}, [&](touch::LApp& a) {
        touchtest::when(a, touchtest::settled, [&] {
            a.app->game->startDemo();
            a.loop()->clock.schedule_once(
                [&] {
                    moves = a.app->game->moves.index;
                    a.loop()->pass();
                    shot(a, "touch_demo.png");
                    a.app->game->stopDemo();
                    quit(a);
                },
                6.0);
        });
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_GE(moves, 3);
}

// A tap on the talon deals a card to the waste: it slides for the time the
// player's animation speed gives and turns by fading its face in; at speed 0
// it turns at once. The loop's clock steps a frame's time per pass, so that
// the slide and the fade are read at the same point of their own time on
// any machine.
class CardSpeed : public ::testing::TestWithParam<int> {};

TEST_P(CardSpeed, ACardSlidesAndTurnsAtThePlayersSpeed) {
    const int level = GetParam();
    TouchProgram p("[general]\nmouse_type = drag-n-drop\nanimations = " + std::to_string(level) + "\n");
    double slide = -1, face_at_start = -1, face_later = -1;
    bool dealt = false;
    const int status = p.run({"--game", "Klondike", "--deal", "1"}, [&](touch::LApp& a) {
        touchtest::when(a, touchtest::settled, [&] {
            touchtest::frameClock(a);
            Game& g = *a.app->game;
            AbstractCard* top = g.s.talon->cards.back();
            auto* item = touchtest::itemOf(top);
            auto* card = dynamic_cast<touch::Card*>(top);
            const touchkit::Vec at = touchtest::middle(top);
            a.loop()->feed(touchkit::Loop::Phase::Down, -1, at.x, at.y, 1);
            a.loop()->feed(touchkit::Loop::Phase::Up, -1, at.x, at.y, 1);
            dealt = !g.s.waste->cards.empty() && g.s.waste->cards.back() == top;
            // The deal waits for its slide: the item keeps the time it took.
            slide = item->duration;
            face_at_start = card && card->face() ? card->face()->opacity() : -1;
            a.loop()->clock.schedule_once(
                [&, card] {
                    face_later = card && card->face() ? card->face()->opacity() : -1;
                    quit(a);
                },
                touch::Card::fadeSeconds(level) + 0.3);
        });
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_TRUE(dealt);
    // At speed 0 nothing slides: the item keeps its initial 0.2.
    const double expected_slide[] = {0.2, 0.0833, 0.1833, 0.35, 0.5833, 0.8833};
    EXPECT_NEAR(slide, expected_slide[level], 1e-4);
    if (level == 0) EXPECT_EQ(face_at_start, 1.0) << "turned at once";
    else EXPECT_LT(face_at_start, 1.0) << "the face fades in";
    EXPECT_EQ(face_later, 1.0);
}

INSTANTIATE_TEST_SUITE_P(TouchTable, CardSpeed, ::testing::Values(0, 3));

TEST(TouchCard, TurnsTakeTheirTimeAtEachSpeed) {
    const double fade[] = {0, 0.2333, 0.3333, 0.5, 0.7333, 1.0333};
    for (int level = 0; level <= 5; ++level) EXPECT_NEAR(touch::Card::fadeSeconds(level), fade[level], 1e-4) << level;
}

}  // namespace
}  // namespace tavro
