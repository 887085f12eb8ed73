// The statistics loop, its reports and its resets.
#include "app/statsloop.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "app/app.h"
#include "app/menubar.h"
#include "app/optioncommands.h"
#include "app/statsreport.h"
#include "app/statswindows.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/core/tavrorandom.h"
#include "engine/host/dialogs.h"
#include "engine/io/objfile.h"
#include "engine/stacks/talon.h"

namespace tavro {

namespace {

// Replaces every occurrence of the key and continues the search just past the inserted value, so a
// value that itself contains the key is not replaced again and the loop ends. For example, filling
// "%d" in "id %d" with "7" gives "id 7".
std::string fill(std::string text, const std::string& key, const std::string& value) {
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// A missing stack counts as holding no cards, so the status text can ask about any pile pointer
// without checking it first.
std::size_t cardsOn(const Stack* s) { return s ? s->cards.size() : 0; }

// The registered game a selected id stands for: the id itself, or the game an
// old id was renamed to; none when neither is registered.
std::optional<int> playableId(const Application& app, int id) {
    // The lookup order matters: an id that is still registered is used as it is, and only an
    // unregistered id goes through the renamed-games table. Without a game database, no id is
    // playable.
    if (app.gdb != nullptr && app.gdb->get(id) != nullptr) return id;
    if (const auto it = GI::PROTECTED_GAMES().find(id); it != GI::PROTECTED_GAMES().end())
        if (app.gdb != nullptr && app.gdb->get(it->second) != nullptr) return it->second;
    return std::nullopt;
}

// Shows the warning in a dialog when the front end has dialogs; otherwise it goes to the error
// output, so the user is still told why the button did nothing.
void gameUnavailable(Application& app, int id) {
    MessageDialogArgs a;
    a.title = settings().TITLE;
    a.text = fill(_("The game of this entry (id %d) is not available."), "%d", std::to_string(id));
    a.bitmap = "warning";
    if (app.dialogs != nullptr) app.dialogs->message(a);
    else app.printError(a.text);
}

bool confirmReset(Application& app, const std::string& title, const std::string& text) {
    // Without dialogs nothing can be confirmed, so a reset is refused rather than done unasked.
    if (app.dialogs == nullptr) return false;
    MessageDialogArgs a;
    a.title = title;
    a.text = text;
    a.bitmap = "question";
    a.strings = {std::string(_("&OK")), std::string(_("&Cancel"))};
    const DialogResult r = app.dialogs->message(a);
    // Only a button press on the first button, OK, confirms. Cancel, or a dialog closed any other
    // way, leaves the statistics untouched.
    return r.status == DIALOG_BUTTON && r.button == 0;
}

// Appends one report to its file; the old content survives a failed write.
void saveReport(Application& app, const PlayerKey& player, const std::string& base,
                int (*write)(FileStatsFormatter&, const PlayerKey&), std::optional<int> gameid) {
    // An empty player key means the demonstration's statistics, which go to a separate "_demo"
    // file.
    const bool demo = !player;
    const std::string path = statsReportPath(app.dn.config, base, demo);
    try {
        std::ostringstream text;
        FileStatsFormatter f(*app.gdb, app.statistics, text, gameid);
        write(f, player);
        // The whole report is built in memory first and appended in one step. The catch path
        // returns early, so the success message is never shown after an error.
        appendFileAtomically(path, text.str());
    } catch (const std::exception& e) {
        if (app.dialogs != nullptr) app.dialogs->exception(_("Error"), _("Error while writing to file"), describeError(e));
        else app.printError(std::string(_("Error while writing to file")) + ": " + e.what());
        return;
    }
    MessageDialogArgs a;
    a.title = fill(_("%s Info"), "%s", settings().TITLE);
    a.text = fill(demo ? _("Demo statistics were appended to\n\n%(filename)s")
                       : _("Your statistics were appended to\n\n%(filename)s"),
                  "%(filename)s", path);
    a.bitmap = "info";
    if (app.dialogs != nullptr) app.dialogs->message(a);
}

}  // namespace

std::string statsReportPath(const std::string& folder, const std::string& base, bool demo) {
    // For example, folder "cfg", base "log" and demo set give "cfg/log_demo.txt"; without demo the
    // same call gives "cfg/log.txt".
    return (std::filesystem::path(folder) / (base + (demo ? "_demo" : "") + ".txt")).string();
}

// Each mode's template is filled with all four placeholders. A placeholder a template lacks is
// simply not found, so one filling sequence serves every mode. Mode 100 and any unknown mode have
// no heading and give the empty text.
std::string statsHeader(int mode, bool demo, const std::string& player, const std::string& game) {
    std::string h;
    switch (mode) {
        case 101: h = demo ? _("%(app)s Demo Statistics for %(game)s") : _("Statistics for %(game)s"); break;
        case 102: h = demo ? _("%(app)s Demo Statistics") : _("Statistics for %(player)s"); break;
        case 103: h = demo ? _("%(app)s Demo Full log") : _("Full log for %(player)s"); break;
        case 104: h = demo ? _("%(app)s Demo Session log") : _("Session log for %(player)s"); break;
        case 105: h = demo ? _("%(app)s Demo Top %(tops)d for %(game)s") : _("Top %(tops)d for %(game)s"); break;
        case 106: h = _("Game Info"); break;
        case 107: h = _("Statistics progression"); break;
        default: return {};
    }
    h = fill(h, "%(app)s", settings().TITLE);
    // The player name comes from the options, so it is passed through printableText first; a
    // control character in it cannot break the heading.
    h = fill(h, "%(player)s", printableText(player));
    h = fill(h, "%(game)s", game);
    return fill(h, "%(tops)d", std::to_string(settings().TOP_SIZE));
}

std::string gameStatusText(Game& game) {
    std::string started;
    {
        // The deal's start is kept in seconds and formatted in local time. If strftime cannot fit
        // the text, the "Started at" line is left empty rather than filled with a partial date.
        const std::time_t t = static_cast<std::time_t>(game.gstats.start_time);
        std::tm tm{};
        localtime_r(&t, &tm);
        char buf[64];
        if (std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm)) started = buf;
    }
    const auto n = [](int v) { return std::to_string(v); };
    std::string t = game.getTitleName() + "\n" + game.getGameNumber(true) + "\n" + _("Playing time: ") +
                    game.getTime() + "\n" + _("Started at: ") + started + "\n\n" + _("Moves: ") +
                    n(game.moves.index) + "\n" + _("Undo moves: ") + n(game.stats.undo_moves) + "\n" +
                    _("Bookmark moves: ") + n(game.gstats.goto_bookmark_moves) + "\n" + _("Demo moves: ") +
                    n(game.stats.demo_moves) + "\n" + _("Total player moves: ") + n(game.stats.player_moves) +
                    "\n" + _("Total moves in this game: ") + n(game.stats.total_moves) + "\n" + _("Hints: ") +
                    n(game.stats.hints) + "\n\n" + _("Highlight piles: ") + n(game.stats.highlight_piles) + "\n" +
                    _("Highlight cards: ") + n(game.stats.highlight_cards) + "\n" + _("Highlight same rank: ") +
                    n(game.stats.highlight_samerank) + "\n" + _("Face-down peeks: ") + n(game.stats.peeks);
    if (game.s.talon != nullptr) {
        // The redeal count is shown only for games that allow redeals, as the talon's round less
        // one.
        if (game.gameinfo.redeals != 0) t += _("\nRedeals: ") + n(game.s.talon->round - 1);
        t += _("\nCards in Talon: ") + std::to_string(cardsOn(game.s.talon));
    }
    // A waste that is also one of the foundations is left out here, since its cards are already
    // part of the foundations' total.
    if (game.s.waste != nullptr &&
        std::find(game.s.foundations.begin(), game.s.foundations.end(), game.s.waste) == game.s.foundations.end())
        t += _("\nCards in Waste: ") + std::to_string(cardsOn(game.s.waste));
    if (!game.s.foundations.empty()) {
        std::size_t cards = 0;
        // Sums the cards over all foundations; null entries add nothing through cardsOn.
        for (const Stack* f : game.s.foundations) cards += cardsOn(f);
        t += _("\nCards in Foundations: ") + std::to_string(cards);
    }
    return t;
}

// Each pass shows one window or runs one command. The window's button becomes the next mode.
// Commands and the info box leave the status at -1, which ends the loop after them.
void mPlayerStats(TavroMenubar& menubar, int mode) {
    Game* game = menubar.game;
    Application& app = menubar.app;
    StatsWindows* windows = app.frontend.statsWindows();
    if (game == nullptr || windows == nullptr) return;
    bool paused_here = false;
    // The game is paused only if it is running. paused_here records whether doPause really paused
    // it, so the end of the command resumes only a pause it made itself.
    if (!game->pause && !game->finished) {
        game->doPause();
        paused_here = game->pause;
    }
    bool demo = false;
    bool quit = false;
    std::optional<int> selected_game;
    std::optional<std::string> selected_number;
    // The registered title name is preferred; the game info's own name is used when the
    // application has none.
    const std::string game_name = app.getGameTitleName(game->id).value_or(game->gameinfo.name);
    while (mode > 0) {
        // A mode above 1000 flips between the player's and the demonstration's statistics and
        // keeps the last three digits. For example, 1102 flips demo and shows mode 102; a later
        // 1102 flips it back.
        if (mode > 1000) {
            demo = !demo;
            mode %= 1000;
        }
        // The demonstration is read and reset under an empty player key and is shown as "None" in
        // the questions.
        const PlayerKey player = demo ? PlayerKey() : PlayerKey(app.options.player);
        const std::string shown_player = demo ? std::string(_("None")) : printableText(app.options.player);
        const std::string header = statsHeader(mode, demo, app.options.player, game_name);
        StatsWindowResult r;
        r.status = -1;
        switch (mode) {
            case 100: r = windows->statusBox(gameStatusText(*game)); break;
            case 101:
            case 102:
            case 105:
            case 107:
                r = windows->statistics(mode, player, game->id, header);
                // The selected game, and for logs its number, outlives this pass, so a play button
                // pressed in this window reaches case 401 or 402 on the next pass.
                selected_game = r.selected_game;
                break;
            case 103:
            case 104:
                r = windows->log(mode, player, header);
                selected_game = r.selected_game;
                selected_number = r.selected_game_num;
                break;
            case 106:
                showGameInfo(app, *game);
                break;
            case 202:
                saveReport(app, player, "stats",
                           [](FileStatsFormatter& f, const PlayerKey& p) { return f.writeStats(p); }, game->id);
                break;
            case 203:
                saveReport(app, player, "log",
                           [](FileStatsFormatter& f, const PlayerKey& p) { return f.writeFullLog(p); }, game->id);
                break;
            case 204:
                saveReport(app, player, "log",
                           [](FileStatsFormatter& f, const PlayerKey& p) { return f.writeSessionLog(p); }, game->id);
                break;
            case 301:
            case 302: {
                const bool all = mode == 301;
                const std::string text =
                    all ? fill(_("Reset ALL statistics and logs for player\n%(player)s?"), "%(player)s", shown_player)
                        : fill(fill(_("Reset statistics and logs for player\n%(player)s\nand game\n%(game)s?"),
                                    "%(player)s", shown_player),
                               "%(game)s", game_name);
                if (confirmReset(app, all ? _("Reset all statistics") : _("Reset game statistics"), text)) {
                    // A game id of 0 resets every game of the player. Afterwards the current
                    // game's won and lost counts are read again, so the status bar shows the
                    // values after the reset.
                    app.statistics.resetStats(player, all ? 0 : game->id);
                    const auto [won, lost] = app.statistics.getStats(app.options.player, game->id);
                    game->updateStatus({.stats = Value::list({won, lost})});
                }
                break;
            }
            case 401:
                // Choosing the game already being played does nothing; another game is played only
                // if it, or the game it was renamed to, is registered.
                if (selected_game && *selected_game != game->id) {
                    if (const auto id = playableId(app, *selected_game)) {
                        game->endGame();
                        game->quitGame(*id);
                        // quit keeps the end of the command from resuming a game that has been
                        // left.
                        quit = true;
                    } else {
                        gameUnavailable(app, *selected_game);
                    }
                }
                break;
            case 402:
                if (selected_game && selected_number) {
                    std::string number = *selected_number;
                    // Log numbers may carry a leading "#"; it is removed so the number can be
                    // compared and dealt again.
                    if (!number.empty() && number[0] == '#') number.erase(0, 1);
                    // The deal already on the table is not restarted.
                    if (*selected_game == game->id && number == game->getGameNumber(false)) break;
                    const auto id = playableId(app, *selected_game);
                    if (!id) {
                        gameUnavailable(app, *selected_game);
                        break;
                    }
                    std::shared_ptr<RandomBase> random;
                    try {
                        // The recorded number is turned into the generator that deals that same
                        // deal again. A number it rejects is reported and the loop ends without
                        // leaving the game.
                        random = construct_random(number);
                    } catch (const std::exception& e) {
                        app.printError("stats: " + std::string(e.what()));
                        break;
                    }
                    // The current game is ended before it is quit into the chosen game with the
                    // rebuilt generator.
                    game->endGame();
                    game->quitGame(*id, std::move(random));
                    quit = true;
                }
                break;
            default:
                // An unknown mode is reported with the demo flag and the player, and the loop
                // stops.
                app.printError("stats problem: " + std::to_string(mode) + " " + (demo ? "1" : "0") + " " +
                               (player ? printableText(*player) : std::string("None")));
                break;
        }
        // Only a window that answered with status 0 continues the loop; any other status closes
        // the command.
        if (r.status != 0) break;
        mode = r.button;
    }
    // Resumes the game only if this command paused it, the user did not switch games, and it is
    // still paused.
    if (!quit && paused_here && game->pause) game->doPause();
}

}  // namespace tavro
