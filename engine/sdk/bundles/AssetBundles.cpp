/*
 * Simulates downloading and loading asset bundles, advancing requests frame by frame. Start checks
 * a request against the catalogue and queues it; OnPhase passes it to Step, which waits out the
 * latency, counts bytes at the configured speed and ends it through Finish, where the game's
 * callbacks run. Errors found in Start travel in preset, so they arrive on the same later path as
 * download errors. No bytes are transferred: LoadAsset reads the local file once the count is
 * complete. Configure must come first, because requests fail without a catalogue.
 */
#include "engine/sdk/bundles/AssetBundles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/device/Reachability.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/loop/Engine.h"
#include "engine/render/Texture.h"
#include "engine/sdk/common/SdkRecorder.h"

namespace engine::sdk {
namespace {

constexpr std::string_view Service = "bundles";

}  // namespace

AssetBundles::AssetBundles(Engine& engine) : _engine(engine), _scheduler(engine) {}

void AssetBundles::Configure(const SdkSettings& settings) {
    _settings = settings.bundles;
    _offline = settings.offline;
    _failuresLeft = _settings.failTimes;
    const std::filesystem::path folder = _settings.directory.empty()
                                             ? Paths::StreamingAssetsPath() / "bundles"
                                             : std::filesystem::path(_settings.directory);
    try {
        _catalog = BundleCatalog::Load(folder);
    } catch (const std::exception& e) {
        // Drops a catalogue from an earlier Configure too, so requests fail instead of using
        // entries of the previous folder.
        _catalog.reset();
        Log::Error(std::string("asset bundles: no catalogue (") + e.what() + "); every request fails");
    }
    // Without a data folder the path stays empty, and the cached set lives in memory for this run
    // only.
    _cacheFile =
        settings.dataDir.empty() ? std::filesystem::path() : settings.dataDir / "sdk" / "bundle_cache.json";
    _cached.clear();
    if (!_cacheFile.empty() && Files::Exists(_cacheFile)) {
        // The false argument makes parse return a discarded value instead of throwing. That value
        // is not an object, so damaged text ends in the warning below with an empty cache.
        const auto document = nlohmann::json::parse(Files::TryReadAllText(_cacheFile), nullptr, false);
        if (document.is_object() && document.contains("cached") && document["cached"].is_array()) {
            for (const auto& name : document["cached"]) {
                if (name.is_string()) _cached.insert(name.get<std::string>());
            }
        } else {
            Log::Warning("asset bundles: the cache list is damaged; bundles will download again");
        }
    }
}

void AssetBundles::SaveCache() {
    // Cleared before the early return, so that without a cache file OnPhase does not come back
    // here every frame.
    _cacheChanged = false;
    if (_cacheFile.empty()) return;
    ++_cacheWrites;
    Files::WriteAllText(_cacheFile, nlohmann::json{{"cached", _cached}}.dump());
}

void AssetBundles::ClearCache() {
    _cached.clear();
    SaveCache();
}

bool AssetBundles::Offline() const {
    // Reachability may not be registered, hence the null check. Either the setting or a forced
    // None is enough to be offline.
    const auto* reach = _engine.FindSystem<device::Reachability>();
    return _offline || (reach && reach->Forced() == device::NetworkReachability::None);
}

std::shared_ptr<render::Sprite> AssetBundles::EmptySprite() {
    return std::make_shared<render::Sprite>("empty", std::make_shared<render::Texture>(1, 1, "empty"));
}

AssetHandle AssetBundles::DownloadDependencies(const std::string& keyOrLabel) {
    return Start({keyOrLabel}, std::nullopt);
}

AssetHandle AssetBundles::DownloadDependencies(const std::vector<std::string>& keys) {
    return Start(keys, std::nullopt);
}

AssetHandle AssetBundles::Load(const std::string& key, BundleAssetType type) {
    return Start({key}, type);
}

// Queues a request and returns its handle. With load set, the key must name one asset of that type
// and labels are not accepted; without it, keys and labels are both resolved. Even a request that
// is already known to fail is queued, so the caller has time to attach callbacks before Finish
// runs.
AssetHandle AssetBundles::Start(const std::vector<std::string>& keys, std::optional<BundleAssetType> load) {
    Running run;
    run.op = std::make_shared<AssetOperation>();
    run.frame = _engine.GetFrameTime().frameCount;
    run.startAt = _engine.GetFrameTime().realTime + _settings.latency;
    _engine.GetSystem<SdkRecorder>().Record(Service, load ? "LoadAsset" : "DownloadDependencies",
                                            {{"keys", keys}});

    // A set, so a bundle shared by several keys is counted once: two keys in one 600-byte bundle
    // give 600 bytes, not 1200.
    std::set<std::string> bundles;
    if (!_catalog) {
        run.preset = "no bundle catalogue is installed";
    } else if (keys.empty()) {
        run.preset = "no key was given";
    }
    for (const auto& key : keys) {
        if (!run.preset.empty()) break;
        const auto assets =
            load ? std::vector<const BundleCatalog::Asset*>{_catalog->Find(key)} : _catalog->Resolve(key);
        // The two lookups fail differently: Resolve gives an empty list, while Find gives a null
        // pointer that sits in a list of one.
        if (assets.empty() || !assets.front()) {
            run.preset = BundleCatalog::IsWellFormedKey(key)
                             ? "invalid key \"" + key + "\": not in the catalogue"
                             : std::string("invalid key: not well formed");
            break;
        }
        if (load) {
            if (assets.front()->type != *load) {
                run.preset = "\"" + key + "\" is not an asset of that type";
                break;
            }
            run.load = *assets.front();
        }
        for (const auto* asset : assets) bundles.insert(asset->bundle);
    }
    // One bad key fails the whole request: sizes are added up only when no error was found, so a
    // failing request starts no partial download. Another request still downloading the same
    // bundle is not considered, so both count its full size.
    if (run.preset.empty()) {
        for (const auto& bundle : bundles) {
            if (IsCached(bundle)) continue;
            run.bundles.push_back(bundle);
            run.op->totalBytes += _catalog->BundleSize(bundle);
        }
        // Being offline matters only when there are bytes to fetch, so assets from cached bundles
        // still load.
        if (run.op->totalBytes > 0 && Offline()) {
            run.preset = "the device is offline";
        } else if (run.op->totalBytes > 0 && _failuresLeft > 0) {
            // A scripted failure is used up only by an online request with bytes to download. It
            // breaks halfway: 1001 bytes in total give failAt 500.
            --_failuresLeft;
            run.failAt = run.op->totalBytes / 2;
        }
    }
    // The handle must take its share of op before run is moved into the queue, which leaves run.op
    // empty.
    AssetHandle handle(run.op);
    _running.push_back(std::move(run));
    return handle;
}

// Sums the uncached bundles, each once, at the moment of the call; a download finishing before
// done runs does not change the answer. Unknown keys add nothing, and without a catalogue the size
// is 0.
void AssetBundles::GetDownloadSize(const std::vector<std::string>& keys,
                                   std::function<void(std::int64_t)> done) {
    std::int64_t size = 0;
    std::set<std::string> bundles;
    if (_catalog) {
        for (const auto& key : keys) {
            for (const auto* asset : _catalog->Resolve(key)) bundles.insert(asset->bundle);
        }
    }
    for (const auto& bundle : bundles) {
        if (!IsCached(bundle)) size += _catalog->BundleSize(bundle);
    }
    _engine.GetSystem<SdkRecorder>().Record(Service, "GetDownloadSize", {{"keys", keys}}, {{"bytes", size}});
    _scheduler.After(0, [size, done = std::move(done)] {
        if (done) done(size);
    });
}

// Ends a request; an empty error means success. The state is final before any callback runs, so a
// callback can read the result, and OnCompleted called from inside one runs at once.
void AssetBundles::Finish(Running& run, std::string error) {
    AssetOperation& op = *run.op;
    op.done = true;
    op.status = error.empty() ? AssetStatus::Succeeded : AssetStatus::Failed;
    op.error = std::move(error);
    if (!op.error.empty()) Log::Warning("asset bundles: " + op.error);
    _engine.GetSystem<SdkRecorder>().Record(Service, "Done", nullptr,
                                            {{"status", op.error.empty() ? "succeeded" : "failed"},
                                             {"error", op.error},
                                             {"bytes", op.downloadedBytes}});
    // Moved out first, so a callback that calls Release, which clears op.completed, cannot disturb
    // this loop.
    auto completed = std::move(op.completed);
    op.completed.clear();
    op.progress.clear();
    for (auto& callback : completed) {
        // Caught one by one, so that a throwing callback does not keep the later ones from
        // running.
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Exception(e, "asset bundle callback");
        }
    }
}

