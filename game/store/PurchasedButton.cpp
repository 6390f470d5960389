#include "game/store/PurchasedButton.h"

#include "framework/core/Debugger.h"
#include "framework/serialization/CacheSystem.h"
#include "game/rewards/Reward.h"
#include "game/store/StoreManager.h"

namespace game {
namespace {

// A copy through the rewards' own JSON, so that what the purchase grants cannot change under it
// (an offer that edits its list, a row that is filled again) and shares no state with the row.
std::vector<std::shared_ptr<Reward>> CopyOf(const std::vector<std::shared_ptr<Reward>>& rewards) {
    std::vector<std::shared_ptr<Reward>> live;
    for (const auto& reward : rewards)
        if (reward) live.push_back(reward);
    return StoreManager::ToRewards(framework::CacheSystem::Serializer().Serialize(live));
}

}  // namespace

void PurchasedButton::Awake() {
    PurchaseIAPItem::Awake();
    Hook();
    if (_init) {
        RefreshTexts();
    } else {
        SetText(LoadingText);
        SetInteractable(false);
    }
}

UIButton* PurchasedButton::Button() {
    if (!_button) _button = engine::Ref<UIButton>(GetComponent<UIButton>());
    return _button.Get();
}

void PurchasedButton::Hook() {
    if (_clickToken) return;
    UIButton* button = Button();
    if (!button) return;
    _clickToken = button->Click.Subscribe([this](UIButton&) { OnTap(); }, *this);
}

void PurchasedButton::Unhook() {
    if (_clickToken && _button) _button->Click.Unsubscribe(_clickToken);
    _clickToken = 0;
}

void PurchasedButton::Initialize(std::vector<std::shared_ptr<Reward>> rewards) {
    std::erase(rewards, nullptr);
    _rewards = std::move(rewards);
    Hook();
    // The scene sets the price text after the button is made, so the wait shows from here.
    if (!_init) {
        SetText(LoadingText);
        SetInteractable(false);
    }
    IAPItem::Initialize();
}

void PurchasedButton::OnInitialized() {
    PurchaseIAPItem::OnInitialized();
    _init = true;
    if (Button()) RefreshTexts();
}

void PurchasedButton::RefreshTexts() {
    SetInteractable(true);
    SetText(Price());
    if (introductoryPriceText) introductoryPriceText->SetText(IntroductoryPrice());
}

void PurchasedButton::OnTap() {
    if (!_rewards) return;
    try {
        _newRewards = CopyOf(*_rewards);
    } catch (const std::exception& error) {
        framework::Debugger::LogWarning("PurchasedButton " + ProductId() +
                                        ": the rewards could not be copied (" + error.what() +
                                        "); the purchase goes on without them");
        _newRewards = std::vector<std::shared_ptr<Reward>>();
    }
    Execute();
    // The service took the copy if it accepted the purchase; a refused one keeps nothing.
    _newRewards.reset();
    if (UIButton* button = Button()) Click.Raise(*button);
}

std::optional<std::vector<std::shared_ptr<Reward>>> PurchasedButton::TakeSnapshot() {
    auto snapshot = std::move(_newRewards);
    _newRewards.reset();
    return snapshot;
}

bool PurchasedButton::Interactable() {
    UIButton* button = Button();
    return button && button->Interactable();
}

void PurchasedButton::SetInteractable(bool value) {
    if (UIButton* button = Button()) button->SetInteractable(value);
}

bool PurchasedButton::Enabled() {
    UIButton* button = Button();
    return button && button->Enabled();
}

void PurchasedButton::SetEnabled(bool value) {
    if (UIButton* button = Button()) button->SetEnabled(value);
}

std::string PurchasedButton::Text() const {
    return priceText ? priceText->GetText() : "";
}

void PurchasedButton::SetText(std::string text) {
    if (priceText) priceText->SetText(std::move(text));
}

void PurchasedButton::OnPurchaseFailed(engine::sdk::PurchaseFailureReason reason) {
    _newRewards.reset();
    PurchaseIAPItem::OnPurchaseFailed(reason);
}

void PurchasedButton::OnPurchaseCompleted(engine::sdk::Product& product) {
    // The service granted the kept copy and shows it; the button only tells its owner.
    _newRewards.reset();
    PurchaseIAPItem::OnPurchaseCompleted(product);
}

void PurchasedButton::Destruct(bool isQuit) {
    Unhook();
    _button.Reset();
    PurchaseIAPItem::Destruct(isQuit);
}

void PurchasedButton::OnDestroy() {
    Unhook();
    PurchaseIAPItem::OnDestroy();
}

}  // namespace game
