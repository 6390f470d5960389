#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "framework/text/TextAdapter.h"
#include "framework/zui/UIElement.h"
#include "game/config/BundleJsonData.h"

namespace game {

class PurchasedButton;
class Reward;

// A bundle card with one row of reward views: the store's no-ads starter card and the no-ads
// offer's bundle. It animates in and out with its own element.
class PlainBundle : public engine::Component {
public:
    // Set by the template.
    engine::Ref<framework::TextAdapter> bundleTitle;
    engine::Ref<PurchasedButton> buyButton;
    engine::Ref<engine::RectTransform> rewardsTransform;
    engine::Ref<framework::zui::UIElement> animation;
    // Above 0: the font size of the text inside each view.
    float rewardTextSize = -1;

    // Fills the card as Bundle does, in one holder; false (card hidden, warning) without a
    // readable reward.
    bool SetBundle(const BundleJsonData& bundle, std::string_view place);
    bool HasNoAds() const { return _hasNoAds; }
    PurchasedButton* BuyButton() const { return buyButton.Get(); }
    const std::vector<std::shared_ptr<Reward>>& Rewards() const { return _rewards; }
    // The animated element's show, or its hide at once; nothing without one.
    void Show();
    void Hide();

private:
    std::vector<std::shared_ptr<Reward>> _rewards;
    bool _hasNoAds = false;
};

}  // namespace game
