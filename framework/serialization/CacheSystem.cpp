/*
 * Holds the state behind the typed settings cache: the serializer, the storage and one live object
 * per class. The typed templates reach the store through the string-keyed functions here, and the
 * live objects through Cached, Replace and Add, which know them only by type index.
 */
#include "framework/serialization/CacheSystem.h"

#include <unordered_map>

#include "engine/storage/KeyValueStore.h"
#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"
#include "framework/serialization/JsonSerializer.h"
#include "framework/serialization/PlayerPrefsDataStorage.h"

namespace framework {
namespace {

struct CacheState {
    bool isInitialized = false;
    std::shared_ptr<ISerializer> serializer = std::make_shared<JsonSerializer>();
    std::shared_ptr<IDataStorage> dataStorage;  // made on first use until Initialize
    // Each pointer must point at an object of exactly the class its key names, since Read casts it
    // back without a check.
    std::unordered_map<std::type_index, std::shared_ptr<void>> caches;
};

CacheState& State() {
    static framework::ResettableStatic<CacheState> stateHolder;
    CacheState& state = stateHolder.Get();
    return state;
}

}  // namespace

// The serializer must not be null, as Serializer dereferences it; a null storage makes DataStorage
// fall back to the default one. Objects already cached stay live and are not read again from the
// new storage.
void CacheSystem::Initialize(std::shared_ptr<ISerializer> serializer, std::shared_ptr<IDataStorage> storage) {
    CacheState& state = State();
    state.isInitialized = true;
    state.serializer = std::move(serializer);
    state.dataStorage = std::move(storage);
}

bool CacheSystem::IsInitialized() {
    return State().isInitialized;
}

ISerializer& CacheSystem::Serializer() {
    return *State().serializer;
}

IDataStorage& CacheSystem::DataStorage() {
    CacheState& state = State();
    if (!state.dataStorage) {
        state.dataStorage = std::make_shared<PlayerPrefsDataStorage>(
            std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::DefaultFile()));
    }
    return *state.dataStorage;
}

void CacheSystem::Reset() {
    // Code still holding an old object keeps it alive, but the next Read loads a separate one,
    // without changes that were never saved.
    State().caches.clear();
}

void CacheSystem::Save(std::string_view key, std::string_view json) {
    // The typed Write drops the text while CanSaved is false; a live object replaced by the typed
    // Save stays replaced even so.
    DataStorage().Write<std::string>(key, std::string(json));
}

bool CacheSystem::HasData(std::string_view key) {
    return DataStorage().HasKey(key);
}

void CacheSystem::Delete(std::string_view key) {
    if (HasData(key)) DataStorage().Delete(key);
}

std::string CacheSystem::GetJson(std::string_view key) {
    // Checking first keeps a missing key silent, so the warning below is left for an entry that
    // exists but gives no text.
    if (!HasData(key)) return "";
    try {
        if (std::optional<std::string> text = DataStorage().Read(key)) return *text;
    } catch (const std::exception&) {
        // Reported below, as a read that gave nothing.
    }
    Debugger::LogWarning("JsonPrefs Error reading data. " + std::string(key));
    return "";
}

std::shared_ptr<void> CacheSystem::Cached(std::type_index type) {
    auto& caches = State().caches;
    auto found = caches.find(type);
    return found == caches.end() ? nullptr : found->second;
}

void CacheSystem::Replace(std::type_index type, std::shared_ptr<void> data) {
    auto& caches = State().caches;
    // Does nothing for a class not yet cached. That is the case when Load saves a fresh object;
    // Read adds it afterwards.
    if (auto found = caches.find(type); found != caches.end()) found->second = std::move(data);
}

void CacheSystem::Add(std::type_index type, std::shared_ptr<void> data) {
    // emplace leaves an existing entry as it is; swapping a live object is the job of Replace.
    State().caches.emplace(type, std::move(data));
}

// Load calls this before it saves the fresh object under the same key, which would otherwise
// overwrite the only copy of the text. A later failure for the key overwrites the earlier copy.
void CacheSystem::KeepCorrupt(std::string_view key, const std::string& json, const std::exception& error) {
    const std::string corruptKey = std::string(key) + "_corrupt";
    Debugger::LogWarning("JsonPrefs: the saved " + std::string(key) + " could not be read (" + error.what() +
                         "); its text is kept under " + corruptKey + " and a fresh entry replaces it");
    Save(corruptKey, json);
}

}  // namespace framework
