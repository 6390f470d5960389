#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/IAudioOutput.h"
#include "engine/loop/EngineSystem.h"

namespace engine::audio {

using VoiceId = std::uint64_t;

// Sounds by id (each one voice: play from the start, stop, pause, resume, loop, volume) and
// the voices of AudioSource components. It starts silent, recording every request, and plays
// through a sound device only once OpenDevice succeeds, so a bare engine (tests) never makes a
// sound and a machine without a sound card still runs the game.
class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    // False (logged) when no device opens; the system stays silent then.
    bool OpenDevice();
    bool HasDevice() const { return _hasDevice; }
    // Requests in words, in order ("play sound click"), while silent; empty with a device.
    const std::vector<std::string>& Requests() const;
    void ClearRequests();

    void RegisterSound(const std::string& id, std::shared_ptr<const AudioClip> clip);
    bool LoadSound(const std::string& id, const std::string& wavPath);
    bool HasSound(const std::string& id) const { return _sounds.count(id) != 0; }

    // Unknown ids are logged once and otherwise ignored.
    void PlaySound(const std::string& id);  // from the start
    void StopSound(const std::string& id);
    void PauseSound(const std::string& id);
    void ResumeSound(const std::string& id);
    void SetSoundLoop(const std::string& id, bool loop);
    void SetSoundVolume(const std::string& id, float volume);  // clamped to 0..1
    bool IsSoundPlaying(const std::string& id) const;

    // --- for AudioSource ---
    VoiceId CreateVoice();
    void ReleaseVoice(VoiceId id);
    AudioVoice* FindVoice(VoiceId id);
    // Voices held: one a sound, one an AudioSource that has played.
    std::size_t VoiceCount() const { return _voices.size(); }
    void Record(std::string request);

    void OnPhase(FramePhase phase) override;

private:
    struct Sound {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;
        bool loop = false;
        VoiceId voice = 0;
    };
    Sound* FindSound(const std::string& id, const char* action);

    Engine& _engine;
    std::unique_ptr<IAudioOutput> _output;
    bool _hasDevice = false;
    std::map<std::string, Sound> _sounds;
    std::map<VoiceId, AudioVoice> _voices;
    VoiceId _nextVoice = 0;
    std::set<std::string> _reportedUnknown;
};

}  // namespace engine::audio
