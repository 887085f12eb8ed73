// The option dialogs and the small Game-menu dialogs under the real shell:
// each is opened from its menu entry (or key), driven with key presses
// through Tk's own bindings (Tab from control to control, space on a check
// button, Return for the default button, Alt+letter, Escape), and the
// options file is read back: OK writes what the dialog shows, Cancel leaves
// the file as it was. With TAVRO_GUI_SCREENSHOT set to a folder, each
// dialog is also saved there as a picture.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "../app/shell_fixture.h"
#include "../support/gui.h"
#include "../support/paths.h"
#include "app/app.h"
#include "app/main_program.h"
#include "app/options_file.h"
#include "app/savedgame_files.h"
#include "engine/core/game.h"
#include "tile/frontend.h"
#include "tile/tileresources.h"
#include "ui/tktile/tkmenubar.h"

namespace tavro {
namespace {

using testing_support::TempDir;
using tktile::Obj;

// Fixture shared by the dialog tests: each test gets its own home folder holding options.cfg, a Tk
// front end, its resources and an Application wired to them through AppServices, so the file the
// dialogs write can be read back in isolation.
struct TkOptionDialogs : ::testing::Test {
    TempDir home;
    std::unique_ptr<tile::TileFrontEnd> frontend;
    std::unique_ptr<tile::TileResources> resources;
    SavedGameFiles savedgames;
    GameManager games;
    std::ostringstream out, err;
    std::unique_ptr<Application> app;
    // Folder for screenshots from TAVRO_GUI_SCREENSHOT; empty means shot() does nothing.
    std::string shots;

    void SetUp() override {
        if (!testing_support::usePrivateDisplay()) GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
        // The file is written before the application exists, so every test starts from player Ann
        // and confirm off, the values the player test expects and changes.
        testing_support::writeText(home / "options.cfg",
                                   "[general]\nsplashscreen = False\nconfirm = False\nplayer = Ann\n");
        if (const char* s = std::getenv("TAVRO_GUI_SCREENSHOT"); s != nullptr) shots = s;
        frontend = std::make_unique<tile::TileFrontEnd>();
        resources = std::make_unique<tile::TileResources>(*frontend);
        app = std::make_unique<Application>(
            AppServices{*frontend, *resources, savedgames, &err, home.path.string(), &games});
        // Attached only after the Application is built, since the Application itself takes the
        // resources by reference.
        resources->attach(*app);
    }
    // The sound tests set these SDL variables with setenv; unsetting them keeps a disk or missing
    // audio driver from reaching later tests in the same process.
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
    }
    tktile::Interp& tk() { return frontend->toolkit.tk; }

    // Starts the game and blocks in mainloop; two timers do the work there: `dismiss` closes stray
    // cardset error windows, and `run` waits for the game to be idle, runs `steps`, then quits,
    // which ends mainloop and returns here.
    void play(std::function<void()> steps) {
        auto& t = tk();
        // Reschedules itself every 50 ms for the whole run; its by-reference captures stay valid
        // because play does not return before mainloop does.
        std::function<void()> dismiss = [&] {
            for (const auto& w : t.call({"winfo", "children", "."}).elements()) {
                if (t.str({"winfo", "class", w}) != "Tavro" || t.str({"wm", "title", w}) != "Cardset error") continue;
                // `wm protocol w WM_DELETE_WINDOW` returns the window's close handler script, and
                // calling its words closes the window as the window manager would.
                t.call(t.call({"wm", "protocol", w, "WM_DELETE_WINDOW"}).elements());
            }
            frontend->toolkit.timers.after(50, dismiss);
        };
        frontend->toolkit.timers.after(50, dismiss);
        std::function<void()> run = [&] {
            if (app->game && app->game->busy) {
                frontend->toolkit.timers.after(50, run);
                return;
            }
            steps();
            // Quitting only when a game exists; the quit is what lets mainloop, and so play,
            // return.
            if (app->game) frontend->menubar->mQuit();
        };
        frontend->on_first_draw = run;
        // Registers the single game the run starts with --gameid=7; its zero redeals and two
        // alternative names are what the Game Info rows are checked against.
        const GameRegistrar registrar = [](GameManager& gm, bool) {
            GameInfoArgs a;
            a.id = 7;
            a.name = "Seven";
            a.decks = 1;
            a.redeals = 0;
            a.altnames = {"Sept", "Siete"};
            a.gameclass.name = "Seven";
            a.gameclass.create = [](const GameInfo& gi) { return std::make_unique<coretest::TestGame>(gi); };
            gm.registerGame(GameInfo(std::move(a)));
        };
        // An ASSERT in a void helper returns from play only; the captured error stream is shown to
        // explain the failure.
        ASSERT_EQ(tavro_init(*app, {testing_support::buildDir() + "/tavro", "--gameid=7"}, registrar, out), 0)
            << err.str();
        app->mainloop();
    }

