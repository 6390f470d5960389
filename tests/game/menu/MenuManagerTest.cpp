/*
 * Runs the real menu scene and checks what its controller does on arrival and on the player's
 * actions: the road, the tabs, the popup queue, reviews, ads, lives, coins and gifts. A test first
 * prepares the record, level, catalogue and SceneParameters, then calls LoadMenu, then steps
 * frames. The controller starts on the first frame after LoadMenu, so anything it reads at its
 * start must be in place by then. SceneParameters are static and carry over between loads, so
 * tests set the ones they depend on. Several checks wait for the fade, which holds back the popup
 * queue.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/device/Application.h"
#include "engine/device/ReviewPrompt.h"
#include "engine/render/HtmlColor.h"
#include "framework/serialization/CacheSystem.h"
#include "framework/ui/CounterText.h"
#include "game/lives/LifeTimer.h"
#include "game/menu/LevelButton.h"
#include "game/menu/Menu.h"
#include "game/app/SceneParameters.h"
#include "game/config/RemoteConfig.h"
#include "game/lives/OutOfLivesPopup.h"
#include "game/popups/PurchaseCompletedPopup.h"
#include "game/rewards/CoinReward.h"
#include "game/queue/GenericPopupQueueCommand.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/services/ads/MenuInterTimeController.h"
#include "game/theme/ThemeManager.h"
#include "game/ui/Transitions.h"
#include "tests/game/menu/MenuFixture.h"

using game::LevelButton;
using game::MenuManager;
using game::QueueCommandExecutor;
using game::ThemeManager;
using game::ThemeMode;

namespace {

engine::Color Html(const char* text) {
    // The parse result is used unchecked, so the text must be a valid colour, as the LevelButton
    // constants are.
    return *engine::render::HtmlColor::Parse(text);
}

class MenuManagerTest : public game_test::MenuFixture {
public:
    LevelButton* Circle(int index) const {
        // The index counts from 0 and the scene's names from 1, so Circle(0) is Level1. A hidden
        // circle is still found; the result is null only when the object or its LevelButton is
        // absent.
        engine::GameObject* object = Find("Pages/RoadPage/Level" + std::to_string(index + 1));
        return object ? object->GetComponent<LevelButton>() : nullptr;
    }
};

}  // namespace

TEST_F(MenuManagerTest, RoadMarksHardLevelsAndTheCurrentOne) {
    MakeUser();
    game::User::SetLevel(4);
    // The circles show levels 4 to 8, so the hard levels 4 and 6 fall on indices 0 and 2, and
    // index 1 is a plain level 5.
    UseCatalogue(CatalogueJson(20, {4, 6}));
    LoadMenu();
    Frames(2);
    const engine::Color white = engine::Color::White();
    ASSERT_NE(Circle(4), nullptr);
    EXPECT_EQ(Circle(0)->Text(), "4");
    EXPECT_EQ(Circle(4)->Text(), "8");
    // The level to play is hard: red, not blue.
    EXPECT_TRUE(Circle(0)->IsHard());
    EXPECT_EQ(Circle(0)->BackgroundColor(), Html(LevelButton::HardColor));
    EXPECT_EQ(Circle(0)->TextColor(), white);
    EXPECT_FALSE(Circle(1)->IsHard());
    EXPECT_EQ(Circle(1)->BackgroundColor(), Circle(1)->plainLight);
    EXPECT_TRUE(Circle(2)->IsHard());
    EXPECT_EQ(Circle(2)->BackgroundColor(), Html(LevelButton::HardColor));

    // The dark look keeps the marks and gives the plain circles their dark colour.
    ThemeManager::SetTheme(ThemeMode::Dark);
    EXPECT_EQ(Circle(0)->BackgroundColor(), Html(LevelButton::HardColor));
    EXPECT_EQ(Circle(1)->BackgroundColor(), Circle(1)->plainDark);
    EXPECT_EQ(Circle(1)->TextColor(), Circle(1)->plainTextDark);
}

TEST_F(MenuManagerTest, RoadStopsAtTheCatalogueEnd) {
    struct Row {
        const char* name;
        int level;
        std::string first;
        int shown;
    };
    // The catalogue ends at level 9. A player at 8 has levels 8 and 9 left, and a player at 50 is
    // shown level 9 alone, in the current colour.
    const Row rows[] = {
        {"two levels left", 8, "8", 2},
        {"a player past the end", 50, "9", 1},
    };
    for (const Row& row : rows) {
        FreshEngine(row.name);
        MakeUser();
        game::User::SetLevel(row.level);
        UseCatalogue(CatalogueJson(9));
        LoadMenu();
        Frames(2);
        EXPECT_EQ(Circle(0)->Text(), row.first) << row.name;
        EXPECT_EQ(Circle(0)->BackgroundColor(), Html(LevelButton::CurrentColor)) << row.name;
        int shown = 0;
        for (int i = 0; i < 5; ++i) shown += Circle(i)->GetGameObject().ActiveSelf();
        EXPECT_EQ(shown, row.shown) << row.name;
        EXPECT_EQ(ActiveScene(), "Menu") << row.name;
    }
}

TEST_F(MenuManagerTest, TabsShowOnePageAndTheGearOffTheDailyPage) {
    MakeUser();
    MenuManager* menu = LoadMenu();
    Frames(2);
    game::Menu* road = menu->tabs[1].Get();
    ASSERT_TRUE(road->IsActive());
    int raised = 0;
    // The subscription is made after the start, so the activation that opened the road tab does
    // not count.
    road->Activated.Subscribe([&](game::Menu&, bool) { ++raised; });
    road->Activate(true);
    EXPECT_EQ(raised, 0) << "an already visible tab raises nothing";
    EXPECT_TRUE(menu->settingsButton->ActiveSelf());

    // The road tab is only closed here, yet its event is raised once, so Activated reports closing
    // as well as opening.
    menu->SetTabIndex(0);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(road->IsActive());
    EXPECT_EQ(menu->tabs[0]->Alpha(), 1.0f);
    EXPECT_FALSE(menu->tabs[0]->passiveIcon->ActiveSelf());
    EXPECT_EQ(road->Alpha(), 0.0f);
    // A page that is merely transparent would still catch touches meant for the page now showing.
    EXPECT_FALSE(road->BlocksRaycasts());
    EXPECT_FALSE(menu->settingsButton->ActiveSelf());

    menu->SetTabIndex(2);
    EXPECT_TRUE(menu->settingsButton->ActiveSelf());
    EXPECT_EQ(menu->tabs[2]->Alpha(), 1.0f);
}

TEST_F(MenuManagerTest, DarkModeIsSuggestedOnceFromLevelTen) {
    struct Row {
        const char* name;
        int level;
        bool dark;
        bool offeredBefore;
        bool popup;
        bool queued;
        bool marked;
    };
    const Row rows[] = {
        {"below level ten", 9, false, false, true, false, false},
        {"at level ten in light", 10, false, false, true, true, true},
        {"already dark: only the mark", 10, true, false, true, false, true},
        {"offered before", 12, false, true, true, false, true},
        {"no popup in the scene: not marked, so it comes later", 10, false, false, false, false, false},
    };
    for (const Row& row : rows) {
        FreshEngine(row.name);
        MakeUser();
        game::User::SetLevel(row.level);
        // The store and theme are set before the menu loads, because the suggestion depends on
        // whether the look is already dark when the controller starts.
        ThemeManager::UseStore(store);
        ThemeManager::SetCurrent(row.dark ? ThemeMode::Dark : ThemeMode::Light);
        auto& storage = framework::CacheSystem::DataStorage();
        if (row.offeredBefore) storage.Write<std::int32_t>(MenuManager::ShowedDarkModeKey, 1);
        // Queued earlier, as the start-up's offers are: the suggestion goes in front of it.
        auto earlier = std::make_shared<game::GenericPopupQueueCommand>(nullptr, 0);
        QueueCommandExecutor::Add(earlier);
        MenuManager* menu = LoadMenu();
        // MakePopup needs the loaded scene's App object as its parent, so it comes after LoadMenu.
        // It also has to come before the frame below, in which the controller decides about the
        // suggestion.
        game::BasePopup* popup = row.popup ? MakePopup("DarkModePopup") : nullptr;
        menu->darkModePopup = popup;
        Frames(1);
        // After one frame the fade still holds the queue back, so its entries can be inspected
        // before any of them is shown.
        const auto items = QueueCommandExecutor::GetItems(0);
        ASSERT_FALSE(items.empty()) << row.name;
        if (row.queued) {
            ASSERT_EQ(items.size(), 2u) << row.name;
            auto* front = dynamic_cast<game::GenericPopupQueueCommand*>(items.front().get());
            ASSERT_NE(front, nullptr) << row.name;
            EXPECT_EQ(front->Popup(), popup) << row.name;
            // The same command object at the back proves that the suggestion was put in front and
            // the earlier entry was kept.
            EXPECT_EQ(items.back(), earlier) << row.name;
        } else {
            EXPECT_EQ(items.size(), 1u) << row.name;
        }
        EXPECT_EQ(storage.HasKey(MenuManager::ShowedDarkModeKey), row.marked) << row.name;
    }
}

TEST_F(MenuManagerTest, TheQueueStartsOneFrameAfterTheFadeHasGone) {
    MakeUser();
    game::User::SetLevel(10);
    MenuManager* menu = LoadMenu();
    game::BasePopup* popup = MakePopup("DarkModePopup");
    menu->darkModePopup = popup;
    // Two points in time bracket the start: at 0.3 s the fade is still running, and at 1 s in
    // total the queue has started and shown its popup.
    Seconds(0.3);
    EXPECT_FALSE(QueueCommandExecutor::IsStarted()) << "the fade is still going";
    EXPECT_FALSE(popup->Visible());
    Seconds(0.7);
    EXPECT_TRUE(QueueCommandExecutor::IsStarted());
    EXPECT_TRUE(popup->Visible()) << "the queue showed the suggestion";
}

TEST_F(MenuManagerTest, AReviewFollowsWinsThatReachLevelsFiveFifteenAndThirty) {
    struct Row {
        int level;
        int gainedCoins;
        int prompts;
    };
    // The last two rows each break one condition: level 16 is not one of the chosen levels, and
    // level 15 without gained coins was not reached by a win.
    const Row rows[] = {{5, 40, 1}, {15, 40, 1}, {30, 40, 1}, {16, 40, 0}, {15, 0, 0}};
    for (const Row& row : rows) {
        // Level 15 appears twice, so the coins are part of the name; otherwise both rows would use
        // the same data folder.
        const std::string name =
            "level " + std::to_string(row.level) + ", coins " + std::to_string(row.gainedCoins);
        FreshEngine(name);
        MakeUser();
        game::User::SetLevel(row.level);
        game::SceneParameters::gainedCoins = row.gainedCoins;
        LoadMenu();
        Frames(10);
        EXPECT_EQ(engine->GetSystem<engine::device::ReviewPrompt>().ShownCount(), row.prompts) << name;
        // The gain is cleared in every row, with or without a prompt, so a later arrival does not
        // take it for a new win.
        EXPECT_EQ(game::SceneParameters::gainedCoins, 0) << name;
    }
}

TEST_F(MenuManagerTest, PlayWithTheAdRuleOnAndNoAdStartsAtOnceAndTheMenuTearsDown) {
    // The ad manager must be there before the menu starts, since the menu registers its rule with
    // it. No ad is ever ready in it, so play has nothing to wait for.
    game::ApplovinManager* ads = MakeAds();
    MakeUser();
    MenuManager* menu = LoadMenu();
    Seconds(1);
    ASSERT_NE(ads->TimeControllersManager.TryGetController(game::InterstitialSource::Menu), nullptr);
    ASSERT_NE(game::LifeTimer::Instance(), nullptr);
    ASSERT_EQ(game::RemoteConfig::GetGameConfig("show_interstitial_start_game_v2"), 1);
    // Set to 0 so that the 1 checked after the scene change can only come from starting the game.
    game::SceneParameters::menu = 0;
    menu->StartGame();
    EXPECT_TRUE(game::Transitions::Fade().Visible()) << "no ad: the fade starts in the same frame";
    Seconds(1);
    EXPECT_EQ(ActiveScene(), "Main");
    EXPECT_EQ(game::SceneParameters::menu, 1);
    // The ad manager is kept across scenes, so the menu has to take its own rule out when it goes;
    // otherwise the rule would outlive the menu.
    EXPECT_EQ(ads->TimeControllersManager.TryGetController(game::InterstitialSource::Menu), nullptr);
    EXPECT_EQ(game::LifeTimer::Instance(), nullptr);
}

TEST_F(MenuManagerTest, PlayWithoutLivesStaysInTheMenu) {
    MakeUser(R"({"life": 0})");
    MenuManager* menu = LoadMenu();
    Seconds(1);
    menu->StartGame();
    Seconds(1);
    EXPECT_EQ(ActiveScene(), "Menu");
    auto* popup = engine->FindObjectOfType<game::OutOfLivesPopup>(true);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->Visible()) << "the menu offers lives instead";
    EXPECT_TRUE(Find("Hud/LifeButton/Plus")->ActiveSelf()) << "the plus shows without lives";
}

TEST_F(MenuManagerTest, LosingFocusStampsTheMenuAdRule) {
    game::ApplovinManager* ads = MakeAds();
    MakeUser();
    LoadMenu();
    Frames(2);
    // The lookup returns the general controller type, and the cast gives null if another kind of
    // rule was registered for the menu.
    auto rule = std::dynamic_pointer_cast<game::MenuInterTimeController>(
        ads->TimeControllersManager.TryGetController(game::InterstitialSource::Menu));
    ASSERT_NE(rule, nullptr);
    EXPECT_FALSE(rule->IsActivated());
    // The rule is checked with focus still lost, so it is the loss that activates it and not the
    // return.
    engine::Application::SetFocus(false);
    EXPECT_TRUE(rule->IsActivated());
}

TEST_F(MenuManagerTest, PaymentsShowOnTheCoinCounterAtOnceAndGainsDoNot) {
    game::UserManager* users = MakeUser(R"({"coin": 40})");
    LoadMenu();
    Frames(2);
    auto* coins = Find("Hud/CoinButton/Count")->GetComponent<framework::CounterText>();
    EXPECT_EQ(coins->GetText(), "40");
    users->user->SetCoin(70);
    Seconds(1);
    EXPECT_EQ(coins->GetText(), "40") << "a gain lands with its flying icons";
    // The counter goes from 40 straight to 25. It still lacked the gain to 70, so a payment shows
    // the record's new total and does not subtract from the number on screen.
    users->user->SetCoin(25);
    Seconds(1);
    EXPECT_EQ(coins->GetText(), "25");
}

TEST_F(MenuManagerTest, AMenuWithoutHudCountersStillStarts) {
    game::UserManager* users = MakeUser(R"({"coin": 40})");
    LoadMenu();
    // The parts are removed between the load and the first frame, so the controller meets a HUD
    // without them at its start. DestroyImmediate takes effect before that frame.
    engine::DestroyImmediate(Find("Hud/CoinButton/Count"));
    engine::DestroyImmediate(Find("Hud/LifeButton/Heart/Count"));
    engine::DestroyImmediate(Find("Hud/LifeButton/Timer"));
    Frames(2);
    // A payment would redraw the coin counter at once, so this also covers the update when there
    // is no counter to draw on.
    users->user->SetCoin(35);
    Seconds(1);
    EXPECT_EQ(Circle(0)->Text(), "1") << "the start went on past the HUD";
    EXPECT_EQ(ActiveScene(), "Menu");
}

TEST_F(MenuManagerTest, TheDailyBadgeShowsFromTheUnlockLevelUntilTheDailyTabOpens) {
    struct Row {
        const char* name;
        int level;
        bool badge;
    };
    const Row rows[] = {{"below the unlock level", 14, false}, {"at the unlock level", 15, true}};
    for (const Row& row : rows) {
        FreshEngine(row.name);
        MakeUser();
        game::User::SetLevel(row.level);
        MenuManager* menu = LoadMenu();
        Seconds(1);
        EXPECT_EQ(menu->dailyBadge->visible, row.badge) << row.name;
        EXPECT_EQ(menu->dailyBubble->visible, row.badge) << row.name;
        menu->SetTabIndex(0);
        EXPECT_FALSE(menu->dailyBadge->visible) << row.name;
        // The default of 1 comes back when nothing is stored. Opening the daily tab stores 0 only
        // where the badge was showing, so the row at level 14 still reads 1.
        EXPECT_EQ(game::DeviceStore::Keys().GetInt(MenuManager::LastLoginDailyKey, 1), row.badge ? 0 : 1)
            << row.name;
    }
}

TEST_F(MenuManagerTest, GiftsWaitForTheSecondArrivalOfARunWithoutNoAds) {
    game::UserManager* users = MakeUser(R"({"coin": 40})");
    auto coins = std::make_shared<game::CoinReward>();
    coins->Amount = 100;
    auto table = std::make_shared<game::RemoteConfig::GiftTable>();
    // The key joins the player's id, the install id and a gift name with bars, so the gift belongs
    // to this player on this install.
    table->Set(game::User::GetID() + "|" + game::User::InstallID() + "|spring", {coins});
    game::RemoteConfig::SetRewards(table);

    // Set once, before the first load. The second load happens in the same engine with the same
    // record and table, so the 100 coins that turn 40 into 140 come from the second arrival.
    game::SceneParameters::openNoAds = true;
    LoadMenu();
    Frames(2);
    EXPECT_EQ(users->user->Coin(), 40) << "the first arrival leaves the gift to the no-ads offer";

    LoadMenu();
    Frames(2);
    EXPECT_EQ(users->user->Coin(), 140);
    // The grant shows as a summary once the fade is gone, and its coins fly to the HUD.
    Seconds(2);
    auto* summary = engine->FindObjectOfType<game::PurchaseCompletedPopup>(true);
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->Visible());
    EXPECT_EQ(summary->Title(), "Your Gift!");
    auto* counter = Find("Hud/CoinButton/Count")->GetComponent<framework::CounterText>();
    // The record already holds 140 here. The counter catches up only after the summary is
    // continued and the icons have had time to land.
    EXPECT_EQ(counter->GetText(), "40") << "the gift lands with its icons";
    summary->OnContinueClick();
    Seconds(3);
    EXPECT_EQ(counter->GetText(), "140");
    EXPECT_FALSE(summary->Visible());
}

TEST_F(MenuManagerTest, ALevelLeftWithoutLivesOpensTheOutOfLivesPopupOnceTheMenuHasFadedIn) {
    MakeUser(R"({"life": 0})");
    // Set before the load, as the level scene would leave it. The popup exists after two frames
    // but has to stay hidden until the fade is over, and the flag is cleared so the next arrival
    // does not open it again.
    game::SceneParameters::openOutOfLives = true;
    LoadMenu();
    Frames(2);
    auto* popup = engine->FindObjectOfType<game::OutOfLivesPopup>(true);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->Visible()) << "not before the fade has gone";
    Seconds(1.5);
    EXPECT_TRUE(popup->Visible());
    EXPECT_FALSE(game::SceneParameters::openOutOfLives) << "read once";
}
