// Every registered game has its rules page, under the name the Help menu
// and the game selector look it up by: families added later bring theirs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/app.h"
#include "engine/core/gamedb.h"
#include "games/registry.h"
#include "../support/paths.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;

TEST(RulesPages, EveryRegisteredGameHasItsPage) {
    GameManager gm;
    registerGames(gm);
    const fs::path rules = fs::path(testing_support::sourceDir()) / "data" / "html" / "rules";
    std::string missing;
    for (const GameInfo* gi : gm.getAllGames()) {
        const std::string name = gi->rules_filename.value_or(rulesPageName(*gi));
        if (!fs::is_regular_file(rules / name))
            missing += "\n  " + name + " (" + gi->name + ", id " + std::to_string(gi->id) + ")";
    }
    EXPECT_TRUE(missing.empty()) << "games without a rules page in data/html/rules:" << missing;
}

}  // namespace
}  // namespace tavro
