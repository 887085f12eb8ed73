// The Solitaire Wizard's commands on the headless shell: a new custom game is
// written, loaded and played; editing replaces it under its id; deleting
// hides it and removes its file and statistics; a game installed with the
// program is never changed or removed. Also the file commands'
// board export and import, and custom-game files that cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/gameselector.h"
#include "app/wizard.h"
#include "games/custom.h"
#include "games/registry.h"
#include "menubar_fixture.h"

namespace tavro {
namespace {

using testing_support::MenubarShell;
namespace fs = std::filesystem;

std::string plugins(const MenubarShell& s) { return (s.home.path / "plugins").string(); }

bool customMenuHas(MenubarShell& s, const std::string& label) {
    for (const auto& e : s.view->menus[".menubar.select.customgames"])
        if (e.label == label) return true;
    return false;
}

TEST(WizardCommands, NewEditAndDeleteACustomGame) {
    MenubarShell s;
    s.frontend.wizard = [](WizardValues& v) {
        v.applyPreset(*findPreset("Klondike"));
        // A name that would be a path, a hidden file and an option at once.
        v.setText("name", "-../../x/My\tGame");
        return std::pair{0, 0};
    };
    const std::string file = plugins(s) + "/customgame1.game";
    s.script = {
        [&](Application& a) {
            s.menubar->run({"mWizard"});
            EXPECT_TRUE(fs::exists(file));
        },
        [&](Application& a) {
            ASSERT_EQ(a.game->id, 200001);
            EXPECT_EQ(a.game->s.rows.size(), 7u);
            EXPECT_TRUE(s.flags()["custom_game"]);
            EXPECT_TRUE(customMenuHas(s, "-../../x/My\tGame"));
            // Its name never becomes a path of its own.
            const std::string proposed = s.menubar->defaultFileName(".tvo");
            EXPECT_EQ(proposed.find('/'), std::string::npos) << proposed;
            EXPECT_NE(proposed.front(), '-');
            a.statistics.games_stats[std::string("player")][200001].num_won = 3;
            // Edit: ten rows, same file and id; the statistics stay.
            const GameInfo& before = a.game->gameinfo;
            s.frontend.wizard = [](WizardValues& v) {
                EXPECT_EQ(v.get("preset").text, "Klondike");
                EXPECT_EQ(v.get("rows_num").number, 7);
                EXPECT_EQ(v.get("reserves_num").number, 0);
                v.setNumber("rows_num", 10);
                return std::pair{0, 0};
            };
            s.menubar->run({"mWizardEdit"});
            // The running game's record stays valid while it is replaced.
            EXPECT_EQ(before.id, 200001);
        },
        [&](Application& a) {
            ASSERT_EQ(a.game->id, 200001);
            EXPECT_EQ(a.game->s.rows.size(), 10u);
            EXPECT_EQ(a.statistics.games_stats[std::string("player")][200001].num_won, 3);
            EXPECT_EQ(std::distance(fs::directory_iterator(plugins(s)), fs::directory_iterator()), 1);
            s.menubar->run({"mWizardDelete"});
        },
        [&](Application& a) {
            EXPECT_EQ(a.game->id, 2);
            EXPECT_FALSE(fs::exists(file));
            EXPECT_FALSE(customMenuHas(s, "-../../x/My\tGame"));
            EXPECT_FALSE(a.statistics.games_stats[std::string("player")].contains(200001));
            for (const auto& e : s.view->menus[".menubar.select.allgamesbyname"]) EXPECT_NE(e.label, "-../../x/My\tGame");
            const SelectorTreeData tree = buildGameTree(*a.gdb, {});
            ASSERT_FALSE(tree.rootnodes.empty());
            for (const auto& leaf : tree.rootnodes.front()->getContents())
                EXPECT_NE(leaf->key(), std::optional<SelectorKey>(200001));
            // A new game does not take the id of the one deleted in this run,
            // and the name of a deleted game is free again.
            s.frontend.wizard = [](WizardValues& v) {
                v.setText("name", "-../../x/My\tGame");
                return std::pair{0, 0};
            };
            s.menubar->run({"mWizard"});
        },
        [&](Application& a) {
            EXPECT_EQ(a.game->id, 200002);
            a.game->quitGame(0);
        },
    };
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{7, 200001, 200001, 2, 200002}));
}

