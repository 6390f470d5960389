/*
 * Draws one mission row and turns a tap on its claim button into a single event carrying the
 * mission's index. Initialize drops the old subscriptions, stores the new mission, paints the row
 * and then listens for progress, which redraws the bar and can bring up the claim button. A press
 * only raises the event; the mission's own state is not changed here.
 */
#include "game/events/currency/ui/CurrencyChallengeMissionComponent.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/tasks/Forget.h"
#include "engine/tasks/Task.h"
#include "framework/core/Debugger.h"
#include "game/events/missions/BaseMission.h"
#include "game/rewards/Reward.h"

namespace game {
namespace {

// The parameters are taken by value because the coroutine outlives the call that starts it; its
// own copy of the reward pointer keeps the reward alive while the icon loads.
engine::Task<> LoadIcon(engine::Ref<engine::ui::Image> image, std::shared_ptr<Reward> reward,
                        engine::CancellationToken token) {
    try {
        engine::Task<std::shared_ptr<engine::render::Sprite>> icon = reward->GetIcon(token);
        std::shared_ptr<engine::render::Sprite> sprite = co_await std::move(icon);
        // The row may have been destroyed during the wait, so the token and image are checked
        // again before use.
        if (token.IsCancellationRequested() || !image || !sprite) co_return;
        image->SetSprite(std::move(sprite));
        image->SetColor(engine::Color::White());
    } catch (const std::exception&) {
        // The template's picture stays.
    }
}

}  // namespace

void CurrencyChallengeMissionComponent::Initialize(std::shared_ptr<BaseMission> mission, int index, bool isEnded) {
    // Must run before _mission is replaced, since it unsubscribes through the old mission.
    StopListening();
    _mission = std::move(mission);
    _missionIndex = index;
    _buttonClaimClicked = false;
    if (!_mission) return;
    ShowClaimButton();
    // An ended event's row gets no more than its claim button here: no title, bar or reward, and
    // no progress subscription.
    if (isEnded) return;
    if (missionTitleIcons)
        missionTitleIcons->SetText(_mission->GetMissionTitle());
    else if (missionTitleText)
        missionTitleText->SetText(_mission->GetMissionTitle());
    PrepareMissionBackgroundUI();
    ShowProgress();
    ShowRewardIcon();
    if (rewardText && _mission->GetReward()) rewardText->SetText(_mission->GetReward()->GetFormatedAmount());
    // A purchase made on the page counts while the page is open.
    _progressToken = _mission->ProgressChanged.Subscribe([this](BaseMission&) { OnProgressChanged(); }, *this);
}

void CurrencyChallengeMissionComponent::ShowClaimButton() {
    const bool claimable = _mission->IsCompleted() && !_mission->IsClaimed();
    UIButton* button = claimButton.Get();
    if (!button) return;
    button->GetGameObject().SetActive(claimable);
    // Both Initialize and OnProgressChanged come through here, so a nonzero token stops a second
    // subscription, which would handle each tap twice.
    if (claimable && !_claimToken)
        _claimToken = button->Click.Subscribe([this](UIButton&) { OnClaimButtonPressed(); }, *this);
}

void CurrencyChallengeMissionComponent::ShowProgress() {
    SliderProgress* bar = progress.Get();
    if (!bar) return;
    bar->Initialize(static_cast<float>(_mission->Progress()), 0, static_cast<float>(_mission->Count()));
    // The label is read back from the bar so the two agree, and the casts drop the decimals:
    // "3/10", not "3.000000/10.000000".
    if (progressText)
        progressText->SetText(std::to_string(static_cast<int>(bar->Value())) + "/" +
                              std::to_string(static_cast<int>(bar->Max())));
}

void CurrencyChallengeMissionComponent::OnProgressChanged() {
    if (!_mission) return;
    ShowProgress();
    // After an accepted press the mission may still read as unclaimed; the click flag keeps a late
    // progress change from bringing the button back.
    if (_mission->IsCompleted() && !_mission->IsClaimed() && !_buttonClaimClicked) {
        ShowClaimButton();
        PrepareMissionBackgroundUI();
    }
}

void CurrencyChallengeMissionComponent::ShowRewardIcon() {
    const std::shared_ptr<Reward>& reward = _mission->GetReward();
    if (!reward || !rewardImage) return;
    engine::Task<> load = LoadIcon(rewardImage, reward, _token.Token());
    engine::Forget(std::move(load.BindTo(*this)), "currency challenge reward icon");
}

void CurrencyChallengeMissionComponent::PrepareMissionBackgroundUI() {
    if (!_mission) return;
    const bool claimed = _mission->IsClaimed();
    // Completed and claimed rows share this background; the steps after the early return below add
    // the text and fading for claimed ones.
    if (_mission->IsCompleted() || claimed) {
        if (mainBG && claimedBG) {
            mainBG->SetSprite(claimedBG);
            if (darkerImage) darkerImage->SetSprite(darkerClaim);
        }
        if (container) container->SetActive(false);
    } else if (darkerImage) {
        darkerImage->SetSprite(darkerNormal);
    }
    if (!claimed) return;
    if (claimedText) claimedText->SetActive(true);
    if (fader) fader->SetAlpha(ClaimedAlpha);
    if (darkerImage) {
        // The current colour is read first so that only its alpha changes and the tint stays.
        engine::Color color = darkerImage->GetColor();
        color.a = ClaimedAlpha;
        darkerImage->SetColor(color);
    }
}

void CurrencyChallengeMissionComponent::DisableClaimButton() {
    if (UIButton* button = claimButton.Get()) button->GetGameObject().SetActive(false);
}

void CurrencyChallengeMissionComponent::SetLockStatus(bool locked) {
    // A claimed row keeps its done look, so later lock changes pass it by.
    if (_mission && _mission->IsClaimed()) return;
    _locked = locked;
    if (lockedObject) lockedObject->SetActive(locked);
}

void CurrencyChallengeMissionComponent::OnClaimButtonPressed() {
    if (_buttonClaimClicked) return;
    // A locked press returns before the click flag is set, so the same button still works once the
    // row is unlocked.
    if (_locked) {
        framework::Debugger::Log("Locked!");
        return;
    }
    if (!_mission || !_mission->IsCompleted() || _mission->IsClaimed()) return;
    // Set before raising, so a second press, even one made from inside a handler, cannot raise the
    // claim again.
    _buttonClaimClicked = true;
    OnMissionRewardClaim.Raise(_missionIndex);
}

void CurrencyChallengeMissionComponent::StopListening() {
    if (claimButton) claimButton->Click.Unsubscribe(_claimToken);
    if (_mission) _mission->ProgressChanged.Unsubscribe(_progressToken);
    // Zeroed tokens let ShowClaimButton subscribe afresh when the row is initialized again.
    _claimToken = _progressToken = 0;
}

void CurrencyChallengeMissionComponent::OnDestroy() {
    _token.Cancel();
    StopListening();
    BaseUIComponent::OnDestroy();
}

}  // namespace game
