/*
 * Prepares and runs a popup that offers more of one booster, for coins or through an in-app pack.
 * Initialize must come before a coin purchase: it clears the previous offer, binds the pack, makes
 * the reward, starts the icon load and looks up pack size and price in the remote config. The coin
 * button shows only when both numbers exist; _reward and _consumer then carry the offer to
 * BuyBooster. Hiding cancels the icon load, releases the pack and ends the coin counter's raised
 * sorting.
 */
#include "game/boosters/AddBoosterPopup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/Color.h"
#include "engine/json/Value.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Forget.h"
#include "framework/core/Debugger.h"
#include "framework/extensions/EnumExtension.h"
#include "game/app/App.h"
#include "game/collectors/Collector.h"
#include "game/config/RemoteConfig.h"
#include "game/config/ShopJsonData.h"
#include "game/consumers/CoinConsumer.h"
#include "game/player/UserManager.h"
#include "game/popups/PopupService.h"
#include "game/rewards/Reward.h"
#include "game/rewards/RewardCollector.h"
#include "game/store/IapBoosterPackItem.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

using framework::Debugger;

struct Explanation {
    RewardType type;
    std::string_view text;
};
// Lives need no explanation.
constexpr std::array<Explanation, 3> Descriptions{{
    {RewardType::Hint, "Hint shows the category of the selected word."},
    {RewardType::Connect, "Link reveals another word from the same group."},
    {RewardType::Pass, "Skip instantly clears one group."},
}};

std::string Transformed(std::string_view text, int (*change)(int)) {
    std::string result(text);
    // The lambda takes unsigned char because the cctype functions are undefined for the negative
    // values a plain char may hold.
    std::transform(result.begin(), result.end(), result.begin(),
                   [change](unsigned char c) { return static_cast<char>(change(c)); });
    return result;
}

// The class the kind's object attribute names, as the reward reader makes it.
std::shared_ptr<Reward> MakeReward(RewardType type) {
    engine::json::Value data = engine::json::Value::object();
    data["type"] = static_cast<int>(type);
    return Reward::JsonFamily().Read(data);
}

// A missing table and a missing name both give no value, which SetCoinOffer treats as no coin
// offer.
std::optional<int> Lookup(const std::shared_ptr<RemoteConfig::IntMap>& table, const std::string& name) {
    if (!table) return std::nullopt;
    const auto found = table->find(name);
    if (found == table->end()) return std::nullopt;
    return found->second;
}

// An empty line is hidden, so the panel closes up around what is left.
void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (!text) return;
    text->GetGameObject().SetActive(!value.empty());
    text->SetText(std::move(value));
}

}  // namespace

// Prepares the popup for the type before handing it out; null when the service gives none.
AddBoosterPopup* AddBoosterPopup::GetInitialized(RewardType type) {
    AddBoosterPopup* popup = PopupService::GetPopup<AddBoosterPopup>();
    if (popup) popup->Initialize(type);
    return popup;
}

void AddBoosterPopup::Awake() {
    // The scene's own sprite and colour are kept so that each Initialize can put them back while a
    // new icon loads.
    if (image) {
        _standInSprite = image->GetSprite();
        _standInColor = image->GetColor();
    }
    if (buyButton) buyButton->Click.Subscribe([this](UIButton&) { BuyBooster(); }, *this);
    BasePopup::Awake();
}

