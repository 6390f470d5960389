#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace framework::zui {

// Plays short sounds round-robin over its audio sources, so quick repeats overlap instead of
// cutting each other off. The first one created is the instance; later ones destroy themselves.
class SFXManager : public engine::Component {
public:
    // None once the instance is destroyed.
    static SFXManager* Instance();

    std::vector<engine::Ref<engine::audio::AudioSource>> sources;
    // Detach from the parent and survive scene changes.
    bool dontDestroyOnLoad = false;

    // A missing clip is ignored.
    void PlayClip(std::shared_ptr<const engine::audio::AudioClip> clip, float volume);
    void Mute(bool muteMe);
    bool Muted() const { return _muted; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _muted = false;
    std::size_t _curAS = 0;
};

}  // namespace framework::zui
