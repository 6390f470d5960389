#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "framework/text/TextAdapter.h"
#include "framework/ui/BaseUIComponent.h"

namespace game {

// A progress bar with a label. The label is the value, or the format with "{Min}", "{Max}" and
// "{Value}" replaced (every occurrence), numbers in their shortest form ("3", "2.5").
class SliderProgress : public framework::BaseUIComponent {
public:
    // Set by the scene; all but the slider may be empty.
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Image> lastIcon;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<framework::TextAdapter> text;
    std::string format;

    // Max, then Min, then Value.
    void Initialize(float value, float min, float max);
    float Min() const;
    float Max() const;
    float Value() const;
    void SetMin(float min);
    void SetMax(float max);
    // Clamped to the range by the slider.
    void SetValue(float value);
    // Value 0, Min 0, Max 1.
    void Reset();
    void SetIcon(std::shared_ptr<engine::render::Sprite> sprite);
    void SetLastIcon(std::shared_ptr<engine::render::Sprite> sprite);
    // The label as it stands.
    std::string Label() const;

private:
    void Refresh();
};

}  // namespace game