void AddBoosterPopup::Initialize(RewardType type) {
    // Cancelled first, so a slow icon for the previous type cannot land on this one.
    CancelIconLoad();
    // Cleared before the early return below, so a type without a reward leaves nothing for
    // BuyBooster to sell.
    _reward.reset();
    _consumer.reset();
    SetBoosterPack(type);
    std::shared_ptr<Reward> reward = MakeReward(type);
    const std::string reason = Transformed(framework::EnumExtension::GetName(type), std::tolower);
    if (!reward) {
        Debugger::LogWarning("AddBoosterPopup: \"" + reason + "\" is not a reward this popup can sell");
        ShowCoinOffer(false);
        return;
    }
    const std::string name = reward->Name();
    reward->Reason = reason;
    _reward = reward;

    // Without this, the previous booster's icon would remain if the new one failed to load.
    if (image) {
        image->SetSprite(_standInSprite);
        image->SetColor(_standInColor);
    }
    // Passed as a Ref instead of a bare this, since the popup can be destroyed while the load is
    // pending.
    auto loading = LoadIcon(engine::Ref<AddBoosterPopup>(this), reward, _source.Token());
    engine::Forget(std::move(loading), "AddBoosterPopup.LoadIcon");

    SetText(titleText, "OUT OF " + Transformed(name, std::toupper));
    std::string explanation;
    // A type with no entry, such as lives, leaves the text empty, and SetText then hides the line.
    for (const Explanation& entry : Descriptions) {
        if (entry.type == type) explanation = entry.text;
    }
    SetText(description2Text, explanation);
    SetCoinOffer(name, reason);
}

void AddBoosterPopup::SetCoinOffer(const std::string& name, const std::string& reason) {
    const std::optional<int> count = Lookup(RemoteConfig::BoosterCountsPerPurchase(), name);
    if (!count) {
        Debugger::LogWarning("AddBoosterPopup: BoosterCountsPerPurchase has no pack size for \"" + name +
                             "\"; the popup opens without the coin offer");
        SetText(descriptionText, "");
        ShowCoinOffer(false);
        return;
    }
    // One count feeds both the reward and the label: a configured 3 sets the amount to 3 and shows
    // "+3".
    _reward->Amount = *count;
    SetText(descriptionText, "+" + std::to_string(*count));

    const std::optional<int> price = Lookup(RemoteConfig::BoosterPrices(), name);
    // Without a price _consumer stays null, so BuyBooster refuses even though the reward and its
    // amount are already set.
    if (!price) {
        Debugger::LogWarning("AddBoosterPopup: BoosterPrices has no coin price for \"" + name +
                             "\"; the popup opens without the coin offer");
        ShowCoinOffer(false);
        return;
    }
    auto consumer = std::make_shared<CoinConsumer>();
    consumer->SetAmount(*price);
    consumer->Reason = reason;
    _consumer = std::move(consumer);
    SetText(prizeText, std::to_string(*price));
    ShowCoinOffer(true);
}

void AddBoosterPopup::ShowCoinOffer(bool shown) {
    if (buyButton) buyButton->GetGameObject().SetActive(shown);
    if (prizeText) prizeText->GetGameObject().SetActive(shown);
}

void AddBoosterPopup::SetBoosterPack(RewardType type) {
    // Undone first, so preparing the popup twice without hiding it neither subscribes twice nor
    // lists the animation twice.
    ReleaseBoosterPack();
    if (!boosterPack) return;
    const auto pack = FindBoosterPack(type);
    if (!pack) {
        boosterPack->GetGameObject().SetActive(false);
        return;
    }
    _packToken = boosterPack->OnPurchaseCompleted.Subscribe([this](IapBoosterPackItem&) { HidePanel(); }, *this);
    if (!boosterPack->Set(*pack)) return;
    framework::zui::UIElement* animation = boosterPack->Animation();
    if (animation && Holder()) Holder()->animatedElements.emplace_back(animation);
}

void AddBoosterPopup::ReleaseBoosterPack() {
    if (!boosterPack) return;
    if (_packToken) boosterPack->OnPurchaseCompleted.Unsubscribe(_packToken);
    _packToken = 0;
    framework::zui::UIElement* animation = boosterPack->Animation();
    if (!animation || !Holder()) return;
    auto& elements = Holder()->animatedElements;
    // Matched by address, so the panel's other animated elements stay in place.
    elements.erase(std::remove_if(elements.begin(), elements.end(),
                                  [animation](const auto& element) { return element.Get() == animation; }),
                   elements.end());
}

