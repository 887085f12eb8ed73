// The sound clients: the shared sample rules over a fake back end, and the
// mixer for real through SDL's "disk" audio driver, which writes what it
// plays to a file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>

#include "app/audioclient.h"
#include "engine/core/options.h"
#include "app_test_util.h"
#include "../support/wait.h"

namespace tavro {
namespace {

using testing_app::TempDir;
namespace fs = std::filesystem;

// A back end that records what reaches it and answers as told.
class FakeBackend : public AudioClient {
public:
    explicit FakeBackend(std::ostream* err) : AudioClient(err) { audiodev = true; }
    std::vector<std::string> started;
    int answer = 1;
    bool throws = false;

protected:
    int _playSample(const std::string& file, int, int, int) override {
        if (throws) throw std::runtime_error("broken device");
        started.push_back(file);
        return answer;
    }
};

AudioHost hostFor(Options& opt, const std::map<std::string, std::string>& files) {
    return AudioHost{&opt, [files](const std::string& name) -> std::optional<std::string> {
                         const auto it = files.find(name);
                         if (it == files.end()) return std::nullopt;
                         return it->second;
                     }};
}

TEST(AudioClient, LoopingSampleHoldsOffEqualAndLowerPriorities) {
    Options opt;
    std::ostringstream err;
    FakeBackend c(&err);
    c.connectServer(hostFor(opt, {{"deal", "/s/deal.wav"}, {"drop", "/s/drop.wav"}}));
    ASSERT_EQ(c.playSample("deal", 100, 999999), 1);
    EXPECT_EQ(c.playSample("drop", 100), 0);
    EXPECT_EQ(c.playSample("drop", 50), 0);
    EXPECT_EQ(c.playSample("drop", 101), 1);
    EXPECT_EQ(c.sample_priority, 101);
    EXPECT_EQ(c.sample_loop, 0);
    ASSERT_EQ(c.playSample("deal", 100, 999999), 1);
    c.stopSamples();
    EXPECT_EQ(c.sample_priority, -1);
    EXPECT_EQ(c.playSample("drop", 0), 1);
    EXPECT_EQ(c.started, (std::vector<std::string>{"/s/deal.wav", "/s/drop.wav", "/s/deal.wav", "/s/drop.wav"}));
}

TEST(AudioClient, RefusesWithoutReachingTheBackEnd) {
    struct Case {
        const char* what;
        std::function<void(Options&, FakeBackend&)> setup;
        const char* name;
    };
    const std::vector<Case> cases = {
        {"sound off", [](Options& o, FakeBackend&) { o.sound = false; }, "drop"},
        {"unknown sample", [](Options&, FakeBackend&) {}, "nosuch"},
        {"relative file", [](Options&, FakeBackend&) {}, "relative"},
        {"destroyed", [](Options&, FakeBackend& c) { c.destroy(); }, "drop"},
    };
    for (const Case& k : cases) {
        Options opt;
        std::ostringstream err;
        FakeBackend c(&err);
        c.connectServer(hostFor(opt, {{"drop", "/s/drop.wav"}, {"relative", "s/rel.wav"}}));
        k.setup(opt, c);
        EXPECT_EQ(c.playSample(k.name, 5), 0) << k.what;
        EXPECT_TRUE(c.started.empty()) << k.what;
        EXPECT_EQ(c.sample_priority, -1) << k.what;
    }
}

TEST(AudioClient, AFailedStartRecordsNothing) {
    Options opt;
    std::ostringstream err;
    FakeBackend c(&err);
    c.connectServer(hostFor(opt, {{"deal", "/s/deal.wav"}}));
    c.answer = 0;
    EXPECT_EQ(c.playSample("deal", 100, 999999), 0);
    c.answer = 1;
    c.throws = true;
    EXPECT_EQ(c.playSample("deal", 100, 999999), 0);
    EXPECT_NE(err.str().find("broken device"), std::string::npos);
    EXPECT_EQ(c.sample_priority, -1);
    EXPECT_EQ(c.sample_loop, 0);
}

TEST(AudioClient, AutomaticChoiceWithSoundSwitchedOffIsSilent) {
    Options opt;
    auto c = chooseAudioClient(true, std::nullopt, hostFor(opt, {}));
    EXPECT_FALSE(c->canPlaySound());
    EXPECT_EQ(c->playSample("drop"), 0);
}

// The mixer library (some seventy libraries with SDL's video ones) is loaded
// only where SDL may find a sound output.
TEST(AudioClient, TheMixerIsLoadedOnlyWhereASoundOutputMayBe) {
    struct Case {
        std::vector<std::string> files;  // under the root
        std::map<std::string, std::string> env;
        bool likely;
    };
    const Case cases[] = {
        {{}, {}, false},
        {{"dev/null", "etc/hosts"}, {{"HOME", "/home/p"}, {"XDG_RUNTIME_DIR", "/run/user/1"}}, false},
        {{}, {{"SDL_AUDIODRIVER", "disk"}}, true},
        {{}, {{"PULSE_SERVER", "tcp:host"}}, true},
        {{"run/user/1/pulse/native"}, {{"XDG_RUNTIME_DIR", "/run/user/1"}}, true},
        {{"run/user/1/pipewire-0"}, {{"XDG_RUNTIME_DIR", "/run/user/1"}}, true},
        {{"home/p/.asoundrc"}, {{"HOME", "/home/p"}}, true},
        {{"etc/asound.conf"}, {}, true},
        {{"dev/dsp"}, {}, true},
        {{"dev/snd/pcmC0D0p"}, {}, true},
        {{"dev/snd/pcmC0D0c", "dev/snd/controlC0"}, {}, false},  // capture and control only
    };
    for (const auto& c : cases) {
        TempDir root;
        std::string what;
        for (const auto& f : c.files) {
            fs::create_directories((root.root / f).parent_path());
            std::ofstream(root.root / f) << "";
            what += f + " ";
        }
        for (const auto& [k, v] : c.env) what += k + "=" + v + " ";
        const auto env = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(soundOutputLikely(root.root.string(), env), c.likely) << what;
    }
}

// ---- The mixer, playing into a file ----

// A mono 16-bit WAV of a tone.
void writeTone(const std::string& file, double seconds, int rate = 22050) {
    const int n = static_cast<int>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + n * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(n * 2);
    for (int i = 0; i < n; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(12000 * std::sin(i * 0.1))));
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        output = dir.root / "out.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        writeTone(dir.root / "drop.wav", 0.2);
        writeTone(dir.root / "long.wav", 0.6);
        dir.write("broken.wav", "RIFF not a wave at all");
        files = {{"drop", (dir.root / "drop.wav").string()},
                 {"long", (dir.root / "long.wav").string()},
                 {"broken", (dir.root / "broken.wav").string()}};
    }
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
    }
    std::unique_ptr<AudioClient> mixer() {
        auto c = createMixerAudioClient(&err);
        c->connectServer(hostFor(opt, files));
        return c;
    }
    // How many 16-bit values of the output are not silence.
    std::size_t loudSamples() const {
        std::ifstream in(output, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::size_t loud = 0;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            std::int16_t v;
            std::memcpy(&v, bytes.data() + i, 2);
            if (std::abs(v) > 1000) ++loud;
        }
        return loud;
    }

    TempDir dir;
    fs::path output;
    Options opt;
    std::ostringstream err;
    std::map<std::string, std::string> files;
};

