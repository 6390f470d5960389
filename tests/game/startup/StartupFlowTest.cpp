/*
 * Runs the whole start-up frame by frame, from the loading scene to the faded-out loading screen
 * over the first scene, and stops it on the way with a lost connection, an unavailable backend, an
 * unknown scene or an update. A test arranges the store, the network state or the remote source
 * first, then steps for a limited game time. A false result from stepping is often the expected
 * one: it shows that start-up is being held. The test then presses the button a player would press
 * and goes on stepping the same engine.
 */
#include <gtest/gtest.h>

#include "engine/device/UrlOpener.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/json/Json.h"
#include "engine/render/Screen.h"
#include "engine/sdk/cloud/CloudApp.h"
#include "engine/sdk/cloud/RemoteConfig.h"
#include "framework/zui/SFXManager.h"
#include "game/app/SceneParameters.h"
#include "game/audio/GameAudioManager.h"
#include "game/popups/ConnectionLostPopup.h"
#include "game/popups/PopupService.h"
#include "game/popups/UpdatePopup.h"
#include "game/scenes/LoadingScene.h"
#include "game/startup/ConnectionChecker.h"
#include "game/startup/FirebaseInitializer.h"
#include "game/startup/GameFixture.h"
#include "game/startup/Loading.h"
#include "game/theme/ThemeManager.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::device::NetworkReachability;

class StartupFlowTest : public game_test::GameFixture {
public:
    // Valid only once the loading scene is built, since Manager() finds no LoadingManager before
    // that; the same holds for the two helpers below.
    engine::ui::Text& Caption() { return *Manager()->loadingText; }
    bool ActionShown() { return Manager()->actionButton->GetGameObject().ActiveInHierarchy(); }
    // Raises the event itself, so it works even on a hidden button; tests that care check
    // ActionShown() first.
    void PressAction() { Manager()->actionButton->onClick.Raise(); }
    // Calls the button's click handler without a hit test, so it does not show that the button can
    // be reached on screen.
    static void Press(game::UIButton& button) {
        engine::input::PointerEventData data;
        button.OnPointerClick(data);
    }
    void Offline(bool offline) {
        engine->GetSystem<engine::device::Reachability>().Force(offline ? NetworkReachability::None
                                                                        : NetworkReachability::Local);
    }
    // Gives the object that a tap in the middle of the screen would reach, or null when there is
    // none.
    const engine::GameObject* HitAtCentre() {
        return engine::input::EventSystem::Current().ObjectAt(
            {engine::render::Screen::Width() / 2.0f, engine::render::Screen::Height() / 2.0f});
    }
};

TEST_F(StartupFlowTest, TheLoadingScreenTakesTapsUntilItHasFadedOut) {
    // The steps of RunStartup are written out here because the test has to look at the screen
    // after two frames, long before the fade ends.
    game::RegisterScenes(engine->Scenes());
    engine->Scenes().LoadScene("Loading");
    engine->StepFrames(2);
    const engine::GameObject* hit = HitAtCentre();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetScene(), &engine->PersistentScene());
    ASSERT_TRUE(StepUntilFaded(10));
    EXPECT_EQ(ActiveScene(), "Main");
    hit = HitAtCentre();
    // The manager still exists after the fade, as the slider check shows, but nothing in the
    // persistent scene may catch the tap any more.
    EXPECT_TRUE(!hit || hit->GetScene() != &engine->PersistentScene());
    EXPECT_FLOAT_EQ(Manager()->slider->Value(), 1.0f);
}

TEST_F(StartupFlowTest, AnOfflineStartShowsThePopupAgainAfterOKUntilOnlineThenOpensTheFirstScene) {
    Offline(true);
    // Three seconds pass without leaving the loading scene, and the backend is not being
    // initialized while the device is offline.
    EXPECT_FALSE(RunStartup(3));
    EXPECT_EQ(ActiveScene(), "Loading");
    auto* popup = game::PopupService::GetPopup<game::ConnectionLostPopup>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->Visible());
    EXPECT_FALSE(game::FirebaseInitializer::IsInitializing());

    // OK while still offline: the popup goes, and the next check brings it back.
    Press(*popup->okButton);
    EXPECT_FALSE(popup->Visible());
    // Brackets the retry: one second after OK the popup is still away, and after two more it is
    // back, so the next check falls between one and three seconds.
    EXPECT_FALSE(StepUntilFaded(1));
    EXPECT_FALSE(popup->Visible());
    EXPECT_FALSE(StepUntilFaded(2));
    EXPECT_TRUE(popup->Visible());
    // The popup has been shown twice by now, but the line is logged just once.
    EXPECT_EQ(CountLogged("ConnectionChecker: offline, retrying"), 1);

    Offline(false);
    EXPECT_FALSE(StepUntilFaded(3)) << "the popup holds start-up until it is closed";
    EXPECT_FALSE(game::FirebaseInitializer::IsInitializing());
    Press(*popup->okButton);
    EXPECT_TRUE(StepUntilFaded(10));
    EXPECT_EQ(ActiveScene(), "Main");
}

