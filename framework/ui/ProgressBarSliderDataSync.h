#pragma once

#include "engine/core/Ref.h"
#include "framework/core/BaseComponent.h"
#include "framework/ui/IProgressBar.h"
#include "framework/ui/SliderData.h"

namespace framework {

// Mirrors a SliderData into a progress bar from its start on: minimum 1 (not the data's), then
// the data's maximum, then the value. Without a bar nothing is mirrored.
class ProgressBarSliderDataSync : public BaseComponent {
public:
    // Set by the scene before the component starts.
    void SetSlider(SliderData* slider) { _slider = slider; }
    // A scene component implementing the bar; held weakly.
    void SetProgressBar(IProgressBar* bar);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Apply(int value);

    engine::Ref<SliderData> _slider;
    engine::Ref<engine::Component> _progressOwner;
    IProgressBar* _progress = nullptr;
    engine::EventToken _token = 0;
};

}  // namespace framework
