// The game selector's preview on the headless front end: the game being
// played is shown as it was dealt, another game gets a new deal that the
// chosen game then plays, and unknown or broken games leave an empty preview.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "../games/games_test_util.h"
#include "app/gamepreview.h"
#include "engine/core/tavrorandom.h"

namespace tavro {
namespace {

using gamestest::builtinGames;

// Where every card lies: per stack, suit, rank and face.
std::vector<std::vector<int>> layoutOf(const Game& g) {
    std::vector<std::vector<int>> out;
    for (const Stack* st : g.allstacks) {
        std::vector<int> cards;
        for (const AbstractCard* c : st->cards) cards.insert(cards.end(), {c->suit, c->rank, c->face_up});
        out.push_back(std::move(cards));
    }
    return out;
}

int idOf(const std::string& name) {
    const auto id = builtinGames().getGameByName(name);
    if (!id) throw std::runtime_error("no " + name);
    return *id;
}

struct PreviewFixture : ::testing::Test {
    HeadlessApp app;
    HeadlessCanvas small;
    std::shared_ptr<Game> current;
    int broken = -1;  // an id whose game cannot be made
    HeadlessRandom seeds{777};  // draws the numbers of new deals

    void SetUp() override {
        app.gdb = &builtinGames();
        app.gamerandom = &seeds;
        app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
        app.game_factory = [this](int id) -> std::shared_ptr<Game> {
            if (id == broken) throw std::runtime_error("broken game");
            const GameInfo* gi = builtinGames().get(id);
            return gi ? std::shared_ptr<Game>(gi->gameclass.create(*gi)) : nullptr;
        };
        small.preview = 2;
        current = app.constructGame(idOf("Klondike"));
        current->create(app);
        current->newGame(std::shared_ptr<RandomBase>(construct_random("4242")));
    }
};

TEST_F(PreviewFixture, TheGameBeingPlayedShowsItsDealAsDealt) {
    const auto dealt = layoutOf(*current);
    // The player has moved on since the deal.
    current->s.talon->dealCards();
    ASSERT_NE(layoutOf(*current), dealt);

    GamePreview preview(app, small, current.get());
    ASSERT_TRUE(preview.update(current->id, 0));
    EXPECT_EQ(preview.preview_key, current->id);
    EXPECT_EQ(layoutOf(*preview.game()), dealt);
    EXPECT_EQ(preview.game()->preview, 2);
    ASSERT_TRUE(preview.random);
    EXPECT_EQ(preview.random->initial_seed, current->random->initial_seed);
    EXPECT_EQ(preview.random->origin, RandomBase::ORIGIN_PREVIEW);
    // The same id again changes nothing.
    const Game* shown = preview.game().get();
    EXPECT_TRUE(preview.update(current->id));
    EXPECT_EQ(preview.game().get(), shown);
}

TEST_F(PreviewFixture, AnotherGameIsPlayedWithTheDealItsPreviewShowed) {
    GamePreview preview(app, small, current.get());
    const int other = idOf("Double Klondike");
    ASSERT_TRUE(preview.update(other));
    const auto shown = layoutOf(*preview.game());
    const std::shared_ptr<RandomBase> deal = preview.random;
    ASSERT_TRUE(deal);

    // What the game loop does with the selector's result.
    const std::shared_ptr<Game> chosen = app.constructGame(other);
    chosen->create(app);
    chosen->newGame(deal);
    EXPECT_EQ(layoutOf(*chosen), shown);
    // Previews count nowhere and touch no bars of the main window.
    EXPECT_EQ(app.statistics.updates.size(), 0u);
}

TEST_F(PreviewFixture, UnknownAndBrokenGamesLeaveAnEmptyUsablePreview) {
    GamePreview preview(app, small, current.get());
    ASSERT_TRUE(preview.update(current->id, 0));
    EXPECT_GT(small.stackingOrder().size(), 0u);

    EXPECT_FALSE(preview.update(999999));
    EXPECT_EQ(preview.preview_key, -1);
    EXPECT_EQ(preview.game(), nullptr);

    broken = idOf("Double Klondike");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(preview.update(broken));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("broken game"), std::string::npos);
    EXPECT_EQ(preview.game(), nullptr);

    // And it still shows the next game.
    EXPECT_TRUE(preview.update(idOf("Spider")));
    EXPECT_EQ(preview.preview_key, idOf("Spider"));
}

}  // namespace
}  // namespace tavro
