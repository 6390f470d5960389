#pragma once

#include <vector>

namespace engine {
class RectTransform;
class GameObject;
}  // namespace engine

namespace engine::ui {

// Reads the layout sizes of a rectangle from the layout elements on its object.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // The children a group arranges: active, not being destroyed, not ignoring layout; in order.
    static std::vector<RectTransform*> LayoutChildren(const GameObject& parent);
};

}  // namespace engine::ui
