#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Text.h"
#include "framework/pooling/PooledUIComponent.h"

namespace framework {

// A pooled message that rises a little and goes back to its pool after its interval (whole
// seconds of it). A frame after it shows, a text that hangs over the left or right edge of the
// screen is moved in by the overhang. Each play has its own timers, so an old play never releases
// the text once it has been given back or shown again.
class FloatingTextComponent : public PooledUIComponent {
public:
    // Set by the template.
    void SetText(engine::ui::Text* text) { _text = text; }
    void SetInterval(float seconds) { _interval = seconds; }
    // How far it rises over the interval, in its canvas's units (so the same on every camera).
    void SetRise(float distance) { _rise = distance; }

    std::string Message() const { return _text ? _text->GetText() : std::string(); }
    void SetMessage(std::string message);

    // The camera that shows the text; none is its canvas's.
    void Play(engine::render::Camera* camera = nullptr);
    // Stops the rise and this play's timers, then back to the pool.
    void Destruct(bool isQuit) override;

protected:
    void OnDestroy() override;

private:
    engine::Task<void> ReleaseLater(engine::CancellationToken token, double seconds);
    engine::Task<void> KeepOnScreen(engine::CancellationToken token,
                                    engine::Ref<engine::render::Camera> camera);
    void StopPlay();

    engine::Ref<engine::ui::Text> _text;
    float _interval = 2;
    float _rise = 80;
    engine::tween::SequenceHandle _sequence;
    std::unique_ptr<engine::CancellationTokenSource> _play;
};

}  // namespace framework
