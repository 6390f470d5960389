/*
 * Holds size overrides that layout reads through the element interface, and queues a rebuild of
 * the surrounding layout after each setter call, provided the component is alive.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutElement::SetDirty() {
    if (IsAlive()) LayoutRebuilder::MarkLayoutForRebuild(Transform());
}

void LayoutElement::SetIgnoreLayout(bool value) {
    _ignore = value;
    SetDirty();
}

void LayoutElement::SetMinSize(float width, float height) {
    _min[0] = width;
    _min[1] = height;
    SetDirty();
}

void LayoutElement::SetPreferredSize(float width, float height) {
    _preferred[0] = width;
    _preferred[1] = height;
    SetDirty();
}

void LayoutElement::SetFlexibleSize(float width, float height) {
    _flexible[0] = width;
    _flexible[1] = height;
    SetDirty();
}

void LayoutElement::SetLayoutPriority(int priority) {
    _priority = priority;
    SetDirty();
}

// The overrides count only while the component is active and enabled, so switching it either way
// changes the result.
void LayoutElement::OnEnable() {
    SetDirty();
}
void LayoutElement::OnDisable() {
    SetDirty();
}

}  // namespace engine::ui
