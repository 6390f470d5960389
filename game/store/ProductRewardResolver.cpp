/*
 * Answers which rewards a product id stands for by asking one place after another and taking the
 * first usable answer. Registered sources come before the configuration, and a source that fails
 * or finds nothing passes the question on. A restore takes a narrower path: it asks only the
 * sources marked as entitlements and stops there, so the configuration lists never answer it.
 */
#include "game/store/ProductRewardResolver.h"

#include <algorithm>
#include <exception>

#include "framework/core/Debugger.h"
#include "game/config/RemoteConfig.h"
#include "game/config/ShopJsonData.h"
#include "game/rewards/Reward.h"
#include "game/store/StoreManager.h"

namespace game {
namespace {

using RewardList = std::vector<std::shared_ptr<Reward>>;

// The readable rewards of one entry, at most `limit` of them; none when not one reads.
std::optional<RewardList> Read(const ShopProductJsonData& entry, std::string_view where, std::size_t limit) {
    RewardList rewards;
    for (const RawJson& raw : entry.Rewards) {
        // The limit counts rewards that were read, not positions in the list. With a limit of 1
        // and a list whose first reward is unreadable, the first is logged and the second is
        // returned.
        if (rewards.size() >= limit) break;
        try {
            // Each reward has its own try, so a broken one costs only itself; a null result is
            // skipped without a warning.
            if (auto reward = Reward::JsonFamily().Read(raw.value)) rewards.push_back(std::move(reward));
        } catch (const std::exception& error) {
            framework::Debugger::LogWarning("ProductRewardResolver: a reward of \"" + entry.ID + "\" in " +
                                            std::string(where) + " is unreadable (" + error.what() + ")");
        }
    }
    if (rewards.empty()) {
        framework::Debugger::LogWarning("ProductRewardResolver: \"" + entry.ID + "\" in " +
                                        std::string(where) +
                                        " grants nothing readable; the next list that sells it answers");
        // None, rather than an empty list, is what lets the callers move on to the next place that
        // lists the id.
        return std::nullopt;
    }
    return rewards;
}

template <class Entry>
std::optional<RewardList> FromList(const std::optional<std::vector<Entry>>& list, std::string_view productId,
                                   std::string_view where, std::size_t limit) {
    if (!list) return std::nullopt;
    for (const Entry& entry : *list) {
        if (entry.ID != productId) continue;
        // A matching entry without readable rewards does not end the search, so a later entry with
        // the same id in this list can still answer.
        if (auto rewards = Read(entry, where, limit)) return rewards;
    }
    return std::nullopt;
}

// Converting -1 to an unsigned type gives its largest value, a limit that no list reaches.
constexpr std::size_t All = static_cast<std::size_t>(-1);

}  // namespace

void ProductRewardResolver::Register(std::string name, Source source, Grants grants) {
    // Position in the vector is priority, so a name registered again keeps its rank while its
    // function and grants change. Removing it first would move it to the end.
    for (Entry& entry : _sources) {
        if (entry.name == name) {
            entry.source = std::move(source);
            entry.grants = grants;
            return;
        }
    }
    _sources.push_back({std::move(name), std::move(source), grants});
}

void ProductRewardResolver::Unregister(std::string_view name) {
    std::erase_if(_sources, [name](const Entry& entry) { return entry.name == name; });
}

std::optional<RewardList> ProductRewardResolver::Ask(const Entry& entry, std::string_view productId) const {
    try {
        // An empty list counts as no answer, the same as none. A source holding no function throws
        // std::bad_function_call, which the handler below turns into a warning and no answer.
        if (auto rewards = entry.source(productId); rewards && !rewards->empty()) return rewards;
    } catch (const std::exception& error) {
        framework::Debugger::LogWarning("ProductRewardResolver: the source \"" + entry.name + "\" failed for \"" +
                                        std::string(productId) + "\" (" + error.what() + ")");
    }
    return std::nullopt;
}

RewardList ProductRewardResolver::ResolveRestored(std::string_view productId) const {
    for (const Entry& entry : _sources) {
        // Sources register as Consumables by default, so one that should answer a restore has to
        // say Entitlement explicitly.
        if (entry.grants != Grants::Entitlement) continue;
        if (auto rewards = Ask(entry, productId)) return std::move(*rewards);
    }
    return {};
}

RewardList ProductRewardResolver::Resolve(std::string_view productId) const {
    // A source must not register or unregister anything while it is being asked, because that
    // would change the vector under this loop.
    for (const Entry& entry : _sources) {
        if (auto rewards = Ask(entry, productId)) return std::move(*rewards);
    }
    if (auto rewards = FromShop(productId)) return std::move(*rewards);
    if (auto rewards = FromBundlesNew(productId)) return std::move(*rewards);
    RewardList rewards = StoreManager::GetOriginalRewards(productId);
    std::erase(rewards, nullptr);
    return rewards;
}

std::optional<RewardList> ProductRewardResolver::FromShop(std::string_view productId) {
    // The local shared_ptr keeps this configuration alive while references into it are read.
    const std::shared_ptr<ShopJsonData> shop = RemoteConfig::Shop();
    if (!shop) return std::nullopt;
    if (shop->NoAds && shop->NoAds->ID == productId) {
        if (auto rewards = Read(*shop->NoAds, "\"Shop\" \"NoAds\"", All)) return rewards;
    }
    if (shop->NoAdsStarter && shop->NoAdsStarter->ID == productId) {
        if (auto rewards = Read(*shop->NoAdsStarter, "\"Shop\" \"NoAdsStarter\"", All)) return rewards;
    }
    if (auto rewards = FromList(shop->Bundles, productId, "\"Shop\" \"Bundles\"", All)) return rewards;
    // Coins and IapBoosters pass a limit of 1, so a product listing three readable rewards there
    // resolves to the first alone.
    if (auto rewards = FromList(shop->Coins, productId, "\"Shop\" \"Coins\"", 1)) return rewards;
    return FromList(shop->IapBoosters, productId, "\"Shop\" \"IapBoosters\"", 1);
}

std::optional<RewardList> ProductRewardResolver::FromBundlesNew(std::string_view productId) {
    const auto bundles = RemoteConfig::BundlesNew();
    if (!bundles) return std::nullopt;
    for (const auto& [key, bundle] : *bundles) {
        // The match is on the bundle's own ID; the map key serves only to name the entry in
        // warnings.
        if (bundle.ID != productId) continue;
        if (auto rewards = Read(bundle, "\"BundlesNew\" \"" + key + "\"", All)) return rewards;
    }
    return std::nullopt;
}

}  // namespace game
