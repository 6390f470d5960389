/*
 * Drives a coin button through enabling, disabling and simulated taps, and checks its plus sign,
 * its drawing order, its click event and the shop popup it opens. The fixture builds the button
 * under a canvas and counts clicks in a shared counter, which tests reset or carry on from. A
 * subclass supplies the shop popup, and the plain button covers the case where there is none.
 * Frames are stepped between actions because the sorting and the popup's transition settle over
 * time.
 */
#include <gtest/gtest.h>

#include "engine/input/ExecuteEvents.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/core/CoroutineManager.h"
#include "game/consumerbuttons/CoinButton.h"
#include "game/popups/BasePopup.h"
#include "game/popups/PopupService.h"
#include "tests/game/GameFixture.h"

using game::CoinButton;

namespace {

class ShopPopup : public game::BasePopup {};
class Runner : public engine::Component {};

// The coin button as it will be once the store screen names its popup class.
class CoinButtonWithShop : public CoinButton {
protected:
    // Asks the popup service on each call, so the service has to be initialized after the popup
    // exists, which is the order MakeShop follows.
    game::IPopup* StorePopup() const override { return game::PopupService::GetPopup<ShopPopup>(); }
};

class CoinButtonTest : public game_testing::GameFixture {
protected:
    template <typename T = CoinButton>
    T* MakeButton() {
        engine::Engine::BuildScope build(*engine);
        engine::GameObject* object = engine::GameObject::Create("Coins", canvas);
        object->AddComponent<engine::ui::Button>();
        plusSign = engine::GameObject::Create("Plus", object);
        auto* button = object->AddComponent<T>();
        button->plus = plusSign;
        // The listener captures the fixture and adds to its counter, so clicks sums over every
        // button made in the test.
        button->Click.Subscribe([this](game::UIButton&) { ++clicks; });
        return button;
    }
    void Tap(CoinButton& button) {
        engine::input::PointerEventData data;
        // Sends a pointer click through the event system instead of calling the button, so its
        // enabled and interactable states decide what the tap does.
        engine::input::ExecuteEvents::Execute(&button.GetGameObject(), data,
                                              engine::input::EventKind::PointerClick);
    }
    // The transition manager, a hidden shop popup and the service that finds it.
    ShopPopup* MakeShop() {
        Manager();
        auto* shop = MakePopup<ShopPopup>("Shop");
        // A frame passes between creating the popup and initializing the service that has to find
        // it.
        Frame();
        game::PopupService::Initialize();
        return shop;
    }

    engine::GameObject* plusSign = nullptr;
    int clicks = 0;
};

TEST_F(CoinButtonTest, DisablingHidesThePlusAndDrawsTheButtonAt101UntilEnabledAgain) {
    // The scene's routine runner takes the nested canvas away once the button is on again.
    framework::CoroutineManager::Initialize(*engine::GameObject::Create("Runner")->AddComponent<Runner>());
    CoinButton* button = MakeButton();
    Frame();
    struct Row {
        const char* name;
        bool enable;
        bool plusShown;
        bool ownSorting;
        int sortingAfterAFrame;
    };
    // The rows run in order on one button. "off while off" repeats a disable, and the following
    // "on again" proves that a single enable still undoes it.
    for (const Row& row :
         {Row{"off", false, false, true, 101}, Row{"on", true, true, false, 0},
          Row{"off again", false, false, true, 101}, Row{"off while off", false, false, true, 101},
          Row{"on again", true, true, false, 0}}) {
        SCOPED_TRACE(row.name);
        button->SetEnabled(row.enable);
        // The plus sign, the enabled flag and the sorting override change within SetEnabled
        // itself; the order and the nested canvas are checked two frames later.
        EXPECT_EQ(plusSign->ActiveSelf(), row.plusShown);
        EXPECT_EQ(button->Enabled(), row.enable);
        EXPECT_EQ(button->OverrideSorting(), row.ownSorting);
        Frames(2);
        EXPECT_EQ(button->SortingOrder(), row.sortingAfterAFrame);
        auto* own = button->GetGameObject().GetComponent<engine::ui::Canvas>();
        // A canvas that is gone and one that no longer overrides sorting both count as released.
        EXPECT_EQ(own != nullptr && own->OverrideSorting(), row.ownSorting)
            << "the nested canvas goes with it";
    }
}

TEST_F(CoinButtonTest, ATapOpensTheShopThenClicksAndDoesNothingWhileDisabledOrNotInteractable) {
    ShopPopup* shop = MakeShop();
    auto* button = MakeButton<CoinButtonWithShop>();
    Frame();
    ASSERT_FALSE(shop->Visible());
    int shown = 0;
    shop->ShowCompleted().Subscribe([&](game::IPopup&) { ++shown; });

    struct Row {
        const char* name;
        bool enabled;
        bool interactable;
        bool opens;
    };
    // The opening row comes last because it leaves the shop visible, while the two before it
    // expect the shop to stay hidden.
    for (const Row& row : {Row{"disabled", false, true, false}, Row{"not interactable", true, false, false},
                           Row{"enabled", true, true, true}}) {
        SCOPED_TRACE(row.name);
        button->SetEnabled(row.enabled);
        button->SetInteractable(row.interactable);
        clicks = 0;
        Tap(*button);
        EXPECT_EQ(clicks, row.opens ? 1 : 0);
        EXPECT_EQ(shop->Visible(), row.opens);
    }
    // The tap makes the popup visible at once, but ShowCompleted waits for the transition, which
    // the 40 frames give time to end.
    EXPECT_EQ(shown, 0) << "shown through its transition, not at once";
    Frames(40);
    EXPECT_EQ(shown, 1);
}

TEST_F(CoinButtonTest, WithoutAShopPopupATapLogsAndStillClicks) {
    CoinButton* button = MakeButton();
    Frame();
    Tap(*button);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "the scene has no store popup"));

    // The first tap's warning is cleared so that the empty log speaks for the disabled tap alone.
    // The click counter is not reset, so it has to stay at 1.
    logs.clear();
    button->SetEnabled(false);
    Tap(*button);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(logs.empty()) << "a disabled button does not even look";
}

}  // namespace
