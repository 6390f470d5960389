/*
 * Drives the out-of-lives popup through a purchase with coins and checks the record, the saved
 * data, the hearts and the App's input lock. Build makes the popup and the life button,
 * OpenOutOfLives empties the lives and opens the popup through that button, and a press on
 * fillButton pays. The lives are granted and saved at the press, and the heart animation that
 * follows holds the input lock and then closes the popup. Tests with several rows call Restart
 * before Build, so each row has its own engine and record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/lives/LifeButton.h"
#include "game/lives/LifeTimer.h"
#include "game/lives/MenuPopupFixture.h"
#include "game/lives/OutOfLivesPopup.h"
#include "game/scenes/MenuPopups.h"

namespace game_test {
namespace {

using game::OutOfLivesPopup;

class OutOfLivesTest : public MenuPopupFixture {
public:
    // The popup, and the HUD's life button the menu opens it from.
    void Build() {
        popup = game::BuildOutOfLivesPopup(popups);
        {
            engine::Engine::BuildScope build(*engine);
            engine::GameObject* object = engine::GameObject::Create("LifeButton", canvas);
            object->AddComponent<engine::ui::Button>();
            lifeButton = object->AddComponent<game::LifeButton>();
        }
        // Ready runs once the popup and the button both exist, because it gives them their first
        // frame and then sets up the popup registry that showing depends on.
        Ready();
        lifeButton->Initialize(manager->user);
    }
    // Out of lives, the popup open with its motions done.
    void OpenOutOfLives(int coins) {
        // The lives go to zero first, as the button is expected to open the popup for a player
        // without lives. The second that follows lets the opening motion finish before a test
        // presses anything.
        user->SetLife(0);
        user->SetCoin(coins);
        ASSERT_TRUE(lifeButton->OutOfLivesPopupShow());
        Seconds(1);
        ASSERT_TRUE(popup->Visible());
    }
    int ActiveHearts() const {
        int active = 0;
        for (const auto& heart : popup->hearts) active += heart->GetGameObject().ActiveSelf();
        return active;
    }

    OutOfLivesPopup* popup = nullptr;
    game::LifeButton* lifeButton = nullptr;
};

TEST_F(OutOfLivesTest, BuyingWithCoinsAtThePriceAndOneShort) {
    struct Row {
        const char* name;
        int coins;
        bool bought;
    };
    // 250 coins leave 0 coins and 3 lives. 249 coins change nothing, send one out_of_coins event
    // and leave the popup open.
    const Row rows[] = {{"exactly the price", LifePrice, true}, {"one coin short", LifePrice - 1, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        Build();
        OpenOutOfLives(row.coins);
        Press(*popup->fillButton);
        EXPECT_EQ(user->Coin(), row.bought ? 0 : row.coins);
        EXPECT_EQ(user->Life(), row.bought ? OutOfLivesPopup::CoinLives : 0);
        // The lives and the payment are saved before the hearts start.
        if (row.bought) {
            // No frame has run since the press, so this holds only if the save happens inside the
            // click itself.
            EXPECT_EQ(SavedJson()["life"], 3);
            EXPECT_EQ(SavedJson()["coin"], 0);
        }
        const std::vector<std::string> names = EventNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "out_of_coins"), row.bought ? 0 : 1);
        EXPECT_EQ(popup->IsAnimating(), row.bought);
        Seconds(2);
        EXPECT_EQ(popup->Visible(), !row.bought) << "too few coins leaves the popup up";
        EXPECT_TRUE(InputEnabled());
    }
}

TEST_F(OutOfLivesTest, InputStaysLockedUntilTheLastHeartHasGrown) {
    struct Row {
        const char* name;
        int hearts;
        double seconds;
    };
    // A heart takes 0.6 s and each further one starts 0.3 s after the one before: three hearts
    // need 0.6 + 2 * 0.3 = 1.2 s.
    const Row rows[] = {{"three hearts", 3, 1.2}, {"one heart", 1, 0.6}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        Build();
        OpenOutOfLives(0);
        // Starts the animation directly, without a purchase, so the number of hearts can vary and
        // no coins are needed.
        popup->PrepareHearts(row.hearts);
        EXPECT_TRUE(game::App::IsHeld(OutOfLivesPopup::InputLockKey));
        EXPECT_FALSE(InputEnabled());
        Seconds(0.1);
        EXPECT_EQ(ActiveHearts(), 1) << "the next heart waits its 0.3 s";
        EXPECT_GT(popup->hearts[0]->Transform().LocalScale().x, 1.5f);
        // Stops two frames before the expected end, counting the 0.1 s already run. The three
        // frames stepped further down then land just past it, which pins the unlock to within a
        // few frames.
        Seconds(row.seconds - 0.1 - 2 * engine::Engine::FrameInterval);
        EXPECT_FALSE(InputEnabled()) << "still locked just before the end";
        EXPECT_TRUE(popup->Visible());
        Seconds(3 * engine::Engine::FrameInterval);
        EXPECT_TRUE(InputEnabled());
        EXPECT_FALSE(game::App::IsHeld(OutOfLivesPopup::InputLockKey));
        EXPECT_FALSE(popup->Visible());
        EXPECT_EQ(ActiveHearts(), row.hearts);
        for (int i = 0; i < row.hearts; ++i) EXPECT_FLOAT_EQ(popup->hearts[i]->Transform().LocalScale().x, 1);
    }
}

TEST_F(OutOfLivesTest, TheLockIsGivenBackHoweverTheAnimationEnds) {
    struct Row {
        const char* name;
        void (*interrupt)(OutOfLivesPopup&);
    };
    const Row rows[] = {
        {"hidden mid-animation", [](OutOfLivesPopup& p) { p.Hide(true); }},
        {"destroyed mid-animation", [](OutOfLivesPopup& p) { engine::Destroy(&p.GetGameObject()); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        Build();
        OpenOutOfLives(LifePrice);
        Press(*popup->fillButton);
        // 0.4 s falls inside the 1.2 s that three hearts take, so the lock is still held when the
        // interruption comes.
        Seconds(0.4);
        ASSERT_FALSE(InputEnabled());
        // One row destroys the popup, so nothing after this call may use the popup pointer; the
        // checks read the App, the event system and the record instead.
        row.interrupt(*popup);
        engine->StepFrames(2);
        EXPECT_TRUE(InputEnabled());
        EXPECT_FALSE(game::App::IsHeld(OutOfLivesPopup::InputLockKey));
        EXPECT_EQ(user->Life(), 3) << "the lives were granted before the hearts";
        // A later animation locks and unlocks again.
        Seconds(2);
        EXPECT_TRUE(InputEnabled());
    }
}

TEST_F(OutOfLivesTest, OpenedItShowsThePriceAndTheLivesItFillsToAndClosesFromItsControl) {
    Build();
    OpenOutOfLives(0);
    EXPECT_EQ(popup->maxLifeText->GetText(), "3");
    EXPECT_EQ(popup->fillLifePriceText->GetText(), "250");
    EXPECT_EQ(ActiveHearts(), 0) << "empty slots until a purchase fills them";
    Press(*popup->closeButton);
    Seconds(1);
    EXPECT_FALSE(popup->Visible());
}

TEST_F(OutOfLivesTest, InTheMenuAPurchaseRedrawsTheLifeTimersCountOnceTheHeartsAreDone) {
    // Loading a scene would otherwise take the player record's manager with it, and the user
    // pointer is still needed afterwards.
    engine::DontDestroyOnLoad(&manager->GetGameObject());
    game::LifeTimer* timer = nullptr;
    // The builder runs during LoadScene and fills timer and popup through captured references, so
    // both may be used only after the load. The timer gets just its count text, the one part this
    // test reads.
    engine->Scenes().Register("Menu", [&](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        auto* rootCanvas = root->AddComponent<engine::ui::Canvas>();
        root->AddComponent<game::App>();
        auto* zui = engine::GameObject::Create("ZUIManager")->AddComponent<framework::zui::ZUIManager>();
        zui->canvases.emplace_back(rootCanvas);
        popup = game::BuildOutOfLivesPopup(root);
        engine::GameObject* counter = engine::GameObject::Create("Lives", root);
        timer = counter->AddComponent<game::LifeTimer>();
        timer->lifeAmountText =
            engine::GameObject::Create("Count", counter)->AddComponent<engine::ui::Text>();
    });
    user->SetLife(0);
    user->SetCoin(LifePrice);
    engine->Scenes().LoadScene("Menu");
    engine->StepFrames(3);
    game::PopupService::Initialize();
    ASSERT_EQ(timer->lifeAmountText->GetText(), "0");
    popup->Show(false);
    Seconds(1);
    Press(*popup->fillButton);
    // The record already holds three lives at this point. 0.6 s is half of the 1.2 s animation and
    // the later second brings the total to 1.6 s, so the count must change between the two checks.
    Seconds(0.6);
    EXPECT_EQ(timer->lifeAmountText->GetText(), "0") << "the hearts are still filling";
    Seconds(1);
    EXPECT_EQ(timer->lifeAmountText->GetText(), "3");
}

TEST_F(OutOfLivesTest, WithoutALifePriceTheCoinButtonIsOffAndNothingIsPaid) {
    // Replaces the prices from SetUp before the popup is built, because the log entry and the
    // disabled button are expected straight after Build.
    game::RemoteConfig::SetBoosterPrices(std::make_shared<game::RemoteConfig::IntMap>());
    Build();
    EXPECT_TRUE(Logged("no \"life\" entry"));
    EXPECT_FALSE(popup->fillButton->Interactable());
    OpenOutOfLives(1000);
    // Calls the purchase directly, past the disabled button. With 1000 coins in hand, a shortage
    // of coins cannot be what stops it.
    popup->FillLives();
    EXPECT_EQ(user->Coin(), 1000);
    EXPECT_EQ(user->Life(), 0);
    EXPECT_FALSE(popup->IsAnimating());
}

}  // namespace
}  // namespace game_test
