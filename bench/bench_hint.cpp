// Time to compute the hints of one position, at the levels of the hint
// command, the stuck check and the demonstration: a one-deck game of the
// Klondike kind and a two-deck game of the Forty Thieves kind, each at the
// deal and after some moves of play.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/foundation.h"
#include "engine/game.h"
#include "engine/gamedb.h"
#include "engine/hint.h"
#include "engine/rowstack.h"
#include "engine/stackkinds.h"
#include "engine/talon.h"
#include "engine/tavrorandom.h"
#include "frontend/headless/headless_app.h"

namespace tavro {
namespace {

// Seven rows of alternate colours, Kings into empty rows, one card a deal;
// or ten rows by suit moving one card at a time over two decks.
class BenchGame : public Game {
public:
    using Game::Game;

    void createGame() override {
        const bool two_decks = gameinfo.decks == 2;
        s.talon = &addStack<WasteTalonStack>(10, 10, {.max_rounds = two_decks ? 1 : UNLIMITED_REDEALS});
        s.waste = &addStack<WasteStack>(110, 10);
        for (int i = 0; i < 4 * gameinfo.decks; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(310 + 100 * i, 10, {.suit = i % 4}));
        for (int i = 0; i < (two_decks ? 10 : 7); ++i) {
            Stack& r = two_decks ? static_cast<Stack&>(addStack<SS_RowStack>(10 + 100 * i, 150, {.max_move = 1}))
                                 : addStack<KingAC_RowStack>(10 + 100 * i, 150);
            s.rows.push_back(&r);
        }
        sg.openstacks = s.foundations;
        sg.openstacks.insert(sg.openstacks.end(), s.rows.begin(), s.rows.end());
        sg.dropstacks = s.rows;
        sg.dropstacks.push_back(s.waste);
        sg.talonstacks = {s.talon, s.waste};
        setSize(1100, 800);
    }

    void startGame() override {
        const bool two_decks = gameinfo.decks == 2;
        for (size_t i = 0; i < s.rows.size(); ++i) {
            // Klondike shows only the top card of a row; the two-deck game every card.
            const size_t n = two_decks ? 4 : i + 1;
            for (size_t k = 0; k < n; ++k) {
                moveMove(1, *s.talon, *s.rows[i]);
                if (two_decks || k + 1 == n) flipMove(*s.rows[i]);
            }
        }
        s.talon->dealCards();
    }
};

GameInfo benchInfo(int decks) {
    GameInfoArgs a;
    a.id = 4600 + decks;
    a.name = decks == 1 ? "Bench One Deck" : "Bench Two Decks";
    a.decks = decks;
    a.redeals = decks == 1 ? UNLIMITED_REDEALS : 0;
    a.gameclass.name = "BenchGame";
    a.gameclass.create = [](const GameInfo& gi) { return std::make_unique<BenchGame>(gi); };
    return GameInfo(std::move(a));
}

struct BenchTable {
    HeadlessApp app;
    GameInfo info;
    std::shared_ptr<BenchGame> game;

    // A deal, then `moves` steps of the demonstration's choice, unshown.
    BenchTable(int decks, int moves) : info(benchInfo(decks)) {
        app.options.autodeal = false;
        game = std::make_shared<BenchGame>(info);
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

void hints(benchmark::State& state, int decks) {
    BenchTable t(decks, static_cast<int>(state.range(1)));
    const auto level = static_cast<int>(state.range(0));
    std::size_t found = 0;
    for (auto _ : state) {
        const std::shared_ptr<HintList> list = t.game->getHints(level);
        found = list->size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["hints"] = static_cast<double>(found);
}

void BM_HintOneDeck(benchmark::State& state) { hints(state, 1); }
void BM_HintTwoDecks(benchmark::State& state) { hints(state, 2); }

// Arguments: the level, and the number of moves played before measuring.
BENCHMARK(BM_HintOneDeck)->ArgsProduct({{0, 1, 2}, {0, 10}});
BENCHMARK(BM_HintTwoDecks)->ArgsProduct({{0, 1, 2}, {0, 10}});

}  // namespace
}  // namespace tavro
