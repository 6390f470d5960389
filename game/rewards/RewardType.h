/*
 * Ties each kind of reward to its number, its name, the class it is read as and the views that
 * show it, all in constant tables. Reward::JsonFamily walks the members and the object attributes
 * to learn which class a number stands for, and Reward::GetCollectableType looks up the fly-in
 * view by attribute. A new kind needs an enumerator and a member entry, then an object attribute
 * if JSON should create it, and a view attribute for each place that needs its own template.
 */
#pragma once

#include <array>
#include <string_view>
#include <tuple>

#include "framework/attributes/EnumTables.h"
#include "framework/attributes/EnumToObjectAttribute.h"
#include "game/rewards/RewardAttributes.h"

namespace game {

// Forward declarations are enough, because the table uses these classes only as template
// arguments. Including their headers here would make a circle, since Reward.h itself includes this
// header. Reward.cpp includes the reward headers before it registers the classes.
class CoinReward;
class PassReward;
class ConnectReward;
class HintReward;
class LifeReward;
class NoAdsReward;
class BundleNoAdsReward;
class PuzzlePieceReward;
class ChestReward;
class EventChestReward;
class PickBoxReward;
class DailyAchievementsPointsReward;
class WordPointReward;

// The kinds of grant. The number is what reward JSON carries under "type".
enum class RewardType {
    // The numbers are written out because data carries them: changing one, or giving an old one to
    // another kind, would make existing JSON read as a different reward. New kinds take an unused
    // number.
    Coin = 0,
    Pass = 1,
    Connect = 2,
    Hint = 3,
    Life = 4,
    NoAds = 5,
    BundleNoAds = 6,
    PuzzlePiece = 7,
    // Shares its name with the class declared above. The enum is scoped, so T::WordPointReward is
    // the number and plain WordPointReward the class; the table below uses both in one line.
    WordPointReward = 8,
    ChestReward = 9,
    EventChestReward = 10,
    // Has offer, level-end and losing-item views but no object attribute, so it can be shown while
    // JSON with number 11 gives no reward.
    LevelStreakReward = 11,
    // Here the kind's name and the class differ: the name is "PickBox", the class PickBoxReward.
    PickBox = 12,
    DailyAchievementsPointsReward = 13,
    // Appears in no attribute at all: it is not read from JSON, and the base GetCollectableType
    // falls back to its default view for it.
    EventPass = 14,
};

// The kind table: the class each number reads as, and the view templates of each kind. A kind
// without an object attribute reads as no reward; the kinds of later screens add theirs here.
struct RewardTypeTables {
    using T = RewardType;
    static constexpr std::string_view Name = "RewardType";
    // One entry per enumerator. BuildFamily loops over this list, so a kind left out would be
    // given no entry in the JSON family, not even the one for no reward. The names matter at run
    // time too: GetID returns the kind's name, which is the default key for merging, and its
    // lower-case form is the key for the icon, as "NoAds" becomes "noads". Renaming an entry
    // therefore changes those lookups.
    static constexpr std::array Members{
        framework::EnumMember{T::Coin, "Coin"},
        framework::EnumMember{T::Pass, "Pass"},
        framework::EnumMember{T::Connect, "Connect"},
        framework::EnumMember{T::Hint, "Hint"},
        framework::EnumMember{T::Life, "Life"},
        framework::EnumMember{T::NoAds, "NoAds"},
        framework::EnumMember{T::BundleNoAds, "BundleNoAds"},
        framework::EnumMember{T::PuzzlePiece, "PuzzlePiece"},
        framework::EnumMember{T::WordPointReward, "WordPointReward"},
        framework::EnumMember{T::ChestReward, "ChestReward"},
        framework::EnumMember{T::EventChestReward, "EventChestReward"},
        framework::EnumMember{T::LevelStreakReward, "LevelStreakReward"},
        framework::EnumMember{T::PickBox, "PickBox"},
        framework::EnumMember{T::DailyAchievementsPointsReward, "DailyAchievementsPointsReward"},
        framework::EnumMember{T::EventPass, "EventPass"},
    };
    // A tuple, because each attribute kind is a type of its own. View entries give the kind, the
    // view class and the template; with no template the class's name serves for both. The same
    // kind may look different in each place: Coin uses RewardComponent with "ShopRewardComponent"
    // in one and "StoreRewardComponent" in another, while PuzzlePiece names only
    // "PuzzleRewardComponent". A kind missing from a group has no template of its own there.
    static constexpr std::tuple Attributes{
        framework::EnumToObjectAttribute<CoinReward>(T::Coin),
        framework::EnumToObjectAttribute<PassReward>(T::Pass),
        framework::EnumToObjectAttribute<ConnectReward>(T::Connect),
        framework::EnumToObjectAttribute<HintReward>(T::Hint),
        framework::EnumToObjectAttribute<LifeReward>(T::Life),
        framework::EnumToObjectAttribute<NoAdsReward>(T::NoAds),
        framework::EnumToObjectAttribute<BundleNoAdsReward>(T::BundleNoAds),
        framework::EnumToObjectAttribute<PuzzlePieceReward>(T::PuzzlePiece),
        framework::EnumToObjectAttribute<WordPointReward>(T::WordPointReward),
        framework::EnumToObjectAttribute<ChestReward>(T::ChestReward),
        framework::EnumToObjectAttribute<EventChestReward>(T::EventChestReward),
        framework::EnumToObjectAttribute<PickBoxReward>(T::PickBox),
        framework::EnumToObjectAttribute<DailyAchievementsPointsReward>(T::DailyAchievementsPointsReward),

        EnumToRewardCollectableAttribute(T::Pass, "RewardCollectable", "BoosterRewardCollectable"),
        EnumToRewardCollectableAttribute(T::Connect, "RewardCollectable", "BoosterRewardCollectable"),
        EnumToRewardCollectableAttribute(T::Hint, "RewardCollectable", "BoosterRewardCollectable"),
        EnumToRewardCollectableAttribute(T::PuzzlePiece, "PuzzleRewardCollectable"),
        EnumToRewardCollectableAttribute(T::WordPointReward, "RewardCollectable"),

        EnumToShopRewardAttribute(T::Coin, "RewardComponent", "ShopRewardComponent"),
        EnumToShopRewardAttribute(T::Pass, "RewardComponent", "ShopRewardComponent"),
        EnumToShopRewardAttribute(T::Connect, "RewardComponent", "ShopRewardComponent"),
        EnumToShopRewardAttribute(T::Hint, "RewardComponent", "ShopRewardComponent"),
        EnumToShopRewardAttribute(T::Life, "RewardComponent", "ShopRewardComponent"),
        EnumToShopRewardAttribute(T::NoAds, "RewardComponent", "ShopRewardComponent"),
        EnumToShopRewardAttribute(T::PuzzlePiece, "PuzzleRewardComponent"),
        EnumToShopRewardAttribute(T::ChestReward, "RewardComponent", "ShopRewardComponent"),
        EnumToShopRewardAttribute(T::EventChestReward, "RewardComponent", "ShopRewardComponent"),
        EnumToShopRewardAttribute(T::PickBox, "RewardComponent", "ShopRewardComponent"),
        EnumToShopRewardAttribute(T::DailyAchievementsPointsReward, "RewardComponent", "ShopRewardComponent"),

        EnumToStoreRewardAttribute(T::Coin, "RewardComponent", "StoreRewardComponent"),
        EnumToStoreRewardAttribute(T::Pass, "RewardComponent", "BoosterStoreRewardComponent"),
        EnumToStoreRewardAttribute(T::Connect, "RewardComponent", "BoosterStoreRewardComponent"),
        EnumToStoreRewardAttribute(T::Hint, "RewardComponent", "BoosterStoreRewardComponent"),
        EnumToStoreRewardAttribute(T::Life, "RewardComponent", "ShopRewardComponent"),
        EnumToStoreRewardAttribute(T::NoAds, "RewardComponent", "StoreRewardComponent"),
        EnumToStoreRewardAttribute(T::PickBox, "RewardComponent", "StoreRewardComponent"),

        EnumToOfferRewardAttribute(T::Coin, "RewardComponent", "MissionReward"),
        EnumToOfferRewardAttribute(T::Pass, "RewardComponent", "MissionReward"),
        EnumToOfferRewardAttribute(T::Connect, "RewardComponent", "MissionReward"),
        EnumToOfferRewardAttribute(T::Hint, "RewardComponent", "MissionReward"),
        EnumToOfferRewardAttribute(T::Life, "RewardComponent", "MissionReward"),
        EnumToOfferRewardAttribute(T::WordPointReward, "RewardComponent", "MissionReward"),
        EnumToOfferRewardAttribute(T::ChestReward, "RewardComponent", "MissionChest"),
        EnumToOfferRewardAttribute(T::EventChestReward, "RewardComponent", "MissionChest"),
        EnumToOfferRewardAttribute(T::LevelStreakReward, "RewardComponent", "MissionReward"),
        EnumToOfferRewardAttribute(T::PickBox, "RewardComponent", "MissionReward"),
        EnumToOfferRewardAttribute(T::DailyAchievementsPointsReward, "RewardComponent", "MissionReward"),

        EnumToBubbleItemAttribute(T::Coin, "BubbleItemComponent"),
        EnumToBubbleItemAttribute(T::Pass, "BubbleItemComponent"),
        EnumToBubbleItemAttribute(T::Connect, "BubbleItemComponent"),
        EnumToBubbleItemAttribute(T::Hint, "BubbleItemComponent"),
        EnumToBubbleItemAttribute(T::Life, "BubbleItemComponent"),
        EnumToBubbleItemAttribute(T::NoAds, "BubbleItemComponent"),
        EnumToBubbleItemAttribute(T::BundleNoAds, "BubbleItemComponent"),
        EnumToBubbleItemAttribute(T::ChestReward, "BubbleItemComponent"),
        EnumToBubbleItemAttribute(T::EventChestReward, "BubbleItemComponent"),
        EnumToBubbleItemAttribute(T::PickBox, "BubbleItemComponent"),

        EnumToSingleRewardAttribute(T::NoAds, "SingleRewardComponent"),

        EnumToLevelEndRewardAttribute(T::WordPointReward, "RewardComponent", "LevelEndReward"),
        EnumToLevelEndRewardAttribute(T::LevelStreakReward, "RewardComponent", "LevelEndReward"),

        EnumToLosingRewardItemAttribute(T::WordPointReward, "LosingRewardItem"),
        EnumToLosingRewardItemAttribute(T::LevelStreakReward, "LosingRewardItem"),

        EnumToWordRewardAttribute(T::WordPointReward, "WordReward"),
    };
};
// Links the enum to its tables through the return type. It stands in the enum's namespace, where
// argument-dependent lookup finds it from a RewardType value.
RewardTypeTables EnumTablesOf(RewardType);

}  // namespace game
