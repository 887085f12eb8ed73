// Start-up of the application: command line, user folders, data folder,
// options, games, sound, card sets and the start game; and the mains.
#include "app/main_program.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/audioclient.h"
#include "app/cmdline.h"
#include "app/init.h"
#include "app/savedgame_files.h"
#include "app/startup_resources.h"
#include "app/termination.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/core/text.h"
#include "engine/host/dialogs.h"
#include "engine/io/dataloader.h"
#include "engine/io/objfile.h"
#include "games/custom.h"
#include "games/registry.h"

namespace tavro {

namespace fs = std::filesystem;

namespace {

std::string replaceAll(std::string text, const std::string& key, const std::string& value) {
    for (auto pos = text.find(key); pos != std::string::npos; pos = text.find(key, pos + value.size()))
        text.replace(pos, key.size(), value);
    return text;
}

// `button` is "&Quit" only where the program stops after the box; a box after which
// start-up goes on must not offer to quit.
void errorBox(Application& app, const std::string& title, const std::string& text, const std::string& button = _("&OK")) {
    if (app.dialogs == nullptr) return;
    MessageDialogArgs args = MessageDialogArgs::error(title, text);
    args.strings = {button};
    app.dialogs->message(args);
}

void createUserFolders(Application& app) {
    const fs::path config(app.dn.config);
    const fs::path folders[] = {config,
                                app.dn.savegames,
                                app.dn.boards,
                                config / "music",
                                config / "tiles",
                                config / "tiles" / "stretch",
                                config / "tiles" / "save-aspect",
                                config / "tiles" / "stretch-4k",
                                config / "tiles" / "save-aspect-4k",
                                config / "cardsets",
                                app.dn.plugins};
    for (const auto& dir : folders) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) app.printError(dir.string() + ": " + ec.message());
    }
}

// A save cut short (the program killed while writing) leaves its temporary
// file beside the file it was to replace, which it never touched.
void removeTemporariesOfCutSaves(Application& app) {
    const auto removed = [&app](const std::vector<std::string>& files) {
        for (const auto& file : files) app.printError("removed " + file + ", left by a save that was cut short", 1);
    };
    for (const std::string& dir : {app.dn.config, app.dn.savegames, app.dn.boards, app.dn.plugins})
        removed(removeStaleTemporaries(dir));
    // A player's file linked from elsewhere is written beside its target:
    // there only the temporaries of that file are ours.
    for (const std::string& file : {app.fn.opt_cfg, app.fn.stats, app.fn.holdgame}) {
        fs::path target;
        try {
            target = writeTarget(file);
        } catch (const fs::filesystem_error&) {
            continue;
        }
        if (target == file) continue;  // not a link
        // Nothing was ever written beside a device, a FIFO or a folder.
        std::error_code ec;
        if (fs::exists(target, ec) && !fs::is_regular_file(target, ec)) continue;
        removed(removeStaleTemporaries(target.parent_path().string(), 60, target.filename().string()));
    }
}

// Resident memory of this process in kilobytes, from /proc.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// Seconds since the process was started, from /proc (clock-tick resolution).
double secondsSinceExec() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // Field 22 (starttime) counted from the state, which is field 3.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long start = 0;
    fields >> start;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec / 1e9 - static_cast<double>(start) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// What to type instead of a game name that names no game: the names that
// differ only in letter case or that hold the text, else where the names are.
std::string gameNameHint(const GameManager& games, const std::string& typed) {
    if (typed.empty()) return "--game needs the name of a game, as the Select game window shows it";
    const auto lower = [](std::string t) {
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    const std::string wanted = lower(typed);
    std::vector<std::string> same, holding;
    const auto take = [&](const std::string& name) {
        const std::string l = lower(name);
        if (l == wanted) same.push_back(name);
        else if (l.find(wanted) != std::string::npos) holding.push_back(name);
    };
    for (const GameInfo* gi : games.getAllGames()) {
        take(gi->name);
        for (const auto& name : gi->altnames) take(name);
    }
    for (auto* list : {&same, &holding}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    std::vector<std::string>& names = same.empty() ? holding : same;
    constexpr std::size_t SHOWN = 10;
    if (names.empty())
        return "no game has a name like that; the Select game window lists them all (names are matched exactly)";
    std::string text = "names are matched exactly; did you mean ";
    for (std::size_t i = 0; i < std::min(names.size(), SHOWN); ++i) {
        if (i > 0) text += i + 1 == std::min(names.size(), SHOWN) && names.size() <= SHOWN ? " or " : ", ";
        text += "\"" + names[i] + "\"";
    }
    if (names.size() > SHOWN) text += " (or one of " + std::to_string(names.size() - SHOWN) + " more)";
    return text + "?";
}

}  // namespace

// Opening the display reads the keyboard's compose table (thousands of
// lines) for the input method, three times over with Tk, which registers
// for a late input method and is answered at once. Xlib keeps the parsed
// table in the folder XCOMPOSECACHE names: a first start then reads the
// table once and every later start maps it. A folder the player has set,
// or the one Xlib looks for in the home folder, is left as it is. Returns
// the folder to make before the display opens, or nothing.
std::optional<fs::path> useComposeCache() {
    if (const char* set = std::getenv("XCOMPOSECACHE"); set != nullptr && *set != '\0') return std::nullopt;
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home != '/') return std::nullopt;
    std::error_code ec;
    if (fs::is_directory(fs::path(home) / ".compose-cache", ec)) return std::nullopt;
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const fs::path dir =
        (xdg != nullptr && *xdg == '/' ? fs::path(xdg) : fs::path(home) / ".cache") / settings().PACKAGE / "compose";
    ::setenv("XCOMPOSECACHE", dir.c_str(), 1);
    return dir;
}

