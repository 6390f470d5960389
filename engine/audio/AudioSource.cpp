/*
 * Plays a clip through a voice owned by the audio system, holding just the voice's id and looking
 * it up for each use. The settings live in the component and are copied to the voice when there is
 * one, so they can be set before the first Play. That call creates the voice, and later ones reuse
 * it until the component is destroyed.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/loop/Engine.h"

namespace engine::audio {
namespace {

AudioSystem& Audio() {
    return Engine::Current().GetSystem<AudioSystem>();
}

}  // namespace

AudioVoice* AudioSource::Voice() const {
    return _voice ? Audio().FindVoice(_voice) : nullptr;
}

void AudioSource::Record(const std::string& action) const {
    Audio().Record(action + " source " + GetGameObject().Name() +
                   (_clip ? " clip " + _clip->Name() : std::string()));
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again does not interrupt it.
    if (clip == _clip) return;
    if (IsPlaying()) Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    Record("volume " + std::to_string(static_cast<int>(_volume * 100 + 0.5f)) + "%");
    if (AudioVoice* voice = Voice()) voice->volume = _volume;
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    Record(mute ? "mute" : "unmute");
    if (AudioVoice* voice = Voice()) voice->muted = mute;
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    Record(loop ? "loop" : "unloop");
    if (AudioVoice* voice = Voice()) voice->loop = loop;
}

void AudioSource::Play() {
    Record("play");
    if (!_clip) return;
    // A nonzero id must still have its voice, since the result is used unchecked below; OnDestroy
    // clears the id when it releases the voice.
    if (!_voice) _voice = Audio().CreateVoice();
    AudioVoice& voice = *Voice();
    // Replacing the whole voice rewinds it to frame 0, unpauses it and applies the current
    // settings, so Play on a playing source restarts it.
    voice = AudioVoice{_clip, 0, _volume, _mute, _loop, true, false};
}

void AudioSource::Stop() {
    AudioVoice* voice = Voice();
    // An idle source records nothing, so disabling it adds no stop request.
    if (!voice || !voice->playing) return;
    Record("stop");
    voice->playing = false;
    voice->position = 0;
}

bool AudioSource::IsPlaying() const {
    const AudioVoice* voice = Voice();
    return voice && voice->playing;
}

void AudioSource::OnDestroy() {
    if (_voice) {
        // Unlike Audio(), this copes with there being no audio system to find.
        if (auto* audio = Engine::Current().FindSystem<AudioSystem>()) audio->ReleaseVoice(_voice);
    }
    _voice = 0;
}

}  // namespace engine::audio