TEST(WizardCommands, NewGamesTakeTheFirstFreeNumberAndBrokenFilesAreSkipped) {
    MenubarShell s;
    fs::create_directories(plugins(s));
    const auto write = [&](const std::string& name, const std::string& body) {
        std::ofstream(plugins(s) + "/" + name) << "tavro-custom-game 1\n" << body;
    };
    write("customgame1.game", "gameid = 200001\nname = \"First\"\n");
    write("customgame3.game", "gameid = 200003\nname = \"Third\"\n");
    write("customgame4.game", "gameid = 200004\nname = \"Broken\"\ntalon = \"Deal to nowhere\"\n");
    s.frontend.wizard = [](WizardValues&) { return std::pair{0, 0}; };
    s.script = {
        [&](Application& a) {
            EXPECT_NE(a.gdb->get(200001), nullptr);
            EXPECT_NE(a.gdb->get(200003), nullptr);
            EXPECT_EQ(a.gdb->get(200004), nullptr);
            s.menubar->run({"mWizard"});
        },
        [&](Application& a) {
            EXPECT_EQ(a.game->id, 200002);
            EXPECT_EQ(a.game->gameinfo.name, "My Game");
            EXPECT_TRUE(fs::exists(plugins(s) + "/customgame2.game"));
            // All defaults: only the id is stored.
            EXPECT_EQ(readCustomGameFile(plugins(s) + "/customgame2.game").entries.size(), 1u);
            a.game->quitGame(0);
        },
    };
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    EXPECT_NE(s.err.str().find("error loading plugin " + plugins(s) + "/customgame4.game: line 4: the setting "
                                                                          "\"talon\" has no choice"),
              std::string::npos)
        << s.err.str();
}

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Custom games installed with the program are every player's: Edit saves the
// changes as a game of the player's own and Delete leaves them. In the
// player's folder a link is the player's (Delete takes the link, Edit writes
// where it leads) and a FIFO put in a file's place is left alone.
TEST(WizardCommands, OnlyThePlayersOwnCustomGameFilesAreChanged) {
    enum class Setup { None, Fifo };
    struct Case {
        const char* what;
        int id;
        const char* command;
        Setup setup;
        std::vector<int> played;
        std::vector<std::string> boxes;  // a part of each box shown, in order
    };
    const std::vector<Case> cases = {
        {"installed, edited", 200500, "mWizardEdit", Setup::None, {7, 200500, 200003}, {"installed with the program"}},
        {"installed beside the player's folder, edited", 200600, "mWizardEdit", Setup::None, {7, 200600, 200003},
         {"installed with the program"}},
        {"installed, deleted", 200500, "mWizardDelete", Setup::None, {7, 200500}, {"cannot be deleted"}},
        {"the player's link, deleted", 200002, "mWizardDelete", Setup::None, {7, 200002, 2}, {"Delete the game Linked?"}},
        {"the player's link, edited", 200002, "mWizardEdit", Setup::None, {7, 200002, 200002}, {}},
        {"the player's file made a FIFO, deleted", 200001, "mWizardDelete", Setup::Fifo, {7, 200001},
         {"not a regular file"}},
        {"the player's file made a FIFO, edited", 200001, "mWizardEdit", Setup::Fifo, {7, 200001},
         {"Error while saving game."}},
    };
    // One case's failed assertion ends that case only.
    const auto check = [](const Case& c) {
        MenubarShell s;
        const fs::path own = plugins(s), shared = s.home.path / "share" / "plugins",
                       // A string-prefix test would take this folder for the player's.
                       beside = plugins(s) + "-shared", kept = s.home.path / "dotfiles" / "linked.game";
        for (const fs::path& d : {own, shared, beside, kept.parent_path()}) fs::create_directories(d);
        const auto write = [](const fs::path& file, int id, const std::string& name) {
            std::ofstream(file) << "tavro-custom-game 1\ngameid = " << id << "\nname = \"" << name << "\"\n";
        };
        write(shared / "installed.game", 200500, "Shared");
        write(beside / "beside.game", 200600, "Beside");
        write(own / "customgame1.game", 200001, "Mine");
        write(kept, 200002, "Linked");
        fs::create_symlink(kept, own / "customgame2.game");
        const std::string installed = fileText(shared / "installed.game"), besides = fileText(beside / "beside.game");

        s.frontend.wizard = [](WizardValues& v) {
            v.setNumber("rows_num", 10);
            return std::pair{0, 0};
        };
        s.script = {
            [&](Application& a) {
                for (const fs::path& d : {shared, beside})
                    loadPluginFolder(*a.gdb, d.string(), [](const std::string& file, const std::string& error) {
                        ADD_FAILURE() << file << ": " << error;
                    });
                s.menubar->_mSelectGame(c.id);
            },
            [&](Application& a) {
                if (c.setup == Setup::Fifo) {
                    fs::remove(own / "customgame1.game");
                    ASSERT_EQ(::mkfifo((own / "customgame1.game").c_str(), 0600), 0);
                }
                a.statistics.games_stats[std::string("player")][c.id].num_won = 3;
                s.frontend.dialog_script.shown.clear();
                s.menubar->run({c.command});
                if (c.played.size() == 2) a.game->quitGame(0);
            },
        };
        ASSERT_EQ(s.run({"--gameid=7"}), 0);
        EXPECT_EQ(s.played, c.played);
        const auto& shown = s.frontend.dialog_script.shown;
        EXPECT_EQ(shown.size(), c.boxes.size());
        for (std::size_t i = 0; i < std::min(shown.size(), c.boxes.size()); ++i)
            EXPECT_NE(shown[i].args.text.find(c.boxes[i]), std::string::npos) << shown[i].args.text;

        // Installed files stay as they were, and so do their games.
        EXPECT_EQ(fileText(shared / "installed.game"), installed);
        EXPECT_EQ(fileText(beside / "beside.game"), besides);
        for (const int id : {200500, 200600}) {
            ASSERT_NE(s.app->gdb->get(id), nullptr);
            EXPECT_EQ(s.app->gdb->get(id)->si.game_type & GI::GT_HIDDEN, 0);
        }
        // A deleted game's statistics go; those of a game that stays are kept.
        EXPECT_EQ(s.app->statistics.games_stats[std::string("player")].contains(c.id), c.played.back() != 2);
        // The edited copy of an installed game is the player's next custom game.
        ASSERT_EQ(fs::exists(own / "customgame3.game"), c.played.back() == 200003);
        if (c.played.back() == 200003) {
            EXPECT_EQ(readCustomGameFile((own / "customgame3.game").string()).find("rows_num")->number, 10);
        }
        // The player's link: deleted, the link goes and what it led to stays;
        // edited, it stays a link and what it leads to holds the change.
        EXPECT_EQ(fs::is_symlink(own / "customgame2.game"), c.played.back() != 2);
        ASSERT_TRUE(fs::exists(kept));
        const CustomGameEntry* rows = readCustomGameFile(kept.string()).find("rows_num");
        EXPECT_EQ(rows != nullptr, c.played.back() == 200002);
        if (c.setup == Setup::Fifo) {
            EXPECT_TRUE(fs::is_fifo(own / "customgame1.game"));
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        check(c);
    }
}

// A custom game under a built-in game's name would be refused by the next
// start: it is refused before its file is written.
TEST(WizardCommands, ABuiltInGamesNameIsRefusedBeforeTheFileIsWritten) {
    MenubarShell s;
    s.frontend.wizard = [](WizardValues& v) {
        v.setText("name", "Seven");
        return std::pair{0, 0};
    };
    s.script = {[&](Application& a) {
        s.frontend.dialog_script.shown.clear();
        s.menubar->run({"mWizard"});
        ASSERT_EQ(s.frontend.dialog_script.shown.size(), 1u);
        EXPECT_NE(s.frontend.dialog_script.shown[0].args.text.find("duplicate game name Seven"), std::string::npos)
            << s.frontend.dialog_script.shown[0].args.text;
        EXPECT_FALSE(fs::exists(plugins(s) + "/customgame1.game"));
        EXPECT_EQ(a.gdb->getGameByName("Seven"), std::optional<int>(7));
        a.game->quitGame(0);
    }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{7}));
}

