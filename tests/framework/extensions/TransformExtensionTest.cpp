/*
 * Checks the transform, vector and object helpers on small hierarchies in a stepped engine. Timing
 * is the main point: Clear removes children inside the call, while engine::Destroy leaves an
 * object in place until the frame ends. The tests hold objects through engine::Ref, which turns
 * false once its object is gone, and IsDestroyed adds the difference between a reference that lost
 * its object and one that never had any.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/BaseComponent.h"
#include "framework/core/StaticState.h"
#include "framework/extensions/GameObjectExtensions.h"
#include "framework/extensions/TransformExtension.h"
#include "framework/extensions/VectorExtension.h"
#include "support/EngineFixture.h"

using namespace framework;
using engine::Vector3;

namespace {

class TransformExtensionTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticState::ResetAll();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        StaticState::ResetAll();
    }
};

TEST_F(TransformExtensionTest, ClearDestroysEveryChildAtOnce) {
    auto* parent = engine::GameObject::Create("List");
    // Plain pointers would dangle after Clear; these can still be asked.
    std::vector<engine::Ref<engine::GameObject>> children;
    std::vector<std::string> destroyed;
    for (int i = 0; i < 3; ++i) {
        auto* child = engine::GameObject::Create("Row" + std::to_string(i), parent);
        // Gives each row a child of its own, so Clear has to deal with nested objects.
        engine::GameObject::Create("Label", child);
        // The row number is captured by value because the handlers run after the loop; the list is
        // captured by reference so that they all write to the same one.
        child->AddComponent<BaseComponent>()->Destroyed.Subscribe(
            [&destroyed, i](BaseComponent&) { destroyed.push_back("Row" + std::to_string(i)); });
        children.emplace_back(child);
    }
    TransformExtension::Clear(parent->Transform());
    EXPECT_EQ(destroyed, (std::vector<std::string>{"Row0", "Row1", "Row2"}))
        << "the hooks ran inside the call";
    for (const auto& child : children) EXPECT_FALSE(child);
    // Already empty with no frame stepped, so a caller can refill the parent right away.
    EXPECT_EQ(parent->ChildCount(), 0u);
    // A new child made in the same frame is not touched by the old ones' burial.
    engine::Ref<engine::GameObject> fresh(engine::GameObject::Create("Fresh", parent));
    engine->StepFrames(1);
    EXPECT_TRUE(fresh);
}

TEST_F(TransformExtensionTest, PositionsMoveByTheGivenAmounts) {
    auto* parent = engine::GameObject::Create("Parent");
    // Each local unit of the child now spans two world units in x and y, which separates the two
    // kinds of move below.
    parent->Transform().SetLocalScale({2, 2, 1});
    auto* child = engine::GameObject::Create("Child", parent);
    const Vector3 world = child->Transform().Position();
    // The amount for z is left out and counts as zero.
    TransformExtension::AddPosition(child->Transform(), 10, -4);
    EXPECT_EQ(child->Transform().Position(), world + Vector3(10, -4, 0));
    const Vector3 local = child->Transform().LocalPosition();
    TransformExtension::AddLocalPosition(child->Transform(), 0, 3);
    EXPECT_EQ(child->Transform().LocalPosition(), local + Vector3(0, 3, 0));
    // Three local units are six world units here, and -4 + 6 = 2.
    EXPECT_EQ(child->Transform().Position(), world + Vector3(10, 2, 0))
        << "local units are half the size here";
    EXPECT_EQ(VectorExtension::Add(Vector3(1, 2, 3), 0, 0, 1), Vector3(1, 2, 4));
    EXPECT_EQ(VectorExtension::Add(engine::Vector2(1, 2), 5), engine::Vector2(6, 2));
}

TEST_F(TransformExtensionTest, ChildrenAreSwitchedTogether) {
    auto* parent = engine::GameObject::Create("Parent");
    auto* a = engine::GameObject::Create("A", parent);
    auto* b = engine::GameObject::Create("B", parent);
    auto* grandchild = engine::GameObject::Create("C", a);
    // ActiveSelf is an object's own flag, so the grandchild still reports true although its parent
    // is switched off.
    TransformExtension::SetChildrenActivate(parent->Transform(), false);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_TRUE(grandchild->ActiveSelf()) << "direct children only";
    TransformExtension::SetChildrenActivate(parent->Transform(), true);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
}

TEST_F(TransformExtensionTest, IsDestroyedNeedsAReferenceThatWasSet) {
    // An unset reference is as empty as one whose object is gone, so a plain null test could not
    // tell them apart.
    engine::Ref<engine::GameObject> never;
    engine::Ref<engine::GameObject> live(engine::GameObject::Create("Live"));
    engine::Ref<engine::GameObject> gone(engine::GameObject::Create("Gone"));
    engine::Destroy(gone.Get());
    EXPECT_FALSE(GameObjectExtensions::IsDestroyed(gone)) << "still there until the frame ends";
    // Ends the frame, and with it the object marked above.
    engine->StepFrames(1);
    EXPECT_FALSE(GameObjectExtensions::IsDestroyed(never));
    EXPECT_FALSE(GameObjectExtensions::IsDestroyed(live));
    EXPECT_TRUE(GameObjectExtensions::IsDestroyed(gone));
}

}  // namespace
