/*
 * Fills, places and reveals one bubble that is reused for successive contents. Each Initialize
 * renews the load token, puts the body and arrow back where Awake found them, then sets up either
 * the row or the text line. ShowAsync corrects the horizontal position a frame later and raises
 * the alpha. Hide drops the alpha and cancels the loads, but leaves the row's views for the next
 * Reset to clear. Fill reads the token, so RenewToken has to run before it.
 */
#include "game/bubble/ItemsBubbleComponent.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "engine/ui/Canvas.h"
#include "framework/extensions/RectTransformExtension.h"
#include "game/bubble/BubbleItemComponent.h"
#include "game/bubble/BubbleItemContainer.h"
#include "game/rewards/Reward.h"

namespace game {

void ItemsBubbleComponent::Awake() {
    BaseUIComponent::Awake();
    // The resting places set in the scene, recorded so that Reset can undo the sideways shift of
    // an earlier show.
    if (parent) _firstPosition = parent->LocalPosition();
    if (arrow) _firstArrowPosition = arrow->LocalPosition();
}

engine::CancellationToken ItemsBubbleComponent::RenewToken() {
    // Loads still running for the last contents must not land on the new ones.
    CancelToken();
    _token = std::make_unique<engine::CancellationTokenSource>();
    return _token->Token();
}

void ItemsBubbleComponent::CancelToken() {
    // With no source there is nothing to cancel, so Hide and OnDestroy can call this repeatedly.
    if (!_token) return;
    _token->Cancel();
    _token.reset();
}

void ItemsBubbleComponent::Reset(engine::Vector3 point) {
    // Stays transparent until ShowAsync has measured and shifted the body.
    if (group) group->SetAlpha(0);
    if (parent) parent->SetLocalPosition(_firstPosition);
    if (arrow) arrow->SetLocalPosition(_firstArrowPosition);
    if (rewardsContainer) {
        rewardsContainer->Transform().SetPosition(point);
        rewardsContainer->Clear();
    }
}

void ItemsBubbleComponent::Initialize(std::vector<BubbleItem> items, engine::Vector3 point, bool enabledText,
                                      float preferedWidth) {
    RenewToken();
    Reset(point);
    Fill(std::move(items), enabledText, preferedWidth);
}

void ItemsBubbleComponent::Initialize(const std::vector<std::shared_ptr<Reward>>& rewards,
                                      engine::Vector3 point, bool enabledText, float preferedWidth) {
    // Taken before the loop because the icons start loading under it. Fill passes on a token from
    // the same source, so one cancel reaches both. Null rewards give no item.
    const engine::CancellationToken token = RenewToken();
    std::vector<BubbleItem> items;
    for (const auto& reward : rewards) {
        if (!reward) continue;
        items.emplace_back(reward->GetIcon(token), reward->GetFormatedAmount(), reward->Type());
    }
    Reset(point);
    Fill(std::move(items), enabledText, preferedWidth);
}

void ItemsBubbleComponent::Fill(std::vector<BubbleItem> items, bool enabledText, float preferedWidth) {
    if (text) {
        // Removes the line a previous text form may have left, since both forms share the bubble.
        text->SetText("");
        text->GetGameObject().SetActive(false);
    }
    if (rewardsContainer) {
        rewardsContainer->Add(std::move(items), _token->Token(), [&](BubbleItemComponent& view) {
            view.EnabledText(enabledText);
            view.SetPreferedWidth(preferedWidth);
        });
    }
    GetGameObject().SetActive(true);
}

void ItemsBubbleComponent::Initialize(const std::string& line, engine::Vector3 point) {
    RenewToken();
    Reset(point);
    if (text) {
        text->GetGameObject().SetActive(true);
        text->SetText(line);
    }
    GetGameObject().SetActive(true);
}

void ItemsBubbleComponent::Show() {
    engine::Forget(ShowAsync().BindTo(*this), "items bubble show");
}

engine::Task<> ItemsBubbleComponent::ShowAsync() {
    co_await engine::NextFrame();
    if (parent && !framework::RectTransformExtension::IsInsideViewport(*parent)) {
        const engine::Rect rect = framework::RectTransformExtension::GetScreenRect(*parent);
        const float half = rect.width / 2;
        const float centre = rect.x + half;
        const auto width = static_cast<float>(engine::render::Screen::Width());
        const engine::ui::Canvas* canvas = GetGameObject().GetComponentInParent<engine::ui::Canvas>();
        // The rect is measured in screen pixels but the shift is applied in local units, so it is
        // divided by the canvas scale; a missing canvas or a scale of zero counts as 1.
        const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
        float shift = 0;
        // With scale 2, a body at x -30 and 200 wide has its left edge at -30, so the shift is 50
        // / 2 = 25 units and the edge lands at 20 pixels. On a 1000 pixel screen, a body at x 900
        // ends at 1100, giving (1000 - 1120) / 2 = -60 and a right edge at 980. A body that is out
        // only vertically keeps a shift of 0.
        if (centre < width / 2 && centre - half < 0) {
            shift = std::abs(centre - half - EdgeMargin) / scale;
        } else if (centre >= width / 2 && centre + half > width) {
            shift = (width - (centre + half + EdgeMargin)) / scale;
        }
        engine::Vector3 body = parent->LocalPosition();
        body.x += shift;
        parent->SetLocalPosition(body);
        // The arrow keeps pointing at the same spot.
        if (arrow) {
            engine::Vector3 tip = arrow->LocalPosition();
            tip.x -= shift;
            arrow->SetLocalPosition(tip);
        }
    }
    if (group) group->SetAlpha(1);
    if (animation) animation->ChangeVisibility(true);
}

void ItemsBubbleComponent::Hide() {
    if (group) group->SetAlpha(0);
    CancelToken();
    if (animation) animation->ChangeVisibilityImmediate(false);
}

void ItemsBubbleComponent::Update() {
    BaseUIComponent::Update();
    // Only the frame in which the first touch begins counts; a finger that is held or dragged does
    // not hide the bubble.
    if (engine::input::Input::TouchCount() > 0 &&
        engine::input::Input::GetTouch(0).phase == engine::input::TouchPhase::Began)
        Hide();
}

void ItemsBubbleComponent::OnDestroy() {
    CancelToken();
    BaseUIComponent::OnDestroy();
}

}  // namespace game
