// The game's hints, shown as an arrow, its demonstration played on idle
// callbacks, and the check whether the player is stuck.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/core/settings.h"
#include "engine/host/bars.h"
#include "engine/host/canvas.h"
#include "engine/host/dialogs.h"
#include "engine/host/host.h"
#include "engine/host/images.h"
#include "engine/host/root.h"
#include "engine/stacks/talon.h"

namespace tavro {

namespace {

// Puts the value in place of the first "%d" or "%s"; a translated template
// never reaches printf.
std::string fill(std::string tmpl, const std::string& value) {
    // Tries "%d" before "%s" and replaces only the first match, so the nested call for the debug
    // text fills player_moves into the first "%d" and demo_moves into the next one; a template
    // with neither is returned unchanged.
    for (const char* spec : {"%d", "%s"}) {
        if (auto p = tmpl.find(spec); p != std::string::npos) return tmpl.replace(p, 2, value);
    }
    return tmpl;
}

// "%6d": the number right-aligned in six places.
std::string scoreText(int score) {
    // Pads on the left to six places, so 420 becomes "   420"; a longer number stays whole and is
    // never cut.
    std::string n = std::to_string(score);
    if (n.size() < 6) n.insert(0, 6 - n.size(), ' ');
    std::string t = _("Score %6d");
    // If the translated template lacks "%6d", the label is shown without the number.
    if (auto p = t.find("%6d"); p != std::string::npos) t.replace(p, 3, n);
    return t;
}

// Rounds towards negative infinity, so -5 gives -3 where a plain integer division would give -2.
int floorHalf(double v) { return static_cast<int>(std::floor(v / 2)); }

}  // namespace

// Level 3 asks the solver and gives null when there is none. Other levels build a fresh hint
// object from the factory on every call, which is null when the game has no hint class.
std::shared_ptr<HintList> Game::getHints(int level, const Hint* taken_hint) {
    if (level == 3) return solver ? solver->getHints(taken_hint) : nullptr;
    const HintFactory& hint_class = getHintClass();
    if (!hint_class) return nullptr;
    return hint_class(*this, level)->getHints(taken_hint);
}

std::optional<Hint> Game::showHint(int level, double seconds, const Hint* taken_hint) {
    if (!getHintClass()) {
        highlightNotMatching();
        return std::nullopt;
    }
    // The list is cached per level: a change of level drops it, and otherwise it is rebuilt only
    // after a caller resets it, as startDemo and each demo step do.
    if (level != hints.level) {
        hints.level = level;
        hints.list.reset();
    }
    if (!hints.list) {
        hints.list = getHints(level, taken_hint);
        hints.index = 0;
    }
    if (!hints.list || hints.list->empty()) {
        highlightNotMatching();
        return std::nullopt;
    }
    const int n = static_cast<int>(hints.list->size());
    // The index can be stale when a shorter list replaced the old one, so it starts over at the
    // first hint.
    if (hints.index < 0 || hints.index >= n) hints.index = 0;
    const Hint h = (*hints.list)[static_cast<size_t>(hints.index)];
    // Repeated calls walk the list and wrap around: with three hints they return hints 0, 1, 2 and
    // then 0 again.
    hints.index = (hints.index + 1) % n;

    TAVRO_ASSERT_MSG(h.from_stack != nullptr, "a hint without a source");
    Stack& from = *h.from_stack;
    TAVRO_ASSERT_MSG(h.ncards >= 0 && static_cast<size_t>(h.ncards) <= from.cards.size(),
                     "a hint moves more cards than " + from.str() + " holds");
    // A deal hint moves no cards, so it gets no arrow and is returned at once.
    if (h.ncards == 0) {
        TAVRO_ASSERT_MSG(level >= 2 && &from == s.talon, "a deal hint outside the demonstration or not from the talon");
        return h;
    }
    // A hint whose target is its own source stands for a flip, and it too gets no arrow.
    if (h.to_stack == &from) {
        TAVRO_ASSERT_MSG(level >= 2 && h.ncards == 1, "a flip hint outside the demonstration or of several cards");
        return h;
    }
    TAVRO_ASSERT_MSG(h.to_stack != nullptr, "a move hint without a target");
    // The moving cards are the top ncards of the source, the same slice the target is asked about.
    const CardList moving(from.cards.end() - h.ncards, from.cards.end());
    TAVRO_ASSERT_MSG(h.to_stack->acceptsCards(&from, moving),
                     h.to_stack->str() + " refuses the hinted cards of " + from.str());
    // A zero or negative duration returns the hint without drawing anything.
    if (seconds <= 0) return h;

    Statusbar* sb = app ? app->statusbar : nullptr;
    // The score appears at level 1, or at higher levels only in debug, and only while the status
    // bar is shown. It stays up for as long as the arrow is drawn and is then cleared.
    const bool show_score = (level == 1 || (level > 1 && settings().DEBUG)) && sb && app->opt && app->opt->statusbar;
    if (show_score) sb->configLabel("info", scoreText(h.score), h.text_color.value_or("black"));
    drawHintArrow(from, *h.to_stack, h.ncards, seconds);
    if (show_score) sb->configLabel("info", "", "#000000");
    return h;
}

void Game::drawHintArrow(Stack& from_stack, Stack& to_stack, int ncards, double seconds) {
    Canvas* cv = app ? app->canvas : nullptr;
    CardImages* im = app ? app->images : nullptr;
    // Returns silently without a canvas or card images, or when ncards does not fit the source.
    if (!cv || !im || ncards < 1 || static_cast<size_t>(ncards) > from_stack.cards.size()) return;
    // The arrow starts at the lowest moving card and ends at the target's position for the card
    // its getCard returns.
    auto [x1, y1] = from_stack.getPositionFor(from_stack.cards[from_stack.cards.size() - static_cast<size_t>(ncards)]);
    auto [x2, y2] = to_stack.getPositionFor(to_stack.getCard());
    const Size size = im->getSize();
    const int cw = size.width, ch = size.height;
    const Point delta = im->getDelta();
    x1 += delta.x;
    y1 += delta.y;
    x2 += delta.x;
    y2 += delta.y;
    const double xoff = from_stack.CARD_XOFFSET[0];
    const double yoff = from_stack.CARD_YOFFSET[0];
    // One card is aimed at its centre. For a pile, it is aimed at the middle of the strip the
    // offsets leave visible: an x offset of 15 adds 7 across, and a y offset of 25 adds 12 down.
    if (ncards == 1) {
        x1 += cw / 2;
        y1 += ch / 2;
    } else if (xoff != 0) {
        x1 += floorHalf(xoff);
        y1 += ch / 2;
    } else {
        // The middle of the visible strip of the lowest moving card.
        x1 += cw / 2;
        y1 += floorHalf(yoff);
    }
    x2 += cw / 2;
    y2 += ch / 2;
    LineStyle style;
    style.width = 7;
    // An empty colour option falls back to a dark grey.
    style.fill = app->opt ? app->opt->color("hintarrow") : std::string();
    if (style.fill.empty()) style.fill = "#303030";
    style.arrow_last = true;
    style.arrowshape = {30, 30, 10};
    std::unique_ptr<CanvasLine> arrow = cv->createLine(x1, y1, x2, y2, style);
    cv->update_idletasks();
    // A front end that expires marks removes the arrow later and returns at once. Otherwise this
    // call blocks for the whole duration, then releases the arrow and flushes the canvas again.
    if (frontEndCaps().expires_marks) {
        if (arrow) arrow->delete_deferred(seconds);
        return;
    }
    sleep(seconds);
    arrow.reset();
    cv->update_idletasks();
}

// Starts nothing without a top window. start_demo_moves lets demoEvent tell whether this demo made
// moves, and the hint list is cleared so the first step computes hints at the demo's level. Each
// demoEvent schedules the next one on the idle timer.
void Game::startDemo(int mixed, int level) {
    TAVRO_ASSERT_MSG(level >= 2, "the demonstration plays at level 2 or 3");
    if (!app || !app->top) return;
    auto d = std::make_shared<GameDemo>();
    d->level = level;
    d->mixed = mixed;
    d->sleep = app->opt ? app->opt->timeout("demo") : 1.0;
    d->start_demo_moves = stats.demo_moves;
    demo = std::move(d);
    hints.list.reset();
    if (settings().DEBUG) createDemoInfoText();
    createDemoLogo();
    if (app->timers) demo_timer_.startIdle(*app->timers, [this] { demoEvent(); });
}

// Does nothing when no demo runs. Otherwise it cancels the pending step, removes the logo, clears
// busy and refreshes the menus.
void Game::stopDemo(const Event*) {
    if (!demo) return;
    demo_timer_.cancel();
    if (app && app->canvas) app->canvas->setTopImage(nullptr);
    demo_logo.reset();
    demo.reset();
    busy = 0;
    updateMenus();
}

std::string Game::getDemoInfoText() const {
    // The short name is used when it is set, and the full name otherwise.
    const std::string& name = gameinfo.short_name.empty() ? gameinfo.name : gameinfo.short_name;
    return name + " (" + getHintClass().name() + ")";
}

void Game::createDemoInfoText() {
    if (preview || !app || !app->statusbar) return;
    app->statusbar->updateText("help", getDemoInfoText());
}

// The logo is picked by the initial seed modulo the number of logos, so a seed of 7 with 3 logos
// gives logo 1, and the same deal always gets the same logo. Small tables and an existing logo are
// skipped.
void Game::createDemoLogo() {
    if (!app || !app->gimages || app->gimages->demo.empty() || demo_logo) return;
    if (!app->opt || !app->opt->demo_logo || !app->canvas || !random) return;
    if (width <= 100 || height <= 100) return;
    const auto& logos = app->gimages->demo;
    const mpz_class n = random->initial_seed % static_cast<unsigned long>(logos.size());
    demo_logo = logos[n.get_ui()];
    app->canvas->setTopImage(demo_logo);
}

// Returns 1 when the demo cannot go on and 0 to keep playing. Past 2000 recorded moves it gives
// up.
int Game::playOneDemoMove(GameDemo& d) {
    if (moves.index > 2000) return 1;
    // A forced move must follow its hint before anything is dealt.
    if (!(d.hint && d.hint->forced_move) && _autoDeal(false)) return 0;
    // The previous hint is passed on, so that a forced follow-up it carries is played as the next
    // move.
    const Hint* taken = d.hint ? &*d.hint : nullptr;
    std::optional<Hint> h = showHint(d.level, d.sleep, taken);
    d.hint = h;
    if (!h) return 1;
    if (h->ncards == 0) {
        // A deal may change the table without moving a card to count (a
        // round turned, cards only put back): the game goes on while the
        // deal recorded anything.
        const int before = moves.index;
        // A deal that neither succeeded nor recorded anything ends the demo. So does reaching a
        // position this demo has already met after a deal, since the deals would go round forever.
        if (!dealCards() && moves.index == before) return 1;
        const std::uint64_t snap = getSnapshot();
        if (std::find(d.snapshots.begin(), d.snapshots.end(), snap) != d.snapshots.end()) return 1;
        d.snapshots.push_back(snap);
    } else if (h->from_stack == h->to_stack) {
        h->from_stack->flipMove(true);
    } else {
        h->from_stack->moveMove(h->ncards, *h->to_stack);
    }
    return 0;
}

int Game::nextDemoGameId() {
    GameManager* gdb = app ? app->gdb : nullptr;
    if (settings().DEBUG) {
        if (!gdb) return id;
        const std::vector<int> ids = gdb->getGamesIdSortedById();
        if (ids.empty()) return id;
        // In debug the ids are walked in ascending order and wrap around: with ids {2, 5, 9}, id 9
        // gives 2 and id 3 gives 5.
        const auto it = std::upper_bound(ids.begin(), ids.end(), id);
        return it == ids.end() ? ids.front() : *it;
    }
    // With one game or none in the database, the demo stays on this game.
    if (gdb && gdb->getGamesIdSortedById().size() <= 1) return id;
    // Bounded, so that a database that keeps offering this game cannot hang the demo.
    for (int tries = 0; tries < 1000; ++tries) {
        const int next = app->getRandomGameId();
        if (next > 0 && next != id) return next;
    }
    return id;
}

// Plays one demo step per idle callback, then either schedules the next step, ends the demo, or
// moves on to a new game.
void Game::demoEvent() {
    // The record may be replaced by a new deal below; this step keeps its own.
    const std::shared_ptr<GameDemo> d = demo;
    // Any recorded keypress stops the demo.
    if (!d || !d->keypress.empty()) {
        stopDemo();
        return;
    }
    int done = playOneDemoMove(*d);
    // After each step the move is finished and the hint list dropped, so the next step works on
    // the new table.
    finishMove();
    if (app && app->top) app->top->update_idletasks();
    hints.list.reset();

    const int p = getPlayerMoves();
    // Dialogs time out after 5 seconds when the player made no moves and after 10 seconds
    // otherwise; at level 3 a zero timeout is passed.
    const int timeout = d->level == 3 ? 0 : (p == 0 ? 5000 : 10000);
    const bool mapped = app && app->top && app->top->winfo_ismapped();
    const std::string title = fill(_("%s Autopilot"), settings().TITLE);
    Dialogs* dialogs = app ? app->dialogs : nullptr;
    auto pick = [this](const std::vector<std::string>& labels) {
        return app && app->miscrandom ? app->miscrandom->choice(labels) : labels.front();
    };
    auto ask = [&](MessageDialogArgs args) {
        // Without dialogs the answer counts as cancelled, which stops the demo further down.
        if (!dialogs) return DIALOG_CANCELLED;
        args.title = title;
        args.timeout = timeout;
        return dialogs->message(args).status;
    };
    int status = DIALOG_BUTTON;
    if (isGameWon()) {
        updateTime();
        done = 1;
        finished = true;
        stopPlayTimer();
        // When the window is not mapped, no dialog is shown and the result counts as a timeout, so
        // the demo goes on to the next game.
        if (!mapped) {
            status = DIALOG_TIMEOUT;
        } else if (p == 0) {
            playSample("autopilotwon", 1000);
            MessageDialogArgs args;
            if (app->gimages && app->gimages->logos.size() > 4) args.image = app->gimages->logos[4];
            args.text = fill(ungettext("\nGame solved in %d move.\n", "\nGame solved in %d moves.\n",
                                       static_cast<unsigned long>(moves.index)),
                             std::to_string(moves.index));
            args.separator = true;
            args.strings = {pick({_("&Great"), _("&Cool"), _("&Yeah"), _("&Wow")})};
            status = ask(std::move(args));
        } else {
            MessageDialogArgs args;
            args.bitmap = "info";
            args.text = _("\nGame finished\n");
            if (settings().DEBUG) {
                args.text += fill(fill(_("\nplayer_moves: %d\ndemo_moves: %d\n"), std::to_string(stats.player_moves)),
                                  std::to_string(stats.demo_moves));
            }
            args.strings = {_("&OK")};
            args.padx = 30;
            status = ask(std::move(args));
        }
    } else if (done) {
        if (!mapped) {
            status = DIALOG_TIMEOUT;
        } else {
            if (p == 0) playSample("autopilotlost", 1000);
            MessageDialogArgs args;
            args.bitmap = "info";
            args.text = _("\nThis won't come out...\n");
            args.padx = 30;
            args.strings = {pick({_("&Oh well"), _("&That's life"), _("&Hmm")})};
            status = ask(std::move(args));
        }
    }

    // The next step is scheduled only while the demo still exists, since a dialog or another
    // callback may have stopped it.
    if (!done) {
        if (app && app->top) app->top->busyUpdate(busy);
        if (demo && app && app->timers) demo_timer_.startIdle(*app->timers, [this] { demoEvent(); });
        return;
    }
    updateStats(1);
    // Every third demo game that ended by timeout and made moves shows the about box, whose result
    // then decides the status.
    if (!settings().DEBUG && demo && status == DIALOG_TIMEOUT && stats.demo_moves != d->start_demo_moves) {
        ++app->demo_counter;
        if (app->demo_counter % 3 == 0 && mapped && dialogs) status = dialogs->helpAbout(10000);
    }
    // Any answer other than a timeout stops the demo; at debug level 10 or above a new game starts
    // after the win animation.
    if (!demo || status != DIALOG_TIMEOUT) {
        stopDemo();
        if (settings().DEBUG >= 10) {
            endGame();
            winAnimation();
            newGame();
        }
        return;
    }
    // The next id is chosen before the game ends. Id 0 from nextGameFlags restarts the demo in
    // place on a new deal, and anything else leaves for another game.
    const int next = d->mixed ? nextDemoGameId() : id;
    endGame();
    if (nextGameFlags(next) == 0) {
        newGame(nullptr, false, false);
        startDemo(d->mixed);
    } else {
        stopDemo();
        quitGame(next, nullptr, nullptr, 1);
    }
}

// Lazily builds a level-0 hint object once and keeps it in Stuck_Class. It is never built in
// preview, and it stays null when the game has no hint class.
HintInterface* Game::stuckDetector() {
    if (!Stuck_Class && !preview) {
        if (const HintFactory& hint_class = getHintClass()) Stuck_Class = hint_class(*this, 0);
    }
    return Stuck_Class.get();
}

// Returns true while the player can go on, and also when there is no detector. Finding any hint
// forgets the positions collected during dealing.
bool Game::getStuck() {
    HintInterface* detector = stuckDetector();
    if (!detector) return true;
    const std::shared_ptr<HintList> found = detector->getHints(nullptr);
    if (found && !found->empty()) {
        failed_snapshots.clear();
        return true;
    }
    // With no hints and nothing to deal, the player is stuck.
    if (!canDealCards()) return false;
    // Dealing is all that is left: stuck once the deals come round to a
    // position already met without hints.
    const std::uint64_t snap = getSnapshot();
    // Each position met during dealing is recorded. When the talon brings the table back to a
    // recorded position, the player is stuck.
    if (std::find(failed_snapshots.begin(), failed_snapshots.end(), snap) != failed_snapshots.end()) return false;
    failed_snapshots.push_back(snap);
    return true;
}

void Game::updateStuck() {
    if (finished || !stuckDetector() || isGameWon()) return;
    const bool can_go_on = getStuck();
    const std::string mark(can_go_on ? "" : "x");
    if (can_go_on) {
        stuck = false;
    } else {
        // The notice comes only on the change into stuck, never during a demo, and only when the
        // option is on.
        if (!stuck && !demo && app && app->opt && app->opt->stuck_notification) {
            playSample("gamelost", 1000);
            updateStatus({.stuck = mark});
            if (app->dialogs) {
                MessageDialogArgs args;
                args.title = _("You are Stuck");
                args.bitmap = "info";
                args.text = _("\nThere are no moves left...\n");
                args.strings = {_("&New game"), _("&Restart"), std::nullopt, _("&Cancel")};
                const DialogResult r = app->dialogs->message(args);
                // Buttons are acted on only when dialogs are modal. New game and restart return
                // before the game is marked stuck; any other answer marks it stuck.
                if (frontEndCaps().modal_dialogs && r.status == DIALOG_BUTTON) {
                    if (r.button == 0) {
                        endGame();
                        newGame();
                        return;
                    }
                    if (r.button == 1) {
                        restartGame();
                        return;
                    }
                }
            }
        }
        stuck = true;
    }
    updateStatus({.stuck = mark});
}

}  // namespace tavro
