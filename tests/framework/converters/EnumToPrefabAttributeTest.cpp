/*
 * Checks an attribute that ties an enumeration value to a named object template, and that can
 * create the template's object and hand back a chosen component. A prefab has to be registered
 * under the template name first. Failures return null and log at Info level.
 */
#include <gtest/gtest.h>

#include "engine/scene/Resources.h"
#include "framework/attributes/EnumToPrefabAttribute.h"
#include "support/EngineFixture.h"

namespace {

enum class Look { Plain = 0, Fancy = 1 };

class Badge : public engine::Component {};
class Label : public engine::Component {};

class EnumToPrefabAttributeTest : public testing_support::EngineFixture {};

TEST_F(EnumToPrefabAttributeTest, GetNameIsTheNameOrElseTheComponentClassName) {
    constexpr framework::EnumToPrefabAttribute named(Look::Plain, "BadgeView", "PlainBadge");
    constexpr framework::EnumToPrefabAttribute unnamed(Look::Fancy, "BadgeView");
    // Also proves that the name can be resolved at compile time.
    static_assert(named.GetName() == "PlainBadge");
    EXPECT_EQ(named.GetName(), "PlainBadge");
    EXPECT_EQ(unnamed.GetName(), "BadgeView");
    // Name is the raw, possibly empty text; GetName is the one that falls back to the component
    // class name.
    EXPECT_EQ(unnamed.Name(), "");
}

TEST_F(EnumToPrefabAttributeTest, GetComponentInstantiatesTheTemplateUnderTheParent) {
    engine::Resources::RegisterPrefab("BadgeView", engine::Prefab("BadgeView", [](engine::GameObject& root) {
                                          root.AddComponent<Badge>();
                                      }));
    auto* parent = engine::GameObject::Create("Shelf");
    const framework::EnumToPrefabAttribute view(Look::Fancy, "BadgeView");

    Badge* badge = view.GetComponent<Badge>(parent);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->GetGameObject().Parent(), parent);
    EXPECT_EQ(parent->ChildCount(), 1u);

    // The template has to be instantiated before the missing component can be noticed, so a second
    // child may exist for a moment.
    EXPECT_EQ(view.GetComponent<Label>(parent), nullptr) << "the template has no Label";
    // Gives the removal of that unusable child a frame to take effect before the count is checked.
    engine->StepFrames(1);
    EXPECT_EQ(parent->ChildCount(), 1u) << "the unusable instance is destroyed";
    EXPECT_TRUE(Logged(engine::LogType::Info, "BadgeView has no component"));

    const framework::EnumToPrefabAttribute missing(Look::Plain, "Nowhere");
    EXPECT_EQ(missing.GetComponent<Badge>(parent), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Info, "No object template named Nowhere"));
}

}  // namespace
