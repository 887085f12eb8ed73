// The mixer client on SDL2_mixer. Samples start and stop on the event
// thread; the music thread alone loads and plays titles. Every mixer call on
// either thread is made under one lock, and the thread's waits are on a
// condition, so a stop is seen at once and `destroy` joins the thread
// before the mixer is closed.
//
// The mixer library is loaded with dlopen, not linked: it brings SDL with its
// video libraries and some sixty others, over a hundred milliseconds to load
// and megabytes of memory. A machine with no sound output to be found never
// loads it; otherwise its loading starts beside start-up
// (preloadMixerLibrary) and the client, made later, takes it from there.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "app/audioclient.h"
#include "engine/core/options.h"

namespace tavro {

namespace fs = std::filesystem;

bool soundOutputLikely(const std::string& root, const std::function<const char*(const char*)>& env) {
    const auto set = [&](const char* name) {
        const char* v = env(name);
        return v != nullptr && *v != '\0';
    };
    // A driver asked for by name (the "disk" and "dummy" ones need no device).
    if (set("SDL_AUDIODRIVER") || set("PULSE_SERVER")) return true;
    std::error_code ec;
    const auto exists = [&](const fs::path& p) { return fs::exists(fs::path(root) / p.relative_path(), ec); };
    if (set("XDG_RUNTIME_DIR")) {
        const fs::path run(env("XDG_RUNTIME_DIR"));
        if (exists(run / "pulse" / "native") || exists(run / "pipewire-0")) return true;
    }
    if (set("HOME") && exists(fs::path(env("HOME")) / ".asoundrc")) return true;
    if (exists("/etc/asound.conf") || exists("/dev/dsp")) return true;
    // An ALSA playback device: pcmC<card>D<device>p.
    for (const auto& entry : fs::directory_iterator(fs::path(root) / "dev" / "snd", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && !name.empty() && name.back() == 'p') return true;
    }
    return false;
}

namespace {

void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints a page of errors on a machine without a sound card; the
// client reports a failure to open in its own words, so the library's are muted.
void muteAlsaErrors() {
    void* asound = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (asound == nullptr) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(asound, "snd_lib_error_set_handler"))) set(&quietAlsa);
    dlclose(asound);
}

// The calls of SDL and SDL_mixer the client makes, found in the loaded library.
struct MixerLibrary {
    decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&::SDL_GetError) GetError = nullptr;
    decltype(&::SDL_RWFromFile) RWFromFile = nullptr;
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_VolumeChunk) VolumeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;
    // Frees what SDL keeps for a thread it did not start (its error text);
    // older libraries lack it.
    decltype(&::SDL_TLSCleanup) TLSCleanup = nullptr;
    std::string error;  // why it did not load; empty when it did

    Mix_Chunk* LoadWAV(const char* file) const { return LoadWAV_RW(RWFromFile(file, "rb"), 1); }
};

// Loaded once for the run (a library that started threads is not unloaded).
const MixerLibrary& mixerLibrary() {
    static const MixerLibrary lib = [] {
        MixerLibrary l;
        void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* e = dlerror();
            l.error = e != nullptr ? e : "libSDL2_mixer-2.0.so.0 not found";
            return l;
        }
        bool all = true;
        const auto find = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
            if (fn == nullptr) {
                all = false;
                l.error = std::string("libSDL2_mixer-2.0.so.0 has no ") + name;
            }
        };
        find(l.InitSubSystem, "SDL_InitSubSystem");
        find(l.QuitSubSystem, "SDL_QuitSubSystem");
        find(l.GetError, "SDL_GetError");
        find(l.RWFromFile, "SDL_RWFromFile");
        find(l.Init, "Mix_Init");
        find(l.Quit, "Mix_Quit");
        find(l.OpenAudio, "Mix_OpenAudio");
        find(l.CloseAudio, "Mix_CloseAudio");
        find(l.AllocateChannels, "Mix_AllocateChannels");
        find(l.LoadWAV_RW, "Mix_LoadWAV_RW");
        find(l.FreeChunk, "Mix_FreeChunk");
        find(l.VolumeChunk, "Mix_VolumeChunk");
        find(l.PlayChannelTimed, "Mix_PlayChannelTimed");
        find(l.Playing, "Mix_Playing");
        find(l.HaltChannel, "Mix_HaltChannel");
        find(l.LoadMUS, "Mix_LoadMUS");
        find(l.FreeMusic, "Mix_FreeMusic");
        find(l.PlayMusic, "Mix_PlayMusic");
        find(l.HaltMusic, "Mix_HaltMusic");
        find(l.VolumeMusic, "Mix_VolumeMusic");
        find(l.PlayingMusic, "Mix_PlayingMusic");
        l.TLSCleanup = reinterpret_cast<decltype(l.TLSCleanup)>(dlsym(handle, "SDL_TLSCleanup"));
        if (!all) l.InitSubSystem = nullptr;
        return l;
    }();
    return lib;
}

