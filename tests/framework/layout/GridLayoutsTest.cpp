/*
 * Checks where two grid layouts put their children and how a child's layout makes the parent's
 * size fitter refresh. The grid tests are tables: each row builds a group, sets it up, forces a
 * rebuild and compares corner positions measured from the group's top-left. Those corners come
 * from TopLeft, which converts the engine's y-up coordinates to y-down. The fitter test instead
 * steps frames one by one, because there the timing is what matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/StaticState.h"
#include "framework/layout/CenterableGridLayout.h"
#include "framework/layout/ContentSizeFitterParentUpdate.h"
#include "framework/layout/FlexibleGridLayout.h"
#include "support/EngineFixture.h"

using namespace framework;
using engine::Vector2;
using engine::ui::GridLayoutGroup;
using engine::ui::TextAnchor;

namespace {

class GridLayoutsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticState::ResetAll();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        StaticState::ResetAll();
    }

    // The children exist before the layout component is added, so the group starts with all of
    // them. The engine owns the objects; a test that builds several grids destroys each one
    // itself.
    template <typename Layout>
    Layout* MakeGroup(Vector2 size, int children) {
        auto* group = engine::GameObject::Create("Grid");
        group->Transform().SetSizeDelta(size);
        for (int i = 0; i < children; ++i) engine::GameObject::Create("Cell" + std::to_string(i), group);
        return group->AddComponent<Layout>();
    }
    // Rebuilds at once instead of waiting for a frame, so positions can be read right after the
    // call.
    void Layout(engine::Component& group) {
        engine::ui::UiSystem::Current().ForceRebuildLayoutImmediate(group.Transform());
    }
    // A child's top-left corner measured from the group's top-left corner, y down.
    static Vector2 TopLeft(engine::Component& group, int child) {
        const auto& t = group.GetGameObject().Child(static_cast<std::size_t>(child))->Transform();
        const engine::Rect parent = group.Transform().GetRect();
        const engine::Rect rect = t.GetRect();
        const engine::Vector3 p = t.LocalPosition();
        // Both rectangles are relative to their own pivots, and the child's position is relative
        // to the parent's pivot. With centred pivots in a group 1000 wide, a cell 200 wide at x =
        // -330 gives -330 - 100 + 500 = 70. For y the child's top edge is subtracted from the
        // parent's top edge, which makes the result grow downwards.
        return {p.x + rect.x - parent.x, parent.y + parent.height - (p.y + rect.y + rect.height)};
    }
};

TEST_F(GridLayoutsTest, TheLastRowOfACenterableGridIsAlignedOnItsOwn) {
    struct Row {
        const char* name;
        int children;
        // The corner decides where child 0 goes and in which direction the others follow; a short
        // last row is centred whichever corner is used.
        GridLayoutGroup::Corner corner;
        int constraintCount;
        std::vector<Vector2> expected;  // top-left corners, by child
    };
    // 1000 x 600, cells 200 x 200 with 20 between; a full row of four is 860 wide, so it starts at 70.
    const std::vector<Row> rows = {
        {"six under four: the last two are centred",
         6,
         GridLayoutGroup::Corner::UpperLeft,
         4,
         {{70, 90}, {290, 90}, {510, 90}, {730, 90}, {290, 310}, {510, 310}}},
        {"eight: the last row is full and uses the same offsets",
         8,
         GridLayoutGroup::Corner::UpperLeft,
         4,
         {{70, 90}, {290, 90}, {510, 90}, {730, 90}, {70, 310}, {290, 310}, {510, 310}, {730, 310}}},
        {"from the upper right the short row stays centred",
         6,
         GridLayoutGroup::Corner::UpperRight,
         4,
         {{730, 90}, {510, 90}, {290, 90}, {70, 90}, {510, 310}, {290, 310}}},
        {"from the lower left the full row goes at the bottom",
         5,
         GridLayoutGroup::Corner::LowerLeft,
         4,
         {{70, 310}, {290, 310}, {510, 310}, {730, 310}, {400, 90}}},
        {"a count of 0 counts as one column",
         2,
         GridLayoutGroup::Corner::UpperLeft,
         0,
         {{400, 90}, {400, 310}}},
    };
    // Two rows are 2 x 200 + 20 = 420 high, so they start at (600 - 420) / 2 = 90 and 90 + 220 =
    // 310. A short row of two is 420 wide and starts at (1000 - 420) / 2 = 290; a row with a
    // single cell starts at 400.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* grid = MakeGroup<CenterableGridLayout>({1000, 600}, row.children);
        grid->SetCellSize({200, 200});
        grid->SetSpacing({20, 20});
        grid->SetChildAlignment(TextAnchor::MiddleCenter);
        grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(row.constraintCount);
        grid->SetStartCorner(row.corner);
        Layout(*grid);
        for (int i = 0; i < row.children; ++i) {
            EXPECT_NEAR(TopLeft(*grid, i).x, row.expected[static_cast<std::size_t>(i)].x, 0.01f) << i;
            EXPECT_NEAR(TopLeft(*grid, i).y, row.expected[static_cast<std::size_t>(i)].y, 0.01f) << i;
            // The layout also sets the size of its children, those in a short last row included.
            EXPECT_EQ(grid->GetGameObject().Child(static_cast<std::size_t>(i))->Transform().SizeDelta(),
                      Vector2(200, 200));
        }
        // Destroyed immediately, so that this grid takes no part in the rebuild of the next one.
        engine::DestroyImmediate(&grid->GetGameObject());
    }
    // Only the last table row sets a count of 0, so the warning stems from that one.
    EXPECT_TRUE(Logged(engine::LogType::Warning, "a constraint count of 0 counts as 1"));
}

TEST_F(GridLayoutsTest, AFlexibleGridTakesItsShapeFromTheActiveChildren) {
    using Fit = FlexibleGridLayout::FitType;
    struct Row {
        const char* name;
        Fit fit;
        int rows, columns;  // as set
        bool fitX;
        int expectedRows, expectedColumns;
        Vector2 cell;
    };
    // 5 active children (a sixth is inactive) in 620 x 420, spacing 10, padding 10 all round.
    const std::vector<Row> rows = {
        {"Uniform: 3 columns, 2 rows, both stretched", Fit::Uniform, 0, 0, false, 2, 3, {193.333f, 195}},
        {"Width: 3 columns, 2 rows", Fit::Width, 0, 0, false, 2, 3, {193.333f, 195}},
        {"Height: 2 columns, 3 rows", Fit::Height, 0, 0, false, 3, 2, {295, 126.667f}},
        {"FixedColumns 2: 3 rows, width as set", Fit::FixedColumns, 1, 2, false, 3, 2, {50, 50}},
        {"FixedColumns 2 stretched", Fit::FixedColumns, 1, 2, true, 3, 2, {295, 50}},
        {"FixedRows 4: 2 columns", Fit::FixedRows, 4, 1, false, 4, 2, {50, 50}},
        {"FixedColumns 0 counts as 1", Fit::FixedColumns, 1, 0, false, 5, 1, {50, 50}},
    };
    // Five children in 3 columns need 2 rows. Inside the padding 600 x 400 is left, so a stretched
    // cell is (600 - 2 x 10) / 3 = 193.333 wide and (400 - 10) / 2 = 195 high. With 2 columns and
    // 3 rows it is 590 / 2 = 295 by 380 / 3 = 126.667.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* grid = MakeGroup<FlexibleGridLayout>({620, 420}, 6);
        // An inactive child takes no cell, so from here on the hierarchy index of a later child is
        // one more than its place in the grid.
        grid->GetGameObject().Child(3)->SetActive(false);
        grid->SetFitType(row.fit);
        grid->SetRows(row.rows);
        grid->SetColumns(row.columns);
        grid->SetCellSize({50, 50});
        grid->SetSpacing({10, 10});
        grid->SetPadding({10, 10, 10, 10});
        // The flags matter for the fixed types, which keep the 50 x 50 cell unless told to
        // stretch. Uniform, Width and Height stretch both ways even though both flags are false.
        grid->SetFit(row.fitX, false);
        Layout(*grid);
        // After a layout these getters return the computed shape and cell size, which replace the
        // values set above.
        EXPECT_EQ(grid->Rows(), row.expectedRows);
        EXPECT_EQ(grid->Columns(), row.expectedColumns);
        EXPECT_NEAR(grid->CellSize().x, row.cell.x, 0.01f);
        EXPECT_NEAR(grid->CellSize().y, row.cell.y, 0.01f);
        // The fifth active child (hierarchy index 5) is the fifth layout child: row 4 / columns.
        const int row4 = 4 / row.expectedColumns, column4 = 4 % row.expectedColumns;
        // With 3 columns this is row 1, column 1, so the corner is at x = 10 + 203.333 = 213.333
        // and y = 10 + 205 = 215.
        EXPECT_NEAR(TopLeft(*grid, 5).x, 10 + (row.cell.x + 10) * column4, 0.01f);
        EXPECT_NEAR(TopLeft(*grid, 5).y, 10 + (row.cell.y + 10) * row4, 0.01f);
        engine::DestroyImmediate(&grid->GetGameObject());
    }
    EXPECT_TRUE(Logged(engine::LogType::Warning, "0 columns count as 1"));
}

TEST_F(GridLayoutsTest, AFlexibleGridWithoutChildrenPlacesNothingAndKeepsRunning) {
    auto* grid = MakeGroup<FlexibleGridLayout>({300, 300}, 0);
    Layout(*grid);
    // With no children the shape falls back to 1 by 1, never to zero rows or columns.
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_EQ(grid->Columns(), 1);
    // The forced layout above is a single call; these frames check that the regular loop also
    // copes with an empty grid.
    engine->StepFrames(2);
}

TEST_F(GridLayoutsTest, TheParentFitterIsRefreshedOnceAFrameAfterTheChildsLayout) {
    auto* parent = engine::GameObject::Create("Panel");
    auto* fitter = parent->AddComponent<engine::ui::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    auto* updater = engine::GameObject::Create("Row", parent)->AddComponent<ContentSizeFitterParentUpdate>();
    engine->StepFrames(1);  // the first layout pass schedules a refresh
    // Pending means asked for but not yet run: the refresh belongs to the frame after the layout
    // that requested it.
    EXPECT_TRUE(updater->IsRefreshPending());
    engine->StepFrames(1);  // it runs; the rebuild it causes does not schedule another
    EXPECT_FALSE(updater->IsRefreshPending());
    // Whatever the refresh does to the fitter on the way, it has to leave it enabled.
    EXPECT_TRUE(fitter->Enabled());
    engine->StepFrames(3);
    EXPECT_FALSE(updater->IsRefreshPending()) << "no refresh loop";
    // Resizing the child itself is enough to trigger a refresh; the parent is not touched.
    updater->Transform().SetSizeDelta({10, 10});
    engine->StepFrames(1);
    EXPECT_TRUE(updater->IsRefreshPending()) << "a later change refreshes again";
}

}  // namespace
