#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "framework/json/JsonData.h"
#include "framework/serialization/IPrefsData.h"
#include "game/offers/OfferData.h"

namespace game {

// The player's copy of one offer slot, kept as JSON text in the settings cache under the slot's
// name. There is no shared copy: every read parses a fresh one and every save writes the whole
// copy, so a change is made on a copy read just before it.
class BaseOfferData : public OfferData, public framework::IPrefsData {
public:
    std::string CreatedTime;
    std::string Product;
    bool Activated = false;
    bool IsShowed = false;

    static constexpr std::tuple OwnMembers{
        engine::json::Member("CreatedTime", &BaseOfferData::CreatedTime),
        engine::json::Member("Product", &BaseOfferData::Product),
        engine::json::Member("Activated", &BaseOfferData::Activated),
        engine::json::Member("IsShowed", &BaseOfferData::IsShowed),
    };
    static constexpr auto JsonMembers = std::tuple_cat(OfferData::JsonMembers, OwnMembers);

    void OnReaded() override {}
    void Reset() override {}

    // Each write saves the record.
    void SetLeft(int left);
    void SetActivated(bool activated);
    void SetShowed(bool showed);

    // Keeps a run the entry's duration has not ended (OnPreInitialized), otherwise starts a new
    // one from the entry and saves it. Throws when the entry cannot start a run.
    void Initialize(const std::string& productId, const framework::JsonData& entry);
    void Save() const;
    virtual std::string ToJson() const = 0;

    // Seconds left in the current run by its own duration; 0 without a start.
    float RemainingSeconds() const;
    bool IsRunning() const { return RemainingSeconds() > 0; }
    bool IsAvailable() const;
    virtual bool IsPurchase(std::string_view productId) const { return productId == Product; }
    virtual void Purchase(std::string_view) {}
    virtual void Remove() {}

protected:
    virtual void OnInitialized(const framework::JsonData&) {}
    virtual void OnPreInitialized(const framework::JsonData&) {}
};

// An offer of one product.
class DefaultOfferData final : public BaseOfferData {
public:
    static constexpr std::string_view ClassName = "DefaultOfferData";
    std::string ToJson() const override;
};

// One run of several products, each granting its own slice of the rewards.
class ChooseOneOfferData final : public BaseOfferData {
public:
    static constexpr std::string_view ClassName = "ChooseOneOfferData";
    std::vector<int> Counts;
    std::vector<std::string> Products;
    int Column = 2;
    std::vector<int> Discounts;

    static constexpr std::tuple ChooseOneMembers{
        engine::json::Member("Cos", &ChooseOneOfferData::Counts),
        engine::json::Member("Prs", &ChooseOneOfferData::Products),
        engine::json::Member("Col", &ChooseOneOfferData::Column),
        engine::json::Member("Dscs", &ChooseOneOfferData::Discounts),
    };
    static constexpr auto JsonMembers = std::tuple_cat(BaseOfferData::JsonMembers, ChooseOneMembers);

    std::string ToJson() const override;
    bool IsPurchase(std::string_view productId) const override;
    // The rewards from index on, count of them; -1 takes the rest.
    std::vector<std::shared_ptr<Reward>> GetRewards(int index, int count) const;
    // What product i grants: the next Counts[i] rewards after the earlier products' ones, or the
    // rest past the end of Counts.
    std::vector<std::shared_ptr<Reward>> GetProductRewards(int product) const;
    // The product's slice when the id is one of Products; every reward otherwise.
    std::vector<std::shared_ptr<Reward>> GetRewardsOf(std::string_view productId) const;

protected:
    // Throws for lists that do not fit together, so the slot gets no offer.
    void OnInitialized(const framework::JsonData& entry) override;
};

// The rewards a purchase of the product grants through this offer.
std::vector<std::shared_ptr<Reward>> OfferRewardsOf(const BaseOfferData& offer, std::string_view productId);

// A record of the named class read from JSON text; throws for an unknown class or bad text.
std::shared_ptr<BaseOfferData> ReadOfferData(std::string_view className, std::string_view json);

}  // namespace game
