/*
 * Taps the lives button and the settings button in a small scene and checks when a tap counts as a
 * click, when it opens a popup and what is logged if that popup is absent. Buttons made here add
 * to one shared click counter, and popups must exist before the popup service is initialised to be
 * found.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/ExecuteEvents.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Button.h"
#include "game/lives/LifeButton.h"
#include "game/lives/OutOfLivesPopup.h"
#include "game/popups/BasePopup.h"
#include "game/popups/PopupService.h"
#include "game/popups/SettingsPopup.h"
#include "game/ui/SettingsButton.h"
#include "tests/game/GameFixture.h"

namespace {

class LifeButtonTest : public game_testing::GameFixture {
protected:
    template <typename T>
    T* MakeButton(const std::string& name) {
        engine::Engine::BuildScope build(*engine);
        engine::GameObject* object = engine::GameObject::Create(name, canvas);
        object->AddComponent<engine::ui::Button>();
        auto* button = object->AddComponent<T>();
        button->Click.Subscribe([this](game::UIButton&) { ++clicks; });
        return button;
    }
    // Sends the click through the event system instead of calling the button, so the tap passes
    // through the button's own click handling.
    void Tap(game::UIButton& button) {
        engine::input::PointerEventData data;
        engine::input::ExecuteEvents::Execute(&button.GetGameObject(), data,
                                              engine::input::EventKind::PointerClick);
    }
    // The number of lives goes in through the JSON reader, the same way a stored record would be
    // read.
    static std::shared_ptr<game::User> WithLives(int lives) {
        auto user = std::make_shared<game::User>();
        game::User::ReadJson(engine::json::Value{{"life", lives}}, *user);
        return user;
    }
    // The order matters: the popup is created and given a frame before the service is initialised,
    // so that the service can find it.
    template <typename T>
    T* PopupFound(const std::string& name) {
        Manager();
        auto* popup = MakePopup<T>(name);
        Frame();
        game::PopupService::Initialize();
        return popup;
    }

    int clicks = 0;
};

}  // namespace

TEST_F(LifeButtonTest, WithoutLivesATapOpensTheOutOfLivesPopupInsteadOfClicking) {
    auto* popup = PopupFound<game::OutOfLivesPopup>("OutOfLives");
    auto* button = MakeButton<game::LifeButton>("Lives");
    Frame();
    struct Row {
        const char* name;
        int lives;
        bool answer;
        int clicks;
        bool shown;
    };
    // The rows build on each other, as the button and popup are shared. The second opens the popup
    // and the third finds it still up, yet the tap must be held back again.
    for (const Row& row : {Row{"lives left", 1, false, 1, false}, Row{"none left", 0, true, 0, true},
                           Row{"none, popup already up", 0, true, 0, true}}) {
        button->Initialize(WithLives(row.lives));
        clicks = 0;
        Tap(*button);
        EXPECT_EQ(clicks, row.clicks) << row.name;
        EXPECT_EQ(popup->Visible(), row.shown) << row.name;
        EXPECT_EQ(button->OutOfLivesPopupShow(), row.answer) << row.name;
    }
    // The first 40 frames let the opening finish. Counting starts only afterwards, so any show
    // that is counted comes from the extra tap.
    Frames(40);
    int shows = 0;
    popup->ShowStarted().Subscribe([&](game::IPopup&) { ++shows; });
    Tap(*button);
    Frames(40);
    EXPECT_EQ(shows, 0) << "a visible popup is not shown again";
}

TEST_F(LifeButtonTest, WithoutTheOutOfLivesPopupNoLivesStillMeansNoLevel) {
    auto* button = MakeButton<game::LifeButton>("Lives");
    Frame();
    // With no user record there is no life count to judge by, so the answer is false. With 0 lives
    // it is true even though no popup can be shown, and the warning says why nothing appeared.
    EXPECT_FALSE(button->OutOfLivesPopupShow()) << "no record: nothing to stop";
    button->Initialize(WithLives(0));
    EXPECT_TRUE(button->OutOfLivesPopupShow());
    EXPECT_TRUE(Logged(engine::LogType::Warning, "no lives, and the scene has no out-of-lives popup"));
}

TEST_F(LifeButtonTest, TheGearShowsTheSettingsThenClicksAndLogsWithoutThem) {
    auto* gear = MakeButton<game::SettingsButton>("Gear");
    Frame();
    // This tap comes before any settings popup exists and still counts as a click. The counter is
    // not reset, so the second tap brings it to 2.
    Tap(*gear);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "the scene has no settings popup"));
    auto* popup = PopupFound<game::SettingsPopup>("Settings");
    Tap(*gear);
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(clicks, 2);
}
