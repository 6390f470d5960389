#pragma once

#include <concepts>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "framework/serialization/IDataStorage.h"
#include "framework/serialization/IPrefsData.h"
#include "framework/serialization/ISerializer.h"

namespace framework {

// A class the settings cache holds. It derives from IPrefsData, is readable and writable by the
// typed JSON layer, has a parameterless constructor, and declares its storage key: its full type
// name with every dot removed, spelled as the saved data has it.
//
//     static constexpr std::string_view PrefsKey = "PelmoraGameDailyChallengesPrefs";
template <class T>
concept PrefsData = std::derived_from<T, IPrefsData> && std::default_initializable<T> && requires {
    { T::PrefsKey } -> std::convertible_to<std::string_view>;
};

// The default-value pass: a settings class may declare `bool ApplyDefaultValues()`, which runs on
// every object loaded from the store and says whether it changed anything; if so the entry is
// saved again at once.
template <class T>
concept HasDefaultValues = requires(T& data) {
    { data.ApplyDefaultValues() } -> std::same_as<bool>;
};

// The typed settings cache: one live object per settings class, stored as JSON text under the
// class's key and written through at once. Before Initialize it works over a settings-less
// JsonSerializer and a PlayerPrefsDataStorage; StaticState::ResetAll returns it to that state.
class CacheSystem {
public:
    // Installs both; a later call replaces them.
    static void Initialize(std::shared_ptr<ISerializer> serializer, std::shared_ptr<IDataStorage> storage);
    static bool IsInitialized();
    static ISerializer& Serializer();
    // Before Initialize, the device store at engine::KeyValueStore::DefaultFile(), opened on first use.
    static IDataStorage& DataStorage();

    // The live object of T: loaded from the store on the first call (or the first after Reset()),
    // then the same object every time; OnReaded runs on every call. A missing or empty entry
    // gives a fresh object after its Reset(), saved at once. So does an entry that cannot be read
    // as a T, after a warning naming the key and a copy of its text under the key + "_corrupt".
    template <PrefsData T>
    static std::shared_ptr<T> Read();
    // Writes data under T's key; when T is cached, data becomes its live object. A save never
    // adds T to the cache.
    template <PrefsData T>
    static void Save(std::shared_ptr<T> data);
    // Writes the text under T's key; the cache is untouched.
    template <PrefsData T>
    static void Save(std::string_view json) {
        Save(GetKey<T>(), json);
    }
    template <PrefsData T>
    static bool HasData() {
        return HasData(GetKey<T>());
    }
    // Removes the stored entry; a cached object stays live.
    template <PrefsData T>
    static void Delete() {
        Delete(GetKey<T>());
    }
    template <PrefsData T>
    static std::string GetJson() {
        return GetJson(GetKey<T>());
    }
    template <PrefsData T>
    static constexpr std::string_view GetKey() {
        static_assert(std::string_view(T::PrefsKey).find('.') == std::string_view::npos,
                      "a settings key is the full type name with the dots removed");
        return T::PrefsKey;
    }
    // A fresh T after its Reset(); it replaces the live object when T is cached. Nothing is written.
    template <PrefsData T>
    static std::shared_ptr<T> Reset();
    // Forgets every live object; stored entries stay.
    static void Reset();

    static void Save(std::string_view key, std::string_view json);
    static bool HasData(std::string_view key);
    // Only when the key is stored.
    static void Delete(std::string_view key);
    // The stored text; "" for a missing key, and for one that cannot be read (with a warning).
    static std::string GetJson(std::string_view key);

private:
    template <PrefsData T>
    static std::shared_ptr<T> Load();
    template <PrefsData T>
    static std::shared_ptr<T> Fresh() {
        auto data = std::make_shared<T>();
        data->Reset();
        return data;
    }
    static std::shared_ptr<void> Cached(std::type_index type);
    // Only when the class is cached.
    static void Replace(std::type_index type, std::shared_ptr<void> data);
    static void Add(std::type_index type, std::shared_ptr<void> data);
    static void KeepCorrupt(std::string_view key, const std::string& json, const std::exception& error);
};

template <PrefsData T>
std::shared_ptr<T> CacheSystem::Read() {
    const std::type_index type(typeid(T));
    auto data = std::static_pointer_cast<T>(Cached(type));
    if (!data) {
        data = Load<T>();
        Add(type, data);
    }
    data->OnReaded();
    return data;
}

template <PrefsData T>
std::shared_ptr<T> CacheSystem::Load() {
    const std::string json = GetJson<T>();
    std::optional<T> read;
    try {
        read = Serializer().template Deserialize<T>(json);
    } catch (const std::exception& error) {
        KeepCorrupt(GetKey<T>(), json, error);
    }
    if (!read) {
        auto fresh = Fresh<T>();
        Save(fresh);
        return fresh;
    }
    auto data = std::make_shared<T>(std::move(*read));
    if constexpr (HasDefaultValues<T>) {
        if (data->ApplyDefaultValues()) Save(data);
    }
    return data;
}

template <PrefsData T>
void CacheSystem::Save(std::shared_ptr<T> data) {
    const std::string json = Serializer().Serialize(*data);
    Replace(std::type_index(typeid(T)), data);
    Save(GetKey<T>(), json);
}

template <PrefsData T>
std::shared_ptr<T> CacheSystem::Reset() {
    auto data = Fresh<T>();
    Replace(std::type_index(typeid(T)), data);
    return data;
}

}  // namespace framework
