/*
 * Steps a counter on a repeating timer and rebuilds the label from it.
 */
#include "game/ui/DotAnimation.h"

namespace game {

void DotAnimation::OnStarted() {
    BaseUIComponent::OnStarted();
    UpdateTime();
    InvokeRepeating("UpdateTime", interval, interval, [this] { UpdateTime(); });
}

void DotAnimation::UpdateTime() {
    // Wraps after 3, so the dots cycle through four states.
    _count = _count == 3 ? 0 : _count + 1;
    Show();
}

void DotAnimation::SetText(std::string text) {
    _text = std::move(text);
    Show();
}

void DotAnimation::Show() {
    if (!title) return;
    std::string label = _text;
    // With _count 2 this adds two plain dots and one with zero alpha.
    for (int i = 0; i < 3; ++i) label += i < _count ? "." : "<color=#0000>.</color>";
    title->SetText(std::move(label));
}

}  // namespace game
