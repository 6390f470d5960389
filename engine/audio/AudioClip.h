#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

// Sound data in the mixer's one format (32-bit float, stereo, interleaved, 48 kHz), converted
// once at load so playing never converts.
class AudioClip {
public:
    static constexpr int SampleRate = 48000;
    static constexpr int Channels = 2;

    // Reads any WAV file SDL reads; nullptr (logged) when it cannot.
    static std::shared_ptr<const AudioClip> LoadWav(const std::string& path);

    // Samples already in the mixer's format, for generated sounds.
    AudioClip(std::string name, std::vector<float> samples);

    const std::string& Name() const { return _name; }
    const std::vector<float>& Samples() const { return _samples; }
    std::size_t FrameCount() const { return _samples.size() / Channels; }
    double Duration() const { return static_cast<double>(FrameCount()) / SampleRate; }

private:
    std::string _name;
    std::vector<float> _samples;
};

}  // namespace engine::audio
