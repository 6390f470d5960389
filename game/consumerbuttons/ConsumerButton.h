#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "game/consumers/Consumer.h"
#include "game/ui/UIButton.h"

namespace game {

// A button bound to one price: a tap pays it and tells the owner, and when the player cannot pay
// it opens the popup that sells what is missing. A failure inside the payment is logged and the
// button stays usable.
class ConsumerButton : public UIButton {
public:
    // The consumer's success callback ran, with its result.
    engine::Event<ConsumerButton&, bool> Executed;
    // The player could not pay.
    engine::Event<ConsumerButton&> NonExecuted;

    // Set by the scene: the background, taken from the background table by the consumer's name.
    engine::Ref<engine::ui::Image> background;
    // The bound consumer's name ("free" before binding) and price in decimal ("" before).
    std::string Name = "free";
    std::string Amount;

    const std::shared_ptr<game::Consumer>& Consumer() const { return _consumer; }
    bool IsInitialized() const { return _consumer != nullptr; }

    // Binds the consumer; the previous one no longer updates the button. Null is ignored.
    virtual void Initialize(std::shared_ptr<game::Consumer> consumer);

protected:
    void OnButtonClick() override;
    void OnDestroy() override;
    // The bound consumer's price changed; Amount already shows it.
    virtual void OnConsumerAmountChanged(int amount);
    // Loads the consumer's icon and hands it to apply, unless a newer load or the button's end
    // came first. The previous load is cancelled.
    void LoadIcon(std::function<void(std::shared_ptr<engine::render::Sprite>)> apply);

private:
    void StopListening();
    static engine::Task<> LoadIconAsync(engine::Ref<ConsumerButton> self,
                                        std::shared_ptr<game::Consumer> consumer,
                                        engine::CancellationToken token,
                                        std::function<void(std::shared_ptr<engine::render::Sprite>)> apply);

    std::shared_ptr<game::Consumer> _consumer;
    engine::EventToken _amountToken = 0;
    engine::CancellationTokenSource _iconToken;
};

}  // namespace game
