/*
 * Forwards numbers to the AnimatedValue on the same object and turns each of its Changed events
 * into label text, so a number set here is displayed only when that event reports it.
 */
#include "framework/ui/CounterText.h"

#include "framework/core/Debugger.h"

namespace framework {

void CounterText::Awake() {
    _textPro = GetComponent<engine::ui::Text>();
    _animatedValue = GetComponent<AnimatedValue>();
    if (!_animatedValue) {
        Debugger::LogWarning("CounterText on " + GetGameObject().Path() + " has no AnimatedValue beside it");
        return;
    }
    _changedToken =
        _animatedValue->Changed.Subscribe([this](int value) { SetText(_prefix + std::to_string(value)); });
}

void CounterText::SetValue(int value, bool animated) {
    if (_animatedValue) _animatedValue->SetValue(value, animated);
}

void CounterText::SetText(std::string text) {
    _text = std::move(text);
    // The string is kept for GetText even when the object has no label.
    if (_textPro) _textPro->SetText(_text);
}

void CounterText::OnDestroy() {
    if (_animatedValue) _animatedValue->Changed.Unsubscribe(_changedToken);
    BaseUIComponent::OnDestroy();
}

}  // namespace framework
