/*
 * Plays voices by queueing mixed samples on an SDL device. Each Render looks at how much is still
 * queued and mixes only what is missing up to the lead, so the voices advance by what the device
 * has used up and not by the frame's length. Open acquires the audio subsystem and then the
 * device; the destructor releases them in reverse.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::audio {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio: ") + SDL_GetError() + "; sounds are recorded, not played");
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioClip::Channels;
    wanted.samples = 1024;
    // No allowed changes: SDL converts to whatever the device wants.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        Log::Warning(std::string("no audio device: ") + SDL_GetError() + "; sounds are recorded, not played");
        // Gives back the subsystem reference taken above, as no object will exist to do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused.
    SDL_PauseAudioDevice(device, 0);
    Log::Info(std::string("audio on ") + SDL_GetCurrentAudioDriver());
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device));
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Mix(const std::vector<AudioVoice*>& voices, std::size_t frames,
                         std::vector<float>& out) {
    out.assign(frames * AudioClip::Channels, 0.0f);
    for (AudioVoice* voice : voices) {
        std::size_t done = 0;
        while (done < frames && voice->Audible()) {
            // A run ends at the block's or the clip's end. For a block of 32 frames and a looping
            // clip of 100 at position 90, it mixes 10, Advance wraps to 0, and the next run mixes
            // 22. Without looping, Advance stops the voice and the rest stays silent.
            const std::size_t run = std::min(frames - done, voice->clip->FrameCount() - voice->position);
            const float gain = voice->muted ? 0.0f : voice->volume;
            const float* from = voice->clip->Samples().data() + voice->position * AudioClip::Channels;
            float* to = out.data() + done * AudioClip::Channels;
            for (std::size_t i = 0; i < run * AudioClip::Channels; ++i) to[i] += from[i] * gain;
            voice->Advance(run);
            done += run;
        }
    }
    // Clipped after all voices are added: two samples of 0.8 sum to 1.6 and become 1.
    for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

void SdlAudioOutput::Render(const std::vector<AudioVoice*>& voices, double) {
    constexpr std::size_t FrameBytes = sizeof(float) * AudioClip::Channels;
    const auto lead = static_cast<std::size_t>(Lead * AudioClip::SampleRate);
    const std::size_t queued = SDL_GetQueuedAudioSize(_device) / FrameBytes;
    // The lead is 4800 frames, so 3200 queued leave 1600 to mix. Returning here also keeps the
    // unsigned subtraction below from wrapping.
    if (queued >= lead) return;
    Mix(voices, lead - queued, _mix);
    // Mix has already advanced the voices, so a failed queue loses this stretch and does not
    // repeat it.
    if (SDL_QueueAudio(_device, _mix.data(), static_cast<Uint32>(_mix.size() * sizeof(float))) != 0) {
        Log::Warning(std::string("audio queue failed: ") + SDL_GetError());
    }
}

}  // namespace engine::audio
