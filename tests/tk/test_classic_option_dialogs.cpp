// The classic player and sound dialogs under the real shell, opened from
// their menu entries and driven from the keyboard; the options (and the
// options file) read back. With TAVRO_GUI_SCREENSHOT set to a folder, each
// dialog is also saved there as a picture.
#include <fstream>
#include <iterator>

#include "classic_fixture.h"

namespace tavro::classictest {
namespace {

TEST_F(ClassicWindows, PlayerNameFromTheListAndEscapeKeeps) {
    // Bea has statistics: the list offers her beside Ann.
    play([&] {
        app->statistics.updateStats("Bea", *app->game, 1);
        EXPECT_TRUE(entryEnabled(".menubar.options.playeroptions"));
        const std::string before = fileText();
        open({"mOptPlayerOptions"}, "Set player options", [&](const std::string& w) {
            for (const char* k : {"<KeyPress-z>", "<KeyPress-o>"}) key(w, k);
            key(w, "<KeyPress-Escape>");
        });
        EXPECT_EQ(app->options.player, "Ann");
        EXPECT_EQ(fileText(), before);

        open({"mOptPlayerOptions"}, "Set player options", [&](const std::string& w) {
            const std::string entry = w + ".content.f.name";
            EXPECT_EQ(focused(w), entry);
            EXPECT_EQ(tk().str({entry, "get"}), "Ann");
            EXPECT_EQ(buttonLabels(w), (std::vector<std::string>{"OK", "Cancel"}));
            // "Choose...": the names in a list; Down then Up selects the first, OK takes it.
            std::vector<std::string> listed;
            when("Select name", [&](const std::string& list) {
                const std::string box = list + ".content.f.list";
                EXPECT_EQ(focused(list), box);
                for (const auto& n : tk().call({box, "get", 0, "end"}).elements()) listed.push_back(n.str());
                key(list, "<KeyPress-Down>");
                key(list, "<KeyPress-Down>");
                shot("classic-select-name");
                key(list, "<KeyPress-Return>");
            });
            tabTo(w, w + ".content.f.choose");
            pressButton(w);
            EXPECT_EQ(listed, (std::vector<std::string>{"Ann", "Bea"}));
            EXPECT_EQ(tk().str({entry, "get"}), "Bea");
            tabTo(w, w + ".content.f.stats");
            key(w, "<KeyPress-space>");  // statistics off
            shot("classic-player");
            key(w, "<KeyPress-Return>");
        });
        EXPECT_EQ(app->options.player, "Bea");
        const Options o = saved();
        EXPECT_EQ(o.player, "Bea");
        EXPECT_FALSE(o.update_player_stats);

        // Cancel in the list changes nothing; a name of blanks is not taken.
        open({"mOptPlayerOptions"}, "Set player options", [&](const std::string& w) {
            const std::string entry = w + ".content.f.name";
            when("Select name", [&](const std::string& list) {
                key(list, "<KeyPress-Down>");
                key(list, "<KeyPress-Escape>");
            });
            tabTo(w, w + ".content.f.choose");
            pressButton(w);
            EXPECT_EQ(tk().str({entry, "get"}), "Bea");
            tk().call({entry, "delete", 0, "end"});
            tk().call({entry, "insert", 0, "   "});
            key(w, "<KeyPress-Return>");
        });
        EXPECT_EQ(app->options.player, "Bea");
    });
    EXPECT_EQ(err.str().find("rror"), std::string::npos) << err.str();
}

struct ClassicSound : ClassicWindows {
    std::string audio;
    void SetUp() override {
        audio = home / "audio.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", audio.c_str(), 1);
        ClassicWindows::SetUp();
        writeOptions("sound = True\nmusic = True\nsound_sample_volume = 70\n[sound_samples]\ndrop = False\n");
    }
};

// The mend: Apply writes into the options, and Cancel afterwards puts every
// value of the opening back into that same options object, the sample
// switches too; Escape is Cancel, while the close button keeps the changes.
TEST_F(ClassicSound, ApplyThenCancelPutsEverythingBackInTheSameOptions) {
    play([&] {
        const Options* const options = &app->options;
        const std::string before = fileText();
        EXPECT_TRUE(entryEnabled(".menubar.options.sound"));
        open({"mOptSoundDialog"}, "Sound settings", [&](const std::string& w) {
            const std::string f = w + ".content.f", s = w + ".content.samples";
            // Volumes, no music switch; Apply is there.
            EXPECT_EQ(tk().str({"winfo", "class", f + ".sample_volume"}), "Scale");
            EXPECT_EQ(tk().integer({"winfo", "exists", f + ".music"}), 0);
            EXPECT_EQ(buttonLabels(w), (std::vector<std::string>{"OK", "Apply", "Cancel"}));
            tabTo(w, s + ".s_deal");
            key(w, "<KeyPress-space>");  // Deal off
            tabTo(w, f + ".sound");
            key(w, "<KeyPress-space>");  // sound off
            tk().call({f + ".sample_volume", "set", 20});
            key(w, "<Alt-KeyPress-a>");
            EXPECT_FALSE(app->options.sound_samples["deal"]);
            EXPECT_FALSE(app->options.sound);
            EXPECT_EQ(app->options.sound_sample_volume, 20);
            shot("classic-sound");
            key(w, "<KeyPress-Escape>");
        });
        EXPECT_EQ(&app->options, options);
        EXPECT_TRUE(app->options.sound_samples["deal"]);
        EXPECT_TRUE(app->options.sound);
        EXPECT_EQ(app->options.sound_sample_volume, 70);
        EXPECT_TRUE(app->options.music) << "the dialog has no music switch";
        EXPECT_EQ(fileText(), before);

        // OK keeps a change; so does the window's close button.
        open({"mOptSoundDialog"}, "Sound settings", [&](const std::string& w) {
            tabTo(w, w + ".content.samples.s_undo");
            key(w, "<KeyPress-space>");
            key(w, "<KeyPress-Return>");
        });
        EXPECT_FALSE(saved().sound_samples.at("undo"));
        open({"mOptSoundDialog"}, "Sound settings", [&](const std::string& w) {
            tabTo(w, w + ".content.samples.s_redo");
            key(w, "<KeyPress-space>");
            tk().call(tk().call({"wm", "protocol", w, "WM_DELETE_WINDOW"}).elements());
        });
        EXPECT_FALSE(saved().sound_samples.at("redo"));
    });
}

TEST_F(ClassicWindows, SoundWithoutMusicHasNoVolumesNorApply) {
    ::setenv("SDL_AUDIODRIVER", "none-such", 1);
    play([&] {
        open({"mOptSoundDialog"}, "Sound settings", [&](const std::string& w) {
            EXPECT_EQ(tk().integer({"winfo", "exists", w + ".content.f.sample_volume"}), 0);
            EXPECT_EQ(buttonLabels(w), (std::vector<std::string>{"OK", "Cancel"}));
            tabTo(w, w + ".content.samples.s_flip");
            key(w, "<KeyPress-space>");
            key(w, "<Alt-KeyPress-c>");
        });
        EXPECT_TRUE(app->options.sound_samples["flip"]);
    });
}

}  // namespace
}  // namespace tavro::classictest
