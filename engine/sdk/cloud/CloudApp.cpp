/*
 * Reports the backend as available when the configured failure text is empty. The answer is
 * recorded at once, but the callback waits in _scheduler until OnPhase runs it in the Timed phase.
 */
#include "engine/sdk/cloud/CloudApp.h"

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/common/SdkRecorder.h"

namespace engine::sdk {

CloudApp::CloudApp(Engine& engine) : _engine(engine), _scheduler(engine) {}

void CloudApp::CheckDependencies(std::function<void(const DependencyStatus&)> done) {
    const DependencyStatus status{_failure.empty(), _failure};
    _engine.GetSystem<SdkRecorder>().Record("cloud", "CheckDependencies", nullptr,
                                            {{"available", status.available}, {"reason", status.reason}});
    if (!status.available) Log::Error("cloud: dependencies are not available: " + status.reason);
    // status is captured by value, so a Configure call made before the callback runs does not
    // change the answer.
    _scheduler.After(0, [status, done = std::move(done)] {
        if (done) done(status);
    });
}

void CloudApp::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Timed) _scheduler.RunDue();
}

}  // namespace engine::sdk
