/*
 * Keeps one shared sound player in a resettable static and rotates clips over its sources. Awake
 * claims the slot, and OnDestroy clears it only when this object holds it, so a duplicate that
 * destroys itself leaves the first one registered. _curAS carries the rotation from one PlayClip
 * call to the next.
 */
#include "framework/zui/SFXManager.h"

#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"

namespace framework::zui {
namespace {

engine::Ref<SFXManager>& Current() {
    static framework::ResettableStatic<engine::Ref<SFXManager>> currentHolder;
    engine::Ref<SFXManager>& current = currentHolder.Get();
    return current;
}

}  // namespace

SFXManager* SFXManager::Instance() {
    return Current().Get();
}

void SFXManager::Awake() {
    if (Current() && Current().Get() != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    Current() = this;
    if (!dontDestroyOnLoad) return;
    GetGameObject().SetParent(nullptr);
    engine::DontDestroyOnLoad(&GetGameObject());
}

void SFXManager::OnDestroy() {
    if (Current().Get() == this) Current().Reset();
}

void SFXManager::PlayClip(std::shared_ptr<const engine::audio::AudioClip> clip, float volume) {
    if (!clip) return;
    if (sources.empty()) {
        Debugger::LogError(GetGameObject().Path() + ": SFXManager has no audio source to play " +
                           clip->Name());
        return;
    }
    // The list is public and may have shrunk since the last call, so the index is wrapped before
    // use: 3 with two sources becomes 1.
    _curAS %= sources.size();
    if (engine::audio::AudioSource* source = sources[_curAS].Get()) {
        source->SetVolume(volume);
        source->SetClip(std::move(clip));
        source->Play();
    }
    _curAS = (_curAS + 1) % sources.size();
}

void SFXManager::Mute(bool muteMe) {
    for (const auto& source : sources) {
        if (source) source->SetMute(muteMe);
    }
    _muted = muteMe;
}

}  // namespace framework::zui
