/*
 * Runs the start-up sequence for bundled assets and serves what it loaded. Prepare measures the
 * download, fetches the bundles one after another with retries, reads each data asset through its
 * registered reader into a table of type-erased records, and then starts the chest atlas loop in
 * the background. The static accessors reach the manager through one shared reference that Awake
 * sets, so they have nothing to serve before that. Readers must be registered before Prepare,
 * because an asset without a reader is logged and skipped.
 */
#include "game/services/resources/ResourcesManager.h"

#include <algorithm>
#include <set>

#include "engine/loop/Engine.h"
#include "engine/sdk/SdkTasks.h"
#include "engine/sdk/bundles/AssetBundles.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "framework/core/Debugger.h"
#include "game/events/EventVisualData.h"

namespace game {
namespace {

using engine::sdk::AssetHandle;
using engine::sdk::AssetStatus;
using framework::Debugger;

constexpr const char* UnknownBundleError = "the asset-bundle system reported an unknown error";

// Built on first use, so it does not depend on the order in which static objects of other files
// are initialised.
engine::Ref<ResourcesManager>& InstanceRef() {
    static engine::Ref<ResourcesManager> instance;
    return instance;
}

engine::sdk::AssetBundles& Bundles() {
    return engine::Engine::Current().GetSystem<engine::sdk::AssetBundles>();
}

}  // namespace

// Adds the bytes of finished downloads to those of the running one. With 300 of 1000 bytes counted
// and 200 in the current handle, the observer gets 50 percent, 500 and 1000.
void ResourcesManager::MultipleDownloadProgress::Report() {
    if (!_observer) return;
    // The total was measured beforehand and is 0 when that failed, so the sum can exceed it; the
    // clamp keeps the reported bytes within the total.
    const std::int64_t downloaded =
        std::clamp<std::int64_t>(_countedBytes + _current.DownloadedBytes(), 0, _totalBytes);
    // A total of 0 is shown as 100 percent, which also avoids dividing by zero.
    const double percent =
        _totalBytes > 0
            ? std::clamp(100.0 * static_cast<double>(downloaded) / static_cast<double>(_totalBytes), 0.0,
                         100.0)
            : 100.0;
    _observer->SetProgress(static_cast<float>(percent), static_cast<float>(downloaded),
                           static_cast<float>(_totalBytes));
}

// These readers serve both the start-up table and ReadLook, which finds them by the same type
// names. The order of registration does not matter.
ResourcesManager::ResourcesManager() {
    _readers.Register<PuzzleAssetReferences>();
    _readers.Register<ChestVisualDatas>();
    _readers.Register<OfferVisualDataAssetReferences>();
    _readers.Register<EventVisualDataAssetReferences>();
    _readers.Register<EventVisualData>();
}

// Hands the record back without its type. ReadLook then casts it to T unchecked, so that cast
// rests on the comparison of the "type" text made here.
std::shared_ptr<const void> ResourcesManager::ReadLookErased(const AssetHandle& handle,
                                                             std::string_view type) {
    if (handle.Status() != AssetStatus::Succeeded) return nullptr;
    const nlohmann::json& data = handle.Data();
    const auto found = data.is_object() ? data.find("type") : data.end();
    if (found == data.end() || !found->is_string() || found->get<std::string>() != type) {
        Debugger::LogWarning("ResourcesManager: the look is no " + std::string(type));
        return nullptr;
    }
    // The readers belong to the manager, so without one even a well-formed look yields null.
    ResourcesManager* self = Instance();
    const DataAssetReaders::Reader* reader = self ? self->_readers.Find(type) : nullptr;
    if (!reader) return nullptr;
    try {
        return (*reader)(data);
    } catch (const std::exception& e) {
        Debugger::LogError(std::string(type) + " cannot be read. Error : " + e.what());
        return nullptr;
    }
}

ResourcesManager* ResourcesManager::Instance() {
    return InstanceRef().Get();
}

void ResourcesManager::Awake() {
    BaseComponent::Awake();
    // A manager that wakes later takes over the static calls, with its own readers and its own
    // table.
    InstanceRef() = this;
}

engine::Task<ResourcesManager::ResultData> ResourcesManager::Prepare(
    std::shared_ptr<IDownloadingProgress> observer) {
    ResourcesManager* self = Instance();
    if (!self) {
        Debugger::LogWarning("ResourcesManager: there is no manager in the scene; nothing is prepared");
        // The missing manager is reported in the result and not thrown, so the caller sees it
        // through HasErrors().
        return engine::Task<ResultData>::FromResult(ResultData{"no resources manager"});
    }
    // The coroutine goes on using the manager's members after each wait, which is why its task is
    // bound to the manager.
    return std::move(self->PrepareAsync(std::move(observer)).BindTo(*self));
}

engine::Task<ResourcesManager::ResultData> ResourcesManager::PrepareAsync(
    std::shared_ptr<IDownloadingProgress> observer) {
    // A timeout of 0 sets no timer, so a slow download is not cut off.
    const engine::CancellationToken token = GetCancellationToken(0);
    ResultData result = co_await DownloadDependencies(_downloadDataReferences, token, std::move(observer));
    // Runs even when the download reported an error, so the references after the failed one still
    // get their chance to load.
    co_await LoadDatas(_downloadDataReferences, token);
    // The atlas loop is only started here; Prepare returns its result without waiting for it.
    LoadNextAssets();
    co_return result;
}

// Takes the references in turn, each with up to DownloadAttempts tries. The first one to fail all
// its tries ends the run, and its last error becomes the result. The list is a copy, so setting
// new references meanwhile does not disturb the loop.
engine::Task<ResourcesManager::ResultData> ResourcesManager::DownloadDependencies(
    std::vector<std::string> references, engine::CancellationToken token,
    std::shared_ptr<IDownloadingProgress> observer) {
    ResultData result;
    const std::int64_t total = co_await GetDownloadSize(references, token);
    auto progress = std::make_shared<MultipleDownloadProgress>(observer, total);
    for (const std::string& reference : references) {
        std::string error;
        bool downloaded = false;
        for (int attempt = 1; attempt <= DownloadAttempts && !downloaded; ++attempt) {
            // Declared outside the try so that the release below also happens after an exception.
            AssetHandle handle;
            try {
                token.ThrowIfCancellationRequested();
                handle = Bundles().DownloadDependencies(reference);
                // Must come before the callback is attached, since Report reads the running bytes
                // from this handle.
                progress->SetHandle(handle);
                if (observer) handle.OnProgress([progress](float) { progress->Report(); });
                (void)co_await handle.ToTask().WithCancellation(token);
                if (handle.Status() == AssetStatus::Succeeded) {
                    // Reads the handle's byte count, so it has to come before the release below.
                    progress->Complete(handle);
                    downloaded = true;
                } else {
                    error = handle.Error().empty() ? UnknownBundleError : handle.Error();
                }
            } catch (const std::exception& e) {
                error = e.what();
            }
            // Each try has its own handle and gives it back here, whether it succeeded or not. The
            // handle is still invalid if the request threw before returning one.
            if (handle.IsValid()) handle.Release();
            // The wait stands after the catch block because C++ does not allow co_await inside
            // one. It follows every failed try, so three failures add 3 x 0.5 = 1.5 s.
            if (!downloaded) co_await engine::DelayUnscaled(RetryDelaySeconds);
        }
        if (!downloaded) {
            Debugger::LogWarning("ResourcesManager: " + reference + " could not be downloaded: " + error);
            result.exception = error;
            co_return result;
        }
    }
    // Success is returned one frame later, while a failure returns at once.
    co_await engine::NextFrame();
    co_return result;
}

engine::Task<std::int64_t> ResourcesManager::GetDownloadSize(std::vector<std::string> references,
                                                             engine::CancellationToken token) {
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (const auto& reference : references) {
        // insert gives false for a reference already seen, so the list A, "", B, A is sent as A,
        // B.
        if (!reference.empty() && seen.insert(reference).second) keys.push_back(reference);
    }
    try {
        co_return co_await engine::sdk::SdkTasks::GetDownloadSizeAsync(Bundles(), std::move(keys))
            .WithCancellation(token);
    } catch (const std::exception&) {
        // An unknown size does not stop the download; with a total of 0 the observer gets 100
        // percent and 0 bytes at each report.
        co_return 0;
    }
}

// Loads one asset at a time. LoadData logs its own errors and does not pass them on, so one bad
// asset does not keep the rest from loading.
engine::Task<> ResourcesManager::LoadDatas(std::vector<std::string> references,
                                           engine::CancellationToken token) {
    for (const auto& reference : references) {
        if (token.IsCancellationRequested()) break;
        co_await LoadData(reference, token);
    }
}

engine::Task<> ResourcesManager::LoadData(std::string reference, engine::CancellationToken token) {
    // Empty until the type is known, so the last handler names the reference before that point and
    // the type after it.
    std::string key;
    try {
        // Data handles are kept: the table holds what they loaded for the whole run.
        AssetHandle handle = Bundles().LoadDataAsset(reference);
        (void)co_await handle.ToTask().WithCancellation(token);
        if (handle.Status() != AssetStatus::Succeeded) {
            Debugger::LogError(reference + " is not loaded. Error : " +
                               (handle.Error().empty() ? UnknownBundleError : handle.Error()));
            co_return;
        }
        const nlohmann::json& data = handle.Data();
        const auto type = data.is_object() ? data.find("type") : data.end();
        if (!data.is_object() || type == data.end() || !type->is_string() || type->get<std::string>().empty())
            throw std::invalid_argument("the data asset names no \"type\"");
        const DataAssetReaders::Reader* reader = _readers.Find(type->get<std::string>());
        if (!reader)
            throw std::invalid_argument("no reader knows the type \"" + type->get<std::string>() + "\"");
        key = type->get<std::string>();
        // The asset loaded first keeps its place; a later one of the same type is logged and
        // dropped before its reader runs.
        if (_data.count(key))
            throw std::runtime_error("a data asset of this type is already loaded (" + reference + ")");
        std::shared_ptr<const void> record;
        // A reader's error is caught separately so that the message can give both type and
        // reference; the outer handler would name only the type.
        try {
            record = (*reader)(data);
        } catch (const std::exception& e) {
            Debugger::LogError(key + " cannot be read (" + reference + "). Error : " + e.what());
            co_return;
        }
        // The name is stored in the entry as well as in the key because GetData compares it with
        // T's name before it casts the record.
        _data.emplace(key, DataEntry{key, std::move(record)});
        Debugger::Log(key + " is loaded.");
    } catch (const std::exception& e) {
        Debugger::LogError((key.empty() ? reference : key) + " is not loaded. Error : " + e.what());
    }
}

void ResourcesManager::LoadNextAssets() {
    if (_downloadNextChestSpriteAtlases.empty()) {
        Debugger::Log("ResourcesManager: no chest atlas is set");
        return;
    }
    // Forget lets the loop run on unawaited, and the binding ties it to the manager whose members
    // it uses between tries.
    engine::Forget(LoadChestAtlasUntilLoaded().BindTo(*this), "chest atlas");
}

engine::Task<> ResourcesManager::LoadChestAtlasUntilLoaded() {
    // An error in one try counts as "not yet": the loop ends only once the atlas is there.
    while (!_nextChestAtlas) {
        bool loaded = false;
        try {
            loaded = co_await LoadSpriteAtlas(_downloadNextChestSpriteAtlases);
        } catch (const engine::OperationCanceled&) {
            // Rethrown so that a cancellation ends the loop instead of counting as one more failed
            // try.
            throw;
        } catch (const std::exception& e) {
            Debugger::LogWarning(std::string("ResourcesManager: the chest atlas failed: ") + e.what());
        }
        if (loaded) break;
        // Reached only after a failed try; a loaded atlas leaves the loop without this wait.
        co_await engine::DelayUnscaled(AtlasRetrySeconds);
    }
}

engine::Task<bool> ResourcesManager::LoadSpriteAtlas(std::string reference) {
    AssetHandle handle = Bundles().LoadAtlas(reference);
    (void)co_await handle.ToTask();
    // A load that succeeds without an atlas counts as failed too; otherwise the loop would stop
    // with the member still null.
    if (handle.Status() == AssetStatus::Succeeded && handle.Atlas()) {
        _nextChestAtlas = handle.Atlas();
        co_return true;
    }
    Debugger::LogError("Failed to load sprite atlas: " + reference);
    co_return false;
}

engine::Task<AssetHandle> ResourcesManager::GetOfferVisualData(std::string id,
                                                               engine::CancellationToken token) {
    // Not a coroutine itself: the table is fetched at the moment of the call and LoadLook's task
    // is passed on.
    return LoadLook(GetOfferVisualDataAssetReferences(), std::move(id), std::move(token));
}

engine::Task<AssetHandle> ResourcesManager::GetEventVisualData(std::string id,
                                                               engine::CancellationToken token) {
    return LoadLook(GetEventVisualDataAssetReferences(), std::move(id), std::move(token));
}

// The shared pointer and the copied id belong to the coroutine, so both stay valid across the wait
// whatever the caller does.
engine::Task<AssetHandle> ResourcesManager::LoadLook(std::shared_ptr<const VisualDataAssetReferences> table,
                                                     std::string id, engine::CancellationToken token) {
    // A null table, as before start-up has loaded it or without a manager, is treated like an
    // unknown id.
    if (!table || !table->Contains(id)) {
        Debugger::Log("ResourcesManager: no look \"" + id + "\"");
        co_return AssetHandle();
    }
    try {
        AssetHandle handle = Bundles().LoadDataAsset(*table->GetReference(id));
        (void)co_await handle.ToTask().WithCancellation(token);
        co_return handle;
    } catch (const std::exception& e) {
        Debugger::LogError(id + " is not loaded. Error : " + e.what());
    }
    co_return AssetHandle();
}

std::shared_ptr<engine::render::Sprite> ResourcesManager::GetChestSprite(const std::string& name) {
    ResourcesManager* self = Instance();
    if (!self || !self->_nextChestAtlas) return nullptr;
    try {
        return self->_nextChestAtlas->GetSprite(name);
    } catch (const std::exception&) {
        // A standard exception from the atlas reads as a missing sprite, so callers have only null
        // to handle.
        return nullptr;
    }
}

bool ResourcesManager::IsNextChestSpriteAtlasLoaded() {
    ResourcesManager* self = Instance();
    return self && self->_nextChestAtlas;
}

// The sprite set on the manager comes first; without a manager or a set sprite, the bundle
// system's placeholder is used.
std::shared_ptr<engine::render::Sprite> ResourcesManager::EmptySprite() {
    ResourcesManager* self = Instance();
    if (self && self->_emptySprite) return self->_emptySprite;
    return engine::sdk::AssetBundles::EmptySprite();
}

engine::CancellationToken ResourcesManager::GetCancellationToken(double timeoutSeconds) {
    auto source = std::make_unique<engine::CancellationTokenSource>();
    if (timeoutSeconds > 0) source->CancelAfter(timeoutSeconds);
    engine::CancellationToken token = source->Token();
    // A local source would be destroyed on return, while the token and a pending timeout still
    // need it.
    _cancellationTokenSources.push_back(std::move(source));
    return token;
}

// The map's std::less<> compares a string_view directly, without building a string. The pointer
// stays good while more assets load, since std::map does not move its entries.
const ResourcesManager::DataEntry* ResourcesManager::FindData(std::string_view key) const {
    const auto it = _data.find(key);
    return it == _data.end() ? nullptr : &it->second;
}

}  // namespace game
