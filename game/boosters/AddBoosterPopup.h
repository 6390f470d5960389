#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/ShopProductJsonData.h"
#include "game/popups/BasePopup.h"
#include "game/rewards/RewardType.h"

namespace game {

class CoinConsumer;
class IapBoosterPackItem;
class Collector;
class Reward;
class UIButton;

// The "out of" popup a booster or life price opens when the stock is empty: it sells one pack of
// that resource for coins. Each opening is prepared by Initialize; hiding undoes what showing and
// Initialize started (the icon load, the coin counter drawn above the dimmer).
class AddBoosterPopup : public BasePopup {
public:
    // Above the popup's dimmer while the popup is shown.
    static constexpr int CoinCounterSortingOrder = 101;

    // Set by the scene before the popup is created; any may be empty.
    engine::Ref<engine::ui::Text> titleText;
    // "+N": the pack size.
    engine::Ref<engine::ui::Text> descriptionText;
    // What the booster does; empty for lives.
    engine::Ref<engine::ui::Text> description2Text;
    engine::Ref<engine::ui::Text> prizeText;
    // The resource icon, and where the bought pack flies from.
    engine::Ref<engine::ui::Image> image;
    // Pays the coin price; hidden with the price when the pack cannot be sold for coins.
    engine::Ref<UIButton> buyButton;
    // The in-app pack row; hidden when the shop sells no pack of the resource.
    engine::Ref<IapBoosterPackItem> boosterPack;

    // The scene's popup after Initialize (type), not yet shown; null when the scene has none.
    static AddBoosterPopup* GetInitialized(RewardType type);

    // Prepares the popup for one resource. A kind without a reward class leaves nothing to sell;
    // a resource without a pack size or a coin price opens without the coin offer (logged).
    void Initialize(RewardType type);
    // Hides the popup and pays the coin price: the pack is granted, flies from the icon and is
    // saved; with too few coins the popup that sells coins opens instead.
    void BuyBooster();
    // Hides the popup with its motion.
    void HidePanel();
    void OnCloseButtonClick() override;

    // The first store product in Shop.IapBoosters whose first reward is of the type; none when
    // the list is absent or has none. A product whose first reward cannot be read is skipped.
    static std::optional<ShopProductJsonData> FindBoosterPack(RewardType type);

    // What Initialize prepared, null when there is nothing to sell.
    const Reward* PackReward() const { return _reward.get(); }
    const CoinConsumer* Payment() const { return _consumer.get(); }

protected:
    void Awake() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    static engine::Task<> LoadIcon(engine::Ref<AddBoosterPopup> self, std::shared_ptr<Reward> reward,
                                   engine::CancellationToken token);
    // Shows the coin offer for the pack, or hides it when the remote tables cannot price it.
    void SetCoinOffer(const std::string& name, const std::string& reason);
    void ShowCoinOffer(bool shown);
    // Fills the in-app row with the resource's pack and lets it animate with the popup, or hides it.
    void SetBoosterPack(RewardType type);
    // Undoes what SetBoosterPack hooked.
    void ReleaseBoosterPack();
    void CancelIconLoad();

    std::shared_ptr<Reward> _reward;
    std::shared_ptr<CoinConsumer> _consumer;
    // What the scene drew in the icon's place: shown again until the next icon arrives, so no
    // other resource's icon lingers.
    std::shared_ptr<engine::render::Sprite> _standInSprite;
    engine::Color _standInColor;
    engine::CancellationTokenSource _source;
    engine::Ref<Collector> _raisedCoinCounter;
    engine::EventToken _packToken = 0;
};

}  // namespace game
