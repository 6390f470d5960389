/*
 * Runs the open and continue steps that chest popups share. Initialize puts the popup in its
 * closed state, the open button leads to StartAnimation, and the continue button sends the rewards
 * off and hides the popup. The fill counter ties delayed work to the contents it was started for:
 * both the one-second wait and the landing callback compare it before acting.
 */
#include "game/chests/BaseChestOpenPopup.h"

#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "framework/core/Debugger.h"
#include "game/rewards/RewardAttributes.h"
#include "game/rewards/RewardsContainer.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// The fill number is a copy while current refers to the popup's live counter, so the popup must be
// checked before current is read. A wait started at fill 3 does nothing once Initialize has moved
// the counter to 4.
engine::Task<> ShowAfterSecond(engine::Ref<BaseChestOpenPopup> popup, unsigned fill, const unsigned& current,
                               bool shown) {
    co_await engine::Delay(1.0);
    if (popup && fill == current) popup->ContinueButtonActivated(shown);
}

}  // namespace

void BaseChestOpenPopup::Awake() {
    BasePopup::Awake();
    if (continueButton) continueButton->Click.Subscribe([this](UIButton&) { OnContinueButtonClick(); }, *this);
    if (openButton) openButton->Click.Subscribe([this](UIButton&) { OnOpenButtonClick(); }, *this);
    if (!continueButton || !openButton)
        framework::Debugger::LogError(GetGameObject().Path() + ": the chest popup lacks its open or continue button");
}

void BaseChestOpenPopup::Initialize(BaseChestReward&, const std::vector<std::shared_ptr<Reward>>& contents) {
    // Outdates the waits and landing callbacks of the previous contents.
    ++_fill;
    _isCollected = false;
    if (rewardsContainer) {
        rewardsContainer->Clear();
        rewardsContainer->Add<EnumToShopRewardAttribute>(contents);
    }
    ContinueButtonActivated(false);
    // Opening hid these for the chest before.
    OpenButtonActivated(true);
    if (rewardsElement) rewardsElement->ChangeVisibilityImmediate(false);
}

void BaseChestOpenPopup::OnOpenButtonClick() {
    StartAnimation();
}

// Only removes the open button; a derived popup plays its opening and brings up Continue
// afterwards.
void BaseChestOpenPopup::StartAnimation() {
    OpenButtonActivated(false);
}

void BaseChestOpenPopup::OnContinueButtonClick() {
    // A second click only hides the popup again: the rewards do not fly twice and Continued is not
    // raised twice.
    if (!_isCollected) {
        _isCollected = true;
        const engine::Ref<BaseChestOpenPopup> self(this);
        const unsigned fill = _fill;
        // May run after the popup is destroyed or refilled, so it holds a Ref and the fill number.
        // Without the number, a late landing would end the next chest's opening.
        const auto continued = [self, fill] {
            if (BaseChestOpenPopup* popup = self.Get(); popup && popup->_fill == fill) popup->Continued.Raise(*popup);
        };
        bool flies = false;
        if (rewardsContainer) {
            // One view that still has a reward is enough to wait for the flight.
            for (const auto& view : rewardsContainer->Rewards()) flies = flies || (view && view->GetReward());
        }
        if (flies) {
            rewardsContainer->MoveRewards(continued);
        } else {
            continued();
        }
    }
    Hide(true);
}

void BaseChestOpenPopup::ResetContent() {
    if (rewardsContainer) rewardsContainer->Clear();
}

void BaseChestOpenPopup::OpenButtonActivated(bool shown) {
    if (openButton) openButton->GetGameObject().SetActive(shown);
    SetShown(openText.Get(), shown);
}

void BaseChestOpenPopup::ContinueButtonActivated(bool shown) {
    if (continueButton) continueButton->GetGameObject().SetActive(shown);
    SetShown(continueText.Get(), shown);
}

void BaseChestOpenPopup::ContinueButtonActivatedAsync(bool shown) {
    engine::Task<> wait = ShowAfterSecond(engine::Ref<BaseChestOpenPopup>(this), _fill, _fill, shown);
    engine::Forget(std::move(wait.BindTo(*this)), "BaseChestOpenPopup.ContinueButtonActivatedAsync");
}

}  // namespace game
