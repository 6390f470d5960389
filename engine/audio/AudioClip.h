#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine::audio {

// Sound data in the mixer's one format (32-bit float, stereo, interleaved, 48 kHz), converted
// once so playing never converts. A WAV file is read and checked at load, measured from its
// header, and converted only when its samples are first asked for: without a sound device
// (headless, silent) they never are.
class AudioClip {
public:
    static constexpr int SampleRate = 48000;
    static constexpr int Channels = 2;

    // Reads any WAV file SDL reads; nullptr (logged) when it cannot.
    static std::shared_ptr<const AudioClip> LoadWav(const std::string& path);

    // Samples already in the mixer's format, for generated sounds.
    AudioClip(std::string name, std::vector<float> samples);
    ~AudioClip();

    const std::string& Name() const { return _name; }
    const std::vector<float>& Samples() const;
    std::size_t FrameCount() const { return _frames; }
    double Duration() const { return static_cast<double>(FrameCount()) / SampleRate; }

private:
    struct Wav;
    AudioClip(std::string name, std::unique_ptr<Wav> wav);
    void Convert() const;

    std::string _name;
    mutable std::unique_ptr<Wav> _wav;  // the file's samples until converted
    mutable std::once_flag _converted;
    mutable std::vector<float> _samples;
    std::size_t _frames = 0;
};

}  // namespace engine::audio