    // The shown window of that title, among the main window's and their own.
    std::string window(const std::string& title, const std::string& parent = ".") {
        // Depth-first over Tavro toplevels, so a dialog opened over another dialog, such as the
        // font chooser over the fonts dialog, is found too; only a mapped window matches, and an
        // empty string means none.
        auto& t = tk();
        for (const auto& w : t.call({"winfo", "children", parent}).elements()) {
            if (t.str({"winfo", "class", w}) != "Tavro") continue;
            if (t.str({"wm", "title", w}) == title && t.integer({"winfo", "ismapped", w}) == 1) return w.str();
            if (const std::string inner = window(title, w.str()); !inner.empty()) return inner;
        }
        return {};
    }
    // Runs the command; once the window of that title is shown, `drive` works it.
    void open(const MenuCommand& command, const std::string& title, std::function<void(const std::string&)> drive) {
        // The lookup is armed before the command runs, and `seen` is checked as soon as run
        // returns, so the driver must have found and worked the window while the command was still
        // in progress.
        int tries = 0;
        bool seen = false;
        std::function<void()> look = [&] {
            const std::string w = window(title);
            if (w.empty()) {
                // At most 100 polls 50 ms apart, about five seconds, before giving up; `seen` then
                // stays false.
                if (++tries < 100) frontend->toolkit.timers.after(50, look);
                return;
            }
            seen = true;
            tk().update();
            drive(w);
            // `w` is captured by value since this timer fires after `look` has returned; `this`
            // reaches tk().
            frontend->toolkit.timers.after(300, [this, w] {
                // A driver that stopped at a failure leaves its window open: close it.
                if (tk().integer({"winfo", "exists", w}) == 1)
                    tk().call(tk().call({"wm", "protocol", w, "WM_DELETE_WINDOW"}).elements());
            });
        };
        frontend->toolkit.timers.after(50, look);
        frontend->menubar->run(command);
        EXPECT_TRUE(seen) << title << " did not open";
    }
    // A key pressed in the window: it goes to the widget that has the focus in it.
    void key(const std::string& w, const std::string& sequence) {
        // `focus -lastfor` names the widget that last had the focus inside w's toplevel; with
        // none, the key goes to the window itself.
        std::string target = tk().str({"focus", "-lastfor", w});
        if (target.empty()) target = w;
        // Tk drops key events while the application has no focus on the display.
        tk().call({"focus", "-force", target});
        tk().call({"event", "generate", target, sequence});
        // Processing pending events here lets the bindings the key fires finish before the caller
        // reads the result.
        tk().update();
    }
    void keys(const std::string& w, const std::vector<std::string>& sequences) {
        for (const auto& s : sequences) key(w, s);
    }
    // Widget with the focus in the window, as Tk's Tab traversal left it.
    std::string focused(const std::string& w) { return tk().str({"focus", "-lastfor", w}); }
    // Presses Tab until the widget has the focus.
    void tabTo(const std::string& w, const std::string& widget) {
        // At most 40 Tabs, enough to cycle through these dialogs; the ASSERT then fails only this
        // helper, and the caller carries on.
        for (int i = 0; i < 40 && focused(w) != widget; ++i) key(w, "<KeyPress-Tab>");
        ASSERT_EQ(focused(w), widget);
    }
    // Takes the whole root window with ImageMagick's import; its errors are thrown away, so a
    // missing tool only loses the picture.
    void shot(const std::string& name) {
        if (shots.empty()) return;
        tk().update();
        std::system(("import -window root '" + shots + "/" + name + ".png' 2>/dev/null").c_str());
    }
    std::string fileText() { return testing_support::readText(home / "options.cfg"); }
    // Reads the options as stored on disk, not as held in memory; load errors go to a stream that
    // is discarded.
    Options saved() {
        Options o;
        std::ostringstream e;
        OptionsFile().load(o, home / "options.cfg", e);
        return o;
    }
    // An entry the view has no record for has an empty menu and counts as not enabled.
    bool entryEnabled(const std::string& entry) {
        const auto* view = dynamic_cast<tktile::TkMenubarView*>(&frontend->menubar->view());
        const MenuRecord r = view->record(entry);
        return !r.menu.empty() && tk().str({r.menu, "entrycget", r.index, "-state"}) == "normal";
    }
};

// Each entry checked here opens one of the dialogs exercised below.
TEST_F(TkOptionDialogs, MenuEntriesAreEnabled) {
    play([&] {
        for (const char* e : {".menubar.options.sound", ".menubar.options.fonts", ".menubar.options.colors",
                              ".menubar.options.timeouts", ".menubar.options.playeroptions",
                              ".menubar.game.comments"})
            EXPECT_TRUE(entryEnabled(e)) << e;
    });
}

// Two rounds: Escape after an edit must leave memory and file alone; OK after edits must write all
// three values.
TEST_F(TkOptionDialogs, PlayerOptionsOkWritesAndEscapeKeeps) {
    play([&] {
        // Escape after typing a new name: nothing changes, not even the file.
        const std::string before = fileText();
        open({"mOptPlayerOptions"}, "Set player options", [&](const std::string& w) {
            // Control+slash is Tk's select-all in an entry, so the typed letters replace the name
            // before Escape throws it away.
            key(w, "<Control-KeyPress-slash>");
            for (const char* k : {"<KeyPress-z>", "<KeyPress-o>", "<KeyPress-e>"}) key(w, k);
            key(w, "<KeyPress-Escape>");
        });
        EXPECT_EQ(app->options.player, "Ann");
        EXPECT_EQ(fileText(), before);

        open({"mOptPlayerOptions"}, "Set player options", [&](const std::string& w) {
            // The name combobox must take the focus when the dialog opens.
            const std::string combo = w + ".content.f.name";
            EXPECT_EQ(focused(w), combo);
            EXPECT_EQ(tk().str({combo, "get"}), "Ann");
            // Selecting the whole text makes the typed letters replace "Ann" instead of being
            // added to it.
            tk().call({combo, "selection", "range", 0, "end"});
            for (const char* k : {"<KeyPress-z>", "<KeyPress-o>", "<KeyPress-e>"}) key(w, k);
            tabTo(w, w + ".content.f.confirm");
            // Confirm starts off from the options file, so one space turns it on.
            key(w, "<KeyPress-space>");  // confirm on
            key(w, "<KeyPress-Tab>");
            key(w, "<KeyPress-space>");  // statistics off
            shot("dialog-player");
            // Return fires the default button, OK.
            key(w, "<KeyPress-Return>");
        });
        EXPECT_EQ(app->options.player, "zoe");
        const Options o = saved();
        EXPECT_EQ(o.player, "zoe");
        EXPECT_TRUE(o.confirm);
        EXPECT_FALSE(o.update_player_stats);
    });
}

// Escape first must leave the file as read before; OK after the same moves must write both
// timeouts.
TEST_F(TkOptionDialogs, TimeoutsOkWritesTheScalesAndCancelKeeps) {
    play([&] {
        const std::string before = fileText();
        // Of the six TFrame rows of the delays frame only the first two are set: the demo and the
        // hint timeouts, per the comment at the OK round.
        const auto setScales = [&](const std::string& w, double a, double b) {
            // The scales take no focus: they are moved as a drag leaves them.
            const std::string lf = w + ".content.f.delays";
            std::vector<std::string> scales;
            for (const auto& c : tk().call({"winfo", "children", lf}).elements())
                if (tk().str({"winfo", "class", c}) == "TFrame") scales.push_back(c.str());
            ASSERT_EQ(scales.size(), 6u);
            const auto to = [&](const std::string& frame, double end) {
                const std::string s = frame + ".scale";
                EXPECT_EQ(tk().str({s, "cget", "-takefocus"}), "0");
                // Where a drag to that end leaves the slider, and the call the drag makes.
                const std::string step = tk().str({s, "cget", end > 1 ? "-to" : "-from"});
                tk().call({s, "set", step});
                // Setting the value only moves the slider; the scale's own command is then run
                // with the new value, the call a drag would make.
                tk().call({"eval", tk().str({s, "cget", "-command"}) + " " + step});
            };
            to(scales[0], a);
            to(scales[1], b);
        };
        open({"mOptTimeouts"}, "Set timeouts", [&](const std::string& w) {
            setScales(w, 99, 0);
            key(w, "<KeyPress-Escape>");
        });
        EXPECT_EQ(fileText(), before);
        open({"mOptTimeouts"}, "Set timeouts", [&](const std::string& w) {
            setScales(w, 99, 0);  // demo at the right end, hint at the left end
            shot("dialog-timeouts");
            key(w, "<KeyPress-Return>");
        });
        const Options o = saved();
        EXPECT_DOUBLE_EQ(o.timeout("demo"), 9.9);
        EXPECT_DOUBLE_EQ(o.timeout("hint"), 0.2);
        EXPECT_DOUBLE_EQ(app->options.timeout("demo"), 9.9);
    });
}

// The chooser's result must reach the sample text, yet Escape on the fonts dialog must keep both
// the file and the Small font unchanged.
TEST_F(TkOptionDialogs, FontsFromTheChooserAndCancelInTheChooserKeepsTheSlot) {
    play([&] {
        // A known starting font, so the sample after a cancelled chooser can be compared exactly.
        app->options.fonts["small"] = Font{"HELVETICA", 10, {}};
        const std::string before = fileText();
        bool chooser_seen = false;
        // Change... of the Small row, then Bold and Italic in the chooser, OK there;
        // `ok` ends the fonts dialog with OK, else with Escape.
        const auto drive = [&](bool chooser_ok, bool ok) {
            // Flags are captured by value because the returned driver runs after drive() has
            // returned; the rest are play's locals, alive for the whole run.
            return [&, chooser_ok, ok](const std::string& w) {
                const std::string change = w + ".content.f.b_small";
                tabTo(w, change);
                int tries = 0;
                // Armed before space presses Change..., because the sample is read as soon as that
                // key returns, so the chooser is worked from inside that key press.
                std::function<void()> look = [&] {
                    const std::string c = window("Select font");
                    if (c.empty()) {
                        if (++tries < 100) frontend->toolkit.timers.after(50, look);
                        return;
                    }
                    chooser_seen = true;
                    tk().update();
                    const std::string list = c + ".content.f.list";
                    // HELVETICA finds its family, whatever its case, when Tk has it.
                    const auto sel = tk().call({list, "curselection"}).elements();
                    // The family is checked only when the list has a selection, since the
                    // installed fonts decide whether Helvetica is present.
                    if (!sel.empty()) {
                        EXPECT_EQ(tk().str({list, "get", sel[0]}), "Helvetica");
                    }
                    tabTo(c, c + ".content.f.bold");
                    key(c, "<KeyPress-space>");
                    // From Bold one Tab reaches the next check, Italic, and space turns it on.
                    key(c, "<KeyPress-Tab>");
                    key(c, "<KeyPress-space>");
                    shot("dialog-font-chooser");
                    key(c, chooser_ok ? "<KeyPress-Return>" : "<KeyPress-Escape>");
                };
                frontend->toolkit.timers.after(50, look);
                key(w, "<KeyPress-space>");
                const std::string sample = tk().str({w + ".content.f.s_small", "cget", "-text"});
                // With the chooser's OK the sample gains both styles, e.g. "... 10 italic bold";
                // cancelled, only the size follows the family.
                const std::string tail = chooser_ok ? " 10 italic bold" : " 10";
                EXPECT_TRUE(sample.size() > tail.size() && sample.ends_with(tail)) << sample;
                if (!chooser_ok) {
                    // Cancelled, the family keeps its upper case as stored, not the spelling Tk
                    // lists.
                    EXPECT_EQ(sample, "HELVETICA 10");
                }
                shot("dialog-fonts");
                key(w, ok ? "<KeyPress-Return>" : "<KeyPress-Escape>");
            };
        };
        // Round one cancels both windows; round two accepts the chooser but cancels the fonts
        // dialog.
        open({"mOptFonts"}, "Set fonts", drive(false, false));
        EXPECT_TRUE(chooser_seen);
        open({"mOptFonts"}, "Set fonts", drive(true, false));
        EXPECT_EQ(fileText(), before);
        ASSERT_TRUE(app->options.fonts["small"].has_value());
        // The chooser's styles did not survive the cancelled fonts dialog.
        EXPECT_TRUE(app->options.fonts["small"]->styles.empty());
    });
}

TEST_F(TkOptionDialogs, FontsOkWritesTheChosenFont) {
    play([&] {
        open({"mOptFonts"}, "Set fonts", [&](const std::string& w) {
            // Change... of the Fixed row; in the chooser only Bold is turned on before its OK.
            tabTo(w, w + ".content.f.b_fixed");
            int tries = 0;
            std::function<void()> look = [&] {
                const std::string c = window("Select font");
                if (c.empty()) {
                    if (++tries < 100) frontend->toolkit.timers.after(50, look);
                    return;
                }
                tk().update();
                tabTo(c, c + ".content.f.bold");
                key(c, "<KeyPress-space>");
                key(c, "<KeyPress-Return>");
            };
            frontend->toolkit.timers.after(50, look);
            key(w, "<KeyPress-space>");
            key(w, "<KeyPress-Return>");
        });
        // OK builds the game again with the new fonts; that round ends the run.
        const Game* old = app->game.get();
        // Polls every 100 ms until a new, idle game object exists; `old` is only compared, never
        // dereferenced.
        std::function<void()> quit = [&, old] {
            if (app->game && app->game.get() != old && !app->game->busy) frontend->menubar->mQuit();
            else frontend->toolkit.timers.after(100, quit);
        };
        frontend->toolkit.timers.after(100, quit);
    });
    // Read after play returns, once the rebuilt game has quit.
    const Options o = saved();
    ASSERT_TRUE(o.fonts.at("fixed").has_value());
    // The file stores the chosen styles as this list, roman first.
    EXPECT_EQ(o.fonts.at("fixed")->styles, (std::vector<std::string>{"roman", "bold"}));
}

TEST_F(TkOptionDialogs, ColorsOkWritesAndCancelKeeps) {
    play([&] {
        const std::string before = fileText();
        // The chooser is the toolkit's; its answer is what a pick gives.
        tk().call({"rename", "tk_chooseColor", "::tavro_real_chooseColor"});
        tk().call({"proc", "tk_chooseColor", "args", "return #123456"});
        // First round cancels with Alt+C, second accepts with Alt+O; only the second may reach the
        // file.
        for (const bool ok : {false, true}) {
            open({"mOptColors"}, "Set colors", [&](const std::string& w) {
                tabTo(w, w + ".content.f.b_hintarrow");
                key(w, "<KeyPress-space>");
                EXPECT_EQ(tk().str({w + ".content.f.s_hintarrow", "cget", "-text"}), "#123456");
                shot("dialog-colors");
                key(w, ok ? "<Alt-KeyPress-o>" : "<Alt-KeyPress-c>");
            });
            if (!ok) {
                EXPECT_EQ(fileText(), before);
                EXPECT_NE(app->options.colors["hintarrow"], "#123456");
            }
        }
        tk().call({"rename", "tk_chooseColor", ""});
        tk().call({"rename", "::tavro_real_chooseColor", "tk_chooseColor"});
        EXPECT_EQ(saved().colors.at("hintarrow"), "#123456");
    });
}

// A colour Tk does not know, from a hand-edited options file, still opens the
// dialog; OK keeps it, so nothing is lost.
TEST_F(TkOptionDialogs, ColorsDialogOpensOverAnUnknownColour) {
    // The colour is set only in memory, as if loaded from an edited file.
    play([&] {
        app->options.colors["piles"] = "no such colour";
        open({"mOptColors"}, "Set colors", [&](const std::string& w) {
            EXPECT_EQ(tk().str({w + ".content.f.s_piles", "cget", "-text"}), "no such colour");
            key(w, "<KeyPress-Return>");
        });
        EXPECT_EQ(app->options.colors["piles"], "no such colour");
    });
}

TEST_F(TkOptionDialogs, SoundApplyPlaysDropAndCancelPutsEverythingBack) {
    // SDL's disk driver writes the mixed output to the named file, so what is played can be
    // measured; both are set before play so the mixer opens with them.
    const std::string audio = home / "audio.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", audio.c_str(), 1);
    // Sound and music on with the drop sample off, so Apply can show that "drop" still sounds.
    testing_support::writeText(home / "options.cfg",
                               "[general]\nsplashscreen = False\nconfirm = False\nplayer = Ann\n"
                               "sound = True\nmusic = True\n[sound_samples]\ndrop = False\n");
    // Reads the audio file as 16-bit samples in native byte order and counts those with a
    // magnitude above 500; a trailing odd byte is skipped, and a missing file counts 0.
    const auto loud = [&] {
        std::ifstream in(audio, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::size_t n = 0;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            std::int16_t v;
            std::memcpy(&v, bytes.data() + i, 2);
            if (std::abs(v) > 500) ++n;
        }
        return n;
    };
    play([&] {
        const std::string before = fileText();
        std::size_t after_apply = 0;
        open({"mOptSoundDialog"}, "Sound settings", [&](const std::string& w) {
            const std::string f = w + ".content.f", s = w + ".content.samples";
            // The mixer plays music: the volumes, the music switch and Apply are there.
            EXPECT_EQ(tk().integer({"winfo", "exists", f + ".music"}), 1);
            EXPECT_EQ(tk().integer({"winfo", "exists", w + ".bottom.b1"}), 1);
            tabTo(w, s + ".s_deal");
            key(w, "<KeyPress-space>");  // Deal off
            tabTo(w, f + ".music");
            key(w, "<KeyPress-space>");  // music off
            // Counted just before Apply, so the later count measures only what Apply and the next
            // 0.6 s produced.
            const std::size_t quiet = loud();
            // Alt+A presses Apply, which puts the changes into the options in memory at once.
            key(w, "<Alt-KeyPress-a>");  // Apply: written, and "drop" is heard though its switch is off
            EXPECT_FALSE(app->options.sound_samples["deal"]);
            EXPECT_FALSE(app->options.music);
            frontend->toolkit.timers.sleep(0.6);
            after_apply = loud();
            EXPECT_GT(after_apply, quiet + 1000);
            shot("dialog-sound");
            key(w, "<KeyPress-Escape>");
        });
        // Escape after Apply restores the earlier values in memory and leaves the file as it was.
        EXPECT_TRUE(app->options.sound_samples["deal"]);
        EXPECT_TRUE(app->options.music);
        EXPECT_EQ(fileText(), before);

        // OK keeps the change; closing the window would too.
        open({"mOptSoundDialog"}, "Sound settings", [&](const std::string& w) {
            tabTo(w, w + ".content.samples.s_undo");
            key(w, "<KeyPress-space>");
            key(w, "<KeyPress-Return>");
        });
        EXPECT_FALSE(saved().sound_samples.at("undo"));
        // Closing through the window's delete handler keeps the change, as OK does.
        open({"mOptSoundDialog"}, "Sound settings", [&](const std::string& w) {
            tabTo(w, w + ".content.samples.s_redo");
            key(w, "<KeyPress-space>");
            tk().call(tk().call({"wm", "protocol", w, "WM_DELETE_WINDOW"}).elements());
        });
        EXPECT_FALSE(saved().sound_samples.at("redo"));
    });
}

