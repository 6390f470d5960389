#pragma once

namespace framework {

// A settings object that the cache holds, one live object per class.
class IPrefsData {
public:
    virtual ~IPrefsData() = default;
    // Runs on every CacheSystem::Read, the first and every cached one.
    virtual void OnReaded() = 0;
    // Runs on a fresh object before it is first saved.
    virtual void Reset() = 0;
};

}  // namespace framework
