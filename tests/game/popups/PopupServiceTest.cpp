/*
 * Checks how popups are found, shown, hidden and announced through the popup service. The fixture
 * creates the manager first; a test then makes its popups and calls Start, which steps a frame and
 * initializes the service. A popup with counters tells its own hooks apart from the events it
 * raises, and subscriptions to the service's events show what the rest of the game would hear.
 * Several tests edit the manager's popup list directly to tell a cached answer from a new search.
 */
#include <gtest/gtest.h>

#include "engine/input/PointerEventData.h"
#include "engine/scene/Scene.h"
#include "game/popups/BasePopup.h"
#include "game/popups/PopupService.h"
#include "game/ui/UIButton.h"
#include "tests/game/GameFixture.h"

using game::BasePopup;
using game::IPopup;
using game::PopupService;

namespace {

// Counts its hooks and events.
class CountingPopup : public BasePopup {
public:
    // The hook counters run from construction, so shows and hides include what happens at scene
    // start. The event counters below stay at 0 until Count is called.
    int shows = 0, hides = 0;
    int showStarted = 0, showCompleted = 0, hideStarted = 0, hideCompleted = 0;

    // Call it once per popup, since a second call would count each event twice. Called before the
    // first frame it also sees the hide at scene start; called after Start it leaves that one out.
    void Count() {
        ShowStarted().Subscribe([this](IPopup&) { ++showStarted; });
        ShowCompleted().Subscribe([this](IPopup&) { ++showCompleted; });
        HideStarted().Subscribe([this](IPopup&) { ++hideStarted; });
        HideCompleted().Subscribe([this](IPopup&) { ++hideCompleted; });
    }

protected:
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
};

class SettingsPopup : public BasePopup {};
class StorePopup : public BasePopup {};

class PopupServiceTest : public game_testing::GameFixture {
protected:
    // The manager exists before a test makes its first popup, so it can discover the popup in the
    // frame that Start steps.
    void SetUp() override {
        GameFixture::SetUp();
        Manager();
    }
    // Past the manager's discovery and the holders' self-hide.
    void Start() {
        Frame();
        PopupService::Initialize();
    }
};

}  // namespace

TEST_F(PopupServiceTest, EveryPopupHidesOnceAtSceneStartUnlessItIgnoresThoseEvents) {
    struct Row {
        const char* name;
        bool ignore;
        int expected;
    };
    // Both popups end up hidden and inactive; the flag decides whether the hook and the two hide
    // events run on the way there.
    for (const Row& row : {Row{"with events", false, 1}, Row{"ignoring them", true, 0}}) {
        Restart();
        Manager();
        auto* popup = MakePopup<CountingPopup>("Popup", row.ignore);
        // Subscribing before the frame is what lets the row see the hide that happens in it.
        popup->Count();
        Frame();
        EXPECT_FALSE(popup->Visible()) << row.name;
        EXPECT_FALSE(popup->GetGameObject().ActiveSelf()) << row.name;
        EXPECT_EQ(popup->hides, row.expected) << row.name;
        EXPECT_EQ(popup->hideStarted, row.expected) << row.name;
        EXPECT_EQ(popup->hideCompleted, row.expected) << row.name;
    }
}

TEST_F(PopupServiceTest, AMissingClassIsNotCachedSoALaterLookUpFindsIt) {
    auto* settings = MakePopup<SettingsPopup>("Settings");
    Start();
    EXPECT_EQ(PopupService::GetPopup<StorePopup>(), nullptr);
    EXPECT_EQ(PopupService::GetPopup<StorePopup>(), nullptr);
    auto* store = MakePopup<StorePopup>("Store");
    // Discovery already ran in Start, so the new holder is put into the manager's list by hand.
    framework::zui::ZUIManager::Instance()->allPopups.emplace_back(store->Holder());
    EXPECT_EQ(PopupService::GetPopup<StorePopup>(), store);
    // With the list empty, a search can find nothing. The store still comes back because its last
    // look-up succeeded, while the settings popup was not looked up before and gives null.
    framework::zui::ZUIManager::Instance()->allPopups.clear();
    EXPECT_EQ(PopupService::GetPopup<StorePopup>(), store) << "cached";
    EXPECT_EQ(PopupService::GetPopup<SettingsPopup>(), nullptr) << "never looked up, so not cached";
    (void)settings;
}

TEST_F(PopupServiceTest, OfTwoHoldersWithTheSameClassTheFirstWinsAlways) {
    auto* first = MakePopup<SettingsPopup>("First");
    auto* second = MakePopup<SettingsPopup>("Second");
    Start();
    EXPECT_EQ(PopupService::GetPopup<SettingsPopup>(), first);
    auto& all = framework::zui::ZUIManager::Instance()->allPopups;
    // After the swap a new search would meet the second holder first, so getting the first one
    // again shows that the earlier answer is kept.
    std::swap(all[0], all[1]);
    EXPECT_EQ(PopupService::GetPopup<SettingsPopup>(), first);
    (void)second;
}

