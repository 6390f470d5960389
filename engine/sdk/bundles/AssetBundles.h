#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/loop/EngineSystem.h"
#include "engine/render/Sprite.h"
#include "engine/sdk/bundles/AssetHandle.h"
#include "engine/sdk/bundles/BundleCatalog.h"
#include "engine/sdk/common/SdkScheduler.h"
#include "engine/sdk/common/SdkSettings.h"

namespace engine::sdk {

// The asset-bundle stand-in. Bundles are folders beside a catalogue (the allow-list); a
// "download" moves their catalogued size at the configured speed, every frame, and marks them
// cached in the data folder. Offline downloads and the first N ("fail N times") fail with an
// error; the game retries with a new request. Data assets are JSON; atlases name sprite files.
class AssetBundles final : public EngineSystem {
public:
    explicit AssetBundles(Engine& engine);

    // Reads the catalogue (the set folder, else the installed assets/bundles) and the cache list.
    void Configure(const SdkSettings& settings);
    bool HasCatalog() const { return _catalog.has_value(); }
    // Failures still to come, for tests and scripts.
    void ScriptFailures(int count) { _failuresLeft = count; }

    // Downloads the bundles of a key or label, or of several keys.
    AssetHandle DownloadDependencies(const std::string& keyOrLabel);
    AssetHandle DownloadDependencies(const std::vector<std::string>& keys);
    // Bytes still to download for these keys (0 once cached); answered on a later frame.
    void GetDownloadSize(const std::vector<std::string>& keys, std::function<void(std::int64_t)> done);
    // Loads one asset, downloading its bundle first when needed.
    AssetHandle LoadDataAsset(const std::string& key) { return Load(key, BundleAssetType::Data); }
    AssetHandle LoadAtlas(const std::string& key) { return Load(key, BundleAssetType::Atlas); }

    bool IsCached(const std::string& bundle) const { return _cached.count(bundle) > 0; }
    void ClearCache();
    // Times the cache list was written this run: downloads that end in one frame share a write.
    int CacheWrites() const { return _cacheWrites; }

    // A transparent 1x1 sprite, for pictures that are not there yet.
    static std::shared_ptr<render::Sprite> EmptySprite();

    void OnPhase(FramePhase phase) override;

private:
    struct Running {
        std::shared_ptr<AssetOperation> op;
        std::vector<std::string> bundles;          // still to download
        std::optional<BundleCatalog::Asset> load;  // a copy: the catalogue may be replaced meanwhile
        std::int64_t frame = 0;
        double startAt = 0;
        std::int64_t failAt = -1;  // bytes at which this download breaks
        std::string preset;        // an error known at the start
        double downloaded = 0;
    };
    AssetHandle Start(const std::vector<std::string>& keys, std::optional<BundleAssetType> load);
    AssetHandle Load(const std::string& key, BundleAssetType type);
    void Step(Running& run, double dt);
    void Finish(Running& run, std::string error);
    std::string LoadAsset(Running& run);
    void SaveCache();
    bool Offline() const;

    Engine& _engine;
    SdkScheduler _scheduler;
    BundleSettings _settings;
    bool _offline = false;
    std::optional<BundleCatalog> _catalog;
    std::filesystem::path _cacheFile;
    std::set<std::string> _cached;
    bool _cacheChanged = false;  // _cached holds bundles the file does not list yet
    int _cacheWrites = 0;
    int _failuresLeft = 0;
    std::vector<Running> _running;
};

}  // namespace engine::sdk
