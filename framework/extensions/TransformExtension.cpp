/*
 * Bulk changes to a transform's direct children, and relative moves that read a position, add an
 * offset and write it back.
 */
#include "framework/extensions/TransformExtension.h"

#include <vector>

namespace framework {

void TransformExtension::Clear(engine::RectTransform& transform) {
    engine::GameObject& object = transform.GetGameObject();
    std::vector<engine::Ref<engine::GameObject>> children;
    // The children are collected before any is destroyed, because destruction can change the list
    // being indexed. Refs are held rather than raw pointers, since destroying one child may run
    // hooks that destroy another.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) children.emplace_back(object.Child(i));
    for (auto& child : children) engine::DestroyImmediate(child.Get());
}

void TransformExtension::AddPosition(engine::RectTransform& transform, float x, float y, float z) {
    transform.SetPosition(transform.Position() + engine::Vector3(x, y, z));
}

void TransformExtension::AddLocalPosition(engine::RectTransform& transform, float x, float y, float z) {
    transform.SetLocalPosition(transform.LocalPosition() + engine::Vector3(x, y, z));
}

void TransformExtension::SetChildrenActivate(engine::RectTransform& transform, bool activated) {
    engine::GameObject& object = transform.GetGameObject();
    // Sets each child's own flag and does not descend to grandchildren.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) object.Child(i)->SetActive(activated);
}

}  // namespace framework
