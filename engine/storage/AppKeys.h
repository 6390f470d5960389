#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore;

// The app namespace of a KeyValueStore, the one the settings cache is backed by: a missing key,
// or one holding another type, reads as none. A cheap view; the store must outlive it.
class AppKeys {
public:
    explicit AppKeys(KeyValueStore& store) : _store(&store) {}

    std::optional<std::int32_t> GetInt(std::string_view key) const;
    std::optional<float> GetFloat(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;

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
