// The command layer on the headless front end: the menu-state flags for
// game situations and how they reach the menus and the toolbar, the game
// commands that stay in the game or leave it, and the option toggles.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "menubar_fixture.h"

namespace tavro {
namespace {

using testing_support::MenubarShell;
namespace fs = std::filesystem;

TEST(MenuState, FlagsFollowTheGame) {
    MenubarShell s;
    s.script = {[&](Application& a) {
        auto& m = *s.menubar;
        auto f = s.flags();
        // A fresh deal: nothing to undo, redo or restart; it can be saved and paused.
        EXPECT_EQ(f["undo"], 0);
        EXPECT_EQ(f["redo"], 0);
        EXPECT_EQ(f["restart"], 0);
        EXPECT_EQ(f["save_as"], 1);
        EXPECT_EQ(f["save"], 0);  // no file name yet
        EXPECT_EQ(f["hold_and_quit"], 1);
        EXPECT_EQ(f["pause"], 1);
        EXPECT_EQ(f["deal"], 1);
        EXPECT_EQ(f["autodeal"], 1);
        EXPECT_EQ(f["rndnotplayed"], 1);  // the other games were never played
        EXPECT_EQ(f["rndplayed"], 0);

        m.run({"mDeal"});
        f = s.flags();
        EXPECT_EQ(f["undo"], 1);
        EXPECT_EQ(f["restart"], 1);
        EXPECT_TRUE(s.view->state(".menubar.edit.undo"));
        EXPECT_TRUE(s.frontend.toolbar->enabled["undo"]);
        m.run({"mUndo"});
        f = s.flags();
        EXPECT_EQ(f["undo"], 0);
        EXPECT_EQ(f["redo"], 1);
        EXPECT_TRUE(s.view->state(".menubar.edit.redoall"));

        // With undo switched off neither is enabled, whatever the history holds.
        s.view->click("undo", "0", "mOptEnableUndo");
        EXPECT_FALSE(a.options.undo);
        EXPECT_EQ(s.menubar->menustate["redo"], 0);
        EXPECT_FALSE(s.view->state(".menubar.edit.redo"));
        EXPECT_FALSE(s.frontend.toolbar->enabled["redo"]);
        s.view->click("undo", "1", "mOptEnableUndo");

        // While a deal is dealt every entry of the table is off; bookmarks keep theirs.
        m.run({"mSetBookmark", 0});
        EXPECT_TRUE(s.view->state(".menubar.edit.gotobookmark.bookmark1"));
        EXPECT_FALSE(s.view->state(".menubar.edit.gotobookmark.bookmark2"));
        m.disableMenus();
        EXPECT_FALSE(s.view->state(".menubar.file.saveas"));
        EXPECT_FALSE(s.view->state(".menubar.game.pause"));
        EXPECT_TRUE(s.view->state(".menubar.edit.gotobookmark.bookmark1"));

        // A finished game cannot be paused.
        a.game->finished = true;
        EXPECT_EQ(s.flags()["pause"], 0);
        EXPECT_FALSE(s.frontend.toolbar->enabled["pause"]);
        a.game->finished = false;
        a.game->quitGame(0);
    }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
}

TEST(MenuState, EntriesOfLaterWindowsStayDisabled) {
    MenubarShell s;
    s.script = {[&](Application&) {
        s.flags();
        // Help and the selectors have no window yet.
        EXPECT_FALSE(s.view->state(".menubar.help.rulesforthisgame"));
        EXPECT_FALSE(s.menubar->available("mSelectGameDialogWithPreview")) << "a front end without a selector";
        ASSERT_NE(s.view->tree.find(".menubar.select.allgames"), nullptr);
        EXPECT_FALSE(s.view->tree.find(".menubar.select.allgames")->enabled);
        EXPECT_FALSE(s.frontend.toolbar->enabled["rules"]);
        EXPECT_TRUE(s.menubar->available("mNewGame"));
        EXPECT_TRUE(s.view->state(".menubar.file.saveas"));
        s.menubar->run({"mQuit"});
    }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{7}));
}

TEST(MenuState, RandomGameEntriesFollowTheStatistics) {
    MenubarShell s;
    s.registrations = [](GameManager& gm) {
        gm.registerGame(testing_support::shellGameInfo<coretest::TestGame>(2, "Only"));
    };
    s.script = {[&](Application&) {
        const auto f = s.flags();
        for (const char* k : {"rndplayed", "rndwon", "rndnotwon", "rndnotplayed"}) EXPECT_EQ(f.at(k), 0) << k;
        EXPECT_TRUE(s.menubar->_mGetPossibleRandomGames("all").empty());
        s.menubar->run({"mQuit"});
    }};
    ASSERT_EQ(s.run({"--gameid=2"}), 0);
}

TEST(GameCommands, NewRestartAndNextNumberStayInTheLoop) {
    MenubarShell s;
    std::string first_number;
    s.script = {[&](Application& a) {
        auto& m = *s.menubar;
        m.run({"mRestart"});  // no move yet: nothing happens
        EXPECT_EQ(a.game->moves.index, 0);
        m.run({"mDeal"});
        m.run({"mRestart"});
        EXPECT_EQ(a.game->moves.index, 0);
        EXPECT_EQ(a.game->moves.history.size(), 0u);

        first_number = a.game->getGameNumber(false);
        // The deal being played, typed again, changes nothing.
        s.view->number_answer = {0, first_number};
        m.run({"mSelectGameById"});
        EXPECT_EQ(s.view->asked_number, first_number);
        EXPECT_EQ(a.game->getGameNumber(false), first_number);
        // A bad number shows the box and keeps the deal.
        s.view->number_answer = {0, "abc"};
        m.run({"mSelectGameById"});
        ASSERT_FALSE(s.frontend.dialog_script.shown.empty());
        EXPECT_EQ(s.frontend.dialog_script.shown.back().args.title, "Invalid game number");
        EXPECT_EQ(a.game->getGameNumber(false), first_number);
        // The box says why a number is refused and which numbers are taken,
        // and quotes a pasted text only as far as a number can go.
        const std::string two_999 = mpz_class(mpz_class(1) << 999).get_str();
        const std::string endless(10000, '9');
        const std::pair<std::string, std::string> refused[] = {
            {"abc", "Invalid game number\nabc\n\nA game number is written in digits"},
            {"0", "0 is not a game number: game numbers start at 1"},
            {"ms8589934592", "ms game numbers go from ms1 to ms8589934591"},
            {two_999, "Invalid game number\n" + two_999 + "\n\nThe number is too large: game numbers go from 1 to "
                                                         "2^999 - 1, numbers of up to 301 digits."},
            {endless, "Invalid game number\n" + endless.substr(0, 320) + "... (10000 characters)\n\nThe number is"},
        };
        for (const auto& [typed, text] : refused) {
            s.view->number_answer = {0, typed};
            m.run({"mSelectGameById"});
            EXPECT_NE(s.frontend.dialog_script.shown.back().args.text.find(text), std::string::npos)
                << s.frontend.dialog_script.shown.back().args.text.substr(0, 400);
        }
        EXPECT_EQ(a.game->getGameNumber(false), first_number);
        // The next number deals the following seed in place.
        m.run({"mNewGameWithNextId"});
        EXPECT_NE(a.game->getGameNumber(false), first_number);
        EXPECT_EQ(a.game->random->origin, RandomBase::ORIGIN_NEXT_GAME);

        m.run({"mNewGame"});
        m.run({"mSelectNextGameByName"});  // leaves the loop for the next game by name
    },
                [&](Application& a) {
                    EXPECT_EQ(a.game->id, 2);  // "Fallback Two" follows "Eight" by name
                    s.menubar->run({"mQuit"});
                }};
    ASSERT_EQ(s.run({"--gameid=8"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{8, 2}));
}

TEST(GameCommands, SaveOpenAndHoldAndQuit) {
    MenubarShell s;
    const std::string file = (s.home.path / "saved.tvo").string();
    int moves_saved = 0;
    s.script = {[&](Application& a) {
                    auto& m = *s.menubar;
                    m.run({"mDeal"});
                    moves_saved = a.game->moves.index;
                    s.flags();
                    s.view->files = {file};
                    m.run({"mSave"});  // no file name yet: asks for one
                    EXPECT_EQ(a.game->filename, file);
                    EXPECT_TRUE(s.view->state(".menubar.file.save"));
                    m.run({"mDeal"});
                    s.view->files = {file};
                    m.run({"mOpen"});  // the same game: the position comes back in place
                    EXPECT_EQ(a.game->moves.index, moves_saved);
                    m.run({"mHoldAndQuit"});  // never asks
                },
                [&](Application& a) {
                    EXPECT_EQ(a.game->id, 7);
                    EXPECT_EQ(a.game->moves.index, moves_saved);
                    s.menubar->run({"mQuit"});
                }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(s.app->options.game_holded, 7);
    // The next start finds the held game.
    s.restart();
    s.script = {[&](Application& a) {
        EXPECT_EQ(a.game->moves.index, moves_saved);
        a.game->quitGame(0);
    }};
    ASSERT_EQ(s.run({"--gameid=9"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{7}));
}

TEST(Toggles, CopyTheVariableAndRestoreTheMarkWhenBusy) {
    MenubarShell s;
    s.script = {[&](Application& a) {
                    // Built from the options.
                    EXPECT_EQ(s.view->getVar("compact_stacks"), "1");
                    EXPECT_EQ(s.view->getVar("mouse_type"), "drag-n-drop");
                    s.view->click("mouse_type", "sticky-mouse", "mOptMouseType");
                    EXPECT_EQ(a.options.mouse_type, "sticky-mouse");
                    // A refused toggle: the mark goes back to the option.
                    a.game->busy = 1;
                    s.view->click("shadow", "0", "mOptShadow");
                    EXPECT_TRUE(a.options.shadow);
                    EXPECT_EQ(s.view->getVar("shadow"), "1");
                    s.view->click("animations", "5", "mOptAnimations");
                    EXPECT_EQ(s.view->getVar("animations"), "3");
                    a.game->busy = 0;
                    // Compact long stacks restarts the game in place with its moves.
                    s.menubar->run({"mDeal"});
                    s.view->click("compact_stacks", "0", "mOptCompactStacks");
                },
                [&](Application& a) {
                    EXPECT_FALSE(a.options.compact_stacks);
                    EXPECT_EQ(a.game->moves.index, 1);
                    s.menubar->run({"mQuit"});
                }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{7, 7}));
}

TEST(GameMenus, FavoritesRecentAndTheGameMark) {
    MenubarShell s;
    s.script = {[&](Application& a) {
                    auto& m = *s.menubar;
                    EXPECT_FALSE(s.view->state(".menubar.file.favoritegames"));
                    EXPECT_TRUE(s.view->state(".menubar.file.addtofavorites"));
                    m.run({"mAddFavor"});
                    EXPECT_EQ(a.options.favorite_gameid, (std::vector<int>{7}));
                    EXPECT_TRUE(s.view->state(".menubar.file.favoritegames"));
                    EXPECT_TRUE(s.view->state(".menubar.file.removefromfavorites"));
                    EXPECT_EQ(s.view->menus[".menubar.file.favoritegames"].at(0).shown, "Seven");
                    // Recent games: the games, a separator and the clear command.
                    const auto& recent = s.view->menus[".menubar.file.recentgames"];
                    ASSERT_EQ(recent.size(), 3u);
                    EXPECT_EQ(recent.back().command.op, "mClearRecent");
                    // Picking the current game keeps its mark and the game.
                    s.view->click("gameid", "7", "mSelectGame");
                    EXPECT_EQ(s.view->getVar("gameid"), "7");
                    s.view->click("gameid", "9", "mSelectGame");
                },
                [&](Application& a) {
                    EXPECT_EQ(s.view->getVar("gameid"), "9");
                    EXPECT_EQ(a.options.recent_gameid, (std::vector<int>{9, 7}));
                    a.options.favorite_gameid.push_back(12345);  // unknown: skipped, kept
                    s.menubar->updateFavoriteGamesMenu();
                    EXPECT_EQ(s.view->menus[".menubar.file.favoritegames"].size(), 1u);
                    s.menubar->run({"mClearRecent"});
                    EXPECT_EQ(a.options.recent_gameid, (std::vector<int>{9}));
                    s.menubar->run({"mQuit"});
                }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
}

// A game no installed set can show is not started from the menus: the
// game in play stays as it stands, its mark too.
TEST(GameMenus, AGameNoCardSetFitsIsNotStarted) {
    MenubarShell s;
    s.resources.unshowable = {9};
    s.script = {[&](Application& a) {
        s.menubar->run({"mDeal"});
        ASSERT_EQ(a.game->moves.index, 1);
        s.view->click("gameid", "9", "mSelectGame");
        EXPECT_EQ(s.resources.asked_available, std::vector<int>{9});
        EXPECT_EQ(a.game->id, 7);
        EXPECT_EQ(a.game->moves.index, 1);
        EXPECT_EQ(a.nextgame.id, 0);
        EXPECT_EQ(s.view->getVar("gameid"), "7");
        s.view->click("gameid", "2", "mSelectGame");
    },
                [&](Application& a) {
                    EXPECT_EQ(a.game->id, 2);
                    s.menubar->run({"mQuit"});
                }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{7, 2}));
}

TEST(Toolbar, ButtonsRunTheirCommandsUnlessBusyOrHidden) {
    MenubarShell s;
    s.script = {[&](Application& a) {
        TavroToolbar tb(s.menubar);
        tb.connectGame(a.game.get());
        a.game->busy = 1;
        tb.press("new");
        EXPECT_EQ(a.game->moves.index, 0);
        a.game->busy = 0;
        s.menubar->run({"mDeal"});
        s.flags();
        tb.side = 0;  // hidden
        tb.press("undo");
        EXPECT_EQ(a.game->moves.index, 1);
        tb.side = 1;
        tb.press("undo");
        EXPECT_EQ(a.game->moves.index, 0);
        // Save always asks for a name.
        a.game->filename = (s.home.path / "x.tvo").string();
        tb.press("save");
        EXPECT_EQ(s.view->asked_save_file, "x.tvo");
        tb.press("quit");
    }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{7}));
}

TEST(HelpCommands, AboutIsOfferedAndShowsTheBox) {
    MenubarShell s;
    s.script = {[&](Application&) {
        const MenuNode* help = s.view->tree.find(".menubar.help");
        ASSERT_NE(help, nullptr);
        const MenuNode* about = nullptr;
        for (const MenuNode& n : help->children)
            if (n.command.op == "mHelpAbout") about = &n;
        ASSERT_NE(about, nullptr);
        EXPECT_TRUE(about->enabled);
        s.menubar->run({"mHelpAbout"});
        const auto& shown = s.frontend.dialog_script.shown;
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().kind, "about");
        EXPECT_EQ(shown.back().args.timeout, 0) << "asked for, it waits for the player";
        s.menubar->run({"mQuit"});
    }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
}

TEST(GameCommands, TheSelectorStartsTheChosenGameWithTheDealItShowed) {
    MenubarShell s;
    std::vector<std::pair<int, bool>> asked;
    std::deque<GameSelection> answers;
    s.frontend.game_selector = [&](int id, bool preview) {
        asked.emplace_back(id, preview);
        GameSelection a = answers.front();
        answers.pop_front();
        return a;
    };
    const std::shared_ptr<RandomBase> shown(construct_random("31337"));
    s.script = {[&](Application& a) {
                    s.flags();
                    ASSERT_NE(s.view->tree.find(".menubar.select.allgames"), nullptr);
                    EXPECT_TRUE(s.view->tree.find(".menubar.select.allgames")->enabled);
                    const std::size_t boxes = s.frontend.dialog_script.shown.size();
                    // The game being played, Cancel, Escape and another button change nothing.
                    answers = {{0, 0, 7, nullptr}, {0, 1, 9, shown}, {1, -1, 9, shown}, {0, 0, 9, shown}};
                    for (int i = 0; i < 3; ++i) {
                        s.menubar->run({i == 1 ? "mSelectGameDialog" : "mSelectGameDialogWithPreview"});
                        EXPECT_EQ(a.game->id, 7);
                        EXPECT_FALSE(a.game->finished);
                    }
                    // Select on another game ends this one towards it, asking nothing.
                    s.menubar->run({"mSelectGameDialogWithPreview"});
                    EXPECT_EQ(s.frontend.dialog_script.shown.size(), boxes);
                },
                [&](Application& a) {
                    EXPECT_EQ(a.game->random->initial_seed, shown->initial_seed) << "the deal the preview showed";
                    s.menubar->run({"mQuit"});
                }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{7, 9}));
    EXPECT_EQ(asked, (std::vector<std::pair<int, bool>>{{7, true}, {7, false}, {7, true}, {7, true}}));
}

TEST(CardSize, HandSetStepsAutoScalingAndSpreadStacks) {
    MenubarShell s;
    s.script = {[&](Application& a) {
        Options& o = a.options;
        TavroMenubar& m = *s.menubar;
        const auto entry = [&](const std::string& name) { return s.view->state(".menubar.options.cardsize." + name); };
        s.flags();
        EXPECT_TRUE(o.auto_scale);
        EXPECT_FALSE(entry("increasethecardsize")) << "the size follows the window";
        EXPECT_TRUE(entry("preserveaspectratio"));

        // Thirty steps reach 4 within rounding, and the next one does nothing.
        for (int i = 0; i < 30; ++i) m.run({"mIncreaseCardset"});
        EXPECT_NEAR(o.scale_x, 4.0, 1e-9);
        EXPECT_NEAR(o.scale_y, 4.0, 1e-9);
        const double top = o.scale_x;
        m.run({"mIncreaseCardset"});
        EXPECT_EQ(o.scale_x, top);
        EXPECT_FALSE(o.auto_scale);
        EXPECT_EQ(s.view->getVar("auto_scale"), "0");
        EXPECT_TRUE(entry("increasethecardsize"));
        EXPECT_FALSE(entry("preserveaspectratio"));

        // The test comes before the step: six steps down from 1 end at 0.4.
        m.run({"mResetCardset"});
        EXPECT_EQ(o.scale_x, 1.0);
        for (int i = 0; i < 7; ++i) m.run({"mDecreaseCardset"});
        EXPECT_NEAR(o.scale_x, 0.4, 1e-9);
        // The hand-set size gives the table that size and the window its natural one.
        const Size size = s.frontend.canvas->backend().configuredSize();
        EXPECT_EQ(size.width, static_cast<int>(std::nearbyint(a.game->width * o.scale_x)) + 2 * s.frontend.canvas->xmargin);
        EXPECT_EQ(s.frontend.root->geometry, "");

        // Spread stacks turns auto scaling off; Ctrl+0 turns spread stacks off,
        // and twice comes back to the hand-set size.
        m.run({"mOptAutoScale"});
        m.run({"mOptSpreadStacks"});
        EXPECT_TRUE(o.spread_stacks);
        EXPECT_FALSE(o.auto_scale);
        m.run({"mOptAutoScale"});
        EXPECT_TRUE(o.auto_scale);
        EXPECT_FALSE(o.spread_stacks);
        EXPECT_EQ(s.view->getVar("spread_stacks"), "0");
        m.run({"mOptAutoScale"});
        EXPECT_FALSE(o.auto_scale);
        EXPECT_NEAR(o.scale_x, 0.4, 1e-9);

        // The resampling entries copy their filter into the option.
        s.view->click("resampling", "3", "mOptResampling");
        EXPECT_EQ(o.resampling, 3);
        s.view->click("center_layout", "0", "mOptCenterLayout");
        EXPECT_FALSE(o.center_layout);
        s.menubar->run({"mQuit"});
    }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
}

}  // namespace
}  // namespace tavro
