/*
 * Gives game code a view of an operation that AssetBundles advances. Handles share the operation's
 * state, so a Release through one makes its copies invalid too. Accessors accept an empty handle
 * and return neutral values, and callbacks are stored in the operation until it finishes.
 */
#include "engine/sdk/bundles/AssetHandle.h"

#include "engine/tasks/CompletionSource.h"

namespace engine::sdk {

const std::string& AssetHandle::Error() const {
    static const std::string none;
    return _op ? _op->error : none;
}

float AssetHandle::PercentComplete() const {
    if (!_op) return 0;
    // Tested before the division, so a failed operation also reads 1. While running, 250 of 1000
    // bytes give 0.25, and a total of 0 gives 0 instead of dividing by zero.
    if (_op->done) return 1;
    if (_op->totalBytes <= 0) return 0;
    return static_cast<float>(static_cast<double>(_op->downloadedBytes) /
                              static_cast<double>(_op->totalBytes));
}

const nlohmann::json& AssetHandle::Data() const {
    static const nlohmann::json none;
    return IsValid() ? _op->data : none;
}

void AssetHandle::OnProgress(std::function<void(float)> callback) {
    if (IsValid() && !_op->done) _op->progress.push_back(std::move(callback));
}

void AssetHandle::OnCompleted(std::function<void()> callback) {
    if (!IsValid()) return;
    if (_op->done) {
        callback();
    } else {
        _op->completed.push_back(std::move(callback));
    }
}

Task<AssetStatus> AssetHandle::ToTask() const {
    auto source = std::make_shared<CompletionSource<AssetStatus>>();
    Task<AssetStatus> task = source->GetTask();
    if (!IsValid()) {
        source->TrySetCanceled();
    } else if (_op->done) {
        source->TrySetResult(_op->status);
    } else {
        // Release clears the callbacks, and with them the source, which cancels the task.
        _op->completed.push_back([source, op = std::weak_ptr(_op)] {
            // The operation owns this callback, so a shared pointer to it in the capture would
            // form a cycle and keep it alive.
            if (auto alive = op.lock()) source->TrySetResult(alive->status);
        });
    }
    return task;
}

void AssetHandle::Release() {
    if (!_op || _op->released) return;
    _op->released = true;
    _op->data = nullptr;
    _op->atlas.reset();
    _op->progress.clear();
    _op->completed.clear();
}

}  // namespace engine::sdk
