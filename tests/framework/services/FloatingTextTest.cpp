/*
 * Runs floating texts in a small engine scene: a canvas, a pool with one "Toast" prefab and a
 * manager that takes texts from the pool and puts them under the canvas. The tests step frames or
 * seconds and then look at the count of living texts, at their positions and at whether their
 * objects are active. They cover the limit, the two-second life, reuse from the pool, the shift
 * that brings an overhanging text back on screen, and the static service in front of the manager.
 * That service logs a dummy line when no living manager is installed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/CoroutineManager.h"
#include "framework/core/StaticState.h"
#include "framework/extensions/RectTransformExtension.h"
#include "framework/services/FloatingTextManager.h"
#include "framework/services/FloatingTextService.h"
#include "support/EngineFixture.h"

using namespace framework;
using engine::Vector3;

namespace {

// Has no behaviour of its own. SetUp needs a component on a live object to hand to
// CoroutineManager.
class Runner : public engine::Component {};

class FloatingTextTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // The engine has to be up before objects can be created, and the reset comes before
        // Initialize so that the runner is installed into fresh static state.
        EngineFixture::SetUp();
        StaticState::ResetAll();
        CoroutineManager::Initialize(*engine::GameObject::Create("Runner")->AddComponent<Runner>());
        MakeScene(1);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        StaticState::ResetAll();
    }

    // Can be called again within a test: it takes down the scene built before and makes one with
    // another scale or render mode. One canvas unit then covers canvasScale screen pixels.
    void MakeScene(float canvasScale, bool throughCamera = false) {
        if (canvas) engine::DestroyImmediate(&canvas->GetGameObject());
        if (manager) engine::DestroyImmediate(&manager->GetGameObject());
        if (camera) engine::DestroyImmediate(&camera->GetGameObject());
        auto* root = engine::GameObject::Create("Canvas");
        canvas = root->AddComponent<engine::ui::Canvas>();
        if (throughCamera) {
            auto* eye = engine::GameObject::Create("Camera");
            // Away from the origin, so that world and screen coordinates differ and a position
            // used without conversion would show up as a wrong edge.
            eye->Transform().SetPosition({3, -2, -10});
            camera = eye->AddComponent<engine::render::Camera>();
            canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
            canvas->SetWorldCamera(camera);
        }
        auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
        scaler->SetMode(engine::ui::ScaleMode::ConstantPixelSize);
        scaler->SetConstantScaleFactor(canvasScale);
        engine::Prefab toast("Toast", [](engine::GameObject& object) {
            object.Transform().SetSizeDelta({200, 60});
            auto* label = object.AddComponent<engine::ui::Text>();
            label->SetText("Nice!");
            object.AddComponent<FloatingTextComponent>()->SetText(label);
        });
        engine::Engine::BuildScope scope(*engine);
        auto* object = engine::GameObject::Create("FloatingTexts");
        auto* pool = object->AddComponent<PoolManager>();
        // Show finds the prefab by this name, so it must match the "Toast" the tests pass.
        pool->SetItems({{"Toast", 10, toast, true, false}});
        manager = object->AddComponent<FloatingTextManager>();
        manager->SetCanvas(canvas);
    }
    void Frames(int n) { engine->StepFrames(n); }
    // Gives the last text in the canvas's child order, which the tests take for the one just
    // shown, or null when there is none.
    FloatingTextComponent* Last() const {
        const auto texts = canvas->GetGameObject().GetComponentsInChildren<FloatingTextComponent>();
        return texts.empty() ? nullptr : texts.back();
    }

    engine::ui::Canvas* canvas = nullptr;
    engine::render::Camera* camera = nullptr;
    FloatingTextManager* manager = nullptr;
};

TEST_F(FloatingTextTest, TheEleventhTextIsDroppedUntilOneIsReleased) {
    Frames(1);
    for (int i = 0; i < 10; ++i) manager->Show("+" + std::to_string(i), "Toast", {540, 960});
    EXPECT_EQ(manager->AliveCount(), 10);
    manager->Show("eleventh", "Toast", {540, 960});
    EXPECT_EQ(manager->AliveCount(), 10);
    EXPECT_EQ(canvas->GetGameObject().ChildCount(), 10u) << "nothing was taken for it";
    // Frees the slot at once: the count drops with no frame in between.
    Last()->Destruct(false);
    EXPECT_EQ(manager->AliveCount(), 9);
    manager->Show("again", "Toast", {540, 960});
    EXPECT_EQ(manager->AliveCount(), 10);
    EXPECT_EQ(Last()->Message(), "again");
}

TEST_F(FloatingTextTest, ATextLivesItsWholeSecondsAndRises) {
    Frames(1);
    manager->Show("Toast", {540, 960});
    FloatingTextComponent* text = Last();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Message(), "Nice!") << "the template's own text";
    engine->StepSeconds(1.0);
    EXPECT_GT(text->Transform().Position().y, 960);
    EXPECT_EQ(manager->AliveCount(), 1);
    // 2.05 s in all, a little past the two seconds so that the size of a frame doesn't decide the
    // result.
    engine->StepSeconds(1.05);
    EXPECT_EQ(manager->AliveCount(), 0) << "released after 2 s";
    // A released text is switched off and kept for the pool, not destroyed, so the pointer can
    // still be read here.
    EXPECT_FALSE(text->GetGameObject().ActiveSelf());
}

TEST_F(FloatingTextTest, AReusedTextIsNotReleasedByItsOldTimer) {
    Frames(1);
    manager->Show("first", "Toast", {540, 960});
    FloatingTextComponent* text = Last();
    engine->StepSeconds(1.0);
    text->Destruct(false);
    manager->Show("second", "Toast", {540, 960});
    ASSERT_EQ(Last(), text) << "the pool hands the same text out again";
    engine->StepSeconds(1.5);  // the first play's timer would have fired at 2 s
    EXPECT_TRUE(text->GetGameObject().ActiveSelf());
    EXPECT_EQ(manager->AliveCount(), 1);
    // 3.1 s after the first text and 2.1 s into the second, whose own two seconds are now over.
    engine->StepSeconds(0.6);
    EXPECT_FALSE(text->GetGameObject().ActiveSelf());
}

TEST_F(FloatingTextTest, AnOverhangIsMovedInByItsWidthInPixels) {
    // At scale 1.35 the text is 270 px wide, 135 to each side of its centre. Centred at 105 its
    // left edge lies at -30 and has to come to 0; centred at 975 its right edge lies at 1110 and
    // has to come back to 1080, which puts the left edge at 810. The row at the top keeps 540 -
    // 100 = 440, since just the sides are corrected.
    struct Row {
        const char* name;
        float scale;
        bool throughCamera;
        Vector3 at;       // the text's centre, screen pixels
        float expectedX;  // its screen rectangle's left edge a frame later
    };
    // The text is 200 units wide: 200 px at scale 1, 270 px at 1.35.
    const std::vector<Row> rows = {
        {"30 px over the left edge at scale 1", 1, false, {70, 960}, 0},
        {"30 px over the left edge at scale 1.35", 1.35f, false, {105, 960}, 0},
        {"30 px over the right edge at scale 1.35", 1.35f, false, {1080 - 105, 960}, 1080 - 270},
        {"over the top only: left where it is", 1, false, {540, 1900}, 440},
        {"30 px over the left edge of a camera canvas at scale 1.35", 1.35f, true, {105, 960}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MakeScene(row.scale, row.throughCamera);
        Frames(1);
        // The rows give pixels, but a camera canvas lies in the world, so there the point goes
        // through the camera first.
        manager->Show("Toast", camera ? camera->ScreenToWorldPoint(row.at) : row.at);
        FloatingTextComponent* text = Last();
        // Taken before the frame that shifts the text, so the difference below is the shift alone.
        const Vector3 local = text->Transform().LocalPosition();
        Frames(1);
        const engine::Rect screen = RectTransformExtension::GetScreenRect(text->Transform());
        EXPECT_NEAR(screen.x, row.expectedX, 0.05f);
        EXPECT_NEAR(screen.width, 200 * row.scale, 0.05f);
        // With the centre at 105 and scale 1.35 this is 0 - (105 - 135) = 30 px, and the local
        // position has to change by 30 / 1.35, about 22.2 units. A shift of 30 units would be too
        // far.
        const float moved = row.expectedX - (row.at.x - 100 * row.scale);
        EXPECT_NEAR(text->Transform().LocalPosition().x - local.x, moved / row.scale, 0.05f)
            << "in canvas units";
    }
}

TEST_F(FloatingTextTest, ATextDestroyedWithItsCanvasFreesItsSlot) {
    // With a single slot, a text that still counted after its canvas was gone would block the next
    // Show.
    manager->SetLimit(1);
    Frames(1);
    manager->Show("Toast", {540, 960});
    // Takes the text with it without a call to Destruct, so the manager has to notice the loss by
    // itself.
    engine::DestroyImmediate(&canvas->GetGameObject());
    auto* root = engine::GameObject::Create("Canvas");
    canvas = root->AddComponent<engine::ui::Canvas>();
    manager->SetCanvas(canvas);
    Frames(3);
    manager->Show("back", "Toast", {540, 960});
    EXPECT_EQ(manager->AliveCount(), 1);
    EXPECT_EQ(Last()->Message(), "back");
}

TEST_F(FloatingTextTest, TheLocatorLogsUntilAManagerIsInstalledAndAfterItIsGone) {
    FloatingTextService::Show("Toast", {0, 0});
    EXPECT_TRUE(Logged(engine::LogType::Info, "Dummy Notification Show. PrefabName: Toast"));
    FloatingTextService::Show("hi", "Toast", {0, 0});
    EXPECT_TRUE(Logged(engine::LogType::Info, "Dummy Notification Show. Message: hi PrefabName: Toast"));
    // Installing nothing must not keep the real manager from being installed afterwards.
    FloatingTextService::Initialize(static_cast<IFloatingTextService*>(nullptr));
    Frames(1);
    FloatingTextService::Initialize(manager);
    // Without this the dummy lines logged above would fail the check for an empty log.
    logs.clear();
    FloatingTextService::Show("from the scene", "Toast", {540, 960});
    EXPECT_EQ(manager->AliveCount(), 1);
    EXPECT_TRUE(logs.empty());
    // The service isn't told. Its next Show has to find the manager gone and go back to logging.
    engine::DestroyImmediate(&manager->GetGameObject());
    FloatingTextService::Show("later", "Toast", {0, 0});
    EXPECT_TRUE(Logged(engine::LogType::Info, "Dummy Notification Show. Message: later"));
}

}  // namespace
