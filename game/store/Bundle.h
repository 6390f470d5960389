#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "framework/text/TextAdapter.h"
#include "game/config/BundleJsonData.h"

namespace game {

class PurchasedButton;
class Reward;

// A bundle card: its title, booster rewards in one holder and every other reward in another, and
// the buy button that sells the whole bundle.
class Bundle : public engine::Component {
public:
    // Set by the template.
    engine::Ref<framework::TextAdapter> bundleTitle;
    engine::Ref<PurchasedButton> buyButton;
    engine::Ref<engine::RectTransform> boosterTransform;
    engine::Ref<engine::RectTransform> otherTransform;

    // Fills the card; every reward's place becomes place. A bundle with no readable reward hides
    // the card with a warning and answers false.
    bool SetBundle(const BundleJsonData& bundle, std::string_view place);
    // Whether the last filling holds the no-ads reward.
    bool HasNoAds() const { return _hasNoAds; }
    const std::vector<std::shared_ptr<Reward>>& Rewards() const { return _rewards; }

private:
    std::vector<std::shared_ptr<Reward>> _rewards;
    bool _hasNoAds = false;
};

}  // namespace game
