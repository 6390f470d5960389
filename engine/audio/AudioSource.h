#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"

namespace engine::audio {

// A clip played from an object: music, a looping effect. It stops when its object is disabled
// and its voice goes with the component.
class AudioSource final : public Component {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // A new clip stops the old one.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    float Volume() const { return _volume; }
    void SetVolume(float volume);  // clamped to 0..1
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);

    // From the start; without a clip it only records the request.
    void Play();
    void Stop();
    bool IsPlaying() const;

protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override;

private:
    AudioVoice* Voice() const;
    void Record(const std::string& action) const;

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1.0f;
    bool _mute = false;
    bool _loop = false;
    VoiceId _voice = 0;
};

}  // namespace engine::audio
