// A frame presents only when something visible changed; time, routines and timers run on anyway.
#include <gtest/gtest.h>

#include <memory>

#include "../ui/UiFixture.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Counts its routine's steps and its timer's calls.
class Ticker final : public Component {
public:
    int steps = 0;
    int timerCalls = 0;
    // Both are started from the first frame the component takes part in, so a test steps once
    // before it takes its baseline.
    void Start() override {
        StartRoutine(Count());
        Invoke("tick", 0.5, [this] { ++timerCalls; });
    }

private:
    // Yielding null waits for the next frame, which makes steps a count of frames. Without the
    // yield the endless loop would never give control back.
    Routine Count() {
        for (;;) {
            ++steps;
            co_yield nullptr;
        }
    }
};

// Puts one image and one text on a canvas and swaps in a null renderer whose frame count tells
// whether a step presented anything. Tests make a change, step some frames and compare the count
// before and after.
class IdleRenderTest : public uitest::UiFixture {
public:
    void SetUp() override {
        UiFixture::SetUp();
        auto null = std::make_unique<render::NullRenderer>(1080, 1920);
        // The pointer is taken before ownership moves to the render system, and is good for as
        // long as that keeps this renderer.
        renderer = null.get();
        render::RenderSystem::Current().SetRenderer(std::move(null));
        image = ImageBox("Box", canvasObject, {100, 100, 200, 200});
        text = Box("Label", canvasObject, {100, 400, 600, 120})->AddComponent<Text>();
        text->SetText("still");
        // Lets the first drawing happen here, so each test starts from a scene that has gone
        // quiet.
        engine->StepFrames(2);
    }
    // Frames presented over the next n frames.
    long PresentedOver(int frames) {
        const long before = renderer->Stats().frames;
        engine->StepFrames(frames);
        return renderer->Stats().frames - before;
    }
    // This and the members below are public because the table's lambdas reach them through an
    // IdleRenderTest reference, which a derived test class may not do with protected members.
    GameObject* Root() const { return canvasObject; }
    render::NullRenderer* renderer = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
};

TEST_F(IdleRenderTest, AStillScenePresentsNothingOverASecond) {
    EXPECT_GE(renderer->Stats().frames, 1) << "the first frame is drawn";
    EXPECT_EQ(PresentedOver(60), 0);
}

