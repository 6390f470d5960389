/*
 * Holds a canvas's display settings and answers questions about nesting by walking up the object
 * tree on each call, so no parent or root is cached. Setters mark the UI system as changed;
 * enabling and disabling register and unregister the canvas with it.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Canvas::SetRenderMode(RenderMode mode) {
    _mode = mode;
    UiSystem::Current().MarkChanged();
}

void Canvas::SetWorldCamera(render::Camera* camera) {
    _worldCamera = camera;
    UiSystem::Current().MarkChanged();
}

void Canvas::SetPlaneDistance(float distance) {
    _planeDistance = distance;
    UiSystem::Current().MarkChanged();
}

render::Camera* Canvas::EventCamera() {
    Canvas* root = RootCanvas();
    render::Camera* own = root->_worldCamera.Get();
    // A disabled or inactive camera counts as none: a camera canvas then yields null like an
    // overlay, and a world canvas falls back to the main camera.
    if (own && !own->IsActiveAndEnabled()) own = nullptr;
    switch (root->_mode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return own;
        case RenderMode::WorldSpace:
            return own ? own : render::Camera::Main();
    }
    return nullptr;
}

void Canvas::SetOverrideSorting(bool value) {
    _overrideSorting = value;
    UiSystem::Current().MarkChanged();
}

void Canvas::SetSortingOrder(int order) {
    _sortingOrder = order;
    UiSystem::Current().MarkChanged();
}

void Canvas::SetScaleFactor(float factor) {
    // The UI system sets it every frame: only a new factor changes anything.
    if (factor <= 0) return;
    if (factor == _scaleFactor) return;
    _scaleFactor = factor;
    UiSystem::Current().MarkChanged();
}

int Canvas::SortingOrder() const {
    // A nested canvas with order 5 and no override under a root with order 2 gives 2; the
    // recursion stops at the first override or root.
    if (_overrideSorting || IsRootCanvas()) return _sortingOrder;
    Canvas* parent = ParentCanvas();
    return parent ? parent->SortingOrder() : _sortingOrder;
}

Canvas* Canvas::ParentCanvas() const {
    // Starts above this object, so a canvas beside this one is not its parent. Disabled canvases
    // are skipped.
    for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
        for (Canvas* c : o->GetComponents<Canvas>()) {
            if (c->Enabled()) return c;
        }
    }
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    while (Canvas* parent = root->ParentCanvas()) root = parent;
    return root;
}

void Canvas::OnEnable() {
    UiSystem::Current().Register(*this);
}
void Canvas::OnDisable() {
    UiSystem::Current().Unregister(*this);
}

}  // namespace engine::ui
