/*
 * Drives a slider and keeps its label in step: each range or value setter changes the slider and
 * then calls Refresh, which rebuilds the text from the slider's own numbers. No copy of them is
 * held here, so the label shows what the slider accepted. Without a slider the getters give 0 and
 * those setters log an error.
 */
#include "game/ui/SliderProgress.h"

#include "engine/util/NumberFormat.h"
#include "framework/core/Debugger.h"

namespace game {
namespace {

void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
    // The search goes on behind the inserted text, so a value holding the placeholder itself
    // cannot loop forever.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

std::string Number(float value) {
    return engine::NumberFormat::Float(value);
}

}  // namespace

void SliderProgress::Initialize(float value, float min, float max) {
    // The range comes before the value, which the slider clamps: from 0..1, Initialize(5, 2, 10)
    // passes 0..10 and 2..10 and keeps 5, while setting the value first would cut it to 1.
    SetMax(max);
    SetMin(min);
    SetValue(value);
}

float SliderProgress::Min() const {
    return slider ? slider->MinValue() : 0;
}
float SliderProgress::Max() const {
    return slider ? slider->MaxValue() : 0;
}
float SliderProgress::Value() const {
    return slider ? slider->Value() : 0;
}

void SliderProgress::SetMin(float min) {
    if (slider) slider->SetRange(min, slider->MaxValue());
    Refresh();
}

void SliderProgress::SetMax(float max) {
    if (slider) slider->SetRange(slider->MinValue(), max);
    Refresh();
}

void SliderProgress::SetValue(float value) {
    if (slider) slider->SetValue(value);
    Refresh();
}

void SliderProgress::Reset() {
    SetValue(0);
    SetMin(0);
    SetMax(1);
}

void SliderProgress::SetIcon(std::shared_ptr<engine::render::Sprite> sprite) {
    if (icon) icon->SetSprite(std::move(sprite));
}

void SliderProgress::SetLastIcon(std::shared_ptr<engine::render::Sprite> sprite) {
    if (lastIcon) lastIcon->SetSprite(std::move(sprite));
}

std::string SliderProgress::Label() const {
    // With no format the label is the bare value; "{Value}/{Max}" at 3 of 10 gives "3/10".
    if (format.empty()) return Number(Value());
    std::string label = format;
    ReplaceAll(label, "{Min}", Number(Min()));
    ReplaceAll(label, "{Max}", Number(Max()));
    ReplaceAll(label, "{Value}", Number(Value()));
    return label;
}

void SliderProgress::Refresh() {
    if (!slider) {
        framework::Debugger::LogError(GetGameObject().Path() + ": the progress bar has no slider");
        return;
    }
    if (text) text->SetText(Label());
}

}  // namespace game
