#include "engine/sdk/bundles/AssetHandle.h"

namespace engine::sdk {

const std::string& AssetHandle::Error() const {
    static const std::string none;
    return _op ? _op->error : none;
}

float AssetHandle::PercentComplete() const {
    if (!_op) return 0;
    if (_op->done) return 1;
    if (_op->totalBytes <= 0) return 0;
    return static_cast<float>(static_cast<double>(_op->downloadedBytes) / static_cast<double>(_op->totalBytes));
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

void AssetHandle::Release() {
    if (!_op || _op->released) return;
    _op->released = true;
    _op->data = nullptr;
    _op->atlas.reset();
    _op->progress.clear();
    _op->completed.clear();
}

}  // namespace engine::sdk
