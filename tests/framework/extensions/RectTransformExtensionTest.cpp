/*
 * Measures a widget in screen pixels, world points and canvas units, and checks moves, viewport
 * tests and conversions against numbers worked out by hand. The canvas scale of 2 keeps pixels and
 * units apart, so mixing them up gives a wrong result. On the overlay canvas world coordinates
 * equal screen pixels, which lets most tests place the widget directly in pixels. On a canvas
 * drawn by a camera this no longer holds, and the results must go through that camera.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/StaticState.h"
#include "framework/extensions/CanvasExtensions.h"
#include "framework/extensions/RectTransformExtension.h"
#include "support/EngineFixture.h"

using namespace framework;
using engine::Vector2;
using engine::render::Screen;
using Spot = RectTransformExtension::RectSpot;

namespace {

// A 1080 x 1920 overlay canvas at scale 2 (540 x 960 units) with a 100 x 50 unit widget.
class RectTransformExtensionTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticState::ResetAll();
        auto* root = engine::GameObject::Create("Canvas");
        canvas = root->AddComponent<engine::ui::Canvas>();
        auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
        scaler->SetMode(engine::ui::ScaleMode::ConstantPixelSize);
        scaler->SetConstantScaleFactor(2);
        widget = &engine::GameObject::Create("Widget", root)->Transform();
        widget->SetSizeDelta({100, 50});
        // The scaler needs a frame to apply its factor; positions set or read before it would use
        // the wrong scale.
        engine->StepFrames(1);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        StaticState::ResetAll();
    }
    // Puts the widget's screen rectangle's left-bottom corner at a pixel.
    void PlaceAt(Vector2 pixel) { widget->SetPosition({pixel.x + 100, pixel.y + 50, 0}); }

    // Both pointers belong to objects of the engine and are good only until its teardown.
    engine::ui::Canvas* canvas = nullptr;
    engine::RectTransform* widget = nullptr;
};

TEST_F(RectTransformExtensionTest, TheScreenRectangleIsInPixels) {
    // SetPosition places the centre, so PlaceAt adds half of the 200 x 100 pixel size: the centre
    // lands on (400, 450) and the rectangle runs from (300, 400) to (500, 500).
    PlaceAt({300, 400});
    EXPECT_EQ(RectTransformExtension::GetScreenRect(*widget), (engine::Rect{300, 400, 200, 100}));
    EXPECT_EQ(RectTransformExtension::ScreenPoint(*widget, Spot::TopRight), Vector2(500, 500));
    EXPECT_EQ(RectTransformExtension::ScreenPoint(*widget, Spot::BottomLeft), Vector2(300, 400));
    EXPECT_EQ(RectTransformExtension::ScreenPoint(*widget, Spot::Center), Vector2(400, 450));
    EXPECT_EQ(RectTransformExtension::ScreenPoint(*widget, Spot::MiddleRight), Vector2(500, 450));
    // The cast value 12 is treated like Center instead of failing.
    EXPECT_EQ(RectTransformExtension::ScreenPoint(*widget, static_cast<Spot>(12)), Vector2(400, 450));
    const engine::Vector3 world = RectTransformExtension::WorldPoint(*widget, Spot::TopCenter);
    EXPECT_EQ(Vector2(world.x, world.y), Vector2(400, 500));
    EXPECT_EQ(RectTransformExtension::AnchoredPoint(*widget, Spot::TopRight, *widget), Vector2(50, 25))
        << "the corner in the widget's own units";
}

TEST_F(RectTransformExtensionTest, InsideTheViewMeansBothCornersStrictlyBeforeItsEnd) {
    struct Row {
        const char* name;
        Vector2 at;
        bool safeArea;
        bool inside;
    };
    // Cuts 100 pixels off the bottom and the top, so the safe area runs from y 100 to 1820.
    Screen::SetSafeAreaInsets({0, 100, 0, 100});
    // The start of the view counts as inside and its end does not. At x 880 the right edge is 880
    // + 200 = 1080, the end itself, so it fails, while 879 gives 1079 and passes. At y 1750 the
    // top is 1850, past the safe area's 1820 but short of the full 1920, so the answer depends on
    // the flag.
    const std::vector<Row> rows = {
        {"in the middle", {400, 900}, true, true},
        {"right edge exactly on the screen's right edge", {880, 900}, true, false},
        {"a pixel short of it", {879, 900}, true, true},
        {"at the left edge", {0, 900}, true, true},
        {"a pixel over the left edge", {-1, 900}, true, false},
        {"under the top inset", {400, 1750}, true, false},
        {"under the top inset, whole screen", {400, 1750}, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlaceAt(row.at);
        EXPECT_EQ(RectTransformExtension::IsInsideViewport(*widget, row.safeArea), row.inside);
    }
    // The height is 1920 less both insets of 100, which leaves 1720.
    EXPECT_EQ(RectTransformExtension::GetViewport(*widget), (engine::Rect{0, 100, 1080, 1720}));
    canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(RectTransformExtension::GetViewport(*widget), (engine::Rect{0, 100, 1080, 1720}))
        << "a camera canvas without a camera draws as an overlay";
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::render::Camera>();
    // Half the width gives 0.5 x 1080 = 540 pixels. The safe-area insets set above play no part
    // once the canvas has a camera.
    camera->SetViewportRect({0, 0, 0.5f, 1});
    canvas->SetWorldCamera(camera);
    EXPECT_EQ(RectTransformExtension::GetViewport(*widget), (engine::Rect{0, 0, 540, 1920}))
        << "a camera canvas fits its camera's pixel rectangle";
}

TEST_F(RectTransformExtensionTest, ACameraCanvasIsMeasuredThroughItsCamera) {
    auto* cameraObject = engine::GameObject::Create("Camera");
    // Away from the origin, so a conversion that leaves out the camera's position would be caught.
    cameraObject->Transform().SetPosition({-40, 25, -10});
    auto* camera = cameraObject->AddComponent<engine::render::Camera>();
    // Half of the visible height in world units: 12 units cover 1920 pixels, so one unit is 160
    // pixels and the 200 pixel widget is 1.25 units wide.
    camera->SetOrthographicSize(6);
    canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    widget->SetAnchoredPosition({0, 0});
    // Lays the canvas out for its new camera before anything is measured.
    engine->StepFrames(1);
    EXPECT_EQ(RectTransformExtension::Camera(), camera) << "the main camera";
    const engine::Rect r = RectTransformExtension::GetScreenRect(*widget);
    EXPECT_NEAR(r.width, 200, 0.05f) << "100 units at scale 2, whatever world units the camera uses";
    EXPECT_NEAR(r.x + r.width / 2, 540, 0.05f);
    EXPECT_NEAR(r.y + r.height / 2, 960, 0.05f);
    // At 160 pixels per world unit this is a move of 0.1875 units; using the pixel count as world
    // units would throw the widget far off the screen.
    RectTransformExtension::MoveByPixels(*widget, {-30, 0});
    EXPECT_NEAR(RectTransformExtension::GetScreenRect(*widget).x, r.x - 30, 0.05f);
    const Vector2 corner = RectTransformExtension::AnchoredPoint(*widget, Spot::BottomLeft, *widget);
    EXPECT_NEAR(corner.x, -50, 0.01f);
    EXPECT_NEAR(corner.y, -25, 0.01f);
    // The camera's centre is the canvas's centre; a world point at its bottom-left corner is the
    // canvas's bottom-left corner.
    EXPECT_EQ(CanvasExtensions::WorldToCanvas(*canvas, {-40, 25, 0}), Vector2(0, 0));
    // Half the visible width is the half height times the aspect ratio: 6 x 1080 / 1920 = 3.375
    // world units.
    const float halfWidth = 6.0f * 1080 / 1920;
    const Vector2 corner2 = CanvasExtensions::WorldToCanvas(*canvas, {-40 - halfWidth, 25 - 6, 0});
    // The canvas is 540 x 960 units, so its bottom-left corner lies half of that from the centre.
    EXPECT_NEAR(corner2.x, -270, 0.01f);
    EXPECT_NEAR(corner2.y, -480, 0.01f);
}

TEST_F(RectTransformExtensionTest, MovesInPixelsWhateverTheScale) {
    PlaceAt({300, 400});
    const engine::Vector3 local = widget->LocalPosition();
    RectTransformExtension::MoveByPixels(*widget, {30, -10});
    EXPECT_EQ(RectTransformExtension::GetScreenRect(*widget).Min(), Vector2(330, 390));
    EXPECT_NEAR(widget->LocalPosition().x - local.x, 15, 1e-4f) << "30 px are 15 units at scale 2";
}

TEST_F(RectTransformExtensionTest, WorldToCanvasIsAnOffsetFromTheCanvasCentreInItsUnits) {
    // Subtract the centre (540, 960), then divide by the scale of 2: (1080, 0) gives (540, -960)
    // and then (270, -480), and (270, 1440) gives (-270, 480) and then (-135, 240).
    EXPECT_EQ(CanvasExtensions::WorldToCanvas(*canvas, {540, 960, 0}), Vector2(0, 0));
    EXPECT_EQ(CanvasExtensions::WorldToCanvas(*canvas, {1080, 0, 0}), Vector2(270, -480));
    EXPECT_EQ(CanvasExtensions::WorldToCanvas(*canvas, {270, 1440, 0}), Vector2(-135, 240));
}

}  // namespace
