#pragma once

#include <string>
#include <vector>

#include "engine/audio/IAudioOutput.h"

namespace engine::audio {

// No sound card, a headless run or a test: voices advance with the frame clock so "is it
// playing" stays true to the clips' lengths, and every request is kept for reading back.
class SilentAudioOutput final : public IAudioOutput {
public:
    void Render(const std::vector<AudioVoice*>& voices, double seconds) override;
    void Record(std::string request) override;

    const std::vector<std::string>& Requests() const { return _requests; }
    void ClearRequests() { _requests.clear(); }

    // Oldest requests are dropped past this, so a long silent run keeps bounded memory.
    static constexpr std::size_t MaxRequests = 4096;

private:
    std::vector<std::string> _requests;
};

}  // namespace engine::audio
