#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/core/BaseComponent.h"
#include "game/ui/UIElementGroupAnimationComponent.h"

namespace game {

// The shell of anything shown inside the event popup: its show and hide animation and its close
// request. Without an animation component it shows and hides nothing.
class BaseEventPopup : public framework::BaseComponent {
public:
    // Set by the template; optional.
    engine::Ref<UIElementGroupAnimationComponent> animation;
    bool isHideBack = false;

    engine::Event<BaseEventPopup&> Closed;
    engine::Event<BaseEventPopup&> Showed;

    virtual bool IsHideBack() const { return isHideBack; }
    virtual void Show(bool immediate, bool trivial);
    virtual void Hide(bool immediate, bool trivial);
    // Asks the popup to close the page.
    virtual void Close() { OnClosed(); }

protected:
    void Start() override;
    void OnDestroy() override;
    virtual void OnAnimationShow() {}
    virtual void OnAnimationShowComplete() {}
    virtual void OnAnimationHide() {}
    virtual void OnAnimationHideComplete() {}
    virtual void OnClosed() { Closed.Raise(*this); }
    virtual void OnShowed() { Showed.Raise(*this); }

private:
    void Unhook();

    engine::Ref<framework::zui::UIElementsGroup> _hooked;
    engine::EventToken _show = 0, _showComplete = 0, _hide = 0, _hideComplete = 0;
};

}  // namespace game
