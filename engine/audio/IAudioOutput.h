#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioVoice.h"

namespace engine::audio {

// Where the voices are heard: a sound device, or the silent recorder.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    // Plays the next stretch of the voices, `seconds` long by the frame clock, and advances them.
    virtual void Render(const std::vector<AudioVoice*>& voices, double seconds) = 0;
    // Told every request the game made, in words ("play sound click").
    virtual void Record(std::string request) = 0;
};

}  // namespace engine::audio
