#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/sdk/bundles/AssetHandle.h"
#include "engine/tasks/Task.h"
#include "game/offers/OfferVisualData.h"

namespace game {

// The offer looks loaded in this run, by look key. A key whose look did not load is absent, so
// its offers read as no offer.
class OfferLooks {
public:
    OfferLooks() = default;
    OfferLooks(const OfferLooks&) = delete;
    OfferLooks& operator=(const OfferLooks&) = delete;
    ~OfferLooks() { Release(); }

    // Loads the look once; an empty key, an unknown key or a look that does not read is logged
    // and stays absent.
    engine::Task<> Load(std::string key);
    // A look read elsewhere (a check of the shipped content, a test).
    void Add(std::string key, OfferVisualData look) { _looks[std::move(key)] = std::move(look); }
    const OfferVisualData* Find(std::string_view key) const;
    void Release();

private:
    std::map<std::string, OfferVisualData, std::less<>> _looks;
    std::map<std::string, engine::sdk::AssetHandle, std::less<>> _handles;
};

}  // namespace game
