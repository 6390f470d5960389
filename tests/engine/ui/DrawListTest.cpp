/*
 * Checks the order of the UI draw list and when it is rebuilt. Both tests build a small tree of
 * canvases and images, then run a table of changes and compare the names of the drawn objects
 * after each one. The rows build on each other, so a row's expected order depends on the changes
 * before it and rows cannot be moved or dropped freely. The first test marks the UI as changed by
 * hand; the second leaves that to the changes themselves and watches the build counter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::GameObject;
using engine::ui::Canvas;
using engine::ui::UiSystem;

// The draw list is rebuilt into the storage of the one before: the order must come out the same
// as a fresh build's, and nothing of an earlier frame may linger.
class DrawListTest : public uitest::UiFixture {
protected:
    // Names in drawing order, so a later name is drawn over an earlier one. An item with no
    // graphic still gets an entry, so a leftover item would show up in the comparison.
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (const auto& item : UiSystem::Current().DrawList())
            names.push_back(item.graphic ? item.graphic->GetGameObject().Name() : "(none)");
        return names;
    }
    // Overriding the sorting lets this canvas be ordered by its own number against the other
    // canvases instead of being drawn at its place in the parent. Its image is named after it, so
    // canvas \"N\" appears in the list as \"NImage\".
    Canvas* Nested(const std::string& name, GameObject* parent, int order) {
        GameObject* object = Box(name, parent, {0, 0, 100, 100});
        auto* nested = object->AddComponent<Canvas>();
        nested->SetOverrideSorting(true);
        nested->SetSortingOrder(order);
        ImageBox(name + "Image", object, {0, 0, 50, 50});
        return nested;
    }
};

// The starting orders are 0 for the first and third canvas, 2 for the second and 5 for the nested
// one, which gives A1, A2, C1, then B1, then NImage. NImage comes last although its canvas was
// created before A2. Later the second canvas moves to 9, past the nested 5, and then to -1, below
// the zeros.
TEST_F(DrawListTest, RebuildsKeepTheSortingOrderAndDropWhatIsGone) {
    ImageBox("A1", canvasObject, {0, 0, 10, 10});
    Canvas* nested = Nested("N", canvasObject, 5);
    ImageBox("A2", canvasObject, {0, 0, 10, 10});
    GameObject* second = GameObject::Create("Second");
    auto* secondCanvas = second->AddComponent<Canvas>();
    secondCanvas->SetSortingOrder(2);
    ImageBox("B1", second, {0, 0, 10, 10});
    // Same sorting order as the first canvas: after it, as it was registered later.
    GameObject* third = GameObject::Create("Third");
    third->AddComponent<Canvas>();
    ImageBox("C1", third, {0, 0, 10, 10});

    const struct {
        const char* name;
        void (*change)(GameObject& nestedObject, Canvas& secondCanvas);
        std::vector<std::string> order;
    } rows[] = {
        {"first build", [](GameObject&, Canvas&) {}, {"A1", "A2", "C1", "B1", "NImage"}},
        {"rebuilt unchanged", [](GameObject&, Canvas&) {}, {"A1", "A2", "C1", "B1", "NImage"}},
        {"nested canvas gone", [](GameObject& n, Canvas&) { n.SetActive(false); }, {"A1", "A2", "C1", "B1"}},
        {"nested canvas back",
         [](GameObject& n, Canvas&) { n.SetActive(true); },
         {"A1", "A2", "C1", "B1", "NImage"}},
        {"second canvas on top",
         [](GameObject&, Canvas& s) { s.SetSortingOrder(9); },
         {"A1", "A2", "C1", "NImage", "B1"}},
        {"second canvas below",
         [](GameObject&, Canvas& s) { s.SetSortingOrder(-1); },
         {"B1", "A1", "A2", "C1", "NImage"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.change(nested->GetGameObject(), *secondCanvas);
        // Forces a rebuild even for the rows that change nothing, which is what compares a rebuilt
        // list with the first one.
        UiSystem::Current().MarkChanged();
        EXPECT_EQ(Order(), row.order);
    }
}

// The list is built only in a frame after something changed: every change that shows must say
// so itself, with no one marking the UI by hand.
TEST_F(DrawListTest, AStillFrameBuildsNothingAndEachChangeShowsInTheNextFrame) {
    UiSystem& ui = UiSystem::Current();
    // The scaler hands the canvas its factor every frame; an unchanged factor changes nothing.
    canvasObject->AddComponent<engine::ui::CanvasScaler>();
    ImageBox("A", canvasObject, {0, 0, 10, 10});
    engine::ui::Image* b = ImageBox("B", canvasObject, {0, 0, 10, 10});
    GameObject* holder = Box("Holder", canvasObject, {0, 0, 100, 100});
    // Lets the setup settle before the counter is read, so that its own builds do not count
    // against the still frames.
    engine->StepFrames(2);
    ASSERT_EQ(Order(), (std::vector<std::string>{"A", "B"}));

    const unsigned long still = ui.DrawListBuilds();
    engine->StepFrames(30);
    EXPECT_EQ(ui.DrawListBuilds(), still) << "nothing changed, nothing rebuilt";

    const struct {
        const char* name;
        // These changes capture local objects, so they need std::function where the table above
        // gets by with plain function pointers.
        std::function<void()> change;
        std::vector<std::string> order;
    } rows[] = {
        {"hidden", [&] { b->GetGameObject().SetActive(false); }, {"A"}},
        {"shown", [&] { b->GetGameObject().SetActive(true); }, {"A", "B"}},
        {"graphic off", [&] { b->SetEnabled(false); }, {"A"}},
        {"graphic on", [&] { b->SetEnabled(true); }, {"A", "B"}},
        {"first sibling", [&] { b->GetGameObject().SetAsFirstSibling(); }, {"B", "A"}},
        {"moved under a later parent", [&] { b->GetGameObject().SetParent(holder); }, {"A", "B"}},
        {"a graphic added", [&] { holder->AddComponent<engine::ui::Image>(); }, {"A", "Holder", "B"}},
        {"a new object", [&] { ImageBox("C", canvasObject, {0, 0, 10, 10}); }, {"A", "Holder", "B", "C"}},
        {"destroyed", [&] { engine::Destroy(holder); }, {"A", "C"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Read again for each row, so each change has to cause a build of its own.
        const unsigned long before = ui.DrawListBuilds();
        row.change();
        engine->StepFrames(2);
        // Holder comes after A, so moving B into it puts B behind A again. A parent's graphic is
        // drawn before its children, hence Holder before B. Destroying Holder takes B with it and
        // leaves A and C.
        EXPECT_EQ(Order(), row.order);
        EXPECT_GT(ui.DrawListBuilds(), before);
    }

    // A is the first child by now: B, once moved to the front, went under Holder and was destroyed
    // with it. That also makes A the front item of the list.
    GameObject* a = canvasObject->Child(0);
    a->Transform().SetAnchoredPosition({300, 400});
    engine->StepFrames(1);
    const engine::Vector2 corner = ui.DrawList().front().toScreen.Apply({0, 0});
    EXPECT_FLOAT_EQ(corner.x, 300) << "a move reaches the drawn position";
    EXPECT_FLOAT_EQ(corner.y, 400);
}

}  // namespace
