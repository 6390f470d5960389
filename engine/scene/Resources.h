#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/loop/EngineSystem.h"
#include "engine/scene/Prefab.h"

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
            path, Entry{std::type_index(typeid(T)), [loader] { return std::shared_ptr<void>(loader()); }, {}});
    }
    // Null when the path is unknown or holds another type.
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(path, std::type_index(typeid(T))));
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
    struct Entry {
        std::type_index type;
        std::function<std::shared_ptr<void>()> loader;
        std::shared_ptr<void> cached;
    };
    static Resources& Get();
    static std::shared_ptr<void> LoadErased(const std::string& path, std::type_index type);
    static std::vector<std::string> PathsOf(std::type_index type);

    std::map<std::string, Prefab> _prefabs;
    std::map<std::string, Entry> _assets;
};

}  // namespace engine
