#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class Reward;

// What a store product grants when no buy button handed its rewards over (a purchase re-delivered
// at start-up, a late answer, a restore): the registered sources first (offers, in the order they
// registered), then the store layout "Shop" (NoAds, NoAdsStarter, Bundles; Coins and IapBoosters
// by their first reward only, as their rows sell them), then "BundlesNew", then the "Stores"
// catalogue. An entry that lists the id but yields no readable reward lets the next one answer.
class ProductRewardResolver {
public:
    // Rewards for the id, or none when the source does not sell it.
    using Source =
        std::function<std::optional<std::vector<std::shared_ptr<Reward>>>(std::string_view productId)>;

    // What a source sells: consumables are gone once used; an entitlement is given back by a restore.
    enum class Grants { Consumables, Entitlement };

    // Replaces a source of the same name in its place.
    void Register(std::string name, Source source, Grants grants = Grants::Consumables);
    void Unregister(std::string_view name);

    // Freshly read rewards; empty when nothing sells the id.
    std::vector<std::shared_ptr<Reward>> Resolve(std::string_view productId) const;
    // What a restore gives back: the rewards of the first entitlement source that sells the id.
    std::vector<std::shared_ptr<Reward>> ResolveRestored(std::string_view productId) const;

    // The built-in part of the order, for the sources and tests.
    static std::optional<std::vector<std::shared_ptr<Reward>>> FromShop(std::string_view productId);
    static std::optional<std::vector<std::shared_ptr<Reward>>> FromBundlesNew(std::string_view productId);

private:
    struct Entry {
        std::string name;
        Source source;
        Grants grants;
    };
    std::optional<std::vector<std::shared_ptr<Reward>>> Ask(const Entry& entry, std::string_view productId) const;

    std::vector<Entry> _sources;
};

}  // namespace game
