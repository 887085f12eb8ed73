// The sound client. This base plays nothing; the application's clients
// derive from it and the engine only ever calls these three operations.
#pragma once

#include <string>

namespace tavro {

class AbstractAudioClient {
public:
    virtual ~AbstractAudioClient() = default;
    // Non-zero when the sample started; 0 without a device, with the option
    // `sound` off, under a looping sample of equal or higher priority, or for
    // an unknown name. A loop of 999999 repeats until stopped.
    virtual int playSample(const std::string& name, int priority = 0, int loop = 0, int volume = -1) {
        return 0;
    }
    virtual void stopSamples() {}
    virtual void stopSamplesLoop() {}
};

}  // namespace tavro
