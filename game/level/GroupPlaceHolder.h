#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIComponent.h"

namespace game {

// The numbered slot of one group in the found-groups popup ("2/4").
class GroupPlaceHolder : public framework::BaseUIComponent {
public:
    // Set by the template.
    engine::Ref<engine::ui::Text> _text;

    std::string Text() const { return _text ? _text->GetText() : std::string(); }
    void SetText(std::string value) {
        if (_text) _text->SetText(std::move(value));
    }
};

}  // namespace game
