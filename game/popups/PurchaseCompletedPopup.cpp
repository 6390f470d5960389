/*
 * Fills a row holder from a reward list, scales it to fit, and turns the Continue tap into one
 * flight of icons. Awake records the holder's size; each fill drops the old rows, builds new ones
 * and measures them against that recorded size. The tap gathers the live rows' rewards and
 * positions for the collector, whose callbacks come back as this popup's events. A fill counter
 * ties those callbacks to the fill they started from, so a refill silences earlier flights.
 */
#include "game/popups/PurchaseCompletedPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "framework/core/Debugger.h"
#include "framework/extensions/EnumExtension.h"
#include "framework/extensions/TransformExtension.h"
#include "game/audio/GameAudioManager.h"
#include "game/rewards/Reward.h"
#include "game/rewards/RewardCollector.h"
#include "game/rewards/RewardComponent.h"
#include "game/ui/UIButton.h"

namespace game {

void PurchaseCompletedPopup::Awake() {
    BasePopup::Awake();
    // Must be read before the first FitRewards, which resizes the holder: a later reading would
    // make each fit build on the one before. Without it the size stays zero and FitRewards leaves
    // the holder alone.
    if (rewardsParent) _rewardsSize = rewardsParent->Size();
    if (continueButton) {
        continueButton->Click.Subscribe([this](UIButton&) { OnContinueClick(); }, *this);
    } else {
        framework::Debugger::LogError(GetGameObject().Path() +
                                      ": the purchase summary has no Continue button");
    }
}

void PurchaseCompletedPopup::OnPopupShowStarted() {
    BasePopup::OnPopupShowStarted();
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayRewardScreen();
}

void PurchaseCompletedPopup::Initialize(std::string title, std::vector<std::shared_ptr<Reward>> rewards) {
    // Counts even when the holder is missing, so callbacks of an earlier flight fail the
    // comparison in Collect from here on.
    ++_fill;
    _collected = false;
    _rewardComponents.clear();
    _title = std::move(title);
    _rewards = std::move(rewards);
    if (titleText) titleText->SetText(_title);
    engine::RectTransform* parent = rewardsParent.Get();
    if (!parent) {
        framework::Debugger::LogError(GetGameObject().Path() +
                                      ": the purchase summary has no place for its rows");
        return;
    }
    framework::TransformExtension::Clear(*parent);
    for (const std::shared_ptr<Reward>& reward : _rewards) {
        // Null entries stay in _rewards but get no row.
        if (!reward) continue;
        const auto* look =
            framework::EnumExtension::GetCustomAttribute<EnumToShopRewardAttribute>(reward->Type());
        if (!look) continue;
        auto* row = look->GetComponent<RewardComponent>(&parent->GetGameObject());
        if (!row) continue;
        row->Initialize(reward);
        // FitRewards adds up the rows' sizes and applies no scale of their own, so each row has to
        // stand at 1.
        row->Transform().SetLocalScale({1, 1, 1});
        _rewardComponents.emplace_back(row);
    }
    FitRewards(*parent);
}

// Example: padding 20, three rows of 200 and spacing 10 need 640. In a holder built 480 wide the
// scale is 0.75, and the width is set to 480 / 0.75 = 640, which is drawn as 480 again.
void PurchaseCompletedPopup::FitRewards(engine::RectTransform& parent) {
    const auto* group = parent.GetGameObject().GetComponent<engine::ui::HorizontalLayoutGroup>();
    // A positive width also keeps the scale above zero for the divisions below.
    if (!group || _rewardsSize.x <= 0 || _rewardsSize.y <= 0) return;
    float needed = group->Padding().Horizontal();
    const std::vector<RewardComponent*> rows = RewardComponents();
    for (const RewardComponent* reward : rows) needed += reward->Transform().Size().x;
    // Gaps lie only between rows. The test also keeps size() - 1 from wrapping to a huge number
    // when there are no rows.
    if (rows.size() > 1) needed += group->Spacing() * static_cast<float>(rows.size() - 1);
    // Never enlarges; a fill that fits gets 1, which undoes the shrinking of a longer one before
    // it.
    const float scale = needed > _rewardsSize.x ? _rewardsSize.x / needed : 1.0f;
    parent.SetLocalScale({scale, scale, 1});
    parent.SetSizeWithCurrentAnchors(0, _rewardsSize.x / scale);
    parent.SetSizeWithCurrentAnchors(1, _rewardsSize.y / scale);
}

// Rows destroyed since the fill are left out, so callers may use the pointers unchecked.
std::vector<RewardComponent*> PurchaseCompletedPopup::RewardComponents() const {
    std::vector<RewardComponent*> rows;
    for (const auto& row : _rewardComponents) {
        if (row) rows.push_back(row.Get());
    }
    return rows;
}

void PurchaseCompletedPopup::OnContinueClick() {
    Continue.Raise(*this);
    if (!_collected) {
        // Set before Collect raises anything, so a listener that triggers Continue again cannot
        // start a second flight.
        _collected = true;
        Collect();
    }
    // Last, because PurchasePopupQueueCommand must hear CollectStarted before the hide completes,
    // or it would end its step with the icons still in the air.
    if (hideOnContinue) Hide(false);
}

void PurchaseCompletedPopup::Collect() {
    std::vector<RewardCollector::RewardCollectData> datas;
    for (RewardComponent* row : RewardComponents()) {
        if (row->GetReward()) datas.push_back({row->GetReward(), row->Transform().Position()});
    }
    // With nothing to fly neither collect event is raised, so listeners must not wait for
    // CollectCompleted.
    if (datas.empty()) return;
    CollectStarted.Raise(*this);
    // The callbacks may run after the popup is destroyed; the Ref then yields null where a
    // captured this would dangle.
    const engine::Ref<PurchaseCompletedPopup> self(this);
    const unsigned fill = _fill;
    const auto current = [self, fill]() -> PurchaseCompletedPopup* {
        PurchaseCompletedPopup* popup = self.Get();
        return popup && popup->_fill == fill ? popup : nullptr;
    };
    RewardCollector::Collect(
        datas,
        [current] {
            if (PurchaseCompletedPopup* popup = current()) popup->CollectCompleted.Raise(*popup);
        },
        [current](Reward& reward) {
            if (PurchaseCompletedPopup* popup = current())
                popup->RewardCollectCompleted.Raise(*popup, reward);
        });
}

}  // namespace game
