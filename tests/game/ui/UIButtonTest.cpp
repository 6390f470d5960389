/*
 * Sends pointer events to buttons and checks what reaches their listeners, the audio system, the
 * vibration service and the button's scale. The fixture installs an audio manager with a known
 * click sound and a vibration service that counts, and MakeButton writes each button's events to
 * one shared journal so that their order can be compared. Sounds are read back as the requests the
 * audio system recorded. Since the journal and the requests collect over a whole test, a loop that
 * checks them per button clears them first.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/services/IVibrationService.h"
#include "framework/services/VibrationService.h"
#include "game/audio/GameAudioManager.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIButtonAnimationComponent.h"
#include "tests/game/GameFixture.h"

using engine::input::EventKind;
using game::UIButton;

namespace {

// Counts the selection haptics the buttons ask for.
class CountingVibration : public framework::IVibrationService {
public:
    int selections = 0;

    // Always on, so a haptic is not held back by a setting and a count of zero means that none was
    // asked for.
    bool IsEnabled() const override { return true; }
    void SetIsEnabled(bool) override {}
    void Selection() override { ++selections; }
    void Success() override {}
    void Warning() override {}
    void Failure() override {}
    void LightImpact() override {}
    void MediumImpact() override {}
    void HeavyImpact() override {}
    void RigidImpact() override {}
    void SoftImpact() override {}
};

class UIButtonTest : public game_testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto* audio = engine::GameObject::Create("Audio")->AddComponent<game::GameAudioManager>();
        // This id comes back in the recorded request, as in "play sound click".
        audio->buttonClickID = "click";
        vibration = std::make_shared<CountingVibration>();
        // The service and the fixture share the same object, so a test can read the count after
        // the buttons have used it.
        framework::VibrationService::Initialize(vibration);
    }
    // The engine's Button and the label are added before UIButton. Passing false leaves the
    // engine's Button out, which makes UIButton ignore presses.
    UIButton* MakeButton(const std::string& name, bool platformButton = true) {
        engine::GameObject* object = engine::GameObject::Create(name, canvas);
        if (platformButton) object->AddComponent<engine::ui::Button>();
        engine::GameObject::Create("Label", object)->AddComponent<engine::ui::Text>();
        auto* button = object->AddComponent<UIButton>();
        object->AddComponent<game::UIButtonAnimationComponent>();
        button->Click.Subscribe([this](UIButton&) { journal.push_back("click"); });
        button->Down.Subscribe([this](UIButton&) { journal.push_back("down"); });
        button->Up.Subscribe([this](UIButton&) { journal.push_back("up"); });
        return button;
    }
    // Delivers the event straight to the button's object with default pointer data, so position
    // and hit testing play no part.
    void Send(UIButton& button, EventKind kind) {
        engine::input::PointerEventData data;
        engine::input::ExecuteEvents::Execute(&button.GetGameObject(), data, kind);
    }
    // A whole tap in the order down, up, click, with no frame between the events.
    void Press(UIButton& button) {
        Send(button, EventKind::PointerDown);
        Send(button, EventKind::PointerUp);
        Send(button, EventKind::PointerClick);
    }
    std::vector<std::string> Sounds() const {
        return engine->GetSystem<engine::audio::AudioSystem>().Requests();
    }

    std::vector<std::string> journal;
    std::shared_ptr<CountingVibration> vibration;
};

}  // namespace

TEST_F(UIButtonTest, AnActiveButtonRaisesItsEventsWithTheClickSoundAndHaptic) {
    UIButton* button = MakeButton("Play");
    Press(*button);
    EXPECT_EQ(journal, (std::vector<std::string>{"down", "up", "click"}));
    // Three events give one sound and one haptic, so neither is tied to every event.
    EXPECT_EQ(Sounds(), std::vector<std::string>{"play sound click"});
    EXPECT_EQ(vibration->selections, 1);
}

TEST_F(UIButtonTest, ADisabledOrNonInteractableButtonDoesNothing) {
    struct Row {
        const char* name;
        std::function<void(UIButton&)> set;
        bool platformButton;
    };
    const Row rows[] = {
        {"not Enabled", [](UIButton& b) { b.SetEnabled(false); }, true},
        {"not interactable", [](UIButton& b) { b.SetInteractable(false); }, true},
        {"without a platform button", [](UIButton&) {}, false},
    };
    for (const Row& row : rows) {
        journal.clear();
        // Clears what earlier rows left behind. The haptic count is not reset, which works because
        // each row expects zero: one stray haptic would fail its own row and those after it.
        engine->GetSystem<engine::audio::AudioSystem>().ClearRequests();
        UIButton* button = MakeButton(row.name, row.platformButton);
        row.set(*button);
        Press(*button);
        // Time for an effect that starts late to show up before the checks.
        Frames(30);
        EXPECT_TRUE(journal.empty()) << row.name;
        EXPECT_TRUE(Sounds().empty()) << row.name;
        EXPECT_EQ(vibration->selections, 0) << row.name;
        EXPECT_EQ(button->Transform().LocalScale(), (engine::Vector3{1, 1, 1}))
            << row.name << ": no press animation";
    }
}

// What counts is the last event, not how far the animation had come. Down then up must settle at
// 1; down, up, down leaves the button held and must settle at 0.95.
TEST_F(UIButtonTest, AnInterruptedPressEndsAtTheRightScale) {
    struct Row {
        const char* name;
        std::vector<EventKind> sends;
        float scale;
    };
    const Row rows[] = {
        {"released before the press finished", {EventKind::PointerDown, EventKind::PointerUp}, 1},
        {"pressed again while springing back",
         {EventKind::PointerDown, EventKind::PointerUp, EventKind::PointerDown},
         0.95f},
    };
    for (const Row& row : rows) {
        UIButton* button = MakeButton(row.name);
        for (EventKind kind : row.sends) {
            Send(*button, kind);
            // Two frames let each animation begin but leave it unfinished when the next event
            // arrives.
            Frames(2);
        }
        Seconds(0.5);
        // Compared with a small tolerance because the scale is the outcome of floating-point
        // animation steps.
        EXPECT_NEAR(button->Transform().LocalScale().x, row.scale, 1e-4) << row.name;
    }
}

TEST_F(UIButtonTest, TextIsStoredAndShownWhenTheButtonHasALabel) {
    UIButton* labelled = MakeButton("Labelled");
    labelled->SetText("Play");
    EXPECT_EQ(labelled->Text(), "Play");
    EXPECT_EQ(labelled->GetGameObject().Find("Label")->GetComponent<engine::ui::Text>()->GetText(), "Play");

    // This button has neither a label nor the engine's Button. SetText must still keep the value
    // without a place to show it.
    engine::GameObject* bare = engine::GameObject::Create("Bare", canvas);
    auto* button = bare->AddComponent<UIButton>();
    button->SetText("Kept");
    EXPECT_EQ(button->Text(), "Kept");
}