void registerBuiltinGames(GameManager& gm, bool french_only) {
    // The families register their games whatever the card type; with French
    // games only, the database leaves out every game of another type, so
    // that no menu, selector or lookup finds one.
    if (french_only) gm.setRegistrationFilter(GI::isFrenchGame);
    registerGames(gm);
    gm.setRegistrationFilter({});
}

void fatal_no_cardsets(Application& app) {
    app.wm_withdraw();
    const std::string dir = app.dataloader ? app.dataloader->dir() : std::string();
    const bool user_folder = frontEndCaps().platform_storage;
    std::string text = user_folder
                           ? _("No cardsets were found!!!\n\nCardsets should be installed into:\n%(dir)s\n\n"
                               "Please check your %(app)s installation.\n")
                           : _("No cardsets were found!!!\n\nMain data directory is:\n%(dir)s\n\n"
                               "Please check your %(app)s installation.\n");
    text = replaceAll(text, "%(dir)s", user_folder ? app.dn.config + "/cardsets/" : dir);
    text = replaceAll(text, "%(app)s", settings().TITLE);
    errorBox(app, replaceAll(_("%s installation error"), "%s", settings().TITLE), text, _("&Quit"));
}

int tavro_init(Application& app, const std::vector<std::string>& args, const GameRegistrar& registrar,
               std::ostream& out) {
    finishSolverProbe();
    const auto parsed = parse_option(args, out, app.err);
    if (!parsed) return 1;
    const CommandLineOptions& o = parsed->options;
    app.commandline.loadgame = parsed->file;
    app.commandline.deal = o.deal;
    app.commandline.game = o.game;
    if (o.gameid) {
        try {
            std::size_t used = 0;
            const int id = std::stoi(*o.gameid, &used);
            if (used != o.gameid->size()) throw std::invalid_argument(*o.gameid);
            app.commandline.gameid = id;
        } catch (const std::exception&) {
            app.printError("invalid game id: " + *o.gameid, 1);
        }
    }

    createUserFolders(app);
    removeTemporariesOfCutSaves(app);

    const std::string argv0 = args.empty() ? std::string() : args.front();
    try {
        app.dataloader = std::make_unique<DataLoader>(argv0, std::vector<std::string>{"html/license.html"});
    } catch (const std::exception& e) {
        app.printError(e.what(), 0);
        return 1;
    }

    app.root_window = app.frontend.createRoot(settings().TITLE);
    app.top = app.root_window.get();
    app.watchTermination();
    app.top_bg = app.root_window->background();
    app.top_cursor = app.root_window->cursor();

    try {
        app.loadOptions();
    } catch (const std::exception& e) {
        app.printError(e.what());
    }

    // The games are registered on a thread of their own while the progress
    // window opens, which waits on the display most of its time. The
    // language is set by now (game names are translated as they register);
    // nothing reads the game database, or changes the environment, before
    // start-up waits for the registration below. An error in it reaches
    // start-up there, as it would have without the thread; the future
    // waits for the thread on every way out.
    std::future<void> registration =
        std::async(std::launch::async, [&app, &registrar, french_only = o.french_only] {
            registrar(*app.gdb, french_only);
        });

    // A missing or broken interface picture ends start-up: the data folder is incomplete.
    try {
        app.resources.loadImages(1);
    } catch (const std::exception& e) {
        app.printError(e.what(), 0);
        return 1;
    }
    app.wm_withdraw();
    app.setIntroProgress(app.frontend.createProgress(
        *app.root_window, ProgressArgs{replaceAll(_("Welcome to %s"), "%s", settings().TITLE),
                                       app.options.color("table"), app.progress_images, 2.0}));
    app.intro.progress->update(1);

    registration.get();
    // The bar moves on by the steps the registration would have made: one for ten games.
    if (app.intro.progress) app.intro.progress->update((app.gdb->registrations() + 9) / 10);
    app.gdb->setCallback([&app] {
        if (app.intro.progress) app.intro.progress->update(1);
    });
    app.gdb->setCustomGameHook(registerCustomGame);
    if (!o.noplugins) {
        const auto report = [&app](const std::string& file, const std::string& error) {
            app.printError("error loading plugin " + file + ": " + error, 1);
        };
        for (const fs::path& dir : {fs::path(app.dataloader->dir()) / "games", fs::path(app.dataloader->dir()) / "plugins",
                                   fs::path(app.dn.plugins)}) {
            std::error_code ec;
            if (!fs::is_directory(dir, ec)) continue;
            try {
                loadPluginFolder(*app.gdb, dir.string(), report);
            } catch (const std::exception&) {
                // A folder that fails as a whole is passed over.
            }
        }
    }
    app.gdb->setCallback(nullptr);

    {
        StartupResources* res = &app.resources;
        AudioHost host{&app.options, [res](const std::string& name) { return res->sampleFile(name); }};
        std::unique_ptr<AudioClient> client = chooseAudioClient(o.nosound, o.sound_mod, host, &app.err);
        if (!client->canPlaySound()) app.options.sound = false;
        client->updateSettings();
        app.audio_client = std::move(client);
    }
    app.audio = app.audio_client.get();
    app.options.sound_mode = 0;

    if (app.gdb->getGamesIdSortedByName().empty()) {
        app.wm_withdraw();
        std::string text = _("\nNo games were found!!!\n\nMain data directory is:\n%(dir)s\n\n"
                             "Please check your %(app)s installation.\n");
        text = replaceAll(replaceAll(text, "%(dir)s", app.dataloader->dir()), "%(app)s", settings().TITLE);
        errorBox(app, replaceAll(_("%s installation error"), "%s", settings().TITLE), text, _("&Quit"));
        return 1;
    }
    if (o.random_game) app.commandline.gameid = app.getRandomGameId();

    StartupResources& res = app.resources;
    res.initCardsets();
    std::optional<CardsetChoice> remembered;
    if (const auto k = app.options.cardset.find(0); k != app.options.cardset.end())
        if (const auto s = k->second.find(0); s != k->second.end() && !s->second.first.empty()) remembered = s->second;
    const bool found = remembered && res.selectRemembered(*remembered);
    if (res.cardsetCount() == 0) {
        fatal_no_cardsets(app);
        return EXIT_NO_CARDSETS;
    }
    if (const auto missing = res.missingCardsetTypes(); !missing.empty()) {
        std::string text = _("Tavro cannot find cardsets of the following types:");
        text += "\n\n";
        for (const auto& type : missing) text += type + "\n";
        text += _("\nThis may make games that use those types of cardsets unplayable. Please\n"
                  "ensure that your Cardsets package is up to date.");
        errorBox(app, _("Cardset error"), text);
    }
    std::optional<std::string> cardset_name = found ? std::optional<std::string>(remembered->first) : std::nullopt;
    if (!found) {
        if (remembered)
            errorBox(app, _("Cardset error"),
                     replaceAll(_("\nThe cardset \"%(cs)s\" was not found.\n\nPlease ensure that this cardset has "
                                  "been installed, and that your\nCardsets package is up to date.\n"),
                                "%(cs)s", remembered->first));
        cardset_name = res.fallbackCardset();
        if (!cardset_name) {
            fatal_no_cardsets(app);
            return EXIT_NO_CARDSETS;
        }
    }

    res.initTiles(app.options);
    res.initSamples();
    res.initMusic();
    if (auto* client = dynamic_cast<AudioClient*>(app.audio_client.get()); client && client->canPlayMusic()) {
        std::vector<std::string> playlist = res.musicFiles();
        if (!playlist.empty()) {
            // A fresh order every run: the titles are shuffled by the misc random source.
            for (std::size_t i = playlist.size() - 1; i > 0; --i)
                std::swap(playlist[i], playlist[static_cast<std::size_t>(app.miscrandom_source.randint(0, static_cast<int>(i)))]);
            client->playContinuousMusic(playlist);
        }
    }
    try {
        for (int stage = 2; stage <= 4; ++stage) res.loadImages(stage);
    } catch (const std::exception& e) {
        app.wm_withdraw();
        app.printError(e.what(), 0);
        return 1;
    }

    app.recoverHeldGame();
    int start_id = app.options.last_gameid;
    if (!app.commandline.loadgame) {
        if (app.commandline.game) {
            const auto id = app.gdb->getGameByName(*app.commandline.game);
            if (!id) {
                app.printError("can't find game: " + abridged(*app.commandline.game) + "\n" +
                                   gameNameHint(*app.gdb, *app.commandline.game),
                               1);
                return EXIT_COMMAND_LINE;
            }
            start_id = *id;
        } else if (app.commandline.gameid) {
            start_id = *app.commandline.gameid;
        }
    }
    const bool loaded = start_id != app.options.last_gameid && app.options.game_holded == 0
                            ? res.loadCardset(start_id, std::nullopt)
                            : res.loadCardset(start_id, cardset_name);
    if (!loaded || !res.hasCurrentCardset()) {
        fatal_no_cardsets(app);
        return EXIT_NO_CARDSETS;
    }
    return 0;
}