TEST(WizardCommands, AFailedSaveShowsTheErrorAndKeepsTheGame) {
    MenubarShell s;
    s.frontend.wizard = [](WizardValues&) { return std::pair{0, 0}; };
    s.script = {[&](Application& a) {
        // The plug-in folder is a file: nothing can be written there.
        fs::remove_all(a.dn.plugins);
        std::ofstream(a.dn.plugins) << "x";
        s.frontend.dialog_script.shown.clear();
        s.menubar->run({"mWizard"});
        ASSERT_EQ(s.frontend.dialog_script.shown.size(), 1u);
        EXPECT_EQ(s.frontend.dialog_script.shown[0].args.title, "Save game error");
        EXPECT_NE(s.frontend.dialog_script.shown[0].args.text.find("Error while saving game."), std::string::npos);
        EXPECT_EQ(a.game->id, 7);
        // Cancelled: nothing happens.
        s.frontend.wizard = [](WizardValues&) { return std::pair{1, -1}; };
        s.menubar->run({"mWizard"});
        EXPECT_EQ(s.frontend.dialog_script.shown.size(), 1u);
        a.game->quitGame(0);
    }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{7}));
}

// The rows' cards as text, bottom first.
std::string rowsText(const Game& g) {
    std::string out;
    for (const Stack* r : g.s.rows) {
        for (const AbstractCard* c : r->cards) out += c->str() + " ";
        out += "| ";
    }
    return out;
}

