#pragma once

#include "engine/core/Ref.h"
#include "framework/text/TextAdapter.h"
#include "framework/text/TextMeshProInitializer.h"

namespace framework {

// Writes through a TextMeshProInitializer; reads its stored text, which is there before the text
// component is built. Without a target it reads empty and ignores writes.
class TextMeshProInitializerAdapter : public TextAdapter {
public:
    void SetTarget(TextMeshProInitializer* target) { _target = target; }

    std::string GetText() const override { return _target ? _target->GetText() : std::string(); }
    void SetText(std::string text) override {
        if (_target) _target->SetText(std::move(text));
    }

private:
    engine::Ref<TextMeshProInitializer> _target;
};

}  // namespace framework
