/*
 * Checks where the layout components put and size their children. Each test builds a group under
 * the canvas, sets its properties, runs a layout pass and compares rectangles with numbers worked
 * out by hand. Positions are read from world rectangles and turned into offsets from the group's
 * top-left corner, so padding and spacing can be read straight from them. Setting a property does
 * not move anything by itself: the pass has to run first, through Refresh, a stepped frame or a
 * forced rebuild.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace engine::ui;
using uitest::UiFixture;

namespace {

// Child rectangles relative to the group's top-left corner, y down, as layouts think.
Rect FromTopLeft(GameObject& group, GameObject& child) {
    // World rectangles have y going up from the bottom edge, so the offset down is the group's top
    // minus the child's top. In a group 100 high at y 0, a child 30 high at y 65 has its top at 95
    // and gets 5.
    const Rect g = group.Transform().WorldRect();
    const Rect c = child.Transform().WorldRect();
    return {c.x - g.x, (g.y + g.height) - (c.y + c.height), c.width, c.height};
}

// Compares with a small tolerance, since the values come through world positions in floating
// point; the row text tells which case failed.
void ExpectRect(const Rect& a, const Rect& e, const std::string& row) {
    EXPECT_NEAR(a.x, e.x, 1e-3f) << row;
    EXPECT_NEAR(a.y, e.y, 1e-3f) << row;
    EXPECT_NEAR(a.width, e.width, 1e-3f) << row;
    EXPECT_NEAR(a.height, e.height, 1e-3f) << row;
}

class LayoutTest : public UiFixture {
protected:
    // Groups and children are both created at offset 0, so an expected position other than that
    // has to come from the layout.
    GameObject* Group(Vector2 size) { return Box("Group", canvasObject, {0, 0, size.x, size.y}); }
    GameObject* Child(GameObject* group, const std::string& name, Vector2 size) {
        return Box(name, group, {0, 0, size.x, size.y});
    }
};

}  // namespace

TEST_F(LayoutTest, HorizontalGroupAppliesPaddingSpacingAlignmentAndChildControl) {
    struct Row {
        const char* name;
        TextAnchor alignment;
        bool control, expand, reverse;
        // The padding leaves 370 x 80 inside, and the children with their spacing take 50 + 10 +
        // 70 = 130. Centred, the first starts at 10 + (370 - 130) / 2 = 130 and 5 + (80 - 30) / 2
        // = 30. At the lower right it starts at 10 + 240 = 250 and 5 + 50 = 55. Reversed, B comes
        // first at 10 and A follows at 10 + 70 + 10 = 90. Controlled, each child is (370 - 10) / 2
        // = 180 wide.
        Rect first, second;
    };
    // Group 400 x 100, padding l10 r20 t5 b15, spacing 10; children 50x30 and 70x40.
    const Row rows[] = {
        {"upper left, sizes kept",
         TextAnchor::UpperLeft,
         false,
         false,
         false,
         {10, 5, 50, 30},
         {70, 5, 70, 40}},
        {"middle centre",
         TextAnchor::MiddleCenter,
         false,
         false,
         false,
         {130, 30, 50, 30},
         {190, 25, 70, 40}},
        {"lower right", TextAnchor::LowerRight, false, false, false, {250, 55, 50, 30}, {310, 45, 70, 40}},
        {"reversed", TextAnchor::UpperLeft, false, false, false, {90, 5, 50, 30}, {10, 5, 70, 40}},
        // Controlled and expanded: the 370 inner width minus spacing splits evenly, height fills.
        {"control and expand", TextAnchor::UpperLeft, true, true, false, {10, 5, 180, 80}, {200, 5, 180, 80}},
    };
    for (const Row& row : rows) {
        GameObject* group = Group({400, 100});
        auto* layout = group->AddComponent<HorizontalLayoutGroup>();
        layout->SetPadding({10, 20, 5, 15});
        layout->SetSpacing(10);
        layout->SetChildAlignment(row.alignment);
        layout->SetChildControlSize(row.control, row.control);
        layout->SetChildForceExpand(row.expand, row.expand);
        layout->SetReverseArrangement(std::string(row.name) == "reversed");
        GameObject* a = Child(group, "A", {50, 30});
        GameObject* b = Child(group, "B", {70, 40});
        if (row.control) {
            // With control the sizes come from the layout elements: none here, so min and preferred are 0.
            a->AddComponent<LayoutElement>();
        }
        Refresh();
        ExpectRect(FromTopLeft(*group, *a), row.first, std::string(row.name) + " first");
        ExpectRect(FromTopLeft(*group, *b), row.second, std::string(row.name) + " second");
        // Removes the group at once, so the next row starts without it on the canvas.
        DestroyImmediate(group);
    }
}

TEST_F(LayoutTest, VerticalGroupSharesSpareRoomByFlexibleSize) {
    GameObject* group = Group({200, 500});
    auto* layout = group->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(-10);  // negative spacing overlaps
    layout->SetChildControlSize(true, true);
    layout->SetChildForceExpand(true, false);  // full width, heights by preference
    GameObject* fixed = Child(group, "Fixed", {0, 0});
    // Asks for a height alone; the width of 200 comes from the group, which controls and expands
    // it.
    fixed->AddComponent<LayoutElement>()->SetPreferredSize(-1, 100);
    GameObject* flex = Child(group, "Flex", {0, 0});
    auto* element = flex->AddComponent<LayoutElement>();
    element->SetPreferredSize(-1, 50);
    // With forced expansion off for heights, this weight is what draws the spare room here. The
    // child grows from 50 to 50 + 360 = 410 and starts at 100 - 10 = 90, overlapping its sibling
    // by 10.
    element->SetFlexibleSize(-1, 1);
    Refresh();
    ExpectRect(FromTopLeft(*group, *fixed), {0, 0, 200, 100}, "fixed");
    // 500 - 100 - 50 + 10 = 360 spare, all to the flexible child.
    ExpectRect(FromTopLeft(*group, *flex), {0, 90, 200, 410}, "flexible");
    // The preferred height is 100 + 50 - 10 = 140: the negative spacing counts, while the group's
    // actual 500 and the flexible weight do not.
    EXPECT_NEAR(layout->PreferredHeight(), 140, 1e-3f);

    // Deactivating a child takes it out of the layout at the next pass.
    fixed->SetActive(false);
    Refresh();
    // With one child there is no spacing to apply, so it starts at 0 and takes the full 500.
    ExpectRect(FromTopLeft(*group, *flex), {0, 0, 200, 500}, "alone");
    // An ignoring child is left where it is.
    fixed->SetActive(true);
    // The child is active again but still takes no room, so its sibling must keep the full height.
    fixed->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    Refresh();
    ExpectRect(FromTopLeft(*group, *flex), {0, 0, 200, 500}, "ignored sibling");
}

TEST_F(LayoutTest, GridFollowsConstraintStartCornerAndStartAxis) {
    struct Row {
        const char* name;
        GridLayoutGroup::Constraint constraint;
        int count;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        // Cells repeat every 110 across and 70 down, starting at 5. Three cells need 320 of the
        // 390 inside and a fourth would need 430, so child 4 is in column 1, row 1: 5 + 110 = 115
        // and 5 + 70 = 75. With one column it is in row 4, at 5 + 280 = 285. Filling two rows
        // column by column puts it in column 2, row 0. From the lower right with two columns, it
        // ends up in the right column of the top row.
        Vector2 fifth;  // top-left of child 4 (0-based), from the group's top-left
    };
    // 5 children of 100 x 50, spacing 10 x 20, padding 5; the group is 400 x 300.
    const Row rows[] = {
        {"flexible fills rows of three",
         GridLayoutGroup::Constraint::Flexible,
         0,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         {115, 75}},
        {"two columns",
         GridLayoutGroup::Constraint::FixedColumnCount,
         2,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         {5, 145}},
        {"count below one is one",
         GridLayoutGroup::Constraint::FixedColumnCount,
         0,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         {5, 285}},
        {"two rows, columns first",
         GridLayoutGroup::Constraint::FixedRowCount,
         2,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Vertical,
         {225, 5}},
        {"start at the lower right",
         GridLayoutGroup::Constraint::FixedColumnCount,
         2,
         GridLayoutGroup::Corner::LowerRight,
         GridLayoutGroup::Axis::Horizontal,
         {115, 5}},
    };
    for (const Row& row : rows) {
        GameObject* group = Group({400, 300});
        auto* grid = group->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 20});
        grid->SetPadding({5, 5, 5, 5});
        grid->SetConstraint(row.constraint);
        grid->SetConstraintCount(row.count);
        grid->SetStartCorner(row.corner);
        grid->SetStartAxis(row.axis);
        std::vector<GameObject*> cells;
        // The children start at 1 x 1, so the width of 100 checked below must come from the cell
        // size.
        for (int i = 0; i < 5; ++i) cells.push_back(Child(group, "C" + std::to_string(i), {1, 1}));
        Refresh();
        const Rect fifth = FromTopLeft(*group, *cells[4]);
        EXPECT_NEAR(fifth.x, row.fifth.x, 1e-3f) << row.name;
        EXPECT_NEAR(fifth.y, row.fifth.y, 1e-3f) << row.name;
        EXPECT_NEAR(fifth.width, 100, 1e-3f) << row.name;
        DestroyImmediate(group);
    }
}

TEST_F(LayoutTest, ContentSizeFitterTakesThePreferredSizeAndRecomputesWhenToggled) {
    GameObject* group = Group({10, 10});
    auto* layout = group->AddComponent<VerticalLayoutGroup>();
    layout->SetPadding({10, 10, 20, 20});
    layout->SetSpacing(5);
    // The children keep their own sizes, and the group's preferred size is added up from those.
    layout->SetChildControlSize(false, false);
    auto* fitter = group->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Child(group, "A", {100, 40});
    GameObject* b = Child(group, "B", {60, 30});
    Refresh();
    // The widest child plus side padding gives 100 + 10 + 10 = 120. The height adds both children,
    // one gap and 40 of top and bottom padding, 115 in total. Child C later raises the width to
    // 200 + 20 = 220.
    EXPECT_NEAR(group->Transform().GetRect().width, 120, 1e-3f);
    EXPECT_NEAR(group->Transform().GetRect().height, 40 + 5 + 30 + 40, 1e-3f);
    // A child added later grows the fitted group at the next layout pass.
    Child(group, "C", {200, 10});
    Refresh();
    EXPECT_NEAR(group->Transform().GetRect().width, 220, 1e-3f);
    // Turning the fitter off leaves the size; on again, it refits.
    fitter->SetEnabled(false);
    // Hiding B changes the preferred height while the fitter is off, so the group must stay at
    // 130. Turning the fitter on has to trigger the refit by itself, down to 95 with A, C and one
    // gap.
    b->SetActive(false);
    Refresh();
    EXPECT_NEAR(group->Transform().GetRect().height, 40 + 5 + 30 + 5 + 10 + 40, 1e-3f);
    fitter->SetEnabled(true);
    Refresh();
    EXPECT_NEAR(group->Transform().GetRect().height, 40 + 5 + 10 + 40, 1e-3f);
}

TEST_F(LayoutTest, ForceRebuildLaysOutAtOnceAndMarkWaitsForTheLayoutPhase) {
    GameObject* group = Group({300, 100});
    auto* layout = group->AddComponent<HorizontalLayoutGroup>();
    // Without forced expansion the positions follow from sizes and spacing alone: B is at 50, and
    // at 50 + 30 = 80 once the new spacing is applied.
    layout->SetChildForceExpand(false, false);
    GameObject* a = Child(group, "A", {50, 50});
    GameObject* b = Child(group, "B", {50, 50});
    Refresh();
    layout->SetSpacing(30);
    EXPECT_NEAR(FromTopLeft(*group, *b).x, 50, 1e-3f) << "marked, not yet rebuilt";
    // Lays the group out inside this call, with no frame stepped in between.
    LayoutRebuilder::ForceRebuildLayoutImmediate(group->Transform());
    EXPECT_NEAR(FromTopLeft(*group, *b).x, 80, 1e-3f);
    // B now takes the first place, so A moves to 50 + 30 = 80. No rebuild is requested here; the
    // new order alone must cause one in the next frame.
    b->SetAsFirstSibling();
    engine->StepFrames(1);
    EXPECT_NEAR(FromTopLeft(*group, *a).x, 80, 1e-3f) << "reordering rebuilds in the frame's layout phase";
}

TEST_F(LayoutTest, AspectRatioFitterDrivesOneSideOrFitsTheParent) {
    GameObject* parent = Box("Parent", canvasObject, {0, 0, 400, 200});
    GameObject* child = GameObject::Create("Child", parent);
    child->Transform().SetSizeDelta({100, 100});
    auto* fitter = child->AddComponent<AspectRatioFitter>();
    fitter->SetAspectRatio(2);
    fitter->SetMode(AspectRatioFitter::AspectMode::WidthControlsHeight);
    Refresh();
    // The ratio is width over height, so a width of 100 at ratio 2 gives a height of 50.
    EXPECT_NEAR(child->Transform().GetRect().height, 50, 1e-3f);
    fitter->SetAspectRatio(1);
    fitter->SetMode(AspectRatioFitter::AspectMode::FitInParent);
    Refresh();
    // At ratio 1 in a 400 x 200 parent, fitting inside is limited by the shorter side and gives
    // 200 x 200. Enveloping has to cover the longer side and gives 400 x 400.
    EXPECT_EQ(child->Transform().GetRect().Size(), Vector2(200, 200));
    fitter->SetMode(AspectRatioFitter::AspectMode::EnvelopeParent);
    Refresh();
    EXPECT_EQ(child->Transform().GetRect().Size(), Vector2(400, 400));
    // A ratio of 0 would leave no usable size, so the earlier ratio of 1 stays in force and the
    // size does not change.
    fitter->SetAspectRatio(0);  // ignored
    Refresh();
    EXPECT_EQ(child->Transform().GetRect().Size(), Vector2(400, 400));
}
