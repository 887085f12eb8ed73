// The game's rule hooks with their defaults, the test for a won, perfect or
// lost deal with what follows it, automatic play and the scores.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/core/settings.h"
#include "engine/host/dialogs.h"
#include "engine/host/host.h"
#include "engine/host/root.h"
#include "engine/host/stats_iface.h"
#include "engine/stacks/talon.h"
#include "engine/tavro_cards/random_base.h"

namespace tavro {

namespace {

// Puts each value in place of its "%(name)..." field of a translated text.
std::string fill(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
    // Replaces every occurrence of each field. The search resumes after the inserted value, so a
    // value that contains its own field is not expanded again. Fields absent from the text are
    // left alone: "%(n)d moves" with n=3 becomes "3 moves".
    for (const auto& [field, value] : values) {
        for (std::size_t p = text.find(field); p != std::string::npos; p = text.find(field, p + value.size()))
            text.replace(p, field.size(), value);
    }
    return text;
}

}  // namespace

// The base versions throw, so each game has to supply its own.
void Game::createGame() { throw SubclassResponsibility(); }
void Game::startGame() { throw SubclassResponsibility(); }

bool Game::canDealCards() { return s.talon && s.talon->canDealCards(); }

// Returns the number of cards dealt, or 0 when there is no talon or it refuses. The finishMove
// calls on both sides close any pending move and record the deal as a move of its own. The deal
// runs under S_DEAL, which the scope undoes at the block's end. Autoplay follows only when the
// deal did not win.
int Game::dealCards(bool sound) {
    if (!s.talon || !canDealCards()) return 0;
    finishMove();
    int n = 0;
    {
        StateScope state(*this, S_DEAL);
        n = s.talon->dealCards(sound);
    }
    finishMove();
    if (!checkForWin()) autoPlay();
    return n;
}

// The first argument is ignored; only the game version decides.
bool Game::canLoadGame(const std::vector<int>&, int game_version) const { return game_version == GAME_VERSION; }

// The game counts as won when the foundations together hold every card of the game.
bool Game::isGameWon() const {
    size_t n = 0;
    for (const Stack* f : s.foundations) n += f->cards.size();
    return n == cards.size();
}

// The direction is taken from the first foundation holding at least two cards, and is 0 while none
// does.
int Game::getFoundationDir() const {
    for (const Stack* f : s.foundations)
        if (f->cards.size() >= 2) return f->getRankDir();
    return 0;
}

// A reserve target scores 1000 when empty and 999 when occupied. Any other target scores 1001 when
// empty and 1002 when occupied, so it always outranks a reserve.
int Game::getQuickPlayScore(int, const Stack&, const Stack& to_stack) const {
    const bool holds = !to_stack.cards.empty();
    if (contains(s.reserves, &to_stack)) return 1000 - (holds ? 1 : 0);
    return 1001 + (holds ? 1 : 0);
}

// An occupied non-reserve target gets 1003 when the lowest card of the moved run has the same suit
// as the target's top card. With 5 cards and ncards 2, that is index 3. An ncards outside the
// stack's range gets no bonus.
int Game::_getSpiderQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const {
    if (contains(s.reserves, &to_stack)) return 1000 - static_cast<int>(to_stack.cards.size());
    if (to_stack.cards.empty()) return 1001;
    int score = 1002;
    const auto n = static_cast<std::size_t>(ncards);
    if (n >= 1 && n <= from_stack.cards.size()) {
        const AbstractCard* lowest = from_stack.cards[from_stack.cards.size() - n];
        if (lowest->suit == to_stack.cards.back()->suit) ++score;
    }
    return score;
}

// Demo moves are not checked here; getWinStatus rules them out separately.
bool Game::isPerfectSoFar() const {
    return stats.undo_moves == 0 && stats.goto_bookmark_moves == 0 && stats.highlight_piles == 0 &&
           stats.highlight_cards == 0 && stats.shuffle_moves == 0 && stats.hints == 0 && stats.peeks == 0;
}

Game::WinStatus Game::getWinStatus() const {
    const bool won = isGameWon();
    const bool free_hint = app && app->opt && app->opt->free_hint;
    // An unwon game, hints used without free_hint, or any demo move all give status 0 with U_LOST.
    if (!won || (stats.hints > 0 && !free_hint) || stats.demo_moves > 0) return {won, 0, U_LOST};
    if (isPerfectSoFar()) return {won, 2, U_PERFECT};
    return {won, 1, U_WON};
}

// Order matters. A negative updated returns 0 first. Restarts or bookmark jumps give 1 unless
// restart is asked. Otherwise the result is 2 only when moves exist and the player made some.
int Game::changed(bool restart) const {
    if (gstats.updated < 0) return 0;
    if (!restart && (gstats.restarted > 0 || gstats.goto_bookmark_moves > 0)) return 1;
    if (moves.index == 0 || getPlayerMoves() == 0) return 0;
    return 2;
}

int Game::checkForWin() {
    const WinStatus w = getWinStatus();
    if (!w.won) return 0;
    finishMove();
    // Nothing is recorded or shown again for a preview or an already finished game.
    if (preview || finished) return 1;
    if (demo) return w.status;
    if (!frontEndCaps().modal_dialogs) {
        if (app && app->opt && !app->opt->display_win_message) return 1;
        if (app && app->top) app->top->waitAnimation();
    }
    MessageDialogArgs box;
    if (w.status > 0) {
        const bool perfect = w.status == 2;
        // Both calls come before finished is set, because updateTime ignores a finished game and
        // the final stretch of play time would not be banked.
        const std::string top_list = updateStats();
        const std::string time = getTime();
        finished = true;
        playSample(perfect ? "gameperfect" : "gamewon", 1000);
        winAnimation(perfect);
        const std::string congratulation = perfect ? _("Congratulations, this\nwas a truly perfect game!")
                                                   : _("Congratulations, you did it!");
        // ungettext picks the singular or the plural text by the move count.
        const std::string time_text =
            fill(ungettext("Your playing time is %(time)s\nfor %(n)d move.",
                           "Your playing time is %(time)s\nfor %(n)d moves.", static_cast<unsigned long>(moves.index)),
                 {{"%(time)s", time}, {"%(n)d", std::to_string(moves.index)}});
        box.title = _("Game won");
        box.text = "\n" + congratulation + "\n\n" + time_text + "\n" + top_list + "\n";
        const std::size_t logo = perfect ? 5 : 4;
        if (app && app->gimages && app->gimages->logos.size() > logo) box.image = app->gimages->logos[logo];
        // Each entry's position is the button index tested after the dialog. The empty slots keep
        // those positions the same in all three boxes.
        box.strings = {_("&New game"), std::nullopt, _("&Back to game"), _("&Cancel")};
    } else if (gstats.updated < 0) {
        finished = true;
        playSample("gamefinished", 1000);
        box.title = _("Game finished");
        box.bitmap = "info";
        box.text = _("\nGame finished\n");
        box.strings = {_("&New game"), std::nullopt, std::nullopt, _("&Close")};
    } else {
        finished = true;
        playSample("gamelost", 1000);
        const bool free_hint = app && app->opt && app->opt->free_hint;
        std::string detail;
        // The detail names the hint count, with the demo if it was also used; otherwise the loss
        // came from the demo alone.
        if (stats.hints > 0 && !free_hint) {
            detail = fill(stats.demo_moves > 0 ? _("You used %(h)s hint(s) and the demo during this game.")
                                               : _("You used %(h)s hint(s) during this game."),
                          {{"%(h)s", std::to_string(stats.hints)}});
        } else {
            detail = _("You used the demo during this game.");
        }
        box.title = _("Game finished");
        box.bitmap = "info";
        box.text = _("Game finished, but not without my help...") + "\n\n" + detail;
        box.strings = {_("&New game"), _("&Restart"), std::nullopt, _("&Cancel")};
    }
    updateMenus();
    // Front ends without modal dialogs, or a missing dialog host, get no box here.
    if (!frontEndCaps().modal_dialogs || !app || !app->dialogs) return 1;
    const DialogResult r = app->dialogs->message(box);
    // Only a button press acts, and the last button acts on nothing.
    if (r.status == DIALOG_BUTTON) {
        if (r.button == 0) {
            endGame();
            newGame();
        } else if (r.button == 1) {
            restartGame();
        } else if (r.button == 2) {
            stopWinAnimation();
        }
    }
    return 1;
}

// Returns the top-list text for the win box, or an empty string in every other case.
std::string Game::updateStats(int demo_flag) {
    if (preview) return {};
    if (!demo_flag) stopPlayTimer();
    const WinStatus w = getWinStatus();
    StatisticsBase* statistics = app ? app->stats : nullptr;
    // A game played only by the demo is recorded once, without a player, guarded by demo_updated.
    if (demo_flag && getPlayerMoves() == 0) {
        if (stats.demo_updated == 0) {
            stats.demo_updated = w.code;
            if (statistics) statistics->updateStats(std::nullopt, *this, w.won ? 1 : 0);
        }
        return {};
    }
    const Options* o = app ? app->opt : nullptr;
    const bool record = o && o->update_player_stats && statistics;
    if (changed()) {
        gstats.updated = w.code;
        if (!record) return {};
        const auto ranks = statistics->updateStats(o->player, *this, w.status);
        updateStatus({.stats = playerStats()});
        // No ranks means no text. Otherwise the text follows which ranks are nonzero: timerank 3
        // and movesrank 0 give only the playing-time line.
        if (!ranks) return {};
        const auto [timerank, movesrank] = *ranks;
        // Both forms of the tops field are listed because the texts use both.
        const std::vector<std::pair<std::string, std::string>> values{
            {"%(timerank)d", std::to_string(timerank)},
            {"%(movesrank)d", std::to_string(movesrank)},
            {"%(tops)d", std::to_string(settings().TOP_SIZE)},
            {"%(tops)s", std::to_string(settings().TOP_SIZE)}};
        if (timerank && movesrank)
            return fill(_("\nYou have reached\n# %(timerank)d in the top %(tops)d of playing time\n"
                          "and # %(movesrank)d in the top %(tops)d of moves."),
                        values);
        if (timerank)
            return fill(_("\nYou have reached\n# %(timerank)d in the top %(tops)d of playing time."), values);
        if (movesrank) return fill(_("\nYou have reached\n# %(movesrank)d in the top %(tops)s of moves."), values);
        return {};
    }
    // An unchanged game outside the demo is recorded as -2 when it was loaded, or as -1 when
    // nothing was recorded yet.
    if (!demo_flag && record) {
        if (gstats.loaded)
            statistics->updateStats(o->player, *this, -2);
        else if (gstats.updated == 0 && stats.demo_updated == 0)
            statistics->updateStats(o->player, *this, -1);
    }
    return {};
}

int Game::getGameScoreCasino() const {
    int on_foundations = 0;
    for (const Stack* f : s.foundations) on_foundations += static_cast<int>(f->cards.size());
    // With 52 cards and 10 on the foundations, the score is -52+50 = -2.
    return -static_cast<int>(cards.size()) + 5 * on_foundations;
}

bool Game::shallUpdateBalance() const {
    if (gstats.loaded) return false;
    // Loaded games and games whose random origin is ORIGIN_SELECTED leave the balance alone.
    return !(random && random->origin == RandomBase::ORIGIN_SELECTED);
}

// Negative arguments fall back to the options, or to 1, 0 and 1 when there are none. The return is
// 1 only when an automatic move won the game. A running demo returns 0 at once.
int Game::autoPlay(int autofaceup, int autodrop, int autodeal, bool sound) {
    if (demo) return 0;
    BusyScope busy_scope(*this);
    const Options* o = app ? app->opt : nullptr;
    if (autofaceup < 0) autofaceup = o ? o->autofaceup : 1;
    if (autodrop < 0) autodrop = o ? o->autodrop : 0;
    if (autodeal < 0) autodeal = o ? o->autodeal : 1;
    const int total_before = stats.total_moves;
    // Every productive pass turns a card up, fills a foundation or deals, so
    // the loop ends without a count limit.
    const auto loop = [&]() -> int {
        // The stack lists are fetched once for the whole run.
        const AutoStacks stacks = getAutoStacks();
        // Passes repeat while any flip, drop or deal in the previous pass did something.
        for (bool again = true; again;) {
            again = false;
            if (autofaceup) {
                for (Stack* st : stacks.flip) {
                    if (!st->canFlipCard()) continue;
                    if (sound) playSample("autoflip", 5);
                    st->flipMove(true);
                    finishMove();
                    again = true;
                    if (checkForWin()) return 1;
                }
            }
            if (autodrop) {
                for (Stack* st : stacks.drop) {
                    // canDropCards yields the target foundation and the card count, with no target
                    // when nothing drops.
                    const auto [to, ncards] = st->canDropCards(s.foundations);
                    if (!to) continue;
                    finishMove();
                    if (sound) playSample("autodrop", 30);
                    st->moveMove(ncards, *to);
                    again = true;
                    if (checkForWin()) return 1;
                }
            }
            if (autodeal && _autoDeal(sound)) {
                finishMove();
                again = true;
                if (checkForWin()) return 1;
            }
            // Lets the host redraw and refresh its busy state after each pass.
            if (app && app->top) {
                app->top->update_idletasks();
                app->top->busyUpdate(busy);
            }
        }
        return 0;
    };
    const int result = loop();
    finishMove();
    // Counted after the lambda returns, so moves are tallied even when a win ends the run early.
    stats.autoplay_moves += stats.total_moves - total_before;
    return result;
}

int Game::_autoDeal(bool sound) {
    // Deals only when a waste exists and is empty.
    if (s.waste && s.waste->cards.empty() && canDealCards()) return dealCards(sound);
    return 0;
}

int Game::autoDrop(int autofaceup) {
    Options* o = app ? app->opt : nullptr;
    const int old_animations = o ? o->animations : 0;
    // Many drops in a row: the slowest speed would drag on.
    if (o && o->animations == 3) o->animations = 2;
    // The destructor restores the old speed however autoPlay ends, including by exception.
    struct Restore {
        Options* o;
        int value;
        ~Restore() {
            if (o) o->animations = value;
        }
    } restore{o, old_animations};
    return autoPlay(autofaceup, 1);
}

// Without an image host, each of these getters returns an empty ImageRef. The back image ignores
// its arguments.
ImageRef Game::getCardFaceImage(int deck, int suit, int rank) {
    return app && app->images ? app->images->getFace(deck, suit, rank) : ImageRef();
}

ImageRef Game::getCardBackImage(int, int, int) {
    return app && app->images ? app->images->getBack() : ImageRef();
}

ImageRef Game::getCardShadeImage() { return app && app->images ? app->images->getShade() : ImageRef(); }

}  // namespace tavro
