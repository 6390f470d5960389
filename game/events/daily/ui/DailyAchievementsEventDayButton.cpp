/*
 * Keeps a day button's look in step with what the page tells it and passes taps on as
 * OnDayButtonClick with its Index. It holds no event data: the setters switch template objects on
 * and off, and an unset object is skipped. Start subscribes to the click and OnDestroy releases
 * it.
 */
#include "game/events/daily/ui/DailyAchievementsEventDayButton.h"

#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "framework/pooling/ParticleManager.h"

namespace game {
namespace {

void Activate(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// Index is read at the tap, not here, so the page may set it after the subscription is made.
void DailyAchievementsEventDayButton::Start() {
    if (uiButton) _click = uiButton->Click.Subscribe([this](UIButton&) { OnDayButtonClick.Raise(Index); }, *this);
}

void DailyAchievementsEventDayButton::OnDestroy() {
    if (uiButton) uiButton->Click.Unsubscribe(_click);
    _click = 0;
    BaseUIComponent::OnDestroy();
}

void DailyAchievementsEventDayButton::SetText(const std::string& value) {
    if (text) text->SetText(value);
}

void DailyAchievementsEventDayButton::SetSelected(bool isSelected) {
    _selected = isSelected;
    if (image) image->SetSprite(isSelected ? selected : unSelected);
    SetAlpha(isSelected ? 1.0f : UnselectedAlpha);
}

// Read from the lock image itself, so a button without one reports open even after
// SetLocked(true).
bool DailyAchievementsEventDayButton::IsLocked() const { return lockImage && lockImage->ActiveSelf(); }

void DailyAchievementsEventDayButton::SetLocked(bool locked, bool playParticle) {
    Activate(lockImage, locked);
    if (playParticle && !locked)
        engine::Forget(PlayParticleNextFrame(engine::Ref<DailyAchievementsEventDayButton>(this)), "DayButton.Unlocked");
}

// Static, with the button held as a Ref: the button may be destroyed during the one-frame wait, so
// it is tested again before use.
engine::Task<> DailyAchievementsEventDayButton::PlayParticleNextFrame(engine::Ref<DailyAchievementsEventDayButton> self) {
    co_await engine::NextFrame();
    if (!self || !self->lockImage || !self->lockImage->Parent()) co_return;
    // Held by the button, so the burst stays on the lock while the popup is still sliding in.
    framework::ParticleManager::Create(UnlockedParticle, self->lockImage->Transform().LocalPosition(),
                                       &self->lockImage->Parent()->Transform());
}

void DailyAchievementsEventDayButton::SetClaimableMissionAmount(int amount) {
    // An amount of 3 shows the red badge with "3", 0 shows neither badge nor tick, and
    // ALL_MISSIONS_CLAIMED shows the tick alone.
    const bool counted = amount != 0 && amount != ALL_MISSIONS_CLAIMED;
    Activate(redNotificationImage, counted);
    Activate(tickImage, amount == ALL_MISSIONS_CLAIMED);
    if (claimableMissionAmountText) claimableMissionAmountText->SetText(counted ? std::to_string(amount) : "");
}

void DailyAchievementsEventDayButton::SetEnded() {
    Activate(redNotificationImage, false);
    Activate(tickImage, false);
    Activate(lockImage, false);
}

}  // namespace game
