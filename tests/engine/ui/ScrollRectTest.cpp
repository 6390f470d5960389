/*
 * A tall content is scrolled inside a shorter viewport, by setter, by queued pointer and wheel
 * input, and by velocity, and the tests read back how far it moved. The content's anchored y is
 * the common measure: 0 shows its top and 600 its bottom, while the normalized position runs the
 * other way, from 1 to 0. Queued input and motion take effect only when frames are stepped.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace engine::ui;
using uitest::UiFixture;

namespace {

// A 300 x 400 viewport at (100, 100) over a 300 x 1000 content pinned at its top.
class ScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* view = Box("View", canvasObject, {100, 100, 300, 400});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* contentObject = GameObject::Create("Content", view);
        content = &contentObject->Transform();
        // Anchored along the viewport's top edge with the pivot at its own top, the content takes
        // the viewport's width and has anchored y 0 when the tops meet. A larger y moves it up, as
        // far as 1000 - 400 = 600.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        scroll->SetContent(content);
        scroll->SetAxes(false, true);
        Refresh();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

}  // namespace

TEST_F(ScrollRectTest, NormalizedPositionRunsFromTopToBottom) {
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1, 1e-4f);
    std::vector<float> changes;
    scroll->onValueChanged.Subscribe([&](Vector2 v) { changes.push_back(v.y); });
    struct Row {
        float normalized;
        float contentY;  // anchored y: how far the content moved up
    };
    // The expected y is (1 - normalized) x 600, so 0.25 gives 450. Each value differs from the one
    // before, starting from 1, so each step is a real change and should notify once.
    for (const Row row : {Row{0, 600}, Row{0.5f, 300}, Row{1, 0}, Row{0.25f, 450}}) {
        scroll->SetNormalizedPosition({0, row.normalized});
        EXPECT_NEAR(content->AnchoredPosition().y, row.contentY, 1e-3f) << row.normalized;
        EXPECT_NEAR(scroll->NormalizedPosition().y, row.normalized, 1e-4f);
    }
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(ScrollRectTest, ClampedMovementStopsAtTheEnds) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // Drag up by 800 px: only 600 px of content are hidden.
    input::Input::QueuePointerDown(0, {250, 200});
    input::Input::QueuePointerMove(0, {250, 600});
    input::Input::QueuePointerMove(0, {250, 1000});
    input::Input::QueuePointerUp(0, {250, 1000});
    engine->StepFrames(1);
    EXPECT_NEAR(content->AnchoredPosition().y, 600, 1e-3f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0, 1e-4f);
    // The wheel scrolls back up, and stops at the top.
    for (int i = 0; i < 20; ++i) input::Input::QueueScroll({250, 300}, {0, 1});
    // All twenty wheel steps are handled in this one frame, and together they must cover at least
    // the 600 px back to the top.
    engine->StepFrames(1);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);
}

TEST_F(ScrollRectTest, ElasticEdgeSpringsBackAndFlingsCoast) {
    scroll->SetMovementType(ScrollRect::MovementType::Elastic);
    content->SetAnchoredPosition({0, -200});  // pulled down past the top
    engine->StepFrames(60);
    // The spring closes in on the edge over many frames, hence the wide tolerance.
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
    // A fling from the middle coasts and slows down.
    scroll->SetNormalizedPosition({0, 0.5f});
    scroll->SetVelocity({0, 1000});
    engine->StepFrames(10);
    const float coasted = content->AnchoredPosition().y;
    // The middle is y 300, so ten frames have to carry the content more than 100 further.
    EXPECT_GT(coasted, 300 + 100);
    EXPECT_LT(scroll->Velocity().y, 1000);
    scroll->StopMovement();
    engine->StepFrames(1);
    // Any velocity left over would move the content during the extra frame.
    EXPECT_NEAR(content->AnchoredPosition().y, coasted, 1e-3f);
}

TEST_F(ScrollRectTest, ContentThatFitsKeepsItsPlace) {
    content->SetSizeDelta({0, 200});
    Refresh();
    // This asks for the bottom, but 200 px of content in a 400 px viewport leaves nothing to
    // scroll.
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f) << "still pinned at the top";
}
