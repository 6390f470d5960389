/*
 * Checks how components are sorted into roles and how the draw list uses one of those roles. The
 * first test asks a single ComponentRoles object about components of many types, twice over, and
 * compares the complete role value. The second goes through the UI system instead: it puts two
 * canvas groups on one object and reads the alpha that reaches the image below them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentRoles.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::ui::ComponentRoles;

class ComponentRolesTest : public uitest::UiFixture {};

TEST_F(ComponentRolesTest, EachTypeHasTheRolesOfWhatItIs) {
    struct Row {
        const char* name;
        std::function<Component*(GameObject&)> add;
        unsigned roles;
    };
    const Row rows[] = {
        {"image", [](GameObject& o) { return o.AddComponent<engine::ui::Image>(); }, ComponentRoles::Graphic},
        {"text", [](GameObject& o) { return o.AddComponent<engine::ui::Text>(); }, ComponentRoles::Graphic},
        {"raw image", [](GameObject& o) { return o.AddComponent<engine::ui::RawImage>(); },
         ComponentRoles::Graphic},
        {"canvas", [](GameObject& o) { return o.AddComponent<engine::ui::Canvas>(); }, ComponentRoles::Canvas},
        {"raycaster", [](GameObject& o) { return o.AddComponent<engine::ui::GraphicRaycaster>(); },
         ComponentRoles::Raycaster},
        {"group", [](GameObject& o) { return o.AddComponent<engine::ui::CanvasGroup>(); }, ComponentRoles::Group},
        {"mask", [](GameObject& o) { return o.AddComponent<engine::ui::Mask>(); }, ComponentRoles::Mask},
        {"rect mask", [](GameObject& o) { return o.AddComponent<engine::ui::RectMask2D>(); },
         ComponentRoles::RectMask},
        {"button, which draws nothing", [](GameObject& o) { return o.AddComponent<engine::ui::Button>(); }, 0u},
        {"transform", [](GameObject& o) { return &o.Transform(); }, 0u},
    };
    // Shared by both passes on purpose: a new one for each pass would have nothing learnt to
    // answer from.
    ComponentRoles roles;
    for (int pass = 0; pass < 2; ++pass) {  // the second answer comes from what the first learnt
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (pass ? ", again" : ""));
            // Each row gets a new object in each pass, so the second pass asks about a different
            // component of a type already seen.
            GameObject* object = Box(row.name, canvasObject, {0, 0, 10, 10});
            // The whole value is compared, so an extra role fails the row just as a missing one
            // does.
            EXPECT_EQ(roles.Of(*row.add(*object)), row.roles);
        }
    }
}

TEST_F(ComponentRolesTest, TheDrawListTakesTheFirstEnabledOfAKind) {
    // A disabled group that hides its object comes first; the enabled one after it decides.
    GameObject* object = Box("Grouped", canvasObject, {0, 0, 10, 10});
    // Alpha 0 makes a wrong choice visible: if this group decided, the image's group alpha would
    // be 0 and not 0.5.
    auto* off = object->AddComponent<engine::ui::CanvasGroup>();
    off->SetAlpha(0);
    off->SetEnabled(false);
    auto* on = object->AddComponent<engine::ui::CanvasGroup>();
    on->SetAlpha(0.5f);
    ImageBox("Inside", object, {0, 0, 5, 5});
    auto& ui = engine::ui::UiSystem::Current();
    const auto& list = ui.DrawList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(ui.GroupAlpha(list[0].group), 0.5f);
}

}  // namespace
