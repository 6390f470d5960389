/*
 * Finds the rectangle a layout rebuild must start from and runs the rebuild over its subtree.
 * Queuing and immediate requests go to the current UI system, while the pass itself walks the tree
 * four times, calculating and then applying each axis. Inactive objects and those about to be
 * destroyed are skipped together with everything below them.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <iterator>

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

bool HasActiveGroup(const GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        if (dynamic_cast<ILayoutGroup*>(component) && component->IsActiveAndEnabled()) return true;
    }
    return false;
}

bool Skipped(const GameObject& object) {
    return !object.ActiveInHierarchy() || object.IsPendingDestroy();
}

void Calculate(GameObject& object, int axis) {
    if (Skipped(object)) return;
    // Children come first so that a group adds up sizes its children have already worked out.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Calculate(*object.Child(i), axis);
    // Component 0 is always the RectTransform, which takes no part.
    for (std::size_t i = 1; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        auto* element = dynamic_cast<ILayoutElement*>(component);
        if (!element || !component->IsActiveAndEnabled()) continue;
        if (axis == 0) {
            element->CalculateLayoutInputHorizontal();
        } else {
            element->CalculateLayoutInputVertical();
        }
    }
}

void Control(GameObject& object, int axis) {
    if (Skipped(object)) return;
    // Self controllers (fitters) size this object before its groups arrange the children in it.
    // One cast per component: this runs over every object of a rebuilt subtree.
    ILayoutController* selves[4];
    ILayoutController* others[4];
    std::size_t selfCount = 0, otherCount = 0;
    for (std::size_t i = 1; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        auto* controller = dynamic_cast<ILayoutController*>(component);
        if (!controller || !component->IsActiveAndEnabled()) continue;
        // The two kinds are collected separately, so component order on the object doesn't matter
        // between them: a fitter added after a group still runs before it.
        if (dynamic_cast<ILayoutSelfController*>(controller)) {
            if (selfCount < std::size(selves)) selves[selfCount++] = controller;
        } else if (otherCount < std::size(others)) {
            others[otherCount++] = controller;
        }
    }
    auto run = [axis](ILayoutController* controller) {
        if (axis == 0) {
            controller->SetLayoutHorizontal();
        } else {
            controller->SetLayoutVertical();
        }
    };
    for (std::size_t i = 0; i < selfCount; ++i) run(selves[i]);
    for (std::size_t i = 0; i < otherCount; ++i) run(others[i]);
    // Children come last, since their own controllers need the size this object's group has just
    // given them.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Control(*object.Child(i), axis);
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    UiSystem::Current().MarkLayoutForRebuild(rect);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    UiSystem::Current().ForceRebuildLayoutImmediate(rect);
}

RectTransform& LayoutRebuilder::FindLayoutRoot(RectTransform& rect) {
    RectTransform* root = &rect;
    // Climbs while each direct parent has an active group and stops at the first without one. For
    // C inside group B inside group A the root is A; if B has no group, the root is C itself, even
    // though A is a group.
    for (GameObject* parent = rect.GetGameObject().Parent(); parent && HasActiveGroup(*parent);
         parent = parent->Parent()) {
        root = &parent->Transform();
    }
    return *root;
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    GameObject& object = root.GetGameObject();
    Calculate(object, 0);
    Control(object, 0);
    // The vertical calculation must wait until the widths are applied, or wrapped content would
    // measure its height against the old width.
    Calculate(object, 1);
    Control(object, 1);
}

}  // namespace engine::ui
