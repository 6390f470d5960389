#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/text/TextAdapter.h"
#include "framework/ui/BaseUIComponent.h"
#include "framework/zui/UIElement.h"
#include "game/bubble/BubbleItem.h"

namespace game {

class BubbleItemContainer;
class Reward;

// A speech-bubble tooltip beside a tapped element: a row of reward icons with amounts, or one
// line of text. Initialize fills it unseen, Show reveals it a frame later (after layout) shifted
// to stay on screen, and the next touch that begins hides it.
class ItemsBubbleComponent : public framework::BaseUIComponent {
public:
    using BubbleItem = game::BubbleItem;
    // The gap kept to the screen's edge, in pixels.
    static constexpr float EdgeMargin = 20;

    // Set by the scene; the animation and the arrow may be absent.
    engine::Ref<framework::zui::UIElement> animation;
    // The body, shifted sideways to stay on screen.
    engine::Ref<engine::RectTransform> parent;
    // Placed at the requested point; holds the body and the arrow.
    engine::Ref<BubbleItemContainer> rewardsContainer;
    engine::Ref<framework::TextAdapter> text;
    engine::Ref<engine::RectTransform> arrow;
    engine::Ref<engine::ui::CanvasGroup> group;

    // Each form cancels the icon loads of what the bubble showed before.
    void Initialize(std::vector<BubbleItem> items, engine::Vector3 point, bool enabledText,
                    float preferedWidth);
    // The items from the rewards, their icons starting to load now.
    void Initialize(const std::vector<std::shared_ptr<Reward>>& rewards, engine::Vector3 point,
                    bool enabledText, float preferedWidth);
    void Initialize(const std::string& line, engine::Vector3 point);
    // Starts ShowAsync without waiting for it.
    void Show();
    // Waits a frame for the layout, keeps the body on screen, then reveals it. A failure ends the
    // show and is logged.
    engine::Task<> ShowAsync();
    void Hide();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::CancellationToken RenewToken();
    void CancelToken();
    void Reset(engine::Vector3 point);
    void Fill(std::vector<BubbleItem> items, bool enabledText, float preferedWidth);

    engine::Vector3 _firstPosition;
    engine::Vector3 _firstArrowPosition;
    std::unique_ptr<engine::CancellationTokenSource> _token;
};

}  // namespace game