class MixerAudioClient : public AudioClient {
public:
    // Throws when no sound output is to be found, or the mixer library does
    // not load or start: the automatic choice then goes on to the next client.
    explicit MixerAudioClient(std::ostream* err) : AudioClient(err) {
        if (!soundOutputLikely("/", [](const char* name) { return std::getenv(name); }))
            throw std::runtime_error("no sound output found");
        const MixerLibrary& m = mix();
        if (m.InitSubSystem == nullptr) throw std::runtime_error("cannot load the mixer: " + m.error);
        if (m.InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER) != 0)
            throw std::runtime_error(std::string("SDL audio: ") + m.GetError());
        muteAlsaErrors();
        m.Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_MOD | MIX_INIT_MID);
        sdl_up_ = true;
        audiodev = true;
    }
    ~MixerAudioClient() override {
        destroy();
        shutdownSdl();
    }

    void connectServer(AudioHost host) override {
        AudioClient::connectServer(std::move(host));
        const Options* opt = options();
        const int buffer = opt ? std::clamp(opt->sound_sample_buffer_size, 1, 4) : 1;
        if (mix().OpenAudio(44100, AUDIO_S16SYS, 2, 1024 * buffer) != 0) {
            const std::string error = mix().GetError();
            destroy();
            shutdownSdl();
            throw std::runtime_error("cannot open the mixer: " + error);
        }
        open_ = true;
        mix().AllocateChannels(16);
    }

    bool canPlaySound() const override { return true; }
    bool canPlayMusic() const override { return true; }
    std::string extensions() const override { return MIXER_MUSIC_EXTENSIONS; }

    void playContinuousMusic(const std::vector<std::string>& files) override {
        playlist_ = files;
        const Options* opt = options();
        if (!open_ || playlist_.empty() || opt == nullptr || !opt->sound || !opt->music ||
            opt->sound_music_volume == 0)
            return;
        startMusic();
    }

    void playNextMusic() override {
        std::lock_guard lock(mu_);
        if (open_) mix().HaltMusic();
        cv_.notify_all();
    }

    void updateSettings() override {
        const Options* opt = options();
        if (!open_ || opt == nullptr) return;
        music_volume_ = std::clamp(opt->sound_music_volume, 0, MIX_MAX_VOLUME);
        if (!opt->sound || !opt->music || opt->sound_music_volume == 0) {
            stopMusic();
        } else if (!music_running_) {
            if (!playlist_.empty()) startMusic();
        } else {
            std::lock_guard lock(mu_);
            mix().VolumeMusic(music_volume_);
        }
    }

    int getMusicInfo() override {
        std::lock_guard lock(mu_);
        return open_ && mix().PlayingMusic() ? 1 : 0;
    }

    std::vector<std::size_t> playedTitles() {
        std::lock_guard lock(mu_);
        return played_;
    }

