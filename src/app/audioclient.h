// The shell's sound clients. `AudioClient` holds the rules every back end
// shares (the sound switch, the looping sample that holds off lower
// priorities, sample look-up by name) and is itself silent; the back ends
// override its hooks. One client serves the whole run.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/audio.h"

namespace tavro {

struct Options;

// What a client needs of the application once connected.
struct AudioHost {
    Options* options = nullptr;
    // The absolute file of a sample by name; none when no sample file provides it.
    std::function<std::optional<std::string>(const std::string&)> sample_file;
};

// The music files a client other than the mixer could play.
inline constexpr const char* DEFAULT_MUSIC_EXTENSIONS = R"(\.((wav)|(it)|(mod)|(mp3)|(pym)|(s3m)|(xm))$)";
inline constexpr const char* MIXER_MUSIC_EXTENSIONS =
    R"(\.((ogg)|(mp3)|(wav)|(it)|(mod)|(s3m)|(xm)|(mid)|(midi))$)";

class AudioClient : public AbstractAudioClient {
public:
    // `err` receives the traces of failures (none: standard error).
    explicit AudioClient(std::ostream* err = nullptr);
    ~AudioClient() override;
    AudioClient(const AudioClient&) = delete;
    AudioClient& operator=(const AudioClient&) = delete;

    virtual bool canPlaySound() const { return false; }
    virtual bool canPlayMusic() const { return false; }
    // The pattern of music file names the client plays (matched with case).
    virtual std::string extensions() const { return DEFAULT_MUSIC_EXTENSIONS; }

    virtual void startServer() {}
    // Remembers the host; with a server, connects to it. A failure to
    // connect is printed and leaves a client without a device.
    virtual void connectServer(AudioHost host);
    // Shuts the back end down; the client then plays nothing. Also run on discarding.
    void destroy();

    int playSample(const std::string& name, int priority = 0, int loop = 0, int volume = -1) override;
    void stopSamples() override;
    void stopSamplesLoop() override;

    virtual int getMusicInfo() { return -1; }
    // The titles' files, played in order, endlessly.
    virtual void playContinuousMusic(const std::vector<std::string>& files) {}
    virtual void playNextMusic() {}
    // Applies the current sound options.
    virtual void updateSettings() {}

    bool hasDevice() const { return audiodev; }
    bool connected() const { return host_.has_value(); }
    // Priority and loop value of the last sample that started.
    int sample_priority = -1;
    int sample_loop = 0;

protected:
    virtual bool _connectServer() { return false; }
    virtual void _destroy() {}
    // 1 when the sample started.
    virtual int _playSample(const std::string& filename, int priority, int loop, int volume) { return 0; }
    virtual void _stopSamples() {}
    virtual void _stopSamplesLoop() { _stopSamples(); }
    // Prints a failure as a trace line on the error stream.
    void trace(const std::string& where, const std::string& what) const;
    const Options* options() const { return host_ ? host_->options : nullptr; }

    int server = 0;
    bool audiodev = false;
    std::optional<AudioHost> host_;
    std::ostream* err_;
};

// The mixer client on SDL2_mixer: samples on free channels, and a music
// thread that plays the playlist over and over. Creating it throws when no
// sound output is to be found (soundOutputLikely) or the mixer library does
// not load; connecting throws when no device opens.
std::unique_ptr<AudioClient> createMixerAudioClient(std::ostream* err = nullptr);
// Starts loading the mixer library on a thread of its own when a sound
// output is to be found, so that the client made later finds it loaded.
void preloadMixerLibrary();
// Whether SDL may find a sound output, without loading it: a driver named in
// SDL_AUDIODRIVER, a sound server's socket, an ALSA configuration or playback
// device, or an OSS device. `root` stands for "/" and `env` for getenv.
bool soundOutputLikely(const std::string& root, const std::function<const char*(const char*)>& env);
// The playlist positions the mixer's music thread started, in order; empty for other clients.
std::vector<std::size_t> mixerTitlesPlayed(AudioClient& client);

// The OSS client: plays samples (no music) on the device ("/dev/dsp")
// through a child process started by startServer. Creating it throws "OSS
// interface not available" when the device does not exist.
std::unique_ptr<AudioClient> createOSSAudioClient(std::ostream* err = nullptr, const std::string& device = "/dev/dsp");

// Whether the optional native sound-server module is present: it is not part of this build.
bool soundServerModulePresent();

// The client start-up uses: the silent one with sound off (`nosound`), else
// the named module ("mixer", "oss", "tss", "win"), or in automatic mode the
// first that can be created, started and connected; the silent one when
// none can. Failures are printed on `err`.
std::unique_ptr<AudioClient> chooseAudioClient(bool nosound, const std::optional<std::string>& module,
                                               const AudioHost& host, std::ostream* err = nullptr);

}  // namespace tavro
