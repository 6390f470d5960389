/*
 * Keeps a static reference to the manager, fills the popup list from the canvases and forwards
 * visibility changes to popups. Start walks the canvases before raising Initialized, so listeners
 * can read allPopups. The opening and closing calls announce at once, without waiting for the
 * popup's animation.
 */
#include "framework/zui/ZUIManager.h"

#include <algorithm>

#include "framework/core/ResettableStatic.h"

namespace framework::zui {
namespace {

engine::Ref<ZUIManager>& Current() {
    static framework::ResettableStatic<engine::Ref<ZUIManager>> currentHolder;
    engine::Ref<ZUIManager>& current = currentHolder.Get();
    return current;
}

}  // namespace

ZUIManager* ZUIManager::Instance() {
    return Current().Get();
}

void ZUIManager::Awake() {
    Current() = this;
}

void ZUIManager::OnDestroy() {
    // A newer manager may already have taken the slot; it must stay.
    if (Current().Get() == this) Current().Reset();
}

void ZUIManager::Start() {
    if (autoFindHolders) {
        allPopups.clear();
        for (const auto& canvas : canvases) {
            if (canvas) Collect(canvas->GetGameObject());
        }
    }
    Initialized.Raise();
}

void ZUIManager::Collect(engine::GameObject& parent) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        engine::GameObject& child = *parent.Child(i);
        if (Popup* popup = child.GetComponent<Popup>()) {
            // Nested or repeated canvases reach the same popup twice; it is listed once.
            if (std::find(allPopups.begin(), allPopups.end(), popup) == allPopups.end())
                allPopups.emplace_back(popup);
        }
        // Popups are searched too, so nested ones are found.
        Collect(child);
    }
}

void ZUIManager::ChangeVisibilityPopup(Popup& popup, bool visible) {
    if (popup.visible != visible) popup.ChangeVisibility(visible, false);
    Announce(popup, visible);
}

void ZUIManager::ChangeVisibilityImmediatePopup(Popup& popup, bool visible) {
    if (popup.visible != visible) popup.ChangeVisibilityImmediate(visible, false);
    Announce(popup, visible);
}

void ZUIManager::Announce(Popup& popup, bool visible) {
    (visible ? OnAnyPopupOpened : OnAnyPopupClosed).Raise(popup);
}

}  // namespace framework::zui
