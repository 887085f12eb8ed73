// The mixer client on SDL2_mixer. Samples start and stop on the event
// thread; the music thread alone loads and plays titles. Every mixer call on
// either thread is made under one lock, and the thread's waits are on a
// condition, so a stop is seen at once and `destroy` joins the thread
// before the mixer is closed.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "app/audioclient.h"
#include "engine/core/options.h"

namespace tavro {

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

class MixerAudioClient : public AudioClient {
public:
    explicit MixerAudioClient(std::ostream* err) : AudioClient(err) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER) != 0)
            throw std::runtime_error(std::string("SDL audio: ") + SDL_GetError());
        muteAlsaErrors();
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_MOD | MIX_INIT_MID);
        sdl_up_ = true;
        audiodev = true;
    }
    ~MixerAudioClient() override {
        destroy();
        shutdownSdl();
    }

    bool canPlaySound() const override { return true; }
    bool canPlayMusic() const override { return true; }
    std::string extensions() const override { return MIXER_MUSIC_EXTENSIONS; }

    void connectServer(AudioHost host) override {
        AudioClient::connectServer(std::move(host));
        const Options* opt = options();
        const int buffer = opt ? std::clamp(opt->sound_sample_buffer_size, 1, 4) : 1;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024 * buffer) != 0) {
            const std::string error = Mix_GetError();
            destroy();
            shutdownSdl();
            throw std::runtime_error("cannot open the mixer: " + error);
        }
        open_ = true;
        Mix_AllocateChannels(16);
    }

    void playContinuousMusic(const std::vector<std::string>& files) override {
        if (!open_) return;
        playlist_ = files;
        const Options* opt = options();
        if (playlist_.empty() || opt == nullptr || !opt->sound || !opt->music || opt->sound_music_volume == 0) return;
        startMusic();
    }

    void playNextMusic() override {
        std::lock_guard lock(mu_);
        if (open_) Mix_HaltMusic();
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
            Mix_VolumeMusic(music_volume_);
        }
    }

    int getMusicInfo() override {
        std::lock_guard lock(mu_);
        return open_ && Mix_PlayingMusic() ? 1 : 0;
    }

    std::vector<std::size_t> playedTitles() {
        std::lock_guard lock(mu_);
        return played_;
    }

protected:
    int _playSample(const std::string& filename, int priority, int loop, int volume) override {
        if (!open_) return 0;
        if (channel_ >= 0 && Mix_Playing(channel_)) {
            if (sound_priority_ >= priority) return 0;
            Mix_HaltChannel(channel_);
        }
        channel_ = -1;
        Mix_Chunk* chunk = chunkFor(filename);
        if (chunk == nullptr) {
            // Nothing plays: no priority or loop is recorded for it.
            trace("playSample", "cannot load " + filename + ": " + Mix_GetError());
            return 0;
        }
        const Options* opt = options();
        Mix_VolumeChunk(chunk, std::clamp(opt ? opt->sound_sample_volume : 75, 0, MIX_MAX_VOLUME));
        const int channel = Mix_PlayChannel(-1, chunk, loop);
        if (channel < 0) {
            trace("playSample", "cannot play " + filename + ": " + Mix_GetError());
            return 0;
        }
        channel_ = channel;
        sound_priority_ = priority;
        return 1;
    }

    void _stopSamples() override {
        if (open_ && channel_ >= 0) Mix_HaltChannel(channel_);
        channel_ = -1;
        sound_priority_ = -1;
    }

    void _destroy() override {
        stopMusic();
        if (open_) {
            Mix_HaltChannel(-1);
            for (auto& [file, chunk] : chunks_)
                if (chunk) Mix_FreeChunk(chunk);
            chunks_.clear();
            Mix_CloseAudio();
            open_ = false;
        }
        channel_ = -1;
    }

private:
    Mix_Chunk* chunkFor(const std::string& filename) {
        if (const auto it = chunks_.find(filename); it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(filename.c_str());
        if (chunk) chunks_[filename] = chunk;
        return chunk;
    }

    void shutdownSdl() {
        if (!sdl_up_) return;
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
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
            if (open_) Mix_HaltMusic();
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
        std::unique_lock lock(mu_);
        while (music_running_) {
            for (std::size_t i = 0; i < list.size() && music_running_; ++i) {
                Mix_Music* music = Mix_LoadMUS(list[i].c_str());
                if (music == nullptr || Mix_PlayMusic(music, 1) != 0) {
                    trace("music", list[i] + ": " + Mix_GetError());
                    if (music) Mix_FreeMusic(music);
                    if (!pause(lock, 1000)) return;
                    continue;
                }
                played_.push_back(i);
                Mix_VolumeMusic(music_volume_);
                while (music_running_ && Mix_PlayingMusic())
                    cv_.wait_for(lock, std::chrono::milliseconds(200), [this] { return !music_running_; });
                Mix_HaltMusic();
                Mix_FreeMusic(music);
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

std::unique_ptr<AudioClient> createMixerAudioClient(std::ostream* err) {
    return std::make_unique<MixerAudioClient>(err);
}

std::vector<std::size_t> mixerTitlesPlayed(AudioClient& client) {
    auto* mixer = dynamic_cast<MixerAudioClient*>(&client);
    return mixer ? mixer->playedTitles() : std::vector<std::size_t>{};
}

}  // namespace tavro
