#pragma once

#include "framework/attributes/EnumToPrefabAttribute.h"

namespace game {

// The view templates of a reward kind, one attribute kind per place that shows rewards. Each
// names the view class and the template (the class's name when the template name is empty).

// The flying icon of the fly-in.
struct EnumToRewardCollectableAttribute : framework::EnumToPrefabAttribute {
    using EnumToPrefabAttribute::EnumToPrefabAttribute;
};

// Rows of the purchase-completed and chest popups, the event reward panel.
struct EnumToShopRewardAttribute : framework::EnumToPrefabAttribute {
    using EnumToPrefabAttribute::EnumToPrefabAttribute;
};

// Store rows: bundles, booster packs, the daily free item.
struct EnumToStoreRewardAttribute : framework::EnumToPrefabAttribute {
    using EnumToPrefabAttribute::EnumToPrefabAttribute;
};

// Offer popups, mission rows and reward pairs.
struct EnumToOfferRewardAttribute : framework::EnumToPrefabAttribute {
    using EnumToPrefabAttribute::EnumToPrefabAttribute;
};

// The items bubble.
struct EnumToBubbleItemAttribute : framework::EnumToPrefabAttribute {
    using EnumToPrefabAttribute::EnumToPrefabAttribute;
};

// A plain bundle with one reward.
struct EnumToSingleRewardAttribute : framework::EnumToPrefabAttribute {
    using EnumToPrefabAttribute::EnumToPrefabAttribute;
};

// The level-succeeded popup.
struct EnumToLevelEndRewardAttribute : framework::EnumToPrefabAttribute {
    using EnumToPrefabAttribute::EnumToPrefabAttribute;
};

// The list of what quitting a level loses.
struct EnumToLosingRewardItemAttribute : framework::EnumToPrefabAttribute {
    using EnumToPrefabAttribute::EnumToPrefabAttribute;
};

// Reward markers on word tiles.
struct EnumToWordRewardAttribute : framework::EnumToPrefabAttribute {
    using EnumToPrefabAttribute::EnumToPrefabAttribute;
};

// Carried by no kind.
struct EnumToInboxRewardAttribute : framework::EnumToPrefabAttribute {
    using EnumToPrefabAttribute::EnumToPrefabAttribute;
};

}  // namespace game
