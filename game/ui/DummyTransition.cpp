/*
 * Raises the started and completed notifications back to back, event before callback each time.
 */
#include "game/ui/DummyTransition.h"

namespace game {

void DummyTransition::ChangeVisibility(bool visible, bool, std::function<void()> started,
                                       std::function<void()> completed) {
    // Set first, so handlers reading Visible() get the new value.
    _visible = visible;
    (visible ? _showStarted : _hideStarted).Raise(*this);
    if (started) started();
    (visible ? _showCompleted : _hideCompleted).Raise(*this);
    if (completed) completed();
}

}  // namespace game
