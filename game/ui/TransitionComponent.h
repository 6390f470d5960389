#pragma once

#include "engine/core/Ref.h"
#include "framework/core/BaseComponent.h"
#include "framework/zui/ZUIElementBase.h"
#include "game/ui/ITransition.h"

namespace game {

// A transition over an element of the transition layer, usually a group covering the screen.
// Each call replaces every listener of the element's four events with its own: the call's
// callbacks run once and are then dropped (so a fade cannot load its scene twice), while this
// component's events follow every later raise of the element's events. Without an element, a call
// logs and completes at once.
class TransitionComponent : public framework::BaseComponent, public ITransition {
public:
    // Set by the scene.
    engine::Ref<framework::zui::ZUIElementBase> element;

    engine::Event<ITransition&>& ShowStarted() override { return _showStarted; }
    engine::Event<ITransition&>& ShowCompleted() override { return _showCompleted; }
    engine::Event<ITransition&>& HideStarted() override { return _hideStarted; }
    engine::Event<ITransition&>& HideCompleted() override { return _hideCompleted; }
    bool Visible() const override;
    void ChangeVisibility(bool visible, bool immediately, std::function<void()> started,
                          std::function<void()> completed) override;

    void Destruct(bool isQuit) override;

protected:
    virtual void OnShowStarted() { _showStarted.Raise(*this); }
    virtual void OnHideStarted() { _hideStarted.Raise(*this); }
    virtual void OnShowCompleted() { _showCompleted.Raise(*this); }
    virtual void OnHideCompleted() { _hideCompleted.Raise(*this); }
    void OnDestroy() override;

private:
    void ClearElementListeners();

    engine::Event<ITransition&> _showStarted;
    engine::Event<ITransition&> _showCompleted;
    engine::Event<ITransition&> _hideStarted;
    engine::Event<ITransition&> _hideCompleted;
    bool _visible = false;
};

}  // namespace game
