// A sound client that plays nothing and remembers what it was asked,
// following the real clients' rule that a loop holds off lower priorities.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/host/audio.h"

namespace tavro {

struct Options;

class RecordingAudioClient : public AbstractAudioClient {
public:
    struct Play {
        std::string name;
        int priority;
        int loop;
        int volume;
        friend bool operator==(const Play&, const Play&) = default;
    };

    // With options, the option `sound` off silences the client.
    explicit RecordingAudioClient(const Options* opt = nullptr) : opt_(opt) {}

    int playSample(const std::string& name, int priority = 0, int loop = 0, int volume = -1) override;
    void stopSamples() override;
    void stopSamplesLoop() override;

    // Names the client knows; unset means every name exists.
    std::optional<std::set<std::string>> known_samples;
    std::vector<Play> played;  // the samples that started, in order
    int stops = 0;
    int loop_stops = 0;
    std::vector<std::string> names() const;

private:
    const Options* opt_;
    int sample_priority_ = -1;
    int sample_loop_ = 0;
};

}  // namespace tavro
