#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"
#include "engine/tasks/Task.h"

namespace engine::sdk {

enum class AssetStatus { None, Succeeded, Failed };

// What a download or load operation shares with its handles; driven by AssetBundles.
struct AssetOperation {
    AssetStatus status = AssetStatus::None;
    std::string error;
    std::int64_t totalBytes = 0;
    std::int64_t downloadedBytes = 0;
    bool done = false;
    bool released = false;
    nlohmann::json data;                         // a loaded data asset
    std::shared_ptr<render::SpriteAtlas> atlas;  // a loaded atlas
    std::vector<std::function<void(float)>> progress;
    std::vector<std::function<void()>> completed;
};

// A download or load under way or done. Copies share one operation. It is never released on
// its own: Release drops the result (objects made from it are the game's and stay), stops a
// running operation without any more callbacks, and is harmless a second time.
class AssetHandle {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<AssetOperation> operation) : _op(std::move(operation)) {}

    bool IsValid() const { return _op && !_op->released; }
    bool IsDone() const { return _op && _op->done; }
    AssetStatus Status() const { return _op ? _op->status : AssetStatus::None; }
    const std::string& Error() const;
    std::int64_t TotalBytes() const { return _op ? _op->totalBytes : 0; }
    std::int64_t DownloadedBytes() const { return _op ? _op->downloadedBytes : 0; }
    // 0..1; 1 once done.
    float PercentComplete() const;

    // The loaded data asset (null JSON when none) and atlas (nullptr when none).
    const nlohmann::json& Data() const;
    std::shared_ptr<render::SpriteAtlas> Atlas() const { return IsValid() ? _op->atlas : nullptr; }

    // Called every frame while it runs, with PercentComplete.
    void OnProgress(std::function<void(float)> callback);
    // Called once when done, on a later frame than the request; at once if already done.
    void OnCompleted(std::function<void()> callback);

    void Release();

    // `co_await handle` waits until it is done and gives its status; a released handle cancels.
    Task<AssetStatus> ToTask() const;

private:
    std::shared_ptr<AssetOperation> _op;
};

}  // namespace engine::sdk
