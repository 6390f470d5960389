#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore;

// The device namespace of a KeyValueStore: every read takes the value a missing key (or a key
// holding another type) gives. A cheap view; the store must outlive it.
class DeviceKeys {
public:
    explicit DeviceKeys(KeyValueStore& store) : _store(&store) {}

    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    // False when the commit failed; the value is still read back for this run.
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

private:
    KeyValueStore* _store;
};

}  // namespace engine
