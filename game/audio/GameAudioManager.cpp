/*
 * Plays one-shot effects and the background music through the engine's audio system, under two
 * on/off flags copied from the player record. Effects check isSoundOn at the moment they are
 * played. Music goes through ExecuteAudioCommand, which compares the wanted command with the
 * remembered one and acts only on a change. Sounds are addressed by id, and LoadSounds registers
 * one wav file for each.
 */
#include "game/audio/GameAudioManager.h"

#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/loop/Engine.h"
#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"
#include "game/player/UserManager.h"

namespace game {
namespace {

engine::Ref<GameAudioManager>& Current() {
    static framework::ResettableStatic<engine::Ref<GameAudioManager>> currentHolder;
    engine::Ref<GameAudioManager>& current = currentHolder.Get();
    return current;
}

engine::audio::AudioSystem& Audio() {
    return engine::Engine::Current().GetSystem<engine::audio::AudioSystem>();
}

}  // namespace

GameAudioManager* GameAudioManager::Instance() {
    return Current().Get();
}

void GameAudioManager::Awake() {
    // The first manager stays. A later one destroys its whole object without taking the reference,
    // so its OnDestroy leaves the first one registered.
    if (Current() && Current().Get() != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    Current() = this;
}

void GameAudioManager::OnDestroy() {
    if (Current().Get() == this) Current().Reset();
    BaseComponent::OnDestroy();
}

std::vector<std::string> GameAudioManager::SoundIds() const {
    return {buttonClickID,  wordSelectionID, rightGroupingID, wrongGroupingID,  outOfMistakeID,
            levelSuccessID, coinMoveID,      rewardScreenID,  backgroundMusicID};
}

int GameAudioManager::LoadSounds(const std::filesystem::path& folder) {
    int loaded = 0;
    std::string missing;
    for (const std::string& id : SoundIds()) {
        // An id such as "tap" is read from tap.wav in the folder. A failed load does not end the
        // loop, so one warning can name every missing sound.
        if (Audio().LoadSound(id, (folder / (id + ".wav")).string())) {
            ++loaded;
        } else {
            missing += (missing.empty() ? "" : ", ") + id;
        }
    }
    if (!missing.empty())
        framework::Debugger::LogWarning("GameAudioManager: no playable sound in " + folder.string() +
                                        " for " + missing + "; they stay silent");
    return loaded;
}

void GameAudioManager::PlayEffect(const std::string& id) const {
    if (isSoundOn) Audio().PlaySound(id);
}

void GameAudioManager::PlayClick() {
    PlayEffect(buttonClickID);
}
void GameAudioManager::PlayWordTap() {
    PlayEffect(wordSelectionID);
}
void GameAudioManager::PlayRightGrouping() {
    PlayEffect(rightGroupingID);
}
void GameAudioManager::PlayWrongGrouping() {
    PlayEffect(wrongGroupingID);
}
void GameAudioManager::PlayOutOfMistake() {
    PlayEffect(outOfMistakeID);
}
void GameAudioManager::PlaySuccess() {
    PlayEffect(levelSuccessID);
}
void GameAudioManager::PlayCoinMove() {
    PlayEffect(coinMoveID);
}
void GameAudioManager::PlayRewardScreen() {
    PlayEffect(rewardScreenID);
}

void GameAudioManager::ExecuteAudioCommand(const std::string& id, AudioCommand wanted,
                                           AudioCommand& current) {
    // Repeating a command does nothing, so asking for Play during playback does not restart the
    // music.
    if (wanted == current) return;
    switch (wanted) {
        case AudioCommand::Stop:
            Audio().StopSound(id);
            break;
        case AudioCommand::Pause:
            Audio().PauseSound(id);
            break;
        case AudioCommand::Play:
            // Play resumes a paused sound and starts a stopped one.
            if (current == AudioCommand::Pause) {
                Audio().ResumeSound(id);
            } else {
                Audio().PlaySound(id);
            }
            break;
        default:
            throw std::out_of_range("wantedCommand: " + std::to_string(static_cast<int>(wanted)) +
                                    " is not Play, Pause or Stop");
    }
    // Reached only when the audio call has returned; an unknown command throws and keeps the old
    // state.
    current = wanted;
}

void GameAudioManager::SetBackgroundAudio(AudioCommand command, bool isDirectChange) {
    // A command refused because music is off is not remembered, so turning music on later does not
    // carry it out.
    if (isMusicOn || isDirectChange) ExecuteAudioCommand(backgroundMusicID, command, _bgCurrentCommand);
}

void GameAudioManager::CheckSound() {
    if (const User* user = UserManager::Record()) {
        isSoundOn = user->sound;
        return;
    }
    framework::Debugger::Log(std::string("GameAudioManager: there is no player record yet; sound stays ") +
                             (isSoundOn ? "on" : "off"));
}

void GameAudioManager::CheckMusic(bool isInitialized) {
    if (const User* user = UserManager::Record()) {
        isMusicOn = user->music;
    } else {
        framework::Debugger::Log(
            std::string("GameAudioManager: there is no player record yet; music stays ") +
            (isMusicOn ? "on" : "off"));
    }
    // False only updates the flag; true also brings playback in line with it, even when no record
    // was found and the flag kept its value.
    if (isInitialized) {
        ExecuteAudioCommand(backgroundMusicID, isMusicOn ? AudioCommand::Play : AudioCommand::Pause,
                            _bgCurrentCommand);
    }
}

void GameAudioManager::CheckAudio() {
    CheckSound();
    // Playback is untouched here; a following SetBackgroundAudio call sees the fresh flag.
    CheckMusic(false);
}

}  // namespace game
