#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Text.h"
#include "game/consumers/ConsumerType.h"
#include "game/ui/UIButton.h"

namespace game {

class Collector;
class Consumer;

// One booster under the board. It decides from the level number whether the booster is open,
// shows the player's stock, asks the level controller to apply the booster and charges only
// after the controller reports it applied.
class BoosterButton : public UIButton {
public:
    // (applied, free): whether the booster acted on the board, and whether this use costs nothing.
    using Result = std::pair<bool, bool>;
    // Called with whether the stock (or a free use) allows the booster.
    using Callback = std::function<Result(bool isActivate)>;

    // Raised after every successful use, charged or free.
    engine::Event<BoosterButton&> Executed;

    // Set by the scene; any may be empty.
    ConsumerType type = ConsumerType::Hint;
    // "Lvl {0}" with the unlock level, shown while locked.
    engine::Ref<engine::ui::Text> unlockTextLevel;
    // The stock, shown while open and not free.
    engine::Ref<engine::GameObject> boosterAmountText;
    // The free label, shown while open and free.
    engine::Ref<engine::GameObject> boosterFreeText;
    engine::Ref<engine::GameObject> icon;
    engine::Ref<engine::GameObject> lockIcon;
    // The counter that shows the stock.
    engine::Ref<Collector> collector;

    // "{type}_unlock_level" from the remote game config.
    virtual int UnlockLevel() const;
    // Once per level: stores both, opens the booster from the level number.
    virtual void Initialize(Callback callback, int levelNo);
    // The stock into the counter; nothing without a collector.
    void SetValue(int value, bool animated);
    bool IsUnlocked() const;
    bool IsFree() const { return _isFree; }
    void SetIsFree(bool value);
    bool Enabled() const override;
    void SetEnabled(bool value) override;
    // The refusal shake is running.
    bool IsShaking() const { return _shake.IsActive(); }
    // A new consumer of the button's type for one use.
    std::shared_ptr<Consumer> GetConsumer() const;

protected:
    void OnStarted() override;
    void OnDestroy() override;
    void OnButtonClick() override;

    // Charges after an applied use; a missing result asks the callback with true first.
    virtual void HandleResult(std::optional<Result> result, const std::shared_ptr<Consumer>& consumer);
    // True when the consumer cannot pay and the button showed what to do instead.
    virtual bool HandleInactiveConsumer(const std::shared_ptr<Consumer>& consumer);
    virtual void HandleActiveComponents(bool isActive);
    virtual void OnValueChange(Collector& collector);

    const Callback& GetCallback() const { return _callback; }
    int LevelNo() const { return _levelNo; }
    // The refusal shake: ends a running one first.
    void Shake();

private:
    Callback _callback;
    int _levelNo = 0;
    bool _isFree = false;
    engine::tween::TweenHandle _shake;
    engine::EventToken _valueToken = 0;
    // A missing unlock level is reported once per button.
    mutable bool _unlockMissingLogged = false;
};

}  // namespace game