TEST_F(TkOptionDialogs, SilentClientShowsNoMusicControlsAndCancelStillCancels) {
    ::setenv("SDL_AUDIODRIVER", "none-such", 1);
    play([&] {
        const std::string before = fileText();
        open({"mOptSoundDialog"}, "Sound settings", [&](const std::string& w) {
            EXPECT_EQ(tk().integer({"winfo", "exists", w + ".content.f.music"}), 0);
            EXPECT_EQ(tk().integer({"winfo", "exists", w + ".content.f.lsample_volume"}), 0);
            std::vector<std::string> labels;
            for (const auto& b : tk().call({"winfo", "children", w + ".bottom"}).elements())
                if (tk().str({"winfo", "class", b}) == "TButton") labels.push_back(tk().str({b, "cget", "-text"}));
            EXPECT_EQ(labels, (std::vector<std::string>{"OK", "Cancel"}));
            tabTo(w, w + ".content.samples.s_flip");
            key(w, "<KeyPress-space>");
            key(w, "<Alt-KeyPress-c>");
        });
        // Alt+C is Cancel here: the flip sample stays on and the file is unchanged.
        EXPECT_TRUE(app->options.sound_samples["flip"]);
        EXPECT_EQ(fileText(), before);
    });
}

TEST_F(TkOptionDialogs, GameInfoOnTheSlashKey) {
    play([&] {
        std::vector<std::pair<std::string, std::string>> rows;
        open({"mPlayerStats", 106}, "Game Info", [&](const std::string& w) {
            const std::string f = w + ".content.f";
            // Rows are read as label/value pairs l0/v0, l1/v1, ... until the next label widget
            // does not exist.
            for (int i = 0; tk().integer({"winfo", "exists", f + ".l" + std::to_string(i)}) == 1; ++i)
                rows.emplace_back(tk().str({f + ".l" + std::to_string(i), "cget", "-text"}),
                                  tk().str({f + ".v" + std::to_string(i), "cget", "-text"}));
            shot("dialog-gameinfo");
            key(w, "<KeyPress-Return>");
        });
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"Name:", "Seven"}));
        // The game's ID appears among the rows, whatever its position.
        EXPECT_NE(std::find(rows.begin(), rows.end(), std::pair<std::string, std::string>{"ID:", "7"}), rows.end());
        const auto has = [&](const std::string& label, const std::string& value) {
            return std::find(rows.begin(), rows.end(), std::pair{label, value}) != rows.end();
        };
        // No redeals still shows its 0; several alternative names take a line each.
        EXPECT_TRUE(has("Redeals:", "0"));
        EXPECT_TRUE(has("Alt names:", "Sept\nSiete"));
        // No flags and no release list: no rows for them.
        for (const auto& [label, value] : rows) {
            EXPECT_NE(label, "Flags:");
            EXPECT_NE(label, "Tavro version:");
        }
    });
}

