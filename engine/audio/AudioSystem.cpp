/*
 * Keeps one table of voices and hands the audible ones to an output once a frame. A named sound
 * owns a voice for good and remembers its volume and loop setting, while AudioSource components
 * create and release theirs by id. The play and stop calls only change voice state; nothing is
 * heard or advanced until the next Input phase. The output is the silent recorder until OpenDevice
 * replaces it.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/SdlAudioOutput.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"

namespace engine::audio {
namespace {

std::string VolumeText(float volume) {
    // Rounded to the nearest percent: 0.256 gives 26%.
    return std::to_string(static_cast<int>(volume * 100 + 0.5f)) + "%";
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : _engine(engine), _output(std::make_unique<SilentAudioOutput>()) {}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::OpenDevice() {
    if (_hasDevice) return true;
    auto device = SdlAudioOutput::Open();
    if (!device) return false;
    // The recorder goes with its requests, but the voices stay in the table and carry on from
    // their positions. After a failed open the call can be tried again.
    _output = std::move(device);
    _hasDevice = true;
    return true;
}

const std::vector<std::string>& AudioSystem::Requests() const {
    // Returned by reference, so the empty list has to outlive the call.
    static const std::vector<std::string> none;
    const auto* silent = dynamic_cast<const SilentAudioOutput*>(_output.get());
    return silent ? silent->Requests() : none;
}

void AudioSystem::ClearRequests() {
    if (auto* silent = dynamic_cast<SilentAudioOutput*>(_output.get())) silent->ClearRequests();
}

void AudioSystem::Record(std::string request) {
    _output->Record(std::move(request));
}

void AudioSystem::RegisterSound(const std::string& id, std::shared_ptr<const AudioClip> clip) {
    // Registering a known id again replaces its clip but keeps its voice, volume and loop setting.
    Sound& sound = _sounds[id];
    sound.clip = std::move(clip);
    if (sound.voice == 0) sound.voice = CreateVoice();
    AudioVoice& voice = _voices[sound.voice];
    // Stopped before the clip changes, since the old position may lie past the new clip's end;
    // PlaySound starts at 0.
    voice.playing = false;
    voice.clip = sound.clip;
}

bool AudioSystem::LoadSound(const std::string& id, const std::string& wavPath) {
    auto clip = AudioClip::LoadWav(wavPath);
    if (!clip) return false;
    RegisterSound(id, std::move(clip));
    return true;
}

AudioSystem::Sound* AudioSystem::FindSound(const std::string& id, const char* action) {
    // Recorded before the lookup, so requests for unknown ids can be read back too.
    Record(std::string(action) + " sound " + id);
    auto it = _sounds.find(id);
    if (it != _sounds.end()) return &it->second;
    // The insert succeeds just the first time, which limits the warning to one for each id.
    if (_reportedUnknown.insert(id).second) Log::Warning("no sound with id \"" + id + "\"");
    return nullptr;
}

void AudioSystem::PlaySound(const std::string& id) {
    Sound* sound = FindSound(id, "play");
    if (!sound) return;
    AudioVoice& voice = _voices[sound->voice];
    // Playing a sound that already plays restarts it, as it has a single voice and cannot overlap
    // itself.
    voice.clip = sound->clip;
    voice.position = 0;
    voice.volume = sound->volume;
    voice.loop = sound->loop;
    voice.paused = false;
    voice.playing = true;
}

void AudioSystem::StopSound(const std::string& id) {
    if (Sound* sound = FindSound(id, "stop")) {
        AudioVoice& voice = _voices[sound->voice];
        voice.playing = false;
        voice.paused = false;
        voice.position = 0;
    }
}

void AudioSystem::PauseSound(const std::string& id) {
    // The voice stays marked as playing and keeps its position, so IsSoundPlaying is still true
    // for a paused sound.
    if (Sound* sound = FindSound(id, "pause")) _voices[sound->voice].paused = true;
}

void AudioSystem::ResumeSound(const std::string& id) {
    if (Sound* sound = FindSound(id, "resume")) _voices[sound->voice].paused = false;
}

void AudioSystem::SetSoundLoop(const std::string& id, bool loop) {
    if (Sound* sound = FindSound(id, loop ? "loop" : "unloop")) {
        sound->loop = loop;
        _voices[sound->voice].loop = loop;
    }
}

void AudioSystem::SetSoundVolume(const std::string& id, float volume) {
    // Clamped before the lookup, so the recorded text shows the volume applied.
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (Sound* sound = FindSound(id, ("volume " + VolumeText(volume)).c_str())) {
        sound->volume = volume;
        _voices[sound->voice].volume = volume;
    }
}

bool AudioSystem::IsSoundPlaying(const std::string& id) const {
    // A plain query: it records no request and does not warn about an unknown id.
    auto it = _sounds.find(id);
    if (it == _sounds.end()) return false;
    auto voice = _voices.find(it->second.voice);
    return voice != _voices.end() && voice->second.playing;
}

VoiceId AudioSystem::CreateVoice() {
    // Counting starts at 1, which leaves 0 to mean no voice, and ids are not reused after a
    // release.
    const VoiceId id = ++_nextVoice;
    _voices[id] = AudioVoice{};
    return id;
}

void AudioSystem::ReleaseVoice(VoiceId id) {
    _voices.erase(id);
}

AudioVoice* AudioSystem::FindVoice(VoiceId id) {
    // Map nodes do not move, so the pointer holds until this voice is released, even when others
    // come and go.
    auto it = _voices.find(id);
    return it == _voices.end() ? nullptr : &it->second;
}

void AudioSystem::OnPhase(FramePhase phase) {
    // At the start of the frame, so a voice started last frame advances by exactly the time since.
    if (phase != FramePhase::Input) return;
    std::vector<AudioVoice*> audible;
    for (auto& [id, voice] : _voices) {
        // Stopped and paused voices are left out, so their positions stand still.
        if (!voice.Audible()) continue;
        // Converted here, once, rather than on the device's thread.
        if (_hasDevice) voice.clip->Samples();
        audible.push_back(&voice);
    }
    _output->Render(audible, _engine.GetFrameTime().unscaledDeltaTime);
}

}  // namespace engine::audio
