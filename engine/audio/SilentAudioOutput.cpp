/*
 * Advances voices by the clock without playing them, and keeps the recorded requests.
 */
#include "engine/audio/SilentAudioOutput.h"

#include <cmath>

namespace engine::audio {

void SilentAudioOutput::Render(const std::vector<AudioVoice*>& voices, double seconds) {
    // A sixtieth of a second is 800 frames; negative time counts as none.
    const auto frames =
        static_cast<std::size_t>(std::llround(std::max(seconds, 0.0) * AudioClip::SampleRate));
    for (AudioVoice* voice : voices) voice->Advance(frames);
}

void SilentAudioOutput::Record(std::string request) {
    // At 4096 requests the oldest 2048 go together, so the costly shift is rare.
    if (_requests.size() >= MaxRequests)
        _requests.erase(_requests.begin(), _requests.begin() + MaxRequests / 2);
    _requests.push_back(std::move(request));
}

}  // namespace engine::audio
