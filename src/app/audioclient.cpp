/*
 * Keeps the sound rules shared by every back end and plays nothing itself. Back ends override the
 * underscore hooks, and the public methods guard them: they check for a device, a host and the
 * sound option, then catch any exception and print it as a trace. A client is used in this order:
 * startServer, then connectServer, then hasDevice to see whether it can play. chooseAudioClient
 * tries the modules in turn and falls back to a silent client that is still connected to the host.
 */
#include "app/audioclient.h"

#include <exception>
#include <iostream>

#include "engine/core/options.h"

namespace tavro {

AudioClient::AudioClient(std::ostream* err) : err_(err) {}

AudioClient::~AudioClient() = default;

void AudioClient::trace(const std::string& where, const std::string& what) const {
    std::ostream& out = err_ ? *err_ : std::cerr;
    out << "Traceback: " << where << ": " << what << std::endl;
}

void AudioClient::connectServer(AudioHost host) {
    // The host is stored before the server check, so even a silent client reports connected() and
    // can read options().
    host_ = std::move(host);
    // With server 0 nothing is opened and audiodev stays false, so playSample returns 0.
    if (!server) return;
    try {
        _connectServer();
    } catch (const std::exception& e) {
        trace("connectServer", e.what());
        // Resetting server, audiodev and host leaves a client on which every play call returns 0
        // and connected() is false.
        destroy();
    }
}

void AudioClient::destroy() {
    if (audiodev) _destroy();
    server = 0;
    audiodev = false;
    host_.reset();
}

int AudioClient::playSample(const std::string& name, int priority, int loop, int volume) {
    const Options* opt = options();
    if (!audiodev || !host_ || opt == nullptr || !opt->sound) return 0;
    // A looping sample holds off any request of equal or lower priority. For example, with a loop
    // running at priority 5, a request at 5 is refused and one at 6 plays. stopSamples resets the
    // priority to -1 and the loop to 0, which lets anything through.
    if (sample_loop != 0 && priority <= sample_priority) return 0;
    const std::optional<std::string> file = host_->sample_file ? host_->sample_file(name) : std::nullopt;
    // Only an absolute path is passed on; a missing, empty or relative name gives 0.
    if (!file || file->empty() || (*file)[0] != '/') return 0;
    try {
        if (_playSample(*file, priority, loop, volume) != 1) return 0;
    } catch (const std::exception& e) {
        trace("playSample", e.what());
        return 0;
    }
    // The priority and loop are recorded only when the back end reports 1 and does not throw.
    sample_priority = priority;
    sample_loop = loop;
    return 1;
}

void AudioClient::stopSamples() {
    if (!audiodev) return;
    try {
        _stopSamples();
    } catch (const std::exception& e) {
        trace("stopSamples", e.what());
    }
    // The state is reset even when _stopSamples threw.
    sample_priority = -1;
    sample_loop = 0;
}

void AudioClient::stopSamplesLoop() {
    if (!audiodev) return;
    try {
        _stopSamplesLoop();
    } catch (const std::exception& e) {
        trace("stopSamplesLoop", e.what());
    }
    sample_priority = -1;
    sample_loop = 0;
}

bool soundServerModulePresent() { return false; }

std::unique_ptr<AudioClient> chooseAudioClient(bool nosound, const std::optional<std::string>& module,
                                               const AudioHost& host, std::ostream* err) {
    std::ostream& out = err ? *err : std::cerr;
    auto silent = [&] {
        auto c = std::make_unique<AudioClient>(err);
        c->connectServer(host);
        return c;
    };
    if (nosound) return silent();
    // The sound-server module, the Windows call and the touch loader do not
    // exist on this system.
    const std::vector<std::string> order =
        module ? std::vector<std::string>{*module} : std::vector<std::string>{"mixer", "tss", "oss", "win"};
    for (const std::string& name : order) {
        // Only "mixer" and "oss" have creators. Other names are skipped, and a message is printed
        // only when the module was named explicitly.
        if (name != "mixer" && name != "oss") {
            if (module) out << "tavro: sound module " << name << " is not available on this system" << std::endl;
            continue;
        }
        try {
            auto c = name == "mixer" ? createMixerAudioClient(err) : createOSSAudioClient(err);
            c->startServer();
            c->connectServer(host);
            // A client that connected without a device is dropped by its unique_ptr, and the next
            // name is tried.
            if (c->hasDevice()) return c;
        } catch (const std::exception& e) {
            // In automatic mode no audio device simply means silence.
            if (module) out << "tavro: no sound from " << name << ": " << e.what() << std::endl;
        }
    }
    return silent();
}

}  // namespace tavro
