#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/IAudioOutput.h"

namespace engine::audio {

// The default sound device through SDL. Mixing happens on the frame loop: each frame tops the
// device's queue up to a short lead, so SDL's audio thread never touches our voices.
class SdlAudioOutput final : public IAudioOutput {
public:
    // Nullptr (logged) when no device opens, for example on a machine without a sound card.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;

    void Render(const std::vector<AudioVoice*>& voices, double seconds) override;
    void Record(std::string) override {}

    // Mixes the next `frames` of the voices into `out` (sized to fit), advancing them; muted
    // voices advance in silence and the sum is clipped to [-1, 1].
    static void Mix(const std::vector<AudioVoice*>& voices, std::size_t frames, std::vector<float>& out);

    // Audio kept queued ahead of the speaker: long enough to ride out a slow frame.
    static constexpr double Lead = 0.1;

private:
    explicit SdlAudioOutput(std::uint32_t device) : _device(device) {}

    std::uint32_t _device;
    std::vector<float> _mix;
};

}  // namespace engine::audio
