#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "framework/text/TextAdapter.h"
#include "framework/ui/BaseUIComponent.h"
#include "game/rewards/Reward.h"

namespace game {

// A reward view: its amount text and its icon. A re-Initialize or destroying the view cancels the
// icon load still running, so a slow load never lands on the wrong reward or a destroyed view.
class RewardComponent : public framework::BaseUIComponent {
public:
    // Set by the template; either may be empty.
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<framework::TextAdapter> text;

    // Shows the reward: the text at once, the icon when its load ends. Null is ignored.
    void Initialize(std::shared_ptr<game::Reward> reward);
    // The reward shown, none before Initialize.
    const std::shared_ptr<game::Reward>& GetReward() const { return _reward; }
    // The amount text, empty without a text.
    std::string Text() const;
    // Shows or hides the text's object; nothing without a text.
    void EnabledText(bool enabled);
    bool IsTextShow() const;

protected:
    void OnDestroy() override;
    // The text of the reward: its formatted amount.
    virtual void SetText(const game::Reward& reward);
    virtual void SetSprite(std::shared_ptr<engine::render::Sprite> sprite);

private:
    static engine::Task<> LoadIcon(engine::Ref<RewardComponent> self, std::shared_ptr<game::Reward> reward,
                                   engine::CancellationToken token);

    std::shared_ptr<game::Reward> _reward;
    engine::CancellationTokenSource _token;
};

}  // namespace game