TEST_F(PopupServiceTest, BeforeInitializeThereAreNoPopups) {
    MakePopup<SettingsPopup>("Settings");
    // The frame has passed, so the null below comes from the service not being initialized rather
    // than from a manager that has yet to look.
    Frame();
    EXPECT_EQ(PopupService::GetPopup<SettingsPopup>(), nullptr);
    PopupService::Initialize();
    EXPECT_NE(PopupService::GetPopup<SettingsPopup>(), nullptr);
    PopupService::Clear();
    // The list is emptied as well, so a cache that outlived Clear would show up as a popup being
    // returned.
    framework::zui::ZUIManager::Instance()->allPopups.clear();
    EXPECT_EQ(PopupService::GetPopup<SettingsPopup>(), nullptr)
        << "the cache went with the scene: a new search";
}

TEST_F(PopupServiceTest, ShowingAShownPopupAnnouncesItAgainWithOneEntry) {
    auto* popup = MakePopup<CountingPopup>("Popup");
    Start();
    // Subscribed after Start, so the hide at scene start is not in hideStarted and the later
    // expectation of 1 stands for the explicit Hide alone.
    popup->Count();
    int opened = 0, closed = 0;
    PopupService::AnyPopupOpened().Subscribe([&](IPopup& p) {
        EXPECT_EQ(&p, static_cast<IPopup*>(popup));
        ++opened;
    });
    PopupService::AnyPopupClosed().Subscribe([&](IPopup&) { ++closed; });
    ASSERT_EQ(PopupService::GetPopup<CountingPopup>(), popup);
    // The second call comes before the first animation has advanced. It raises the service's
    // opened event again, but runs no second OnShow and adds no second active entry.
    popup->Show(false);
    popup->Show(false);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(popup->shows, 1) << "one hook and one animation";
    EXPECT_TRUE(PopupService::IsActive());
    EXPECT_EQ(PopupService::ActivePopups().size(), 1u);
    Seconds(0.6);
    EXPECT_EQ(popup->showCompleted, 1);
    popup->Hide(false);
    // The service announces the close and drops the popup from the active ones within the Hide
    // call; hideCompleted and the inactive object follow once the animation is over.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(PopupService::IsActive());
    EXPECT_EQ(popup->hideStarted, 1);
    Seconds(0.6);
    EXPECT_EQ(popup->hideCompleted, 1);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
}

TEST_F(PopupServiceTest, ImmediateShowRaisesEverythingWithinTheCallAndGoesOnTop) {
    auto* popup = MakePopup<CountingPopup>("Popup");
    // Made after the popup and so placed above it at first, which gives Show something to move
    // past.
    MakePopup<SettingsPopup>("Other");
    Start();
    popup->Count();
    int opened = 0;
    PopupService::AnyPopupOpened().Subscribe([&](IPopup&) {
        EXPECT_EQ(popup->showCompleted, 1) << "the holder's events come first";
        ++opened;
    });
    popup->Show(true);
    EXPECT_EQ(popup->showStarted, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(popup->GetGameObject().SiblingIndex(), static_cast<int>(canvas->ChildCount()) - 1);
}

TEST_F(PopupServiceTest, TheCloseButtonRaisesCloseButtonClickAndHidesNothing) {
    engine::GameObject* buttonObject = engine::GameObject::Create("Close", canvas);
    buttonObject->AddComponent<engine::ui::Button>();
    auto* button = buttonObject->AddComponent<game::UIButton>();
    CountingPopup* popup = nullptr;
    {
        // The button is assigned while the scope is still open, so the popup already has it when
        // the scope closes.
        engine::Engine::BuildScope build(*engine);
        popup = MakePopup<CountingPopup>("Popup");
        popup->closeButton = button;
    }
    Start();
    popup->Show(true);
    int clicks = 0;
    popup->CloseButtonClick().Subscribe([&](IPopup&) { ++clicks; });
    engine::input::PointerEventData data;
    // One click through the button and one direct call make the count of 2. Neither hides the
    // popup: closing is left to whoever subscribes.
    button->OnPointerClick(data);
    popup->OnCloseButtonClick();  // a popup without a button raises it the same way
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(popup->Visible());
}

TEST_F(PopupServiceTest, WithoutAManagerShowingLogsAndLeavesThePopupHidden) {
    auto* popup = MakePopup<SettingsPopup>("Popup");
    Frame();
    engine::Destroy(engine->ActiveScene().FindRoot("ZUIManager"));
    // This second frame lets the destruction take effect before Show looks for the manager.
    Frame();
    popup->Show(false);
    EXPECT_FALSE(popup->Visible());
    EXPECT_TRUE(Logged(engine::LogType::Info, "has no ZUIManager"));
}
