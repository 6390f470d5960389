#pragma once

#include "engine/core/Ref.h"
#include "framework/ui/BaseUIComponent.h"
#include "framework/zui/Popup.h"
#include "game/popups/IPopup.h"

namespace game {

class UIButton;

// Base of every popup: a component beside a holder of the transition layer on the same object.
// It turns the holder's four events into hooks and typed events, puts the popup above its siblings
// when it is shown, and wires an optional close button (which hides nothing by itself: whoever
// listens decides).
class BasePopup : public framework::BaseUIComponent, public IPopup {
public:
    // Set by the scene before the popup is created.
    engine::Ref<UIButton> closeButton;

    engine::Event<IPopup&>& CloseButtonClick() override { return _closeButtonClick; }
    engine::Event<IPopup&>& HideStarted() override { return _hideStarted; }
    engine::Event<IPopup&>& HideCompleted() override { return _hideCompleted; }
    engine::Event<IPopup&>& ShowStarted() override { return _showStarted; }
    engine::Event<IPopup&>& ShowCompleted() override { return _showCompleted; }
    bool Visible() const override;
    void Show(bool immediately) override;
    void Hide(bool immediately) override;
    // The holder object's name.
    std::string GetName() const override;
    // Without the scene's transition manager or a holder this logs and does nothing.
    void ChangeVisibility(bool visible, bool immediately) override;

    framework::zui::Popup* Holder() const { return _popup.Get(); }
    virtual void OnCloseButtonClick();

protected:
    void Awake() override;
    // Empty hooks, run when showing and hiding start.
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnPopupShowStarted();
    virtual void OnPopupShowCompleted();
    virtual void OnPopupHideStarted();
    virtual void OnPopupHideCompleted();

private:
    engine::Ref<framework::zui::Popup> _popup;
    engine::Event<IPopup&> _closeButtonClick;
    engine::Event<IPopup&> _hideStarted;
    engine::Event<IPopup&> _hideCompleted;
    engine::Event<IPopup&> _showStarted;
    engine::Event<IPopup&> _showCompleted;
};

}  // namespace game
