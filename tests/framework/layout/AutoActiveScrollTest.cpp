/*
 * Checks the scroll components that switch list items on and off according to whether they overlap
 * the visible window. The fixture builds a view, its content and the rows by hand at known
 * positions, so each expected pattern can be worked out from the scroll offset. Rows are first
 * added, then Initialize makes a forced pass, and from then on scrolling followed by a frame
 * updates them. Results are read in two ways: the rows' active flags, and the reports sent out
 * when a row is set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/StaticState.h"
#include "framework/layout/AutoActiveBoundComponent.h"
#include "framework/layout/AutoActiveHorizontalScrollComponent.h"
#include "framework/layout/AutoActiveVerticalScrollComponent.h"
#include "framework/layout/IAutoActive.h"
#include "support/EngineFixture.h"

using namespace framework;

namespace {

// Opts in to automatic switching and logs each report it receives, so a test can tell a row that
// was left alone from one that was set again to the same state.
class Row : public engine::Component, public IAutoActive {
public:
    std::vector<bool> changes;
    bool AutoActive() const override { return true; }
    void OnActiveChanged(bool active) override { changes.push_back(active); }
};

// A 600 x 1000 view over 20 rows of 200, stacked from the content's top; rows 0..5 are in view.
class AutoActiveScrollTest : public testing_support::EngineFixture {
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
        // With the anchor and the pivot both at the top edge, the content's y position equals the
        // distance scrolled down.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 4000});
        scroll->SetContent(content);
        for (int i = 0; i < 20; ++i) {
            auto* row = engine::GameObject::Create("Row" + std::to_string(i), &content->GetGameObject());
            row->Transform().SetAnchors({0.5f, 1}, {0.5f, 1});
            row->Transform().SetSizeDelta({600, 200});
            // Positions are row centres: row 3 sits at -700 and spans 600 to 800 below the
            // content's top.
            row->Transform().SetAnchoredPosition({0, -(200.0f * i + 100)});
            rows.push_back(row->AddComponent<Row>());
        }
        list = view->AddComponent<AutoActiveVerticalScrollComponent>();
        list->SetScrollRect(scroll);
        list->ActiveChanged.Subscribe([this](AutoActiveScrollComponent&, IAutoActive&, bool) { ++reported; });
        engine->StepFrames(1);
    }
    // The base class tears down first, while the static state is still in place; the reset then
    // leaves nothing for the next test.
    void TearDown() override {
        EngineFixture::TearDown();
        StaticState::ResetAll();
    }
    void AddAll() {
        for (Row* row : rows) list->Add(row->Transform());
    }
    // Gives one character per row from the top, # for active and . for inactive. It reads each
    // row's own flag, so the state of its parents plays no part.
    std::string Visible() const {
        std::string s;
        for (Row* row : rows) s += row->GetGameObject().ActiveSelf() ? '#' : '.';
        return s;
    }
    // Moves the content directly, without the scroll view's input handling, and runs one frame in
    // which the list can react.
    void ScrollTo(float y) {
        content->SetAnchoredPosition({0, y});
        engine->StepFrames(1);
    }

    engine::ui::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<Row*> rows;
    AutoActiveVerticalScrollComponent* list = nullptr;
    int reported = 0;
};

TEST_F(AutoActiveScrollTest, OnlyTheRowsInTheWindowStayActive) {
    AddAll();
    int initialized = 0;
    list->Initialized.Subscribe([&](AutoActiveScrollComponent&) { ++initialized; });
    list->Initialize();
    // A second call does nothing: the event stays at one and the reports below at 20, not 40.
    list->Initialize();
    EXPECT_EQ(initialized, 1);
    // Rows 0 to 4 fill the window from 0 to 1000. Row 5 starts at exactly 1000 and is included
    // because touching the edge is enough.
    EXPECT_EQ(Visible(), "######..............");
    EXPECT_EQ(reported, 20) << "forced: every row is set and reported";
    reported = 0;
    ScrollTo(500);
    // The window is now 500 to 1500, cutting through row 2 (400 to 600) and row 7 (1400 to 1600).
    // Rows 0 and 1 went off and rows 6 and 7 came on, which makes the four reports.
    EXPECT_EQ(Visible(), "..######............");
    EXPECT_EQ(reported, 4) << "only the rows whose state changed";
    EXPECT_EQ(rows[1]->changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(rows[3]->changes, std::vector<bool>{true}) << "unchanged rows are left alone";
    ScrollTo(3000);
    // The window is 3000 to 4000, and row 14, ending at 3000, still touches it.
    EXPECT_EQ(Visible(), "..............######");
}

TEST_F(AutoActiveScrollTest, NothingMovesBeforeInitialisationWhenEmptyOrWhileOff) {
    AddAll();
    ScrollTo(800);
    EXPECT_EQ(Visible(), std::string(20, '#')) << "not initialised";
    list->Initialize();
    list->SetTrackingEnabled(false);
    const std::string before = Visible();
    ScrollTo(2000);
    EXPECT_EQ(Visible(), before);
    list->PrepareItems(true);
    // The window is 2000 to 3000: row 9 ends at 2000 and row 15 starts at 3000, so both edge rows
    // are in.
    EXPECT_EQ(Visible(), ".........#######....") << "a forced pass runs while off; touching rows count";
    list->Reset();
    // Switching tracking back on does not undo Reset; the rows would have to be added again.
    list->SetTrackingEnabled(true);
    reported = 0;
    ScrollTo(0);
    EXPECT_EQ(reported, 0) << "reset: empty and no longer following";
    EXPECT_EQ(list->ItemCount(), 0u);
}

TEST_F(AutoActiveScrollTest, BottomToTopListsMeasureUpwards) {
    list->SetScrollBottomToTop(true);
    AddAll();
    content->SetAnchoredPosition({0, -500});
    // No frame is stepped after this, so the pattern below comes from the pass that Initialize
    // makes itself.
    list->Initialize();
    // Window from -y = 500 to 1000 - y = 1500.
    EXPECT_EQ(Visible(), "..######............");
}

TEST_F(AutoActiveScrollTest, HorizontalListsMeasureTheBoundRectangleWhenNamed) {
    auto* view = engine::GameObject::Create("Strip");
    view->Transform().SetSizeDelta({500, 100});
    auto* strip = view->AddComponent<engine::ui::ScrollRect>();
    auto* stripContent = &engine::GameObject::Create("Content", view)->Transform();
    // Anchored and pivoted at the left edge, the content's x position is minus the distance
    // scrolled, so -500 below starts the window at 500.
    stripContent->SetAnchors({0, 0.5f}, {0, 0.5f});
    stripContent->SetPivot({0, 0.5f});
    stripContent->SetSizeDelta({2000, 100});
    strip->SetContent(stripContent);
    std::vector<engine::GameObject*> cells;
    for (int i = 0; i < 10; ++i) {
        auto* cell = engine::GameObject::Create("Cell" + std::to_string(i), &stripContent->GetGameObject());
        cell->Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
        cell->Transform().SetSizeDelta({200, 100});
        cell->Transform().SetAnchoredPosition({200.0f * i + 100, 0});
        cells.push_back(cell);
    }
    // Cell 4 is measured by a narrow badge far to the right of it.
    auto* badge = engine::GameObject::Create("Badge", cells[4]);
    badge->Transform().SetSizeDelta({10, 10});
    // From here on the list judges cell 4 by the badge's rectangle instead of the cell's own.
    cells[4]->AddComponent<AutoActiveBoundComponent>()->SetBoundTransform(&badge->Transform());
    badge->Transform().SetAnchoredPosition({0, 0});
    auto* horizontal = view->AddComponent<AutoActiveHorizontalScrollComponent>();
    horizontal->SetScrollRect(strip);
    engine->StepFrames(1);
    for (auto* cell : cells) horizontal->Add(cell->Transform());
    stripContent->SetAnchoredPosition({-500, 0});
    horizontal->Initialize();
    // Cell 5 spans 1000 to 1200 and is in only because it touches the edge. Measured by itself,
    // cell 4 (800 to 1000) would be in as well.
    std::string visible;
    for (auto* cell : cells) visible += cell->ActiveSelf() ? '#' : '.';
    // Window 500..1000: cells 2..5, except cell 4, whose badge (at its local origin, 0..10 from
    // the cell's pivot: -5..5) measures 0 + -5 .. 5 and lies outside.
    EXPECT_EQ(visible, "..##.#....");
}

}  // namespace
