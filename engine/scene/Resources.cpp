/*
 * Keeps prefabs and typed assets in maps by path and makes an asset when it is asked for. Load and
 * LoadAsync both go through an erased lookup that compares the stored type first, which is what
 * makes the cast back to T in the header valid. Unloading clears an entry's cached pointer but
 * keeps the entry.
 */
#include "engine/scene/Resources.h"

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/tasks/Wait.h"

namespace engine {

Resources& Resources::Get() { return Engine::Current().GetSystem<Resources>(); }

void Resources::RegisterPrefab(const std::string& path, Prefab prefab) { Get()._prefabs[path] = std::move(prefab); }

const Prefab* Resources::LoadPrefab(const std::string& path) {
    auto& prefabs = Get()._prefabs;
    auto it = prefabs.find(path);
    return it == prefabs.end() ? nullptr : &it->second;
}

std::shared_ptr<void> Resources::LoadErased(const std::string& path, std::type_index type) {
    auto& assets = Get()._assets;
    auto it = assets.find(path);
    if (it == assets.end() || it->second.type != type) return nullptr;
    Entry& entry = it->second;
    // A loader that throws leaves cached empty, so the next call tries again. Async entries have
    // no loader and just return the cache.
    if (!entry.cached && entry.loader) {
        try {
            entry.cached = entry.loader();
        } catch (const std::exception& e) {
            Log::Exception(e, "loading resource " + path);
        }
    }
    return entry.cached;
}

Task<std::shared_ptr<void>> Resources::LoadErasedAsync(std::string path, std::type_index type,
                                                       CancellationToken token) {
    // Copied out of the entry, because the entry may be replaced while this coroutine is
    // suspended.
    AsyncLoader loader;
    if (auto it = Get()._assets.find(path); it != Get()._assets.end() && it->second.type == type)
        loader = it->second.asyncLoader;
    if (!loader) {
        co_await NextFrame(token);
        co_return LoadErased(path, type);
    }
    std::shared_ptr<void> asset;
    try {
        auto loading = loader(token);
        asset = co_await loading.WithCancellation(token);
    } catch (const OperationCanceled&) {
        // Caught ahead of the general handler so that a cancelled wait reaches the awaiter instead
        // of ending as a logged null.
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e, "loading resource " + path);
    }
    // The registry may have changed while the work ran.
    if (auto it = Get()._assets.find(path); asset && it != Get()._assets.end() && it->second.type == type)
        it->second.cached = asset;
    co_return asset;
}

std::vector<std::string> Resources::PathsOf(std::type_index type) {
    std::vector<std::string> paths;
    for (auto& [path, entry] : Get()._assets) {
        if (entry.type == type) paths.push_back(path);
    }
    return paths;
}

void Resources::UnloadUnusedAssets() {
    for (auto& [path, entry] : Get()._assets) {
        // A count of 1 means the cache holds the sole reference.
        if (entry.cached && entry.cached.use_count() == 1) entry.cached.reset();
    }
}

}  // namespace engine
