#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Task.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/layout/AutoActiveScrollComponent.h"
#include "game/events/currency/ui/CurrencyChallengeMissionsComponent.h"
#include "game/events/ui/BaseEventPopupItem.h"
#include "game/rewards/RewardType.h"
#include "game/store/PurchasedButton.h"

namespace game {

class CurrencyChallengeBoardGameEvent;
class CurrencyChallengeEventData;

// The currency challenge's page: the discount badge, the VIP pass's buy button, the scrolling
// mission board and, once the event has ended or is complete, the end container with the
// start button's Claim or Close.
class CurrencyChallengeEventPopupItem : public BaseEventPopupItem {
public:
    static constexpr const char* EndedTitle = "Ended";
    static constexpr const char* CompletedTitle = "Completed";
    static constexpr const char* EndedDescription =
        "The excitement never stops!<br>Get ready for more fun next time!";

    // Set by the template; those marked optional may be missing.
    engine::Ref<CurrencyChallengeMissionsComponent> missions;
    engine::Ref<engine::ui::ContentSizeFitter> missionsFitter;
    engine::Ref<engine::ui::VerticalLayoutGroup> missionsLayout;
    engine::Ref<framework::AutoActiveScrollComponent> missionsScrollView;
    engine::Ref<PurchasedButton> iapButton;
    engine::Ref<engine::ui::Text> earnUpToText;          // optional
    engine::Ref<engine::GameObject> missionTimer;
    engine::Ref<engine::GameObject> endContainer;
    engine::Ref<engine::ui::Text> endedDescription;      // optional
    engine::Ref<engine::ui::Text> endedTitle;
    engine::Ref<engine::ui::Text> discountText;
    engine::Ref<engine::ui::Text> discountStringText;    // optional
    // The missions' window and how far down it may reach once the buy button is gone; optional.
    engine::Ref<engine::GameObject> missionsViewport;
    float missionsRoomWithoutPass = 0;

    void Show(bool immediate, bool trivial) override;
    void UpdateState() override;

    // The buy button, for the store's scripts and tests.
    PurchasedButton* Button() const { return iapButton.Get(); }
    // Per reward type, what the unclaimed missions still pay.
    std::map<RewardType, int> EarnUpTo() const;
    // True once the list of this show is built.
    bool IsListBuilt() const { return _listBuilt; }

protected:
    void OnInitialized() override;
    void OnDestroy() override;

private:
    bool IsDone() const;
    void PrepareBuyButton();
    void CheckBuyButton();
    void OnPurchaseCompleted();
    void FitListRoom();
    void OnMissionClaimed(int index);
    engine::Task<> BuildMissionList();
    void AddEarnUpTo(int index, int sign);
    void ResetEarnUpToToOwed();
    void ShowEarnUpTo();
    void Unhook();

    std::weak_ptr<CurrencyChallengeBoardGameEvent> _currencyGameEvent;
    std::shared_ptr<CurrencyChallengeEventData> _data;
    struct Owed {
        int amount = 0;
        std::shared_ptr<Reward> sample;
    };
    std::map<RewardType, Owed> _earnUpToMap;
    bool _listBuilt = false;
    // Whether the missions' window has taken the buy button's room.
    bool _listRoomy = false;
    // Whether the store cannot sell the pass; unknown until the buy button is bound.
    enum class Unsold { Unknown, No, Yes } _passUnsold = Unsold::Unknown;
    engine::EventToken _purchaseCompleted = 0, _purchaseFailed = 0, _buyCompleted = 0, _buyFailed = 0,
                       _claimed = 0;
};

}  // namespace game
