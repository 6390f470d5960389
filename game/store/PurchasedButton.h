#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/purchasing/PurchaseIAPItem.h"
#include "framework/text/TextAdapter.h"
#include "game/ui/UIButton.h"

namespace game {

class Reward;

// The buy button of every row, card, pack and offer: a purchase item over the UIButton on the
// same object that knows what its product grants. A tap hands a fresh copy of the rewards to the
// purchase service, which keeps it by product id and grants it when the store delivers; the
// button itself grants nothing and only reports the outcome (Completed, Failed).
class PurchasedButton : public framework::PurchaseIAPItem {
public:
    static constexpr const char* LoadingText = "Loading...";

    // Raised after a tap that had rewards, whatever the service did with the purchase.
    engine::Event<UIButton&> Click;

    // Set by the scene: the price and, optionally, the introductory price.
    engine::Ref<framework::TextAdapter> priceText;
    engine::Ref<framework::TextAdapter> introductoryPriceText;

    // Keeps its own copy of the list and binds the product (at once, or when the service is ready).
    void Initialize(std::vector<std::shared_ptr<Reward>> rewards);
    // The rewards a purchase grants; null until Initialize.
    const std::vector<std::shared_ptr<Reward>>* Rewards() const { return _rewards ? &*_rewards : nullptr; }
    bool IsBound() const { return _init; }

    // The copy taken by the last tap, handed over once; none when no tap waits for the service.
    std::optional<std::vector<std::shared_ptr<Reward>>> TakeSnapshot();

    // The UIButton's flags and the price text; false and "" without them.
    bool Interactable();
    void SetInteractable(bool value);
    bool Enabled();
    void SetEnabled(bool value);
    std::string Text() const;
    void SetText(std::string text);

    void OnPurchaseFailed(engine::sdk::PurchaseFailureReason reason) override;
    void OnPurchaseCompleted(engine::sdk::Product& product) override;
    void Destruct(bool isQuit) override;

    // Taps the button as the player would; what the UIButton's Click runs.
    void OnTap();

protected:
    void Awake() override;
    void OnInitialized() override;
    void OnDestroy() override;

private:
    UIButton* Button();
    void Hook();
    void Unhook();
    void RefreshTexts();

    engine::Ref<UIButton> _button;
    bool _lookedUp = false;
    engine::EventToken _clickToken = 0;
    bool _init = false;
    std::optional<std::vector<std::shared_ptr<Reward>>> _rewards;
    std::optional<std::vector<std::shared_ptr<Reward>>> _newRewards;
};

}  // namespace game