TEST_F(IdleRenderTest, EachVisibleChangePresentsOnceThenGoesQuiet) {
    struct Row {
        const char* name;
        std::function<void(IdleRenderTest&)> change;
    };
    // The rows share one scene and their changes pile up, so order matters. The image stays hidden
    // from its row on, which is why the rows that change its colour, fill or position come
    // earlier.
    const Row rows[] = {
        {"a text", [](IdleRenderTest& t) { t.text->SetText("changed"); }},
        {"a colour", [](IdleRenderTest& t) { t.image->SetColor(Color::FromBytes(200, 10, 10)); }},
        {"a fill", [](IdleRenderTest& t) {
             // Two setters in one change still present a single frame, because the frame is
             // presented by the step and not by the setter.
             t.image->SetType(ImageType::Filled);
             t.image->SetFillAmount(0.5f);
         }},
        {"a transform", [](IdleRenderTest& t) { t.image->Transform().SetAnchoredPosition({300, 120}); }},
        {"a group's alpha", [](IdleRenderTest& t) { t.Root()->GetOrAddComponent<CanvasGroup>()->SetAlpha(0.5f); }},
        {"an object hidden", [](IdleRenderTest& t) { t.image->GetGameObject().SetActive(false); }},
        {"the bar colour", [](IdleRenderTest&) { render::RenderSystem::Current().SetBarColor(Color::FromBytes(1, 2, 3)); }},
        {"a redraw asked for (exposed)", [](IdleRenderTest&) { render::RenderSystem::Current().RequestRedraw(); }},
        {"the window's shape", [](IdleRenderTest&) {
             // With a limit of 0.75 the 1920 by 1080 window gives a game area 810 wide, so the
             // screen's size changes along with the window's.
             render::Screen::SetWidestAspect(0.75f);
             render::Screen::SetWindowSize(1920, 1080);
         }},
        // Not drawn, so its composed look stays behind the text's: it must not ask every frame.
        {"a text that its group then hides", [](IdleRenderTest& t) {
             // The alpha of 0 is what presents the one frame here; the new string is never seen.
             t.text->GetGameObject().GetOrAddComponent<CanvasGroup>()->SetAlpha(0);
             t.text->SetText("unseen");
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Catches a row whose change keeps on presenting, before the next change can hide it.
        EXPECT_EQ(PresentedOver(10), 0) << "quiet before";
        row.change(*this);
        EXPECT_EQ(PresentedOver(1), 1) << "the frame after the change presents";
        EXPECT_EQ(PresentedOver(30), 0) << "and then nothing";
    }
}

TEST_F(IdleRenderTest, ARunningTweenPresentsEveryFrameUntilItEnds) {
    // At 60 frames a second 20 frames take a third of a second, so the half-second tween is still
    // running. The 0.6 seconds that follow carry it past its end.
    tween::ColorTo(*image, Color::FromBytes(0, 0, 255), 0.5);
    EXPECT_EQ(PresentedOver(20), 20);
    engine->StepSeconds(0.6);
    EXPECT_EQ(PresentedOver(60), 0) << "a finished tween moves nothing";
}

TEST_F(IdleRenderTest, ATweenOnAHiddenObjectPresentsNothingAndShowingItPresentsOnce) {
    image->GetGameObject().SetActive(false);
    EXPECT_EQ(PresentedOver(1), 1) << "hiding it shows";
    // The scale tween loops without end and the move lasts a second, so both are still running
    // after the 30 hidden frames and the 11 shown ones, about 0.68 seconds in all.
    tween::Scale(image->Transform(), 2.0f, 1.0).SetLoops(-1, tween::LoopType::Yoyo);
    tween::LocalMove(image->Transform(), {400, 400, 0}, 1.0);
    EXPECT_EQ(PresentedOver(30), 0);
    image->GetGameObject().SetActive(true);
    // One present covers both the object's return and the distance its tweens moved it while
    // hidden.
    EXPECT_EQ(PresentedOver(1), 1);
    EXPECT_EQ(PresentedOver(10), 10) << "shown, its running tweens present every frame";
    EXPECT_GT(image->Transform().LocalScale().x, 1.0f) << "the tweens ran while it was hidden";
}

TEST_F(IdleRenderTest, AFrameWithNothingVisibleStillStepsRoutinesAndTimers) {
    auto* ticker = canvasObject->AddComponent<Ticker>();
    // Start runs within this frame, so the routine is already counting when the baseline is read.
    engine->StepFrames(1);
    const int steps = ticker->steps;
    const double time = engine->GetFrameTime().scaledTime;
    EXPECT_EQ(PresentedOver(60), 0);
    // One step a frame over 60 frames, or one second of scaled time. The timer was set for 0.5
    // seconds, so it falls inside that second, and a single call shows that it does not repeat.
    EXPECT_EQ(ticker->steps - steps, 60);
    EXPECT_EQ(ticker->timerCalls, 1);
    EXPECT_NEAR(engine->GetFrameTime().scaledTime - time, 1.0, 1e-6);
}

TEST_F(IdleRenderTest, AHiddenWindowDrawsNothingAndShowingItAgainRedraws) {
    render::RenderSystem& rendering = render::RenderSystem::Current();
    rendering.SetVisible(false);
    // Runs for 2 seconds, so it is still changing the colour during all 30 hidden frames.
    tween::ColorTo(*image, Color::FromBytes(0, 0, 255), 2);
    EXPECT_EQ(PresentedOver(30), 0);
    // Ended before the window is shown; a live tween would go on presenting and the quiet check
    // below would fail.
    tween::Kill(*image);
    rendering.SetVisible(true);
    // Showing the window asks for one redraw by itself, with nothing in the scene moving.
    EXPECT_EQ(PresentedOver(1), 1);
    EXPECT_EQ(PresentedOver(10), 0);
}

}  // namespace
