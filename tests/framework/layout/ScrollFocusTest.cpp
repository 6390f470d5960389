/*
 * Checks the scroll arithmetic in ScrollRectExtensions and the timed focus routine of
 * ScrollFocusComponent that brings a row to the middle of the view. The fixture uses fixed sizes
 * with exactly 1000 units to scroll, so normalised positions can be worked out by hand. The first
 * tests call the extension functions directly. The later ones start the routine on the component
 * and step frames through its delay and its movement, watching the completion callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/StaticState.h"
#include "framework/extensions/ScrollRectExtensions.h"
#include "framework/layout/ScrollFocusComponent.h"
#include "support/EngineFixture.h"

using namespace framework;

namespace {

// A 600 x 1000 vertical view over 10 rows of 200 (2000 tall: 1000 can scroll).
class ScrollFocusTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticState::ResetAll();
        auto* view = engine::GameObject::Create("Scroll");
        view->Transform().SetSizeDelta({600, 1000});
        scroll = view->AddComponent<engine::ui::ScrollRect>();
        scroll->SetAxes(false, true);
        scroll->SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
        scroll->inertia = false;
        content = &engine::GameObject::Create("Content", view)->Transform();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 2000});
        scroll->SetContent(content);
        for (int i = 0; i < 10; ++i) {
            auto* row = engine::GameObject::Create("Row" + std::to_string(i), &content->GetGameObject());
            row->Transform().SetAnchors({0.5f, 1}, {0.5f, 1});
            row->Transform().SetSizeDelta({600, 200});
            row->Transform().SetAnchoredPosition({0, -(200.0f * i + 100)});
            rows.push_back(&row->Transform());
        }
        focus = view->AddComponent<ScrollFocusComponent>();
        focus->SetScrollRect(scroll);
        // Axis 1 is vertical and 0 horizontal, here and in the extension functions.
        focus->SetAxis(1);
        engine->StepFrames(1);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        StaticState::ResetAll();
    }

    engine::ui::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<engine::RectTransform*> rows;
    ScrollFocusComponent* focus = nullptr;
};

TEST_F(ScrollFocusTest, NormalizedPositionsCentreTheTargetAndClamp) {
    struct Row {
        int row;
        float position;
    };
    // Row i's centre is 200 i + 100 from the top; centring it needs 200 i + 100 - 500 of 1000.
    for (const Row r : {Row{5, 0.4f}, Row{7, 0.0f}, Row{0, 1.0f}, Row{9, 0.0f}, Row{4, 0.6f}}) {
        SCOPED_TRACE(r.row);
        // The position is 1 at the top and 0 at the bottom. Row 5 needs 1100 - 500 = 600 of 1000,
        // which gives 1 - 0.6 = 0.4. Row 0 would need -400 and row 9 would need 1400, so they are
        // clamped to 1 and 0; row 7 lands on 0 exactly.
        EXPECT_NEAR(
            ScrollRectExtensions::GetNormalizedPosition(*scroll, *rows[static_cast<std::size_t>(r.row)], 1),
            r.position, 1e-4f);
    }
    ScrollRectExtensions::ScrollToCenter(*scroll, *rows[5], 1);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.4f, 1e-4f);
    EXPECT_NEAR(ScrollRectExtensions::GetNormalizedPosition(*scroll, *rows[5], 1), 0.4f, 1e-4f)
        << "already centred";
    // A distance is turned into a share of the scrollable length, not of the content's height: 250
    // / 1000 rather than 250 / 2000.
    EXPECT_NEAR(ScrollRectExtensions::NormalizeScrollDistance(*scroll, 1, 250), 0.25f, 1e-6f);
    EXPECT_THROW(ScrollRectExtensions::NormalizeScrollDistance(*scroll, 2, 1), std::out_of_range);
    ScrollRectExtensions::ScrollToBottom(*scroll);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
    ScrollRectExtensions::ScrollToTop(*scroll);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(ScrollFocusTest, WithNothingToScrollTheCurrentPositionIsKept) {
    // Content as tall as the view leaves a scrollable length of 0, which cannot be divided by; the
    // current position has to come back instead.
    content->SetSizeDelta({0, 1000});
    const float current = scroll->VerticalNormalizedPosition();
    EXPECT_EQ(ScrollRectExtensions::GetNormalizedPosition(*scroll, *rows[3], 1), current);
    // The content stretches to the view's width, so there is nothing to scroll sideways either.
    EXPECT_EQ(ScrollRectExtensions::GetNormalizedPosition(*scroll, *rows[3], 0),
              scroll->HorizontalNormalizedPosition());
    // A null source gives an empty rectangle instead of an error.
    const engine::Rect none = ScrollRectExtensions::TransformBoundsTo(nullptr, *content);
    EXPECT_EQ(none, engine::Rect{});
}

TEST_F(ScrollFocusTest, FocusScrollsAfterAFrameAndADelayThenCompletes) {
    int completed = 0;
    // SetScrollNormalize only returns the routine; it has to be started on the component to run.
    focus->StartRoutine(focus->SetScrollNormalize(*rows[5], [&] { ++completed; }));
    engine->StepFrames(1);
    EXPECT_TRUE(focus->IsScrolling());
    engine->StepFrames(6);  // 0.1 s of delay
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 0.02f) << "still waiting out the delay";
    // This makes 20 frames in all: one to begin with, six of delay, and the rest for the movement
    // itself.
    engine->StepFrames(13);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.4f, 1e-3f);
    EXPECT_FALSE(focus->IsScrolling());
}

TEST_F(ScrollFocusTest, ASecondFocusStopsTheFirstAndItsCompletionRuns) {
    std::vector<std::string> done;
    focus->StartRoutine(focus->SetScrollNormalize(*rows[9], [&] { done.push_back("first"); }));
    // Eight frames take the first focus past its delay, so it is interrupted while already moving.
    engine->StepFrames(8);
    focus->StartRoutine(focus->SetScrollNormalize(*rows[3], [&] { done.push_back("second"); }));
    engine->StepFrames(40);
    // An interrupted focus drops its completion for good, so a caller must not count on the
    // callback being run.
    EXPECT_EQ(done, std::vector<std::string>{"second"});
    // Row 3 needs 700 - 500 = 200 of 1000, so both sides come to 0.8.
    EXPECT_NEAR(ScrollRectExtensions::GetNormalizedPosition(*scroll, *rows[3], 1),
                scroll->VerticalNormalizedPosition(), 1e-3f)
        << "row 3 ends centred";
}

TEST_F(ScrollFocusTest, WithoutAScrollViewNothingMovesAndNothingCompletes) {
    // Only the component loses its reference. The view still exists, so its position can be read
    // at the end.
    focus->SetScrollRect(nullptr);
    int completed = 0;
    focus->StartRoutine(focus->SetScrollNormalize(*rows[5], [&] { ++completed; }));
    engine->StepFrames(30);
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
}

}  // namespace
