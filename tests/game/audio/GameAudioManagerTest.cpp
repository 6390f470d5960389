/*
 * Checks which requests a GameAudioManager sends to the engine's audio system for music commands,
 * setting flags and effect calls. The fixture builds one manager with a different id per sound,
 * and the tests compare the text requests the audio system recorded, such as "play sound music".
 * Reading the record also empties it, so a comparison covers only what happened since the one
 * before. Further tests cover the single instance, sound files loaded from a folder, and the fixed
 * texts of Localization.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/files/TempFolder.h"
#include "game/audio/GameAudioManager.h"
#include "game/audio/Localization.h"
#include "tests/game/GameFixture.h"

using game::AudioCommand;
using game::GameAudioManager;

namespace {

class GameAudioManagerTest : public game_testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        audio = engine::GameObject::Create("Audio")->AddComponent<GameAudioManager>();
        audio->backgroundMusicID = "music";
        audio->buttonClickID = "click";
        audio->wordSelectionID = "tap";
        audio->rightGroupingID = "right";
        audio->wrongGroupingID = "wrong";
        audio->outOfMistakeID = "out";
        audio->levelSuccessID = "success";
        audio->coinMoveID = "coin";
        audio->rewardScreenID = "reward";
    }
    std::vector<std::string> Requests() {
        // The list is copied before the record is cleared, so a second call in a row returns
        // nothing. An extra call between two checks would swallow entries the later one expects.
        auto requests = engine->GetSystem<engine::audio::AudioSystem>().Requests();
        engine->GetSystem<engine::audio::AudioSystem>().ClearRequests();
        return requests;
    }

    GameAudioManager* audio = nullptr;
};

using Requests_ = std::vector<std::string>;

}  // namespace

TEST_F(GameAudioManagerTest, MusicCommands) {
    struct Row {
        const char* name;
        std::vector<AudioCommand> commands;
        Requests_ requests;
    };
    const Row rows[] = {
        {"the first Play starts", {AudioCommand::Play}, {"play sound music"}},
        {"Pause then Play resumes",
         {AudioCommand::Play, AudioCommand::Pause, AudioCommand::Play},
         {"play sound music", "pause sound music", "resume sound music"}},
        {"Stop then Play restarts",
         {AudioCommand::Play, AudioCommand::Stop, AudioCommand::Play},
         {"play sound music", "stop sound music", "play sound music"}},
        {"Play twice does nothing the second time",
         {AudioCommand::Play, AudioCommand::Play},
         {"play sound music"}},
        {"Stop at the start is no change", {AudioCommand::Stop}, {}},
    };
    for (const Row& row : rows) {
        // The caller owns the current state, which ExecuteAudioCommand reads and updates. Starting
        // each row at Stop keeps the rows independent on one shared manager: the third row opens
        // with "play sound music" although the second ended while playing.
        AudioCommand current = AudioCommand::Stop;
        for (AudioCommand command : row.commands) audio->ExecuteAudioCommand("music", command, current);
        EXPECT_EQ(Requests(), row.requests) << row.name;
        // A command that sends no request still ends in the state it asked for: Play twice leaves
        // Play, and Stop at the start leaves Stop.
        EXPECT_EQ(current, row.commands.back()) << row.name;
    }
}

TEST_F(GameAudioManagerTest, AnUnknownCommandThrowsNamingWantedCommand) {
    AudioCommand current = AudioCommand::Stop;
    try {
        audio->ExecuteAudioCommand("music", static_cast<AudioCommand>(7), current);
        FAIL() << "no throw";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("wantedCommand"), std::string::npos);
    }
    // A command that throws leaves the caller's state as it was.
    EXPECT_EQ(current, AudioCommand::Stop);
}

TEST_F(GameAudioManagerTest, WithMusicOffOnlyDirectChangesReachTheMusic) {
    audio->SetBackgroundAudio(AudioCommand::Play, false);
    audio->isMusicOn = false;
    audio->SetBackgroundAudio(AudioCommand::Pause, false);  // an ad break
    audio->SetBackgroundAudio(AudioCommand::Stop, false);
    EXPECT_EQ(Requests(), Requests_{"play sound music"});
    // The ignored Pause and Stop are not stored either. The command is still Play, so the direct
    // Pause below is a real change and sends a request.
    EXPECT_EQ(audio->BackgroundCommand(), AudioCommand::Play);
    audio->SetBackgroundAudio(AudioCommand::Pause, true);
    EXPECT_EQ(Requests(), Requests_{"pause sound music"});
}

TEST_F(GameAudioManagerTest, TheMusicSettingPausesAndResumes) {
    audio->SetBackgroundAudio(AudioCommand::Play, false);
    // CheckMusic acts on the flag as it stands at the call, so the flag is set first each time.
    // Off pauses the playing music, and on resumes it rather than starting it again.
    audio->isMusicOn = false;
    audio->CheckMusic(true);
    audio->isMusicOn = true;
    audio->CheckMusic(true);
    EXPECT_EQ(Requests(), (Requests_{"play sound music", "pause sound music", "resume sound music"}));
    audio->CheckAudio();
    EXPECT_TRUE(Requests().empty()) << "start-up reads the flags without touching the music";
    EXPECT_TRUE(audio->isSoundOn);
    EXPECT_TRUE(Logged(engine::LogType::Info, "no player record"));
}

TEST_F(GameAudioManagerTest, SoundOffSilencesEffectsButNotTheMusic) {
    struct Effect {
        std::function<void(GameAudioManager&)> play;
        const char* id;
    };
    const Effect effects[] = {
        {[](GameAudioManager& a) { a.PlayClick(); }, "click"},
        {[](GameAudioManager& a) { a.PlayWordTap(); }, "tap"},
        {[](GameAudioManager& a) { a.PlayRightGrouping(); }, "right"},
        {[](GameAudioManager& a) { a.PlayWrongGrouping(); }, "wrong"},
        {[](GameAudioManager& a) { a.PlayOutOfMistake(); }, "out"},
        {[](GameAudioManager& a) { a.PlaySuccess(); }, "success"},
        {[](GameAudioManager& a) { a.PlayCoinMove(); }, "coin"},
        {[](GameAudioManager& a) { a.PlayRewardScreen(); }, "reward"},
    };
    for (const Effect& effect : effects) {
        effect.play(*audio);
        EXPECT_EQ(Requests(), Requests_{std::string("play sound ") + effect.id});
    }
    audio->isSoundOn = false;
    for (const Effect& effect : effects) effect.play(*audio);
    audio->SetBackgroundAudio(AudioCommand::Play, false);
    // One check covers all the muted effects: a request from any of them would stand in this list
    // before the music.
    EXPECT_EQ(Requests(), Requests_{"play sound music"});
}

TEST_F(GameAudioManagerTest, TheFirstManagerIsKeptAndItsInstanceClearedWhenDestroyed) {
    engine::GameObject* second = engine::GameObject::Create("Second");
    second->AddComponent<GameAudioManager>();
    EXPECT_EQ(GameAudioManager::Instance(), audio);
    Frame();
    EXPECT_EQ(engine->ActiveScene().FindRoot("Second"), nullptr);
    engine::Destroy(&audio->GetGameObject());
    // After this frame audio points to a destroyed component, so nothing below may use it.
    Frame();
    EXPECT_EQ(GameAudioManager::Instance(), nullptr);
}

TEST(LocalizationTest, FixedTexts) {
    EXPECT_EQ(game::Localization::LanguageCode, "en");
    EXPECT_EQ(game::Localization::GetClose(), "Close");
    EXPECT_EQ(game::Localization::GetFinished(), "Finished");
    EXPECT_EQ(game::Localization::GetClaim(), "Claim");
    EXPECT_EQ(game::Localization::GetComingSoon(), "Coming Soon");
    EXPECT_EQ(game::Localization::GetPercent(30), "%30");
    EXPECT_EQ(game::Localization::GetOfferDiscount(5), "%5");
}

namespace {

TEST_F(GameAudioManagerTest, LoadSoundsRegistersEachIdFromItsFileAndNamesTheMissingOnesOnce) {
    test::TempFolder folder;
    const std::filesystem::path shipped = std::filesystem::path(QUADRELLE_SOURCE_ASSETS) / "sounds";
    std::filesystem::copy_file(shipped / "click.wav", folder.Path() / "click.wav");
    // A sound is looked up as its id plus .wav, so the shipped loop is copied under the id
    // "music".
    std::filesystem::copy_file(shipped / "music_loop.wav", folder.Path() / "music.wav");
    // The unnamed stream closes at the end of this statement, so the text is written before
    // LoadSounds reads it. The file exists but cannot be played, and so counts as missing.
    std::ofstream(folder.Path() / "coin.wav") << "not a riff file";
    logs.clear();

    // Of the nine ids set in the fixture only click and music have a playable file, which leaves
    // seven to be named in the log.
    EXPECT_EQ(audio->LoadSounds(folder.Path()), 2);
    auto& system = engine->GetSystem<engine::audio::AudioSystem>();
    EXPECT_TRUE(system.HasSound("click"));
    EXPECT_TRUE(system.HasSound("music"));
    EXPECT_FALSE(system.HasSound("coin"));
    EXPECT_FALSE(system.HasSound("tap"));
    int lines = 0;
    for (const auto& line : logs) {
        if (line.message.find("GameAudioManager: no playable sound") == std::string::npos) continue;
        ++lines;
        for (const char* id : {"tap", "right", "wrong", "out", "success", "coin", "reward"})
            EXPECT_NE(line.message.find(id), std::string::npos) << id;
        EXPECT_EQ(line.message.find("click"), std::string::npos);
    }
    EXPECT_EQ(lines, 1);
}

}  // namespace
