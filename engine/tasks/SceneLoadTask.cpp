/*
 * Polls the load once a frame and reports progress only when it differs from the last value
 * reported.
 */
#include "engine/tasks/SceneLoadTask.h"

#include <stdexcept>

#include "engine/tasks/Wait.h"

namespace engine {

Task<void> ToTask(std::shared_ptr<SceneLoad> load, Progress<float> progress, CancellationToken token) {
    if (!load) throw std::invalid_argument("awaiting a null scene load");
    float reported = load->Progress();
    progress.Report(reported);
    while (!load->IsDone()) {
        co_await NextFrame(token);
        // Checked after the await, so the final change is reported before the loop ends.
        if (load->Progress() != reported) {
            reported = load->Progress();
            progress.Report(reported);
        }
    }
}

}  // namespace engine
