/*
 * Builds a plain level screen by hand, starts an ad break over it and follows the break from
 * appearing to removal, taking a screenshot part way. Engine time is stepped explicitly, so each
 * check falls at a known point of the one-second break.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/Screenshot.h"

namespace game::testing {
namespace {

// The ad break over a stand-in level screen, left in <build>/screenshots for a person to look at.
class AdBreakScreenshotTest : public AdsFixture {};

TEST_F(AdBreakScreenshotTest, TheBreakCoversTheSceneForASecond) {
    auto* root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::ui::Canvas>();
    root->AddComponent<engine::ui::CanvasScaler>()->SetReferenceResolution({1080, 1920});
    root->AddComponent<engine::ui::GraphicRaycaster>();
    auto* background = engine::GameObject::Create("Background", root);
    background->Transform().Stretch();
    background->AddComponent<engine::ui::Image>()->SetColor(engine::Color::FromBytes(236, 230, 214));
    auto* title = engine::GameObject::Create("Title", root);
    title->Transform().SetSizeDelta({900, 200});
    title->Transform().SetAnchoredPosition({0, 700});
    auto* text = title->AddComponent<engine::ui::Text>();
    text->SetText("Level 12");
    text->SetFontSize(96);
    text->SetColor(engine::Color::FromBytes(30, 30, 36));
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);

    Start();
    // The task is kept so that its completion can be checked once the break is over.
    engine::Task<> task = ads->ShowAdBreak();
    engine->StepFrames(2);
    ASSERT_NE(ads->CurrentAdBreak(), nullptr);
    EXPECT_TRUE(ads->CurrentAdBreak()->IsShown());
    // Far enough in for the picture to show a settled screen, yet well short of the second after
    // which the break is gone.
    StepSeconds(0.4);
    ASSERT_NE(ads->CurrentAdBreak(), nullptr);
    EXPECT_EQ(&ads->CurrentAdBreak()->GetGameObject().Parent()->Transform(), &root->Transform())
        << "on the scene's canvas";

    EXPECT_TRUE(test_support::Shot("ad_break").Ok());

    // Together with the 0.4 s above this makes 1.05 s, just past the end of the break.
    StepSeconds(0.65);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(ads->CurrentAdBreak(), nullptr);
    // The two left are Background and Title; while shown, the break was a further child of this
    // canvas.
    EXPECT_EQ(root->ChildCount(), 2u) << "the screen is gone with its object";
}

}  // namespace
}  // namespace game::testing
