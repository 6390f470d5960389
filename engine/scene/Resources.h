#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/loop/EngineSystem.h"
#include "engine/scene/Prefab.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace engine {

// The application's built-in resources by path: prefabs ("Prefabs/" + class name) and data
// assets made by a loader on first use and cached until UnloadUnusedAssets finds them unused.
class Resources final : public EngineSystem {
public:
    explicit Resources(Engine&) {}

    static void RegisterPrefab(const std::string& path, Prefab prefab);
    // Null when no prefab has that path.
    static const Prefab* LoadPrefab(const std::string& path);

    template <typename T>
    static void RegisterAsset(const std::string& path, std::function<std::shared_ptr<T>()> loader) {
        Get()._assets.insert_or_assign(
            path,
            Entry{std::type_index(typeid(T)), [loader] { return std::shared_ptr<void>(loader()); }, {}, {}});
    }
    // An asset made by awaited work. Each LoadAsync of it starts the work anew and caches what the
    // last one to finish made; Load gives that cache and null before any load finished.
    template <typename T>
    static void RegisterAssetAsync(const std::string& path,
                                   std::function<Task<std::shared_ptr<T>>(CancellationToken)> loader) {
        Get()._assets.insert_or_assign(
            path, Entry{std::type_index(typeid(T)),
                        nullptr,
                        [loader](CancellationToken token) { return Erase<T>(loader(token)); },
                        {}});
    }
    // Null when the path is unknown or holds another type.
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(path, std::type_index(typeid(T))));
    }
    // A plain asset arrives on the next frame, never inside the call; one registered with
    // RegisterAssetAsync when its work ends (null, logged, when the work fails). Null where Load
    // gives null; a cancelled token ends the wait with OperationCanceled.
    template <typename T>
    static Task<std::shared_ptr<T>> LoadAsync(std::string path, CancellationToken token = {}) {
        auto loading = LoadErasedAsync(std::move(path), std::type_index(typeid(T)), std::move(token));
        std::shared_ptr<void> asset = co_await std::move(loading);
        co_return std::static_pointer_cast<T>(asset);
    }
    // Every asset of the type, loaded.
    template <typename T>
    static std::vector<std::shared_ptr<T>> FindAll() {
        std::vector<std::shared_ptr<T>> found;
        for (auto& path : PathsOf(std::type_index(typeid(T)))) found.push_back(Load<T>(path));
        return found;
    }
    // Drops cached assets nobody else holds.
    static void UnloadUnusedAssets();

private:
    using AsyncLoader = std::function<Task<std::shared_ptr<void>>(CancellationToken)>;
    struct Entry {
        std::type_index type;
        std::function<std::shared_ptr<void>()> loader;
        AsyncLoader asyncLoader;
        std::shared_ptr<void> cached;
    };
    template <typename T>
    static Task<std::shared_ptr<void>> Erase(Task<std::shared_ptr<T>> loading) {
        std::shared_ptr<T> asset = co_await std::move(loading);
        co_return std::shared_ptr<void>(std::move(asset));
    }
    static Resources& Get();
    static std::shared_ptr<void> LoadErased(const std::string& path, std::type_index type);
    static Task<std::shared_ptr<void>> LoadErasedAsync(std::string path, std::type_index type,
                                                       CancellationToken token);
    static std::vector<std::string> PathsOf(std::type_index type);

    std::map<std::string, Prefab> _prefabs;
    std::map<std::string, Entry> _assets;
};

}  // namespace engine