TEST(FileCommands, BoardFilesGoOutAndComeBack) {
    MenubarShell s;
    s.registrations = [](GameManager& gm) { registerGames(gm); };
    s.script = {[&](Application& a) {
        s.frontend.dialog_script.shown.clear();  // the first run's About box
        const std::string board = (s.home.path / "deal.board").string();
        ASSERT_TRUE(a.game->getSolverClass());
        EXPECT_EQ(s.menubar->defaultFileName(".board"), "freecell-" + a.game->getGameNumber(false) + ".board");
        s.view->files.push_back(board);
        s.menubar->run({"mExportCurrentLayout"});
        ASSERT_TRUE(fs::exists(board));
        const std::string dealt = rowsText(*a.game);

        s.menubar->run({"mNewGame"});
        ASSERT_NE(rowsText(*a.game), dealt);
        // A file that does not exist: nothing happens, no dialog.
        ::setenv("TAVRO_DEBUG_IMPORT", (s.home.path / "none.board").c_str(), 1);
        s.menubar->run({"mImportStartingLayout"});
        EXPECT_TRUE(s.frontend.dialog_script.shown.empty());
        ::setenv("TAVRO_DEBUG_IMPORT", board.c_str(), 1);
        s.menubar->run({"mImportStartingLayout"});
        EXPECT_EQ(rowsText(*a.game), dealt);
        EXPECT_TRUE(s.frontend.dialog_script.shown.empty());

        // The same card twice: the import error box, then a fresh deal that plays.
        std::string text;
        {
            std::ifstream in(board);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        const std::string first = text.substr(0, text.find(' '));
        const auto second_line = text.find('\n') + 1;
        text.replace(second_line, text.find(' ', second_line) - second_line, first);
        std::ofstream(board) << text;
        s.menubar->run({"mImportStartingLayout"});
        ASSERT_EQ(s.frontend.dialog_script.shown.size(), 1u);
        EXPECT_EQ(s.frontend.dialog_script.shown[0].args.title, "Import game error");
        EXPECT_EQ(a.game->busy, 0);
        EXPECT_EQ(a.game->s.rows[0]->cards.size(), 7u);
        ::unsetenv("TAVRO_DEBUG_IMPORT");
        a.game->quitGame(0);
    }};
    ASSERT_EQ(s.run({"--gameid=8"}), 0);
}

TEST(FileCommands, GamesWithoutASolverExportAndImportNothing) {
    MenubarShell s;
    s.script = {[&](Application& a) {
        s.frontend.dialog_script.shown.clear();  // the first run's About box
        s.menubar->run({"mExportCurrentLayout"});
        s.menubar->run({"mImportStartingLayout"});
        ASSERT_EQ(s.frontend.dialog_script.shown.size(), 2u);
        EXPECT_EQ(s.frontend.dialog_script.shown[0].args.text, "\nUnsupported game for export.\n");
        EXPECT_EQ(s.frontend.dialog_script.shown[1].args.title, "Import game error");
        // Open with a folder or a missing file does nothing.
        s.view->files = {s.home.path.string(), (s.home.path / "none.tvo").string()};
        s.menubar->run({"mOpen"});
        s.menubar->run({"mOpen"});
        EXPECT_EQ(s.savedgames.loads, 0);
        EXPECT_EQ(s.frontend.dialog_script.shown.size(), 2u);
        // Save as proposes the save name and the deal's number.
        s.menubar->run({"mSaveAs"});
        EXPECT_EQ(s.view->asked_save_file, "seven-" + a.game->getGameNumber(false) + ".tvo");
        a.game->quitGame(0);
    }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
}

}  // namespace
}  // namespace tavro
