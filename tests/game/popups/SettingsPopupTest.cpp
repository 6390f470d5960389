/*
 * Drives the settings popup as a player would and checks that each switch reaches the live
 * service, the saved record and the event log. SetUp builds the settings and rules popups on the
 * menu fixture and, when a flag is set, a quit-level popup too, and then makes the scene ready.
 * Tests open the popup, flip switches through pointer clicks and read the results back. Sound
 * requests are drained on each read, so a count covers only what happened since the previous one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/device/Application.h"
#include "engine/device/Clipboard.h"
#include "engine/sdk/cloud/CloudMessaging.h"
#include "engine/sdk/notifications/LocalNotifications.h"
#include "framework/services/VibrationService.h"
#include "game/audio/GameAudioManager.h"
#include "game/lives/MenuPopupFixture.h"
#include "game/popups/HowToPlayPopup.h"
#include "game/popups/SettingsPopup.h"
#include "game/scenes/GeneralPopups.h"
#include "game/scenes/MenuPopups.h"
#include "game/services/ServiceContext.h"
#include "game/services/notifications/NotificationManager.h"
#include "game/startup/FirebaseInitializer.h"
#include "game/theme/ThemeManager.h"

namespace game_test {
namespace {

using game::SettingsPopup;
using game::ThemeManager;
using game::ThemeMode;

// Stands in for the level scene's quit-level popup.
class QuitLevelPopup : public game::BasePopup {};

class SettingsPopupTest : public MenuPopupFixture {
public:
    void SetUp() override {
        MenuPopupFixture::SetUp();
        // The theme is pointed at the test's store before the popups are built.
        ThemeManager::UseStore(store);
        audio = engine::GameObject::Create("Audio")->AddComponent<game::GameAudioManager>();
        settings = game::BuildSettingsPopup(popups);
        howToPlay = game::BuildHowToPlayPopup(popups);
        // The flag is read while the scene is being built, so a test that wants this popup sets it
        // and then calls Restart.
        if (withQuitLevelPopup) {
            engine::Engine::BuildScope build(*engine);
            engine::GameObject* object = engine::GameObject::Create("QuitLevelPopup", popups);
            object->AddComponent<framework::zui::Popup>();
            object->AddComponent<QuitLevelPopup>();
        }
        // Comes last, when every popup of the scene exists.
        Ready();
    }
    // One second is enough for the opening animation. A failed ASSERT here returns from Open
    // alone, not from the test that called it.
    void Open() {
        settings->Show(false);
        Seconds(1);
        ASSERT_TRUE(settings->Visible());
    }
    // Takes the requests and clears them, so two calls in a row give the second one nothing.
    std::vector<std::string> Sounds() {
        auto& system = engine->GetSystem<engine::audio::AudioSystem>();
        auto requests = system.Requests();
        system.ClearRequests();
        return requests;
    }
    // Each match adds 1 to the total. The other sounds are thrown away too, because Sounds clears
    // the whole list.
    int Clicks() {
        int clicks = 0;
        for (const std::string& request : Sounds()) clicks += request == "play sound click";
        return clicks;
    }
    // The player flips the switch.
    static void Flip(engine::ui::Toggle& toggle) {
        // Sends a click through the toggle's pointer handler instead of setting its value, so the
        // test takes the same path as input does.
        engine::input::PointerEventData data;
        toggle.OnPointerClick(data);
    }

    bool withQuitLevelPopup = false;
    game::GameAudioManager* audio = nullptr;
    SettingsPopup* settings = nullptr;
    game::HowToPlayPopup* howToPlay = nullptr;
};

TEST_F(SettingsPopupTest, OpeningShowsTheRecordAndTheThemeAndNeitherReportsNorSaves) {
    // The values are mixed on purpose: two switches off and three on, so a popup that showed one
    // fixed state for all of them would fail.
    user->sound = false;
    user->haptic = false;
    user->notification = true;
    user->music = true;
    ThemeManager::SetCurrent(ThemeMode::Dark);
    manager->SaveUserData();
    // Changed in memory only: a save while opening would write it.
    user->SetCoin(777);
    // Events so far are taken as the baseline, so just those added by opening would make the later
    // comparison fail.
    const std::size_t events = Events().size();
    int themeChanges = 0;
    ThemeManager::ThemeChanged().Subscribe([&](ThemeMode) { ++themeChanges; });

    Open();
    EXPECT_FALSE(settings->soundToggle->IsOn());
    EXPECT_FALSE(settings->hapticToggle->IsOn());
    EXPECT_TRUE(settings->notificationToggle->IsOn());
    EXPECT_TRUE(settings->musicToggle->IsOn());
    EXPECT_TRUE(settings->darkModeToggle->IsOn());
    // The record was saved with 5 coins and then changed to 777 in memory. Still reading 5 proves
    // that opening wrote nothing.
    EXPECT_EQ(SavedJson()["coin"], 5);
    EXPECT_EQ(Events().size(), events);
    EXPECT_EQ(themeChanges, 0);
    EXPECT_EQ(Clicks(), 0);

    EXPECT_EQ(settings->versionText->GetText(), " v." + std::string(engine::Application::Version()));
    EXPECT_EQ(settings->idText->GetText(), " ID: " + game::User::GetID());
    // The clipboard gets the bare ID, without the " ID: " label that the text shows.
    Press(*settings->copyButton);
    EXPECT_EQ(engine->GetSystem<engine::device::Clipboard>().GetText(), game::User::GetID());
}

TEST_F(SettingsPopupTest, TurningSoundOffClicksOnceAndTurningItOnDoesNot) {
    Open();
    // The click sound is asked for before the setting changes. Going off, sound is still on, so
    // one click is heard; going back on, it is still off, so there is none.
    Flip(*settings->soundToggle);
    EXPECT_EQ(Clicks(), 1) << "the click still has the old setting";
    EXPECT_FALSE(user->sound);
    EXPECT_EQ(SavedJson()["sound"], false);
    EXPECT_FALSE(audio->isSoundOn);

    Flip(*settings->soundToggle);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_TRUE(user->sound);
    EXPECT_EQ(SavedJson()["sound"], true);
    EXPECT_TRUE(audio->isSoundOn);
}

TEST_F(SettingsPopupTest, EachSwitchChangesAndSavesItsSetting) {
    struct Row {
        const char* name;
        // A pointer to member, so a row can name a toggle before the loop picks it from the
        // settings instance with ->*.
        engine::Ref<engine::ui::Toggle> SettingsPopup::*toggle;
        const char* key;
        // Asks the live service whether it has taken over the setting. It is null for
        // notifications, which this table checks through the toggle and the record alone.
        std::function<bool()> follows;
    };
    const Row rows[] = {
        {"haptics", &SettingsPopup::hapticToggle, "haptic",
         [] { return framework::VibrationService::IsEnabled(); }},
        {"music", &SettingsPopup::musicToggle, "music", [this] { return audio->isMusicOn; }},
        {"notifications", &SettingsPopup::notificationToggle, "notification", nullptr},
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::ui::Toggle& toggle = *(settings->*row.toggle);
        const bool initial = toggle.IsOn();
        // Flips away from the opening state and back again, so both directions are checked and the
        // next row starts from unchanged settings.
        for (bool wanted : {!initial, initial}) {
            Flip(toggle);
            EXPECT_EQ(toggle.IsOn(), wanted);
            EXPECT_EQ(SavedJson()[row.key], wanted);
            // Calling an empty std::function throws, so the row without a check has to be skipped.
            if (row.follows) {
                EXPECT_EQ(row.follows(), wanted);
            }
        }
    }
    // Three rows with two flips each. Clicks is read once at the end, because reading it earlier
    // would clear the requests.
    EXPECT_EQ(Clicks(), 6) << "one click per flip while sound is on";
}

TEST_F(SettingsPopupTest, DarkModeSwitchesTheThemeAndReportsTheMode) {
    Open();
    std::vector<ThemeMode> changes;
    ThemeManager::ThemeChanged().Subscribe([&](ThemeMode mode) { changes.push_back(mode); });
    Flip(*settings->darkModeToggle);
    EXPECT_EQ(ThemeManager::Current(), ThemeMode::Dark);
    // The event carries the mode as a number, 1 for dark and 0 for light.
    EXPECT_EQ(LastEvent("dark_mode")["mode"], 1);
    Flip(*settings->darkModeToggle);
    EXPECT_EQ(ThemeManager::Current(), ThemeMode::Light);
    EXPECT_EQ(LastEvent("dark_mode")["mode"], 0);
    EXPECT_EQ(changes, (std::vector<ThemeMode>{ThemeMode::Dark, ThemeMode::Light}));
}

TEST_F(SettingsPopupTest, NotificationsOffClearsAndCancelsAndStopsPushOnlyWithTheCloudUp) {
    struct Row {
        const char* name;
        bool cloudUp;
    };
    for (const Row& row : {Row{"the cloud is up", true}, Row{"the cloud never came up", false}}) {
        SCOPED_TRACE(row.name);
        // Each row needs a new scene, since the first leaves notifications switched off and its
        // schedule empty.
        Restart();
        engine::GameObject::Create("Notifications")->AddComponent<game::NotificationManager>();
        game::ServiceContext::Current().cloudInitialized = [&row] { return row.cloudUp; };
        auto& local = engine->GetSystem<engine::sdk::LocalNotifications>();
        // Due a day ahead, so none of them can leave the list by firing while the test runs.
        for (int id : {0, 1, 2, game::NotificationManager::FullLivesId})
            local.Schedule({id, "title", "body", engine::WallClock::Now().AddDays(1), "default"});
        game::FirebaseInitializer::StartNotification();

        Open();
        Flip(*settings->notificationToggle);
        EXPECT_FALSE(user->notification);
        EXPECT_TRUE(local.Scheduled().empty());
        // The delivered message shows whether push was stopped. With the cloud up the switch stops
        // it and nothing is logged; without the cloud that step is left out and the message still
        // gets through.
        engine->GetSystem<engine::sdk::CloudMessaging>().Deliver({"the backend", "m1", {}});
        engine->StepFrames(2);
        EXPECT_EQ(Logged("Received a new message from: the backend"), !row.cloudUp);
    }
}

TEST_F(SettingsPopupTest, QuitOpensTheQuitLevelPopupAndWithoutOneTheSettingsStay) {
    Open();
    EXPECT_FALSE(settings->quitButton->GetGameObject().ActiveSelf()) << "no quit-level popup in this scene";
    // Called directly because the button is inactive here. With no popup to open, the settings
    // must stay visible instead of closing onto nothing.
    settings->QuitGame();
    Seconds(1);
    EXPECT_TRUE(settings->Visible());
    EXPECT_TRUE(Logged("no quit-level popup"));

    // Restart runs SetUp again, which now builds the quit-level popup and replaces the settings
    // pointer.
    withQuitLevelPopup = true;
    Restart();
    auto* quit = game::PopupService::GetPopup<QuitLevelPopup>();
    ASSERT_TRUE(quit);
    // Tells the settings which popup class to open on quit. It comes before Open, and the button
    // is then active.
    settings->UseQuitLevelPopup<QuitLevelPopup>();
    Open();
    ASSERT_TRUE(settings->quitButton->GetGameObject().ActiveSelf());
    Press(*settings->quitButton);
    Seconds(1);
    EXPECT_FALSE(settings->Visible());
    EXPECT_TRUE(quit->Visible());
}

TEST_F(SettingsPopupTest, HowToPlayOpensTheRulesAndTheCloseControlHides) {
    Open();
    Press(*settings->howToPlayButton);
    Seconds(1);
    EXPECT_TRUE(howToPlay->Visible());
    // The rules open on top without closing the settings, while quitting replaces them.
    EXPECT_TRUE(settings->Visible());
    Press(*settings->closeButton);
    Seconds(1);
    EXPECT_FALSE(settings->Visible());
    EXPECT_FALSE(settings->IsShowed());
}

}  // namespace
}  // namespace game_test