protected:
    int _playSample(const std::string& filename, int priority, int loop, int volume) override {
        if (!open_) return 0;
        const MixerLibrary& m = mix();
        if (channel_ >= 0 && m.Playing(channel_)) {
            if (sound_priority_ >= priority) return 0;
            m.HaltChannel(channel_);
        }
        channel_ = -1;
        Mix_Chunk* chunk = chunkFor(filename);
        if (chunk == nullptr) {
            // Nothing plays: no priority or loop is recorded for it.
            trace("playSample", "cannot load " + filename + ": " + m.GetError());
            return 0;
        }
        const Options* opt = options();
        m.VolumeChunk(chunk, std::clamp(opt ? opt->sound_sample_volume : 75, 0, MIX_MAX_VOLUME));
        const int channel = m.PlayChannelTimed(-1, chunk, loop, -1);
        if (channel < 0) {
            trace("playSample", "cannot play " + filename + ": " + m.GetError());
            return 0;
        }
        channel_ = channel;
        sound_priority_ = priority;
        return 1;
    }

    void _stopSamples() override {
        if (open_ && channel_ >= 0) mix().HaltChannel(channel_);
        channel_ = -1;
        sound_priority_ = -1;
    }

    void _destroy() override {
        stopMusic();
        if (open_) {
            const MixerLibrary& m = mix();
            m.HaltChannel(-1);
            for (auto& [file, chunk] : chunks_)
                if (chunk) m.FreeChunk(chunk);
            chunks_.clear();
            m.CloseAudio();
            open_ = false;
        }
        channel_ = -1;
    }

private:
    static const MixerLibrary& mix() { return mixerLibrary(); }

    Mix_Chunk* chunkFor(const std::string& filename) {
        if (const auto it = chunks_.find(filename); it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = mix().LoadWAV(filename.c_str());
        if (chunk) chunks_[filename] = chunk;
        return chunk;
    }

    void shutdownSdl() {
        if (!sdl_up_) return;
        mix().Quit();
        mix().QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
        sdl_up_ = false;
    }

    void startMusic() {
        stopMusic();
        {
            std::lock_guard lock(mu_);
            music_running_ = true;
        }
        thread_ = std::thread([this, list = playlist_] { musicThread(list); });
    }

    void stopMusic() {
        {
            std::lock_guard lock(mu_);
            music_running_ = false;
            if (open_) mix().HaltMusic();
        }
        cv_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    // Waits up to `ms`; false when the music was stopped meanwhile.
    bool pause(std::unique_lock<std::mutex>& lock, int ms) {
        cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !music_running_; });
        return music_running_;
    }

    void musicThread(const std::vector<std::string> list) {
        const MixerLibrary& m = mix();
        // A failed load leaves SDL's error text in this thread's storage,
        // which SDL frees only for threads of its own: each restart of the
        // music would leak one.
        struct ThreadStorage {
            const MixerLibrary& m;
            ~ThreadStorage() {
                if (m.TLSCleanup) m.TLSCleanup();
            }
        } storage{m};
        std::unique_lock lock(mu_);
        while (music_running_) {
            for (std::size_t i = 0; i < list.size() && music_running_; ++i) {
                Mix_Music* music = m.LoadMUS(list[i].c_str());
                if (music == nullptr || m.PlayMusic(music, 1) != 0) {
                    trace("music", list[i] + ": " + m.GetError());
                    if (music) m.FreeMusic(music);
                    if (!pause(lock, 1000)) return;
                    continue;
                }
                played_.push_back(i);
                m.VolumeMusic(music_volume_);
                while (music_running_ && m.PlayingMusic())
                    cv_.wait_for(lock, std::chrono::milliseconds(200), [this] { return !music_running_; });
                m.HaltMusic();
                m.FreeMusic(music);
                if (!pause(lock, 300)) return;
            }
        }
    }

    bool sdl_up_ = false;
    bool open_ = false;
    int channel_ = -1;
    int sound_priority_ = -1;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<std::string> playlist_;

    std::mutex mu_;
    std::condition_variable cv_;
    bool music_running_ = false;  // the "music object": guarded by mu_
    std::atomic<int> music_volume_{MIX_MAX_VOLUME};
    std::vector<std::size_t> played_;
    std::thread thread_;
};

}  // namespace

void preloadMixerLibrary() {
    if (!soundOutputLikely("/", [](const char* name) { return std::getenv(name); })) return;
    std::thread([] { mixerLibrary(); }).detach();
}

std::unique_ptr<AudioClient> createMixerAudioClient(std::ostream* err) {
    return std::make_unique<MixerAudioClient>(err);
}

std::vector<std::size_t> mixerTitlesPlayed(AudioClient& client) {
    auto* mixer = dynamic_cast<MixerAudioClient*>(&client);
    return mixer ? mixer->playedTitles() : std::vector<std::size_t>{};
}

}  // namespace tavro
