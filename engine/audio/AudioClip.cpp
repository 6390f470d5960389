/*
 * Holds a clip as samples in the mixer's format, made from generated floats or from a WAV file.
 * Loading a file only reads it, checks that SDL can convert it and works out the frame count; the
 * first call to Samples does the conversion. The frame count is fixed at construction and the
 * converted samples are made to fit it, so the length does not change later.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine::audio {

// The file's samples stay in SDL's own buffer: a copy would double what loading costs.
struct AudioClip::Wav {
    std::string path;
    SDL_AudioSpec format{};
    std::unique_ptr<Uint8, void (*)(Uint8*)> data{nullptr, SDL_FreeWAV};
    std::size_t length = 0;
};

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : _name(std::move(name)), _samples(std::move(samples)) {
    // Five floats make two stereo frames, and the resize drops the fifth.
    _frames = _samples.size() / Channels;
    _samples.resize(_frames * Channels);  // whole frames only
}

AudioClip::AudioClip(std::string name, std::unique_ptr<Wav> wav) : _name(std::move(name)), _wav(std::move(wav)) {
    // The length at the mixer's rate, so the clip is measured before (or without) converting.
    const std::size_t frameBytes =
        static_cast<std::size_t>(SDL_AUDIO_BITSIZE(_wav->format.format) / 8) * _wav->format.channels;
    // For 16-bit stereo a frame is 4 bytes: 176400 bytes are 44100 frames, which at 44100 Hz
    // become 48000 mixer frames. A zero frame size or rate gives an empty clip instead of a
    // division by zero.
    const std::size_t frames = frameBytes > 0 ? _wav->length / frameBytes : 0;
    _frames = _wav->format.freq > 0 ? frames * SampleRate / static_cast<std::size_t>(_wav->format.freq) : 0;
}

AudioClip::~AudioClip() = default;

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path) {
    auto wav = std::make_unique<Wav>();
    wav->path = path;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav->format, &data, &length)) {
        Log::Warning("cannot read sound " + path + ": " + SDL_GetError());
        return nullptr;
    }
    // Owned from here on, so the failure return below frees the buffer too.
    wav->data.reset(data);
    wav->length = length;
    SDL_AudioCVT convert{};
    // Built only to learn whether the conversion is possible; Convert builds its own.
    if (SDL_BuildAudioCVT(&convert, wav->format.format, wav->format.channels, wav->format.freq, AUDIO_F32SYS,
                          Channels, SampleRate) < 0) {
        Log::Warning("cannot convert sound " + path + ": " + SDL_GetError());
        return nullptr;
    }
    const auto slash = path.find_last_of('/');
    // make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<const AudioClip>(
        new AudioClip(slash == std::string::npos ? path : path.substr(slash + 1), std::move(wav)));
}

const std::vector<float>& AudioClip::Samples() const {
    // The once flag makes a second caller wait until the samples are complete.
    std::call_once(_converted, [this] { Convert(); });
    return _samples;
}

void AudioClip::Convert() const {
    if (!_wav) return;
    // Moved into a local, so the file's buffer is freed on each way out of this method. Generated
    // clips have no file and returned above.
    const std::unique_ptr<Wav> wav = std::move(_wav);
    SDL_AudioCVT convert{};
    SDL_BuildAudioCVT(&convert, wav->format.format, wav->format.channels, wav->format.freq, AUDIO_F32SYS,
                      Channels, SampleRate);
    const auto length = static_cast<int>(wav->length);
    // The converter may give a frame more or less than the header said: the measured length holds.
    _samples.assign(_frames * Channels, 0.0f);
    if (!convert.needed) {
        std::memcpy(_samples.data(), wav->data.get(), std::min(_samples.size() * sizeof(float), wav->length));
        return;
    }
    // SDL converts in place and needs room for len_mult times the input.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(convert.len_mult));
    std::memcpy(buffer.data(), wav->data.get(), wav->length);
    convert.buf = buffer.data();
    convert.len = length;
    if (SDL_ConvertAudio(&convert) < 0) {
        Log::Warning("cannot convert sound " + wav->path + ": " + SDL_GetError() + "; it stays silent");
        // The samples are already zeros of the full length, so the clip plays as silence and keeps
        // its duration.
        return;
    }
    // A shorter result leaves zeros at the end; a longer one is cut.
    std::memcpy(_samples.data(), buffer.data(),
                std::min(_samples.size() * sizeof(float), static_cast<std::size_t>(convert.len_cvt)));
}

}  // namespace engine::audio
