#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/BaseComponent.h"
#include "game/audio/AudioCommand.h"

namespace game {

// The one entry for sound effects and the background music, over the engine's sounds by id. Effects
// play only while sound is on; music commands that are not direct changes are ignored while music
// is off, so an ad neither pauses nor restarts music the player turned off. The first instance is
// kept; a later one destroys its object.
class GameAudioManager : public framework::BaseComponent {
public:
    // None once the instance is destroyed.
    static GameAudioManager* Instance();

    bool isSoundOn = true;
    bool isMusicOn = true;

    // Sound ids of the engine's audio; by default the names of the shipped sounds (assets/sounds).
    std::string buttonClickID = "click";
    std::string wordSelectionID = "word_selection";
    std::string rightGroupingID = "right_grouping";
    std::string wrongGroupingID = "wrong_grouping";
    std::string outOfMistakeID = "out_of_mistakes";
    std::string levelSuccessID = "level_success";
    std::string coinMoveID = "coin_move";
    std::string rewardScreenID = "reward_screen";
    std::string backgroundMusicID = "music_loop";

    // Registers each of the nine ids with the engine's audio from folder/<id>.wav; the sounds that
    // do not load are named in one log line and stay silent. The number loaded.
    int LoadSounds(const std::filesystem::path& folder);
    // The nine ids, effects first, the music last.
    std::vector<std::string> SoundIds() const;

    void PlayClick();
    void PlayWordTap();
    void PlayRightGrouping();
    void PlayWrongGrouping();
    void PlayOutOfMistake();
    void PlaySuccess();
    void PlayCoinMove();
    void PlayRewardScreen();

    // Applies wanted unless it is already current: Play resumes after Pause and starts from the
    // beginning otherwise. A value that is not a command throws std::out_of_range.
    void ExecuteAudioCommand(const std::string& id, AudioCommand wanted, AudioCommand& current);
    // The music, unless music is off and this is not a direct change by the player.
    void SetBackgroundAudio(AudioCommand command, bool isDirectChange);
    AudioCommand BackgroundCommand() const { return _bgCurrentCommand; }

    // The flags follow the player's settings; until there is a player record they stay as they are.
    void CheckSound();
    // With isInitialized, the music follows the flag at once (plays or pauses).
    void CheckMusic(bool isInitialized);
    // Start-up: both flags, without touching the music.
    void CheckAudio();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayEffect(const std::string& id) const;

    AudioCommand _bgCurrentCommand = AudioCommand::Stop;
};

}  // namespace game
