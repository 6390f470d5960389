#pragma once

#include <cstddef>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

// One clip being played: what the outputs advance and mix.
struct AudioVoice {
    std::shared_ptr<const AudioClip> clip;
    std::size_t position = 0;  // in frames
    float volume = 1.0f;
    bool muted = false;
    bool loop = false;
    bool playing = false;  // false once a clip played to its end or was stopped
    bool paused = false;

    bool Audible() const { return playing && !paused && clip && clip->FrameCount() > 0; }
    // Moves on by `frames`, wrapping when looping and stopping at the end otherwise.
    void Advance(std::size_t frames) {
        if (!Audible()) return;
        const std::size_t length = clip->FrameCount();
        position += frames;
        if (position < length) return;
        if (loop) {
            position %= length;
        } else {
            position = length;
            playing = false;
        }
    }
};

}  // namespace engine::audio
