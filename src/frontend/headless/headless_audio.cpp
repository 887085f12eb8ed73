// The recording sound client.
#include "frontend/headless/headless_audio.h"

#include "engine/core/options.h"

namespace tavro {

// Returns 1 and records the sample only when sound is on, no loop of equal or higher priority is
// running and the name is known; a loop at priority 5 blocks 5 but not 6.
int RecordingAudioClient::playSample(const std::string& name, int priority, int loop, int volume) {
    if (opt_ != nullptr && !opt_->sound) return 0;
    if (sample_loop_ != 0 && priority <= sample_priority_) return 0;
    if (known_samples && !known_samples->contains(name)) return 0;
    sample_priority_ = priority;
    sample_loop_ = loop;
    played.push_back({name, priority, loop, volume});
    return 1;
}

// Resetting priority and loop lets the next sample of any priority start.
void RecordingAudioClient::stopSamples() {
    ++stops;
    sample_priority_ = -1;
    sample_loop_ = 0;
}

void RecordingAudioClient::stopSamplesLoop() {
    ++loop_stops;
    sample_priority_ = -1;
    sample_loop_ = 0;
}

std::vector<std::string> RecordingAudioClient::names() const {
    std::vector<std::string> out;
    for (const auto& p : played) out.push_back(p.name);
    return out;
}

}  // namespace tavro
