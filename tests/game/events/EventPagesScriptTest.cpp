/*
 * Plays an event menu through scripted taps, then checks the stored grant, the manager's entries,
 * the queue and the pixels of a screenshot, once per theme. A pass sets the theme, rebuilds the
 * backdrop, makes a fresh start with two events and looks up the running event's button; the
 * script then walks that event's page, its help, the ended event's claim and the button again. The
 * second test leaves the manager out and puts two panel prefabs straight on the canvas. Both read
 * brightness at fixed points, so the backdrop has to be in place before a picture is taken.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/ScriptRunner.h"
#include "engine/loop/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/scene/Resources.h"
#include "game/events/ui/EventEndedPanel.h"
#include "game/events/ui/EventSupportPanel.h"
#include "game/scenes/DialogParts.h"
#include "game/theme/ThemeManager.h"
#include "support/Screenshot.h"
#include "tests/game/events/EventPagesFixture.h"

namespace events_testing {
namespace {

using engine::automation::ScriptRunner;
using game::ThemeMode;
using test_support::Pixel;
using test_support::Shot;

// A menu with a running test event and an ended one still owing a reward, tapped through by a
// script the way a tester would, with pictures left in <build>/screenshots to look at.
class EventPagesScriptTest : public EventPagesFixture {
protected:
    void SetUp() override {
        EventPagesFixture::SetUp();
        canvas->AddComponent<engine::ui::GraphicRaycaster>();
        shots = std::filesystem::path(QUADRELLE_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(shots);
        place->Transform().SetSizeDelta({200, 900});
        place->Transform().SetAnchoredPosition({430, 150});
        auto* column = place->AddComponent<engine::ui::VerticalLayoutGroup>();
        column->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
        column->SetSpacing(24);
        // Buttons keep their own size and are stacked from the top, 24 apart. A column that
        // stretched them could move the face the pixel check samples.
        column->SetChildControlSize(false, false);
        column->SetChildForceExpand(false, false);
    }

    // The schedule of one start of the app: "E" runs, "Done" has ended owing one reward.
    void StartMenu(const std::string& grantKey) {
        // A clean start per theme keeps the first pass's claim and page marks out of the second.
        FreshStart();
        owed = std::make_shared<GrantReward>(grantKey);
        // The factory reads owed when an event is made, so owed has to be set before Initialize.
        // Both events of a start share that one reward object.
        UseKind([this] {
            auto made = std::make_unique<ClaimingEvent>();
            made->rewards = {owed};
            return made;
        });
        Definition done = Look("test", Definition{.name = "Done", .start = "2026-02-01T00:00:00Z",
                                                  .end = "2026-03-02T00:00:00Z"});
        // The single zero in Rws matches the one reward still owed.
        done.state = R"({"Progress": 0, "Rws": [0], "S": 1})";
        Schedule({Look("test"), done});
        Initialize();
    }
    // The menu's page behind everything, in the look of the current theme.
    void Backdrop() {
        // Null on the first pass; later the previous theme's backdrop has to go before its
        // replacement is made, or both would lie behind the menu.
        if (backdrop) engine::DestroyImmediate(backdrop);
        engine::Engine::BuildScope build(*engine);
        backdrop = engine::GameObject::Create("Backdrop", canvas);
        backdrop->Transform().Stretch();
        backdrop->SetAsFirstSibling();
        // The light colour comes first, the dark one second. Their red values, 238 and 22, lie on
        // either side of the 150 the tests compare with.
        game::dialog::Themed(*backdrop,
                             {engine::Color::FromBytes(238, 232, 220), engine::Color::FromBytes(22, 24, 34)}, 0);
    }
    // Returns an empty string once the script has finished, otherwise the runner's failure text.
    // The loop gives up after 3000 frames, so a script waiting for something that doesn't come
    // can't hang the test.
    std::string Run(const std::string& script) {
        ScriptRunner runner(*engine);
        runner.LoadText(script);
        for (int frame = 0; frame < 3000 && runner.Update() == ScriptRunner::Status::Running; ++frame) Frame();
        return runner.CurrentStatus() == ScriptRunner::Status::Finished ? "" : runner.Failure();
    }
    // Quoted because the result is pasted into a script line as a text argument.
    std::string ShotPath(const std::string& name) const { return "\"" + (shots / (name + ".png")).string() + "\""; }

    std::filesystem::path shots;
    std::shared_ptr<GrantReward> owed;
    engine::GameObject* backdrop = nullptr;
};

TEST_F(EventPagesScriptTest, TheButtonThePageItsHelpAndAnEndedPagesClaimInBothThemes) {
    for (const auto& [theme, mode] : {std::pair{"light", ThemeMode::Light}, std::pair{"dark", ThemeMode::Dark}}) {
        SCOPED_TRACE(theme);
        game::ThemeManager::SetCurrent(mode);
        Backdrop();
        const std::string suffix = std::string("_") + theme;
        StartMenu(std::string("granted") + suffix);
        game::EventButton* button = nullptr;
        for (auto* made : place->GetComponentsInChildren<game::EventButton>())
            if (made->EventName() == "E") button = made;
        ASSERT_NE(button, nullptr);
        // Taken from the button before the script runs and then looked for on the page, which ties
        // the two countdowns together. An empty one would give the script nothing to look for.
        const std::string countdown = button->timer->GetText();
        ASSERT_FALSE(countdown.empty());

        // The first start opened both automatic pages in turn; the running event's comes first.
        const std::string failure = Run(
            "expect text \"Live event\"\n"
            "expect text \"" + countdown + "\"\n"
            "wait 1\n"
            "screenshot " + ShotPath("event_page" + suffix) + "\n"
            "tap \"?\"\n"
            "expect text \"How it works\"\n"
            "wait 1\n"
            "screenshot " + ShotPath("event_help_page" + suffix) + "\n"
            "tap \"Got it\"\n"
            "expect no-text \"How it works\"\n"
            "wait 1\n"
            "tap \"Close\"\n"
            "expect text \"Claim\"\n"
            "expect text \"Finished\"\n"
            "wait 1\n"
            "screenshot " + ShotPath("event_ended_page" + suffix) + "\n"
            "tap \"Claim\"\n"
            "expect no-text \"Live event\"\n"
            "wait 1\n"
            "screenshot " + ShotPath("event_menu_button" + suffix) + "\n"
            "tap path:" + button->GetGameObject().Path() + "\n"
            "expect text \"Live event\"\n"
            "expect text \"Close\"\n"
            "wait 1\n"
            "tap \"X\"\n"
            "expect no-text \"Live event\"\n"
            "wait 1\n");
        EXPECT_EQ(failure, "");
        // The key ends in the theme's name, granted_light or granted_dark, so one pass can't be
        // satisfied by the other's grant.
        EXPECT_EQ(store->Device().GetInt("granted" + suffix), 1) << "the claim granted the owed reward once";
        EXPECT_EQ(manager->Find("Done"), nullptr) << "the claimed event left with its page";
        EXPECT_NE(manager->Find("E"), nullptr);
        EXPECT_TRUE(Layer0().empty());

        // The _check ending keeps this picture apart from the one the script saved under the same
        // stem.
        const Shot menu("event_menu_button" + suffix + "_check");
        ASSERT_TRUE(menu.Ok());
        const Pixel backdrop = menu.At(40, 40);
        EXPECT_EQ(backdrop.r > 150, mode == ThemeMode::Light) << "the menu follows the theme";
        const engine::Vector3 at = button->GetRectTransform().Position();
        const Pixel face = menu.At(static_cast<int>(at.x), static_cast<int>(at.y) + 40);
        // Blue has to lead red by more than 60: with red at 50, blue must be at least 111.
        EXPECT_GT(face.b, face.r + 60) << "the event button's blue face";
    }
}

TEST_F(EventPagesScriptTest, TheComingSoonAndEndedPanelsInBothThemes) {
    for (const auto& [theme, mode] : {std::pair{"light", ThemeMode::Light}, std::pair{"dark", ThemeMode::Dark}}) {
        SCOPED_TRACE(theme);
        game::ThemeManager::SetCurrent(mode);
        Backdrop();
        for (const char* name : {"EventComingSoonPanel", "EventEndedPanel"}) {
            SCOPED_TRACE(name);
            engine::GameObject* made = engine::Instantiate(*engine::Resources::LoadPrefab(name), canvas);
            auto* panel = made->GetComponent<game::EventSupportPanel>();
            ASSERT_NE(panel, nullptr);
            // Only the ended panel derives from DefaultEventEnded and takes an Init; for the other
            // one the cast gives null and the step is skipped.
            if (auto* ended = dynamic_cast<game::DefaultEventEnded*>(panel)) ended->Init(false);
            panel->TimerText()->SetText("2d 04h");
            Frame();
            panel->Show();
            Seconds(0.6);
            const Shot shot(std::string(name) + "_" + theme);
            ASSERT_TRUE(shot.Ok());
            // The card sits at the centre, in the theme's card colour, over the backdrop.
            const Pixel card = shot.At(shot.Width() / 2 - 300, shot.Height() / 2);
            // The sample lies 300 pixels left of the centre, and the same limit of 150 tells the
            // light card from the dark one.
            EXPECT_EQ(card.r > 150, mode == ThemeMode::Light);
            const Pixel outside = shot.At(40, 40);
            EXPECT_NE(card.r, outside.r) << "the card stands out from the backdrop";
            // The frame after Destroy lets the panel go before the next one is pictured in the
            // same place.
            engine::Destroy(made);
            Frame();
        }
    }
}

}  // namespace
}  // namespace events_testing