TEST_F(TkOptionDialogs, CommentEditorKeepsItsTextAndEndsOnlyByItsButtons) {
    play([&] {
        // The editor's title carries the current game number.
        open({"mEditGameComment"}, "Comments for " + app->game->getGameNumber(true), [&](const std::string& w) {
            const std::string text = w + ".content.text";
            EXPECT_EQ(focused(w), text);
            EXPECT_EQ(tk().str({"wm", "resizable", w}), "1 1");  // the comments command asks for it
            // Neither Escape nor Return closes the editor; Return only adds a line end.
            key(w, "<KeyPress-Escape>");  // stays open
            key(w, "<KeyPress-Return>");  // a line end, no button
            EXPECT_EQ(tk().integer({"winfo", "exists", w}), 1);
            // Cleared so the saved text is only what is typed next.
            tk().call({text, "delete", "1.0", "end"});
            for (const char* k : {"<KeyPress-a>", "<KeyPress-b>", "<KeyPress-c>"}) key(w, k);
            // The confirmation box that follows is answered when it comes.
            int tries = 0;
            // The box that follows OK is answered with Return once it appears, polled like the
            // dialogs.
            std::function<void()> info = [&] {
                const std::string box = window("Tavro Info");
                if (box.empty()) {
                    if (++tries < 100) frontend->toolkit.timers.after(50, info);
                    return;
                }
                key(box, "<KeyPress-Return>");
            };
            frontend->toolkit.timers.after(50, info);
            key(w, "<Alt-KeyPress-o>");
        });
        // A Tk text widget always ends in a newline, so the saved comment is "abc\n", both in the
        // game and in comments.txt.
        EXPECT_EQ(app->game->gsaveinfo.comment, "abc\n");
        EXPECT_EQ(testing_support::readText(home / "comments.txt"), "abc\n");
    });
}

}  // namespace
}  // namespace tavro