std::optional<ShopProductJsonData> AddBoosterPopup::FindBoosterPack(RewardType type) {
    const auto shop = RemoteConfig::Shop();
    if (!shop || !shop->IapBoosters) return std::nullopt;
    // The first pack whose first reward has the wanted type wins; its further rewards are not
    // compared. A pack listing Connect and then Hint is offered for Connect, not for Hint.
    for (const ShopProductJsonData& product : *shop->IapBoosters) {
        if (product.Rewards.empty()) continue;
        // Caught per pack, so one unreadable reward is logged and the search goes on with the next
        // product.
        try {
            const auto first = Reward::JsonFamily().Read(product.Rewards.front().value);
            if (first && first->Type() == type) return product;
        } catch (const std::exception& error) {
            Debugger::LogWarning("AddBoosterPopup: the first reward of the in-app pack \"" + product.ID +
                                 "\" cannot be read: " + error.what());
        }
    }
    return std::nullopt;
}

// The parameters are taken by value, so the coroutine keeps its own reward and token across the
// wait.
engine::Task<> AddBoosterPopup::LoadIcon(engine::Ref<AddBoosterPopup> self, std::shared_ptr<Reward> reward,
                                         engine::CancellationToken token) {
    std::shared_ptr<engine::render::Sprite> sprite;
    try {
        auto icon = reward->GetIcon(token);
        sprite = co_await std::move(icon);
    } catch (const engine::OperationCanceled&) {
        co_return;
    } catch (const std::exception& error) {
        Debugger::LogWarning("AddBoosterPopup: the " + reward->Name() +
                             " icon did not load: " + error.what());
        co_return;
    }
    // Checked again after the wait: a load may finish without throwing although it was cancelled,
    // or the popup may be gone by then.
    if (token.IsCancellationRequested() || !self || !sprite || !self->image) co_return;
    self->image->SetSprite(std::move(sprite));
    self->image->SetColor(engine::Color::White());
}

void AddBoosterPopup::BuyBooster() {
    if (!_reward || !_consumer) {
        Debugger::LogWarning("AddBoosterPopup: nothing to buy; the popup was not prepared with a coin offer");
        return;
    }
    // Read before the panel slides away.
    const engine::Vector3 start = image ? image->Transform().Position() : engine::Vector3{};
    HidePanel();
    // The callbacks capture these local copies, so an Initialize that resets the members cannot
    // change a payment already under way.
    std::shared_ptr<Reward> reward = _reward;
    std::shared_ptr<CoinConsumer> consumer = _consumer;
    consumer->Execute(
        [reward, start](bool) {
            // Executed before the save below, so what it changes in the player's data is included.
            reward->Execute(true);
            RewardCollector::Collect({reward, start}, {});
            if (UserManager* manager = UserManager::Instance()) manager->SaveUserData();
        },
        // Weak: the consumer keeps this callback.
        [weak = std::weak_ptr<CoinConsumer>(consumer), name = reward->Name()] {
            const auto payment = weak.lock();
            if (!payment) return;
            if (BasePopup* store = payment->GetPopup()) {
                store->Show(false);
            } else {
                Debugger::Log("AddBoosterPopup: too few coins for the " + name +
                              " pack and this scene has no popup that sells coins");
            }
        });
}

void AddBoosterPopup::HidePanel() {
    Hide(false);
}

void AddBoosterPopup::OnCloseButtonClick() {
    BasePopup::OnCloseButtonClick();
    HidePanel();
}

void AddBoosterPopup::OnShow() {
    if (Collector* coins = App::GetCoinCollector()) {
        coins->SetSortingOrder(CoinCounterSortingOrder);
        // Remembered so that OnHide resets the same counter that was raised here.
        _raisedCoinCounter = coins;
    }
    BasePopup::OnShow();
}

void AddBoosterPopup::OnHide() {
    CancelIconLoad();
    ReleaseBoosterPack();
    if (Collector* coins = _raisedCoinCounter.Get()) coins->SetOverrideSorting(false);
    _raisedCoinCounter.Reset();
    BasePopup::OnHide();
}

void AddBoosterPopup::OnDestroy() {
    // Destruction need not follow a hide, so a pending load is cancelled here as well.
    CancelIconLoad();
    BasePopup::OnDestroy();
}

void AddBoosterPopup::CancelIconLoad() {
    _source.Cancel();
    // A cancelled source stays cancelled, so the next load needs a fresh one; tokens already
    // handed out still report the cancellation.
    _source = engine::CancellationTokenSource();
}

}  // namespace game
