/*
 * These tests build small object trees under the fixture's canvas, set anchors, pivots, scales or
 * parents through the public setters, and compare the resulting rectangles with numbers worked out
 * by hand. Most start from one parent of known size and place, so that every expected value can be
 * traced on paper. World coordinates have y pointing up, and a rectangle is given by its
 * bottom-left corner and size. The last test leaves that parent aside and drives the canvas's own
 * scale from the screen size.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Each side is checked on its own with a non-fatal expectation, so one bad row reports all its
// wrong values and a table loop still reaches the later rows. The row text names the case in the
// failure output.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& row) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << row;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << row;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << row;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << row;
}

class RectTransformTest : public UiFixture {
protected:
    // A 400 x 200 parent whose bottom-left corner sits at (100, 300) on screen.
    GameObject* Parent() { return Box("Parent", canvasObject, {100, 300, 400, 200}); }
};

}  // namespace

TEST_F(RectTransformTest, PlacementFromAnchorsPivotAndOffsetsMatchesHandWorkedValues) {
    struct Row {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        // Measured from the pivot, so x is -pivot.x times the width: pivot 1 with width 80 gives
        // -80, and pivot 0 gives 0.
        Rect local;  // expected GetRect
        Rect world;  // expected world rect
    };
    // The size is the anchor span times the parent's size plus the size delta, and the pivot lands
    // at its own fraction of that span plus the anchored position. For "centre" the pivot is at
    // (300 + 10, 400 - 20) = (310, 380), and half of 100 x 50 back from there is (260, 355). For
    // "horizontal stretch" the width is 0.5 x 400 = 200 and y is 300 + 100 + 30 = 430.
    const Row rows[] = {
        // Centred point anchors: the pivot sits at the parent's centre (300, 400) plus the offset.
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {100, 50},
         {-50, -25, 100, 50},
         {260, 355, 100, 50}},
        // Pivot top-right at the parent's top-right corner.
        {"top-right pivot", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {80, 40}, {-80, -40, 80, 40}, {420, 460, 80, 40}},
        // Full stretch minus 10 on every side: size delta -20.
        {"stretch inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {-190, -90, 380, 180},
         {110, 310, 380, 180}},
        // Stretched across the top quarter, pivot bottom: width from anchors, height from size delta.
        {"top band", {0, 0.75f}, {1, 1}, {0.5f, 0}, {0, 0}, {0, 0}, {-200, 0, 400, 50}, {100, 450, 400, 50}},
        // Horizontal stretch with a fixed height, shifted up by 30.
        {"horizontal stretch",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {0, 0},
         {0, 30},
         {0, 60},
         {0, 0, 200, 60},
         {200, 430, 200, 60}},
    };
    GameObject* parent = Parent();
    for (const Row& row : rows) {
        // A new child for each row, so no setting carries over from the row before.
        GameObject* child = GameObject::Create(row.name, parent);
        auto& t = child->Transform();
        t.SetAnchors(row.anchorMin, row.anchorMax);
        t.SetPivot(row.pivot);
        t.SetAnchoredPosition(row.anchored);
        t.SetSizeDelta(row.sizeDelta);
        ExpectRect(t.GetRect(), row.local, row.name);
        ExpectRect(t.WorldRect(), row.world, row.name);
    }
}

TEST_F(RectTransformTest, OffsetsMoveCornersAndKeepTheOtherCorner) {
    GameObject* child = GameObject::Create("Child", Parent());
    auto& t = child->Transform();
    t.Stretch();
    t.SetOffsetMin({10, 20});
    t.SetOffsetMax({-30, -40});
    // The left and bottom move in by 10 and 20, the right and top by 30 and 40: 400 - 10 - 30 =
    // 360 wide and 200 - 20 - 40 = 140 high.
    ExpectRect(t.WorldRect(), {110, 320, 360, 140}, "offsets");
    EXPECT_EQ(t.OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(t.OffsetMax(), Vector2(-30, -40));
    // Axis 0 is the width. The anchors still span the parent's 400, so the setter has to reach 100
    // through a size delta of -300.
    t.SetSizeWithCurrentAnchors(0, 100);
    EXPECT_NEAR(t.GetRect().width, 100, 1e-3f);
}

TEST_F(RectTransformTest, NestedScaleAndRotationComposeDownTheTree) {
    GameObject* parent = Parent();
    parent->Transform().SetLocalScale({2, 2, 1});  // about its pivot (its bottom-left corner)
    GameObject* child = Box("Child", parent, {50, 25, 100, 50});
    child->Transform().SetLocalScale({0.5f, 3, 1});
    // Child's corner is 2 x (50, 25) from the parent's; its size scales by 2 x (0.5, 3).
    ExpectRect(child->Transform().WorldRect(), {200, 350, 100, 300}, "scaled");
    // The scales multiply per axis down the tree: 2 x 0.5 = 1 and 2 x 3 = 6.
    EXPECT_EQ(child->Transform().LossyScale(), Vector3(1, 6, 1));

    parent->Transform().SetLocalRotation(90);
    // Corner 0 is the bottom-left and corner 2 the one diagonally opposite.
    const auto corners = child->Transform().GetWorldCorners();
    // Turning the parent 90 degrees about (100, 300) maps its local (x, y) to (-y, x).
    EXPECT_NEAR(corners[0].x, 100 - 2 * 25, 1e-3f);
    // The child's corner is (100, 50) from the parent's after scaling, which the turn maps to
    // (-50, 100), so it lands at (50, 400).
    EXPECT_NEAR(corners[0].y, 300 + 2 * 50, 1e-3f);
    // The way back must undo the rotation and both scales, which leaves the child's own unscaled
    // size, 100 x 50, as the far corner.
    const Vector3 back = child->Transform().InverseTransformPoint(corners[2]);
    EXPECT_NEAR(back.x, 100, 1e-3f);
    EXPECT_NEAR(back.y, 50, 1e-3f);
}

TEST_F(RectTransformTest, ReparentingKeepsWorldPlacementOrLocalValues) {
    GameObject* a = Parent();
    GameObject* b = Box("Other", canvasObject, {600, 1000, 300, 300});
    b->Transform().SetLocalScale({2, 2, 1});
    // With a scaled and turned new parent, keeping the world placement cannot work by copying
    // local values: the child needs a local scale of 0.5 and a local rotation of -30.
    b->Transform().SetLocalRotation(30);
    GameObject* child = Box("Child", a, {10, 10, 40, 40});
    const Vector3 before = child->Transform().Position();
    child->SetParent(b, true);
    EXPECT_NEAR(child->Transform().Position().x, before.x, 1e-2f);
    EXPECT_NEAR(child->Transform().Position().y, before.y, 1e-2f);
    EXPECT_NEAR(child->Transform().LossyScale().x, 1, 1e-4f);
    EXPECT_NEAR(child->Transform().Rotation(), 0, 1e-4f);

    GameObject* local = Box("Local", a, {10, 10, 40, 40});
    // With false the local values stay as they are, so the object takes on the new parent's scale
    // and rotation on screen.
    local->SetParent(b, false);
    EXPECT_EQ(local->Transform().AnchoredPosition(), Vector2(10, 10));
    EXPECT_EQ(local->Transform().LocalScale(), Vector3(1, 1, 1));
}

TEST_F(RectTransformTest, SiblingIndexOrdersChildren) {
    GameObject* parent = Parent();
    GameObject* first = GameObject::Create("First", parent);
    GameObject* second = GameObject::Create("Second", parent);
    // Moving one child to the front shifts the other up by one, so the indices stay 0 and 1
    // without a gap.
    second->SetAsFirstSibling();
    EXPECT_EQ(second->SiblingIndex(), 0);
    EXPECT_EQ(first->SiblingIndex(), 1);
    second->SetAsLastSibling();
    EXPECT_EQ(parent->Child(1), second);
}

TEST_F(RectTransformTest, ScalerMatchesWidthOrHeightOnLog2) {
    struct Row {
        const char* name;
        int width, height;
        float match;
        float expected;
    };
    // The factor blends the logarithms of width / 1080 and height / 1920 by the match value, then
    // raises 2 to the result. At twice the width and match 0.5 that is 2^(0.5 x 1 + 0.5 x 0) =
    // 1.414, where a plain average would give 1.5. In "half size" both ratios are 0.5, so the
    // match value makes no difference.
    const Row rows[] = {
        {"reference size", 1080, 1920, 0.5f, 1},
        {"half size", 540, 960, 0.3f, 0.5f},
        {"wide, match width", 2160, 1920, 0, 2},
        {"wide, match height", 2160, 1920, 1, 1},
        {"wide, halfway on log2", 2160, 1920, 0.5f, 1.41421356f},
    };
    auto* scaler = canvasObject->AddComponent<ui::CanvasScaler>();
    for (const Row& row : rows) {
        scaler->SetMatchWidthOrHeight(row.match);
        render::Screen::SetSize(row.width, row.height);
        // Both the match value and the screen size must be set before this, as the factor is read
        // straight after it.
        Refresh();
        EXPECT_NEAR(canvas->ScaleFactor(), row.expected, 1e-4f) << row.name;
        // The canvas always covers the screen.
        ExpectRect(canvasObject->Transform().WorldRect(), {0, 0, float(row.width), float(row.height)},
                   row.name);
    }
}
