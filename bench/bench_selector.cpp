// The game selector with a catalogue larger than today's:
//  - model: 2,000 registered fake games (names from a syllable table, a third
//    with alternative names, types, decks, redeals, skill levels and flags
//    spread over the catalogue): the tree built with "All Games" opened, and
//    the list the search tab starts with (every name and alternative name);
//  - search: 100 searches over those games, by what a player types letter
//    by letter and by the advanced form's criteria;
//  - preview (themed front end on the caller's display, or a private Xvfb):
//    from a game chosen in the tree (its leaves marked) to its preview dealt
//    and drawn on the screen, alternating between two-deck games.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench_display.h"
#include "../tests/support/xsession.h"
#include "app/app.h"
#include "app/gamepreview.h"
#include "app/gameselector.h"
#include "app/main_program.h"
#include "app/savedgame_files.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/options.h"
#include "games/registry.h"
#include "tile/frontend.h"
#include "tile/scrolledcanvas.h"
#include "tile/selectgame.h"
#include "tile/selecttree.h"
#include "tile/tileresources.h"

namespace {

using namespace tavro;
namespace fs = std::filesystem;

// Game ids run from 100000 to 101999; alternative names are drawn from name indices 2000 and up,
// so they never repeat a primary name.
constexpr int FAKE_GAMES = 2000;

// Builds three syllables from the base-20 digits of i + 7, least significant first, then appends a
// kind and the index, which makes every name unique. For example, i = 0 gives n = 7, 0, 0, so
// "qui" + "Ka" + "Ka" becomes "QuiKaKa 0".
std::string fakeName(int i) {
    static const char* const parts[] = {"Ka", "lon", "dre", "mi", "tor", "va", "sel", "qui", "bar", "no",
                                        "fen", "ru", "gal", "pe", "zin", "ho", "tra", "wil", "os", "cy"};
    std::string name;
    for (int n = i + 7, k = 0; k < 3; ++k, n /= 20) name += parts[n % 20];
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    static const char* const kinds[] = {"", " Patience", " Spider", " Cell", " Solitaire", " Castle"};
    return name + kinds[i % 6] + " " + std::to_string(i);
}

// The catalogue is filled once, on the first call, by the static initializer. The model and search
// benchmarks then share the same 2,000 games and do not pay for registration inside their timing
// loops.
GameManager& fakeGames() {
    static GameManager gm;
    static const bool done = [] {
        using namespace GI;
        const int types[] = {GT_KLONDIKE, GT_SPIDER, GT_FREECELL, GT_CANFIELD, GT_FORTY_THIEVES, GT_GOLF, GT_YUKON};
        const int flags[] = {0, GT_POPULAR, GT_OPEN, GT_SCORE, GT_CHILDREN, GT_RELAXED, GT_ORIGINAL};
        for (int i = 0; i < FAKE_GAMES; ++i) {
            GameInfoArgs a;
            a.id = 100000 + i;
            a.name = fakeName(i);
            // The type cycles every game and the flag changes every seventh game, so all 49 type
            // and flag pairs occur. Redeals range from -2 to 2, skill from 1 to 5, and decks from
            // 1 to 3.
            a.game_type = types[i % 7] | flags[(i / 7) % 7];
            a.decks = 1 + i % 3;
            a.redeals = (i % 5) - 2;
            a.skill_level = 1 + i % 5;
            // Every third game gets one alternative name. For example, i = 0 uses fakeName(2000):
            // n = 2007 gives "qui", "Ka", "va" and the kind " Spider", so the name is "QuiKava
            // Spider 2000 Variant".
            if (i % 3 == 0) a.altnames = {fakeName(i + FAKE_GAMES) + " Variant"};
            a.gameclass.name = a.name;
            // The factory returns an empty pointer, so none of these games can be played. The
            // benchmarks here only read the catalogue entries.
            a.gameclass.create = [](const GameInfo&) { return std::unique_ptr<Game>(); };
            gm.registerGame(GameInfo(std::move(a)));
        }
        return true;
    }();
    (void)done;
    return gm;
}

// Each iteration rebuilds the whole tree and opens its first root node before counting the visible
// rows. The "listed" counter keeps the size of the last full listing.
void BM_SelectorModel(benchmark::State& state) {
    GameManager& gm = fakeGames();
    const Statistics stats;
    const Options opt;
    std::size_t listed = 0;
    for (auto _ : state) {
        SelectorTreeData tree = buildGameTree(gm);
        tree.rootnodes.front()->expanded = true;
        const std::size_t rows = visibleRows(tree).size();
        const auto all = searchGames(gm, GameSearchCriteria{}, stats, std::nullopt, opt);
        listed = all.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_SelectorModel)->Unit(benchmark::kMillisecond);

// The typed words give 49 prefix searches, one per letter. The loop below adds form searches until
// there are exactly 100.
void BM_SelectorSearch(benchmark::State& state) {
    GameManager& gm = fakeGames();
    const Statistics stats;
    const Options opt;
    // What a player types, letter by letter, and a few forms.
    std::vector<GameSearchCriteria> searches;
    for (const std::string word : {"kalon", "spider 12", "cell", "patience tor", "variant", "castle zin", "mi"}) {
        for (std::size_t n = 1; n <= word.size(); ++n) {
            GameSearchCriteria c;
            c.name = word.substr(0, n);
            searches.push_back(c);
        }
    }
    const auto& ch = gameSearchChoices();
    while (searches.size() < 100) {
        GameSearchCriteria c;
        const std::size_t k = searches.size();
        // Each form search picks its decks, skill and redeals choices by its own index, taken
        // modulo the size of each choice list. Every other search asks for popular games, and
        // every third one also filters by the name "a".
        c.decks = ch.decks[k % ch.decks.size()].first;
        c.skill = ch.skill[k % ch.skill.size()].first;
        c.popular = k % 2 == 0;
        c.redeals = ch.redeals[k % ch.redeals.size()].first;
        c.name = k % 3 == 0 ? "a" : "";
        searches.push_back(c);
    }
    // Trims the list in case the typed words alone come to more than 100 searches.
    searches.resize(100);
    std::size_t found = 0;
    // Times are never cleared between benchmark iterations, so the percentiles cover every search
    // of every iteration. "found", by contrast, counts a single pass.
    std::vector<double> times;
    for (auto _ : state) {
        found = 0;
        for (const auto& c : searches) {
            const auto t0 = std::chrono::steady_clock::now();
            found += searchGames(gm, c, stats, std::nullopt, opt).size();
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    // One search, wall time: the median and the 95th percentile (the
    // machine's other work shows in the slowest few).
    std::sort(times.begin(), times.end());
    state.counters["search_median_ms"] = times[times.size() / 2];
    // With 100 times, this reads index 95 of the sorted list.
    state.counters["search_p95_ms"] = times[times.size() * 95 / 100];
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_SelectorSearch)->Unit(benchmark::kMillisecond);

struct Display : BenchDisplay {
    Display() : BenchDisplay(false, true) {}
};

void BM_SelectorPreview(benchmark::State& state) {
    static const Display display;
    if (!display.ok) {
        state.SkipWithError("no Xvfb");
        return;
    }
    // Uses a private home directory named after the process id, with an options file that turns
    // off the splash screen and animations. It is removed at the end, and removal errors are
    // ignored.
    const fs::path home = fs::temp_directory_path() / ("tavro-bench-selector-" + std::to_string(getpid()));
    fs::create_directories(home);
    std::ofstream(home / "options.cfg") << "[general]\nsplashscreen = False\nanimations = 0\n";
    tile::TileFrontEnd frontend;
    tile::TileResources resources(frontend);
    SavedGameFiles savedgames;
    GameManager manager;
    std::ostringstream out, err;
    Application app(AppServices{frontend, resources, savedgames, &err, home.string(), &manager});
    resources.attach(app);
    auto& t = frontend.toolkit.tk;
    // Every 50 ms, finds any "Cardset error" window of the Tavro class and runs its
    // WM_DELETE_WINDOW script, closing it the way the window manager's close button would. It then
    // schedules itself again for as long as the main loop runs.
    std::function<void()> dismiss = [&] {
        for (const auto& w : t.call({"winfo", "children", "."}).elements()) {
            if (t.str({"winfo", "class", w}) != "Tavro" || t.str({"wm", "title", w}) != "Cardset error") continue;
            const tktile::Obj script = t.call({"wm", "protocol", w, "WM_DELETE_WINDOW"});
            t.call(script.elements());
        }
        frontend.toolkit.timers.after(50, dismiss);
    };
    frontend.toolkit.timers.after(50, dismiss);
    bool ran = false;
    std::string label;
    // The whole timed loop runs inside this callback, after the application has drawn for the
    // first time, and then quits the main loop. If fewer than two of the named games exist, it
    // quits at once, "ran" stays false, and the benchmark is skipped with an error.
    frontend.on_first_draw = [&] {
        t.update();
        std::vector<int> ids;
        for (const char* name : {"Double Klondike", "Forty Thieves", "Spider"})
            if (const auto id = manager.getGameByName(name)) ids.push_back(*id);
        if (ids.size() < 2) {
            t.quit();
            return;
        }
        const std::string top = ".benchpreview";
        t.call({"toplevel", top});
        t.call({"wm", "geometry", top, "1100x700+0+0"});
        tile::SelectTreeCanvas tree(frontend.toolkit, top + ".tree", tile::gameTreeData(app), SelectorKey(ids[0]), {});
        t.call({"pack", tree.frame(), "-side", "left", "-fill", "y"});
        tile::QelScrolledCanvas::Args args;
        args.imagelib = frontend.imageLibrary();
        auto canvas = std::make_unique<tile::QelScrolledCanvas>(frontend.toolkit, top, args);
        canvas->preview = 2;
        canvas->pack();
        resources.setPreviewTile(*canvas);
        auto preview = std::make_unique<GamePreview>(app, *canvas, app.game.get());
        preview->chooseImages = [&](const GameInfo& gi) { return resources.previewImages(gi); };
        t.update();
        std::size_t k = 0;
        for (auto _ : state) {
            // The pre-increment makes the first iteration select ids[1], moving away from ids[0],
            // which the tree was opened on. Later iterations cycle through all the ids.
            const int id = ids[++k % ids.size()];
            const auto t0 = std::chrono::steady_clock::now();
            tree.updateSelection(SelectorKey(id));
            preview->update(id, 10);
            t.update();
            // Only the selection, the preview deal and its drawing are timed; UseManualTime below
            // makes this the reported time.
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        for (int id : ids) label += manager.get(id)->name + " ";
        // The preview was built on a reference to the canvas, so it is destroyed first.
        preview.reset();
        canvas.reset();
        ran = true;
        t.quit();
    };
    const int status =
        tavro_init(app, {std::string(TAVRO_BUILD_DIR) + "/tavro", "--gameid=2"}, registerBuiltinGames, out);
    // If start-up fails, the main loop never runs. The callback then never fires, and the error
    // text collected in err explains the skip.
    if (status == 0) app.mainloop();
    std::error_code ec;
    fs::remove_all(home, ec);
    if (!ran) state.SkipWithError(("the preview never ran: " + err.str()).c_str());
    state.SetLabel(label);
}
BENCHMARK(BM_SelectorPreview)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
