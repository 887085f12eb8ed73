// Time to compute the hints of one position, at the levels of the hint
// command, the stuck check and the demonstration: Klondike and a two-deck
// game of the Forty Thieves kind, each at the deal and after some moves of
// the demonstration.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/tavrorandom.h"
#include "engine/hint/hint.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "frontend/headless/headless_app.h"
#include "games/registry.h"

namespace tavro {
namespace {

// Ten rows by suit moving one card at a time, four cards each face up, over
// two decks with no redeal.
class TwoDecks : public Game {
public:
    using Game::Game;

    void createGame() override {
        s.talon = &addStack<WasteTalonStack>(10, 10, {.max_rounds = 1});
        s.waste = &addStack<WasteStack>(110, 10);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(310 + 100 * i, 10, {.suit = i % 4}));
        for (int i = 0; i < 10; ++i) s.rows.push_back(&addStack<SS_RowStack>(10 + 100 * i, 150, {.max_move = 1}));
        sg.openstacks = s.foundations;
        sg.openstacks.insert(sg.openstacks.end(), s.rows.begin(), s.rows.end());
        sg.dropstacks = s.rows;
        sg.dropstacks.push_back(s.waste);
        sg.talonstacks = {s.talon, s.waste};
        setSize(1100, 800);
    }

    void startGame() override {
        for (Stack* r : s.rows) {
            for (int k = 0; k < 4; ++k) {
                moveMove(1, *s.talon, *r);
                flipMove(*r);
            }
        }
        s.talon->dealCards();
    }
};

GameManager& games() {
    static GameManager gm;
    static const bool registered = (registerGames(gm), true);
    (void)registered;
    return gm;
}

const GameInfo& twoDecksInfo() {
    static const GameInfo info = [] {
        GameInfoArgs a;
        a.id = 4602;
        a.name = "Bench Two Decks";
        a.decks = 2;
        a.gameclass.name = "TwoDecks";
        a.gameclass.create = [](const GameInfo& gi) { return std::make_unique<TwoDecks>(gi); };
        return GameInfo(std::move(a));
    }();
    return info;
}

struct BenchTable {
    HeadlessApp app;
    std::shared_ptr<Game> game;

    // A deal, then `moves` steps of the demonstration's choice, unshown.
    BenchTable(const GameInfo& gi, int moves) {
        app.options.autodeal = false;
        game = gi.gameclass.create(gi);
        game->create(app);
        game->newGame(std::shared_ptr<RandomBase>(construct_random("31415926535")));
        GameDemo demo;
        demo.sleep = 0;
        for (int i = 0; i < moves; ++i) {
            if (game->playOneDemoMove(demo)) break;
            game->finishMove();
        }
    }
};

void hints(benchmark::State& state, const GameInfo& gi) {
    BenchTable t(gi, static_cast<int>(state.range(1)));
    const auto level = static_cast<int>(state.range(0));
    std::size_t found = 0;
    for (auto _ : state) {
        const std::shared_ptr<HintList> list = t.game->getHints(level);
        found = list->size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["hints"] = static_cast<double>(found);
}

void BM_HintKlondike(benchmark::State& state) { hints(state, *games().get(2)); }
void BM_HintTwoDecks(benchmark::State& state) { hints(state, twoDecksInfo()); }

// Arguments: the level, and the number of moves played before measuring.
BENCHMARK(BM_HintKlondike)->ArgsProduct({{0, 1, 2}, {0, 10}});
BENCHMARK(BM_HintTwoDecks)->ArgsProduct({{0, 1, 2}, {0, 10}});

}  // namespace
}  // namespace tavro
