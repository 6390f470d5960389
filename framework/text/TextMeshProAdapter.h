#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/text/TextAdapter.h"

namespace framework {

// Writes straight into a UI text. Without a target it reads empty and ignores writes.
class TextMeshProAdapter : public TextAdapter {
public:
    void SetTarget(engine::ui::Text* target) { _target = target; }

    std::string GetText() const override { return _target ? _target->GetText() : std::string(); }
    void SetText(std::string text) override {
        if (_target) _target->SetText(std::move(text));
    }

private:
    engine::Ref<engine::ui::Text> _target;
};

}  // namespace framework
