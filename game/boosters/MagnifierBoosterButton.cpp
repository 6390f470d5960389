/*
 * Replaces the stock steps of the booster button with points and a rewarded ad. A press with too
 * few points shows the explanation; with enough, HandleResult checks that a reveal is possible,
 * runs the ad, and only then lets the base class ask the callback and charge the consumer.
 * ShowPoints redraws the bar, the ready icon and the shine from the user record after Initialize,
 * after a counter change and after a use. The flight animation is separate: its caller awaits it
 * with the target to fly to.
 */
#include "game/boosters/MagnifierBoosterButton.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tween/TweenTask.h"
#include "engine/tween/Tweens.h"
#include "game/config/RemoteConfig.h"
#include "game/consumers/RewardedVideosConsumer.h"
#include "game/player/UserManager.h"

namespace game {

engine::Task<> MagnifierBoosterButton::PlayActivationAnimation(engine::RectTransform& target) {
    if (!magnifierPrefab.IsValid()) {
        engine::Log::Warning("The magnifier has no flight template; the reveal goes on without it.");
        co_return;
    }
    engine::GameObject* flying = engine::Instantiate(magnifierPrefab, &GetGameObject());
    flying->SetActive(true);
    engine::RectTransform& rect = flying->Transform();
    engine::tween::SequenceHandle sequence = engine::tween::NewSequence();
    // The move lasts 0.5 seconds while the two scales split it: growth to 2 until 0.25, then
    // shrinking to 0 by 0.5, so the magnifier vanishes as it arrives. The target's position is
    // read once here, so a target that moves later is not followed.
    sequence.Append(engine::tween::Move(rect, target.Position(), 0.5).SetEase(engine::tween::Ease::Linear));
    sequence.Insert(0, engine::tween::Scale(rect, 2.0f, 0.25).SetEase(engine::tween::Ease::OutQuad));
    sequence.Insert(0.25, engine::tween::Scale(rect, 0.0f, 0.25).SetEase(engine::tween::Ease::InQuad));
    // Ties the sequence to the clone, so the tweens do not go on driving a transform that was
    // destroyed early. The completion handler tests its reference for the same reason.
    sequence.SetLink(*flying);
    engine::Ref<engine::GameObject> object(flying);
    sequence.OnComplete([object] {
        if (object) engine::Destroy(object.Get());
    });
    auto flight = engine::tween::ToTask(sequence);
    try {
        (void)co_await std::move(flight);
    } catch (const engine::OperationCanceled&) {
        // The tweens went down with the engine; the caller must not wait for a flight that is gone.
    }
}

void MagnifierBoosterButton::Initialize(Callback callback, int levelNo) {
    BoosterButton::Initialize(std::move(callback), levelNo);
    ShowPoints();
}

void MagnifierBoosterButton::Update() {
    BoosterButton::Update();
    // The count is checked before GetTouch(0), which needs at least one touch to read.
    if (!infoText || engine::input::Input::TouchCount() == 0) return;
    if (engine::input::Input::GetTouch(0).phase == engine::input::TouchPhase::Began)
        infoText->ChangeVisibilityImmediate(false);
}

void MagnifierBoosterButton::HandleResult(std::optional<Result> result,
                                          const std::shared_ptr<Consumer>& consumer) {
    // Asked before the ad, so the player never watches one for a reveal that cannot happen.
    if (canApply && !canApply()) {
        Shake();
        return;
    }
    auto ad = std::make_shared<RewardedVideosConsumer>();
    ad->Reason = "magnifier";
    // The ad consumer forgets its reward once it is gone, so it lives until the next use.
    _ad = ad;
    engine::Ref<MagnifierBoosterButton> self(this);
    ad->Execute([self, result, consumer](bool) {
        if (!self) return;
        // The qualified name bypasses the override; a virtual call would come back here and start
        // another ad. An empty result makes the base ask the callback now, so the reveal waits
        // until the ad has reported.
        self->BoosterButton::HandleResult(result, consumer);
        self->ShowPoints();
    });
}

bool MagnifierBoosterButton::HandleInactiveConsumer(const std::shared_ptr<Consumer>& consumer) {
    if (consumer->IsActive()) return false;
    if (infoText) infoText->ChangeVisibility(true);
    PlaySound();
    return true;
}

// Does not call the base version, so the amount and free labels are left alone. The explanation is
// hidden whenever the button is opened or locked.
void MagnifierBoosterButton::HandleActiveComponents(bool isActive) {
    if (lockIcon) lockIcon->SetActive(!isActive);
    if (unlockTextLevel) unlockTextLevel->GetGameObject().SetActive(!isActive);
    if (icon) icon->SetActive(isActive);
    if (infoText) infoText->ChangeVisibilityImmediate(false);
}

void MagnifierBoosterButton::OnValueChange(Collector&) {
    ShowPoints();
}

float MagnifierBoosterButton::Fill() const {
    const User* record = UserManager::Record();
    const int points = record ? record->MagnifierPoint() : 0;
    int required = 0;
    try {
        required = RemoteConfig::GetGameConfig("magnifier_required_points");
    } catch (const std::out_of_range& error) {
        if (!_requiredMissingLogged) {
            engine::Log::Warning(std::string(error.what()) + " The magnifier never fills.");
            _requiredMissingLogged = true;
        }
        return 0;
    }
    // Guards the division: zero would divide by zero, and a negative requirement would give a
    // meaningless fill.
    if (required <= 0) return 0;
    // Both sides are cast first, since integer division would drop the fraction: 30 of 40 points
    // gives 0.75. The value is not capped, so 50 of 40 gives 1.25, which ShowPoints still treats
    // as full.
    return static_cast<float>(points) / static_cast<float>(required);
}

void MagnifierBoosterButton::ShowPoints() {
    const float fill = Fill();
    const bool full = fill >= 1;
    if (loadBar) loadBar->SetFillAmount(fill);
    if (rewardedReadyIcon) rewardedReadyIcon->SetActive(full);
    if (!shine) return;
    // The shine is switched only when its state differs, so repeated refreshes do not restart a
    // running effect.
    if (full && !shine->IsPlaying()) shine->Play();
    if (!full && shine->IsPlaying()) shine->Stop();
}

}  // namespace game
