#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIComponent.h"

namespace game {

// A label followed by dots that count 1, 2, 3, 0 and round again, one step an interval, the first
// step when it starts. Hidden dots are drawn transparent so the label keeps its width.
class DotAnimation : public framework::BaseUIComponent {
public:
    // Set by the scene.
    engine::Ref<engine::ui::Text> title;
    float interval = 1;

    void SetText(std::string text);
    void UpdateTime();
    int Count() const { return _count; }

protected:
    void OnStarted() override;

private:
    void Show();

    int _count = 0;
    std::string _text;
};

}  // namespace game
