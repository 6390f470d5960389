#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

enum class FetchStatus { NoFetchYet, Success, Failure, Pending, Throttled };
std::string_view NameOf(FetchStatus status);

struct FetchResult {
    bool ok = false;
    FetchStatus status = FetchStatus::Failure;
    std::string error;  // why it failed, "" on success
};

// Remote configuration as the game sees it: defaults, fetch, activate, values by key.
// Every callback comes on a later frame than its call.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;

    // Texts served for keys the activated set lacks.
    virtual void SetDefaults(std::map<std::string, std::string> defaults, std::function<void()> done) = 0;
    // Fetches when the last good fetch is older than cacheAgeSeconds (0: always).
    virtual void Fetch(double cacheAgeSeconds, std::function<void(const FetchResult&)> done) = 0;
    // Makes the last fetched values current; true when that changed anything.
    virtual void Activate(std::function<void(bool changed)> done) = 0;
    // The activated value, else the default, else "".
    virtual std::string GetValue(std::string_view key) const = 0;
    // Every key with a value or a default, sorted.
    virtual std::vector<std::string> Keys() const = 0;
    virtual FetchStatus LastFetchStatus() const = 0;
};

}  // namespace engine::sdk
