/*
 * Collects unfinished stages, starts them once the level is created, and lends them one finger and
 * one background. Each stage's Ended event comes back to Tutorial_Ended, which forgets the stage,
 * destructs it and turns tutorial mode off. Ended is subscribed before any stage is initialized,
 * so no ending is missed. The active flag is static, shared by the whole process, and is therefore
 * cleared on destruction as well as on a normal stop.
 */
#include "game/level/tutorial/TutorialManager.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Debugger.h"
#include "framework/core/StaticState.h"
#include "game/level/LevelManager.h"
#include "game/level/tutorial/TutorialStage.h"

namespace game {
namespace {

using framework::Debugger;

constexpr engine::Vector3 FingerParking{0, -30, 0};
constexpr engine::Vector3 FingerPointing{87, -87, 0};

bool& Active() {
    static bool active = false;
    // The initializer of a local static runs once, so the reset is registered a single time
    // however often Active() is called.
    static const bool registered = [] {
        framework::StaticState::Register([] { active = false; });
        return true;
    }();
    (void)registered;
    return active;
}

}  // namespace

bool TutorialManager::IsActive() {
    return Active();
}

std::vector<TutorialStage*> TutorialManager::Stages() const {
    std::vector<TutorialStage*> stages;
    for (const auto& stage : _stages) {
        if (stage) stages.push_back(stage.Get());
    }
    return stages;
}

void TutorialManager::OnStarted() {
    if (!fingerImage) Debugger::LogWarning("TutorialManager: the scene gave no finger; stages run without it");
    for (TutorialStage* stage : GetGameObject().GetComponentsInChildren<TutorialStage>(true)) {
        // Seen stages are removed before they are subscribed or listed, so they are not
        // initialized later.
        if (stage->IsCompleted()) {
            stage->Destruct(false);
            continue;
        }
        _endedTokens.emplace_back(
            stage, stage->Ended.Subscribe([this](TutorialStage& ended) { Tutorial_Ended(ended); }, *this));
        _stages.emplace_back(stage);
    }
    if (!_levelManager) {
        if (!_stages.empty()) Debugger::LogWarning("TutorialManager: the scene gave no level controller");
    } else if (_levelManager->IsLevelCreated()) {
        InitializeStages();
    } else {
        // A restored level applies its saved tiles between Initialized and LevelCreated: only then
        // is every tile where the player will see it.
        _levelCreatedToken = _levelManager->LevelCreated.Subscribe(
            [this](const LevelCreatedData&) {
                // One-shot: the subscription is dropped before the stages run, so a later
                // LevelCreated cannot initialize them twice.
                _levelManager->LevelCreated.Unsubscribe(_levelCreatedToken);
                _levelCreatedToken = 0;
                InitializeStages();
            },
            *this);
    }
    BaseComponent::OnStarted();
}

void TutorialManager::OnDestroy() {
    if (_levelManager && _levelCreatedToken) _levelManager->LevelCreated.Unsubscribe(_levelCreatedToken);
    for (const auto& [stage, token] : _endedTokens) {
        if (stage) stage->Ended.Unsubscribe(token);
    }
    _endedTokens.clear();
    // Left mid-stage: the next level must be free to set the Hint free again.
    Active() = false;
    BaseComponent::OnDestroy();
}

void TutorialManager::InitializeStages() {
    // Stages() returns a separate list, so a stage that ends while being initialized can be erased
    // from _stages without disturbing this loop.
    for (TutorialStage* stage : Stages()) {
        if (!stage->IsDestroyed()) stage->Initialize(*this);
    }
}

void TutorialManager::StartTutorial() {
    if (tutorialBackground) tutorialBackground->GetGameObject().SetActive(true);
    if (fingerImage) {
        StopPulse();
        fingerImage->SetPosition(FingerParking);
    }
    Active() = true;
}

void TutorialManager::StopTutorial() {
    // The finger is a child of the last highlighted item by now. It moves back under the
    // background before that is switched off, so it hides along with it.
    if (fingerImage && tutorialBackground) {
        _fingerMove.Kill();
        StopPulse();
        fingerImage->GetGameObject().SetParent(&tutorialBackground->GetGameObject(), true);
    }
    if (tutorialBackground) tutorialBackground->GetGameObject().SetActive(false);
    Active() = false;
}

void TutorialManager::PrepareSortingAndFinger(framework::BaseUIComponent& item) {
    item.SetSortingOrder(HighlightSortingOrder);
    if (!fingerImage) return;
    // Re-parenting comes first because the move below is in local coordinates: FingerPointing is
    // an offset from the item, the same for a tile or a button.
    fingerImage->GetGameObject().SetParent(&item.GetGameObject(), true);
    StopPulse();
    // The previous move may still be running when the target changes, and two moves would pull the
    // finger to different places.
    _fingerMove.Kill();
    _fingerMove = engine::tween::LocalMove(*fingerImage, FingerPointing, FingerMoveSeconds);
    // The scale goes from 1 to 1.2 in 0.5 seconds and back in another 0.5, so a full pulse takes
    // one second; -1 repeats it until it is killed.
    _pulse = engine::tween::Scale(*fingerImage, scaleUpSize, duration)
                 .SetLoops(-1, engine::tween::LoopType::Yoyo)
                 .SetEase(engine::tween::Ease::InOutSine);
}

// Callers must have checked fingerImage. The scale is reset because a killed pulse can stop
// partway, say at 1.1, and the next one would start from there.
void TutorialManager::StopPulse() {
    _pulse.Kill();
    fingerImage->SetLocalScale({1, 1, 1});
}

// Runs inside the stage's own End, so a stage must finish its clean-up before it raises Ended.
void TutorialManager::Tutorial_Ended(TutorialStage& stage) {
    const auto token = std::find_if(_endedTokens.begin(), _endedTokens.end(),
                                    [&](const auto& entry) { return entry.first.Get() == &stage; });
    if (token != _endedTokens.end()) {
        stage.Ended.Unsubscribe(token->second);
        _endedTokens.erase(token);
    }
    std::erase_if(_stages, [&](const engine::Ref<TutorialStage>& entry) { return !entry || entry.Get() == &stage; });
    stage.Destruct(false);
    StopTutorial();
}

}  // namespace game
