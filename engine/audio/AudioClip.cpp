#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine::audio {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : _name(std::move(name)), _samples(std::move(samples)) {
    _samples.resize(FrameCount() * Channels);  // whole frames only
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path) {
    SDL_AudioSpec wavFormat{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &data, &length)) {
        Log::Warning("cannot read sound " + path + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT convert{};
    if (SDL_BuildAudioCVT(&convert, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, Channels,
                          SampleRate) < 0) {
        Log::Warning("cannot convert sound " + path + ": " + SDL_GetError());
        SDL_FreeWAV(data);
        return nullptr;
    }
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(convert.len_mult));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    convert.buf = buffer.data();
    convert.len = static_cast<int>(length);
    if (convert.needed && SDL_ConvertAudio(&convert) < 0) {
        Log::Warning("cannot convert sound " + path + ": " + SDL_GetError());
        return nullptr;
    }
    const std::size_t bytes = convert.needed ? static_cast<std::size_t>(convert.len_cvt) : length;
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    const auto slash = path.find_last_of('/');
    return std::make_shared<const AudioClip>(slash == std::string::npos ? path : path.substr(slash + 1),
                                             std::move(samples));
}

}  // namespace engine::audio
