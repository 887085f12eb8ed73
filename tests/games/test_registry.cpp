/*
 * Checks the game registry: the list of module names, the order in which registerModules runs
 * module functions given each module's space-separated list of modules it builds on, the
 * logic_error thrown for bad module tables, how registerTable rows take class and solver from a
 * Game subclass, and that the README's game count matches the registered games. The stub module
 * functions append their names to a shared vector, which the ordering test clears before
 * registering so that only its own calls are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/solver/solver.h"
#include "games/family.h"
#include "games/registry.h"
#include "../support/paths.h"

namespace tavro {
namespace {

// Shared by the four stub module functions below; any test that inspects it must clear it first,
// as other tests may also have appended to it.
std::vector<std::string> calls;

void acesup(GameManager&) { calls.push_back("acesup"); }
void gypsy(GameManager&) { calls.push_back("gypsy"); }
void klondike(GameManager&) { calls.push_back("klondike"); }
void yukon(GameManager&) { calls.push_back("yukon"); }

TEST(GameModules, NamesAreThePackagesModulesInAlphabeticalOrder) {
    const auto names = gameModuleNames();
    EXPECT_EQ(names.size(), 93u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Together with is_sorted this makes the names strictly ascending, so no module is listed
    // twice.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    for (const char* n : {"canfield", "glenwood", "interlock", "klondike", "labyrinth", "zodiac", "needle"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;

    GameManager gm;
    // Registering every game must not throw; the test passes by getting this far.
    registerGames(gm);
}

TEST(GameModules, EachModuleRegistersOnceAfterWhatItBuildsOn) {
    // Acesup runs first although the table lists it last, so the table order does not settle the
    // calls among modules that are ready. Gypsy's list has extra spaces and must still yield both
    // yukon and klondike.
    const GameModule modules[] = {
        {"yukon", yukon, "klondike"},
        {"klondike", klondike},
        {"gypsy", gypsy, " yukon  klondike "},
        {"acesup", acesup},
    };
    GameManager gm;
    calls.clear();
    registerModules(gm, modules);
    EXPECT_EQ(calls, (std::vector<std::string>{"acesup", "klondike", "yukon", "gypsy"}));
}

TEST(GameModules, ModuleTableMistakesAreProgrammingErrors) {
    GameManager gm;
    // An unknown name, a prerequisite absent from the table, and two modules that each wait for
    // the other.
    const GameModule unknown[] = {{"klondyke", klondike}};
    const GameModule missing[] = {{"yukon", yukon, "klondike"}};
    const GameModule cycle[] = {{"yukon", yukon, "gypsy"}, {"gypsy", gypsy, "yukon"}};
    EXPECT_THROW(registerModules(gm, unknown), std::logic_error);
    EXPECT_THROW(registerModules(gm, missing), std::logic_error);
    EXPECT_THROW(registerModules(gm, cycle), std::logic_error);
}

class Plain : public Game {
public:
    using Game::Game;
};

class Solved : public Game {
public:
    // Setting Solver_Class is what puts a game in getGamesForSolver.
    explicit Solved(const GameInfo& gi) : Game(gi) { Solver_Class = OrbexWrapper{}; }
};

// A variant that drops its base's solver is not in the solver list.
class Unsolved : public Solved {
public:
    // Clears the solver its base constructor has just set, so the base's choice does not carry
    // over.
    explicit Unsolved(const GameInfo& gi) : Solved(gi) { Solver_Class = {}; }
};

TEST(RegistrationRows, NameTheClassOnceAndTakeTheSolverFromIt) {
    GameManager gm;
    registerTable(gm, {
        game<Solved>({.id = 7001, .name = "Solved", .decks = 1, .dealt = {.rows = {1, 2}}}),
        game<Plain>({.id = 7000, .name = "Plain", .decks = 1}),
        game<Unsolved>({.id = 7002, .name = "Unsolved", .decks = 1}),
    });
    std::vector<std::string> classes;
    for (const GameInfo* gi : gm.getAllGames()) classes.push_back(gi->gameclass.name);
    EXPECT_EQ(classes, (std::vector<std::string>{"Solved", "Plain", "Unsolved"})) << "in table order";
    // Only Solved qualifies: Plain never sets a solver and Unsolved clears the one it inherits.
    EXPECT_EQ(gm.getGamesForSolver(), std::vector<int>{7001});
    EXPECT_TRUE(gm.get(7001)->dealt.rows.matches({1, 2}));
    const GameInfo& plain = *gm.get(7000);
    // create must build the class named in the row and not some other Game.
    EXPECT_NE(dynamic_cast<Plain*>(plain.gameclass.create(plain).get()), nullptr);
}

// The README's figure of games is the registry's.
TEST(GameModules, TheReadmeCountsTheRegisteredGames) {
    std::ifstream in(testing_support::sourceDir() + "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    const std::string readme = text.str();
    // Captures the digits that come just before "games of the" in the README.
    ASSERT_TRUE(std::regex_search(readme, m, std::regex(R"((\d+)\s+games of the)")));
    GameManager gm;
    registerGames(gm);
    EXPECT_EQ(std::stoul(m[1]), gm.getAllGames().size());
}

}  // namespace
}  // namespace tavro
