/*
 * An ITransition that changes visibility at once, keeping only a flag and four events that
 * listeners reach by reference.
 */
#pragma once

#include "game/ui/ITransition.h"

namespace game {

// A transition with nothing to show: every call starts and completes within the call.
class DummyTransition : public ITransition {
public:
    engine::Event<ITransition&>& ShowStarted() override { return _showStarted; }
    engine::Event<ITransition&>& ShowCompleted() override { return _showCompleted; }
    engine::Event<ITransition&>& HideStarted() override { return _hideStarted; }
    engine::Event<ITransition&>& HideCompleted() override { return _hideCompleted; }
    bool Visible() const override { return _visible; }
    // The immediately flag makes no difference, and repeating the current visibility still raises
    // both events.
    void ChangeVisibility(bool visible, bool immediately, std::function<void()> started,
                          std::function<void()> completed) override;

private:
    engine::Event<ITransition&> _showStarted;
    engine::Event<ITransition&> _showCompleted;
    engine::Event<ITransition&> _hideStarted;
    engine::Event<ITransition&> _hideCompleted;
    // Starts hidden, and no event announces that initial state.
    bool _visible = false;
};

}  // namespace game
