/*
 * Gives a widget its own sorting order through a nested canvas and raycaster, made on demand and
 * removed when the override is switched off. Switching on creates both at once; switching off
 * starts a routine that removes them after a yield. Two flags link these paths: the routine clears
 * them, creation sets them, and only a part whose flag is still clear after the wait is removed.
 */
#include "framework/ui/BaseUIComponent.h"

#include "engine/core/Log.h"
#include "framework/core/CoroutineManager.h"

namespace framework {

engine::RectTransform& BaseUIComponent::GetRectTransform() {
    if (!_rectTransform) _rectTransform = &Transform();
    return *_rectTransform;
}

engine::ui::CanvasGroup& BaseUIComponent::GetCanvasGroup() {
    if (!_canvasGroup) _canvasGroup = GetGameObject().GetOrAddComponent<engine::ui::CanvasGroup>();
    return *_canvasGroup;
}

int BaseUIComponent::SortingOrder() const { return _canvas ? _canvas->SortingOrder() : 0; }

void BaseUIComponent::SetOverrideSorting(bool value) {
    // The canvas test lets a repeated true through when there is no canvas, so a failed creation
    // is tried again.
    if (_canvas && _overrideSorting == value) return;
    _overrideSorting = value;
    if (value) {
        LazyCreateCanvas();
        if (_canvas) _canvas->SetOverrideSorting(true);
        return;
    }
    // A removal already under way is left to finish; a second one is not started.
    if (_canvas && !_removeCoroutine.IsRunning()) {
        _removeCoroutine = CoroutineManager::StartCoroutine(RemoveLater(engine::Ref<BaseUIComponent>(this)));
    }
}

void BaseUIComponent::SetSortingOrder(int order) {
    // The override comes first because it creates the canvas. If that fails, the order is dropped.
    SetOverrideSorting(true);
    if (_canvas) _canvas->SetSortingOrder(order);
}

void BaseUIComponent::LazyCreateCanvas() {
    if (!_canvas) CreateCanvas();
    if (!_graphicRaycaster) CreateGraphicRaycaster();
    // Set even when both parts exist: switching on again during a removal's wait makes the routine
    // leave them in place.
    _isCanvasCreated = true;
    _isGraphicRaycasterCreated = true;
}

void BaseUIComponent::CreateCanvas() {
    try {
        _canvas = GetGameObject().GetOrAddComponent<engine::ui::Canvas>();
        _isCanvasCreated = true;
    } catch (const std::exception& e) {
        // Without a nested canvas the widget simply keeps its parent's order.
        engine::Log::Warning(std::string("nested canvas not created on ") + GetGameObject().Path() + ": " + e.what());
        _canvas.Reset();
    }
}

void BaseUIComponent::CreateGraphicRaycaster() {
    _graphicRaycaster = GetGameObject().GetOrAddComponent<engine::ui::GraphicRaycaster>();
    _isGraphicRaycasterCreated = true;
}

void BaseUIComponent::RemoveGraphicRaycaster() {
    if (_graphicRaycaster) engine::Destroy(_graphicRaycaster.Get());
    // Dropping the reference lets LazyCreateCanvas see the part as missing and make a new one.
    _graphicRaycaster.Reset();
}

void BaseUIComponent::RemoveCanvas() {
    if (_canvas) {
        _canvas->SetOverrideSorting(false);
        engine::Destroy(_canvas.Get());
    }
    _canvas.Reset();
}

engine::Routine BaseUIComponent::RemoveLater(engine::Ref<BaseUIComponent> self) {
    // Cleared before the yield, so a flag found set afterwards means the part was asked for again
    // meanwhile.
    self->_isCanvasCreated = false;
    self->_isGraphicRaycasterCreated = false;
    co_yield nullptr;
    // The routine runs on the shared runner, so the widget may be gone by now.
    if (!self) co_return;
    if (!self->_isGraphicRaycasterCreated) self->RemoveGraphicRaycaster();
    if (!self->_isCanvasCreated) self->RemoveCanvas();
    self->_removeCoroutine = {};
}

void BaseUIComponent::CancelRemoval() {
    // Destruct and OnDestroy both come here; once the handle is empty, a further call does
    // nothing.
    if (!_removeCoroutine) return;
    CoroutineManager::StopCoroutine(_removeCoroutine);
    _removeCoroutine = {};
}

void BaseUIComponent::Destruct(bool isQuit) {
    CancelRemoval();
    BaseComponent::Destruct(isQuit);
}

void BaseUIComponent::OnDestroy() {
    CancelRemoval();
    BaseComponent::OnDestroy();
}

}  // namespace framework