TEST_F(MixerTest, PlaysASampleIntoTheOutput) {
    auto c = mixer();
    ASSERT_TRUE(c->hasDevice());
    EXPECT_TRUE(c->canPlayMusic());
    ASSERT_EQ(c->playSample("drop"), 1);
    // The output device writes what it plays in its own time.
    testing_support::waitUntil([&] { return loudSamples() > 1000u; });
    c->destroy();
    EXPECT_GT(loudSamples(), 1000u);
    EXPECT_EQ(c->playSample("drop"), 0);  // destroyed: no device
}

TEST_F(MixerTest, SilenceWithSoundOff) {
    opt.sound = false;
    auto c = mixer();
    EXPECT_EQ(c->playSample("drop"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    c->destroy();
    EXPECT_EQ(loudSamples(), 0u);
}

TEST_F(MixerTest, LowerPriorityWaitsUntilTheSampleEnds) {
    auto c = mixer();
    ASSERT_EQ(c->playSample("long", 30), 1);
    EXPECT_EQ(c->playSample("drop", 10), 0);
    EXPECT_EQ(c->playSample("drop", 30), 0);
    // Once the long sample has ended, however long the device takes over it.
    EXPECT_TRUE(testing_support::waitUntil([&] { return c->playSample("drop", 10) == 1; }));
    // A higher priority cuts the current sample short.
    EXPECT_EQ(c->playSample("long", 40), 1);
}

TEST_F(MixerTest, ASampleThatFailsToLoadRecordsNothing) {
    auto c = mixer();
    ASSERT_EQ(c->playSample("drop", 5), 1);
    c->stopSamples();
    EXPECT_EQ(c->playSample("broken", 100, 999999), 0);
    EXPECT_EQ(c->sample_priority, -1);
    EXPECT_EQ(c->sample_loop, 0);
    EXPECT_NE(err.str().find("broken.wav"), std::string::npos);
    // Nothing loops, so a low priority still plays.
    EXPECT_EQ(c->playSample("drop", 0), 1);
}

TEST_F(MixerTest, MusicPlaysThePlaylistOverAndOver) {
    writeTone(dir.root / "a.wav", 0.1);
    writeTone(dir.root / "b.wav", 0.1);
    auto c = mixer();
    const std::vector<std::string> list = {(dir.root / "a.wav").string(), (dir.root / "missing.ogg").string(),
                                           (dir.root / "b.wav").string()};
    c->playContinuousMusic(list);
    // The missing title costs a pause and is passed over.
    ASSERT_TRUE(testing_support::waitUntil([&] { return mixerTitlesPlayed(*c).size() >= 3; }));
    const auto played = mixerTitlesPlayed(*c);
    EXPECT_EQ(std::vector<std::size_t>(played.begin(), played.begin() + 3), (std::vector<std::size_t>{0, 2, 0}));
    c->destroy();
}

TEST_F(MixerTest, MusicStopsAndRestartsWithTheOptionsAndEndsOnDestroy) {
    // Titles long enough that a stop waiting for the title's end is told
    // from one that does not by far more than a busy machine's slowness.
    writeTone(dir.root / "a.wav", 20);
    writeTone(dir.root / "b.wav", 20);
    auto c = mixer();
    c->playContinuousMusic({(dir.root / "a.wav").string(), (dir.root / "b.wav").string()});
    ASSERT_TRUE(testing_support::waitUntil([&] { return mixerTitlesPlayed(*c).size() == 1; }));
    c->playNextMusic();  // skips to the next title after the pause
    ASSERT_TRUE(testing_support::waitUntil([&] { return mixerTitlesPlayed(*c).size() == 2; }));
    EXPECT_EQ(mixerTitlesPlayed(*c)[1], 1u);
    opt.music = false;
    const auto before = std::chrono::steady_clock::now();
    c->updateSettings();  // the thread has ended when this returns
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    EXPECT_EQ(c->getMusicInfo(), 0);
    opt.music = true;
    c->updateSettings();  // from the first title again
    ASSERT_TRUE(testing_support::waitUntil([&] { return mixerTitlesPlayed(*c).size() == 3; }));
    EXPECT_EQ(mixerTitlesPlayed(*c)[2], 0u);
    c->destroy();  // joins the thread while a title plays
    EXPECT_FALSE(c->hasDevice());
}

}  // namespace
}  // namespace tavro

