#include "engine/ui/LayoutRebuilder.h"

#include <vector>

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

bool Skipped(const GameObject& object) { return !object.ActiveInHierarchy() || object.IsPendingDestroy(); }

void Calculate(GameObject& object, int axis) {
    if (Skipped(object)) return;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Calculate(*object.Child(i), axis);
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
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
    std::vector<ILayoutController*> controllers;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component* component = object.ComponentAt(i);
            auto* controller = dynamic_cast<ILayoutController*>(component);
            if (!controller || !component->IsActiveAndEnabled()) continue;
            const bool self = dynamic_cast<ILayoutSelfController*>(component) != nullptr;
            if (self == (pass == 0)) controllers.push_back(controller);
        }
    }
    for (ILayoutController* controller : controllers) {
        if (axis == 0) {
            controller->SetLayoutHorizontal();
        } else {
            controller->SetLayoutVertical();
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Control(*object.Child(i), axis);
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) { UiSystem::Current().MarkLayoutForRebuild(rect); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    UiSystem::Current().ForceRebuildLayoutImmediate(rect);
}

RectTransform& LayoutRebuilder::FindLayoutRoot(RectTransform& rect) {
    RectTransform* root = &rect;
    for (GameObject* parent = rect.GetGameObject().Parent(); parent && HasActiveGroup(*parent); parent = parent->Parent()) {
        root = &parent->Transform();
    }
    return *root;
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    GameObject& object = root.GetGameObject();
    Calculate(object, 0);
    Control(object, 0);
    Calculate(object, 1);
    Control(object, 1);
}

}  // namespace engine::ui
