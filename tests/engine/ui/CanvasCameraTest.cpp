#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/automation/UiQuery.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WorldParticleEmitter.h"

using namespace engine;
using namespace engine::ui;
using render::Camera;
using uitest::UiFixture;

namespace {

class CanvasCameraTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* eye = GameObject::Create("Camera");
        eye->Transform().SetLocalPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->SetOrthographicSize(9.6f);  // 100 pixels a unit on the 1920 pixel screen
        GameObject* root = GameObject::Create("CameraCanvas");
        cameraCanvas = root->AddComponent<Canvas>();
        cameraCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        cameraCanvas->SetWorldCamera(camera);
        root->AddComponent<GraphicRaycaster>();
    }

    Image* Filling(Canvas& canvas, const std::string& name) {
        GameObject* o = GameObject::Create(name, &canvas.GetGameObject());
        o->Transform().Stretch();
        return o->AddComponent<Image>();
    }

    int DrawIndex(const Graphic* graphic) {
        const auto& list = UiSystem::Current().DrawList();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].graphic.Get() == graphic) return static_cast<int>(i);
        }
        return -1;
    }

    Camera* camera = nullptr;
    Canvas* cameraCanvas = nullptr;
};

}  // namespace

TEST_F(CanvasCameraTest, ACameraCanvasCoversItsCameraPixelsAndIsHitThroughIt) {
    camera->SetViewportRect({0, 0.5f, 1, 0.5f});  // the upper half of the screen
    Image* image = Filling(*cameraCanvas, "Fill");
    Refresh();
    // Canvas units stay pixels for layout; world units are the camera's.
    EXPECT_EQ(cameraCanvas->Transform().GetRect().Size(), (Vector2{1080, 960}));
    const Rect onScreen = automation::UiQuery::ScreenRect(image->GetGameObject());
    EXPECT_NEAR(onScreen.x, 0, 1e-2f);
    EXPECT_NEAR(onScreen.y, 960, 1e-2f);
    EXPECT_NEAR(onScreen.width, 1080, 1e-2f);
    EXPECT_NEAR(onScreen.height, 960, 1e-2f);
    EXPECT_NEAR(cameraCanvas->Transform().Position().z, camera->Transform().Position().z + 100, 1e-3f);
    auto hit = UiSystem::Current().Raycast({540, 1500});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->graphic, image);
    EXPECT_FALSE(UiSystem::Current().Raycast({540, 400}));

    // Moving the camera moves the canvas with it: the same pixels stay covered.
    camera->Transform().SetLocalPosition({30, -20, -10});
    Refresh();
    EXPECT_NEAR(automation::UiQuery::ScreenRect(image->GetGameObject()).y, 960, 1e-2f);

    // Without its camera it is an overlay of the whole screen.
    cameraCanvas->SetWorldCamera(nullptr);
    Refresh();
    EXPECT_EQ(cameraCanvas->Transform().GetRect().Size(), (Vector2{1080, 1920}));
    EXPECT_TRUE(UiSystem::Current().Raycast({540, 400}));
}

TEST_F(CanvasCameraTest, ControlsOnACameraCanvasReadThePointerThroughTheCamera) {
    // The camera shows the lower half of the screen; the canvas there is 1080 x 960 units.
    camera->SetViewportRect({0, 0, 1, 0.5f});
    camera->Transform().SetLocalPosition({500, 300, -10});
    GameObject* object = GameObject::Create("Slider", &cameraCanvas->GetGameObject());
    object->Transform().SetSizeDelta({400, 40});  // centred on the canvas: x 340..740 on screen
    object->AddComponent<Image>();
    auto* slider = object->AddComponent<Slider>();
    Refresh();
    // A press three quarters along, at canvas height 480 on screen.
    input::Input::QueuePointerDown(0, {640, 480});
    input::Input::QueuePointerUp(0, {640, 480});
    engine->StepFrames(1);
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-3f);
}

TEST_F(CanvasCameraTest, OverlaysDrawOverWhatCamerasShowWhateverTheirSortingOrder) {
    canvas->SetSortingOrder(-5);
    cameraCanvas->SetSortingOrder(10);
    Image* overlay = Filling(*canvas, "Overlay");
    Image* behind = Filling(*cameraCanvas, "Behind");
    // Camera-side things sort among themselves: by order, then farther first.
    auto emitter = [&](const char* name, int order, float z) {
        GameObject* o = GameObject::Create(name);
        o->Transform().SetLocalPosition({0, 0, z});
        auto* e = o->AddComponent<WorldParticleEmitter>();
        e->SetSortingOrder(order);
        return e;
    };
    WorldParticleEmitter* low = emitter("Low", -1, 0);
    WorldParticleEmitter* high = emitter("High", 10, 0);  // nearer than the canvas, same order
    WorldParticleEmitter* far = emitter("Far", 10, 500);
    // A world emitter under a canvas is still drawn once, in the world.
    WorldParticleEmitter* nested =
        GameObject::Create("Nested", &canvas->GetGameObject())->AddComponent<WorldParticleEmitter>();
    Refresh();
    const std::vector<int> order{DrawIndex(low), DrawIndex(far), DrawIndex(behind), DrawIndex(high),
                                 DrawIndex(overlay)};
    for (std::size_t i = 0; i + 1 < order.size(); ++i) EXPECT_LT(order[i], order[i + 1]) << "position " << i;
    int nestedCount = 0;
    for (const DrawItem& item : UiSystem::Current().DrawList()) nestedCount += item.graphic.Get() == nested;
    EXPECT_EQ(nestedCount, 1);
    EXPECT_LT(DrawIndex(nested), DrawIndex(overlay));

    auto hit = UiSystem::Current().Raycast({540, 960});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->graphic, overlay);
    // World particles are never tap targets.
    overlay->SetRaycastTarget(false);
    behind->SetRaycastTarget(false);
    EXPECT_FALSE(UiSystem::Current().Raycast({540, 960}));
}

