/*
 * Connects a popup component to the transition holder on its own object. Show and Hide both go
 * through ChangeVisibility, which asks the scene's manager to run the transition; the holder's
 * events then come back through the OnPopup methods, which raise the typed events for listeners.
 * Awake makes these subscriptions, so a derived class that overrides it must call this one.
 */
#include "game/popups/BasePopup.h"

#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/core/Debugger.h"
#include "framework/zui/ZUIManager.h"
#include "game/ui/UIButton.h"

namespace game {

void BasePopup::Awake() {
    _popup = GetComponent<framework::zui::Popup>();
    if (!_popup) {
        framework::Debugger::LogError(GetGameObject().Path() +
                                      ": a popup needs a ZUI Popup on the same object");
    } else {
        _popup->OnShow.Subscribe([this] { OnPopupShowStarted(); }, *this);
        _popup->OnShowComplete.Subscribe([this] { OnPopupShowCompleted(); }, *this);
        _popup->OnHide.Subscribe([this] { OnPopupHideStarted(); }, *this);
        _popup->OnHideComplete.Subscribe([this] { OnPopupHideCompleted(); }, *this);
    }
    // Subscribed even without a holder; the button is optional.
    if (closeButton) closeButton->Click.Subscribe([this](UIButton&) { OnCloseButtonClick(); }, *this);
}

bool BasePopup::Visible() const {
    return _popup && _popup->visible;
}

void BasePopup::Show(bool immediately) {
    ChangeVisibility(true, immediately);
    // Lay the content out now so the first frame shows it in place.
    if (GetComponent<engine::ui::VerticalLayoutGroup>()) {
        engine::ui::UiSystem::Current().ForceRebuildLayoutImmediate(Transform());
    }
}

void BasePopup::Hide(bool immediately) {
    ChangeVisibility(false, immediately);
}

std::string BasePopup::GetName() const {
    return _popup ? _popup->GetGameObject().Name() : GetGameObject().Name();
}

void BasePopup::ChangeVisibility(bool visible, bool immediately) {
    framework::zui::Popup* holder = _popup.Get();
    framework::zui::ZUIManager* manager = framework::zui::ZUIManager::Instance();
    if (!holder || !manager) {
        framework::Debugger::LogError(GetGameObject().Path() +
                                      (holder ? ": the scene has no ZUIManager" : ": no holder") +
                                      "; the popup stays " + (Visible() ? "shown" : "hidden"));
        return;
    }
    // Moved to the end of its siblings before the transition starts, so it is already on top when
    // it appears; hiding leaves the order alone.
    if (visible) holder->GetGameObject().SetAsLastSibling();
    if (immediately) {
        manager->ChangeVisibilityImmediatePopup(*holder, visible);
    } else {
        manager->ChangeVisibilityPopup(*holder, visible);
    }
}

void BasePopup::OnCloseButtonClick() {
    _closeButtonClick.Raise(*this);
}

// The hook runs before the event, so a derived popup has prepared itself by the time listeners
// hear of it.
void BasePopup::OnPopupShowStarted() {
    OnShow();
    _showStarted.Raise(*this);
}

void BasePopup::OnPopupShowCompleted() {
    _showCompleted.Raise(*this);
}

// Same order as on showing: the popup's own hook first, then the listeners.
void BasePopup::OnPopupHideStarted() {
    OnHide();
    _hideStarted.Raise(*this);
}

void BasePopup::OnPopupHideCompleted() {
    _hideCompleted.Raise(*this);
}

}  // namespace game