TEST_F(StartupFlowTest, AConnectionLostOverTheFirstSceneShowsAPopupThatTakesTaps) {
    ASSERT_TRUE(RunStartup(10));
    // The checker is started by hand here, while the connection is still there, so that it is the
    // later loss that brings up the popup.
    game::ConnectionChecker::Init();
    Offline(true);
    // 180 frames are three seconds at the 60 frames a second that the fixture counts with.
    engine->StepFrames(180);
    auto* popup = game::PopupService::GetPopup<game::ConnectionLostPopup>();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->Visible());
    const engine::Vector3 ok = popup->okButton->Transform().Position();
    const engine::GameObject* hit = engine::input::EventSystem::Current().ObjectAt({ok.x, ok.y});
    ASSERT_TRUE(hit);
    // The tap may land on the button or on something inside it; an object from elsewhere would be
    // covering the button, and the message names it.
    EXPECT_TRUE(hit == &popup->okButton->GetGameObject() || hit->IsChildOf(popup->okButton->GetGameObject()))
        << hit->Path() << " is over " << popup->okButton->GetGameObject().Path();
}

TEST_F(StartupFlowTest, TheLoadingRootKeepsTheRunsAudioEffectsAndThemeManagersAcrossTheFirstScene) {
    ASSERT_TRUE(RunStartup(10));
    EXPECT_EQ(ActiveScene(), "Main");
    // Objects in the persistent scene outlive the change from "Loading" to the first scene, so the
    // managers must have moved there to be usable afterwards.
    const engine::Scene* persistent = &engine->PersistentScene();
    ASSERT_TRUE(game::GameAudioManager::Instance());
    EXPECT_EQ(game::GameAudioManager::Instance()->GetGameObject().GetScene(), persistent);
    ASSERT_TRUE(game::ThemeManager::Instance());
    EXPECT_EQ(game::ThemeManager::Instance()->GetGameObject().GetScene(), persistent);
    ASSERT_TRUE(framework::zui::SFXManager::Instance());
    EXPECT_FALSE(framework::zui::SFXManager::Instance()->sources.empty());
    EXPECT_TRUE(game::PopupService::IsInitialized());
    EXPECT_TRUE(game::SceneParameters::openNoAds);
    // The theme lives in the device store the run opened.
    game::ThemeManager::SetTheme(game::ThemeMode::Dark);
    EXPECT_EQ(store->Device().GetInt("theme_mode"), 1);
}

TEST_F(StartupFlowTest, AnUnavailableBackendShowsARetryThatStartsAgain) {
    engine::sdk::SdkSettings settings;
    // A text here stands for missing dependencies; it makes the backend unavailable and comes back
    // in the log line.
    settings.dependencies = "the services are missing";
    engine->GetSystem<engine::sdk::CloudApp>().Configure(settings);
    EXPECT_FALSE(RunStartup(3));
    EXPECT_TRUE(Logged("the cloud backend is not available (the services are missing)"));
    EXPECT_TRUE(ActionShown());
    EXPECT_EQ(Manager()->actionLabel->GetText(), "Retry");
    // The failed attempt must have ended, or Retry would meet an initialization still under way.
    EXPECT_FALSE(game::FirebaseInitializer::IsInitializing());

    engine->GetSystem<engine::sdk::CloudApp>().Configure(engine::sdk::SdkSettings{});
    PressAction();
    // No frame has been stepped since the press: the button hides at once.
    EXPECT_FALSE(ActionShown());
    EXPECT_TRUE(StepUntilFaded(10));
    EXPECT_EQ(ActiveScene(), "Main");
}

TEST_F(StartupFlowTest, ASceneThatCannotLoadShowsTheErrorWithARetry) {
    engine->Scenes().Register("Loading", game::BuildLoadingScene);
    // "Menu" is registered but "Main" is not. A new player is sent to "Main", so the load fails
    // there and does not fall back to the other scene.
    engine->Scenes().Register("Menu", [](engine::Scene&) {});
    engine->Scenes().LoadScene("Loading");
    EXPECT_FALSE(StepUntilFaded(3));
    EXPECT_TRUE(Logged("the scene \"Main\" cannot be loaded"));
    EXPECT_EQ(Caption().GetText(), "The game couldn't open.");
    EXPECT_TRUE(ActionShown());

    // Once the scene is known, the same button leads into it without rebuilding the loading scene.
    engine->Scenes().Register("Main", [](engine::Scene&) {});
    PressAction();
    EXPECT_TRUE(StepUntilFaded(5));
    EXPECT_EQ(ActiveScene(), "Main");
}

TEST_F(StartupFlowTest, AMandatoryUpdateHoldsWithoutASkipAndItsOKOpensTheStore) {
    // The source has to be set before RunStartup, because the settings are fetched during
    // start-up.
    engine->GetSystem<engine::sdk::RemoteConfig>().SetSource(
        RemoteFolder({{"Settings", R"({"Update": {"Android": {"Version": "99.0", "Mandatory": true}},
                                        "StoreURLs": {"Android": "https://store.example/quadrelle"}})"}})
            .string());
    EXPECT_FALSE(RunStartup(5));
    EXPECT_EQ(ActiveScene(), "Loading");
    auto* popup = game::PopupService::GetPopup<game::UpdatePopup>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->Visible());
    EXPECT_FALSE(popup->skipButton->GetGameObject().ActiveInHierarchy());
    Press(*popup->okButton);
    // OK opens the address from "StoreURLs" but does not let the player through: two seconds later
    // the popup is still there.
    EXPECT_EQ(engine->GetSystem<engine::device::UrlOpener>().Opened(),
              std::vector<std::string>{"https://store.example/quadrelle"});
    EXPECT_FALSE(StepUntilFaded(2));
    EXPECT_TRUE(popup->Visible());
}

