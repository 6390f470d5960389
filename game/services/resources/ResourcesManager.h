#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/sdk/bundles/AssetHandle.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "framework/core/BaseComponent.h"
#include "game/services/resources/ChestVisualDatas.h"
#include "game/services/resources/DataAssetReaders.h"
#include "game/services/resources/EventVisualDataAssetReferences.h"
#include "game/services/resources/OfferVisualDataAssetReferences.h"
#include "game/services/resources/PuzzleAssetReferences.h"

namespace game {

// An observer of the start-up download.
class IDownloadingProgress {
public:
    virtual ~IDownloadingProgress() = default;
    // percent 0..100, and the bytes so far of the total.
    virtual void SetProgress(float percent, float downloadBytes, float totalBytes) = 0;
};

// The game's front end to the asset bundles. At start-up Prepare downloads the bundles of the
// configured data assets (three attempts each, 500 ms apart), loads every one of them into a
// table keyed by its type's name, and loads the chest atlas in the background, every 10 s until
// it is there. Features then take data assets by type, look assets by id and chest sprites.
// Data assets are JSON objects whose "type" member names their reader; one whose type has no
// registered reader is logged and left out.
class ResourcesManager : public framework::BaseComponent {
public:
    // Knows the readers of the start-up data assets.
    ResourcesManager();

    // The outcome of Prepare: the error of the first reference that failed three times, if any.
    struct ResultData {
        std::optional<std::string> exception;
        bool HasErrors() const { return exception.has_value(); }
    };

    // The bytes of one Prepare download, handed to the observer as it goes.
    class MultipleDownloadProgress {
    public:
        MultipleDownloadProgress(std::shared_ptr<IDownloadingProgress> observer, std::int64_t totalBytes)
            : _observer(std::move(observer)), _totalBytes(totalBytes) {}
        // The download under way.
        void SetHandle(engine::sdk::AssetHandle handle) { _current = std::move(handle); }
        // A download that succeeded counts its bytes towards the ones still to come.
        void Complete(const engine::sdk::AssetHandle& handle) { _countedBytes += handle.DownloadedBytes(); }
        void Report();

    private:
        std::shared_ptr<IDownloadingProgress> _observer;
        std::int64_t _totalBytes;
        std::int64_t _countedBytes = 0;
        engine::sdk::AssetHandle _current;
    };

    static constexpr int DownloadAttempts = 3;
    static constexpr double RetryDelaySeconds = 0.5;
    static constexpr double AtlasRetrySeconds = 10.0;

    // The manager created last; none before it or after it is destroyed.
    static ResourcesManager* Instance();

    // Scene data: the data assets Prepare loads, the chest atlas and the placeholder sprite.
    void SetDownloadDataReferences(std::vector<std::string> references) {
        _downloadDataReferences = std::move(references);
    }
    void SetChestAtlasReference(std::string reference) {
        _downloadNextChestSpriteAtlases = std::move(reference);
    }
    void SetEmptySprite(std::shared_ptr<engine::render::Sprite> sprite) { _emptySprite = std::move(sprite); }
    // Lets Prepare load data assets of T's type; register before Prepare.
    template <class T>
    void RegisterDataReader() {
        _readers.Register<T>();
    }

    // Start-up's download and load; every reference is loaded whatever the download's result.
    static engine::Task<ResultData> Prepare(std::shared_ptr<IDownloadingProgress> observer = nullptr);

    // The data asset under the key (the type's name when empty), or none. An entry of another
    // type throws std::bad_cast.
    template <class T>
    static std::shared_ptr<const T> GetData(std::string_view key = {});
    static std::shared_ptr<const OfferVisualDataAssetReferences> GetOfferVisualDataAssetReferences() {
        return GetData<OfferVisualDataAssetReferences>();
    }
    static std::shared_ptr<const EventVisualDataAssetReferences> GetEventVisualDataAssetReferences() {
        return GetData<EventVisualDataAssetReferences>();
    }
    static std::shared_ptr<const ChestVisualDatas> GetChestVisualDatas() {
        return GetData<ChestVisualDatas>();
    }

    // The load of one look's data asset, whatever its status; the default (invalid) handle for
    // an id the table lacks, without asking the bundles. The caller releases it.
    static engine::Task<engine::sdk::AssetHandle> GetOfferVisualData(std::string id,
                                                                     engine::CancellationToken token = {});
    static engine::Task<engine::sdk::AssetHandle> GetEventVisualData(std::string id,
                                                                     engine::CancellationToken token = {});

    // None while the chest atlas is not loaded, or when it lacks the sprite.
    static std::shared_ptr<engine::render::Sprite> GetChestSprite(const std::string& name);
    static bool IsNextChestSpriteAtlasLoaded();
    static std::shared_ptr<engine::render::Sprite> EmptySprite();
    static void Release(engine::sdk::AssetHandle& handle) { handle.Release(); }
    // The loaded look as a T, read by the registered reader of T's type; none when the handle
    // holds nothing, another type, or content the reader refuses (logged).
    template <class T>
    static std::shared_ptr<const T> ReadLook(const engine::sdk::AssetHandle& handle) {
        return std::static_pointer_cast<const T>(ReadLookErased(handle, T::TypeName));
    }
    // A token cancelled after the timeout (never for 0); its source lives as long as the manager.
    engine::CancellationToken GetCancellationToken(double timeoutSeconds);

protected:
    void Awake() override;
    static std::shared_ptr<const void> ReadLookErased(const engine::sdk::AssetHandle& handle,
                                                      std::string_view type);

private:
    struct DataEntry {
        std::string typeName;
        std::shared_ptr<const void> record;  // what the type's reader made of the content
    };

    engine::Task<ResultData> PrepareAsync(std::shared_ptr<IDownloadingProgress> observer);
    engine::Task<ResultData> DownloadDependencies(std::vector<std::string> references,
                                                  engine::CancellationToken token,
                                                  std::shared_ptr<IDownloadingProgress> observer);
    static engine::Task<std::int64_t> GetDownloadSize(std::vector<std::string> references,
                                                      engine::CancellationToken token);
    engine::Task<> LoadDatas(std::vector<std::string> references, engine::CancellationToken token);
    engine::Task<> LoadData(std::string reference, engine::CancellationToken token);
    void LoadNextAssets();
    engine::Task<> LoadChestAtlasUntilLoaded();
    engine::Task<bool> LoadSpriteAtlas(std::string reference);
    static engine::Task<engine::sdk::AssetHandle> LoadLook(
        std::shared_ptr<const VisualDataAssetReferences> table, std::string id,
        engine::CancellationToken token);
    const DataEntry* FindData(std::string_view key) const;

    DataAssetReaders _readers;
    std::vector<std::string> _downloadDataReferences;
    std::string _downloadNextChestSpriteAtlases;
    std::shared_ptr<engine::render::Sprite> _emptySprite;
    std::vector<std::unique_ptr<engine::CancellationTokenSource>> _cancellationTokenSources;
    std::map<std::string, DataEntry, std::less<>> _data;
    std::shared_ptr<engine::render::SpriteAtlas> _nextChestAtlas;
};

template <class T>
std::shared_ptr<const T> ResourcesManager::GetData(std::string_view key) {
    const ResourcesManager* self = Instance();
    if (!self) return nullptr;
    const DataEntry* entry = self->FindData(key.empty() ? T::TypeName : key);
    if (!entry) return nullptr;
    if (entry->typeName != T::TypeName) throw std::bad_cast();
    return std::static_pointer_cast<const T>(entry->record);
}

}  // namespace game
