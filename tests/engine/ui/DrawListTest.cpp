#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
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
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (const auto& item : UiSystem::Current().DrawList())
            names.push_back(item.graphic ? item.graphic->GetGameObject().Name() : "(none)");
        return names;
    }
    Canvas* Nested(const std::string& name, GameObject* parent, int order) {
        GameObject* object = Box(name, parent, {0, 0, 100, 100});
        auto* nested = object->AddComponent<Canvas>();
        nested->SetOverrideSorting(true);
        nested->SetSortingOrder(order);
        ImageBox(name + "Image", object, {0, 0, 50, 50});
        return nested;
    }
};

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
        UiSystem::Current().MarkChanged();
        EXPECT_EQ(Order(), row.order);
    }
}

}  // namespace