namespace tavro {
namespace {

// The OSS player writing to a plain file in place of the sound device.
TEST(OSSAudioClient, PlaysSamplesThroughItsChildAndEndsIt) {
    TempDir dir;
    std::ostringstream err;
    EXPECT_THROW(createOSSAudioClient(&err, (dir.root / "no-dsp").string()), std::runtime_error);
    const std::string device = dir.write("dsp", "");
    writeTone(dir.root / "drop.wav", 0.05);
    Options opt;
    auto c = createOSSAudioClient(&err, device);
    EXPECT_FALSE(c->canPlayMusic());
    c->startServer();
    c->connectServer(hostFor(opt, {{"drop", (dir.root / "drop.wav").string()}}));
    ASSERT_TRUE(c->hasDevice());
    // Two requests in a row both play, one after the other.
    EXPECT_EQ(c->playSample("drop", 5), 1);
    EXPECT_EQ(c->playSample("drop", 5), 1);
    c->destroy();  // waits for the player to end
    EXPECT_FALSE(c->hasDevice());
    std::ifstream in(device, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // 0.05 s at 22050 Hz, twice, as unsigned 8-bit frames around 128.
    ASSERT_EQ(bytes.size(), 2u * 1102u);
    std::size_t loud = 0;
    for (const char b : bytes) loud += std::abs(static_cast<unsigned char>(b) - 128) > 8;
    EXPECT_GT(loud, bytes.size() / 2);
}

}  // namespace
}  // namespace tavro
