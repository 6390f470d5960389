/*
 * Reacts to matched words by hiding each reward view and playing a pooled label in its place. The
 * label appears at once with its amount, while the icon loads in a coroutine and is filled in
 * later if the label is still on the same play. Initialize connects it to a controller, and
 * destruction drops that subscription.
 */
#include "game/level/LevelRewardManager.h"

#include <exception>
#include <utility>

#include "engine/render/Sprite.h"
#include "engine/tasks/Forget.h"
#include "framework/core/Debugger.h"
#include "framework/pooling/PoolManager.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelRewardComponent.h"
#include "game/level/Word.h"
#include "game/level/WordReward.h"
#include "game/level/WordRewardsManager.h"
#include "game/rewards/Reward.h"

namespace game {

using framework::Debugger;

void LevelRewardManager::Awake() {
    _poolManager = GetGameObject().GetComponent<framework::PoolManager>();
    BaseComponent::Awake();
}

void LevelRewardManager::Initialize(LevelManager& levelManager) {
    // Dropping the earlier subscription first keeps a second Initialize from showing every reward
    // twice.
    Unsubscribe();
    _levelManager = &levelManager;
    _matchedToken = levelManager.WordsMatched.Subscribe(
        [this](const std::vector<Word*>& tiles) { WordMatchCompleted(tiles); }, *this);
}

void LevelRewardManager::WordMatchCompleted(const std::vector<Word*>& tiles) {
    for (Word* tile : tiles) {
        if (!tile || !tile->rewardsManager) continue;
        // Copied: showing a reward must not change the list being walked.
        const auto items = tile->rewardsManager->Items();
        for (const auto& [reward, view] : items) {
            if (!reward || !view) continue;
            // The position is read before the view is hidden, and the label takes it over as its
            // starting place.
            ShowReward(reward, view->Transform().Position());
            view->GetGameObject().SetActive(false);
        }
    }
}

void LevelRewardManager::ShowReward(const std::shared_ptr<Reward>& reward, engine::Vector3 position) {
    _token = engine::CancellationTokenSource();
    LevelRewardComponent* label =
        GetLevelRewardComponent(RewardTemplate, position, reward->GetFormatedAmount());
    if (!label) return;
    // Plays is read after GetLevelRewardComponent has called Play, so the number identifies this
    // very showing.
    engine::Forget(LoadIcon(reward, label, label->Plays(), _token.Token()).BindTo(*this),
                   "LevelRewardManager.LoadIcon");
}

LevelRewardComponent* LevelRewardManager::GetLevelRewardComponent(const std::string& templateName,
                                                                  engine::Vector3 position,
                                                                  const std::string& text) {
    if (!_poolManager) {
        Debugger::LogWarning("LevelRewardManager: no pool on its object, so found rewards show no label");
        return nullptr;
    }
    auto* label = _poolManager->Get<LevelRewardComponent>(templateName);
    if (!label) return nullptr;
    // Without a canvas the labels hang under this manager's own object.
    engine::GameObject* parent = _canvas ? _canvas.Get() : &GetGameObject();
    label->GetGameObject().SetParent(parent, false);
    engine::RectTransform& rect = label->Transform();
    // The world position is set after parenting, so the new parent cannot shift it. The lift is
    // then added in local units: 0.2 * 192 = 38.4.
    rect.SetPosition(position);
    engine::Vector3 local = rect.LocalPosition();
    local.y += Lift * LevelRewardComponent::WorldUnit;
    rect.SetLocalPosition(local);
    if (label->Text()) label->Text()->SetText(text);
    // A reused label may still carry an earlier reward's sprite, so the icon stays hidden until
    // LoadIcon has the new one.
    if (label->Icon()) label->Icon()->GetGameObject().SetActive(false);
    // Play comes last because it takes the label's current position as the start of the rise.
    label->Play();
    return label;
}

// The reward is held by value so that it outlives the wait, and the label through a Ref that can
// be tested afterwards.
engine::Task<> LevelRewardManager::LoadIcon(std::shared_ptr<Reward> reward,
                                            engine::Ref<LevelRewardComponent> label, int play,
                                            engine::CancellationToken token) {
    try {
        auto icon = reward->GetIcon(token);
        std::shared_ptr<engine::render::Sprite> sprite = co_await std::move(icon);
        // The label may have gone back to the pool and come out for another reward meanwhile.
        if (!sprite || token.IsCancellationRequested() || !label || label->Plays() != play || !label->Icon())
            co_return;
        label->Icon()->SetSprite(std::move(sprite));
        label->Icon()->GetGameObject().SetActive(true);
    } catch (const engine::OperationCanceled&) {
        // Cancellation is passed on, so it is not logged as a failed icon.
        throw;
    } catch (const std::exception& error) {
        // A failed load costs only the picture; the label plays on with its text.
        Debugger::LogWarning(std::string("LevelRewardManager: a reward icon did not load: ") + error.what());
    }
}

void LevelRewardManager::Unsubscribe() {
    // The controller may already be gone, so the Ref is tested before its event is touched.
    if (_levelManager && _matchedToken) _levelManager->WordsMatched.Unsubscribe(_matchedToken);
    _matchedToken = 0;
    _levelManager.Reset();
}

void LevelRewardManager::OnDestroy() {
    Unsubscribe();
    _token.Cancel();
    BaseComponent::OnDestroy();
}

}  // namespace game
