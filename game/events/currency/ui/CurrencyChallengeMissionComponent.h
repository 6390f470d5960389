#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/text/TextMeshProSpriteManager.h"
#include "framework/ui/BaseUIComponent.h"
#include "game/ui/SliderProgress.h"
#include "game/ui/UIButton.h"

namespace game {

class BaseMission;

// One mission row of the currency challenge's board: title, progress bar, reward and claim
// button, with a lock overlay until the VIP pass is bought and a done look once claimed.
class CurrencyChallengeMissionComponent : public framework::BaseUIComponent {
public:
    static constexpr float ClaimedAlpha = 0.6f;

    // The claim was accepted; the mission's index.
    engine::Event<int> OnMissionRewardClaim;

    // Set by the template; those marked optional may be missing.
    engine::Ref<engine::GameObject> container;  // optional; hidden once the mission is won or claimed
    engine::Ref<SliderProgress> progress;
    engine::Ref<engine::ui::Text> progressText;
    engine::Ref<engine::ui::Text> missionTitleText;
    engine::Ref<framework::TextMeshProSpriteManager> missionTitleIcons;  // optional; the title's inline icons
    engine::Ref<engine::ui::Image> rewardImage;
    engine::Ref<engine::ui::Text> rewardText;
    engine::Ref<engine::GameObject> lockedObject;  // optional
    engine::Ref<UIButton> claimButton;             // optional
    std::shared_ptr<engine::render::Sprite> claimedBG;
    engine::Ref<engine::ui::Image> mainBG;
    engine::Ref<engine::GameObject> claimedText;
    engine::Ref<engine::ui::Image> darkerImage;
    std::shared_ptr<engine::render::Sprite> darkerNormal;
    std::shared_ptr<engine::render::Sprite> darkerClaim;
    // The whole row's alpha.
    engine::Ref<engine::ui::CanvasGroup> fader;

    void Initialize(std::shared_ptr<BaseMission> mission, int index, bool isEnded);
    void PrepareMissionBackgroundUI();
    void DisableClaimButton();
    void SetLockStatus(bool locked);
    // What the claim button runs.
    void OnClaimButtonPressed();

    const std::shared_ptr<BaseMission>& Mission() const { return _mission; }
    int MissionIndex() const { return _missionIndex; }
    bool Locked() const { return _locked; }
    UIButton* ClaimButton() const { return claimButton.Get(); }

protected:
    void OnDestroy() override;

private:
    void ShowRewardIcon();
    void ShowClaimButton();
    void ShowProgress();
    void OnProgressChanged();
    void StopListening();

    std::shared_ptr<BaseMission> _mission;
    engine::CancellationTokenSource _token;
    int _missionIndex = -1;
    bool _locked = false;
    bool _buttonClaimClicked = false;
    engine::EventToken _claimToken = 0, _progressToken = 0;
};

}  // namespace game