// Fills op.data or op.atlas and returns an empty string, or returns the error text for Finish. It
// needs run.load to be set.
std::string AssetBundles::LoadAsset(Running& run) {
    const BundleCatalog::Asset& asset = *run.load;
    std::string text;
    try {
        text = Files::ReadAllText(asset.file);
    } catch (const std::exception&) {
        return "the file of \"" + asset.key + "\" cannot be read";
    }
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) return "\"" + asset.key + "\" is not valid JSON";
    if (asset.type == BundleAssetType::Data) {
        run.op->data = document;
        return {};
    }
    if (!document.is_object() || !document.contains("sprites") || !document["sprites"].is_object())
        return "\"" + asset.key + "\" is not an atlas";
    auto atlas = std::make_shared<render::SpriteAtlas>(asset.key);
    // Sprite paths are relative to the atlas file's own folder, not to the bundles folder.
    const auto folder = asset.file.parent_path();
    for (const auto& [name, file] : document["sprites"].items()) {
        // Sprite files are named by the catalogue's own files and must stay beside them.
        const std::string relative = file.is_string() ? file.get<std::string>() : std::string();
        const std::filesystem::path path(relative);
        // "icons/a.png" passes, while "../a.png" and absolute paths do not. A value that is not a
        // string became empty above and is refused as well. A refused or unloadable sprite is
        // skipped, and the atlas still succeeds without it.
        const bool plain =
            !relative.empty() && !path.is_absolute() &&
            std::none_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
        std::shared_ptr<render::Sprite> sprite =
            plain ? render::Sprite::LoadFile((folder / path).string(), name) : nullptr;
        if (sprite) {
            atlas->Add(std::move(sprite));
        } else {
            Log::Warning("asset bundles: sprite " + name + " of " + asset.key + " is skipped");
        }
    }
    run.op->atlas = std::move(atlas);
    return {};
}

