#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIComponent.h"

namespace game {

class CoinConsumer;
class UIButton;

// The toast a one-away submit opens. From a remotely set level on it sells, for coins, a look at
// which selected tile is the odd one; the controller marks that tile when Showed is raised.
class ShowWrongAnswer : public framework::BaseUIComponent {
public:
    static constexpr const char* PriceKey = "show_wrong_word";
    static constexpr const char* LevelKey = "show_wrong_word_level";
    static constexpr const char* PayReason = "wrong_word";
    static constexpr double ShowSeconds = 0.3;
    static constexpr double CloseSeconds = 0.4;

    // Raised after the player paid.
    engine::Event<ShowWrongAnswer&> Showed;

    // Set by the template.
    engine::Ref<UIButton> _showButton;
    engine::Ref<engine::ui::Text> _wrongWordPrice;

    // The reveal's price in coins; none, logged, when the remote prices lack it.
    static std::optional<int> Price();

    // Pops in for the level; the reveal button only from "show_wrong_word_level" on and only with
    // a price. The callback runs when the pop-in ends.
    void ShowToast(int levelNo, std::function<void()> callback = {});
    // Shrinks away, then destroys the toast; a second call changes nothing.
    void CloseToast();
    bool IsClosing() const { return _closing; }
    // The reveal button's tap: pays, or opens what sells coins.
    void Reveal();

protected:
    void OnStarted() override;
    void OnDestroy() override;

private:
    std::shared_ptr<CoinConsumer> _consumer;
    engine::tween::SequenceHandle _sequence;
    engine::EventToken _clickToken = 0;
    bool _closing = false;
};

}  // namespace game
