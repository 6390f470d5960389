/*
 * Answers what size an object wants by asking its active layout elements, and lists the children a
 * group should arrange. Every size query goes through one search that settles competing answers,
 * so groups get a single non-negative number even when no component has an opinion.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <functional>

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

float Property(const RectTransform& rect, const std::function<float(const ILayoutElement&)>& read,
               float fallback) {
    float value = fallback;
    // Starts below the default priority of 0, so a first opinion from there replaces the fallback
    // even when it is smaller.
    int priority = -1;
    const GameObject& object = rect.GetGameObject();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        auto* element = dynamic_cast<const ILayoutElement*>(component);
        if (!element || !component->IsActiveAndEnabled()) continue;
        const float v = read(*element);
        if (v < 0) continue;
        const int p = element->LayoutPriority();
        // A higher priority wins even with a smaller value: 50 at priority 1 beats 80 at priority
        // 0. At equal priority the larger, 80, would win.
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = axis == 0
                                ? Property(
                                      rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                                : Property(
                                      rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0);
    // The preferred size never falls below the minimum: a minimum of 50 with a preferred size of
    // 30 gives 50.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

// The returned pointers don't own the children, so the list has to be gathered again when children
// are added, removed or switched off.
std::vector<RectTransform*> LayoutUtility::LayoutChildren(const GameObject& parent) {
    std::vector<RectTransform*> children;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        GameObject* child = parent.Child(i);
        if (!child->ActiveInHierarchy() || child->IsPendingDestroy()) continue;
        bool ignored = false;
        for (std::size_t c = 0; c < child->ComponentCount() && !ignored; ++c) {
            Component* component = child->ComponentAt(c);
            auto* ignorer = dynamic_cast<ILayoutIgnorer*>(component);
            // One active ignorer that says yes is enough and ends the search; a disabled one has
            // no say, and the child stays in the arrangement.
            ignored = ignorer && component->IsActiveAndEnabled() && ignorer->IgnoreLayout();
        }
        if (!ignored) children.push_back(&child->Transform());
    }
    return children;
}

}  // namespace engine::ui
