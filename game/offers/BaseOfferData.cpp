/*
 * Starts or keeps one run of an offer, stores it as text, and works out which rewards a bought
 * product grants. Initialize leaves a run that still has time as it is; otherwise it refills the
 * record from the entry and saves it under its ID. The choose-one kind hooks into that step to
 * read its product lists and check them, and its slice methods lean on that check. ReadOfferData
 * does the reverse of saving: it picks the class by name and parses the text into a fresh record.
 */
#include "game/offers/BaseOfferData.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "framework/json/DateTimeParser.h"
#include "framework/serialization/CacheSystem.h"
#include "game/clock/TimerController.h"
#include "game/config/CommonRules.h"
#include "game/config/ShortKeysManager.h"
#include "game/player/User.h"
#include "game/store/StoreManager.h"

namespace game {
namespace {

std::string Short(std::string_view id) { return ShortKeysManager::ToShort(id); }

// The short key, else the literal one.
template <class T, class Get>
std::optional<T> ReadEither(const framework::JsonData& entry, std::string_view id, std::string_view literal,
                            Get get) {
    // An entry that has both keys is read by the short one.
    if (auto value = get(entry, Short(id))) return value;
    return get(entry, literal);
}

}  // namespace

void BaseOfferData::SetLeft(int left) {
    Left = left;
    Save();
}

void BaseOfferData::SetActivated(bool activated) {
    Activated = activated;
    Save();
}

void BaseOfferData::SetShowed(bool showed) {
    IsShowed = showed;
    Save();
}

// The cache key is ID, so Initialize fills ID before it saves.
void BaseOfferData::Save() const { framework::CacheSystem::Save(ID, ToJson()); }

float BaseOfferData::RemainingSeconds() const {
    if (CreatedTime.empty()) return 0;
    return TimerController::GetRemainingSeconds(framework::DateTimeParser::From(CreatedTime), Duration);
}

// The level bound is inclusive: with Level 10, a player at level 10 gets the offer.
bool BaseOfferData::IsAvailable() const { return Enabled && Left > 0 && User::GetLevel() >= Level; }

void BaseOfferData::Initialize(const std::string& productId, const framework::JsonData& entry) {
    const int duration = entry.GetInt(Short("Duration")).value_or(-1);
    if (!CreatedTime.empty() &&
        TimerController::GetRemainingSeconds(framework::DateTimeParser::From(CreatedTime), duration) > 0) {
        // No field is changed or saved on this path, so an override of OnPreInitialized that
        // alters the record has to save it itself.
        OnPreInitialized(entry);
        return;
    }
    // Both required values are read before the first field is written, so a throw here leaves the
    // record as it was.
    const auto left = entry.GetInt("Left");
    if (!left) throw std::runtime_error("the offer entry \"" + productId + "\" has no \"Left\"");
    const auto id = entry.GetString(Short("ID"));
    if (!id || id->empty()) throw std::runtime_error("the offer entry \"" + productId + "\" has no \"ID\"");

    CreatedTime = framework::DateTimeParser::To(TimerController::Now());
    Product = productId;
    Left = *left;
    ID = *id;
    Asset = ReadEither<std::string>(entry, "Asset", "As",
                                    [](const framework::JsonData& e, std::string_view k) { return e.GetString(k); })
                .value_or("");
    Enabled = entry.GetBoolean(Short("Enabled")).value_or(true);
    Discount = entry.GetInt(Short("Discount")).value_or(0);
    Level = entry.GetInt(Short("Level")).value_or(CommonRules::GetStartLevel("Offers"));
    Duration = duration;
    // The rewards come from the store's data for the product, not from the entry.
    Rewards = StoreManager::GetOriginalRewards(productId);
    Activated = false;
    IsShowed = false;
    // The hook needs Rewards in place, as the choose-one kind checks its counts against them. It
    // runs before Save so that its own fields are stored too, and so that a throw leaves the
    // cached copy untouched.
    OnInitialized(entry);
    Save();
}

// Overridden per kind so that *this has the concrete type, whose JsonMembers include the fields
// that kind adds.
std::string DefaultOfferData::ToJson() const { return framework::CacheSystem::Serializer().Serialize(*this); }

std::string ChooseOneOfferData::ToJson() const { return framework::CacheSystem::Serializer().Serialize(*this); }

bool ChooseOneOfferData::IsPurchase(std::string_view productId) const {
    return productId == Product || std::find(Products.begin(), Products.end(), productId) != Products.end();
}

// Out-of-range arguments are clamped, not rejected. With 5 rewards, index 3 and count 4 give begin
// 3 and end 5, so two rewards; index 9 gives none. A negative count runs to the end.
std::vector<std::shared_ptr<Reward>> ChooseOneOfferData::GetRewards(int index, int count) const {
    const int size = static_cast<int>(Rewards.size());
    const int begin = std::clamp(index, 0, size);
    const int end = count < 0 ? size : std::clamp(begin + count, begin, size);
    return {Rewards.begin() + begin, Rewards.begin() + end};
}

// With Counts {2, 1} and 5 rewards, product 0 gets rewards 0 and 1, product 1 gets reward 2, and
// product 2 starts at 3 with count -1, so it gets rewards 3 and 4. Two products past the end of
// Counts would both get that same rest.
std::vector<std::shared_ptr<Reward>> ChooseOneOfferData::GetProductRewards(int product) const {
    const int counted = std::min<int>(product, static_cast<int>(Counts.size()));
    const int start = std::accumulate(Counts.begin(), Counts.begin() + counted, 0);
    const int count = product < static_cast<int>(Counts.size()) ? Counts[product] : -1;
    return GetRewards(start, count);
}

std::vector<std::shared_ptr<Reward>> ChooseOneOfferData::GetRewardsOf(std::string_view productId) const {
    const auto found = std::find(Products.begin(), Products.end(), productId);
    if (found == Products.end()) return Rewards;
    return GetProductRewards(static_cast<int>(found - Products.begin()));
}

void ChooseOneOfferData::OnInitialized(const framework::JsonData& entry) {
    Products = entry.GetStringList(Short("Products")).value_or(std::vector<std::string>{});
    Counts = entry.GetIntList(Short("Counts")).value_or(std::vector<int>{});
    Column = entry.GetInt(Short("Column")).value_or(2);
    if (Products.empty()) throw std::runtime_error("the choose-one offer \"" + Product + "\" lists no products");
    // Fewer counts than products is allowed, because a product without a count takes the rest.
    if (Counts.size() > Products.size())
        throw std::runtime_error("the choose-one offer \"" + Product + "\" has more counts than products");
    // Negative counts need their own test: {6, -2} sums to 4 and would pass for 5 rewards, yet
    // GetRewards takes -2 as "the rest". The sum test keeps the slices from overlapping or being
    // cut short: {3, 3} fails for 5 rewards.
    if (std::any_of(Counts.begin(), Counts.end(), [](int count) { return count < 0; }) ||
        std::accumulate(Counts.begin(), Counts.end(), 0) > static_cast<int>(Rewards.size()))
        throw std::runtime_error("the choose-one offer \"" + Product + "\" counts more rewards than it has");
}

std::vector<std::shared_ptr<Reward>> OfferRewardsOf(const BaseOfferData& offer, std::string_view productId) {
    if (const auto* chooseOne = dynamic_cast<const ChooseOneOfferData*>(&offer))
        return chooseOne->GetRewardsOf(productId);
    return offer.Rewards;
}

std::shared_ptr<BaseOfferData> ReadOfferData(std::string_view className, std::string_view json) {
    const framework::ISerializer& serializer = framework::CacheSystem::Serializer();
    // An empty class name is read as the default kind. Text that the serializer yields nothing for
    // gives null, while an unknown name throws.
    if (className.empty() || className == DefaultOfferData::ClassName) {
        auto read = serializer.Deserialize<DefaultOfferData>(json);
        return read ? std::make_shared<DefaultOfferData>(std::move(*read)) : nullptr;
    }
    if (className == ChooseOneOfferData::ClassName) {
        auto read = serializer.Deserialize<ChooseOneOfferData>(json);
        return read ? std::make_shared<ChooseOneOfferData>(std::move(*read)) : nullptr;
    }
    throw std::invalid_argument("no offer record class \"" + std::string(className) + "\"");
}

}  // namespace game