TEST_F(CanvasCameraTest, WorldParticlesFollowTheMainCameraAndReportStopping) {
    GameObject* o = GameObject::Create("Burst");
    o->Transform().SetLocalPosition({2, 1, 0});  // two units right and one up of the camera
    auto* burst = o->AddComponent<WorldParticleEmitter>();
    burst->settings.burst = 4;
    burst->settings.duration = 0.1f;
    burst->settings.rate = 0;
    burst->settings.lifetimeMin = burst->settings.lifetimeMax = 0.25f;
    int stopped = 0;
    burst->Stopped.Subscribe([&] { ++stopped; });
    Refresh();
    const DrawItem& item = UiSystem::Current().DrawList()[DrawIndex(burst)];
    const Vector2 centre = item.toScreen.Apply({0, 0});
    EXPECT_NEAR(centre.x, 540 + 200, 1e-2f);
    EXPECT_NEAR(centre.y, 960 + 100, 1e-2f);

    burst->Play();
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_EQ(burst->ParticleCount(), 4);
    engine->StepFrames(6);  // 0.1 s: emission over, particles alive
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_EQ(stopped, 0);
    engine->StepFrames(12);
    EXPECT_EQ(burst->ParticleCount(), 0);
    EXPECT_EQ(stopped, 1);
    engine->StepFrames(5);
    EXPECT_EQ(stopped, 1);

    // Stopping and clearing ends it on the next step.
    burst->settings.loop = true;
    burst->Play();
    engine->StepFrames(2);
    burst->Stop();
    burst->Clear();
    engine->StepFrames(1);
    EXPECT_EQ(stopped, 2);
}

TEST_F(CanvasCameraTest, ScreenPointsConvertIntoRectanglesWithOrWithoutACamera) {
    // The same 200 x 100 box, pivot at its centre, on the overlay and on the camera canvas.
    auto box = [&](Canvas& on) {
        GameObject* o = GameObject::Create("Box", &on.GetGameObject());
        o->Transform().SetSizeDelta({200, 100});
        o->Transform().SetAnchoredPosition({100, 0});  // right of the centre
        return &o->Transform();
    };
    RectTransform* overlayBox = box(*canvas);
    RectTransform* cameraBox = box(*cameraCanvas);
    camera->SetOrthographicSize(19.2f);  // 50 pixels a unit
    Refresh();
    struct Row {
        const char* name;
        RectTransform* rect;
        Camera* camera;
        Vector2 screen;
        Vector2 local;
        bool inside;
    };
    const Row rows[] = {
        {"overlay centre", overlayBox, nullptr, {640, 960}, {0, 0}, true},
        {"overlay corner", overlayBox, nullptr, {740, 1010}, {100, 50}, true},
        {"overlay outside", overlayBox, nullptr, {540 - 1, 960}, {-101, 0}, false},
        {"camera centre", cameraBox, camera, {640, 960}, {0, 0}, true},
        {"camera corner", cameraBox, camera, {740, 1010}, {100, 50}, true},
        {"camera outside", cameraBox, camera, {641, 1011}, {1, 51}, false},
    };
    for (const Row& row : rows) {
        Vector2 local;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*row.rect, row.screen,
                                                                             row.camera, local))
            << row.name;
        EXPECT_NEAR(local.x, row.local.x, 1e-2f) << row.name;
        EXPECT_NEAR(local.y, row.local.y, 1e-2f) << row.name;
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(*row.rect, row.screen, row.camera),
                  row.inside)
            << row.name;
    }
    // World points: pixels on the overlay, camera units on the other, on the rectangle's plane.
    Vector3 world;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToWorldPointInRectangle(*cameraBox, {590, 1010}, camera, world));
    EXPECT_NEAR(world.x, 1, 1e-3f);
    EXPECT_NEAR(world.y, 1, 1e-3f);
    EXPECT_NEAR(world.z, cameraBox->Position().z, 1e-3f);
    EXPECT_EQ(RectTransformUtility::CanvasCamera(cameraBox->GetGameObject()), camera);
    EXPECT_EQ(RectTransformUtility::CanvasCamera(overlayBox->GetGameObject()), nullptr);
    // A rectangle squashed flat has no point to give.
    cameraBox->SetLocalScale({0, 1, 1});
    EXPECT_FALSE(
        RectTransformUtility::ScreenPointToWorldPointInRectangle(*cameraBox, {590, 1010}, camera, world));
}