TEST_F(StartupFlowTest, ASkippableUpdateGoesOnOnceSkipped) {
    engine->GetSystem<engine::sdk::RemoteConfig>().SetSource(
        RemoteFolder({{"Settings", R"({"Update": {"Android": {"Version": "99.0", "Mandatory": false}}})"}})
            .string());
    EXPECT_FALSE(RunStartup(4));
    auto* popup = game::PopupService::GetPopup<game::UpdatePopup>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->Visible());
    // The one difference from the mandatory case is the flag, and it is what brings up the skip
    // button.
    ASSERT_TRUE(popup->skipButton->GetGameObject().ActiveInHierarchy());
    Press(*popup->skipButton);
    EXPECT_FALSE(popup->Visible());
    EXPECT_TRUE(StepUntilFaded(5));
    EXPECT_TRUE(Logged("a newer version is available"));
}

TEST_F(StartupFlowTest, AnUnreadablePlayerRecordIsKeptAsideAndANewPlayerStarts) {
    // The time goes into the name of the backup key, so the clock is set to get a known one.
    engine::WallClock::Set(DateTime(2026, 3, 5, 10, 0, 0, DateTimeKind::Utc));
    // The text breaks off after "life", so it cannot be parsed as JSON.
    store->Device().SetString("user", R"({"coin": 900, "life": )");
    EXPECT_TRUE(RunStartup(5));
    EXPECT_TRUE(Logged("kept under \"user_unreadable_20260305T100000Z\""));
    EXPECT_EQ(store->Device().GetString("user_unreadable_20260305T100000Z"), R"({"coin": 900, "life": )");
    // The new record with 5 coins takes the place of the broken one, whose text survives unchanged
    // under the backup key.
    EXPECT_EQ(engine::Json::Parse(store->Device().GetString("user"))["coin"], 5);
    EXPECT_EQ(ActiveScene(), "Main") << "a new player starts in the level";
}

TEST_F(StartupFlowTest, APickBoxLeftPendingByAKillGivesItsFirstOptionOnceTheRecordIsLoaded) {
    store->Device().SetString("user", R"({"coin": 900, "hint": 1, "life": 5})");
    store->Device().SetString("pending_pick_boxes", R"({"b1": {"type": 12, "BType": "pickbox",
        "Rws": [{"type": 0, "A": 100}, {"type": 3, "A": 4}]}})");
    EXPECT_TRUE(RunStartup(5));
    // With the key gone, the next start cannot pay out the same box again.
    EXPECT_FALSE(store->Device().HasKey("pending_pick_boxes"));
    const auto user = engine::Json::Parse(store->Device().GetString("user"));
    // The first option adds its 100 to the 900 coins; the second is not given as well.
    EXPECT_EQ(user["coin"], 1000);
    EXPECT_EQ(user["hint"], 1);
    EXPECT_EQ(CountLogged("the box b1 will not be shown"), 1);
}

TEST_F(StartupFlowTest, TheWaitingOverlayShowsAndHidesItsGroupWithCyclingDots) {
    game::Loading::Show();  // no overlay yet: nothing happens
    EXPECT_FALSE(game::Loading::IsShown());
    game::RegisterScenes(engine->Scenes());
    engine->Scenes().LoadScene("Loading");
    engine->StepFrames(2);
    EXPECT_FALSE(game::Loading::IsShown());
    auto* overlay = engine->FindObjectOfType<game::Loading>(true);
    ASSERT_TRUE(overlay);
    engine::GameObject& group = overlay->group->GetGameObject();
    EXPECT_FALSE(group.ActiveInHierarchy());

    game::Loading::Show();
    // IsShown() changes with the call itself, while the group is looked at after frames have
    // passed.
    EXPECT_TRUE(game::Loading::IsShown());
    engine->StepFrames(2);
    EXPECT_TRUE(group.ActiveInHierarchy());
    EXPECT_EQ(overlay->dotAnimation->Count(), 1);
    // rfind from position 0 can match only at the start, so this checks the beginning of the text
    // and leaves the rest open.
    EXPECT_EQ(overlay->text->GetText().rfind("Loading.", 0), 0u);
    // 61 frames are just over a second, enough for one more dot.
    engine->StepFrames(61);
    EXPECT_EQ(overlay->dotAnimation->Count(), 2);

    game::Loading::Hide();
    EXPECT_FALSE(game::Loading::IsShown());
    // Hiding gets half a second to finish before the group must be inactive.
    engine->StepFrames(30);
    EXPECT_FALSE(group.ActiveInHierarchy());
}

}  // namespace