int runProgram(FrontEnd& frontend, const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const GameRegistrar& registrar) {
    StartupResources* resources = frontend.startupResources();
    if (resources == nullptr) {
        err << settings().TITLE << ": the " << frontend.name() << " front end has no resources to start with"
            << std::endl;
        return 1;
    }
    settings().CAPS = frontend.capabilities();
    SavedGameFiles savedgames;
    Application app(AppServices{frontend, *resources, savedgames, &err});
    frontend.attach(app);
    // For the start-up benchmark: report the time and memory at the first
    // drawn table, then leave through the normal exit sequence.
    if (const char* bench = std::getenv("TAVRO_BENCH_FIRST_DRAW"); bench != nullptr && *bench != '\0') {
        frontend.onFirstTable([&frontend, &app, &out] {
            if (app.top) app.top->update();
            // Time the program spent waiting in dialogs for the player is reported apart.
            out << "first-draw seconds=" << secondsSinceExec() << " modal=" << frontend.modalSeconds()
                << " rss_kb=" << residentKilobytes() << std::endl;
            if (app.top) app.top->mainquit();
        });
    }
    const int status = tavro_init(app, args, registrar, out);
    if (status != 0) return status;
    return app.mainloop();
}

int startProgram(std::vector<std::string> args, std::span<const FrontEndChoice> frontends, std::ostream& out,
                 std::ostream& err) {
    // From here on SIGTERM and SIGHUP end the run as Hold and quit does.
    // Installed before start-up starts its helper threads: it sets an
    // environment variable, which no other thread may read meanwhile.
    installTerminationHandlers();
    // An environment variable too; its folder is made once a display is needed.
    const std::optional<fs::path> compose_cache = useComposeCache();
    std::size_t chosen = frontends.size();
    if (const auto status = init(args, out, frontends, &chosen)) return *status;
    if (chosen >= frontends.size()) {
        err << settings().TITLE << ": no front end to start" << std::endl;
        return 1;
    }
    const FrontEndChoice& choice = frontends[chosen];
    if (!choice.create) {
        err << settings().TITLE << ": the " << choice.description << " front end (" << choice.option
            << ") is not built yet";
        for (const auto& row : frontends)
            if (row.is_default && row.create) err << "; without the switch the " << row.description << " one starts";
        err << std::endl;
        return 1;
    }
    // The command line is checked before a display is needed, so that
    // --help and a bad option answer without one.
    {
        std::ostringstream quiet;
        if (!parse_option(args, out, quiet)) {
            err << quiet.str();
            return 1;
        }
    }
    if (compose_cache) {
        // Without the folder Xlib reads the table each time, as before.
        std::error_code ec;
        fs::create_directories(*compose_cache, ec);
    }
    std::unique_ptr<FrontEnd> frontend;
    try {
        frontend = choice.create();
    } catch (const FrontEndModuleError& e) {
        err << settings().TITLE << ": " << e.what() << std::endl;
        return 1;
    } catch (const FrontEndError& e) {
        err << settings().TITLE << ": cannot start the window system: " << e.what() << std::endl;
        return 1;
    }
    finishImageLibraryProbe(frontend->capabilities());
    // Loaded now, on a thread of its own, the mixer is there by the time
    // start-up chooses the sound client, after the games are registered.
    if (std::find(args.begin(), args.end(), "--nosound") == args.end()) preloadMixerLibrary();
    FrontEnd& fe = *frontend;
    return fe.run([&fe, &args, &out, &err] { return runProgram(fe, args, out, err); });
}

}  // namespace tavro