void AssetBundles::Step(Running& run, double dt) {
    const FrameTime& time = _engine.GetFrameTime();
    // The frame test holds even with zero latency, so a request is never completed in the frame
    // that made it.
    if (time.frameCount <= run.frame || time.realTime < run.startAt) return;
    if (!run.preset.empty()) return Finish(run, run.preset);
    AssetOperation& op = *run.op;
    // Kept as a double so that fractions of a byte add up over short frames. With nothing to
    // download the total is 0 and the request completes in this same step.
    run.downloaded =
        std::min<double>(run.downloaded + _settings.speed * dt, static_cast<double>(op.totalBytes));
    op.downloadedBytes = static_cast<std::int64_t>(run.downloaded);
    // With 1000 bytes in total, failAt is 500; at 200 bytes a step the count goes 200, 400, 600,
    // is set back to 500 and the request fails. Its bundles are not marked as cached, so a retry
    // starts from zero.
    if (run.failAt >= 0 && op.downloadedBytes >= run.failAt) {
        op.downloadedBytes = run.failAt;
        return Finish(run,
                      "bundle " + run.bundles.front() + " could not be downloaded (simulated network error)");
    }
    if (op.downloadedBytes < op.totalBytes) {
        const float percent = AssetHandle(run.op).PercentComplete();
        // Iterates over a copy, because a callback may add to op.progress through OnProgress or
        // clear it through Release.
        for (auto& callback : std::vector(op.progress)) callback(percent);
        return;
    }
    // insert must stand on the left of ||, or it would be skipped once _cacheChanged is true.
    // Bundles are marked before the asset is read, so they stay cached even if LoadAsset then
    // fails.
    for (const auto& bundle : run.bundles) _cacheChanged = _cached.insert(bundle).second || _cacheChanged;
    Finish(run, run.load ? LoadAsset(run) : std::string());
}

void AssetBundles::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Timed) return;
    _scheduler.RunDue();
    const double dt = _engine.GetFrameTime().unscaledDeltaTime;
    // A callback may start a new request; it waits for the next frame.
    auto running = std::move(_running);
    // Start appends to _running, which could reallocate it under the loop, so the loop works on
    // the moved-out list.
    _running.clear();
    for (auto& run : running) {
        if (!run.op->released && !run.op->done) Step(run, dt);
    }
    // Released requests leave the queue here without Finish, so their callbacks never run.
    // Requests made during the loop are then appended behind the remaining ones, which keeps the
    // order of arrival.
    std::erase_if(running, [](const Running& r) { return r.op->released || r.op->done; });
    running.insert(running.end(), std::make_move_iterator(_running.begin()),
                   std::make_move_iterator(_running.end()));
    _running = std::move(running);
    // Once a frame however many downloads ended in it: each write is a synced replace.
    if (_cacheChanged) SaveCache();
}

}  // namespace engine::sdk
