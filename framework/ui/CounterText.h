#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/AnimatedValue.h"
#include "framework/ui/BaseUIComponent.h"

namespace framework {

// Shows an AnimatedValue on the same object as prefix + the number in plain digits.
class CounterText : public BaseUIComponent {
public:
    // Set by the scene before the counter is created.
    void SetPrefix(std::string prefix) { _prefix = std::move(prefix); }

    int Value() const { return _animatedValue ? _animatedValue->Value() : 0; }
    void SetValue(int value, bool animated = true);
    const std::string& GetText() const { return _text; }
    // Also writes the label when there is one.
    void SetText(std::string text);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string _prefix;
    engine::Ref<engine::ui::Text> _textPro;
    engine::Ref<AnimatedValue> _animatedValue;
    engine::EventToken _changedToken = 0;
    std::string _text;
};

}  // namespace framework
