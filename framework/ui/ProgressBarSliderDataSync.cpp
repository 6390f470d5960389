/*
 * Pushes the slider's state into the bar at start and again whenever the value changes. A new
 * maximum alone raises no event, so it reaches the bar with the next value.
 */
#include "framework/ui/ProgressBarSliderDataSync.h"

#include "framework/core/Debugger.h"

namespace framework {

void ProgressBarSliderDataSync::SetProgressBar(IProgressBar* bar) {
    auto* owner = dynamic_cast<engine::Component*>(bar);
    if (bar && !owner) {
        Debugger::LogWarning("ProgressBarSliderDataSync needs a progress bar that is a scene component");
        return;
    }
    // The raw interface pointer cannot show that the bar is gone, so Apply tests this reference
    // before using it.
    _progressOwner = owner;
    _progress = bar;
}

void ProgressBarSliderDataSync::Start() {
    if (_slider) {
        _token = _slider->ValueChanged.Subscribe([this](int value) { Apply(value); });
        Apply(_slider->Value());
    }
    BaseComponent::Start();
}

void ProgressBarSliderDataSync::Apply(int value) {
    if (!_progressOwner || !_slider) return;
    _progress->SetMin(1);
    _progress->SetMax(_slider->Max());
    _progress->SetValue(value);
}

void ProgressBarSliderDataSync::OnDestroy() {
    if (_slider) _slider->ValueChanged.Unsubscribe(_token);
    BaseComponent::OnDestroy();
}

}  // namespace framework
